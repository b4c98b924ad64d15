// A symbol of the scripted feed for the chart showcases: its type, a quote header of type 2 and
// a list of trades.
#pragma once

#include <afxwin.h>

#include <string.h>

#include <vector>

#include "HeaderRecords.h"
#include "ScriptedDayQuote.h"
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
