#include "OVTwoStateBtn.h"

#include <algorithm>

#include "FlatPaint.h"

namespace
{
const COLORREF kColors[COVTwoStateBtn::PartCount] = {
    RGB(212, 208, 200), // face
    RGB(244, 232, 176), // checked face
    RGB(255, 255, 255), // light edge
    RGB(128, 128, 128), // shadow edge
    RGB(0, 0, 128),     // mark without an image
};

void Edge(HDC hDC, const RECT& rc, COLORREF clrTopLeft, COLORREF clrBottomRight)
{
    RECT r = {rc.left, rc.top, rc.right, rc.top + 1};
    OvFillSolid(hDC, r, clrTopLeft);
    r = {rc.left, rc.top, rc.left + 1, rc.bottom};
    OvFillSolid(hDC, r, clrTopLeft);
    r = {rc.left, rc.bottom - 1, rc.right, rc.bottom};
    OvFillSolid(hDC, r, clrBottomRight);
    r = {rc.right - 1, rc.top, rc.right, rc.bottom};
    OvFillSolid(hDC, r, clrBottomRight);
}
} // namespace

COVTwoStateBtn::COVTwoStateBtn()
    : m_hBitmap(NULL), m_bOwnBitmap(FALSE), m_cx(0), m_cy(0), m_nIndex(0), m_nCheck(0), m_bPressed(FALSE)
{
}

COVTwoStateBtn::~COVTwoStateBtn()
{
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
    FreeBitmap();
}

void COVTwoStateBtn::FreeBitmap()
{
    if (m_bOwnBitmap && m_hBitmap != NULL)
        ::DeleteObject(m_hBitmap);
    m_hBitmap = NULL;
    m_bOwnBitmap = FALSE;
}

BOOL COVTwoStateBtn::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID)
{
    return COVFlatCtrl::CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)), lpszCaption != NULL ? lpszCaption : "",
                          dwStyle | WS_CHILD, rect, pParent, nID);
}

BOOL COVTwoStateBtn::SetBitmap(HBITMAP hBitmap, int cx, int cy, int nIndex)
{
    FreeBitmap();
    BITMAP bm = {};
    if (hBitmap == NULL || cx <= 0 || cy <= 0 || nIndex < 0 || ::GetObject(hBitmap, sizeof(bm), &bm) == 0 ||
        (long long)(nIndex + 1) * cx > bm.bmWidth || cy > bm.bmHeight)
        return FALSE;
    m_hBitmap = hBitmap;
    m_cx = cx;
    m_cy = cy;
    m_nIndex = nIndex;
    if (GetSafeHwnd() != NULL)
        ::InvalidateRect(m_hWnd, NULL, FALSE);
    return TRUE;
}

BOOL COVTwoStateBtn::InitBitmap(UINT nBitmapID, int cx, int cy, int nIndex)
{
    HBITMAP hBitmap = (HBITMAP)::LoadImageA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nBitmapID), IMAGE_BITMAP, 0, 0,
                                            LR_CREATEDIBSECTION);
    if (hBitmap == NULL)
        hBitmap = (HBITMAP)::LoadImageA(::GetModuleHandleA(NULL), MAKEINTRESOURCEA(nBitmapID), IMAGE_BITMAP, 0, 0,
                                        LR_CREATEDIBSECTION);
    if (!SetBitmap(hBitmap, cx, cy, nIndex))
    {
        if (hBitmap != NULL)
            ::DeleteObject(hBitmap);
        return FALSE;
    }
    m_bOwnBitmap = TRUE;
    return TRUE;
}

void COVTwoStateBtn::SetCheck(int nCheck)
{
    nCheck = nCheck != 0 ? 1 : 0;
    if (nCheck == m_nCheck)
        return;
    m_nCheck = nCheck;
    if (GetSafeHwnd() != NULL)
        ::InvalidateRect(m_hWnd, NULL, FALSE);
}

COLORREF COVTwoStateBtn::GetPartColor(int nPart)
{
    return nPart >= 0 && nPart < PartCount ? kColors[nPart] : 0;
}

void COVTwoStateBtn::Draw(HDC hDC, const RECT& rc) const
{
    const BOOL bDown = m_nCheck != 0 || m_bPressed;
    OvFillSolid(hDC, rc, kColors[m_nCheck ? PartCheckedFace : PartFace]);
    if (bDown)
        Edge(hDC, rc, kColors[PartShadow], kColors[PartLight]);
    else
        Edge(hDC, rc, kColors[PartLight], kColors[PartShadow]);
    // The image centred, one pixel lower and right while down.
    const int nShift = bDown ? 1 : 0;
    if (m_hBitmap != NULL)
    {
        const int x = rc.left + (rc.right - rc.left - m_cx) / 2 + nShift;
        const int y = rc.top + (rc.bottom - rc.top - m_cy) / 2 + nShift;
        HDC hMem = ::CreateCompatibleDC(hDC);
        HGDIOBJ hOld = ::SelectObject(hMem, m_hBitmap);
        // Light grey (192, 192, 192) is the strip's transparent colour.
        ::TransparentBlt(hDC, x, y, m_cx, m_cy, hMem, m_nIndex * m_cx, 0, m_cx, m_cy, RGB(192, 192, 192));
        ::SelectObject(hMem, hOld);
        ::DeleteDC(hMem);
    }
    else
    {
        const int n = std::max<int>(2, std::min<int>(rc.right - rc.left, rc.bottom - rc.top) / 4);
        const int cx = (rc.left + rc.right) / 2 + nShift, cy = (rc.top + rc.bottom) / 2 + nShift;
        RECT r = {cx - n, cy - n, cx + n, cy + n};
        OvFillSolid(hDC, r, kColors[PartGlyph]);
    }
}

LRESULT COVTwoStateBtn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case BM_GETCHECK:
        return m_nCheck;
    case BM_SETCHECK:
        SetCheck((int)wParam);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        m_bPressed = TRUE;
        ::SetCapture(m_hWnd);
        ::InvalidateRect(m_hWnd, NULL, FALSE);
        return 0;
    case WM_LBUTTONUP:
        if (m_bPressed)
        {
            m_bPressed = FALSE;
            ::ReleaseCapture();
            ::InvalidateRect(m_hWnd, NULL, FALSE);
            RECT rc;
            ::GetClientRect(m_hWnd, &rc);
            const POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
            if (::PtInRect(&rc, pt))
            {
                if ((::GetWindowLongA(m_hWnd, GWL_STYLE) & 0x0F) == BS_AUTOCHECKBOX)
                    SetCheck(!m_nCheck);
                HWND hParent = ::GetParent(m_hWnd);
                if (hParent != NULL)
                    ::SendMessage(hParent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), BN_CLICKED),
                                  (LPARAM)m_hWnd);
            }
        }
        return 0;
    case WM_CAPTURECHANGED:
        m_bPressed = FALSE;
        break;
    default:
        break;
    }
    return COVFlatCtrl::WindowProc(message, wParam, lParam);
}
