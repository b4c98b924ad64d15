// The link panel and its row-major grid: cells row by row, keys, mouse, the fitted font, the
// title box, the flat bar and scrolling.
#include "LinkPanelWnd.h"

#include "DibCanvas.h"
#include "FontMgr.h"
#include "MetafileText.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// A parent that keeps the cell click records it is sent.
class CClickParent : public CWnd
{
public:
    // A copy of the record's fields, since the record behind lParam belongs to the sender and need
    // not outlive the message.
    struct Click
    {
        HWND hwndFrom;
        UINT_PTR idFrom;
        UINT code;
        int nItem;
        WPARAM wParam;
    };
    std::vector<Click> clicks;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Every WM_NOTIFY with a record is read as an NMLINKGRID, so the parent must have no other
        // notifying children. It ends here with a fixed result and does not reach CWnd.
        if (message == WM_NOTIFY && lParam != 0)
        {
            const NMLINKGRID* p = reinterpret_cast<const NMLINKGRID*>(lParam);
            clicks.push_back({p->hdr.hwndFrom, p->hdr.idFrom, p->hdr.code, p->nItem, wParam});
            return 7;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Each test gets a new parent and panel. The panel starts with an empty rectangle, so tests that
// need cells call Fill first, which gives it items, columns and a size.
class LinkPanelTest : public ::testing::Test
{
protected:
    CClickParent m_parent;
    CLinkPanelWnd m_panel;

    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "links", WS_POPUP, 0, 0, 800, 600, NULL, NULL));
        ASSERT_TRUE(m_panel.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_parent,
                                   CLinkPanelWnd::IDC_PANEL));
    }
    void TearDown() override
    {
        m_panel.DestroyWindow();
        m_parent.DestroyWindow();
    }
    CLinkGridWnd& Grid() { return m_panel.GetGrid(); }
    // Fills the panel as the link view does and lays it out in cx by cy.
    void Fill(int nItems, int nColumns, int cx = 400, int cy = 300, const char* pszPrefix = "A")
    {
        // Tests call Fill more than once on the same panel, so the former items and keys have to
        // go first; otherwise the new ones would be added behind them.
        m_panel.ClearItems();
        m_panel.ClearKeys();
        m_panel.SetTitle("標題");
        for (int i = 0; i < nItems; i++)
        {
            char sz[32];
            sprintf(sz, "%s%02d", pszPrefix, i);
            m_panel.AddItem(sz);
            sprintf(sz, "key%d", i);
            m_panel.AddKey(sz);
        }
        m_panel.SetHotItem(0);
        m_panel.SetColumns(nColumns);
        // The row count comes from the items and the columns, so both must be set before this: 10
        // items in 3 columns make 4 rows. The resize that follows then lays out the new content.
        m_panel.ComputeRowCount();
        m_panel.MoveWindow(0, 0, cx, cy);
        m_panel.SetFontSize(CFontMgr::GetMaxSize());
    }
    CRect GridRect()
    {
        CRect rc;
        Grid().GetWindowRect(&rc);
        // GetWindowRect answers in screen coordinates; converting them lets tests compare the grid
        // with the panel's own client area.
        m_panel.ScreenToClient(&rc);
        return rc;
    }
    // Reads the window's own style bit. IsWindowVisible would be false throughout, because the
    // parent popup is created without WS_VISIBLE and is never shown.
    static bool Shown(CWnd& wnd) { return (wnd.GetStyle() & WS_VISIBLE) != 0; }
};

TEST_F(LinkPanelTest, TheChildrenAndTheEmptyPanel)
{
    EXPECT_EQ(Grid().GetDlgCtrlID(), 9571);
    EXPECT_EQ(m_panel.GetVertBar().GetDlgCtrlID(), 9572);
    EXPECT_EQ(m_panel.GetHorzBar().GetDlgCtrlID(), 9573);
    EXPECT_TRUE(m_panel.GetVertBar().IsVertical());
    EXPECT_FALSE(m_panel.GetHorzBar().IsVertical());
    // No title has been set at this point, so this is the text the panel starts with.
    EXPECT_STREQ((LPCTSTR)m_panel.GetTitle(), "找不到相關資料");
    EXPECT_EQ(Grid().GetHotItem(), -1);
    // Enter with no hot item sends nothing.
    m_panel.OnKeyDown(VK_RETURN, 1, 0);
    EXPECT_TRUE(m_parent.clicks.empty());
}

TEST_F(LinkPanelTest, ContentOperations)
{
    EXPECT_FALSE(m_panel.AddItem(""));
    EXPECT_TRUE(m_panel.AddItem("a"));
    EXPECT_TRUE(m_panel.AddItem("b"));
    EXPECT_TRUE(m_panel.AddKey("ka"));
    EXPECT_EQ(m_panel.GetCount(), 2);
    // a key array shorter than the items leaves the key unchanged
    CString strText, strKey = "kept";
    ASSERT_TRUE(m_panel.GetItem(1, strText, strKey));
    EXPECT_STREQ((LPCTSTR)strText, "b");
    EXPECT_STREQ((LPCTSTR)strKey, "kept");
    EXPECT_FALSE(m_panel.GetItem(2, strText, strKey));
    EXPECT_FALSE(m_panel.GetItem(-1, strText, strKey));
    // appending whole arrays keeps their empty strings; a null array appends nothing
    CStringArray more;
    more.Add("");
    more.Add("c");
    EXPECT_TRUE(m_panel.AppendItems(&more));
    EXPECT_FALSE(m_panel.AppendItems(NULL));
    // Two items from AddItem plus the two appended, the empty one included.
    EXPECT_EQ(m_panel.GetCount(), 4);
    EXPECT_TRUE(m_panel.RemoveItem("b"));
    // The first removal took the only "b", so a second one finds nothing and must leave the count
    // at 3.
    EXPECT_FALSE(m_panel.RemoveItem("b"));
    EXPECT_EQ(m_panel.GetCount(), 3);
    m_panel.SetColumns(2);
    m_panel.ComputeRowCount();
    // Three items in two columns need a second, partly filled row.
    EXPECT_EQ(Grid().GetRowCount(), 2);
    // Zero columns must give zero rows rather than a division by zero.
    m_panel.SetColumns(0);
    m_panel.ComputeRowCount();
    EXPECT_EQ(Grid().GetRowCount(), 0);
}

TEST_F(LinkPanelTest, KeysMoveTheHighlightInTenItemsOfThreeColumns)
{
    // The rows are 0-2, 3-5, 6-8 and a last one holding only 9. Down from 8 would reach 11, which
    // does not exist, so it wraps to 2; Up from 1 wraps to 7, the last item of the column 1, 4, 7.
    Fill(10, 3);
    struct Case
    {
        int from;
        UINT key;
        int to;
    } cases[] = {
        {8, VK_DOWN, 2},    // past the last row: top of the same column
        {4, VK_DOWN, 7},
        {1, VK_UP, 7},      // above the first row: the column's last item
        {4, VK_UP, 1},
        {1, VK_PRIOR, 1},   // Page Up from the top row stays
        {9, VK_RIGHT, 0},
        {9, VK_SPACE, 0},
        {0, VK_LEFT, 9},
        {5, VK_LEFT, 4},
        {2, 'A', 2},
    };
    for (const Case& c : cases)
    {
        // Every case sets its own starting item, so the cases do not depend on their order.
        ASSERT_TRUE(m_panel.SetHotItem(c.from));
        m_panel.OnKeyDown(c.key, 1, 0);
        EXPECT_EQ(Grid().GetHotItem(), c.to) << c.from << " key " << c.key;
    }
    EXPECT_TRUE(m_parent.clicks.empty());
    m_panel.SetHotItem(6);
    // Enter reports the highlighted item through the same notification as a mouse click, whereas
    // the moving keys above sent none.
    m_panel.OnKeyDown(VK_RETURN, 1, 0);
    ASSERT_EQ(m_parent.clicks.size(), 1u);
    EXPECT_EQ(m_parent.clicks[0].nItem, 6);
}

TEST_F(LinkPanelTest, AKeyMoveScrollsTheChosenCellIntoView)
{
    Fill(30, 3);
    ASSERT_TRUE(Shown(m_panel.GetVertBar()));
    // The number of visible rows depends on the fitted font, so the expectations are computed from
    // it instead of being fixed.
    const int V = Grid().GetVisibleRowCount();
    ASSERT_GT(V, 0);
    m_panel.SetHotItem(0);
    // Rows 0 to V-1 are visible at first, so V steps down end on row V, just below them. That
    // scrolls by exactly one row: position 1, top item 3.
    for (int i = 0; i < V; i++)
        m_panel.OnKeyDown(VK_DOWN, 1, 0);
    EXPECT_EQ(Grid().GetHotItem(), 3 * V);
    EXPECT_EQ(Grid().GetTopIndex(), 3);
    EXPECT_EQ(m_panel.GetVScrollInfo().nPos, 1);
    // Up from the first row goes to the last item of the column, scrolled to the end
    m_panel.SetHotItem(1);
    m_panel.OnKeyDown(VK_UP, 1, 0);
    // Column 1 holds 1, 4, 7 and so on up to 1 + 9 * 3 = 28.
    EXPECT_EQ(Grid().GetHotItem(), 28);
    CRect rc;
    ASSERT_TRUE(Grid().GetItemRect(28, rc));
    CRect rcClient;
    Grid().GetClientRect(&rcClient);
    EXPECT_GE(rc.top, 0);
    EXPECT_LE(rc.bottom, rcClient.bottom);
}

TEST_F(LinkPanelTest, PageDownAsAKeyScrollsAPageAndMovesTheHighlightByAPage)
{
    Fill(30, 3);
    const int V = Grid().GetVisibleRowCount();
    ASSERT_GT(V, 0);
    // With 10 rows the last full page starts at 10 - V. Two pages must fit, or the scroll would be
    // clamped before it reached V.
    ASSERT_LE(2 * V, 10);
    m_panel.SetHotItem(1);
    m_panel.OnKeyDown(VK_NEXT, 1, 0);
    EXPECT_EQ(m_panel.GetVScrollInfo().nPos, V);
    EXPECT_EQ(Grid().GetTopIndex(), 3 * V);
    // With V = 4, for example, the position becomes 4, the top item 12 and the highlight 1 + 12 =
    // 13, so the highlight keeps its place on the page.
    EXPECT_EQ(Grid().GetHotItem(), 1 + 3 * V);
    m_panel.OnKeyDown(VK_PRIOR, 1, 0);
    EXPECT_EQ(m_panel.GetVScrollInfo().nPos, 0);
    EXPECT_EQ(Grid().GetHotItem(), 1);
}

TEST_F(LinkPanelTest, AClickReachesTheViewAsTheNotificationOfThePanel)
{
    Fill(10, 3);
    CRect rc;
    ASSERT_TRUE(Grid().GetItemRect(5, rc));
    // SendMessage returns only after the click is handled, so the parent's record can be checked
    // at once. Item rectangles and mouse positions are both in the grid's client coordinates.
    Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.CenterPoint().x, rc.CenterPoint().y));
    ASSERT_EQ(m_parent.clicks.size(), 1u);
    const CClickParent::Click& c = m_parent.clicks[0];
    // The grid has the id 9571, but the parent must see the panel, 9570, as the sender in both the
    // record and wParam.
    EXPECT_EQ(c.hwndFrom, m_panel.GetSafeHwnd());
    EXPECT_EQ(c.idFrom, (UINT_PTR)9570);
    EXPECT_EQ(c.wParam, (WPARAM)9570);
    EXPECT_EQ(c.code, 0u);
    EXPECT_EQ(c.nItem, 5);
    EXPECT_EQ(Grid().GetHotItem(), 5);
    EXPECT_EQ(Grid().GetHotRect(), rc);
    // the sender and control id fields are as wide as a window-notification header's
    EXPECT_EQ(offsetof(NMLINKGRID, nItem), sizeof(NMHDR));
    EXPECT_EQ(sizeof(NMLINKGRID::hdr.hwndFrom), sizeof(void*));
    EXPECT_EQ(sizeof(NMLINKGRID::hdr.idFrom), sizeof(void*));
    EXPECT_EQ(offsetof(NMLINKGRID, nReserved), sizeof(NMHDR) + sizeof(int));
    // a click outside the cells sends nothing
    Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 0));
    // Still the one click from before.
    EXPECT_EQ(m_parent.clicks.size(), 1u);
}

TEST_F(LinkPanelTest, TheHighlightStaysOnMinusOneAndOffTheCells)
{
    Fill(10, 3);
    m_panel.SetHotItem(2);
    // Valid items are 0 to 9; an index outside that range is refused and the old highlight stays,
    // so -1 cannot be used to clear it.
    EXPECT_FALSE(m_panel.SetHotItem(-1));
    EXPECT_FALSE(m_panel.SetHotItem(10));
    EXPECT_EQ(Grid().GetHotItem(), 2);
    CRect rc;
    ASSERT_TRUE(Grid().GetItemRect(4, rc));
    // Moving the mouse with no button down is enough to move the highlight, and it sends no click.
    Grid().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + 3, rc.top + 3));
    EXPECT_EQ(Grid().GetHotItem(), 4);
    EXPECT_EQ(Grid().GetHotRect(), rc);
    // off the cells: the margin, and below the last row
    Grid().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(0, rc.top + 3));
    EXPECT_EQ(Grid().GetHotItem(), 4);
    EXPECT_EQ(Grid().HitTest(0, rc.top + 3, NULL), -1);
    EXPECT_TRUE(m_parent.clicks.empty());
}

// The widest item's width in the text font of a size, as the grid measures it.
int WidestAt(int nSize, const std::vector<CString>& items)
{
    CFontEntry* pEntry = NULL;
    // Without a font there is nothing to measure, and the result is 0.
    if (!GetFontMgr().GetTextFont(nSize, &pEntry) || pEntry == NULL)
        return 0;
    CClientDC dc(NULL);
    CFont* pOld = dc.SelectObject(pEntry->GetFont());
    int nWidest = 0;
    for (const CString& s : items)
    {
        CRect rc(0, 0, 0, 0);
        // DT_CALCRECT only sizes the rectangle and draws nothing, so the screen's device context
        // can serve for measuring.
        dc.DrawText(s, rc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        nWidest = std::max(nWidest, (int)rc.Width());
    }
    // The font belongs to the font manager's entry, so it is taken out of the context before the
    // context is released.
    dc.SelectObject(pOld);
    // The 12 pixels are added once, to the widest text: a text of 80 pixels needs a cell of 92.
    return nWidest + 12;
}

TEST_F(LinkPanelTest, TheFontIsTheLargestStepAtWhichTheWidestItemFits)
{
    // These must match the strings Fill makes from the prefix and a two-digit number, or the
    // expected size would be measured on other text.
    std::vector<CString> items = {"台積電00", "台積電01", "台積電02"};
    std::vector<int> results;
    for (int cx : {40, 200, 320, 480, 2000})
    {
        Fill(3, 3, cx, 300, "台積電");
        // A scroll bar would take width from the grid and upset the calculation; three items in
        // three columns are a single row and need none.
        ASSERT_FALSE(Shown(m_panel.GetVertBar())) << cx;
        CRect rcGrid;
        Grid().GetClientRect(&rcGrid);
        ASSERT_EQ(rcGrid.Width(), cx);
        int nExpected = CFontMgr::GetMinSize();
        // Walks the steps from the smallest until NextSize returns 0 and keeps the last one that
        // fits. The comparison is strict: at width 320 a cell of 105 fits, since 3 * 105 + 4 =
        // 319, but 106 gives 322 and does not.
        for (int s = CFontMgr::GetMinSize(); s != 0; s = CFontMgr::NextSize(s, TRUE))
            if (3 * WidestAt(s, items) + 4 < cx)
                nExpected = s;
        EXPECT_EQ(Grid().GetFontSize(), nExpected) << cx;
        results.push_back(Grid().GetFontSize());
    }
    // too narrow for the smallest step: the smallest; wide: the largest
    EXPECT_EQ(results.front(), CFontMgr::GetMinSize());
    EXPECT_EQ(results.back(), CFontMgr::GetMaxSize());
    // Width 320 has to land strictly between the two ends, which shows that the size is really
    // fitted and not just switched between smallest and largest.
    EXPECT_GT(results[2], CFontMgr::GetMinSize());
    EXPECT_LT(results[2], CFontMgr::GetMaxSize());
}

TEST_F(LinkPanelTest, FewItemsNeedNoBarAndABarShownAnewStartsAtTheFirstRow)
{
    Fill(3, 3);
    EXPECT_FALSE(Shown(m_panel.GetVertBar()));
    EXPECT_EQ(GridRect().Width(), 400);
    // The title starts 24 pixels down, so the 48 leave another 24 between it and the grid.
    EXPECT_EQ(GridRect().top, m_panel.GetTitleHeight() + 48);
    EXPECT_EQ(GridRect().bottom, 300);

    // Leaves an old top item behind on purpose; the refill, which brings the bar up, must reset it
    // to 0.
    Grid().SetTopIndex(3);
    Fill(30, 3);
    ASSERT_TRUE(Shown(m_panel.GetVertBar()));
    EXPECT_EQ(Grid().GetTopIndex(), 0);
    EXPECT_EQ(GridRect().Width(), 400 - 16);
    CRect rcBar;
    m_panel.GetVertBar().GetWindowRect(&rcBar);
    m_panel.ScreenToClient(&rcBar);
    // The bar takes the right 16 pixels, 384 to 400, over the same height as the grid.
    EXPECT_EQ(rcBar, CRect(384, GridRect().top, 400, 300));
    const SCROLLINFO& si = m_panel.GetVScrollInfo();
    // Positions count rows, not items: 30 items in 3 columns are 10 rows, numbered 0 to 9.
    EXPECT_EQ(si.nMax, 9);
    EXPECT_EQ(si.nMin, 0);
    EXPECT_EQ((int)si.nPage, Grid().GetVisibleRowCount());
    // 0x17 is SIF_ALL: range, page, position and track position.
    EXPECT_EQ(si.fMask, 0x17u);
}

TEST_F(LinkPanelTest, ScrollCodesMoveByRows)
{
    Fill(30, 3);
    ASSERT_TRUE(Shown(m_panel.GetVertBar()));
    // The page size depends on the font, so the paging results below are worked out from it. With
    // a page of 6, Page Up from 4 stops at 0.
    const int nPage = (int)m_panel.GetVScrollInfo().nPage;
    ASSERT_GT(nPage, 0);
    struct Case
    {
        UINT code;
        int pos;
        int expected;
    } cases[] = {
        {SB_BOTTOM, 0, 1},        // one row, not the end
        {SB_BOTTOM, 0, 2},
        {SB_TOP, 0, 1},           // one row, not the top
        {SB_LINEDOWN, 0, 2},
        {SB_LINEUP, 0, 1},
        {SB_LINEUP, 0, 0},
        {SB_LINEUP, 0, 0},
        {SB_THUMBTRACK, 4, 4},
        {SB_PAGEUP, 0, std::max(4 - nPage, 0)},
        {SB_ENDSCROLL, 0, std::max(4 - nPage, 0)},
    };
    // The cases form one sequence, each starting at the position the previous one left, so they
    // cannot be reordered. The position in the high word matters to the thumb code; the other
    // codes pass 0.
    for (const Case& c : cases)
    {
        m_panel.SendMessage(WM_VSCROLL, MAKEWPARAM(c.code, c.pos), 0);
        EXPECT_EQ(m_panel.GetVScrollInfo().nPos, c.expected) << c.code;
        // The grid's top index is an item index, the first item of the top row, hence three times
        // the row position. Panel, grid and bar must agree after every message.
        EXPECT_EQ(Grid().GetTopIndex(), 3 * c.expected) << c.code;
        EXPECT_EQ(m_panel.GetVertBar().GetScrollPos(), c.expected) << c.code;
    }
    // Page Down near the end stops at the last full page
    m_panel.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 9 - nPage), 0);
    m_panel.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    // A whole page further would be position 9, but the last full page starts one row on from
    // here: with a page of 6, from 3 to 4.
    EXPECT_EQ(m_panel.GetVScrollInfo().nPos, 9 - nPage + 1);
}

TEST_F(LinkPanelTest, APositionLeavingTheLastPagePartEmptyMovesBackToTheLastFullPage)
{
    Fill(30, 3);
    m_panel.SetVScrollInfo(9, 0, 8, 3);
    // With rows 0 to 9 and a page of 3, the last full page starts at 9 - 3 + 1 = 7, so 8 is pulled
    // back and the grid follows to item 21.
    EXPECT_EQ(m_panel.GetVScrollInfo().nPos, 7);
    EXPECT_EQ(Grid().GetTopIndex(), 21);
    m_panel.SetVScrollInfo(9, 0, 5, 3);
    EXPECT_EQ(m_panel.GetVScrollInfo().nPos, 5);
    EXPECT_EQ(Grid().GetTopIndex(), 21);   // not clamped: left alone

    // scrolled to the end, a taller panel shows more rows: the position follows back
    m_panel.SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 9 - (int)m_panel.GetVScrollInfo().nPage + 1), 0);
    m_panel.MoveWindow(0, 0, 400, 420);
    ASSERT_TRUE(Shown(m_panel.GetVertBar()));
    const SCROLLINFO& si = m_panel.GetVScrollInfo();
    // Position plus page equals the number of rows exactly when the last row sits at the bottom
    // with no empty space below it.
    EXPECT_EQ(si.nPos + (int)si.nPage, si.nMax + 1);
    EXPECT_EQ(Grid().GetTopIndex(), 3 * si.nPos);
}

TEST_F(LinkPanelTest, ATitleWiderThanThePanelIsInsetByFourAndCutWithAnEllipsis)
{
    Fill(3, 3, 200, 300);
    CRect rc = m_panel.GetTitleRect();
    EXPECT_EQ(rc.left, Grid().GetMargin());
    EXPECT_EQ(rc.top, 24);
    EXPECT_EQ(rc.bottom, 24 + m_panel.GetTitleHeight());

    const std::string strLong = "非常長的標題文字非常長的標題文字非常長的標題文字";
    m_panel.SetTitle(strLong.c_str());
    rc = m_panel.GetTitleRect();
    EXPECT_EQ(rc.left, 4);
    // The panel is 200 wide, so an inset of 4 on each side leaves 4 to 196.
    EXPECT_EQ(rc.right, 196);

    // The texts are collected from a metafile because the cut happens while drawing; GetTitle
    // could not show it.
    const std::vector<std::string> texts = DrawMetafileTexts([&](CDC* pDC) { m_panel.PrintTo(pDC, 1); });
    bool bCut = false;
    // The length test comes first because size() - 3 is unsigned and would wrap on a shorter
    // string. The last condition rules out the whole title with dots added.
    for (const std::string& s : texts)
        bCut = bCut || (s.size() > 3 && s.compare(s.size() - 3, 3, "...") == 0 && s.size() < strLong.size());
    EXPECT_TRUE(bCut);
}

TEST_F(LinkPanelTest, AZeroSizeResizeLaysNothingOut)
{
    Fill(30, 3);
    const CRect rcBefore = GridRect();
    // Zero width and zero height are tried separately, since either one alone must leave the grid
    // and bar as they were.
    m_panel.SetWindowPos(NULL, 0, 0, 0, 300, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_EQ(GridRect(), rcBefore);
    m_panel.SetWindowPos(NULL, 0, 0, 400, 0, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_EQ(GridRect(), rcBefore);
    EXPECT_TRUE(Shown(m_panel.GetVertBar()));
}

TEST_F(LinkPanelTest, DrawingFillsRowByRowInTheColours)
{
    Fill(5, 2, 400, 300);
    // The colours are all different, so one pixel value tells which of them was used.
    m_panel.SetColors(1, RGB(10, 20, 30), RGB(250, 250, 0), RGB(0, 250, 250), RGB(255, 255, 255), 255,
                      RGB(1, 1, 1), RGB(2, 2, 2), RGB(3, 3, 3), RGB(4, 4, 4), RGB(255, 0, 0));
    EXPECT_EQ(m_panel.GetVertBar().GetColorStyle(), 1);
    EXPECT_EQ(Grid().GetColorStyle(), 1);
    // In two columns item 3 is the second cell of the second row, right beside item 2.
    m_panel.SetHotItem(3);
    CRect rcClient;
    Grid().GetClientRect(&rcClient);
    // The canvas starts in a colour that is not among those set above, so a place the grid failed
    // to paint would not pass for its background.
    CDibCanvas canvas(rcClient.Width(), rcClient.Height(), RGB(9, 9, 9));
    Grid().Print(canvas.DC(), 1);
    // the cell of item 2 is the first of the second row; item 3 beside it in the hot text colour
    CRect rc2, rc3;
    ASSERT_TRUE(Grid().GetItemRect(2, rc2));
    ASSERT_TRUE(Grid().GetItemRect(3, rc3));
    EXPECT_EQ(rc2.top, rc3.top);
    EXPECT_EQ(rc2.top, 2 + Grid().GetRowHeight());
    EXPECT_EQ(rc3.left, rc2.right);
    // Only exact matches count, not the blended edge pixels of smoothed text, so the checks ask
    // for some or none and not for a certain number.
    auto count = [&](const CRect& rc, COLORREF clr) {
        int n = 0;
        for (int y = rc.top; y < rc.bottom; y++)
            for (int x = rc.left; x < rc.right; x++)
                n += canvas.Pixel(x, y) == clr ? 1 : 0;
        return n;
    };
    EXPECT_GT(count(rc2, RGB(255, 255, 255)), 0);
    EXPECT_EQ(count(rc2, RGB(255, 0, 0)), 0);
    EXPECT_GT(count(rc3, RGB(255, 0, 0)), 0);
    EXPECT_EQ(count(rc3, RGB(255, 255, 255)), 0);
    // The corner lies in the margin outside the cells, so it shows the plain background colour.
    EXPECT_EQ(canvas.Pixel(0, 0), RGB(10, 20, 30));
    EXPECT_EQ(Grid().GetHotRect(), rc3);
}

} // namespace
