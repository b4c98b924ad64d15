// The K-line chart's news panel follows the chart: the day of the newest shown bar, the days it
// covers and the kind of news; the keys it takes from the chart.
#include "TAChartWndFixture.h"

#include "AppGlobals.h"
#include "KNProxyApi.h"
#include "MarketDataInProcess.h"
#include "NewsCache.h"
#include "ToolMgr.h"

namespace chartnews_test {

const INT32 kToday = 20240610;

class TAChartWndNewsTest : public CTAChartWndFixture
{
protected:
    // n day bars ending on the quote's day, with the news entry shown.
    void NewsChart(int n, INT32 nToday = kToday)
    {
        LayPage(800, 480);
        Mode()->SetFreq(KCHART_FREQ_DAY);
        Mode()->GetIndicator(KCHART_FREQ_DAY, KCHART_NEWS_ENTRY)->SetSubChart(1);
        SetQuote(nToday, 100, 110, 90, 1000);
        SetHistory(KCHART_FREQ_DAY, DailyBars(TAFixtureAddDays(nToday, 1 - n), n), nToday);
        Open();
    }
    CTANewsPanelWnd& News() { return Chart()->GetNewsPanel(); }
};

TEST_F(TAChartWndNewsTest, AtTheNewestBarWithOneDayThePanelShowsTodaysGeneralNews)
{
    NewsChart(200);
    ASSERT_FALSE(Chart()->GetNewsRect().IsRectEmpty());
    ASSERT_EQ(1, Mode()->GetIndicatorSubChart(KCHART_FREQ_DAY, KCHART_NEWS_ENTRY));
    EXPECT_STREQ("2330", News().GetSymbol());
    EXPECT_STREQ("20240610", News().GetDate());
    EXPECT_EQ(1, News().GetDays());
    EXPECT_EQ(0, News().GetKind());
    // The panel lies over the news rectangle, 2 pixels in.
    CRect rc;
    News().GetWindowRect(&rc);
    Chart()->ScreenToClient(&rc);
    CRect rcNews = Chart()->GetNewsRect();
    rcNews.DeflateRect(2, 2);
    EXPECT_EQ(rcNews, rc);
}

TEST_F(TAChartWndNewsTest, EnterGoesToTheNewsPanelAndThenSelectsTheNextPanelAsSpaceDoes)
{
    NewsChart(200);
    const int nPanels = Chart()->GetPanelCount();
    ASSERT_GE(nPanels, 2);
    Chart()->SelectPanel(0);
    Chart()->OnKey(VK_DOWN, 1, 0);
    EXPECT_EQ(0, Chart()->GetActivePanel()) << "Down goes to the news list only";
    Chart()->OnKey(VK_RETURN, 1, 0);
    EXPECT_EQ(1 % nPanels, Chart()->GetActivePanel()) << "Enter then selects as Space";
    Chart()->OnKey(VK_SPACE, 1, 0);
    EXPECT_EQ(2 % nPanels, Chart()->GetActivePanel());
}

TEST_F(TAChartWndNewsTest, WithoutTheNewsEntryTheKeysStayTheCharts)
{
    LayPage(800, 480);
    Mode()->SetFreq(KCHART_FREQ_DAY);
    Mode()->GetIndicator(KCHART_FREQ_DAY, KCHART_NEWS_ENTRY)->SetSubChart(0);
    SetQuote(kToday, 100, 110, 90, 1000);
    SetHistory(KCHART_FREQ_DAY, DailyBars(TAFixtureAddDays(kToday, -199), 200), kToday);
    Open();
    EXPECT_TRUE(Chart()->GetNewsRect().IsRectEmpty());
    EXPECT_EQ(-1, News().GetKind()) << "never given a source";
    const int nActive = Chart()->GetActivePanel();
    Chart()->OnKey(VK_RETURN, 1, 0);
    EXPECT_EQ(nActive, Chart()->GetActivePanel()) << "Enter alone selects nothing";
}

// The same chart with the market-data service running, so that the symbol's stock news of a
// past day can be read.
class TAChartWndStockNewsTest : public TAChartWndNewsTest
{
protected:
    void SetUp() override
    {
        TAChartWndNewsTest::SetUp();
        ASSERT_TRUE(object.Start());
        hMsg = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
        ASSERT_EQ(1, KNSInit(hMsg, 1, GetInternalName(), object.GetProgId(), 3));
    }
    void TearDown() override
    {
        // The panel's lists hold handles of the service: the chart goes first.
        TAChartWndNewsTest::TearDown();
        KNSFini();
        if (hMsg != NULL)
            ::DestroyWindow(hMsg);
        object.Stop();
    }
    int StockNewsCount(const CString& strDate)
    {
        CNewsCache* pCache = NULL;
        if (!data.CreateStockNewsCache(kID, strDate, 1, &pCache) || pCache == NULL)
            return -1;
        const int n = pCache->GetCount();
        delete pCache;
        return n;
    }

    CMarketDataInProcess object;
    HWND hMsg = NULL;
};

TEST_F(TAChartWndStockNewsTest, ScrolledBackAWeekThePanelListsThatDaysStockNews)
{
    // A bar a day up to 17 December; the news store has 2330's stock news of 10 December.
    const INT32 nToday = 20261217;
    const INT32 nPastDay = 20261210;
    NewsChart(200, nToday);
    // The plain cursor tool works in the chart, as after any pane is made.
    ASSERT_EQ(TOOL_POINTER, host.tools.GetCurrentToolType());
    ASSERT_TRUE(host.tools.IsToolWnd(Chart()));
    ASSERT_EQ(0, News().GetKind());
    // Bar i is day i from the first: back until the newest bar shown is the past day.
    const int nLast = Chart()->GetEngine().GetTotalCount() - 1;
    for (int i = 0; i < 30 && TAFixtureAddDays(nToday, Chart()->GetEnd() - nLast) > nPastDay; ++i)
        Chart()->OnHScroll(SB_LINELEFT, 0, NULL);
    ASSERT_EQ(nPastDay, TAFixtureAddDays(nToday, Chart()->GetEnd() - nLast));
    EXPECT_STREQ("20261210", News().GetDate()) << "the day of the newest bar shown";
    EXPECT_EQ(1, News().GetDays());
    EXPECT_EQ(1, News().GetKind()) << "a past day: the symbol's stock news";
    const int nStock = StockNewsCount("20261210");
    ASSERT_GT(nStock, 0) << "the service's stock news of that day";
    CTANewsListWnd& list = News().GetList();
    ASSERT_TRUE(list.GetStockList() != NULL);
    EXPECT_STREQ("20261210", list.GetStockList()->GetDate());
    EXPECT_EQ(nStock, list.GetItemCount());
    EXPECT_EQ(0, list.GetGeneralCount()) << "no general news in kind 1";
}

} // namespace
