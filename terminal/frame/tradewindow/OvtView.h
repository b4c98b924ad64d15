#pragma once
// COvtView: the view of the trading work window (tab "交易"): the host of the trade views. Its
// title names the window in the frame's caption; its trade-view tabs come with the trading
// views, until then it paints the window background.
#include <afxwin.h>

class COrder;

class COvtView : public CView
{
    DECLARE_DYNCREATE(COvtView)
public:
    COvtView();
    ~COvtView() override;

    const CString& GetTitle() const { return m_strTitle; }
    void SetTitle(LPCTSTR pszTitle);
    // Group index (group id - 500) shown by the host; -1 before a group is chosen.
    int GetGroupIndex() const { return m_nGroup; }
    // The active trade view; null while the host has none.
    CView* GetActiveView() const { return NULL; }
    // Shows group nGroup with view tab nView (the group's own first view when negative).
    void SwitchGroup(int nGroup, int nView);
    // The selected view tab of the group shown; -1 before a group is chosen.
    int GetViewIndex() const { return m_nView; }
    void SelectView(int nView) { m_nView = nView; }
    // Set while the frame switches the host.
    BOOL IsBusy() const { return m_bBusy; }
    void SetBusy(BOOL bBusy) { m_bBusy = bBusy; }
    // What the active view was last given: the account it queries, the trade kind of its
    // order bar, the order it loaded (order view) or the strategy order (strategy view).
    void SelectAccount(LPCTSTR pszAccount) { m_strAccount = pszAccount != NULL ? pszAccount : ""; }
    const CString& GetSelectedAccount() const { return m_strAccount; }
    void SetTradeKind(int nKind) { m_nTradeKind = nKind; }
    int GetTradeKind() const { return m_nTradeKind; }
    void LoadOrder(const COrder& order);
    void LoadStrategyOrder(const COrder& order);
    const CString& GetLoadedSymbol() const { return m_strLoadedSymbol; }
    int GetStrategyOrders() const { return m_nStrategyOrders; }

    // The trading connection: the local pending orders loaded or saved, a service told up or
    // down, the views refreshed as connected or not. What the host was last told.
    void LoadPendingOrders() { ++m_nPendingLoads; }
    void SavePendingOrders() { ++m_nPendingSaves; }
    void SetServiceUp(LPCTSTR pszService, BOOL bUp);
    void RefreshViews(BOOL bConnected) { m_nViewsConnected = bConnected ? 1 : 0; }
    int GetPendingLoads() const { return m_nPendingLoads; }
    int GetPendingSaves() const { return m_nPendingSaves; }
    // 1 up, 0 down, -1 never told.
    int GetServiceUp(LPCTSTR pszService) const;
    int GetViewsConnected() const { return m_nViewsConnected; }
    void OnDraw(CDC* pDC) override;

private:
    CString m_strTitle;
    int m_nGroup;
    int m_nView = -1;
    BOOL m_bBusy = FALSE;
    CString m_strAccount;
    int m_nTradeKind = -1;
    CString m_strLoadedSymbol;
    int m_nStrategyOrders = 0;
    int m_nPendingLoads = 0;
    int m_nPendingSaves = 0;
    int m_nViewsConnected = -1;
    CMapStringToPtr m_serviceUp;
};
