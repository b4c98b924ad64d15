// CHeaderCtrl: the header control.
#include "afxcmn.h"
#include "afxctlitem_.h"

// Drives a header control by turning method calls into HDM_ messages, and hands parent
// notifications back to the object through OnChildNotify.
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)

CHeaderCtrl::CHeaderCtrl()
{
}

CHeaderCtrl::~CHeaderCtrl()
{
    // Done here because virtual calls made during destruction still reach this class, but no
    // longer a derived one.
    DestroyWindow();
}

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);
    return CWnd::Create(WC_HEADERA, NULL, dwStyle, rect, pParentWnd, nID);
}

// An iCount of -1 means all items; piArray must then have room for GetItemCount() values.
BOOL CHeaderCtrl::GetOrderArray(LPINT piArray, int iCount)
{
    if (iCount == -1)
        iCount = GetItemCount();
    return (BOOL)SendMessage(HDM_GETORDERARRAY, (WPARAM)iCount, (LPARAM)piArray);
}

CImageList* CHeaderCtrl::GetImageList() const
{
    return CImageList::FromHandle((HIMAGELIST)SendMessage(HDM_GETIMAGELIST, 0, 0));
}

// Returns the previous list, or NULL if there was none. The pointer may be a temporary wrapper, so
// do not store it.
CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList)
{
    HIMAGELIST hNew = pImageList != NULL ? pImageList->GetSafeHandle() : NULL;
    return CImageList::FromHandle((HIMAGELIST)SendMessage(HDM_SETIMAGELIST, 0, (LPARAM)hNew));
}

void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT)
{
    ASSERT(FALSE);   // owner-drawn header items are drawn by the derived class
}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return AfxDrawItemChildNotify(this, message, wParam, lParam, pResult);
}
