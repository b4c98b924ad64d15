// What the library's flat controls share to paint.
#pragma once
#include <windows.h>

inline void OvFillSolid(HDC hDC, const RECT& rc, COLORREF clr)
{
    HBRUSH hBrush = ::CreateSolidBrush(clr);
    ::FillRect(hDC, &rc, hBrush);
    ::DeleteObject(hBrush);
}
