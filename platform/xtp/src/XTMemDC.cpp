/*
 * Buffers drawing in a bitmap that the destructor copies to the target, or draws straight on the
 * target when no buffer can be made.
 */
#include "XTMemDC.h"

CXTMemDC::CXTMemDC(CDC* pDC, const CRect& rect, COLORREF clrFill)
    : m_pTarget(pDC), m_rect(rect), m_hOldBitmap(NULL), m_bBuffered(FALSE), m_bDiscard(FALSE)
{
    if (pDC != NULL && rect.Width() > 0 && rect.Height() > 0 && CreateCompatibleDC(pDC) &&
        m_bitmap.CreateCompatibleBitmap(pDC, rect.Width(), rect.Height()))
    {
        m_hOldBitmap = ::SelectObject(m_hDC, m_bitmap.GetSafeHandle());
        // Callers keep using the target's coordinates: rect's corner maps to the bitmap's 0, 0.
        SetWindowOrg(rect.left, rect.top);
        m_bBuffered = TRUE;
    }
    else
    {
        if (m_hDC != NULL)
            DeleteDC();
        if (pDC != NULL)
            Attach(pDC->GetSafeHdc());
    }
    if (m_hDC != NULL)
        FillSolidRect(&m_rect, clrFill);
}

CXTMemDC::~CXTMemDC()
{
    if (m_bBuffered)
    {
        if (!m_bDiscard)
            m_pTarget->BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top,
                              SRCCOPY);
        ::SelectObject(m_hDC, m_hOldBitmap);
        DeleteDC();
    }
    else if (m_hDC != NULL)
        Detach();
}
