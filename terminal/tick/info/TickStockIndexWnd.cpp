#include "TickStockIndexWnd.h"

IMPLEMENT_DYNCREATE(CTickStockIndexWnd, CTickNoToolChildWnd)

CTickStockIndexWnd::CTickStockIndexWnd()
{
}

CTickStockIndexWnd::~CTickStockIndexWnd()
{
}

void CTickStockIndexWnd::DrawContent(CDC* pDC, const CRect& rcClient)
{
    pDC->FillSolidRect(rcClient, GetColor(20));
    DrawBorder(pDC, rcClient);
}
