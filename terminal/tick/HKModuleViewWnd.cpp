/*
 * Paints a child view that is only a plain background in the frame's scheme colour, and keeps a
 * font size read from the tick mode data of a CTickHKWnd parent. Under any other parent the size
 * falls back to 0 and the parent itself is returned as the host window.
 */
#include "HKModuleViewWnd.h"

#include "ColorSet.h"
#include "Lookups.h"
#include "TickHKWnd.h"
#include "TickModeData.h"

IMPLEMENT_DYNCREATE(CHKModuleViewWnd, CChildViewWnd)

BEGIN_MESSAGE_MAP(CHKModuleViewWnd, CChildViewWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CHKModuleViewWnd::CHKModuleViewWnd() : m_pStock(NULL), m_nInits(0), m_nFontSize(0)
{
}

CHKModuleViewWnd::~CHKModuleViewWnd()
{
}

void CHKModuleViewWnd::OnInitView()
{
    ++m_nInits;
    RefreshFont();
}

void CHKModuleViewWnd::RefreshFont()
{
    CTickHKWnd* pHolder = dynamic_cast<CTickHKWnd*>(GetParent());
    CTickModeData* pMode = pHolder != NULL ? pHolder->GetTickModeData() : NULL;
    m_nFontSize = pMode != NULL ? pMode->GetFontSize() : 0;
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

CWnd* CHKModuleViewWnd::GetHostWnd() const
{
    CTickHKWnd* pHolder = dynamic_cast<CTickHKWnd*>(GetParent());
    if (pHolder != NULL)
        return pHolder->GetHostView();
    return GetParent();
}

void CHKModuleViewWnd::PrintDraw(CDC* pDC, int)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    CColorSet* pColors = GetFrameColorSet(this);
    pDC->FillSolidRect(rc, GetSchemeColor(pColors, 20));
}

BOOL CHKModuleViewWnd::OnEraseBkgnd(CDC*)
{
    // PrintDraw fills the whole client area, so erasing first would only add flicker.
    return TRUE;
}

void CHKModuleViewWnd::OnPaint()
{
    CPaintDC dc(this);
    PrintDraw(&dc, 1);
}
