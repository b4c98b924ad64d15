/*
 * Finds the top-level window above a window and, by dynamic_cast, its IPaneHost interface if it
 * has one.
 */
#include "PaneHost.h"

CWnd* GetPaneHostWnd(const CWnd* pWnd)
{
    if (pWnd == NULL || pWnd->m_hWnd == NULL)
        return NULL;
    HWND hRoot = ::GetAncestor(pWnd->m_hWnd, GA_ROOT);
    // Only a window already wrapped by a lasting MFC object is returned, as the cast needs its
    // real class.
    return hRoot != NULL ? CWnd::FromHandlePermanent(hRoot) : NULL;
}

IPaneHost* GetPaneHostOf(const CWnd* pWnd)
{
    return dynamic_cast<IPaneHost*>(GetPaneHostWnd(pWnd));
}
