// The kit's menu list (icon items drawn by the list, the choice told to the parent) and the pager
// that gives its child the scroll area asked for.
#include <gtest/gtest.h>

#include <XTMenuListBox.h>
#include <XTPagerCtrl.h>

#include <algorithm>
#include <vector>

#include "DibCanvas.h"

namespace {

class CRecordingHost : public CWnd
{
public:
    std::vector<std::pair<UINT, UINT>> commands;   // id, code

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.push_back({LOWORD(wParam), HIWORD(wParam)});
        return CWnd::OnCommand(wParam, lParam);
    }
};

// The host asks the list to draw an item into the canvas (the item's rectangle at its top-left).
void DrawListItem(CWnd& host, CListBox& list, UINT nItem, CDibCanvas& canvas, int cx, int cy)
{
    DRAWITEMSTRUCT draw = {};
    draw.CtlType = ODT_LISTBOX;
    draw.CtlID = (UINT)list.GetDlgCtrlID();
    draw.itemID = nItem;
    draw.itemAction = ODA_DRAWENTIRE;
    draw.hwndItem = list.m_hWnd;
    draw.hDC = canvas.Hdc();
    draw.rcItem = {0, 0, cx, cy};
    host.SendMessage(WM_DRAWITEM, draw.CtlID, (LPARAM)&draw);
}

class XtpMenuPagerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 300), NULL, 0));
    }
    void TearDown() override { m_host.DestroyWindow(); }
    CRecordingHost m_host;
};

TEST_F(XtpMenuPagerTest, MenuListDrawsIconItemsAndTellsTheChoice)
{
    CXTMenuListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 200), &m_host, 6641));
    list.SetTheme(2);
    HICON hIcon = ::LoadIcon(NULL, IDI_APPLICATION);
    EXPECT_EQ(list.AddMenuItem(hIcon, "交易所"), 0);
    EXPECT_EQ(list.AddMenuItem((UINT)0, "新聞"), 1);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetItemIcon(0), hIcon);
    EXPECT_EQ(list.GetItemIcon(1), (HICON)NULL);
    const int cyItem = 2 * ::GetSystemMetrics(SM_CYICON);
    EXPECT_EQ((int)list.SendMessage(LB_GETITEMHEIGHT, 0, 0), cyItem);

    // Drawn by the list: the theme's face, then the caption under the icon.
    CDibCanvas canvas(120, cyItem);
    DrawListItem(m_host, list, 1, canvas, 120, cyItem);
    EXPECT_EQ(canvas.Pixel(2, 2), ::GetSysColor(COLOR_WINDOW));
    int nText = 0;
    for (int y = 0; y < cyItem; y++)
        for (int x = 0; x < 120; x++)
            nText += canvas.Pixel(x, y) == ::GetSysColor(COLOR_WINDOWTEXT) ? 1 : 0;
    EXPECT_GT(nText, 0);
    list.SetTheme(0);
    DrawListItem(m_host, list, 1, canvas, 120, cyItem);
    EXPECT_EQ(canvas.Pixel(2, 2), ::GetSysColor(COLOR_3DSHADOW));

    // A click on the second item is told to the parent.
    m_host.commands.clear();
    const CPoint pt(60, cyItem + cyItem / 2);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    EXPECT_EQ(list.GetCurSel(), 1);
    bool bSelChange = false;
    for (const auto& c : m_host.commands)
        bSelChange = bSelChange || (c.first == 6641 && c.second == LBN_SELCHANGE);
    EXPECT_TRUE(bSelChange);
}

// With the icon at the left the caption's lines stand beside the icon, one band of text per
// line, none under the icon; by default the caption is under the icon.
TEST_F(XtpMenuPagerTest, MenuListWithTheIconAtTheLeftDrawsTheCaptionsLinesBesideIt)
{
    CXTMenuListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), &m_host, 6540));
    list.SetTheme(2);
    list.SetItemHeightAll(90);
    EXPECT_FALSE(list.IsIconLeft());
    HICON hIcon = ::LoadIcon(NULL, IDI_APPLICATION);
    ASSERT_EQ(list.AddMenuItem(hIcon, "看盤程式\r\n版本 1.2\r\n大小 300 KB"), 0);
    const int cxIcon = ::GetSystemMetrics(SM_CXICON), cyIcon = ::GetSystemMetrics(SM_CYICON);

    // The text pixels of the item drawn into a canvas: their bounds and the bands of rows.
    struct CDrawn
    {
        CRect bounds{1000, 1000, -1, -1};
        int nBands = 0;
    };
    auto draw = [&]() {
        CDibCanvas canvas(200, 90);
        DrawListItem(m_host, list, 0, canvas, 200, 90);
        CDrawn drawn;
        bool bInBand = false;
        for (int y = 0; y < 90; y++)
        {
            bool bRow = false;
            for (int x = 0; x < 200; x++)
            {
                const bool bIcon = x >= 4 && x < 4 + cxIcon && y >= 4 && y < 4 + cyIcon;
                const bool bIconCentred = x >= (200 - cxIcon) / 2 && x < (200 + cxIcon) / 2 && y >= 4 && y < 4 + cyIcon;
                if (canvas.Pixel(x, y) != ::GetSysColor(COLOR_WINDOWTEXT) || bIcon || bIconCentred)
                    continue;
                bRow = true;
                drawn.bounds.left = std::min<int>(drawn.bounds.left, x);
                drawn.bounds.top = std::min<int>(drawn.bounds.top, y);
                drawn.bounds.right = std::max<int>(drawn.bounds.right, x);
                drawn.bounds.bottom = std::max<int>(drawn.bounds.bottom, y);
            }
            drawn.nBands += bRow && !bInBand ? 1 : 0;
            bInBand = bRow;
        }
        return drawn;
    };
    const CDrawn below = draw();
    EXPECT_GE(below.bounds.top, 4 + cyIcon) << "by default the caption is under the icon";
    EXPECT_EQ(1, below.nBands) << "on one line";

    list.SetIconLeft(TRUE);
    EXPECT_TRUE(list.IsIconLeft());
    const CDrawn beside = draw();
    EXPECT_GE(beside.bounds.left, 4 + cxIcon) << "right of the icon";
    EXPECT_LT(beside.bounds.top, 4 + cyIcon) << "beside it, not under it";
    EXPECT_EQ(3, beside.nBands) << "each line on its own";
}

TEST_F(XtpMenuPagerTest, PagerGivesItsChildTheScrollArea)
{
    CXTPagerCtrl pager;
    ASSERT_TRUE(pager.Create(WS_VISIBLE, CRect(0, 0, 100, 100), &m_host, 6682));
    CWnd child;
    ASSERT_TRUE(child.Create("STATIC", "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &pager, 1));
    pager.SetScrollArea(0, 400);
    pager.SetChild(child.m_hWnd);
    pager.RecalcSize();
    EXPECT_EQ(pager.GetChild(), child.m_hWnd);
    CRect rc;
    child.GetWindowRect(&rc);
    EXPECT_EQ(rc.Height(), 400);
    pager.SetButtonSize(15);
    EXPECT_EQ(pager.GetButtonSize(), 15);
    pager.SetPos(50);
    EXPECT_EQ(pager.GetPos(), 50);
    pager.SetScrollArea(0, 700);
    child.GetWindowRect(&rc);
    EXPECT_EQ(rc.Height(), 700);
}

} // namespace
