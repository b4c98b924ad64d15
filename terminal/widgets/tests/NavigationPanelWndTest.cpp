// The navigation panel and its column-major grid: newspaper order, keys, the message state and
// centred texts.
#include "NavigationPanelWnd.h"

#include "DibCanvas.h"
#include "FontMgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace {

class CNavClickParent : public CWnd
{
public:
    std::vector<int> items;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY && lParam != 0)
        {
            items.push_back(reinterpret_cast<const NMLINKGRID*>(lParam)->nItem);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class NavigationPanelTest : public ::testing::Test
{
protected:
    CNavClickParent m_parent;
    CNavigationPanelWnd m_panel;

    void SetUp() override
    {
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "nav", WS_POPUP, 0, 0, 800, 600, NULL, NULL));
        ASSERT_TRUE(m_panel.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &m_parent, 9570));
    }
    void TearDown() override
    {
        m_panel.DestroyWindow();
        m_parent.DestroyWindow();
    }
    CNavigationGridWnd& Grid() { return m_panel.GetNavigationGrid(); }
    void Fill(int nItems, int nColumns, int cx = 600, int cy = 400)
    {
        m_panel.ClearItems();
        m_panel.ClearKeys();
        m_panel.SetTitle("導覽");
        for (int i = 0; i < nItems; i++)
        {
            char sz[16];
            sprintf(sz, "N%d", i);
            m_panel.AddItem(sz);
        }
        m_panel.SetColumns(nColumns);
        m_panel.ComputeRowCount();
        m_panel.SetHotItem(0);
        m_panel.MoveWindow(0, 0, cx, cy);
        m_panel.SetFontSize(CFontMgr::GetMaxSize());
    }
    void ClickItem(int nIndex)
    {
        CRect rc;
        ASSERT_TRUE(Grid().GetItemRect(nIndex, rc));
        Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.left + 3, rc.top + 3));
    }
};

TEST_F(NavigationPanelTest, ItemsRunDownTheColumns)
{
    Fill(8, 3);
    EXPECT_EQ(Grid().GetRowCount(), 3);
    const int cw = Grid().GetColumnWidth(), rh = Grid().GetRowHeight(), m = Grid().GetMargin();
    CRect rc;
    ASSERT_TRUE(Grid().GetItemRect(7, rc));
    EXPECT_EQ(rc, CRect(m + 2 * cw, 2 + rh, m + 3 * cw, 2 + 2 * rh));   // column 2, row 1
    ASSERT_TRUE(Grid().GetItemRect(3, rc));
    EXPECT_EQ(rc.left, m + cw);
    EXPECT_EQ(rc.top, 2);
    EXPECT_EQ(Grid().HitTest(m + 2 * cw + 3, 2 + rh + 3, NULL), 7);
    EXPECT_EQ(Grid().HitTest(m + 2 * cw + 3, 2 + 2 * rh + 3, NULL), -1);   // column 2 has no row 2
    ClickItem(7);
    ASSERT_EQ(m_parent.items.size(), 1u);
    EXPECT_EQ(m_parent.items[0], 7);
}

TEST_F(NavigationPanelTest, KeysMoveAlongTheColumns)
{
    Fill(8, 3);
    struct Case
    {
        int from;
        UINT key;
        int to;
    } cases[] = {
        {7, VK_DOWN, 0},    // the last item wraps to the first
        {2, VK_DOWN, 3},
        {0, VK_UP, 7},
        {6, VK_RIGHT, 0},   // last column: same row of the first
        {7, VK_RIGHT, 1},
        {1, VK_RIGHT, 4},
        {4, VK_RIGHT, 7},
        {5, VK_RIGHT, 2},   // no cell on the right: same row of the first column
        {1, VK_LEFT, 7},    // first column: same row of the last
        {2, VK_LEFT, 5},    // the last column has no row 2: one further left
        {4, VK_LEFT, 1},
        {3, VK_NEXT, 5},    // Page Down stops at the column's last row
        {6, VK_NEXT, 7},    // ... clamped to the last item in the last column
        {5, VK_PRIOR, 3},   // Page Up stops at the column's first row
        {3, VK_PRIOR, 3},
    };
    ASSERT_GE(Grid().GetVisibleRowCount(), 3);
    for (const Case& c : cases)
    {
        ASSERT_TRUE(m_panel.SetHotItem(c.from));
        m_panel.OnKeyDown(c.key, 1, 0);
        EXPECT_EQ(Grid().GetHotItem(), c.to) << c.from << " key " << c.key;
    }
}

TEST_F(NavigationPanelTest, AShownMessageTakesNoInputUntilThePanelIsFilledAgain)
{
    Fill(8, 3);
    m_panel.ShowMessage("");
    m_panel.ComputeRowCount();
    m_panel.SetFontSize(CFontMgr::GetMaxSize());
    ASSERT_EQ(m_panel.GetCount(), 1);
    CString strText, strKey;
    ASSERT_TRUE(m_panel.GetItem(0, strText, strKey));
    EXPECT_STREQ((LPCTSTR)strText, "無選擇項目");
    CRect rc;
    ASSERT_TRUE(Grid().GetItemRect(0, rc));
    EXPECT_EQ(Grid().HitTest(rc.left + 3, rc.top + 3, NULL), -1);
    const int nHot = Grid().GetHotItem();
    Grid().SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + 3, rc.top + 3));
    Grid().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.left + 3, rc.top + 3));
    m_panel.OnKeyDown(VK_DOWN, 1, 0);
    m_panel.OnKeyDown(VK_RETURN, 1, 0);
    EXPECT_TRUE(m_parent.items.empty());
    EXPECT_EQ(Grid().GetHotItem(), nHot);

    m_panel.ShowMessage("請稍候");
    ASSERT_TRUE(m_panel.GetItem(0, strText, strKey));
    EXPECT_STREQ((LPCTSTR)strText, "請稍候");

    // filled again, it reacts again
    Fill(8, 3);
    EXPECT_FALSE(Grid().IsNoInteraction());
    ClickItem(4);
    m_panel.OnKeyDown(VK_DOWN, 1, 0);
    EXPECT_EQ(Grid().GetHotItem(), 5);
    ASSERT_EQ(m_parent.items.size(), 1u);
    EXPECT_EQ(m_parent.items[0], 4);
}

TEST_F(NavigationPanelTest, SameContentComparesTextsAndKeys)
{
    Fill(3, 2);
    m_panel.AddKey("k0");
    CStringArray texts, keys;
    texts.Add("N0");
    texts.Add("N1");
    texts.Add("N2");
    keys.Add("k0");
    EXPECT_TRUE(m_panel.IsSameContent(&texts, &keys));
    EXPECT_FALSE(m_panel.IsSameContent(&texts, NULL));
    keys[0] = "k1";
    EXPECT_FALSE(m_panel.IsSameContent(&texts, &keys));
    keys[0] = "k0";
    texts.Add("N3");
    EXPECT_FALSE(m_panel.IsSameContent(&texts, &keys));
}

TEST_F(NavigationPanelTest, VerticalScrollingMovesTheSharedTopRow)
{
    Fill(40, 2, 400, 300);
    ASSERT_TRUE(m_panel.GetVertBar().GetStyle() & WS_VISIBLE);
    m_panel.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    EXPECT_EQ(Grid().GetTopIndex(), 1);
    EXPECT_EQ(Grid().GetTopRow(), 1);
    // item 21 (column 1, row 1) is drawn at the top row
    CRect rc;
    ASSERT_TRUE(Grid().GetItemRect(21, rc));
    EXPECT_EQ(rc.top, 2);
    // a key move to a row below the view scrolls it to the top
    m_panel.SetHotItem(0);
    const int V = Grid().GetVisibleRowCount();
    Grid().SetHotItem(V + 2);
    m_panel.OnKeyDown(VK_DOWN, 1, 0);
    EXPECT_EQ(Grid().GetHotItem(), V + 3);
    EXPECT_EQ(Grid().GetTopIndex(), std::min(V + 3, m_panel.GetVScrollInfo().nMax - (int)m_panel.GetVScrollInfo().nPage + 1));
    // a resize keeps the bar's position equal to the top row
    m_panel.MoveWindow(0, 0, 400, 360);
    EXPECT_EQ(m_panel.GetVScrollInfo().nPos, Grid().GetTopIndex());
}

// The first and last columns of a cell that hold a pixel other than the background.
bool TextSpan(CDibCanvas& canvas, const CRect& rc, COLORREF clrBack, int& nLeft, int& nRight)
{
    nLeft = INT_MAX;
    nRight = INT_MIN;
    for (int y = rc.top; y < rc.bottom; y++)
        for (int x = rc.left; x < rc.right; x++)
            if (canvas.Pixel(x, y) != clrBack)
            {
                nLeft = std::min(nLeft, x);
                nRight = std::max(nRight, x);
            }
    return nLeft <= nRight;
}

TEST_F(NavigationPanelTest, CentredTextsSitInTheMiddleOfTheirCells)
{
    Fill(4, 2);
    m_panel.SetColors(0, RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 255, 255), RGB(0, 255, 0), 255, 0, 0, 0, 0,
                      RGB(0, 255, 0));
    CRect rcClient, rc;
    Grid().GetClientRect(&rcClient);
    ASSERT_TRUE(Grid().GetItemRect(1, rc));
    int nLeft = 0, nRight = 0;
    {
        CDibCanvas canvas(rcClient.Width(), rcClient.Height());
        Grid().Print(canvas.DC(), 1);
        ASSERT_TRUE(TextSpan(canvas, rc, RGB(0, 0, 0), nLeft, nRight));
        EXPECT_LT(nLeft - rc.left, rc.Width() / 8);   // left-aligned: near the inset
        EXPECT_GT(rc.right - nRight, rc.Width() / 3);
    }
    m_panel.SetCentered();
    EXPECT_TRUE(Grid().IsCentered());
    CDibCanvas canvas(rcClient.Width(), rcClient.Height());
    Grid().Print(canvas.DC(), 1);
    ASSERT_TRUE(TextSpan(canvas, rc, RGB(0, 0, 0), nLeft, nRight));
    EXPECT_NEAR(nLeft - rc.left, rc.right - 1 - nRight, 4) << rc.left << " " << nLeft << " " << nRight << " " << rc.right;
    EXPECT_GT(nLeft - rc.left, rc.Width() / 4);
    // hit testing is unchanged
    EXPECT_EQ(Grid().HitTest(rc.left + 3, rc.top + 3, NULL), 1);
}

} // namespace
