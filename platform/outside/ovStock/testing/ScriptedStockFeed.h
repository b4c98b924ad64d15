#pragma once
// Test double of the stock data objects' feed: scripted symbols whose tick lists hold records in
// the layouts the market-data service delivers, served the way the client library serves them.
// Tests set it with ovStockSetFeed and put the library's own feed back with ovStockSetFeed(NULL).
#include "ovStock.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#pragma pack(push, 1)
// A trade tick (tick type 1).
struct ScriptedTradeTick
{
    INT32 time, price, volume, totalVolume, bid, ask;
    char inOut;
    INT32 stockRS;
};
// An index's in/out size tick (tick type 14).
struct ScriptedSizeTick
{
    INT32 time, inSize, outSize;
};
#pragma pack(pop)
static_assert(sizeof(ScriptedTradeTick) == 29 && sizeof(ScriptedSizeTick) == 12, "delivered record sizes");

inline ScriptedTradeTick TradeTick(INT32 time, INT32 price, INT32 volume, char side)
{
    ScriptedTradeTick t = {};
    t.time = time;
    t.price = price;
    t.volume = volume;
    t.inOut = side;
    return t;
}

class CScriptedStockFeed : public CStockFeed
{
public:
    struct List
    {
        int nType = 0;
        int nSize = 0;
        std::vector<BYTE> bytes;
        int Count() const { return nSize > 0 ? (int)(bytes.size() / nSize) : 0; }
    };
    struct Symbol
    {
        int nSymbolType = 0;
        std::map<int, List> lists; // by tick id
    };

    std::map<std::string, Symbol> symbols;
    std::vector<std::string> open;      // symbols opened and not closed
    std::vector<int> added, removed;    // tick subscriptions
    std::vector<TickAttr> reads;        // every tick request
    int nForcedCount = -1;              // a record count to report instead of the true one
    int nInfoCalls = 0;                 // symbol-type questions
    // Extended attribute fields by (symbol ID, field, name).
    std::map<std::tuple<std::string, int, std::string>, std::string> extAttrs;
    // Quote data by symbol ID, and the IDs whose quotes were asked for.
    std::map<std::string, std::vector<BYTE>> quotes;
    std::vector<std::string> quoteReads;

    // An empty list of the tick type.
    void AddList(const char* id, int tickID, int type, int size)
    {
        List& l = symbols[id].lists[tickID];
        l.nType = type;
        l.nSize = size;
    }
    template <class T> void Add(const char* id, int tickID, int type, const T& rec)
    {
        AddList(id, tickID, type, sizeof(T));
        List& l = symbols[id].lists[tickID];
        const BYTE* p = reinterpret_cast<const BYTE*>(&rec);
        l.bytes.insert(l.bytes.end(), p, p + sizeof(T));
    }
    template <class T> void Replace(const char* id, int tickID, int index, const T& rec)
    {
        List& l = symbols[id].lists[tickID];
        memcpy(&l.bytes[(size_t)index * l.nSize], &rec, sizeof(T));
    }

    void* OpenSymbol(LPCSTR pszID) override
    {
        auto it = symbols.find(pszID);
        if (it == symbols.end())
            return nullptr;
        open.push_back(pszID);
        return &it->second;
    }
    void CloseSymbol(void* h) override
    {
        for (auto it = open.begin(); it != open.end(); ++it) {
            if (&symbols[*it] == h) {
                open.erase(it);
                return;
            }
        }
    }
    BOOL GetSymbolInfo(LPCSTR pszID, SymbolInfo* pInfo) override
    {
        ++nInfoCalls;
        auto it = symbols.find(pszID);
        if (it == symbols.end())
            return FALSE;
        strncpy(pInfo->szID, pszID, 15);
        pInfo->nSymbolType = (INT16)it->second.nSymbolType;
        return TRUE;
    }
    BOOL GetBaseAttr(void* h, BaseAttr* pAttr) override
    {
        const Symbol* s = static_cast<Symbol*>(h);
        KNItemTicks layout = {};
        for (const auto& kv : s->lists) {
            layout.nTickType[layout.nTickCount] = (INT16)kv.second.nType;
            layout.nTickID[layout.nTickCount] = (INT16)kv.first;
            layout.nTickSize[layout.nTickCount] = (INT16)kv.second.nSize;
            ++layout.nTickCount;
        }
        memcpy(reinterpret_cast<BYTE*>(pAttr) + KN_BASEATTR_LAYOUT_OFFSET, &layout, sizeof(layout));
        return TRUE;
    }
    BOOL AddTick(void*, int nTickID) override
    {
        added.push_back(nTickID);
        return TRUE;
    }
    void RemoveTick(void*, int nTickID) override { removed.push_back(nTickID); }
    BOOL GetExtAttrField(LPCSTR pszID, int nField, LPCSTR pszName, CString& strValue) override
    {
        auto it = extAttrs.find(std::make_tuple(std::string(pszID), nField, std::string(pszName)));
        if (it == extAttrs.end())
            return FALSE;
        strValue = it->second.c_str();
        return TRUE;
    }
    // Each record's quote data from quotes, cut or zero-filled to what its header asks; FALSE
    // when a symbol has none.
    BOOL GetQuote(BYTE* pBlock, int nSize, int nCount, LPCSTR) override
    {
        const int nHead = 15 + (int)sizeof(QuoteAttr);
        BYTE* p = pBlock;
        for (int i = 0; i < nCount; ++i) {
            if (pBlock + nSize - p < nHead)
                return FALSE;
            const std::string id(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), 15));
            quoteReads.push_back(id);
            QuoteAttr attr;
            memcpy(&attr, p + 15, sizeof(attr));
            auto it = quotes.find(id);
            if (it == quotes.end() || attr.nQuoteLen < 0 || attr.nQuoteLen > pBlock + nSize - p - nHead)
                return FALSE;
            memset(p + nHead, 0, (size_t)attr.nQuoteLen);
            memcpy(p + nHead, it->second.data(), std::min<size_t>(it->second.size(), (size_t)attr.nQuoteLen));
            p += nHead + attr.nQuoteLen;
        }
        return TRUE;
    }
    // As the service: start -1 with count 1 reads the newest record, start 0 or below the first;
    // the count is cut to the records that exist; nothing to read zeroes one record; the result
    // is the list's record count.
    int GetTick(void* h, BYTE* pBuffer, TickAttr* rq) override
    {
        reads.push_back(*rq);
        Symbol* s = static_cast<Symbol*>(h);
        auto it = s->lists.find(rq->nTickID);
        if (it == s->lists.end())
            return 0;
        const List& l = it->second;
        const int n = l.Count();
        const int first =
            rq->nStartIdx == -1 && rq->nCount == 1 ? n - 1 : (rq->nStartIdx <= 0 ? 0 : rq->nStartIdx - 1);
        const int count = first < 0 ? 0 : std::min<int>(rq->nCount, n - first);
        if (count <= 0)
            memset(pBuffer, 0, rq->nRecSize);
        for (int i = 0; i < count; ++i)
            memcpy(pBuffer + i * rq->nRecSize, &l.bytes[(size_t)(first + i) * l.nSize],
                   std::min<int>(rq->nRecSize, l.nSize));
        return nForcedCount >= 0 ? nForcedCount : n;
    }
};
