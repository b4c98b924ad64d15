/*
 * Builds a record per Row in which four figures are each followed by what remains after
 * subtracting their counterpart. The table sets the read order, BuildRecord works out the
 * differences, and Fill passes records on even after a page error.
 */
#include "TSPositionListParser.h"

namespace
{
const TSRowAttr kAttrs[] = {
    {"Type", nullptr},   {"TDate", nullptr},  {"StockID", nullptr}, {"StockName", nullptr}, {"Price", nullptr},
    {"Qty", nullptr},    {"Rent", nullptr},   {"UnQty", nullptr},   {"UnRent", nullptr},    {"free1", nullptr},
    {"free2", nullptr},  {"unfree1", nullptr}, {"unfree2", nullptr}, {"Retio", nullptr},
};
static_assert(sizeof(kAttrs) / sizeof(kAttrs[0]) == CTSPositionListParser::eAttrCount, "one entry per attribute");

// The first of a pair minus the second, both read as integers; held within the 32-bit bounds.
std::string Difference(const std::string& first, const std::string& second)
{
    // The cast widens the subtraction to 64 bits, so 2147483647 minus -1 gives 2147483648 without
    // overflow before TSIntText limits it.
    return TSIntText((long long)TSIntValue(first) - TSIntValue(second));
}
}

CTSPositionListParser::CTSPositionListParser() : CTSRowParser(kAttrs, eAttrCount, eEveryRow) {}

void CTSPositionListParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    // Each difference directly follows its first value: Qty 1000 and UnQty 300 give "1000", "700".
    // StockName is read but has no field here.
    record = {
        row[eType],
        row[eTDate],
        row[eStockID],
        row[ePrice],
        row[eQty],
        Difference(row[eQty], row[eUnQty]),
        row[eRent],
        Difference(row[eRent], row[eUnRent]),
        row[eFree1],
        Difference(row[eFree1], row[eUnfree1]),
        row[eFree2],
        Difference(row[eFree2], row[eUnfree2]),
        row[eRetio],
    };
}

int CTSPositionListParser::Fill(CTSResult* result)
{
    return FillEvenAfterError(result);
}
