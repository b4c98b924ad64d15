/*
 * Checks that CPaneSplitWnd turns the cells of a CPaneSplitArea into child pane windows, and that
 * the area computes those cells correctly on its own. The fixture puts a 200 x 300 splitter inside
 * a popup host, and Area builds an area of the same size, which goes to CreatePanesFromArea with a
 * list of runtime classes and a creation parameter. The pane classes share one live counter,
 * expected back at 0 once the splitter's window is gone. The last two tests use the area alone,
 * without a window.
 */
#include "PaneSplitArea.h"
#include "PaneSplitWnd.h"

#include <gtest/gtest.h>

namespace {

// Pane windows that remember their creation parameter; the failing one refuses creation.
class CSplitCellA : public CWnd
{
    DECLARE_DYNCREATE(CSplitCellA)
public:
    void* m_param = nullptr;
    // Derived cells are counted too, because their constructors run this one. The count is static,
    // so a pane that outlives its test fails TearDown.
    static int s_live;
    CSplitCellA() { ++s_live; }
    ~CSplitCellA() override { --s_live; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        m_param = lpcs->lpCreateParams;
        return CWnd::OnCreate(lpcs);
    }
    // MFC calls this last for a destroyed window, so a cell must live on the heap and must not be
    // deleted by hand.
    void PostNcDestroy() override { delete this; }
    DECLARE_MESSAGE_MAP()
};
int CSplitCellA::s_live = 0;
IMPLEMENT_DYNCREATE(CSplitCellA, CWnd)
BEGIN_MESSAGE_MAP(CSplitCellA, CWnd)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class CSplitCellB : public CSplitCellA
{
    DECLARE_DYNCREATE(CSplitCellB)
};
IMPLEMENT_DYNCREATE(CSplitCellB, CSplitCellA)

class CSplitCellFails : public CSplitCellA
{
    DECLARE_DYNCREATE(CSplitCellFails)
protected:
    // Answering -1 to WM_CREATE makes Windows destroy the window and the creation fail. The object
    // then deletes itself through the inherited PostNcDestroy.
    afx_msg int OnCreate(LPCREATESTRUCT) { return -1; }
    // OnCreate is not virtual; this class needs a message map of its own for its handler to be
    // found before the base's.
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CSplitCellFails, CSplitCellA)
BEGIN_MESSAGE_MAP(CSplitCellFails, CSplitCellA)
    ON_WM_CREATE()
END_MESSAGE_MAP()

class PaneSplitWndTest : public ::testing::Test
{
protected:
    CWnd host;
    CPaneSplitWnd* split = nullptr;
    // The tests compare the address of this member and do not read its value.
    int param = 7;

    void SetUp() override
    {
        ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(0, 0, 200, 300), NULL, 0));
        split = new CPaneSplitWnd;
        ASSERT_TRUE(split->Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 200, 300), &host, 1));
    }
    void TearDown() override
    {
        // Destroying the splitter's window destroys the child panes, which delete themselves. The
        // splitter object does not, hence the delete after it.
        split->DestroyWindow();
        delete split;
        host.DestroyWindow();
        EXPECT_EQ(CSplitCellA::s_live, 0);
    }
    static CPaneSplitArea Area(BOOL bUpper, BOOL bLower, int nUpper = 1, int nLower = 1)
    {
        // The weights are passed on by address; as by-value parameters they are copies, so callers
        // can give plain numbers.
        CPaneSplitArea area;
        area.SizeArea(200, 300);
        area.SplitStacked(bUpper, bLower, &nUpper, &nLower);
        return area;
    }
};

TEST_F(PaneSplitWndTest, TwoCellsCreateOnePaneOfEachClassInListOrderBothShown)
{
    CRuntimeClass* classes[] = {RUNTIME_CLASS(CSplitCellA), RUNTIME_CLASS(CSplitCellB)};
    ASSERT_TRUE(split->CreatePanesFromArea(Area(TRUE, TRUE), &param, classes, 2));
    ASSERT_EQ(split->GetPaneCount(), 2);
    EXPECT_EQ(split->GetPane(0)->GetRuntimeClass(), RUNTIME_CLASS(CSplitCellA));
    EXPECT_EQ(split->GetPane(1)->GetRuntimeClass(), RUNTIME_CLASS(CSplitCellB));
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_TRUE(split->GetPane(i)->IsWindowVisible()) << i;
        EXPECT_EQ(static_cast<CSplitCellA*>(split->GetPane(i))->m_param, &param) << i;
    }
    // Equal weights divide the height of 300 at 150, and the bar of 2 takes one pixel on each
    // side: the cells end at 149 and start at 151.
    EXPECT_EQ(split->GetPaneRect(0), CRect(1, 1, 199, 149));
    EXPECT_EQ(split->GetPaneRect(1), CRect(1, 151, 199, 299));
    EXPECT_EQ(split->GetParentWnd(), &host);
}

TEST_F(PaneSplitWndTest, OneCellCreatesOnePaneOfTheFirstClass)
{
    CRuntimeClass* classes[] = {RUNTIME_CLASS(CSplitCellB), RUNTIME_CLASS(CSplitCellA)};
    // The lower cell is the one asked for, yet it becomes cell 0 and takes the first class,
    // leaving the second unused.
    ASSERT_TRUE(split->CreatePanesFromArea(Area(FALSE, TRUE), &param, classes, 2));
    ASSERT_EQ(split->GetPaneCount(), 1);
    EXPECT_EQ(split->GetPane(0)->GetRuntimeClass(), RUNTIME_CLASS(CSplitCellB));
    EXPECT_EQ(split->GetPaneRect(0), CRect(1, 1, 199, 299));
    EXPECT_EQ(CSplitCellA::s_live, 1);
}

TEST_F(PaneSplitWndTest, AFailingPaneAnswersFalseAndKeepsThePanesMadeBefore)
{
    CRuntimeClass* classes[] = {RUNTIME_CLASS(CSplitCellA), RUNTIME_CLASS(CSplitCellFails)};
    EXPECT_FALSE(split->CreatePanesFromArea(Area(TRUE, TRUE), &param, classes, 2));
    ASSERT_EQ(split->GetPaneCount(), 1);
    EXPECT_EQ(split->GetPane(0)->GetRuntimeClass(), RUNTIME_CLASS(CSplitCellA));
    EXPECT_TRUE(split->GetPane(0)->IsWindowVisible());
}

TEST_F(PaneSplitWndTest, RefusesAListShorterThanTheCellsOrAnEmptyArea)
{
    CRuntimeClass* classes[] = {RUNTIME_CLASS(CSplitCellA)};
    EXPECT_FALSE(split->CreatePanesFromArea(Area(TRUE, TRUE), &param, classes, 1));
    EXPECT_FALSE(split->CreatePanesFromArea(CPaneSplitArea(), &param, classes, 1));
    // A count of 0 shows that both refusals come before a first pane is made, unlike a pane that
    // fails during creation.
    EXPECT_EQ(split->GetPaneCount(), 0);
}

TEST(PaneSplitArea, ANewAreaIsAPageAreaWithMarginOneAndNoCells)
{
    CPaneSplitArea area;
    EXPECT_EQ(area.m_nCount, 0);
    EXPECT_EQ(area.m_nMargin, 1);
    EXPECT_EQ(area.m_nBarWidth, 2);
    EXPECT_EQ(area.m_nBorderWidth, 1);
    EXPECT_EQ(area.m_nMinSize, 1);
    EXPECT_EQ(area.m_cx, 0);
    EXPECT_EQ(area.m_cy, 0);
    area.SizeArea(120, 80);
    EXPECT_EQ(area.m_nCount, 1);
    EXPECT_EQ(CRect(area.m_rcCell[0]), CRect(1, 1, 119, 79));
}

TEST(PaneSplitArea, SplitStackedCellsFollowTheWeights)
{
    struct Case
    {
        int cx, cy;
        BOOL bUpper, bLower;
        int nUpper, nLower;
        int nCount;
        RECT rc0, rc1;
    };
    // The expected cells fit a dividing line at cy * upper / (upper + lower), rounded down. For
    // 101 and 1:2 that is 33, so the cells end at 32 and start at 34. When the upper cell takes it
    // all the count stays 2, and the lower cell's top lies below its bottom.
    const Case cases[] = {
        {200, 300, TRUE, TRUE, 1, 1, 2, {1, 1, 199, 149}, {1, 151, 199, 299}},
        {200, 300, TRUE, TRUE, 2, 1, 2, {1, 1, 199, 199}, {1, 201, 199, 299}},
        {100, 101, TRUE, TRUE, 1, 2, 2, {1, 1, 99, 32}, {1, 34, 99, 100}},
        // Weights adding up to 0, or an upper share that rounds to 0: the upper cell takes it all.
        {200, 300, TRUE, TRUE, 0, 0, 2, {1, 1, 199, 299}, {1, 301, 199, 299}},
        {200, 10, TRUE, TRUE, 1, 100, 2, {1, 1, 199, 9}, {1, 11, 199, 9}},
        // Large weights do not overflow.
        {200, 300, TRUE, TRUE, 2000000000, 2000000000, 2, {1, 1, 199, 149}, {1, 151, 199, 299}},
        {200, 300, TRUE, FALSE, 1, 1, 1, {1, 1, 199, 299}, {}},
        {200, 300, FALSE, TRUE, 1, 1, 1, {1, 1, 199, 299}, {}},
        {200, 300, FALSE, FALSE, 1, 1, 1, {1, 1, 199, 299}, {}},
    };
    for (const Case& c : cases)
    {
        CPaneSplitArea area;
        area.SizeArea(c.cx, c.cy);
        int nUpper = c.nUpper, nLower = c.nLower;
        area.SplitStacked(c.bUpper, c.bLower, &nUpper, &nLower);
        SCOPED_TRACE(testing::Message() << c.cx << "x" << c.cy << " " << c.nUpper << ":" << c.nLower);
        ASSERT_EQ(area.m_nCount, c.nCount);
        EXPECT_EQ(CRect(area.m_rcCell[0]), CRect(c.rc0));
        if (c.nCount == 2)
        {
            EXPECT_EQ(CRect(area.m_rcCell[1]), CRect(c.rc1));
        }
    }
}

} // namespace
