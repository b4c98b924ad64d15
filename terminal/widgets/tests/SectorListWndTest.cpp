/*
 * Runs the sector list window against a fake pane that supplies members, settings and fonts and
 * records what the list asks of it. The fixture creates both as real windows, with the colour
 * scheme reaching them through a global pointer that has to be set first. A test adds members and
 * changes settings, calls Rebuild to bring the list up to date, then reads back columns, cell
 * texts or painted pixels. Input is simulated by sending window messages straight to the list, and
 * the results are checked in the list and in the pane's records. A setting or width changed after
 * Rebuild takes effect at the next RecalcLayout.
 */
#include "SectorListWnd.h"
#include "CellTestScheme.h"
#include "DibCanvas.h"
#include "SectorTestPane.h"

#include <gtest/gtest.h>

namespace {

// Points into the running fixture, so it is set in SetUp and put back to NULL in TearDown before
// that fixture goes away.
CColorSet* g_pSectorScheme = NULL;
CColorSet* SectorSchemeLookup(CWnd*)
{
    return g_pSectorScheme;
}

// Dispatches this thread's window messages for about dwMs milliseconds. WM_TIMER is only produced
// when the queue is read, so a plain Sleep would leave timers standing still.
void Pump(DWORD dwMs)
{
    const DWORD start = ::GetTickCount();
    MSG msg;
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 it
    // gives 0x20, that is 32 ms.
    while (::GetTickCount() - start < dwMs)
    {
        while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessage(&msg);
        }
        ::Sleep(10);
    }
}

class SectorListTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FillCellTestScheme(m_scheme);
        g_pSectorScheme = &m_scheme;
        SetFrameColorSetLookup(SectorSchemeLookup);
        // A fatal failure here makes gtest skip the test body but still run TearDown, where
        // DestroyWindow on a window that was not created simply returns FALSE.
        ASSERT_TRUE(m_pane.CreateEx(0, AfxRegisterWndClass(0), "sector pane", WS_POPUP | WS_VISIBLE, 0, 0, 900, 600,
                                    NULL, NULL));
        // With this turnover the members made by AddMembers have shares of 1, 2, 3 percent and so
        // on, since member i trades 10000 * (i + 1).
        m_pane.SetMarket(1000000);
        ASSERT_EQ(0, m_list.Create(&m_pane, CRect(0, 0, 0, 0), 8421));
    }
    void TearDown() override
    {
        // The child goes before its parent, and the scheme lookup is removed only after both
        // windows are gone, so a message during destruction still finds a scheme.
        m_list.DestroyWindow();
        m_pane.DestroyWindow();
        SetFrameColorSetLookup(NULL);
        g_pSectorScheme = NULL;
    }
    void AddMembers(int n)
    {
        // Changes cycle through falling, flat and rising: i = 0 gives -50 and -120, i = 1 gives 0
        // and 0, i = 2 gives 50 and 120. The codes start at 10.TW.
        for (int i = 0; i < n; ++i)
        {
            CString id, name;
            id.Format("%02d.TW", 10 + i);
            name.Format("M%d", i);
            m_pane.AddMember(id, name, (i % 3 - 1) * 50, (i % 3 - 1) * 120, 10000 * (i + 1), "0.005");
        }
    }
    // The pane's rebuild: header, rows, heights, columns, values, layout, rotation.
    void Rebuild(int cx, int cy)
    {
        // The size comes first because the layout further down decides from the width which
        // columns fit. Members and settings must be in place before the call, as the row count is
        // taken from the pane here.
        m_list.MoveWindow(0, 0, cx, cy);
        m_list.SetHeaderVisible(TRUE);
        m_list.SetFirstRow(0);
        m_list.SetRowCount(m_pane.GetMemberCount());
        m_list.UpdateTextHeight();
        m_list.SetupColumns();
        m_list.SetColumnLayout();
        m_list.UpdateScrollInfo();
        m_list.SetSortColumn(-1);
        m_list.LoadAverageShares();
        m_list.RefreshAll();
        m_list.RecalcLayout();
        m_list.LayoutScrollBar();
        m_list.ApplyRotationSettings();
    }
    // Collects the indices in ascending order, so the result can be compared directly with a
    // sorted list of expected columns.
    std::vector<int> ShownColumns()
    {
        std::vector<int> shown;
        for (int i = 0; i < m_list.GetColumnCount(); ++i)
        {
            GridColumn col;
            m_list.GetColumnInfo(i, &col);
            if (col.bShown)
                shown.push_back(i);
        }
        return shown;
    }
    int ColumnWidth(int i)
    {
        GridColumn col;
        m_list.GetColumnInfo(i, &col);
        return col.nWidth;
    }
    // Draws into a memory bitmap instead of the screen. The white fill wipes the previous picture,
    // so pixels counted after a second call belong to that call alone.
    void Paint(CDibCanvas& canvas)
    {
        canvas.Fill(RGB(255, 255, 255));
        m_list.DrawAll(canvas.DC());
    }

    CColorSet m_scheme;
    CSectorTestPane m_pane;
    CSectorListWnd m_list;
};

// Works out the exact width at which each column has to give way from the sample widths, so the
// test does not depend on the font's real measurements.
TEST_F(SectorListTest, NarrowingDropsColumnsInOrderAndTheNameFillsTheWidth)
{
    AddMembers(3);
    m_pane.settings.nShowChart = 1;
    m_pane.settings.nLayout = 1;
    Rebuild(1200, 300);
    ASSERT_EQ(10, m_list.GetColumnCount());
    std::vector<int> expect = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    EXPECT_EQ(expect, ShownColumns());
    // The order in which columns give way, least important first. Columns 0 and 9 are missing
    // because they stay at any width.
    const int drop[] = {1, 3, 4, 5, 8, 7, 6, 2};
    int needed = 0;
    for (int i = 0; i < 10; ++i)
        needed += m_list.MeasureSample(i);
    // needed holds the sample widths of the columns still shown. If they add up to 500 and column
    // 1 takes 60, a width of 499 drops column 1 and the next round tries 439.
    for (int c : drop)
    {
        // One pixel short of what the shown columns need drops exactly the next column.
        m_list.MoveWindow(0, 0, needed - 1, 300);
        m_list.RecalcLayout();
        needed -= m_list.MeasureSample(c);
        expect.erase(std::find(expect.begin(), expect.end(), c));
        EXPECT_EQ(expect, ShownColumns()) << "dropping " << c;
    }
    m_list.MoveWindow(0, 0, 20, 300);
    m_list.RecalcLayout();
    EXPECT_EQ((std::vector<int>{0, 9}), ShownColumns()) << "the name and chart columns stay";

    m_pane.settings.nShowChart = 0;
    m_pane.settings.nLayout = 0;
    Rebuild(300, 300);
    m_list.MoveWindow(0, 0, 30, 300);
    m_list.RecalcLayout();
    EXPECT_EQ(std::vector<int>{0}, ShownColumns());
    EXPECT_EQ(30, ColumnWidth(0)) << "the name alone fills the width";
}

// An entry of nShowField belongs to the column one higher, so entry 7 hides column 8. Setting
// nLayout to 1 overrides that entry, and RecalcLayout alone is enough to bring the column back.
TEST_F(SectorListTest, LayoutOneShowsTheLastColumnWhateverShowField)
{
    AddMembers(3);
    m_pane.settings.nShowField[7] = 0;
    Rebuild(1200, 300);
    std::vector<int> shown = ShownColumns();
    EXPECT_EQ(shown.end(), std::find(shown.begin(), shown.end(), 8));
    m_pane.settings.nLayout = 1;
    m_list.RecalcLayout();
    shown = ShownColumns();
    EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), 8));
}

// The last argument of GetCellText receives a colour entry: 29 for the negative values here, 27
// for an unchanged price, and 21 for dashes and for a share equal to its average.
TEST_F(SectorListTest, CellTextsAndColours)
{
    m_pane.SetMarket(10000);
    m_pane.AddMember("01.TW", "A", 50, 1001, 1500, "0.165");     // share 15, average 16.5: -1.50
    m_pane.AddMember("02.TW", "B", 0, 0, 1000, "0.1");           // share 10, average 10: 0.00
    // The turnover column shows ten-thousands rounded to two decimals, so 12345678 becomes
    // 1234.57. The change of -20 hundredths becomes -0.20.
    m_pane.AddMember("03.TW", "C", -20, -30, 12345678, "0");
    Rebuild(1200, 300);
    int entry = 0;
    EXPECT_EQ("--", m_list.GetCellText(0, 4, &entry)) << "a change % of 1001";
    EXPECT_EQ(21, entry);
    EXPECT_EQ("-1.50", m_list.GetCellText(0, 8, &entry));
    EXPECT_EQ(29, entry);
    EXPECT_EQ("0.00", m_list.GetCellText(1, 8, &entry));
    EXPECT_EQ(21, entry);
    EXPECT_EQ("0.00", m_list.GetCellText(1, 3, &entry)) << "a change of 0";
    EXPECT_EQ(27, entry);
    EXPECT_EQ("1234.57", m_list.GetCellText(2, 5, &entry));
    EXPECT_EQ("-0.20", m_list.GetCellText(2, 3, &entry));
    EXPECT_EQ(29, entry);
    EXPECT_EQ("-0.30", m_list.GetCellText(2, 4, &entry));
    EXPECT_EQ(29, entry);
}

// A row without turnover still has a share of 0.00, but the difference column shows dashes.
// Subtracting the 16.5 average would give a misleading -16.50.
TEST_F(SectorListTest, NoTurnoverShareMeansNoShareDifference)
{
    m_pane.SetMarket(10000);
    m_pane.AddMember("01.TW", "A", 50, 100, 0, "0.165");
    m_pane.AddMember("02.TW", "B", 0, 0, 0, "0.1");
    Rebuild(1200, 300);
    for (int r = 0; r < 2; ++r)
    {
        EXPECT_EQ("0.00", m_list.GetCellText(r, 6, NULL));
        EXPECT_EQ("--", m_list.GetCellText(r, 8, NULL)) << r;
    }
}

TEST_F(SectorListTest, MarkedRowIsFramedUntilItsTimeRunsOut)
{
    AddMembers(3);
    Rebuild(1200, 300);
    // Column -1 marks the whole row. The frame is then looked for in columns 2 to 8, while the
    // name cell must stay free of it.
    EXPECT_TRUE(m_list.MarkChanged(1, -1));
    CDibCanvas canvas(1200, 300);
    Paint(canvas);
    for (int c = 2; c <= 8; ++c)
    {
        RECT rc;
        ASSERT_TRUE(m_list.GetCellRect(1, c, &rc));
        EXPECT_GT(canvas.Count(rc, CellTestColor(60)), 10) << "column " << c;
    }
    RECT rcName;
    ASSERT_TRUE(m_list.GetCellRect(1, 0, &rcName));
    EXPECT_EQ(0, canvas.Count(rcName, CellTestColor(60)));

    const DWORD start = ::GetTickCount();
    // The 2500 ms limit turns a mark that never expires into a failed expectation instead of an
    // endless loop.
    while (m_list.IsMarked(1, 4) && ::GetTickCount() - start < 2500)
        Pump(50);
    EXPECT_FALSE(m_list.IsMarked(1, 4)) << "the frame is gone within two seconds";
    Paint(canvas);
    EXPECT_EQ(0, canvas.Count(CellTestColor(60)));

    m_pane.settings.nShowField[4] = 0; // column 5
    m_list.RecalcLayout();
    // A refused mark returns FALSE: column 5 is hidden by its setting, row 5 lies past the three
    // members and column 10 past the last column. The final call shows that a valid cell is still
    // accepted.
    EXPECT_FALSE(m_list.MarkChanged(1, 5)) << "a hidden column";
    EXPECT_FALSE(m_list.MarkChanged(5, 2));
    EXPECT_FALSE(m_list.MarkChanged(1, 10));
    EXPECT_TRUE(m_list.MarkChanged(1, 2));
}

TEST_F(SectorListTest, PageDownAndRotationAtTheEnd)
{
    AddMembers(30);
    m_pane.settings.nCycleSec = 1;
    // The height of 10 is only provisional. Header and row heights are known after this rebuild,
    // and the window is then sized to hold exactly ten rows.
    Rebuild(900, 10);
    const int page = 10;
    const int h = m_list.GetHeaderHeight() + page * m_list.GetRowHeight();
    m_list.MoveWindow(0, 0, 900, h);
    m_list.UpdateScrollInfo();
    ASSERT_EQ(page, m_list.GetVisibleRowCount(0));
    ASSERT_TRUE(m_list.GetScrollBar().IsWindowVisible());
    // The low word of wParam is the scroll code and the high word the position, here row 15.
    m_list.SendMessage(WM_VSCROLL, SB_THUMBPOSITION | (15 << 16), 0);
    EXPECT_EQ(15, m_list.GetFirstRow());
    // A thumb being dragged leaves the rows until it is let go.
    m_list.SendMessage(WM_VSCROLL, SB_THUMBTRACK | (5 << 16), 0);
    EXPECT_EQ(15, m_list.GetFirstRow());
    EXPECT_EQ(15, m_list.GetScrollBar().GetScrollPos());
    // A full page down from row 15 would reach 25, but with 30 rows and 10 visible the last full
    // page starts at 30 - 10 = 20.
    m_list.SendMessage(WM_KEYDOWN, VK_NEXT, 0);
    EXPECT_EQ(20, m_list.GetFirstRow()) << "the last full page";
    // Rotation past the last page starts at the top again.
    m_list.SetRotation(TRUE, 1);
    // The timer message is sent by hand and the test pumps no messages, so each send is exactly
    // one rotation step: 20 wraps to 0, then 10, then 20.
    m_list.SendMessage(WM_TIMER, 2, 0);
    EXPECT_EQ(0, m_list.GetFirstRow());
    m_list.SendMessage(WM_TIMER, 2, 0);
    EXPECT_EQ(10, m_list.GetFirstRow());
    m_list.SendMessage(WM_TIMER, 2, 0);
    EXPECT_EQ(20, m_list.GetFirstRow());
}

TEST_F(SectorListTest, ScrollLockTogglesRotationAndWritesTheSetting)
{
    AddMembers(30);
    Rebuild(900, 200);
    ASSERT_FALSE(m_list.IsRotationOn());
    // The button is flat until it is down.
    EXPECT_EQ(2, m_list.GetRotateButton().GetEdgeStyle());
    // The key and the button command must have the same effect: the rotation state, the button's
    // check mark and the pane's nCycleMode change together. The key also hands the focus to the
    // pane once.
    m_list.SendMessage(WM_KEYDOWN, VK_SCROLL, 0);
    EXPECT_TRUE(m_list.IsRotationOn());
    EXPECT_EQ(1, m_list.GetRotateButton().GetCheck());
    EXPECT_EQ(1, m_pane.settings.nCycleMode);
    EXPECT_EQ(1, m_pane.focusCount);
    m_list.SendMessage(WM_COMMAND, CSectorListWnd::RotateButtonId, 0);
    EXPECT_FALSE(m_list.IsRotationOn());
    EXPECT_EQ(0, m_list.GetRotateButton().GetCheck());
    EXPECT_EQ(0, m_pane.settings.nCycleMode);
}

TEST_F(SectorListTest, ClicksOnNamesAndTheMenuColumn)
{
    m_pane.AddMember("01.TW", "\xA4\xF4\xAA\x64", 50, 100, 1000, "1"); // two double-byte characters
    m_pane.AddMember("02.TW", "B", 0, 0, 1000, "1");
    Rebuild(900, 200);
    RECT cell;
    ASSERT_TRUE(m_list.GetCellRect(0, 0, &cell));
    const int dbw = m_pane.fonts[0].GetDoubleByteWidth();
    CPoint onName(cell.left + 3, (cell.top + cell.bottom) / 2);
    // The name is two double-byte characters wide, so a point four widths in lies beyond its text.
    // The assertion below makes sure it is still inside the cell.
    CPoint offName(cell.left + 4 * dbw + 4, onName.y);
    ASSERT_LT(offName.x, cell.right);

    m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(onName.x, onName.y));
    m_list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(onName.x, onName.y));
    EXPECT_EQ("01.TW", m_pane.pageSymbol);
    EXPECT_FALSE(m_pane.pageOpen);
    EXPECT_EQ(0, m_list.GetHoverRow());

    // WM_CONTEXTMENU carries screen coordinates while the mouse button messages carry client ones.
    // ClientToScreen converts in place, hence the copy.
    CPoint screen = onName;
    m_list.ClientToScreen(&screen);
    m_list.SendMessage(WM_CONTEXTMENU, (WPARAM)m_list.GetSafeHwnd(), MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(0, m_pane.menuRow);
    EXPECT_EQ(0, m_pane.menuColumn);
    screen = offName;
    m_list.ClientToScreen(&screen);
    m_list.SendMessage(WM_CONTEXTMENU, (WPARAM)m_list.GetSafeHwnd(), MAKELPARAM(screen.x, screen.y));
    EXPECT_EQ(0, m_pane.menuRow);
    // The row is still recognised; only the column is reported as -1. The change from 0 also
    // proves that the second menu request arrived.
    EXPECT_EQ(-1, m_pane.menuColumn) << "outside the name's text";
}

// Draws each cell at 16 pixels and compares it with three dots drawn directly in the same font and
// alignment. Only ink against white is compared, so the text colour of a cell does not matter.
TEST_F(SectorListTest, NarrowColumnsShowDots)
{
    AddMembers(2);
    Rebuild(1200, 200);
    for (int c = 0; c < 9; ++c)
        m_list.SetColumnWidth(c, 16, FALSE);
    // Column widths set by hand without a new layout: every cell is narrower than its sample.
    CColumnGridWnd& grid = m_list;
    // The qualified name calls the base class version itself. An override in the list could choose
    // columns and widths anew and undo the 16 pixels set above.
    grid.CColumnGridWnd::LayoutColumns();
    for (int c = 0; c < 9; ++c)
    {
        RECT rc;
        ASSERT_TRUE(m_list.GetCellRect(0, c, &rc));
        CDibCanvas drawn(1200, 200), dots(1200, 200);
        drawn.Fill(RGB(255, 255, 255));
        dots.Fill(RGB(255, 255, 255));
        m_list.DrawCell(0, c, &rc, drawn.DC());
        // The reference text is inset by one pixel at the left, top and bottom but not at the
        // right. The pixel comparison relies on the cell being drawn with the same margins.
        CRect text(rc.left + 1, rc.top + 1, rc.right, rc.bottom - 1);
        CFont* pOld = dots.DC()->SelectObject(m_pane.fonts[c == 0 ? 0 : 1].GetFont());
        dots.DC()->SetBkMode(TRANSPARENT);
        dots.DC()->SetTextColor(RGB(0, 0, 0));
        dots.DC()->DrawText("...", &text, (c == 0 ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        // The old font goes back before the canvas is destroyed, because a GDI font should not
        // stay selected in a device context that is going away.
        dots.DC()->SelectObject(pOld);
        int differ = 0, ink = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
            {
                const bool a = drawn.Pixel(x, y) != RGB(255, 255, 255), b = dots.Pixel(x, y) != RGB(255, 255, 255);
                differ += a != b ? 1 : 0;
                ink += a ? 1 : 0;
            }
        // Without this check two blank canvases would count as a match.
        EXPECT_GT(ink, 0) << "column " << c;
        EXPECT_EQ(0, differ) << "column " << c;
    }
}

} // namespace
