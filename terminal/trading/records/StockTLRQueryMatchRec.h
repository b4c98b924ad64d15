#pragma once
// The read-only fill and statement rows of the overseas and Hong Kong views:
//   CStockTLRQueryMatchRec  overseas historical fills
//   CTLRMatch               overseas fills of the day
//   CHKBookMatchRec         Hong Kong historical fills
//   CStockTLRBook           overseas trade statement (a symbol "--" is the total line)
#include "StockTradeRec.h"

class CStockTLRQueryMatchRec : public CStockTradeRec
{
    DECLARE_DYNCREATE(CStockTLRQueryMatchRec)
public:
    CStockTLRQueryMatchRec() = default;
    explicit CStockTLRQueryMatchRec(COrder* pOrder);
};

class CTLRMatch : public CStockTradeRec
{
    DECLARE_DYNCREATE(CTLRMatch)
public:
    CTLRMatch() = default;
    explicit CTLRMatch(COrder* pOrder);
};

class CHKBookMatchRec : public CStockTradeRec
{
    DECLARE_DYNCREATE(CHKBookMatchRec)
public:
    CHKBookMatchRec() = default;
    explicit CHKBookMatchRec(COrder* pOrder);
};

class CStockTLRBook : public CStockTradeRec
{
    DECLARE_DYNCREATE(CStockTLRBook)
public:
    CStockTLRBook() = default;
    explicit CStockTLRBook(COrder* pOrder);
    // Statement lines keep the grid's own colours.
    void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
};
