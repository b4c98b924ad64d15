#pragma once
// COVSplitWnd: a window laid out as up to 32 rectangular cells, each holding one child window of
// a class given at creation. Between cells run split bars of the area's bar width; around them a
// border. The cells always tile the client area without gaps: a cell is divided into halves or
// thirds, merged into the neighbours on one side, and the bars between cells are dragged with
// the mouse. Changes are reported through OnAction.
#include <afxwin.h>

#include "ovUI.h"

// Action codes reported by OnAction.
enum
{
    OVSPLIT_RESIZED = 0, // the window was resized and the cells scaled with it
    OVSPLIT_MERGED = 1,  // a cell was removed and its area given to neighbours
    OVSPLIT_SPLIT = 2,   // a cell was divided
    OVSPLIT_DRAGGED = 3  // a split bar was dragged to a new place
};

class COVSplitWnd : public CWnd
{
    DECLARE_DYNCREATE(COVSplitWnd)

public:
    enum { MaxPanes = CArea::kMaxCells };

    COVSplitWnd();
    virtual ~COVSplitWnd();

    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);

    // Creates one cell window of pClass per cell of the area, cell i with create parameter
    // params[i] (passed as the window's creation parameter). The area's size is the layout size:
    // the cells are scaled to the client size. 0 when the area is not valid or a cell fails.
    BOOL CreatePanes(const CArea& area, void* const* params, CRuntimeClass* pClass);

    // Split types: 0 two parts one above the other, 1 two parts side by side, 2 three parts one
    // above the other, 3 three parts side by side. The cell keeps the first part.
    BOOL CheckCanSplit(CWnd* pWnd, int nType) const;
    BOOL CanSplit(CWnd* pWnd, int nType) const;
    BOOL Split(CWnd* pWnd, int nType, void* param);
    BOOL Split3(CWnd* pWnd, int nType, void* param1, void* param2);

    // Merge types: the cell's area goes to the cells 0 above it, 1 below it, 2 left of it,
    // 3 right of it; they must cover exactly the cell's side. The cell's window is destroyed.
    BOOL CanMergedBy(CWnd* pWnd, int nType) const;
    BOOL MergedBy(CWnd* pWnd, int nType);

    // Sorts the cells top to bottom, then left to right, after windows were moved.
    void ResortPanes();

    int GetPaneCount() const { return m_nCount; }
    CWnd* GetPane(int i) const { return i >= 0 && i < m_nCount ? m_pPanes[i] : NULL; }
    CRect GetPaneRect(int i) const;
    int FindPane(const CWnd* pWnd) const;
    int GetBorderWidth() const { return m_nBorderWidth; }
    int GetBarWidth() const { return m_nBarWidth; }
    // Non-zero while a split bar is dragged.
    int GetTrackingState() const { return m_nTracking; }
    // The bar under a client point: its rectangle; FALSE when the point is on no bar.
    BOOL HitTestBar(CPoint pt, CRect* pBar) const;

protected:
    // In this order after the window's own.
    virtual void OnAction(int nAction);
    virtual void OnDrawPaneBorder(CDC* pDC, CWnd* pWnd, const CRect& rect);
    virtual void OnInvertTracker(const CRect& rect);

    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnCancelMode();
    DECLARE_MESSAGE_MAP()

    // Moves every cell window to its rectangle.
    void PlacePanes();
    // Moves one cell window to its rectangle, without z-order change.
    void PlacePane(int i);

    // The cell state, in client coordinates; m_cx and m_cy are the size the cells fill.
    int m_nCount;
    RECT m_rcPanes[MaxPanes];
    CWnd* m_pPanes[MaxPanes];
    int m_cx;
    int m_cy;
    int m_nBarWidth;
    int m_nBorderWidth;
    int m_nMinSize;

    // Splitter drag: 1 dragging a vertical bar (moves left and right), 2 a horizontal one.
    int m_nTracking;

private:
    struct BarLine
    {
        BOOL bVertical;
        int nPos;          // the first pixel of the bar
        int nFrom, nTo;    // extent along the bar
        DWORD dwBefore;    // cells ending at the bar (bit per cell)
        DWORD dwAfter;     // cells starting after the bar
        int nMin, nMax;    // the range nPos may take
    };
    BOOL FindBar(CPoint pt, BarLine& bar) const;
    CRect BarRect(const BarLine& bar, int nPos) const;
    CWnd* CreatePaneWnd(CRuntimeClass* pClass, void* param, const RECT& rc);
    BOOL SplitInto(CWnd* pWnd, int nType, void* const* params, int nParts);
    BOOL SplitParts(int nIndex, int nType, int nParts, RECT* pParts) const;
    DWORD MergeNeighbours(int nIndex, int nType) const;
    void ScaleTo(int cx, int cy);
    void EndTracking(BOOL bApply, CPoint point);

    CRuntimeClass* m_pPaneClass;
    BarLine m_track;
    int m_nTrackPos;
    int m_nTrackOffset;

protected:
    // Pane-by-pane creation for derived split windows: TakeArea copies the geometry (no panes
    // yet, FALSE when panes exist or the area is not valid); SetPaneClass names the class of the
    // next pane; CreatePaneWindow makes pane i (the next one) in cell i of the taken area with
    // the parameter, NULL on failure (panes made before stay); FinishPanes fits them to the client.
    BOOL TakeArea(const CArea& area);
    void SetPaneClass(CRuntimeClass* pClass) { m_pPaneClass = pClass; }
    CWnd* CreatePaneWindow(int i, void* param);
    void FinishPanes();
    const CArea& GetTakenArea() const { return m_area; }

private:
    CArea m_area;
};
