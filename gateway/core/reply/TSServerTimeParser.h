#pragma once
// A page whose reply hands on only the broker's server time (request id 6; no route reaches it).
#include "TSReplyParser.h"

class CTSServerTimeParser : public CTSReplyParser
{
public:
    // The page's error, or else the ServerTime of "/Result": 1. A reply that does not load: 0.
    int Parse(const char* reply) override;
    // FillServerTimeOnly.
    int Fill(CTSResult* result) override;
};
