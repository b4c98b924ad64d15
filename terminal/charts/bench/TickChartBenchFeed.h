// The scripted feed of the tick-chart benches: one listed symbol whose trade ticks (a fixed
// pattern around 100.00) and day quote are set by the bench.
#pragma once

#include "HeaderRecords.h"
#include "ScriptedStockFeed.h"

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

class CTickChartBenchFeed : public CScriptedStockFeed
{
public:
    explicit CTickChartBenchFeed(const char* pszID) : m_strID(pszID)
    {
        CScriptedStockFeed::Symbol& s = symbols[m_strID];
        s.nSymbolType = 1;
        s.nHeaderType = 2;
        s.nHeaderSize = (int)sizeof(RTHeader2);
        AddList(ID(), 1, 1, (int)sizeof(ScriptedTradeTick));
    }

    const char* ID() const { return m_strID.c_str(); }
    // Room for n trade ticks, so that adding them does not move the list.
    void ReserveTrades(size_t n) { symbols[m_strID].lists[1].bytes.reserve(n * sizeof(ScriptedTradeTick)); }
    // The i-th trade tick of the pattern.
    void Trade(int i) { Add(ID(), 1, 1, TradeTick(9 * 3600 + i % 16000, 10000 + (i * 7) % 101 - 50, 1 + i % 9, 'B')); }
    // The pattern's first n trade ticks, then the day's quote.
    void TradesAndQuote(int nTrades, INT32 nDate)
    {
        for (int i = 0; i < nTrades; ++i)
            Trade(i);
        Quote(nDate);
    }
    // The day's quote, trading, dated at the end of day YYYYMMDD (local time).
    void Quote(INT32 nDate)
    {
        RTHeader2 h;
        memset(&h, 0, sizeof(h));
        h.p.nTradingDate = ScriptedLocalTime(nDate, 235959);
        h.p.nOpen = h.p.nHigh = h.p.nLow = h.p.nPreClose = 10000;
        h.cState = 'T';
        h.nTotalVolume = 100000;
        h.nLotSize = 1;
        const BYTE* p = reinterpret_cast<const BYTE*>(&h);
        quotes[m_strID] = std::vector<BYTE>(p, p + sizeof(h));
    }

private:
    std::string m_strID;
};
