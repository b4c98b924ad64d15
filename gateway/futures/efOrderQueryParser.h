#pragma once
// The futures and options order queries: the day's orders (22 fields a record), the historical
// orders (19) and the reserved orders (20). A row record per Row; a record per row of the
// product type the pass-through text asks for. The server time does not reach the result.
#include "efRowParser.h"

// The attributes every order-query Row starts with, in read order.
enum efOrderQueryCommon
{
    efTDate, efOID, efOrderNo, efProductType, efCommID, efBS, efCommID2, efBS2, efPriceType, efPrice,
    efCreatTime, efCond, efOffset, efCommonCount
};

// A row record of the day's orders, seen through its texts.
class OrderQueryRow
{
public:
    enum Attr
    {
        eQoriginal = efCommonCount, eQcurrent, eQmatched, eMatchPrice, eConfirmTime, eCode, eState, eCodeMsg,
        eStateMsg, eCanCancel, eCanModify, eSource, eOrgID, eAttrCount
    };
    explicit OrderQueryRow(const CTSReplyRow& row) : m_row(row) {}
    // text set to "1" when State is above 90, else left as it is.
    void FailFlag(std::string& text) const;
    // 1 for CanCancel "Y" plus 2 for CanModify "Y" (either case), "%d".
    std::string ActionFlags() const;

private:
    const CTSReplyRow& m_row;
};

// A row record of the historical orders.
class HisOrderRow
{
public:
    enum Attr
    {
        eQoriginal = efCommonCount, eQcurrent, eQmatched, eMatchPrice, eConfirmTime, eCode, eState, eCodeMsg,
        eStateMsg, eSource, eAttrCount
    };
    explicit HisOrderRow(const CTSReplyRow& row) : m_row(row) {}
    void FailFlag(std::string& text) const;

private:
    const CTSReplyRow& m_row;
};

// A row record of the reserved orders.
class PreOrderRow
{
public:
    enum Attr
    {
        eQty = efCommonCount, eCode, eState, eCodeMsg, eStateMsg, eCanCancel, eCanModify, eSource, eAttrCount
    };
    explicit PreOrderRow(const CTSReplyRow& row) : m_row(row) {}
    void FailFlag(std::string& text) const;
    std::string ActionFlags() const;

private:
    const CTSReplyRow& m_row;
};

class CefOrderQueryParser : public CefRowParser
{
public:
    int Fill(CTSResult* result) override;

protected:
    CefOrderQueryParser(const TSRowAttr* attrs, size_t count);
};

// efQueryOrder (request id 38, market 4 function 4).
class CefQueryOrderParser : public CefOrderQueryParser
{
public:
    CefQueryOrderParser();

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};

// efQueryHisOrder (id 40, function 6).
class CefQueryHisOrderParser : public CefOrderQueryParser
{
public:
    CefQueryHisOrderParser();

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};

// efQueryPreOrder (id 37, function 3).
class CefQueryPreOrderParser : public CefOrderQueryParser
{
public:
    CefQueryPreOrderParser();

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
