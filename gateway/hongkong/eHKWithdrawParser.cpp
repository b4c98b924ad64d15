/*
 * Turns the reply to a withdrawal or its cancellation, and the withdrawal query, into records. The
 * first two share one parser that takes a single Row; the query takes every Row.
 */
#include "eHKWithdrawParser.h"

namespace
{
const TSRowAttr kWithdrawAttrs[] = {{"Code", nullptr}, {"OID", nullptr}, {"Amount", nullptr}};
// These positions must follow kWithdrawAttrs entry by entry; no assertion checks this pair.
enum { eCode, eOID, eAmount, eWithdrawAttrCount };

const TSRowAttr kQueryAttrs[] = {
    {"AID", nullptr},     {"FuncID", nullptr},      {"OID", nullptr},         {"TDate", nullptr},
    {"TTime", nullptr},   {"Currency", nullptr},    {"Amount", nullptr},      {"Status", nullptr},
    {"CodeMsg", nullptr}, {"ConfirmTime", nullptr}, {"ConfirmDate", nullptr}, {"Action", nullptr},
    {"WebID", nullptr},
};
static_assert(sizeof(kQueryAttrs) / sizeof(kQueryAttrs[0]) == HKWithdrawQueryRow::eAttrCount,
              "one entry per attribute");
}

CeHKWithdrawParser::CeHKWithdrawParser() : CTSRowParser(kWithdrawAttrs, eWithdrawAttrCount, eOnlyRow) {}

void CeHKWithdrawParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    // Code is read with the Row but does not reach the record.
    record = {row[eOID], row[eAmount]};
}

CeHKQueryWithdrawParser::CeHKQueryWithdrawParser() : CTSRowParser(kQueryAttrs, HKWithdrawQueryRow::eAttrCount, eEveryRow)
{
}

void CeHKQueryWithdrawParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    typedef HKWithdrawQueryRow R;
    // The record order differs from the read order: OID precedes FuncID, and ConfirmDate and
    // ConfirmTime stand on either side of Status.
    record = {
        row[R::eAID],    row[R::eOID],         row[R::eFuncID],      row[R::eTDate],  row[R::eTTime],
        row[R::eCurrency], row[R::eAmount],    row[R::eConfirmDate], row[R::eStatus], row[R::eConfirmTime],
        row[R::eCodeMsg], row[R::eAction],     row[R::eWebID],
    };
}
