#pragma once
// The Hong Kong fill pages: today's fills eHKMatch (request id 61, market 5 function 5, 20 fields a
// record) and the historical fills eHKHisMatch (id 62, function 9, 15 fields). A record per Row;
// the match time trimmed, the amount computed, the creation time split.
#include "TSRowParser.h"

// The rows of today's fills, attributes in read order (PriceType read twice: the second is written).
struct CTSHKMatchRow
{
    enum Attr
    {
        eOID, eOrderNo, eCID, eTT, eBS, eOT, eSession, eStockID, ePrice, ePriceType, eQmatched, eTDate,
        eMatchTime, eHostSendTime, eFee, eCurrency, eSource, ePriceType2, eCreateTime, eAttrCount
    };
};

// The rows of the historical fills.
struct CTSHKHisMatchRow
{
    enum Attr
    {
        eOID, eOrderNo, eCID, eTT, eOT, eSession, eBS, eStockID, ePrice, ePriceType, eQmatched, eTDate,
        eMatchTime, eHostSendTime, eCurrency, eSource, eCreateTime, eAttrCount
    };
};

// A match time longer than 6 bytes without its last two.
std::string HKMatchTime(const std::string& text);
// The integer value of the quantity times the decimal value of the price, "%.2f".
std::string HKMatchAmount(const std::string& quantity, const std::string& price);

class CTSHKMatchParser : public CTSRowParser
{
public:
    CTSHKMatchParser();

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};

class CTSHKHisMatchParser : public CTSRowParser
{
public:
    CTSHKHisMatchParser();

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
