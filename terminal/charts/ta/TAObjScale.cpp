// CTAObj: bar positions, body widths, value rows, the main panel's range and value axis, the
// sub-chart ranges and the texts of axis values.
#include "TAObj.h"

#include "IndicatorBase.h"
#include "KChartModeData.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "ValueFormat.h"
#include "ovStock.h"

#include <cmath>
#include <cstdio>

namespace {

// Candle body widths, narrowest first; the widest that leaves two pixels of room per bar wins.
const int kBodyWidths[21] = {3, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25, 27, 29, 31, 33, 35, 37, 39, 41};

// Factor between stored whole-number prices and shown values: 2 decimals give 100. An exponent of
// 0 or less gives 1, and 18 is the highest power.
double TenToThe(int nExp)
{
    double d = 1;
    for (int i = 0; i < nExp && i < 18; ++i)
        d *= 10;
    return d;
}

// Digits after the point of a step printed with "%f", trailing zeros dropped.
int StepDecimals(double dStep)
{
    // "%f" prints six decimals, so a step of 0.25 becomes "0.250000", then "0.25", and gives 2.
    CString str;
    str.Format("%f", dStep);
    StripTrailingZeros(str);
    return CountDecimals(str);
}

} // namespace

// Leaves half the spacing free on each side plus one pixel for the frame. With a spacing of 5 the
// left edge moves in by 3 and the right by 4, as the odd pixel goes to the right.
CRect CTAObj::GetInnerPlotRect(int nLeft, int nTop, int nRight, int nBottom, int nSpacing)
{
    if (nSpacing < 1)
        return CRect(nLeft + 1, nTop, nRight - 1, nBottom - 1);
    return CRect(nLeft + nSpacing / 2 + 1, nTop, nRight + nSpacing / 2 - nSpacing - 1, nBottom - 1);
}

int CTAObj::BarToX(int nLeft, int nTop, int nRight, int nBottom, int nIndex, int nFirst, int nLast)
{
    if (nFirst < 0 || nLast < 0 || nFirst > nLast)
        return 0;
    return CIndicatorBase::BarToX(CRect(nLeft, nTop, nRight, nBottom), nIndex, nFirst, nLast);
}

int CTAObj::XToSlot(int nLeft, int /*nTop*/, int nRight, int /*nBottom*/, int x, int nSlots)
{
    if (nRight == nLeft)
        return 0;
    // Multiplies before dividing to keep precision, in 64 bits against overflow. With 50 slots
    // over 200 pixels, x 30 pixels in gives 7. The result is not clamped: x at the right edge
    // gives nSlots.
    return (int)((long long)(x - nLeft) * nSlots / (nRight - nLeft));
}

int CTAObj::GetBodyWidth(int nWidth, int nBars)
{
    // With 500 pixels and 40 bars, 11 needs 520 and fails, while 9 needs 440 and is taken. If
    // nothing fits, the bodies stay 3 wide and the bars may overlap.
    for (int i = 20; i >= 0; --i)
        if ((long long)nBars * (kBodyWidths[i] + 2) < nWidth)
            return kBodyWidths[i];
    return 3;
}

int CTAObj::ValueToY(double dValue, int nLeft, int nTop, int nRight, int nBottom, double dMax, double dMin)
{
    return CIndicatorBase::ValueToY(CRect(nLeft, nTop, nRight, nBottom), dValue, dMax, dMin);
}

double CTAObj::YToValue(int nLeft, int nTop, int nRight, int nBottom, int y, double dMax, double dMin)
{
    return CIndicatorBase::YToValue(CRect(nLeft, nTop, nRight, nBottom), y, dMax, dMin);
}

// Turns one bar into a body rectangle and the two ends of its wick. A bar with a price below 1
// counts as empty and gets a rectangle of zeros; a null bar also gives 0 for both wick ends.
void CTAObj::GetCandleGeometry(const OVHistData* pBar, int nLeft, int nTop, int nRight, int nBottom, double dMax,
                               double dMin, CRect& rcBody, int& nHighY, int& nLowY)
{
    if (pBar == NULL || pBar->nHigh < 1 || pBar->nLow < 1 || pBar->nOpen < 1 || pBar->nClose < 1)
        nLeft = nTop = nRight = nBottom = 0;
    const CRect rc(nLeft, nTop, nRight, nBottom);
    const int yOpen = pBar != NULL ? CIndicatorBase::ValueToY(rc, pBar->nOpen, dMax, dMin) : 0;
    const int yClose = pBar != NULL ? CIndicatorBase::ValueToY(rc, pBar->nClose, dMax, dMin) : 0;
    // Ordered by pixel, so the body has its top above its bottom for rising and falling bars
    // alike.
    rcBody.SetRect(nLeft, yOpen < yClose ? yOpen : yClose, nRight, yOpen < yClose ? yClose : yOpen);
    nHighY = pBar != NULL ? CIndicatorBase::ValueToY(rc, pBar->nHigh, dMax, dMin) : 0;
    nLowY = pBar != NULL ? CIndicatorBase::ValueToY(rc, pBar->nLow, dMax, dMin) : 0;
}

COLORREF CTAObj::GetColor(int nEntry) const
{
    return GetSchemeColor(m_pColors, nEntry);
}

// Finds the value range of the visible bars, overlays and today's quote, then hands it to
// BuildValueAxis, which adds margins and labels. dMax and dMin are read as starting values and
// only widened by the scan, so the caller must set them first.
void CTAObj::CalcMainRange(CStockKey* pKey, CModeData* pSettings, int nLeft, int nTop, int nRight, int nBottom,
                           int nEndSlot, double& dMax, double& dMin, BOOL bReset, BOOL bLabelRoom)
{
    CTADataSeries* pSeries = GetPriceSeries();
    const OVHistData* pBars = pSeries != NULL ? static_cast<const OVHistData*>(pSeries->GetBuffer()) : NULL;
    if (pBars == NULL || pKey == NULL || !pKey->IsQuoteValid() || nRight <= nLeft || nBottom <= nTop)
        return;
    if (bReset) {
        m_dMax[0] = -1e8;
        m_dMin[0] = 1e9;
    }
    const int nFirst = pSeries->GetFirstIndex();
    const int nEnd = pSeries->GetEndIndex();
    if (nEnd <= 0)
        return;
    const int nFrom = nFirst > 0 ? nFirst : 0;
    const int nTo = nEnd < pSeries->GetCapacity() ? nEnd : pSeries->GetCapacity();
    // Starts below zero so that even a bar without volume sets it.
    m_dVolumeMax = -1;
    for (int i = nFrom; i < nTo; ++i) {
        const OVHistData& b = pBars[i];
        // Empty places in the window have zero prices and would pull the minimum down to 0.
        if (b.nHigh <= 0 || b.nLow <= 0)
            continue;
        if (b.nHigh > dMax)
            dMax = b.nHigh;
        if (b.nLow < dMin)
            dMin = b.nLow;
        if (dMin < 0)
            dMin = 0;
        if (b.dVolume > m_dVolumeMax)
            m_dVolumeMax = b.dVolume;
    }
    for (int i = 0; i < GetOverlayCount(); ++i) {
        CIndicatorBase* p = GetOverlay(i);
        double a = 0, b = 0;
        if (p == NULL || !p->ComputeRange(nFirst, nEnd - 1, a, b))
            continue;
        if (a > dMax)
            dMax = a;
        if (b < dMin)
            dMin = b;
    }
    // Today's high and low while the window shows the newest bar of a stock's day or longer chart.
    if (nTo > 0 && pBars[nTo - 1].nDate >= m_nAckDate && nEndSlot >= m_nTotalCount && m_nFreq >= 8 &&
        m_nFreq <= 13 && pKey->GetSymbolType() == 1) {
        const INT32 nHigh = pKey->GetField(8), nLow = pKey->GetField(9);
        if (nHigh > 0 && nLow > 0) {
            if ((long long)dMax < nHigh)
                dMax = nHigh;
            if ((long long)dMin > nLow)
                dMin = nLow;
        }
    }
    if (dMax == -1e8 || dMin == 1e8)
        return;
    // m_dMax[0] and m_dMin[0] still hold the last range with margins. A new price inside the
    // margins keeps the old range, so the axis stands still: with a kept high of 10000 and an axis
    // top of 10300, a price of 10200 still fits. Reaching either edge takes over the new range.
    if (m_dMax[0] <= dMax || dMin <= m_dMin[0]) {
        m_dKeptMax = dMax;
        m_dKeptMin = dMin;
    }
    dMax = m_dKeptMax;
    dMin = m_dKeptMin;
    m_dMax[0] = dMax;
    m_dMin[0] = dMin;
    BuildValueAxis(pKey, pSettings, nLeft, nTop, nRight, nBottom, dMax, dMin, bLabelRoom);
    // BuildValueAxis has widened both values by reference; the widened range is what the next call
    // compares with.
    m_dMax[0] = dMax;
    m_dMin[0] = dMin;
}

// Widens the range for text and margins, then picks a label step and fills the label rows and
// texts. dMax and dMin come back changed, and drawing must use these values for bars and labels to
// line up.
void CTAObj::BuildValueAxis(CStockKey* pKey, CModeData* pSettings, int nLeft, int nTop, int nRight, int nBottom,
                            double& dMax, double& dMin, BOOL bLabelRoom)
{
    if (pKey == NULL || !pKey->IsQuoteValid())
        return;
    // Cleared before the early returns below, so an axis that cannot be built shows no labels left
    // over from an earlier range.
    m_labelRows.RemoveAll();
    m_labelTexts.RemoveAll();
    CFontEntry* pFont = pSettings != NULL ? pSettings->GetSmallerFont(1) : NULL;
    const int h = pFont != NULL ? pFont->GetHeight() : 0;
    const BOOL bType17 = pKey->GetSymbolType() == 17;
    int nPrecision = 0;
    double dStep = bType17 ? pKey->FindSpread(1, &nPrecision) : pKey->FindSpread((INT32)dMax, NULL);
    if (h <= 0 || (nBottom - nTop) / h == 0 || dMax == 0 || dMin == 0)
        return;
    // Two text lines above the highest price and one below the lowest for the high and low labels.
    const int nRoom = (nBottom - 1 - nTop) - 8;
    if (bLabelRoom && nRoom > 0) {
        // u is the value of one pixel. For a range of 800 to 1000 over 200 pixels it is 1, so a
        // text height of 12 adds 24 above and 12 below.
        const double u = (dMax - dMin) / nRoom;
        dMax += 2.0 * h * u;
        dMin -= h * u;
    }
    if (bType17 && (long long)dMax % 10 != 0)
        dMax += 10;
    const double d = dMax - dMin;
    double dMargin;
    // Narrow ranges get a larger share so that they do not touch the edges: 5 gets 2.5, 20 gets 2
    // and 200 gets 6. A flat range has no width to take a share of and uses one price step
    // instead.
    if (d > 0)
        dMargin = d < 10 ? d * 0.5 : d < 40 ? d * 0.1 : d * 0.03;
    else
        dMargin = pKey->FindSpread(1, &nPrecision);
    dMax += dMargin;
    // The lower margin is left out if it would take the axis below zero.
    if (dMin - dMargin >= 0)
        dMin -= dMargin;

    const int nDecimalPt = pKey->GetDecimalPt();
    const double dScale = TenToThe(nDecimalPt);
    // High prices do not need labels at the finest step. With 2 decimals, a step of 1 and a
    // minimum of 200000, both tests pass and the step becomes 100, one whole shown unit.
    if (!bType17 && dStep > 0 && dMin / dStep >= 10000 && dMin / dScale > 1000)
        dStep *= (long long)dScale;
    // Neighbouring labels at least a text line and 4 pixels apart.
    const int r = (nBottom - 1) - nTop;
    if (dStep <= 0 || r <= 0 || !(dMax > dMin)) {
        m_dMax[0] = dMax;
        m_dMin[0] = dMin;
        return;
    }
    // r * dStep / (dMax - dMin) is the height of one step in pixels. With 300 pixels for a range
    // of 600 and a step of 10 that is 5; a text height of 12 needs 16, so 4 steps make a label
    // step of 40.
    const double dSteps = std::ceil((h + 4) / (r * dStep / (dMax - dMin)));
    // The limit keeps the conversion to a whole number in range. A result of 0 means no usable
    // step, and the axis stays without labels.
    long long nLabelStep = dSteps < 1e12 ? (long long)(dStep * dSteps) : 0;
    if (bType17 && nLabelStep % 10 != 0)
        nLabelStep = (nLabelStep / 10 + 1) * 10;
    if (nLabelStep <= 0) {
        m_dMax[0] = dMax;
        m_dMin[0] = dMin;
        return;
    }
    const int k = StepDecimals(dStep / dScale);
    // Panel values are shown with one digit more than the axis labels.
    m_nDecimals[0] = k + 1;
    // Starts at the highest multiple of the step within the range: 1234 with a step of 40 starts
    // at 1200. Rows and texts are added in pairs, so the same index belongs to the same label.
    for (long long v = (long long)dMax / nLabelStep * nLabelStep; v > dMin; v -= nLabelStep) {
        CString str;
        FormatAxisValue(pKey, str, (double)v, k);
        m_labelRows.Add((DWORD)ValueToY((double)v, nLeft, nTop, nRight, nBottom - 1, dMax, dMin));
        m_labelTexts.Add(str);
    }
    m_dMax[0] = dMax;
    m_dMin[0] = dMin;
}

// Range and label count of one sub-chart. Panel 0 is the main chart, so panels 1 to 6 map to
// sub-charts 0 to 5. Where the indicator exists but has no data or no font height, the range stays
// at 1 to -1.
void CTAObj::CalcSubChartRange(CDC* /*pDC*/, CStockKey* pKey, CModeData* pSettings, int nPanel, int nLeft,
                               int nTop, int nRight, int nBottom, int nDecimalPt, double& dMax, double& dMin,
                               int& nLabels)
{
    if (nPanel < 1 || nPanel > 6)
        return;
    CIndicatorBase* pInd = GetSubChart(nPanel - 1);
    if (pInd == NULL)
        return;
    CTADataSeries* pSeries = FindSeries(GetIndicatorType(pInd->GetID()), pInd->GetParamText(), NULL);
    m_dMax[nPanel] = 1;
    m_dMin[nPanel] = -1;
    dMax = 1;
    dMin = -1;
    if (pSeries == NULL || pSeries->GetEndIndex() <= 0)
        return;
    // The label rows are a text line of the settings' digit font apart.
    CFontEntry* pFont = pSettings != NULL ? pSettings->GetSmallerFont(1) : NULL;
    if (pFont == NULL || pFont->GetHeight() <= 0)
        return;
    double dStep = 0;
    const int nFirst = pSeries->GetFirstIndex();
    pInd->PrepareScale(pKey, nFirst, nFirst + pSeries->GetSlotCount() - 1, CRect(nLeft, nTop, nRight, nBottom),
                       pFont->GetHeight(), nDecimalPt, m_nFreq, dMax, dMin, dStep, nLabels);
    // This indicator's scaled maximum replaces the volume maximum that CalcMainRange found from
    // the bars.
    if (pInd->GetID() == 2001)
        m_dVolumeMax = dMax;
    m_nDecimals[nPanel] = StepDecimals(dStep) + 1;
    m_dMax[nPanel] = dMax;
    m_dMin[nPanel] = dMin;
}

// Cuts the text instead of rounding: 12345 with 2 decimal places in the price and nDecimals 1
// gives "123.4". With nDecimals 0 the point goes too.
void CTAObj::FormatAxisValue(CStockKey* pKey, CString& strText, double dValue, int nDecimals)
{
    const int nDecimalPt = pKey != NULL ? pKey->GetDecimalPt() : 0;
    strText.Format("%f", dValue / TenToThe(nDecimalPt));
    const int nPoint = strText.Find('.');
    if (nPoint < 0)
        return;
    if (nDecimals <= 0)
        strText = strText.Left(nPoint);
    else if (nPoint + 1 + nDecimals < strText.GetLength())
        strText = strText.Left(nPoint + 1 + nDecimals);
}

BOOL CTAObj::FormatPanelValue(CStockKey* pKey, int nPanel, double dValue, CString& strText) const
{
    if (nPanel < 0 || nPanel > 6) {
        strText.Empty();
        return FALSE;
    }
    // Only the main panel holds whole-number prices that need scaling; sub-chart values are
    // already in shown units.
    if (nPanel == 0)
        dValue /= TenToThe(pKey != NULL ? pKey->GetDecimalPt() : 0);
    strText.Format("%f", dValue);
    TruncateDecimals(strText, m_nDecimals[nPanel]);
    return TRUE;
}

// Narrows the given rectangle to the part from the newest bars to the right edge. Without a price
// series or bars, the whole rectangle comes back.
void CTAObj::GetNewBarRect(int nLeft, int nTop, int nRight, int nBottom, int nFrom, int nTo, int nSpacing,
                           CRect& rcOut) const
{
    rcOut.SetRect(nLeft, nTop, nRight, nBottom);
    CTADataSeries* pSeries = GetPriceSeries();
    if (pSeries == NULL || pSeries->GetStartIndex() <= 0)
        return;
    const int nCount = pSeries->GetStartIndex();
    const CRect rcInner = GetInnerPlotRect(nLeft, nTop, nRight, nBottom, nSpacing);
    // The area begins at the last bar but one, or at the only bar if there is just one; half a
    // body width is taken off so that this bar is covered fully.
    const int nBar = nCount >= 2 ? nCount - 2 : nCount - 1;
    const int x = BarToX(rcInner, nBar, 0, pSeries->GetSlotCount() - 1);
    rcOut.left = x - GetBodyWidth(rcInner.Width(), nTo - nFrom + 1) / 2;
}
