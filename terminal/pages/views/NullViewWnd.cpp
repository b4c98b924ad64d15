/*
 * Fills the whole client area with entry 20 of the frame's colour set in OnPaint, and reports the
 * erase step as done so that it adds no flicker.
 */
#include "NullViewWnd.h"

#include "ColorSet.h"
#include "Lookups.h"

IMPLEMENT_DYNCREATE(CNullViewWnd, CChildViewWnd)

BEGIN_MESSAGE_MAP(CNullViewWnd, CChildViewWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CNullViewWnd::CNullViewWnd() {}
CNullViewWnd::~CNullViewWnd() {}

void CNullViewWnd::Draw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, GetSchemeColor(GetFrameColorSet(this), 20));
}

BOOL CNullViewWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CNullViewWnd::OnPaint()
{
    CPaintDC dc(this);
    Draw(&dc);
}
