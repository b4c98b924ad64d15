// The bid/ask pane in a page view of a test main frame: its chart, quote table and split window
// over the order statistics of a 09:00-13:30 session from the scripted feed, driven by window
// messages and read in pixels.
#include "AppContext.h"
#include "AppGlobals.h"
#include "BidAskChart.h"
#include "BidAskFixture.h"
#include "BidAskModeData.h"
#include "BidAskPaneWnd.h"
#include "BidAskQuoteTable.h"
#include "BidAskSplitWnd.h"
#include "DibCanvas.h"
#include "PageTestHost.h"
#include "PaintRecorder.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "ScriptedPaneFixture.h"
#include "TestPump.h"
#include "ovStock.h"

#include <gtest/gtest.h>

#include "TestFolder.h"
#include "TestQuoteData.h"

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

// Expected colours are written as indexes into the scripted pane's colour table. Pixels are
// compared with the returned COLORREF for exact equality, so a blended or shaded pixel does not
// count as a match.
COLORREF C(int n)
{
    return ScriptedPaneColors().GetColor(n);
}

// SetUp builds no view. Each test calls Lay itself, which leaves room to change the feed or the
// mode data before the windows exist. A test that needs another number of entries clears
// feed.symbols and adds its own symbol before that call.
class BidAskPaneTest : public CScriptedPaneFixture
{
protected:
    // The windows painted since the stage was laid.
    std::unique_ptr<CPaintRecorder> paints;

    BidAskPaneTest() : CScriptedPaneFixture(700, 500) {}
    void SetUp() override
    {
        // An ASSERT that fails inside the base SetUp returns from that function alone, so the
        // fatal state has to be asked for here before anything more is built on the fixture.
        CScriptedPaneFixture::SetUp();
        if (HasFatalFailure())
            return;
        paints.reset(new CPaintRecorder);
    }
    void TearDown() override
    {
        // The recorder is released before the base fixture is taken down, the reverse of the order
        // in SetUp, so its life lies inside that of the fixture.
        paints.reset();
        CScriptedPaneFixture::TearDown();
    }
    // There is one entry a minute and indexes count from 0, so bar 10 is 09:10, bar 60 is 10:00
    // and the newest entry is index 271. Many expected numbers below rest on this count.
    void AddSymbols() override { AddBidAskSymbol(feed, "TSE.TW", 272); }
    // Builds the page, fills its mode data and then creates the view from it. The ASSERT inside
    // returns from Lay and not from the calling test, so a failed creation is reported but the
    // test body still goes on.
    void Lay(const std::function<void(CBidAskModeData*)>& prepare = nullptr, int cx = 700, int cy = 500)
    {
        MakeColumnsPage(page, cx, cy, {7});
        CBidAskModeData* pMode = Mode();
        pMode->SetID("TSE.TW");
        // The callback runs after the symbol is set and before the view is created, so the pane is
        // built from the prepared settings instead of being changed afterwards.
        if (prepare)
            prepare(pMode);
        ASSERT_TRUE(view.CreateIn(&host, &page));
        // Messages posted during creation are handled here, before the modified mark is reset. In
        // the other order a late one could set the mark again and look like the effect of the
        // test.
        PumpMessages();
        // The value -1 serves as "not touched since the layout": a test expects 1 after a change
        // that marks the page and still -1 after one that must not.
        view.m_nModified = -1;
    }
    // This is the live settings object of the pane, found under the same number 7 that Lay puts on
    // the page. Changing it does not by itself bring the tab strip or the series up to date; tests
    // follow with RebuildTabs or Recalc where they depend on those.
    CBidAskModeData* Mode() { return dynamic_cast<CBidAskModeData*>(page.m_pPanes[0]->GetModeData(7)); }
    CBidAskPaneWnd* Pane() { return dynamic_cast<CBidAskPaneWnd*>(view.GetCellFrame(0)->GetPane()); }
    // Null when ShowChart is 0, even if a chart window still exists in the split window. The same
    // holds for Table and ShowTable.
    CBidAskChart* Chart() { return Pane()->GetSplitWnd().GetChart(); }
    CBidAskQuoteTable* Table() { return Pane()->GetSplitWnd().GetTable(); }

    // The chart painted into a canvas of its client size.
    static void PaintChart(CBidAskChart* pChart, CDibCanvas& canvas)
    {
        CRect rc(0, 0, canvas.Width(), canvas.Height());
        pChart->Paint(canvas.DC(), rc, FALSE);
    }
    // Counts exact matches in a half-open rectangle: right and bottom are not included. Points
    // outside the canvas are skipped, so a rectangle may reach past its edge without a bad pixel
    // read.
    static int Count(CDibCanvas& canvas, const CRect& rc, COLORREF clr)
    {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                if (x >= 0 && y >= 0 && x < canvas.Width() && y < canvas.Height() && canvas.Pixel(x, y) == clr)
                    ++n;
        return n;
    }
    // A canvas of this size has the same origin and extent as the client area, so rectangles
    // reported by the chart or the table can be used directly as pixel positions in it.
    static CSize ClientSize(CWnd* pWnd)
    {
        CRect rc;
        pWnd->GetClientRect(&rc);
        return rc.Size();
    }
    // Tells the pane that the feed has changed; adding to the feed is a separate step that must
    // come first. SendMessage returns after the pane has handled the notice, which is why the
    // payload can be a local vector.
    void Notify(int nCode)
    {
        std::vector<BYTE> payload = ScriptedEventPayload("TSE.TW", {2});
        Pane()->SendMessage(KN_NOTIFY_MESSAGE, nCode, (LPARAM)payload.data());
    }
};

} // namespace

TEST_F(BidAskPaneTest, ThePaneMakesChartAboveTableFromItsSettings)
{
    Lay();
    CBidAskPaneWnd* pPane = Pane();
    ASSERT_NE(pPane, nullptr);
    CBidAskSplitWnd& split = pPane->GetSplitWnd();
    ASSERT_EQ(2, split.GetPaneCount());
    ASSERT_NE(Chart(), nullptr);
    ASSERT_NE(Table(), nullptr);
    // Pane 0 is the upper one. This order is what lets other tests address the chart as pane 0 and
    // the table as pane 1.
    EXPECT_LT(split.GetPaneRect(0).top, split.GetPaneRect(1).top);
    EXPECT_EQ(pPane->GetChartWnd(), Chart());
    EXPECT_EQ(CBidAskPaneWnd::GetCellClass(0), RUNTIME_CLASS(CBidAskChart));
    EXPECT_EQ(CBidAskPaneWnd::GetCellClass(1), RUNTIME_CLASS(CBidAskQuoteTable));
    EXPECT_EQ(272, Chart()->GetSeries().GetCount());
    EXPECT_EQ(9001330, pPane->GetStockKey()->GetTradeTime(0));
    // The two labels share one id; the strip has its own.
    EXPECT_EQ(IDC_BIDASK_VALUELABEL, ::GetDlgCtrlID(Chart()->GetValueLabel().m_hWnd));
    EXPECT_EQ(IDC_BIDASK_VALUELABEL, ::GetDlgCtrlID(Chart()->GetTimeLabel().m_hWnd));
    EXPECT_NE(Chart()->GetValueLabel().m_hWnd, Chart()->GetTimeLabel().m_hWnd);
    EXPECT_EQ(IDC_BIDASK_TABSTRIP, ::GetDlgCtrlID(Chart()->GetTabStrip().GetSafeHwnd()));
}

TEST_F(BidAskPaneTest, TheChartDrawsGridLabelsHourLinesAndTheThreeSeries)
{
    Lay([](CBidAskModeData* m) { m->SetType(5); });
    CBidAskChart* pChart = Chart();
    const CSize sz = ClientSize(pChart);
    CDibCanvas canvas(sz.cx, sz.cy);
    PaintChart(pChart, canvas);
    const CRect rcMain = pChart->GetMainRect();
    ASSERT_FALSE(rcMain.IsRectEmpty());
    EXPECT_TRUE(pChart->GetBandRect().IsRectEmpty()) << "type 5 has no opening band";
    // Plot background and its frame.
    EXPECT_EQ(C(41), canvas.Pixel(rcMain.left + 5, rcMain.bottom - 3));
    // The sample is taken on the left edge column, five rows below the corner, so it hits the
    // vertical frame line and not the top one.
    EXPECT_EQ(C(70), canvas.Pixel(rcMain.left, rcMain.top + 5));
    // Dotted grid: every other pixel of a grid row.
    EXPECT_GT(Count(canvas, rcMain, C(73)), 50);
    // Value labels left of the plot, hour labels under it, skipping none at this width.
    EXPECT_GT(Count(canvas, CRect(0, 0, rcMain.left - 1, rcMain.bottom), C(21)), 20);
    // The strip begins one row below the plot, which keeps the frame's bottom line out of the
    // count.
    EXPECT_GT(Count(canvas, CRect(0, rcMain.bottom + 1, sz.cx, sz.cy), C(74)), 20);
    EXPECT_EQ(5u, pChart->GetHourLabelsDrawn().size()) << "9:00 to 13:00";
    // The three series pens.
    for (int n : {28, 29, 78})
        EXPECT_GT(Count(canvas, rcMain, C(n)), 30) << n;
    // The cumulative values grow: the trade line ends higher than it starts.
    CBidAskSeries& s = pChart->GetSeries();
    // The scale starts at 0 and not at the lowest value in the data. The upper end is compared
    // with the final buy lots divided by 100, because the series are scaled in hundreds of lots.
    EXPECT_EQ(0, s.m_dMin);
    EXPECT_GE(s.m_dMax, BidAskFinalEntry().buyLots / 100.0);
}

TEST_F(BidAskPaneTest, HourLabelsThatWouldOverlapAreSkipped)
{
    Lay([](CBidAskModeData* m) { m->SetShowTable(0); }, 700, 500);
    CBidAskChart* pChart = Chart();
    // The chart window is resized directly, leaving the split window's own layout alone, and the
    // canvas is then made 150 by 300 to match it.
    pChart->SetWindowPos(NULL, 0, 0, 150, 300, SWP_NOZORDER | SWP_NOMOVE);
    CDibCanvas canvas(150, 300);
    PaintChart(pChart, canvas);
    const std::vector<int>& labels = pChart->GetHourLabelsDrawn();
    ASSERT_GE(labels.size(), 1u);
    // At full width five labels are drawn, so fewer than five shows that some were skipped. At
    // least one must remain, and the loop checks that those kept are still in rising order with no
    // repeats.
    EXPECT_LT(labels.size(), 5u);
    for (size_t i = 1; i < labels.size(); ++i)
        EXPECT_GT(labels[i], labels[i - 1]);
}

TEST_F(BidAskPaneTest, TheOpeningBandHasItsBreakMark)
{
    // Type 9: one series, whose steep first segment leaves the gap's rows of the axis alone.
    Lay([](CBidAskModeData* m) {
        m->SetType(9);
        m->SetShowTable(0);
    });
    CBidAskChart* pChart = Chart();
    const CSize sz = ClientSize(pChart);
    CDibCanvas canvas(sz.cx, sz.cy);
    PaintChart(pChart, canvas);
    ASSERT_TRUE(pChart->GetSeries().m_bBand);
    const CRect rcBand = pChart->GetBandRect();
    ASSERT_FALSE(rcBand.IsRectEmpty());
    // The band and the main plot share an edge: the band's exclusive bottom is the main plot's
    // first row, with no gap or overlap between them.
    EXPECT_EQ(pChart->GetMainRect().top, rcBand.bottom);
    const int x = rcBand.left, h = rcBand.Height();
    // The gap in the axis (the series start on it and may cross it) and the four ticks across it,
    // seen left of the axis where no series runs.
    ASSERT_GT(h, 30);
    // Looks at one pixel column over the middle half of the band. With h = 40 these are rows 10 to
    // 29, twenty in number, and more than 10 of them must be background. Full coverage is not
    // asked for because a series may cross the gap.
    EXPECT_GT(Count(canvas, CRect(x, rcBand.top + h / 4, x + 1, rcBand.top + h * 3 / 4), C(20)), h / 4);
    // The frame colour must be wholly absent from the same rows, which tells a real break from an
    // axis that is merely overdrawn in places.
    EXPECT_EQ(0, Count(canvas, CRect(x, rcBand.top + h / 4, x + 1, rcBand.top + h * 3 / 4), C(70)));
    EXPECT_GT(Count(canvas, CRect(x, pChart->GetMainRect().top, x + 1, pChart->GetMainRect().bottom), C(70)), 100)
        << "the frame goes on in the main plot";
    // The ticks lie at a quarter, just above and below the middle, and at three quarters of the
    // band. With h = 40 the rows are 10, 19, 21 and 30 from the band's top.
    const int mid = rcBand.top + h / 2;
    // The casts are needed because rcBand.top is a LONG while mid is an int, and a braced list in
    // a range-for must have a single element type.
    for (int y : {(int)rcBand.top + h / 4, mid - 1, mid + 1, (int)rcBand.top + h * 3 / 4})
        EXPECT_EQ(C(21), canvas.Pixel(x - 2, y)) << y - rcBand.top;
    // Three rows above the first tick the colour must be gone, so the four hits are separate marks
    // and not parts of one solid vertical line.
    EXPECT_NE(C(21), canvas.Pixel(x - 2, rcBand.top + h / 4 - 3));
}

TEST_F(BidAskPaneTest, WithoutTheTabStripThePlotReachesTwentyPixelsLower)
{
    Lay();
    CBidAskChart* pChart = Chart();
    const CSize sz = ClientSize(pChart);
    CDibCanvas canvas(sz.cx, sz.cy);
    PaintChart(pChart, canvas);
    // Kept from a first paint so that the second can be compared with it. The canvas size stays
    // the same for both, so the difference of 20 comes from the strip alone.
    const int nWithTabs = pChart->GetPlotArea().bottom;
    EXPECT_TRUE(::IsWindowVisible(pChart->GetTabStrip().GetSafeHwnd()));
    Mode()->SetShowTab(0);
    // The setting and the strip's window are changed in two steps, and the plot area is read again
    // after a new paint.
    pChart->ShowTabStrip(FALSE);
    PaintChart(pChart, canvas);
    EXPECT_EQ(nWithTabs + 20, pChart->GetPlotArea().bottom);
    EXPECT_FALSE(::IsWindowVisible(pChart->GetTabStrip().GetSafeHwnd()));
}

TEST_F(BidAskPaneTest, APaneTooSmallForOneDivisionDrawsOnlyTheBackground)
{
    Lay([](CBidAskModeData* m) { m->SetShowTable(0); });
    CBidAskChart* pChart = Chart();
    pChart->SetWindowPos(NULL, 0, 0, 300, 40, SWP_NOZORDER | SWP_NOMOVE);
    CDibCanvas canvas(300, 40);
    PaintChart(pChart, canvas);
    // All 12000 pixels must have the background colour, so not even a frame or a single label
    // pixel may be drawn.
    EXPECT_EQ(300 * 40, Count(canvas, CRect(0, 0, 300, 40), C(20)));
    CRect rcPlot;
    // The failure must be visible to callers in each form: FALSE with an empty rectangle here, and
    // -1 from the hit test even for a point in the middle of the window.
    EXPECT_FALSE(pChart->GetPlotRect(rcPlot, 0));
    EXPECT_TRUE(rcPlot.IsRectEmpty());
    EXPECT_EQ(-1, pChart->HitTestPanel(CPoint(150, 20), NULL, FALSE));
}

TEST_F(BidAskPaneTest, TheTabListFollowsTheChartSettings)
{
    Lay();
    CBidAskChart* pChart = Chart();
    CTipTabCtrl& tabs = pChart->GetTabStrip();
    // No chart ids have been set, and an empty list stands for the full set of ten.
    ASSERT_EQ(10, tabs.GetTabCount());
    CString strCaption;
    strCaption.LoadString(42034);
    EXPECT_STREQ(strCaption, tabs.GetTabText(4).c_str());
    EXPECT_EQ(4, tabs.GetCurSel()) << "Type 5 is tab id 4";
    // The lists hold tab ids, which are one less than the type. Ids 1, 3 and 5 therefore stand for
    // types 2, 4 and 6, and the current type 5, with id 4, is not among them.
    CUIntArray chart, select;
    chart.Add(1);
    chart.Add(3);
    chart.Add(5);
    Mode()->SetChartIDs(chart);
    pChart->RebuildTabs();
    ASSERT_EQ(3, tabs.GetTabCount());
    EXPECT_EQ(5u, tabs.GetTabData(2));
    EXPECT_EQ(0, tabs.GetCurSel()) << "Type 5 has no tab: the first";
    // The selection narrows the list already set: of ids 1, 3 and 5 just 3 is left, giving one
    // tab.
    select.Add(3);
    Mode()->SetSelectChartIDs(select);
    pChart->RebuildTabs();
    ASSERT_EQ(1, tabs.GetTabCount());
    EXPECT_EQ(3u, tabs.GetTabData(0));
    // SelectChartID alone is not used.
    chart.RemoveAll();
    // The selection still holds id 3 at this point. With the chart list empty it has no effect,
    // and the full ten tabs come back.
    Mode()->SetChartIDs(chart);
    pChart->RebuildTabs();
    EXPECT_EQ(10, tabs.GetTabCount());
    // Stepping through the list wraps at both ends.
    Mode()->SetType(1);
    // The step starts from the type in the mode data, set to 1 just before without rebuilding the
    // tabs. Going back from 1 gives 10, shown by tab index 9, and the next step forward returns to
    // 1.
    pChart->PrevChart();
    EXPECT_EQ(10, Mode()->GetType());
    EXPECT_EQ(9, tabs.GetCurSel());
    pChart->NextChart();
    EXPECT_EQ(1, Mode()->GetType());
    EXPECT_EQ(1, pChart->GetSeries().GetType());
}

TEST_F(BidAskPaneTest, ATabSelectionSetsTheTypeAndMarksThePage)
{
    Lay();
    CBidAskChart* pChart = Chart();
    CTipTabCtrl& tabs = pChart->GetTabStrip();
    tabs.SetCurSel(1, 0);
    // The notification is sent by hand in the form a child control uses: its id in the low word,
    // the code in the high word and its window in lParam. Tab index 1 then becomes type 2 in both
    // the settings and the series.
    pChart->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BIDASK_TABSTRIP, OVTAB_SELCHANGE), (LPARAM)tabs.GetSafeHwnd());
    EXPECT_EQ(2, Mode()->GetType());
    EXPECT_EQ(2, pChart->GetSeries().GetType());
    EXPECT_EQ(1, view.m_nModified);
    EXPECT_EQ(10, pChart->GetLastToolNotice());
    // The rotation switch toggles Rotate.
    pChart->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_BIDASK_TABSTRIP, OVTAB_ROTATE), (LPARAM)tabs.GetSafeHwnd());
    EXPECT_EQ(1, Mode()->GetRotate());
    EXPECT_TRUE(tabs.GetRotateMark());
}

TEST_F(BidAskPaneTest, RotationOnTimerTenSkipsWhileThePaneMenuIsOpen)
{
    Lay([](CBidAskModeData* m) {
        m->SetRotate(1);
        m->SetType(3);
    });
    CBidAskChart* pChart = Chart();
    // The timer message is sent directly, so the test does not wait for a real timer. Type 3 moves
    // on to 4, whose tab index is 3.
    pChart->SendMessage(WM_TIMER, kBidAskRotateTimer, 0);
    EXPECT_EQ(4, Mode()->GetType());
    EXPECT_EQ(3, pChart->GetTabStrip().GetCurSel());
    // The tick must be dropped while the flag is set: the type is still 4 after the second
    // message.
    Pane()->SetMenuOpen(TRUE);
    pChart->SendMessage(WM_TIMER, kBidAskRotateTimer, 0);
    EXPECT_EQ(4, Mode()->GetType());
    Pane()->SetMenuOpen(FALSE);
    // The last tab wraps to the first; a list of one re-selects itself.
    Mode()->SetType(10);
    // SetType changes the settings alone. The rebuild puts the strip's selection on the last tab
    // before the tick that has to wrap round to the first.
    pChart->RebuildTabs();
    pChart->SendMessage(WM_TIMER, kBidAskRotateTimer, 0);
    EXPECT_EQ(1, Mode()->GetType());
    CUIntArray one;
    one.Add(6);
    Mode()->SetChartIDs(one);
    // Id 6 is type 7, so the type fits the single tab. The tick has nowhere else to go and must
    // leave type 7 and tab index 0 in place.
    Mode()->SetType(7);
    pChart->RebuildTabs();
    pChart->SendMessage(WM_TIMER, kBidAskRotateTimer, 0);
    EXPECT_EQ(7, Mode()->GetType());
    EXPECT_EQ(0, pChart->GetTabStrip().GetCurSel());
    // Without Rotate nothing moves.
    Mode()->SetRotate(0);
    // The full list is restored first, so that the type staying at 2 is due to Rotate being off
    // and not to a list with a single tab.
    Mode()->SetChartIDs(CUIntArray());
    Mode()->SetType(2);
    pChart->SendMessage(WM_TIMER, kBidAskRotateTimer, 0);
    EXPECT_EQ(2, Mode()->GetType());
}

TEST_F(BidAskPaneTest, InspectorContentByType)
{
    Lay();
    CBidAskChart* pChart = Chart();
    struct Case
    {
        int nType;
        int nLines;
        UINT nThird;
        int nFourthColor;
    } cases[] = {{5, 7, 40219, 76}, {3, 7, 40220, 76}, {1, 7, 40221, 28}, {7, 6, 40219, 76},
                 {9, 5, 40219, 78}, {10, 5, 40219, 78}, {11, 3, 0, -1}};
    ChartPos rec = {};
    // Bar 10 is 09:10 and already lies on a five-minute boundary, so the time shown is the same
    // whether or not the index is snapped.
    rec.bar = 10;
    rec.value = 150000;
    for (const Case& c : cases)
    {
        Mode()->SetType(c.nType);
        // The series are built for one type at a time, so they have to be recalculated after
        // SetType before the inspector is asked for its lines.
        pChart->Recalc();
        std::vector<InspectItem> lines;
        EXPECT_EQ(c.nLines, pChart->GetInspectItems(0, rec, lines)) << c.nType;
        // A fatal check, since the lines below index into the vector. It also guarantees lines[3]
        // in the cases with a third label, the shortest of which has five lines.
        ASSERT_EQ((size_t)c.nLines, lines.size());
        CString str;
        str.LoadString(40202);
        EXPECT_STREQ(str, lines[0].label);
        EXPECT_STREQ("09:10", lines[0].text);
        str.LoadString(39016);
        EXPECT_STREQ(str, lines[1].label);
        str.LoadString(39018);
        // The last line is found with back() because its position moves with the number of lines,
        // while its label and colour stay the same for each type in the table.
        EXPECT_STREQ(str, lines.back().label) << c.nType;
        EXPECT_EQ(C(21), lines.back().colour);
        if (c.nThird != 0)
        {
            str.LoadString(c.nThird);
            EXPECT_STREQ(str, lines[2].label) << c.nType;
            EXPECT_EQ(C(c.nFourthColor), lines[3].colour) << c.nType;
        }
    }
    // Type 5's buy value at 09:10: the cumulative lots / 100 with two decimals.
    Mode()->SetType(5);
    pChart->Recalc();
    std::vector<InspectItem> lines;
    pChart->GetInspectItems(0, rec, lines);
    // The entry holds 230000 lots at this minute, and 230000 / 100 gives 2300.00. The formatted
    // position text must contain the same figure.
    EXPECT_STREQ("2300.00", lines[3].text);
    CString strText;
    pChart->FormatPositionText(0, rec, strText);
    EXPECT_NE(-1, strText.Find("09:10"));
    EXPECT_NE(-1, strText.Find("2300.00"));
}

TEST_F(BidAskPaneTest, IndexesSnapToBoundariesAndScreenMappingInverts)
{
    Lay();
    CBidAskChart* pChart = Chart();
    const CSize sz = ClientSize(pChart);
    CDibCanvas canvas(sz.cx, sz.cy);
    PaintChart(pChart, canvas);
    // Freq 5: remainder 1 goes back, 2 to 4 forward; the newest entry stays.
    EXPECT_EQ(5, pChart->SnapIndex(6));
    EXPECT_EQ(10, pChart->SnapIndex(7));
    EXPECT_EQ(10, pChart->SnapIndex(9));
    EXPECT_EQ(10, pChart->SnapIndex(10));
    // By the remainder rule 271 would go back to 270, since 271 % 5 is 1. The newest entry is
    // exempt, and an index past the end, such as 400, is brought back to it.
    EXPECT_EQ(271, pChart->SnapIndex(271));
    EXPECT_EQ(271, pChart->SnapIndex(400));
    // These are multiples of 5, which snapping leaves alone, so the bar must come back from the
    // screen unchanged.
    for (int i : {0, 5, 60, 120, 265})
    {
        ChartPos rec = {};
        rec.bar = i;
        rec.value = 180000;
        CPoint pt;
        ASSERT_TRUE(pChart->ChartToPoint(0, rec, pt)) << i;
        ChartPos back = {};
        // A pixel covers a range of values, so the value read back may differ from 180000 and is
        // not compared. Instead the result is mapped to the screen once more and must land on the
        // very same pixel.
        ASSERT_TRUE(pChart->PointToChart(0, pt, back)) << i;
        EXPECT_EQ(i, back.bar);
        CPoint again;
        ASSERT_TRUE(pChart->ChartToPoint(0, back, again));
        EXPECT_EQ(pt, again) << i;
        // The mapping back also fills in the close from the third series at that bar, cut to a
        // 32-bit integer.
        EXPECT_EQ((INT32)pChart->GetSeries().m_series[2][i], back.close);
    }
}

TEST_F(BidAskPaneTest, TheValueTipShowsTimeAndValueLabelsBesideThePlot)
{
    Lay();
    CBidAskChart* pChart = Chart();
    const CSize sz = ClientSize(pChart);
    CDibCanvas canvas(sz.cx, sz.cy);
    PaintChart(pChart, canvas);
    ChartPos rec = {};
    rec.bar = 61; // 10:01 snaps back to 10:00
    rec.value = 300000;
    // The raw value 300000 is in lots and is divided by 100 for the label, giving 3000.0 with one
    // decimal, where the inspector uses two.
    pChart->ShowValueLabel(rec.value, 0, rec, 0, TRUE);
    CToolYValueWnd& value = pChart->GetValueLabel();
    CToolYValueWnd& time = pChart->GetTimeLabel();
    EXPECT_TRUE(value.IsWindowVisible());
    EXPECT_TRUE(time.IsWindowVisible());
    CString str;
    time.GetWindowText(str);
    EXPECT_STREQ("10:00", str);
    value.GetWindowText(str);
    EXPECT_STREQ("3000.0", str);
    CRect rcValue, rcTime;
    value.GetWindowRect(&rcValue);
    time.GetWindowRect(&rcTime);
    // GetWindowRect gives screen coordinates while the plot rectangles are in the chart's client
    // coordinates, so both label rectangles are converted before they are compared.
    pChart->ScreenToClient(&rcValue);
    pChart->ScreenToClient(&rcTime);
    EXPECT_EQ(pChart->GetPlotArea().left - 2, rcValue.right) << "right-aligned two pixels left of the plot";
    EXPECT_EQ(pChart->GetMainRect().bottom + 1, rcTime.top);
    // Panel -1 with FALSE takes the labels away. The value label's text must be cleared as well,
    // so an old number cannot show up again with the window.
    pChart->ShowValueLabel(-1.0, -1, ChartPos(), 0, FALSE);
    EXPECT_FALSE(value.IsWindowVisible());
    EXPECT_FALSE(time.IsWindowVisible());
    value.GetWindowText(str);
    EXPECT_STREQ("", str);
}

// Three values with ties allowed can be ordered in 13 ways, and the table lists each once: all
// equal, six with one pair equal and six with none equal. Only the order counts, so 3, 5 and 7 are
// enough, and the ids run on without a gap from 40224 to 40236.
TEST(BidAskQuoteTableLabels, RelationOfBuySellAndTrade)
{
    const struct
    {
        double b, s, t;
        UINT id;
    } cases[] = {{5, 5, 5, 40224}, {5, 5, 3, 40225}, {5, 5, 7, 40226}, {3, 5, 5, 40227}, {7, 5, 5, 40228},
                 {5, 3, 5, 40229}, {5, 7, 5, 40230}, {7, 5, 3, 40231}, {7, 3, 5, 40232}, {5, 3, 7, 40233},
                 {5, 7, 3, 40234}, {3, 7, 5, 40235}, {3, 5, 7, 40236}};
    for (const auto& c : cases)
        EXPECT_EQ(c.id, CBidAskQuoteTable::RelationLabelId(c.b, c.s, c.t)) << c.b << "," << c.s << "," << c.t;
    CString str;
    // Ties the id to its wording: 40231 belongs to buy 7, sell 5, trade 3, and the text names the
    // three in that order.
    str.LoadString(40231);
    EXPECT_STREQ("買>賣>成", str);
}

TEST_F(BidAskPaneTest, NarrowTablesDropColumnsFromTheRightButKeepOne)
{
    Lay([](CBidAskModeData* m) { m->SetShowChart(0); });
    CBidAskQuoteTable* pTable = Table();
    ASSERT_NE(pTable, nullptr);
    EXPECT_EQ(nullptr, Chart());
    // Each row gives a width and the least and greatest number of columns allowed. All 13 fit in
    // 1200 pixels, 260 must drop some, and at 30 the first column stays although there is hardly
    // room for it.
    const struct
    {
        int cx;
        int nMinShown, nMaxShown;
    } widths[] = {{1200, 13, 13}, {260, 2, 6}, {30, 1, 1}};
    for (const auto& w : widths)
    {
        CDibCanvas canvas(w.cx, 300);
        // The columns are fitted to the rectangle passed to Paint, not to the window, so one table
        // can be tried at several widths without resizing it.
        pTable->Paint(canvas.DC(), CRect(0, 0, w.cx, 300));
        int nShown = 0, nLast = 0;
        for (int c = 0; c < kBidAskColumns; ++c)
            if (pTable->IsColumnShown(c))
            {
                ++nShown;
                // Columns shown must form an unbroken run from 0. If 0, 1 and 3 were shown, the
                // third hit would compare 2 with 3 and fail.
                EXPECT_EQ(nShown - 1, c) << "dropped from the right at " << w.cx;
                nLast = c;
            }
        EXPECT_GE(nShown, w.nMinShown) << w.cx;
        EXPECT_LE(nShown, w.nMaxShown) << w.cx;
        EXPECT_TRUE(pTable->IsColumnShown(0));
        (void)nLast;
    }
}

TEST_F(BidAskPaneTest, ScrolledBackNewEntriesLeaveTheRowsAndEndReturnsToTheNewest)
{
    feed.symbols.clear();
    AddBidAskSymbol(feed, "TSE.TW", 200);
    Lay([](CBidAskModeData* m) { m->SetShowChart(0); }, 700, 300);
    CBidAskQuoteTable* pTable = Table();
    ASSERT_TRUE(pTable->IsScrollBarShown());
    // The anchor is the index of the entry in the last row, so with 200 entries it starts at 199.
    EXPECT_EQ(199, pTable->GetAnchor());
    pTable->SendMessage(WM_KEYDOWN, VK_HOME, 0);
    const int nTopAnchor = pTable->GetAnchor();
    EXPECT_LT(nTopAnchor, 199);
    EXPECT_TRUE(pTable->IsScrolledBack());
    // Five more minutes arrive: the rows stay.
    for (int m = 200; m < 205; ++m)
        feed.Add("TSE.TW", 2, 3, BidAskEntry(m));
    paints->painted.clear();
    // The feed already holds the new minutes, but the table takes them in on this notice. The
    // entry count must rise to 205 while the anchor stays, so the data is current even though the
    // view has not moved.
    Notify(5);
    EXPECT_EQ(nTopAnchor, pTable->GetAnchor());
    EXPECT_EQ(205, pTable->GetEntries().GetCount());
    pTable->SendMessage(WM_KEYDOWN, VK_END, 0);
    EXPECT_EQ(204, pTable->GetAnchor());
    EXPECT_FALSE(pTable->IsScrolledBack());
    // Following the newest, the next entry moves the rows along.
    feed.Add("TSE.TW", 2, 3, BidAskEntry(205));
    Notify(5);
    EXPECT_EQ(205, pTable->GetAnchor());
}

TEST_F(BidAskPaneTest, DataModeOneShowsTheChangeSinceTheLastBarWithAValue)
{
    feed.symbols.clear();
    AddBidAskSymbol(feed, "TSE.TW", 30);
    // Traded lots stay 0 until 09:12, then jump.
    for (int m = 0; m < 30; ++m)
    {
        BidAskStatsTick t = BidAskEntry(m);
        // Makes the expected numbers easy to trace: 6500 at minute 15, 7000 at minute 20 and 0 for
        // the bars at minutes 0, 5 and 10.
        t.tradedLots = m < 12 ? 0 : 5000 + 100 * m;
        // A negative count stands for a missing value, as opposed to 0, which is a value for the
        // entry but does not serve as a base for the change.
        if (m == 25)
            t.buyLots = -1;
        feed.Replace("TSE.TW", 2, m, t);
    }
    Lay([](CBidAskModeData* m) {
        m->SetShowChart(0);
        m->SetDataMode(1);
    });
    CBidAskQuoteTable* pTable = Table();
    double v = 0;
    // 09:15: the full value (no earlier bar had one), 09:20: the change since 09:15.
    ASSERT_TRUE(pTable->RowValue(15, BA_FIELD_TRADEDLOTS, v));
    EXPECT_EQ(5000 + 1500, v);
    ASSERT_TRUE(pTable->RowValue(20, BA_FIELD_TRADEDLOTS, v));
    // 7000 at 09:20 less 6500 at 09:15.
    EXPECT_EQ(500, v);
    ASSERT_TRUE(pTable->RowValue(0, BA_FIELD_BUYLOTS, v));
    // The first bar has nothing before it, so its full value is shown.
    EXPECT_EQ(200000, v);
    EXPECT_FALSE(pTable->RowValue(25, BA_FIELD_BUYLOTS, v)) << "a missing value";
    // RowValue reads the data mode at the time of the call, so the same row gives its full 7000 at
    // once, with no repaint or reload in between.
    Mode()->SetDataMode(0);
    ASSERT_TRUE(pTable->RowValue(20, BA_FIELD_TRADEDLOTS, v));
    EXPECT_EQ(5000 + 2000, v);
}

TEST_F(BidAskPaneTest, TheTableShowsItsRowsAndTheCumulativeRow)
{
    Lay([](CBidAskModeData* m) { m->SetShowChart(0); }, 700, 500);
    CBidAskQuoteTable* pTable = Table();
    const CSize sz = ClientSize(pTable);
    CDibCanvas canvas(sz.cx, sz.cy);
    pTable->Paint(canvas.DC(), CRect(0, 0, sz.cx, sz.cy));
    const std::vector<int>& rows = pTable->GetRowEntries();
    ASSERT_GE(rows.size(), 5u);
    EXPECT_EQ(271, rows.back()) << "the last row is the newest entry";
    EXPECT_LT(rows.front(), rows.back());
    // The cumulative row is fixed to the bottom of the client area, so its pixels are addressed
    // from sz.cy upwards by the row height.
    const int Hr = pTable->GetRowHeight();
    // The cumulative row: a 3-D frame (126 at the top) over the odd-row background.
    EXPECT_EQ(C(126), canvas.Pixel(5, sz.cy - Hr - 2));
    EXPECT_EQ(RGB(0, 0, 0), canvas.Pixel(5, sz.cy - 1));
    EXPECT_GT(Count(canvas, CRect(0, sz.cy - Hr - 1, sz.cx - 20, sz.cy - 1), C(59)), 100);
    EXPECT_GT(Count(canvas, CRect(0, sz.cy - Hr - 1, sz.cx - 20, sz.cy - 1), C(28)), 5);
    // Alternating rows and the relation colours in the rows.
    EXPECT_GT(Count(canvas, CRect(0, 0, sz.cx, sz.cy), C(58)), 100);
    // Covers the relation column over the full height. The threshold below grows with the number
    // of rows, so a colour that appeared in just the header or the cumulative row would hardly
    // reach it.
    const CRect rcRelation(pTable->GetColumnRect(4).left, 0, pTable->GetColumnRect(4).right, sz.cy);
    // Buy > sell > trade in every bar: the three names in their own colours.
    for (int n : {28, 29, 78})
        EXPECT_GT(Count(canvas, rcRelation, C(n)), 2 * (int)rows.size()) << n;
}

TEST_F(BidAskPaneTest, WithoutEntriesOnlyHeaderAndBackground)
{
    feed.symbols.clear();
    AddBidAskSymbol(feed, "TSE.TW", 0);
    Lay([](CBidAskModeData* m) { m->SetShowChart(0); });
    CBidAskQuoteTable* pTable = Table();
    const CSize sz = ClientSize(pTable);
    CDibCanvas canvas(sz.cx, sz.cy);
    pTable->Paint(canvas.DC(), CRect(0, 0, sz.cx, sz.cy));
    EXPECT_TRUE(pTable->GetRowEntries().empty());
    // Row background must be entirely missing, while the caption colour is still looked for in the
    // top 30 pixel rows.
    EXPECT_EQ(0, Count(canvas, CRect(0, 0, sz.cx, sz.cy), C(58)));
    EXPECT_GT(Count(canvas, CRect(0, 0, sz.cx, 30), C(21)), 10) << "the captions";
}

TEST_F(BidAskPaneTest, LayoutOutcomesFromOneAndFromTwoCells)
{
    Lay();
    CBidAskSplitWnd& split = Pane()->GetSplitWnd();
    // Writes the split window's content as a string from top to bottom, C for a chart and T for
    // anything else, so order and count are checked in one comparison.
    auto kinds = [&]() {
        std::string s;
        for (int i = 0; i < split.GetPaneCount(); ++i)
            s += dynamic_cast<CBidAskChart*>(split.GetPane(i)) != NULL ? "C" : "T";
        return s;
    };
    ASSERT_EQ("CT", kinds());
    // The calls build on one another: each starts from the cells left by the one before, so moving
    // or removing one changes what the later ones test.
    split.SetLayout(1, 1, TRUE, TRUE);
    EXPECT_EQ("CT", kinds()) << "(1,1) with two cells: nothing";
    split.SetLayout(1, 0, TRUE, FALSE);
    EXPECT_EQ("C", kinds()) << "(1,0) from two cells: the chart stays";
    split.SetLayout(1, 1, FALSE, TRUE);
    EXPECT_EQ("CT", kinds()) << "(1,1) from a chart: a table below";
    split.SetLayout(0, 1, FALSE, TRUE);
    EXPECT_EQ("T", kinds()) << "(0,1) from two cells: the table stays";
    split.SetLayout(1, 1, TRUE, FALSE);
    EXPECT_EQ("CT", kinds()) << "(1,1) from a table: a chart above";
    EXPECT_LT(split.GetPaneRect(0).top, split.GetPaneRect(1).top);
    // Brings the split window back down to the table alone, which is the starting point the next
    // call needs.
    split.SetLayout(0, 1, FALSE, TRUE);
    split.SetLayout(1, 0, FALSE, TRUE);
    EXPECT_EQ("C", kinds()) << "(1,0) from a table that matches: a chart added, the table merged away";
    split.SetLayout(0, 1, FALSE, FALSE);
    EXPECT_EQ("T", kinds()) << "(0,1) with neither flag and selector 1 matches: a table added and kept";
    // Arguments other than 0 and 1 match no layout, so the single cell left by the previous call
    // must stay.
    split.SetLayout(2, 2, TRUE, TRUE);
    EXPECT_EQ(1, split.GetPaneCount());
}

TEST_F(BidAskPaneTest, GetChartIsNullWithShowChartOffEvenWithAChartCell)
{
    Lay();
    CBidAskSplitWnd& split = Pane()->GetSplitWnd();
    ASSERT_NE(nullptr, split.GetChart());
    // The setting changes without a new layout, so the chart window stays in cell 0. GetChart must
    // answer by the setting, while GetPane still returns the window.
    Mode()->SetShowChart(0);
    EXPECT_EQ(nullptr, split.GetChart());
    EXPECT_NE(nullptr, dynamic_cast<CBidAskChart*>(split.GetPane(0)));
    // With the chart switched off the table is expected in cell 0. A chart is still there, so the
    // answer is null although the table window exists in cell 1.
    EXPECT_EQ(nullptr, split.GetTable()) << "cell 0 is no table";
    Mode()->SetShowChart(1);
    Mode()->SetShowTable(0);
    EXPECT_EQ(nullptr, split.GetTable());
}

TEST_F(BidAskPaneTest, ACodeFourNoticeWhileTheTableIsScrolledBackRepaintsOnlyTheChart)
{
    Lay();
    CBidAskQuoteTable* pTable = Table();
    CBidAskChart* pChart = Chart();
    pTable->SendMessage(WM_KEYDOWN, VK_HOME, 0);
    ASSERT_TRUE(pTable->IsScrolledBack());
    // Carries out the paints left over from the Home key. Otherwise they would come in after the
    // record is cleared and be counted as an effect of the notice.
    host.RedrawWindow(NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
    PumpMessages();
    feed.Add("TSE.TW", 2, 3, BidAskFinalEntry());
    paints->painted.clear();
    Notify(4);
    // A window may be painted more than once for one notice. The set reduces that to present or
    // absent, so the counts below are 1 or 0.
    const std::set<HWND> painted(paints->painted.begin(), paints->painted.end());
    EXPECT_EQ(1u, painted.count(pChart->m_hWnd));
    EXPECT_EQ(0u, painted.count(pTable->m_hWnd));
    // Following the newest, the table repaints too.
    pTable->SendMessage(WM_KEYDOWN, VK_END, 0);
    PumpMessages();
    feed.Add("TSE.TW", 2, 3, BidAskFinalEntry());
    paints->painted.clear();
    Notify(4);
    const std::set<HWND> both(paints->painted.begin(), paints->painted.end());
    EXPECT_EQ(1u, both.count(pTable->m_hWnd));
}

TEST_F(BidAskPaneTest, SplitterHeightsAreRecordedOnlyWhenTheButtonIsReleased)
{
    Lay();
    // Marker heights that no real pane would have, so a write during the drag can be told from the
    // value that was there before.
    Mode()->SetSizes(1, 1);
    CBidAskSplitWnd& split = Pane()->GetSplitWnd();
    const CRect rc0 = split.GetPaneRect(0);
    // One pixel below the upper pane's bottom edge lies on the splitter bar.
    const CPoint bar(rc0.CenterPoint().x, rc0.bottom + 1);
    split.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar.x, bar.y));
    // Without this the test could pass its middle part for the wrong reason: if no drag had begun,
    // the heights would stay at 1 anyway.
    ASSERT_NE(0, split.GetTrackingState());
    split.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(bar.x, bar.y - 60));
    int nTop = 0, nDown = 0;
    Mode()->GetSizes(nTop, nDown);
    EXPECT_EQ(1, nTop);
    EXPECT_EQ(1, nDown);
    split.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(bar.x, bar.y - 60));
    Mode()->GetSizes(nTop, nDown);
    // What is recorded is the height of each pane after the split window has laid them out again,
    // and not the mouse position.
    EXPECT_EQ(split.GetPaneRect(0).Height(), nTop);
    EXPECT_EQ(split.GetPaneRect(1).Height(), nDown);
    EXPECT_LT(nTop, rc0.Height());
}

namespace {
// A top-level window that records the commands it receives.
class CCommandRecorder : public CWnd
{
public:
    std::vector<UINT> ids;

protected:
    // Notes the command id from the low word and returns TRUE, which reports the command as
    // handled and ends its processing here.
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        ids.push_back(LOWORD(wParam));
        return TRUE;
    }
};
} // namespace

TEST(BidAskQuickCodes, StarCodesSendThePriceInspectorAndIndicatorCommandsToTheMainFrame)
{
    CCommandRecorder frame;
    ASSERT_TRUE(frame.CreateEx(0, AfxRegisterWndClass(0), "frame", WS_POPUP, 0, 0, 300, 200, NULL, NULL));
    CBidAskPaneWnd* pPane = new CBidAskPaneWnd; // deletes itself with its window
    // The recorder window is the pane's parent, standing in for the main frame, so commands the
    // pane sends there end up in ids.
    ASSERT_TRUE(pPane->Create(NULL, NULL, WS_CHILD, CRect(0, 0, 200, 100), &frame, 1));
    struct Case
    {
        const char* code;
        BOOL bKnown;
        UINT nCommand;
    };
    // Two known codes with their commands, then an unknown number with the star and a known number
    // without it. Both of the latter must return FALSE and send nothing.
    const Case cases[] = {{"*71", TRUE, 6243}, {"*79", TRUE, 6231}, {"*72", FALSE, 0}, {"71", FALSE, 0}};
    for (const Case& c : cases) {
        // Cleared for each code, so the comparison proves that a known code sends exactly one
        // command.
        frame.ids.clear();
        EXPECT_EQ(c.bKnown, pPane->RunQuickCode(c.code)) << c.code;
        if (c.bKnown)
            EXPECT_EQ(std::vector<UINT>(1, c.nCommand), frame.ids) << c.code;
        else
            EXPECT_TRUE(frame.ids.empty()) << c.code;
    }
    // Destroying the parent destroys the child pane as well, and with it the pane object that was
    // made with new.
    frame.DestroyWindow();
}

// A symbol from the sync group: the same symbol changes nothing; a symbol of an index sub-group
// (group type 4, any place in the sub-group) becomes the pane's; any other symbol is ignored.
TEST_F(BidAskPaneTest, ASyncSymbolIsTakenOnlyFromTheIndexGroupsAndNotWhenItIsTheSame)
{
    CTestFolder folder("bidask40");
    CTestQuoteData lists;
    // Two index sub-groups: the first holds TSE.TW and OTC.TW, the second HSI.HK. This gives one
    // symbol that is not first in its sub-group and one in a later sub-group.
    ASSERT_TRUE(lists.Start(folder, "[Group4]\r\n1=Index;TW:Taiwan;TSE.TW,OTC.TW\r\n2=Index;HK:HongKong;HSI.HK\r\n"));
    Lay();
    CStockKey* pKey = Pane()->GetStockKey();
    ASSERT_TRUE(pKey != NULL);
    // The symbol travels as a string pointer in wParam. The result is 1 when the pane takes the
    // symbol and 0 when it leaves it.
    EXPECT_EQ(0, (int)Pane()->SendMessage(0x601, (WPARAM) "TSE.TW", 0));
    EXPECT_EQ(pKey, Pane()->GetStockKey()) << "the same object";
    EXPECT_EQ(-1, view.m_nModified);
    // This symbol is in neither sub-group, so the pane must keep the one it has.
    EXPECT_EQ(0, (int)Pane()->SendMessage(0x601, (WPARAM) "2330.TW", 0));
    EXPECT_EQ(CString("TSE.TW"), Mode()->GetID());
    EXPECT_EQ(1, (int)Pane()->SendMessage(0x601, (WPARAM) "OTC.TW", 0)) << "not the first of its sub-group";
    EXPECT_EQ(CString("OTC.TW"), Mode()->GetID());
    EXPECT_EQ(1, view.m_nModified);
    EXPECT_EQ(1, (int)Pane()->SendMessage(0x601, (WPARAM) "HSI.HK", 0)) << "a later group";
    EXPECT_EQ(CString("HSI.HK"), Mode()->GetID());
    // The window goes down while the folder and the lists still exist. Both are locals of the test
    // body and are gone before TearDown runs.
    host.DestroyWindow();
}

// While the page links cells the table shows the page's link cursor, else the arrow.
TEST_F(BidAskPaneTest, TheTableShowsThePagesLinkCursorWhileThePageLinksCells)
{
    Lay([](CBidAskModeData* m) { m->SetShowChart(0); }, 700, 300);
    CBidAskQuoteTable* pTable = Table();
    ASSERT_TRUE(pTable != NULL);
    // LoadCursor returns the shared system cursor, so comparing handles is enough to recognise it.
    const HCURSOR hArrow = ::LoadCursor(NULL, IDC_ARROW);
    view.SetFrameLinkMode(1);
    HCURSOR hLink = NULL;
    ASSERT_TRUE(view.GetModeCursor(&hLink));
    // If both cursors were the same, the checks that follow could not tell link mode from normal
    // mode.
    ASSERT_NE(hArrow, hLink);
    ::SetCursor(hArrow);
    // Sent in the form Windows uses: the window in wParam, the hit code in the low word of lParam
    // and the mouse message in the high word. The arrow was set just before, so finding the link
    // cursor afterwards shows that the table changed it.
    pTable->SendMessage(WM_SETCURSOR, (WPARAM)pTable->GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(hLink, ::GetCursor());
    view.SetFrameLinkMode(0);
    pTable->SendMessage(WM_SETCURSOR, (WPARAM)pTable->GetSafeHwnd(), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    EXPECT_EQ(hArrow, ::GetCursor());
}

// The scroll position is the bar of the top row, at most the one that shows the newest entry in
// the last row; scrolled back is the last row before the newest entry's bar. A page up from the
// end goes back a whole page.
TEST_F(BidAskPaneTest, TheScrollPositionIsTheTopRowsBarAndScrolledBackFollowsIt)
{
    feed.symbols.clear();
    AddBidAskSymbol(feed, "TSE.TW", 200);
    Lay(
        [](CBidAskModeData* m) {
            m->SetShowChart(0);
            // With one bar a minute, bar numbers and entry indexes are the same, and the expected
            // positions can be worked out from the entry count alone.
            m->SetFreq(1);
        },
        700, 300);
    CBidAskQuoteTable* pTable = Table();
    ASSERT_TRUE(pTable->IsScrollBarShown());
    ASSERT_EQ(1, pTable->GetEntries().GetFreq());
    const int nRows = pTable->RowsThatFit();
    // The page and line steps below need room to move, and a table of one or two rows would make
    // several of them fall together.
    ASSERT_GT(nRows, 2);
    const int nLast = 199 - nRows + 1;   // one bar a minute: the bar is the entry's index
    // Each key acts on the position left by the one before. The anchor is the top position plus
    // the rows less one: with 10 rows, Home gives 9 and 0, End 199 and 190, Page Up 189 and 180.
    // The repeated Down at the end checks that the position stops at the newest entry.
    struct Step
    {
        UINT nKey;
        int nAnchor;
        int nPos;
        bool bBack;
    } steps[] = {
        {VK_HOME, nRows - 1, 0, true},
        {VK_END, 199, nLast, false},
        {VK_PRIOR, 199 - nRows, nLast - nRows, true},
        {VK_NEXT, 199, nLast, false},
        {VK_UP, 198, nLast - 1, true},
        {VK_DOWN, 199, nLast, false},
        {VK_DOWN, 199, nLast, false},
    };
    for (const Step& s : steps)
    {
        pTable->SendMessage(WM_KEYDOWN, s.nKey, 0);
        EXPECT_EQ(s.nAnchor, pTable->GetAnchor()) << s.nKey;
        EXPECT_EQ(s.nPos, pTable->GetScrollPosition()) << s.nKey;
        EXPECT_EQ(s.bBack, pTable->IsScrolledBack() != FALSE) << s.nKey;
    }
    // The thumb dragged to its end shows the newest entry again.
    pTable->SendMessage(WM_KEYDOWN, VK_HOME, 0);
    // The thumb position travels in the high word of wParam. Home comes first so that the drag
    // really has to move the rows from the top to the end.
    pTable->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, nLast), 0);
    EXPECT_EQ(199, pTable->GetAnchor());
    EXPECT_FALSE(pTable->IsScrolledBack());
}
