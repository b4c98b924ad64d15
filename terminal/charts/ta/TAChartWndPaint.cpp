// The K-line chart's painting: an off-screen bitmap of the client area copied in one block, and
// printing through the same drawing.
#include "TAChartWnd.h"

#include "ToolMgr.h"

#include <algorithm>

#include "ColorSet.h"
#include "FontEntry.h"
#include "KChartModeData.h"
#include "ovStock.h"

namespace {
// Colour entries of the frame's scheme.
const int kClrBG = 20;
const int kClrText = 21;
const int kClrChartBG = 41;
const int kClrBorder = 70;
const int kClrTimeLabel = 74;
const int kClrFocus = 349;
} // namespace

// Works out the value range of the main panel and then of the sub-charts for the current window,
// and reports through pChanged whether a range or label count differs from the stored one. It
// reads m_rcPanels, m_nEnd and m_nBarSpacing, so layout and window must be set first; Rescale does
// the spacing just before calling it. When the start markers can't be built it returns 0 and the
// stored ranges stay as they were.
int CTAChartWnd::RescaleRanges(CStockKey* pKey, CKChartModeData* pMode, int, int* pChanged)
{
    const int nDecimals = pKey->GetDecimalPt();
    int nChanged = 0;
    if (!m_engine.BuildMAStartMarkers(m_rcPanels[0], m_nBarSpacing))
        return 0;
    if (!m_rcPanels[0].IsRectEmpty())
    {
        // The pair starts inverted, the maximum far below the minimum. If the engine leaves both
        // alone, the inverted pair is what gets stored.
        double dMax = -1e8, dMin = 1e8;
        const CRect& rc = m_rcPanels[0];
        m_engine.CalcMainRange(pKey, pMode, rc.left, rc.top, rc.right, rc.bottom, m_nEnd, dMax, dMin, m_nResetRange,
                               pMode->GetShowHighLowPrice());
        // The reset is a one-shot request: Reload sets it to 1 and the first range calculation
        // uses it up. While the main panel is empty this line isn't reached, so the request waits
        // for a panel with some area.
        m_nResetRange = 0;
        if (dMax != m_dMainMax || dMin != m_dMainMin)
            nChanged = 1;
        m_dMainMax = dMax;
        m_dMainMin = dMin;
    }
    for (int k = 1; k < m_nPanelCount && k < TACHART_PANELS; ++k)
    {
        // The news panel has no value range, so its slot in the sub-chart arrays is left
        // untouched.
        if (m_nPanelEntry[k] == KCHART_NEWS_ENTRY)
            continue;
        const CRect& rc = m_rcPanels[k];
        double dMax = -1e9, dMin = 1e9;
        int nLabels = 0;
        m_engine.CalcSubChartRange(NULL, pKey, pMode, k, rc.left, rc.top, rc.right, rc.bottom, nDecimals, dMax, dMin,
                                   nLabels);
        // The sub-chart arrays have no slot for the main panel, so panel k is stored at k - 1:
        // panel 1 uses slot 0. The comparison is exact, so the smallest change in a double counts.
        if (dMax != m_dSubMax[k - 1] || dMin != m_dSubMin[k - 1] || nLabels != m_nSubFlag[k - 1])
            nChanged = 1;
        m_dSubMax[k - 1] = dMax;
        m_dSubMin[k - 1] = dMin;
        m_nSubFlag[k - 1] = nLabels;
    }
    RescaleLegends();
    if (pChanged != NULL)
        *pChanged = nChanged;
    return 1;
}

// Lays out the legends of the main panel and the sub-charts with a client DC, so it can run
// outside painting but needs a window. The legend rectangle returned for the main panel is dropped
// here; InvalidateUpdateAreas asks the engine for legend rectangles instead.
void CTAChartWnd::RescaleLegends()
{
    CKChartModeData* pMode = GetModeData();
    CStockKey* pKey = GetStockKey();
    if (pMode == NULL || pKey == NULL || m_hWnd == NULL)
        return;
    CClientDC dc(this);
    CRect rcLegend(0, 0, 0, 0);
    m_engine.LayoutOverlayLegends(&dc, pKey, pMode, m_rcPanels[0], pKey->GetDecimalPt(), pKey->GetSymbolType(),
                                  rcLegend);
    for (int k = 1; k < m_nPanelCount && k < TACHART_PANELS; ++k)
        if (m_nPanelEntry[k] != KCHART_NEWS_ENTRY)
            m_engine.LayoutSubChartLegend(&dc, pKey, pMode, m_rcPanels[k], k, pKey->GetDecimalPt(),
                                          pKey->GetSymbolType());
}

CRect CTAChartWnd::NewBarColumn()
{
    CRect rc;
    m_engine.GetNewBarRect(m_rcPlot.left, m_rcPlot.top, m_rcPlot.right, m_rcPlot.bottom, m_nStart, m_nEnd,
                           m_nBarSpacing, rc);
    rc.top = m_rcPlot.top;
    // The column reaches down through the time axis, so the bar's time label is covered too.
    // Taking the larger bottom keeps the plot's full height if the axis rectangle is empty.
    rc.bottom = std::max(m_rcPlot.bottom, m_rcTimeAxis.bottom);
    return rc;
}

void CTAChartWnd::InvalidateUpdateAreas(BOOL bTick)
{
    // While a panel border is dragged, an inverted line stands on the screen. Painting over it
    // would make the next inversion leave a trace instead of removing the line, so the repaint is
    // owed until later.
    if (IsSplitterDragging())
    {
        OweRepaint();
        return;
    }
    if (!m_rcLive.IsRectEmpty())
        InvalidateRect(&m_rcLive, FALSE);
    if (!bTick)
        return;
    for (int i = 0; i < m_nPanelCount && i < TACHART_PANELS; ++i)
    {
        const CRect rcNew = m_engine.GetLegendRect(i);
        CRect rc;
        // The union covers both the old and the new legend. If the text gets shorter, invalidating
        // the new rectangle alone would leave the end of the old text on the screen.
        rc.UnionRect(&rcNew, &m_rcLegends[i]);
        if (!rc.IsRectEmpty())
            InvalidateRect(&rc, FALSE);
        // Remembered as the area to clear on the next tick. Calls without bTick return earlier and
        // don't touch it.
        m_rcLegends[i] = rcNew;
    }
    if (m_nOverlayOn && !m_rcPanels[0].IsRectEmpty())
    {
        CRect rc = m_rcPanels[0];
        // Limits the repaint to the bottom 9 pixel rows of the main panel; in a lower panel the
        // strip stops at the panel's top.
        rc.top = std::max(rc.top, rc.bottom - 9);
        InvalidateRect(&rc, FALSE);
    }
}

void CTAChartWnd::MeasureTitle(RECT* pRect)
{
    if (pRect == NULL)
        return;
    CKChartModeData* pMode = GetModeData();
    // There are three outcomes: with neither mode data nor stock key the rectangle is emptied,
    // with just the mode data or the window missing it is left as passed in, and otherwise it is
    // replaced by the measured caption.
    if (pMode == NULL && GetStockKey() == NULL)
    {
        ::SetRectEmpty(pRect);
        return;
    }
    if (pMode == NULL || m_hWnd == NULL)
        return;
    CClientDC dc(this);
    CRect rc(*pRect);
    m_engine.MeasureSymbolCaption(&dc, pMode, rc);
    *pRect = rc;
}

BOOL CTAChartWnd::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows that the background is done. DrawChart fills it itself, and a separate
    // erase before it would flicker.
    return TRUE;
}

void CTAChartWnd::OnPaint()
{
    CPaintDC dc(this);
    PaintBuffered(&dc);
}

namespace {
BOOL Meets(const CRect& a, const CRect& b)
{
    CRect r;
    return r.IntersectRect(&a, &b);
}
} // namespace

// The value-axis strip beside a panel: the axis cut to the panel's rows, half a text line more
// above, and below half a line more for the last panel, else half a line less.
CRect CTAChartWnd::AxisStrip(const CRect& rcPanel, int nTextHeight, BOOL bLast) const
{
    // With a text height of 12, a panel from 100 to 200 gets a strip from 94 to 194, or to 206 if
    // it is the last. A next panel starting at 202 has its strip from 196, so the two strips don't
    // overlap.
    CRect rc(m_rcValueAxis.left, rcPanel.top - nTextHeight / 2, m_rcValueAxis.right,
             rcPanel.bottom + (bLast ? nTextHeight / 2 : -(nTextHeight / 2)));
    return rc;
}

// Paints from back to front, so the order of the steps decides what covers what: backgrounds,
// panels with their tool objects, time axis, selection frame, then the global objects and the
// rubber band. Most steps are skipped when their area misses the clip box. Without colours or mode
// data nothing is drawn.
void CTAChartWnd::DrawChart(CDC* pDC, const CRect& rcClient)
{
    CColorSet* pColors = GetColors();
    CKChartModeData* pMode = GetModeData();
    if (pColors == NULL || pMode == NULL)
        return;
    m_engine.SetColorSet(pColors);
    CStockKey* pKey = GetStockKey();
    const int nFreq = GetDataFreq(pKey, pMode);
    CRect rcClip;
    // A DC that reports no clip area is painted in full.
    if (pDC->GetClipBox(&rcClip) == NULLREGION || rcClip.IsRectEmpty())
        rcClip = rcClient;
    // 1. The background.
    pDC->FillSolidRect(&rcClip, pColors->GetColor(kClrBG));
    if (rcClient.Height() < m_rcTitleArea.Height())
        return;
    // 2. The title line.
    if (Meets(rcClip, m_rcTitleArea))
        m_engine.DrawTitle(pDC, pKey, pMode, GetLatestBars(), m_rcTitleArea, m_nTitleHot,
                           pColors->GetColor(kClrText));
    CFontEntry* pDigits = pMode->GetSmallerFont(1);
    CFontEntry* pText = pMode->GetSmallerFont(0);
    const int nDigitHeight = pDigits != NULL ? pDigits->GetHeight() : 0;
    const int nTextHeight = pText != NULL ? pText->GetHeight() : 0;
    const COLORREF crBorder = pColors->GetColor(kClrBorder);
    const BOOL bNews = IsNewsShown(pMode, nFreq);

    // 3. Too low for its panels: frames only.
    if (m_rcPlot.Height() < (nDigitHeight + 2) * m_nPanelCount - 2)
    {
        // A panel needs one digit line plus 2 pixels, less the gap after the last one. With a
        // digit height of 12 and three panels that is 14 * 3 - 2 = 40 rows, so a plot of 39 rows
        // gets frames only.
        for (int i = 0; i < 5 && i < m_nPanelCount; ++i)
            m_engine.DrawFrame(pDC, m_rcPanels[i], crBorder);
        if (bNews && Meets(rcClip, m_rcNews))
            m_engine.DrawFrame(pDC, m_rcNews, crBorder);
        return;
    }
    // 4. The plot.
    pDC->FillSolidRect(&m_rcPlot, pColors->GetColor(kClrChartBG));
    const BOOL bGrid = pMode->GetShowGrid() ? TRUE : FALSE;
    const int nLineWidth = pMode->GetLineWidth();

    // 5. The main panel.
    if (!m_rcPanels[0].IsRectEmpty())
    {
        const CRect rcStrip = AxisStrip(m_rcPanels[0], nTextHeight, m_nPanelCount == 1);
        if (Meets(rcClip, m_rcPanels[0]) || Meets(rcClip, rcStrip))
            m_engine.DrawMainPanel(pDC, pKey, pMode, m_rcPanels[0], rcStrip, rcClip, bGrid, bGrid,
                                   pMode->GetChartType(nFreq), m_nBarSpacing, m_nStart, m_nEnd, crBorder, pDigits,
                                   nLineWidth);
        if (Meets(rcClip, m_rcPanels[0]))
            DrawToolObjects(pDC, nFreq, "2", NULL);
    }
    // 6. The sub-charts of entries 0-4.
    for (int k = 1; k < m_nPanelCount && k < TACHART_PANELS; ++k)
    {
        const int nEntry = m_nPanelEntry[k];
        // A negative entry has no indicator to draw, and the news panel gets its frame in step 7.
        if (nEntry < 0 || nEntry == KCHART_NEWS_ENTRY)
            continue;
        const CRect& rcPanel = m_rcPanels[k];
        if (rcPanel.Width() == 0 || rcPanel.Height() < nDigitHeight)
        {
            m_engine.DrawFrame(pDC, rcPanel, crBorder);
            continue;
        }
        // A panel directly above the news counts as last too, since the news has no value axis
        // that could collide with the longer strip. The entry of k + 1 is read only after the
        // panel count has been checked.
        const BOOL bLast = k + 1 >= m_nPanelCount || m_nPanelEntry[k + 1] == KCHART_NEWS_ENTRY;
        CRect rcStrip = AxisStrip(rcPanel, nTextHeight, bLast);
        // Takes one row off the top and bottom: a strip from 94 to 194 becomes 95 to 193.
        rcStrip.DeflateRect(0, 1);
        if (!Meets(rcClip, rcPanel) && !Meets(rcClip, rcStrip))
            continue;
        CIndicatorSetting* pEntry = pMode->GetIndicator(nFreq, nEntry);
        // The engine counts sub-charts from 0 without the main panel, hence k - 1. ID 0 stands in
        // when the entry has no setting.
        m_engine.DrawSubPanel(pDC, pKey, pMode, rcPanel, rcStrip, rcClip, bGrid, bGrid, k - 1,
                              pEntry != NULL ? pEntry->GetID(1) : 0, m_nBarSpacing, m_nStart, m_nEnd, crBorder,
                              pDigits, nLineWidth);
        CString strKey;
        CRect rcTools;
        if (GetPanelKey(k, strKey) == 1 && rcTools.IntersectRect(&rcPanel, &rcClip))
        {
            // Keeps the tool objects inside the visible part of their own panel. The region is
            // destroyed at the end of this block, so DrawToolObjects must not keep the pointer.
            CRgn rgn;
            rgn.CreateRectRgnIndirect(&rcTools);
            DrawToolObjects(pDC, nFreq, strKey, &rgn);
        }
    }
    // 7. The news panel's frame; the list is a child window.
    if (bNews && Meets(rcClip, m_rcNews))
        m_engine.DrawFrame(pDC, m_rcNews, crBorder);
    // 8. The time axis.
    if (Meets(rcClip, m_rcTimeAxis))
        m_engine.DrawTimeGridLabels(pDC, m_rcTimeAxis, m_nBarSpacing, m_nStart, m_nEnd,
                                    pColors->GetColor(kClrTimeLabel), pDigits);
    // 9. The selected panel's frame.
    int nSelected = std::max(0, std::min(m_nActivePanel, m_nPanelCount - 1));
    // The clamped selection may point at a panel without area, for example while another one fills
    // the plot. The frame then goes to the first panel that has some.
    if (m_rcPanels[nSelected].IsRectEmpty())
        for (int i = 0; i < m_nPanelCount; ++i)
            if (!m_rcPanels[i].IsRectEmpty())
            {
                nSelected = i;
                break;
            }
    if (!m_rcPanels[nSelected].IsRectEmpty())
    {
        CPen pen(PS_SOLID, 1, pColors->GetColor(kClrFocus));
        CPen* pOldPen = pDC->SelectObject(&pen);
        // Rectangle fills its inside with the current brush; the hollow brush keeps the chart
        // beneath visible.
        CGdiObject* pOldBrush = pDC->SelectStockObject(HOLLOW_BRUSH);
        pDC->Rectangle(&m_rcPanels[nSelected]);
        // The old pen must be back in the DC before the local pen is destroyed, because GDI
        // doesn't delete an object that is still selected.
        pDC->SelectObject(pOldPen);
        pDC->SelectObject(pOldBrush);
    }
    // 10. Objects drawn for every symbol, then the current tool's rubber band.
    DrawGlobalToolObjects(pDC, nFreq, "2", NULL);
    if (CToolMgr* pTools = GetToolMgr())
        if (pTools->IsToolWnd(this) && !pDC->IsPrinting())
            pTools->DrawTracking(this, pDC, FALSE);
}
