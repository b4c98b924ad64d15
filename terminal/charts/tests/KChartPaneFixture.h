// A K-line pane in a page view of a test main frame on the stock library's scripted feed: the
// symbols with their day quote and day bars, the page of one K-line cell at the day frequency and
// the pane and its settings looked up from it; colours of the distinct scheme.
#pragma once

#include "HeaderRecords.h"
#include "ScriptedDayQuote.h"
#include "ScriptedStockFeed.h"
#include "TAChartWndFixture.h"
#include "ovStock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

class CKChartPaneFixture : public ::testing::Test
{
protected:
    static constexpr const char* kID = "2330.TW";
    CTestMainFrame host;
    CTestPageViewWnd view;
    CPageRecord page;
    CPageHostAppContext app;
    CTAFixtureFeed feed;
    CQuoteDataMgr data;
    CQuoteDataMgr* pOldData = NULL;
    CStockFeed* pOldFeed = NULL;

    void SetUp() override
    {
        LoadPaneModeNames();
        FillDistinctColors(ChartTestColors());
        SetFrameColorSetLookup(LookUpChartTestColors);
        SetAppContext(&app);
        AddSymbols();
        pOldFeed = ovStockSetFeed(&feed);
        pOldData = SwapQuoteDataMgr(&data);
        ASSERT_TRUE(host.CreateHost(800, 600));
    }
    void TearDown() override
    {
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
        PumpMessages();
        SwapQuoteDataMgr(pOldData);
        ovStockSetFeed(pOldFeed);
        SetFrameColorSetLookup(NULL);
        SetAppContext(NULL);
    }
    // The feed's symbols before it is set.
    virtual void AddSymbols()
    {
        AddSymbol(kID);
        AddSymbol("2317.TW");
    }
    // A stock with a quote of 2024-06-20 opening at 500 and two day bars before it.
    void AddSymbol(const char* pszID)
    {
        CScriptedStockFeed::Symbol& s = feed.symbols[pszID];
        s.nSymbolType = 1;
        s.nHeaderType = 2;
        s.nHeaderSize = (int)sizeof(RTHeader2);
        feed.AddList(pszID, 1, 1, (int)sizeof(ScriptedTradeTick));
        SetQuote(pszID, 20240620, 500);
        SetDayBars(pszID, {TAFixtureBar(20240618, 0, 495, 900), TAFixtureBar(20240619, 0, 498, 950)}, 20240619);
    }
    void SetQuote(const char* pszID, INT32 nDate, INT32 nOpen)
    {
        SetScriptedDayQuote(feed, pszID, nDate, nOpen, nOpen + 10, nOpen - 10, 700, 1);
    }
    void SetDayBars(const char* pszID, const std::vector<OVServiceBar>& bars, INT32 nAck)
    {
        feed.hist[std::make_pair(std::string(pszID), 8)] = bars;
        feed.histAck[std::make_pair(std::string(pszID), 8)] = nAck;
    }
    // A page of one K-line pane on the symbol at the day frequency; each record's settings are
    // prepared before the pane is made.
    void Lay(const char* pszSymbol, void (*pfnPrepare)(CKChartModeData*) = NULL)
    {
        MakeColumnsPage(page, 800, 600, {10});
        CKChartModeData* pMode = Mode();
        ASSERT_NE(pMode, nullptr);
        pMode->SetFreq(8);
        pMode->SetActiveSymbol(pszSymbol, TRUE, TRUE);
        if (pfnPrepare != NULL)
            pfnPrepare(pMode);
        ASSERT_TRUE(view.CreateIn(&host, &page));
        PumpMessages();
        view.m_nModified = -1;
    }
    void Lay(void (*pfnPrepare)(CKChartModeData*) = NULL) { Lay(kID, pfnPrepare); }
    CKChartModeData* Mode() { return dynamic_cast<CKChartModeData*>(page.m_pPanes[0]->GetModeData(10)); }
    CKChartPaneWnd* Pane() { return dynamic_cast<CKChartPaneWnd*>(view.GetCellFrame(0)->GetPane()); }
    static std::string ClassOf(CWnd* pWnd)
    {
        return pWnd != NULL ? pWnd->GetRuntimeClass()->m_lpszClassName : "";
    }
};
