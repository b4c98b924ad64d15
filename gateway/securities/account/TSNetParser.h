#pragma once
// The settlement page eNet (request id 28; no route reaches it): its one Row's PayDate, TDate,
// Receive, Pay and Net are read; the result gets only the server time.
#include "TSRowParser.h"

class CTSNetParser : public CTSRowParser
{
public:
    enum Attr
    {
        ePayDate, eTDate, eReceive, ePay, eNet, eAttrCount
    };

    CTSNetParser();

    // FillServerTimeOnly: no record.
    int Fill(CTSResult* result) override;

protected:
    // The five texts in read order (no record of the page reaches the result).
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
