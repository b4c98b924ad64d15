#include "SignalPaneWnd.h"

IMPLEMENT_DYNCREATE(CSignalPaneWnd, CPaneWnd)

CSignalPaneWnd::CSignalPaneWnd()
{
}

CSignalPaneWnd::~CSignalPaneWnd()
{
}
