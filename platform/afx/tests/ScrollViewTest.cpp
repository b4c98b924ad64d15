// CScrollView: scroll sizes, positions in logical units, scroll messages, the device context
// origin.
#include "afxwin.h"
#include "TestApp.h"
#include <gtest/gtest.h>

// Checks how a scroll view turns document sizes and scroll requests into bars, positions and a
// drawing origin. The view class fills in the required drawing method with nothing and opens up
// two inherited device-unit sizes so that they can be compared. The fixture places a fresh 200 by
// 100 view in a host window for each test; a test calls SetScrollSizes first, then scrolls by
// position or message and reads the result back.
class CWndTestScrollView : public CScrollView
{
public:
    void OnDraw(CDC*) override {}
    using CScrollView::m_lineDev;
    using CScrollView::m_pageDev;
};

namespace {

class WndScrollViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_OVERLAPPEDWINDOW, 0, 0, 600, 500,
                                    NULL, NULL));
        m_pView = new CWndTestScrollView;
        // views delete themselves with their window
        ASSERT_TRUE(m_pView->Create(NULL, NULL, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &m_host, 1));
    }
    void TearDown() override
    {
        // Destroying the host takes the child view's window and the view object with it, so
        // m_pView must not be deleted here or used afterwards.
        m_host.DestroyWindow();
        PumpPending();
    }
    CSize Client() const
    {
        CRect rc;
        m_pView->GetClientRect(&rc);
        return CSize(rc.right, rc.bottom);
    }

    CWnd m_host;
    CWndTestScrollView* m_pView = NULL;
};

TEST_F(WndScrollViewTest, TextModeSizesGiveBarsAndLimits)
{
    m_pView->SetScrollSizes(MM_TEXT, CSize(1000, 800), CSize(100, 50), CSize(10, 5));
    EXPECT_TRUE(m_pView->GetStyle() & WS_HSCROLL);
    EXPECT_TRUE(m_pView->GetStyle() & WS_VSCROLL);
    EXPECT_EQ(CSize(1000, 800), m_pView->GetTotalSize());

    // Measured after SetScrollSizes, because the bars take room from the client area and the
    // limits are the total less what remains.
    CSize client = Client();
    EXPECT_EQ(1000 - client.cx, m_pView->GetScrollLimit(SB_HORZ));
    EXPECT_EQ(800 - client.cy, m_pView->GetScrollLimit(SB_VERT));

    m_pView->ScrollToPosition(CPoint(300, 200));
    EXPECT_EQ(CPoint(300, 200), m_pView->GetScrollPosition());
    m_pView->ScrollToPosition(CPoint(5000, -5));   // clamped to the range
    EXPECT_EQ(CPoint(1000 - client.cx, 0), m_pView->GetScrollPosition());
}

TEST_F(WndScrollViewTest, SmallDocumentNeedsNoBars)
{
    // 50 by 40 fits inside the 200 by 100 view, so neither direction can scroll.
    m_pView->SetScrollSizes(MM_TEXT, CSize(50, 40));
    EXPECT_FALSE(m_pView->GetStyle() & WS_HSCROLL);
    EXPECT_FALSE(m_pView->GetStyle() & WS_VSCROLL);
    EXPECT_EQ(CPoint(0, 0), m_pView->GetScrollPosition());
}

TEST_F(WndScrollViewTest, DefaultPageAndLineAreTenths)
{
    m_pView->SetScrollSizes(MM_TEXT, CSize(1000, 800));
    EXPECT_EQ(CSize(100, 80), m_pView->m_pageDev);
    EXPECT_EQ(CSize(10, 8), m_pView->m_lineDev);
}

TEST_F(WndScrollViewTest, ScrollMessagesMoveByLineAndPage)
{
    m_pView->SetScrollSizes(MM_TEXT, CSize(1000, 800), CSize(100, 50), CSize(10, 5));
    struct Case
    {
        UINT message;
        WORD code;
        CPoint expected;
    };
    // The rows run in order on one view, so each point builds on the row before: a line down gives
    // y 5, a page down 5 + 50 = 55, and the second page left from x 10 would reach -90 but stops
    // at 0.
    const Case cases[] = {
        { WM_VSCROLL, SB_LINEDOWN, CPoint(0, 5) },
        { WM_VSCROLL, SB_PAGEDOWN, CPoint(0, 55) },
        { WM_HSCROLL, SB_LINEDOWN, CPoint(10, 55) },
        { WM_HSCROLL, SB_PAGEDOWN, CPoint(110, 55) },
        { WM_HSCROLL, SB_PAGEUP, CPoint(10, 55) },
        { WM_HSCROLL, SB_PAGEUP, CPoint(0, 55) },   // stops at the start
        { WM_VSCROLL, SB_TOP, CPoint(0, 0) },
    };
    for (const Case& c : cases)
    {
        m_pView->SendMessage(c.message, MAKEWPARAM(c.code, 0), 0);
        EXPECT_EQ(c.expected, m_pView->GetScrollPosition()) << c.message << " " << c.code;
    }
    m_pView->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_BOTTOM, 0), 0);
    EXPECT_EQ(m_pView->GetScrollLimit(SB_VERT), m_pView->GetScrollPosition().y);
}

TEST_F(WndScrollViewTest, PrepareDCMovesTheOriginAgainstTheScrollPosition)
{
    m_pView->SetScrollSizes(MM_TEXT, CSize(1000, 800));
    m_pView->ScrollToPosition(CPoint(120, 70));
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    m_pView->OnPrepareDC(&dc);
    POINT org;
    ::GetViewportOrgEx(dc.m_hDC, &org);
    // Logical point (120, 70) must land on the view's top left corner, so the origin is the
    // negated position.
    EXPECT_EQ(-120, org.x);
    EXPECT_EQ(-70, org.y);
    EXPECT_EQ(MM_TEXT, ::GetMapMode(dc.m_hDC));
}

TEST_F(WndScrollViewTest, MetricModeKeepsLogicalUnits)
{
    // MM_LOENGLISH: hundredths of an inch, y grows upwards
    m_pView->SetScrollSizes(MM_LOENGLISH, CSize(2000, 2000));
    EXPECT_EQ(CSize(2000, 2000), m_pView->GetTotalSize());
    // Going down the document means a negative y in this mode.
    m_pView->ScrollToPosition(CPoint(500, -500));
    CPoint pt = m_pView->GetScrollPosition();
    // The position is held in device pixels and converted back, so rounding may shift it slightly.
    EXPECT_NEAR(500, pt.x, 2);
    EXPECT_NEAR(-500, pt.y, 2);

    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(NULL));
    m_pView->OnPrepareDC(&dc);
    EXPECT_EQ(MM_LOENGLISH, ::GetMapMode(dc.m_hDC));
}

} // namespace
