#pragma once
// The subscription order page eOrderUnderwriting (request id 30, market 3 function 1): only the
// page's error and the server time are read; no record.
#include "TSReplyParser.h"

class CTSOrderUnderwritingParser : public CTSReplyParser
{
public:
    // 1 after the page's error or the server time; 0 when the reply does not load. Rows are not
    // looked at. Never throws.
    int Parse(const char* reply) override;
    // FillServerTimeOnly. 1.
    int Fill(CTSResult* result) override;
};
