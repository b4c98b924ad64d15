// CClipRgn: the clip-region guard.
#include "ClipRgn.h"

CClipRgn::CClipRgn(CDC* pDC, CRgn* pRgn) : m_pDC(NULL), m_hOld(NULL), m_bHadClip(FALSE)
{
    SaveOld(pDC);
    // The DC takes a copy of the region, so the caller's CRgn need not outlive the guard.
    if (m_pDC != NULL)
        ::SelectClipRgn(m_pDC->GetSafeHdc(), pRgn != NULL ? (HRGN)pRgn->GetSafeHandle() : NULL);
}

CClipRgn::CClipRgn(CDC* pDC, const RECT& rc) : m_pDC(NULL), m_hOld(NULL), m_bHadClip(FALSE)
{
    SaveOld(pDC);
    if (m_pDC == NULL)
        return;
    // A temporary is enough: SelectClipRgn copies it, so it can be deleted right after the call.
    HRGN hRgn = ::CreateRectRgnIndirect(&rc);
    ::SelectClipRgn(m_pDC->GetSafeHdc(), hRgn);
    ::DeleteObject(hRgn);
}

void CClipRgn::SaveOld(CDC* pDC)
{
    if (pDC == NULL || pDC->GetSafeHdc() == NULL)
        return;
    // GetClipRgn copies into an existing region, so an empty one is made first.
    m_hOld = ::CreateRectRgn(0, 0, 0, 0);
    if (m_hOld == NULL)
        return;
    const int n = ::GetClipRgn(pDC->GetSafeHdc(), m_hOld);
    if (n < 0)
    {
        ::DeleteObject(m_hOld);
        m_hOld = NULL;
        return;
    }
    // GetClipRgn gives 1 for a region and 0 for no clipping. Setting m_pDC last makes it the sign
    // that the old state is known and may be restored.
    m_bHadClip = n == 1;
    m_pDC = pDC;
}

CClipRgn::~CClipRgn()
{
    if (m_pDC != NULL)
        ::SelectClipRgn(m_pDC->GetSafeHdc(), m_bHadClip ? m_hOld : NULL);
    if (m_hOld != NULL)
        ::DeleteObject(m_hOld);
}
