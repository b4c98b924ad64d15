/*
 * Serves six order-action pages with one BuildRecord: the page picks the attribute table, the row
 * shape decides whether status fields come first, and the kind is either fixed by the subclass or
 * taken from the Row.
 */
#include "TSOrderActionParser.h"

namespace
{
enum
{
    eTDate,
    eOID,
    eThird,    // OrderNo, or ODID
    eFourth,   // Type, or OrderNo
    eAttrCount
};

const TSRowAttr kNewOrderAttrs[eAttrCount] = {
    {"TDate", nullptr}, {"OID", nullptr}, {"OrderNo", nullptr}, {"Type", nullptr}};
const TSRowAttr kModifyAttrs[eAttrCount] = {
    {"TDate", nullptr}, {"OID", nullptr}, {"ODID", nullptr}, {"OrderNo", nullptr}};
}

CTSOrderActionParser::CTSOrderActionParser(Page page, RowShape shape, const char* kind)
    : CTSRowParser(page == eNewOrderPage ? kNewOrderAttrs : kModifyAttrs, eAttrCount, shape), m_page(page),
      m_pszKind(kind)
{
}

void CTSOrderActionParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    const bool newOrder = m_page == eNewOrderPage;
    // With a null m_pszKind the fourth attribute is Type; on the modify table that position holds
    // OrderNo, so those pages must pass a kind.
    std::string kind = m_pszKind != nullptr ? m_pszKind : row[eFourth];
    if (kind.empty())
        kind = "2";
    record.clear();
    // The three status fields make a record seven fields long instead of four, and move the kind
    // from index 0 to index 3.
    if (m_shape == eEveryRow)
        record = {TSIntText(row.m_nStatus), row.m_strErrCode, row.m_strErrMsg};
    record.push_back(kind);
    record.push_back(newOrder ? row[eThird] : row[eFourth]);
    record.push_back(row[eTDate]);
    record.push_back(row[eOID]);
}
