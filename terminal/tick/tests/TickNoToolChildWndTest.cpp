/*
 * Checks on real windows how a tick child window answers a broadcast, finds its pane, draws its
 * border, keeps its blank-values flag and is created by class name. The fixture sets up a visible
 * parent and a global colour set reached through a lookup function, and undoes both afterwards.
 * MakeWindow creates the child and paints it at once, so what follows starts from an empty update
 * region. The tests then compare a draw counter, pixels or the update region around each step.
 */
#include "TickNoToolChildWnd.h"

#include "ColorSet.h"
#include "DibCanvas.h"
#include "TickTestPane.h"

#include <gtest/gtest.h>

namespace {

CColorSet g_noToolColors;
CColorSet* LookUpNoToolColors(CWnd*)
{
    return &g_noToolColors;
}

const COLORREF kBorder = RGB(10, 200, 30);
const COLORREF kBackground = RGB(1, 2, 3);

// A window that is a tick pane, for the parent walk.
class CPaneHostWnd : public CWnd, public ITickPane
{
public:
    CStockKey* GetStockKey() const override { return NULL; }
    CTickModeData* GetTickModeData() const override { return NULL; }
    CPaneWnd* GetPaneWnd() override { return NULL; }
};

// A pane whose initialised flag the test sets.
class CSwitchPane : public CTestTickPane
{
public:
    void SetInitialised(int n) { m_nInitialised = n; }
};

// Notes what its drawing step was asked to show.
class CNotingWnd : public CTickNoToolChildWnd
{
public:
    int nDrawn = 0;
    BOOL bShownBlank = FALSE;
    void DrawContent(CDC* pDC, const CRect& rc) override
    {
        nDrawn++;
        // Read before the base class draws: the flag is off again once a complete paint is over,
        // so a later look would miss it.
        bShownBlank = IsBlankValues();
        CTickNoToolChildWnd::DrawContent(pDC, rc);
    }
};

class TickNoToolChildWndTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int n = 0; n < CColorSet::ColorCount; ++n)
            g_noToolColors.m_colors[n] = kBackground;
        // Entry 70 alone differs, so a border drawn with another entry would come out as
        // kBackground and fail the pixel test.
        g_noToolColors.m_colors[70] = kBorder;
        SetFrameColorSetLookup(LookUpNoToolColors);
        // The parent must be visible: a child of a hidden window gets no update region, hence no
        // WM_PAINT to count.
        ASSERT_TRUE(parent.CreateEx(0, AfxRegisterWndClass(0), "p", WS_POPUP | WS_VISIBLE, CRect(0, 0, 300, 200),
                                    NULL, 0));
    }
    void TearDown() override
    {
        // The pane walk test destroys the child itself, which leaves m_hWnd NULL.
        if (wnd.m_hWnd != NULL)
            wnd.DestroyWindow();
        parent.DestroyWindow();
        SetFrameColorSetLookup(NULL);
    }
    void MakeWindow(CWnd* pParent)
    {
        wnd.SetOwnerPane(&pane);
        ASSERT_TRUE(wnd.CreateInPane(pParent, 4));
        wnd.MoveWindow(0, 0, 120, 80);
        wnd.ShowWindow(SW_SHOW);
        wnd.UpdateWindow();
    }
    void Repaint()
    {
        wnd.Invalidate(FALSE);
        // UpdateWindow sends WM_PAINT before it returns, so callers can check the result on their
        // next line.
        wnd.UpdateWindow();
    }

    CWnd parent;
    CSwitchPane pane;
    CNotingWnd wnd;
};

TEST_F(TickNoToolChildWndTest, TheDrawnToolBroadcastAnswersZeroAndLeavesNoUpdate)
{
    MakeWindow(&parent);
    RECT rc;
    ASSERT_FALSE(::GetUpdateRect(wnd.m_hWnd, &rc, FALSE));
    const int nDrawn = wnd.nDrawn;
    for (LPARAM lSender : {(LPARAM)0, (LPARAM)parent.m_hWnd, (LPARAM)&parent})
    {
        EXPECT_EQ(0, wnd.SendMessage(0x607, (WPARAM) "Y", lSender));
        EXPECT_EQ(0, wnd.SendMessage(0x607, (WPARAM) "KLINE_2330", lSender));
    }
    // With an empty update region UpdateWindow sends no WM_PAINT, so the draw count below must
    // stay as it was.
    EXPECT_FALSE(::GetUpdateRect(wnd.m_hWnd, &rc, FALSE));
    wnd.UpdateWindow();
    EXPECT_EQ(nDrawn, wnd.nDrawn);
}

TEST_F(TickNoToolChildWndTest, FindTickPaneWalksThroughWindowsInBetween)
{
    CPaneHostWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 150), &parent, 7));
    CWnd middle;
    ASSERT_TRUE(middle.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 150, 100), &host, 8));
    MakeWindow(&middle);
    // The result is the ITickPane base of host, whose address can differ from that of its CWnd
    // base.
    EXPECT_EQ(static_cast<ITickPane*>(&host), wnd.FindTickPane());
    // Moved out of the pane: none.
    wnd.SetParent(&parent);
    EXPECT_EQ(nullptr, wnd.FindTickPane());
    // host and middle are locals that end before TearDown, so their windows are closed here, the
    // inner one first.
    wnd.DestroyWindow();
    middle.DestroyWindow();
    host.DestroyWindow();
    CTickNoToolChildWnd unmade;
    EXPECT_EQ(nullptr, unmade.FindTickPane());
}

TEST_F(TickNoToolChildWndTest, DrawBorderFramesOnePixelInTheBorderColour)
{
    MakeWindow(&parent);
    CDibCanvas canvas(20, 12, RGB(255, 255, 255));
    wnd.DrawBorder(canvas.DC(), CRect(2, 1, 18, 11));
    for (int y = 0; y < 12; y++)
        for (int x = 0; x < 20; x++)
        {
            // Right and bottom are exclusive: the rectangle (2, 1, 18, 11) covers columns 2 to 17
            // and rows 1 to 10, and its outermost pixels form the frame.
            const bool bInside = x >= 2 && x < 18 && y >= 1 && y < 11;
            const bool bEdge = bInside && (x == 2 || x == 17 || y == 1 || y == 10);
            EXPECT_EQ(bEdge ? kBorder : RGB(255, 255, 255), canvas.Pixel(x, y)) << x << "," << y;
        }
    wnd.DrawBorder(NULL, CRect(0, 0, 10, 10));
    // No scheme: nothing.
    SetFrameColorSetLookup(NULL);
    CDibCanvas blank(20, 12, RGB(255, 255, 255));
    wnd.DrawBorder(blank.DC(), CRect(2, 1, 18, 11));
    EXPECT_EQ(RGB(255, 255, 255), blank.Pixel(2, 1));
    EXPECT_EQ(RGB(255, 255, 255), blank.Pixel(17, 10));
}

TEST_F(TickNoToolChildWndTest, APaintStoppedBeforeDrawingKeepsTheBlankValues)
{
    MakeWindow(&parent);
    // No colour scheme: the paint stops before the drawing step.
    SetFrameColorSetLookup(NULL);
    wnd.SetBlankValues(TRUE);
    const int nDrawn = wnd.nDrawn;
    Repaint();
    EXPECT_EQ(nDrawn, wnd.nDrawn);
    EXPECT_TRUE(wnd.IsBlankValues());
    // An owner pane not yet initialised: the same.
    SetFrameColorSetLookup(LookUpNoToolColors);
    pane.SetInitialised(0);
    Repaint();
    EXPECT_EQ(nDrawn, wnd.nDrawn);
    EXPECT_TRUE(wnd.IsBlankValues());
    // The first complete paint shows placeholders once and ends them.
    pane.SetInitialised(1);
    Repaint();
    EXPECT_EQ(nDrawn + 1, wnd.nDrawn);
    // The flag was still set in the drawing step and is cleared by the time the paint returns.
    EXPECT_TRUE(wnd.bShownBlank);
    EXPECT_FALSE(wnd.IsBlankValues());
    Repaint();
    EXPECT_FALSE(wnd.bShownBlank);
}

TEST_F(TickNoToolChildWndTest, IsMadeByNameAndItsTimerHooksChangeNothing)
{
    CRuntimeClass* pClass = CRuntimeClass::FromName("CTickNoToolChildWnd");
    ASSERT_NE(nullptr, pClass);
    EXPECT_TRUE(pClass->IsDerivedFrom(RUNTIME_CLASS(CTickChildWnd)));
    CObject* pObject = pClass->CreateObject();
    CTickNoToolChildWnd* pWnd = dynamic_cast<CTickNoToolChildWnd*>(pObject);
    ASSERT_NE(nullptr, pWnd);
    EXPECT_FALSE(pWnd->IsBlankValues());
    // This object has no window yet, so both hooks must cope without a handle.
    pWnd->RotateNext();
    pWnd->RefreshPulse();
    delete pObject;
    MakeWindow(&parent);
    RECT rc;
    wnd.RotateNext();
    wnd.RefreshPulse();
    EXPECT_FALSE(::GetUpdateRect(wnd.m_hWnd, &rc, FALSE));
}

} // namespace
