/*
 * A child view without content: it erases itself to the window colour and draws nothing more.
 */
#include "NullViewWnd.h"

IMPLEMENT_DYNCREATE(CNullViewWnd, CChildViewWnd)

BEGIN_MESSAGE_MAP(CNullViewWnd, CChildViewWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CNullViewWnd::CNullViewWnd() {}
CNullViewWnd::~CNullViewWnd() {}

BOOL CNullViewWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
    return TRUE;
}

void CNullViewWnd::OnPaint()
{
    // Constructing the CPaintDC validates the update region; without it WM_PAINT would keep
    // coming.
    CPaintDC dc(this);
}
