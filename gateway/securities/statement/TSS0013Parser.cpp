/*
 * Copies the nine attributes of each inventory row unchanged into a record, and has its own Fill
 * that reports the error state and adds the records without setting a server time.
 */
#include "TSS0013Parser.h"

namespace
{
const TSRowAttr kAttrs[] = {
    {"STK_NO", nullptr},    {"STOCK_TYPE", nullptr}, {"LAVE_STOCK_NOS", nullptr},
    {"PRICE_AVG", nullptr}, {"PAYMENT_T", nullptr},  {"RECEIPT", nullptr},
    {"INCOME", nullptr},    {"INCOMERATE", nullptr}, {"MPRICE", nullptr},
};
static_assert(sizeof(kAttrs) / sizeof(kAttrs[0]) == CTSS0013Parser::eAttrCount, "one entry per attribute");
}

CTSS0013Parser::CTSS0013Parser() : CTSRowParser(kAttrs, eAttrCount, eEveryRow) {}

int CTSS0013Parser::Fill(CTSResult* result)
{
    // A null result still returns 1, with nothing written.
    if (result == nullptr)
        return 1;
    try {
        // ReportError comes first because its answer decides whether records are added.
        if (!ReportError(result))
            AddEveryRecord(result);
    } catch (...) {
        // The records added before the failure are kept.
    }
    return 1;
}

void CTSS0013Parser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    record = row.m_values;
}
