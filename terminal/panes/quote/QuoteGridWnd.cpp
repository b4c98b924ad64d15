/*
 * Shows a window of rows from the pane's list in a column grid and turns mouse actions on symbol
 * cells into calls on the pane. Rows are counted from the top of the screen; GetListIndexAt adds
 * the top row and goes through the pane's row order to reach the list index that painting, clicks
 * and tooltips need. Fonts, colours, column fields and row model are fetched from the parent pane
 * at each use, so the grid falls back to defaults or does nothing without it. Mouse moves keep the
 * hot cell that painting, clicks and menus test, and a timer removes the marks of changed cells.
 */
#include "QuoteGridWnd.h"

#include <algorithm>
#include <cstring>
#include <ctime>

#include "BidAskRowSource.h"
#include "ColorSet.h"
#include "ColumnTitle.h"
#include "DrawPrimitives.h"
#include "FieldCell.h"
#include "FontEntry.h"
#include "PageCells.h"
#include "PageViewWnd.h"
#include "PaneHost.h"
#include "QuoteDataMgr.h"
#include "QuoteModeData.h"
#include "QuoteModelSource.h"
#include "QuotePaneWnd.h"
#include "QuoteRowModel.h"
#include "StockList.h"
#include "ovStock.h"
#include "Utility.h"

// Tooltip text requests are taken in both their ANSI and Unicode forms and for the whole id range,
// because OnToolHitTest makes up ids from columns and rows.
BEGIN_MESSAGE_MAP(CQuoteGridWnd, CColumnGridWnd)
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_CONTEXTMENU()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

CQuoteGridWnd::CQuoteGridWnd()
    : m_nTopRow(0), m_nRowCount(0), m_pList(NULL), m_pRowOrder(NULL), m_nOrderCount(0), m_nSelRow(-1),
      m_nSelMode(0), m_nLine(0), m_nSortDir(0), m_nHotRow(-1), m_nHotColumn(-1), m_nHotHeader(-1),
      m_bSuspended(FALSE), m_bTracking(FALSE), m_pDrawStock(NULL)
{
    // A row that the bottom edge cuts shows its quote as far as it is seen.
    SetPaintsPartialRow(TRUE);
}

CQuoteGridWnd::~CQuoteGridWnd()
{
}

// Gives NULL when the parent is of another class, which is why callers test the result before
// using it.
CQuotePaneWnd* CQuoteGridWnd::GetPane() const
{
    return dynamic_cast<CQuotePaneWnd*>(GetParent());
}

BOOL CQuoteGridWnd::Create(CWnd* pParent, RECT rect, UINT nID)
{
    if (!CColumnGridWnd::Create(pParent, rect, nID))
        return FALSE;
    // Tooltips and the timer both need the window, so they follow the base class's creation. The
    // timer ticks twice a second and drives ClearExpiredChanges.
    EnableToolTips(TRUE);
    SetTimer(QUOTE_GRID_TIMER, 500, NULL);
    return TRUE;
}

void CQuoteGridWnd::SetColumns(const CUIntArray* pWidths)
{
    RemoveAllColumns();
    CQuotePaneWnd* pPane = GetPane();
    CColumnTitle* pTitle = pPane ? pPane->GetColumnTitle() : NULL;
    if (pWidths && pWidths->GetSize() > 0 && pTitle)
    {
        for (int c = 0; c < pTitle->GetColumnCount(); ++c)
        {
            char szName[128] = "";
            pTitle->GetFieldName(0, c, szName, sizeof(szName));
            CString strCaption(szName);
            if (pTitle->GetFieldID(0, c) == 79)
                strCaption += "%";
            // A title column beyond the end of the width list is still added, with width 0, so
            // that grid columns and title columns keep the same numbers.
            const int nWidth = c < pWidths->GetSize() ? (int)pWidths->GetAt(c) : 0;
            AddColumn(strCaption, nWidth, TRUE);
        }
    }
    RecalcLayout();
}

void CQuoteGridWnd::ShowLine(int nLine)
{
    m_nLine = nLine;
    CQuotePaneWnd* pPane = GetPane();
    CColumnTitle* pTitle = pPane ? pPane->GetColumnTitle() : NULL;
    if (!pTitle)
        return;
    // Stops at the shorter of the two column counts, as the title may have changed since
    // SetColumns ran.
    for (int c = 0; c < GetColumnCount() && c < pTitle->GetColumnCount(); ++c)
    {
        char szName[128] = "";
        pTitle->GetFieldName(nLine, c, szName, sizeof(szName));
        CString strCaption(szName);
        if (pTitle->GetFieldID(nLine, c) == 79)
            strCaption += "%";
        GridColumn column;
        // The caption is compared with its percent sign already added, as SetColumns stored it;
        // otherwise field 79 would look changed at each call.
        if (GetColumnInfo(c, &column) && column.strTitle != strCaption)
        {
            SetColumnTitle(c, strCaption);
            if (GetSafeHwnd())
                InvalidateColumn(c);
        }
    }
}

void CQuoteGridWnd::SetTopRow(int nRow)
{
    // A suspended grid drops the new top row rather than keeping it for later, so the caller has
    // to set it again after resuming.
    if (m_bSuspended)
        return;
    m_nTopRow = nRow;
    if (GetSafeHwnd())
    {
        CRect rc;
        GetClientRect(&rc);
        // The header does not scroll, so it is left out of the repaint. The selected and hot rows
        // are screen rows and stay at the same height while the data moves beneath them.
        rc.top = GetHeaderHeight();
        InvalidateRect(&rc, FALSE);
    }
}

void CQuoteGridWnd::SetPaintsCutRow(BOOL bPaint)
{
    // The count is taken before and after the switch, because a repaint is needed only if a cut
    // row really appears or disappears.
    const int nBefore = GetPaintedRowCount();
    SetPaintsPartialRow(bPaint);
    if (GetSafeHwnd() && GetPaintedRowCount() != nBefore)
        Invalidate(FALSE);
}

void CQuoteGridWnd::SetRowCount(int nCount)
{
    // A negative count is ignored and the old one stays. Nothing is repainted here.
    if (nCount >= 0)
        m_nRowCount = nCount;
}

void CQuoteGridWnd::SetRowOrder(const void* pRows, int nCount)
{
    // Only the pointer is stored. It must lead to an array of QuoteRowRecord with nCount entries,
    // which has to stay alive and in place until another order is set.
    m_pRowOrder = pRows;
    m_nOrderCount = nCount;
}

void CQuoteGridWnd::SetSelectionMode(int nMode)
{
    // Mode 1 is the one in which SelectRow and DrawCell show the selection; in other modes the
    // selected row is still tracked but not marked.
    m_nSelMode = nMode;
}

void CQuoteGridWnd::SetLayoutMode(int nMode)
{
    // Any mode other than 2 is passed to the base class as 1.
    CColumnGridWnd::SetLayoutMode(nMode == 2 ? 2 : 1);
    if (GetSafeHwnd())
    {
        RecalcLayout();
        Invalidate(FALSE);
    }
}

int CQuoteGridWnd::GetListIndexAt(int nRow) const
{
    // With top row 40, screen row 3 is entry 43 of the order. Both counts are checked because they
    // are set by separate calls: with 50 rows but an order of 43 entries, entry 43 is out of range
    // and the result is -1.
    const int nAbsolute = m_nTopRow + nRow;
    if (nRow < 0 || nAbsolute < 0 || nAbsolute >= m_nRowCount || nAbsolute >= m_nOrderCount || !m_pRowOrder)
        return -1;
    return static_cast<const QuoteRowRecord*>(m_pRowOrder)[nAbsolute].nListIndex;
}

BOOL CQuoteGridWnd::SelectRow(int nRow)
{
    // With top row 40 and 45 rows in all, screen rows 0 to 4 can be selected. A refused row leaves
    // the old selection as it was.
    if (nRow < 0 || m_nTopRow + nRow >= m_nRowCount)
        return FALSE;
    const int nOld = m_nSelRow;
    m_nSelRow = nRow;
    if (m_nSelMode == 1 && GetSafeHwnd())
    {
        // The old row is redrawn after m_nSelRow has changed, so that it loses its mark; selecting
        // the same row again redraws it once.
        if (nOld >= 0 && nOld != nRow)
            RedrawRow(nOld, TRUE);
        RedrawRow(nRow, TRUE);
    }
    return TRUE;
}

BOOL CQuoteGridWnd::SelectNext()
{
    const_cast<CQuoteGridWnd*>(this);
    // Starting from -1, the first call selects row 0. With 10 visible rows and row 9 selected the
    // answer is FALSE, which leaves any scrolling to the caller.
    if (m_nSelRow + 1 >= GetVisibleRowCount() || m_nTopRow + m_nSelRow + 1 >= m_nRowCount)
        return FALSE;
    return SelectRow(m_nSelRow + 1);
}

BOOL CQuoteGridWnd::SelectPrevious()
{
    if (m_nSelRow <= 0)
        return FALSE;
    return SelectRow(m_nSelRow - 1);
}

void CQuoteGridWnd::RedrawRowIfChanged(int nRow)
{
    CQuotePaneWnd* pPane = GetPane();
    CQuoteRowModel* pModel = pPane ? pPane->GetRowModel() : NULL;
    const int nIndex = GetListIndexAt(nRow);
    if (!pModel || nIndex < 0)
        return;
    CQuoteRow* pRow = pModel->FindRow(nIndex);
    if (!pRow)
        return;
    // One changed cell is enough, since the whole row is redrawn; the search stops there so that
    // the row is not painted once per changed cell.
    for (const CQuoteCell& cell : pRow->m_cells)
        if (cell.m_bChanged)
        {
            RedrawRow(nRow, TRUE);
            return;
        }
}

int CQuoteGridWnd::GetPaintedRowLimit() const
{
    const int nPainted = const_cast<CQuoteGridWnd*>(this)->GetPaintedRowCount();
    // With 100 rows, top row 95 and room for 20, the limit is 5: the rest of the screen has no
    // data.
    return std::min(m_nRowCount - m_nTopRow, nPainted);
}

void CQuoteGridWnd::EnableChangeTimer(BOOL bEnable)
{
    if (!GetSafeHwnd())
        return;
    // Setting a timer again under the same id replaces the running one, so enabling twice does not
    // double the ticks.
    if (bEnable)
        SetTimer(QUOTE_GRID_TIMER, 500, NULL);
    else
        KillTimer(QUOTE_GRID_TIMER);
}

void CQuoteGridWnd::StartTimer(UINT nID)
{
    if (GetSafeHwnd())
        SetTimer(nID, 100, NULL);
}

void CQuoteGridWnd::StopTimer(UINT nID)
{
    if (GetSafeHwnd())
        KillTimer(nID);
}

void CQuoteGridWnd::ClearExpiredChanges(INT32 nNow)
{
    CQuotePaneWnd* pPane = GetPane();
    CQuoteRowModel* pModel = pPane ? pPane->GetRowModel() : NULL;
    if (!pModel)
        return;
    // Only rows on screen are visited. A changed cell elsewhere keeps its mark in the row model
    // until its row is scrolled in and a later tick finds it.
    const int nRows = GetPaintedRowCount();
    for (int r = 0; r < nRows; ++r)
    {
        const int nIndex = GetListIndexAt(r);
        CQuoteRow* pRow = nIndex >= 0 ? pModel->FindRow(nIndex) : NULL;
        if (!pRow)
            continue;
        BOOL bCleared = FALSE;
        for (CQuoteCell& cell : pRow->m_cells)
        {
            // Times are whole seconds: a cell stamped 1000 keeps its mark while nNow is 1000 and
            // loses it from 1001 on.
            if (cell.m_bChanged && cell.m_nChangeTime + 1 <= nNow)
            {
                cell.m_bChanged = FALSE;
                bCleared = TRUE;
            }
        }
        // One redraw per row, however many of its cells were cleared.
        if (bCleared && GetSafeHwnd())
            RedrawRow(r, TRUE);
    }
}

void CQuoteGridWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != QUOTE_GRID_TIMER)
    {
        CColumnGridWnd::OnTimer(nIDEvent);
        return;
    }
    if (m_bSuspended)
        return;
    CQuotePaneWnd* pPane = GetPane();
    IPageCells* pCells = pPane ? pPane->GetPageCells() : NULL;
    // During a suspension or a splitter drag the tick is skipped. Expired marks are not lost; the
    // next tick that gets through clears them.
    if (pCells && pCells->IsSplitterDragging())
        return;
    ClearExpiredChanges((INT32)time(NULL));
}

void CQuoteGridWnd::OnDestroy()
{
    // The timer is stopped here while the window handle still exists.
    KillTimer(QUOTE_GRID_TIMER);
    CColumnGridWnd::OnDestroy();
}

// ---------------------------------------------------------------------------------------------
// Painting

int CQuoteGridWnd::FieldAt(int nColumn) const
{
    CQuotePaneWnd* pPane = GetPane();
    CColumnTitle* pTitle = pPane ? pPane->GetColumnTitle() : NULL;
    // The same column can hold a different field on each title line, so the answer depends on the
    // displayed line. Without a title it is 0.
    return pTitle ? pTitle->GetFieldID(m_nLine, nColumn) : 0;
}

void CQuoteGridWnd::EraseBackground(CDC* pDC, RECT* pClip)
{
    CQuotePaneWnd* pPane = GetPane();
    CColorSet* pColors = pPane ? pPane->GetColorSet() : NULL;
    if (pDC && pClip)
        pDC->FillSolidRect(pClip, pColors ? pColors->GetColor(20) : RGB(0, 0, 0));
}

int CQuoteGridWnd::GetTextHeight()
{
    CQuotePaneWnd* pPane = GetPane();
    CFontEntry* pFont = pPane ? pPane->GetTextFont() : NULL;
    if (!pFont)
        return CColumnGridWnd::GetTextHeight();
    // A full-width character is measured so that rows are tall enough for Chinese text. A height
    // of 0 means the measurement failed, and the base class's height is used.
    const int n = pFont->GetTextExtent(NULL, "國").cy;
    return n > 0 ? n : CColumnGridWnd::GetTextHeight();
}

void CQuoteGridWnd::DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC)
{
    CQuotePaneWnd* pPane = GetPane();
    CColorSet* pColors = pPane ? pPane->GetColorSet() : NULL;
    // Every second row gets a darker or lighter band before its cells are drawn over it with a
    // transparent background. The band follows the screen row, so it stays put when the list
    // scrolls by one.
    if (pDC && pRowRect && nRow % 2 == 0 && m_nTopRow + nRow < m_nRowCount)
        pDC->FillSolidRect(pRowRect, pColors ? pColors->GetColor(58) : RGB(16, 16, 16));
    const int nIndex = GetListIndexAt(nRow);
    // The stock key is looked up once for the row and shared with DrawCell through m_pDrawStock.
    // It is reset after the cells are drawn, so the pointer is not kept between paints.
    m_pDrawStock = (nIndex >= 0 && m_pList) ? m_pList->GetStockKey(nIndex) : NULL;
    CColumnGridWnd::DrawRowCells(nRow, pRowRect, pDC);
    m_pDrawStock = NULL;
}

void CQuoteGridWnd::DrawCell(int nRow, int nColumn, RECT* pCell, CDC* pDC)
{
    if (m_nTopRow + nRow >= m_nRowCount || !pCell || !pDC)
        return;
    CQuotePaneWnd* pPane = GetPane();
    if (!pPane)
        return;
    CQuoteModeData* pSettings = pPane->GetSettings();
    const int nIndex = GetListIndexAt(nRow);
    if (nIndex < 0)
        return;
    int nField = FieldAt(nColumn);
    // The replacement field applies to the cell's painting only; FieldAt still reports the
    // column's own field to the header, the sort test and the tooltips.
    if (pSettings && pSettings->GetRuntimeOption() &&
        pPane->IsVolumeLineColumn(pPane->GetColumnTitle(), m_nLine, nColumn))
        nField = 51;
    CFontEntry* pFont = IsTextField(nField) ? pPane->GetTextFont() : pPane->GetDigitFont();
    // Passing -1 as the selected row keeps the selection from showing in modes other than 1.
    const FieldCellPlace place = GridCellPlace(*pCell, nColumn, nRow, m_nSelMode == 1 ? m_nSelRow : -1);
    CQuoteModelSource source(pPane->GetRowModel());
    CQuoteRowModel* pModel = pPane->GetRowModel();
    // The model serves as a source only if it has both this row and this field. Otherwise the cell
    // is drawn from the stock key alone, with no source passed.
    const BOOL bInModel = pModel && pModel->FindRow(nIndex) && pModel->GetCellIndex(nField) >= 0;
    CString strText;
    const int nMode = pDC->SetBkMode(TRANSPARENT);
    if (m_pDrawStock || bInModel)
        DrawFieldCell(this, pDC, pPane->GetColorSet(), nField, nIndex, m_pDrawStock, m_pList, place, pFont, strText,
                      bInModel ? &source : NULL, NULL, pSettings ? pSettings->GetShowUpDownSymbol() : TRUE,
                      pSettings ? pSettings->GetShowSuttle() : TRUE, TRUE);
    else if (pFont && pFont->GetFont() && nField == 1 && m_pList)
    {
        // A symbol without data yet still shows its ID.
        CString strID;
        m_pList->GetSymbolIDString(nIndex, strID, FALSE);
        CFont* pOld = pDC->SelectObject(pFont->GetFont());
        CColorSet* pColors = pPane->GetColorSet();
        pDC->SetTextColor(pColors ? pColors->GetColor(21) : RGB(255, 255, 255));
        CRect rc(place.rcCell);
        pDC->DrawText(strID, &rc, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        pDC->SelectObject(pOld);
        strText = strID;
    }
    pDC->SetBkMode(nMode);
    // Reached on both drawing paths and also when nothing was drawn, in which case the text is
    // empty.
    KeepPaintedText(nRow, nColumn, strText);
    if (nRow == m_nHotRow && nColumn == m_nHotColumn && IsSymbolNameField(nField) && nColumn < GetFixedColumnCount() &&
        pFont)
    {
        CSize size = pFont->GetTextExtent(pDC, strText);
        CColorSet* pColors = pPane->GetColorSet();
        // The underline sits half a text height below the cell's middle: with the middle at 30 and
        // text 16 high it is at 38. It is as wide as the text but ends 2 pixels before the cell's
        // right edge.
        const int y = place.rcCell.CenterPoint().y + size.cy / 2;
        int nRight = place.rcCell.left + size.cx;
        if (nRight > pCell->right - 2)
            nRight = pCell->right - 2;
        pDC->FillSolidRect(place.rcCell.left, y, nRight - place.rcCell.left, 1,
                           pColors ? pColors->GetColor(21) : RGB(255, 255, 255));
    }
}

void CQuoteGridWnd::DrawHeaderCell(int nColumn, RECT* pCell, CDC* pDC)
{
    if (!pCell || !pDC)
        return;
    CQuotePaneWnd* pPane = GetPane();
    CColorSet* pColors = pPane ? pPane->GetColorSet() : NULL;
    // Each colour comes with a default, so the header can be painted before the pane has a colour
    // set.
    auto color = [pColors](int n, COLORREF def) { return pColors ? pColors->GetColor(n) : def; };
    CRect rc(*pCell);
    if (nColumn == m_nHotHeader)
    {
        pDC->FillSolidRect(&rc, color(51, RGB(64, 64, 96)));
        pDC->Draw3dRect(&rc, color(54, RGB(255, 255, 255)), color(55, RGB(64, 64, 64)));
    }
    else
    {
        pDC->Draw3dRect(&rc, color(52, RGB(192, 192, 192)), color(53, RGB(64, 64, 64)));
    }
    GridColumn column;
    if (!GetColumnInfo(nColumn, &column))
        return;
    CFontEntry* pFont = pPane ? pPane->GetTextFont() : NULL;
    CFont* pOld = pFont && pFont->GetFont() ? pDC->SelectObject(pFont->GetFont()) : NULL;
    const int nMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(color(56, RGB(255, 255, 255)));
    const int nField = FieldAt(nColumn);
    CRect rcText(rc.left + 2, rc.top, rc.right - 3, rc.bottom);
    // The mark appears only over the column of the pane's sort field, and only for directions 1
    // and 2; other values mean no mark.
    if (pPane && nField == pPane->GetSortField() && (m_nSortDir == 1 || m_nSortDir == 2))
    {
        const int nSize = GetTextHeight();
        const int nBottom = nColumn < GetFixedColumnCount() ? 5 : 7;
        // The mark is as wide as the text is high. With the right edge at 100 and a height of 16
        // it spans 81 to 97, and the caption then ends at 81.
        CRect rcMark(rc.right - 3 - nSize, rc.top + 2, rc.right - 3, rc.bottom - nBottom);
        // A scrolling column too narrow for the mark goes without it, while a fixed column shows
        // it at any width.
        if (nColumn < GetFixedColumnCount() || rcMark.left > rcText.left)
        {
            DrawBevelTriangle(pDC, m_nSortDir == 2 ? 1 : 0, rcMark.left, rcMark.top, rcMark.right, rcMark.bottom);
            rcText.right = rcMark.left;
        }
    }
    CString strCaption = column.strTitle;
    CSize sizeMin = pFont ? pFont->GetTextExtent(pDC, "國...") : CSize(0, 0);
    // If not even one wide character and the dots fit, the dots alone are shown instead of a
    // clipped letter.
    if (rcText.Width() < sizeMin.cx)
        strCaption = "...";
    const UINT nAlign = IsTextField(nField) ? DT_LEFT : DT_RIGHT;
    pDC->DrawText(strCaption, &rcText, nAlign | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    // The DC is shared with the cells painted next, so colour, background mode and font are put
    // back.
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nMode);
    if (pOld)
        pDC->SelectObject(pOld);
}

// ---------------------------------------------------------------------------------------------
// Mouse and tooltips

BOOL CQuoteGridWnd::IsSymbolCell(int nRow, int nColumn) const
{
    // Only a row with data and a fixed column count, so symbol names in scrolling columns do not
    // become hot.
    return nRow >= 0 && m_nTopRow + nRow < m_nRowCount && nColumn >= 0 && nColumn < GetFixedColumnCount() &&
           IsSymbolNameField(FieldAt(nColumn));
}

void CQuoteGridWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_bTracking)
    {
        TRACKMOUSEEVENT tme = {sizeof(tme), TME_LEAVE, m_hWnd, 0};
        // Windows reports a mouse leave once per request, so tracking is requested again after
        // each leave. Storing the result makes a failed request repeat at the next move.
        m_bTracking = _TrackMouseEvent(&tme);
    }
    // While the page links cells its cursor shows and nothing else happens.
    if (CPageViewWnd::SetModeCursorOver(this))
        return;
    CColumnGridWnd::OnMouseMove(nFlags, point);
    // The old hot cell is kept so that only what changed is redrawn; repainting at each mouse move
    // would flicker.
    const int nOldRow = m_nHotRow, nOldColumn = m_nHotColumn, nOldHeader = m_nHotHeader;
    int nRow = -1, nColumn = -1;
    RECT rcCell;
    if (PtInHeader(point.x, point.y))
    {
        int nHeader = -1;
        m_nHotHeader = HitTestHeaderCell(point.x, point.y, &nHeader, &rcCell) ? nHeader : -1;
        m_nHotRow = m_nHotColumn = -1;
    }
    else
    {
        m_nHotHeader = -1;
        if (HitTestCell(point.x, point.y, &nRow, &nColumn, &rcCell) && IsSymbolCell(nRow, nColumn))
        {
            m_nHotRow = nRow;
            m_nHotColumn = nColumn;
        }
        else
        {
            m_nHotRow = m_nHotColumn = -1;
        }
    }
    if (nOldRow != m_nHotRow || nOldColumn != m_nHotColumn)
    {
        if (nOldRow >= 0)
            RedrawRow(nOldRow, TRUE);
        if (m_nHotRow >= 0)
            RedrawRow(m_nHotRow, TRUE);
    }
    if (nOldHeader != m_nHotHeader)
        InvalidateHeader(FALSE);
}

BOOL CQuoteGridWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // TRUE ends the cursor handling, so the base class cannot replace the page's cursor.
    if (CPageViewWnd::SetModeCursorOver(this))
        return TRUE;
    return CColumnGridWnd::OnSetCursor(pWnd, nHitTest, message);
}

LRESULT CQuoteGridWnd::OnMouseLeave(WPARAM, LPARAM)
{
    m_bTracking = FALSE;
    // The hot row is saved before it is cleared: the redraw needs its number, and must run after
    // the reset for the underline to vanish.
    const int nOldRow = m_nHotRow;
    const BOOL bHeader = m_nHotHeader >= 0;
    m_nHotRow = m_nHotColumn = m_nHotHeader = -1;
    if (nOldRow >= 0)
        RedrawRow(nOldRow, TRUE);
    if (bHeader)
        InvalidateHeader(FALSE);
    return 0;
}

void CQuoteGridWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    int nRow = -1, nColumn = -1;
    RECT rcCell;
    const BOOL bCell = !PtInHeader(point.x, point.y) && HitTestCell(point.x, point.y, &nRow, &nColumn, &rcCell);
    if (bCell)
    {
        // A click below the last row ends here and does not reach the base class.
        if (!m_pList || m_nTopRow + nRow >= m_nRowCount)
            return;
        // OnMouseMove makes only symbol cells hot, so this test also proves that a symbol was
        // clicked.
        if (nRow == m_nHotRow && nColumn == m_nHotColumn)
        {
            CString strID;
            m_pList->GetSymbolIDString(GetListIndexAt(nRow), strID, FALSE);
            CQuoteDataMgr* pMgr = GetQuoteDataMgr();
            int nType = 0;
            IPaneHost* pHost = GetPaneHostOf(this);
            CQuotePaneWnd* pPane = GetPane();
            // The page's symbol changes only if the lookup knows the ID, and not while the host is
            // in full screen without its bar. The base class gets the click either way.
            if (pPane && pMgr && pMgr->LookUpSymbolInt(110, strID, "", nType) &&
                !(pHost && pHost->IsFullScreenNoBar()))
                pPane->SetPageSymbol(strID, FALSE);
        }
    }
    CColumnGridWnd::OnLButtonDown(nFlags, point);
}

void CQuoteGridWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    int nRow = -1, nColumn = -1;
    RECT rcCell;
    // Uses the same hot cell test as the single click, so a double click on other cells just goes
    // to the base class.
    if (!PtInHeader(point.x, point.y) && HitTestCell(point.x, point.y, &nRow, &nColumn, &rcCell) &&
        nRow == m_nHotRow && nColumn == m_nHotColumn && m_pList)
        if (CQuotePaneWnd* pPane = GetPane())
            pPane->OpenTrendPage(m_pList->GetStockKey(GetListIndexAt(nRow)), m_pList);
    CColumnGridWnd::OnLButtonDblClk(nFlags, point);
}

void CQuoteGridWnd::OnContextMenu(CWnd* pWnd, CPoint point)
{
    CQuotePaneWnd* pPane = GetPane();
    if (!pPane)
        return;
    CPoint ptClient = point;
    ScreenToClient(&ptClient);
    RECT rcCell;
    // Over a hot symbol cell the row menu opens, with the row counted from the start of the list:
    // top row 40 and hot row 3 give 43. The corner passed along is the cell's lower left in screen
    // coordinates.
    if (m_nHotRow >= 0 && GetCellRect(m_nHotRow, m_nHotColumn, &rcCell))
    {
        CPoint ptCorner(rcCell.left, rcCell.bottom);
        ClientToScreen(&ptCorner);
        pPane->ShowRowMenu(pWnd, ptClient, m_nTopRow + m_nHotRow, ptCorner);
        return;
    }
    // Elsewhere the pane gets the message with the original screen position and this grid as its
    // source window.
    pPane->SendMessage(WM_CONTEXTMENU, (WPARAM)m_hWnd, MAKELPARAM(point.x, point.y));
}

INT_PTR CQuoteGridWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CQuoteGridWnd* pThis = const_cast<CQuoteGridWnd*>(this);
    RECT rc;
    int nId = -1;
    if (pThis->PtInHeader(point.x, point.y))
    {
        int nColumn = -1;
        if (pThis->HitTestHeaderCell(point.x, point.y, &nColumn, &rc) && nColumn >= 0)
            nId = nColumn;
    }
    else
    {
        int nRow = -1, nColumn = -1;
        if (pThis->HitTestCell(point.x, point.y, &nRow, &nColumn, &rc) && m_nTopRow + nRow < m_nRowCount)
        {
            const int nField = FieldAt(nColumn);
            // Header tools use the column number as id, and rows start at 100, so screen row 3 is
            // tool 103. OnToolTipText splits the ids at 100, which requires fewer than 101
            // columns.
            if (nField == 1 || nField == 2)
                nId = 100 + nRow;
        }
    }
    if (nId < 0 || !pTI)
        return -1;
    pTI->hwnd = m_hWnd;
    pTI->uId = (UINT_PTR)nId;
    pTI->rect = rc;
    // The text is not built here but requested when the tip is about to show, which leads to
    // OnToolTipText.
    pTI->lpszText = LPSTR_TEXTCALLBACK;
    return nId;
}

BOOL CQuoteGridWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    CQuotePaneWnd* pPane = GetPane();
    if (!pPane || !pNMHDR)
        return FALSE;
    const UINT_PTR nId = pNMHDR->idFrom;
    CString strTip;
    if (nId < 100)
    {
        GridColumn column;
        if (GetColumnInfo((int)nId, &column))
        {
            strTip = column.strTitle;
            // The sort direction is added only for the pressed column, and only if it is the
            // sorted one.
            if ((int)nId == m_nPressedColumn && FieldAt((int)nId) == pPane->GetSortField() &&
                (m_nSortDir == 1 || m_nSortDir == 2))
            {
                CString strDir;
                strDir.LoadString(m_nSortDir == 1 ? 40038 : 40037);
                strTip += " " + strDir;
            }
        }
    }
    else
    {
        // Takes back the offset of OnToolHitTest. The list index is looked up again because the
        // rows may have moved since the hit test.
        const int nRow = (int)nId - 100;
        const int nIndex = GetListIndexAt(nRow);
        CStockKey* pKey = (nIndex >= 0 && m_pList) ? m_pList->GetStockKey(nIndex) : NULL;
        if (!pKey || !pKey->IsQuoteValid())
            return FALSE;
        // Each line pairs a label's string id with a field. Field 0 stands for the symbol ID and
        // -1 for its name, which come from the list; the others are read from the stock key.
        struct Line { UINT nLabel; int nField; } lines[] = {{40102, 0}, {40103, -1}, {40104, 3}, {40105, 47},
                                                           {40106, 48}, {40107, 78}, {40108, 79}, {40109, 8},
                                                           {40110, 9}};
        for (const Line& line : lines)
        {
            CString strLabel, strValue;
            strLabel.LoadString(line.nLabel);
            if (line.nField == 0)
                m_pList->GetSymbolIDString(nIndex, strValue, FALSE);
            else if (line.nField == -1)
            {
                char szName[128] = "";
                m_pList->GetSymbolName(nIndex, szName);
                strValue = szName;
            }
            else
            {
                const int n = pKey->GetFieldString(line.nField, strValue, 0);
                // A missing value shows as dashes, except for fields 78 and 79, which keep
                // whatever the call left in the string.
                if (n < 1 && line.nField != 78 && line.nField != 79)
                    strValue = "--";
            }
            CString strLine;
            strLine.Format("%s ： %s\r\n", (LPCTSTR)strLabel, (LPCTSTR)strValue);
            strTip += strLine;
        }
    }
    SetTipText(pNMHDR, strTip);
    return TRUE;
}
