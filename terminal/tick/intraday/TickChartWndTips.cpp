// The minute chart's series tooltips: which drawn lines pass under the mouse, the tool id that
// encodes them and the names the tooltip shows.
#include "TickChartWnd.h"

#include "TickChartData.h"
#include "afxtooltip.h"

#include <algorithm>

using namespace tickchart;

namespace {
const int kTipMaxWidth = 500;
// Bit 0 the main symbol, bit i + 1 comparison i.
const int kTipSeriesMask = 0x7FF;
const int kTipComparisons = 10;

bool InSquare(const CRect& rc, int x, int y)
{
    return x >= rc.left && x <= rc.right && y >= rc.top && y <= rc.bottom;
}
} // namespace

BOOL CTickChartWnd::SegmentCrossesRect(int x1, int y1, int x2, int y2, const CRect& rc)
{
    const POINT corners[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.left, rc.bottom}, {rc.right, rc.bottom}};
    int nSum = 0;
    for (const POINT& c : corners) {
        const long long v = (long long)(c.x - x1) * (y2 - y1) - (long long)(c.y - y1) * (x2 - x1);
        nSum += v > 0 ? 1 : (v < 0 ? -1 : 0);
    }
    return nSum != 4 && nSum != -4 && std::max(y1, y2) >= rc.top && std::min(y1, y2) <= rc.bottom;
}

BOOL CTickChartWnd::HitTestLine(CStockKey* pKey, const CRect& rcPrice, const CTickPriceMap& map,
                                const CRect& rcSquare, int x, double dScale, BOOL bMain)
{
    auto row = [&](INT32 p) {
        if (bMain)
            return PriceToY(p, map.rcUpper, map.rcLower, map.nRef, map.nMax, map.nMin, map.bSingle);
        return (int)(PriceToYExact(p * dScale, map.rcUpper, map.rcLower, map.nRef, map.nMax, map.nMin, map.bSingle) +
                     0.5);
    };
    const int nRefRow = PriceToY(map.nRef, map.rcUpper, map.rcLower, map.nRef, map.nMax, map.nMin, map.bSingle);
    const int n = TickCount(pKey);
    if (n == 0)
        return FALSE;
    // A vertical stroke at x between two rows.
    auto stroke = [&](int sx, int top, int bottom) {
        if (top == bottom)
            return false;
        return InSquare(rcSquare, sx, top) || InSquare(rcSquare, sx, bottom) ||
               SegmentCrossesRect(sx, top, sx, bottom, rcSquare) != FALSE;
    };
    auto segment = [&](CPoint p, CPoint q) {
        if (InSquare(rcSquare, p.x, p.y) || InSquare(rcSquare, q.x, q.y))
            return true;
        return p != q && SegmentCrossesRect(p.x, p.y, q.x, q.y, rcSquare) != FALSE;
    };
    if (!m_bTickByTick) {
        int nIndex = -1;
        if (!FindTickAtX(pKey, rcPrice, x, nIndex) || nIndex < 0)
            return FALSE;
        const INT32 t = TickTime(pKey, nIndex), p = TickPrice(pKey, nIndex);
        if (t <= 0 || t == OVSTOCK_NOVALUE || !IsValidPrice(p))
            return FALSE;
        const CPoint P(TimeToX(rcPrice, t), row(p));
        CPoint Q(TimeToX(rcPrice, m_nSession[0]), nRefRow);
        for (int j = nIndex - 1; j >= 0; --j) {
            const INT32 tj = TickTime(pKey, j), pj = TickPrice(pKey, j);
            if (tj > 0 && tj != OVSTOCK_NOVALUE && pj > 0 && pj != OVSTOCK_NOVALUE) {
                Q = CPoint(TimeToX(rcPrice, tj), row(pj));
                break;
            }
        }
        if (segment(P, Q))
            return TRUE;
        // The last pixel column: the rows of the ticks after P there.
        int top = P.y, bottom = P.y;
        for (int k = nIndex + 1; k < n; ++k) {
            const INT32 tk = TickTime(pKey, k), pk = TickPrice(pKey, k);
            if (tk <= 0 || tk == OVSTOCK_NOVALUE)
                continue;
            if (TimeToX(rcPrice, tk) != P.x)
                return FALSE;
            if (pk > 0 && pk != OVSTOCK_NOVALUE) {
                top = std::min(top, row(pk));
                bottom = std::max(bottom, row(pk));
            }
        }
        return stroke(P.x, top, bottom);
    }
    if (bMain) {
        const int nIndex = BarAtX(rcPrice, x, n);
        if (nIndex < 0 || nIndex < m_nFirstBar || nIndex > n - 1 || !IsValidPrice(TickPrice(pKey, nIndex)))
            return FALSE;
        const CPoint P(BarToX(rcPrice, nIndex), row(TickPrice(pKey, nIndex)));
        CPoint Q(rcPrice.left + 1, nRefRow);
        for (int j = nIndex - 1; j >= 0; --j) {
            const INT32 pj = TickPrice(pKey, j);
            if (pj > 0 && pj != OVSTOCK_NOVALUE) {
                Q = CPoint(BarToX(rcPrice, j), row(pj));
                break;
            }
        }
        return segment(P, Q);
    }
    // A comparison in tick-by-tick mode: its ticks behind the bar at x.
    CStockKey* pMain = GetStockKey();
    int nBefore = -1, nFirst = -1, nLast = -1, nBar = -1;
    if (!GetTicksAtX(pKey, rcPrice, x, n, nBefore, nFirst, nLast, nBar) || nFirst < 0)
        return FALSE;
    if (nBar < m_nFirstBar || nBar > TickCount(pMain) - 1 || !IsValidPrice(TickPrice(pKey, nFirst)))
        return FALSE;
    const CPoint P(BarToX(rcPrice, nBar), row(TickPrice(pKey, nFirst)));
    if (InSquare(rcSquare, P.x, P.y))
        return TRUE;
    if (nBefore >= 0 && nBefore != nFirst && IsValidPrice(TickPrice(pKey, nBefore))) {
        const CPoint Q(BarToX(rcPrice, nBar - 1), row(TickPrice(pKey, nBefore)));
        if (segment(P, Q))
            return TRUE;
    }
    int top = P.y, bottom = P.y;
    for (int k = nFirst + 1; k < nLast; ++k) {
        const INT32 pk = TickPrice(pKey, k);
        if (!IsValidPrice(pk))
            continue;
        top = std::min(top, row(pk));
        bottom = std::max(bottom, row(pk));
    }
    return stroke(P.x, top, bottom);
}

int CTickChartWnd::HitTestSeries(CStockKey* pKey, const CRect& rcPrice, const CRect& rcSquare, CPoint pt, int)
{
    CTickPriceMap map;
    if (pKey == NULL || !GetPriceMapping(pKey, rcPrice, map))
        return 0;
    int nMask = 0;
    if (HitTestLine(pKey, rcPrice, map, rcSquare, pt.x, 1.0, TRUE))
        nMask |= 1;
    if (!ShowsBenchmarks() || map.nRef <= 0 || map.nRef == OVSTOCK_NOVALUE)
        return nMask;
    const int nCount = std::min((int)m_benchmarks.size(), kTipComparisons);
    for (int i = 0; i < nCount; ++i) {
        CStockKey* pBench = m_benchmarks[i];
        const INT32 nOwnRef = GetReferencePrice(pBench);
        if (pBench == NULL || nOwnRef == OVSTOCK_NOVALUE || nOwnRef <= 0)
            continue;
        if (HitTestLine(pBench, rcPrice, map, rcSquare, pt.x, (double)map.nRef / nOwnRef, FALSE))
            nMask |= 1 << (i + 1);
    }
    return nMask;
}

INT_PTR CTickChartWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CTickChartWnd* pThis = const_cast<CTickChartWnd*>(this);
    const INT_PTR nUnchanged = pTI != NULL ? (INT_PTR)pTI->uId : 0;
    CStockKey* pKey = pThis->GetStockKey();
    CRect r[TCR_COUNT], rcClient;
    if (pKey == NULL || m_hWnd == NULL || pTI == NULL)
        return nUnchanged;
    pThis->GetClientRect(&rcClient);
    if (!pThis->CalcLayout(NULL, rcClient, r))
        return nUnchanged;
    const CRect rcSquare(point.x - 1, point.y - 1, point.x + 1, point.y + 1);
    CRect rcMeet;
    if (!rcMeet.IntersectRect(CRect(rcSquare.left, rcSquare.top, rcSquare.right + 1, rcSquare.bottom + 1),
                              r[TCR_PLOT]))
        return nUnchanged;
    pTI->rect = rcSquare;
    pTI->uId = 0;
    const int nArea = pThis->HitTestArea(point.x, point.y);
    if (nArea != 2 && nArea != 5)
        return 0;
    const int nMask = pThis->HitTestSeries(pKey, r[TCR_PRICE], rcSquare, point, nArea);
    if (nMask == 0)
        return 0;
    const INT_PTR nPlace = nArea + 10 * ((point.x / 3) % 100) + 1000 * ((point.y / 3) % 100);
    const INT_PTR nId = (INT_PTR)nMask + (INT_PTR)65536 * nPlace;
    pTI->hwnd = m_hWnd;
    pTI->uFlags &= ~TTF_IDISHWND;
    pTI->lpszText = LPSTR_TEXTCALLBACK;
    pTI->uId = (UINT_PTR)nId;
    return nId;
}

BOOL CTickChartWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    CToolTipCtrl* pTip = GetThreadToolTipCtrl();
    if (pNMHDR == NULL || pTip == NULL || pTip->GetSafeHwnd() == NULL)
        return FALSE;
    pTip->SendMessage(TTM_SETMAXTIPWIDTH, 0, kTipMaxWidth);
    pTip->ModifyStyle(0, TTS_NOPREFIX);
    // The whole id: the place part lies above 32 bits.
    const INT_PTR nId = (INT_PTR)pNMHDR->idFrom;
    const int nMask = (int)(nId & kTipSeriesMask);
    CString strText;
    auto append = [&](const CString& strName) {
        if (!strText.IsEmpty())
            strText += "\r\n";
        strText += strName;
    };
    CStockKey* pKey = GetStockKey();
    if ((nMask & 1) && pKey != NULL)
        append(pKey->GetName());
    if (ShowsBenchmarks()) {
        for (int j = 1; j <= kTipComparisons; ++j) {
            CStockKey* pBench = GetBenchmark(j - 1);
            if ((nMask & (1 << j)) && pBench != NULL)
                append(pBench->GetName());
        }
    }
    m_strTipA.assign((LPCTSTR)strText);
    if (pNMHDR->code == TTN_NEEDTEXTW) {
        NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
        const int nWide = ::MultiByteToWideChar(CP_ACP, 0, m_strTipA.c_str(), -1, NULL, 0);
        m_strTipW.assign(nWide > 0 ? nWide : 1, L'\0');
        if (nWide > 0)
            ::MultiByteToWideChar(CP_ACP, 0, m_strTipA.c_str(), -1, &m_strTipW[0], nWide);
        pInfo->lpszText = &m_strTipW[0];
    }
    else {
        NMTTDISPINFOA* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
        pInfo->lpszText = &m_strTipA[0];
    }
    if (pResult != NULL)
        *pResult = 0;
    ::SetWindowPos(pTip->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

BOOL CTickChartWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHDR* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    if (pNMHDR != NULL && (pNMHDR->code == TTN_NEEDTEXTA || pNMHDR->code == TTN_NEEDTEXTW) &&
        OnToolTipText(0, pNMHDR, pResult))
        return TRUE;
    return CTickChildWnd::OnNotify(wParam, lParam, pResult);
}
