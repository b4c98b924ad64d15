#include "TSHongKongParsers.h"

#include "TSHKMergeQueryOrderParser.h"
#include "TSHKOrderParser.h"
#include "TSParserRegistry.h"
#include "eHKQueryOrderParser.h"

namespace
{
const TSParserEntry kMakers[] = {
    {52, &TSMakeParser<CTSHKOrderParser>},
    {53, &TSMakeParser<CTSHKMultiOrderParser>},
    {54, &TSMakeParser<CTSHKModifyOrderParser>},
    {55, &TSMakeParser<CTSHKMultiCancelOrderParser>},
    {56, &TSMakeParser<CTSHKModifyPreOrderParser>},
    {57, &TSMakeParser<CTSHKMultiCancelPreOrderParser>},
    {58, &TSMakeParser<CeHKQueryOrderParser>},
    {59, &TSMakeParser<CTSHKQueryHisOrderParser>},
    {60, &TSMakeParser<CeHKQueryPreOrderParser>},
    {74, &TSMakeParser<CTSHKCancelPreDeleteParser>},
    {75, &TSMakeParser<CTSHKMergeQueryOrderParser>},
};
}

void TSRegisterHongKongParsers()
{
    CTSParserRegistry::Instance().Register(kMakers);
}

void TSUnregisterHongKongParsers()
{
    CTSParserRegistry::Instance().Unregister(kMakers);
}
