// Widths of quote table cells and captions, and how measured widths replace stored ones.
#include <gtest/gtest.h>

#include <vector>

#include "QuoteColumnWidth.h"

namespace {

// Digits 6 pixels a byte, text 10 pixels a byte ("國" is two bytes: 20).
class CFixedMeasure : public IQuoteTextMeasure
{
public:
    int DigitWidth(const CString& strText) const override { return 6 * strText.GetLength(); }
    int TextWidth(const CString& strText) const override { return 10 * strText.GetLength(); }
};

TEST(QuoteColumnWidthTest, CellTextWidthsByField)
{
    const CFixedMeasure m;   // d8 = 6, dC = 20
    QuoteWidthOptions on, off;
    off.bShowUpDownSymbol = FALSE;
    off.bShowSuttle = FALSE;
    struct Case
    {
        int nField;
        const char* pszText;
        const QuoteWidthOptions* pOptions;
        int nWidth;
    } cases[] = {
        {80, "12.34", &on, 80},           // 4 CJK characters, the text not measured
        {126, "x", &on, 72},              // 12 digits
        {159, "1", &on, 48},              // "000.0000"
        {78, "1.50", &on, 24 + 6 + 12},   // text, a digit and two for the up/down mark
        {78, "1.50", &off, 24 + 6 + 3},
        {79, "1.50", &on, 24 + 3},
        {103, "30.1", &on, 24 + 15},
        {158, "100", &on, 18 + 9},
        {38, "5", &on, 12 + 6},           // a "+" before a positive value
        {66, "-5", &on, 12 + 6},
        {66, "0", &on, 6 + 6},
        {1, "2330.TW", &on, 70 + 6},      // codes and names in the text font
        {2, "台積電", &on, 60 + 6},
        {52, "1234", &on, 24 + 6},
        {163, "1", &on, 6 + 6},
        {47, "x", &on, 54 + 3},           // "00:00:000"
        {3, "x", &on, 66},                // "1970/01/010"
        {48, "108.50", &on, 36 + 3 + 9},  // room for the extra mark
        {48, "108.50", &off, 36 + 3},
        {6, "108.50", &on, 36 + 3},       // every other field: half a digit
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.nWidth, MeasureQuoteCellText(c.nField, c.pszText, m, *c.pOptions))
            << "field " << c.nField << " text " << c.pszText;
}

TEST(QuoteColumnWidthTest, CaptionWidthLeavesRoomForTheSortMark)
{
    const CFixedMeasure m;
    EXPECT_EQ(40 + 16, MeasureQuoteHeader("成交", FALSE, m));
    EXPECT_EQ(40 + 16 + 20, MeasureQuoteHeader("成交", TRUE, m));
}

TEST(QuoteColumnWidthTest, MeasuredWidthsReplaceNarrowerOrAllWhenForced)
{
    CUIntArray stored;
    EXPECT_FALSE(MergeQuoteColumnWidths(stored, {0, 0}, TRUE)) << "nothing measured";
    EXPECT_EQ(0, stored.GetSize());

    EXPECT_TRUE(MergeQuoteColumnWidths(stored, {50, 0, 30}, FALSE));
    ASSERT_EQ(3, stored.GetSize());
    EXPECT_EQ(50u, stored[0]);
    EXPECT_EQ(0u, stored[1]);
    EXPECT_EQ(30u, stored[2]);

    EXPECT_TRUE(MergeQuoteColumnWidths(stored, {40, 20, 35}, FALSE));
    EXPECT_EQ(50u, stored[0]) << "a narrower width is kept out unless forced";
    EXPECT_EQ(20u, stored[1]);
    EXPECT_EQ(35u, stored[2]);

    EXPECT_TRUE(MergeQuoteColumnWidths(stored, {40, 0, 10}, TRUE));
    EXPECT_EQ(40u, stored[0]);
    EXPECT_EQ(20u, stored[1]) << "a column without a measured width keeps its own";
    EXPECT_EQ(10u, stored[2]);
}

} // namespace
