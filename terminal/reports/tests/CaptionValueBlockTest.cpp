// The caption and value block drawn into a memory DC with the margin summary's captions.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <algorithm>

#include "CaptionValueBlock.h"
#include "DibCanvas.h"

namespace {

const UINT kFirstCaption = 50020;
// The canvas background: a pixel of any other colour counts as drawn.
const COLORREF kWhite = RGB(255, 255, 255);
// One colour per item, none of them red or blue.
const COLORREF kItemColors[8] = {RGB(0, 128, 0),   RGB(128, 128, 0), RGB(0, 128, 128), RGB(128, 0, 128),
                                 RGB(64, 64, 64),  RGB(0, 200, 0),   RGB(200, 200, 0), RGB(0, 200, 200)};

class CaptionValueBlockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without antialiasing each text pixel has exactly the colour asked for, which the exact
        // comparisons in these tests rely on.
        ASSERT_TRUE(captionFont.CreateFont(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                           NONANTIALIASED_QUALITY, 0, "MingLiU"));
        ASSERT_TRUE(valueFont.CreateFont(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0,
                                         NONANTIALIASED_QUALITY, 0, "Arial"));
        // The text at index 5 is the status, the one value that Draw's status argument can turn
        // red.
        const char* const texts[8] = {"9801234", "1,234,567.00", "185.20%", "500,000", "120,000",
                                      "正常", "1,500,000", "880,000"};
        for (int i = 0; i < 8; i++)
            values[i] = texts[i];
        // Three columns for eight items: the tests below find items 0 to 2 in the first, 3 and 4
        // in the second, and 5 to 7 in the third.
        block.SetCounts(3, 8, 0);
    }
    // The line height the block uses: the taller of the two fonts' lines.
    int LineHeight()
    {
        // The canvas can be tiny because DT_CALCRECT measures the text and draws nothing.
        CDibCanvas probe(4, 4);
        CRect a(0, 0, 0, 0), b(0, 0, 0, 0);
        CFont* pOld = probe.DC()->SelectObject(&captionFont);
        probe.DC()->DrawText("帳號", &a, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        probe.DC()->SelectObject(&valueFont);
        probe.DC()->DrawText("9801234", &b, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        // The old font goes back before the canvas is destroyed, so the fixture's font is not left
        // selected in it.
        probe.DC()->SelectObject(pOld);
        return std::max(a.Height(), b.Height());
    }
    // Leftmost and rightmost column holding a pixel of the colour; -1 when none.
    static std::pair<int, int> Span(CDibCanvas& c, COLORREF clr)
    {
        // Columns are scanned from left to right and the inner loop stops at the first hit, so the
        // first matching column sets nMin and the last one nMax. Hits in columns 10 and 14 give
        // {10, 14}.
        int nMin = -1, nMax = -1;
        for (int x = 0; x < c.Width(); x++)
            for (int y = 0; y < c.Height(); y++)
                if (c.Pixel(x, y) == clr)
                {
                    if (nMin < 0)
                        nMin = x;
                    nMax = x;
                    break;
                }
        return {nMin, nMax};
    }
    static bool RowsBlank(CDibCanvas& c, int nTop, int nBottom)
    {
        // The bottom row is excluded, and rows past the canvas are skipped rather than read.
        for (int y = nTop; y < nBottom && y < c.Height(); y++)
            for (int x = 0; x < c.Width(); x++)
                if (c.Pixel(x, y) != kWhite)
                    return false;
        return true;
    }

    CFont captionFont, valueFont;
    CString values[8];
    CCaptionValueBlock block;
};

// Draws the same values with status 0 and 1. Red may appear with 0 alone, while the other items
// keep the colours they were given whatever the status.
TEST_F(CaptionValueBlockTest, StatusZeroDrawsTheSixthValueRed)
{
    ASSERT_TRUE(block.SetValues(values, kItemColors));
    EXPECT_FALSE(block.IsCaptionsOnly());
    for (int nStatus : {0, 1})
    {
        CDibCanvas canvas(700, 80, kWhite);
        // Taken before drawing to show afterwards that Draw put back the font it found.
        const HGDIOBJ hFontBefore = ::GetCurrentObject(canvas.Hdc(), OBJ_FONT);
        const COLORREF clrBefore = canvas.DC()->GetTextColor();
        EXPECT_TRUE(block.Draw(CRect(0, 0, 700, 80), canvas.DC(), &captionFont, &valueFont, kFirstCaption, nStatus));
        EXPECT_EQ(nStatus == 0, canvas.Count(RGB(255, 0, 0)) > 0) << nStatus;
        // Item 5 keeps its colour for its caption, and for its value with status 1.
        EXPECT_GT(canvas.Count(kItemColors[5]), 0);
        for (int i = 0; i < 8; i++)
            if (i != 5)
            {
                EXPECT_GT(canvas.Count(kItemColors[i]), 0) << i;
            }
        // The DC's own font is back.
        EXPECT_EQ(hFontBefore, ::GetCurrentObject(canvas.Hdc(), OBJ_FONT));
        (void)clrBefore;
    }
}

TEST_F(CaptionValueBlockTest, WithoutColoursEveryItemIsBlue)
{
    ASSERT_TRUE(block.SetValues(values, NULL));
    CDibCanvas canvas(700, 80, kWhite);
    block.Draw(CRect(0, 0, 700, 80), canvas.DC(), &captionFont, &valueFont, kFirstCaption, 1);
    const int nBlue = canvas.Count(RGB(0, 0, 255));
    EXPECT_GT(nBlue, 100);
    // Pixels that are not white must equal the blue ones in number, so no other colour was drawn
    // anywhere.
    EXPECT_EQ(700 * 80 - canvas.Count(kWhite), nBlue);
}

TEST_F(CaptionValueBlockTest, AnItemWhoseRowReachesTheBottomIsNotDrawn)
{
    ASSERT_TRUE(block.SetValues(values, kItemColors));
    const int dy = LineHeight();
    // Guards the arithmetic below against a font that failed to measure.
    ASSERT_GT(dy, 4);
    // The first column's third row ends at 2 h + dy (h = 3 dy / 2): with the area ending there it
    // is left out, and so are the second and third columns' last rows, which end no higher.
    const int nBottom = 2 * ((3 * dy) / 2) + dy;
    // With dy = 15 the row pitch is 22 and the area ends at 2 * 22 + 15 = 59. The canvas is 90
    // high, so 31 rows remain below in which any spill would show.
    CDibCanvas cut(700, 6 * dy, kWhite);
    block.Draw(CRect(0, 0, 700, nBottom), cut.DC(), &captionFont, &valueFont, kFirstCaption, 1);
    // Items 2, 4 and 7 are the last of their columns; the ones above them must still be drawn.
    EXPECT_EQ(0, cut.Count(kItemColors[2]));
    EXPECT_EQ(0, cut.Count(kItemColors[4]));
    EXPECT_EQ(0, cut.Count(kItemColors[7]));
    for (int i : {0, 1, 3, 5, 6})
        EXPECT_GT(cut.Count(kItemColors[i]), 0) << i;
    // Items are left out whole, so not even a part of one may cross the area's bottom.
    EXPECT_TRUE(RowsBlank(cut, nBottom, 6 * dy));
    // One pixel more and the first column's third row is drawn.
    CDibCanvas whole(700, 6 * dy, kWhite);
    // This pins the limit: a row ending exactly at the bottom is dropped, and one ending a pixel
    // above it is kept.
    block.Draw(CRect(0, 0, 700, nBottom + 1), whole.DC(), &captionFont, &valueFont, kFirstCaption, 1);
    EXPECT_GT(whole.Count(kItemColors[2]), 0);
}

TEST_F(CaptionValueBlockTest, NoColumnStartsLeftOfThePreviousValueCell)
{
    struct Case
    {
        int nWidth;
        bool bValues;
    };
    // Widths from roomy to too narrow, with and without values, since the value cells are what
    // pushes the next column right.
    const Case cases[] = {{900, true}, {420, true}, {250, true}, {900, false}, {200, false}};
    for (const Case& c : cases)
    {
        // A fresh block for each case, so that no values or layout carry over from the one before.
        CCaptionValueBlock b;
        b.SetCounts(3, 8, 0);
        ASSERT_TRUE(b.SetValues(c.bValues ? values : NULL, kItemColors));
        CDibCanvas canvas(c.nWidth, 80, kWhite);
        b.Draw(CRect(0, 0, c.nWidth, 80), canvas.DC(), &captionFont, &valueFont, kFirstCaption, 1);
        // Start values that any real column replaces: -1 for a maximum, and 10000, beyond the
        // widest canvas of 900, for a minimum.
        int nRight1 = -1, nLeft2 = 10000, nRight2 = -1, nLeft3 = 10000;
        for (int i : {0, 1, 2})
            nRight1 = std::max(nRight1, Span(canvas, kItemColors[i]).second);
        for (int i : {3, 4})
        {
            const auto s = Span(canvas, kItemColors[i]);
            // Span gives -1 for an item that was not drawn. That is harmless to a maximum but
            // would win every minimum, so it is skipped here.
            if (s.first >= 0)
                nLeft2 = std::min(nLeft2, s.first);
            nRight2 = std::max(nRight2, s.second);
        }
        for (int i : {5, 6, 7})
        {
            const auto s = Span(canvas, kItemColors[i]);
            if (s.first >= 0)
                nLeft3 = std::min(nLeft3, s.first);
        }
        // Both columns must have been found, or the comparison after this would pass on the start
        // values alone.
        ASSERT_GE(nRight1, 0) << c.nWidth;
        ASSERT_LT(nLeft2, 10000) << c.nWidth;
        EXPECT_GT(nLeft2, nRight1) << c.nWidth << (c.bValues ? " values" : " captions");
        // Without values the third column packs against the second's captions only.
        if (c.bValues && nLeft3 < 10000)
        {
            EXPECT_GT(nLeft3, nRight2) << c.nWidth << (c.bValues ? " values" : " captions");
        }
        // A wide enough area shows the third column.
        if (c.nWidth >= 420)
        {
            EXPECT_LT(nLeft3, 10000) << c.nWidth;
        }
    }
}

// A third of 900 is 300, so the second and third columns are expected from 300 and 600. The 20
// pixels allowed leave room for the blank edge in front of a glyph.
TEST_F(CaptionValueBlockTest, AWideAreaSpreadsTheColumnsByThirds)
{
    ASSERT_TRUE(block.SetValues(values, kItemColors));
    CDibCanvas canvas(900, 80, kWhite);
    block.Draw(CRect(0, 0, 900, 80), canvas.DC(), &captionFont, &valueFont, kFirstCaption, 1);
    // An item that is missing gives -1, which fails the lower bound below.
    const int nLeft2 = std::min(Span(canvas, kItemColors[3]).first, Span(canvas, kItemColors[4]).first);
    const int nLeft3 = std::min({Span(canvas, kItemColors[5]).first, Span(canvas, kItemColors[6]).first,
                                 Span(canvas, kItemColors[7]).first});
    EXPECT_GE(nLeft2, 300);
    EXPECT_LT(nLeft2, 320);
    EXPECT_GE(nLeft3, 600);
    EXPECT_LT(nLeft3, 620);
}

TEST_F(CaptionValueBlockTest, CaptionsOnlyDrawCaptionsAndColons)
{
    // Null values switch the block to captions only, and null colours make it use its own blue.
    ASSERT_TRUE(block.SetValues(NULL, NULL));
    EXPECT_TRUE(block.IsCaptionsOnly());
    CDibCanvas canvas(900, 80, kWhite);
    // Status 0 is passed on purpose: it would turn a sixth value red if there were one.
    block.Draw(CRect(0, 0, 900, 80), canvas.DC(), &captionFont, &valueFont, kFirstCaption, 0);
    // No red: the sixth value is empty.
    EXPECT_EQ(0, canvas.Count(RGB(255, 0, 0)));
    EXPECT_GT(canvas.Count(RGB(0, 0, 255)), 100);
    // Unprepared blocks draw nothing.
    CCaptionValueBlock unprepared;
    CDibCanvas blank(100, 40, kWhite);
    // This block had neither SetCounts nor SetValues, so Draw reports FALSE and leaves the canvas
    // white.
    EXPECT_FALSE(unprepared.Draw(CRect(0, 0, 100, 40), blank.DC(), &captionFont, &valueFont, kFirstCaption, 0));
    EXPECT_EQ(100 * 40, blank.Count(kWhite));
}

} // namespace
