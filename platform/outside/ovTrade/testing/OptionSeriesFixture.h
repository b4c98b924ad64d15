#pragma once
// One month of index options and its futures in the trade bar's tables, with quotes: strikes
// 9,800 to 10,200 in steps of 100 (each a call and a put), last trading day 2026-12-16, today
// 2026-12-01 (15 days left), the underlying "TXO00.TF" at 10,000. A call is priced
// 100 + (10,000 - strike) / 2 when in the money, else 100 - (strike - 10,000) / 4; a put the
// mirror; the futures at 10,010.
#include <ovStock.h>
#include <ovTrade.h>
#include <StockMgr2.h>

#include "ScriptedDayQuote.h"
#include "ScriptedStockFeed.h"

class COptionSeriesFixture
{
public:
    COptionSeriesFixture()
    {
        CTradeBar::arrOption.Clean();
        CTradeBar::arrFutures.Clean();
        CTradeBar::arrOption.AddOptionSeries("TXO", "TF", 202612, 20261216, 9800, 10200, 100);
        CTradeBar::arrFutures.AddFutures("TXF", "TF", 202612, 20261216);
        const COptSymbolList& list = CTradeBar::arrOption.GetMonth(0)->GetList();
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
        {
            const int k = atoi(list[i]->m_strStrike);
            const int nIn = list[i]->IsCall() ? 10000 - k : k - 10000;
            SetPrice(list[i]->m_strSymbol, nIn >= 0 ? 100 + nIn / 2 : 100 + nIn / 4);
        }
        SetPrice(CTradeBar::arrFutures.GetMonth(0)->GetList()[0]->m_strSymbol, 10010);
        SetPrice("TXO00.TF", 10000);
        ovStockSetFeed(&m_feed);
        StockMgr().SetToday(20261201);
    }
    ~COptionSeriesFixture()
    {
        StockMgr().RemoveAll();
        StockMgr().SetToday(0);
        CStockKey::FreeInfoData();
        ovStockSetFeed(NULL);
        CTradeBar::arrOption.Clean();
        CTradeBar::arrFutures.Clean();
    }
    // A new previous close of a symbol (whole points); pooled keys read it on UpdateQuote.
    void SetPrice(const char* pszSymbol, int nPrice)
    {
        SetScriptedListedStock(m_feed, pszSymbol, ScriptedLimitHeader(20261201, nPrice * 100, nPrice * 110, nPrice * 90));
    }
    // The option of a strike (1 call, 2 put).
    static CSymbolInfoFutOpt* Option(int nStrike, int nCallPut)
    {
        const COptSymbolList& list = CTradeBar::arrOption.GetMonth(0)->GetList();
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
        {
            if (atoi(list[i]->m_strStrike) == nStrike && list[i]->m_nCallPut == nCallPut)
                return list[i];
        }
        return NULL;
    }
    static CSymbolInfoFutOpt* Futures() { return CTradeBar::arrFutures.GetMonth(0)->GetList()[0]; }

    // The strategy rules' market: nMonths option months of "TXO" from 2026-12 on (strikes nLow to
    // nHigh in steps of nStep, priced as above around nCentre), the "FIMTX" futures of those
    // months when bFutures (else an empty futures table) and the underlying at dPrice.
    void SetSeries(int nLow, int nHigh, int nStep, int nMonths, BOOL bFutures, int nCentre, int nPrice)
    {
        CTradeBar::arrOption.Clean();
        CTradeBar::arrFutures.Clean();
        for (int m = 0; m < nMonths; ++m)
        {
            const int nMonth = m == 0 ? 202612 : 202700 + m;
            const int nExpiry = nMonth * 100 + 16;
            CStrikeMonth* pMonth = CTradeBar::arrOption.AddOptionSeries("TXO", "TF", nMonth, nExpiry, nLow, nHigh, nStep);
            const COptSymbolList& list = pMonth->GetList();
            for (INT_PTR i = 0; i < list.GetSize(); ++i)
            {
                const int k = atoi(list[i]->m_strStrike);
                const int nIn = list[i]->IsCall() ? nCentre - k : k - nCentre;
                const int nOut = 100 + nIn / 4 > 1 ? 100 + nIn / 4 : 1;
                SetPrice(list[i]->m_strSymbol, (nIn >= 0 ? 100 + nIn / 2 : nOut) + m * 20);
            }
            if (bFutures)
                SetPrice(CTradeBar::arrFutures.AddFutures("FIMTX", "TF", nMonth, nExpiry)->m_strSymbol, nCentre + 10);
        }
        SetPrice("TXO00.TF", nPrice);
    }
    // The option of a strike, kind and month index (0 near, 1 far).
    static CSymbolInfoFutOpt* OptionOf(int nStrike, int nCallPut, int nMonthIndex)
    {
        CStrikeMonth* pMonth = CTradeBar::arrOption.GetMonth(nMonthIndex);
        if (pMonth == NULL)
            return NULL;
        const COptSymbolList& list = pMonth->GetList();
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
        {
            if (atoi(list[i]->m_strStrike) == nStrike && list[i]->m_nCallPut == nCallPut)
                return list[i];
        }
        return NULL;
    }

    CScriptedStockFeed m_feed;
};
