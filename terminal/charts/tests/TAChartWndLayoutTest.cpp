// The K-line chart's geometry: title line, plot, axes and panels with their stored heights.
#include "TAChartWndFixture.h"

#include "FontEntry.h"

namespace {

class TAChartWndLayoutTest : public CTAChartWndFixture
{
protected:
    void SetUp() override
    {
        CTAChartWndFixture::SetUp();
        SetQuote(20240610, 100, 110, 90, 1000);
        SetHistory(KCHART_FREQ_DAY, DailyBars(20240101, 60), TAFixtureAddDays(20240101, 59));
        LayPage(640, 480);
    }
    // Height of panel i as laid out.
    int Height(int i) { return Chart()->GetPanelArea(i).Height(); }
    int Plot() { return Chart()->GetPlotArea().Height(); }
};

TEST_F(TAChartWndLayoutTest, TitlePlotAndAxesOfAClientArea)
{
    Open();
    CRect rc;
    Chart()->GetClientRect(&rc);
    CFontEntry* pLarge = Mode()->GetLargerFont(1);
    CFontEntry* pSmall = Mode()->GetSmallerFont(1);
    ASSERT_TRUE(pLarge != NULL && pSmall != NULL);
    const int h = pSmall->GetHeight();
    const int w = pSmall->GetTextExtent(NULL, "999999.").cx;
    const int l = 2, t = 2, r = rc.right - 2, b = rc.bottom - 2;

    EXPECT_EQ(CRect(l, t + 2, r, t + 4 + pLarge->GetHeight() * 108 / 100), Chart()->GetTitleArea());
    const int nTop = Chart()->GetTitleArea().bottom + h / 2;
    EXPECT_EQ(CRect(r - w, nTop, r, b - 2), Chart()->GetValueAxisRect());
    EXPECT_EQ(CRect(l, b - 2 - h / 2 - h - 2, r - w - 2, b - 2), Chart()->GetTimeAxisRect());
    EXPECT_EQ(CRect(l, nTop, r - w - 2, Chart()->GetTimeAxisRect().top), Chart()->GetPlotArea());
    RECT rcPlot = {};
    EXPECT_EQ(&rcPlot, Chart()->GetPlotRect(&rcPlot));
    EXPECT_EQ(Chart()->GetPlotArea(), CRect(rcPlot));

    // Four panels (main, volume, MACD, KD) fill the plot with 2-pixel splitters between them.
    ASSERT_EQ(4, Chart()->GetPanelCount());
    EXPECT_EQ(Chart()->GetPlotArea().top, Chart()->GetPanelArea(0).top);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(Chart()->GetPanelArea(i - 1).bottom + 2, Chart()->GetPanelArea(i).top) << i;
    EXPECT_EQ(Chart()->GetPlotArea().bottom, Chart()->GetPanelArea(3).bottom);
    EXPECT_TRUE(Chart()->GetPanelArea(4).IsRectEmpty());
    EXPECT_TRUE(Chart()->GetNewsRect().IsRectEmpty());
    RECT rcPanel = {};
    Chart()->GetPanelRect(2, &rcPanel);
    EXPECT_EQ(Chart()->GetPanelArea(2), CRect(rcPanel));
}

TEST_F(TAChartWndLayoutTest, NoMainChartStartsTheFirstSubChartAtThePlotTop)
{
    Mode()->GetPanel(KCHART_FREQ_DAY)->SetType(KCHART_TYPE_NONE);
    Mode()->GetIndicator(KCHART_FREQ_DAY, 2)->SetSubChart(0);
    Open();
    ASSERT_EQ(3, Chart()->GetPanelCount());
    const CRect& rcPlot = Chart()->GetPlotArea();
    EXPECT_EQ(0, Height(0));
    EXPECT_EQ(rcPlot.top, Chart()->GetPanelArea(1).top);
    EXPECT_EQ(Chart()->GetPanelArea(1).bottom + 2, Chart()->GetPanelArea(2).top);
    // The two sub-charts share the plot less two splitters (as if panel 0 had one).
    EXPECT_EQ(rcPlot.Height() - 4, Height(1) + Height(2));
    EXPECT_LE(abs(Height(1) - Height(2)), 1);

    // Panel 0 is never selected.
    EXPECT_EQ(1, Chart()->GetActivePanel());
    EXPECT_EQ(1, Mode()->GetSelectedPanel());
    Chart()->SelectPanel(0);
    EXPECT_EQ(1, Chart()->GetActivePanel());
    Chart()->SelectPanel(2);
    EXPECT_EQ(2, Mode()->GetSelectedPanel());
}

TEST_F(TAChartWndLayoutTest, StoredHeightsThatFillThePlotAreUsedAndComeBack)
{
    Open();
    const int nA = Plot();
    ASSERT_GT(nA, 100);
    // Stored heights that fill the plot exactly (four panels: A - 6).
    const int nSub = 30;
    const int nMain = nA - 6 - 3 * nSub;
    Mode()->SetPanelHeight(KCHART_FREQ_DAY, nMain);
    for (int i = 0; i < 3; ++i)
        Mode()->SetIndicatorHeight(KCHART_FREQ_DAY, i, nSub);
    Chart()->OnTitleChange();
    EXPECT_EQ(nMain, Height(0));
    EXPECT_EQ(nSub, Height(1));
    EXPECT_EQ(nSub, Height(3));

    // One pixel lower: the default shares, the main panel about twice a sub-chart; the stored
    // heights stay.
    CRect rc;
    Chart()->GetClientRect(&rc);
    ResizeChart(rc.Width(), rc.Height() - 1);
    ASSERT_EQ(nA - 1, Plot());
    const int nShare = (nA - 1 - 6) / 5;
    EXPECT_EQ(nShare, Height(1));
    EXPECT_EQ(nShare, Height(2));
    EXPECT_EQ(nA - 1 - 6 - 3 * nShare, Height(0));
    EXPECT_NEAR(2.0, (double)Height(0) / Height(1), 0.2);
    EXPECT_EQ(nMain, Mode()->GetPanelHeight(KCHART_FREQ_DAY));
    EXPECT_EQ(nSub, Mode()->GetIndicatorHeight(KCHART_FREQ_DAY, 1));

    // The old height restores them.
    ResizeChart(rc.Width(), rc.Height());
    EXPECT_EQ(nMain, Height(0));
    EXPECT_EQ(nSub, Height(2));
}

TEST_F(TAChartWndLayoutTest, AddingASubChartStoresTheNewShares)
{
    Open();
    const int nA = Plot();
    Mode()->GetIndicator(KCHART_FREQ_DAY, 3)->SetSubChart(1);
    Chart()->OnTitleChange();
    ASSERT_EQ(5, Chart()->GetPanelCount());
    const int nShare = (nA - 8) / 6;
    EXPECT_EQ(nShare, Height(4));
    EXPECT_EQ(nA - 8 - 4 * nShare, Height(0));
    EXPECT_EQ(Height(0), Mode()->GetPanelHeight(KCHART_FREQ_DAY));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(nShare, Mode()->GetIndicatorHeight(KCHART_FREQ_DAY, i)) << i;
    EXPECT_EQ(0, Mode()->GetIndicatorHeight(KCHART_FREQ_DAY, 4));
}

TEST_F(TAChartWndLayoutTest, ThePlotNarrowerThanTheAxisTextHasNoAxes)
{
    Open();
    CFontEntry* pSmall = Mode()->GetSmallerFont(1);
    ASSERT_TRUE(pSmall != NULL);
    const int w = pSmall->GetTextExtent(NULL, "999999.").cx;
    CRect rc;
    Chart()->GetClientRect(&rc);
    // r - l equals the width of "999999.": no room for the axis.
    ResizeChart(w + 4, rc.Height());
    EXPECT_TRUE(Chart()->GetValueAxisRect().IsRectEmpty());
    EXPECT_TRUE(Chart()->GetTimeAxisRect().IsRectEmpty());
    EXPECT_EQ(0, Chart()->GetPlotArea().Width());
    EXPECT_EQ(2, Chart()->GetPlotArea().left);
    // One pixel wider: the value axis comes back; the time axis once the plot has a width.
    ResizeChart(w + 5, rc.Height());
    EXPECT_EQ(w, Chart()->GetValueAxisRect().Width());
    EXPECT_TRUE(Chart()->GetTimeAxisRect().IsRectEmpty());
    ResizeChart(w + 10, rc.Height());
    EXPECT_EQ(4, Chart()->GetTimeAxisRect().Width());
    EXPECT_EQ(4, Chart()->GetPlotArea().Width());
}

TEST_F(TAChartWndLayoutTest, TinySubChartsGivePixelsOnlyDownToTheTextHeight)
{
    Mode()->GetPanel(KCHART_FREQ_DAY)->SetType(KCHART_TYPE_NONE);
    Open();
    // Make the plot 4 pixels high: the three sub-charts cannot all keep the text height.
    CRect rc;
    Chart()->GetClientRect(&rc);
    const int nOver = Plot() - 4;
    ResizeChart(rc.Width(), rc.Height() - nOver);
    ASSERT_EQ(4, Plot());
    ASSERT_EQ(4, Chart()->GetPanelCount());
    // U = 4 - 8 + 2 = -2 is shared as -2 / 3 = 0 each; the remainder -2 is taken from panels
    // taller than the text height, and there is none.
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(0, Height(i)) << i;
}

} // namespace
