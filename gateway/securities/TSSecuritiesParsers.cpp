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
    {14, &Make<CTSQueryPreOrderParser>},
    {15, &Make<CTSQueryOrderParser>},
    {16, &Make<CTSMatchParser>},
    {19, &Make<CTSPositionParser>},
    {21, &Make<CTSPositionListParser>},
    {22, &Make<CTSQueryHisOrderParser>},
    {24, &Make<CTSMultiOrderParser>},
    {25, &Make<CTSMultiCancelOrderParser>},
    {26, &Make<CTSModifyPreOrderParser>},
    {27, &Make<CTSMultiCancelPreOrderParser>},
    {28, &Make<CTSNetParser>},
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
