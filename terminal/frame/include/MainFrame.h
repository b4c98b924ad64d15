// A main window of the terminal: one per monitor plus extras, numbered from 1. An MDI frame: the
// command bars' menu bar and the symbol-entry bar at the top, the main status bar (page tabs,
// notice, connection icon, clock) at the bottom and the MDI client with the page windows between
// them.
#pragma once

#include <afxwin.h>
#include <XTPMDIFrameWnd.h>

#include "MainStatusBar.h"
#include "PageFrame.h"
#include "PaneHost.h"
#include "SymbolContext.h"
#include "ToolMgr.h"
#include "RecentPageList.h"
#include "AutoPlayList.h"
#include "OrderBarDock.h"

class CColorSet;
class CDealMgr;
class CPaneWnd;
class CFrameDocTemplate;
class CXmlPropNode;
class IFrameOwner;

#define ID_MAINFRAME_SYMBOLBAR 0xE903   // 0xE900 is the MDI client
#define ID_MAINFRAME_SYMBOLEDIT 0xE901
#define ID_MAINFRAME_STATUSBAR 0xE801   // the status bar's own id (command 59393)
#define MAINFRAME_STYLE 0xCF8000   // WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE
// The colour scheme commands (black, blue, white and their projector versions) and the message
// the frame sends all its descendants after the scheme changed.
#define ID_COLORSCHEME_FIRST 6401
#define ID_COLORSCHEME_LAST 6406
#define WM_OVK_COLORCHANGED 0x604
// The window class of every main frame; its first four extra bytes hold the frame number.
#define MAINFRAME_CLASSNAME "OVKMainWnd"

class CMainFrame : public CXTPMDIFrameWnd, public IPageFrame, public IPaneHost
{
    DECLARE_DYNAMIC(CMainFrame)
public:
    enum
    {
        // Runs the idle command-state update while a dialog is open (the dialog's loop gives
        // the application no idle time).
        TimerDialogIdle = 0x6F01,
        DialogIdleInterval = 500,
        // The pending timer a right click or key press in a page window stops.
        TimerPending = 0x6F02
    };

    // The frame keeps the manager that lists it, so that its destruction can leave that list.
    CMainFrame(int nIndex, IFrameOwner* pFrameMgr);
    ~CMainFrame() override;

    int GetFrameIndex() const { return m_nIndex; }
    // Moves the frame onto the work area of its monitor ((index - 1) modulo the monitor count)
    // and shows it.
    void PlaceAndShow();
    // Idle update, called from the application's idle time.
    void OnIdleUpdate();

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
    BOOL SetMatchReportState(BOOL bOn);
    void UpdateControlBars(int nFirst = 0, int nSecond = 0);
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
    void StartPendingTimer(UINT nElapse);
    BOOL IsPendingTimerSet() const { return m_bPendingTimer; }
    void StopPendingTimer() override;
    void PutSymbolText(LPCTSTR pszText, BOOL bFocus) override;
    BOOL AskSavePagePath(CString& strPath, BOOL& bSystemPage) override;
    BOOL AskSaveLayoutPath(CString& strPath) override;
    BOOL AddRecentPage(CovDoc* pDoc) override;
    CString GetTradeHomeAddress() override;
    CFrameDocTemplate* GetPageTemplate() const { return m_pPageTemplate; }
    CRecentPageList& GetRecentPages() { return m_recentPages; }

    // Frame property by id (7002: trade property); 0 when not known.
    LRESULT GetFrameProperty(UINT nID);

    void RecalcLayout(BOOL bNotify = TRUE) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // There is no window-list menu.
    HMENU GetWindowMenuPopup(HMENU hMenuBar) override;
    // The number of the main frame whose window this is (from its extra bytes); 0 for any
    // other window.
    static int GetFrameNumberOf(HWND hWnd);
    // The command bars' regular font (12-pixel Big5 新細明體); the status bar takes it too.
    static void SetRegularBarFont(CXTPCommandBars* pBars);

protected:
    // The command bars (menu bar "OVK Menu" from menu 2) and the status bar; FALSE at the first
    // step that fails.
    BOOL CreateFrameBars();
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSysCommand(UINT nID, LPARAM lParam);
    afx_msg void OnSwitchTab(UINT nID);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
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
    CWnd m_wndSymbolBar;
    CEdit m_wndSymbolEdit;
    CMainStatusBar m_wndStatusBar;
    CString m_strClockText;
    CString m_strLastSymbol;
    CString m_strModuleEntry;
    CStringArray m_arrRequests;     // "kind:text" of the queued open requests
    CFrameDocTemplate* m_pPageTemplate;
    CPtrArray m_arrChildren;        // the page windows' child frames
    int m_nActiveChildID;
    int m_nReportTyping;
    BOOL m_bBusy;
    BOOL m_bPendingTimer;
    CString m_strTradeAccount;
    CString m_strTradePassword;

    // Page cells (IPaneHost): sync-group display, screen mode, price-inspect bar, control bars,
    // symbol routing, drawing tools and the symbol context.
public:
    BOOL IsSyncShown() const override { return m_bSyncShown; }
    void SetSyncShown(BOOL bShow) override { m_bSyncShown = bShow; }
    BOOL IsFullScreenNoBar() const override { return m_nScreenMode == 2; }
    void SetScreenMode(int nMode) { m_nScreenMode = nMode; }
    void HideInspectBar(int nFlag) override;
    void UpdateControlBars(int nMode, CSymbolListRef* pRef) override;
    void RouteSymbol(LPCTSTR pszSymbol, int nFlag) override;
    void OpenSystemPage(LPCTSTR pszContext, int nKind, int nReserved) override;
    CToolMgr* GetToolMgr() override { return &m_toolMgr; }
    void SetSymbolContextText(LPCTSTR pszText) override { m_symbolContext.SetText(pszText); }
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

    // The title, the status bar's connection icon by the login service's state.
    void UpdateConnectionState();
    // The service and view of a "%d %s" connection parameter: FALSE unless it reads that way;
    // the word keeps at most 63 bytes.
    static BOOL ParseServiceState(LPCSTR pszParam, int& nState, CString& strService);
    // The zero-terminated text at byte 76 of a notify record, read within its 520 bytes.
    static CString ReadNotifyText(const BYTE* pRecord);

    // What the menus, toolbars and configuration do for these messages so far: each records
    // that it ran.
    void BuildConfiguredMenus() { m_nMenuBuilds++; }
    BOOL BuildMenuBar();
    void ReloadXmlConfig(BOOL bReplaceablePart);
    void RefreshSymbolLists() { m_nSymbolListRefreshes++; }
    void ReloadSymbolListPickers() { m_nPickerReloads++; }
    void UpdateControlBarsFromActivePage();
    int GetMenuBuildCount() const { return m_nMenuBuilds; }
    int GetMenuBarBuildCount() const { return m_nMenuBarBuilds; }
    int GetConfigReloadCount() const { return m_nConfigReloads; }
    int GetSymbolListRefreshCount() const { return m_nSymbolListRefreshes; }
    int GetPickerReloadCount() const { return m_nPickerReloads; }
    // The "%d,%s" keys of the symbol groups a menu was expanded from.
    void AddExpandedGroup(int nKind, LPCTSTR pszGroup);
    BOOL IsExpandedGroup(int nKind, LPCTSTR pszGroup) const;

    // Set and read by the query report views; the login notify clears it.
    BOOL GetReportViewFlag() const { return m_bReportView; }
    void SetReportViewFlag(BOOL bOn) { m_bReportView = bOn; }
    COrderBarDockManager* GetDockManager() { return &m_dockManager; }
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

    // The notice the trading login announced (URL, cookie, height, width).
    struct CNoticeRecord
    {
        CString strUrl;
        CString strCookie;
        int nHeight = 0;
        int nWidth = 0;
    };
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
    int m_nMenuBuilds = 0;
    int m_nMenuBarBuilds = 0;
    int m_nConfigReloads = 0;
    int m_nSymbolListRefreshes = 0;
    int m_nPickerReloads = 0;
    CStringList m_expandedGroups;
    BOOL m_bReportView = FALSE;
    BOOL m_bStatusBarShown = TRUE;
    COrderBarDockManager m_dockManager;
    CDealMgr* m_pDealMgr = nullptr;
    CAutoPlayList m_autoPlayList;
    int m_nAutoPlayIndex = -1;
    double m_dAutoPlayCountdown = -1.0;
    CNoticeRecord m_notice;
    BOOL m_bNoticeShown = FALSE;
    HWND m_hInspectorWnd = NULL;
};
