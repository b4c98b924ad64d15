/*
 * Draws a one-line quote title into a bitmap and checks where its parts landed and in which
 * colours. The fixture fills a fake stock with numbered fields, some with a text; the input points
 * at it, so a test changes fields with Set and simply draws again. A draw reports the rectangles
 * of its parts, an empty one meaning that the part was left out, and pixels of a scheme colour are
 * counted inside them. The symbol's hit rectangle and the title height come from functions of
 * their own and are checked separately.
 */
#include "TickTitle.h"

#include "CellTestScheme.h"
#include "DibCanvas.h"
#include "FakeStockFields.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kSymbolColor = RGB(1, 250, 3);

class TickTitleTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FillCellTestScheme(m_colors);
        // Without antialiasing the glyphs are drawn in the exact text colour; blended edges would
        // upset the pixel counts.
        ASSERT_TRUE(m_textFont.CreateFont(-16, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, NONANTIALIASED_QUALITY,
                                          0, "Arial"));
        ASSERT_TRUE(m_digitFont.CreateFont(-16, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                           NONANTIALIASED_QUALITY, 0, "Arial"));
        // A symbol up 5 from 100 with every field present.
        m_stock.Set(5, 0).Set(6, 100).Set(10, 110).Set(11, 90).Set(13, 1).Set(128, 1);
        m_stock.Set(47, 93015, "09:30:15").Set(48, 105, "105.00").Set(52, 1234, "1234");
        m_stock.Set(78, 5, "+5.00").Set(79, 500, "5.00%").Set(82, 104, "104.00");
        m_in.pStock = &m_stock;
        m_in.strSymbol = "TSMC";
        m_in.crSymbol = kSymbolColor;
        m_in.nTickCount = 3;
        m_in.pTextFont = &m_textFont;
        m_in.pDigitFont = &m_digitFont;
        m_in.nFontSize = 12;
        m_in.pColors = &m_colors;
    }

    // Starts from fresh parts each time, so no rectangle is left over from an earlier draw.
    TickTitleParts Draw(CDibCanvas& canvas)
    {
        TickTitleParts parts;
        DrawTickTitle(canvas.DC(), CRect(0, 0, canvas.Width(), canvas.Height()), m_in, &parts);
        return parts;
    }
    COLORREF C(int nEntry) const { return CellTestColor(nEntry); }

    CColorSet m_colors;
    CFont m_textFont;
    CFont m_digitFont;
    CFakeStockFields m_stock;
    TickTitleInput m_in;
};

TEST_F(TickTitleTest, WideTitleShowsEveryFieldInOrder)
{
    CDibCanvas canvas(700, 24);
    const TickTitleParts parts = Draw(canvas);
    EXPECT_EQ(2, parts.rcSymbol.left);
    const CRect* order[] = {&parts.rcSymbol, &parts.rcTime, &parts.rcPrice, &parts.rcMark, &parts.rcTriangle,
                            &parts.rcChange, &parts.rcPercent, &parts.rcVolume};
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_FALSE(order[i]->IsRectEmpty()) << i;
        if (i > 0)
        {
            EXPECT_GE(order[i]->left, order[i - 1]->right) << i;
        }
    }
    EXPECT_GT(canvas.Count(parts.rcSymbol, kSymbolColor), 0);
    EXPECT_GT(canvas.Count(parts.rcTime, C(TITLE_COLOR_NORMAL)), 0);
    EXPECT_GT(canvas.Count(parts.rcPrice, C(TITLE_COLOR_UP)), 0);
    EXPECT_GT(canvas.Count(parts.rcMark, C(TITLE_COLOR_UP)), 0) << "price above field 82: an up arrow";
    EXPECT_GT(canvas.Count(parts.rcTriangle, C(TITLE_COLOR_UP)), 0);
    EXPECT_GT(canvas.Count(parts.rcChange, C(TITLE_COLOR_UP)), 0);
    EXPECT_GT(canvas.Count(parts.rcPercent, C(TITLE_COLOR_UP)), 0);
    // The background is the scheme's, one row of it above and below.
    EXPECT_EQ(C(TITLE_COLOR_BG), canvas.Pixel(699, 0));
    EXPECT_EQ(C(TITLE_COLOR_BG), canvas.Pixel(699, 12));
}

TEST_F(TickTitleTest, LimitUpPriceTakesTheLimitColoursWhateverTheReference)
{
    // A reference below the price, above it and missing: the price of 110 equals the upper limit
    // in field 10 each time, and that decides before any comparison with the reference.
    const int references[] = {100, 120, 0};
    for (int nRef : references)
    {
        SCOPED_TRACE(nRef);
        m_stock.Set(48, 110, "110.00").Set(6, nRef);
        CDibCanvas canvas(700, 24);
        const TickTitleParts parts = Draw(canvas);
        ASSERT_FALSE(parts.rcPrice.IsRectEmpty());
        EXPECT_GT(canvas.Count(parts.rcPrice, C(TITLE_COLOR_UP_LIMIT_TEXT)), 0);
        // More pixels than the rectangle is wide means that the fill covers more than a single
        // row.
        EXPECT_GT(canvas.Count(parts.rcPrice, C(TITLE_COLOR_UP_LIMIT_BK)), parts.rcPrice.Width());
        EXPECT_EQ(0, canvas.Count(parts.rcPrice, C(TITLE_COLOR_UP)));
        EXPECT_EQ(0, canvas.Count(parts.rcPrice, C(TITLE_COLOR_DOWN)));
    }
    // And the limit-down price the other pair.
    m_stock.Set(48, 90, "90.00").Set(6, 100);
    CDibCanvas canvas(700, 24);
    const TickTitleParts parts = Draw(canvas);
    EXPECT_GT(canvas.Count(parts.rcPrice, C(TITLE_COLOR_DOWN_LIMIT_TEXT)), 0);
    EXPECT_GT(canvas.Count(parts.rcPrice, C(TITLE_COLOR_DOWN_LIMIT_BK)), 0);
    EXPECT_EQ(0, canvas.Count(C(TITLE_COLOR_UP_LIMIT_BK)));
}

TEST_F(TickTitleTest, NoPriceShowsDashesWithoutTickMark)
{
    // Both 0 and the smallest 32-bit value count as no price. The field's own text 0.00 then gives
    // way to dashes, and the mark is left out although field 82 still holds 104.
    const INT32 prices[] = {0, (INT32)0x80000000};
    for (INT32 nPrice : prices)
    {
        m_stock.Set(48, nPrice, "0.00");
        CDibCanvas canvas(700, 24);
        const TickTitleParts parts = Draw(canvas);
        ASSERT_FALSE(parts.rcPrice.IsRectEmpty());
        EXPECT_TRUE(parts.rcMark.IsRectEmpty());
        EXPECT_GT(canvas.Count(parts.rcPrice, C(TITLE_COLOR_NORMAL)), 0);
        EXPECT_EQ(0, canvas.Count(parts.rcPrice, C(TITLE_COLOR_UP)));
        // "--" is narrower than "0.00" would be.
        CDibCanvas probe(10, 10);
        CFont* pOld = probe.DC()->SelectObject(&m_digitFont);
        // The width is measured in the digit font, the one the price is drawn in; the earlier font
        // is put back before the probe's DC goes away.
        EXPECT_EQ(probe.DC()->GetTextExtent("--").cx, parts.rcPrice.Width());
        probe.DC()->SelectObject(pOld);
    }
    // Field 5 = 49 puts the letter mark; an equal field 82 the flat mark; a higher one a down arrow.
    m_stock.Set(48, 105, "105.00").Set(5, 49);
    CDibCanvas s(700, 24);
    EXPECT_GT(s.Count(Draw(s).rcMark, C(TITLE_COLOR_NORMAL)), 0);
    // The price is 105, so 106 in field 82 gives the down arrow; 0 there leaves nothing to compare
    // with and no mark.
    m_stock.Set(5, 0).Set(82, 106);
    CDibCanvas down(700, 24);
    EXPECT_GT(down.Count(Draw(down).rcMark, C(TITLE_COLOR_DOWN)), 0);
    m_stock.Set(82, 0);
    CDibCanvas none(700, 24);
    EXPECT_TRUE(Draw(none).rcMark.IsRectEmpty());
}

TEST_F(TickTitleTest, ZeroChangeHasNoTriangle)
{
    // The price stays at 105, above its reference, so the neutral colour here and the down colour
    // further on must come from field 78 itself.
    m_stock.Set(78, 0, "0.00").Set(79, 0, "0.00%");
    CDibCanvas canvas(700, 24);
    const TickTitleParts parts = Draw(canvas);
    ASSERT_FALSE(parts.rcChange.IsRectEmpty());
    EXPECT_TRUE(parts.rcTriangle.IsRectEmpty());
    EXPECT_GT(canvas.Count(parts.rcChange, C(TITLE_COLOR_NORMAL)), 0);
    EXPECT_EQ(0, canvas.Count(parts.rcChange, C(TITLE_COLOR_UP)));
    EXPECT_EQ(0, canvas.Count(parts.rcChange, C(TITLE_COLOR_DOWN)));

    m_stock.Set(78, -3, "-3.00");
    CDibCanvas down(700, 24);
    const TickTitleParts partsDown = Draw(down);
    EXPECT_GT(down.Count(partsDown.rcTriangle, C(TITLE_COLOR_DOWN)), 0);
    EXPECT_EQ(14, partsDown.rcTriangle.Width()) << "font size + 2";
}

TEST_F(TickTitleTest, NarrowTitleNeverShowsTheTradeTime)
{
    CDibCanvas wide(700, 24);
    const TickTitleParts all = Draw(wide);
    ASSERT_FALSE(all.rcTime.IsRectEmpty());
    // The time's width together with the gap after it: the space that becomes free when the time
    // is dropped.
    const int nTimeWidth = all.rcPrice.left - all.rcTime.left;
    // Every width from just too narrow for all five fields down to the name alone.
    for (int cx = all.rcVolume.right + 8; cx > all.rcSymbol.right; cx -= 7)
    {
        CDibCanvas canvas(cx, 24);
        const TickTitleParts parts = Draw(canvas);
        EXPECT_TRUE(parts.rcTime.IsRectEmpty()) << cx;
        EXPECT_LE(parts.rcVolume.right, cx);
        EXPECT_EQ(0, canvas.Count(C(TITLE_COLOR_UP_LIMIT_BK)));
        // The fields stop at the first that does not fit.
        if (parts.rcPrice.IsRectEmpty())
        {
            // With the two checks after it this forms a chain: no price means no change, no change
            // no percentage, and no percentage no volume.
            EXPECT_TRUE(parts.rcChange.IsRectEmpty()) << cx;
        }
        if (parts.rcChange.IsRectEmpty())
        {
            EXPECT_TRUE(parts.rcPercent.IsRectEmpty()) << cx;
        }
        if (parts.rcPercent.IsRectEmpty())
        {
            EXPECT_TRUE(parts.rcVolume.IsRectEmpty()) << cx;
        }
    }
    // Just wide enough for the price to volume: the price is there.
    CDibCanvas canvas(all.rcVolume.right - nTimeWidth + 8, 24);
    const TickTitleParts parts = Draw(canvas);
    EXPECT_TRUE(parts.rcTime.IsRectEmpty());
    EXPECT_FALSE(parts.rcVolume.IsRectEmpty());
}

TEST_F(TickTitleTest, HoverUnderlinesTheSymbol)
{
    CDibCanvas plain(700, 24);
    const TickTitleParts parts = Draw(plain);
    // Row 22 is the last but one of 24. No glyph of the name reaches it, so pixels in the symbol's
    // colour there belong to the underline.
    const CRect rcLine(parts.rcSymbol.left, 22, parts.rcSymbol.right, 23);
    EXPECT_EQ(0, plain.Count(rcLine, kSymbolColor));
    m_in.bHot = TRUE;
    CDibCanvas hot(700, 24);
    Draw(hot);
    EXPECT_EQ(rcLine.Width(), hot.Count(rcLine, kSymbolColor));

    // The symbol rectangle for hit tests: the text's width from left + 2, one row below.
    const CRect rc = GetTickTitleSymbolRect(hot.DC(), CRect(0, 0, 700, 24), &m_textFont, "TSMC", 700);
    EXPECT_EQ(parts.rcSymbol.left, rc.left);
    EXPECT_EQ(parts.rcSymbol.right, rc.right);
    EXPECT_EQ(25, rc.bottom);
    // The last argument bounds the right edge, here at 30, and an empty text has no rectangle to
    // hit.
    EXPECT_EQ(30, GetTickTitleSymbolRect(hot.DC(), CRect(0, 0, 700, 24), &m_textFont, "TSMC", 30).right);
    EXPECT_TRUE(GetTickTitleSymbolRect(hot.DC(), CRect(0, 0, 700, 24), &m_textFont, "", 700).IsRectEmpty());
}

TEST_F(TickTitleTest, WithoutStockOnlyTheSymbolIsDrawn)
{
    m_in.pStock = NULL;
    m_in.strSymbol = "2330";
    CDibCanvas canvas(700, 24);
    const TickTitleParts parts = Draw(canvas);
    EXPECT_FALSE(parts.rcSymbol.IsRectEmpty());
    EXPECT_TRUE(parts.rcPrice.IsRectEmpty());
    EXPECT_EQ(0, canvas.Count(CRect(parts.rcSymbol.right, 0, 700, 24), C(TITLE_COLOR_NORMAL)));

    // The height: the taller of the two fonts' glyphs, x 1.08, plus 2.
    const int h = GetTickTitleHeight(canvas.DC(), &m_textFont, &m_digitFont);
    // In integers 16 * 108 / 100 is 17, so the lower bound is 19; a font created with height -16
    // has character cells at least 16 pixels high.
    EXPECT_GE(h, 16 * 108 / 100 + 2);
    EXPECT_LT(h, 30);
}

} // namespace
