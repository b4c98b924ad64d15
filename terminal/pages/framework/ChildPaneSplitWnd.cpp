/*
 * Supplies a window that paints nothing and frees itself after destruction, so it must be
 * allocated with new.
 */
#include "ChildPaneSplitWnd.h"

IMPLEMENT_DYNCREATE(CChildPaneSplitWnd, CWnd)

BEGIN_MESSAGE_MAP(CChildPaneSplitWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CChildPaneSplitWnd::CChildPaneSplitWnd() : m_nSplitValue(0) {}
CChildPaneSplitWnd::~CChildPaneSplitWnd() {}

void CChildPaneSplitWnd::PostNcDestroy()
{
    delete this;
}

void CChildPaneSplitWnd::OnPaint()
{
    ::ValidateRect(m_hWnd, NULL);
}
