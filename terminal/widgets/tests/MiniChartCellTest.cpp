#include "MiniChartCell.h"
#include "CellTestScheme.h"
#include "DibCanvas.h"
#include "FakeMiniChartData.h"
#include "FontEntry.h"

#include <gtest/gtest.h>

namespace {

TEST(MiniChartCell, OnePeriodMapsTimesOntoTheChartWidth)
{
    CMiniChartCell cell;
    cell.SetPeriods(1, 32400, 48600, 2, 0, 0);
    struct
    {
        int time, x;
    } cases[] = {{32400, 0}, {48600, 270}, {60000, 270}, {30000, 0}, {40500, 135}};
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
    const int xEnd = 270 * len0 / total;
    EXPECT_EQ(xEnd, cell.TimeToX(0, 0, 271, 100, 52200));
    EXPECT_EQ(xEnd, cell.TimeToX(0, 0, 271, 100, 49500));
    EXPECT_EQ(xEnd, cell.TimeToX(0, 0, 271, 100, 54000));
    EXPECT_EQ(270, cell.TimeToX(0, 0, 271, 100, 86340));
    EXPECT_EQ(0, cell.TimeToX(0, 0, 271, 100, 20000));
    EXPECT_EQ(86340, cell.XToTime(300, 0, 0, 271, 100));
}

TEST(MiniChartCell, WithoutPeriodsEveryTimeMapsToTheLeft)
{
    CMiniChartCell cell;
    cell.Reset(NULL, FALSE);
    EXPECT_EQ(7, cell.TimeToX(7, 0, 271, 100, 40000));
}

TEST(MiniChartCell, VolumeAxisAboveTheLargestMinute)
{
    struct
    {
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
        EXPECT_FALSE(bChanged);
    }
}

TEST(MiniChartCell, LineWidthsOfThePriceAndComparisonLines)
{
    struct
    {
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
    data.Add(32400, 100, 5).Add(32430, 101, 7).Add(32460, 102, 0).Add(32470, 102, 4).Add(0, 103, 9).Add(32600, 99, 1);
    CMiniChartCell cell;
    ASSERT_TRUE(cell.BuildMinuteVolumes(&data));
    ASSERT_EQ(3, cell.GetMinuteTimes().GetSize());
    EXPECT_EQ(32400u, cell.GetMinuteTimes()[0]);
    EXPECT_EQ(12u, cell.GetMinuteVolumes()[0]);
    EXPECT_EQ(32460u, cell.GetMinuteTimes()[1]);
    EXPECT_EQ(4u, cell.GetMinuteVolumes()[1]);
    EXPECT_EQ(32580u, cell.GetMinuteTimes()[2]);
    cell.UpdateMaxVolume();
    EXPECT_EQ(12, cell.GetMaxVolume());
    CFakeMiniChartData empty;
    EXPECT_FALSE(cell.BuildMinuteVolumes(&empty));
    EXPECT_EQ(0, cell.GetMinuteTimes().GetSize());
}

TEST(MiniChartCell, PriceRangeAndPercentRange)
{
    CFakeMiniChartData data;
    data.Field(6, 1000);
    CMiniChartCell cell;
    BOOL bChanged = TRUE;
    EXPECT_FALSE(cell.RecomputePriceRange(&data, bChanged));
    data.Add(32400, 1010, 1).Add(32500, 990, 1).Add(32600, 0, 1);
    ASSERT_TRUE(cell.RecomputePriceRange(&data, bChanged));
    EXPECT_TRUE(bChanged);
    EXPECT_EQ(1010, cell.GetHigh());
    EXPECT_EQ(990, cell.GetLow());
    data.Add(32700, 1030, 1);
    ASSERT_TRUE(cell.UpdatePriceRange(&data, bChanged));
    EXPECT_TRUE(bChanged);
    EXPECT_EQ(1030, cell.GetHigh());
    int hi = 0, lo = 0;
    ASSERT_TRUE(cell.GetPercentRange(&data, hi, lo));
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
    EXPECT_TRUE(cell.IsTimeRangeInPeriod(7, 30000, 33000));
    EXPECT_FALSE(cell.IsTimeRangeInPeriod(7, 30000, 31000));
    EXPECT_TRUE(cell.IsTimeRangeInPeriod(7, 40000, 50000));
    EXPECT_FALSE(cell.IsTimeRangeInPeriod(7, 49000, 50000));
    EXPECT_FALSE(cell.IsTimeRangeInPeriod(7, 40000, 40000));
    EXPECT_FALSE(cell.IsTimeRangeInPeriod(9, 30000, 33000));
}

class MiniChartDrawTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FillCellTestScheme(m_colors);
        ASSERT_TRUE(m_font.Create("Tahoma", 12, FALSE));
        m_cell.Reset(&m_colors, FALSE);
        m_cell.SetPeriods(1, 32400, 48600, 2, 0, 0);
    }
    void Place(int cx, int cy, int nTitle)
    {
        m_cell.SetCellX(0, cx);
        m_cell.SetCellY(0, cy);
        ASSERT_TRUE(m_cell.ComputeLayout(m_canvas.DC(), &m_font, nTitle, TRUE));
    }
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
    Place(300, 20 + 2 * h, 20);
    EXPECT_TRUE(m_cell.GetChartRect().IsRectEmpty());
    EXPECT_TRUE(m_cell.GetVolumeRect().IsRectEmpty());
    CFakeMiniChartData data;
    data.Field(6, 1000).Field(48, 1010).Add(32400, 1000, 3).Add(36000, 1010, 5);
    PaintAll(data, 300);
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
    EXPECT_EQ(CellTestColor(75), m_canvas.Pixel(x, v.bottom - 1));
    EXPECT_GT(m_canvas.Count(c, CellTestColor(78)), 20);
    EXPECT_GT(m_canvas.Count(m_cell.GetAxisRect(), CellTestColor(74)), 0) << "hour labels";
}

TEST_F(MiniChartDrawTest, ATickLeftOfTheCurrentColumnIsNotDrawn)
{
    Place(300, 200, 20);
    CFakeMiniChartData data;
    data.Field(6, 1000).Add(32400, 1000, 1).Add(40000, 1020, 1).Add(36000, 970, 1).Add(44000, 1010, 1);
    m_canvas.Fill(CellTestColor(20));
    m_cell.SetLineWidth(1);
    m_cell.DrawPriceLine(m_canvas.DC(), &data, 400);
    double hi, lo;
    ASSERT_TRUE(CMiniChartCell::PriceScale(1000, 400, hi, lo));
    const int yLow = m_cell.PriceToY(970, hi, lo);
    const int yHigh = m_cell.PriceToY(1020, hi, lo);
    const CRect c = m_cell.GetChartRect();
    EXPECT_EQ(0, m_canvas.Count(CRect(c.left, yLow - 1, c.right, yLow + 2), CellTestColor(78)));
    EXPECT_GT(m_canvas.Count(CRect(c.left, yHigh, c.right, yHigh + 1), CellTestColor(78)), 0);
}

} // namespace
