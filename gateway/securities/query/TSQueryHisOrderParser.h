#pragma once
// The historical-order query page eQueryHisOrder (request id 22, market 2 function 9): a row
// record per Row, a record of 17 fields per row.
#include "TSRowParser.h"

class CTSQueryHisOrderParser : public CTSRowParser
{
public:
    // The page's attributes in read order.
    enum Attr
    {
        eOID, eAID, eCreateTime, eTDate, eTT, eOT, eBS, eStockID, eQoriginal, ePrice, ePriceType,
        eOrderNo, eQcurrent, eQmatched, eMatchPrice, eConfirmTime, eCode, eState, eCodeMsg, eStateMsg,
        eSource, eAttrCount
    };

    CTSQueryHisOrderParser();

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
