/*
 * Draws the price levels of m_display as a table of price and volume columns, repeated side by
 * side when the window is wide enough, and scrolls it. GetTableMetrics measures the texts and
 * works out how many pairs and rows fit; DrawRows and UpdateScroll both use it, so the scroll
 * range and the painted rows agree. UpdateScroll must run after m_display, the fonts or the size
 * change, because m_nPos is clamped there and not while painting. Painting runs from DrawSupported
 * through DrawTable and DrawRows to DrawRow, which also registers the row's tip.
 */
#include "TickPVHTableWnd.h"

#include "FontEntry.h"
#include "TickModeData.h"
#include "ovStock.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CTickPVHTableWnd, CTickPVHWnd)
IMPLEMENT_DYNCREATE(CTickPVHTableWnd1, CTickPVHTableWnd)

BEGIN_MESSAGE_MAP(CTickPVHTableWnd, CTickPVHWnd)
    ON_WM_VSCROLL()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace {

enum
{
    kColorTitle = 100,        // "PVHTable_Title"
    kColorCurrentPrice = 101, // "PVHTable_CurrentPrice"
    kColorCurrentVolume = 102,
    kColorBG = kPVHColorBG,
};

const UINT kCellFormat = DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;

// Measures without drawing. The result is for the font selected in the DC at the time, so callers
// select theirs first.
CSize CalcTextSize(CDC* pDC, const CString& strText)
{
    CRect rc(0, 0, 0, 0);
    pDC->DrawText(strText, rc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return rc.Size();
}

BOOL Meets(const CRect& rc, const RECT& rcUpdate)
{
    return !rc.IsRectEmpty() && CRect().IntersectRect(rc, &rcUpdate);
}

} // namespace

CTickPVHTableWnd::CTickPVHTableWnd() : m_bScrollSet(FALSE), m_nMax(0), m_nPage(0), m_nPos(0)
{
}

CTickPVHTableWnd::~CTickPVHTableWnd()
{
}

CTickPVHTableWnd1::CTickPVHTableWnd1()
{
    // With FALSE, ApplyZoom sorts the levels by volume and fnGetSession is asked with 0 in place
    // of 1.
    m_bPriceOrder = FALSE;
}

// ---------------------------------------------------------------------------------------------
// Metrics and texts

BOOL CTickPVHTableWnd::GetRowTexts(int nIndex, CString& strPrice, CString& strVolume)
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return FALSE;
    const CSession& level = m_display.fnGetSession(nIndex, m_bPriceOrder ? 1 : 0);
    pKey->GetPriceString(level.m_nPrice, strPrice, 0);
    GetVolumeText(pKey, level.m_dVolume, strVolume);
    return TRUE;
}

void CTickPVHTableWnd::MeasureRows(CDC* pDC, CFontEntry* pFont, int& nPriceWidth, int& nVolumeWidth, int& nRowHeight)
{
    // The widths and the height only grow here: the caller passes the title widths in, so a column
    // is never narrower than its title. With no levels the row height stays as it came in.
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    const int nCount = m_display.fnGetSize();
    CString strPrice, strVolume;
    for (int i = 0; i < nCount; ++i)
    {
        if (!GetRowTexts(i, strPrice, strVolume))
            break;
        nPriceWidth = std::max(nPriceWidth, (int)CalcTextSize(pDC, strPrice).cx);
        nVolumeWidth = std::max(nVolumeWidth, (int)CalcTextSize(pDC, strVolume).cx);
        nRowHeight = std::max(nRowHeight, (int)pFont->MeasureText(pDC, strPrice).cy);
        nRowHeight = std::max(nRowHeight, (int)pFont->MeasureText(pDC, strVolume).cy);
    }
    pDC->SelectObject(pOld);
}

BOOL CTickPVHTableWnd::GetTableMetrics(CDC* pDC, TickPVHTableMetrics& m)
{
    CTickModeData* pMode = GetTickModeData();
    if (m_pOwner == NULL || pMode == NULL)
        return FALSE;
    CFontEntry* pText = pMode->GetFont(0);
    CFontEntry* pDigits = pMode->GetFont(1);
    if (pText == NULL || pDigits == NULL)
        return FALSE;
    const CRect rcArea = GetContentRect(pDC, TRUE);
    CString strPrice, strVolume;
    strPrice.LoadString(39001);
    strVolume.LoadString(39006);
    CFont* pOld = pDC->SelectObject(pText->GetFont());
    const CSize szPrice = CalcTextSize(pDC, strPrice);
    const CSize szVolume = CalcTextSize(pDC, strVolume);
    pDC->SelectObject(pOld);
    m.nPriceWidth = szPrice.cx;
    m.nVolumeWidth = szVolume.cx;
    m.nHeaderHeight = std::max((int)pText->GetTextExtent(pDC, strPrice).cy, (int)szVolume.cy);
    m.nRowHeight = 0;
    MeasureRows(pDC, pDigits, m.nPriceWidth, m.nVolumeWidth, m.nRowHeight);
    const int nPair = m.nPriceWidth + m.nVolumeWidth;
    const int nWidth = rcArea.Width();
    // One pair is kept however narrow the area is. The leftover width is split over both sides of
    // the pairs: with a width of 320 and nPair 100, nPairs is 320 / 144 = 2 and nMargin is (320 -
    // 200) / 4 = 30.
    m.nPairs = std::max(1, nWidth / (nPair + 44));
    m.nMargin = (nWidth - nPair * m.nPairs) / (2 * m.nPairs);
    // The 2 pixels between rows also keep the divisor above 0 when an empty table leaves
    // nRowHeight at 0. A height of 200 with a header of 16 and rows of 14 gives 182 / 16 = 11. Too
    // low an area yields 0 or less, which DrawRows and UpdateScroll take as no rows.
    m.nRows = (rcArea.Height() - m.nHeaderHeight - 2) / (m.nRowHeight + 2);
    m.nGap = 2;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CTickPVHTableWnd::DrawHeader(CDC* pDC, CFontEntry* pFont, const CRect& rcPrice, const CRect& rcVolume)
{
    CString strPrice, strVolume;
    strPrice.LoadString(39001);
    strVolume.LoadString(39006);
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    const COLORREF crBk = pDC->SetBkColor(GetColor(kColorBG));
    const COLORREF crText = pDC->SetTextColor(GetColor(kColorTitle));
    if (!rcPrice.IsRectEmpty())
        pDC->DrawText(strPrice, CRect(rcPrice), DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
    if (!rcVolume.IsRectEmpty())
        pDC->DrawText(strVolume, CRect(rcVolume), DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SetTextColor(crText);
    pDC->SetBkColor(crBk);
    pDC->SelectObject(pOld);
}

void CTickPVHTableWnd::DrawRow(CDC* pDC, CFontEntry* pFont, const CRect& rcPrice, const CRect& rcVolume, int nIndex)
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL || nIndex < 0 || nIndex >= m_display.fnGetSize())
        return;
    const COLORREF crText = pDC->GetTextColor();
    const COLORREF crBk = pDC->GetBkColor();
    const int nBkMode = pDC->GetBkMode();
    const CSession& level = m_display.fnGetSession(nIndex, m_bPriceOrder ? 1 : 0);
    const int nCurrent = GetCurrentPrice();
    // p serves the colours alone; the text keeps the level's own price from GetRowTexts.
    INT32 p = level.m_nPrice;
    const INT32 nUp = pKey->GetField(10), nDown = pKey->GetField(11), nRef = pKey->GetField(6);
    if (p == 0 && pKey->GetSymbolType() == 9)
        p = nDown;
    else if (p < 0)
        p = 0;
    CString strPrice, strVolume, strTip;
    GetRowTexts(nIndex, strPrice, strVolume);
    // SetBkColor shows behind text only in OPAQUE mode, which the limit backgrounds depend on.
    pDC->SetBkMode(OPAQUE);
    // A level covers the prices from m_nLow to m_nHigh, so the current price marks the level it
    // falls into. -1 from GetCurrentPrice means there is none.
    const BOOL bCurrent = nCurrent != -1 && level.m_nLow <= nCurrent && nCurrent <= level.m_nHigh;
    const BOOL bUpLimit = nUp != 0 && nUp != OVSTOCK_NOVALUE && p == nUp;
    const BOOL bDownLimit = !bUpLimit && nDown != 0 && nDown != OVSTOCK_NOVALUE && p == nDown;
    const BOOL bHasRef = nRef != OVSTOCK_NOVALUE && nRef >= 1;
    int nFore = kPVHColorNormal, nBack = kColorBG;
    // The first match decides: a limit beats the current price, which beats the comparison with
    // nRef. With nRef 100, nUp 110, nDown 90 and a current price of 105, level 110 gets the limit
    // colours, 105 the current-price colour, 103 up and 98 down.
    if (bUpLimit)
        nFore = kPVHColorUpLimit, nBack = kPVHColorUpLimitBk;
    else if (bDownLimit)
        nFore = kPVHColorDownLimit, nBack = kPVHColorDownLimitBk;
    else if (bCurrent)
        nFore = kColorCurrentPrice;
    else if (bHasRef && p != nRef)
        nFore = p > nRef ? kPVHColorUp : kPVHColorDown;
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    pDC->SetBkColor(GetColor(nBack));
    pDC->SetTextColor(GetColor(nFore));
    if (!rcPrice.IsRectEmpty())
        pDC->DrawText(strPrice, CRect(rcPrice), kCellFormat);
    // Here the current price comes first, so a level that is both current and at a limit shows
    // limit colours in the price cell and kColorCurrentVolume in the volume cell.
    int nVolumeFore = kPVHColorNormal;
    if (bCurrent)
        nVolumeFore = kColorCurrentVolume;
    else if (bUpLimit || (bHasRef && p > nRef))
        nVolumeFore = kPVHColorUp;
    else if (bDownLimit || (bHasRef && p < nRef))
        nVolumeFore = kPVHColorDown;
    pDC->SetBkColor(GetColor(kColorBG));
    pDC->SetTextColor(GetColor(nVolumeFore));
    if (!rcVolume.IsRectEmpty())
        pDC->DrawText(strVolume, CRect(rcVolume), kCellFormat);
    pDC->SelectObject(pOld);
    if (m_toolTip.m_hWnd != NULL)
    {
        // The tip is filed under the level index, so after scrolling the same level keeps its tool
        // and only the rectangle moves.
        GetLevelTip(pKey, level, strVolume, strTip);
        const CRect rcTip(rcPrice.left, rcPrice.top, rcVolume.IsRectEmpty() ? rcPrice.right : rcVolume.right,
                          rcPrice.bottom);
        m_rowTips.Set(m_toolTip.m_hWnd, m_hWnd, nIndex, rcTip, strTip);
    }
    pDC->SetBkMode(nBkMode);
    pDC->SetBkColor(crBk);
    pDC->SetTextColor(crText);
}

void CTickPVHTableWnd::DrawTable(CDC* pDC, const RECT& rcUpdate)
{
    const CRect rcArea = GetContentRect(pDC, TRUE);
    if (!CRect().IntersectRect(rcArea, &rcUpdate))
        return;
    // Tips of rows no longer shown go once the whole table was drawn.
    m_rowTips.Begin();
    DrawRows(pDC, rcArea, rcUpdate);
    // The union equals rcUpdate only when rcUpdate contains the whole content area. After a
    // partial paint the rows outside it were not marked as seen, and their tips must stay.
    CRect rcCovered;
    rcCovered.UnionRect(rcArea, &rcUpdate);
    m_rowTips.End(m_toolTip.m_hWnd, m_hWnd, rcCovered == CRect(rcUpdate));
}

void CTickPVHTableWnd::DrawRows(CDC* pDC, const CRect& rcArea, const RECT& rcUpdate)
{
    CTickModeData* pMode = GetTickModeData();
    TickPVHTableMetrics m;
    if (pMode == NULL || pMode->GetFont(0) == NULL || pMode->GetFont(1) == NULL || !GetTableMetrics(pDC, m))
        return;
    CFontEntry* pText = pMode->GetFont(0);
    CFontEntry* pDigits = pMode->GetFont(1);
    const int N = m_display.fnGetSize();
    const int nPos = m_bScrollSet ? m_nPos : 0;
    const int x0 = rcArea.left, y0 = rcArea.top, x1 = rcArea.right;
    for (int c = 0; c < m.nPairs; ++c)
    {
        // e is the right edge of pair c, counted back from the right side. With column widths
        // adding up to 100 and a margin of 30 a pair takes 160, so of two pairs the first ends at
        // x1 - 160 and the second at x1.
        const int e = x1 - (m.nPriceWidth + 2 * m.nMargin + m.nVolumeWidth) * (m.nPairs - c - 1);
        CRect rcPrice, rcVolume;
        if (m.nPriceWidth + m.nVolumeWidth + m.nMargin < e - x0)
        {
            rcVolume.SetRect(e - m.nVolumeWidth, y0, e, y0 + m.nHeaderHeight);
            rcPrice.SetRect(e - m.nVolumeWidth - m.nMargin - m.nPriceWidth, y0, e - m.nVolumeWidth - m.nMargin,
                            y0 + m.nHeaderHeight);
        }
        else if (m.nPriceWidth + m.nVolumeWidth < e - x0)
        {
            rcPrice.SetRect(x0, y0, x0 + m.nPriceWidth, y0 + m.nHeaderHeight);
            rcVolume.SetRect(x0 + m.nPriceWidth + m.nMargin, y0, e, y0 + m.nHeaderHeight);
        }
        else
        {
            // Too narrow for both columns: only the price is shown, cut at e, and the empty volume
            // rectangle tells DrawHeader and DrawRow to skip the other.
            rcPrice.SetRect(x0, y0, std::min(e, x0 + m.nPriceWidth), y0 + m.nHeaderHeight);
            rcVolume.SetRectEmpty();
        }
        if (Meets(rcPrice, rcUpdate) || Meets(rcVolume, rcUpdate))
            DrawHeader(pDC, pText, rcPrice, rcVolume);
        if (c * m.nRows >= N)
            continue;
        for (int j = 0; j < m.nRows; ++j)
        {
            // The pairs show consecutive slices, and scrolling by 1 shifts them all by one row.
            // With 20 rows and nPos 30, row 5 of the second pair is 20 + 30 + 5 = 55.
            const int h = c * m.nRows + nPos + j;
            if (h >= N)
                break;
            const int nTop = y0 + m.nHeaderHeight + 2 + (m.nRowHeight + 2) * j;
            const CRect rcRowPrice(rcPrice.left, nTop, rcPrice.right, nTop + m.nRowHeight);
            const CRect rcRowVolume = rcVolume.IsRectEmpty()
                                          ? CRect(0, 0, 0, 0)
                                          : CRect(rcVolume.left, nTop, rcVolume.right, nTop + m.nRowHeight);
            if (Meets(rcRowPrice, rcUpdate) || Meets(rcRowVolume, rcUpdate))
                DrawRow(pDC, pDigits, rcRowPrice, rcRowVolume, RowToIndex(h, N));
        }
    }
}

void CTickPVHTableWnd::DrawSupported(CDC* pDC, const CRect&, const CRect& rcUpdate)
{
    DrawTable(pDC, rcUpdate);
}

// ---------------------------------------------------------------------------------------------
// Scrolling

int CTickPVHTableWnd::GetCentredScrollPos(int nVisible)
{
    // From now on OnSize keeps the position and no longer recentres.
    m_bPositioned = TRUE;
    const int N = m_display.fnGetSize();
    CStockKey* pKey = GetStockKey();
    const INT32 nPrice = pKey != NULL ? pKey->GetField(48) : OVSTOCK_NOVALUE;
    int nFound = 0;
    for (int i = 0; i < N; ++i)
    {
        const CSession& level = m_display.fnGetSession(i, m_bPriceOrder ? 1 : 0);
        if (level.m_nLow <= nPrice && nPrice <= level.m_nHigh)
        {
            nFound = i;
            break;
        }
    }
    // DrawRows uses RowToIndex from row to index and this line from index to row, so the mapping
    // must be its own inverse.
    const int nRow = RowToIndex(nFound, N);
    // Puts the row in the middle and keeps the view inside the table. With N 100 and 40 visible,
    // row 50 gives 30, row 95 is held at 60 and row 5 at 0.
    return std::max(0, std::min(nRow - nVisible / 2, N - nVisible));
}

void CTickPVHTableWnd::UpdateScroll(BOOL bRecentre)
{
    TickPVHTableMetrics m;
    BOOL bMetrics = FALSE;
    if (m_hWnd != NULL)
    {
        CClientDC dc(this);
        bMetrics = GetTableMetrics(&dc, m);
    }
    const int N = m_display.fnGetSize();
    const int R = m.nRows, M = m.nPairs;
    if (bMetrics && N > 0 && R > 0 && M > 0 && N > R * M)
    {
        int nPos = m_bScrollSet ? m_nPos : 0;
        if (bRecentre)
            nPos = std::max(0, GetCentredScrollPos(R * M));
        // Holds a kept position in range when the table got shorter: at position 60 with 40
        // visible, going from 100 to 90 levels gives 50.
        nPos = std::max(0, std::min(nPos, N - R * M));
        // Both forms let the bar run up to N - R * M, as the last position is m_nMax - m_nPage +
        // 1. N 100, R 20, M 2 gives 79 and page 20, so 60; with R 4 it is 99 and page 8, so 92. A
        // page is one column, or the whole view when columns are short.
        if (R >= 5)
            m_nMax = N - 1 - (M - 1) * R, m_nPage = R;
        else
            m_nMax = N - 1, m_nPage = R * M;
        m_nPos = nPos;
        m_bScrollSet = TRUE;
        if (m_scroll.m_hWnd != NULL)
        {
            SCROLLINFO si = {sizeof(si), SIF_ALL, 0, m_nMax, (UINT)m_nPage, m_nPos, 0};
            m_scroll.SetScrollInfo(&si, TRUE);
            m_scroll.EnableScrollBar(SB_CTL, ESB_ENABLE_BOTH);
        }
        return;
    }
    m_bScrollSet = FALSE;
    m_nMax = m_nPage = m_nPos = 0;
    if (m_scroll.m_hWnd != NULL)
    {
        SCROLLINFO si = {sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
        m_scroll.SetScrollInfo(&si, TRUE);
        m_scroll.EnableScrollBar(SB_CTL, ESB_DISABLE_BOTH);
    }
}

void CTickPVHTableWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (!m_bScrollSet)
        return;
    int nNew = m_nPos;
    switch (nSBCode)
    {
    case SB_LINEUP: --nNew; break;
    case SB_LINEDOWN: ++nNew; break;
    case SB_PAGEUP: nNew -= m_nPage; break;
    case SB_PAGEDOWN: nNew += m_nPage; break;
    case SB_THUMBPOSITION: nNew = (int)nPos; break;
    case SB_THUMBTRACK:
    {
        // The message carries just 16 bits of the thumb position; SIF_TRACKPOS reads it in full.
        SCROLLINFO si = {sizeof(si), SIF_TRACKPOS, 0, 0, 0, 0, 0};
        nNew = m_scroll.m_hWnd != NULL && m_scroll.GetScrollInfo(&si) ? si.nTrackPos : (int)nPos;
        break;
    }
    default: return;
    }
    nNew = std::max(0, std::min(nNew, m_nMax - m_nPage + 1));
    if (nNew == m_nPos)
        return;
    m_nPos = nNew;
    if (m_scroll.m_hWnd != NULL)
        m_scroll.SetScrollPos(nNew, TRUE);
    Invalidate(FALSE);
}

void CTickPVHTableWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    ScrollByKey(nChar, m_scroll);
}

// ---------------------------------------------------------------------------------------------
// Layout and events





void CTickPVHTableWnd::OnLayoutChange()
{
    // The layout changes with the fonts.
    UpdateScroll(FALSE);
    UpdatePriceRange();
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}
