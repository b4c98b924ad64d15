// Day bars of one listed stock for the chart engine's showcase and benchmark: the stock library's
// scripted feed holding the symbol (prices with two decimals), n trading days of a fixed random
// walk ending on a given day, and the quote of that day.
#pragma once

#include <afxwin.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "HeaderRecords.h"
#include "ScriptedStockFeed.h"
#include "ovStock.h"

class CChartDemoFeed : public CScriptedStockFeed
{
public:
    // nBars week days up to nLastDate (YYYYMMDD, a week day).
    CChartDemoFeed(const char* pszID, int nBars, INT32 nLastDate) : m_strID(pszID)
    {
        Symbol& s = symbols[m_strID];
        s.nSymbolType = 1;
        s.nHeaderType = 2;
        s.nHeaderSize = (int)sizeof(RTHeader2);
        s.nDecimals = 2;
        s.name = "台積電";
        AddList(pszID, 1, 1, (int)sizeof(ScriptedTradeTick));
        m_attr = ScriptedBaseAttr(pszID, 1, 1, 2, "台積電", 2, (int)sizeof(RTHeader2),
                                  {{1, 1, (int)sizeof(ScriptedTradeTick)}});

        std::vector<INT32> dates;
        for (INT32 d = nLastDate; (int)dates.size() < nBars; d = ScriptedAddDays(d, -1))
            if (!IsWeekend(d))
                dates.insert(dates.begin(), d);
        std::vector<OVServiceBar> bars;
        unsigned int seed = 20170601u;
        INT32 nClose = 52000;
        for (INT32 d : dates)
        {
            OVServiceBar b = {};
            b.nDate = d;
            const INT32 nOpen = nClose + Step(seed, 4) * 50;
            nClose = nOpen + Step(seed, 10) * 100 + 20;
            if (nClose < 30000)
                nClose = 30000 + Next(seed) % 500;
            b.nOpen = nOpen;
            b.nClose = nClose;
            b.nHigh = (nOpen > nClose ? nOpen : nClose) + (INT32)(Next(seed) % 6) * 100;
            b.nLow = (nOpen < nClose ? nOpen : nClose) - (INT32)(Next(seed) % 6) * 100;
            b.nVolume = 8000 + (INT32)(Next(seed) % 30000);
            bars.push_back(b);
        }
        hist[std::make_pair(m_strID, 8)] = bars;
        histAck[std::make_pair(m_strID, 8)] = nLastDate;

        // The day's quote: the last bar's open, high and low.
        const OVServiceBar& last = bars.back();
        RTHeader2 h;
        memset(&h, 0, sizeof(h));
        h.p.nTradingDate = ScriptedLocalTime(nLastDate, 235959);
        h.p.nPreClose = bars.size() > 1 ? bars[bars.size() - 2].nClose : last.nOpen;
        h.p.nOpen = last.nOpen;
        h.p.nHigh = last.nHigh;
        h.p.nLow = last.nLow;
        h.cState = 'T';
        h.nTotalVolume = last.nVolume;
        h.nLotSize = 1;
        const BYTE* p = reinterpret_cast<const BYTE*>(&h);
        quotes[m_strID] = std::vector<BYTE>(p, p + sizeof(h));
    }

    // A stock data object of the symbol with its quote read; null when it cannot be set up.
    CStockKey* NewKey()
    {
        CStockKey* pKey = new CStockKey;
        if (!pKey->Setup(m_strID.c_str(), 0, &m_attr, "charts") || !pKey->UpdateQuote())
        {
            delete pKey;
            return NULL;
        }
        return pKey;
    }

private:
    static bool IsWeekend(INT32 nDate)
    {
        time_t t = (time_t)ScriptedLocalTime(nDate, 120000);
        struct tm* p = localtime(&t);
        return p->tm_wday == 0 || p->tm_wday == 6;
    }
    static unsigned int Next(unsigned int& seed)
    {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFF;
    }
    // A step from -n to n.
    static int Step(unsigned int& seed, int n) { return (int)(Next(seed) % (unsigned)(2 * n + 1)) - n; }

    std::string m_strID;
    BaseAttr m_attr;
};
