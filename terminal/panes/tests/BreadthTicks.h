// Records of the index and breadth tick lists the market breadth pane reads, as the scripted feed
// serves them, and the quote header of a scripted index symbol (tests and the showcase).
#pragma once

#include "HeaderRecords.h"
#include "ScriptedStockFeed.h"

#include <cstring>
#include <ctime>
#include <vector>

#pragma pack(push, 1)
// Tick type 2: index price ticks; type 15: five-level sizes and amounts; types 17 and 18: up/down
// counts and volumes.
struct BreadthPriceTick
{
    INT32 time, price, volume, totalVolume;
};
struct BreadthFiveTick
{
    INT32 time, bidSize, bidVolume, askSize, askVolume;
};
struct BreadthCountTick
{
    INT32 time;
    INT16 up, even, down;
};
struct BreadthVolumeTick
{
    INT32 time, up, even, down;
};
#pragma pack(pop)

// Local 23:59:59 of a day counted from today, as the quote header's trading date holds it.
inline INT32 BreadthTradingDate(int nDaysFromToday)
{
    time_t now = time(NULL) + (time_t)nDaysFromToday * 86400;
    struct tm t = *localtime(&now);
    t.tm_hour = 23, t.tm_min = 59, t.tm_sec = 59;
    return (INT32)mktime(&t);
}

// A symbol with a type-2 quote header: previous close, trading date (a local time of the day) and lot size.
inline void AddBreadthQuote(CScriptedStockFeed& feed, const char* pszID, int nType, INT32 nPreClose, INT32 nDate,
                            INT32 nLotSize)
{
    CScriptedStockFeed::Symbol& s = feed.symbols[pszID];
    s.nSymbolType = nType;
    s.nHeaderType = 2;
    s.nHeaderSize = (int)sizeof(RTHeader2);
    RTHeader2 h;
    memset(&h, 0, sizeof(h));
    h.p.nPreClose = nPreClose;
    h.p.nTradingDate = nDate;
    h.nLotSize = nLotSize;
    const BYTE* p = reinterpret_cast<const BYTE*>(&h);
    feed.quotes[pszID] = std::vector<BYTE>(p, p + sizeof(h));
}

// Replaces a breadth list's one record (the snapshot).
template <class T> void PutBreadthRecord(CScriptedStockFeed& feed, const char* pszID, int nSeries, int nType, const T& rec)
{
    feed.symbols[pszID].lists[nSeries].bytes.clear();
    feed.Add(pszID, nSeries, nType, rec);
}
