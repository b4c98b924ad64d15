/*
 * Adds two things to a list's header: columns whose width the mouse cannot change, and an optional
 * gradient look. WindowProc drives both: under themeOffice2003 it paints the header itself and
 * tracks the pressed column in m_nPressed, while the check for frozen dividers runs under every
 * theme. Other messages go on to the common control, which still does the clicking, dragging and
 * notifying.
 */
#include "XTHeaderCtrl.h"

#include <algorithm>

namespace {

COLORREF Blend(COLORREF a, COLORREF b, int nPercentOfA)
{
    // Integer mix per channel: 70 percent of 255 with 240 gives (17850 + 7200) / 100 = 250.
    auto mix = [nPercentOfA](int x, int y) { return (x * nPercentOfA + y * (100 - nPercentOfA)) / 100; };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

} // namespace

CXTHeaderCtrl::CXTHeaderCtrl() : m_nTheme(themeDefault), m_nPressed(-1)
{
}

CXTHeaderCtrl::~CXTHeaderCtrl()
{
}

BOOL CXTHeaderCtrl::SubclassListHeader(CListCtrl* pList)
{
    if (pList == NULL || pList->GetSafeHwnd() == NULL)
        return FALSE;
    // Yields NULL when the list has no header window; the subclassing is then skipped and FALSE
    // returned.
    const HWND hHeader = (HWND)::SendMessageA(pList->GetSafeHwnd(), LVM_GETHEADER, 0, 0);
    return hHeader != NULL && SubclassWindow(hHeader);
}

void CXTHeaderCtrl::FreezeColumn(int nColumn)
{
    // Keeps each column in m_frozen once. The numbers are item indexes, as HDM_HITTEST reports
    // them, not positions on screen.
    if (!IsColumnFrozen(nColumn))
        m_frozen.push_back(nColumn);
}

void CXTHeaderCtrl::ThawColumn(int nColumn)
{
    m_frozen.erase(std::remove(m_frozen.begin(), m_frozen.end(), nColumn), m_frozen.end());
}

BOOL CXTHeaderCtrl::IsColumnFrozen(int nColumn) const
{
    return std::find(m_frozen.begin(), m_frozen.end(), nColumn) != m_frozen.end();
}

void CXTHeaderCtrl::SetTheme(int nTheme)
{
    m_nTheme = nTheme;
    if (m_hWnd != NULL)
        Invalidate();
}

COLORREF CXTHeaderCtrl::GetOffice2003Top()
{
    return Blend(::GetSysColor(COLOR_WINDOW), ::GetSysColor(COLOR_3DFACE), 70);
}

COLORREF CXTHeaderCtrl::GetOffice2003Bottom()
{
    return ::GetSysColor(COLOR_3DFACE);
}

COLORREF CXTHeaderCtrl::GetOffice2003Shadow()
{
    return ::GetSysColor(COLOR_3DSHADOW);
}

COLORREF CXTHeaderCtrl::GetOffice2003Light()
{
    return ::GetSysColor(COLOR_3DHIGHLIGHT);
}

void CXTHeaderCtrl::PaintOffice2003(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.IsRectEmpty())
        return;
    const COLORREF clrTop = GetOffice2003Top(), clrBottom = GetOffice2003Bottom();
    auto gradient = [pDC](const CRect& rc, COLORREF clrFrom, COLORREF clrTo) {
        // One less than the height, so the last line gets the full end colour: in 21 lines the
        // sixth is 100 - 5 * 100 / 20 = 75 percent clrFrom. The floor of 1 prevents a division by
        // zero for a single line.
        const int nLines = rc.Height() > 1 ? rc.Height() - 1 : 1;
        for (int y = rc.top; y < rc.bottom; y++)
            pDC->FillSolidRect(rc.left, y, rc.Width(), 1, Blend(clrFrom, clrTo, 100 - (y - rc.top) * 100 / nLines));
    };
    gradient(rcClient, clrTop, clrBottom);

    CFont* pFont = CFont::FromHandle((HFONT)SendMessage(WM_GETFONT));
    CFont* pOldFont = pFont->GetSafeHandle() != NULL ? pDC->SelectObject(pFont) : NULL;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    CPen penShadow(PS_SOLID, 1, GetOffice2003Shadow());
    CPen penLight(PS_SOLID, 1, GetOffice2003Light());
    CPen* pOldPen = pDC->SelectObject(&penShadow);
    const int nCount = GetItemCount();
    for (int i = 0; i < nCount; i++)
    {
        CRect rc;
        if (!GetItemRect(i, &rc) || rc.IsRectEmpty())
            continue;
        // A pressed column gets the gradient upside down and its text one pixel lower and to the
        // right. The bottom line is left out for the shadow drawn at the end.
        if (i == m_nPressed)
            gradient(CRect(rc.left, rc.top, rc.right, rcClient.bottom - 1), clrBottom, clrTop);
        char szText[256] = "";
        HDITEMA item = {};
        item.mask = HDI_TEXT | HDI_FORMAT;
        item.pszText = szText;
        // The message is sent in its ANSI form to match the char buffer. If it fails, the text
        // stays empty and the format 0, which aligns left.
        item.cchTextMax = sizeof(szText);
        ::SendMessageA(m_hWnd, HDM_GETITEMA, i, (LPARAM)&item);
        CRect rcText(rc.left + 6, rc.top, rc.right - 6, rc.bottom - 1);
        UINT nAlign = DT_LEFT;
        if ((item.fmt & HDF_JUSTIFYMASK) == HDF_CENTER)
            nAlign = DT_CENTER;
        else if ((item.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT)
            nAlign = DT_RIGHT;
        if (i == m_nPressed)
            rcText.OffsetRect(1, 1);
        pDC->DrawText(szText, -1, &rcText, nAlign | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        // The divider: shadow at the column's last pixel, highlight after it.
        pDC->SelectObject(&penShadow);
        pDC->MoveTo(rc.right - 1, rc.top + 3);
        pDC->LineTo(rc.right - 1, rc.bottom - 3);
        pDC->SelectObject(&penLight);
        pDC->MoveTo(rc.right, rc.top + 3);
        pDC->LineTo(rc.right, rc.bottom - 3);
    }
    pDC->FillSolidRect(rcClient.left, rcClient.bottom - 1, rcClient.Width(), 1, GetOffice2003Shadow());
    // The pens are locals and must be out of the DC before their destructors delete them.
    pDC->SelectObject(pOldPen);
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
}

// Returns the column whose divider lies under the point, or -1. The point is packed as in a mouse
// message, in client coordinates.
int CXTHeaderCtrl::HitDivider(LPARAM lPoint)
{
    HDHITTESTINFO hit = {};
    hit.pt.x = (short)LOWORD(lPoint);
    hit.pt.y = (short)HIWORD(lPoint);
    ::SendMessageA(m_hWnd, HDM_HITTEST, 0, (LPARAM)&hit);
    return (hit.flags & (HHT_ONDIVIDER | HHT_ONDIVOPEN)) != 0 ? hit.iItem : -1;
}

LRESULT CXTHeaderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_nTheme == themeOffice2003)
    {
        switch (message)
        {
        case WM_PAINT:
        case WM_PRINTCLIENT:
            // A non-zero wParam is a DC supplied by the sender and is drawn on directly; otherwise
            // CPaintDC also validates the update region, without which WM_PAINT would keep coming.
            if (wParam != 0)
                PaintOffice2003(CDC::FromHandle((HDC)wParam));
            else
            {
                CPaintDC dc(this);
                PaintOffice2003(&dc);
            }
            return 0;
        case WM_ERASEBKGND:
            // The gradient covers the whole client area, so erasing first would just flicker.
            return TRUE;
        case WM_LBUTTONUP:
        case WM_CAPTURECHANGED:
            if (m_nPressed >= 0)
            {
                // Cleared on a lost capture too, since no button-up need follow. The message still
                // goes on to the base class, which ends the click or drag.
                m_nPressed = -1;
                Invalidate();
            }
            break;
        }
    }
    switch (message)
    {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    {
        const int nColumn = HitDivider(lParam);
        // Swallowing the press or double-click keeps the header from starting a drag or a fit to
        // contents for this column.
        if (nColumn >= 0 && IsColumnFrozen(nColumn))
            return 0;
        if (message == WM_LBUTTONDOWN && m_nTheme == themeOffice2003 && nColumn < 0)
        {
            HDHITTESTINFO hit = {};
            hit.pt.x = (short)LOWORD(lParam);
            hit.pt.y = (short)HIWORD(lParam);
            ::SendMessageA(m_hWnd, HDM_HITTEST, 0, (LPARAM)&hit);
            m_nPressed = (hit.flags & HHT_ONHEADER) != 0 ? hit.iItem : -1;
            Invalidate();
        }
        break;
    }
    case WM_SETCURSOR:
    {
        // WM_SETCURSOR carries no position, so the cursor is asked for it and converted to client
        // coordinates.
        POINT pt;
        ::GetCursorPos(&pt);
        ::ScreenToClient(m_hWnd, &pt);
        const int nColumn = HitDivider(MAKELPARAM(pt.x, pt.y));
        if (nColumn >= 0 && IsColumnFrozen(nColumn))
        {
            ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
            return TRUE;
        }
        break;
    }
    }
    return CHeaderCtrl::WindowProc(message, wParam, lParam);
}
