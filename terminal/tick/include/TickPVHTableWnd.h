// CTickPVHTableWnd: sub-window 4 of the symbol-detail pane, the price-volume table: the levels of
// the price-volume array as price and volume cells, highest price first, flowing like newspaper
// columns over as many column pairs as the width holds. CTickPVHTableWnd1 (sub-window 21) lists
// the same levels in volume order, largest first.
#pragma once

#include "TickPVHWnd.h"

class CFontEntry;

// What a drawing of the table works out.
struct TickPVHTableMetrics
{
    int nPriceWidth = 0;
    int nVolumeWidth = 0;
    int nHeaderHeight = 0;
    int nRowHeight = 0;
    int nPairs = 0;   // column pairs side by side
    int nRows = 0;    // rows per column
    int nMargin = 0;
    int nGap = 2;     // between rows
};

class CTickPVHTableWnd : public CTickPVHWnd
{
    DECLARE_DYNCREATE(CTickPVHTableWnd)
public:
    CTickPVHTableWnd();
    ~CTickPVHTableWnd() override;

    // Rows in reverse index order here (highest price first), in index order in the volume table.
    virtual void DrawTable(CDC* pDC, const RECT& rcUpdate);

    void UpdateScroll(BOOL bRecentre) override;

    void OnLayoutChange() override;

    BOOL GetTableMetrics(CDC* pDC, TickPVHTableMetrics& m);
    void MeasureRows(CDC* pDC, CFontEntry* pFont, int& nPriceWidth, int& nVolumeWidth, int& nRowHeight);
    BOOL GetRowTexts(int nIndex, CString& strPrice, CString& strVolume);
    void DrawHeader(CDC* pDC, CFontEntry* pFont, const CRect& rcPrice, const CRect& rcVolume);
    void DrawRow(CDC* pDC, CFontEntry* pFont, const CRect& rcPrice, const CRect& rcVolume, int nIndex);
    int GetCentredScrollPos(int nVisible);

    // The level index of a row (h counted from the first row of the first pair).
    virtual int RowToIndex(int nRow, int nCount) const { return nCount - 1 - nRow; }

    int GetScrollPos() const { return m_nPos; }
    int GetScrollPage() const { return m_nPage; }
    int GetScrollMax() const { return m_nMax; }
    BOOL IsScrollSet() const { return m_bScrollSet; }

protected:
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()

    void DrawSupported(CDC* pDC, const CRect& rcClient, const CRect& rcUpdate) override;
    void DrawRows(CDC* pDC, const CRect& rcArea, const RECT& rcUpdate);

    BOOL m_bScrollSet;
    int m_nMax, m_nPage, m_nPos;
};

class CTickPVHTableWnd1 : public CTickPVHTableWnd
{
    DECLARE_DYNCREATE(CTickPVHTableWnd1)
public:
    CTickPVHTableWnd1();
    int RowToIndex(int nRow, int) const override { return nRow; }
};
