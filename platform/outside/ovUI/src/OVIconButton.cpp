/*
 * Paints and runs a push button that shows a bitmap cell, a caption or both. The setters store
 * state and invalidate the window; painting ends in DrawWithImage, which Draw and Printing share
 * and which leaves the text to DrawCaption. WindowProc feeds mouse messages to OvTrackPress, keeps
 * the hot and checked flags and answers the button messages itself, so a standard button control
 * put under this class keeps this look. What it doesn't handle goes on to COVFlatCtrl.
 */
#include "OVIconButton.h"

#include "FlatButton.h"
#include "FlatPaint.h"

namespace
{
// Indexed by the part constants of the class, so the order here must match theirs; GetPartColor
// and the painting code read this same table.
const COLORREF kColors[COVIconButton::PartCount] = {
    RGB(212, 208, 200), // face
    RGB(255, 255, 255), // light edge
    RGB(128, 128, 128), // shadow edge
    RGB(0, 0, 0),       // caption without an image
    RGB(236, 233, 227), // face of a checked button
};
} // namespace

COVIconButton::COVIconButton() : m_nStyle(StyleRaised), m_bPressed(FALSE), m_bHot(FALSE) {}

COVIconButton::~COVIconButton()
{
    // The window goes while the object is still a COVIconButton; once the base destructor runs,
    // messages sent by DestroyWindow would no longer reach this class's WindowProc.
    if (GetSafeHwnd() != NULL)
        DestroyWindow();
}

BOOL COVIconButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID)
{
    // The window class has no background brush, so the system erases nothing and the drawing code
    // has to fill the whole face.
    return COVFlatCtrl::CreateEx(0, AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW)),
                                 lpszCaption != NULL ? lpszCaption : "", dwStyle | WS_CHILD, rect, pParent, nID);
}

void COVIconButton::SetStyle(int nStyle)
{
    // A number outside StyleRaised to StyleHover falls back to StyleRaised.
    m_nStyle = nStyle >= StyleRaised && nStyle <= StyleHover ? nStyle : StyleRaised;
    if (GetSafeHwnd() != NULL)
        ::InvalidateRect(m_hWnd, NULL, FALSE);
}

BOOL COVIconButton::SetBitmap(UINT nBitmapID, int cx, int cy, int nIndex)
{
    // A failed load leaves the strip empty, so the repaint is asked for either way and the button
    // shows its caption instead.
    const BOOL bOk = m_image.Load(nBitmapID, cx, cy, nIndex);
    if (GetSafeHwnd() != NULL)
        ::InvalidateRect(m_hWnd, NULL, FALSE);
    return bOk;
}

BOOL COVIconButton::SetBitmap(HBITMAP hBitmap, int cx, int cy, int nIndex)
{
    // The strip borrows hBitmap and doesn't delete it, so the caller must keep it alive while the
    // button can still paint.
    const BOOL bOk = m_image.Set(hBitmap, cx, cy, nIndex);
    if (GetSafeHwnd() != NULL)
        ::InvalidateRect(m_hWnd, NULL, FALSE);
    return bOk;
}

void COVIconButton::SetCheck(BOOL bCheck)
{
    // Reduced to TRUE or FALSE first, so that 2 compares equal to a check that is already set and
    // causes no repaint.
    bCheck = bCheck ? TRUE : FALSE;
    if (bCheck == m_bChecked)
        return;
    m_bChecked = bCheck;
    if (GetSafeHwnd() != NULL)
        ::InvalidateRect(m_hWnd, NULL, FALSE);
}

COLORREF COVIconButton::GetPartColor(int nPart)
{
    // An unknown part gives 0, which is black as a COLORREF, instead of reading outside the table.
    return nPart >= 0 && nPart < PartCount ? kColors[nPart] : 0;
}

void COVIconButton::Draw(HDC hDC, const RECT& rc) const
{
    DrawWithImage(hDC, rc, m_image);
}

// Draws the button at its client size with a cell of the given bitmap resource in place of its own
// image. If that cell can't be loaded, the button's own image is drawn.
void COVIconButton::Printing(CDC* pDC, UINT nBitmapID, int cx, int cy, int nIndex)
{
    if (pDC == NULL || GetSafeHwnd() == NULL)
        return;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    COVImageStrip image;
    image.SetTransparentColor(m_image.GetTransparentColor());
    if (image.Load(nBitmapID, cx, cy, nIndex))
        DrawWithImage(pDC->GetSafeHdc(), rc, image);
    else
        Draw(pDC->GetSafeHdc(), rc);
}

BOOL COVIconButton::IsEnabledNow() const
{
    // Without a window the button counts as enabled, so it can be drawn before it is created.
    return m_hWnd == NULL || ::IsWindowEnabled(m_hWnd);
}

void COVIconButton::DrawWithImage(HDC hDC, const RECT& rc, const COVImageStrip& image) const
{
    const BOOL bEnabled = IsEnabledNow();
    // A press shows only while the button is enabled, but a checked button stays sunken even when
    // disabled.
    const BOOL bDown = (m_bPressed && bEnabled) || m_bChecked;
    // During a press a checked button takes the plain face: its edge is sunken in both cases, so
    // the face is what shows the press.
    OvFillSolid(hDC, rc, kColors[m_bChecked && !(m_bPressed && bEnabled) ? PartCheckedFace : PartFace]);
    if (bDown)
        OvEdge(hDC, rc, kColors[PartShadow], kColors[PartLight]);
    else if (m_nStyle == StyleRaised || (m_nStyle == StyleHover && m_bHot && bEnabled))
        OvEdge(hDC, rc, kColors[PartLight], kColors[PartShadow]);
    const int nShift = bDown ? 1 : 0;
    if (!image.IsSet()) {
        DrawCaption(hDC, rc, nShift);
        return;
    }
    auto drawImage = [&](int x, int y) {
        if (bEnabled)
            image.DrawAt(hDC, x, y);
        else
            image.DrawEmbossed(hDC, x, y, kColors[PartLight], kColors[PartShadow]);
    };
    // Tested before m_bImageLeft, so this layout wins when both flags are set, and it draws the
    // caption without asking m_bText.
    if (m_bImageAbove) {
        const int nTop = 3;
        const int x = rc.left + (rc.right - rc.left - image.Width()) / 2 + nShift;
        drawImage(x, rc.top + nTop + nShift);
        // The text starts one pixel below the image: with rc.top at 0 and an image 32 high, at 3 +
        // 32 + 1 = 36.
        RECT rcText = {rc.left + 2, rc.top + nTop + image.Height() + 1, rc.right - 2, rc.bottom - 2};
        DrawCaption(hDC, rcText, nShift, DT_CENTER | DT_TOP | DT_WORDBREAK);
        return;
    }
    if (!m_bImageLeft) {
        // An image 24 wide on a button 80 wide starts at (80 - 24) / 2 = 28, or at 29 when the
        // button is down.
        drawImage(rc.left + (rc.right - rc.left - image.Width()) / 2 + nShift,
                  rc.top + (rc.bottom - rc.top - image.Height()) / 2 + nShift);
        if (m_bText)
            DrawCaption(hDC, rc, nShift);
        return;
    }
    const int nMargin = 4;
    drawImage(rc.left + nMargin + nShift, rc.top + (rc.bottom - rc.top - image.Height()) / 2 + nShift);
    if (m_bText) {
        RECT rcText = rc;
        // Keeps the caption off the image: with one 16 pixels wide, the text area begins at 4 + 16
        // = 20.
        rcText.left += nMargin + image.Width();
        DrawCaption(hDC, rcText, nShift);
    }
}

void COVIconButton::DrawCaption(HDC hDC, RECT rc, int nShift, UINT nFormat) const
{
    // Room for 127 characters and the terminator; a longer caption is cut.
    char szText[128] = "";
    if (m_hWnd != NULL)
        ::GetWindowTextA(m_hWnd, szText, sizeof(szText));
    if (szText[0] == '\0')
        return;
    RECT r = {rc.left + nShift, rc.top + nShift, rc.right + nShift, rc.bottom + nShift};
    const int nOldMode = ::SetBkMode(hDC, TRANSPARENT);
    HGDIOBJ hOldFont = ::SelectObject(hDC, m_hFont != NULL ? (HGDIOBJ)m_hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    COLORREF clrOld;
    if (IsEnabledNow()) {
        clrOld = ::SetTextColor(hDC, kColors[PartText]);
    } else {
        // embossed: the light copy one pixel right and down under the shadow's
        clrOld = ::SetTextColor(hDC, kColors[PartLight]);
        RECT rLight = {r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
        ::DrawTextA(hDC, szText, -1, &rLight, nFormat);
        ::SetTextColor(hDC, kColors[PartShadow]);
    }
    ::DrawTextA(hDC, szText, -1, &r, nFormat);
    ::SelectObject(hDC, hOldFont);
    ::SetTextColor(hDC, clrOld);
    ::SetBkMode(hDC, nOldMode);
}

LRESULT COVIconButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    BOOL bClicked = FALSE;
    // Presses on a disabled button end here, before the focus moves or OvTrackPress can start a
    // press.
    if ((message == WM_LBUTTONDOWN || message == WM_LBUTTONDBLCLK) && !IsEnabledNow())
        return 0;
    if (message == WM_LBUTTONDOWN && !m_bNoFocus && ::GetFocus() != m_hWnd)
        ::SetFocus(m_hWnd);
    if (OvTrackPress(m_hWnd, message, lParam, m_bPressed, bClicked)) {
        if (bClicked)
            OvNotifyClicked(m_hWnd);
        return 0;
    }
    switch (message) {
    case WM_MOUSEMOVE:
        // The leave request works once, so it is made again whenever m_bHot has been cleared.
        // Without it WM_MOUSELEAVE wouldn't come and the hot edge would stay.
        if (!m_bHot && IsEnabledNow()) {
            m_bHot = TRUE;
            TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
            ::TrackMouseEvent(&tme);
            ::InvalidateRect(m_hWnd, NULL, FALSE);
        }
        return 0;
    case WM_MOUSELEAVE:
        m_bHot = FALSE;
        ::InvalidateRect(m_hWnd, NULL, FALSE);
        return 0;
    case WM_ENABLE:
        // wParam is zero when the window is being disabled; a press or hover in progress is
        // dropped then.
        if (!wParam)
            m_bHot = m_bPressed = FALSE;
        ::InvalidateRect(m_hWnd, NULL, FALSE);
        return 0;
    // A button control made an icon button: these would paint the control's own look.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_SETTEXT:
        ::InvalidateRect(m_hWnd, NULL, FALSE);
        // The default procedure still stores a new caption, while the button class's own
        // procedure, which would paint, is passed over.
        return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
    case BM_SETSTATE:
    case BM_SETSTYLE:
        ::InvalidateRect(m_hWnd, NULL, FALSE);
        return 0;
    case WM_SETFONT:
        // The font is borrowed from the sender; while it is NULL, DrawCaption uses
        // DEFAULT_GUI_FONT.
        m_hFont = (HFONT)wParam;
        if (LOWORD(lParam) != 0)
            ::InvalidateRect(m_hWnd, NULL, FALSE);
        return 0;
    case WM_GETFONT:
        return (LRESULT)m_hFont;
    case BM_GETCHECK:
        return m_bChecked ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK:
        // BST_INDETERMINATE counts as unchecked.
        SetCheck(wParam == BST_CHECKED);
        return 0;
    default:
        break;
    }
    return COVFlatCtrl::WindowProc(message, wParam, lParam);
}

BOOL COVIconButton::SetBitmap(UINT nBitmapID, int cx, int cy, int nIndex, COLORREF clrTransparent)
{
    // Set before the image, so the repaint requested by the other overload already uses it; it
    // stays set even if that call fails.
    m_image.SetTransparentColor(clrTransparent);
    return SetBitmap(nBitmapID, cx, cy, nIndex);
}

BOOL COVIconButton::SetBitmap(HBITMAP hBitmap, int cx, int cy, int nIndex, COLORREF clrTransparent)
{
    m_image.SetTransparentColor(clrTransparent);
    return SetBitmap(hBitmap, cx, cy, nIndex);
}

void COVIconButton::SetImageLayout(BOOL bImageLeft, BOOL bText)
{
    m_bImageLeft = bImageLeft ? TRUE : FALSE;
    // Has to be cleared, or the image-above layout would override both flags set here.
    m_bImageAbove = FALSE;
    m_bText = bText ? TRUE : FALSE;
    if (GetSafeHwnd() != NULL)
        ::InvalidateRect(m_hWnd, NULL, FALSE);
}

void COVIconButton::SetImageAbove()
{
    m_bImageAbove = TRUE;
    m_bText = TRUE;
    if (GetSafeHwnd() != NULL)
        ::InvalidateRect(m_hWnd, NULL, FALSE);
}
