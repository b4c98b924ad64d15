/*
 * Computes the cell rectangles of a pane's split window from its size. SizeArea stores the size
 * that SplitStacked divides, so it has to come first.
 */
#include "PaneSplitArea.h"

#include "PageArea.h"

CPaneSplitArea::CPaneSplitArea() : m_nMargin(kMargin)
{
    m_nBarWidth = 2;
    m_nBorderWidth = 1;
    m_nMinSize = 1;
    m_cx = 0;
    m_cy = 0;
    m_nCount = 0;
}

CPaneSplitArea::~CPaneSplitArea()
{
}

void CPaneSplitArea::SizeArea(int cx, int cy)
{
    m_cx = cx;
    m_cy = cy;
    SplitStacked(FALSE, FALSE, NULL, NULL);
}

void CPaneSplitArea::SplitStacked(BOOL bUpper, BOOL bLower, int* pUpper, int* pLower)
{
    const int m = m_nMargin;
    const int w = m_cx;
    const int h = m_cy;
    if (bUpper && bLower)
    {
        // A missing weight counts as 0. The 64-bit type keeps height times weight from
        // overflowing.
        const long long upper = pUpper != NULL ? *pUpper : 0;
        const long long lower = pLower != NULL ? *pLower : 0;
        int c = h;
        // With height 300, weights 1 and 2 and margin 1, c is 100: the upper cell spans 1 to 99
        // and the lower 101 to 299.
        if (upper + lower != 0)
            c = (int)((long long)h * upper / (upper + lower));
        if (c == 0)
            c = h;
        m_nCount = 2;
        ::SetRect(&m_rcCell[0], m, m, w - m, c - m);
        ::SetRect(&m_rcCell[1], m, c + m, w - m, h - m);
        return;
    }
    m_nCount = 1;
    ::SetRect(&m_rcCell[0], m, m, w - m, h - m);
}
