/*
 * Draws a grid whose records, fonts, stocks and sort state are asked from the host while painting.
 * Column widths go from SetColumns through SetColumnWidthSync into the base grid, and the host is
 * told to save them. OnSize lets FitAnchoring choose the side the columns are packed from, then
 * LayoutColumns turns widths into header rectangles and visible flags, which the painting and
 * hover code read. The hovered header is one shared column index, changed by the mouse handlers
 * and read by DrawHeaderCell.
 */
#include "OptionGridWnd.h"

#include <algorithm>

#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FieldCell.h"
#include "FontEntry.h"
#include "Lookups.h"

BEGIN_MESSAGE_MAP(COptionGridWnd, CColumnGridWnd)
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

COptionGridWnd::COptionGridWnd() : m_nWidthSource(1), m_nHoverColumn(-1)
{
}

COptionGridWnd::~COptionGridWnd()
{
}

COLORREF COptionGridWnd::Color(int nEntry)
{
    return GetSchemeColor(GetFrameColorSet(this), nEntry);
}

void COptionGridWnd::Reset()
{
    SetFixedColumnCount(0);
    SetFirstColumn(0);
}

// The old columns and both width arrays are dropped before the lengths are compared, so a mismatch
// leaves the grid without columns instead of with the previous ones.
void COptionGridWnd::SetColumns(const CStringArray& titles, const CUIntArray& first, const CUIntArray& second)
{
    RemoveAllColumns();
    m_preferredWidths.RemoveAll();
    m_currentWidths.RemoveAll();
    if (titles.GetSize() != first.GetSize() || titles.GetSize() != second.GetSize())
        return;
    m_preferredWidths.Copy(first);
    for (INT_PTR i = 0; i < titles.GetSize(); ++i)
    {
        const int nWidth = (int)(m_nWidthSource == 1 ? first[i] : second[i]);
        AddColumn(titles[i], nWidth, TRUE);
        // Going through SetColumnWidthSync also fills m_currentWidths. Redraw is off because the
        // layout is recalculated once after the loop.
        SetColumnWidthSync((int)i, nWidth, FALSE);
    }
    RecalcLayout();
}

// The width is read back from the base grid instead of being copied from nWidth, so
// m_currentWidths holds what the base really uses. The host is told to save even when nColumn is
// out of range.
void COptionGridWnd::SetColumnWidthSync(int nColumn, int nWidth, BOOL bRedraw)
{
    SetColumnWidth(nColumn, nWidth, bRedraw);
    CUIntArray widths;
    GetColumnWidths(widths);
    if (m_currentWidths.GetSize() < widths.GetSize())
        m_currentWidths.SetSize(widths.GetSize());
    if (nColumn >= 0 && nColumn < widths.GetSize())
        m_currentWidths[nColumn] = widths[nColumn];
    if (IOptionGridHost* pHost = Host())
        pHost->SaveColumnWidths(this);
}

void COptionGridWnd::GetCurrentWidths(CUIntArray& widths) const
{
    widths.Copy(m_currentWidths);
}

void COptionGridWnd::InvalidateRowAt(int nRow)
{
    RECT rc;
    if (GetRowRect(nRow, &rc))
        InvalidateRect(&rc, TRUE);
}

void COptionGridWnd::InvalidateCellAt(int nRow, int nColumn)
{
    RECT rc;
    if (GetCellRect(nRow, nColumn, &rc))
        InvalidateRect(&rc, TRUE);
}

// With a valid layout, bWhole compares the rectangle with the column's width: a column 80 wide cut
// to 50 gives FALSE. Without one, the current width is compared with the preferred width, or with
// 0 past the end of that list. The result is -1 when no column is visible.
int COptionGridWnd::GetFirstShownColumn(BOOL& bWhole) const
{
    bWhole = FALSE;
    for (int i = 0; i < m_nCount; ++i)
        if (m_columns[i].bVisible)
        {
            bWhole = m_bLayoutValid ? m_columns[i].rect.right - m_columns[i].rect.left >= m_columns[i].nWidth
                                    : m_columns[i].nWidth >= (i < m_preferredWidths.GetSize() ? (int)m_preferredWidths[i] : 0);
            return i;
        }
    return -1;
}

// Searches from the right, but not past m_nFirstColumn. If nothing is visible the result is 0 when
// the view starts at column 0 and -1 otherwise, so 0 with bWhole FALSE may mean that no column was
// found.
int COptionGridWnd::GetLastShownColumn(BOOL& bWhole) const
{
    bWhole = FALSE;
    for (int i = m_nCount - 1; i >= m_nFirstColumn && i >= 0; --i)
        if (m_columns[i].bVisible)
        {
            bWhole = m_bLayoutValid ? m_columns[i].rect.right - m_columns[i].rect.left >= m_columns[i].nWidth
                                    : m_columns[i].nWidth >= (i < m_preferredWidths.GetSize() ? (int)m_preferredWidths[i] : 0);
            return i;
        }
    return m_nFirstColumn == 0 ? 0 : -1;
}

// ---- layout

void COptionGridWnd::LayoutColumns()
{
    RECT header;
    GetHeaderRect(&header);
    const int H = header.bottom - header.top;
    const int W = GetClientWidth();
    // The limit lies one pixel beyond the client width, so a column ending exactly at W + 1 is not
    // cut.
    const int limit = W + 1;
    const int start = GetScrollStart();
    // Both loops below can stop early, so the flags are cleared first; otherwise columns they do
    // not reach would stay visible from the previous layout.
    for (int i = 0; i < m_nCount; ++i)
        m_columns[i].bVisible = m_columns[i].bWhole = FALSE;
    IOptionGridHost* pHost = Host();
    // Mode 2 packs columns from the right edge leftward. With W 300, start 0 and three columns of
    // 120, column 2 takes 180 to 300, column 1 takes 60 to 180, and column 0 would begin at -60,
    // so it is cut to 0 to 60 and becomes the first column.
    if (m_nLayoutMode == 2)
    {
        int right = W;
        BOOL bCrossed = FALSE;
        for (int j = m_nCount - 1; j >= 0; --j)
        {
            GridColumn& col = m_columns[j];
            if (!col.bShown)
            {
                ::SetRectEmpty(&col.rect);
                continue;
            }
            const int left = right - col.nWidth;
            ::SetRect(&col.rect, left, 0, right, H);
            // Reached when there is no room at all, for example with W and start both 0; the
            // column stays hidden.
            if (right <= start)
                break;
            col.bVisible = col.bWhole = TRUE;
            // the column that reaches start begins the view (cut when it crosses)
            if (left <= start)
            {
                col.rect.left = start;
                m_nFirstColumn = j;
                if (pHost != NULL)
                    pHost->SetFirstColumn(j);
                bCrossed = TRUE;
                break;
            }
            right = left;
        }
        // No column reached start, so the view begins at column 0, and the host is given the same
        // value.
        if (!bCrossed)
        {
            m_nFirstColumn = 0;
            if (pHost != NULL)
                pHost->SetFirstColumn(0);
        }
        return;
    }
    // The other modes pack rightward from m_nFirstColumn. Columns before it, or after the break,
    // keep old rectangles, so check bVisible before using rect. With W 300, start 0 and three
    // columns of 120, the last one is cut from 240-360 to 240-301.
    int x = start;
    for (int j = m_nFirstColumn; j < m_nCount; ++j)
    {
        GridColumn& col = m_columns[j];
        if (!col.bShown)
        {
            ::SetRectEmpty(&col.rect);
            continue;
        }
        const int left = x;
        ::SetRect(&col.rect, left, 0, left + col.nWidth, H);
        x = col.rect.right;
        if (x > limit)
        {
            if (left <= limit)
            {
                col.rect.right = limit;
                col.bVisible = col.bWhole = TRUE;
            }
            break;
        }
        col.bVisible = col.bWhole = TRUE;
    }
}

// Mode 1 changes to mode 2 when the columns from the first shown one onward fit in the width while
// others are hidden or cut on the left. With W 500 and four columns of 150 starting at column 2,
// 300 fits, so the mode changes. Mode 2 returns to mode 1 once the widths of the full set fit,
// here from W 600 on.
void COptionGridWnd::FitAnchoring(int W, int L)
{
    if (m_nCount <= 0)
        return;
    if (m_nLayoutMode == 1)
    {
        const int first = m_nFirstColumn;
        int sum = L;
        for (int j = first; j < m_nCount; ++j)
        {
            const GridColumn& col = m_columns[j];
            // The first column counts at its drawn width when visible, since it may be cut; the
            // later ones count at full width.
            sum += j == first && col.bVisible ? col.rect.right - col.rect.left : col.nWidth;
            if (sum > W)
                return;
        }
        const BOOL bColumn0Cut = m_columns[0].bVisible && m_columns[0].rect.right - m_columns[0].rect.left < m_columns[0].nWidth;
        if (first != 0 || bColumn0Cut)
        {
            m_nLayoutMode = 2;
            m_nLastColumn = m_nCount - 1;
        }
        return;
    }
    int sum = W;
    for (int j = m_nCount - 1; j >= 0; --j)
    {
        const GridColumn& col = m_columns[j];
        sum -= j == m_nCount - 1 && col.bVisible ? col.rect.right - col.rect.left : col.nWidth;
        if (sum < L)
            return;
    }
    m_nLayoutMode = 1;
    m_nFirstColumn = 0;
}

void COptionGridWnd::OnSize(UINT nType, int cx, int cy)
{
    CRect rc;
    GetClientRect(&rc);
    // Must come before LayoutColumns: it reads the rectangles of the previous layout and sets the
    // mode that the new one uses.
    FitAnchoring(rc.right, rc.left);
    // A minimised or empty window keeps its last rectangles and stored size.
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0)
        return;
    LayoutColumns();
    m_bLayoutValid = TRUE;
    Invalidate(TRUE);
    m_nLastWidth = cx;
    m_nLastHeight = cy;
}

// ---- painting

int COptionGridWnd::GetTextHeight()
{
    IOptionGridHost* pHost = Host();
    CFontEntry* pFont = pHost != NULL ? pHost->GetOptionFont(0) : NULL;
    // The 2 extra pixels equal the one-pixel inset that cells take at top and bottom; without a
    // font just that inset remains.
    return pFont != NULL ? pFont->GetHeight() + 2 : 2;
}

void COptionGridWnd::EraseBackground(CDC* pDC, RECT* pClip)
{
    pDC->FillSolidRect(pClip, Color(20));
}

// Converts a row number on screen into a host record: with first row 40, r 3 gives record 43. NULL
// comes back for a missing host or source and for a row outside the records or the visible rows;
// *ppList is then untouched. The result points into the host's vector, so do not keep it across
// changes to the rows.
const COptionRowRecord* COptionGridWnd::RowRecord(int r, CStockList** ppList)
{
    IOptionGridHost* pHost = Host();
    const std::vector<COptionRowRecord>* pRows = NULL;
    CStockList* pList = NULL;
    if (pHost == NULL || !pHost->GetRowSource((UINT)GetWindowId(), &pRows, &pList) || pRows == NULL)
        return NULL;
    const int f = pHost->GetFirstRow();
    if (f < 0 || f + r >= (int)pRows->size() || r < 0 || r >= GetVisibleRowCount(0))
        return NULL;
    if (ppList != NULL)
        *ppList = pList;
    return &(*pRows)[f + r];
}

void COptionGridWnd::DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC)
{
    if (RowRecord(nRow, NULL) == NULL)
        return;
    // The stripe follows the row's place on screen, not its record, so it stays put while the data
    // scrolls.
    if (nRow % 2 == 0)
        pDC->FillSolidRect(pRowRect, Color(58));
    CColumnGridWnd::DrawRowCells(nRow, pRowRect, pDC);
}

void COptionGridWnd::DrawCell(int r, int c, RECT* pCell, CDC* pDC)
{
    CStockList* pList = NULL;
    const COptionRowRecord* pRecord = RowRecord(r, &pList);
    // A cell no wider than one pixel at the left edge has no room inside the inset, and a negative
    // symbol index has no stock to look up.
    if (pRecord == NULL || (pCell->left == 0 && pCell->right <= 1) || pRecord->nSymbolIndex < 0)
        return;
    // No NULL test is needed here, as RowRecord returns a record only when there is a host.
    IOptionGridHost* pHost = Host();
    const IStockFields* pStock = pHost->GetRowStock(pRecord->nSymbolIndex);
    CFontEntry* pFont = pHost->GetOptionFont(2);
    if (pStock == NULL || pFont == NULL)
        return;
    CRect value(*pCell);
    value.DeflateRect(1, 1);
    pDC->SetBkMode(TRANSPARENT);
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    int nField = 0;
    CString text;
    int width = 0;
    if (pHost->GetColumnField(c, nField))
    {
        FieldCellPlace place;
        place.rcCell = value;
        place.rcColumn = *pCell;
        place.nColumn = c;
        place.nRowNumber = r;
        DrawFieldCell(this, pDC, GetFrameColorSet(this), nField, pRecord->nSymbolIndex, pStock, pList, place, pFont,
                      text, NULL, &width, TRUE, TRUE, FALSE);
    }
    // A changed cell gets a frame at its right side, centred vertically. For a cell from 100 to
    // 200 across and 0 to 20 down, with width 40 and height 12, it spans 159 to 199 and 4 to 16.
    // An empty text is measured as "0" to keep a line's height, and std::max stops a wide text
    // from pushing the frame out of the cell.
    if (c >= 0 && c < (int)pRecord->changed.size() && pRecord->changed[c])
    {
        const int h = pFont->GetTextExtent(pDC, text.IsEmpty() ? CString("0") : text).cy;
        const int top = pCell->top + (pCell->bottom - pCell->top - h) / 2;
        CRect frame(std::max<int>(value.right - width, value.left), top, value.right, top + h);
        CBrush brush(Color(60));
        pDC->FrameRect(&frame, &brush);
    }
    pDC->SelectObject(pOld);
    pDC->SetBkMode(OPAQUE);
}

void COptionGridWnd::DrawHeaderCell(int c, RECT* pCell, CDC* pDC)
{
    IOptionGridHost* pHost = Host();
    CFontEntry* pFont = pHost != NULL ? pHost->GetOptionFont(0) : NULL;
    // A font exists only if there is a host, so this test also covers the later use of pHost.
    if (pFont == NULL || c < 0 || c >= m_nCount)
        return;
    CRect text(*pCell);
    text.DeflateRect(1, 1);
    const BOOL bHover = c == m_nHoverColumn;
    const BOOL bPressed = m_columns[c].bPressed;
    if (bHover)
        pDC->FillSolidRect(&text, Color(51));
    // Pressed takes priority over hover for the border, though the hover fill above is drawn in
    // both cases.
    if (bPressed)
        pDC->Draw3dRect(pCell, Color(53), Color(52));
    else if (bHover)
    {
        pDC->Draw3dRect(pCell, Color(54), Color(55));
        text.OffsetRect(-1, -1);
        text.bottom += 1;
    }
    else
        pDC->Draw3dRect(pCell, Color(52), Color(53));
    int sortColumn = -1, state = 0;
    UINT gridId = 0;
    pHost->GetSortState(sortColumn, state, gridId);
    // Another grid may have the same column number, so the window ID must match too.
    if (gridId == (UINT)GetWindowId() && c == sortColumn && state != 0)
    {
        const int dw = pFont->GetDigitWidth();
        // The mark is one digit wide and ends 3 pixels before the text edge. With text.right 100
        // and a digit width of 7, it covers 90 to 97, and the title then ends at 85, or at 87 when
        // pressed.
        CRect box(text.left, text.top + 2, text.right - 3, text.bottom - (bPressed ? 5 : 7));
        box.left = box.right - dw;
        // An unpressed header shows the mark for states 1 and 2 only, and only if it fits; a
        // pressed one shows it for whatever non-zero state is set.
        if (bPressed || ((state == 1 || state == 2) && box.left > text.left))
            DrawBevelTriangle(pDC, state == 2 ? 0 : 1, box.left, box.top, box.right, box.bottom);
        if (bPressed)
        {
            text.right -= dw + 6;
            text.bottom += 1;
        }
        else
        {
            text.top += 2;
            text.right -= dw + 8;
            text.bottom -= 1;
        }
    }
    CString title = m_columns[c].strTitle;
    // A cell too narrow for this sample text shows plain dots in place of the title.
    if (text.Width() < pFont->GetTextExtent(pDC, "\xB0\xEA...").cx)
        title = "...";
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    pDC->SetTextColor(Color(56));
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(title, &text, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    pDC->SelectObject(pOld);
    pDC->SetBkMode(OPAQUE);
}

// ---- header hover

void COptionGridWnd::RepaintHeaderCell(int nColumn)
{
    // Ignoring -1 lets the hover code pass the old and new columns without testing them first.
    if (nColumn < 0 || nColumn >= m_nCount)
        return;
    InvalidateRect(&m_columns[nColumn].rect, FALSE);
}

void COptionGridWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    // Windows drops a leave request once WM_MOUSELEAVE has been sent, so it is renewed on each
    // move.
    TRACKMOUSEEVENT tme = {};
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = m_hWnd;
    ::TrackMouseEvent(&tme);
    if (PtInHeader(point.x, point.y))
    {
        if (!IsDragging())
        {
            int nColumn = -1;
            RECT cell;
            // A column that is not visible counts as no hit, because its rectangle may come from
            // an earlier layout.
            if (!HitTestHeaderCell(point.x, point.y, &nColumn, &cell) || !m_columns[nColumn].bVisible)
                nColumn = -1;
            // The old cell must be invalidated before its index is overwritten; both cells are
            // then painted with the new hover state.
            if (nColumn != m_nHoverColumn)
            {
                RepaintHeaderCell(m_nHoverColumn);
                m_nHoverColumn = nColumn;
                RepaintHeaderCell(m_nHoverColumn);
            }
        }
    }
    else if (m_nHoverColumn != -1)
    {
        RepaintHeaderCell(m_nHoverColumn);
        m_nHoverColumn = -1;
    }
    CColumnGridWnd::OnMouseMove(nFlags, point);
}

// Needed when the pointer goes straight from the header out of the window, as no further move
// arrives to clear the highlight.
LRESULT COptionGridWnd::OnMouseLeave(WPARAM, LPARAM)
{
    if (m_nHoverColumn != -1)
    {
        RepaintHeaderCell(m_nHoverColumn);
        m_nHoverColumn = -1;
    }
    return 0;
}
