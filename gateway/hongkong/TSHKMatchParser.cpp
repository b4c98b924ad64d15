/*
 * Turns the Hong Kong fills, today's and historical, into records. The attribute tables tell the
 * inherited parser what to read and which texts to convert, so BuildRecord finds side codes and
 * trimmed match times already in the row. What is left to it is the field order, the amount and
 * the split of the creation time.
 */
#include "TSHKMatchParser.h"

#include <cstdio>

#include "TSText.h"

namespace
{
const TSRowAttr kMatchAttrs[] = {
    {"OID", nullptr},      {"OrderNo", nullptr},  {"CID", nullptr},       {"TT", nullptr},
    {"BS", &CTSReplyParser::SideToCode},           {"OT", nullptr},       {"Session", nullptr},
    {"StockID", nullptr},  {"Price", nullptr},    {"PriceType", nullptr}, {"Qmatched", nullptr},
    {"TDate", nullptr},    {"MatchTime", &HKMatchTime}, {"HostSendTime", nullptr}, {"Fee", nullptr},
    {"Currency", nullptr}, {"Source", nullptr},   {"PriceType", nullptr}, {"CreateTime", nullptr},
};
// Only the count is checked. Entries swapped against CTSHKMatchRow would still compile and put
// values into the wrong fields.
static_assert(sizeof(kMatchAttrs) / sizeof(kMatchAttrs[0]) == CTSHKMatchRow::eAttrCount, "one entry per attribute");

// BS follows Session here, not TT as in the table above, so the index names of one row type do not
// fit the other.
const TSRowAttr kHisMatchAttrs[] = {
    {"OID", nullptr},      {"OrderNo", nullptr},  {"CID", nullptr},       {"TT", nullptr},
    {"OT", nullptr},       {"Session", nullptr},  {"BS", &CTSReplyParser::SideToCode},
    {"StockID", nullptr},  {"Price", nullptr},    {"PriceType", nullptr}, {"Qmatched", nullptr},
    {"TDate", nullptr},    {"MatchTime", &HKMatchTime}, {"HostSendTime", nullptr}, {"Currency", nullptr},
    {"Source", nullptr},   {"CreateTime", nullptr},
};
static_assert(sizeof(kHisMatchAttrs) / sizeof(kHisMatchAttrs[0]) == CTSHKHisMatchRow::eAttrCount,
              "one entry per attribute");
}

std::string HKMatchTime(const std::string& text)
{
    // "09301512" becomes "093015", while "093015" has just 6 bytes and stays whole.
    return text.size() > 6 ? text.substr(0, text.size() - 2) : text;
}

std::string HKMatchAmount(const std::string& quantity, const std::string& price)
{
    const double amount = double(TSIntValue(quantity)) * TSDecimalValue(price);
    // This call only measures. For "200" and "12.5" the text is "2500.00" and n is 7; the buffer
    // gets 8 bytes because snprintf also writes a terminating null, which the resize then removes.
    const int n = snprintf(nullptr, 0, "%.2f", amount);
    if (n <= 0)
        return std::string();
    std::string out(size_t(n) + 1, '\0');
    snprintf(&out[0], out.size(), "%.2f", amount);
    out.resize(size_t(n));
    return out;
}

CTSHKMatchParser::CTSHKMatchParser() : CTSRowParser(kMatchAttrs, CTSHKMatchRow::eAttrCount, eEveryRow) {}

void CTSHKMatchParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    typedef CTSHKMatchRow R;
    // TDate is written twice, as the first and the tenth field. HostSendTime and the first
    // PriceType are read but not written.
    record = {
        row[R::eTDate],     row[R::eTT],        row[R::eStockID],  row[R::eBS],
        row[R::eOT],        row[R::ePrice],     row[R::eQmatched], HKMatchAmount(row[R::eQmatched], row[R::ePrice]),
        row[R::eOrderNo],   row[R::eTDate],     row[R::eMatchTime], row[R::eCID],
        row[R::eFee],       row[R::eOID],       row[R::eSession],  row[R::eCurrency],
        row[R::eSource],    row[R::ePriceType2], CTSReplyParser::BeforeBlank(row[R::eCreateTime]),
        CTSReplyParser::TimeAfterBlank(row[R::eCreateTime]),
    };
}

CTSHKHisMatchParser::CTSHKHisMatchParser() : CTSRowParser(kHisMatchAttrs, CTSHKHisMatchRow::eAttrCount, eEveryRow) {}

void CTSHKHisMatchParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    typedef CTSHKHisMatchRow R;
    // OID, OrderNo, CID and HostSendTime are read but not written. PriceType comes last, behind
    // the split creation time.
    record = {
        row[R::eTDate],     row[R::eTT],       row[R::eStockID],  row[R::eBS],
        row[R::eOT],        row[R::ePrice],    row[R::eQmatched], HKMatchAmount(row[R::eQmatched], row[R::ePrice]),
        row[R::eMatchTime], row[R::eSession],  row[R::eCurrency], row[R::eSource],
        CTSReplyParser::BeforeBlank(row[R::eCreateTime]), CTSReplyParser::TimeAfterBlank(row[R::eCreateTime]),
        row[R::ePriceType],
    };
}
