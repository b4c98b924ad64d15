// CTickHoverGridWnd: the column grid under the list grids of the symbol-detail sub-windows. It
// follows the row under the mouse (a mouse-leave or the 200-millisecond hover timer finding the
// cursor elsewhere ends it), shows a tooltip per row and hands the wheel to its parent.
#pragma once

#include "ColumnGridWnd.h"

class CTickHoverGridWnd : public CColumnGridWnd
{
public:
    enum { HoverTimer = 1, HoverPeriod = 200, TipBase = 100 };

    CTickHoverGridWnd();
    ~CTickHoverGridWnd() override;

    // The grid window with tooltips on and the hover timer running; FALSE when it was not made.
    BOOL CreateHoverGrid(CWnd* pParent, RECT rect, UINT nID);
    void SetHoverTimer(BOOL bOn);
    BOOL IsHoverTimerOn() const { return m_bHoverTimer; }
    // The visible row under the mouse; -1 for none.
    int GetHotRow() const { return m_nHotRow; }
    // The rows that hold data from the top of the grid.
    virtual int GetFilledRowCount() const = 0;
    // A visible row's tooltip; empty for none.
    virtual CString GetRowTip(int nRow) = 0;

protected:
    // The hot row changed (old and new, -1 for none); the base repaints both.
    virtual void OnHotRowChanged(int nOld, int nNew);
    // The filled row under a point that becomes hot; -1 for none. The base takes any cell.
    virtual int HitTestHotRow(CPoint point);
    void SetHotRow(int nRow);
    int GetPaintedRowLimit() const override { return GetFilledRowCount(); }

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM, LPARAM);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnDestroy();
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    DECLARE_MESSAGE_MAP()

    int m_nHotRow;
    BOOL m_bTracking;
    BOOL m_bHoverTimer;
};
