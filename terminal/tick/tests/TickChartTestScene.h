// What the minute chart and benchmark chart tests share: the scripted feed with a quote-data
// manager in place, a chart in a pane double over it, symbols with a quote header and a trading
// date, trades and their notices.
#pragma once

#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "QuoteNotice.h"
#include "TickQuoteTestScene.h"
#include "TickSubWnds.h"
#include "ovStock.h"

#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

inline int ChartClock(int h, int m, int s = 0)
{
    return h * 3600 + m * 60 + s;
}

// Noon of a day of January 2026 as the feed gives a trading date (a time value).
inline INT32 ChartTradingTime(int nDay)
{
    struct tm t = {};
    t.tm_year = 126;
    t.tm_mon = 0;
    t.tm_mday = nDay;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    return (INT32)mktime(&t);
}
const int kChartToday = 20260105;

// The scripted feed served to the tick windows and a quote-data manager put in place of the
// program's, with a pane set to the price line with volume, the linear scale, line colour 2 and
// no comparisons.
class CTickChartStage : public ::testing::Test
{
protected:
    void StartData(int nLineWidth = 1)
    {
        ovStockSetFeed(&feed);
        ASSERT_TRUE(dataParent.CreateEx(0, AfxRegisterWndClass(0), "mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        data.reset(new CQuoteDataMgr);
        ASSERT_TRUE(data->Create(&dataParent, 1001));
        data->Init();
        pOldData = SwapQuoteDataMgr(data.get());
        pane.mode.SetChart(2);
        pane.mode.SetVolume(1);
        pane.mode.SetYScale(1);
        pane.mode.SetLineColor(2);
        pane.mode.SetLineWidth(nLineWidth);
        pane.mode.SetShowBenchmark(0);
    }
    // After the windows that read through the manager are gone.
    void StopData()
    {
        SwapQuoteDataMgr(pOldData);
        data->Fini();
        data->DestroyWindow();
        dataParent.DestroyWindow();
        ovStockSetFeed(NULL);
    }

    // The window for the pane made as sub-window nIndex of the parent, placed at (0, 0) cx x cy,
    // shown and painted.
    void ShowInPane(CTickChildWnd& w, CWnd* pParent, int nIndex, int cx, int cy)
    {
        w.SetOwnerPane(&pane);
        ASSERT_TRUE(w.CreateInPane(pParent, nIndex));
        w.MoveWindow(0, 0, cx, cy);
        w.ShowWindow(SW_SHOW);
        w.OnShow(TRUE);
        w.UpdateWindow();
    }

    CSceneScheme scheme;
    CScriptedStockFeed feed;
    CWnd dataParent;
    std::unique_ptr<CQuoteDataMgr> data;
    CQuoteDataMgr* pOldData = nullptr;
    CStockKey key;
    CTestTickPane pane;
};

// The minute chart in a plain popup parent 620 wide over that stage.
class CTickChartWndStage : public CTickChartStage
{
protected:
    void StartChart(int cyParent, int nLineWidth)
    {
        StartData(nLineWidth);
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE,
                                    CRect(0, 0, 620, cyParent), NULL, 0));
    }
    void TearDown() override
    {
        if (wnd.m_hWnd != NULL)
            wnd.DestroyWindow();
        parent.DestroyWindow();
        StopData();
    }
    void Open(const char* id, int cx, int cy)
    {
        ASSERT_TRUE(key.Setup(id, 1, NULL, "ovkTALOR"));
        key.UpdateQuote();
        key.UpdateTick(1, 0, 0);
        pane.pKey = &key;
        ShowInPane(wnd, &parent, 0, cx, cy);
    }
    // Tells the key and the chart about new trades of the symbol.
    void NotifyTicks(const char* id)
    {
        std::vector<BYTE> payload = ScriptedEventPayload(id, {1});
        const BOOL bChanged = key.OnKNSDataNotify(KNN_TICKCHANGE, (LPARAM)payload.data());
        wnd.OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)payload.data()), bChanged);
        // The chart reads the trades once the notice has reached every sub-window.
        MSG msg;
        while (::PeekMessage(&msg, wnd.m_hWnd, WM_TICKCHART_TICKS, WM_TICKCHART_TICKS, PM_REMOVE))
            ::DispatchMessage(&msg);
    }
    CRect Area(int n)
    {
        CRect r[TCR_COUNT], rcClient;
        wnd.GetClientRect(&rcClient);
        EXPECT_TRUE(wnd.CalcLayout(NULL, rcClient, r));
        return r[n];
    }

    CWnd parent;
    CTickChartWnd wnd;
};

class CMinuteChartScene : public CTickChartWndStage
{
protected:
    void SetUp() override
    {
        StartChart(420, 1);
        pane.mode.SetShowInd(0);
    }
    // A symbol of the type trading 9:00-13:30 on the 5th, with its name and previous close.
    void AddSymbol(const char* id, int nType, const char* name, int nPreClose = 590)
    {
        AddTickSymbol(feed, id, nType);
        feed.symbols[id].nSession0 = 9001330;
        feed.symbols[id].nSession1 = -1;
        feed.symbols[id].name = name;
        EditHeader2(feed, id, [&](RTHeader2& h) {
            h.p.nPreClose = nPreClose;
            h.p.nTradingDate = ChartTradingTime(5);
            h.nUpLimit = 0;
            h.nDownLimit = 0;
        });
    }
    void AddTick(const char* id, int nTime, int nPrice, int nVolume, char side = '1')
    {
        feed.Add(id, 1, 1, TradeTick(nTime, nPrice, nVolume, side));
    }
    void Open(const char* id, int cx = 600, int cy = 400) { CTickChartWndStage::Open(id, cx, cy); }
    // The row of a price in the price area.
    int PriceRow(int nPrice)
    {
        CTickPriceMap map;
        EXPECT_TRUE(wnd.GetPriceMapping(&key, Area(TCR_PRICE), map));
        return CTickChartWnd::PriceToY(nPrice, map.rcUpper, map.rcLower, map.nRef, map.nMax, map.nMin, map.bSingle);
    }
    int TimeX(int t) { return wnd.TimeToX(Area(TCR_PRICE), t); }
    // Adds comparison symbols to the pane's list and shows them.
    void AddComparisons(const std::vector<std::string>& ids)
    {
        CBenchmarkList& list = pane.mode.GetBenchmarkList();
        for (const std::string& id : ids)
            list.Add(1, id.c_str());
        pane.mode.SetShowBenchmark(1);
    }
};
