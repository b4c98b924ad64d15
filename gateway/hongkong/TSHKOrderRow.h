#pragma once
// The row records of the Hong Kong order queries, seen through the texts their parser read:
// CTSHKOrderRow (the day's orders and the merged query), CTSHKHisOrderRow (historical orders)
// and HKPreOrderRow (reserved orders), with the values their records derive.
#include <string>

#include "TSReplyRow.h"
#include "TSRowParser.h"

class OrderStatusText;

// Qoriginal less what the State says is gone: "0" for a failed state (90 and above but 97 to
// 99), Qnext before 30, else Qcurrent.
std::string HKReducedQuantity(const std::string& state, const std::string& qoriginal, const std::string& qcurrent,
                              const std::string& qnext);
// "1" when the status map says the order failed, else empty (status text dropped). A null map
// has no codes: a State above 90 fails unless it is partly filled.
std::string HKFailFlag(const OrderStatusText* map, const std::string& state, int matched, int current);
// Code and CodeMsg joined by a colon.
std::string HKCodeText(const std::string& code, const std::string& message);

class CTSHKOrderRow
{
public:
    // The attributes in read order; the day's orders stop after AvgPrice.
    enum Attr
    {
        eOID, eAID, eCID, eCreateTime, eCreator, eSID, eTDate, eTT, eOT, eClosed, eSession, eBS, eStockID,
        eQoriginal, ePrice, ePriceType, eOrderNo, eQcurrent, eQnext, eQmatched, eDeliverTime, eHostSendTime,
        eConfirmTime, eCode, eState, eCodeMsg, eCanCancel, eCanModify, eSource, eCurrency, eStateMsg, eAvgPrice,
        eDayAttrCount,
        eCanCancelPreDelete = eDayAttrCount, eIsPreOrder, eAttrCount
    };

    // The attributes in read order, eAttrCount of them.
    static const TSRowAttr* ReadOrder();

    // map: the owning parser's status map (may be null).
    CTSHKOrderRow(const CTSReplyRow& row, const OrderStatusText* map) : m_row(row), m_map(map) {}

    // The text of an attribute; empty when it was not read (or the page has no such attribute).
    const std::string& Get(Attr attr) const;
    // "1" when the Row carried ErrCode or ErrMsg, else empty.
    std::string GetRowErrorFlag() const { return m_row.m_nStatus != 0 ? "1" : ""; }

    std::string GetCreateDatePart() const;
    std::string GetCreateTimePart() const;
    // 1 for CanCancel "Y", 2 for CanModify "Y" (case counts), 8 for CanCancelPreDelete "Y" or "y".
    std::string GetActionFlags() const;
    std::string GetErrorFlag() const;
    std::string GetReducedQuantity() const;

private:
    const CTSReplyRow& m_row;
    const OrderStatusText* m_map;
};

class CTSHKHisOrderRow
{
public:
    enum Attr
    {
        eOID, eAID, eCID, eCreateTime, eCreator, eSID, eTDate, eTT, eOT, eSession, eBS, eStockID, eQoriginal,
        ePrice, ePriceType, eOrderNo, eQcurrent, eQnext, eQmatched, eDeliverTime, eHostSendTime, eConfirmTime,
        eCode, eState, eCodeMsg, eSource, eCurrency, eStateMsg, eAttrCount
    };

    static const TSRowAttr* ReadOrder();

    explicit CTSHKHisOrderRow(const CTSReplyRow& row) : m_row(row) {}

    const std::string& Get(Attr attr) const;
    std::string GetCreateDatePart() const;
    std::string GetCreateTimePart() const;
    std::string GetReducedQuantity() const;

private:
    const CTSReplyRow& m_row;
};

class HKPreOrderRow
{
public:
    enum Attr
    {
        eOID, eAID, eCID, eCreateTime, eCreator, eSID, eTDate, eTT, eOT, eSession, eBS, eStockID, eQoriginal,
        ePrice, ePriceType, eOrderNo, eCode, eState, eCodeMsg, eCanCancel, eCanModify, eCurrency, eStateMsg,
        eSource, eCanCancelPreDelete, eAttrCount
    };

    static const TSRowAttr* ReadOrder();

    HKPreOrderRow(const CTSReplyRow& row, const OrderStatusText* map) : m_row(row), m_map(map) {}

    const std::string& Get(Attr attr) const;
    std::string DatePart() const;
    std::string TimePart() const;
    // 1 for CanCancel, 2 for CanModify, 8 for CanCancelPreDelete: each "Y" or "y".
    std::string ActionFlags() const;
    // The status map's failure with nothing matched and Qoriginal as the current quantity.
    std::string FailFlag() const;

private:
    const CTSReplyRow& m_row;
    const OrderStatusText* m_map;
};
