// The main program with one start step forced to go wrong, for the start tests:
//   OVKAPP_TEST_MODE=failpos  the trading manager's second step fails
//   OVKAPP_TEST_MODE=crash    an access violation right after the start
//   OVKAPP_TEST_MODE=nowindow no window can be made (message-only ones can), as without a display
//   OVKAPP_TEST_MODE=fonts    writes the font manager's faces after the start and its cache
//                             count after the exit to fonts.txt beside the program
#include "ExceptionLogger.h"
#include "FontMgr.h"
#include "MgrBase.h"
#include "OvcMgr.h"
#include "ovApp.h"

#include <OVLog.h>

#include <cstdlib>
#include <cstring>

namespace {

// Stands in the trading manager's place; its second step fails.
class CFailingMgr : public CMgrBase
{
public:
    CFailingMgr() { m_strName = "MgrKR2"; }
    BOOL InitPos(CWnd*) override { return FALSE; }
};

// Any manager after the failing one writes a line when its second step runs.
class CReportingMgr : public CMgrBase
{
public:
    CReportingMgr() { m_strName = "TestMgr"; }
    BOOL InitPos(CWnd* pParent) override
    {
        OvLog()(4).Write("TestMgr InitPos after failure\n");
        return CMgrBase::InitPos(pParent);
    }
};

// Every window made on the start thread fails once it has been sent WM_NCCREATE, as windows
// fail where no display driver could be loaded; message-only windows need no driver.
LRESULT CALLBACK RefuseCreation(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_NCCREATE)
        return FALSE;
    WNDPROC pfnOld = reinterpret_cast<WNDPROC>(reinterpret_cast<LONG_PTR>(::GetPropA(hWnd, "OvkTestOldProc")));
    if (nMsg == WM_NCDESTROY)
    {
        ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnOld));
        ::RemovePropA(hWnd, "OvkTestOldProc");
    }
    return ::CallWindowProcA(pfnOld, hWnd, nMsg, wParam, lParam);
}

LRESULT CALLBACK NoWindowHook(int nCode, WPARAM wParam, LPARAM lParam)
{
    if (nCode == HCBT_CREATEWND)
    {
        const CBT_CREATEWNDA* pCreate = reinterpret_cast<const CBT_CREATEWNDA*>(lParam);
        if (pCreate->lpcs->hwndParent != HWND_MESSAGE)
        {
            HWND hWnd = reinterpret_cast<HWND>(wParam);
            LONG_PTR pfnOld = ::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RefuseCreation));
            ::SetPropA(hWnd, "OvkTestOldProc", reinterpret_cast<HANDLE>(pfnOld));
        }
    }
    return ::CallNextHookEx(NULL, nCode, wParam, lParam);
}

bool IsMode(const char* pszMode)
{
    const char* mode = getenv("OVKAPP_TEST_MODE");
    return mode != NULL && strcmp(mode, pszMode) == 0;
}

void AppendFontsLine(const CString& strLine)
{
    char szPath[MAX_PATH] = {0};
    ::GetModuleFileNameA(NULL, szPath, MAX_PATH);
    CString strPath(szPath);
    strPath = strPath.Left(strPath.ReverseFind('\\') + 1) + "fonts.txt";
    FILE* f = fopen(strPath, "ab");
    if (f == NULL)
        return;
    fputs(strLine + "\n", f);
    fclose(f);
}

int* volatile s_pNowhere = nullptr;
CFailingMgr s_failing;
CReportingMgr s_reporting;

class CTestHostApp : public CovApp
{
public:
    BOOL InitInstance() override
    {
        const char* mode = getenv("OVKAPP_TEST_MODE");
        if (mode != NULL && strcmp(mode, "failpos") == 0)
        {
            COvcMgr* pHub = GetOvcMgr();
            pHub->SetStartListForTest({pHub->GetMgrOvs(), pHub->GetMgrKN(), &s_failing, &s_reporting});
        }
        if (mode != NULL && strcmp(mode, "nowindow") == 0)
            ::SetWindowsHookExA(WH_CBT, &NoWindowHook, NULL, ::GetCurrentThreadId());
        BOOL bStarted = CovApp::InitInstance();
        if (bStarted && mode != NULL && strcmp(mode, "crash") == 0)
        {
            // The services are stopped first, so no class object of a dead process stays
            // registered with the system.
            GetOvcMgr()->Term();
            *s_pNowhere = 1;
        }
        if (bStarted && IsMode("fonts"))
        {
            CFontMgr& mgr = GetFontMgr();
            AppendFontsLine("faces=" + mgr.GetTextFace() + "," + mgr.GetDigitFace());
            CFontEntry* pEntry = NULL;
            mgr.GetTextFont(0, &pEntry);
            CString strCount;
            strCount.Format("cached=%d", mgr.GetCacheCount());
            AppendFontsLine(strCount);
        }
        return bStarted;
    }

    int ExitInstance() override
    {
        int nCode = CovApp::ExitInstance();
        if (IsMode("fonts"))
        {
            CString strCount;
            strCount.Format("after exit=%d", GetFontMgr().GetCacheCount());
            AppendFontsLine(strCount);
        }
        return nCode;
    }
};

} // namespace

static CExceptionLoggerInstaller s_crashFilter;

CTestHostApp theApp;
