#include "DuelChartWnd.h"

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

void CDuelChartWnd::DrawChart(CDC* pDC, const CRect& rcClient)
{
    FillBackground(pDC, rcClient);
}

BOOL CDuelChartWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CDuelChartWnd::OnPaint()
{
    CPaintDC dc(this);
    PaintBuffered(&dc);
}
