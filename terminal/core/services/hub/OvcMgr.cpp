/*
 * Owns the program's managers in one COvcMgr object and takes them through start and end. InitPre
 * starts a worker thread that runs the managers' first steps in a multithreaded COM apartment and
 * then holds that apartment open. InitPos runs the second steps on the caller's thread; Term goes
 * through the managers in reverse, then lets the worker do the same with Fini. Three events join
 * the two threads: ready, stop and done. The hub also runs the splash on its own thread and hands
 * the managers to the connection helpers as callbacks.
 */
#include "OvcMgr.h"

#include <OVSObjApi.h>

#include <objbase.h>
#include <process.h>
#include <stdio.h>

#include <KNObjApi.h>
#include <OVLog.h>

#include "AppMessages.h"
#include "ConnState.h"
#include "Utility.h"
#include "AppContext.h"
#include "AppGlobals.h"
#include "SplashThread.h"

#include <shlwapi.h>

namespace {

// The local static is built at the first call, so the hub exists even when another static
// initialiser asks for it first.
COvcMgr& TheHub()
{
    static COvcMgr hub;
    return hub;
}

// Built with the program, before its entry point.
COvcMgr* g_pOvcMgr = &TheHub();

CString StartFailedText()
{
    CString strText;
    strText.Format(LoadAppString(37170), (LPCTSTR)LoadAppString(57344));
    return strText;
}

} // namespace

COvcMgr* GetOvcMgr()
{
    // The pointer is still NULL while static initialisers that run before its own are at work;
    // those calls get the same hub through TheHub.
    return g_pOvcMgr != NULL ? g_pOvcMgr : &TheHub();
}

CMgrOvs* GetMgrOvs() { return GetOvcMgr()->GetMgrOvs(); }
CMgrKN* GetMgrKN() { return GetOvcMgr()->GetMgrKN(); }
CMgrKR* GetMgrKR() { return GetOvcMgr()->GetMgrKR(); }
CMgrMsg* GetMgrMsg() { return GetOvcMgr()->GetMgrMsg(); }
CMgrDDE* GetMgrDDE() { return GetOvcMgr()->GetMgrDDE(); }
COvAlertMgr* GetMgrAlert() { return GetOvcMgr()->GetMgrAlert(); }
CMgrPLX* GetMgrPLX() { return GetOvcMgr()->GetMgrPLX(); }
CUserProfile* GetUserProfile() { return GetOvcMgr()->GetUserProfile(); }

COvcMgr::COvcMgr()
    : m_hWorker(NULL), m_nInitPreResult(0), m_pSplash(NULL), m_nSplashTimeoutMs(600000), m_pfnSplashTimeout(&COvcMgr::ShutdownWatchdog),
      m_loginSide(&m_mgrOvs),
      m_tradeSide(&m_mgrKR), m_marketSide(&m_mgrKN)
{
    // Auto-reset and unsignalled: one wait uses up one signal.
    m_hStop = ::CreateEvent(NULL, FALSE, FALSE, NULL);
    m_hReady = ::CreateEvent(NULL, FALSE, FALSE, NULL);
    m_hDone = ::CreateEvent(NULL, FALSE, FALSE, NULL);
}

COvcMgr::~COvcMgr()
{
    CloseSplash();
    // The worker walks m_startList and the managers, so it gets its chance to end before the list
    // and the members go.
    if (m_hWorker != NULL)
    {
        // Term never ran: let the worker finish, but do not block the exit for long.
        ::SetEvent(m_hStop);
        ::WaitForSingleObject(m_hWorker, 5000);
        ::CloseHandle(m_hWorker);
        m_hWorker = NULL;
    }
    ::CloseHandle(m_hStop);
    ::CloseHandle(m_hReady);
    ::CloseHandle(m_hDone);
    m_startList.clear();
}

BOOL COvcMgr::InitPre()
{
    // The handle also stays after a failed start, so a second InitPre returns FALSE until Term has
    // closed it.
    if (m_hWorker != NULL)
        return FALSE;

    char szAddr[128] = {0};
    m_strLocalAddr = ::GetLocalAddresses(szAddr, sizeof(szAddr)) ? szAddr : "";

    IAppContext* pApp = GetAppContext();
    CString strVersion, strLang;
    if (pApp != NULL)
    {
        strVersion = pApp->GetVersionText();
        strLang = pApp->GetLangText();
    }
    const CString& strInternal = GetInternalName();
    // Without an application context the first two parts are empty, and an internal name of X
    // gives ",,X".
    m_strVersionKey.Format("%s,%s,%s", (LPCTSTR)strVersion, (LPCTSTR)strLang, (LPCTSTR)strInternal);
    m_strOvsRegPath = MakeOvsRegPath();

    // This order rules the whole life of the managers: InitPre and InitPos go forward through it,
    // Term and Fini backward. Term empties the list, so a later start builds it again.
    if (m_startList.empty())
    {
        m_startList.push_back(&m_mgrOvs);
        m_startList.push_back(&m_mgrKN);
        m_startList.push_back(&m_mgrKR);
        m_startList.push_back(static_cast<CMgrBase*>(&m_mgrAlert));
        m_startList.push_back(&m_mgrDDE);
        m_startList.push_back(&m_mgrMsg);
        m_startList.push_back(&m_mgrPLX);
    }

    m_nInitPreResult = 0;
    unsigned nThreadId = 0;
    // Created suspended so that the events are reset before it runs. A worker whose start failed
    // never waits for the stop event, and a signal left from stopping it would end the next worker
    // at once.
    m_hWorker = reinterpret_cast<HANDLE>(
        _beginthreadex(NULL, 0, &COvcMgr::WorkerProc, this, CREATE_SUSPENDED, &nThreadId));
    if (m_hWorker == NULL)
        return FALSE;
    ::ResetEvent(m_hStop);
    ::ResetEvent(m_hReady);
    ::ResumeThread(m_hWorker);

    ::WaitForSingleObject(m_hReady, INFINITE);
    // Read after the ready event, when the worker has made its last write to the result.
    return m_nInitPreResult != 0 ? TRUE : FALSE;
}

unsigned __stdcall COvcMgr::WorkerProc(void* pParam)
{
    static_cast<COvcMgr*>(pParam)->RunWorker();
    return 0;
}

void COvcMgr::RunWorker()
{
    HRESULT hrCom = ::CoInitializeEx(NULL, COINIT_MULTITHREADED);

    // Counts as success until a manager objects. A manager that returns FALSE ends the loop; one
    // that only sets nContinue to 0 also makes InitPre return FALSE, but the managers after it
    // still run their first steps and no message appears.
    m_nInitPreResult = 1;
    int nContinue = 1;
    BOOL bFailed = FALSE;
    for (CMgrBase* pMgr : m_startList)
    {
        if (!pMgr->InitPre(&nContinue))
        {
            bFailed = TRUE;
            break;
        }
        if (nContinue == 0)
            m_nInitPreResult = 0;
    }
    if (bFailed)
    {
        // Shown before the ready event is set, so the caller of InitPre stays blocked until the
        // user closes the message.
        ShowTopMostMessage(StartFailedText(), NULL, MB_ICONHAND | MB_SYSTEMMODAL);
        m_nInitPreResult = 0;
    }
    // After a failed start the worker does not wait for Term but goes straight on to Fini, while
    // InitPre's caller already runs again.
    const BOOL bKeepAlive = m_nInitPreResult == 1;
    ::SetEvent(m_hReady);

    // The apartment stays alive, with the class objects the first steps registered, until Term.
    if (bKeepAlive)
        ::WaitForSingleObject(m_hStop, INFINITE);

    try
    {
        // Reaches the whole list, also managers whose InitPre was not run because an earlier one
        // failed, so Fini must cope with that. An exception ends the walk, but the done event is
        // still set.
        for (auto it = m_startList.rbegin(); it != m_startList.rend(); ++it)
            (*it)->Fini();
    }
    catch (CException* e)
    {
        e->Delete();
    }
    catch (...)
    {
    }

    ::SetEvent(m_hDone);
    // Only a successful CoInitializeEx, S_FALSE included, may be balanced by CoUninitialize.
    if (SUCCEEDED(hrCom))
        ::CoUninitialize();
    // The handle stays with the hub, which closes it once the thread has ended.
}

BOOL COvcMgr::IsWorkerRunning() const
{
    // A wait of 0 ms only polls: a timeout means that the thread has not ended.
    return m_hWorker != NULL && ::WaitForSingleObject(m_hWorker, 0) == WAIT_TIMEOUT;
}

BOOL COvcMgr::InitPos(CWnd* pFrameMgr)
{
    // Expects the list that InitPre built. The first failure ends the start here; undoing the
    // managers already set up is left to Term.
    for (CMgrBase* pMgr : m_startList)
    {
        if (!pMgr->InitPos(pFrameMgr))
        {
            OvLog()(4).Write("COvcMgr::InitPos Failed: %s\n", (LPCTSTR)pMgr->GetName());
            CloseSplash();
            ShowTopMostMessage(StartFailedText(), NULL, MB_ICONHAND | MB_SYSTEMMODAL);
            return FALSE;
        }
    }
    KNServerOK();
    return TRUE;
}

void COvcMgr::Term()
{
    // The managers' Term runs on the caller's thread while the worker still holds the COM
    // apartment; StopWorker must come after it, since it releases that apartment.
    for (auto it = m_startList.rbegin(); it != m_startList.rend(); ++it)
        (*it)->Term();
    StopWorker();
    m_startList.clear();
}

void COvcMgr::StopWorker()
{
    if (m_hWorker == NULL)
        return;
    ::SetEvent(m_hStop);
    // The done event, or the thread's end should it have ended without setting it.
    HANDLE handles[2] = {m_hDone, m_hWorker};
    ::WaitForMultipleObjects(2, handles, FALSE, INFINITE);
    // Once the done event is set, only CoUninitialize and the thread's own end remain, hence the
    // limited wait.
    if (::WaitForSingleObject(m_hWorker, 5000) != WAIT_OBJECT_0)
    {
        DWORD dwExit = 0;
        if (::GetExitCodeThread(m_hWorker, &dwExit) && dwExit == STILL_ACTIVE)
        {
            // Never terminated: it may hold the loader lock or COM's state.
            OvLog()(4).Write("COvcMgr::Term worker still running after 5000 ms; left to end\n");
        }
    }
    ::CloseHandle(m_hWorker);
    m_hWorker = NULL;
}

void COvcMgr::ShowSplash(BOOL bClosing)
{
    CSplashSetup setup;
    setup.bClosing = bClosing;
    CString strPos = !m_strSplashPosText.IsEmpty() ? m_strSplashPosText
                                                   : LoadAppString(bClosing ? 10051 : 10050);
    int x = 0, y = 0;
    // Both numbers must be read: "40" alone sets x, yet both then take the defaults. "40,188"
    // gives the point (40, 188).
    if (sscanf(strPos, "%d,%d", &x, &y) < 2)
    {
        x = bClosing ? 40 : 24;
        y = bClosing ? 188 : 285;
    }
    setup.ptPos = CPoint(x, y);
    if (bClosing)
    {
        setup.rcText = CRect(x, y, x + 220, y + 20);
        setup.strText = LoadAppString(37194);
    }
    else
    {
        // With the default point (24, 285) the text rectangle is (24, 271, 260, 310).
        setup.rcText = CRect(x, y - 14, x + 236, y + 25);
        IAppContext* pApp = GetAppContext();
        setup.strText.Format("%s\n%s %s", (LPCTSTR)LoadAppString(37105),
                             (LPCTSTR)LoadAppString(57344),
                             pApp != NULL ? (LPCTSTR)pApp->GetVersionText() : "");
    }
    setup.nBitmap = bClosing ? 99 : 98;
    setup.crKey = 0xFF00FF;
    setup.crText = bClosing ? 0x0E0A9D : 0xFF0000;
    setup.bProgress = bClosing;
    setup.bWatchdog = bClosing;
    setup.nMinimizeAfter = bClosing ? 5 : 0;
    m_splashSetup = setup;

    CloseSplash();
    if (m_pSplash != NULL)
        return;   // an earlier splash thread has not ended yet
    // Suspended until its settings are in place, so the thread never runs with half of them.
    CSplashThread* pSplash = static_cast<CSplashThread*>(
        AfxBeginThread(RUNTIME_CLASS(CSplashThread), THREAD_PRIORITY_ABOVE_NORMAL, 0, CREATE_SUSPENDED));
    if (pSplash == NULL)
        return;
    pSplash->SetBitmap(setup.nBitmap, setup.crKey);
    pSplash->SetTextColor(setup.crText);
    pSplash->EnableProgress(setup.bProgress);
    // Only the closing splash gets the watchdog; the opening one has the same time limit but no
    // action, so a slow start does not end the process.
    pSplash->SetTimeoutAction(setup.bWatchdog ? m_pfnSplashTimeout : NULL);
    pSplash->SetTimeout(m_nSplashTimeoutMs);
    pSplash->SetMinimizeAfter(setup.nMinimizeAfter);
    pSplash->SetText(setup.strText);
    pSplash->SetTextRect(setup.rcText.left, setup.rcText.top, setup.rcText.right, setup.rcText.bottom);
    // MFC would otherwise delete the object when the thread ends, and CloseSplash still needs its
    // handle and deletes it itself.
    pSplash->m_bAutoDelete = FALSE;
    m_pSplash = pSplash;
    pSplash->ResumeThread();
}

BOOL COvcMgr::CloseSplash()
{
    if (m_pSplash == NULL)
        return FALSE;
    // FALSE can also mean that there was no splash. The object is deleted only after its thread
    // has ended, because that thread uses it; on a timeout m_pSplash stays set and ShowSplash
    // starts no second one.
    BOOL bClosed = m_pSplash->Close();
    if (m_pSplash->m_hThread != NULL && ::WaitForSingleObject(m_pSplash->m_hThread, 10000) != WAIT_OBJECT_0)
    {
        // Still running: the object stays until its thread has ended.
        OvLog()(4).Write("COvcMgr::CloseSplash splash thread still running after 10000 ms\n");
        return bClosed;
    }
    delete m_pSplash;
    m_pSplash = NULL;
    return bClosed;
}

BOOL COvcMgr::OtherInstancesRunning(LPCTSTR pszImage)
{
    CDWordArray ids;
    FindProcessIds(pszImage, ids);
    // The list of processes with this image name normally holds the caller too, which must not
    // count as another instance.
    const DWORD dwSelf = ::GetCurrentProcessId();
    for (INT_PTR i = 0; i < ids.GetSize(); i++)
        if (ids[i] != dwSelf)
            return TRUE;
    return FALSE;
}

int COvcMgr::ShutdownWatchdog()
{
    // The closing splash has shown for its whole time: the exit hangs.
    char szPath[MAX_PATH] = "";
    ::GetModuleFileNameA(NULL, szPath, MAX_PATH);
    CString strImage = ::PathFindFileNameA(szPath);
    if (strImage.IsEmpty())
        strImage = "ov.exe";
    OvLog()(4).Write("COvcMgr::ShutdownWatchdog exit of %s hangs\n", (LPCTSTR)strImage);
    if (!OtherInstancesRunning(strImage))
        ::TerminateProcess(::GetCurrentProcess(), 0xFFFFFFFF);
    // Another instance of the program runs: only the splash ends.
    return 1;
}

void COvcMgr::DeleteFiles(LPCTSTR pszFolder, LPCTSTR pszPattern, int nDays)
{
    CString strFolder = pszFolder != NULL ? pszFolder : "";
    if (strFolder.IsEmpty())
        return;
    if (strFolder[strFolder.GetLength() - 1] != '\\')
        strFolder += '\\';
    CString strPattern = pszPattern != NULL && *pszPattern != '\0' ? pszPattern : "*.*";

    FILETIME ftNow;
    ::GetSystemTimeAsFileTime(&ftNow);
    ULARGE_INTEGER cutoff;
    cutoff.LowPart = ftNow.dwLowDateTime;
    cutoff.HighPart = ftNow.dwHighDateTime;
    // File times count in steps of 100 ns, so a day is 864,000,000,000 of them. Negative days
    // count as 0, which takes in files written before this moment.
    const ULONGLONG nAge = (ULONGLONG)(nDays < 0 ? 0 : nDays) * 86400ULL * 10000000ULL;
    // An age beyond the present time gives a cutoff of 0 instead of wrapping round, and no file is
    // older than that.
    cutoff.QuadPart = cutoff.QuadPart > nAge ? cutoff.QuadPart - nAge : 0;

    WIN32_FIND_DATAA fd;
    HANDLE hFind = ::FindFirstFileA(strFolder + strPattern, &fd);
    if (hFind == INVALID_HANDLE_VALUE)
        return;
    do
    {
        // In a do loop, continue goes on to the condition, so the next file is still fetched.
        if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        ULARGE_INTEGER written;
        written.LowPart = fd.ftLastWriteTime.dwLowDateTime;
        written.HighPart = fd.ftLastWriteTime.dwHighDateTime;
        if (written.QuadPart < cutoff.QuadPart)
            ::DeleteFileA(strFolder + fd.cFileName);   // a file in use stays
    } while (::FindNextFileA(hFind, &fd));
    ::FindClose(hFind);
}

void COvcMgr::LinkConnHelpers()
{
    // The callbacks capture this and the side pointers lead to hub members, so the links may be
    // used only while the hub lives.
    CConnLinks& links = GetConnLinks();
    IAppContext* pApp = GetAppContext();
    links.strEdition = pApp != NULL ? pApp->GetEdition() : CString();
    links.pLoginMgr = &m_loginSide;
    links.pTradeMgr = &m_tradeSide;
    links.pMarketMgr = &m_marketSide;
    links.fnLoginServer = [this](CString& strHost, CString& strPath) {
        return m_mgrOvs.GetCurrentServer(strHost, strPath);
    };
    links.fnTradeServiceState = [this](int nService) { return m_mgrKR.GetTradeConnState(nService); };
    links.fnTradeServer = [this](CString& strServer, CString& strPath) {
        return m_mgrKR.GetServerInfo(strServer, strPath, 0, TRUE);
    };
    links.fnTradeChangePassword = [this] { return m_mgrKR.ChangePasswordDialog(0, FALSE); };
    links.fnLoginChangePassword = [this] { return m_mgrOvs.ChangePassword(FALSE); };
    links.fnClearForcedLogout = [this] { m_profile.SetText(CUserProfile::TXT_ForcedLogoutTime, ""); };
    links.fnResetLoginKind = [this] { m_profile.SetLoginKind(0); };
    links.fnGetPLXInfo = [](void* pRecord284) { return OVSGetPLXInfo(static_cast<OVSPLXInfo*>(pRecord284)); };
    links.fnReleasePLXInfo = [](void* pRecord284) { OVSReleasePLXInfo(static_cast<OVSPLXInfo*>(pRecord284)); };
}
