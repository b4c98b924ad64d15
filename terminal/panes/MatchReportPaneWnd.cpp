/*
 * Lets MFC create this pane class at run time.
 */
#include "MatchReportPaneWnd.h"

IMPLEMENT_DYNCREATE(CMatchReportPaneWnd, CPaneWnd)

CMatchReportPaneWnd::CMatchReportPaneWnd()
{
}

CMatchReportPaneWnd::~CMatchReportPaneWnd()
{
}
