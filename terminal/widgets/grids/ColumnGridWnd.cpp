/*
 * A child window that lays out, scrolls and paints a grid of columns under a header, with the
 * first m_nFixedCount columns frozen at the left. LayoutColumns turns widths and show switches
 * into rectangles and flags, which hit testing, scrolling and painting then read, so it has to run
 * after columns change. Painting goes through PaintClient into a shared back buffer and calls the
 * cell drawing methods, which are empty here. Mouse handlers track header presses and divider
 * drags and report them to the parent through Notify.
 */
#include "ColumnGridWnd.h"

#include <ROP2.h>

#include "BackBuffer.h"
#include "ColorSet.h"
#include "PenSelect.h"
#include "Utility.h"

#include <algorithm>
#include <cstdlib>

namespace {

const int kHeadingBG = 50;  // colour entry of the header band

// IntersectRect fails for empty rectangles and for ones that merely touch, so a hidden column with
// its emptied rect is not drawn.
bool Meets(const RECT& a, const RECT& b)
{
    RECT r;
    return ::IntersectRect(&r, &a, &b) != FALSE;
}

} // namespace

// bShown is the caller's switch and nWidth the wanted width, whereas bVisible, bWhole and rect are
// results that LayoutColumns writes.
void GridColumn::Clear()
{
    nWidth = 0;
    strTitle.Empty();
    bVisible = FALSE;
    bWhole = FALSE;
    ::SetRectEmpty(&rect);
    bPressed = FALSE;
    bShown = FALSE;
}

BEGIN_MESSAGE_MAP(CColumnGridWnd, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CANCELMODE()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_GETTEXT, OnGetText)
    ON_MESSAGE(WM_GETTEXTLENGTH, OnGetTextLength)
END_MESSAGE_MAP()

CColumnGridWnd::CColumnGridWnd()
    : m_nCount(0), m_nFirstColumn(2), m_nLastColumn(-1), m_nFixedCount(2), m_nDragColumn(-1),
      m_nRowMargin(1), m_nPressedColumn(-1), m_bCaptured(FALSE), m_bDragging(FALSE),
      m_nTrackX(-1), m_bTrackShown(FALSE), m_bHeaderShown(TRUE), m_bHeaderPressed(FALSE),
      m_bDragAllowed(TRUE), m_bBuffered(TRUE), m_nLastWidth(0), m_nLastHeight(0),
      m_nLayoutMode(1), m_bLayoutValid(FALSE), m_nFixedRowHeight(-1), m_pColorSet(NULL)
{
}

CColumnGridWnd::~CColumnGridWnd()
{
}

// One buffer serves all grids, so its content does not survive another grid's paint. Each paint
// has to fill the part it needs and copy it out before returning.
CBackBuffer& CColumnGridWnd::GetSharedBackBuffer()
{
    static CBackBuffer buffer;
    return buffer;
}

BOOL CColumnGridWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN;
    // CS_DBLCLKS is needed for OnLButtonDblClk to be called at all; without it Windows sends a
    // second button-down instead.
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
    return CWnd::PreCreateWindow(cs);
}

BOOL CColumnGridWnd::Create(CWnd* pParent, RECT rect, UINT nID)
{
    BOOL bCreated = CWnd::Create(NULL, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rect, pParent, nID);
    // The colour set is fetched after creation, so a header drawn while the window is being
    // created falls back to black in DrawHeader.
    m_pColorSet = GetFrameColorSet(this);
    return bCreated;
}

/////////////////////////////////////////////////////////////////////////////
// Columns

int CColumnGridWnd::AddColumn(const CString& strTitle, int nWidth, BOOL bShown)
{
    if (m_nCount >= MaxColumns)
        return -1;
    // The right end follows the columns added until someone sets it.
    if (m_nLastColumn == m_nCount - 1)
        m_nLastColumn = m_nCount;
    GridColumn& col = m_columns[m_nCount];
    col.bVisible = TRUE;
    col.bWhole = TRUE;
    col.nWidth = nWidth;
    col.strTitle = strTitle;
    col.bShown = bShown;
    // The result is the new column count, not the index: the first column added returns 1 and sits
    // at index 0. No layout is done, so the column has no position until LayoutColumns runs.
    return ++m_nCount;
}

// The pressed and dragged columns are reset as well, so a later button-up does not act on a column
// that is gone. m_nFirstColumn and m_nFixedCount keep their values for the columns added next.
BOOL CColumnGridWnd::RemoveAllColumns()
{
    for (int i = 0; i < m_nCount; i++)
        m_columns[i].Clear();
    m_bLayoutValid = FALSE;
    m_nCount = 0;
    m_nLastColumn = -1;
    m_nPressedColumn = -1;
    m_nDragColumn = -1;
    return TRUE;
}

int CColumnGridWnd::SetColumnTitle(int nColumn, const CString& strTitle)
{
    if (nColumn >= 0 && nColumn < MaxColumns)
        m_columns[nColumn].strTitle = strTitle;
    return nColumn;
}

// A width under MinColumnWidth is raised to it and forces a repaint. The rectangles are not
// recomputed, so the caller must lay out afterwards, as OnCancelMode does.
BOOL CColumnGridWnd::SetColumnWidth(int nColumn, int nWidth, BOOL bRedraw)
{
    if (nColumn < 0 || nColumn >= MaxColumns)
        return FALSE;
    if (nWidth < MinColumnWidth)
    {
        nWidth = MinColumnWidth;
        bRedraw = TRUE;
    }
    m_columns[nColumn].nWidth = nWidth;
    if (bRedraw && ::IsWindow(m_hWnd))
        Invalidate(TRUE);
    return TRUE;
}

// Takes effect at the next layout; nothing is moved or repainted here.
void CColumnGridWnd::ShowColumn(int nColumn, BOOL bShown)
{
    if (nColumn >= 0 && nColumn < MaxColumns)
        m_columns[nColumn].bShown = bShown;
}

void CColumnGridWnd::GetColumnWidths(CUIntArray& widths) const
{
    widths.SetSize(m_nCount);
    for (int i = 0; i < m_nCount; i++)
        widths[i] = (UINT)m_columns[i].nWidth;
}

BOOL CColumnGridWnd::GetColumnInfo(int nColumn, GridColumn* pOut) const
{
    if (pOut == NULL || !IsColumn(nColumn))
        return FALSE;
    *pOut = m_columns[nColumn];
    return TRUE;
}

// Gives the rect of the last layout, which may be cut at the window's edge and so be narrower than
// nWidth.
BOOL CColumnGridWnd::GetColumnRect(int nColumn, RECT* pOut) const
{
    if (pOut == NULL || !IsColumn(nColumn))
        return FALSE;
    *pOut = m_columns[nColumn].rect;
    return TRUE;
}

void CColumnGridWnd::RecalcLayout()
{
    LayoutColumns();
    m_bLayoutValid = TRUE;
}

// The count may exceed the number of columns; the loops over frozen columns stop at whichever is
// smaller.
BOOL CColumnGridWnd::SetFixedColumnCount(int nCount)
{
    if (nCount < 0)
        return FALSE;
    m_nFixedCount = nCount;
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// Layout

int CColumnGridWnd::GetClientWidth() const
{
    if (!::IsWindow(m_hWnd))
        return 0;
    RECT rc;
    ::GetClientRect(m_hWnd, &rc);
    return rc.right - rc.left;
}

// The maximum is taken because a hidden frozen column has an empty rect whose right is 0, so the
// last frozen column cannot be relied on.
int CColumnGridWnd::GetScrollStart() const
{
    int nStart = 0;
    for (int i = 0; i < m_nFixedCount && i < m_nCount; i++)
        nStart = std::max(nStart, (int)m_columns[i].rect.right);
    return nStart;
}

// Places the frozen columns first, then the scrolled ones in one of three ways chosen by
// m_nLayoutMode. It works from the stored widths and changes no nWidth.
void CColumnGridWnd::LayoutColumns()
{
    const int W = GetClientWidth();
    const int H = GetHeaderHeight();

    // Frozen columns, cut at the right edge.
    int x = 0;
    int i = 0;
    for (; i < m_nFixedCount && i < m_nCount; i++)
    {
        GridColumn& col = m_columns[i];
        if (!col.bShown)
        {
            ::SetRectEmpty(&col.rect);
            col.bVisible = col.bWhole = FALSE;
            continue;
        }
        const int left = x;
        if (col.nWidth > 0)
            x += col.nWidth;
        // With W at 100 and widths 60 and 50, the second column spans 60 to 110, is not whole and
        // is cut to 100. A further frozen column would start at 100 and not be visible.
        col.bWhole = x <= W;
        col.bVisible = left < W;
        if (x > W)
            x = W;
        ::SetRect(&col.rect, left, 0, x, H);
    }
    // The loops below stop at the window's edge and do not reach the columns beyond. Clearing the
    // flags first keeps those from staying visible from an earlier layout; their rects are stale,
    // so bVisible has to be tested before rect is used.
    if (i == m_nFixedCount)
    {
        for (int j = m_nFixedCount; j < m_nCount; j++)
            m_columns[j].bVisible = m_columns[j].bWhole = FALSE;
    }

    // A scrolled column may end one pixel past the client area.
    const int limit = W + 1;
    const int start = x;
    // A first column inside the frozen range is raised to the first scrolled one, so no frozen
    // column is placed twice.
    const int first = std::max(m_nFirstColumn, m_nFixedCount);
    const int last = std::min(m_nLastColumn, m_nCount - 1);

    if (m_nLayoutMode == 2)
    {
        // Right-anchored: from the last column leftwards, the first ending at W.
        int right = W;
        for (int j = last; j >= first && j >= 0; j--)
        {
            GridColumn& col = m_columns[j];
            if (!col.bShown)
            {
                ::SetRectEmpty(&col.rect);
                continue;
            }
            const int left = right - col.nWidth;
            col.bVisible = col.bWhole = TRUE;
            ::SetRect(&col.rect, left, 0, right, H);
            // With W 300, start 100 and widths of 120, the last column takes 180 to 300 and the
            // one before it 60 to 180, which is cut to 100 to 180. ScrollColumns recognises such a
            // cut column by its rect being narrower than nWidth.
            if (left < start)
            {
                if (right < start)
                    col.bVisible = col.bWhole = FALSE;
                else
                    col.rect.left = start;
                break;
            }
            right = left;
        }
    }
    else if (m_nLayoutMode == 3)
    {
        // After a resize of a right-anchored grid: from the first column rightwards.
        if (first < m_nCount)
        {
            GridColumn& firstCol = m_columns[first];
            firstCol.bVisible = firstCol.bWhole = TRUE;
            firstCol.rect.top = 0;
            firstCol.rect.bottom = H;
            // When more columns follow, the first one keeps the left and right edges it had, so a
            // column cut by the right-anchored layout does not jump on resize. The next ones are
            // attached to its right edge.
            const int from = (first + 1 < m_nCount - 1 && m_nLastColumn > first) ? first + 1 : first;
            for (int j = from; j < m_nCount; j++)
            {
                GridColumn& col = m_columns[j];
                const int left = j == first ? start : m_columns[j - 1].rect.right;
                col.bVisible = col.bWhole = TRUE;
                ::SetRect(&col.rect, left, 0, left + col.nWidth, H);
                if (col.rect.right > limit)
                {
                    col.rect.right = limit;
                    col.bWhole = FALSE;
                    col.bVisible = left <= limit;
                    // The column that reaches the edge becomes the new right end.
                    m_nLastColumn = j;
                    break;
                }
            }
        }
    }
    else if (m_nCount >= 2)
    {
        // Left-anchored: from the first scrolled column rightwards.
        for (int j = first; j < m_nCount; j++)
        {
            GridColumn& col = m_columns[j];
            if (!col.bShown)
            {
                ::SetRectEmpty(&col.rect);
                continue;
            }
            const int left = x;
            const int right = left + std::max(col.nWidth, 0);
            col.bVisible = col.bWhole = TRUE;
            ::SetRect(&col.rect, left, 0, right, H);
            x = right;
            if (right > limit)
            {
                if (left > limit)
                    col.bVisible = col.bWhole = FALSE;
                else
                    col.rect.right = limit;
                break;
            }
        }
    }
}

/////////////////////////////////////////////////////////////////////////////
// Geometry

int CColumnGridWnd::GetTextHeight()
{
    return 0;
}

int CColumnGridWnd::GetRowHeight()
{
    // A fixed height of -1 means the text height is used. With text 14 high and the initial margin
    // of 1, a row takes 14 + 2 + 1 = 17 pixels.
    const int nText = m_nFixedRowHeight == -1 ? GetTextHeight() : m_nFixedRowHeight;
    return nText + 2 * m_nRowMargin + 1;
}

int CColumnGridWnd::GetHeaderHeight()
{
    // A hidden header has height 0, so rows start at the top and PtInHeader finds no point in the
    // empty rect.
    return m_bHeaderShown ? GetTextHeight() + 6 : 0;
}

BOOL CColumnGridWnd::GetHeaderRect(RECT* pOut)
{
    ::SetRect(pOut, 0, 0, GetClientWidth(), GetHeaderHeight());
    return TRUE;
}

BOOL CColumnGridWnd::PtInHeader(int x, int y)
{
    RECT rc;
    GetHeaderRect(&rc);
    POINT pt = {x, y};
    return ::PtInRect(&rc, pt);
}

// Counts whole rows; a height of 0 means the current client height. With a client of 200, a header
// of 20 and rows of 17, 180 / 17 gives 10 and leaves 10 pixels over.
int CColumnGridWnd::GetVisibleRowCount(int nHeight)
{
    if (!::IsWindow(m_hWnd))
        return 0;
    if (nHeight == 0)
    {
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        nHeight = rc.bottom - rc.top;
    }
    const int nRow = GetRowHeight();
    if (nRow <= 0)
        return 0;
    return std::max(0, (nHeight - GetHeaderHeight()) / nRow);
}

BOOL CColumnGridWnd::GetRowRect(int nRow, RECT* pOut)
{
    if (pOut == NULL)
        return FALSE;
    if (m_nCount <= 0 || nRow < 0 || nRow >= GetVisibleRowCount(0))
    {
        ::SetRectEmpty(pOut);
        return FALSE;
    }
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const int nHeight = GetRowHeight();
    const int top = GetHeaderHeight() + nRow * nHeight;
    ::SetRect(pOut, 0, top, client.right, top + nHeight);
    return pOut->bottom <= client.bottom;
}

// Adds the row cut by the bottom edge when m_bPartialRow is set and pixels remain. In the example
// of 10 whole rows with 10 pixels left, the count is 11.
int CColumnGridWnd::GetPaintedRowCount()
{
    const int nWhole = GetVisibleRowCount(0);
    if (!m_bPartialRow || !::IsWindow(m_hWnd) || GetRowHeight() <= 0)
        return nWhole;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const int nLeft = client.bottom - GetHeaderHeight() - nWhole * GetRowHeight();
    return nLeft > 0 ? nWhole + 1 : nWhole;
}

// The rect of the cut row keeps its full height and so runs past the client area; DrawContent
// clips it. GetCellRect and HitTestCell work with whole rows and do not accept this one.
BOOL CColumnGridWnd::GetPaintedRowRect(int nRow, RECT* pOut)
{
    if (pOut == NULL)
        return FALSE;
    if (nRow < GetVisibleRowCount(0))
        return GetRowRect(nRow, pOut);
    if (m_nCount <= 0 || nRow < 0 || nRow >= GetPaintedRowCount())
    {
        ::SetRectEmpty(pOut);
        return FALSE;
    }
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    const int top = GetHeaderHeight() + nRow * GetRowHeight();
    ::SetRect(pOut, 0, top, client.right, top + GetRowHeight());
    return TRUE;
}

// The column's visibility is not checked: a column outside the window succeeds with whatever rect
// the last layout left.
BOOL CColumnGridWnd::GetCellRect(int nRow, int nColumn, RECT* pOut)
{
    if (pOut == NULL)
        return FALSE;
    RECT row;
    if (!IsColumn(nColumn) || !GetRowRect(nRow, &row))
    {
        ::SetRectEmpty(pOut);
        return FALSE;
    }
    ::SetRect(pOut, m_columns[nColumn].rect.left, row.top, m_columns[nColumn].rect.right, row.bottom);
    return TRUE;
}

BOOL CColumnGridWnd::HitTestHeaderCell(int x, int y, int* pColumn, RECT* pCell)
{
    const POINT pt = {x, y};
    for (int i = 0; i < m_nCount; i++)
    {
        const GridColumn& col = m_columns[i];
        if (col.bVisible && ::PtInRect(&col.rect, pt))
        {
            if (pColumn != NULL)
                *pColumn = i;
            if (pCell != NULL)
                *pCell = col.rect;
            return TRUE;
        }
    }
    return FALSE;
}

// Changes no state, which lets OnSetCursor call it on each move. It reports the leftmost match and
// leaves *pColumn alone when there is none.
BOOL CColumnGridWnd::FindDivider(int x, int y, int* pColumn)
{
    if (m_nCount <= 0 || !PtInHeader(x, y))
        return FALSE;
    for (int i = 0; i < m_nCount; i++)
    {
        const GridColumn& col = m_columns[i];
        // Three pixels count as the divider: for a right edge at 100 they are 99, 100 and 101.
        if (col.bVisible && col.bWhole && col.rect.right - 2 < x && x < col.rect.right + 2)
        {
            *pColumn = i;
            return TRUE;
        }
    }
    // A column running past the window is grabbed at the window's edge.
    const int W = GetClientWidth();
    if (x == W - 2)
    {
        int nSum = 0;
        for (int i = 0; i < m_nCount; i++)
        {
            if (!m_columns[i].bVisible)
                continue;
            nSum += m_columns[i].nWidth;
            if (nSum > W)
            {
                *pColumn = i;
                return TRUE;
            }
        }
    }
    return FALSE;
}

// Also stores the column in m_nDragColumn, which the drag handlers read until the button is
// released.
BOOL CColumnGridWnd::HitTestDivider(int x, int y, int* pColumn)
{
    int nColumn = -1;
    if (!FindDivider(x, y, &nColumn))
        return FALSE;
    m_nDragColumn = nColumn;
    if (pColumn != NULL)
        *pColumn = nColumn;
    return TRUE;
}

BOOL CColumnGridWnd::HitTestCell(int x, int y, int* pRow, int* pColumn, RECT* pCell)
{
    const int nRows = GetVisibleRowCount(0);
    for (int r = 0; r < nRows; r++)
    {
        RECT row;
        if (!GetRowRect(r, &row) || y < row.top || y >= row.bottom)
            continue;
        for (int i = 0; i < m_nCount; i++)
        {
            const GridColumn& col = m_columns[i];
            if (col.bVisible && col.rect.left <= x && x < col.rect.right)
            {
                if (pRow != NULL)
                    *pRow = r;
                if (pColumn != NULL)
                    *pColumn = i;
                if (pCell != NULL)
                    ::SetRect(pCell, col.rect.left, row.top, col.rect.right, row.bottom);
                return TRUE;
            }
        }
        // Rows do not overlap, so once the row is found and no column matches, the other rows need
        // no test.
        return FALSE;
    }
    return FALSE;
}

/////////////////////////////////////////////////////////////////////////////
// Scrolling

BOOL CColumnGridWnd::SetFirstColumn(int nColumn)
{
    // The index is stored unchecked; LayoutColumns raises it to the first scrolled column if
    // needed.
    m_nFirstColumn = nColumn;
    LayoutColumns();
    if (::IsWindow(m_hWnd))
    {
        RECT rc;
        ::GetClientRect(m_hWnd, &rc);
        // Frozen columns do not move when scrolling, so the area to their right is all that is
        // repainted.
        rc.left = GetScrollStart();
        InvalidateRect(&rc, TRUE);
    }
    return TRUE;
}

BOOL CColumnGridWnd::ScrollColumns(int nCommand)
{
    const int W = GetClientWidth();
    const int start = GetScrollStart();
    const int first = m_nFirstColumn;
    if (nCommand == ScrollForward)
    {
        if (first + 1 >= m_nCount || first < 0)
            return FALSE;
        // The first column that passes the right edge.
        int nTarget = -1;
        int x = start;
        for (int j = first; j < m_nCount; j++)
        {
            const GridColumn& col = m_columns[j];
            // The first column may be cut at its left, so it counts with the width it has on
            // screen; the later ones count with their full width.
            x += j == first ? col.rect.right - col.rect.left : col.nWidth;
            if (x > W)
            {
                nTarget = j;
                break;
            }
        }
        if (nTarget < 0)
            return TRUE;  // everything fits already
        // A first column wider than the window would be its own target and scrolling would stand
        // still, so the next column is taken.
        if (nTarget == first)
            nTarget = first + 1;
        m_nLastColumn = nTarget;
        // The new first column: as far left as still fits with the target flush right.
        int nNewFirst = first;
        int nSum = 0;
        for (int j = nTarget; j >= first; j--)
        {
            nSum += m_columns[j].nWidth;
            // With start 100, W 300 and columns 2 to 4 being 80, 90 and 70 wide, the target is 4.
            // Going back, the left edges are 230, 140 and 60; 60 lies under 100, so column 2
            // becomes the first, and layout mode 2 shows it cut from 100 to 140.
            if (W - nSum < start)
            {
                nNewFirst = j;
                break;
            }
        }
        return SetFirstColumn(nNewFirst);
    }
    if (nCommand == ScrollBack)
    {
        if (first < m_nFixedCount)
            return FALSE;
        int nNewFirst = first;
        if (first > m_nFixedCount && first < m_nCount)
        {
            const GridColumn& col = m_columns[first];
            // Goes back one column if the first is shown at full width, or is too wide to ever
            // fit. If it is merely cut, the index stays and just the layout is redone.
            if (col.rect.right - col.rect.left == col.nWidth || start + col.nWidth > W)
                nNewFirst = first - 1;
        }
        return SetFirstColumn(nNewFirst);
    }
    return TRUE;
}

/////////////////////////////////////////////////////////////////////////////
// Repainting

void CColumnGridWnd::RedrawRow(int nRow, BOOL bWholeRow)
{
    RECT rc;
    if (!GetPaintedRowRect(nRow, &rc))
        return;
    if (bWholeRow)
    {
        InvalidateRect(&rc, FALSE);
    }
    else
    {
        // With two frozen columns of which the first is not visible, the second one stands in as
        // the leading cell.
        const int nColumn = (m_nFixedCount == 2 && m_nCount > 1 && !m_columns[0].bVisible) ? 1 : 0;
        RECT cell;
        if (GetCellRect(nRow, nColumn, &cell))
            InvalidateRect(&cell, TRUE);
    }
    UpdateWindow();
}

// Reaches down to the last whole row and leaves painting to the next WM_PAINT, whereas
// RepaintColumn covers the full client height and paints at once.
void CColumnGridWnd::InvalidateColumn(int nColumn)
{
    if (!IsColumn(nColumn) || !::IsWindow(m_hWnd))
        return;
    RECT rc = m_columns[nColumn].rect;
    rc.top = 0;
    rc.bottom = GetHeaderHeight() + GetVisibleRowCount(0) * GetRowHeight();
    InvalidateRect(&rc, TRUE);
}

void CColumnGridWnd::RepaintColumn(int nColumn)
{
    if (!IsColumn(nColumn) || !::IsWindow(m_hWnd))
        return;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    RECT rc = {m_columns[nColumn].rect.left, 0, m_columns[nColumn].rect.right, client.bottom};
    InvalidateRect(&rc, TRUE);
    UpdateWindow();
}

void CColumnGridWnd::InvalidateHeader(BOOL bErase)
{
    if (!::IsWindow(m_hWnd))
        return;
    RECT rc;
    GetHeaderRect(&rc);
    InvalidateRect(&rc, bErase);
}

// Draws directly on the given DC without the back buffer. Without a usable first column it draws
// nothing, while PaintClient still paints the background.
void CColumnGridWnd::DrawAll(CDC* pDC)
{
    if (pDC == NULL || m_nCount <= 0 || m_columns[0].nWidth <= 0 || !::IsWindow(m_hWnd))
        return;
    RECT client;
    ::GetClientRect(m_hWnd, &client);
    EraseBackground(pDC, &client);
    DrawContent(pDC, client);
}

void CColumnGridWnd::DrawContent(CDC* pDC, const RECT& clip)
{
    RECT header;
    GetHeaderRect(&header);
    if (Meets(header, clip))
        DrawHeader(&header, pDC, clip);
    const int nRows = GetVisibleRowCount(0);
    for (int r = 0; r < nRows; r++)
    {
        RECT row;
        if (GetRowRect(r, &row) && Meets(row, clip))
            DrawRowCells(r, &row, pDC);
    }
    // The row that the bottom cuts, kept inside the client.
    RECT row;
    if (GetPaintedRowCount() > nRows && GetPaintedRowRect(nRows, &row) && Meets(row, clip))
    {
        RECT client;
        ::GetClientRect(m_hWnd, &client);
        // The DC may be the shared buffer's, so the narrower clip region must be undone or it
        // would stay in force for later drawing.
        const int nSaved = pDC->SaveDC();
        pDC->IntersectClipRect(&client);
        DrawRowCells(nRows, &row, pDC);
        pDC->RestoreDC(nSaved);
    }
}

void CColumnGridWnd::DrawHeader(RECT* pHeader, CDC* pDC, RECT clip)
{
    pDC->FillSolidRect(pHeader, m_pColorSet != NULL ? m_pColorSet->GetColor(kHeadingBG) : RGB(0, 0, 0));
    for (int i = 0; i < m_nFixedCount && i < m_nCount; i++)
    {
        if (m_columns[i].bVisible && Meets(m_columns[i].rect, clip))
            DrawHeaderCell(i, &m_columns[i].rect, pDC);
    }
    // Columns between the frozen ones and m_nFirstColumn are scrolled out and skipped;
    // DrawRowCells skips the same ones, which keeps header and cells aligned.
    for (int i = std::max(m_nFirstColumn, m_nFixedCount); i < m_nCount; i++)
    {
        if (m_columns[i].bVisible && Meets(m_columns[i].rect, clip))
            DrawHeaderCell(i, &m_columns[i].rect, pDC);
    }
}

void CColumnGridWnd::DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC)
{
    for (int i = 0; i < m_nCount; i++)
    {
        if (i >= m_nFixedCount && i < m_nFirstColumn)
            continue;
        const GridColumn& col = m_columns[i];
        if (!col.bVisible)
            continue;
        RECT cell = {col.rect.left, pRowRect->top, col.rect.right, pRowRect->bottom};
        // Cells run from left to right, so once one starts past the row's right edge the rest can
        // be skipped.
        if (cell.left > pRowRect->right)
            break;
        DrawCell(nRow, i, &cell, pDC);
    }
}

// Resets the press without repainting; the caller must invalidate the header if it should look
// released.
void CColumnGridWnd::ReleaseHeaderPress(int, int)
{
    m_bHeaderPressed = FALSE;
    if (IsColumn(m_nPressedColumn))
        m_columns[m_nPressedColumn].bPressed = FALSE;
    m_nPressedColumn = -1;
}

void CColumnGridWnd::DrawHeaderCell(int, RECT*, CDC*)
{
}

void CColumnGridWnd::ReservedOperation(int, int, int, int, int, int)
{
}

void CColumnGridWnd::EraseBackground(CDC*, RECT*)
{
}

void CColumnGridWnd::DrawCell(int, int, RECT*, CDC*)
{
}

/////////////////////////////////////////////////////////////////////////////
// Painting

BOOL CColumnGridWnd::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows that erasing is done. The background is painted together with the content
    // in PaintClient, which avoids flicker.
    return TRUE;
}

void CColumnGridWnd::OnPaint()
{
    // Constructed before the early returns because it validates the update region; without it
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    if (!IsWindowVisible())
        return;
    RECT clip;
    if (dc.GetClipBox(&clip) == NULLREGION)
        return;
    if (::IsRectEmpty(&clip))
    {
        if (!m_bBuffered)
            return;
        ::GetClientRect(m_hWnd, &clip);
    }
    PaintClient(&dc, clip);
}

// The DC comes from the sender in wParam, and the whole client area is drawn, not just an invalid
// part.
LRESULT CColumnGridWnd::OnPrintClient(WPARAM wParam, LPARAM)
{
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    RECT client;
    GetClientRect(&client);
    if (pDC != NULL)
        PaintClient(pDC, client);
    return 0;
}

void CColumnGridWnd::PaintClient(CDC* pDC, RECT clip)
{
    RECT client;
    GetClientRect(&client);
    if (::IsRectEmpty(&client))
        return;
    // Without columns the grid still paints its ground, never what was on the screen before.
    const BOOL bColumns = m_nCount > 0 && m_columns[0].nWidth > 0;
    // The buffer is as large as the client area, so drawing uses the same coordinates in the
    // buffer and on the window.
    CDC* pBuffer = m_bBuffered ? GetSharedBackBuffer().GetDC(client.right, client.bottom, FALSE) : NULL;
    if (pBuffer == NULL)
    {
        // Unbuffered, or no buffer could be made: straight onto the window.
        EraseBackground(pDC, &clip);
        if (bColumns)
            DrawContent(pDC, clip);
        return;
    }
    EraseBackground(pBuffer, &clip);
    if (bColumns)
        DrawContent(pBuffer, clip);
    // Copies the clip alone: the rest of the shared buffer was not drawn in this call and may hold
    // another grid's picture.
    pDC->BitBlt(clip.left, clip.top, clip.right - clip.left, clip.bottom - clip.top, pBuffer, clip.left, clip.top,
                SRCCOPY);
}

void CColumnGridWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0)
        return;
    // After a resize the grid grows from its first column rightwards, so that the columns already
    // on screen keep their place. The mode is not set back here.
    if (m_nLayoutMode == 2)
        m_nLayoutMode = 3;
    LayoutColumns();
    Invalidate(TRUE);
    m_nLastWidth = cx;
    m_nLastHeight = cy;
}

/////////////////////////////////////////////////////////////////////////////
// Mouse

UINT_PTR CColumnGridWnd::GetWindowId() const
{
    return (UINT_PTR)::GetWindowLongPtrA(m_hWnd, GWLP_ID);
}

// The fields carry data rather than their usual meaning: wParam holds the notification number,
// code a column, row or flag, and idFrom in one case a width. SendMessage waits for the parent,
// which may change the grid's columns before it returns.
void CColumnGridWnd::Notify(UINT nNumber, UINT_PTR idFrom, UINT code)
{
    HWND hParent = ::GetParent(m_hWnd);
    if (hParent == NULL)
        return;
    GridNotify nm;
    nm.hwndFrom = m_hWnd;
    nm.idFrom = idFrom;
    nm.code = code;
    ::SendMessageA(hParent, WM_NOTIFY, (WPARAM)nNumber, (LPARAM)&nm);
}

// The tooltip reads the text through a pointer after this returns, so the string lives in a
// member; a local would be gone by then. Setting a maximum width is what lets a tooltip show
// several lines.
void CColumnGridWnd::SetTipText(NMHDR* pNMHDR, const CString& strTip)
{
    if (pNMHDR == NULL)
        return;
    ::SendMessage(pNMHDR->hwndFrom, TTM_SETMAXTIPWIDTH, 0, 32767);
    if (pNMHDR->code == TTN_NEEDTEXTW)
    {
        m_strTipW = CStringW(strTip);
        reinterpret_cast<NMTTDISPINFOW*>(pNMHDR)->lpszText = const_cast<LPWSTR>((LPCWSTR)m_strTipW);
    }
    else
    {
        m_strTip = strTip;
        reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->lpszText = const_cast<LPSTR>((LPCSTR)m_strTip);
    }
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CColumnGridWnd::KeepPaintedText(int nRow, int nColumn, const CString& strText)
{
    if (nColumn < 0 || nColumn >= MaxColumns)
        return;
    std::vector<CString>& cells = m_painted[nRow];
    // Cells can arrive in any column order; the gaps are filled with empty strings, so a cell's
    // position equals its column.
    if ((int)cells.size() <= nColumn)
        cells.resize(nColumn + 1);
    cells[nColumn] = strText;
}

// Builds one line per row: the row number, then each cell after a tab. Entries at or past
// GetPaintedRowLimit stay stored but are left out.
CString CColumnGridWnd::GetPaintedText() const
{
    CString strOut;
    const int nLimit = GetPaintedRowLimit();
    for (const auto& row : m_painted)
    {
        if (row.first >= nLimit)
            continue;
        CString strLine;
        strLine.Format("%d", row.first);
        for (const CString& strCell : row.second)
            strLine += "\t" + strCell;
        strOut += strLine + "\n";
    }
    return strOut;
}

// The window's text is the grid's painted content, not its caption. wParam is the buffer size and
// lParam the buffer. OnGetTextLength measures the same string, so that callers allocate enough.
LRESULT CColumnGridWnd::OnGetText(WPARAM wParam, LPARAM lParam)
{
    if (lParam == 0 || wParam == 0)
        return 0;
    return CopyToTextBuffer(GetPaintedText(), wParam, lParam);
}

LRESULT CColumnGridWnd::OnGetTextLength(WPARAM, LPARAM)
{
    return GetPaintedText().GetLength();
}

void CColumnGridWnd::NotifyDragBegin(int nColumn)
{
    (void)nColumn;
    Notify(GRIDN_DRAGSTATE, GetWindowId(), 1);
}

void CColumnGridWnd::NotifyDragEnd(int nColumn)
{
    (void)nColumn;
    Notify(GRIDN_DRAGSTATE, GetWindowId(), 0);
}

void CColumnGridWnd::PaintTrackLine(CDC* pDC, int x)
{
    RECT client;
    GetClientRect(&client);
    pDC->MoveTo(x, 0);
    pDC->LineTo(x, client.bottom);
}

// The line is drawn with XOR, so drawing it a second time at the same x restores the pixels. The
// old line must therefore be removed at m_nTrackX before that value is replaced, and m_bTrackShown
// has to match what is on the screen.
void CColumnGridWnd::DrawTrackLine(int x, int)
{
    CClientDC dc(this);
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    CPenSelect pen_select(&dc, &pen);
    CROP2 xor_mode(&dc, R2_XORPEN);
    if (m_bTrackShown)
        PaintTrackLine(&dc, m_nTrackX);
    PaintTrackLine(&dc, x);
    m_nTrackX = x;
    m_bTrackShown = TRUE;
}

void CColumnGridWnd::EraseTrackLine()
{
    // Without a line on the screen, an XOR pass would draw one instead of removing it.
    if (!m_bTrackShown)
        return;
    CClientDC dc(this);
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    CPenSelect pen_select(&dc, &pen);
    CROP2 xor_mode(&dc, R2_XORPEN);
    PaintTrackLine(&dc, m_nTrackX);
    m_bTrackShown = FALSE;
}

BOOL CColumnGridWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    POINT pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    // FindDivider is used instead of HitTestDivider because hovering must not change
    // m_nDragColumn.
    int nColumn;
    ::SetCursor(::LoadCursor(NULL, FindDivider(pt.x, pt.y, &nColumn) ? IDC_SIZEWE : IDC_ARROW));
    return TRUE;
}

void CColumnGridWnd::CaptureMouse()
{
    if (::GetCapture() != m_hWnd)
        SetCapture();
    // Records that this grid took the capture, so that OnLButtonUp and OnCancelMode release it
    // just in that case.
    m_bCaptured = TRUE;
}

void CColumnGridWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    int nColumn = -1;
    int nRow = -1;
    RECT cell;
    // Dividers lie inside the header cells, so they are tested first; otherwise a press on a
    // divider would count as a press on the column.
    if (m_bDragAllowed && HitTestDivider(point.x, point.y, &nColumn))
    {
        CaptureMouse();
        ::SetCursor(::LoadCursor(NULL, IDC_SIZEWE));
        m_bDragging = TRUE;
        m_bTrackShown = FALSE;
        m_nTrackX = -1;
        NotifyDragBegin(nColumn);
    }
    else if (HitTestHeaderCell(point.x, point.y, &nColumn, &cell))
    {
        CaptureMouse();
        m_columns[nColumn].bPressed = TRUE;
        m_nPressedColumn = nColumn;
        m_bHeaderPressed = TRUE;
        InvalidateRect(&cell, TRUE);
    }
    else if (HitTestCell(point.x, point.y, &nRow, &nColumn, &cell))
    {
        Notify(GRIDN_ROWDOWN, GetWindowId(), (UINT)nRow);
    }
    else
    {
        // A press outside rows and header is reported with an id of 0 and a row of -1, from which
        // the parent can tell it from a real row.
        Notify(GRIDN_ROWDOWN, 0, (UINT)-1);
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CColumnGridWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    // The flags must equal MK_LBUTTON exactly, so the line does not follow while Ctrl, Shift or
    // another button is held.
    if (nFlags == MK_LBUTTON && m_bDragging && IsColumn(m_nDragColumn))
    {
        // Stops the line at MinColumnWidth from the column's left edge, the smallest width a drop
        // can give.
        const int x = std::max((int)point.x, (int)m_columns[m_nDragColumn].rect.left + MinColumnWidth);
        DrawTrackLine(x, point.y);
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CColumnGridWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_bCaptured)
    {
        m_bCaptured = FALSE;
        ::ReleaseCapture();
    }
    if (m_bDragging)
    {
        m_bDragging = FALSE;
        NotifyDragEnd(m_nDragColumn);
        EraseTrackLine();
        m_nTrackX = point.x;
        if (IsColumn(m_nDragColumn))
        {
            const int left = m_columns[m_nDragColumn].rect.left;
            const int nWidth = std::max((int)point.x - left, (int)MinColumnWidth);
            // The new width is reported, not stored: idFrom carries the width and code the column,
            // and the parent has to apply it. With the left edge at 100, a drop at 180 gives 80,
            // and a drop at 90 gives MinColumnWidth.
            Notify(GRIDN_DRAGDONE, (UINT_PTR)nWidth, (UINT)m_nDragColumn);
        }
        m_bTrackShown = FALSE;
        InvalidateHeader(TRUE);
    }
    if (IsColumn(m_nPressedColumn) && m_columns[m_nPressedColumn].bPressed)
    {
        GridColumn& col = m_columns[m_nPressedColumn];
        col.bPressed = FALSE;
        // Copied before Notify because the parent may change the columns while handling the click,
        // and the old area still needs repainting.
        RECT cell = col.rect;
        if (::PtInRect(&cell, point))
            Notify(GRIDN_HEADERCLICK, GetWindowId(), (UINT)m_nPressedColumn);
        // Drawn unpressed again either way.
        InvalidateRect(&cell, TRUE);
    }
    CWnd::OnLButtonUp(nFlags, point);
}

// Windows sends this in place of the second button-down, so a double click on a divider does not
// start another drag.
void CColumnGridWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    int nColumn = -1;
    if (HitTestDivider(point.x, point.y, &nColumn))
        Notify(GRIDN_DIVIDERDBLCLK, GetWindowId(), (UINT)nColumn);
    CWnd::OnLButtonDblClk(nFlags, point);
}

// Ends a drag that the system interrupts. Unlike OnLButtonUp, it applies the tracked width itself
// and sends no GRIDN_DRAGDONE; the parent hears of the drag's end once the layout is done.
void CColumnGridWnd::OnCancelMode()
{
    if (m_bCaptured)
    {
        m_bCaptured = FALSE;
        // Another window may have taken the capture already, and releasing it then would break
        // that window's mouse handling.
        if (::GetCapture() == m_hWnd)
            ::ReleaseCapture();
    }
    if (m_bDragging)
    {
        m_bDragging = FALSE;
        // The tracked width counts only when the tracking line was drawn in this drag.
        const BOOL bTracked = m_bTrackShown;
        EraseTrackLine();
        if (bTracked && IsColumn(m_nDragColumn))
        {
            const int nWidth = std::abs(m_nTrackX - (int)m_columns[m_nDragColumn].rect.left);
            SetColumnWidth(m_nDragColumn, std::max(nWidth, (int)MinColumnWidth), TRUE);
            LayoutColumns();
        }
        m_bTrackShown = FALSE;
        NotifyDragEnd(m_nDragColumn);
    }
    CWnd::OnCancelMode();
}
