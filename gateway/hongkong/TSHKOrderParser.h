#pragma once
// The Hong Kong order-entry pages (market 5). One order each: eHKOrder (request id 52),
// eHKModifyOrder (54), eHKModifyPreOrder (56) and eHKCancelPreDelete (74) read exactly one Row
// into one record (the record type, OID and OrderNo in the page's order, TDate). Batches:
// eHKMultiOrder (53), eHKMultiCancelOrder (55) and eHKMultiCancelPreOrder (57) give a record per
// Row: row code ("0", or "8200" for a Row with ErrCode or ErrMsg), ErrCode, ErrMsg, record type,
// OrderNo, OID, TDate.
#include "TSRowParser.h"

// One Row of a batch page as its parser holds it.
class CTSHKOrderResultRow
{
public:
    explicit CTSHKOrderResultRow(const CTSReplyRow& row) : m_row(row) {}

    std::string GetRowCode() const { return TSIntText(m_row.m_nStatus); }
    const std::string& GetErrCode() const { return m_row.m_strErrCode; }
    const std::string& GetErrMsg() const { return m_row.m_strErrMsg; }

private:
    const CTSReplyRow& m_row;
};

class CTSHKOrderEntryParser : public CTSRowParser
{
protected:
    // kind: the record type, or null for the Type read ("2" when empty); oidFirst: OID before
    // OrderNo in a single record.
    CTSHKOrderEntryParser(const TSRowAttr* attrs, size_t count, bool single, const char* kind, bool oidFirst);
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;

private:
    int IndexOf(const char* name) const;

    bool m_bSingle;
    const char* m_pszKind;
    bool m_bOidFirst;
    int m_nOrderNo;
    int m_nType;
};

// eHKOrder: TDate, OID, OrderNo, Type.
class CTSHKOrderParser : public CTSHKOrderEntryParser
{
public:
    CTSHKOrderParser();
};

// eHKModifyOrder: TDate, OID, ODID, OrderNo (ODID reaches no record).
class CTSHKModifyOrderParser : public CTSHKOrderEntryParser
{
public:
    CTSHKModifyOrderParser();

protected:
    CTSHKModifyOrderParser(const TSRowAttr* attrs, size_t count);
};

// eHKCancelPreDelete: TDate, OID, OrderNo; the record of eHKModifyOrder.
class CTSHKCancelPreDeleteParser : public CTSHKModifyOrderParser
{
public:
    CTSHKCancelPreDeleteParser();
};

// eHKModifyPreOrder: TDate, OID, OrderNo; type "1", OrderNo before OID.
class CTSHKModifyPreOrderParser : public CTSHKOrderEntryParser
{
public:
    CTSHKModifyPreOrderParser();
};

// eHKMultiOrder: ErrCode, ErrMsg, then TDate, OID, OrderNo, Type.
class CTSHKMultiOrderParser : public CTSHKOrderEntryParser
{
public:
    CTSHKMultiOrderParser();
};

// eHKMultiCancelOrder: ErrCode, ErrMsg, then TDate, OID, ODID, OrderNo.
class CTSHKMultiCancelOrderParser : public CTSHKOrderEntryParser
{
public:
    CTSHKMultiCancelOrderParser();
};

// eHKMultiCancelPreOrder: ErrCode, ErrMsg, then TDate, OID, OrderNo; type "1".
class CTSHKMultiCancelPreOrderParser : public CTSHKOrderEntryParser
{
public:
    CTSHKMultiCancelPreOrderParser();
};
