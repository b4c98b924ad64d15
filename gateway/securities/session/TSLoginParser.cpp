/*
 * Reads the ten login attributes into a row record through CTSRowParser, while Fill bypasses that
 * class so the values stay out of the result.
 */
#include "TSLoginParser.h"

namespace
{
const TSRowAttr kAttrs[] = {
    {"AID", nullptr},  {"Name", nullptr},       {"ID", nullptr},   {"Creator", nullptr},  {"SFID", nullptr},
    {"NeedNewPWD", nullptr}, {"Type", nullptr}, {"CAID", nullptr}, {"VerifyCA", nullptr}, {"Status", nullptr},
};
static_assert(sizeof(kAttrs) / sizeof(kAttrs[0]) == CTSLoginParser::eAttrCount, "one entry per attribute");
}

CTSLoginParser::CTSLoginParser() : CTSRowParser(kAttrs, eAttrCount, eOnlyRow) {}

int CTSLoginParser::Fill(CTSResult* result)
{
    // The qualified name makes this a direct call to the CTSReplyParser version, not the one in
    // CTSRowParser.
    return CTSReplyParser::Fill(result);
}

void CTSLoginParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    record = row.m_values;
}
