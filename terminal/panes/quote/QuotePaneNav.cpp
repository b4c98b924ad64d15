// The quote table pane's cursor, keys, wheel, scroll bar, rotations and column shifting.
#include "QuotePaneWnd.h"

#include "ColumnTitle.h"
#include "PageCells.h"
#include "PageFrame.h"
#include "PageViewWnd.h"
#include "PaneFrame.h"
#include "PaneHost.h"
#include "QuoteDataMgr.h"
#include "QuoteModeData.h"
#include "StockList.h"
#include "ovStock.h"

namespace
{
// GetAsyncKeyState tells whether a key is down at this moment, GetKeyState whether it was down for
// the message being handled. Either one counts, and the high bit 0x8000 means down.
BOOL IsControlDown()
{
    return (::GetAsyncKeyState(VK_LCONTROL) & 0x8000) || (::GetAsyncKeyState(VK_RCONTROL) & 0x8000) ||
           (::GetKeyState(VK_CONTROL) & 0x8000);
}
}

// Finds the grid that shows the cursor row, or -1 when the row is off screen; callers must test
// for -1 before indexing m_grids. With start 40 and three grids of 10 rows, row 57 has offset 17
// and is in grid 1, while row 70 has offset 30 and gives -1.
void CQuotePaneWnd::RecomputeCursorGrid()
{
    CQuoteModeData* pSettings = GetSettings();
    const int R = GetRowsPerGrid();
    m_nCursorGrid = -1;
    if (!pSettings || R <= 0)
        return;
    const int nOffset = m_nCursorRow - pSettings->GetScreenStart();
    if (nOffset >= 0 && nOffset < GetGridCount() * R)
        m_nCursorGrid = nOffset / R;
}

void CQuotePaneWnd::UpdateScrollBar()
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings || !m_scroll.GetSafeHwnd())
        return;
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    si.nMin = 0;
    // The maximum is the last row and is inclusive. With 100 rows and a page of 30, Windows limits
    // the thumb to 99 - 30 + 1 = 70, the start of the last full screen.
    si.nMax = (m_pList ? m_pList->GetCount() : 0) - 1;
    si.nPage = (UINT)GetScreenSize();
    si.nPos = pSettings->GetScreenStart();
    m_scroll.SetScrollInfo(&si, TRUE);
}

// Brings one grid in line with the screen start, the column position and the cursor. It is called
// for each grid after a change of screen start or cursor grid, and it paints the selection only in
// the grid that holds the cursor.
void CQuotePaneWnd::UpdateGridWindow(int nGrid)
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings || nGrid < 0 || nGrid >= QUOTE_MAX_GRIDS)
        return;
    CQuoteGridWnd& grid = m_grids[nGrid];
    const int R = GetRowsPerGrid();
    const int nTop = pSettings->GetScreenStart() + nGrid * R;
    // The top row stays put while a column divider is dragged.
    if (grid.GetTopRow() != nTop && !m_bDividerDrag)
        grid.SetTopRow(nTop);
    const int D = GetDefaultFirstColumn();
    // When all columns fit there is nothing to shift, so an earlier shift is undone below, both in
    // the grid and in the settings.
    if (m_pTitle && m_pTitle->GetColumnCount() > D && !ColumnsOverflow())
    {
        RECT rcD = {0, 0, 0, 0}, rcPrev = {0, 0, 0, 0};
        GridColumn column;
        BOOL bCovered = FALSE;
        // Right edge minus full width is where column D would begin. If that lies left of the
        // previous column's right edge, D is partly hidden: a right edge of 160 and a width of 80
        // give 80, which is covered by a neighbour ending at 100.
        if (D > 0 && grid.GetColumnRect(D, &rcD) && grid.GetColumnRect(D - 1, &rcPrev) &&
            grid.GetColumnInfo(D, &column))
            bCovered = rcD.right - column.nWidth < rcPrev.right;
        if (grid.GetFirstColumn() != D || bCovered)
        {
            pSettings->SetGridAlign(1);
            grid.SetLayoutMode(1);
            grid.SetFirstColumn(D);
            pSettings->SetFirstCol(D);
        }
    }
    if (nGrid == m_nCursorGrid)
    {
        grid.SetSelectionMode(1);
        grid.SelectRow(m_nCursorRow - (nGrid * R + pSettings->GetScreenStart()));
    }
    else
    {
        grid.SetSelectionMode(0);
    }
}

// Moves the cursor to a row of a grid that is already on screen; it does not scroll. The row is
// relative to the grid: start 40, 10 rows per grid, grid 1 and row 3 give the absolute row 53. A
// place past the last row is refused before anything changes, so the cursor stays where it was.
void CQuotePaneWnd::SelectCell(int nRow, int nGrid)
{
    CQuoteModeData* pSettings = GetSettings();
    const int R = GetRowsPerGrid();
    if (!pSettings || nRow < 0 || nGrid < 0 || nGrid >= GetGridCount())
        return;
    const int nAbsolute = pSettings->GetScreenStart() + nGrid * R + nRow;
    if (nAbsolute >= m_nRowCount)
        return;
    if (nGrid != m_nCursorGrid)
    {
        if (m_nCursorGrid >= 0 && m_nCursorGrid < QUOTE_MAX_GRIDS)
        {
            // The old row is read before the selection is switched off and then redrawn, which
            // removes its highlight.
            const int nOld = m_grids[m_nCursorGrid].GetSelectedRow();
            m_grids[m_nCursorGrid].SetSelectionMode(0);
            m_grids[m_nCursorGrid].RedrawRow(nOld, TRUE);
        }
        m_grids[nGrid].SetSelectionMode(1);
        m_nCursorGrid = nGrid;
    }
    m_grids[nGrid].SelectRow(nRow);
    m_nCursorRow = nAbsolute;
}

// Shows the screen that contains the cursor, counting in whole screens from the top of the list,
// and then refreshes all grids.
void CQuotePaneWnd::ShowCursorScreen()
{
    CQuoteModeData* pSettings = GetSettings();
    const int S = GetScreenSize();
    if (!pSettings || S <= 0)
        return;
    const int nOld = pSettings->GetScreenStart();
    int k = 0;
    // Finds the first screen whose last row reaches the cursor. For row 65 and a screen of 30, the
    // last rows 29 and 59 fall short and 89 does not, so k is 2 and the start is 60.
    while (k * S + S - 1 < m_nCursorRow)
        ++k;
    if (m_nCursorRow != nOld)
        pSettings->SetScreenStart(k * S);
    // Clamping may move the start, so the cursor's grid is worked out only after it.
    ClampScreenStart();
    RecomputeCursorGrid();
    if (pSettings->GetScreenStart() != nOld)
        LoadVisibleRows(pSettings->GetScreenStart(), FALSE);
    for (int g = 0; g < GetGridCount(); ++g)
    {
        UpdateGridWindow(g);
        m_grids[g].Invalidate();
    }
    UpdateScrollBar();
}

void CQuotePaneWnd::ScrollCursorIntoView()
{
    ShowCursorScreen();
    CQuoteModeData* pSettings = GetSettings();
    // The grid is -1 if the cursor is still not on screen, and then no cell is selected.
    if (pSettings && m_nCursorGrid >= 0)
        SelectCell(m_nCursorRow - pSettings->GetScreenStart() - m_nCursorGrid * GetRowsPerGrid(), m_nCursorGrid);
}

// Puts the cursor row at the top of the screen, where ShowCursorScreen would go to a whole-screen
// boundary. Near the end of the list clamping can leave the row further down.
void CQuotePaneWnd::ScrollToCursor()
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings)
        return;
    pSettings->SetScreenStart(m_nCursorRow);
    ClampScreenStart();
    const int nOldGrid = m_nCursorGrid;
    RecomputeCursorGrid();
    // The old grid loses its selection here; UpdateGridWindow below sets it in the new one.
    if (nOldGrid != m_nCursorGrid && nOldGrid >= 0)
        m_grids[nOldGrid].SetSelectionMode(0);
    LoadVisibleRows(pSettings->GetScreenStart(), FALSE);
    for (int g = 0; g < GetGridCount(); ++g)
        UpdateGridWindow(g);
    m_scroll.SetScrollPos(pSettings->GetScreenStart(), TRUE);
}

// Common end of cursor moves: stores the symbol as the active one, which ReloadList later looks
// for. The flags are independent: bPageChanged marks the page modified, and bSync passes the
// symbol on. Without a symbol under the cursor none of this happens.
void CQuotePaneWnd::OnCursorChanged(BOOL bPageChanged, BOOL bSync)
{
    CQuoteModeData* pSettings = GetSettings();
    CString strSymbol;
    if (!pSettings || !GetSymbol(strSymbol))
        return;
    if (strSymbol != pSettings->GetActiveSymbolID())
        pSettings->SetActiveSymbol(strSymbol, FALSE, FALSE);
    if (bPageChanged)
        if (IPageCells* pCells = GetPageCells())
            pCells->SetModifiedLevel(1);
    if (bSync)
        SyncSymbol("");
}

void CQuotePaneWnd::HandOverCursorSymbol()
{
    CString strSymbol;
    if (!GetSymbol(strSymbol))
        return;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    int nType = 0;
    // Only a symbol for which the data manager answers this lookup is handed over; the value
    // itself is not used.
    if (!pMgr || !pMgr->LookUpSymbolInt(110, strSymbol, "", nType))
        return;
    IPaneHost* pHost = GetPaneHostOf(this);
    if (pHost && pHost->IsFullScreenNoBar())
        return;
    SetPageSymbol(strSymbol, FALSE);
}

void CQuotePaneWnd::MoveToNeighbourGrid(int nGrid)
{
    const int R = GetRowsPerGrid();
    if (nGrid < 0 || nGrid >= GetGridCount() || m_nCursorGrid < 0)
        return;
    // The same row number is kept in the target grid; SelectCell refuses it if the list ends
    // before that place.
    const int nRowInGrid = m_grids[m_nCursorGrid].GetSelectedRow();
    SelectCell(nRowInGrid, nGrid);
    (void)R;
}

// Goes through the key handler, so edges, scrolling and syncing behave as for a real key press.
// The result is TRUE even when the cursor was already on the first row.
BOOL CQuotePaneWnd::MoveCursorUp(CString& strSymbol, int& nRow, int& nCount)
{
    OnKeyDown(VK_UP, 1, 0);
    GetSymbol(strSymbol);
    nRow = m_nCursorRow;
    nCount = m_nRowCount;
    return TRUE;
}

BOOL CQuotePaneWnd::MoveCursorDown(CString& strSymbol, int& nRow, int& nCount)
{
    OnKeyDown(VK_DOWN, 1, 0);
    GetSymbol(strSymbol);
    nRow = m_nCursorRow;
    nCount = m_nRowCount;
    return TRUE;
}

// Cases that set bMoved share the tail, which stores, syncs and hands over the symbol. Delete,
// Insert and Return leave the method directly and do not reach the base class.
void CQuotePaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_DELETE || nChar == VK_INSERT)
    {
        if (nChar == VK_DELETE)
            OnDeleteKey();
        else
            OnAddToWatchList();
        return;
    }
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings || !m_pList || !m_pRows)
    {
        CPaneWnd::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    const int nEntry = m_nCursorRow;
    const int R = GetRowsPerGrid();
    const int S = GetScreenSize();
    const int N = m_nRowCount;
    BOOL bMoved = FALSE;   // the cursor change is handled
    switch (nChar)
    {
    case VK_SCROLL:
    {
        CPaneFrame* pFrame = DYNAMIC_DOWNCAST(CPaneFrame, GetParent());
        if (pFrame && CPaneFrame::IsActiveFrame(pFrame))
            OnToggleRotation();
        break;
    }
    case VK_PRIOR:
        // One screen up, stopping at the first row: from row 25 with a screen of 30 the result is
        // 0.
        m_nCursorRow = m_nCursorRow - S < 0 ? 0 : m_nCursorRow - S;
        m_bKeyScroll = TRUE;
        ScrollToCursor();
        m_bKeyScroll = FALSE;
        bMoved = TRUE;
        break;
    case VK_NEXT:
        // One screen down, stopping at the last row: from row 85 of 100 with a screen of 30 the
        // result is 99.
        m_nCursorRow = m_nCursorRow + S > N - 1 ? N - 1 : m_nCursorRow + S;
        m_bKeyScroll = TRUE;
        ScrollToCursor();
        m_bKeyScroll = FALSE;
        bMoved = TRUE;
        break;
    case VK_RIGHT:
        // With Ctrl the columns shift. Otherwise the cursor goes to the same row of the next grid,
        // if the list reaches that far: a next grid starting at row 20 and a selected row 4 need
        // at least 25 rows.
        if (IsControlDown())
            OnShiftRight();
        else if (m_nCursorGrid >= 0 && m_nCursorGrid < GetGridCount() - 1 &&
                 m_grids[m_nCursorGrid + 1].GetTopRow() + m_grids[m_nCursorGrid].GetSelectedRow() < N)
            MoveToNeighbourGrid(m_nCursorGrid + 1);
        bMoved = TRUE;
        break;
    case VK_LEFT:
        if (IsControlDown())
            OnShiftLeft();
        else if (m_nCursorGrid > 0)
            MoveToNeighbourGrid(m_nCursorGrid - 1);
        bMoved = TRUE;
        break;
    case VK_UP:
        if (m_nCursorRow > 0)
        {
            // The cursor was scrolled out of view, so it is moved first and the screen is then
            // brought to it.
            if (m_nCursorGrid < 0)
            {
                --m_nCursorRow;
                ScrollCursorIntoView();
            }
            else
            {
                CQuoteGridWnd& grid = m_grids[m_nCursorGrid];
                if (grid.GetSelectedRow() > 0)
                {
                    SelectCell(grid.GetSelectedRow() - 1, m_nCursorGrid);
                }
                else if (m_nCursorGrid > 0)
                {
                    // From the top of a grid the cursor goes to the last row of the grid before
                    // it.
                    SelectCell(R - 1, m_nCursorGrid - 1);
                }
                else
                {
                    // At the top of the first grid the row is lowered before the scroll message,
                    // because OnVScroll works out the cursor's grid from it. Start and cursor 40
                    // both become 39, so the cursor stays on the top line.
                    --m_nCursorRow;
                    // Not cleared here: OnVScroll resets the flag on each of its ways out.
                    m_bKeyScroll = TRUE;
                    SendMessage(WM_VSCROLL, SB_LINEUP, 0);
                    RecomputeCursorGrid();
                    for (int g = 0; g < GetGridCount(); ++g)
                        UpdateGridWindow(g);
                }
            }
            bMoved = TRUE;
        }
        break;
    case VK_DOWN:
        if (m_nCursorRow < N - 1)
        {
            if (m_nCursorGrid < 0)
            {
                ++m_nCursorRow;
                ScrollCursorIntoView();
            }
            else
            {
                CQuoteGridWnd& grid = m_grids[m_nCursorGrid];
                const int nInGrid = grid.GetSelectedRow();
                // The next row must lie in this grid and also exist in the list.
                if (nInGrid < R - 1 && grid.GetTopRow() + nInGrid + 1 < N)
                {
                    SelectCell(nInGrid + 1, m_nCursorGrid);
                }
                else if (m_nCursorGrid == GetGridCount() - 1)
                {
                    // At the bottom of the last grid the cursor goes on only if the list is longer
                    // than the screen.
                    if (NeedsScrolling())
                    {
                        ++m_nCursorRow;
                        m_bKeyScroll = TRUE;
                        SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
                        RecomputeCursorGrid();
                        for (int g = 0; g < GetGridCount(); ++g)
                            UpdateGridWindow(g);
                    }
                }
                else if (m_grids[m_nCursorGrid + 1].GetTopRow() < N)
                {
                    SelectCell(0, m_nCursorGrid + 1);
                }
            }
            // Unlike the sideways keys, a press that could not move the cursor hands nothing over.
            bMoved = nEntry != m_nCursorRow;
        }
        break;
    case VK_RETURN:
    {
        const int nIndex = GetRowListIndex(m_nCursorRow);
        CString strSymbol;
        CQuoteDataMgr* pMgr = GetQuoteDataMgr();
        int nType = 0;
        if (nIndex >= 0 && GetSymbol(strSymbol) && pMgr && pMgr->LookUpSymbolInt(110, strSymbol, "", nType))
        {
            // The symbol's context is published before the page that shows it is opened.
            PublishSymbolContext(m_pList->GetStockKey(nIndex), m_pList);
            const BOOL bCtrl = IsControlDown();
            if (IPaneHost* pHost = GetPaneHostOf(this))
                pHost->OpenSystemPage(strSymbol, bCtrl ? 0 : 1, bCtrl ? 52 : 51);
        }
        return;
    }
    default:
        break;
    }
    if (bMoved)
    {
        // The page is marked and synced only when the row really changed. The hand-over runs in
        // any case, for example after a column shift.
        const BOOL bChanged = nEntry != m_nCursorRow;
        OnCursorChanged(bChanged, bChanged);
        HandOverCursorSymbol();
    }
    CPaneWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

// Moves the screen, not the cursor: the cursor row stays the same and may leave the view, in which
// case its grid becomes -1 and no grid shows a selection. Keys, the wheel and the rotation timer
// send their scrolling through here too.
void CQuotePaneWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings || !m_pList)
    {
        m_bKeyScroll = FALSE;
        return;
    }
    const int S = GetScreenSize();
    const int N = m_pList->GetCount();
    const int nStart = pSettings->GetScreenStart();
    int nNew = nStart;
    switch (nSBCode)
    {
    case SB_LINEUP:
        nNew = nStart - 1 < 0 ? 0 : nStart - 1;
        break;
    case SB_LINEDOWN:
        // Stops when the last row is visible: with 100 rows and a screen of 30, start 69 goes to
        // 70 and start 70 stays.
        nNew = nStart + S < N ? nStart + 1 : nStart;
        break;
    case SB_PAGEUP:
        nNew = nStart - S < 0 ? 0 : nStart - S;
        break;
    case SB_PAGEDOWN:
        // With 100 rows and a screen of 30, start 20 goes to 50. Start 50 goes to 70, so that the
        // last screen is full. From 70 rotation mode returns to the top, while without it the
        // start stays at 70.
        if (pSettings->GetCycleMode() && nStart + S - 1 >= N - 1)
            nNew = 0;
        else if (nStart + 2 * S - 1 < N - 1)
            nNew = nStart + S;
        else
            nNew = N - S;
        break;
    case SB_THUMBPOSITION:
        nNew = (int)nPos;
        break;
    default:
        m_bKeyScroll = FALSE;
        return;
    }
    (void)pScrollBar;
    // N - S is negative for a list shorter than the screen.
    if (nNew < 0)
        nNew = 0;
    // An empty list fails this test, so nothing is loaded or moved.
    if (nNew < N)
    {
        pSettings->SetScreenStart(nNew);
        RecomputeCursorGrid();
        LoadVisibleRows(nNew, FALSE);
        for (int g = 0; g < GetGridCount(); ++g)
            UpdateGridWindow(g);
        m_scroll.SetScrollPos(nNew, TRUE);
        OnCursorChanged(FALSE, FALSE);
    }
    m_bKeyScroll = FALSE;
}

BOOL CQuotePaneWnd::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // Acts on whole notches of 120 only, and a message of several notches still scrolls a single
    // page.
    if (!NeedsScrolling() || zDelta == 0 || zDelta % 120 != 0)
        return FALSE;
    // Sharing the page-down code means that in rotation mode the wheel also returns from the end
    // to the top.
    SendMessage(WM_VSCROLL, zDelta < 0 ? SB_PAGEDOWN : SB_PAGEUP, (LPARAM)m_scroll.GetSafeHwnd());
    return TRUE;
}

BOOL CQuotePaneWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The page view's mode cursor while it links cells, else the pane's own.
    if (CPageViewWnd::SetModeCursorOver(this))
        return TRUE;
    return CPaneWnd::OnSetCursor(pWnd, nHitTest, message);
}

BOOL CQuotePaneWnd::IsOnActivePage()
{
    // A pane outside a main frame (tests, showcase) counts as shown.
    return IsPaneOnActivePage(this);
}

// OnTimer uses the settings and the title without testing them again, so both must stay among
// these conditions.
BOOL CQuotePaneWnd::TimerGuardsPass()
{
    return GetSettings() && !m_bDividerDrag && m_pTitle && IsOnActivePage();
}

void CQuotePaneWnd::OnTimer(UINT_PTR nIDEvent)
{
    CQuoteModeData* pSettings = GetSettings();
    if (TimerGuardsPass())
    {
        if (nIDEvent == QUOTE_TIMER_LINE)
        {
            const int nLines = m_pTitle->GetLineCount();
            if (nLines > 1)
            {
                // Steps through the lines and starts over: with three lines the order is 0, 1, 2,
                // 0.
                m_nLine = (m_nLine + 1) % nLines;
                for (int g = 0; g < GetGridCount(); ++g)
                {
                    m_grids[g].SetDisplayedLine(m_nLine);
                    m_grids[g].ShowLine(m_nLine);
                    m_grids[g].Invalidate();
                }
            }
        }
        else if (nIDEvent == QUOTE_TIMER_ROTATE)
        {
            // The mode is tested on each tick, because ApplySettings can set this timer for a new
            // period while rotation is off.
            if (!m_bRotationPaused && pSettings->GetCycleMode() && NeedsScrolling())
                SendMessage(WM_VSCROLL, SB_PAGEDOWN, (LPARAM)m_scroll.GetSafeHwnd());
        }
        else if (nIDEvent == QUOTE_TIMER_WIDTH)
        {
            OnWidthTimer();
        }
    }
    CPaneWnd::OnTimer(nIDEvent);
}

// Timer, stored mode and the button's check mark are changed together, so that they agree whether
// the call came from the button or the Scroll Lock key.
void CQuotePaneWnd::OnToggleRotation()
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings)
        return;
    if (pSettings->GetCycleMode())
    {
        KillTimer(QUOTE_TIMER_ROTATE);
        pSettings->SetCycleMode(0);
    }
    else
    {
        SetTimer(QUOTE_TIMER_ROTATE, pSettings->GetCycleTime() * 1000, NULL);
        pSettings->SetCycleMode(1);
    }
    m_rotate.SetCheck(pSettings->GetCycleMode() ? 1 : 0);
    if (IPageCells* pCells = GetPageCells())
        pCells->SetModifiedLevel(2);
    if (CWnd* pParent = GetParent())
        pParent->SetFocus();
}

void CQuotePaneWnd::OnShiftRight()
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings || !ColumnsOverflow())
        return;
    // Layout mode 2 goes with shifting right and 1 with shifting left. It is stored along with the
    // first column, so the settings describe the position shown.
    pSettings->SetGridAlign(2);
    for (int g = 0; g < GetGridCount(); ++g)
    {
        m_grids[g].SetLayoutMode(2);
        m_grids[g].ScrollColumns(CColumnGridWnd::ScrollForward);
    }
    // All grids scroll by the same step, so the first one speaks for them all.
    pSettings->SetFirstCol(m_grids[0].GetFirstColumn());
    EnableShiftButtons();
    if (IPageCells* pCells = GetPageCells())
        pCells->SetModifiedLevel(2);
    pSettings->SetProvisionalWidths(0);
    Invalidate();
}

void CQuotePaneWnd::OnShiftLeft()
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings || !ColumnsOverflow())
        return;
    pSettings->SetGridAlign(1);
    for (int g = 0; g < GetGridCount(); ++g)
    {
        m_grids[g].SetLayoutMode(1);
        m_grids[g].ScrollColumns(CColumnGridWnd::ScrollBack);
    }
    pSettings->SetFirstCol(m_grids[0].GetFirstColumn());
    EnableShiftButtons();
    if (IPageCells* pCells = GetPageCells())
        pCells->SetModifiedLevel(2);
    Invalidate();
}

void CQuotePaneWnd::EnableShiftButtons()
{
    CQuoteModeData* pSettings = GetSettings();
    if (!pSettings || !m_shiftLeft.GetSafeHwnd() || !m_grids[0].GetSafeHwnd())
        return;
    const int nColumns = m_pTitle ? m_pTitle->GetColumnCount() : 0;
    const int D = GetDefaultFirstColumn();
    // No columns lie beyond the default first one, so there is nothing to shift either way.
    if (nColumns == D)
    {
        m_shiftLeft.EnableWindow(FALSE);
        m_shiftRight.EnableWindow(FALSE);
        return;
    }
    CUIntArray& widths = pSettings->GetColumnWidths();
    CRect rcGrid;
    m_grids[0].GetClientRect(&rcGrid);
    const int Wg = rcGrid.Width();
    const int F = m_grids[0].GetFirstColumn();
    RECT rcF = {0, 0, 0, 0};
    m_grids[0].GetColumnRect(F, &rcF);
    // Adds the later widths to the real right edge of the first shown column to find where the
    // last column ends. An edge of 180 and three columns of 60 give 360, so in a grid 300 wide the
    // right button is enabled.
    int nRight = rcF.right;
    for (int c = F + 1; c < nColumns && c < (int)widths.GetSize(); ++c)
        nRight += (int)widths[c];
    m_shiftRight.EnableWindow(nRight > Wg);
    int nFixed = 0;
    for (int c = 0; c < D && c < (int)widths.GetSize(); ++c)
        nFixed += (int)widths[c];
    const int nWidthF = F >= 0 && F < (int)widths.GetSize() ? (int)widths[F] : 0;
    // Left is possible when an earlier column is hidden, or when the first shown one is partly
    // under the fixed columns and would fit beside them. With 100 of fixed width, a left edge of
    // 70 and a width of 80, it is covered and needs 180, which fits in 300.
    const BOOL bLeft = F != m_grids[0].GetFixedColumnCount() || (rcF.left < nFixed && nWidthF + nFixed <= Wg);
    m_shiftLeft.EnableWindow(bLeft);
}

// Turns the control ID into a grid index and moves the cursor there. A click past the last row
// leaves the cursor alone, so the page is neither marked nor synced. Unlike the keys, a click does
// not call HandOverCursorSymbol.
void CQuotePaneWnd::OnCellClick(int nGridID, int nRow)
{
    const int nGrid = nGridID - IDC_QUOTE_GRID_FIRST;
    if (nGrid < 0 || nGrid >= GetGridCount() || nRow < 0)
        return;
    const int nEntry = m_nCursorRow;
    SelectCell(nRow, nGrid);
    const BOOL bChanged = nEntry != m_nCursorRow && m_nCursorRow < m_nRowCount;
    OnCursorChanged(bChanged, bChanged);
}
