/*
 * Runs one top-level MDI frame of the program: its command bars, status bar, symbol entry box and
 * page windows. PreCreateWindow prepares a window class with room for the frame number, OnCreate
 * builds the bars and then the template that makes the page windows, and OnDestroy takes the frame
 * off its manager's list. Pages are opened through OpenUrl or OpenChildPage, which both reach the
 * template through OpenInChild. Child frames are known by a numeric ID, shared by m_arrChildren,
 * the status bar tabs and m_nActiveChildID.
 */
#include "MainFrame.h"
#include "MainFrameRouting.h"
#include "PageViewWnd.h"
#include <afxpriv.h>

#include <commctrl.h>

#include <algorithm>

#include <OVLog.h>

#include "DialogGuard.h"
#include "FontSetting.h"
#include "AppRegConfig.h"
#include "AppFolders.h"
#include "ColorSet.h"
#include "FrameOwner.h"
#include "MonitorLayout.h"
#include "MonitorList.h"
#include "RecentSymbols.h"
#include "AppGlobals.h"
#include "AppConfig.h"
#include "AppContext.h"
#include "AppMessages.h"
#include "ChildFrame.h"
#include "ChildViewWnd.h"
#include "ExternalOpener.h"
#include "FrameDocTemplate.h"
#include "ModuleEntry.h"
#include "PageLink.h"
#include "SavePageAsDlg.h"
#include "SaveStyleDlg.h"
#include "ovDoc.h"
#include "ovView.h"
#include "PageCells.h"
#include "PageRecord.h"
#include "PaneFrame.h"
#include "PaneWnd.h"
#include "resource.h"

#include <ovCommon.h>

namespace {
const int kSymbolBarHeight = 28;
const int kSymbolEditWidth = 160;
const int kBarFontSize = 15;
const int kPageTabs = 4;
const DWORD kStatusBarStyle = 0x50008200;   // WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | top border
const int kStatusMinHeight = 22;
const int kNoticePeriod = 300;              // seconds
const UINT kNoticeTextId = 43770;
const int kConnectionLoggedOut = 2;
const int kTabKeys = 10;                    // commands 6460-6469 switch to the tab of that key
}

IMPLEMENT_DYNAMIC(CMainFrame, CXTPMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CXTPMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_SYSCOMMAND()
    ON_COMMAND_RANGE(ID_SWITCH_TAB_FIRST, ID_SWITCH_TAB_FIRST + kTabKeys - 1, OnSwitchTab)
    ON_COMMAND(ID_SYMBOL_ENTRY, OnSymbolEntry)
    ON_COMMAND_RANGE(ID_COLORSCHEME_FIRST, ID_COLORSCHEME_LAST, OnColorScheme)
    // Message and command routing (MainFrameRouting.cpp)
    ON_MESSAGE(WM_OVK_LOGINNOTIFY, OnLoginNotify)
    ON_MESSAGE(WM_OVK_MARKETNOTIFY, OnMarketNotify)
    ON_MESSAGE(WM_OVK_INSPECTSTATE, OnInspectState)
    ON_COMMAND(6439, OnMakerWebSite)
    ON_MESSAGE(WM_OVK_TRADENOTICE, OnTradeNotice)
    ON_MESSAGE(WM_OVK_AUTOPLAYTICK, OnAutoPlayTick)
    ON_MESSAGE(WM_OVK_BARSQUERY, OnAnswerZero)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
    ON_COMMAND(ID_ESCAPE, OnEscape)
    ON_COMMAND(ID_PAGE_REFRESH, OnRefreshPage)
    ON_COMMAND_RANGE(ID_RECENT_FILE_FIRST, ID_RECENT_FILE_LAST, OnRecentFile)
    ON_COMMAND_RANGE(ID_FRAMEMGR_CMD_FIRST, ID_FRAMEMGR_CMD_LAST, OnFrameMgrCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FRAMEMGR_CMD_FIRST, ID_FRAMEMGR_CMD_LAST, OnUpdateFrameMgrCommand)
    ON_COMMAND(ID_QUICKPAGE_EDIT, OnQuickPageEdit)
    ON_COMMAND(ID_PANE_CONTEXTMENU, OnPaneContextMenu)
    ON_COMMAND_RANGE(ID_REPORT_LINK_FIRST, ID_REPORT_LINK_LAST, OnReportLink)
    ON_UPDATE_COMMAND_UI_RANGE(ID_REPORT_LINK_FIRST, ID_REPORT_LINK_LAST, OnUpdateReportLink)
    ON_COMMAND(ID_SYMBOLLIST_EDIT, OnSymbolListEdit)
    ON_COMMAND(ID_TITLELIST_EDIT, OnTitleListEdit)
    ON_COMMAND_RANGE(ID_LOGIN_CMD_FIRST, ID_LOGIN_CMD_LAST, OnLoginServiceCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_LOGIN_CMD_FIRST, ID_LOGIN_CMD_LAST, OnUpdateLoginServiceCommand)
    ON_COMMAND(ID_SYSTEM_PARAMS, OnSystemParams)
    ON_COMMAND(ID_HELP_CONTENTS, OnHelpContents)
    ON_COMMAND(ID_QUICKPAGE_LIST, OnQuickPageList)
    ON_COMMAND(ID_VERSION_UPDATE, OnVersionUpdate)
    ON_UPDATE_COMMAND_UI_RANGE(ID_SWITCH_TAB_FIRST, ID_SWITCH_TAB_FIRST + 8, OnUpdateSwitchTab)
    ON_UPDATE_COMMAND_UI_RANGE(ID_SYSTEM_MENU_FIRST, ID_SYSTEM_MENU_LAST, OnUpdateAlwaysEnabled)
    ON_COMMAND(ID_VIEW_STATUSBAR, OnStatusBarToggle)
    ON_UPDATE_COMMAND_UI(ID_VIEW_STATUSBAR, OnUpdateStatusBarToggle)
END_MESSAGE_MAP()

CMainFrame::CMainFrame(int nIndex, IFrameOwner* pFrameMgr)
    : m_nIndex(nIndex), m_pFrameMgr(pFrameMgr), m_pColorSet(new CColorSet), m_pSettingsNode(NULL),
      m_pPageTemplate(NULL), m_nActiveChildID(-1), m_nReportTyping(0), m_bBusy(FALSE),
      m_bPendingTimer(FALSE)
{
}

// Both objects belong to the frame. The template is still null if OnCreate never got that far,
// which delete accepts.
CMainFrame::~CMainFrame()
{
    delete m_pPageTemplate;
    delete m_pColorSet;
}

// The default set is loaded before a preset is selected in it. The choice is stored per frame
// number, and preset 0 applies when the store does not open or holds no value.
void CMainFrame::LoadColorScheme()
{
    CAppFolders::LoadDefaultColorSet(m_pColorSet);
    CAppRegConfig store;
    int nPreset = store.Open(m_nIndex) ? store.LoadInt("Setting", "ColorSet", 0) : 0;
    m_pColorSet->SelectPreset(nPreset);
    m_pColorSet->SetPresetIndex(nPreset);
}

void CMainFrame::OnColorScheme(UINT nID)
{
    // The commands are numbered in the order of the presets: ID_COLORSCHEME_FIRST + 2 selects
    // preset 2.
    const int nPreset = (int)nID - ID_COLORSCHEME_FIRST;
    m_pColorSet->SelectPreset(nPreset);
    m_pColorSet->SetPresetIndex(nPreset);
    CAppRegConfig store;
    if (store.Open(m_nIndex))
        store.SaveInt("Setting", "ColorSet", nPreset);
    // Sent after the colour set has changed, so that windows reading it in response find the new
    // colours. It reaches nested children too, and returns when all have handled it.
    SendMessageToDescendants(WM_OVK_COLORCHANGED, 0, 0, TRUE, FALSE);
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // Without this style the framework does not add a document's name to the frame title.
    cs.style &= ~FWS_ADDTOTITLE;
    cs.style |= WS_CLIPCHILDREN;
    // The base class must run first: it supplies the class name in cs.lpszClass that is copied
    // below.
    if (!CXTPMDIFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // A copy of the MDI frame class with room for the frame number; all frames share it, so a
    // registration that fails because the class exists is fine.
    WNDCLASSA wndcls;
    HINSTANCE hInst = AfxGetInstanceHandle();
    // The first frame registers the class; later frames find it here and skip the block.
    if (!::GetClassInfoA(hInst, MAINFRAME_CLASSNAME, &wndcls))
    {
        if (!::GetClassInfoA(hInst, cs.lpszClass, &wndcls))
            return FALSE;
        wndcls.lpszClassName = MAINFRAME_CLASSNAME;
        // OnCreate stores the frame number at offset 0 of these extra bytes; without them
        // SetWindowLong would have nowhere to write.
        wndcls.cbWndExtra = sizeof(LONG);
        wndcls.hIcon = ::LoadIconA(AfxFindResourceHandle(MAKEINTRESOURCEA(IDR_MAINFRAME), RT_GROUP_ICON),
                                   MAKEINTRESOURCEA(IDR_MAINFRAME));
        ::RegisterClassA(&wndcls);
    }
    cs.lpszClass = MAINFRAME_CLASSNAME;
    return TRUE;
}

// With no popup returned, the framework does not add its list of open MDI windows to a menu.
HMENU CMainFrame::GetWindowMenuPopup(HMENU /*hMenuBar*/)
{
    return NULL;
}

int CMainFrame::GetFrameNumberOf(HWND hWnd)
{
    return CMonitorLayout::GetFrameNumber(hWnd);
}

void CMainFrame::SetRegularBarFont(CXTPCommandBars* pBars)
{
    LOGFONT lf = {};
    // A negative height asks for the size of the characters themselves, here 12 units, rather than
    // of the whole line cell.
    lf.lfHeight = -12;
    lf.lfCharSet = CHINESEBIG5_CHARSET;
    lstrcpy(lf.lfFaceName, "新細明體");
    pBars->GetPaintManager()->SetCommandBarsFontIndirect(&lf);
}

// Any FALSE makes OnCreate return -1, which cancels the creation of the window. The command bars
// come first because the status bar is connected to them.
BOOL CMainFrame::CreateFrameBars()
{
    if (!InitCommandBars(RUNTIME_CLASS(CXTPCommandBars)))
        return FALSE;
    CXTPCommandBars* pBars = GetCommandBars();
    pBars->EnableDocking();
    SetRegularBarFont(pBars);
    if (!m_wndStatusBar.Create(this, kPageTabs, kStatusBarStyle, ID_MAINFRAME_STATUSBAR))
        return FALSE;
    m_wndStatusBar.SetCommandBars(pBars);
    m_wndStatusBar.SetMinHeight(kStatusMinHeight);
    m_wndStatusBar.SetNoticePeriod(kNoticePeriod);
    m_wndStatusBar.SetNoticeTextId(kNoticeTextId);
    m_wndStatusBar.SetTradingEnabled(FALSE);   // no report tab until trading comes
    m_wndStatusBar.SetConnectionIcon(kConnectionLoggedOut);
    m_wndStatusBar.SetClock(0);
    // The menu bar replaces the window's own menu.
    if (pBars->SetMenu("OVK Menu", IDR_MAINFRAME) == NULL)
        return FALSE;
    // Once detached, the old menu is no longer destroyed together with the window, so it has to be
    // destroyed here.
    HMENU hMenu = ::GetMenu(m_hWnd);
    ::SetMenu(m_hWnd, NULL);
    if (hMenu != NULL)
        ::DestroyMenu(hMenu);
    // The framework keeps this handle to put the default menu back; it must not go on naming the
    // destroyed menu.
    m_hMenuDefault = NULL;
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CXTPMDIFrameWnd::OnCreate(lpcs) == -1)
        return -1;
    ::SetWindowLongA(m_hWnd, 0, m_nIndex);
    // The colour set is made ready before the bars and any page window exist.
    LoadColorScheme();
    if (!CreateFrameBars())
        return -1;
    // Created with no width; the RecalcLayout call below gives it its real place.
    if (!m_wndSymbolBar.CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW),
                                                         (HBRUSH)(COLOR_BTNFACE + 1)),
                                 "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                 CRect(0, 0, 0, kSymbolBarHeight), this, ID_MAINFRAME_SYMBOLBAR))
        return -1;
    // The box is a child of the symbol bar, not of the frame. With the constants above it covers x
    // 4 to 164 and y 3 to 25 of the bar's 28 pixels.
    if (!m_wndSymbolEdit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                                CRect(4, 3, 4 + kSymbolEditWidth, kSymbolBarHeight - 3),
                                &m_wndSymbolBar, ID_MAINFRAME_SYMBOLEDIT))
        return -1;
    m_wndSymbolEdit.SetFont(CFont::FromHandle((HFONT)::GetStockObject(DEFAULT_GUI_FONT)));
    RecalcLayout();
    // The page windows' template makes its child frames in this frame.
    m_pPageTemplate = new CFrameDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CovDoc),
                                            RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CovView));
    // OpenInChild refuses to work while the template is null, so pages can be opened only from
    // here on.
    m_pPageTemplate->SetOwnerFrame(this);
    // The price-inspect and news bars share one font setting.
    GetBarFontSetting().SetSize(kBarFontSize);
    // This timer runs for the life of the window and lets OnTimer update commands while a dialog
    // is open.
    SetTimer(TimerDialogIdle, DialogIdleInterval, NULL);
    return 0;
}

void CMainFrame::OnDestroy()
{
    // Leaving the manager's list may ask to close the program when this was the last frame.
    IFrameOwner* pFrameMgr = m_pFrameMgr;
    // The member is cleared first and the local copy used at the end, so nothing that runs during
    // the teardown reaches the manager through this frame.
    m_pFrameMgr = NULL;
    KillTimer(TimerDialogIdle);
    // Timers are stopped while the window handle is still valid, as KillTimer needs it.
    StopPendingTimer();
    CXTPMDIFrameWnd::OnDestroy();
    // Comes last, when the base class has finished its own work for the message.
    if (pFrameMgr != NULL)
        pFrameMgr->RemoveFrame(this);
}

void CMainFrame::RecalcLayout(BOOL bNotify)
{
    if (m_hWnd == NULL)
        return;
    // The bars and the MDI client first; the symbol bar then takes the top of the client's place.
    CXTPMDIFrameWnd::RecalcLayout(bNotify);
    // The framework also lays out the frame while it is being created, before the symbol bar
    // exists.
    if (m_wndSymbolBar.GetSafeHwnd() == NULL || m_hWndMDIClient == NULL)
        return;
    CRect rc;
    ::GetWindowRect(m_hWndMDIClient, &rc);
    // GetWindowRect gives screen coordinates, but the children are placed in the frame's client
    // coordinates.
    ScreenToClient(&rc);
    // For a client 600 high the bar takes 28 and the client moves down by 28 and keeps 572. If
    // only 20 are left, the bar takes 20 and the client gets 0, so no height is negative.
    const int nBar = std::min(kSymbolBarHeight, std::max(0, rc.Height()));
    m_wndSymbolBar.MoveWindow(rc.left, rc.top, rc.Width(), nBar);
    ::MoveWindow(m_hWndMDIClient, rc.left, rc.top + nBar, rc.Width(), rc.Height() - nBar, TRUE);
}

void CMainFrame::PlaceAndShow()
{
    CMonitorList& monitors = GetMonitorList();
    // The monitor list is built on first use and shared by later frames.
    if (monitors.GetCount() == 0)
        monitors.Build();
    int nCount = monitors.GetCount();
    if (nCount > 0)
    {
        // Frame numbers start at 1 and wrap round the monitors: with two monitors, frames 1, 2 and
        // 3 use monitors 0, 1 and 0.
        CRect rc = monitors.GetWorkRect((m_nIndex - 1) % nCount);
        // No repaint is asked for, because the window is shown just below.
        if (!rc.IsRectEmpty())
            MoveWindow(&rc, FALSE);
    }
    ShowWindow(SW_SHOW);
    UpdateWindow();
}

void CMainFrame::OnIdleUpdate()
{
    if (m_hWnd == NULL)
        return;
    // Reaches the descendants only, not the frame itself, which is why OnTimer sends the same
    // message to the frame separately.
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == TimerPending)
    {
        // Windows timers repeat, so this one is killed on its first tick to make it fire once. The
        // call also resets auto-play.
        StopPendingTimer();
        return;
    }
    if (nIDEvent != TimerDialogIdle)
    {
        CXTPMDIFrameWnd::OnTimer(nIDEvent);
        return;
    }
    // A dialog's own message loop leaves the application no idle time: the frame's commands
    // are brought up to date here while one is open.
    if (CDialogGuard::GetOpenCount() > 0 && IsWindowEnabled())
    {
        SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        OnIdleUpdate();
    }
}

void CMainFrame::SetSymbolEntryText(LPCTSTR pszText)
{
    // Before the box has been created the text is dropped without a message.
    if (m_wndSymbolEdit.GetSafeHwnd() != NULL)
        m_wndSymbolEdit.SetWindowText(pszText != NULL ? pszText : "");
}

CString CMainFrame::GetSymbolEntryText() const
{
    CString str;
    if (m_wndSymbolEdit.GetSafeHwnd() != NULL)
        m_wndSymbolEdit.GetWindowText(str);
    return str;
}

void CMainFrame::OnSymbolEntry()
{
    CString str = GetSymbolEntryText();
    str.Trim();
    OvLog()(8).Write("Symbol entry: %s", (LPCTSTR)str);
    m_strLastSymbol = str;
    GetRecentSymbols().Add(str);
}

void CMainFrame::SetClockText(LPCTSTR pszText)
{
    // The text is kept even when there is no status bar window to show it.
    m_strClockText = pszText != NULL ? pszText : "";
    if (m_wndStatusBar.GetSafeHwnd() == NULL)
        return;
    if (m_strClockText.IsEmpty())
    {
        m_wndStatusBar.SetClock(0);   // no server time yet: the local clock
        return;
    }
    // Only the part after the last space is shown: "Mon 13:30:00" has it at 3, so the pane gets
    // "13:30:00" with a space on each side. Text without a space is shown whole.
    const int nSpace = m_strClockText.ReverseFind(' ');
    CString strPane = " " + (nSpace >= 0 ? m_strClockText.Mid(nSpace + 1) : m_strClockText) + " ";
    m_wndStatusBar.SetPaneText(m_wndStatusBar.CommandToIndex(ID_INDICATOR_CLOCK), strPane);
}

void CMainFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Done before the base call, because moving, sizing or opening the system menu runs a loop of
    // its own and returns only when the user has finished.
    m_wndStatusBar.InterruptNotice();
    CXTPMDIFrameWnd::OnSysCommand(nID, lParam);
}

void CMainFrame::OnSwitchTab(UINT nID)
{
    // The distance from the first command is the child frame ID: ID_SWITCH_TAB_FIRST + 3 activates
    // child 3. An ID with no open page does nothing.
    ActivateChildFrame((int)(nID - ID_SWITCH_TAB_FIRST), TRUE, TRUE);
}

BOOL CMainFrame::OpenChildPage(int nChild, LPCTSTR pszPage, BOOL bFlag)
{
    // A FALSE bFlag adds OPEN_FLAG_NO_RECENT; TRUE passes no flags.
    return OpenInChild(pszPage, nChild, bFlag ? 0 : OPEN_FLAG_NO_RECENT) != NULL;
}

void CMainFrame::PostOpenRequest(int nKind, LPCTSTR pszText)
{
    CString str;
    // Kind 2 with the text "abc" is stored as "2:abc". The request is only queued here, and
    // nothing is opened.
    str.Format("%d:%s", nKind, pszText != NULL ? pszText : "");
    m_arrRequests.Add(str);
}

BOOL CMainFrame::SetMatchReportState(BOOL /*bOn*/)
{
    return FALSE;
}

void CMainFrame::UpdateControlBars(int /*nFirst*/, int /*nSecond*/)
{
    RecalcLayout();
}

BOOL CMainFrame::OpenModuleEntry(LPCTSTR pszEntry)
{
    m_strModuleEntry = pszEntry != NULL ? pszEntry : "";
    return FALSE;
}

BOOL CMainFrame::OpenPageAddress(LPCTSTR pszAddress)
{
    return OpenUrl(pszAddress, 0);
}

BOOL CMainFrame::OpenOrderReport(LPCTSTR /*pszReportKey*/)
{
    return FALSE;
}

LRESULT CMainFrame::GetFrameProperty(UINT /*nID*/)
{
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Page windows

void CMainFrame::AddChildFrame(CChildFrame* pFrame)
{
    // Null is ignored, and so is a frame already found under its ID. The array holds plain
    // pointers that FindChildFrame follows, so a frame must be removed before it is deleted.
    if (pFrame != NULL && FindChildFrame(pFrame->GetFrameID()) != pFrame)
        m_arrChildren.Add(pFrame);
}

void CMainFrame::RemoveChildFrame(CChildFrame* pFrame)
{
    // Going backwards keeps the remaining indexes valid after RemoveAt, so repeated entries go as
    // well. The pointer is only compared, never followed.
    for (INT_PTR i = m_arrChildren.GetSize() - 1; i >= 0; i--)
        if (m_arrChildren[i] == pFrame)
            m_arrChildren.RemoveAt(i);
}

CChildFrame* CMainFrame::FindChildFrame(int nID) const
{
    // Negative IDs mean "no page", matching the -1 that m_nActiveChildID starts with.
    if (nID < 0)
        return NULL;
    for (INT_PTR i = 0; i < m_arrChildren.GetSize(); i++)
    {
        CChildFrame* pFrame = (CChildFrame*)m_arrChildren[i];
        if (pFrame->GetFrameID() == nID)
            return pFrame;
    }
    return NULL;
}

// Brings the page to the front, records its ID and selects its tab. Without a live window for that
// ID it returns FALSE and changes nothing.
BOOL CMainFrame::ActivateChildFrame(int nID, BOOL bRedraw, BOOL /*bUpdate*/)
{
    CChildFrame* pFrame = FindChildFrame(nID);
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return FALSE;
    // A page that is already active is not activated again, but its ID and tab are still brought
    // into line below.
    if (MDIGetActive() != pFrame)
        MDIActivate(pFrame);
    m_nActiveChildID = nID;
    CPageTabCtrl& tabs = m_wndStatusBar.GetTabCtrl();
    for (int i = 0; m_wndStatusBar.GetSafeHwnd() != NULL && i < tabs.GetItemCount(); i++)
        if (tabs.GetKey(i) == nID)
            m_wndStatusBar.SelectTab(i);
    if (bRedraw)
        pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN);
    return TRUE;
}

CView* CMainFrame::GetActivePageView()
{
    CMDIChildWnd* pChild = MDIGetActive();
    return pChild != NULL ? pChild->GetActiveView() : NULL;
}

CovDoc* CMainFrame::OpenInChild(LPCTSTR pszAddress, int nChildID, int nFlags)
{
    if (m_pPageTemplate == NULL)
        return NULL;
    // The cast gives null both when the template opened nothing and when the document is of
    // another class.
    return dynamic_cast<CovDoc*>(m_pPageTemplate->OpenDocumentInChild(pszAddress, nChildID, nFlags));
}

BOOL CMainFrame::OpenUrl(LPCTSTR pszAddress, int nFlags)
{
    CString strAddress = pszAddress != NULL ? pszAddress : "";
    if (strAddress.Left(10).CompareNoCase("command://") == 0)
    {
        UINT nID = 0;
        if (!GetAppConfig().LookupCommand(strAddress.Mid(10), nID) || nID == 0)
            return FALSE;
        // Posted rather than sent, so the command runs after the present handler has returned.
        // TRUE therefore says only that it was found.
        PostMessage(WM_COMMAND, nID, 0);
        return TRUE;
    }
    CPageLink link;
    if (link.Parse(strAddress) &&
        (link.GetScheme() == CPageLink::SchemeOHttp || link.GetScheme() == CPageLink::SchemeOHttps))
        return OpenExternalAddress(strAddress);
    // Clears any earlier error, since ShowFileError below adds the current error text to its
    // message.
    ovResetErrCode();
    // Before any page has been activated the ID is -1, and child 0 is used.
    const int nChild = m_nActiveChildID >= 0 ? m_nActiveChildID : 0;
    if (OpenInChild(strAddress, nChild, nFlags) != NULL)
        return TRUE;
    ShowFileError(35042, strAddress);
    return FALSE;
}

void CMainFrame::PlayBusyAnimation(BOOL bPlay)
{
    m_bBusy = bPlay ? TRUE : FALSE;
}

int CMainFrame::ShowFileError(UINT nMsgID, LPCTSTR pszPath, UINT nType)
{
    CString strFormat, strText;
    strFormat.LoadString(nMsgID);
    // The string resource serves as the format, so its placeholders must be strings, with the path
    // first and the error text second.
    strText.Format(strFormat, pszPath != NULL ? pszPath : "", (LPCTSTR)ovGetErrString());
    return ShowMessage(this, strText, nType);
}

void CMainFrame::SetTradeLogin(LPCTSTR pszAccount, LPCTSTR pszPassword)
{
    m_strTradeAccount = pszAccount != NULL ? pszAccount : "";
    m_strTradePassword = pszPassword != NULL ? pszPassword : "";
}

void CMainFrame::StartPendingTimer(UINT nElapse)
{
    // Calling this again while the timer runs restarts it with the new period, since the ID is the
    // same. The flag is set only if Windows granted the timer.
    if (m_hWnd != NULL && SetTimer(TimerPending, nElapse, NULL) != 0)
        m_bPendingTimer = TRUE;
}

void CMainFrame::StopPendingTimer()
{
    // Killing a timer that is not running does no harm, so callers need not check m_bPendingTimer.
    if (m_hWnd != NULL)
        KillTimer(TimerPending);
    m_bPendingTimer = FALSE;
    ResetAutoPlay();
}

void CMainFrame::PutSymbolText(LPCTSTR pszText, BOOL bFocus)
{
    if (m_wndSymbolEdit.GetSafeHwnd() == NULL)
        return;
    CovView* pView = dynamic_cast<CovView*>(GetActivePageView());
    CChildViewWnd* pChild = pView != NULL ? pView->GetChildWnd() : NULL;
    // The window in the active page may refuse typed symbols, and then neither the text nor the
    // focus changes. With no such window the text is accepted.
    if (pChild != NULL && !pChild->AcceptsTypedSymbol())
        return;
    m_wndSymbolEdit.SetWindowText(pszText != NULL ? pszText : "");
    if (bFocus)
        m_wndSymbolEdit.SetFocus();
    // Puts the caret behind the text, so that further typing continues it: three characters give
    // SetSel(3, 3).
    const int nLen = m_wndSymbolEdit.GetWindowTextLength();
    m_wndSymbolEdit.SetSel(nLen, nLen);
}

BOOL CMainFrame::AskSavePagePath(CString& strPath, BOOL& bSystemPage)
{
    // The guard lives until the method returns and so covers the whole time the dialog is open.
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return FALSE;
    CSavePageAsDlg dlg(this);
    // Without a path from the caller the dialog keeps its own starting value.
    if (!strPath.IsEmpty())
        dlg.SetPath(strPath);
    dlg.SetSystemPage(bSystemPage);
    // On anything but OK both arguments keep the values the caller passed in.
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strPath = dlg.GetPath();
    bSystemPage = dlg.GetSystemPage();
    return TRUE;
}

// Follows the same pattern as AskSavePagePath, but strPath is only an output here and is not shown
// in the dialog.
BOOL CMainFrame::AskSaveLayoutPath(CString& strPath)
{
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return FALSE;
    CSaveStyleDlg dlg(this);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strPath = dlg.GetPath();
    return TRUE;
}

BOOL CMainFrame::AddRecentPage(CovDoc* pDoc)
{
    return m_recentPages.AddPage(pDoc);
}

CString CMainFrame::GetTradeHomeAddress()
{
    IAppContext* pApp = GetAppContext();
    CString str;
    // Mode 0 is used while there is no application context.
    GetModuleEntryText(pApp != NULL ? pApp->GetAppMode() : 0, str);
    return str;
}

// ---------------------------------------------------------------------------------------------
// Page cells (IPaneHost)

CWnd* CMainFrame::GetActiveContent()
{
    // A page whose view is of another class counts as having no content and gives null.
    CovView* pView = dynamic_cast<CovView*>(GetActivePageView());
    return pView != NULL ? (CWnd*)pView->GetChildWnd() : NULL;
}

void CMainFrame::HideInspectBar(int /*nFlag*/)
{
    // The active pane hears that the price inspector ended; the bar itself comes with the
    // price-inspect bar's subsystem.
    IPageCells* pCells = dynamic_cast<IPageCells*>(GetActiveContent());
    // Every link may be missing, for example when the content does not implement IPageCells. Null
    // is then carried to the end and no message is sent.
    CPaneFrame* pFrame = pCells != NULL ? pCells->GetActiveFrame() : NULL;
    CPaneWnd* pPane = pFrame != NULL ? pFrame->GetPane() : NULL;
    if (pPane != NULL && pPane->m_hWnd != NULL)
        pPane->SendMessage(WM_OVK_INSPECTSTATE, 0, 0);
}

void CMainFrame::UpdateControlBars(int nMode, CSymbolListRef* /*pRef*/)
{
    // The mode combo and the symbol-list controls read the mode when the bars update.
    m_nBarMode = nMode;
}

void CMainFrame::RouteSymbol(LPCTSTR pszSymbol, int /*nFlag*/)
{
    CovView* pView = dynamic_cast<CovView*>(GetActivePageView());
    if (pszSymbol == NULL || *pszSymbol == 0 || pView == NULL)
        return;
    // The view is asked first, and a refusal is answered with a beep.
    if (pView->CanAcceptSymbol(pszSymbol, TRUE))
        pView->SendMessage(WM_OVK_SHOWSYMBOL, (WPARAM)pszSymbol, 0);
    else
        ::MessageBeep(MB_OK);
}

void CMainFrame::OpenSystemPage(LPCTSTR pszContext, int nKind, int /*nReserved*/)
{
    // The trend and technical-analysis pages come with the system pages' catalogue; until
    // then the frame keeps the last request.
    if (pszContext == NULL || *pszContext == 0)
        return;
    // Kind 2 with the context "abc" is kept as "2|abc"; each new request replaces the one before.
    m_strSystemPageRequest.Format("%d|%s", nKind, pszContext);
}

