// The application object of the main program: start-up order, version strings, settings of
// "ov.ini" and the matching shutdown.
#pragma once

#include <afxwin.h>

class CFrameMgr;
class CQuoteDataMgr;

class CovApp : public CWinApp
{
    DECLARE_DYNAMIC(CovApp)
public:
    CovApp();
    ~CovApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL OnIdle(LONG lCount) override;
    CWnd* GetMainWnd() override;
    void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT) override;

    void SetActiveMainWnd(CWnd* pWnd) { m_pActiveMainWnd = pWnd; }
    BOOL IsInitStateReady() const { return m_bInitStateReady; }
    int GetCheckSanity() const { return m_nCheckSanity; }
    int GetEditSystemPage() const { return m_nEditSystemPage; }
    int GetAddAP() const { return m_nAddAP; }
    int GetLastMonitorOpened() const { return m_nLastMonitorOpened; }
    int GetAppMode() const { return m_nAppMode; }
    void SetAppMode(int nMode) { m_nAppMode = nMode; }
    BOOL SetPrintOrientation(int nOrientation);

    // Version block texts.
    const CString& GetCompanyName() const { return m_strCompany; }
    const CString& GetProductName() const { return m_strProduct; }
    const CString& GetVersionText() const { return m_strVersion; }
    const CString& GetAppName() const { return m_strAppName; }
    const CString& GetShortVersion() const { return m_strShortVersion; }
    const CString& GetLangText() const { return m_strLang; }
    const CString& GetFullVersion() const { return m_strFullVersion; }
    const CString& GetCopyright() const { return m_strCopyright; }
    const CString& GetExeName() const { return m_strExeName; }
    const CString& GetCfgFileName() const { return m_strCfgFile; }
    const CString& GetEdition() const { return m_strEdition; }
    const CString& GetPageExt() const { return m_strPageExt; }
    const CString& GetLinkExt() const { return m_strLinkExt; }
    const CString& GetThirdExt() const { return m_strThirdExt; }

    const CString& GetPendingInstaller() const { return m_strPendingInstaller; }
    void SetPendingInstaller(LPCTSTR pszPath) { m_strPendingInstaller = pszPath; }

    // URL macros ([OVK.HTMLSERVER], [OVK.INSTALLFOLDER], ...), with this program's values.
    CString ExpandUrlMacros(LPCTSTR pszText, LPCTSTR pszSymbol);
    BOOL ResolveDocumentAddress(LPCTSTR pszPath, CString& strAddress);

    // Start steps, public so the test hosts can drive them one at a time.
    BOOL ReadVersionBlock(LPCTSTR pszPath);
    void SetAppRegistryKey(LPCTSTR pszSub);
    void RecordAppList();
    BOOL LoadSettings();
    void ReadAppInitState();
    void RestoreOnlineMode();
    BOOL OvcInitPre(CWnd* pWnd);
    BOOL OvcInitPos(CWnd* pWnd);
    void OvcTerm(CWnd* pWnd);

protected:
    afx_msg void OnFilePrintSetup();
    DECLARE_MESSAGE_MAP()

private:
    CString m_strPendingInstaller;
    BOOL m_bInitStateReady;
    CString m_strCompany;
    CString m_strProduct;
    CString m_strVersion;
    CString m_strAppName;
    CString m_strShortVersion;
    CString m_strLang;
    CString m_strFullVersion;
    CString m_strCopyright;
    CString m_strExeName;
    CString m_strCfgFile;
    CString m_strEdition;
    CString m_strPageExt;
    CString m_strLinkExt;
    CString m_strThirdExt;
    int m_nCheckSanity;
    int m_nEditSystemPage;
    int m_nAddAP;
    CWnd* m_pActiveMainWnd;
    int m_nLastMonitorOpened;
    int m_nAppMode;
    BOOL m_bSettingsLoaded;     // the start got past LoadSettings: exit saves what it read
    BOOL m_bOleStarted;
};

// The application object, or null when the process has none of this class.
CovApp* GetOvApp();

// Internal name of the version block ("OVKTALOR"); first set by ReadVersionBlock.
const CString& GetInternalName();
void SetInternalName(LPCTSTR pszName);

// Class name of the manager window: "OVKFrameMgr" followed by the internal name.
CString GetFrameMgrClassName();

// Set by the application object's constructor.
void RegisterOvApp(CovApp* pApp);

// The quote-data manager, created by LoadSettings and deleted by the manager window.
CQuoteDataMgr*& QuoteDataMgrPtr();

// Pane-mode names 0..14 (strings 36001 to 36015), read by LoadPaneModeNames.
void LoadPaneModeNames();
LPCTSTR GetPaneModeName(int nMode);

// A text of the program's string table, empty when the number has none.
CString LoadAppString(UINT nID);

// URL macros with this program's values: stored addresses and the symbol page address.
CString CollapseUrlMacros(LPCTSTR pszText);
CString GetSymbolPageAddress(int nKind, LPCTSTR pszSymbol);

// The main program's logger (group "OV", tag "Ov").
class COVLog;
COVLog& OvLog();
