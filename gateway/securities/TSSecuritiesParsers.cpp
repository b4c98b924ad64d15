/*
 * Ties the securities request ids to the functions that make their parsers, using one table for
 * both registering and removing. It fills the same single registry as the Hong Kong table, whose
 * ids start at 52, so the two share no id.
 */
#include "TSSecuritiesParsers.h"

#include "TSListUnderwritingParser.h"
#include "TSLoginParser.h"
#include "TSMarketStateParser.h"
#include "TSMatchParser.h"
#include "TSNetParser.h"
#include "TSOrderActionParser.h"
#include "TSOrderUnderwritingParser.h"
#include "TSParserRegistry.h"
#include "TSPositionListParser.h"
#include "TSPositionParser.h"
#include "TSQueryHisOrderParser.h"
#include "TSQueryOrderParser.h"
#include "TSQueryPreOrderParser.h"
#include "TSQueryUnderwritingParser.h"
#include "TSRtPositionParser.h"
#include "TSS0013Parser.h"
#include "TSTransParser.h"

namespace
{
// The ids are not continuous: 20 and 23, for example, have no entry. Each id stands here once, and
// a changed number would attach a parser to another request's reply.
const TSParserEntry kMakers[] = {
    {2, &TSMakeParser<CTSMarketStateParser>},
    {5, &TSMakeParser<CTSLoginParser>},
    {12, &TSMakeParser<CTSOrderParser>},
    {13, &TSMakeParser<CTSModifyOrderParser>},
    {14, &TSMakeParser<CTSQueryPreOrderParser>},
    {15, &TSMakeParser<CTSQueryOrderParser>},
    {16, &TSMakeParser<CTSMatchParser>},
    {17, &TSMakeParser<CTSTransParser>},
    {18, &TSMakeParser<CTSRtPositionParser>},
    {19, &TSMakeParser<CTSPositionParser>},
    {21, &TSMakeParser<CTSPositionListParser>},
    {22, &TSMakeParser<CTSQueryHisOrderParser>},
    {24, &TSMakeParser<CTSMultiOrderParser>},
    {25, &TSMakeParser<CTSMultiCancelOrderParser>},
    {26, &TSMakeParser<CTSModifyPreOrderParser>},
    {27, &TSMakeParser<CTSMultiCancelPreOrderParser>},
    {28, &TSMakeParser<CTSNetParser>},
    {29, &TSMakeParser<CTSS0013Parser>},
    {30, &TSMakeParser<CTSOrderUnderwritingParser>},
    {31, &TSMakeParser<CTSQueryUnderwritingParser>},
    {32, &TSMakeParser<CTSListUnderwritingParser>},
};
}

void TSRegisterSecuritiesParsers()
{
    // Until this call has run, the registry holds none of these makers on this table's account.
    CTSParserRegistry::Instance().Register(kMakers);
}

void TSUnregisterSecuritiesParsers()
{
    // Takes the whole table, so the securities ids are removed together and not one by one.
    CTSParserRegistry::Instance().Unregister(kMakers);
}
