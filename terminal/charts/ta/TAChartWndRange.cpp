// The K-line chart's visible range: which bar slots are shown, loading the engine for them, the
// pane's scroll bar, scrolling, keys, zoom steps and resizing.
#include "TAChartWnd.h"

#include <algorithm>

#include "AppGlobals.h"
#include "ColorSet.h"
#include "KChartModeData.h"
#include "OVLog.h"
#include "ovStock.h"

// Number of bars that fit the plot after 2 pixels are taken off its width, and at least 1 so that
// callers have a usable window. A width of 502 with bars of 5 gives 500 / 5 = 100.
int CTAChartWnd::CalcVisible(int nPlotWidth, int nBarWidth)
{
    if (nPlotWidth < 3 || nBarWidth <= 0)
        return 1;
    return std::max(1, (nPlotWidth - 2) / nBarWidth);
}

// Number of empty slots kept to the right of the newest bar. A window of 200 bars keeps 40 for
// ticks and 3 for other frequencies. Windows of up to 3 bars keep one slot fewer than they show,
// so at least one bar remains in view.
int CTAChartWnd::CalcExtra(int nFreq, int nVisible)
{
    if (nVisible > 3)
        return nFreq == KCHART_FREQ_TICK ? nVisible / 5 : 3;
    return std::max(0, nVisible - 1);
}

int CTAChartWnd::BarWidth()
{
    CKChartModeData* pMode = GetModeData();
    return pMode != NULL ? pMode->GetBarWidth() : CKChartModeData::GetZoomBarWidth(KCHART_DEFAULT_ZOOM);
}

// Turns the slot window into what the engine has to load: nCount is the number of shown slots that
// hold bars, nOffset the number of earlier bars needed as a lead-in for the indicators. Slots 0 to
// nN - 1 hold bars and the slots from nN on are empty.
void CTAChartWnd::ComputeLoadWindow(int nN, int& nCount, int& nOffset) const
{
    // With 100 bars and a window of 50 slots from 53 to 102, the slots 100 to 102 are empty. That
    // makes nEmpty 3 and nCount 47.
    const int nEmpty = m_nEnd < nN ? 0 : m_nEnd - nN + 1;
    nCount = std::max(0, m_nVisible - nEmpty);
    const int nPeriod = const_cast<CTAObj&>(m_engine).GetMaxParamPeriod();
    // The lead-in is one bar less than the longest period, but can't be more than the bars before
    // the window. A period of 20 gives 19 at start 53 and 5 at start 5.
    nOffset = std::max(0, std::min(nPeriod - 1, m_nStart));
}

// Loads the history first and the indicator series only if that worked. The load window is derived
// from m_nStart, m_nEnd and m_nVisible, so these must already hold the new range.
BOOL CTAChartWnd::LoadShownWindow(CStockKey* pKey, CKChartModeData* pMode, int nFreq, int nN, int nShift)
{
    int nCount, nOffset;
    ComputeLoadWindow(nN, nCount, nOffset);
    return m_engine.LoadHistory(pKey, nFreq, m_nVisible, nCount, nOffset, nShift, m_nEnd >= nN) &&
           LoadIndicatorSeries(pKey, pMode, nFreq);
}

// Pulls the range back into the available slots, keeping m_nVisible, and returns the old end minus
// the new one. With 100 bars, 3 extra slots and 50 visible, an end of 110 becomes 102, the start
// becomes 53 and the result is 8.
int CTAChartWnd::FitRange(int nN)
{
    m_nTotal = std::max(m_nVisible, m_nExtra + nN);
    const int nOldEnd = m_nEnd;
    m_nEnd = std::max(0, std::min(m_nEnd, m_nTotal - 1));
    m_nStart = m_nVisible > 0 ? std::max(0, m_nEnd - m_nVisible + 1) : m_nEnd;
    return nOldEnd - m_nEnd;
}

// Loads the series for the entries that have a sub-chart. An entry without a setting or with an ID
// outside 1 to 215 is passed over without failing; the first load that fails ends the loop.
BOOL CTAChartWnd::LoadIndicatorSeries(CStockKey* pKey, CKChartModeData* pMode, int nFreq)
{
    for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
    {
        if (!pMode->GetIndicatorSubChart(nFreq, i))
            continue;
        CIndicatorSetting* pEntry = pMode->GetIndicator(nFreq, i);
        const int nID = pEntry != NULL ? pEntry->GetID(1) : 0;
        if (nID < 1 || nID > 215)
            continue;
        if (!m_engine.LoadIndicatorData(pKey, nID, CTAObj::BuildParamString(pEntry)))
            return FALSE;
    }
    return TRUE;
}

BOOL CTAChartWnd::CalcIndicators(CStockKey* pKey, int nStart, int nEnd)
{
    // An empty range is refused before the old values are cleared. Past this point they are gone,
    // even if the calculation then fails.
    if (nEnd < nStart)
        return FALSE;
    m_engine.ClearIndicatorValues();
    return m_engine.CalcOverlays(pKey, nStart, nEnd) && m_engine.CalcSubCharts(pKey, nStart, nEnd);
}

// Builds the chart from scratch: engine data, indicators, window size and position, history,
// values, ranges, children. The order matters, because the number of bars is read after
// PrepareData and the window must be set before LoadShownWindow. The window ends at the newest bar
// plus the extra slots.
BOOL CTAChartWnd::Reload(CStockKey* pKey, int nFreq)
{
    // Cleared first, so that an early return leaves a total of 0 and UpdateScrollBar then shows an
    // empty range.
    m_nTotal = 0;
    m_engine.SetColorSet(GetColors());
    CKChartModeData* pMode = GetModeData();
    if (pKey == NULL || pMode == NULL)
        return FALSE;
    CRect rcClient;
    GetClientRect(&rcClient);
    // Without a client area there is no width to count bars from, so 200 is assumed; OnSize works
    // out the real number later.
    m_nVisible = rcClient.IsRectEmpty() ? 200 : CalcVisible(PlotWidth(), BarWidth());
    m_nExtra = CalcExtra(nFreq, m_nVisible);
    if (!m_engine.PrepareData(GetColors(), pKey, nFreq, m_nVisible, TRUE))
        return FALSE;
    m_engine.CreateIndicators(pKey, pMode, nFreq);
    m_nResetRange = 1;

    const int nN = m_engine.GetTotalCount();
    m_nTotal = m_nExtra + nN;
    // With too few bars the window shrinks to the slots there are. 50 bars and 3 extra slots with
    // room for 200 give 53 for both values, so the range is 0 to 52. The minimum of 1 keeps the
    // window from having no slots.
    if (m_nVisible >= m_nTotal)
        m_nVisible = m_nTotal = std::max(m_nTotal, 1);
    m_nEnd = m_nTotal - 1;
    m_nStart = m_nVisible >= 1 ? std::max(0, m_nEnd - m_nVisible + 1) : m_nEnd;

    BOOL bOK = LoadShownWindow(pKey, pMode, nFreq, nN, 0);
    if (bOK)
    {
        m_engine.AreSeriesCurrent(pKey);
        bOK = CalcIndicators(pKey, m_nStart, m_nEnd) && Rescale(TRUE, NULL);
    }
    if (!bOK)
    {
        m_nTotal = 0;
        return FALSE;
    }
    PlaceChildren();
    return TRUE;
}

int CTAChartWnd::ReloadAll()
{
    CKChartModeData* pMode = GetModeData();
    CStockKey* pKey = GetStockKey();
    if (pMode == NULL || pKey == NULL)
        return 0;
    const BOOL bOK = Reload(pKey, GetDataFreq(pKey, pMode));
    // Runs after a failed reload as well, so the scroll bar doesn't keep the range of the previous
    // data.
    UpdateScrollBar();
    return bOK ? 1 : 0;
}

void CTAChartWnd::UpdateScrollBar()
{
    SCROLLINFO si = {};
    si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    si.nMin = 0;
    // The maximum is the last slot, not the count. With 103 slots and a page of 50, Windows lets
    // the thumb go up to 102 - 50 + 1 = 53, which is the start of the last full window.
    // SIF_DISABLENOSCROLL greys the bar out instead of hiding it when everything fits.
    si.nMax = m_nTotal > 0 ? m_nTotal - 1 : 0;
    si.nPage = (UINT)std::max(0, m_nVisible);
    si.nPos = m_nStart;
    SetPaneScrollInfo(si);
}

// ---------------------------------------------------------------------------------------------
// Rescale: bar spacing, start markers, ranges and legends.

int CTAChartWnd::Rescale(int bForce, int* pChanged)
{
    CKChartModeData* pMode = GetModeData();
    CStockKey* pKey = GetStockKey();
    if (pChanged != NULL)
        *pChanged = 0;
    if (pMode == NULL || pKey == NULL)
        return 0;
    const int nW = BarWidth();
    const int nN = m_engine.GetTotalCount();
    // m_nBarSpacing is not the width of a bar here. With enough bars it is the rest of the plot
    // width that whole bars don't fill: a plot of 505, bars of 5 and 100 slots leave 505 - 500 - 2
    // = 3 pixels. With fewer bars than slots it is one bar width.
    if (m_nVisible > nN)
        m_nBarSpacing = nW;
    else
        m_nBarSpacing = std::max(0, PlotWidth() - nW * (m_nEnd - m_nStart + 1) - 2);
    return RescaleRanges(pKey, pMode, bForce, pChanged);
}

// ---------------------------------------------------------------------------------------------
// Scrolling

BOOL CTAChartWnd::MoveRange(int nNewStart, int nNewEnd)
{
    CKChartModeData* pMode = GetModeData();
    CStockKey* pKey = GetStockKey();
    if (pMode == NULL || pKey == NULL)
        return FALSE;
    const int nFreq = GetDataFreq(pKey, pMode);
    const int nN = m_engine.GetTotalCount();
    // The old range is kept for two reasons: the engine is told how far the end moved, and the
    // range is put back if the history can't be loaded.
    const int nOldEnd = m_nEnd;
    const int nOldStart = m_nStart;
    // Set before ComputeLoadWindow, which reads the range from the members and not from
    // parameters.
    m_nStart = nNewStart;
    m_nEnd = nNewEnd;
    int nCount, nOffset;
    ComputeLoadWindow(nN, nCount, nOffset);
    if (!m_engine.LoadHistory(pKey, nFreq, m_nVisible, nCount, nOffset, nNewEnd - nOldEnd, nOldEnd >= nN))
    {
        m_nStart = nOldStart;
        m_nEnd = nOldEnd;
        return FALSE;
    }
    if (!LoadIndicatorSeries(pKey, pMode, nFreq))
        return FALSE;
    if (m_nEnd >= nN - 1)
        m_engine.AreSeriesCurrent(pKey);
    if (!CalcIndicators(pKey, m_nStart, m_nEnd) || !Rescale(TRUE, NULL))
        return FALSE;
    m_nTotal = std::max(m_nVisible, m_nExtra + nN);
    if (!m_rcNews.IsRectEmpty())
        RefreshNews(FALSE);
    return TRUE;
}

// Moves the window by nDelta slots, negative towards older bars, and leaves the painting to the
// caller. It returns FALSE when the window can't move any further, which is what ends the stepping
// loops in OnHScroll and StepPosition.
BOOL CTAChartWnd::Scroll(int nDelta)
{
    SCROLLINFO si = {};
    si.fMask = SIF_ALL;
    if (!GetPaneScrollInfo(si))
        return FALSE;
    const int nPage = (int)si.nPage;
    int nStart, nEnd;
    if (nDelta < 0)
    {
        // The leading edge is limited and the other edge follows from the page, so the window
        // keeps its length at either end. From start 2, a move of -5 with a page of 50 gives 0 to
        // 49.
        nStart = std::max(si.nMin, m_nStart + nDelta);
        nEnd = nStart + nPage - 1;
    }
    else
    {
        nEnd = std::min(si.nMax, m_nEnd + nDelta);
        nStart = nEnd - nPage + 1;
    }
    if (nStart == m_nStart && nEnd == m_nEnd)
        return FALSE;
    if (!MoveRange(nStart, nEnd))
        return FALSE;
    SCROLLINFO out = {};
    out.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    out.nMin = 0;
    out.nMax = m_nTotal > 0 ? m_nTotal - 1 : 0;
    out.nPage = (UINT)nPage;
    out.nPos = m_nStart;
    SetPaneScrollInfo(out);
    return TRUE;
}

void CTAChartWnd::OnHScroll(UINT nCode, UINT nPos, CWnd*)
{
    // Codes above SB_RIGHT, such as SB_ENDSCROLL at the end of an action, don't move the chart.
    if (nCode > SB_RIGHT)
        return;
    BOOL bDone = FALSE;
    switch (nCode)
    {
    case SB_LINELEFT:
    // Both codes move by one bar; SB_LEFT doesn't jump to the oldest bar, nor SB_RIGHT to the
    // newest.
    case SB_LEFT:
        bDone = Scroll(-1);
        break;
    case SB_LINERIGHT:
    case SB_RIGHT:
        bDone = Scroll(1);
        break;
    case SB_PAGELEFT:
        // A page is one bar less than the window, so one bar stays in view as a point of
        // reference.
        bDone = Scroll(1 - m_nVisible);
        break;
    case SB_PAGERIGHT:
        bDone = Scroll(m_nVisible - 1);
        break;
    default: {
        SCROLLINFO si = {};
        si.fMask = SIF_ALL;
        if (!GetPaneScrollInfo(si))
            return;
        // The bar's message carries the thumb's track position.
        int nRest = (int)nPos - si.nPos;
        // A long thumb move is split so that successive windows overlap by a bar. With 50 visible
        // bars a move of 120 becomes 49, 49 and a rest of 22.
        const int nStep = std::max(1, m_nVisible - 1);
        while (nRest > nStep || -nRest > nStep)
        {
            const int d = nRest > 0 ? nStep : -nStep;
            if (!Scroll(d))
                break;
            bDone = TRUE;
            nRest -= d;
        }
        if (nRest != 0 && Scroll(nRest))
            bDone = TRUE;
        break;
    }
    }
    // One repaint covers the whole move, however many steps it took.
    if (bDone)
        RepaintNow();
}

// Offers the key first to the news panel, then to OnPanelKey, and treats what is left as a move of
// the window.
void CTAChartWnd::OnKey(UINT nChar, UINT, UINT)
{
    CKChartModeData* pMode = GetModeData();
    CStockKey* pKey = GetStockKey();
    if (pMode == NULL)
        return;
    const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    // Keys with Ctrl skip the news, so that Ctrl+Up and Ctrl+Enter reach OnPanelKey and toggle the
    // maximised panel.
    if (!bCtrl && IsNewsShown(pMode, GetDataFreq(pKey, pMode)) && m_news.m_hWnd != NULL)
    {
        if (nChar == VK_UP || nChar == VK_DOWN)
        {
            m_news.OnChartKey(nChar);
            return;
        }
        if (nChar == VK_RETURN)
        {
            // The news panel opens its item; the key then selects the next panel as Space does.
            m_news.OnChartKey(nChar);
            nChar = VK_SPACE;
        }
    }
    if (OnPanelKey(nChar))
        return;
    const int nN = m_engine.GetTotalCount();
    int nStart = m_nStart, nEnd = m_nEnd;
    switch (nChar)
    {
    case VK_LEFT:
        nStart = std::max(m_nStart - 1, 0);
        nEnd = nStart + m_nVisible - 1;
        break;
    case VK_RIGHT:
        nEnd = std::min(m_nEnd + 1, m_nTotal - 1);
        nStart = nEnd - m_nVisible + 1;
        break;
    case VK_PRIOR:
        // Paging keeps one bar of overlap: from start 100 with 50 visible the window becomes 51 to
        // 100, so the old first bar is now the last. A window of one bar moves by one, as the
        // overlap would leave it standing still.
        nStart = std::max(0, m_nVisible > 1 ? m_nStart - m_nVisible + 1 : m_nStart - 1);
        nEnd = nStart + m_nVisible - 1;
        break;
    case VK_NEXT:
        nEnd = std::min(m_nExtra + nN - 1, m_nVisible > 1 ? m_nEnd + m_nVisible - 1 : m_nEnd + 1);
        nStart = nEnd - m_nVisible + 1;
        break;
    default:
        return;
    }
    // Moving right can give a negative start when the window is longer than the slots there are.
    // That case and an unchanged range end here without a load.
    if (nStart < 0 || (nStart == m_nStart && nEnd == m_nEnd) || pKey == NULL)
        return;
    if (!MoveRange(nStart, nEnd))
        return;
    UpdateScrollBar();
    RepaintNow();
}

// ---------------------------------------------------------------------------------------------
// Zoom steps

void CTAChartWnd::OnZoomCommand(UINT nID)
{
    CKChartModeData* pMode = GetModeData();
    CStockKey* pKey = GetStockKey();
    if (pMode == NULL)
        return;
    if (nID == TACHART_ZOOM_RESET)
    {
        pMode->ResetZoomIndex();
        ReloadAll();
        if (IsToolHere())
            GetToolValue(FALSE, 0);
        if (CWnd* pPane = GetParentPane())
            pPane->SetFocus();
        RepaintNow();
        return;
    }
    if (nID != TACHART_ZOOM_NARROWER && nID != TACHART_ZOOM_WIDER)
        return;
    if (pKey == NULL)
        return;
    const int nFreq = GetDataFreq(pKey, pMode);
    const int nN = m_engine.GetTotalCount();
    BOOL bMoved = FALSE;
    if (nID == TACHART_ZOOM_NARROWER)
    {
        // Narrower bars make room for more slots, which gains nothing once all of them are in
        // view.
        if (m_nVisible >= m_nExtra + nN)
            return;
        bMoved = pMode->ZoomOut();
    }
    else
    {
        // With few bars a single step could still leave more room than there are slots, so the
        // steps go on until the window is filled. With 50 bars, 3 extra slots and a plot of 502,
        // bars of 8 leave room for 62 and the loop continues; bars of 10 leave room for 50 and it
        // stops.
        while (pMode->ZoomIn())
        {
            bMoved = TRUE;
            const int nVisible = CalcVisible(PlotWidth(), pMode->GetBarWidth());
            if (nVisible <= CalcExtra(nFreq, nVisible) + nN)
                break;
        }
    }
    if (!bMoved)
        return;
    const int nOldStart = m_nStart, nOldEnd = m_nEnd;
    m_nVisible = CalcVisible(PlotWidth(), pMode->GetBarWidth());
    m_nExtra = CalcExtra(nFreq, m_nVisible);
    int nShift = 0;
    if (m_nVisible < m_nExtra + nN)
        nShift = FitRange(nN);
    else
    {
        // Everything fits, so the window is the full set of slots from 0 on and there is no shift
        // to report.
        m_nStart = 0;
        m_nVisible = m_nTotal = m_nExtra + nN;
        m_nEnd = m_nTotal - 1;
    }
    UpdateScrollBar();
    if (LoadShownWindow(pKey, pMode, nFreq, nN, nShift))
    {
        if (m_nEnd >= nN - 1)
            m_engine.AreSeriesCurrent(pKey);
        if (CalcIndicators(pKey, nOldStart, nOldEnd))
            Rescale(TRUE, NULL);
    }
    if (CWnd* pPane = GetParentPane())
        pPane->SetFocus();
    RepaintNow();
}

// ---------------------------------------------------------------------------------------------
// Resizing

void CTAChartWnd::OnSize(UINT nType, int cx, int cy)
{
    CTABaseWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0 || !m_nInitialised)
        return;
    CKChartModeData* pMode = GetModeData();
    if (pMode == NULL)
        return;
    LayoutChart(0, 0, cx, cy);
    LayoutPanels(FALSE);
    PlaceChildren();
    CStockKey* pKey = GetStockKey();
    const int nN = m_engine.GetTotalCount();
    if (pKey == NULL || nN == 0)
        ReloadAll();
    else
    {
        // The bar window depends on the width alone. A change of height needs new ranges and
        // legends, which Rescale provides, but no new history.
        if (cx != m_nLastWidth)
        {
            const int nFreq = GetDataFreq(pKey, pMode);
            m_nVisible = CalcVisible(PlotWidth(), BarWidth());
            m_nExtra = CalcExtra(nFreq, m_nVisible);
            m_nTotal = m_nExtra + nN;
            if (m_nVisible >= m_nTotal)
                m_nVisible = m_nTotal = std::max(m_nTotal, 1);
            if (m_nVisible < 1)
                m_nStart = m_nEnd;
            else
            {
                // The right edge is kept while the window grows to the left, until slot 0 is
                // reached; then the right edge moves. Growing from 50 to 100 slots with the end at
                // 80 gives start 0 and end 99.
                m_nStart = std::max(0, m_nEnd - m_nVisible + 1);
                m_nEnd = m_nStart + m_nVisible - 1;
            }
            // Called here for limiting the range to the slots; ReloadHistory takes no shift, so
            // the result isn't needed.
            const int nShift = FitRange(nN);
            int nCount, nOffset;
            ComputeLoadWindow(nN, nCount, nOffset);
            OvLog()(8, "KChart")
                .Write("OSize  m_nStartIdx, m_nEndIdx  nRec nD nB %d %d %d %d %d\n", m_nStart, m_nEnd, nN, nCount,
                       nOffset);
            (void)nShift;
            if (!m_engine.ReloadHistory(pKey, nFreq, m_nVisible, nCount, nOffset) ||
                !LoadIndicatorSeries(pKey, pMode, nFreq))
                return;
            if (m_nEnd >= nN - 1)
                m_engine.AreSeriesCurrent(pKey);
            if (!CalcIndicators(pKey, m_nStart, m_nEnd))
                return;
        }
        if (!Rescale(TRUE, NULL))
            return;
        RescaleLegends();
        UpdateScrollBar();
    }
    PlaceChildren();
    if (IsToolHere())
        UpdateCrosshairLabels();
    // Stored only after the steps above have worked. If one of them returned early, the next size
    // message still sees a different width and loads again.
    m_nLastWidth = cx;
    m_nLastHeight = cy;
    Invalidate(FALSE);
    if (m_news.m_hWnd != NULL)
        m_news.Invalidate(FALSE);
}
