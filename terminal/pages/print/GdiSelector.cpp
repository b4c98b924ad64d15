/*
 * Both constructors go through Select, which records the context only after a successful
 * selection, so the destructor undoes nothing that was not done.
 */
#include "GdiSelector.h"

CGdiSelector::CGdiSelector(CDC* pDC, CGdiObject* pObject)
    : m_bHasDC(FALSE), m_pDC(NULL), m_bHasObject(FALSE), m_hOld(NULL)
{
    Select(pDC, pObject != NULL ? pObject->GetSafeHandle() : NULL);
}

CGdiSelector::CGdiSelector(CDC* pDC, HGDIOBJ hObject)
    : m_bHasDC(FALSE), m_pDC(NULL), m_bHasObject(FALSE), m_hOld(NULL)
{
    Select(pDC, hObject);
}

void CGdiSelector::Select(CDC* pDC, HGDIOBJ hObject)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL || hObject == NULL)
        return;
    HGDIOBJ hOld = ::SelectObject(pDC->GetSafeHdc(), hObject);
    if (hOld == NULL || hOld == HGDI_ERROR)
        return;
    m_bHasDC = TRUE;
    m_pDC = pDC;
    m_bHasObject = TRUE;
    m_hOld = hOld;
}

CGdiSelector::~CGdiSelector()
{
    // m_pDC is a plain pointer, so the CDC object must outlive the selector.
    if (m_bHasDC && m_bHasObject && m_pDC->GetSafeHdc() != NULL)
        ::SelectObject(m_pDC->GetSafeHdc(), m_hOld);
}
