#pragma once
// The futures and options equity page efEquity (request id 43, market 4 function 9): each Row's
// text passed on whole as one field of character data (a refused Row: one empty field). The
// server time does not reach the result.
#include "efRowParser.h"

// The row record: the Row's text.
struct EquityRow
{
    enum { ePayload };
};

class CefEquityParser : public CefRowParser
{
public:
    CefEquityParser();
    int Parse(const char* reply) override;
    int Fill(CTSResult* result) override;

protected:
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
