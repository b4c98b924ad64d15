#pragma once
// The real-time positions page eRtPosition (request id 18, market 2 function 7): per stock four
// quantity groups of five figures; a record of 25 fields per row: StockID, then each group as
// Info1, Info1 + Info4 - Info5, Info2, Info4, Info3, Info5.
#include "TSRowParser.h"

class CTSRtPositionParser : public CTSRowParser
{
public:
    // The page's attributes in read order: StockID, StockName, then Qty0Info1 to Qty3Info5.
    enum Attr
    {
        eStockID, eStockName, eFirstQty, eAttrCount = eFirstQty + 4 * 5
    };

    CTSRtPositionParser();

    // a + b - c as whole numbers, in 64 bits (each read saturates at 32 bits).
    static std::string CalcQty(const std::string& a, const std::string& b, const std::string& c);

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
