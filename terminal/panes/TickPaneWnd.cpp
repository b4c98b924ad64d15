/*
 * Supplies the MFC runtime creation support for CTickPaneWnd.
 */
#include "TickPaneWnd.h"

IMPLEMENT_DYNCREATE(CTickPaneWnd, CPaneWnd)

CTickPaneWnd::CTickPaneWnd()
{
}

CTickPaneWnd::~CTickPaneWnd()
{
}
