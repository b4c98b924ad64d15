#pragma once
// The market's trading state (request id 2; no route reaches it): a row record per
// "/Result/Data/Group" element; nothing is written into the result.
#include "TSRowParser.h"

class CTSMarketStateParser : public CTSRowParser
{
public:
    enum Attr
    {
        eTT, eTradeTime, eHaltTime, eTDate, eLastTDate, eState, eNextState, eNextChangTime, eAttrCount
    };

    CTSMarketStateParser();

    // The base's: writes nothing (no error, no server time, no record). 1.
    int Fill(CTSResult* result) override;

protected:
    // The eight texts in read order (no record of the page reaches the result).
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
