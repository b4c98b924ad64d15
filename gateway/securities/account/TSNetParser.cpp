/*
 * Reads the five attributes of a single Row through the CTSRowParser table, while Fill passes on
 * the server time and leaves the built record out of the result.
 */
#include "TSNetParser.h"

namespace
{
const TSRowAttr kAttrs[] = {
    {"PayDate", nullptr}, {"TDate", nullptr}, {"Receive", nullptr}, {"Pay", nullptr}, {"Net", nullptr},
};
static_assert(sizeof(kAttrs) / sizeof(kAttrs[0]) == CTSNetParser::eAttrCount, "one entry per attribute");
}

CTSNetParser::CTSNetParser() : CTSRowParser(kAttrs, eAttrCount, eOnlyRow) {}

int CTSNetParser::Fill(CTSResult* result)
{
    return FillServerTimeOnly(result);
}

void CTSNetParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    record = row.m_values;
}
