/*
 * Draws up to three series of a stock's tick list as lines over the trading session, with value
 * labels, hour labels and an optional opening band above the main area. Recalc fills m_series from
 * the stock key and the mode data. Paint then works out the plot, band and main rectangles, and
 * the hit tests, coordinate conversions and floating labels read these later, so they hold the
 * geometry of the last paint. The chart type lives in the mode data and is changed by tabs,
 * stepping and the rotation timer; whoever changes it must call Recalc and invalidate. Types count
 * from 1, while chart ids and tab data count from 0.
 */
#include "BidAskChart.h"

#include "BackBuffer.h"
#include "BidAskModeData.h"
#include "BidAskPaneWnd.h"
#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "KNProxyApi.h"
#include "PaneRecord.h"
#include "ToolMgr.h"
#include "ovStock.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include "Utility.h"

namespace {

// Entry numbers in the frame's colour set, passed to Color().
enum
{
    kColorBG = 20,
    kColorText = 21,
    kColorBuy = 28,
    kColorSell = 29,
    kColorChartBG = 41,
    kColorBorder = 70,
    kColorGrid = 73,
    kColorTimeLabel = 74,
    kColorBuyInspect = 76,
    kColorSellInspect = 77,
    kColorTrade = 78,
};

// Indexed by series number, so the order must match m_series.m_series: 0 buy, 1 sell, 2 trade.
const int kSeriesColors[3] = {kColorBuy, kColorSell, kColorTrade};

// One buffer is shared by all charts. That works because Paint fills the whole client area first,
// so nothing left by another chart shows through.
CBackBuffer& ChartBuffer()
{
    static CBackBuffer s_buffer;
    return s_buffer;
}

// Decides between one decimal and none on the axis labels: 2.5 has a fraction, 3.0 has none.
BOOL HasFraction(double d)
{
    return d != std::trunc(d);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CBidAskChildWnd

IMPLEMENT_DYNCREATE(CBidAskChildWnd, CToolPaneBase)

BEGIN_MESSAGE_MAP(CBidAskChildWnd, CToolPaneBase)
    ON_WM_CREATE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CBidAskChildWnd::CBidAskChildWnd() : m_pCreateMode(NULL), m_nValue(0)
{
}

CBidAskChildWnd::~CBidAskChildWnd()
{
}

// The window object deletes itself when its window is gone, so it must be created on the heap and
// not be used or deleted by its creator after that.
void CBidAskChildWnd::PostNcDestroy()
{
    delete this;
}

// The create parameter must be a CBidAskModeData pointer or NULL, as the cast is unchecked. It is
// stored before the base class runs, so GetModeData already has a fallback during creation.
int CBidAskChildWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    m_pCreateMode = static_cast<CBidAskModeData*>(lpcs->lpCreateParams);
    return CToolPaneBase::OnCreate(lpcs);
}

// Marks the window as painted without drawing; otherwise Windows would keep sending WM_PAINT.
// Derived windows that show something handle the message themselves.
void CBidAskChildWnd::OnPaint()
{
    ValidateRect(NULL);
}

// The pane is expected two levels up. NULL when that window is missing or of another class, so
// callers must check.
CBidAskPaneWnd* CBidAskChildWnd::PaneOf(const CWnd* pCell)
{
    return dynamic_cast<CBidAskPaneWnd*>(GetGrandParentWnd(pCell));
}

// The pane's current mode data takes precedence; the pointer given at creation serves while no
// pane or no mode data can be found. The result may still be NULL.
CBidAskModeData* CBidAskChildWnd::ModeDataOf(const CWnd* pCell, CBidAskModeData* pCreateMode)
{
    if (CBidAskPaneWnd* pPane = PaneOf(pCell))
        if (CBidAskModeData* pMode = pPane->GetBidAskModeData())
            return pMode;
    return pCreateMode;
}

COLORREF CBidAskChildWnd::ColorOf(const CWnd* pCell, int nEntry)
{
    CColorSet* pColors = GetFrameColorSet(const_cast<CWnd*>(pCell));
    return pColors != NULL ? pColors->GetColor(nEntry) : RGB(0, 0, 0);
}

// Runs the paint function into the shared buffer and copies the result to the window in one step,
// which avoids flicker. A negative cxCopy copies the full width, any other value just that many
// columns from the left.
void CBidAskChildWnd::PaintBuffered(CWnd* pWnd, CBackBuffer& buffer, int cxCopy,
                                    const std::function<void(CDC*, const CRect&)>& paint)
{
    // Constructed before the empty check, because CPaintDC is what validates the update region;
    // returning without it would bring WM_PAINT back again and again.
    CPaintDC dc(pWnd);
    CRect rc;
    pWnd->GetClientRect(&rc);
    if (rc.IsRectEmpty())
        return;
    CDC* pMem = buffer.GetDC(rc.Width(), rc.Height(), FALSE);
    if (pMem == NULL)
    {
        // Without a buffer the window is painted directly, in full width whatever cxCopy says.
        paint(&dc, rc);
        return;
    }
    paint(pMem, rc);
    dc.BitBlt(0, 0, cxCopy >= 0 ? cxCopy : rc.Width(), rc.Height(), pMem, 0, 0, SRCCOPY);
}

CBidAskPaneWnd* CBidAskChildWnd::GetPane() const
{
    return PaneOf(this);
}

CBidAskModeData* CBidAskChildWnd::GetModeData() const
{
    return ModeDataOf(this, m_pCreateMode);
}

CStockKey* CBidAskChildWnd::GetStockKey() const
{
    CBidAskPaneWnd* pPane = GetPane();
    return pPane != NULL ? pPane->GetStockKey() : NULL;
}

CColorSet* CBidAskChildWnd::GetColors() const
{
    return GetFrameColorSet(const_cast<CBidAskChildWnd*>(this));
}

COLORREF CBidAskChildWnd::Color(int nEntry) const
{
    return ColorOf(this, nEntry);
}

// ---------------------------------------------------------------------------------------------
// CBidAskChart

IMPLEMENT_DYNCREATE(CBidAskChart, CBidAskChildWnd)

BEGIN_MESSAGE_MAP(CBidAskChart, CBidAskChildWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CBidAskChart::CBidAskChart() : m_bRotate(FALSE)
{
}

CBidAskChart::~CBidAskChart()
{
}

BOOL CBidAskChart::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps the copy from the back buffer from painting over the tab strip and the two floating
    // labels, which are child windows.
    cs.style |= WS_CLIPCHILDREN;
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
    return CBidAskChildWnd::PreCreateWindow(cs);
}

int CBidAskChart::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CBidAskChildWnd::OnCreate(lpcs) == -1)
        return -1;
    // Created with an empty rectangle; OnSize places it through ShowTabStrip. It must exist before
    // RebuildTabs and the colour and font calls below.
    if (!m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), m_hWnd, IDC_BIDASK_TABSTRIP))
        return -1;
    m_tabs.ShowRotateButton(TRUE);
    // Both labels are created without WS_VISIBLE and appear when ShowValueLabel positions them.
    m_valueLabel.Create(WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), this, IDC_BIDASK_VALUELABEL);
    m_timeLabel.Create(WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), this, IDC_BIDASK_VALUELABEL);
    RebuildTabs();
    ApplyTabColors();
    if (CFontEntry* pFont = TextFont())
        m_tabs.SetTabFont(pFont->GetSafeHandle());
    CBidAskModeData* pMode = GetModeData();
    // The cycle time is in seconds: 8 gives a timer of 8000 ms. Zero, a negative value or missing
    // mode data gives 5 seconds.
    const int nCycle = pMode != NULL && pMode->GetCycleTime() > 0 ? pMode->GetCycleTime() : 5;
    // The timer starts even when rotation is off, and OnTimer ignores its ticks then. That lets
    // the strip's rotate button switch rotation on by changing the flag alone.
    SetTimer(kBidAskRotateTimer, (UINT)nCycle * 1000, NULL);
    m_bRotate = pMode != NULL && pMode->GetRotate() != 0;
    m_tabs.SetTabRotate(m_bRotate);
    return 0;
}

void CBidAskChart::ApplyTabColors()
{
    CColorSet* pColors = GetColors();
    m_tabs.SetBKColor(pColors != NULL ? pColors->GetStyle() : 0, Color(kColorBG));
    m_valueLabel.SetColors(Color(kColorText), Color(kColorBG));
    m_timeLabel.SetColors(Color(kColorText), Color(kColorBG));
}

void CBidAskChart::OnSize(UINT nType, int cx, int cy)
{
    CBidAskChildWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    CBidAskModeData* pMode = GetModeData();
    ShowTabStrip(pMode != NULL && pMode->GetShowChart() && pMode->GetShowTab());
}

// Puts the strip along the bottom edge, or hides it and shrinks it to nothing. It also stays
// hidden when the client area is no taller than the strip itself.
void CBidAskChart::ShowTabStrip(BOOL bShow)
{
    if (m_tabs.GetSafeHwnd() == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    if (bShow && rc.Height() > kBidAskTabHeight)
    {
        ::MoveWindow(m_tabs.GetSafeHwnd(), 0, rc.bottom - kBidAskTabHeight, rc.Width(), kBidAskTabHeight, TRUE);
        ::ShowWindow(m_tabs.GetSafeHwnd(), SW_SHOW);
    }
    else
    {
        ::ShowWindow(m_tabs.GetSafeHwnd(), SW_HIDE);
        ::MoveWindow(m_tabs.GetSafeHwnd(), 0, 0, 0, 0, FALSE);
    }
}

// Fills ids with the charts to offer: the selected ones if both lists have entries, else the full
// chart list, else 0 to 9. A selection without a chart list is ignored. The result is never empty.
void CBidAskChart::GetChartList(CUIntArray& ids) const
{
    ids.RemoveAll();
    CBidAskModeData* pMode = GetModeData();
    if (pMode != NULL)
    {
        CUIntArray& chart = pMode->GetChartIDs();
        CUIntArray& select = pMode->GetSelectChartIDs();
        if (chart.GetSize() > 0 && select.GetSize() > 0)
            ids.Copy(select);
        else if (chart.GetSize() > 0)
            ids.Copy(chart);
    }
    if (ids.GetSize() == 0)
        for (UINT i = 0; i < 10; ++i)
            ids.Add(i);
}

void CBidAskChart::RebuildTabs()
{
    m_tabs.RemoveAllTabs();
    CUIntArray ids;
    GetChartList(ids);
    // The chart id is kept as the tab's data, and the caption is string 42030 plus the id. OnTimer
    // steps by tab position through GetChartList, so the tabs must be rebuilt whenever that list
    // changes.
    for (INT_PTR i = 0; i < ids.GetSize(); ++i)
        m_tabs.InsertTab((int)i, LoadResText(42030 + ids[i]), ids[i]);
    SelectCurrentTab();
}

// Finds the tab whose data plus 1 equals the type: type 5 selects the tab with data 4. A type
// without a tab selects the first one.
void CBidAskChart::SelectCurrentTab()
{
    CBidAskModeData* pMode = GetModeData();
    const int nType = pMode != NULL ? pMode->GetType() : 5;
    int nSel = 0;
    for (int i = 0; i < m_tabs.GetTabCount(); ++i)
        if ((int)m_tabs.GetTabData(i) + 1 == nType)
        {
            nSel = i;
            break;
        }
    // OnPaint calls this after every paint, so the comparison keeps an already correct tab from
    // being set again.
    if (m_tabs.GetTabCount() > 0 && m_tabs.GetCurSel() != nSel)
        m_tabs.SetCurSel(nSel, 0);
}

void CBidAskChart::ApplyRotate()
{
    CBidAskModeData* pMode = GetModeData();
    m_bRotate = pMode != NULL && pMode->GetRotate() != 0;
    m_tabs.SetTabRotate(m_bRotate);
    // SetTimer with the same id replaces the running timer, so a changed cycle time takes effect
    // from now. Switching rotation off leaves the timer running, and OnTimer then does nothing. A
    // true m_bRotate implies that pMode is not NULL.
    if (m_bRotate && m_hWnd != NULL)
    {
        const int nCycle = pMode->GetCycleTime() > 0 ? pMode->GetCycleTime() : 5;
        SetTimer(kBidAskRotateTimer, (UINT)nCycle * 1000, NULL);
    }
}

// Stores the type and nothing more; the series stays that of the old type until the caller runs
// Recalc.
void CBidAskChart::SetType(int nType)
{
    if (CBidAskModeData* pMode = GetModeData())
        pMode->SetType(nType);
}

void CBidAskChart::StepChart(int nStep)
{
    CUIntArray ids;
    GetChartList(ids);
    CBidAskModeData* pMode = GetModeData();
    if (pMode == NULL || ids.GetSize() == 0)
        return;
    const INT_PTR n = ids.GetSize();
    // Wraps in both directions. With ten charts, a step of -1 from index 0 gives (-1 % 10 + 10) %
    // 10 = 9. A current type that is not in the list leaves k at 0, so the step lands on the first
    // chart.
    INT_PTR k = 0;
    for (INT_PTR i = 0; i < n; ++i)
        if ((int)ids[i] + 1 == pMode->GetType())
            k = ((i + nStep) % n + n) % n;
    SetType((int)ids[k] + 1);
    Recalc();
    SelectCurrentTab();
    Invalidate(FALSE);
}

// Recomputes the series for the current type, frequency and ID. It does not repaint, and without
// mode data the previous series stays in place.
void CBidAskChart::Recalc()
{
    CBidAskModeData* pMode = GetModeData();
    if (pMode == NULL)
        return;
    m_series.Recompute(GetStockKey(), pMode->GetType(), pMode->GetFreq(), pMode->GetID());
}

void CBidAskChart::OnColorChange()
{
    ApplyTabColors();
    RefreshTool();
    Invalidate(FALSE);
}

void CBidAskChart::OnFontChange()
{
    if (CFontEntry* pFont = TextFont())
        m_tabs.SetTabFont(pFont->GetSafeHandle());
    Invalidate(FALSE);
}

void CBidAskChart::MarkPageModified()
{
    if (CBidAskPaneWnd* pPane = GetPane())
        pPane->MarkPageModified(1);
}

void CBidAskChart::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kBidAskRotateTimer)
    {
        CBidAskChildWnd::OnTimer(nIDEvent);
        return;
    }
    CBidAskPaneWnd* pPane = GetPane();
    CBidAskModeData* pMode = GetModeData();
    // Rotation pauses while the pane's menu is open. The timer itself goes on, so it resumes with
    // the first tick after the menu closes.
    if ((pPane != NULL && pPane->IsMenuOpen()) || pMode == NULL || !pMode->GetRotate())
        return;
    CUIntArray ids;
    GetChartList(ids);
    if (ids.GetSize() == 0)
        return;
    int nSel = m_tabs.GetCurSel();
    if (nSel < 0)
        nSel = 0;
    // Moves to the next tab and from the last back to the first: with ten charts, index 9 is
    // followed by (9 + 1) % 10 = 0. Unlike OnTabSelected, this path does not call
    // MarkPageModified.
    const int nNext = (nSel + 1) % (int)ids.GetSize();
    pMode->SetType((int)ids[nNext] + 1);
    if (pPane != NULL)
        pPane->Invalidate(FALSE);
    m_tabs.SetCurSel(nNext, 0);
    Recalc();
    Invalidate(FALSE);
}

// The strip reports through WM_COMMAND. Both the control id and the window handle are compared, so
// a menu command with the same number, whose lParam is 0, goes on to the base class.
BOOL CBidAskChart::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_BIDASK_TABSTRIP && lParam != 0 && (HWND)lParam == m_tabs.GetSafeHwnd())
    {
        if (HIWORD(wParam) == OVTAB_SELCHANGE)
            OnTabSelected();
        else if (HIWORD(wParam) == OVTAB_ROTATE)
        {
            if (CBidAskModeData* pMode = GetModeData())
            {
                pMode->SetRotate(pMode->GetRotate() ? 0 : 1);
                m_bRotate = pMode->GetRotate() != 0;
                m_tabs.SetTabRotate(m_bRotate);
            }
        }
        return TRUE;
    }
    return CBidAskChildWnd::OnCommand(wParam, lParam);
}

void CBidAskChart::OnTabSelected()
{
    const int nSel = m_tabs.GetCurSel();
    if (nSel < 0)
        return;
    // The tool's values are reset to zero while the old series is still in place, and the tool is
    // notified again below once the new series has been computed.
    ToolValueChanged(0, 0, 0, 0, 0);
    SetType((int)m_tabs.GetTabData(nSel) + 1);
    Recalc();
    Invalidate(FALSE);
    if (CBidAskPaneWnd* pPane = GetPane())
        pPane->Invalidate(FALSE);
    ToolNotify(1, 0);
    MarkPageModified();
}

// Recomputes the series after new ticks and returns the area to repaint; it does not invalidate
// anything itself. The rectangle is empty when there is no stock or no tick, the whole client area
// when the scale may have moved, and otherwise the strip holding the newest line segment.
void CBidAskChart::OnNewData(int nCode, CRect& rcRepaint)
{
    rcRepaint.SetRectEmpty();
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL || pKey->GetTickCurrentIndex(BA_TICK_LIST) <= 0)
        return;
    if (nCode == KNN_SYMBOLTICKLISTCHANGE)
        m_series.m_dMin = m_series.m_dMax = 0;
    // The range is remembered before Recalc: if the new tick changes the minimum or maximum, every
    // point moves and a partial repaint would mix two scales. An empty m_rcMain means there is no
    // layout yet to compute a strip from.
    const double dMin = m_series.m_dMin, dMax = m_series.m_dMax;
    Recalc();
    if (nCode == KNN_SYMBOLTICKLISTCHANGE || dMin != m_series.m_dMin || dMax != m_series.m_dMax || m_rcMain.IsRectEmpty())
    {
        GetClientRect(&rcRepaint);
        return;
    }
    // DrawTrailing redraws from the last bar boundary to the newest entry, so the strip starts
    // there. It is widened by 2 pixels on each side for the pen and then cut back to the main
    // area.
    const int nLast = m_series.m_nLastBoundary >= 0 ? m_series.m_nLastBoundary : 0;
    rcRepaint = m_rcMain;
    rcRepaint.left = EntryX(nLast);
    rcRepaint.right = EntryX(m_series.GetCount() - 1) + 1;
    rcRepaint.InflateRect(2, 0);
    rcRepaint.IntersectRect(rcRepaint, m_rcMain);
}

// Takes the newest value of series 2 together with the stock's date, which becomes 0 when the
// field has no value. Returns FALSE and leaves the outputs untouched when the series is empty.
BOOL CBidAskChart::GetNewestPoint(double& dValue, int& nDate, int& nIndex)
{
    const int n = m_series.GetCount();
    if (n <= 0)
        return FALSE;
    nIndex = n - 1;
    dValue = m_series.m_series[2][nIndex];
    CStockKey* pKey = GetStockKey();
    nDate = pKey != NULL ? pKey->GetField(3) : 0;
    if (nDate == OVSTOCK_NOVALUE)
        nDate = 0;
    return TRUE;
}

void CBidAskChart::FollowNewest(BOOL bEnable)
{
    double dValue = 0;
    int nDate = 0, nIndex = 0;
    if (!bEnable || !GetNewestPoint(dValue, nDate, nIndex))
        return;
    ToolValueChanged(1, 1, dValue, nDate, nIndex);
    ToolNotify(1, 1);
    // Set after the newest point has reached the tool; an empty series returns earlier and leaves
    // the flag as it was.
    m_bFollowNewest = TRUE;
}

void CBidAskChart::ReattachInspector()
{
    if (IsToolHere())
    {
        // The tool is ended first and then attached again at the newest point. If the series is
        // empty it stays ended.
        EndTool();
        double dValue = 0;
        int nDate = 0, nIndex = 0;
        if (GetNewestPoint(dValue, nDate, nIndex))
        {
            NotifyTool(1);
            ToolValueChanged(1, 0, dValue, nDate, nIndex);
            ToolNotify(1, 1);
            m_bFollowNewest = TRUE;
        }
    }
    Invalidate(FALSE);
}

void CBidAskChart::OnLButtonDown(UINT nFlags, CPoint point)
{
    CToolMgr* pTools = GetToolMgr();
    if (pTools != NULL && pTools->GetCurrentToolType() != TOOL_POINTER)
    {
        // With a tool other than the pointer, the chart takes over tracking even when the click
        // misses the plot; a value is sent just when the point lies in a panel. The base class
        // does not see such a click.
        pTools->SetTrackingWnd(this, TRUE);
        NotifyTool(1);
        ChartPos pos = {};
        const int nPanel = HitTestPanel(point, NULL, FALSE);
        if (nPanel >= 0 && PointToChart(nPanel, point, pos))
            ToolValueChanged(nPanel, 0, pos.value, pos.date, pos.time);
        return;
    }
    CBidAskChildWnd::OnLButtonDown(nFlags, point);
}

BOOL CBidAskChart::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The tools' cursor while a tool other than the pointer works here, else the arrow.
    CToolMgr* pTools = GetToolMgr();
    if (pTools == NULL || pTools->GetCurrentToolType() == TOOL_POINTER)
    {
        ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
        return TRUE;
    }
    return CBidAskChildWnd::OnSetCursor(pWnd, nHitTest, message);
}

// ---------------------------------------------------------------------------------------------
// Painting

CFontEntry* CBidAskChart::LabelFont() const
{
    CBidAskModeData* pMode = GetModeData();
    return pMode != NULL ? pMode->GetSmallerFont(1) : NULL;
}

CFontEntry* CBidAskChart::TextFont() const
{
    CBidAskModeData* pMode = GetModeData();
    return pMode != NULL ? pMode->GetFont(0) : NULL;
}

int CBidAskChart::LabelFontHeight() const
{
    CFontEntry* pFont = LabelFont();
    // Paint divides by this height, so the fallback of 12 also guards against a division by zero
    // when there is no font.
    return pFont != NULL && pFont->GetHeight() > 0 ? pFont->GetHeight() : 12;
}

int CBidAskChart::TextFontHeight() const
{
    CFontEntry* pFont = TextFont();
    return pFont != NULL && pFont->GetHeight() > 0 ? pFont->GetHeight() : 14;
}

int CBidAskChart::EntryX(int i) const
{
    CRect rcP = m_rcPlot;
    // Tick times are seconds and the scale is in minutes. The integer division puts all ticks of
    // one minute at the same x: 32459 (9:00:59) gives minute 540. An entry without a time goes to
    // the opening minute.
    const int t = m_series.Time(i);
    const double dMinute = t > 0 ? t / 60 : m_series.GetOpenMinute();
    return ScaleToPixel(dMinute, m_series.GetOpenMinute(), m_series.GetCloseMinute(), rcP.left, 0, rcP.right);
}

// Takes a raw series value, not one divided by GetDivisor(). The band has its own range, so the
// same value gets a different y there than in the main area.
int CBidAskChart::ValueY(double dValue, BOOL bBand) const
{
    if (bBand)
        return m_series.ValueToY(dValue, m_rcBand.top, m_rcBand.bottom, m_series.m_dOpenMin, m_series.m_dOpenMax);
    return m_series.ValueToY(dValue, m_rcMain.top, m_rcMain.bottom, m_series.m_dMin, m_series.m_dMax);
}

// Expects a value already divided by GetDivisor(), unlike ValueY.
CString CBidAskChart::FormatValue(double dShown) const
{
    CString str;
    str.Format(CBidAskSeries::IsWholeNumbers(m_series.GetType(), m_series.GetID()) ? "%.0f" : "%.1f", dShown);
    return str;
}

// Draws a label that ends 2 pixels left of the plot and is centred on y. The label font must
// already be selected, because the width comes from the DC's text metrics. Without bFraction the
// value is cut, not rounded: 12.7 shows as 12.
void CBidAskChart::DrawValueLabel(CDC* pDC, const CRect& rcClient, double dValue, int y, BOOL bFraction)
{
    CString str;
    if (bFraction)
        str.Format("%.1f", dValue);
    else
        str.Format("%d", (int)std::trunc(dValue));
    TEXTMETRIC tm;
    pDC->GetTextMetrics(&tm);
    const int h = LabelFontHeight();
    CRect rc(0, y - h / 2, m_rcPlot.left - 2, y - h / 2 + h);
    rc.left = rc.right - (str.GetLength() * tm.tmAveCharWidth + 6);
    // A label higher than the client area is dropped. One that sticks out on a single side is
    // pushed back in: with a client top of 0, height 12 and y = 3, the top of -3 moves to 0.
    if (rc.top < rcClient.top && rc.bottom > rcClient.bottom)
        return;
    if (rc.top < rcClient.top)
        rc.OffsetRect(0, rcClient.top - rc.top);
    else if (rc.bottom > rcClient.bottom)
        rc.OffsetRect(0, rcClient.bottom - rc.bottom);
    pDC->SetTextColor(Color(kColorText));
    pDC->DrawText(str, &rc, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void CBidAskChart::Paint(CDC* pDC, const CRect& rcClient, BOOL bPrinting)
{
    (void)bPrinting;
    pDC->FillSolidRect(&rcClient, Color(kColorBG));
    // Refreshed here because DrawSeries, DrawTrailing and OnNewData rely on it to tell finished
    // bars from the newest, unfinished one.
    m_series.m_nLastBoundary = m_series.LastBoundary();
    m_hourLabels.clear();
    CBidAskModeData* pMode = GetModeData();
    const BOOL bShowTab = pMode != NULL && pMode->GetShowTab();
    const int H = LabelFontHeight(), F0 = TextFontHeight();

    // Leaves room below the plot for the tab strip, if shown, and one and a half label heights for
    // the hour labels: 18 pixels with a height of 12.
    const int B = rcClient.bottom - (bShowTab ? kBidAskTabHeight : 0) - H * 3 / 2;
    const int R = rcClient.right - 18;
    const int nTop0 = F0 / 2 * 3;
    // One division per label height that fits, at most 3. With H = 12, nTop0 = 21 and B = 200, 179
    // / 12 = 14 is cut to 3.
    int nDiv = (B - nTop0) / H;
    if (nDiv > 3)
        nDiv = 3;
    // Half lines need at least 18 label heights, because the integer quotient must reach 3. With H
    // = 12 that is 216 pixels.
    const BOOL bHalf = (B - nTop0) / (6 * H) > 2;
    m_series.m_nDivisions = nDiv;
    m_rcBand.SetRectEmpty();
    // Too low for a single division: the rectangles are stored but nothing but the background is
    // drawn. GetPlotRect checks m_nDivisions and so refuses this layout to the tools.
    if (nDiv < 1)
    {
        m_rcPlot.SetRect(rcClient.left, nTop0, R, B);
        m_rcMain = m_rcPlot;
        return;
    }
    CFontEntry* pLabelFont = LabelFont();
    CFont* pOldFont = pLabelFont != NULL && pLabelFont->GetFont() != NULL ? pDC->SelectObject(pLabelFont->GetFont())
                                                                          : NULL;
    pDC->SetBkMode(TRANSPARENT);
    const double dMin = m_series.m_dMin, dMax = m_series.m_dMax;
    // The label column must fit the widest number. The opening maximum counts too, as it is
    // printed beside the band. A text of one character is measured as "00", so the plot's left
    // edge stays put between one and two digits.
    CString strMin = FormatValue(dMin), strMax = FormatValue(dMax > m_series.m_dOpenMax ? dMax : m_series.m_dOpenMax);
    if (strMin.GetLength() <= 1)
        strMin = "00";
    if (strMax.GetLength() <= 1)
        strMax = "00";
    const int cxMin = pDC->GetTextExtent(strMin).cx, cxMax = pDC->GetTextExtent(strMax).cx;
    const int L = (cxMin > cxMax ? cxMin : cxMax) + 6;

    m_rcPlot.SetRect(rcClient.left + L, F0 / 2, R, B);
    CRect rcDrawn = m_rcPlot;
    rcDrawn.right += 1;
    if (m_series.m_bBand)
    {
        m_rcBand = rcDrawn;
        // The band takes the top tenth and the main area begins where it ends: of 200 pixels, 20
        // go to the band and 180 to the main area.
        m_rcBand.bottom = m_rcBand.top + rcDrawn.Height() / 10;
        m_rcMain = rcDrawn;
        m_rcMain.top = m_rcBand.bottom;
    }
    else
        m_rcMain = rcDrawn;
    if (rcDrawn.Width() < 10 || rcDrawn.Height() <= 10)
    {
        if (pOldFont != NULL)
            pDC->SelectObject(pOldFont);
        return;
    }
    CRect rcFill = rcDrawn;
    rcFill.right += 1;
    pDC->FillSolidRect(&rcFill, Color(kColorChartBG));
    pDC->Draw3dRect(&rcFill, Color(kColorBorder), Color(kColorBorder));

    double dStep = (dMax - dMin) / nDiv;
    double dLo = dMin, dHi = dMax;
    // A flat range would put all labels on one value, so the axis runs from 0 in steps of 1
    // instead: three divisions give 0, 1, 2 and 3.
    if (dStep == 0)
    {
        dStep = 1;
        dLo = 0;
        dHi = nDiv;
    }
    // One choice for all labels, so they have the same number of decimals. A range of 0 to 9 in
    // three divisions has whole steps of 3, but with half lines the step of 1.5 asks for one
    // decimal.
    const BOOL bFraction = HasFraction(bHalf ? dStep / 2 : dStep);
    const int q = m_series.GetDivisor();
    // Labels are in divided units while ValueToY takes raw values, hence the multiplication by q.
    // It uses dLo and dHi, so the substitute scale of a flat range applies here too.
    auto mainY = [&](double dShown) {
        return m_series.ValueToY(dShown * q, m_rcMain.top, m_rcMain.bottom, dLo, dHi);
    };

    // The opening band's label and break mark.
    const int nLineWidth = pMode != NULL && pMode->GetLineWidth() > 0 ? pMode->GetLineWidth() : 1;
    if (m_series.m_bBand && H < m_rcBand.Height())
    {
        const double dOpen = m_series.m_dOpenMax != 0 ? m_series.m_dOpenMax : 10;
        DrawValueLabel(pDC, rcClient, dOpen, m_rcBand.top, bFraction);
        const int x = m_rcBand.left, h = m_rcBand.Height();
        // Erases the middle half of the axis beside the band, then draws four short strokes around
        // the gap. With h = 20 they lie 5, 9, 11 and 15 pixels below the band's top.
        pDC->FillSolidRect(x, m_rcBand.top + h / 4, 1, h / 2, Color(kColorBG));
        CPen pen(PS_SOLID, nLineWidth, Color(kColorText));
        CPen* pOld = pDC->SelectObject(&pen);
        const int mid = m_rcBand.top + h / 2;
        const int ys[4] = {m_rcBand.top + h / 4, mid - 1, mid + 1, m_rcBand.top + h * 3 / 4};
        for (int y : ys)
        {
            pDC->MoveTo(x - 3, y);
            pDC->LineTo(x + 4, y);
        }
        pDC->SelectObject(pOld);
    }
    DrawValueLabel(pDC, rcClient, dLo, m_rcMain.bottom - 1, bFraction);
    DrawValueLabel(pDC, rcClient, dHi, m_rcMain.top, bFraction);
    // With a band, the line at the maximum separates it from the main area and must be drawn.
    // Without one that line would fall on the chart's border, so it is left out.
    const int nLines = m_series.m_bBand ? nDiv : nDiv - 1;
    for (int k = 1; k <= nLines; ++k)
    {
        const double v = k * dStep + dLo;
        const int y = mainY(v);
        DrawDottedLine(pDC, m_rcMain.left, y, m_rcMain.right, y, 0xAA, Color(kColorGrid), Color(kColorChartBG));
        DrawValueLabel(pDC, rcClient, v, y, bFraction);
    }
    if (bHalf)
    {
        for (int k = 0; k < nDiv; ++k)
        {
            const double v = (k + 0.5) * dStep + dLo;
            const int y = mainY(v);
            DrawDottedLine(pDC, m_rcMain.left, y, m_rcMain.right, y, 0xAA, Color(kColorGrid), Color(kColorChartBG));
            DrawValueLabel(pDC, rcClient, v, y, bFraction);
        }
    }

    // Hour lines and their labels.
    if (m_series.GetSessionLength() > 0)
    {
        TEXTMETRIC tm;
        pDC->GetTextMetrics(&tm);
        const int nOpen = m_series.GetOpenMinute(), nClose = m_series.GetCloseMinute();
        int nLastRight = INT_MIN;
        // An opening at minute 540 and a close at 810 make k run from 0 to 13 - 9 = 4, with labels
        // from 9:00 to 13:00.
        for (int k = 0; k <= nClose / 60 - nOpen / 60; ++k)
        {
            const int x = ScaleToPixel(nOpen + 60 * k, nOpen, nClose, rcDrawn.left, 0, rcDrawn.right);
            if (x > m_rcMain.right)
                continue;
            if (k > 0)
                DrawDottedLine(pDC, x, rcDrawn.top + 1, x, rcDrawn.bottom - 1, 0xAA, Color(kColorGrid),
                               Color(kColorChartBG));
            CString str;
            str.Format("%d:00", nOpen / 60 + k);
            const int w = tm.tmAveCharWidth * 5;
            CRect rc(x - w / 2, rcDrawn.bottom + H / 2, x - w / 2 + w, rcDrawn.bottom + H / 2 + H);
            if (rc.left < rcClient.left)
                rc.OffsetRect(rcClient.left - rc.left, 0);
            else if (rc.right > rcClient.right)
                rc.OffsetRect(rcClient.right - rc.right, 0);
            // A label that would overlap the one before it is skipped, while its hour line stays.
            // INT_MIN lets the first label pass.
            if (rc.left < nLastRight)
                continue;
            pDC->SetTextColor(Color(kColorTimeLabel));
            pDC->DrawText(str, &rc, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
            m_hourLabels.push_back(rc.left);
            nLastRight = rc.right;
        }
    }
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
    DrawSeries(pDC);
    DrawTrailing(pDC);
}

// Draws each shown series through its bar boundaries up to the last one; DrawTrailing adds the
// piece to the newest entry. Both depend on the rectangles and m_nLastBoundary that Paint has just
// set.
void CBidAskChart::DrawSeries(CDC* pDC)
{
    const int nLast = m_series.m_nLastBoundary;
    const int n = m_series.GetCount();
    if (nLast < 0 || nLast >= n)
        return;
    CBidAskModeData* pMode = GetModeData();
    const int nWidth = pMode != NULL && pMode->GetLineWidth() > 0 ? pMode->GetLineWidth() : 1;
    // First values from this raw value up start in the opening band. With a divisor of 100 and a
    // maximum of 500.7 the limit is 100 * 500 = 50000.
    const double dBandFrom = m_series.GetDivisor() * std::trunc(m_series.m_dMax);
    for (int s = 0; s < 3; ++s)
    {
        if (!m_series.m_bShown[s])
            continue;
        CPen pen(PS_SOLID, nWidth, Color(kSeriesColors[s]));
        CPen* pOld = pDC->SelectObject(&pen);
        const std::vector<double>& v = m_series.m_series[s];
        for (int r = 0; r <= nLast; r = m_series.NextBoundary(r))
        {
            if (r == 0)
            {
                // Just entry 0 can lie in the band; later entries use the main scale, so the first
                // segment may run down out of the band.
                const BOOL bBand = m_series.m_bBand && v[0] >= dBandFrom;
                pDC->MoveTo(m_rcPlot.left, ValueY(v[0], bBand));
            }
            else if (r == n - 1 || m_series.Time(r - 1) < m_series.Time(r))
                pDC->LineTo(EntryX(r), ValueY(v[r], FALSE));
            if (r >= n)
                break;
        }
        pDC->SelectObject(pOld);
    }
}

void CBidAskChart::DrawTrailing(CDC* pDC)
{
    const int nLast = m_series.m_nLastBoundary;
    const int nNewest = m_series.GetCount() - 1;
    // Nothing is left to draw when the newest entry is itself the last boundary, since DrawSeries
    // has already reached it.
    if (nLast < 0 || nNewest <= nLast)
        return;
    if (m_series.GetFreq() == 5 && m_series.Time(nNewest) < 1)
        return;
    CBidAskModeData* pMode = GetModeData();
    const int nWidth = pMode != NULL && pMode->GetLineWidth() > 0 ? pMode->GetLineWidth() : 1;
    const double dBandFrom = m_series.GetDivisor() * std::trunc(m_series.m_dMax);
    for (int s = 0; s < 3; ++s)
    {
        if (!m_series.m_bShown[s])
            continue;
        const std::vector<double>& v = m_series.m_series[s];
        CPen pen(PS_SOLID, nWidth, Color(kSeriesColors[s]));
        CPen* pOld = pDC->SelectObject(&pen);
        // Repeats the start point DrawSeries used for entry 0, so the trailing line joins it while
        // the first bar is still open.
        const BOOL bBand = nLast == 0 && m_series.m_bBand && v[0] >= dBandFrom;
        pDC->MoveTo(nLast == 0 ? m_rcPlot.left : EntryX(nLast), ValueY(v[nLast], bBand));
        pDC->LineTo(EntryX(nNewest), ValueY(v[nNewest], FALSE));
        pDC->SelectObject(pOld);
    }
}

BOOL CBidAskChart::OnEraseBkgnd(CDC*)
{
    // Paint fills the whole client area, so erasing first would just add flicker.
    return TRUE;
}

void CBidAskChart::OnPaint()
{
    PaintBuffered(this, ChartBuffer(), -1, [this](CDC* pDC, const CRect& rc) { Paint(pDC, rc, FALSE); });
    // Brings the strip in line with a type that was changed in the mode data from outside this
    // window.
    SelectCurrentTab();
}

int CBidAskChart::DrawTo(CDC* pDC, int nScale)
{
    CRect rc;
    GetClientRect(&rc);
    Paint(pDC, rc, TRUE);
    CBidAskModeData* pMode = GetModeData();
    if (pMode != NULL && pMode->GetShowTab() && pMode->GetShowChart() && ::IsWindowVisible(m_tabs.GetSafeHwnd()))
    {
        CRect rcTab;
        ::GetWindowRect(m_tabs.GetSafeHwnd(), &rcTab);
        ScreenToClient(&rcTab);
        const int nSave = pDC->SaveDC();
        // The strip draws itself from its own origin, so the viewport is moved to its place in the
        // chart, multiplied by the scale. A scale of 0 or less counts as 1. SaveDC and RestoreDC
        // undo the move.
        pDC->SetViewportOrg(rcTab.left * (nScale > 0 ? nScale : 1), rcTab.top * (nScale > 0 ? nScale : 1));
        m_tabs.Draw(pDC->GetSafeHdc());
        pDC->RestoreDC(nSave);
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Tool framework

BOOL CBidAskChart::GetPlotRect(CRect& rc, int /*nPanel*/)
{
    // The right and bottom edges are taken off by one pixel. The plot is refused, with an empty
    // rectangle, when it is narrower than 10 pixels, lower than the label height or 10, or has no
    // division; the hit tests and conversions then fail too.
    rc = m_rcPlot;
    rc.right -= 1;
    rc.bottom -= 1;
    const int H = LabelFontHeight();
    if (rc.Width() < 10 || rc.Height() < (H > 10 ? H : 10) || m_series.m_nDivisions < 1)
    {
        rc.SetRectEmpty();
        return FALSE;
    }
    return TRUE;
}

// These keys are the ones FindPanel turns back into panel numbers, so both must change together.
// Returns 0 on success and -1 for an unknown panel.
int CBidAskChart::GetPanelKey(int nPanel, CString& strKey)
{
    if (nPanel == 0)
        strKey = "1";
    else if (nPanel == 1)
        strKey = "FIRST";
    else
        return -1;
    return 0;
}

int CBidAskChart::FindPanel(LPCTSTR pszName)
{
    if (pszName == NULL)
        return -1;
    if (strcmp(pszName, "1") == 0)
        return 0;
    if (strcmp(pszName, "FIRST") == 0)
        return 1;
    return -1;
}

int CBidAskChart::HitTestPanel(CPoint pt, PanelInfo* pInfo, BOOL bYOnly)
{
    CRect rcPlot;
    if (!GetPlotRect(rcPlot, 0) || m_series.GetCount() <= 0)
        return -1;
    // Moving x onto the plot's left edge leaves y alone to decide the panel.
    if (bYOnly)
        pt.x = m_rcPlot.left;
    if (!m_rcPlot.PtInRect(pt))
        return -1;
    int nPanel = -1;
    if (m_rcMain.PtInRect(pt))
        nPanel = 0;
    else if (m_rcBand.PtInRect(pt))
        nPanel = 1;
    if (nPanel >= 0 && pInfo != NULL && !GetPanelInfo(nPanel, *pInfo))
        return -1;
    return nPanel;
}

BOOL CBidAskChart::GetPanelInfo(int nPanel, PanelInfo& info)
{
    const int n = m_series.GetCount();
    CRect rcPlot;
    if (n <= 0 || (nPanel != 0 && nPanel != 1) || !GetPlotRect(rcPlot, nPanel))
        return FALSE;
    const CRect& rc = nPanel == 0 ? m_rcMain : m_rcBand;
    info.rect = rc;
    // Covers the x range of the entries, not of the whole session; the added 1 includes the newest
    // entry's own column.
    info.barSpan = CRect(EntryX(0), rc.top, EntryX(n - 1) + 1, rc.bottom);
    info.freq = m_series.GetFreq();
    return TRUE;
}

// Moves an index to a neighbouring bar boundary, so labels and inspected values belong to a bar.
// The newest entry is kept as it is even inside an unfinished bar. An empty series gives 0, which
// is not a valid entry, so callers compare with GetCount().
int CBidAskChart::SnapIndex(int nIndex) const
{
    const int nNewest = m_series.GetCount() - 1;
    if (nNewest < 0)
        return 0;
    if (nIndex >= nNewest)
        return nNewest;
    if (nIndex < 0)
        nIndex = 0;
    const int f = m_series.GetFreq();
    const int t = m_series.Time(nIndex);
    const int nOffset = t > 0 ? t / 60 - m_series.GetOpenMinute() : 0;
    // The second modulo keeps the remainder positive for ticks before the opening: an offset of -2
    // with f = 5 gives 3.
    const int nRem = ((nOffset % f) + f) % f;
    if (nRem != 0)
        nIndex = nRem < f / 2 ? m_series.PrevBoundary(nIndex) : m_series.NextBoundary(nIndex);
    if (nIndex < 0)
        nIndex = 0;
    if (nIndex > nNewest)
        nIndex = nNewest;
    return nIndex;
}

BOOL CBidAskChart::PointToChart(int nPanel, CPoint pt, ChartPos& pos)
{
    const int n = m_series.GetCount();
    CRect rcPlot;
    if (n <= 0 || !GetPlotRect(rcPlot, nPanel))
        return FALSE;
    // The bar-boundary entry nearest the point's x (ties to the earlier one).
    int nBest = -1, nBestDist = INT_MAX;
    for (int r = 0; r < n; r = m_series.NextBoundary(r))
    {
        if (r != 0 && !m_series.IsBoundary(r))
            continue;
        const int d = abs(EntryX(r) - pt.x);
        if (d < nBestDist)
        {
            nBest = r;
            nBestDist = d;
        }
    }
    // To the right of the newest entry the newest one is taken, even when it is no boundary.
    if (nBest < 0 || pt.x > EntryX(n - 1))
        nBest = pt.x > EntryX(n - 1) ? n - 1 : 0;
    pos.bar = nBest;
    // Holds the entry's index, not a clock time; OnLButtonDown hands it to the tool as such.
    pos.time = nBest;
    if (nPanel == 1)
        pos.value = m_series.YToValue(pt.y, m_rcBand.top, m_rcBand.bottom, m_series.m_dOpenMin, m_series.m_dOpenMax);
    else
        pos.value = m_series.YToValue(pt.y, m_rcMain.top, m_rcMain.bottom, m_series.m_dMin, m_series.m_dMax);
    CStockKey* pKey = GetStockKey();
    const INT32 nDate = pKey != NULL ? pKey->GetField(3) : 0;
    pos.date = nDate == OVSTOCK_NOVALUE ? 0 : nDate;
    // The price fields carry the three series at this entry, and close repeats the third. The
    // casts drop any fraction.
    pos.open = (INT32)m_series.m_series[0][nBest];
    pos.high = (INT32)m_series.m_series[1][nBest];
    pos.low = (INT32)m_series.m_series[2][nBest];
    pos.close = pos.low;
    return TRUE;
}

BOOL CBidAskChart::ChartToPoint(int nPanel, const ChartPos& pos, CPoint& pt)
{
    const int n = m_series.GetCount();
    if (n <= 0 || pos.bar < 0 || pos.bar >= n)
        return FALSE;
    // For this symbol entry 0 is placed at the opening minute whatever its tick time, so it lies
    // on the plot's left edge where DrawSeries starts the line.
    pt.x = pos.bar == 0 && m_series.GetID().CompareNoCase(kBidAskUnscaledSymbol) == 0
               ? ScaleToPixel(m_series.GetOpenMinute(), m_series.GetOpenMinute(), m_series.GetCloseMinute(),
                              m_rcPlot.left, 0, m_rcPlot.right)
               : EntryX(pos.bar);
    pt.y = ValueY(pos.value, nPanel == 1);
    return TRUE;
}

// Builds the inspector's lines in display order: time, name, unit heading, the series the type
// uses, and last the value under the cursor. A missing stock leaves the texts empty but keeps the
// lines.
int CBidAskChart::GetInspectItems(int /*nPanel*/, const ChartPos& pos, std::vector<InspectItem>& lines)
{
    lines.clear();
    const int i = SnapIndex(pos.bar);
    CStockKey* pKey = GetStockKey();
    const int nType = m_series.GetType();
    const BOOL bUnscaled = m_series.GetID().CompareNoCase(kBidAskUnscaledSymbol) == 0;
    auto add = [&](const CString& cap, const CString& text, int nColor) {
        InspectItem line;
        line.label = cap;
        line.text = text;
        line.colour = Color(nColor);
        lines.push_back(line);
    };
    CString strTime;
    if (pKey != NULL)
        pKey->GetTickFieldString(BA_TICK_LIST, i, BA_FIELD_TIME, strTime, 1);
    add(LoadResText(40202), strTime, kColorText);
    add(LoadResText(39016), pKey != NULL ? pKey->GetName() : CString(), kColorText);
    UINT nUnit = 0;
    if (nType == 2 || nType == 5 || (nType >= 7 && nType <= 10))
        nUnit = bUnscaled ? 40222 : 40219;
    else if (nType == 3 || nType == 6)
        nUnit = bUnscaled ? 40223 : 40220;
    else if (nType == 1 || nType == 4)
        nUnit = 40221;
    const int nCount = m_series.GetCount();
    auto value = [&](int s) {
        const double v = i >= 0 && i < nCount ? m_series.m_series[s][i] : 0;
        CString str;
        // Types 1 and 4 show hundredths, so 1234 becomes 12.34. The unscaled symbol shows other
        // types' raw values as whole numbers, and the rest are divided by 100. An index outside
        // the series shows as 0.
        if (nType == 1 || nType == 4)
            str.Format("%.2f", v * 0.01);
        else if (bUnscaled)
            str.Format("%.0f", v);
        else
            str.Format("%.2f", v / 100);
        return str;
    };
    if (nType >= 1 && nType <= 10)
    {
        add(nUnit != 0 ? LoadResText(nUnit) : CString(), CString(), kColorText);
        switch (nType)
        {
        case 2:
        case 5:
        case 3:
        case 6:
        {
            // The three captions have consecutive string ids starting at b, in the order of the
            // series.
            const UINT b = nType == 2 || nType == 5 ? 40203 : 40206;
            add(LoadResText(b), value(0), kColorBuyInspect);
            add(LoadResText(b + 1), value(1), kColorSellInspect);
            add(LoadResText(b + 2), value(2), kColorTrade);
            break;
        }
        case 1:
        case 4:
            add(LoadResText(40209), value(0), kColorBuy);
            add(LoadResText(40210), value(1), kColorSell);
            add(LoadResText(40211), value(2), kColorTrade);
            break;
        case 7:
        case 8:
            add(LoadResText(nType == 7 ? 40241 : 40243), value(0), kColorBuyInspect);
            add(LoadResText(nType == 7 ? 40242 : 40244), value(1), kColorSellInspect);
            break;
        default:
            // Types 9 and 10 show the third series alone, while 7 and 8 show the first two.
            add(LoadResText(nType == 9 ? 40245 : 40246), value(2), kColorTrade);
            break;
        }
    }
    add(LoadResText(39018), FormatValue(pos.value / m_series.GetDivisor()), kColorText);
    return (int)lines.size();
}

void CBidAskChart::FormatPositionText(int /*nPanel*/, const ChartPos& pos, CString& strText)
{
    const int i = SnapIndex(pos.bar);
    CStockKey* pKey = GetStockKey();
    CString strTime;
    if (pKey != NULL)
        pKey->GetTickFieldString(BA_TICK_LIST, i, BA_FIELD_TIME, strTime, 1);
    const int q = m_series.GetDivisor();
    double v[3] = {0, 0, 0};
    // The count check leaves the zeros in place for an empty series, where SnapIndex returns 0.
    for (int s = 0; s < 3 && i < m_series.GetCount(); ++s)
        v[s] = m_series.m_series[s][i] / q;
    // Both format strings must take two strings and then three floating-point numbers, in the
    // order passed below. The choice uses the same test as FormatValue.
    const CString strFormat = LoadResText(CBidAskSeries::IsWholeNumbers(m_series.GetType(), m_series.GetID()) ? 43759
                                                                                                            : 43758);
    strText.Format(strFormat, (LPCTSTR)(pKey != NULL ? pKey->GetName() : CString()), (LPCTSTR)strTime, v[0], v[1],
                   v[2]);
}

void CBidAskChart::ShowValueLabel(double dValue, int nPanel, const ChartPos& pos, COLORREF /*clr*/, BOOL bShow)
{
    if (!bShow || (nPanel != 0 && nPanel != 1))
    {
        m_valueLabel.SetWindowText("");
        m_timeLabel.SetWindowText("");
        m_valueLabel.ShowWindow(SW_HIDE);
        m_timeLabel.ShowWindow(SW_HIDE);
        // Repaints at once, so what the labels covered does not stay blank until the next message.
        UpdateWindow();
        return;
    }
    CFontEntry* pFont = LabelFont();
    CFont* pCFont = pFont != NULL ? pFont->GetFont() : NULL;
    const int i = SnapIndex(pos.bar);
    CString strTime;
    if (CStockKey* pKey = GetStockKey())
        pKey->GetTickFieldString(BA_TICK_LIST, i, BA_FIELD_TIME, strTime, 1);
    m_timeLabel.SetWindowText(strTime);
    // The rectangle starts with zero size, and its width is read after ShowValue has been given
    // it; centring under the entry must therefore come second.
    CRect rcTime(0, m_rcMain.bottom + 1, 0, 0);
    m_timeLabel.ShowValue(pCFont, rcTime);
    rcTime.OffsetRect(EntryX(i) - rcTime.Width() / 2, 0);
    const int q = m_series.GetDivisor();
    // Limits the raw value to the main range, whose bounds are multiplied by q. With q = 100 and a
    // maximum of 500, a value of 50500 becomes 49999, which FormatValue still rounds to 500.
    double v = dValue;
    if (v < q * m_series.m_dMin)
        v = q * m_series.m_dMin;
    if (v > q * m_series.m_dMax - 1)
        v = q * m_series.m_dMax - 1;
    m_valueLabel.SetWindowText(FormatValue(v / q));
    CRect rcValue(0, 0, 0, 0);
    m_valueLabel.ShowValue(pCFont, rcValue);
    const int y = ValueY(v, nPanel == 1);
    // Ends 2 pixels left of the plot and is centred on y, in line with the fixed labels of
    // DrawValueLabel.
    rcValue.OffsetRect(m_rcPlot.left - 2 - rcValue.Width(), y - rcValue.Height() / 2);
    m_timeLabel.SetWindowPos(NULL, rcTime.left, rcTime.top, rcTime.Width(), rcTime.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    m_valueLabel.SetWindowPos(NULL, rcValue.left, rcValue.top, rcValue.Width(), rcValue.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    UpdateWindow();
}
