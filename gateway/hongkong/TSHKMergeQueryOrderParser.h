#pragma once
// The merged order query eHKMergeQueryOrder (request id 75, market 5 function 24): orders and
// reserved orders in one list as the page gives them, a record of 25 fields per Row; and the
// historical order query eHKQueryHisOrder (id 59, function 8), 21 fields per Row.
#include "eHKQueryOrderParser.h"

class CTSHKMergeQueryOrderParser : public CTSHKOrderQueryParser
{
public:
    CTSHKMergeQueryOrderParser();

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};

class CTSHKQueryHisOrderParser : public CTSRowParser
{
public:
    CTSHKQueryHisOrderParser();

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
