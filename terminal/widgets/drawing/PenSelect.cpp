/*
 * Swaps a pen into a device context on construction and puts the earlier one back while the
 * context has a handle.
 */
#include "PenSelect.h"

CPenSelect::CPenSelect(CDC* pDC, CPen* pPen)
    : m_bHasDC(pDC != NULL), m_pDC(pDC), m_bHasPen(pPen != NULL), m_pPrevPen(NULL)
{
    if (m_bHasDC && m_bHasPen)
        m_pPrevPen = m_pDC->SelectObject(pPen);
}

CPenSelect::~CPenSelect()
{
    if (m_bHasDC && m_bHasPen && m_pPrevPen != NULL && m_pDC->GetSafeHdc() != NULL)
        m_pDC->SelectObject(m_pPrevPen);
}
