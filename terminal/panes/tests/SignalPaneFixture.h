// The signal pane in a page view of a test main frame with a quote-data manager, the stock
// library's scripted feed and a colour scheme of distinct colours; helpers to lay the pane out with
// conditions and to feed hits.
#pragma once

#include "AppContext.h"
#include "AppGlobals.h"
#include "ConditionTabCtrl.h"
#include "DibCanvas.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "SignalItem.h"
#include "SignalListStore.h"
#include "Lookups.h"
#include "PageTestHost.h"
#include "PaneFrame.h"
#include "PaneRecord.h"
#include "ScriptedStockFeed.h"
#include "SignalTicks.h"
#include "SignalModeData.h"
#include "SignalPaneWnd.h"
#include "StockList.h"
#include "TestPump.h"
#include "ovStock.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

namespace {

// Puts a live signal pane on real windows and drives it without waiting for timers or a server.
// SetUp installs the colour lookup, context, feed, data manager and login query before the host
// window exists, and TearDown takes them out only after the host is gone. A test calls Lay first,
// because Mode and Pane reach through the page and view that Lay fills; Tick and
// HitsOfOneCondition then move the marquee and add hits. The colours are one shared table, so a
// test compares pixels and records with the very entries the pane draws from.
CColorSet g_signalColors;
CColorSet* LookUpSignalColors(CWnd*)
{
    return &g_signalColors;
}

class SignalPaneTest : public ::testing::Test
{
protected:
    CTestMainFrame host;
    CTestPageViewWnd view;
    CPageRecord page;
    CPageHostAppContext app;
    CScriptedStockFeed feed;
    CWnd dataParent;
    std::unique_ptr<CQuoteDataMgr> data;
    CQuoteDataMgr* pOldData = NULL;
    CSignalListStore::LoginQuery pfnOldLogin = NULL;

    void SetUp() override
    {
        LoadPaneModeNames();
        FillDistinctColors(g_signalColors);
        SetFrameColorSetLookup(LookUpSignalColors);
        SetAppContext(&app);
        ovStockSetFeed(&feed);
        ASSERT_TRUE(dataParent.CreateEx(0, AfxRegisterWndClass(0), "mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        data.reset(new CQuoteDataMgr);
        ASSERT_TRUE(data->Create(&dataParent, 1001));
        data->Init();
        pOldData = SwapQuoteDataMgr(data.get());
        pfnOldLogin = CSignalListStore::SetLoginQuery(LoggedIn);
        ASSERT_TRUE(host.CreateHost(600, 300));
    }
    void TearDown() override
    {
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
        // Messages still queued by the closing windows are handled while the feed and the data
        // manager are in place.
        PumpMessages();
        CSignalListStore::SetLoginQuery(pfnOldLogin);
        SwapQuoteDataMgr(pOldData);
        data->Fini();
        data->DestroyWindow();
        dataParent.DestroyWindow();
        ovStockSetFeed(NULL);
        SetFrameColorSetLookup(NULL);
        SetAppContext(NULL);
    }
    // The pane with the conditions, in the quote view (type 1) or the list view (type 2).
    void Lay(const std::vector<const char*>& alerts, int nType = 1)
    {
        // One column of pane mode 8; Mode reads the settings back with the same number.
        MakeColumnsPage(page, 600, 300, std::vector<int>(1, 8));
        CStringArray ids;
        for (const char* id : alerts)
            ids.Add(id);
        // The settings go into the page record before CreateIn, so the pane is created with them.
        Mode()->SetAlertIDs(ids);
        Mode()->SetType(nType);
        ASSERT_TRUE(view.CreateIn(&host, &page));
        PumpMessages();
        // With the ticker stopped only Tick moves the marquee, and results do not depend on
        // timing.
        if (Pane() != NULL)
            Pane()->GetMarquee().GetTicker().Stop();
    }
    void Tick(int n = 1)
    {
        for (int i = 0; i < n; ++i)
            Pane()->GetMarquee().SendMessage(CRowListWnd::kTickMessage);
    }
    CSignalItem* FirstItem()
    {
        const CMarqueeItemArray& arr = Pane()->GetMarquee().GetItems(0);
        // NULL both for an empty row and for a first item of another type.
        return arr.empty() ? NULL : dynamic_cast<CSignalItem*>(arr[0]);
    }
    // The condition AL000001.TW ("LowPE") with hits on 2330.TW at 09:30:0n, n = 1, 2, ...
    void HitsOfOneCondition(int nHits)
    {
        AddHitSymbol(feed, "2330.TW", 1);
        feed.AddList("AL000001.TW", 24, 26, 45);
        CStockList* pList = MakeConditionList({{"AL000001.TW", "LowPE"}});
        Pane()->SetConditionList(pList);
        // Gives up the helper's own reference; the pane goes on using the list.
        pList->Release();
        Pane()->GetMarquee().Reset(); // the status item the ticker may have started with
        for (int i = 1; i <= nHits; ++i)
        {
            // For i = 1 the time is 32400 + 1800 + 1 = 34201 seconds, 09:30:01, and the tick index
            // passed below is 0.
            feed.Add("AL000001.TW", 24, 26, MakeSignalTick(9 * 3600 + 1800 + i, "2330.TW", 1050));
            Pane()->OnConditionTick(0, i - 1, 24);
        }
    }
    CSignalModeData* Mode() { return dynamic_cast<CSignalModeData*>(page.m_pPanes[0]->GetModeData(8)); }
    CSignalPaneWnd* Pane() { return dynamic_cast<CSignalPaneWnd*>(view.GetCellFrame(0)->GetPane()); }
    std::string Tip(CConditionTabCtrl& tabs, int nTab)
    {
        NMTTDISPINFOA info = {};
        info.hdr.hwndFrom = tabs.GetToolTip();
        // Tool IDs are the tab number plus one, so tab 2 asks as tool 3.
        info.hdr.idFrom = (UINT_PTR)nTab + 1;
        info.hdr.code = TTN_GETDISPINFOA;
        ::SendMessageA(tabs.GetSafeHwnd(), WM_NOTIFY, 0, (LPARAM)&info);
        // The zeroed structure leaves the text NULL if no handler fills it; that reads as an empty
        // tip.
        return info.lpszText != NULL ? std::string(info.lpszText) : std::string();
    }
};

} // namespace
