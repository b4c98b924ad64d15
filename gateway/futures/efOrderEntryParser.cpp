/*
 * Turns order-entry replies into result records for six pages that differ only in constructor
 * arguments: the attribute table, one request or several, and how the kind is found. Fill decides
 * whether a refused Row ends the answer, and BuildRecord writes four fields for one request or
 * seven for several.
 */
#include "efOrderEntryParser.h"

namespace
{
const TSRowAttr kNewOrderAttrs[] = {
    {"TDate", nullptr}, {"OID", nullptr}, {"OrderNo", nullptr}, {"Type", nullptr}};
const TSRowAttr kChangeAttrs[] = {
    {"TDate", nullptr}, {"OID", nullptr}, {"ODID", nullptr}, {"OrderNo", nullptr}};
// Taken from the first table but used for both, so the two must stay equally long.
const size_t kAttrCount = sizeof(kNewOrderAttrs) / sizeof(kNewOrderAttrs[0]);
}

CefOrderEntryParser::CefOrderEntryParser(Page page, bool single, Kind kind, const char* fixedKind)
    : CefRowParser(page == eNewOrderPage ? kNewOrderAttrs : kChangeAttrs, kAttrCount, false), m_page(page),
      m_bSingle(single), m_kind(kind), m_pszKind(fixedKind != nullptr ? fixedKind : "")
{
}

int CefOrderEntryParser::Fill(CTSResult* result)
{
    return FillAfterHead(result, [&] {
        if (m_bSingle && ReportRowRefusal(result))
            return;
        AddEveryRecord(result);
    });
}

void CefOrderEntryParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    std::string kind;
    const std::string& type = row[OrderEntryRow::eFourth];
    // An empty Type gives "2" under eKindOfType but an empty kind under eKindOfTypeOrNone. With a
    // fixed kind the fourth attribute, OrderNo on change pages, plays no part here.
    switch (m_kind) {
    case eKindOfType:
        kind = !type.empty() && type[0] == '1' ? "1" : "2";
        break;
    case eKindOfTypeOrNone:
        kind = type.empty() ? "" : type[0] == '1' ? "1" : type[0] == '0' ? "2" : "";
        break;
    default:
        kind = m_pszKind;
        break;
    }
    const bool newOrder = m_page == eNewOrderPage;
    record.clear();
    if (!m_bSingle)
        record = {TSIntText(row.m_nStatus), row.m_strErrCode, row.m_strErrMsg};
    record.push_back(kind);
    // OrderNo is the third attribute on new-order pages and the fourth on change pages.
    record.push_back(newOrder ? row[OrderEntryRow::eThird] : row[OrderEntryRow::eFourth]);
    record.push_back(row[OrderEntryRow::eTDate]);
    record.push_back(row[OrderEntryRow::eOID]);
}
