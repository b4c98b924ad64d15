/*
 * Provides a memory DC with a screen-compatible bitmap selected, for drawing off screen. GetDC
 * reuses the bitmap while it is large enough and otherwise replaces it, losing its contents. The
 * DC it returns stays owned by this object.
 */
#include "BackBuffer.h"

#include <algorithm>

CBackBuffer::CBackBuffer()
    : m_nWidth(0), m_nHeight(0), m_pMemDC(NULL), m_pBitmap(NULL), m_hPrevBitmap(NULL)
{
}

CBackBuffer::~CBackBuffer()
{
    ReleaseBitmap();
    delete m_pMemDC;
}

void CBackBuffer::ReleaseBitmap()
{
    if (m_pBitmap != NULL)
    {
        // GDI does not delete a bitmap that is selected into a DC, so the previous one goes back
        // first.
        if (m_pMemDC != NULL && m_hPrevBitmap != NULL)
            ::SelectObject(m_pMemDC->GetSafeHdc(), m_hPrevBitmap);
        delete m_pBitmap;
        m_pBitmap = NULL;
    }
    m_hPrevBitmap = NULL;
    m_nWidth = 0;
    m_nHeight = 0;
}

CDC* CBackBuffer::GetDC(int cx, int cy, BOOL bForce)
{
    if (cx <= 0 || cy <= 0)
        return NULL;
    if (!bForce)
    {
        if (m_pMemDC != NULL && m_pBitmap != NULL && cx <= m_nWidth && cy <= m_nHeight)
            return m_pMemDC;
        // Neither side shrinks: 100 x 50 asked for 80 x 60 becomes 100 x 60. With bForce the size
        // is exact.
        cx = std::max(cx, m_nWidth);
        cy = std::max(cy, m_nHeight);
    }

    HDC hScreen = ::GetDC(NULL);
    if (hScreen == NULL)
        return NULL;
    CDC* pResult = NULL;
    if (m_pMemDC == NULL)
    {
        CDC* pDC = new CDC;
        if (pDC->Attach(::CreateCompatibleDC(hScreen)))
            m_pMemDC = pDC;
        else
            delete pDC;
    }
    if (m_pMemDC != NULL)
    {
        ReleaseBitmap();
        HBITMAP hBitmap = ::CreateCompatibleBitmap(hScreen, cx, cy);
        if (hBitmap != NULL)
        {
            m_pBitmap = new CBitmap;
            m_pBitmap->Attach(hBitmap);
            m_hPrevBitmap = static_cast<HBITMAP>(::SelectObject(m_pMemDC->GetSafeHdc(), hBitmap));
            m_nWidth = cx;
            m_nHeight = cy;
            pResult = m_pMemDC;
        }
    }
    ::ReleaseDC(NULL, hScreen);
    return pResult;
}
