#pragma once
// A child window's rectangle in its parent's client coordinates.
#include <afxwin.h>

inline CRect ChildRect(CWnd* pParent, CWnd* pChild)
{
    CRect rc;
    pChild->GetWindowRect(&rc);
    pParent->ScreenToClient(&rc);
    return rc;
}
