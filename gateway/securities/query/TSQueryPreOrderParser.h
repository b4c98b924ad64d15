#pragma once
// The reserved-order query page eQueryPreOrder (request id 14, market 2 function 3): a row
// record per Row, a record of 19 fields per row.
#include "TSRowParser.h"

class CTSQueryPreOrderParser : public CTSRowParser
{
public:
    // The page's attributes in read order.
    enum Attr
    {
        eOID, eAID, eCreateTime, eTDate, eTT, eOT, eBS, eStockID, eQty, ePrice, ePriceType, eOrderNo,
        eCode, eState, eStateMsg, eCodeMsg, eCanCancel, eCanModify, eSource, eAttrCount
    };

    CTSQueryPreOrderParser();

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
