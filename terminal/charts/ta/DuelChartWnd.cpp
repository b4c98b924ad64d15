#include "DuelChartWnd.h"

#include "ColorSet.h"

IMPLEMENT_DYNCREATE(CDuelChartWnd, CTABaseWnd)

BEGIN_MESSAGE_MAP(CDuelChartWnd, CTABaseWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CDuelChartWnd::CDuelChartWnd()
{
}

CDuelChartWnd::~CDuelChartWnd()
{
}

BOOL CDuelChartWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN;
    return CTABaseWnd::PreCreateWindow(cs);
}

void CDuelChartWnd::Draw(CDC* pDC, const CRect& rcClient)
{
    CColorSet* pColors = GetFrameColorSet(this);
    if (pColors != NULL)
        pDC->FillSolidRect(&rcClient, pColors->GetColor(20));
}

BOOL CDuelChartWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CDuelChartWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    if (rc.IsRectEmpty())
        return;
    CDC mem;
    CBitmap bmp;
    if (!mem.CreateCompatibleDC(&dc) || !bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height()))
        return;
    CBitmap* pOld = mem.SelectObject(&bmp);
    Draw(&mem, rc);
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(pOld);
}

void CDuelChartWnd::PrintTo(CDC* pDC, int nOffset)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    if (nOffset)
    {
        CRect rcWnd;
        GetWindowRect(&rcWnd);
        GetParent()->ScreenToClient(&rcWnd);
        rc.OffsetRect(rcWnd.TopLeft());
    }
    Draw(pDC, rc);
}
