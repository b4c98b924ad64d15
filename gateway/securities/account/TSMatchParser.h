#pragma once
// The day's fills, page eMatch (request id 16, market 2 function 5): a row record per Row, a
// record of 13 fields per row.
#include "TSRowParser.h"

class CTSMatchParser : public CTSRowParser
{
public:
    // The page's attributes in read order.
    enum Attr
    {
        eOMID, eOID, eOrderNo, eAID, eTT, eOT, eBS, eStockID, ePrice, eQmatched, eTDate, eMatchTime,
        eTax, eFee, eAttrCount
    };

    CTSMatchParser();

protected:
    // TDate, TT, StockID, side code, OT, Price, Qmatched, amount, OrderNo, TDate, match time,
    // Fee, Tax.
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
