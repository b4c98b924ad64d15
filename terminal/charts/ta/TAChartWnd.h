// CTAChartWnd: the K-line chart of the K-line pane for the main-chart types 0 (close line),
// 1 (candles), 2 (OHLC bars) and 5 (no main chart): a title line, the main panel, up to six
// sub-chart panels (the last may be the news list), the value axis at the right and the time
// axis at the bottom. The engine holds the data and draws; the window lays out the panels,
// chooses the bar slots shown (start..end of total, with empty slots right of the newest bar)
// and decides when to reload.
//   TAChartWnd.cpp        creation, the pane's notifications, market-data events
//   TAChartWndLayout.cpp  title, axes and panel layout
//   TAChartWndPaint.cpp   painting through an off-screen bitmap, printing
//   TAChartWndRange.cpp   visible range, reload, rescale, scrolling, keys, zoom, resizing
#pragma once

#include "TABaseWnd.h"
#include "TANewsPanelWnd.h"
#include "TAObj.h"
#include "ToolYValueWnd.h"

class CColorSet;
class CFontEntry;

#define TACHART_PANELS 7
#define TACHART_NEWS_ID 9090
#define TACHART_LABEL_ID 8868
#define TACHART_ZOOM_NARROWER 8552
#define TACHART_ZOOM_WIDER 8553
#define TACHART_ZOOM_RESET 8554

class CTAChartWnd : public CTABaseWnd
{
    DECLARE_DYNCREATE(CTAChartWnd)
public:
    CTAChartWnd();
    ~CTAChartWnd() override;

    using CTABaseWnd::GetPlotRect;

    // The pane's operations.
    void InitChart() override;
    void OnDataNotify(int nCode, LPARAM lRecord, int nChanged) override;
    void OnSymbolChange() override;
    void OnWatchListChange() override;
    void ReloadData() override;
    void OnServiceNotify(int nValue) override;
    void OnFontChange() override;
    void OnTitleChange() override;
    void OnFreqChange() override;
    void OnIndicatorChange() override;
    void ApplySettings(CKChartModeData* pNew, int nChanged) override;
    void OnHScroll(UINT nCode, UINT nPos, CWnd* pScrollBar) override;
    void OnKey(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void Redraw() override;
    void OnZoomCommand(UINT nID) override;
    int WantsChar(const MSG* pMsg) override;
    int HasVScrollBar() override { return 0; }
    void MeasureTitle(RECT* pRect) override;
    int SetStockKey(CStockKey* pKey) override;
    void LayoutChart(int nLeft, int nTop, int nRight, int nBottom) override;
    void GetPanelRect(int nPanel, RECT* pRect) override;
    void ClearPanelHeights(CKChartModeData* pMode) override;
    RECT* GetPlotRect(RECT* pRect) override;
    int Rescale(int bForce, int* pChanged) override;
    // Reloads and sets the scroll bar; 0 without settings or stock object or when the load fails.
    virtual int ReloadAll();

    // Panel layout over the plot rectangle; bStore writes the heights back as the stored ones.
    void LayoutPanels(BOOL bStore);

    // State read by the pane and the tests.
    int GetStart() const { return m_nStart; }
    int GetEnd() const { return m_nEnd; }
    int GetVisible() const { return m_nVisible; }
    int GetExtra() const { return m_nExtra; }
    int GetTotal() const { return m_nTotal; }
    int GetBarSpacing() const { return m_nBarSpacing; }
    int GetPanelCount() override { return m_nPanelCount; }
    int GetActivePanel() const { return m_nActivePanel; }
    const CRect& GetTitleArea() const { return m_rcTitleArea; }
    const CRect& GetPlotArea() const { return m_rcPlot; }
    const CRect& GetPanelArea(int i) const { return m_rcPanels[i]; }
    const CRect& GetNewsRect() const { return m_rcNews; }
    const CRect& GetTimeAxisRect() const { return m_rcTimeAxis; }
    const CRect& GetValueAxisRect() const { return m_rcValueAxis; }
    CTAObj& GetEngine() { return m_engine; }
    CTANewsPanelWnd& GetNewsPanel() { return m_news; }
    // Selects a panel (0 main, 1-6 sub-charts in display order); 1 for 0 without a main chart.
    void SelectPanel(int nPanel);

    // The slot rules: the slots that fit a plot width and the empty slots kept for a count.
    static int CalcVisible(int nPlotWidth, int nBarWidth);
    static int CalcExtra(int nFreq, int nVisible);

protected:
    // Range and loading (TAChartWndRange.cpp).
    BOOL Reload(CStockKey* pKey, int nFreq);
    void ComputeLoadWindow(int nN, int& nCount, int& nOffset) const;
    // Loads the shown window of the nN bars (moved by nShift) and the indicators' series; TRUE when
    // both loaded.
    BOOL LoadShownWindow(CStockKey* pKey, CKChartModeData* pMode, int nFreq, int nN, int nShift);
    int FitRange(int nN);
    BOOL LoadIndicatorSeries(CStockKey* pKey, CKChartModeData* pMode, int nFreq);
    BOOL CalcIndicators(CStockKey* pKey, int nStart, int nEnd);
    void UpdateScrollBar();
    BOOL Scroll(int nDelta);
    BOOL MoveRange(int nNewStart, int nNewEnd);
    void Zoom(UINT nID);
    int PlotWidth() const { return m_rcPlot.Width(); }
    int BarWidth();
    void LiveUpdate(int nCode);
    void OnTickListChanged(LPARAM lRecord, const SCROLLINFO& si);
    // The newest bar's column, from the plot top to the bottom of the time axis.
    CRect NewBarColumn();
    // Invalidates the newest bar's column and, for a trade, the legends that changed.
    void InvalidateUpdateAreas(BOOL bTick);
    void PlaceChildren();
    void DataRepaint();

    // Paint and scaling through the engine (TAChartWndPaint.cpp).
    int RescaleRanges(CStockKey* pKey, CKChartModeData* pMode, int bForce, int* pChanged);
    void RescaleLegends();
    void DrawChart(CDC* pDC, const CRect& rcClient) override;
    CRect AxisStrip(const CRect& rcPanel, int nTextHeight, BOOL bLast) const;
    CColorSet* GetColors();

    // Helpers.
    BOOL IsNewsShown(CKChartModeData* pMode, int nFreq);
    void ComputeOverlayFlag();
    void RelayoutAll(BOOL bStore);
    CFontEntry* GetSmallDigitFont();
    void StorePanelHeights(CKChartModeData* pMode, int nFreq, const int* pHeights, const int* pEntries, int n,
                           BOOL bMain);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    DECLARE_MESSAGE_MAP()

    CTANewsPanelWnd m_news;
    CToolYValueWnd m_valueLabel;
    CToolYValueWnd m_timeLabel;
    CTAObj m_engine;

    int m_nStart;
    int m_nEnd;
    int m_nVisible;
    int m_nExtra;
    int m_nTotal;
    int m_nBarSpacing;
    int m_nPanelCount;
    int m_nSplitter;
    CRect m_rcPlot;
    CRect m_rcTitleArea;
    CRect m_rcPanels[TACHART_PANELS];
    CRect m_rcNews;
    CRect m_rcTimeAxis;
    CRect m_rcValueAxis;
    CRect m_rcLive;
    CRect m_rcLegends[TACHART_PANELS];
    CRect m_rcDragBand;
    CRect m_rcDragLine;
    int m_nDragging;
    int m_nTitleHot;
    int m_nOverlayOn;
    double m_dMainMax;
    double m_dMainMin;
    double m_dSubMax[6];
    double m_dSubMin[6];
    int m_nSubFlag[6];
    int m_nOverSplitter;
    int m_nHadMain;
    int m_nActivePanel;
    int m_nLastWidth;
    int m_nLastHeight;
    int m_nMoved;
    // Live updates: extend the calculation by the new bars (1) or calculate in full (0).
    int m_nExtendCalc;
    // The entry index of each sub-chart panel 1-6 (-1 none).
    int m_nPanelEntry[TACHART_PANELS];
    // Forces the next news refresh.
    int m_nNewsForce;
    int m_nNewsLowerDate;
    // The next main-panel range starts afresh (new data loaded).
    int m_nResetRange;
};
