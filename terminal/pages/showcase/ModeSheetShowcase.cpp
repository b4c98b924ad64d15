// Shows a settings sheet of mode 4 with two pages and the default-value buttons (for
// screenshots; "nodefaults" hides the buttons). With "hold <kind> <event>" it opens the sheet
// modeless under that kind identifier, signals the event and ends when the sheet closes: exit
// code 2 when it was cancelled by another sheet of its kind, 3 after 30 s without that.
#include <afxwin.h>

#include "AppGlobals.h"
#include "ShowcaseApp.h"
#include "../tests/ModeSheetTestPages.h"

namespace {

int HoldSheet(LPCTSTR pszKind, LPCTSTR pszEvent)
{
    CTestModeSheet sheet(pszKind, NULL);
    if (!sheet.Create(NULL))
        return 1;
    HANDLE hReady = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, pszEvent);
    if (hReady != NULL) {
        ::SetEvent(hReady);
        ::CloseHandle(hReady);
    }
    const DWORD dwEnd = ::GetTickCount() + 30000;
    while (sheet.SendMessage(PSM_GETCURRENTPAGEHWND) != 0) {
        if ((LONG)(::GetTickCount() - dwEnd) >= 0)
            return 3;
        ::MsgWaitForMultipleObjects(0, NULL, FALSE, 100, QS_ALLINPUT);
        MSG msg;
        while (::PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (!::IsDialogMessageA(sheet.GetSafeHwnd(), &msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
    }
    sheet.DestroyWindow();
    return 2;
}

class CModeSheetShowcaseApp : public CShowcaseApp
{
public:
    CModeSheetShowcaseApp() : CShowcaseApp("ovkmodesheet_showcase", 0) {}
    int ExitInstance() override
    {
        CShowcaseApp::ExitInstance();
        return m_nExit;
    }

protected:
    CWnd* CreateShowcase() override
    {
        if (__argc >= 4 && strcmp(__argv[1], "hold") == 0) {
            m_nExit = HoldSheet(__argv[2], __argv[3]);
            return NULL;
        }
        CTestModeSheet sheet("", NULL);
        if (__argc >= 2 && strcmp(__argv[1], "nodefaults") == 0)
            sheet.SetShowDefaultButtons(0);
        sheet.DoModal();
        return NULL;
    }

private:
    int m_nExit = 0;
};

CModeSheetShowcaseApp theApp;
} // namespace
