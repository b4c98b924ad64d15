#include "HKModuleViewWnd.h"

#include "ColorSet.h"
#include "Lookups.h"

IMPLEMENT_DYNCREATE(CHKModuleViewWnd, CChildViewWnd)

BEGIN_MESSAGE_MAP(CHKModuleViewWnd, CChildViewWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CHKModuleViewWnd::CHKModuleViewWnd() : m_pStock(NULL), m_nInits(0), m_nFontSize(0), m_bEmbedded(FALSE)
{
}

CHKModuleViewWnd::~CHKModuleViewWnd()
{
}

IHKModuleHost* CHKModuleViewWnd::GetHolder() const
{
    return dynamic_cast<IHKModuleHost*>(GetParent());
}

void CHKModuleViewWnd::PostNcDestroy()
{
    if (!m_bEmbedded)
        CChildViewWnd::PostNcDestroy();
}

void CHKModuleViewWnd::OnInitView()
{
    ++m_nInits;
    RefreshFont();
}

void CHKModuleViewWnd::RefreshFont()
{
    IHKModuleHost* pHolder = GetHolder();
    m_nFontSize = pHolder != NULL ? pHolder->GetHostFontSize() : 0;
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

CWnd* CHKModuleViewWnd::GetHostWnd() const
{
    IHKModuleHost* pHolder = GetHolder();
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
    pDC->FillSolidRect(rc, GetSchemeColor(GetFrameColorSet(this), 20));
}

BOOL CHKModuleViewWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CHKModuleViewWnd::OnPaint()
{
    CPaintDC dc(this);
    PrintDraw(&dc, 1);
}
