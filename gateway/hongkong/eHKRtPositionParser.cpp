/*
 * Turns position and transaction Rows into records of fixed layout. Both parsers hand their
 * attribute table to CTSRowParser and pick the texts by enum position in BuildRecord. Positions
 * gain one computed quantity, and transactions gain empty fields that hold places in the record.
 */
#include "eHKRtPositionParser.h"

#include "TSText.h"

namespace
{
const TSRowAttr kPositionAttrs[] = {
    {"StockID", nullptr},  {"QtyInfo1", nullptr}, {"QtyInfo2", nullptr}, {"QtyInfo3", nullptr},
    {"QtyInfo4", nullptr}, {"QtyInfo5", nullptr}, {"Currency", nullptr},
};
static_assert(sizeof(kPositionAttrs) / sizeof(kPositionAttrs[0]) == HKPositionRow::eAttrCount,
              "one entry per attribute");

// BS is the one attribute here with a converter, so the record gets the code SideToCode gives and
// not the page's own text.
const TSRowAttr kTransAttrs[] = {
    {"StockID", nullptr}, {"BS", &CTSReplyParser::SideToCode}, {"TDate", nullptr}, {"AccDate", nullptr},
    {"Qty", nullptr},     {"Price", nullptr},    {"Amount", nullptr}, {"Net", nullptr},  {"Fee1", nullptr},
    {"Fee2", nullptr},    {"Fee3", nullptr},     {"Fee4", nullptr},   {"Fee5", nullptr}, {"Fee6", nullptr},
    {"Fee7", nullptr},    {"Currency", nullptr}, {"Source", nullptr}, {"TT", nullptr},
};
static_assert(sizeof(kTransAttrs) / sizeof(kTransAttrs[0]) == HKTransRow::eAttrCount, "one entry per attribute");
}

std::string CombineQtyInfo(const std::string& first, const std::string& second, const std::string& third)
{
    // The cast applies to the first operand, so the sum and the difference are both computed in 64
    // bits and cannot overflow an int on the way.
    return TSIntText((long long)TSIntValue(first) + TSIntValue(second) - TSIntValue(third));
}

CeHKRtPositionParser::CeHKRtPositionParser() : CTSRowParser(kPositionAttrs, HKPositionRow::eAttrCount, eEveryRow) {}

void CeHKRtPositionParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    typedef HKPositionRow R;
    // Field 3 is computed: QtyInfo1 1000, QtyInfo4 500 and QtyInfo5 200 give "1300". The five
    // quantities also go out unchanged, with QtyInfo4 ahead of QtyInfo3.
    record = {
        row[R::eStockID],  row[R::eQtyInfo1],
        CombineQtyInfo(row[R::eQtyInfo1], row[R::eQtyInfo4], row[R::eQtyInfo5]),
        row[R::eQtyInfo2], row[R::eQtyInfo4], row[R::eQtyInfo3], row[R::eQtyInfo5], row[R::eCurrency],
    };
}

CeHKTransParser::CeHKTransParser() : CTSRowParser(kTransAttrs, HKTransRow::eAttrCount, eEveryRow) {}

void CeHKTransParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    typedef HKTransRow R;
    const std::string none;
    // Fields 1 to 3 and 13 stay empty, as the Row has nothing for them; they keep the later fields
    // in place, such as Net at 14.
    record = {
        none,           none,            none,          row[R::eTDate], row[R::eAccDate], row[R::eStockID],
        row[R::eBS],    row[R::eQty],    row[R::eAmount], row[R::ePrice], row[R::eCurrency], row[R::eFee1],
        none,           row[R::eNet],    row[R::eFee2], row[R::eFee3],  row[R::eFee4],    row[R::eFee5],
        row[R::eFee6],  row[R::eFee7],   row[R::eSource], row[R::eTT],
    };
}
