/*
 * Builds a 25-field record per stock: StockID, then six fields for each of four quantity groups.
 * The Attr enum names only the start of the groups, so BuildRecord reaches the twenty figures by
 * index arithmetic, and CalcQty supplies the one computed field in each group.
 */
#include "TSRtPositionParser.h"

namespace
{
const TSRowAttr kAttrs[] = {
    {"StockID", nullptr},   {"StockName", nullptr},
    {"Qty0Info1", nullptr}, {"Qty0Info2", nullptr}, {"Qty0Info3", nullptr}, {"Qty0Info4", nullptr},
    {"Qty0Info5", nullptr}, {"Qty1Info1", nullptr}, {"Qty1Info2", nullptr}, {"Qty1Info3", nullptr},
    {"Qty1Info4", nullptr}, {"Qty1Info5", nullptr}, {"Qty2Info1", nullptr}, {"Qty2Info2", nullptr},
    {"Qty2Info3", nullptr}, {"Qty2Info4", nullptr}, {"Qty2Info5", nullptr}, {"Qty3Info1", nullptr},
    {"Qty3Info2", nullptr}, {"Qty3Info3", nullptr}, {"Qty3Info4", nullptr}, {"Qty3Info5", nullptr},
};
static_assert(sizeof(kAttrs) / sizeof(kAttrs[0]) == CTSRtPositionParser::eAttrCount, "one entry per attribute");
}

CTSRtPositionParser::CTSRtPositionParser() : CTSRowParser(kAttrs, eAttrCount, eEveryRow) {}

std::string CTSRtPositionParser::CalcQty(const std::string& a, const std::string& b, const std::string& c)
{
    // The cast makes the whole sum 64-bit, so large operands cannot overflow; "10", "3" and "4"
    // give "9".
    return std::to_string((long long)TSIntValue(a) + TSIntValue(b) - TSIntValue(c));
}

void CTSRtPositionParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    record.clear();
    record.reserve(1 + 4 * 6);
    record.push_back(row[eStockID]);
    // A group starts five places after the previous one: group 1 begins at 2 + 1 * 5 = 7, which is
    // Qty1Info1 in kAttrs. Reordering that table would silently shift the figures.
    for (size_t group = 0; group < 4; ++group) {
        // Info1 to Info5 of the group.
        const size_t info = eFirstQty + group * 5;
        const std::string& info1 = row[info];
        const std::string& info4 = row[info + 3];
        const std::string& info5 = row[info + 4];
        record.push_back(info1);
        record.push_back(CalcQty(info1, info4, info5));
        record.push_back(row[info + 1]);
        record.push_back(info4);
        record.push_back(row[info + 2]);
        record.push_back(info5);
    }
}
