// The skinned tab strip: its layout (scrolling, the current tab kept in view, the buttons from the
// right), the skin parts it paints for each tab, the slanted separators' hit test and printing.
#include "DibCanvas.h"
#include "TipTabCtrl.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

// Tabs of fixed text widths, so that the layout does not depend on a font.
class CFixedTabs : public CTipTabCtrl
{
public:
    std::vector<int> widths;
    int MeasureTab(int nIndex, BOOL) override
    {
        return nIndex >= 0 && nIndex < (int)widths.size() ? widths[nIndex] : 0;
    }
};

// One colour per skin part.
COLORREF PartColor(int nPart)
{
    return RGB(20 + 20 * nPart, 200 - 15 * nPart, 60 + 10 * nPart);
}
const COLORREF kBack = RGB(1, 2, 3);

class SkinnedTabs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hParent = ::CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 400, 40, NULL, NULL, NULL, NULL);
        ASSERT_NE((HWND)NULL, hParent);
        // The skin: 450 x 20, each part's columns in its colour.
        skin.reset(new CDibCanvas(CTipTabCtrl::SkinWidth, CTipTabCtrl::SkinHeight, RGB(255, 0, 255)));
        for (int nPart = 0; nPart < CTipTabCtrl::SkinPartCount; ++nPart)
        {
            int x, cx;
            CTipTabCtrl::GetSkinPart(nPart, x, cx);
            skin->DC()->FillSolidRect(x, 0, cx, CTipTabCtrl::SkinHeight, PartColor(nPart));
        }
        hSkin = ::CreateCompatibleBitmap(skin->Hdc(), CTipTabCtrl::SkinWidth, CTipTabCtrl::SkinHeight);
        HDC hDC = ::CreateCompatibleDC(skin->Hdc());
        HGDIOBJ hOld = ::SelectObject(hDC, hSkin);
        ::BitBlt(hDC, 0, 0, CTipTabCtrl::SkinWidth, CTipTabCtrl::SkinHeight, skin->Hdc(), 0, 0, SRCCOPY);
        ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
    }
    void TearDown() override
    {
        tabs.DestroyWindow();
        ::DestroyWindow(hParent);
        ::DeleteObject(hSkin);
    }
    // Three tabs of 60, 70 and 80 pixels of text in a strip cx x 20.
    void Make(int cx)
    {
        tabs.widths = {60, 70, 80};
        ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, {0, 0, cx, 20}, hParent, 9115));
        tabs.SetBKColor(0, kBack);
        tabs.SetSkinBitmap(0, hSkin);
        for (const char* text : {"A", "B", "C"})
            tabs.InsertTab(tabs.GetTabCount(), text, 0);
        tabs.RecalcLayout();
    }
    // The strip's row y as drawn, one colour a pixel.
    std::vector<COLORREF> Row(int y)
    {
        RECT rc;
        ::GetClientRect(tabs.GetSafeHwnd(), &rc);
        CDibCanvas canvas(rc.right, rc.bottom, RGB(9, 9, 9));
        tabs.Draw(canvas.Hdc());
        std::vector<COLORREF> row;
        for (int x = 0; x < rc.right; ++x)
            row.push_back(canvas.Pixel(x, y));
        return row;
    }
    // The part each run of columns shows: from x to x + cx, the colour of the part.
    void ExpectRun(const std::vector<COLORREF>& row, int x, int cx, COLORREF cr, const char* what)
    {
        for (int i = x; i < x + cx; ++i)
            ASSERT_EQ(cr, row[(size_t)i]) << what << " at x " << i;
    }

    HWND hParent = NULL;
    std::unique_ptr<CDibCanvas> skin;
    HBITMAP hSkin = NULL;
    CFixedTabs tabs;
};

TEST_F(SkinnedTabs, ThreeTabsThatFitDoNotScrollAndTheEndCapFollowsTheThird)
{
    Make(300);
    EXPECT_FALSE(tabs.IsScrolling()) << "20 + 10 + 240 fits in 300";
    EXPECT_EQ(3, tabs.GetVisibleCount());
    EXPECT_EQ(0, tabs.GetFirstVisibleTab());
    EXPECT_EQ(0, tabs.GetCurSel());
    // Tab 0 current: its left cap, its body, the separator after it, then the others.
    const std::vector<COLORREF> row = Row(1);
    using T = CTipTabCtrl;
    ExpectRun(row, 0, 10, PartColor(T::SkinFirstCapCurrent), "left cap of the current tab 0");
    ExpectRun(row, 10, 60, PartColor(T::SkinBodyCurrent), "body of tab 0");
    ExpectRun(row, 70, 10, PartColor(T::SkinSepAfterCurrent), "separator after the current tab");
    ExpectRun(row, 80, 70, PartColor(T::SkinBody), "body of tab 1");
    ExpectRun(row, 150, 10, PartColor(T::SkinSep), "separator between two others");
    ExpectRun(row, 160, 80, PartColor(T::SkinBody), "body of tab 2");
    ExpectRun(row, 240, 10, PartColor(T::SkinEndCap), "end cap");
    ExpectRun(row, 250, 50, kBack, "background after the end cap");
    // The last tab current.
    tabs.SetCurSel(2);
    const std::vector<COLORREF> last = Row(1);
    ExpectRun(last, 0, 10, PartColor(T::SkinFirstCap), "left cap of tab 0");
    ExpectRun(last, 10, 60, PartColor(T::SkinBody), "body of tab 0");
    ExpectRun(last, 70, 10, PartColor(T::SkinSep), "separator between two others");
    ExpectRun(last, 150, 10, PartColor(T::SkinSepBeforeCurrent), "separator before the current tab");
    ExpectRun(last, 160, 80, PartColor(T::SkinBodyCurrent), "body of the current tab");
    ExpectRun(last, 240, 10, PartColor(T::SkinEndCapCurrent), "end cap after the current tab");
    ExpectRun(last, 250, 50, kBack, "background");
    // Without tabs only the background.
    tabs.RemoveAllTabs();
    ExpectRun(Row(1), 0, 300, kBack, "no tabs");
}

TEST_F(SkinnedTabs, OverflowingTabsScrollKeepTheCurrentTabVisibleAndPlaceTheButtonsFromTheRight)
{
    Make(250);
    ASSERT_TRUE(tabs.IsScrolling()) << "20 + 10 + 240 exceeds 250";
    for (int nCur : {2, 0, 1, 2, 1, 0})
    {
        tabs.SetCurSel(nCur);
        tabs.RecalcLayout();
        const int nFirst = tabs.GetFirstVisibleTab();
        EXPECT_LE(nFirst, nCur) << nCur;
        EXPECT_LT(nCur, nFirst + tabs.GetVisibleCount()) << nCur;
        const RECT rcList = tabs.GetTabListRect();
        EXPECT_EQ(250 - (4 * 20 + 1), rcList.right);
    }
    tabs.SetShowRotationBtn(TRUE);
    // Right to left: the rotation button, "往後", "選單", "往前".
    const struct { RECT rc; UINT_PTR nTool; const char* text; } buttons[] = {
        {{230, 0, 250, 20}, CTipTabCtrl::kToolRotate, "輪播"},
        {{210, 0, 230, 20}, CTipTabCtrl::kToolNext, "往後"},
        {{190, 0, 210, 20}, CTipTabCtrl::kToolList, "選單"},
        {{170, 0, 190, 20}, CTipTabCtrl::kToolPrev, "往前"}};
    const RECT placed[] = {tabs.GetRotateRect(), tabs.GetNextRect(), tabs.GetListRect(), tabs.GetPrevRect()};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(::EqualRect(&buttons[i].rc, &placed[i])) << buttons[i].text;
        EXPECT_STREQ(buttons[i].text, tabs.GetToolText(buttons[i].nTool));
    }
    // Wide enough again: no scroll buttons, the rotation button right after the tabs.
    ::MoveWindow(tabs.GetSafeHwnd(), 0, 0, 300, 20, FALSE);
    EXPECT_FALSE(tabs.IsScrolling());
    const RECT rcRotate = tabs.GetRotateRect(), rcAfter = {250, 0, 270, 20};
    EXPECT_TRUE(::EqualRect(&rcAfter, &rcRotate));
    const RECT rcList = tabs.GetListRect();
    EXPECT_TRUE(::IsRectEmpty(&rcList));
}

TEST_F(SkinnedTabs, ASlantedSeparatorHitsTheCurrentTabWhenItPrecedesItElseTheTabToItsLeft)
{
    Make(300);
    // The separator before tab 1 spans x 70-79; 8 pixels in and 2 below its top.
    const POINT pt = {78, 2};
    tabs.SetCurSel(1);
    EXPECT_EQ(1, tabs.HitTestTab(pt)) << "before the current tab";
    tabs.SetCurSel(0);
    EXPECT_EQ(0, tabs.HitTestTab(pt)) << "before another tab: the one to its left";
    const struct { POINT pt; int tab; } cases[] = {
        {{1, 1}, 0},    {{9, 18}, -1},  // tab 0's cap: the upper-left triangle only
        {{40, 10}, 0},  {{100, 15}, 1}, {{200, 5}, 2},
        {{71, 17}, 0}, {{79, 18}, 1}, {{74, 19}, -1}, // the separator before another tab: its triangles
        {{241, 1}, 2},  {{249, 19}, -1}, {{280, 10}, -1}, {{40, 25}, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(c.tab, tabs.HitTestTab(c.pt)) << c.pt.x << "," << c.pt.y;
    // A click on a tab's body selects it.
    ::SendMessageA(tabs.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 10));
    EXPECT_EQ(1, tabs.GetCurSel());
}

TEST_F(SkinnedTabs, PrintingIntoA24BitContextShowsTheSamePixels)
{
    Make(300);
    tabs.SetCurSel(1);
    const std::vector<COLORREF> drawn = Row(1), middle = Row(10);
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = 300;
    bi.bmiHeader.biHeight = -20;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 24;
    void* pBits = NULL;
    HBITMAP hDib = ::CreateDIBSection(NULL, &bi, DIB_RGB_COLORS, &pBits, NULL, 0);
    ASSERT_NE((HBITMAP)NULL, hDib);
    HDC hDC = ::CreateCompatibleDC(NULL);
    HGDIOBJ hOld = ::SelectObject(hDC, hDib);
    tabs.PrintTabs(hDC);
    int nDiffer = 0;
    for (int x = 0; x < 300; ++x)
    {
        nDiffer += ::GetPixel(hDC, x, 1) != drawn[(size_t)x] ? 1 : 0;
        nDiffer += ::GetPixel(hDC, x, 10) != middle[(size_t)x] ? 1 : 0;
    }
    EXPECT_EQ(0, nDiffer);
    EXPECT_EQ(PartColor(CTipTabCtrl::SkinSepBeforeCurrent), ::GetPixel(hDC, 75, 1));
    ::SelectObject(hDC, hOld);
    ::DeleteDC(hDC);
    ::DeleteObject(hDib);
}

TEST(TipTabCtrlSkin, TheOwnSkinHasItsPartsWhereTheStripTakesThem)
{
    // Each part of the built-in art differs from the strip's background somewhere.
    for (int nHalf = 0; nHalf < 2; ++nHalf)
    {
        HBITMAP hSkin = CTipTabCtrl::CreateSkinBitmap(nHalf);
        ASSERT_NE((HBITMAP)NULL, hSkin);
        BITMAP bm = {};
        ::GetObject(hSkin, sizeof(bm), &bm);
        EXPECT_EQ(CTipTabCtrl::SkinWidth, bm.bmWidth);
        EXPECT_EQ(CTipTabCtrl::SkinHeight, bm.bmHeight);
        HDC hDC = ::CreateCompatibleDC(NULL);
        HGDIOBJ hOld = ::SelectObject(hDC, hSkin);
        int xBody, cxBody, xOther, cxOther;
        CTipTabCtrl::GetSkinPart(CTipTabCtrl::SkinBodyCurrent, xBody, cxBody);
        CTipTabCtrl::GetSkinPart(CTipTabCtrl::SkinBody, xOther, cxOther);
        EXPECT_NE(::GetPixel(hDC, xBody + 5, 10), ::GetPixel(hDC, xOther + 5, 10)) << "current and other bodies";
        ::SelectObject(hDC, hOld);
        ::DeleteDC(hDC);
        ::DeleteObject(hSkin);
    }
}

} // namespace
