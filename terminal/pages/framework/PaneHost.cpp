/*
 * Climbs from a pane to its top-level window and gets services from it by dynamic_cast, so callers
 * need no concrete frame class. GetActiveToolWnd goes the other way, from the host through the
 * active page view and its cells down to the active pane, and gives NULL when a link is missing.
 */
#include "PaneHost.h"
#include "PageFrame.h"
#include "PageCells.h"
#include "PaneFrame.h"
#include "PaneWnd.h"
#include "ovView.h"
#include "ChildViewWnd.h"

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
    // Without an active view, or with a null pWnd, the answer is TRUE, before pWnd is dereferenced
    // below.
    if (pView == NULL)
        return TRUE;
    return pView->GetSafeHwnd() == pWnd->GetSafeHwnd() || ::IsChild(pView->GetSafeHwnd(), pWnd->GetSafeHwnd());
}

CWnd* IPaneHost::GetActiveToolWnd()
{
    IPageFrame* pFrame = dynamic_cast<IPageFrame*>(this);
    CovView* pView = pFrame != NULL ? dynamic_cast<CovView*>(pFrame->GetActivePageView()) : NULL;
    IPageCells* pCells = pView != NULL ? dynamic_cast<IPageCells*>(pView->GetChildWnd()) : NULL;
    CPaneFrame* pPaneFrame = pCells != NULL ? pCells->GetActiveFrame() : NULL;
    if (pPaneFrame == NULL || pPaneFrame->m_hWnd == NULL || !::IsWindow(pPaneFrame->m_hWnd))
        return NULL;
    CPaneWnd* pPane = pPaneFrame->GetPane();
    return pPane != NULL && pPane->m_hWnd != NULL && ::IsWindow(pPane->m_hWnd) ? pPane : NULL;
}
