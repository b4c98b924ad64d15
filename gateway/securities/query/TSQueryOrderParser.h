#pragma once
// The order-query page eQueryOrder (request id 15, market 2 function 4): a row record per Row,
// a record of 21 fields per row.
#include "TSRowParser.h"

class CTSQueryOrderParser : public CTSRowParser
{
public:
    // The page's attributes in read order.
    enum Attr
    {
        eOID, eAID, eCreateTime, eTDate, eTT, eOT, eClosed, eBS, eStockID, eQoriginal, ePrice,
        ePriceType, eOrderNo, eQcurrent, eQnext, eQmatched, eMatchPrice, eConfirmTime, eCode,
        eState, eStateMsg, eCodeMsg, eCanCancel, eCanModify, eSource, eAttrCount
    };

    CTSQueryOrderParser();

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
