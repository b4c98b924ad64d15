// A symbol of the scripted feed for the chart showcases: its type, a quote header of type 2 and
// a list of trades.
#pragma once

#include <afxwin.h>

#include <string.h>

#include <vector>

#include "HeaderRecords.h"
#include "ScriptedStockFeed.h"

inline CScriptedStockFeed::Symbol& AddShowcaseSymbol(CScriptedStockFeed& feed, const char* pszID,
                                                     const char* pszName, int nType)
{
    CScriptedStockFeed::Symbol& s = feed.symbols[pszID];
    s.nSymbolType = nType;
    s.nHeaderType = 2;
    s.nHeaderSize = (int)sizeof(RTHeader2);
    s.name = pszName;
    feed.AddList(pszID, 1, 1, (int)sizeof(ScriptedTradeTick));
    return s;
}

// The quote header of a trading day: opened at the previous close, trading.
inline void SetShowcaseQuote(CScriptedStockFeed& feed, const char* pszID, INT32 nDay, INT32 nOpen, INT32 nHigh,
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
