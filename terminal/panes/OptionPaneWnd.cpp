/*
 * Lets MFC create this pane class at run time.
 */
#include "OptionPaneWnd.h"

IMPLEMENT_DYNCREATE(COptionPaneWnd, CPaneWnd)

COptionPaneWnd::COptionPaneWnd()
{
}

COptionPaneWnd::~COptionPaneWnd()
{
}
