#include "KChartPaneWnd.h"

#include "TABaseWnd.h"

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

void CKChartPaneWnd::SuspendRedraw(BOOL bSuspend)
{
    if (bSuspend || !IsRedrawPending())
        return;
    SetRedrawPending(0);
    for (CWnd* pChild = GetWindow(GW_CHILD); pChild != NULL; pChild = pChild->GetWindow(GW_HWNDNEXT))
        if (CTABaseWnd* pChart = dynamic_cast<CTABaseWnd*>(CWnd::FromHandlePermanent(pChild->m_hWnd)))
            pChart->RepaintOwed();
}
