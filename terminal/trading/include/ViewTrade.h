#pragma once
// CViewTrade: the quick order view. It hosts the trading library's trade bar, takes the order the
// bar sends (message 1335), sends a copy through the deal manager, writes the outcome back into
// the bar's order and, when the deal manager asks for it, has the main window bring up the order
// query view of its group. CViewTradeFutOpt and CViewHKTrade are the futures/options and overseas
// kinds of it.
#include <ovTrade.h>

#include "ViewBase.h"

class COrder;
class COvtReportCtrl;
class COvtView;

// The empty form of the quick order views (60 by 24 dialog units).
#define IDD_VIEW_TRADE 427
// The trading library's notice to a trading view: wParam a code, lParam its object.
#define WM_OVT_TRADEBAR 0x537
// Posted to the main window: wParam (view index << 16) | (group id - 500), lParam a new COrder.
#define WM_OVT_ORDERTOVIEW 0x55F

class CViewTrade : public CViewBase
{
    DECLARE_DYNCREATE(CViewTrade)
public:
    CViewTrade();
    ~CViewTrade() override;

    void SetViewData(int nTradeType) override;
    void DoPropExchange(CXTPPropExchangeXMLNode* pPX) override;
    void OnServiceChanged(LPCTSTR pszServiceId, BOOL bConnected) override;
    void PaintView() override;
    // Loads an order into the bar's form of its deal kind (the order stays the caller's); 0 for
    // no order or when the bar has no form.
    virtual int ApplyOrder(COrder* pOrder);
    // Switches the bar to a deal kind (KR_DEAL) unless it shows it already; 1.
    virtual int ChangeTrade(int nDealKind);

    // Sends one order as a copy; with a grid the outcome goes to the grid row the order came from.
    // The deal manager's result, 0 when nothing was sent.
    int SubmitOrder(COrder* pOrder, COvtReportCtrl* pGrid);

    CTradeBar& GetTradeBar() { return m_wndTradeBar; }
    void OnInitialUpdate() override;

protected:
    // The bar of a kind: deal kind and batch mode.
    CViewTrade(int nDealKind, int nBatchMode);
    // The same on another form (the batch views' 428).
    CViewTrade(UINT nIDTemplate, int nDealKind, int nBatchMode);
    // The host that made the view: found through the owner window, else the parent windows.
    COvtView* FindHost() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg LRESULT OnTradeBarNotice(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CTradeBar m_wndTradeBar;
};

class CViewTradeFutOpt : public CViewTrade
{
    DECLARE_DYNCREATE(CViewTradeFutOpt)
public:
    CViewTradeFutOpt();
};

class CViewHKTrade : public CViewTrade
{
    DECLARE_DYNCREATE(CViewHKTrade)
public:
    CViewHKTrade();
    void SetViewData(int nTradeType) override;
};
