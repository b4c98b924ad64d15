#pragma once
// CTAObj: the engine behind a K-line chart: for one symbol and one frequency (1 tick, 2-7
// minutes, 8-10 day/week/month, 11-13 the same with restored prices) the window of price bars,
// the indicator series of the data service aligned to it, today's live bars merged into it and
// the state the chart windows read. It has no window; the window passes the stock data object
// to every call.
#include <afx.h>
#include <afxtempl.h>
#include <afxwin.h>

#include "OVHistData.h"
#include "TADataSeries.h"

class CModeData;
class CFontEntry;
class CDC;

// A start marker of an average under the main panel: the overlay's id and period, the centre x
// of the bar where the average of the newest bar starts, the foot of the mark and its colour.
struct TAMarkerRecord
{
    INT32 nID;
    INT32 nPeriod;
    INT32 x;
    INT32 nLeft;
    INT32 nRight;
    COLORREF crColor;
};

class CStockKey;
class CColorSet;
class CTimeLine;
class CKChartModeData;
class CIndicatorSetting;
class CChartPanelSetting;
class CIndicatorBase;
class CFontEntry;
struct ChartPos;
struct TALegendRow;

class CTAObj : public CObject
{
    DECLARE_DYNCREATE(CTAObj)
public:
    CTAObj();
    ~CTAObj() override;
    CTAObj(const CTAObj&) = delete;
    CTAObj& operator=(const CTAObj&) = delete;

    // State and real-time bars.
    BOOL PrepareData(CColorSet* pColors, CStockKey* pKey, int nFreq, int nBars, BOOL bReset);
    void ResetRealtime(CStockKey* pKey, BOOL bFree);
    int UpdateRealtimeBars(CStockKey* pKey);
    BOOL MergeRealtimeBars(CStockKey* pKey, int nNew, int nSlots, int nCount, int nFirst);
    BOOL MergeRealtimeOnLoad(CStockKey* pKey, int nReserved, OVHistData* pBars, int nSlots, int nCount, int nFirst);
    BOOL ExtendTickBars(CStockKey* pKey, int nChannel, int nFirstTick, int nTickCount);

    // Price history and indicator data.
    BOOL LoadHistory(CStockKey* pKey, int nFreq, int nSlots, int nCount, int nFirst, int nScroll, BOOL bMerge);
    BOOL ReloadHistory(CStockKey* pKey, int nFreq, int nSlots, int nCount, int nFirst);
    BOOL LoadIndicatorData(CStockKey* pKey, int nID, LPCSTR pszParam);
    CTADataSeries* GetPriceSeries() const;
    CTADataSeries* FindSeries(int nType, LPCSTR pszParam, int* pnIndex) const;
    BOOL AddSeries(CStockKey* pKey, int nID, LPCSTR pszParam, const void* pBuffer, int nElements, int nKind,
                   int nSlots, int nCount, int nFirst);
    BOOL RemoveSeries(CStockKey* pKey, int nIndex);
    void RemoveAllSeries(CStockKey* pKey, BOOL bFreeRealtime);
    BOOL SetSeriesWindow(int nElements, int nSlots, int nCount, int nFirst);
    BOOL BuildDisplayBars(const OVHistData* pBars, int nCount);
    BOOL AreSeriesCurrent(CStockKey* pKey);
    // One record of the layout's size (1-4) per bar: the record of the bar's period, else the
    // previous record's values dated 0. A new buffer the caller frees; null for another layout.
    BYTE* AlignIndicatorRecords(const BYTE* pRecords, int nRecords, int nLayout, const OVHistData* pBars,
                                      int nBars, int& nRecSize);
    void GetShownRange(int& nFirst, int& nLast) const;
    INT32 GetBarSequence(const OVHistData* pBars, int nIndex) const;
    // The position of bar nIndex of pBars, nFirst being the window's first: slot, date, sequence and prices.
    void SetBarPosition(ChartPos& pos, const OVHistData* pBars, int nFirst, int nIndex) const;
    int GetSeriesCount() const { return (int)m_series.GetSize(); }
    CTADataSeries* GetSeries(int nIndex) const;

    static int GetIndicatorType(int nID);
    static int GetSeriesKind(int nID);
    static int GetDataFreq(CStockKey* pKey, CKChartModeData* pSettings);
    static CString BuildParamString(CIndicatorSetting* pEntry);

    // Period tests and lookups.
    BOOL IsSamePeriod(INT32 nDateA, INT32 nDateB, BOOL bAck) const;
    // Whether two dates (YYYYMMDD) lie in one Sunday-based week of one year; TRUE when either
    // date forms no local time.
    static BOOL IsSameWeek(INT32 nDateA, INT32 nDateB);
    BOOL IsWithinPeriod(INT32 nBarDate, INT32 nRecordDate) const;
    int FindBarByTime(const CTimeLine* pKeys, int nKeys, int nFrom, int nTo, INT32 nDate, INT32 nTime, int nFreq,
                      int nLimit) const;
    int FindBarIndex(int nFreq, INT32 nDate, INT32 nTime, const OVHistData* pBars, int nCount, int nDateMode) const;

    // Scrolling, resizing and keyed requests.
    BOOL GetBarKey(const OVHistData* pBars, int nIndex, INT32& nDate, INT32& nTime, INT32& nSeq) const;
    int FindRealtimeIndex(INT32 nDate, INT32 nTime, int& nMatch) const;
    const OVHistData* GetRealtimeBar(int nIndex) const;
    int CopyRealtimeRange(int nFrom, int nTo, OVHistData* pDest) const;
    OVHistData* CopyRealtimeBars(INT32 nDate, INT32 nTime, int nMax, BOOL bBackward, BOOL bInclude, int& nCount) const;
    int CopyRealtimeBarsBefore(OVHistData* pDest, int nSize, INT32 nDate, INT32 nTime, BOOL bInclude) const;
    OVHistData* GetNewKData(CStockKey* pKey, int nFreq, INT32 nDate, INT32 nTime, INT32 nSeq, int nCount,
                            BOOL bBackward, BOOL bInclude, int& nOutCount);
    BOOL ResizeWindow(CStockKey* pKey, int nSlots, int nCount, int nFirst);
    BOOL ScrollWindowLeft(CStockKey* pKey, int nSlots, int nCount, int nFirst, int nDelta);
    BOOL ScrollWindowRight(CStockKey* pKey, int nSlots, int nCount, int nFirst, int nDelta);
    BOOL RefetchWindow(CStockKey* pKey, int nSlots, int nCount, int nFirst);
    BOOL ReplaceWindow(CStockKey* pKey, int nSlots, int nCount, int nFirst, OVHistData* pBars, int nBars);

    // The date of the bar under the cursor (the given date, or the acknowledgement date, while
    // the newest bar is shown and the cursor is on it); FALSE when nothing is written.
    BOOL GetCursorBarDate(CStockKey* pKey, int nFreq, int nLastShown, INT32 nDate, INT32& nOut, BOOL bReset);
    // Whole days from the cursor bar's period to a date; FALSE when nothing is written.
    BOOL GetCursorDayCount(INT32 nDate, int nFreq, int& nCount) const;
    void SetCursorBar(int nIndex) { m_nCursorBar = nIndex; }

    // Title line and legends.
    // The title line: symbol and frequency, then the date and the values of one bar, from left
    // to right while each fits (on a printer with 10% to spare unless the value font's face is
    // Latin). pBars: three consecutive bar records or null; the title shows record 1, or record 2
    // when that is later, against the record before it. crValue: colour of the frequency and date.
    void DrawTitle(CDC* pDC, CStockKey* pKey, CKChartModeData* pSettings, const OVHistData* pBars,
                   const CRect& rcTitle, BOOL bHot, COLORREF crValue);
    // One field of the title by its quote field number; FALSE when it did not fit (the title ends).
    BOOL DrawTitleField(CDC* pDC, struct TATitleLine& line, int nField);
    // rc.right becomes rc.left + the width of the settings' symbol as the title shows it.
    void MeasureSymbolCaption(CDC* pDC, CKChartModeData* pSettings, CRect& rc);
    // Lays out the overlays' legend items at the top of the main panel: the averages side by
    // side, every other overlay on a row of its own; rcLegend grows by their area, which becomes
    // legend rectangle 0.
    void LayoutOverlayLegends(CDC* pDC, CStockKey* pKey, CModeData* pSettings, const CRect& rcPanel, int nExp,
                              int nSymbolType, CRect& rcLegend);
    // Lays out the legend of sub-chart panel 1-6; its area becomes that panel's legend rectangle.
    void LayoutSubChartLegend(CDC* pDC, CStockKey* pKey, CModeData* pSettings, const CRect& rcPanel, int nPanel,
                              int nExp, int nSymbolType);
    // Legend rectangle of panel 0-6 (empty outside).
    CRect GetLegendRect(int nPanel) const;
    // A title value on the background and in the colour its price calls for: the limit colours
    // at the limits (intraday, day and restored day charts), else up, down or plain against the
    // reference (limits and reference 0: none).
    static void DrawTitleValue(CDC* pDC, CColorSet* pColors, const CRect& rc, LPCSTR pszText, INT32 nValue,
                               INT32 nUpLimit, INT32 nDownLimit, INT32 nReference, int nFreq);
    // The last tick's direction arrow at rc.left (listed stocks); rc.left moves past it.
    static void DrawTickArrow(CDC* pDC, CColorSet* pColors, CStockKey* pKey, CKChartModeData* pSettings, int nMarkWidth,
                              int nMarkHeight, CRect& rc);
    // "s" for a settlement quote, else "=" or an arrow from the close of pBars[1] to that of
    // pBars[2]; rc.left moves past it.
    static void DrawChangeMark(CDC* pDC, CColorSet* pColors, CStockKey* pKey, const OVHistData* pBars, int nMarkWidth,
                               int nMarkHeight, CKChartModeData* pSettings, CRect& rc);

    // Indicator objects: main-panel overlays and sub-chart indicators, owned by the engine.
    // A new object for an id (null for an id without a class or when memory runs out).
    CIndicatorBase* CreateIndicator(int nID, int nSymbolType, int nP1, int nP2, int nP3, LPCSTR pszParam);
    // The overlays and the sub-chart objects of entries 0-4 of the settings' frequency; without
    // settings averages 1-3 of the frequency and the volume indicator. Always 1.
    BOOL CreateIndicators(CStockKey* pKey, CKChartModeData* pSettings, int nFreq);
    // 0 at the first overlay that gets no object (those before it stay).
    BOOL CreateOverlays(CStockKey* pKey, CChartPanelSetting* pPanel);
    // 0 when a shown entry gets no object; an entry not shown is skipped (1).
    BOOL CreateSubChartIndicator(CStockKey* pKey, CIndicatorSetting* pEntry);
    // Appends an object to the overlay or the sub-chart list, which then owns it; FALSE (the
    // object deleted) when it cannot be kept.
    BOOL AddIndicator(CIndicatorBase* pIndicator, BOOL bOverlay);
    void DeleteIndicators();
    void ClearIndicatorValues();
    // Largest warm-up period over all objects; 0 without objects.
    int GetMaxParamPeriod() const;
    int GetOverlayCount() const { return (int)m_overlays.GetSize(); }
    CIndicatorBase* GetOverlay(int nIndex) const;
    int GetSubChartCount() const { return (int)m_subCharts.GetSize(); }
    CIndicatorBase* GetSubChart(int nIndex) const;

    // Calculation runs over the shown range start..end slot (0 when end < start, without bars,
    // or at the first object whose calculation fails).
    BOOL CalcOverlays(CStockKey* pKey, int nStart, int nEnd);
    BOOL UpdateOverlays(CStockKey* pKey, int nStart, int nEnd, int nExtra);
    BOOL CalcSubCharts(CStockKey* pKey, int nStart, int nEnd);
    BOOL UpdateSubCharts(CStockKey* pKey, int nStart, int nEnd, int nExtra);
    // Tells the library which indicator data types entries 0-5 of the settings' frequency show;
    // 1 after six entries, 0 without key or settings or at a missing entry.
    BOOL AddIndicatorSubscriptions(CStockKey* pKey, CKChartModeData* pSettings);
    BOOL RemoveIndicatorSubscriptions(CStockKey* pKey, CKChartModeData* pSettings);

    // Panels: the main panel (price series by chart type 0 line, 1 candles, 2 OHLC bars, 4 as
    // candles; 3 and 5 none), its overlays, legends, average markers and high/low labels, and a
    // sub-chart panel with its indicator. nMargin: the bar spacing kept free at the sides.
    void DrawMainPanel(CDC* pDC, CStockKey* pKey, CModeData* pSettings, const CRect& rcPanel, const CRect& rcAxis,
                       const CRect& rcClip, BOOL bVGrid, BOOL bHGrid, int nChartType, int nMargin, int nFirst,
                       int nLast, COLORREF crFrame, CFontEntry* pFont, int nLineWidth);
    void DrawSubPanel(CDC* pDC, CStockKey* pKey, CModeData* pSettings, const CRect& rcPanel, const CRect& rcAxis,
                      const CRect& rcClip, BOOL bVGrid, BOOL bHGrid, int nIndex, int nID, int nMargin, int nFirst,
                      int nLast, COLORREF crFrame, CFontEntry* pFont, int nLineWidth);
    void DrawFrame(CDC* pDC, const CRect& rc, COLORREF crColor);
    // Close line over the bars of first..last (not past nEnd - 1) with four prices.
    void DrawLineChart(CDC* pDC, const OVHistData* pBars, const CRect& rcInner, const CRect& rcPanel, int nFirst,
                       int nLast, int nEnd, double dMax, double dMin, int nBodyWidth, int nLineWidth);
    // Candles (mode 1) or OHLC bars (mode 2) over first..last, not past nEnd - 1.
    void DrawCandles(CDC* pDC, const OVHistData* pBars, const CRect& rcInner, const CRect& rcPanel, int nFirst,
                     int nLast, int nEnd, double dMax, double dMin, int nBodyWidth, int nMode);
    void DrawCandle(CDC* pDC, const OVHistData& bar, const CRect& rcBody, int yHigh, int yLow, COLORREF crColor,
                    int nMode);
    // The peaks of the marker list at the foot of the inner rectangle.
    void DrawMarkers(CDC* pDC, const CRect& rcInner);
    // The part of the main panel a change of the last bar repaints.
    const RECT& GetUpdateRect() const { return m_rcUpdate; }
    // Per-channel average of two colours.
    static COLORREF BlendHalf(COLORREF crA, COLORREF crB);

    // High and low price labels of the shown bars.
    BOOL FindHighLowBars(const OVHistData* pBars, int nFrom, int nTo, int nLimit, int nChartType);
    int GetHighBarIndex() const { return m_nHighBar; }
    int GetLowBarIndex() const { return m_nLowBar; }
    void SetHighBarIndex(int nIndex) { m_nHighBar = nIndex; }
    void SetLowBarIndex(int nIndex) { m_nLowBar = nIndex; }
    BOOL PlaceHighLabel(CDC* pDC, CStockKey* pKey, const OVHistData* pBars, const CRect& rcPanel,
                        const CRect& rcPoint, int nIndex, int nChartType, int nTopLimit);
    BOOL PlaceLowLabel(CDC* pDC, CStockKey* pKey, const OVHistData* pBars, const CRect& rcPanel,
                       const CRect& rcPoint, int nIndex, int nChartType, int nBottomLimit);
    void SetHighLabelRect(const RECT& rc) { m_rcHigh = rc; }
    const RECT& GetHighLabelRect() const { return m_rcHigh; }
    void SetLowLabelRect(const RECT& rc) { m_rcLow = rc; }
    const RECT& GetLowLabelRect() const { return m_rcLow; }
    void DrawHighLabel(CStockKey* pKey, CModeData* pSettings, CDC* pDC, const OVHistData* pBars,
                       const CRect& rcPanel, const CRect& rcPoint, int nIndex, int nChartType, COLORREF crText,
                       int nTopLimit, int nBottomLimit);
    void DrawLowLabel(CStockKey* pKey, CModeData* pSettings, CDC* pDC, const OVHistData* pBars,
                      const CRect& rcPanel, const CRect& rcPoint, int nIndex, int nChartType, COLORREF crText,
                      int nTopLimit, int nBottomLimit);
    // Row limits meaning "none".
    enum { NoTopLimit = (int)0x80000000, NoBottomLimit = 0x7FFFFFFF };

    // Start markers of the averages (3001-3006), the channel (3008) and the band (3009).
    BOOL BuildMAStartMarkers(const CRect& rcPanel, int nSpacing);
    BOOL AddMAStartMarker(CTADataSeries* pSeries, CIndicatorBase* pOverlay, CPtrArray& markers,
                          const CRect& rcInner, int nFirst, int nLastSlot, int nLastBar, int nHalfBody);
    void ClearMAStartMarkers();
    int GetMarkerCount() const { return (int)m_markers.GetSize(); }
    const TAMarkerRecord* GetMarker(int nIndex) const;

    // Live volume in the history's unit: v x unit / lot, rounded half away from zero (tick bars).
    static double ConvertTickVolume(double dVolume, INT32 nUnit, INT32 nLot);

    // What the chart windows read.
    int GetFreq() const { return m_nFreq; }
    int HasVolume() const { return m_bHasVolume; }
    const OVHistData* GetDisplayBars() const { return m_pDisplayBars; }
    int GetDisplayCount() const { return m_nDisplayCount; }
    int GetTotalCount() const { return m_nTotalCount; }
    int GetHistCount() const { return m_nHistCount; }
    int GetRealtimeCount() const { return m_nRtCount; }
    int GetRealtimeCapacity() const { return m_nRtCapacity; }
    INT32 GetAckDate() const { return m_nAckDate; }
    double GetCarriedVolume() const { return m_dCarriedVolume; }
    INT32 GetDBLotSize() const { return m_nDBLotSize; }
    int GetRealtimePos() const { return m_nRtPos; }
    int GetRealtimeFirstUsed() const { return m_nRtFirstUsed; }
    int GetRealtimeLastUsed() const { return m_nRtLastUsed; }
    INT32 GetFirstWindowDate() const { return m_nFirstDate; }
    INT32 GetFirstWindowTime() const { return m_nFirstTime; }
    INT32 GetLastWindowDate() const { return m_nLastDate; }
    INT32 GetLastWindowTime() const { return m_nLastTime; }
    int GetCursorBar() const { return m_nCursorBar; }
    double GetVolumeMax() const { return m_dVolumeMax; }
    CColorSet* GetColorSet() const { return m_pColors; }
    void SetColorSet(CColorSet* pColors) { m_pColors = pColors; }

    // Today (YYYYMMDD) from the quote time (field 3) in local time; 0 without one.
    static INT32 GetToday(CStockKey* pKey);

    // Scaling and value axis. Rectangles are given by their edges (left, top, right, bottom);
    // panel 0 is the main panel, 1-6 the sub-chart panels.
    // The rectangle bar centres are spread over: half a bar spacing kept free at each side.
    static CRect GetInnerPlotRect(int nLeft, int nTop, int nRight, int nBottom, int nSpacing);
    static CRect GetInnerPlotRect(const RECT& rc, int nSpacing)
    {
        return GetInnerPlotRect(rc.left, rc.top, rc.right, rc.bottom, nSpacing);
    }
    // x of the centre of slot nIndex among slots nFirst..nLast; 0 when either is negative or
    // nFirst > nLast.
    static int BarToX(int nLeft, int nTop, int nRight, int nBottom, int nIndex, int nFirst, int nLast);
    static int BarToX(const RECT& rc, int nIndex, int nFirst, int nLast)
    {
        return BarToX(rc.left, rc.top, rc.right, rc.bottom, nIndex, nFirst, nLast);
    }
    // Slot under x counted from the left among nSlots slots.
    static int XToSlot(int nLeft, int nTop, int nRight, int nBottom, int x, int nSlots);
    static int XToSlot(const RECT& rc, int x, int nSlots) { return XToSlot(rc.left, rc.top, rc.right, rc.bottom, x, nSlots); }
    // Candle body width for nBars bars in nWidth pixels (3 to 41).
    static int GetBodyWidth(int nWidth, int nBars);
    static int ValueToY(double dValue, int nLeft, int nTop, int nRight, int nBottom, double dMax, double dMin);
    static int ValueToY(double dValue, const RECT& rc, double dMax, double dMin)
    {
        return ValueToY(dValue, rc.left, rc.top, rc.right, rc.bottom, dMax, dMin);
    }
    static double YToValue(int nLeft, int nTop, int nRight, int nBottom, int y, double dMax, double dMin);
    static double YToValue(const RECT& rc, int y, double dMax, double dMin)
    {
        return YToValue(rc.left, rc.top, rc.right, rc.bottom, y, dMax, dMin);
    }
    // Body from the open's row to the close's row (top <= bottom) between the given left and
    // right, and the rows of the high and the low; all 0 for a bar with a price below 1.
    static void GetCandleGeometry(const OVHistData* pBar, int nLeft, int nTop, int nRight, int nBottom, double dMax,
                                  double dMin, CRect& rcBody, int& nHighY, int& nLowY);
    // The main panel's range over the loaded bars, the overlays and today's high and low, kept
    // while new ranges stay inside it, widened by the margins; the value labels are rebuilt.
    // The caller starts with -1e8 / 1e8 and gets the widened range back.
    void CalcMainRange(CStockKey* pKey, CModeData* pSettings, int nLeft, int nTop, int nRight, int nBottom,
                       int nEndSlot, double& dMax, double& dMin, BOOL bReset, BOOL bLabelRoom);
    // Widens the range by its margins (and the high/low label room) and fills the value labels.
    void BuildValueAxis(CStockKey* pKey, CModeData* pSettings, int nLeft, int nTop, int nRight, int nBottom,
                        double& dMax, double& dMin, BOOL bLabelRoom);
    // Range, label count and decimals of sub-chart panel 1-6 through its indicator.
    void CalcSubChartRange(CDC* pDC, CStockKey* pKey, CModeData* pSettings, int nPanel, int nLeft, int nTop,
                           int nRight, int nBottom, int nDecimalPt, double& dMax, double& dMin, int& nLabels);
    // A price with nDecimals decimals, cut rather than rounded.
    static void FormatAxisValue(CStockKey* pKey, CString& strText, double dValue, int nDecimals);
    // A value of a panel with the panel's decimals (prices divided on panel 0); 0 for a panel
    // outside 0-6.
    BOOL FormatPanelValue(CStockKey* pKey, int nPanel, double dValue, CString& strText) const;
    // The part of the rectangle a new bar repaints: from the bar before the last loaded one.
    void GetNewBarRect(int nLeft, int nTop, int nRight, int nBottom, int nFrom, int nTo, int nSpacing,
                       CRect& rcOut) const;
    double GetPanelMax(int nPanel) const { return nPanel >= 0 && nPanel < 7 ? m_dMax[nPanel] : 0.0; }
    double GetPanelMin(int nPanel) const { return nPanel >= 0 && nPanel < 7 ? m_dMin[nPanel] : 0.0; }
    int GetPanelDecimals(int nPanel) const { return nPanel >= 0 && nPanel < 7 ? m_nDecimals[nPanel] : 0; }
    double GetKeptMax() const { return m_dKeptMax; }
    double GetKeptMin() const { return m_dKeptMin; }
    const CDWordArray& GetValueLabelRows() const { return m_labelRows; }
    const CStringArray& GetValueLabelTexts() const { return m_labelTexts; }

    // Time grid and axis labels.
    // The labelled bars of slots nFirst..nLast - 1 (bars, else the time keys), by frequency:
    // intraday day and minute labels, year and month labels, or year labels only.
    void BuildTimeGrid(CDC* pDC, CModeData* pSettings, const OVHistData* pBars, const CTimeLine* pKeys,
                       int nKeys, const CRect& rcInner, int nFreq, int nFirst, int nLast, int nEnd, CUIntArray& xs,
                       CStringArray& texts, CArray<CRect, const CRect&>& rects);
    // The engine's own lists for a panel's inner rectangle: emptied, then built from the
    // display bars of the price window's shown slots at the engine's frequency.
    void BuildTimeGrid(CDC* pDC, CModeData* pSettings, const CRect& rcInner);
    // Whether the rectangle overlaps none of the list.
    static BOOL IsLabelFree(const CRect& rc, const CArray<CRect, const CRect&>& rects);
    // The time labels with their tick marks along the time axis.
    void DrawTimeGridLabels(CDC* pDC, const CRect& rcAxis, int nSpacing, int nFirst, int nLast, COLORREF crText,
                            CFontEntry* pFont);
    // The main panel's value labels beside it, with dotted grid lines when bGrid.
    void DrawValueLabels(CDC* pDC, CStockKey* pKey, const CRect& rcPanel, const CRect& rcAxis, const CRect& rcClip,
                         BOOL bGrid, double dMax, double dMin, CFontEntry* pFont, COLORREF crText, UINT nAlign);
    // A price label at each given row, right-aligned in the axis.
    void DrawAxisLabelsAt(CDC* pDC, CStockKey* pKey, const CRect& rcPanel, const CRect& rcAxis, double dMax,
                          double dMin, CFontEntry* pFont, COLORREF crText, const CUIntArray& rows);
    void CopyValueLabelRows(CUIntArray& rows) const;
    void ClearTimeGrid();
    const CUIntArray& GetTimeGridX() const { return m_gridX; }
    const CStringArray& GetTimeGridTexts() const { return m_gridTexts; }
    const CArray<CRect, const CRect&>& GetTimeGridRects() const { return m_gridRects; }
    // Colour entry of the colour table (0 without one).
    COLORREF GetColor(int nEntry) const;

    // Chart points of the drawing tools, the inspector's rows and the crosshair labels. A point's
    // bar is a slot relative to the price window's first shown slot; panel 0 is the main panel,
    // panel i >= 1 maps values through sub-chart indicator i - 1.
    // x of the first shown slot (left) and of slot count (right) over the panel; 0 without bars.
    BOOL GetPanelXRange(const RECT& rcPanel, int nSpacing, RECT& rcOut) const;
    // The bar and value under a screen point; nBeyondLast 1 when x lies past the last loaded bar.
    BOOL PointFromScreen(int nPanel, const RECT& rcPanel, int nSpacing, POINT pt, ChartPos& pos, int& nBeyondLast);
    // The screen point of a chart point; 1 when its bar lies in the window. bClamp writes the
    // point anyway (the bar kept in the window unless bKeep).
    BOOL PointToScreen(int nPanel, const RECT& rcPanel, int nSpacing, POINT& pt, const ChartPos& pos, BOOL bClamp,
                       BOOL bKeep);
    // The bar kept in the window; y written only when inside the panel's rows.
    BOOL PointToScreenClamped(int nPanel, const RECT& rcPanel, int nSpacing, POINT& pt, const ChartPos& pos);
    // Finds the bar of a stored point again (nDate -10: the point keeps its bar); nVisible 1 when
    // it is in the window and, unless bAnyValue, its value inside the main panel's range.
    BOOL LocatePoint(BOOL bAnyValue, INT32 nDate, INT32 nSeq, double dValue, ChartPos& pos, int& nVisible);
    // Moves a point by bars and pixel rows. nMoveState 0 / 1: the window has to scroll right /
    // left first; 2: moved. nNewPanel is the panel a row move ran into (else unchanged).
    BOOL MovePoint(int nPanel, int nPanels, const RECT& rcPanel, const ChartPos& from, ChartPos& to, int nBars,
                   int nPixels, int& nOnLastBar, int& nMoveState, int& nNewPanel, int& nHitBottom, int& nHitTop);
    // The inspector's rows for a point into pRows (nCapacity rows); the count written.
    int GetInspectorRows(CStockKey* pKey, int nFreq, int nCursorPanel, const ChartPos& pos, TALegendRow* pRows,
                         int nCapacity, BOOL bSecondColour, int nDateMode);
    // Rows GetInspectorRows may write with the indicators held now.
    int GetInspectorRowCapacity() const;
    BOOL IsBarInWindow(const ChartPos& pos) const;
    // "name date 開:o 高:h 低:l 收:c 量:v" of the point's bar.
    void GetBarInfoText(CStockKey* pKey, const ChartPos& pos, CString& strText) const;
    void SetCursorToLastBar();
    // nFlag 1 when the bar of the date and sequence is the last loaded one (unchanged unfound).
    void IsLastBar(INT32 nDate, INT32 nSeq, int& nFlag) const;
    // Close, date and sequence of the first shown bar, or of the last loaded one.
    BOOL GetBarInfo(INT32& nClose, INT32& nDate, INT32& nSeq, BOOL bLast) const;
    // The latest value of sub-chart nIndex up to that bar.
    BOOL GetIndicatorValueAt(CKChartModeData* pSettings, int nIndex, double& dValue, INT32& nDate, INT32& nSeq,
                             BOOL bLast);
    // The crosshair's value and date texts and their anchors; xValue is the value label's x and
    // yDate the row the date label hangs from.
    void CalcCursorLabels(CStockKey* pKey, CKChartModeData* pSettings, CDC* pDC, const RECT& rcPanel, int nSpacing,
                          int nSlot, double dValue, int nPanel, int xValue, int yDate, CString& strValue,
                          POINT& ptValue, CString& strDate, POINT& ptDate);
    int GetCrosshairPanel() const { return m_nCrossPanel; }
    double GetCrosshairValue() const { return m_dCrossValue; }

    // The comparison chart: this engine holds the compared symbol, whose bars are matched to the
    // host chart's time line by date and time.
    // Loads the price window (2 x nBars slots, nBars + nExtra warm-up bars) and, after a scroll
    // or when the view ends before the newest bar, refills it with the bars ending at the end
    // date and time (-1: the newest). 0 when a load fails.
    BOOL LoadCompareHistory(CStockKey* pKey, int nFreq, int nBars, int nCount, int nExtra, int nScroll, BOOL bMerge,
                            INT32 nEndDate, INT32 nEndTime);
    // Writes the n bars ending at the end date and time (-1: the newest, today's bar merged) to
    // the start of the buffer of n bars and zeroes the rest; 0 without key or buffer.
    BOOL FetchHistoryUpTo(CStockKey* pKey, int nFreq, OVHistData* pBuffer, int n, INT32 nEndDate, INT32 nEndTime);
    // Today's bar merged before position nPos (the slot after the newest bar): day bars shift
    // the buffer, week and month bars join one period. 0 for a position below 1.
    BOOL MergeTodayBar(int nFreq, OVHistData* pBuffer, int nPos);
    // For every valid bar of the price window (date and all four prices 1 or more) the host index
    // within nFrom..nTo; bars without one are left out. The number of pairs.
    int MatchHostBars(const CTimeLine* pKeys, int nKeys, int nFrom, int nTo, CArray<int, int>& host,
                      CArray<int, int>& own) const;
    // Highest and lowest close of the matched bars; FALSE (the range untouched) without one.
    BOOL GetVisibleRange(const CTimeLine* pKeys, int nKeys, int nFrom, int nTo, double& dMax, double& dMin) const;
    // Panel 0's range, and value labels at whole price steps inside it without margins.
    void SetValueRange(CStockKey* pKey, CKChartModeData* pSettings, const CRect& rcPanel, double dMax, double dMin);
    // Points of the matched closes: x of the host index over nFrom..nTo in rcSpan, y of the close
    // in panel 0's range; host and own indexes of each point alongside.
    int BuildComparePoints(const CTimeLine* pKeys, int nKeys, int nFrom, int nTo, const CRect& rcSpan,
                           CArray<CPoint, CPoint>& points, CArray<int, int>& host, CArray<int, int>& own) const;
    // Joins the points of neighbouring host indexes (a gap in the host's bars breaks the line).
    static void DrawCompareLine(CDC* pDC, const CArray<CPoint, CPoint>& points, const CArray<int, int>& host,
                                COLORREF crLine, int nWidth);
    // A one-pixel frame in the border colour.
    void DrawPanelFrame(CDC* pDC, const CRect& rc);
    // The bar of own index nIndex in the price window; null outside the loaded bars.
    const OVHistData* GetWindowBar(int nIndex) const;

private:
    BOOL RunOverlays(CStockKey* pKey, int nStart, int nEnd, BOOL bUpdate, int nExtra);
    BOOL RunSubCharts(CStockKey* pKey, int nStart, int nEnd, BOOL bUpdate, int nExtra);
    BOOL RunIndicator(CStockKey* pKey, CIndicatorBase* pInd, const void* pSource, int nCapacity, int nEndIndex,
                      int nEnd, BOOL bUpdate, int nExtra);
    BOOL WalkSubscriptions(CStockKey* pKey, CKChartModeData* pSettings, BOOL bAdd);
    BOOL LoadWindow(CStockKey* pKey, int nSlots, int nCount, int nFirst, int nScroll, BOOL bMerge, BOOL bScroll);
    int ConvertTicksToBars(OVHistTick* pTicks, int nTicks, OVHistData* pBars);
    void RecordWindowDates();
    int BuildTickBars(CStockKey* pKey, int nTicks);
    void FillTickBar(CStockKey* pKey, int nIndex, INT32 nToday, int nSessions, const int* pStart, const int* pEnd,
                     const int* pDate, BOOL bType17, INT32 nUnit);
    int BuildMinuteBars(CStockKey* pKey);
    int BuildDayBar(CStockKey* pKey);
    BOOL MergeDayBar(CStockKey* pKey, int nSlots, int nCount, int nFirst);
    BOOL MergePeriodBar(CStockKey* pKey, int nSlots, int nCount, int nFirst);
    BOOL MergeIntradayBars(CStockKey* pKey, int nNew, int nSlots, int nCount, int nFirst);
    BOOL RebuildIntradayWindow(CStockKey* pKey, int nNew, int nSlots, int nCount, int nFirst);
    BOOL RefreshDisplay();
    INT32 GetVolumeUnit(CStockKey* pKey) const;
    INT32 LastRealtimeDate() const;
    BOOL IsRealtimeAfter(INT32 nDate) const;
    int UnstoredRealtimeCount() const;
    void AckStoredTicks(INT32 nToday, INT32 nDate, INT32 nSeq);
    BOOL MergeTicksAfterStored(OVHistData* pBars, int n, int nTotal);
    void FreeRealtime();
    // The price text of a high or low label on its halo, in the rectangle.
    void DrawPriceLabel(CStockKey* pKey, CDC* pDC, const OVHistData& bar, int nChartType, BOOL bHigh, COLORREF crText,
                        const CRect& rc);

    CPtrArray m_series;    // CTADataSeries*, owned
    CObArray m_overlays;   // main-panel overlays, owned
    CObArray m_subCharts;  // sub-chart indicators, owned
    CPtrArray m_markers;   // start markers of the averages, owned

    OVHistData* m_pDisplayBars;
    int m_nDisplayCount;
    OVHistData* m_pRealtime;
    int m_nRtCapacity;
    int m_nRtFilled;
    int m_nRtCount;
    // Tick bars: the ticks of the day the stored history holds (bars 0 to m_nTickBase - 1), and that day.
    int m_nTickBase;
    INT32 m_nTickBaseDate;

    int m_nFreq;
    BOOL m_bHasVolume;
    CDWordArray m_labelRows;
    CStringArray m_labelTexts;
    CUIntArray m_gridX;
    CStringArray m_gridTexts;
    CArray<CRect, const CRect&> m_gridRects;
    INT32 m_nFirstDate, m_nFirstTime, m_nLastDate, m_nLastTime;
    INT32 m_nAckDate;
    double m_dCarriedVolume;
    INT32 m_nDBLotSize;
    int m_nRtPos, m_nRtFirstUsed, m_nRtLastUsed;
    int m_nCursorBar;
    double m_dVolumeMax;
    double m_dMax[7], m_dMin[7];
    int m_nDecimals[7];
    double m_dKeptMax, m_dKeptMin;
    int m_nTotalCount, m_nHistCount;
    RECT m_rcUpdate;
    RECT m_rcLegend[7];
    CColorSet* m_pColors;
    int m_nHighBar, m_nLowBar;
    RECT m_rcHigh, m_rcLow;
    // The crosshair the window hands over with the cursor labels.
    RECT m_rcCross = {};
    double m_dCrossValue = 0;
    int m_nCrossPanel = -1;
    int m_nCrossX = 0, m_nCrossY = 0;
};
