#include "KChartPaneWnd.h"

IMPLEMENT_DYNCREATE(CKChartPaneWnd, CPaneWnd)

CKChartPaneWnd::CKChartPaneWnd() : m_pKey(NULL), m_pLatestBars(NULL)
{
}

CKChartPaneWnd::~CKChartPaneWnd()
{
}

BOOL CKChartPaneWnd::GetScrollInfo(SCROLLINFO* pInfo)
{
    return pInfo != NULL && m_hScroll.GetScrollInfo(pInfo);
}

BOOL CKChartPaneWnd::SetScrollInfo(SCROLLINFO* pInfo)
{
    if (pInfo == NULL)
        return FALSE;
    m_hScroll.SetScrollInfo(pInfo, TRUE);
    return TRUE;
}
