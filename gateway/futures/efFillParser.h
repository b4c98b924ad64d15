#pragma once
// The futures and options fill pages, the day's and the historical: a row record per Row, a
// record of 18 fields per row of the product type the pass-through text asks for. The server
// time does not reach the result.
#include "efRowParser.h"

// The row record: the page's attributes in read order (sides as their codes).
struct FillRow
{
    enum Attr
    {
        eTDate, eOID, eOrderNo, eProductType, eCommID, eBS, ePriceMatch, eQtyMatch, eCommID2, eBS2,
        ePriceMatch2, eQtyMatch2, eCreatTime, eMatchTime, eFee, eTax, eSource, eAttrCount
    };
};

class CefFillParser : public CefRowParser
{
public:
    int Fill(CTSResult* result) override;

protected:
    CefFillParser();
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};

// efMatch (request id 39, market 4 function 5).
class CefMatchParser : public CefFillParser
{
};

// efHisMatch (id 41, function 7).
class CefHisMatchParser : public CefFillParser
{
};
