#include "efEquityParser.h"

namespace
{
// The Row's text is read, no attribute: the entry gives the row record its one text.
const TSRowAttr kText[] = {{"", nullptr}};
}

CefEquityParser::CefEquityParser() : CefRowParser(kText, 1, false) {}

int CefEquityParser::Parse(const char* reply)
{
    return ParseAfterHead(reply, [&](IXMLDOMNode* doc) { return ReadTextRows(doc); });
}

int CefEquityParser::Fill(CTSResult* result)
{
    return FillAfterHead(result, [&] { AddTextRecords(result); });
}

void CefEquityParser::BuildRecord(const CTSReplyRow& row, TSTexts& record) const
{
    record = {row[EquityRow::ePayload]};
}
