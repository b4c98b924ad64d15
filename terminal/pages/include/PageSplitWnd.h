// CPageSplitWnd: the split window of a page view: its cells are pane frames. It zooms one cell,
// keeps the last ten splitter moves for undo, holds back the panes' repaints while a splitter is
// dragged and reports its changes to the page view.
#pragma once

#include "OVSplitWnd.h"

class IPageCells;

class CPageSplitWnd : public COVSplitWnd
{
    DECLARE_DYNCREATE(CPageSplitWnd)
public:
    enum { MaxUndo = 10 };

    CPageSplitWnd();
    ~CPageSplitWnd() override;

    void Zoom(CWnd* pCell, BOOL bOn);
    BOOL IsZoomed() const { return m_pZoomedCell != NULL; }
    CWnd* GetZoomedCell() const { return m_pZoomedCell; }

    void PushUndoSnapshot();
    void Undo();
    BOOL CanUndo() const { return m_nUndoCount > 0; }
    int GetUndoCount() const { return m_nUndoCount; }
    void ClearUndo();
    int IsTracking() const { return GetTrackingState(); }

protected:
    struct Snapshot
    {
        CWnd* pWnds[MaxPanes];
        RECT rects[MaxPanes];
    };

    IPageCells* GetPageCells() const;
    BOOL IsPageEditable() const;
    void SuspendPanes(BOOL bSuspend);

    void OnAction(int nAction) override;
    void OnDrawPaneBorder(CDC* pDC, CWnd* pWnd, const CRect& rect) override;

    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

    CWnd* m_pZoomedCell;
    RECT m_rcZoomSaved;
    CPtrArray m_undo;
    int m_nUndoCount;
};
