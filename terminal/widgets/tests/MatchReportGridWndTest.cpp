/*
 * Puts a real report grid into a test pane and checks its column layout, scrolling and painting.
 * The fixture installs a colour scheme lookup before it creates the windows, and the tests then
 * size the grid with MoveWindow, feed it through AddRecords and send it scroll and key messages.
 * Expected widths and heights come from the grid's own measurements (Needs, HeightOfRows), so the
 * layout checks do not depend on the size of a particular font. Painting is checked by drawing
 * into a bitmap and reading pixels back.
 */
#include "MatchReportGridWnd.h"
#include "DibCanvas.h"
#include "ReportTestPane.h"
#include "TSTestPane.h"
#include "Utility.h"

#include <gtest/gtest.h>

namespace {

// The lookup is a plain function that cannot see the fixture, so the scheme reaches it through
// this global. It points at the running test's m_scheme and is NULL between tests.
CColorSet* g_pGridScheme = NULL;
CColorSet* GridSchemeLookup(CWnd*)
{
    return g_pGridScheme;
}

class ReportGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FillCellTestScheme(m_scheme);
        g_pGridScheme = &m_scheme;
        SetFrameColorSetLookup(GridSchemeLookup);
        ASSERT_TRUE(m_pane.CreateEx(0, AfxRegisterWndClass(0), "report pane", WS_POPUP | WS_VISIBLE, 0, 0, 900, 400,
                                    NULL, NULL));
        ASSERT_EQ(0, m_grid.Create(&m_pane, CRect(0, 0, 900, 300), 7010));
        m_grid.InitColumns();
    }
    void TearDown() override
    {
        // The child window goes before its parent. The lookup and the global are cleared last,
        // while m_scheme still exists, so no later window can be given the scheme of a finished
        // test.
        m_grid.DestroyWindow();
        m_pane.DestroyWindow();
        SetFrameColorSetLookup(NULL);
        g_pGridScheme = NULL;
    }
    std::vector<int> Needs()
    {
        CClientDC dc(&m_grid);
        std::vector<int> need;
        for (int i = 0; i < 8; ++i)
            need.push_back(m_grid.MeasureColumn(&dc, i));
        return need;
    }
    // A snapshot: it has to be fetched again after each MoveWindow, since the layout changes
    // widths and visibility.
    GridColumn Column(int i)
    {
        GridColumn col;
        m_grid.GetColumnInfo(i, &col);
        return col;
    }
    void AddRecords(int n)
    {
        CMsgSymbol msg("R1", "0012345");
        CStringArray lines;
        for (int i = 0; i < n; ++i)
            lines.Add(SecuritiesLine(88, 12345, "A0001", '0', '0', i % 2 ? 'S' : 'B', "2330", 100, 1, ReportTime(i)));
        msg.AppendLines(lines);
        m_grid.AddReports(&msg);
    }
    // The height that shows exactly nRows rows.
    int HeightOfRows(int nRows) { return m_grid.GetHeaderHeight() + nRows * m_grid.GetRowHeight() + 2; }

    CColorSet m_scheme;
    CMatchReportTestPane m_pane;
    CMatchReportGridWnd m_grid;
};

TEST_F(ReportGridTest, EightColumnsWithTheirCaptionsAndTheScrollBarAsAChild)
{
    ASSERT_EQ(8, m_grid.GetColumnCount());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(LoadResText(50262 + i), Column(i).strTitle);
    EXPECT_EQ("\xAE\xC9\xB6\xA1", Column(0).strTitle); // 時間
    EXPECT_EQ(9192, m_grid.GetScrollBar().GetDlgCtrlID());
    EXPECT_EQ(m_grid.GetSafeHwnd(), ::GetParent(m_grid.GetScrollBar().GetSafeHwnd()));
    EXPECT_FALSE(m_grid.GetScrollBar().IsWindowVisible());
    const std::vector<int> need = Needs();
    for (int n : need)
        EXPECT_GT(n, 0);
    // The row height is that of "國" in the text font.
    CFontEntry* pText = m_pane.GetMatchReportFont(0);
    EXPECT_EQ(pText->MeasureText(NULL, "\xB0\xEA").cy + 3, m_grid.GetRowHeight());
}

TEST_F(ReportGridTest, NarrowingHidesQuantityPriceSideNameActionAccountInThatOrder)
{
    const std::vector<int> need = Needs();
    const int order[] = {7, 6, 5, 4, 3, 2};
    int nTotal = 0;
    for (int n : need)
        nTotal += n;
    // nWidth is the least width at which the columns still shown fit. If the needs add up to 400
    // and column 7 needs 50, then 400 shows all, 399 hides column 7, and the next limit is 350, so
    // 349 hides column 6.
    int nWidth = nTotal;
    m_grid.MoveWindow(0, 0, nWidth, 300);
    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(Column(i).bShown) << i;
    for (int k = 0; k < 6; ++k) {
        SCOPED_TRACE(k);
        m_grid.MoveWindow(0, 0, nWidth - 1, 300);
        for (int i = 0; i < 8; ++i) {
            bool bHidden = false;
            for (int j = 0; j <= k; ++j)
                bHidden = bHidden || order[j] == i;
            EXPECT_EQ(!bHidden, Column(i).bShown != FALSE) << "column " << i;
        }
        nWidth -= need[order[k]];
    }
    // Columns 0 and 1 are not in the hiding order and stay even when nothing fits.
    m_grid.MoveWindow(0, 0, 5, 300);
    EXPECT_TRUE(Column(0).bShown);
    EXPECT_TRUE(Column(1).bShown);
    EXPECT_FALSE(Column(2).bShown);
}

TEST_F(ReportGridTest, SpareWidthIsSharedEquallyAndTheRemainderGoesToQuantity)
{
    const std::vector<int> need = Needs();
    int nTotal = 0;
    for (int n : need)
        nTotal += n;
    // The spare width is 59 pixels: 59 / 8 gives each column 7, and the 3 left over go to column
    // 7, whose right edge then meets the grid's.
    m_grid.MoveWindow(0, 0, nTotal + 8 * 7 + 3, 300);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(need[i] + 7, Column(i).nWidth) << i;
    EXPECT_EQ(need[7] + 7 + 3, Column(7).nWidth);
    EXPECT_EQ(nTotal + 8 * 7 + 3, Column(7).rect.right);
}

TEST_F(ReportGridTest, PagesLinesAndThumbScrollByRowsWithinTheRecords)
{
    m_grid.MoveWindow(0, 0, 900, HeightOfRows(10));
    ASSERT_EQ(10, m_grid.GetVisibleRowCount(0));
    AddRecords(25);
    ASSERT_EQ(25, m_grid.GetRecords().GetCount());
    EXPECT_TRUE(m_grid.GetScrollBar().IsWindowVisible());
    CRect rcBar;
    m_grid.GetScrollBar().GetWindowRect(&rcBar);
    m_grid.ScreenToClient(&rcBar);
    EXPECT_EQ(CRect(900 - 16, 0, 900, HeightOfRows(10)), rcBar);

    struct Step
    {
        int nFrom, nCode, nPos, nTo;
    };
    // With 25 records and 10 visible rows the top row can be at most 15. A page down from 10 would
    // reach 20 and stops at 15, as does a thumb position of 40; a page up from 7 stops at 0.
    const Step steps[] = {{10, SB_PAGEDOWN, 0, 15}, {15, SB_LINEDOWN, 0, 15}, {0, SB_THUMBPOSITION, 40, 15},
                          {0, SB_THUMBTRACK, 7, 7},  {7, SB_PAGEUP, 0, 0},       {3, SB_LINEUP, 0, 2},
                          {0, SB_PAGEDOWN, 0, 10},   {0, SB_LINEUP, 0, 0}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.nCode);
        m_grid.SetTopRow(s.nFrom);
        // WM_VSCROLL takes the code in the low word and the thumb position in the high word; the
        // handle says that a scroll bar control sent it, not the window's own bar.
        m_grid.SendMessage(WM_VSCROLL, MAKEWPARAM(s.nCode, s.nPos), (LPARAM)m_grid.GetScrollBar().GetSafeHwnd());
        EXPECT_EQ(s.nTo, m_grid.GetTopRow());
        EXPECT_EQ(s.nTo, m_grid.GetScrollBar().GetScrollPos());
    }
    // nMax is the last record, not the count. By the Win32 rule the furthest position is nMax -
    // nPage + 1, here 24 - 10 + 1 = 15, which agrees with the limit above.
    EXPECT_EQ(24, m_grid.GetLastScrollInfo().nMax);
    EXPECT_EQ(10u, m_grid.GetLastScrollInfo().nPage);

    // Keys scroll while the bar is shown; Space goes to the pane.
    m_grid.SetTopRow(0);
    m_grid.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(10, m_grid.GetTopRow());
    m_grid.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(11, m_grid.GetTopRow());
    m_grid.SendMessage(WM_KEYDOWN, VK_SPACE, 0);
    // A posted key arrives only when messages are dispatched, so they are pumped until the pane
    // has recorded one.
    PumpUntil([&] { return !m_pane.keys.empty(); }, 2000);
    ASSERT_EQ(1u, m_pane.keys.size());
    EXPECT_EQ((UINT)VK_SPACE, m_pane.keys[0]);
}

TEST_F(ReportGridTest, ThumbFortyShowsRecordsFifteenToTwentyFour)
{
    m_grid.MoveWindow(0, 0, 900, HeightOfRows(10));
    AddRecords(25);
    m_grid.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 40), (LPARAM)m_grid.GetScrollBar().GetSafeHwnd());
    ASSERT_EQ(15, m_grid.GetTopRow());
    // Rows alternate their backgrounds; record 15 is a sell (odd), drawn in the side's colour.
    CDibCanvas canvas(900, HeightOfRows(10));
    m_grid.PrintTo(canvas.DC(), 1);
    RECT rcRow;
    ASSERT_TRUE(m_grid.GetRowRect(9, &rcRow));
    EXPECT_EQ(CellTestColor(59), canvas.Pixel(1, rcRow.top + 1));
    // The last visible row holds record 24, the oldest (09:00:00 is record 24 in display order).
    CMatchReportRecord rec;
    ASSERT_TRUE(m_grid.GetRecords().GetRecord(m_grid.GetTopRow() + 9, &rec));
    EXPECT_EQ("09:00:00", rec.GetTimeText());
    // The scroll bar is printed at its place.
    EXPECT_EQ(CFlatScrollbar::GetStyleColor(0, CFlatScrollbar::PartTrack), canvas.Pixel(900 - 8, HeightOfRows(10) / 3));
}

TEST_F(ReportGridTest, GrowingUntilAllFitHidesTheScrollBarAndShowsFromRecordZero)
{
    m_grid.MoveWindow(0, 0, 900, HeightOfRows(10));
    AddRecords(25);
    m_grid.SetTopRow(15);
    m_grid.MoveWindow(0, 0, 900, HeightOfRows(20));
    // Twenty rows now fit, so the top row falls from 15 to 25 - 20 = 5 to leave no empty rows at
    // the bottom. Thirty rows hold all 25 records, which leaves nothing to scroll.
    EXPECT_EQ(5, m_grid.GetTopRow());
    EXPECT_TRUE(m_grid.GetScrollBar().IsWindowVisible());
    m_grid.MoveWindow(0, 0, 900, HeightOfRows(30));
    EXPECT_EQ(0, m_grid.GetTopRow());
    EXPECT_FALSE(m_grid.GetScrollBar().IsWindowVisible());
    m_grid.RemoveAllReports();
    EXPECT_EQ(0, m_grid.GetRecords().GetCount());
}

TEST_F(ReportGridTest, ACaptionInAColumnNarrowerThanItsSampleShowsDots)
{
    CFontEntry* pText = m_pane.GetMatchReportFont(0);
    CDibCanvas probe(10, 10);
    CFont* pOld = probe.DC()->SelectObject(pText->GetFont());
    const int nClip = probe.DC()->GetTextExtent("\xB0\xEA...").cx;
    // The old font goes back first, because GDI does not delete a font that is still selected into
    // a DC.
    probe.DC()->SelectObject(pOld);
    const int nHeight = m_grid.GetHeaderHeight();
    // Both bitmaps are drawn through the same column at the same size, so they can differ in
    // nothing but the title.
    auto draw = [&](int nWidth, const CString& strTitle, CDibCanvas& canvas) {
        m_grid.SetColumnTitle(4, strTitle);
        CRect rc(0, 0, nWidth, nHeight);
        m_grid.DrawHeaderCell(4, &rc, canvas.DC());
    };
    const CString strCaption = LoadResText(50266);
    // The limit is one character with its dots plus 6 pixels. One pixel below it the caption must
    // look exactly like a bare "...", and 30 above it must not.
    for (int nWidth : {nClip + 6 - 1, nClip + 6 + 30}) {
        SCOPED_TRACE(nWidth);
        CDibCanvas a(nWidth, nHeight), b(nWidth, nHeight);
        draw(nWidth, strCaption, a);
        draw(nWidth, "...", b);
        bool bSame = true;
        for (int y = 0; y < nHeight; ++y)
            for (int x = 0; x < nWidth; ++x)
                bSame = bSame && a.Pixel(x, y) == b.Pixel(x, y);
        EXPECT_EQ(nWidth < nClip + 6, bSame);
        // Heading background inside the 3-D frame.
        EXPECT_EQ(CellTestColor(52), a.Pixel(0, 0));
        EXPECT_EQ(CellTestColor(50), a.Pixel(1, 1));
    }
}

TEST_F(ReportGridTest, WithoutSettingsNothingIsLaidOutOrMeasured)
{
    m_pane.bSettings = FALSE;
    CClientDC dc(&m_grid);
    EXPECT_EQ(0, m_grid.MeasureColumn(&dc, 0));
    EXPECT_EQ(0, m_grid.GetTextHeight());
    // This width dates from the layout made while the settings were still there; resizing without
    // them must leave it alone.
    const int nOld = Column(0).nWidth;
    m_grid.MoveWindow(0, 0, 300, 200);
    EXPECT_EQ(nOld, Column(0).nWidth);
}

} // namespace
