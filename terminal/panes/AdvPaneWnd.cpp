/*
 * Lets MFC create this otherwise plain pane at run time.
 */
#include "AdvPaneWnd.h"

IMPLEMENT_DYNCREATE(CAdvPaneWnd, CPaneWnd)

CAdvPaneWnd::CAdvPaneWnd()
{
}

CAdvPaneWnd::~CAdvPaneWnd()
{
}
