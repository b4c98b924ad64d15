/*
 * GoogleTest cases for the small chart cell, from its arithmetic to its pixels. The first group
 * sets periods, volumes or ticks directly and checks the mapping of time to columns, axis limits,
 * line widths and ranges. The hit-test fixture lays out a cell and asks whether points touch the
 * price line, and the drawing fixture paints into a bitmap and counts pixels of known scheme
 * colours. Both fixtures set the periods and the cell bounds before ComputeLayout, since the chart
 * rectangles and the time mapping rest on them.
 */
#include "MiniChartCell.h"
#include "ovStock.h"
#include "CellTestScheme.h"
#include "DibCanvas.h"
#include "FakeMiniChartData.h"
#include "FontEntry.h"

#include <gtest/gtest.h>

namespace {

TEST(MiniChartCell, OnePeriodMapsTimesOntoTheChartWidth)
{
    CMiniChartCell cell;
    // Times are seconds of the day: 32400 is 9:00 and 48600 is 13:30. The second period runs from
    // 0 to 0 and so takes no width.
    cell.SetPeriods(1, 32400, 48600, 2, 0, 0);
    struct
    {
        int time, x;
    } cases[] = {{32400, 0}, {48600, 270}, {60000, 270}, {30000, 0}, {40500, 135}};
    // The right edge 271 is exclusive, so the last column is 270. 40500 lies half way through the
    // 16200 seconds and gives 135; times outside the period are held at the nearer edge.
    for (auto& c : cases)
        EXPECT_EQ(c.x, cell.TimeToX(0, 0, 271, 100, c.time)) << c.time;
    EXPECT_EQ(32400, cell.XToTime(0, 0, 0, 271, 100));
    EXPECT_EQ(48600, cell.XToTime(270, 0, 0, 271, 100));
    EXPECT_EQ(40500, cell.XToTime(135, 0, 0, 271, 100));
}

TEST(MiniChartCell, TwoPeriodsPutTheBreakAtTheEndOfTheFirst)
{
    CMiniChartCell cell;
    cell.SetPeriods(1, 31500, 49500, 2, 54000, 86340);
    const int len0 = 49500 - 31500, total = len0 + 86340 - 54000;
    // The break gets no width, so the two lengths are simply added. 18000 and 32340 seconds make
    // 50340, and 270 * 18000 / 50340 is 96 in whole numbers.
    const int xEnd = 270 * len0 / total;
    // 52200 lies in the break, between 49500 and 54000. It shares the column of the first period's
    // end and the second one's start.
    EXPECT_EQ(xEnd, cell.TimeToX(0, 0, 271, 100, 52200));
    EXPECT_EQ(xEnd, cell.TimeToX(0, 0, 271, 100, 49500));
    EXPECT_EQ(xEnd, cell.TimeToX(0, 0, 271, 100, 54000));
    EXPECT_EQ(270, cell.TimeToX(0, 0, 271, 100, 86340));
    EXPECT_EQ(0, cell.TimeToX(0, 0, 271, 100, 20000));
    // Column 300 is past the right edge, so the time is held at the end of the second period.
    EXPECT_EQ(86340, cell.XToTime(300, 0, 0, 271, 100));
}

TEST(MiniChartCell, WithoutPeriodsEveryTimeMapsToTheLeft)
{
    CMiniChartCell cell;
    cell.Reset(NULL, FALSE);
    // Without periods there is no length to divide by; the answer is the left edge of the
    // rectangle passed in, here 7.
    EXPECT_EQ(7, cell.TimeToX(7, 0, 271, 100, 40000));
}

TEST(MiniChartCell, VolumeAxisAboveTheLargestMinute)
{
    struct
    {
        // The axis values with a volume equal 1.2 times that volume, rounded up: 10 gives 12, and
        // 3 gives 3.6 and so 4. A volume of 0 still gets an axis of 6, so the scale is never zero.
        int maxVolume, axis;
    } cases[] = {{0, 6}, {3, 4}, {5, 6}, {10, 12}, {1, 2}, {100, 120}};
    for (auto& c : cases)
    {
        CMiniChartCell cell;
        cell.SetMaxVolume(c.maxVolume);
        BOOL bChanged = FALSE;
        cell.UpdateVolumeAxis(bChanged);
        EXPECT_EQ(c.axis, cell.GetVolumeAxisMax()) << c.maxVolume;
        EXPECT_TRUE(bChanged);
        cell.UpdateVolumeAxis(bChanged);
        // The flag must be cleared when the axis stays as it is, not just set when it moves; it
        // still holds TRUE from the first call here.
        EXPECT_FALSE(bChanged);
    }
}

TEST(MiniChartCell, LineWidthsOfThePriceAndComparisonLines)
{
    struct
    {
        // 0 and 9 are out of range and fall back to a width of 2. The comparison line is one
        // thinner than the price line but at least 1, as the row for width 1 shows.
        int w, line, compare;
    } cases[] = {{3, 3, 2}, {9, 2, 1}, {1, 1, 1}, {5, 5, 4}, {0, 2, 1}};
    for (auto& c : cases)
    {
        CMiniChartCell cell;
        cell.SetLineWidth(c.w);
        EXPECT_EQ(c.line, cell.GetLineWidth()) << c.w;
        EXPECT_EQ(c.compare, cell.GetCompareWidth()) << c.w;
    }
}

TEST(MiniChartCell, MinuteVolumesAddUpTicksOfOneMinute)
{
    CFakeMiniChartData data;
    // 32400 and 32430 fall in one minute and add up to 12. The tick without volume adds nothing to
    // the 4 of its minute, and the tick with time 0 is left out altogether.
    data.Add(32400, 100, 5).Add(32430, 101, 7).Add(32460, 102, 0).Add(32470, 102, 4).Add(0, 103, 9).Add(32600, 99, 1);
    CMiniChartCell cell;
    ASSERT_TRUE(cell.BuildMinuteVolumes(&data));
    ASSERT_EQ(3, cell.GetMinuteTimes().GetSize());
    EXPECT_EQ(32400u, cell.GetMinuteTimes()[0]);
    EXPECT_EQ(12u, cell.GetMinuteVolumes()[0]);
    EXPECT_EQ(32460u, cell.GetMinuteTimes()[1]);
    EXPECT_EQ(4u, cell.GetMinuteVolumes()[1]);
    // A minute is stored by its start: 32600 / 60 is 543 in whole numbers, and 543 * 60 is 32580.
    EXPECT_EQ(32580u, cell.GetMinuteTimes()[2]);
    cell.UpdateMaxVolume();
    EXPECT_EQ(12, cell.GetMaxVolume());
    CFakeMiniChartData empty;
    EXPECT_FALSE(cell.BuildMinuteVolumes(&empty));
    // A failed build must also clear the minutes of the one before, or old bars would remain for a
    // symbol without ticks.
    EXPECT_EQ(0, cell.GetMinuteTimes().GetSize());
}

TEST(MiniChartCell, PriceRangeAndPercentRange)
{
    CFakeMiniChartData data;
    // Field 6 holds the reference price, against which the percent range below is reckoned.
    data.Field(6, 1000);
    CMiniChartCell cell;
    BOOL bChanged = TRUE;
    // A reference price alone gives no range; it takes at least one tick.
    EXPECT_FALSE(cell.RecomputePriceRange(&data, bChanged));
    // The last of these ticks has price 0 and must be skipped, otherwise the low would be 0
    // instead of 990.
    data.Add(32400, 1010, 1).Add(32500, 990, 1).Add(32600, 0, 1);
    ASSERT_TRUE(cell.RecomputePriceRange(&data, bChanged));
    EXPECT_TRUE(bChanged);
    EXPECT_EQ(1010, cell.GetHigh());
    EXPECT_EQ(990, cell.GetLow());
    data.Add(32700, 1030, 1);
    // The range is carried on from the one already computed, so the new tick at 1030 raises the
    // high.
    ASSERT_TRUE(cell.UpdatePriceRange(&data, bChanged));
    EXPECT_TRUE(bChanged);
    EXPECT_EQ(1030, cell.GetHigh());
    int hi = 0, lo = 0;
    ASSERT_TRUE(cell.GetPercentRange(&data, hi, lo));
    // Percentages are in hundredths: 1030 against 1000 is 3 %, thus 300, and 990 is 1 % below,
    // thus -100.
    EXPECT_EQ(300, hi);
    EXPECT_EQ(-100, lo);

    CFakeMiniChartData flat;
    flat.Add(32400, 500, 1);
    CMiniChartCell flatCell;
    ASSERT_TRUE(flatCell.RecomputePriceRange(&flat, bChanged));
    ASSERT_TRUE(flatCell.GetPercentRange(&flat, hi, lo));
    EXPECT_EQ(1, hi) << "a flat range is never empty";
    EXPECT_EQ(0, lo);
}

TEST(MiniChartCell, PeriodRangeTest)
{
    CMiniChartCell cell;
    cell.SetPeriods(7, 32400, 48600, 8, 0, 0);
    // It is enough that the range overlaps the period: 30000 to 33000 reaches past the start at
    // 32400, while 31000 stops short of it.
    EXPECT_TRUE(cell.IsTimeRangeInPeriod(7, 30000, 33000));
    EXPECT_FALSE(cell.IsTimeRangeInPeriod(7, 30000, 31000));
    EXPECT_TRUE(cell.IsTimeRangeInPeriod(7, 40000, 50000));
    EXPECT_FALSE(cell.IsTimeRangeInPeriod(7, 49000, 50000));
    // A range without length does not count, even in the middle of the period.
    EXPECT_FALSE(cell.IsTimeRangeInPeriod(7, 40000, 40000));
    // No period was set with the number 9, so the times are not even looked at for a match.
    EXPECT_FALSE(cell.IsTimeRangeInPeriod(9, 30000, 33000));
}

// The cell's change arithmetic is the stock data object's: ratios round half away from zero,
// where the interface's plain form truncates.
TEST(MiniChartCell, ChangeRatiosComeFromTheStockObject)
{
    CStockKey key;
    CMiniChartStock stock(&key);
    CFakeMiniChartData plain;
    EXPECT_EQ(-2, stock.CalcPriceDiff(1, 3));
    // -2 * 10000 / 3 is -6666.67. The stock object rounds it to -6667, while the plain interface
    // cuts it to -6666.
    EXPECT_EQ(-6667, stock.CalcPriceRatio(-2, 3));
    EXPECT_EQ(-6666, plain.CalcPriceRatio(-2, 3));
    // A reference price of 0 cannot be divided by; the smallest 32-bit value marks that there is
    // no ratio.
    EXPECT_EQ((INT32)0x80000000, stock.CalcPriceRatio(5, 0));
}

class MiniChartHitTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_font.Create("Tahoma", 12, FALSE));
        m_cell.Reset(NULL, FALSE);
        m_cell.SetPeriods(1, 32400, 48600, 2, 0, 0);
        m_cell.SetCellX(0, 300);
        m_cell.SetCellY(0, 200);
        // Nothing is drawn on this canvas. Its device context just lets ComputeLayout measure
        // text, so its size does not matter.
        CDibCanvas canvas(10, 10);
        ASSERT_TRUE(m_cell.ComputeLayout(canvas.DC(), &m_font, 20, FALSE));
        m_data.Field(6, 1000);
        // 9:00 at the reference, up to 1.5 % at 10:00, down to -1 % at 12:00, two ticks at 12:00.
        m_data.Add(32400, 1000, 1).Add(36000, 1015, 1).Add(43200, 990, 1).Add(43201, 1005, 1);
        // The scale is worked out once for a range of 2 % (200 hundredths) and used by At. Hit
        // passes the same kPercent, so points and line are placed on one scale.
        ASSERT_TRUE(CMiniChartCell::PriceScale(1000, kPercent, m_hi, m_lo));
    }
    // Turns a time and a price into the pixel where the chart puts them, with the cell's own
    // mapping. Tests that need just one coordinate pass 0 for the price or combine two calls.
    CPoint At(INT32 t, INT32 p) const
    {
        const CRect& c = m_cell.GetChartRect();
        return CPoint(m_cell.TimeToX(c.left, c.top, c.right, c.bottom, t), m_cell.PriceToY(p, m_hi, m_lo));
    }
    // Tests a square of 3 by 3 pixels around the point, since the right and bottom edges of a
    // CRect are exclusive. The result tells whether the line is touched; bInCell tells apart a
    // miss inside the cell from a point outside it.
    BOOL Hit(CPoint pt, BOOL& bInCell)
    {
        BOOL bHit = FALSE;
        bInCell = m_cell.HitTestLine(&m_data, CRect(pt.x - 1, pt.y - 1, pt.x + 2, pt.y + 2), kPercent, FALSE, NULL, bHit);
        return bHit;
    }
    static const int kPercent = 200;
    CFontEntry m_font;
    CMiniChartCell m_cell;
    CFakeMiniChartData m_data;
    double m_hi = 0, m_lo = 0;
};

TEST_F(MiniChartHitTest, FindTickAtXTakesTheFirstTickNotLeftOfThePoint)
{
    const CRect& c = m_cell.GetChartRect();
    EXPECT_EQ(0, m_cell.FindTickAtX(&m_data, c.left, 0, 3));
    EXPECT_EQ(1, m_cell.FindTickAtX(&m_data, At(36000, 0).x, 0, 3));
    // Three pixels left of the tick there is none, so the search goes on to the right and still
    // finds tick 1.
    EXPECT_EQ(1, m_cell.FindTickAtX(&m_data, At(36000, 0).x - 3, 0, 3));
    // The ticks at 43200 and 43201 fall in the same column; the first of them is the one returned.
    EXPECT_EQ(2, m_cell.FindTickAtX(&m_data, At(43200, 0).x, 0, 3));
    // No tick stands this far right, so the search gives -1, whereas XToTickIndex falls back on
    // the last tick.
    EXPECT_EQ(-1, m_cell.FindTickAtX(&m_data, c.right, 0, 3));
    EXPECT_EQ(3, m_cell.XToTickIndex(&m_data, c.right));

    // Long runs go through the coarse steps: 30, 70 and 500 ticks, one a minute.
    for (int n : {30, 70, 500})
    {
        CFakeMiniChartData many;
        many.Field(6, 1000);
        // The ticks are spread evenly over the 16200 seconds: 30 of them stand 540 seconds apart,
        // 500 about 32. With 500 ticks in a cell 300 pixels wide, several share a column.
        for (int i = 0; i < n; ++i)
            many.Add(32400 + i * 16200 / n, 1000 + i % 7, 1);
        for (int k : {0, 1, n / 3, n / 2, n - 2, n - 1})
        {
            const int x = At(many.ticks[k].time, 0).x;
            const int found = m_cell.FindTickAtX(&many, x, 0, n - 1);
            // The result is checked by its rule and not against k, because ticks in one column
            // give the same x. The tick found must not lie left of x, and the one before it must.
            ASSERT_GE(found, 0) << n << " " << k;
            EXPECT_GE(At(many.ticks[found].time, 0).x, x);
            if (found > 0)
            {
                EXPECT_LT(At(many.ticks[found - 1].time, 0).x, x) << n << " " << k;
            }
        }
    }
}

TEST_F(MiniChartHitTest, PointsOnTheLineAndBesideIt)
{
    BOOL bInCell = FALSE;
    // The hits lie on ticks, half way along segments and on the upright stroke between the two
    // noon ticks. The misses are clear of the line: at 39600 it has come down to about 1002, far
    // below 1015, and at 34000 it has risen to about 1007, above 990.
    struct Case { CPoint pt; BOOL hit; const char* what; } cases[] = {
        {At(36000, 1015), TRUE, "on a tick"},
        {CPoint((At(32400, 1000).x + At(36000, 1015).x) / 2, (At(32400, 1000).y + At(36000, 1015).y) / 2), TRUE,
         "half way along a segment"},
        {CPoint((At(36000, 1015).x + At(43200, 990).x) / 2, (At(36000, 1015).y + At(43200, 990).y) / 2), TRUE,
         "on the way down"},
        {CPoint(At(39600, 0).x, At(39600, 1015).y), FALSE, "above the way down"},
        {CPoint(At(43200, 0).x, (At(43200, 990).y + At(43201, 1005).y) / 2), TRUE, "inside one column's stroke"},
        {CPoint(At(34000, 0).x, At(34000, 990).y), FALSE, "below the first rise"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(c.hit, Hit(c.pt, bInCell)) << c.what;
        EXPECT_TRUE(bInCell) << c.what;
    }
    // The cell ends at x = 300, so this point is outside, and bInCell must turn FALSE after the
    // TRUE of the loop.
    EXPECT_FALSE(Hit(CPoint(400, 50), bInCell));
    EXPECT_FALSE(bInCell) << "outside the cell";
}

class MiniChartDrawTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The scheme is filled before Reset receives it, so the cell never sees colours that are
        // not yet set.
        FillCellTestScheme(m_colors);
        ASSERT_TRUE(m_font.Create("Tahoma", 12, FALSE));
        m_cell.Reset(&m_colors, FALSE);
        m_cell.SetPeriods(1, 32400, 48600, 2, 0, 0);
    }
    // Sets the bounds first and then computes the layout from them. It can be called again within
    // a test to try another size, and must come before any painting.
    void Place(int cx, int cy, int nTitle)
    {
        m_cell.SetCellX(0, cx);
        m_cell.SetCellY(0, cy);
        ASSERT_TRUE(m_cell.ComputeLayout(m_canvas.DC(), &m_font, nTitle, TRUE));
    }
    // Paints the cell from back to front: the background and frame first, then axis, volume bars,
    // price line and title over them. The volume bars show just what was built beforehand; this
    // does not compute them.
    void PaintAll(CFakeMiniChartData& data, int nPercent)
    {
        m_canvas.Fill(CellTestColor(20));
        m_cell.FillBackground(m_canvas.DC());
        m_cell.DrawFrame(m_canvas.DC());
        m_cell.DrawTimeAxis(m_canvas.DC(), &m_font);
        m_cell.DrawVolumeBars(m_canvas.DC());
        m_cell.DrawPriceLine(m_canvas.DC(), &data, nPercent);
        m_cell.DrawTitle(m_canvas.DC(), &data, 0, &m_font, &m_font, m_cell.GetCellRect());
    }

    CColorSet m_colors;
    CFontEntry m_font;
    CMiniChartCell m_cell;
    CDibCanvas m_canvas{300, 200};
};

TEST_F(MiniChartDrawTest, ACellTooLowShowsOnlyItsBackground)
{
    const int h = m_font.GetTextExtent(NULL, "00:00").cy;
    // The title takes 20 pixels, and two text heights use up the rest, so nothing is left for the
    // chart. Three pixels more are enough to give it a rectangle again.
    Place(300, 20 + 2 * h, 20);
    EXPECT_TRUE(m_cell.GetChartRect().IsRectEmpty());
    EXPECT_TRUE(m_cell.GetVolumeRect().IsRectEmpty());
    CFakeMiniChartData data;
    data.Field(6, 1000).Field(48, 1010).Add(32400, 1000, 3).Add(36000, 1010, 5);
    PaintAll(data, 300);
    // The whole bitmap of 60000 pixels keeps the background colour, so frame, axis, line and title
    // must draw nothing, although the data holds a price and ticks.
    EXPECT_EQ(300 * 200, m_canvas.Count(CellTestColor(20)));

    Place(300, 20 + 2 * h + 3, 20);
    EXPECT_FALSE(m_cell.GetChartRect().IsRectEmpty());
}

TEST_F(MiniChartDrawTest, ChartFrameVolumesAndPriceLine)
{
    Place(300, 200, 20);
    CFakeMiniChartData data;
    data.Field(6, 1000).Field(48, 1010, "10.10").Field(78, 10, "+0.10").Field(79, 100, "+1.00%");
    data.Add(32400, 1000, 3).Add(36000, 1010, 5).Add(43200, 995, 2);
    BOOL bChanged;
    // These three steps build on one another: minutes from the ticks, the largest minute from
    // those, and the axis from the largest. They must run before PaintAll, which draws the bars
    // from their results.
    m_cell.BuildMinuteVolumes(&data);
    m_cell.UpdateMaxVolume();
    m_cell.UpdateVolumeAxis(bChanged);
    PaintAll(data, 300);
    const CRect c = m_cell.GetChartRect();
    EXPECT_EQ(CellTestColor(70), m_canvas.Pixel(c.left, c.top));
    EXPECT_EQ(CellTestColor(70), m_canvas.Pixel(c.right - 1, c.bottom - 1));
    EXPECT_GT(m_canvas.Count(c, CellTestColor(41)), c.Width() * c.Height() / 2);
    const CRect v = m_cell.GetVolumeRect();
    const int x = m_cell.TimeToX(v.left, v.top, v.right, v.bottom, 36000);
    // The bar of the 10:00 tick stands on the bottom row of the volume area. Its column comes from
    // the volume rectangle, not from the chart rectangle.
    EXPECT_EQ(CellTestColor(75), m_canvas.Pixel(x, v.bottom - 1));
    EXPECT_GT(m_canvas.Count(c, CellTestColor(78)), 20);
    EXPECT_GT(m_canvas.Count(m_cell.GetAxisRect(), CellTestColor(74)), 0) << "hour labels";
}

TEST_F(MiniChartDrawTest, ATickLeftOfTheCurrentColumnIsNotDrawn)
{
    Place(300, 200, 20);
    CFakeMiniChartData data;
    // The third tick goes back in time from 40000 to 36000 and has the lowest price, 970. The line
    // has to skip it and join 1020 straight to 1010.
    data.Field(6, 1000).Add(32400, 1000, 1).Add(40000, 1020, 1).Add(36000, 970, 1).Add(44000, 1010, 1);
    m_canvas.Fill(CellTestColor(20));
    m_cell.SetLineWidth(1);
    m_cell.DrawPriceLine(m_canvas.DC(), &data, 400);
    double hi, lo;
    // The percentage must be the one given to DrawPriceLine; with another, the rows computed here
    // would not be those of the drawn line.
    ASSERT_TRUE(CMiniChartCell::PriceScale(1000, 400, hi, lo));
    const int yLow = m_cell.PriceToY(970, hi, lo);
    const int yHigh = m_cell.PriceToY(1020, hi, lo);
    const CRect c = m_cell.GetChartRect();
    // Three rows around 970 must hold no pixel of the line. The check on the row of 1020 then
    // shows that a line was drawn at all.
    EXPECT_EQ(0, m_canvas.Count(CRect(c.left, yLow - 1, c.right, yLow + 2), CellTestColor(78)));
    EXPECT_GT(m_canvas.Count(CRect(c.left, yHigh, c.right, yHigh + 1), CellTestColor(78)), 0);
}

// The price, the change with its triangle and the change ratio stand 8 pixels apart on the title.
TEST_F(MiniChartDrawTest, TheTitleFieldsStandApartOnTheirLine)
{
    Place(300, 200, 20);
    CFakeMiniChartData data;
    data.Field(6, 1000).Field(48, 1010, "10.10").Field(78, 10, "+0.10").Field(79, 100, "+1.00%");
    data.Add(32400, 1000, 3).Add(36000, 1010, 5);
    m_canvas.Fill(CellTestColor(20));
    m_cell.DrawTitle(m_canvas.DC(), &data, 0, &m_font, &m_font, m_cell.GetCellRect());
    CRect t, info;
    m_cell.GetTitleRects(t, info);
    const int nMark = 20 + 2;
    // The expected positions are added up from left to right with the same font that DrawTitle
    // gets. nMark is added after the price as well as after the change, so both keep room for a
    // triangle.
    const int xPrice = t.left + 2 + m_font.GetTextExtent(NULL, "TSMC").cx + 8;
    const int xChange = xPrice + m_font.GetTextExtent(NULL, "10.10").cx + nMark + 8;
    const int xRatio = xChange + m_font.GetTextExtent(NULL, "+0.10").cx + nMark + 8;
    const int wRatio = m_font.GetTextExtent(NULL, "+1.00%").cx;
    // The ratio must fit in front of the right edge. If it were cut off there, the counts below
    // would say nothing about its place.
    ASSERT_LT(xRatio + wRatio, t.right);
    const COLORREF up = CellTestColor(28);
    EXPECT_EQ(0, m_canvas.Count(CRect(xChange - 8, t.top, xChange, t.bottom), up)) << "gap before the change";
    EXPECT_GT(m_canvas.Count(CRect(xChange, t.top, xChange + 8, t.bottom), up), 0);
    EXPECT_GT(m_canvas.Count(CRect(xRatio - 8 - nMark, t.top, xRatio - 8, t.bottom), up), 0) << "the triangle";
    EXPECT_EQ(0, m_canvas.Count(CRect(xRatio - 8, t.top, xRatio, t.bottom), up)) << "gap before the ratio";
    EXPECT_GT(m_canvas.Count(CRect(xRatio, t.top, xRatio + wRatio, t.bottom), up), 0);
    EXPECT_EQ(0, m_canvas.Count(CRect(xRatio + wRatio + 1, t.top, t.right, t.bottom), up));
}

} // namespace
