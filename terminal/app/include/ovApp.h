// The application object of the main program: start-up order, version strings, settings of
// "ov.ini" and the matching shutdown.
#pragma once

#include <afxwin.h>

#include "AppContext.h"
#include "AppGlobals.h"

class CFrameMgr;

class CovApp : public CWinApp, public IAppContext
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
    int GetCheckSanity() const override { return m_nCheckSanity; }
    int GetEditSystemPage() const { return m_nEditSystemPage; }
    BOOL IsEditSystemPage() const override { return m_nEditSystemPage != 0; }
    int GetAddAP() const { return m_nAddAP; }
    int GetLastMonitorOpened() const { return m_nLastMonitorOpened; }
    int GetAppMode() const override { return m_nAppMode; }
    void SetAppMode(int nMode) override { m_nAppMode = nMode; }
    // The orientation of the printer defaults (1 portrait, 2 landscape); 0 without a printer.
    BOOL SetPrintOrientation(int nOrientation) override;
    // The main frame of a print preview while it starts or ends; GetMainWnd answers it then.
    void SetPrintFrame(CWnd* pFrame) override { m_pPrintFrame = pFrame; }
    CWnd* GetPrintFrame() const override { return m_pPrintFrame; }

    // Version block texts.
    const CString& GetCompanyName() const override { return m_strCompany; }
    const CString& GetProductName() const override { return m_strProduct; }
    const CString& GetVersionText() const override { return m_strVersion; }
    const CString& GetAppName() const override { return m_strAppName; }
    const CString& GetShortVersion() const { return m_strShortVersion; }
    const CString& GetLangText() const override { return m_strLang; }
    const CString& GetFullVersion() const { return m_strFullVersion; }
    const CString& GetCopyright() const { return m_strCopyright; }
    const CString& GetExeName() const { return m_strExeName; }
    const CString& GetCfgFileName() const { return m_strCfgFile; }
    const CString& GetEdition() const override { return m_strEdition; }
    const CString& GetPageExt() const { return m_strPageExt; }
    const CString& GetLinkExt() const { return m_strLinkExt; }
    const CString& GetThirdExt() const { return m_strThirdExt; }

    HINSTANCE GetInstanceHandle() const override { return m_hInstance; }
    LPCTSTR GetCmdLineText() const override { return m_lpCmdLine != NULL ? m_lpCmdLine : ""; }

    const CString& GetPendingInstaller() const { return m_strPendingInstaller; }
    void SetPendingInstaller(LPCTSTR pszPath) override { m_strPendingInstaller = pszPath; }

    // URL macros ([OVK.HTMLSERVER], [OVK.INSTALLFOLDER], ...), with this program's values.
    CString ExpandUrlMacros(LPCTSTR pszText, LPCTSTR pszSymbol);
    BOOL ResolveDocumentAddress(LPCTSTR pszPath, CString& strAddress);
    // The resource-store name of a page location ("[OVK.RCFILE]\name"); empty for any other
    // location and for names with folder parts.
    static CString GetStoreName(LPCTSTR pszLocation);

    // Start steps, public so the test hosts can drive them one at a time.
    BOOL ReadVersionBlock(LPCTSTR pszPath);
    void SetAppRegistryKey(LPCTSTR pszSub);
    void RecordAppList();
    void RecordAppListOf(LPCTSTR pszFile) override;
    BOOL LoadSettings();
    void ReadAppInitState() override;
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
    CWnd* m_pPrintFrame;
    int m_nLastMonitorOpened;
    int m_nAppMode;
    BOOL m_bSettingsLoaded;     // the start got past LoadSettings: exit saves what it read
    BOOL m_bOleStarted;
};

// The application object, or null when the process has none of this class.
CovApp* GetOvApp();

// Set by the application object's constructor; also the application context.
void RegisterOvApp(CovApp* pApp);

// URL macros with this program's values: stored addresses and the symbol page address.
CString CollapseUrlMacros(LPCTSTR pszText);
CString GetSymbolPageAddress(int nKind, LPCTSTR pszSymbol);
