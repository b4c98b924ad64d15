/*
 * Draws a push button with its own gradient face, border, image or text in place of the system's
 * look, while the base class keeps handling input and state. WindowProc does this only when the
 * BS_XT_THEMED bit is set; otherwise each message goes straight to CButton. DrawKitFace reads the
 * pushed state, image, font and text back from the control at each paint, so the object itself
 * stores little more than the hot flag, the extra style and its private image copies.
 */
#include "XTButton.h"

IMPLEMENT_DYNAMIC(CXTButton, CButton)

CXTButton::CXTButton() = default;

CXTButton::~CXTButton()
{
    // The window goes first, so the control no longer refers to the icon and bitmap when they are
    // freed below.
    DestroyWindow();
    if (m_hIcon != NULL)
        ::DestroyIcon(m_hIcon);
    if (m_hBitmap != NULL)
        ::DeleteObject(m_hBitmap);
}

BOOL CXTButton::SetIcon(CSize size, HICON hIcon)
{
    if (m_hWnd == NULL || hIcon == NULL)
        return FALSE;
    // The button works on its own scaled copy, so the caller keeps ownership of hIcon.
    HICON hCopy = (HICON)::CopyImage(hIcon, IMAGE_ICON, size.cx, size.cy, 0);
    if (hCopy == NULL)
        return FALSE;
    // The two image styles exclude each other here, because DrawKitFace picks the image type from
    // them.
    ModifyStyle(BS_BITMAP, BS_ICON);
    ::SendMessage(m_hWnd, BM_SETIMAGE, IMAGE_ICON, (LPARAM)hCopy);
    // The previous copy is freed only after BM_SETIMAGE has put the new one in its place. A bitmap
    // copy set earlier stays until the destructor or the next SetBitmap.
    if (m_hIcon != NULL)
        ::DestroyIcon(m_hIcon);
    m_hIcon = hCopy;
    return TRUE;
}

BOOL CXTButton::SetBitmap(CSize size, HBITMAP hBitmap)
{
    if (m_hWnd == NULL || hBitmap == NULL)
        return FALSE;
    HBITMAP hCopy = (HBITMAP)::CopyImage(hBitmap, IMAGE_BITMAP, size.cx, size.cy, 0);
    if (hCopy == NULL)
        return FALSE;
    ModifyStyle(BS_ICON, BS_BITMAP);
    ::SendMessage(m_hWnd, BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hCopy);
    if (m_hBitmap != NULL)
        ::DeleteObject(m_hBitmap);
    m_hBitmap = hCopy;
    return TRUE;
}

// Returns the previous extra style, so a caller can restore it later.
DWORD CXTButton::SetXButtonStyle(DWORD dwStyle, BOOL bRedraw)
{
    const DWORD dwOld = m_dwXStyle;
    m_dwXStyle = dwStyle;
    if (bRedraw && m_hWnd != NULL)
        Invalidate();
    return dwOld;
}

namespace {

// Mixes each channel n/d of the way from a to b. The channels widen to int, so a falling channel
// works: 200 to 100 at n = 10, d = 20 gives 150. Multiplying before dividing keeps the fraction
// from truncating to 0.
COLORREF Blend(COLORREF a, COLORREF b, int n, int d)
{
    if (d <= 0)
        return a;
    return RGB(GetRValue(a) + (GetRValue(b) - GetRValue(a)) * n / d, GetGValue(a) + (GetGValue(b) - GetGValue(a)) * n / d,
               GetBValue(a) + (GetBValue(b) - GetBValue(a)) * n / d);
}

} // namespace

void CXTButton::DrawKitFace(HDC hDC)
{
    if (m_hWnd == NULL || hDC == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    const LONG lStyle = GetStyle();
    const BOOL bEnabled = IsWindowEnabled();
    // A disabled button shows neither the pushed nor the hot look.
    const BOOL bPushed = bEnabled && (SendMessage(BM_GETSTATE) & BST_PUSHED) != 0;
    const BOOL bDefault = (lStyle & 0x0F) == BS_DEFPUSHBUTTON;
    const BOOL bFocused = ::GetFocus() == m_hWnd;
    const BOOL bHot = bEnabled && m_bHot;

    // The parent's background in the rounded corners.
    HBRUSH hBack = ::GetSysColorBrush(COLOR_BTNFACE);
    ::FillRect(hDC, &rc, hBack);
    const COLORREF clrTop = bPushed ? kPushedTop : bHot ? kHotTop : kFaceTop;
    const COLORREF clrBottom = bPushed ? kPushedBottom : bHot ? kHotBottom : kFaceBottom;
    // One pixel is left free on each side for the border.
    const int cy = rc.Height() - 2;
    for (int y = 0; y < cy; ++y)
    {
        // Dividing by cy - 1 makes the last row exactly clrBottom: a height of 23 gives 21 rows,
        // with y running from 0 to 20 over 20. A single row divides by 1 instead of 0.
        HBRUSH hRow = ::CreateSolidBrush(Blend(clrTop, clrBottom, y, cy > 1 ? cy - 1 : 1));
        RECT rcRow = {rc.left + 1, rc.top + 1 + y, rc.right - 1, rc.top + 2 + y};
        ::FillRect(hDC, &rcRow, hRow);
        ::DeleteObject(hRow);
    }
    HPEN hPen = ::CreatePen(PS_SOLID, 1, (bDefault || bHot || bPushed) && bEnabled ? kBorderActive : kBorder);
    HGDIOBJ hOldPen = ::SelectObject(hDC, hPen);
    HGDIOBJ hOldBrush = ::SelectObject(hDC, ::GetStockObject(NULL_BRUSH));
    ::RoundRect(hDC, rc.left, rc.top, rc.right, rc.bottom, 5, 5);
    ::SelectObject(hDC, hOldBrush);
    ::SelectObject(hDC, hOldPen);
    ::DeleteObject(hPen);

    CRect rcContent = rc;
    // The content moves one pixel right and down while the face and border stay put.
    if (bPushed)
        rcContent.OffsetRect(1, 1);
    HANDLE hImage = (HANDLE)SendMessage(BM_GETIMAGE, (lStyle & BS_ICON) ? IMAGE_ICON : IMAGE_BITMAP);
    if ((lStyle & (BS_BITMAP | BS_ICON)) != 0 && hImage != NULL)
    {
        CSize size(16, 16);
        if (lStyle & BS_BITMAP)
        {
            BITMAP bm = {};
            ::GetObject(hImage, sizeof(bm), &bm);
            size = CSize(bm.bmWidth, bm.bmHeight);
        }
        else
        {
            ICONINFO ii = {};
            if (::GetIconInfo((HICON)hImage, &ii))
            {
                BITMAP bm = {};
                ::GetObject(ii.hbmColor != NULL ? ii.hbmColor : ii.hbmMask, sizeof(bm), &bm);
                // An icon without a colour bitmap stacks its two masks in one bitmap of double
                // height, so a 16 by 32 mask means a 16 by 16 icon.
                size = CSize(bm.bmWidth, ii.hbmColor != NULL ? bm.bmHeight : bm.bmHeight / 2);
                // GetIconInfo creates both bitmaps for the caller, so each paint must delete them
                // or leak GDI objects.
                if (ii.hbmColor != NULL)
                    ::DeleteObject(ii.hbmColor);
                if (ii.hbmMask != NULL)
                    ::DeleteObject(ii.hbmMask);
            }
        }
        const int x = rcContent.left + (rcContent.Width() - size.cx) / 2;
        const int y = rcContent.top + (rcContent.Height() - size.cy) / 2;
        const UINT nFlags = ((lStyle & BS_ICON) ? DST_ICON : DST_BITMAP) | (bEnabled ? DSS_NORMAL : DSS_DISABLED);
        ::DrawState(hDC, NULL, NULL, (LPARAM)hImage, 0, x, y, size.cx, size.cy, nFlags);
    }
    else
    {
        CString strText;
        GetWindowText(strText);
        HGDIOBJ hOldFont = ::SelectObject(hDC, (HGDIOBJ)SendMessage(WM_GETFONT));
        ::SetBkMode(hDC, TRANSPARENT);
        ::SetTextColor(hDC, bEnabled ? ::GetSysColor(COLOR_BTNTEXT) : kDisabledText);
        ::DrawText(hDC, strText, strText.GetLength(), &rcContent, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        ::SelectObject(hDC, hOldFont);
    }
    if ((m_dwXStyle & BS_XT_SHOWFOCUS) && bFocused)
    {
        CRect rcFocus = rc;
        rcFocus.DeflateRect(3, 3);
        ::SetTextColor(hDC, RGB(0, 0, 0));
        ::SetBkColor(hDC, RGB(255, 255, 255));
        ::DrawFocusRect(hDC, &rcFocus);
    }
}

LRESULT CXTButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!(m_dwXStyle & BS_XT_THEMED) || m_hWnd == NULL)
        return CButton::WindowProc(message, wParam, lParam);
    switch (message)
    {
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        HDC hDC = ::BeginPaint(m_hWnd, &ps);
        DrawKitFace(hDC);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        DrawKitFace((HDC)wParam);
        return 0;
    // DrawKitFace fills the whole client area, so erasing first would only cause flicker.
    case WM_ERASEBKGND:
        return 1;
    case WM_MOUSEMOVE:
        // TME_LEAVE is a one-time request, so it is made once per entry; WM_MOUSELEAVE clears the
        // flag and the next move asks again.
        if (!m_bHot)
        {
            m_bHot = TRUE;
            TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
            ::TrackMouseEvent(&tme);
            Invalidate(FALSE);
        }
        break;
    case WM_MOUSELEAVE:
        m_bHot = FALSE;
        Invalidate(FALSE);
        break;
    case BM_SETSTATE:
    case BM_SETSTYLE:
    case BM_SETCHECK:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SETTEXT:
    case WM_UPDATEUISTATE:
    {
        // The system's button paints at once; the kit's face goes over it.
        const LRESULT lResult = CButton::WindowProc(message, wParam, lParam);
        // Handlers run by the base call may have destroyed the window.
        if (::IsWindow(m_hWnd))
            Invalidate(FALSE);
        return lResult;
    }
    default:
        break;
    }
    return CButton::WindowProc(message, wParam, lParam);
}

void CXTButton::PostNcDestroy()
{
    CButton::PostNcDestroy();
}
