// CTAObj: the high and low price labels of the shown bars and the start markers of the averages.
#include "TAObj.h"

#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "FontSelect.h"
#include "IndicatorBase.h"
#include "ModeData.h"
#include "ovStock.h"

#include <new>

namespace {

// A zero or negative value in any of the four prices rules a bar out. FindHighLowBars relies on
// this: an empty slot with a low of 0 would otherwise win as the lowest bar.
BOOL IsPricedBar(const OVHistData& b)
{
    return b.nOpen > 0 && b.nHigh > 0 && b.nLow > 0 && b.nClose > 0;
}

// The price a label shows: the close for the line and the two-axis chart, else the high or low.
BOOL LabelPrice(const OVHistData& b, int nChartType, BOOL bHigh, INT32& nPrice)
{
    switch (nChartType)
    {
    case 0:
    case 4:
        nPrice = b.nClose;
        return TRUE;
    case 1:
    case 2:
        nPrice = bHigh ? b.nHigh : b.nLow;
        return TRUE;
    // For other chart types nPrice stays untouched, so callers must test the result before they
    // use the price.
    default:
        return FALSE;
    }
}

// Moves a label sideways into the panel.
void KeepInsideHorizontally(CRect& rc, const CRect& rcPanel)
{
    // At most one shift is made, and the left edge is tested first. With a panel of 0..100, a
    // label at 90..120 moves by -20 to 70..100. A label wider than the panel still sticks out on
    // one side.
    if (rc.left < rcPanel.left)
        rc.OffsetRect(rcPanel.left - rc.left, 0);
    else if (rc.right > rcPanel.right)
        rc.OffsetRect(rcPanel.right - rc.right, 0);
}

} // namespace

// Scans nFrom to nTo inclusive, cut to 0 below and to nLimit (exclusive) above, and keeps the
// winners as indices into pBars. DrawHighLabel and DrawLowLabel compare their bar index with
// these, so this has to run first. An unsupported chart type returns FALSE and leaves the earlier
// indices alone; a NULL array or a range without priced bars returns TRUE with both indices at 0.
BOOL CTAObj::FindHighLowBars(const OVHistData* pBars, int nFrom, int nTo, int nLimit, int nChartType)
{
    const BOOL bClose = nChartType == 0 || nChartType == 4;
    if (!bClose && nChartType != 1 && nChartType != 2)
        return FALSE;
    m_nHighBar = 0;
    m_nLowBar = 0;
    if (pBars == NULL)
        return TRUE;
    // The extremes start at the opposite ends of the INT32 range, so the first priced bar sets
    // both of them.
    INT32 nMax = (INT32)0x80000000, nMin = 0x7FFFFFFF;
    for (int i = nFrom < 0 ? 0 : nFrom; i <= nTo && i < nLimit; ++i)
    {
        const OVHistData& b = pBars[i];
        if (!IsPricedBar(b))
            continue;
        // On close-based charts both candidates are the close, which matches the price that
        // LabelPrice later prints.
        const INT32 hi = bClose ? b.nClose : b.nHigh;
        const INT32 lo = bClose ? b.nClose : b.nLow;
        // The >= lets the latest of several equal highs win: highs of 105, 110 and 110 at bars 4,
        // 5 and 6 give bar 6. The <= below does the same for lows.
        if (hi >= nMax)
        {
            nMax = hi;
            m_nHighBar = i;
        }
        if (lo <= nMin)
        {
            nMin = lo;
            m_nLowBar = i;
        }
    }
    return TRUE;
}

// Computes m_rcHigh without drawing. The text is measured in the font now selected into pDC, so
// the caller selects the label font first. Only the lower bound of nIndex is checked here; the
// caller keeps it inside pBars.
BOOL CTAObj::PlaceHighLabel(CDC* pDC, CStockKey* pKey, const OVHistData* pBars, const CRect& rcPanel,
                            const CRect& rcPoint, int nIndex, int nChartType, int nTopLimit)
{
    INT32 nPrice = 0;
    if (pDC == NULL || pKey == NULL || pBars == NULL || nIndex < 0 || !LabelPrice(pBars[nIndex], nChartType, TRUE, nPrice))
        return FALSE;
    CString str;
    pKey->GetPriceString(nPrice, str, 1);
    const CSize sz = pDC->GetTextExtent(str);
    const int c = (rcPoint.left + rcPoint.right) / 2;
    // A given limit replaces the top of the bar's point as the line the label sits on. With that
    // line at 100, a centre of 45 and a text of 30 x 12, the rectangle is 30..60 across and 86..98
    // down, which leaves a gap of 2.
    const int r = nTopLimit != NoTopLimit ? nTopLimit : rcPoint.top;
    CRect rc(c - sz.cx / 2, r - sz.cy - 2, c + sz.cx / 2, r - 2);
    KeepInsideHorizontally(rc, rcPanel);
    // Near the upper edge the label is pushed down into the panel, even if it then covers part of
    // the bar.
    if (rc.top < rcPanel.top)
        rc.OffsetRect(0, rcPanel.top - rc.top);
    m_rcHigh = rc;
    return TRUE;
}

BOOL CTAObj::PlaceLowLabel(CDC* pDC, CStockKey* pKey, const OVHistData* pBars, const CRect& rcPanel,
                           const CRect& rcPoint, int nIndex, int nChartType, int nBottomLimit)
{
    INT32 nPrice = 0;
    if (pDC == NULL || pKey == NULL || pBars == NULL || nIndex < 0 ||
        !LabelPrice(pBars[nIndex], nChartType, FALSE, nPrice))
        return FALSE;
    CString str;
    pKey->GetPriceString(nPrice, str, 1);
    const CSize sz = pDC->GetTextExtent(str);
    const int c = (rcPoint.left + rcPoint.right) / 2;
    // Mirror of the high label: the rectangle hangs 2 below the bar's point or below the given
    // limit, and is pushed up if it would cross the panel's bottom.
    const int r = nBottomLimit != NoBottomLimit ? nBottomLimit : rcPoint.bottom;
    CRect rc(c - sz.cx / 2, r + 2, c + sz.cx / 2, r + sz.cy + 2);
    KeepInsideHorizontally(rc, rcPanel);
    if (rc.bottom > rcPanel.bottom)
        rc.OffsetRect(0, rcPanel.bottom - rc.bottom);
    m_rcLow = rc;
    return TRUE;
}

// Can be called for any bar, since only the one stored in m_nHighBar gets a label. m_rcHigh is
// renewed only when the label can be placed.
void CTAObj::DrawHighLabel(CStockKey* pKey, CModeData* pSettings, CDC* pDC, const OVHistData* pBars,
                           const CRect& rcPanel, const CRect& rcPoint, int nIndex, int nChartType, COLORREF crText,
                           int nTopLimit, int nBottomLimit)
{
    (void)nBottomLimit;
    if (nIndex != m_nHighBar || pDC == NULL || pKey == NULL || pSettings == NULL || pBars == NULL)
        return;
    CFontEntry* pFont = pSettings->GetSmallerFont(1);
    // The selection has to cover both the measuring in PlaceHighLabel and the drawing in
    // DrawPriceLabel, otherwise the rectangle would not match the text.
    CFontSelect fontSelect(pDC, pFont != NULL && pFont->GetSafeHandle() != NULL ? pFont->GetFont() : NULL);
    if (!PlaceHighLabel(pDC, pKey, pBars, rcPanel, rcPoint, nIndex, nChartType, nTopLimit))
        return;
    // The text is drawn from a copy moved down by 2, which closes the gap left by the placing;
    // m_rcHigh itself keeps the unshifted position.
    CRect rc(m_rcHigh);
    rc.OffsetRect(0, 2);
    DrawPriceLabel(pKey, pDC, pBars[nIndex], nChartType, TRUE, crText, rc);
}

void CTAObj::DrawLowLabel(CStockKey* pKey, CModeData* pSettings, CDC* pDC, const OVHistData* pBars,
                          const CRect& rcPanel, const CRect& rcPoint, int nIndex, int nChartType, COLORREF crText,
                          int nTopLimit, int nBottomLimit)
{
    (void)nTopLimit;
    if (nIndex != m_nLowBar || pDC == NULL || pKey == NULL || pSettings == NULL || pBars == NULL)
        return;
    CFontEntry* pFont = pSettings->GetSmallerFont(1);
    CFontSelect fontSelect(pDC, pFont != NULL && pFont->GetSafeHandle() != NULL ? pFont->GetFont() : NULL);
    if (!PlaceLowLabel(pDC, pKey, pBars, rcPanel, rcPoint, nIndex, nChartType, nBottomLimit))
        return;
    CRect rc(m_rcLow);
    // Moved up by 2, towards the bar, while m_rcLow stays as placed.
    rc.OffsetRect(0, -2);
    DrawPriceLabel(pKey, pDC, pBars[nIndex], nChartType, FALSE, crText, rc);
}

// Leaves before touching the device context when the chart type has no label price; otherwise mode
// and colours are put back at the end, so the caller's settings survive.
void CTAObj::DrawPriceLabel(CStockKey* pKey, CDC* pDC, const OVHistData& bar, int nChartType, BOOL bHigh,
                            COLORREF crText, const CRect& rc)
{
    INT32 nPrice = 0;
    if (!LabelPrice(bar, nChartType, bHigh, nPrice))
        return;
    const COLORREF crBack = m_pColors != NULL ? m_pColors->GetColor(0) : 0;
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOldText = pDC->SetTextColor(crText);
    const COLORREF crOldBack = pDC->SetBkColor(crBack);
    CString str;
    pKey->GetPriceString(nPrice, str, 1);
    const UINT nFormat = DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP;
    // The halo in the background colour goes first and the text on top of it, so the digits stay
    // readable over bars and lines. The text colour is set again in between so that the final pass
    // uses crText.
    DrawHaloText(pDC, str, rc, crBack, nFormat);
    pDC->SetTextColor(crText);
    CRect rcText = rc;
    pDC->DrawText(str, rcText, nFormat);
    pDC->SetBkColor(crOldBack);
    pDC->SetTextColor(crOldText);
    pDC->SetBkMode(nOldMode);
}

// Start markers of the averages.

const TAMarkerRecord* CTAObj::GetMarker(int nIndex) const
{
    // The record still belongs to m_markers, so the pointer is good only until ClearMAStartMarkers
    // runs, which BuildMAStartMarkers also does.
    if (nIndex < 0 || nIndex >= m_markers.GetSize())
        return NULL;
    return static_cast<const TAMarkerRecord*>(m_markers[nIndex]);
}

void CTAObj::ClearMAStartMarkers()
{
    // The array holds untyped pointers and does not free them, so each record is deleted through
    // its real type before the array is emptied.
    for (INT_PTR i = 0; i < m_markers.GetSize(); ++i)
        delete static_cast<TAMarkerRecord*>(m_markers[i]);
    m_markers.RemoveAll();
}

// TRUE also covers the cases with nothing to mark; FALSE means that a record could not be
// allocated or stored.
BOOL CTAObj::AddMAStartMarker(CTADataSeries* pSeries, CIndicatorBase* pOverlay, CPtrArray& markers,
                              const CRect& rcInner, int nFirst, int nLastSlot, int nLastBar, int nHalfBody)
{
    if (pSeries == NULL || pOverlay == NULL)
        return TRUE;
    const int nPeriod = pOverlay->GetP1();
    // The period must be shorter than the shown range. With slots 0..99, a period of 20 passes (0
    // < 79) and a period of 99 does not (0 < 0).
    if (!(nFirst < nLastSlot - nPeriod))
        return TRUE;
    // The oldest bar that the newest average value takes in: with last bar 99 and period 20 this
    // is bar 80, and 80..99 are 20 bars.
    const int nBar = nLastBar - nPeriod + 1;
    const int x = BarToX(rcInner, nBar, nFirst, nLastSlot);
    TAMarkerRecord* p = new (std::nothrow) TAMarkerRecord;
    if (p == NULL)
        return FALSE;
    p->nID = pOverlay->GetID();
    p->nPeriod = nPeriod;
    p->x = x;
    p->nLeft = x - nHalfBody;
    p->nRight = x + nHalfBody;
    // The colour entry follows from the indicator ID: 3001 takes entry 216, 3009 takes entry 224.
    p->crColor = m_pColors != NULL ? m_pColors->GetColor(p->nID - 2785) : 0;
    try
    {
        // Until Add returns nobody else owns the record, so an exception from growing the array
        // has to delete it here.
        markers.Add(p);
    }
    catch (...)
    {
        delete p;
        return FALSE;
    }
    return TRUE;
}

// Replaces the whole marker list. Without price data it returns before the clearing, so the
// earlier markers stay.
BOOL CTAObj::BuildMAStartMarkers(const CRect& rcPanel, int nSpacing)
{
    CTADataSeries* pSeries = GetPriceSeries();
    if (pSeries == NULL || pSeries->GetEndIndex() == 0)
        return FALSE;
    const CRect rcInner = GetInnerPlotRect(rcPanel, nSpacing);
    const int nHalfBody = GetBodyWidth(rcInner.Width(), pSeries->GetSlotCount()) / 2;
    ClearMAStartMarkers();
    const int nFirst = pSeries->GetFirstIndex();
    // Slots and bars are counted separately: 100 slots from index 50 end at 149, while the last
    // bar comes from the series' end index and may lie elsewhere.
    const int nLastSlot = nFirst + pSeries->GetSlotCount() - 1;
    const int nLastBar = pSeries->GetEndIndex() - 1;
    BOOL bAllAdded = TRUE;
    for (INT_PTR i = 0; i < m_overlays.GetSize(); ++i)
    {
        CIndicatorBase* p = static_cast<CIndicatorBase*>(m_overlays[i]);
        if (p == NULL)
            return FALSE;
        const int nID = p->GetID();
        // The IDs 3007 and 3010 get no marker. For 3008 and 3009 the first parameter serves as the
        // period.
        if ((nID >= 3001 && nID <= 3006) || nID == 3008 || nID == 3009)
            if (!AddMAStartMarker(pSeries, p, m_markers, rcInner, nFirst, nLastSlot, nLastBar, nHalfBody))
                bAllAdded = FALSE;
    }
    // A marker that could not be kept is not reported as built.
    return bAllAdded;
}
