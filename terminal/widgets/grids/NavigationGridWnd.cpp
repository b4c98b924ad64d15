/*
 * Lays out, draws and hit-tests items in newspaper order: with R rows per column, item i stands in
 * column i / R and row i % R. The column offset and the top index shift the part of that grid on
 * show, so drawing, hit testing and item rectangles all have to apply both. GetKeyTarget uses the
 * same numbering and only proposes a target; it neither scrolls nor changes the hot item.
 */
#include "NavigationGridWnd.h"

#include <algorithm>
#include <cstring>

CNavigationGridWnd::CNavigationGridWnd() : m_bNoInteraction(FALSE), m_bCentered(FALSE)
{
}

BOOL CNavigationGridWnd::IsSameContent(const CStringArray* pTexts, const CStringArray* pKeys) const
{
    // Sizes are compared first because the loops index the passed arrays by the grid's own counts.
    if (pTexts == NULL || pKeys == NULL || pTexts->GetSize() != m_items.GetSize() ||
        pKeys->GetSize() != m_keys.GetSize())
        return FALSE;
    for (int i = 0; i < (int)m_items.GetSize(); i++)
        if (strcmp(pTexts->GetAt(i), m_items[i]) != 0)
            return FALSE;
    for (int i = 0; i < (int)m_keys.GetSize(); i++)
        if (strcmp(pKeys->GetAt(i), m_keys[i]) != 0)
            return FALSE;
    return TRUE;
}

BOOL CNavigationGridWnd::GetItemRect(int nIndex, CRect& rc) const
{
    rc.SetRectEmpty();
    const int R = m_nRowCount, cw = GetColumnWidth();
    if (m_nColumns == 0 || R == 0 || cw == 0 || m_nRowHeight == 0 || nIndex < 0 || nIndex >= GetItemCount())
        return FALSE;
    rc.left = m_nMargin + cw * (nIndex / R - m_nColumnOffset);
    rc.right = rc.left + cw;
    rc.top = TopGap + m_nRowHeight * ((nIndex - m_nTopIndex) % R);
    rc.bottom = rc.top + m_nRowHeight;
    return TRUE;
}

int CNavigationGridWnd::GetVisibleRowCount(int /*nHeight*/) const
{
    if (m_nRowHeight == 0 || GetSafeHwnd() == NULL)
        return 0;
    CRect rc;
    GetClientRect(&rc);
    const int nFit = (rc.bottom - 2 * TopGap) / m_nRowHeight;
    return std::max(0, std::min(nFit, m_nRowCount));
}

BOOL CNavigationGridWnd::NeedsVScroll(int nHeight) const
{
    return m_nRowCount != 0 && m_nRowCount * m_nRowHeight > nHeight - 4;
}

// With 10 rows per column, column offset 2 and top index 4, the cell c = 1, r = 3 is item (1 + 2)
// * 10 + 3 + 4 = 37.
int CNavigationGridWnd::HitTest(int x, int y, CRect* pRect) const
{
    if (pRect != NULL)
        pRect->SetRectEmpty();
    int c = 0, r = 0;
    if (m_bNoInteraction || !CellAt(x, y, c, r))
        return -1;
    // newspaper order: down each column
    return ItemHit((c + m_nColumnOffset) * m_nRowCount + r + m_nTopIndex, pRect);
}

void CNavigationGridWnd::DrawItems(CDC* pDC, const CRect& rcClient)
{
    const int n = GetItemCount(), R = m_nRowCount, cw = GetColumnWidth();
    for (int c = 0; c < m_nVisibleColumns; c++)
    {
        CRect rc = rcClient;
        rc.top += TopGap;
        rc.left = m_nMargin + c * cw;
        rc.right = rc.left + cw;
        const int nFirst = (m_nColumnOffset + c) * R;
        for (int i = nFirst + m_nTopIndex; i <= nFirst + R - 1 && i < n; i++)
        {
            // FALSE ends this column only; the next one still starts at its own top.
            if (!DrawCell(pDC, rc, i))
                break;
            rc.top = rc.bottom;
        }
    }
}

// nTarget counts only when TRUE is returned, as some paths write it and then return FALSE.
BOOL CNavigationGridWnd::GetKeyTarget(UINT nChar, int& nTarget)
{
    const int n = GetItemCount(), C = m_nColumns, R = m_nRowCount, h = m_nHotItem;
    if (R == 0)
        return FALSE;
    const int V = GetVisibleRowCount();
    const int nFirst = h - (h % R), nLast = nFirst + R - 1;
    switch (nChar)
    {
    case VK_SPACE:
    case VK_DOWN:
        if (h >= n)
            return FALSE;
        nTarget = h + 1 > n - 1 ? 0 : h + 1;
        return TRUE;
    case VK_UP:
        if (h < 0)
            return FALSE;
        nTarget = h == 0 ? n - 1 : h - 1;
        return TRUE;
    case VK_RIGHT:
        if (h >= n)
            return FALSE;
        // With R = 5 and n = 13, item 9 would go to 14, past the end, so it wraps to 4, the same
        // row in column 0.
        nTarget = h + R >= n ? h % R : h + R;
        return nTarget != h;
    case VK_LEFT:
        if (h < 0)
            return FALSE;
        nTarget = h < R ? (C - 1) * R + h : h - R;
        if (nTarget < 0)
            nTarget = 0;
        // A short last column may lack the row: with C = 3, R = 5 and n = 13, item 4 wraps to 14,
        // then steps back to 9.
        if (nTarget >= n)
            nTarget -= R;
        return nTarget != h;
    case VK_PRIOR:
        if (h < 0)
            return FALSE;
        nTarget = std::max(h - V, nFirst);
        return nTarget != h;
    case VK_NEXT:
        if (h >= n)
            return FALSE;
        nTarget = h + V < nLast ? h + V : nLast;
        return nTarget != h;
    }
    return FALSE;
}
