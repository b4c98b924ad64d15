/*
 * A static control that acts as a link: it draws its text in a link, visited or hover colour and
 * sends its parent STN_CLICKED when clicked. WindowProc keeps three states: m_bHover between the
 * first mouse move and the leave, m_bPressed from button down to up, and m_bVisited from the first
 * click on. Changes to the look go through Redraw, and DrawLink serves both WM_PAINT and
 * WM_PRINTCLIENT.
 */
#include "XTHyperLink.h"

IMPLEMENT_DYNAMIC(CXTHyperLink, CStatic)

CXTHyperLink::CXTHyperLink() = default;

CXTHyperLink::~CXTHyperLink()
{
    DestroyWindow();
}

void CXTHyperLink::PreSubclassWindow()
{
    CStatic::PreSubclassWindow();
    // Clicks reach the control only with SS_NOTIFY.
    ModifyStyle(0, SS_NOTIFY);
}

void CXTHyperLink::SetColors(COLORREF crLink, COLORREF crVisited, COLORREF crHover)
{
    m_crLink = crLink;
    m_crVisited = crVisited;
    m_crHover = crHover;
    Redraw();
}

void CXTHyperLink::SetVisited(BOOL bVisited)
{
    m_bVisited = bVisited;
    Redraw();
}

void CXTHyperLink::SetUnderline(BOOL bUnderline)
{
    m_bUnderline = bUnderline;
    Redraw();
}

COLORREF CXTHyperLink::GetTextColor() const
{
    // Hovering outranks visited, so a visited link still reacts to the mouse.
    if (m_bHover)
        return m_crHover;
    return m_bVisited ? m_crVisited : m_crLink;
}

void CXTHyperLink::Redraw()
{
    // InvalidateRect with a NULL window would repaint every window on the screen, so the setters
    // need this check before the control exists.
    if (m_hWnd != NULL)
        ::InvalidateRect(m_hWnd, NULL, TRUE);
}

void CXTHyperLink::DrawLink(HDC hDC)
{
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    // The parent's background for statics, as the plain control would have it.
    HWND hParent = ::GetParent(m_hWnd);
    // The brush returned stays the parent's and is not deleted here. In answering, the parent may
    // also set DC colours, so the text colour is set later.
    HBRUSH hBrush = hParent != NULL ? (HBRUSH)::SendMessage(hParent, WM_CTLCOLORSTATIC, (WPARAM)hDC, (LPARAM)m_hWnd)
                                    : NULL;
    ::FillRect(hDC, &rc, hBrush != NULL ? hBrush : ::GetSysColorBrush(COLOR_BTNFACE));

    HFONT hFont = (HFONT)::SendMessage(m_hWnd, WM_GETFONT, 0, 0);
    if (hFont == NULL)
        hFont = (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    LOGFONT lf = {};
    ::GetObject(hFont, sizeof(lf), &lf);
    // The link font is a copy of the control's font with the underline changed; it is made for
    // each drawing and deleted once it is out of the DC.
    lf.lfUnderline = m_bUnderline ? TRUE : FALSE;
    HFONT hLinkFont = ::CreateFontIndirect(&lf);
    HGDIOBJ hOld = ::SelectObject(hDC, hLinkFont);

    const int nLen = ::GetWindowTextLength(m_hWnd);
    CString strText;
    ::GetWindowText(m_hWnd, strText.GetBuffer(nLen + 1), nLen + 1);
    strText.ReleaseBuffer();

    const DWORD dwStyle = (DWORD)::GetWindowLong(m_hWnd, GWL_STYLE);
    UINT nFormat = DT_NOPREFIX | DT_WORDBREAK;
    // The type bits of a static's style are one number, not separate flags, so they are masked and
    // compared as a whole.
    if ((dwStyle & SS_TYPEMASK) == SS_RIGHT)
        nFormat |= DT_RIGHT;
    else if ((dwStyle & SS_TYPEMASK) == SS_CENTER)
        nFormat |= DT_CENTER;
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, GetTextColor());
    ::DrawText(hDC, strText, strText.GetLength(), &rc, nFormat);

    ::SelectObject(hDC, hOld);
    ::DeleteObject(hLinkFont);
}

LRESULT CXTHyperLink::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_PAINT:
    {
        PAINTSTRUCT ps;
        HDC hDC = ::BeginPaint(m_hWnd, &ps);
        DrawLink(hDC);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    case WM_PRINTCLIENT:
        DrawLink((HDC)wParam);
        return 0;
    case WM_ERASEBKGND:
        // DrawLink fills the whole client area, so no erasing is needed.
        return 1;
    case WM_NCHITTEST:
        // Claims every point for the control, so the mouse messages below arrive here and do not
        // pass through to the parent.
        return HTCLIENT;
    case WM_SETCURSOR:
        ::SetCursor(::LoadCursor(NULL, IDC_HAND));
        return TRUE;
    case WM_MOUSEMOVE:
        if (!m_bHover)
        {
            // One leave request per visit of the mouse; WM_MOUSELEAVE clears the flag for the next
            // one.
            m_bHover = TRUE;
            TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
            ::TrackMouseEvent(&tme);
            Redraw();
        }
        return 0;
    case WM_MOUSELEAVE:
        m_bHover = FALSE;
        Redraw();
        return 0;
    // The click is the control's own: the plain static's notification is not sent as well.
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        m_bPressed = TRUE;
        ::SetCapture(m_hWnd);
        return 0;
    case WM_LBUTTONUP:
    {
        // Read before ReleaseCapture, which sends WM_CAPTURECHANGED, and that clears m_bPressed as
        // well.
        const BOOL bPressed = m_bPressed;
        m_bPressed = FALSE;
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
        // A click needs the press and the release inside the control; dragging off before letting
        // go cancels it.
        if (bPressed && ::PtInRect(&rc, pt))
        {
            m_bVisited = TRUE;
            Redraw();
            // The parent is told last, and no member is used after its handler returns.
            HWND hParent = ::GetParent(m_hWnd);
            if (hParent != NULL)
                ::SendMessage(hParent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), STN_CLICKED), (LPARAM)m_hWnd);
        }
        return 0;
    }
    case WM_CAPTURECHANGED:
        m_bPressed = FALSE;
        break;
    default:
        break;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}
