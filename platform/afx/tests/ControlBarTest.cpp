// Control bars: strips of a frame's client area along its edges, a dialog bar from a template,
// and the frame showing and hiding them.
#include <gtest/gtest.h>

#include <afxext.h>

#include "DialogTestResources.h"

#include <vector>

namespace {

class CBarFrame : public CFrameWnd
{
public:
    std::vector<UINT> m_commands;

protected:
    // The id is recorded before the base class sees the command, so a command without a handler is
    // counted too.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        m_commands.push_back(LOWORD(wParam));
        return CFrameWnd::OnCommand(wParam, lParam);
    }
};

class CStripBar : public CControlBar
{
public:
    BOOL Create(CWnd* pParent, DWORD dwStyle, UINT nID, int nSize)
    {
        // The thickness is stored for both directions: a bar along the top or bottom uses it as
        // its height, one at a side as its width.
        m_sizeDefault = CSize(nSize, nSize);
        // TakeBarStyle keeps the CBRS_ bits in the bar and returns the style without them; passed
        // on raw, they would end up in the low word of the window style. The empty rectangle is
        // enough because the frame's layout gives the bar its place.
        return CreateEx(0, AfxRegisterWndClass(0), "", TakeBarStyle(dwStyle), CRect(0, 0, 0, 0), pParent, nID);
    }
    using CControlBar::TakeBarStyle;
};

CRect ChildRect(CWnd& parent, CWnd& child)
{
    CRect rc;
    child.GetWindowRect(&rc);
    // The result is in the parent's client coordinates, so it can be compared directly with values
    // taken from GetClientRect.
    parent.ScreenToClient(&rc);
    return rc;
}

TEST(ControlBar, BarsTakeTheirEdgesAndTheFrameHidesThem)
{
    CBarFrame* pFrame = new CBarFrame;   // deleted with its window
    ASSERT_TRUE(pFrame->Create(NULL, "bars", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    CRect client;
    pFrame->GetClientRect(&client);
    CStripBar top, bottom, left;
    ASSERT_TRUE(top.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE810, 30));
    ASSERT_TRUE(bottom.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, 0xE811, 22));
    ASSERT_TRUE(left.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0xE812, 40));
    EXPECT_EQ(top.GetBarStyle(), (DWORD)CBRS_TOP);
    EXPECT_EQ(top.GetStyle() & 0xFFFF, 0u);   // bar bits are not window bits
    pFrame->RecalcLayout();
    EXPECT_EQ(ChildRect(*pFrame, top), CRect(0, 0, client.right, 30));
    EXPECT_EQ(ChildRect(*pFrame, bottom), CRect(0, client.bottom - 22, client.right, client.bottom));
    // The top and bottom bars span the full width, and the left bar gets just the height between
    // them: from 30 down to 22 above the client's bottom edge.
    EXPECT_EQ(ChildRect(*pFrame, left), CRect(0, 30, 40, client.bottom - 22));

    // The last argument asks for no delay, so the bar is hidden and the layout redone before the
    // call returns. The checks that follow rely on this, as no message loop runs here.
    pFrame->ShowControlBar(&top, FALSE, FALSE);
    EXPECT_FALSE(top.IsVisible());
    // The hidden bar gives up its 30 rows, and the left bar now starts at 0.
    EXPECT_EQ(ChildRect(*pFrame, left), CRect(0, 0, 40, client.bottom - 22));
    pFrame->ShowControlBar(&top, TRUE, FALSE);
    EXPECT_TRUE(top.IsVisible());
    EXPECT_EQ(ChildRect(*pFrame, left), CRect(0, 30, 40, client.bottom - 22));
    pFrame->ShowControlBar(NULL, TRUE, FALSE);   // nothing
    pFrame->DestroyWindow();
}

TEST(ControlBar, DialogBarIsAChildWhoseButtonsCommandTheFrame)
{
    CBarFrame* pFrame = new CBarFrame;
    ASSERT_TRUE(pFrame->Create(NULL, "dialog bar", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
    CDialogBar bar;
    // The last argument becomes the bar's control id within the frame; the controls inside keep
    // the ids of the template.
    ASSERT_TRUE(bar.Create(pFrame, IDD_DLG_MODELESS, CBRS_TOP, 59425));
    EXPECT_EQ(::GetParent(bar.m_hWnd), pFrame->m_hWnd);
    EXPECT_EQ(bar.GetDlgCtrlID(), 59425);
    EXPECT_TRUE(bar.GetStyle() & WS_CHILD);
    EXPECT_FALSE(bar.IsVisible());   // created hidden without WS_VISIBLE
    // The height comes from the dialog template and depends on the dialog font, so no exact value
    // is expected.
    EXPECT_GT(bar.CalcFixedLayout(FALSE, TRUE).cy, 0);

    pFrame->ShowControlBar(&bar, TRUE, FALSE);
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_EQ(ChildRect(*pFrame, bar).top, 0);
    ::SendMessage(bar.m_hWnd, WM_COMMAND, MAKEWPARAM(IDC_MODELESS_BUTTON, BN_CLICKED),
                  (LPARAM)::GetDlgItem(bar.m_hWnd, IDC_MODELESS_BUTTON));
    // The click was sent to the bar's window, not to the frame. One recorded command shows that
    // the bar hands it on, and does so once.
    ASSERT_EQ(pFrame->m_commands.size(), 1u);
    EXPECT_EQ(pFrame->m_commands[0], (UINT)IDC_MODELESS_BUTTON);

    // An unknown template and a missing parent both make Create return FALSE, and the object can
    // be tried again after the first failure.
    CDialogBar missing;
    EXPECT_FALSE(missing.Create(pFrame, 9999, CBRS_TOP, 1));
    EXPECT_FALSE(missing.Create(NULL, IDD_DLG_MODELESS, CBRS_TOP, 1));
    pFrame->DestroyWindow();
}

// A bar that sizes itself: shapes of (width, height) pairs, narrow and tall to wide and flat, as
// a bar of rows in columns. It records the layout requests.
class CShapeBar : public CStripBar
{
public:
    // CalcDynamicLayout depends on this order: the widths rise and the heights fall with the
    // index.
    std::vector<CSize> m_shapes{CSize(100, 300), CSize(200, 150), CSize(300, 100)};
    // Index of the shape chosen last, which LM_MRUWIDTH requests return. A test may set it
    // directly to change the bar's most recent size.
    int m_nCurrent = 0;
    // Each entry is the length asked for and the mode bits, in the order of the calls.
    std::vector<std::pair<int, DWORD>> m_requests;

    CSize CalcDynamicLayout(int nLength, DWORD dwMode) override
    {
        m_requests.push_back({nLength, dwMode});
        // A request for the most recent size ignores the length and leaves the current shape as it
        // is.
        if (dwMode & LM_MRUWIDTH)
            return m_shapes[m_nCurrent];
        int n = 0;
        if (dwMode & LM_LENGTHY)
        {
            // the tallest that fits, else the flattest
            n = (int)m_shapes.size() - 1;
            // The heights fall, so the first one that fits is the tallest. A length of 160 skips
            // 300 and takes 150; a length of 50 fits none and leaves the last shape, the flattest.
            for (int i = 0; i < (int)m_shapes.size(); ++i)
                if (m_shapes[i].cy <= nLength)
                {
                    n = i;
                    break;
                }
        }
        else
        {
            // The widths rise, so the loop runs on and the last fit is the widest. A length of 250
            // passes 100 and ends at 200; a length of 50 fits none and leaves index 0, the
            // narrowest.
            for (int i = 0; i < (int)m_shapes.size(); ++i)
                if (m_shapes[i].cx <= nLength)
                    n = i;
        }
        m_nCurrent = n;
        return m_shapes[n];
    }
};

class CCountedMiniFrame : public CMiniDockFrameWnd
{
    // The frame creates its floating window from a runtime class, so the class must support
    // dynamic creation.
    DECLARE_DYNCREATE(CCountedMiniFrame)
public:
    static int s_nMade;
    CCountedMiniFrame() { ++s_nMade; }
};
IMPLEMENT_DYNCREATE(CCountedMiniFrame, CMiniDockFrameWnd)
int CCountedMiniFrame::s_nMade = 0;

CSize ClientSize(CWnd& wnd)
{
    CRect rc;
    wnd.GetClientRect(&rc);
    return rc.Size();
}

// The frame's window rectangle around a client size.
CRect Outer(CWnd& wnd, CSize client)
{
    // The rectangle grows outwards from the client area, so its left and top may be negative; only
    // its width and height are useful as a window size.
    CRect rc(0, 0, client.cx, client.cy);
    ::AdjustWindowRectEx(&rc, wnd.GetStyle(), FALSE, wnd.GetExStyle());
    return rc;
}

TEST(ControlBar, FloatingBarLivesInAFrameOfTheFloatingClassSizedToIt)
{
    CBarFrame* pFrame = new CBarFrame;
    ASSERT_TRUE(pFrame->Create(NULL, "float", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
    EXPECT_EQ(pFrame->m_pFloatingFrameClass, nullptr);
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    EXPECT_EQ(pFrame->m_pFloatingFrameClass, RUNTIME_CLASS(CMiniDockFrameWnd));
    EXPECT_EQ(pFrame->m_dwDockStyle, (DWORD)CBRS_ALIGN_ANY);

    CShapeBar bar;
    ASSERT_TRUE(bar.Create(pFrame, WS_CHILD | CBRS_TOP, 0xE820, 20));
    // The text is set before the bar floats because the floating frame takes its caption from it.
    bar.SetWindowText("rows");
    // Zero allows no edge for docking, yet the bar can still be floated below.
    bar.EnableDocking(0);
    EXPECT_EQ(bar.GetDockStyle(), 0u);
    EXPECT_FALSE(bar.IsFloating());

    // This replaces the default class that EnableDocking has just filled in, so it has to come
    // after that call.
    pFrame->m_pFloatingFrameClass = RUNTIME_CLASS(CCountedMiniFrame);
    // The counter is static and is not set back, so the test compares with its value before the
    // call.
    const int nMade = CCountedMiniFrame::s_nMade;
    pFrame->FloatControlBar(&bar, CPoint(3000, 3000), CBRS_TOP | CBRS_SIZE_DYNAMIC | CBRS_FLYBY);
    EXPECT_EQ(CCountedMiniFrame::s_nMade, nMade + 1);
    // The bar's parent is the floating frame itself. The dock bar found further down is another
    // child of that frame, not a window between the two.
    CCountedMiniFrame* pMini = DYNAMIC_DOWNCAST(CCountedMiniFrame, bar.GetParent());
    ASSERT_NE(pMini, nullptr);
    EXPECT_TRUE(bar.IsFloating());
    // The style passed to FloatControlBar replaces the one from Create, which was just CBRS_TOP.
    EXPECT_EQ(bar.GetBarStyle(), (DWORD)(CBRS_TOP | CBRS_SIZE_DYNAMIC | CBRS_FLYBY));
    // Floating changes the bar's parent but not its docking frame, which stays the main frame.
    EXPECT_EQ(bar.GetDockingFrame(), pFrame);
    EXPECT_EQ(pMini->GetControlBar(), &bar);
    EXPECT_EQ(::GetWindow(pMini->m_hWnd, GW_OWNER), pFrame->m_hWnd);
    CString strTitle;
    pMini->GetWindowText(strTitle);
    EXPECT_STREQ(strTitle, "rows");
    // The caption is the text of the frame's hidden dock bar.
    CWnd* pDockBar = pMini->GetDlgItem(AFX_IDW_DOCKBAR_FLOAT);
    ASSERT_NE(pDockBar, nullptr);
    EXPECT_EQ(pDockBar, pMini->GetDockBar());
    EXPECT_FALSE(pDockBar->IsWindowVisible());
    pDockBar->GetWindowText(strTitle);
    EXPECT_STREQ(strTitle, "rows");
    pDockBar->SetWindowText("other rows");
    pMini->GetWindowText(strTitle);
    EXPECT_STREQ(strTitle, "other rows");
    // Sized to the bar's most recent size, at the point, hidden with the bar.
    EXPECT_EQ(ClientSize(*pMini), CSize(100, 300));
    CRect rcMini;
    pMini->GetWindowRect(&rcMini);
    // The point given is a screen position for the corner of the whole window, caption included,
    // not for its client area.
    EXPECT_EQ(rcMini.TopLeft(), CPoint(3000, 3000));
    EXPECT_FALSE(pMini->IsWindowVisible());

    // Shown and hidden with the bar.
    pFrame->ShowControlBar(&bar, TRUE, FALSE);
    EXPECT_TRUE(pMini->IsWindowVisible());
    EXPECT_TRUE(bar.IsVisible());
    pFrame->ShowControlBar(&bar, FALSE, FALSE);
    EXPECT_FALSE(pMini->IsWindowVisible());
    pFrame->ShowControlBar(&bar, TRUE, FALSE);

    // The frame's layout lays out its floating frames by their bars' sizes.
    bar.m_nCurrent = 2;
    pFrame->RecalcLayout();
    EXPECT_EQ(ClientSize(*pMini), CSize(300, 100));
    EXPECT_EQ(ClientSize(bar), CSize(300, 100));

    // Closing the floating frame hides the bar and the frame.
    pMini->SendMessage(WM_CLOSE);
    // Closing does not destroy the floating window, which remains available for showing the bar
    // again.
    EXPECT_TRUE(::IsWindow(pMini->m_hWnd));
    EXPECT_FALSE(pMini->IsWindowVisible());
    EXPECT_FALSE(bar.IsVisible());
    pFrame->DestroyWindow();
}

// Resizing the floating frame asks the bar: by width from a side, by height from the top, the
// bottom or a corner; the frame takes the size the bar gives, anchored at the other edges.
TEST(ControlBar, ResizingAFloatingFrameTakesTheBarsSize)
{
    CBarFrame* pFrame = new CBarFrame;
    ASSERT_TRUE(pFrame->Create(NULL, "resize", WS_OVERLAPPEDWINDOW, CRect(0, 0, 500, 400)));
    CShapeBar bar;
    ASSERT_TRUE(bar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE821, 20));
    pFrame->FloatControlBar(&bar, CPoint(100, 100), CBRS_TOP | CBRS_SIZE_DYNAMIC);
    CMiniDockFrameWnd* pMini = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, bar.GetParent());
    ASSERT_NE(pMini, nullptr);
    EXPECT_TRUE(pMini->IsWindowVisible());   // the bar was visible
    // Around an empty client area, the outer rectangle measures just the borders and the caption.
    const CRect nc = Outer(*pMini, CSize(0, 0));
    const int cxNc = nc.Width(), cyNc = nc.Height();

    // The first case asks for 100 by 160 from a corner, which counts the height: 150 is the
    // tallest that fits, so 200 by 150 results. The case from the right asks for 250 by 50 and
    // counts the width, which gives the same shape.
    struct Case
    {
        UINT nSide;
        int nCx, nCy;         // client size asked for
        CSize expected;
        DWORD dwMode;
    } cases[] = {
        {WMSZ_BOTTOMRIGHT, 100, 160, CSize(200, 150), LM_HORZ | LM_LENGTHY},   // lower: more columns
        {WMSZ_TOPLEFT, 100, 120, CSize(300, 100), LM_HORZ | LM_LENGTHY},
        {WMSZ_BOTTOM, 300, 400, CSize(100, 300), LM_HORZ | LM_LENGTHY},
        {WMSZ_RIGHT, 250, 50, CSize(200, 150), LM_HORZ},
        {WMSZ_LEFT, 50, 50, CSize(100, 300), LM_HORZ},
    };
    for (const Case& c : cases)
    {
        // Floating the bar has already caused layout requests, and the count of one below must
        // cover the resize alone.
        bar.m_requests.clear();
        // The rectangle is that of the whole window, so the border sizes are added here, and the
        // bar must be asked with them taken off again.
        RECT rc = {1000, 1000, 1000 + c.nCx + cxNc, 1000 + c.nCy + cyNc};
        // WM_SIZING lets the receiver change the proposed rectangle in place, so the result is
        // read from rc; the window itself has not been resized yet.
        pMini->SendMessage(WM_SIZING, c.nSide, (LPARAM)&rc);
        ASSERT_EQ(bar.m_requests.size(), 1u) << c.nSide;
        EXPECT_EQ(bar.m_requests[0].second, c.dwMode) << c.nSide;
        EXPECT_EQ(bar.m_requests[0].first, (c.dwMode & LM_LENGTHY) ? c.nCy : c.nCx) << c.nSide;
        EXPECT_EQ(rc.right - rc.left, c.expected.cx + cxNc) << c.nSide;
        EXPECT_EQ(rc.bottom - rc.top, c.expected.cy + cyNc) << c.nSide;
        // The edges opposite the dragged ones must stay. From the top left, a request of 100 by
        // 120 becomes 300 by 100: the right edge is kept, so the left moves from 1000 to 800, and
        // the top moves from 1000 to 1020.
        const bool bLeft = c.nSide == WMSZ_LEFT || c.nSide == WMSZ_TOPLEFT;
        const bool bTop = c.nSide == WMSZ_TOP || c.nSide == WMSZ_TOPLEFT;
        EXPECT_EQ(bLeft ? rc.right : rc.left, bLeft ? 1000 + c.nCx + cxNc : 1000) << c.nSide;
        EXPECT_EQ(bTop ? rc.bottom : rc.top, bTop ? 1000 + c.nCy + cyNc : 1000) << c.nSide;
    }
    // The bar fills the frame the resize gives.
    pMini->SetWindowPos(NULL, 0, 0, 200 + cxNc, 150 + cyNc, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(ClientSize(bar), CSize(200, 150));

    // Floating it again leaves no empty frame behind.
    HWND hOld = pMini->m_hWnd;
    pFrame->FloatControlBar(&bar, CPoint(50, 60), CBRS_TOP);
    // The old floating window is gone after the second float, so the check uses the handle saved
    // before it and pMini is not touched again.
    EXPECT_FALSE(::IsWindow(hOld));
    EXPECT_TRUE(bar.IsFloating());
    pFrame->DestroyWindow();
}

TEST(ControlBar, BarPaintsItsBordersAndHasAFixedDynamicLayout)
{
    CBarFrame* pFrame = new CBarFrame;
    ASSERT_TRUE(pFrame->Create(NULL, "paint", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    CStripBar bar;
    ASSERT_TRUE(bar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_BORDER_LEFT,
                           0xE822, 30));
    pFrame->RecalcLayout();
    // The length of 5 has no effect on a bar with a fixed size; just the mode bits choose the
    // result.
    EXPECT_EQ(bar.CalcDynamicLayout(5, LM_HORZ), bar.CalcFixedLayout(FALSE, TRUE));
    // Without LM_HORZ the bar is vertical: 30 is its thickness, and its length is 32767 even
    // though LM_STRETCH is not set.
    EXPECT_EQ(bar.CalcDynamicLayout(5, 0), CSize(30, 32767));
    EXPECT_EQ(bar.CalcDynamicLayout(5, LM_HORZ | LM_STRETCH), bar.CalcFixedLayout(TRUE, TRUE));

    CClientDC screen(&bar);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(bmi.bmiHeader);
    CRect rc;
    bar.GetClientRect(&rc);
    bmi.bmiHeader.biWidth = rc.Width();
    // A negative height makes the bitmap top-down.
    bmi.bmiHeader.biHeight = -rc.Height();
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = NULL;
    HBITMAP hBmp = ::CreateDIBSection(NULL, &bmi, DIB_RGB_COLORS, &pBits, NULL, 0);
    ASSERT_NE(hBmp, nullptr);
    // The old bitmap is kept to be selected back, since a bitmap must not be deleted while a
    // device context holds it.
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hBmp);
    // The bar's area is first filled with a marker colour, so a pixel that still has it was not
    // painted.
    dc.FillSolidRect(rc, RGB(1, 2, 3));
    bar.DoPaint(&dc);
    const COLORREF shadow = ::GetSysColor(COLOR_BTNSHADOW) & 0xFFFFFF;
    // The samples are taken in the middle of each edge, away from the corners where two borders
    // could meet.
    EXPECT_EQ(dc.GetPixel(rc.Width() / 2, rc.Height() - 1), shadow);   // bottom
    EXPECT_EQ(dc.GetPixel(0, rc.Height() / 2), shadow);                // left
    EXPECT_EQ(dc.GetPixel(rc.Width() / 2, 0), RGB(1, 2, 3));           // no top border
    EXPECT_EQ(dc.GetPixel(rc.Width() - 1, rc.Height() / 2), RGB(1, 2, 3));
    ::SelectObject(dc.m_hDC, hOld);
    ::DeleteObject(hBmp);
    pFrame->DestroyWindow();
}

} // namespace

namespace {

TEST(ControlBar, DockingPutsTheBarOnTheNamedEdgeOnlyWhereItMayDock)
{
    CBarFrame* pFrame = new CBarFrame;
    ASSERT_TRUE(pFrame->Create(NULL, "dock", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    CRect client;
    pFrame->GetClientRect(&client);
    CStripBar bar;
    ASSERT_TRUE(bar.Create(pFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE823, 24));
    // The bar allows the bottom edge alone, although it was created at the top.
    bar.EnableDocking(CBRS_ALIGN_BOTTOM);

    // The cases run in order on one bar, each starting where the last one left it. The refused
    // left edge therefore expects the bottom, where the second case put the bar, and a dock bar id
    // of 0 leaves the choice to the bar's allowed edges.
    const struct
    {
        UINT nDockBar;
        DWORD dwAlign;
        const char* what;
    } cases[] = {
        {AFX_IDW_DOCKBAR_TOP, CBRS_ALIGN_TOP, "top is not allowed: stays where it is"},
        {AFX_IDW_DOCKBAR_BOTTOM, CBRS_ALIGN_BOTTOM, "bottom"},
        {AFX_IDW_DOCKBAR_LEFT, CBRS_ALIGN_BOTTOM, "left is not allowed"},
        {0, CBRS_ALIGN_BOTTOM, "any: the side it allows"},
    };
    for (const auto& c : cases)
    {
        pFrame->DockControlBar(&bar, c.nDockBar);
        EXPECT_EQ(c.dwAlign, bar.GetBarStyle() & CBRS_ALIGN_ANY) << c.what;
    }
    // CBRS_TOP brought a bottom border along with its alignment. Docking changes the alignment
    // bits and leaves that border, even at the bottom edge.
    EXPECT_EQ(CBRS_BORDER_BOTTOM, bar.GetBarStyle() & CBRS_BORDER_ANY);   // borders kept
    EXPECT_EQ(ChildRect(*pFrame, bar), CRect(0, client.bottom - 24, client.right, client.bottom));
    EXPECT_EQ(bar.GetDockingFrame(), pFrame);

    // A floating bar comes back into the frame and its floating frame goes.
    pFrame->FloatControlBar(&bar, CPoint(50, 60), CBRS_TOP);
    // The bar floats although its allowed edges name just the bottom; they limit docking, not
    // floating.
    ASSERT_TRUE(bar.IsFloating());
    // The handle is saved now because docking destroys the floating frame and gives the bar a new
    // parent.
    const HWND hMini = ::GetParent(bar.m_hWnd);
    pFrame->DockControlBar(&bar, AFX_IDW_DOCKBAR_BOTTOM);
    EXPECT_FALSE(bar.IsFloating());
    EXPECT_EQ(::GetParent(bar.m_hWnd), pFrame->m_hWnd);
    EXPECT_FALSE(::IsWindow(hMini));
    EXPECT_EQ(ChildRect(*pFrame, bar), CRect(0, client.bottom - 24, client.right, client.bottom));
    pFrame->DockControlBar(NULL, AFX_IDW_DOCKBAR_BOTTOM);   // nothing
    pFrame->DestroyWindow();
}

} // namespace
