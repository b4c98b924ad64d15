#pragma once
// The transactions page eTrans (request id 17, market 2 function 6): a row record per Row, a
// record of 18 fields per row; F14 is the sum of the attributes F7, F9 and F11.
#include "TSRowParser.h"

class CTSTransParser : public CTSRowParser
{
public:
    // The page's attributes in read order (BS is kept as its side code).
    enum Attr
    {
        eTDate, eAction, eStockID, eStockName, eOT, eTT, eBS, ePrice, eQty, eNet,
        eF1, eF2, eF3, eF4, eF5, eF6, eF7, eF8, eF9, eF10, eF11, eF12, eF13, eAttrCount
    };

    CTSTransParser();

    // The whole-number sum of the three texts, in 64 bits (each read saturates at 32 bits).
    static std::string SumText(const std::string& a, const std::string& b, const std::string& c);

protected:
    // TDate, empty, StockID, TT, side code, OT, Qty, Price, F2, F3, F1, Net, F8, F6, the sum of
    // F7, F9 and F11, F5, F10, F13.
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
