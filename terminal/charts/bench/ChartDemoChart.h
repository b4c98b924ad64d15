// A K-line chart drawn by the chart engine alone, as a chart window lays it out: a title line, the
// main panel with its overlays, sub-chart panels under it, value axes at the right and the time
// axis at the bottom. Shared by the engine's showcase and its benchmark.
#pragma once

#include <afxwin.h>

#include "ColorSet.h"
#include "IndicatorBase.h"
#include "KChartModeData.h"
#include "TAObj.h"
#include "ovStock.h"

#include <vector>

class CChartDemoChart
{
public:
    struct SubChart
    {
        int nID, p1, p2, p3;
    };

    explicit CChartDemoChart(CColorSet* pColors) : m_pColors(pColors)
    {
        m_settings.SetFontSize(12);
        m_settings.SetShowHighLowPrice(1);
    }

    // nShown bars shown after nWarmUp warm-up bars, the averages (3001 on) and the sub-charts.
    BOOL Open(CStockKey* pKey, int nShown, int nWarmUp, const std::vector<int>& averages,
              const std::vector<SubChart>& subs)
    {
        m_pKey = pKey;
        m_nFirst = nWarmUp;
        m_nLast = nWarmUp + nShown - 1;
        if (pKey == NULL || !m_obj.PrepareData(m_pColors, pKey, 8, nWarmUp + nShown, TRUE) ||
            !m_obj.LoadHistory(pKey, 8, nShown, nShown, nWarmUp, 0, FALSE))
            return FALSE;
        for (size_t i = 0; i < averages.size() && i < 6; ++i)
            if (!m_obj.AddIndicator(m_obj.CreateIndicator(3001 + (int)i, 1, averages[i], 0, 0, ""), TRUE))
                return FALSE;
        for (const SubChart& s : subs)
            if (!m_obj.AddIndicator(m_obj.CreateIndicator(s.nID, 1, s.p1, s.p2, s.p3, ""), FALSE))
                return FALSE;
        return m_obj.CalcOverlays(pKey, m_nFirst, m_nLast) && m_obj.CalcSubCharts(pKey, m_nFirst, m_nLast);
    }

    // The rectangles of a client area: title line (when bTitle), main panel over the sub-charts in
    // the given shares of the plot height, value axes and the time axis.
    void Layout(const CRect& rcClient, BOOL bTitle)
    {
        const int nAxis = 76, nTime = 22, nTitle = bTitle ? 26 : 0;
        m_rcClient = rcClient;
        m_rcTitle = CRect(rcClient.left + 4, rcClient.top + 2, rcClient.right - 4, rcClient.top + nTitle);
        const int nTop = rcClient.top + nTitle + (bTitle ? 2 : 0);
        const int nBottom = rcClient.bottom - nTime;
        const int nRight = rcClient.right - nAxis;
        const int nLeft = rcClient.left + 2;
        const int nSubs = m_obj.GetSubChartCount();
        const int nHeight = nBottom - nTop;
        const int nMain = nSubs == 0 ? nHeight : nHeight * 56 / 100;
        m_rcMain = CRect(nLeft, nTop, nRight, nTop + nMain);
        m_rcSubs.clear();
        int y = m_rcMain.bottom;
        for (int i = 0; i < nSubs; ++i)
        {
            const int h = i + 1 < nSubs ? (nHeight - nMain) / nSubs : nBottom - y;
            m_rcSubs.push_back(CRect(nLeft, y, nRight, y + h));
            y += h;
        }
        m_rcTimeAxis = CRect(nLeft, nBottom, nRight, rcClient.bottom);
    }

    // The ranges, the markers and the legend places, as a repaint computes them first.
    void Scale(CDC* pDC)
    {
        double dMax = -1e8, dMin = 1e8;
        m_obj.CalcMainRange(m_pKey, &m_settings, m_rcMain.left, m_rcMain.top, m_rcMain.right, m_rcMain.bottom,
                            m_obj.GetTotalCount(), dMax, dMin, TRUE, m_settings.GetShowHighLowPrice());
        m_obj.BuildMAStartMarkers(m_rcMain, kSpacing);
        for (size_t i = 0; i < m_rcSubs.size(); ++i)
        {
            const CRect& rc = m_rcSubs[i];
            int nLabels = 0;
            m_obj.CalcSubChartRange(pDC, m_pKey, &m_settings, (int)i + 1, rc.left, rc.top, rc.right, rc.bottom,
                                    m_pKey->GetDecimalPt(), dMax, dMin, nLabels);
        }
        LayoutLegends(pDC);
    }

    // The whole chart on the chart background.
    void Paint(CDC* pDC, BOOL bTitle)
    {
        pDC->FillSolidRect(m_rcClient, Color(20));
        if (bTitle)
            PaintTitle(pDC);
        PaintMain(pDC);
        for (size_t i = 0; i < m_rcSubs.size(); ++i)
        {
            const CRect& rc = m_rcSubs[i];
            const CIndicatorBase* p = m_obj.GetSubChart((int)i);
            m_obj.DrawSubPanel(pDC, m_pKey, &m_settings, rc, AxisOf(rc), m_rcClient, TRUE, TRUE, (int)i,
                               p != NULL ? p->GetID() : 0, kSpacing, m_nFirst, m_nLast, Color(73), Font(), 2);
        }
        m_obj.DrawTimeGridLabels(pDC, m_rcTimeAxis, kSpacing, m_nFirst, m_nLast, Color(21), Font());
    }
    void PaintMain(CDC* pDC)
    {
        m_obj.DrawMainPanel(pDC, m_pKey, &m_settings, m_rcMain, AxisOf(m_rcMain), m_rcClient, TRUE, TRUE, 1,
                            kSpacing, m_nFirst, m_nLast, Color(73), Font(), 2);
    }
    void PaintTitle(CDC* pDC);
    void LayoutLegends(CDC* pDC);

    CTAObj& Engine() { return m_obj; }
    CKChartModeData& Settings() { return m_settings; }
    const CRect& MainRect() const { return m_rcMain; }

private:
    enum { kSpacing = 6 };
    COLORREF Color(int nEntry) const { return m_pColors != NULL ? m_pColors->GetColor(nEntry) : 0; }
    CFontEntry* Font() { return m_settings.GetSmallerFont(1); }
    CRect AxisOf(const CRect& rc) const { return CRect(rc.right, rc.top, m_rcClient.right - 2, rc.bottom); }

    CColorSet* m_pColors;
    CStockKey* m_pKey = NULL;
    CTAObj m_obj;
    CKChartModeData m_settings;
    int m_nFirst = 0, m_nLast = 0;
    CRect m_rcClient, m_rcTitle, m_rcMain, m_rcTimeAxis;
    std::vector<CRect> m_rcSubs;
};

// The title line of the newest bar against the one before it.
inline void CChartDemoChart::PaintTitle(CDC* pDC)
{
    const CTADataSeries* pSeries = m_obj.GetPriceSeries();
    const OVHistData* pBars = pSeries != NULL ? static_cast<const OVHistData*>(pSeries->GetBuffer()) : NULL;
    const int nEnd = pSeries != NULL ? pSeries->GetEndIndex() : 0;
    m_obj.DrawTitle(pDC, m_pKey, &m_settings, pBars != NULL && nEnd >= 3 ? pBars + nEnd - 3 : NULL, m_rcTitle, FALSE,
                    Color(56));
}

// The legend items of the overlays and of every sub-chart, placed before the panels are drawn.
inline void CChartDemoChart::LayoutLegends(CDC* pDC)
{
    const int nExp = m_pKey->GetDecimalPt(), nType = m_pKey->GetSymbolType();
    CRect rcLegend;
    m_obj.LayoutOverlayLegends(pDC, m_pKey, &m_settings, m_rcMain, nExp, nType, rcLegend);
    for (size_t i = 0; i < m_rcSubs.size(); ++i)
        m_obj.LayoutSubChartLegend(pDC, m_pKey, &m_settings, m_rcSubs[i], (int)i + 1, nExp, nType);
}
