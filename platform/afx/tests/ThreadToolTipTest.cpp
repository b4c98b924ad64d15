// The thread's tooltip control: made by the tooltip filter at the first mouse message of a
// window with tooltips, holding the one tool the window's hit test names under the pointer.
#include "afxtooltip.h"
#include "afxwin.h"
#include "TestApp.h"
#include <gtest/gtest.h>

namespace {

// Two tools: ids 7 (left half) and 8 (right half) of a 200 x 100 client, none below y 50.
class CTipTestWnd : public CWnd
{
public:
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override
    {
        if (point.y >= 50 || point.x < 0 || point.x >= 200)
            return -1;
        const int nID = point.x < 100 ? 7 : 8;
        pTI->hwnd = m_hWnd;
        pTI->uId = nID;
        pTI->rect = CRect(nID == 7 ? 0 : 100, 0, nID == 7 ? 100 : 200, 50);
        pTI->lpszText = LPSTR_TEXTCALLBACK;
        return nID;
    }
};

MSG MouseAt(CWnd& wnd, int x, int y)
{
    MSG msg = {};
    msg.hwnd = wnd.m_hWnd;
    msg.message = WM_MOUSEMOVE;
    msg.lParam = MAKELPARAM(x, y);
    CPoint pt(x, y);
    wnd.ClientToScreen(&pt);
    msg.pt = pt;
    return msg;
}

struct ToolSeen
{
    int nCount;
    HWND hWnd;
    UINT_PTR uId;
    CRect rect;
};

ToolSeen Tools(CToolTipCtrl* pTip)
{
    ToolSeen seen = {};
    seen.nCount = pTip->GetToolCount();
    TOOLINFO ti = {};
    ti.cbSize = sizeof(ti);
    if (seen.nCount > 0 && pTip->SendMessage(TTM_ENUMTOOLS, 0, (LPARAM)&ti))
    {
        seen.hWnd = ti.hwnd;
        seen.uId = ti.uId;
        seen.rect = ti.rect;
    }
    return seen;
}

} // namespace

TEST(ThreadToolTipTest, TheFilterMakesTheControlAndKeepsTheToolUnderThePointer)
{
    CTipTestWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "tips", WS_POPUP | WS_VISIBLE, CRect(10, 10, 210, 110), NULL, 0));
    wnd.EnableToolTips(TRUE);
    SetThreadToolTipCtrl(NULL);
    EXPECT_EQ(GetThreadToolTipCtrl(), (CToolTipCtrl*)NULL);

    MSG msg = MouseAt(wnd, 20, 20);
    EXPECT_FALSE(wnd.PreTranslateMessage(&msg));
    CToolTipCtrl* pTip = GetThreadToolTipCtrl();
    ASSERT_TRUE(pTip != NULL);
    ASSERT_TRUE(::IsWindow(pTip->m_hWnd));
    ToolSeen seen = Tools(pTip);
    EXPECT_EQ(seen.nCount, 1);
    EXPECT_EQ(seen.hWnd, wnd.m_hWnd);
    EXPECT_EQ(seen.uId, (UINT_PTR)7);
    EXPECT_EQ(seen.rect, CRect(0, 0, 100, 50));

    // Another tool replaces it; the same control serves.
    msg = MouseAt(wnd, 150, 20);
    wnd.PreTranslateMessage(&msg);
    EXPECT_EQ(GetThreadToolTipCtrl(), pTip);
    seen = Tools(pTip);
    EXPECT_EQ(seen.nCount, 1);
    EXPECT_EQ(seen.uId, (UINT_PTR)8);
    EXPECT_EQ(seen.rect, CRect(100, 0, 200, 50));

    // Outside every tool: none.
    msg = MouseAt(wnd, 150, 80);
    wnd.PreTranslateMessage(&msg);
    EXPECT_EQ(Tools(pTip).nCount, 0);
    wnd.DestroyWindow();
}

TEST(ThreadToolTipTest, WindowsWithoutToolTipsAreNotFiltered)
{
    CTipTestWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "plain", WS_POPUP | WS_VISIBLE, CRect(10, 10, 210, 110), NULL, 0));
    CToolTipCtrl set;
    ASSERT_TRUE(set.Create(NULL, TTS_ALWAYSTIP));
    SetThreadToolTipCtrl(&set);
    MSG msg = MouseAt(wnd, 20, 20);
    wnd.PreTranslateMessage(&msg);
    EXPECT_EQ(GetThreadToolTipCtrl(), &set);
    EXPECT_EQ(set.GetToolCount(), 0);
    // With tooltips enabled the control that was set is the one used.
    wnd.EnableToolTips(TRUE);
    wnd.PreTranslateMessage(&msg);
    EXPECT_EQ(GetThreadToolTipCtrl(), &set);
    EXPECT_EQ(set.GetToolCount(), 1);
    SetThreadToolTipCtrl(NULL);
    set.DestroyWindow();
    wnd.DestroyWindow();
}
