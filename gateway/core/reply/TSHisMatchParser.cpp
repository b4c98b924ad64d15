/*
 * Supplies the row parser with an attribute table and a record layout for fills. The table's
 * converters run while the reply is parsed, so BuildRecord already sees the side code and the
 * shortened time; only the amount is computed there.
 */
#include "TSHisMatchParser.h"

#include <cfloat>

namespace
{
const TSRowAttr kAttrs[] = {
    {"OMID", nullptr},  {"OID", nullptr},     {"OrderNo", nullptr},
    {"TT", nullptr},    {"OT", nullptr},      {"BS", &CTSReplyParser::SideToCode},
    {"StockID", nullptr}, {"Price", nullptr}, {"Qmatched", nullptr},
    {"MatchTime", &TSMatchTimeText}, {"TDate", nullptr},
};
static_assert(sizeof(kAttrs) / sizeof(kAttrs[0]) == CTSHisMatchParser::eAttrCount, "one entry per attribute");
}

std::string TSMatchTimeText(const std::string& text)
{
    // "14302512" becomes "143025"; a text of exactly six characters is kept whole.
    return text.size() > 6 ? text.substr(0, text.size() - 2) : text;
}

std::string TSMatchAmountText(const std::string& price, const std::string& qmatched)
{
    // Multiplied as double, not int: 2000 at "15.5" gives "31000.00".
    double amount = double(TSIntValue(qmatched)) * TSDecimalValue(price);
    // A product beyond the double range is held at its bound, never written as "inf".
    if (amount > DBL_MAX)
        amount = DBL_MAX;
    else if (amount < -DBL_MAX)
        amount = -DBL_MAX;
    return TSFormat("%.2f", amount);
}

CTSHisMatchParser::CTSHisMatchParser() : CTSRowParser(kAttrs, eAttrCount, eEveryRow) {}

void CTSHisMatchParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    record = {
        row[eTDate], row[eTT], row[eStockID], row[eBS], row[eOT], row[ePrice], row[eQmatched],
        TSMatchAmountText(row[ePrice], row[eQmatched]), row[eMatchTime],
    };
}
