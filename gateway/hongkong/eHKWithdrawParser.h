#pragma once
// The Hong Kong withdrawals: entering one eHKWithdraw (request id 67, market 5 function 15) and
// cancelling one eHKWithdrawCancel (id 68, function 16) give one record [OID, Amount] of the one
// Row; the query eHKQueryWithdraw (id 69, function 18) a record of 13 fields per Row.
#include "TSRowParser.h"

// The rows of the withdrawal query, attributes in read order.
struct HKWithdrawQueryRow
{
    enum Attr
    {
        eAID, eFuncID, eOID, eTDate, eTTime, eCurrency, eAmount, eStatus, eCodeMsg, eConfirmTime, eConfirmDate,
        eAction, eWebID, eAttrCount
    };
};

// Code, OID and Amount of exactly one Row (its ErrCode and ErrMsg not looked at).
class CeHKWithdrawParser : public CTSRowParser
{
public:
    CeHKWithdrawParser();

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};

class CeHKWithdrawCancelParser : public CeHKWithdrawParser
{
};

class CeHKQueryWithdrawParser : public CTSRowParser
{
public:
    CeHKQueryWithdrawParser();

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
