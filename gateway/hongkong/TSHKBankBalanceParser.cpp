/*
 * Reads the Hong Kong bank balances and decides whether the answer is the balances or another
 * request. Parsing keeps m_cookies in step with the inherited m_rows, index for index; Fill walks
 * the pair and writes either one follow-up request or the balance records. The silent and time-out
 * variants parse the same way and replace only Fill. The bank account parser stands apart and
 * keeps the inherited Parse and Fill.
 */
#include "TSHKBankBalanceParser.h"

namespace
{
const TSRowAttr kBalanceAttrs[] = {
    {"AID", nullptr},         {"Currency", nullptr},    {"Balance", nullptr}, {"BuyingPower", nullptr},
    {"TDate", nullptr},       {"T1", nullptr},          {"T2", nullptr},      {"T3", nullptr},
    {"T4", nullptr},          {"T5", nullptr},          {"T6", nullptr},      {"T7", nullptr},
    {"T8", nullptr},          {"T9", nullptr},          {"T10", nullptr},     {"Amount2", nullptr},
    {"Amount3", nullptr},     {"ConfirmDate", nullptr}, {"ConfirmTime", nullptr}, {"Amount0", nullptr},
    {"Amount1", nullptr},
};
static_assert(sizeof(kBalanceAttrs) / sizeof(kBalanceAttrs[0]) == CTSHKBankBalanceRow::eAttrCount,
              "one entry per attribute");

const TSRowAttr kBankIDAttrs[] = {
    {"BrokerBankID", nullptr}, {"BrokerBankName", nullptr}, {"BrokerBankAcc", nullptr},
    {"InvestBankID", nullptr}, {"InvestBankName", nullptr}, {"InvestBankAcc", nullptr},
};
static_assert(sizeof(kBankIDAttrs) / sizeof(kBankIDAttrs[0]) == CTSHKBankIDRow::eAttrCount,
              "one entry per attribute");

const char kTimeOut[] = "Time Out";
}

CTSHKBankBalanceParser::CTSHKBankBalanceParser()
    : CTSRowParser(kBalanceAttrs, CTSHKBankBalanceRow::eAttrCount, eEveryRow)
{
}

const std::string& CTSHKBankBalanceParser::GetCookie(size_t index) const
{
    // Static because a reference is returned, which must stay valid after the call.
    static const std::string kNone;
    return index < m_cookies.size() ? m_cookies[index] : kNone;
}

int CTSHKBankBalanceParser::Parse(const char* reply)
{
    return ParseAfterHead(reply, [&](IXMLDOMNode* doc) { return ReadBalanceRows(doc); });
}

int CTSHKBankBalanceParser::ReadBalanceRows(IXMLDOMNode* doc)
{
    TSNodes rows;
    if (TSSelectNodes(doc, m_rowPath, rows) <= 0)
        return 0;
    m_cookies.reserve(rows.size());
    for (const auto& element : rows) {
        CTSReplyRow* row = AppendRow();
        // One cookie per list entry, a null entry included.
        m_cookies.resize(m_rows.size());
        if (row == nullptr)
            continue;
        try {
            // A failed row ends here with its cookie still empty, so Fill does not take it for a
            // pending one.
            if (ReadErrorAttrs(element.Get(), row->m_strErrCode, row->m_strErrMsg)) {
                row->m_nStatus = TS_RESULT_PAGE_ERROR;
                continue;
            }
            // A false return means that a balance attribute is missing, which makes the row a
            // pending one. Its cookie goes into the slot made for it above, the last in the list.
            if (!ReadRowAttrs(element.Get(), *row))
                GetAttrValue(element.Get(), "Cookie", m_cookies[m_rows.size() - 1]);
        } catch (...) {
            // The row keeps what was read.
        }
    }
    return 1;
}

int CTSHKBankBalanceParser::Fill(CTSResult* result)
{
    return FillAfterHead(result, [&] {
        // A pending row makes the answer its follow-up request, whatever came before it.
        for (size_t i = 0; i < m_rows.size() && i < m_cookies.size(); ++i) {
            if (m_rows[i] == nullptr || m_cookies[i].empty())
                continue;
            // For example, a complete row followed by pending rows with the cookies "abc" and
            // "def" gives the single record 5, 20, 0, abc. The return leaves out the complete row
            // and the second cookie.
            result->AddRecord({"5", "20", "0", m_cookies[i]});
            result->SetCode(TS_RESULT_FOLLOW_UP);
            return;
        }
        AddEveryRecord(result);
    });
}

void CTSHKBankBalanceParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    typedef CTSHKBankBalanceRow R;
    // The 21 attributes become 23 fields: the second and the tenth are left empty. The order
    // differs from the read order, with T2 ahead of T1.
    record = {
        row[R::eAID],   std::string(),  row[R::eCurrency], row[R::eT2],      row[R::eT1],
        row[R::eBalance], row[R::eBuyingPower], row[R::eConfirmDate], row[R::eConfirmTime], std::string(),
        row[R::eTDate], row[R::eT3],    row[R::eT4],       row[R::eT5],      row[R::eT6],
        row[R::eT7],    row[R::eT8],    row[R::eT9],       row[R::eT10],     row[R::eAmount2],
        row[R::eAmount3], row[R::eAmount0], row[R::eAmount1],
    };
}

int CTSHKBankBalanceSilentParser::Fill(CTSResult*)
{
    return 1;
}

int CTSHKBankBalanceTimeoutParser::Fill(CTSResult* result)
{
    // FillAfterHead is not used here, so the null test is made in place. The rows that were read
    // play no part in the answer.
    if (result == nullptr)
        return 1;
    result->SetCode(TS_RESULT_PAGE_ERROR);
    result->SetErrCode(m_strErrorCode);
    result->SetDesc(kTimeOut);
    return 1;
}

CTSHKBankIDParser::CTSHKBankIDParser() : CTSRowParser(kBankIDAttrs, CTSHKBankIDRow::eAttrCount, eEveryRow) {}

void CTSHKBankIDParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    record.assign(row.m_values.begin(), row.m_values.end());
}
