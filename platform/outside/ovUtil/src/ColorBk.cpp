// CColorBk: the background-colour guard.
#include "ColorBk.h"

CColorBk::CColorBk(CDC* pDC, COLORREF clr) : m_pDC(NULL), m_clrOld(CLR_INVALID)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL)
        return;
    // SetBkColor returns the colour it replaces, or CLR_INVALID on failure, which tells whether
    // there is anything to put back.
    m_clrOld = ::SetBkColor(pDC->GetSafeHdc(), clr);
    if (m_clrOld != CLR_INVALID)
        m_pDC = pDC;
}

CColorBk::~CColorBk()
{
    if (m_pDC != NULL)
        ::SetBkColor(m_pDC->GetSafeHdc(), m_clrOld);
}
