#pragma once
// COvtView: the view of the trading window, the host of the trading views. It shows one group
// of the main window's trade-view configuration at a time: each view of the group is a tab of
// the tab control 6945 that fills the host, its window (0xE900 + tab index) the tab's page. The
// views find it as their owner and read its view pairs and its switching-for-an-order flag.
#include <afxwin.h>

#include <XTPTabControl.h>

#include <ovView.h>

class COrder;
class CViewBase;
class CXTPPropExchangeXMLNode;

#define IDC_TRADE_VIEW_TABS 6945
// Activates the current tab's view, as a tab change does (without cancelling the request).
#define WM_OVT_ACTIVATE_VIEW 0x55E

class COvtView : public CovView
{
    DECLARE_DYNCREATE(COvtView)
public:
    // Group indexes 0-10 are the groups 500-510; NoGroup: none open.
    enum { NoGroup = 11, FirstViewId = 0xE900 };

    COvtView();
    ~COvtView() override;

    // Opens the group of index nIndex (group id - 500) after closing the open one. FALSE for an
    // index out of range (nothing changes) or when a view cannot be made (the views before it
    // stay as tabs); a group the configuration lacks opens with no tabs.
    BOOL LoadGroup(int nIndex);
    // The open group's views store their state and go; the current tab is kept as "InitView".
    void CloseGroup();
    // The views (all, or only the current one) read (bLoad) or write their configuration.
    void ExchangeViewStates(BOOL bLoad, BOOL bAll);
    BOOL ExchangeViewState(CXTPPropExchangeXMLNode* pGroup, int nTab, BOOL bLoad);
    // Makes a view of the class as the next tab; null when it is no CViewBase or has no window.
    CViewBase* CreateView(CRuntimeClass* pClass, LPCTSTR pszCaption, int nImage, int nViewData, UINT nFooter,
                          BOOL bIndicatorOff);
    // The current tab's view runs its initial update and becomes the frame's active view.
    BOOL ActivateCurrentView();
    // Connected: the current view is told; disconnected: every view.
    void NotifyServiceChanged(LPCTSTR pszServiceId, BOOL bConnected);
    HWND GetCurrentViewWindow() const;
    CString GetCurrentTabCaption() const;

    int GetGroupIndex() const { return m_nGroup; }
    // The selected tab; -1 without one.
    int GetViewIndex() const;
    // Selects a tab as the user's choice does (the request is cancelled, the view activated).
    BOOL SelectView(int nTab);
    CXTPTabControl& GetTabControl() { return m_wndTabs; }
    CViewBase* GetView(int nTab) const;
    // The open group's view pairs (group id, view index); (-1,-1) for none.
    CPoint GetOrderView() const { return m_ptOrderView; }
    CPoint GetQueryView() const { return m_ptQueryView; }
    CPoint GetPreOrderView() const { return m_ptPreOrderView; }
    CPoint GetMatchView() const { return m_ptMatchView; }
    // Set by the main window while it switches group and view to show an order.
    BOOL IsSwitchingForOrder() const { return m_bSwitchingForOrder; }
    void SetSwitchingForOrder(BOOL bOn) { m_bSwitchingForOrder = bOn; }
    // The last service notice each service id gave: 1 connected, 0 not, -1 none.
    int GetServiceState(LPCTSTR pszServiceId) const;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnInitialUpdate() override;
    void OnDraw(CDC* pDC) override;
    BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
    void OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) override;
    void OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    afx_msg void OnTabSelChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnActivateViewMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnFilePrint();
    DECLARE_MESSAGE_MAP()

private:
    // "View-n" of a group; an element the group lacks reads with every default.
    static CXTPPropExchangeXMLNode* ViewSection(CXTPPropExchangeXMLNode* pGroup, int nTab, BOOL bLoad);
    void OnTabChanged(BOOL bCancelRequest);

    CXTPTabControl m_wndTabs;
    int m_nGroup = NoGroup;
    CPoint m_ptOrderView = CPoint(-1, -1);
    CPoint m_ptQueryView = CPoint(-1, -1);
    CPoint m_ptPreOrderView = CPoint(-1, -1);
    CPoint m_ptMatchView = CPoint(-1, -1);
    BOOL m_bSwitchingForOrder = FALSE;
    CMapStringToPtr m_serviceStates;
};
