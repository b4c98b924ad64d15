// Waits until the demo's program is ready to be looked at: its main frame logged in and the start
// page's first quotes (or the K-line chart's candles) painted (CDemoReadiness), with a time-out.
// The state must hold on two looks in a row, so that what was painted has reached the screen.
//
//   ovkdemo_ready.exe quote|detail|kline|hk|report|reportsplit|wizard <seconds>
//
// On the report page it proves the fixture order account (0004567, password "pw") in the page's
// verification panel, as a customer would; "reportsplit" then splits the page ('/') and waits for
// the symbol pane's price. "wizard" opens the quote table pane's setup wizard (the frame's
// wizard command) and waits for the quote table kind's columns page.
//
// Exit code 0 when ready; 1, with what is missing on the standard error, when the time ran out.
#include <afxwin.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "AppFolders.h"
#include "AppGlobals.h"
#include "ColorSet.h"
#include "DemoReadiness.h"

namespace {

const UINT IDS_CONNECTED_STATE = 37173;  // "已連線", as the frame's title shows it
const DWORD kLookEvery = 250;
// The order account the account-verification stand-in knows.
const char kFixtureAccount[] = "4567";
const char kFixturePassword[] = "pw";
// Colour entries of the rising and falling candles.
const int kClrCandleUp = 236;
const int kClrCandleDown = 255;

// The candle colours of every colour preset; empty when the colour sets cannot be read.
std::vector<COLORREF> CandleColors()
{
    std::vector<COLORREF> colors;
    CColorSet set;
    if (!CAppFolders::LoadDefaultColorSet(&set))
        return colors;
    for (int i = 0; i < CColorSet::PresetCount; ++i)
    {
        colors.push_back(CColorSet::GetPresetColor(i, kClrCandleUp));
        colors.push_back(CColorSet::GetPresetColor(i, kClrCandleDown));
    }
    return colors;
}

} // namespace

int main(int argc, char** argv)
{
    const int nSeconds = argc == 3 ? atoi(argv[2]) : 0;
    const char* const kPages[] = {"quote", "detail", "kline", "hk", "report", "reportsplit", "wizard"};
    const CDemoReadiness::Page pages[] = {CDemoReadiness::kQuotePage,  CDemoReadiness::kDetailPage,
                                          CDemoReadiness::kKLinePage,  CDemoReadiness::kHKPage,
                                          CDemoReadiness::kReportPage, CDemoReadiness::kReportSplitPage,
                                          CDemoReadiness::kWizardPage};
    int nPage = -1;
    for (int i = 0; i < (int)(sizeof(kPages) / sizeof(kPages[0])) && argc == 3; ++i)
        if (strcmp(argv[1], kPages[i]) == 0)
            nPage = i;
    if (nSeconds <= 0 || nPage < 0)
    {
        fprintf(stderr, "usage: ovkdemo_ready quote|detail|kline|hk|report|reportsplit|wizard <seconds>\n");
        return 2;
    }
    AfxWinInit(::GetModuleHandleA(NULL), NULL, ::GetCommandLineA(), SW_HIDE);
    // The colour sets are read through the XML parser.
    ::OleInitialize(NULL);
    CDemoReadiness readiness(pages[nPage], LoadAppString(IDS_CONNECTED_STATE),
                             pages[nPage] == CDemoReadiness::kKLinePage ? CandleColors() : std::vector<COLORREF>());
    readiness.SetOrderAccount(kFixtureAccount, kFixturePassword);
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
