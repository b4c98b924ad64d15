/*
 * Turns the fills page into 13-field records: the attribute table and row shape go to
 * CTSRowParser, and BuildRecord then picks values by Attr index and adds an amount worked out from
 * Price and Qmatched.
 */
#include "TSMatchParser.h"

#include "TSHisMatchParser.h"

namespace
{
// Entry order must match Attr, because BuildRecord finds a value by its position; the assertion
// below checks the count, not the order.
const TSRowAttr kAttrs[] = {
    {"OMID", nullptr},    {"OID", nullptr},   {"OrderNo", nullptr},  {"AID", nullptr},
    {"TT", nullptr},      {"OT", nullptr},    {"BS", &CTSReplyParser::SideToCode},
    {"StockID", nullptr}, {"Price", nullptr}, {"Qmatched", nullptr}, {"TDate", nullptr},
    {"MatchTime", &TSMatchTimeText},          {"Tax", nullptr},      {"Fee", nullptr},
};
static_assert(sizeof(kAttrs) / sizeof(kAttrs[0]) == CTSMatchParser::eAttrCount, "one entry per attribute");
}

CTSMatchParser::CTSMatchParser() : CTSRowParser(kAttrs, eAttrCount, eEveryRow) {}

void CTSMatchParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    record = {
        row[eTDate], row[eTT],      row[eStockID],
        row[eBS],    row[eOT],      row[ePrice],
        row[eQmatched], TSMatchAmountText(row[ePrice], row[eQmatched]), row[eOrderNo],
        row[eTDate], row[eMatchTime], row[eFee],
        row[eTax],
    };
}
