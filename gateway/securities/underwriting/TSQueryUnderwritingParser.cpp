#include "TSQueryUnderwritingParser.h"

namespace
{
const TSRowAttr kAttrs[] = {
    {"StockID", nullptr}, {"StockName", nullptr}, {"StockType", nullptr}, {"Price", nullptr},
    {"Qty1", nullptr},    {"Qty2", nullptr},      {"Date1", nullptr},     {"Date2", nullptr},
    {"Date3", nullptr},   {"Date4", nullptr},     {"Date5", nullptr},     {"Date6", nullptr},
    {"Status", nullptr},  {"Msg", nullptr},
};
static_assert(sizeof(kAttrs) / sizeof(kAttrs[0]) == CTSQueryUnderwritingParser::eAttrCount,
              "one entry per attribute");
}

CTSQueryUnderwritingParser::CTSQueryUnderwritingParser() : CTSRowParser(kAttrs, eAttrCount, eEveryRow) {}

void CTSQueryUnderwritingParser::StatusToText(const std::string& status, std::string& code, std::string& text)
{
    if (status.empty() || status == "0") {
        code = "0";
        text = "可申購";
    } else if (status == "10") {
        code = "1";
        text = "可取消";
    } else {
        code = "2";
        text = "不可申購/取消";
    }
}

int CTSQueryUnderwritingParser::Fill(CTSResult* result)
{
    return FillEvenAfterError(result);
}

void CTSQueryUnderwritingParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    record.assign(row.m_values.begin(), row.m_values.begin() + eStatus);
    std::string code, text;
    StatusToText(row[eStatus], code, text);
    record.push_back(code);
    record.push_back(row[eMsg].empty() ? text : row[eMsg]);
}
