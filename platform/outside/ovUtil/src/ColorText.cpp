// CColorText: the text-colour guard.
#include "ColorText.h"

CColorText::CColorText(CDC* pDC, COLORREF clr) : m_pDC(NULL), m_clrOld(CLR_INVALID)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL)
        return;
    // SetTextColor returns the colour it replaces, or CLR_INVALID on failure, in which case there
    // is nothing to put back.
    m_clrOld = ::SetTextColor(pDC->GetSafeHdc(), clr);
    if (m_clrOld != CLR_INVALID)
        m_pDC = pDC;
}

CColorText::~CColorText()
{
    if (m_pDC != NULL)
        ::SetTextColor(m_pDC->GetSafeHdc(), m_clrOld);
}
