/*
 * An icon button that owns a popup menu, created and destroyed with it, and paints a small down
 * arrow near its right edge over the base drawing. The arrow moves with m_nPressedOffset.
 */
#include "MenuIconButton.h"

CMenuIconButton::CMenuIconButton() : m_hMenu(::CreatePopupMenu()), m_nPressedOffset(0)
{
}

CMenuIconButton::~CMenuIconButton()
{
    if (m_hMenu != NULL)
        ::DestroyMenu(m_hMenu);
}

// With top 0 and bottom 20 the tip lies at y 10, or at 11 while the offset is 1.
POINT CMenuIconButton::GetArrowTip(const RECT& rc) const
{
    POINT pt;
    pt.x = rc.right - ArrowWidth / 2 + m_nPressedOffset;
    pt.y = (rc.top + rc.bottom) / 2 + m_nPressedOffset;
    return pt;
}

void CMenuIconButton::Draw(HDC hDC, const RECT& rc) const
{
    COVIconButton::Draw(hDC, rc);
    HPEN hPen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_WINDOWTEXT));
    if (hPen == NULL)
        return;
    HGDIOBJ hOld = ::SelectObject(hDC, hPen);
    // LineTo leaves out its end pixel, hence the + 1 below: row 1 runs from x - 1 to x + 1, three
    // pixels.
    const POINT pt = GetArrowTip(rc);
    // The tip, then rows of 3, 5 and 7 pixels above it.
    for (int nRow = 0; nRow < 4; ++nRow)
    {
        ::MoveToEx(hDC, pt.x - nRow, pt.y - nRow, NULL);
        ::LineTo(hDC, pt.x + nRow + 1, pt.y - nRow);
    }
    ::SelectObject(hDC, hOld);
    ::DeleteObject(hPen);
}

LRESULT CMenuIconButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    // Under capture the pointer can be left of or above the button, so the coordinates are read as
    // signed: 0xFFFF is -1.
    case WM_MOUSEMOVE:
    {
        // Leaving the button while pressed drops the offset and the capture.
        POINT pt = {(short)LOWORD(lParam), (short)HIWORD(lParam)};
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        if (m_nPressedOffset != 0 && !::PtInRect(&rc, pt))
        {
            // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED before it returns.
            m_nPressedOffset = 0;
            ::ReleaseCapture();
        }
        const LRESULT lResult = COVIconButton::WindowProc(message, wParam, lParam);
        ::InvalidateRect(m_hWnd, NULL, FALSE);
        ::UpdateWindow(m_hWnd);
        return lResult;
    }
    case WM_SETFOCUS:
    case WM_SYSCOLORCHANGE:
    {
        const LRESULT lResult = COVIconButton::WindowProc(message, wParam, lParam);
        ::InvalidateRect(m_hWnd, NULL, FALSE);
        return lResult;
    }
    default:
        return COVIconButton::WindowProc(message, wParam, lParam);
    }
}
