#pragma once
// The subscription query page eQueryUnderwriting (request id 31, market 3 function 2): a record
// of 14 fields per row, the twelve offering texts, then the status code and status text.
#include "TSRowParser.h"

class CTSQueryUnderwritingParser : public CTSRowParser
{
public:
    enum Attr
    {
        eStockID, eStockName, eStockType, ePrice, eQty1, eQty2, eDate1, eDate2, eDate3, eDate4, eDate5,
        eDate6, eStatus, eMsg, eAttrCount
    };

    CTSQueryUnderwritingParser();

    // ReportError, then in either case the server time and a record per row. 1.
    int Fill(CTSResult* result) override;

    // Status text of the row, compared byte for byte: empty or "0" gives "0" and "可申購", "10"
    // gives "1" and "可取消", any other "2" and "不可申購/取消".
    static void StatusToText(const std::string& status, std::string& code, std::string& text);

protected:
    // The first twelve texts, the status code, the Msg when non-empty (else the status text).
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
