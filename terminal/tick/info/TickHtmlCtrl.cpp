/*
 * Wraps the HTML control so that the keyboard focus does not stay in it: a left press first
 * activates the holder's pane frame, and focus that arrives is handed to the parent window.
 */
#include "TickHtmlCtrl.h"

#include "PageCells.h"
#include "PaneWnd.h"
#include "TickChildWnd.h"

CTickHtmlCtrl::CTickHtmlCtrl()
{
}

CTickHtmlCtrl::~CTickHtmlCtrl()
{
}

BOOL CTickHtmlCtrl::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN;
    // A plain window class is registered only if the caller named none.
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(0);
    return COVHtmlCtrl::PreCreateWindow(cs);
}

BOOL CTickHtmlCtrl::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg != NULL && (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONDBLCLK))
    {
        // The press makes the tick pane's frame the active one, then goes on to the page.
        CTickChildWnd* pHolder = dynamic_cast<CTickChildWnd*>(GetParent());
        // The holder, its owner pane and the pane window may each be missing; the press then goes
        // to the page without activating anything.
        CPaneWnd* pPane = pHolder != NULL && pHolder->GetOwnerPane() != NULL ? pHolder->GetOwnerPane()->GetPaneWnd()
                                                                              : NULL;
        if (pPane != NULL && pPane->m_hWnd != NULL)
        {
            if (IPageCells* pCells = GetPageCellsOfPane(pPane))
                pCells->ActivatePaneOf(pPane);
        }
    }
    return COVHtmlCtrl::PreTranslateMessage(pMsg);
}

LRESULT CTickHtmlCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SETFOCUS)
    {
        if (CWnd* pParent = GetParent())
            pParent->SetFocus();
        // The message ends here, so the base control never handles the focus it was given.
        return 0;
    }
    return COVHtmlCtrl::WindowProc(message, wParam, lParam);
}
