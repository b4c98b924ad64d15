#include "TSOrderUnderwritingParser.h"

int CTSOrderUnderwritingParser::Parse(const char* reply)
{
    return ParseAfterHead(reply, [](IXMLDOMNode*) { return 1; });
}

int CTSOrderUnderwritingParser::Fill(CTSResult* result)
{
    return FillServerTimeOnly(result);
}
