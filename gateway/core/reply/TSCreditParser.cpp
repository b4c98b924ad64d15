/*
 * Reads three attributes of a single Row through the row parser and writes them as the Summary
 * instead of as a record.
 */
#include "TSCreditParser.h"

namespace
{
const TSRowAttr kAttrs[] = {{"Info0", nullptr}, {"Info1", nullptr}, {"Info2", nullptr}};
// Checks only the number of entries; their order must be kept equal to the enum by hand.
static_assert(sizeof(kAttrs) / sizeof(kAttrs[0]) == CTSCreditParser::eAttrCount, "one entry per attribute");
}

CTSCreditParser::CTSCreditParser() : CTSRowParser(kAttrs, eAttrCount, eOnlyRow) {}

void CTSCreditParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    record = {row[eInfo0], row[eInfo1], row[eInfo2]};
}

int CTSCreditParser::Fill(CTSResult* result)
{
    return FillAfterHead(result, [&] {
        TSTexts summary;
        BuildOnlyRecord(summary);
        result->SetSummary(summary);
    });
}
