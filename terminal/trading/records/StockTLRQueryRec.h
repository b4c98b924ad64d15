#pragma once
// The order rows of the overseas and Hong Kong views, each a CStockTradeRec with its own cells
// and colours, and the cell rules the overseas rows share:
//   CStockTLRQueryAuthRec  overseas order query
//   CStockTLRQueryNextRec  overseas reserved orders, to modify or cancel
//   CStockHKBookAuthRec    historical orders (overseas and Hong Kong)
//   CWithdrawQueryRec      Hong Kong fund withdrawals
#include <memory>

#include "StockTradeRec.h"

// Deletes a view's row-button array (OVT_REC_BUTTON* made with new) with its descriptors.
struct CRecButtonsDeleter
{
    void operator()(CPtrArray* pButtons) const;
};
typedef std::unique_ptr<CPtrArray, CRecButtonsDeleter> CRecButtonsPtr;

// The side text, for a long-lasting order (price type 5) followed by "(長效單)".
CString TLRSideText(const COrder& order);
// A text cell of that side text in the side's colour.
CXTPReportRecordItem* TLRSideCell(const COrder& order);
// A price printed with the order's price decimals (a negative count prints with "%f").
CString TLRPriceText(const COrder& order, double dPrice);
// The price cell of the overseas rows: for trade type 100 "市價" for price type 4, else a
// non-zero price, else "漲停", "跌停" or "0" by price type; any other trade type the price.
CXTPReportRecordItem* TLRPriceCell(const COrder& order);
// A non-zero price as a number cell in the order's price format; zero as "漲停", "跌停" or "0".
CXTPReportRecordItem* TLRNumberPriceCell(const COrder& order);
// The status text, a link over the whole text unless the action template is ":".
CXTPReportRecordItem* TLRTemplateStatusCell(const COrder& order);
// A date-time cell of the time when it is set, else an empty text cell.
CXTPReportRecordItem* TLRTimeCell(time_t tTime, BOOL bSet);

class CStockTLRQueryAuthRec : public CStockTradeRec
{
    DECLARE_DYNCREATE(CStockTLRQueryAuthRec)
public:
    CStockTLRQueryAuthRec() = default;
    CStockTLRQueryAuthRec(int nChecked, CPtrArray* pButtons, COrder* pOrder, BOOL bEditable);
    // Side background again, and every number cell drawn as its whole value's number text.
    void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
};

class CStockTLRQueryNextRec : public CStockTradeRec
{
    DECLARE_DYNCREATE(CStockTLRQueryNextRec)
public:
    CStockTLRQueryNextRec() = default;
    // The row takes over the buttons and the order; when building fails both are released.
    CStockTLRQueryNextRec(BYTE nChecked, CRecButtonsPtr pButtons, std::unique_ptr<COrder> pOrder, BYTE bEditable);
};

class CStockHKBookAuthRec : public CStockTradeRec
{
    DECLARE_DYNCREATE(CStockHKBookAuthRec)
public:
    CStockHKBookAuthRec() = default;
    explicit CStockHKBookAuthRec(COrder* pOrder);
};

class CWithdrawQueryRec : public CStockTradeRec
{
    DECLARE_DYNCREATE(CWithdrawQueryRec)
public:
    CWithdrawQueryRec() = default;
    CWithdrawQueryRec(CPtrArray* pButtons, COrder* pOrder);
};
