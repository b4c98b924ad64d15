// CTickTSWnd: sub-window 3 of the symbol-detail pane, the trade list. One row per tick of tick
// list 1 of the pane's stock object, oldest first, under a header of column titles, with a flat
// scroll bar. It follows new ticks while the newest tick is in view and keeps the view while the
// user looks at older ticks.
#pragma once

#include "FlatScrollbar.h"
#include "TickChildWnd.h"

class CTickTSWnd : public CTickChildWnd
{
    DECLARE_DYNCREATE(CTickTSWnd)
public:
    enum
    {
        kMaxColumns = 7,
        kScrollBarId = 7600,
        kTickList = 1,
    };
    // Scroll state updates: new symbol, font change, new ticks, size change, refresh.
    enum { ScrollSymbol = 1, ScrollFont = 2, ScrollTicks = 3, ScrollSize = 4, ScrollRefresh = 5 };

    CTickTSWnd();
    ~CTickTSWnd() override;

    // The pane's operations.
    void Draw(CDC* pDC) override;
    void OnSymbolChanged() override;
    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;
    void OnLayoutChange() override;
    void OnColorsChanged() override;
    void OnShow(BOOL bShown) override;
    void RefreshNow() override;
    void PrintDraw(CDC* pDC, int nScale) override;
    void SyncToTick(int nTick) override;

    // The list's geometry and cells.
    virtual void GetListRect(CRect& rc, CDC* pDC, BOOL bReserveBar);
    virtual void GetHeaderRect(CRect& rc, CDC* pDC, BOOL bReserveBar);
    virtual void DrawTickCell(CDC* pDC, const CRect& rcCell, int nTick, int nField, int nRight, int nType);
    virtual BOOL MeasureTickColumns(BOOL bTitles, BOOL bTicks);
    virtual void FitTickText(CDC* pDC, CString& strText, const CRect& rcCell, BOOL bDigits);

    void UpdateTickScroll(int nMode);
    // Whether the ticks overflow the rows of a list height (bCount: against the tick count, else
    // against the last tick index).
    BOOL IsListOverflowing(CDC* pDC, int nListHeight, BOOL bCount);
    CRect GetScrollBarRect() const;
    // First and last tick to draw; FALSE when none.
    BOOL GetVisibleTicks(CDC* pDC, int& nFirst, int& nLast);

    // Number of ticks of the list (0 without a stock object or list); row height; visible rows.
    int GetTickCount() const;
    int GetRowHeight(CDC* pDC);
    int GetVisibleRows(CDC* pDC);
    // The column fields of the symbol's type; their number.
    virtual int GetColumns(int* pFields) const;
    static CString GetColumnTitle(int nField, int nType);

    int GetLastTick() const { return m_nLastTick; }
    int GetColumnWidth(int nColumn) const { return nColumn >= 0 && nColumn < kMaxColumns ? m_widths[nColumn] : 0; }
    BOOL IsRangeSet() const { return m_bRangeSet; }
    int GetScrollPos() const { return m_nPos; }
    int GetScrollPage() const { return m_nPage; }
    CFlatScrollbar& GetScrollBar() { return m_scroll; }

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    DECLARE_MESSAGE_MAP()

    void DrawList(CDC* pDC, const CRect& rcClient, const CRect& rcClip);
    // What Draw and PrintDraw paint: the list here.
    virtual void DrawAll(CDC* pDC, const CRect& rcClient, const CRect& rcClip);
    // The scroll bar into a printed page, when the range is set.
    virtual void PrintScrollBar(CDC* pDC, int nScale);
    void ResetWidths();
    void ClearScroll(BOOL bHide);
    void ApplyScroll();
    void ShowNewTicks();
    void RepaintNewestRow();
    // Invalidates the list rows from nFromRow down (the whole list area for 0) and updates.
    void InvalidateListFrom(int nFromRow);
    void ApplyPosition(int nPos);

    int m_nLastTick;
    int m_widths[kMaxColumns];
    CFlatScrollbar m_scroll;
    BOOL m_bRangeSet;
    int m_nMax, m_nPage, m_nPos;
};
