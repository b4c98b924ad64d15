// Rules every indicator calculation keeps: an empty bar set, periods of 0 and below, and result
// lists shorter or longer than the bars.
#include "TACalcFixture.h"

#include <climits>
#include <cmath>

using namespace tatest;

namespace {

// Fixes the fourth argument of CalcSeriesChange at 0, so that it fits the three-argument
// CalcRoutine pointer of the table; CalcOpeningAsk does the same with 1.
int CalcOpeningBid(const TABarView& bars, TAResultView results, const TAParams& params)
{
    return CalcSeriesChange(bars, results, params, 0);
}

int CalcOpeningAsk(const TABarView& bars, TAResultView results, const TAParams& params)
{
    return CalcSeriesChange(bars, results, params, 1);
}

// A failure message can't name a function pointer, so the name travels with the routine.
struct Routine
{
    const char* name;
    CalcRoutine calc;
};

// The rule tests below loop over this table, so a routine added here comes under the rules for
// empty, bad, huge and mismatched input without a new test.
const Routine kRoutines[] = {
    {"PriceMA", CalcPriceMA},     {"Alligator", CalcAlligator}, {"MAChannel", CalcMAChannel},
    {"BBand", CalcBBand},         {"SAR", CalcSAR},             {"KD", CalcKD},
    {"FastKD", CalcFastKD},       {"MACD", CalcMACD},           {"AR", CalcAR},
    {"BR", CalcBR},               {"Bias", CalcBias},           {"Bias36", CalcBias36},
    {"MAOsc", CalcMAOsc},         {"MTM", CalcMTM},             {"ACC", CalcACC},
    {"WR", CalcWR},               {"DMI", CalcDMI},             {"DMIOsc", CalcDMIOsc},
    {"PSY", CalcPSY},             {"CCI", CalcCCI},             {"ADOsc", CalcADOsc},
    {"ADI", CalcADI},             {"HLOsc", CalcHLOsc},         {"TowerLine", CalcTowerLine},
    {"RSI", CalcRSI},             {"VolumeMA", CalcVolumeMA},   {"OBV", CalcOBV},
    {"VA", CalcVA},               {"VAD", CalcVAD},             {"VR", CalcVR},
    {"TAPI", CalcTAPI},           {"SeriesValue", CalcSeriesValue}, {"SeriesPair", CalcSeriesPair},
    {"SeriesShare", CalcSeriesShare}, {"OpeningBid", CalcOpeningBid}, {"OpeningAsk", CalcOpeningAsk},
    {"SeriesDiff", CalcSeriesDiff},
};

// Looks at all three values of each point, whether or not the routine fills that line. NV has to
// count as finite here, since points without a value pass as well.
bool Finite(const Points& p)
{
    for (const TAResultPoint& point : p.points)
    {
        for (double d : point.dValue)
        {
            if (!std::isfinite(d))
                return false;
        }
    }
    return true;
}

} // namespace

TEST(TACalcRules, AnEmptyBarSetAnswersZeroAndLeavesTheResults)
{
    const BarTable bars = HandBars();
    for (const Routine& r : kRoutines)
    {
        Points p(bars);
        // 7.0 is a marker: a routine that clears or fills the points despite the empty set changes
        // it.
        for (TAResultPoint& point : p.points)
            point.dValue[0] = point.dValue[1] = point.dValue[2] = 7.0;
        TABarView empty = bars.View();
        // Only the count becomes 0. The view still refers to the real bars, so a routine that
        // reads them without looking at the count shows up as changed results.
        empty.nCount = 0;
        EXPECT_EQ(0, r.calc(empty, p.View(), TAParams{5, 10, 20})) << r.name;
        for (int i = 0; i < bars.Count(); ++i)
        {
            EXPECT_EQ(bars.date[i], p.points[i].nDate) << r.name;
            for (int k = 0; k < 3; ++k)
                EXPECT_EQ(7.0, p.V(i, k)) << r.name << " " << i;
        }
    }
}

TEST(TACalcRules, PeriodsOfZeroAndBelowNeitherDivideNorFail)
{
    BarTable bars = WalkBars(120);
    bars.anchor = 119;
    // INT_MIN is there for the arithmetic: taking 1 from it or negating it overflows an int. The
    // last row mixes the three kinds, so that one period can't be checked on behalf of the others.
    const TAParams bad[] = {{0, 0, 0}, {-1, -1, -1}, {INT_MIN, INT_MIN, INT_MIN}, {0, -7, INT_MIN}};
    for (const Routine& r : kRoutines)
    {
        for (const TAParams& params : bad)
        {
            Points p(bars);
            const int result = r.calc(bars.View(), p.View(), params);
            // Only the momentum answers 0 for its period below 1.
            EXPECT_EQ(r.calc == CalcMTM ? 0 : 1, result) << r.name;
            // A division by a zero period in floating point raises no error but leaves an infinity
            // or NaN in the points, which this check finds.
            EXPECT_TRUE(Finite(p)) << r.name << " " << params.p0 << " " << params.p1;
        }
    }
}

// With INT_MAX, sums such as index + period overflow, and a loop that counts up to the period
// instead of the bars would run about two billion steps. No time is measured; such a loop shows as
// a test that hangs.
TEST(TACalcRules, HugePeriodsGiveNoValuesAndEndAtOnce)
{
    const BarTable bars = WalkBars(60);
    for (const Routine& r : kRoutines)
    {
        Points p(bars);
        // The return value is left open here; only the points are checked.
        r.calc(bars.View(), p.View(), TAParams{INT_MAX, INT_MAX, INT_MAX});
        EXPECT_TRUE(Finite(p)) << r.name;
    }
    // Lines that need a full window of the period have none.
    for (CalcRoutine calc : {CalcPriceMA, CalcKD, CalcWR, CalcBias, CalcDMI, CalcCCI, CalcVR, CalcRSI, CalcACC})
    {
        Points p(bars);
        calc(bars.View(), p.View(), TAParams{INT_MAX, INT_MAX, INT_MAX});
        for (int i = 0; i < bars.Count(); ++i)
            EXPECT_EQ(NV, p.V(i, 0)) << i;
    }
}

TEST(TACalcRules, ABadPeriodSwitchesOffOnlyItsOwnLine)
{
    const BarTable bars = WalkBars(200);
    struct Case
    {
        const char* name;
        CalcRoutine calc;
        TAParams good;
        TAParams bad;
        int line;    // the line that keeps its values
        int offLine; // the line switched off
    };
    const Case cases[] = {
        {"PriceMA", CalcPriceMA, {5, 20, 60}, {5, 0, -60}, 0, 1},
        {"VolumeMA", CalcVolumeMA, {5, 20, 60}, {-5, 20, 0}, 1, 0},
        {"Bias", CalcBias, {5, 10, 20}, {5, -10, 0}, 0, 2},
        {"WR", CalcWR, {14, 28, 42}, {0, 28, 42}, 2, 0},
        {"RSI", CalcRSI, {6, 12, 0}, {6, -12, 0}, 0, 1},
        {"PSY", CalcPSY, {12, 24, 0}, {0, 24, 0}, 1, 0},
        {"MACD", CalcMACD, {12, 26, 9}, {12, 26, 0}, 0, 1},
    };
    for (const Case& c : cases)
    {
        Points good(bars), bad(bars);
        ASSERT_EQ(1, c.calc(bars.View(), good.View(), c.good));
        ASSERT_EQ(1, c.calc(bars.View(), bad.View(), c.bad));
        // Counts the bars on which the kept line has a value. Without it the comparison would also
        // pass if both runs gave NV throughout.
        int shown = 0;
        for (int i = 0; i < bars.Count(); ++i)
        {
            EXPECT_EQ(good.V(i, c.line), bad.V(i, c.line)) << c.name << " " << i;
            EXPECT_EQ(NV, bad.V(i, c.offLine)) << c.name << " " << i;
            shown += good.V(i, c.line) != NV ? 1 : 0;
        }
        // The longest window among the kept lines is 42 bars, which 200 bars fill 159 times, so
        // 100 leaves room.
        EXPECT_GT(shown, 100) << c.name;
    }
}

TEST(TACalcRules, NothingIsWrittenOutsideTheResultPoints)
{
    BarTable bars = WalkBars(80);
    bars.anchor = 79;
    for (const Routine& r : kRoutines)
    {
        // With 80 bars, 40 points are fewer than the bars and 83 are three more.
        for (int shown : {40, 83})
        {
            // Guard points around the points handed to the routine.
            std::vector<TAResultPoint> all(shown + 4);
            for (TAResultPoint& point : all)
            {
                point.nDate = 1;
                point.nTime = 2;
                point.dValue[0] = point.dValue[1] = point.dValue[2] = 9.0;
            }
            // The view starts at the third element, which leaves two guards on each side. For 40
            // points these are elements 0, 1, 42 and 43.
            TAResultView view = {shown, all.data() + 2};
            r.calc(bars.View(), view, TAParams{5, 10, 3});
            for (int g : {0, 1, shown + 2, shown + 3})
            {
                EXPECT_EQ(1, all[g].nDate) << r.name;
                EXPECT_EQ(9.0, all[g].dValue[0]) << r.name << " guard " << g;
                EXPECT_EQ(9.0, all[g].dValue[2]) << r.name << " guard " << g;
            }
            // Points past the last bar stay as they were.
            for (int i = bars.Count(); i < shown; ++i)
                EXPECT_EQ(9.0, all[i + 2].dValue[0]) << r.name;
        }
    }
}

TEST(TACalcRules, PrepareResultPointsStampsTheBars)
{
    const BarTable bars = HandBars();
    std::vector<TAResultPoint> points(bars.Count());
    PrepareResultPoints(bars.View(), TAResultView{(int)points.size(), points.data()});
    for (int i = 0; i < bars.Count(); ++i)
    {
        EXPECT_EQ(bars.date[i], points[i].nDate);
        // All three values have to be NV, so that a line the routine doesn't fill reads as having
        // no value.
        for (double d : points[i].dValue)
            EXPECT_EQ(NV, d);
    }
}
