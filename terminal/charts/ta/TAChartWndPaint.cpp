// The K-line chart's painting: an off-screen bitmap of the client area copied in one block, and
// printing through the same drawing.
#include "TAChartWnd.h"

#include <algorithm>

#include "ColorSet.h"
#include "FontEntry.h"
#include "KChartModeData.h"
#include "ovStock.h"

int CTAChartWnd::RescaleRanges(CStockKey*, CKChartModeData*, int, int* pChanged)
{
    if (pChanged != NULL)
        *pChanged = 0;
    return 1;
}

void CTAChartWnd::RescaleLegends()
{
}

CRect CTAChartWnd::NewBarColumn()
{
    CRect rc = m_rcPlot;
    rc.bottom = std::max(rc.bottom, m_rcTimeAxis.bottom);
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
