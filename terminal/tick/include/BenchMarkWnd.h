// CBenchMarkWnd: sub-window 26 of the symbol-detail pane, the day of a benchmark index: a header
// with its name, six quote cells and, for an index, the market's order-book totals, and under it
// the index's price line on the minute chart's axes. The index is the first symbol of the
// benchmark list ("TSE.TW" without one) whatever symbol the pane shows.
#pragma once

#include "TickChildWnd.h"

#include <memory>

class CFontEntry;
class CTickChartWnd;

class CBenchMarkWnd : public CTickChildWnd
{
    DECLARE_DYNCREATE(CBenchMarkWnd)
public:
    CBenchMarkWnd();
    ~CBenchMarkWnd() override;

    // The pane's operations.
    void DrawContent(CDC* pDC, const CRect& rcClient) override;
    void PrintDraw(CDC* pDC, int nScale) override;
    void OnSymbolChanged() override;
    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;
    void OnLayoutChange() override; // settings changed
    void OnShow(BOOL bShown) override;
    void RefreshNow() override; // the pane reloaded its data
    BOOL IsCursorInside() override;

    // Makes the benchmark's stock data object anew (null when the data manager has none).
    CStockKey* CreateBenchmarkKey();
    CStockKey* GetBenchmarkKey() const { return m_pBenchmark; }
    // The invalidation of a data notice of kind nKind (KNN_*) the benchmark accepted.
    void UpdateBenchmarkRegions(int nKind);
    // Stores a symbol in the settings (not while locked unless forced); 1 when taken.
    BOOL SetModeSymbol(LPCTSTR pszText, BOOL bForce);
    void UpdateTitleHover(CPoint pt);
    BOOL IsTitleHover() const { return m_bTitleHover; }
    const CRect& GetTitleRect() const { return m_rcTitle; }
    // The minute chart's state and operations, run on the benchmark; its window is a hidden
    // child the size of the chart area.
    CTickChartWnd& GetChart() const { return *m_pChart; }
    // The area under the header the chart takes, as the last layout left it.
    const CRect& GetChartArea() const { return m_rcChart; }

    // The chart's time mapping over its session table.
    int TimeToX(int left, int top, int right, int bottom, int t) const;
    int TimeToX(const CRect& rc, int t) const { return TimeToX(rc.left, rc.top, rc.right, rc.bottom, t); }

    // Chart drawing.
    void DrawSeries(CDC* pDC, const CRect& rcPrice);
    void DrawPriceAxis(CDC* pDC, const CRect& rcLabels, const CRect& rcPrice);
    void DrawPlainPriceAxis(CDC* pDC, const CRect& rcLabels, const CRect& rcPrice);
    void DrawSplitPriceAxis(CDC* pDC, const CRect& rcLabels, const CRect& rcPrice);

    // Header.
    void CalcTitleRect(CDC* pDC);
    void CalcTitleHeight(CDC* pDC);
    void CalcQuoteGridHeight(CDC* pDC);
    void CalcOrderBookHeight(CDC* pDC);
    int GetTitleHeight() const { return m_nTitleHeight; }
    int GetQuoteGridHeight() const { return m_nQuoteGridHeight; }
    int GetOrderBookHeight() const { return m_nOrderBookHeight; }
    BOOL DrawTitle(CDC* pDC, CRect& rcOut, const CRect& rcArea);
    BOOL DrawQuoteGrid(CDC* pDC, CRect& rcOut, const CRect& rcArea);
    BOOL DrawOrderBook(CDC* pDC, CRect& rcOut, const CRect& rcArea);
    CString GetFieldLabel(int nField);
    INT32 GetFieldText(int nField, CString& strText);
    // The cell width for the columns over the client width; gap and columns come back fitted.
    int FitColumns(int nLabelWidth, int nValueWidth, int& nGap, int& nColumns);
    int GetDigitWidth(CDC* pDC, BOOL bMeasure);
    // Largest label and value (with the room of its mark) of the quote cells; FALSE without data.
    BOOL MeasureQuoteCells(CDC* pDC, BOOL bHeight, int& nLabel, int& nValue);
    // Largest extent of texts in a font (height when bHeight); -1 without a font.
    int MeasureTexts(CDC* pDC, CFontEntry* pFont, const CString* pTexts, int nCount, BOOL bHeight);
    // The label and value column widths the quote grid and the order-book block share.
    BOOL MeasureQuoteColumns(CDC* pDC, int& nLabel, int& nValue);
    BOOL MeasureOrderBookColumns(CDC* pDC, int& nLabel, int& nValue);
    // Row height of the order-book block; -1 without data.
    int MeasureTextHeight(CDC* pDC);
    void DrawQuoteCell(CDC* pDC, const CRect& rcCell, int nField, int nLabelWidth, int nValueWidth);
    void DrawOrderBookCell(CDC* pDC, const CRect& rcCell, const CString& strText, COLORREF crText);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg LRESULT OnSymbolText(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

private:
    class CChartPane;
    class CChart;
    friend class CChart;

    // Shown or symbol changed: a fresh benchmark and the chart computed on it.
    void Rebuild();
    // The header heights measured and the chart's window sized to the area under them.
    void PlaceChart(CDC* pDC);
    // The chart area under a header of the stored heights (moved left on screen).
    CRect ChartAreaOf(CDC* pDC, const CRect& rcClient, BOOL bOrderBook, BOOL bShift);
    void SizeChart(const CRect& rcArea);
    void DrawHeaderAndChart(CDC* pDC, const CRect& rcClient, BOOL bPrint);
    void DrawChart(CDC* pDC, const CRect& rcArea, BOOL bPrint);
    // Hands the benchmark to the page (a click) or the main frame (a double click).
    BOOL HandTitleSymbol(CPoint pt, BOOL bMainFrame);
    void InvalidateChart();
    // Invalidates the client rows from nTop to nBottom; while the pane is hidden only marks it
    // for a redraw, FALSE then.
    BOOL InvalidateRows(LONG nTop, LONG nBottom);
    BOOL IsIndex() const;
    CFontEntry* GetHeaderFont(int nKind) const;
    // One row of cells of the header: the cells that fit, the next one stretched to the right.
    int CellRects(const CRect& rcArea, int nTop, int nBottom, int nCell, int nGap, int nFit, CRect* pCells);
    COLORREF GetQuoteValueColor(int nField, INT32 nRaw, COLORREF crDefault);

    CRect m_rcTitle;
    int m_nTitleHeight;
    int m_nQuoteGridHeight;
    int m_nOrderBookHeight;
    CStockKey* m_pBenchmark;
    BOOL m_bTitleHover;
    CRect m_rcChart;
    std::unique_ptr<CChartPane> m_pChartPane;
    std::unique_ptr<CTickChartWnd> m_pChart;
};
