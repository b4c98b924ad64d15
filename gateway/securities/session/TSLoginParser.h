#pragma once
// The login reply (request id 5; no route reaches it): the ten attributes of its only Row are
// read; nothing is written into the result.
#include "TSRowParser.h"

class CTSLoginParser : public CTSRowParser
{
public:
    enum Attr
    {
        eAID, eName, eID, eCreator, eSFID, eNeedNewPWD, eType, eCAID, eVerifyCA, eStatus, eAttrCount
    };

    CTSLoginParser();

    // The base's: writes nothing. 1.
    int Fill(CTSResult* result) override;

protected:
    // The ten texts in read order (no record of the page reaches the result).
    void BuildRecord(const CTSReplyRow& row, TSTexts& record) const override;
};
