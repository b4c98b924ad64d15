/*
 * Draws a point-and-figure chart as a grid of square boxes and turns mouse, scroll, zoom and
 * market events into changes of that grid. Layout derives the row and column counts from the
 * client area and must run before LoadData, which asks m_data for that many columns. Values are
 * integers in ten-thousandths. UpdateScrollBars then fixes the value range and the visible rows in
 * m_nTopValue, m_nBottomValue, m_nTopRow and m_nBottomRow, which painting, hit testing and the
 * tools all read. Quote notices go through LiveUpdate or a full reload, after which an active tool
 * may follow the newest column.
 */
#include "OXChartWnd.h"

#include <algorithm>
#include <cmath>

#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "FontMgr.h"
#include "FontSetting.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "PaneHost.h"
#include "PaneRecord.h"
#include "PaneWnd.h"
#include "QuoteNotice.h"
#include "ToolMgr.h"
#include "Utility.h"
#include "ovStock.h"

IMPLEMENT_DYNCREATE(COXChartWnd, CTABaseWnd)

BEGIN_MESSAGE_MAP(COXChartWnd, CTABaseWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_TIMER()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_COMMAND(8555, OnCommand8555)
END_MESSAGE_MAP()

namespace {

// Side of one box in pixels for zoom levels 0 to 4. DrawMark draws real crosses and circles from 4
// pixels up and plain strokes below that.
const int kBoxPixels[5] = {1, 2, 4, 8, 12};
const int kDefaultZoom = 3;

// Indices passed to CColorSet::GetColor.
enum
{
    kClrBG = 20,
    kClrText = 21,
    kClrPending = 27,
    kClrX = 28,
    kClrO = 29,
    kClrFrame = 70,
    kClrGrid = 73
};

// Key of the chart's one panel. Tool objects are looked up and drawn by frequency and this key, so
// GetPanelKey, HasRegressionObject and DrawChart must agree on it.
const char kPanelKey[] = "3";

// Tells whether a price has no fraction: 10000 * 0.0001 = 1 is whole, 50 * 0.0001 = 0.005 is not.
// Zero counts as whole.
BOOL IsWholeUnit(double d)
{
    return std::fabs(d - std::floor(d)) < 1e-9;
}

} // namespace

COXChartWnd::COXChartWnd()
    : m_nZoom(kDefaultZoom), m_nRows(0), m_nCols(0), m_nHPos(0), m_nLastScrollIndex(0), m_nTopRow(0),
      m_nBottomRow(0), m_nTopValue(0), m_nBottomValue(0), m_bHover(FALSE)
{
    m_rcTitleArea.SetRectEmpty();
    m_rcAxis.SetRectEmpty();
    m_rcFrame.SetRectEmpty();
    m_rcPlot.SetRectEmpty();
    m_rcLabel.SetRectEmpty();
}

COXChartWnd::~COXChartWnd()
{
}

// Levels outside 0 to 4 are pulled to the nearest end, so the table is never read out of bounds.
int COXChartWnd::GetBoxPixels(int nZoom)
{
    return kBoxPixels[nZoom < 0 ? 0 : nZoom > 4 ? 4 : nZoom];
}

BOOL COXChartWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps the chart's own painting off the value label, which is a child window lying over the
    // axis.
    cs.style |= WS_CLIPCHILDREN;
    return CTABaseWnd::PreCreateWindow(cs);
}

int COXChartWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // The base goes first because the label needs this window as its parent. Returning -1 makes
    // the window creation fail.
    if (CTABaseWnd::OnCreate(lpcs) == -1)
        return -1;
    // Created hidden and empty; ShowValueLabel gives it a size and shows it.
    if (!m_valueLabel.Create(WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), this, OXCHART_LABEL_ID))
        return -1;
    return 0;
}

int COXChartWnd::ChartFreq()
{
    return GetDataFreq(GetStockKey(), GetModeData());
}

BOOL COXChartWnd::IsBareScreen()
{
    IPaneHost* pHost = GetPaneHostOf(this);
    return pHost != NULL && pHost->IsFullScreenNoBar();
}

// Value of the first visible row, counted down from the top of the range. With a top value of
// 120000, a box of 500 and top row 10 it is 115000, that is 11.5. The product is taken in 64 bits
// so that it cannot overflow on the way.
INT32 COXChartWnd::GetTopVisibleValue() const
{
    return (INT32)((INT64)m_nTopValue - (INT64)m_data.GetBoxSize() * m_nTopRow);
}

// ---------------------------------------------------------------------------------------------
// Layout

void COXChartWnd::LayoutChart(int, int, int, int)
{
    // The arguments are ignored because Layout reads the client rectangle itself.
    Layout();
}

// Splits the client area into title band, plot and value axis, and counts the whole boxes that
// fit. It loads nothing, so callers that need a new number of columns follow it with LoadData.
void COXChartWnd::Layout()
{
    // Cleared first, so that each early return leaves a chart without rows or columns instead of
    // the old counts.
    m_nRows = m_nCols = 0;
    if (m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    const int w = rc.Width(), h = rc.Height();
    CKChartModeData* pMode = GetModeData();
    if (w <= 0 || h <= 0 || pMode == NULL)
    {
        m_rcTitleArea.SetRectEmpty();
        m_rcPlot.SetRectEmpty();
        m_rcAxis.SetRectEmpty();
        m_rcFrame.SetRectEmpty();
        return;
    }
    CFontEntry* pLarge = pMode->GetLargerFont(0);
    CFontEntry* pDigits = pMode->GetFont(1);
    // Only the height of this sample is used.
    const int nTextHeight = pLarge != NULL ? pLarge->GetTextExtent(NULL, "\xb0\xea").cy : 0;
    int nBoxParam = 50;
    pMode->GetOXParam(1, nBoxParam);
    CStockKey* pKey = GetStockKey();
    // Chooses the sample that sets the axis width: 9999 gives the six characters 0.9999, 999999999
    // gives the ten characters 99999.9999. The test resembles the one in AxisPrecision but uses
    // the box parameter, since the box size is known only after loading.
    const BOOL bShort = IsWholeUnit(nBoxParam * 0.0001) || (pKey != NULL && pKey->GetSymbolType() == 2 &&
                                                           IsBareScreen());
    CString strSample;
    strSample.Format("%.*f", 4, (bShort ? 9999 : 999999999) * 0.0001);
    const CSize szSample = pDigits != NULL ? pDigits->GetTextExtent(NULL, strSample) : CSize(0, 0);

    if (pMode->GetShowTitle())
        m_rcTitleArea.SetRect(4, 4, w - 4, std::max(nTextHeight, (int)szSample.cy) * 108 / 100 + 6);
    else
        m_rcTitleArea.SetRectEmpty();
    // Without a title the band is empty and its bottom is 0, so the axis and the plot start 4
    // pixels from the top.
    m_rcAxis.SetRect(w - 4 - szSample.cx, m_rcTitleArea.bottom + 4, w - 4, h - 4);
    m_rcPlot.SetRect(4, m_rcTitleArea.bottom + 4, m_rcAxis.left - 4, h - 4);
    const int p = BoxPixels();
    if (m_rcPlot.Height() > 0 && m_rcAxis.left - m_rcPlot.left - 4 > 0)
    {
        // A plot 403 pixels high with 8-pixel boxes gives 50 rows and a rest of 3. The top then
        // moves down by 2, which leaves 401 pixels: 50 rows and the extra one.
        m_nRows = m_rcPlot.Height() / p;
        m_nCols = (m_rcAxis.left - m_rcPlot.left - 4) / p;
        // The plot is one pixel taller than its rows, whatever the rest: a mark reaches one pixel
        // past its box.
        m_rcPlot.top += m_rcPlot.Height() % p - 1;
        // The leftover width goes to the axis. At 500 pixels and a box of 8 there are 62 columns
        // and the plot shrinks to 496; moving both edges by the same 4 keeps the gap between them.
        const int nWidthRest = m_rcPlot.Width() % p;
        m_rcAxis.left -= nWidthRest;
        m_rcPlot.right -= nWidthRest;
    }
    // m_rcTitleArea is the band that is painted, while m_rcTitle is the measured caption that the
    // mouse handlers test.
    m_rcTitle = m_rcTitleArea;
    MeasureTitle(&m_rcTitle);
    m_rcFrame = m_rcPlot;
    // The frame lies outside the plot, clear of the extra pixel that the marks use.
    m_rcFrame.InflateRect(2, 2);
    Invalidate(FALSE);
}

// Measures the symbol caption within the given rectangle and writes the result back. Without
// settings, a window or any area the rectangle becomes empty, so no point can hit the title.
void COXChartWnd::MeasureTitle(RECT* pRect)
{
    if (pRect == NULL)
        return;
    CKChartModeData* pMode = GetModeData();
    if (pMode == NULL || m_hWnd == NULL || ::IsRectEmpty(pRect))
    {
        ::SetRectEmpty(pRect);
        return;
    }
    CClientDC dc(this);
    CRect rc(*pRect);
    m_title.MeasureSymbolCaption(&dc, pMode, rc);
    *pRect = rc;
}

// There is one panel, number 0; any other number gets an empty rectangle.
void COXChartWnd::GetPanelRect(int nPanel, RECT* pRect)
{
    if (pRect == NULL)
        return;
    if (nPanel == 0)
        *pRect = m_rcPlot;
    else
        ::SetRectEmpty(pRect);
}

RECT* COXChartWnd::GetPlotRect(RECT* pRect)
{
    if (pRect != NULL)
        *pRect = m_rcPlot;
    return pRect;
}

// ---------------------------------------------------------------------------------------------
// Loading and the scroll bars

void COXChartWnd::ResetScrollBars()
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    si.nMin = 0;
    // A page of 4 covers the whole range 0 to 3, which leaves nowhere to scroll.
    si.nMax = 3;
    si.nPage = 4;
    si.nPos = 0;
    SetPaneScrollInfo(si);
    if (CKChartPaneWnd* pPane = GetKChartPane())
        pPane->SetVScrollInfo(&si);
    m_nHPos = 0;
    m_nLastScrollIndex = 0;
}

// Loads the newest history for the current layout and shows its end. On failure the scroll bars go
// back to their idle state and FALSE is returned.
BOOL COXChartWnd::LoadData()
{
    CKChartModeData* pMode = GetModeData();
    CStockKey* pKey = GetStockKey();
    // Zero means unset. UpdateScrollBars only ever widens the range, so the old symbol's limits
    // would survive a load if they were not cleared here.
    m_nTopValue = m_nBottomValue = 0;
    m_nTopRow = m_nBottomRow = 0;
    if (pMode == NULL || pKey == NULL || !m_data.Load(pMode, pKey, m_nCols, ChartFreq()))
    {
        // Load resets the data itself, but it was not called when the settings or the key are
        // missing, and the old columns would stay.
        if (pMode == NULL || pKey == NULL)
            m_data.Reset();
        ResetScrollBars();
        return FALSE;
    }
    m_bFollowNewest = TRUE;
    UpdateScrollBars(0, 0);
    return TRUE;
}

// Sets both scroll bars from the loaded columns. nTop and nBottom are values, not rows, because a
// raised m_nTopValue renumbers all rows; 0 means not given.
void COXChartWnd::UpdateScrollBars(INT32 nTop, INT32 nBottom)
{
    const int nCount = m_data.GetVisibleCount();
    const int nVisible = std::min(m_nCols, nCount);
    // While more history may exist on a side, 50 columns are assumed there, so the thumb keeps
    // room to move and scrolling can trigger the next read.
    const int nLeft = m_data.IsOlderExhausted() ? m_data.GetVisibleStart() : 50;
    const int nRight = m_data.IsNewestReached() ? std::max(0, m_data.GetNewerCount()) : 50;
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    si.nMin = 0;
    // With 10 older, 60 visible and 5 newer columns in a 60-column plot, the position is 10, the
    // page 60 and the maximum 74. The thumb can then go up to 74 - 60 + 1 = 15.
    si.nPos = nLeft + nCount - nVisible;
    si.nPage = (UINT)std::max(0, nVisible);
    si.nMax = std::max(0, nLeft + nCount + nRight - 1);
    m_nHPos = si.nPos;
    m_nLastScrollIndex = si.nPos + nVisible - 1;
    SetPaneScrollInfo(si);

    const INT32 b = std::max<INT32>(1, m_data.GetBoxSize());
    const INT32 nHighest = m_data.GetHighestBox();
    const INT32 nLowest = m_data.GetLowestBox();
    // The range grows to hold the highest and lowest boxes and never shrinks here, so the view
    // does not jump when an extreme column is dropped.
    if (m_nTopValue == 0 || m_nTopValue < nHighest)
        m_nTopValue = nHighest;
    if (nTop != 0 && nTop > m_nTopValue)
        m_nTopValue = nTop;
    if (m_nBottomValue == 0 || m_nBottomValue > nLowest)
        m_nBottomValue = nLowest;
    if (nBottom != 0 && nBottom < m_nBottomValue)
        m_nBottomValue = nBottom;
    // Both ends count: from 120000 down to 115000 in boxes of 500 there are 11 rows.
    const int nTotal = (int)(((INT64)m_nTopValue - m_nBottomValue) / b + 1);
    const int nRows = std::max(0, std::min(nTotal, m_nRows));
    // The view is placed by its bottom row: the given bottom value, else the newest visible
    // column's low box, else the end of the range. nTop takes no part in this; it can only extend
    // the range.
    int nBottomRow;
    if (nBottom != 0)
        nBottomRow = (int)(((INT64)m_nTopValue - nBottom) / b);
    else
    {
        const COXColumn* pNewest = m_data.GetVisibleColumn(nCount - 1);
        nBottomRow = pNewest != NULL ? (int)(((INT64)m_nTopValue - pNewest->nLowBox) / b) : nTotal - 1;
    }
    // The order matters. The first limit keeps the window from starting above row 0, the second
    // keeps it inside the range. With 40 rows in all, 20 shown and bottom row 12, the result is
    // bottom 19 and top 0.
    nBottomRow = std::max(nBottomRow, nRows - 1);
    nBottomRow = std::min(nBottomRow, std::max(0, nTotal - 1));
    m_nBottomRow = nBottomRow;
    m_nTopRow = std::max(0, nBottomRow - nRows + 1);
    SCROLLINFO sv = {};
    sv.cbSize = sizeof(sv);
    sv.fMask = SIF_ALL;
    sv.nMin = 0;
    sv.nPos = m_nTopRow;
    sv.nPage = (UINT)nRows;
    sv.nMax = std::max(0, nTotal - 1);
    if (CKChartPaneWnd* pPane = GetKChartPane())
        pPane->SetVScrollInfo(&sv);
}

void COXChartWnd::OnClear()
{
    m_data.Reset();
    m_nTopValue = m_nBottomValue = 0;
    m_nTopRow = m_nBottomRow = 0;
    ResetScrollBars();
    OnCancelMode();
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

// Leaves the title out; callers that change the quote invalidate the title band themselves.
void COXChartWnd::RepaintFrameAndAxis()
{
    if (m_hWnd == NULL)
        return;
    CRect rc = m_rcFrame;
    rc.UnionRect(&rc, &m_rcAxis);
    InvalidateRect(&rc, FALSE);
}

// ---------------------------------------------------------------------------------------------
// The pane's operations

void COXChartWnd::InitChart()
{
    // The base is set up first, then the layout supplies m_nCols, which the load needs.
    CTABaseWnd::InitChart();
    Layout();
    LoadData();
    m_title.SetColorSet(GetFrameColorSet(this));
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void COXChartWnd::OnSize(UINT nType, int cx, int cy)
{
    CTABaseWnd::OnSize(nType, cx, cy);
    // Sizes that arrive before initialisation are dropped, since InitChart does the first layout.
    if (!IsInitialised())
        return;
    Layout();
}

// Moves the tool on this chart to the newest visible column, provided the user has not stepped
// away from it.
void COXChartWnd::ToolFollowNewest()
{
    if (!IsToolHere() || !m_bFollowNewest)
        return;
    const COXColumn* p = m_data.GetVisibleColumn(m_data.GetVisibleCount() - 1);
    if (p == NULL)
        return;
    // An X column is followed at its high box and an O column at its low box, where it last grew.
    // Date and sequence together name the column, as several may begin on one date.
    ToolValueChanged(m_data.GetVisibleCount() - 1, 1, p->nDirection ? p->nHighBox : p->nLowBox, p->nDate,
                     p->nSequence);
    if (CToolMgr* pTools = GetToolMgr())
        if (pTools->GetCurrentToolType() == TOOL_INSPECTOR)
            ToolNotify(1);
}

void COXChartWnd::OnSymbolChange()
{
    const BOOL bTool = IsToolHere();
    // The tool is ended before the load because its position refers to columns that are about to
    // be replaced.
    if (bTool)
        EndTool();
    Layout();
    LoadData();
    m_bFollowNewest = TRUE;
    if (bTool)
        ToolFollowNewest();
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void COXChartWnd::OnFreqChange()
{
    OnSymbolChange();
}

void COXChartWnd::ReloadData()
{
    LoadData();
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

// A new font can change the axis width and so the number of columns and rows. Loaded data is kept
// and the scroll bars are computed again.
void COXChartWnd::OnFontChange()
{
    Layout();
    if (!m_data.HasData())
        LoadData();
    else
        UpdateScrollBars(GetTopVisibleValue(), 0);
}

void COXChartWnd::OnTitleChange()
{
    OnFontChange();
}

// Takes over new settings and reloads only if something that shapes the columns has changed.
void COXChartWnd::ApplySettings(CKChartModeData* pNew, int nChanged)
{
    CKChartModeData* pMode = GetModeData();
    if (pMode == NULL || pNew == NULL)
        return;
    // Read before Copy overwrites the current settings; the parameter comparison below must come
    // before it for the same reason.
    const int nOldFreq = ChartFreq();
    SyncFreq(pNew);
    SyncTitleFlag(pNew);
    SyncFontSize(pNew);
    BOOL bParams = FALSE;
    for (int i = 0; i < 3; ++i)
    {
        int a = 0, b = 0;
        pMode->GetOXParam(i, a);
        pNew->GetOXParam(i, b);
        if (a != b)
            bParams = TRUE;
    }
    ToolValueChanged(0, 0, 0, 0, 0);
    // The caller may pass the chart's own settings object, which then needs no copy.
    if (pMode != pNew)
        pMode->Copy(*pNew);
    Layout();
    if (nChanged || bParams || ChartFreq() != nOldFreq || !m_data.HasData())
        LoadData();
    else
        UpdateScrollBars(GetTopVisibleValue(), 0);
    ToolNotify(0, 0);
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void COXChartWnd::OnZoomCommand(UINT nID)
{
    int nZoom = m_nZoom;
    if (nID == OXCHART_ZOOM_SMALLER)
        nZoom = std::max(0, m_nZoom - 1);
    else if (nID == OXCHART_ZOOM_LARGER)
        nZoom = std::min(4, m_nZoom + 1);
    else if (nID == OXCHART_ZOOM_DEFAULT)
        nZoom = kDefaultZoom;
    else
        return;
    if (nZoom == m_nZoom)
        return;
    // Larger boxes mean fewer columns, so the layout must give the new m_nCols before the data is
    // loaded again.
    m_nZoom = nZoom;
    Layout();
    LoadData();
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void COXChartWnd::OnCommand8555()
{
}

// Claims the space character and leaves every other message alone.
int COXChartWnd::WantsChar(const MSG* pMsg)
{
    return pMsg != NULL && pMsg->message == WM_CHAR && pMsg->wParam == ' ' ? 1 : 0;
}

// ---------------------------------------------------------------------------------------------
// Scrolling

void COXChartWnd::OnHScroll(UINT nCode, UINT nPos, CWnd*)
{
    SCROLLINFO si = {};
    si.cbSize = sizeof(si);
    si.fMask = SIF_ALL;
    if (!GetPaneScrollInfo(si))
        return;
    int nDelta = 0;
    switch (nCode)
    {
    case SB_LINELEFT:
        nDelta = -1;
        break;
    case SB_LINERIGHT:
        nDelta = 1;
        break;
    // Page and end commands both move four columns, a line command one.
    case SB_PAGELEFT:
    case SB_LEFT:
        nDelta = -4;
        break;
    case SB_PAGERIGHT:
    case SB_RIGHT:
        nDelta = 4;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The thumb gives an absolute position, which becomes a number of columns relative to the
        // bar's present one.
        nDelta = (int)nPos - si.nPos;
        break;
    default:
        return;
    }
    // Stops at either end. At position 15 with page 60 and maximum 74, 15 + 60 = 75 lies past the
    // maximum, so nothing newer is left.
    if (nDelta == 0 || (nDelta < 0 && si.nPos <= si.nMin) || (nDelta > 0 && si.nPos + (int)si.nPage > si.nMax))
        return;
    CKChartModeData* pMode = GetModeData();
    CStockKey* pKey = GetStockKey();
    // The visible values are taken before the scroll, because new columns can raise the top of the
    // range and shift the row numbers.
    const INT32 nTop = GetTopVisibleValue();
    const INT32 nBottom = (INT32)((INT64)m_nTopValue - (INT64)m_data.GetBoxSize() * m_nBottomRow);
    const BOOL bOk = nDelta < 0 ? m_data.ScrollOlder(pMode, pKey, -nDelta, m_nCols)
                                : m_data.ScrollNewer(pMode, pKey, nDelta, m_nCols);
    if (!bOk)
        ResetScrollBars();
    else
        UpdateScrollBars(nTop, nBottom);
    RepaintFrameAndAxis();
}

// Moves the visible rows within the range already known; no data is read.
void COXChartWnd::OnVScroll(UINT nCode, UINT nPos, CWnd*)
{
    const INT32 b = std::max<INT32>(1, m_data.GetBoxSize());
    // Both limits at zero mean that no range is set, which gives no rows.
    const int nTotal = m_nTopValue != 0 || m_nBottomValue != 0
                           ? (int)(((INT64)m_nTopValue - m_nBottomValue) / b + 1)
                           : 0;
    const int nRows = std::max(0, std::min(nTotal, m_nRows));
    const int nMaxTop = std::max(0, nTotal - nRows);
    int nTop = m_nTopRow;
    switch (nCode)
    {
    case SB_LINEUP:
        --nTop;
        break;
    case SB_LINEDOWN:
        ++nTop;
        break;
    case SB_PAGEUP:
        nTop -= 4;
        break;
    case SB_PAGEDOWN:
        nTop += 4;
        break;
    case SB_TOP:
        nTop = 0;
        break;
    case SB_BOTTOM:
        nTop = nMaxTop;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        nTop = (int)nPos;
        break;
    default:
        return;
    }
    // With 40 rows in all and 20 shown the top row stays within 0 to 20. The thumb position and
    // the rows asked for by StepPosition rely on this limit.
    nTop = std::max(0, std::min(nTop, nMaxTop));
    if (nTop == m_nTopRow)
        return;
    m_nTopRow = nTop;
    // Both rows move together, as the bottom value is computed from m_nBottomRow.
    m_nBottomRow = nTop + nRows - 1;
    RepaintFrameAndAxis();
    if (CKChartPaneWnd* pPane = GetKChartPane())
        pPane->SetVScrollPos(m_nTopRow);
}

// ---------------------------------------------------------------------------------------------
// Market-data events

BOOL COXChartWnd::HasRegressionObject()
{
    return HasToolObject(TOOL_LRA, ChartFreq(), kPanelKey);
}

// Merges live data and repaints as little as it can. The old counts and rows are saved first and
// compared afterwards to see whether anything has shifted.
void COXChartWnd::LiveUpdate()
{
    CKChartModeData* pMode = GetModeData();
    CStockKey* pKey = GetStockKey();
    const int nOldCount = m_data.GetVisibleCount();
    const int nOldColumns = m_data.GetColumnCount();
    const INT32 nOldTop = m_nTopRow, nOldBottom = m_nBottomRow;
    // GetNewerCount is -1 until the newest history is loaded, so a chart still in older history
    // does not count as being at the end.
    const BOOL bAtEnd = m_data.GetNewerCount() == 0;
    BOOL bOk;
    // Once merged, the live data is read again only if the symbol's ticks changed; the first merge
    // is forced.
    if (m_data.IsLiveMerged())
        bOk = m_data.UpdateLive(pMode, pKey, m_nCols);
    else
        bOk = m_data.MergeLive(pMode, pKey, m_nCols);
    if (!bOk)
    {
        ResetScrollBars();
        Invalidate(FALSE);
        return;
    }
    INT32 nBottom = 0;
    const COXColumn* pNewest = m_data.GetVisibleColumn(m_data.GetVisibleCount() - 1);
    const INT32 b = std::max<INT32>(1, m_data.GetBoxSize());
    const INT32 nTopVisible = GetTopVisibleValue();
    const INT32 nBottomVisible = (INT32)((INT64)m_nTopValue - (INT64)b * m_nBottomRow);
    // When the newest column is being followed and has grown out of view, X upwards or O
    // downwards, the view is placed again with that column's low box as its bottom. Otherwise the
    // values now in view are kept.
    if (bAtEnd && m_bFollowNewest && pNewest != NULL &&
        ((pNewest->nDirection == 1 && pNewest->nHighBox > nTopVisible) ||
         (pNewest->nDirection == 0 && pNewest->nLowBox < nBottomVisible)))
        nBottom = pNewest->nLowBox;
    UpdateScrollBars(nBottom != 0 ? 0 : nTopVisible, nBottom != 0 ? nBottom : nBottomVisible);
    // Any shift of rows or columns affects the whole plot and its axis labels; without one, just
    // the newest column can look different.
    if (nOldTop != m_nTopRow || nOldBottom != m_nBottomRow || nOldCount != m_data.GetVisibleCount() ||
        nOldColumns != m_data.GetColumnCount())
        RepaintFrameAndAxis();
    else if (pNewest != NULL)
    {
        // The newest column's strip.
        const int p = BoxPixels();
        // With 8-pixel boxes and 60 visible columns the strip runs from 472 to 481: one box, and
        // one more pixel because marks reach past their box.
        CRect rc(m_rcPlot.left + p * (m_data.GetVisibleCount() - 1), m_rcPlot.top,
                 m_rcPlot.left + p * m_data.GetVisibleCount() + 1, m_rcPlot.bottom + 1);
        InvalidateRect(&rc, FALSE);
    }
    else
        InvalidateRect(&m_rcPlot, FALSE);
}

void COXChartWnd::OnDataNotify(const CQuoteNotice& notice, int nChanged)
{
    if (!nChanged || m_hWnd == NULL)
        return;
    CStockKey* pKey = GetStockKey();
    switch (notice.Kind())
    {
    // Forces the live data to be read again on the loaded history, or loads everything if there is
    // none. It returns at once, so the tools are not moved.
    case KNN_SUNRISE:
        if (m_data.HasData())
        {
            if (!m_data.MergeLive(GetModeData(), pKey, m_nCols))
                ResetScrollBars();
            else
                UpdateScrollBars(GetTopVisibleValue(), 0);
            RepaintFrameAndAxis();
        }
        else
        {
            LoadData();
            Invalidate(FALSE);
        }
        return;
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
    case KNN_SYMBOLTICKLISTCHANGE:
        // The quote is brought up to date before the live data is read from the same key.
        if (pKey != NULL && pKey->IsQuoteUpdated())
            pKey->UpdateQuote();
        if (m_data.HasData())
        {
            LiveUpdate();
            // LiveUpdate normally repaints the plot and the axis but not the title, which shows
            // the quote.
            InvalidateRect(&m_rcTitleArea, FALSE);
        }
        else
        {
            LoadData();
            Invalidate(FALSE);
        }
        break;
    case KNN_HISTDATACHANGE:
        LoadData();
        Invalidate(FALSE);
        break;
    default:
        return;
    }
    ToolFollowNewest();
    CToolMgr* pTools = GetToolMgr();
    // A regression drawn over the columns may change anywhere when the data does, so a strip is
    // not enough and the whole window is repainted.
    if (pTools != NULL && pTools->GetCurrentToolType() == TOOL_LRA && m_nCapture)
        Invalidate(FALSE);
    if (HasRegressionObject())
        Invalidate(FALSE);
}

// ---------------------------------------------------------------------------------------------
// Painting

int COXChartWnd::AxisPrecision()
{
    CStockKey* pKey = GetStockKey();
    if (IsWholeUnit(m_data.GetBoxSize() * 0.0001))
        return 0;
    if (pKey != NULL && pKey->GetSymbolType() == 2 && IsBareScreen())
        return 0;
    return 4;
}

// Paints from back to front: background, title, frame, axis, columns, then the tools. Each missing
// precondition ends the painting with what has been drawn so far.
void COXChartWnd::DrawChart(CDC* pDC, const CRect& rcClient)
{
    CColorSet* pColors = GetFrameColorSet(this);
    if (pColors == NULL)
        return;
    pDC->FillSolidRect(&rcClient, pColors->GetColor(kClrBG));
    CKChartModeData* pMode = GetModeData();
    if (pMode == NULL)
        return;
    m_title.SetColorSet(pColors);
    if (pMode->GetShowTitle() && !m_rcTitleArea.IsRectEmpty())
        m_title.DrawTitle(pDC, GetStockKey(), pMode, GetLatestBars(), m_rcTitleArea, m_bHover,
                          pColors->GetColor(kClrText));
    if (!m_rcFrame.IsRectEmpty())
        pDC->Draw3dRect(&m_rcFrame, pColors->GetColor(kClrFrame), pColors->GetColor(kClrFrame));
    if (IsTooSmall() || GetStockKey() == NULL)
        return;
    DrawValueAxis(pDC, pColors);
    // Before the price has moved far enough to form a column, the newest record's range is shown
    // instead.
    if (m_data.GetColumnCount() > 0)
        DrawColumns(pDC, pColors);
    else
        DrawPendingColumn(pDC, pColors);
    // The tools' layer.
    CRect rcClip = m_rcPlot;
    rcClip.InflateRect(1, 1);
    // Restoring the saved state also removes the tools' clipping.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(&rcClip);
    CRgn rgn;
    rgn.CreateRectRgnIndirect(&rcClip);
    DrawToolObjects(pDC, ChartFreq(), kPanelKey, &rgn);
    DrawGlobalToolObjects(pDC, ChartFreq(), kPanelKey, &rgn);
    if (!m_nCapture)
        if (CToolMgr* pTools = GetToolMgr())
            if (IsToolHere())
                pTools->DrawTracking(this, pDC, FALSE);
    pDC->RestoreDC(nSaved);
}

void COXChartWnd::DrawValueAxis(CDC* pDC, CColorSet* pColors)
{
    CKChartModeData* pMode = GetModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetFont(1) : NULL;
    if (pFont == NULL)
        return;
    const int p = BoxPixels();
    const INT32 b = std::max<INT32>(1, m_data.GetBoxSize());
    const int nPrecision = AxisPrecision();
    CFont* pOldFont = pDC->SelectObject(pFont->GetFont());
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF crOld = pDC->SetTextColor(pColors->GetColor(kClrText));
    const BOOL bGrid = pMode->GetShowGrid() ? TRUE : FALSE;
    // Lets the first label pass the overlap test.
    int nLastBottom = INT_MIN;
    const INT32 nTop = GetTopVisibleValue();
    // Row 0 gets neither label nor grid line, as it lies on the plot's upper edge.
    for (int i = 1; i < m_nRows; ++i)
    {
        const INT64 v = (INT64)nTop - (INT64)i * b;
        // Values fall with each row, so nothing below this one can be positive either.
        if (v < 1)
            break;
        const int y = m_rcPlot.top + i * p;
        CString strText;
        strText.Format("%.*f", nPrecision, v * 0.0001);
        const CSize sz = pFont->GetTextExtent(pDC, strText);
        const int yText = y - sz.cy / 2 - 1;
        if (bGrid)
            DrawDottedLine(pDC, m_rcPlot.left, y, m_rcPlot.right, y, 170, pColors->GetColor(kClrGrid),
                           pColors->GetColor(kClrBG));
        // Grid lines are drawn for each row, but a label is skipped if it would touch the previous
        // one or pass the frame. With 8-pixel boxes and text 14 high, the label at y 8 spans 0 to
        // 14, the one at 16 would start at 8 and is skipped, and the one at 24 starts at 16 and is
        // drawn.
        if (yText < nLastBottom || yText + sz.cy > m_rcFrame.bottom)
            continue;
        pDC->TextOut(m_rcAxis.left, yText, strText);
        nLastBottom = yText + sz.cy;
    }
    pDC->SetTextColor(crOld);
    pDC->SetBkMode(nOldMode);
    pDC->SelectObject(pOldFont);
}

// Draws one box with the pen already selected; x and y are the box's upper left corner.
void COXChartWnd::DrawMark(CDC* pDC, int x, int y, int p, BOOL bX)
{
    if (p >= 4)
    {
        if (bX)
        {
            pDC->MoveTo(x + 1, y + 1);
            // LineTo leaves out its end point, so both strokes cover offsets 1 to p - 1 and
            // neighbouring marks stay apart.
            pDC->LineTo(x + p, y + p);
            pDC->MoveTo(x + 1, y + p - 1);
            pDC->LineTo(x + p, y);
        }
        else
        {
            const CPoint pt(x + p / 2, y + 2);
            // Equal start and end points make Arc draw a complete ellipse.
            pDC->Arc(x + 1, y + 1, x + p, y + p, pt.x, pt.y, pt.x, pt.y);
        }
        return;
    }
    // Small boxes become a vertical stroke of p pixels, which joins the next box into one line. X
    // and O then differ by colour alone.
    pDC->MoveTo(x + 1, y + 1);
    pDC->LineTo(x + 1, y + p + 1);
}

void COXChartWnd::DrawColumns(CDC* pDC, CColorSet* pColors)
{
    CKChartModeData* pMode = GetModeData();
    // The line width from the settings is held to 1 or 2 pixels.
    const int nWidth = std::max(1, std::min(2, pMode != NULL ? pMode->GetLineWidth() : 1));
    const int p = BoxPixels();
    const INT32 b = std::max<INT32>(1, m_data.GetBoxSize());
    const INT32 nTop = GetTopVisibleValue();
    // The range may hold fewer rows than the plot has room for.
    const int nRows = std::min(m_nRows, m_nBottomRow - m_nTopRow + 1);
    CPen penX(PS_SOLID, nWidth, pColors->GetColor(kClrX));
    CPen penO(PS_SOLID, nWidth, pColors->GetColor(kClrO));
    CPen* pOldPen = pDC->SelectObject(&penX);
    CBrush* pOldBrush = static_cast<CBrush*>(pDC->SelectStockObject(NULL_BRUSH));
    const int nCount = std::min(m_nCols, m_data.GetVisibleCount());
    for (int i = 0; i < nCount; ++i)
    {
        const COXColumn* c = m_data.GetVisibleColumn(i);
        if (c == NULL)
            continue;
        pDC->SelectObject(c->nDirection ? &penX : &penO);
        const int x = m_rcPlot.left + i * p;
        for (int r = 0; r < nRows; ++r)
        {
            const INT64 v = (INT64)nTop - (INT64)r * b;
            // Both box limits belong to the column, so a column from 115000 to 116000 with a box
            // of 500 gets three marks.
            if (v < c->nLowBox || v > c->nHighBox)
                continue;
            DrawMark(pDC, x, m_rcPlot.top + r * p, p, c->nDirection);
        }
    }
    // The pens are destroyed when the function ends and must not be selected in the device context
    // by then.
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

// Marks the box range of the newest record in the first column's place, with dashes at larger
// zooms and strokes at small ones.
void COXChartWnd::DrawPendingColumn(CDC* pDC, CColorSet* pColors)
{
    INT32 range[2] = {0, 0};
    if (!m_data.GetLatestBarRange(range, GetStockKey()))
        return;
    const int p = BoxPixels();
    const INT32 b = std::max<INT32>(1, m_data.GetBoxSize());
    const INT32 nTop = GetTopVisibleValue();
    const int nRows = std::min(m_nRows, m_nBottomRow - m_nTopRow + 1);
    CPen pen(PS_SOLID, 1, pColors->GetColor(kClrPending));
    CPen* pOldPen = pDC->SelectObject(&pen);
    const int x = m_rcPlot.left;
    for (int r = 0; r < nRows; ++r)
    {
        const INT64 v = (INT64)nTop - (INT64)r * b;
        if (v < 1 || v < range[0] || v > range[1])
            continue;
        const int y = m_rcPlot.top + r * p;
        if (p >= 4)
        {
            pDC->MoveTo(x + 1, y + p / 2);
            pDC->LineTo(x + p, y + p / 2);
        }
        else
        {
            pDC->MoveTo(x + 1, y + 1);
            pDC->LineTo(x + 1, y + p + 1);
        }
    }
    pDC->SelectObject(pOldPen);
}

BOOL COXChartWnd::OnEraseBkgnd(CDC*)
{
    // DrawChart fills the background itself; reporting the erase as done avoids flicker.
    return TRUE;
}

void COXChartWnd::OnPaint()
{
    CPaintDC dc(this);
    PaintBuffered(&dc);
}

// ---------------------------------------------------------------------------------------------
// Title interaction

void COXChartWnd::OnMouseHover(int x, int y)
{
    const BOOL bHover = GetStockKey() != NULL && m_rcTitle.PtInRect(CPoint(x, y));
    // Each move over the caption restarts the timer. It is needed because no mouse move arrives
    // once the cursor has left the window.
    if (bHover)
        SetTimer(OXCHART_HOVER_TIMER, 600, NULL);
    else
        KillTimer(OXCHART_HOVER_TIMER);
    if (bHover != m_bHover)
    {
        m_bHover = bHover;
        InvalidateRect(&m_rcTitle, FALSE);
    }
}

void COXChartWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != OXCHART_HOVER_TIMER)
    {
        CTABaseWnd::OnTimer(nIDEvent);
        return;
    }
    POINT pt;
    ::GetCursorPos(&pt);
    // The cursor is over another window, so the highlight is taken back and the timer ends.
    // Leaving the caption within this window is handled by OnMouseHover.
    if (::WindowFromPoint(pt) != m_hWnd)
    {
        KillTimer(OXCHART_HOVER_TIMER);
        m_bHover = FALSE;
        InvalidateRect(&m_rcTitle, FALSE);
    }
}

void COXChartWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    OnMouseHover(point.x, point.y);
    CToolPaneBase::OnMouseMove(nFlags, point);
}

void COXChartWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    CToolMgr* pTools = GetToolMgr();
    // A click on the caption sets the page's symbol only while the pointer tool is active; with a
    // drawing tool it goes on to the tools.
    if (m_rcTitle.PtInRect(point) && (pTools == NULL || pTools->GetCurrentToolType() == TOOL_POINTER))
    {
        CKChartModeData* pMode = GetModeData();
        CPaneWnd* pPane = dynamic_cast<CPaneWnd*>(GetParentPane());
        CString strSymbol;
        if (pMode != NULL && pPane != NULL && pMode->GetActiveSymbol(strSymbol))
            pPane->SetPageSymbol(strSymbol, FALSE);
        return;
    }
    CToolPaneBase::OnLButtonDown(nFlags, point);
}

void COXChartWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    // Unlike the single click this does not depend on the current tool, and it passes TRUE to
    // SetPageSymbol.
    if (m_rcTitle.PtInRect(point))
    {
        CKChartModeData* pMode = GetModeData();
        CPaneWnd* pPane = dynamic_cast<CPaneWnd*>(GetParentPane());
        CString strSymbol;
        if (pMode != NULL && pPane != NULL && pMode->GetActiveSymbol(strSymbol))
            pPane->SetPageSymbol(strSymbol, TRUE);
        return;
    }
    CToolPaneBase::OnLButtonDblClk(nFlags, point);
}

// ---------------------------------------------------------------------------------------------
// The tools' geometry

BOOL COXChartWnd::GetPlotRect(CRect& rc, int)
{
    rc = m_rcPlot;
    return !IsTooSmall();
}

int COXChartWnd::GetPanelKey(int nPanel, CString& strKey)
{
    if (nPanel != 0)
        return -1;
    strKey = kPanelKey;
    return 0;
}

BOOL COXChartWnd::GetPanelInfo(int nPanel, PanelInfo& info)
{
    if (nPanel != 0 || IsTooSmall())
        return FALSE;
    info.rect = m_rcPlot;
    info.barSpan = m_rcPlot;
    // Ends at the left edge of the last column: with 62 columns of 8 pixels that is 488 from the
    // plot's left.
    info.barSpan.right = m_rcPlot.left + BoxPixels() * std::max(0, m_nCols - 1);
    info.freq = ChartFreq();
    return TRUE;
}

int COXChartWnd::HitTestPanel(CPoint pt, PanelInfo* pInfo, BOOL)
{
    if (IsTooSmall() || !m_rcPlot.PtInRect(pt))
        return -1;
    if (pInfo != NULL)
        GetPanelInfo(0, *pInfo);
    return 0;
}

// Turns a pixel into a column and a box value. Points outside the columns or rows are moved to the
// nearest one, so it fails only without data, without rows or for another panel.
BOOL COXChartWnd::PointToChart(int nPanel, CPoint pt, ChartPos& pos)
{
    const int nCount = m_data.GetVisibleCount();
    if (nPanel != 0 || nCount <= 0 || m_nRows <= 0)
        return FALSE;
    const int p = BoxPixels();
    // An offset of 37 pixels with 8-pixel boxes is column 4.
    const int nCol = std::max(0, std::min((int)(pt.x - m_rcPlot.left) / p, nCount - 1));
    const int nRow = std::max(0, std::min((int)(pt.y - m_rcPlot.top) / p, m_nRows - 1));
    const COXColumn* c = m_data.GetVisibleColumn(nCol);
    if (c == NULL)
        return FALSE;
    pos.bar = nCol;
    pos.value = (double)m_nTopValue - (double)m_data.GetBoxSize() * (m_nTopRow + nRow);
    pos.date = c->nDate;
    // Here time carries the column's sequence number within its date, not a clock time. FindColumn
    // and LocateByDateTime depend on this pair to recognise a column. High and low are likewise
    // box limits, not traded prices.
    pos.time = c->nSequence;
    pos.open = c->nOpen;
    pos.high = c->nHighBox;
    pos.low = c->nLowBox;
    pos.close = c->nClose;
    return TRUE;
}

BOOL COXChartWnd::FormatValue(int nPanel, double dValue, CString& strText)
{
    CStockKey* pKey = GetStockKey();
    if (nPanel != 0 || pKey == NULL)
        return FALSE;
    strText.Format("%.*f", pKey->GetDecimalPt(), dValue * 0.0001);
    return TRUE;
}

// The reverse of PointToChart. With clamping the point is forced into the grid and the result is
// TRUE; without it the result tells whether the position is in view.
BOOL COXChartWnd::ChartToPointEx(int nPanel, CPoint& pt, const ChartPos& pos, BOOL bClamp, BOOL)
{
    if (nPanel != 0)
        return FALSE;
    const int p = BoxPixels();
    const double b = std::max<INT32>(1, m_data.GetBoxSize());
    const INT32 nTop = GetTopVisibleValue();
    // The x coordinate is the middle of the column and y the upper edge of the row: with 8-pixel
    // boxes, bar 4 lies at 36 and a value two boxes below the top at 16.
    pt.x = m_rcPlot.left + p / 2 + p * pos.bar;
    pt.y = m_rcPlot.top + (int)((nTop - pos.value) / b * p);
    if (bClamp)
    {
        const int nCount = std::max(1, m_data.GetVisibleCount());
        pt.x = std::max(m_rcPlot.left + p / 2, std::min(pt.x, m_rcPlot.left + p / 2 + p * (nCount - 1)));
        pt.y = std::max(m_rcPlot.top, std::min(pt.y, m_rcPlot.top + p * std::max(0, m_nRows - 1)));
        return TRUE;
    }
    const double dBottom = std::max(0.0, (double)nTop - b * std::max(0, m_nBottomRow - m_nTopRow));
    return pos.bar >= 0 && pos.bar < m_data.GetVisibleCount() && pos.value >= dBottom && pos.value <= nTop &&
           pt.y >= m_rcPlot.top && pt.y < m_rcPlot.top + p * m_nRows;
}

BOOL COXChartWnd::ChartToPoint(int nPanel, const ChartPos& pos, CPoint& pt)
{
    return ChartToPointEx(nPanel, pt, pos, TRUE, FALSE);
}

// Finds a visible column for a stored tool position and fills pos from it. Columns outside the
// window and positions made at another frequency are not found.
BOOL COXChartWnd::LocateByDateTime(int nPanel, int nFreq, int nDate, int nTime, double dValue, ChartPos& pos,
                                   BOOL& bVisible)
{
    bVisible = FALSE;
    if (nPanel != 0 || !m_data.HasData() || nFreq != ChartFreq())
        return FALSE;
    const INT32 v = (INT32)dValue;
    for (int i = 0; i < m_data.GetVisibleCount(); ++i)
    {
        const COXColumn* c = m_data.GetVisibleColumn(i);
        if (c == NULL)
            continue;
        // A date of -10 asks for the first column whose boxes cover the value; any other date must
        // match together with the sequence number.
        const BOOL bHit = nDate == -10 ? (v >= c->nLowBox && v <= c->nHighBox)
                                       : (c->nDate == nDate && c->nSequence == nTime);
        if (!bHit)
            continue;
        pos.bar = i;
        pos.value = nDate == -10 ? (double)v : dValue;
        pos.date = nDate;
        pos.time = nTime;
        pos.open = c->nOpen;
        pos.high = c->nHighBox;
        pos.low = c->nLowBox;
        pos.close = c->nClose;
        bVisible = TRUE;
        return TRUE;
    }
    return FALSE;
}

void COXChartWnd::InvalidatePanel(int, LPCTSTR)
{
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

// The chart goes on following new data only if the tool now stands on the last visible column.
void COXChartWnd::UpdateFollowLatest(int nPanel, int nDate, int nTime, int, double)
{
    m_bFollowNewest = FALSE;
    if (nPanel != 0 || !m_data.HasData())
        return;
    const COXColumn* c = m_data.GetVisibleColumn(m_data.GetVisibleCount() - 1);
    m_bFollowNewest = c != NULL && c->nDate == nDate && c->nSequence == nTime;
}

void COXChartWnd::ShowValueLabel(double dValue, int, const ChartPos&, COLORREF, BOOL bShow)
{
    if (m_valueLabel.m_hWnd == NULL)
        return;
    if (!bShow)
    {
        m_valueLabel.ShowWindow(SW_HIDE);
        return;
    }
    CKChartModeData* pMode = GetModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetFont(1) : NULL;
    if (pFont == NULL)
        return;
    CString strText;
    strText.Format("%.4f", dValue * 0.0001);
    const double b = std::max<INT32>(1, m_data.GetBoxSize());
    const int y = (int)((GetTopVisibleValue() - dValue) / b * BoxPixels()) + m_rcPlot.top;
    CRect rcSize;
    m_valueLabel.SetWindowText(strText);
    m_valueLabel.MeasureValue(pFont, rcSize);
    CRect rc(m_rcAxis.left, y - rcSize.Height() / 2, m_rcAxis.left + rcSize.Width(), y - rcSize.Height() / 2 + rcSize.Height());
    // Nothing is moved or redrawn when the same text already shows at the same place, which
    // happens often while the mouse moves.
    if (strText == m_strLabel && rc == m_rcLabel && m_valueLabel.IsWindowVisible())
        return;
    m_strLabel = strText;
    m_rcLabel = rc;
    m_valueLabel.MoveWindow(&rc, FALSE);
    CRect rcOut;
    m_valueLabel.ShowValue(pFont, rcOut);
}

int COXChartWnd::GetBarSpacing()
{
    CKChartModeData* pMode = GetModeData();
    return pMode != NULL ? pMode->GetBarWidth() : 1;
}

// ---------------------------------------------------------------------------------------------
// Stepping, the inspector and the tip

const COXColumn* COXChartWnd::FindColumn(const ChartPos& pos) const
{
    // The index is tried first. After a scroll or a rebuild the column may stand elsewhere, so the
    // search then goes by date and sequence. The returned column belongs to m_data and must not be
    // kept across a load.
    const COXColumn* c = m_data.GetVisibleColumn(pos.bar);
    if (c != NULL && c->nDate == pos.date && c->nSequence == pos.time)
        return c;
    for (int i = 0; i < m_data.GetVisibleCount(); ++i)
    {
        c = m_data.GetVisibleColumn(i);
        if (c != NULL && c->nDate == pos.date && c->nSequence == pos.time)
            return c;
    }
    return NULL;
}

// Moves a tool position by one step, scrolling the chart where the step leaves the view. A bar
// step takes precedence over a pixel step.
BOOL COXChartWnd::StepPosition(int nPanel, const ChartPos& from, ChartPos& to, int nBarStep, int nPixelStep,
                               int& nNewPanel, BOOL& bEnteredAbove, BOOL& bEnteredBelow)
{
    nNewPanel = 0;
    bEnteredAbove = bEnteredBelow = FALSE;
    const int nCount = m_data.GetVisibleCount();
    if (nPanel != 0 || nCount <= 0)
        return FALSE;
    const INT32 b = std::max<INT32>(1, m_data.GetBoxSize());
    to = from;
    if (nBarStep != 0)
    {
        int nCol = from.bar + nBarStep;
        if (nCol < 0)
        {
            // One older column is brought in before the column is read, so index 0 is then the new
            // one, or the same as before at the end of history.
            OnHScroll(SB_LINELEFT, 0, NULL);
            nCol = 0;
        }
        else if (nCol >= m_data.GetVisibleCount())
        {
            OnHScroll(SB_LINERIGHT, 0, NULL);
            nCol = m_data.GetVisibleCount() - 1;
        }
        const COXColumn* c = m_data.GetVisibleColumn(nCol);
        if (c == NULL)
            return FALSE;
        to.bar = nCol;
        to.value = c->nDirection ? c->nHighBox : c->nLowBox;
        to.date = c->nDate;
        to.time = c->nSequence;
        to.open = c->nOpen;
        to.high = c->nHighBox;
        to.low = c->nLowBox;
        to.close = c->nClose;
    }
    else if (nPixelStep != 0)
    {
        // Rows down the screen are lower values.
        const int nBoxes = nPixelStep > 0 ? 1 : -1;
        to.value = from.value - (double)b * nBoxes;
    }
    // Rows follow a value that left them.
    const INT32 nTop = GetTopVisibleValue();
    const INT32 nBottom = (INT32)((INT64)m_nTopValue - (INT64)b * m_nBottomRow);
    if (to.value > nTop || to.value < nBottom)
    {
        // With a top value of 120000 and a box of 500, the value 112000 is row 16. If ten rows are
        // shown the top row becomes 16 - 10 + 1 = 7, so the value appears in the last row; a value
        // above the view becomes the first row.
        const int nRow = (int)(((double)m_nTopValue - to.value) / b);
        const int nRows = m_nBottomRow - m_nTopRow + 1;
        const int nTopRow = to.value > nTop ? nRow : nRow - nRows + 1;
        OnVScroll(SB_THUMBPOSITION, (UINT)std::max(0, nTopRow), NULL);
    }
    // Following resumes when the step ends on the newest column of all, not merely the last
    // visible one.
    m_bFollowNewest = m_data.GetNewerCount() == 0 && to.bar == m_data.GetVisibleCount() - 1;
    return TRUE;
}

int COXChartWnd::GetInspectItems(int nPanel, const ChartPos& pos, std::vector<InspectItem>& items)
{
    items.clear();
    const COXColumn* c = nPanel == 0 ? FindColumn(pos) : NULL;
    return c != NULL ? FillInspectorRows(*c, pos.value, items) : 0;
}

// Returns 1 when the position's column still exists in the window and its value lies within the
// visible rows.
int COXChartWnd::MarkInspectedBar(const ChartPos& pos, int nFreq, int)
{
    if (nFreq != ChartFreq() || FindColumn(pos) == NULL)
        return 0;
    const INT32 b = std::max<INT32>(1, m_data.GetBoxSize());
    const INT32 nTop = GetTopVisibleValue();
    const INT32 nBottom = (INT32)((INT64)m_nTopValue - (INT64)b * m_nBottomRow);
    return pos.value <= nTop && pos.value >= nBottom ? 1 : 0;
}

void COXChartWnd::FormatPositionText(int nPanel, const ChartPos& pos, CString& strText)
{
    const COXColumn* c = nPanel == 0 ? FindColumn(pos) : NULL;
    // The text is left as it was when the column cannot be found.
    if (c != NULL)
        FormatTip(*c, strText);
}

void COXChartWnd::SetupFontSetting(CFontSetting& setting)
{
    SetupChartFontSetting(setting);
}

void COXChartWnd::AddInspectorRow(std::vector<InspectItem>& items, LPCTSTR pszLabel, LPCTSTR pszText)
{
    InspectItem item;
    item.label = pszLabel;
    item.text = pszText;
    CColorSet* pColors = GetFrameColorSet(this);
    item.colour = pColors != NULL ? pColors->GetColor(kClrText) : 0;
    items.push_back(item);
}

namespace {

CString OXPrice(INT32 nValue, int nPrecision)
{
    CString str;
    str.Format("%.*f", nPrecision, nValue * 0.0001);
    return str;
}

// %02d sets a minimum width, so a four-digit year prints in full.
CString OXDate(INT32 nDate)
{
    CString str;
    str.Format("%02d/%02d/%02d", nDate / 10000, nDate / 100 % 100, nDate % 100);
    return str;
}

} // namespace

// Builds seven rows, or eight with the time. High and low are the recorded prices, not the box
// limits held in a ChartPos.
int COXChartWnd::FillInspectorRows(const COXColumn& c, double dCursor, std::vector<InspectItem>& items)
{
    CStockKey* pKey = GetStockKey();
    int nPrecision = pKey != NULL ? pKey->GetDecimalPt() : 2;
    // FindSpread is given the precision by address and may replace the symbol's own decimals.
    if (pKey != NULL)
        pKey->FindSpread(1, &nPrecision);
    AddInspectorRow(items, LoadResText(39029), OXDate(c.nDate));
    const int nFreq = ChartFreq();
    if (nFreq >= 1 && nFreq <= 7)
    {
        CString strTime;
        // A time of 93005 splits into 9, 30 and 5 and prints as 09:30:05.
        strTime.Format("%02d:%02d:%02d", c.nTime / 10000, c.nTime / 100 % 100, c.nTime % 100);
        AddInspectorRow(items, "", strTime);
    }
    AddInspectorRow(items, LoadResText(39016), pKey != NULL ? pKey->GetName() : CString());
    AddInspectorRow(items, LoadResText(41051), OXPrice(c.nOpen, nPrecision));
    AddInspectorRow(items, LoadResText(41052), OXPrice(c.nHigh, nPrecision));
    AddInspectorRow(items, LoadResText(41053), OXPrice(c.nLow, nPrecision));
    AddInspectorRow(items, LoadResText(41054), OXPrice(c.nClose, nPrecision));
    CString strCursor;
    // The cursor value has four decimals whatever precision the prices use.
    strCursor.Format("%.*f", 4, dCursor * 0.0001);
    AddInspectorRow(items, LoadResText(39018), strCursor);
    return (int)items.size();
}

void COXChartWnd::FormatTip(const COXColumn& c, CString& strText)
{
    CStockKey* pKey = GetStockKey();
    int nPrecision = pKey != NULL ? pKey->GetDecimalPt() : 2;
    if (pKey != NULL)
        pKey->FindSpread(1, &nPrecision);
    // The date, and the time of intraday columns after it.
    CString strWhen = OXDate(c.nDate);
    const int nFreq = ChartFreq();
    if (nFreq >= 1 && nFreq <= 7)
    {
        CString strTime;
        strTime.Format(" %02d:%02d:%02d", c.nTime / 10000, c.nTime / 100 % 100, c.nTime % 100);
        strWhen += strTime;
    }
    CString strFormat = LoadResText(43752);
    // The resource text must take six strings in this order: name, date, open, high, low, close.
    // The casts are needed because Format takes variable arguments, and the temporary strings live
    // until the call is done.
    strText.Format(strFormat, (LPCTSTR)(pKey != NULL ? pKey->GetName() : CString()), (LPCTSTR)strWhen,
                   (LPCTSTR)OXPrice(c.nOpen, nPrecision), (LPCTSTR)OXPrice(c.nHigh, nPrecision),
                   (LPCTSTR)OXPrice(c.nLow, nPrecision), (LPCTSTR)OXPrice(c.nClose, nPrecision));
}
