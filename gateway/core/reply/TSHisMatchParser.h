#pragma once
// The historical-fill page eHisMatch (request id 23, market 2 function 10): a row record per
// Row, a record of nine fields per row.
#include "TSRowParser.h"

class CTSHisMatchParser : public CTSRowParser
{
public:
    // The page's attributes in read order.
    enum Attr
    {
        eOMID, eOID, eOrderNo, eTT, eOT, eBS, eStockID, ePrice, eQmatched, eMatchTime, eTDate, eAttrCount
    };

    CTSHisMatchParser();

protected:
    // TDate, TT, StockID, side code, OT, Price, Qmatched, amount, match time.
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};

// A match time of more than six characters without its last two (hundredths); a shorter one whole.
std::string TSMatchTimeText(const std::string& text);
// The amount of a fill: Qmatched read as an integer times Price read as a decimal, "%.2f".
std::string TSMatchAmountText(const std::string& price, const std::string& qmatched);
