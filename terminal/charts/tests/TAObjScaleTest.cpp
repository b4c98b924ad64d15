// The chart engine's bar positions, body widths, value rows and candle geometry.
#include "IndicatorBase.h"
#include "KChartModeData.h"
#include "TAObj.h"
#include "TAObjFixture.h"
#include "ValueFormat.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

namespace {

TEST(TAObjScaleTest, BodyWidthIsTheWidestThatLeavesTwoPixelsPerBar)
{
    struct Case
    {
        int nWidth, nBars, nBody;
    };
    const Case cases[] = {
        {400, 50, 5},   // 50 x 7 = 350 < 400, 50 x 9 = 450 is not
        {400, 10, 37},  // 10 x 39 = 390 < 400
        {400, 1000, 3}, // nothing fits
        {600, 100, 3},  // 100 x 5 = 500 < 600 but 100 x 7 = 700 is not
        {600, 20, 27},  // 20 x 29 = 580 < 600
        {10000, 1, 41}, // the widest body
        {400, 0, 41},
        {0, 5, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nBody, CTAObj::GetBodyWidth(c.nWidth, c.nBars)) << c.nWidth << " " << c.nBars;
}

TEST(TAObjScaleTest, BarToXSpreadsSlotsOverTheRectangle)
{
    // w = 300, n = 10: slot i at 10 + 30 i + 15.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(10 + 30 * i + 15, CTAObj::BarToX(10, 0, 310, 100, i, 0, 9)) << i;
        // Absolute and relative indices give the same positions.
        EXPECT_EQ(CTAObj::BarToX(10, 0, 310, 100, i, 0, 9), CTAObj::BarToX(CRect(10, 0, 310, 100), 40 + i, 40, 49));
    }
    // Integer arithmetic truncates: w = 100, n = 3 -> 0 + 0 + 16, 33 + 16, 66 + 16.
    EXPECT_EQ(16, CTAObj::BarToX(0, 0, 100, 10, 0, 0, 2));
    EXPECT_EQ(49, CTAObj::BarToX(0, 0, 100, 10, 1, 0, 2));
    EXPECT_EQ(82, CTAObj::BarToX(0, 0, 100, 10, 2, 0, 2));
    // The indicators place their bars at the same x.
    EXPECT_EQ(CIndicatorBase::BarToX(CRect(0, 0, 100, 10), 1, 0, 2), CTAObj::BarToX(0, 0, 100, 10, 1, 0, 2));
}

TEST(TAObjScaleTest, BarToXAnswersZeroForAnInvalidSlotRange)
{
    EXPECT_EQ(0, CTAObj::BarToX(10, 0, 310, 100, 3, 5, 4)); // first > last
    EXPECT_EQ(0, CTAObj::BarToX(10, 0, 310, 100, 0, -1, 4));
    EXPECT_EQ(0, CTAObj::BarToX(10, 0, 310, 100, 0, 0, -1));
    // One slot is centred.
    EXPECT_EQ(160, CTAObj::BarToX(10, 0, 310, 100, 7, 7, 7));
}

TEST(TAObjScaleTest, XToSlotIsTheInverseOfBarToX)
{
    const CRect rc(10, 0, 310, 100);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(i, CTAObj::XToSlot(rc, CTAObj::BarToX(rc, i, 0, 9), 10)) << i;
    EXPECT_EQ(0, CTAObj::XToSlot(rc, 10, 10));
    EXPECT_EQ(0, CTAObj::XToSlot(rc, 39, 10));
    EXPECT_EQ(1, CTAObj::XToSlot(rc, 40, 10));
    EXPECT_EQ(0, CTAObj::XToSlot(CRect(5, 0, 5, 10), 7, 10)) << "a rectangle without width";
}

TEST(TAObjScaleTest, InnerPlotRectKeepsHalfASpacingFreeAtEachSide)
{
    EXPECT_EQ(CRect(11, 20, 199, 99), CTAObj::GetInnerPlotRect(10, 20, 200, 100, 0));
    // s = 9: left + 4 + 1, right + 4 - 9 - 1.
    EXPECT_EQ(CRect(15, 20, 194, 99), CTAObj::GetInnerPlotRect(10, 20, 200, 100, 9));
    EXPECT_EQ(CRect(15, 20, 194, 99), CTAObj::GetInnerPlotRect(CRect(10, 20, 200, 100), 9));
    // s = 8: left + 4 + 1, right + 4 - 8 - 1.
    EXPECT_EQ(CRect(15, 20, 195, 99), CTAObj::GetInnerPlotRect(10, 20, 200, 100, 8));
}

TEST(TAObjScaleTest, ValueAndRowMapBothWays)
{
    // 100 rows for 200 units: 0.5 units a row, rounded half up.
    EXPECT_EQ(0, CTAObj::ValueToY(300, 0, 0, 50, 100, 300, 100));
    EXPECT_EQ(100, CTAObj::ValueToY(100, 0, 0, 50, 100, 300, 100));
    EXPECT_EQ(50, CTAObj::ValueToY(200, 0, 0, 50, 100, 300, 100));
    EXPECT_EQ(25, CTAObj::ValueToY(249.2, 0, 0, 50, 100, 300, 100));  // 25.4
    EXPECT_EQ(26, CTAObj::ValueToY(249, 0, 0, 50, 100, 300, 100));    // 25.5
    EXPECT_EQ(40, CTAObj::ValueToY(200, CRect(0, 30, 50, 50), 300, 100));
    EXPECT_DOUBLE_EQ(200.0, CTAObj::YToValue(0, 0, 50, 100, 50, 300, 100));
    EXPECT_DOUBLE_EQ(300.0, CTAObj::YToValue(CRect(0, 0, 50, 100), 0, 300, 100));
    EXPECT_DOUBLE_EQ(100.0, CTAObj::YToValue(0, 0, 50, 100, 100, 300, 100));
    for (int y = 0; y <= 100; y += 7)
        EXPECT_EQ(y, CTAObj::ValueToY(CTAObj::YToValue(0, 0, 50, 100, y, 300, 100), 0, 0, 50, 100, 300, 100)) << y;
    // A flat range and a rectangle without height answer the middle and the minimum, not a fault.
    EXPECT_EQ(50, CTAObj::ValueToY(7, 0, 0, 50, 100, 5, 5));
    EXPECT_DOUBLE_EQ(100.0, CTAObj::YToValue(0, 40, 50, 40, 40, 300, 100));
}

TEST(TAObjScaleTest, CandleGeometrySpansOpenToCloseWithHighAndLowRows)
{
    OVHistData b = {};
    b.nDate = 20240102;
    b.nOpen = 150;
    b.nClose = 250;
    b.nHigh = 280;
    b.nLow = 120;
    CRect rcBody;
    int yHigh = -1, yLow = -1;
    CTAObj::GetCandleGeometry(&b, 40, 0, 47, 100, 300, 100, rcBody, yHigh, yLow);
    EXPECT_EQ(CRect(40, 25, 47, 75), rcBody) << "rows of the close (top) and the open";
    EXPECT_EQ(10, yHigh);
    EXPECT_EQ(90, yLow);
    // A falling bar is normalised the same way.
    std::swap(b.nOpen, b.nClose);
    CTAObj::GetCandleGeometry(&b, 40, 0, 47, 100, 300, 100, rcBody, yHigh, yLow);
    EXPECT_EQ(CRect(40, 25, 47, 75), rcBody);
    // Open = close: one row.
    b.nOpen = b.nClose = 200;
    CTAObj::GetCandleGeometry(&b, 40, 0, 47, 100, 300, 100, rcBody, yHigh, yLow);
    EXPECT_EQ(CRect(40, 50, 47, 50), rcBody);
}

TEST(TAObjScaleTest, CandleGeometryOfABarWithoutPricesIsEmpty)
{
    INT32 OVHistData::*const fields[] = {&OVHistData::nOpen, &OVHistData::nHigh, &OVHistData::nLow,
                                         &OVHistData::nClose};
    for (auto f : fields) {
        OVHistData b = {};
        b.nOpen = 150;
        b.nClose = 250;
        b.nHigh = 280;
        b.nLow = 120;
        b.*f = 0;
        CRect rcBody(1, 2, 3, 4);
        int yHigh = -1, yLow = -1;
        CTAObj::GetCandleGeometry(&b, 40, 10, 47, 100, 300, 100, rcBody, yHigh, yLow);
        EXPECT_EQ(CRect(0, 0, 0, 0), rcBody);
        EXPECT_EQ(0, yHigh);
        EXPECT_EQ(0, yLow);
    }
}

class TAObjRangeTest : public CTAObjFixture
{
protected:
    // A price window of the bars (high, low) dated day by day, shown in as many slots.
    void SetWindow(CTAObj& obj, const std::vector<std::pair<INT32, INT32>>& highLow)
    {
        std::vector<OVHistData> bars(highLow.size());
        for (size_t i = 0; i < bars.size(); ++i) {
            OVHistData& b = bars[i];
            b.nDate = TAFixtureAddDays(20240102, (int)i);
            b.nHigh = highLow[i].first;
            b.nLow = highLow[i].second;
            b.nOpen = b.nLow;
            b.nClose = b.nHigh;
            b.dVolume = 1000 + (double)i;
        }
        const int n = (int)bars.size();
        ASSERT_TRUE(obj.AddSeries(key, 0, "", bars.data(), n, 0, n, n, 0));
    }
    // Scales the main panel of a 400-pixel-high panel the usual way (from -1e8 / 1e8).
    void Scale(CTAObj& obj, double& dMax, double& dMin, BOOL bReset = FALSE, BOOL bLabelRoom = FALSE)
    {
        dMax = -1e8;
        dMin = 1e8;
        obj.CalcMainRange(key, &settings, 0, 0, 300, 400, -1, dMax, dMin, bReset, bLabelRoom);
    }
    // The label texts read as price units.
    static std::vector<long> LabelValues(const CTAObj& obj, double dScale)
    {
        std::vector<long> values;
        for (INT_PTR i = 0; i < obj.GetValueLabelTexts().GetSize(); ++i)
            values.push_back(std::lround(atof(obj.GetValueLabelTexts()[i]) * dScale));
        return values;
    }
    int TextHeight() { return settings.GetSmallerFont(1)->GetHeight(); }

    CKChartModeData settings;
};

TEST_F(TAObjRangeTest, MarginDependsOnTheRangeAndKeepsTheMinimumAtOrAboveZero)
{
    SetQuote(20240102, 100, 0, 0, 1000);
    MakeKeyWithDecimals(0);
    struct Case
    {
        double dMax, dMin, dWideMax, dWideMin;
    };
    const Case cases[] = {
        {109, 100, 113.5, 95.5}, // d < 10: half of it
        {130, 100, 133, 97},     // 10 <= d < 40: a tenth
        {300, 200, 303, 197},    // d >= 40: 3%
        {102, 2, 105, 2},        // a minimum of 2 with a margin of 3 stays 2
        {250, 250, 251, 249},    // no range: one price step
    };
    for (const Case& c : cases) {
        CTAObj obj;
        double a = c.dMax, b = c.dMin;
        obj.BuildValueAxis(key, &settings, 0, 0, 300, 400, a, b, FALSE);
        EXPECT_DOUBLE_EQ(c.dWideMax, a) << c.dMax;
        EXPECT_DOUBLE_EQ(c.dWideMin, b) << c.dMax;
        EXPECT_DOUBLE_EQ(c.dWideMax, obj.GetPanelMax(0));
        EXPECT_DOUBLE_EQ(c.dWideMin, obj.GetPanelMin(0));
    }
}

TEST_F(TAObjRangeTest, LabelsRunDownFromTheTopAtLeastATextLineApart)
{
    SetQuote(20240102, 10000, 0, 0, 1000);
    MakeKeyWithDecimals(2); // 100.00: price step 0.50
    CTAObj obj;
    double a = 12000, b = 9000;
    obj.BuildValueAxis(key, &settings, 0, 0, 300, 400, a, b, FALSE);
    const CDWordArray& rows = obj.GetValueLabelRows();
    ASSERT_GE(rows.GetSize(), 3);
    ASSERT_EQ(rows.GetSize(), obj.GetValueLabelTexts().GetSize());
    const std::vector<long> values = LabelValues(obj, 100);
    const long nStep = values[0] - values[1];
    EXPECT_EQ(0, nStep % 50) << "a multiple of the price step";
    for (size_t i = 0; i < values.size(); ++i) {
        EXPECT_EQ(0, values[i] % nStep);
        EXPECT_LT(values[i], a);
        EXPECT_GT(values[i], b);
        EXPECT_EQ(CTAObj::ValueToY(values[i], 0, 0, 300, 399, a, b), (int)rows[(INT_PTR)i]) << i;
        if (i > 0) {
            EXPECT_EQ(nStep, values[i - 1] - values[i]);
            EXPECT_GE((int)rows[(INT_PTR)i] - (int)rows[(INT_PTR)i - 1], TextHeight() + 4);
        }
    }
    // The first label is the highest multiple of the step at or below the maximum.
    EXPECT_GT(values[0] + nStep, a);
    // Texts have the price step's decimals (0.5: one), the cursor value one more.
    EXPECT_STREQ("120.0", obj.GetValueLabelTexts()[0].GetString());
    for (INT_PTR i = 0; i < obj.GetValueLabelTexts().GetSize(); ++i) {
        const CString& str = obj.GetValueLabelTexts()[i];
        ASSERT_GE(str.Find('.'), 0) << str.GetString();
        EXPECT_EQ(str.GetLength() - 2, str.Find('.')) << str.GetString();
    }
    EXPECT_EQ(2, obj.GetPanelDecimals(0));
}

TEST_F(TAObjRangeTest, Type17RoundsTheMaximumAndTheLabelStepToTens)
{
    feed.symbols[kID].nSymbolType = 17;
    SetQuote(20240102, 1100, 0, 0, 1000);
    MakeKeyWithDecimals(0);
    CTAObj obj;
    double a = 1234, b = 1000;
    obj.BuildValueAxis(key, &settings, 0, 0, 300, 400, a, b, FALSE);
    // 1244 before the margin: d = 244, margin 3%.
    EXPECT_DOUBLE_EQ(1244 + 244 * 0.03, a);
    EXPECT_DOUBLE_EQ(1000 - 244 * 0.03, b);
    const std::vector<long> values = LabelValues(obj, 1);
    ASSERT_GE(values.size(), 2u);
    const long nStep = values[0] - values[1];
    EXPECT_EQ(0, nStep % 10) << nStep;
    EXPECT_GT(nStep, 0);
    for (long v : values)
        EXPECT_EQ(0, v % 10) << v;
    // A maximum already on a ten stays.
    CTAObj obj2;
    a = 1240;
    b = 1000;
    obj2.BuildValueAxis(key, &settings, 0, 0, 300, 400, a, b, FALSE);
    EXPECT_DOUBLE_EQ(1240 + 240 * 0.03, a);
}

TEST_F(TAObjRangeTest, LargePricesLabelWholeUnits)
{
    feed.symbols[kID].nSymbolType = 2; // price step 1 at every price
    SetQuote(20240102, 300000, 0, 0, 1000);
    MakeKeyWithDecimals(2);
    CTAObj obj;
    double a = 300000, b = 200000; // 3000.00 to 2000.00: 200000 steps of 0.01 over 1000 units
    obj.BuildValueAxis(key, &settings, 0, 0, 300, 400, a, b, FALSE);
    ASSERT_GT(obj.GetValueLabelTexts().GetSize(), 0);
    for (INT_PTR i = 0; i < obj.GetValueLabelTexts().GetSize(); ++i)
        EXPECT_LT(obj.GetValueLabelTexts()[i].Find('.'), 0) << obj.GetValueLabelTexts()[i].GetString();
    EXPECT_EQ(1, obj.GetPanelDecimals(0));
    // Below 1000 units the step stays 0.01.
    CTAObj small;
    a = 90000;
    b = 80000;
    small.BuildValueAxis(key, &settings, 0, 0, 300, 400, a, b, FALSE);
    EXPECT_EQ(3, small.GetPanelDecimals(0));
}

TEST_F(TAObjRangeTest, PanelLowerThanATextLineGetsNoLabelsNorMargins)
{
    SetQuote(20240102, 100, 0, 0, 1000);
    MakeKeyWithDecimals(0);
    CTAObj obj;
    double a = 300, b = 200;
    obj.BuildValueAxis(key, &settings, 0, 0, 300, 400, a, b, FALSE);
    ASSERT_GT(obj.GetValueLabelRows().GetSize(), 0);
    a = 300;
    b = 200;
    const int h = TextHeight();
    obj.BuildValueAxis(key, &settings, 0, 50, 300, 50 + h - 1, a, b, FALSE);
    EXPECT_EQ(0, obj.GetValueLabelRows().GetSize());
    EXPECT_EQ(0, obj.GetValueLabelTexts().GetSize());
    EXPECT_DOUBLE_EQ(300.0, a);
    EXPECT_DOUBLE_EQ(200.0, b);
    // One text line is enough.
    obj.BuildValueAxis(key, &settings, 0, 50, 300, 50 + h, a, b, FALSE);
    EXPECT_DOUBLE_EQ(303.0, a);
}

TEST_F(TAObjRangeTest, LabelRoomAddsTwoLinesAboveAndOneBelow)
{
    SetQuote(20240102, 100, 0, 0, 1000);
    MakeKeyWithDecimals(0);
    CTAObj obj;
    double a = 300, b = 200;
    obj.BuildValueAxis(key, &settings, 0, 0, 300, 209, a, b, TRUE);
    const int h = TextHeight();
    const double u = 100.0 / 200; // 200 rows of the panel less 9
    const double dMax = 300 + 2 * h * u, dMin = 200 - h * u;
    const double d = dMax - dMin;
    EXPECT_DOUBLE_EQ(dMax + d * 0.03, a);
    EXPECT_DOUBLE_EQ(dMin - d * 0.03, b);
}

TEST_F(TAObjRangeTest, MainRangeCoversTheWindowsBarsAndOverlays)
{
    SetQuote(20240102, 100, 0, 0, 1000);
    MakeKeyWithDecimals(0);
    CTAObj obj;
    SetWindow(obj, {{150, 120}, {190, 110}, {160, 140}, {0, 0}, {170, 150}});
    double a, b;
    Scale(obj, a, b);
    // 190 .. 110, d = 80: margin 2.4.
    EXPECT_DOUBLE_EQ(192.4, a);
    EXPECT_DOUBLE_EQ(107.6, b);
    EXPECT_DOUBLE_EQ(190, obj.GetKeptMax());
    EXPECT_DOUBLE_EQ(110, obj.GetKeptMin());
    EXPECT_DOUBLE_EQ(1004, obj.GetVolumeMax()) << "the volume of the bar without prices is not counted";
    EXPECT_GT(obj.GetValueLabelRows().GetSize(), 0);
    // An overlay below the bars widens the range.
    CIndicatorBase* pMA = obj.CreateIndicator(3001, 1, 2, 0, 0, "");
    ASSERT_TRUE(pMA != NULL);
    ASSERT_TRUE(obj.AddIndicator(pMA, TRUE));
    for (int i = 0; i < 5; ++i)
        pMA->AddValue(20240102 + i, 0, i == 2 ? 50.0 : 130.0, TA_NO_VALUE, TA_NO_VALUE);
    pMA->SetValidCount(5);
    Scale(obj, a, b);
    EXPECT_DOUBLE_EQ(50, obj.GetKeptMin());
    EXPECT_DOUBLE_EQ(190, obj.GetKeptMax());
}

TEST_F(TAObjRangeTest, ScrollingInsideTheAxisKeepsItAndABarAboveRescales)
{
    SetQuote(20240102, 100, 0, 0, 1000);
    MakeKeyWithDecimals(0);
    CTAObj obj;
    SetWindow(obj, {{150, 120}, {190, 110}, {160, 140}});
    double a, b;
    Scale(obj, a, b);
    ASSERT_DOUBLE_EQ(192.4, a);
    ASSERT_DOUBLE_EQ(107.6, b);
    const CStringArray& texts = obj.GetValueLabelTexts();
    const CString strTop = texts[0];
    // Bars strictly inside, even one above the kept maximum but below the widened one.
    SetWindow(obj, {{185, 120}, {191, 130}});
    Scale(obj, a, b);
    EXPECT_DOUBLE_EQ(192.4, a);
    EXPECT_DOUBLE_EQ(107.6, b);
    EXPECT_DOUBLE_EQ(190, obj.GetKeptMax());
    EXPECT_EQ(strTop, texts[0]);
    // A bar above the widened maximum rescales.
    SetWindow(obj, {{185, 120}, {193, 130}});
    Scale(obj, a, b);
    EXPECT_DOUBLE_EQ(193, obj.GetKeptMax());
    EXPECT_DOUBLE_EQ(120, obj.GetKeptMin());
    EXPECT_DOUBLE_EQ(193 + 73 * 0.03, a);
    EXPECT_DOUBLE_EQ(120 - 73 * 0.03, b);
    // A low at the widened minimum rescales as well.
    SetWindow(obj, {{185, 120}, {160, (INT32)obj.GetPanelMin(0)}});
    const double dLow = (INT32)obj.GetPanelMin(0);
    Scale(obj, a, b);
    EXPECT_DOUBLE_EQ(185, obj.GetKeptMax());
    EXPECT_DOUBLE_EQ(dLow, obj.GetKeptMin());
    // After a reset a range inside the old one is taken.
    SetWindow(obj, {{170, 150}});
    Scale(obj, a, b, TRUE);
    EXPECT_DOUBLE_EQ(170, obj.GetKeptMax());
    EXPECT_DOUBLE_EQ(150, obj.GetKeptMin());
}

TEST_F(TAObjRangeTest, WindowWithoutPricedBarsLeavesEverythingAsItWas)
{
    SetQuote(20240102, 100, 0, 0, 1000);
    MakeKeyWithDecimals(0);
    CTAObj obj;
    SetWindow(obj, {{150, 120}, {190, 110}});
    double a, b;
    Scale(obj, a, b);
    const INT_PTR nLabels = obj.GetValueLabelRows().GetSize();
    // Nothing at all without a key or with an empty rectangle, not even the reset.
    obj.CalcMainRange(NULL, &settings, 0, 0, 300, 400, -1, a, b, TRUE, FALSE);
    obj.CalcMainRange(key, &settings, 0, 0, 0, 400, -1, a, b, TRUE, FALSE);
    obj.CalcMainRange(key, &settings, 0, 50, 300, 50, -1, a, b, TRUE, FALSE);
    EXPECT_DOUBLE_EQ(192.4, obj.GetPanelMax(0));
    SetWindow(obj, {{0, 0}, {0, 0}});
    Scale(obj, a, b);
    EXPECT_EQ(-1e8, a);
    EXPECT_EQ(1e8, b);
    EXPECT_DOUBLE_EQ(192.4, obj.GetPanelMax(0));
    EXPECT_DOUBLE_EQ(190, obj.GetKeptMax());
    EXPECT_EQ(nLabels, obj.GetValueLabelRows().GetSize());
    // After a reset the panel keeps the reset values.
    Scale(obj, a, b, TRUE);
    EXPECT_EQ(-1e8, obj.GetPanelMax(0));
    EXPECT_EQ(1e9, obj.GetPanelMin(0));
    // An engine without a price series does nothing.
    CTAObj empty;
    a = 7;
    empty.CalcMainRange(key, &settings, 0, 0, 300, 400, -1, a, b, TRUE, FALSE);
    EXPECT_EQ(7, a);
    EXPECT_EQ(0, empty.GetPanelMax(0));
}

TEST_F(TAObjRangeTest, NewestDayBarWidensToTheQuotesHighAndLow)
{
    SetHistory(8, DailyBars(20170601, 5), 20170605);
    SetQuote(20170605, 104, 180, 60, 4000);
    MakeKeyWithDecimals(0);
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 5, TRUE));
    ASSERT_TRUE(obj.LoadHistory(key, 8, 5, 5, 0, 0, FALSE));
    // The bars reach 100 - 2 .. 104 + 2 only.
    const OVHistData* pBars = static_cast<const OVHistData*>(obj.GetPriceSeries()->GetBuffer());
    ASSERT_EQ(106, pBars[4].nHigh);
    double a = -1e8, b = 1e8;
    obj.CalcMainRange(key, &settings, 0, 0, 300, 400, obj.GetTotalCount(), a, b, TRUE, FALSE);
    EXPECT_DOUBLE_EQ(180, obj.GetKeptMax());
    EXPECT_DOUBLE_EQ(60, obj.GetKeptMin());
    // A window that does not show the newest bar keeps to its bars.
    a = -1e8;
    b = 1e8;
    obj.CalcMainRange(key, &settings, 0, 0, 300, 400, obj.GetTotalCount() - 1, a, b, TRUE, FALSE);
    EXPECT_DOUBLE_EQ(106, obj.GetKeptMax());
    EXPECT_DOUBLE_EQ(98, obj.GetKeptMin());
}

TEST_F(TAObjRangeTest, OnlyStocksWidenToTheQuote)
{
    feed.symbols[kID].nSymbolType = 2;
    SetHistory(8, DailyBars(20170601, 5), 20170605);
    SetQuote(20170605, 104, 180, 60, 4000);
    MakeKeyWithDecimals(0);
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 5, TRUE));
    ASSERT_TRUE(obj.LoadHistory(key, 8, 5, 5, 0, 0, FALSE));
    double a = -1e8, b = 1e8;
    obj.CalcMainRange(key, &settings, 0, 0, 300, 400, obj.GetTotalCount(), a, b, TRUE, FALSE);
    EXPECT_DOUBLE_EQ(106, obj.GetKeptMax());
    EXPECT_DOUBLE_EQ(98, obj.GetKeptMin());
}

TEST_F(TAObjRangeTest, SubChartRangeComesFromItsIndicator)
{
    SetHistory(8, DailyBars(20170601, 12), 20170612);
    SetQuote(20170612, 110, 0, 0, 4000);
    MakeKeyWithDecimals(0);
    CTAObj obj;
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 12, TRUE));
    ASSERT_TRUE(obj.LoadHistory(key, 8, 12, 12, 0, 0, FALSE));
    double a = -1e9, b = 1e9;
    int n = -1;
    // No indicator in the panel: nothing.
    obj.CalcSubChartRange(NULL, key, &settings, 1, 0, 0, 300, 120, 0, a, b, n);
    EXPECT_EQ(-1e9, a);
    EXPECT_EQ(-1, n);
    CIndicatorBase* pVolume = obj.CreateIndicator(2001, 1, 5, 10, 0, "");
    ASSERT_TRUE(pVolume != NULL);
    ASSERT_TRUE(obj.AddIndicator(pVolume, FALSE));
    ASSERT_TRUE(obj.CalcSubCharts(key, 0, 11));
    obj.CalcSubChartRange(NULL, key, &settings, 1, 0, 0, 300, 120, 0, a, b, n);
    EXPECT_GE(a, 1011.0) << "the largest volume";
    EXPECT_EQ(a, obj.GetPanelMax(1));
    EXPECT_EQ(b, obj.GetPanelMin(1));
    EXPECT_EQ(a, pVolume->GetPanelMax());
    EXPECT_EQ(a, obj.GetVolumeMax());
    EXPECT_EQ(n, (int)pVolume->GetAxisTexts().GetSize());
    CString str;
    str.Format("%f", pVolume->GetAxisStep());
    StripTrailingZeros(str);
    EXPECT_EQ(CountDecimals(str) + 1, obj.GetPanelDecimals(1));
    // Without the settings' font there is no row height to scale with: the panel keeps 1 to -1.
    a = -1e9;
    b = 1e9;
    obj.CalcSubChartRange(NULL, key, NULL, 1, 0, 0, 300, 120, 0, a, b, n);
    EXPECT_EQ(1, a);
    EXPECT_EQ(-1, b);
    EXPECT_EQ(1, obj.GetPanelMax(1));
    // An indicator whose data series is missing keeps 1 to -1.
    CIndicatorBase* pFed = obj.CreateIndicator(5, 1, 0, 0, 0, "");
    ASSERT_TRUE(pFed != NULL);
    ASSERT_TRUE(obj.AddIndicator(pFed, FALSE));
    a = -1e9;
    b = 1e9;
    obj.CalcSubChartRange(NULL, key, &settings, 2, 0, 0, 300, 120, 0, a, b, n);
    EXPECT_EQ(1, obj.GetPanelMax(2));
    EXPECT_EQ(-1, obj.GetPanelMin(2));
    EXPECT_EQ(1, a);
    EXPECT_EQ(-1, b);
}

TEST_F(TAObjRangeTest, AxisAndPanelValueTextsCutDecimals)
{
    SetQuote(20240102, 100, 0, 0, 1000);
    MakeKeyWithDecimals(2);
    struct Case
    {
        double dValue;
        int nDecimals;
        const char* pszText;
    };
    const Case cases[] = {{12345, 1, "123.4"}, {12399, 1, "123.9"}, {12399, 0, "123"}, {12399, 2, "123.99"},
                          {5, 3, "0.050"},     {-250, 1, "-2.5"}};
    for (const Case& c : cases) {
        CString str;
        CTAObj::FormatAxisValue(key, str, c.dValue, c.nDecimals);
        EXPECT_STREQ(c.pszText, str.GetString()) << c.dValue << " " << c.nDecimals;
    }
    CTAObj obj;
    double a = 12000, b = 9000; // price step 0.5: decimals 2
    obj.BuildValueAxis(key, &settings, 0, 0, 300, 400, a, b, FALSE);
    ASSERT_EQ(2, obj.GetPanelDecimals(0));
    CString str;
    EXPECT_TRUE(obj.FormatPanelValue(key, 0, 12399, str));
    EXPECT_STREQ("123.99", str.GetString());
    // Other panels take the value as it is, with their decimals (0 before a scaling: none).
    EXPECT_TRUE(obj.FormatPanelValue(key, 3, 12.75, str));
    EXPECT_STREQ("12", str.GetString());
    EXPECT_FALSE(obj.FormatPanelValue(key, 7, 12.75, str));
    EXPECT_TRUE(str.IsEmpty());
    EXPECT_FALSE(obj.FormatPanelValue(key, -1, 12.75, str));
}

TEST_F(TAObjRangeTest, NewBarRectStartsHalfABodyLeftOfTheBarBeforeTheLast)
{
    SetHistory(8, DailyBars(20170601, 20), 20170620);
    MakeKeyWithDecimals(0);
    CTAObj obj;
    CRect rc;
    obj.GetNewBarRect(0, 0, 400, 200, 3, 10, 0, rc);
    EXPECT_EQ(CRect(0, 0, 400, 200), rc) << "no bars";
    ASSERT_TRUE(obj.PrepareData(NULL, key, 8, 10, TRUE));
    ASSERT_TRUE(obj.LoadHistory(key, 8, 8, 6, 3, 0, FALSE)); // 6 loaded of 8 slots
    obj.GetNewBarRect(0, 0, 400, 200, 3, 10, 0, rc);
    // Inner 1 .. 399: bar 4 of 8 at 1 + 199 + 24; body 41 for 8 bars.
    EXPECT_EQ(CRect(224 - 20, 0, 400, 200), rc);
    // With a spacing the inner rectangle narrows: 6 .. 394, bar 4 at 6 + 194 + 24; body 41.
    obj.GetNewBarRect(0, 0, 400, 200, 3, 10, 10, rc);
    EXPECT_EQ(CRect(224 - 20, 0, 400, 200), rc);
    // Fewer pixels per bar give a narrower body: 8 bars in 118 pixels, 11 wide.
    obj.GetNewBarRect(0, 0, 120, 200, 3, 10, 0, rc);
    EXPECT_EQ(CRect(1 + 4 * 118 / 8 + 118 / 8 / 2 - 5, 0, 120, 200), rc);
    // One loaded bar: the bar itself.
    ASSERT_TRUE(obj.LoadHistory(key, 8, 8, 1, 3, 0, FALSE));
    obj.GetNewBarRect(0, 0, 400, 200, 3, 10, 0, rc);
    EXPECT_EQ(CRect(1 + 24 - 20, 0, 400, 200), rc);
}

} // namespace
