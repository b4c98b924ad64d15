/*
 * Reads eight market-state attributes from each Group element, keeps them as row records and
 * leaves the result unwritten.
 */
#include "TSMarketStateParser.h"

namespace
{
const TSRowAttr kAttrs[] = {
    {"TT", nullptr},        {"TradeTime", nullptr}, {"HaltTime", nullptr},  {"TDate", nullptr},
    {"LastTDate", nullptr}, {"State", nullptr},     {"NextState", nullptr}, {"NextChangTime", nullptr},
};
static_assert(sizeof(kAttrs) / sizeof(kAttrs[0]) == CTSMarketStateParser::eAttrCount, "one entry per attribute");
}

// The last argument gives the element path, since this page's entries are Group elements rather
// than Row elements.
CTSMarketStateParser::CTSMarketStateParser() : CTSRowParser(kAttrs, eAttrCount, eEveryRow, "/Result/Data/Group")
{
}

int CTSMarketStateParser::Fill(CTSResult* result)
{
    return CTSReplyParser::Fill(result);
}

void CTSMarketStateParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    record = row.m_values;
}
