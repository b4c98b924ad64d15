// The two-axis chart of the K-line pane: 2330 against a compared symbol on one time line, the
// ranges widened to one top-to-bottom ratio, the margin rules, the compared symbol's gaps,
// scrolling at the range's end, live ticks with a stored regression line, and its picture.
#include "TAChartWndFixture.h"

#include "DuelChartWnd.h"
#include "PaintRecorder.h"
#include "SavePanelPng.h"
#include "TimeLine.h"
#include "ToolObject.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

const INT32 kDay = 20240610;
const char* const kIndex = "IX0001";

class DuelChartWndTest : public CTAChartWndFixture
{
protected:
    void SetUp() override
    {
        CTAChartWndFixture::SetUp();
        CScriptedStockFeed::Symbol& s = feed.symbols[kIndex];
        s.nSymbolType = 1;
        s.nHeaderType = 2;
        s.nHeaderSize = (int)sizeof(RTHeader2);
        s.name = "IndexName";
        feed.AddList(kIndex, 1, 1, (int)sizeof(ScriptedTradeTick));
    }
    void SetHistoryOf(const char* pszID, const std::vector<OVServiceBar>& bars)
    {
        feed.hist[std::make_pair(std::string(pszID), (int)KCHART_FREQ_DAY)] = bars;
        feed.histAck[std::make_pair(std::string(pszID), (int)KCHART_FREQ_DAY)] =
            bars.empty() ? 0 : bars.back().nDate;
    }
    // n days from nFirst, closes from nClose up by one a day.
    static std::vector<OVServiceBar> Days(INT32 nFirst, int n, INT32 nClose)
    {
        std::vector<OVServiceBar> bars;
        for (int i = 0; i < n; ++i)
            bars.push_back(TAFixtureBar(TAFixtureAddDays(nFirst, i), 0, nClose + i, 1000 + i));
        return bars;
    }
    // Opens the page with the two-axis chart of 2330 against the compared symbol.
    void OpenDuel(const char* pszCompare, int cx = 800, int cy = 520)
    {
        LayPage(cx, cy);
        Mode()->SetChartTypeAll(4);
        Mode()->SetCompareSymbolAll(pszCompare);
        Mode()->SetActiveSymbol(kID, TRUE, TRUE);
        ASSERT_TRUE(view.CreateIn(&host, &page));
        PumpMessages();
        ASSERT_TRUE(Pane() != NULL);
        ASSERT_TRUE(Duel() != NULL);
        CRect rc;
        Pane()->GetClientRect(&rc);
        Duel()->MoveWindow(0, 0, rc.Width(), rc.Height() - 16, TRUE);
        PumpMessages();
    }
    // The compared symbol's quote of the day.
    void SetIndexQuote(INT32 nDate, INT32 nOpen, INT32 nHigh, INT32 nLow)
    {
        SetScriptedDayQuote(feed, kIndex, nDate, nOpen, nHigh, nLow, 1000, 1);
    }
    CDuelChartWnd* Duel() { return Pane() != NULL ? dynamic_cast<CDuelChartWnd*>(Pane()->GetChart()) : NULL; }
    std::unique_ptr<CDibCanvas> PaintDuel()
    {
        CRect rc;
        Duel()->GetClientRect(&rc);
        std::unique_ptr<CDibCanvas> canvas(new CDibCanvas(rc.Width(), rc.Height()));
        Duel()->PrintTo(canvas->DC(), 0);
        return canvas;
    }
    BOOL HasUpdate(CRgn& rgn)
    {
        rgn.CreateRectRgn(0, 0, 0, 0);
        return ::GetUpdateRgn(Duel()->m_hWnd, (HRGN)rgn.GetSafeHandle(), FALSE) != NULLREGION;
    }
};

// ---------------------------------------------------------------------------------------------
// Rules

TEST(DuelChartRules, RangesAreWidenedAboutTheirMeansToTheLargerRatio)
{
    double t0 = 120, b0 = 100, t1 = 60, b1 = 40;
    ASSERT_TRUE(CDuelChartWnd::WidenToOneRatio(t0, b0, t1, b1));
    EXPECT_NEAR(std::sqrt(12000.0 * 1.5), t0, 1e-9);
    EXPECT_NEAR(std::sqrt(12000.0 / 1.5), b0, 1e-9);
    EXPECT_NEAR(134.16, t0, 0.01);
    EXPECT_NEAR(89.44, b0, 0.01);
    EXPECT_EQ(60, t1);
    EXPECT_EQ(40, b1);
    EXPECT_NEAR(t0 / b0, t1 / b1, 1e-9);

    // The other way round: the compared series is widened.
    t0 = 60, b0 = 40, t1 = 120, b1 = 100;
    ASSERT_TRUE(CDuelChartWnd::WidenToOneRatio(t0, b0, t1, b1));
    EXPECT_EQ(60, t0);
    EXPECT_NEAR(134.16, t1, 0.01);
}

TEST(DuelChartRules, ASeriesWithoutABarInViewIsNotWidened)
{
    // The start values of a series without bars, a zero bottom, a reversed range.
    const double cases[][4] = {{-100000000.0, 100000000.0, 60, 40},
                               {120, 100, -100000000.0, 100000000.0},
                               {120, 0, 60, 40},
                               {100, 120, 60, 40}};
    for (const auto& c : cases)
    {
        double t0 = c[0], b0 = c[1], t1 = c[2], b1 = c[3];
        EXPECT_FALSE(CDuelChartWnd::WidenToOneRatio(t0, b0, t1, b1)) << c[0] << " " << c[2];
        EXPECT_EQ(c[0], t0);
        EXPECT_EQ(c[1], b0);
        EXPECT_EQ(c[2], t1);
        EXPECT_EQ(c[3], b1);
    }
}

TEST(DuelChartRules, TheRightMarginFollowsTheVisibleCount)
{
    struct Case
    {
        int nFreq, nVisible, nMargin;
    };
    const Case cases[] = {{8, 0, 0}, {8, 1, 0}, {8, 3, 2}, {8, 4, 3}, {8, 10, 3}, {1, 10, 2}, {1, 3, 2}, {1, 50, 10}};
    for (const Case& c : cases)
        EXPECT_EQ(c.nMargin, CDuelChartWnd::CalcMargin(c.nFreq, c.nVisible)) << c.nFreq << " " << c.nVisible;
    EXPECT_EQ(1, CDuelChartWnd::CalcVisible(2, 6));
    EXPECT_EQ(1, CDuelChartWnd::CalcVisible(5, 6));
    EXPECT_EQ(10, CDuelChartWnd::CalcVisible(62, 6));
}

// ---------------------------------------------------------------------------------------------
// The window

TEST_F(DuelChartWndTest, MainAndComparedClosesAreScaledToOneRatio)
{
    SetHistory(KCHART_FREQ_DAY, Days(TAFixtureAddDays(kDay, -21), 21, 100), TAFixtureAddDays(kDay, -1));
    SetHistoryOf(kIndex, Days(TAFixtureAddDays(kDay, -21), 21, 40));
    OpenDuel(kIndex);
    CDuelChartWnd* p = Duel();
    // One entry per slot, the last day repeated over the empty slots.
    ASSERT_EQ((size_t)p->GetVisible(), p->GetTimeLine().size());
    EXPECT_EQ(TAFixtureAddDays(kDay, -1), p->GetTimeLine().back().m_nDate);
    EXPECT_TRUE(p->HasCompareLine());
    EXPECT_NEAR(134.16, p->GetTop(0), 0.01);
    EXPECT_NEAR(89.44, p->GetBottom(0), 0.01);
    EXPECT_EQ(60, p->GetTop(1));
    EXPECT_EQ(40, p->GetBottom(1));
    // Both lines have a point per day.
    CArray<CPoint, CPoint> pts;
    CArray<int, int> host;
    EXPECT_EQ(21, p->GetLinePoints(0, pts, host));
    EXPECT_EQ(21, p->GetLinePoints(1, pts, host));
}

TEST_F(DuelChartWndTest, ComparedBarsOnDaysWithoutAMainBarAreLeftOutAndTheLineBreaks)
{
    // The main symbol misses day 10; the compared one has every day.
    std::vector<OVServiceBar> main = Days(TAFixtureAddDays(kDay, -21), 21, 100);
    main.erase(main.begin() + 10);
    SetHistory(KCHART_FREQ_DAY, main, TAFixtureAddDays(kDay, -1));
    // The compared symbol misses day 5.
    std::vector<OVServiceBar> index = Days(TAFixtureAddDays(kDay, -21), 21, 40);
    index.erase(index.begin() + 5);
    SetHistoryOf(kIndex, index);
    OpenDuel(kIndex);
    CDuelChartWnd* p = Duel();
    CArray<CPoint, CPoint> pts;
    CArray<int, int> host;
    // 20 main days; the compared bar of day 10 has no main bar, day 5 has no compared bar.
    ASSERT_EQ(19, p->GetLinePoints(1, pts, host));
    for (INT_PTR i = 0; i < host.GetSize(); ++i)
    {
        const CTimeLine& t = p->GetTimeLine()[(size_t)host[i]];
        EXPECT_NE(TAFixtureAddDays(kDay, -21 + 10), t.m_nDate);
        EXPECT_NE(TAFixtureAddDays(kDay, -21 + 5), t.m_nDate);
    }
    // The line does not cross the gap of day 5: nothing of the compared colour between the
    // points of days 4 and 6 at the rows between them.
    std::unique_ptr<CDibCanvas> canvas = PaintDuel();
    int nGap = -1;
    for (INT_PTR i = 1; i < host.GetSize(); ++i)
        if (host[i] - host[i - 1] == 2)
            nGap = (int)i;
    ASSERT_GT(nGap, 0);
    const CPoint a = pts[nGap - 1], b = pts[nGap];
    const CRect rcGap(a.x + 2, std::min(a.y, b.y) - 3, b.x - 1, std::max(a.y, b.y) + 4);
    EXPECT_EQ(0, canvas->Count(rcGap, Scheme(222)));
    // A joined stretch is drawn.
    const CPoint c = pts[1], d = pts[2];
    EXPECT_GT(canvas->Count(CRect(c.x + 1, std::min(c.y, d.y) - 1, d.x, std::max(c.y, d.y) + 2), Scheme(222)), 0);
}

TEST_F(DuelChartWndTest, TheSameSymbolDrawsOneTitleLineOneLineAndTheMainScaleTwice)
{
    SetHistory(KCHART_FREQ_DAY, Days(TAFixtureAddDays(kDay, -21), 21, 100), TAFixtureAddDays(kDay, -1));
    OpenDuel(kID);
    CDuelChartWnd* p = Duel();
    EXPECT_FALSE(p->HasCompareLine());
    EXPECT_TRUE(p->GetCompareSymbolRect().IsRectEmpty());
    EXPECT_EQ(p->GetTitleArea(), p->GetMainSymbolRect() | p->GetTitleArea());
    CArray<CPoint, CPoint> pts;
    CArray<int, int> host;
    EXPECT_EQ(0, p->GetLinePoints(1, pts, host));
    EXPECT_EQ(21, p->GetLinePoints(0, pts, host));
    // Both axes carry the main range: no widening.
    EXPECT_EQ(120, p->GetTop(0));
    EXPECT_EQ(100, p->GetBottom(0));

    // The left axis shows the same labels as the right one: compare their text pixels row by row.
    std::unique_ptr<CDibCanvas> canvas = PaintDuel();
    const CRect& rcL = p->GetLeftAxisRect();
    const CRect& rcR = p->GetRightAxisRect();
    int nRowsL = 0, nRowsR = 0, nSame = 0;
    for (int y = p->GetPlotArea().top; y < p->GetPlotArea().bottom; ++y)
    {
        const BOOL bL = canvas->Count(CRect(rcL.left, y, rcL.right, y + 1), Scheme(21)) > 0;
        const BOOL bR = canvas->Count(CRect(rcR.left, y, rcR.right, y + 1), Scheme(21)) > 0;
        nRowsL += bL;
        nRowsR += bR;
        nSame += bL == bR;
    }
    EXPECT_GT(nRowsR, 10);
    EXPECT_EQ(nRowsR, nRowsL);
    EXPECT_EQ(p->GetPlotArea().Height(), nSame);

    // Two symbols: two title lines, the compared scale at the left.
    Mode()->SetCompareSymbolAll(kIndex);
    SetHistoryOf(kIndex, Days(TAFixtureAddDays(kDay, -21), 21, 40));
    ASSERT_TRUE(p->Recalc());
    EXPECT_TRUE(p->HasCompareLine());
    EXPECT_FALSE(p->GetCompareSymbolRect().IsRectEmpty());
    EXPECT_GE(p->GetCompareSymbolRect().top, p->GetMainSymbolRect().bottom);
}

TEST_F(DuelChartWndTest, PageUpAtTheRangesStartNeitherReloadsNorRepaints)
{
    SetHistory(KCHART_FREQ_DAY, Days(TAFixtureAddDays(kDay, -300), 300, 100), TAFixtureAddDays(kDay, -1));
    SetHistoryOf(kIndex, Days(TAFixtureAddDays(kDay, -300), 300, 40));
    OpenDuel(kIndex);
    CDuelChartWnd* p = Duel();
    ASSERT_GT(p->GetTotal(), p->GetVisible());
    // Page Up moves a page less one bar to the left.
    const int nFirst = p->GetFirst();
    p->OnKey(VK_PRIOR, 1, 0);
    EXPECT_EQ(std::max(0, nFirst - (p->GetVisible() - 1)), p->GetFirst());
    // To the start; a move past it is cut there.
    for (int i = 0; i < 20 && p->GetFirst() > 0; ++i)
        p->OnKey(VK_PRIOR, 1, 0);
    ASSERT_EQ(0, p->GetFirst());
    EXPECT_EQ(p->GetVisible() - 1, p->GetLast());
    EXPECT_EQ(TAFixtureAddDays(kDay, -300), p->GetTimeLine()[0].m_nDate);
    PumpMessages();
    p->ValidateRect(NULL);
    const size_t nReads = feed.histReads.size();
    p->OnKey(VK_PRIOR, 1, 0);
    EXPECT_EQ(nReads, feed.histReads.size());
    CRgn rgn;
    EXPECT_FALSE(HasUpdate(rgn));
    EXPECT_EQ(0, p->GetFirst());
}

TEST_F(DuelChartWndTest, AStoredRegressionLineRepaintsThePlotOnEveryTick)
{
    SetQuote(kDay, 120, 121, 119, 1000);
    SetHistory(KCHART_FREQ_DAY, Days(TAFixtureAddDays(kDay, -21), 21, 100), TAFixtureAddDays(kDay, -1));
    SetHistoryOf(kIndex, Days(TAFixtureAddDays(kDay, -21), 21, 40));
    OpenDuel(kIndex);
    Mode()->SetShowHighLowPrice(0);
    CDuelChartWnd* p = Duel();
    const std::vector<BYTE> payload = ScriptedEventPayload(kID, {1});
    Trade(9 * 3600, 110, 10);
    Key()->OnKNSDataNotify(5, (LPARAM)payload.data());
    p->OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)payload.data()), 1);
    PumpMessages();

    // A tick that changes nothing but today's bar: the plot's old bars stay.
    const CPoint ptOld(p->GetPlotArea().left + 20, p->GetPlotArea().CenterPoint().y);
    Trade(9 * 3600 + 1, 111, 10);
    Key()->OnKNSDataNotify(5, (LPARAM)payload.data());
    p->ValidateRect(NULL);
    p->OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)payload.data()), 1);
    CRgn before;
    HasUpdate(before);
    EXPECT_FALSE(before.PtInRegion(ptOld));

    // A regression line of this chart (key "4") at the frequency: the whole plot on every tick.
    CToolObject tool;
    tool.m_nType = 11;
    tool.SetSymbolID("4");
    tool.m_nFreq = KCHART_FREQ_DAY;
    tool.m_points[0].m_dPrice = 105;
    tool.m_points[0].m_nDate = TAFixtureAddDays(kDay, -10);
    tool.m_points[1].m_dPrice = 115;
    tool.m_points[1].m_nDate = TAFixtureAddDays(kDay, -2);
    ASSERT_TRUE(Pane()->GetRecord()->AddToolObject(tool));
    for (int k = 0; k < 2; ++k)
    {
        Trade(9 * 3600 + 2 + k, 111 - k, 10);
        Key()->OnKNSDataNotify(5, (LPARAM)payload.data());
        p->ValidateRect(NULL);
        p->OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)payload.data()), 1);
        CRgn rgn;
        ASSERT_TRUE(HasUpdate(rgn));
        EXPECT_TRUE(rgn.PtInRegion(ptOld)) << k;
        EXPECT_TRUE(rgn.PtInRegion(p->GetPlotArea().left + 1, p->GetPlotArea().bottom - 2)) << k;
    }
    // Another chart's key does not.
    Pane()->GetRecord()->RemoveToolObjects(NULL, 0);
    tool.SetSymbolID("2");
    ASSERT_TRUE(Pane()->GetRecord()->AddToolObject(tool));
    Trade(9 * 3600 + 9, 111, 10);
    Key()->OnKNSDataNotify(5, (LPARAM)payload.data());
    p->ValidateRect(NULL);
    p->OnDataNotify(CQuoteNotice(KNN_TICKCHANGE, (LPARAM)payload.data()), 1);
    CRgn after;
    HasUpdate(after);
    EXPECT_FALSE(after.PtInRegion(ptOld));
}

TEST_F(DuelChartWndTest, ASeriesWithNoBarInViewRescalesWithoutNaN)
{
    SetHistory(KCHART_FREQ_DAY, Days(TAFixtureAddDays(kDay, -21), 21, 100), TAFixtureAddDays(kDay, -1));
    // The compared symbol's days all lie before the main symbol's.
    SetHistoryOf(kIndex, Days(TAFixtureAddDays(kDay, -200), 21, 40));
    OpenDuel(kIndex);
    CDuelChartWnd* p = Duel();
    CArray<CPoint, CPoint> pts;
    CArray<int, int> host;
    EXPECT_EQ(0, p->GetLinePoints(1, pts, host));
    for (int s = 0; s < 2; ++s)
    {
        EXPECT_TRUE(std::isfinite(p->GetTop(s))) << s;
        EXPECT_TRUE(std::isfinite(p->GetBottom(s))) << s;
        EXPECT_GE(p->GetTop(s), p->GetBottom(s)) << s;
    }
    // The main range is its own, not widened against nothing.
    EXPECT_EQ(120, p->GetTop(0));
    EXPECT_EQ(100, p->GetBottom(0));
    int nChanged = -1;
    EXPECT_EQ(1, p->Rescale(TRUE, &nChanged));
    EXPECT_EQ(0, nChanged);
    EXPECT_EQ(120, p->GetTop(0));
    std::unique_ptr<CDibCanvas> canvas = PaintDuel();
    EXPECT_GT(canvas->Count(p->GetPlotArea(), Scheme(223)), 20);
}

TEST_F(DuelChartWndTest, VisibleCountsGiveTheirMargins)
{
    SetHistory(KCHART_FREQ_DAY, Days(TAFixtureAddDays(kDay, -300), 300, 100), TAFixtureAddDays(kDay, -1));
    SetHistoryOf(kIndex, Days(TAFixtureAddDays(kDay, -300), 300, 40));
    OpenDuel(kIndex);
    CDuelChartWnd* p = Duel();
    // The newest bar sits three slots left of the last one.
    EXPECT_EQ(3, p->GetMargin());
    EXPECT_EQ(p->GetTotal() - 1, p->GetLast());
    EXPECT_EQ(300 + 3, p->GetTotal());
    const int nBarWidth = Mode()->GetBarWidth();
    // A plot of three bars keeps two empty slots.
    const int nCx = p->GetPlotArea().Width() - 3 * nBarWidth - 2;
    CRect rc;
    p->GetClientRect(&rc);
    p->MoveWindow(0, 0, rc.Width() - nCx, rc.Height(), TRUE);
    PumpMessages();
    ASSERT_EQ(3, p->GetVisible());
    EXPECT_EQ(2, p->GetMargin());
}

TEST_F(DuelChartWndTest, PaintsBothTitlesAxesAndLines)
{
    SetQuote(kDay, 120, 121, 119, 1000);
    SetHistory(KCHART_FREQ_DAY, Days(TAFixtureAddDays(kDay, -80), 80, 100), TAFixtureAddDays(kDay, -1));
    SetHistoryOf(kIndex, Days(TAFixtureAddDays(kDay, -80), 80, 40));
    OpenDuel(kIndex);
    CDuelChartWnd* p = Duel();
    std::unique_ptr<CDibCanvas> canvas = PaintDuel();
    // A picture of the chart for looking at it (OVK_DUEL_CHART_PNG names the file).
    if (const char* pszOut = getenv("OVK_DUEL_CHART_PNG"))
    {
        CRect rc;
        p->GetClientRect(&rc);
        EXPECT_TRUE(SavePanelPng(*canvas, rc.Width(), rc.Height(), pszOut));
    }
    const CRect& rcPlot = p->GetPlotArea();
    EXPECT_EQ(Scheme(20), canvas->Pixel(1, 1));
    EXPECT_EQ(Scheme(70), canvas->Pixel(rcPlot.left, rcPlot.CenterPoint().y));
    // Main line in "KChart_Line2", compared in "KChart_Line1", both in the plot.
    EXPECT_GT(canvas->Count(rcPlot, Scheme(223)), 30);
    EXPECT_GT(canvas->Count(rcPlot, Scheme(222)), 30);
    // Value labels on both axes, time labels under the plot.
    EXPECT_GT(canvas->Count(p->GetLeftAxisRect(), Scheme(21)), 10);
    EXPECT_GT(canvas->Count(p->GetRightAxisRect(), Scheme(21)), 10);
    EXPECT_GT(canvas->Count(p->GetTimeAxisRect(), Scheme(74)), 10);
    // Two title lines: the compared symbol's in its own colour under the main one's.
    CRect rcLower = p->GetTitleArea();
    rcLower.top = p->GetMainSymbolRect().bottom;
    CRect rcUpper = p->GetTitleArea();
    rcUpper.bottom = p->GetMainSymbolRect().bottom;
    EXPECT_GT(canvas->Count(rcLower, Scheme(222)) + canvas->Count(rcLower, Scheme(21)), 10);
    EXPECT_GT(canvas->Count(rcUpper, Scheme(223)) + canvas->Count(rcUpper, Scheme(21)), 10);
}

TEST_F(DuelChartWndTest, TheToolsSeeOnePanelWithKeyFour)
{
    SetHistory(KCHART_FREQ_DAY, Days(TAFixtureAddDays(kDay, -21), 21, 100), TAFixtureAddDays(kDay, -1));
    SetHistoryOf(kIndex, Days(TAFixtureAddDays(kDay, -21), 21, 40));
    OpenDuel(kIndex);
    CDuelChartWnd* p = Duel();
    EXPECT_EQ(0x3002, p->GetToolFlags());
    EXPECT_EQ(1, p->GetPanelCount());
    CString strKey;
    p->GetPanelKey(3, strKey);
    EXPECT_EQ("4", strKey);
    EXPECT_EQ(0, p->FindPanel("2"));
    PanelInfo info = {};
    ASSERT_TRUE(p->GetPanelInfo(0, info));
    EXPECT_EQ(p->GetPlotArea(), CRect(info.rect));
    // A point over the line maps to its bar and back to the same x.
    CArray<CPoint, CPoint> pts;
    CArray<int, int> host;
    ASSERT_EQ(21, p->GetLinePoints(0, pts, host));
    ChartPos pos = {};
    ASSERT_TRUE(p->PointToChart(0, CPoint(pts[5].x, p->GetPlotArea().CenterPoint().y), pos));
    EXPECT_EQ(host[5], pos.bar);
    EXPECT_EQ(p->GetTimeLine()[(size_t)host[5]].m_nDate, pos.date);
    EXPECT_EQ(105, pos.close);
    EXPECT_GE(pos.value, p->GetBottom(0));
    EXPECT_LE(pos.value, p->GetTop(0));
    CPoint pt;
    ASSERT_TRUE(p->ChartToPoint(0, pos, pt));
    EXPECT_NEAR(pts[5].x, pt.x, 2);
    EXPECT_NEAR(p->GetPlotArea().CenterPoint().y, pt.y, 2);
    // Found by date.
    BOOL bVisible = FALSE;
    ChartPos found = {};
    ASSERT_TRUE(p->LocateByDateTime(0, 8, pos.date, pos.time, 110, found, bVisible));
    EXPECT_TRUE(bVisible);
    EXPECT_EQ(pos.bar, found.bar);
}

TEST_F(DuelChartWndTest, TheToolsValueShowsOnBothAxesAtOneRow)
{
    SetHistory(KCHART_FREQ_DAY, Days(TAFixtureAddDays(kDay, -21), 21, 100), TAFixtureAddDays(kDay, -1));
    SetHistoryOf(kIndex, Days(TAFixtureAddDays(kDay, -21), 21, 40));
    OpenDuel(kIndex);
    CDuelChartWnd* p = Duel();
    ChartPos pos = {};
    pos.bar = 3;
    // The main range's middle is the compared range's middle too.
    const double dMid = (p->GetTop(0) + p->GetBottom(0)) / 2;
    p->ShowValueLabel(dMid, 0, pos, 0, TRUE);
    CString strMain, strCmp;
    p->GetValueLabel(0).GetWindowText(strMain);
    p->GetValueLabel(1).GetWindowText(strCmp);
    EXPECT_TRUE(p->GetValueLabel(0).IsWindowVisible());
    EXPECT_TRUE(p->GetValueLabel(1).IsWindowVisible());
    EXPECT_EQ(0, strMain.Find("111")) << (LPCSTR)strMain;
    EXPECT_EQ(0, strCmp.Find("50")) << (LPCSTR)strCmp;
    CRect rcMain, rcCmp;
    p->GetValueLabel(0).GetWindowRect(&rcMain);
    p->GetValueLabel(1).GetWindowRect(&rcCmp);
    p->ScreenToClient(&rcMain);
    p->ScreenToClient(&rcCmp);
    EXPECT_EQ(rcMain.CenterPoint().y, rcCmp.CenterPoint().y);
    EXPECT_NEAR(p->GetPlotArea().CenterPoint().y, rcMain.CenterPoint().y, 2);
    EXPECT_EQ(p->GetRightAxisRect().left, rcMain.left);
    EXPECT_EQ(p->GetLeftAxisRect().left, rcCmp.left);
    // Hidden again without the show flag.
    p->ShowValueLabel(dMid, 0, pos, 0, FALSE);
    EXPECT_FALSE(p->GetValueLabel(0).IsWindowVisible());
    EXPECT_FALSE(p->GetValueLabel(1).IsWindowVisible());
}

TEST_F(DuelChartWndTest, TipsNameTheSymbolOfTheLineUnderTheCursor)
{
    SetHistory(KCHART_FREQ_DAY, Days(TAFixtureAddDays(kDay, -21), 21, 100), TAFixtureAddDays(kDay, -1));
    SetHistoryOf(kIndex, Days(TAFixtureAddDays(kDay, -21), 21, 40));
    OpenDuel(kIndex);
    CDuelChartWnd* p = Duel();
    CArray<CPoint, CPoint> pts0, pts1;
    CArray<int, int> host;
    ASSERT_EQ(21, p->GetLinePoints(0, pts0, host));
    ASSERT_EQ(21, p->GetLinePoints(1, pts1, host));
    // The two lines cross: take points where they lie apart.
    const int i = std::abs(pts0[2].y - pts1[2].y) > 8 ? 2 : 18;
    ASSERT_GT(std::abs(pts0[i].y - pts1[i].y), 8);
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    EXPECT_EQ(0, p->OnToolHitTest(pts0[i], &ti));
    EXPECT_EQ(1, p->OnToolHitTest(pts1[i], NULL));
    EXPECT_EQ(-1, p->OnToolHitTest(CPoint(pts0[i].x, (pts0[i].y + pts1[i].y) / 2), NULL));

    for (UINT_PTR id = 0; id < 2; ++id)
    {
        TOOLTIPTEXTA tip = {};
        // From a child window standing in for the tip window.
        tip.hdr.hwndFrom = p->GetValueLabel(0).m_hWnd;
        tip.hdr.idFrom = id;
        tip.hdr.code = TTN_NEEDTEXTA;
        p->SendMessage(WM_NOTIFY, 0, (LPARAM)&tip);
        EXPECT_STREQ(id == 0 ? Key()->GetName() : p->GetSecondStockKey()->GetName(), tip.szText) << id;
    }
    EXPECT_STREQ(kIndex, p->GetSecondStockKey()->GetName());
    TOOLTIPTEXTW wide = {};
    wide.hdr.hwndFrom = p->GetValueLabel(0).m_hWnd;
    wide.hdr.idFrom = 1;
    wide.hdr.code = TTN_NEEDTEXTW;
    p->SendMessage(WM_NOTIFY, 0, (LPARAM)&wide);
    EXPECT_STREQ(L"IX0001", wide.szText);
}

TEST_F(DuelChartWndTest, ZoomStepsReloadAndStopAtTheirEnds)
{
    SetHistory(KCHART_FREQ_DAY, Days(TAFixtureAddDays(kDay, -300), 300, 100), TAFixtureAddDays(kDay, -1));
    SetHistoryOf(kIndex, Days(TAFixtureAddDays(kDay, -300), 300, 40));
    OpenDuel(kIndex);
    CDuelChartWnd* p = Duel();
    const int nVisible = p->GetVisible();
    p->OnZoomCommand(8553);
    EXPECT_LT(p->GetVisible(), nVisible);
    EXPECT_EQ(p->GetTotal() - 1, p->GetLast());
    // Wider until the widest step; one more changes nothing.
    while (Mode()->ZoomIn())
    {
    }
    p->OnZoomCommand(8554);
    EXPECT_EQ(nVisible, p->GetVisible());
    for (int k = 0; k < 40; ++k)
        p->OnZoomCommand(8553);
    const int nWidest = p->GetVisible();
    PumpMessages();
    p->ValidateRect(NULL);
    const size_t nReads = feed.histReads.size();
    p->OnZoomCommand(8553);
    EXPECT_EQ(nWidest, p->GetVisible());
    EXPECT_EQ(nReads, feed.histReads.size());
    CRgn rgn;
    EXPECT_FALSE(HasUpdate(rgn));
}

TEST_F(DuelChartWndTest, ChangedHistoryRecalculatesAndANoticeWithoutChangeDoesNothing)
{
    SetHistory(KCHART_FREQ_DAY, Days(TAFixtureAddDays(kDay, -21), 21, 100), TAFixtureAddDays(kDay, -1));
    SetHistoryOf(kIndex, Days(TAFixtureAddDays(kDay, -21), 21, 40));
    OpenDuel(kIndex);
    CDuelChartWnd* p = Duel();
    EXPECT_EQ(60, p->GetTop(1));
    // The index's history grows by a day; the main symbol's stays.
    SetHistoryOf(kIndex, Days(TAFixtureAddDays(kDay, -21), 21, 30));
    p->OnDataNotify(CQuoteNotice(KNN_HISTDATACHANGE, 0), 1);
    EXPECT_EQ(50, p->GetTop(1));
    EXPECT_EQ(30, p->GetBottom(1));
    // Nothing changed for either key: nothing is done.
    SetHistoryOf(kIndex, Days(TAFixtureAddDays(kDay, -21), 21, 20));
    p->OnDataNotify(CQuoteNotice(KNN_HISTDATACHANGE, 0), 0);
    EXPECT_EQ(50, p->GetTop(1));
}

TEST_F(DuelChartWndTest, HighAndLowLabelsOfTheComparedLineGiveWayToTheMainOnes)
{
    // Both series peak and bottom on the same days: the compared labels would sit on the main ones.
    SetHistory(KCHART_FREQ_DAY, Days(TAFixtureAddDays(kDay, -21), 21, 100), TAFixtureAddDays(kDay, -1));
    SetHistoryOf(kIndex, Days(TAFixtureAddDays(kDay, -21), 21, 40));
    OpenDuel(kIndex);
    CDuelChartWnd* p = Duel();
    Mode()->SetShowHighLowPrice(1);
    ASSERT_TRUE(p->Recalc());
    std::unique_ptr<CDibCanvas> canvas = PaintDuel();
    const CRect rcHigh = p->GetMainEngine().GetHighLabelRect();
    const CRect rcLow = p->GetMainEngine().GetLowLabelRect();
    ASSERT_FALSE(rcHigh.IsRectEmpty());
    ASSERT_FALSE(rcLow.IsRectEmpty());
    // The main labels in the main line's colour; no compared colour inside them.
    EXPECT_GT(canvas->Count(rcHigh, Scheme(223)), 5);
    EXPECT_GT(canvas->Count(rcLow, Scheme(223)), 5);
    EXPECT_EQ(0, canvas->Count(rcHigh, Scheme(222)));
    EXPECT_EQ(0, canvas->Count(rcLow, Scheme(222)));

    // Without the flag no label is drawn: the rows above the newest point hold no main colour.
    Mode()->SetShowHighLowPrice(0);
    canvas = PaintDuel();
    CRect rcAbove = rcHigh;
    rcAbove.bottom -= 3;
    EXPECT_EQ(0, canvas->Count(rcAbove, Scheme(223)));
}

TEST_F(DuelChartWndTest, AToolsPositionStepsThroughTheBarsAndScrollsAtTheViewsEdge)
{
    SetHistory(KCHART_FREQ_DAY, Days(TAFixtureAddDays(kDay, -300), 300, 100), TAFixtureAddDays(kDay, -1));
    SetHistoryOf(kIndex, Days(TAFixtureAddDays(kDay, -300), 300, 40));
    OpenDuel(kIndex);
    CDuelChartWnd* p = Duel();
    const int nData = 300 - p->GetFirst();
    // On the newest bar the window follows it.
    ChartPos from = {};
    from.bar = nData - 2;
    ChartPos to = {};
    int nPanel = -1;
    BOOL bAbove = TRUE, bBelow = TRUE;
    ASSERT_TRUE(p->StepPosition(0, from, to, 1, 0, nPanel, bAbove, bBelow));
    EXPECT_EQ(0, nPanel);
    EXPECT_FALSE(bAbove);
    EXPECT_EQ(nData - 1, to.bar);
    EXPECT_EQ(TAFixtureAddDays(kDay, -1), to.date);
    EXPECT_EQ(399, to.close);
    EXPECT_EQ(399, to.value);
    EXPECT_TRUE(p->m_bFollowNewest);
    p->UpdateFollowLatest(0, to.date, to.time, 0, to.value);
    EXPECT_TRUE(p->m_bFollowNewest);
    // Past the newest bar nothing moves.
    ChartPos again = {};
    EXPECT_FALSE(p->StepPosition(0, to, again, 1, 0, nPanel, bAbove, bBelow));
    // Left of the first bar shown the view scrolls one bar.
    const int nFirst = p->GetFirst();
    ChartPos left = {};
    from = to;
    from.bar = 0;
    ASSERT_TRUE(p->StepPosition(0, from, left, -1, 0, nPanel, bAbove, bBelow));
    EXPECT_EQ(nFirst - 1, p->GetFirst());
    EXPECT_EQ(0, left.bar);
    EXPECT_EQ(TAFixtureAddDays(kDay, -300 + nFirst - 1), left.date);
    EXPECT_FALSE(p->m_bFollowNewest);
    // The position is in view and so is the newest bar (the margin took the step): followed;
    // a day out of view is not.
    p->UpdateFollowLatest(0, left.date, left.time, 0, left.value);
    EXPECT_TRUE(p->m_bFollowNewest);
    p->UpdateFollowLatest(0, TAFixtureAddDays(kDay, -300), 0, 0, left.value);
    EXPECT_FALSE(p->m_bFollowNewest);
    // A pixel step keeps the bar and moves the value up.
    ChartPos up = {};
    ASSERT_TRUE(p->StepPosition(0, left, up, 0, -10, nPanel, bAbove, bBelow));
    EXPECT_EQ(left.bar, up.bar);
    EXPECT_GT(up.value, left.value);
}

// The inspector's rows: the n-th row of a label.
const InspectItem* FindRow(const std::vector<InspectItem>& items, const char* pszLabel, int nth = 0)
{
    for (const InspectItem& item : items)
        if (item.label == pszLabel && nth-- == 0)
            return &item;
    return NULL;
}

class DuelChartToolsTest : public DuelChartWndTest
{
protected:
    // 2330 on 21 days closing 100 up; the index closing 40 up, without a bar on day 10.
    void OpenWithGap()
    {
        SetHistory(KCHART_FREQ_DAY, Days(TAFixtureAddDays(kDay, -21), 21, 100), TAFixtureAddDays(kDay, -1));
        std::vector<OVServiceBar> index = Days(TAFixtureAddDays(kDay, -21), 21, 40);
        index.erase(index.begin() + 10);
        SetHistoryOf(kIndex, index);
        OpenDuel(kIndex);
        ASSERT_EQ(0, Duel()->GetFirst());
    }
    // What the tools get for a day of the time line with the cursor on the plot's middle row.
    ChartPos At(int nDay)
    {
        CDuelChartWnd* p = Duel();
        CArray<CPoint, CPoint> pts;
        CArray<int, int> host;
        p->GetLinePoints(0, pts, host);
        ChartPos pos = {};
        pos.bar = -1;
        for (INT_PTR i = 0; i < host.GetSize(); ++i)
            if (host[i] == nDay)
                static_cast<CToolPaneBase*>(p)->PointToChart(0, CPoint(pts[i].x, p->GetPlotArea().CenterPoint().y),
                                                             pos);
        return pos;
    }
    static INT32 DayOf(int i) { return TAFixtureAddDays(kDay, -21 + i); }
};

TEST_F(DuelChartToolsTest, TheInspectorNamesBothSymbolsInTheirLinesColours)
{
    OpenWithGap();
    CToolPaneBase* pPane = Duel();
    const ChartPos pos = At(15);
    ASSERT_EQ(15, pos.bar);
    ASSERT_EQ(DayOf(15), pos.date);
    std::vector<InspectItem> items;
    const int n = pPane->GetInspectItems(0, pos, items);
    ASSERT_EQ((int)items.size(), n);
    // One time row: the compared symbol's rows follow without theirs.
    ASSERT_TRUE(FindRow(items, "時間") != NULL);
    EXPECT_TRUE(FindRow(items, "時間", 1) == NULL);
    CString strDate;
    strDate.Format("%02d/%02d/%02d", pos.date / 10000, pos.date / 100 % 100, pos.date % 100);
    EXPECT_EQ(strDate, FindRow(items, "時間")->text);
    const InspectItem* pMain = FindRow(items, "商品名稱");
    const InspectItem* pCmp = FindRow(items, "商品名稱", 1);
    ASSERT_TRUE(pMain != NULL && pCmp != NULL);
    ASSERT_TRUE(Duel()->GetSecondStockKey() != NULL);
    EXPECT_EQ(Duel()->GetStockKey()->GetName(), pMain->text);
    EXPECT_EQ(Duel()->GetSecondStockKey()->GetName(), pCmp->text);
    EXPECT_NE(pMain->text, pCmp->text);
    EXPECT_LT(pMain, pCmp);
    // Each symbol's rows in the colour of its line: the main line's 223, the compared one's 222.
    EXPECT_EQ(Scheme(223), pMain->colour);
    EXPECT_EQ(Scheme(222), pCmp->colour);
    const InspectItem* pMainClose = FindRow(items, "收");
    const InspectItem* pCmpClose = FindRow(items, "收", 1);
    ASSERT_TRUE(pMainClose != NULL && pCmpClose != NULL);
    EXPECT_EQ(Scheme(223), pMainClose->colour);
    EXPECT_EQ(Scheme(222), pCmpClose->colour);
    EXPECT_EQ(0, pMainClose->text.Find("115")) << (LPCSTR)pMainClose->text;
    // The compared bar is the one of the same day (the index's 14th bar, day 10 missing).
    EXPECT_EQ(0, pCmpClose->text.Find("55")) << (LPCSTR)pCmpClose->text;
    // Each cursor row in its own symbol's scale at the same row.
    const InspectItem* pMainCursor = FindRow(items, "游標");
    const InspectItem* pCmpCursor = FindRow(items, "游標", 1);
    ASSERT_TRUE(pMainCursor != NULL && pCmpCursor != NULL);
    const double dMain = atof(pMainCursor->text), dCmp = atof(pCmpCursor->text);
    EXPECT_GT(dMain, 100);
    EXPECT_LT(dMain, 125);
    EXPECT_GT(dCmp, 45);
    EXPECT_LT(dCmp, 55);
    // On the day the index did not trade its rows have no prices.
    ASSERT_GT(pPane->GetInspectItems(0, At(10), items), 0);
    ASSERT_TRUE(FindRow(items, "收", 1) != NULL);
    EXPECT_EQ(CString("N/A"), FindRow(items, "收", 1)->text);
    EXPECT_EQ(0, FindRow(items, "收")->text.Find("110")) << (LPCSTR)FindRow(items, "收")->text;
}

TEST_F(DuelChartWndTest, TheInspectorOfOneSymbolAgainstItselfListsItOnce)
{
    SetHistory(KCHART_FREQ_DAY, Days(TAFixtureAddDays(kDay, -21), 21, 100), TAFixtureAddDays(kDay, -1));
    OpenDuel(kID);
    ChartPos pos = {};
    ASSERT_TRUE(Duel()->PointToChart(0, Duel()->GetPlotArea().CenterPoint(), pos));
    std::vector<InspectItem> items;
    ASSERT_GT(static_cast<CToolPaneBase*>(Duel())->GetInspectItems(0, pos, items), 0);
    EXPECT_TRUE(FindRow(items, "商品名稱") != NULL);
    EXPECT_TRUE(FindRow(items, "商品名稱", 1) == NULL);
}

TEST_F(DuelChartToolsTest, TheInspectedBarIsMarkedWhileItIsLoaded)
{
    OpenWithGap();
    CToolPaneBase* pPane = Duel();
    ChartPos pos = At(10);
    EXPECT_EQ(1, pPane->MarkInspectedBar(pos, KCHART_FREQ_DAY, 0));
    pos.date = TAFixtureAddDays(kDay, 30);
    EXPECT_EQ(0, pPane->MarkInspectedBar(pos, KCHART_FREQ_DAY, 0));
}

TEST_F(DuelChartToolsTest, ThePositionTextDescribesTheMainSymbolsBar)
{
    OpenWithGap();
    CString strText;
    static_cast<CToolPaneBase*>(Duel())->FormatPositionText(0, At(12), strText);
    CString strDate;
    strDate.Format("%02d/%02d/%02d", DayOf(12) / 10000, DayOf(12) / 100 % 100, DayOf(12) % 100);
    EXPECT_EQ(0, strText.Find(Duel()->GetStockKey()->GetName() + " " + strDate + " ")) << (LPCSTR)strText;
    EXPECT_GE(strText.Find("收:112"), 0) << (LPCSTR)strText;
}

TEST_F(DuelChartToolsTest, APositionMovedByABarLandsOnTheNextHostBar)
{
    OpenWithGap();
    CToolPaneBase* pPane = Duel();
    // From day 9 right: day 10, which the index did not trade, then day 11.
    ChartPos from = At(9), to = {};
    int nPanel = -1;
    BOOL bAbove = TRUE, bBelow = TRUE;
    ASSERT_TRUE(pPane->StepPosition(0, from, to, 1, 0, nPanel, bAbove, bBelow));
    EXPECT_EQ(0, nPanel);
    EXPECT_FALSE(bAbove);
    EXPECT_FALSE(bBelow);
    EXPECT_EQ(10, to.bar);
    EXPECT_EQ(DayOf(10), to.date);
    EXPECT_EQ(Duel()->GetTimeLine()[10].m_nDate, to.date);
    EXPECT_EQ(110, to.close);
    EXPECT_EQ(110, to.value);
    EXPECT_FALSE(Duel()->m_bFollowNewest);
    ChartPos next = {};
    ASSERT_TRUE(pPane->StepPosition(0, to, next, 1, 0, nPanel, bAbove, bBelow));
    EXPECT_EQ(11, next.bar);
    EXPECT_EQ(DayOf(11), next.date);
    // Back left by one.
    ChartPos back = {};
    ASSERT_TRUE(pPane->StepPosition(0, next, back, -1, 0, nPanel, bAbove, bBelow));
    EXPECT_EQ(10, back.bar);
    EXPECT_EQ(DayOf(10), back.date);
    // Found again by its date, and painted at its host bar's x.
    BOOL bVisible = FALSE;
    ChartPos found = {};
    ASSERT_TRUE(pPane->LocateByDateTime(0, KCHART_FREQ_DAY, to.date, to.time, to.value, found, bVisible));
    EXPECT_TRUE(bVisible);
    EXPECT_EQ(10, found.bar);
    // Onto the newest bar: followed.
    ChartPos last = At(19), newest = {};
    ASSERT_TRUE(pPane->StepPosition(0, last, newest, 1, 0, nPanel, bAbove, bBelow));
    EXPECT_EQ(20, newest.bar);
    EXPECT_TRUE(Duel()->m_bFollowNewest);
    // A pixel step keeps the bar and moves the value up; at the range's end nothing moves.
    ChartPos up = {};
    ASSERT_TRUE(pPane->StepPosition(0, to, up, 0, -10, nPanel, bAbove, bBelow));
    EXPECT_EQ(10, up.bar);
    EXPECT_GT(up.value, to.value);
    ChartPos past = {};
    EXPECT_FALSE(pPane->StepPosition(0, newest, past, 1, 0, nPanel, bAbove, bBelow));
}

TEST_F(DuelChartWndTest, ToolLabelsTakeTheModesFontSizeFourStepsSmaller)
{
    SetHistory(KCHART_FREQ_DAY, Days(TAFixtureAddDays(kDay, -21), 21, 100), TAFixtureAddDays(kDay, -1));
    SetHistoryOf(kIndex, Days(TAFixtureAddDays(kDay, -21), 21, 40));
    OpenDuel(kIndex);
    ASSERT_TRUE(Duel()->GetModeData() != NULL);
    ExpectToolFontFitting(*Duel(), *Duel()->GetModeData());
}

TEST_F(DuelChartWndTest, TheChartInTheProgramsColours)
{
    CColorSet& colors = ChartTestColors();
    ASSERT_TRUE(colors.LoadPresets(OVK_COLORSET_RESOURCE));
    ASSERT_TRUE(colors.SelectPreset(0));
    SetQuote(kDay, 120, 121, 119, 1000);
    SetIndexQuote(kDay, 60, 61, 59);
    // 2330 climbs 100 to 179, the index swings about 50.
    std::vector<OVServiceBar> main = Days(TAFixtureAddDays(kDay, -80), 80, 100);
    std::vector<OVServiceBar> index = Days(TAFixtureAddDays(kDay, -80), 80, 40);
    for (size_t i = 0; i < index.size(); ++i)
    {
        const INT32 c = 50 + (INT32)(10 * std::sin(i / 6.0));
        index[i] = TAFixtureBar(index[i].nDate, 0, c, 5000);
    }
    index.erase(index.begin() + 30, index.begin() + 33);
    SetHistory(KCHART_FREQ_DAY, main, TAFixtureAddDays(kDay, -1));
    SetHistoryOf(kIndex, index);
    OpenDuel(kIndex, 900, 600);
    CDuelChartWnd* p = Duel();
    std::unique_ptr<CDibCanvas> canvas = PaintDuel();
    EXPECT_GT(canvas->Count(p->GetPlotArea(), colors.GetColor(223)), 30);
    EXPECT_GT(canvas->Count(p->GetPlotArea(), colors.GetColor(222)), 30);
    EXPECT_GT(canvas->Count(p->GetRightAxisRect(), colors.GetColor(21)), 10);
    EXPECT_GT(canvas->Count(p->GetLeftAxisRect(), colors.GetColor(21)), 10);
    char szPath[MAX_PATH] = {};
    if (::GetEnvironmentVariableA("OVK_DUEL_PNG", szPath, MAX_PATH) > 0)
    {
        EXPECT_TRUE(SavePanelPng(*canvas, canvas->Width(), canvas->Height(), szPath)) << szPath;
    }
}

} // namespace
