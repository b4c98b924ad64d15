#pragma once
// The credit page eCredit (request id 20, the first item of market 2 function 8): its one Row's
// Info0, Info1 and Info2 become the result's Summary F0 to F2. Exactly one Row is read; none or
// several leave the three texts empty.
#include "TSRowParser.h"

class CTSCreditParser : public CTSRowParser
{
public:
    enum Attr
    {
        eInfo0, eInfo1, eInfo2, eAttrCount
    };

    CTSCreditParser();

    // A page error: code 8200 and nothing more. Else code 0, the server time and a Summary of
    // the three texts, empty ones included. 1.
    int Fill(CTSResult* result) override;

protected:
    // The Summary: Info0, Info1, Info2.
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
