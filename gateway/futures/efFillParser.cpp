/*
 * Turns the fill pages' rows into result records. The base class reads each Row by the attribute
 * table, Fill drops the rows of other product types, and BuildRecord lays the rest out in the
 * result's own order. The day's and the historical page share all of this code.
 */
#include "efFillParser.h"

namespace
{
// The order must match FillRow::Attr, since rows are read back by those indexes; the assertion
// below checks only the number of entries.
const TSRowAttr kAttrs[] = {
    {"TDate", nullptr},     {"OID", nullptr},        {"OrderNo", nullptr},
    {"ProductType", nullptr}, {"CommID", nullptr},   {"BS", &CTSReplyParser::SideToCode},
    {"PriceMatch", nullptr}, {"QtyMatch", nullptr},  {"CommID2", nullptr},
    {"BS2", &CTSReplyParser::SideToCode},            {"PriceMatch2", nullptr},
    {"QtyMatch2", nullptr},  {"CreatTime", nullptr}, {"MatchTime", nullptr},
    {"Fee", nullptr},        {"Tax", nullptr},       {"Source", nullptr},
};
static_assert(sizeof(kAttrs) / sizeof(kAttrs[0]) == FillRow::eAttrCount, "one entry per attribute");
}

CefFillParser::CefFillParser() : CefRowParser(kAttrs, FillRow::eAttrCount, false) {}

int CefFillParser::Fill(CTSResult* result)
{
    return FillAfterHead(result, [&] {
        TSTexts record;
        for (const CTSReplyRow* row : m_rows) {
            if (row == nullptr || !PassesProductType((*row)[FillRow::eProductType]))
                continue;
            BuildRecord(*row, record);
            result->AddRecord(record);
        }
    });
}

void CefFillParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    // Fields 5, 8, 9 and 16 are always empty and hold the places of those behind them. OID,
    // CreatTime and Source are read but not passed on.
    record = {
        row[FillRow::eTDate],       row[FillRow::eProductType], row[FillRow::eCommID],
        row[FillRow::eBS],          std::string(),              row[FillRow::ePriceMatch],
        row[FillRow::eQtyMatch],    std::string(),              std::string(),
        row[FillRow::eCommID2],     row[FillRow::eBS2],         row[FillRow::ePriceMatch2],
        row[FillRow::eQtyMatch2],   row[FillRow::eOrderNo],     row[FillRow::eMatchTime],
        std::string(),              row[FillRow::eFee],         row[FillRow::eTax],
    };
}
