#include "TickIndustryWnd.h"

IMPLEMENT_DYNCREATE(CTickIndustryWnd, CTickNoToolChildWnd)

CTickIndustryWnd::CTickIndustryWnd()
{
}

CTickIndustryWnd::~CTickIndustryWnd()
{
}

void CTickIndustryWnd::DrawContent(CDC* pDC, const CRect& rcClient)
{
    pDC->FillSolidRect(rcClient, GetColor(20));
    DrawBorder(pDC, rcClient);
}
