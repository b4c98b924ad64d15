#pragma once
// The quote header of a trading day for the scripted feed (needs the feed's header records).
#include <string.h>

#include <vector>

#include "HeaderRecords.h"
#include "ScriptedStockFeed.h"

// Opened at the previous close, trading.
inline void SetScriptedDayQuote(CScriptedStockFeed& feed, const char* pszID, INT32 nDay, INT32 nOpen, INT32 nHigh,
                                INT32 nLow, INT32 nTotalVolume, INT32 nLotSize)
{
    RTHeader2 h;
    memset(&h, 0, sizeof(h));
    h.p.nTradingDate = ScriptedLocalTime(nDay, 235959);
    h.p.nPreClose = nOpen;
    h.p.nOpen = nOpen;
    h.p.nHigh = nHigh;
    h.p.nLow = nLow;
    h.cState = 'T';
    h.nTotalVolume = nTotalVolume;
    h.nLotSize = nLotSize;
    const BYTE* p = reinterpret_cast<const BYTE*>(&h);
    feed.quotes[pszID] = std::vector<BYTE>(p, p + sizeof(h));
}
