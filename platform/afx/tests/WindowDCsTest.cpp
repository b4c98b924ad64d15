// Window device contexts: CPaintDC in WM_PAINT, CClientDC, CWindowDC, WM_PRINTCLIENT.
#include "afxwin.h"
#include "GdiSurface.h"
#include <gtest/gtest.h>

namespace
{

// Paints its client area in m_fill with a blue line across row 5.
class CPaintProbeWnd : public CWnd
{
public:
    CPaintProbeWnd() : m_fill(kRed), m_nPaints(0), m_pPaintWindow(NULL) {}

    COLORREF m_fill;
    int m_nPaints;
    CRect m_rcPaint;
    CWnd* m_pPaintWindow;

    // A popup without border or caption has a client area as large as the window, 60 x 40. Client
    // and window coordinates therefore coincide, which the CWindowDC test relies on.
    BOOL CreateProbe()
    {
        LPCTSTR lpszClass = AfxRegisterWndClass(0, NULL, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
        return CreateEx(0, lpszClass, "probe", WS_POPUP | WS_VISIBLE, 0, 0, 60, 40, NULL, NULL);
    }

    // Shared by WM_PAINT and WM_PRINTCLIENT, so both give the same picture. LineTo leaves out its
    // end point, so ending at rc.right colours exactly the 60 pixels of the row. The old pen goes
    // back before the local one is destroyed.
    void Draw(CDC* pDC)
    {
        CRect rc;
        GetClientRect(&rc);
        pDC->FillSolidRect(rc, m_fill);
        CPen pen(PS_SOLID, 1, kBlue);
        CPen* pOld = pDC->SelectObject(&pen);
        pDC->MoveTo(0, 5);
        pDC->LineTo(rc.right, 5);
        pDC->SelectObject(pOld);
    }

protected:
    afx_msg void OnPaint()
    {
        // The constructor calls BeginPaint and the destructor EndPaint, which validates the
        // window. Without this object WM_PAINT would keep coming.
        CPaintDC dc(this);
        ++m_nPaints;
        m_rcPaint = dc.m_ps.rcPaint;
        m_pPaintWindow = dc.GetWindow();
        Draw(&dc);
    }
    afx_msg LRESULT OnPrintClient(WPARAM wParam, LPARAM)
    {
        // The sender passes the target device context in wParam, so nothing is drawn on the window
        // itself.
        Draw(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintProbeWnd, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

// Copies the window's client area into the surface through a CClientDC.
void Capture(CWnd& wnd, GdiSurface& surface)
{
    CClientDC dc(&wnd);
    surface.DC().BitBlt(0, 0, surface.Width(), surface.Height(), &dc, 0, 0, SRCCOPY);
}
} // namespace

TEST(GdiPaint, PaintDCDrawsIntoTheWindow)
{
    CPaintProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateProbe());
    // UpdateWindow sends WM_PAINT straight to the window, so no message loop is needed.
    wnd.UpdateWindow();
    EXPECT_EQ(1, wnd.m_nPaints);
    EXPECT_TRUE(wnd.m_rcPaint == CRect(0, 0, 60, 40));
    EXPECT_EQ(&wnd, wnd.m_pPaintWindow);

    GdiSurface surface(60, 40);
    Capture(wnd, surface);
    EXPECT_EQ(60, surface.Count(kBlue, CRect(0, 5, 60, 6)));
    // 40 rows of 60 pixels, less the blue row.
    EXPECT_EQ(60 * 39, surface.Count(kRed));
    // EndPaint validated the window: nothing left to paint.
    EXPECT_FALSE(::GetUpdateRect(wnd.m_hWnd, NULL, FALSE));

    // A partial invalidation: the paint DC is clipped to the update region.
    wnd.m_fill = kGreen;
    wnd.InvalidateRect(CRect(10, 10, 20, 20), FALSE);
    wnd.UpdateWindow();
    EXPECT_EQ(2, wnd.m_nPaints);
    EXPECT_TRUE(wnd.m_rcPaint == CRect(10, 10, 20, 20));
    Capture(wnd, surface);
    // Draw fills the whole client area, but only the 10 x 10 update region lets pixels through.
    // Row 5 lies outside it, so the blue line keeps its 60 pixels from the first paint.
    EXPECT_EQ(100, surface.Count(kGreen));
    EXPECT_EQ(100, surface.Count(kGreen, CRect(10, 10, 20, 20)));
    EXPECT_EQ(60, surface.Count(kBlue));
    wnd.DestroyWindow();
}

TEST(GdiPaint, ClientAndWindowDCs)
{
    CPaintProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateProbe());
    wnd.UpdateWindow();
    {
        CClientDC dc(&wnd);
        EXPECT_EQ(&wnd, dc.GetWindow());
        EXPECT_EQ(&dc, CDC::FromHandle(dc.m_hDC));
        // The square covers the first ten pixels of the blue line too, so it counts as a full 100
        // green pixels. The inner scope releases this device context before the next is taken.
        dc.FillSolidRect(0, 0, 10, 10, kGreen);
    }
    {
        CWindowDC dc(&wnd);
        EXPECT_EQ(&wnd, dc.GetWindow());
        dc.FillSolidRect(50, 30, 10, 10, kWhite);
    }
    GdiSurface surface(60, 40);
    Capture(wnd, surface);
    EXPECT_EQ(100, surface.Count(kGreen));
    EXPECT_EQ(100, surface.Count(kWhite, CRect(50, 30, 60, 40)));

    // A NULL window gives the screen.
    CClientDC screen(NULL);
    EXPECT_GT(screen.GetDeviceCaps(HORZRES), 0);
    wnd.DestroyWindow();
}

TEST(GdiPaint, PrintClientPaintsIntoAMemoryBitmap)
{
    CPaintProbeWnd wnd;
    ASSERT_TRUE(wnd.CreateProbe());
    wnd.UpdateWindow();
    wnd.m_fill = kGreen;
    GdiSurface surface(60, 40);
    wnd.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(surface.DC().m_hDC), PRF_CLIENT);
    // The green was set after the window's only paint, so green pixels in the bitmap come from
    // this message.
    EXPECT_EQ(60 * 39, surface.Count(kGreen));
    EXPECT_EQ(60, surface.Count(kBlue, CRect(0, 5, 60, 6)));
    // The window itself was not repainted.
    EXPECT_EQ(1, wnd.m_nPaints);
    // Frees temporary objects that CDC::FromHandle may have made, which otherwise happens in idle
    // processing; no message loop runs in this test.
    AfxDeleteTempMaps();
    wnd.DestroyWindow();
}
