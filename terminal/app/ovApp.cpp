// CovApp: start-up in a fixed order, the version strings, "ov.ini", the application list
// record, and the matching shutdown.
#include "ovApp.h"

#include <afxprint.h>

#include "PageStore.h"

#include "AppFolders.h"
#include "AppRegConfig.h"
#include "ExceptionLogger.h"
#include "ExternalOpener.h"
#include "FontMgr.h"
#include "FrameMgr.h"
#include "IndicatorParamSet.h"
#include "LoginDlg.h"
#include "MachineDword.h"
#include "MainFrame.h"
#include "MonitorList.h"
#include "OvcMgr.h"
#include "PageLink.h"
#include "QuickPageStore.h"
#include "QuoteDataMgr.h"
#include "RecentSymbols.h"
#include "SysParam.h"
#include "UrlMacros.h"
#include "Utility.h"

#include <OVLog.h>
#include <XTRegistryManager.h>
#include <ovCommon.h>
#include <ovAuxData.h>
#include <ovRcFile.h>
#include <ovUI.h>
#include <ovUtil.h>

#include <OVSProxyApi.h>

#include <wininet.h>

#include <ctime>

IMPLEMENT_DYNAMIC(CovApp, CWinApp)

BEGIN_MESSAGE_MAP(CovApp, CWinApp)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
END_MESSAGE_MAP()

namespace {
// Single-instance mutex; closed when the program's statics are destroyed.
struct CInstanceMutex
{
    HANDLE hMutex = NULL;
    DWORD dwError = 0;
    ~CInstanceMutex()
    {
        if (hMutex != NULL)
            ::CloseHandle(hMutex);
    }
} s_instance;

const char kInstanceMutexName[] = "C75196DB-639A-5290-E9CA-23FFBE37DD53";
}

CovApp::CovApp()
    : m_bInitStateReady(1), m_nCheckSanity(1), m_nEditSystemPage(0), m_nAddAP(0),
      m_pActiveMainWnd(NULL), m_pPrintFrame(NULL), m_nLastMonitorOpened(0), m_nAppMode(0),
      m_bSettingsLoaded(FALSE), m_bOleStarted(FALSE)
{
    RegisterOvApp(this);
}

CovApp::~CovApp()
{
    if (GetOvApp() == this)
        RegisterOvApp(NULL);
}

CWnd* CovApp::GetMainWnd()
{
    // While a print preview starts or ends, the frame it belongs to.
    if (m_pPrintFrame != NULL)
        return m_pPrintFrame;
    if (m_pActiveMainWnd != NULL)
        return m_pActiveMainWnd;
    return CWinApp::GetMainWnd();
}

BOOL CovApp::ReadVersionBlock(LPCTSTR pszPath)
{
    CString strPath = pszPath != NULL ? pszPath : "";
    CFileVersion ver;
    if (!ver.VersionInfo(strPath.IsEmpty() ? NULL : (LPCSTR)strPath))
        return FALSE;
    const CVerInfo& info = ver.GetVerInfo();
    m_strCompany = info.GetValue("CompanyName");
    m_strProduct = info.GetValue("ProductName");
    m_strVersion = ver.OvVerString(TRUE);
    m_strAppName = info.GetValue("FileDescription");
    m_strShortVersion = ver.OvVerString(FALSE);
    m_strLang = ver.OvLangString();
    m_strFullVersion = ver.OvFullVerString();
    m_strCopyright = info.GetValue("LegalCopyright");
    m_strExeName = info.GetValue("OriginalFilename");
    m_strCfgFile = info.GetValue("PrivateBuild");
    m_strEdition = info.GetValue("SpecialBuild");
    SetInternalName(info.GetValue("InternalName"));
    m_strPageExt = LoadAppString(36031);
    m_strLinkExt = LoadAppString(36032);
    m_strThirdExt = LoadAppString(36033);
    return TRUE;
}

void CovApp::SetAppRegistryKey(LPCTSTR pszSub)
{
    CString strKey;
    if (pszSub == NULL || *pszSub == '\0')
        strKey.Format("%s\\%s", (LPCTSTR)m_strCompany, (LPCTSTR)m_strProduct);
    else
        strKey.Format("%s\\%s\\%s", (LPCTSTR)m_strCompany, (LPCTSTR)m_strProduct, pszSub);
    SetRegistryKey(strKey);
    free(const_cast<LPTSTR>(m_pszProfileName));
    m_pszProfileName = _strdup(GetInternalName());
}

namespace {
// The kit's registry manager with a count of a section's values.
class CAppListRegistry : public CXTRegistryManager
{
public:
    CAppListRegistry() : CXTRegistryManager(HKEY_LOCAL_MACHINE) {}
    DWORD CountSectionValues(LPCTSTR pszSection);
};

DWORD CAppListRegistry::CountSectionValues(LPCTSTR pszSection)
{
    HKEY hKey = GetSectionKey(pszSection);
    if (hKey == NULL)
        return 0;
    DWORD nValues = 0;
    if (::RegQueryInfoKeyA(hKey, NULL, NULL, NULL, NULL, NULL, NULL, &nValues, NULL, NULL, NULL,
                           NULL) != ERROR_SUCCESS)
        nValues = 0;
    ::RegCloseKey(hKey);
    return nValues;
}
}

void CovApp::RecordAppList()
{
    SetAppRegistryKey("AppList");
    CAppListRegistry reg;

    CString strName = reg.GetProfileString(NULL, "Name", "");
    CString strExe = reg.GetProfileString(NULL, "Executable", "");
    CString strVersion = reg.GetProfileString(NULL, "Version", "");
    CString strDate = reg.GetProfileString(NULL, "InstallDate", "");
    CString strLang = reg.GetProfileString(NULL, "Lang", "");
    CString strCfg = reg.GetProfileString(NULL, "CfgFile", "");

    BOOL bChanged = strVersion != m_strVersion;
    if (!strVersion.IsEmpty() && bChanged)
    {
        CString strEntry, strValue;
        strEntry.Format("Hist%d", (int)reg.CountSectionValues("History"));
        strValue.Format("%s,%s,%s", (LPCTSTR)strDate, (LPCTSTR)strVersion, (LPCTSTR)strLang);
        reg.WriteProfileString("History", strEntry, strValue);
    }

    reg.WriteProfileString(NULL, "Name", m_strAppName);
    reg.WriteProfileString(NULL, "Executable", m_strExeName);
    reg.WriteProfileString(NULL, "Version", m_strVersion);
    reg.WriteProfileString(NULL, "Lang", m_strLang);
    reg.WriteProfileString(NULL, "CfgFile", m_strCfgFile);
    if (bChanged)
    {
        time_t now = time(NULL);
        struct tm local;
        localtime_s(&local, &now);
        char szDate[16];
        strftime(szDate, sizeof(szDate), "%Y%m%d", &local);
        reg.WriteProfileString(NULL, "InstallDate", szDate);
    }

    free(const_cast<LPTSTR>(m_pszRegistryKey));
    m_pszRegistryKey = NULL;
}

void CovApp::RecordAppListOf(LPCTSTR pszFile)
{
    CString strPath = pszFile != NULL && *pszFile != '\0' ? InProgramFolder(pszFile) : CString();
    if (ReadVersionBlock(strPath))
        RecordAppList();
}

void CovApp::ReadAppInitState()
{
    AppInitState state = 0;
    if (OVSGetAppInitState(&state))
    {
        m_bInitStateReady = (state == 2 || state == 3);
        OvLog()(8).Write("CovApp: init state %d, commands %s\n", (int)state,
                         m_bInitStateReady ? "ready" : "held");
    }
}

void CovApp::RestoreOnlineMode()
{
    INTERNET_CONNECTED_INFO info = {};
    DWORD dwSize = sizeof(info);
    if (!::InternetQueryOptionA(NULL, INTERNET_OPTION_CONNECTED_STATE, &info, &dwSize))
        return;
    if ((info.dwConnectedState & INTERNET_STATE_DISCONNECTED_BY_USER) == 0)
        return;
    info.dwConnectedState = INTERNET_STATE_CONNECTED;
    info.dwFlags = 0;
    ::InternetSetOptionA(NULL, INTERNET_OPTION_CONNECTED_STATE, &info, sizeof(info));
    ::InternetSetOptionA(NULL, INTERNET_OPTION_SETTINGS_CHANGED, NULL, 0);
    ::InternetSetOptionA(NULL, INTERNET_OPTION_REFRESH, NULL, 0);
}

BOOL CovApp::SetPrintOrientation(int nOrientation)
{
    // The printer defaults every print job and preview of the program starts from.
    return AfxSetPrinterOrientation(nOrientation);
}

void CovApp::OnFilePrintSetup()
{
    CPrintDialog dlg(TRUE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOPAGENUMS | PD_HIDEPRINTTOFILE | PD_NOSELECTION,
                     AfxGetMainWnd());
    AfxDoPrintDialog(&dlg);
}

// ---------------------------------------------------------------------------------------------
// Start and stop steps that need the managers, the manager window and the settings objects.

BOOL CovApp::InitInstance()
{
    CString strFolder = GetModuleFolder(NULL);

    // 1. Crash report folder and prefix.
    ExceptionLogger::SetFolder(strFolder + "\\LOG\\");
    ExceptionLogger::SetPrefix("ov");

    // 2. Logger.
    CString strLog;
    strLog.Format("%s\\%s", (LPCTSTR)strFolder, "Log");
    OVLogInit(strLog, 60, 7);
    OvLog().storage(strLog, "OV", "Ov", true);

    // 3. Version block, 4. the manager window's class name follows the internal name.
    ReadVersionBlock("");
    OvLog()(8).Write("CovApp: InitInstance %s %s\n", (LPCTSTR)GetInternalName(),
                     (LPCTSTR)m_strVersion);

    // 5. Caption of the message boxes.
    ovSetCaption(LoadAppString(57344));

    // 6. One instance per internal name: a second start hands over to the first and ends.
    CString strMutex = CString(kInstanceMutexName) + GetInternalName();
    s_instance.hMutex = ::CreateMutexA(NULL, FALSE, strMutex);
    s_instance.dwError = ::GetLastError();
    if (s_instance.dwError == ERROR_ALREADY_EXISTS)
    {
        HWND hWnd = ::FindWindowA(GetFrameMgrClassName(), NULL);
        if (hWnd != NULL)
            ::PostMessageA(hWnd, WM_OVK_OPENFRAMES, 0, 0);
        OvLog()(8).Write("CovApp: already running, frames asked of %p\n", (void*)hWnd);
        return FALSE;
    }

    // 7. OLE.
    if (!OVOleInit(::GetCurrentThreadId()))
        return FALSE;
    m_bOleStarted = TRUE;

    // 8. The manager window object, 9. the managers' first step; the login manager's dialogs.
    InstallLoginDialogs();
    CFrameMgr* pFrameMgr = new CFrameMgr;
    if (!OvcInitPre(pFrameMgr))
    {
        delete pFrameMgr;
        return FALSE;
    }

    // 10. Control container and 3D controls: the window layer hosts controls as it is.
    // 11, 12. Application list record, then the per-user registry key.
    RecordAppList();
    SetAppRegistryKey("");

    // 13. Settings, folders, the quote-data manager.
    // Until the manager window exists, a failed start stops the services of the first step
    // itself (the window's destruction does it later) and deletes the window object.
    auto endBeforeWindow = [this, pFrameMgr] {
        OvcTerm(NULL);
        delete pFrameMgr;
    };
    if (!LoadSettings())
    {
        ovShowErrMessage(0);
        endBeforeWindow();
        return FALSE;
    }
    m_bSettingsLoaded = TRUE;

    // 14. The manager window and the managers' second step.
    if (!pFrameMgr->Init(m_nAddAP))
    {
        GetOvcMgr()->CloseSplash();
        _ovSetErrCode(35001, 0, 0);
        ovShowErrMessage(0);
        if (pFrameMgr->GetSafeHwnd() != NULL)
            pFrameMgr->DestroyWindow();     // the window deletes its object
        else
            endBeforeWindow();
        return FALSE;
    }

    // 15. The manager window is the application's main window.
    m_pMainWnd = pFrameMgr;

    // 16. Clock, login state, splash closed.
    if (!OvcInitPos(pFrameMgr))
        return FALSE;

    // 17. Application-initialisation state of the login service.
    ReadAppInitState();

    // 18, 19. Main frames, at most LastMonitorOpened of them.
    pFrameMgr->SetNewFrameCap(m_nLastMonitorOpened);
    if (!pFrameMgr->CreateMainFrames())
    {
        ovShowErrMessage(0);
        return FALSE;
    }

    // 20. Leave the system's offline mode.
    RestoreOnlineMode();

    // 21. Not logged in: the login service shows its login dialog.
    if (OVSIsLogin() == 0)
        OVSCall("", -1, 3, "");
    return TRUE;
}

BOOL CovApp::OvcInitPre(CWnd* pWnd)
{
    CTimeCostLog cost(OvLog(), "OvcInitPre");
    if (pWnd == NULL)
        pWnd = AfxGetMainWnd();
    COvcMgr* pHub = GetOvcMgr();
    if (pHub->ProcessCommandLine() != 0)
        return FALSE;

    CString strFolder = GetModuleFolder(NULL);
    COvcMgr::DeleteFiles(strFolder + "\\Log", "", 7);
    COvcMgr::DeleteFiles(strFolder + "\\user\\data\\", "AlertHist*.*", 7);

    if (pWnd != NULL)
    {
        CFrameMgr* pFrameMgr = DYNAMIC_DOWNCAST(CFrameMgr, pWnd);
        if (pFrameMgr != NULL)
        {
            pFrameMgr->RefreshApplicationList(FALSE);
            pFrameMgr->InstallCompletedDownload();
        }
        pHub->ShowSplash(FALSE);
    }
    pHub->LinkConnHelpers();
    return pHub->InitPre();
}

BOOL CovApp::OvcInitPos(CWnd* pWnd)
{
    CTimeCostLog cost(OvLog(), "OvcInitPos");
    CFrameMgr* pFrameMgr = DYNAMIC_DOWNCAST(CFrameMgr, pWnd);
    if (pFrameMgr != NULL)
    {
        pFrameMgr->StartClock();
        pFrameMgr->CreateTrayIcon();
    }
    GetMgrOvs()->SetConnState(OVSIsLogin() ? 2 : 0);
    if (pFrameMgr != NULL)
    {
        pFrameMgr->SetLoginDialog(NULL);
        pFrameMgr->SetForegroundWindow();
    }
    GetOvcMgr()->CloseSplash();
    return TRUE;
}

void CovApp::OvcTerm(CWnd* pWnd)
{
    CTimeCostLog cost(OvLog(), "OvcTerm");
    CFrameMgr* pFrameMgr = DYNAMIC_DOWNCAST(CFrameMgr, pWnd);
    if (pFrameMgr != NULL)
        pFrameMgr->StopClock();
    GetOvcMgr()->Term();
}

BOOL CovApp::LoadSettings()
{
    // 1. The installation folder is the program's folder.
    CAppFolders& folders = GetAppFolders();
    folders.SetRoot(m_hInstance);
    CString strRoot = folders.GetRoot();

    // 2. "ov.ini", section "App".
    CString strIni = strRoot + "\\ov.ini";
    m_nCheckSanity = ::GetPrivateProfileIntA("App", "CheckSanity", 1, strIni);
    m_nEditSystemPage = ::GetPrivateProfileIntA("App", "EditSystemPage", 0, strIni);
    int nAddAP = (int)::GetPrivateProfileIntA("App", "AddAP", 0, strIni);
    m_nAddAP = nAddAP >= 4 ? 4 : (nAddAP <= 0 ? 0 : nAddAP);

    // 3. Monitors of at least 800 by 600.
    CMonitorList& monitors = GetMonitorList();
    if (!monitors.Build())
    {
        _ovSetErrCode(35001, 0, 0);
        return 0;
    }
    if (!monitors.AllAtLeast(800, 600))
    {
        _ovSetErrCode(35003, 0, 0);
        return 0;
    }

    // 4. The quote-data manager.
    try
    {
        CQuoteDataMgr* pQuoteData = new CQuoteDataMgr;
        if (!SetQuoteDataMgr(pQuoteData))
            delete pQuoteData;
    }
    catch (...)
    {
        _ovSetErrCode(35001, 0, 0);
        return 0;
    }

    // 5. Registry configuration, machine-wide and per user.
    GetMachineRegConfig().Open(-2);
    GetUserRegConfig().Open(-1);

    // 6. The folder tree, then the quick page numbers.
    for (int i = 0; i < CAppFolders::GetFolderCount(); i++)
        gfnBuildFolders(folders.GetFolder(i));
    GetQuickPageStore().SetFolderAndLoad(folders.GetUserDataDir());
    // The resource store: the shipped system pages and layouts, saved copies beside them;
    // with EditSystemPage the pages are served from it for editing.
    ovRcClearFolders();
    ovRcAddFolder(folders.GetSystemPageDir());
    ovRcAddFolder(folders.GetSystemLayoutDir());
    ovRcSetLoadFromRC(m_nEditSystemPage != 0);

    // 7. Fonts, 8. pane-mode names and the charts' built-in indicator parameters.
    GetFontMgr().Init();
    LoadPaneModeNames();
    InitIndicatorDefaults();

    // 9. System parameters and their fonts.
    CSysParam& param = GetSysParam();
    param.Load(folders.GetUserDataDir());
    CString strTextFace, strDigitFace;
    param.GetFonts(strTextFace, strDigitFace);
    GetFontMgr().SetTextFace(strTextFace);
    GetFontMgr().SetDigitFace(strDigitFace);

    // 10. Cap on the frames opened at start.
    DWORD dwLast = 0;
    if (ReadMachineDword("LastMonitorOpened", dwLast, "Settings"))
        m_nLastMonitorOpened = (int)dwLast;
    return 1;
}

BOOL CovApp::OnIdle(LONG lCount)
{
    CFrameMgr* pFrameMgr = DYNAMIC_DOWNCAST(CFrameMgr, CWinApp::GetMainWnd());
    if (pFrameMgr != NULL && lCount == 0)
        pFrameMgr->IdlePass();
    return CWinApp::OnIdle(lCount);
}

int CovApp::ExitInstance()
{
    // A start that ended early (a second instance, a refused start) read no settings and so
    // writes none back: the running instance's recent symbols stay as they are.
    if (m_bSettingsLoaded)
    {
        GetUserRegConfig().SaveInt("Setting", "ProcessPriority",
                                   (int)::GetPriorityClass(::GetCurrentProcess()));
        SaveRecentSymbols();
        GetFontMgr().Clear();
    }
    COvcMgr* pHub = GetOvcMgr();
    if (!m_strPendingInstaller.IsEmpty())
        pHub->BackupVersion();
    pHub->CloseSplash();
    OvLog()(8).Write("CovApp: ExitInstance\n");
    pHub->RunPendingInstaller(m_strPendingInstaller);
    OvLog().Close();
    OVLogFini();
    if (m_bOleStarted)
        OVOleUninit();
    return CWinApp::ExitInstance();
}

void CovApp::WinHelp(DWORD_PTR, UINT)
{
    char szBuffer[1024] = {0};
    OVSGetUserInfo((LoginInfoFlag)21, szBuffer, GetInternalName());
    CPageLink link;
    if (!link.Parse(szBuffer))
        return;
    CString strAddress;
    strAddress.Format("%s://%s", "ohttp/help", (LPCTSTR)link.GetLocation());
    if (!link.GetQuery().IsEmpty())
    {
        CString strWithQuery;
        strWithQuery.Format("%s?%s", (LPCTSTR)strAddress, (LPCTSTR)link.GetQuery());
        strAddress = strWithQuery;
    }
    OpenExternalAddress(strAddress);
}

CString CovApp::ExpandUrlMacros(LPCTSTR pszText, LPCTSTR pszSymbol)
{
    return ExpandUrlMacrosWith(GetAppUrlMacroValues(), pszText, pszSymbol);
}

CString CovApp::GetStoreName(LPCTSTR pszLocation)
{
    return GetPageStoreName(pszLocation);
}

BOOL CovApp::ResolveDocumentAddress(LPCTSTR pszPath, CString& strAddress)
{
    return ResolveDocumentAddressWith(GetAppUrlMacroValues(), pszPath, strAddress);
}

CString CollapseUrlMacros(LPCTSTR pszText)
{
    return CollapseUrlMacrosWith(GetAppUrlMacroValues(), pszText);
}

CString GetSymbolPageAddress(int nKind, LPCTSTR pszSymbol)
{
    return GetSymbolPageAddressWith(GetAppUrlMacroValues(), nKind, pszSymbol);
}

namespace {
CovApp* g_pOvApp = nullptr;
}

void RegisterOvApp(CovApp* pApp)
{
    g_pOvApp = pApp;
    SetAppContext(pApp);
}

CovApp* GetOvApp()
{
    return g_pOvApp;
}
