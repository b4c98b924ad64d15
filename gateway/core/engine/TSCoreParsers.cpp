/*
 * Ties five request ids to the functions that make their reply parsers, in one table that
 * registering and unregistering both hand to the shared registry, so the two cover the same ids.
 */
#include "TSCoreParsers.h"

#include "TSCACheckParser.h"
#include "TSCreditParser.h"
#include "TSHisMatchParser.h"
#include "TSParserRegistry.h"
#include "TSServerTimeParser.h"

namespace
{
const TSParserEntry kMakers[] = {
    {6, &TSMakeParser<CTSServerTimeParser>},
    {10, &TSMakeParser<CTSCASignCheckParser>},
    {11, &TSMakeParser<CTSCAStatusCheckParser>},
    {20, &TSMakeParser<CTSCreditParser>},
    {23, &TSMakeParser<CTSHisMatchParser>},
};
}

void TSRegisterCoreParsers()
{
    CTSParserRegistry::Instance().Register(kMakers);
}

void TSUnregisterCoreParsers()
{
    CTSParserRegistry::Instance().Unregister(kMakers);
}
