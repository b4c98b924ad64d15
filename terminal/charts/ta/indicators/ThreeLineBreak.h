#pragma once
// The three-line-break indicator (id 1020, "寶塔線"): one block per bar from the previous close
// to the close, coloured by a trend state that turns only when a close breaks out of the range
// of the previous n = p1 bars. Its panel draws its own blocks, its legend shows the state word of
// the cursor bar and its value axis is a price axis stepped by the symbol's tick size.
//
// Value list per bar: line 0 the previous close (block start), line 1 the close (block end),
// line 2 the state: 1 rising, 2 falling, 3 one of the first n bars.
#include "IndicatorBase.h"

class CIndicatorThreeLineBreak : public CIndicatorBase
{
public:
    enum { StateRising = 1, StateFalling = 2, StateInitial = 3 };
    // Colour entry of the initial state's blocks.
    enum { ClrBarPriceEqual = 238 };

    CIndicatorThreeLineBreak(int nID, int nSymbolType, int nP1, int nP2, int nP3, CTAObj* pOwner);

    int Calc(CStockKey* pKey, CTABarList* pBars, int nCount, int nLast, int nKind) override;
    int GetDrawStyle() override { return 2; }
    int GetMaxPeriod() override { return 420; }
    // "寶塔線" and p1, whatever the line.
    void GetLineName(CString& strText, int nLine, CStockKey* pKey) override;
    // Takes a bar index, not a line: the colour of that bar's state ("Text" for a negative
    // index or a bar without a state).
    COLORREF GetLineColor(int nBar) override;
    // Axis labels, then one block per shown bar.
    void DrawBody(CDC* pDC, const TADrawContext& ctx) override;
    // One item: the name and the state word of the cursor bar.
    void LayoutLegend(CStockKey* pKey, CDC* pDC, CFontEntry* pDigitFont, CFontEntry* pTextFont, int nFreq,
                      CRect& rcItem, int nBar, int nExp, int nSymbolType, CRect& rcUnion, BOOL bFits) override;
    void DrawLegend(CDC* pDC, const TADrawContext& ctx, const CRect& rcArea, int nBar) override;
    int GetLegendItems(CStockKey* pKey, int nBar, int nExp, int nFreq, TALegendRow*& pRow) override;
    // A price axis: the range widened by a margin, labels on multiples of the tick size (times
    // the factor that keeps them a row apart). Nothing changes without a valid quote.
    void BuildValueAxis(CStockKey* pKey, double& dMax, double& dMin, double& dStep, int nLeft, int nTop, int nRight,
                        int nBottom, int nRowHeight, int nExp, int nLineArg, BOOL bSymmetric) override;

    // The state word of a bar: "翻紅"/"翻黑" where the state turned, "續紅"/"續黑" where it
    // carried on, "N/A" for the first bars and bars without a state.
    void GetStateText(int nBar, CString& strText) const;
    // "%f" of value / 10^decimals of the symbol, cut to nDecimals places (no point for 0).
    void FormatPrice(CStockKey* pKey, CString& strText, double dValue, int nDecimals) const;
    // The state code of a bar (0 when it has none).
    int GetState(int nBar) const;
};
