// CTickTSHKModuleWnd: the Hong Kong page's trade list: a trend strip ("走勢" and the recent up and
// down moves) instead of the column titles, four columns for stocks (time to the minute, price,
// volume, cumulative volume), the limit and side colours, and a repaint twice a second while a
// cell still shows "--".
#pragma once

#include "TickTSWnd.h"

class CTickTSHKModuleWnd : public CTickTSWnd
{
    DECLARE_DYNCREATE(CTickTSHKModuleWnd)
public:
    CTickTSHKModuleWnd();
    ~CTickTSHKModuleWnd() override;

    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;
    void RefreshNow() override;
    void GetListRect(CRect& rc, CDC* pDC, BOOL bReserveBar) override;
    void GetHeaderRect(CRect& rc, CDC* pDC, BOOL bReserveBar) override; // no height: no titles
    void DrawTickCell(CDC* pDC, const CRect& rcCell, int nTick, int nField, int nRight, int nType) override;
    BOOL MeasureTickColumns(BOOL bSamples, BOOL bTicks) override;
    int GetColumns(int* pFields) const override;

    // The trend strip: the client less 3 on every side, 2 more on the left, 18 more on the right,
    // its bottom at the line height + 3.
    CRect GetTrendRect(CDC* pDC);
    // A cell's text and colours (text, background), without drawing it.
    void GetCellText(int nTick, int nField, CString& strText, int* pnFore, int* pnBack);

    // Every 500 ms from the page: repaints at once while a repaint is pending.
    void PulseRepaint();
    BOOL IsRepaintPending() const { return m_bPending; }
    int GetColumnCount() const { return m_nColumns; }

protected:
    void DrawTrend(CDC* pDC, const CRect& rcTrend);
    void DrawAll(CDC* pDC, const CRect& rcClient, const CRect& rcClip) override;
    void PrintScrollBar(CDC* pDC, int nScale) override;

    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnToolDataChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int m_nColumns;
    BOOL m_bPending;
};
