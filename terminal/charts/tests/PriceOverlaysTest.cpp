// The price overlays: averages, alligator, MA channel, Bollinger band and SAR, their values,
// names, colours, warm-up periods and drawing.
#include "IndicatorFixture.h"
#include "IndicatorFamilies.h"
#include "PriceOverlays.h"
#include "IndicatorKeyFixture.h"
#include "TAObjFixture.h"

#include <memory>

namespace {

const double kOverlayNV = TA_NO_VALUE;

// Make hands the new indicator to a unique_ptr, so each test frees what it creates; key and owner
// come from the base fixture.
class PriceOverlaysTest : public CIndicatorKeyFixture
{
protected:
    std::unique_ptr<CIndicatorBase> Make(int nID, int p1, int p2 = 0, int p3 = 0)
    {
        return std::unique_ptr<CIndicatorBase>(CreateOverlayIndicator(nID, 1, p1, p2, p3, "", &owner));
    }
};

// Closes rise by one from 100, so the first average of period p covers bars 0 to p - 1 and equals
// 100 + (p - 1) / 2: 102 for p = 5 and 109.5 for p = 20. Period 1 has no warm-up and starts at bar
// 0.
TEST_F(PriceOverlaysTest, AverageStartsAtBarPeriodLessOne)
{
    std::vector<int> closes;
    for (int i = 0; i < 30; ++i)
        closes.push_back(100 + i);
    CIndicatorFixtureBars bars(closes);
    for (int p : {1, 5, 20})
    {
        auto pMA = Make(3001, p);
        ASSERT_EQ(1, pMA->Calc(key, &bars.list, bars.Count(), 29, 0));
        ASSERT_EQ(30, pMA->GetValueCount());
        for (int i = 0; i < p - 1; ++i)
            EXPECT_EQ(kOverlayNV, pMA->GetLineValue(i, 0)) << p << " " << i;
        EXPECT_DOUBLE_EQ(100 + (p - 1) / 2.0, pMA->GetLineValue(p - 1, 0)) << p;
        EXPECT_EQ(kOverlayNV, pMA->GetLineValue(29, 1));
        EXPECT_EQ(20170101 + p, pMA->GetValueRecord(p)->GetDate());
        EXPECT_EQ(p, pMA->GetMaxPeriod());
    }
}

// The periods 1, 2 and 3 passed in are not kept: the getters report 21, 13 and 8. Each line starts
// at its own period less one, and the bar before that must still be empty.
TEST_F(PriceOverlaysTest, AlligatorLinesStartAtBarsTwentyTwelveAndSeven)
{
    std::vector<int> closes(40, 100);
    CIndicatorFixtureBars bars(closes);
    auto p = Make(3007, 1, 2, 3);
    EXPECT_EQ(21, p->GetP1());
    EXPECT_EQ(13, p->GetP2());
    EXPECT_EQ(8, p->GetP3());
    ASSERT_EQ(1, p->Calc(key, &bars.list, bars.Count(), 39, 0));
    const int starts[3] = {20, 12, 7};
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(kOverlayNV, p->GetLineValue(starts[k] - 1, k)) << k;
        EXPECT_DOUBLE_EQ(100.0, p->GetLineValue(starts[k], k)) << k;
    }
    // The reported warm-up is far longer than the 21 bars the slowest line needs for its first
    // value.
    EXPECT_EQ(420, p->GetMaxPeriod());
}

// The second and third parameters are percentages above and below the average: 3 percent of 100
// puts the bands at 103 and 97. With period 10 the first value falls on bar 9.
TEST_F(PriceOverlaysTest, ChannelOnAConstantClose)
{
    CIndicatorFixtureBars bars(std::vector<int>(15, 100));
    auto p = Make(3008, 10, 3, 3);
    ASSERT_EQ(1, p->Calc(key, &bars.list, bars.Count(), 14, 0));
    EXPECT_EQ(kOverlayNV, p->GetLineValue(8, 0));
    EXPECT_DOUBLE_EQ(100.0, p->GetLineValue(9, 0));
    EXPECT_DOUBLE_EQ(103.0, p->GetLineValue(9, 1));
    EXPECT_DOUBLE_EQ(97.0, p->GetLineValue(9, 2));
    EXPECT_EQ(10, p->GetMaxPeriod());
}

// Equal closes have no deviation, so both bands lie on the average of 100 from bar 19, the
// twentieth, onwards.
TEST_F(PriceOverlaysTest, BollingerBandsCollapseOnAConstantClose)
{
    CIndicatorFixtureBars bars(std::vector<int>(25, 100));
    auto p = Make(3009, 20, 2, 2);
    ASSERT_EQ(1, p->Calc(key, &bars.list, bars.Count(), 24, 0));
    for (int i = 19; i < 25; ++i)
    {
        EXPECT_DOUBLE_EQ(100.0, p->GetLineValue(i, 0));
        EXPECT_DOUBLE_EQ(100.0, p->GetLineValue(i, 1));
        EXPECT_DOUBLE_EQ(100.0, p->GetLineValue(i, 2));
    }
    EXPECT_EQ(kOverlayNV, p->GetLineValue(18, 1));
}

// A single bar is not an error: Calc returns 1 and makes one record, but the record has no value
// and its date stays 0. The same object is then calculated again over five bars and has a value
// from bar 1, so a second Calc must not be held back by the first result.
TEST_F(PriceOverlaysTest, OneBarGivesNoSAR)
{
    CIndicatorFixtureBars one({100});
    auto p = Make(3010, 2, 2, 2);
    ASSERT_EQ(1, p->Calc(key, &one.list, one.Count(), 0, 0));
    ASSERT_EQ(1, p->GetValueCount());
    EXPECT_EQ(kOverlayNV, p->GetLineValue(0, 0));
    EXPECT_EQ(0, p->GetValueRecord(0)->GetDate());
    CIndicatorFixtureBars more({100, 102, 104, 103, 106});
    ASSERT_EQ(1, p->Calc(key, &more.list, more.Count(), 4, 0));
    EXPECT_TRUE(p->IsValidValue(p->GetLineValue(1, 0), 0));
    EXPECT_EQ(420, p->GetMaxPeriod());
}

TEST_F(PriceOverlaysTest, EmptyInputFails)
{
    CTABarList empty;
    // The ids 3001 to 3010 are contiguous, and each must be created and must return 0 both for a
    // list without bars and for a NULL list.
    for (int id = 3001; id <= 3010; ++id)
    {
        auto p = Make(id, 5, 2, 2);
        ASSERT_TRUE(p != nullptr);
        EXPECT_EQ(0, p->Calc(key, &empty, 0, 0, 0)) << id;
        EXPECT_EQ(0, p->Calc(key, NULL, 0, 0, 0)) << id;
    }
}

// Unused names stay empty and only the first GetLineCount() of them are compared. The channel row
// has different band parameters, 3 and 4, so swapped upper and lower names would show. The SAR row
// prints its first two parameters as hundredths and the third as tenths: 2, 2, 2 reads 0.020,
// 0.020, 0.200.
TEST_F(PriceOverlaysTest, NamesColoursAndStyles)
{
    const struct
    {
        int nID, p1, p2, p3, nStyle;
        const char* names[3];
        int nColor;
    } rows[] = {
        {3001, 5, 0, 0, 1, {"MA5", "", ""}, 216},
        {3006, 240, 0, 0, 1, {"MA240", "", ""}, 221},
        {3007, 0, 0, 0, 3, {"鱷顎", "齒", "唇"}, 225},
        {3008, 10, 3, 4, 3, {"MA10", "UB3", "LB4"}, 228},
        {3009, 20, 2, 2, 3, {"BBandMA20", "UB2", "LB2"}, 231},
        {3010, 2, 2, 2, 14, {"SAR(0.020, 0.020, 0.200)", "", ""}, 234},
    };
    for (const auto& r : rows)
    {
        auto p = Make(r.nID, r.p1, r.p2, r.p3);
        EXPECT_EQ(r.nStyle, p->GetDrawStyle()) << r.nID;
        const int nLines = p->GetLineCount();
        for (int k = 0; k < nLines; ++k)
        {
            CString s;
            p->GetLineName(s, k, key);
            EXPECT_EQ(CString(r.names[k]), s) << r.nID << " " << k;
            const int nEntry = r.nID == 3010 || r.nID <= 3006 ? r.nColor : r.nColor + k;
            EXPECT_EQ(IndicatorFixtureColor(nEntry), p->GetLineColor(k)) << r.nID;
        }
    }
}

// Zero is a valid value for a plain average but not for the alligator, channel, Bollinger or SAR
// overlays. The no-value mark is refused by both groups.
TEST_F(PriceOverlaysTest, ValidValues)
{
    auto pMA = Make(3001, 5);
    EXPECT_TRUE(pMA->IsValidValue(0.0, 0));
    EXPECT_FALSE(pMA->IsValidValue(-1.0, 0));
    EXPECT_FALSE(pMA->IsValidValue(kOverlayNV, 0));
    for (int id : {3007, 3008, 3009, 3010})
    {
        auto p = Make(id, 5, 2, 2);
        EXPECT_FALSE(p->IsValidValue(0.0, 0)) << id;
        EXPECT_TRUE(p->IsValidValue(0.5, 1)) << id;
        EXPECT_FALSE(p->IsValidValue(kOverlayNV, 2)) << id;
    }
}

// The raw value 10025 passed with 2 must read as 100.25, printed with as many decimals as
// FindSpread reports, so the expected text follows the key's settings.
TEST_F(PriceOverlaysTest, LegendValuesUseThePriceDecimals)
{
    auto p = Make(3001, 5);
    int nDecimals = 0;
    key->FindSpread(1, &nDecimals);
    CString s, strExpected;
    strExpected.Format("%.*f", nDecimals, 100.25);
    p->FormatValue(key, 0, 10025, 2, s);
    EXPECT_EQ(strExpected, s);
}

// Twenty bars share a panel 200 pixels wide, about 10 pixels a bar. The closes cycle through 100
// to 108, so the averages stay inside the 90 to 110 scale and the line is not cut off.
TEST_F(PriceOverlaysTest, AverageDrawsItsLineInItsColourAndSARItsCrosses)
{
    std::vector<int> closes;
    for (int i = 0; i < 20; ++i)
        closes.push_back(100 + (i % 5) * 2);
    CIndicatorFixtureBars bars(closes);
    std::vector<OVHistData> priced = IndicatorFixturePriceBars(20);
    TADrawContext ctx;
    InitDrawContext(ctx);
    ctx.rcPanel = CRect(0, 0, 200, 100);
    ctx.rcAxis = CRect(200, 0, 250, 100);
    ctx.rcClip = CRect(0, 0, 250, 100);
    ctx.nFirst = 0;
    ctx.nLast = 19;
    ctx.pBars = priced.data();
    ctx.nBarCount = 20;
    ctx.dMax = 110;
    ctx.dMin = 90;
    auto pMA = Make(3003, 3);
    ASSERT_EQ(1, pMA->Calc(key, &bars.list, 20, 19, 0));
    // Follows Calc and precedes drawing; bars at or past this count are ignored, as the range test
    // below shows for GetIntRange.
    pMA->SetValidCount(20);
    CDibCanvas dib(250, 100, IndicatorFixtureColor(CIndicatorBase::ClrChartBG));
    pMA->DrawBody(dib.DC(), ctx);
    const COLORREF crMA3 = IndicatorFixtureColor(218);
    const CRect rc = CIndicatorBase::DrawArea(ctx);
    // Expected positions come from the same DrawArea and BarToX mapping as the indicator class
    // offers, so the test does not repeat the margins.
    const int x2 = CIndicatorBase::BarToX(rc, 2, 0, 19), x19 = CIndicatorBase::BarToX(rc, 19, 0, 19);
    // From bar 2 (the first average) to bar 19; the line's last pixel may be left out.
    const int nColumns = dib.Columns(CRect(0, 0, 250, 100), crMA3);
    EXPECT_GE(nColumns, x19 - x2);
    EXPECT_LE(nColumns, x19 - x2 + 1);
    // Searches for the leftmost column with the line's colour; -1 means that nothing was drawn.
    EXPECT_EQ(x2, [&] {
        for (int x = 0; x < 250; ++x)
            if (dib.Columns(CRect(x, 0, x + 1, 100), crMA3) > 0)
                return x;
        return -1;
    }());
    // The average under 30 pixels draws nothing.
    TADrawContext low = ctx;
    low.rcPanel = CRect(0, 0, 200, 29);
    CDibCanvas dib2(250, 100, IndicatorFixtureColor(CIndicatorBase::ClrChartBG));
    pMA->DrawBody(dib2.DC(), low);
    EXPECT_EQ(0, dib2.Count(CRect(0, 0, 250, 100), crMA3));

    auto pSAR = Make(3010, 2, 2, 2);
    ASSERT_EQ(1, pSAR->Calc(key, &bars.list, 20, 19, 0));
    pSAR->SetValidCount(20);
    CDibCanvas dib3(250, 100, IndicatorFixtureColor(CIndicatorBase::ClrChartBG));
    pSAR->DrawBody(dib3.DC(), ctx);
    int nMarks = 0;
    for (int i = 0; i < 20; ++i)
        nMarks += pSAR->IsValidValue(pSAR->GetLineValue(i, 0), 0) ? 1 : 0;
    // Keeps the lower bound below meaningful: with at least 11 marks it is 45 pixels or more, so
    // an empty picture cannot pass.
    ASSERT_GT(nMarks, 10);
    // A plus of five pixels per mark (marks of neighbouring bars do not touch at 10 pixels a bar).
    const COLORREF crSAR = IndicatorFixtureColor(234);
    const int nPixels = dib3.Count(CRect(0, 0, 250, 100), crSAR);
    EXPECT_LE(nPixels, 5 * nMarks);
    EXPECT_GE(nPixels, 5 * nMarks - 10);
}

} // namespace

namespace {

class PriceOverlaysPanelTest : public CIndicatorKeyFixture
{
};

// Calc succeeds and averages exist from bar 2, but the context is not given pBars here. No pixel
// of the line's colour may appear, while the grid and text must.
TEST_F(PriceOverlaysPanelTest, AverageWithoutPriceSeriesDrawsTheEmptyPanel)
{
    CIndicatorFixtureBars bars(std::vector<int>(10, 100));
    std::unique_ptr<CIndicatorBase> p(CreateOverlayIndicator(3001, 1, 3, 0, 0, "", &owner));
    ASSERT_EQ(1, p->Calc(key, &bars.list, 10, 9, 0));
    p->SetValidCount(10);
    TADrawContext ctx;
    InitDrawContext(ctx);
    ctx.rcPanel = CRect(0, 0, 200, 100);
    ctx.rcAxis = CRect(200, 0, 250, 100);
    ctx.rcClip = CRect(0, 0, 250, 100);
    ctx.nLast = 9;
    ctx.dMax = 110;
    ctx.dMin = 90;
    CDibCanvas dib(250, 100, IndicatorFixtureColor(CIndicatorBase::ClrBG));
    p->DrawBody(dib.DC(), ctx);
    EXPECT_EQ(0, dib.Count(CRect(0, 0, 250, 100), IndicatorFixtureColor(216)));
    // A strip one pixel high at mid-panel must hold more than 50 grid pixels; the next check looks
    // for text in the axis column around the same height.
    EXPECT_GT(dib.Count(CRect(0, 50, 200, 51), IndicatorFixtureColor(CIndicatorBase::ClrChartGrid)), 50);
    EXPECT_GT(dib.Count(CRect(200, 35, 250, 65), IndicatorFixtureColor(CIndicatorBase::ClrText)), 0);
}

TEST_F(PriceOverlaysPanelTest, IntegerRangeOverTheValidValues)
{
    CIndicatorFixtureBars bars({100, 104, 98, 110, 120});
    std::unique_ptr<CIndicatorBase> p(CreateOverlayIndicator(3008, 1, 2, 10, 10, "", &owner));
    ASSERT_EQ(1, p->Calc(key, &bars.list, 5, 4, 0));
    p->SetValidCount(4);
    // An arbitrary start value that shows whether GetIntRange wrote its outputs.
    int a = -7, b = -7;
    // Bars 1-3 (bar 4 lies past the valid count): averages 102, 101, 104 and bands of 10 percent.
    p->GetIntRange(a, b, 0, 5);
    // The highest upper band is 104 * 1.1 = 114.4 and the lowest lower band 101 * 0.9 = 90.9; both
    // lose their fraction, giving 114 and 90. Bar 4 would have raised the top to 126.
    EXPECT_EQ(114, a);
    EXPECT_EQ(90, b);
    // Nothing valid leaves the outputs.
    a = b = -7;
    // The end is exclusive, so only bar 0 is looked at, which comes before the first average.
    p->GetIntRange(a, b, 0, 1);
    EXPECT_EQ(-7, a);
    EXPECT_EQ(-7, b);
}

} // namespace
