#pragma once
// The Hong Kong real-time positions eHKRtPosition (request id 63, market 5 function 7, 8 fields a
// record) and transactions eHKTrans (id 64, function 6, 22 fields).
#include "TSRowParser.h"

// The rows of the positions, attributes in read order.
struct HKPositionRow
{
    enum Attr
    {
        eStockID, eQtyInfo1, eQtyInfo2, eQtyInfo3, eQtyInfo4, eQtyInfo5, eCurrency, eAttrCount
    };
};

// The rows of the transactions, attributes in read order.
struct HKTransRow
{
    enum Attr
    {
        eStockID, eBS, eTDate, eAccDate, eQty, ePrice, eAmount, eNet, eFee1, eFee2, eFee3, eFee4, eFee5, eFee6,
        eFee7, eCurrency, eSource, eTT, eAttrCount
    };
};

// first + second - third as integers, "%d".
std::string CombineQtyInfo(const std::string& first, const std::string& second, const std::string& third);

class CeHKRtPositionParser : public CTSRowParser
{
public:
    CeHKRtPositionParser();

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};

class CeHKTransParser : public CTSRowParser
{
public:
    CeHKTransParser();

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
