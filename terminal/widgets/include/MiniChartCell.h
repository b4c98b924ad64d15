#pragma once
// The small intraday charts of the multi-chart pane: CMiniChartLayout holds a cell's
// rectangles, CMiniChartCell the trading periods of its time axis, the running price range, the
// per-minute volumes, and draws the title, frame, hour grid, volume bars, price line and the
// comparison line of a mark symbol. The owner feeds it the symbol's data and decides when to
// paint; the cell does the arithmetic and the drawing.
#include <afxwin.h>
#include <afxcoll.h>

class CColorSet;
class CFontEntry;
class CStockKey;

// What a cell reads of a symbol: its ticks (list 1: 47 time in seconds, 48 price, 51 volume),
// quote fields (5 status, 6 reference, 10/11 limits, 47, 48, 78, 79, 82), its type and
// trading times. CMiniChartStock serves it from a stock data object.
class IMiniChartData
{
public:
    virtual ~IMiniChartData() {}
    virtual int GetTickCount() = 0;
    virtual INT32 GetTickField(int nIndex, int nField) = 0;
    virtual BOOL IsQuoteValid() = 0;
    virtual INT32 GetField(int nField) = 0;
    // "--" without a value.
    virtual void GetFieldString(int nField, CString& strText) = 0;
    virtual CString GetID() = 0;
    virtual CString GetName() = 0;
    virtual int GetSymbolType() = 0;
    // HHMMhhmm of session 0 or 1; -1 without one.
    virtual INT32 GetTradeTime(int nSession) = 0;
    // Price minus reference, and that as hundredths of a percent of the reference.
    virtual INT32 CalcPriceDiff(INT32 nPrice, INT32 nReference);
    virtual INT32 CalcPriceRatio(INT32 nDiff, INT32 nReference);
};

class CMiniChartStock : public IMiniChartData
{
public:
    // bWithCode: the name is followed by the symbol's code.
    explicit CMiniChartStock(CStockKey* pStock, BOOL bWithCode = FALSE) : m_pStock(pStock), m_bWithCode(bWithCode) {}
    // The stock data object's own change arithmetic.
    INT32 CalcPriceDiff(INT32 nPrice, INT32 nReference) override;
    INT32 CalcPriceRatio(INT32 nDiff, INT32 nReference) override;
    int GetTickCount() override;
    INT32 GetTickField(int nIndex, int nField) override;
    BOOL IsQuoteValid() override;
    INT32 GetField(int nField) override;
    void GetFieldString(int nField, CString& strText) override;
    CString GetID() override;
    CString GetName() override;
    int GetSymbolType() override;
    INT32 GetTradeTime(int nSession) override;

private:
    CStockKey* m_pStock;
    BOOL m_bWithCode;
};

class CMiniChartLayout
{
public:
    CMiniChartLayout() { Clear(); }
    virtual ~CMiniChartLayout() {}
    void Clear();

    CRect cellRect;   // the whole cell, set by the owner
    CRect titleRect;  // first title line
    CRect infoRect;   // second title line, inside the top of the chart
    CRect axisRect;   // time labels
    CRect chartRect;  // price chart
    CRect volumeRect; // volume bars: the lower half of the chart
};

class CMiniChartCell
{
public:
    CMiniChartCell();
    virtual ~CMiniChartCell();

    // Set-up and state.
    CColorSet* Reset(CColorSet* pColors, BOOL bKeepLayout);
    void SetPeriods(int nKey0, int nStart0, int nEnd0, int nKey1, int nStart1, int nEnd1);
    void GetPeriod(int i, int& nKey, int& nStart, int& nEnd) const;
    BOOL IsTimeRangeInPeriod(int nKey, int nFrom, int nTo) const;
    void SetCellX(int nLeft, int nRight);
    void SetCellY(int nTop, int nBottom);
    BOOL ComputeLayout(CDC* pDC, CFontEntry* pFont, int nTitleHeight, BOOL bWithVolume);
    void SetLineWidth(int nWidth);
    int GetLineWidth() const { return m_nLineWidth; }
    int GetCompareWidth() const { return m_nCompareWidth; }
    void ClearTitleMode() { m_nTitleMode = 0; }
    int GetTitleMode() const { return m_nTitleMode; }
    int ComputeTitleMode(IMiniChartData* pData, CFontEntry* pFieldFont, CFontEntry* pNameFont);

    // Data.
    INT32 ReferencePrice(IMiniChartData* pData);
    BOOL RecomputePriceRange(IMiniChartData* pData, BOOL& bChanged);
    BOOL UpdatePriceRange(IMiniChartData* pData, BOOL& bChanged);
    void ClearPriceRange() { m_nHigh = m_nLow = 0; }
    BOOL GetPercentRange(IMiniChartData* pData, int& nHighPercent, int& nLowPercent);
    static BOOL PriceScale(INT32 nReference, int nPercent, double& dHigh, double& dLow);
    BOOL BuildMinuteVolumes(IMiniChartData* pData);
    void UpdateMaxVolume();
    void UpdateVolumeAxis(BOOL& bChanged);
    void ClearVolumes() { m_nMaxVolume = 0; m_nVolumeAxisMax = 0; }
    void ClearMinuteVolumes();
    int GetHigh() const { return m_nHigh; }
    int GetLow() const { return m_nLow; }
    int GetMaxVolume() const { return m_nMaxVolume; }
    void SetMaxVolume(int n) { m_nMaxVolume = n; }
    int GetVolumeAxisMax() const { return m_nVolumeAxisMax; }
    const CUIntArray& GetMinuteTimes() const { return m_minuteTimes; }
    const CUIntArray& GetMinuteVolumes() const { return m_minuteVolumes; }

    // Geometry.
    const CRect& GetCellRect() const { return m_layout.cellRect; }
    void GetTitleRects(CRect& rcTitle, CRect& rcInfo) const;
    void GetTitleArea(BOOL bWithInfo, CRect& rc) const;
    const CRect& GetChartRect() const { return m_layout.chartRect; }
    const CRect& GetVolumeRect() const { return m_layout.volumeRect; }
    const CRect& GetAxisRect() const { return m_layout.axisRect; }
    BOOL PtInCell(int x, int y) const { return m_layout.cellRect.PtInRect(CPoint(x, y)); }
    int TimeToX(int l, int t, int r, int b, int nTime) const;
    int PriceToY(double dPrice, double dHigh, double dLow) const;
    BOOL YToPrice(int y, double dHigh, double dLow, double& dPrice) const;
    static int VolumeToY(int nVolume, int l, int t, int r, int b, int nAxisMax);
    int XToTime(int x, int l, int t, int r, int b) const;

    // Drawing.
    void FillBackground(CDC* pDC);
    void DrawFrame(CDC* pDC);
    void DrawTimeAxis(CDC* pDC, CFontEntry* pFont);
    void DrawReferenceLine(CDC* pDC, int y);
    void DrawVolumeBars(CDC* pDC);
    void DrawPriceLine(CDC* pDC, IMiniChartData* pData, int nPercent);
    void DrawCompareLine(CDC* pDC, IMiniChartData* pMark, IMiniChartData* pData, int nPercent);
    void DrawTitle(CDC* pDC, IMiniChartData* pData, int nTitleMode, CFontEntry* pFieldFont, CFontEntry* pNameFont,
                   const CRect& rcClip, int nFontSize = 20);
    void DrawLabel(CDC* pDC, const CString& strText, int x, int y, const CRect& rcClip, CFontEntry* pFont,
                   COLORREF crText, COLORREF crBack, UINT nOptions);

    // Invalidation rectangles.
    BOOL GetLastTickRect(IMiniChartData* pData, CRect& rc);
    BOOL GetLastTickSpan(IMiniChartData* pData, CRect& rc);
    BOOL GetLastMinuteRect(CRect& rc);
    BOOL GetTickSpan(CRect& rc, IMiniChartData* pData, int& nFirst, int& nLast);

    BOOL selected;

protected:
    COLORREF Color(int nEntry) const;
    int ChartX(int nTime) const;
    // The ticks a comparison line uses: FALSE when it is not drawn.
    BOOL GetTickRange(IMiniChartData* pMark, IMiniChartData* pData, int& nFirst, int& nLast);
    void DrawTicks(CDC* pDC, IMiniChartData* pData, int nFirst, int nLast, INT32 nReference, int nPercent,
                   COLORREF crLine, int nWidth, BOOL bLineToFirst);
    int MeasureField(CDC* pDC, IMiniChartData* pData, int nField, CFontEntry* pFont, int nFontSize);
    int DrawQuoteField(CDC* pDC, IMiniChartData* pData, int nField, CFontEntry* pFont, int x, const CRect& rcLine,
                       int nFontSize, COLORREF crBack);
    CString FieldText(IMiniChartData* pData, int nField);

    int m_periodKey[2];
    int m_periodStart[2];
    int m_periodEnd[2];
    int m_nHigh;
    int m_nLow;
    int m_nMaxVolume;
    int m_nVolumeAxisMax;
    CUIntArray m_minuteTimes;
    CUIntArray m_minuteVolumes;
    CMiniChartLayout m_layout;
    int m_nTitleMode;
    int m_nLineWidth;
    int m_nCompareWidth;
    CColorSet* m_pColors;

public:
    // Hit testing. The first tick in nFirst..nLast whose x is not left of x; -1 when none.
    int FindTickAtX(IMiniChartData* pData, int x, int nFirst, int nLast);
    // Whether the centre of rcTest lies in the cell (the result) and rcTest meets the line of
    // pData drawn at nPercent (bHit). bMarkRange: pData is the mark symbol drawn over the cell of
    // pCell, whose tick range it keeps to.
    BOOL HitTestLine(IMiniChartData* pData, const CRect& rcTest, int nPercent, BOOL bMarkRange,
                     IMiniChartData* pCell, BOOL& bHit);
    // A change in hundredths of a percent against a shared scale (dTop above dBottom) and back.
    int ValueToY(double dValue, double dTop, double dBottom) const;
    BOOL YToValue(int y, double dTop, double dBottom, double& dValue) const;
    // The tick shown at x: the first tick not left of x, the last one right of every tick; -1
    // without ticks.
    int XToTickIndex(IMiniChartData* pData, int x);

protected:
    int TickX(IMiniChartData* pData, int i);
};
