#include "KChartPaneWnd.h"

IMPLEMENT_DYNCREATE(CKChartPaneWnd, CPaneWnd)

CKChartPaneWnd::CKChartPaneWnd()
{
}

CKChartPaneWnd::~CKChartPaneWnd()
{
}
