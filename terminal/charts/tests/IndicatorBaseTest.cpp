// The indicator base: value list and calculation helper, input lists from packed arrays, pixel
// mapping, panel drawing by style, value texts and units, legends.
#include "IndicatorFixture.h"
#include "OVHistData.h"
#include "IndicatorKeyFixture.h"
#include "TAObjFixture.h"

#include <cstring>

namespace {

// Exercises an indicator from its input to its pixels. Packed price bars or service elements
// become a bar list, a calculation routine turns that list into value records, and those records
// feed ranges, drawing, value texts and legends. Drawing tests paint into a bitmap and count
// pixels of one palette colour inside a rectangle, so they depend on position and colour but not
// on exact glyph shapes. The range used for drawing is either set in the draw context or left in
// the object by an earlier PrepareScale.
const double kBaseNV = TA_NO_VALUE;

// The key and the owner used throughout come from the base fixture.
class IndicatorBaseTest : public CIndicatorKeyFixture
{
protected:
    // A panel 200 x 100 at (10, 10) with its axis to the right, bars first..last shown.
    TADrawContext Context(std::vector<OVHistData>& bars, int nFirst, int nLast, int nHeight = 100)
    {
        TADrawContext ctx;
        // Fields not assigned below, such as dMax, dMin and nBarWidth, keep the values set here
        // until a test overrides them.
        InitDrawContext(ctx);
        ctx.rcPanel = CRect(10, 10, 210, 10 + nHeight);
        ctx.rcAxis = CRect(210, 10, 260, 10 + nHeight);
        ctx.rcClip = CRect(0, 0, 300, 300);
        ctx.nFirst = nFirst;
        ctx.nLast = nLast;
        // Points into the caller's vector, which must outlive the context and must not be resized
        // while the context is in use.
        ctx.pBars = bars.data();
        ctx.nBarCount = (int)bars.size();
        ctx.pKey = key;
        return ctx;
    }
    COLORREF C(int n) const { return IndicatorFixtureColor(n); }
};

TEST_F(IndicatorBaseTest, StartsEmptyWithTheDocumentedRanges)
{
    CIndicatorFixtureProbe p(1001, 2, &owner, 6, 12, 0);
    EXPECT_EQ(1001, p.GetID());
    EXPECT_EQ(0, p.GetValueCount());
    EXPECT_EQ(0, p.GetValidCount());
    EXPECT_EQ(0.0, p.GetAxisStep());
    // The panel limits start crossed, with the maximum far below the minimum, so they cannot be
    // mistaken for a computed range.
    EXPECT_EQ(-1e9, p.GetPanelMax());
    EXPECT_EQ(1e9, p.GetPanelMin());
    // The largest of the parameters 6, 12 and 0.
    EXPECT_EQ(12, p.GetMaxPeriod());
    EXPECT_EQ(2, p.GetLineCount());
    // Both start at 5 to show that the call really writes the zeros.
    double a = 5, b = 5;
    p.GetReferenceRange(a, b);
    EXPECT_EQ(0.0, a);
    EXPECT_EQ(0.0, b);
    // An index past the end is answered with NULL for the record and TA_NO_VALUE for the line
    // value, so callers need not check the count first.
    EXPECT_TRUE(p.GetValueRecord(0) == NULL);
    EXPECT_EQ(kBaseNV, p.GetLineValue(0, 0));
}

TEST_F(IndicatorBaseTest, StyleLineCounts)
{
    // The index is the style. A style past the table answers 0 lines.
    const int expected[15] = {0, 1, 2, 3, 3, 2, 3, 1, 2, 2, 3, 3, 2, 3, 1};
    for (int s = 0; s < 15; ++s)
        EXPECT_EQ(expected[s], CIndicatorBase::GetStyleLineCount(s)) << s;
    EXPECT_EQ(0, CIndicatorBase::GetStyleLineCount(15));
}

TEST_F(IndicatorBaseTest, RunCalcRebuildsTheValueListFromTheRoutine)
{
    CIndicatorFixtureBars bars({10, 20, 30, 40});
    CIndicatorFixtureProbe p(3001, 1, &owner, 2);
    p.m_pfnRoutine = CalcPriceMA;
    // A leftover record that the calculation has to drop; if it stayed, the count below would be
    // 5.
    p.AddValue(1, 1, 1, 1, 1);
    ASSERT_EQ(1, p.Calc(key, &bars.list, bars.Count(), 3, 0));
    ASSERT_EQ(4, p.GetValueCount());
    EXPECT_EQ(20170101, p.GetValueRecord(0)->GetDate());
    EXPECT_EQ(kBaseNV, p.GetLineValue(0, 0));
    EXPECT_DOUBLE_EQ(15.0, p.GetLineValue(1, 0));
    EXPECT_DOUBLE_EQ(35.0, p.GetLineValue(3, 0));
    EXPECT_EQ(kBaseNV, p.GetLineValue(3, 1));
    // Recalc drops the values first and computes again.
    EXPECT_EQ(1, p.Recalc(key, &bars.list, bars.Count(), 3, 7, 0));
    EXPECT_EQ(4, p.GetValueCount());
    // An empty list fails and leaves the values.
    CTABarList empty;
    // The empty list is refused before the old values are cleared, so the four records survive.
    EXPECT_EQ(0, p.RunCalc(&empty, 0, CalcPriceMA));
    EXPECT_EQ(4, p.GetValueCount());
}

TEST_F(IndicatorBaseTest, ConvertTADataReadsPriceBars)
{
    // Zeroed as a whole, so the second bar has no date or prices. It must still be converted,
    // because list positions have to match bar positions.
    OVHistData bars[2] = {};
    bars[0].nDate = 20170103;
    bars[0].nTime = 93000;
    bars[0].dVolume = 1234.5;
    bars[0].nClose = 105;
    bars[0].nOpen = 101;
    bars[0].nHigh = 108;
    bars[0].nLow = 99;
    CIndicatorFixtureProbe p(1001, 2, &owner);
    CTABarList list;
    // Kind 0 selects the price bar layout. The conversion allocates the bars, and FreeBarList at
    // the end releases them.
    ASSERT_EQ(1, ConvertTAData(list, &p, bars, 2, 0));
    ASSERT_EQ(2, list.GetSize());
    EXPECT_EQ(20170103, list[0]->GetDate());
    EXPECT_EQ(93000, list[0]->GetTime());
    EXPECT_EQ(105, list[0]->GetClose());
    EXPECT_EQ(101, list[0]->GetOpen());
    EXPECT_EQ(108, list[0]->GetHigh());
    EXPECT_EQ(99, list[0]->GetLow());
    EXPECT_DOUBLE_EQ(1234.5, list[0]->GetVolume());
    EXPECT_EQ(0, list[0]->GetExtraCount());
    EXPECT_EQ(0, list[1]->GetDate());
    FreeBarList(list);
}

TEST_F(IndicatorBaseTest, ConvertTADataReadsServiceElementsByKind)
{
    // Kind k: a date, 4 unread bytes and k - 1 doubles.
    for (int nKind = 2; nKind <= 5; ++nKind)
    {
        // Kind 2 takes 16 bytes for one double, kind 5 takes 40 bytes for four.
        const int nSize = 8 + 8 * (nKind - 1);
        std::vector<BYTE> buf((size_t)nSize * 2, 0);
        for (int e = 0; e < 2; ++e)
        {
            const INT32 nDate = 20170201 + e;
            memcpy(&buf[(size_t)e * nSize], &nDate, 4);
            for (int k = 0; k < nKind - 1; ++k)
            {
                // The number encodes its place: element 1, double 2 is 10 + 2 + 0.5 = 12.5, so a
                // wrong offset or stride shows up as a wrong value.
                const double d = 10.0 * e + k + 0.5;
                // Copied bytewise because the byte buffer holds no double objects to assign to.
                memcpy(&buf[(size_t)e * nSize + 8 + 8 * k], &d, 8);
            }
        }
        CIndicatorFixtureProbe p(5, 3, &owner);
        CTABarList list;
        ASSERT_EQ(1, ConvertTAData(list, &p, buf.data(), 2, nKind)) << nKind;
        ASSERT_EQ(2, list.GetSize());
        EXPECT_EQ(20170202, list[1]->GetDate());
        // Service elements carry no prices, so the close stays 0 and the doubles are reached
        // through the extra values.
        EXPECT_EQ(0, list[1]->GetClose());
        EXPECT_EQ(nKind - 1, list[1]->GetExtraCount());
        EXPECT_DOUBLE_EQ(10.5, list[1]->GetExtra(0));
        // The last double of the element; for kind 5 it is index 3 with 13.5. One index further is
        // out of range and reads as 0.
        EXPECT_DOUBLE_EQ(10.0 + nKind - 2 + 0.5, list[1]->GetExtra(nKind - 2));
        EXPECT_DOUBLE_EQ(0.0, list[1]->GetExtra(nKind - 1));
        FreeBarList(list);
    }
}

TEST_F(IndicatorBaseTest, ConvertTADataRefusesMissingInput)
{
    OVHistData bar = {};
    CIndicatorFixtureProbe p(5, 3, &owner);
    CTABarList list;
    // Refused are a missing indicator, missing data and kind 1, which by the element layout would
    // have no double at all. The list must stay empty in all three cases.
    EXPECT_EQ(0, ConvertTAData(list, NULL, &bar, 1, 0));
    EXPECT_EQ(0, ConvertTAData(list, &p, NULL, 1, 0));
    EXPECT_EQ(0, ConvertTAData(list, &p, &bar, 1, 1));
    EXPECT_EQ(0, list.GetSize());
}

TEST_F(IndicatorBaseTest, PixelMapping)
{
    const CRect rc(10, 20, 110, 120);
    // Ten bars share 100 pixels, so a slot is 10 wide and the point sits in its middle: bar 9 is
    // at 10 + 90 + 5 = 105.
    EXPECT_EQ(10 + 5, CIndicatorBase::BarToX(rc, 0, 0, 9));
    EXPECT_EQ(10 + 90 + 5, CIndicatorBase::BarToX(rc, 9, 0, 9));
    // The maximum maps to the top edge and the minimum to the bottom edge. The value 75 lies a
    // quarter of the way down, 20 + 25 = 45, and YToValue reverses the mapping.
    EXPECT_EQ(20, CIndicatorBase::ValueToY(rc, 100, 100, 0));
    EXPECT_EQ(120, CIndicatorBase::ValueToY(rc, 0, 100, 0));
    EXPECT_EQ(70, CIndicatorBase::ValueToY(rc, 50, 100, 0));
    EXPECT_EQ(45, CIndicatorBase::IntValueToY(rc, 75, 100, 0));
    EXPECT_EQ(20, CIndicatorBase::ValueToYGuarded(rc, 100, 100, 0));
    EXPECT_DOUBLE_EQ(50.0, CIndicatorBase::YToValue(rc, 70, 100, 0));
    // A flat range maps to the middle instead of dividing by zero.
    EXPECT_EQ(70, CIndicatorBase::ValueToY(rc, 5, 5, 5));
}

TEST_F(IndicatorBaseTest, RatioScaleCentresOneAtMidHeight)
{
    CIndicatorFixtureProbe p(24, 1, &owner, 10);
    EXPECT_TRUE(p.IsLogScale());
    const CRect rc(0, 0, 100, 100);
    // 4 and 0.25 are equally far from 1 on a logarithmic scale, so 1 lands on row 50. A linear
    // scale would put it at row 80.
    p.SetPanelRange(4.0, 0.25);
    EXPECT_EQ(50, p.ValueToPanelY(rc, 1.0));
    EXPECT_EQ(0, p.ValueToPanelY(rc, 4.0));
    EXPECT_EQ(100, p.ValueToPanelY(rc, 0.25));
    EXPECT_NEAR(1.0, p.PanelYToValue(rc, 50), 1e-9);
    CIndicatorFixtureProbe q(25, 1, &owner, 10);
    EXPECT_FALSE(q.IsLogScale());
}

TEST_F(IndicatorBaseTest, PanelWithoutDataShowsZeroAndADottedLine)
{
    CIndicatorFixtureProbe p(1009, 1, &owner);
    // The records hold 5.0 but have date 0, and no range is prepared or set, so the panel must
    // show its state without data, not a line at 5.
    for (int i = 0; i < 10; ++i)
        p.AddValue(0, 0, 5.0, kBaseNV, kBaseNV);
    p.SetValidCount(10);
    std::vector<OVHistData> bars = IndicatorFixturePriceBars(10);
    TADrawContext ctx = Context(bars, 0, 9);
    CDibCanvas dib(300, 150, C(CIndicatorBase::ClrBG));
    p.DrawBody(dib.DC(), ctx);
    // The middle of a panel that starts at 10 and is 100 high. The grid line there is dotted, so
    // well under its 200 pixels may be coloured.
    const int y = 60;
    EXPECT_GT(dib.Count(CRect(10, y, 210, y + 1), C(CIndicatorBase::ClrChartGrid)), 50);
    EXPECT_EQ(0, dib.Count(CRect(0, 0, 300, y), C(CIndicatorBase::ClrChartGrid)));
    EXPECT_EQ(0, dib.Count(CRect(0, 0, 300, 150), C(CIndicatorBase::ClrLine1)));
    // The "0" right of the panel, at mid height, and no other text.
    EXPECT_GT(dib.Count(CRect(210, y - 10, 240, y + 10), C(CIndicatorBase::ClrText)), 0);
    EXPECT_EQ(0, dib.Count(CRect(0, 0, 210, 150), C(CIndicatorBase::ClrText)));
    EXPECT_EQ(0, dib.Count(CRect(210, 0, 300, y - 12), C(CIndicatorBase::ClrText)));
}

TEST_F(IndicatorBaseTest, PanelUnderThirtyPixelsDrawsNothing)
{
    std::vector<OVHistData> bars = IndicatorFixturePriceBars(10);
    // 29 is just below the smallest height that is drawn. 60 is the counter-check: the same data
    // and setup must then leave line and text pixels.
    for (int nHeight : {29, 60})
    {
        CIndicatorFixtureProbe p(1009, 1, &owner);
        p.SetLine0({1, 5, 2, 8, 3, 9, 4, 7, 6, 5});
        TADrawContext ctx = Context(bars, 0, 9, nHeight);
        double a, b, s;
        int n = 0;
        // The context sets no limits here, so DrawBody relies on the range this call stores in the
        // object.
        p.PrepareScale(key, 0, 9, ctx.rcPanel, 8, 0, 0, a, b, s, n);
        CDibCanvas dib(300, 150, C(CIndicatorBase::ClrBG));
        p.DrawBody(dib.DC(), ctx);
        const int nLine = dib.Count(CRect(0, 0, 300, 150), C(CIndicatorBase::ClrLine1));
        const int nText = dib.Count(CRect(0, 0, 300, 150), C(CIndicatorBase::ClrText));
        if (nHeight < 30)
        {
            EXPECT_EQ(0, nLine);
            EXPECT_EQ(0, nText);
        }
        else
        {
            EXPECT_GT(nLine, 50);
            EXPECT_GT(nText, 0);
        }
    }
}

TEST_F(IndicatorBaseTest, GapOfNoValueRecordsIsBridged)
{
    CIndicatorFixtureProbe p(1009, 1, &owner);
    // Three records without a value lie between bars 0 and 4. The line has to connect the valid
    // neighbours, not break off or drop to zero.
    p.SetLine0({10, kBaseNV, kBaseNV, kBaseNV, 10, 10, 10, 10, 10, 10});
    std::vector<OVHistData> bars = IndicatorFixturePriceBars(10);
    TADrawContext ctx = Context(bars, 0, 9);
    // With limits 20 and 0 the value 10 runs at half height, and the expected line is one pixel
    // row.
    ctx.dMax = 20;
    ctx.dMin = 0;
    CDibCanvas dib(300, 150, C(CIndicatorBase::ClrBG));
    p.DrawBody(dib.DC(), ctx);
    const CRect rc = CIndicatorBase::DrawArea(ctx);
    const int x0 = CIndicatorBase::BarToX(rc, 0, 0, 9), x4 = CIndicatorBase::BarToX(rc, 4, 0, 9);
    const int y = CIndicatorBase::ValueToY(rc, 10, 20, 0);
    // One straight line from bar 0 to bar 4 across the gap.
    EXPECT_EQ(x4 - x0, dib.Columns(CRect(x0, y, x4, y + 1), C(CIndicatorBase::ClrLine1)));
}

TEST_F(IndicatorBaseTest, BarsWithoutPricesGetNoPoint)
{
    CIndicatorFixtureProbe p(1009, 1, &owner);
    p.SetLine0({10, 10, 10, 10, 10, 90, 10, 10, 10, 10});
    // Bar 5 is built without prices, and it is also the bar whose indicator value is 90. If its
    // point were drawn, the line would leave row y10.
    std::vector<OVHistData> bars = IndicatorFixturePriceBars(10, {5});
    TADrawContext ctx = Context(bars, 0, 9);
    ctx.dMax = 100;
    ctx.dMin = 0;
    CDibCanvas dib(300, 150, C(CIndicatorBase::ClrBG));
    p.DrawBody(dib.DC(), ctx);
    const CRect rc = CIndicatorBase::DrawArea(ctx);
    const int y10 = CIndicatorBase::ValueToY(rc, 10, 100, 0);
    EXPECT_EQ(0, dib.Count(CRect(10, 10, 210, y10 - 1), C(CIndicatorBase::ClrLine1)));
    EXPECT_GT(dib.Count(CRect(10, y10, 210, y10 + 1), C(CIndicatorBase::ClrLine1)), 150);
    // With prices, bar 5 pulls the line up.
    std::vector<OVHistData> full = IndicatorFixturePriceBars(10);
    TADrawContext ctx2 = Context(full, 0, 9);
    ctx2.dMax = 100;
    ctx2.dMin = 0;
    // A second bitmap is needed because the first still holds the pixels of the earlier drawing.
    CDibCanvas dib2(300, 150, C(CIndicatorBase::ClrBG));
    p.DrawBody(dib2.DC(), ctx2);
    EXPECT_GT(dib2.Count(CRect(10, 10, 210, y10 - 1), C(CIndicatorBase::ClrLine1)), 20);
}

TEST_F(IndicatorBaseTest, FormatValueMarksAndPlaceholders)
{
    const int ids[] = {1, 2, 10, 13, 19, 24, 28, 202, 210, 1001, 1004, 1020, 2001, 2006, 3001};
    for (int id : ids)
    {
        CIndicatorFixtureProbe p(id, 1, &owner);
        // A marker that shows whether the call wrote to the string. A missing value must replace
        // it with N/A, while a missing key must leave it as it is.
        CString s = "x";
        p.FormatValue(key, 0, kBaseNV, 0, s);
        EXPECT_EQ(CString("N/A"), s) << id;
        s = "x";
        p.FormatValue(NULL, 0, 12.0, 0, s);
        EXPECT_EQ(CString("x"), s) << id;
    }
    CIndicatorFixtureProbe p210(210, 1, &owner);
    CString s;
    p210.FormatValue(key, 0, 0.0, 0, s);
    // Id 210 shows a zero as dashes, although zero is a valid number. Other values are fractions
    // shown as percent: 0.1234 becomes 12.34.
    EXPECT_EQ(CString("--"), s);
    p210.FormatValue(key, 0, 0.1234, 0, s, TRUE);
    EXPECT_EQ(CString("12.34"), s);
}

// One call of FormatValue with its expected text. nExp is the power of ten the value is divided
// by, and bTwo asks for two decimals.
struct IndicatorBaseTextRow
{
    int nID;
    int nLine;
    double dValue;
    int nExp;
    BOOL bTwo;
    const char* pszText;
};

TEST_F(IndicatorBaseTest, FormatValueByID)
{
    // 125 with exponent 2 becomes 1.25. Ids 202 and 203 both take fractions, but 202 is multiplied
    // by 100, so 0.2512 gives 25.12, while 203 keeps 0.5000. For 1001 the flag decides between
    // 54.32 and 54.
    const IndicatorBaseTextRow rows[] = {
        {16, 0, 1234.6, 0, FALSE, "1235"},      {28, 0, 0.123456, 0, FALSE, "0.1235"},
        {203, 0, 0.5, 0, FALSE, "0.5000"},      {202, 0, 0.2512, 0, TRUE, "25.12"},
        {1001, 0, 54.321, 0, TRUE, "54.32"},    {1001, 0, 54.321, 0, FALSE, "54"},
        {1004, 0, 125, 2, FALSE, "1.25"},       {2, 0, 1500.0, 0, FALSE, "1500"},
    };
    for (const IndicatorBaseTextRow& r : rows)
    {
        CIndicatorFixtureProbe p(r.nID, 1, &owner);
        CString s;
        p.FormatValue(key, r.nLine, r.dValue, r.nExp, s, r.bTwo);
        EXPECT_EQ(CString(r.pszText), s) << r.nID;
    }
    // Overlays and the three-line break: the symbol's price decimals.
    int nDecimals = 0;
    // The expected text uses the symbol's own number of decimals, so the test holds whatever the
    // key reports. 10060 with exponent 2 is 100.6.
    key->FindSpread(1, &nDecimals);
    CString strExpected;
    strExpected.Format("%.*f", nDecimals, 100.6);
    for (int id : {3001, 3010, 1020})
    {
        CIndicatorFixtureProbe p(id, 1, &owner);
        CString s;
        p.FormatValue(key, 0, 10060, 2, s);
        EXPECT_EQ(strExpected, s) << id;
    }
}

TEST_F(IndicatorBaseTest, UnitsByIDAndSymbolType)
{
    struct Row
    {
        int nID, nType, nLine;
        double dRef;
        const char* pszUnit;
    } rows[] = {
        {1, 1, 0, 0, "張"},  {1, 2, 0, 0, "億"},   {1, 3, 0, 0, "萬張"}, {2, 6, 0, 0, "口"},
        {31, 1, 0, 0, "口"}, {10, 1, 0, 0, "家"},  {10, 1, 1, 0, "人"},  {10, 1, 2, 200, "億"},
        {10, 1, 2, 50, "萬"}, {22, 1, 0, 0, "家"}, {1001, 1, 0, 0, "%"}, {2005, 1, 0, 0, "%"},
        {19, 11, 0, 0, "張"}, {27, 1, 0, 0, "億"},
    };
    for (const Row& r : rows)
    {
        CIndicatorFixtureProbe p(r.nID, 1, &owner, 0, 0, 0, r.nType);
        // The question mark shows whether the call wrote a unit at all, which the ids without one
        // below rely on.
        CString s = "?";
        p.GetUnitText(key, 8, r.dRef, r.nLine, s);
        EXPECT_EQ(CString(r.pszUnit), s) << r.nID << " " << r.nType;
    }
    // Ids without a unit leave the text alone; 210 only with a reference value.
    CIndicatorFixtureProbe p1004(1004, 1, &owner);
    CString s = "?";
    p1004.GetUnitText(key, 8, 0, 0, s);
    EXPECT_EQ(CString("?"), s);
    CIndicatorFixtureProbe p210(210, 1, &owner);
    p210.GetUnitText(key, 8, 0, 0, s);
    EXPECT_EQ(CString("?"), s);
    p210.GetUnitText(key, 8, 5, 0, s);
    EXPECT_EQ(CString("%"), s);
}

TEST_F(IndicatorBaseTest, LegendLaysOutItemsAndDrawsThemInLineColours)
{
    CIndicatorFixtureProbe p(1009, 2, &owner);
    p.ClearValues();
    p.AddValue(20170101, 0, 10, 20, kBaseNV);
    p.AddValue(20170102, 0, 12, 18, kBaseNV);
    p.SetValidCount(2);
    CDibCanvas dib(400, 40, C(CIndicatorBase::ClrChartBG));
    // An item rectangle of zero width: its left edge is the writing position, and the layout moves
    // it past the items placed.
    CRect rcItem(5, 5, 5, 25);
    CRect rcUnion(0, 0, 0, 0);
    p.LayoutLegend(key, dib.DC(), NULL, NULL, 8, rcItem, 1, 0, 1, rcUnion, TRUE);
    const CRect r0 = p.GetLegendRect(0), r1 = p.GetLegendRect(1);
    EXPECT_EQ(5, r0.left);
    EXPECT_GT(r1.left, r0.right);
    // The union grows with the items, so its right edge ends at the last one.
    EXPECT_EQ(r1.right, rcUnion.right);
    EXPECT_EQ(CString("L0"), p.GetLegendName(0));
    EXPECT_EQ(CString("12.00"), p.GetLegendValue(0));
    EXPECT_GT(rcItem.left, r1.right);
    TADrawContext ctx;
    InitDrawContext(ctx);
    ctx.pKey = key;
    // Draws into the rectangles stored by LayoutLegend, which therefore has to run first.
    p.DrawLegend(dib.DC(), ctx, CRect(0, 0, 400, 40), 1);
    EXPECT_GT(dib.Count(r0, C(CIndicatorBase::ClrLine1)), 0);
    EXPECT_GT(dib.Count(r1, C(CIndicatorBase::ClrLine1 + 1)), 0);
    // Line 0 rose: an up arrow; line 1 fell: a down arrow.
    EXPECT_GT(dib.Count(r0, C(CIndicatorBase::ClrPriceUp)), 0);
    EXPECT_GT(dib.Count(r1, C(CIndicatorBase::ClrPriceDown)), 0);
    // Not fitting clears the items.
    p.LayoutLegend(key, dib.DC(), NULL, NULL, 8, rcItem, 1, 0, 1, rcUnion, FALSE);
    // An emptied rectangle keeps the positions of an earlier layout from being taken for a current
    // item.
    EXPECT_TRUE(p.GetLegendRect(0).IsRectEmpty());
}

TEST_F(IndicatorBaseTest, LegendItemsListNamesValuesAndColours)
{
    CIndicatorFixtureProbe p(1009, 2, &owner);
    p.AddValue(20170101, 0, 1.5, kBaseNV, kBaseNV);
    TALegendRow rows[4];
    // The call writes through this pointer and moves it on by the number of rows, so further rows
    // can be appended behind. The caller must provide enough room.
    TALegendRow* pRow = rows;
    EXPECT_EQ(2, p.GetLegendItems(key, 0, 0, 8, pRow));
    EXPECT_EQ(rows + 2, pRow);
    EXPECT_EQ(CString("L0"), rows[0].strName);
    EXPECT_EQ(CString("1.50"), rows[0].strValue);
    // A line without a value still gets its row, with a placeholder as text.
    EXPECT_EQ(CString("N/A"), rows[1].strValue);
    EXPECT_EQ(C(CIndicatorBase::ClrLine1 + 1), rows[1].crColor);
}

TEST_F(IndicatorBaseTest, IntegerRangesByStyle)
{
    CIndicatorFixtureProbe p(1009, 2, &owner);
    p.AddValue(1, 0, 1.5, -3.2, 100);
    p.AddValue(2, 0, 7.1, 2.0, 100);
    p.SetValidCount(2);
    int a = 0, b = 0;
    // The limits are rounded outwards: 7.1 goes up to 8 and -3.2 down to -4. The 100 in the third
    // line stays out because two lines are asked for.
    p.GetIntRange(a, b, 0, 2);
    EXPECT_EQ(8, a);
    EXPECT_EQ(-4, b);
    p.m_nStyle = 1;
    p.GetIntLineRangeByStyle(a, b);
    EXPECT_EQ(8, a);
    EXPECT_EQ(1, b);
    p.m_nStyle = 13;
    p.GetIntLineRangeByStyle(a, b);
    EXPECT_EQ(0, a);
    EXPECT_EQ(0, b);
}

} // namespace

namespace {

class IndicatorBaseStyleTest : public CIndicatorKeyFixture
{
};

TEST_F(IndicatorBaseStyleTest, StylesEightAndFourteenDrawNothingInTheBase)
{
    std::vector<OVHistData> bars = IndicatorFixturePriceBars(10);
    // Style 1 runs through the same setup as a counter-check; without it, a wrong context could
    // also explain the empty bitmaps of styles 8 and 14.
    for (int nStyle : {8, 14, 1})
    {
        CIndicatorFixtureProbe p(1009, nStyle, &owner);
        p.SetLine0({1, 5, 2, 8, 3, 9, 4, 7, 6, 5});
        TADrawContext ctx;
        InitDrawContext(ctx);
        ctx.rcPanel = CRect(0, 0, 200, 100);
        ctx.rcClip = ctx.rcPanel;
        ctx.nLast = 9;
        ctx.pBars = bars.data();
        ctx.nBarCount = 10;
        // The limits are set by hand so that the values 1 to 9 would lie inside the panel for all
        // three styles.
        ctx.dMax = 10;
        ctx.dMin = 0;
        CDibCanvas dib(200, 100, IndicatorFixtureColor(CIndicatorBase::ClrBG));
        p.DrawBody(dib.DC(), ctx);
        const int n = dib.Count(CRect(0, 0, 200, 100), IndicatorFixtureColor(CIndicatorBase::ClrLine1));
        if (nStyle == 1)
        {
            EXPECT_GT(n, 100);
        }
        else
        {
            EXPECT_EQ(0, n) << nStyle;
        }
    }
}

TEST_F(IndicatorBaseStyleTest, VolumeLegendSkipsLinesWithoutAParameter)
{
    CIndicatorFixtureProbe p(2001, 2, &owner, 5, 0);
    p.AddValue(20170101, 0, 100, 200, TA_NO_VALUE);
    TALegendRow rows[3];
    TALegendRow* pRow = rows;
    EXPECT_EQ(1, p.GetLegendItems(key, 0, 0, 8, pRow));
    EXPECT_EQ(CString("L0"), rows[0].strName);
    CDibCanvas dib(300, 30, IndicatorFixtureColor(CIndicatorBase::ClrChartBG));
    CRect rcItem(0, 0, 0, 20), rcUnion(0, 0, 0, 0);
    p.LayoutLegend(key, dib.DC(), NULL, NULL, 8, rcItem, 0, 0, 1, rcUnion, TRUE);
    EXPECT_FALSE(p.GetLegendRect(0).IsRectEmpty());
    // The layout leaves no rectangle for the skipped line, in step with the single row listed
    // above.
    EXPECT_TRUE(p.GetLegendRect(1).IsRectEmpty());
}

TEST_F(IndicatorBaseStyleTest, UpDownBarsTakeThePriceColoursBySign)
{
    std::vector<OVHistData> bars = IndicatorFixturePriceBars(6);
    CIndicatorFixtureProbe p(1009, 12, &owner);
    p.ClearValues();
    const double osc[6] = {-4, -2, 1, 3, 5, -1};
    for (int i = 0; i < 6; ++i)
        p.AddValue(20170101 + i, 0, osc[i] / 2, osc[i], TA_NO_VALUE);
    p.SetValidCount(6);
    double a, b, s;
    int n = 0;
    // Must come before DrawBody: the context below has no limits of its own, so the range stored
    // here places the zero row and the bars.
    p.PrepareScale(key, 0, 5, CRect(0, 0, 120, 100), 12, 0, 0, a, b, s, n);
    TADrawContext ctx;
    InitDrawContext(ctx);
    ctx.rcPanel = CRect(0, 0, 120, 100);
    ctx.rcClip = ctx.rcPanel;
    ctx.nLast = 5;
    // Eight pixels wide, so the search rectangles below reach four pixels to each side of the bar
    // centre.
    ctx.nBarWidth = 8;
    ctx.pBars = bars.data();
    ctx.nBarCount = 6;
    CDibCanvas dib(120, 100, IndicatorFixtureColor(CIndicatorBase::ClrBG));
    p.DrawBody(dib.DC(), ctx);
    const CRect rc = CIndicatorBase::DrawArea(ctx);
    // Bar 4 rises above the zero row, bar 0 falls below it.
    const int x4 = CIndicatorBase::BarToX(rc, 4, 0, 5), x0 = CIndicatorBase::BarToX(rc, 0, 0, 5);
    EXPECT_GT(dib.Count(CRect(x4 - 4, 0, x4 + 4, 50), IndicatorFixtureColor(CIndicatorBase::ClrPriceUp)), 0);
    EXPECT_GT(dib.Count(CRect(x0 - 4, 50, x0 + 4, 100), IndicatorFixtureColor(CIndicatorBase::ClrPriceDown)), 0);
    // The whole column of bar 0 must be free of the rising colour, so a negative bar cannot pass
    // by having both colours.
    EXPECT_EQ(0, dib.Count(CRect(x0 - 4, 0, x0 + 4, 100), IndicatorFixtureColor(CIndicatorBase::ClrPriceUp)));
}

} // namespace
