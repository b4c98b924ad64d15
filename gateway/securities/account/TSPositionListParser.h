#pragma once
// The position-list page ePositionlist (request id 21, the second item of market 2 function 8):
// a row record per Row, a record of 13 fields per row carrying the first value of each pair
// (Qty and UnQty, Rent and UnRent, free1 and unfree1, free2 and unfree2) and their difference.
// It fills after the credit page: its code, server time and records are the request's.
#include "TSRowParser.h"

class CTSPositionListParser : public CTSRowParser
{
public:
    // The page's attributes in read order.
    enum Attr
    {
        eType, eTDate, eStockID, eStockName, ePrice, eQty, eRent, eUnQty, eUnRent, eFree1, eFree2,
        eUnfree1, eUnfree2, eRetio, eAttrCount
    };

    CTSPositionListParser();

    // ReportError (code 8200 or 0), then the server time and the records in either case: a
    // page error thus leaves an empty server time and no records, whatever the credit page set. 1.
    int Fill(CTSResult* result) override;

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
