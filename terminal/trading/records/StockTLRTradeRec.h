#pragma once
// The overseas rows the user acts on:
//   CStockTLRTradeRec      overseas batch order (futures and options as the order-entry row)
//   CTLRHoldingDealRecChk  overseas sell from holdings
#include "StockTradeRec.h"

class CStockTLRTradeRec : public CStockTradeRec
{
    DECLARE_DYNCREATE(CStockTLRTradeRec)
public:
    CStockTLRTradeRec() = default;
    CStockTLRTradeRec(int nChecked, CPtrArray* pButtons, COrder* pOrder);
};

class CTLRHoldingDealRecChk : public CStockTradeRec
{
    DECLARE_DYNCREATE(CTLRHoldingDealRecChk)
public:
    CTLRHoldingDealRecChk() = default;
    CTLRHoldingDealRecChk(int nChecked, CPtrArray* pButtons, COrder* pOrder);
    // Background by order type on 29, and number cells drawn as their whole value's number text.
    void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
};
