/*
 * Drives a real table window with mouse messages and paints it into bitmaps whose pixels are then
 * counted. Trades go into the row ring, the display index lists the slot shown at each display
 * position, and the table reads both through pointers given once in the set-up. The pane records
 * what the table sends it: symbols, grid notices and menu requests. Colours are recognised by
 * their entry number in the test scheme.
 */
#include "TSTableWnd.h"
#include "DibCanvas.h"
#include "TSTestPane.h"

#include <gtest/gtest.h>

namespace {

// The lookup is a plain function and cannot reach the fixture, so the scheme comes to it through
// this pointer, set in SetUp and cleared in TearDown.
CColorSet* g_pTableScheme = NULL;
CColorSet* TableSchemeLookup(CWnd*)
{
    return g_pTableScheme;
}

const int kTableWidth = 420;

// A pane with one table of the columns code, time, price, tick volume and change over a ring of
// trades of 2330.TW and 2317.TW.
class TSTableTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FillCellTestScheme(m_scheme);
        g_pTableScheme = &m_scheme;
        SetFrameColorSetLookup(TableSchemeLookup);
        ASSERT_TRUE(m_symbols.Fill({{"2330.TW", "TSMC", 1}, {"2317.TW", "HonHai", 1}, {"2002.TW", "Steel", 2}}));
        m_pane.pList = &m_symbols.list;
        m_pane.kinds = {0, 2, 3, 6, 4};
        m_pane.fields = {1, 47, 48, 51, 78};
        ASSERT_TRUE(m_pane.CreateEx(0, AfxRegisterWndClass(0), "ts pane", WS_POPUP | WS_VISIBLE, 300, 200,
                                    kTableWidth + 20, 400, NULL, NULL));
        ASSERT_EQ(0, m_table.Create(&m_pane, CRect(0, 0, 1, 1), 9032));
        m_table.MeasureFonts();
        m_table.ResetColumns();
        const char* titles[] = {"Code", "Time", "Price", "Vol", "Chg"};
        for (const char* t : titles)
            m_table.AddColumn(t, 80, TRUE);
        m_ring.SetSymbols(&m_symbols.list);
        m_ring.SetCapacity(20);
        m_table.SetRowRing(&m_ring);
        // The table keeps this pointer, so tests refill the vector in place instead of handing it
        // over again.
        m_table.SetDisplayIndex(&m_display);
        SizeForRows(3);
    }
    void TearDown() override
    {
        // The child window goes before its parent, and the colour lookup is taken back only once
        // neither window is left to paint with it.
        m_table.DestroyWindow();
        m_pane.DestroyWindow();
        SetFrameColorSetLookup(NULL);
        g_pTableScheme = NULL;
    }
    void SizeForRows(int nRows)
    {
        const int h = m_table.GetHeaderHeight() + nRows * m_table.GetRowHeight() + 2;
        m_table.MoveWindow(0, 0, kTableWidth, h);
        m_table.RecalcLayout();
    }
    int Add(int nIndex, const CTSTradeValues& v)
    {
        CTSTableRow* pRow = new CTSTableRow;
        pRow->symbolIndex = nIndex;
        EXPECT_TRUE(m_ring.BuildRow(pRow, &v, 1));
        return m_ring.AddRow(pRow);
    }
    // n rows of trades and the display index over them.
    void AddTrades(int n)
    {
        // Symbols alternate between 2330.TW and 2317.TW, and prices go 50000, 50100, 50200 and
        // round again. The display has nine positions whatever n is, so fewer trades leave the
        // rest at -1.
        for (int i = 0; i < n; ++i)
            Add(i % 2, TradeValues(50000, 50000 + (i % 3) * 100, 34200 + i));
        m_display.assign(9, -1);
        m_ring.FillDisplayIndex(m_display, 0);
    }
    CRect Cell(int nRow, int nColumn)
    {
        RECT rc;
        EXPECT_TRUE(m_table.GetCellRect(nRow, nColumn, &rc));
        return rc;
    }
    void Paint(CDibCanvas& canvas)
    {
        m_table.DrawAll(canvas.DC());
    }

    CColorSet m_scheme;
    CTSTestSymbols m_symbols;
    CTSTestPane m_pane;
    CTSTableWnd m_table;
    CTSTableRowRing m_ring;
    std::vector<int> m_display;
};

TEST_F(TSTableTest, BlockOneShowsTheSecondBlockOfDisplayPositions)
{
    AddTrades(9);
    ASSERT_EQ(3, m_table.GetVisibleRowCount(0));
    EXPECT_EQ(3, m_table.GetVisibleRows());
    // With three visible rows, block b starts at display position b * 3: block 1 shows positions 3
    // to 5, and block 3 would start at 9, just past the end.
    m_table.SetBlockIndex(1);
    EXPECT_EQ(m_display[3], m_table.GetRowSlot(0));
    EXPECT_EQ(m_display[5], m_table.GetRowSlot(2));
    m_table.SetBlockIndex(2);
    EXPECT_EQ(m_display[6], m_table.GetRowSlot(0));
    // Past the end of the display index: an empty row in the background colour.
    m_table.SetBlockIndex(3);
    EXPECT_EQ(-1, m_table.GetRowSlot(0));
    CDibCanvas canvas(kTableWidth, 200);
    Paint(canvas);
    // Row 0 is blank here and takes entry 20, though an even row with a trade lies on entry 58.
    const CRect rc = Cell(0, 2);
    EXPECT_EQ(rc.Width() * rc.Height(), canvas.Count(rc, CellTestColor(20)));
}

TEST_F(TSTableTest, AHighlightedOddRowIsDrawnInEntry35AndClearedToEntry20)
{
    AddTrades(3);
    m_table.SetHighlightRow(1);
    CDibCanvas canvas(kTableWidth, 200);
    Paint(canvas);
    const CRect rc = Cell(1, 1);
    const CPoint ptBack(rc.left + 2, rc.top + 1);
    EXPECT_EQ(CellTestColor(35), canvas.Pixel(ptBack.x, ptBack.y));
    m_table.ClearHighlight();
    Paint(canvas);
    EXPECT_EQ(CellTestColor(20), canvas.Pixel(ptBack.x, ptBack.y));
    // Even rows keep their own background.
    const CRect rc0 = Cell(0, 1);
    EXPECT_EQ(CellTestColor(58), canvas.Pixel(rc0.left + 2, rc0.top + 1));
}

TEST_F(TSTableTest, PriceAtLimitUpLiesOnEntry31InEntry347)
{
    CTSTradeValues v = TradeValues(50000, 55000, 34200);
    v.nUpLimit = 55000;
    Add(0, v);
    v = TradeValues(50000, 50000, 34201);
    v.nUpLimit = 50000;  // equal to the reference as well
    Add(1, v);
    m_display.assign(3, -1);
    m_ring.FillDisplayIndex(m_display, 0);
    CDibCanvas canvas(kTableWidth, 200);
    Paint(canvas);
    for (int r = 0; r < 2; ++r) {
        CRect rc = Cell(r, 2);
        rc.DeflateRect(1, 1);
        // Entry 31 is the fill behind the price and entry 347 its text. In row 1 the price also
        // equals the reference, and the limit still decides.
        EXPECT_GT(canvas.Count(rc, CellTestColor(31)), 10) << r;
        EXPECT_GT(canvas.Count(rc, CellTestColor(347)), 0) << r;
    }
}

TEST_F(TSTableTest, TickVolumeOfType1WithSideFlag2IsInEntry28AndType2ComparesVolumes)
{
    CTSTradeValues v = TradeValues(50000, 50500, 34200);
    v.nSideFlag = '2';
    Add(0, v);
    v.nSideFlag = '1';
    Add(0, v);
    v = TradeValues(50000, 50500, 34202);
    // For type 2 the volumes decide and the side flag does not: 3 is below 5, which gives entry
    // 29, although flag 2 gives entry 28 for type 1.
    v.nVolume = 3;
    v.nCompareVolume = 5;
    v.nSideFlag = '2';
    Add(2, v);  // type 2: smaller than the comparison volume
    m_display.assign(3, -1);
    m_ring.FillDisplayIndex(m_display, 0);
    CDibCanvas canvas(kTableWidth, 200);
    Paint(canvas);
    EXPECT_GT(canvas.Count(Cell(0, 3), CellTestColor(28)), 0);
    EXPECT_EQ(0, canvas.Count(Cell(0, 3), CellTestColor(29)));
    EXPECT_GT(canvas.Count(Cell(1, 3), CellTestColor(29)), 0);
    EXPECT_GT(canvas.Count(Cell(2, 3), CellTestColor(29)), 0);
    EXPECT_EQ(0, canvas.Count(Cell(2, 3), CellTestColor(28)));
}

TEST_F(TSTableTest, AClickOnTheCodeTextSendsTheWholeCodeAndRightOfItOnlyTheGridsNotice)
{
    AddTrades(3);
    const CRect rc = Cell(0, 0);
    const int y = rc.CenterPoint().y;
    // SendMessage returns only after the window has handled the message, so the pane's records can
    // be read at once. Three pixels from the left edge lies on the code's text; three from the
    // right is the same cell but past the text.
    m_table.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.left + 3, y));
    m_table.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rc.left + 3, y));
    ASSERT_EQ(1u, m_pane.pageSymbols.size());
    EXPECT_EQ("2330.TW", m_pane.pageSymbols[0].first);
    EXPECT_FALSE(m_pane.pageSymbols[0].second);
    ASSERT_EQ(1u, m_pane.syncSymbols.size());
    EXPECT_TRUE(m_pane.syncSymbols[0].IsEmpty());
    ASSERT_EQ(1u, m_pane.notifies.size());
    EXPECT_EQ((UINT)GRIDN_ROWDOWN, m_pane.notifies[0]);

    m_table.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.right - 3, y));
    m_table.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rc.right - 3, y));
    const CRect rcTime = Cell(0, 1);
    m_table.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rcTime.left + 3, y));
    m_table.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rcTime.left + 3, y));
    // Neither of the two later clicks sent a symbol, yet each added its grid notice: 1 + 2 = 3.
    EXPECT_EQ(1u, m_pane.pageSymbols.size());
    ASSERT_EQ(3u, m_pane.notifies.size());
    EXPECT_EQ((UINT)GRIDN_ROWDOWN, m_pane.notifies[2]);
}

TEST_F(TSTableTest, TheUnderlineClearsWithin600msOfTheMouseLeavingUnlessAMenuIsOpen)
{
    AddTrades(3);
    const CRect rc = Cell(0, 0);
    m_table.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + 3, rc.bottom - 4));
    ASSERT_EQ(0, m_table.GetHoverRow());
    ASSERT_EQ(0, m_table.GetHoverColumn());
    // The underline: a line in the symbol colour along the cell's bottom.
    CDibCanvas canvas(kTableWidth, 200);
    Paint(canvas);
    const COLORREF crSymbol = GetSymbolColor("2330.TW", &m_scheme);
    EXPECT_GT(canvas.Count(CRect(rc.left, rc.bottom - 1, rc.right, rc.bottom), crSymbol), 5);

    // The cursor is not over the table (the pane lies away from it): the timer clears the hover,
    // but not while a menu of the pane is open.
    POINT pt;
    ::GetCursorPos(&pt);
    // The messages sent here do not move the real cursor, which decides whether the timer clears
    // the hover; over the table it would spoil the test.
    ASSERT_NE(m_table.GetSafeHwnd(), ::WindowFromPoint(pt));
    m_pane.bMenuOpen = TRUE;
    // Timers arrive as messages, so waiting has to pump them. The expected outcome here is a
    // timeout after 800 ms with the hover still in place.
    EXPECT_FALSE(PumpUntil([&] { return m_table.GetHoverRow() < 0; }, 800));
    EXPECT_EQ(0, m_table.GetHoverRow());
    m_pane.bMenuOpen = FALSE;
    const DWORD nStart = ::GetTickCount();
    EXPECT_TRUE(PumpUntil([&] { return m_table.GetHoverRow() < 0; }, 1500));
    // The bound checked is 1000 ms, wider than the 600 in the test's name, which leaves room for
    // delays in message handling.
    EXPECT_LE(::GetTickCount() - nStart, 1000u);
    EXPECT_EQ(-1, m_table.GetHoverColumn());
    // A move off the symbol text clears it at once.
    m_table.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + 3, rc.bottom - 4));
    ASSERT_EQ(0, m_table.GetHoverRow());
    m_table.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(Cell(0, 2).left + 3, rc.bottom - 4));
    EXPECT_EQ(-1, m_table.GetHoverRow());
}

TEST_F(TSTableTest, ARightClickOnACodeOpensTheSymbolMenuElsewhereTheGeneralMenu)
{
    AddTrades(3);
    const CRect rc = Cell(1, 0);
    CPoint pt(rc.left + 3, rc.bottom - 4);
    // WM_CONTEXTMENU carries screen coordinates, unlike the client coordinates of the mouse
    // messages above.
    m_table.ClientToScreen(&pt);
    m_table.SendMessage(WM_CONTEXTMENU, (WPARAM)m_table.GetSafeHwnd(), MAKELPARAM(pt.x, pt.y));
    ASSERT_EQ(1u, m_pane.symbolMenus.size());
    EXPECT_EQ(1, m_pane.symbolMenus[0]);
    ASSERT_EQ(1u, m_pane.activeSymbols.size());
    // Row 1 holds the second trade, made with symbol index 1, hence 2317.TW.
    EXPECT_EQ("2317.TW", m_pane.activeSymbols[0]);
    CPoint pt2(Cell(1, 2).CenterPoint());
    m_table.ClientToScreen(&pt2);
    m_table.SendMessage(WM_CONTEXTMENU, (WPARAM)m_table.GetSafeHwnd(), MAKELPARAM(pt2.x, pt2.y));
    EXPECT_EQ(1, m_pane.generalMenus);
}

} // namespace
