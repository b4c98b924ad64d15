#include "TSSecuritiesParsers.h"

#include "TSOrderActionParser.h"
#include "TSParserRegistry.h"
#include "TSQueryOrderParser.h"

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
    {12, &Make<CTSOrderParser>},
    {13, &Make<CTSModifyOrderParser>},
    {15, &Make<CTSQueryOrderParser>},
    {24, &Make<CTSMultiOrderParser>},
    {25, &Make<CTSMultiCancelOrderParser>},
    {26, &Make<CTSModifyPreOrderParser>},
    {27, &Make<CTSMultiCancelPreOrderParser>},
};
}

void TSRegisterSecuritiesParsers()
{
    for (const auto& m : kMakers)
        CTSParserRegistry::Instance().Register(m.id, m.maker);
}

void TSUnregisterSecuritiesParsers()
{
    for (const auto& m : kMakers)
        CTSParserRegistry::Instance().Unregister(m.id);
}
