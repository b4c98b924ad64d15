/*
 * Shows one image of an image list as a large button that can be checked. SetImage and SetCheck
 * store state and ask for a repaint, Draw turns that state into face, edge or frame, and image,
 * and WindowProc tracks presses and reports clicks through OvNotifyClicked. A click doesn't change
 * the check by itself here: that takes SetCheck or BM_SETCHECK.
 */
#include "OVModeIcon.h"

#include "FlatButton.h"

namespace
{
// The frame of a checked icon is this many pixels wide.
const int kCheckFrame = 3;
} // namespace

COVModeIcon::COVModeIcon()
    : m_hImages(NULL), m_nIndex(-1), m_cx(64), m_cy(64), m_bChecked(FALSE), m_bPressed(FALSE)
{
}

COVModeIcon::~COVModeIcon()
{
    // Done here so that messages sent during destruction still meet this class's WindowProc.
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
}

// Asks the system at each call, so changed system colours show at the next paint. An unknown part
// is black.
COLORREF COVModeIcon::GetPartColor(int nPart)
{
    switch (nPart)
    {
    case PartFace: return ::GetSysColor(COLOR_BTNFACE);
    case PartCheckFrame: return ::GetSysColor(COLOR_HIGHLIGHT);
    case PartLight: return ::GetSysColor(COLOR_BTNHIGHLIGHT);
    case PartShadow: return ::GetSysColor(COLOR_BTNSHADOW);
    default: return RGB(0, 0, 0);
    }
}

BOOL COVModeIcon::Create(const RECT& rect, CWnd* pParent, UINT nID)
{
    return COVFlatCtrl::CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), "",
                                 WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, pParent, nID);
}

// Puts the icon where the control nID stands in the parent. The rectangle is read and mapped to
// the parent's coordinates first, then the control is destroyed so that nID names one window
// again. Without such a control nothing is created.
BOOL COVModeIcon::CreateOver(CWnd* pParent, UINT nID)
{
    HWND hPlace = pParent != NULL ? ::GetDlgItem(pParent->GetSafeHwnd(), (int)nID) : NULL;
    if (hPlace == NULL)
        return FALSE;
    CRect rc;
    ::GetWindowRect(hPlace, &rc);
    ::MapWindowPoints(NULL, pParent->GetSafeHwnd(), reinterpret_cast<LPPOINT>(&rc), 2);
    ::ShowWindow(hPlace, SW_HIDE);
    ::DestroyWindow(hPlace);
    return Create(rc, pParent, nID);
}

void COVModeIcon::SetImage(HIMAGELIST hImages, int nIndex, int cx, int cy)
{
    // Nothing here destroys the image list, so the caller must keep it alive while the icon can
    // paint.
    m_hImages = hImages;
    m_nIndex = nIndex;
    // This size serves to centre the image; ImageList_Draw uses the list's own size, so a wrong
    // value shifts the picture without scaling it.
    m_cx = cx;
    m_cy = cy;
    if (GetSafeHwnd() != NULL)
        ::InvalidateRect(m_hWnd, NULL, FALSE);
}

void COVModeIcon::SetCheck(BOOL bCheck)
{
    m_bChecked = bCheck ? TRUE : FALSE;
    if (GetSafeHwnd() != NULL)
        ::InvalidateRect(m_hWnd, NULL, FALSE);
}

void COVModeIcon::Draw(HDC hDC, const RECT& rc) const
{
    HBRUSH hFace = ::CreateSolidBrush(GetPartColor(PartFace));
    ::FillRect(hDC, &rc, hFace);
    ::DeleteObject(hFace);
    if (m_bChecked)
    {
        HBRUSH hFrame = ::CreateSolidBrush(GetPartColor(PartCheckFrame));
        RECT r = rc;
        // Draws nested one-pixel frames inwards, so the frame takes kCheckFrame pixels from each
        // side.
        for (int i = 0; i < kCheckFrame; ++i)
        {
            ::FrameRect(hDC, &r, hFrame);
            ::InflateRect(&r, -1, -1);
        }
        ::DeleteObject(hFrame);
    }
    else if (m_bPressed)
        OvEdge(hDC, rc, GetPartColor(PartShadow), GetPartColor(PartLight));
    else
        OvEdge(hDC, rc, GetPartColor(PartLight), GetPartColor(PartShadow));
    if (m_hImages != NULL && m_nIndex >= 0)
    {
        // A checked icon has no sunken edge, so while it is pressed this shift is what shows the
        // press.
        const int nShift = m_bPressed ? 1 : 0;
        const int x = rc.left + (rc.right - rc.left - m_cx) / 2 + nShift;
        const int y = rc.top + (rc.bottom - rc.top - m_cy) / 2 + nShift;
        ImageList_Draw(m_hImages, m_nIndex, hDC, x, y, ILD_TRANSPARENT);
    }
}

LRESULT COVModeIcon::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    BOOL bClicked = FALSE;
    if ((message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) && !IsWindowEnabled())
        return 0;
    if (OvTrackPress(m_hWnd, message, lParam, m_bPressed, bClicked))
    {
        if (bClicked)
            OvNotifyClicked(m_hWnd);
        return 0;
    }
    switch (message)
    {
    case BM_GETCHECK:
        return m_bChecked ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        // Only BST_CHECKED sets the check; other values clear it.
        SetCheck(wParam == BST_CHECKED);
        return 0;
    case WM_GETDLGCODE:
        return DLGC_BUTTON;
    default:
        break;
    }
    return COVFlatCtrl::WindowProc(message, wParam, lParam);
}
