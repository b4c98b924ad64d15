#pragma once
// The futures and options position page efPosition (request id 42, market 4 function 8): a row
// record per Row, a record of its ten attributes per row of the product type the pass-through
// text asks for. The server time does not reach the result.
#include "efRowParser.h"

// The row record: the attributes in read order (sides as their codes); the record keeps it.
struct PositionRow
{
    enum Attr
    {
        eProductType, eCommID, eBS, eCommID2, eBS2, eQty, eAvgPrice, eGain, eRefPrice, eTDate, eAttrCount
    };
};

class CefPositionParser : public CefRowParser
{
public:
    CefPositionParser();
    int Fill(CTSResult* result) override;

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
