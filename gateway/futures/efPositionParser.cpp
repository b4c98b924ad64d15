/*
 * Turns the futures and options position page into a result: the inherited parsing fills the row
 * list, then Fill drops the rows of other product types and copies the ten values of each
 * remaining row out in read order.
 */
#include "efPositionParser.h"

namespace
{
const TSRowAttr kAttrs[] = {
    {"ProductType", nullptr}, {"CommID", nullptr}, {"BS", &CTSReplyParser::SideToCode},
    {"CommID2", nullptr},     {"BS2", &CTSReplyParser::SideToCode}, {"Qty", nullptr},
    {"AvgPrice", nullptr},    {"Gain", nullptr},   {"RefPrice", nullptr},
    {"TDate", nullptr},
};
static_assert(sizeof(kAttrs) / sizeof(kAttrs[0]) == PositionRow::eAttrCount, "one entry per attribute");
}

CefPositionParser::CefPositionParser() : CefRowParser(kAttrs, PositionRow::eAttrCount, false) {}

int CefPositionParser::Fill(CTSResult* result)
{
    return FillAfterHead(result, [&] {
        TSTexts record;
        for (const CTSReplyRow* row : m_rows) {
            // The null test comes first because the product type is read through the pointer.
            if (row == nullptr || !PassesProductType((*row)[PositionRow::eProductType]))
                continue;
            BuildRecord(*row, record);
            result->AddRecord(record);
        }
    });
}

void CefPositionParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    record.assign(row.m_values.begin(), row.m_values.end());
}
