// The benchmark chart: the benchmark's stock data object, the minute chart's machinery run on it
// in a hidden child window, the header (title, quote cells, order-book totals), the line and the
// price axis, the title's hover, click and double click.
#include "BenchMarkWnd.h"

#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FieldColor.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "PaneWnd.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "StockFields.h"
#include "TickChartDraw.h"
#include "TickChartWnd.h"
#include "TickModeData.h"
#include "TickQuoteCells.h"
#include "ValueFormat.h"
#include "ovStock.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

// Runs a minute chart on a stock data object that the window creates and owns. Rebuild makes that
// object, loads its quote and ticks and recalculates the chart; later notices go through
// OnDataNotify, which feeds object and chart and marks the touched rows for repainting. Screen and
// print drawing share DrawHeaderAndChart, which stacks title, quote grid, order book and chart,
// each block starting where the one before it ended. The Calc methods store the header heights and
// the title rectangle, and chart placement, repaint areas and mouse handling read them, so they
// have to be measured before any of these can work.
IMPLEMENT_DYNCREATE(CBenchMarkWnd, CTickChildWnd)

namespace {
// Colour indexes handed to GetColor. Rising, falling and unchanged values share the three PRICE
// entries across the quote cells, the marks and the order book.
enum
{
    BMC_BG = 20,
    BMC_TEXT = 21,
    BMC_PRICE_NORMAL = 27,
    BMC_PRICE_UP = 28,
    BMC_PRICE_DOWN = 29,
    BMC_CHART_BG = 41,
    BMC_QUOTE_TITLE = 95
};

// Field numbers of the stock data object, passed to GetField and GetFieldString.
enum
{
    BMF_SETTLEMENT = 5,
    BMF_PRE_CLOSE = 6,
    BMF_PRE_TOTAL_VOLUME = 13,
    BMF_TIME = 47,
    BMF_PRICE = 48,
    BMF_BID = 49,
    BMF_VOLUME = 51,
    BMF_TOTAL_VOLUME = 52,
    BMF_IN_OUT = 53,
    BMF_CHANGE = 78,
    BMF_CHANGE_RATIO = 79,
    BMF_PRE_PRICE1 = 82,
    BMF_LOT_SIZE = 128
};

const char* const kBenchMarkDefault = "TSE.TW";
const char* const kBenchMarkNoValue = "--";
const char* const kBenchMarkSample = "....";
const UINT kBenchMarkChartId = 1;

// Indexed as [row][column]. The measuring loop walks it with i / 3 and i % 3, so i = 4 gives row
// 1, column 1, the change ratio.
const int kQuoteFields[2][3] = {{BMF_PRICE, BMF_CHANGE, BMF_VOLUME}, {BMF_TIME, BMF_CHANGE_RATIO, BMF_TOTAL_VOLUME}};
// Bids, asks, trades: contracts, order count, average.
const int kBookFields[3][3] = {{40, 41, 117}, {42, 43, 118}, {97, 98, 119}};
const UINT kBookTitles[3] = {42031, 42032, 42030};
// Row labels for bids, asks, trades and the difference. Drawn row 0 holds the column titles, so
// drawn row r takes entry r - 1.
const UINT kBookRows[4] = {39011, 39012, 39001, 40443};
// Fixed colours of the bid, ask and trade rows. The difference row has no entry because its colour
// follows the sign of each difference.
const int kBookRowColors[3] = {BMC_PRICE_UP, BMC_PRICE_DOWN, BMC_PRICE_NORMAL};

// Zero counts as a value here; code for which zero also means "nothing", such as the price, tests
// that separately.
bool HasValue(INT32 v)
{
    return v != OVSTOCK_NOVALUE;
}

// The texts of the order-book block: the nine values with their raw numbers, the differences
// of bids and asks as shown and as measured.
struct BookTexts
{
    CString values[3][3];
    // Kept beside the texts because the differences and the check for a missing side need the
    // numbers, not the formatted strings.
    INT32 raw[3][3];
    CString diff[3];
    // Used for column widths only; the text that gets painted is diff.
    CString diffMeasure[3];
    // 1, -1 or 0, and also 0 when one side has no value, which gives the neutral colour.
    int diffSign[3];
};
} // namespace

// The pane the chart's machinery sees: the benchmark as its symbol, the real pane's settings.
class CBenchMarkWnd::CChartPane : public ITickPane
{
public:
    explicit CChartPane(CBenchMarkWnd* pWnd) : m_pWnd(pWnd) {}
    // Read from the window at each call, so a benchmark object replaced by CreateBenchmarkKey is
    // seen here without wiring the pane again.
    CStockKey* GetStockKey() const override { return m_pWnd->m_pBenchmark; }
    CTickModeData* GetTickModeData() const override { return m_pWnd->GetTickModeData(); }
    CPaneWnd* GetPaneWnd() override
    {
        ITickPane* pOwner = m_pWnd->GetOwnerPane();
        return pOwner != NULL ? pOwner->GetPaneWnd() : NULL;
    }
    BOOL IsRedrawHeld() override
    {
        // Without an owner pane nothing holds the redraw.
        ITickPane* pOwner = m_pWnd->GetOwnerPane();
        return pOwner != NULL && pOwner->IsRedrawHeld();
    }

private:
    CBenchMarkWnd* m_pWnd;
};

// The minute chart run on the benchmark: one colour for the line, types 6 and 7 scaled as
// category 3, an index's price levels spaced wider, the benchmark's time mapping, new trades
// repaint the benchmark chart.
class CBenchMarkWnd::CChart : public CTickChartWnd
{
public:
    explicit CChart(CBenchMarkWnd* pWnd) : m_pWnd(pWnd) {}
    BOOL UsesUpDownColours() override { return FALSE; }
    int TimeToX(int left, int top, int right, int bottom, int t) const override
    {
        // Goes to the window, which treats sessions meeting at midnight itself and comes back
        // through BaseTimeToX for the other cases.
        return m_pWnd->TimeToX(left, top, right, bottom, t);
    }
    // The qualified call skips virtual dispatch. Through the virtual method, this mapping and
    // CBenchMarkWnd::TimeToX would call each other without end.
    int BaseTimeToX(int left, int top, int right, int bottom, int t) const
    {
        return CTickChartWnd::TimeToX(left, top, right, bottom, t);
    }
    // An index's levels on a symmetric or split axis are twice as far apart (a plain axis has
    // none for it).
    int GetPriceGridLineHeight(CDC* pDC) override
    {
        const int h = CTickChartWnd::GetPriceGridLineHeight(pDC);
        CStockKey* pKey = GetStockKey();
        return pKey != NULL && GetSymbolClass(pKey) == 1 ? 2 * h : h;
    }
    // Types 6 and 7 scale as category 3 here.
    int GetScaleCategory(CStockKey* pKey) override
    {
        const int t = pKey->GetSymbolType();
        return t == 6 || t == 7 ? 3 : CTickChartWnd::GetScaleCategory(pKey);
    }

protected:
    afx_msg LRESULT OnChartTicks(WPARAM wParam, LPARAM lParam)
    {
        // The message arrives at the chart's hidden window, where a repaint would show nothing, so
        // after the base class has taken the ticks the parent's chart area is invalidated instead.
        const LRESULT lResult = OnNewTicks(wParam, lParam);
        m_pWnd->InvalidateChart();
        return lResult;
    }
    // The benchmark chart owns the object.
    void PostNcDestroy() override {}
    DECLARE_MESSAGE_MAP()

private:
    CBenchMarkWnd* m_pWnd;
};

BEGIN_MESSAGE_MAP(CBenchMarkWnd::CChart, CTickChartWnd)
    ON_MESSAGE(WM_TICKCHART_TICKS, OnChartTicks)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CBenchMarkWnd, CTickChildWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_MESSAGE(0x601, OnSymbolText)
END_MESSAGE_MAP()

CBenchMarkWnd::CBenchMarkWnd()
    : m_rcTitle(0, 0, 0, 0), m_nTitleHeight(0), m_nQuoteGridHeight(0), m_nOrderBookHeight(0), m_pBenchmark(NULL),
      m_bTitleHover(FALSE), m_rcChart(0, 0, 0, 0)
{
    // The pane comes first because the chart is given a raw pointer to it.
    m_pChartPane.reset(new CChartPane(this));
    m_pChart.reset(new CChart(this));
    m_pChart->SetOwnerPane(m_pChartPane.get());
}

CBenchMarkWnd::~CBenchMarkWnd()
{
    // The window is destroyed while the chart object is still whole, so its message handlers and
    // overrides still work during the destruction.
    if (m_pChart->m_hWnd != NULL)
        m_pChart->DestroyWindow();
    // The chart goes before the benchmark, since its pane hands out m_pBenchmark and must not be
    // asked for a deleted object.
    m_pChart.reset();
    delete m_pBenchmark;
    m_pBenchmark = NULL;
}

BOOL CBenchMarkWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps this window from painting over visible children. The chart child is created without
    // WS_VISIBLE, so its area is not cut out and this window can draw the chart there.
    cs.style |= WS_CLIPCHILDREN;
    return CTickChildWnd::PreCreateWindow(cs);
}

int CBenchMarkWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CTickChildWnd::OnCreate(lpcs) == -1)
        return -1;
    // Starts with an empty rectangle; PlaceChart gives it its real one. Returning -1 on failure
    // makes the creation of the whole window fail.
    if (!m_pChart->Create(NULL, "", WS_CHILD, CRect(0, 0, 0, 0), this, kBenchMarkChartId))
        return -1;
    return 0;
}

void CBenchMarkWnd::OnDestroy()
{
    CWnd::OnDestroy();
    m_pChart->OnShow(FALSE); // the comparison objects
}

void CBenchMarkWnd::OnSize(UINT nType, int cx, int cy)
{
    CTickChildWnd::OnSize(nType, cx, cy);
    // A minimized or empty window has no useful layout, so the last placement is kept.
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0)
        return;
    PlaceChart(NULL);
}

BOOL CBenchMarkWnd::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased; DrawHeaderAndChart fills it as part of the drawing, which
    // avoids a flash between the two.
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// The benchmark and the pane's operations

CStockKey* CBenchMarkWnd::CreateBenchmarkKey()
{
    // The old object is deleted before the new one is made, so a pointer taken from m_pBenchmark
    // earlier is dead after this call. If the creation fails, the member stays NULL and NULL is
    // returned.
    delete m_pBenchmark;
    m_pBenchmark = NULL;
    CString strID = kBenchMarkDefault;
    // The first entry of the mode's benchmark list replaces the default; with no mode data or an
    // empty list the default symbol stays.
    if (CTickModeData* pMode = GetTickModeData()) {
        const CBenchmarkList& list = pMode->GetBenchmarkList();
        if (list.GetCount() > 0)
            strID = list.GetSymbolID(0); // whatever its shown flag
    }
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    CStockKey* pKey = NULL;
    if (pMgr != NULL && pMgr->CreateStockKey(strID, &pKey, 1) && pKey != NULL)
        m_pBenchmark = pKey;
    return m_pBenchmark;
}

BOOL CBenchMarkWnd::IsIndex() const
{
    return m_pBenchmark != NULL && m_pBenchmark->GetSymbolType() == 2;
}

void CBenchMarkWnd::Rebuild()
{
    CTickChartWnd& chart = *m_pChart;
    // Runs before the object is exchanged, so the old symbol's range is dropped even when no new
    // object can be made and the method stops below.
    chart.ResetScales();
    if (CreateBenchmarkKey() == NULL)
        return;
    // Quote and ticks are loaded before the chart works on the object, since header texts,
    // reference price and line are all drawn from it.
    m_pBenchmark->UpdateQuote();
    m_pBenchmark->UpdateTick(1, 0, 0);
    chart.UpdateModeState();
    chart.RebuildBenchmarks();
    chart.SubscribeIndicatorTicks();
    // The new symbol may gain or lose the order-book block, which moves the chart's top. Placement
    // therefore comes before the recalculation.
    PlaceChart(NULL);
    chart.Recalculate(NULL, m_pBenchmark, TRUE);
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CBenchMarkWnd::OnShow(BOOL bShown)
{
    if (!bShown) {
        m_pChart->OnShow(FALSE); // the comparison objects go, the benchmark stays
        return;
    }
    // Showing the window starts with a fresh object, which also picks up a benchmark list that
    // changed while it was hidden.
    Rebuild();
}

void CBenchMarkWnd::OnSymbolChanged()
{
    // The benchmark comes from the mode's list and not from the symbol itself, but the object, the
    // comparisons and the scales are all built again.
    Rebuild();
}

void CBenchMarkWnd::OnDataNotify(const CQuoteNotice& notice, BOOL)
{
    if (m_pBenchmark == NULL)
        return;
    CTickChartWnd& chart = *m_pChart;
    // Remembered before the notice is handled so that the last test can tell whether the price
    // range moved.
    const int nMax = chart.GetPriceMax(), nMin = chart.GetPriceMin();
    const int nKind = notice.Kind();
    // TRUE when the benchmark object took the notice. A notice meant for a comparison symbol can
    // be refused here and still matter to the chart below.
    const BOOL bAccepted = m_pBenchmark->OnKNSDataNotify((WPARAM)nKind, (LPARAM)notice.Payload());
    // The object's quote snapshot is read anew, as the pane does for its own symbol: the header
    // would keep the values of the first read.
    if (bAccepted && nKind == KNN_SUNRISE)
        m_pBenchmark->UpdateQuote();
    // The benchmark's own work and that of the comparison objects.
    chart.OnDataNotify(notice, bAccepted);
    // Only marks rows for repainting. The quote can still be read anew below, because the painting
    // itself happens later.
    if (bAccepted)
        UpdateBenchmarkRegions(nKind);
    if (bAccepted && (nKind == KNN_SYMBOLCHANGE || nKind == KNN_TICKCHANGE || nKind == KNN_SYMBOLTICKLISTCHANGE) &&
        m_pBenchmark->IsQuoteUpdated())
        m_pBenchmark->UpdateQuote();
    // A changed range moves each point of the line and the price labels, so the whole chart area
    // is repainted, even if the benchmark itself did not accept the notice.
    if (nMax != chart.GetPriceMax() || nMin != chart.GetPriceMin())
        InvalidateChart();
}

void CBenchMarkWnd::UpdateBenchmarkRegions(int nKind)
{
    // Kinds outside this list cause no repaint from here; a change of the price range is caught
    // separately by OnDataNotify.
    switch (nKind) {
    case KNN_EXCHANGECHANGE:
    case KNN_EXCHANGESYMBOLCHANGE:
    case KNN_SUNRISE:
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
    case KNN_SYMBOLTICKLISTCHANGE:
        break;
    default:
        return;
    }
    if (m_hWnd == NULL)
        return;
    // The header's height plus two pixels into the chart. With a title of 20, a quote grid of 36
    // and an order book of 90, an index gets 148 and another symbol 58.
    const int h = m_nTitleHeight + m_nQuoteGridHeight + (IsIndex() ? m_nOrderBookHeight : 0) + 2;
    // FALSE means the repaint was put off through the pending flag, so marking the chart as well
    // would add nothing.
    if (!InvalidateRows(0, h))
        return;
    // Trades arrive through the chart's posted notice; the other kinds rebuild the chart.
    if (nKind != KNN_SYMBOLCHANGE && nKind != KNN_TICKCHANGE)
        InvalidateChart();
}

// LONG_MAX stands for "down to the bottom": InvalidateRows cuts it at the client edge.
void CBenchMarkWnd::InvalidateChart()
{
    if (m_hWnd != NULL)
        InvalidateRows(m_rcChart.top, LONG_MAX);
}

BOOL CBenchMarkWnd::InvalidateRows(LONG nTop, LONG nBottom)
{
    // While the pane state is set, nothing is invalidated; the pending flag records that a redraw
    // is owed. Callers learn this from the FALSE result.
    if (GetPaneState()) {
        SetPaneRedrawPending(TRUE);
        return FALSE;
    }
    CRect rc;
    GetClientRect(&rc);
    // Cuts the rows to the client area: with a client height of 300, the rows 148 to LONG_MAX
    // become 148 to 300.
    rc.top = std::max<LONG>(rc.top, nTop);
    rc.bottom = std::min<LONG>(rc.bottom, nBottom);
    InvalidateRect(rc, FALSE);
    return TRUE;
}

void CBenchMarkWnd::OnLayoutChange()
{
    // The header may have a new height after a layout change, so the chart is placed before it
    // does its own layout work.
    PlaceChart(NULL);
    if (m_pBenchmark != NULL)
        m_pChart->OnLayoutChange();
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CBenchMarkWnd::RefreshNow()
{
    if (m_pBenchmark != NULL)
        m_pChart->RefreshNow(); // the comparisons again; the benchmark itself is not asked anew
    if (m_hWnd != NULL) {
        Invalidate(FALSE);
        // Paints at once instead of waiting for the message queue to run empty.
        UpdateWindow();
    }
}

BOOL CBenchMarkWnd::IsCursorInside()
{
    CPoint pt;
    // Cursor and window rectangle are both in screen coordinates, so nothing has to be converted.
    // The test is purely geometric: another window lying on top does not change the answer.
    if (m_hWnd == NULL || !::GetCursorPos(&pt))
        return FALSE;
    CRect rc;
    GetWindowRect(&rc);
    return rc.PtInRect(pt);
}

// ---------------------------------------------------------------------------------------------
// Layout

void CBenchMarkWnd::PlaceChart(CDC* pDC)
{
    if (m_hWnd == NULL)
        return;
    // Serves callers that have no device context of their own; a context passed in takes
    // precedence.
    CTickMeasureDC measure(this);
    CDC* p = pDC != NULL ? pDC : &measure;
    // The three heights are stored in members that ChartAreaOf reads, so they have to be measured
    // before the area is worked out.
    CalcTitleHeight(p);
    CalcQuoteGridHeight(p);
    CalcOrderBookHeight(p);
    CRect rcClient;
    GetClientRect(&rcClient);
    SizeChart(ChartAreaOf(p, rcClient, IsIndex(), TRUE));
}

CRect CBenchMarkWnd::ChartAreaOf(CDC* pDC, const CRect& rcClient, BOOL bOrderBook, BOOL bShift)
{
    CRect rc(rcClient);
    rc.top += m_nTitleHeight + m_nQuoteGridHeight + (bOrderBook ? m_nOrderBookHeight : 0);
    // A header taller than the window leaves an area of height zero instead of a negative one.
    rc.top = std::min(rc.top, rc.bottom);
    // Moves the left edge out by one and a half digits: a digit width of 7 gives 10 pixels. A
    // width of -1, meaning no font, counts as 0. DrawHeaderAndChart applies the same shift on
    // screen; if the two differed, the chart window would be moved back and forth between layout
    // and painting.
    if (bShift)
        rc.left -= (int)(1.5 * std::max(GetDigitWidth(pDC, TRUE), 0));
    return rc;
}

void CBenchMarkWnd::SizeChart(const CRect& rcArea)
{
    // Stored even without a chart window, because InvalidateChart takes the top of the chart from
    // here.
    m_rcChart = rcArea;
    if (m_pChart->m_hWnd == NULL)
        return;
    CRect rcNow;
    m_pChart->GetWindowRect(&rcNow);
    // GetWindowRect answers in screen coordinates, while MoveWindow expects a child's rectangle in
    // its parent's.
    ScreenToClient(&rcNow);
    const CRect rcNew(rcArea.left, rcArea.top, rcArea.left + std::max(rcArea.Width(), 0),
                      rcArea.top + std::max(rcArea.Height(), 0));
    // This runs at each screen paint, so an unchanged rectangle must not move the window and set
    // off size handling again. FALSE asks for no repaint, as the parent does the drawing.
    if (rcNow != rcNew)
        m_pChart->MoveWindow(rcNew, FALSE);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CBenchMarkWnd::DrawContent(CDC* pDC, const CRect& rcClient)
{
    DrawHeaderAndChart(pDC, rcClient, FALSE);
}

void CBenchMarkWnd::PrintDraw(CDC* pDC, int)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rc;
    // The print uses the window's current client size as its drawing area.
    GetClientRect(&rc);
    DrawHeaderAndChart(pDC, rc, TRUE);
}

void CBenchMarkWnd::DrawHeaderAndChart(CDC* pDC, const CRect& rcClient, BOOL bPrint)
{
    if (pDC == NULL || GetFrameColorSet(this) == NULL || m_pBenchmark == NULL)
        return;
    // The stored heights belong to the screen, where mouse handling and invalidation rely on them.
    // Printing therefore leaves them alone and lays out its blocks by the sizes that the drawing
    // methods return.
    if (!bPrint) {
        CalcTitleHeight(pDC);
        CalcQuoteGridHeight(pDC);
        CalcOrderBookHeight(pDC);
    }
    pDC->FillSolidRect(rcClient, GetColor(BMC_BG));
    // More than the title's colour: DrawQuoteCell reads the context's text colour as the default
    // for values that have none of their own, so it has to stay selected until the header is done.
    const COLORREF crOld = pDC->SetTextColor(GetColor(BMC_QUOTE_TITLE));
    CRect rcArea(rcClient), rcOut;
    DrawTitle(pDC, rcOut, rcArea);
    // The title returns the bare text height. The two extra pixels hold the hover underline and
    // bring the offset to m_nTitleHeight, so painting and layout agree.
    rcArea.top += rcOut.Height() + 2;
    // A block that cannot be drawn returns an empty rectangle, and the next one then moves up into
    // its place.
    DrawQuoteGrid(pDC, rcOut, rcArea);
    rcArea.top += rcOut.Height();
    const BOOL bBook = bPrint ? m_pBenchmark->GetSubExchange() == "T" : IsIndex();
    if (bBook) {
        DrawOrderBook(pDC, rcOut, rcArea);
        rcArea.top += rcOut.Height();
    }
    pDC->SetTextColor(crOld);
    rcArea.top = std::min(rcArea.top, rcArea.bottom);
    pDC->FillSolidRect(rcArea, GetColor(BMC_BG));
    if (!bPrint)
        rcArea.left -= (int)(1.5 * std::max(GetDigitWidth(pDC, TRUE), 0));
    DrawChart(pDC, rcArea, bPrint);
}

void CBenchMarkWnd::DrawChart(CDC* pDC, const CRect& rcArea, BOOL bPrint)
{
    CTickChartWnd& chart = *m_pChart;
    // Keeps the hidden window in step with the painted area; printing must not resize it.
    if (!bPrint)
        SizeChart(rcArea);
    CRect r[TCR_COUNT];
    if (!chart.CalcLayout(pDC, rcArea, r))
        return;
    // On screen, an area too small for a time axis shows no chart at all. Printing goes on without
    // this test.
    if (!bPrint && r[TCR_TIME].IsRectEmpty())
        return;
    pDC->FillSolidRect(r[TCR_PLOT], GetColor(BMC_CHART_BG));
    chart.DrawTimeAxis(pDC, r[TCR_TIME], r[TCR_PLOT]);
    DrawPriceAxis(pDC, r[TCR_PRICE_LABELS], r[TCR_PRICE]);
    chart.DrawFrames(pDC, r[TCR_PLOT], r[TCR_PRICE], r[TCR_VOLUME], r[TCR_INDICATOR]);
    // Comes last so that the price line lies over the background, the grid lines and the frames.
    DrawSeries(pDC, r[TCR_PRICE]);
}

int CBenchMarkWnd::TimeToX(int left, int top, int right, int bottom, int t) const
{
    // The cast holds because the constructor creates a CChart, the class that has BaseTimeToX.
    const CChart& chart = static_cast<const CChart&>(*m_pChart);
    // Sessions are numbered with both starts first and then both ends. With sessions 61200 to
    // 86400 and 0 to 18000, the time 30000 lies in neither and is put at the left edge.
    const int S1 = chart.GetSession(0), S2 = chart.GetSession(1), E1 = chart.GetSession(2), E2 = chart.GetSession(3);
    // Sessions meeting at midnight: a time outside both is at the left edge.
    if (E1 == 86400 && S2 == 0 && !(S1 <= t && t <= E1) && !(S2 <= t && t <= E2))
        return left;
    return chart.BaseTimeToX(left, top, right, bottom, t);
}

void CBenchMarkWnd::DrawSeries(CDC* pDC, const CRect& rcPrice)
{
    CTickChartWnd& chart = *m_pChart;
    const int nMax = chart.GetPriceMax(), nMin = chart.GetPriceMin();
    // A bound of -1, or both bounds at 0, means that there is no price range to draw in.
    if (m_pBenchmark == NULL || nMax == -1 || nMin == -1 || (nMax == 0 && nMin == 0) || rcPrice.IsRectEmpty())
        return;
    CTickPriceMap map;
    if (!chart.GetPriceMapping(m_pBenchmark, rcPrice, map))
        return;
    // The main line only, in one colour; comparison symbols only widen the range.
    if (chart.IsTickByTick())
        chart.DrawMainTicks(pDC, m_pBenchmark, rcPrice, map);
    else
        chart.DrawMainMinutes(pDC, m_pBenchmark, rcPrice, map);
}

void CBenchMarkWnd::DrawPriceAxis(CDC* pDC, const CRect& rcLabels, const CRect& rcPrice)
{
    CTickChartWnd& chart = *m_pChart;
    if (m_pBenchmark == NULL || (chart.GetPriceMax() == 0 && chart.GetPriceMin() == 0) || GetTickModeData() == NULL)
        return;
    // Preset to 3, the plain axis; other kinds are drawn split at the reference price.
    int nKind = 3, nMode = 0;
    chart.GetPriceAxisKind(m_pBenchmark, nKind, nMode);
    if (nKind == 3)
        DrawPlainPriceAxis(pDC, rcLabels, rcPrice);
    else
        DrawSplitPriceAxis(pDC, rcLabels, rcPrice);
}

void CBenchMarkWnd::DrawPlainPriceAxis(CDC* pDC, const CRect& rcLabels, const CRect& rcPrice)
{
    CTickChartWnd& chart = *m_pChart;
    CStockKey* pKey = m_pBenchmark;
    if (pKey == NULL || chart.GetChartFont() == NULL)
        return;
    int nMax = chart.GetPriceMax(), nMin = chart.GetPriceMin();
    // On a fixed percent scale the axis needs the band's limits, so without a band no labels are
    // drawn.
    if (chart.IsFixedPercentScale(pKey) && !chart.GetPercentBand(pKey, nMax, nMin))
        return;
    const BOOL bPercent = chart.UsesPercentLabels();
    const INT32 nRef = CTickChartWnd::GetReferencePrice(pKey);
    // The plain axis is one piece, so the lower half passed to PriceToY is empty.
    const CRect rcNone(0, 0, 0, 0);
    const int* pLevels = chart.GetPriceLevels();
    for (int i = 0; i < 10; ++i) {
        const int v = pLevels[i];
        // A level of 0 is an unused slot. Levels outside the range would land outside the price
        // area.
        if (v == 0 || v < nMin || v > nMax)
            continue;
        const int y = CTickChartWnd::PriceToY(v, rcPrice, rcNone, nRef, nMax, nMin, TRUE);
        chart.DrawPriceLabel(pDC, v, y, rcLabels, bPercent);
        // Close to the top edge the line would run into the frame, so only the label is drawn:
        // with the top at 100, y = 103 gets no line and y = 104 does.
        if (y - rcPrice.top > 3)
            DrawTickGridLine(this, pDC, rcPrice.left + 1, rcPrice.right, y);
    }
}

void CBenchMarkWnd::DrawSplitPriceAxis(CDC* pDC, const CRect& rcLabels, const CRect& rcPrice)
{
    CTickChartWnd& chart = *m_pChart;
    CStockKey* pKey = m_pBenchmark;
    CFontEntry* pFont = chart.GetChartFont();
    if (pKey == NULL || pFont == NULL)
        return;
    int nMax = chart.GetPriceMax(), nMin = chart.GetPriceMin();
    if (chart.IsFixedPercentScale(pKey) && !chart.GetPercentBand(pKey, nMax, nMin))
        return;
    const INT32 nRef = CTickChartWnd::GetReferencePrice(pKey);
    // The axis is split at the reference price, so without a positive one there is nothing to
    // split at.
    if (nRef == OVSTOCK_NOVALUE || nRef <= 0)
        return;
    const int nSplit = CTickChartWnd::SplitRow(rcPrice, nRef, nMax, nMin, pKey->GetSymbolType() == 9, 0);
    if (nSplit < 0)
        return;
    const BOOL bPercent = chart.UsesPercentLabels();
    const BOOL bIndex = CTickChartWnd::GetSymbolClass(pKey) == 1;
    CRect rcUp(rcPrice);
    // Rectangle bottoms are exclusive, so the + 1 puts the split row into both halves. An area
    // from 100 to 200 split at 150 gives 100 to 151 and 150 to 200, and the reference price meets
    // the same row from either side.
    rcUp.bottom = nSplit + 1;
    const CRect rcLow(rcPrice.left, nSplit, rcPrice.right, rcPrice.bottom);
    if (nSplit >= rcPrice.top && nSplit < rcPrice.bottom)
        chart.DrawReferenceLine(pDC, rcPrice, nSplit);
    const int h0 = pFont->GetTextExtent(pDC, "0").cy;
    // Text height plus eight percent, rounded down: 14 gives 15. A price area of at most two such
    // lines, here 30 pixels, is limited to the first level.
    const int nLine = h0 * 108 / 100;
    const int nLevels = rcPrice.Height() <= 2 * nLine ? 1 : 10;
    const int* pLevels = chart.GetPriceLevels();
    for (int i = 0; i < nLevels; ++i) {
        const int v = pLevels[i];
        if (v == 0 || v < nMin || v > nMax)
            continue;
        const int y = CTickChartWnd::PriceToY(v, rcUp, rcLow, nRef, nMax, nMin, FALSE);
        // Labels are centred on their level. With a text height of 14 and the area's top at 100, a
        // level at y = 105 would start at 98 and is dropped together with its grid line.
        const int nTop = y - h0 / 2;
        if (nTop < rcPrice.top || nTop + h0 > rcPrice.bottom)
            continue; // a label that would stick out of the price area
        chart.DrawPriceLabel(pDC, v, y, rcLabels, bPercent);
        // The reference line already marks the split, so a grid line must not cover or crowd it.
        // An index leaves out just the split row, other symbols also the two rows on either side.
        const bool bGrid = y - rcPrice.top > 3 && v != nRef && (bIndex ? y != nSplit : std::abs(y - nSplit) > 2);
        if (bGrid)
            DrawTickGridLine(this, pDC, rcPrice.left + 1, rcPrice.right, y);
    }
}

// ---------------------------------------------------------------------------------------------
// Header: measures

CFontEntry* CBenchMarkWnd::GetHeaderFont(int nKind) const
{
    // Kind 0 is used for labels and titles, kind 1 for digits.
    CTickModeData* pMode = GetTickModeData();
    return pMode != NULL ? pMode->GetFont(nKind) : NULL;
}

int CBenchMarkWnd::GetDigitWidth(CDC* pDC, BOOL bMeasure)
{
    if (!bMeasure)
        return 2;
    CFontEntry* pFont = GetHeaderFont(1);
    // Returns -1 without a font. ChartAreaOf clamps that at 0, while the grid methods call this
    // only after their own measuring has found both fonts.
    if (pDC == NULL || pFont == NULL)
        return -1;
    return pFont->MeasureText(pDC, "9").cx;
}

int CBenchMarkWnd::MeasureTexts(CDC* pDC, CFontEntry* pFont, const CString* pTexts, int nCount, BOOL bHeight)
{
    if (pDC == NULL || pFont == NULL)
        return -1;
    // The result is the largest width or height of the texts, or 0 when nCount is 0; -1 is kept
    // for a missing context or font.
    int n = 0;
    for (int i = 0; i < nCount; ++i) {
        const CSize sz = pFont->MeasureText(pDC, pTexts[i]);
        n = std::max(n, (int)(bHeight ? sz.cy : sz.cx));
    }
    return n;
}

void CBenchMarkWnd::CalcTitleRect(CDC* pDC)
{
    // Emptied first, so that a failed measurement leaves no area that reacts to hover or clicks.
    m_rcTitle.SetRectEmpty();
    CTickModeData* pMode = GetTickModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetLargerFont(0) : NULL;
    if (pDC == NULL || pFont == NULL || m_pBenchmark == NULL)
        return;
    char szID[OVSTOCK_MAXID + 1] = {0};
    m_pBenchmark->GetID(szID);
    CString strText;
    // Font and text must be the same as in DrawTitle, or the area that reacts to the mouse would
    // not match the painted title.
    GetSymbolDisplayName(strText, szID, pMode->GetShowSymbolID());
    const CSize sz = pFont->MeasureText(pDC, strText);
    // The two extra rows take in the hover underline. A text height of 16 puts the line on row 17,
    // inside the rectangle 0 to 18 that is invalidated when the hover changes.
    m_rcTitle.SetRect(0, 0, sz.cx, sz.cy + 2);
}

void CBenchMarkWnd::CalcTitleHeight(CDC* pDC)
{
    CalcTitleRect(pDC);
    m_nTitleHeight = m_rcTitle.Height();
}

BOOL CBenchMarkWnd::MeasureQuoteCells(CDC* pDC, BOOL bHeight, int& nLabel, int& nValue)
{
    nLabel = nValue = -1;
    CFontEntry* pText = GetHeaderFont(0);
    CFontEntry* pDigit = GetHeaderFont(1);
    if (pDC == NULL || pText == NULL || pDigit == NULL || m_pBenchmark == NULL)
        return FALSE;
    CString labels[6], values[6];
    for (int i = 0; i < 6; ++i) {
        const int nField = kQuoteFields[i / 3][i % 3];
        labels[i] = GetFieldLabel(nField);
        GetFieldText(nField, values[i]);
        // Room for the marks that DrawQuoteCell puts beside the value: one "s" for the arrow or
        // settlement mark after the price, two digits for the triangle before the change.
        if (nField == BMF_PRICE)
            values[i] += "s";
        else if (nField == BMF_CHANGE)
            values[i] += "99";
    }
    nLabel = MeasureTexts(pDC, pText, labels, 6, bHeight);
    nValue = MeasureTexts(pDC, pDigit, values, 6, bHeight);
    return TRUE;
}

namespace {
// Fills texts and numbers for the measuring and the drawing of the block, so both work from the
// same strings. In the raw values row 0 holds bids and row 1 asks.
void GetBookTexts(CBenchMarkWnd* pWnd, BookTexts& t)
{
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            t.raw[r][c] = pWnd->GetFieldText(kBookFields[r][c], t.values[r][c]);
    for (int c = 0; c < 3; ++c) {
        const INT32 nBid = t.raw[0][c], nAsk = t.raw[1][c];
        if (!HasValue(nBid) || !HasValue(nAsk)) {
            // No difference without both sides.
            t.diff[c] = t.diffMeasure[c] = kBenchMarkNoValue;
            t.diffSign[c] = 0;
            continue;
        }
        // Widened first, since the difference of two INT32 values may not fit into one.
        const long long d = (long long)nBid - nAsk;
        // Contracts and order counts are shown in units of ten thousand, averages in hundredths:
        // 1234567 becomes +123.46 in the first two columns, and -35 becomes -0.35 in the third.
        t.diff[c].Format("%+.2f", d * (c < 2 ? 0.0001 : 0.01));
        // The unscaled number, here +1234567, sets the column width and is not painted.
        if (c < 2)
            t.diffMeasure[c].Format("%+lld", d);
        else
            t.diffMeasure[c].Format("%+.2f", (double)d);
        t.diffSign[c] = d > 0 ? 1 : (d < 0 ? -1 : 0);
    }
}
} // namespace

BOOL CBenchMarkWnd::MeasureOrderBookColumns(CDC* pDC, int& nLabel, int& nValue)
{
    nLabel = nValue = -1;
    CFontEntry* pText = GetHeaderFont(0);
    CFontEntry* pDigit = GetHeaderFont(1);
    if (pDC == NULL || pText == NULL || pDigit == NULL || m_pBenchmark == NULL)
        return FALSE;
    CString rows[4], titles[3], values[12];
    for (int i = 0; i < 4; ++i)
        rows[i] = TickString(kBookRows[i]);
    for (int i = 0; i < 3; ++i)
        titles[i] = TickString(kBookTitles[i]);
    BookTexts t;
    GetBookTexts(this, t);
    for (int i = 0; i < 9; ++i)
        values[i] = t.values[i / 3][i % 3];
    for (int i = 0; i < 3; ++i)
        values[9 + i] = t.diffMeasure[i];
    nLabel = MeasureTexts(pDC, pText, rows, 4, FALSE);
    // Titles stand in the value columns above the numbers, so the wider of the two decides the
    // width.
    nValue = std::max(MeasureTexts(pDC, pText, titles, 3, FALSE), MeasureTexts(pDC, pDigit, values, 12, FALSE));
    return TRUE;
}

BOOL CBenchMarkWnd::MeasureQuoteColumns(CDC* pDC, int& nLabel, int& nValue)
{
    int nQuoteLabel = 0, nQuoteValue = 0, nBookLabel = 0, nBookValue = 0;
    if (!MeasureQuoteCells(pDC, FALSE, nQuoteLabel, nQuoteValue) ||
        !MeasureOrderBookColumns(pDC, nBookLabel, nBookValue)) {
        nLabel = nValue = -1;
        return FALSE;
    }
    // Both blocks get the same widths, so that their columns line up. Quote cells of 40 and 60
    // with book cells of 30 and 72 give 40 and 72.
    nLabel = std::max(nQuoteLabel, nBookLabel);
    nValue = std::max(nQuoteValue, nBookValue);
    return TRUE;
}

int CBenchMarkWnd::MeasureTextHeight(CDC* pDC)
{
    CFontEntry* pText = GetHeaderFont(0);
    CFontEntry* pDigit = GetHeaderFont(1);
    if (pDC == NULL || pText == NULL || pDigit == NULL || m_pBenchmark == NULL)
        return -1;
    CString texts[7], values[12];
    for (int i = 0; i < 4; ++i)
        texts[i] = TickString(kBookRows[i]);
    for (int i = 0; i < 3; ++i)
        texts[4 + i] = TickString(kBookTitles[i]);
    BookTexts t;
    GetBookTexts(this, t);
    for (int i = 0; i < 9; ++i)
        values[i] = t.values[i / 3][i % 3];
    for (int i = 0; i < 3; ++i)
        values[9 + i] = t.diff[i];
    // One height serves all rows of the block, whether they hold titles, labels or digits.
    return std::max(MeasureTexts(pDC, pText, texts, 7, TRUE), MeasureTexts(pDC, pDigit, values, 12, TRUE));
}

void CBenchMarkWnd::CalcQuoteGridHeight(CDC* pDC)
{
    int nLabel = 0, nValue = 0;
    // Two rows of the taller font; a failed measurement takes no room.
    m_nQuoteGridHeight = MeasureQuoteCells(pDC, TRUE, nLabel, nValue) ? 2 * std::max(nLabel, nValue) : 0;
}

void CBenchMarkWnd::CalcOrderBookHeight(CDC* pDC)
{
    const int h = MeasureTextHeight(pDC);
    // Five rows: titles, bids, asks, trades and differences, so a text height of 15 gives 75. It
    // is stored for each symbol, and the layout adds it just for an index.
    m_nOrderBookHeight = h > 0 ? 5 * h : 0;
}

int CBenchMarkWnd::FitColumns(int nLabelWidth, int nValueWidth, int& nGap, int& nColumns)
{
    CRect rcClient(0, 0, 0, 0);
    if (m_hWnd != NULL)
        GetClientRect(&rcClient);
    const int W = rcClient.Width();
    if (nColumns < 1)
        nColumns = 1;
    // nGap and nColumns go in as wishes and come out as what fits. With a width of 300, a gap of
    // 7, three columns and a minimum of 90, 286 pixels are left and each cell gets 95.
    const int nAvail = W - (nColumns - 1) * nGap;
    const int nCell = nAvail / nColumns;
    const int nMinimum = nLabelWidth + nValueWidth;
    // The test for a positive minimum also guards the divisions by it below.
    if (nMinimum <= 0 || nAvail / nMinimum >= nColumns)
        return nCell; // all fit: the cells share the width
    const int nGapGiven = nGap;
    nGap = 1;
    // Retries with a gap of 1 until the count holds. A width of 200 with a minimum of 90 goes from
    // three columns to two and stays there; a width of 80 ends at zero. The count falls at each
    // round and stops at zero at the latest, so the loop ends.
    for (;;) {
        const int n = std::max((W - (nColumns - 1)) / nMinimum, 0);
        if (n >= nColumns)
            break;
        nColumns = n;
    }
    // Leftover width goes back into the gap, up to the one asked for: two columns of 90 in 200
    // leave 20, so a gap of 7 returns. A single column has no gap to share, and the test avoids a
    // division by zero.
    if (nColumns > 1)
        nGap = std::min(nGapGiven, (W - nColumns * nMinimum) / (nColumns - 1));
    return nMinimum;
}

// ---------------------------------------------------------------------------------------------
// Header: texts and colours

CString CBenchMarkWnd::GetFieldLabel(int nField)
{
    UINT nID = 0;
    switch (nField) {
    case BMF_PRICE: {
        const int t = m_pBenchmark != NULL ? m_pBenchmark->GetSymbolType() : 0;
        // Symbol types 2 to 4, 8 and 11 have their own label for the price.
        nID = (t >= 2 && t <= 4) || t == 8 || t == 11 ? 39030 : 39001;
        break;
    }
    case BMF_CHANGE:
        nID = 39045;
        break;
    case BMF_VOLUME:
        nID = 39031;
        break;
    case BMF_TIME:
        nID = 39029;
        break;
    case BMF_CHANGE_RATIO:
        nID = 39046;
        break;
    case BMF_TOTAL_VOLUME:
        nID = 39006;
        break;
    default:
        return CString();
    }
    return TickString(nID);
}

INT32 CBenchMarkWnd::GetFieldText(int nField, CString& strText)
{
    // The text starts as "--", and the raw value is returned beside it. Callers use the raw value
    // for colours, marks and differences, so the text never has to be parsed back.
    strText = kBenchMarkNoValue;
    CStockKey* pKey = m_pBenchmark;
    if (pKey == NULL)
        return OVSTOCK_NOVALUE;
    auto volume = [&](double dValue, BOOL bAdaptive) {
        char szID[OVSTOCK_MAXID + 1] = {0};
        pKey->GetID(szID);
        // A missing reference quantity counts as 0, and a missing or zero lot size as 1.
        const INT32 nRefQty = pKey->GetField(BMF_PRE_TOTAL_VOLUME);
        const INT32 nLot = pKey->GetField(BMF_LOT_SIZE);
        FormatVolumeField(szID, pKey->GetSymbolType(), pKey->GetSubType(), strText, dValue, nField,
                          HasValue(nRefQty) ? nRefQty : 0, HasValue(nLot) && nLot != 0 ? nLot : 1, NULL, bAdaptive);
    };
    switch (nField) {
    case BMF_PRICE: {
        // Type 17 shows its bid in the price cell.
        const int f = pKey->GetSymbolType() == 17 ? BMF_BID : BMF_PRICE;
        const INT32 v = pKey->GetField(f);
        // A price of zero is shown as "--" but still returned as zero, which is why colouring and
        // marks test for zero again.
        if (v != 0 && HasValue(v))
            pKey->GetFieldString(f, strText, 0);
        else
            strText = kBenchMarkNoValue;
        return v;
    }
    case BMF_CHANGE:
    case BMF_CHANGE_RATIO:
    case 117:
    case 118:
    case 119: {
        const INT32 v = pKey->GetField(nField);
        // Unlike the price, zero is a genuine value here and is printed.
        if (HasValue(v))
            pKey->GetFieldString(nField, strText, nField == BMF_CHANGE ? 1 : 0);
        else
            strText = kBenchMarkNoValue;
        return v;
    }
    case BMF_TIME:
        pKey->GetFieldString(nField, strText, 0);
        return pKey->GetField(nField);
    case BMF_VOLUME:
    case BMF_TOTAL_VOLUME: {
        const INT32 v = pKey->GetField(nField);
        if (!HasValue(v))
            strText = kBenchMarkNoValue;
        else
            volume(v, TRUE);
        return v;
    }
    case 40:
    case 41:
    case 42:
    case 43:
    case 97:
    case 98: {
        // The number formatted for these fields comes from the field's own text. The raw value
        // decides whether there is one, and it is what the caller gets back.
        CString strRaw;
        pKey->GetFieldString(nField, strRaw, 0);
        const INT32 v = pKey->GetField(nField);
        volume(HasValue(v) ? atof(strRaw) : VALUE_NOVALUE, FALSE);
        return v;
    }
    default:
        return OVSTOCK_NOVALUE;
    }
}

COLORREF CBenchMarkWnd::GetQuoteValueColor(int nField, INT32 nRaw, COLORREF crDefault)
{
    CStockKey* pKey = m_pBenchmark;
    switch (nField) {
    case BMF_PRICE: {
        const INT32 nPre = pKey->GetField(BMF_PRE_CLOSE);
        // Without a previous close or a price there is nothing to compare, so the caller's colour
        // is kept.
        if (nPre == 0 || !HasValue(nPre) || nRaw == 0 || !HasValue(nRaw))
            return crDefault;
        return GetColor(nRaw > nPre ? BMC_PRICE_UP : (nRaw < nPre ? BMC_PRICE_DOWN : BMC_PRICE_NORMAL));
    }
    case BMF_CHANGE:
        if (nRaw == 0 || !HasValue(nRaw))
            return GetColor(BMC_PRICE_NORMAL);
        return GetColor(nRaw > 0 ? BMC_PRICE_UP : BMC_PRICE_DOWN);
    case BMF_CHANGE_RATIO: {
        const CStockKeyFields fields(pKey);
        return GetChangeColor(&fields, GetFrameColorSet(this));
    }
    case BMF_VOLUME: {
        const int t = pKey->GetSymbolType();
        // For these types the latest price is compared with the one before it: 101 after 100 gives
        // the rising colour, and equal or missing prices the plain text colour. Other types take
        // the colour from the in/out field.
        if ((t >= 2 && t <= 4) || t == 11) {
            const INT32 nPrice = pKey->GetField(BMF_PRICE), nPre = pKey->GetField(BMF_PRE_PRICE1);
            if (HasValue(nPrice) && HasValue(nPre) && nPrice != nPre)
                return GetColor(nPrice > nPre ? BMC_PRICE_UP : BMC_PRICE_DOWN);
            return GetColor(BMC_TEXT);
        }
        switch (pKey->GetField(BMF_IN_OUT)) {
        case 0:
            return GetColor(BMC_TEXT);
        case 1:
            return GetColor(BMC_PRICE_DOWN);
        case 2:
            return GetColor(BMC_PRICE_UP);
        default:
            return crDefault;
        }
    }
    default:
        return GetColor(BMC_TEXT);
    }
}

// ---------------------------------------------------------------------------------------------
// Header: drawing

int CBenchMarkWnd::CellRects(const CRect& rcArea, int nTop, int nBottom, int nCell, int nGap, int nFit,
                             CRect* pCells)
{
    // The caller's array must hold three cells. For an area from 0 to 200 with cells of 90, a gap
    // of 7 and two that fit, the cells are 0 to 90, 97 to 187 and a cut-off third from 194 to 200.
    // With none that fits, the first cell takes the whole width.
    int x = rcArea.left, n = 0;
    for (int k = 0; k < 3 && x < rcArea.right; ++k) {
        if (k < nFit) {
            pCells[n++].SetRect(x, nTop, std::min<int>(x + nCell, rcArea.right), nBottom);
            x += nCell + nGap;
        }
        else {
            // The next cell takes what is left, the rest of the row is dropped.
            pCells[n++].SetRect(x, nTop, rcArea.right, nBottom);
            break;
        }
    }
    return n;
}

BOOL CBenchMarkWnd::DrawTitle(CDC* pDC, CRect& rcOut, const CRect& rcArea)
{
    rcOut.SetRectEmpty();
    CTickModeData* pMode = GetTickModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetLargerFont(0) : NULL;
    CColorSet* pColors = GetFrameColorSet(this);
    if (pDC == NULL || pFont == NULL || m_pBenchmark == NULL || pColors == NULL)
        return FALSE;
    char szID[OVSTOCK_MAXID + 1] = {0};
    m_pBenchmark->GetID(szID);
    CString strText;
    GetSymbolDisplayName(strText, szID, pMode->GetShowSymbolID());
    const COLORREF crTitle = GetSymbolColor(szID, pColors);
    const CSize sz = pFont->MeasureText(pDC, strText);
    if (rcArea.Height() < sz.cy)
        return FALSE; // no room for the title
    rcOut.SetRect(rcArea.left, rcArea.top, rcArea.left + sz.cx, rcArea.top + sz.cy);
    // A title wider than the area is cut at the right edge.
    if (rcArea.Width() < sz.cx)
        rcOut.right = rcArea.right;
    const COLORREF crOld = pDC->GetTextColor();
    DrawCellText(pDC, pFont, rcOut, strText, crTitle, GetColor(BMC_BG), DT_LEFT, kBenchMarkSample);
    if (m_bTitleHover) {
        // The underline sits one row below the text, in the gap that the caller leaves under the
        // title.
        pDC->FillSolidRect(rcOut.left, rcOut.top + sz.cy + 1, rcOut.Width(), 1, crTitle);
        // FillSolidRect changes the context's background colour, so the header's is set again.
        pDC->SetBkColor(GetColor(BMC_BG));
    }
    // The quote cells read this colour as their default, so the one the caller selected has to
    // come back.
    pDC->SetTextColor(crOld);
    return TRUE;
}

BOOL CBenchMarkWnd::DrawQuoteGrid(CDC* pDC, CRect& rcOut, const CRect& rcArea)
{
    rcOut.SetRectEmpty();
    if (pDC == NULL || m_pBenchmark == NULL || GetFrameColorSet(this) == NULL)
        return FALSE;
    int nLabel = 0, nValue = 0, nLabelH = 0, nValueH = 0;
    // Column widths are shared with the order book, while the row height comes from the quote
    // cells alone.
    if (!MeasureQuoteColumns(pDC, nLabel, nValue) || !MeasureQuoteCells(pDC, TRUE, nLabelH, nValueH))
        return FALSE;
    const int nRow = std::max(nLabelH, nValueH);
    int nGap = GetDigitWidth(pDC, TRUE), nFit = 3;
    const int nCell = FitColumns(nLabel, nValue, nGap, nFit);
    for (int r = 0; r < 2; ++r) {
        const int nTop = rcArea.top + r * nRow;
        // A row that does not fit completely is left out.
        if (nTop + nRow > rcArea.bottom)
            break;
        CRect cells[3];
        const int n = CellRects(rcArea, nTop, nTop + nRow, nCell, nGap, nFit, cells);
        for (int k = 0; k < n; ++k)
            DrawQuoteCell(pDC, cells[k], kQuoteFields[r][k], nLabel, nValue);
    }
    // Both rows are counted even if one was left out, so the blocks below keep their place.
    rcOut.SetRect(rcArea.left, rcArea.top, rcArea.right, rcArea.top + 2 * nRow);
    return TRUE;
}

void CBenchMarkWnd::DrawQuoteCell(CDC* pDC, const CRect& rcCell, int nField, int nLabelWidth, int nValueWidth)
{
    CFontEntry* pText = GetHeaderFont(0);
    CFontEntry* pDigit = GetHeaderFont(1);
    if (pDC == NULL || pText == NULL || pDigit == NULL || m_pBenchmark == NULL || GetFrameColorSet(this) == NULL)
        return;
    const COLORREF crBack = GetColor(BMC_BG);
    const CRect rcLabel(rcCell.left, rcCell.top, std::min<int>(rcCell.left + nLabelWidth, rcCell.right),
                        rcCell.bottom);
    DrawCellText(pDC, pText, rcLabel, GetFieldLabel(nField), GetColor(BMC_TEXT), crBack, DT_LEFT, kBenchMarkSample);
    CRect rcValue(rcCell.right - nValueWidth, rcCell.top, rcCell.right, rcCell.bottom);
    // In a narrow cell the label wins: with widths of 40 and 72, a cell of 100 would start the
    // value at 28, inside the label, so it starts at 40 and goes without its mark.
    const bool bFits = rcValue.left >= rcLabel.right;
    if (!bFits)
        rcValue.left = rcLabel.right;
    if (rcValue.left >= rcValue.right)
        return;
    CString strText;
    const INT32 nRaw = GetFieldText(nField, strText);
    // The context's text colour, selected by DrawHeaderAndChart, is the fallback.
    const COLORREF crValue = GetQuoteValueColor(nField, nRaw, pDC->GetTextColor());
    CRect rcText(rcValue);
    if (bFits && nField == BMF_PRICE) {
        const int sw = pDigit->MeasureText(pDC, "s").cx;
        const CRect rcMark(rcValue.right - sw, rcValue.top, rcValue.right, rcValue.bottom);
        // The strip at the right is kept free even when no mark is drawn, so the digits do not
        // shift when one appears.
        rcText.right = rcMark.left;
        if (nRaw != 0 && HasValue(nRaw)) {
            const INT32 nPre = m_pBenchmark->GetField(BMF_PRE_PRICE1);
            const int h = pDigit->MeasureText(pDC, "9").cy;
            // The settlement mark takes precedence. Otherwise the price is compared with the one
            // before it: equal gives a flat mark, a difference an arrow.
            if (m_pBenchmark->GetField(BMF_SETTLEMENT) == 49)
                DrawCellText(pDC, pDigit, rcMark, "s", GetColor(BMC_PRICE_NORMAL), crBack, DT_RIGHT, "s");
            else if (nPre != 0 && HasValue(nPre)) {
                if (nRaw == nPre)
                    DrawFlatMark(pDC, GetColor(BMC_PRICE_NORMAL), rcMark.left, rcMark.top + (rcMark.Height() - h / 2) / 2,
                                 rcMark.Width(), h / 2);
                else
                    DrawArrowMark(pDC, nRaw > nPre, GetColor(nRaw > nPre ? BMC_PRICE_UP : BMC_PRICE_DOWN), rcMark.left,
                                  rcMark.top, rcMark.Width(), h, rcMark.Height());
            }
        }
    }
    else if (bFits && nField == BMF_CHANGE && nRaw != 0 && HasValue(nRaw)) {
        // The triangle's side is about two thirds of the digit height, rounded down: a height of
        // 15 gives 9. It points by the sign of the change, and the text area starts to its right.
        const int w = (int)(0.66666 * pDigit->MeasureText(pDC, "999").cy);
        const int y = rcValue.top + (rcValue.Height() - w) / 2;
        DrawTriangleMark(pDC, CRect(rcValue.left, y, rcValue.left + w, y + w), crValue, nRaw > 0);
        rcText.left += w;
    }
    DrawCellText(pDC, pDigit, rcText, strText, crValue, crBack, DT_RIGHT, kBenchMarkSample);
}

void CBenchMarkWnd::DrawOrderBookCell(CDC* pDC, const CRect& rcCell, const CString& strText, COLORREF crText)
{
    CFontEntry* pDigit = GetHeaderFont(1);
    if (pDC == NULL || pDigit == NULL)
        return;
    DrawCellText(pDC, pDigit, rcCell, strText, crText, GetColor(BMC_BG), DT_RIGHT, kBenchMarkSample);
}

BOOL CBenchMarkWnd::DrawOrderBook(CDC* pDC, CRect& rcOut, const CRect& rcArea)
{
    rcOut.SetRectEmpty();
    CFontEntry* pText = GetHeaderFont(0);
    if (pDC == NULL || pText == NULL || m_pBenchmark == NULL || GetFrameColorSet(this) == NULL)
        return FALSE;
    int nLabel = 0, nValue = 0;
    if (!MeasureQuoteColumns(pDC, nLabel, nValue))
        return FALSE;
    const int nRow = MeasureTextHeight(pDC);
    if (nRow <= 0)
        return FALSE;
    int nGap = GetDigitWidth(pDC, TRUE), nFit = 3;
    // Same widths, gap and column count as in the quote grid, which keeps the two blocks aligned.
    const int nCell = FitColumns(nLabel, nValue, nGap, nFit);
    BookTexts t;
    GetBookTexts(this, t);
    const COLORREF crText = GetColor(BMC_TEXT), crBack = GetColor(BMC_BG);
    // Row 0 holds the titles, rows 1 to 3 bids, asks and trades, row 4 the differences.
    for (int r = 0; r < 5; ++r) {
        const int nTop = rcArea.top + r * nRow;
        if (nTop + nRow > rcArea.bottom)
            break;
        CRect cells[3];
        const int n = CellRects(rcArea, nTop, nTop + nRow, nCell, nGap, nFit, cells);
        for (int k = 0; k < n; ++k) {
            const CRect& rc = cells[k];
            if (r == 0) {
                DrawCellText(pDC, pText, rc, TickString(kBookTitles[k]), crText, crBack, DT_RIGHT, kBenchMarkSample);
                continue;
            }
            CString strValue;
            COLORREF crValue;
            if (r <= 3) {
                strValue = t.values[r - 1][k];
                crValue = GetColor(kBookRowColors[r - 1]);
            }
            else {
                strValue = t.diff[k];
                crValue = GetColor(t.diffSign[k] > 0 ? BMC_PRICE_UP : (t.diffSign[k] < 0 ? BMC_PRICE_DOWN : BMC_PRICE_NORMAL));
            }
            // Only the first column carries a row label; in the others the value has the whole
            // cell.
            if (k > 0) {
                DrawOrderBookCell(pDC, rc, strValue, crValue);
                continue;
            }
            // The first cell: the row's label, its value in the value column.
            const CRect rcLabel(rc.left, rc.top, std::min<int>(rc.left + nLabel, rc.right), rc.bottom);
            DrawCellText(pDC, pText, rcLabel, TickString(kBookRows[r - 1]), crText, crBack, DT_LEFT, kBenchMarkSample);
            // The value is right-aligned in its column but does not start before the label ends.
            // If nothing is left, it is not drawn.
            const CRect rcValue(std::max<int>(rc.right - nValue, rcLabel.right), rc.top, rc.right, rc.bottom);
            if (rcValue.left < rcValue.right)
                DrawOrderBookCell(pDC, rcValue, strValue, crValue);
        }
    }
    // Counts all five rows, including any left out for lack of room, so the chart's top stays the
    // same.
    rcOut.SetRect(rcArea.left, rcArea.top, rcArea.right, rcArea.top + 5 * nRow);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Mouse and symbol text

void CBenchMarkWnd::UpdateTitleHover(CPoint pt)
{
    if (m_hWnd == NULL)
        return;
    // Windows drops a leave request once it has been delivered, so it is made again with each
    // mouse move. Without it the underline would stay when the cursor leaves the window from the
    // title.
    TRACKMOUSEEVENT tme;
    memset(&tme, 0, sizeof(tme));
    tme.cbSize = sizeof(tme);
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = m_hWnd;
    tme.dwHoverTime = 1;
    ::TrackMouseEvent(&tme);
    const BOOL bHover = m_pBenchmark != NULL && m_rcTitle.PtInRect(pt);
    // Repaints only when the state flips, not at each mouse move.
    if (bHover == m_bTitleHover)
        return;
    m_bTitleHover = bHover;
    InvalidateRect(m_rcTitle, FALSE);
    UpdateWindow();
}

void CBenchMarkWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    UpdateTitleHover(point);
    CTickChildWnd::OnMouseMove(nFlags, point);
}

LRESULT CBenchMarkWnd::OnMouseLeave(WPARAM, LPARAM)
{
    if (m_bTitleHover) {
        m_bTitleHover = FALSE;
        InvalidateRect(m_rcTitle, FALSE);
        UpdateWindow();
    }
    return 1;
}

BOOL CBenchMarkWnd::HandTitleSymbol(CPoint pt, BOOL bMainFrame)
{
    // Returns TRUE only if the symbol was really handed to the pane, which lets the double click
    // fall back to the base class in the other cases.
    if (m_pBenchmark == NULL || GetTickModeData() == NULL || !m_rcTitle.PtInRect(pt))
        return FALSE;
    char szID[OVSTOCK_MAXID + 1] = {0};
    m_pBenchmark->GetID(szID);
    CPaneWnd* pPane = m_pOwner != NULL ? m_pOwner->GetPaneWnd() : NULL;
    if (szID[0] == '\0' || pPane == NULL)
        return FALSE;
    pPane->SetPageSymbol(szID, bMainFrame);
    return TRUE;
}

void CBenchMarkWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The result is ignored: the base class gets the click whether or not it hit the title.
    HandTitleSymbol(point, FALSE);
    CTickChildWnd::OnLButtonDown(nFlags, point);
}

void CBenchMarkWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // Windows sends the first click of a double click as an ordinary button press, so the pane has
    // already been given the symbol with FALSE when this passes TRUE.
    if (HandTitleSymbol(point, TRUE))
        return;
    CTickChildWnd::OnLButtonDblClk(nFlags, point);
}

BOOL CBenchMarkWnd::SetModeSymbol(LPCTSTR pszText, BOOL bForce)
{
    CTickModeData* pMode = GetTickModeData();
    if (pszText == NULL || *pszText == '\0' || pMode == NULL)
        return FALSE;
    // A locked symbol is left alone unless the caller forces the change.
    if (pMode->GetLockSymbol() != 0 && !bForce)
        return FALSE;
    CString strNow;
    pMode->GetSymbol(strNow);
    // The same symbol, compared without regard to case, is not set again unless forced, yet the
    // call still reports TRUE.
    if (bForce || strNow.CompareNoCase(pszText) != 0) {
        pMode->SetActiveSymbol(pszText, TRUE, FALSE);
        if (m_hWnd != NULL) {
            Invalidate(FALSE);
            UpdateWindow();
        }
    }
    return TRUE;
}

LRESULT CBenchMarkWnd::OnSymbolText(WPARAM wParam, LPARAM)
{
    // wParam carries a pointer to the text, so the sender has to keep the string alive until this
    // handler is done. The change is not forced, so a locked symbol stays.
    LPCTSTR pszText = reinterpret_cast<LPCTSTR>(wParam);
    if (pszText != NULL && *pszText != '\0')
        SetModeSymbol(pszText, FALSE);
    return 0;
}
