// The minute chart's series tooltips: the segment test, the lines under the mouse square, the
// tool id that follows the mouse and the names the thread's tooltip control is given.
#include "TickChartTestScene.h"

#include "afxtooltip.h"

namespace {

// Puts the test's own tooltip control in the thread's place, since the chart answers text requests
// through that control. Hits are asked for directly and texts through WM_NOTIFY, so no real mouse
// movement is needed.
class MinuteChartTips : public CMinuteChartScene
{
protected:
    void SetUp() override
    {
        // The base builds the parent window, which the tooltip control needs, so it runs first.
        CMinuteChartScene::SetUp();
        ASSERT_TRUE(tip.Create(&parent, TTS_ALWAYSTIP));
        pOldTip = GetThreadToolTipCtrl();
        SetThreadToolTipCtrl(&tip);
    }
    void TearDown() override
    {
        // The thread gets its old control back before the test's one is destroyed, so it is not
        // left pointing to a dead window. The parent goes last, in the base.
        SetThreadToolTipCtrl(pOldTip);
        tip.DestroyWindow();
        CMinuteChartScene::TearDown();
    }
    // The tool id at a point; 0 when no line passes there.
    INT_PTR HitAt(CPoint pt)
    {
        // The record starts with id 0. Where the chart hands the record's id back unchanged, the
        // answer is therefore 0 and reads as no hit.
        TOOLINFO ti = {};
        ti.cbSize = sizeof(ti);
        return wnd.OnToolHitTest(pt, &ti);
    }
    // The text the chart gives the tooltip for an id, in the 8-bit or the 16-bit request.
    std::string TipText(INT_PTR nId)
    {
        // Imitates the request a tooltip control sends: the id travels in idFrom, and the text
        // comes back as a pointer, which is copied at once. The marker "(none)" keeps a null
        // pointer apart from an empty text.
        NMTTDISPINFOA info = {};
        info.hdr.hwndFrom = tip.m_hWnd;
        info.hdr.idFrom = (UINT_PTR)nId;
        info.hdr.code = TTN_NEEDTEXTA;
        const LRESULT r = wnd.SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
        EXPECT_EQ(0, r);
        return info.lpszText != NULL ? std::string(info.lpszText) : std::string("(none)");
    }
    std::wstring TipTextW(INT_PTR nId)
    {
        NMTTDISPINFOW info = {};
        info.hdr.hwndFrom = tip.m_hWnd;
        info.hdr.idFrom = (UINT_PTR)nId;
        info.hdr.code = TTN_NEEDTEXTW;
        wnd.SendMessage(WM_NOTIFY, 0, (LPARAM)&info);
        return info.lpszText != NULL ? std::wstring(info.lpszText) : std::wstring(L"(none)");
    }
    // The low 16 bits say which lines were hit: bit 0 the main line, bit i + 1 comparison i. Above
    // them come the area and the 3-pixel cell of the mouse, each cell number taken modulo 100, so
    // cells repeat after 300 pixels. Mask 3 in area 2 at (297, 297) gives 3 + 65536 * (2 + 990 +
    // 99000).
    INT_PTR ExpectedId(int nMask, int nArea, CPoint pt)
    {
        return (INT_PTR)nMask + (INT_PTR)65536 * (nArea + 10 * ((pt.x / 3) % 100) + 1000 * ((pt.y / 3) % 100));
    }

    CToolTipCtrl tip;
    CToolTipCtrl* pOldTip = nullptr;
};

TEST(MinuteChartSegment, CrossesWhenTheCornersLieOnBothSidesWithinTheRows)
{
    // The cases treat the edges at 10 and 12 as part of the rectangle: a stroke that just reaches
    // row 10 or starts at row 12 counts. The stroke ending at row 9 shows why the rows are tested
    // too, since its endless line would split the corners.
    const CRect rc(10, 10, 12, 12);
    const struct
    {
        int x1, y1, x2, y2;
        BOOL bCrosses;
    } cases[] = {
        {0, 11, 20, 11, TRUE},  // through the middle
        {0, 0, 20, 20, TRUE},   // the diagonal
        {0, 5, 20, 5, FALSE},   // above
        {0, 20, 20, 20, FALSE}, // below
        {0, 0, 5, 20, FALSE},   // beside: every corner on one side
        {11, 0, 11, 9, FALSE},  // a vertical stroke ending above the rectangle
        {11, 0, 11, 10, TRUE},  // reaching its top
        {11, 12, 11, 30, TRUE}, // starting at its bottom
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.bCrosses, CTickChartWnd::SegmentCrossesRect(c.x1, c.y1, c.x2, c.y2, rc))
            << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
}

TEST_F(MinuteChartTips, TheCrossingOfTheMainLineAndComparisonZeroNamesBothMainFirst)
{
    AddSymbol("2330.TW", 1, "2330.TW");
    AddTick("2330.TW", ChartClock(9, 1), 580, 1);
    AddTick("2330.TW", ChartClock(9, 30), 590, 1);
    AddTick("2330.TW", ChartClock(10, 0), 600, 1);
    AddSymbol("TSE.TW", 2, "TSE.TW", 1000);
    // A comparison is drawn at its price scaled to the main previous close: 1017 * 590 / 1000 is
    // about 600, 1000 gives 590 and 983 about 580. It falls while the main line rises, and they
    // meet at 590 at 9:30.
    AddTick("TSE.TW", ChartClock(9, 1), 1017, 1);
    AddTick("TSE.TW", ChartClock(9, 30), 1000, 1);
    AddTick("TSE.TW", ChartClock(10, 0), 983, 1);
    AddComparisons({"TSE.TW"});
    Open("2330.TW");
    ASSERT_EQ(1, wnd.GetBenchmarkCount());
    const CPoint pt(TimeX(ChartClock(9, 30)), PriceRow(590));
    const INT_PTR nId = HitAt(pt);
    // Mask 3 is bit 0 for the main line plus bit 1 for comparison 0.
    EXPECT_EQ(ExpectedId(3, 2, pt), nId);
    EXPECT_EQ("2330.TW\r\nTSE.TW", TipText(nId));
    EXPECT_EQ(L"2330.TW\r\nTSE.TW", TipTextW(nId));
    // The tooltip control takes the width and the no-prefix style.
    EXPECT_EQ(500, (int)tip.SendMessage(TTM_GETMAXTIPWIDTH));
    EXPECT_TRUE(tip.GetStyle() & TTS_NOPREFIX);
    // Without comparisons shown only the main symbol is named.
    pane.mode.SetShowBenchmark(0);
    // The old id still carries the comparison's bit. Its name is gone because the pane's setting
    // is looked at when the text is asked for, not just when the hit is made.
    EXPECT_EQ("2330.TW", TipText(nId));
    EXPECT_EQ(1, HitAt(pt) & 0x7FF);
}

TEST_F(MinuteChartTips, AThreePixelMoveAlongALineChangesTheIdAndOnePixelDoesNot)
{
    AddSymbol("2330.TW", 1, "2330.TW");
    AddTick("2330.TW", ChartClock(9, 1), 592, 1);
    AddTick("2330.TW", ChartClock(12, 0), 592, 1);
    Open("2330.TW");
    const int y = PriceRow(592);
    // Rounding down to a multiple of 3 puts x at the start of a cell: 198 and 199 both give cell
    // 66, while 201 gives 67.
    int x = (TimeX(ChartClock(10, 0)) / 3) * 3;
    const INT_PTR nId = HitAt(CPoint(x, y));
    ASSERT_NE(0, nId);
    EXPECT_EQ(1, nId & 0xFFFF);
    EXPECT_EQ(nId, HitAt(CPoint(x + 1, y))) << "the same 3-pixel cell";
    const INT_PTR nMoved = HitAt(CPoint(x + 3, y));
    EXPECT_NE(0, nMoved);
    EXPECT_NE(nId, nMoved);
    EXPECT_EQ(0, HitAt(CPoint(x, y - 8))) << "off the line";
}

TEST_F(MinuteChartTips, TheIndicatorAndSeparateVolumePanelsNeverTip)
{
    AddSymbol("2330.TW", 1, "2330.TW");
    AddTick("2330.TW", ChartClock(9, 1), 585, 5);
    AddTick("2330.TW", ChartClock(12, 0), 585, 5);
    pane.mode.SetVolume(2);
    pane.mode.SetShowInd(1);
    Open("2330.TW");
    const int x = TimeX(ChartClock(10, 0));
    for (int nArea : {TCR_VOLUME, TCR_INDICATOR}) {
        const CRect rc = Area(nArea);
        // An empty area would skip the loop below and let the test pass without a single hit being
        // tried.
        ASSERT_FALSE(rc.IsRectEmpty());
        for (int y = rc.top; y < rc.bottom; y += 2)
            EXPECT_EQ(0, HitAt(CPoint(x, y))) << nArea << " row " << y;
    }
    EXPECT_NE(0, HitAt(CPoint(x, PriceRow(585)))) << "the price area still tips";
    // Outside the plot the record's id comes back unchanged.
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    // A non-zero id, so that handing it back differs from answering 0.
    ti.uId = 77;
    EXPECT_EQ(77, wnd.OnToolHitTest(CPoint(1, 1), &ti));
    // Overlaid volume shares the price area, which tips.
    pane.mode.SetVolume(3);
    pane.mode.SetShowInd(0);
    wnd.ApplyDrawingSettings();
    const CPoint pt(x, PriceRow(585));
    // With overlaid volume this spot is area 5 instead of 2, and the id carries that number, while
    // the mask still names just the main line.
    ASSERT_EQ(5, wnd.HitTestArea(pt.x, pt.y));
    EXPECT_EQ(ExpectedId(1, 5, pt), HitAt(pt));
}

TEST_F(MinuteChartTips, AHitOnComparisonNineNamesIt)
{
    AddSymbol("2330.TW", 1, "2330.TW");
    AddTick("2330.TW", ChartClock(9, 1), 580, 1);
    AddTick("2330.TW", ChartClock(12, 0), 580, 1);
    std::vector<std::string> ids;
    for (int i = 0; i < 11; ++i) {
        ids.push_back("C" + std::to_string(i));
        AddSymbol(ids.back().c_str(), 2, ids.back().c_str(), 1000);
    }
    // Comparisons 9 and 10 run on one line; the others have no trades.
    for (const char* id : {"C9", "C10"}) {
        AddTick(id, ChartClock(9, 1), 1017, 1);
        AddTick(id, ChartClock(12, 0), 1017, 1);
    }
    AddComparisons(ids);
    Open("2330.TW");
    ASSERT_EQ(11, wnd.GetBenchmarkCount());
    CTickPriceMap map;
    ASSERT_TRUE(wnd.GetPriceMapping(&key, Area(TCR_PRICE), map));
    // The comparison's price, scaled to the main previous close, is about 600.03; adding 0.5
    // before the cut to int rounds to the nearest row.
    const int y = (int)(CTickChartWnd::PriceToYExact(1017 * 590 / 1000.0, map.rcUpper, map.rcLower, map.nRef, map.nMax,
                                                     map.nMin, map.bSingle) +
                        0.5);
    // The main line must be well away from this row, or its bit would join the mask.
    ASSERT_GT(std::abs(y - PriceRow(580)), 3);
    const CPoint pt(TimeX(ChartClock(10, 0)), y);
    const INT_PTR nId = HitAt(pt);
    // C9 is comparison 9 and so has bit 10. C10 runs on the same row and would need bit 11, which
    // 0x7FF cuts off; the comparison of the whole id below shows that it is not set either.
    EXPECT_EQ(1 << 10, nId & 0x7FF) << "only the first ten comparisons are tested";
    EXPECT_EQ(ExpectedId(1 << 10, 2, pt), nId);
    EXPECT_EQ("C9", TipText(nId));
    // Ids above 32 bits keep their names.
    const INT_PTR nHigh = ExpectedId((1 << 8) | (1 << 9) | 1, 2, CPoint(297, 297));
    ASSERT_GT(nHigh, (INT_PTR)0xFFFFFFFF);
    EXPECT_EQ("2330.TW\r\nC7\r\nC8", TipText(nHigh));
}

TEST_F(MinuteChartTips, WithoutTheThreadsTooltipControlTheRequestIsNotHandled)
{
    AddSymbol("2330.TW", 1, "2330.TW");
    Open("2330.TW");
    SetThreadToolTipCtrl(NULL);
    NMTTDISPINFOA info = {};
    info.hdr.hwndFrom = tip.m_hWnd;
    info.hdr.idFrom = 1;
    info.hdr.code = TTN_NEEDTEXTA;
    LRESULT r = 0;
    // The handler is called directly because its return value, which says whether the request was
    // handled, is what counts here.
    EXPECT_FALSE(wnd.OnToolTipText(0, &info.hdr, &r));
    EXPECT_EQ(NULL, info.lpszText);
}

TEST_F(MinuteChartTips, TickByTickTheComparisonIsHitAtItsBarsFirstTick)
{
    AddSymbol("2330.TW", 1, "2330.TW");
    AddTick("2330.TW", ChartClock(9, 1), 580, 1);
    AddTick("2330.TW", ChartClock(9, 2), 590, 1);
    AddTick("2330.TW", ChartClock(9, 3), 600, 1);
    AddSymbol("TSE.TW", 2, "TSE.TW", 1000);
    AddTick("TSE.TW", ChartClock(9, 1), 1017, 1);
    AddTick("TSE.TW", ChartClock(9, 2), 1017, 1);
    AddTick("TSE.TW", ChartClock(9, 3), 1017, 1);
    AddComparisons({"TSE.TW"});
    pane.mode.SetChart(3);
    Open("2330.TW");
    ASSERT_TRUE(wnd.IsTickByTick());
    const CRect rcPrice = Area(TCR_PRICE);
    CTickPriceMap map;
    ASSERT_TRUE(wnd.GetPriceMapping(&key, rcPrice, map));
    const int y = (int)(CTickChartWnd::PriceToYExact(1017 * 590 / 1000.0, map.rcUpper, map.rcLower, map.nRef, map.nMax,
                                                     map.nMin, map.bSingle) +
                        0.5);
    // At bar 1 the main line is at 590 and the comparison near 600, so a hit there can belong to
    // the comparison alone.
    ASSERT_GT(std::abs(y - PriceRow(590)), 3);
    const CPoint pt(wnd.BarToX(rcPrice, 1), y);
    EXPECT_EQ(2, HitAt(pt) & 0x7FF) << "comparison 0 alone";
    EXPECT_EQ("TSE.TW", TipText(HitAt(pt)));
    // The main line at its bar.
    EXPECT_EQ(1, HitAt(CPoint(wnd.BarToX(rcPrice, 2), PriceRow(600))) & 1);
}

} // namespace
