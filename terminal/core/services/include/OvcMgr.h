// The service-manager hub: owns the seven managers, the start list and the user profile, and
// runs the managers' start and stop steps in their fixed order.
#pragma once

#include <afxwin.h>
#include <deque>

#include "ConnState.h"
#include "MgrBase.h"
#include "MgrOvs.h"
#include "MgrKN.h"
#include "MgrKR.h"
#include "MgrMsg.h"
#include "MgrDDE.h"
#include "MgrAlert.h"
#include "MgrPLX.h"
#include "UserProfile.h"

class CSplashThread;

// What ShowSplash computed for the splash thread.
struct CSplashSetup
{
    BOOL bClosing = FALSE;
    CPoint ptPos;
    CRect rcText;
    CString strText;
    UINT nBitmap = 0;
    COLORREF crKey = 0;
    COLORREF crText = 0;
    BOOL bProgress = FALSE;
    BOOL bWatchdog = FALSE;     // time-out action: the shutdown watchdog
    int nMinimizeAfter = 0;     // seconds, 0 never
};

class COvcMgr
{
public:
    COvcMgr();
    virtual ~COvcMgr();
    COvcMgr(const COvcMgr&) = delete;
    COvcMgr& operator=(const COvcMgr&) = delete;

    // First start step: runs every manager's InitPre on one worker thread (COM MTA).
    BOOL InitPre();
    // Second start step on the calling thread; TRUE when every manager succeeded.
    BOOL InitPos(CWnd* pFrameMgr);
    // Stop steps: Term in reverse order here, Fini in reverse order on the worker.
    void Term();

    // Shows the start-up or closing splash on its own thread (an earlier one closed first).
    void ShowSplash(BOOL bClosing);
    // Closes the splash and waits up to 10 s for its thread; the object goes once the thread
    // has ended. FALSE when no splash window was closed.
    BOOL CloseSplash();
    CSplashThread* GetSplashThread() const { return m_pSplash; }
    // Time after which the closing splash runs its time-out action (600000 ms by default), and
    // the action (the shutdown watchdog by default).
    void SetSplashTimeout(UINT nMs) { m_nSplashTimeoutMs = nMs; }
    void SetSplashTimeoutAction(int (*pfn)()) { m_pfnSplashTimeout = pfn; }
    // The closing splash's time-out action: a hung exit ends its own process when no other
    // instance of the program runs; otherwise only the splash ends.
    static int ShutdownWatchdog();
    // Whether a process other than this one runs the image.
    static BOOL OtherInstancesRunning(LPCTSTR pszImage);

    // Carries out the installer switches of the command line (the process's when null): 1 when
    // one was carried out, the program then stops; 0 lets the start go on.
    int ProcessCommandLine(LPCTSTR pszCommandLine = NULL);
    // Removes the files of folder + pattern older than the given days.
    static void DeleteFiles(LPCTSTR pszFolder, LPCTSTR pszPattern, int nDays);
    // Removes every file of folder + pattern; stops at the first that cannot be removed (FALSE).
    static BOOL DeleteMatchingFiles(LPCTSTR pszFolder, LPCTSTR pszPattern);
    // Packs the top-level files of the program folder (this program's when null) into
    // "Backup\<YYYYMMDDhhmmss>_1.cab" (and further cabinets), after removing the older ones.
    BOOL BackupVersion(LPCTSTR pszProgramFolder = NULL);
    // Starts the pending installer after the exit, only when its signature is still trusted: a
    // file (a name without a drive is in the program folder) directly, any other text as
    // msiexec's parameters when every package it names is trusted. FALSE when nothing started.
    BOOL RunPendingInstaller(LPCTSTR pszInstaller);
    // The packages and patches an msiexec text names; FALSE when it names none.
    static BOOL FindInstallerPackages(LPCTSTR pszText, CStringArray& packages);
    // The browser's connection limits per server raised to 12.
    static void SetConnectionLimit();
    // Moves the sub-keys of the installer's staging key OVC under the internal name's key.
    BOOL CommitRegistryCopy();
    // Software\<company>\<product>\<internal name>\Ovs of the application context.
    static CString MakeOvsRegPath();

    // Fills the connection-state helpers with the managers and the edition.
    void LinkConnHelpers();

    CMgrOvs* GetMgrOvs() { return &m_mgrOvs; }
    CMgrKN* GetMgrKN() { return &m_mgrKN; }
    CMgrKR* GetMgrKR() { return &m_mgrKR; }
    CMgrMsg* GetMgrMsg() { return &m_mgrMsg; }
    CMgrDDE* GetMgrDDE() { return &m_mgrDDE; }
    CMgrAlert* GetMgrAlert() { return &m_mgrAlert; }
    CMgrPLX* GetMgrPLX() { return &m_mgrPLX; }
    CUserProfile* GetUserProfile() { return &m_profile; }

    const CString& GetLocalAddresses() const { return m_strLocalAddr; }
    const CString& GetOvsRegPath() const { return m_strOvsRegPath; }
    const CString& GetClientVersionKey() const { return m_strVersionKey; }
    const CSplashSetup& GetSplashSetup() const { return m_splashSetup; }
    // Position text of the splash (string 10050 or 10051 when empty).
    void SetSplashPosText(LPCTSTR pszText) { m_strSplashPosText = pszText; }
    BOOL IsWorkerRunning() const;

    // Tests: managers to run instead of the seven; used when given before InitPre.
    void SetStartListForTest(const std::deque<CMgrBase*>& list) { m_startList = list; }
    // Tests: managers whose first step the Install and Uninstall switches run instead of five.
    void SetInstallListForTest(const std::deque<CMgrBase*>& list) { m_installList = list; }

private:
    static unsigned __stdcall WorkerProc(void* pParam);
    void RunWorker();
    void StopWorker();
    // The first start step of the market-data, login, message, trading and account managers.
    void RunFirstSteps();

    CMgrOvs m_mgrOvs;
    CMgrKN m_mgrKN;
    CMgrKR m_mgrKR;
    CMgrMsg m_mgrMsg;
    CMgrDDE m_mgrDDE;
    CMgrAlert m_mgrAlert;
    CMgrPLX m_mgrPLX;
    std::deque<CMgrBase*> m_startList;
    std::deque<CMgrBase*> m_installList;
    CUserProfile m_profile;
    CString m_strLocalAddr;
    CString m_strOvsRegPath;
    CString m_strVersionKey;
    HANDLE m_hWorker;           // owned; closed once the thread has ended
    HANDLE m_hStop;
    HANDLE m_hReady;
    HANDLE m_hDone;
    int m_nInitPreResult;
    CSplashThread* m_pSplash;
    UINT m_nSplashTimeoutMs;
    int (*m_pfnSplashTimeout)();
    CSplashSetup m_splashSetup;
    CString m_strSplashPosText;
    CConnSideOf<CMgrOvs> m_loginSide;
    CConnSideOf<CMgrKR> m_tradeSide;
    CConnSideOf<CMgrKN> m_marketSide;
};

COvcMgr* GetOvcMgr();

// Deletes a key with all its sub-keys; a sub-key that cannot be deleted leaves the key.
BOOL DeleteRegistryTree(HKEY hRoot, LPCSTR pszSubKey);

CMgrOvs* GetMgrOvs();
CMgrKN* GetMgrKN();
CMgrKR* GetMgrKR();
CMgrMsg* GetMgrMsg();
CMgrDDE* GetMgrDDE();
COvAlertMgr* GetMgrAlert();
CMgrPLX* GetMgrPLX();
CUserProfile* GetUserProfile();
