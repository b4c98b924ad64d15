// CSliderCtrl: the trackbar control.
#include "afxcmn.h"

// Wraps the trackbar common control: apart from creation and destruction, the methods turn calls
// into TBM_ messages, and the control itself holds the state.
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)

CSliderCtrl::CSliderCtrl()
{
}

CSliderCtrl::~CSliderCtrl()
{
    DestroyWindow();
}

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    AfxDeferRegisterClass(AFX_WNDCOMMCTLS_REG);
    return CWnd::Create(TRACKBAR_CLASSA, NULL, dwStyle, rect, pParentWnd, nID);
}

void CSliderCtrl::GetSelection(int& nMin, int& nMax) const
{
    nMin = (int)SendMessage(TBM_GETSELSTART, 0, 0);
    nMax = (int)SendMessage(TBM_GETSELEND, 0, 0);
}

void CSliderCtrl::SetSelection(int nMin, int nMax)
{
    // FALSE holds back the repaint, so the control redraws once, after both ends are set.
    SendMessage(TBM_SETSELSTART, FALSE, (LPARAM)nMin);
    SendMessage(TBM_SETSELEND, TRUE, (LPARAM)nMax);
}

CWnd* CSliderCtrl::GetBuddy(BOOL fLocation) const
{
    return CWnd::FromHandle((HWND)SendMessage(TBM_GETBUDDY, (WPARAM)fLocation, 0));
}

CWnd* CSliderCtrl::SetBuddy(CWnd* pWndBuddy, BOOL fLocation)
{
    return CWnd::FromHandle((HWND)SendMessage(TBM_SETBUDDY, (WPARAM)fLocation, (LPARAM)pWndBuddy->GetSafeHwnd()));
}

void CSliderCtrl::VerifyPos()
{
    // Setting the position again makes the control force it into the current range.
    SetPos(GetPos());
}
