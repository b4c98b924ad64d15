#pragma once
// Test double of the stock data objects' feed: scripted symbols whose tick lists hold records in
// the layouts the market-data service delivers, served the way the client library serves them.
// Tests set it with ovStockSetFeed and put the library's own feed back with ovStockSetFeed(NULL).
#include "KNProxyApi.h"
#include "ovStock.h"

#include <algorithm>
#include <cstring>
#include <ctime>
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

// A history bar closing at nClose: opened one under it, its high and low two either side.
inline OVServiceBar ScriptedBar(INT32 nDate, INT32 nTime, INT32 nClose, INT32 nVolume)
{
    OVServiceBar b = {};
    b.nDate = nDate;
    b.nTime = nTime;
    b.nOpen = nClose - 1;
    b.nHigh = nClose + 2;
    b.nLow = nClose - 2;
    b.nClose = nClose;
    b.nVolume = nVolume;
    return b;
}

// A symbol event's payload: ID, list count, tick ids (codes 4, 5, 25), or the list's tick id (6).
inline std::vector<BYTE> ScriptedEventPayload(const char* id, std::vector<INT16> tickIDs)
{
    std::vector<BYTE> p(KN_NOTIFY_PAYLOAD, 0);
    strncpy(reinterpret_cast<char*>(p.data()), id, 15);
    INT32 n = (INT32)tickIDs.size();
    memcpy(&p[16], &n, 4);
    for (size_t i = 0; i < tickIDs.size(); ++i)
        memcpy(&p[20 + 2 * i], &tickIDs[i], 2);
    return p;
}

// One tick list of an item layout: tick id, tick type, record size.
struct ScriptedTickList
{
    int nTickID, nType, nSize;
};

// A base-attribute record as the service delivers it: exchange, ID, name (50 bytes at 18),
// symbol type (int16 at 68), decimal places (int32 at 70), sub-type (int16 at 86) and the item
// layout (header type and size, tick lists) at KN_BASEATTR_LAYOUT_OFFSET.
inline BaseAttr ScriptedBaseAttr(const char* id, int nExch, int nSymbolType, int nDecimals, const char* name,
                                 int nHeaderType, int nHeaderSize, std::vector<ScriptedTickList> ticks,
                                 int nSubType = 0)
{
    BaseAttr a;
    memset(&a, 0, sizeof(a));
    a.nExchID = (INT16)nExch;
    strncpy(a.szID, id, 15);
    BYTE* p = reinterpret_cast<BYTE*>(&a);
    strncpy(reinterpret_cast<char*>(p + 18), name, 49);
    const INT16 nType = (INT16)nSymbolType, nSub = (INT16)nSubType;
    const INT32 nDec = nDecimals;
    memcpy(p + 68, &nType, 2);
    memcpy(p + 70, &nDec, 4);
    memcpy(p + 86, &nSub, 2);
    KNItemTicks layout = {};
    layout.nHeaderType = (INT16)nHeaderType;
    layout.nHeaderSize = (INT16)nHeaderSize;
    for (const ScriptedTickList& t : ticks) {
        layout.nTickType[layout.nTickCount] = (INT16)t.nType;
        layout.nTickID[layout.nTickCount] = (INT16)t.nTickID;
        layout.nTickSize[layout.nTickCount] = (INT16)t.nSize;
        ++layout.nTickCount;
    }
    memcpy(p + KN_BASEATTR_LAYOUT_OFFSET, &layout, sizeof(layout));
    return a;
}

// Local time of a day YYYYMMDD at HHMMSS (the quote header's trading date).
inline INT32 ScriptedLocalTime(INT32 nDate, INT32 nTime)
{
    struct tm tmv = {};
    tmv.tm_year = nDate / 10000 - 1900;
    tmv.tm_mon = nDate / 100 % 100 - 1;
    tmv.tm_mday = nDate % 100;
    tmv.tm_hour = nTime / 10000;
    tmv.tm_min = nTime / 100 % 100;
    tmv.tm_sec = nTime % 100;
    tmv.tm_isdst = -1;
    return (INT32)mktime(&tmv);
}

// The day n days after (n < 0: before) a day YYYYMMDD.
inline INT32 ScriptedAddDays(INT32 nDate, int nDays)
{
    time_t t = (time_t)ScriptedLocalTime(nDate, 120000) + (time_t)nDays * 86400;
    struct tm* p = localtime(&t);
    return (p->tm_year + 1900) * 10000 + (p->tm_mon + 1) * 100 + p->tm_mday;
}

// Puts trading sessions 0 and 1 (HHMMhhmm, -1 for none) into a base-attribute record.
inline void SetScriptedSessions(BaseAttr& a, INT32 nSession0, INT32 nSession1 = -1)
{
    BYTE* p = reinterpret_cast<BYTE*>(&a);
    memcpy(p + 92, &nSession0, 4);
    memcpy(p + 96, &nSession1, 4);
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
        int nHeaderType = 0; // the quote header record's type and size in the item layout
        int nHeaderSize = 0;
        int nSubType = 0;          // the sub-type and exchange of the base attributes
        int nExchID = 0;
        INT32 nSession0 = 0;       // trading sessions 0 and 1 of the base attributes (HHMMhhmm)
        INT32 nSession1 = 0;
        int nDecimals = 0;         // the decimal places of the base attributes
        std::map<int, List> lists; // by tick id
        std::string name;          // the name of the base attributes (empty: none)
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
    // Related IDs by (symbol ID, relation type); info data texts by info type.
    std::map<std::pair<std::string, int>, std::vector<std::string>> relations;
    std::map<int, std::string> infoData;
    int nInfoDataReads = 0;
    // Database blocks by (symbol ID, block type), the blocks asked for and the block reads.
    std::map<std::pair<std::string, int>, std::string> dbBlocks;
    std::vector<int> dbAdded;
    int nDBReads = 0;
    std::vector<int> infoAdded;
    // Technical-analysis records by (symbol ID, data type), oldest first, and the requests.
    std::map<std::pair<std::string, int>, std::vector<BYTE>> taData;
    std::vector<std::tuple<int, int, long, int, int>> taReads; // type, frequency, date, count, flag
    int nForcedTACount = -1;                                   // a count to report instead
    // The service's technical-analysis kinds (id, line count).
    std::vector<std::pair<int, int>> taKinds;
    // History bars by (symbol ID, frequency), oldest first, with the acknowledgement dates and
    // the frequencies removed.
    std::map<std::pair<std::string, int>, std::vector<OVServiceBar>> hist;
    std::map<std::pair<std::string, int>, long> histAck;
    std::vector<int> histRemoved;
    int nForcedHistCount = -1; // a count to report instead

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
        // The name in the 50 bytes after the code, as the service lists it.
        strncpy(reinterpret_cast<char*>(pInfo->reserved), it->second.name.c_str(), sizeof(pInfo->reserved) - 1);
        return TRUE;
    }
    BOOL GetBaseAttr(void* h, BaseAttr* pAttr) override
    {
        const Symbol* s = static_cast<Symbol*>(h);
        KNItemTicks layout = {};
        layout.nHeaderType = (INT16)s->nHeaderType;
        layout.nHeaderSize = (INT16)s->nHeaderSize;
        for (const auto& kv : s->lists) {
            layout.nTickType[layout.nTickCount] = (INT16)kv.second.nType;
            layout.nTickID[layout.nTickCount] = (INT16)kv.first;
            layout.nTickSize[layout.nTickCount] = (INT16)kv.second.nSize;
            ++layout.nTickCount;
        }
        pAttr->nExchID = (INT16)s->nExchID;
        BYTE* p = reinterpret_cast<BYTE*>(pAttr);
        const INT16 nType = (INT16)s->nSymbolType, nSub = (INT16)s->nSubType;
        memcpy(p + 68, &nType, 2);
        memcpy(p + 86, &nSub, 2);
        memcpy(p + 92, &s->nSession0, 4);
        memcpy(p + 96, &s->nSession1, 4);
        const INT32 nDecimals = s->nDecimals;
        memcpy(p + 70, &nDecimals, 4);
        memcpy(p + KN_BASEATTR_LAYOUT_OFFSET, &layout, sizeof(layout));
        if (!s->name.empty())
            strncpy(reinterpret_cast<char*>(p + 18), s->name.c_str(), 49);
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
    // As the service: each record's header data from quotes (cut or zero-filled to the length
    // its request asks), then the newest record of each tick list it names (zeros without one);
    // FALSE when a symbol has no quote.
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
            if (it == quotes.end() || attr.nQuoteLen < 0 || attr.nFieldCount < 0 || attr.nFieldCount > 16)
                return FALSE;
            long long nData = attr.nQuoteLen;
            for (int f = 0; f < attr.nFieldCount; ++f)
                nData += attr.nFieldLen[f] < 0 ? (1LL << 40) : attr.nFieldLen[f];
            if (nData > pBlock + nSize - p - nHead)
                return FALSE;
            BYTE* d = p + nHead;
            memset(d, 0, (size_t)nData);
            memcpy(d, it->second.data(), std::min<size_t>(it->second.size(), (size_t)attr.nQuoteLen));
            d += attr.nQuoteLen;
            for (int f = 0; f < attr.nFieldCount; ++f) {
                const Symbol& sym = symbols[id];
                auto l = sym.lists.find(attr.nFieldID[f]);
                if (l != sym.lists.end() && l->second.Count() > 0)
                    memcpy(d, &l->second.bytes[(size_t)(l->second.Count() - 1) * l->second.nSize],
                           std::min<size_t>((size_t)l->second.nSize, (size_t)attr.nFieldLen[f]));
                d += attr.nFieldLen[f];
            }
            p += nHead + nData;
        }
        return TRUE;
    }
    BOOL GetRelationIDs(LPCSTR pszID, int nType, CStringArray& ids) override
    {
        ids.RemoveAll();
        auto it = relations.find(std::make_pair(std::string(pszID), nType));
        if (it == relations.end())
            return FALSE;
        for (const std::string& id : it->second)
            ids.Add(id.c_str());
        return TRUE;
    }
    BOOL GetInfoData(int nType, CString& strText) override
    {
        ++nInfoDataReads;
        auto it = infoData.find(nType);
        if (it == infoData.end())
            return FALSE;
        strText = CString(it->second.data(), (int)it->second.size());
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
    BOOL AddInfoData(int nType) override
    {
        infoAdded.push_back(nType);
        return TRUE;
    }
    void RemoveInfoData(int nType) override { infoRemoved.push_back(nType); }
    // The quote subscriptions: the IDs of each live key (in the order they were made) and every
    // call as "add <ids>", "update <key> <ids>", "remove <key>".
    std::map<unsigned long, std::string> quoteSubscriptions;
    std::vector<std::string> quoteCalls;
    unsigned long nLastQuoteKey = 0;
    unsigned long AddQuote(LPCSTR pszIDs, int) override
    {
        quoteCalls.push_back(std::string("add ") + pszIDs);
        quoteSubscriptions[++nLastQuoteKey] = pszIDs;
        return nLastQuoteKey;
    }
    BOOL UpdateQuote(unsigned long nKey, LPCSTR pszIDs, int) override
    {
        quoteCalls.push_back("update " + std::to_string(nKey) + " " + pszIDs);
        auto it = quoteSubscriptions.find(nKey);
        if (it == quoteSubscriptions.end())
            return FALSE;
        it->second = pszIDs;
        return TRUE;
    }
    void RemoveQuote(unsigned long nKey, int) override
    {
        quoteCalls.push_back("remove " + std::to_string(nKey));
        quoteSubscriptions.erase(nKey);
    }

    // Fixed pages: the symbol's extended-attribute records, and its pages by index (rows of
    // nRowLength bytes: a text and a 16-bit colour flag).
    struct FixPage
    {
        int nKind = 1;
        int nRows = 0;
        int nRowLength = 0;
        std::vector<BYTE> bytes;
    };
    std::map<std::string, std::vector<OVExtendAttr>> extendAttrs;
    std::map<std::pair<std::string, int>, FixPage> fixPages;
    std::vector<int> fixPagesAdded, fixPagesRemoved, infoRemoved;
    std::vector<std::tuple<int, int, int>> fixPageReads; // page, first row, count
    int nForcedFixPageBytes = -1;                          // a byte count to report instead

    void AddExtendAttr(const char* id, int nID, const char* text)
    {
        OVExtendAttr r = {};
        r.nID = (INT16)nID;
        strncpy(r.szText, text, sizeof(r.szText) - 1);
        extendAttrs[id].push_back(r);
    }
    // A page whose rows are (text, flag) pairs.
    void SetFixPage(const char* id, int nPage, int nRowLength, const std::vector<std::pair<std::string, int>>& rows)
    {
        FixPage& page = fixPages[std::make_pair(std::string(id), nPage)];
        page.nRowLength = nRowLength;
        page.nRows = (int)rows.size();
        page.bytes.assign((size_t)nRowLength * rows.size(), 0);
        for (size_t i = 0; i < rows.size(); ++i)
            SetFixPageRow(id, nPage, (int)i, rows[i].first.c_str(), rows[i].second);
    }
    void SetFixPageRow(const char* id, int nPage, int nRow, const char* text, int nFlag)
    {
        FixPage& page = fixPages[std::make_pair(std::string(id), nPage)];
        BYTE* p = &page.bytes[(size_t)nRow * page.nRowLength];
        memset(p, 0, page.nRowLength);
        memcpy(p, text, std::min<size_t>(strlen(text), (size_t)page.nRowLength - 2));
        const INT16 flag = (INT16)nFlag;
        memcpy(p + page.nRowLength - 2, &flag, 2);
    }
    std::string IDOf(void* h)
    {
        for (auto& kv : symbols)
            if (&kv.second == h)
                return kv.first;
        return std::string();
    }
    FixPage* FindFixPage(void* h, int nPage)
    {
        auto it = fixPages.find(std::make_pair(IDOf(h), nPage));
        return it != fixPages.end() ? &it->second : nullptr;
    }
    BOOL GetExtendAttrs(LPCSTR pszID, std::vector<BYTE>& records) override
    {
        auto it = extendAttrs.find(pszID);
        if (it == extendAttrs.end())
            return FALSE;
        const BYTE* p = reinterpret_cast<const BYTE*>(it->second.data());
        records.assign(p, p + it->second.size() * sizeof(OVExtendAttr));
        return TRUE;
    }
    BOOL AddFixPage(void* h, int nPage) override
    {
        fixPagesAdded.push_back(nPage);
        return FindFixPage(h, nPage) != nullptr;
    }
    void RemoveFixPage(void*, int nPage) override { fixPagesRemoved.push_back(nPage); }
    BOOL GetFixPageLayout(void* h, int nPage, int* pnKind, int* pnRows, int* pnRowLength) override
    {
        FixPage* page = FindFixPage(h, nPage);
        if (page == nullptr)
            return FALSE;
        *pnKind = page->nKind;
        *pnRows = page->nRows;
        *pnRowLength = page->nRowLength;
        return TRUE;
    }
    int GetFixPageRows(void* h, int nPage, int nFirst, int nCount, std::vector<BYTE>& out) override
    {
        fixPageReads.emplace_back(nPage, nFirst, nCount);
        FixPage* page = FindFixPage(h, nPage);
        if (page == nullptr)
            return -1;
        const int n = std::max(0, std::min(nCount, page->nRows - nFirst));
        const size_t begin = (size_t)nFirst * page->nRowLength;
        out.assign(page->bytes.begin() + std::min(begin, page->bytes.size()),
                   page->bytes.begin() + std::min(begin + (size_t)n * page->nRowLength, page->bytes.size()));
        if (nForcedFixPageBytes >= 0) {
            out.resize(std::min<size_t>(out.size(), (size_t)nForcedFixPageBytes));
            return nForcedFixPageBytes;
        }
        return (int)out.size();
    }
    BOOL AddDBData(void* h, int nType) override
    {
        dbAdded.push_back(nType);
        return h != nullptr;
    }
    int GetTAData(void* h, int nType, int nFreq, LPCSTR, long nDate, int nCount, int nFlag, int nRecSize, LPCSTR,
                  std::vector<BYTE>& out) override
    {
        taReads.emplace_back(nType, nFreq, nDate, nCount, nFlag);
        out.clear();
        for (auto& kv : symbols) {
            if (&kv.second != h)
                continue;
            auto it = taData.find(std::make_pair(kv.first, nType));
            if (it == taData.end() || nRecSize <= 0)
                return 0;
            // Records up to the end date (before it without nFlag); -1 or 0: up to the newest.
            int n = (int)(it->second.size() / nRecSize);
            while (nDate > 0 && n > 0) {
                INT32 d = 0;
                memcpy(&d, &it->second[(size_t)(n - 1) * nRecSize], sizeof(d));
                if (d < nDate || (nFlag && d == nDate))
                    break;
                --n;
            }
            const int first = std::max(0, n - nCount);
            out.assign(it->second.begin() + (size_t)first * nRecSize, it->second.begin() + (size_t)n * nRecSize);
            return nForcedTACount >= 0 ? nForcedTACount : n - first;
        }
        return 0;
    }
    BOOL GetTAKinds(std::vector<std::pair<int, int>>& kinds) override
    {
        kinds = taKinds;
        return !taKinds.empty();
    }
    // As the service: before the key (date 0: up to the newest) or after it, the key itself
    // with bInclude.
    int GetHistData(void* h, int nFreq, long nDate, long nTime, long, int nCount, BOOL bBefore, BOOL bInclude, LPCSTR,
                    std::vector<OVServiceBar>& out) override
    {
        out.clear();
        const std::vector<OVServiceBar>* pBars = Hist(h, nFreq);
        if (pBars == nullptr || nCount <= 0)
            return 0;
        const long long key = (long long)nDate * 1000000 + nTime;
        std::vector<OVServiceBar> picked;
        for (const OVServiceBar& b : *pBars) {
            const long long at = (long long)b.nDate * 1000000 + b.nTime;
            if (bBefore ? (nDate == 0 || at < key || (bInclude && at == key)) : (at > key || (bInclude && at == key)))
                picked.push_back(b);
        }
        const size_t n = std::min(picked.size(), (size_t)nCount);
        if (bBefore)
            out.assign(picked.end() - n, picked.end());
        else
            out.assign(picked.begin(), picked.begin() + n);
        return nForcedHistCount >= 0 ? nForcedHistCount : (int)n;
    }
    long GetHistAckDate(void* h, int nFreq) override
    {
        for (auto& kv : symbols)
            if (&kv.second == h) {
                auto it = histAck.find(std::make_pair(kv.first, nFreq));
                return it != histAck.end() ? it->second : 0;
            }
        return 0;
    }
    long GetHistDataCount(void* h, int nFreq, LPCSTR) override
    {
        const std::vector<OVServiceBar>* pBars = Hist(h, nFreq);
        return pBars != nullptr ? (long)pBars->size() : 0;
    }
    void RemoveHistData(void*, int nFreq) override { histRemoved.push_back(nFreq); }
    const std::vector<OVServiceBar>* Hist(void* h, int nFreq)
    {
        for (auto& kv : symbols)
            if (&kv.second == h) {
                auto it = hist.find(std::make_pair(kv.first, nFreq));
                return it != hist.end() ? &it->second : nullptr;
            }
        return nullptr;
    }
    BOOL GetDBData(void* h, int nType, LPCSTR, CString& strData) override
    {
        ++nDBReads;
        for (auto& kv : symbols) {
            if (&kv.second != h)
                continue;
            auto it = dbBlocks.find(std::make_pair(kv.first, nType));
            if (it == dbBlocks.end())
                return FALSE;
            strData = CString(it->second.data(), (int)it->second.size());
            return TRUE;
        }
        return FALSE;
    }
};
