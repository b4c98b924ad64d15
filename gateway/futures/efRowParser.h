#pragma once
// The futures and options reply parsers' family: a row record per Row (a Row with ErrCode or
// ErrMsg a failed row), the server time kept from the result unless a page passes it, and the
// steps some pages share: the product-type filter of the pass-through text, the Rows read as
// their text (written as character data) and the broker's refusal of a single request.
#include "TSRowParser.h"

class CefRowParser : public CTSRowParser
{
public:
    // The pass-through text lets a row through when it equals the row's product type, or when
    // it names no product type (empty, or not beginning with '0', '1' or '2').
    bool PassesProductType(const std::string& productType) const;

protected:
    CefRowParser(const TSRowAttr* attrs, size_t count, bool passServerTime);

    // Every Row as a row record of one text, the Row's text content; a failed row keeps it empty.
    int ReadTextRows(IXMLDOMNode* doc);
    // A record of the one text per row, as character data (a failed row: plain empty text).
    void AddTextRecords(CTSResult* result) const;
    // A page of one request: the first failed row gives code 8200 with its ErrCode and ErrMsg
    // (true: no record is to be written).
    bool ReportRowRefusal(CTSResult* result) const;
};
