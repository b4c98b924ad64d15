// The three-line-break indicator: its values, blocks, legend and price axis.
#include "ThreeLineBreak.h"

#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "IndicatorFamilies.h"
#include "ValueFormat.h"
#include "ovStock.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// String resource IDs of the state words: TURN for a change of direction, GO for its continuation,
// NA when there is nothing to say. They have to match the string table.
enum
{
    IDS_THREELINE_NA = 41169,
    IDS_THREELINE_TURN_UP = 41190,
    IDS_THREELINE_GO_UP = 41191,
    IDS_THREELINE_TURN_DOWN = 41192,
    IDS_THREELINE_GO_DOWN = 41193
};

// An ID that can't be loaded gives an empty string.
CString ThreeLineString(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

// Turns a count of decimals into a price scale: 2 gives 100, and 0 or less gives 1.
double ThreeLinePower10(int n)
{
    double d = 1.0;
    for (int i = 0; i < n; ++i)
        d *= 10.0;
    return d;
}

// Truncation toward zero of a double that may lie outside the int range.
double ThreeLineTrunc(double d)
{
    // 2.7 gives 2 and -2.7 gives -2.
    return d < 0 ? std::ceil(d) : std::floor(d);
}

} // namespace

// Returns NULL for any other ID and also when memory runs out, since the allocation doesn't throw;
// callers have to test the pointer.
CIndicatorBase* CreateThreeLineBreak(int nID, int nSymbolType, int nP1, int nP2, int nP3, LPCSTR, CTAObj* pOwner)
{
    if (nID != 1020)
        return NULL;
    return new (std::nothrow) CIndicatorThreeLineBreak(nID, nSymbolType, nP1, nP2, nP3, pOwner);
}

CIndicatorThreeLineBreak::CIndicatorThreeLineBreak(int nID, int nSymbolType, int nP1, int nP2, int nP3,
                                                   CTAObj* pOwner)
    : CIndicatorBase(nID, nSymbolType, nP1, nP2, nP3, pOwner, "")
{
}

// Fills the records through CalcTowerLine, then walks them in order to mend the start of each
// block that follows a gap. A result of 0 is passed on without touching the records.
int CIndicatorThreeLineBreak::Calc(CStockKey*, CTABarList* pBars, int nCount, int, int)
{
    const int nResult = RunCalc(pBars, nCount, CalcTowerLine);
    if (nResult == 0)
        return 0;
    // A block right after a gap starts at the last close before the gap, not at the gap's 0.
    double dLastClose = TA_NO_VALUE;
    for (int i = 0; i < GetValueCount(); ++i)
    {
        if (GetState(i) == 0)
            continue;
        CTAValueRecord* p = GetValueRecord(i);
        // With closes of 50, a gap and 53, the last block runs from 50 to 53. If no close came
        // before the gap, the block starts at its own close and is flat.
        if (i > 0 && GetState(i - 1) == 0)
            p->SetValue(dLastClose != TA_NO_VALUE ? dLastClose : p->GetValue(1), 0);
        // Bars without a state never get here, so the close survives a gap of several bars.
        dLastClose = p->GetValue(1);
    }
    return nResult;
}

void CIndicatorThreeLineBreak::GetLineName(CString& strText, int, CStockKey*)
{
    strText.Format("%s%d", "寶塔線", m_nP1);
}

// Reads the state from column 2 and reduces anything unknown, such as a missing record or an empty
// value, to 0. The colours, the words and the gap handling in Calc all rely on 0 meaning no state.
int CIndicatorThreeLineBreak::GetState(int nBar) const
{
    const CTAValueRecord* p = GetValueRecord(nBar);
    if (p == NULL)
        return 0;
    const double s = p->GetValue(2);
    // Comparing doubles exactly works here because CalcTowerLine stores small whole numbers.
    if (s == StateRising || s == StateFalling || s == StateInitial)
        return (int)s;
    return 0;
}

COLORREF CIndicatorThreeLineBreak::GetLineColor(int nBar)
{
    // A negative bar stands for no bar and takes the plain text colour, like a bar without a
    // state.
    if (nBar < 0)
        return GetColor(ClrText);
    switch (GetState(nBar))
    {
    case StateRising:
        return GetColor(ClrPriceUp);
    case StateFalling:
        return GetColor(ClrPriceDown);
    case StateInitial:
        return GetColor(ClrBarPriceEqual);
    default:
        return GetColor(ClrText);
    }
}

void CIndicatorThreeLineBreak::GetStateText(int nBar, CString& strText) const
{
    const int s = GetState(nBar);
    // A bar without a state (a gap) has no word; the one after a gap compares with the last bar
    // that has a state.
    if (s == 0 || s == StateInitial)
    {
        strText = ThreeLineString(IDS_THREELINE_NA);
        return;
    }
    int t = 0;
    // Goes back past bars without a state and stops at the nearest one that has any.
    for (int i = nBar - 1; i >= 0 && t == 0; --i)
        t = GetState(i);
    // The first real state after the initial stretch has no direction to continue, so it counts as
    // a turn.
    if (t == 0 || t == StateInitial)
        strText = ThreeLineString(s == StateRising ? IDS_THREELINE_TURN_UP : IDS_THREELINE_TURN_DOWN);
    else if (s < t)
        strText = ThreeLineString(IDS_THREELINE_TURN_UP);
    else if (s > t)
        strText = ThreeLineString(IDS_THREELINE_TURN_DOWN);
    else
        strText = ThreeLineString(s == StateRising ? IDS_THREELINE_GO_UP : IDS_THREELINE_GO_DOWN);
}

// Scales the raw price by the symbol's decimals and cuts the text without rounding: 12345 with two
// decimals is 123.45, and nDecimals = 1 shows 123.4. Without a key the value is not scaled.
void CIndicatorThreeLineBreak::FormatPrice(CStockKey* pKey, CString& strText, double dValue, int nDecimals) const
{
    const int d = pKey != NULL ? pKey->GetDecimalPt() : 0;
    strText.Format("%f", dValue / ThreeLinePower10(d));
    const int nPoint = strText.Find('.');
    if (nPoint < 0)
        return;
    // With no decimals wanted, the point goes as well.
    strText = strText.Left(nDecimals > 0 ? nPoint + 1 + nDecimals : nPoint);
}

void CIndicatorThreeLineBreak::DrawBody(CDC* pDC, const TADrawContext& ctx)
{
    if (pDC == NULL || ctx.pKey == NULL || ctx.pBars == NULL)
        return;
    // Comes before the range check, so the axis is handled even when there are no blocks to draw.
    DrawAxisLabels(pDC, ctx);

    double dMax, dMin;
    if (!GetDrawRange(ctx, dMax, dMin))
        return;
    const CRect rc = DrawArea(ctx);
    const int w = ctx.nBarWidth;
    const COLORREF crBack = GetColor(ClrBackground);
    for (int j = std::max(ctx.nFirst, 0); j <= ctx.nLast && j < m_nValidCount; ++j)
    {
        const CTAValueRecord* p = GetValueRecord(j);
        if (p == NULL)
            break;
        const double a = p->GetValue(0);
        const double b = p->GetValue(1);
        if (!IsValidValue(a, 0) || !IsValidValue(b, 1) || !HasPrices(ctx, j))
            continue;
        // Centres the block on the bar: a width of 5 covers two pixels on each side of x.
        const int left = BarToX(rc, j, ctx.nFirst, ctx.nLast) - w / 2;
        CRect block(left, ValueToY(rc, a, dMax, dMin), left + w, ValueToY(rc, b, dMax, dMin));
        // A block may run up or down from its start, so its top and bottom can arrive swapped.
        block.NormalizeRect();
        // Equal ends would give a rectangle without height, and nothing would be painted.
        if (block.top == block.bottom)
            block.bottom = block.top + 1;
        const COLORREF cr = GetLineColor(j);
        pDC->FillSolidRect(block, cr);
        // Smaller blocks stay solid, as a one-pixel border would leave no inside. The inside is
        // halfway between the block's colour and the background.
        if (block.Width() > 2 && block.Height() > 2)
        {
            const COLORREF crIn = RGB((GetRValue(cr) + GetRValue(crBack)) / 2, (GetGValue(cr) + GetGValue(crBack)) / 2,
                                      (GetBValue(cr) + GetBValue(crBack)) / 2);
            CRect inner = block;
            inner.DeflateRect(1, 1);
            pDC->FillSolidRect(inner, crIn);
        }
    }
}

// Measures the legend and stores its texts and rectangle for DrawLegend, then moves rcItem.left on
// for the next item.
void CIndicatorThreeLineBreak::LayoutLegend(CStockKey* pKey, CDC* pDC, CFontEntry* pDigitFont,
                                            CFontEntry* pTextFont, int, CRect& rcItem, int nBar, int, int,
                                            CRect& rcUnion, BOOL bFits)
{
    // Comes before the early return so that a legend without room doesn't keep its former layout.
    ClearLegend();
    if (!bFits || pDC == NULL)
        return;
    const CSize D = TextSize(pDC, pDigitFont, CString("9"));
    m_nLegendDigit = D.cx;
    GetLineName(m_strLineName[0], 0, pKey);
    GetStateText(nBar, m_strLineValue[0]);
    const int wName = TextSize(pDC, pTextFont, m_strLineName[0]).cx;
    const int wState = TextSize(pDC, pDigitFont, m_strLineValue[0]).cx;
    // With a digit 8 wide, a name of 40 and a state of 24, the row is 68 wide and the next item
    // starts 16 after it.
    m_rcLegend[0] = CRect(rcItem.left, rcItem.top, rcItem.left + wName + wState + D.cx / 2, rcItem.top + D.cy);
    rcUnion = m_rcLegend[0];
    rcItem.left = m_rcLegend[0].right + 2 * D.cx;
}

// Draws the texts LayoutLegend stored but takes the colour from nBar, so both calls need the same
// bar to agree. A row that would be cut off on the right is left out entirely.
void CIndicatorThreeLineBreak::DrawLegend(CDC* pDC, const TADrawContext& ctx, const CRect& rcArea, int nBar)
{
    const CRect& rcRow = m_rcLegend[0];
    if (pDC == NULL || rcRow.IsRectEmpty() || rcArea.right < rcRow.right)
        return;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->GetTextColor();
    const COLORREF cr = GetLineColor(nBar);
    const COLORREF crHalo = GetColor(ClrChartBG);
    const int D = m_nLegendDigit > 0 ? m_nLegendDigit : TextSize(pDC, ctx.pDigitFont, CString("9")).cx;
    int x = rcRow.left;
    auto drawText = [&](const CString& str, CFontEntry* pFont) {
        // The half digit between the parts matches the gap LayoutLegend allowed for.
        x += DrawLegendText(pDC, pFont, str, x, rcRow, crHalo, cr) + D / 2;
    };
    drawText(m_strLineName[0], ctx.pTextFont);
    drawText(m_strLineValue[0], ctx.pDigitFont);
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
}

// Fills one row and moves the caller's pointer past it, so that further rows can follow; the
// caller provides the space.
int CIndicatorThreeLineBreak::GetLegendItems(CStockKey* pKey, int nBar, int, int, TALegendRow*& pRow)
{
    if (pRow == NULL)
        return 0;
    GetLineName(pRow->strName, 0, pKey);
    GetStateText(nBar, pRow->strValue);
    pRow->crColor = GetLineColor(nBar);
    ++pRow;
    return 1;
}

// Widens the data range by a margin, picks a step that keeps labels apart and lists the labels
// from the top down. The range and step go back through the references only at the end, so every
// early return leaves them unchanged.
void CIndicatorThreeLineBreak::BuildValueAxis(CStockKey* pKey, double& dMax, double& dMin, double& dStep, int,
                                              int nTop, int, int nBottom, int nRowHeight, int, int, BOOL)
{
    if (pKey == NULL || !pKey->IsQuoteValid())
        return;
    // Cleared before the room check, so a panel that is too low ends up with no labels instead of
    // the previous ones.
    m_axisTexts.RemoveAll();
    m_axisPositions.RemoveAll();
    const int d = pKey->GetDecimalPt();
    const double dScale = ThreeLinePower10(d);
    const int nHeight = nBottom - 1 - nTop;
    // No room for a label row, or no data in the range (its ends still crossed): no labels.
    if (nBottom - nTop < nRowHeight || nHeight <= 0 || dMax < dMin)
        return;

    // Margin above and below the data.
    double dHigh = dMax, dLow = dMin;
    double m;
    if (m_nSymbolType == 17)
    {
        // This symbol type works in whole tens: a high of 12345 becomes 12350 and a low of 12345
        // becomes 12340.
        if (std::fmod(dHigh, 10.0) != 0)
            dHigh = ThreeLineTrunc((dHigh + 10) * 0.1) * 10;
        dLow = ThreeLineTrunc(dLow * 0.1) * 10;
        const double r = dHigh - dLow;
        const double t = ThreeLineTrunc(r);
        m = r <= 0 ? 0 : r < 10 ? ThreeLineTrunc(t * 50 / 100) : r < 40 ? ThreeLineTrunc(t * 10 / 100)
                                                                          : ThreeLineTrunc(t * 3 / 100);
    }
    else
    {
        // The margin shrinks in proportion as the range grows: a range of 8 gets 4, 20 gets 2 and
        // 200 gets 6.
        const double r = dHigh - dLow;
        m = r <= 0 ? 0 : r < 10 ? r * 0.5 : r < 40 ? r * 0.1 : r * 0.03;
    }
    if (dHigh - dLow <= 0)
        m = pKey->FindSpread(1, NULL);
    dHigh += m;
    // The lower margin is dropped when it would take the axis below 0.
    if (dLow - m >= 0)
        dLow -= m;
    // Ensures a range above 0, since the step calculation divides by it.
    if (!(dHigh > dLow))
        dHigh = dLow + std::max<INT32>(pKey->FindSpread(1, NULL), 1);

    // Step: the tick size at the top, widened until labels are a row apart.
    double s = pKey->FindSpread((INT32)std::min(dHigh, 2147483647.0), NULL);
    if (s > 0 && dLow / s >= 10000 && dLow / dScale > 1000)
        s *= dScale;
    if (s <= 0)
        return;
    // Finds how many steps fill a row plus 4 pixels. With 200 pixels for a range of 100, a step of
    // 1 is 2 pixels high; rows of 12 need 16, so the step becomes 8.
    const double k = std::ceil((std::max(nRowHeight, 0) + 4) / (nHeight * s / (dHigh - dLow)));
    if (k > 1)
        s *= k;
    // Raises the step to the next whole ten, for instance 25 to 30.
    if (m_nSymbolType == 17 && std::fmod(s, 10.0) != 0)
        s = (std::floor(s / 10) + 1) * 10;

    CString strStep;
    strStep.Format("%f", s / dScale);
    // The decimals come from the step, so all labels show the same number of them.
    const int c = CountDecimals(strStep);

    const CRect rc(0, nTop, 0, nBottom - 1);
    // Labels are multiples of the step and keep at least one step clear of both ends. A range of
    // 71 to 103 with step 5 gives 95, 90, 85 and 80.
    double v = s * ThreeLineTrunc(dHigh / s) - s;
    while (v > dLow && v - s >= dLow)
    {
        CString strLabel;
        FormatPrice(pKey, strLabel, v, c);
        m_axisTexts.Add(strLabel);
        m_axisPositions.Add((UINT)ValueToY(rc, v, dHigh, dLow));
        v -= s;
    }
    m_nAxisDecimals = c + 1;
    m_dAxisStep = s;
    // The widened range is kept here and also returned, so that the panel and the caller work with
    // the same scale.
    m_dPanelMax = dHigh;
    m_dPanelMin = dLow;
    dMax = dHigh;
    dMin = dLow;
    dStep = s;
}
