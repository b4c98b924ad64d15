#include "TSPaneWnd.h"

IMPLEMENT_DYNCREATE(CTSPaneWnd, CPaneWnd)

CTSPaneWnd::CTSPaneWnd()
{
}

CTSPaneWnd::~CTSPaneWnd()
{
}
