// The market breadth pane: layout, scales, drawing, hit testing and tooltips.
#include "AdvPaneWnd.h"

#include "AdvModeData.h"
#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "QuoteDataMgr.h"
#include "afxtooltip.h"
#include "ovStock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "Utility.h"

namespace {

// Indexes that Color() passes to the frame's colour set, so each number must match the entry meant
// there.
enum
{
    kBG = 20,
    kText = 21,
    kNoRights = 25,
    kPriceNormal = 27,
    kPriceUp = 28,
    kPriceDown = 29,
    kChartBG = 41,
    kBorder = 70,
    kSep = 71,
    kGrid = 73,
    kTimeLabel = 74,
    kVolumeBar = 75,
    kChartUp = 76,
    kChartDown = 77,
    kLine1 = 78,
};

// Marks a missing raw INT32 field. Once values are doubles, ADV_NOVALUE takes over, so fields are
// tested against this and series values through HasValue.
const INT32 kMarker = OVSTOCK_NOVALUE;
const int kGuard = 1000000; // bound of the scale-fitting loops

BOOL HasValue(double v)
{
    // An exact comparison works because the marker is a whole power of two, which a double holds
    // without rounding.
    return v != ADV_NOVALUE;
}

// Raises a number to a multiple of s (s > 0).
double RaiseToMultiple(double v, double s)
{
    return std::ceil(v / s) * s;
}

BOOL IsMultiple(double v, double m)
{
    return m != 0 && std::fabs(std::fmod(v, m)) < 1e-9;
}

// Raises a scale's high by whole steps until its distance from the reference R is at least one
// unit, above 1 and a whole number of units (half the rows on each side).
void RaiseHighToUnit(double R, int half, double unit, double* pHigh)
{
    // With R 17500, half 2 and unit 1000, a high of 17730 climbs to 18500, the first value a full
    // unit above R. A high below R climbs the same way. If the guard runs out, the last value
    // reached is kept.
    for (int g = 0; g < kGuard; ++g) {
        const double d = *pHigh - R;
        if (d / half >= 1 && d > 1 && d >= unit && IsMultiple(d, unit))
            return;
        *pHigh += 1;
    }
}

// The distance from p to the segment a-b, squared.
double SegmentDistance2(CPoint p, CPoint a, CPoint b)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double len2 = dx * dx + dy * dy;
    // t is the projection of p on the segment, limited to 0..1 so that points beyond an end
    // measure to that end. When a and b coincide, t is 0 and the result is the distance to a. The
    // square root is spared because HitPoints compares squares.
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    const double ex = a.x + t * dx - p.x, ey = a.y + t * dy - p.y;
    return ex * ex + ey * ey;
}

void TextAt(CDC* pDC, const CString& s, const CRect& rc, UINT nFormat, COLORREF clr)
{
    pDC->SetTextColor(clr);
    CRect r = rc;
    // DT_VCENTER works only together with DT_SINGLELINE, and callers rely on it: they pass a
    // rectangle centred on the grid row. DT_NOPREFIX keeps an ampersand in a text from turning
    // into an underline.
    pDC->DrawText(s, &r, nFormat | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
}

CString Caption(int nView)
{
    CString s;
    s.LoadString(IDS_ADV_CAPTION_BASE + nView);
    return s;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Helpers

COLORREF CAdvPaneWnd::Color(int nEntry) const
{
    CColorSet* pColors = GetFrameColorSet(const_cast<CAdvPaneWnd*>(this));
    if (pColors != NULL)
        return pColors->GetColor(nEntry);
    // Without a colour set, both backgrounds are black and all other entries light grey, so that
    // text and lines stay visible.
    return nEntry == kBG || nEntry == kChartBG ? RGB(0, 0, 0) : RGB(192, 192, 192);
}

CFont* CAdvPaneWnd::FontOf(int nKind, int nStep) const
{
    CAdvModeData* pMode = GetAdvModeData();
    if (pMode == NULL)
        return NULL;
    // Kind 0 is used for text and kind 1 for digits; the sign of nStep picks the larger or smaller
    // size. A missing neighbour size falls back to the normal one, so null is left for absent
    // settings or an absent normal font.
    CFontEntry* p = nStep > 0 ? pMode->GetLargerFont(nKind) : nStep < 0 ? pMode->GetSmallerFont(nKind)
                                                                      : pMode->GetFont(nKind);
    if (p == NULL && nStep != 0)
        p = pMode->GetFont(nKind);
    return p != NULL ? p->GetFont() : NULL;
}

int CAdvPaneWnd::FontHeight(CDC* pDC, CFont* pFont) const
{
    if (pDC == NULL || pFont == NULL)
        return 12;
    // The previous font is selected back before returning, so a caller in the middle of drawing
    // keeps its own. Without a DC or font the function answers 12, which lets the layout go on.
    CFont* pOld = pDC->SelectObject(pFont);
    const CSize size = pDC->GetTextExtent(CString("\xb0\xea")); // "國"
    pDC->SelectObject(pOld);
    return std::max(1, (int)size.cy);
}

int CAdvPaneWnd::TradeTime(int nSession)
{
    // Sessions HHMMhhmm of the index: Taiwan one session (session 1 is 0), Shanghai and
    // Shenzhen two, as the index's attributes give them.
    const BOOL bTaiwan = AdvIsTaiwanView(GetView());
    // 0 means there is no such session: DrawTimeAxis skips it and AdvSessionMinutes adds nothing
    // for it.
    if (bTaiwan && nSession != 0)
        return 0;
    if (m_pIndex != NULL) {
        const INT32 t = m_pIndex->GetTradeTime(nSession);
        if (AdvIsSession(t))
            return t;
    }
    // Fallback only: the market's usual sessions while the index gives none (-1 or no valid time).
    if (bTaiwan)
        return 9001330;
    // 9301130 is 09:30 to 11:30. The hour's leading zero has to be left out, since C++ would read
    // the literal as octal.
    return nSession == 0 ? 9301130 : 13001500;
}

int CAdvPaneWnd::SessionMinutes()
{
    // Callers subtract 1 to get the index of the last minute, which they map to the right end of
    // the Shanghai and Shenzhen chart. For two sessions of 120 minutes that index is 240.
    return AdvSessionMinutes(TradeTime(0), AdvIsTaiwanView(GetView()) ? 0 : TradeTime(1));
}

void CAdvPaneWnd::SplitCharts(int nLeft, int nRight, int* pDayLeft, int* pDayRight, int* pLiveLeft)
{
    const int nSpace = nRight - nLeft;
    *pDayLeft = nLeft;
    // From 305 pixels up the day chart is 200 wide and the live chart takes the rest; from 125 the
    // live chart is 100 wide; below that they share the space. A gap of 4 stays between them. Left
    // 40 and right 400 give 40..240 and 244..400, while left 40 and right 240 give 40..136 and
    // 140..240.
    if (nSpace >= 305)
        *pLiveLeft = nLeft + 204;
    else if (nSpace >= 125)
        *pLiveLeft = nRight - 100;
    else
        *pLiveLeft = nRight - nSpace / 2;
    *pDayRight = nSpace >= 305 ? nLeft + 200 : *pLiveLeft - 4;
}

BOOL CAdvPaneWnd::IsUserEntitled()
{
    // A pane without the breadth object has no right to ask for and counts as entitled. With one,
    // a missing data manager counts as not entitled, and so does a query that leaves bAuth unset.
    if (m_pBreadth == NULL)
        return TRUE;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    BOOL bAuth = FALSE;
    if (pMgr == NULL)
        return FALSE;
    pMgr->GetSymbolExchAuth(ADV_BREADTH_SYMBOL, &bAuth);
    return bAuth;
}

void CAdvPaneWnd::PriceArea(const CRect& rc, CRect* pPrice, CRect* pVolume) const
{
    const int nView = GetView();
    CAdvModeData* pMode = GetAdvModeData();
    *pPrice = rc;
    *pVolume = CRect(rc.left, rc.bottom - rc.Height() / 3, rc.right, rc.bottom);
    // For a height of 300, views 11 and 12 get 200 for prices above 100 for volume. View 1 is
    // split the same way unless the overlay is on; then the price area keeps the full height and
    // the volume bars lie over its lowest third. The remaining views get an empty volume
    // rectangle, which the bar drawing and HitBars test for.
    if (!AdvIsTaiwanView(nView))
        pPrice->bottom = rc.top + rc.Height() * 2 / 3;
    else if (nView == 1 && (pMode == NULL || !pMode->GetOverlap()))
        pPrice->bottom = pVolume->top;
    else if (nView != 1)
        pVolume->SetRectEmpty();
}

// ---------------------------------------------------------------------------------------------
// Scales

int CAdvPaneWnd::FitLiveScale(int nHeight, int nPart)
{
    CClientDC dc(this);
    // nPart 1 fits the volume scale and 2 the price or ratio scale. The return value is the number
    // of grid rows; 0 means the height is too small, and the scale is then left as the data gave
    // it.
    const int n = AdvFitRows(nHeight, FontHeight(&dc, FontOf(0, 0)));
    if (n == 0)
        return 0;
    const int nView = GetView();
    if (nPart == 1) {
        // With 5 rows and volumes from 0 to 23410, step is 10 and unit 40, so the high becomes
        // 23440 and the rows are 5860 apart. The second operand of the maximum, here 4 * 50 * 10 =
        // 2000, keeps small volumes from filling the chart.
        const double step = m_dShowLiveVolHigh - m_dLiveVolLow >= 100 ? 10 : 1, k = step == 10 ? 50 : 5;
        const double unit = std::max(1, n - 1) * step;
        m_dShowLiveVolHigh = std::max(RaiseToMultiple(std::ceil(m_dShowLiveVolHigh), unit), (n - 1) * k * step);
        return n;
    }
    // Taken from the raw range before the two ends are rounded; a range above 1000 makes the grid
    // unit ten times larger.
    const double mult = m_dShowLiveHigh - m_dShowLiveLow > 1000 ? 10 : 1;
    m_dShowLiveHigh = std::ceil(m_dShowLiveHigh);
    m_dShowLiveLow = std::floor(m_dShowLiveLow);
    if (AdvIsRatioView(nView))
        return n;
    const double s = m_dShowLiveHigh > 10000 ? 500 : 2;
    // The reference is raised to the step as well: 17123.4 with a high above 10000 becomes 17500.
    // The low and the high are then moved to whole units from this R, not from the exact
    // reference.
    const double R = RaiseToMultiple(std::ceil(m_dLiveRef), s);
    if (n != 1) {
        const int half = (n - 1) / 2;
        const double unit = half * s * mult;
        // With 5 rows, half is 2 and unit is 1000, so a low of 17010 under R 17500 goes down to
        // 16500. The loop also stops once the low reaches 0.
        for (int g = 0; g < kGuard && m_dShowLiveLow > 0 && !IsMultiple(R - m_dShowLiveLow, unit); ++g)
            m_dShowLiveLow -= 1;
        RaiseHighToUnit(R, half, unit, &m_dShowLiveHigh);
        if (nView == 1) {
            // View 1 takes the larger distance on both sides, which puts R on the middle row. A
            // low of 16500 and a high of 19500 about 17500 become 15500 and 19500.
            const double d = std::max(R - m_dShowLiveLow, m_dShowLiveHigh - R);
            m_dShowLiveLow = R - d, m_dShowLiveHigh = R + d;
        }
    }
    return n;
}

int CAdvPaneWnd::FitDayScale(int nHeight, int nPart)
{
    CClientDC dc(this);
    const int n = AdvFitRows(nHeight, FontHeight(&dc, FontOf(0, 0)));
    if (n == 0)
        return 0;
    const int nView = GetView();
    // The previous close in hundredths, or the marker while there is no index or its quote is not
    // valid.
    const INT32 nPre = m_pIndex != NULL && m_pIndex->IsQuoteValid() ? m_pIndex->GetField(6) : kMarker;
    if (nPart == 1) {
        m_dShowDayVolHigh = std::ceil(m_dShowDayVolHigh);
        if (!AdvIsTaiwanView(nView)) {
            // A high of at least 1 keeps the scale from having zero height when there is no volume
            // yet.
            m_dShowDayVolHigh = std::max(m_dShowDayVolHigh, 1.0);
        } else if (n > 1) {
            // The high climbs until each row is a multiple of k. With 5 rows, 37 has k 5 and ends
            // at 40, in rows of 10; 250 has k 1 and ends at 252, in rows of 63.
            const double k = m_dShowDayVolHigh - m_dDayVolLow < 100 ? 5 : 1;
            for (int g = 0; g < kGuard; ++g) {
                if (m_dShowDayVolHigh >= (n - 1) * k && IsMultiple(m_dShowDayVolHigh / (n - 1), k))
                    break;
                m_dShowDayVolHigh += 1;
            }
        }
        return n;
    }
    if (!AdvIsTaiwanView(nView)) {
        // The percentage range about the previous close.
        const long R = nPre == kMarker ? 0 : nPre / 100;
        // Percentages need a positive close to divide by. Without one the flag is set, and the
        // frame is drawn with neither labels nor lines.
        m_bNoPercentRange = R <= 0;
        if (m_bNoPercentRange)
            return n;
        double pMax = 0;
        for (const CAdvMinute& m : m_minutes) {
            // A minute lacking one of its two values does not take part in the maximum; the second
            // loop below tests the value it does have.
            if (m.dPrice == 0 || m.dLeading == 0)
                continue;
            pMax = std::max(pMax, std::fabs(m.dPrice - R) / R * 100);
            pMax = std::max(pMax, std::fabs(m.dLeading - R) / R * 100);
        }
        // Rounds up to whole percent, with 1 as the least: 1.3 gives 2 and a flat day gives 1.
        long p = (long)pMax;
        if (pMax > p)
            ++p;
        p = std::max(p, 1L);
        const long p0 = p;
        for (const CAdvMinute& m : m_minutes) {
            // The band is always that of p0, so widening p does not change the test for later
            // minutes. Each minute with a value outside the band adds one percent.
            const double lo = R - R * p0 / 100.0, hi = R + R * p0 / 100.0;
            if ((m.dPrice != 0 && (m.dPrice < lo || m.dPrice > hi)) ||
                (m.dLeading != 0 && (m.dLeading < lo || m.dLeading > hi)))
                ++p;
        }
        m_nPercentStep = (int)p;
        // Whole-number arithmetic: a close of 3012 and 2 percent give 60, hence a range of 2952 to
        // 3072.
        m_dShowDayHigh = (double)(R + p * R / 100);
        m_dShowDayLow = (double)(R - p * R / 100);
        return n;
    }
    const double mult = m_dShowDayHigh - m_dShowDayLow > 1000 ? 10 : 1;
    m_dShowDayHigh = std::ceil(m_dShowDayHigh);
    m_dShowDayLow = std::ceil(m_dShowDayLow);
    if (AdvIsRatioView(nView)) {
        // The day chart of a ratio view always spans 0 to 100, while FitLiveScale lets the live
        // chart follow its data.
        m_dShowDayLow = 0, m_dShowDayHigh = 100;
        return n;
    }
    const double s = m_dShowDayHigh > 10000 ? 500 : 2;
    // Stays 0 for views 7 to 10, whose rows are then counted from zero. View 1 uses the previous
    // close without its decimals, raised to the step: 1712345 gives 17123 and then 17500.
    double R = 0;
    if (nView == 1 && nPre != kMarker)
        R = RaiseToMultiple((double)(nPre / 100), s);
    if (n != 1) {
        const int half = (n - 1) / 2;
        const double unit = half * s * mult;
        for (int g = 0; g < kGuard && m_dShowDayLow > 0 && !IsMultiple((R - m_dShowDayLow) / half, s * mult); ++g)
            m_dShowDayLow -= 1;
        RaiseHighToUnit(R, half, unit, &m_dShowDayHigh);
    }
    return n;
}

// Works from the heights of m_rcLive and m_rcDay, so Draw must set both before calling. It writes
// just the m_dShow values and the row counts; the data's own ranges stay untouched. The thirds
// used below must agree with PriceArea, or the row counts would not suit the areas drawn.
void CAdvPaneWnd::FitScales()
{
    const int nView = GetView();
    CAdvModeData* pMode = GetAdvModeData();
    if (pMode == NULL)
        return;
    // Fitting starts from the data's ranges every time, so that refitting on each paint is stable.
    m_dShowDayLow = m_dDayLow, m_dShowDayHigh = m_dDayHigh, m_dShowDayVolHigh = m_dDayVolHigh;
    m_dShowLiveLow = m_dLiveLow, m_dShowLiveHigh = m_dLiveHigh, m_dShowLiveVolHigh = m_dLiveVolHigh;
    const int hl = m_rcLive.Height(), hd = m_rcDay.Height();
    if (!AdvIsTaiwanView(nView)) {
        m_nDayRows = FitDayScale(hd * 2 / 3, 2);
        m_nDayVolRows = FitDayScale(hd / 3, 1);
        return;
    }
    if (nView == 1) {
        const BOOL bOverlap = pMode->GetOverlap();
        // With the overlay on, prices are fitted to the full height while the volume rows are
        // still fitted to a third, as the bars are drawn there in either case.
        m_nLiveRows = FitLiveScale(bOverlap ? hl : hl * 2 / 3, 2);
        m_nLiveVolRows = FitLiveScale(hl / 3, 1);
        m_nDayRows = FitDayScale(bOverlap ? hd : hd * 2 / 3, 2);
        m_nDayVolRows = FitDayScale(hd / 3, 1);
        return;
    }
    m_nLiveRows = FitLiveScale(hl, 2);
    m_nDayRows = FitDayScale(hd, 2);
    m_nLiveVolRows = m_nDayVolRows = 0;
}

int CAdvPaneWnd::RightLabelWidth(CDC* pDC)
{
    // Formats the largest number the right-hand labels will show and measures it in the small
    // digit font that the frames use. It reads the fitted scales, so its result is right only
    // after FitScales has run on the current data.
    const int nView = GetView();
    CString s;
    const double big = std::max(m_dShowLiveHigh, m_dShowLiveVolHigh * 0.0001);
    if (nView == 1) {
        CString a, b;
        a.Format("%.1f", m_dShowLiveHigh);
        b.Format("%.4f", m_dShowLiveVolHigh * 0.0001);
        s = a.GetLength() > b.GetLength() ? a : b;
    } else if (nView == 7 || nView == 8)
        s.Format("%.2f", std::max(m_dShowLiveHigh, m_dShowLiveVolHigh) * 0.0001);
    else if (nView == 9 || nView == 10)
        s.Format("%.0f", std::max(m_dShowLiveHigh, m_dShowLiveVolHigh));
    else if (!AdvIsTaiwanView(nView))
        s.Format("%.2f%%", m_dShowDayHigh > 0 ? (m_dShowDayHigh - m_dShowDayLow) * 0.5 / m_dShowDayHigh * 100 : 0.0);
    else
        s.Format("%.2f%%", big);
    CFont* pOld = pDC->SelectObject(FontOf(1, -1));
    const int cx = pDC->GetTextExtent(s).cx;
    pDC->SelectObject(pOld);
    return cx + 8;
}

int CAdvPaneWnd::LeftLabelWidth(CDC* pDC)
{
    const int nView = GetView();
    const double big = std::max(m_dShowDayHigh, m_dShowDayVolHigh);
    CString s;
    if (nView == 1 || nView == 9 || nView == 10)
        s.Format("%d", (int)big);
    else if (nView == 7 || nView == 8)
        s.Format("%.2f", big * 0.0001);
    else if (AdvIsRatioView(nView))
        s.Format("%d%%", (int)big);
    else {
        CString a, b;
        a.Format("%.02f", m_dShowDayVolHigh);
        b.Format("%d", (int)big);
        s = a.GetLength() > b.GetLength() ? a : b;
    }
    CFont* pOld = pDC->SelectObject(FontOf(1, -1));
    const int cx = pDC->GetTextExtent(s).cx;
    pDC->SelectObject(pOld);
    // Views 11 and 12 get the bare width because Draw adds their margin of 4 itself.
    return AdvIsTaiwanView(nView) ? cx + 8 : cx;
}

// ---------------------------------------------------------------------------------------------
// Painting

BOOL CAdvPaneWnd::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased, because Draw fills the whole client area itself; erasing
    // first would cause flicker.
    return TRUE;
}

void CAdvPaneWnd::EnsureBitmap(CDC* pDC, const CRect& rcClient)
{
    if (m_pMemDC == NULL)
        return;
    // The bitmap only grows, so making the window smaller costs no new allocation.
    if (m_pBitmap != NULL && m_bitmapSize.cx >= rcClient.Width() && m_bitmapSize.cy >= rcClient.Height())
        return;
    // GDI does not delete a bitmap that is still selected into a device context, so the original
    // one goes back in first.
    if (m_pOldBitmap != NULL)
        m_pMemDC->SelectObject(m_pOldBitmap);
    m_pOldBitmap = NULL;
    delete m_pBitmap;
    m_pBitmap = new CBitmap;
    // Each side keeps its largest size so far: 400 x 300 followed by a client area of 300 x 500
    // gives 400 x 500.
    const CSize size(std::max(m_bitmapSize.cx, (LONG)rcClient.Width()), std::max(m_bitmapSize.cy, (LONG)rcClient.Height()));
    // Created from the window's DC, since a fresh memory DC would yield a monochrome bitmap. On
    // failure the pointer and size are cleared; the callers then draw directly, and the next paint
    // tries again.
    if (!m_pBitmap->CreateCompatibleBitmap(pDC, std::max(1L, size.cx), std::max(1L, size.cy))) {
        delete m_pBitmap;
        m_pBitmap = NULL;
        m_bitmapSize = CSize(0, 0);
        return;
    }
    m_bitmapSize = size;
    m_pOldBitmap = m_pMemDC->SelectObject(m_pBitmap);
}

void CAdvPaneWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    EnsureBitmap(&dc, rcClient);
    if (m_pMemDC == NULL || m_pBitmap == NULL) {
        Draw(&dc);
        return;
    }
    CRect rcClip;
    dc.GetClipBox(&rcClip);
    // An empty clip box is taken as a request for the whole client area.
    if (rcClip.IsRectEmpty())
        rcClip = rcClient;
    // The memory DC outlives this call and still carries the last paint's clip. Without this reset
    // each intersection would shrink it further.
    m_pMemDC->SelectClipRgn(NULL);
    m_pMemDC->IntersectClipRect(&rcClip);
    Draw(m_pMemDC);
    dc.BitBlt(rcClip.left, rcClip.top, rcClip.Width(), rcClip.Height(), m_pMemDC, rcClip.left, rcClip.top, SRCCOPY);
}

int CAdvPaneWnd::DrawTo(CDC* pDC, int)
{
    if (pDC == NULL)
        return 0;
    CRect rcClient;
    GetClientRect(&rcClient);
    CClientDC dc(this);
    // The bitmap is made to match the window, not the target DC, so a printer or other target does
    // not alter the buffer that OnPaint uses.
    EnsureBitmap(&dc, rcClient);
    if (m_pMemDC == NULL || m_pBitmap == NULL) {
        Draw(pDC);
        return 1;
    }
    // Removes the clip left by OnPaint, since here the full client area is copied and not just an
    // invalid part.
    m_pMemDC->SelectClipRgn(NULL);
    Draw(m_pMemDC);
    BlitRect(pDC, m_pMemDC, rcClient.left, rcClient.top, rcClient.right, rcClient.bottom,
             pDC->GetDeviceCaps(TECHNOLOGY) == DT_RASDISPLAY);
    return 1;
}

void CAdvPaneWnd::Draw(CDC* pDC)
{
    CAdvModeData* pMode = GetAdvModeData();
    CFont* pText = FontOf(0, 0);
    // Returns before anything is filled, so the target keeps its former content until the
    // settings, the font and the pane are ready.
    if (pMode == NULL || pText == NULL || pDC == NULL || !IsInitialised())
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->FillSolidRect(rcClient, Color(kBG));
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CFont* pOldFont = pDC->SelectObject(pText);
    const int fhLarge = FontHeight(pDC, FontOf(0, 1));
    const int fhText = FontHeight(pDC, pText);
    // The title row is 8 percent higher than the large font plus 2 pixels: a font height of 20
    // gives 23. When the title is hidden it is 0 and the charts move up.
    m_nTitleHeight = pMode->GetShowTitle() ? fhLarge * 108 / 100 + 2 : 0;
    const int nView = GetView();
    if (!AdvIsTaiwanView(nView)) {
        m_rcLive.SetRectEmpty();
        const int top = fhLarge / 2 + m_nTitleHeight + 4, bottom = rcClient.bottom - fhLarge * 150 / 100 - 6;
        m_rcDay = CRect(0, top, rcClient.right, bottom);
        // Label widths depend on the fitted highs, so one fit must come before them. The rectangle
        // gets its final left and right edges from those widths and is then fitted again.
        FitScales();
        m_rcDay.left = LeftLabelWidth(pDC) + 4;
        m_rcDay.right = rcClient.right - RightLabelWidth(pDC) - 5;
        FitScales();
        if (m_rcDay.Width() > 0 && m_rcDay.Height() > 0) {
            DrawShanghaiFrame(pDC, m_rcDay);
            if (m_pIndex != NULL)
                DrawTimeAxis(pDC, m_rcDay, rcClient);
            if (m_rcDay.Width() > 19 && m_rcDay.Height() > 9 && !m_bNoPercentRange)
                DrawShanghaiLines(pDC, m_rcDay);
        }
    } else {
        const int top = fhLarge / 2 + m_nTitleHeight + 4, bottom = rcClient.bottom - fhText;
        m_rcLive = CRect(4, top, rcClient.right, bottom);
        // Stays empty unless the type is 2, which also keeps OnToolHitTest from finding anything
        // in a day chart that is not drawn.
        m_rcDay.SetRectEmpty();
        // Layout and scales depend on each other: the edges come from label widths, and those come
        // from scales fitted to the rectangles. The first pass may still measure with the previous
        // paint's scales; the second measures with the ones just fitted.
        for (int nPass = 0; nPass < 2; ++nPass) {
            m_rcLive.left = 4;
            m_rcLive.right = rcClient.right - RightLabelWidth(pDC);
            if (pMode->GetType() == 2) {
                int dl, dr, ll;
                SplitCharts(LeftLabelWidth(pDC), m_rcLive.right, &dl, &dr, &ll);
                m_rcLive.left = ll;
                m_rcDay = CRect(dl, top, dr, bottom);
            }
            FitScales();
        }
        if (m_rcLive.Width() > 4 && m_rcLive.Height() > 5) {
            DrawTaiwanFrame(pDC, m_rcLive, TRUE);
            // The lines need more room than the frame: in a very small chart just the box and its
            // labels are drawn.
            if (m_rcLive.Width() > 19 && m_rcLive.Height() > 9)
                DrawTaiwanLines(pDC, m_rcLive, TRUE);
        }
        if (pMode->GetType() == 2 && m_rcDay.Width() > 4 && m_rcDay.Height() > 5) {
            DrawTaiwanFrame(pDC, m_rcDay, FALSE);
            if (m_rcDay.Width() > 19 && m_rcDay.Height() > 9)
                DrawTaiwanLines(pDC, m_rcDay, FALSE);
        }
    }
    if (pMode->GetShowTitle())
        DrawTitle(pDC, CRect(rcClient.left + 4, rcClient.top + 4, rcClient.right - 4, rcClient.top + 4 + m_nTitleHeight));
    pDC->SelectObject(pOldFont);
    pDC->SetBkMode(nOldMode);
}

// Draws either chart of views 1 to 10. bLive picks the scale, the reference and the side of the
// labels: right of the live chart, left of the day chart.
void CAdvPaneWnd::DrawTaiwanFrame(CDC* pDC, const CRect& rc, BOOL bLive)
{
    const int nView = GetView();
    CAdvModeData* pMode = GetAdvModeData();
    pDC->FillSolidRect(rc, Color(kChartBG));
    CBrush frame(Color(kBorder));
    pDC->FrameRect(&rc, &frame);
    CRect rcPrice, rcVol;
    PriceArea(rc, &rcPrice, &rcVol);
    const BOOL bOverlap = pMode != NULL && pMode->GetOverlap();
    const double low = bLive ? m_dShowLiveLow : m_dShowDayLow, high = bLive ? m_dShowLiveHigh : m_dShowDayHigh;
    const double ref = bLive ? m_dLiveRef : m_dDayRef;
    CFont* pOld = pDC->SelectObject(FontOf(1, -1));
    const int fh = FontHeight(pDC, FontOf(1, -1));
    // The outer side of a label's rectangle is left wide open, at 0 or 32767, so the text is
    // placed by its alignment next to the chart and not cut by the rectangle.
    auto labelRect = [&](int y) {
        return bLive ? CRect(rc.right + 2, y - fh / 2, 32767, y + fh / 2 + 1)
                     : CRect(0, y - fh / 2, rc.left - 1, y + fh / 2 + 1);
    };
    const UINT nAlign = bLive ? DT_LEFT : DT_RIGHT;
    // The other views have no reference line. A position far outside the window makes the distance
    // test below pass for their rows, so no label is suppressed.
    const int yRef = nView == 1 ? AdvValueToY(ref, low, high, rcPrice.top, rcPrice.bottom) : -10000;
    // Price or ratio rows.
    const int n = bLive ? m_nLiveRows : m_nDayRows;
    for (int i = 0; n >= 2 && i < n; ++i) {
        const int y = rcPrice.bottom - rcPrice.Height() * i / (n - 1);
        const double v = low + (high - low) / (n - 1) * i;
        CString s;
        COLORREF clr = Color(kText);
        if (nView == 1) {
            s.Format(bLive ? "%.1f" : "%d", bLive ? v : (double)(int)v);
            if (!bLive)
                s.Format("%d", (int)v);
            // Compared as whole numbers: 17500.4 against a reference of 17500.0 counts as
            // unchanged and gets the neutral colour.
            const int a = (int)v, r = (int)ref;
            clr = Color(a < r ? kPriceDown : a == r ? kPriceNormal : kPriceUp);
        } else if (nView == 7 || nView == 8)
            s.Format("%.2f", v * 0.0001);
        else if (nView == 9 || nView == 10)
            s.Format("%d", (int)v);
        else
            s.Format(bLive ? "%.2f%%" : "%d%%", bLive ? (double)((int)(high - low) * i / (n - 1) + (int)low)
                                                       : 0.0);
        // Whole percentages from integer arithmetic: 5 rows over 0 to 100 read 0, 25, 50, 75 and
        // 100.
        if (AdvIsRatioView(nView) && !bLive)
            s.Format("%d%%", (int)(high - low) * i / (n - 1) + (int)low);
        // A row closer than one font height to the reference line gets no label, because the
        // reference value is printed there later and the two would overlap.
        if (std::abs(y - yRef) >= fh)
            TextAt(pDC, s, labelRect(y), nAlign, clr);
        // The first and last rows lie on the edges of the area, so no dotted line is needed there.
        if (i != 0 && i != n - 1)
            DrawDottedLine(pDC, rc.left + 1, y, rc.right - 1, y, 170, Color(kGrid), Color(kBG));
    }
    // Volume rows of view 1.
    const int nv = bLive ? m_nLiveVolRows : m_nDayVolRows;
    if (nView == 1 && !bOverlap && nv >= 2) {
        const double vh = bLive ? m_dShowLiveVolHigh : m_dShowDayVolHigh;
        for (int i = 0; i < nv; ++i) {
            const int y = rcVol.bottom - rcVol.Height() * i / (nv - 1);
            const double v = vh / (nv - 1) * i;
            CString s;
            if (bLive)
                s.Format("%.4f", v * 0.0001);
            else
                s.Format("%d", (int)v);
            // The top row of the volume area lies on the bottom of the price area, where the
            // lowest price label already stands; its own label is dropped when it would reach
            // above that edge.
            if (!(i == nv - 1 && y - fh / 2 < rcPrice.bottom))
                TextAt(pDC, s, labelRect(y), nAlign, Color(kText));
            if (i != 0 && i != nv - 1)
                DrawDottedLine(pDC, rc.left + 1, y, rc.right - 1, y, 170, Color(kGrid), Color(kBG));
        }
    }
    if (nView == 1) {
        CPen pen(PS_SOLID, 1, Color(kText));
        CPen* pOldPen = pDC->SelectObject(&pen);
        pDC->MoveTo(rc.left + 1, yRef);
        pDC->LineTo(rc.right - 1, yRef);
        pDC->SelectObject(pOldPen);
        CString s;
        if (bLive)
            s.Format("%.1f", ref);
        else
            s.Format("%d", (int)(ref + 0.5));
        TextAt(pDC, s, labelRect(yRef), nAlign, Color(kPriceNormal));
    }
    pDC->SelectObject(pOld);
}

double CAdvPaneWnd::LiveValue(int nLine, int i) const
{
    return nLine == 0 ? m_l1[i] : m_l2[i];
}

// Chooses the first record shown and, through pWindow, how many positions the width stands for.
// Drawing and hit testing both call it, which keeps the tooltips aligned with the lines.
int CAdvPaneWnd::LiveFirstPoint(const CRect& rc, int* pWindow) const
{
    int nWindow = m_nLiveWindow > 0 ? m_nLiveWindow : 80;
    int nFirst = 0;
    const int w = rc.Width();
    // Narrow charts adapt the window to the data. With a window of 80, a width of 60 and 10
    // records, the window becomes 60. With 300 records the chart shows the latest 60, starting at
    // 240, one per pixel.
    if (w < 80) {
        if (nWindow == 80)
            nWindow = std::max(std::max(m_nLiveCount, w), 20);
        else
            nWindow = m_nLiveCount > 19 ? m_nLiveCount : nWindow;
        if (m_nLiveCount > w) {
            nFirst = m_nLiveCount - w;
            nWindow = w;
        }
    }
    *pWindow = nWindow;
    return nFirst;
}

int CAdvPaneWnd::LiveX(int i, int nFirst, int nWindow, const CRect& rc) const
{
    return AdvIndexToX(i - nFirst, 0, nWindow, rc.left, rc.right);
}

int CAdvPaneWnd::DayX(int i, const CRect& rc)
{
    const int nSeries = AdvGetView(GetView()).nIndex1;
    const INT32 t = m_pIndex != NULL ? m_pIndex->GetTickField(nSeries, i, 47) : kMarker;
    // A tick without a time returns -1, which lies left of the chart and is skipped by the drawing
    // loops.
    if (t == kMarker)
        return -1;
    const int s = TradeTime(0);
    // Works in seconds of the day, with five minutes added after the close. 9001330 gives 32400 to
    // 48900, so a tick at 40650 falls in the middle; in a chart from 50 to 250 it is drawn at x =
    // 149.
    const int S = s / 1000000 * 3600 + s / 10000 % 100 * 60, E = s % 10000 / 100 * 3600 + s % 100 * 60 + 300;
    return AdvIndexToX(t, S, E, rc.left, rc.right);
}

void CAdvPaneWnd::DrawTaiwanLines(CDC* pDC, const CRect& rc, BOOL bLive)
{
    const int nView = GetView();
    CAdvModeData* pMode = GetAdvModeData();
    CRect rcPrice, rcVol;
    PriceArea(rc, &rcPrice, &rcVol);
    const double low = bLive ? m_dShowLiveLow : m_dShowDayLow, high = bLive ? m_dShowLiveHigh : m_dShowDayHigh;
    int nWindow = 0;
    const int nFirst = bLive ? LiveFirstPoint(rc, &nWindow) : 0;
    const int nCount = bLive ? m_nLiveCount : m_nDayCount;
    const int nWidth = pMode != NULL ? std::max(1, pMode->GetLineWidth()) : 1;
    // View 1 has one line, as its second value is drawn as volume bars further down.
    const int nLines = nView == 1 ? 1 : m_nLines;
    for (int j = 0; j < nLines; ++j) {
        CPen pen(PS_SOLID, nWidth, Color(j == 0 ? kLine1 : kVolumeBar));
        CPen* pOldPen = pDC->SelectObject(&pen);
        BOOL bHavePrev = FALSE;
        int prevX = 0, prevY = 0;
        for (int i = nFirst; i < nCount; ++i) {
            const double v = bLive ? LiveValue(j, i) : (j == 0 ? m_d1[i] : m_d2[i]);
            // Skipped points leave the pen where it was, so the next valid point is joined to the
            // last one by a straight line across the gap.
            if (!HasValue(v))
                continue;
            const int x = bLive ? LiveX(i, nFirst, nWindow, rc) : DayX(i, rc);
            if (x < rc.left)
                continue;
            const int y = AdvValueToY(v, low, high, rcPrice.top, rcPrice.bottom);
            if (bHavePrev && x >= 0 && prevX >= 0 && prevY > rcPrice.top && prevY < rcPrice.bottom)
                pDC->LineTo(x, y);
            else
                pDC->MoveTo(x, y);
            bHavePrev = TRUE;
            prevX = x, prevY = y;
            pDC->MoveTo(x, y);
        }
        pDC->SelectObject(pOldPen);
    }
    if (nView == 1 && !rcVol.IsRectEmpty()) {
        const double vh = bLive ? m_dShowLiveVolHigh : m_dShowDayVolHigh;
        CPen pen(PS_SOLID, 1, Color(kVolumeBar));
        CPen* pOldPen = pDC->SelectObject(&pen);
        for (int i = nFirst; i < nCount; ++i) {
            const double v = bLive ? m_l2[i] : m_d2[i];
            // Refuses zero as well as missing values, so a minute without trade shows no bar
            // instead of a one-pixel stub.
            if (!HasValue(v) || !(v > 0))
                continue;
            const int x = bLive ? LiveX(i, nFirst, nWindow, rc) : DayX(i, rc);
            if (x < 1 || x < rc.left)
                continue;
            pDC->MoveTo(x, AdvValueToY(v, 0, vh, rcVol.top, rcVol.bottom));
            // LineTo leaves out its end point, so the bar stops just above the bottom row that
            // belongs to the frame.
            pDC->LineTo(x, rcVol.bottom - 1);
        }
        pDC->SelectObject(pOldPen);
    }
}

void CAdvPaneWnd::DrawShanghaiFrame(CDC* pDC, const CRect& rc)
{
    CAdvModeData* pMode = GetAdvModeData();
    const BOOL bOverlap = pMode != NULL && pMode->GetOverlap();
    pDC->FillSolidRect(rc, Color(kChartBG));
    CBrush frame(Color(kBorder));
    pDC->FrameRect(&rc, &frame);
    // Without a previous close there is no scale to label, so the empty box is all that is drawn.
    if (m_bNoPercentRange)
        return;
    CRect rcPrice, rcVol;
    PriceArea(rc, &rcPrice, &rcVol);
    if (bOverlap)
        rcPrice = rc;
    CFont* pOld = pDC->SelectObject(FontOf(1, -1));
    const int fh = FontHeight(pDC, FontOf(1, -1));
    const int n = m_nDayRows;
    // At least 1, because it divides the percentage step: with a single row (n - 1) / 2 would be
    // 0.
    const int half = std::max(1, (n - 1) / 2);
    const int yRef = AdvValueToY(m_dDayRef, m_dShowDayLow, m_dShowDayHigh, rcPrice.top, rcPrice.bottom);
    for (int i = 0; n >= 2 && i < n; ++i) {
        const int y = rcPrice.bottom - rcPrice.Height() * i / (n - 1);
        const double v = m_dShowDayLow + (m_dShowDayHigh - m_dShowDayLow) / (n - 1) * i;
        const int a = (int)v, r = (int)m_dDayRef;
        const COLORREF clr = Color(a < r ? kPriceDown : a == r ? kPriceNormal : kPriceUp);
        CString sl, sr;
        sl.Format("%d", a);
        // Distance from the middle row, without a sign. With a step of 2 and 5 rows, the labels
        // read 2.00%, 1.00%, 0.00%, 1.00% and 2.00%; the colour tells rises from falls.
        sr.Format("%.2f%%", std::fabs((double)m_nPercentStep / half * (i - half)));
        if (std::abs(y - yRef) >= fh) {
            TextAt(pDC, sl, CRect(0, y - fh / 2, rc.left - 1, y + fh / 2 + 1), DT_RIGHT, clr);
            TextAt(pDC, sr, CRect(rc.right + 2, y - fh / 2, 32767, y + fh / 2 + 1), DT_LEFT, clr);
        }
        if (i != 0 && i != n - 1)
            DrawDottedLine(pDC, rc.left + 1, y, rc.right - 1, y, 170, Color(kGrid), Color(kBG));
    }
    CPen pen(PS_SOLID, 1, Color(kText));
    CPen* pOldPen = pDC->SelectObject(&pen);
    pDC->MoveTo(rc.left + 1, yRef);
    pDC->LineTo(rc.right - 1, yRef);
    pDC->SelectObject(pOldPen);
    CString s;
    s.Format("%d", (int)(m_dDayRef + 0.5));
    TextAt(pDC, s, CRect(0, yRef - fh / 2, rc.left - 1, yRef + fh / 2 + 1), DT_RIGHT, Color(kText));
    TextAt(pDC, "0.00%", CRect(rc.right + 2, yRef - fh / 2, 32767, yRef + fh / 2 + 1), DT_LEFT, Color(kText));
    if (!bOverlap && m_nDayVolRows >= 2) {
        const int nv = m_nDayVolRows;
        for (int i = 0; i < nv; ++i) {
            const int y = rcVol.bottom - rcVol.Height() * i / (nv - 1);
            CString sv;
            sv.Format("%.2f", m_dShowDayVolHigh / (nv - 1) * i);
            // The top volume label is left out, as it would collide with the lowest price label on
            // the shared edge.
            if (i != nv - 1)
                TextAt(pDC, sv, CRect(0, y - fh / 2, rc.left - 1, y + fh / 2 + 1), DT_RIGHT, Color(kText));
        }
    }
    pDC->SelectObject(pOld);
}

void CAdvPaneWnd::DrawShanghaiLines(CDC* pDC, const CRect& rc)
{
    CAdvModeData* pMode = GetAdvModeData();
    CRect rcPrice, rcVol;
    PriceArea(rc, &rcPrice, &rcVol);
    const int nLast = SessionMinutes() - 1;
    const int nWidth = pMode != NULL ? std::max(1, pMode->GetLineWidth()) : 1;
    CColorSet* pColors = GetFrameColorSet(this);
    const int nStyle = pColors != NULL ? pColors->GetStyle() : 0;
    const int yRef = AdvValueToY(m_dDayRef, m_dShowDayLow, m_dShowDayHigh, rcPrice.top, rcPrice.bottom);
    const int nHalf = rcPrice.Height() / 2;
    const double up = m_dShowDayHigh - m_dDayRef, down = m_dDayRef - m_dShowDayLow;
    // Pixels between the reference line and the upper edge, less one; the next line does the same
    // downwards. They cap the change bars so that a strong move stays inside the price area. An
    // empty range gives 0 rather than a division by zero.
    const int nUpRoom = m_dShowDayHigh > m_dShowDayLow ? (int)(rcPrice.Height() * up / (m_dShowDayHigh - m_dShowDayLow) - 1) : 0;
    const int nDownRoom = m_dShowDayHigh > m_dShowDayLow ? (int)(rcPrice.Height() * down / (m_dShowDayHigh - m_dShowDayLow) - 1) : 0;
    const INT32 nPre = m_pIndex != NULL ? m_pIndex->GetField(6) : kMarker;
    // Bars first: volume and change from the previous minute.
    const int nCount = std::min((int)m_minutes.size(), m_nDayCount);
    for (int i = 0; i < nCount; ++i) {
        const CAdvMinute& m = m_minutes[i];
        const int x = AdvIndexToX(i, 0, nLast, rc.left, rc.right);
        if (m.dPrice <= 0 || x <= 0)
            continue;
        CPen vol(PS_SOLID, 1, Color(kLine1));
        CPen* pOldPen = pDC->SelectObject(&vol);
        pDC->MoveTo(x, AdvValueToY(m.dVolume, 0, m_dShowDayVolHigh, rcVol.top, rcVol.bottom));
        pDC->LineTo(x, rcVol.bottom - 1);
        // The first minute has no predecessor and is compared with the previous close, which is in
        // hundredths and therefore multiplied by 0.01.
        const double prev = i > 0 ? m_minutes[i - 1].dPrice : (nPre == kMarker ? 0 : nPre * 0.01);
        const double change = m.dPrice - prev;
        int h = 0;
        // Bars are enlarged five times. A rise of 3 with 60 above the reference and a half height
        // of 100 gives 5 pixels, hence 25, unless nUpRoom is smaller. Falls get a negative height,
        // which the subtraction below turns downwards.
        if (change > 0 && up > 0)
            h = std::min(5 * (int)(change / up * nHalf), nUpRoom);
        else if (change <= 0 && down > 0)
            h = -std::min(std::abs((int)(change / down * nHalf) * 5), nDownRoom);
        h = h >= 0 ? h - 1 : h + 1;
        CPen bar(PS_SOLID, 1, Color(change > 0 ? kChartUp : kChartDown));
        pDC->SelectObject(&bar);
        const int y0 = change > 0 ? yRef - 1 : yRef + 1;
        if (h != 0) {
            pDC->MoveTo(x, y0);
            pDC->LineTo(x, y0 - h);
        }
        // The old pen must be back before vol and bar go out of scope, since GDI does not delete a
        // pen that is still selected.
        pDC->SelectObject(pOldPen);
    }
    for (int j = 0; j < 2; ++j) {
        const COLORREF clr = j == 0 ? Color(nStyle == 0 || nStyle == 3 ? kSep : kVolumeBar) : Color(kLine1);
        // The leading line is one pixel thinner than the price line but never thinner than 1:
        // width 3 gives 3 and 2, width 1 gives 1 and 1.
        CPen pen(PS_SOLID, j == 0 ? nWidth : std::max(1, nWidth > 1 ? nWidth - 1 : nWidth), clr);
        CPen* pOldPen = pDC->SelectObject(&pen);
        BOOL bFirst = TRUE;
        for (int i = 0; i < nCount; ++i) {
            const double v = j == 0 ? m_minutes[i].dPrice : m_minutes[i].dLeading;
            if (v <= 0)
                continue;
            const int x = AdvIndexToX(i, 0, nLast, rc.left, rc.right);
            const int y = AdvValueToY(v, m_dShowDayLow, m_dShowDayHigh, rcPrice.top, rcPrice.bottom);
            if (bFirst)
                pDC->MoveTo(x, y);
            else
                pDC->LineTo(x, y);
            bFirst = FALSE;
        }
        pDC->SelectObject(pOldPen);
    }
}

void CAdvPaneWnd::DrawTimeAxis(CDC* pDC, const CRect& rc, const CRect& rcClient)
{
    const int nLast = SessionMinutes() - 1;
    const int s0 = TradeTime(0);
    const int S0 = s0 / 1000000 * 60 + s0 / 10000 % 100;
    CFont* pText = FontOf(0, 0);
    CFont* pDigit = FontOf(1, 0);
    const int fh = FontHeight(pDC, pText);
    int nPrevRight = -100000;
    for (int nSession = 0; nSession < 2; ++nSession) {
        const int s = TradeTime(nSession);
        if (s == 0)
            continue;
        const int S = s / 1000000 * 60 + s / 10000 % 100, E = s % 10000 / 100 * 60 + s % 100;
        // Starts at the first full hour not before the opening: 09:30 is 570 minutes, and (570 +
        // 59) / 60 gives 10.
        for (int h = (S + 59) / 60; h <= E / 60; ++h) {
            // Chart positions have no midday break, so the second session is moved back by the 90
            // minutes between 11:30 and 13:00. 14:00 becomes 840 - 570 - 90 = 180.
            const int nIndex = nSession == 0 ? h * 60 - S0 : h * 60 - S0 - 90;
            const int x = AdvIndexToX(nIndex, 0, nLast, rc.left, rc.right);
            CString sLabel;
            sLabel.Format("%d:00", h);
            CFont* pOld = pDC->SelectObject(pText);
            int cx = pDC->GetTextExtent(sLabel).cx;
            pDC->SelectObject(pDigit);
            cx = std::max(cx, (int)pDC->GetTextExtent(sLabel).cx);
            const CRect rcLabel(x - cx / 2, rcClient.bottom - 4 - fh, x - cx / 2 + cx, rcClient.bottom - 4);
            // A label is dropped when it comes within 5 pixels of the one before it or reaches the
            // chart's right edge; its grid line is still drawn. nPrevRight carries over into the
            // second session, so labels on both sides of the break cannot overlap.
            if (rcLabel.left > nPrevRight + 5 && rcLabel.right < rc.right) {
                TextAt(pDC, sLabel, rcLabel, DT_CENTER, Color(kTimeLabel));
                nPrevRight = rcLabel.right;
            }
            pDC->SelectObject(pOld);
            if (x != rc.left && x != rc.right && x > rc.left && x < rc.right)
                DrawDottedLine(pDC, x, rc.top + 1, x, rc.bottom - 1, 170, Color(kGrid), Color(kBG));
        }
    }
}

// First collects the time, labels, values and unit for the view, then places them from left to
// right. x is advanced by each put call, so the order of the calls is the order on screen.
void CAdvPaneWnd::DrawTitle(CDC* pDC, const CRect& rcRow)
{
    const int nView = GetView();
    CFont* pLargeText = FontOf(0, 1);
    CFont* pLargeDigit = FontOf(1, 1);
    const BOOL bRights = IsUserEntitled();
    const COLORREF clr = Color(bRights ? kText : kNoRights);
    CString sTime = " -- ", sLabel1, sLabel2, sUnit, sValue1, sValue2;
    const CAdvView& v = AdvGetView(nView);
    if (AdvIsTaiwanView(nView)) {
        if (m_pBreadth == NULL)
            sTime = " -- ";
        else if ((m_pIndex != NULL && m_pIndex->GetField(5) == 49) ||
                 (!HasTicks(m_pBreadth, v.nBreadth1) && !HasTicks(m_pBreadth, v.nBreadth2))) {
            const int n = m_pIndex != NULL ? m_pIndex->GetTickCurrentIndex(v.nIndex1) : 0;
            if (n > 0)
                m_pIndex->GetTickFieldString(v.nIndex1, n - 1, 47, sTime, 0);
        } else if (m_nLiveCount > 0) {
            // The record's time is in seconds of the day: 45296 prints as 12:34:56.
            const int t = m_liveTime[m_nLiveCount - 1];
            sTime.Format("%.2d:%.2d:%.2d", t / 3600, t / 60 % 60, t % 60);
        }
    } else {
        const int n = m_pIndex != NULL ? m_pIndex->GetTickCurrentIndex(v.nIndex2) : 0;
        if (n > 0)
            m_pIndex->GetTickFieldString(v.nIndex2, n - 1, 47, sTime, 0);
    }
    double v1 = m_nLiveCount > 0 ? m_l1[m_nLiveCount - 1] : ADV_NOVALUE;
    double v2 = m_nLiveCount > 0 ? m_l2[m_nLiveCount - 1] : ADV_NOVALUE;
    const char* pszFormat = " %.2f";
    if (!AdvIsTaiwanView(nView)) {
        const int n = m_pIndex != NULL ? m_pIndex->GetTickCurrentIndex(v.nIndex2) : 0;
        const INT32 p = n > 0 ? m_pIndex->GetTickField(v.nIndex2, n - 1, 48) : kMarker;
        v1 = p == kMarker ? ADV_NOVALUE : p * 0.01;
    } else if (nView == 2 || nView == 6) {
        sLabel1 = LoadResText(40550), sLabel2 = LoadResText(40551), pszFormat = " %.2f%%";
    } else if (nView >= 3 && nView <= 5) {
        sLabel1 = LoadResText(40552), sLabel2 = LoadResText(40553), pszFormat = " %.2f%%";
    } else if (nView == 7 || nView == 8) {
        sUnit = LoadResText(39081);
        if (HasValue(v1))
            v1 /= 10000;
    } else if (nView == 9 || nView == 10) {
        sUnit = LoadResText(47355), pszFormat = " %.0f";
    }
    const BOOL bTwo = AdvIsRatioView(nView);
    // A value that is missing or not above 0 is shown as dashes, and the time is blanked too, so
    // that no time stands beside an absent value.
    if (HasValue(v1) && v1 > 0)
        sValue1.Format(pszFormat, v1);
    else
        sValue1 = "--", sTime = " -- ";
    if (bTwo) {
        if (HasValue(v2) && v2 > 0)
            sValue2.Format(pszFormat, v2);
        else
            sValue2 = "--";
    }
    // Widths and the gap.
    auto width = [&](CFont* pFont, const CString& s) {
        CFont* pOld = pDC->SelectObject(pFont);
        const int cx = s.IsEmpty() ? 0 : pDC->GetTextExtent(s).cx;
        pDC->SelectObject(pOld);
        return cx;
    };
    const CString sCaption = Caption(nView);
    const CString sAll = sCaption + sTime + sLabel1 + sValue1 + sUnit + sLabel2 + sValue2;
    // A third of the spare width, between 0 and 8 pixels: a row of 300 with 285 of text gives 5.
    // If the text is wider than the row, the gap closes to 0.
    const int g = std::max(0, std::min(8, (rcRow.Width() - width(pLargeText, sAll)) / 3));
    int x = rcRow.left;
    auto put = [&](CFont* pFont, const CString& s, COLORREF c) {
        CFont* pOld = pDC->SelectObject(pFont);
        TextAt(pDC, s, CRect(x, rcRow.top, rcRow.right, rcRow.bottom), DT_LEFT, c);
        pDC->SelectObject(pOld);
        x += width(pFont, s);
    };
    put(pLargeText, sCaption, clr);
    x += g;
    put(pLargeDigit, sTime, clr);
    x += g + 8;
    const int w1 = width(pLargeText, sLabel1) + width(pLargeDigit, sValue1) + width(pLargeText, sUnit);
    // Each label is drawn with its value as a group, and only if the whole group fits, so a narrow
    // pane does not show a number cut in half. The second group is tested in the same way.
    if (x + w1 <= rcRow.right) {
        // Each label takes the colour of its line and so serves as the legend. Without rights the
        // whole title is in the one colour for missing rights.
        put(pLargeText, sLabel1, bRights ? Color(kLine1) : clr);
        put(pLargeDigit, sValue1, clr);
        put(pLargeText, sUnit, clr);
        x += g;
        const int w2 = width(pLargeText, sLabel2) + width(pLargeDigit, sValue2);
        if (bTwo && x + w2 <= rcRow.right) {
            put(pLargeText, sLabel2, bRights ? Color(kVolumeBar) : clr);
            put(pLargeDigit, sValue2, clr);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Hit testing and tooltips

int CAdvPaneWnd::HitPoints(CPoint p, BOOL bLive, int nLine, int nBox, CRect* pBox)
{
    const int nView = GetView();
    const CRect rc = bLive ? m_rcLive : m_rcDay;
    CRect rcPrice, rcVol;
    PriceArea(rc, &rcPrice, &rcVol);
    CRect rcClient;
    GetClientRect(&rcClient);
    int nWindow = 0;
    const int nFirst = bLive ? LiveFirstPoint(rc, &nWindow) : 0;
    const int nCount = !AdvIsTaiwanView(nView) ? std::min((int)m_minutes.size(), m_nDayCount)
                                                : (bLive ? m_nLiveCount : m_nDayCount);
    const double low = bLive ? m_dShowLiveLow : m_dShowDayLow, high = bLive ? m_dShowLiveHigh : m_dShowDayHigh;
    // Computes positions with the same functions as the drawing code. A change of coordinates
    // there must be made here too, or tooltips will appear beside the lines.
    auto point = [&](int i, CPoint* pt) {
        double v;
        int x;
        if (!AdvIsTaiwanView(nView)) {
            v = nLine == 0 ? m_minutes[i].dPrice : m_minutes[i].dLeading;
            x = AdvIndexToX(i, 0, SessionMinutes() - 1, rc.left, rc.right);
        } else {
            v = bLive ? LiveValue(nLine, i) : (nLine == 0 ? m_d1[i] : m_d2[i]);
            x = bLive ? LiveX(i, nFirst, nWindow, rc) : DayX(i, rc);
        }
        if (!HasValue(v) || !(v > 0))
            return FALSE;
        *pt = CPoint(x, AdvValueToY(v, low, high, rcPrice.top, rcPrice.bottom));
        return TRUE;
    };
    const CRect rcP(p.x - nBox, p.y - nBox, p.x + nBox + 1, p.y + nBox + 1);
    // Runs from newest to oldest, so where points crowd together the latest one wins.
    for (int i = nCount - 1; i >= nFirst; --i) {
        CPoint pt;
        if (!point(i, &pt))
            continue;
        CRect rcPt(pt.x - nBox, pt.y - nBox, pt.x + nBox + 1, pt.y + nBox + 1);
        rcPt &= rcClient;
        CRect rcMeet;
        CPoint prev;
        // Also accepts a cursor near the line leading to the previous point and reports the later
        // of the two. With nBox 2 the limit is 8 squared pixels, about 2.8 pixels; with 10 it is
        // about 14.
        const BOOL bSegment = i > nFirst && point(i - 1, &prev) && SegmentDistance2(p, prev, pt) <= nBox * nBox * 2;
        if (rcMeet.IntersectRect(&rcPt, &rcP) || bSegment) {
            *pBox = rcPt;
            return i;
        }
    }
    return -1;
}

int CAdvPaneWnd::HitBars(CPoint p, BOOL bLive, CRect* pBar)
{
    const int nView = GetView();
    const CRect rc = bLive ? m_rcLive : m_rcDay;
    CRect rcPrice, rcVol;
    PriceArea(rc, &rcPrice, &rcVol);
    // Views without a volume area have an empty rectangle and end here.
    if (rcVol.IsRectEmpty() || !rcVol.PtInRect(p))
        return -1;
    int nWindow = 0;
    const int nFirst = bLive ? LiveFirstPoint(rc, &nWindow) : 0;
    const BOOL bMinutes = !AdvIsTaiwanView(nView);
    const int nCount = bMinutes ? std::min((int)m_minutes.size(), m_nDayCount) : (bLive ? m_nLiveCount : m_nDayCount);
    const double vh = bLive ? m_dShowLiveVolHigh : m_dShowDayVolHigh;
    auto xOf = [&](int i) {
        if (bMinutes)
            return AdvIndexToX(i, 0, SessionMinutes() - 1, rc.left, rc.right);
        return bLive ? LiveX(i, nFirst, nWindow, rc) : DayX(i, rc);
    };
    for (int i = nFirst; i < nCount; ++i) {
        const double v = bMinutes ? m_minutes[i].dVolume : (bLive ? m_l2[i] : m_d2[i]);
        if (!HasValue(v) || !(v > 0))
            continue;
        const int x = xOf(i);
        // Bars are one pixel wide, so each is hit over the columns halfway to its neighbours. With
        // bars at 10, 14 and 20 the middle one answers from 12 to 17. The first reaches to the
        // left edge, and the last ends at its own column.
        const int left = i == nFirst ? rc.left : (xOf(i - 1) + x) / 2;
        const int right = i + 1 < nCount ? (x + xOf(i + 1)) / 2 + 1 : x + 1;
        // The rectangle starts at the bar's top, so the space above a short bar gives no tooltip.
        const CRect bar(left, AdvValueToY(v, 0, vh, rcVol.top, rcVol.bottom), std::max(right, left + 1), rcVol.bottom);
        if (bar.PtInRect(p)) {
            *pBar = bar;
            return i;
        }
    }
    return -1;
}

// Returns a number that names both the point and what is shown for it. MFC compares it with the
// previous result, so moving to another point brings up a new tooltip; -1 means there is nothing
// under the cursor. GetTipText takes the number apart again, so both must change together.
INT_PTR CAdvPaneWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CAdvPaneWnd* pThis = const_cast<CAdvPaneWnd*>(this);
    const int nView = GetView();
    if (GetAdvModeData() == NULL)
        return -1;
    const BOOL bDay = m_rcDay.PtInRect(point);
    const BOOL bLive = !bDay && m_rcLive.PtInRect(point);
    if (!bDay && !bLive)
        return -1;
    CRect rcHit;
    int nId = -1;
    // Day chart numbers start at 10000, live ones at 100. The multiple gives the kind and the
    // remainder the index: 20037 is kind 2 at point 37.
    const int nBase = bDay ? 10000 : 100;
    if (!AdvIsTaiwanView(nView)) {
        CRect r1, r2;
        const int i1 = pThis->HitPoints(point, FALSE, 0, 2, &r1);
        const int i2 = pThis->HitPoints(point, FALSE, 1, 2, &r2);
        if (i1 >= 0 && i2 >= 0)
            nId = 40000 + i1, rcHit = r1;
        else if (i1 >= 0)
            nId = 10000 + i1, rcHit = r1;
        else if (i2 >= 0)
            nId = 50000 + i2, rcHit = r2;
        else {
            const int b = pThis->HitBars(point, FALSE, &rcHit);
            if (b >= 0)
                nId = 20000 + b;
        }
    } else {
        CRect r1, r2;
        // The live chart's first line gets a wide tolerance of 10 pixels; the day chart and the
        // second line need the cursor almost on the point.
        const int i1 = pThis->HitPoints(point, bLive, 0, bLive ? 10 : 1, &r1);
        const int i2 = AdvIsRatioView(nView) ? pThis->HitPoints(point, bLive, 1, 1, &r2) : -1;
        if (i1 >= 0 && i2 >= 0)
            nId = nBase * 3 + i2, rcHit = r2;
        else if (i1 >= 0)
            nId = nBase + i1, rcHit = r1;
        else if (i2 >= 0)
            nId = nBase * 2 + i2, rcHit = r2;
        else if (nView == 1) {
            const int b = pThis->HitBars(point, bLive, &rcHit);
            if (b >= 0)
                nId = nBase * 2 + b;
        }
    }
    if (nId < 0 || pTI == NULL)
        return nId < 0 ? -1 : nId;
    pTI->hwnd = m_hWnd;
    pTI->uId = (UINT_PTR)nId;
    pTI->rect = rcHit;
    // Defers the text: the tooltip asks for it when it is about to be shown, and OnToolTipText
    // answers then.
    pTI->lpszText = LPSTR_TEXTCALLBACK;
    return nId;
}

CString CAdvPaneWnd::GetTipText(int nId)
{
    const int nView = GetView();
    const BOOL bLive = nId < 10000;
    const int nKind = bLive ? nId / 100 : nId / 10000;
    const int i = bLive ? nId % 100 : nId % 10000;
    char sz[ADV_TIPMAX + 1] = "";
    if (nKind < 1 || nKind > 5 || i < 0)
        return CString();
    const BOOL bMinutes = !AdvIsTaiwanView(nView);
    const int nCount = bMinutes ? std::min((int)m_minutes.size(), m_nDayCount) : (bLive ? m_nLiveCount : m_nDayCount);
    // The text is requested later than the hit was found, and the series may have been emptied in
    // between.
    if (i >= nCount)
        return CString();
    CString sTime;
    if (bMinutes) {
        const int t = m_minutes[i].nTime;
        sTime.Format("%2d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
    } else if (bLive) {
        const int t = m_liveTime[i];
        sTime.Format("%.2d:%.2d:%.2d", t / 3600, t / 60 % 60, t % 60);
    } else if (m_pIndex != NULL) {
        m_pIndex->GetTickFieldString(AdvGetView(nView).nIndex1, i, 47, sTime, 0);
    }
    auto pointText = [&](int nLine) {
        char out[ADV_TIPMAX + 1] = "";
        CString sValue, sLabel, sUnit, sCaption = Caption(nView);
        double v;
        if (bMinutes) {
            const CAdvMinute& m = m_minutes[i];
            // The strings for view 12 follow directly after those for view 11, so adding 1 picks
            // the right one.
            const UINT nBase = nView == 12 ? 1 : 0;
            if (nLine == 0)
                v = m.dPrice, sCaption = LoadResText(44017 + nBase);
            else if (nLine == 1)
                v = m.dVolume, sCaption = LoadResText(44019 + nBase);
            else
                v = m.dLeading, sCaption = LoadResText(44015 + nBase);
            sValue.Format(" %.2f", v);
            if (nLine == 1)
                sValue += LoadResText(39081);
            AdvFormatTip(out, sCaption, sTime, NULL, sValue, NULL, v);
            return CString(out);
        }
        v = bLive ? LiveValue(nLine, i) : (nLine == 0 ? m_d1[i] : m_d2[i]);
        if (nView == 1) {
            if (nLine == 1) {
                sCaption = LoadResText(47261);
                sValue.Format(bLive ? " %.4f" : " %.2f", bLive ? v * 0.0001 + 1e-8 : v);
            } else {
                sValue.Format(" %.2f", v);
            }
        } else if (nView == 2 || nView == 6) {
            sLabel = LoadResText(nLine == 0 ? 40550 : 40551);
            sValue.Format(" %.2f%%", v);
        } else if (nView >= 3 && nView <= 5) {
            sLabel = LoadResText(nLine == 0 ? 40552 : 40553);
            sValue.Format(" %.2f%%", v);
        } else if (nView == 7 || nView == 8) {
            // 1e-8 is added because the scaled value may lie just below a rounding tie in binary:
            // 12350 becomes 1.23500001 and prints as 1.24. It is too small to show otherwise.
            sValue.Format(" %.2f", v * 0.0001 + 1e-8);
            sUnit = LoadResText(39081);
        } else {
            sValue.Format(" %.0f", v);
            sUnit = LoadResText(47355);
        }
        // A missing value is passed as 0, for which AdvFormatTip returns an empty text.
        AdvFormatTip(out, sCaption, sTime, sLabel, sValue, sUnit, HasValue(v) ? v : 0.0);
        return CString(out);
    };
    CString s;
    if (bMinutes && nKind == 4) {
        CString a = pointText(0), b = pointText(2);
        s.Format("%s \r\n%s", (LPCSTR)a, (LPCSTR)b);
    } else if (bMinutes && nKind == 5) {
        s = pointText(2);
    } else if (bMinutes && nKind == 3) {
        s = pointText(1);
    } else {
        // For views 1 to 10, kind 1 shows the first line and kinds 2 and 3 the second, so where
        // both lines are hit the second one is described. For views 11 and 12, kind 2 arrives here
        // and gives the volume.
        s = pointText(nKind == 1 ? 0 : 1);
    }
    // Two texts of up to 79 characters may have been joined above, so the result is cut again to
    // the size the notification can hold.
    AdvCutTip(sz, s);
    return CString(sz);
}

BOOL CAdvPaneWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (pNMHDR == NULL || GetAdvModeData() == NULL)
        return FALSE;
    // A tooltip control breaks lines only once a maximum width is set; without it the two-line
    // text of kind 4 would appear on one line.
    if (CToolTipCtrl* pTip = GetThreadToolTipCtrl())
        pTip->SetMaxTipWidth(500);
    ::SendMessage(pNMHDR->hwndFrom, TTM_SETMAXTIPWIDTH, 0, 32767);
    const CString s = GetTipText((int)pNMHDR->idFrom);
    // The control asks in ANSI or in Unicode, and the two structures differ. Both hold 80
    // characters in szText, which fits ADV_TIPMAX plus the terminator.
    if (pNMHDR->code == TTN_NEEDTEXTW) {
        NMTTDISPINFOW* p = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
        const CStringW w(s);
        lstrcpynW(p->szText, w, ADV_TIPMAX + 1);
        p->lpszText = p->szText;
    } else {
        NMTTDISPINFOA* p = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
        AdvCutTip(p->szText, s);
        // Points into the notification's own buffer, because the local string s is gone when this
        // function returns.
        p->lpszText = p->szText;
    }
    return TRUE;
}
