#pragma once
// The inventory summary page S0013 (request id 29, market 2 function 15): a record of the nine
// attributes per row, in read order. The result's server time is not set.
#include "TSRowParser.h"

class CTSS0013Parser : public CTSRowParser
{
public:
    enum Attr
    {
        eStkNo, eStockType, eLaveStockNos, ePriceAvg, ePaymentT, eReceipt, eIncome, eIncomeRate, eMPrice,
        eAttrCount
    };

    CTSS0013Parser();

    // ReportError; without a page error, a record per row. 1.
    int Fill(CTSResult* result) override;

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
