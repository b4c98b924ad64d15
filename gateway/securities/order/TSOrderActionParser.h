#pragma once
// The order-action pages: a new order, a modified order or pre-order (one Row each) and the
// multi-order and multi-cancel pages (a row record per Row). Each record carries the order's
// kind: the Row's own Type (default "2") on the new-order pages, "2" on modify and cancel, "1"
// on the pre-order pages.
#include "TSRowParser.h"

class CTSOrderActionParser : public CTSRowParser
{
public:
    // Attributes after ErrCode and ErrMsg: TDate, OID, then OrderNo and Type (new orders) or
    // ODID and OrderNo (modify and cancel; ODID reaches no record).
    enum Page
    {
        eNewOrderPage,
        eModifyPage
    };

protected:
    // kind: the order-kind text, or null for the Row's Type.
    CTSOrderActionParser(Page page, RowShape shape, const char* kind);
    // One Row: kind, OrderNo, TDate, OID. Every Row: status, ErrCode, ErrMsg, then the same.
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;

private:
    Page m_page;
    const char* m_pszKind;
};

// eOrder (request id 12, market 2 function 1).
class CTSOrderParser : public CTSOrderActionParser
{
public:
    CTSOrderParser() : CTSOrderActionParser(eNewOrderPage, eOnlyRow, nullptr) {}
};

// eModifyOrder (id 13, function 2).
class CTSModifyOrderParser : public CTSOrderActionParser
{
public:
    CTSModifyOrderParser() : CTSOrderActionParser(eModifyPage, eOnlyRow, "2") {}
};

// eModifyPreOrder (id 26, function 13).
class CTSModifyPreOrderParser : public CTSOrderActionParser
{
public:
    CTSModifyPreOrderParser() : CTSOrderActionParser(eModifyPage, eOnlyRow, "1") {}
};

// eMultiOrder (id 24, function 11).
class CTSMultiOrderParser : public CTSOrderActionParser
{
public:
    CTSMultiOrderParser() : CTSOrderActionParser(eNewOrderPage, eEveryRow, nullptr) {}
};

// eMultiCancelOrder (id 25, function 12).
class CTSMultiCancelOrderParser : public CTSOrderActionParser
{
public:
    CTSMultiCancelOrderParser() : CTSOrderActionParser(eModifyPage, eEveryRow, "2") {}
};

// eMultiCancelPreOrder (id 27, function 14).
class CTSMultiCancelPreOrderParser : public CTSOrderActionParser
{
public:
    CTSMultiCancelPreOrderParser() : CTSOrderActionParser(eModifyPage, eEveryRow, "1") {}
};
