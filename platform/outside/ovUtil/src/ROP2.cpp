// CROP2: the raster-operation guard.
#include "ROP2.h"

CROP2::CROP2(CDC* pDC, int nROP2) : m_pDC(NULL), m_nOld(0)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL)
        return;
    m_nOld = pDC->SetROP2(nROP2);
    // SetROP2 returns 0 on failure; m_pDC then stays NULL and the destructor restores nothing.
    if (m_nOld != 0)
        m_pDC = pDC;
}

CROP2::~CROP2()
{
    if (m_pDC != NULL)
        m_pDC->SetROP2(m_nOld);
}
