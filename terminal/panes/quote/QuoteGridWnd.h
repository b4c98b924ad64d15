// CQuoteGridWnd: one grid of the quote table pane: a column grid that paints a screen of the
// pane's rows from its row model, frames changed cells for about a second, underlines symbol
// names under the mouse and hands clicks and menus back to the pane.
#pragma once

#include <map>
#include <vector>

#include "ColumnGridWnd.h"

class CQuotePaneWnd;
class CStockKey;
class CStockList;

enum
{
    QUOTE_GRID_TIMER = 1001
};

class CQuoteGridWnd : public CColumnGridWnd
{
public:
    CQuoteGridWnd();
    ~CQuoteGridWnd() override;

    using CColumnGridWnd::Create;
    BOOL Create(CWnd* pParent, RECT rect, UINT nID);

    void SetColumns(const CUIntArray* pWidths);
    void ShowLine(int nLine);
    void SetTopRow(int nRow);
    int GetTopRow() const { return m_nTopRow; }
    // Whether the row that the bottom edge cuts is painted (the last grid of the pane only: the
    // cut row of any other is the first row of the grid to its right).
    void SetPaintsCutRow(BOOL bPaint);
    void SetRowCount(int nCount);
    int GetRowCount() const { return m_nRowCount; }
    void SetSymbolList(CStockList* pList) { m_pList = pList; }
    void SetRowOrder(const void* pRows, int nCount);
    void SetDisplayedLine(int nLine) { m_nLine = nLine; }
    int GetDisplayedLine() const { return m_nLine; }
    void SetSelectionMode(int nMode);
    int GetSelectionMode() const { return m_nSelMode; }
    int GetSelectedRow() const { return m_nSelRow; }
    void SetSortDirection(int nDirection) { m_nSortDir = nDirection; }
    int GetSortDirection() const { return m_nSortDir; }
    void SetLayoutMode(int nMode);
    void SetSuspended(BOOL bSuspended) { m_bSuspended = bSuspended; }
    BOOL SelectRow(int nRow);
    BOOL SelectNext();
    BOOL SelectPrevious();
    void RedrawRowIfChanged(int nRow);
    void EnableChangeTimer(BOOL bEnable);
    void StartTimer(UINT nID);
    void StopTimer(UINT nID);
    // The list index shown at a visible row; -1 beyond the list.
    int GetListIndexAt(int nRow) const;
    // One tick of the change-highlight timer at a given time (seconds).
    void ClearExpiredChanges(INT32 nNow);
    int GetHotRow() const { return m_nHotRow; }

    // Painting.
    void DrawHeaderCell(int nColumn, RECT* pCell, CDC* pDC) override;
    void EraseBackground(CDC* pDC, RECT* pClip) override;
    int GetTextHeight() override;
    void DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC) override;
    void DrawCell(int nRow, int nColumn, RECT* pCell, CDC* pDC) override;

protected:
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    CQuotePaneWnd* GetPane() const;
    int FieldAt(int nColumn) const;
    BOOL IsSymbolCell(int nRow, int nColumn) const;

    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    // Rows with data that are on screen now (rows once painted below the edge are not).
    int GetPaintedRowLimit() const override;
    DECLARE_MESSAGE_MAP()

    int m_nTopRow;
    int m_nRowCount;
    CStockList* m_pList;
    const void* m_pRowOrder;
    int m_nOrderCount;
    int m_nSelRow;
    int m_nSelMode;
    int m_nLine;
    int m_nSortDir;
    int m_nHotRow, m_nHotColumn;
    int m_nHotHeader;
    BOOL m_bSuspended;
    BOOL m_bTracking;
    CStockKey* m_pDrawStock;
};
