// The minute chart's window: mode state, comparison symbols, sessions, layout, notifications,
// painting and printing.
#include "TickChartWnd.h"

#include "FontEntry.h"
#include "PaneWnd.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "RealtimeIndicator.h"
#include "TickChartData.h"
#include "TickModeData.h"
#include "TickQuoteCells.h"
#include "ToolMgr.h"

#include <algorithm>
#include <optional>

using namespace tickchart;

// Turns the trades of one stock into a minute chart window with either a time axis or one bar per
// trade, plus optional volume, indicator and comparison symbols. Settings and symbol type first
// set the mode flags. The price, volume and indicator scales are then worked out in the order
// range, grid, label width, and the label widths feed back into CalcLayout, which places every
// panel for drawing and hit testing. Quote notices post a message, and its handler compares the
// trades with a stored snapshot before updating scales and invalidating either the last bars or
// the whole window. The window owns its comparison stock objects and frees them when it is hidden
// or destroyed.
IMPLEMENT_DYNCREATE(CTickChartWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickChartWnd, CTickChildWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_TICKCHART_TICKS, OnNewTicks)
END_MESSAGE_MAP()

namespace {
const int kTickChartBG = 20;
const int kTickChartPlotBG = 41;
const UINT kTickChartLabelId = 8868;

// Symbol types with volume, and with an indicator panel.
bool TickChartTypeHasVolume(int t)
{
    // The list is wider than that of the indicator test below: types 16 to 18, 20, 26 and 27 can
    // show volume but have no indicator panel.
    return (t >= 1 && t <= 4) || t == 6 || t == 9 || (t >= 11 && t <= 13) || (t >= 15 && t <= 18) || t == 20 ||
           t == 26 || t == 27;
}
bool TickChartTypeHasIndicator(int t, int nSub)
{
    // Type 15 qualifies with subtype 1 or 2 alone. Each type accepted here also passes the volume
    // test above, so a chart with an indicator can show volume as well.
    return (t >= 1 && t <= 4) || t == 6 || t == 9 || (t >= 11 && t <= 13) || (t == 15 && (nSub == 1 || nSub == 2));
}
// The tick kinds behind a real-time indicator type; the count (0 for a type out of range).
int TickChartIndicatorKinds(int t, int* pKinds)
{
    return CRealtimeIndicatorSeries::GetTickLists(t, pKinds);
}
} // namespace

// The -1 values mean "not set yet": no first bar, no overlay row, no trades seen. As TickCount
// returns 0 or more, the seen count of -1 differs from any real count, so the first OnNewTicks
// with a stock counts as a change.
CTickChartWnd::CTickChartWnd()
    : m_bTickByTick(FALSE), m_nFirstBar(-1), m_nBarWidth(1), m_nPriceMax(0), m_nPriceMin(0),
      m_nPriceLabelWidth(0), m_nVolumeLayout(0), m_nOverlayRow(-1), m_nMaxVolume(0), m_nVolumeLabelWidth(0),
      m_bIndicator(FALSE), m_nIndicatorLabelWidth(0), m_nSeenTicks(-1), m_bTicksPosted(FALSE),
      m_pIndicator(NULL), m_dIndicatorMax(0), m_dIndicatorMin(0)
{
    memset(m_dIndicatorLevels, 0, sizeof(m_dIndicatorLevels));
    m_nSeenLast[0] = m_nSeenLast[1] = m_nSeenLast[2] = 0;
    // A session value of -1 marks a table that was not built, and TimeToX then answers with the
    // left edge. BuildSessionTable replaces it with 0, which stands for an absent session.
    for (int& n : m_nSession)
        n = -1;
    memset(m_nPriceLevels, 0, sizeof(m_nPriceLevels));
    memset(m_nVolumeLevels, 0, sizeof(m_nVolumeLevels));
}

CTickChartWnd::~CTickChartWnd()
{
    // The labels are members with windows of their own, so a window that still exists is destroyed
    // before the member goes away.
    if (m_timeLabel.m_hWnd != NULL)
        m_timeLabel.DestroyWindow();
    if (m_valueLabel.m_hWnd != NULL)
        m_valueLabel.DestroyWindow();
    DeleteBenchmarks();
    DeleteIndicatorSeries();
}

BOOL CTickChartWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps the chart's painting out of the two label child windows, which would otherwise be
    // painted over at each redraw.
    cs.style |= WS_CLIPCHILDREN;
    return CTickChildWnd::PreCreateWindow(cs);
}

int CTickChartWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CTickChildWnd::OnCreate(lpcs) == -1)
        return -1;
    const CRect rcEmpty(0, 0, 0, 0);
    // Both labels start hidden and with an empty rectangle, and they share one control ID, so they
    // have to be told apart by member and not by ID. Returning -1 makes the window creation fail.
    if (!m_timeLabel.Create(WS_CHILD | WS_CLIPSIBLINGS, rcEmpty, this, kTickChartLabelId) ||
        !m_valueLabel.Create(WS_CHILD | WS_CLIPSIBLINGS, rcEmpty, this, kTickChartLabelId))
        return -1;
    EnableToolTips(TRUE);
    return 0;
}

void CTickChartWnd::OnDestroy()
{
    CTickChildWnd::OnDestroy();
    // The list is emptied along with the objects, so the second call from the destructor finds
    // nothing left to delete.
    DeleteBenchmarks();
}

void CTickChartWnd::OnSize(UINT nType, int cx, int cy)
{
    CTickChildWnd::OnSize(nType, cx, cy);
    // A minimized or empty window has no room for bars. The scales stay as they are, and the next
    // real size works them out again.
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) {
        m_nBarWidth = 1;
        return;
    }
    SetBarWidth(cx);
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return;
    BOOL bMoved = FALSE;
    // The width decides how many bars fit, so the first bar may move. The bar times start at that
    // bar and have to be rebuilt after it is placed.
    if (m_bTickByTick) {
        PlaceFirstBar(pKey, &bMoved);
        BuildBarTimes(pKey);
    }
    // A moved first bar puts other trades in view, so the ranges are searched again. Otherwise the
    // price range still holds, and what depends on the window's size is redone.
    if (bMoved)
        RecalculateScales(NULL, pKey);
    else
        RecalculateKeepRange(NULL, pKey);
}

BOOL CTickChartWnd::OnEraseBkgnd(CDC*)
{
    // DrawAll fills the whole client area itself, so erasing beforehand would just add flicker.
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Mode state and comparison symbols

BOOL CTickChartWnd::UpdateModeState()
{
    // Both values are reset before the early return, so without a stock or mode data the chart
    // falls back to a time axis without volume.
    m_bTickByTick = FALSE;
    m_nVolumeLayout = 0;
    CStockKey* pKey = GetStockKey();
    CTickModeData* pMode = GetTickModeData();
    if (pKey == NULL || pMode == NULL)
        return FALSE;
    const int nType = pKey->GetSymbolType();
    // Chart setting 2 forces the time axis and 3 forces one bar per trade. With any other setting
    // the symbol decides: type 17 is drawn trade by trade, except TWD.FX, and all other types keep
    // the time axis.
    if (pMode->GetChart() == 2)
        m_bTickByTick = FALSE;
    else if (pMode->GetChart() == 3)
        m_bTickByTick = TRUE;
    else if (nType == 17) {
        char szID[OVSTOCK_MAXID + 1] = {0};
        pKey->GetID(szID);
        // The ID is compared in upper case, so "twd.fx" is recognised too.
        m_bTickByTick = CString(szID).MakeUpper() != "TWD.FX";
    }
    const int nVolume = pMode->GetVolume();
    // Volume setting 1 hides the volume, 2 gives it a panel of its own (layout 1), and any other
    // value lays it over the lower half of the price panel (layout 2).
    if (nVolume == 1 || !TickChartTypeHasVolume(nType))
        m_nVolumeLayout = 0;
    else
        m_nVolumeLayout = nVolume == 2 ? 1 : 2;
    m_bIndicator = TickChartTypeHasIndicator(nType, pKey->GetSubType()) && pMode->GetShowInd() != 0;
    // After ResetScales the first bar is -1 and BuildBarTimes leaves an empty table. Callers
    // therefore place the first bar and build the times again afterwards.
    if (m_bTickByTick)
        BuildBarTimes(pKey);
    else
        BuildSessionTable(pKey, pMode);
    return TRUE;
}

void CTickChartWnd::ResetScales()
{
    // Callers that also change the mode reset first and then call UpdateModeState. The session
    // table is not touched here.
    m_nFirstBar = -1;
    m_barTimes.clear();
    ClearPriceRange();
    ClearMinuteVolumes();
    ClearIndicatorScale();
}

void CTickChartWnd::ClearMinuteVolumes()
{
    m_minuteTimes.clear();
    m_minuteVolumes.clear();
    m_nMaxVolume = 0;
}

void CTickChartWnd::ClearIndicatorScale()
{
    m_nIndicatorLabelWidth = 0;
    m_dIndicatorMax = m_dIndicatorMin = 0;
    memset(m_dIndicatorLevels, 0, sizeof(m_dIndicatorLevels));
}

// Entry k of the table is the time of trade m_nFirstBar + k, up to the newest trade. With 100
// trades and a first bar of 60 it holds 40 entries, and entry 0 is trade 60. It must be rebuilt
// whenever the first bar moves or trades arrive.
BOOL CTickChartWnd::BuildBarTimes(CStockKey* pKey)
{
    m_barTimes.clear();
    if (m_nFirstBar < 0 || pKey == NULL)
        return FALSE;
    const int n = TickCount(pKey);
    try {
        // A first bar at or past the end, such as 5 with 3 trades, reserves 0 instead of a
        // negative number, which would become a huge unsigned size.
        m_barTimes.reserve(n > m_nFirstBar ? n - m_nFirstBar : 0);
        for (int i = m_nFirstBar; i < n; ++i)
            m_barTimes.push_back((UINT)TickTime(pKey, i));
    } catch (const std::bad_alloc&) {
        // A half-filled table would look like a complete one, so it is emptied when memory runs
        // out.
        m_barTimes.clear();
        return FALSE;
    }
    return TRUE;
}

void CTickChartWnd::DeleteBenchmarks()
{
    // Entries can be NULL after a failed ReplaceBenchmark, and deleting NULL does nothing.
    for (CStockKey* p : m_benchmarks)
        delete p;
    m_benchmarks.clear();
}

// Returns a new object that the caller owns, or NULL when the data manager is absent or cannot
// create the symbol.
CStockKey* CTickChartWnd::NewBenchmark(const CString& strID)
{
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    CStockKey* pKey = NULL;
    if (pMgr == NULL || !pMgr->CreateStockKey(strID, &pKey, 1) || pKey == NULL)
        return NULL;
    // Its quote too: the trading date and the reference price decide whether and how it is drawn.
    pKey->UpdateQuote();
    pKey->UpdateTick(1, 0, 0);
    return pKey;
}

void CTickChartWnd::RebuildBenchmarks()
{
    // The old objects go first, so without mode data or shown symbols the list ends up empty.
    DeleteBenchmarks();
    CTickModeData* pMode = GetTickModeData();
    if (pMode == NULL)
        return;
    const CBenchmarkList& list = pMode->GetBenchmarkList();
    if (list.GetCount() == 0 || list.GetShownCount() == 0)
        return;
    for (int i = 0; i < list.GetCount(); ++i) {
        // Hidden symbols and those that cannot be created are skipped, so an index into
        // m_benchmarks is not an index into the settings list. With flags 1, 0, 1 the third symbol
        // gets index 1.
        if (list.GetFlag(i) != 1)
            continue;
        CStockKey* pKey = NewBenchmark(list.GetSymbolID(i));
        if (pKey == NULL)
            continue;
        try {
            m_benchmarks.push_back(pKey);
        } catch (const std::bad_alloc&) {
            // The list did not take the object, so it would leak if it were not deleted here. The
            // loop then goes on with the next symbol.
            delete pKey;
        }
    }
}

void CTickChartWnd::ReplaceBenchmark(int nIndex)
{
    if (nIndex < 0 || nIndex >= (int)m_benchmarks.size() || m_benchmarks[nIndex] == NULL)
        return;
    // The ID is copied out before the object is deleted, as the replacement is created from it.
    char szID[OVSTOCK_MAXID + 1] = {0};
    m_benchmarks[nIndex]->GetID(szID);
    delete m_benchmarks[nIndex];
    // The slot stays even when the result is NULL. The other symbols keep their indexes, which the
    // loop in OnDataNotify relies on, and users of the list have to test for NULL.
    m_benchmarks[nIndex] = NewBenchmark(szID);
}

void CTickChartWnd::SubscribeIndicatorTicks()
{
    CStockKey* pKey = GetStockKey();
    CTickModeData* pMode = GetTickModeData();
    if (pKey == NULL || pMode == NULL)
        return;
    int kinds[2] = {0, 0};
    const int n = TickChartIndicatorKinds(pMode->GetInd(), kinds);
    // List 1 holds the trades the chart reads anyway, so a request is made just for the other
    // lists the indicator needs.
    for (int i = 0; i < n; ++i)
        if (kinds[i] != 1)
            pKey->UpdateTick(kinds[i], 0, 0);
}

// ---------------------------------------------------------------------------------------------
// Settings tests

INT32 CTickChartWnd::GetReferencePrice(CStockKey* pKey)
{
    // The previous close comes first, then the first trade with a positive price, and
    // OVSTOCK_NOVALUE if there is neither. Callers must test for that value before calculating
    // with the result.
    if (pKey == NULL)
        return OVSTOCK_NOVALUE;
    const INT32 nPre = pKey->GetField(FIELD_PRE_CLOSE);
    if (nPre != OVSTOCK_NOVALUE && nPre > 0)
        return nPre;
    const int n = TickCount(pKey);
    for (int i = 0; i < n; ++i) {
        const INT32 p = TickPrice(pKey, i);
        if (p != OVSTOCK_NOVALUE && p > 0)
            return p;
    }
    return OVSTOCK_NOVALUE;
}

BOOL CTickChartWnd::GetReferencePriceText(CStockKey* pKey, CString& strText)
{
    const INT32 nRef = GetReferencePrice(pKey);
    // On failure strText keeps what the caller had in it.
    if (nRef == OVSTOCK_NOVALUE)
        return FALSE;
    pKey->GetPriceString(nRef, strText, 0);
    return TRUE;
}

BOOL CTickChartWnd::UsesPercentLabels()
{
    CTickModeData* pMode = GetTickModeData();
    return pMode != NULL && pMode->GetYLabel() == 2;
}

BOOL CTickChartWnd::ShowsBenchmarks()
{
    CTickModeData* pMode = GetTickModeData();
    return pMode != NULL && pMode->GetShowBenchmark() != 0;
}

BOOL CTickChartWnd::UsesUpDownColours()
{
    CTickModeData* pMode = GetTickModeData();
    // Unlike the other settings tests, this one answers TRUE when there is no mode data, so up and
    // down colours are the default.
    return pMode == NULL || pMode->GetLineColor() == 2;
}

BOOL CTickChartWnd::IsLinearVolume()
{
    CTickModeData* pMode = GetTickModeData();
    return pMode != NULL && pMode->GetVolumeScale() == 1;
}

BOOL CTickChartWnd::IsAutoScale()
{
    CTickModeData* pMode = GetTickModeData();
    return pMode != NULL && pMode->GetYScale() == 1;
}

// ---------------------------------------------------------------------------------------------
// Sessions

int CTickChartWnd::GetSessionPad(CStockKey* pKey, CTickModeData* pMode)
{
    // The result is in minutes and is added after the close. Without a stock the type counts as 0,
    // which gives 7 unless comparison symbols are shown.
    const int t = pKey != NULL ? pKey->GetSymbolType() : 0;
    if ((pMode != NULL && pMode->GetShowBenchmark() != 0) || (t >= 2 && t <= 4) || t == 11 || t == 15)
        return 10;
    return 7;
}

// Fills m_nSession with seconds since midnight in the order start 1, start 2, end 1, end 2. A
// trade time packs start and end as HHMMHHMM: 9001330 gives a start of 9 * 3600 = 32400, and with
// a pad of 7 an end of (13 * 60 + 30 + 7) * 60 = 49020, which is 13:37.
BOOL CTickChartWnd::BuildSessionTable(CStockKey* pKey, CTickModeData* pMode)
{
    if (pMode == NULL)
        pMode = GetTickModeData();
    if (pMode == NULL)
        return FALSE;
    // Zeros mean "no session". If no trade time is usable, all four stay 0, the total length is 0
    // and TimeToX returns the left edge instead of dividing by zero.
    for (int& n : m_nSession)
        n = 0;
    if (pKey == NULL)
        return TRUE;
    const int nPad = GetSessionPad(pKey, pMode);
    int nCount = 0;
    for (int i = 0; i < 2; ++i) {
        const INT32 t = pKey->GetTradeTime(i);
        // The first unusable entry ends the loop, so a second session is not read without a first.
        if (t <= 0 || t == OVSTOCK_NOVALUE)
            break;
        m_nSession[i] = (t / 1000000) * 3600 + ((t / 10000) % 100) * 60;
        m_nSession[2 + i] = (((t % 10000) / 100) * 60 + (t % 100) + nPad) * 60;
        ++nCount;
    }
    // With two sessions the extra minutes belong after the last close alone. For 09:00-12:00 and
    // 13:00-16:00 with a pad of 10, the first end goes back from 43800 to 43200 while the second
    // stays at 58200.
    if (nCount == 2)
        m_nSession[2] -= nPad * 60;
    return TRUE;
}

// The arguments come as start and end pairs, but the array keeps both starts before both ends, as
// BuildSessionTable does.
void CTickChartWnd::SetSessions(int nStart1, int nEnd1, int nStart2, int nEnd2)
{
    m_nSession[0] = nStart1;
    m_nSession[1] = nStart2;
    m_nSession[2] = nEnd1;
    m_nSession[3] = nEnd2;
}

// Joins the two sessions into one axis without the break. With 32400-43200 and 46800-58200 the
// lengths are 10800 and 11400, together 22200. On a plot 223 pixels wide, 13:00 (46800) lands at
// left + 222 * 10800 / 22200 = left + 108, and so does 12:30, which lies in the break.
int CTickChartWnd::TimeToX(int left, int, int right, int, int t) const
{
    const int S1 = m_nSession[0], S2 = m_nSession[1], E1 = m_nSession[2], E2 = m_nSession[3];
    if (S1 == -1 || E1 == -1)
        return left;
    const long long L1 = (long long)E1 - S1, L2 = (long long)E2 - S2, T = L1 + L2;
    if (T == 0)
        return left;
    long long e;
    // With a single session, times before the start stick to the left edge and times after the end
    // to the right edge.
    if (S2 == 0 && E2 == 0)
        e = std::min<long long>(std::max<long long>((long long)t - S1, 0), L1);
    else if (S1 <= t && t <= E1)
        e = (long long)t - S1;
    else if (S2 <= t && t <= E2)
        e = L1 + t - S2;
    else if (S1 < S2)
        e = t < S1 ? 0 : L1;
    else if (E1 == 86400 && S2 == 0) {
        // Here one session runs to midnight and the other starts at 0:00. A time in the closed gap
        // between the second end and the first start goes to the left edge.
        if (t > E2 && t < S1)
            return left;
        e = T;
    }
    else
        e = t <= E1 ? T : L1;
    // The last usable pixel is right - 1, because a rectangle's right edge lies outside it. The
    // product is taken in 64 bits before the division, which keeps the precision and cannot
    // overflow an int.
    return (int)(left + (long long)(right - 1 - left) * e / T);
}

// The inverse of TimeToX: positions outside the plot give the start or the end of the day. With
// the same sessions and 223 pixels, x = left + 150 gives 15000 seconds of trading, 4200 beyond the
// first session, so the time is 46800 + 4200 = 51000, or 14:10.
int CTickChartWnd::XToTime(double x, const CRect& rc) const
{
    const int S1 = m_nSession[0], S2 = m_nSession[1], E1 = m_nSession[2], E2 = m_nSession[3];
    if (x <= rc.left)
        return S1;
    // Both values are tested, because a second session that starts at midnight has a start of 0
    // but an end above 0.
    const bool bSecond = S2 != 0 || E2 != 0;
    if (x >= rc.right - 1)
        return bSecond ? E2 : E1;
    const long long L1 = (long long)E1 - S1, T = L1 + ((long long)E2 - S2);
    const int nSpan = rc.right - 1 - rc.left;
    if (nSpan <= 0)
        return S1;
    const long long v = (long long)((x - rc.left) * (double)T / nSpan);
    return (int)(v <= L1 ? S1 + v : S2 + (v - L1));
}

// ---------------------------------------------------------------------------------------------
// Layout

CFontEntry* CTickChartWnd::GetChartFont() const
{
    CTickModeData* pMode = GetTickModeData();
    return pMode != NULL ? pMode->GetSmallerFont(1) : NULL;
}

CFontEntry* CTickChartWnd::GetTextFont() const
{
    CTickModeData* pMode = GetTickModeData();
    return pMode != NULL ? pMode->GetSmallerFont(0) : NULL;
}

BOOL CTickChartWnd::CalcLayout(CDC* pDC, const CRect& rcClient, CRect* r)
{
    // Areas that the current mode lacks stay empty, and callers recognise them by that.
    for (int i = 0; i < TCR_COUNT; ++i)
        r[i].SetRectEmpty();
    CRect R(rcClient);
    if (R.IsRectEmpty())
        return FALSE;
    CFontEntry* pFont = GetChartFont();
    if (pFont == NULL || pFont->GetFont() == NULL)
        return FALSE;
    std::optional<CTickMeasureDC> measure;
    // Without a device context a temporary one is made for measuring, and std::optional keeps it
    // alive to the end of the method.
    if (pDC == NULL)
        measure.emplace(m_hWnd != NULL ? this : NULL);
    CDC* pMeasure = pDC != NULL ? pDC : &*measure;
    const CSize szTime = pFont->GetTextExtent(pMeasure, "00:00");
    const int w = szTime.cx, h = szTime.cy;
    const int m = pFont->GetTextExtent(pMeasure, "0.").cx;
    R.DeflateRect(1, 1);
    R.left += m;
    if (R.left > R.right)
        return FALSE;
    CRect& time = r[TCR_TIME];
    CRect& plot = r[TCR_PLOT];
    time = R;
    time.top = time.bottom - h;
    plot = R;
    // Half a text line plus 3 pixels stays free above and below the plot, so a label centred on
    // its top or bottom line is not cut off.
    plot.top += h / 2 + 3;
    plot.bottom = time.top - (h / 2 + 3);
    if (plot.top > plot.bottom)
        return FALSE;
    // A plot this small still counts as a success, but the plot area alone is filled in. DrawAll
    // paints its background and stops at the empty time rectangle.
    if (plot.Width() < 3 * h || plot.Height() < h) {
        time.SetRectEmpty();
        return TRUE;
    }
    const int H = plot.Height();
    const int I = 22 * H / 100;
    const int V = 33 * H / 100;
    const int pw = std::max(m_nPriceLabelWidth, 2);
    const int vw = std::max(m_nVolumeLabelWidth, 2);
    const int iw = std::max(m_nIndicatorLabelWidth, 2);
    const int nLayout = m_nVolumeLayout;
    const BOOL bInd = m_bIndicator;
    int C = pw;
    CRect& price = r[TCR_PRICE];
    CRect& volume = r[TCR_VOLUME];
    CRect& ind = r[TCR_INDICATOR];
    price = plot;
    if (!bInd) {
        if (nLayout == 1) {
            // The widest label sets the column width for all panels, so their left edges line up.
            C = std::max(pw, vw);
            price.bottom = plot.top + H - V;
            volume = plot;
            volume.top = price.bottom;
        }
        else if (nLayout == 2) {
            volume = plot;
            volume.top = plot.bottom - H / 2;
        }
    }
    else {
        if (nLayout == 1) {
            C = std::max(std::max(pw, vw), iw);
            if (plot.Width() < C)
                return FALSE;
            price.bottom = plot.top + H - 2 * I;
            volume = plot;
            volume.top = price.bottom;
            volume.bottom = volume.top + I;
            ind = plot;
            ind.top = volume.bottom;
        }
        else {
            C = std::max(pw, iw);
            price.bottom = plot.top + H - I;
            ind = plot;
            ind.top = price.bottom;
            if (nLayout == 2) {
                volume = price;
                // The overlay covers the lower half of the price panel and not of the whole plot,
                // since the indicator panel takes the bottom.
                volume.top = price.top + price.Height() / 2;
            }
        }
    }
    // The right column of overlaid volume labels.
    int nRight = R.right;
    CRect& rightCol = r[TCR_VOLUME_LABELS_RIGHT];
    if (nLayout == 2) {
        const int nMiddle = bInd ? plot.top + (H - I) / 2 : plot.bottom - H / 2;
        rightCol.SetRect(R.right - vw, nMiddle - h / 2, R.right, price.bottom + h / 2);
        // A row other than -1 is a client y coordinate that replaces the middle as the top of the
        // overlaid volume. The labels start half a line above it to stay centred on it.
        if (m_nOverlayRow != -1) {
            volume.top = m_nOverlayRow;
            rightCol.top = m_nOverlayRow - h / 2;
        }
        nRight = rightCol.left;
    }
    // The label column at the plot's left, its rectangles stacked from h/2 above the plot.
    const int nColRight = plot.left + C;
    int y = plot.top - h / 2;
    r[TCR_PRICE_LABELS].SetRect(nColRight - pw, y, nColRight, price.bottom + h / 2);
    y = price.bottom + h / 2;
    if (nLayout == 1) {
        r[TCR_VOLUME_LABELS_LEFT].SetRect(nColRight - vw, y, nColRight, volume.bottom + h / 2);
        y = volume.bottom + h / 2;
    }
    if (bInd)
        r[TCR_INDICATOR_LABELS].SetRect(nColRight - iw, y, nColRight, ind.bottom + h / 2);
    plot.left = nColRight + 3;
    plot.right = nRight - 3;
    // The panels were copied from the plot before its margins were known, so they take over its
    // final left and right edges here. Unused panels stay empty.
    for (CRect* p : {&price, &volume, &ind}) {
        if (!p->IsRectEmpty() || p->Height() > 0) {
            p->left = plot.left;
            p->right = plot.right;
        }
    }
    // Starts half a label left of the plot, so that a time label can be centred under the plot's
    // left edge.
    time.left = plot.left - w / 2;
    time.right = plot.right;
    return TRUE;
}

// The layout is worked out anew at each call, so the result fits the present window size and label
// widths. FALSE also covers an area the current mode does not show.
BOOL CTickChartWnd::GetLayoutRect(CDC* pDC, int nRect, CRect& rc)
{
    CRect r[TCR_COUNT], rcClient;
    rc.SetRectEmpty();
    if (m_hWnd == NULL)
        return FALSE;
    GetClientRect(&rcClient);
    if (!CalcLayout(pDC, rcClient, r))
        return FALSE;
    rc = r[nRect];
    return !rc.IsRectEmpty();
}

BOOL CTickChartWnd::GetPlotRect(CDC* pDC, CRect& rc) { return GetLayoutRect(pDC, TCR_PLOT, rc); }
BOOL CTickChartWnd::GetPriceRect(CDC* pDC, CRect& rc) { return GetLayoutRect(pDC, TCR_PRICE, rc); }
BOOL CTickChartWnd::GetVolumeRect(CDC* pDC, CRect& rc) { return GetLayoutRect(pDC, TCR_VOLUME, rc); }
BOOL CTickChartWnd::GetIndicatorRect(CDC* pDC, CRect& rc) { return GetLayoutRect(pDC, TCR_INDICATOR, rc); }

BOOL CTickChartWnd::GetPlotAndTimeRects(CDC* pDC, CRect& rcPlot, CRect& rcTime)
{
    CRect r[TCR_COUNT], rcClient;
    rcPlot.SetRectEmpty();
    rcTime.SetRectEmpty();
    if (m_hWnd == NULL)
        return FALSE;
    GetClientRect(&rcClient);
    if (!CalcLayout(pDC, rcClient, r))
        return FALSE;
    rcPlot = r[TCR_PLOT];
    rcTime = r[TCR_TIME];
    return !rcPlot.IsRectEmpty() && !rcTime.IsRectEmpty();
}

BOOL CTickChartWnd::CalcTitleRect(CDC* pDC, const CRect& rc, const CString& strText, CRect& rcOut)
{
    CFontEntry* pFont = GetTextFont();
    if (pFont == NULL || pFont->GetFont() == NULL)
        return FALSE;
    std::optional<CTickMeasureDC> measure;
    if (pDC == NULL)
        measure.emplace(m_hWnd != NULL ? this : NULL);
    CDC* p = pDC != NULL ? pDC : &*measure;
    // The font is selected for the measurement and the old one is put back, so a caller's device
    // context comes back unchanged.
    CFont* pOld = p->SelectObject(pFont->GetFont());
    CRect rcCalc(0, 0, 0, 0);
    p->DrawText(strText, rcCalc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    p->SelectObject(pOld);
    // The measured text supplies the height alone. The width comes from rc, so a long title does
    // not widen the rectangle.
    rcOut.SetRect(rc.left + 2, rc.top + 2, rc.right - 1, rc.top + 2 + rcCalc.Height());
    return TRUE;
}

int CTickChartWnd::HitTestArea(int x, int y)
{
    CRect r[TCR_COUNT], rcClient;
    GetClientRect(&rcClient);
    if (!CalcLayout(NULL, rcClient, r))
        return 0;
    const CPoint pt(x, y);
    if (!r[TCR_PLOT].PtInRect(pt))
        return 0;
    // The codes add up: 2 is price, 3 is volume in its own panel, and 5 is a point where the
    // volume lies over the price. 4 is the indicator, and 0 is anywhere else, including a failed
    // layout.
    int nCode = 0;
    if (r[TCR_PRICE].PtInRect(pt))
        nCode += 2;
    if (r[TCR_VOLUME].PtInRect(pt))
        nCode += 3;
    if (nCode == 0 && r[TCR_INDICATOR].PtInRect(pt))
        nCode = 4;
    return nCode;
}

// Finds the first trade drawn at or right of pixel x. Positions beyond either end give the newest
// or the first valid trade. Between them the range is narrowed by time, widened again to be sure
// of the pixel, and then searched one by one.
BOOL CTickChartWnd::FindTickAtX(CStockKey* pKey, const CRect& rc, int x, int& nIndex)
{
    nIndex = -1;
    const int n = pKey != NULL ? pKey->GetTickCurrentIndex(1) : 0;
    if (n <= 0)
        return FALSE;
    if (TimeToX(rc, TickTime(pKey, n - 1)) < x) {
        nIndex = n - 1;
        return TRUE;
    }
    int low = 0;
    if (!FindFirstValidTick(pKey, 1, n, low))
        return FALSE;
    int high = n - 1;
    if (x < TimeToX(rc, TickTime(pKey, low))) {
        nIndex = low;
        return TRUE;
    }
    const int t = XToTime(x, rc);
    // The loop has no body, as NarrowTickRange moves both ends itself. It stops once the ends are
    // at most 10 apart or a pass moves neither.
    while (high - low > 10 && NarrowTickRange(pKey, t, low, high)) {
    }
    auto usable = [&](int i) { return IsValidTime(TickTime(pKey, i)) && IsValidPrice(TickPrice(pKey, i)); };
    // Several trades can share a pixel, and turning x into a time rounds. The range therefore
    // grows until a usable trade at or right of x closes it, and below until one lies left of x.
    while (high < n - 1 && !(usable(high) && TimeToX(rc, TickTime(pKey, high)) >= x))
        ++high;
    while (low > 0 && !(usable(low) && TimeToX(rc, TickTime(pKey, low)) < x))
        --low;
    for (int i = low; i <= high; ++i) {
        if (IsValidTime(TickTime(pKey, i)) && TimeToX(rc, TickTime(pKey, i)) >= x) {
            nIndex = i;
            return TRUE;
        }
    }
    return FALSE;
}

// Probes the range in steps and pulls nLow up to the last probe before nTime and nHigh down to the
// first one after it. For 0 to 200 the step is 201 / 10 = 20. As k counts on from the moved nLow,
// early trades give probes at 0, 20, 60 and 120.
BOOL NarrowTickRange(CStockKey* pKey, int nTime, int& nLow, int& nHigh)
{
    const int n = nHigh - nLow;
    const int d = n < 40 ? 5 : (n < 100 ? (n + 1) / 5 : (n + 1) / 10);
    if (d <= 0)
        return FALSE;
    const int nLow0 = nLow, nHigh0 = nHigh;
    for (int k = 0; k < (nHigh - nLow + 1) / d + 1; ++k) {
        const int i = std::min(nLow + k * d, nHigh);
        const INT32 t = TickTime(pKey, i);
        // Trades without a valid time say nothing about the order, so such a probe moves neither
        // end. A probe at exactly nTime moves neither end either.
        if (!IsValidTime(t))
            continue;
        if (t < nTime) {
            nLow = i;
        }
        else if (t > nTime) {
            nHigh = i;
            break;
        }
    }
    // FALSE tells the caller that another pass would change nothing, which ends its loop.
    return nLow != nLow0 || nHigh != nHigh0;
}

// nIndex is both the place to start and the result, and it keeps its value when nothing is found.
// A price is required for list 1 alone, and other lists need just a valid time.
BOOL CTickChartWnd::FindFirstValidTick(CStockKey* pKey, int nKind, int nCount, int& nIndex)
{
    if (pKey == NULL)
        return FALSE;
    for (int i = std::max(nIndex, 0); i < nCount; ++i) {
        if (!IsValidTime(pKey->GetTickField(nKind, i, FIELD_TIME)))
            continue;
        if (nKind == 1 && !IsValidPrice(pKey->GetTickField(nKind, i, FIELD_PRICE)))
            continue;
        nIndex = i;
        return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------------------------
// Notifications

void CTickChartWnd::InvalidateDirty(const CRect& rc, BOOL bAll)
{
    if (m_hWnd == NULL || (!bAll && rc.IsRectEmpty()))
        return;
    // While the pane state is set, the repaint is noted as pending and nothing is invalidated.
    if (GetPaneState()) {
        SetPaneRedrawPending(TRUE);
        return;
    }
    if (bAll)
        Invalidate(TRUE);
    else
        InvalidateRect(rc, TRUE);
}

void CTickChartWnd::RecalcPriceAll(CDC* pDC)
{
    CalcPriceRange(NULL);
    CalcPriceGrid(pDC);
    CalcPriceLabelWidth(pDC);
}

void CTickChartWnd::RecalcVolumeAll(CDC* pDC, BOOL bMinutes)
{
    if (!HasVolume())
        return;
    // Minute sums belong to the time axis. With one bar per trade, the volumes need no such table.
    if (bMinutes && !m_bTickByTick)
        BuildMinuteVolumes(GetStockKey());
    CalcMaxVolume(NULL);
    CalcVolumeGrid(pDC);
    CalcVolumeLabelWidth(pDC);
}

// Deals with the chart's own stock first and then with each comparison symbol. Both parts collect
// into rcDirty and bAll, so one notice leads to a single invalidation at the end.
void CTickChartWnd::OnDataNotify(const CQuoteNotice& notice, BOOL bChanged)
{
    CStockKey* pKey = GetStockKey();
    const int nKind = notice.Kind();
    BOOL bAll = FALSE;
    CRect rcDirty(0, 0, 0, 0);
    CDC* pDC = NULL;
    if (bChanged && pKey != NULL) {
        switch (nKind) {
        case KNN_EXCHANGECHANGE:
        case KNN_EXCHANGESYMBOLCHANGE:
        case KNN_SUNRISE:
            ResetScales();
            UpdateModeState();
            // At sunrise the symbols stay the same, so the comparison objects are kept and the
            // loop below refreshes their quotes.
            if (nKind != KNN_SUNRISE) {
                RebuildBenchmarks();
                SubscribeIndicatorTicks();
            }
            if (m_bTickByTick) {
                // ResetScales set the first bar to -1, so it has to be placed before the bar times
                // can be built and the ranges taken from the visible trades.
                PlaceFirstBar(pKey, NULL);
                BuildBarTimes(pKey);
            }
            else
                BuildSessionTable(pKey, NULL);
            RecalcPriceAll(pDC);
            RecalcVolumeAll(pDC, TRUE);
            RecalcIndicatorAll(pDC, FALSE);
            NoteSeenTicks();
            bAll = TRUE;
            break;
        case KNN_SYMBOLCHANGE:
        case KNN_TICKCHANGE:
            // The trades are read once the pane's other sub-windows have seen the changed list:
            // reading them here would take the list's changed mark from those after this one.
            if (m_hWnd != NULL) {
                // One message at most is waiting, so a burst of notices leads to one update. The
                // flag is set after a successful post, so a failed one is tried again at the next
                // notice.
                if (!m_bTicksPosted && PostMessage(WM_TICKCHART_TICKS))
                    m_bTicksPosted = TRUE;
            }
            else if (pKey->IsTickUpdated(1))
                ApplyNewTicks(rcDirty, bAll);
            // Indicators on other tick lists follow their own lists here.
            if (!IndicatorReadsTrades() && IsIndicatorTickUpdated())
                ApplyIndicatorTicks(rcDirty, bAll);
            break;
        case KNN_SYMBOLTICKLISTCHANGE:
            ClearPriceRange();
            ClearMinuteVolumes();
            if (m_bTickByTick) {
                PlaceFirstBar(pKey, NULL);
                BuildBarTimes(pKey);
            }
            RecalcPriceAll(pDC);
            RecalcVolumeAll(pDC, TRUE);
            ClearIndicatorScale();
            RecalcIndicatorAll(pDC, FALSE);
            NoteSeenTicks();
            bAll = TRUE;
            break;
        default:
            break;
        }
    }
    // The comparison symbols.
    BOOL bBenchRange = FALSE;
    for (int i = 0; i < (int)m_benchmarks.size(); ++i) {
        CStockKey* pBench = m_benchmarks[i];
        if (pBench == NULL || !pBench->OnKNSDataNotify((WPARAM)nKind, (LPARAM)notice.Payload()))
            continue;
        BOOL bActs = TRUE; // the exchange, sunrise and symbol kinds act on the chart
        switch (nKind) {
        case KNN_EXCHANGECHANGE:
        case KNN_EXCHANGESYMBOLCHANGE:
            // This deletes the object pBench points to, so the rest of this pass must use the
            // index and not the pointer.
            ReplaceBenchmark(i);
            break;
        case KNN_SUNRISE:
            pBench->UpdateQuote();
            break;
        case KNN_SYMBOLCHANGE:
        case KNN_TICKCHANGE:
        case KNN_SYMBOLTICKLISTCHANGE:
            if (!pBench->IsTickUpdated(1))
                continue;
            break;
        default:
            bActs = FALSE;
            break;
        }
        // Hidden comparison symbols have had their data refreshed above, but they cause no
        // recalculation or repaint.
        if (!ShowsBenchmarks() || !bActs)
            continue;
        // New trades usually leave the scale alone, and then repainting the symbol's last bar is
        // enough. A changed range moves every price, so the whole chart is redrawn.
        if (nKind == KNN_SYMBOLCHANGE || nKind == KNN_TICKCHANGE) {
            BOOL bChangedRange = FALSE;
            CalcPriceRange(&bChangedRange);
            if (bChangedRange) {
                CalcPriceGrid(pDC);
                CalcPriceLabelWidth(pDC);
                bAll = TRUE;
                bBenchRange = TRUE;
            }
            else {
                CRect rc;
                if (GetBenchmarkLastBarRect(i, rc))
                    rcDirty |= rc;
            }
        }
        else {
            ClearPriceRange();
            RecalcPriceAll(pDC);
            bAll = TRUE;
            bBenchRange = TRUE;
        }
    }
    // Overlaid volume shares the price panel, so its scale is redone when the price range changes.
    // It is done once after the loop and not for each symbol.
    if (bBenchRange && IsVolumeOverlaid()) {
        CalcMaxVolume(NULL);
        CalcVolumeGrid(pDC);
        CalcVolumeLabelWidth(pDC);
        bAll = TRUE;
    }
    InvalidateDirty(rcDirty, bAll);
}

// Adds to rcDirty and bAll without clearing them or invalidating anything, so callers can combine
// several updates.
void CTickChartWnd::ApplyNewTicks(CRect& rcDirty, BOOL& bAll)
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return;
    CDC* pDC = NULL;
    if (m_bTickByTick) {
        BOOL bMoved = FALSE;
        PlaceFirstBar(pKey, &bMoved);
        BuildBarTimes(pKey);
        bAll |= bMoved;
    }
    BOOL bPriceChanged = FALSE;
    CalcPriceRange(&bPriceChanged);
    if (bPriceChanged) {
        CalcPriceGrid(pDC);
        CalcPriceLabelWidth(pDC);
        bAll = TRUE;
    }
    else {
        CRect rc;
        if (GetLastBarRect(rc))
            rcDirty |= rc;
    }
    if (HasVolume()) {
        if (!m_bTickByTick)
            RebuildMinuteVolumes();
        BOOL bVolChanged = FALSE;
        CalcMaxVolume(&bVolChanged);
        // An overlaid volume grid is redone even when the maximum is unchanged, as it shares its
        // panel with the price grid.
        if (IsVolumeOverlaid() || bVolChanged) {
            CalcVolumeGrid(pDC);
            CalcVolumeLabelWidth(pDC);
        }
        if (bVolChanged || (IsVolumeOverlaid() && bPriceChanged))
            bAll = TRUE;
        else {
            CRect rc;
            if (GetLastVolumeBarRect(rc))
                rcDirty |= rc;
        }
    }
    if (IndicatorReadsTrades())
        ApplyIndicatorTicks(rcDirty, bAll);
    // Comes last, so the snapshot describes the trades that the scales now include.
    NoteSeenTicks();
}

// Keeps the count and the newest trade's time, price and volume for OnNewTicks to compare with.
// Without a stock or trades, all four are 0.
void CTickChartWnd::NoteSeenTicks()
{
    CStockKey* pKey = GetStockKey();
    const int n = TickCount(pKey);
    m_nSeenTicks = n;
    m_nSeenLast[0] = n > 0 ? TickTime(pKey, n - 1) : 0;
    m_nSeenLast[1] = n > 0 ? TickPrice(pKey, n - 1) : 0;
    m_nSeenLast[2] = n > 0 ? TickVolume(pKey, n - 1) : 0;
}

LRESULT CTickChartWnd::OnNewTicks(WPARAM, LPARAM)
{
    // Cleared before any return, so that later notices can post again. If it stayed set, the chart
    // would stop following new trades.
    m_bTicksPosted = FALSE;
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return 0;
    // New or rewritten trades since the chart last read them.
    const int n = TickCount(pKey);
    // The count alone would miss a newest trade rewritten in place, such as a volume changed from
    // 5 to 8, so its three fields are compared too.
    const bool bChanged = n != m_nSeenTicks ||
                          (n > 0 && (TickTime(pKey, n - 1) != m_nSeenLast[0] || TickPrice(pKey, n - 1) != m_nSeenLast[1] ||
                                     TickVolume(pKey, n - 1) != m_nSeenLast[2]));
    if (!bChanged)
        return 0;
    CRect rcDirty(0, 0, 0, 0);
    BOOL bAll = FALSE;
    ApplyNewTicks(rcDirty, bAll);
    InvalidateDirty(rcDirty, bAll);
    // A tool on the newest tick moves on with it.
    if (m_bFollowNewest)
        FollowLastTick();
    return 0;
}

void CTickChartWnd::OnSymbolChanged()
{
    // The order matters: the mode decides which tables are built, and the comparison symbols must
    // be in place before the price range is worked out.
    ResetScales();
    UpdateModeState();
    RebuildBenchmarks();
    SubscribeIndicatorTicks();
    if (CStockKey* pKey = GetStockKey())
        Recalculate(NULL, pKey, TRUE);
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickChartWnd::OnShow(BOOL bShown)
{
    // A hidden chart gives up its comparison objects and indicator series. Showing it again
    // rebuilds them along with all scales.
    if (!bShown) {
        DeleteBenchmarks();
        DeleteIndicatorSeries();
        return;
    }
    ResetScales();
    UpdateModeState();
    RebuildBenchmarks();
    SubscribeIndicatorTicks();
    if (CStockKey* pKey = GetStockKey())
        Recalculate(NULL, pKey, TRUE);
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickChartWnd::OnLayoutChange()
{
    if (CStockKey* pKey = GetStockKey()) {
        BOOL bMoved = FALSE;
        if (m_bTickByTick) {
            PlaceFirstBar(pKey, &bMoved);
            BuildBarTimes(pKey);
        }
        if (bMoved)
            RecalculateScales(NULL, pKey);
        else
            RecalculateKeepRange(NULL, pKey);
    }
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickChartWnd::RefreshNow()
{
    if (IsToolHere()) {
        EndTool();
        m_bFollowNewest = TRUE;
    }
    ResetScales();
    UpdateModeState();
    if (ShowsBenchmarks()) {
        for (CStockKey* pBench : m_benchmarks) {
            if (pBench == NULL)
                continue;
            // The old trades are dropped before the quote and the trades are requested again, so
            // the refresh does not build on stale data.
            pBench->ClearBuffer(1);
            pBench->UpdateQuote();
            pBench->UpdateData(1);
        }
    }
    if (CStockKey* pKey = GetStockKey())
        Recalculate(NULL, pKey, TRUE);
    if (m_hWnd != NULL) {
        Invalidate(FALSE);
        // Paints at once instead of waiting for the next paint message.
        UpdateWindow();
    }
}

void CTickChartWnd::ApplyDrawingSettings()
{
    // The comparison symbols are kept as they are, so a change to that list has to go through
    // ReloadBenchmarks.
    ResetScales();
    UpdateModeState();
    if (CStockKey* pKey = GetStockKey())
        Recalculate(NULL, pKey, TRUE);
    if (IsToolHere())
        m_bFollowNewest = TRUE;
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickChartWnd::ReloadBenchmarks()
{
    ClearPriceRange();
    RebuildBenchmarks();
    RecalcPriceAll(NULL);
    if (IsVolumeOverlaid()) {
        CalcMaxVolume(NULL);
        CalcVolumeGrid(NULL);
        CalcVolumeLabelWidth(NULL);
    }
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickChartWnd::ApplyIndicatorChoice()
{
    ClearIndicatorScale();
    CStockKey* pKey = GetStockKey();
    CTickModeData* pMode = GetTickModeData();
    // The same test as in UpdateModeState, repeated because this path does not call it. The two
    // have to be kept in step.
    m_bIndicator = pKey != NULL && pMode != NULL &&
                   TickChartTypeHasIndicator(pKey->GetSymbolType(), pKey->GetSubType()) && pMode->GetShowInd() != 0;
    SubscribeIndicatorTicks();
    if (m_bIndicator && GetIndicatorTypeSetting() != 0)
        RecalcIndicatorAll(NULL, TRUE);
    ToolValueChanged(0, 0, 0, 0, 0);
    ToolNotify(1, 0);
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

BOOL CTickChartWnd::IsCursorInside()
{
    CPoint pt;
    if (m_hWnd == NULL || !::GetCursorPos(&pt))
        return FALSE;
    // The window rectangle is in screen coordinates like the cursor position, so no conversion is
    // needed.
    CRect rc;
    GetWindowRect(&rc);
    return rc.PtInRect(pt);
}

// ---------------------------------------------------------------------------------------------
// Recalculation

BOOL CTickChartWnd::Recalculate(CDC* pDC, CStockKey* pKey, BOOL bFromSettings)
{
    // The first bar is settled before the scales, as they depend on which trades are visible.
    if (m_bTickByTick)
        PlaceFirstBar(pKey, NULL);
    RecalcPriceAll(pDC);
    RecalcVolumeAll(pDC, TRUE);
    RecalcIndicatorAll(pDC, bFromSettings);
    if (m_bTickByTick) {
        // The new label widths can narrow the plot so that fewer bars fit. The first bar is
        // therefore checked again, and the bar times are rebuilt from where it ends up.
        KeepLastBarVisible(pKey);
        BuildBarTimes(pKey);
    }
    NoteSeenTicks();
    return TRUE;
}

// Does not place the first bar. OnSize and OnLayoutChange have already done that when they call
// it.
BOOL CTickChartWnd::RecalculateScales(CDC* pDC, CStockKey*)
{
    RecalcPriceAll(pDC);
    RecalcVolumeAll(pDC, TRUE);
    RecalcIndicatorAll(pDC, FALSE);
    return TRUE;
}

// For a new size or font with the same trades in view: the price range is kept, while grids, label
// widths, maximum volume and the indicator range are redone.
BOOL CTickChartWnd::RecalculateKeepRange(CDC* pDC, CStockKey* pKey)
{
    CalcPriceGrid(pDC);
    CalcPriceLabelWidth(pDC);
    if (HasVolume()) {
        CalcMaxVolume(NULL);
        CalcVolumeGrid(pDC);
        CalcVolumeLabelWidth(pDC);
    }
    if (m_bIndicator) {
        UpdateIndicatorRange(pDC, NULL);
        CalcIndicatorGrid(pDC);
        CalcIndicatorLabelWidth(pDC, pKey);
    }
    if (m_bTickByTick) {
        KeepLastBarVisible(pKey);
        BuildBarTimes(pKey);
    }
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Painting and printing

void CTickChartWnd::Draw(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcClient.IsRectEmpty())
        return;
    CDC* pMem = GetMemDC(rcClient.Width(), rcClient.Height(), FALSE);
    // If no memory bitmap is available, the chart is drawn straight to the target, which may
    // flicker but still shows everything.
    CDC* pTarget = pMem != NULL ? pMem : pDC;
    DrawAll(pTarget, rcClient);
    if (pMem != NULL)
        pDC->BitBlt(0, 0, rcClient.Width(), rcClient.Height(), pMem, 0, 0, SRCCOPY);
}

void CTickChartWnd::PrintDraw(CDC* pDC, int)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    // Printing uses the window's client rectangle, so any scaling to the page has to be set in pDC
    // by the caller. The text is measured on that same device context.
    DrawAll(pDC, rcClient);
}

void CTickChartWnd::DrawAll(CDC* pDC, const CRect& rcClient)
{
    pDC->FillSolidRect(rcClient, GetColor(kTickChartBG));
    CRect r[TCR_COUNT];
    // The background is already filled, so a failed layout leaves a plain area and not old pixels.
    if (!CalcLayout(pDC, rcClient, r))
        return;
    pDC->FillSolidRect(r[TCR_PLOT], GetColor(kTickChartPlotBG));
    if (r[TCR_TIME].IsRectEmpty())
        return; // a plot too small for anything but its background
    DrawTimeAxis(pDC, r[TCR_TIME], r[TCR_PLOT]);
    DrawPriceAxis(pDC, r[TCR_PRICE_LABELS], r[TCR_PRICE]);
    DrawVolumeAxis(pDC, r[TCR_VOLUME], r[TCR_VOLUME_LABELS_LEFT], r[TCR_VOLUME_LABELS_RIGHT]);
    DrawIndicatorAxis(pDC, r[TCR_INDICATOR_LABELS], r[TCR_INDICATOR]);
    // Axes and frames come before the series, so the price, volume and indicator graphs lie on top
    // of them.
    DrawFrames(pDC, r[TCR_PLOT], r[TCR_PRICE], r[TCR_VOLUME], r[TCR_INDICATOR]);
    DrawSeries(pDC, r[TCR_PRICE], r[TCR_VOLUME]);
    DrawIndicator(pDC, r[TCR_INDICATOR]);
}
