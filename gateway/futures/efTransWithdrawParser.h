#pragma once
// The futures and options account pages: the statement (each Row's text as one field of
// character data, with the server time), the withdrawal query (eleven fields, with the server
// time) and the withdrawal and its cancellation (three fields; a Row the broker refused gives
// code 8200 with its ErrCode and ErrMsg and no record). Every row is passed on.
#include "efRowParser.h"

// The row records, their attributes in read order.
struct TransRow
{
    enum { eText };
};
struct WithdrawQueryRow
{
    enum Attr
    {
        eAID, eFuncID, eOID, eTDate, eTTime, eWD, eAmount, eStatus, eCodeMsg, eConfirmDate, eConfirmTime,
        eAction, eSource, eAttrCount
    };
};
struct WithdrawRow
{
    enum Attr { eCode, eOID, eAmount, eAttrCount };
};

// efTrans (request id 47, market 4 function 13).
class CefTransParser : public CefRowParser
{
public:
    CefTransParser();
    int Parse(const char* reply) override;
    int Fill(CTSResult* result) override;

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};

// efQueryWithdraw (id 44, function 10).
class CefQueryWithdrawParser : public CefRowParser
{
public:
    CefQueryWithdrawParser();

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};

// efWithdraw and efWithdrawCancel: the same page but for its name.
class CefWithdrawalParser : public CefRowParser
{
public:
    int Fill(CTSResult* result) override;

protected:
    CefWithdrawalParser();
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};

// efWithdraw (id 50, function 16).
class CefWithdrawParser : public CefWithdrawalParser
{
};

// efWithdrawCancel (id 51, function 17).
class CefWithdrawCancelParser : public CefWithdrawalParser
{
};
