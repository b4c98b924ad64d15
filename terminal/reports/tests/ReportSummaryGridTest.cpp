// The report summary grid: its text rules, and what it draws into a memory DC at several widths.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <set>
#include <string>

#include <ovCommon.h>

#include "DibCanvas.h"
#include "ReportSummaryGrid.h"

namespace {

// Figure i takes its caption from string 40202 + i, so the six figures need the unbroken run 40202
// to 40207. The expected captions further down are loaded by the same sum.
const UINT kSummaryFirstCaption = 40202;   // six short captions in a row

// The text rules are static functions of the space left, the unit width pw and the text, so they
// are checked here without a DC. The rows of the table sit on both sides of the thresholds: 6 and
// 7 around pw - 2, 8 and 9 around pw, 16 and 17 around 2 pw, 31 and 32 just below and at 4 pw.
TEST(ReportSummaryGridRules, NarrowBoxesShowDotsOrNothing)
{
    const int pw = 8;
    struct Case
    {
        int nSpace;
        const char* pszCaption;
        const char* pszSeparator;
        const char* pszShortValue;   // "12" (narrower than 3 pw)
        const char* pszLongValue;    // "123456789" (wider)
        const char* pszSecond;       // with values
        // Kept in the bracketed form of the column above. The loop strips the brackets before
        // comparing, so "(9)" here stands for a bare "9".
        const char* pszSecondAlone;  // without values
    } cases[] = {
        {5, "", "", "", "", "", ""},
        {6, "", "", "", "", "", ""},              // pw - 2: still nothing
        {7, "", "", ".", ".", ".", "."},
        {8, "", "", ".", ".", ".", "(9)"},        // pw: still a dot with values
        {9, ".", ".", "12", ".", "(9)", "(9)"},
        {13, ".", ".", "12", ".", "(9)", "(9)"},
        {14, ".", ":", "12", ".", "(9)", "(9)"},  // s = pw - 2
        {16, ".", ":", "12", ".", "(9)", "(9)"},  // 2 pw
        {17, "Cap", ":", "12", "..", "(9)", "(9)"},
        {31, "Cap", ":", "12", "..", "(9)", "(9)"},
        {32, "Cap", ":", "12", "123456789", "(9)", "(9)"},   // 4 pw
    };
    for (const Case& c : cases)
    {
        // Receives the alignment from both calls below. It is compared only where the result is a
        // caption dot (right) or a colon (centred); for the other results the table makes no
        // demand.
        UINT nAlign = 0;
        EXPECT_STREQ(CReportSummaryGrid::CaptionText(c.nSpace, pw, "Cap", &nAlign), c.pszCaption) << c.nSpace;
        if (CString(c.pszCaption) == ".")
        {
            EXPECT_EQ(nAlign, (UINT)DT_RIGHT);
        }
        EXPECT_STREQ(CReportSummaryGrid::SeparatorText(c.nSpace, pw, &nAlign), c.pszSeparator) << c.nSpace;
        if (CString(c.pszSeparator) == ":")
        {
            EXPECT_EQ(nAlign, (UINT)DT_CENTER);
        }
        // The last argument is the measured width of the text. "12" is given 16, below 3 pw = 24,
        // and is shown whole from a space of 9 on, although 16 does not fit there.
        EXPECT_STREQ(CReportSummaryGrid::ValueText(c.nSpace, pw, "12", 2 * pw), c.pszShortValue) << c.nSpace;
        // A width of exactly 3 pw = 24 already counts as long. It shows "." from 7, ".." from 17
        // and the whole text only from 32, so at 31 it is still dots although 24 would fit.
        EXPECT_STREQ(CReportSummaryGrid::ValueText(c.nSpace, pw, "123456789", 3 * pw), c.pszLongValue) << c.nSpace;
        // The flag tells whether values stand before the second text. With them a space of 8 gives
        // a dot and 9 gives "(9)"; without them 8 is already enough for the text.
        EXPECT_STREQ(CReportSummaryGrid::SecondText(c.nSpace, pw, "9", TRUE), c.pszSecond) << c.nSpace;
        CString strAlone = CReportSummaryGrid::SecondText(c.nSpace, pw, "9", FALSE);
        // Without values the text stands alone.
        CString strExpected = c.pszSecondAlone;
        if (strExpected == "(9)")
            strExpected = "9";
        EXPECT_STREQ(strAlone, strExpected) << c.nSpace;
    }
}

TEST(ReportSummaryGridRules, TextsAndLayoutKeepTheirDefaults)
{
    CReportSummaryGrid grid;
    // The arguments are columns, figures and texts per figure. Six figures in three columns make
    // the two rows expected below.
    EXPECT_TRUE(grid.SetLayout(3, 6, 2));
    EXPECT_FALSE(grid.HasValues());
    EXPECT_FALSE(grid.HasSecondValues());
    CString values[6] = {"1", "2", "3", "4", "5", "6"};
    EXPECT_TRUE(grid.SetTexts(values, NULL, NULL));
    EXPECT_TRUE(grid.HasValues());
    EXPECT_FALSE(grid.HasSecondValues());
    // The second texts can be set by a call of their own, with NULL for the values.
    EXPECT_TRUE(grid.SetTexts(NULL, values, NULL));
    EXPECT_TRUE(grid.HasSecondValues());
    EXPECT_EQ(grid.GetRows(), 2);
    // Going back to one text per figure must make the second texts given above count as absent.
    grid.SetLayout(3, 6, 1);
    EXPECT_FALSE(grid.HasSecondValues());   // one text per figure
}

// Supplies the two fonts that Draw takes by pointer. They are members so that they outlive all the
// drawing in a test.
class ReportSummaryGridDrawTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LOGFONTA lf = {};
        lf.lfHeight = -13;
        lf.lfCharSet = CHINESEBIG5_CHARSET;
        // Without smoothing, a glyph pixel has exactly the text colour. The pixel scans compare
        // colours for equality, so blended edge pixels would fail them.
        lf.lfQuality = NONANTIALIASED_QUALITY;
        strcpy(lf.lfFaceName, "細明體");
        ASSERT_TRUE(m_captionFont.CreateFontIndirect(&lf));
        // The value font reuses the same LOGFONT: face, character set and quality stay, and only
        // the height and the weight change.
        lf.lfHeight = -12;
        lf.lfWeight = FW_BOLD;
        ASSERT_TRUE(m_valueFont.CreateFontIndirect(&lf));
    }
    CFont m_captionFont;
    CFont m_valueFont;
};

// Takes 0 to 5 and does not check the index. The six colours must differ from each other and from
// white, because the scan finds the figure from the colour of a pixel. None is the default blue,
// so a figure drawn in that colour by mistake is caught too.
COLORREF ColorOf(int i)
{
    static const COLORREF colors[] = {RGB(200, 0, 0), RGB(0, 150, 0),  RGB(0, 0, 200),
                                      RGB(150, 0, 150), RGB(0, 120, 120), RGB(120, 120, 0)};
    return colors[i];
}

// Draws three layouts at seven widths and checks the same result in two ways: through the boxes
// and texts the grid reports, and through the pixels on the canvas.
TEST_F(ReportSummaryGridDrawTest, TextsNeverOverlapAndEachFigureKeepsItsColour)
{
    struct Layout
    {
        int nColumns, nItems, nTexts;
    } layouts[] = {{3, 6, 2}, {3, 3, 1}, {3, 6, 1}};
    const int widths[] = {640, 420, 300, 200, 120, 60, 24};
    CString values[6] = {"12,345", "-678", "90,123,456", "1", "0", "3.25%"};
    CString seconds[6] = {"1,000", "22", "333", "4,444", "5", "66.6%"};
    COLORREF colors[6];
    for (int i = 0; i < 6; i++)
        colors[i] = ColorOf(i);
    for (const Layout& l : layouts)
    {
        for (int nWidth : widths)
        {
            // Names the layout and the width in the output of a failure inside the loops.
            SCOPED_TRACE(testing::Message() << l.nColumns << "," << l.nItems << "," << l.nTexts << " width " << nWidth);
            CReportSummaryGrid grid;
            grid.SetLayout(l.nColumns, l.nItems, l.nTexts);
            ASSERT_TRUE(grid.SetTexts(values, l.nTexts == 2 ? seconds : NULL, colors));
            // The canvas leaves 10 pixels free at the left and right of the rectangle and 4 above
            // and below, so that drawing past its edges lands where the scan can see it.
            CDibCanvas canvas(nWidth + 20, 80);
            CRect rect(10, 4, 10 + nWidth, 76);
            ASSERT_TRUE(grid.Draw(rect, canvas.DC(), &m_captionFont, &m_valueFont, kSummaryFirstCaption));

            // Boxes that show a text are apart from each other and inside the rectangle.
            std::vector<std::pair<int, CRect>> drawn;
            for (int i = 0; i < l.nItems; i++)
            {
                for (int b = 0; b < CReportSummaryGrid::BOX_COUNT; b++)
                {
                    // A box without a text draws nothing, so its position is not held to the rules
                    // below.
                    if (grid.GetDrawnText(i, b).IsEmpty())
                        continue;
                    CRect rc = grid.GetBox(i, b);
                    EXPECT_GE(rc.left, rect.left);
                    EXPECT_LE(rc.right, rect.right);
                    for (const auto& other : drawn)
                    {
                        CRect rcBoth;
                        // IntersectRect returns FALSE when the common area is empty, so boxes that
                        // merely share an edge pass. Earlier boxes of the same figure are in the
                        // list as well, so a caption may not run into its own value either.
                        EXPECT_FALSE(rcBoth.IntersectRect(rc, other.second))
                            << "figure " << i << " box " << b << " meets figure " << other.first;
                    }
                    drawn.push_back({i, rc});
                }
            }
            // Every coloured pixel is in a drawn box of the figure of that colour.
            std::set<int> seen;
            // The scan covers the whole canvas, margins included.
            for (int y = 0; y < canvas.Height(); y++)
            {
                for (int x = 0; x < canvas.Width(); x++)
                {
                    COLORREF cr = canvas.Pixel(x, y);
                    if (cr == RGB(255, 255, 255))
                        continue;
                    int nFigure = -1;
                    // Only the figures of this layout are searched. With three figures, a pixel in
                    // the colour of the fourth counts as unknown and fails.
                    for (int i = 0; i < l.nItems; i++)
                        if (cr == colors[i])
                            nFigure = i;
                    ASSERT_GE(nFigure, 0) << "colour " << std::hex << cr << " at " << std::dec << x << "," << y;
                    bool bInside = false;
                    // PtInRect leaves out the right and bottom edges, so a pixel at x == right is
                    // already outside the box.
                    for (const auto& d : drawn)
                        bInside = bInside || (d.first == nFigure && d.second.PtInRect(CPoint(x, y)));
                    ASSERT_TRUE(bInside) << "figure " << nFigure << " at " << x << "," << y;
                    seen.insert(nFigure);
                }
            }
            if (nWidth >= 420)
            {
                // Wide enough: every figure is there whole, in its colour.
                EXPECT_EQ((int)seen.size(), l.nItems);
                for (int i = 0; i < l.nItems; i++)
                {
                    CString strCaption;
                    strCaption.LoadString(kSummaryFirstCaption + i);
                    EXPECT_STREQ(grid.GetDrawnText(i, CReportSummaryGrid::BOX_CAPTION), strCaption) << i;
                    EXPECT_STREQ(grid.GetDrawnText(i, CReportSummaryGrid::BOX_SEPARATOR), ":") << i;
                    EXPECT_STREQ(grid.GetDrawnText(i, CReportSummaryGrid::BOX_VALUE), values[i]) << i;
                    if (l.nTexts == 2)
                        EXPECT_STREQ(grid.GetDrawnText(i, CReportSummaryGrid::BOX_SECOND), "(" + seconds[i] + ")") << i;
                    else
                        EXPECT_STREQ(grid.GetDrawnText(i, CReportSummaryGrid::BOX_SECOND), "") << i;
                }
            }
            // The texts follow the rules for the space left to the right edge.
            const int nRows = grid.GetRows();
            for (int i = 0; i < l.nItems; i++)
            {
                CRect rcCaption = grid.GetBox(i, CReportSummaryGrid::BOX_CAPTION);
                // Figures fill the columns from top to bottom, so the row is i % nRows. With two
                // rows figure 3 is in the second row (3 % 2 = 1) and its top is one line height
                // below the rectangle's top.
                EXPECT_EQ(rcCaption.top, rect.top + (i % nRows) * rcCaption.Height()) << i;
                CString strCaption = grid.GetDrawnText(i, CReportSummaryGrid::BOX_CAPTION);
                if (!rcCaption.IsRectEmpty())
                {
                    CString strFull;
                    strFull.LoadString(kSummaryFirstCaption + i);
                    // A caption is never cut in the middle: it is whole, a dot or nothing.
                    EXPECT_TRUE(strCaption.IsEmpty() || strCaption == "." || strCaption == strFull) << i;
                }
                CString strValue = grid.GetDrawnText(i, CReportSummaryGrid::BOX_VALUE);
                EXPECT_TRUE(strValue.IsEmpty() || strValue == "." || strValue == ".." || strValue == values[i])
                    << i << " " << (LPCTSTR)strValue;
            }
        }
    }
}

// Shrinks the rectangle pixel by pixel, so that the last of three columns passes the thresholds of
// the text rules, and compares the drawn value with ValueText.
TEST_F(ReportSummaryGridDrawTest, NarrowingRectangleTurnsTheLastColumnIntoDots)
{
    CReportSummaryGrid grid;
    grid.SetLayout(3, 3, 1);
    CString values[3] = {"123,456,789", "123,456,789", "123,456,789"};
    ASSERT_TRUE(grid.SetTexts(values, NULL, NULL));
    CDibCanvas canvas(420, 40);
    CDC* pDC = canvas.DC();
    // The widths must be measured in the value font for the expected text to agree with what Draw
    // chooses. The old font goes back into the DC before the grid draws.
    CFont* pOld = pDC->SelectObject(&m_valueFont);
    const int pw = pDC->GetTextExtent(CString("(")).cx;
    const int nValueWidth = pDC->GetTextExtent(values[2]).cx;
    pDC->SelectObject(pOld);
    // The rules compare the space with pw - 2, which would be zero or less for a smaller unit.
    ASSERT_GT(pw, 2);
    std::set<std::string> captions, separators, valueTexts;
    for (int nWidth = 400; nWidth >= 3; nWidth--)
    {
        CRect rect(0, 0, nWidth, 30);
        grid.Draw(rect, pDC, &m_captionFont, &m_valueFont, kSummaryFirstCaption);
        const CRect rcValue = grid.GetBox(2, CReportSummaryGrid::BOX_VALUE);
        const CString strValue = grid.GetDrawnText(2, CReportSummaryGrid::BOX_VALUE);
        if (!rcValue.IsRectEmpty())
        {
            // The space that counts runs from the left of the value box to the right edge of the
            // whole rectangle; the width of the box itself is not used.
            EXPECT_STREQ(strValue, CReportSummaryGrid::ValueText(rect.right - rcValue.left, pw, values[2], nValueWidth))
                << nWidth;
        }
        valueTexts.insert((LPCTSTR)strValue);
        captions.insert((LPCTSTR)grid.GetDrawnText(2, CReportSummaryGrid::BOX_CAPTION));
        separators.insert((LPCTSTR)grid.GetDrawnText(2, CReportSummaryGrid::BOX_SEPARATOR));
    }
    EXPECT_TRUE(valueTexts.count((LPCTSTR)values[2]));
    // The sets gather what was shown over all widths. They prove that the sweep really went
    // through these stages and did not stay on one side of a threshold.
    EXPECT_TRUE(captions.count("."));
    EXPECT_TRUE(captions.count(""));
    EXPECT_TRUE(separators.count(":"));

    // The default colour is blue.
    canvas.Fill(RGB(255, 255, 255));
    // NULL for the colours selects the default. The canvas was made white first because the sweep
    // above has drawn on it many times.
    grid.SetTexts(values, NULL, NULL);
    grid.Draw(CRect(0, 0, 400, 30), pDC, &m_captionFont, &m_valueFont, kSummaryFirstCaption);
    bool bBlue = false;
    for (int y = 0; y < 30 && !bBlue; y++)
        for (int x = 0; x < 400 && !bBlue; x++)
            bBlue = canvas.Pixel(x, y) == RGB(0, 0, 255);
    EXPECT_TRUE(bBlue);
}

TEST_F(ReportSummaryGridDrawTest, RowsBelowTheRectangleAreNotDrawn)
{
    CReportSummaryGrid grid;
    grid.SetLayout(3, 6, 1);
    CString values[6] = {"1", "2", "3", "4", "5", "6"};
    ASSERT_TRUE(grid.SetTexts(values, NULL, NULL));
    CDibCanvas canvas(600, 60);
    // Room for one line only: the second row stays empty.
    ASSERT_TRUE(grid.Draw(CRect(0, 0, 600, 18), canvas.DC(), &m_captionFont, &m_valueFont, kSummaryFirstCaption));
    // The height of a caption box is the line height. The first row must fit into the 18 pixels,
    // or the expectation that its captions are shown would not hold.
    const int nLine = grid.GetBox(0, CReportSummaryGrid::BOX_CAPTION).Height();
    ASSERT_GT(nLine, 0);
    ASSERT_LE(nLine, 18);
    for (int i = 0; i < 6; i++)
    {
        // Two rows filled column by column put the odd figures 1, 3 and 5 into the second row.
        bool bSecondRow = i % 2 == 1;
        EXPECT_EQ(grid.GetDrawnText(i, CReportSummaryGrid::BOX_CAPTION).IsEmpty(), bSecondRow) << i;
    }
    // Starts at the first pixel line below the rectangle, so a second row drawn past its bottom
    // would show here.
    for (int y = 18; y < 60; y++)
        for (int x = 0; x < 600; x++)
            ASSERT_EQ(canvas.Pixel(x, y), RGB(255, 255, 255)) << x << "," << y;
}

} // namespace
