#pragma once
// CFontSelect: selects fonts into a DC one after another and puts back, at its end, the font the
// DC had before the first one. A null DC selects nothing.
#include <afxwin.h>

class CFontSelect
{
public:
    CFontSelect(CDC* pDC, CFont* pFont = NULL);
    virtual ~CFontSelect();

    // Puts the held previous font back, then selects pFont (none for null).
    void Select(CFont* pFont);

private:
    CFontSelect(const CFontSelect&) = delete;
    CFontSelect& operator=(const CFontSelect&) = delete;

    BOOL m_bHasDC;
    CDC* m_pDC;
    BOOL m_bHasPrev;
    HFONT m_hPrevFont;
};
