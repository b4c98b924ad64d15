#pragma once
// The quote header of a trading day for the scripted feed (needs the feed's header records).
#include <string.h>

#include <vector>

#include "HeaderRecords.h"
#include "ScriptedStockFeed.h"

// Serves h as pszID's quote header.
inline void SetScriptedQuoteHeader(CScriptedStockFeed& feed, const char* pszID, const RTHeader2& h)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&h);
    feed.quotes[pszID] = std::vector<BYTE>(p, p + sizeof(h));
}

// The header of day nDay at its last second: reference nPreClose, limits nUpLimit / nDownLimit,
// all else zero.
inline RTHeader2 ScriptedLimitHeader(INT32 nDay, INT32 nPreClose, INT32 nUpLimit, INT32 nDownLimit)
{
    RTHeader2 h;
    memset(&h, 0, sizeof(h));
    h.p.nTradingDate = ScriptedLocalTime(nDay, 235959);
    h.p.nPreClose = nPreClose;
    h.nUpLimit = nUpLimit;
    h.nDownLimit = nDownLimit;
    return h;
}

// pszID as a listed stock of two decimals (header type 2) served the header h.
inline void SetScriptedListedStock(CScriptedStockFeed& feed, const char* pszID, const RTHeader2& h)
{
    CScriptedStockFeed::Symbol& s = feed.symbols[pszID];
    s.nSymbolType = 1;
    s.nDecimals = 2;
    s.nHeaderType = 2;
    s.nHeaderSize = (int)sizeof(RTHeader2);
    SetScriptedQuoteHeader(feed, pszID, h);
}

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
    SetScriptedQuoteHeader(feed, pszID, h);
}
