#pragma once
// The Hong Kong withdrawal history eHKQueryHisWithdraw (request id 70, market 5 function 17, nine
// fields a record) and currency rates eHKCurrencyRate (id 76, function 25, eight fields): a
// record per Row, values as the page sent them. A Row lacking an attribute ends that Row only.
#include "TSRowParser.h"

struct CTSHKHisWithdrawRow
{
    enum Attr
    {
        eAID, eFuncID, eOID, eTDate, eTTime, eCurrency, eAmount, eStatus, eCodeMsg, eAttrCount
    };
};

struct CTSHKCurrencyRateRow
{
    enum Attr
    {
        eCurrency, eCurrencyName, eTEXRATE, eCEXRATE, eFIXPART, eRATE, eMDATE, eMTIME, eAttrCount
    };
};

class CTSHKQueryHisWithdrawParser : public CTSRowParser
{
public:
    CTSHKQueryHisWithdrawParser();

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};

class CTSHKCurrencyRateParser : public CTSRowParser
{
public:
    CTSHKCurrencyRateParser();

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
