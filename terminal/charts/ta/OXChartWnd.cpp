#include "OXChartWnd.h"

IMPLEMENT_DYNCREATE(COXChartWnd, CTABaseWnd)

BEGIN_MESSAGE_MAP(COXChartWnd, CTABaseWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

COXChartWnd::COXChartWnd()
{
}

COXChartWnd::~COXChartWnd()
{
}

BOOL COXChartWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN;
    return CTABaseWnd::PreCreateWindow(cs);
}

void COXChartWnd::DrawChart(CDC* pDC, const CRect& rcClient)
{
    FillBackground(pDC, rcClient);
}

BOOL COXChartWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void COXChartWnd::OnPaint()
{
    CPaintDC dc(this);
    PaintBuffered(&dc);
}
