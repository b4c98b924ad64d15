// The K-line chart's mouse and keys (panel selection, border drag, maximise, symbol caption), the
// crosshair labels and the services the drawing tools convert through.
#include "TAChartWnd.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "FontEntry.h"
#include "IndicatorBase.h"
#include "KChartModeData.h"
#include "KChartPaneWnd.h"
#include "PageViewWnd.h"
#include "PaneWnd.h"
#include "ToolMgr.h"
#include "ovStock.h"

namespace {

// Whether a key is five comma-separated fields (the panel number last).
BOOL HasPanelNumber(const CString& strKey)
{
    int nCommas = 0;
    for (int i = 0; i < strKey.GetLength(); ++i)
        if (strKey[i] == ',')
            ++nCommas;
    // "12,5,10,20,3" qualifies with four commas and a digit at the end, while "12,5,10,20" has
    // three commas and does not. Just the last character is tested, which fits panel numbers of
    // one digit.
    return nCommas == 4 && strKey.GetLength() >= 2 && strKey[strKey.GetLength() - 1] >= '0' &&
           strKey[strKey.GetLength() - 1] <= '9';
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Panels and keys

BOOL CTAChartWnd::GetPlotRect(CRect& rc, int nPanel)
{
    CKChartModeData* pMode = GetModeData();
    // The layout is redone from the present client area before the rectangles are read, so the
    // caller gets positions that match the current settings. As a side effect the stored panel
    // rectangles change.
    if (m_hWnd != NULL && pMode != NULL)
    {
        CRect rcClient;
        GetClientRect(&rcClient);
        LayoutChart(rcClient.left, rcClient.top, rcClient.right, rcClient.bottom);
        LayoutPanels(FALSE);
    }
    // Panel -1 asks for the whole plot; with the news shown it ends 2 pixels above the news, the
    // gap kept between panels.
    if (nPanel == -1)
    {
        if (pMode == NULL)
        {
            rc.SetRectEmpty();
            return FALSE;
        }
        rc = m_rcPlot;
        if (!m_rcNews.IsRectEmpty())
            rc.bottom = m_rcNews.top - 2;
        return TRUE;
    }
    // TACHART_PANELS itself, one past the last panel index, stands for the news. Other numbers
    // give an empty rectangle but still return TRUE, so callers have to look at the rectangle and
    // not just at the result.
    if (nPanel >= 0 && nPanel < TACHART_PANELS)
        rc = m_rcPanels[nPanel];
    else if (nPanel == TACHART_PANELS)
        rc = m_rcNews;
    else
        rc.SetRectEmpty();
    return TRUE;
}

// Builds the key under which a panel's tool objects are filed: "2" for the main panel, otherwise
// the indicator ID, three parameters and the panel number. The parameters are part of it, so
// changing one gives a different key. It returns 1, or -1 for a panel without an indicator.
int CTAChartWnd::GetPanelKey(int nPanel, CString& strKey)
{
    if (nPanel == 0)
    {
        strKey = "2";
        return 1;
    }
    CKChartModeData* pMode = GetModeData();
    if (pMode == NULL || nPanel < 1 || nPanel >= m_nPanelCount || nPanel >= TACHART_PANELS ||
        m_nPanelEntry[nPanel] < 0)
        return -1;
    CIndicatorSetting* pEntry = pMode->GetIndicator(GetDataFreq(GetStockKey(), pMode), m_nPanelEntry[nPanel]);
    if (pEntry == NULL)
        return -1;
    const int nID = pEntry->GetID(1);
    // For this ID the first parameter is a text, so it is written with %s and taken from
    // GetTextParam; the number of fields stays the same, which HasPanelNumber relies on.
    if (nID == 38)
        strKey.Format("%d,%s,%d,%d,%d", nID, (LPCSTR)pEntry->GetTextParam(), pEntry->GetParam(1),
                      pEntry->GetParam(2), nPanel);
    else
        strKey.Format("%d,%d,%d,%d,%d", nID, pEntry->GetParam(0), pEntry->GetParam(1), pEntry->GetParam(2), nPanel);
    return 1;
}

// Cuts the comma and the panel digit off a full key: "12,5,10,20,3" becomes "12,5,10,20". The key
// isn't checked for having a panel number, so a second call would cut into the last parameter.
void CTAChartWnd::NormalizeKey(CString& strKey)
{
    if (strKey != "2" && strKey.GetLength() >= 2)
        strKey = strKey.Left(strKey.GetLength() - 2);
}

// Finds the panel for a key with or without a panel number. A full key is answered from its last
// digit, without comparing the rest or checking that such a panel is shown. A key that matches no
// panel falls back to 0, the main panel; NULL and "4" give -1.
int CTAChartWnd::FindPanel(LPCTSTR pszKey)
{
    if (pszKey == NULL)
        return -1;
    const CString strKey = pszKey;
    if (strKey == "2")
        return 0;
    if (strKey == "4")
        return -1;
    if (HasPanelNumber(strKey))
        return strKey[strKey.GetLength() - 1] - '0';
    // A short key carries no panel, so it is compared with the shortened key of each sub-chart. If
    // two panels show the same indicator with the same parameters, the upper one is found.
    for (int k = 1; k < m_nPanelCount && k < TACHART_PANELS; ++k)
    {
        CString strPanel;
        if (GetPanelKey(k, strPanel) != 1)
            continue;
        NormalizeKey(strPanel);
        if (strPanel == strKey)
            return k;
    }
    return 0;
}

// Finds the panel under a point, or -1. With bYOnly the x position is ignored and a point above
// the first or below the last panel is given to that panel, so a tool dragged outside still has
// one. If pInfo is passed and can't be filled, the hit counts as a miss.
int CTAChartWnd::HitTestPanel(CPoint pt, PanelInfo* pInfo, BOOL bYOnly)
{
    int nPanel = -1;
    if (!bYOnly)
    {
        for (int i = 0; i < m_nPanelCount && i < TACHART_PANELS && nPanel < 0; ++i)
            if (m_rcPanels[i].PtInRect(pt))
                nPanel = i;
    }
    else if (m_nPanelCount > 0)
    {
        int nFirst = -1, nLast = -1;
        for (int i = 0; i < m_nPanelCount && i < TACHART_PANELS; ++i)
        {
            // Panels without area are left out, so that nFirst and nLast are panels a point can
            // really be above or below.
            if (m_rcPanels[i].IsRectEmpty())
                continue;
            if (nFirst < 0)
                nFirst = i;
            nLast = i;
            // Here the bottom row counts as inside, whereas PtInRect above excludes it. A point in
            // the gap between two panels matches neither and leaves -1.
            if (pt.y >= m_rcPanels[i].top && pt.y <= m_rcPanels[i].bottom && nPanel < 0)
                nPanel = i;
        }
        if (nPanel < 0 && nFirst >= 0 && pt.y < m_rcPanels[nFirst].top)
            nPanel = nFirst;
        else if (nPanel < 0 && nLast >= 0 && pt.y > m_rcPanels[nLast].bottom)
            nPanel = nLast;
    }
    if (nPanel >= 0 && pInfo != NULL && !GetPanelInfo(nPanel, *pInfo))
        return -1;
    return nPanel;
}

BOOL CTAChartWnd::GetPanelInfo(int nPanel, PanelInfo& info)
{
    CKChartModeData* pMode = GetModeData();
    if (pMode == NULL || nPanel < 0 || nPanel > TACHART_PANELS)
        return FALSE;
    const BOOL bNews = !m_rcNews.IsRectEmpty();
    // While the news is shown it takes the last slot of the panel array. It has to be asked for as
    // TACHART_PANELS; its slot number is refused like a panel that doesn't exist.
    if (nPanel < TACHART_PANELS && (nPanel >= m_nPanelCount || (bNews && nPanel == m_nPanelCount - 1)))
        return FALSE;
    const CRect rc = nPanel == TACHART_PANELS ? m_rcNews : m_rcPanels[nPanel];
    if (rc.Width() <= 0 || rc.Height() <= 0)
        return FALSE;
    RECT rcSpan = {};
    if (!m_engine.GetPanelXRange(rc, m_nBarSpacing, rcSpan))
        return FALSE;
    info.rect = rc;
    info.barSpan = rcSpan;
    info.freq = GetDataFreq(GetStockKey(), pMode);
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Coordinates

BOOL CTAChartWnd::PointToChart(int nPanel, CPoint pt, ChartPos& pos)
{
    PanelInfo info = {};
    if (nPanel < 0 || nPanel > TACHART_PANELS || !GetPanelInfo(nPanel, info))
        return FALSE;
    return m_engine.PointFromScreen(nPanel, info.rect, m_nBarSpacing, pt, pos, m_nBeyondLast);
}

BOOL CTAChartWnd::FormatValue(int nPanel, double dValue, CString& strText)
{
    CStockKey* pKey = GetStockKey();
    return pKey != NULL && m_engine.FormatPanelValue(pKey, nPanel, dValue, strText);
}

// A panel lower than one line of the small digit font counts as not mapped, and conversions to
// screen points for it fail. The index is checked before the array is read.
BOOL CTAChartWnd::IsMappedPanel(int nPanel)
{
    if (nPanel < 0 || nPanel >= TACHART_PANELS)
        return FALSE;
    CFontEntry* pSmall = GetSmallDigitFont();
    return pSmall != NULL && m_rcPanels[nPanel].Height() >= pSmall->GetHeight();
}

// Converts a chart position to a screen point. The incoming pt is handed to the engine and written
// back even when the result is FALSE, so callers must look at the result before using it.
BOOL CTAChartWnd::ChartToPointEx(int nPanel, CPoint& pt, const ChartPos& pos, BOOL bClamp, BOOL bVisible)
{
    if (!IsMappedPanel(nPanel))
        return FALSE;
    const CRect& rc = m_rcPanels[nPanel];
    POINT p = pt;
    const BOOL bIn = m_engine.PointToScreen(nPanel, rc, m_nBarSpacing, p, pos, bClamp, bVisible);
    pt = p;
    return bIn;
}

BOOL CTAChartWnd::ChartToPoint(int nPanel, const ChartPos& pos, CPoint& pt)
{
    if (!IsMappedPanel(nPanel))
        return FALSE;
    const CRect& rc = m_rcPanels[nPanel];
    POINT p = pt;
    const BOOL bOk = m_engine.PointToScreenClamped(nPanel, rc, m_nBarSpacing, p, pos);
    pt = p;
    return bOk;
}

// The engine only needs to know whether the panel is the main one, so all sub-charts are treated
// alike here.
BOOL CTAChartWnd::LocateByDateTime(int nPanel, int /*nFreq*/, int nDate, int nTime, double dValue, ChartPos& pos,
                                   BOOL& bVisible)
{
    int nVisible = 0;
    const BOOL bOk = m_engine.LocatePoint(nPanel != 0, nDate, nTime, dValue, pos, nVisible);
    bVisible = nVisible;
    return bOk;
}

// Moves a position by bars or pixels and scrolls the window when the move runs into its edge.
// nNewPanel tells where the point ended up, and the two entered flags are set only if that is a
// different panel.
BOOL CTAChartWnd::StepPosition(int nPanel, const ChartPos& from, ChartPos& to, int nBarStep, int nPixelStep,
                               int& nNewPanel, BOOL& bEnteredAbove, BOOL& bEnteredBelow)
{
    if (nPanel < 0 || nPanel >= m_nPanelCount || nPanel >= TACHART_PANELS)
        return FALSE;
    // A copy, because the starting point may have to be located again after scrolling while the
    // caller's position stays unchanged.
    ChartPos start = from;
    int nOnLast = 0, nState = 2, nHitBottom = 0, nHitTop = 0;
    nNewPanel = nPanel;
    BOOL bChanged = m_engine.MovePoint(nPanel, m_nPanelCount, m_rcPanels[nPanel], start, to, nBarStep, nPixelStep,
                                       nOnLast, nState, nNewPanel, nHitBottom, nHitTop);
    if (nState == 0 || nState == 1)
    {
        // The point sits at an edge of the window: the window moves first, then the point.
        const int nOldEnd = m_nEnd;
        int nRest = nBarStep;
        const int nStep = std::max(1, m_nVisible - 1);
        BOOL bScrolled = FALSE;
        // Scrolls in steps of at most one window less a bar: with 50 visible, 120 bars become 49,
        // 49 and 22. The loop ends early when Scroll can't go further, and what was reached by
        // then is still used.
        while (nRest != 0)
        {
            const int d = nRest > nStep ? nStep : (nRest < -nStep ? -nStep : nRest);
            if (!Scroll(d))
                break;
            bScrolled = TRUE;
            nRest -= d;
        }
        if (bScrolled)
        {
            int nVisible = 0;
            // The window has moved under the point, so it is looked up again by date, time and
            // value before the move is repeated.
            m_engine.LocatePoint(TRUE, start.date, start.time, start.value, start, nVisible);
            nState = 2;
            bChanged = m_engine.MovePoint(nPanel, m_nPanelCount, m_rcPanels[nPanel], start, to, nBarStep, nPixelStep,
                                          nOnLast, nState, nNewPanel, nHitBottom, nHitTop);
            // The repaint is skipped if the end of the window is back where it was.
            if (m_nEnd != nOldEnd)
            {
                if (!m_rcNews.IsRectEmpty())
                    m_news.Invalidate(FALSE);
                UpdateScrollBar();
                RepaintNow();
            }
        }
    }
    // Down out of a panel enters the next one from above, up out of it the previous from below.
    bEnteredAbove = nHitBottom && nNewPanel != nPanel;
    bEnteredBelow = nHitTop && nNewPanel != nPanel;
    const int nN = m_engine.GetTotalCount();
    // The tool follows new bars only while it stands on the last bar and that bar is inside the
    // window. HandNewestValue reads this flag.
    m_bFollowNewest = nOnLast && m_nEnd >= nN - 1 ? TRUE : FALSE;
    return bChanged || nState == 2;
}

int CTAChartWnd::GetInspectItems(int nPanel, const ChartPos& pos, std::vector<InspectItem>& items)
{
    CStockKey* pKey = GetStockKey();
    CKChartModeData* pMode = GetModeData();
    if (pMode == NULL)
        return 0;
    const int nCapacity = m_engine.GetInspectorRowCapacity();
    // The engine fills a plain array up to its own stated capacity, so the vector is sized before
    // the call and n tells how many rows are in use.
    std::vector<TALegendRow> rows((size_t)nCapacity);
    const int n = m_engine.GetInspectorRows(pKey, GetDataFreq(pKey, pMode), nPanel, pos, rows.data(), nCapacity,
                                            FALSE, 0);
    // The list is replaced and not extended. Without mode data the function returned earlier,
    // leaving the caller's list as it was.
    items.clear();
    AppendInspectRows(rows.data(), n, 0, items);
    if (!m_rcNews.IsRectEmpty())
        RefreshNews(FALSE);
    return n;
}

int CTAChartWnd::MarkInspectedBar(const ChartPos& pos, int, int)
{
    return m_engine.IsBarInWindow(pos) ? 1 : 0;
}

void CTAChartWnd::FormatPositionText(int, const ChartPos& pos, CString& strText)
{
    m_engine.GetBarInfoText(GetStockKey(), pos, strText);
}

void CTAChartWnd::InvalidatePanel(int, LPCTSTR)
{
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTAChartWnd::RefreshData()
{
    m_engine.SetCursorToLastBar();
    if (!m_rcNews.IsRectEmpty())
    {
        // Set before RefreshNews, so that the request is already in place when the refresh runs.
        m_nNewsForce = 1;
        RefreshNews(TRUE);
    }
}

void CTAChartWnd::UpdateFollowLatest(int, int nDate, int nTime, int, double)
{
    int nLast = 0;
    m_engine.IsLastBar(nDate, nTime, nLast);
    // Same rule as in StepPosition: being on the last bar isn't enough, the window must reach it
    // too.
    m_bFollowNewest = nLast && m_nEnd >= m_engine.GetTotalCount() - 1 ? TRUE : FALSE;
}

int CTAChartWnd::GetBarSpacing()
{
    return GetModeData() != NULL ? BarWidth() : CToolPaneBase::GetBarSpacing();
}

void CTAChartWnd::SetupFontSetting(CFontSetting& setting)
{
    SetupChartFontSetting(setting);
}

// ---------------------------------------------------------------------------------------------
// Value tip and crosshair labels

void CTAChartWnd::ShowValueLabel(double dValue, int nPanel, const ChartPos& pos, COLORREF, BOOL bShow)
{
    // The position is stored even when the label is to be hidden. UpdateCrosshairLabels works from
    // these members alone, so OnSize can place the labels again without a new mouse position.
    m_dCrossValue = dValue;
    m_nCrossPanel = nPanel;
    m_crossPos = pos;
    m_nCrossShown = bShow ? 1 : 0;
    UpdateCrosshairLabels();
}

void CTAChartWnd::PlaceLabel(CToolYValueWnd& label, const CString& strText, int x, int y, BOOL bValueLabel)
{
    label.PlaceCrosshairLabel(GetSmallDigitFont(), strText, x, y, bValueLabel, m_rcValueAxis.right);
}

void CTAChartWnd::UpdateCrosshairLabels()
{
    CKChartModeData* pMode = GetModeData();
    // Both labels are hidden together when there is nothing to point at. The panel number is
    // tested against the limits here because it is used as an array index below.
    if (m_nCrossPanel < 0 || pMode == NULL || !m_nCrossShown || m_nCrossPanel >= TACHART_PANELS)
    {
        m_valueLabel.HideLabel();
        m_timeLabel.HideLabel();
        return;
    }
    CString strValue, strTime;
    POINT ptValue = {}, ptTime = {};
    CClientDC dc(this);
    // The value label is placed against the left edge of the value axis and the time label against
    // the top of the time axis, so the layout must be current when this runs.
    m_engine.CalcCursorLabels(GetStockKey(), pMode, &dc, m_rcPanels[m_nCrossPanel], m_nBarSpacing, m_crossPos.bar,
                              m_dCrossValue, m_nCrossPanel, m_rcValueAxis.left, m_rcTimeAxis.top, strValue, ptValue,
                              strTime, ptTime);
    if (strValue.IsEmpty() && strTime.IsEmpty())
        return;
    PlaceLabel(m_valueLabel, strValue, ptValue.x, ptValue.y, TRUE);
    PlaceLabel(m_timeLabel, strTime, ptTime.x, ptTime.y, FALSE);
}

// ---------------------------------------------------------------------------------------------
// Tool value hand-over

BOOL CTAChartWnd::GetToolValue(BOOL bNotify, int nNotifyFlag)
{
    CKChartModeData* pMode = GetModeData();
    if (pMode == NULL)
        return FALSE;
    // Panel 0 hands over a bar's close and a sub-chart its indicator value; the engine counts
    // sub-charts from 0, so panel 1 is asked for as 0. Without a value, or with a panel out of
    // range, nothing is passed to the tool.
    const int nPanel = CToolPaneBase::GetActivePanel();
    double dValue = 0;
    INT32 nDate = 0, nSeq = 0;
    if (nPanel == 0)
    {
        INT32 nClose = 0;
        if (!m_engine.GetBarInfo(nClose, nDate, nSeq, TRUE))
            return FALSE;
        dValue = nClose;
    }
    else if (nPanel >= 1 && nPanel < m_nPanelCount)
    {
        if (!m_engine.GetIndicatorValueAt(pMode, nPanel - 1, dValue, nDate, nSeq, TRUE))
            return FALSE;
    }
    else
        return FALSE;
    ToolValueChanged(1, 0, dValue, nDate, nSeq);
    if (bNotify)
        ToolNotify(1, nNotifyFlag);
    // From here on the tool follows new bars: HandNewestValue repeats the hand-over until
    // StepPosition or UpdateFollowLatest clears the flag.
    m_bFollowNewest = TRUE;
    return TRUE;
}

void CTAChartWnd::HandNewestValue()
{
    CToolMgr* pTools = GetToolMgr();
    // A tool that has been moved to an older bar keeps its place, as does one in another window.
    // If the chart is scrolled back from the newest bar, the value isn't handed over either.
    if (!m_bFollowNewest || pTools == NULL || !IsToolHere() || m_nEnd < m_engine.GetTotalCount() - 1)
        return;
    // The notification goes out only for the inspector; other tools just get the value.
    GetToolValue(pTools->GetCurrentToolType() == TOOL_INSPECTOR, 0);
}

void CTAChartWnd::OnInspectorMode(BOOL bOn)
{
    // Switching on attaches the tool before a value is handed to it. Switching off resets the
    // cursor bar and the news, and does so only while the news is shown.
    if (bOn)
    {
        AttachTool();
        GetToolValue(TRUE, 1);
    }
    else if (!m_rcNews.IsRectEmpty())
        RefreshData();
}

// ---------------------------------------------------------------------------------------------
// Mouse

void CTAChartWnd::MarkModified(int nLevel)
{
    if (CKChartPaneWnd* pPane = GetKChartPane())
        pPane->MarkPageModified(nLevel);
}

// Returns the index of the panel above the border under the point, or -1. The last panel has no
// border below it, hence i + 1 in the loop.
int CTAChartWnd::HitTestSplitter(CPoint pt) const
{
    for (int i = 0; i + 1 < m_nPanelCount && i < TACHART_PANELS - 1; ++i)
    {
        const CRect& rc = m_rcPanels[i];
        if (rc.IsRectEmpty())
            continue;
        // The band is the gap of 2 pixels between panels. For a panel ending at 200 it covers the
        // rows 200 and 201, as PtInRect leaves out the bottom edge.
        const CRect rcBand(rc.left, rc.bottom, rc.right, rc.bottom + 2);
        if (rcBand.PtInRect(pt))
            return i;
    }
    return -1;
}

void CTAChartWnd::OnMouseHover(int x, int y)
{
    const int nHot = GetStockKey() != NULL && m_rcTitle.PtInRect(CPoint(x, y)) ? 1 : 0;
    // Once the pointer has left the window no more mouse moves arrive here, so a timer has to
    // notice it. Each move over the title starts the 600 milliseconds again, since SetTimer with
    // the same ID replaces the running timer.
    if (nHot)
        SetTimer(TACHART_TITLE_TIMER, 600, NULL);
    else
        KillTimer(TACHART_TITLE_TIMER);
    if (nHot != m_nTitleHot)
    {
        m_nTitleHot = nHot;
        InvalidateRect(&m_rcTitle, FALSE);
        UpdateWindow();
    }
}

void CTAChartWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TACHART_TITLE_TIMER)
    {
        CTABaseWnd::OnTimer(nIDEvent);
        return;
    }
    if (!m_nTitleHot)
        return;
    POINT pt;
    ::GetCursorPos(&pt);
    // While the pointer is still over this window, OnMouseHover takes care of the highlight. The
    // timer ends it only once another window lies under the pointer.
    if (::WindowFromPoint(pt) == m_hWnd)
        return;
    m_nTitleHot = 0;
    KillTimer(TACHART_TITLE_TIMER);
    InvalidateRect(&m_rcTitle, FALSE);
    UpdateWindow();
}

BOOL CTAChartWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    const CPageViewWnd* pView = CPageViewWnd::GetViewAbove(this);
    HCURSOR hCursor = NULL;
    // A cursor set by the page view's mode goes before those of the drawing tools.
    if (pView != NULL && pView->GetModeCursor(&hCursor) && hCursor != NULL)
    {
        ::SetCursor(hCursor);
        return TRUE;
    }
    return CToolPaneBase::OnSetCursor(pWnd, nHitTest, message);
}

void CTAChartWnd::DrawDragLine(const CRect& rc)
{
    if (rc.IsRectEmpty())
        return;
    // A halftone pattern inverted in: drawing it twice restores the pixels.
    static const WORD kHalftone[8] = {0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA, 0x5555, 0xAAAA};
    // An 8 by 8 pattern in which the rows alternate between 0x55 and 0xAA, so every second pixel
    // is set like on a chessboard. Rows of a monochrome bitmap are aligned to 16 bits, hence one
    // WORD for each.
    CBitmap bmp;
    if (!bmp.CreateBitmap(8, 8, 1, 1, kHalftone))
        return;
    CBrush brush;
    if (!brush.CreatePatternBrush(&bmp))
        return;
    CClientDC dc(this);
    CBrush* pOld = dc.SelectObject(&brush);
    dc.PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), PATINVERT);
    // The brush must leave the DC before its destructor runs, or GDI would not delete it.
    dc.SelectObject(pOld);
}

// Begins dragging the border below panel nSplitter. The mouse is captured so that moves and the
// button release arrive here, and the cursor is confined to the two panels that share the border.
void CTAChartWnd::StartDrag(int nSplitter)
{
    if (nSplitter < 0 || nSplitter + 1 >= m_nPanelCount)
        return;
    m_nSplitter = nSplitter;
    SetCapture();
    // Pending painting is finished before the line is drawn. A later paint would wipe the line,
    // and inverting it again would then draw a line instead of removing one.
    RedrawWindow(NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
    m_rcDragBand.UnionRect(&m_rcPanels[nSplitter], &m_rcPanels[nSplitter + 1]);
    CRect rcClip = m_rcDragBand;
    ClientToScreen(&rcClip);
    rcClip.right += 1;
    rcClip.bottom += 1;
    ::ClipCursor(&rcClip);
    const CRect& rc = m_rcPanels[nSplitter];
    // The line starts exactly on the 2-pixel gap between the panels, so EndDrag can turn its
    // position directly into the new edges.
    m_rcDragLine.SetRect(rc.left, rc.bottom, rc.right + 1, rc.bottom + 2);
    DrawDragLine(m_rcDragLine);
    ::SetCursor(::LoadCursor(NULL, IDC_SIZENS));
    m_nDragging = 1;
    m_nMoved = 0;
}

// Ends a drag and, with bApply, stores the new panel heights. Outside a drag it does nothing, so
// callers needn't check. Without bApply the panels keep their sizes.
void CTAChartWnd::EndDrag(BOOL bApply)
{
    if (!m_nDragging)
        return;
    // Releases the capture only if this window still has it; another window may have taken it over
    // in the meantime.
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    ::ClipCursor(NULL);
    m_nDragging = 0;
    // The second inversion at the same place removes the line. m_rcDragLine must therefore still
    // be the rectangle that was last drawn.
    DrawDragLine(m_rcDragLine);
    const int i = m_nSplitter;
    if (i < 0)
    {
        RepaintNow();
        return;
    }
    CKChartModeData* pMode = GetModeData();
    if (!bApply || pMode == NULL || i + 1 >= m_nPanelCount)
        return;
    const CRect rcA = m_rcPanels[i], rcB = m_rcPanels[i + 1];
    // The line becomes the new gap. A line from 150 to 152 ends the upper panel at 150 and starts
    // the lower one at 152.
    m_rcPanels[i].bottom = m_rcDragLine.top;
    m_rcPanels[i + 1].top = m_rcDragLine.top + 2;
    if (m_rcPanels[i] == rcA && m_rcPanels[i + 1] == rcB)
        return;
    CStockKey* pKey = GetStockKey();
    const int nFreq = GetDataFreq(pKey, pMode);
    // The news rectangle is held in a second place besides the panel array, and both must agree
    // before the heights are stored and the children placed.
    if (i + 1 == m_nPanelCount - 1 && m_nPanelEntry[i + 1] == KCHART_NEWS_ENTRY)
        m_rcNews = m_rcPanels[i + 1];
    int heights[TACHART_PANELS] = {};
    for (int k = 0; k < m_nPanelCount; ++k)
        heights[k] = m_rcPanels[k].Height();
    StorePanelHeights(pMode, nFreq, heights, m_nPanelEntry, m_nPanelCount, pMode->ShowsMainChart(nFreq));
    MarkModified(2);
    // The values are worked out again and the ranges fitted to the new heights before the repaint.
    if (pKey != NULL && CalcIndicators(pKey, m_nStart, m_nEnd))
        Rescale(TRUE, NULL);
    PlaceChildren();
    Invalidate(FALSE);
}

void CTAChartWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!m_nDragging)
        m_nOverSplitter = 0;
    const CPageViewWnd* pView = CPageViewWnd::GetViewAbove(this);
    HCURSOR hMode = NULL;
    // While the page view is in a mode with its own cursor, the chart doesn't react to mouse
    // moves.
    if (pView != NULL && pView->GetModeCursor(&hMode))
        return;
    OnMouseHover(point.x, point.y);
    const int nSplitter = HitTestSplitter(point);
    if (!m_nOverSplitter)
    {
        // Outside a drag the move goes to the drawing tools first. If they use it, or if no border
        // is under the pointer, nothing is left to do here.
        if (!m_nDragging && (RouteMouseMove(nFlags, point.x, point.y) || nSplitter < 0))
            return;
        m_nOverSplitter = 1;
    }
    // Losing the capture means the button release won't arrive, so the drag is dropped and the
    // sizes stay as they were.
    if (m_nDragging && ::GetCapture() != m_hWnd)
    {
        EndDrag(FALSE);
        return;
    }
    if (!m_nDragging)
    {
        ::SetCursor(::LoadCursor(NULL, nSplitter >= 0 ? IDC_SIZENS : IDC_ARROW));
        return;
    }
    if (m_nCapture)
        EndTool();
    CFontEntry* pSmall = GetSmallDigitFont();
    const int h = pSmall != NULL ? pSmall->GetHeight() : 0;
    // Keeps the line more than one digit line away from both ends, so neither panel can be closed.
    // In a band from 100 to 400 with a height of 12, y is accepted from 113 to 387; beyond that
    // the line stays where it was.
    if (point.y - m_rcDragBand.top <= h || m_rcDragBand.bottom - point.y <= h)
        return;
    const CRect rcNew(m_rcDragLine.left, point.y - 1, m_rcDragLine.right, point.y + 1);
    if (rcNew != m_rcDragLine)
    {
        // Removes the line at its old place, moves the rectangle, then draws it at the new one.
        // Any other order would leave lines behind.
        DrawDragLine(m_rcDragLine);
        m_rcDragLine = rcNew;
        DrawDragLine(m_rcDragLine);
    }
    // OnLButtonUp applies the drag only if this is set, so a plain click on a border changes no
    // heights.
    m_nMoved = 1;
}

void CTAChartWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    CToolMgr* pTools = GetToolMgr();
    const int nSplitter = HitTestSplitter(point);
    // The tool gets the click first, but the function goes on: the same click can still select the
    // panel or act on the caption. Clicks on a border are kept from the tool.
    if (pTools != NULL && pTools->GetCurrentToolType() != TOOL_POINTER && nSplitter < 0)
        CToolPaneBase::OnLButtonDown(nFlags, point);
    CKChartModeData* pMode = GetModeData();
    CString strSymbol;
    // A click on the caption sets the page to the active symbol and goes no further, so no panel
    // is selected.
    if (m_rcTitle.PtInRect(point) && GetStockKey() != NULL && pMode != NULL && pMode->GetActiveSymbol(strSymbol) &&
        !strSymbol.IsEmpty())
    {
        if (CPaneWnd* pPane = dynamic_cast<CPaneWnd*>(GetParentPane()))
            pPane->SetPageSymbol(strSymbol, FALSE);
        return;
    }
    if (nSplitter >= 0)
    {
        StartDrag(nSplitter);
        return;
    }
    // Selecting a panel works the same for both buttons, so the left one uses the right one's
    // handler.
    OnRButtonDown(0, point);
}

void CTAChartWnd::OnRButtonDown(UINT, CPoint point)
{
    for (int i = 0; i < m_nPanelCount && i < TACHART_PANELS; ++i)
    {
        if (m_rcPanels[i].IsRectEmpty() || !m_rcPanels[i].PtInRect(point))
            continue;
        if (i != m_nActivePanel)
        {
            // The active panel number may lie outside the array, so it is limited before use. The
            // rectangle grows by 1 pixel on each side so that the selection frame on its edge is
            // repainted as well; both the old and the new panel need this.
            CRect rcOld = m_rcPanels[std::max(0, std::min(m_nActivePanel, TACHART_PANELS - 1))];
            rcOld.InflateRect(1, 1);
            InvalidateRect(&rcOld, FALSE);
            SelectPanel(i);
            CRect rcNew = m_rcPanels[i];
            rcNew.InflateRect(1, 1);
            InvalidateRect(&rcNew, FALSE);
        }
        return;
    }
}

void CTAChartWnd::OnLButtonUp(UINT nFlags, CPoint point)
{
    CToolMgr* pTools = GetToolMgr();
    // Covers the end of a drag and a release with nothing to finish. EndDrag returns at once if no
    // drag is under way, so it can be called for both.
    if (m_nDragging || pTools == NULL || pTools->GetCurrentToolType() == TOOL_POINTER || m_nOverSplitter)
    {
        EndDrag(m_nMoved != 0);
        m_nOverSplitter = 0;
        return;
    }
    CToolPaneBase::OnLButtonUp(nFlags, point);
    MarkModified(1);
}

// ---------------------------------------------------------------------------------------------
// Keys

BOOL CTAChartWnd::OnPanelKey(UINT nChar)
{
    CKChartModeData* pMode = GetModeData();
    const BOOL bCtrl = ::GetKeyState(VK_CONTROL) < 0;
    if (pMode == NULL)
        return FALSE;
    const int nFreq = GetDataFreq(GetStockKey(), pMode);
    // TRUE means the key has been dealt with, and OnKey then doesn't move the window.
    if ((nChar == VK_UP || nChar == VK_RETURN) && bCtrl)
    {
        ToggleMaximize();
        return TRUE;
    }
    if (nChar != VK_SPACE)
        return FALSE;
    // A maximised layout has no other panel to go to. The key still counts as used.
    if (pMode->IsLayoutMaximized(nFreq) || m_nPanelCount <= 0)
        return TRUE;
    // Goes round through the panels: with four panels, 3 is followed by 0. If the main chart is
    // hidden, 0 is passed over and panel 1 comes next.
    int nNext = (m_nActivePanel + 1) % m_nPanelCount;
    if (nNext == 0 && !pMode->ShowsMainChart(nFreq))
        nNext = m_nPanelCount > 1 ? 1 : 0;
    CRect rcOld = m_rcPanels[std::max(0, std::min(m_nActivePanel, TACHART_PANELS - 1))];
    rcOld.InflateRect(1, 1);
    InvalidateRect(&rcOld, FALSE);
    SelectPanel(nNext);
    // The active panel is read back after SelectPanel instead of relying on nNext, so the repaint
    // covers the panel that was really selected.
    CRect rcNew = m_rcPanels[m_nActivePanel];
    rcNew.InflateRect(1, 1);
    InvalidateRect(&rcNew, FALSE);
    return TRUE;
}

void CTAChartWnd::ToggleMaximize()
{
    CKChartModeData* pMode = GetModeData();
    CStockKey* pKey = GetStockKey();
    if (pMode == NULL || pKey == NULL)
        return;
    const int nFreq = GetDataFreq(pKey, pMode);
    const BOOL bMax = pMode->IsLayoutMaximized(nFreq);
    // The news panel can't be maximised. With a maximised layout the test lets it through, so
    // going back is possible from any panel.
    if (!m_rcNews.IsRectEmpty() && m_nActivePanel == m_nPanelCount - 1 && !bMax)
        return;
    // The item to maximise is named by two numbers with -1 for the one not used: 0 and -1 for the
    // main chart, -1 and the entry for a sub-chart. An active panel without an entry leaves the
    // layout unchanged.
    if (bMax)
        pMode->RestoreLayout(nFreq);
    else if (m_nActivePanel == 0)
        pMode->MaximizeItem(nFreq, 0, -1);
    else if (m_nActivePanel < TACHART_PANELS && m_nPanelEntry[m_nActivePanel] >= 0)
        pMode->MaximizeItem(nFreq, -1, m_nPanelEntry[m_nActivePanel]);
    else
        return;
    CRect rc;
    GetClientRect(&rc);
    // The set of panels has changed, so the layout comes first. The child windows, the indicators,
    // the scroll bar and the repaint follow it because they work from the new rectangles.
    LayoutChart(rc.left, rc.top, rc.right, rc.bottom);
    LayoutPanels(TRUE);
    PlaceChildren();
    OnIndicatorChange();
    UpdateScrollBar();
    RepaintNow();
}
