#include "TSCoreParsers.h"

#include "TSCACheckParser.h"
#include "TSCreditParser.h"
#include "TSHisMatchParser.h"
#include "TSParserRegistry.h"
#include "TSServerTimeParser.h"

namespace
{
template <class TParser>
CTSReplyParser* Make(int)
{
    return new TParser;
}

const struct
{
    int id;
    TSParserMaker maker;
} kMakers[] = {
    {6, &Make<CTSServerTimeParser>},
    {10, &Make<CTSCASignCheckParser>},
    {11, &Make<CTSCAStatusCheckParser>},
    {20, &Make<CTSCreditParser>},
    {23, &Make<CTSHisMatchParser>},
};
}

void TSRegisterCoreParsers()
{
    for (const auto& m : kMakers)
        CTSParserRegistry::Instance().Register(m.id, m.maker);
}

void TSUnregisterCoreParsers()
{
    for (const auto& m : kMakers)
        CTSParserRegistry::Instance().Unregister(m.id);
}
