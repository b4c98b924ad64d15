// ovUtil: the background-colour guard.
#pragma once

#include <afxwin.h>

// Sets a DC's background colour for its own lifetime and puts the previous one back; the
// background mode is left as it is. A null DC is left alone.
class CColorBk
{
public:
    CColorBk(CDC* pDC, COLORREF clr);
    ~CColorBk();

    // The colour the DC had before; CLR_INVALID when nothing was set.
    COLORREF GetOldColor() const { return m_clrOld; }

private:
    CColorBk(const CColorBk&) = delete;
    CColorBk& operator=(const CColorBk&) = delete;

    CDC* m_pDC;
    COLORREF m_clrOld;
};
