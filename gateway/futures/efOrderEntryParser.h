#pragma once
// The futures and options order-entry pages: one order, a changed order or pre-order (one
// request each) and several orders, cancels or pre-order cancels at once (a verdict per Row).
// The server time does not reach the result.
//
// One request: a record per Row of kind, OrderNo, TDate, OID; a Row the broker refused gives
// code 8200 with its ErrCode and ErrMsg and no record. Several: a record per Row of status
// ("0", or "8200" for a refused Row), ErrCode, ErrMsg, kind, OrderNo, TDate, OID.
#include "efRowParser.h"

class CefOrderEntryParser : public CefRowParser
{
public:
    // Attributes after ErrCode and ErrMsg: TDate, OID, then OrderNo and Type (new orders) or
    // ODID and OrderNo (changes and cancels; ODID reaches no record).
    enum Page
    {
        eNewOrderPage,
        eChangePage
    };
    // How the kind of a new order follows from its Type.
    enum Kind
    {
        eKindOfType,        // '1' "1", anything else "2"
        eKindOfTypeOrNone,  // '1' "1", '0' "2", anything else empty
        eKindFixed
    };

    int Fill(CTSResult* result) override;

protected:
    // single: one request (a refused Row is the request's refusal); fixedKind for eKindFixed.
    CefOrderEntryParser(Page page, bool single, Kind kind, const char* fixedKind);
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;

private:
    Page m_page;
    bool m_bSingle;
    Kind m_kind;
    const char* m_pszKind;
};

// The row records of the pages, in the order their attributes are read.
struct OrderEntryRow
{
    enum { eTDate, eOID, eThird, eFourth };   // third: OrderNo or ODID; fourth: Type or OrderNo
};
typedef OrderEntryRow MultiOrderRow;

// efOrder (request id 35, market 4 function 1).
class CefOrderParser : public CefOrderEntryParser
{
public:
    CefOrderParser() : CefOrderEntryParser(eNewOrderPage, true, eKindOfType, nullptr) {}
};

// efModifyOrder (id 36, function 2).
class CefModifyOrderParser : public CefOrderEntryParser
{
public:
    CefModifyOrderParser() : CefOrderEntryParser(eChangePage, true, eKindFixed, "2") {}
};

// efModifyPreOrder (id 48, function 14).
class CefModifyPreOrderParser : public CefOrderEntryParser
{
public:
    CefModifyPreOrderParser() : CefOrderEntryParser(eChangePage, true, eKindFixed, "1") {}
};

// efMultiOrder (id 45, function 11).
class CefMultiOrderParser : public CefOrderEntryParser
{
public:
    CefMultiOrderParser() : CefOrderEntryParser(eNewOrderPage, false, eKindOfTypeOrNone, nullptr) {}
};

// efMultiCancelOrder (id 46, function 12).
class CefMultiCancelOrderParser : public CefOrderEntryParser
{
public:
    CefMultiCancelOrderParser() : CefOrderEntryParser(eChangePage, false, eKindFixed, "2") {}
};

// efMultiCancelPreOrder (id 49, function 15).
class CefMultiCancelPreOrderParser : public CefOrderEntryParser
{
public:
    CefMultiCancelPreOrderParser() : CefOrderEntryParser(eChangePage, false, eKindFixed, "1") {}
};
