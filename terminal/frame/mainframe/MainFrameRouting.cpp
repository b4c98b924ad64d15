// The main frame's switchboard: the notifications of the login service (0x46E) and of the
// market-data service (KN_NOTIFY_MESSAGE), the tool, notice and auto-play messages, Esc, the status bar's
// tooltips and the commands whose handlers are the frame's own.
#include "MainFrame.h"
#include "MainFrameRouting.h"

#include <afxpriv.h>
#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <OVSProxyApi.h>
#include <ovTrade.h>

#include "AppConfig.h"
#include "ChildViewWnd.h"
#include "DialogGuard.h"
#include "FrameOwner.h"
#include "OVToolBar.h"
#include "OvcMgr.h"
#include "PageCells.h"
#include "PageRecord.h"
#include "PageViewWnd.h"
#include "PaneFrame.h"
#include "PaneWnd.h"
#include "QuoteNotice.h"
#include "QuickPageDlg.h"
#include "QuickPageListDlg.h"
#include "SysParamDlg.h"
#include "ToolTipTools.h"
#include "UserProfile.h"
#include "ovDoc.h"
#include "ovView.h"
#include "Utility.h"

namespace {
const int kReportWindow = 4;
// The size of the szText array in the tooltip structures, in characters; the copies in
// OnToolTipText rely on it.
const int kTooltipBytes = 80;
const UINT kAutoPlayInterval = 500;   // ms; a countdown step is half a second
const long kLoginMsgFirst = 6;        // 6412-6417 call the login service with types 6-11
const long kLoginMsgVersionUpdate = 21;

// Commands the frame manager's window handles (settings, log view, settings update, history
// schedule, active report, login, logout).
BOOL IsFrameMgrCommand(UINT nID)
{
    return (nID >= 1910 && nID <= 1919) || nID == 1923 || (nID >= 1935 && nID <= 1937) || nID == 1940 ||
           nID == 1941;
}
}

// ---------------------------------------------------------------------------------------------
// Services

BOOL CMainFrame::QueryLoginConnState(int& nState)
{
    nState = ::GetConnState();
    return TRUE;
}

void CMainFrame::CallLoginService(long nMsgType)
{
    OVSCall("", -1, nMsgType, "");
}

BOOL CMainFrame::GetTradeLoginValue(LPCTSTR /*pszKey*/, CString& /*strValue*/)
{
    // The trading-service manager's login reply comes with the trading login.
    return FALSE;
}

BOOL CMainFrame::IsLoggedIn()
{
    return OVSIsLogin() != 0;
}

// Expects a number and a word, as in "2 NAME", which gives state 2 and service NAME. A lone "2"
// converts only one field and returns FALSE, with both outputs left unchanged.
BOOL CMainFrame::ParseServiceState(LPCSTR pszParam, int& nState, CString& strService)
{
    if (pszParam == NULL)
        return FALSE;
    int n = 0;
    // 64 bytes hold the 63 characters that the format allows plus the terminator; the two numbers
    // have to change together.
    char szWord[64] = {};
    if (std::sscanf(pszParam, "%d %63s", &n, szWord) != 2)
        return FALSE;
    nState = n;
    strService = szWord;
    return TRUE;
}

// The length is limited to what remains of the record after the text offset, so a text that fills
// the field without a terminator isn't read past its end. A NULL record gives an empty string.
CString CMainFrame::ReadNotifyText(const BYTE* pRecord)
{
    if (pRecord == NULL)
        return CString();
    const char* pszText = (const char*)pRecord + LoginNotifyTextOffset;
    const size_t cbMax = LoginNotifySize - LoginNotifyTextOffset;
    return CString(pszText, (int)strnlen(pszText, cbMax));
}

// ---------------------------------------------------------------------------------------------
// What menus, toolbars and configuration do for the notifications

BOOL CMainFrame::BuildMenuBar()
{
    CXTPMenuBar* pMenuBar = GetCommandBars() != nullptr ? GetCommandBars()->GetMenuBar() : nullptr;
    // Without command bars, or when the reload fails, the favourites mark and the menu bar items
    // are left alone.
    if (pMenuBar == nullptr || !COVToolBar::ReloadMenuBar(pMenuBar))
        return FALSE;
    MarkFavouritesChanged();   // the reloaded bar's favourites popup is made again when shown
    ApplyMenuBarItems();
    return TRUE;
}

// TRUE loads only the additional maps, as market notifications ask for; FALSE runs the full load,
// as login notification 18 does.
void CMainFrame::ReloadXmlConfig(BOOL bReplaceablePart)
{
    if (bReplaceablePart)
        GetAppConfig().LoadMoreMaps();
    else
        GetAppConfig().Load();
}

void CMainFrame::UpdateControlBarsFromActivePage()
{
    UpdateControlBars(0, 0);
}

// Remembers a group under a key made of kind and name: kind 1 and group A give "1,A". A group
// already noted isn't added twice, and NULL counts as an empty name.
void CMainFrame::AddExpandedGroup(int nKind, LPCTSTR pszGroup)
{
    CString strKey;
    strKey.Format("%d,%s", nKind, pszGroup != NULL ? pszGroup : "");
    if (m_expandedGroups.Find(strKey) == NULL)
        m_expandedGroups.AddTail(strKey);
}

BOOL CMainFrame::IsExpandedGroup(int nKind, LPCTSTR pszGroup) const
{
    // The key must be built exactly as in AddExpandedGroup, or groups noted there won't be found.
    CString strKey;
    strKey.Format("%d,%s", nKind, pszGroup != NULL ? pszGroup : "");
    return m_expandedGroups.Find(strKey) != NULL;
}

// ---------------------------------------------------------------------------------------------
// Notifications

LRESULT CMainFrame::OnLoginNotify(WPARAM wParam, LPARAM lParam)
{
    const BYTE* pRecord = (const BYTE*)lParam;
    if (pRecord == NULL)
        return 0;
    if (wParam == LOGIN_NOTIFY_STATUS)
    {
        INT32 nStatus = 0;
        // Copied rather than read through a cast, so the record needs no particular alignment. In
        // a status record the value stands at the very start; in an application record the type
        // has its own offset.
        memcpy(&nStatus, pRecord, sizeof(nStatus));
        // Logging out is the one status handled: the dock manager is told state 0 for the deal
        // manager's service, or for an empty name when there is no deal manager.
        if (nStatus == LOGIN_STATUS_LOGGEDOUT)
            m_dockManager.OnConnectionState(m_pDealMgr != nullptr ? (LPCTSTR)m_pDealMgr->GetActServiceTSID() : "", 0);
        return 0;
    }
    if (wParam != LOGIN_NOTIFY_APP)
        return 0;
    INT32 nType = 0;
    memcpy(&nType, pRecord + LoginNotifyTypeOffset, sizeof(nType));
    const CString strParam = ReadNotifyText(pRecord);
    // Several types also carry a text, already read into strParam; types not listed are ignored.
    switch (nType)
    {
    case 4:
        ReloadSymbolListPickers();
        UpdateControlBarsFromActivePage();
        break;
    case 18:
    {
        // The order matters from here on: the configuration is loaded before the menu bar and the
        // menus are built, so they are built after the new settings are in.
        UpdateConnectionState();
        int nState = 0;
        CString strService;
        // Only a text such as "2 NAME" reaches the dock manager; another state, or a text without
        // a service name, is passed over, but the reload below still runs.
        if (!strParam.IsEmpty() && ParseServiceState(strParam, nState, strService) && nState == 2)
            m_dockManager.OnConnectionState(strService, 2);
        ReloadXmlConfig(FALSE);
        BuildMenuBar();
        RebuildMenus();
        // atoi gives 0 for an empty or non-numeric text as well, so those also end the report
        // view.
        if (atoi(strParam) == 0)
            m_bReportView = FALSE;
        break;
    }
    case 19:
        if (!strParam.IsEmpty())
            RebuildMenus();
        break;
    case 20:
        // Posted, so the command runs after this notification has returned to its sender.
        PostMessage(WM_COMMAND, ID_LAST_PAGES, 0);
        break;
    case 23:
        // The last two arguments make the message go down through all levels and also reach
        // windows that have no permanent MFC object.
        SendMessageToDescendants(WM_OVK_SETTINGSCHANGED, 0, 0, TRUE, FALSE);
        break;
    case 24:
        SendMessageToDescendants(WM_OVK_COLORCHANGED, 0, 0, TRUE, FALSE);
        break;
    default:
        break;
    }
    return 0;
}

LRESULT CMainFrame::OnMarketNotify(WPARAM wParam, LPARAM lParam)
{
    // Wraps both message parameters; a notice without a payload is dropped before its kind or
    // group is read.
    const CQuoteNotice notice(wParam, lParam);
    if (!notice.HasPayload())
        return 0;
    switch (notice.Kind())
    {
    case KNN_DIRECTORYCHANGE:
    case KNN_NEWSPROVIDERCHANGE:
        ReloadXmlConfig(TRUE);
        RebuildMenus();
        break;
    case KNN_GROUPTYPECHANGE:
    case KNN_GROUPCHANGE:
    {
        const int nKind = notice.GroupType();
        // Only groups of kinds 1 and 3 matter here; changes to others refresh nothing.
        if (nKind != 1 && nKind != 3)
            break;
        const CString strGroup = notice.GroupId();
        RefreshSymbolLists();
        // The symbol lists are refreshed in either case, but the menus are rebuilt only if
        // AddExpandedGroup noted this group.
        if (!strGroup.IsEmpty() && IsExpandedGroup(nKind, strGroup))
            RebuildMenus();
        break;
    }
    default:
        break;
    }
    return 0;
}

// Follows the chain from active content to cells, frame and pane. A missing link gives NULL, and
// so does a pane whose window doesn't exist, so callers may send messages to a non-NULL result.
CPaneWnd* CMainFrame::GetActivePane()
{
    IPageCells* pCells = dynamic_cast<IPageCells*>(GetActiveContent());
    CPaneFrame* pFrame = pCells != NULL ? pCells->GetActiveFrame() : NULL;
    CPaneWnd* pPane = pFrame != NULL ? pFrame->GetPane() : NULL;
    return pPane != NULL && pPane->m_hWnd != NULL ? pPane : NULL;
}

LRESULT CMainFrame::OnInspectState(WPARAM wParam, LPARAM lParam)
{
    const WORD nFlag = LOWORD(lParam);
    IPageCells* pCells = dynamic_cast<IPageCells*>(GetActiveContent());
    CPaneFrame* pFrame = pCells != NULL ? pCells->GetActiveFrame() : NULL;
    CPaneWnd* pPane = GetActivePane();
    // pFrame needs no test of its own after this: GetActivePane goes through the same chain, so a
    // pane is found only where there is a frame. A flag of 0 is ignored.
    if (pPane == NULL || pPane->GetChartWnd() == NULL || nFlag == 0)
        return 0;
    // The tool is noted in the frame's record and in the tool manager before the pane is told, so
    // both already hold it when the pane handles the message.
    if (pFrame->GetRecord() != NULL)
        pFrame->GetRecord()->m_nLastTool = (int)wParam;
    m_toolMgr.SetCurrentTool((int)wParam);
    pPane->SendMessage(WM_OVK_INSPECTSTATE, wParam, nFlag);
    return 0;
}

LRESULT CMainFrame::OnTradeNotice(WPARAM wParam, LPARAM /*lParam*/)
{
    if (wParam != 0)
        return 0;
    CNoticeRecord notice;
    CString strHeight = "0", strWidth = "0";
    if (!GetTradeLoginValue("Notice", notice.strUrl) || !GetTradeLoginValue("NoticeCookie", notice.strCookie) ||
        notice.strUrl.IsEmpty() || notice.strCookie.IsEmpty())
        return 1;
    GetTradeLoginValue("Height", strHeight);
    GetTradeLoginValue("Width", strWidth);
    notice.nHeight = atoi(strHeight);
    notice.nWidth = atoi(strWidth);
    m_notice = notice;
    m_bNoticeShown = TRUE;
    m_wndNoticeBar.ShowNotice(&m_notice);
    return 1;
}

LRESULT CMainFrame::OnAnswerZero(WPARAM, LPARAM)
{
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Auto play

void CMainFrame::StartAutoPlay()
{
    // An index from 0 up means playing and -1 means stopped. The countdown of 0 makes the first
    // tick show entry 0 at once instead of waiting out a full entry time.
    m_nAutoPlayIndex = 0;
    m_dAutoPlayCountdown = 0.0;
    if (m_hWnd != NULL)
        SetTimer(TimerAutoPlay, kAutoPlayInterval, NULL);
}

// Ends the play by setting the index to -1, the sign AutoPlayNext looks for after an open. Calling
// it again has no effect.
void CMainFrame::ResetAutoPlay()
{
    if (m_nAutoPlayIndex == -1)
        return;
    if (m_hWnd != NULL)
        KillTimer(TimerAutoPlay);
    m_nAutoPlayIndex = -1;
    m_dAutoPlayCountdown = -1.0;
}

BOOL CMainFrame::GetAutoPlayEntry(CAutoPlayItem& item) const
{
    return m_nAutoPlayIndex >= 0 && m_autoPlayList.GetItem(m_nAutoPlayIndex, item);
}

// The index names the entry to be shown next: it is opened first and the index moves on
// afterwards, wrapping at the end, so three entries run 0, 1, 2, 0.
void CMainFrame::AutoPlayNext()
{
    CAutoPlayItem item;
    if (!GetAutoPlayEntry(item))
        return;
    OpenUrl(item.Url, 0);
    if (m_nAutoPlayIndex == -1)
        return;   // the open stopped it
    m_nAutoPlayIndex++;
    if (m_nAutoPlayIndex >= m_autoPlayList.GetItemCount())
        m_nAutoPlayIndex = 0;
}

LRESULT CMainFrame::OnAutoPlayTick(WPARAM, LPARAM)
{
    // A disabled or minimised frame doesn't play on: the timer is stopped, rather than this one
    // tick being skipped.
    if (!IsWindowEnabled() || IsIconic())
    {
        StopPendingTimer();
        return 0;
    }
    if (!IsAutoPlaying())
        return 0;
    CAutoPlayItem item;
    if (!GetAutoPlayEntry(item))
        return 1;
    // The tick that brings the countdown to 0 shows the next entry: each entry stays its own
    // time, not half a second longer.
    if (m_dAutoPlayCountdown != 0.0)
        m_dAutoPlayCountdown -= 0.5;
    // With a time of 3 the countdown goes 3.0, 2.5, 2.0, 1.5, 1.0, 0.5, 0.0: six ticks of half a
    // second make 3 seconds before the next entry.
    if (m_dAutoPlayCountdown <= 0.0)
    {
        // item is the entry about to be opened, so the countdown is its own time. It has to be set
        // before AutoPlayNext, because an open that stops the play sets the countdown to -1 and
        // that mustn't be overwritten.
        m_dAutoPlayCountdown = (double)item.Time;
        AutoPlayNext();
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Esc

void CMainFrame::OnEscape()
{
    // Each press of Esc undoes one thing and returns, in this order: print preview, page zoom,
    // news bar, price-inspect bar, auto play, the tool in use. Only when none of them applies does
    // it go back a page.
    CovView* pView = dynamic_cast<CovView*>(GetActivePageView());
    if (pView == NULL || pView->GetChildWnd() == NULL)
        return;
    if (pView->IsPrintPreview())
    {
        PostMessage(WM_COMMAND, ID_CLOSE_PREVIEW, 0);
        return;
    }
    if (pView->IsPageZoomed())
    {
        pView->PostMessage(WM_COMMAND, ID_PAGE_ZOOM, 0);
        return;
    }
    CWnd* pNewsBar = GetDlgItem(ID_BAR_NEWSREAD);
    if (pNewsBar != NULL && pNewsBar->IsWindowVisible())
    {
        // ShowControlBar lets the frame lay itself out again without the bar; a window that isn't
        // a control bar is simply hidden.
        if (CControlBar* pBar = dynamic_cast<CControlBar*>(pNewsBar))
            ShowControlBar(pBar, FALSE, FALSE);
        else
            pNewsBar->ShowWindow(SW_HIDE);
        return;
    }
    // The price-inspect bar floats in its own frame.
    CWnd* pInspectBar = GetDialogBar(ID_BAR_INSPECT);
    if (pInspectBar != NULL && pInspectBar->IsWindowVisible())
    {
        if (::IsWindow(m_hInspectorWnd))
            ::PostMessageA(m_hInspectorWnd, WM_CLOSE, 0, 0);
        return;
    }
    if (IsAutoPlaying())
    {
        StopPendingTimer();
        return;
    }
    // A non-zero answer means that the pane's side has used the key, so there is no step back.
    if (pView->GetChildWnd()->CancelTool(VK_ESCAPE) != 0)
        return;
    PostMessage(WM_COMMAND, ID_PAGE_BACK, 0);
}

// ---------------------------------------------------------------------------------------------
// Tooltips of the status bar's page tabs, connection icon and clock

CString CMainFrame::GetFrameToolTip(UINT nID)
{
    // An empty result means that the frame has no text for this id; OnToolTipText then turns to
    // the status bar.
    switch (nID)
    {
    case ID_INDICATOR_PAGETABS:
        return LoadResText(43771);
    case ID_INDICATOR_CLOCK:
    {
        // The frame manager's clock text: "YYYY/MM/DD HH:MM:SS".
        int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
        // All six fields must convert. A text with the date alone yields three, and no tip is
        // given.
        if (m_pFrameMgr == NULL ||
            std::sscanf(m_strClockText, "%d/%d/%d %d:%d:%d", &y, &mo, &d, &h, &mi, &s) != 6)
            return CString();
        CString str;
        str.Format(LoadResText(43778), y, mo, d, h, mi, s);
        return str;
    }
    case ID_INDICATOR_CONNECTION:
    {
        int nState = -1;
        if (!QueryLoginConnState(nState))
            return CString();
        // States 2 and 3 share one text, and an unknown state has none.
        switch (nState)
        {
        case 0: return LoadResText(43780);
        case 1: return LoadResText(43781);
        case 2:
        case 3: return LoadResText(43779);
        default: return CString();
        }
    }
    default:
        return CString();
    }
}

BOOL CMainFrame::OnToolTipText(UINT /*nID*/, NMHDR* pNMHDR, LRESULT* pResult)
{
    if (pNMHDR == NULL)
        return FALSE;
    // The ANSI and the wide request arrive through the same header pointer; the code tells which
    // of the two structure layouts below may be used.
    const BOOL bWide = pNMHDR->code == TTN_NEEDTEXTW;
    NMTTDISPINFOA* pInfoA = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
    NMTTDISPINFOW* pInfoW = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    UINT nID = (UINT)pNMHDR->idFrom;
    // With this flag idFrom holds a window handle instead of an id, so the id is taken from that
    // window.
    if ((bWide ? pInfoW->uFlags : pInfoA->uFlags) & TTF_IDISHWND)
        nID = (UINT)::GetDlgCtrlID((HWND)pNMHDR->idFrom);
    const CString strText = GetFrameToolTip(nID);
    if (strText.IsEmpty())
    {
        // Any other tool: the status bar's own texts.
        if (bWide || m_wndStatusBar.GetSafeHwnd() == NULL || !m_wndStatusBar.FillToolTipText(pNMHDR))
            return FALSE;
        *pResult = 0;
        return TRUE;
    }
    char szText[kTooltipBytes];
    CopyToolTipText(strText, szText, sizeof(szText));
    if (bWide)
    {
        // A length of -1 includes the terminator in the count: "Page" gives n = 5 and the
        // terminator goes to index 4. A failed conversion gives 0, and the text becomes empty.
        const int n = ::MultiByteToWideChar(CP_ACP, 0, szText, -1, pInfoW->szText, kTooltipBytes);
        pInfoW->szText[n > 0 ? n - 1 : 0] = 0;
        pInfoW->lpszText = pInfoW->szText;
    }
    else
    {
        memcpy(pInfoA->szText, szText, sizeof(szText));
        pInfoA->lpszText = pInfoA->szText;
    }
    *pResult = 0;
    // Raises the tip above its sibling windows without activating, moving or resizing it.
    if (pNMHDR->hwndFrom != NULL)
        ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Commands

void CMainFrame::SendToActiveView(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Sends to the windows below the view, not to the view itself; without an active page view
    // nothing happens.
    CView* pView = GetActivePageView();
    if (pView != NULL && pView->m_hWnd != NULL)
        pView->SendMessageToDescendants(nMsg, wParam, lParam, TRUE, FALSE);
}

void CMainFrame::OnRefreshPage()
{
    CWnd* pContent = GetActiveContent();
    if (dynamic_cast<CPageViewWnd*>(pContent) != NULL)
    {
        // A chart's drawing in progress ends first.
        CPaneWnd* pPane = GetActivePane();
        if (pPane != NULL && pPane->GetChartWnd() != NULL)
            pPane->CancelTool(VK_F5);
    }
    // Sent whatever the content is; only the cancelling of a tool above is limited to page views.
    SendToActiveView(WM_OVK_REFRESHPANE, 0, 0);
}

// Forwards only ids that IsFrameMgrCommand lists, and only while the manager has a window. It is
// sent, not posted, so the command has been handled on return.
void CMainFrame::OnFrameMgrCommand(UINT nID)
{
    CWnd* pMgr = dynamic_cast<CWnd*>(m_pFrameMgr);
    if (IsFrameMgrCommand(nID) && pMgr != NULL && pMgr->GetSafeHwnd() != NULL)
        pMgr->SendMessage(WM_COMMAND, nID, 0);
}

void CMainFrame::OnUpdateFrameMgrCommand(CCmdUI* pCmdUI)
{
    CWnd* pMgr = dynamic_cast<CWnd*>(m_pFrameMgr);
    // The manager's own update handler decides the item's state; if the id isn't one of its
    // commands, or nothing there handles it, the item is greyed.
    if (!IsFrameMgrCommand(pCmdUI->m_nID) || pMgr == NULL ||
        !pMgr->OnCmdMsg(pCmdUI->m_nID, CN_UPDATE_COMMAND_UI, pCmdUI, NULL))
        pCmdUI->Enable(FALSE);
}

void CMainFrame::OnQuickPageEdit()
{
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return;
    CQuickPageDlg dlg(this);
    // IsModified decides about saving, not the result of DoModal, so changes count however the
    // dialog was closed.
    dlg.DoModal();
    // the numbers go to disk, then every instance reads them again
    if (dlg.IsModified())
        CQuickPageDlg::SaveAndAnnounce();
}

void CMainFrame::OnPaneContextMenu()
{
    CPaneWnd* pPane = GetActivePane();
    CWnd* pContent = GetActiveContent();
    if (pPane == NULL || pContent == NULL)
        return;
    CRect rc;
    pPane->GetWindowRect(&rc);
    // WM_CONTEXTMENU takes screen coordinates, which GetWindowRect supplies, so the menu is asked
    // for at the pane's top left corner.
    pPane->PostMessage(WM_CONTEXTMENU, (WPARAM)pContent->m_hWnd, MAKELPARAM(rc.left, rc.top));
}

void CMainFrame::OnReportLink(UINT nID)
{
    ActivateChildFrame(kReportWindow, FALSE, TRUE);
    CString strLink;
    strLink.Format("%s://%d", "module", (int)nID - 6252);
    OpenInChild(strLink, kReportWindow, 0);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void CMainFrame::OnUpdateReportLink(CCmdUI* pCmdUI)
{
    // The last report link needs trading mode 1; the others are enabled in any mode.
    pCmdUI->Enable(pCmdUI->m_nID != ID_REPORT_LINK_LAST || GetTradingMode() == 1);
}

void CMainFrame::OnSymbolListEdit()
{
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return;
    // The symbol-list editor of the symbol-list manager comes with the user's lists.
}

void CMainFrame::OnTitleListEdit()
{
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return;
    // The title-list editor of the title manager comes with the column titles' editor.
}

void CMainFrame::OnLoginServiceCommand(UINT nID)
{
    // The type is the distance from the first id plus 6, so the third command calls the service
    // with type 8. New ids must keep this sequence.
    CallLoginService((long)(nID - ID_LOGIN_CMD_FIRST) + kLoginMsgFirst);
}

void CMainFrame::OnUpdateLoginServiceCommand(CCmdUI* pCmdUI)
{
    switch (pCmdUI->m_nID)
    {
    case 6414:
    case 6416:
        pCmdUI->Enable(IsLoggedIn());
        break;
    case 6417:
    {
        CUserProfile* pProfile = GetUserProfile();
        // Needs a login and a profile value other than 2; a missing profile doesn't hold it back.
        pCmdUI->Enable(!(pProfile != NULL && pProfile->GetAutoPro() == 2) && IsLoggedIn());
        break;
    }
    default:
        pCmdUI->Enable(TRUE);
        break;
    }
}

void CMainFrame::OnSystemParams()
{
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return;
    CSysParamDlg dlg(this);
    // The parameters are saved only after OK.
    if (dlg.DoModal() == IDOK)
        GetSysParam().Save();
}

void CMainFrame::OnHelpContents()
{
    if (CWinApp* pApp = AfxGetApp())
        pApp->WinHelp(0, 1);
}

void CMainFrame::OnQuickPageList()
{
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return;
    CQuickPageListDlg dlg(this);
    dlg.DoModal();
}

void CMainFrame::OnVersionUpdate()
{
    CallLoginService(kLoginMsgVersionUpdate);
}

void CMainFrame::OnUpdateSwitchTab(CCmdUI* pCmdUI)
{
    const int nKey = (int)pCmdUI->m_nID - ID_SWITCH_TAB_FIRST;
    // An id whose key is out of range is left without a state from here.
    if (!IsTabKeyInRange(nKey))
        return;
    pCmdUI->Enable(TRUE);
    // The check marks the active work window, compared by the same key that the tab commands are
    // numbered with.
    pCmdUI->SetCheck(nKey == m_nActiveChildID ? 1 : 0);
}

void CMainFrame::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}

void CMainFrame::OnStatusBarToggle()
{
    // The flag changes even when the bar has no window, and the menu's check mark follows the flag
    // rather than the window.
    m_bStatusBarShown = !m_bStatusBarShown;
    if (m_wndStatusBar.GetSafeHwnd() != NULL)
        ShowControlBar(&m_wndStatusBar, m_bStatusBarShown, FALSE);
}

void CMainFrame::OnUpdateStatusBarToggle(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(m_bStatusBarShown ? 1 : 0);
}
