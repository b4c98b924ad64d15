/*
 * Lets MFC create this pane class at run time.
 */
#include "MultiChartPaneWnd.h"

IMPLEMENT_DYNCREATE(CMultiChartPaneWnd, CPaneWnd)

CMultiChartPaneWnd::CMultiChartPaneWnd()
{
}

CMultiChartPaneWnd::~CMultiChartPaneWnd()
{
}
