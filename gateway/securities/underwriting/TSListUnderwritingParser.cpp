#include "TSListUnderwritingParser.h"

namespace
{
const TSRowAttr kAttrs[] = {
    {"StockID", nullptr}, {"StockName", nullptr}, {"StockType", nullptr}, {"Price1", nullptr},
    {"Price2", nullptr},  {"Qty1", nullptr},      {"Qty2", nullptr},      {"BrokerID", nullptr},
    {"BrokerName", nullptr}, {"Date1", nullptr},  {"Date2", nullptr},     {"Date3", nullptr},
    {"Date4", nullptr},   {"Date5", nullptr},     {"Date6", nullptr},
};
static_assert(sizeof(kAttrs) / sizeof(kAttrs[0]) == CTSListUnderwritingParser::eAttrCount,
              "one entry per attribute");
}

CTSListUnderwritingParser::CTSListUnderwritingParser() : CTSRowParser(kAttrs, eAttrCount, eEveryRow) {}

std::string CTSListUnderwritingParser::PriceText(const std::string& hundredths)
{
    return TSFormat("%.2f", TSIntValue(hundredths) * 0.01);
}

int CTSListUnderwritingParser::Fill(CTSResult* result)
{
    return FillEvenAfterError(result);
}

void CTSListUnderwritingParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    record = {
        row[eStockID], row[eStockName], row[eStockType], PriceText(row[ePrice1]), row[eQty1], row[eQty2],
        row[eDate1],   row[eDate2],     row[eDate3],     row[eDate4],             row[eDate5], row[eDate6],
    };
}
