#include "PaneHost.h"
#include "PageFrame.h"

CWnd* GetPaneHostWnd(const CWnd* pWnd)
{
    if (pWnd == NULL || pWnd->m_hWnd == NULL)
        return NULL;
    HWND hRoot = ::GetAncestor(pWnd->m_hWnd, GA_ROOT);
    return hRoot != NULL ? CWnd::FromHandlePermanent(hRoot) : NULL;
}

IPaneHost* GetPaneHostOf(const CWnd* pWnd)
{
    return dynamic_cast<IPaneHost*>(GetPaneHostWnd(pWnd));
}

BOOL IsPaneOnActivePage(const CWnd* pWnd)
{
    IPageFrame* pFrame = dynamic_cast<IPageFrame*>(GetPaneHostWnd(pWnd));
    CView* pView = pFrame != NULL ? pFrame->GetActivePageView() : NULL;
    if (pView == NULL)
        return TRUE;
    return pView->GetSafeHwnd() == pWnd->GetSafeHwnd() || ::IsChild(pView->GetSafeHwnd(), pWnd->GetSafeHwnd());
}
