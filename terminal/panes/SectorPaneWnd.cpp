#include "SectorPaneWnd.h"

IMPLEMENT_DYNCREATE(CSectorPaneWnd, CPaneWnd)

CSectorPaneWnd::CSectorPaneWnd()
{
}

CSectorPaneWnd::~CSectorPaneWnd()
{
}
