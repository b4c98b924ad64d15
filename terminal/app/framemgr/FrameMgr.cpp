/*
 * Runs the manager window, which looks after the main frames, the tray dialogs and the clock. Init
 * builds the services in a fixed order, CreateMainFrames opens frames up to the allowed count, and
 * a one-second timer drives Tick, which sends the time text to the frames. Closing goes from
 * ExitApp to the frames, from the last RemoveFrame to AskClose, and then through OnClose and
 * OnDestroy, which take down the dialogs, the connection and the services. m_bClosing tells
 * AskClose that the exit is already decided. The free functions at the end let other code find the
 * main frame of a window.
 */
#include "FrameMgr.h"

#include <afxcmn.h>
#include <afxdlgs.h>

#include <OVLog.h>
#include <OVSProxyApi.h>
#include <ovCommon.h>
#include <ovTrade.h>

#include "ActiveReportDlg.h"
#include "AppConfig.h"
#include "AppFolders.h"
#include "AppMessages.h"
#include "ClockText.h"
#include "ServerClock.h"
#include "ColorSet.h"
#include "CommStatusDlg.h"
#include "HistScheduleDlg.h"
#include "LogViewerDlg.h"
#include "UserDetailDlg.h"
#include "Lookups.h"
#include "ConnState.h"
#include "DefaultPaneStore.h"
#include "MainFrame.h"
#include "ModuleEntry.h"
#include "OVBarsMgr.h"
#include "MonitorList.h"
#include "NewsPaneHost.h"
#include "OvcMgr.h"
#include "QuoteDataMgr.h"
#include "RecentSymbols.h"
#include "SymbolInput.h"
#include "ovSymbol.h"
#include "RegistryMgr.h"
#include "UserProfile.h"
#include "ovApp.h"
#include "resource.h"

namespace {

const UINT kErrStartFailed = 35001;
const UINT kErrAllFramesOpen = 35002;
const UINT kColorResourceId = 143;
const int kCertificateSetting = 7002;   // the frame setting of the certificate page address

// Name of the registered window class; kept for the life of the program.
CString& FrameMgrClassName()
{
    static CString s_str;
    return s_str;
}

// The colour resource (type "FILE", id 143) as text; empty when missing.
CString LoadColorResource()
{
    HMODULE hModule = ::GetModuleHandleA(NULL);
    HRSRC hRes = ::FindResourceA(hModule, MAKEINTRESOURCEA(kColorResourceId), "FILE");
    if (hRes == NULL)
        return CString();
    DWORD cb = ::SizeofResource(hModule, hRes);
    HGLOBAL hData = ::LoadResource(hModule, hRes);
    const char* p = hData != NULL ? static_cast<const char*>(::LockResource(hData)) : NULL;
    if (p == NULL || cb == 0)
        return CString();
    return CString(p, (int)cb);
}

// Every field has a fixed width with leading zeros, so two such texts compare with strcmp in order
// of time; CheckForcedLogout relies on it. Five minutes and three seconds past nine ends in
// "-090503".
CString NowText()
{
    SYSTEMTIME st;
    ::GetLocalTime(&st);
    CString str;
    str.Format("%04u%02u%02u-%02u%02u%02u", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute,
               st.wSecond);
    return str;
}

} // namespace

IMPLEMENT_DYNAMIC(CFrameMgr, CXTPFrameWnd)

BEGIN_MESSAGE_MAP(CFrameMgr, CXTPFrameWnd)
    ON_WM_CLOSE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_TIMECHANGE()
    ON_WM_SYSCOMMAND()
    ON_WM_COPYDATA()
    ON_MESSAGE(WM_OVK_OPENFRAMES, OnOpenFrames)
    ON_MESSAGE(0x2861, OnAnswerZero)
    ON_MESSAGE(TIN_XT_NOTIFYICON, OnTrayNotify)
    ON_MESSAGE(XTPWM_POPUPCONTROL_NOTIFY, OnPopupNotify)
    ON_MESSAGE(XTPWM_INITCOMMANDSPOPUP, OnInitCommandsPopup)
    ON_MESSAGE(XTPWM_CREATECONTROL, OnCreateControl)
    ON_MESSAGE(WM_OVK_OFFLINELOGOUT, OnOfflineLogout)
    ON_MESSAGE(WM_OVK_FREEPOPUPS, OnFreePopups)
    ON_MESSAGE(CMainFrame::WM_OVK_TRADEBARNOTIFY, OnDealNotice)
    ON_COMMAND_RANGE(1800, 1809, OnAppHelp)
    ON_COMMAND_RANGE(1900, 1909, OnAppLaunch)
    ON_COMMAND(1910, OnTogglePopupOption)
    ON_COMMAND(1912, OnNetSettings)
    ON_COMMAND(1935, OnSettingsUpdate)
    ON_COMMAND(1930, OnChangePassword)
    ON_COMMAND(1920, OnCommStatus)
    ON_COMMAND(1921, OnUserDetails)
    ON_COMMAND(1923, OnLogViewer)
    ON_COMMAND(1936, OnHistSchedule)
    ON_COMMAND(1922, OnMessageCheck)
    ON_COMMAND(1940, OnToggleConnection)
    ON_COMMAND(1941, OnToggleConnection)
    ON_COMMAND(1942, OnExitCommand)
    ON_COMMAND(1937, OnOpenActiveReport)
    ON_COMMAND_RANGE(1950, 1999, OnTradeServiceItem)
    ON_UPDATE_COMMAND_UI_RANGE(1800, 1999, OnUpdateTrayCommand)
END_MESSAGE_MAP()

static CColorSet* MainFrameColorSet(CWnd* pWnd);
static int MainFrameScreenMode(CWnd* pWnd);
static BOOL MainFrameShowNews(CWnd* pWnd, const BYTE* pRecord);

CFrameMgr::CFrameMgr()
    : m_bWindowMade(FALSE), m_nAddAP(0), m_nBusy(-1), m_hLoginDlg(NULL),
      // The tray dialogs are made with the tray menu.
      m_pUserDlg(NULL), m_pCommStatusDlg(NULL), m_pLogViewerDlg(NULL), m_pHistScheduleDlg(NULL),
      m_pActiveReportDlg(NULL), m_bClosing(0), m_pClock(NULL), m_nClockTimer(0), m_nSeconds(0),
      m_nReportPopupX(-1), m_nReportPopupY(-1), m_nNewFrameCap(0),
      m_nReportPopupSettings{2, 1, 500, 0, 1}, m_nTrayState(0), m_pCommandBars(NULL), m_nPopupAnimation(2),
      m_nPopupShowDelay(15000), m_nPopupAnimateDelay(256), m_nPopupTransparency(238), m_nPopupKind(0),
      m_nPopupLinkCmd(3069), m_nPopupTheme(2)
{
    SetFrameColorSetLookup(MainFrameColorSet);
    SetFrameScreenModeLookup(MainFrameScreenMode);
    SetNewsReadHandler(MainFrameShowNews);
    SetSymbolInputResolver(GetFrameSymbolInput());
    COVSymbolListMgr::SetPickerWindows(TRUE);
}

CFrameMgr::~CFrameMgr()
{
    // The callbacks go first, so that no lower layer reaches the frames through them while the
    // manager is being taken apart.
    SetFrameColorSetLookup(NULL);
    SetFrameScreenModeLookup(NULL);
    SetNewsReadHandler(NULL);
    SetSymbolInputResolver(NULL);
    COVSymbolListMgr::SetPickerWindows(FALSE);
    // StopClock and OnClose set the pointers they free to NULL, so the deletes here cannot free an
    // object twice.
    delete m_pClock;
    delete m_pActiveReportDlg;
    CloseReportAlerts();
    delete m_pHistScheduleDlg;
    delete m_pLogViewerDlg;
    delete m_pCommStatusDlg;
    delete m_pUserDlg;
    delete m_pCommandBars;
}

BOOL CFrameMgr::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CXTPFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // The class MFC chose, under this program's own name, so FindWindow finds exactly us.
    CString strName = GetFrameMgrClassName();
    // A copy of the class MFC chose is registered under the new name; a later creation finds that
    // name and reuses it. The class-name pointers refer to FrameMgrClassName's static string,
    // because the buffer has to outlive this call.
    WNDCLASSA wc;
    if (!::GetClassInfoA(AfxGetInstanceHandle(), strName, &wc))
    {
        if (!::GetClassInfoA(AfxGetInstanceHandle(), cs.lpszClass, &wc))
            return FALSE;
        FrameMgrClassName() = strName;
        wc.lpszClassName = FrameMgrClassName();
        if (!AfxRegisterClass(&wc))
            return FALSE;
    }
    else
    {
        FrameMgrClassName() = strName;
    }
    cs.lpszClass = FrameMgrClassName();
    return TRUE;
}

BOOL CFrameMgr::CreateMgrWindow()
{
    InstallCommandBarTheme();
    // Style 0 leaves the window without WS_VISIBLE. m_bWindowMade is still FALSE if creation fails
    // and the window is torn down inside Create, and that is what PostNcDestroy tests.
    m_bWindowMade = CFrameWnd::Create(NULL, NULL, 0, rectDefault, NULL);
    return m_bWindowMade;
}

void PASCAL CFrameMgr::InstallCommandBarTheme()
{
    // Every command bar of the program, the frames' and the tray menu's, draws with it.
    if (dynamic_cast<COVCommandBarTheme*>(CXTPPaintManager::Shared()) == nullptr)
        CXTPPaintManager::SetCustomTheme(new COVCommandBarTheme);
}

void CFrameMgr::PostNcDestroy()
{
    // A frame deletes itself after a failed creation too; the start still holds this object
    // then and deletes it itself.
    if (m_bWindowMade)
        CXTPFrameWnd::PostNcDestroy();
}

// Starts the services in order of need: the window is the parent for what follows, and the quote
// data must exist before StockMgr receives its symbol list. The first failure returns FALSE and
// undoes nothing here; the matching clean-up is in OnDestroy and the destructor.
BOOL CFrameMgr::Init(int nAddAP)
{
    CTimeCostLog cost(OvLog(), "CFrameMgr::Init");
    m_nAddAP = nAddAP;
    if (!CreateMgrWindow())
        return FALSE;
    if (!CreateTrayMenu())
        return FALSE;
    if (!GetOvcMgr()->InitPos(this))
        return FALSE;
    m_pCertDialogs.reset(new CCertDialogHost(this));
    GetMgrKR()->SetCertDialogs(m_pCertDialogs.get());
    MergeTradingMenu();
    CQuoteDataMgr* pQuoteData = GetQuoteDataMgr();
    if (pQuoteData == NULL || !pQuoteData->Create(this, ID_FRAMEMGR_QUOTEDATA) || !pQuoteData->Init())
        return FALSE;
    if (!GetAppConfig().Load())
        return FALSE;
    InstallDefaultPaneStore();
    GetAppFolders().LoadDefaultPaneRecord();
    CString strColor = LoadColorResource();
    if (!strColor.IsEmpty())
        CDealMgr::oColor.SetColor(strColor);
    if (!DealMgr.Init(this, 0, "", 1))
        return FALSE;
    if (!StockMgr.Create(this, 1) ||
        !StockMgr.Init(GetInternalName(), "", "", 1, pQuoteData->GetSymbolListMgr()))
        return FALSE;
    DealMgr.SetActService(0);
    int nTradeState = DealMgr.TradeConnState();
    if (nTradeState == 2 || nTradeState == 3)
        DealMgr.UpdateAccount(DealMgr.GetActServiceTSID(), 0);
    if (!CreateActiveReportDlg())
        return FALSE;
    LoadRecentSymbols();
    return TRUE;
}

// Can be called repeatedly: it reuses the object and its window, and builds whichever is missing.
// A failed creation deletes the object and clears the pointer, so callers that test for NULL see
// no half-made dialog.
BOOL CFrameMgr::CreateActiveReportDlg()
{
    if (m_pActiveReportDlg == NULL)
        m_pActiveReportDlg = new CActiveReportDlg(this);
    if (m_pActiveReportDlg->GetSafeHwnd() != NULL)
        return TRUE;
    if (!m_pActiveReportDlg->Create(CActiveReportDlg::IDD, this))
    {
        delete m_pActiveReportDlg;
        m_pActiveReportDlg = NULL;
        return FALSE;
    }
    return TRUE;
}

// Indexes start at 1 and gaps are filled first: with 1, 2 and 4 in use the answer is 3. The loop
// ends because n frames can occupy at most n of the first n+1 indexes.
int CFrameMgr::SmallestFreeIndex() const
{
    for (int nIndex = 1;; nIndex++)
    {
        BOOL bUsed = FALSE;
        for (INT_PTR i = 0; i < m_arrFrames.GetSize() && !bUsed; i++)
            bUsed = m_arrFrames[i]->GetFrameIndex() == nIndex;
        if (!bUsed)
            return nIndex;
    }
}

// One frame per monitor plus m_nAddAP, but at least 1: two monitors and one extra allow 3. An
// empty monitor list is built on first use.
int CFrameMgr::GetAllowedFrameCount() const
{
    CMonitorList& monitors = GetMonitorList();
    if (monitors.GetCount() == 0)
        monitors.Build();
    int nTotal = monitors.GetCount() + m_nAddAP;
    return nTotal < 1 ? 1 : nTotal;
}

BOOL CFrameMgr::CreateMainFrames()
{
    int nTotal = GetAllowedFrameCount();
    int nOpen = GetFrameCount();
    if (nOpen >= nTotal)
    {
        _ovSetErrCode(kErrAllFramesOpen, 0, 0);
        return FALSE;
    }
    // With 3 allowed and 1 open, two are due; a cap of 1 cuts that to one, and a cap of 0 means no
    // cap.
    int n = nTotal - nOpen;
    if (m_nNewFrameCap != 0 && m_nNewFrameCap < n)
        n = m_nNewFrameCap;
    CovApp* pApp = GetOvApp();
    int nAppMode = pApp != NULL ? pApp->GetAppMode() : 0;
    for (int i = 0; i < n; i++)
    {
        // The index is worked out in each round, after the last frame joined the list, so no two
        // frames share one. Frames opened before a failed load stay open.
        CMainFrame* pFrame = new CMainFrame(SmallestFreeIndex(), this);
        // A failed load deletes the frame object.
        if (!pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL))
            return FALSE;
        m_arrFrames.Add(pFrame);
        pFrame->ShowMainFrame();
        CString strEntry;
        if (nAppMode != 0 && GetModuleEntryText(nAppMode, strEntry))
            pFrame->OpenModuleEntry(strEntry);
    }
    CMainFrame* pFirst = GetFrame(0);
    if (pFirst != NULL)
    {
        pFirst->SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
        pFirst->SetForegroundWindow();
        pFirst->BringWindowToTop();
    }
    return TRUE;
}

CMainFrame* CFrameMgr::GetFrame(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arrFrames.GetSize())
        return NULL;
    return m_arrFrames[nIndex];
}

void CFrameMgr::OnOpenActiveReport()
{
    if (CreateActiveReportDlg())
        ShowServiceDialog(m_pActiveReportDlg, CActiveReportDlg::IDD);
}

// Runs from the last frame to the first, so a frame that leaves the list while handling the
// message does not shift those still to come. The answer is that of the windowed frame nearest the
// front of the list, or 0 without any.
LRESULT CFrameMgr::OnDealNotice(WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    for (int i = GetFrameCount() - 1; i >= 0; i--)
        if (CMainFrame* pFrame = GetFrame(i))
            if (pFrame->GetSafeHwnd() != NULL)
                lResult = pFrame->SendMessage(CMainFrame::WM_OVK_TRADEBARNOTIFY, wParam, lParam);
    return lResult;
}

void CFrameMgr::IdlePass()
{
    for (int i = 0; i < GetFrameCount(); i++)
    {
        if (CMainFrame* pFrame = GetFrame(i))
        {
            pFrame->OnIdleUpdate();
            pFrame->IdleRefresh(FALSE);
        }
    }
}

// Only takes the frame off the list; the object is not deleted here. When the last one goes,
// AskClose decides about the program. FALSE means the frame was not listed.
BOOL CFrameMgr::RemoveFrame(CMainFrame* pFrame)
{
    for (INT_PTR i = 0; i < m_arrFrames.GetSize(); i++)
    {
        if (m_arrFrames[i] == pFrame)
        {
            m_arrFrames.RemoveAt(i);
            if (m_arrFrames.GetSize() == 0)
                AskClose();
            return TRUE;
        }
    }
    return FALSE;
}

// Alone and closing, the window closes without a question; alone and not closing, the user is
// asked first. With other applications running it acts only when closing. WM_CLOSE is posted, not
// sent, so that a frame still inside RemoveFrame can finish before OnClose starts.
void CFrameMgr::AskClose()
{
    if (::OVSApCount("") <= 1)
    {
        if (m_bClosing)
        {
            PostMessage(WM_CLOSE);
            return;
        }
        CString strText;
        strText.Format(LoadAppString(35005), (LPCTSTR)LoadAppString(57344));
        if (ShowMessage(this, strText, MB_YESNO) == IDYES)
            PostMessage(WM_CLOSE);
    }
    else if (m_bClosing)
    {
        // The other applications are asked to close; the window closes once they are gone.
        GetMgrOvs()->CloseOtherApps();
    }
}

// Delivers to the first frame that has a window and is not minimised, and waits until it is
// handled. FALSE means nobody received it: the application is not ready yet, or no frame
// qualifies.
BOOL CFrameMgr::ForwardToFrame(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CovApp* pApp = GetOvApp();
    if (pApp != NULL && !pApp->IsInitStateReady())
        return FALSE;
    for (INT_PTR i = 0; i < m_arrFrames.GetSize(); i++)
    {
        CMainFrame* pFrame = m_arrFrames[i];
        if (pFrame->GetSafeHwnd() != NULL && !pFrame->IsIconic())
        {
            pFrame->SendMessage(nMsg, wParam, lParam);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CFrameMgr::IsLoginDialogShowing(BOOL bBringToFront)
{
    if (m_hLoginDlg == NULL)
        return FALSE;
    if (!::IsWindow(m_hLoginDlg))
    {
        m_hLoginDlg = NULL;
        return FALSE;
    }
    if (bBringToFront)
        BringToFront(CWnd::FromHandle(m_hLoginDlg));
    return TRUE;
}

// m_nBusy is 1 while the dialog runs, which tells OnClose to cancel it first. NULL runs nothing,
// clears the mark and returns 1, the value of IDOK.
INT_PTR CFrameMgr::TrackModal(CDialog* pDlg)
{
    if (pDlg == NULL)
    {
        m_nBusy = 0;
        return 1;
    }
    m_nBusy = 1;
    SetForegroundWindow();
    SetActiveWindow();
    INT_PTR nResult = pDlg->DoModal();
    m_nBusy = 0;
    return nResult;
}

void CFrameMgr::BringToFront(CWnd* pWnd)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    HWND hWnd = pWnd->GetSafeHwnd();
    // A minimised window comes back maximised here; ShowServiceDialog restores its dialogs
    // beforehand, so they return at their normal size.
    if (::IsIconic(hWnd))
        ::ShowWindow(hWnd, SW_SHOWMAXIMIZED);
    HWND hFore = ::GetForegroundWindow();
    DWORD dwForeThread = hFore != NULL ? ::GetWindowThreadProcessId(hFore, NULL) : 0;
    DWORD dwThis = ::GetCurrentThreadId();
    // Windows limits which thread may change the foreground window. Sharing input with the thread
    // that holds it normally lets the change through, and the attachment must be undone afterwards
    // or the two threads would go on sharing input state. It is skipped when that thread is our
    // own or no window is in front.
    BOOL bAttached = dwForeThread != 0 && dwForeThread != dwThis &&
                     ::AttachThreadInput(dwThis, dwForeThread, TRUE);
    ::SetForegroundWindow(hWnd);
    if (bAttached)
        ::AttachThreadInput(dwThis, dwForeThread, FALSE);
}

BOOL CFrameMgr::ShowServiceDialog(CDialog* pDlg, UINT nIDTemplate)
{
    if (pDlg == NULL)
        return FALSE;
    if (pDlg->GetSafeHwnd() == NULL && !pDlg->Create(nIDTemplate, this))
        return FALSE;
    if (pDlg->IsIconic())
        pDlg->ShowWindow(SW_RESTORE);
    else
        pDlg->ShowWindow(SW_SHOW);
    BringToFront(pDlg);
    return TRUE;
}

void CFrameMgr::SetActReportOptions(LPCTSTR pszOptions)
{
    CString str = pszOptions != NULL ? pszOptions : "";
    // Accepts exactly two digits, the first for the automatic option and the second for the sound:
    // "10" stores 1 and 0. Anything else changes nothing. The cast matters because isdigit is
    // undefined for negative char values.
    if (str.GetLength() != 2 || !isdigit((unsigned char)str[0]) || !isdigit((unsigned char)str[1]))
        return;
    int nAuto = str[0] - '0';
    int nSound = str[1] - '0';
    CUserProfile* pProfile = GetUserProfile();
    if (pProfile != NULL)
    {
        pProfile->SetActReportAutoOption(nAuto);
        pProfile->SetActReportSoundOption(nSound);
    }
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_WRITE);
    reg.WriteProfileDword("Settings", "ActReportAuto", (DWORD)nAuto);
    reg.WriteProfileDword("Settings", "ActReportSound", (DWORD)nSound);
}

void CFrameMgr::ChangePassword(LPCTSTR pszPassword)
{
    if (pszPassword == NULL || *pszPassword == '\0')
        return;
    // The login service's password change comes with the login-service manager; the profile
    // copy is updated here.
    CUserProfile* pProfile = GetUserProfile();
    if (pProfile != NULL)
        pProfile->Password(pszPassword);
}

void CFrameMgr::ReloadFrameColorLists()
{
    for (INT_PTR i = 0; i < m_arrFrames.GetSize(); i++)
    {
        CColorSet* pColors = m_arrFrames[i]->GetColorSet();
        if (pColors != NULL)
            pColors->LoadColorList();
    }
}

void CFrameMgr::ReloadFrameColorLists2()
{
    for (INT_PTR i = 0; i < m_arrFrames.GetSize(); i++)
    {
        CColorSet* pColors = m_arrFrames[i]->GetColorSet();
        if (pColors != NULL)
            pColors->LoadColorList2();
    }
}

BOOL CFrameMgr::RefreshApplicationList(BOOL bForce)
{
    CovApp* pApp = GetOvApp();
    if (pApp == NULL)
        return FALSE;
    CString strKey;
    strKey.Format("Software\\%s\\%s\\AppList", (LPCTSTR)pApp->GetCompanyName(),
                  (LPCTSTR)pApp->GetProductName());
    return RefreshApplicationListFrom(HKEY_LOCAL_MACHINE, strKey, bForce);
}

BOOL CFrameMgr::RefreshApplicationListFrom(HKEY hRoot, LPCTSTR pszKey, BOOL bForce)
{
    if (bForce || !m_appList.IsEmpty())
        m_appList.RemoveAll();
    if (!m_appList.Load(hRoot, pszKey))
        return FALSE;
    m_appList.ScanDownloads();
    return TRUE;
}

CString CFrameMgr::GetOwnConfigFileName() const
{
    CAppEntry* pEntry = m_appList.FindByKey(GetInternalName());
    return pEntry != NULL ? pEntry->strCfgFile : CString();
}

// A missing manager counts as state 0. States 2 and 3 share one text, and any state outside 1 to 3
// gets the same text as 0.
CString CFrameMgr::GetLoginStateText() const
{
    CMgrOvs* pOvs = GetMgrOvs();
    int nState = pOvs != NULL ? pOvs->GetConnState() : 0;
    if (nState == 2 || nState == 3)
        return LoadAppString(37173);
    if (nState == 1)
        return LoadAppString(37172);
    return LoadAppString(37171);
}

void CFrameMgr::AddTradeServicesToReportDialog()
{
    if (m_pActiveReportDlg == NULL || m_pActiveReportDlg->GetSafeHwnd() == NULL)
        return;
    CMgrKR* pKR = GetMgrKR();
    if (pKR == NULL)
        return;
    for (int i = 0; i < pKR->GetServiceCount(); ++i)
        m_pActiveReportDlg->AddTradeService(pKR->GetServiceID(i));
}

LRESULT CFrameMgr::GetFrameTradeProperty()
{
    CMainFrame* pFrame = GetFrame(0);
    if (pFrame == NULL)
        return 0;
    CString strText;
    pFrame->GetViewSettingText(kCertificateSetting, strText);
    return GetMgrKR()->SetCAUrl(kCertificateSetting, strText);
}

HWND CFrameMgr::GetActiveReportWnd()
{
    return m_pActiveReportDlg != NULL ? m_pActiveReportDlg->GetSafeHwnd() : NULL;
}

BOOL CFrameMgr::SetActiveReportSetting(INT32 nSetting)
{
    if (m_pActiveReportDlg == NULL)
        return FALSE;
    m_pActiveReportDlg->m_nReportSetting = nSetting;
    return TRUE;
}

void CFrameMgr::OpenMatchReportViews(int nAppMode)
{
    for (int i = 0; i < GetFrameCount(); ++i)
    {
        CMainFrame* pFrame = GetFrame(i);
        // The order of the tests matters: SetMatchReportState runs for each frame even when
        // nAppMode is 0, and only a frame that answers TRUE goes on to open the module entry.
        if (pFrame == NULL || !pFrame->SetMatchReportState(TRUE) || nAppMode == 0)
            continue;
        CString strEntry;
        if (GetModuleEntryText(nAppMode, strEntry))
            pFrame->OpenModuleEntry(strEntry);
    }
}

// A pending installer skips the question. From then on m_bClosing stays set and the frames are
// told to close; when the last one is removed, RemoveFrame calls AskClose, which then asks nothing
// more.
void CFrameMgr::ExitApp()
{
    int n = GetFrameCount();
    BOOL bOthers = ::OVSApCount("") > 1;
    CovApp* pApp = GetOvApp();
    if (pApp == NULL || pApp->GetPendingInstaller().IsEmpty())
    {
        UINT nID = (bOthers || n > 0) ? 37181 : 37182;
        if (ShowMessage(this, LoadAppString(nID), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
            IDYES)
            return;
    }
    m_bClosing = 1;
    CMonitorList& monitors = GetMonitorList();
    // 0 stands for as many frames as monitors: 2 frames on 2 monitors write 0, 1 frame on 2 writes
    // 1. With no frame open, 0 is written too.
    DWORD dwLast = n == monitors.GetCount() ? 0 : (DWORD)n;
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_WRITE);
    reg.WriteProfileDword("Settings", "LastMonitorOpened", dwLast);
    // With no frame left to bring on RemoveFrame, AskClose has to be called directly.
    if (n == 0)
    {
        AskClose();
        return;
    }
    // Posted, so that no frame leaves the list while this loop still walks it.
    for (INT_PTR i = 0; i < m_arrFrames.GetSize(); i++)
        m_arrFrames[i]->PostMessage(WM_CLOSE);
}

// The first Tick runs at once, so open frames show a time before the timer's first second has
// passed. m_nSeconds counts timer calls from here, not the seconds of the wall clock.
void CFrameMgr::StartClock()
{
    if (m_pClock == NULL)
        m_pClock = new CClockText;
    m_nSeconds = 0;
    m_serverClock.Clear();
    m_serverClock.Tick(1);
    Tick(TRUE);
    if (m_hWnd != NULL)
        m_nClockTimer = SetTimer(ID_FRAMEMGR_CLOCKTIMER, 1000, NULL);
}

// Must run while the window still exists, because KillTimer needs it; OnDestroy calls it before
// the base class. With m_pClock NULL a late Tick returns at once, and a second call does nothing.
void CFrameMgr::StopClock()
{
    if (m_nClockTimer != 0 && m_hWnd != NULL)
        KillTimer(m_nClockTimer);
    m_nClockTimer = 0;
    delete m_pClock;
    m_pClock = NULL;
}

void CFrameMgr::Tick(BOOL bMinute)
{
    if (m_pClock == NULL)
        return;
    const time_t now = m_serverClock.GetTime();
    struct tm* pTm = now != 0 ? localtime(&now) : NULL;
    if (pTm != NULL)
    {
        SYSTEMTIME st = {};
        st.wYear = (WORD)(pTm->tm_year + 1900);
        st.wMonth = (WORD)(pTm->tm_mon + 1);
        st.wDay = (WORD)pTm->tm_mday;
        st.wHour = (WORD)pTm->tm_hour;
        st.wMinute = (WORD)pTm->tm_min;
        st.wSecond = (WORD)pTm->tm_sec;
        m_pClock->Tick(bMinute, &st);
    }
    else
        m_pClock->Tick(bMinute);
    CString strText = m_pClock->Text();
    for (INT_PTR i = 0; i < m_arrFrames.GetSize(); i++)
        m_arrFrames[i]->SetClockText(strText);
    if (bMinute)
        CheckForcedLogout(NowText());
}

// Works on texts in the form NowText gives. At the very second of the logout time nothing happens
// yet; the first check after it disconnects and prompts. An empty logout time or a connection
// state of 0 ends the check.
BOOL CFrameMgr::CheckForcedLogout(LPCTSTR pszNow)
{
    CUserProfile* pProfile = GetUserProfile();
    if (pProfile == NULL)
        return FALSE;
    CString strLogout = pProfile->ForcedLogoutTime();
    if (strLogout.IsEmpty() || strcmp(pszNow, strLogout) <= 0 || ::GetConnState() == 0)
        return FALSE;
    ::Disconnect(1);
    ShowLoginPrompt(LoadAppString(37210));
    return TRUE;
}

void CFrameMgr::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != ID_FRAMEMGR_CLOCKTIMER)
    {
        CXTPFrameWnd::OnTimer(nIDEvent);
        return;
    }
    // Counts 0 to 59 and wraps: after StartClock, 59 calls pass FALSE and the 60th passes TRUE,
    // which makes Tick run the forced-logout check.
    m_nSeconds = (m_nSeconds + 1) % 60;
    m_serverClock.Tick(0);
    Tick(m_nSeconds == 0);
}

void CFrameMgr::OnTimeChange()
{
    m_nSeconds = 0;
    // Every trade service reads its trading dates again.
    GetMgrKR()->WakeTradeDate("");
}

// Without a call to the base class, system commands such as move, minimise or Alt+F4 have no
// effect on this window. A WM_CLOSE posted by AskClose still arrives.
void CFrameMgr::OnSysCommand(UINT /*nID*/, LPARAM /*lParam*/)
{
}

BOOL CFrameMgr::OnCopyData(CWnd* /*pWnd*/, COPYDATASTRUCT* pCopyData)
{
    CMainFrame* pFrame = GetFrame(0);
    if (pFrame == NULL || pCopyData == NULL || pCopyData->lpData == NULL)
        return FALSE;
    const char* p = static_cast<const char*>(pCopyData->lpData);
    int nLen = 0;
    // The sender's block need not end in a zero, so the scan stops at its size or at 1024
    // characters. The text is copied because the block is valid only during this message.
    while (nLen < (int)pCopyData->cbData && nLen < 1024 && p[nLen] != '\0')
        nLen++;
    pFrame->SetSymbolEntryText(CString(p, nLen));
    pFrame->PostMessage(WM_COMMAND, ID_SYMBOL_ENTRY, 0);
    return FALSE;
}

LRESULT CFrameMgr::OnOpenFrames(WPARAM, LPARAM)
{
    if (!CreateMainFrames())
        ovShowErrMessage(GetSafeHwnd());
    return 0;
}

LRESULT CFrameMgr::OnAnswerZero(WPARAM, LPARAM)
{
    return 0;
}

// Order matters: a running dialog ends first, then the manager's own windows go, then the
// connection, and the profile is saved before the base class destroys the window and so brings on
// OnDestroy.
void CFrameMgr::OnClose()
{
    CTimeCostLog cost(OvLog(), "CFrameMgr::OnClose");
    RemoveTrayIcon();
    if (m_nBusy != 0)
    {
        // A running modal dialog ends with Cancel.
        for (HWND hWnd = ::GetTopWindow(NULL); hWnd != NULL; hWnd = ::GetWindow(hWnd, GW_HWNDNEXT))
        {
            // The walk runs from the top of the Z order. A modal dialog disables its owner, so the
            // first visible and enabled window of this thread is taken as that dialog; only one is
            // cancelled.
            if (hWnd != m_hWnd &&
                ::GetWindowThreadProcessId(hWnd, NULL) == ::GetCurrentThreadId() &&
                ::IsWindowEnabled(hWnd) && ::IsWindowVisible(hWnd))
            {
                ::SendMessageA(hWnd, WM_COMMAND, IDCANCEL, 0);
                break;
            }
        }
    }
    CloseReportAlerts();
    if (m_pActiveReportDlg != NULL)
    {
        if (m_pActiveReportDlg->GetSafeHwnd() != NULL)
            m_pActiveReportDlg->DestroyWindow();
        // Cleared as well as freed, so that methods testing the pointer, such as
        // UpdateSymbolNames, do nothing from now on.
        delete m_pActiveReportDlg;
        m_pActiveReportDlg = NULL;
    }
    if (m_pHistScheduleDlg != NULL)
    {
        m_pHistScheduleDlg->Stop();
        if (m_pHistScheduleDlg->GetSafeHwnd() != NULL)
            m_pHistScheduleDlg->DestroyWindow();
    }
    if (m_pLogViewerDlg != NULL && m_pLogViewerDlg->GetSafeHwnd() != NULL)
        m_pLogViewerDlg->DestroyWindow();
    if (m_pCommStatusDlg != NULL && m_pCommStatusDlg->GetSafeHwnd() != NULL)
        m_pCommStatusDlg->DestroyWindow();
    if (m_pUserDlg != NULL && m_pUserDlg->GetSafeHwnd() != NULL)
        m_pUserDlg->DestroyWindow();
    m_popup.RemoveAllItems();
    m_popup.Close();
    GetOvcMgr()->ShowSplash(TRUE);
    if (::IsConnected())
        ::Disconnect(1);
    CUserProfile* pProfile = GetUserProfile();
    if (pProfile != NULL)
        pProfile->Save();
    // The application keeps no OLE lock count of its own, so no client lock holds it here.
    CXTPFrameWnd::OnClose();
}

void CFrameMgr::OnDestroy()
{
    CTimeCostLog cost(OvLog(), "CFrameMgr::OnDestroy");
    CTradeBar::arrOption.Clean();
    CTradeBar::arrFutures.Clean();
    // StockMgr was given the symbol list of the quote data manager, so it ends before that object
    // is deleted.
    StockMgr.Fini();
    DealMgr.Term();
    GetAppConfig().Clear();
    CQuoteDataMgr* pQuoteData = GetQuoteDataMgr();
    if (pQuoteData != NULL)
    {
        pQuoteData->Fini();
        // Unregistered before the delete, so that GetQuoteDataMgr does not hand out a freed
        // object.
        SetQuoteDataMgr(NULL);
        delete pQuoteData;
    }
    CovApp* pApp = GetOvApp();
    if (pApp != NULL)
        pApp->OvcTerm(this);
    // The trading manager's stop step has closed the certificate windows.
    GetMgrKR()->SetCertDialogs(nullptr);
    m_pCertDialogs.reset();
    StopClock();
    CXTPFrameWnd::OnDestroy();
}

BOOL CFrameMgr::PreTranslateMessage(MSG* pMsg)
{
    // The alert manager sees the message first.
    COvAlertMgr* pAlert = GetMgrAlert();
    if (pAlert != NULL && pAlert->AlertHistPreTranslateMessage(pMsg))
        return TRUE;
    // While an edit has the focus, keys bypass the base class, whose accelerators could otherwise
    // take a typed character. Tab, Enter and Escape still go on to it. Only edits wrapped in a
    // CEdit object are recognised; others come back from GetFocus as a plain CWnd.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST && pMsg->wParam != VK_TAB &&
        pMsg->wParam != VK_RETURN && pMsg->wParam != VK_ESCAPE)
    {
        CWnd* pFocus = CWnd::GetFocus();
        if (pFocus != NULL && pFocus->IsKindOf(RUNTIME_CLASS(CEdit)))
            return FALSE;
    }
    return CXTPFrameWnd::PreTranslateMessage(pMsg);
}

CWnd* CFrameMgr::GetFirstMainFrame()
{
    return GetFrame(0);
}

void CFrameMgr::RefreshSymbolNames()
{
    if (m_pActiveReportDlg != NULL)
        m_pActiveReportDlg->RefreshProductNames();
}

void CFrameMgr::UpdateSymbolNames(int nCount, const BYTE* pIDs, short nExch, int nUpdateType)
{
    if (m_pActiveReportDlg != NULL)
        m_pActiveReportDlg->OnSymbolsChanged(nCount, pIDs, nExch, nUpdateType);
}

// NULL stands for no particular window and gives the first frame. A window that is not created yet
// gives NULL, not a substitute, and so does one whose top-level frame is not a CMainFrame.
CMainFrame* GetMainFrame(CWnd* pWnd)
{
    if (pWnd != NULL)
    {
        if (pWnd->GetSafeHwnd() == NULL)
            return NULL;
        CWnd* pTop = pWnd->GetTopLevelFrame();
        if (pTop == NULL && pWnd->IsKindOf(RUNTIME_CLASS(CFrameWnd)))
            pTop = pWnd;
        return pTop != NULL ? DYNAMIC_DOWNCAST(CMainFrame, pTop) : NULL;
    }
    CFrameMgr* pMgr = GetFrameMgr();
    return pMgr != NULL ? pMgr->GetFrame(0) : NULL;
}

// The frame colour-set lookup of the lower layers, set while a manager exists.
static CColorSet* MainFrameColorSet(CWnd* pWnd)
{
    CMainFrame* pFrame = GetMainFrame(pWnd);
    return pFrame != NULL ? pFrame->GetColorSet() : NULL;
}

// The frame screen-mode lookup of the lower layers: the frames show the normal screen (mode 0)
// until they offer the other screen modes; -1 without a frame.
static int MainFrameScreenMode(CWnd* pWnd)
{
    return GetMainFrame(pWnd) != NULL ? 0 : -1;
}

// A headline clicked in a news list opens in the reading bar of the list's main frame.
static BOOL MainFrameShowNews(CWnd* pWnd, const BYTE* pRecord)
{
    CMainFrame* pFrame = GetMainFrame(pWnd);
    CNewsReadBar* pBar = pFrame != NULL ? dynamic_cast<CNewsReadBar*>(pFrame->GetDialogBar(ID_BAR_NEWSREAD)) : NULL;
    return pBar != NULL && pBar->ShowNews(pRecord);
}

CXmlPropNode* GetFrameSettingsNode(CWnd* pWnd)
{
    CMainFrame* pFrame = GetMainFrame(pWnd);
    return pFrame != NULL ? pFrame->GetSettingsNode() : NULL;
}

// Asks the calling thread's own CWinThread, so a thread whose main window object is not a
// CFrameMgr gets NULL. GetMainWnd can name another window while an OLE object is active in place,
// hence the second look at m_pMainWnd.
CFrameMgr* GetFrameMgr()
{
    CWinThread* pThread = AfxGetThread();
    if (pThread == NULL)
        return NULL;
    CFrameMgr* pMgr = DYNAMIC_DOWNCAST(CFrameMgr, pThread->GetMainWnd());
    if (pMgr == NULL)
        pMgr = DYNAMIC_DOWNCAST(CFrameMgr, pThread->m_pMainWnd);
    return pMgr;
}
