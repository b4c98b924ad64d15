/*
 * Checks how a scroll bar container turns WM_HSCROLL codes into positions, keeps its range and
 * page, and fills its window with the bar. The fixture installs a scheme lookup first, because
 * creation fails without a scheme, then creates the container as a child of a bare parent. The
 * table test sets a known range and position for each case, sends one code, and reads back the new
 * position and whether the parent needs repainting.
 */
#include "ScrollContainerWnd.h"
#include "CellTestScheme.h"

#include <gtest/gtest.h>

namespace {

CColorSet* g_pContainerScheme = NULL;
CColorSet* ContainerSchemeLookup(CWnd*)
{
    return g_pContainerScheme;
}

class ScrollContainerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        FillCellTestScheme(m_scheme);
        g_pContainerScheme = &m_scheme;
        SetFrameColorSetLookup(ContainerSchemeLookup);
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP | WS_VISIBLE, 0, 0, 300, 100,
                                      NULL, NULL));
        CRuntimeClass* pClass = CRuntimeClass::FromName("CScrollContainerWnd");
        ASSERT_TRUE(pClass != NULL);
        // Created by class name, which also shows that the class supports dynamic creation; the
        // fixture owns the object and deletes it in TearDown.
        m_pBar = dynamic_cast<CScrollContainerWnd*>(pClass->CreateObject());
        ASSERT_TRUE(m_pBar != NULL);
        ASSERT_TRUE(m_pBar->Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 80, 300, 96), &m_parent, 1));
    }
    void TearDown() override
    {
        // TearDown also runs after a failed ASSERT in SetUp, when the bar may not exist yet.
        if (m_pBar != NULL)
        {
            m_pBar->DestroyWindow();
            delete m_pBar;
        }
        m_parent.DestroyWindow();
        SetFrameColorSetLookup(NULL);
        g_pContainerScheme = NULL;
    }
    // Scrolls with a code from a position and tells whether the parent was invalidated.
    int Scroll(int nFrom, UINT nCode, UINT nThumb, BOOL* pRepainted)
    {
        m_pBar->SetScroll(0, 100, nFrom, 10);
        // Empties the parent's update region, so that whatever is found in it afterwards comes
        // from the scroll message.
        m_parent.ValidateRect(NULL);
        m_pBar->SendMessage(WM_HSCROLL, MAKEWPARAM(nCode, nThumb), (LPARAM)m_pBar->GetScrollBar().GetSafeHwnd());
        CRect rc;
        *pRepainted = m_parent.GetUpdateRect(&rc, FALSE);
        return m_pBar->GetPosition();
    }

    CColorSet m_scheme;
    CWnd m_parent;
    CScrollContainerWnd* m_pBar = NULL;
};

TEST_F(ScrollContainerTest, ScrollCodesMoveWithinTheRange)
{
    struct Case
    {
        int from;
        UINT code;
        UINT thumb;
        // With maximum 100 and page 10 the last position is 100 - 10 + 1 = 91, so a page right
        // from 85 stops at 91 and not 95. SB_LEFT and SB_RIGHT move by one here, while the line
        // codes leave the position alone.
        int expected;
    } cases[] = {
        {3, SB_PAGELEFT, 0, 0},     {85, SB_PAGERIGHT, 0, 91},  {40, SB_PAGERIGHT, 0, 50},
        {40, SB_PAGELEFT, 0, 30},   {40, SB_THUMBPOSITION, 77, 77}, {40, SB_LEFT, 0, 39},
        {40, SB_RIGHT, 0, 41},      {95, SB_RIGHT, 0, 91},      {0, SB_LEFT, 0, 0},
        {40, SB_LINELEFT, 0, 40},   {40, SB_LINERIGHT, 0, 40},  {40, SB_THUMBPOSITION, 150, 40},
    };
    for (const Case& c : cases)
    {
        BOOL bRepainted = FALSE;
        EXPECT_EQ(c.expected, Scroll(c.from, c.code, c.thumb, &bRepainted)) << c.from << " code " << c.code;
        // The repaint is expected even where the position stays, as with SB_LEFT at 0.
        EXPECT_TRUE(bRepainted) << c.from << " code " << c.code;
    }
}

TEST_F(ScrollContainerTest, ThumbAboveTheMaximumKeepsThePositionOnTheBar)
{
    BOOL bRepainted = FALSE;
    EXPECT_EQ(40, Scroll(40, SB_THUMBPOSITION, 101, &bRepainted));
    EXPECT_EQ(40, m_pBar->GetScrollPos());
    EXPECT_TRUE(bRepainted);
}

TEST_F(ScrollContainerTest, SetScrollKeepsOnlyGivenValuesAndTheBarFillsTheWindow)
{
    m_pBar->SetScroll(0, 50, 5, 8);
    EXPECT_EQ(50, m_pBar->GetMaximum());
    EXPECT_EQ(8, m_pBar->GetPage());
    // A negative minimum leaves the range as it was, so 70 is not taken; a negative position and a
    // page of 0 likewise keep 5 and 8.
    m_pBar->SetScroll(-1, 70, -1, 0);
    EXPECT_EQ(50, m_pBar->GetMaximum());
    EXPECT_EQ(8, m_pBar->GetPage());
    EXPECT_EQ(5, m_pBar->GetScrollPos());
    CRect rcBar, rcClient;
    m_pBar->GetScrollBar().GetWindowRect(&rcBar);
    m_pBar->GetWindowRect(&rcClient);
    EXPECT_EQ(rcClient, rcBar);
    EXPECT_TRUE(m_pBar->GetScrollBar().IsWindowVisible());
    m_pBar->HideScrollBar();
    EXPECT_FALSE(m_pBar->GetScrollBar().IsWindowVisible());
}

TEST(ScrollContainerCreate, FailsWithoutAColourScheme)
{
    SetFrameColorSetLookup(NULL);
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "parent", WS_POPUP, 0, 0, 100, 50, NULL, NULL));
    CScrollContainerWnd bar;
    EXPECT_FALSE(bar.Create(NULL, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 16), &parent, 1));
    parent.DestroyWindow();
}

} // namespace
