// What the library's flat controls share to paint themselves and their printed image.
#pragma once
#include <afxwin.h>

inline void OvFillSolid(HDC hDC, const RECT& rc, COLORREF clr)
{
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    ::FillRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
}

// WM_PAINT: the control draws its whole client area.
template <class Draw> void OvPaintClient(HWND hWnd, Draw draw)
{
    PAINTSTRUCT ps;
    HDC hDC = ::BeginPaint(hWnd, &ps);
    RECT rc;
    ::GetClientRect(hWnd, &rc);
    draw(hDC, rc);
    ::EndPaint(hWnd, &ps);
}

// Printing: the control's image at the DC's viewport origin.
template <class Draw> void OvPrintClient(HWND hWnd, CDC* pDC, Draw draw)
{
    if (pDC == NULL || hWnd == NULL)
        return;
    RECT rc;
    ::GetClientRect(hWnd, &rc);
    draw(pDC->GetSafeHdc(), rc);
}
