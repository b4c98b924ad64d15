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
//   TAChartWndTools.cpp   mouse, panel keys and borders, crosshair labels, the tools' services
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
#define TACHART_TITLE_TIMER 8865

class CTAChartWnd : public CTABaseWnd
{
    DECLARE_DYNCREATE(CTAChartWnd)
public:
    CTAChartWnd();
    ~CTAChartWnd() override;

    using CTABaseWnd::GetPlotRect;

    // The pane's operations.
    void InitChart() override;
    void OnDataNotify(const CQuoteNotice& notice, int nChanged) override;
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
    // Hands the news panel its source: the date of the cursor bar (the newest shown bar without
    // a drawing tool), the days it covers and the kind of news; only when they changed unless
    // forced.
    void RefreshNews(BOOL bForce);
    // The chart, then the news panel at its offset when it is shown.
    void PrintTo(CDC* pDC, int nOffset) override;
    // Selects a panel (0 main, 1-6 sub-charts in display order); 1 for 0 without a main chart.
    void SelectPanel(int nPanel);

    // The drawing tools' services (TAChartWndTools.cpp).
    int GetToolFlags() override { return TOOLWND_KLINE; }
    BOOL GetPlotRect(CRect& rc, int nPanel) override;
    int GetPanelKey(int nPanel, CString& strKey) override;
    int FindPanel(LPCTSTR pszKey) override;
    void NormalizeKey(CString& strKey) override;
    int HitTestPanel(CPoint pt, PanelInfo* pInfo, BOOL bYOnly) override;
    BOOL GetPanelInfo(int nPanel, PanelInfo& info) override;
    BOOL PointToChart(int nPanel, CPoint pt, ChartPos& pos) override;
    BOOL FormatValue(int nPanel, double dValue, CString& strText) override;
    BOOL ChartToPointEx(int nPanel, CPoint& pt, const ChartPos& pos, BOOL bClamp, BOOL bVisible) override;
    BOOL ChartToPoint(int nPanel, const ChartPos& pos, CPoint& pt) override;
    BOOL LocateByDateTime(int nPanel, int nFreq, int nDate, int nTime, double dValue, ChartPos& pos,
                          BOOL& bVisible) override;
    BOOL StepPosition(int nPanel, const ChartPos& from, ChartPos& to, int nBarStep, int nPixelStep, int& nNewPanel,
                      BOOL& bEnteredAbove, BOOL& bEnteredBelow) override;
    int GetInspectItems(int nPanel, const ChartPos& pos, std::vector<InspectItem>& items) override;
    int MarkInspectedBar(const ChartPos& pos, int nFreq, int nPanel) override;
    void FormatPositionText(int nPanel, const ChartPos& pos, CString& strText) override;
    void InvalidatePanel(int nPanel, LPCTSTR pszKey) override;
    void RefreshData() override;
    void ShowValueLabel(double dValue, int nPanel, const ChartPos& pos, COLORREF clr, BOOL bShow) override;
    void UpdateFollowLatest(int nPanel, int nDate, int nTime, int nFlag, double dValue) override;
    int GetBarSpacing() override;
    void SetupFontSetting(CFontSetting& setting) override;
    void OnInspectorMode(BOOL bOn) override;
    void OnMouseHover(int x, int y) override;
    // Hands the tool the value of the newest bar of its panel; FALSE without one.
    BOOL GetToolValue(BOOL bNotify, int nNotifyFlag);
    // After new bars: a tool that had the newest value gets it again (the inspector with a notice).
    void HandNewestValue();
    // The crosshair labels from the last value tip.
    void UpdateCrosshairLabels();
    // Maximises the selected panel, or returns every panel to normal.
    void ToggleMaximize();
    // The splitter under a point (the 2-pixel band below a panel), -1 for none.
    int HitTestSplitter(CPoint pt) const;
    // Whether the last screen point taken lay right of the newest loaded bar.
    int IsBeyondLast() const { return m_nBeyondLast; }
    int IsTitleHot() const { return m_nTitleHot; }
    int IsDragging() const { return m_nDragging; }
    CToolYValueWnd& GetValueLabel() { return m_valueLabel; }
    CToolYValueWnd& GetTimeLabel() { return m_timeLabel; }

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
    void OnTickListChanged(const CQuoteNotice& notice, const SCROLLINFO& si);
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
    // A panel of the chart at least one small digit high: points map into it.
    BOOL IsMappedPanel(int nPanel);
    void StorePanelHeights(CKChartModeData* pMode, int nFreq, const int* pHeights, const int* pEntries, int n,
                           BOOL bMain);

    // Panel borders and keys (TAChartWndTools.cpp).
    void StartDrag(int nSplitter);
    void EndDrag(BOOL bApply);
    void DrawDragLine(const CRect& rc);
    // Space: the next panel becomes the selected one; FALSE when the key is not one of these.
    BOOL OnPanelKey(UINT nChar);
    void PlaceLabel(CToolYValueWnd& label, const CString& strText, int x, int y, BOOL bValueLabel);
    void MarkModified(int nLevel);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnRButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnTimer(UINT_PTR nIDEvent);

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
    INT32 m_nNewsBarDate;    // the source last handed to the news panel
    int m_nNewsDayCount;
    // The next main-panel range starts afresh (new data loaded).
    int m_nResetRange;
    // The crosshair handed over by the last value tip.
    double m_dCrossValue = 0;
    int m_nCrossPanel = -1;
    ChartPos m_crossPos = {};
    int m_nCrossShown = 0;
    int m_nBeyondLast = 0;
};
