#pragma once
// The compact rows of the quick-query panel, each a CStockTradeRec that takes its order (and its
// action buttons) as owning pointers:
//   CQuickStockAuthQuery     securities orders
//   CQuickFutOptAuthQuery    futures and options orders
//   CQuickOverseasAuthQuery  overseas orders
//   CQuickStockMatchQuery    securities fills
//   CQuickOverseasMatchQuery overseas fills
// Order rows colour every drawn cell by side; fill rows colour their cells when built and draw
// as selected exactly while the row is highlighted.
#include <memory>

#include "StockTLRQueryRec.h"

// Width of the narrow action buttons.
const int QUICK_BUTTON_WIDTH = 19;

// A time cell without the date ("%H:%M:%S", the full date and time as tooltip); empty below 1.
CXTPReportRecordItem* QuickTimeCell(time_t tTime);
// The product: the symbol name, else the id before its first "."; the symbol text as tooltip.
CXTPReportRecordItem* QuickProductCell(const COrder& order);
// "買", "賣" or empty, with "(長)" for a long-lasting order, in the side's colour.
CString QuickSideText(const COrder& order);
// The side background of fill rows: 39 buy, 40 sell, 4 otherwise.
int QuickSideColorIndex(const COrder& order);
// A fill row's drawn row: selected exactly while the row is highlighted.
void QuickFollowHighlight(CStockTradeRec& row, XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs);

class CQuickStockAuthQuery : public CStockTradeRec
{
    DECLARE_DYNCREATE(CQuickStockAuthQuery)
public:
    CQuickStockAuthQuery() = default;
    CQuickStockAuthQuery(CRecButtonsPtr pButtons, std::unique_ptr<COrder> pOrder);
};

class CQuickFutOptAuthQuery : public CStockTradeRec
{
    DECLARE_DYNCREATE(CQuickFutOptAuthQuery)
public:
    CQuickFutOptAuthQuery() = default;
    CQuickFutOptAuthQuery(CRecButtonsPtr pButtons, std::unique_ptr<COrder> pOrder);
};

class CQuickOverseasAuthQuery : public CStockTradeRec
{
    DECLARE_DYNCREATE(CQuickOverseasAuthQuery)
public:
    CQuickOverseasAuthQuery() = default;
    CQuickOverseasAuthQuery(CRecButtonsPtr pButtons, std::unique_ptr<COrder> pOrder);
    // Long-lasting: its hidden item 11 holds price type 5.
    BOOL IsLongLasting() const;
};

class CQuickStockMatchQuery : public CStockTradeRec
{
    DECLARE_DYNCREATE(CQuickStockMatchQuery)
public:
    CQuickStockMatchQuery() = default;
    explicit CQuickStockMatchQuery(std::unique_ptr<COrder> pOrder);
    // No colour change; the drawn row is selected exactly while the row is highlighted.
    void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
};

class CQuickOverseasMatchQuery : public CStockTradeRec
{
    DECLARE_DYNCREATE(CQuickOverseasMatchQuery)
public:
    CQuickOverseasMatchQuery() = default;
    explicit CQuickOverseasMatchQuery(std::unique_ptr<COrder> pOrder);
    void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
};
