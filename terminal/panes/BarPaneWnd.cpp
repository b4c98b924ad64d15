/*
 * Lets MFC create this otherwise plain pane at run time.
 */
#include "BarPaneWnd.h"

IMPLEMENT_DYNCREATE(CBarPaneWnd, CPaneWnd)

CBarPaneWnd::CBarPaneWnd()
{
}

CBarPaneWnd::~CBarPaneWnd()
{
}
