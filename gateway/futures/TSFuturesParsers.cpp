/*
 * Ties the futures and options request ids to the functions that make their page parsers, and
 * enters them in or removes them from the shared registry. DllMain registers them when the process
 * loads the library.
 */
#include "TSFuturesParsers.h"

#include "TSParserRegistry.h"
#include "efEquityParser.h"
#include "efFillParser.h"
#include "efOrderEntryParser.h"
#include "efOrderQueryParser.h"
#include "efPositionParser.h"
#include "efTransWithdrawParser.h"

namespace
{
// Both functions below pass this one table, so a new row is registered and unregistered alike. Ids
// 35 to 51 appear once each. Several rows share one implementation, for example 39 and 41 that of
// CefFillParser.
const TSParserEntry kMakers[] = {
    {35, &TSMakeParser<CefOrderParser>},
    {36, &TSMakeParser<CefModifyOrderParser>},
    {37, &TSMakeParser<CefQueryPreOrderParser>},
    {38, &TSMakeParser<CefQueryOrderParser>},
    {39, &TSMakeParser<CefMatchParser>},
    {40, &TSMakeParser<CefQueryHisOrderParser>},
    {41, &TSMakeParser<CefHisMatchParser>},
    {42, &TSMakeParser<CefPositionParser>},
    {43, &TSMakeParser<CefEquityParser>},
    {44, &TSMakeParser<CefQueryWithdrawParser>},
    {45, &TSMakeParser<CefMultiOrderParser>},
    {46, &TSMakeParser<CefMultiCancelOrderParser>},
    {47, &TSMakeParser<CefTransParser>},
    {48, &TSMakeParser<CefModifyPreOrderParser>},
    {49, &TSMakeParser<CefMultiCancelPreOrderParser>},
    {50, &TSMakeParser<CefWithdrawParser>},
    {51, &TSMakeParser<CefWithdrawCancelParser>},
};
}

void TSRegisterFuturesParsers()
{
    CTSParserRegistry::Instance().Register(kMakers);
}

void TSUnregisterFuturesParsers()
{
    CTSParserRegistry::Instance().Unregister(kMakers);
}
