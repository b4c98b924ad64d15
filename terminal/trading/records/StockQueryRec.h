#pragma once
// The order-query and holding rows of the order grid, each a CStockTradeRec with its own cells
// and colours:
//   CStockQueryRec           domestic securities order query
//   CFutOptQueryOrder        futures and options order query (combinations by their second leg)
//   CStockHKQueryRec         Hong Kong order query
//   CStockHKQueryNextRec     Hong Kong order query for modification and cancellation
//   CStockHKHoldingRec       Hong Kong real-time holding
//   CStockHoldingDealRec     domestic holding from which an order is placed
//   CStockHoldingDealRecChk  Hong Kong and overseas holding from which an order is placed
#include "StockTradeRec.h"

// The price text of a zero price: "漲停" for price type 1, "跌停" for 2, else "0"; Hong Kong
// rows give "市價" for price type 4 first.
CString QueryZeroPriceText(int nPriceType, BOOL bHongKong);
// The order volume, less the cancelled volume when the order's flag 0x02 is set.
int QueryNetVolume(const COrder& order);

class CStockQueryRec : public CStockTradeRec
{
    DECLARE_DYNAMIC(CStockQueryRec)
public:
    CStockQueryRec(int nChecked, CPtrArray* pButtons, COrder* pOrder, BOOL bEditable);
};

class CFutOptQueryOrder : public CStockTradeRec
{
    DECLARE_DYNAMIC(CFutOptQueryOrder)
public:
    CFutOptQueryOrder(int nChecked, CPtrArray* pButtons, COrder* pOrder, BOOL bEditable);
    int GetBackColorIndex() const;
    void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
};

class CStockHKQueryRec : public CStockTradeRec
{
    DECLARE_DYNAMIC(CStockHKQueryRec)
public:
    CStockHKQueryRec(int nChecked, CPtrArray* pButtons, COrder* pOrder, BOOL bEditable);
    void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;

protected:
    CStockHKQueryRec() = default;
};

class CStockHKQueryNextRec : public CStockHKQueryRec
{
    DECLARE_DYNAMIC(CStockHKQueryNextRec)
public:
    CStockHKQueryNextRec(int nChecked, CPtrArray* pButtons, COrder* pOrder, BOOL bEditable);
};

class CStockHKHoldingRec : public CStockTradeRec
{
    DECLARE_DYNAMIC(CStockHKHoldingRec)
public:
    CStockHKHoldingRec(CPtrArray* pButtons, COrder* pOrder);
    void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
};

class CStockHoldingDealRec : public CStockTradeRec
{
    DECLARE_DYNAMIC(CStockHoldingDealRec)
public:
    CStockHoldingDealRec(int nChecked, CPtrArray* pButtons, COrder* pOrder);
    // The background by order type: 0 36; 1, 3, 5 37; 2, 4, 6 38; others and no order nDefault.
    static int OrderTypeColorIndex(const COrder* pOrder, int nDefault);
    void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
};

class CStockHoldingDealRecChk : public CStockTradeRec
{
    DECLARE_DYNAMIC(CStockHoldingDealRecChk)
public:
    CStockHoldingDealRecChk(int nChecked, CPtrArray* pButtons, COrder* pOrder);
    void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
};

// The shared cells of the query rows, also built by the overseas rows: the check cell (its
// editability from the flag), the order-time cell, the symbol cell, the side text ("買進",
// "賣出", else empty), a cell given the side's text colour, the status cell with a status code
// (a link unless the code is 1), and the number cells' drawn text rounded through the number text.
CXTPReportRecordItem* QueryCheckCell(int nChecked, BOOL bEditable);
CXTPReportRecordItem* QueryTimeCell(const COrder& order);
CXTPReportRecordItem* QuerySymbolCell(const COrder& order);
CString QuerySideText(char cSide);
CXTPReportRecordItem* QuerySideColoured(CXTPReportRecordItem* pItem, char cSide);
CXTPReportRecordItem* QueryStatusCell(const COrder& order);
void QueryRoundedNumberText(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics);
