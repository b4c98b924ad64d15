#include "XTPCommandBars.h"

IMPLEMENT_DYNCREATE(CXTPCommandBars, CCmdTarget)

CXTPCommandBars::CXTPCommandBars() = default;

CXTPCommandBars::~CXTPCommandBars() = default;

UINT PASCAL CXTPCommandBars::TrackPopupMenu(CMenu* pMenu, UINT nFlags, int x, int y, CWnd* pWndOwner,
                                            LPCRECT rcExclude, CWnd* pWndCommand)
{
    HMENU hMenu = pMenu != NULL ? pMenu->m_hMenu : NULL;
    if (hMenu == NULL || !::IsMenu(hMenu))
        return 0;
    HWND hWndOwner = pWndOwner->GetSafeHwnd();
    if (hWndOwner == NULL && AfxGetMainWnd() != NULL)
        hWndOwner = AfxGetMainWnd()->GetSafeHwnd();
    if (hWndOwner == NULL || !::IsWindow(hWndOwner))
        return 0;

    TPMPARAMS params = {};
    params.cbSize = sizeof(params);
    if (rcExclude != NULL)
        params.rcExclude = *rcExclude;
    const UINT nAllowed = TPM_CENTERALIGN | TPM_RIGHTALIGN | TPM_VCENTERALIGN | TPM_BOTTOMALIGN |
                          TPM_RIGHTBUTTON | TPM_VERTICAL | TPM_NOANIMATION | TPM_HORPOSANIMATION |
                          TPM_HORNEGANIMATION | TPM_VERPOSANIMATION | TPM_VERNEGANIMATION;
    UINT nCmd = (UINT)::TrackPopupMenuEx(hMenu, (nFlags & nAllowed) | TPM_RETURNCMD, x, y, hWndOwner,
                                         rcExclude != NULL ? &params : NULL);
    if (nCmd == 0 || (nFlags & TPM_RETURNCMD))
        return nCmd;
    HWND hWndTarget = pWndCommand->GetSafeHwnd();
    if (hWndTarget == NULL)
        hWndTarget = hWndOwner;
    if (::IsWindow(hWndTarget))
        ::SendMessage(hWndTarget, WM_COMMAND, MAKEWPARAM(nCmd, 0), 0);
    return nCmd;
}
