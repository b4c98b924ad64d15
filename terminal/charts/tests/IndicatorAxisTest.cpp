// The value axis of an indicator panel: ranges by kind, steps, fitting and label texts.
#include "IndicatorFixture.h"
#include "TAObjFixture.h"

#include <cmath>

namespace {

// Checks how an indicator turns its values into a value axis: ComputeRange finds the limits of the
// data, a step is chosen for the label rows that fit, the limits are adjusted to it, and label
// texts and positions are stored in the object. Most tests fill a probe with a short series, scale
// it through PrepareScale and read back limits, step and labels. Others call the static step
// routines directly, or sweep pseudo-random ranges through BuildValueAxis. The id selects the kind
// of range and axis, so the same data can give different axes.
class IndicatorAxisTest : public CTAObjFixture
{
protected:
    void SetUp() override
    {
        CTAObjFixture::SetUp();
        MakeKey();
    }
    // Scales the probe over all its records in a panel of the given height (label rows of 12).
    int Scale(CIndicatorFixtureProbe& p, int nHeight, double& dMax, double& dMin, double& dStep)
    {
        // PrepareScale leaves the count alone when there are no bars, so it needs a defined start
        // value.
        int n = 0;
        p.PrepareScale(key, 0, p.GetValueCount() - 1, CRect(0, 0, 100, nHeight), 12, 0, 0, dMax, dMin, dStep, n);
        return n;
    }
    // The probes keep a pointer to this object, so it is a fixture member and outlives those
    // declared in a test body.
    CTAObj owner;
};

TEST_F(IndicatorAxisTest, RangeAndAxisKindsByID)
{
    // The two kinds are independent of each other: 1001 and 1017 share range kind 0 but differ in
    // the axis kind, and 22, 24 and 1004 share range kind 3 with three different axis kinds.
    const struct
    {
        int nID, nRange, nAxis;
    } rows[] = {
        {1001, 0, 0}, {15, 0, 0}, {1017, 0, 1}, {1019, 1, 1}, {1012, 2, 0}, {1004, 3, 4},
        {24, 3, 3},   {22, 3, 5}, {2001, 3, 2}, {1, 3, 2},    {1009, 3, 1}, {3001, 3, 1},
    };
    for (const auto& r : rows)
    {
        CIndicatorFixtureProbe p(r.nID, 1, &owner);
        EXPECT_EQ(r.nRange, p.GetRangeKind()) << r.nID;
        EXPECT_EQ(r.nAxis, p.GetAxisKind()) << r.nID;
    }
}

TEST_F(IndicatorAxisTest, PercentPanelWithRoomForFiveLabels)
{
    CIndicatorFixtureProbe p(1001, 2, &owner);
    p.SetLine0({20, 30, 40, 60, 70});
    double a, b, s;
    // The limits 100 and 0 take two of the five rows but get no text, which leaves 75, 50 and 25.
    // They are stored from the top down: 75 lies a quarter of the way down the panel, at 25, and
    // 25 lies at 75.
    EXPECT_EQ(3, Scale(p, 101, a, b, s));
    EXPECT_EQ(100.0, a);
    EXPECT_EQ(0.0, b);
    ASSERT_EQ(3, p.GetAxisTexts().GetSize());
    EXPECT_EQ(CString("75"), p.GetAxisTexts()[0]);
    EXPECT_EQ(CString("50"), p.GetAxisTexts()[1]);
    EXPECT_EQ(CString("25"), p.GetAxisTexts()[2]);
    EXPECT_EQ(25u, p.GetAxisPositions()[0]);
    EXPECT_EQ(75u, p.GetAxisPositions()[2]);
    // Room for one label row: only 50.
    EXPECT_EQ(1, Scale(p, 40, a, b, s));
    EXPECT_EQ(CString("50"), p.GetAxisTexts()[0]);
}

TEST_F(IndicatorAxisTest, MACDRangeIsSymmetricAroundZero)
{
    CIndicatorFixtureProbe p(1004, 1, &owner);
    // The larger distance from zero decides both limits. Here 7 outweighs -3, so the axis must
    // reach at least 7 above and the same distance below.
    p.SetLine0({-3, 0, 2, 5, 7});
    double a, b, s;
    Scale(p, 101, a, b, s);
    EXPECT_EQ(a, -b);
    EXPECT_GE(a, 7.0);
    EXPECT_GT(s, 0.0);
    // The limits are handed back to the caller and also kept in the object; both must agree.
    EXPECT_EQ(a, p.GetPanelMax());
    EXPECT_EQ(b, p.GetPanelMin());
}

TEST_F(IndicatorAxisTest, ConstantSeriesWidensByAHundredthOfItsValue)
{
    // A constant series has no span to divide. A hundredth of 50 is 0.5, which NiceStep raises to
    // 1; a hundredth of 5000 is 50, which becomes 100. Both equal v / 50.
    for (double v : {50.0, 5000.0})
    {
        CIndicatorFixtureProbe p(1009, 1, &owner);
        p.SetLine0({v, v, v, v});
        double a, b, s;
        const int n = Scale(p, 101, a, b, s);
        // The step comes from the hundredth: 1 for 50, 100 for 5000.
        EXPECT_DOUBLE_EQ(v / 50, s) << v;
        EXPECT_GT(a, v);
        EXPECT_LT(b, v);
        // At most two steps high, for example 49 to 51 around 50, so the value itself is the first
        // label. The small term absorbs rounding in the subtraction.
        EXPECT_LE(a - b, 2 * s + 1e-9);
        ASSERT_GE(n, 1);
        CString strLabel;
        strLabel.Format("%.0f", v);
        EXPECT_EQ(strLabel, p.GetAxisTexts()[0]);
    }
}

TEST_F(IndicatorAxisTest, IntegerAxisRoundsSmallStepsUpToOne)
{
    // Steps go up to 1, 2 or 5 times a power of ten. A value of exactly 5 moves on to the next
    // power, so 50 gives 100, while an exact power of ten stays, so 10 gives 10. The integer flag
    // turns 0.2 and 0.3 into 1, but 0.05 gives 0.1 with or without it.
    EXPECT_DOUBLE_EQ(1.0, CIndicatorBase::NiceStep(0.3, TRUE));
    EXPECT_DOUBLE_EQ(0.5, CIndicatorBase::NiceStep(0.3, FALSE));
    EXPECT_DOUBLE_EQ(1.0, CIndicatorBase::NiceStep(0.2, TRUE));
    EXPECT_DOUBLE_EQ(0.2, CIndicatorBase::NiceStep(0.15, FALSE));
    EXPECT_DOUBLE_EQ(0.1, CIndicatorBase::NiceStep(0.05, TRUE));
    EXPECT_DOUBLE_EQ(0.1, CIndicatorBase::NiceStep(0.05, FALSE));
    EXPECT_DOUBLE_EQ(0.05, CIndicatorBase::NiceStep(0.04, FALSE));
    EXPECT_DOUBLE_EQ(100.0, CIndicatorBase::NiceStep(50, FALSE));
    EXPECT_DOUBLE_EQ(10.0, CIndicatorBase::NiceStep(10, FALSE));
    // Through the axis: data 0 to 1.2 over four gaps of an integer-axis id and a general one.
    const double expected[2][2] = {{2, 1.0}, {1009, 0.5}};
    for (const auto& e : expected)
    {
        CIndicatorFixtureProbe p((int)e[0], 1, &owner);
        p.SetLine0({0, 0.4, 1.2});
        double a, b, s;
        Scale(p, 101, a, b, s);
        EXPECT_DOUBLE_EQ(e[1], s) << e[0];
    }
}

TEST_F(IndicatorAxisTest, AllZeroDataGetsAFiniteStep)
{
    // A hundredth of zero is still zero, so the widening used for other constant series cannot
    // help here. A fallback span must keep the step positive and the labels finite.
    for (int id : {1009, 2, 22, 28})
    {
        CIndicatorFixtureProbe p(id, 1, &owner);
        p.SetLine0({0, 0, 0, 0, 0});
        double a, b, s;
        const int n = Scale(p, 101, a, b, s);
        EXPECT_TRUE(std::isfinite(s)) << id;
        EXPECT_GT(s, 0.0) << id;
        // Around 0 (id 28 works in millionths).
        EXPECT_GT(a, 0.0) << id;
        EXPECT_LT(b, 0.0) << id;
        EXPECT_GE(a, id == 28 ? 1e-6 : 1.0) << id;
        EXPECT_GE(n, 1) << id;
        // Find answers -1 when the text is absent, so this demands that no label contains "inf".
        for (INT_PTR i = 0; i < p.GetAxisTexts().GetSize(); ++i)
            EXPECT_EQ(-1, p.GetAxisTexts()[i].Find("inf")) << id;
    }
}

TEST_F(IndicatorAxisTest, RatioScaleShowsOneAtTheHeightOfOne)
{
    CIndicatorFixtureProbe p(24, 1, &owner);
    p.SetLine0({0.5, 0.8, 1.6, 2.5});
    double a, b, s;
    // The bottom is the reciprocal of the top, 1 / 4 = 0.25. On a logarithmic scale 1 is then
    // exactly midway between them, which puts its label at half height.
    EXPECT_EQ(1, Scale(p, 101, a, b, s));
    // Widened to 0.3 .. 2.72; 2.72 is below 1 / 0.3, so the top is 1 / 0.3 + 0.5 rounded up.
    EXPECT_EQ(4.0, a);
    EXPECT_DOUBLE_EQ(0.25, b);
    EXPECT_EQ(CString("1"), p.GetAxisTexts()[0]);
    EXPECT_EQ(50u, p.GetAxisPositions()[0]);
}

TEST_F(IndicatorAxisTest, NoBarsGiveTheFallbackRange)
{
    CIndicatorFixtureProbe p(1009, 1, &owner);
    CIndicatorFixtureProbe r(24, 1, &owner);
    double a, b, s;
    // 9 is a marker: it must still be there after the call, because without bars the label count
    // is not written.
    int n = 9;
    p.PrepareScale(key, -1, -1, CRect(0, 0, 100, 100), 12, 0, 0, a, b, s, n);
    EXPECT_EQ(1.0, a);
    EXPECT_EQ(-1.0, b);
    // The step is a hundredth of the span from -1 to 1.
    EXPECT_DOUBLE_EQ(0.02, s);
    EXPECT_EQ(9, n);
    // A last bar before the first also counts as no bars. The ratio id falls back to 2 and 0.5,
    // again reciprocals with 1 in the middle.
    r.PrepareScale(key, 0, -1, CRect(0, 0, 100, 100), 12, 0, 0, a, b, s, n);
    EXPECT_EQ(2.0, a);
    EXPECT_EQ(0.5, b);
}

TEST_F(IndicatorAxisTest, LowPanelGetsNoLabelsButKeepsItsRange)
{
    CIndicatorFixtureProbe p(1009, 1, &owner);
    p.SetLine0({1, 2, 3});
    double a, b, s;
    // The panel is just as high as one label row. The limits stay at the data's own 3 and 1
    // instead of moving out to a step.
    EXPECT_EQ(0, Scale(p, 12, a, b, s));
    EXPECT_EQ(3.0, a);
    EXPECT_EQ(1.0, b);
}

TEST_F(IndicatorAxisTest, VolumeRangeStartsAtZero)
{
    // Volume bars grow from the base line, so the bottom is 0 although the smallest value is 400.
    CIndicatorFixtureProbe p(2001, 1, &owner, 5, 10);
    p.SetLine0({400, 800, 1200});
    double a, b;
    ASSERT_TRUE(p.ComputeRange(0, 2, a, b));
    EXPECT_EQ(1200.0, a);
    EXPECT_EQ(0.0, b);
    // Style 10 includes 0; style 4 takes line 2 alone.
    CIndicatorFixtureProbe q(1009, 10, &owner);
    q.SetLine0({4, 8});
    ASSERT_TRUE(q.ComputeRange(0, 1, a, b));
    EXPECT_EQ(0.0, b);
    // No valid value: nothing to range.
    CIndicatorFixtureProbe e(1009, 1, &owner);
    e.SetLine0({TA_NO_VALUE, TA_NO_VALUE});
    // The answer must be tested before the limits are used, since a series of nothing but
    // TA_NO_VALUE has none.
    EXPECT_FALSE(e.ComputeRange(0, 1, a, b));
}

TEST_F(IndicatorAxisTest, IntegerTickRoutines)
{
    // One label leaves no gap to divide by, and a range of 0 (last of these calls) has nothing to
    // divide; both answer 1. For five labels over 100 the gap is 25, which becomes 50, and 3 * 50
    // already passes 100.
    EXPECT_EQ(1, CIndicatorBase::NiceIntStep(1, 500, 0));
    EXPECT_EQ(50, CIndicatorBase::NiceIntStep(5, 100, 0));
    // 450 a gap gives 500; the ticks -step .. 3 * step must pass 1800: 600 just reaches it, 700.
    EXPECT_EQ(700, CIndicatorBase::NiceIntStep(5, 1800, 0));
    EXPECT_EQ(1, CIndicatorBase::NiceIntStep(3, 0, 0));
    // From 101 to 1000001 the step is a quarter of the power of ten just below the value: 1001
    // gives 1000 / 4 = 250.
    const struct
    {
        double v;
        int step;
    } magnitudes[] = {{5, 1}, {101, 25}, {1001, 250}, {10001, 2500}, {100001, 25000}, {1000001, 250000},
                      {100000001, 2500000}};
    for (const auto& m : magnitudes)
        EXPECT_EQ(m.step, CIndicatorBase::StepForMagnitude(m.v)) << m.v;
    CArray<int, int> ticks;
    // 100 pixels of rows 12 + 2: 9 ticks fit, so 6 ticks of 20.
    EXPECT_EQ(6, CIndicatorBase::BuildPercentTicks(12, 0, 100, ticks));
    EXPECT_EQ(100, ticks[5]);
    // With no height the two end ticks remain. The array is refilled, not extended: after an
    // append, ticks[1] would still be 20 from the call before.
    EXPECT_EQ(2, CIndicatorBase::BuildPercentTicks(12, 0, 0, ticks));
    EXPECT_EQ(100, ticks[1]);
}

TEST_F(IndicatorAxisTest, BarAxisRangesAlignToTheStep)
{
    CIndicatorFixtureProbe p(2001, 5, &owner, 5, 10);
    p.AddValue(1, 0, 300, 1800, 0);
    p.AddValue(2, 0, 500, 900, 0);
    // GetBarAxisRange is given no bar numbers, so the line ranges have to be computed before it is
    // called.
    p.ComputeLineRanges(0, 1, 3);
    int a = 0, b = 0;
    p.GetBarAxisRange(a, b, 12, 0, 100);
    // Nine ticks of one step of the table over 900-1800.
    EXPECT_EQ(0, (a - b) % 8);
    EXPECT_EQ(0, b % ((a - b) / 8));
    EXPECT_GE(a, 1800);
    EXPECT_LE(b, 900);
    // Style 9 mirrors the range around zero, so the same data now needs a bottom at or below
    // -1800.
    p.m_nStyle = 9;
    p.GetBarAxisRange(a, b, 12, 0, 100);
    EXPECT_EQ(a, -b);
    EXPECT_GE(a, 1800);
}

TEST_F(IndicatorAxisTest, AxisLabelTextsByID)
{
    CIndicatorFixtureProbe p(3001, 1, &owner);
    CString s;
    // 10050 with exponent 2 is divided by 100 and shown with two decimals. The next call asks for
    // no decimals with the flag off and gets the undivided number.
    p.FormatAxisValue(key, 0, s, 10050, 50, 11000, 9000, 2, 2, TRUE, FALSE, FALSE);
    EXPECT_EQ(CString("100.50"), s);
    p.FormatAxisValue(key, 0, s, 10050, 50, 11000, 9000, 2, 0, FALSE, FALSE, FALSE);
    EXPECT_EQ(CString("10050"), s);
    CIndicatorFixtureProbe g(1009, 1, &owner);
    g.FormatAxisValue(key, 0, s, 1.25, 0.25, 2, 0, 0, 2, TRUE, FALSE, FALSE);
    EXPECT_EQ(CString("1.25"), s);
    g.FormatAxisValue(key, 0, s, 0, 0.25, 2, 0, 0, 0, FALSE, FALSE, FALSE);
    EXPECT_EQ(CString("0"), s);
    // The last constructor argument is the symbol type. For id 1 with type 5 the axis shows a
    // placeholder, though 100 is a valid number.
    CIndicatorFixtureProbe d(1, 1, &owner, 0, 0, 0, 5);
    d.FormatAxisValue(key, 0, s, 100, 10, 200, 0, 0, 0, FALSE, FALSE, FALSE);
    EXPECT_EQ(CString("N/A"), s);
}

} // namespace

namespace {

class IndicatorAxisSweepTest : public CTAObjFixture
{
protected:
    void SetUp() override
    {
        CTAObjFixture::SetUp();
        MakeKey();
    }
    CTAObj owner;
};

// Ranges of every size and sign through every axis kind: the axis always ends with a positive
// finite step, a range holding the data and labels inside the panel, top to bottom.
TEST_F(IndicatorAxisSweepTest, EveryRangeGivesAFiniteAxisInsideThePanel)
{
    // A fixed seed makes a failing combination repeat on the next run. The unsigned arithmetic
    // wraps by definition, and the generator returns bits 8 to 23, a number from 0 to 65535.
    unsigned int seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) & 0xFFFF;
    };
    const int ids[] = {1009, 2, 22, 28, 1004, 2001, 3001};
    const double scales[] = {0.001, 0.5, 7, 130, 25000, 3e7};
    for (int id : ids)
    {
        for (double scale : scales)
        {
            for (int round = 0; round < 12; ++round)
            {
                // Volumes are never negative.
                double lo = ((int)next() - 32768) / 32768.0 * scale;
                if (id == 2001)
                    lo = std::fabs(lo);
                // The spread is at least 0 and below one scale, so hi is never below lo. A draw of
                // 0 gives a constant pair.
                const double hi = lo + next() / 65536.0 * scale;
                for (BOOL bSymmetric : {FALSE, TRUE})
                {
                    CIndicatorFixtureProbe p(id, 1, &owner);
                    p.SetLine0({lo, hi});
                    double a, b;
                    ASSERT_TRUE(p.ComputeRange(0, 1, a, b));
                    double s = 0;
                    const int nHeight = 40 + (int)(next() % 200);
                    // Takes the data limits in a and b and replaces them with the axis limits, so
                    // the checks below compare against lo and hi.
                    p.BuildValueAxis(key, a, b, s, 0, 0, 100, nHeight, 12, 0, 0, bSymmetric);
                    EXPECT_TRUE(std::isfinite(s) && s > 0) << id << " " << lo << " " << hi;
                    EXPECT_TRUE(std::isfinite(a) && std::isfinite(b)) << id << " " << lo << " " << hi;
                    // Volume axes start at 0; kinds symmetric from the top mirror the maximum.
                    if (id == 2001)
                    {
                        EXPECT_EQ(0.0, b) << lo << " " << hi;
                    }
                    // The tolerance grows with the scale, because a fixed one would be too strict
                    // at 3e7 or too loose at 0.001.
                    EXPECT_GE(a + 1e-9 * scale, hi) << id << " " << lo << " " << hi;
                    EXPECT_LE(b - 1e-9 * scale, lo) << id << " " << lo << " " << hi;
                    // Id 22 must be symmetric whichever value bSymmetric has.
                    if (id == 22)
                    {
                        EXPECT_DOUBLE_EQ(a, -b) << lo << " " << hi;
                    }
                    const CUIntArray& ys = p.GetAxisPositions();
                    for (INT_PTR i = 0; i < ys.GetSize(); ++i)
                    {
                        EXPECT_LE((int)ys[i], nHeight) << id << " " << lo << " " << hi;
                        if (i > 0)
                        {
                            // Strictly greater: labels run from the top down and no two share a
                            // row.
                            EXPECT_GT(ys[i], ys[i - 1]) << id << " " << lo << " " << hi;
                        }
                    }
                }
            }
        }
    }
}

} // namespace
