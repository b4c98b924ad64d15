/*
 * Fills results from the futures and options account pages. The statement replaces both steps,
 * reading and writing Row texts through the shared text helpers; the withdrawal query keeps the
 * inherited flow and supplies only its record; the withdrawal looks for a refused row before it
 * writes anything. The last constructor argument decides whether the server time reaches the
 * result: true for the first two, false for the withdrawal.
 */
#include "efTransWithdrawParser.h"

namespace
{
// The statement's Row text is read, no attribute: the entry gives the row record its one text.
const TSRowAttr kText[] = {{"", nullptr}};

const TSRowAttr kQueryAttrs[] = {
    {"AID", nullptr},         {"FuncID", nullptr},      {"OID", nullptr},    {"TDate", nullptr},
    {"TTime", nullptr},       {"WD", nullptr},          {"Amount", nullptr}, {"Status", nullptr},
    {"CodeMsg", nullptr},     {"ConfirmDate", nullptr}, {"ConfirmTime", nullptr},
    {"Action", nullptr},      {"Source", nullptr},
};
static_assert(sizeof(kQueryAttrs) / sizeof(kQueryAttrs[0]) == WithdrawQueryRow::eAttrCount,
              "one entry per attribute");

const TSRowAttr kWithdrawAttrs[] = {{"Code", nullptr}, {"OID", nullptr}, {"Amount", nullptr}};
static_assert(sizeof(kWithdrawAttrs) / sizeof(kWithdrawAttrs[0]) == WithdrawRow::eAttrCount,
              "one entry per attribute");
}

CefTransParser::CefTransParser() : CefRowParser(kText, 1, true) {}

int CefTransParser::Parse(const char* reply)
{
    return ParseAfterHead(reply, [&](IXMLDOMNode* doc) { return ReadTextRows(doc); });
}

int CefTransParser::Fill(CTSResult* result)
{
    return FillAfterHead(result, [&] { AddTextRecords(result); });
}

void CefTransParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    record = {row[TransRow::eText]};
}

CefQueryWithdrawParser::CefQueryWithdrawParser() : CefRowParser(kQueryAttrs, WithdrawQueryRow::eAttrCount, true) {}

// Writes the values at index 1 to 11. The end position, eSource (12), is exclusive, so an
// attribute inserted between FuncID and Source would be written as well.
void CefQueryWithdrawParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    // AID and Source are read but not written.
    record.assign(row.m_values.begin() + WithdrawQueryRow::eFuncID,
                  row.m_values.begin() + WithdrawQueryRow::eSource);
}

CefWithdrawalParser::CefWithdrawalParser() : CefRowParser(kWithdrawAttrs, WithdrawRow::eAttrCount, false) {}

int CefWithdrawalParser::Fill(CTSResult* result)
{
    return FillAfterHead(result, [&] {
        // The refusal is tested first because one failed row replaces the whole answer, including
        // the records of rows that succeeded.
        if (!ReportRowRefusal(result))
            AddEveryRecord(result);
    });
}

void CefWithdrawalParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    record.assign(row.m_values.begin(), row.m_values.end());
}
