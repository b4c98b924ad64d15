// Stock data objects with values for quote-table tests, the showcase and the benchmark: the
// stock library reads them from a scripted feed (header record and trade ticks as the service
// lays them out), and each list entry is given its object.
#pragma once

#include <afxwin.h>

#include <map>
#include <string>

#include "HeaderRecords.h"
#include "ScriptedStockFeed.h"
#include "StockList.h"
#include "ovStock.h"

class CScriptedQuotes
{
public:
    CScriptedQuotes() { m_pOld = ovStockSetFeed(&feed); }
    ~CScriptedQuotes() { ovStockSetFeed(m_pOld); }
    CScriptedQuotes(const CScriptedQuotes&) = delete;
    CScriptedQuotes& operator=(const CScriptedQuotes&) = delete;

    // A listed stock (two decimals) with its previous close, high, low and total volume, and a
    // first trade.
    void SetSymbol(const char* pszID, INT32 nPreClose, INT32 nPrice, INT32 nVolume, INT32 nTime)
    {
        CScriptedStockFeed::Symbol& s = feed.symbols[pszID];
        s.nSymbolType = 1;
        s.nHeaderType = 2;
        s.nHeaderSize = (int)sizeof(RTHeader2);
        RTHeader2 h;
        memset(&h, 0, sizeof(h));
        h.p.nTradingDate = 1705334399;
        h.p.nPreClose = nPreClose;
        h.p.nOpen = nPreClose;
        h.p.nHigh = nPrice > nPreClose ? nPrice : nPreClose;
        h.p.nLow = nPrice < nPreClose ? nPrice : nPreClose;
        h.cState = 'T';
        h.nUpLimit = nPreClose * 11 / 10;
        h.nDownLimit = nPreClose * 9 / 10;
        h.nTotalVolume = nVolume;
        h.nLotSize = 1000;
        h.nBestBid[0] = nPrice - 5;
        h.nBestAsk[0] = nPrice + 5;
        const BYTE* p = reinterpret_cast<const BYTE*>(&h);
        feed.quotes[pszID] = std::vector<BYTE>(p, p + sizeof(h));
        Trade(pszID, nTime, nPrice, nVolume);
    }
    // A new trade: the newest tick of the symbol's trade list.
    void Trade(const char* pszID, INT32 nTime, INT32 nPrice, INT32 nVolume)
    {
        ScriptedTradeTick t = TradeTick(nTime, nPrice, nVolume, 'B');
        t.bid = nPrice - 5;
        t.ask = nPrice + 5;
        feed.Add(pszID, 1, 1, t);
    }
    // The name the symbol's stock data object will carry (its ID when none is given).
    void SetName(const char* pszID, const char* pszName) { m_names[pszID] = pszName; }
    // Gives every entry of the list without a stock data object one that has taken its quote.
    int Give(CStockList* pList)
    {
        int nGiven = 0;
        for (int i = 0; pList != NULL && i < pList->GetCount(); ++i)
        {
            CStockListItem* pItem = pList->GetItem(i);
            CString strID;
            pList->GetSymbolIDString(i, strID, FALSE);
            if (pItem == NULL || pItem->stockKey != NULL || feed.symbols.count((LPCTSTR)strID) == 0)
                continue;
            BaseAttr& attr = m_attrs[(LPCTSTR)strID];
            const auto name = m_names.find((LPCTSTR)strID);
            attr = ScriptedBaseAttr(strID, 1, 1, 2, name != m_names.end() ? name->second.c_str() : (LPCTSTR)strID, 2,
                                    (int)sizeof(RTHeader2), {{1, 1, 29}});
            CStockKey* pKey = new CStockKey;
            if (!pKey->Setup(strID, 0, &attr, "quotes") || !pKey->UpdateQuote())
            {
                delete pKey;
                continue;
            }
            pItem->stockKey = pKey;
            ++nGiven;
        }
        return nGiven;
    }

    CScriptedStockFeed feed;

private:
    CStockFeed* m_pOld = NULL;
    std::map<std::string, BaseAttr> m_attrs;
    std::map<std::string, std::string> m_names;
};

// The record of event 5 (a tick change) of a symbol naming the changed ids.
inline std::vector<BYTE> TickChangeRecord(const char* pszID, std::initializer_list<INT16> ids)
{
    std::vector<BYTE> r(120, 0);
    strncpy(reinterpret_cast<char*>(r.data()), pszID, 15);
    const INT32 nCount = (INT32)ids.size();
    memcpy(r.data() + 16, &nCount, 4);
    int i = 0;
    for (INT16 id : ids)
        if (i < 16)
            memcpy(r.data() + 20 + 2 * i++, &id, 2);
    return r;
}
