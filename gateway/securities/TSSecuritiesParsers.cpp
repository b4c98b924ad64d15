#include "TSSecuritiesParsers.h"

#include "TSMatchParser.h"
#include "TSNetParser.h"
#include "TSOrderActionParser.h"
#include "TSParserRegistry.h"
#include "TSPositionListParser.h"
#include "TSPositionParser.h"
#include "TSQueryHisOrderParser.h"
#include "TSQueryOrderParser.h"
#include "TSQueryPreOrderParser.h"

namespace
{
const TSParserEntry kMakers[] = {
    {12, &TSMakeParser<CTSOrderParser>},
    {13, &TSMakeParser<CTSModifyOrderParser>},
    {14, &TSMakeParser<CTSQueryPreOrderParser>},
    {15, &TSMakeParser<CTSQueryOrderParser>},
    {16, &TSMakeParser<CTSMatchParser>},
    {19, &TSMakeParser<CTSPositionParser>},
    {21, &TSMakeParser<CTSPositionListParser>},
    {22, &TSMakeParser<CTSQueryHisOrderParser>},
    {24, &TSMakeParser<CTSMultiOrderParser>},
    {25, &TSMakeParser<CTSMultiCancelOrderParser>},
    {26, &TSMakeParser<CTSModifyPreOrderParser>},
    {27, &TSMakeParser<CTSMultiCancelPreOrderParser>},
    {28, &TSMakeParser<CTSNetParser>},
};
}

void TSRegisterSecuritiesParsers()
{
    CTSParserRegistry::Instance().Register(kMakers);
}

void TSUnregisterSecuritiesParsers()
{
    CTSParserRegistry::Instance().Unregister(kMakers);
}
