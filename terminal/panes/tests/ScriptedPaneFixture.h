// Panes in a page view of a test main frame on the stock library's scripted feed, with a colour
// scheme of distinct colours; a test adds its symbols to the feed before it is set.
#pragma once

#include "AppContext.h"
#include "AppGlobals.h"
#include "ColorSet.h"
#include "PageTestHost.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "ScriptedStockFeed.h"
#include "TestPump.h"
#include "ovStock.h"

#include <gtest/gtest.h>

inline CColorSet& ScriptedPaneColors()
{
    static CColorSet colors;
    return colors;
}

inline CColorSet* LookUpScriptedPaneColors(CWnd*)
{
    return &ScriptedPaneColors();
}

class CScriptedPaneFixture : public ::testing::Test
{
protected:
    CTestMainFrame host;
    CTestPageViewWnd view;
    CPageRecord page;
    CPageHostAppContext app;
    CScriptedStockFeed feed;
    CQuoteDataMgr data;
    CQuoteDataMgr* pOldData = NULL;

    explicit CScriptedPaneFixture(int cxHost = 800, int cyHost = 600) : m_cxHost(cxHost), m_cyHost(cyHost) {}

    void SetUp() override
    {
        app.appMode = 1;
        LoadPaneModeNames();
        FillDistinctColors(ScriptedPaneColors());
        SetFrameColorSetLookup(LookUpScriptedPaneColors);
        SetAppContext(&app);
        AddSymbols();
        ovStockSetFeed(&feed);
        pOldData = SwapQuoteDataMgr(&data);
        ASSERT_TRUE(host.CreateHost(m_cxHost, m_cyHost));
    }
    void TearDown() override
    {
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
        PumpMessages();
        SwapQuoteDataMgr(pOldData);
        ovStockSetFeed(NULL);
        SetFrameColorSetLookup(NULL);
        SetAppContext(NULL);
    }
    // The feed's symbols before it is set.
    virtual void AddSymbols() {}

private:
    int m_cxHost;
    int m_cyHost;
};
