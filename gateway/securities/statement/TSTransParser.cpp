/*
 * Turns each transaction Row into an 18-field record, reordering the numbered F attributes and
 * merging three of them into one sum. Action, StockName, F4 and F12 are read but not passed on.
 */
#include "TSTransParser.h"

namespace
{
const TSRowAttr kAttrs[] = {
    {"TDate", nullptr}, {"Action", nullptr}, {"StockID", nullptr}, {"StockName", nullptr},
    {"OT", nullptr},    {"TT", nullptr},     {"BS", &CTSReplyParser::SideToCode},
    {"Price", nullptr}, {"Qty", nullptr},    {"Net", nullptr},
    {"F1", nullptr},    {"F2", nullptr},     {"F3", nullptr},  {"F4", nullptr},  {"F5", nullptr},
    {"F6", nullptr},    {"F7", nullptr},     {"F8", nullptr},  {"F9", nullptr},  {"F10", nullptr},
    {"F11", nullptr},   {"F12", nullptr},    {"F13", nullptr},
};
static_assert(sizeof(kAttrs) / sizeof(kAttrs[0]) == CTSTransParser::eAttrCount, "one entry per attribute");
}

CTSTransParser::CTSTransParser() : CTSRowParser(kAttrs, eAttrCount, eEveryRow) {}

std::string CTSTransParser::SumText(const std::string& a, const std::string& b, const std::string& c)
{
    // Adds in 64 bits, so three large values do not overflow; "5", "7" and "8" give "20".
    return std::to_string((long long)TSIntValue(a) + TSIntValue(b) + TSIntValue(c));
}

void CTSTransParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    // The empty second field holds a place, so the fields after it keep their positions.
    record = {
        row[eTDate], std::string(), row[eStockID], row[eTT], row[eBS], row[eOT],
        row[eQty],   row[ePrice],   row[eF2],      row[eF3], row[eF1], row[eNet],
        row[eF8],    row[eF6],      SumText(row[eF7], row[eF9], row[eF11]),
        row[eF5],    row[eF10],     row[eF13],
    };
}
