#include "TANewsPanelWnd.h"

#include "ColorSet.h"

BEGIN_MESSAGE_MAP(CTANewsPanelWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CTANewsPanelWnd::CTANewsPanelWnd()
{
}

CTANewsPanelWnd::~CTANewsPanelWnd()
{
}

BOOL CTANewsPanelWnd::Create(CWnd* pParent, UINT nID)
{
    return CreateEx(0, AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW)), "",
                    WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParent, nID);
}

void CTANewsPanelWnd::RefreshColors()
{
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

BOOL CTANewsPanelWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CTANewsPanelWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CColorSet* pColors = GetFrameColorSet(this);
    if (pColors != NULL)
        dc.FillSolidRect(&rc, pColors->GetColor(20));
}
