// Order statistics of a 09:00-13:30 session for the bid/ask tests, showcase and benchmark: one
// cumulative entry a minute (tick list 2, tick type 3) and the final entry stamped five minutes
// after the close, served by the stock library's scripted feed.
#pragma once

#include "ScriptedStockFeed.h"

#pragma pack(push, 1)
struct BidAskStatsTick
{
    INT32 time, buyLots, buyOrders, sellLots, sellOrders, tradedLots, trades;
};
#pragma pack(pop)
static_assert(sizeof(BidAskStatsTick) == 28, "tick type 3");

const INT32 kBidAskSession = 9001330;
const int kBidAskSessionLength = 271;

// Entry m of the fixture: values growing by the minute.
inline BidAskStatsTick BidAskEntry(int m)
{
    BidAskStatsTick t;
    t.time = 32400 + 60 * m;
    t.buyLots = 200000 + 3000 * m;
    t.buyOrders = 20000 + 100 * m;
    t.sellLots = 150000 + 2500 * m;
    t.sellOrders = 18000 + 90 * m;
    t.tradedLots = 100000 + 2000 * m;
    t.trades = 9000 + 50 * m;
    return t;
}

// The final statistics, stamped five minutes after the close.
inline BidAskStatsTick BidAskFinalEntry()
{
    BidAskStatsTick t = BidAskEntry(kBidAskSessionLength - 1);
    t.time = (13 * 60 + 35) * 60;
    t.buyLots += 1000;
    t.buyOrders += 10;
    t.sellLots += 800;
    t.sellOrders += 8;
    t.tradedLots += 4200;
    t.trades += 30;
    return t;
}

// The symbol with nEntries minute entries (the final entry as entry 271 when nEntries is 272).
inline void AddBidAskSymbol(CScriptedStockFeed& feed, const char* pszID, int nEntries, INT32 nSession = kBidAskSession)
{
    CScriptedStockFeed::Symbol& s = feed.symbols[pszID];
    s.nSymbolType = 3;
    s.nSession0 = nSession;
    s.nSession1 = -1;
    feed.AddList(pszID, 2, 3, (int)sizeof(BidAskStatsTick));
    for (int m = 0; m < nEntries; ++m)
        feed.Add(pszID, 2, 3, m < kBidAskSessionLength ? BidAskEntry(m) : BidAskFinalEntry());
}
