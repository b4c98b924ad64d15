#include "BidAskPaneWnd.h"

IMPLEMENT_DYNCREATE(CBidAskPaneWnd, CPaneWnd)

CBidAskPaneWnd::CBidAskPaneWnd()
{
}

CBidAskPaneWnd::~CBidAskPaneWnd()
{
}
