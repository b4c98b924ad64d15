// ovUtil: the base of the colour guards.
#pragma once

#include <afxwin.h>

// Sets one colour of a DC through its setter for the guard's lifetime and puts the previous one
// back. A null DC is left alone.
class CDCColorGuard
{
public:
    typedef COLORREF(WINAPI* SetColorFn)(HDC, COLORREF);

    CDCColorGuard(CDC* pDC, COLORREF clr, SetColorFn pfnSet);
    ~CDCColorGuard();

    // The colour the DC had before; CLR_INVALID when nothing was set.
    COLORREF GetOldColor() const { return m_clrOld; }

private:
    CDCColorGuard(const CDCColorGuard&) = delete;
    CDCColorGuard& operator=(const CDCColorGuard&) = delete;

    CDC* m_pDC;
    COLORREF m_clrOld;
    SetColorFn m_pfnSet;
};
