/*
 * Hosts the web page inside the pane and filters mouse input in PreTranslateMessage: right-button
 * messages go to the parent and stop there, while a left press activates the pane's frame and
 * still reaches the browser.
 */
#include "UserModeHtmlWnd.h"

#include "PageCells.h"
#include "PaneWnd.h"

IMPLEMENT_DYNCREATE(CUserModeHtmlWnd, CWnd)

BOOL CUserModeHtmlWnd::CreateView(CWnd* pParent, UINT nID, DWORD dwFlags, int nColorStyle)
{
    m_dwFlags = dwFlags;
    // Without the flag the page scrolls when it is taller than the pane.
    return Create(CRect(0, 0, 0, 0), pParent, nID, (dwFlags & kNoScroll) != 0 ? 0 : 3, nColorStyle,
                  WS_CHILD | WS_VISIBLE);
}

BOOL CUserModeHtmlWnd::PreTranslateMessage(MSG* pMsg)
{
    CWnd* pPane = GetParent();
    switch (pMsg->message)
    {
    case WM_CONTEXTMENU:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
        if (pPane != NULL)
        {
            // Returning TRUE after the send keeps the browser from handling the message too;
            // without a parent it takes the normal path.
            pPane->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        break;
    case WM_LBUTTONDOWN:
        if (pPane != NULL)
        {
            IPageCells* pCells = GetPageCellsOfPane(pPane);
            if (pCells != NULL && pPane->GetParent() != NULL)
                pCells->ActivatePaneFrame(pPane->GetParent());
        }
        break;
    default:
        break;
    }
    return COVHtmlCtrl::PreTranslateMessage(pMsg);
}
