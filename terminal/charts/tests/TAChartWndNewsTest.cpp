// The K-line chart's news panel follows the chart: the day of the newest shown bar, the days it
// covers and the kind of news; the keys it takes from the chart.
#include "TAChartWndFixture.h"

namespace chartnews_test {

const INT32 kToday = 20240610;

class TAChartWndNewsTest : public CTAChartWndFixture
{
protected:
    // n day bars ending on the quote's day, with the news entry shown.
    void NewsChart(int n)
    {
        LayPage(800, 480);
        Mode()->SetFreq(KCHART_FREQ_DAY);
        Mode()->GetIndicator(KCHART_FREQ_DAY, KCHART_NEWS_ENTRY)->SetSubChart(1);
        SetQuote(kToday, 100, 110, 90, 1000);
        SetHistory(KCHART_FREQ_DAY, DailyBars(TAFixtureAddDays(kToday, 1 - n), n), kToday);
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

} // namespace
