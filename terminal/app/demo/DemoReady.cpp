// Waits until the demo's program is ready to be looked at: its main frame logged in and the start
// page's first quotes painted (CDemoReadiness), with a time-out. The state must hold on two looks
// in a row, so that what was painted has reached the screen.
//
//   ovkdemo_ready.exe quote|detail <seconds>
//
// Exit code 0 when ready; 1, with what is missing on the standard error, when the time ran out.
#include <afxwin.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "AppGlobals.h"
#include "DemoReadiness.h"

namespace {

const UINT IDS_CONNECTED_STATE = 37173;  // "已連線", as the frame's title shows it
const DWORD kLookEvery = 250;

} // namespace

int main(int argc, char** argv)
{
    const int nSeconds = argc == 3 ? atoi(argv[2]) : 0;
    if (nSeconds <= 0 || (strcmp(argv[1], "quote") != 0 && strcmp(argv[1], "detail") != 0))
    {
        fprintf(stderr, "usage: ovkdemo_ready quote|detail <seconds>\n");
        return 2;
    }
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_HIDE);
    const bool bQuote = strcmp(argv[1], "quote") == 0;
    CDemoReadiness readiness(bQuote ? CDemoReadiness::kQuotePage : CDemoReadiness::kDetailPage,
                             LoadAppString(IDS_CONNECTED_STATE));
    const DWORD dwStart = ::GetTickCount();
    int nReadyLooks = 0;
    for (;;)
    {
        nReadyLooks = readiness.Check() ? nReadyLooks + 1 : 0;
        if (nReadyLooks == 2)
        {
            printf("ovkdemo_ready: the %s page is ready after %.1f s\n", argv[1],
                   (::GetTickCount() - dwStart) / 1000.0);
            return 0;
        }
        if (::GetTickCount() - dwStart >= (DWORD)nSeconds * 1000)
            break;
        ::Sleep(kLookEvery);
    }
    fprintf(stderr, "ovkdemo_ready: the %s page was not ready within %d s: %s\n", argv[1], nSeconds,
            (LPCTSTR)readiness.Missing());
    return 1;
}
