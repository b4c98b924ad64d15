// CSpinButtonCtrl: the up-down control.
#include "afxcmn.h"

// Wraps the up-down common control, passing buddy and range requests on as UDM_ messages.
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)

CSpinButtonCtrl::CSpinButtonCtrl()
{
}

CSpinButtonCtrl::~CSpinButtonCtrl()
{
    DestroyWindow();
}

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);
    return CWnd::Create(UPDOWN_CLASSA, NULL, dwStyle, rect, pParentWnd, nID);
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy)
{
    return CWnd::FromHandle((HWND)SendMessage(UDM_SETBUDDY, (WPARAM)pWndBuddy->GetSafeHwnd(), 0));
}

CWnd* CSpinButtonCtrl::GetBuddy() const
{
    return CWnd::FromHandle((HWND)SendMessage(UDM_GETBUDDY, 0, 0));
}

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const
{
    DWORD dw = (DWORD)SendMessage(UDM_GETRANGE, 0, 0);
    // The upper limit is in the low word. The casts through short keep the sign: 0xFFFB000A gives
    // lower -5 and upper 10.
    lower = (int)(short)HIWORD(dw);
    upper = (int)(short)LOWORD(dw);
}
