// The directional, psychological and range oscillators as the engine sees them: created by id,
// computed from an input list of bar records, measured and drawn into a 32-bit DIB.
#include "DirectionalIndicators.h"
#include "IndicatorFamilies.h"
#include "IndicatorSetting.h"
#include "ThreeLineBreak.h"
#include "TAObj.h"

#include "Big5Text.h"
#include "ColorSet.h"
#include "IndicatorFixture.h"
#include "IndicatorTableBars.h"
#include "IndicatorTablePanel.h"
#include "OVHistData.h"
#include "TACalcFixture.h"
#include "TAObjFixture.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

// Checks seven indicator classes, ids 1013 to 1019, from the factory through calculation to range
// and drawing, and the three-line-break indicator 1020 beside them in the engine and memory tests.
// A bar table is wrapped in an input list, DirectionalCalc computes an indicator over it, and the
// tests read the results back by record and line index. Records without a result carry the
// no-value mark, and much of the checking is about where that mark must end and how it is kept out
// of ranges and pictures. The engine test takes the longer way, from loaded history through
// sub-chart settings to calculated sub-charts.
constexpr double kDirNoValue = TA_NO_VALUE;

std::unique_ptr<CIndicatorBase> DirectionalCreate(int nID, int nP1, int nP2 = 0, int nP3 = 0, CTAObj* pOwner = NULL)
{
    // The factory hands back a raw pointer that the caller owns. An unknown id gives NULL, which
    // becomes an empty unique_ptr that the tests can compare with nullptr.
    return std::unique_ptr<CIndicatorBase>(CreateDirectionalIndicator(nID, 1, nP1, nP2, nP3, "", pOwner));
}

// n bars that all open, close, rise and fall alike.
tatest::BarTable DirectionalFlatBars(int n)
{
    // The date is formed by plain addition, so it stays a calendar date for up to 31 bars; the 30
    // asked for below end at 20240130.
    tatest::BarTable t;
    for (int i = 0; i < n; ++i)
        t.Add(20240101 + i, 100, 102, 98, 100, 1000);
    return t;
}

// Calculates an indicator over its whole input list and makes every record drawable.
int DirectionalCalc(CIndicatorBase& ind, CIndicatorTableBars& bars, CStockKey* pKey = NULL)
{
    // The valid count is set to the full table so that no record is held back. Calc gets the
    // number of bars and the index of the last one, for example 30 and 29.
    ind.SetValidCount(bars.Count());
    return ind.Calc(pKey, &bars.list, bars.Count(), bars.Count() - 1, 0);
}

class DirectionalIndicatorTest : public CTAObjFixture
{
protected:
    // A key of a listed stock with prices in hundredths and a valid quote.
    CStockKey* MakeDecimalKey(int nDecimals)
    {
        SetQuote(20240105, 10000, 10200, 9900, 5000);
        return MakeKeyWithDecimals(nDecimals);
    }
};

TEST(DirectionalIndicators, FactoryMakesEachClassByIdAndNothingElse)
{
    struct Case
    {
        int nID;
        // The lambdas capture nothing and so convert to plain function pointers. The dynamic_cast
        // tells the classes apart, which the id alone would not do.
        bool (*isClass)(CIndicatorBase*);
        int nStyle;
    };
    const Case cases[] = {
        {1013, [](CIndicatorBase* p) { return dynamic_cast<CIndicatorDMI*>(p) != nullptr; }, 3},
        {1014, [](CIndicatorBase* p) { return dynamic_cast<CIndicatorDMIOsc*>(p) != nullptr; }, 1},
        {1015, [](CIndicatorBase* p) { return dynamic_cast<CIndicatorPsychology*>(p) != nullptr; }, 2},
        {1016, [](CIndicatorBase* p) { return dynamic_cast<CIndicatorCCI*>(p) != nullptr; }, 1},
        {1017, [](CIndicatorBase* p) { return dynamic_cast<CIndicatorADOsc*>(p) != nullptr; }, 1},
        {1018, [](CIndicatorBase* p) { return dynamic_cast<CIndicatorADI*>(p) != nullptr; }, 1},
        {1019, [](CIndicatorBase* p) { return dynamic_cast<CIndicatorHLOsc*>(p) != nullptr; }, 1},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CIndicatorBase> p = DirectionalCreate(c.nID, 14, 24);
        ASSERT_TRUE(p != nullptr) << c.nID;
        EXPECT_TRUE(c.isClass(p.get())) << c.nID;
        EXPECT_EQ(c.nID, p->GetID());
        EXPECT_EQ(c.nStyle, p->GetDrawStyle()) << c.nID;
    }
    // 1012 and 1020 sit directly outside the accepted range. 1020 is a real indicator, but it is
    // made by CreateThreeLineBreak, so this factory must refuse it.
    for (int nID : {0, 1012, 1020, 2001, 3001, 15})
        EXPECT_TRUE(DirectionalCreate(nID, 14) == nullptr) << nID;
}

TEST(DirectionalIndicators, LineNamesFollowTheirFormats)
{
    struct Case
    {
        int nID, p1, p2;
        int nLine;
        CString strName;
    };
    const Case cases[] = {
        {1013, 10, 0, 0, "+DI10"},
        {1013, 10, 0, 1, "-DI10"},
        {1013, 10, 0, 2, "ADX10"},
        {1014, 14, 0, 0, "DMI-Osc14"},
        {1015, 12, 24, 0, Big5(L"心理線12")},
        {1015, 12, 24, 1, Big5(L"心理線24")},
        {1016, 20, 0, 0, "CCI20"},
        {1017, 5, 0, 0, "A/D-Osc"},
        {1018, 5, 0, 0, "A/DI"},
        {1019, 5, 0, 0, "HL-Osc"},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<CIndicatorBase> p = DirectionalCreate(c.nID, c.p1, c.p2);
        // The string starts out non-empty, so a name that is appended, or never written, fails the
        // comparison.
        CString str("x");
        p->GetLineName(str, c.nLine, NULL);
        EXPECT_STREQ((LPCSTR)c.strName, (LPCSTR)str) << c.nID << " line " << c.nLine;
    }
}

TEST(DirectionalIndicators, EmptyInputListFailsTheCalculation)
{
    CTABarList empty;
    for (int nID = 1013; nID <= 1019; ++nID)
    {
        std::unique_ptr<CIndicatorBase> p = DirectionalCreate(nID, 5, 10);
        // Zero bars go with a last index of -1. The calculation has to answer 0 and leave no
        // records behind.
        EXPECT_EQ(0, p->Calc(NULL, &empty, 0, -1, 0)) << nID;
        EXPECT_EQ(0, p->GetValueCount()) << nID;
    }
}

TEST(DirectionalIndicators, DmiHasNoValueBeforeItsPeriodAndAdxStartsAtTwenty)
{
    // Flat bars move in neither direction: +DI equals -DI, DX is 0 and ADX decays from its seed
    // of 20 by a tenth a bar.
    CIndicatorTableBars bars(DirectionalFlatBars(30));
    std::unique_ptr<CIndicatorBase> dmi = DirectionalCreate(1013, 10);
    ASSERT_EQ(1, DirectionalCalc(*dmi, bars));
    ASSERT_EQ(30, dmi->GetValueCount());
    // With a period of 10 the first record that can hold a value is index 9, so indexes 0 to 8
    // stay empty on the three lines.
    for (int i = 0; i <= 8; ++i)
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(kDirNoValue, dmi->GetLineValue(i, k)) << "record " << i << " line " << k;
    EXPECT_EQ(20240101 + 9, dmi->GetValueRecord(9)->GetDate());
    EXPECT_DOUBLE_EQ(dmi->GetLineValue(9, 0), dmi->GetLineValue(9, 1));
    // The seed of 20 belongs to index 0 and the decay also runs through the records that show
    // nothing. At index 9 it has been applied nine times, 20 * 0.9^9, or about 7.75; at index 29
    // about 0.94 is left.
    EXPECT_NEAR(20.0 * std::pow(0.9, 9), dmi->GetLineValue(9, 2), 1e-9);
    EXPECT_NEAR(20.0 * std::pow(0.9, 29), dmi->GetLineValue(29, 2), 1e-9);
    EXPECT_EQ(420, dmi->GetMaxPeriod());

    // On a walk every dated record from the tenth on has all three lines.
    const tatest::BarTable walk = tatest::WalkBars(120);
    CIndicatorTableBars walkBars(walk);
    // The same object is calculated a second time over a longer list, so results of the 30-bar run
    // must not remain in it.
    ASSERT_EQ(1, DirectionalCalc(*dmi, walkBars));
    for (int i = 0; i < walk.Count(); ++i)
    {
        for (int k = 0; k < 3; ++k)
        {
            const double v = dmi->GetLineValue(i, k);
            // A date of 0 marks a gap in the walk. It keeps the no-value mark even after the
            // period has been reached.
            if (i <= 8 || walk.date[i] == 0)
                EXPECT_EQ(kDirNoValue, v) << i;
            else
                EXPECT_TRUE(v != kDirNoValue && v >= 0 && v <= 100) << i << " line " << k << " " << v;
        }
    }
}

TEST(DirectionalIndicators, DmiOscIsPlusDiLessMinusDiAndLoadsLongWarmUp)
{
    const tatest::BarTable walk = tatest::WalkBars(200, 777u);
    CIndicatorTableBars bars(walk);
    std::unique_ptr<CIndicatorBase> dmi = DirectionalCreate(1013, 14);
    std::unique_ptr<CIndicatorBase> osc = DirectionalCreate(1014, 14);
    ASSERT_EQ(1, DirectionalCalc(*dmi, bars));
    ASSERT_EQ(1, DirectionalCalc(*osc, bars));
    for (int i = 0; i < walk.Count(); ++i)
    {
        const double plus = dmi->GetLineValue(i, 0), minus = dmi->GetLineValue(i, 1);
        // A missing +DI stands for both lines here. The mark must be passed on as it is, since
        // subtracting two marks would give an ordinary-looking number.
        if (plus == kDirNoValue)
            EXPECT_EQ(kDirNoValue, osc->GetLineValue(i, 0)) << i;
        else
            EXPECT_NEAR(plus - minus, osc->GetLineValue(i, 0), 1e-9) << i;
    }
    // Period 14 leaves indexes 0 to 12 or earlier without a value; checking them directly keeps
    // this true even if the DMI lines used for comparison were to start too soon.
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(kDirNoValue, osc->GetLineValue(i, 0)) << i;

    // The warm-up is at least 270 bars whatever the period; a longer period still counts.
    EXPECT_EQ(270, osc->GetP3());
    EXPECT_EQ(270, osc->GetMaxPeriod());
    // The larger of the period and 270 counts: 14 gives 270 and 300 gives 300. A third parameter
    // of 5 does not lower the minimum.
    EXPECT_EQ(300, DirectionalCreate(1014, 300)->GetMaxPeriod());
    EXPECT_EQ(270, DirectionalCreate(1014, 14, 0, 5)->GetMaxPeriod());
}

TEST(DirectionalIndicators, PsychologicalLineValuesAreMultiplesOfItsStep)
{
    const tatest::BarTable walk = tatest::WalkBars(300, 4242u);
    CIndicatorTableBars bars(walk);
    std::unique_ptr<CIndicatorBase> psy = DirectionalCreate(1015, 12, 24);
    ASSERT_EQ(1, DirectionalCalc(*psy, bars));
    const int periods[2] = {12, 24};
    int nValues = 0;
    for (int k = 0; k < 2; ++k)
    {
        for (int i = 0; i < walk.Count(); ++i)
        {
            const double v = psy->GetLineValue(i, k);
            if (v == kDirNoValue)
                continue;
            ++nValues;
            // Undoes the percentage to get back a count of bars: with period 12 a value of 25
            // gives 25 * 12 / 100 = 3. Any value that is not a whole number of bars fails the
            // rounding check.
            const double steps = v * periods[k] / 100.0;
            EXPECT_NEAR(std::round(steps), steps, 1e-9) << "line " << k << " bar " << i << " " << v;
            EXPECT_TRUE(v >= 0 && v <= 100) << v;
        }
        // For period 12 the window ending at index 11 begins at index 0, which has no earlier
        // close to compare with, so it has no value. By index 13 there must be one.
        EXPECT_EQ(kDirNoValue, psy->GetLineValue(periods[k] - 1, k));
        EXPECT_NE(kDirNoValue, psy->GetLineValue(periods[k] + 1, k));
    }
    // Records without a value are skipped above, so this count keeps the loop from passing with
    // little or nothing checked. Two lines of 300 bars allow 600 at most.
    EXPECT_GT(nValues, 400);
    // Every window needs the close in front of it.
    EXPECT_EQ(25, psy->GetMaxPeriod());
}

TEST(DirectionalIndicators, HighLowOscillatorIsNegativeBelowThePreviousClose)
{
    tatest::BarTable t;
    t.Add(20240102, 99, 101, 98, 100, 1000);
    t.Add(20240103, 94, 95, 90, 92, 1000);   // the whole bar below the previous close
    t.Add(20240104, 92, 96, 91, 95, 1000);   // high 96 above the close 92
    // High, low and previous close are all 95, so the divisor of the formula below would be 0. The
    // expected result is 0, not the no-value mark.
    t.Add(20240105, 95, 95, 95, 95, 1000);   // no range at all
    CIndicatorTableBars bars(t);
    std::unique_ptr<CIndicatorBase> hl = DirectionalCreate(1019, 1);
    ASSERT_EQ(1, DirectionalCalc(*hl, bars));
    // (95 - 100) / max(5, -5, 10) * 100
    EXPECT_DOUBLE_EQ(-50.0, hl->GetLineValue(1, 0));
    EXPECT_TRUE(hl->IsValidValue(hl->GetLineValue(1, 0), 0));
    // By the same formula the high lies 4 above the previous close, which makes the result
    // positive; the test pins the sign alone.
    EXPECT_GT(hl->GetLineValue(2, 0), 0.0);
    EXPECT_DOUBLE_EQ(0.0, hl->GetLineValue(3, 0));
}

TEST(DirectionalIndicators, BarsWithoutValueAreNeverValid)
{
    // The oscillators whose values may be negative or whose range is fixed still keep the
    // no-value mark out of drawing and measuring.
    for (int nID : {1017, 1018, 1019})
    {
        std::unique_ptr<CIndicatorBase> p = DirectionalCreate(nID, 5);
        EXPECT_FALSE(p->IsValidValue(kDirNoValue, 0)) << nID;
        EXPECT_TRUE(p->IsValidValue(0.0, 0)) << nID;
        EXPECT_TRUE(p->IsValidValue(75.0, 0)) << nID;
    }
    // 1017 refuses a value just below 0, while 1018 and 1019 accept negative ones. A shared check
    // on the sign would therefore drop real results of the latter two.
    EXPECT_FALSE(DirectionalCreate(1017, 5)->IsValidValue(-0.5, 0));
    EXPECT_TRUE(DirectionalCreate(1018, 5)->IsValidValue(-12.5, 0));
    EXPECT_TRUE(DirectionalCreate(1019, 5)->IsValidValue(-100.0, 0));
}

TEST(DirectionalIndicators, AdOscillatorIsFiftyOnAFlatBarAndNeedsAPeriod)
{
    tatest::BarTable t = tatest::HandBars();
    CIndicatorTableBars bars(t);
    std::unique_ptr<CIndicatorBase> ad = DirectionalCreate(1017, 2);
    ASSERT_EQ(1, DirectionalCalc(*ad, bars));
    EXPECT_EQ(kDirNoValue, ad->GetLineValue(0, 0));
    // A bar without range would divide by zero, so it is given the midpoint of the scale.
    EXPECT_DOUBLE_EQ(50.0, ad->GetLineValue(9, 0)); // high = low
    // (107 - 102 + 108 - 101) / (2 * 7) * 100
    EXPECT_NEAR(85.7142857143, ad->GetLineValue(1, 0), 1e-9);

    // With period 0 the calculation still reports success, but no record gets a value. A return of
    // 1 therefore does not promise that there is something to draw.
    std::unique_ptr<CIndicatorBase> none = DirectionalCreate(1017, 0);
    ASSERT_EQ(1, DirectionalCalc(*none, bars));
    for (int i = 0; i < t.Count(); ++i)
        EXPECT_EQ(kDirNoValue, none->GetLineValue(i, 0)) << i;
}

TEST_F(DirectionalIndicatorTest, AccumulationLineIsInPriceUnitsAndSkipsGaps)
{
    // The returned pointer is not needed here because the fixture's key is used below. The call
    // must come before the calculation, which takes its price scale from that key.
    MakeDecimalKey(2);
    tatest::BarTable t = tatest::HandBars();
    // A gap in the middle keeps no value.
    t.date[6] = t.time[6] = t.open[6] = t.high[6] = t.low[6] = t.close[6] = 0;
    CIndicatorTableBars bars(t);
    std::unique_ptr<CIndicatorBase> adi = DirectionalCreate(1018, 5);
    // The 5 passed to the factory is not kept; this indicator works with 420, and the direct call
    // below has to use the same number to be comparable.
    EXPECT_EQ(420, adi->GetP1());
    EXPECT_EQ(420, adi->GetMaxPeriod());
    ASSERT_EQ(1, DirectionalCalc(*adi, bars, key));

    // The same routine straight, in ticks, anchored at the last index handed to the calculation.
    tatest::Points ticks(t);
    TABarView view = t.View();
    // DirectionalCalc hands over Count() - 1 as the last index, so the direct call is anchored
    // there too; with another anchor the two results need not agree.
    view.nAnchor = t.Count() - 1;
    ASSERT_EQ(1, CalcADI(view, ticks.View(), TAParams{420, 0, 0}));
    for (int i = 0; i < t.Count(); ++i)
    {
        const double v = ticks.V(i, 0);
        // The mark has to be tested before scaling, because it is not a price. Real values are
        // divided by 100 for the key's two decimals, so 250 ticks become 2.50.
        if (v == kDirNoValue)
            EXPECT_EQ(kDirNoValue, adi->GetLineValue(i, 0)) << i;
        else
            EXPECT_NEAR(v / 100.0, adi->GetLineValue(i, 0), 1e-12) << i;
    }
    EXPECT_EQ(kDirNoValue, adi->GetLineValue(6, 0));

    // The gap stays out of the panel's range: a few price units either way.
    double dMax = 0, dMin = 0;
    ASSERT_TRUE(adi->ComputeRange(0, t.Count() - 1, dMax, dMin));
    EXPECT_LT(dMax, 10.0);
    EXPECT_GT(dMin, -10.0);
    // Two untouched zeros would satisfy both limits above, so this shows that a range was really
    // found.
    EXPECT_GT(dMax, dMin);
}

TEST_F(DirectionalIndicatorTest, CciWithFewerBarsThanItsPeriodShowsNothing)
{
    const tatest::BarTable t = tatest::HandBars();
    CIndicatorTableBars bars(t);
    CIndicatorTablePanel panel(t, MakeDecimalKey(0), 120, 5);
    std::unique_ptr<CIndicatorBase> cci = DirectionalCreate(1016, 14, 0, 0, &panel.engine);
    // Too few bars is not an error: Calc answers 1 and leaves the records without values.
    // ComputeRange then reports FALSE, as it has nothing to measure.
    ASSERT_EQ(1, DirectionalCalc(*cci, bars));
    for (int i = 0; i < t.Count(); ++i)
        EXPECT_EQ(kDirNoValue, cci->GetLineValue(i, 0)) << i;
    double dMax = 0, dMin = 0;
    EXPECT_FALSE(cci->ComputeRange(0, t.Count() - 1, dMax, dMin));

    CDibCanvas canvas(250, 120, panel.colors.GetColor(CIndicatorBase::ClrChartBG));
    cci->DrawBody(canvas.DC(), panel.ctx);
    const CRect all(0, 0, 250, 120);
    // Stepping through the colours by adding k relies on the line colour ids following one another
    // from ClrLine1.
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(0, canvas.Count(all, panel.colors.GetColor(CIndicatorBase::ClrLine1 + k))) << "line " << k;

    // With the period reached the line is drawn in its colour.
    std::unique_ptr<CIndicatorBase> short4 = DirectionalCreate(1016, 4, 0, 0, &panel.engine);
    ASSERT_EQ(1, DirectionalCalc(*short4, bars));
    double dHigh = 0, dLow = 0;
    ASSERT_TRUE(short4->ComputeRange(0, t.Count() - 1, dHigh, dLow));
    // The range is widened by 10 on both sides so that the highest and lowest points do not lie on
    // the panel's edge.
    panel.ctx.dMax = dHigh + 10;
    panel.ctx.dMin = dLow - 10;
    CDibCanvas drawn(250, 120, panel.colors.GetColor(CIndicatorBase::ClrChartBG));
    short4->DrawBody(drawn.DC(), panel.ctx);
    EXPECT_GT(drawn.Count(all, panel.colors.GetColor(CIndicatorBase::ClrLine1)), 20);
}

TEST_F(DirectionalIndicatorTest, EngineRunsTheSubChartsOverItsLoadedBars)
{
    // 60 day bars closing 5 higher every day: DMI rises on one side only and the tower turns
    // rising after its three initial bars.
    std::vector<OVServiceBar> hist;
    // The closes run 100, 105 and so on up to 395, so there is no falling day to feed the other
    // side of the DMI.
    for (int i = 0; i < 60; ++i)
        hist.push_back(TAFixtureBar(TAFixtureAddDays(20170101, i), 0, 100 + 5 * i, 1000));
    SetHistory(8, hist, TAFixtureAddDays(20170101, 59));
    MakeKey();
    CTAObj engine;
    // The order matters: the engine prepares and loads its bars first, then gets its sub-charts,
    // and calculates them over the shown range last.
    ASSERT_TRUE(engine.PrepareData(NULL, key, 8, 60, TRUE));
    ASSERT_TRUE(engine.LoadHistory(key, 8, 30, 30, 20, 0, FALSE));

    CIndicatorSetting dmiEntry, towerEntry, oscEntry;
    dmiEntry.SetSubChart(1);
    dmiEntry.SetID(1, 1013);
    dmiEntry.SetParam(0, 10);
    towerEntry.SetSubChart(2);
    towerEntry.SetID(1, 1020);
    towerEntry.SetParam(0, 3);
    ASSERT_TRUE(engine.CreateSubChartIndicator(key, &dmiEntry));
    ASSERT_TRUE(engine.CreateSubChartIndicator(key, &towerEntry));
    ASSERT_EQ(2, engine.GetSubChartCount());
    // This is the 420 that the DMI object reports for period 10 on its own, now seen through the
    // engine.
    EXPECT_EQ(420, engine.GetMaxParamPeriod());

    int nFirst = 0, nLast = 0;
    engine.GetShownRange(nFirst, nLast);
    ASSERT_TRUE(engine.CalcSubCharts(key, nFirst, nLast));
    CIndicatorBase* dmi = engine.GetSubChart(0);
    // The loops and lookups below go up to index 49, so at least 50 records must exist.
    ASSERT_GE(dmi->GetValueCount(), 50);
    for (int i = 0; i <= 8; ++i)
        EXPECT_EQ(kDirNoValue, dmi->GetLineValue(i, 0)) << i;
    for (int i = 9; i < 50; ++i)
    {
        EXPECT_GT(dmi->GetLineValue(i, 0), dmi->GetLineValue(i, 1)) << i;
        EXPECT_NE(kDirNoValue, dmi->GetLineValue(i, 2)) << i;
    }
    CIndicatorThreeLineBreak* tower = dynamic_cast<CIndicatorThreeLineBreak*>(engine.GetSubChart(1));
    ASSERT_TRUE(tower != nullptr);
    const OVHistData* pBars = engine.GetDisplayBars();
    CString str;
    // With a parameter of 3, indexes 0 to 2 are the initial bars and have no state. Index 3 shows
    // the text for a turn to rising, and index 40 the one for a rise that goes on.
    tower->GetStateText(2, str);
    EXPECT_STREQ("N/A", (LPCSTR)str);
    tower->GetStateText(3, str);
    EXPECT_STREQ((LPCSTR)Big5(L"翻紅"), (LPCSTR)str);
    tower->GetStateText(40, str);
    EXPECT_STREQ((LPCSTR)Big5(L"續紅"), (LPCSTR)str);
    EXPECT_DOUBLE_EQ(pBars[40].nClose, tower->GetLineValue(40, 1));
    EXPECT_DOUBLE_EQ(pBars[39].nClose, tower->GetLineValue(40, 0));

    // DMI-Osc asks for at least 270 bars in front of the first shown bar.
    CTAObj oscEngine;
    oscEntry.SetSubChart(1);
    oscEntry.SetID(1, 1014);
    oscEntry.SetParam(0, 14);
    // This engine has loaded no bars, so the warm-up length has to be known from the settings
    // alone, before any history is requested.
    ASSERT_TRUE(oscEngine.CreateSubChartIndicator(key, &oscEntry));
    EXPECT_EQ(270, oscEngine.GetMaxParamPeriod());
}

} // namespace

// Memory running out while the directional and three-line-break objects are made or computed:
// no object, Calc answers 0, nothing thrown. Runs where the test program has its allocation
// failure on demand.
#if __has_include("ChartAllocFailure.h")
#include "ChartAllocFailure.h"

namespace {

TEST(DirectionalIndicatorsAlloc, CreationAndCalculationAnswerZeroWhenMemoryRunsOut)
{
    const tatest::BarTable walk = tatest::WalkBars(60, 31u);
    CIndicatorTableBars bars(walk);
    for (int nID = 1013; nID <= 1020; ++nID)
    {
        // n moves the failure further along the creation. The loop ends at the first run that
        // completes without one, which must then have produced an object.
        for (int n = 1; n < 20; ++n)
        {
            CIndicatorBase* p = NULL;
            bool bFailed;
            {
                CChartAllocFailure fail(n);
                p = nID == 1020 ? CreateThreeLineBreak(nID, 1, 3, 0, 0, "", NULL)
                                : CreateDirectionalIndicator(nID, 1, 10, 20, 0, "", NULL);
                // The outcome is read while the failure object still exists. It goes out of scope
                // before the assertions, as these may allocate memory themselves.
                bFailed = fail.HasFailed();
            }
            std::unique_ptr<CIndicatorBase> made(p);
            if (!bFailed)
            {
                ASSERT_TRUE(p != NULL) << nID;
                break;
            }
            EXPECT_TRUE(p == NULL) << nID << " at " << n;
        }
        std::unique_ptr<CIndicatorBase> p(nID == 1020 ? CreateThreeLineBreak(nID, 1, 3, 0, 0, "", NULL)
                                                      : CreateDirectionalIndicator(nID, 1, 10, 20, 0, "", NULL));
        ASSERT_TRUE(p != nullptr);
        int nFailures = 0;
        // The same object goes through the failed calculations one after another, so a failure
        // must leave it fit for the next attempt. The run without a failure has to answer 1 again.
        for (int n = 1; n < 400; ++n)
        {
            int nResult;
            bool bFailed;
            {
                CChartAllocFailure fail(n);
                nResult = DirectionalCalc(*p, bars);
                bFailed = fail.HasFailed();
            }
            if (!bFailed)
            {
                EXPECT_EQ(1, nResult) << nID;
                break;
            }
            EXPECT_EQ(0, nResult) << nID << " at " << n;
            ++nFailures;
        }
        // Without at least one failure the loop would have ended at n = 1 and shown nothing about
        // running out of memory.
        EXPECT_GT(nFailures, 0) << nID;
    }
}

} // namespace
#endif
