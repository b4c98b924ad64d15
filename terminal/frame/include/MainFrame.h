// A main window of the terminal: one per monitor plus extras, numbered from 1. An MDI frame: the
// command bars' menu bar, toolbars and the symbol-entry bar at the top, the main status bar (page
// tabs, notice, connection icon, clock) at the bottom and the MDI client with the work windows
// between them: page windows 0-3, the order-report window 4 while trading is on and the trading
// window 5, made through the page and the trading template. Four hidden dialog bars and a hidden
// HTML control come with it.
#pragma once

#include <afxwin.h>
#include <functional>
#include <memory>
#include <XTPMDIFrameWnd.h>

#include <OVHtmlCtrl.h>

#include "FrameDialogBars.h"
#include "NoticeBar.h"
#include "BottomNewsBar.h"
#include "MainStatusBar.h"
#include "PageFrame.h"
#include "PaneHost.h"
#include "SymbolContext.h"
#include "ToolMgr.h"
#include "RecentPageList.h"
#include "AutoPlayList.h"
#include "OrderBarDock.h"
#include "QuickQueryDlg.h"
#include "CommaList.h"
#include "MenuCommandTable.h"
#include "FolderWatcher.h"
#include "StarCodeMap.h"
#include "NewsBarModeData.h"
#include "TradeViewFrame.h"
#include "PendingOrderStore.h"
#include <GifAnimation.h>

class CTradeMenuButton;
class COVToolBar;
class CSymbolListCombo;
class CColorSet;
class CStockKey;
class CDealMgr;
class CPaneWnd;
class CFrameDocTemplate;
class CXmlPropNode;
class COvtView;
class CovDoc;
class CMenuNode;
class COVSymbolListMgr;
class CXTPPopupBar;
struct XTP_COMMANDBARS_CREATECONTROL;
class IFrameOwner;

#define ID_MAINFRAME_STATUSBAR 0xE801   // the status bar's own id (command 59393)
#define MAINFRAME_STYLE 0xCF8000   // WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE
// The colour scheme commands (black, blue, white and their projector versions) and the message
// the frame sends all its descendants after the scheme changed.
#define ID_COLORSCHEME_FIRST 6401
#define ID_COLORSCHEME_LAST 6406
#define WM_OVK_COLORCHANGED 0x604
// The window class of every main frame; its first four extra bytes hold the frame number.
#define MAINFRAME_CLASSNAME "OVKMainWnd"
// The trading window's template; the hidden HTML control; the dialog bars.
#define IDR_TRADEFRAME 1014
#define ID_MAINFRAME_HTMLCTRL 9563
#define ID_BAR_INSPECT 59425
#define ID_BAR_NEWSREAD 59429
#define ID_BAR_NOTICE 59430
#define ID_BAR_NEWSTICKER 59431
// Work windows: page windows 0-3, the order-report window and the trading window.
#define WORKWND_PAGES 4
#define WORKWND_REPORT 4
#define WORKWND_TRADE 5
// Toolbars 0-5 ("一般", "分析工具", "檢視及編輯", "系統頁面", custom 1 and 2) by 6211-6216.
#define ID_VIEW_TOOLBAR_FIRST 6211
#define ID_VIEW_TOOLBAR_LAST 6216
#define MAINFRAME_TOOLBARS 9
// The auto-play tick the frame posts itself, and the command that offers the last pages.
#define WM_OVK_AUTOPLAYTICK 0x60A
#define ID_OFFER_LAST_PAGES 6013

class CMainFrame : public CXTPMDIFrameWnd, public IPageFrame, public IPaneHost, public ITradeViewFrame, public ITradeAppProp
{
    DECLARE_DYNAMIC(CMainFrame)
public:
    enum
    {
        // Runs the idle refresh while a guarded dialog is open (the dialog's loop gives the
        // application no idle time).
        TimerRefresh = 2,
        RefreshInterval = 250,
        // The auto-play tick (posts 0x60A); a right click or key press in a page window stops it.
        TimerAutoPlay = 3,
        // Offers the pages of the previous run again (command 6013) once no modal dialog is up.
        TimerRetry = 4,
        RetryInterval = 1000
    };

    // The frame keeps the manager that lists it, so that its destruction can leave that list.
    CMainFrame(int nIndex, IFrameOwner* pFrameMgr);
    ~CMainFrame() override;

    int GetFrameIndex() const { return m_nIndex; }
    // After creation: opens the work windows (FALSE, and the frame stays hidden, when a page
    // window cannot be opened), the start pages, then places the frame on a free monitor
    // (the saved "LastMonitor" when free) and shows it maximised.
    BOOL ShowMainFrame();
    // Idle update, called from the application's idle time.
    void OnIdleUpdate();
    // The idle refresh: nothing while the frame is disabled; with bBroadcast the frame and all
    // its windows update their commands.
    void IdleRefresh(BOOL bBroadcast);
    // Refreshes the title and the status bar's connection icon from the connection state
    // (0 logged out: kind 2, 1 connecting: kind 3, 2 or 3 logged in: kind 1, else kind 0); a
    // connection that is up runs the manager's clock step at once.
    void UpdateConnectionState();
    // Whether the application's start-up state is ready; until then the frame's commands are
    // refused and their items disabled.
    static BOOL IsCommandReady();

    CColorSet* GetColorSet() const { return m_pColorSet; }
    CXmlPropNode* GetSettingsNode() const { return m_pSettingsNode; }

    // Symbol entry: the text of the entry box; command 6479 acts on it.
    void SetSymbolEntryText(LPCTSTR pszText);
    CString GetSymbolEntryText() const;
    const CString& GetLastEnteredSymbol() const { return m_strLastSymbol; }

    // The frame manager's clock text; the status bar's clock pane shows its time of day
    // (the part after the last space) as " HH:MM:SS "; without a text it shows the local time.
    void SetClockText(LPCTSTR pszText);
    CString GetClockText() const { return m_strClockText; }
    CMainStatusBar* GetStatusBar() { return &m_wndStatusBar; }

    // Opens the page into the child frame of that id (bFlag: into the recent pages too).
    BOOL OpenChildPage(int nChild, LPCTSTR pszPage, BOOL bFlag);
    void PostOpenRequest(int nKind, LPCTSTR pszText);
    int GetOpenRequestCount() const { return (int)m_arrRequests.GetSize(); }
    // "kind:text" of queued open request n (empty outside).
    CString GetOpenRequest(int n) const { return n >= 0 && n < m_arrRequests.GetSize() ? m_arrRequests[n] : CString(); }
    // On: the report tab and report window 4 for a match-report user; non-zero when the
    // frame has that window. Off: the report tab goes unless trading keeps it.
    BOOL SetMatchReportState(BOOL bOn);
    void UpdateControlBars(int nFirst = 0, int nSecond = 0);
    // Opens the module entry's text in report window 4 (the blank page when it does not open).
    BOOL OpenModuleEntry(LPCTSTR pszEntry);
    const CString& GetModuleEntry() const { return m_strModuleEntry; }
    // OpenUrl with no flags.
    BOOL OpenPageAddress(LPCTSTR pszAddress);
    BOOL OpenOrderReport(LPCTSTR pszReportKey);
    // Page windows (IPageFrame).
    int GetActiveChildID() const override { return m_nActiveChildID; }
    void SetActiveChildID(int nID) override { m_nActiveChildID = nID; }
    void AddChildFrame(CChildFrame* pFrame) override;
    void RemoveChildFrame(CChildFrame* pFrame) override;
    CChildFrame* FindChildFrame(int nID) const override;
    int GetChildFrameCount() const { return (int)m_arrChildren.GetSize(); }
    BOOL ActivateChildFrame(int nID, BOOL bRedraw, BOOL bUpdate) override;
    CView* GetActivePageView() override;
    CovDoc* OpenInChild(LPCTSTR pszAddress, int nChildID, int nFlags) override;
    // A command address posts its command, ohttp and ohttps open outside, anything else opens
    // in the active page window (the first one when there is none); 35042 on failure.
    BOOL OpenUrl(LPCTSTR pszAddress, int nFlags) override;
    void PlayBusyAnimation(BOOL bPlay) override;
    BOOL IsBusyAnimationPlaying() const { return m_bBusy; }
    int ShowFileError(UINT nMsgID, LPCTSTR pszPath, UINT nType = MB_OK | MB_ICONEXCLAMATION) override;
    void SetTradeLogin(LPCTSTR pszAccount, LPCTSTR pszPassword) override;
    const CString& GetTradeAccount() const { return m_strTradeAccount; }
    const CString& GetTradePassword() const { return m_strTradePassword; }
    int GetReportTyping() const override { return m_nReportTyping; }
    void SetReportTyping(int nOn) override { m_nReportTyping = nOn; }
    // The query report windows' state.
    BOOL GetTradeLogin(CString& strAccount, CString& strPassword) const override
    {
        strAccount = m_strTradeAccount;
        strPassword = m_strTradePassword;
        return TRUE;
    }
    int GetFillsDisplayMode() const override { return m_nFillsDisplayMode; }
    void SetFillsDisplayMode(int nMode) override { m_nFillsDisplayMode = nMode; }
    int GetReportScheme() const override { return m_nMatchColorSet; }
    int IsReportVerified() const override { return m_nReportVerified; }
    void SetReportVerified(int nFlag) override { m_nReportVerified = nFlag; }
    int IsReportSplit() const override { return m_nReportSplit; }
    void SetReportSplit(int nFlag) override { m_nReportSplit = nFlag; }
    CString GetReportSymbol() const override { return m_strReportSymbol; }
    void SetReportSymbol(LPCTSTR pszSymbol) override { m_strReportSymbol = pszSymbol != NULL ? pszSymbol : ""; }
    BOOL AppendViewParams(CString& strLink) override { return AppendActiveSymbol(strLink); }
    // Starts the auto play from its first entry (timer 3); StopPendingTimer ends it.
    void StartPendingTimer(UINT nElapse);
    BOOL IsPendingTimerSet() const { return m_nAutoPlayIndex != -1; }
    void StopPendingTimer() override;
    void PutSymbolText(LPCTSTR pszText, BOOL bFocus) override;
    BOOL AskSavePagePath(CString& strPath, BOOL& bSystemPage) override;
    BOOL AskSaveLayoutPath(CString& strPath) override;
    BOOL AddRecentPage(CovDoc* pDoc) override;
    CString GetTradeHomeAddress() override;
    CFrameDocTemplate* GetPageTemplate() const { return m_pPageTemplate; }
    CFrameDocTemplate* GetTradeTemplate() const { return m_pTradeTemplate; }
    // Opens the default address in a work window, through the trading template for the trading
    // tab, else through the page template.
    BOOL OpenDefaultInWorkWindow(int nID);
    // Ids below 4 always; 4 and up only while trading is on.
    BOOL IsWorkWindowAllowed(int nID) const;
    // The trading window's host of the trading views (it registers itself); null without one.
    COvtView* GetTradeViewHost() const { return m_pTradeHost; }
    void SetTradeViewHost(COvtView* pHost) override;
    // The trade-pane manager's configuration, loaded for the active service when it is not yet.
    CTradeLayoutConfig* GetTradeLayout() override;
    void RefreshTradeTitle() override;
    // The hidden HTML control and the dialog bars.
    COVHtmlCtrl& GetHtmlCtrl() { return m_wndHtml; }
    CFrameDialogBar* GetDialogBar(UINT nBarID);
    CControlBar* ShowDialogBar(CControlBar* pBar, BOOL bShow);
    // Toolbars 0-8 (null when missing).
    CXTPToolBar* GetToolBar(int nIndex) const;
    CRecentPageList& GetRecentPages() { return m_recentPages; }

    // Frame property by id (7002: trade property); 0 when not known.
    LRESULT GetFrameProperty(UINT nID);

    void RecalcLayout(BOOL bNotify = TRUE) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // "%s [%s]" (title, login state) with one work window or none; with more, the active
    // tab's: "[回報]", "[<trade host's title or 交易>]" or "[<id + 1>]" after it.
    void OnUpdateFrameTitle(BOOL bAddToTitle) override;
    // There is no window-list menu.
    HMENU GetWindowMenuPopup(HMENU hMenuBar) override;
    // The number of the main frame whose window this is (from its extra bytes); 0 for any
    // other window.
    static int GetFrameNumberOf(HWND hWnd);
    // The command bars' regular font (12-pixel Big5 新細明體); the status bar takes it too.
    static void SetRegularBarFont(CXTPCommandBars* pBars);

protected:
    // The command bars (menu bar "OVK Menu" from menu 2, toolbar 0) and the status bar; FALSE
    // at the first step that fails.
    BOOL CreateFrameBars();
    // The four dialog bars (hidden) and the hidden HTML control.
    BOOL CreateDialogBars();
    // Offers the pages of the last exit once (dialog 212, modeless over the disabled frame),
    // when the program is ready and the frame has such pages; while a modal dialog is up it
    // tries again on timer 4. Showing the frame and command 6013 ask for it.
    void ReopenLastPages();
    // The start page of each page window: the configured home page, else a new page; FALSE
    // when a window gets neither.
    BOOL OpenStartPages();
    // Moves the frame onto the work area of its initial monitor; FALSE when none is free.
    BOOL PlaceOnMonitor();
    // On close: the active work window and, with several monitors, the frame's monitor.
    void SaveClosingState();
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnSwitchTab(UINT nID);
    afx_msg void OnSwitchTradeTab();
    afx_msg void OnSwitchReportTab();
    // 6599 "交易選單(&T)": the trading manager's web-trading address opened.
    afx_msg void OnOpenWebTrade();
    // The toolbars' list selectors (MainFrameSymbolLists.cpp).
    afx_msg void OnSymbolListSelect(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnApplySymbolList(WPARAM wParam, LPARAM lParam);
    void ForEachSymbolListPicker(const std::function<void(COVToolBar*, CSymbolListCombo*)>& fnVisit);
    afx_msg void OnDestroy();
    afx_msg void OnClose();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* pInfo);
    afx_msg void OnWindowPosChanging(WINDOWPOS* pPos);
    afx_msg void OnToggleToolBar(UINT nID);
    afx_msg void OnUpdateToggleToolBar(CCmdUI* pCmdUI);
    afx_msg void OnSymbolEntry();
    afx_msg void OnColorScheme(UINT nID);
    afx_msg void OnMakerWebSite();  // command 6439
    DECLARE_MESSAGE_MAP()

    // Loads the built-in presets and selects the one stored as "ColorSet" in "Setting" of the
    // frame's registry store.
    void LoadColorScheme();

private:
    int m_nIndex;
    IFrameOwner* m_pFrameMgr;
    CColorSet* m_pColorSet;         // the frame's colour scheme
    CXmlPropNode* m_pSettingsNode;  // comes with the page framework
    CMainStatusBar m_wndStatusBar;
    CString m_strClockText;
    CString m_strLastSymbol;
    CString m_strModuleEntry;
    CStringArray m_arrRequests;     // "kind:text" of the queued open requests
    CMapStringToString m_tabValues; // the web pages' page-tab values
    CFrameDocTemplate* m_pPageTemplate;   // both held by the document manager
    CFrameDocTemplate* m_pTradeTemplate;
    COvtView* m_pTradeHost = NULL;
    CDocManager m_docManager;
    CXTPToolBar* m_pToolBars[MAINFRAME_TOOLBARS];
    CInspectBar m_wndInspectBar;
    CNewsReadBar m_wndNewsReadBar;
    CNoticeBar m_wndNoticeBar;
    CBottomNewsBar m_wndBottomNewsBar;
    COVHtmlCtrl m_wndHtml;
    BOOL m_bStatusBarShown;
    BOOL m_bLastPagesOffered;
    int m_nPrevChildID;
    CPtrArray m_arrChildren;        // the page windows' child frames
    int m_nActiveChildID;
    int m_nReportTyping;
    BOOL m_bBusy;
    CString m_strTradeAccount;
    CString m_strTradePassword;

    // Page cells (IPaneHost): sync-group display, screen mode, price-inspect bar, control bars,
    // symbol routing, drawing tools and the symbol context.
public:
    BOOL IsSyncShown() const override { return m_bSyncShown; }
    void SetSyncShown(BOOL bShow) override { m_bSyncShown = bShow; }
    BOOL IsFullScreenNoBar() const override { return m_nScreenMode == 2; }
    // Screen modes 0-2 (MainFrameScreen.cpp).
    void SetScreenMode(int nMode);
    void HideInspectBar(int nFlag) override;
    BOOL ShowInspectRows(CToolPaneBase* pSource, const ChartPos& pos, int nFreq, int nPanel, int nCount,
                         const InspectItem* pItems, BOOL bFollow) override;
    CInspectBar& GetInspectBar() { return m_wndInspectBar; }
    void UpdateControlBars(int nMode, CSymbolListRef* pRef) override;
    void RouteSymbol(LPCTSTR pszSymbol, int nFlag) override;
    void OpenSystemPage(LPCTSTR pszContext, int nKind, int nReserved) override;
    CToolMgr* GetToolMgr() override { return &m_toolMgr; }
    CWnd* GetActiveToolWnd() override;
    void SetMessageBarText(LPCTSTR pszText) override;
    // The pane-setup wizard over a cell's pane (MainFramePaneWizard.cpp).
    int RunPaneWizard(CWnd* pPane, int nKind, BOOL bOnKind, const std::function<BOOL(int)>& accept) override;
    void SetSymbolContextText(LPCTSTR pszText) override { m_symbolContext.SetText(pszText); }
    // The active work window's id and the one active before the last switch (-1: none).
    int GetActivePageTabID() const override { return m_nActiveChildID; }
    int GetRememberedPageTab() const override { return m_nPrevChildID; }
    // Page-tab values of the web pages: "%d_%c_%s" (active page tab, kind, name).
    void SetTabValue(TCHAR chKind, LPCTSTR pszName, LPCTSTR pszValue) override;
    CString GetTabValue(TCHAR chKind, LPCTSTR pszName) override;
    const CSymbolContext& GetSymbolContext() const { return m_symbolContext; }
    int GetControlBarMode() const { return m_nBarMode; }
    const CString& GetSystemPageRequest() const { return m_strSystemPageRequest; }

protected:
    // The active page window's content when it is a page view.
    CWnd* GetActiveContent();

private:
    BOOL m_bSyncShown = FALSE;
    int m_nScreenMode = 0;
    int m_nBarMode = 0;
    CToolMgr m_toolMgr;
    CSymbolContext m_symbolContext;
    CString m_strSystemPageRequest;  // "kind|symbol context" of the last system page asked for
    CRecentPageList m_recentPages;

    // ------------------------------------------------------------------------------------------
    // Message and command routing (MainFrameRouting.cpp): the login-service and market-data
    // notifications, tool, notice and auto-play messages, Esc, tooltips and the frame's commands.
public:
    // The notify record of the login service: the message type at byte 72 and its parameter
    // text from byte 76, within these bytes.
    enum { LoginNotifySize = 520, LoginNotifyTypeOffset = 72, LoginNotifyTextOffset = 76 };
    // The active work window's page-tab key is checked against this before anything is indexed.
    enum { MaxTabKeys = 16 };
    static BOOL IsTabKeyInRange(int nKey) { return nKey >= 0 && nKey < MaxTabKeys; }

    // The service and view of a "%d %s" connection parameter: FALSE unless it reads that way;
    // the word keeps at most 63 bytes.
    static BOOL ParseServiceState(LPCSTR pszParam, int& nState, CString& strService);
    // The zero-terminated text at byte 76 of a notify record, read within its 520 bytes.
    static CString ReadNotifyText(const BYTE* pRecord);

    // What the menus, toolbars and configuration do for these messages.
    // Builds the nine configured top menus from the configuration (MainFrameMenus.cpp).
    BOOL BuildConfiguredMenus();
    // Reloads the menu bar from its menu resource and applies the frame's items to it.
    BOOL BuildMenuBar();
    // Loads the XML configuration again: all of it, or with bReplaceablePart its top menus, tick
    // modes, home document and module catalogue.
    void ReloadXmlConfig(BOOL bReplaceablePart);
    // Every toolbar's symbol-list picker reloads the groups of kinds 1 and 3, the user's lists
    // and the holding lists, each keeping what it shows.
    void RefreshSymbolLists();
    // Every toolbar's picker reloads the user's lists and the holding lists, keeping the choice.
    void ReloadSymbolListPickers();
    void UpdateControlBarsFromActivePage();
    // The "%d,%s" keys of the symbol groups a menu was expanded from.
    void AddExpandedGroup(int nKind, LPCTSTR pszGroup);
    BOOL IsExpandedGroup(int nKind, LPCTSTR pszGroup) const;

    // Set and read by the query report views; the login notify clears it.
    BOOL GetReportViewFlag() const { return m_bReportView; }
    void SetReportViewFlag(BOOL bOn) { m_bReportView = bOn; }
    // The deal manager whose active service a logout disconnects (the library's by default).
    void SetDealMgr(CDealMgr* pDealMgr) { m_pDealMgr = pDealMgr; }

    // Auto play of the frame's page list: index -1 and countdown -1.0 while stopped.
    void SetAutoPlayList(const CAutoPlayList& list) { m_autoPlayList = list; }
    void StartAutoPlay();
    BOOL IsAutoPlaying() const { return m_nAutoPlayIndex != -1; }
    int GetAutoPlayIndex() const { return m_nAutoPlayIndex; }
    double GetAutoPlayCountdown() const { return m_dAutoPlayCountdown; }
    BOOL GetAutoPlayEntry(CAutoPlayItem& item) const;
    void AutoPlayNext();
    // Kills the auto-play timer and marks auto play stopped.
    void ResetAutoPlay();

    // The notice the trading login announced last (URL, cookie, height, width).
    BOOL IsNoticeShown() const { return m_bNoticeShown; }
    const CNoticeRecord& GetNoticeRecord() const { return m_notice; }
    BOOL IsStatusBarShown() const { return m_bStatusBarShown; }
    // The price inspector the price-inspect bar shows; Esc closes it while the bar is visible.
    void SetInspectorWnd(HWND hWnd) { m_hInspectorWnd = hWnd; }
    // The program-wide trading mode (0 none; 1 or 2 trading available).
    virtual int GetTradingMode() const { return 0; }

protected:
    // The login service (its connection state and its calls to every instance) and the
    // trading login's reply; tests answer them.
    virtual BOOL QueryLoginConnState(int& nState);
    virtual void CallLoginService(long nMsgType);
    virtual BOOL GetTradeLoginValue(LPCTSTR pszKey, CString& strValue);
    // Who is logged in, by the frame manager's test.
    virtual BOOL IsLoggedIn();

    afx_msg LRESULT OnLoginNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMarketNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnInspectState(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTradeNotice(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAutoPlayTick(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAnswerZero(WPARAM wParam, LPARAM lParam);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEscape();
    afx_msg void OnRefreshPage();
    afx_msg void OnRecentFile(UINT nID);
    afx_msg void OnFrameMgrCommand(UINT nID);
    // 6415: the frame manager shows its communication status dialog.
    afx_msg void OnCommStatus();
    afx_msg void OnUpdateCommStatus(CCmdUI* pCmdUI);
    afx_msg void OnUpdateFrameMgrCommand(CCmdUI* pCmdUI);
    afx_msg void OnQuickPageEdit();
    afx_msg void OnPaneContextMenu();
    afx_msg void OnReportLink(UINT nID);
    afx_msg void OnUpdateReportLink(CCmdUI* pCmdUI);
    afx_msg void OnSymbolListEdit();
    afx_msg void OnTitleListEdit();
    afx_msg void OnLoginServiceCommand(UINT nID);
    afx_msg void OnUpdateLoginServiceCommand(CCmdUI* pCmdUI);
    afx_msg void OnSystemParams();
    afx_msg void OnHelpContents();
    afx_msg void OnQuickPageList();
    afx_msg void OnVersionUpdate();
    afx_msg void OnUpdateSwitchTab(CCmdUI* pCmdUI);
    afx_msg void OnUpdateAlwaysEnabled(CCmdUI* pCmdUI);
    afx_msg void OnStatusBarToggle();
    afx_msg void OnUpdateStatusBarToggle(CCmdUI* pCmdUI);
    // The text the frame gives a tool of the status bar; empty for none.
    CString GetFrameToolTip(UINT nID);
    // Sends the message to every descendant of the active view.
    void SendToActiveView(UINT nMsg, WPARAM wParam, LPARAM lParam);
    // The active page's active pane, or null.
    CPaneWnd* GetActivePane();

private:
    CStringList m_expandedGroups;
    BOOL m_bReportView = FALSE;
    COrderBarDockManager m_dockManager;
    CDealMgr* m_pDealMgr = nullptr;
    std::unique_ptr<CQuickQueryDlg> m_pQuickQuery;
    CAutoPlayList m_autoPlayList;
    int m_nAutoPlayIndex = -1;
    double m_dAutoPlayCountdown = -1.0;
    CNoticeRecord m_notice;
    BOOL m_bNoticeShown = FALSE;
    HWND m_hInspectorWnd = NULL;

    // ------------------------------------------------------------------------------------------
    // Open requests (MainFrameOpenRequest.cpp): panes ask for pages through PostOpenRequest, and
    // the frame opens them on the commands it posts, after the pane's own message is handled.
public:
    enum
    {
        ID_OPEN_TRENDPAGE = 6473,   // the context symbol's trend page
        ID_OPEN_TAPAGE = 6474,      // its technical-analysis page
        ID_OPEN_URL = 6475,         // the configuration's address of the request kind
        ID_OPEN_LINK = 6476         // the context symbol taken as a link
    };
    // The kind of the last open request (-1 before any), its text and the context symbol.
    int GetOpenRequestKind() const { return m_nOpenRequestKind; }
    const CString& GetOpenRequestText() const { return m_strOpenRequestText; }
    const CString& GetContextSymbol() const { return m_strContextSymbol; }

protected:
    afx_msg void OnOpenRequestCommand(UINT nID);

private:
    int m_nOpenRequestKind = -1;
    CString m_strOpenRequestText;
    CString m_strContextSymbol;

    // Toolbars (MainFrameToolbars.cpp).
public:
    // Slots 0-3 and 6 from toolbar resources 6993-6996 and 7000, the full-screen bar (7) and
    // the match-report bar (8), then the defined custom bars; FALSE at the first failure.
    BOOL CreateToolbars();
    // Custom bar i (slot 4 + i) from its definition; with bApply its buttons are set anew.
    BOOL RebuildCustomToolbar(int nIndex, BOOL bApply);
    // The images of toolbar resources 1001-1012 (mask 0xC0C0C0); FALSE at the first failure.
    BOOL LoadToolbarImages();
    // Runs the customisation sheet on copies of the definitions; TRUE when OK changed a bar.
    BOOL CustomizeToolbars();

protected:
    afx_msg void OnCustomizeToolbars();
    // Frame settings and layout persistence (MainFrameSettings.cpp): the "Setting" values of the
    // frame's registry store, the two custom toolbars' definitions, the kit's bar layout under
    // "%d\BarState" and the one-time move of the old "TL2005" key.
public:
    // A custom toolbar: its command ids (none: the bar does not exist) and text option
    // (2: text below the icons).
    struct CCustomBarDef
    {
        CUIntArrayEx ids;
        int nTextOpt = 0;
    };
    enum { CustomBarCount = 2 };
    // Migrates the old key, then loads the kit's options, bar state and shortcuts; FALSE when
    // no layout was saved ("BarSaved" 0).
    BOOL RestoreBarLayout();
    void SaveBarLayout();
    void LoadCustomBars();
    void SaveCustomBars();
    void LoadFrameSettings();
    void SaveFrameSettings();
    // "LastUrl%d"/"LastUrlTitle%d" of work windows 0-3 (empty for a never-saved page and the
    // home page), "LastWS", and "LastMonitor" with several monitors.
    void SaveLastPages();
    // Copies the values of the leaf keys below "Software\<company>\<product>\TL2005\<n>"
    // (but below "Setting") to the program's own key and deletes the old key.
    void MigrateOldSettings();
    CCustomBarDef& GetCustomBar(int i) { return m_customBars[i < 0 ? 0 : (i >= CustomBarCount ? CustomBarCount - 1 : i)]; }
    int GetShowTickPane() const { return m_nShowTickPane; }
    int GetMatchPage() const { return m_nMatchPage; }
    int GetMatchColorSet() const { return m_nMatchColorSet; }
    void SetMatchColorSet(int n) { m_nMatchColorSet = n; }
    BOOL IsBottomNewsBarShown() const { return m_bShowBottomNewsBar; }
    // The profile name of the kit's bar state: "%d\BarState" with the frame number.
    CString GetBarStateProfile() const;

private:
    CCustomBarDef m_customBars[CustomBarCount];
    int m_nShowTickPane = 1;
    int m_nMatchPage = 0;
    int m_nMatchColorSet = 0;
    int m_nFillsDisplayMode = 0;
    int m_nReportVerified = 0;
    int m_nReportSplit = 0;
    CString m_strReportSymbol;
    BOOL m_bShowBottomNewsBar = FALSE;

    // ------------------------------------------------------------------------------------------
    // Menus (MainFrameMenus.cpp): the configured top menus, the favourites, the symbol menu and
    // the back/forward lists with their three id pools, and the kit's create-control (0x285E)
    // and init-popup (0x285B) hooks.
public:
    enum
    {
        TopMenuCount = 9,
        MenuPoolFirst = 2001, MenuPoolLast = 3500,
        SymbolPoolFirst = 3501, SymbolPoolLast = 4000,
        FavouritesPoolFirst = 20001, FavouritesPoolLast = 25000,
        HistoryBackFirst = 6301, HistoryBackMax = 49,
        HistoryForwardFirst = 6351, HistoryForwardMax = 48,
        PaneKindFirst = 6151, PaneKindCount = 14
    };
    // Sets the pool ranges, builds the configured menus (error 35021 when that fails) and
    // starts watching the favourites folder.
    BOOL BuildMenus();
    // Clears the menu and symbol pools and the menu page numbers and builds the menus again.
    void RebuildMenus();
    // Fills the menu from a configuration node with ids of the pool; TRUE when an item was added.
    BOOL FillMenu(CMenuCommandTable& pool, const CMenuNode* pNode, HMENU hMenu);
    void AddMenuCommand(CMenuCommandTable& pool, HMENU hMenu, LPCTSTR pszLink, LPCTSTR pszText, LPCTSTR pszDesc);
    BOOL ExpandSymbolGroup(CMenuCommandTable& pool, HMENU hMenu, LPCTSTR pszPattern, LPCTSTR pszGroup);
    BOOL ExpandNewsMenu(CMenuCommandTable& pool, HMENU hMenu, LPCTSTR pszPattern);
    // Appends the favourites once, until the favourites folder changes.
    void EnsureFavouritesMenu(HMENU hMenu);
    BOOL IsFavouritesBuilt() const { return m_bFavouritesBuilt; }
    void MarkFavouritesChanged() { m_bFavouritesBuilt = FALSE; }
    // The symbol popup menu of a symbol type (the caller deletes it); null without a menu.
    CMenu* CreateSymbolMenu(int nSymbolType, int nSubType, LPCTSTR pszSymbol);
    HMENU GetTopMenu(int i) const { return i >= 0 && i < TopMenuCount ? m_hTopMenus[i] : NULL; }
    CMenuCommandTable& GetMenuPool() { return m_menuPool; }
    CMenuCommandTable& GetFavouritesPool() { return m_favouritesPool; }
    CMenuCommandTable& GetSymbolMenuPool() { return m_symbolPool; }
    CFolderWatcher& GetFavouritesWatcher() { return m_favouritesWatcher; }
    // The description of a pool id, else the frame's own text.
    void GetMessageString(UINT nID, CString& rMessage) const override;
    // What the create-control hook does with a record; TRUE when it made or changed something.
    BOOL CreateControlHook(XTP_COMMANDBARS_CREATECONTROL* pCreate);
    // What the init-popup hook does with a popup opened by the control of that id (-1: none).
    void InitCommandsPopup(CXTPPopupBar* pPopup, int nOwnerID);
    // The news sources the user may read (code, name); tests give their own.
    virtual void GetNewsSources(CStringArray& arrCodes, CStringArray& arrNames);
    // The symbol-list manager of the symbol groups; tests give their own.
    virtual COVSymbolListMgr* GetMenuSymbolListMgr();

protected:
    afx_msg LRESULT OnCreateControl(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnInitCommandsPopup(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMenuPoolCommand(UINT nID);
    afx_msg void OnSymbolMenuCommand(UINT nID);
    afx_msg void OnSymbolMenuOpen(UINT nID);
    afx_msg void OnFavouriteCommand(UINT nID);
    afx_msg void OnUpdateMenuAlwaysEnabled(CCmdUI* pCmdUI);
    afx_msg void OnUpdateRecentPlaceholder(CCmdUI* pCmdUI);
    // A plain menu that holds the recent-pages placeholder gets the recent pages.
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);

private:
    class CFavouritesSink : public IFolderChangeSink
    {
    public:
        volatile LONG m_nChanged = 0;
        void OnFolderChanged() override { ::InterlockedExchange(&m_nChanged, 1); }
    };
    void DestroyTopMenus();
    BOOL WalkFavourites(const CString& strFolder, HMENU hMenu);
    CMenuCommandTable m_menuPool;
    CMenuCommandTable m_favouritesPool;
    CMenuCommandTable m_symbolPool;
    HMENU m_hTopMenus[TopMenuCount] = {};
    BOOL m_bFavouritesBuilt = FALSE;
    HMENU m_hFavouritesMenu = NULL;   // menu 12 with the favourites, shown by the favourites popup
    CFavouritesSink m_favouritesSink;
    CFolderWatcher m_favouritesWatcher;
    // The symbol entry box (MainFrameSymbol.cpp).
public:
    // Resolves a typed text and gives the symbol to the active page, remembered as the last and
    // a recent symbol; FALSE when it was not resolved.
    BOOL EnterSymbolText(LPCTSTR pszText);
protected:
    afx_msg void OnSymbolBoxExecute(NMHDR* pNMHDR, LRESULT* pResult);

    // ------------------------------------------------------------------------------------------
    // Screen modes, tab-type layouts, colour schemes, the bottom news bar (MainFrameScreen.cpp).
public:
    int GetScreenMode() const { return m_nScreenMode; }
    BOOL IsFullScreen() const { return m_nScreenMode == 1; }
    // Between a report window and any other: the bars of the report window or the saved
    // layout; leaves full screen first.
    void ApplyTabTypeLayout(int nNewID, BOOL bRecalc);
    // The colours of the window's tab type: the report window's preset, else "ColorSet".
    void SelectTabColours(int nID);
    // Around a print preview: 0 hides the menu bar and the control bars; 1
    // shows them again and sets the frame's icon again.
    void SetPreviewMode(BOOL bLeave) override;
    BOOL IsInPreviewMode() const { return m_bPreviewMode; }
    // Removes (FALSE) or restores (TRUE) the sunken edge of a work window's view (-1: all).
    void SetChildEdge(int nID, BOOL bEdge);
    BOOL IsNewsTickerShown() const { return m_bShowBottomNewsBar; }
    CBottomNewsBar& GetBottomNewsBar() { return m_wndBottomNewsBar; }
    // The placement the frame returns to when it leaves full screen.
    const WINDOWPLACEMENT& GetSavedPlacement() const { return m_savedPlacement; }
    // The colour list of symbol names (bSymbols) or field names edited in dialog 403/404: the
    // rows' texts and their three colours; an unusable stored list gives the defaults.
    struct CColorRow
    {
        CString strText;
        COLORREF clr[3];
    };
    static void BuildColorRows(BOOL bSymbols, const CStringArray& arrTexts, LPCTSTR pszStored,
                               CArray<CColorRow, const CColorRow&>& rows);
    // Stores the rows' colours as the list text, saves the system parameters and tells every
    // instance (OVSCall 24); TRUE when saved.
    BOOL StoreColorRows(BOOL bSymbols, const CArray<CColorRow, const CColorRow&>& rows);
    // The rows' texts for dialog 403 (symbol types) or 404 (field names); tests give their own.
    virtual void GetColorRowTexts(BOOL bSymbols, CStringArray& arrTexts);
    // Runs dialog 403/404 on the rows; TRUE on OK. Tests answer it.
    virtual BOOL EditColorRows(BOOL bSymbols, CArray<CColorRow, const CColorRow&>& rows);

protected:
    afx_msg void OnFullScreen();
    afx_msg void OnFullScreenNoBar();
    afx_msg void OnFullScreenBar(UINT nID);
    afx_msg void OnUpdateColorScheme(CCmdUI* pCmdUI);
    afx_msg void OnMatchColorSet(UINT nID);
    afx_msg void OnUpdateMatchColorSet(CCmdUI* pCmdUI);
    afx_msg void OnToggleNewsTicker();
    afx_msg void OnUpdateNewsTicker(CCmdUI* pCmdUI);
    afx_msg void OnNewsTickerSettings();
    afx_msg void OnColorRows(UINT nID);
    void HideFrameBars(BOOL bStatusBar);

private:
    WINDOWPLACEMENT m_savedPlacement = {};
    BOOL m_bPreviewMode = FALSE;
    BOOL m_bPlacementSaved = FALSE;
    CString m_strNewsBarSettings;

    // ------------------------------------------------------------------------------------------
    // Page commands and work windows (MainFramePages.cpp): new, open, the pages of the last run,
    // export and import of page packages, auto play, copy as new, system pages, logout, about.
public:
    // Commands 6001 and 6002 are refused on the report and trading tabs.
    BOOL IsCommandAllowedOnTab(UINT nID) const;
    // A new page in the active work window: "Blank" with an empty layout, else the style of
    // that name from the system store or the user's layouts (35042 when it does not load).
    CovDoc* NewPageFromTemplate(LPCTSTR pszName, BOOL bSystem);
    // Work window 4 made anew and filled with the report page of the configuration.
    BOOL OpenReportWindow();
    BOOL LoadReportWindow(int nID);
    // Opens the text (else the blank page) in work window nID, then returns to the page window.
    BOOL OpenLinkInWorkWindow(int nID, LPCTSTR pszText, int nFlags);
    BOOL OpenTradeWindow() { return OpenDefaultInWorkWindow(WORKWND_TRADE); }
    int GetChildCount() const { return (int)m_arrChildren.GetSize(); }
    BOOL HasChildFrame(int nID) const { return FindChildFrame(nID) != NULL; }
    int GetPrevChildID() const { return m_nPrevChildID; }
    // The page packages of the user's pages and favourites.
    BOOL ExportPagePackage(LPCTSTR pszPath, const CStringArray* pFiles);
    BOOL ImportPagePackage(LPCTSTR pszPath, LPCTSTR pszFolder);
    // Folders in the list replaced by the page files in them and their sub-folders ("*.ovl"
    // inside the favourites folder, "*.ovp" elsewhere), appended at the end.
    static void ExpandPageSelection(CStringArray& arrPaths, LPCTSTR pszFavoritesDir);
    // The pages of the previous run ("LastUrl%d"/"LastUrlTitle%d" of windows 0-3) as dialog 212
    // lists them.
    void ReadLastPages(CStringArray& arrTitles, CStringArray& arrAddresses);
    class CLastPagesDlg* GetLastPagesDlg() const { return m_pLastPagesDlg; }
    // Dialog wrappers behind the open-dialog guard; FALSE when refused or cancelled.
    virtual BOOL AskNewPage(CString& strName, BOOL& bSystem);
    virtual BOOL AskOpenPage(CString& strPath);
    virtual BOOL AskExportPages(CString& strTarget, CStringArray& arrPaths);
    virtual BOOL AskImportPath(CString& strPath);
    virtual BOOL RunAutoPlayDialog();
    virtual void ShowAboutBox();
    int GetAboutShownCount() const { return m_nAboutShown; }

protected:
    afx_msg void OnNewPage();
    afx_msg void OnOpenPage();
    afx_msg void OnUpdatePageCommand(CCmdUI* pCmdUI);
    afx_msg void OnOfferLastPages();
    afx_msg void OnReopenLastPages();
    afx_msg void OnExportPages();
    afx_msg void OnImportPages();
    afx_msg void OnAutoPlay();
    afx_msg void OnLogout();
    afx_msg void OnUpdateLogout(CCmdUI* pCmdUI);
    afx_msg void OnCopyAsNewPage();
    afx_msg void OnUpdateCopyAsNewPage(CCmdUI* pCmdUI);
    afx_msg void OnRestoreSystemPages();
    afx_msg void OnUpdateRestoreSystemPages(CCmdUI* pCmdUI);
    afx_msg void OnAbout();

private:
    class CLastPagesDlg* m_pLastPagesDlg = nullptr;
    int m_nAboutShown = 0;

    // ------------------------------------------------------------------------------------------
    // Opening addresses, typed texts and system pages (MainFrameOpen.cpp, MainFrameOpenSymbol.cpp).
public:
    enum
    {
        OpenFlagNoErrorBox = 2,   // a failed open shows no message
        ID_SYMBOL_GO = 5014, ID_SYMBOL_SEARCH = 5015, ID_SYMBOL_TREND = 5016, ID_SYMBOL_TA = 5017,
        ID_SYMBOL_GO_POSTED = 5018,
        ID_MY_TRENDPAGE = 6471, ID_MY_TAPAGE = 6472,
        ID_SWITCH_WORKWND = 6460
    };
    // A page address or a page/link file (quoted, relative or a shortcut) opened in the active
    // work window; null after 35042 (unless flag 2), the text dropped from the recent pages.
    CovDoc* OpenPath(LPCTSTR pszText, int nFlags);
    // The active page's symbol (and list) as the link's ";PG," parameter; FALSE, unchanged,
    // when the link takes none or the page has no symbol.
    BOOL AppendActiveSymbol(CString& strLink);
    // The symbol box's text, trimmed; empty without a box.
    CString GetSymbolBoxText();
    // A typed page code of ParsePageCode's kind; nSource is the entry command (5014 or 5018).
    BOOL RunPageCode(LPCTSTR pszText, int nKind, UINT nSource);
    // 5014/5018: quick page number, page code, else the symbol for the page (the trend page
    // over a quote list); 5016/5017: the symbol's trend or technical-analysis page.
    BOOL ExecuteSymbolEntry(LPCTSTR pszText, UINT nCommand);
    BOOL ResolveSymbolText(LPCTSTR pszText, CString& strSymbol);
    // The symbol to the active page; refused, the invalid-symbol action of the system
    // parameters (0 beep, 1 trend page, 2 technical-analysis page), queued when bPosted.
    BOOL ApplySymbol(LPCTSTR pszSymbol, BOOL bPosted);
    // The user's trend or technical-analysis page of the symbol, else (asked with 47090/47091)
    // the system page; 35042 when the system page itself fails.
    BOOL OpenSystemPage(LPCTSTR pszSymbol, BOOL bTrend);
    BOOL QueueSystemPageOpen(LPCTSTR pszSymbol, BOOL bTrend);
    void SetContextSymbol(LPCTSTR pszText) { m_strContextSymbol = pszText != NULL ? pszText : ""; }
    // Texts of one to three digits: report, system and user page numbers; FALSE when the text
    // is no number that opens something now.
    BOOL OpenQuickPageNumber(LPCTSTR pszText);
    // "symbol|type,id" when the active pane's watch list holds the symbol.
    CString AddListContext(LPCTSTR pszSymbol);
    BOOL SymbolSearch(LPCTSTR pszText);
    // The star codes of the frame (set 1).
    CStarCodeMap& GetStarCodes();
    // The trading views' pending-order store: "Property" of section "TradeAppProp" of the
    // frame's registry store (empty when missing).
    BOOL SaveTradeAppProp(LPCTSTR pszText) override;
    void LoadTradeAppProp(CString& strText) override;

protected:
    // What the application, the symbol table and the sound give; tests answer them.
    virtual CString ExpandLinkMacros(LPCTSTR pszLink, LPCTSTR pszSymbol);
    virtual BOOL FileToPageLink(LPCTSTR pszPath, CString& strLink);
    // The user's page of the kind when set (bSystem FALSE), else the system page; with the
    // symbol filled in; empty when there is none.
    virtual CString GetSymbolPageLink(LPCTSTR pszSymbol, BOOL bTrend, BOOL bSystem);
    // The symbol tables and the search dialog (under a dialog guard); FALSE when not found.
    virtual BOOL LookupSymbolText(LPCTSTR pszText, CString& strSymbol, BOOL bSearch);
    virtual void BeepInvalidSymbol();
    // The quote-data manager exists.
    virtual BOOL HasQuoteData();
    // The active page's symbol and list, from its page view window.
    virtual BOOL QueryActiveSymbol(CString& strSymbol, CString& strList);
    // The active cell's pane mode; -1 without one.
    virtual int GetActivePaneMode();
    afx_msg void OnSymbolEntryButton(UINT nID);
    afx_msg void OnMySystemPage(UINT nID);

private:
    CStarCodeMap m_starCodes;
    BOOL m_bStarCodesLoaded = FALSE;

    // Split buttons of the bars (MainFrameMenus.cpp).
protected:
    // The face of a split button whose popup is its whole purpose opens that popup.
    afx_msg void OnSplitButtonExecute(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    // ------------------------------------------------------------------------------------------
    // Favourites and the news bar's settings through their dialogs (MainFramePagesDialogs.cpp).
public:
    // Dialog 205 over the favourites folder, given the page's title; TRUE with the link file.
    virtual BOOL AskAddFavourite(LPCTSTR pszTitle, CString& strPath);
    // Dialog 211; TRUE once shown.
    virtual BOOL OrganiseFavourites();
    // 6430: the active page's address written as a favourite link file (35044 on failure).
    BOOL AddActivePageToFavourites();
    // The news bar's settings (read from the frame's store when first asked).
    CNewsBarModeData& GetNewsBarSettings();
    // Dialog 460 on a copy of the settings; TRUE on OK with the copy. Tests answer it.
    virtual BOOL EditNewsBarSettings(CNewsBarModeData& settings);

protected:
    afx_msg void OnAddFavourite();
    afx_msg void OnOrganiseFavourites();

public:
    // The busy animation: the 24 x 24 animated picture (child 5072, GIF 1000) placed on the
    // menu bar as item 5071; made once. FALSE when it cannot be made.
    BOOL SupplyBusyAnimation(XTP_COMMANDBARS_CREATECONTROL* pCreate);
    CGifAnimation* GetBusyAnimation() { return m_busyAnimation.GetSafeHwnd() != NULL ? &m_busyAnimation : NULL; }

    // The visible symbol entry box on the frame's monitor: the floating command window's, the
    // report bar's, the full-screen bar's (mode 1) or the first toolbar's; else the command
    // window floated at the frame's top right. Null when minimised or on no monitor.
    CWnd* FindSymbolEntryBox();

    // The active page view's split window forgets its saved cell layouts (its undo list), as
    // the screen modes and the report window change the page's size; FALSE without a page view.
    BOOL DiscardSavedPaneLayouts();

    // A recent entry that is a page file of a report module (8 to 13): its page address.
    BOOL IsReportPageFile(LPCTSTR pszEntry, CString& strLink);

    // A trade service's view setting (the link text of the trade information cache, else the
    // Param the trade menu stored for that setting number); FALSE when neither has one.
    BOOL GetViewSettingText(int nSetting, CString& strText);

    // The automatic page cycle's lists dialog 214 edits (the quote-data manager's); tests give
    // their own.
    virtual CAutoPlayCollection* GetAutoPlayLists();

private:
    BOOL EnsureBusyAnimation();
    CGifAnimation m_busyAnimation;
    CNewsBarModeData m_newsBarSettings;
    BOOL m_bNewsBarSettingsRead = FALSE;

    // ------------------------------------------------------------------------------------------
    // Trading window (MainFrameTrade.cpp): trade menu commands and the trade groups of the host.
public:
    // Shows view tab nView of trade group nGroup (group id - 500), opening the group when it is
    // not the open one; FALSE without a host or when the group does not open.
    BOOL SwitchTradeGroup(int nGroup, int nView);
    // The view of a kind (0 query, 1 fill, 3 pre-order, other order) that group's GroupDoc
    // names; FALSE when the group has no GroupDoc.
    BOOL SwitchTradeView(int nGroup, int nKind);
    // An order-report key "kind:service:..." opens the trading window at its group and view.
    void OpenTradeCommand(LPCTSTR pszText);
    // A quote cell of a symbol dragged over (bHover) or dropped on the order bar: the hover
    // answer, or TRUE when a price field opened an order; FALSE without a symbol.
    BOOL DropQuoteOnOrderBar(CStockKey* pKey, int nField, BOOL bHover);
    enum
    {
        WM_OVK_ORDERTOVIEW = 0x55F,      // wParam group | view << 16, lParam owned COrder*
        WM_OVK_STRATEGYORDER = 0x560,    // the same for the strategy view
    };

    // The GroupView bar (id 1013): one button per GroupDoc (508 at the right end), hidden until
    // the trading window is entered; FALSE without command bars.
    BOOL CreateGroupViewBar();
    // The Office 2007 style of a ColorBase number (0-5) under the Office 2007 or ribbon theme;
    // FALSE (nothing changed) for another number.
    BOOL ApplyColorBase(int nColorBase);
    const CString& GetColorStyleName() const { return m_strColorStyle; }
    // Entering work window nID when it is the trading window: only the GroupView bar and bar 1
    // stay shown; leaving it restores the bars. TRUE when it switched the window itself.
    BOOL SwitchTradeWindow(int nID);
    // A GroupView command 500-511: the host shows that group; the id, 0 without a host.
    UINT SelectTradeGroupCommand(UINT nID);
    enum
    {
        ID_BAR_GROUPVIEW = 1013,
        ID_TRADEGROUP_FIRST = 500,
        ID_TRADEGROUP_LAST = 511
    };

protected:
    afx_msg void OnTradeMenuCommand(UINT nID);
    afx_msg void OnTradeGroupCommand(UINT nID);
    afx_msg void OnUpdateTradeGroupCommand(CCmdUI* pCmdUI);

private:
    CDWordArray m_tradeHiddenBars;   // bars hidden on entering the trading window
    BOOL m_bInTradeWindow = FALSE;
    CString m_strColorStyle;
    afx_msg LRESULT OnOrderToTradeView(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStrategyOrder(WPARAM wParam, LPARAM lParam);

    // Order bars and the quick-query pane (MainFrameTrade.cpp).
public:
    // The panes, the GroupView bar and the active service's configuration; FALSE when the
    // trading library is not there (the frame goes on without order bars).
    BOOL SetupDockingPanes();
    void TeardownDockingPanes();
    COrderBarDockManager* GetDockingLayout() { return &m_dockManager; }
    // The quick-query panel of pane 6703; null until the pane was first shown.
    CQuickQueryDlg* GetQuickQuery() const { return m_pQuickQuery.get(); }
    // The status bar's order-bar choice.
    void SetCurrentOrderBar(int nPaneID);
    enum
    {
        WM_OVK_TRADEBARNOTIFY = 0x537,   // wParam code, lParam data of the trade bar
    };

protected:
    afx_msg LRESULT OnDockingPaneNotify(WPARAM wParam, LPARAM lParam);
    // Makes the quick-query panel the pane's content.
    BOOL CreateQuickQuery(COrderBarDockPane* pPane);
    afx_msg LRESULT OnTradeBarNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnOrderCommand(UINT nID);

public:
    // The menu bar's items after it is built: the captions of the user menus 6457/6458 (or
    // their removal), the removal of 6599 where strings 10052/10054 say so, the popups of the
    // trading window (6910-6913, 7006) and of the page windows (7007 and the other popups but
    // those holding 6418 or 57664), and its docking and bar flags.
    void ApplyMenuBarItems();
    enum
    {
        ID_SYSTEM_MENU_TRADE = 7006,   // the short "系統(&S)" popup of the trading window
        ID_SYSTEM_MENU_PAGE = 7007,    // the full one of the page windows
        kMenuBarDocking = 0x40,        // stretched along its edge, never moved
        kMenuBarFlags = 0x1700
    };
    CTradeMenuButton* GetTradeMenuButton() const { return m_pTradeMenuButton; }

protected:
    // The texts and bitmaps that decide the trade menu control's look (the resources'; a
    // bitmap is the caller's to delete, null when missing).
    virtual CString GetTradeMenuText(UINT nID);
    virtual HBITMAP LoadTradeMenuBitmap(UINT nID);

private:
    // The trade menu button 6599 (the command-bar trade menu) and the trade popups 6910-6913.
    BOOL SupplyTradeMenuControl(XTP_COMMANDBARS_CREATECONTROL* pCreate);
    BOOL SupplyTradeMenuButton(XTP_COMMANDBARS_CREATECONTROL* pCreate);
    // The two system popups: 7006 from the menu resource of that id; the popup of the menu
    // resource that holds 6418 becomes 7007.
    BOOL SupplySystemMenu(XTP_COMMANDBARS_CREATECONTROL* pCreate);
    CTradeMenuButton* m_pTradeMenuButton = nullptr;
    enum
    {
        kTradePopupFirst = 6910,
        kTradePopupLast = 6913
    };
    // ------------------------------------------------------------------------------------------
    // The symbol entry box's text (MainFrame.cpp, MainFrameOpenSymbol.cpp).
public:
    // The text into the visible entry box when the active page's content takes typed symbols;
    // focused when asked, the caret after the text.
    void SetSymbolEntryText(LPCTSTR pszText, BOOL bFocus);
    // 5014-5018 and 6479 run on a text; when not taken the box's text is selected for another
    // try.
    BOOL RunEntryCommand(UINT nID, LPCTSTR pszText);
};
