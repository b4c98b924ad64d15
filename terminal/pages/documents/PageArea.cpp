/*
 * Works on a CArea: the pane rectangles of a page together with its size, border width and bar
 * width. An area is filled from a page record, from a "Layout" element or as a single cell, and
 * can then be checked, fitted to another size, saved or drawn. CreatePageArea sets the widths and
 * ClearArea leaves them alone, so they survive a copy or a load. The first m_nCount entries of
 * m_rcCell are the ones in use. SaveLayout and LoadLayout report bad data by throwing the page
 * error.
 */
#include "PageArea.h"

#include "PageRecord.h"
#include "PropChild.h"
#include "PropIO.h"
#include "XmlPropNode.h"

#include <algorithm>

// The caller owns the returned area and has to delete it.
CArea* CreatePageArea()
{
    CArea* pArea = new CArea;
    pArea->m_nBarWidth = 2;
    pArea->m_nBorderWidth = 1;
    pArea->m_nMinSize = 1;
    return pArea;
}

void CopyPageGeometry(CArea& area, const CPageRecord& page)
{
    ClearArea(area);
    area.m_cx = page.m_cx;
    area.m_cy = page.m_cy;
    // The count is held within 0 and kMaxCells, so panes beyond the array are dropped. A NULL pane
    // keeps its slot with the zero rectangle from ClearArea, so cell and pane indexes still match.
    const int nCount = std::max(0, std::min(page.m_nPaneCount, (int)CArea::kMaxCells));
    for (int i = 0; i < nCount; ++i)
        if (page.m_pPanes[i] != NULL)
            area.m_rcCell[i] = page.m_pPanes[i]->m_rect;
    area.m_nCount = nCount;
}

namespace {

// Two ranges share more than a point.
bool Overlap(LONG a0, LONG a1, LONG b0, LONG b1)
{
    // The comparisons are strict: 0..10 and 10..20 only touch, 0..11 and 10..20 overlap.
    return a0 < b1 && b0 < a1;
}

} // namespace

// Panes must stay inside the border, and a pane facing another must leave room for the bar. With a
// bar of 2, a pane ending at 50 rejects a neighbour starting at 50 or 51 and accepts one at 52.
// Looking right and down is enough, because each pair is tested in both orders.
BOOL IsSplitGeometry(const CArea& area)
{
    const int b = area.m_nBorderWidth, bw = area.m_nBarWidth;
    for (int i = 0; i < area.m_nCount; ++i)
    {
        const RECT& rc = area.m_rcCell[i];
        if (rc.left < b || rc.top < b || rc.right > area.m_cx - b || rc.bottom > area.m_cy - b)
            return FALSE;
        for (int k = 0; k < area.m_nCount; ++k)
        {
            const RECT& other = area.m_rcCell[k];
            if (k == i)
                continue;
            if (Overlap(rc.top, rc.bottom, other.top, other.bottom) && other.left >= rc.right &&
                other.left < rc.right + bw)
                return FALSE;
            if (Overlap(rc.left, rc.right, other.left, other.right) && other.top >= rc.bottom &&
                other.top < rc.bottom + bw)
                return FALSE;
        }
    }
    return TRUE;
}

void FitAreaToSize(CArea& area, int cx, int cy)
{
    const int b = area.m_nBorderWidth, bw = area.m_nBarWidth;
    const int nOldCx = area.m_cx, nOldCy = area.m_cy;
    // Without an old size there is no ratio, and a new size of two borders or less has no room for
    // a cell; the area then stays as it is.
    if (nOldCx <= 0 || nOldCy <= 0 || cx <= 2 * b || cy <= 2 * b)
        return;
    // An edge inside the page gives half a bar to each side of it.
    auto start = [&](LONG v, int nOld, int nNew) {
        const int q = ::MulDiv(v, nNew, nOld);
        return q <= b ? b : q + bw / 2;
    };
    auto end = [&](LONG v, int nOld, int nNew) {
        const int q = ::MulDiv(v, nNew, nOld);
        // Take two cells sharing edge 50, a bar of 2 and a width going from 100 to 200. The edge
        // scales to 100, the left cell ends at 99 and the right one starts at 101. Subtracting bw
        // - bw / 2 keeps the full width for odd bars: 3 splits into 2 and 1.
        return q >= nNew - b ? nNew - b : q - (bw - bw / 2);
    };
    const int nMin = std::max(1, area.m_nMinSize);
    for (int i = 0; i < area.m_nCount; ++i)
    {
        RECT& rc = area.m_rcCell[i];
        RECT fitted = {start(rc.left, nOldCx, cx), start(rc.top, nOldCy, cy), end(rc.right, nOldCx, cx),
                       end(rc.bottom, nOldCy, cy)};
        // The minimum size is applied first and the page limit last, so a cell is never pushed
        // past the border to reach its minimum.
        fitted.right = std::min<LONG>(std::max<LONG>(fitted.right, fitted.left + nMin), cx - b);
        fitted.bottom = std::min<LONG>(std::max<LONG>(fitted.bottom, fitted.top + nMin), cy - b);
        rc = fitted;
    }
    area.m_cx = cx;
    area.m_cy = cy;
}

void SetSingleCell(CArea& area, int cx, int cy)
{
    ClearArea(area);
    area.m_cx = cx;
    area.m_cy = cy;
    CRect rc(0, 0, cx, cy);
    // With a border of 1, a size of 100 by 80 gives the cell 1, 1, 99, 79.
    rc.DeflateRect(area.m_nBorderWidth, area.m_nBorderWidth);
    area.m_rcCell[0] = rc;
    area.m_nCount = 1;
}

void ClearArea(CArea& area)
{
    area.m_cx = 0;
    area.m_cy = 0;
    area.m_nCount = 0;
    ::ZeroMemory(area.m_rcCell, sizeof(area.m_rcCell));
}

BOOL IsAreaEmpty(const CArea& area)
{
    // The width alone decides: ClearArea sets it to 0, and LoadLayout refuses a size that is not
    // positive.
    return area.m_cx == 0;
}

BOOL IsAreaValid(const CArea& area)
{
    return area.IsValid();
}

void SaveLayout(const CArea& area, IPropNode* pLayout)
{
    if (pLayout == NULL || area.m_nCount < 0 || area.m_nCount > CArea::kMaxCells)
        ThrowPageError();
    CPropIO(pLayout).PutInt("Version", LAYOUT_VERSION);
    {
        CPropChild param(pLayout, "Param");
        CPropIO io(param.Required());
        io.PutSize("Size", CSize(area.m_cx, area.m_cy));
        io.PutInt("PaneNo", area.m_nCount);
    }
    for (int i = 0; i < area.m_nCount; ++i)
    {
        CPropChild pane(pLayout, "Pane", i);
        CPropIO(pane.Required()).PutRect("Rect", CRect(area.m_rcCell[i]));
    }
}

void LoadLayout(CArea& area, IPropNode* pLayout)
{
    ClearArea(area);
    if (pLayout == NULL)
        ThrowPageError();
    // Work goes on in a copy that carries the widths and is assigned only at the end, so a throw
    // leaves the area cleared, not half filled.
    CArea loaded = area;
    int nVersion = 0;
    CPropIO(pLayout).GetInt("Version", nVersion);
    if (nVersion != LAYOUT_VERSION)
        ThrowPageError();
    CSize size;
    int nCount = 0;
    {
        CPropChild param(pLayout, "Param");
        CPropIO io(param.Required());
        io.GetSize("Size", size);
        io.GetInt("PaneNo", nCount);
    }
    // The count must be checked before the loop, which uses it to index m_rcCell.
    if (size.cx <= 0 || size.cy <= 0 || nCount < 1 || nCount > CArea::kMaxCells)
        ThrowPageError();
    loaded.m_cx = size.cx;
    loaded.m_cy = size.cy;
    for (int i = 0; i < nCount; ++i)
    {
        CPropChild pane(pLayout, "Pane", i);
        CRect rc;
        CPropIO(pane.Required()).GetRect("Rect", rc);
        if (rc.IsRectEmpty())
            ThrowPageError();
        loaded.m_rcCell[i] = rc;
    }
    loaded.m_nCount = nCount;
    area = loaded;
}

BOOL DrawLayoutThumbnail(const CArea& area, CDC* pDC, const CRect& rc)
{
    if (pDC == NULL)
        return FALSE;
    pDC->FillSolidRect(&rc, RGB(255, 255, 255));
    CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    CPen* pOld = pDC->SelectObject(&pen);
    // The drawing is scaled to the farthest right and bottom pane edges, not to the page size.
    int nMaxR = 0, nMaxB = 0;
    for (int i = 0; i < area.m_nCount; ++i)
    {
        nMaxR = std::max(nMaxR, (int)area.m_rcCell[i].right);
        nMaxB = std::max(nMaxB, (int)area.m_rcCell[i].bottom);
    }
    if (nMaxR > 0 && nMaxB > 0 && rc.Width() > 0 && rc.Height() > 0)
    {
        const double dScaleX = (double)nMaxR / rc.Width();
        const double dScaleY = (double)nMaxB / rc.Height();
        for (int i = 0; i < area.m_nCount; ++i)
        {
            RECT cell = area.m_rcCell[i];
            // An inner edge is moved across the bar to where the neighbour starts: with a bar of
            // 2, 99 becomes 101. The outermost edge is pulled in by the border instead, which
            // keeps its line within the target rectangle.
            cell.right += cell.right != nMaxR ? area.m_nBarWidth : -area.m_nBorderWidth;
            cell.bottom += cell.bottom != nMaxB ? area.m_nBarWidth : -area.m_nBorderWidth;
            const int l = rc.left + (int)(cell.left / dScaleX);
            const int t = rc.top + (int)(cell.top / dScaleY);
            const int r = rc.left + (int)(cell.right / dScaleX);
            const int b = rc.top + (int)(cell.bottom / dScaleY);
            pDC->MoveTo(r, t);
            pDC->LineTo(l, t);
            pDC->LineTo(l, b);
            pDC->LineTo(r, b);
            pDC->LineTo(r, t);
        }
    }
    // The old pen must be selected again before the local pen is destroyed.
    pDC->SelectObject(pOld);
    return TRUE;
}
