// The quote-table tests' symbols "S00.TW".."S59.TW": their scripted quotes, the list text of a
// run of them, and the first ones listed in the symbol table.
#pragma once

#include <cstdio>
#include <string>

#include "ScriptedQuotes.h"
#include "TestQuoteData.h"

inline std::string QuoteTestID(int i)
{
    char sz[16];
    sprintf(sz, "S%02d.TW", i);
    return sz;
}

// "S<first>.TW,...": nCount IDs from nFirst.
inline std::string Ids(int nFirst, int nCount)
{
    std::string s;
    for (int i = nFirst; i < nFirst + nCount; ++i)
        s += (i > nFirst ? "," : "") + QuoteTestID(i);
    return s;
}

// Sixty symbols quoted from 100.00 up in steps of 0.10, volumes from 5.
inline void ScriptQuoteTestSymbols(CScriptedQuotes& quotes)
{
    for (int i = 0; i < 60; ++i)
        quotes.SetSymbol(QuoteTestID(i).c_str(), 10000, 10000 + 10 * i, 5 + i, 90000);
}

// The first nCount symbols known to the symbol table of exchange 1.
inline void ListQuoteTestSymbols(CTestQuoteData& data, int nCount)
{
    for (int i = 0; i < nCount; ++i)
    {
        std::string s = QuoteTestID(i);
        s.resize(15, ' ');
        data->GetSymbolTable()->AddSymbols(1, s.c_str(), 1);
    }
}
