/*
 * Draws the closes of two symbols as lines in one plot, the main symbol on the right axis and the
 * compared one on the left. Recalc lays out the window, binds the compared symbol and prepares
 * both engines; LoadView then fills the slots m_nFirst to m_nLast and builds m_timeLine from the
 * main bars, to which the compared bars are matched. After a load come Rescale, the hit regions
 * and the high and low marks, which painting, tips and tools read. Scrolling and sizing reload the
 * view, while live notices go through LiveUpdate, which merges new bars where it can.
 */
#include "DuelChartWnd.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "AppGlobals.h"
#include "ColorSet.h"
#include "FontEntry.h"
#include "FontSelect.h"
#include "FontSetting.h"
#include "IndicatorBase.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "PageViewWnd.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "DrawPrimitives.h"
#include "Lookups.h"
#include "PaneWnd.h"
#include "ToolMgr.h"
#include "ToolObject.h"
#include "ovStock.h"

namespace {
// Colour entries of the frame's scheme.
const int kClrBG = 20;
const int kClrChartBG = 41;
const int kClrBorder = 70;
const int kClrTimeLabel = 74;
const int kClrText = 21;
const int kClrCompare = 222;
const int kClrMain = 223;
// The regression channel's tool type.
const int kToolRegression = 11;
const int kToolInspector = 12;
const int kFreqTick = 1;
// Frequencies are compared by order: LiveUpdate treats values below this one as intraday and this
// one and above as a day or longer.
const int kFreqDay = 8;

// IntersectRect returns FALSE for an empty result, so rectangles that only touch, or an empty one,
// do not meet.
BOOL Meets(const CRect& a, const CRect& b)
{
    CRect r;
    return r.IntersectRect(&a, &b);
}
} // namespace

IMPLEMENT_DYNCREATE(CDuelChartWnd, CTABaseWnd)

BEGIN_MESSAGE_MAP(CDuelChartWnd, CTABaseWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

CDuelChartWnd::CDuelChartWnd()
    : m_pCmpKey(NULL), m_pCmpSnapshot(NULL), m_nFirst(0), m_nLast(0), m_nVisible(0), m_nMargin(0), m_nTotal(0),
      m_nExtraWidth(0), m_nMainHot(0), m_nCmpHot(0), m_nLastWidth(0), m_nLastHeight(0)
{
    // Equal top and bottom mean no scale yet; CompareValueAt and ChartToPointEx test for a span
    // above 0 before they divide by it.
    m_dTop[0] = m_dTop[1] = m_dBottom[0] = m_dBottom[1] = 0;
    ClearLayout();
    m_rcNewest.SetRectEmpty();
}

CDuelChartWnd::~CDuelChartWnd()
{
    // The engine has to let go of the key's series before the key itself is deleted.
    m_cmp.RemoveAllSeries(m_pCmpKey, TRUE);
    delete m_pCmpKey;
    delete m_pCmpSnapshot;
}

BOOL CDuelChartWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps the chart's painting from running over the two value label windows, which are children
    // of this one.
    cs.style |= WS_CLIPCHILDREN;
    return CTABaseWnd::PreCreateWindow(cs);
}

int CDuelChartWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CTABaseWnd::OnCreate(lpcs) == -1)
        return -1;
    const CRect rcNone(0, 0, 0, 0);
    // Both labels are created without WS_VISIBLE and with no size; ShowValueLabel measures, places
    // and shows them. If either fails, the -1 makes the creation of the chart window fail.
    if (!m_mainLabel.Create(WS_CHILD | WS_CLIPSIBLINGS, rcNone, this, DUELCHART_LABEL_ID) ||
        !m_cmpLabel.Create(WS_CHILD | WS_CLIPSIBLINGS, rcNone, this, DUELCHART_LABEL_ID))
        return -1;
    // Makes MFC call OnToolHitTest as the pointer moves and ask OnToolTipText for the text.
    EnableToolTips(TRUE);
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Slot rules and scaling

int CDuelChartWnd::CalcVisible(int nPlotWidth, int nBarWidth)
{
    if (nPlotWidth < 3 || nBarWidth <= 0)
        return 1;
    // The 2 pixels are the left and right border. A plot 802 wide with bars of 8 gives 100 slots;
    // one narrower than a bar still gives 1.
    return std::max(1, (nPlotWidth - 2) / nBarWidth);
}

// The number of empty slots kept right of the newest bar. With 100 slots it is 20 for ticks and 3
// for other frequencies. Up to 3 slots, one stays for a bar and the rest are margin, so 2 slots
// give 1.
int CDuelChartWnd::CalcMargin(int nFreq, int nVisible)
{
    if (nVisible < 1)
        return 0;
    if (nVisible <= 3)
        return nVisible - 1;
    return nFreq == kFreqTick ? nVisible / 5 : 3;
}

// Widens the range with the smaller top/bottom ratio until both ratios are equal, so that the same
// percentage, measured from the bottom of either axis, covers the same height. On FALSE all four
// values are left as they were.
BOOL CDuelChartWnd::WidenToOneRatio(double& dTop0, double& dBottom0, double& dTop1, double& dBottom1)
{
    // A series without a bar in view keeps its start values (-1e8 / 1e8): no ratio to take.
    if (!(dTop0 > 0 && dBottom0 > 0 && dTop1 > 0 && dBottom1 > 0) || dTop0 < dBottom0 || dTop1 < dBottom1 ||
        !std::isfinite(dTop0) || !std::isfinite(dTop1))
        return FALSE;
    const double r0 = dTop0 / dBottom0;
    const double r1 = dTop1 / dBottom1;
    const double x = std::max(r0, r1);
    if (r0 < x)
    {
        // Keeping the product keeps the geometric middle in place. With 110/100 against 60/50 the
        // ratios are 1.1 and 1.2: p is 11000, the first range becomes about 114.89 to 95.74, and
        // the second stays. A range only grows here, so no bar drops out of view.
        const double p = dTop0 * dBottom0;
        dTop0 = std::sqrt(p * x);
        dBottom0 = std::sqrt(p / x);
    }
    if (r1 < x)
    {
        const double p = dTop1 * dBottom1;
        dTop1 = std::sqrt(p * x);
        dBottom1 = std::sqrt(p / x);
    }
    return TRUE;
}

int CDuelChartWnd::BarWidth()
{
    CKChartModeData* pMode = GetModeData();
    return pMode != NULL ? pMode->GetBarWidth() : 1;
}

int CDuelChartWnd::GetBarSpacing()
{
    return BarWidth();
}

CColorSet* CDuelChartWnd::GetColors()
{
    return GetFrameColorSet(this);
}

int CDuelChartWnd::EffectiveFreq(CStockKey* pKey)
{
    return GetDataFreq(pKey, GetModeData());
}

// Also TRUE when there are no settings or no compared symbol is bound, so callers can read it as
// "no second line to load". Case is ignored in the comparison.
BOOL CDuelChartWnd::IsSameSymbol() const
{
    CKChartModeData* pMode = const_cast<CDuelChartWnd*>(this)->GetModeData();
    if (pMode == NULL || m_strCmpSymbol.IsEmpty())
        return TRUE;
    CString strMain;
    pMode->GetSymbol(strMain);
    return strMain.CompareNoCase(m_strCmpSymbol) == 0;
}

// Decides between the two-line and the one-line form for layout, titles, left axis, inspector and
// labels. A chart compared with itself has one line, although the key is still bound.
BOOL CDuelChartWnd::HasCompareLine() const
{
    return m_pCmpKey != NULL && !IsSameSymbol();
}

// Sets both engines' value ranges and the spare width from the bars now loaded, so it has to run
// after LoadView and before anything that works out points. Returns 0 without settings or a main
// key. The first argument is not used.
int CDuelChartWnd::Rescale(int, int* pChanged)
{
    if (pChanged != NULL)
        *pChanged = 0;
    CKChartModeData* pMode = GetModeData();
    if (pMode == NULL || GetStockKey() == NULL)
        return 0;
    const int nW = BarWidth();
    // Pixels left over once the slots are laid out: a plot of 805 with 100 bars of 8 leaves 805 -
    // 800 - 2 = 3. When there are fewer bars than slots, one bar's width is taken instead.
    if (m_main.GetTotalCount() >= m_nVisible)
        m_nExtraWidth = m_rcPlot.Width() - nW * (m_nLast - m_nFirst + 1) - 2;
    else
        m_nExtraWidth = nW;
    m_nExtraWidth = std::max(0, m_nExtraWidth);

    const int nKeys = (int)m_timeLine.size();
    const CTimeLine* pKeys = nKeys > 0 ? &m_timeLine[0] : NULL;
    double dTop[2] = {-100000000.0, -100000000.0};
    double dBottom[2] = {100000000.0, 100000000.0};
    const BOOL bMain = m_main.GetVisibleRange(pKeys, nKeys, 0, nKeys - 1, dTop[0], dBottom[0]);
    const BOOL bCmp = HasCompareLine() && m_cmp.GetVisibleRange(pKeys, nKeys, 0, nKeys - 1, dTop[1], dBottom[1]);
    if (bMain && bCmp)
        WidenToOneRatio(dTop[0], dBottom[0], dTop[1], dBottom[1]);
    // A series without a bar in view keeps its last range.
    if (!bMain)
    {
        dTop[0] = m_dTop[0];
        dBottom[0] = m_dBottom[0];
    }
    if (!bCmp)
    {
        // Without a second line the left scale copies the main one, so CompareValueAt returns the
        // value it was given. This must follow the block above, which may still replace dTop[0]
        // and dBottom[0].
        dTop[1] = HasCompareLine() ? m_dTop[1] : dTop[0];
        dBottom[1] = HasCompareLine() ? m_dBottom[1] : dBottom[0];
    }
    m_main.SetValueRange(GetStockKey(), pMode, m_rcPlot, dTop[0], dBottom[0]);
    m_cmp.SetValueRange(m_pCmpKey, pMode, m_rcPlot, dTop[1], dBottom[1]);
    // Tells LiveUpdate whether the scale moved, in which case the whole chart has to be drawn
    // again and not just the newest bars.
    int nChanged = 0;
    for (int i = 0; i < 2; ++i)
        if (dTop[i] != m_dTop[i] || dBottom[i] != m_dBottom[i])
        {
            m_dTop[i] = dTop[i];
            m_dBottom[i] = dBottom[i];
            nChanged = 1;
        }
    if (pChanged != NULL)
        *pChanged = nChanged;
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Compare symbol

void CDuelChartWnd::BindCompareSymbol()
{
    CKChartModeData* pMode = GetModeData();
    CString strSymbol;
    if (pMode == NULL || !pMode->GetCurrentCompareSymbol(strSymbol) || strSymbol.IsEmpty())
        return;
    // Recalc comes through here on every run, so an unchanged symbol keeps its key and the data
    // behind it.
    if (m_pCmpKey != NULL && strSymbol == m_strCmpSymbol)
        return;
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    CStockKey* pKey = NULL;
    if (pData == NULL || !pData->CreateStockKey(strSymbol, &pKey, 1) || pKey == NULL)
        return;
    // Reached only when the new key exists, so a symbol that cannot be opened leaves the old one
    // in use. The series go before the key they belong to.
    m_cmp.RemoveAllSeries(m_pCmpKey, TRUE);
    delete m_pCmpKey;
    m_pCmpKey = pKey;
    m_strCmpSymbol = strSymbol;
    m_pCmpKey->UpdateTick(1, 0, 0);
    m_pCmpKey->UpdateQuote();
}

// Refills the latest bars shown in the compared symbol's title. The record is zeroed first, so
// nothing of an earlier symbol remains if no bars can be built. It does nothing until Recalc has
// allocated the record.
void CDuelChartWnd::FillCompareSnapshot()
{
    if (m_pCmpSnapshot == NULL)
        return;
    memset(m_pCmpSnapshot, 0, sizeof(*m_pCmpSnapshot));
    CKChartModeData* pMode = GetModeData();
    if (m_pCmpKey != NULL && pMode != NULL && GetStockKey() != NULL)
        CKChartPaneWnd::BuildLatestBars(m_pCmpKey, pMode, m_pCmpSnapshot, 0);
}

// ---------------------------------------------------------------------------------------------
// Loading

void CDuelChartWnd::ResetScrollBar()
{
    // A zero range, page and position, for when nothing is loaded.
    SCROLLINFO si = {};
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    SetPaneScrollInfo(si);
}

void CDuelChartWnd::UpdateScrollBar()
{
    SCROLLINFO si = {};
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMin = 0;
    // The range counts slots, the empty margin included. With 1000 bars, a margin of 3 and 100
    // slots, nMax is 1002 and the last position is 1002 - 100 + 1 = 903, the same m_nFirst that
    // Recalc sets for the newest view.
    si.nMax = m_nTotal > 0 ? m_nTotal - 1 : 0;
    si.nPage = (UINT)std::max(0, m_nVisible);
    si.nPos = m_nFirst;
    SetPaneScrollInfo(si);
}

// Entry i of the time line stands for slot i of the view. Both lines, the tools and the tips of
// date and time are keyed by it, so it has to be rebuilt after the main engine's bars change.
void CDuelChartWnd::BuildTimeLine()
{
    m_timeLine.clear();
    CTADataSeries* p = m_main.GetPriceSeries();
    if (p == NULL)
        return;
    const int nFirst = p->GetFirstIndex();
    const int nEnd = std::min(p->GetEndIndex(), p->GetCapacity());
    for (int i = nFirst; i < nEnd; ++i)
    {
        const OVHistData* pBar = m_main.GetWindowBar(i);
        if (pBar == NULL)
            break;
        // A bar with a session date is filed under it and not under its calendar date.
        m_timeLine.push_back(CTimeLine(pBar->nSessionDate >= 1 ? pBar->nSessionDate : pBar->nDate, pBar->nTime));
    }
    // The empty slots at the right repeat the newest entry, so 97 bars in 100 slots end with 3
    // copies. Code that needs real bars must therefore limit itself by the total count less
    // m_nFirst and not by the size of the time line.
    while (!m_timeLine.empty() && (int)m_timeLine.size() < m_nVisible)
        m_timeLine.push_back(m_timeLine.back());
}

// Loads the slots m_nFirst to m_nLast into both engines; the caller sets the two bounds first. On
// failure the time line is left empty, which the other methods take as "nothing loaded".
BOOL CDuelChartWnd::LoadView(int nScroll, BOOL bWasAtEnd)
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL || m_pCmpKey == NULL)
        return FALSE;
    const int nFreq = EffectiveFreq(pKey);
    const int n = m_main.GetTotalCount();
    // With 1000 bars and m_nLast at 1002, 3 slots lie past the newest bar, and 100 slots hold 97
    // bars.
    const int nEmpty = m_nLast >= n ? m_nLast - n + 1 : 0;
    const int nCount = std::max(0, m_nVisible - nEmpty);
    // Bars wanted to the left of the view: a longest period of 20 asks for 19, cut to m_nFirst
    // when the view starts closer than that to the first bar.
    const int nOffset = std::max(0, std::min(m_main.GetMaxParamPeriod() - 1, m_nFirst));
    if (!m_main.LoadHistory(pKey, nFreq, m_nVisible, nCount, nOffset, nScroll, bWasAtEnd))
    {
        m_timeLine.clear();
        return FALSE;
    }
    BuildTimeLine();
    // The compared bars end where the main view ends (the newest when it shows the newest bar).
    INT32 nEndDate = -1, nEndTime = 0;
    if (m_nLast < n - 1 && !m_timeLine.empty() && nCount > 0)
    {
        nEndDate = m_timeLine[nCount - 1].m_nDate;
        nEndTime = m_timeLine[nCount - 1].m_nTime;
    }
    if (!IsSameSymbol() &&
        !m_cmp.LoadCompareHistory(m_pCmpKey, EffectiveFreq(m_pCmpKey), m_nVisible, nCount, nOffset, nScroll, TRUE,
                                  nEndDate, nEndTime))
    {
        m_timeLine.clear();
        return FALSE;
    }
    return TRUE;
}

// Rebuilds everything from the settings and puts the view at the newest bar. Use it when the
// symbol, frequency, zoom or history changes; ScrollBars and LiveUpdate do the lighter updates. On
// FALSE nothing is loaded and the scroll bar is reset.
BOOL CDuelChartWnd::Recalc()
{
    CRect rcClient;
    GetClientRect(&rcClient);
    LayoutChart(rcClient.left, rcClient.top, rcClient.right, rcClient.bottom);
    m_main.SetColorSet(GetColors());
    m_cmp.SetColorSet(GetColors());
    BindCompareSymbol();
    // Laid out again because binding the symbol can add or remove the second title line, which
    // changes the height of the plot.
    LayoutChart(rcClient.left, rcClient.top, rcClient.right, rcClient.bottom);
    CKChartModeData* pMode = GetModeData();
    CStockKey* pKey = GetStockKey();
    m_timeLine.clear();
    m_nTotal = 0;
    if (pMode == NULL || pKey == NULL || m_pCmpKey == NULL)
    {
        ResetScrollBar();
        return FALSE;
    }
    delete m_pCmpSnapshot;
    m_pCmpSnapshot = new (std::nothrow) KChartLatestBars;
    if (m_pCmpSnapshot == NULL)
        return FALSE;
    const int nFreq = EffectiveFreq(pKey);
    // A window without a size yet still loads, with 200 slots assumed.
    m_nVisible = rcClient.IsRectEmpty() ? 200 : CalcVisible(m_rcPlot.Width(), BarWidth());
    m_nMargin = CalcMargin(nFreq, m_nVisible);
    BOOL bOK = m_main.PrepareData(GetColors(), pKey, nFreq, m_nVisible, TRUE);
    if (bOK && !IsSameSymbol())
        bOK = m_cmp.PrepareData(GetColors(), m_pCmpKey, EffectiveFreq(m_pCmpKey), m_nVisible, TRUE);
    if (bOK)
    {
        const int n = m_main.GetTotalCount();
        m_nTotal = n + m_nMargin;
        // When everything fits, the view shrinks to the total and there is nothing to scroll: 40
        // bars and a margin of 3 in 100 slots make both 43. The least is 1, so later divisions by
        // the slot count hold.
        if (m_nVisible >= m_nTotal)
            m_nVisible = m_nTotal = std::max(m_nTotal, 1);
        m_nLast = m_nTotal - 1;
        m_nFirst = std::max(0, m_nLast - m_nVisible + 1);
        bOK = LoadView(0, TRUE);
    }
    if (!bOK)
    {
        m_nTotal = 0;
        m_timeLine.clear();
        ResetScrollBar();
        return FALSE;
    }
    // Comes before the hit regions because they use the spare width and value ranges set here.
    Rescale(TRUE, NULL);
    UpdateScrollBar();
    BuildHitRegions();
    UpdateHighLowMarks();
    FillCompareSnapshot();
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Lines and hit regions

CRect CDuelChartWnd::GetLineSpan() const
{
    // Splits the spare pixels over both sides, the odd one to the right: 3 spare pixels give 1 at
    // the left and 2 at the right. What remains is a whole number of bar widths.
    const int e = m_nExtraWidth;
    if (e == 0)
        return CRect(m_rcPlot.left + 1, m_rcPlot.top, m_rcPlot.right - 1, m_rcPlot.bottom);
    return CRect(m_rcPlot.left + 1 + e / 2, m_rcPlot.top, m_rcPlot.right - 1 - (e - e / 2), m_rcPlot.bottom);
}

CRect CDuelChartWnd::GetToolSpan() const
{
    // The span the tools use to turn points into slots and values, and back. It ends one pixel
    // above the plot's bottom, and with an odd spare width it is one pixel wider than the line
    // span. Both directions have to use the same span or a position would drift.
    const int e = m_nExtraWidth;
    return CRect(m_rcPlot.left + 1 + e / 2, m_rcPlot.top, m_rcPlot.right - 1 - e / 2, m_rcPlot.bottom - 1);
}

int CDuelChartWnd::GetLinePoints(int nSeries, CArray<CPoint, CPoint>& points, CArray<int, int>& host,
                                 CArray<int, int>* pOwn)
{
    points.RemoveAll();
    host.RemoveAll();
    CArray<int, int> own;
    if (pOwn == NULL)
        pOwn = &own;
    pOwn->RemoveAll();
    if (m_timeLine.empty() || (nSeries == 1 && !HasCompareLine()))
        return 0;
    const CTAObj& engine = nSeries == 1 ? m_cmp : m_main;
    return engine.BuildComparePoints(&m_timeLine[0], (int)m_timeLine.size(), 0, (int)m_timeLine.size() - 1,
                                     GetLineSpan(), points, host, *pOwn);
}

// The main line goes first, so its label rectangles are known when the compared line's labels are
// placed. The bars to label are those marked by UpdateHighLowMarks.
void CDuelChartWnd::DrawHighLowLabels(CDC* pDC, CKChartModeData* pMode, CColorSet* pColors)
{
    const CRect rcNone(0, 0, 0, 0);
    CRect rcMainHigh = rcNone, rcMainLow = rcNone;
    for (int s = 0; s < 2; ++s)
    {
        CTAObj& engine = s == 1 ? m_cmp : m_main;
        CStockKey* pKey = s == 1 ? m_pCmpKey : GetStockKey();
        CTADataSeries* pSeries = engine.GetPriceSeries();
        const OVHistData* pBars = pSeries != NULL ? static_cast<const OVHistData*>(pSeries->GetBuffer()) : NULL;
        CArray<CPoint, CPoint> points;
        CArray<int, int> host, own;
        if (pKey == NULL || pBars == NULL || GetLinePoints(s, points, host, &own) == 0)
            continue;
        const COLORREF cr = pColors->GetColor(s == 1 ? kClrCompare : kClrMain);
        for (INT_PTR i = 0; i < own.GetSize(); ++i)
        {
            const CRect rcPoint(points[i], points[i]);
            // Both cases are tried for a point, since with a single bar, or with equal closes, one
            // bar is both the highest and the lowest.
            for (int nHigh = 1; nHigh >= 0; --nHigh)
            {
                const int nBar = nHigh ? engine.GetHighBarIndex() : engine.GetLowBarIndex();
                if (own[i] != nBar)
                    continue;
                if (s == 1)
                {
                    // Placed first; left out where it meets a label of the main line.
                    CFontSelect sel(pDC, pMode->GetSmallerFont(1) != NULL ? pMode->GetSmallerFont(1)->GetFont() : NULL);
                    const BOOL bPlaced =
                        nHigh ? engine.PlaceHighLabel(pDC, pKey, pBars, m_rcPlot, rcPoint, nBar, 4, CTAObj::NoTopLimit)
                              : engine.PlaceLowLabel(pDC, pKey, pBars, m_rcPlot, rcPoint, nBar, 4,
                                                     CTAObj::NoBottomLimit);
                    const CRect rcLabel = nHigh ? CRect(engine.GetHighLabelRect()) : CRect(engine.GetLowLabelRect());
                    CRect r;
                    // A main label that was not drawn has an empty rectangle, which intersects
                    // nothing and so blocks no label.
                    if (!bPlaced || r.IntersectRect(&rcLabel, &rcMainHigh) || r.IntersectRect(&rcLabel, &rcMainLow))
                        continue;
                }
                if (nHigh)
                    engine.DrawHighLabel(pKey, pMode, pDC, pBars, m_rcPlot, rcPoint, nBar, 4, cr, CTAObj::NoTopLimit,
                                         CTAObj::NoBottomLimit);
                else
                    engine.DrawLowLabel(pKey, pMode, pDC, pBars, m_rcPlot, rcPoint, nBar, 4, cr, CTAObj::NoTopLimit,
                                        CTAObj::NoBottomLimit);
                if (s == 0)
                    (nHigh ? rcMainHigh : rcMainLow) = nHigh ? CRect(engine.GetHighLabelRect())
                                                             : CRect(engine.GetLowLabelRect());
            }
        }
    }
}

// Makes a band 4 pixels high along each line for the tips: out along the points 2 pixels above,
// back 2 pixels below. A point at y 50 gives corners at 48 and 52. A line without points has no
// region, which OnToolHitTest checks.
void CDuelChartWnd::BuildHitRegions()
{
    for (int s = 0; s < 2; ++s)
    {
        // The old region is deleted first; creating over an attached one would fail MFC's check
        // and lose the handle.
        m_rgnLine[s].DeleteObject();
        CArray<CPoint, CPoint> points;
        CArray<int, int> host;
        const int n = GetLinePoints(s, points, host);
        if (n == 0)
            continue;
        std::vector<POINT> poly;
        poly.reserve((size_t)n * 2);
        for (int i = 0; i < n; ++i)
            poly.push_back(CPoint(points[i].x, points[i].y - 2));
        for (int i = n - 1; i >= 0; --i)
            poly.push_back(CPoint(points[i].x, points[i].y + 2));
        m_rgnLine[s].CreatePolygonRgn(&poly[0], (int)poly.size(), ALTERNATE);
    }
}

// Only bars that match the time line are compared, so a bar loaded to the left of the view cannot
// take a mark. Returns 0, with the marks untouched, when the setting is off.
int CDuelChartWnd::UpdateHighLowMarks()
{
    CKChartModeData* pMode = GetModeData();
    if (pMode == NULL || !pMode->GetShowHighLowPrice())
        return 0;
    // The highest and lowest close of each line.
    for (int s = 0; s < 2; ++s)
    {
        CTAObj& engine = s == 1 ? m_cmp : m_main;
        engine.SetHighBarIndex(-1);
        engine.SetLowBarIndex(-1);
        if (m_timeLine.empty())
            continue;
        CArray<int, int> host, own;
        engine.MatchHostBars(&m_timeLine[0], (int)m_timeLine.size(), 0, (int)m_timeLine.size() - 1, host, own);
        for (INT_PTR i = 0; i < own.GetSize(); ++i)
        {
            const OVHistData* pBar = engine.GetWindowBar(own[i]);
            const OVHistData* pHigh = engine.GetWindowBar(engine.GetHighBarIndex());
            const OVHistData* pLow = engine.GetWindowBar(engine.GetLowBarIndex());
            // The comparison is strict, so the earlier of two equal closes keeps the mark: closes
            // of 10, 12, 12 mark the second bar as the high.
            if (pHigh == NULL || pBar->nClose > pHigh->nClose)
                engine.SetHighBarIndex(own[i]);
            if (pLow == NULL || pBar->nClose < pLow->nClose)
                engine.SetLowBarIndex(own[i]);
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Layout

void CDuelChartWnd::ClearLayout()
{
    m_rcTitleArea.SetRectEmpty();
    m_rcMainSymbol.SetRectEmpty();
    m_rcCmpSymbol.SetRectEmpty();
    m_rcRightAxis.SetRectEmpty();
    m_rcLeftAxis.SetRectEmpty();
    m_rcTimeAxis.SetRectEmpty();
    m_rcPlot.SetRectEmpty();
}

// Divides the client area into the title lines at the top, a value axis on either side, the plot
// between them and the time axis below the plot. Without settings or a window all rectangles stay
// empty.
void CDuelChartWnd::LayoutChart(int nLeft, int nTop, int nRight, int nBottom)
{
    CKChartModeData* pMode = GetModeData();
    ClearLayout();
    if (pMode == NULL || m_hWnd == NULL)
        return;
    CFontEntry* pText = pMode->GetLargerFont(0);
    CFontEntry* pDigits = pMode->GetLargerFont(1);
    const int th = pText != NULL ? pText->GetHeight() : 0;
    const int m = pDigits != NULL ? pDigits->GetHeight() : 0;
    CClientDC dc(this);
    int W = 0;
    {
        CFontSelect sel(&dc, pDigits != NULL ? pDigits->GetFont() : NULL);
        // Both axes take the width of this sample text, so the plot does not shift as the values
        // get longer or shorter.
        W = dc.GetTextExtent(CString("999999M")).cx;
    }
    CRect rc(nLeft, nTop, nRight, nBottom);
    rc.DeflateRect(2, 2);
    rc.DeflateRect(0, 2);
    const BOOL bTwo = HasCompareLine();
    // A text height of 15 gives 15 * 108 / 100 + 2 = 18 pixels a line, and 36 for the title area
    // with a compared line.
    int nTitle = std::max(th, m) * 108 / 100 + 2;
    const int nLine = nTitle;
    if (bTwo)
        nTitle *= 2;
    m_rcTitleArea.SetRect(rc.left, rc.top, rc.right, std::min(rc.bottom, rc.top + nTitle));
    m_rcTitle = m_rcTitleArea;
    m_rcMainSymbol = m_rcTitleArea;
    if (bTwo)
    {
        m_rcMainSymbol.bottom = m_rcTitleArea.top + nLine;
        CString strName;
        GetSymbolDisplayName(strName, m_strCmpSymbol, pMode->GetShowSymbolID());
        int w = 0;
        {
            CFontSelect sel(&dc, pText != NULL ? pText->GetFont() : NULL);
            w = dc.GetTextExtent(strName).cx;
        }
        m_rcCmpSymbol.SetRect(m_rcTitleArea.left, m_rcMainSymbol.bottom, m_rcTitleArea.left + w,
                              m_rcTitleArea.bottom);
    }
    CRect rcMainCaption = m_rcMainSymbol;
    m_main.MeasureSymbolCaption(&dc, pMode, rcMainCaption);
    // The clickable part of the title ends where the measured caption ends, so a press further
    // right on the line does not count as the symbol.
    m_rcMainSymbol.right = std::min(m_rcMainSymbol.right, rcMainCaption.right);

    CRect rcBody(rc.left, m_rcTitleArea.bottom + m / 2, rc.right, rc.bottom);
    if (rcBody.bottom < rcBody.top)
        rcBody.bottom = rcBody.top;
    // With no room for an axis the plot gets zero width and the axes stay empty; DrawChart then
    // stops after the titles.
    if (W < rcBody.Width())
    {
        m_rcRightAxis.SetRect(rcBody.right - W, rcBody.top, rcBody.right, rcBody.bottom);
        m_rcLeftAxis.SetRect(rcBody.left, rcBody.top, rcBody.left + W, rcBody.bottom);
        const int nPlotLeft = m_rcLeftAxis.right + 2;
        // Keeps the plot from turning inside out when the two axes together are wider than the
        // body.
        const int nPlotRight = std::max(nPlotLeft, (int)m_rcRightAxis.left - 2);
        const int nTime = m / 2 + m + 2;
        const int nPlotBottom = std::max((int)rcBody.top, (int)rcBody.bottom - nTime);
        m_rcTimeAxis.SetRect(nPlotLeft, nPlotBottom, nPlotRight, rcBody.bottom);
        m_rcPlot.SetRect(nPlotLeft, rcBody.top, nPlotRight, nPlotBottom);
    }
    else
        m_rcPlot.SetRect(rcBody.left, rcBody.top, rcBody.left, rcBody.bottom);
}

void CDuelChartWnd::GetPanelRect(int nPanel, RECT* pRect)
{
    if (pRect != NULL)
        *pRect = nPanel == 0 ? (RECT)m_rcPlot : CRect(0, 0, 0, 0);
}

void CDuelChartWnd::GetTitleRect(RECT* pRect)
{
    if (pRect != NULL)
        *pRect = m_rcMainSymbol;
}

void CDuelChartWnd::GetSecondTitleRect(RECT* pRect)
{
    if (pRect != NULL)
        *pRect = m_rcCmpSymbol;
}

RECT* CDuelChartWnd::GetPlotRect(RECT* pRect)
{
    // This overload gives an empty rectangle; the tools get the real plot from the overload that
    // takes a CRect.
    if (pRect != NULL)
        ::SetRectEmpty(pRect);
    return pRect;
}

// ---------------------------------------------------------------------------------------------
// Painting

BOOL CDuelChartWnd::OnEraseBkgnd(CDC*)
{
    // DrawChart fills the background itself, so erasing here would only add flicker.
    return TRUE;
}

void CDuelChartWnd::OnPaint()
{
    CPaintDC dc(this);
    PaintBuffered(&dc);
}

void CDuelChartWnd::DrawChart(CDC* pDC, const CRect& rcClient)
{
    CColorSet* pColors = GetColors();
    if (pColors == NULL)
        return;
    CRect rcClip;
    // With an empty clip box, or one outside the client area, the whole client area is drawn.
    if (pDC->GetClipBox(&rcClip) == NULLREGION || !rcClip.IntersectRect(&rcClip, &rcClient))
        rcClip = rcClient;
    pDC->FillSolidRect(&rcClip, pColors->GetColor(kClrBG));
    CKChartModeData* pMode = GetModeData();
    CStockKey* pKey = GetStockKey();
    if (pMode == NULL || pKey == NULL || m_pCmpKey == NULL)
        return;
    m_main.SetColorSet(pColors);
    m_cmp.SetColorSet(pColors);
    const BOOL bTwo = HasCompareLine();
    // Titles.
    if (rcClient.Height() >= m_rcTitleArea.Height())
    {
        CRect rcMain = m_rcTitleArea;
        if (bTwo)
            rcMain.bottom = m_rcMainSymbol.bottom;
        if (Meets(rcClip, rcMain))
            m_main.DrawTitle(pDC, pKey, pMode, GetLatestBars(), rcMain, m_nMainHot, pColors->GetColor(kClrMain));
        if (bTwo)
        {
            CRect rcCmp = m_rcTitleArea;
            rcCmp.top = rcMain.bottom;
            if (Meets(rcClip, rcCmp))
                m_cmp.DrawTitle(pDC, m_pCmpKey, pMode, m_pCmpSnapshot != NULL ? m_pCmpSnapshot->bar : NULL, rcCmp,
                                m_nCmpHot, pColors->GetColor(kClrCompare));
        }
    }
    CFontEntry* pDigits = pMode->GetSmallerFont(1);
    CFontEntry* pText = pMode->GetSmallerFont(0);
    const int h = pDigits != NULL ? pDigits->GetHeight() : 0;
    const int th = pText != NULL ? pText->GetHeight() : 0;
    if (m_rcPlot.Height() < h || m_rcPlot.Width() <= 0)
        return;
    // Plot, grid and time axis.
    pDC->FillSolidRect(&m_rcPlot, pColors->GetColor(kClrChartBG));
    m_main.DrawFrame(pDC, m_rcPlot, pColors->GetColor(kClrBorder));
    const BOOL bGrid = pMode->GetShowGrid() ? TRUE : FALSE;
    if (!m_timeLine.empty())
    {
        const CRect rcSpan = GetLineSpan();
        // Built even when the grid is off, since the time labels below are drawn in both cases.
        m_main.BuildTimeGrid(pDC, pMode, rcSpan);
        if (bGrid)
        {
            const CUIntArray& xs = m_main.GetTimeGridX();
            for (INT_PTR i = 0; i < xs.GetSize(); ++i)
                DrawDottedLine(pDC, (int)xs[i], m_rcPlot.top + 1, (int)xs[i], m_rcPlot.bottom - 1, 0xAA,
                               pColors->GetColor(73), pColors->GetColor(kClrBG));
        }
        if (Meets(rcClip, m_rcTimeAxis))
            m_main.DrawTimeGridLabels(pDC, m_rcTimeAxis, 0, 0, m_nVisible - 1, pColors->GetColor(kClrTimeLabel),
                                      pDigits);
    }
    // Value axes: the main symbol's at the right, the compared one's at the left.
    const CRect rcRight(m_rcRightAxis.left, m_rcPlot.top - th / 2, m_rcRightAxis.right, m_rcPlot.bottom + th / 2);
    // Both axis areas reach half a text height past the plot, so a label at the very top or bottom
    // is not cut.
    const CRect rcLeft(m_rcLeftAxis.left, m_rcPlot.top - th / 2, m_rcLeftAxis.right, m_rcPlot.bottom + th / 2);
    const COLORREF crText = pColors->GetColor(kClrText);
    // Only this call is given the grid setting, so horizontal grid lines follow the main symbol's
    // values; the left axis adds none of its own.
    m_main.DrawValueLabels(pDC, pKey, m_rcPlot, rcRight, rcClip, bGrid, m_dTop[0], m_dBottom[0], pDigits, crText,
                           DT_LEFT);
    if (bTwo)
        m_cmp.DrawValueLabels(pDC, m_pCmpKey, m_rcPlot, rcLeft, rcClip, FALSE, m_dTop[1], m_dBottom[1], pDigits,
                              crText, DT_RIGHT);
    else
        m_main.DrawValueLabels(pDC, pKey, m_rcPlot, rcLeft, rcClip, FALSE, m_dTop[0], m_dBottom[0], pDigits, crText,
                               DT_RIGHT);
    // Lines: the compared symbol one pixel thinner than the settings' width.
    const int nWidth = std::max(1, pMode->GetLineWidth());
    {
        CRgn clip;
        CRect rcLines = m_rcPlot;
        // Keeps the lines off the plot's border. The saved state is restored afterwards, because
        // the high and low labels are drawn without this clip.
        rcLines.DeflateRect(1, 1);
        clip.CreateRectRgnIndirect(&rcLines);
        const int nSaved = pDC->SaveDC();
        pDC->SelectClipRgn(&clip, RGN_AND);
        for (int s = 0; s < 2; ++s)
        {
            CArray<CPoint, CPoint> points;
            CArray<int, int> host;
            if (GetLinePoints(s, points, host) == 0)
                continue;
            CTAObj::DrawCompareLine(pDC, points, host, pColors->GetColor(s == 1 ? kClrCompare : kClrMain),
                                    s == 1 ? std::max(1, nWidth - 1) : nWidth);
        }
        pDC->RestoreDC(nSaved);
    }
    if (pMode->GetShowHighLowPrice())
        DrawHighLowLabels(pDC, pMode, pColors);
    // Drawn objects of this chart.
    {
        CRect rcTools = m_rcPlot;
        rcTools.InflateRect(1, 1);
        CRgn clip;
        clip.CreateRectRgnIndirect(&rcTools);
        const int nSaved = pDC->SaveDC();
        pDC->SelectClipRgn(&clip, RGN_AND);
        const int nFreq = EffectiveFreq(pKey);
        // "4" is the key GetPanelKey gives the tools, and RepaintRegressionTools asks with it too;
        // the three have to agree for drawn objects to be found.
        DrawToolObjects(pDC, nFreq, "4", &clip);
        DrawGlobalToolObjects(pDC, nFreq, "4", &clip);
        pDC->RestoreDC(nSaved);
    }
}

// ---------------------------------------------------------------------------------------------
// Scrolling, keys, zoom

BOOL CDuelChartWnd::ScrollBars(int n)
{
    // Moves the view by n bars, to older ones when n is negative, and cuts the move at the ends of
    // the range. Returns FALSE when nothing moved or nothing is loaded. It does not repaint, so
    // that callers can join several moves into one repaint.
    SCROLLINFO si = {};
    si.fMask = SIF_ALL;
    if (n == 0 || m_timeLine.empty() || !GetPaneScrollInfo(si))
        return FALSE;
    const int nPage = std::max(1, (int)si.nPage);
    int nFirst, nLast;
    if (n < 0)
    {
        // The page size stays the same: from slots 903 to 1002, n = -99 gives 804 to 903. From
        // first slot 5 the same step stops at 0.
        nFirst = std::max(si.nMin, m_nFirst + n);
        nLast = nFirst + nPage - 1;
    }
    else
    {
        nLast = std::min(si.nMax, m_nLast + n);
        nFirst = nLast - nPage + 1;
    }
    if (nFirst < 0 || (nFirst == m_nFirst && nLast == m_nLast))
        return FALSE;
    // Kept so a failed load can put the old bounds back.
    const int nOldFirst = m_nFirst, nOldLast = m_nLast;
    const BOOL bWasAtEnd = nOldLast >= m_main.GetTotalCount();
    m_nFirst = nFirst;
    m_nLast = nLast;
    if (!LoadView(nLast - nOldLast, bWasAtEnd))
    {
        m_nFirst = nOldFirst;
        m_nLast = nOldLast;
        return FALSE;
    }
    Rescale(TRUE, NULL);
    UpdateScrollBar();
    BuildHitRegions();
    UpdateHighLowMarks();
    return TRUE;
}

void CDuelChartWnd::OnHScroll(UINT nCode, UINT nPos, CWnd*)
{
    BOOL bDone = FALSE;
    // One bar less than the view, so a bar of the old page stays in sight on the new one.
    const int nPage = std::max(1, m_nVisible - 1);
    switch (nCode)
    {
    case SB_LINELEFT:
    case SB_LEFT:
        bDone = ScrollBars(-1);
        break;
    case SB_LINERIGHT:
    case SB_RIGHT:
        bDone = ScrollBars(1);
        break;
    case SB_PAGELEFT:
        bDone = ScrollBars(-nPage);
        break;
    case SB_PAGERIGHT:
        bDone = ScrollBars(nPage);
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        int nRest = (int)nPos - m_nFirst;
        // A long drag is covered in page steps: from 903 to 700 with a page of 99 the rest is
        // -203, done as -99, -99 and -5. The loop ends early when a step no longer moves the view.
        while (nRest > nPage || -nRest > nPage)
        {
            const int d = nRest > 0 ? nPage : -nPage;
            if (!ScrollBars(d))
                break;
            bDone = TRUE;
            nRest -= d;
        }
        if (nRest != 0 && ScrollBars(nRest))
            bDone = TRUE;
        break;
    }
    default:
        break;
    }
    if (bDone)
        RepaintNow();
}

void CDuelChartWnd::OnKey(UINT nChar, UINT, UINT)
{
    const int nPage = std::max(1, m_nVisible - 1);
    BOOL bDone = FALSE;
    switch (nChar)
    {
    case VK_PRIOR:
        bDone = ScrollBars(-nPage);
        break;
    case VK_NEXT:
        bDone = ScrollBars(nPage);
        break;
    case VK_LEFT:
        bDone = ScrollBars(-1);
        break;
    case VK_RIGHT:
        bDone = ScrollBars(1);
        break;
    default:
        return;
    }
    if (bDone)
        RepaintNow();
}

int CDuelChartWnd::WantsChar(const MSG* pMsg)
{
    // Only a typed space is claimed; a NULL message is answered with 0.
    return pMsg != NULL && pMsg->message == WM_CHAR && pMsg->wParam == ' ';
}

void CDuelChartWnd::OnZoomCommand(UINT nID)
{
    CKChartModeData* pMode = GetModeData();
    if (pMode == NULL)
        return;
    // The reset command also sends an active tool back to the newest bar, which the zoom steps
    // below do not.
    if (nID == 8554)
    {
        pMode->ResetZoomIndex();
        Recalc();
        RestartToolOnNewest();
        RepaintNow();
        return;
    }
    BOOL bMoved = FALSE;
    if (nID == 8552)
        bMoved = pMode->ZoomOut();
    else if (nID == 8553)
        bMoved = pMode->ZoomIn();
    // At the end of the zoom range, or for another command, nothing is loaded or drawn again.
    if (!bMoved)
        return;
    Recalc();
    RepaintNow();
}

// ---------------------------------------------------------------------------------------------
// The pane's notifications

void CDuelChartWnd::InitChart()
{
    // OnSize ignores sizes until this is set, so no data are loaded while the window is still
    // being built.
    m_nInitialised = 1;
    CKChartModeData* pMode = GetModeData();
    if (pMode != NULL)
    {
        CString strSymbol;
        pMode->GetSymbol(strSymbol);
        if (!strSymbol.IsEmpty())
            pMode->SetActiveSymbol(strSymbol, FALSE, TRUE);
    }
    Recalc();
    RepaintNow();
}

void CDuelChartWnd::ReloadData()
{
    Recalc();
    RepaintNow();
}

void CDuelChartWnd::Redraw()
{
    RepaintNow();
}

// Moves the tool at work on this chart to the close of the newest bar. Call it after Recalc, as
// the slot is counted from the new m_nFirst: with 1000 bars and a first slot of 903 it is 96.
void CDuelChartWnd::RestartToolOnNewest()
{
    if (!IsToolHere())
        return;
    const int n = m_main.GetTotalCount();
    const OVHistData* pBar = NULL;
    CTADataSeries* p = m_main.GetPriceSeries();
    if (p != NULL && p->GetEndIndex() > 0)
        pBar = m_main.GetWindowBar(p->GetEndIndex() - 1);
    if (pBar != NULL)
        ToolValueChanged(std::max(0, n - 1 - m_nFirst), 0, pBar->nClose, pBar->nDate, pBar->nTime);
    ToolNotify(1);
    // From here on LiveUpdate carries the tool along with new bars, until UpdateFollowLatest or
    // StepPosition decides otherwise.
    m_bFollowNewest = TRUE;
}

void CDuelChartWnd::OnSymbolChange()
{
    Recalc();
    RestartToolOnNewest();
    RepaintNow();
}

void CDuelChartWnd::OnFreqChange()
{
    if (IsToolHere())
    {
        // The tool is ended and attached afresh before the bars it stands on are replaced by those
        // of another frequency.
        EndTool();
        AttachTool();
    }
    Recalc();
    RestartToolOnNewest();
    RepaintNow();
}

void CDuelChartWnd::ApplySettings(CKChartModeData* pNew, int)
{
    CKChartModeData* pMode = GetModeData();
    if (pNew == NULL || pMode == NULL)
        return;
    // The old values are read before the assignment below overwrites them. When pNew is the
    // current settings object itself no difference can be seen, and the chart is just rebuilt.
    CString strOld, strNew, strOldCmp, strNewCmp;
    pMode->GetSymbol(strOld);
    pNew->GetSymbol(strNew);
    pMode->GetCurrentCompareSymbol(strOldCmp);
    pNew->GetCurrentCompareSymbol(strNewCmp);
    const BOOL bFreq = pMode->GetFreq() != pNew->GetFreq();
    if (pMode != pNew)
        *pMode = *pNew;
    // A change of symbol goes before a change of frequency; its Recalc reads the new frequency as
    // well, so one rebuild covers both.
    if (strOld != strNew || strOldCmp != strNewCmp)
        OnSymbolChange();
    else if (bFreq)
        OnFreqChange();
    else
    {
        Recalc();
        RepaintNow();
    }
}

void CDuelChartWnd::OnDataNotify(const CQuoteNotice& notice, int nChanged)
{
    if (m_pCmpKey == NULL)
        return;
    // The compared key has to be given the notice here, even when nChanged is already set. A
    // notice that concerns neither symbol ends below.
    const BOOL bCmp = m_pCmpKey->KNSDataNotify((WPARAM)notice.Kind(), (LPARAM)notice.Payload());
    CStockKey* pKey = GetStockKey();
    CKChartModeData* pMode = GetModeData();
    if ((!bCmp && !nChanged) || pKey == NULL || pMode == NULL)
        return;
    switch (notice.Kind())
    {
    case KNN_EXCHANGECHANGE:
    case KNN_EXCHANGESYMBOLCHANGE:
    case KNN_SUNRISE:
    case KNN_HISTDATACHANGE:
        // These notices may replace the history itself, so the zoom is reset and everything is
        // loaded again instead of merged.
        pMode->ResetZoomIndex();
        if (!Recalc())
            return;
        RestartToolOnNewest();
        RepaintNow();
        break;
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
        if (pKey->IsQuoteUpdated() || pKey->IsTickUpdated(1) || m_pCmpKey->IsQuoteUpdated() ||
            m_pCmpKey->IsTickUpdated(1))
            LiveUpdate(notice.Kind());
        break;
    default:
        break;
    }
    FillCompareSnapshot();
}

// Takes in new quotes and bars without a full reload where it can: the margin and view bounds are
// settled first, then the bars are merged and scaled, and last the parts to repaint are chosen.
// Both keys must be set, which OnDataNotify has checked.
void CDuelChartWnd::LiveUpdate(int nCode)
{
    CStockKey* pKey = GetStockKey();
    CKChartModeData* pMode = GetModeData();
    if (pKey->IsQuoteUpdated())
        pKey->UpdateQuote();
    if (m_pCmpKey->IsQuoteUpdated())
        m_pCmpKey->UpdateQuote();
    const int nFreq = EffectiveFreq(pKey);
    const int nNew = m_main.UpdateRealtimeBars(pKey);
    const int nNewCmp = IsSameSymbol() ? 0 : m_cmp.UpdateRealtimeBars(m_pCmpKey);
    // The slot count may have been cut to the total when there were few bars, so it is taken from
    // the plot again before new bars are counted in.
    if (nNew > 0 || nNewCmp > 0)
        m_nVisible = CalcVisible(m_rcPlot.Width(), BarWidth());
    BOOL bRelayout = FALSE;
    if (nFreq < kFreqDay && nNew > 0)
    {
        // Intraday bars use up the empty margin instead of moving the view: with 20 empty slots,
        // one new bar leaves 19 and the total stays the same. Once the margin no longer reaches,
        // it is set anew and the chart is rebuilt.
        m_nMargin -= nNew;
        if (m_nMargin + m_nLast - m_nTotal + 1 < 0)
        {
            m_nMargin = CalcMargin(nFreq, m_nVisible);
            bRelayout = TRUE;
        }
    }
    const int n = m_main.GetTotalCount();
    m_nTotal = n + m_nMargin;
    m_nVisible = std::max(1, std::min(m_nVisible, m_nTotal));
    const int nOldLast = m_nLast;
    BOOL bWhole = FALSE;
    // Skipped when the user has scrolled back: with 1001 bars, one of them new, and m_nLast at
    // 800, 801 is below 1000. The view then stays where it is and only the scroll range grows.
    if (!(n > 0 && m_nLast + nNew < n - 1))
    {
        // If everything fits, the view ends at the last slot. Day bars and longer push it on by
        // the new bars, which keeps the margin. Intraday views jump to the end only when the
        // newest bar would fall outside.
        if (m_nVisible >= n + m_nMargin)
            m_nLast = m_nTotal - 1;
        else if (nFreq >= kFreqDay)
            m_nLast += nNew;
        else if (m_nLast < n - 1)
            m_nLast = m_nTotal - 1;
        m_nLast = std::max(0, std::min(m_nLast, m_nTotal - 1));
        m_nFirst = std::max(0, m_nLast - m_nVisible + 1);
        if (bRelayout)
        {
            Recalc();
            Invalidate(FALSE);
            return;
        }
        const int nEmpty = m_nLast >= n ? m_nLast - n + 1 : 0;
        const int nCount = std::max(0, m_nVisible - nEmpty);
        const int nOffset = std::max(0, std::min(m_main.GetMaxParamPeriod() - 1, m_nFirst));
        if (!m_main.MergeRealtimeBars(pKey, nNew, m_nVisible, nCount, nOffset))
            return;
        // Has to come before the compared bars are loaded, as their end date is read from the time
        // line.
        BuildTimeLine();
        INT32 nEndDate = -1, nEndTime = 0;
        if (m_nLast < n - 1 && nCount > 0 && (int)m_timeLine.size() >= nCount)
        {
            nEndDate = m_timeLine[nCount - 1].m_nDate;
            nEndTime = m_timeLine[nCount - 1].m_nTime;
        }
        if (!IsSameSymbol() &&
            !m_cmp.LoadCompareHistory(m_pCmpKey, EffectiveFreq(m_pCmpKey), m_nVisible, nCount, nOffset, 0, TRUE,
                                      nEndDate, nEndTime))
            return;
        int nChanged = 0;
        if (!Rescale(FALSE, &nChanged))
            return;
        BuildHitRegions();
        UpdateHighLowMarks();
        // A changed scale moves all points, so the whole window is redrawn. Otherwise the strip of
        // the previous update is enough here; the strip for the new position is worked out and
        // added further down.
        if (nChanged || (nNew > 0 && m_nMargin > 2))
            bWhole = TRUE;
        else if (IsSplitterDragging())
            OweRepaint();
        else if (!m_rcNewest.IsRectEmpty())
            InvalidateRect(&m_rcNewest, FALSE);
    }
    if (nNew > 0)
        bWhole = TRUE;
    if (bWhole)
    {
        // While a splitter is dragged the repaint is only noted as owed.
        if (IsSplitterDragging())
            OweRepaint();
        else
            Invalidate(FALSE);
    }
    UpdateScrollBar();
    // The newest bars' strip, from the plot top to the time axis' bottom.
    m_rcNewest.SetRectEmpty();
    // Counts the slots that hold real bars, leaving out the repeated entries at the end of the
    // time line. The strip covers the last two of them, and so the line segment between them, with
    // one bar's width on either side.
    const int nData = std::min((int)m_timeLine.size(), std::max(0, n - m_nFirst));
    if (nData > 0)
    {
        const CRect rcSpan = GetLineSpan();
        const int x0 = CTAObj::BarToX(rcSpan, std::max(0, nData - 2), 0, m_nVisible - 1);
        const int x1 = CTAObj::BarToX(rcSpan, nData - 1, 0, m_nVisible - 1);
        m_rcNewest.SetRect(x0 - BarWidth(), m_rcPlot.top, x1 + BarWidth() + 1,
                           std::max(m_rcPlot.bottom, m_rcTimeAxis.bottom));
        if (!IsSplitterDragging())
            InvalidateRect(&m_rcNewest, FALSE);
    }
    // Only a tool that follows the newest bar is moved, and only while that bar is in view.
    if (!IsSplitterDragging() && IsToolHere() && m_bFollowNewest && m_nLast >= n - 1)
    {
        CTADataSeries* p = m_main.GetPriceSeries();
        const OVHistData* pBar = p != NULL && p->GetEndIndex() > 0 ? m_main.GetWindowBar(p->GetEndIndex() - 1) : NULL;
        if (pBar != NULL)
            ToolValueChanged(std::max(0, n - 1 - m_nFirst), 0, pBar->nClose, pBar->nDate, pBar->nTime);
        CToolMgr* pTools = GetToolMgr();
        // The inspector's rows show the bar's values, so it is told again even when the tool stays
        // on the same slot.
        if (pTools != NULL && pTools->GetCurrentToolType() == kToolInspector)
            ToolNotify(1);
        // If the view moved during a drag, the pointer no longer lies on the slot the drag began
        // with; the drag is broken off and the tool attached anew.
        if (m_nLast != nOldLast && m_nCapture)
        {
            ::ReleaseCapture();
            EndTool();
            AttachTool();
            Invalidate(FALSE);
        }
    }
    (void)nCode;
    RepaintRegressionTools();
    // The high and low labels can stand anywhere in the plot, outside the newest bars' strip.
    if (pMode->GetShowHighLowPrice())
        InvalidateRect(&m_rcPlot, FALSE);
    InvalidateRect(&m_rcTitleArea, FALSE);
}

// A regression channel being drawn repaints the whole window, a finished one only the plot; the
// strip at the newest bars would not cover either.
void CDuelChartWnd::RepaintRegressionTools()
{
    CToolMgr* pTools = GetToolMgr();
    if (pTools != NULL && pTools->GetCurrentToolType() == kToolRegression && m_nCapture)
        Invalidate(FALSE);
    if (HasToolObject(kToolRegression, EffectiveFreq(GetStockKey()), "4"))
        InvalidateRect(&m_rcPlot, FALSE);
}

// ---------------------------------------------------------------------------------------------
// Size, mouse, tips

void CDuelChartWnd::OnSize(UINT nType, int cx, int cy)
{
    CTABaseWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0 || !m_nInitialised)
        return;
    if (m_main.GetTotalCount() == 0 || m_timeLine.empty())
        Recalc();
    else
    {
        LayoutChart(0, 0, cx, cy);
        const int nFreq = EffectiveFreq(GetStockKey());
        const int n = m_main.GetTotalCount();
        m_nVisible = CalcVisible(m_rcPlot.Width(), BarWidth());
        m_nMargin = CalcMargin(nFreq, m_nVisible);
        m_nTotal = n + m_nMargin;
        if (m_nVisible >= m_nTotal)
            m_nVisible = m_nTotal = std::max(m_nTotal, 1);
        // Keeps the right end of the view in place as the slot count changes and moves the left
        // end.
        m_nLast = std::max(0, std::min(m_nLast, m_nTotal - 1));
        m_nFirst = std::max(0, m_nLast - m_nVisible + 1);
        // Needed when the left end was stopped at 0: going from 100 to 150 slots with m_nLast at
        // 120 gives a first slot of 0, and the last one becomes 149.
        m_nLast = m_nFirst + m_nVisible - 1;
        if (LoadView(0, FALSE))
        {
            Rescale(TRUE, NULL);
            BuildHitRegions();
            UpdateHighLowMarks();
        }
        UpdateScrollBar();
    }
    m_nLastWidth = cx;
    m_nLastHeight = cy;
    Invalidate(FALSE);
}

void CDuelChartWnd::OnMouseHover(int x, int y)
{
    const CPoint pt(x, y);
    // The main symbol wins if both captions contain the point, so only one is hot at a time.
    const int nMain = m_rcMainSymbol.PtInRect(pt) && GetStockKey() != NULL ? 1 : 0;
    const int nCmp = !nMain && m_rcCmpSymbol.PtInRect(pt) && m_pCmpKey != NULL ? 1 : 0;
    // Once the pointer leaves the window no more mouse moves arrive, so the timer looks at it
    // every 600 ms until it is off both captions. Without it a caption could stay highlighted.
    if (nMain || nCmp)
        SetTimer(DUELCHART_HOVER_TIMER, 600, NULL);
    else
        KillTimer(DUELCHART_HOVER_TIMER);
    if (nMain != m_nMainHot)
    {
        m_nMainHot = nMain;
        InvalidateRect(&m_rcMainSymbol, FALSE);
    }
    if (nCmp != m_nCmpHot)
    {
        m_nCmpHot = nCmp;
        InvalidateRect(&m_rcCmpSymbol, FALSE);
    }
}

void CDuelChartWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != DUELCHART_HOVER_TIMER)
    {
        CTABaseWnd::OnTimer(nIDEvent);
        return;
    }
    // The real pointer position is read, as a timer message carries none.
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    OnMouseHover(pt.x, pt.y);
}

void CDuelChartWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    CPageViewWnd* pView = NULL;
    // Looks up the parent chain for the page view. While that has a mode cursor, neither the hover
    // nor the base class sees the move.
    for (CWnd* p = GetParent(); p != NULL && pView == NULL; p = p->GetParent())
        pView = DYNAMIC_DOWNCAST(CPageViewWnd, p);
    if (pView != NULL && pView->GetModeCursor(NULL))
        return;
    OnMouseHover(point.x, point.y);
    CTABaseWnd::OnMouseMove(nFlags, point);
}

void CDuelChartWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    CPaneWnd* pPane = DYNAMIC_DOWNCAST(CPaneWnd, GetParentPane());
    CKChartModeData* pMode = GetModeData();
    if (pPane != NULL && pMode != NULL)
    {
        // A press on a caption makes that symbol the page's. It is used up here, so the base class
        // does not also take it as a press on the chart.
        if (m_rcMainSymbol.PtInRect(point) && GetStockKey() != NULL)
        {
            CString strSymbol;
            pMode->GetSymbol(strSymbol);
            pPane->SetPageSymbol(strSymbol, 0);
            return;
        }
        if (m_rcCmpSymbol.PtInRect(point) && m_pCmpKey != NULL)
        {
            pPane->SetPageSymbol(m_strCmpSymbol, 0);
            return;
        }
    }
    CTABaseWnd::OnLButtonDown(nFlags, point);
}

INT_PTR CDuelChartWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    // The result is the number of the line under the pointer, which comes back as idFrom in
    // OnToolTipText. Where the two bands overlap the main line wins; -1 means no tip.
    for (int s = 0; s < 2; ++s)
    {
        if (m_rgnLine[s].GetSafeHandle() == NULL || !m_rgnLine[s].PtInRegion(point))
            continue;
        if (pTI != NULL)
        {
            pTI->hwnd = m_hWnd;
            pTI->uId = (UINT_PTR)s;
            pTI->lpszText = LPSTR_TEXTCALLBACK;
            GetClientRect(&pTI->rect);
        }
        return s;
    }
    return -1;
}

BOOL CDuelChartWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    CStockKey* pKey = NULL;
    if (pNMHDR->idFrom == 0)
        pKey = GetStockKey();
    else if (pNMHDR->idFrom == 1)
        pKey = m_pCmpKey;
    if (pKey == NULL)
        return FALSE;
    // 79 characters and the terminator fill the tip's 80-character buffer.
    const CString strName = pKey->GetName().Left(79);
    if (pNMHDR->code == TTN_NEEDTEXTA)
    {
        TOOLTIPTEXTA* pTTT = reinterpret_cast<TOOLTIPTEXTA*>(pNMHDR);
        lstrcpynA(pTTT->szText, strName, 80);
    }
    else
    {
        TOOLTIPTEXTW* pTTT = reinterpret_cast<TOOLTIPTEXTW*>(pNMHDR);
        ::MultiByteToWideChar(CP_ACP, 0, strName, -1, pTTT->szText, 80);
        // MultiByteToWideChar does not terminate the text when the buffer is too small, so the
        // last place is set to 0.
        pTTT->szText[79] = 0;
    }
    if (pNMHDR->hwndFrom != NULL)
        ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    if (pResult != NULL)
        *pResult = 0;
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// The tools' geometry

BOOL CDuelChartWnd::GetPlotRect(CRect& rc, int)
{
    rc = m_rcPlot;
    return TRUE;
}

int CDuelChartWnd::GetPanelKey(int, CString& strKey)
{
    strKey = "4";
    return 0;
}

BOOL CDuelChartWnd::GetPanelInfo(int nPanel, PanelInfo& info)
{
    // Only panel 0 exists, and there is no answer while the layout is empty. The slots run over
    // the tool span, not the whole plot.
    if (nPanel != 0 || m_rcPlot.IsRectEmpty())
        return FALSE;
    info.rect = m_rcPlot;
    info.barSpan = GetToolSpan();
    info.freq = EffectiveFreq(GetStockKey());
    return TRUE;
}

int CDuelChartWnd::HitTestPanel(CPoint pt, PanelInfo* pInfo, BOOL bYOnly)
{
    PanelInfo info = {};
    const BOOL bInfo = GetPanelInfo(0, info);
    // Without pInfo the answer is 0 even before there is a layout; with it, the panel must really
    // exist.
    if (bYOnly)
    {
        // One panel: above it, inside it and below it all name panel 0.
        if (pInfo != NULL && !bInfo)
            return -1;
        if (pInfo != NULL)
            *pInfo = info;
        return 0;
    }
    if (bInfo && m_rcPlot.PtInRect(pt))
    {
        if (pInfo != NULL)
            *pInfo = info;
        return 0;
    }
    return -1;
}

int CDuelChartWnd::IndexToX(const CRect& rcSpan, int i) const
{
    const int f = 0, l = m_nVisible - 1;
    if (l < f)
        return 0;
    const int w = rcSpan.right - rcSpan.left;
    const int n = l - f + 1;
    // The centre of slot i: with a span of 800 from x = 10 and 100 slots, slot 96 gives 10 + 768 +
    // 4 = 782, and XToIndex turns 782 back into 96. An index outside the view is not cut here.
    return rcSpan.left + (i - f) * w / n + w / n / 2;
}

int CDuelChartWnd::XToIndex(const CRect& rcSpan, int x) const
{
    const int f = 0, l = m_nVisible - 1;
    if (x < rcSpan.left || rcSpan.right <= rcSpan.left)
        return f;
    if (x >= rcSpan.right)
        return l;
    // The product is formed in 64 bits so a wide span with many slots cannot overflow. Points
    // outside the span were already given the first or last slot.
    return f + (int)((long long)(x - rcSpan.left) * (l - f + 1) / (rcSpan.right - rcSpan.left));
}

BOOL CDuelChartWnd::PointToChart(int nPanel, CPoint pt, ChartPos& pos)
{
    PanelInfo info;
    if (nPanel < 0 || nPanel > 7 || !GetPanelInfo(0, info) || GetModeData() == NULL || GetStockKey() == NULL ||
        m_timeLine.empty())
        return FALSE;
    const CRect rcSpan = GetToolSpan();
    // Limits the slot to real bars, so a point in the empty margin snaps to the newest one: with
    // 1000 bars and a first slot of 903, slots 97 to 99 become 96.
    const int nBars = std::max(1, std::min((int)m_timeLine.size(), m_main.GetTotalCount() - m_nFirst));
    const int i = std::max(0, std::min(XToIndex(rcSpan, pt.x), nBars - 1));
    memset(&pos, 0, sizeof(pos));
    pos.bar = i;
    pos.date = m_timeLine[(size_t)i].m_nDate;
    pos.time = m_timeLine[(size_t)i].m_nTime;
    CTADataSeries* p = m_main.GetPriceSeries();
    const OVHistData* pBar = p != NULL ? m_main.GetWindowBar(p->GetFirstIndex() + i) : NULL;
    if (pBar != NULL)
    {
        pos.open = pBar->nOpen;
        pos.high = pBar->nHigh;
        pos.low = pBar->nLow;
        pos.close = pBar->nClose;
    }
    const double dTop = m_dTop[0], dBottom = m_dBottom[0];
    const int T = rcSpan.top, B = rcSpan.bottom;
    // Linear between the scale's ends: for 100 to 120 over a height of 200 from y = 0, y = 50
    // gives 100 + 150 * 20 / 200 = 115. Outside the scale the result is FALSE, but pos is still
    // filled, with the value cut to the nearer end.
    double v = B > T ? dBottom + (double)(B - pt.y) * (dTop - dBottom) / (B - T) : dBottom;
    const BOOL bInside = v >= dBottom && v <= dTop;
    pos.value = std::max(dBottom, std::min(dTop, v));
    return bInside;
}

BOOL CDuelChartWnd::FormatValue(int nPanel, double dValue, CString& strText)
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return FALSE;
    return m_main.FormatPanelValue(pKey, nPanel, dValue, strText);
}

// The inverse of PointToChart. The slot is cut to the view only when bClamp is set and bVisible is
// not, and a value outside the scale gives a y outside the plot.
BOOL CDuelChartWnd::ChartToPointEx(int, CPoint& pt, const ChartPos& pos, BOOL bClamp, BOOL bVisible)
{
    CKChartModeData* pMode = GetModeData();
    CFontEntry* pDigits = pMode != NULL ? pMode->GetSmallerFont(1) : NULL;
    if (pDigits == NULL || m_rcPlot.Height() < pDigits->GetHeight() || m_nVisible < 1)
        return FALSE;
    const CRect rcSpan = GetToolSpan();
    int i = pos.bar;
    if (bClamp && !bVisible)
        i = std::max(0, std::min(i, m_nVisible - 1));
    pt.x = IndexToX(rcSpan, i);
    const double d = m_dTop[0] - m_dBottom[0];
    // The 0.5 rounds to the nearest pixel. A scale without height puts the point at the top
    // instead of dividing by 0.
    pt.y = d > 0 ? (int)((rcSpan.bottom - rcSpan.top) * (m_dTop[0] - pos.value) / d + 0.5 + rcSpan.top) : rcSpan.top;
    return TRUE;
}

BOOL CDuelChartWnd::ChartToPoint(int nPanel, const ChartPos& pos, CPoint& pt)
{
    return ChartToPointEx(nPanel, pt, pos, TRUE, FALSE);
}

BOOL CDuelChartWnd::LocateByDateTime(int, int, int nDate, int nTime, double dValue, ChartPos& pos, BOOL& bVisible)
{
    if (m_timeLine.empty())
        return FALSE;
    bVisible = FALSE;
    int nFound = -1;
    // A date of -10 means pos.bar already names the slot and is only checked. Otherwise the first
    // match is taken, which is the real bar and not one of its copies in the margin.
    if (nDate == -10)
        nFound = pos.bar >= 0 && pos.bar < (int)m_timeLine.size() ? pos.bar : -1;
    else
        for (size_t i = 0; i < m_timeLine.size(); ++i)
            if (m_timeLine[i].m_nDate == nDate && m_timeLine[i].m_nTime == nTime)
            {
                nFound = (int)i;
                break;
            }
    // Not finding the bar still returns TRUE; callers have to look at bVisible, which stays FALSE,
    // with pos unchanged.
    if (nFound < 0)
        return TRUE;
    pos.bar = nFound;
    pos.date = m_timeLine[(size_t)nFound].m_nDate;
    pos.time = m_timeLine[(size_t)nFound].m_nTime;
    pos.value = dValue;
    bVisible = nFound < m_main.GetTotalCount() - m_nFirst;
    return TRUE;
}

void CDuelChartWnd::UpdateFollowLatest(int, int nDate, int nTime, int, double)
{
    m_bFollowNewest = FALSE;
    const int n = m_main.GetTotalCount();
    if (m_nLast < n - 1)
        return;
    const int nData = std::min((int)m_timeLine.size(), std::max(0, n - m_nFirst));
    for (int i = 0; i < nData; ++i)
        if (m_timeLine[(size_t)i].m_nDate == nDate && m_timeLine[(size_t)i].m_nTime == nTime)
        {
            m_bFollowNewest = TRUE;
            return;
        }
}

void CDuelChartWnd::ShowValueLabel(double dValue, int nPanel, const ChartPos& pos, COLORREF, BOOL bShow)
{
    CKChartModeData* pMode = GetModeData();
    CStockKey* pKey = GetStockKey();
    if (!bShow || pMode == NULL || pKey == NULL || m_mainLabel.m_hWnd == NULL || m_cmpLabel.m_hWnd == NULL)
    {
        m_mainLabel.HideLabel();
        m_cmpLabel.HideLabel();
        return;
    }
    ChartPos at = pos;
    at.value = dValue;
    CPoint pt;
    if (!ChartToPoint(nPanel, at, pt))
        return;
    // Both labels stand at the same height, so the left one shows the value the compared scale has
    // there.
    const double dCmp = CompareValueAt(dValue);
    CString strMain, strCmp;
    m_main.FormatPanelValue(pKey, 0, dValue, strMain);
    if (HasCompareLine())
        m_cmp.FormatPanelValue(m_pCmpKey, 0, dCmp, strCmp);
    else
        strCmp = strMain;
    CFontEntry* pFont = pMode->GetSmallerFont(1);
    struct Label
    {
        CToolYValueWnd* pWnd;
        const CString* pText;
        int nLeft;
    };
    const Label labels[2] = {{&m_mainLabel, &strMain, m_rcRightAxis.left}, {&m_cmpLabel, &strCmp, m_rcLeftAxis.left}};
    for (const Label& l : labels)
    {
        CString strOld;
        l.pWnd->GetWindowText(strOld);
        CRect rcSize;
        l.pWnd->MeasureValue(pFont, rcSize);
        if (strOld != *l.pText)
        {
            l.pWnd->SetWindowText(*l.pText);
            // Measured again, as the size depends on the text just set.
            l.pWnd->MeasureValue(pFont, rcSize);
        }
        int x = l.nLeft;
        // Moves the left label back when it would run past the right axis.
        if (l.pWnd == &m_cmpLabel && x + rcSize.Width() > m_rcRightAxis.right)
            x = m_rcRightAxis.right - rcSize.Width();
        CRect rcNew(CPoint(x, pt.y - rcSize.Height() / 2), rcSize.Size());
        CRect rcOld;
        l.pWnd->GetWindowRect(&rcOld);
        ScreenToClient(&rcOld);
        // A label that has not changed is left alone, so it does not flicker as the pointer moves.
        if (strOld != *l.pText || rcOld != rcNew || !l.pWnd->IsWindowVisible())
        {
            l.pWnd->SetWindowPos(NULL, rcNew.left, rcNew.top, rcNew.Width(), rcNew.Height(),
                                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            l.pWnd->Invalidate(FALSE);
        }
    }
}

// Carries a value over by its relative height: with scales of 100 to 120 and 50 to 60, 115 lies at
// three quarters and gives 57.5. If the main scale has no height the value comes back unchanged.
double CDuelChartWnd::CompareValueAt(double dMainValue) const
{
    const double d0 = m_dTop[0] - m_dBottom[0];
    return d0 > 0 ? m_dBottom[1] + (dMainValue - m_dBottom[0]) * (m_dTop[1] - m_dBottom[1]) / d0 : dMainValue;
}

BOOL CDuelChartWnd::StepPosition(int, const ChartPos& from, ChartPos& to, int nBarStep, int nPixelStep,
                                 int& nNewPanel, BOOL& bEnteredAbove, BOOL& bEnteredBelow)
{
    nNewPanel = 0;
    bEnteredAbove = bEnteredBelow = FALSE;
    to = from;
    if (m_timeLine.empty() || m_rcPlot.IsRectEmpty())
        return FALSE;
    ChartPos start = from;
    int nOnLast = 0, nState = 2, nPanel = 0, nHitBottom = 0, nHitTop = 0;
    m_main.MovePoint(0, 1, m_rcPlot, start, to, nBarStep, nPixelStep, nOnLast, nState, nPanel, nHitBottom, nHitTop);
    if (nState == 0 || nState == 1)
    {
        // The position sits at an edge of the view: the view moves by the bars needed (as far as
        // the scroll range goes), then the position.
        const int nOldFirst = m_nFirst;
        if (ScrollBars(nBarStep))
        {
            // Slots are counted from the left of the view, so after a move they shift the other
            // way: if m_nFirst goes from 903 to 902, slot 0 becomes slot 1 and still names the
            // same bar.
            start.bar -= m_nFirst - nOldFirst;
            nState = 2;
            m_main.MovePoint(0, 1, m_rcPlot, start, to, nBarStep, nPixelStep, nOnLast, nState, nPanel, nHitBottom,
                             nHitTop);
            RepaintNow();
        }
    }
    if (nState != 2)
        return FALSE;
    // A position names its bar by the host time line's entry.
    if (to.bar >= 0 && to.bar < (int)m_timeLine.size())
    {
        to.date = m_timeLine[(size_t)to.bar].m_nDate;
        to.time = m_timeLine[(size_t)to.bar].m_nTime;
    }
    // A step that changes nothing counts as failed. The comparison is bytewise and covers the date
    // and time set just above.
    if (memcmp(&to, &from, sizeof(ChartPos)) == 0)
        return FALSE;
    // The tool follows new bars only if the step ended on the last bar and the view reaches the
    // newest one.
    m_bFollowNewest = nOnLast && m_nLast >= m_main.GetTotalCount() - 1 ? TRUE : FALSE;
    return TRUE;
}

int CDuelChartWnd::GetInspectItems(int nPanel, const ChartPos& pos, std::vector<InspectItem>& items)
{
    // Rows an engine may write for one symbol.
    const int kMaxRows = 172;
    items.clear();
    CStockKey* pKey = GetStockKey();
    if (GetModeData() == NULL || pKey == NULL)
        return 0;
    std::vector<TALegendRow> rows((size_t)kMaxRows);
    int n = m_main.GetInspectorRows(pKey, EffectiveFreq(pKey), nPanel, pos, rows.data(), kMaxRows, TRUE, 4);
    // The row buffer is used again for the compared symbol, so the main symbol's rows are appended
    // first, which also puts them at the top of the list.
    AppendInspectRows(rows.data(), n, 0, items);
    if (HasCompareLine())
    {
        // The compared symbol's bar of the same date, its cursor value on the same row.
        ChartPos cmp = pos;
        cmp.value = CompareValueAt(pos.value);
        const int nFreq = EffectiveFreq(m_pCmpKey);
        n = m_cmp.GetInspectorRows(m_pCmpKey, nFreq, nPanel, cmp, rows.data(), kMaxRows, FALSE, 4);
        AppendInspectRows(rows.data(), n, nFreq >= 1 && nFreq <= 7 ? 2 : 1, items);
    }
    return (int)items.size();
}

// Only answers whether the bar is in the main engine's loaded window; nothing is drawn here.
int CDuelChartWnd::MarkInspectedBar(const ChartPos& pos, int, int)
{
    return m_main.IsBarInWindow(pos) ? 1 : 0;
}

void CDuelChartWnd::FormatPositionText(int, const ChartPos& pos, CString& strText)
{
    m_main.GetBarInfoText(GetStockKey(), pos, strText);
}

void CDuelChartWnd::SetupFontSetting(CFontSetting& setting)
{
    SetupChartFontSetting(setting);
}
