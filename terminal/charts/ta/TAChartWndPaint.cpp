// The K-line chart's painting: an off-screen bitmap of the client area copied in one block, and
// printing through the same drawing.
#include "TAChartWnd.h"

#include <algorithm>

#include "ColorSet.h"
#include "FontEntry.h"
#include "KChartModeData.h"
#include "ovStock.h"

int CTAChartWnd::RescaleRanges(CStockKey* pKey, CKChartModeData* pMode, int, int* pChanged)
{
    const int nDecimals = pKey->GetDecimalPt();
    int nChanged = 0;
    if (!m_rcPanels[0].IsRectEmpty())
    {
        double dMax = -1e8, dMin = 1e8;
        const CRect& rc = m_rcPanels[0];
        m_engine.CalcMainRange(pKey, pMode, rc.left, rc.top, rc.right, rc.bottom, m_nEnd, dMax, dMin, m_nResetRange,
                               pMode->GetShowHighLowPrice());
        m_nResetRange = 0;
        if (dMax != m_dMainMax || dMin != m_dMainMin)
            nChanged = 1;
        m_dMainMax = dMax;
        m_dMainMin = dMin;
    }
    for (int k = 1; k < m_nPanelCount && k < TACHART_PANELS; ++k)
    {
        if (m_nPanelEntry[k] == KCHART_NEWS_ENTRY)
            continue;
        const CRect& rc = m_rcPanels[k];
        double dMax = -1e9, dMin = 1e9;
        int nLabels = 0;
        m_engine.CalcSubChartRange(NULL, pKey, pMode, k, rc.left, rc.top, rc.right, rc.bottom, nDecimals, dMax, dMin,
                                   nLabels);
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

void CTAChartWnd::RescaleLegends()
{
}

CRect CTAChartWnd::NewBarColumn()
{
    CRect rc;
    m_engine.GetNewBarRect(m_rcPlot.left, m_rcPlot.top, m_rcPlot.right, m_rcPlot.bottom, m_nStart, m_nEnd,
                           m_nBarSpacing, rc);
    rc.top = m_rcPlot.top;
    rc.bottom = std::max(m_rcPlot.bottom, m_rcTimeAxis.bottom);
    return rc;
}

void CTAChartWnd::InvalidateUpdateAreas(BOOL)
{
    if (IsSplitterDragging())
    {
        OweRepaint();
        return;
    }
    if (!m_rcLive.IsRectEmpty())
        InvalidateRect(&m_rcLive, FALSE);
}

void CTAChartWnd::MeasureTitle(RECT* pRect)
{
    if (pRect == NULL)
        return;
    if (GetModeData() == NULL && GetStockKey() == NULL)
        ::SetRectEmpty(pRect);
}

BOOL CTAChartWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CTAChartWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    if (rc.IsRectEmpty())
        return;
    CDC mem;
    CBitmap bmp;
    if (!mem.CreateCompatibleDC(&dc) || !bmp.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height()))
        return;
    CBitmap* pOld = mem.SelectObject(&bmp);
    DrawChart(&mem, rc);
    dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
    mem.SelectObject(pOld);
}

void CTAChartWnd::PrintTo(CDC* pDC, int nOffset)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    CPoint ptOffset(0, 0);
    if (nOffset)
    {
        CRect rcWnd;
        GetWindowRect(&rcWnd);
        GetParent()->ScreenToClient(&rcWnd);
        ptOffset = rcWnd.TopLeft();
    }
    const CPoint ptOld = pDC->OffsetViewportOrg(ptOffset.x, ptOffset.y);
    DrawChart(pDC, rc);
    pDC->SetViewportOrg(ptOld);
}

void CTAChartWnd::DrawChart(CDC* pDC, const CRect& rcClient)
{
    CColorSet* pColors = GetColors();
    if (pColors == NULL)
        return;
    CRect rcClip;
    if (pDC->GetClipBox(&rcClip) == NULLREGION || rcClip.IsRectEmpty())
        rcClip = rcClient;
    pDC->FillSolidRect(&rcClip, pColors->GetColor(20));
    if (rcClient.Height() < m_rcTitleArea.Height())
        return;
    pDC->FillSolidRect(&m_rcPlot, pColors->GetColor(41));
}
