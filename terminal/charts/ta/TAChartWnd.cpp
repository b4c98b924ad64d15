/*
 * Runs the K-line chart window: it lays out the main and sub-chart panels, loads the shown bars,
 * answers the pane's commands and market-data events, and feeds the news panel. Positions m_nStart
 * to m_nEnd are the view into m_nTotal places, which are the engine's bars plus free places at the
 * right. A full refresh goes through layout, bar window, indicators, Rescale and repaint in that
 * order, because the later steps work on what the earlier ones set. Chart repaints caused by data
 * events are owed instead of made while the splitter is dragged.
 */
#include "TAChartWnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "AppGlobals.h"
#include "ColorSet.h"
#include "KChartModeData.h"
#include "OVLog.h"
#include "ToolMgr.h"
#include "ovStock.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"

#include <ctime>

IMPLEMENT_DYNCREATE(CTAChartWnd, CTABaseWnd)

BEGIN_MESSAGE_MAP(CTAChartWnd, CTABaseWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_SETCURSOR()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_RBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CTAChartWnd::CTAChartWnd()
    : m_nStart(0), m_nEnd(0), m_nVisible(0), m_nExtra(3), m_nTotal(0), m_nBarSpacing(0), m_nPanelCount(0),
      m_nSplitter(-1), m_nDragging(0), m_nTitleHot(0), m_nOverlayOn(0), m_dMainMax(0), m_dMainMin(0),
      m_nOverSplitter(0), m_nHadMain(1), m_nActivePanel(0), m_nLastWidth(0), m_nLastHeight(0), m_nMoved(0),
      m_nExtendCalc(1), m_nNewsForce(0), m_nNewsLowerDate(0), m_nNewsBarDate(0), m_nNewsDayCount(0), m_nResetRange(1)
{
    m_rcPlot.SetRectEmpty();
    m_rcTitleArea.SetRectEmpty();
    for (int i = 0; i < TACHART_PANELS; ++i)
    {
        m_rcPanels[i].SetRectEmpty();
        m_rcLegends[i].SetRectEmpty();
        m_nPanelEntry[i] = -1;
    }
    m_rcNews.SetRectEmpty();
    m_rcTimeAxis.SetRectEmpty();
    m_rcValueAxis.SetRectEmpty();
    m_rcLive.SetRectEmpty();
    m_rcDragBand.SetRectEmpty();
    m_rcDragLine.SetRectEmpty();
    for (int i = 0; i < 6; ++i)
    {
        m_dSubMax[i] = m_dSubMin[i] = 0;
        m_nSubFlag[i] = 0;
    }
}

CTAChartWnd::~CTAChartWnd()
{
}

BOOL CTAChartWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps the chart's own painting out of the news panel and the two labels, which are child
    // windows.
    cs.style |= WS_CLIPCHILDREN;
    return CTABaseWnd::PreCreateWindow(cs);
}

int CTAChartWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CTABaseWnd::OnCreate(lpcs) == -1)
        return -1;
    const CRect rcNone(0, 0, 0, 0);
    // The labels are created without WS_VISIBLE and so start hidden; returning -1 when one child
    // fails makes the creation of the whole window fail.
    if (!m_news.Create(this, TACHART_NEWS_ID) ||
        !m_valueLabel.Create(WS_CHILD | WS_CLIPSIBLINGS, rcNone, this, TACHART_LABEL_ID) ||
        !m_timeLabel.Create(WS_CHILD | WS_CLIPSIBLINGS, rcNone, this, TACHART_LABEL_ID))
        return -1;
    return 0;
}

void CTAChartWnd::OnLButtonDblClk(UINT, CPoint)
{
}

// ---------------------------------------------------------------------------------------------
// Helpers

CColorSet* CTAChartWnd::GetColors()
{
    return GetFrameColorSet(this);
}

BOOL CTAChartWnd::IsNewsShown(CKChartModeData* pMode, int nFreq)
{
    return pMode != NULL && pMode->GetIndicatorSubChart(nFreq, KCHART_NEWS_ENTRY) != 0;
}

void CTAChartWnd::ComputeOverlayFlag()
{
    m_nOverlayOn = 0;
    CKChartModeData* pMode = GetModeData();
    CChartPanelSetting* pPanel = pMode != NULL ? pMode->GetPanel(GetDataFreq(GetStockKey(), pMode)) : NULL;
    if (pPanel == NULL)
        return;
    for (int i = 0; i < 6; ++i)
        if (pPanel->GetShowMA(i) > 0)
            m_nOverlayOn = 1;
}

void CTAChartWnd::RelayoutAll(BOOL bStore)
{
    if (m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    // The order matters: PlaceChildren reads m_rcNews, so it comes after both layout steps.
    LayoutChart(rc.left, rc.top, rc.right, rc.bottom);
    LayoutPanels(bStore);
    PlaceChildren();
}

void CTAChartWnd::PlaceChildren()
{
    if (m_news.m_hWnd == NULL)
        return;
    CRect rc = m_rcNews;
    if (!rc.IsRectEmpty())
        rc.DeflateRect(2, 2);
    m_news.MoveWindow(&rc, FALSE);
}

void CTAChartWnd::DataRepaint()
{
    if (IsSplitterDragging())
        OweRepaint();
    else
        RepaintNow();
}

void CTAChartWnd::SelectPanel(int nPanel)
{
    CKChartModeData* pMode = GetModeData();
    const BOOL bMain = pMode == NULL || pMode->ShowsMainChart(GetDataFreq(GetStockKey(), pMode));
    // Numbers outside 0 to 6 fall back to the main chart, and without a main chart 0 becomes 1: 7
    // ends as 0 or, with the main chart hidden, as 1.
    if (nPanel < 0 || nPanel > 6)
        nPanel = 0;
    if (nPanel == 0 && !bMain)
        nPanel = 1;
    m_nActivePanel = nPanel;
    if (pMode != NULL)
        pMode->SetSelectedPanel(nPanel);
}

// ---------------------------------------------------------------------------------------------
// The pane's operations

void CTAChartWnd::InitChart()
{
    CTABaseWnd::InitChart();
    CKChartModeData* pMode = GetModeData();
    if (pMode != NULL)
    {
        CStockKey* pKey = GetStockKey();
        const int nFreq = GetDataFreq(pKey, pMode);
        ComputeOverlayFlag();
        if (!pMode->ShowsMainChart(nFreq))
            SelectPanel(1);
        RelayoutAll(FALSE);
        Reload(pKey, nFreq);
        if (IsNewsShown(pMode, nFreq))
            RefreshNews(TRUE);
        pMode->ApplyCurrentPanel();
        UpdateScrollBar();
        RepaintNow();
    }
    OvLog()(8, "KChart").Write("OnCreate!\n");
}

int CTAChartWnd::SetStockKey(CStockKey* pKey)
{
    if (pKey == NULL)
        return 1;
    // The answer can be 0 only while the view reaches the newest bar or no bars are loaded: with
    // 200 bars, m_nEnd 199 asks the engine and m_nEnd 150 gives 1 at once. The key itself is not
    // stored here.
    const int nN = m_engine.GetTotalCount();
    if (m_nEnd >= nN - 1 || nN == 0)
        return m_engine.AreSeriesCurrent(pKey) ? 1 : 0;
    return 1;
}

void CTAChartWnd::OnSymbolChange()
{
    if (GetModeData() == NULL)
        return;
    ReloadAll();
    if (IsToolHere())
        GetToolValue(TRUE, 1);
    m_rcTitle = m_rcTitleArea;
    MeasureTitle(&m_rcTitle);
    RepaintNow();
}

void CTAChartWnd::OnWatchListChange()
{
}

void CTAChartWnd::ReloadData()
{
    CKChartModeData* pMode = GetModeData();
    if (pMode == NULL)
        return;
    // Stays set until a RefreshNews gets through to its end, so a news panel that is hidden now
    // still has its source set again when it is next refreshed.
    m_nNewsForce = 1;
    ReloadAll();
    if (IsToolHere())
    {
        EndTool();
        AttachTool();
        GetToolValue(FALSE, 0);
    }
    if (IsNewsShown(pMode, GetDataFreq(GetStockKey(), pMode)))
    {
        m_news.ClearLists();
        RefreshNews(TRUE);
    }
    RepaintNow();
}

void CTAChartWnd::OnServiceNotify(int nValue)
{
    if (nValue != 0 || GetModeData() == NULL)
        return;
    ReloadAll();
    RepaintNow();
}

void CTAChartWnd::OnFontChange()
{
    CKChartModeData* pMode = GetModeData();
    CStockKey* pKey = GetStockKey();
    if (pMode == NULL)
        return;
    RelayoutAll(TRUE);
    if (pKey != NULL)
    {
        const int nFreq = GetDataFreq(pKey, pMode);
        const int nN = m_engine.GetTotalCount();
        // m_nExtra is worked out from the full visible count, and only then is that count capped
        // at the places that exist: 100 visible with 3 extra and 50 bars becomes 53, and m_nTotal
        // is 53 too.
        m_nVisible = CalcVisible(PlotWidth(), BarWidth());
        m_nExtra = CalcExtra(nFreq, m_nVisible);
        m_nVisible = std::min(m_nVisible, m_nExtra + nN);
        m_nTotal = m_nExtra + nN;
        const int nShift = FitRange(nN);
        if (LoadShownWindow(pKey, pMode, nFreq, nN, nShift))
        {
            if (m_nEnd >= nN - 1)
                m_engine.AreSeriesCurrent(pKey);
            if (CalcIndicators(pKey, m_nStart, m_nEnd))
                Rescale(TRUE, NULL);
        }
    }
    PlaceChildren();
    UpdateScrollBar();
    RepaintNow();
}

void CTAChartWnd::OnTitleChange()
{
    if (GetModeData() == NULL)
        return;
    RelayoutAll(FALSE);
    RepaintNow();
}

void CTAChartWnd::OnFreqChange()
{
    CKChartModeData* pMode = GetModeData();
    if (pMode == NULL)
        return;
    CStockKey* pKey = GetStockKey();
    const int nFreq = pMode->GetFreq();
    // Frequencies 11 to 13 need the key's adjust data; without it each falls back to the one three
    // lower, so 12 becomes 9. This comes before the layout and the reload, so both already see the
    // replacement.
    if (pKey != NULL && nFreq >= 11 && nFreq <= 13 && !pKey->IsAdjustDataAvailable())
        pMode->SetFreq(nFreq - 3);
    ComputeOverlayFlag();
    RelayoutAll(TRUE);
    ReloadAll();
    if (IsNewsShown(pMode, GetDataFreq(pKey, pMode)))
        RefreshNews(TRUE);
    if (IsToolHere())
    {
        EndTool();
        AttachTool();
        GetToolValue(FALSE, 0);
    }
    RepaintNow();
}

void CTAChartWnd::OnIndicatorChange()
{
    CKChartModeData* pMode = GetModeData();
    CStockKey* pKey = GetStockKey();
    if (pMode == NULL || pKey == NULL)
        return;
    const int nFreq = GetDataFreq(pKey, pMode);
    m_engine.DeleteIndicators();
    m_engine.CreateIndicators(pKey, pMode, nFreq);
    ComputeOverlayFlag();
    const int nN = m_engine.GetTotalCount();
    if (!LoadShownWindow(pKey, pMode, nFreq, nN, 0))
        return;
    if (m_nEnd >= nN - 1 && !m_engine.AreSeriesCurrent(pKey))
        return;
    if (!CalcIndicators(pKey, m_nStart, m_nEnd) || !Rescale(TRUE, NULL))
        return;
    pMode->ApplyCurrentPanel();
    RepaintNow();
}

void CTAChartWnd::ApplySettings(CKChartModeData* pNew, int)
{
    CKChartModeData* pMode = GetModeData();
    CStockKey* pKey = GetStockKey();
    if (pMode == NULL || pNew == NULL)
        return;
    // Frequency and symbol are read before Copy overwrites them; they decide below how much must
    // be rebuilt.
    const int nOldFreq = GetDataFreq(pKey, pMode);
    CString strOldSymbol, strNewSymbol;
    pMode->GetSymbol(strOldSymbol);
    pNew->GetSymbol(strNewSymbol);
    // Subscriptions are removed while the old settings still name them and added again once the
    // new ones are in place; after the copy the old ones could no longer be found from the
    // settings.
    m_engine.RemoveIndicatorSubscriptions(pKey, pMode);
    pMode->Copy(*pNew);
    m_engine.AddIndicatorSubscriptions(pKey, pMode);

    const int nFreq = GetDataFreq(pKey, pMode);
    const BOOL bMain = pMode->ShowsMainChart(nFreq);
    // Panel 0 is counted even when the main chart is hidden, which is why m_nHadMain is compared
    // separately.
    int nPanels = 1;
    for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
        if (pMode->GetIndicatorSubChart(nFreq, i))
            ++nPanels;
    // With the same panel count and main-chart state as before, the heights on the screen are
    // carried into the copied settings, which would otherwise bring their own. In the other case
    // the main chart gets 10 and each sub chart 5, so a main chart with two sub charts is set to
    // 10, 5 and 5.
    if (nPanels == m_nPanelCount && (bMain ? 1 : 0) == m_nHadMain)
    {
        if (bMain)
            pMode->SetPanelHeight(nFreq, m_rcPanels[0].Height());
        for (int k = 1; k < m_nPanelCount && k < TACHART_PANELS; ++k)
            if (m_nPanelEntry[k] >= 0)
                pMode->SetIndicatorHeight(nFreq, m_nPanelEntry[k], m_rcPanels[k].Height());
    }
    else
    {
        if (bMain)
            pMode->SetPanelHeight(nFreq, 10);
        for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
            if (pMode->GetIndicatorSubChart(nFreq, i))
                pMode->SetIndicatorHeight(nFreq, i, 5);
    }
    RelayoutAll(TRUE);
    // The symbol is tested first, so a new symbol wins over a new frequency; a changed frequency
    // alone goes to OnFreqChange, and with both unchanged the indicators are rebuilt.
    if (strOldSymbol.CompareNoCase(strNewSymbol) != 0)
        OnSymbolChange();
    else if (nFreq == nOldFreq)
        OnIndicatorChange();
    else
        OnFreqChange();
    // The stored selection may exceed the new panel count: 5 with three panels becomes 2. The test
    // also avoids a division by zero.
    if (m_nPanelCount > 0)
        SelectPanel(pMode->GetSelectedPanel() % m_nPanelCount);
    ReloadAll();
    RepaintNow();
}

void CTAChartWnd::Redraw()
{
    // With WS_CLIPCHILDREN, invalidating the chart does not repaint its children, so the news
    // panel and the visible labels are told separately.
    if (!m_rcNews.IsRectEmpty())
        m_news.RefreshColors();
    if (m_valueLabel.m_hWnd != NULL && m_valueLabel.IsWindowVisible())
        m_valueLabel.Invalidate(FALSE);
    if (m_timeLabel.m_hWnd != NULL && m_timeLabel.IsWindowVisible())
        m_timeLabel.Invalidate(FALSE);
    RepaintNow();
}

int CTAChartWnd::WantsChar(const MSG* pMsg)
{
    return pMsg != NULL && pMsg->message == WM_CHAR && pMsg->wParam == ' ' ? 1 : 0;
}

void CTAChartWnd::GetPanelRect(int nPanel, RECT* pRect)
{
    if (pRect == NULL)
        return;
    if (nPanel >= 0 && nPanel < TACHART_PANELS)
        *pRect = m_rcPanels[nPanel];
    else
        ::SetRectEmpty(pRect);
}

void CTAChartWnd::ClearPanelHeights(CKChartModeData* pMode)
{
    if (pMode == NULL)
        return;
    const int nFreq = GetDataFreq(GetStockKey(), pMode);
    pMode->SetPanelHeight(nFreq, 0);
    for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
        pMode->SetIndicatorHeight(nFreq, i, 0);
}

RECT* CTAChartWnd::GetPlotRect(RECT* pRect)
{
    if (pRect != NULL)
        *pRect = m_rcPlot;
    return pRect;
}

// ---------------------------------------------------------------------------------------------
// Market-data events

void CTAChartWnd::OnDataNotify(const CQuoteNotice& notice, int nChanged)
{
    CKChartModeData* pMode = GetModeData();
    CStockKey* pKey = GetStockKey();
    // News events go to the panel before the tests below, so it also gets those that arrive with
    // nChanged 0.
    if (pMode != NULL && IsNewsShown(pMode, GetDataFreq(pKey, pMode)))
        m_news.OnNewsEvent(notice);
    if (pMode == NULL || !nChanged || pKey == NULL || GetParentPane() == NULL)
        return;
    SCROLLINFO si = {};
    si.fMask = SIF_ALL;
    // Read before a case reloads the bars, because OnTickListChanged needs the scroll position as
    // it was before the reload.
    GetPaneScrollInfo(si);
    const int nFreq = GetDataFreq(pKey, pMode);
    switch (notice.Kind())
    {
    case KNN_EXCHANGECHANGE:
    case KNN_EXCHANGESYMBOLCHANGE:
        ReloadAll();
        DataRepaint();
        break;
    case KNN_SUNRISE:
        OvLog()(8, "KChart").Write("TAChart OnSunrise \n");
        ReloadAll();
        if (IsNewsShown(pMode, nFreq))
            RefreshNews(FALSE);
        DataRepaint();
        break;
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
        if (pKey->IsQuoteUpdated() || pKey->IsTickUpdated(1))
        {
            // Today's bar is built from the quote as it stands after the event.
            if (pKey->IsQuoteUpdated())
                pKey->UpdateQuote();
            LiveUpdate(notice.Kind());
        }
        break;
    case KNN_SYMBOLTICKLISTCHANGE:
        OnTickListChanged(notice, si);
        break;
    case KNN_TADATACHANGE: {
        const int nType = notice.TADataId();
        const CString strNoticeParam = notice.TAParam();
        BOOL bAny = FALSE;
        for (int i = 0; i < KCHART_ENTRY_COUNT; ++i)
        {
            CIndicatorSetting* pEntry = pMode->GetIndicator(nFreq, i);
            if (pEntry == NULL || !pMode->GetIndicatorSubChart(nFreq, i))
                continue;
            const int nID = pEntry->GetID(1);
            const CString strParam = CTAObj::BuildParamString(pEntry);
            // Both the indicator type and the parameter string must match, so the same indicator
            // with other parameters is not reloaded.
            if (CTAObj::GetIndicatorType(nID) != nType || strParam != strNoticeParam)
                continue;
            // One failed load leaves the whole event: nothing is calculated or repainted from a
            // partly loaded set.
            if (!m_engine.LoadIndicatorData(pKey, nID, strParam))
                return;
            bAny = TRUE;
        }
        if (bAny)
        {
            m_engine.AreSeriesCurrent(pKey);
            if (CalcIndicators(pKey, m_nStart, m_nEnd) && Rescale(TRUE, NULL))
            {
                if (IsSplitterDragging())
                    OweRepaint();
                else
                    Invalidate(FALSE);
            }
        }
        break;
    }
    case KNN_HISTDATACHANGE:
        ReloadAll();
        if (IsNewsShown(pMode, nFreq))
            RefreshNews(FALSE);
        DataRepaint();
        break;
    case KNN_DIRECTORYCHANGE:
    case KNN_NEWSPROVIDERCHANGE:
    case KNN_NEWSSUNRISE:
        // A provider name of five characters supplies a date that RefreshNews uses as a lower
        // limit for today; any other resets it to 0, which has no effect there.
        m_nNewsLowerDate = notice.NewsProvider().GetLength() == 5 ? atoi(notice.NewsDate()) : 0;
        if (IsNewsShown(pMode, nFreq))
            RefreshNews(FALSE);
        break;
    default:
        break;
    }
}

void CTAChartWnd::OnTickListChanged(const CQuoteNotice& notice, const SCROLLINFO& si)
{
    CKChartModeData* pMode = GetModeData();
    CStockKey* pKey = GetStockKey();
    const int nFreq = GetDataFreq(pKey, pMode);
    if (nFreq == KCHART_FREQ_TICK)
    {
        const int nStartIndex = notice.TickListStart();
        const int nRecords = notice.TickListTotal();
        if (!m_engine.ExtendTickBars(pKey, 1, nStartIndex - 1, nRecords) ||
            !LoadIndicatorSeries(pKey, pMode, nFreq))
            return;
        m_engine.AreSeriesCurrent(pKey);
        if (!CalcIndicators(pKey, m_nStart, m_nEnd) || !Rescale(TRUE, NULL))
            return;
        PlaceChildren();
    }
    else
    {
        // The last shown position before the reload, taken from the scroll bar: position 100 with
        // page 50 gives 149, and with a maximum of 299 the view was not at the end.
        const int nViewEnd = si.nPos + (int)si.nPage - 1;
        const BOOL bAtEnd = si.nPos + (int)si.nPage == si.nMax + 1;
        Reload(pKey, nFreq);
        if (!bAtEnd)
        {
            UpdateScrollBar();
            int nRest = m_nEnd - nViewEnd;
            // Steps are one less than the view, so neighbouring views overlap by one place, and at
            // least 1, or the loop might not end. If the reload puts m_nEnd at 299 with 50 places
            // visible, going back 150 takes three steps of 49 and a last one of 3.
            const int nStep = std::max(1, m_nVisible - 1);
            while (nRest > nStep)
            {
                if (!Scroll(-nStep))
                    break;
                nRest -= nStep;
            }
            if (nRest > 0 && nRest <= nStep)
                Scroll(-nRest);
        }
    }
    UpdateScrollBar();
    DataRepaint();
}

// Today's bars of a quote or trade: the view follows the newest bar when it shows it.
void CTAChartWnd::LiveUpdate(int nCode)
{
    CKChartModeData* pMode = GetModeData();
    CStockKey* pKey = GetStockKey();
    const int nFreq = GetDataFreq(pKey, pMode);
    const int nNew = m_engine.UpdateRealtimeBars(pKey);
    // The visible count may have been capped at the old total, so new bars call for the uncapped
    // count.
    if (nNew > 0)
        m_nVisible = CalcVisible(PlotWidth(), BarWidth());
    const int nOldTotal = m_nTotal;
    const int nOldEnd = m_nEnd;
    int e = m_nExtra;
    BOOL bForce = FALSE;
    if (nFreq < KCHART_FREQ_DAY && nNew > 0)
    {
        // New intraday bars fill free places first: with 100 bars and 3 free, one new bar gives
        // 101 bars and 2 free, so the total stays 103 and the view need not move.
        e = m_nExtra - nNew;
        m_nExtendCalc = 1;
        // When fewer free places remain than lie to the right of the view, a new reserve is worked
        // out, and a forced Rescale and a full indicator calculation go with it.
        if (e < nOldTotal - m_nEnd - 1)
        {
            e = CalcExtra(nFreq, m_nVisible);
            bForce = TRUE;
            m_nExtendCalc = 0;
        }
    }
    const int nN = m_engine.GetTotalCount();
    m_nTotal = e + nN;
    m_nVisible = std::min(m_nVisible, m_nTotal);
    BOOL bWhole = nNew > 0;
    // nN already counts the new bars, so this asks whether the view ended before the last bar of
    // the old data. With one new bar making 101, m_nEnd 98 skips the update and leaves start and
    // end alone, while 99 takes part.
    if (!(nN > 0 && m_nEnd + nNew < nN - 1))
    {
        // If everything fits, the view ends at the last place; day bars and longer shift by the
        // number of new bars; a shorter frequency jumps to the end only when the newest bar lies
        // to the right of the view.
        if (m_nVisible >= e + nN)
        {
            m_nEnd = m_nTotal - 1;
            m_nStart = std::max(0, m_nEnd - m_nVisible + 1);
        }
        else if (nFreq >= KCHART_FREQ_DAY)
        {
            m_nEnd += nNew;
            m_nStart = std::max(0, m_nEnd - m_nVisible + 1);
        }
        else if (m_nEnd < nN - 1)
        {
            m_nEnd = m_nTotal - 1;
            m_nStart = std::max(0, m_nEnd - m_nVisible + 1);
        }
        int nCount, nOffset;
        ComputeLoadWindow(nN, nCount, nOffset);
        if (!m_engine.MergeRealtimeBars(pKey, nNew, m_nVisible, nCount, nOffset) ||
            !m_engine.AreSeriesCurrent(pKey))
            return;
        BOOL bCalc;
        if (m_nExtendCalc)
            bCalc = m_engine.UpdateOverlays(pKey, m_nStart, m_nEnd, nNew) &&
                    m_engine.UpdateSubCharts(pKey, m_nStart, m_nEnd, nNew);
        else
            bCalc = CalcIndicators(pKey, m_nStart, m_nEnd);
        int nChanged = 0;
        if (!bCalc || !Rescale(bForce, &nChanged))
            return;
        // A changed scale can move everything drawn, so the whole window is repainted; an
        // unchanged one without new bars needs just the update areas.
        if (nChanged || (nNew > 0 && e >= m_nExtra))
            bWhole = TRUE;
        else if (!bWhole)
            InvalidateUpdateAreas(nCode == KNN_TICKCHANGE);
    }
    if (bWhole)
    {
        if (IsSplitterDragging())
            OweRepaint();
        else
            Invalidate(FALSE);
    }
    UpdateScrollBar();
    m_rcLive = NewBarColumn();
    HandNewestValue();
    // A tool holding the capture while the view's end moved starts over on the new view.
    if (m_nEnd != nOldEnd && m_nCapture && IsToolHere())
    {
        EndTool();
        AttachTool();
    }
    // A regression channel follows the new data; so do the high and low marks.
    CToolMgr* pTools = GetToolMgr();
    const BOOL bRegression = (pTools != NULL && pTools->GetCurrentToolType() == TOOL_LRA && m_nCapture) ||
                             HasToolObject(TOOL_LRA, nFreq, "2");
    if ((bRegression || pMode->GetShowHighLowPrice()) && !IsSplitterDragging())
        InvalidateRect(&m_rcPanels[0], FALSE);
    if (!IsSplitterDragging())
        InvalidateRect(&m_rcTitleArea, FALSE);
}

// ---------------------------------------------------------------------------------------------
// The news panel's source

namespace {
// Calendar days from date a to date b (YYYYMMDD); FALSE for a date that is none.
BOOL NewsDaysBetween(INT32 a, INT32 b, int& nDays)
{
    auto dayNumber = [](INT32 v, long& n) {
        int y = v / 10000, m = v / 100 % 100;
        const int d = v % 100;
        if (y < 1900 || m < 1 || m > 12 || d < 1 || d > 31)
            return FALSE;
        // Years are counted from March, so the leap day comes last and the 153 formula gives the
        // days before each month: March 0, April 31. From 20240228 to 20240301 the result is 2.
        y -= m <= 2;
        const long era = y / 400;
        const long yoe = y - era * 400;
        const long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        n = era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy;
        return TRUE;
    };
    long na = 0, nb = 0;
    if (!dayNumber(a, na) || !dayNumber(b, nb))
        return FALSE;
    nDays = (int)(nb - na);
    return TRUE;
}
} // namespace

void CTAChartWnd::RefreshNews(BOOL bForce)
{
    CKChartModeData* pMode = GetModeData();
    CStockKey* pKey = GetStockKey();
    if (pMode == NULL || pKey == NULL || m_news.m_hWnd == NULL)
        return;
    const int nFreq = GetDataFreq(pKey, pMode);
    bForce = bForce || m_nNewsForce;
    INT32 nToday = 0;
    if (pKey->IsQuoteValid())
    {
        const time_t t = (time_t)(UINT32)pKey->GetField(3);
        const struct tm* pTm = t > 0 ? localtime(&t) : NULL;
        if (pTm != NULL)
            nToday = (pTm->tm_year + 1900) * 10000 + (pTm->tm_mon + 1) * 100 + pTm->tm_mday;
    }
    nToday = std::max(nToday, (INT32)m_nNewsLowerDate);
    INT32 nBar = 0;
    int nDays = 0;
    // Without a drawing tool the cursor goes to the newest bar of the shown window; the plain
    // cursor tool working here is no drawing tool (its cursor bar is an index of the window
    // before the last scroll).
    CToolMgr* pTools = GetToolMgr();
    const BOOL bReset = !IsToolHere() || pTools == NULL || pTools->GetCurrentToolType() == TOOL_POINTER;
    if (bReset)
        m_engine.SetCursorToLastBar();
    if (m_engine.GetCursorBarDate(pKey, nFreq, m_nEnd, nToday, nBar, FALSE) && nBar != 0 && nBar != 19700101)
        m_engine.GetCursorDayCount(nBar, nFreq, nDays);
    if (nToday == 0)
        nDays = 0;
    if (nToday == 0 && m_engine.GetAckDate() != 0)
        nToday = m_engine.GetAckDate();
    CString strLatest;
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    int nBetween = 0;
    // News newer than today's bar widens the range up to the news date: bar 20240105 with news of
    // 20240107 and a count of 1 gives 20240107 and 3.
    if (pData != NULL && pData->GetNewsLastDate(strLatest) && nBar == nToday && nBar != 0 &&
        atoi(strLatest) > nBar && NewsDaysBetween(nBar, atoi(strLatest), nBetween))
    {
        nDays += nBetween;
        nBar = atoi(strLatest);
    }
    // 1 is a date before today, 2 a range of two or more days that ends today or later, and 0 the
    // rest.
    const int nKind = nBar < nToday ? 1 : (nDays >= 2 ? 2 : 0);
    // The source is set only when the date or the count changed, so repeated events do not set it
    // again; bForce covers a panel whose lists were cleared while both stayed the same.
    if (bForce || nBar != m_nNewsBarDate || nDays != m_nNewsDayCount)
    {
        char szID[OVSTOCK_MAXID + 1] = {};
        pKey->GetID(szID);
        CString strDate;
        strDate.Format("%ld", (long)nBar);
        m_news.SetSource(szID, strDate, nDays, nKind);
        m_nNewsBarDate = nBar;
        m_nNewsDayCount = nDays;
    }
    m_nNewsForce = 0;
    m_news.Invalidate(FALSE);
}

void CTAChartWnd::PrintTo(CDC* pDC, int nOffset)
{
    CTABaseWnd::PrintTo(pDC, nOffset);
    // The news panel is a window of its own, so it is printed after the chart, with the same
    // offset.
    if (pDC != NULL && !m_rcNews.IsRectEmpty() && m_news.m_hWnd != NULL)
        m_news.PrintTo(pDC, nOffset);
}
