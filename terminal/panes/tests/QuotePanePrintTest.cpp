// Printing the quote table: the whole list over column groups and row pages into enhanced
// metafiles, the print colours by the device's colour count, the screen widths kept, and the
// screen layout drawn into another DC.
#include <afxwin.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "ColorSet.h"
#include "DibCanvas.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "MarketDataCalls.h"
#include "OVSaveBmp.h"
#include "PageTestHost.h"
#include "QuoteModeData.h"
#include "QuotePaneListFixture.h"
#include "QuotePaneWnd.h"
#include "ScriptedQuotes.h"
#include "MetafileText.h"
#include "StockList.h"
#include "TestFolder.h"
#include "TestQuoteData.h"
#include "ovTitle.h"

namespace
{
// The window argument is ignored and one static colour set is returned, so a call with NULL in a
// test reads the very object the fixture hands to the pane.
CColorSet* PrintScheme(CWnd*)
{
    static CColorSet s_colors;
    return &s_colors;
}

// The texts an enhanced metafile draws, in order.
int CALLBACK CollectPrintTexts(HDC, HANDLETABLE*, const ENHMETARECORD* pRec, int, LPARAM lParam)
{
    auto* pTexts = reinterpret_cast<std::vector<std::string>*>(lParam);
    std::string s;
    // Records for which the helper returns false add nothing, so the vector holds drawn texts in
    // drawing order.
    if (MetafileRecordText(pRec, s, CP_ACP))
        pTexts->push_back(s);
    // A nonzero result keeps the enumeration going; returning 0 would end it at this record.
    return 1;
}

// Matches substrings, so a symbol is found even with a suffix after it. For the negative checks
// this is strict: "ID" must not occur inside any drawn text.
bool Has(const std::vector<std::string>& v, const std::string& s)
{
    for (const std::string& t : v)
        if (t.find(s) != std::string::npos)
            return true;
    return false;
}

class QuotePanePrintTest : public QuotePaneListFixture
{
protected:
    // The eight fields become columns 0 to 7, and the tests rely on that order: 3 is Chg, 4 the
    // long caption, 7 Time. Adding or moving a field means changing those indexes.
    QuotePanePrintTest()
        : QuotePaneListFixture("qprint",
                               "[Fields]\r\n1=1;ID\r\n2=2;Name\r\n3=48;Price\r\n4=78;Chg\r\n"
                               "5=79;AVeryLongCaptionOfTheRatio\r\n6=51;Vol\r\n7=52;TVol\r\n8=47;Time\r\n",
                               PrintScheme)
    {
    }
    void SetUp() override
    {
        QuotePaneListFixture::SetUp();
        // An ASSERT in the base SetUp only leaves that function, so the failure has to be checked
        // here before the pane is created.
        if (HasFatalFailure())
            return;
        CreatePane();
        if (HasFatalFailure())
            return;
        // The list has 60 items. A screen holding fewer leaves some that only the print
        // preparation needs, which is what the later counts of 60 show.
        ASSERT_LT(m_pPane->GetScreenSize(), 60);
        ASSERT_TRUE(GetLargestTextFont() != NULL);
        // Row height in unscaled units; printed sizes multiply it by 3.
        m_nLine = GetLargestTextFont()->GetHeight() + 20;
    }
    // One printed page as an enhanced metafile on the screen's reference DC.
    HENHMETAFILE PrintPage(int nPage, int cx, int cy)
    {
        HDC hRef = ::GetDC(NULL);
        // CreateEnhMetaFile takes its frame in hundredths of a millimetre, hence the factor 100.
        // On a reference device 508 mm and 1920 pixels wide, cx = 1200 gives 1200 * 50800 / 1920 =
        // 31750, or 317.5 mm.
        const int nMmX = ::GetDeviceCaps(hRef, HORZSIZE) * 100, nPxX = ::GetDeviceCaps(hRef, HORZRES);
        const int nMmY = ::GetDeviceCaps(hRef, VERTSIZE) * 100, nPxY = ::GetDeviceCaps(hRef, VERTRES);
        RECT rcFrame = {0, 0, cx * nMmX / nPxX, cy * nMmY / nPxY};
        HDC hEmf = ::CreateEnhMetaFileA(hRef, NULL, &rcFrame, NULL);
        ::ReleaseDC(NULL, hRef);
        CDC dc;
        dc.Attach(hEmf);
        m_pPane->DrawForOutput(&dc, 3, nPage, 0, 0, cx, cy);
        // Detached so that the CDC destructor does not delete the handle, which CloseEnhMetaFile
        // still needs in order to yield the finished metafile.
        dc.Detach();
        // The caller owns the returned metafile and releases it with DeleteEnhMetaFile.
        return ::CloseEnhMetaFile(hEmf);
    }
    std::vector<std::string> Texts(HENHMETAFILE hEmf)
    {
        std::vector<std::string> texts;
        RECT rc = {0, 0, 100, 100};
        // The callback only reads the records and plays none, so this DC receives no drawing.
        HDC hDC = ::CreateCompatibleDC(NULL);
        ::EnumEnhMetaFile(hDC, hEmf, CollectPrintTexts, &texts, &rc);
        ::DeleteDC(hDC);
        return texts;
    }

    int m_nLine = 0;
};
} // namespace

TEST_F(QuotePanePrintTest, ThePaneAsksForScaleThree)
{
    int nScale = 0;
    EXPECT_TRUE(m_pPane->GetPrintScale(&nScale));
    EXPECT_EQ(3, nScale);
}

TEST_F(QuotePanePrintTest, PreparationLoadsEveryItemAndCountsGroupsTimesRowPages)
{
    CUIntArray before;
    // Copied by value, since the settings' own array is read again after the print preparation for
    // comparison.
    before.Copy(m_settings.GetColumnWidths());
    CRect rc;
    m_pPane->GetClientRect(&rc);
    CDibCanvas screenBefore(rc.Width(), rc.Height());
    m_pPane->DrawTo(screenBefore.DC(), 1);
    // Thirty rows a page: 30 units of 3 x (h + 20) each.
    const int nHeight = 30 * 3 * m_nLine + 5;
    const int nPages = m_pPane->CountPrintPages(3, 0, 0, 3 * 400, nHeight, FALSE, 9);
    EXPECT_EQ(30, m_pPane->GetPrintRowsPerPage());
    EXPECT_EQ(2, m_pPane->GetPrintRowPages());
    EXPECT_EQ(60, m_pPane->GetPrintRowCount());
    const int nGroups = m_pPane->GetPrintGroupCount();
    EXPECT_GE(nGroups, 2);
    EXPECT_EQ(nGroups * 2, nPages);
    // Every group fits the page: the running width stays below it past the group's first column.
    const std::vector<int>& starts = m_pPane->GetPrintGroupStarts();
    const std::vector<int>& widths = m_pPane->GetPrintWidths();
    // One entry more than there are groups: group g covers columns starts[g] up to but not
    // including starts[g + 1], and the last entry is the column count.
    ASSERT_EQ((size_t)nGroups + 1, starts.size());
    EXPECT_EQ(8, starts.back());
    for (int g = 0; g < nGroups; ++g)
    {
        int nSum = 0;
        for (int c = starts[g]; c < starts[g + 1]; ++c)
            nSum += 3 * widths[c];
        // A group of one column may be of any width. For others the limit is the page plus the
        // first column: with a first width of 80, 1200 + 240 = 1440 pixels.
        EXPECT_TRUE(starts[g + 1] - starts[g] == 1 || nSum < 3 * 400 + 3 * widths[starts[g]]) << g;
    }
    // The caption wider than its column widens the print column.
    CFontEntry* pFont = GetLargestTextFont();
    // Falls back to the digit width when the font reports no letter width; a zero here would empty
    // the check below of meaning.
    const int nChar = pFont->GetLetterWidth() > 0 ? pFont->GetLetterWidth() : pFont->GetDigitWidth();
    // The caption has 26 characters, so at 7 pixels each the column must be at least 26 * 7 + 20 =
    // 202 wide.
    EXPECT_GE(widths[4], (int)strlen("AVeryLongCaptionOfTheRatio") * nChar + 20);
    // The screen keeps its widths.
    ASSERT_EQ(before.GetSize(), m_settings.GetColumnWidths().GetSize());
    for (INT_PTR i = 0; i < before.GetSize(); ++i)
        EXPECT_EQ(before[i], m_settings.GetColumnWidths()[i]) << i;
    CDibCanvas screenAfter(rc.Width(), rc.Height());
    m_pPane->DrawTo(screenAfter.DC(), 1);
    EXPECT_TRUE(screenBefore.Snapshot() == screenAfter.Snapshot());
}

namespace
{
// The quote requests made (their item counts), passed on to the calls in force before.
std::vector<long>* g_pQuoteCounts = NULL;
MarketDataCalls g_before;
int CountingGetQuote(unsigned char* pBlock, long nSize, long nCount, const char* pszSource)
{
    // The pointer is null outside the counting test, so a later call cannot write to a vector that
    // has gone out of scope.
    if (g_pQuoteCounts)
        g_pQuoteCounts->push_back(nCount);
    return g_before.GetQuote(pBlock, nSize, nCount, pszSource);
}
}

TEST_F(QuotePanePrintTest, AfterTheLoadTheQuotesOfEveryItemAreFetchedAgain)
{
    std::vector<long> counts;
    g_pQuoteCounts = &counts;
    // Saved before the replacement is installed; taken afterwards, CountingGetQuote would forward
    // to itself without end.
    g_before = GetMarketDataCalls();
    MarketDataCalls calls = g_before;
    calls.GetQuote = CountingGetQuote;
    // With this entry null no background load can be started through the table, so the page count
    // has to finish without one.
    calls.BackProcAllItems = NULL;
    SetMarketDataCalls(&calls);
    m_pPane->CountPrintPages(3, 0, 0, 3 * 400, 30 * 3 * m_nLine, FALSE, 9);
    // Withdraws the table, which is a local variable, before the test returns.
    SetMarketDataCalls(NULL);
    g_pQuoteCounts = NULL;
    // One request for all sixty items, not only the screen's.
    ASSERT_EQ(1u, counts.size());
    EXPECT_EQ(60, counts[0]);
    EXPECT_EQ(60, m_pPane->GetPrintRowCount());
}

TEST_F(QuotePanePrintTest, AFontTallerThanThePagePrintsOneRowAPage)
{
    // A height of 10 is less than one scaled row, at least 3 * 20 = 60, so no whole row fits. One
    // row per page is still expected, giving 60 row pages for 60 items.
    const int nPages = m_pPane->CountPrintPages(3, 0, 0, 100000, 10, FALSE, 9);
    EXPECT_EQ(1, m_pPane->GetPrintRowsPerPage());
    EXPECT_EQ(60, m_pPane->GetPrintRowPages());
    EXPECT_EQ(60 * m_pPane->GetPrintGroupCount(), nPages);
}

TEST_F(QuotePanePrintTest, EachPageHoldsItsGroupsCaptionsAndRows)
{
    const int cx = 3 * 400, cy = 30 * 3 * m_nLine + 5;
    // Four pages mean at least two groups of two row pages, so the last group checked below
    // differs from the first.
    ASSERT_GE(m_pPane->CountPrintPages(3, 0, 0, cx, cy, FALSE, 9), 4);
    const std::vector<int>& starts = m_pPane->GetPrintGroupStarts();
    // Page numbers start at 1 and run through all row pages of a group before the next group:
    // pages 1 and 2 are the first group, 3 and 4 the second.
    HENHMETAFILE hFirst = PrintPage(1, cx, cy);
    ASSERT_TRUE(hFirst != NULL);
    std::vector<std::string> texts = Texts(hFirst);
    EXPECT_TRUE(Has(texts, "ID"));
    EXPECT_TRUE(Has(texts, "S00"));
    EXPECT_TRUE(Has(texts, "S29"));
    EXPECT_FALSE(Has(texts, "S30"));
    EXPECT_FALSE(Has(texts, "Time"));
    // The second row page of the first group.
    HENHMETAFILE hSecond = PrintPage(2, cx, cy);
    texts = Texts(hSecond);
    EXPECT_TRUE(Has(texts, "S30"));
    EXPECT_TRUE(Has(texts, "S59"));
    EXPECT_FALSE(Has(texts, "S29"));
    ::DeleteEnhMetaFile(hSecond);
    // The last group's first page: its own captions, no ID column.
    const int nGroups = m_pPane->GetPrintGroupCount();
    // Skips two pages for each earlier group; with three groups this is page 5.
    HENHMETAFILE hLast = PrintPage(2 * (nGroups - 1) + 1, cx, cy);
    texts = Texts(hLast);
    EXPECT_TRUE(Has(texts, "Time"));
    EXPECT_FALSE(Has(texts, "ID"));
    EXPECT_GT(starts[nGroups - 1], 0);
    ::DeleteEnhMetaFile(hLast);

    // The first page played into a bitmap: black frames on white; kept as a picture when asked.
    CDibCanvas canvas(cx / 3 + 40, cy / 3 + 40);
    RECT rc = {0, 0, canvas.Width(), canvas.Height()};
    ::PlayEnhMetaFile(canvas.DC()->GetSafeHdc(), hFirst, &rc);
    EXPECT_GT(canvas.Count(RGB(0, 0, 0)), 100);
    // Setting this variable to a file path writes page 1 at full size for viewing; unset, the step
    // is skipped.
    if (const char* pszOut = getenv("QUOTE_PRINT_BMP"))
    {
        CDibCanvas big(cx, cy);
        RECT rcBig = {0, 0, cx, cy};
        ::PlayEnhMetaFile(big.DC()->GetSafeHdc(), hFirst, &rcBig);
        // The bitmap is borrowed from the canvas DC and so is not deleted here.
        HBITMAP hBmp = (HBITMAP)::GetCurrentObject(big.DC()->GetSafeHdc(), OBJ_BITMAP);
        EXPECT_TRUE(SaveDIB(pszOut, hBmp, NULL));
    }
    ::DeleteEnhMetaFile(hFirst);
}

TEST_F(QuotePanePrintTest, TheChangeCellPrintsItsTriangleOnlyWithTheMarksOn)
{
    // One group on a wide page; page 1 drawn straight into a bitmap at scale 3.
    const int cx = 3 * 3000, cy = 30 * 3 * m_nLine + 5;
    // Two pages for 60 items at 30 a page means a single column group, so the column offsets below
    // can be summed from column 0.
    ASSERT_EQ(2, m_pPane->CountPrintPages(3, 0, 0, cx, cy, TRUE, 9));
    const std::vector<int>& widths = m_pPane->GetPrintWidths();
    const COLORREF crUp = PrintScheme(NULL)->GetColor(28);
    // The change cell (column 3) of S05 (row 6 under the captions): a rise of 0.50.
    const int x = 3 * (widths[0] + widths[1] + widths[2]), y = 3 * 6 * m_nLine;
    const int w = 3 * widths[3], h = 3 * m_nLine;
    // The triangle's side: half the font's height (the text starts right of it).
    const int nSide = std::max(4, GetLargestTextFont()->GetHeight() / 2);
    struct Case
    {
        int nMarks;
        bool bTriangle;
    } cases[] = {{1, true}, {0, false}};
    for (const Case& c : cases)
    {
        m_settings.SetShowUpDownSymbol(c.nMarks);
        // The bitmap ends just past the cell, while the draw call still gets the full page size so
        // that the layout matches the counted one.
        CDibCanvas canvas(x + w + 10, y + h + 10);
        ASSERT_EQ(1, m_pPane->DrawForOutput(canvas.DC(), 3, 1, 0, 0, cx, cy));
        int nLeft = 0, nAll = 0;
        // The margin of 3 pixels on each side keeps the cell's edges out of the count.
        for (int yy = y + 3; yy < y + h - 3; ++yy)
            for (int xx = x + 3; xx < x + w - 3; ++xx)
                if (canvas.Pixel(xx, yy) == crUp)
                {
                    ++nAll;
                    if (xx < x + 3 * (2 + nSide))
                        ++nLeft;
                }
        // Without this check the case with marks off would also pass on an empty cell.
        EXPECT_GT(nAll, 0) << "the text in the up colour, marks " << c.nMarks;
        EXPECT_EQ(c.bTriangle, nLeft > 0) << "the triangle at the cell's left, marks " << c.nMarks;
    }
}

TEST_F(QuotePanePrintTest, ThePrintColoursFollowTheDevicesColourCount)
{
    const int cx = 3 * 400, cy = 30 * 3 * m_nLine + 5;
    m_pPane->CountPrintPages(3, 0, 0, cx, cy, FALSE, 9);
    struct Case { int colors; COLORREF up, down; } cases[] = {
        {256, RGB(237, 27, 35), RGB(186, 217, 128)},
        {-1, PrintScheme(NULL)->GetColor(28), PrintScheme(NULL)->GetColor(33)},
        {65536, PrintScheme(NULL)->GetColor(28), PrintScheme(NULL)->GetColor(33)}};
    for (const Case& c : cases)
    {
        // Set before each page is drawn, because the colours are read back after the drawing.
        m_pPane->SetPrintColorCount(c.colors);
        ::DeleteEnhMetaFile(PrintPage(1, cx, cy));
        EXPECT_EQ(c.up, m_pPane->GetPrintUpColor()) << c.colors;
        EXPECT_EQ(c.down, m_pPane->GetPrintDownColor()) << c.colors;
    }
    // A print preview takes the scheme's colours on any device.
    m_pPane->CountPrintPages(3, 0, 0, cx, cy, TRUE, 9);
    m_pPane->SetPrintColorCount(256);
    ::DeleteEnhMetaFile(PrintPage(1, cx, cy));
    EXPECT_EQ(PrintScheme(NULL)->GetColor(28), m_pPane->GetPrintUpColor());
}

TEST_F(QuotePanePrintTest, DrawToGivesThePixelsOfThePanesOwnPaint)
{
    CRect rc;
    m_pPane->GetClientRect(&rc);
    // The unusual fill colour marks untouched pixels; a count of 0 afterwards proves that the
    // whole client area was painted.
    CDibCanvas drawn(rc.Width(), rc.Height(), RGB(1, 2, 3));
    m_pPane->DrawTo(drawn.DC(), 1);
    EXPECT_EQ(0, drawn.Count(RGB(1, 2, 3)));
    // The pane's own paint outside its children.
    CDibCanvas own(rc.Width(), rc.Height(), RGB(1, 2, 3));
    m_pPane->Draw(own.DC());
    std::vector<CRect> children;
    for (CWnd* pChild = m_pPane->GetWindow(GW_CHILD); pChild; pChild = pChild->GetWindow(GW_HWNDNEXT))
    {
        // Hidden children cover nothing, so their area stays in the comparison.
        if (!(pChild->GetStyle() & WS_VISIBLE))
            continue;
        CRect rcChild;
        pChild->GetWindowRect(&rcChild);
        // Brings the rectangle into the pane's client coordinates, which are also the bitmap's
        // pixel coordinates.
        m_pPane->ScreenToClient(&rcChild);
        children.push_back(rcChild);
    }
    int nOutside = 0, nDiffer = 0;
    for (int y = 0; y < rc.Height(); ++y)
        for (int x = 0; x < rc.Width(); ++x)
        {
            bool bInChild = false;
            // PtInRect leaves out the right and bottom edges, so exactly the child's own pixels
            // are skipped.
            for (const CRect& r : children)
                bInChild |= r.PtInRect(CPoint(x, y)) != FALSE;
            if (bInChild)
                continue;
            ++nOutside;
            nDiffer += drawn.Pixel(x, y) != own.Pixel(x, y) ? 1 : 0;
        }
    // Guards against an empty comparison when the children cover the whole pane.
    EXPECT_GT(nOutside, 0);
    EXPECT_EQ(0, nDiffer);
    // Each grid as it paints itself, where it lies.
    for (int g = 0; g < m_pPane->GetGridCount(); ++g)
    {
        CQuoteGridWnd* pGrid = m_pPane->GetGrid(g);
        CRect rcGrid;
        pGrid->GetWindowRect(&rcGrid);
        m_pPane->ScreenToClient(&rcGrid);
        // The grid paints from its own origin, so its pixel (x, y) is compared with the pane
        // picture shifted by the grid's left and top.
        CDibCanvas grid(rcGrid.Width(), rcGrid.Height(), RGB(1, 2, 3));
        pGrid->DrawAll(grid.DC());
        int nGridDiffer = 0;
        for (int y = 0; y < rcGrid.Height(); ++y)
            for (int x = 0; x < rcGrid.Width(); ++x)
                nGridDiffer += grid.Pixel(x, y) != drawn.Pixel(rcGrid.left + x, rcGrid.top + y) ? 1 : 0;
        EXPECT_EQ(0, nGridDiffer) << g;
    }
    // Straight into the DC without a back buffer: the same picture.
    CDibCanvas straight(rc.Width(), rc.Height(), RGB(1, 2, 3));
    m_pPane->DrawPaneImage(straight.DC(), 1);
    EXPECT_TRUE(straight.Snapshot() == drawn.Snapshot());
}
