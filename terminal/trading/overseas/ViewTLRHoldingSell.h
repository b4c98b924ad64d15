#pragma once
// The overseas sell-from-holdings entry: one sell order per holding of an overseas account, its
// volume and price set in the grid with pickers, sent ticked or from its row button.
// CViewTLRHoldingSell (form 491, the overseas trading group's 庫存下單) with the long-term
// option; CViewHKHoldingSell (form 433 of CViewHoldingSell) with the price modes and the market
// price for all.
#include "ViewTLRHolding.h"

#define IDD_VIEW_TLRHOLDINGSELL 491
#define ID_ROW_SELLHOLDING ID_ROW_CLOSE

extern const VIEW_GRID_COLUMN g_viewTLRHoldingSellColumns[10];
extern const VIEW_GRID_COLUMN g_viewHKHoldingSellColumns[9];

// Whether the active trading service lets overseas orders go at market (its service
// information's flag; 0 without one).
int ViewMarketOrderFlag();

class CViewTLRHoldingSell : public CViewHoldingSell
{
    DECLARE_DYNCREATE(CViewTLRHoldingSell)
public:
    CViewTLRHoldingSell();

    void SetViewData(int nTradeType) override;
    void OnInitialUpdate() override;
    int RunQuery() override;
    // A holding's sell row when anything was held or bought today; the holding order is deleted.
    BOOL AddHoldingRow(COrder* pOrder) override;
    int FillRows(const ITSResultHKHolding& result);

protected:
    void CreateTitleControls() override;
    void SetupHoldingColumns() override;
    void ApplyLayout() override {}
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The long-term tick of a row: price type 5 ticked, 0 cleared, when the trade defaults allow.
    void OnLongTermTick(CStockTradeRec* pRow);
    void Relayout();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnQuery();
    DECLARE_MESSAGE_MAP()
};

class CViewHKHoldingSell : public CViewHoldingSell
{
    DECLARE_DYNCREATE(CViewHKHoldingSell)
public:
    CViewHKHoldingSell();

    void SetViewData(int nTradeType) override;
    void OnInitialUpdate() override;
    int RunQuery() override;
    // A holding's sell row when anything is left to sell; the holding order is deleted.
    BOOL AddHoldingRow(COrder* pOrder) override;
    int FillRows(const ITSResultHKHolding& result);

protected:
    void SetupHoldingColumns() override;
    // Buttons 1113 and 1114 hidden, 1112, 1116 and 1115 moved into their place (once).
    void ApplyLayout() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The price mode the row's price cell reports; TRUE when the notification is handled.
    BOOL OnPriceMode(CStockTradeRec* pRow);
    afx_msg void OnQuery();
    afx_msg void OnMarketAll();
    DECLARE_MESSAGE_MAP()
};
