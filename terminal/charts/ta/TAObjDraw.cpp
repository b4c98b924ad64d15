// CTAObj: the main and sub-chart panels, the price series (close line, candles, OHLC bars), the
// update rectangle of the last bar and the start markers of the averages.
#include "TAObj.h"

#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "FontSelect.h"
#include "IndicatorBase.h"
#include "KChartModeData.h"
#include "ovStock.h"

#include <algorithm>
#include <vector>

namespace {

// Colour entries of the panels.
enum
{
    kClrBackground = 0,
    kClrBG = 20,
    kClrText = 21,
    kClrChartBG = 41,
    kClrGrid = 73,
    kClrBarPriceUp = 236,
    kClrBar1 = 253,
    kClrBar3 = 255
};

// IntersectRect reports an overlap only when the common area is not empty, so rectangles that
// merely share an edge do not meet.
BOOL Meets(const CRect& a, const CRect& b)
{
    CRect r;
    return r.IntersectRect(a, b);
}

// Unfilled slots hold zero prices. Drawing one would pull the line or a candle to a price of 0, so
// the drawing methods pass over them.
BOOL HasFourPrices(const OVHistData& b)
{
    return b.nOpen > 0 && b.nHigh > 0 && b.nLow > 0 && b.nClose > 0;
}

CFont* FontOf(CFontEntry* pFont)
{
    return pFont != NULL && pFont->GetSafeHandle() != NULL ? pFont->GetFont() : NULL;
}

// The panel less one pixel left, right and bottom, with half the bar spacing free at each side.
CRect PanelInnerRect(const CRect& rcPanel, int nMargin)
{
    CRect rc(rcPanel.left + 1, rcPanel.top, rcPanel.right - 1, rcPanel.bottom - 1);
    // An odd margin gives its spare pixel to the right side. A panel from 0 to 100 with a margin
    // of 5 gets 3 to 96: 2 pixels more on the left and 3 on the right than without a margin.
    if (nMargin > 0)
    {
        rc.left = rcPanel.left + nMargin / 2 + 1;
        rc.right = rcPanel.right - 1 - (nMargin - nMargin / 2);
    }
    return rc;
}

// Lines are drawn one pixel thinner than the setting, never below one.
int ReducedLineWidth(int nLineWidth)
{
    return nLineWidth == 1 ? 1 : std::max(nLineWidth - 1, 1);
}

} // namespace

// Averages each channel on its own and rounds down: 255 and 0 give 127.
COLORREF CTAObj::BlendHalf(COLORREF crA, COLORREF crB)
{
    return RGB((GetRValue(crA) + GetRValue(crB)) / 2, (GetGValue(crA) + GetGValue(crB)) / 2,
               (GetBValue(crA) + GetBValue(crB)) / 2);
}

void CTAObj::DrawFrame(CDC* pDC, const CRect& rc, COLORREF crColor)
{
    if (pDC == NULL)
        return;
    pDC->Draw3dRect(rc, crColor, crColor);
}

// Draws the closes of the bars nFirst to nLast below nEnd as one line and notes in m_rcUpdate the
// strip at the right that changes with the newest bars.
void CTAObj::DrawLineChart(CDC* pDC, const OVHistData* pBars, const CRect& rcInner, const CRect& rcPanel, int nFirst,
                           int nLast, int nEnd, double dMax, double dMin, int nBodyWidth, int nLineWidth)
{
    if (pDC == NULL || pBars == NULL)
        return;
    // The bars with prices are collected first, so that the line runs straight across an empty
    // slot instead of breaking there.
    std::vector<int> shown;
    for (int i = std::max(nFirst, 0); i <= nLast && i < nEnd; ++i)
        if (HasFourPrices(pBars[i]))
            shown.push_back(i);
    if (shown.empty())
        return;
    const COLORREF cr = m_pColors != NULL ? m_pColors->GetColor(kClrText) : 0;
    CPen pen(PS_SOLID, nLineWidth, cr);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int nLastShown = shown.back();
    for (size_t k = 0; k < shown.size(); ++k)
    {
        const int a = shown[k];
        // The last bar is paired with itself. Its segment has no length, but the pass still brings
        // the right edge of the update rectangle to the panel's edge.
        const int b = k + 1 < shown.size() ? shown[k + 1] : a;
        const int xa = BarToX(rcInner, a, nFirst, nLast);
        const int xb = BarToX(rcInner, b, nFirst, nLast);
        pDC->MoveTo(xa, ValueToY(pBars[a].nClose, rcInner, dMax, dMin));
        pDC->LineTo(xb, ValueToY(pBars[b].nClose, rcInner, dMax, dMin));
        // The comparison is by bar index, not by place in the list. If the last shown bar is 50,
        // the strip starts half a body left of bar 48, and the later passes set only its right
        // edge.
        if (nEnd < 2 || a == nLastShown - 2)
        {
            m_rcUpdate = rcPanel;
            m_rcUpdate.left = xa - nBodyWidth / 2;
        }
        else
            m_rcUpdate.right = rcPanel.right;
    }
    pDC->SelectObject(pOldPen);
}

// Draws the wick first and the body over it, so the wick shows only above and below the body. Mode
// 2 has no body, just the vertical line and a tick.
void CTAObj::DrawCandle(CDC* pDC, const OVHistData& bar, const CRect& rcBody, int yHigh, int yLow, COLORREF crColor,
                        int nMode)
{
    CPen pen(PS_SOLID, 1, crColor);
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int w = rcBody.right - rcBody.left;
    const int x = (rcBody.left + rcBody.right) / 2;
    // A wide body gets a thicker wick of 2 * (w / 11) pixels: 2 at a width of 11, 4 at 22. Up to
    // 10 a one-pixel line is used, since w / 11 would be 0 and the rectangle empty.
    if (w > 10)
        pDC->FillSolidRect(CRect(x - w / 11, yHigh, x + w / 11, yLow + 1), crColor);
    else
    {
        pDC->MoveTo(x, yHigh);
        // One row is added because LineTo stops before its end point; the low itself would
        // otherwise be missing.
        pDC->LineTo(x, yLow + 1);
    }
    const BOOL bUp = bar.nClose >= bar.nOpen;
    if (nMode == 2)
    {
        // The tick to the right marks the close, which is the upper end of the body for a rising
        // or unchanged bar and the lower end for a falling one.
        const int y = bUp ? rcBody.top : rcBody.bottom;
        pDC->MoveTo(x, y);
        pDC->LineTo(rcBody.right, y);
        pDC->SelectObject(pOldPen);
        return;
    }
    pDC->SelectObject(pOldPen);
    // The extra row keeps a bar with equal open and close visible as a line one pixel high.
    const CRect rcFill(rcBody.left, rcBody.top, rcBody.right, rcBody.bottom + 1);
    pDC->FillSolidRect(rcFill, crColor);
    // A rising candle keeps a one-pixel border and is filled inside with the colour halfway to the
    // background. It needs at least 3 by 3 pixels for that; smaller ones stay solid, as falling
    // ones do.
    if (bUp && rcFill.Width() > 2 && rcFill.Height() > 2)
    {
        CRect rcIn = rcFill;
        rcIn.DeflateRect(1, 1);
        const COLORREF crBack = m_pColors != NULL ? m_pColors->GetColor(kClrBackground) : 0;
        pDC->FillSolidRect(rcIn, BlendHalf(crColor, crBack));
    }
}

// Mode 1 draws candles and picks the colour by direction; mode 2 draws price bars in one colour.
// Both take their geometry from GetCandleGeometry, so the same scale applies.
void CTAObj::DrawCandles(CDC* pDC, const OVHistData* pBars, const CRect& rcInner, const CRect& rcPanel, int nFirst,
                         int nLast, int nEnd, double dMax, double dMin, int nBodyWidth, int nMode)
{
    if (pDC == NULL || pBars == NULL)
        return;
    for (int i = std::max(nFirst, 0); i <= nLast && i < nEnd; ++i)
    {
        const OVHistData& bar = pBars[i];
        if (!HasFourPrices(bar))
            continue;
        int nColor = kClrBar1;
        // Only a close above the open takes the rising colour; an unchanged bar takes the other
        // one.
        if (nMode == 1)
            nColor = bar.nOpen < bar.nClose ? kClrBarPriceUp : kClrBar3;
        const COLORREF cr = m_pColors != NULL ? m_pColors->GetColor(nColor) : 0;
        const int nLeft = BarToX(rcInner, i, nFirst, nLast) - nBodyWidth / 2;
        CRect rcBody;
        int yHigh = 0, yLow = 0;
        GetCandleGeometry(&bar, nLeft, rcInner.top, nLeft + nBodyWidth, rcInner.bottom, dMax, dMin, rcBody, yHigh,
                          yLow);
        DrawCandle(pDC, bar, rcBody, yHigh, yLow, cr, nMode);
        // The update rectangle runs from the last bar but one to the panel's right edge: with nEnd
        // 60 it starts at bar 58. A single bar has no predecessor, so its own column is enough.
        if (nEnd < 2)
            m_rcUpdate = CRect(nLeft, rcPanel.top, nLeft + nBodyWidth, rcPanel.bottom);
        else if (i == nEnd - 2)
            m_rcUpdate = CRect(nLeft, rcPanel.top, rcPanel.right, rcPanel.bottom);
    }
}

// Each marker is a pair of strokes from a tip 8 pixels above the bottom edge down to nLeft and
// nRight. The records are only read here; m_markers keeps owning them.
void CTAObj::DrawMarkers(CDC* pDC, const CRect& rcInner)
{
    if (pDC == NULL)
        return;
    const int b = rcInner.bottom;
    for (INT_PTR i = 0; i < m_markers.GetSize(); ++i)
    {
        const TAMarkerRecord* p = static_cast<const TAMarkerRecord*>(m_markers[i]);
        // An empty entry ends the list; markers after it are not drawn.
        if (p == NULL)
            break;
        CPen pen(PS_SOLID, 1, p->crColor);
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->MoveTo(p->x, b - 8);
        pDC->LineTo(p->nLeft, b);
        pDC->MoveTo(p->x, b - 8);
        pDC->LineTo(p->nRight, b);
        pDC->SelectObject(pOldPen);
    }
}

// Paints from back to front: frame, time grid, value labels, prices, overlays, legends, markers
// and the high and low labels. The value range in m_dMax[0] and m_dMin[0] must be set before the
// call, as nothing here computes it.
void CTAObj::DrawMainPanel(CDC* pDC, CStockKey* pKey, CModeData* pSettings, const CRect& rcPanel, const CRect& rcAxis,
                           const CRect& rcClip, BOOL bVGrid, BOOL bHGrid, int nChartType, int nMargin, int nFirst,
                           int nLast, COLORREF crFrame, CFontEntry* pFont, int nLineWidth)
{
    // Cleared before the first return, so that a panel that draws nothing does not keep the grid
    // of the previous drawing.
    ClearTimeGrid();
    if (pDC == NULL || rcPanel.Width() < 1 || rcPanel.Height() < 1)
        return;
    DrawFrame(pDC, rcPanel, crFrame);
    if (pKey == NULL || pSettings == NULL || nLast < nFirst || m_nTotalCount == 0)
        return;
    const CRect rcInner = PanelInnerRect(rcPanel, nMargin);
    // The body width follows from the range the caller passed, so it is taken before nFirst and
    // nLast are replaced below.
    const int nBodyWidth = GetBodyWidth(rcInner.Width(), nLast - nFirst + 1);

    CTADataSeries* pSeries = GetPriceSeries();
    const OVHistData* pBars = pSeries != NULL ? static_cast<const OVHistData*>(pSeries->GetBuffer()) : NULL;
    if (pBars == NULL)
        return;
    // From here on the series' own window counts: a first index of 100 and 120 slots give bars 100
    // to 219. nEnd is the end of the filled bars and may lie before nLast, which leaves free slots
    // at the right.
    nFirst = pSeries->GetFirstIndex();
    nLast = nFirst + pSeries->GetSlotCount() - 1;
    const int nEnd = pSeries->GetEndIndex();

    // Fills the grid positions, texts and rectangles. The vertical lines below read m_gridX, so
    // this must run first.
    BuildTimeGrid(pDC, pSettings, pBars, NULL, 0, rcInner, m_nFreq, nFirst, nLast, nEnd,
                  m_gridX, m_gridTexts, m_gridRects);

    CFontSelect fontSelect(pDC, FontOf(pFont));
    const COLORREF crGrid = m_pColors != NULL ? m_pColors->GetColor(kClrGrid) : 0;
    const COLORREF crBG = m_pColors != NULL ? m_pColors->GetColor(kClrBG) : 0;
    const COLORREF crText = m_pColors != NULL ? m_pColors->GetColor(kClrText) : 0;
    const BOOL bInner = Meets(rcInner, rcClip);
    if (bInner && bVGrid)
        for (INT_PTR i = 0; i < m_gridX.GetSize(); ++i)
        {
            const int x = (int)m_gridX[i];
            DrawDottedLine(pDC, x, rcInner.top + 1, x, rcInner.bottom, 0xAA, crGrid, crBG);
        }
    // The labels belong to the panel and the axis, so they are redrawn when either is touched.
    // This comes before the return below, which ends a drawing that only concerns the axis.
    if (Meets(rcPanel, rcClip) || Meets(rcAxis, rcClip))
        DrawValueLabels(pDC, pKey, rcPanel, rcAxis, rcClip, bHGrid, m_dMax[0], m_dMin[0], pFont, crText, DT_LEFT);
    if (!bInner)
        return;

    const double dMax = m_dMax[0], dMin = m_dMin[0];
    // Type 0 is the close line, 1 and 4 are candles and 2 is price bars. Another type draws no
    // prices, but the overlays still follow.
    switch (nChartType)
    {
    case 0:
        DrawLineChart(pDC, pBars, rcInner, rcPanel, nFirst, nLast, nEnd, dMax, dMin, nBodyWidth, nLineWidth);
        break;
    case 1:
    case 4:
        DrawCandles(pDC, pBars, rcInner, rcPanel, nFirst, nLast, nEnd, dMax, dMin, nBodyWidth, 1);
        break;
    case 2:
        DrawCandles(pDC, pBars, rcInner, rcPanel, nFirst, nLast, nEnd, dMax, dMin, nBodyWidth, 2);
        break;
    default:
        break;
    }

    // The overlays map values over the inner rectangle (their drawing area is the context's
    // rectangle less its bottom row).
    TADrawContext ctx;
    InitDrawContext(ctx);
    ctx.pKey = pKey;
    ctx.rcPanel = CRect(rcInner.left, rcInner.top, rcInner.right, rcInner.bottom + 1);
    ctx.rcAxis = rcAxis;
    ctx.rcClip = rcClip;
    ctx.nFirst = nFirst;
    ctx.nLast = nLast;
    ctx.nBarWidth = nBodyWidth;
    ctx.nLineWidth = ReducedLineWidth(nLineWidth);
    ctx.bGrid = bHGrid;
    ctx.dMax = dMax;
    ctx.dMin = dMin;
    // The overlays get the display bars, while the prices above come straight from the series
    // buffer.
    ctx.pBars = m_pDisplayBars;
    ctx.nBarCount = m_nDisplayCount;
    ctx.nExp = pKey->GetDecimalPt();
    ctx.pDigitFont = pFont != NULL ? pFont : pSettings->GetSmallerFont(1);
    ctx.pTextFont = pSettings->GetSmallerFont(0);
    for (INT_PTR i = 0; i < m_overlays.GetSize(); ++i)
        if (CIndicatorBase* p = static_cast<CIndicatorBase*>(m_overlays[i]))
            p->DrawBody(pDC, ctx);
    // The legends take a second pass, so that no overlay's lines cover the text of another. They
    // show the values at nEnd - 1, the last filled bar.
    for (INT_PTR i = 0; i < m_overlays.GetSize(); ++i)
        if (CIndicatorBase* p = static_cast<CIndicatorBase*>(m_overlays[i]))
            p->DrawLegend(pDC, ctx, rcPanel, nEnd - 1);

    DrawMarkers(pDC, rcInner);

    // The high and low labels are an option of the K-line settings; settings of another class give
    // null and end the drawing here.
    CKChartModeData* pKChart = DYNAMIC_DOWNCAST(CKChartModeData, pSettings);
    if (pKChart == NULL || !pKChart->GetShowHighLowPrice())
        return;
    if (!FindHighLowBars(pBars, nFirst, nLast, pSeries->GetCapacity(), nChartType))
        return;
    // FindHighLowBars has just set both members. Entry 0 is the high and entry 1 the low, which
    // the choice by k at the end of the loop relies on.
    const int nIndex[2] = {m_nHighBar, m_nLowBar};
    for (int k = 0; k < 2; ++k)
    {
        // Only a shown bar with prices gets a label (none when no shown bar has any).
        const int i = nIndex[k];
        if (i < nFirst || i > nLast || i >= pSeries->GetCapacity() || !HasFourPrices(pBars[i]))
            continue;
        const int x = BarToX(rcInner, i, nFirst, nLast);
        CRect rcPoint;
        int nTop = NoTopLimit, nBottom = NoBottomLimit;
        // For these types the label is placed around the candle, and its high and low rows replace
        // the open limits. Otherwise the point of the close is used and the limits stay open.
        if (nChartType == 1 || nChartType == 2)
        {
            CRect rcBody;
            GetCandleGeometry(&pBars[i], x - nBodyWidth / 2, rcInner.top, x + nBodyWidth / 2, rcInner.bottom, dMax,
                              dMin, rcBody, nTop, nBottom);
            rcPoint = rcBody;
        }
        else
        {
            const int y = ValueToY(pBars[i].nClose, rcInner, dMax, dMin);
            rcPoint = CRect(x, y, x, y);
        }
        if (k == 0)
            DrawHighLabel(pKey, pSettings, pDC, pBars, rcPanel, rcPoint, i, nChartType, crText, nTop, nBottom);
        else
            DrawLowLabel(pKey, pSettings, pDC, pBars, rcPanel, rcPoint, i, nChartType, crText, nTop, nBottom);
    }
}

// Draws one indicator below the main panel on the same bars, so that its time grid and bar
// positions line up with the prices. The indicator brings its own values; only the bar window
// comes from the price series.
void CTAObj::DrawSubPanel(CDC* pDC, CStockKey* pKey, CModeData* pSettings, const CRect& rcPanel, const CRect& rcAxis,
                          const CRect& rcClip, BOOL bVGrid, BOOL bHGrid, int nIndex, int nID, int nMargin, int nFirst,
                          int nLast, COLORREF crFrame, CFontEntry* pFont, int nLineWidth)
{
    ClearTimeGrid();
    if (pDC == NULL)
        return;
    const CRect rcInner = PanelInnerRect(rcPanel, nMargin);
    const int nBodyWidth = GetBodyWidth(rcInner.Width(), nLast - nFirst + 1);
    DrawFrame(pDC, rcPanel, crFrame);

    CTADataSeries* pSeries = GetPriceSeries();
    const OVHistData* pBars = pSeries != NULL ? static_cast<const OVHistData*>(pSeries->GetBuffer()) : NULL;
    if (pKey == NULL || pBars == NULL || nLast < nFirst || m_nTotalCount == 0)
        return;
    CFontEntry* pLabelFont = pSettings != NULL ? pSettings->GetSmallerFont(1) : pFont;
    nFirst = pSeries->GetFirstIndex();
    nLast = nFirst + pSeries->GetSlotCount() - 1;
    const int nEnd = pSeries->GetEndIndex();
    // The grid is built before the size test, so its positions and texts are filled even for a
    // panel without any area.
    BuildTimeGrid(pDC, pSettings, pBars, NULL, 0, rcInner, m_nFreq, nFirst, nLast, nEnd,
                  m_gridX, m_gridTexts, m_gridRects);
    if (rcPanel.Width() < 1 || rcPanel.Height() < 1)
        return;
    if (Meets(rcInner, rcClip) && bVGrid)
    {
        const COLORREF crGrid = m_pColors != NULL ? m_pColors->GetColor(kClrGrid) : 0;
        const COLORREF crBG = m_pColors != NULL ? m_pColors->GetColor(kClrBG) : 0;
        for (INT_PTR i = 0; i < m_gridX.GetSize(); ++i)
        {
            const int x = (int)m_gridX[i];
            DrawDottedLine(pDC, x, rcInner.top + 1, x, rcInner.bottom, 0xAA, crGrid, crBG);
        }
    }
    // nIndex is the place in m_subCharts. A panel whose indicator does not exist keeps its frame
    // and grid, and nothing more is drawn if neither the panel nor the axis needs painting.
    if (nIndex < 0 || nIndex >= m_subCharts.GetSize() || !(Meets(rcPanel, rcClip) || Meets(rcAxis, rcClip)))
        return;
    CIndicatorBase* pInd = static_cast<CIndicatorBase*>(m_subCharts[nIndex]);
    if (pInd == NULL)
        return;
    (void)nID; // the indicator's values were computed from its series; the drawing reads them
    TADrawContext ctx;
    InitDrawContext(ctx);
    ctx.pKey = pKey;
    // One row stays free at the top and at the bottom, which keeps the indicator off the frame
    // line along the panel's top.
    ctx.rcPanel = CRect(rcInner.left, rcInner.top + 1, rcInner.right, rcInner.bottom - 1);
    ctx.rcAxis = rcAxis;
    ctx.rcClip = rcClip;
    ctx.nFirst = nFirst;
    ctx.nLast = nLast;
    ctx.nBarWidth = nBodyWidth;
    ctx.nLineWidth = ReducedLineWidth(nLineWidth);
    ctx.bGrid = bHGrid;
    // A maximum below the minimum is an empty range. The main panel passes its price range
    // instead, because overlays share the price scale and a sub-chart does not.
    ctx.dMax = -1;
    ctx.dMin = 1e8;
    ctx.pBars = m_pDisplayBars;
    ctx.nBarCount = m_nDisplayCount;
    ctx.nExp = 0;
    ctx.pDigitFont = pLabelFont;
    ctx.pTextFont = pSettings != NULL ? pSettings->GetSmallerFont(0) : NULL;
    pInd->DrawBody(pDC, ctx);
    // The legend lies in the panel, so a repaint of the axis alone leaves it out.
    if (Meets(rcPanel, rcClip))
        pInd->DrawLegend(pDC, ctx, rcPanel, nEnd - 1);
}
