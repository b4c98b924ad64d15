// The minute chart's drawing steps: time axis, price and volume axes, frames, volume bars and the
// price series of the symbol and its comparison symbols.
#include "TickChartWnd.h"

#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "TickChartData.h"
#include "TickChartDraw.h"
#include "TickModeData.h"

#include <algorithm>
#include <cmath>

using namespace tickchart;

namespace {
// These values are passed to GetColor as indices. TCC_BENCHMARK_0 is the base of ten consecutive
// indices, 79 to 88, because DrawPriceSeries adds min(i, 9) to it, so no other colour can take a
// number in that run.
enum
{
    TCC_BG = 20,
    TCC_TEXT = 21,
    TCC_PRICE_NORMAL = 27,
    TCC_PRICE_UP = 28,
    TCC_PRICE_DOWN = 29,
    TCC_UP_LIMIT_BK = 31,
    TCC_DOWN_LIMIT_BK = 33,
    TCC_BORDER = 70,
    TCC_TIME_LABEL = 74,
    TCC_VOLUME_BAR = 75,
    TCC_LINE_UP = 76,
    TCC_LINE_DOWN = 77,
    TCC_LINE_EVEN = 78,
    TCC_BENCHMARK_0 = 79,
    TCC_PRE_CLOSE_LINE = 91,
    TCC_UP_LIMIT_TEXT = 347,
    TCC_DOWN_LIMIT_TEXT = 348
};

// The three pens of the price line.
struct TickChartLinePens
{
    // The up and down pens are created only when bUpDown is set; otherwise they hold no GDI object
    // and must not be selected.
    CPen even, up, down;
    bool bUpDown = false;
    // Compares a price with the one before it: 101 after 100 gives the up pen, 99 after 100 the
    // down pen. Equal prices, or bUpDown off, give the even pen.
    CPen* Pick(INT32 nPrice, INT32 nPrevious)
    {
        if (!bUpDown || nPrice == nPrevious)
            return &even;
        return nPrice > nPrevious ? &up : &down;
    }
};
} // namespace

// ---------------------------------------------------------------------------------------------
// Time axis

void CTickChartWnd::DrawTimeAxis(CDC* pDC, const CRect& rcTime, const CRect& rcPlot)
{
    if (GetStockKey() == NULL)
        return;
    // In tick-by-tick mode x follows the bars, so the labels come from the ticks' own time texts.
    // Otherwise x follows the clock and the whole hours of both sessions are labelled.
    if (m_bTickByTick)
        DrawTickTimeLabels(pDC, rcTime, rcPlot);
    else
        DrawSessionTimeLabels(pDC, rcTime, rcPlot);
}

// Labels each whole hour of the two sessions. m_nSession holds the two starts in [0] and [1] and
// the matching ends in [2] and [3], in seconds.
void CTickChartWnd::DrawSessionTimeLabels(CDC* pDC, const CRect& rcTime, const CRect& rcPlot)
{
    CFontEntry* pFont = GetChartFont();
    if (pFont == NULL)
        return;
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    const CSize sz0 = pDC->GetTextExtent("0");
    // A plot narrower than two digits or lower than one gets no labels. The old font goes back
    // first because it is already swapped out here.
    if (rcPlot.Width() < 2 * sz0.cx || rcPlot.Height() < sz0.cy) {
        pDC->SelectObject(pOld);
        return;
    }
    // The gap kept between labels is the width of one digit, but at least 3 pixels for very small
    // fonts.
    const int g = std::max((int)sz0.cx, 3);
    const COLORREF crLabel = GetColor(TCC_TIME_LABEL), crBack = GetColor(TCC_BG);
    int nPrevEnd = 0;
    bool bDrawn = false;
    for (int s = 0; s < 2; ++s) {
        const int nStart = m_nSession[s], nEnd = m_nSession[2 + s];
        // Equal start and end mean an empty session, and a negative time cannot be placed, so
        // either one skips the session.
        if (nStart == nEnd || nStart < 0 || nEnd < 0)
            continue;
        // Rounds the start up to a whole hour: 32400 gives 9, while 34200 (9:30) gives 10.
        int j = (nStart + 3599) / 3600;
        // When the second session begins at the time of day the first one ended, say 43200 for
        // both, the first pass has already handled 12:00, so this pass starts at 13. The modulo
        // makes times a whole day apart compare as equal.
        if (s == 1 && (m_nSession[2] % 86400) == (m_nSession[1] % 86400))
            ++j;
        // The end is rounded down, so a session ending at 48600 (13:30) has 13:00 as its last
        // hour.
        for (; j <= nEnd / 3600; ++j) {
            CString strLabel;
            strLabel.Format("%d:00", j);
            const int x = TimeToX(rcPlot, j * 3600);
            const int lw = pDC->GetTextExtent(strLabel).cx;
            // Labels are centred on x, so the test uses their left edge. With the last label
            // ending at 100, a gap of 6 and a width of 30, x must be at least 122. bDrawn exempts
            // the first label, which has no neighbour.
            const bool bOverlap = bDrawn && nPrevEnd + g >= x - lw / 2;
            if (!bOverlap && x + lw / 2 < rcTime.right) {
                const COLORREF crOldText = pDC->SetTextColor(crLabel);
                const COLORREF crOldBack = pDC->SetBkColor(crBack);
                const int nOldMode = pDC->SetBkMode(OPAQUE);
                pDC->ExtTextOut(x - lw / 2, rcTime.top, ETO_CLIPPED, rcTime, strLabel, NULL);
                CTickChildWnd::NotePaintedText(strLabel);
                pDC->SetBkMode(nOldMode);
                pDC->SetTextColor(crOldText);
                pDC->SetBkColor(crOldBack);
                // A short mark hanging below the plot ties the label to its exact column.
                pDC->FillSolidRect(x, rcPlot.bottom, 1, sz0.cy / 2, crLabel);
                nPrevEnd = x + lw / 2;
                bDrawn = true;
            }
            // The grid line does not depend on the label, so an hour whose label was left out
            // still gets one. Columns directly beside the plot's left and right edges are skipped,
            // where the line would double the frame.
            if (x != rcPlot.left + 1 && x != rcPlot.right - 1)
                DrawTickVGridLine(this, pDC, x, rcPlot.top + 1, rcPlot.bottom);
        }
    }
    pDC->SelectObject(pOld);
}

// Walks the ticks from the first shown bar and prints a time whenever its text differs from the
// previous tick's. Ticks that share a text therefore yield at most one label.
void CTickChartWnd::DrawTickTimeLabels(CDC* pDC, const CRect& rcTime, const CRect& rcPlot)
{
    CStockKey* pKey = GetStockKey();
    CFontEntry* pFont = GetChartFont();
    if (pFont == NULL || pKey == NULL || m_nFirstBar < 0)
        return;
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    const CSize sz0 = pDC->GetTextExtent("0");
    const int g = std::max((int)sz0.cx, 3);
    const COLORREF crLabel = GetColor(TCC_TIME_LABEL), crBack = GetColor(TCC_BG);
    const COLORREF crOldText = pDC->SetTextColor(crLabel);
    const COLORREF crOldBack = pDC->SetBkColor(crBack);
    // Starting from "00:00" means that leading ticks with this text count as unchanged and get no
    // label.
    CString strPrevious = "00:00";
    int nPrevEnd = -1; // the end of the last drawn label plus the gap
    const int n = TickCount(pKey);
    for (int i = m_nFirstBar; i < n; ++i) {
        CString strText;
        pKey->GetTickFieldString(1, i, FIELD_TIME, strText, 1);
        if (strText == strPrevious)
            continue;
        // Remembered even when the label turns out not to fit, so a later tick with the same text
        // does not try again at another x.
        strPrevious = strText;
        const int x = BarToX(rcPlot, i);
        const int lw = pDC->GetTextExtent(strText).cx;
        // Ends the loop instead of skipping, which relies on x growing with the bar index:
        // whatever follows lies further right.
        if (x + lw / 2 >= rcTime.right)
            break;
        // The gap counts on both sides, since nPrevEnd already contains it. With g at 6 and a
        // label ending at 50, nPrevEnd is 56 and the next label must start right of 62.
        if (nPrevEnd < x - lw / 2 - g) {
            // The opaque fill is limited to the label's own cell within the axis strip, so it
            // cannot wipe a neighbour. Using lw - lw / 2 keeps odd widths whole: 31 gives 15
            // pixels left of x and 16 right.
            pDC->ExtTextOut(x - lw / 2, rcTime.top, ETO_CLIPPED | ETO_OPAQUE, rcTime & CRect(x - lw / 2, rcTime.top,
                                                                                           x + lw - lw / 2, rcTime.bottom),
                            strText, NULL);
            CTickChildWnd::NotePaintedText(strText);
            nPrevEnd = x + lw / 2 + g;
            // The first shown bar gets its label without a grid line or a mark.
            if (i != m_nFirstBar) {
                DrawTickVGridLine(this, pDC, x, rcPlot.top + 1, rcPlot.bottom);
                pDC->FillSolidRect(x, rcPlot.bottom, 1, sz0.cy / 2, crLabel);
            }
        }
    }
    pDC->SetTextColor(crOldText);
    pDC->SetBkColor(crOldBack);
    pDC->SelectObject(pOld);
}

// ---------------------------------------------------------------------------------------------
// Price axis

void CTickChartWnd::DrawReferenceLine(CDC* pDC, const CRect& rcPrice, int y)
{
    // Starts one pixel inside the left edge so that the frame's column stays intact.
    DrawDottedLine(pDC, rcPrice.left + 1, y, rcPrice.right, y, 0xCC, GetColor(TCC_PRE_CLOSE_LINE), GetColor(TCC_BG));
}

// Chooses between the two forms of the axis. A kind other than 3 splits the price area at the
// reference price; kind 3 uses one continuous scale.
void CTickChartWnd::DrawPriceAxis(CDC* pDC, const CRect& rcLabels, const CRect& rcPrice)
{
    CStockKey* pKey = GetStockKey();
    // A maximum and minimum that are both 0 stand for a price range that has not been set.
    if (pKey == NULL || (m_nPriceMax == 0 && m_nPriceMin == 0) || GetTickModeData() == NULL)
        return;
    int nKind = 3, nMode = 0;
    GetPriceAxisKind(pKey, nKind, nMode);
    DrawPriceAxisForm(pDC, rcLabels, rcPrice, nKind != 3);
}

// Draws the reference line, then a label and a grid line for each usable price level. In the split
// form the rows above and below the reference row are mapped through separate rectangles. The
// symbol key must not be null, which DrawPriceAxis checks before calling.
void CTickChartWnd::DrawPriceAxisForm(CDC* pDC, const CRect& rcLabels, const CRect& rcPrice, BOOL bSplit)
{
    CStockKey* pKey = GetStockKey();
    CFontEntry* pFont = GetChartFont();
    if (pFont == NULL || GetTickModeData() == NULL)
        return;
    // Local copies, because a fixed percent scale replaces them with its own band and m_nPriceMax
    // and m_nPriceMin must keep their values.
    int nMax = m_nPriceMax, nMin = m_nPriceMin;
    if (IsFixedPercentScale(pKey) && !GetPercentBand(pKey, nMax, nMin))
        return;
    const BOOL bPercent = UsesPercentLabels();
    const INT32 nRef = GetReferencePrice(pKey);
    const bool bRef = nRef != OVSTOCK_NOVALUE && nRef > 0;
    const BOOL bType9 = pKey->GetSymbolType() == 9;
    const BOOL bIndex = GetSymbolClass(pKey) == 1;
    int nSplit = -1;
    if (bRef) {
        // A negative row means the reference cannot be placed, and the whole axis is left out, in
        // the unsplit form as well.
        nSplit = SplitRow(rcPrice, nRef, nMax, nMin, bType9, 0);
        if (nSplit < 0)
            return;
    }
    else if (bSplit)
        return;
    // Both halves contain the split row, as a rectangle's bottom is exclusive. For rows 10 to 110
    // with the split at 60, the upper half is 10 to 61 and the lower one 60 to 110.
    CRect rcUp(rcPrice), rcLow;
    if (bSplit) {
        rcUp.bottom = nSplit + 1;
        rcLow.SetRect(rcPrice.left, nSplit, rcPrice.right, rcPrice.bottom);
    }
    if (bSplit || (nSplit >= rcPrice.top && nSplit < rcPrice.bottom)) {
        // In the split form the reference row is the split itself; in the single form it has to be
        // mapped like any other price.
        const int yRef = bSplit ? nSplit : PriceToY(nRef, rcPrice, rcLow, nRef, nMax, nMin, TRUE);
        if (yRef >= rcPrice.top && yRef < rcPrice.bottom)
            DrawReferenceLine(pDC, rcPrice, yRef);
    }
    for (int i = 0; i < 10; ++i) {
        const int v = m_nPriceLevels[i];
        // Zero marks an unused slot among the ten levels. Levels outside the scale are dropped
        // here, before they are mapped to a row.
        if (v == 0 || v < nMin || v > nMax)
            continue;
        const int y = PriceToY(v, rcUp, rcLow, nRef, nMax, nMin, !bSplit);
        DrawPriceLabel(pDC, v, y, rcLabels, bPercent);
        // The label is already drawn at this point, so these tests affect the grid line alone.
        // Lines within 3 rows of the top would merge with the frame.
        bool bGrid = y - rcPrice.top > 3;
        // Keeps grid lines off the reference line. With the split at row 60, a stock's line at 62
        // is dropped and one at 63 is drawn; for an index only row 60 itself is avoided.
        if (bSplit)
            bGrid = bGrid && v != nRef && (bIndex ? y != nSplit : std::abs(y - nSplit) > 2);
        if (bGrid)
            DrawTickGridLine(this, pDC, rcPrice.left + 1, rcPrice.right, y);
    }
}

// Colours the label by price limit or by change from the previous close, then shows either the
// price or its percentage change. The colour is settled first because it depends on the price
// text.
void CTickChartWnd::DrawPriceLabel(CDC* pDC, int nPrice, int y, const CRect& rcLabels, BOOL bPercent)
{
    CStockKey* pKey = GetStockKey();
    CFontEntry* pFont = GetChartFont();
    if (pKey == NULL || pFont == NULL)
        return;
    const BOOL bIndex = GetSymbolClass(pKey) == 1;
    // The price and both limits must go through the same formatter, since they are compared as
    // text further down.
    auto text = [&](INT32 p, CString& s) {
        if (bIndex)
            FormatIndexValue(pKey, p, s, FALSE);
        else
            pKey->GetPriceString(p, s, 0);
    };
    CString strText;
    COLORREF crText, crBack = GetColor(TCC_BG);
    // A missing price is shown as "--" on a price axis and as nothing on a percent axis.
    if (nPrice == OVSTOCK_NOVALUE) {
        if (bPercent)
            return;
        strText = "--";
        crText = GetColor(TCC_PRICE_NORMAL);
    }
    else {
        text(nPrice, strText);
        const INT32 nUp = pKey->GetField(FIELD_UP_LIMIT), nDown = pKey->GetField(FIELD_DOWN_LIMIT);
        CString strUp, strDown;
        // A limit that is 0 or missing leaves its text empty, which switches off the matching
        // comparison below.
        if (nUp != 0 && nUp != OVSTOCK_NOVALUE)
            text(nUp, strUp);
        if (nDown != 0 && nDown != OVSTOCK_NOVALUE)
            text(nDown, strDown);
        const INT32 nPre = pKey->GetField(FIELD_PRE_CLOSE);
        // Comparing texts lets a level count as the limit when both display the same, even if the
        // raw numbers differ slightly. This has to happen before the percent text overwrites
        // strText.
        if (!strUp.IsEmpty() && strText == strUp) {
            crText = GetColor(TCC_UP_LIMIT_TEXT);
            crBack = GetColor(TCC_UP_LIMIT_BK);
        }
        else if (!strDown.IsEmpty() && strText == strDown) {
            crText = GetColor(TCC_DOWN_LIMIT_TEXT);
            crBack = GetColor(TCC_DOWN_LIMIT_BK);
        }
        else if (nPre == OVSTOCK_NOVALUE || nPre <= 0 || nPrice == 0 || nPrice == nPre)
            crText = GetColor(TCC_PRICE_NORMAL);
        else
            crText = GetColor(nPrice > nPre ? TCC_PRICE_UP : TCC_PRICE_DOWN);
        // The percentage is taken from GetReferencePrice, whereas the colour above used
        // FIELD_PRE_CLOSE. Without a reference no label is drawn.
        if (bPercent) {
            const INT32 nRef = GetReferencePrice(pKey);
            if (nRef == OVSTOCK_NOVALUE)
                return;
            pKey->GetPriceChangeRatioString(nPrice, nRef, strText, 2);
        }
    }
    DrawTickClippedLabel(pDC, pFont->GetFont(), strText, rcLabels, y, DT_RIGHT, crText, crBack);
}

// ---------------------------------------------------------------------------------------------
// Volume axis

void CTickChartWnd::DrawVolumeAxis(CDC* pDC, const CRect& rcVolume, const CRect& rcLeft, const CRect& rcRight)
{
    // All three rectangles must be empty to stop here; one of them alone may be.
    if (!HasVolume() || (rcVolume.IsRectEmpty() && rcLeft.IsRectEmpty() && rcRight.IsRectEmpty()) ||
        GetTickModeData() == NULL)
        return;
    // Volume laid over the price area is labelled on the right, because the left side carries the
    // price labels.
    const CRect& rcLabels = IsVolumeOverlaid() ? rcRight : rcLeft;
    if (IsLinearVolume())
        DrawLinearVolumeAxis(pDC, rcVolume, rcLabels);
    else
        DrawLogVolumeAxis(pDC, rcVolume, rcLabels);
}

void CTickChartWnd::DrawLinearVolumeAxis(CDC* pDC, const CRect& rcVolume, const CRect& rcLabels)
{
    CStockKey* pKey = GetStockKey();
    CFontEntry* pFont = GetChartFont();
    if (pFont == NULL || pKey == NULL)
        return;
    // Overlaid volume shares the price area, so it gets no labels until that area has a price
    // range.
    if (IsVolumeOverlaid() && m_nPriceMax == 0 && m_nPriceMin == 0)
        return;
    double dTop = 0, dAux = 0;
    if (!GetVolumeScale(rcVolume, TRUE, dTop, dAux))
        return;
    // The room a label needs below the panel's top is 108 percent of the text height in whole
    // pixels: 13 gives 14.
    const int g = pFont->GetTextExtent(pDC, "0").cy * 108 / 100;
    const BOOL bPanel = HasVolumePanel();
    const UINT nAlign = bPanel ? DT_RIGHT : DT_LEFT;
    CString strZero;
    FormatVolumeLabel(pKey, 0, strZero, NULL);
    for (int i = 0; i < 4; ++i) {
        const int v = m_nVolumeLevels[i];
        CString s;
        FormatVolumeLabel(pKey, v, s, NULL);
        // Small volumes can be formatted to the same text as zero. Such levels and repeated ones
        // are skipped, but the first level is kept in any case.
        if (i > 0 && (s == strZero || v == m_nVolumeLevels[i - 1]))
            continue;
        const int y = VolumeToY(v, rcVolume, TRUE, dTop);
        // Stops at the first level too close to the top, which relies on the levels rising. An
        // overlay has no such limit.
        if (bPanel && y - rcVolume.top < g)
            break;
        DrawTickClippedLabel(pDC, pFont->GetFont(), s, rcLabels, y, nAlign, GetColor(TCC_TEXT), GetColor(TCC_BG));
        if (bPanel && v != 0)
            DrawTickGridLine(this, pDC, rcVolume.left + 1, rcVolume.right, y);
    }
}

// Works like the linear axis with three differences: a zero after the first level ends the list,
// the text of 1 takes the place of the text of 0 as the lowest label, and a suppressed label still
// leaves its grid line.
void CTickChartWnd::DrawLogVolumeAxis(CDC* pDC, const CRect& rcVolume, const CRect& rcLabels)
{
    CStockKey* pKey = GetStockKey();
    CFontEntry* pFont = GetChartFont();
    if (pFont == NULL || pKey == NULL)
        return;
    double dTop = 0, dAux = 0;
    if (!GetVolumeScale(rcVolume, FALSE, dTop, dAux))
        return;
    const int g = pFont->GetTextExtent(pDC, "0").cy * 108 / 100;
    const BOOL bPanel = HasVolumePanel();
    const UINT nAlign = bPanel ? DT_RIGHT : DT_LEFT;
    CString strOne;
    FormatVolumeLabel(pKey, 1, strOne, NULL);
    for (int i = 0; i < 4; ++i) {
        const int v = m_nVolumeLevels[i];
        if (i > 0 && v == 0)
            break;
        const int y = VolumeToY(v, rcVolume, FALSE, dTop);
        if (bPanel && y - rcVolume.top < g)
            break;
        CString s;
        FormatVolumeLabel(pKey, v, s, NULL);
        // Later levels that read the same as 1 are not labelled again; the first level is labelled
        // whatever it reads.
        if (i == 0 || s != strOne)
            DrawTickClippedLabel(pDC, pFont->GetFont(), s, rcLabels, y, nAlign, GetColor(TCC_TEXT), GetColor(TCC_BG));
        if (bPanel && v != 0)
            DrawTickGridLine(this, pDC, rcVolume.left + 1, rcVolume.right, y);
    }
}

// ---------------------------------------------------------------------------------------------
// Frames, volume bars, series

void CTickChartWnd::DrawFrames(CDC* pDC, const CRect& rcPlot, const CRect& rcPrice, const CRect& rcVolume,
                               const CRect& rcIndicator)
{
    CBrush brush(GetColor(TCC_BORDER));
    // Without a separate price area the frame goes around the whole plot.
    pDC->FrameRect(rcPrice.IsRectEmpty() ? rcPlot : rcPrice, &brush);
    CTickModeData* pMode = GetTickModeData();
    if (pMode != NULL && pMode->GetVolume() == 2 && !rcVolume.IsRectEmpty())
        pDC->FrameRect(rcVolume, &brush);
    if (!rcIndicator.IsRectEmpty())
        pDC->FrameRect(rcIndicator, &brush);
}

// Volume bars go first so that the price lines stay visible where the two areas overlap.
void CTickChartWnd::DrawSeries(CDC* pDC, const CRect& rcPrice, const CRect& rcVolume)
{
    if (!rcVolume.IsRectEmpty())
        DrawVolumeBars(pDC, rcVolume);
    // A limit of -1, or both limits at 0, means there is no price scale. The volume bars above do
    // not need one and are already drawn.
    if (m_nPriceMax == -1 || m_nPriceMin == -1 || (m_nPriceMax == 0 && m_nPriceMin == 0))
        return;
    if (!rcPrice.IsRectEmpty())
        DrawPriceSeries(pDC, rcPrice);
}

void CTickChartWnd::DrawVolumeBars(CDC* pDC, const CRect& rcVolume)
{
    if (rcVolume.IsRectEmpty())
        return;
    const BOOL bLinear = IsLinearVolume();
    double dTop = 0, dAux = 0;
    if (!GetVolumeScale(rcVolume, bLinear, dTop, dAux) || dTop <= 0)
        return;
    CPen pen(PS_SOLID, 1, GetColor(TCC_VOLUME_BAR));
    CPen* pOld = pDC->SelectObject(&pen);
    // GDI's LineTo leaves out its end point, so with a bottom of 200 the bar ends at row 198 and
    // row 199 stays free for the frame. A bar whose top already falls on row 199 paints nothing.
    auto bar = [&](int x, double v) {
        pDC->MoveTo(x, VolumeToY(v, rcVolume, bLinear, dTop));
        pDC->LineTo(x, rcVolume.bottom - 1);
    };
    if (m_bTickByTick) {
        CStockKey* pKey = GetStockKey();
        const int n = TickCount(pKey);
        // A negative m_nFirstBar means no bars are shown; the condition then fails at once, and
        // max merely keeps the start index valid.
        for (int i = std::max(m_nFirstBar, 0); m_nFirstBar >= 0 && i < n; ++i) {
            const INT32 v = TickVolume(pKey, i);
            if (v != OVSTOCK_NOVALUE && v > 0)
                bar(BarToX(rcVolume, i), v);
        }
    }
    else {
        // m_minuteTimes and m_minuteVolumes are parallel arrays and must have the same length, as
        // the size of the first bounds the index into the second.
        for (size_t i = 0; i < m_minuteTimes.size(); ++i)
            if (m_minuteVolumes[i] != 0)
                bar(TimeToX(rcVolume, (int)m_minuteTimes[i]), m_minuteVolumes[i]);
    }
    pDC->SelectObject(pOld);
}

// Comparison symbols are drawn first and the main symbol last, so its line lies on top. All of
// them share one price mapping; if that is unavailable, nothing is drawn.
void CTickChartWnd::DrawPriceSeries(CDC* pDC, const CRect& rcPrice)
{
    CStockKey* pKey = GetStockKey();
    CTickPriceMap map;
    if (pKey == NULL || !GetPriceMapping(pKey, rcPrice, map))
        return;
    CTickModeData* pMode = GetTickModeData();
    const int nWidth = pMode != NULL ? pMode->GetLineWidth() : 1;
    if (ShowsBenchmarks()) {
        // A comparison symbol is shown only for the same trading date as the main symbol,
        // otherwise two different days would be compared.
        const INT32 nDate = pKey->GetField(FIELD_TRADING_DATE);
        for (int i = 0; i < (int)m_benchmarks.size(); ++i) {
            CStockKey* pBench = m_benchmarks[i];
            if (pBench == NULL || pBench->GetField(FIELD_TRADING_DATE) != nDate || TickCount(pBench) == 0)
                continue;
            const INT32 nOwnRef = GetReferencePrice(pBench);
            if (nOwnRef == OVSTOCK_NOVALUE || nOwnRef <= 0)
                continue;
            // One pixel thinner than the main line; a GDI pen of width 0 is still one pixel wide.
            // From the tenth symbol on, all share index 88.
            CPen pen(PS_SOLID, std::max(nWidth - 1, 0), GetColor(TCC_BENCHMARK_0 + std::min(i, 9)));
            CPen* pOld = pDC->SelectObject(&pen);
            // Makes equal percentage changes land on the same row. With references of 200 for the
            // main symbol and 50 for the comparison the factor is 4, so 51 becomes 204, which is 2
            // percent up in both cases.
            const double dScale = (double)map.nRef / nOwnRef;
            if (m_bTickByTick)
                DrawBenchmarkTicks(pDC, pBench, rcPrice, map, dScale);
            else
                DrawBenchmarkMinutes(pDC, pBench, rcPrice, map, dScale);
            // The pen is local to this pass and must be deselected before it is destroyed.
            pDC->SelectObject(pOld);
        }
    }
    if (m_bTickByTick)
        DrawMainTicks(pDC, pKey, rcPrice, map);
    else
        DrawMainMinutes(pDC, pKey, rcPrice, map);
}

// Merges the ticks that fall into one pixel column into first, highest, lowest and last row, and
// draws the column when a later one begins. Many ticks per pixel thus still show their full range.
void CTickChartWnd::DrawMainMinutes(CDC* pDC, CStockKey* pKey, const CRect& rcPrice, const CTickPriceMap& map)
{
    const int n = TickCount(pKey);
    int i = 0;
    if (!FindFirstValidTick(pKey, 1, n, i))
        return;
    CTickModeData* pMode = GetTickModeData();
    const int nWidth = pMode != NULL ? pMode->GetLineWidth() : 1;
    TickChartLinePens pens;
    pens.even.CreatePen(PS_SOLID, nWidth, GetColor(TCC_LINE_EVEN));
    pens.bUpDown = UsesUpDownColours() != FALSE;
    if (pens.bUpDown) {
        pens.up.CreatePen(PS_SOLID, nWidth, GetColor(TCC_LINE_UP));
        pens.down.CreatePen(PS_SOLID, nWidth, GetColor(TCC_LINE_DOWN));
    }
    auto row = [&](INT32 p) { return PriceToY(p, map.rcUpper, map.rcLower, map.nRef, map.nMax, map.nMin, map.bSingle); };
    CPen* pOld = pDC->SelectObject(&pens.even);
    // The open pixel column.
    int cx = TimeToX(rcPrice, m_nSession[0]);
    // The line starts at the reference price at the session start. With all four rows equal,
    // closing this column draws no vertical strokes unless ticks have fallen into it.
    int cFirst = row(map.nRef), cTop = cFirst, cBottom = cFirst, cLast = cFirst;
    INT32 cFirstPrice = map.nRef, cLastPrice = map.nRef, nPrevLast = map.nRef;
    pDC->MoveTo(cx, cFirst);
    auto close = [&]() {
        // The stroke from the previous column is coloured by comparing this column's first price
        // with the last price of the previous one.
        pDC->SelectObject(pens.Pick(cFirstPrice, nPrevLast));
        pDC->LineTo(cx, cFirst);
        // Rows grow downwards, so the way from top to last is a fall and the way from bottom to
        // last is a rise. With top 40, bottom 60 and last 55, the down pen draws 40 to 55 and the
        // up pen 60 to 55.
        if (cTop != cLast) {
            pDC->SelectObject(pens.bUpDown ? &pens.down : &pens.even);
            pDC->MoveTo(cx, cTop);
            pDC->LineTo(cx, cLast);
        }
        if (cLast != cBottom) {
            pDC->SelectObject(pens.bUpDown ? &pens.up : &pens.even);
            pDC->MoveTo(cx, cBottom);
            pDC->LineTo(cx, cLast);
        }
        // The vertical strokes moved the pen position; the next column's connecting stroke has to
        // begin at the last row.
        pDC->MoveTo(cx, cLast);
        nPrevLast = cLastPrice;
    };
    for (; i < n; ++i) {
        const INT32 t = TickTime(pKey, i), p = TickPrice(pKey, i);
        if (!IsValidTime(t) || !IsValidPrice(p))
            continue;
        const int x = TimeToX(rcPrice, t), y = row(p);
        // Ticks that map to a column left of the open one are dropped, because closed columns are
        // already drawn. Rows and columns at or below 0 are not plotted.
        if (x <= 0 || y <= 0 || x < cx)
            continue;
        if (x == cx) {
            cTop = std::min(cTop, y);
            cBottom = std::max(cBottom, y);
            cLast = y;
            cLastPrice = p;
            continue;
        }
        // Must run before the assignments below, as it draws from the old column's values.
        close();
        cx = x;
        cFirst = cTop = cBottom = cLast = y;
        cFirstPrice = cLastPrice = p;
    }
    // The loop closes a column only when another one starts, so the last one is still pending
    // here.
    close();
    pDC->SelectObject(pOld);
}

// Draws one segment per tick without merging columns, each coloured by its price against the
// previous valid one.
void CTickChartWnd::DrawMainTicks(CDC* pDC, CStockKey* pKey, const CRect& rcPrice, const CTickPriceMap& map)
{
    const int n = TickCount(pKey);
    if (m_nFirstBar < 0 || m_nFirstBar >= n)
        return;
    CTickModeData* pMode = GetTickModeData();
    const int nWidth = pMode != NULL ? pMode->GetLineWidth() : 1;
    TickChartLinePens pens;
    pens.even.CreatePen(PS_SOLID, nWidth, GetColor(TCC_LINE_EVEN));
    pens.bUpDown = UsesUpDownColours() != FALSE;
    if (pens.bUpDown) {
        pens.up.CreatePen(PS_SOLID, nWidth, GetColor(TCC_LINE_UP));
        pens.down.CreatePen(PS_SOLID, nWidth, GetColor(TCC_LINE_DOWN));
    }
    CPen* pOld = pDC->SelectObject(&pens.even);
    bool bPrev = false;
    int px = 0, py = 0;
    INT32 nPrevPrice = 0;
    for (int i = m_nFirstBar; i < n; ++i) {
        const INT32 p = TickPrice(pKey, i);
        if (!IsValidPrice(p))
            continue;
        const int x = BarToX(rcPrice, i);
        const int y = PriceToY(p, map.rcUpper, map.rcLower, map.nRef, map.nMax, map.nMin, map.bSingle);
        // A coordinate of 0 in this point or the previous one breaks the line: the pen moves
        // without drawing.
        if (!bPrev || px == 0 || py == 0 || x == 0 || y == 0)
            pDC->MoveTo(x, y);
        else if (x >= 0 && y >= 0 && x >= px) {
            pDC->SelectObject(pens.Pick(p, nPrevPrice));
            pDC->LineTo(x, y);
        }
        bPrev = true;
        px = x;
        py = y;
        nPrevPrice = p;
    }
    pDC->SelectObject(pOld);
}

// Draws a comparison symbol in clock time with the pen its caller selected. dScale converts its
// prices to the main symbol's level before they are mapped.
void CTickChartWnd::DrawBenchmarkMinutes(CDC* pDC, CStockKey* pBench, const CRect& rcPrice, const CTickPriceMap& map,
                                         double dScale)
{
    const int n = TickCount(pBench);
    auto valid = [&](int i) { return IsValidTime(TickTime(pBench, i)) && IsValidPrice(TickPrice(pBench, i)); };
    auto point = [&](int i) {
        // The scaled price is usually not a whole number, so the exact mapping is used and the row
        // is rounded afterwards.
        const double dy = PriceToYExact(TickPrice(pBench, i) * dScale, map.rcUpper, map.rcLower, map.nRef, map.nMax,
                                        map.nMin, map.bSingle);
        return CPoint(TimeToX(rcPrice, TickTime(pBench, i)), (int)(dy + 0.5));
    };
    // Every line starts at the reference row at the session start, so the symbols fan out from a
    // common point.
    pDC->MoveTo(TimeToX(rcPrice, m_nSession[0]),
                PriceToY(map.nRef, map.rcUpper, map.rcLower, map.nRef, map.nMax, map.nMin, map.bSingle));
    int first = 0;
    if (!FindFirstValidTick(pBench, 1, n, first))
        return;
    pDC->LineTo(point(first));
    // A tick that is not valid is bridged by a straight line. If 3 and 5 are valid and 4 is not,
    // the pen is moved to 3, and the pass for 4 draws from there to 5.
    for (int i = first; i + 1 < n; ++i) {
        if (valid(i))
            pDC->MoveTo(point(i));
        if (valid(i + 1))
            pDC->LineTo(point(i + 1));
    }
}

void CTickChartWnd::DrawBenchmarkTicks(CDC* pDC, CStockKey* pBench, const CRect& rcPrice, const CTickPriceMap& map,
                                       double dScale)
{
    int nFirst = 0, nLast = 0;
    if (!GetTicksOfBars(pBench, TickCount(pBench), nFirst, nLast))
        return;
    bool bPrev = false;
    int px = 0, py = 0;
    for (int i = nFirst; i <= nLast; ++i) {
        const INT32 p = TickPrice(pBench, i);
        if (!IsValidPrice(p))
            continue;
        // Placed by time and not by index, since the bars belong to the main symbol and the
        // comparison symbol has its own tick count.
        const int x = TimeToBarX(rcPrice, TickTime(pBench, i));
        const int y = (int)(PriceToYExact(p * dScale, map.rcUpper, map.rcLower, map.nRef, map.nMax, map.nMin,
                                          map.bSingle) +
                            0.5);
        if (!bPrev || px == 0 || py == 0 || x == 0 || y == 0)
            pDC->MoveTo(x, y);
        else if (x >= px)
            pDC->LineTo(x, y);
        bPrev = true;
        px = x;
        py = y;
    }
}

// ---------------------------------------------------------------------------------------------
// Price texts

void CTickChartWnd::FormatIndexValue(CStockKey* pKey, double dValue, CString& strText, BOOL bFine)
{
    // Drops one decimal for each digit beyond four, so that large index values do not widen the
    // axis. The smaller of the reference and the chart's maximum is what gets counted.
    const INT32 nRef = GetReferencePrice(pKey);
    const int nDigits = nRef == OVSTOCK_NOVALUE ? 0 : DigitCount(std::min<long long>(nRef, m_nPriceMax));
    const int excess = std::max(nDigits - 4, 0);
    const int dec = pKey->GetDecimalPt();
    CString strFormat;
    // With two decimals and one excess digit this builds "%.1f", or "%.2f" when bFine is set. Once
    // the excess uses up the decimals, none are left, or one with bFine.
    if (excess < dec)
        strFormat.Format("%s%d%s", "%.", dec - excess + (bFine ? 1 : 0), "f");
    else
        strFormat = bFine ? "%.1f" : "%.f";
    strText.Format(strFormat, dValue / (double)Pow10(dec));
}

// Prefers the plain text when both styles read back as the same number, and keeps the style 2 text
// when it carries more precision. The cast cuts off any fraction of dPrice.
void CTickChartWnd::FormatPriceText(CStockKey* pKey, double dPrice, CString& strText)
{
    CString strPlain;
    pKey->GetPriceString((INT32)dPrice, strText, 2);
    pKey->GetPriceString((INT32)dPrice, strPlain, 0);
    if (atof(strText) == atof(strPlain))
        strText = strPlain;
}
