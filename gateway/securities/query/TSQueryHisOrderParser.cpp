/*
 * Turns each Row of the historical-order page into a 17-field record. The table fixes the read
 * order and converts BS on the way in; BuildRecord then rearranges the texts, splits CreateTime
 * over two fields and derives two more from State.
 */
#include "TSQueryHisOrderParser.h"

namespace
{
const TSRowAttr kAttrs[] = {
    {"OID", nullptr},        {"AID", nullptr},       {"CreateTime", nullptr}, {"TDate", nullptr},
    {"TT", nullptr},         {"OT", nullptr},        {"BS", &CTSReplyParser::SideToCode},
    {"StockID", nullptr},    {"Qoriginal", nullptr}, {"Price", nullptr},      {"PriceType", nullptr},
    {"OrderNo", nullptr},    {"Qcurrent", nullptr},  {"Qmatched", nullptr},   {"MatchPrice", nullptr},
    {"ConfirmTime", nullptr}, {"Code", nullptr},     {"State", nullptr},      {"CodeMsg", nullptr},
    {"StateMsg", nullptr},   {"Source", nullptr},
};
static_assert(sizeof(kAttrs) / sizeof(kAttrs[0]) == CTSQueryHisOrderParser::eAttrCount, "one entry per attribute");
}

CTSQueryHisOrderParser::CTSQueryHisOrderParser() : CTSRowParser(kAttrs, eAttrCount, eEveryRow) {}

void CTSQueryHisOrderParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    // State decides two fields. With Qoriginal 10 and Qcurrent 4, state 30 gives "6" for the
    // difference, while state 29 leaves it empty rather than "0".
    const int state = TSIntValue(row[eState]);
    // Qoriginal minus Qcurrent only from state 30 on.
    const std::string left =
        state >= 30 ? TSIntText((long long)TSIntValue(row[eQoriginal]) - TSIntValue(row[eQcurrent])) : std::string();
    // The flag after the two CreateTime fields is "1" from state 91 on and empty up to 90.
    record = {
        row[eTDate],
        row[eTT],
        row[eStockID],
        row[eBS],
        row[eOT],
        row[ePriceType],
        row[ePrice],
        row[eQoriginal],
        row[eOrderNo],
        row[eQmatched],
        left,
        row[eSource],
        CTSReplyParser::BeforeBlank(row[eCreateTime]),
        CTSReplyParser::TimeAfterBlank(row[eCreateTime]),
        state > 90 ? "1" : "",
        row[eStateMsg],
        row[eMatchPrice],
    };
}
