#pragma once
// CMainStatusBar: the status bar along a main frame's bottom edge: page tabs (one per work
// window, the report and trading tabs), the message area with the periodic notice, the
// order-bar and quick-query toggles, the page-mode icons, the connection icon and the clock.
#include <XTButton.h>
#include <XTPStatusBar.h>
#include <XTPTabControl.h>

#include <ctime>
#include <functional>
#include <vector>

class COrderBarDockManager;
class CXTPCommandBars;
class CXTPImageManager;

#define ID_INDICATOR_PAGETABS 5061
#define ID_INDICATOR_SYNC 5062
#define ID_INDICATOR_FULLSCREEN 5063
#define ID_INDICATOR_LOCK 5064
#define ID_INDICATOR_CONNECTION 5065
#define ID_INDICATOR_CLOCK 5066
#define ID_INDICATOR_ORDERBARS 5068
#define ID_ORDERBAR_TOGGLE 5069
#define ID_ORDERBAR_CHOOSER 5070
#define ID_QUICKQUERY_TOGGLE 5074
// The frame's "Alt+1" … commands: 6460 plus a tab's key.
#define ID_SWITCH_TAB_FIRST 6460
// Alt+O: the first trading tab; Alt+R: the report tab.
#define ID_SWITCH_TRADE_TAB 6469
#define ID_SWITCH_REPORT_TAB 6470
// Posted by the message holder: wParam 0 shows the notice, 1 its time is up.
#define WM_STATUS_NOTICE 0x7E7

enum PageTabType
{
    TAB_PAGE = 1,
    TAB_REPORT = 2,
    TAB_TRADE = 3,
};

struct PageTabInfo
{
    int nKey;
    int nType;
};

class CPageTabCtrl : public CXTPTabControl
{
    DECLARE_DYNAMIC(CPageTabCtrl)
public:
    CPageTabCtrl();

    CXTPTabManagerItem* AddTab(int nIndex, LPCTSTR lpszCaption, int nKey, int nType, HWND hWnd = NULL);
    // Removes every tab with the key; the kit's result for the last one removed, 0 for none.
    int RemoveTabsWithKey(int nKey);
    void RemoveAllTabs();
    // −1 = the current tab; −1 (key) or 0 (type) out of range.
    int GetKey(int nIndex = -1) const;
    int GetType(int nIndex = -1) const;
    int GetTypeOfKey(int nKey) const;
    int GetTabsWidth() const;

private:
    std::vector<PageTabInfo> m_info;
};

class CAnimIconPane : public CWnd
{
    DECLARE_DYNAMIC(CAnimIconPane)
public:
    CAnimIconPane();
    ~CAnimIconPane() override;

    BOOL Create(CWnd* pParent, UINT nID);
    // The animation frames (icon resource ids); refused when empty. Shows frame 0.
    BOOL SetFrames(const UINT* pIconIds, int nCount);
    // Starts the timer at the interval from frame 0 (stopping any animation first).
    void StartAnimation(UINT nInterval);
    void StopAnimation();
    // A static icon (0: none); stops the animation without resetting the frame index.
    void SetStaticIcon(UINT nIconId);
    BOOL IsAnimating() const { return m_nTimer != 0; }
    int GetFrameIndex() const { return m_nFrame; }
    UINT GetShownIcon() const { return m_nShown; }
    // Paints the icon on the 3D-face colour, stretched to the rectangle's size.
    void Draw(HDC hDC, const CRect& rc) const;

protected:
    void ShowIcon(UINT nIconId);
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    std::vector<UINT> m_frames;
    int m_nFrame = 0;
    UINT_PTR m_nTimer = 0;
    UINT m_nShown = 0;
    HICON m_hIcon = NULL;
};

// The holder of the notice text: a hidden child of the bar whose visibility is the notice's
// shown state; its ten-second timer ends the notice.
class CStatusMessageWnd : public CWnd
{
    DECLARE_DYNAMIC(CStatusMessageWnd)
public:
    BOOL Create(CWnd* pBar);
    CString m_strText;
    BOOL m_bRepaint = FALSE;
    BOOL m_bActive = FALSE;
    int m_nLeft = 0;
    int m_nRight = 0;

protected:
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()
};

class CMainStatusBar;

// Pane 5068: the order-bar chooser, the order-bar toggle and the quick-query toggle.
class COrderBarPane : public CWnd
{
    DECLARE_DYNAMIC(COrderBarPane)
public:
    CXTButton m_chooser;
    CXTButton m_orderBar;
    CXTButton m_quickQuery;
    int m_nQuickWidth = 0;   // "國國 國國國國國國" in the pane's font
    int m_nCountdown = 0;
    int m_nCurrent = 0;      // the current order bar's pane id
    COrderBarDockManager* m_pManager = nullptr;
    CMainStatusBar* m_pBar = nullptr;

    BOOL HasChooser() const { return m_chooser.GetSafeHwnd() != NULL; }
    void Layout(int cx, int cy);

protected:
    afx_msg void OnSize(UINT nType, int cx, int cy);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()
};

class CMainStatusBar : public CXTPStatusBar
{
    DECLARE_DYNAMIC(CMainStatusBar)
public:
    CMainStatusBar();
    ~CMainStatusBar() override;

    // Creates the bar and every pane; FALSE at the first step that fails.
    BOOL Create(CWnd* pParentWnd, int nPageTabs, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                UINT nID = AFX_IDW_STATUS_BAR);
    // The icons of panes 5062–5064 come from this image manager (icons 151–156 are put there).
    void SetCommandBars(CXTPCommandBars* pCommandBars);
    // The application's trading flag: the report tab exists only while it is set.
    void SetTradingEnabled(BOOL bTrading) { m_bTrading = bTrading; }
    BOOL IsTradingEnabled() const { return m_bTrading; }
    // A match-report user's frame keeps the report tab while trading is off.
    void SetMatchReportEnabled(BOOL bOn) { m_bMatchReport = bOn; }
    BOOL IsMatchReportEnabled() const { return m_bMatchReport; }

    void SelectTab(int nIndex);
    int GetTabTypeOfKey(int nKey) const { return m_tabs.GetTypeOfKey(nKey); }
    int GetCurrentTabKey() const { return m_tabs.GetKey(-1); }
    int GetFirstTradeTabKey() const;
    int AddReportTab();
    int RemoveReportTab();
    CPageTabCtrl& GetTabCtrl() { return m_tabs; }

    void SetNoticePeriod(int nSeconds);
    int GetNoticePeriod() const { return m_nNoticePeriod; }
    void SetNoticeTextId(UINT nID) { m_nNoticeTextId = nID; }
    time_t GetNextNoticeTime() const { return m_tNextNotice; }
    int ShowNotice(LPCTSTR lpszText);
    int HideNotice();
    BOOL IsNoticeShown() const;
    void InterruptNotice();
    // The text pane 0 shows when idle.
    CString GetIdleText() const;

    void SetConnectionIcon(int nKind);
    int GetConnectionKind() const { return m_nConnectionKind; }
    CAnimIconPane& GetConnectionPane() { return m_iconPane; }
    // " %H:%M:%S " of the time (local; 0 = now) into pane 5066.
    void SetClock(time_t tTime = 0);

    BOOL CreateOrderBarPane(COrderBarDockManager* pManager);
    void DestroyOrderBarPane();
    void RefreshOrderBarLabels();
    void ToggleOrderBar();
    void ToggleQuickQuery();
    // The quick-query command when the pane is not shown (a live report asks for the panel).
    void ShowQuickQuery();
    void UpdateOrderBarCommand(CCmdUI* pCmdUI);
    // The chooser's choice (command 5070 after its popup): makes nID the current order bar.
    void ChooseOrderBar(UINT nID);
    // Command 5070: the popup of the order bars at the chooser's corner.
    void OnChooseOrderBar();
    COrderBarPane& GetOrderBarPane() { return m_orderBarPane; }

    // The tooltip text of a pane id (empty when it has none), and the tooltip notification
    // filled with it, cut to the 80-byte buffer.
    CString GetPaneTooltip(UINT nID) const;
    BOOL FillToolTipText(NMHDR* pNMHDR);

    // Time source of the notice schedule (tests give their own clock).
    void SetTimeSource(std::function<time_t()> now) { m_now = std::move(now); }
    // The one-second check of the notice schedule.
    void CheckNotice();

    void OnUpdateCmdUI(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    time_t Now() const { return m_now ? m_now() : ::time(NULL); }
    void RecalcTabsPane();
    void TogglePane(int nID, BOOL bHideOnly);
    void SetToggleCaption(CXTButton& button, int nID, LPCTSTR lpszTitle, BOOL bRefresh);

    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg LRESULT OnSetText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnStatusNotice(WPARAM wParam, LPARAM lParam);
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    DECLARE_MESSAGE_MAP()

    CPageTabCtrl m_tabs;
    CAnimIconPane m_iconPane;
    COrderBarPane m_orderBarPane;
    CStatusMessageWnd m_holder;
    UINT m_nNoticeTextId = 0;
    int m_nNoticePeriod = 600;
    UINT_PTR m_nClockTimer = 0;
    time_t m_tNextNotice = 0;
    BOOL m_bTrading = FALSE;
    BOOL m_bMatchReport = FALSE;
    int m_nConnectionKind = 0;
    CXTPCommandBars* m_pCommandBars = nullptr;
    CString m_strShowFormat;
    CString m_strHideFormat;
    std::function<time_t()> m_now;
    CSize m_sizeLast = CSize(0, 0);
};
