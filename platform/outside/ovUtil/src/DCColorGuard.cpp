// CDCColorGuard: one colour of a DC, set and put back.
#include "DCColorGuard.h"

CDCColorGuard::CDCColorGuard(CDC* pDC, COLORREF clr, SetColorFn pfnSet)
    : m_pDC(NULL), m_clrOld(CLR_INVALID), m_pfnSet(pfnSet)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || pfnSet == NULL)
        return;
    m_clrOld = pfnSet(pDC->GetSafeHdc(), clr);
    if (m_clrOld != CLR_INVALID)
        m_pDC = pDC;
}

CDCColorGuard::~CDCColorGuard()
{
    if (m_pDC != NULL)
        m_pfnSet(m_pDC->GetSafeHdc(), m_clrOld);
}
