// ovUtil: the text-colour guard.
#pragma once

#include <afxwin.h>

// Sets a DC's text colour for its own lifetime and puts the previous one back. A null DC is
// left alone.
class CColorText
{
public:
    CColorText(CDC* pDC, COLORREF clr);
    ~CColorText();

    // The colour the DC had before; CLR_INVALID when nothing was set.
    COLORREF GetOldColor() const { return m_clrOld; }

private:
    CColorText(const CColorText&) = delete;
    CColorText& operator=(const CColorText&) = delete;

    CDC* m_pDC;
    COLORREF m_clrOld;
};
