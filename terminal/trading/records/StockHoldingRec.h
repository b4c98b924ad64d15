#pragma once
// CStockHoldingRec: the row of the domestic real-time holdings: symbol, action buttons, live price,
// the depository, margin-purchase and short-sale figures (yesterday, buy orders, sell orders,
// bought, sold) and the present value that the view fills in.
#include "StockTradeRec.h"

class CStockHoldingRec : public CStockTradeRec
{
    DECLARE_DYNCREATE(CStockHoldingRec)
public:
    CStockHoldingRec() = default;
    // The row stays empty without buttons or order.
    CStockHoldingRec(CPtrArray* pButtons, COrder* pOrder);
    void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
};
