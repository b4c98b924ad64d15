// Hit ticks of screening-condition symbols (tick kinds 24 and 25, tick type 26) for the scripted
// stock feed, and a condition list whose stock data objects read them.
#pragma once

#include "ScriptedStockFeed.h"
#include "StockList.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

// The login state the signal tests give the program: logged in or not.
inline int LoggedIn()
{
    return 1;
}
inline int NotLoggedIn()
{
    return 0;
}

// The text of a string resource.
inline std::string Res(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return (LPCSTR)str;
}

#pragma pack(push, 1)
// Tick type 26: time, price, tick volume, total volume, bid, ask, side, four bytes the hits do not
// use, hit symbol, reference.
struct SignalTick
{
    INT32 nTime, nPrice, nVolume, nTotalVolume, nBid, nAsk;
    char side;
    INT32 nUnused;
    char szSymbol[12];
    INT32 nRef;
};
#pragma pack(pop)
static_assert(sizeof(SignalTick) == 45, "tick type 26 records are 45 bytes");

inline SignalTick MakeSignalTick(INT32 nTime, const char* pszSymbol, INT32 nPrice, INT32 nRef = 1000)
{
    SignalTick t = {};
    t.nTime = nTime;
    t.nPrice = nPrice;
    t.nVolume = 5;
    t.nTotalVolume = 100;
    t.side = '1';
    strncpy(t.szSymbol, pszSymbol, sizeof(t.szSymbol));
    t.nRef = nRef;
    return t;
}

// A hit symbol of the feed: exchange, decimal places 2.
inline void AddHitSymbol(CScriptedStockFeed& feed, const char* pszID, int nExch)
{
    CScriptedStockFeed::Symbol& s = feed.symbols[pszID];
    s.nExchID = nExch;
    s.nDecimals = 2;
    s.nSymbolType = 1;
    s.nSubType = 0;
}

// A condition list of the IDs and names with their stock data objects (count 1: the caller
// releases it).
inline CStockList* MakeConditionList(const std::vector<std::pair<const char*, const char*>>& conditions)
{
    std::vector<SymbolInfo> infos;
    std::vector<BaseAttr> attrs;
    CUIntArray positions;
    for (const auto& c : conditions)
    {
        SymbolInfo info = {};
        strncpy(info.szID, c.first, 15);
        const char* point = strchr(c.first, '.');
        strncpy(info.szCode, c.first, point != NULL ? (size_t)(point - c.first) : 15);
        infos.push_back(info);
        attrs.push_back(ScriptedBaseAttr(c.first, 1, 9, 2, c.second, 0, 0, {{24, 26, 45}, {25, 26, 45}}));
        positions.Add((UINT)positions.GetSize());
    }
    CStockList* pList = new CStockList;
    pList->FillFromSymbolInfos(infos.data(), (int)infos.size());
    pList->SetUpStockKeys(attrs.data(), (int)attrs.size(), &positions);
    return pList;
}
