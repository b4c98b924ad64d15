#pragma once
// The Hong Kong bank balances with their follow-up polling, and the bank accounts.
//   eHKBankBalance (request id 66, market 5 function 19) and eHKBankBalance2 as a poll (id 71,
//   function 20): a record of 23 fields per complete Row; a pending Row (one lacking a balance
//   attribute) carries a Cookie: the answer is then the follow-up request (code 100) of that
//   cookie alone, Cmd 5 SubCmd 20, P0 "0", P1 the cookie, whatever rows came before it.
//   eHKBankBalance2 as a silent follow-up (id 72, function 21): code 0 and nothing else.
//   eHKBankBalance2 as the last follow-up (id 73, function 22): code 8200, "Time Out", the page's
//   Code as ErrCode.
//   eHKBankID (id 65, function 14): six fields a Row.
#include <vector>

#include "TSRowParser.h"

// A balance Row, attributes in read order; the Cookie is kept beside it.
struct CTSHKBankBalanceRow
{
    enum Attr
    {
        eAID, eCurrency, eBalance, eBuyingPower, eTDate, eT1, eT2, eT3, eT4, eT5, eT6, eT7, eT8, eT9, eT10,
        eAmount2, eAmount3, eConfirmDate, eConfirmTime, eAmount0, eAmount1, eAttrCount
    };
};

struct CTSHKBankIDRow
{
    enum Attr
    {
        eBrokerBankID, eBrokerBankName, eBrokerBankAcc, eInvestBankID, eInvestBankName, eInvestBankAcc, eAttrCount
    };
};

class CTSHKBankBalanceParser : public CTSRowParser
{
public:
    CTSHKBankBalanceParser();

    int Parse(const char* reply) override;
    int Fill(CTSResult* result) override;

    // The Cookie of the row at index: empty for a complete row, a failed row and a pending row
    // without one, or an index past the rows.
    const std::string& GetCookie(size_t index) const;

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;

private:
    // Every Row: its balance attributes, or (a pending row) its Cookie. A row lacking both ends
    // with what it read; the next row is read.
    int ReadBalanceRows(IXMLDOMNode* doc);

    std::vector<std::string> m_cookies;
};

class CTSHKBankBalancePollParser : public CTSHKBankBalanceParser
{
};

class CTSHKBankBalanceSilentParser : public CTSHKBankBalanceParser
{
public:
    // Leaves the result as it is: 1.
    int Fill(CTSResult* result) override;
};

class CTSHKBankBalanceTimeoutParser : public CTSHKBankBalanceParser
{
public:
    // Code 8200, ErrCode the page's Code (empty without a page error), Desc "Time Out": 1.
    int Fill(CTSResult* result) override;
};

class CTSHKBankIDParser : public CTSRowParser
{
public:
    CTSHKBankIDParser();

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
