/*
 * Wraps the Windows pager control, which scrolls one child window that is larger than the room it
 * has. SetChild hands over the child and SetScrollArea stores its full size and asks for a new
 * layout. The control then asks back with PGN_CALCSIZE, and OnChildNotify answers from the stored
 * size. The methods that message the control do nothing, or return 0, while there is no window, so
 * Create comes first.
 */
#include "XTPagerCtrl.h"

IMPLEMENT_DYNAMIC(CXTPagerCtrl, CWnd)

CXTPagerCtrl::CXTPagerCtrl() : m_hChild(NULL), m_sizeArea(0, 0)
{
}

CXTPagerCtrl::~CXTPagerCtrl()
{
}

BOOL CXTPagerCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The pager's window class must be registered before CWnd::Create can find it.
    INITCOMMONCONTROLSEX icc = {sizeof(icc), ICC_PAGESCROLLER_CLASS};
    ::InitCommonControlsEx(&icc);
    if ((dwStyle & PGS_HORZ) == 0)
        dwStyle |= PGS_VERT;
    return CWnd::Create(WC_PAGESCROLLERA, NULL, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CXTPagerCtrl::SetChild(HWND hChild)
{
    m_hChild = hChild;
    if (GetSafeHwnd() != NULL)
        SendMessage(PGM_SETCHILD, 0, (LPARAM)hChild);
}

void CXTPagerCtrl::SetScrollArea(int cx, int cy)
{
    // The size must be stored before RecalcSize, since the notification that it sets off reads
    // m_sizeArea.
    m_sizeArea = CSize(cx, cy);
    RecalcSize();
}

void CXTPagerCtrl::SetButtonSize(int nSize)
{
    if (GetSafeHwnd() != NULL)
        SendMessage(PGM_SETBUTTONSIZE, 0, (LPARAM)nSize);
}

int CXTPagerCtrl::GetButtonSize() const
{
    return GetSafeHwnd() != NULL ? (int)SendMessage(PGM_GETBUTTONSIZE, 0, 0) : 0;
}

void CXTPagerCtrl::RecalcSize()
{
    if (GetSafeHwnd() != NULL)
        SendMessage(PGM_RECALCSIZE, 0, 0);
}

int CXTPagerCtrl::GetPos() const
{
    return GetSafeHwnd() != NULL ? (int)SendMessage(PGM_GETPOS, 0, 0) : 0;
}

void CXTPagerCtrl::SetPos(int nPos)
{
    if (GetSafeHwnd() != NULL)
        SendMessage(PGM_SETPOS, 0, (LPARAM)nPos);
}

// MFC offers a control's own WM_NOTIFY back to it through this method, so the parent needs no
// handler for the size request.
BOOL CXTPagerCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_NOTIFY && lParam != 0)
    {
        NMHDR* pHdr = reinterpret_cast<NMHDR*>(lParam);
        if (pHdr->hwndFrom == m_hWnd && pHdr->code == PGN_CALCSIZE)
        {
            NMPGCALCSIZE* pCalc = reinterpret_cast<NMPGCALCSIZE*>(lParam);
            // Across the scroll direction the child fills the pager.
            CRect rc;
            GetClientRect(&rc);
            // The control asks for one dimension at a time. With an area of (0, 300), a height
            // request gets 300 and a width request gets the pager's client width.
            if (pCalc->dwFlag == PGF_CALCHEIGHT)
                pCalc->iHeight = m_sizeArea.cy > 0 ? m_sizeArea.cy : rc.Height();
            else
                pCalc->iWidth = m_sizeArea.cx > 0 ? m_sizeArea.cx : rc.Width();
            if (pResult != NULL)
                *pResult = 0;
            return TRUE;
        }
    }
    return CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
