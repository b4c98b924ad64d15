// CBidAskQuoteTable: the lower cell of the bid/ask split window: the order statistics in one row a
// bar (oldest at the top) with thirteen columns (time, lots, orders, averages and the relation of
// buy, sell and trade in each group), a cumulative row at the bottom and a flat scroll bar.
#pragma once

#include "BidAskSeries.h"
#include "ChildPaneSplitWnd.h"
#include "FlatScrollbar.h"

class CBidAskModeData;
class CBidAskPaneWnd;
class CFontEntry;

enum
{
    IDC_BIDASK_SCROLL = 8058,
    kBidAskColumns = 13,
};

class CBidAskQuoteTable : public CChildPaneSplitWnd
{
    DECLARE_DYNCREATE(CBidAskQuoteTable)
public:
    CBidAskQuoteTable();
    ~CBidAskQuoteTable() override;

    // Operations of the split window.
    void FollowNewest();
    void ResetToNewest();
    // A new entry came: the rectangle to repaint (empty while the user has scrolled back).
    void OnNewEntry(CRect& rcRepaint);
    BOOL IsScrolledBack() const;
    void OnColorChange();
    void OnFontChange();
    int DrawTo(CDC* pDC, int nScale);

    // The string id of the relation of buy, sell and trade (40224-40236).
    static UINT RelationLabelId(double dBuy, double dSell, double dTrade);
    // A value of entry e and field f by the data mode; FALSE without one.
    BOOL RowValue(int e, int nField, double& dValue) const;
    // The bar number of an entry and the entry nBars bars before it.
    int BarOf(int e) const;
    int StepBack(int e, int nBars) const;
    int RowsThatFit() const;

    // Paints the whole client into a DC.
    void Paint(CDC* pDC, const CRect& rcClient);
    // After a paint: whether column c was shown, its rectangle, and the entry of each row drawn.
    BOOL IsColumnShown(int c) const { return c >= 0 && c < kBidAskColumns && m_bColShown[c]; }
    const CRect& GetColumnRect(int c) const { return m_rcCols[c]; }
    const std::vector<int>& GetRowEntries() const { return m_rowEntries; }
    int GetAnchor() const { return m_nAnchor; }
    int GetScrollPosition() const { return m_si.nPos; }
    BOOL IsScrollBarShown() const { return m_bScrollShown; }
    int GetRowHeight() const;
    CFlatScrollbar& GetScrollBar() { return m_scroll; }
    CBidAskSeries& GetEntries() { return m_entries; }

    CBidAskPaneWnd* GetPane() const;
    CBidAskModeData* GetModeData() const;
    COLORREF Color(int nEntry) const;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    void Reload();
    void Relayout();
    void SetScroll();
    void Scroll(int nCode, int nThumb);
    int FirstPageEntry(int nBars) const;
    int Newest() const { return m_entries.GetCount() - 1; }
    void MeasureColumns(CDC* pDC);
    void LayoutHeader(CDC* pDC, int cxClient);
    CString CellText(int c, int e, int* pColor) const;
    CString CumulativeText(int c, int e) const;
    void DrawRelation(CDC* pDC, const CRect& rc, UINT nLabel);
    CFontEntry* Font(int nKind, BOOL bSmaller) const;
    int FontHeight(int nKind, BOOL bSmaller) const;
    CString FormatCount(double d) const;

    CFlatScrollbar m_scroll;
    CBidAskModeData* m_pCreateMode;
    CBidAskSeries m_entries;
    int m_nAnchor;
    int m_nPrevEntry;
    int m_nClientHeight;
    SCROLLINFO m_si;
    BOOL m_bScrollShown;
    BOOL m_bColShown[kBidAskColumns];
    int m_nColWidth[kBidAskColumns];
    CRect m_rcCols[kBidAskColumns];
    std::vector<int> m_rowEntries;
};
