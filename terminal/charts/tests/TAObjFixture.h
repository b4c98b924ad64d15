// A stock data object over the scripted feed for the chart engine's tests: a listed symbol whose
// quote (header record and trade ticks), stored history bars and indicator records the tests
// set, dated by local calendar days.
#pragma once

#include <afxwin.h>

#include <ctime>
#include <string>
#include <vector>

#include "HeaderRecords.h"
#include "ScriptedDayQuote.h"
#include "ScriptedStockFeed.h"
#include "ovStock.h"

#include <gtest/gtest.h>

// Local time of a day YYYYMMDD at HHMMSS.
inline INT32 TAFixtureTime(INT32 nDate, INT32 nTime)
{
    return ScriptedLocalTime(nDate, nTime);
}

// The day n days after a day YYYYMMDD.
inline INT32 TAFixtureAddDays(INT32 nDate, int nDays)
{
    return ScriptedAddDays(nDate, nDays);
}

inline OVServiceBar TAFixtureBar(INT32 nDate, INT32 nTime, INT32 nClose, INT32 nVolume)
{
    return ScriptedBar(nDate, nTime, nClose, nVolume);
}

// Records every history request the library passes on.
class CTAFixtureFeed : public CScriptedStockFeed
{
public:
    struct Request
    {
        int nFreq;
        long nDate, nTime;
        int nCount;
        BOOL bBefore, bInclude;
    };
    std::vector<Request> histReads;
    int GetHistData(void* h, int nFreq, long nDate, long nTime, long nSeq, int nCount, BOOL bBefore, BOOL bInclude,
                    LPCSTR pszApp, std::vector<OVServiceBar>& out) override
    {
        histReads.push_back({nFreq, nDate, nTime, nCount, bBefore, bInclude});
        return CScriptedStockFeed::GetHistData(h, nFreq, nDate, nTime, nSeq, nCount, bBefore, bInclude, pszApp, out);
    }
};

class CTAObjFixture : public testing::Test
{
protected:
    static constexpr const char* kID = "2330";

    void SetUp() override
    {
        m_pOldFeed = ovStockSetFeed(&feed);
        CStockKey::FreeTADataInfo();
        CScriptedStockFeed::Symbol& s = feed.symbols[kID];
        s.nSymbolType = 1;
        s.nHeaderType = 2;
        s.nHeaderSize = (int)sizeof(RTHeader2);
        feed.AddList(kID, 1, 1, (int)sizeof(ScriptedTradeTick));
    }
    void TearDown() override
    {
        delete key;
        key = NULL;
        CStockKey::FreeTADataInfo();
        ovStockSetFeed(m_pOldFeed);
    }

    // The day's quote: open, high, low, total volume, lot size; the last price is the newest
    // trade tick's.
    void SetQuote(INT32 nDate, INT32 nOpen, INT32 nHigh, INT32 nLow, INT32 nTotalVolume, INT32 nLotSize = 1)
    {
        SetScriptedDayQuote(feed, kID, nDate, nOpen, nHigh, nLow, nTotalVolume, nLotSize);
        if (key != NULL)
            key->UpdateQuote();
    }
    void Trade(INT32 nTime, INT32 nPrice, INT32 nVolume)
    {
        ScriptedTradeTick t = TradeTick(nTime, nPrice, nVolume, 'B');
        feed.Add(kID, 1, 1, t);
    }
    void ClearTrades() { feed.symbols[kID].lists[1].bytes.clear(); }
    // A trading session (HHMMhhmm) of the base attributes.
    void SetSessions(INT32 nSession0, INT32 nSession1 = -1)
    {
        feed.symbols[kID].nSession0 = nSession0;
        feed.symbols[kID].nSession1 = nSession1;
    }
    void SetHistory(int nFreq, const std::vector<OVServiceBar>& bars, long nAck)
    {
        feed.hist[std::make_pair(std::string(kID), nFreq)] = bars;
        feed.histAck[std::make_pair(std::string(kID), nFreq)] = nAck;
    }
    // Days nFirst, nFirst + 1, ... (every calendar day) with closes 100, 101, ...
    std::vector<OVServiceBar> DailyBars(INT32 nFirst, int n)
    {
        std::vector<OVServiceBar> bars;
        for (int i = 0; i < n; ++i)
            bars.push_back(TAFixtureBar(TAFixtureAddDays(nFirst, i), 0, 100 + i, 1000 + i));
        return bars;
    }
    // nBaseLotSize: the lot size of the symbol's base attributes (0: set up without them).
    CStockKey* MakeKey(INT32 nBaseLotSize = 0)
    {
        if (nBaseLotSize > 0)
            memcpy(reinterpret_cast<BYTE*>(BaseAttrOf(0)) + 74, &nBaseLotSize, sizeof(nBaseLotSize));
        return SetUpKey(nBaseLotSize > 0 ? &m_attr : NULL);
    }
    // The key with base attributes of a listed stock whose prices have nDecimals decimals.
    CStockKey* MakeKeyWithDecimals(int nDecimals) { return SetUpKey(BaseAttrOf(nDecimals)); }
    // Asks the key for its trade ticks again after new ones were added.
    void RefreshTicks()
    {
        std::vector<BYTE> payload = ScriptedEventPayload(kID, {1});
        key->KNSDataNotify(5, (LPARAM)payload.data());
        key->UpdateQuote();
    }

    // The feed refilled the whole trade list (a tick before the newest was rewritten).
    void RefillTicks()
    {
        std::vector<BYTE> payload = ScriptedEventPayload(kID, {1}); // the list's tick id at 16
        key->KNSDataNotify(6, (LPARAM)payload.data());
        key->UpdateQuote();
    }

    CTAFixtureFeed feed;
    CStockKey* key = NULL;

private:
    // The symbol's base attributes: listed, prices with nDecimals decimals, the trade list.
    BaseAttr* BaseAttrOf(int nDecimals)
    {
        const CScriptedStockFeed::Symbol& s = feed.symbols[kID];
        m_attr = ScriptedBaseAttr(kID, 1, s.nSymbolType, nDecimals, kID, s.nHeaderType, s.nHeaderSize,
                                  {{1, 1, (int)sizeof(ScriptedTradeTick)}});
        return &m_attr;
    }
    // A new key set up with the attributes (none: the feed's); the quote read when the feed has one.
    CStockKey* SetUpKey(BaseAttr* pAttr)
    {
        key = new CStockKey;
        EXPECT_TRUE(key->Setup(kID, 0, pAttr, "charts"));
        if (feed.quotes.count(kID))
        {
            EXPECT_TRUE(key->UpdateQuote());
        }
        return key;
    }

    CStockFeed* m_pOldFeed = NULL;
    BaseAttr m_attr;
};
