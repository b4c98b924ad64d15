#pragma once
// CRowListWnd: the owner-drawn marquee under every marquee display. One row of items scrolls
// from right to left on a 20 ms ticker (message 0x403; a burst of queued ticks makes one step),
// wraps round, is refilled before its end comes into view and trimmed at its start; it stops
// while the mouse rests on an item, follows a drag on empty space, and gives hit codes
// (segment * 10000 + item * 10 + part), tooltips, cursors and context menus. Subclasses create
// the items and fill the row.
#include <afxwin.h>

#include <vector>

#include "MarqueeItem.h"
#include "MarqueeSpeed.h"
#include "TimerThread.h"

class CColorSet;
class CFontEntry;

typedef std::vector<CMarqueeItem*> CMarqueeItemArray;

class CRowListWnd : public CWnd
{
public:
    enum
    {
        kSegments = 9,
        kSegmentGap = 20,
        kTickMessage = WM_USER + 3,
        kTickPeriod = 20,
        kTrimAt = 10
    };

    CRowListWnd();
    ~CRowListWnd() override;

    using CWnd::Create;
    BOOL Create(CWnd* pParent, int nIgnored, UINT nID);

    int SetRunning(int nRunning) { return m_nRunning = nRunning; }
    int GetRunning() const { return m_nRunning; }
    BOOL IsStarted() const { return m_bStarted; }
    void Pause(BOOL bPause);
    BOOL IsPaused() const { return m_bPaused; }
    BOOL SetSuspended(BOOL bSuspended);
    BOOL GetSuspended() const { return m_bSuspended; }
    void Clear();
    void PaintBuffered(CDC* pDC);
    void DrawTo(CDC* pDC);

    CMarqueeSpeed& GetSpeed() { return m_speed; }
    CTimerThread& GetTicker() { return m_ticker; }
    int GetScrollOffset() const { return m_nScrollOffset; }
    int GetHotCode() const { return m_nHotCode; }
    int GetTotalWidth() const;
    int GetSegmentCount() const { return m_nSegmentCount; }
    const CMarqueeItemArray& GetItems(int nSegment) const { return m_segments[nSegment]; }
    // The hit code at a client point; 0 for none.
    int HitTest(int x, int y);
    // The item of a hit code; null for none.
    CMarqueeItem* GetItemByCode(int nCode);
    // The y of every item's origin.
    int GetTop();
    // One tick of the ticker, as message 0x403 runs it.
    void OnTick();

    // Virtual operations, in this order.
    virtual void Refill();
    virtual void CopyItems(CMarqueeItemArray& dest, const CMarqueeItemArray& src);
    virtual void DeleteItems(CMarqueeItemArray& arr);
    virtual BOOL CreateItems(CMarqueeItemArray& arr, int nCount);
    virtual BOOL CreateFirstItems(CMarqueeItemArray& arr);
    virtual void MeasureLine(int nSegment);
    virtual void OnContextMenuNoItem(CWnd* pParent, int x, int y);
    virtual CFont* GetFont(int nKind);
    virtual CFontEntry* GetFontEntry(int nKind);
    virtual HCURSOR LoadItemCursor(UINT nID);
    virtual void DrawContent(CDC* pDC, const RECT& clip, int x0);
    virtual void EraseBackground(CDC* pDC);
    virtual void TrimScrolledItems(CMarqueeItemArray& arr);
    virtual void AppendItems(CMarqueeItemArray& arr);

    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // A new item of the list's item class; null when it cannot be made.
    virtual CMarqueeItem* NewItem();
    // The colour scheme of the main frame that holds the list.
    CColorSet* GetColors();
    void Start();
    // Deletes the items of every used segment and empties the arrays and widths.
    void DropAllItems();
    void ScrollBy(int nOld);
    void SetHot(int nCode);
    // Paints the content tiled every total width over a rectangle in client coordinates.
    void DrawTiles(CDC* pDC, const RECT& rcClient);

    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnPaint();
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnCancelMode();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnTickMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

    CMarqueeItemArray m_segments[kSegments];
    int m_nSegmentWidth[kSegments];
    CMarqueeSpeed m_speed;
    CTimerThread m_ticker;
    int m_nSegmentCount;
    int m_nScrollOffset;
    int m_nHotCode;
    int m_nPressedCode;
    BOOL m_bDragging;
    BOOL m_bSuspended;
    HCURSOR m_hItemCursor;
    HCURSOR m_hEmptyCursor;
    int m_nDragLastX;
    int m_nDragLastY;
    BOOL m_bStarted;
    int m_nRunning;
    BOOL m_bPaused;
    int m_nTickCount;
    BOOL m_bCaptured;
};
