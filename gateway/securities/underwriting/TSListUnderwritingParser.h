#pragma once
// The list of offerings open for subscription, page eListUnderwriting (request id 32, market 3
// function 3): a record of 12 fields per row; Price1 (hundredths) written as a price.
#include "TSRowParser.h"

class CTSListUnderwritingParser : public CTSRowParser
{
public:
    // The page's attributes in read order (after the row's ErrCode and ErrMsg).
    enum Attr
    {
        eStockID, eStockName, eStockType, ePrice1, ePrice2, eQty1, eQty2, eBrokerID, eBrokerName,
        eDate1, eDate2, eDate3, eDate4, eDate5, eDate6, eAttrCount
    };

    CTSListUnderwritingParser();

    // ReportError, then in either case the server time and a record per row. 1.
    int Fill(CTSResult* result) override;

    // "%.2f" of the text's leading whole number of hundredths.
    static std::string PriceText(const std::string& hundredths);

protected:
    // StockID, StockName, StockType, the price, Qty1, Qty2, Date1 to Date6.
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
