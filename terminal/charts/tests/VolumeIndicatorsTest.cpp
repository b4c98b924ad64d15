// The volume indicators (ids 2001-2006): creation and parameters, the volume panel's lines, bars
// and legend, and the single rules of OBV, VR and TAPI.
#include "OscillatorFixture.h"
#include "VolumeIndicators.h"

#include <string>
#include <typeinfo>

// The fixture's bar under a name of its own: another test file of the same unit has a Bar.
using VolumeBar = oscfixture::Bar;
using oscfixture::CloseBars;
using oscfixture::WaveBars;

// Draws a calculated volume indicator into an off-screen canvas and finds the pixels that belong
// to one bar. The tests fill the fixture's bar list with UseBars, create an indicator, run
// CalcOver and only then draw or read values, because both depend on the calculated records.
// VolumeBarColumn uses the same BarToX as the indicators' own class, so the tests look where a bar
// is placed rather than at fixed coordinates.
class VolumeIndicatorsTest : public COscillatorFixture
{
protected:
    // Draws the indicator's panel (scaled over the shown bars) into a fresh DIB filled with the
    // chart background.
    void DrawVolumePanel(CIndicatorBase* p, CDibCanvas& dib, const CRect& rcPanel, int nFirst, int nLast,
                         int nBarWidth = 5)
    {
        TADrawContext ctx = PanelContext(rcPanel, nFirst, nLast, nBarWidth);
        // Scaling comes before drawing, so DrawBody finds the value range of the shown bars in the
        // context.
        Scale(p, ctx);
        p->DrawBody(dib.DC(), ctx);
    }
    // The column of bar i in a panel of rcPanel showing first..last.
    static CRect VolumeBarColumn(const CRect& rcPanel, int i, int nFirst, int nLast, int nBarWidth)
    {
        CRect rc = rcPanel;
        rc.bottom -= 1;
        const int x = CIndicatorBase::BarToX(rc, i, nFirst, nLast);
        // The column has exactly nBarWidth pixels around x, as the right edge of a CRect is
        // exclusive: width 5 covers x-2 to x+2, width 9 covers x-4 to x+4.
        return CRect(x - nBarWidth / 2, rc.top, x - nBarWidth / 2 + nBarWidth, rc.bottom);
    }
};

namespace {

// One creation case: p1 to p3 go into the factory, nP1 to nP3 are what the getters must answer
// afterwards. The two sets differ where an indicator moves or replaces its arguments.
struct VolumeParamCase
{
    int nID, p1, p2, p3;
    int nP1, nP2, nP3; // after construction
    int nMaxPeriod;
    const char* name;
};

// For 2001 the first parameter reads 1 and the two average periods move to the second and third,
// so 20, 60, 7 becomes 1, 20, 60 and the 7 is dropped. OBV stays at 300 even when 500 is asked
// for. VR keeps its period 26 but reports 420 as its longest period, so the two must not be taken
// for the same value.
const VolumeParamCase kVolumeParams[] = {
    {2001, 5, 10, 0, 1, 5, 10, 10, "成交量"},
    {2001, 20, 60, 7, 1, 20, 60, 60, "成交量"},
    {2002, 0, 0, 0, 300, 0, 0, 300, "OBV"},
    {2002, 500, 0, 0, 300, 0, 0, 300, "OBV"},
    {2003, 0, 0, 0, 0, 0, 0, 0, "VA-Osc"},
    {2004, 0, 0, 0, 420, 0, 0, 420, "VA/D"},
    {2005, 26, 0, 0, 26, 0, 0, 420, "VR26"},
    {2006, 10, 0, 0, 10, 0, 0, 10, "TAPI"},
};

} // namespace

TEST_F(VolumeIndicatorsTest, CreationAnswersTheVolumeIdsWithTheirParameters)
{
    MakeChartKey();
    for (const VolumeParamCase& c : kVolumeParams)
    {
        std::unique_ptr<CIndicatorBase> p(CreateVolumeIndicator(c.nID, 1, c.p1, c.p2, c.p3, "", engine));
        ASSERT_TRUE(p != NULL) << c.nID;
        EXPECT_EQ(c.nID, p->GetID());
        EXPECT_EQ(c.nP1, p->GetP1()) << c.nID;
        EXPECT_EQ(c.nP2, p->GetP2()) << c.nID;
        EXPECT_EQ(c.nP3, p->GetP3()) << c.nID;
        EXPECT_EQ(c.nMaxPeriod, p->GetMaxPeriod()) << c.nID;
        // Only the volume panel has draw style 6; the five others share style 1.
        EXPECT_EQ(c.nID == 2001 ? 6 : 1, p->GetDrawStyle()) << c.nID;
        CString s;
        p->GetLineName(s, 0, key);
        EXPECT_STREQ(c.name, (LPCSTR)s) << c.nID;
    }
    // 2000 and 2007 lie directly beside the accepted range, so they catch a bound that is off by
    // one. An id outside the range must give NULL, not a default indicator.
    for (int nID : {0, 2000, 2007, 1001, 3001, 21})
        EXPECT_TRUE(CreateVolumeIndicator(nID, 1, 5, 10, 0, "", engine) == NULL) << nID;
    // The engine's factory reaches the same classes.
    const struct
    {
        int nID;
        const std::type_info& type;
    } kinds[] = {{2001, typeid(CIndicatorVolume)}, {2002, typeid(CIndicatorOBV)}, {2003, typeid(CIndicatorVAOsc)},
                 {2004, typeid(CIndicatorVAD)},    {2005, typeid(CIndicatorVR)},  {2006, typeid(CIndicatorTAPI)}};
    for (const auto& k : kinds)
    {
        std::unique_ptr<CIndicatorBase> p(engine->CreateIndicator(k.nID, 1, 5, 10, 0, ""));
        // The pointer is checked first because typeid(*p) below dereferences it to get the class
        // of the object itself.
        ASSERT_TRUE(p != NULL) << k.nID;
        EXPECT_EQ(k.type, typeid(*p)) << k.nID;
    }
}

TEST_F(VolumeIndicatorsTest, GapsInTheBarsStayWithoutValueAndOutOfTheRange)
{
    MakeChartKey();
    std::vector<VolumeBar> bars = WaveBars(60);
    // An all-zero bar plays the gap. Bar 20 and bar 41 lie well inside the series, so values must
    // resume after each of them.
    bars[20] = VolumeBar{0, 0, 0, 0, 0, 0.0};
    bars[41] = VolumeBar{0, 0, 0, 0, 0, 0.0};
    UseBars(bars);
    for (int nID : {2002, 2003, 2004})
    {
        CIndicatorBase* p = Make(nID, 0);
        ASSERT_EQ(1, CalcOver(p)) << nID;
        EXPECT_EQ(TA_NO_VALUE, Value(p, 20, 0)) << nID;
        EXPECT_EQ(TA_NO_VALUE, Value(p, 41, 0)) << nID;
        EXPECT_FALSE(p->IsValidValue(TA_NO_VALUE, 0)) << nID;
        double dMax = 0, dMin = 0;
        ASSERT_TRUE(p->ComputeRange(0, 59, dMax, dMin)) << nID;
        // The starting limits lie outside any value the bars can produce, so the first real value
        // replaces both. The expected range then comes from the 58 bars that are not gaps, and a
        // TA_NO_VALUE that slipped into ComputeRange would break the exact comparison.
        double dHigh = -1e300, dLow = 1e300;
        for (int i = 0; i < 60; ++i)
        {
            if (i == 20 || i == 41)
                continue;
            dHigh = std::max(dHigh, Value(p, i, 0));
            dLow = std::min(dLow, Value(p, i, 0));
        }
        EXPECT_EQ(dHigh, dMax) << nID;
        EXPECT_EQ(dLow, dMin) << nID;
    }
}

TEST_F(VolumeIndicatorsTest, VolumePanelLinesAreTheVolumeAndItsTwoAverages)
{
    MakeChartKey();
    const std::vector<VolumeBar> bars = WaveBars(40);
    UseBars(bars);
    CIndicatorBase* p = Make(2001, 5, 10);
    ASSERT_EQ(1, CalcOver(p));
    for (int i = 0; i < 40; ++i)
    {
        // Records and bars run in step: record i carries the date of bar i, including the early
        // bars that have no average yet.
        EXPECT_EQ(bars[i].date, p->GetValueRecord(i)->GetDate()) << i;
        EXPECT_NEAR(bars[i].volume, Value(p, i, 0), 1e-9) << i;
        for (int k = 1; k <= 2; ++k)
        {
            const int n = k == 1 ? 5 : 10;
            // An average of n needs n bars, so the first n-1 records hold TA_NO_VALUE instead of a
            // mean over fewer bars.
            if (i < n - 1)
            {
                EXPECT_EQ(TA_NO_VALUE, Value(p, i, k)) << i << " " << k;
                continue;
            }
            double sum = 0;
            // The window ends on bar i itself: for i = 12 and n = 5 it sums bars 8 to 12.
            for (int j = i - n + 1; j <= i; ++j)
                sum += bars[j].volume;
            EXPECT_NEAR(sum / n, Value(p, i, k), 1e-9) << i << " " << k;
        }
    }
    // The average of 5 starts on bar 4, that of 10 on bar 9.
    EXPECT_NE(TA_NO_VALUE, Value(p, 4, 1));
    EXPECT_NE(TA_NO_VALUE, Value(p, 9, 2));

    CString s;
    p->GetLineName(s, 1, key);
    EXPECT_STREQ("MA5", (LPCSTR)s);
    p->GetLineName(s, 2, key);
    EXPECT_STREQ("MA10", (LPCSTR)s);
    EXPECT_EQ(EntryColor(CIndicatorBase::ClrText), p->GetLineColor(0));
    EXPECT_EQ(EntryColor(CIndicatorBase::ClrLine1), p->GetLineColor(1));
    EXPECT_EQ(EntryColor(CIndicatorBase::ClrLine1 + 1), p->GetLineColor(2));
    EXPECT_FALSE(p->IsValidValue(TA_NO_VALUE, 0));
    // A negative number is no valid average, while 0 is one: a run of bars without volume still
    // has a mean.
    EXPECT_FALSE(p->IsValidValue(-1.0, 1));
    EXPECT_TRUE(p->IsValidValue(0.0, 2));
}

TEST_F(VolumeIndicatorsTest, VolumePanelDrawsBarsAndBothAverages)
{
    MakeChartKey();
    UseBars(WaveBars(60));
    CIndicatorBase* p = Make(2001, 5, 10);
    ASSERT_EQ(1, CalcOver(p));
    // The canvas is 60 pixels wider than the panel, which leaves room for the value axis on the
    // right.
    CDibCanvas dib(420, 160, EntryColor(CIndicatorBase::ClrChartBG));
    const CRect rcPanel(0, 10, 360, 150);
    DrawVolumePanel(p, dib, rcPanel, 0, 59);
    // The pixel counts are loose lower limits, so small changes in the drawing do not break the
    // test, but a missing element does.
    EXPECT_GT(dib.Count(rcPanel, EntryColor(CIndicatorBase::ClrPriceUp)), 50);
    EXPECT_GT(dib.Count(rcPanel, EntryColor(CIndicatorBase::ClrPriceDown)), 50);
    EXPECT_GT(dib.Count(rcPanel, EntryColor(CIndicatorBase::ClrLine1)), 20);
    EXPECT_GT(dib.Count(rcPanel, EntryColor(CIndicatorBase::ClrLine1 + 1)), 20);
    // The largest drawn volume is read after DrawBody, since it describes the last drawing.
    EXPECT_GT(static_cast<CIndicatorVolume*>(p)->GetLargestDrawn(), 0.0);
    // The average of 5 draws nothing left of bar 4 (bars 0-3 have none).
    const CRect rcEarly(0, rcPanel.top, VolumeBarColumn(rcPanel, 3, 0, 59, 5).left, rcPanel.bottom);
    EXPECT_EQ(0, dib.Count(rcEarly, EntryColor(CIndicatorBase::ClrLine1)));
    // Value-axis labels in the axis area right of the panel.
    EXPECT_GT(dib.Count(CRect(rcPanel.right, rcPanel.top, 420, rcPanel.bottom), EntryColor(CIndicatorBase::ClrText)),
              10);
}

TEST_F(VolumeIndicatorsTest, AnAverageOfPeriodZeroHasNoLineAndNoLegend)
{
    MakeChartKey();
    UseBars(WaveBars(60));
    CIndicatorBase* p = Make(2001, 5, 0);
    ASSERT_EQ(1, CalcOver(p));
    for (int i = 0; i < 60; ++i)
        EXPECT_EQ(TA_NO_VALUE, Value(p, i, 2)) << i;
    CString s;
    p->GetLineName(s, 2, key);
    EXPECT_TRUE(s.IsEmpty());

    CDibCanvas dib(420, 160, EntryColor(CIndicatorBase::ClrChartBG));
    const CRect rcPanel(0, 10, 360, 150);
    DrawVolumePanel(p, dib, rcPanel, 0, 59);
    EXPECT_GT(dib.Count(rcPanel, EntryColor(CIndicatorBase::ClrLine1)), 20);
    // The search covers the whole canvas, so the second average's colour may not turn up in the
    // axis area either.
    EXPECT_EQ(0, dib.Count(CRect(0, 0, 420, 160), EntryColor(CIndicatorBase::ClrLine1 + 1)));

    // Three rows are enough for the volume and both averages, the most this indicator can list.
    TALegendRow rows[3];
    TALegendRow* pRow = rows;
    // The line with period 0 is left out of the count, which gives 2 rows instead of 3.
    ASSERT_EQ(2, p->GetLegendItems(key, 59, 2, 8, pRow));
    EXPECT_STREQ("成交量", (LPCSTR)rows[0].strName);
    EXPECT_STREQ("MA5", (LPCSTR)rows[1].strName);

    // The laid-out legend has no item for the third line.
    CRect rcItem(0, 0, 0, 14), rcUnion(0, 0, 0, 0);
    p->LayoutLegend(key, dib.DC(), DigitFont(), TextFont(), 8, rcItem, 59, 2, 1, rcUnion, TRUE);
    EXPECT_FALSE(p->GetLegendRect(0).IsRectEmpty());
    EXPECT_FALSE(p->GetLegendRect(1).IsRectEmpty());
    EXPECT_TRUE(p->GetLegendRect(2).IsRectEmpty());

    // With both averages off only the volume is shown.
    p = Make(2001, 0, 0);
    ASSERT_EQ(1, CalcOver(p));
    // pRow goes back to the first row, so the second call fills the array from its start wherever
    // the first call left the pointer.
    pRow = rows;
    EXPECT_EQ(1, p->GetLegendItems(key, 59, 2, 8, pRow));
}

TEST_F(VolumeIndicatorsTest, BarColoursFollowTheCloseAgainstThePreviousClose)
{
    MakeChartKey();
    // Bar 0 first, then up, unchanged, down, unchanged, up.
    UseBars(CloseBars({1000, 1010, 1010, 1005, 1005, 1020}, {500, 600, 700, 800, 900, 1000}));
    CIndicatorBase* p = Make(2001, 5, 10);
    ASSERT_EQ(1, CalcOver(p));
    const int kWidth = 9;
    CDibCanvas dib(300, 160, EntryColor(CIndicatorBase::ClrChartBG));
    const CRect rcPanel(0, 10, 240, 150);
    DrawVolumePanel(p, dib, rcPanel, 0, 5, kWidth);
    // Bar 0 has no previous close and takes the text colour, as does an unchanged close. From
    // 1000, 1010, 1010, 1005, 1005, 1020 this gives text, up, text, down, text, up.
    const int expected[6] = {CIndicatorBase::ClrText, CIndicatorBase::ClrPriceUp, CIndicatorBase::ClrText,
                             CIndicatorBase::ClrPriceDown, CIndicatorBase::ClrText, CIndicatorBase::ClrPriceUp};
    TADrawContext ctx = PanelContext(rcPanel, 0, 5, kWidth);
    for (int i = 0; i < 6; ++i)
    {
        // The colour rule is also asked directly, so a wrong rule can be told apart from wrong
        // drawing.
        EXPECT_EQ(expected[i], CIndicatorVolume::GetBarColorEntry(ctx, i)) << i;
        const CRect rcBar = VolumeBarColumn(rcPanel, i, 0, 5, kWidth);
        // The bar's edge in its colour, its inside the blend with the background.
        EXPECT_GT(dib.Count(rcBar, EntryColor(expected[i])), 10) << i;
        const COLORREF crBar = EntryColor(expected[i]), crBack = EntryColor(CIndicatorBase::ClrBackground);
        // The inside is 40% background and 60% bar colour, worked out for each channel: 255 over 0
        // gives 153. The checks below allow a difference of 1 for rounding.
        const COLORREF crInside = RGB((int)(0.4 * GetRValue(crBack) + 0.6 * GetRValue(crBar)),
                                      (int)(0.4 * GetGValue(crBack) + 0.6 * GetGValue(crBar)),
                                      (int)(0.4 * GetBValue(crBack) + 0.6 * GetBValue(crBar)));
        // The sample lies in the middle of the column and 4 pixels above the panel's bottom, away
        // from the bar's edge but low enough to hit the shortest bar.
        const COLORREF crMid = dib.Pixel(rcBar.CenterPoint().x, rcPanel.bottom - 4);
        EXPECT_LE(std::abs((int)GetRValue(crMid) - (int)GetRValue(crInside)), 1) << i;
        EXPECT_LE(std::abs((int)GetGValue(crMid) - (int)GetGValue(crInside)), 1) << i;
        EXPECT_LE(std::abs((int)GetBValue(crMid) - (int)GetBValue(crInside)), 1) << i;
    }
    // Higher volumes make taller bars.
    const std::vector<int> rows1 = RowsWith(dib, VolumeBarColumn(rcPanel, 1, 0, 5, kWidth), EntryColor(expected[1]));
    const std::vector<int> rows5 = RowsWith(dib, VolumeBarColumn(rcPanel, 5, 0, 5, kWidth), EntryColor(expected[5]));
    ASSERT_FALSE(rows1.empty());
    ASSERT_FALSE(rows5.empty());
    // Rows are counted from the top, so bar 5 with volume 1000 has to start at a smaller row than
    // bar 1 with 600. Both are rising bars and share one colour.
    EXPECT_LT(rows5.front(), rows1.front());
}

TEST_F(VolumeIndicatorsTest, NoVolumeDrawsNoBarsAndNoAverages)
{
    MakeChartKey();
    std::vector<VolumeBar> bars = WaveBars(30);
    for (VolumeBar& b : bars)
        b.volume = 0.0;
    UseBars(bars);
    CIndicatorBase* p = Make(2001, 5, 10);
    ASSERT_EQ(1, CalcOver(p));
    CDibCanvas dib(420, 160, EntryColor(CIndicatorBase::ClrChartBG));
    const CRect rcPanel(0, 10, 360, 150);
    TADrawContext ctx = PanelContext(rcPanel, 0, 29);
    // The range is set by hand instead of through Scale. With a usable range of 0 to 10, only the
    // zero volumes can be the reason that nothing is drawn.
    ctx.dMax = 10.0;
    ctx.dMin = 0.0;
    p->DrawBody(dib.DC(), ctx);
    // The casts give the list a single element type, because ClrLine1 + 1 is already an int.
    for (int entry : {(int)CIndicatorBase::ClrPriceUp, (int)CIndicatorBase::ClrPriceDown, (int)CIndicatorBase::ClrLine1,
                      (int)CIndicatorBase::ClrLine1 + 1})
        EXPECT_EQ(0, dib.Count(rcPanel, EntryColor(entry))) << entry;
    EXPECT_EQ(0.0, static_cast<CIndicatorVolume*>(p)->GetLargestDrawn());
}

TEST_F(VolumeIndicatorsTest, ALowOrEmptyVolumePanelDrawsNoBars)
{
    MakeChartKey();
    UseBars(WaveBars(30));
    CIndicatorBase* p = Make(2001, 5, 10);
    ASSERT_EQ(1, CalcOver(p));
    // Under 30 pixels: nothing.
    {
        CDibCanvas dib(420, 60, EntryColor(CIndicatorBase::ClrChartBG));
        // From 10 to 39 the panel is 29 pixels high, one less than the smallest height that is
        // drawn.
        const CRect rcPanel(0, 10, 360, 39);
        DrawVolumePanel(p, dib, rcPanel, 0, 29);
        // The whole canvas must keep its background, so the axis labels are left out as well.
        EXPECT_EQ(0, CountOther(dib, CRect(0, 0, 420, 60), EntryColor(CIndicatorBase::ClrChartBG)));
    }
    // Without a price series: the empty panel, a "0" and a dotted line at mid height.
    {
        CDibCanvas dib(420, 160, EntryColor(CIndicatorBase::ClrBG));
        const CRect rcPanel(0, 10, 360, 150);
        TADrawContext ctx = PanelContext(rcPanel, 0, 29);
        // The indicator still holds its calculated records here; DrawBody has to go by the missing
        // series in the context.
        ctx.pBars = NULL;
        ctx.nBarCount = 0;
        p->DrawBody(dib.DC(), ctx);
        EXPECT_EQ(0, dib.Count(rcPanel, EntryColor(CIndicatorBase::ClrPriceUp)));
        // The middle of 10 and 150 is row 80, so the strip is exactly one pixel high. The line is
        // dotted, hence only 100 of the 360 pixels are asked for.
        EXPECT_GT(dib.Count(CRect(0, 80, 360, 81), EntryColor(CIndicatorBase::ClrChartGrid)), 100);
        EXPECT_GT(dib.Count(CRect(360, 60, 420, 100), EntryColor(CIndicatorBase::ClrText)), 3);
    }
}

TEST_F(VolumeIndicatorsTest, FlatClosesGiveZeroOBV)
{
    MakeChartKey();
    UseBars(CloseBars(std::vector<std::int32_t>(40, 2500), std::vector<double>(40, 1234.0)));
    CIndicatorBase* p = Make(2002, 0);
    ASSERT_EQ(1, CalcOver(p));
    for (int i = 0; i < 40; ++i)
        EXPECT_EQ(0.0, Value(p, i, 0)) << i;

    // Rising closes add the volume: the line climbs, re-based to 0 at the anchor.
    std::vector<std::int32_t> closes;
    for (int i = 0; i < 40; ++i)
        closes.push_back(2500 + i);
    UseBars(CloseBars(closes, std::vector<double>(40, 100.0)));
    // The same indicator is calculated again over the new bars, so nothing of the flat series may
    // remain in its values.
    ASSERT_EQ(1, CalcOver(p));
    // Differences between neighbours do not depend on the bar at which the line is re-based to 0.
    // Sums of whole hundreds are exact in a double, which allows EXPECT_EQ.
    for (int i = 2; i < 40; ++i)
        EXPECT_EQ(100.0, Value(p, i, 0) - Value(p, i - 1, 0)) << i;
}

TEST_F(VolumeIndicatorsTest, OnlyRisingClosesGiveVR1000)
{
    MakeChartKey();
    std::vector<std::int32_t> closes;
    for (int i = 0; i < 40; ++i)
        closes.push_back(3000 + 10 * i);
    UseBars(CloseBars(closes, {}));
    CIndicatorBase* p = Make(2005, 26);
    ASSERT_EQ(1, CalcOver(p));
    for (int i = 0; i < 40; ++i)
    {
        // 26 comparisons with a previous close need 27 bars, so bar 26 is the first with a value.
        // No close falls or stays equal, which leaves no volume to divide by, and the fixed 1000
        // takes the place of the quotient.
        if (i < 26)
            EXPECT_EQ(TA_NO_VALUE, Value(p, i, 0)) << i;
        else
            EXPECT_EQ(1000.0, Value(p, i, 0)) << i;
    }
}

TEST_F(VolumeIndicatorsTest, TAPISkipsACloseOfZero)
{
    MakeChartKey();
    std::vector<VolumeBar> bars = CloseBars({100, 200, 400, 500, 250, 800}, {1000, 2000, 3000, 4000, 5000, 6000});
    // Only the close is cleared, so bar 3 keeps its volume and the missing divisor alone decides.
    bars[3].close = 0;
    UseBars(bars);
    CIndicatorBase* p = Make(2006, 2);
    ASSERT_EQ(1, CalcOver(p));
    // Each value is volume over close: 2000 / 200 = 10, 3000 / 400 = 7.5, 5000 / 250 = 20, 6000 /
    // 800 = 7.5. Bar 0 comes before the period of 2 is reached, and the gap at bar 3 does not
    // carry over to bar 4.
    const double expected[6] = {TA_NO_VALUE, 10.0, 7.5, TA_NO_VALUE, 20.0, 7.5};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(expected[i], Value(p, i, 0)) << i;
}

TEST_F(VolumeIndicatorsTest, CumulativeLinesReadZeroAtTheirAnchor)
{
    MakeChartKey();
    const std::vector<VolumeBar> bars = WaveBars(120);
    UseBars(bars);
    // The shown range ends at 119: the anchor is the last multiple of the period at or before it.
    CIndicatorOBV obv(2002, 1, 0, 0, 0, engine);
    // The count of valid records is set before Calc, which is called here directly with the last
    // shown bar, 119, instead of through CalcOver.
    obv.SetValidCount(120);
    ASSERT_EQ(1, obv.Calc(key, &barList, 120, 119, 0));
    // 300 does not fit into 120 bars back from 119: the anchor is the first record.
    EXPECT_EQ(0.0, obv.GetLineValue(0, 0));

    std::unique_ptr<CIndicatorBase> va(CreateVolumeIndicator(2003, 1, 0, 0, 0, "", engine));
    va->SetValidCount(120);
    ASSERT_EQ(1, va->Calc(key, &barList, 120, 119, 0));
    std::unique_ptr<CIndicatorBase> vad(CreateVolumeIndicator(2004, 1, 0, 0, 0, "", engine));
    vad->SetValidCount(120);
    ASSERT_EQ(1, vad->Calc(key, &barList, 120, 119, 0));
    // VA/D steps by the volume accumulation of each bar.
    for (int i = 1; i < 120; ++i)
        EXPECT_NEAR(va->GetLineValue(i, 0), vad->GetLineValue(i, 0) - vad->GetLineValue(i - 1, 0), 1e-6) << i;
    for (int i = 0; i < 120; ++i)
    {
        const VolumeBar& b = bars[i];
        // The accumulation weighs the volume by where the close lies in the bar's range: high 110,
        // low 100, close 108 and volume 1000 give 1000 * (8 - 2) / 10 = 600. A close at the high
        // counts the full volume, one at the low the full volume negative, and a bar without range
        // counts 0 to avoid dividing by zero.
        const double expected =
            b.high == b.low ? 0.0 : b.volume * ((b.close - b.low) - (double)(b.high - b.close)) / (b.high - b.low);
        EXPECT_NEAR(expected, va->GetLineValue(i, 0), 1e-6) << i;
    }
}
