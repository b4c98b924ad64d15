#include "TickCreditRateWnd.h"

IMPLEMENT_DYNCREATE(CTickCreditRateWnd, CTickNoToolChildWnd)

CTickCreditRateWnd::CTickCreditRateWnd()
{
}

CTickCreditRateWnd::~CTickCreditRateWnd()
{
}

void CTickCreditRateWnd::DrawContent(CDC* pDC, const CRect& rcClient)
{
    pDC->FillSolidRect(rcClient, GetColor(20));
    DrawBorder(pDC, rcClient);
}
