/*
 * Ties the Hong Kong request ids to the functions that make their parsers. One table serves both
 * registering and removing, so the two cannot drift apart. The registry is a single shared object
 * reached through Instance, and nothing here enters it until TSRegisterHongKongParsers is called.
 */
#include "TSHongKongParsers.h"

#include "TSHKBankBalanceParser.h"
#include "TSHKMatchParser.h"
#include "TSHKMergeQueryOrderParser.h"
#include "TSHKOrderParser.h"
#include "TSHKQueryHisWithdrawParser.h"
#include "TSParserRegistry.h"
#include "eHKQueryOrderParser.h"
#include "eHKRtPositionParser.h"
#include "eHKWithdrawParser.h"

namespace
{
// The ids run from 52 to 76 without a gap, one maker each. A new parser needs its line here, or
// this registration will not cover its id.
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
    {61, &TSMakeParser<CTSHKMatchParser>},
    {62, &TSMakeParser<CTSHKHisMatchParser>},
    {63, &TSMakeParser<CeHKRtPositionParser>},
    {64, &TSMakeParser<CeHKTransParser>},
    {65, &TSMakeParser<CTSHKBankIDParser>},
    {66, &TSMakeParser<CTSHKBankBalanceParser>},
    {67, &TSMakeParser<CeHKWithdrawParser>},
    {68, &TSMakeParser<CeHKWithdrawCancelParser>},
    {69, &TSMakeParser<CeHKQueryWithdrawParser>},
    {70, &TSMakeParser<CTSHKQueryHisWithdrawParser>},
    {71, &TSMakeParser<CTSHKBankBalancePollParser>},
    {72, &TSMakeParser<CTSHKBankBalanceSilentParser>},
    {73, &TSMakeParser<CTSHKBankBalanceTimeoutParser>},
    {74, &TSMakeParser<CTSHKCancelPreDeleteParser>},
    {75, &TSMakeParser<CTSHKMergeQueryOrderParser>},
    {76, &TSMakeParser<CTSHKCurrencyRateParser>},
};
}

void TSRegisterHongKongParsers()
{
    CTSParserRegistry::Instance().Register(kMakers);
}

void TSUnregisterHongKongParsers()
{
    // Passing the same table removes just the Hong Kong ids' entries, so parsers registered from
    // other tables are not named here.
    CTSParserRegistry::Instance().Unregister(kMakers);
}
