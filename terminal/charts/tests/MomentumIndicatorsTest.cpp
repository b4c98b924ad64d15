// The price oscillators (ids 1001-1012): creation by id, warm-up bars, legend names, the
// routines' lines in the value list, MA-Osc in price units and the MACD axis.
#include "MomentumIndicators.h"
#include "OscillatorFixture.h"

#include <cmath>
#include <string>
#include <typeinfo>

using oscfixture::Bar;
using oscfixture::CloseBars;
using oscfixture::WaveBars;

// Checks the oscillators of ids 1001 to 1012 against values worked out again from synthetic bars.
// A calculation test makes the chart key, loads bars with UseBars, creates an indicator, runs
// CalcOver and reads the lines back with Value by record and line index. Bars must be loaded
// before CalcOver, and a test that changes them runs it again before reading. Names, styles and
// fixed ranges need no bars, so two tables drive the name and style checks straight after
// creation.
class MomentumIndicatorsTest : public COscillatorFixture
{
};

namespace {

struct MomentumNameCase
{
    int nID, p1, p2, p3;
    // Indexed by line; a line the indicator does not name must come back as an empty string, since
    // the test asks every id for all three.
    const char* names[3];
};

// Ids 1001 and 1008 stand twice with different periods, so a name with a fixed number in it would
// fail. Id 1008 writes its digits full width but keeps the plain hyphen, while 1007 keeps ordinary
// digits.
const MomentumNameCase kMomentumNames[] = {
    {1001, 9, 14, 0, {"RSI 9", "RSI 14", ""}},
    {1001, 6, 12, 0, {"RSI 6", "RSI 12", ""}},
    {1002, 14, 0, 0, {"K14", "D14", ""}},
    {1003, 9, 0, 0, {"fK9", "fD9", ""}},
    {1004, 12, 26, 9, {"DIF12-26", "MACD9", "OSC"}},
    {1005, 26, 0, 0, {"AR26", "", ""}},
    {1006, 26, 0, 0, {"BR26", "", ""}},
    {1007, 5, 10, 20, {"乖離率5", "乖離率10", "乖離率20"}},
    {1008, 5, 10, 0, {"５-１０乖離率", "", ""}},
    {1008, 3, 6, 0, {"３-６乖離率", "", ""}},
    {1009, 5, 10, 0, {"5-10MA-Osc", "", ""}},
    {1010, 10, 0, 0, {"MTM10", "MA10", ""}},
    {1011, 10, 0, 0, {"ACC10", "", ""}},
    {1012, 14, 28, 42, {"威廉指標14", "威廉指標28", "威廉指標42"}},
};

struct MomentumStyleCase
{
    int nID, p1, p2, p3;
    int nStyle, nLines, nMaxPeriod;
};

// The style equals the line count except for 1004, which has style 11 with three lines. Ids 1001
// to 1006 report 420 whatever their parameters. The later ids follow theirs: 5, 10, 20 gives 20
// for 1007, while a period of 10 gives 20 for 1010 and 21 for 1011.
const MomentumStyleCase kMomentumStyles[] = {
    {1001, 6, 12, 0, 2, 2, 420},    {1002, 9, 0, 0, 2, 2, 420},     {1003, 9, 0, 0, 2, 2, 420},
    {1004, 12, 26, 9, 11, 3, 420},  {1005, 26, 0, 0, 1, 1, 420},    {1006, 26, 0, 0, 1, 1, 420},
    {1007, 5, 10, 20, 3, 3, 20},    {1008, 3, 6, 0, 1, 1, 6},       {1009, 5, 10, 0, 1, 1, 10},
    {1010, 10, 0, 0, 2, 2, 20},     {1011, 10, 0, 0, 1, 1, 21},     {1012, 14, 28, 42, 3, 3, 42},
};

} // namespace

TEST_F(MomentumIndicatorsTest, CreationAnswersTheOscillatorIdsOnly)
{
    MakeChartKey();
    for (int nID = 1001; nID <= 1012; ++nID)
    {
        // The caller owns the object and frees it at the end of each pass, although GetOwner names
        // the engine. The three periods differ, so swapped parameters would show.
        std::unique_ptr<CIndicatorBase> p(CreateMomentumIndicator(nID, 1, 5, 10, 20, "", engine));
        ASSERT_TRUE(p != NULL) << nID;
        EXPECT_EQ(nID, p->GetID());
        EXPECT_EQ(engine, p->GetOwner());
        EXPECT_EQ(5, p->GetP1());
        EXPECT_EQ(10, p->GetP2());
        EXPECT_EQ(20, p->GetP3());
    }
    // 1000 and 1013 lie directly beside the accepted range, so a bound that is off by one at
    // either end fails here.
    for (int nID : {0, 1000, 1013, 1020, 2001, 3001, 24, -1})
        EXPECT_TRUE(CreateMomentumIndicator(nID, 1, 5, 10, 20, "", engine) == NULL) << nID;
    // The engine's factory reaches the same classes.
    const struct
    {
        int nID;
        // A reference, because type_info cannot be copied; the objects typeid refers to live until
        // the program ends.
        const std::type_info& type;
    } kinds[] = {{1001, typeid(CIndicatorRSI)},   {1002, typeid(CIndicatorKD)},    {1003, typeid(CIndicatorKD)},
                 {1004, typeid(CIndicatorMACD)},  {1005, typeid(CIndicatorAR)},    {1006, typeid(CIndicatorBR)},
                 {1007, typeid(CIndicatorBias)},  {1008, typeid(CIndicatorBias)},  {1009, typeid(CIndicatorMAOsc)},
                 {1010, typeid(CIndicatorMTM)},   {1011, typeid(CIndicatorACC)},   {1012, typeid(CIndicatorWilliams)}};
    for (const auto& k : kinds)
    {
        std::unique_ptr<CIndicatorBase> p(engine->CreateIndicator(k.nID, 1, 5, 10, 20, ""));
        ASSERT_TRUE(p != NULL) << k.nID;
        // typeid of the dereferenced pointer gives the exact dynamic class. Ids 1002 and 1003
        // share one class, as do 1007 and 1008, so the id is compared as well.
        EXPECT_EQ(k.type, typeid(*p)) << k.nID;
        EXPECT_EQ(k.nID, p->GetID());
    }
}

TEST_F(MomentumIndicatorsTest, KDAndFastKDShareOneClassThatBehavesById)
{
    MakeChartKey();
    UseBars(WaveBars(60));
    std::unique_ptr<CIndicatorBase> kd(CreateMomentumIndicator(1002, 1, 9, 0, 0, "", engine));
    std::unique_ptr<CIndicatorBase> fast(CreateMomentumIndicator(1003, 1, 9, 0, 0, "", engine));
    // Stops the test before the typeid lines dereference a null pointer.
    ASSERT_TRUE(kd && fast);
    EXPECT_EQ(typeid(*kd), typeid(*fast));
    EXPECT_EQ(typeid(CIndicatorKD), typeid(*kd));
    ASSERT_EQ(1, CalcOver(kd.get()));
    ASSERT_EQ(1, CalcOver(fast.get()));
    // Both start at 50 on record n - 2 and have their first computed pair on record n - 1.
    for (CIndicatorBase* p : {kd.get(), fast.get()})
    {
        // With a period of 9 the first full window ends at record 8, so the seed stands at record
        // 7 and record 6 is still empty.
        EXPECT_EQ(50.0, Value(p, 7, 0));
        EXPECT_EQ(50.0, Value(p, 7, 1));
        EXPECT_EQ(TA_NO_VALUE, Value(p, 6, 0));
        EXPECT_NE(TA_NO_VALUE, Value(p, 8, 0));
    }
    // The fast K is the raw stochastic; the slow K moves a third of the way towards it.
    const std::vector<Bar> bars = WaveBars(60);
    // Starts at record 8, where the previous K is the seed of 50. The window is the current bar
    // and the eight before it.
    for (int i = 8; i < 60; ++i)
    {
        int high = bars[i].high, low = bars[i].low;
        for (int j = i - 8; j < i; ++j)
        {
            high = std::max(high, bars[j].high);
            low = std::min(low, bars[j].low);
        }
        // A flat window counts as 50, which avoids dividing by zero. With a high of 110, a low of
        // 100 and a close of 108 the result is 80, and a previous slow K of 50 then moves to 50 +
        // 30 / 3 = 60.
        const double rsv = high == low ? 50.0 : (bars[i].close - low) * 100.0 / (high - low);
        EXPECT_NEAR(rsv, Value(fast.get(), i, 0), 1e-9) << i;
        // The previous K is read from the indicator itself, so each step is checked alone and
        // rounding differences do not add up over the records.
        const double kPrev = Value(kd.get(), i - 1, 0);
        EXPECT_NEAR(kPrev + (rsv - kPrev) / 3.0, Value(kd.get(), i, 0), 1e-9) << i;
    }
    // A KD object of another id computes nothing.
    CIndicatorKD other(1005, 1, 9, 0, 0, engine);
    // This object is constructed directly because the factory would give id 1005 a different
    // class.
    other.SetValidCount(60);
    EXPECT_EQ(0, other.Calc(key, &barList, 60, 59, 0));
}

TEST_F(MomentumIndicatorsTest, RSIHasNoValueUntilItsPeriodAndNeverDividesByZero)
{
    MakeChartKey();
    const std::vector<Bar> bars = WaveBars(120);
    UseBars(bars);
    CIndicatorBase* p = Make(1001, 6, 12);
    ASSERT_EQ(1, CalcOver(p));
    ASSERT_EQ(120, p->GetValueCount());
    for (int i = 0; i < 120; ++i)
    {
        EXPECT_EQ(bars[i].date, p->GetValueRecord(i)->GetDate()) << i;
        const double v0 = Value(p, i, 0), v1 = Value(p, i, 1);
        // A period of 6 needs six changes between closes, hence seven bars, so record 6 is the
        // first with a value.
        if (i < 6)
            EXPECT_EQ(TA_NO_VALUE, v0) << i;
        else
            EXPECT_TRUE(v0 >= 0.0 && v0 <= 100.0) << i << " " << v0;
        if (i < 12)
            EXPECT_EQ(TA_NO_VALUE, v1) << i;
        else
            EXPECT_TRUE(v1 >= 0.0 && v1 <= 100.0) << i << " " << v1;
        EXPECT_EQ(TA_NO_VALUE, Value(p, i, 2)) << i;
    }
    // Only values from 0 to 100 count.
    EXPECT_FALSE(p->IsValidValue(TA_NO_VALUE, 0));
    EXPECT_FALSE(p->IsValidValue(100.5, 0));
    EXPECT_FALSE(p->IsValidValue(-0.5, 1));
    EXPECT_TRUE(p->IsValidValue(0.0, 0));
    EXPECT_TRUE(p->IsValidValue(100.0, 1));

    // Unchanged closes keep gains and losses equal (both start at a quarter percent of the close).
    UseBars(CloseBars(std::vector<std::int32_t>(20, 5000), {}));
    ASSERT_EQ(1, CalcOver(p));
    // For a close of 5000 both averages start at 12.5, and 12.5 out of 25 gives 50.
    for (int i = 6; i < 20; ++i)
        EXPECT_NEAR(50.0, Value(p, i, 0), 1e-9) << i;
    // Neither gains nor losses: 0, not a division by zero.
    std::vector<Bar> zero = CloseBars(std::vector<std::int32_t>(20, 0), {});
    UseBars(zero);
    ASSERT_EQ(1, CalcOver(p));
    // A quarter percent of a zero close is zero, so the sum of gains and losses that would be the
    // divisor is zero too.
    for (int i = 6; i < 20; ++i)
        EXPECT_EQ(0.0, Value(p, i, 0)) << i;
    for (int i = 12; i < 20; ++i)
        EXPECT_EQ(0.0, Value(p, i, 1)) << i;
}

TEST_F(MomentumIndicatorsTest, LegendNamesFollowTheirFormats)
{
    MakeChartKey();
    for (const MomentumNameCase& c : kMomentumNames)
    {
        CIndicatorBase* p = Make(c.nID, c.p1, c.p2, c.p3);
        ASSERT_TRUE(p != NULL) << c.nID;
        for (int k = 0; k < 3; ++k)
        {
            CString s;
            // No bars were loaded, so the name has to come from the id, the parameters and the key
            // alone.
            p->GetLineName(s, k, key);
            EXPECT_STREQ(c.names[k], (LPCSTR)s) << c.nID << " line " << k;
        }
    }
}

TEST_F(MomentumIndicatorsTest, LegendRowsCarryTheNamesWithTheValues)
{
    MakeChartKey();
    UseBars(WaveBars(40));
    CIndicatorBase* p = Make(1008, 5, 10);
    ASSERT_EQ(1, CalcOver(p));
    TALegendRow rows[3];
    TALegendRow* pRow = rows;
    // The row pointer is advanced past the rows written, and the return value is their number. Two
    // periods still give one row here, because 1008 has a single line.
    ASSERT_EQ(1, p->GetLegendItems(key, 39, 2, 8, pRow));
    EXPECT_EQ(rows + 1, pRow);
    EXPECT_STREQ("５-１０乖離率", (LPCSTR)rows[0].strName);
    EXPECT_EQ(EntryColor(CIndicatorBase::ClrLine1), rows[0].crColor);
    EXPECT_FALSE(rows[0].strValue.IsEmpty());

    p = Make(1004, 12, 26, 9);
    ASSERT_EQ(1, CalcOver(p));
    // The earlier call moved the pointer; without this reset the three MACD rows would run past
    // the end of the array.
    pRow = rows;
    ASSERT_EQ(3, p->GetLegendItems(key, 39, 2, 8, pRow));
    EXPECT_STREQ("DIF12-26", (LPCSTR)rows[0].strName);
    EXPECT_STREQ("MACD9", (LPCSTR)rows[1].strName);
    EXPECT_STREQ("OSC", (LPCSTR)rows[2].strName);
    EXPECT_EQ(EntryColor(CIndicatorBase::ClrLine1 + 2), rows[2].crColor);
}

TEST_F(MomentumIndicatorsTest, DrawStylesLinesAndWarmUps)
{
    MakeChartKey();
    for (const MomentumStyleCase& c : kMomentumStyles)
    {
        CIndicatorBase* p = Make(c.nID, c.p1, c.p2, c.p3);
        ASSERT_TRUE(p != NULL) << c.nID;
        EXPECT_EQ(c.nStyle, p->GetDrawStyle()) << c.nID;
        EXPECT_EQ(c.nLines, p->GetLineCount()) << c.nID;
        EXPECT_EQ(c.nMaxPeriod, p->GetMaxPeriod()) << c.nID;
    }
}

TEST_F(MomentumIndicatorsTest, MAOscIsShownInPriceUnits)
{
    MakeChartKey(2);
    // The division by 100 below is right only for two decimals, so the test stops if the key has
    // another setting.
    ASSERT_EQ(2, key->GetDecimalPt());
    const std::vector<Bar> bars = WaveBars(50);
    UseBars(bars);
    CIndicatorBase* p = Make(1009, 5, 10);
    ASSERT_EQ(1, CalcOver(p));
    for (int i = 0; i < 50; ++i)
    {
        if (i < 9)
        {
            EXPECT_EQ(TA_NO_VALUE, Value(p, i, 0)) << i;
            continue;
        }
        double s5 = 0, s10 = 0;
        // Sums the ten closes up to record i, the last five of them also into s5. Record 9 is the
        // first with ten closes.
        for (int j = i - 9; j <= i; ++j)
        {
            s10 += bars[j].close;
            if (j > i - 5)
                s5 += bars[j].close;
        }
        // Bars hold prices as whole ticks. Averages of 5030 and 5010 differ by 20 ticks, which
        // must be shown as 0.20.
        const double ticks = s5 / 5.0 - s10 / 10.0;
        EXPECT_NEAR(ticks / 100.0, Value(p, i, 0), 1e-9) << i;
    }
}

TEST_F(MomentumIndicatorsTest, MomentumWithoutAPeriodFails)
{
    MakeChartKey();
    const std::vector<Bar> bars = WaveBars(40);
    UseBars(bars);
    // A zero or negative period is reported by the return value of the calculation; creating the
    // object does not fail.
    EXPECT_EQ(0, CalcOver(Make(1010, 0)));
    EXPECT_EQ(0, CalcOver(Make(1010, -3)));

    CIndicatorBase* p = Make(1010, 10);
    ASSERT_EQ(1, CalcOver(p));
    for (int i = 0; i < 40; ++i)
    {
        EXPECT_EQ(bars[i].date, p->GetValueRecord(i)->GetDate()) << i;
        if (i < 10)
            EXPECT_EQ(TA_NO_VALUE, Value(p, i, 0)) << i;
        else
            EXPECT_EQ((double)bars[i].close - bars[i - 10].close, Value(p, i, 0)) << i;
        // The second line averages ten momentum values. The first of these is at record 10, so the
        // tenth is at record 19.
        if (i < 19)
            EXPECT_EQ(TA_NO_VALUE, Value(p, i, 1)) << i;
    }
}

TEST_F(MomentumIndicatorsTest, AnEmptyInputListFailsAndChangesNothing)
{
    MakeChartKey();
    UseBars(WaveBars(30));
    CIndicatorBase* p = Make(1012, 14, 28, 42);
    ASSERT_EQ(1, CalcOver(p));
    ASSERT_EQ(30, p->GetValueCount());
    CTABarList empty;
    EXPECT_EQ(0, p->Calc(key, &empty, 0, -1, 0));
    // A failed calculation must leave the 30 earlier records in place.
    EXPECT_EQ(30, p->GetValueCount());
    for (int nID = 1001; nID <= 1012; ++nID)
    {
        // All three periods are positive, so the failure comes from the empty list and not from a
        // bad period.
        CIndicatorBase* q = Make(nID, 5, 10, 20);
        EXPECT_EQ(0, q->Calc(key, &empty, 0, -1, 0)) << nID;
        EXPECT_EQ(0, q->GetValueCount()) << nID;
    }
}

TEST_F(MomentumIndicatorsTest, WilliamsRStaysWithinMinusHundredAndZero)
{
    MakeChartKey();
    UseBars(WaveBars(120));
    CIndicatorBase* p = Make(1012, 14, 28, 42);
    ASSERT_EQ(1, CalcOver(p));
    const int periods[3] = {14, 28, 42};
    int nSeen = 0;
    for (int i = 0; i < 120; ++i)
    {
        for (int k = 0; k < 3; ++k)
        {
            const double v = Value(p, i, k);
            // The window includes the current bar, so a period of 14 has its first value at record
            // 13, one record earlier than RSI would.
            if (i < periods[k] - 1)
            {
                EXPECT_EQ(TA_NO_VALUE, v) << i << " " << k;
                continue;
            }
            EXPECT_TRUE(v >= -100.0 && v <= 0.0) << i << " " << k << " " << v;
            // Counts values strictly between the limits, so an indicator stuck at -100 or 0 cannot
            // pass. The three lines offer 107 + 93 + 79 = 279 values in all.
            nSeen += (v == -100.0 || v == 0.0) ? 0 : 1;
        }
    }
    EXPECT_GT(nSeen, 100);
    // A window whose high equals its low reads -50.
    std::vector<Bar> flat = CloseBars(std::vector<std::int32_t>(20, 700), {});
    // All four prices are made equal so that no bar has a range of its own.
    for (Bar& b : flat)
        b.high = b.low = b.open = b.close;
    UseBars(flat);
    ASSERT_EQ(1, CalcOver(p));
    EXPECT_EQ(-50.0, Value(p, 19, 0));
}

TEST_F(MomentumIndicatorsTest, MACDWaitsForTheLongerAverageAndGetsASymmetricAxis)
{
    MakeChartKey();
    UseBars(WaveBars(120));
    CIndicatorBase* p = Make(1004, 12, 26, 9);
    ASSERT_EQ(1, CalcOver(p));
    for (int i = 0; i < 120; ++i)
    {
        if (i < 26)
            EXPECT_EQ(TA_NO_VALUE, Value(p, i, 0)) << i;
        else
        {
            EXPECT_NE(TA_NO_VALUE, Value(p, i, 0)) << i;
            EXPECT_NEAR(Value(p, i, 0) - Value(p, i, 1), Value(p, i, 2), 1e-9) << i;
        }
    }
    EXPECT_TRUE(p->AllowsNegativeAxis(key));

    double dMax = 0, dMin = 0, dStep = 0;
    int nLabels = 0;
    // The span starts at record 20, before the first MACD value at 26, so the scale has to cope
    // with records that have no value.
    p->PrepareScale(key, 20, 119, CRect(0, 0, 400, 150), 12, 2, 0, dMax, dMin, dStep, nLabels);
    EXPECT_GT(dMax, 0.0);
    EXPECT_NEAR(dMax, -dMin, 1e-9);
    EXPECT_GT(nLabels, 0);

    // The integer ranges are symmetric around 0 and hold all three lines.
    p->ComputeLineRanges(26, 119, 3);
    int nUnionMax = 0, nUnionMin = 0;
    p->GetIntLineRangeByStyle(nUnionMax, nUnionMin);
    for (int i = 26; i < 120; ++i)
    {
        for (int k = 0; k < 3; ++k)
        {
            // The limits are whole numbers and must enclose fractional values: 12.3 needs at least
            // 13, so cutting it down to 12 would fail.
            EXPECT_LE(Value(p, i, k), nUnionMax);
            EXPECT_GE(Value(p, i, k), nUnionMin);
        }
    }
    int nMax = 0, nMin = 0;
    p->GetRangeInt(nMax, nMin);
    EXPECT_EQ(nMax, -nMin);
    // The larger distance from zero sets both ends: a union of 80 and -120 gives 120 and -120.
    EXPECT_EQ(std::max(std::abs(nUnionMax), std::abs(nUnionMin)), nMax);
    // The axis range may be wider than the data, but it has to stay symmetric and must not cut the
    // lines off.
    p->GetBarAxisRange(nMax, nMin, 12, 0, 150);
    EXPECT_EQ(nMax, -nMin);
    EXPECT_GE(nMax, std::max(std::abs(nUnionMax), std::abs(nUnionMin)));
}

TEST_F(MomentumIndicatorsTest, PercentOscillatorsUseTheFixedRangeAndPercentTicks)
{
    MakeChartKey();
    for (int nID : {1001, 1002, 1003})
    {
        CIndicatorBase* p = Make(nID, 9, 14);
        // Starting at -1 shows that both outputs are really written, as neither expected value is
        // -1.
        int nMax = -1, nMin = -1;
        p->GetRangeInt(nMax, nMin);
        EXPECT_EQ(100, nMax) << nID;
        EXPECT_EQ(0, nMin) << nID;
        CArray<int, int> ticks, expected;
        const int n = p->BuildIntTicks(12, 0, 200, ticks);
        EXPECT_EQ(CIndicatorBase::BuildPercentTicks(12, 0, 200, expected), n) << nID;
        ASSERT_EQ(expected.GetSize(), ticks.GetSize()) << nID;
        for (int i = 0; i < ticks.GetSize(); ++i)
            EXPECT_EQ(expected[i], ticks[i]) << nID;
    }
}

TEST_F(MomentumIndicatorsTest, FullWidthDigitsLeaveOtherCharactersAlone)
{
    EXPECT_STREQ("１２-３４乖離率", (LPCSTR)ToFullWidthDigits("12-34乖離率"));
    EXPECT_STREQ("ABC", (LPCSTR)ToFullWidthDigits("ABC"));
    EXPECT_STREQ("", (LPCSTR)ToFullWidthDigits(""));
    // NULL is treated like an empty string.
    EXPECT_STREQ("", (LPCSTR)ToFullWidthDigits(NULL));
}
