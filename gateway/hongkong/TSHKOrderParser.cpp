/*
 * Builds the answers to Hong Kong order entry, change and cancel requests, for one order or a
 * list. One BuildRecord serves every parser here; the constructors differ only in the attribute
 * table, single or list form, a fixed kind and the field order, which they hand to
 * CTSHKOrderEntryParser.
 */
#include "TSHKOrderParser.h"

#include <cstring>

namespace
{
const TSRowAttr kOrderAttrs[] = {{"TDate", nullptr}, {"OID", nullptr}, {"OrderNo", nullptr}, {"Type", nullptr}};
const TSRowAttr kChangeAttrs[] = {{"TDate", nullptr}, {"OID", nullptr}, {"ODID", nullptr}, {"OrderNo", nullptr}};
const TSRowAttr kReservedAttrs[] = {{"TDate", nullptr}, {"OID", nullptr}, {"OrderNo", nullptr}};
template <size_t N> size_t CountOf(const TSRowAttr (&)[N])
{
    return N;
}
// These two positions are the same in all three tables and must stay so, as BuildRecord uses them
// directly. OrderNo moves (index 2 or 3) and is therefore looked up by name.
const int kTDate = 0;
const int kOID = 1;
}

CTSHKOrderEntryParser::CTSHKOrderEntryParser(const TSRowAttr* attrs, size_t count, bool single, const char* kind,
                                             bool oidFirst)
    : CTSRowParser(attrs, count, single ? eOnlyRow : eEveryRow), m_bSingle(single), m_pszKind(kind),
      m_bOidFirst(oidFirst), m_nOrderNo(IndexOf("OrderNo")), m_nType(IndexOf("Type"))
{
}

// Called while the members are being initialized, which works because the base class has already
// received the table and its size. -1 marks an attribute the table lacks.
int CTSHKOrderEntryParser::IndexOf(const char* name) const
{
    for (size_t i = 0; i < m_nAttrs; ++i)
        if (strcmp(m_attrs[i].name, name) == 0)
            return int(i);
    return -1;
}

void CTSHKOrderEntryParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    const std::string empty;
    const std::string& orderNo = m_nOrderNo >= 0 ? row[size_t(m_nOrderNo)] : empty;
    // A fixed kind wins over the Type attribute. Without either, or with an empty Type, the kind
    // becomes "2".
    std::string kind = m_pszKind != nullptr ? m_pszKind : m_nType >= 0 ? row[size_t(m_nType)] : empty;
    if (kind.empty())
        kind = "2";
    if (m_bSingle) {
        if (m_bOidFirst)
            record = {kind, row[kOID], orderNo, row[kTDate]};
        else
            record = {kind, orderNo, row[kOID], row[kTDate]};
        return;
    }
    const CTSHKOrderResultRow result(row);
    // A list record puts the row's own code, error code and message in front, seven fields against
    // four for a single order. The OID-first choice has no effect here.
    record = {result.GetRowCode(), result.GetErrCode(), result.GetErrMsg(), kind, orderNo, row[kOID], row[kTDate]};
}

CTSHKOrderParser::CTSHKOrderParser() : CTSHKOrderEntryParser(kOrderAttrs, CountOf(kOrderAttrs), true, nullptr, true) {}

CTSHKModifyOrderParser::CTSHKModifyOrderParser() : CTSHKModifyOrderParser(kChangeAttrs, CountOf(kChangeAttrs)) {}

CTSHKModifyOrderParser::CTSHKModifyOrderParser(const TSRowAttr* attrs, size_t count)
    : CTSHKOrderEntryParser(attrs, count, true, "2", true)
{
}

// Only the table differs from the modify parser; the kind "2" and the OID-first order are
// inherited.
CTSHKCancelPreDeleteParser::CTSHKCancelPreDeleteParser()
    : CTSHKModifyOrderParser(kReservedAttrs, CountOf(kReservedAttrs))
{
}

CTSHKModifyPreOrderParser::CTSHKModifyPreOrderParser()
    : CTSHKOrderEntryParser(kReservedAttrs, CountOf(kReservedAttrs), true, "1", false)
{
}

CTSHKMultiOrderParser::CTSHKMultiOrderParser()
    : CTSHKOrderEntryParser(kOrderAttrs, CountOf(kOrderAttrs), false, nullptr, false)
{
}

CTSHKMultiCancelOrderParser::CTSHKMultiCancelOrderParser()
    : CTSHKOrderEntryParser(kChangeAttrs, CountOf(kChangeAttrs), false, "2", false)
{
}

CTSHKMultiCancelPreOrderParser::CTSHKMultiCancelPreOrderParser()
    : CTSHKOrderEntryParser(kReservedAttrs, CountOf(kReservedAttrs), false, "1", false)
{
}
