/*
 * Shows message boxes from text or a string resource, all passing through ShowMessage, which
 * settles the icon and owner handle.
 */
#include "AppMessages.h"

#include "ovCommon.h"

int ShowMessage(CWnd* pOwner, LPCTSTR pszText, UINT nType)
{
    UINT nButtons = nType & MB_TYPEMASK;
    // An icon the caller chose is kept; only these four button sets get the exclamation mark by
    // default.
    if ((nType & MB_ICONMASK) == 0 &&
        (nButtons == MB_OK || nButtons == MB_OKCANCEL || nButtons == MB_YESNOCANCEL || nButtons == MB_YESNO))
        nType |= MB_ICONEXCLAMATION;
    return ovShowMessageStr(pOwner != NULL ? pOwner->GetSafeHwnd() : NULL, pszText, nType);
}

int ShowMessageId(CWnd* pOwner, UINT nID, UINT nType)
{
    CString strText;
    strText.LoadString(nID);
    return ShowMessage(pOwner, strText, nType);
}

int ShowTopMostMessage(LPCTSTR pszText, CWnd* pOwner, UINT nType)
{
    if (pOwner == NULL)
        pOwner = AfxGetMainWnd();
    return ShowMessage(pOwner, pszText, nType | MB_TOPMOST);
}
