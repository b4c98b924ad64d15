// The shared painting routines, checked on the pixels of 32-bit DIB sections.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "ColorSet.h"
#include "FontEntry.h"
#include "DibCanvas.h"
#include "DrawPrimitives.h"
#include "ScriptedStockFeed.h"
#include "ovStock.h"

namespace {

// Checks count pixels of exact colours, so these plain values are passed to the drawing routines
// and looked up again afterwards. A canvas made without a colour starts white, so white means
// "untouched" in most counts; the bevel and printer tests, whose routines draw in white too, start
// from grey and green instead.
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kGreen = RGB(0, 160, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGrey = RGB(128, 128, 128);

// The widest run of the colour in each row.
std::vector<int> RowWidths(const CDibCanvas& c, COLORREF cr)
{
    // The index into the result is the y coordinate. Each entry totals the matching pixels of a
    // one-row rectangle whose bottom edge is excluded, whether or not those pixels touch.
    std::vector<int> widths;
    for (int y = 0; y < c.Height(); ++y)
        widths.push_back(c.Count(CRect(0, y, c.Width(), y + 1), cr));
    return widths;
}

// The font for the mark tests. They measure the width of "s" with it and use that as the width of
// one mark slot, so the expected positions follow the font that is really installed rather than
// fixed numbers.
class CTestFont : public CFontEntry
{
public:
    CTestFont() { Create("Tahoma", 14, FALSE); }
    CSize Extent(const char* text)
    {
        CDibCanvas c(4, 4);
        // The old font goes back before the canvas is destroyed, so the font is not left selected
        // in a DC that is about to go.
        CFont* pOld = c.DC()->SelectObject(GetFont());
        CSize s = c.DC()->GetTextExtent(text, (int)strlen(text));
        c.DC()->SelectObject(pOld);
        return s;
    }
};

// ---------------------------------------------------------------------------------------------
// Marks

TEST(DrawPrimitives, ArrowOfWidthSevenHasASixPixelHeadAndATwoPixelShaft)
{
    CDibCanvas c(20, 20);
    DrawArrowMark(c.DC(), TRUE, kRed, 2, 0, 7, 16, 16);
    std::vector<int> rows = RowWidths(c, kRed);
    // Height 14 after the margin: length 10 from row 2, head 3 rows high.
    EXPECT_EQ(6, *std::max_element(rows.begin(), rows.end()));
    EXPECT_EQ(6, rows[5]);
    // Rows 6 to 12 are the seven shaft rows under the head; the empty rows 13 and 1 below pin down
    // both ends of the arrow.
    for (int y = 6; y <= 12; ++y)
        EXPECT_EQ(2, rows[y]) << "shaft row " << y;
    EXPECT_EQ(0, rows[13]);
    EXPECT_EQ(0, rows[1]);
    // The shaft sits in the middle of the head.
    EXPECT_EQ(kRed, c.Pixel(5, 8));
    EXPECT_EQ(kRed, c.Pixel(6, 8));
}

TEST(DrawPrimitives, DownArrowPointsDownAndNarrowArrowsKeepTheirWidth)
{
    CDibCanvas c(20, 20);
    DrawArrowMark(c.DC(), FALSE, kBlue, 2, 0, 7, 16, 16);
    std::vector<int> rows = RowWidths(c, kBlue);
    // The same arrow upside down: it covers rows 2 to 12, so the widest row 5 of the up arrow
    // lands on row 2 + 12 - 5 = 9, and row 4 is now shaft.
    EXPECT_EQ(6, rows[9]);
    EXPECT_EQ(2, rows[4]);

    CDibCanvas narrow(10, 20);
    DrawArrowMark(narrow.DC(), TRUE, kBlue, 2, 0, 2, 16, 16);
    rows = RowWidths(narrow, kBlue);
    // A requested width of 7 gives a 6-pixel head, but a width of 2 stays 2: the narrow arrow
    // neither vanishes nor grows beyond what was asked for.
    EXPECT_EQ(2, *std::max_element(rows.begin(), rows.end()));
}

TEST(DrawPrimitives, FlatMarkDrawsTwoLinesAtThirds)
{
    CDibCanvas c(20, 20);
    DrawFlatMark(c.DC(), kGreen, 0, 0, 10, 12);
    std::vector<int> rows = RowWidths(c, kGreen);
    // From left + 1 to left + width - 1, the end excluded.
    EXPECT_EQ(8, rows[5]);
    EXPECT_EQ(8, rows[8]);
    // Two rows of 8 make 16, so no other row holds any green. With a width of 10 the lines cover
    // columns 1 to 8, which leaves columns 0 and 9 white.
    EXPECT_EQ(16, c.Count(kGreen));
    EXPECT_EQ(kWhite, c.Pixel(0, 5));
    EXPECT_EQ(kWhite, c.Pixel(9, 5));
}

TEST(DrawPrimitives, TwelveTrendLettersInTenSlotsDrawTheFirstTen)
{
    CTestFont font;
    const int w = font.Extent("s").cx;
    // The slot checks below need a real slot width; with a width of 0 every counted rectangle
    // would be empty.
    ASSERT_GT(w, 2);
    CDibCanvas c(12 * w + 10, 24);
    // Ten up marks, then two down marks that do not fit.
    CString rest = DrawTrendMarks(c.DC(), &font, 5, 0, 5 + 10 * w, 24, "UUUUUUUUUUDD", kGreen, kRed, kBlue);
    // The two letters that do not fit are dropped, not handed back: the returned string is empty,
    // and no blue shows that neither D was drawn.
    EXPECT_TRUE(rest.IsEmpty());
    EXPECT_EQ(0, c.Count(kBlue));
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_GT(c.Count(CRect(5 + slot * w, 0, 5 + (slot + 1) * w, 24), kRed), 0) << "slot " << slot;
    // The cell runs from 5 to 5 + 10 * w. These two counts prove that no mark spills over its left
    // or right edge.
    EXPECT_EQ(0, c.Count(CRect(0, 0, 5, 24), kRed));
    EXPECT_EQ(0, c.Count(CRect(5 + 10 * w, 0, c.Width(), 24), kRed));
}

TEST(DrawPrimitives, TrendMarksAreRightAlignedInWideCells)
{
    CTestFont font;
    const int w = font.Extent("s").cx;
    CDibCanvas c(20 * w, 24);
    DrawTrendMarks(c.DC(), &font, 0, 0, 20 * w, 24, "DxE", kGreen, kRed, kBlue);
    // Twelve slots are reserved even for a string of three letters: in a cell of 20 slots the
    // first mark starts at slot 20 - 12 = 8, not at slot 17.
    const int x0 = 8 * w; // right edge less twelve slots
    EXPECT_EQ(0, c.Count(CRect(0, 0, x0, 24), kBlue));
    EXPECT_GT(c.Count(CRect(x0, 0, x0 + w, 24), kBlue), 0);
    // The unknown letter x draws no mark in blue or green but still uses up its slot, so the E
    // after it appears in the third slot, in the flat colour.
    EXPECT_EQ(0, c.Count(CRect(x0 + w, 0, x0 + 2 * w, 24), kBlue) + c.Count(CRect(x0 + w, 0, x0 + 2 * w, 24), kGreen));
    EXPECT_GT(c.Count(CRect(x0 + 2 * w, 0, x0 + 3 * w, 24), kGreen), 0);
}

TEST(DrawPrimitives, CompareMarkTakesTheRightEndOfTheCell)
{
    CTestFont font;
    const int w = font.Extent("s").cx;
    // A value above the reference takes the up colour, one below it the down colour, and an equal
    // one the flat colour.
    struct Case { int value, ref; COLORREF seen; } cases[] = {
        {110, 100, kRed}, {90, 100, kBlue}, {100, 100, kGreen}};
    for (const Case& k : cases) {
        CDibCanvas c(60, 20);
        CRect rest = DrawCompareMark(c.DC(), &font, CRect(0, 0, 60, 20), 0, k.value, k.ref, kGreen, kRed, kBlue);
        // The mark is w pixels wide and ends one pixel before the cell's right edge, at 59. What
        // is returned is the space left for the cell's text, which must still be untouched.
        EXPECT_EQ(CRect(0, 0, 59 - w, 20), rest);
        EXPECT_GT(c.Count(CRect(59 - w, 0, 59, 20), k.seen), 0) << k.value;
        EXPECT_EQ(0, c.Count(CRect(0, 0, 59 - w, 20), kWhite) - (59 - w) * 20);
    }
    // Too narrow for the mark: nothing drawn.
    CDibCanvas c(60, 20);
    CRect rest = DrawCompareMark(c.DC(), &font, CRect(0, 0, w - 1, 20), 0, 110, 100, kGreen, kRed, kBlue);
    // Even without a mark the one-pixel margin comes off the right: a cell of w - 1 pixels returns
    // w - 2.
    EXPECT_EQ(CRect(0, 0, w - 2, 20), rest);
    EXPECT_EQ(60 * 20, c.Count(kWhite));
}

TEST(DrawPrimitives, CompareMarkOfStatusOneShowsTheLetterInTheFlatColour)
{
    CTestFont font;
    const int w = font.Extent("s").cx;
    CDibCanvas c(60, 20);
    // Value and reference are both 0 here, so the result depends on the status character '1'. The
    // returned rectangle is the same as for a normal mark, and the letter must stay out of it.
    CRect rest = DrawCompareMark(c.DC(), &font, CRect(0, 0, 60, 20), '1', 0, 0, kGreen, kRed, kBlue);
    EXPECT_EQ(CRect(0, 0, 59 - w, 20), rest);
    EXPECT_GT(60 * 20 - c.Count(kWhite), 0);
    EXPECT_EQ((59 - w) * 20, c.Count(rest, kWhite));
    EXPECT_EQ(0, c.Count(kRed) + c.Count(kBlue));
    // Black is the text colour a new DC starts with, so this shows that the colour used for the
    // letter was put back.
    EXPECT_EQ(c.DC()->GetTextColor(), RGB(0, 0, 0));
}

TEST(DrawPrimitives, HaloTextDrawsAroundTheTextAndKeepsTheTextColour)
{
    CDibCanvas c(80, 30);
    c.DC()->SetTextColor(kBlue);
    c.DC()->SetBkMode(TRANSPARENT);
    DrawHaloText(c.DC(), "88", CRect(10, 5, 70, 25), kRed, DT_LEFT | DT_TOP | DT_SINGLELINE);
    EXPECT_EQ(kBlue, c.DC()->GetTextColor());
    EXPECT_GT(c.Count(kRed), 0);
    // The DC's text colour is blue, yet no blue pixel appears: the call draws just the halo, and
    // text in its own colour has to be drawn separately, after it.
    EXPECT_EQ(0, c.Count(kBlue));
    // Nothing before the rectangle moved one pixel up and left.
    EXPECT_EQ(0, c.Count(CRect(0, 0, 9, 30), kRed));
}

TEST(DrawPrimitives, TriangleMarksFillInsideTheRectangleLessOnePixel)
{
    CDibCanvas c(20, 20);
    DrawTriangleMark(c.DC(), CRect(0, 0, 12, 12), kRed, TRUE);
    EXPECT_GT(c.Count(kRed), 20);
    EXPECT_EQ(0, c.Count(CRect(0, 0, 20, 1), kRed));
    EXPECT_EQ(0, c.Count(CRect(11, 0, 20, 20), kRed));
    CDibCanvas empty(20, 20);
    // Taking one pixel off each side of a 2 by 2 rectangle leaves no area, so nothing may be
    // drawn.
    DrawTriangleMark(empty.DC(), CRect(0, 0, 2, 2), kRed, FALSE);
    EXPECT_EQ(0, empty.Count(kRed));
}

TEST(DrawPrimitives, BevelTriangleHasADarkAndALightEdge)
{
    // The grey ground lets both the black and the white edge be counted; on the default white
    // canvas the light edge could not be told from the background.
    CDibCanvas c(20, 20, kGrey);
    DrawBevelTriangle(c.DC(), 1, 2, 2, 12, 12);
    const COLORREF kBlack = RGB(0, 0, 0);
    EXPECT_GE(c.Count(CRect(2, 2, 7, 12), kBlack), 9);  // left edge
    EXPECT_EQ(0, c.Count(CRect(8, 0, 20, 20), kBlack));
    EXPECT_GE(c.Count(CRect(8, 2, 13, 12), kWhite), 8); // right edge
    // The rectangle is 9 pixels wide and one high, so every pixel of the base from column 3 to 11
    // must be white.
    EXPECT_EQ(9, c.Count(CRect(3, 12, 12, 13), kWhite)); // base
}

// ---------------------------------------------------------------------------------------------
// Dotted lines

TEST(DrawPrimitives, DottedLineTwiceLeavesThePixelsAsTheyWere)
{
    CDibCanvas c(40, 40, kWhite);
    // Some pixels not of the background colour lie under the lines.
    c.SetPixel(7, 5, kBlue);
    c.SetPixel(20, 11, kGreen);
    const std::vector<COLORREF> before = c.Snapshot();

    DrawDottedLine(c.DC(), 2, 5, 30, 5, 170, kRed, kWhite);
    DrawDottedLine(c.DC(), 20, 8, 20, 30, 170, kRed, kWhite);
    // Alternate pixels of the background colour turn into the line colour.
    const int hRed = c.Count(CRect(2, 5, 30, 6), kRed);
    const int vRed = c.Count(CRect(20, 8, 21, 30), kRed);
    // Columns 2 to 29 are 28 pixels and half of them turn red; rows 8 to 29 are 22, which gives
    // 11. The dots fall on even coordinates, so the blue pixel at column 7 and the green one at
    // row 11 lie between dots and do not lower the counts.
    EXPECT_EQ(14, hRed);
    EXPECT_EQ(11, vRed);
    EXPECT_EQ(kBlue, c.Pixel(7, 5));
    EXPECT_EQ(kGreen, c.Pixel(20, 11));
    EXPECT_NE(c.Pixel(3, 5), c.Pixel(4, 5));
    EXPECT_EQ(kWhite, c.Pixel(1, 5));
    // Column 30 is even and would carry a dot if the end point belonged to the line.
    EXPECT_EQ(kWhite, c.Pixel(30, 5));
    EXPECT_EQ(kWhite, c.Pixel(10, 4));

    DrawDottedLine(c.DC(), 2, 5, 30, 5, 170, kRed, kWhite);
    DrawDottedLine(c.DC(), 20, 8, 20, 30, 170, kRed, kWhite);
    // Drawing the same lines with the same arguments a second time removes them, so a caller can
    // erase a line without saving what lay under it.
    EXPECT_EQ(before, c.Snapshot());
}

// A DC that says it prints.
class CPrintingDC : public CDC
{
public:
    // Borrows the canvas's DC and sets the flag that CDC::IsPrinting reports, so code takes its
    // printer path while the output still lands on pixels that can be read back.
    CPrintingDC(CDC* pCanvas)
    {
        Attach(pCanvas->GetSafeHdc());
        m_bPrinting = TRUE;
    }
    // Detaching is essential: the CDC destructor deletes the DC it holds, and this one belongs to
    // the canvas.
    ~CPrintingDC() { Detach(); }
};

TEST(DrawPrimitives, DottedLineOnAPrinterCopiesThePatternInBothColours)
{
    CDibCanvas c(40, 10, kGreen);
    CPrintingDC printer(c.DC());
    DrawDottedLine(&printer, 2, 5, 30, 5, 170, kRed, kWhite);
    // Both ends included; every pixel is either colour.
    EXPECT_EQ(29, c.Count(CRect(2, 5, 31, 6), kRed) + c.Count(CRect(2, 5, 31, 6), kWhite));
    EXPECT_GE(c.Count(CRect(2, 5, 31, 6), kRed), 14);
    EXPECT_NE(c.Pixel(3, 5), c.Pixel(4, 5));
    EXPECT_EQ(kGreen, c.Pixel(31, 5));
}

// ---------------------------------------------------------------------------------------------
// Bars, gauges, scale

TEST(DrawPrimitives, PercentBarWithNothingOnEitherSideFillsTheFrame)
{
    CDibCanvas c(100, 20);
    DrawPercentBar(c.DC(), CRect(0, 0, 100, 20), kRed, 0, kBlue, 0, kGrey, FALSE);
    // In a 100 by 20 cell the frame covers columns 2 to 97 and rows 3 to 15, which is 96 by 13.
    // The equal count over the whole canvas shows that nothing lies outside it.
    EXPECT_EQ(96 * 13, c.Count(CRect(2, 3, 98, 16), kGrey));
    EXPECT_EQ(96 * 13, c.Count(kGrey));

    // Keeping the background: the frame's outline on it, no part.
    CDibCanvas kept(100, 20);
    DrawPercentBar(kept.DC(), CRect(0, 0, 100, 20), kRed, 0, kBlue, 0, kGrey, TRUE);
    // Two full rows of 96 plus two sides of 11, the corners being counted with the rows. The
    // inside of 94 by 11 keeps its background.
    EXPECT_EQ(2 * 96 + 2 * 11, kept.Count(kGrey));
    EXPECT_EQ(kGrey, kept.Pixel(2, 3));
    EXPECT_EQ(kGrey, kept.Pixel(97, 15));
    EXPECT_EQ(94 * 11, kept.Count(CRect(3, 4, 97, 15), kWhite));
    EXPECT_EQ(0, kept.Count(kRed) + kept.Count(kBlue));
}

TEST(DrawPrimitives, PercentBarOfAHundredShowsOnlyTheLeftPart)
{
    CDibCanvas c(100, 20);
    DrawPercentBar(c.DC(), CRect(0, 0, 100, 20), kRed, 100, kBlue, 0, kGrey, FALSE);
    EXPECT_EQ(94 * 11, c.Count(CRect(3, 4, 97, 15), kRed));
    EXPECT_EQ(0, c.Count(kBlue));
    EXPECT_EQ(kGrey, c.Pixel(2, 3));
    EXPECT_EQ(kGrey, c.Pixel(97, 15));

    CDibCanvas split(100, 20);
    DrawPercentBar(split.DC(), CRect(0, 0, 100, 20), kRed, 30, kBlue, 70, kGrey, FALSE);
    // Split at trunc(95 * 0.3 + 3) = 31.
    EXPECT_EQ(kRed, split.Pixel(30, 8));
    EXPECT_EQ(kBlue, split.Pixel(31, 8));
    // The left part runs from column 3, just inside the frame, to column 30, so it is 28 columns
    // wide and 11 rows high.
    EXPECT_EQ(28 * 11, split.Count(kRed));
}

TEST(DrawPrimitives, ScaleToPixel)
{
    // The divisor is the range plus 5: a value of 100 in 0 to 100 gives 208 * 100 / 105 = 198,
    // plus 1 = 199, so the top value stays short of the edge. A range of -5 makes the divisor 0,
    // and the result is then the first pixel plus 1.
    struct Case { double value, low, high; int first, end, pixel; } cases[] = {
        {50, 0, 100, 0, 210, 100},  // (208 * 50) / 105 = 99, plus 1
        {0, 0, 100, 0, 210, 1},
        {100, 0, 100, 0, 210, 199},
        {-500, 0, 100, 10, 210, 10},  // clamped to the first pixel
        {5000, 0, 100, 0, 210, 209},  // and to the last but one
        {1, 0, -5, 20, 100, 21},      // a range of -5 divides by nothing
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.pixel, ScaleToPixel(k.value, k.low, k.high, k.first, 0, k.end)) << k.value;
}

class CRange : public IGaugeRange
{
public:
    // The maximum comes first, so CRange(50, -100) spans -100 to 50.
    CRange(int nMax, int nMin) : m_nMax(nMax), m_nMin(nMin) {}
    int GetRangeMax() const override { return m_nMax; }
    int GetRangeMin() const override { return m_nMin; }

private:
    int m_nMax, m_nMin;
};

TEST(DrawPrimitives, GaugeBarFillsItsShareOfTheMaximum)
{
    CRange range(100, 0);
    CDibCanvas c(104, 20);
    DrawGaugeBar(c.DC(), &range, CRect(0, 0, 104, 20), kRed, 50);
    // A cell 104 wide leaves a bar area of 100 columns by 11 rows, starting at column 2. Half of
    // the maximum therefore fills columns 2 to 51, and column 52 stays white.
    EXPECT_EQ(50 * 11, c.Count(kRed));
    EXPECT_EQ(kRed, c.Pixel(2, 4));
    EXPECT_EQ(kWhite, c.Pixel(52, 4));

    // Zero and the "no value" marker both leave the gauge without a bar.
    for (int v : {0, (int)OVSTOCK_NOVALUE}) {
        CDibCanvas none(104, 20);
        DrawGaugeBar(none.DC(), &range, CRect(0, 0, 104, 20), kRed, v);
        EXPECT_EQ(0, none.Count(kRed));
    }
    CDibCanvas over(104, 20);
    DrawGaugeBar(over.DC(), &range, CRect(0, 0, 104, 20), kRed, 150);
    EXPECT_GT(over.Count(kRed), 0);
    EXPECT_LT(over.Count(kRed), 100 * 11) << "the + sign is drawn over the full bar";
}

TEST(DrawPrimitives, GaugesWithoutAScaleDrawNoBar)
{
    // A maximum of 0 (gauge) or two extremes of 0 (balance) would divide by nothing.
    CRange flat(0, -10);
    CDibCanvas c(104, 20);
    DrawGaugeBar(c.DC(), &flat, CRect(0, 0, 104, 20), kRed, -5);
    EXPECT_EQ(0, c.Count(kRed));
    CRange none(0, 0);
    DrawBalanceGauge(c.DC(), &none, CRect(0, 0, 104, 20), kRed, kBlue, 0, kGrey);
    // The gauge calls above drew nothing on this canvas, so the full grey area comes from the
    // balance gauge alone.
    EXPECT_EQ(100 * 11, c.Count(kGrey));
    EXPECT_EQ(0, c.Count(kRed) + c.Count(kBlue));
    // a value off the scale of 0 still shows its sign
    for (int v : {5, -5}) {
        CDibCanvas sign(104, 20);
        DrawBalanceGauge(sign.DC(), &none, CRect(0, 0, 104, 20), kRed, kBlue, v, kGrey);
        EXPECT_EQ(0, sign.Count(kRed) + sign.Count(kBlue)) << v;
        // The sign is drawn over the grey area, so it shows as grey pixels missing from the full
        // 100 * 11.
        EXPECT_LT(sign.Count(kGrey), 100 * 11) << v;
        EXPECT_GT(sign.Count(kGrey), 0) << v;
    }
    // A missing range is accepted and also draws no bar.
    DrawGaugeBar(c.DC(), NULL, CRect(0, 0, 104, 20), kRed, 5);
    EXPECT_EQ(0, c.Count(kRed));
}

TEST(DrawPrimitives, BalanceGaugeScalesToTheLargerExtreme)
{
    // The larger extreme by size is 100, and both directions use it: -25 fills 25 of 100 columns,
    // and 50 fills 50 columns although it is the maximum itself.
    CRange range(50, -100);
    CDibCanvas c(104, 20);
    DrawBalanceGauge(c.DC(), &range, CRect(0, 0, 104, 20), kRed, kBlue, -25, kGrey);
    EXPECT_EQ(25 * 11, c.Count(kBlue));
    EXPECT_EQ(75 * 11, c.Count(kGrey));
    CDibCanvas pos(104, 20);
    DrawBalanceGauge(pos.DC(), &range, CRect(0, 0, 104, 20), kRed, kBlue, 50, kGrey);
    EXPECT_EQ(50 * 11, pos.Count(kRed));
}

// ---------------------------------------------------------------------------------------------
// Copying onto a metafile

TEST(DrawPrimitives, TiledCopyOntoAMetafilePlaysBackAsTheDirectCopy)
{
    const int W = 130, H = 120; // partial tiles on the right and at the bottom
    // Red follows x and green follows y, so a tile copied to the wrong place changes colours. RGB
    // keeps the low byte of each part, so red wraps from x = 128 on, which is beyond the copied
    // area.
    CDibCanvas src(W, H);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            src.SetPixel(x, y, RGB(x * 2, y * 2, (x * y) & 0xFF));

    CDibCanvas direct(W, H, kBlue);
    // The last four numbers are the edges of the area, right and bottom excluded: it ends at pixel
    // (124, 116). This direct copy is the reference for the one that goes through the metafile.
    BlitRect(direct.DC(), src.DC(), 10, 5, 125, 117, TRUE);

    HDC hRef = ::GetDC(NULL);
    const int mmX = ::GetDeviceCaps(hRef, HORZSIZE), pxX = ::GetDeviceCaps(hRef, HORZRES);
    const int mmY = ::GetDeviceCaps(hRef, VERTSIZE), pxY = ::GetDeviceCaps(hRef, VERTRES);
    ::ReleaseDC(NULL, hRef);
    // The frame is given in hundredths of a millimetre, so pixels are converted with the reference
    // screen's size. On a screen of 480 mm and 1920 pixels, 130 pixels become 130 * 48000 / 1920 =
    // 3250, or 32.5 mm.
    RECT frame = {0, 0, MulDiv(W, mmX * 100, pxX), MulDiv(H, mmY * 100, pxY)};
    HDC hMeta = ::CreateEnhMetaFileA(NULL, NULL, &frame, NULL);
    ASSERT_TRUE(hMeta != NULL);
    CDC meta;
    meta.Attach(hMeta);
    // The frame's corners, so that the picture keeps its place when played back.
    ::SetPixelV(hMeta, 0, 0, kBlue);
    ::SetPixelV(hMeta, W - 1, H - 1, kBlue);
    BlitRect(&meta, src.DC(), 10, 5, 125, 117, FALSE);
    // Closing the metafile ends the life of its DC handle, so the CDC must let go of it first or
    // its destructor would delete it again.
    meta.Detach();
    HENHMETAFILE hEmf = ::CloseEnhMetaFile(hMeta);
    ASSERT_TRUE(hEmf != NULL);

    // Same blue ground as the direct copy, so the margin around the copied area matches and the
    // two blue corner pixels do not show as differences.
    CDibCanvas played(W, H, kBlue);
    RECT rc = {0, 0, W, H};
    ASSERT_TRUE(::PlayEnhMetaFile(played.DC()->GetSafeHdc(), hEmf, &rc));
    ::DeleteEnhMetaFile(hEmf);
    int differ = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            differ += played.Pixel(x, y) != direct.Pixel(x, y) ? 1 : 0;
    EXPECT_EQ(0, differ);
    // The first and last copied pixels are also checked against the source formula, since two
    // copies that were both wrong in the same way would still compare equal.
    EXPECT_EQ(RGB(20, 10, 50), played.Pixel(10, 5));
    EXPECT_EQ(RGB(248, 232, (124 * 116) & 0xFF), played.Pixel(124, 116));
}

// ---------------------------------------------------------------------------------------------
// Buy/sell ratio

ScriptedTradeTick Trade(INT32 time, INT32 volume, char side)
{
    // The second argument is fixed because the ratio tests vary time, volume and side. Times are
    // seconds since midnight: 32400 is 9 * 3600, or 9:00.
    return TradeTick(time, 1000, volume, side);
}

// Entries 33 side 1, 28 side 2, 21 neutral, 301 border, 302 empty bar.
class CRatioColors : public CColorSet
{
public:
    CRatioColors()
    {
        SetColor(33, kGreen);
        SetColor(28, kRed);
        SetColor(21, kWhite);
        SetColor(301, kGrey);
        SetColor(302, kBlue);
    }
};

class BuySellRatio : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The ratio depends on the symbol type, so the common symbol gets type 1 here; tests that
        // need another type or symbol set it themselves.
        feed.symbols["2330.TW"].nSymbolType = 1;
        ovStockSetFeed(&feed);
    }
    // The feed is a member and dies with the fixture, so it is unregistered after each test.
    void TearDown() override { ovStockSetFeed(NULL); }
    CScriptedStockFeed feed;
    // The ratio texts of a symbol, drawn without bars.
    std::pair<CString, CString> Texts(const char* id)
    {
        CStockKey stock;
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and cannot
        // be used in a function that returns one.
        EXPECT_TRUE(stock.Setup(id, 1, NULL, "x"));
        CString t1, t2;
        // Without a DC and with an empty rectangle the texts are still worked out; just the
        // drawing falls away.
        DrawBuySellRatio(NULL, &colors, CRect(), &stock, &font, t1, t2);
        return {t1, t2};
    }

    CRatioColors colors;
    CTestFont font;
};

TEST_F(BuySellRatio, SideVolumesOneAndTwoGiveAThirdAndTwoThirds)
{
    feed.Add("2330.TW", 1, 1, Trade(32400, 1, '1'));
    feed.Add("2330.TW", 1, 1, Trade(32460, 2, '2'));
    feed.Add("2330.TW", 1, 1, Trade(32520, 7, ' ')); // no side: counts for neither
    EXPECT_EQ(std::make_pair(CString("33.33%"), CString("66.67%")), Texts("2330.TW"));

    // With volume of no side alone there is nothing to divide by, and both texts become 0.00%.
    feed.Add("2317.TW", 1, 1, Trade(32400, 5, ' '));
    feed.symbols["2317.TW"].nSymbolType = 1;
    EXPECT_EQ(std::make_pair(CString("0.00%"), CString("0.00%")), Texts("2317.TW"));
}

TEST_F(BuySellRatio, BarsShowTheDayAndTheLastFifteenMinutes)
{
    // 9:00 side 1 x10, 9:10 side 2 x5, 9:20 side 2 x1, 9:25 side 1 x1: the last 15 minutes start
    // at the 9:10 tick (side 1: 1, side 2: 6); the day has 11 against 6.
    feed.Add("2330.TW", 1, 1, Trade(32400, 10, '1'));
    feed.Add("2330.TW", 1, 1, Trade(33000, 5, '2'));
    feed.Add("2330.TW", 1, 1, Trade(33600, 1, '2'));
    feed.Add("2330.TW", 1, 1, Trade(33900, 1, '1'));
    CStockKey stock;
    ASSERT_TRUE(stock.Setup("2330.TW", 1, NULL, "x"));
    CDibCanvas c(72, 30);
    CString t1, t2;
    DrawBuySellRatio(c.DC(), &colors, CRect(0, 0, 72, 30), &stock, &font, t1, t2);
    EXPECT_STREQ("64.71%", t1);
    EXPECT_STREQ("35.29%", t2);
    // Bars inside the border: 15 minutes on rows 0 to 9, the day below; 68 pixels of width.
    EXPECT_EQ(9, c.Count(CRect(0, 5, 72, 6), kGreen));  // 1 of 7
    EXPECT_EQ(59, c.Count(CRect(0, 5, 72, 6), kRed));
    EXPECT_EQ(44, c.Count(CRect(0, 20, 72, 21), kGreen)); // 11 of 17
    EXPECT_EQ(24, c.Count(CRect(0, 20, 72, 21), kRed));
    EXPECT_EQ(kGrey, c.Pixel(0, 20));
    EXPECT_EQ(kGrey, c.Pixel(71, 20));
    EXPECT_EQ(kGrey, c.Pixel(30, 29));
}

TEST_F(BuySellRatio, IndexSymbolsUseTheirCumulativeSizes)
{
    feed.symbols["IX0001.TW"].nSymbolType = 2;
    feed.Add("IX0001.TW", 5, 14, ScriptedSizeTick{32400, 100, 100});
    feed.Add("IX0001.TW", 5, 14, ScriptedSizeTick{33600, 300, 500});
    // The last entry alone decides: 300 of 800 is 37.50%. Adding up both entries would give 400 of
    // 1000, or 40%, which is wrong for running totals.
    EXPECT_EQ(std::make_pair(CString("37.50%"), CString("62.50%")), Texts("IX0001.TW"));
}

TEST_F(BuySellRatio, OtherTypesAndEmptyListsLeaveTheTextsAndDrawEmptyBars)
{
    // Type 17 has a tick but is neither of the types used above; type 1 has a list with no entries
    // in it.
    struct Case { int type; bool ticks; } cases[] = {{17, true}, {1, false}};
    for (const Case& k : cases) {
        feed.symbols.clear();
        feed.symbols["2330.TW"].nSymbolType = k.type;
        if (k.ticks)
            feed.Add("2330.TW", 1, 1, Trade(32400, 1, '1'));
        else
            feed.AddList("2330.TW", 1, 1, sizeof(ScriptedTradeTick));
        CStockKey stock;
        ASSERT_TRUE(stock.Setup("2330.TW", 1, NULL, "x"));
        CDibCanvas c(40, 20);
        CString t1 = "a", t2 = "b";
        DrawBuySellRatio(c.DC(), &colors, CRect(0, 0, 40, 20), &stock, &font, t1, t2);
        EXPECT_STREQ("a", t1);
        EXPECT_STREQ("b", t2);
        EXPECT_EQ(38 * 19, c.Count(kBlue)) << k.type;
        // The remaining 78 pixels are the border: two sides of 20 and a bottom row of 38. The bars
        // start at row 0, with no border above them.
        EXPECT_EQ(40 * 20 - 38 * 19, c.Count(kGrey));
    }
}

TEST_F(BuySellRatio, NoListNoStockOrNoFontDrawsNothing)
{
    // A missing list differs from an empty one: here not even the border is drawn. The three calls
    // share one canvas, which must still be entirely white at the end.
    feed.symbols["2330.TW"].nSymbolType = 1; // but the symbol has no tick list 1
    CStockKey stock;
    ASSERT_TRUE(stock.Setup("2330.TW", 1, NULL, "x"));
    CDibCanvas c(40, 20);
    CString t1 = "a", t2 = "b";
    DrawBuySellRatio(c.DC(), &colors, CRect(0, 0, 40, 20), &stock, &font, t1, t2);
    DrawBuySellRatio(c.DC(), &colors, CRect(0, 0, 40, 20), NULL, &font, t1, t2);
    DrawBuySellRatio(c.DC(), &colors, CRect(0, 0, 40, 20), &stock, NULL, t1, t2);
    EXPECT_EQ(40 * 20, c.Count(kWhite));
    EXPECT_STREQ("a", t1);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Benchmark (run by hand: --gtest_also_run_disabled_tests --gtest_filter=*Bench*): the marks and
// grid lines of 1,000 quote cells into a memory DC, median of 20 runs. Prints a figure; asserts
// nothing about time.

namespace {
// Takes the vector by value because sorting reorders it. It needs at least one entry; for an even
// count it returns the upper of the two middle values, so entry 10 of 20 counted from 0.
double MedianMs(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
} // namespace

TEST(DrawPrimitivesBench, DISABLED_MarksAndGridLinesPerThousandCells)
{
    // Font and canvas are created once, outside the timed sections, so the figures cover drawing
    // alone.
    CTestFont font;
    CDibCanvas c(800, 600);
    LARGE_INTEGER freq;
    ::QueryPerformanceFrequency(&freq);
    std::vector<double> compare, trend, dotted;
    for (int run = 0; run < 20; ++run) {
        LARGE_INTEGER t0, t1, t2, t3;
        ::QueryPerformanceCounter(&t0);
        for (int i = 0; i < 1000; ++i) {
            // Thirty rows of 20 pixels fill the canvas height of 600; after that the cells are
            // drawn over again from the top.
            const int y = (i % 30) * 20;
            // The value cycles through 99, 100 and 101 against a reference of 100, so the down,
            // flat and up marks are timed in equal shares.
            DrawCompareMark(c.DC(), &font, CRect(0, y, 120, y + 20), 0, 100 + i % 3 - 1, 100, kGreen, kRed, kBlue);
        }
        ::QueryPerformanceCounter(&t1);
        for (int i = 0; i < 1000; ++i) {
            const int y = (i % 30) * 20;
            DrawTrendMarks(c.DC(), &font, 200, y, 320, y + 20, "UDEUDEUDEUDE", kGreen, kRed, kBlue);
        }
        ::QueryPerformanceCounter(&t2);
        for (int i = 0; i < 1000; ++i) {
            const int y = (i % 30) * 20;
            DrawDottedLine(c.DC(), 0, y, 800, y, 170, kRed, kWhite);
        }
        ::QueryPerformanceCounter(&t3);
        // Counter ticks times 1000 over ticks per second gives milliseconds for the whole batch of
        // 1,000 calls. The floating-point 1000.0 keeps the division from dropping fractions.
        compare.push_back((t1.QuadPart - t0.QuadPart) * 1000.0 / freq.QuadPart);
        trend.push_back((t2.QuadPart - t1.QuadPart) * 1000.0 / freq.QuadPart);
        dotted.push_back((t3.QuadPart - t2.QuadPart) * 1000.0 / freq.QuadPart);
    }
    printf("per 1,000 cells, median of 20 runs: compare mark %.2f ms, twelve trend marks %.2f ms, "
           "800-pixel dotted line %.2f ms\n",
           MedianMs(compare), MedianMs(trend), MedianMs(dotted));
}
