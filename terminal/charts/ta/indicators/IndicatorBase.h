#pragma once
// CIndicatorBase: the common part of every chart indicator and main-chart overlay: its id and
// parameters, the value list (one CTAValueRecord per loaded bar, up to three lines), the line and
// panel ranges, the pixel mapping, the line and bar drawing picked by a draw style, the legend,
// the value and unit texts, the value axis of a sub-chart panel, and the conversion of the data
// service's packed arrays into the input list a calculation reads.
//
// A derived class:
// - supplies Calc (usually: RunCalc with one routine of TACalc.h, which rebuilds the value list
//   from the input list and returns the routine's answer; 0 for an empty list or no memory);
// - answers GetDrawStyle (0-14: the number of lines and what the base DrawBody draws),
//   GetLineName (legend name of line 0-2) and, when not "KChart_Line1" + line, GetLineColor;
// - overrides DrawBody only to draw marks of its own (style 14), IsValidValue when a line value
//   other than the no-value mark must not be drawn, GetMaxPeriod when the warm-up it needs is not
//   the largest parameter;
// - never overrides the value texts: FormatValue, GetUnitText and FormatAxisValue go by the id.
// Line values are read with GetLineValue; TA_NO_VALUE marks "no value at this bar".
#include <afx.h>
#include <afxtempl.h>
#include <afxwin.h>

#include "TABarRecord.h"
#include "TACalc.h"

class CTAObj;
class CStockKey;
class CFontEntry;
struct OVHistData;

// The input list of one calculation: one bar record per loaded bar; owned by whoever built it
// (FreeBarList deletes the records).
typedef CTypedPtrArray<CPtrArray, CTABarRecord*> CTABarList;
void FreeBarList(CTABarList& list);

// Builds the input list from a packed array: kind 0 price bars (OVHistData, 48 bytes), kinds 2-5
// data-service elements of 16, 24, 32 and 40 bytes (date, then 1-4 doubles from byte 8). 1, or
// 0 without indicator or array, for an unknown kind, or when memory runs out (the list is then
// left empty).
int ConvertTAData(CTABarList& list, class CIndicatorBase* pIndicator, const void* pSource, int nCount, int nKind);

// A routine of TACalc.h.
typedef int (*TACalcRoutine)(const TABarView& bars, TAResultView results, const TAParams& params);

// What the engine hands to the drawing operations of one panel.
struct TADrawContext
{
    CStockKey* pKey;               // the chart's symbol (may be null)
    CRect rcPanel;                 // the panel's drawing area
    CRect rcAxis;                  // the value-axis area right of it
    CRect rcClip;                  // the area being painted
    int nFirst;                    // first shown bar
    int nLast;                     // last shown bar
    int nBarWidth;                 // bar width in pixels
    int nLineWidth;                // pen width of the lines
    BOOL bGrid;                    // dotted grid lines at the axis labels
    double dMax;                   // value range the panel is drawn in (the price range on the
    double dMin;                   //   main panel; the indicator's own panel range otherwise)
    const OVHistData* pBars;       // the engine's display copy of the bars; null: no price series
    int nBarCount;                 // its element count
    int nExp;                      // price exponent (decimals of the symbol's prices)
    CFontEntry* pDigitFont;        // digit font of legends and labels (one step smaller)
    CFontEntry* pTextFont;         // text font of legends
};
void InitDrawContext(TADrawContext& ctx);

// One row of the legend list of the cursor read-out.
struct TALegendRow
{
    CString strName;
    CString strValue;
    COLORREF crColor;
};

class CIndicatorBase : public CObject
{
public:
    // Range kinds and axis kinds of the value axis.
    enum { RangeFixed100 = 0, RangeFixedSym100 = 1, RangeFixedNeg100 = 2, RangeData = 3 };
    enum { AxisPercent = 0, AxisGeneral = 1, AxisInteger = 2, AxisRatio = 3, AxisSymmetricMACD = 4,
           AxisSymmetric = 5 };
    // Colour entries of the frame's colour scheme.
    enum
    {
        ClrBackground = 0, ClrBG = 20, ClrText = 21, ClrPriceUp = 28, ClrPriceDown = 29, ClrVolume = 34,
        ClrChartBG = 41, ClrHeadingText = 56, ClrChartGrid = 73, ClrMA1 = 216, ClrLine1 = 222,
        ClrAlligator1 = 225, ClrMAChannel1 = 228, ClrBBand1 = 231, ClrSARLine = 234, ClrUpDownLine = 235,
        ClrBarPriceUp = 236, ClrBarPriceDown = 237
    };

    CIndicatorBase(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner, LPCSTR pszParam = "");
    // 0: deletes the value records.
    virtual ~CIndicatorBase();
    CIndicatorBase(const CIndicatorBase&) = delete;
    CIndicatorBase& operator=(const CIndicatorBase&) = delete;

    // The 24 virtual operations, in slot order (the destructor above is slot 0).
    // 1: 1 on success, 0 on failure (empty input list, no memory, a failed routine).
    virtual int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) = 0;
    // 2: ClearValues, then Calc without the extra count.
    virtual int Recalc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nExtra, int nKind);
    // 3: measures the legend items from rcItem.left (row rcItem.top..bottom) and lays them out;
    // rcItem.left comes back as the start of the next indicator's items.
    virtual void LayoutLegend(CStockKey* pKey, CDC* pDC, CFontEntry* pDigitFont, CFontEntry* pTextFont, int nFreq,
                              CRect& rcItem, int nBar, int nExp, int nSymbolType, CRect& rcUnion, BOOL bFits);
    // 4: integer range of the lines over first..last-1.
    virtual void GetIntRange(int& nMax, int& nMin, int nFirst, int nLast);
    // 5: widens the range to a readable step and makes the axis labels.
    virtual void BuildValueAxis(CStockKey* pKey, double& dMax, double& dMin, double& dStep, int nLeft, int nTop,
                                int nRight, int nBottom, int nRowHeight, int nExp, int nLineArg, BOOL bSymmetric);
    // 6: both 0.
    virtual void GetReferenceRange(double& dA, double& dB);
    // 7: one row per line at the bar (-1: none); pRow is advanced past the rows written.
    virtual int GetLegendItems(CStockKey* pKey, int nBar, int nExp, int nFreq, TALegendRow*& pRow);
    // 8: warm-up bars needed: the largest of 0, p1, p2, p3.
    virtual int GetMaxPeriod();
    // 9: axis labels, then the draw style's lines and bars.
    virtual void DrawBody(CDC* pDC, const TADrawContext& ctx);
    // 10: the items laid out by LayoutLegend, within rcArea; values at nBar.
    virtual void DrawLegend(CDC* pDC, const TADrawContext& ctx, const CRect& rcArea, int nBar);
    // 11: not the no-value mark.
    virtual BOOL IsValidValue(double dValue, int nLine);
    // 12: 0.
    virtual BOOL AllowsNegativeAxis(CStockKey* pKey);
    // 13, 14: the panel range truncated, and as it is.
    virtual void GetRangeInt(int& nMax, int& nMin);
    virtual void GetRange(double& dMax, double& dMin);
    // 15: aligned integer range for the bar styles 5, 6, 9 and 10.
    virtual void GetBarAxisRange(int& nMax, int& nMin, int nRowHeight, int nTop, int nBottom);
    // 16: unit word of a value (r: the reference value, usually the panel max).
    virtual void GetUnitText(CStockKey* pKey, int nFreq, double dRef, int nLine, CString& strText);
    // 17: integer tick values; their count.
    virtual int BuildIntTicks(int nRowHeight, int nTop, int nBottom, CArray<int, int>& ticks);
    // 18, 19: line ranges by draw style.
    virtual void GetLineRangeByStyle(double& dMax, double& dMin);
    virtual void GetIntLineRangeByStyle(int& nMax, int& nMin);
    // 20: ratio scale around 1 (id 24).
    virtual BOOL IsLogScale();
    // 21: legend name of a line (empty).
    virtual void GetLineName(CString& strText, int nLine, CStockKey* pKey);
    // 22: "KChart_Line1" + line.
    virtual COLORREF GetLineColor(int nLine);
    // 23: draw style 0-14 (0).
    virtual int GetDrawStyle();

    // Identity and parameters.
    int GetID() const { return m_nID; }
    int GetSymbolType() const { return m_nSymbolType; }
    int GetP1() const { return m_nP1; }
    int GetP2() const { return m_nP2; }
    int GetP3() const { return m_nP3; }
    int GetParam(int i) const { return i == 0 ? m_nP1 : i == 1 ? m_nP2 : i == 2 ? m_nP3 : 0; }
    const CString& GetParamText() const { return m_strParam; }
    CTAObj* GetOwner() const { return m_pOwner; }
    // One past the last input bar of the last run (set by the engine's runs).
    int GetEndIndex() const { return m_nEndIndex; }
    void SetEndIndex(int n) { m_nEndIndex = n; }
    int GetValidCount() const { return m_nValidCount; }
    void SetValidCount(int n) { m_nValidCount = n; }

    // Value list.
    void ClearValues();
    // Appends one record; 0 when it cannot be allocated.
    int AddValue(INT32 nDate, INT32 nTime, double dValue0, double dValue1, double dValue2);
    CTAValueRecord* GetValueRecord(int i) const;
    int GetValueCount() const { return (int)m_values.GetSize(); }
    // Line value of record i; TA_NO_VALUE without the record.
    double GetLineValue(int i, int nLine) const;
    // Runs a routine over the input list: the value list becomes one record per bar of the list
    // (with the bar's date and time when bStamp, else 0) holding three no-value marks, then takes
    // the routine's points. 0 for an empty list, when memory runs out, or the routine's 0.
    int RunCalc(CTABarList* pBars, int nCount, TACalcRoutine pfnRoutine, BOOL bStamp = TRUE, INT32 nAnchor = 0);
    // The same with the routine's parameters given (the default is p1, p2, p3).
    int RunCalcWith(CTABarList* pBars, int nCount, TACalcRoutine pfnRoutine, const TAParams& params,
                    BOOL bStamp = TRUE, INT32 nAnchor = 0);

    // Lines of the draw style.
    int GetLineCount();
    static int GetStyleLineCount(int nStyle);

    // Pixel mapping.
    static int BarToX(const CRect& rc, int nBar, int nStart, int nEnd);
    static int IntValueToY(const CRect& rc, int nValue, int nMax, int nMin);
    static int ValueToY(const CRect& rc, double dValue, double dMax, double dMin);
    static int ValueToYGuarded(const CRect& rc, double dValue, double dMax, double dMin);
    static int LogValueToY(const CRect& rc, double dValue, double dLnMax, double dLnMin);
    static double YToValue(const CRect& rc, int y, double dMax, double dMin);
    int ValueToPanelY(const CRect& rc, double dValue);
    double PanelYToValue(const CRect& rc, int y);

    // Ranges.
    void ComputeLineRanges(int nFirst, int nLast, int nLines);
    void GetLineIntRange(int nLine, int& nMax, int& nMin) const;
    double GetLineMax(int nLine) const { return nLine >= 0 && nLine < 3 ? m_dLineMax[nLine] : 0.0; }
    double GetLineMin(int nLine) const { return nLine >= 0 && nLine < 3 ? m_dLineMin[nLine] : 0.0; }
    double GetPanelMax() const { return m_dPanelMax; }
    double GetPanelMin() const { return m_dPanelMin; }
    void SetPanelRange(double dMax, double dMin) { m_dPanelMax = dMax; m_dPanelMin = dMin; }
    // True when nLast lies beyond the value list or a record of first..last has data.
    BOOL HasDataIn(int nFirst, int nLast) const;

    // Value axis.
    int GetRangeKind() const;
    int GetAxisKind() const;
    // Scales one panel: range from the shown bars, then the axis; the label count out.
    void PrepareScale(CStockKey* pKey, int nFirst, int nLast, const CRect& rcPanel, int nRowHeight, int nExp,
                      int nLineArg, double& dMax, double& dMin, double& dStep, int& nLabels);
    // Union of the valid line values over first..last (below the valid count); also the
    // overlays' part of the price panel's range. FALSE when no value qualified.
    BOOL ComputeRange(int nFirst, int nLast, double& dMax, double& dMin);
    // One line's range over first..last; FALSE when no value qualified.
    BOOL ComputeDataRange(int nLine, int nFirst, int nLast, double& dMax, double& dMin);
    double GetAxisStep() const { return m_dAxisStep; }
    int GetAxisDecimals() const { return m_nAxisDecimals; }
    const CStringArray& GetAxisTexts() const { return m_axisTexts; }
    const CUIntArray& GetAxisPositions() const { return m_axisPositions; }
    static int NiceIntStep(int nCount, int nMax, int nMin);
    static int BuildPercentTicks(int nRowHeight, int nTop, int nBottom, CArray<int, int>& ticks);
    static int StepForMagnitude(double dValue);
    // The step the general axis takes for a raw step r (axis kind 2: never below 1).
    static double NiceStep(double dRaw, BOOL bInteger);

    // Texts.
    void FormatValue(CStockKey* pKey, int nLine, double dValue, int nExp, CString& strText, BOOL bTwoDecimals = FALSE);
    void FormatCursorValue(CStockKey* pKey, int nFreq, double dRef, CString& strText);
    void FormatAxisValue(CStockKey* pKey, int nLineArg, CString& strText, double dValue, double dStep, double dMax,
                         double dMin, int nExp, int nDecimals, BOOL bDecimals, BOOL bExtraDecimal, BOOL bCompact);
    void FormatAxisLabel(CStockKey* pKey, int nLineArg, double dValue, CString& strText, BOOL bCompact);
    static BOOL IsPlainText(LPCSTR pszText);
    // The legend's laid-out texts and item rectangles of line i.
    const CString& GetLegendName(int i) const { return m_strLineName[i < 0 || i > 2 ? 0 : i]; }
    const CString& GetLegendValue(int i) const { return m_strLineValue[i < 0 || i > 2 ? 0 : i]; }
    CRect GetLegendRect(int i) const { return m_rcLegend[i < 0 || i > 2 ? 0 : i]; }

    // Drawing.
    COLORREF GetColor(int nEntry) const;
    void DrawNoData(CDC* pDC, const TADrawContext& ctx);
    void DrawAxisLabels(CDC* pDC, const TADrawContext& ctx);
    // Line i through the shown bars with a valid value and four positive prices, in [max, min].
    void DrawLine(CDC* pDC, const TADrawContext& ctx, int nLine, double dMax, double dMin, COLORREF crLine);
    void DrawPolyline(CDC* pDC, const CPoint* pPoints, int nPoints, COLORREF crLine, int nWidth);
    void DrawShadedBar(CDC* pDC, CRect rc, COLORREF crBar, double dFactor = 0.3);
    // Whether bar i of the context has four prices above 0.
    static BOOL HasPrices(const TADrawContext& ctx, int i);
    // The area lines and bars are drawn in: the panel less one pixel at the bottom.
    static CRect DrawArea(const TADrawContext& ctx);
    // Text extent in a font entry's font (the DC's own without one); 0 x 0 for an empty text.
    static CSize TextSize(CDC* pDC, CFontEntry* pFont, const CString& str);

protected:
    // The start of a panel's body: nothing outside the clip; the no-data mark, or nothing on a
    // panel under 30 pixels; else the axis labels. TRUE when the panel itself is to be drawn.
    BOOL BeginPanelBody(CDC* pDC, const TADrawContext& ctx);
    // The no-data mark when the shown bars have no data; TRUE when they have and the panel is at
    // least 30 pixels high.
    BOOL CheckPanelData(CDC* pDC, const TADrawContext& ctx);
    // The range lines are drawn in: the context's when it has one, else the panel's. TRUE when
    // max > min.
    BOOL GetDrawRange(const TADrawContext& ctx, double& dMax, double& dMin) const;
    // Lines 0..n-1 in the context's range, each in its colour (nothing without bars).
    void DrawContextLines(CDC* pDC, const TADrawContext& ctx, int nLines);
    // One legend text at x in the row, on a halo of crHalo, in cr; its width.
    static int DrawLegendText(CDC* pDC, CFontEntry* pFont, const CString& str, int x, const CRect& rcRow,
                              COLORREF crHalo, COLORREF cr);
    // f(v, left) for each shown bar with a valid value v of the line (and four prices when
    // bPriced), left being the bar's left edge; used by this class's drawing only.
    template <class F> void EachShownValue(const TADrawContext& ctx, int nLine, BOOL bPriced, F f);
    // Empties the legend's texts and item rectangles.
    void ClearLegend();
    void DrawBottomBars(CDC* pDC, const TADrawContext& ctx, int nLine);
    void DrawZeroBars(CDC* pDC, const TADrawContext& ctx, int nLine, double dMax, double dMin);
    void DrawSignedBars(CDC* pDC, const TADrawContext& ctx, int nLine);
    void DrawUpDownBars(CDC* pDC, const TADrawContext& ctx, int nLine, double dMax, double dMin, int nColorMode);
    void SymmetricRangeOf(int nLine, double& dMax, double& dMin) const;
    BOOL RecordHasData(int i) const;
    double PowerOfTen(int nExp) const;
    int GetPriceDecimals(CStockKey* pKey) const;
    void BuildPercentAxis(const CRect& rc, int nHeight, int nRowHeight);
    void BuildRatioAxis(const CRect& rc, double& dMax, double& dMin, double& dStep);
    void AddAxisLabel(CStockKey* pKey, int nLineArg, const CRect& rc, double v, double dStep, double dMax,
                      double dMin, int nExp, int nDecimals);

    int m_nID;
    int m_nSymbolType;
    int m_nP1, m_nP2, m_nP3;
    CString m_strParam;
    int m_nValidCount;
    int m_nAxisDecimals;
    double m_dAxisStep;
    CTypedPtrArray<CPtrArray, CTAValueRecord*> m_values;
    double m_dRangeMax[3], m_dRangeMin[3];
    CString m_strLineName[3];
    CString m_strLineValue[3];
    CRect m_rcLegend[3];
    double m_dLineMax[3], m_dLineMin[3];
    double m_dPanelMax, m_dPanelMin;
    CTAObj* m_pOwner;
    CStringArray m_axisTexts;
    CUIntArray m_axisPositions;
    int m_nEndIndex;
    int m_nLegendDigit;
};
