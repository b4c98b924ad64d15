/*
 * A view that stores a title and a group number, starting at -1, and paints its area in the window
 * colour.
 */
#include "OvtView.h"

IMPLEMENT_DYNCREATE(COvtView, CView)

COvtView::COvtView() : m_nGroup(-1) {}

COvtView::~COvtView() {}

void COvtView::SetTitle(LPCTSTR pszTitle)
{
    m_strTitle = pszTitle != NULL ? pszTitle : "";
}

void COvtView::OnDraw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
}
