/*
 * Runs one top-level MDI window: it builds the bars, tabs and docking panes, and addresses its
 * work windows by a numeric key. OnCreate makes the parts, then ShowMainFrame opens the work
 * windows, restores settings and shows the frame. OnClose asks, saves and closes the documents,
 * and OnDestroy releases timers, menus and panes before the frame leaves its manager. The key in
 * m_nActiveChildID ties tabs, title and tab commands together, and ActivateChildFrame moves it.
 * Stored settings are kept per frame, under the frame's index.
 */
#include "MainFrame.h"

#include "OVToolBar.h"
#include "MainFrameRouting.h"
#include "OVBarsMgr.h"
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
#include "LastPagesDlg.h"
#include "MonitorLayout.h"
#include "MonitorList.h"
#include "SymbolComboBox.h"
#include "AppGlobals.h"
#include "AppConfig.h"
#include "AppContext.h"
#include "AppMessages.h"
#include "ChildFrame.h"
#include "ConnState.h"
#include "OvtView.h"
#include <ovTrade.h>
#include "KNProxyApi.h"
#include "QuoteDataMgr.h"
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
#include "PageFrame.h"
#include "PageRecord.h"
#include "PaneFrame.h"
#include "PaneWnd.h"
#include "TradeMenuButton.h"
#include "resource.h"

#include <ovCommon.h>

namespace {
const int kBarFontSize = 15;
const int kPageTabs = 4;
const DWORD kStatusBarStyle = 0x50008200;   // WS_CHILD | WS_VISIBLE | CBRS_BOTTOM | top border
const int kStatusMinHeight = 22;
const int kNoticePeriod = 300;              // seconds
const UINT kNoticeTextId = 43770;
const int kTabKeys = 9;                     // commands 6460-6468 switch to the tab of that key
const int kReportKey = 4;                   // the report tab's key
const UINT kTitleId = 57344;
const UINT kCloseQuestionId = 230;          // "確定離開?"
const UINT kReportTabTextId = 47451;        // "回報"
const UINT kTradeTabTextId = 37272;         // "交易"
const UINT kNotLoggedInId = 37171;          // "未登入"
// The dialog bars in creation order: title string, bar id.
struct DialogBarEntry
{
    UINT nTitle;
    UINT nBarID;
};
// CreateDialogBars pairs these rows by position with its own array of bar members, so both must
// keep the same order and length. Two rows share a title string; the bar id tells them apart.
const DialogBarEntry kDialogBars[] = {
    {44300, ID_BAR_INSPECT}, {44301, ID_BAR_NEWSREAD}, {44302, ID_BAR_NOTICE}, {44302, ID_BAR_NEWSTICKER}};
}

// Gives the class run-time type information but no dynamic creation, since the constructor needs
// an index and a manager.
IMPLEMENT_DYNAMIC(CMainFrame, CXTPMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CXTPMDIFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_CLOSE()
    ON_WM_TIMER()
    ON_WM_GETMINMAXINFO()
    ON_WM_WINDOWPOSCHANGING()
    ON_COMMAND_RANGE(ID_VIEW_TOOLBAR_FIRST, ID_VIEW_TOOLBAR_LAST, OnToggleToolBar)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR_FIRST, ID_VIEW_TOOLBAR_LAST, OnUpdateToggleToolBar)
    ON_WM_SYSCOMMAND()
    ON_COMMAND_RANGE(ID_SWITCH_TAB_FIRST, ID_SWITCH_TAB_FIRST + kTabKeys - 1, OnSwitchTab)
    ON_COMMAND(ID_SWITCH_TRADE_TAB, OnSwitchTradeTab)
    ON_COMMAND(ID_SWITCH_REPORT_TAB, OnSwitchReportTab)
    ON_COMMAND(ID_SYMBOL_ENTRY, OnSymbolEntry)
    ON_COMMAND(6220, OnCustomizeToolbars)
    ON_XTP_EXECUTE(SYMBOL_BOX_ID, OnSymbolBoxExecute)
    ON_NOTIFY_RANGE(CBN_XTP_EXECUTE, 5031, 5039, OnSplitButtonExecute)
    ON_NOTIFY_RANGE(CBN_XTP_EXECUTE, 5041, 5041, OnSplitButtonExecute)
    ON_NOTIFY_RANGE(CBN_XTP_EXECUTE, 6269, 6269, OnSplitButtonExecute)
    ON_NOTIFY_RANGE(CBN_XTP_EXECUTE, 6280, 6280, OnSplitButtonExecute)
    ON_NOTIFY_RANGE(CBN_XTP_EXECUTE, 7101, 7102, OnSplitButtonExecute)
    ON_COMMAND_RANGE(ID_COLORSCHEME_FIRST, ID_COLORSCHEME_LAST, OnColorScheme)
    // Message and command routing (MainFrameRouting.cpp)
    ON_MESSAGE(WM_OVK_LOGINNOTIFY, OnLoginNotify)
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnMarketNotify)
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
    ON_COMMAND(ID_COMM_STATUS, OnCommStatus)
    ON_UPDATE_COMMAND_UI(ID_COMM_STATUS, OnUpdateCommStatus)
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
    // Open requests (MainFrameOpenRequest.cpp)
    ON_COMMAND_RANGE(ID_OPEN_TRENDPAGE, ID_OPEN_LINK, OnOpenRequestCommand)
    // Symbol entry buttons and the user's system pages (MainFrameOpenSymbol.cpp)
    ON_COMMAND_RANGE(ID_SYMBOL_GO, ID_SYMBOL_TA, OnSymbolEntryButton)
    ON_UPDATE_COMMAND_UI_RANGE(ID_SYMBOL_GO, ID_SYMBOL_TA, OnUpdateMenuAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(5041, OnUpdateMenuAlwaysEnabled)
    ON_COMMAND_RANGE(ID_MY_TRENDPAGE, ID_MY_TAPAGE, OnMySystemPage)
    // Menus (MainFrameMenus.cpp)
    ON_MESSAGE(XTPWM_CREATECONTROL, OnCreateControl)
    ON_MESSAGE(XTPWM_INITCOMMANDSPOPUP, OnInitCommandsPopup)
    ON_COMMAND_RANGE(MenuPoolFirst, MenuPoolLast, OnMenuPoolCommand)
    ON_COMMAND_RANGE(SymbolPoolFirst, SymbolPoolLast, OnSymbolMenuCommand)
    ON_COMMAND_RANGE(SymbolPoolLast + 1, SymbolPoolLast + 500, OnSymbolMenuOpen)
    ON_COMMAND_RANGE(FavouritesPoolFirst, FavouritesPoolLast, OnFavouriteCommand)
    ON_UPDATE_COMMAND_UI_RANGE(MenuPoolFirst, MenuPoolLast, OnUpdateMenuAlwaysEnabled)
    ON_UPDATE_COMMAND_UI_RANGE(FavouritesPoolFirst, FavouritesPoolLast, OnUpdateMenuAlwaysEnabled)
    ON_UPDATE_COMMAND_UI_RANGE(5031, 5039, OnUpdateMenuAlwaysEnabled)
    ON_UPDATE_COMMAND_UI_RANGE(6450, 6458, OnUpdateMenuAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(6150, OnUpdateMenuAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(6269, OnUpdateMenuAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(6280, OnUpdateMenuAlwaysEnabled)
    // The symbol entry box and its buttons stay usable through the bars' idle update.
    ON_UPDATE_COMMAND_UI_RANGE(5012, 5017, OnUpdateMenuAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(5041, OnUpdateMenuAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(ID_RECENT_FILE_FIRST, OnUpdateRecentPlaceholder)
    ON_WM_INITMENUPOPUP()
    // Screen modes, colour schemes and the news bar (MainFrameScreen.cpp)
    ON_UPDATE_COMMAND_UI_RANGE(ID_COLORSCHEME_FIRST, ID_COLORSCHEME_LAST, OnUpdateColorScheme)
    ON_COMMAND(6207, OnFullScreen)
    ON_COMMAND(6251, OnFullScreenNoBar)
    ON_COMMAND_RANGE(6440, 6442, OnFullScreenBar)
    ON_COMMAND_RANGE(6270, 6271, OnMatchColorSet)
    ON_UPDATE_COMMAND_UI_RANGE(6270, 6271, OnUpdateMatchColorSet)
    ON_COMMAND(6253, OnToggleNewsTicker)
    ON_UPDATE_COMMAND_UI(6253, OnUpdateNewsTicker)
    ON_COMMAND(6254, OnNewsTickerSettings)
    ON_UPDATE_COMMAND_UI(6254, OnUpdateAlwaysEnabled)
    ON_COMMAND_RANGE(6419, 6420, OnColorRows)
    // Page commands (MainFramePages.cpp)
    ON_COMMAND(6001, OnNewPage)
    ON_COMMAND(6002, OnOpenPage)
    ON_UPDATE_COMMAND_UI_RANGE(6001, 6002, OnUpdatePageCommand)
    ON_COMMAND(ID_OFFER_LAST_PAGES, OnOfferLastPages)
    ON_COMMAND(6014, OnReopenLastPages)
    ON_COMMAND(6015, OnExportPages)
    ON_COMMAND(6016, OnImportPages)
    ON_COMMAND(6017, OnAutoPlay)
    ON_COMMAND(6018, OnLogout)
    ON_UPDATE_COMMAND_UI(6018, OnUpdateLogout)
    ON_COMMAND(6117, OnCopyAsNewPage)
    ON_UPDATE_COMMAND_UI(6117, OnUpdateCopyAsNewPage)
    ON_COMMAND(6122, OnRestoreSystemPages)
    ON_UPDATE_COMMAND_UI(6122, OnUpdateRestoreSystemPages)
    // Favourites (MainFramePagesDialogs.cpp)
    ON_COMMAND(6430, OnAddFavourite)
    ON_COMMAND(6431, OnOrganiseFavourites)
    ON_COMMAND(57664, OnAbout)
    ON_COMMAND_RANGE(ID_TRADEMENU_FIRST, ID_TRADEMENU_LAST, OnTradeMenuCommand)
    ON_COMMAND(ID_TRADEMENU_BUTTON, OnOpenWebTrade)
    ON_NOTIFY_RANGE(CBN_XTP_EXECUTE, ID_SYMBOLLIST_KIND, ID_SYMBOLLIST_LIST, OnSymbolListSelect)
    ON_MESSAGE(WM_OVK_APPLYSYMBOLLIST, OnApplySymbolList)
    // The list selectors stay usable through the bars' idle update.
    ON_UPDATE_COMMAND_UI_RANGE(ID_SYMBOLLIST_KIND, ID_SYMBOLLIST_APPLY, OnUpdateMenuAlwaysEnabled)
    ON_MESSAGE(WM_OVK_ORDERTOVIEW, OnOrderToTradeView)
    ON_MESSAGE(WM_OVK_STRATEGYORDER, OnStrategyOrder)
    ON_COMMAND_RANGE(ID_TRADEGROUP_FIRST, ID_TRADEGROUP_LAST, OnTradeGroupCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TRADEGROUP_FIRST, ID_TRADEGROUP_LAST, OnUpdateTradeGroupCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_TRADEMENU_FIRST, ID_TRADEMENU_BUTTON, OnUpdateMenuAlwaysEnabled)
    ON_MESSAGE(XTPWM_DOCKINGPANE_NOTIFY, OnDockingPaneNotify)
    ON_MESSAGE(WM_OVK_TRADEBARNOTIFY, OnTradeBarNotify)
    ON_COMMAND_RANGE(ID_ORDER_BUY, ID_ORDER_SELL, OnOrderCommand)
    ON_UPDATE_COMMAND_UI_RANGE(ID_ORDER_BUY, ID_ORDER_SELL, OnUpdateMenuAlwaysEnabled)
END_MESSAGE_MAP()

CMainFrame::CMainFrame(int nIndex, IFrameOwner* pFrameMgr)
    : m_nIndex(nIndex), m_pFrameMgr(pFrameMgr), m_pColorSet(new CColorSet), m_pSettingsNode(NULL),
      m_pPageTemplate(NULL), m_pTradeTemplate(NULL), m_bStatusBarShown(TRUE), m_bLastPagesOffered(FALSE),
      m_nPrevChildID(-1), m_nActiveChildID(-1),
      m_nReportTyping(0), m_bBusy(FALSE)
{
    // GetToolBar hands these slots out as they are, so they start as NULL and callers such as
    // OnToggleToolBar can test for a missing bar.
    for (CXTPToolBar*& pBar : m_pToolBars)
        pBar = NULL;
    // The trading library's deal manager, as the order bars use it (the logout's notice names
    // its active service).
    m_pDealMgr = &DealMgr;
}

CMainFrame::~CMainFrame()
{
    // The document manager deletes the templates.
    delete m_pColorSet;
    delete m_pTradeMenuButton;
}

// Loads the default colour set, then selects this frame's stored preset; a store that does not
// open gives preset 0. OnCreate runs it ahead of the bars and work windows, so the preset is in
// place when they are made.
void CMainFrame::LoadColorScheme()
{
    CAppFolders::LoadDefaultColorSet(m_pColorSet);
    CAppRegConfig store;
    int nPreset = store.Open(m_nIndex) ? store.LoadInt("Setting", "ColorSet", 0) : 0;
    m_pColorSet->SelectPreset(nPreset);
    m_pColorSet->SetPresetIndex(nPreset);
}

// The command's offset is the preset index: ID_COLORSCHEME_FIRST gives 0, the id two above it
// gives 2. The choice takes effect even when the settings store does not open; it is then just not
// kept.
void CMainFrame::OnColorScheme(UINT nID)
{
    const int nPreset = (int)nID - ID_COLORSCHEME_FIRST;
    m_pColorSet->SelectPreset(nPreset);
    m_pColorSet->SetPresetIndex(nPreset);
    CAppRegConfig store;
    if (store.Open(m_nIndex))
        store.SaveInt("Setting", "ColorSet", nPreset);
    // Comes last, so that windows repainting on it find the new preset. It goes down through
    // nested children, including windows without a permanent MFC object.
    SendMessageToDescendants(WM_OVK_COLORCHANGED, 0, 0, TRUE, FALSE);
}

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    // Without FWS_ADDTOTITLE, MFC does not add a document name to the caption; OnUpdateFrameTitle
    // composes the text instead.
    cs.style &= ~FWS_ADDTOTITLE;
    cs.style |= WS_CLIPCHILDREN;
    if (!CXTPMDIFrameWnd::PreCreateWindow(cs))
        return FALSE;
    // A copy of the MDI frame class with room for the frame number; all frames share it, so a
    // registration that fails because the class exists is fine.
    WNDCLASSA wndcls;
    HINSTANCE hInst = AfxGetInstanceHandle();
    if (!::GetClassInfoA(hInst, MAINFRAME_CLASSNAME, &wndcls))
    {
        if (!::GetClassInfoA(hInst, cs.lpszClass, &wndcls))
            return FALSE;
        wndcls.lpszClassName = MAINFRAME_CLASSNAME;
        // The extra bytes hold the frame index, which OnCreate writes at offset 0 with
        // SetWindowLongA. Without them that write would fail.
        wndcls.cbWndExtra = sizeof(LONG);
        wndcls.hIcon = ::LoadIconA(AfxFindResourceHandle(MAKEINTRESOURCEA(IDR_MAINFRAME), RT_GROUP_ICON),
                                   MAKEINTRESOURCEA(IDR_MAINFRAME));
        ::RegisterClassA(&wndcls);
    }
    cs.lpszClass = MAINFRAME_CLASSNAME;
    return TRUE;
}

// MFC asks here for the popup that should list the open MDI children. NULL means that no menu gets
// such a list.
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
    COVToolBar::SetCommandBarFont(pBars->GetPaintManager()->GetRegularFont());
}

// The order is fixed: the status bar and the menu bar both need the command bars, so these come
// first. A FALSE from a step here makes OnCreate return -1, which stops the window's creation.
BOOL CMainFrame::CreateFrameBars()
{
    if (!InitCommandBars(RUNTIME_CLASS(COVBarsMgr)))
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
    m_wndStatusBar.SetClock(0);
    // Needs the status bar's window: without it UpdateConnectionState would set the title and
    // leave the icon alone.
    UpdateConnectionState();
    // The menu bar replaces the window's own menu.
    if (pBars->SetMenu("OVK Menu", IDR_MAINFRAME) == NULL)
        return FALSE;
    ApplyMenuBarItems();
    // The handle is read before SetMenu detaches it. A detached menu is no longer destroyed with
    // its window, so it has to be destroyed here.
    HMENU hMenu = ::GetMenu(m_hWnd);
    ::SetMenu(m_hWnd, NULL);
    if (hMenu != NULL)
        ::DestroyMenu(hMenu);
    // MFC goes back to m_hMenuDefault when it restores the frame's own menu, so it must not keep
    // the handle just destroyed.
    m_hMenuDefault = NULL;
    return CreateToolbars();
}

// Creates the bars by position from kDialogBars, then the hidden HTML control. The bars are given
// the shared font setting, so OnCreate sets its size before this call.
BOOL CMainFrame::CreateDialogBars()
{
    CFrameDialogBar* bars[] = {&m_wndInspectBar, &m_wndNewsReadBar, &m_wndNoticeBar, &m_wndBottomNewsBar};
    for (int i = 0; i < 4; i++)
        if (!bars[i]->Create(this, kDialogBars[i].nTitle, kDialogBars[i].nBarID, &GetBarFontSetting()))
            return FALSE;
    // Escape closes the price inspector's floating frame.
    if (CFrameWnd* pInspectFrame = m_wndInspectBar.GetInspectFrame())
        m_hInspectorWnd = pInspectFrame->m_hWnd;
    if (!m_wndHtml.Create(NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, ID_MAINFRAME_HTMLCTRL))
        return FALSE;
    m_wndHtml.Navigate("about:blank");
    m_wndHtml.ShowWindow(SW_HIDE);
    return TRUE;
}

// Bars without a window are skipped, so the answer is NULL before CreateDialogBars as well as for
// an unknown id. ShowDialogBar accepts that NULL, which lets the two calls be chained.
CFrameDialogBar* CMainFrame::GetDialogBar(UINT nBarID)
{
    CFrameDialogBar* bars[] = {&m_wndInspectBar, &m_wndNewsReadBar, &m_wndNoticeBar, &m_wndBottomNewsBar};
    for (CFrameDialogBar* pBar : bars)
        if (pBar->GetSafeHwnd() != NULL && (UINT)pBar->GetDlgCtrlID() == nBarID)
            return pBar;
    return NULL;
}

// Returns the pointer it was given even if nothing was shown, so the result does not tell whether
// the bar has a window. The last FALSE asks MFC to apply the change at once, without delay.
CControlBar* CMainFrame::ShowDialogBar(CControlBar* pBar, BOOL bShow)
{
    if (pBar != NULL && pBar->GetSafeHwnd() != NULL)
        ShowControlBar(pBar, bShow, FALSE);
    return pBar;
}

// An index outside the array gives NULL, the same answer as an empty slot, so callers need one
// test for both cases.
CXTPToolBar* CMainFrame::GetToolBar(int nIndex) const
{
    return nIndex >= 0 && nIndex < MAINFRAME_TOOLBARS ? m_pToolBars[nIndex] : NULL;
}

// Returning -1 makes the window's creation fail. That happens when the tool manager, the bars or
// the menus cannot be set up, while missing order bars or a settings store that does not open are
// tolerated.
int CMainFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CXTPMDIFrameWnd::OnCreate(lpcs) == -1)
    {
        ShowMessageId(NULL, 35021);
        return -1;
    }
    LoadColorScheme();
    // The drawing tools of this frame's chart windows.
    if (!m_toolMgr.Init(this))
        return -1;
    // The page windows' and the trading window's templates make their child frames here.
    m_pPageTemplate = new CFrameDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CovDoc),
                                            RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(CovView));
    m_pPageTemplate->SetOwnerFrame(this);
    // From here the document manager owns the template. The member stays a plain pointer, used
    // later to open pages in the work windows.
    m_docManager.AddDocTemplate(m_pPageTemplate);
    m_pTradeTemplate = new CFrameDocTemplate(IDR_TRADEFRAME, RUNTIME_CLASS(CovDoc),
                                             RUNTIME_CLASS(CChildFrame), RUNTIME_CLASS(COvtView));
    m_pTradeTemplate->SetOwnerFrame(this);
    m_docManager.AddDocTemplate(m_pTradeTemplate);
    // The base title, which OnUpdateFrameTitle reads back with GetTitle. It must be set before
    // CreateFrameBars, because UpdateConnectionState composes the caption during that call.
    SetTitle(LoadAppString(kTitleId));
    ::SetWindowLongA(m_hWnd, 0, m_nIndex);
    if (!CreateFrameBars())
        return -1;
    RecalcLayout();
    // The frame hears the login and market-data notices.
    if (GetQuoteDataMgr() != NULL)
        GetQuoteDataMgr()->AddListener(m_hWnd);
    // The price-inspect and news bars share one font setting.
    GetBarFontSetting().SetSize(kBarFontSize);
    if (!CreateDialogBars())
        return -1;
    // Without the trading library the market windows open without order bars.
    if (!SetupDockingPanes())
        OvLog()(3).Write("Frame %d: no order bars (trading library not there)", m_nIndex);
    // The recent pages of this frame; the menus and the favourites watcher.
    m_recentPages.SetMaxCount(CRecentPageList::DefaultSlots);
    CAppRegConfig store;
    if (store.Open(m_nIndex))
        m_recentPages.Load(store);
    if (GetAppConfig().IsLoaded())
    {
        if (!BuildMenus())
            return -1;
    }
    else
    {
        // Without a loaded configuration no menus are built, but the pools still get the id ranges
        // that the message map's range entries are written for.
        m_menuPool.SetRange(MenuPoolFirst, MenuPoolLast);
        m_favouritesPool.SetRange(FavouritesPoolFirst, FavouritesPoolLast);
        m_symbolPool.SetRange(SymbolPoolFirst, SymbolPoolLast);
    }
    SetTimer(TimerRefresh, RefreshInterval, NULL);
    // Posted, not sent, so the offer is handled from the message loop after the creation has
    // returned.
    PostMessage(WM_COMMAND, ID_OFFER_LAST_PAGES, 0);
    return 0;
}

void CMainFrame::OnDestroy()
{
    // Leaving the manager's list may ask to close the program when this was the last frame.
    IFrameOwner* pFrameMgr = m_pFrameMgr;
    // Cleared at the start, so that code reached during the teardown, such as OnUpdateFrameTitle,
    // sees a frame without a manager. The local copy serves the RemoveFrame call at the end.
    m_pFrameMgr = NULL;
    KillTimer(TimerRefresh);
    KillTimer(TimerRetry);
    StopPendingTimer();
    PlayBusyAnimation(FALSE);
    if (m_pLastPagesDlg != NULL)
    {
        // The last pages' dialog still asking: it goes with the frame.
        m_pLastPagesDlg->DestroyWindow();
        delete m_pLastPagesDlg;
        m_pLastPagesDlg = NULL;
        // Keeps the guard's count of open dialogs in step, since OnTimer refreshes the commands
        // for as long as that count is above zero.
        CDialogGuard::RemoveOpen();
    }
    m_favouritesWatcher.Stop();
    DestroyTopMenus();
    if (m_hFavouritesMenu != NULL)
        ::DestroyMenu(m_hFavouritesMenu);
    m_hFavouritesMenu = NULL;
    // OnClose removes the listener too, so this is the second call after a normal close and the
    // first when the window is destroyed without one.
    if (GetQuoteDataMgr() != NULL)
        GetQuoteDataMgr()->RemoveListener(m_hWnd);
    // The panes go while the frame's window is still there, ahead of the base class's own
    // teardown.
    TeardownDockingPanes();
    CXTPMDIFrameWnd::OnDestroy();
    // From here GetToolBar answers NULL, so a late command finds no bar instead of a stale
    // pointer.
    for (CXTPToolBar*& pBar : m_pToolBars)
        pBar = NULL;
    if (m_wndHtml.GetSafeHwnd() != NULL)
        m_wndHtml.DestroyWindow();
    if (pFrameMgr != NULL)
        pFrameMgr->RemoveFrame(this);
}

// Goes through stages: a print preview is closed, the user is asked, and modified documents are
// offered for saving. The state is stored and the window hidden only after these have passed. A
// refusal keeps this frame open and also cancels a close of all frames.
void CMainFrame::OnClose()
{
    BringWindowToTop();
    // A close of one frame stops when refused; a close of all frames is then cancelled too.
    CovView* pView = dynamic_cast<CovView*>(GetActivePageView());
    if (pView != NULL && pView->IsPrintPreview())
    {
        // The preview closes first.
        SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE, 0);
        // When just this frame is closing, the request is used up by leaving the preview and the
        // user has to close again. In a close of all frames the code goes on to the question.
        if (m_pFrameMgr == NULL || !m_pFrameMgr->IsClosing())
            return;
    }
    if (ShowMessageId(this, kCloseQuestionId, MB_YESNO | MB_ICONQUESTION) == IDNO)
    {
        if (m_pFrameMgr != NULL)
            m_pFrameMgr->CancelClosing();
        return;
    }
    // Stopped before the documents are offered for saving, so auto-play starts no new tick
    // meanwhile. It stays stopped if the user then refuses.
    StopPendingTimer();
    if (!m_docManager.SaveAllModified())
    {
        if (m_pFrameMgr != NULL)
            m_pFrameMgr->CancelClosing();
        return;
    }
    // Must run before the documents close, while the bars and the active work window can still be
    // read.
    SaveClosingState();
    ShowWindow(SW_HIDE);
    m_docManager.CloseAllDocuments(FALSE);
    if (GetQuoteDataMgr() != NULL)
        GetQuoteDataMgr()->RemoveListener(m_hWnd);
    CXTPMDIFrameWnd::OnClose();
}

void CMainFrame::SaveClosingState()
{
    SaveBarLayout();
    SaveCustomBars();
    SaveFrameSettings();
    SaveLastPages();
    CAppRegConfig store;
    // The stored value is the key of the active work window, or the initial -1 if no window became
    // active.
    if (store.Open(m_nIndex))
        store.SaveInt("Setting", "LastChild", m_nActiveChildID);
}

// A missing application context counts as ready; otherwise its start-up state decides. OnCmdMsg
// and OnCommand both ask here, so a command is greyed and refused by the same test.
BOOL CMainFrame::IsCommandReady()
{
    IAppContext* pApp = GetAppContext();
    return pApp == NULL || pApp->IsInitStateReady();
}

BOOL CMainFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // Until the program is ready, update requests end here: the item is disabled, and TRUE stops
    // the routing so that no handler enables it again. A call with pHandlerInfo only looks for a
    // handler, so the item is left untouched.
    if (nCode == CN_UPDATE_COMMAND_UI && !IsCommandReady())
    {
        if (pExtra != NULL && pHandlerInfo == NULL)
            static_cast<CCmdUI*>(pExtra)->Enable(FALSE);
        return TRUE;
    }
    return CXTPMDIFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // TRUE reports the command as handled, so a menu, toolbar or accelerator command that arrives
    // during start-up is dropped and not kept for later.
    if (!IsCommandReady())
        return TRUE;
    if (LOWORD(wParam) == ID_APP_EXIT)
    {
        // Closes this frame only; the program ends with its last frame.
        PostMessage(WM_CLOSE);
        return TRUE;
    }
    return CXTPMDIFrameWnd::OnCommand(wParam, lParam);
}

void CMainFrame::OnToggleToolBar(UINT nID)
{
    // The command's offset is the toolbar index, so ID_VIEW_TOOLBAR_FIRST itself means slot 0.
    CXTPToolBar* pBar = GetToolBar((int)(nID - ID_VIEW_TOOLBAR_FIRST));
    CXTPCommandBars* pBars = GetCommandBars();
    if (pBar != NULL && pBars != NULL)
        pBars->ShowCommandBar(pBar, !pBar->IsVisible());
}

void CMainFrame::OnUpdateToggleToolBar(CCmdUI* pCmdUI)
{
    CXTPToolBar* pBar = GetToolBar((int)(pCmdUI->m_nID - ID_VIEW_TOOLBAR_FIRST));
    pCmdUI->Enable(pBar != NULL);
    pCmdUI->SetCheck(pBar != NULL && pBar->IsVisible() ? 1 : 0);
}

// Builds the caption as "title [state]". With more than one child a third part follows: the report
// text, the trade host's current tab, or the window number counted from 1, so key 0 shows as [1].
// It is called at idle and after each activation, login or tab change that matters to the text, so
// it must stay cheap and repeatable.
void CMainFrame::OnUpdateFrameTitle(BOOL /*bAddToTitle*/)
{
    if (m_hWnd == NULL)
        return;
    // Another work window: the menu bar shows the popups of its document template at once.
    if (CXTPCommandBars* pBars = GetCommandBars())
        if (CXTPMenuBar* pMenuBar = pBars->GetMenuBar())
            pMenuBar->ShowDocTemplateControls(CXTPCommandBar::GetActiveDocTemplate(this));
    const CString strTitle = GetTitle();
    // Without a manager no login is known: "未登入".
    const CString strState = m_pFrameMgr != NULL ? m_pFrameMgr->GetLoginStateText() : LoadAppString(kNotLoggedInId);
    CString strText;
    if (m_arrChildren.GetSize() <= 1)
        strText.Format("%s [%s]", (LPCTSTR)strTitle, (LPCTSTR)strState);
    else
    {
        const int nType = m_wndStatusBar.GetSafeHwnd() != NULL ? m_wndStatusBar.GetTabTypeOfKey(m_nActiveChildID) : 0;
        if (nType == TAB_REPORT)
            strText.Format("%s [%s][%s]", (LPCTSTR)strTitle, (LPCTSTR)strState, (LPCTSTR)LoadAppString(kReportTabTextId));
        else if (nType == TAB_TRADE)
        {
            // The host's current tab, "交易" without one.
            COvtView* pHost = GetTradeViewHost();
            CString strHost = pHost != NULL ? pHost->GetCurrentTabCaption() : CString();
            if (strHost.IsEmpty())
                strHost = LoadAppString(kTradeTabTextId);
            strText.Format("%s [%s][%s]", (LPCTSTR)strTitle, (LPCTSTR)strState, (LPCTSTR)strHost);
        }
        else
            strText.Format("%s [%s][%d]", (LPCTSTR)strTitle, (LPCTSTR)strState, m_nActiveChildID + 1);
    }
    // Equal text is not set again, which spares the caption a repaint at idle. A caption that MDI
    // has extended with a child's name differs from strText, so the next call puts it right.
    CString strOld;
    GetWindowText(strOld);
    if (strOld == strText)
        return;
    // The MDI frame keeps the text as its title and adds the maximised child's caption, both
    // now and whenever a child changes: the text is set again without it, here and at idle.
    SetWindowText(strText);
    ::DefWindowProcA(m_hWnd, WM_SETTEXT, 0, (LPARAM)(LPCTSTR)strText);
}

void CMainFrame::SetTradeViewHost(COvtView* pHost)
{
    m_pTradeHost = pHost;
}

// Loads the trade configuration on first demand, under the active service's id, and later returns
// what is loaded. Without a deal manager nothing is loaded and the result can be NULL, so callers
// must check it.
CTradeLayoutConfig* CMainFrame::GetTradeLayout()
{
    if (m_dockManager.GetGroupDocs() == NULL && m_dockManager.GetDealMgr() != NULL)
        m_dockManager.LoadTradeConfiguration(m_dockManager.GetDealMgr()->GetActServiceTSID());
    return m_dockManager.GetGroupDocs();
}

void CMainFrame::RefreshTradeTitle()
{
    OnUpdateFrameTitle(TRUE);
}

// Maps the login connection state to an icon kind: state 0 gives 2, state 1 gives 3, states 2 and
// 3 give 1. A failed query or another state gives 0. The title is refreshed even when there is no
// status bar yet.
void CMainFrame::UpdateConnectionState()
{
    OnUpdateFrameTitle(TRUE);
    if (m_wndStatusBar.GetSafeHwnd() == NULL)
        return;
    int nKind = 0;
    int nState = -1;
    switch (QueryLoginConnState(nState) ? nState : -1)
    {
    case 0: nKind = 2; break;
    case 1: nKind = 3; break;
    case 2:
    case 3: nKind = 1; break;
    default: break;
    }
    // Compared before the new icon is set, because afterwards the old kind is gone. The manager
    // hears OnConnected only on the change into kind 1, so repeated calls in that state do not
    // notify it again.
    const BOOL bChanged = m_wndStatusBar.GetConnectionKind() != nKind;
    m_wndStatusBar.SetConnectionIcon(nKind);
    if (nKind == 1 && bChanged && m_pFrameMgr != NULL)
        m_pFrameMgr->OnConnected(TRUE);
}

// Negative keys are refused and page keys below WORKWND_PAGES are allowed at any time. Higher keys
// need both trading enabled in the status bar and a live connection.
BOOL CMainFrame::IsWorkWindowAllowed(int nID) const
{
    if (nID < 0)
        return FALSE;
    if (nID < WORKWND_PAGES)
        return TRUE;
    return m_wndStatusBar.IsTradingEnabled() && ::IsConnected();
}

// The type of the tab, not the key, picks the template: a trade tab takes the trade template, and
// other tabs or a missing status bar take the page template. The opened address is the module link
// for entry "0".
BOOL CMainFrame::OpenDefaultInWorkWindow(int nID)
{
    CFrameDocTemplate* pTemplate =
        m_wndStatusBar.GetSafeHwnd() != NULL && m_wndStatusBar.GetTabTypeOfKey(nID) == TAB_TRADE ? m_pTradeTemplate
                                                                                                   : m_pPageTemplate;
    if (pTemplate == NULL)
        return FALSE;
    return pTemplate->OpenPage(CPageLink::Format(CPageLink::SchemeModule, "0", NULL), nID, OPEN_FLAG_NO_RECENT) != NULL;
}

// The second stage of start-up, for a window that already exists. The work windows come first,
// then layouts and settings, then the start and last pages, and the frame is shown at the end with
// its content in place. A page window that fails to open gives FALSE; a failing report or trade
// window does not.
BOOL CMainFrame::ShowMainFrame()
{
    for (int nID = 0; nID < WORKWND_PAGES; nID++)
        if (!OpenDefaultInWorkWindow(nID))
            return FALSE;
    if (m_wndStatusBar.IsTradingEnabled())
        OpenDefaultInWorkWindow(WORKWND_REPORT);
    OpenDefaultInWorkWindow(WORKWND_TRADE);
    RestoreBarLayout();
    m_bStatusBarShown = m_wndStatusBar.IsWindowVisible();
    LoadCustomBars();
    LoadFrameSettings();
    // Shown by the setting just read.
    m_wndBottomNewsBar.Init();
    if (!OpenStartPages())
        return FALSE;
    ReopenLastPages();
    // Must come before the maximising, since Windows maximises a window on the monitor where it
    // stands.
    PlaceOnMonitor();
    ShowWindow(SW_SHOWMAXIMIZED);
    if (m_pLastPagesDlg != NULL && m_pLastPagesDlg->GetSafeHwnd() != NULL)
        m_pLastPagesDlg->CenterWindow(this);   // over the frame where it stands now
    OnUpdateFrameTitle(TRUE);
    RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    return TRUE;
}

BOOL CMainFrame::OpenStartPages()
{
    // Each page window tries the home document first. If none is configured or it does not open,
    // the window is opened with a NULL address, and only a failure of that ends the start.
    const CString strHome = GetAppConfig().GetHomeDoc();
    for (int nID = 0; nID < WORKWND_PAGES; nID++)
    {
        ActivateChildFrame(nID, FALSE, FALSE);
        if (!strHome.IsEmpty() && m_pPageTemplate->OpenPage(strHome, nID, OPEN_FLAG_NO_RECENT) != NULL)
            continue;
        if (m_pPageTemplate->OpenPage(NULL, nID, OPEN_FLAG_NO_RECENT) == NULL)
            return FALSE;
    }
    // The loop leaves the last page window active, so the first one is brought back.
    ActivateChildFrame(0, FALSE, FALSE);
    return TRUE;
}

// The stored monitor is looked up under the frame's index, with -1 for none. FALSE means that no
// usable work area was found and the window stays where it is; ShowMainFrame goes on regardless.
BOOL CMainFrame::PlaceOnMonitor()
{
    CMonitorLayout& layout = GetMonitorLayout();
    if (layout.GetCount() == 0)
        layout.Enumerate();
    CAppRegConfig store;
    const int nLast = store.Open(m_nIndex) ? store.LoadInt("Setting", "LastMonitor", -1) : -1;
    const int nMonitor = layout.InitialMonitor(nLast);
    CRect rc = nMonitor >= 0 ? layout.GetWorkRect(nMonitor) : CRect();
    if (rc.IsRectEmpty())
        return FALSE;
    MoveWindow(&rc, FALSE);
    return TRUE;
}

// The base class fills in its values first, so the limit worked out for the window's current
// monitor is not overwritten.
void CMainFrame::OnGetMinMaxInfo(MINMAXINFO* pInfo)
{
    CXTPMDIFrameWnd::OnGetMinMaxInfo(pInfo);
    CMonitorLayout& layout = GetMonitorLayout();
    layout.AdjustMaxTrackSize(layout.MonitorOfWindow(m_hWnd), pInfo->ptMaxTrackSize);
}

// With one monitor the proposed position stands. With more, the layout receives this frame's
// index, its present rectangle and its minimised state and can change pPos in place, ahead of the
// base class.
void CMainFrame::OnWindowPosChanging(WINDOWPOS* pPos)
{
    CMonitorLayout& layout = GetMonitorLayout();
    if (layout.GetCount() > 1 && pPos != NULL)
    {
        CRect rc;
        GetWindowRect(&rc);
        layout.EnumFrames();
        layout.AdjustWindowPos(m_nIndex, rc, IsIconic(), pPos);
    }
    CXTPMDIFrameWnd::OnWindowPosChanging(pPos);
}

void CMainFrame::RecalcLayout(BOOL bNotify)
{
    if (m_hWnd == NULL)
        return;
    // The base class lays the MDI client out over the full free area first, and the docked panes
    // then cut their share from it. In the other order the base call would undo the room made for
    // the panes.
    CXTPMDIFrameWnd::RecalcLayout(bNotify);
    // Docked order bars take their room from the work windows' area.
    if (m_dockManager.GetSite() == this && m_hWndMDIClient != NULL && m_dockManager.GetPaneCount() > 0)
    {
        CRect rc;
        ::GetWindowRect(m_hWndMDIClient, &rc);
        ScreenToClient(&rc);
        // The copy lets an unchanged area skip the move: a client 1000 pixels wide that comes back
        // 800 wide is moved, one that comes back 1000 wide and otherwise equal is left alone.
        const CRect rcBefore(rc);
        m_dockManager.LayoutDockedPanes(rc);
        if (rc != rcBefore)
            ::MoveWindow(m_hWndMDIClient, rc.left, rc.top, rc.Width(), rc.Height(), TRUE);
    }
}

void CMainFrame::OnIdleUpdate()
{
    if (m_hWnd == NULL)
        return;
    // The current tool hears where the pointer stands over the active pane.
    if (IsWindowEnabled())
        m_toolMgr.HoverActivePane();
    OnUpdateFrameTitle(TRUE);
    // Restricted to windows with a permanent MFC object, because this is an MFC message that plain
    // Windows controls do not know. The TRUE in wParam disables items that have no handler.
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
}

// Does nothing while the frame is disabled, as it is under an ordinary modal dialog. The refresh
// from OnTimer therefore matters for dialogs that leave the frame enabled.
void CMainFrame::IdleRefresh(BOOL bBroadcast)
{
    if (m_hWnd == NULL || !IsWindowEnabled())
        return;
    if (m_wndStatusBar.GetSafeHwnd() != NULL)
        m_wndStatusBar.RefreshOrderBarLabels();
    if (bBroadcast)
    {
        // OnIdleUpdate reaches only the descendants, so the frame gets the message itself first.
        SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
        OnIdleUpdate();
    }
}

// The auto-play and retry timers just post their message or command, so the work runs from the
// message loop and not inside the timer handler. Timer ids not listed here belong to the base
// class.
void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    switch (nIDEvent)
    {
    case TimerRefresh:
        // A dialog's own message loop leaves the application no idle time: the frame's
        // commands are brought up to date here while a guarded one is open.
        if (CDialogGuard::GetOpenCount() > 0)
            IdleRefresh(TRUE);
        return;
    case TimerAutoPlay:
        PostMessage(WM_OVK_AUTOPLAYTICK, 0, 0);
        return;
    case TimerRetry:
        PostMessage(WM_COMMAND, ID_OFFER_LAST_PAGES, 0);
        return;
    default:
        CXTPMDIFrameWnd::OnTimer(nIDEvent);
    }
}

void CMainFrame::SetSymbolEntryText(LPCTSTR pszText)
{
    SetSymbolEntryText(pszText, FALSE);
}

void CMainFrame::SetSymbolEntryText(LPCTSTR pszText, BOOL bFocus)
{
    // Only a page whose content takes typed symbols hands text to the box.
    CovView* pView = dynamic_cast<CovView*>(GetActivePageView());
    CChildViewWnd* pChild = pView != NULL ? pView->GetChildWnd() : NULL;
    if (pChild == NULL || !pChild->AcceptsTypedSymbol())
        return;
    CWnd* pBox = FindSymbolEntryBox();
    if (pBox == NULL)
        return;
    if (bFocus)
        pBox->SetFocus();
    pBox->SetWindowText(pszText != NULL ? pszText : "");
    // The caret goes behind the text, so typing continues it: after "23" has been put in, a typed
    // 3 makes "233".
    const int nLen = pBox->GetWindowTextLength();
    pBox->SendMessage(EM_SETSEL, nLen, nLen);
    pBox->SendMessage(EM_SCROLLCARET, 0, 0);
}

CString CMainFrame::GetSymbolEntryText() const
{
    CString str;
    // The search for the box is not a const method, hence the cast. Without a box the result is an
    // empty string.
    CWnd* pBox = const_cast<CMainFrame*>(this)->FindSymbolEntryBox();
    if (pBox != NULL)
        pBox->GetWindowText(str);
    return str;
}

void CMainFrame::OnSymbolEntry()
{
    // F9: the visible box's text run as "go".
    CString str = GetSymbolEntryText();
    // An empty or missing box does not stop the command; it then runs with an empty string.
    str.Trim();
    OvLog()(8).Write("Symbol entry: %s", (LPCTSTR)str);
    RunEntryCommand(ID_SYMBOL_GO, str);
}

void CMainFrame::SetClockText(LPCTSTR pszText)
{
    m_strClockText = pszText != NULL ? pszText : "";
    if (m_wndStatusBar.GetSafeHwnd() == NULL)
        return;
    if (m_strClockText.IsEmpty())
    {
        m_wndStatusBar.SetClock(0);   // no server time yet: the local clock
        return;
    }
    // Only the part behind the last space is shown, padded on both sides: "day 13:45" becomes "
    // 13:45 ", and a text without a space is shown whole.
    const int nSpace = m_strClockText.ReverseFind(' ');
    CString strPane = " " + (nSpace >= 0 ? m_strClockText.Mid(nSpace + 1) : m_strClockText) + " ";
    m_wndStatusBar.SetPaneText(m_wndStatusBar.CommandToIndex(ID_INDICATOR_CLOCK), strPane);
}

// A system command such as moving or minimising interrupts the status bar's notice before the base
// class acts on it.
void CMainFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    m_wndStatusBar.InterruptNotice();
    CXTPMDIFrameWnd::OnSysCommand(nID, lParam);
}

// The command's offset is the tab key, so ID_SWITCH_TAB_FIRST + 2 means key 2. Moving to another
// tab stops auto-play and the busy animation, while choosing the active one leaves them running.
// SwitchTradeWindow is asked first, and the plain activation follows only when it declines.
void CMainFrame::OnSwitchTab(UINT nID)
{
    if ((int)(nID - ID_SWITCH_TAB_FIRST) != m_nActiveChildID)
    {
        StopPendingTimer();
        PlayBusyAnimation(FALSE);
    }
    if (SwitchTradeWindow((int)(nID - ID_SWITCH_TAB_FIRST)))
        return;
    ActivateChildFrame((int)(nID - ID_SWITCH_TAB_FIRST), TRUE, TRUE);
}

// Goes through OnSwitchTab, so that auto-play and the animation are stopped as for a numbered tab.
// A negative key, as without a status bar, does nothing.
void CMainFrame::OnSwitchTradeTab()
{
    const int nKey = m_wndStatusBar.GetSafeHwnd() != NULL ? m_wndStatusBar.GetFirstTradeTabKey() : -1;
    if (nKey >= 0)
        OnSwitchTab(ID_SWITCH_TAB_FIRST + nKey);
}

void CMainFrame::OnSwitchReportTab()
{
    // The key alone is not enough: the tab under it must currently be of the report type, or the
    // command is ignored.
    if (m_wndStatusBar.GetSafeHwnd() != NULL && m_wndStatusBar.GetTabTypeOfKey(kReportKey) == TAB_REPORT)
        OnSwitchTab(ID_SWITCH_TAB_FIRST + kReportKey);
}

BOOL CMainFrame::OpenChildPage(int nChild, LPCTSTR pszPage, BOOL bFlag)
{
    // TRUE opens the page without flags; FALSE adds OPEN_FLAG_NO_RECENT.
    return OpenInChild(pszPage, nChild, bFlag ? 0 : OPEN_FLAG_NO_RECENT) != NULL;
}

// Switches the report tab and window on or off. Switching on needs a match-report application mode
// as well as bOn. TRUE means that the requested state was reached: the tab is there after
// switching on, or was removed after switching off. While trading is enabled a switch-off leaves
// the tab alone and answers FALSE.
BOOL CMainFrame::SetMatchReportState(BOOL bOn)
{
    if (m_wndStatusBar.GetSafeHwnd() == NULL)
        return FALSE;
    // Only a match-report user has the report window; a normal user's login switches it off.
    IAppContext* pApp = GetAppContext();
    const BOOL bMatchUser = pApp != NULL && IsMatchReportAppMode(pApp->GetAppMode());
    m_wndStatusBar.SetMatchReportEnabled(bOn && bMatchUser);
    if (!bOn || !bMatchUser)
    {
        // Trading keeps its report tab and window.
        if (m_wndStatusBar.IsTradingEnabled())
            return FALSE;
        // The report window must not stay active once its tab goes, so the first page window takes
        // over beforehand.
        if (m_nActiveChildID == WORKWND_REPORT)
            ActivateChildFrame(0, TRUE, TRUE);
        // The removal stands first in the expression so that it runs in both cases. A request to
        // switch on that was refused for the mode still answers FALSE through !bOn.
        return m_wndStatusBar.RemoveReportTab() && !bOn;
    }
    m_wndStatusBar.AddReportTab();
    if (!HasChildFrame(WORKWND_REPORT))
    {
        // Opening the report window can make it the active one, so the window the user was in is
        // remembered and brought back. A value of -1 means there was none.
        const int nBack = m_nActiveChildID;
        if (!OpenDefaultInWorkWindow(WORKWND_REPORT))
            return FALSE;
        if (nBack >= 0 && nBack != WORKWND_REPORT)
            ActivateChildFrame(nBack, TRUE, TRUE);
    }
    return m_wndStatusBar.GetTabTypeOfKey(WORKWND_REPORT) == TAB_REPORT;
}

void CMainFrame::UpdateControlBars(int /*nFirst*/, int /*nSecond*/)
{
    RecalcLayout();
}

BOOL CMainFrame::OpenModuleEntry(LPCTSTR pszEntry)
{
    m_strModuleEntry = pszEntry != NULL ? pszEntry : "";
    // The report window is created on demand, since the link opens in it. The entry text is
    // already stored at this point and stays so if the creation fails.
    if (!HasChildFrame(WORKWND_REPORT) && !OpenDefaultInWorkWindow(WORKWND_REPORT))
        return FALSE;
    return OpenLinkInWorkWindow(WORKWND_REPORT, m_strModuleEntry, OPEN_FLAG_NO_RECENT);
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
    // A frame that is already found under its id is not added twice. The array holds plain
    // pointers, so a frame has to be taken out with RemoveChildFrame before it is deleted.
    if (pFrame != NULL && FindChildFrame(pFrame->GetFrameID()) != pFrame)
        m_arrChildren.Add(pFrame);
}

void CMainFrame::RemoveChildFrame(CChildFrame* pFrame)
{
    // Runs backwards, so that removing an entry does not shift those still to be checked.
    for (INT_PTR i = m_arrChildren.GetSize() - 1; i >= 0; i--)
        if (m_arrChildren[i] == pFrame)
            m_arrChildren.RemoveAt(i);
}

// Returns the first frame with this id in the order of adding. Negative ids give NULL, so the -1
// that stands for "no window" can be passed in as it is.
CChildFrame* CMainFrame::FindChildFrame(int nID) const
{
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

// Makes the work window with this key the active one and brings layout, tab and title into line.
// The layout for the new tab is applied while m_nActiveChildID still names the old window, and the
// key changes after the MDI activation. FALSE means that there is no such window, and nothing has
// changed then.
BOOL CMainFrame::ActivateChildFrame(int nID, BOOL bRedraw, BOOL /*bUpdate*/)
{
    CChildFrame* pFrame = FindChildFrame(nID);
    if (pFrame == NULL || pFrame->GetSafeHwnd() == NULL)
        return FALSE;
    if (nID != m_nActiveChildID && m_wndStatusBar.GetSafeHwnd() != NULL)
    {
        // Looks at both the new and the old key, because leaving a report tab calls for new tab
        // colours just as entering one does. It has to be worked out before the active key is
        // replaced.
        const BOOL bReport = m_wndStatusBar.GetTabTypeOfKey(nID) == TAB_REPORT ||
                             m_wndStatusBar.GetTabTypeOfKey(m_nActiveChildID) == TAB_REPORT;
        ApplyTabTypeLayout(nID, TRUE);
        if (bReport)
            SelectTabColours(nID);
    }
    // Only a real change moves the previous key. Activating window 2 again would otherwise leave 2
    // as both the previous and the active one.
    if (nID != m_nActiveChildID)
        m_nPrevChildID = m_nActiveChildID;
    if (MDIGetActive() != pFrame)
        MDIActivate(pFrame);
    m_nActiveChildID = nID;
    // Tabs are selected by position, which need not equal the key, so the position is searched
    // for.
    CPageTabCtrl& tabs = m_wndStatusBar.GetTabCtrl();
    for (int i = 0; m_wndStatusBar.GetSafeHwnd() != NULL && i < tabs.GetItemCount(); i++)
        if (tabs.GetKey(i) == nID)
            m_wndStatusBar.SelectTab(i);
    if (bRedraw)
        pFrame->RedrawWindow(NULL, NULL, RDW_INVALIDATE | RDW_ALLCHILDREN);
    OnUpdateFrameTitle(TRUE);
    return TRUE;
}

// NULL when no child is active. The callers here pass the result through dynamic_cast, which turns
// NULL or a view of another type into NULL, so one test covers both.
CView* CMainFrame::GetActivePageView()
{
    CMDIChildWnd* pChild = MDIGetActive();
    return pChild != NULL ? pChild->GetActiveView() : NULL;
}

CovDoc* CMainFrame::OpenInChild(LPCTSTR pszAddress, int nChildID, int nFlags)
{
    if (m_pPageTemplate == NULL)
        return NULL;
    // The cast gives NULL both when the open fails and when the opened document is of another
    // class.
    return dynamic_cast<CovDoc*>(m_pPageTemplate->OpenDocumentInChild(pszAddress, nChildID, nFlags));
}

// The string resource must hold two %s places, first for the path and then for the library's error
// text. That text is fetched here, so calls that could replace it should not come between the
// failure and this one.
int CMainFrame::ShowFileError(UINT nMsgID, LPCTSTR pszPath, UINT nType)
{
    CString strFormat, strText;
    strFormat.LoadString(nMsgID);
    strText.Format(strFormat, pszPath != NULL ? pszPath : "", (LPCTSTR)ovGetErrString());
    return ShowMessage(this, strText, nType);
}

void CMainFrame::SetTradeLogin(LPCTSTR pszAccount, LPCTSTR pszPassword)
{
    m_strTradeAccount = pszAccount != NULL ? pszAccount : "";
    m_strTradePassword = pszPassword != NULL ? pszPassword : "";
}

// An index of 0 or more marks auto-play as running and -1 as stopped, so the values are set only
// once the timer exists. A second start replaces the running timer and begins again at index 0.
void CMainFrame::StartPendingTimer(UINT nElapse)
{
    if (m_hWnd == NULL || SetTimer(TimerAutoPlay, nElapse, NULL) == 0)
        return;
    m_nAutoPlayIndex = 0;
    m_dAutoPlayCountdown = 0.0;
}

// Does nothing when already stopped, which lets OnSwitchTab, OnClose and OnDestroy call it without
// asking first.
void CMainFrame::StopPendingTimer()
{
    if (m_nAutoPlayIndex == -1)
        return;
    if (m_hWnd != NULL)
        KillTimer(TimerAutoPlay);
    m_nAutoPlayIndex = -1;
    m_dAutoPlayCountdown = -1.0;
}

void CMainFrame::PutSymbolText(LPCTSTR pszText, BOOL bFocus)
{
    SetSymbolEntryText(pszText, bFocus);
}

// Both arguments go in and out: they preset the dialog and are overwritten only on OK. After a
// cancel or a refusal by the guard they keep the caller's values.
BOOL CMainFrame::AskSavePagePath(CString& strPath, BOOL& bSystemPage)
{
    // Declared before the dialog, so it is destroyed after it and covers the dialog's whole life.
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return FALSE;
    CSavePageAsDlg dlg(this);
    if (!strPath.IsEmpty())
        dlg.SetPath(strPath);
    dlg.SetSystemPage(bSystemPage);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strPath = dlg.GetPath();
    bSystemPage = dlg.GetSystemPage();
    return TRUE;
}

// Unlike AskSavePagePath, the incoming path does not preset the dialog. It is written only on OK.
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
    // The application mode selects the entry text; without an application context mode 0 is used.
    GetModuleEntryText(pApp != NULL ? pApp->GetAppMode() : 0, str);
    return str;
}

// ---------------------------------------------------------------------------------------------
// Page cells (IPaneHost)

CWnd* CMainFrame::GetActiveContent()
{
    CovView* pView = dynamic_cast<CovView*>(GetActivePageView());
    return pView != NULL ? (CWnd*)pView->GetChildWnd() : NULL;
}

CWnd* CMainFrame::GetActiveToolWnd()
{
    return GetActivePane();
}

void CMainFrame::SetMessageBarText(LPCTSTR pszText)
{
    SetMessageText(pszText);
    // Painted at once, so that the text is seen even if the caller goes on working without
    // handling messages.
    m_wndStatusBar.UpdateWindow();
}

// CInspectFrame::OnClose ends up here. The message to the active pane goes out even when the bar
// was already hidden, so the pane learns of the end either way. The steps to the pane can each
// give NULL, for content without cells or cells without an active frame, and then nobody is told.
void CMainFrame::HideInspectBar(int /*nFlag*/)
{
    if (m_hWnd == NULL)
        return;
    if (m_wndInspectBar.GetSafeHwnd() != NULL && m_wndInspectBar.IsVisible())
        ShowControlBar(&m_wndInspectBar, FALSE, FALSE);
    // The active pane hears that the price inspector ended.
    IPageCells* pCells = dynamic_cast<IPageCells*>(GetActiveContent());
    CPaneFrame* pFrame = pCells != NULL ? pCells->GetActiveFrame() : NULL;
    CPaneWnd* pPane = pFrame != NULL ? pFrame->GetPane() : NULL;
    if (pPane != NULL && pPane->m_hWnd != NULL)
        pPane->SendMessage(WM_OVK_INSPECTSTATE, 0, 0);
}

BOOL CMainFrame::ShowInspectRows(CToolPaneBase* pSource, const ChartPos& pos, int nFreq, int nPanel, int nCount,
                                 const InspectItem* pItems, BOOL bFollow)
{
    if (m_wndInspectBar.GetSafeHwnd() == NULL)
        return FALSE;
    return m_wndInspectBar.Show(pSource, pos, nFreq, nPanel, nCount, pItems, bFollow);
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
    // The symbol travels as a bare pointer, so the message has to be sent and not posted: the
    // caller's text may be gone afterwards. A symbol the view refuses gives a beep, while an empty
    // symbol or a missing view is passed over silently.
    if (pView->CanAcceptSymbol(pszSymbol, TRUE))
        pView->SendMessage(WM_OVK_SHOWSYMBOL, (WPARAM)pszSymbol, 0);
    else
        ::MessageBeep(MB_OK);
}

