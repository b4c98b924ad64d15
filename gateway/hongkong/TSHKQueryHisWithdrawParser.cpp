/*
 * Turns the Rows of the withdrawal history and of the currency rates into records. The attribute
 * tables go to CTSRowParser, which reads by them, and BuildRecord then arranges the texts; neither
 * parser converts a value.
 */
#include "TSHKQueryHisWithdrawParser.h"

namespace
{
const TSRowAttr kHisWithdrawAttrs[] = {
    {"AID", nullptr},    {"FuncID", nullptr}, {"OID", nullptr},    {"TDate", nullptr},   {"TTime", nullptr},
    {"Currency", nullptr}, {"Amount", nullptr}, {"Status", nullptr}, {"CodeMsg", nullptr},
};
// Only the count is checked; the order has to be kept equal to the enum by hand, since BuildRecord
// picks texts by enum position.
static_assert(sizeof(kHisWithdrawAttrs) / sizeof(kHisWithdrawAttrs[0]) == CTSHKHisWithdrawRow::eAttrCount,
              "one entry per attribute");

const TSRowAttr kRateAttrs[] = {
    {"Currency", nullptr}, {"CurrencyName", nullptr}, {"TEXRATE", nullptr}, {"CEXRATE", nullptr},
    {"FIXPART", nullptr},  {"RATE", nullptr},         {"MDATE", nullptr},   {"MTIME", nullptr},
};
static_assert(sizeof(kRateAttrs) / sizeof(kRateAttrs[0]) == CTSHKCurrencyRateRow::eAttrCount,
              "one entry per attribute");
}

CTSHKQueryHisWithdrawParser::CTSHKQueryHisWithdrawParser()
    : CTSRowParser(kHisWithdrawAttrs, CTSHKHisWithdrawRow::eAttrCount, eEveryRow)
{
}

void CTSHKQueryHisWithdrawParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    typedef CTSHKHisWithdrawRow R;
    // The record puts OID before FuncID, the reverse of the read order.
    record = {row[R::eAID],      row[R::eOID],    row[R::eFuncID], row[R::eTDate],  row[R::eTTime],
              row[R::eCurrency], row[R::eAmount], row[R::eStatus], row[R::eCodeMsg]};
}

CTSHKCurrencyRateParser::CTSHKCurrencyRateParser()
    : CTSRowParser(kRateAttrs, CTSHKCurrencyRateRow::eAttrCount, eEveryRow)
{
}

void CTSHKCurrencyRateParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    // The texts are copied as they stand, so the order of kRateAttrs is also the field order of
    // the record: moving an entry there changes what the receiver gets.
    record.assign(row.m_values.begin(), row.m_values.end());
}
