// Quote field cells: texts, raw values and colours of a cell, and the pixels DrawFieldCell paints
// into a 32-bit DIB with a scheme whose every entry is a colour of its own.
#include "FieldCell.h"

#include "CellTestScheme.h"
#include "DibCanvas.h"
#include "FakeStockFields.h"
#include "FontEntry.h"
#include "QuoteTableTest.h"
#include "ValueFormat.h"

#include <cstring>

#include <gtest/gtest.h>

namespace {

// Two paths are checked: GetFieldCellText, whose text, raw value and colour are compared directly,
// and DrawFieldCell, whose painting is read back by counting pixels of a colour in a memory
// canvas. The fixture fills one fake stock in SetUp, and a test changes fields before it reads or
// paints. CellTestColor(n) is the colour expected from scheme entry n, so a count shows which
// entry was used. Widths are measured with the font the cells use, which keeps the expectations
// independent of its pixel sizes. M shortens the no-value marker.
const int M = OVSTOCK_NOVALUE;

class FieldCell : public CCellTest
{
protected:
    void SetUp() override
    {
        CCellTest::SetUp();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its font.
        ASSERT_TRUE(m_font.Create("Tahoma", 14, FALSE));
        // Prices are stored as tenths: 1000 goes with "100.0". Field 5 holds a character code, so
        // '0' is stored as 48.
        m_stock.Set(5, '0').Set(6, 1000, "100.0").Set(10, 1100, "110.0").Set(11, 900, "90.0");
        // The last price 1020 lies 20 above 1000, which matches the change "+2.0" in field 78.
        m_stock.Set(47, 100).Set(48, 1020, "102.0").Set(82, 1000, "100.0").Set(78, 20, "+2.0");
        // Field 2 gets a text but no value, so its raw value stays the marker.
        m_stock.SetText(2, "TSMC");
    }
    int Width(const char* text) { return m_font.GetTextExtent(NULL, text).cx; }
    // Paints one cell over the whole canvas.
    CString Draw(CDibCanvas& c, int nField, BOOL bCompareMark = FALSE, CBidAskRowSource* pRows = NULL,
                 const IStockFields* pStock = NULL, BOOL bMarks = FALSE)
    {
        FieldCellPlace place;
        // Cell and column share one rectangle, so nothing is cut off or shifted by a column wider
        // than the cell.
        place.rcCell = place.rcColumn = CRect(0, 0, c.Width(), c.Height());
        return DrawPlaced(c, nField, place, bCompareMark, pRows, pStock, bMarks);
    }
    CString DrawPlaced(CDibCanvas& c, int nField, const FieldCellPlace& place, BOOL bCompareMark = FALSE,
                       CBidAskRowSource* pRows = NULL, const IStockFields* pStock = NULL, BOOL bMarks = FALSE)
    {
        CString text;
        // Without a stock of its own the call paints the fixture's; the text comes back through
        // the reference argument and is returned for the caller to check.
        DrawFieldCell(&m_wnd, c.DC(), &m_colors, nField, 0, pStock != NULL ? pStock : &m_stock, NULL, place, &m_font,
                      text, pRows, NULL, bMarks, bCompareMark, FALSE);
        return text;
    }
    // The text in a colour, right- or left-aligned in a cell of the canvas's size, as DrawText
    // paints it.
    void Expect(CDibCanvas& c, const CString& text, COLORREF cr, UINT nAlign)
    {
        // The old font is put back at the end because a GDI font must not be destroyed while it is
        // selected into a DC.
        CFont* pOld = c.DC()->SelectObject(m_font.GetFont());
        c.DC()->SetBkMode(TRANSPARENT);
        c.DC()->SetTextColor(cr);
        CRect rc(0, 0, c.Width(), c.Height());
        // DT_VCENTER takes effect only together with DT_SINGLELINE, and DT_NOPREFIX keeps an
        // ampersand as a plain character.
        c.DC()->DrawText(text, &rc, nAlign | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        c.DC()->SelectObject(pOld);
    }

    CFontEntry m_font;
    CFakeStockFields m_stock;
};

TEST_F(FieldCell, FieldClasses)
{
    for (int f : {1, 2, 81, 99, 100, 134, 135, 155, 156, 157, 164})
        EXPECT_TRUE(IsTextField(f)) << f;
    for (int f : {3, 48, 78, 103, 165})
        EXPECT_FALSE(IsTextField(f)) << f;
    // These names are a subset of the text fields above; 81, 99, 100, 134 and 135 are text without
    // being names.
    for (int f : {1, 2, 155, 156, 157, 164})
        EXPECT_TRUE(IsSymbolNameField(f)) << f;
    for (int f : {81, 99, 100, 134, 135})
        EXPECT_FALSE(IsSymbolNameField(f)) << f;
}

TEST_F(FieldCell, WithoutAQuoteOnlyTheSymbolFieldsRead)
{
    // The maps stay filled, so field 48 still holds 1020 and "102.0"; the "--" expected below can
    // come only from the validity flag.
    m_stock.m_bValid = FALSE;
    CString text = "x";
    COLORREF cr = 0;
    int raw = 0;
    GetFieldCellText(&m_wnd, NULL, 100, &m_stock, NULL, NULL, &m_font, 0, 48, text, cr, raw, &m_colors, FALSE, FALSE);
    EXPECT_STREQ(text, "--");
    EXPECT_EQ(raw, M);
    EXPECT_EQ(cr, CellTestColor(21));
    GetFieldCellText(&m_wnd, NULL, 100, &m_stock, NULL, NULL, &m_font, 0, 2, text, cr, raw, &m_colors, FALSE, FALSE);
    EXPECT_STREQ(text, "TSMC");
    // No stock at all.
    GetFieldCellText(&m_wnd, NULL, 100, (const IStockFields*)NULL, NULL, NULL, &m_font, 0, 48, text, cr, raw, &m_colors, FALSE, FALSE);
    // The text still held "TSMC" from the call before, so "--" proves that it was written again.
    EXPECT_STREQ(text, "--");
}

TEST_F(FieldCell, NarrowCellsShowDotsExceptChangeAndBar)
{
    // One pixel less than a digit followed by three dots, which puts the cell just below that
    // width.
    const int nNarrow = Width("8...") - 1;
    const struct
    {
        int field;
        const char* text;
    } cases[] = {{48, "..."}, {2, "..."}, {103, "..."}, {78, "+2.0"}, {80, "100"}};
    m_stock.Set(80, 100).Set(103, 1020, "10:20:30");
    for (const auto& c : cases)
    {
        CString text;
        COLORREF cr = 0;
        int raw = 0;
        GetFieldCellText(&m_wnd, NULL, nNarrow, &m_stock, NULL, NULL, &m_font, 0, c.field, text, cr, raw, &m_colors,
                         FALSE, FALSE);
        EXPECT_STREQ(text, c.text) << c.field;
    }
}

TEST_F(FieldCell, TextsValuesAndColoursByField)
{
    const struct
    {
        int field;
        const char* text;
        int raw;
        int entry;
    } cases[] = {
        {48, "102.0", 1020, 28},
        {78, "+2.0", 20, 28},
        {2, "TSMC", M, 24},  // an entitled symbol without a category colour
        {80, "100", 100, 21},
        {41, "12.35", 123456, 28},  // a volume rewritten for the symbol type (type 2)
    };
    // Type and multiplier must be set before the loop, since the volume case depends on them:
    // 123456 is shown in units of 10000 as 12.3456, rounded to "12.35", while the raw value stays
    // 123456.
    m_stock.m_nType = 2;
    m_stock.Set(80, 100).Set(41, 123456).Set(128, 1);
    for (const auto& c : cases)
    {
        CString text;
        COLORREF cr = 0;
        int raw = 0;
        GetFieldCellText(&m_wnd, NULL, 200, &m_stock, NULL, NULL, &m_font, 0, c.field, text, cr, raw, &m_colors,
                         FALSE, FALSE);
        EXPECT_STREQ(text, c.text) << c.field;
        // For the name the marker means that the raw value is not compared.
        if (c.raw != M)
        {
            EXPECT_EQ(raw, c.raw) << c.field;
        }
        EXPECT_EQ(cr, CellTestColor(c.entry)) << c.field;
    }
    // The fake starts at -1 and keeps just the latest option, so 0 shows that a text was read, and
    // with option 0.
    EXPECT_EQ(m_stock.m_nLastOption, 0);

    // The change percentage reads option 2; a foreign symbol's name is painted as having no data.
    CString text;
    COLORREF cr = 0;
    int raw = 0;
    m_stock.Set(79, 200, "+2.00%");
    GetFieldCellText(&m_wnd, NULL, 200, &m_stock, NULL, NULL, &m_font, 0, 79, text, cr, raw, &m_colors, FALSE, FALSE);
    EXPECT_EQ(m_stock.m_nLastOption, 2);
    EXPECT_STREQ(text, "+2.00%");
    // Only the symbol differs from the entitled case: the same name field moves from entry 24 to
    // entry 25.
    CFakeStockFields foreign("FOREIGN.XX");
    foreign.SetText(2, "Foreign");
    GetFieldCellText(&m_wnd, NULL, 200, &foreign, NULL, NULL, &m_font, 0, 2, text, cr, raw, &m_colors, FALSE, FALSE);
    EXPECT_EQ(cr, CellTestColor(25));
    // Its volumes show "--": the user is not entitled to the exchange.
    foreign.m_nType = 2;
    // The value is present, so the "--" below does not come from an empty field.
    foreign.Set(41, 123456);
    GetFieldCellText(&m_wnd, NULL, 200, &foreign, NULL, NULL, &m_font, 0, 41, text, cr, raw, &m_colors, FALSE, FALSE);
    EXPECT_STREQ(text, "--");
}

TEST_F(FieldCell, RowSourceTakesThePlaceOfTheStock)
{
    CFakeRowSource rows;
    // The stock still says 1020, so 980 in the result proves that the row source was read; below
    // 1000 the colour is entry 29 instead of 28.
    rows.Set(48, 980, "98.0");
    CString text;
    COLORREF cr = 0;
    int raw = 0;
    GetFieldCellText(&m_wnd, NULL, 200, &m_stock, &rows, NULL, &m_font, 0, 48, text, cr, raw, &m_colors, FALSE, FALSE);
    EXPECT_STREQ(text, "98.0");
    EXPECT_EQ(raw, 980);
    EXPECT_EQ(cr, CellTestColor(29));
    // An unknown row: "--".
    GetFieldCellText(&m_wnd, NULL, 200, &m_stock, &rows, NULL, &m_font, 20, 48, text, cr, raw, &m_colors, FALSE, FALSE);
    // Row 20 lies beyond the fake's ten rows, and the cell does not fall back to the stock's
    // 102.0.
    EXPECT_STREQ(text, "--");
    EXPECT_EQ(raw, M);
}

TEST_F(FieldCell, PercentBarOfField80)
{
    m_stock.Set(80, 6000, "60.00");
    CDibCanvas c(104, 20);
    EXPECT_STREQ(Draw(c, 80), "");
    // One row inside the bar: 60 % in entry 33, 40 % in entry 28.
    const CRect row(0, 10, c.Width(), 11);
    // The share is taken from the coloured pixels of one line, not from the canvas width, so frame
    // and margins do not count. With 60 pixels on the left and 40 on the right it is 60 %; two
    // points are allowed for rounding.
    const int nLeft = c.Count(row, CellTestColor(33));
    const int nRight = c.Count(row, CellTestColor(28));
    // Guards the division below and makes sure that the bar fills most of the 104 pixels.
    ASSERT_GT(nLeft + nRight, 80);
    EXPECT_NEAR(nLeft * 100.0 / (nLeft + nRight), 60.0, 2.0);
    EXPECT_EQ(c.Pixel(5, 10), CellTestColor(33));
    EXPECT_EQ(c.Pixel(c.Width() - 5, 10), CellTestColor(28));
    EXPECT_GT(c.Count(CellTestColor(302)), 0);
    EXPECT_EQ(c.Count(CellTestColor(21)), 0);  // no text

    m_stock.Set(80, -1, "--");
    // Replaces just the text: the value remains -1, which draws the frame in entry 302 but neither
    // part of the bar.
    m_stock.SetText(80, "0");
    CDibCanvas empty(104, 20);
    Draw(empty, 80);
    EXPECT_EQ(empty.Count(CellTestColor(33)), 0);
    EXPECT_EQ(empty.Count(CellTestColor(28)), 0);
    EXPECT_GT(empty.Count(CellTestColor(302)), 0);

    // The no-value marker draws nothing.
    m_stock.m_values.erase(80);
    CDibCanvas none(104, 20);
    Draw(none, 80);
    EXPECT_EQ(none.Count(RGB(255, 255, 255)), 104 * 20);
}

TEST_F(FieldCell, PricesAtTheLimitsLieOnTheLimitBackgrounds)
{
    const struct
    {
        // 1100 and 900 equal fields 10 and 11 from SetUp; 1050 lies between them and must get
        // neither background.
        int value;
        int entry;  // background entry, or -1
    } cases[] = {{1100, 31}, {900, 33}, {1050, -1}};
    for (const auto& t : cases)
    {
        CString text;
        // Turns tenths into the shown price: 1100 becomes "110.0".
        text.Format("%d.%d", t.value / 10, t.value % 10);
        m_stock.Set(49, t.value, text);  // the bid
        CDibCanvas c(100, 20);
        Draw(c, 49);
        // Compares two yes/no results, so a background that is missing and one that should not be
        // there both fail. The threshold of 20 asks for an area rather than a few pixels.
        EXPECT_EQ(c.Count(CellTestColor(31)) > 20, t.entry == 31) << t.value;
        EXPECT_EQ(c.Count(CellTestColor(33)) > 20, t.entry == 33) << t.value;
        // The background lies under the right-aligned text only.
        if (t.entry > 0)
        {
            EXPECT_EQ(c.Count(CRect(0, 0, 40, 20), CellTestColor(t.entry)), 0);
        }
    }
}

TEST_F(FieldCell, ArrowInPlaceOfTheTextWhenTheBidMoved)
{
    // Field 12 selects the arrow: 50 gives the up arrow here, 49 the down arrow further on.
    m_stock.Set(49, 1010, "101.0").Set(12, 50);
    CDibCanvas c(100, 20);
    Draw(c, 49);
    const int d = Width("8");
    // An up arrow in the rightmost strip of one digit, in the up colour; nothing left of it.
    EXPECT_GT(c.Count(CRect(c.Width() - d, 0, c.Width(), 20), CellTestColor(28)), 5);
    // The five characters of "101.0" would reach left of a strip one digit wide, so a fully white
    // rest proves that the arrow replaced the text.
    EXPECT_EQ(c.Count(CRect(0, 0, c.Width() - d, 20), RGB(255, 255, 255)), (c.Width() - d) * 20);
    m_stock.Set(12, 49);
    CDibCanvas down(100, 20);
    Draw(down, 49);
    EXPECT_GT(down.Count(CellTestColor(29)), 5);
}

TEST_F(FieldCell, LastPriceWithTheCompareMarkAndStatusOneShowsS)
{
    // SetUp stored '0' here; with '1' and the compare mark the "s" appears.
    m_stock.Set(5, '1');
    const int ws = Width("s");
    CDibCanvas c(100, 20);
    Draw(c, 48, TRUE);
    // "s" in the unchanged colour at the right end; the price left of it in the up colour.
    const CRect strip(c.Width() - 1 - ws, 0, c.Width(), 20);
    EXPECT_GT(c.Count(strip, CellTestColor(21)), 3);
    EXPECT_EQ(c.Count(strip, CellTestColor(28)), 0);
    EXPECT_GT(c.Count(CRect(0, 0, c.Width() - 1 - ws, 20), CellTestColor(28)), 10);

    // Without the flag the price itself takes the right end.
    CDibCanvas plain(100, 20);
    Draw(plain, 48, FALSE);
    EXPECT_EQ(plain.Count(CellTestColor(21)), 0);
    // The same strip now holds the price, so the room for the letter is reserved only when the
    // mark is asked for.
    EXPECT_GT(plain.Count(strip, CellTestColor(28)), 3);
}

TEST_F(FieldCell, LongTimeTextStartsWithDotsAndKeepsItsEnd)
{
    m_stock.Set(103, 1000, "2026/12/14 09:30:15");
    CDibCanvas c(70, 20);
    Draw(c, 103);
    CString expected = "2026/12/14 09:30:15";
    // The expected text is shortened by the helper itself; the two assertions after it make sure
    // that it was really cut at the start, so the picture is not compared with an uncut text.
    ElideTextStart(c.DC(), &m_font, expected, 0, 0, 70, 20);
    ASSERT_EQ(expected.Left(3), "...");
    ASSERT_EQ(expected.Right(5), "30:15");
    CDibCanvas want(70, 20);
    Expect(want, expected, CellTestColor(21), DT_RIGHT);
    // A comparison of whole canvases also catches a shift of one pixel or stray paint, which a
    // colour count would miss.
    EXPECT_TRUE(c.Snapshot() == want.Snapshot());
}

TEST_F(FieldCell, SymbolNameIsLeftAlignedWithAnEndEllipsis)
{
    m_stock.SetText(2, "Taiwan Semiconductor Manufacturing");
    CDibCanvas c(80, 20);
    Draw(c, 2);
    CDibCanvas want(80, 20);
    Expect(want, "Taiwan Semiconductor Manufacturing", CellTestColor(24), DT_LEFT | DT_END_ELLIPSIS);
    EXPECT_TRUE(c.Snapshot() == want.Snapshot());
    // Ink within the first six pixels shows that the name starts at the left edge.
    EXPECT_GT(c.Count(CRect(0, 0, 6, 20), CellTestColor(24)), 0);
}

TEST_F(FieldCell, FreshCellsGetARefreshBox)
{
    CFakeRowSource rows;
    rows.Set(49, 1010, "101.0");
    const struct
    {
        int flag1, flag2;
        bool box;
    } cases[] = {{1, 1, true}, {1, 0, false}, {0, 1, false}, {M, M, false}};
    // The box needs both flags at 1. The marker in both is not zero either, yet it must not count
    // as set.
    for (const auto& t : cases)
    {
        rows.m_nFlag1 = t.flag1;
        rows.m_nFlag2 = t.flag2;
        CDibCanvas c(100, 20);
        Draw(c, 49, FALSE, &rows);
        const int n = c.Count(CellTestColor(60));
        EXPECT_EQ(n > 0, t.box) << t.flag1 << "," << t.flag2;
        if (t.box)
        {
            // Around the text at the right end, not across the cell.
            EXPECT_GT(n, 2 * Width("101.0"));
            EXPECT_GT(c.Count(CRect(c.Width() - 4, 0, c.Width(), 20), CellTestColor(60)), 0);
            EXPECT_EQ(c.Count(CRect(0, 0, 40, 20), CellTestColor(60)), 0);
        }
    }
}

TEST_F(FieldCell, MoreMarkOnTheFirstColumnOfTheMarkedRow)
{
    FieldCellPlace place;
    place.rcCell = place.rcColumn = CRect(0, 0, 100, 20);
    place.bFirstColumn = TRUE;
    place.nMoreState = 1;
    // The mark needs the row number to equal the marked row; first column and more state are
    // already set, so changing nMarkedRow to 4 is enough to remove it.
    place.nRowNumber = place.nMarkedRow = 3;
    const int nMark = Width(">>");
    CDibCanvas c(100, 20);
    DrawPlaced(c, 48, place);
    EXPECT_GT(c.Count(CRect(0, 0, nMark, 20), CellTestColor(57)), 3);

    // Another row, or screen mode 2: no mark.
    place.nMarkedRow = 4;
    CDibCanvas other(100, 20);
    DrawPlaced(other, 48, place);
    EXPECT_EQ(other.Count(CellTestColor(57)), 0);
    // The row matches again, so the missing mark in the next drawing is due to the screen mode
    // alone.
    place.nMarkedRow = 3;
    CellTestScreenMode() = 2;
    CDibCanvas full(100, 20);
    DrawPlaced(full, 48, place);
    EXPECT_EQ(full.Count(CellTestColor(57)), 0);

    CString mark;
    GetMoreMark(mark, &m_wnd);
    // GetMoreMark gives an empty text in modes 2 and -1 and ">>" in mode 0, whatever the string
    // held before.
    EXPECT_STREQ(mark, "");
    CellTestScreenMode() = -1;
    GetMoreMark(mark, &m_wnd);
    EXPECT_STREQ(mark, "");
    CellTestScreenMode() = 0;
    GetMoreMark(mark, &m_wnd);
    EXPECT_STREQ(mark, ">>");
}

TEST_F(FieldCell, ChangeTriangleWithTheMarksFlag)
{
    CDibCanvas c(100, 20);
    int width = 0;
    FieldCellPlace place;
    place.rcCell = place.rcColumn = CRect(0, 0, 100, 20);
    CString text;
    // Called directly because DrawPlaced passes NULL for the width, which is checked here.
    DrawFieldCell(&m_wnd, c.DC(), &m_colors, 78, 0, &m_stock, NULL, place, &m_font, text, NULL, &width, TRUE, FALSE,
                  FALSE);
    // The triangle and the text, both in the up colour; the width takes both.
    const int d = Width("8");
    EXPECT_GT(c.Count(CellTestColor(28)), 10);
    // The text, two digit widths for the triangle and three more pixels: a text of 25 and a digit
    // of 7 would give 42.
    EXPECT_EQ(width, Width("+2.0") + 2 * d + 1 + 2);
    // A change of 0 has no direction, so neither triangle nor text may use the up colour.
    m_stock.Set(78, 0, "0.0");
    CDibCanvas flat(100, 20);
    DrawFieldCell(&m_wnd, flat.DC(), &m_colors, 78, 0, &m_stock, NULL, place, &m_font, text, NULL, NULL, TRUE, FALSE,
                  FALSE);
    EXPECT_EQ(flat.Count(CellTestColor(28)), 0);
}

TEST_F(FieldCell, NoFontOrDCDrawsNothing)
{
    CDibCanvas c(50, 20);
    FieldCellPlace place;
    place.rcCell = place.rcColumn = CRect(0, 0, 50, 20);
    CString text = "keep";
    DrawFieldCell(&m_wnd, c.DC(), &m_colors, 48, 0, &m_stock, NULL, place, NULL, text, NULL, NULL, FALSE, FALSE, FALSE);
    DrawFieldCell(&m_wnd, NULL, &m_colors, 48, 0, &m_stock, NULL, place, &m_font, text, NULL, NULL, FALSE, FALSE, FALSE);
    // Both calls leave before the text is written: it still holds its first value, and the canvas
    // remains white.
    EXPECT_STREQ(text, "keep");
    EXPECT_EQ(c.Count(RGB(255, 255, 255)), 50 * 20);
}

} // namespace

namespace {

TEST_F(FieldCell, VolumesOfASymbolWithoutMultiplierCountOneToOne)
{
    // Field 128 missing: the multiplier is 1, not the no-value marker.
    EXPECT_EQ(GetStockMultiplier(&m_stock), 1);
    CString text;
    double shown = 0;
    FormatStockVolumeField(&m_stock, text, 1234, 41, &shown);
    EXPECT_STREQ(text, "1234");
    // The last argument returns the number behind the text: 1234 times 1.
    EXPECT_EQ(shown, 1234.0);
    m_stock.Set(128, 1000);
    EXPECT_EQ(GetStockMultiplier(&m_stock), 1000);
    // Field 163 is shown by the volume rule of its own reference quantity.
    m_stock.Set(163, 12, "12");
    COLORREF cr = 0;
    int raw = 0;
    GetFieldCellText(&m_wnd, NULL, 200, &m_stock, NULL, NULL, &m_font, 0, 163, text, cr, raw, &m_colors, FALSE, FALSE);
    // The raw 12 is multiplied by the 1000 of field 128 for display, although the stored text is
    // "12"; the raw value itself stays unscaled.
    EXPECT_STREQ(text, "12000");
    EXPECT_EQ(raw, 12);
}

} // namespace
