#include "TickSymbolInfoWnd.h"

IMPLEMENT_DYNCREATE(CTickSymbolInfoWnd, CTickNoToolChildWnd)

CTickSymbolInfoWnd::CTickSymbolInfoWnd()
{
}

CTickSymbolInfoWnd::~CTickSymbolInfoWnd()
{
}

void CTickSymbolInfoWnd::DrawContent(CDC* pDC, const CRect& rcClient)
{
    pDC->FillSolidRect(rcClient, GetColor(20));
    DrawBorder(pDC, rcClient);
}
