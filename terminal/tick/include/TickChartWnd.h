// CTickChartWnd: sub-window 1 of the symbol-detail pane, the day's price line of the pane's symbol
// over the exchange's trading sessions (time mode) or one bar per tick (tick-by-tick mode), with
// its price scale, minute or tick volumes in a panel of their own or over the price area, and the
// comparison symbols of the benchmark list drawn against it.
#pragma once

#include "TickChildWnd.h"
#include "ToolYValueWnd.h"

#include <string>
#include <vector>

class CFontEntry;
class CRealtimeIndicatorSeries;
class CStockKey;
class CTickModeData;

// What every price mapping of the chart takes: the upper and lower rectangles (the lower one
// empty on a plain axis), the range, the reference price and whether the axis is plain.
struct CTickPriceMap
{
    CRect rcUpper;
    CRect rcLower;
    int nMax = 0;
    int nMin = 0;
    int nRef = 0;
    BOOL bSingle = TRUE;
};

// The nine rectangles of a layout, in this order.
enum
{
    TCR_PLOT = 0,
    TCR_PRICE,
    TCR_PRICE_LABELS,
    TCR_VOLUME,
    TCR_VOLUME_LABELS_LEFT,
    TCR_VOLUME_LABELS_RIGHT,
    TCR_INDICATOR,
    TCR_INDICATOR_LABELS,
    TCR_TIME,
    TCR_COUNT
};

// Narrows [nLow, nHigh] of the trade ticks around a time in steps; 1 when either end moved.
BOOL NarrowTickRange(CStockKey* pKey, int nTime, int& nLow, int& nHigh);

// Posted to the chart by a trade notice: the chart reads the new trades after the pane's other
// sub-windows have seen the changed list.
#define WM_TICKCHART_TICKS (WM_APP + 0x381)

class CTickChartWnd : public CTickChildWnd
{
    DECLARE_DYNCREATE(CTickChartWnd)
public:
    CTickChartWnd();
    ~CTickChartWnd() override;

    // The pane's operations.
    void Draw(CDC* pDC) override;
    void PrintDraw(CDC* pDC, int nScale) override;
    void OnSymbolChanged() override;
    void OnDataNotify(const CQuoteNotice& notice, BOOL bChanged) override;
    void OnLayoutChange() override; // settings changed
    void OnShow(BOOL bShown) override;
    void RefreshNow() override; // the pane reloaded its data
    BOOL IsCursorInside() override;
    BOOL TakesDrawingTool() override { return TRUE; }
    void ApplyDrawingSettings();
    void ReloadBenchmarks();
    void ApplyIndicatorChoice();

    // Mode state.
    BOOL UpdateModeState();
    void ResetScales();
    void ClearPriceRange() { m_nPriceMax = m_nPriceMin = 0; }
    void ClearMinuteVolumes();
    void ClearIndicatorScale();
    BOOL BuildBarTimes(CStockKey* pKey);
    void RebuildBenchmarks();
    void ReplaceBenchmark(int nIndex);
    void SubscribeIndicatorTicks();
    BOOL IsTickByTick() const { return m_bTickByTick; }
    int GetVolumeLayout() const { return m_nVolumeLayout; }
    BOOL HasIndicatorPanel() const { return m_bIndicator; }
    int GetBenchmarkCount() const { return (int)m_benchmarks.size(); }
    CStockKey* GetBenchmark(int i) const { return i >= 0 && i < (int)m_benchmarks.size() ? m_benchmarks[i] : NULL; }

    // Settings and symbol.
    static INT32 GetReferencePrice(CStockKey* pKey);
    BOOL GetReferencePriceText(CStockKey* pKey, CString& strText);
    BOOL GetPriceAxisKind(CStockKey* pKey, int& nAxisKind, int& nMode);
    BOOL IsFixedPercentScale(CStockKey* pKey);
    BOOL IsAutoScale();
    BOOL GetPriceMapping(CStockKey* pKey, const CRect& rcPrice, CTickPriceMap& map);
    BOOL UsesPercentLabels();
    BOOL ShowsBenchmarks();
    // A chart on this machinery that draws one colour only answers 0.
    virtual BOOL UsesUpDownColours();
    // The category the price scale takes for a symbol (GetPriceCategory; such a chart may differ).
    virtual int GetScaleCategory(CStockKey* pKey) { return GetPriceCategory(pKey); }
    // The line height the price grid's level search spaces its levels by.
    virtual int GetPriceGridLineHeight(CDC* pDC) { return GetGridLineHeight(pDC); }
    BOOL IsLinearVolume();
    BOOL HasVolume() const { return m_nVolumeLayout != 0; }
    BOOL HasVolumePanel() const { return m_nVolumeLayout == 1; }
    BOOL IsVolumeOverlaid() const { return m_nVolumeLayout == 2; }
    // Category 1-4 and class 0-2 of a symbol for the price scale.
    static int GetPriceCategory(CStockKey* pKey);
    static int GetSymbolClass(CStockKey* pKey);

    // Sessions and layout.
    BOOL BuildSessionTable(CStockKey* pKey, CTickModeData* pMode);
    int GetSessionPad(CStockKey* pKey, CTickModeData* pMode);
    int GetSession(int i) const { return m_nSession[i]; }
    void SetSessions(int nStart1, int nEnd1, int nStart2, int nEnd2);
    virtual int TimeToX(int left, int top, int right, int bottom, int t) const;
    int TimeToX(const CRect& rc, int t) const { return TimeToX(rc.left, rc.top, rc.right, rc.bottom, t); }
    int XToTime(double x, const CRect& rc) const;
    BOOL FindTickAtX(CStockKey* pKey, const CRect& rc, int x, int& nIndex);
    CFontEntry* GetChartFont() const;
    CFontEntry* GetTextFont() const;
    BOOL CalcLayout(CDC* pDC, const CRect& rcClient, CRect* pRects);
    using CToolPaneBase::GetPlotRect;
    BOOL GetPlotRect(CDC* pDC, CRect& rc);
    BOOL GetPriceRect(CDC* pDC, CRect& rc);
    BOOL GetVolumeRect(CDC* pDC, CRect& rc);
    BOOL GetIndicatorRect(CDC* pDC, CRect& rc);
    BOOL GetPlotAndTimeRects(CDC* pDC, CRect& rcPlot, CRect& rcTime);
    BOOL CalcTitleRect(CDC* pDC, const CRect& rc, const CString& strText, CRect& rcOut);
    int HitTestArea(int x, int y);

    // Price scale.
    BOOL CalcPriceRange(BOOL* pChanged);
    BOOL CalcPriceGrid(CDC* pDC);
    void CalcPriceLabelWidth(CDC* pDC);
    int GetPriceMax() const { return m_nPriceMax; }
    int GetPriceMin() const { return m_nPriceMin; }
    const int* GetPriceLevels() const { return m_nPriceLevels; }
    int GetPriceLabelWidth() const { return m_nPriceLabelWidth; }
    int GetOverlayRow() const { return m_nOverlayRow; }
    // Rows with 64-bit products: prices near the integer limits stay inside the area.
    static int PriceToY(int nPrice, const CRect& rcUpper, const CRect& rcLower, int nRef, int nMax, int nMin,
                        BOOL bSingle);
    static double PriceToYExact(double dPrice, const CRect& rcUpper, const CRect& rcLower, int nRef, int nMax,
                                int nMin, BOOL bSingle);
    static double YToPrice(int y, const CRect& rcUpper, const CRect& rcLower, int nRef, int nMax, int nMin,
                           BOOL bSingle);
    static int SplitRow(const CRect& rc, int nRef, int nMax, int nMin, BOOL bType9, int nDecimals);
    // The exact fixed percent band.
    BOOL GetPercentBand(CStockKey* pKey, int& nMax, int& nMin);

    // Volume scale.
    BOOL BuildMinuteVolumes(CStockKey* pKey);
    BOOL RebuildMinuteVolumes();
    BOOL CalcMaxVolume(BOOL* pChanged);
    BOOL GetVolumeScale(const CRect& rc, BOOL bLinear, double& dTop, double& dAux);
    static int VolumeToY(double dVolume, const CRect& rc, BOOL bLinear, double dTop);
    static double YToVolume(int y, const CRect& rc, BOOL bLinear, double dTop);
    void CalcVolumeGrid(CDC* pDC);
    void CalcVolumeLabelWidth(CDC* pDC);
    BOOL FindMinute(int& nTime, int& nIndex) const;
    const std::vector<UINT>& GetMinuteTimes() const { return m_minuteTimes; }
    const std::vector<UINT>& GetMinuteVolumes() const { return m_minuteVolumes; }
    int GetMaxVolume() const { return m_nMaxVolume; }
    const int* GetVolumeLevels() const { return m_nVolumeLevels; }
    int GetVolumeLabelWidth() const { return m_nVolumeLabelWidth; }
    // Test and bench hooks: the largest volume set from outside.
    void SetMaxVolume(int n) { m_nMaxVolume = n; }

    // Tick-by-tick mode, lookups, recalculation.
    void SetBarWidth(int nWidth);
    int GetBarWidth() const { return m_nBarWidth; }
    int GetFirstBar() const { return m_nFirstBar; }
    void SetFirstBar(int n) { m_nFirstBar = n; }
    BOOL PlaceFirstBar(CStockKey* pKey, BOOL* pChanged);
    void KeepLastBarVisible(CStockKey* pKey);
    int BarToX(const CRect& rc, int nIndex) const;
    int TimeToBarX(const CRect& rc, int nTime) const;
    int BarAtX(const CRect& rc, int x, int nCount) const;
    int NearestBarAtX(const CRect& rc, int x, int nCount) const;
    BOOL TickAtX(CStockKey* pKey, const CRect& rc, int x, int& nIndex);
    BOOL TickAtTime(CStockKey* pKey, const CRect& rc, int xTime, int nTime, int& nIndex);
    int LastTickNotAfter(CStockKey* pKey, int nStart, int nEnd, int nTime);
    BOOL GetTicksOfBars(CStockKey* pKey, int nCount, int& nFirst, int& nLast);
    // The ticks behind the bar at x: its first tick, first valid tick, last tick and bar index.
    BOOL GetTicksAtX(CStockKey* pKey, const CRect& rc, int x, int nCount, int& nFirst, int& nFirstValid, int& nLast,
                     int& nBar);
    BOOL GetLastBarRect(CRect& rc);
    BOOL GetLastVolumeBarRect(CRect& rc);
    BOOL GetBenchmarkLastBarRect(int nIndex, CRect& rc);
    const std::vector<UINT>& GetBarTimes() const { return m_barTimes; }
    BOOL Recalculate(CDC* pDC, CStockKey* pKey, BOOL bFromSettings);
    BOOL RecalculateScales(CDC* pDC, CStockKey* pKey);
    BOOL RecalculateKeepRange(CDC* pDC, CStockKey* pKey);

    // Drawing steps.
    void DrawAll(CDC* pDC, const CRect& rcClient);
    void DrawTimeAxis(CDC* pDC, const CRect& rcTime, const CRect& rcPlot);
    void DrawSessionTimeLabels(CDC* pDC, const CRect& rcTime, const CRect& rcPlot);
    void DrawTickTimeLabels(CDC* pDC, const CRect& rcTime, const CRect& rcPlot);
    void DrawPriceAxis(CDC* pDC, const CRect& rcLabels, const CRect& rcPrice);
    void DrawPriceLabel(CDC* pDC, int nPrice, int y, const CRect& rcLabels, BOOL bPercent);
    void DrawReferenceLine(CDC* pDC, const CRect& rcPrice, int y);
    void DrawVolumeAxis(CDC* pDC, const CRect& rcVolume, const CRect& rcLeft, const CRect& rcRight);
    void DrawFrames(CDC* pDC, const CRect& rcPlot, const CRect& rcPrice, const CRect& rcVolume,
                    const CRect& rcIndicator);
    void DrawSeries(CDC* pDC, const CRect& rcPrice, const CRect& rcVolume);
    void DrawVolumeBars(CDC* pDC, const CRect& rcVolume);
    void DrawPriceSeries(CDC* pDC, const CRect& rcPrice);
    void DrawMainMinutes(CDC* pDC, CStockKey* pKey, const CRect& rcPrice, const CTickPriceMap& map);
    void DrawMainTicks(CDC* pDC, CStockKey* pKey, const CRect& rcPrice, const CTickPriceMap& map);
    void DrawBenchmarkMinutes(CDC* pDC, CStockKey* pBench, const CRect& rcPrice, const CTickPriceMap& map,
                              double dScale);
    void DrawBenchmarkTicks(CDC* pDC, CStockKey* pBench, const CRect& rcPrice, const CTickPriceMap& map,
                            double dScale);
    void FormatIndexValue(CStockKey* pKey, double dValue, CString& strText, BOOL bFine);
    void FormatPriceText(CStockKey* pKey, double dPrice, CString& strText);
    static BOOL FindFirstValidTick(CStockKey* pKey, int nKind, int nCount, int& nIndex);
    // One rectangle of the layout (TCR_...) for the client area; FALSE when it is empty.
    BOOL GetLayoutRect(CDC* pDC, int nRect, CRect& rc);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnNewTicks(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // The work of a trade notice: scales, the newest bar's rectangles.
    void ApplyNewTicks(CRect& rcDirty, BOOL& bAll);
    // Remembers the trade count and the newest trade the chart has drawn.
    void NoteSeenTicks();

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    void DeleteBenchmarks();
    CStockKey* NewBenchmark(const CString& strID);
    // Tick high and low from the first index on (step 3 of the scale), with the comparisons.
    BOOL GetTickHighLow(CStockKey* pKey, int nFirst, INT32 nRef, INT32& nHigh, INT32& nLow);
    BOOL CalcCategoryRange(CStockKey* pKey, int nCategory, INT32 nRef, INT32 nHigh, INT32 nLow, INT32& nMax,
                           INT32& nMin);
    BOOL CalcPercentRange(CStockKey* pKey, INT32 nRef, INT32& nMax, INT32& nMin);
    void RoundType17(CStockKey* pKey, INT32& nHigh, INT32& nLow);
    int GetGridLineHeight(CDC* pDC);
    void PriceGridCommon(CDC* pDC);
    void InvalidateDirty(const CRect& rc, BOOL bAll);
    void RecalcPriceAll(CDC* pDC);
    void RecalcVolumeAll(CDC* pDC, BOOL bMinutes);
    void DrawPriceAxisForm(CDC* pDC, const CRect& rcLabels, const CRect& rcPrice, BOOL bSplit);
    void DrawLinearVolumeAxis(CDC* pDC, const CRect& rcVolume, const CRect& rcLabels);
    void DrawLogVolumeAxis(CDC* pDC, const CRect& rcVolume, const CRect& rcLabels);
    void FormatVolumeLabel(CStockKey* pKey, double dValue, CString& strText, double* pShown);

    std::vector<CStockKey*> m_benchmarks;
    BOOL m_bTickByTick;
    std::vector<UINT> m_minuteTimes;
    std::vector<UINT> m_minuteVolumes;
    int m_nSession[4]; // start 1, start 2, end 1, end 2
    int m_nFirstBar;
    int m_nBarWidth;
    std::vector<UINT> m_barTimes;
    int m_nPriceMax, m_nPriceMin;
    int m_nPriceLevels[10];
    int m_nPriceLabelWidth;
    int m_nVolumeLayout;
    int m_nVolumeLevels[4];
    int m_nOverlayRow;
    int m_nMaxVolume;
    int m_nVolumeLabelWidth;
    BOOL m_bIndicator;
    int m_nIndicatorLabelWidth;
    int m_nSeenTicks;
    INT32 m_nSeenLast[3];
    BOOL m_bTicksPosted;
    CToolYValueWnd m_timeLabel;
    CToolYValueWnd m_valueLabel;

    // ---- Drawing-tool geometry, cursor read-outs and series tooltips ----
public:
    int GetToolFlags() override { return TOOLWND_TICKCHART; }
    // -1: the plot rectangle; 0-2: the price, volume and indicator panels.
    BOOL GetPlotRect(CRect& rc, int nPanel) override;
    int GetPanelCount() override;
    int GetPanelKey(int nPanel, CString& strKey) override;
    int GetDefaultPanel() override { return 0; }
    int FindPanel(LPCTSTR pszKey) override;
    // bOutside: a point outside the plot goes to a panel by its position.
    int HitTestPanel(CPoint pt, PanelInfo* pInfo, BOOL bOutside) override;
    BOOL GetPanelInfo(int nPanel, PanelInfo& info) override;
    BOOL PointToChart(int nPanel, CPoint pt, ChartPos& pos) override;
    BOOL ChartToPointEx(int nPanel, CPoint& pt, const ChartPos& pos, BOOL bClamp, BOOL bVisible) override;
    BOOL ChartToPoint(int nPanel, const ChartPos& pos, CPoint& pt) override;
    // nTime is the tick index of the stored point; pos.time likewise for every position.
    BOOL LocateByDateTime(int nPanel, int nFreq, int nDate, int nTime, double dValue, ChartPos& pos,
                          BOOL& bVisible) override;
    BOOL StepPosition(int nPanel, const ChartPos& from, ChartPos& to, int nBarStep, int nPixelStep, int& nNewPanel,
                      BOOL& bEnteredAbove, BOOL& bEnteredBelow) override;
    // Whether the point lies in the data shown (only for mode 1).
    int MarkInspectedBar(const ChartPos& pos, int nMode, int nPanel) override;
    void UpdateFollowLatest(int nPanel, int nDate, int nTime, int nFlag, double dValue) override;
    int GetInspectItems(int nPanel, const ChartPos& pos, std::vector<InspectItem>& items) override;
    void FormatPositionText(int nPanel, const ChartPos& pos, CString& strText) override;
    void ShowValueLabel(double dValue, int nPanel, const ChartPos& pos, COLORREF clr, BOOL bShow) override;
    void OnToolState(BOOL bOn) override;
    // Hands the newest tick to the tools and follows it.
    void FollowLastTick();
    // The point the chart last handed to the tools, and the point of the last value labels.
    const ChartPos& GetFollowedPoint() const { return m_followPos; }
    const ChartPos& GetLabelPoint() const { return m_labelPos; }
    CToolYValueWnd& GetTimeLabel() { return m_timeLabel; }
    CToolYValueWnd& GetValueLabel() { return m_valueLabel; }
    // The trading date (quote field 3) as yyyymmdd; 0 without one.
    static INT32 GetTradingDate(CStockKey* pKey);
    BOOL GetToolPanelRect(int nPanel, CRect& rc);
    // The panel's rows from the x of its first to the x of its last data point.
    BOOL GetDataExtent(int nPanel, CRect& rc);

    // Series tooltips: the tool under the point, the series mask of a mouse square.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;
    int HitTestSeries(CStockKey* pKey, const CRect& rcPrice, const CRect& rcSquare, CPoint pt, int nArea);
    static BOOL SegmentCrossesRect(int x1, int y1, int x2, int y2, const CRect& rc);
    // The line labels of an indicator type (1-62) for a symbol type: string ids, 0 for none.
    static void GetIndicatorLineLabels(int nType, int nSymbolType, UINT* pIDs);
    BOOL OnToolTipText(UINT nID, NMHDR* pNMHDR, LRESULT* pResult);

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL GetValidTickRange(CStockKey* pKey, int& nFirst, int& nLast);
    BOOL HitTestLine(CStockKey* pKey, const CRect& rcPrice, const CTickPriceMap& map, const CRect& rcSquare, int x,
                     double dScale, BOOL bMain);
    void AddInspectTickRows(CStockKey* pKey, int nIndex, int nTime, std::vector<InspectItem>& items);
    void AddInspectBenchmarkRows(int nTime, std::vector<InspectItem>& items);
    void AddInspectIndicatorRows(CStockKey* pKey, int nItem, std::vector<InspectItem>& items);
    // The x of a series point; the last shown point not later than a time (-1 for none).
    int IndicatorItemX(const CRect& rc, int nItem) const;
    int FindIndicatorItem(INT32 nTime);
    // The tick behind a series point (-1 for none), and its time.
    int FindIndicatorTick(CStockKey* pKey, int nItem, int& nTime);
    // The finer text of a value on the indicator panel (inspector or value label) and its unit.
    void FormatIndicatorFine(CStockKey* pKey, double dValue, BOOL bInspector, CString& strText, CString& strUnit);

    ChartPos m_followPos = {};
    ChartPos m_labelPos = {};
    std::string m_strTipA;
    std::wstring m_strTipW;

    // Real-time indicator panel: the series of the chosen code, its scale, grid and labels.
public:
    CRealtimeIndicatorSeries* GetIndicatorSeries() const { return m_pIndicator; }
    // The type of the current series (0 without one), and the type the settings choose (0 when
    // not 1-62).
    int GetIndicatorSeriesType() const;
    int GetIndicatorTypeSetting();
    BOOL IsRatioIndicator() const;
    // For a ratio type the line type of its pair; 21, 22 and 36 give themselves; others 0.
    static int GetRatioPartnerType(int nType);
    BOOL IsIndicatorTickUpdated();
    BOOL RebuildIndicatorSeries(CStockKey* pKey, int nType);
    BOOL ReloadIndicatorSeries(CStockKey* pKey, int nType);
    void DeleteIndicatorSeries();
    BOOL UpdateIndicatorRange(CDC* pDC, BOOL* pChanged);
    // The points the panel shows; FALSE (and -1) without them.
    BOOL GetIndicatorRange(int& nFirst, int& nLast);
    BOOL CalcIndicatorScale(CDC* pDC, BOOL* pChanged);
    void CalcIndicatorGrid(CDC* pDC);
    void CalcIndicatorLabelWidth(CDC* pDC, CStockKey* pKey);
    // Rows over the panel's scale, and back.
    int IndicatorToY(double dValue, const CRect& rc) const;
    double YToIndicator(int y, const CRect& rc) const;
    static BOOL GetIndicatorName(int nType, CString& strName);
    static BOOL GetIndicatorUnit(int nType, int nSymbolType, CString& strUnit);
    // A grid value's label (kind by type); FALSE for a type without labels. pShown: the value
    // the label shows, when it reads back.
    BOOL FormatIndicatorLabel(CStockKey* pKey, double dValue, BOOL bMax, CString& strText, CString* pUnit,
                              double* pShown);
    double GetIndicatorMax() const { return m_dIndicatorMax; }
    double GetIndicatorMin() const { return m_dIndicatorMin; }
    const double* GetIndicatorLevels() const { return m_dIndicatorLevels; }
    int GetIndicatorLabelWidth() const { return m_nIndicatorLabelWidth; }
    // Test hooks: a series the chart takes over (deleting its own), the panel's scale set from outside.
    void SetIndicatorSeries(CRealtimeIndicatorSeries* pSeries);
    void SetIndicatorScale(double dMax, double dMin)
    {
        m_dIndicatorMax = dMax;
        m_dIndicatorMin = dMin;
    }
    void DrawIndicatorAxis(CDC* pDC, const CRect& rcLabels, const CRect& rcIndicator);
    void DrawIndicator(CDC* pDC, const CRect& rcIndicator);
    void DrawIndicatorLines(CDC* pDC, const CRect& rcIndicator);
    void DrawIndicatorTitle(CDC* pDC, const CRect& rcIndicator);

protected:
    // Lines that fit the panel (L0 unclamped), from the chart font.
    int GetIndicatorLinesFit(CDC* pDC);
    void RecalcIndicatorAll(CDC* pDC, BOOL bFromSettings);
    // Whether the series reads the trade list, and the work of its new ticks.
    BOOL IndicatorReadsTrades() const;
    void ApplyIndicatorTicks(CRect& rcDirty, BOOL& bAll);
    CRealtimeIndicatorSeries* m_pIndicator;
    double m_dIndicatorMax, m_dIndicatorMin;
    double m_dIndicatorLevels[5];
};
