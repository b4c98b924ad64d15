/*
 * Turns each Row of the reserved-order page into a 19-field record. The table fixes the read order
 * and converts BS; BuildRecord packs the two permissions into one number, derives a flag from
 * State and joins the code with its message.
 */
#include "TSQueryPreOrderParser.h"

#include <strings.h>

namespace
{
const TSRowAttr kAttrs[] = {
    {"OID", nullptr},       {"AID", nullptr},      {"CreateTime", nullptr}, {"TDate", nullptr},
    {"TT", nullptr},        {"OT", nullptr},       {"BS", &CTSReplyParser::SideToCode},
    {"StockID", nullptr},   {"Qty", nullptr},      {"Price", nullptr},      {"PriceType", nullptr},
    {"OrderNo", nullptr},   {"Code", nullptr},     {"State", nullptr},      {"StateMsg", nullptr},
    {"CodeMsg", nullptr},   {"CanCancel", nullptr}, {"CanModify", nullptr}, {"Source", nullptr},
};
static_assert(sizeof(kAttrs) / sizeof(kAttrs[0]) == CTSQueryPreOrderParser::eAttrCount, "one entry per attribute");

// Accepts "Y" or "y" alone; an empty text or "Yes" counts as no.
bool IsYes(const std::string& text)
{
    return strcasecmp(text.c_str(), "Y") == 0;
}
}

CTSQueryPreOrderParser::CTSQueryPreOrderParser() : CTSRowParser(kAttrs, eAttrCount, eEveryRow) {}

void CTSQueryPreOrderParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    // Cancel adds 1 and modify adds 2, so the sum tells them apart: 0 neither, 1 cancel only, 2
    // modify only, 3 both.
    const int flags = (IsYes(row[eCanCancel]) ? 1 : 0) + (IsYes(row[eCanModify]) ? 2 : 0);
    // OID goes into both the 16th and the last field. State 91 gives "1" and state 90 gives "0".
    record = {
        row[eTDate],
        row[eTT],
        row[eStockID],
        row[eBS],
        row[eOT],
        row[ePriceType],
        row[ePrice],
        row[eQty],
        row[eOrderNo],
        "0",
        TSIntText(flags),
        CTSReplyParser::BeforeBlank(row[eCreateTime]),
        CTSReplyParser::TimeAfterBlank(row[eCreateTime]),
        TSIntValue(row[eState]) > 90 ? "1" : "0",
        row[eStateMsg],
        row[eOID],
        row[eSource],
        row[eCode] + " " + row[eCodeMsg],
        row[eOID],
    };
}
