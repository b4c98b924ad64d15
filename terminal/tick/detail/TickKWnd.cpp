// The small K-line window: layout, the bars in view, loading and live updates through the chart
// engine, painting, the frequency button and menu, and the tools' services.
#include "TickKWnd.h"

#include <algorithm>
#include <new>

#include "ColorSet.h"
#include "FontEntry.h"
#include "PaneWnd.h"
#include "QuoteNotice.h"
#include "TAObj.h"
#include "TickModeData.h"
#include "ToolMgr.h"
#include "XTPCommandBars.h"
#include "ovStock.h"

namespace {
const int kClrBG = 20;
const int kClrChartBG = 41;
const int kClrBorder = 70;
const int kClrTimeLabel = 74;
// Pixels per bar. The factor 0.125 in GetVisibleBarCount is its reciprocal, so the two must be
// changed together.
const int kSlotWidth = 8;
const int kButtonSize = 16;
} // namespace

LRESULT CTickKFreqButton::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The base class updates the hot state while it handles a message, so comparing before and
    // after catches a change from whichever message caused it. The handle is tested afterwards
    // because the message may have destroyed the window.
    const BOOL bWasHot = IsHot();
    const LRESULT r = COVIconButton::WindowProc(message, wParam, lParam);
    if (m_hWnd != NULL && IsHot() != bWasHot)
    {
        SetBitmap(IsHot() ? TICKK_BITMAP_HOT : TICKK_BITMAP, kButtonSize, kButtonSize, 0, RGB(0x7F, 0x7F, 0x7F));
        Invalidate(FALSE);
    }
    return r;
}

IMPLEMENT_DYNCREATE(CTickKWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickKWnd, CTickChildWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_SHOWWINDOW()
    ON_COMMAND(TICKK_BUTTON_ID, OnFreqButton)
    ON_COMMAND_RANGE(TICKK_FREQ_FIRST, TICKK_FREQ_LAST, OnFreqCommand)
    ON_UPDATE_COMMAND_UI_RANGE(TICKK_FREQ_FIRST, TICKK_FREQ_LAST, OnUpdateFreqCommand)
END_MESSAGE_MAP()

CTickKWnd::CTickKWnd()
    : m_nLastCx(0), m_nLastCy(0), m_nVisible(0), m_nFirst(0), m_nLast(-1), m_nMargin(0), m_nOffset(0),
      m_dPriceMax(-1e8), m_dPriceMin(1e8), m_dVolumeMax(-1e9), m_dVolumeMin(1e9), m_nVolumeLabelWidth(0),
      m_dTipValue(0), m_nTipPanel(-1), m_tipPos(), m_bTipShown(FALSE), m_bResetRange(TRUE)
{
}

CTickKWnd::~CTickKWnd() = default;

// ---------------------------------------------------------------------------------------------
// Slot rules

int CTickKWnd::GetVisibleBarCount(int nWidth)
{
    // Rounds to the nearest whole slot: 200 pixels give 25 and 204 give 25.5, rounded to 26. At
    // least one slot is returned, so a zero width still gives a valid range.
    return std::max(1, (int)(nWidth * 0.125 + 0.5));
}

// Number of empty slots kept to the right of the newest bar. With 25 visible slots, frequency 1
// gets 5 and the others 2. With one or two slots, one less than the slot count is used, so a bar
// always remains in view.
int CTickKWnd::CalcMargin(int nFreq, int nVisible)
{
    if (nVisible > 2)
        return nFreq == 1 ? nVisible / 5 : 2;
    return std::max(0, nVisible - 1);
}

// Turns a slot range into the bars to load. With 25 slots 77..101 and 100 bars, slots 100 and 101
// are empty, so nCount is 25 - 2 = 23. nBack adds earlier bars for the longest indicator period: a
// period of 20 asks for 19, but no more than the nFirst bars that exist before the view.
void CTickKWnd::CalcLoadWindow(int nVisible, int nFirst, int nLast, int nPeriod, int nTotal, int& nCount, int& nBack)
{
    nCount = nVisible - (nLast < nTotal ? 0 : nLast - nTotal + 1);
    nBack = std::max(0, std::min(nPeriod - 1, nFirst));
}

int CTickKWnd::GetEffectiveFreq(CStockKey* pKey, CTickModeData* pMode)
{
    if (pMode == NULL)
        return 8;
    const int nFreq = pMode->GetFreqType();
    // Frequencies 11 to 13 need adjusted data. Without it they fall back to 8 to 10, for example
    // 12 to 9. The stored setting is not changed, so it applies again once a symbol has the data.
    if (nFreq >= 11 && nFreq <= 13 && (pKey == NULL || !pKey->IsAdjustDataAvailable()))
        return nFreq - 3;
    return nFreq;
}

// ---------------------------------------------------------------------------------------------
// Layout

CFontEntry* CTickKWnd::SmallDigitFont() const
{
    CTickModeData* pMode = GetTickModeData();
    return pMode != NULL ? pMode->GetSmallerFont(1) : NULL;
}

int CTickKWnd::SmallDigitHeight() const
{
    CFontEntry* pFont = SmallDigitFont();
    return pFont != NULL ? pFont->GetHeight() : 0;
}

// Splits the client area, less a 2-pixel edge, into value axis, date strip, chart and button. For
// 300 x 200 with w = 40 and h = 10, the axis is x 258..298, the date strip y 181..198, and the
// chart 2..256 by 7..181. An empty client area or absent settings leave the previous rectangles as
// they are. SplitPanels must follow, since the panels are cut from m_rcChart.
void CTickKWnd::CalcLayout(const CRect& rcClient)
{
    CTickModeData* pMode = GetTickModeData();
    if (rcClient.IsRectEmpty() || pMode == NULL)
        return;
    CRect r(rcClient);
    r.DeflateRect(2, 2);
    CFontEntry* pFont = SmallDigitFont();
    int w = 0, h = 0;
    if (pFont != NULL)
    {
        // A null window gives a screen DC, so the text can be measured before the window exists.
        CClientDC dc(m_hWnd != NULL ? this : NULL);
        w = pFont->MeasureText(&dc, "999999.").cx;
        h = pFont->GetHeight();
    }
    m_rcAxis.SetRect(r.right - w, r.top, r.right, r.bottom);
    m_rcDate.SetRect(r.left, r.bottom - (h / 2 + h + 2), r.right, r.bottom);
    // The half digit height left free above the chart takes the upper half of a label centred on
    // its top edge.
    m_rcChart.SetRect(r.left, r.top + h / 2, r.right - w - 2, r.bottom - (h / 2 + h + 2));
    if (m_rcChart.Width() > kButtonSize)
        m_rcButton.SetRect(m_rcChart.left + 2, m_rcChart.top + 2, m_rcChart.left + 2 + kButtonSize,
                           m_rcChart.top + 2 + kButtonSize);
    else
        m_rcButton.SetRectEmpty();
}

void CTickKWnd::SplitPanels()
{
    if (m_rcChart.IsRectEmpty())
    {
        m_rcPrice.SetRectEmpty();
        m_rcVolume.SetRectEmpty();
        return;
    }
    // The volume panel gets the bottom quarter. For a chart from y 7 to 181 that is 174 / 4 = 43,
    // so both panels meet at y = 138.
    const int y = m_rcChart.bottom - (m_rcChart.bottom - m_rcChart.top) / 4;
    m_rcPrice.SetRect(m_rcChart.left, m_rcChart.top, m_rcChart.right, y);
    m_rcVolume.SetRect(m_rcChart.left, y, m_rcChart.right, m_rcChart.bottom);
}

// Distance from the chart's left edge to the first slot. With fewer bars than slots it is one slot
// width; otherwise the slots are pushed to the right edge, less 2 pixels. A 203-wide chart with 25
// slots gives 203 - 200 - 2 = 1, and a negative result becomes 0.
int CTickKWnd::CalcFirstBarOffset()
{
    const int nTotal = m_pEngine != NULL ? m_pEngine->GetTotalCount() : 0;
    int nOffset;
    if (nTotal < m_nVisible)
        nOffset = kSlotWidth;
    else
        nOffset = m_rcChart.Width() - (m_nLast - m_nFirst + 1) * kSlotWidth - 2;
    return std::max(0, nOffset);
}

// The price panel must hold at least one line of digits and the chart must be as wide as the
// button. Below that, DrawContent draws bare frames and Draw hides the button.
BOOL CTickKWnd::IsPanelBigEnough() const
{
    return m_rcPrice.Height() >= SmallDigitHeight() && m_rcChart.Width() >= kButtonSize;
}

const CRect& CTickKWnd::PanelRect(int nPanel) const
{
    // Panel numbers other than 0 give the volume panel, so callers must check the range first.
    return nPanel == 0 ? m_rcPrice : m_rcVolume;
}

// ---------------------------------------------------------------------------------------------
// Loading and scaling

BOOL CTickKWnd::Reload(CStockKey* pKey, int nFreq)
{
    CTickModeData* pMode = GetTickModeData();
    if (pKey == NULL || pMode == NULL || m_pEngine == NULL)
        return FALSE;
    CRect rcClient(0, 0, 0, 0);
    if (m_hWnd != NULL)
        GetClientRect(&rcClient);
    CalcLayout(rcClient);
    SplitPanels();
    // Without a usable client area, 200 slots are assumed, so data can be loaded before the window
    // has a size.
    const int nVisible = rcClient.IsRectEmpty() ? 200 : GetVisibleBarCount(m_rcChart.Width());
    const int nMargin = CalcMargin(nFreq, nVisible);
    CColorSet* pColors = GetFrameColorSet(this);
    if (!m_pEngine->PrepareData(pColors, pKey, nFreq, nVisible, TRUE))
        return FALSE;
    m_pEngine->CreateIndicators(pKey, NULL, nFreq);
    const int nTotal = m_pEngine->GetTotalCount();
    // With fewer bars than slots the view starts at bar 0 and has empty slots at its end.
    // Otherwise it ends nMargin slots after the newest bar: 100 bars, 25 slots and a margin of 2
    // give 77..101. nLast can therefore lie beyond the last real bar.
    const int nLast = nTotal < nVisible ? nVisible - 1 : nTotal + nMargin - 1;
    const int nFirst = std::max(0, nLast + 1 - nVisible);
    int nCount = 0, nBack = 0;
    CalcLoadWindow(nVisible, nFirst, nLast, m_pEngine->GetMaxParamPeriod(), nTotal, nCount, nBack);
    if (!m_pEngine->LoadHistory(pKey, nFreq, nVisible, nCount, nBack, 0, nLast >= nTotal))
        return FALSE;
    m_pEngine->AreSeriesCurrent(pKey);
    // Stored only after the load has succeeded, so a failure above leaves the previous slot range
    // in place.
    m_nVisible = nVisible;
    m_nMargin = nMargin;
    m_nFirst = nFirst;
    m_nLast = nLast;
    // Passed to the engine by the next Rescale that has a price panel, which then clears it.
    m_bResetRange = TRUE;
    return CalcRanges(pKey) && Rescale(pKey, NULL);
}

BOOL CTickKWnd::CalcRanges(CStockKey* pKey)
{
    if (m_pEngine == NULL || m_nLast < m_nFirst)
        return FALSE;
    // Values from an earlier range are dropped first, as the calculations below cover the current
    // slots.
    m_pEngine->ClearIndicatorValues();
    return m_pEngine->CalcOverlays(pKey, m_nFirst, m_nLast) && m_pEngine->CalcSubCharts(pKey, m_nFirst, m_nLast);
}

// Recomputes the offset, both value ranges and the legends for the current slots without loading
// data. pChanged reports a range that grew past its old limits or a new volume label width;
// LiveUpdate then repaints the whole window instead of one bar.
BOOL CTickKWnd::Rescale(CStockKey* pKey, BOOL* pChanged)
{
    if (pChanged != NULL)
        *pChanged = FALSE;
    CTickModeData* pMode = GetTickModeData();
    if (m_pEngine == NULL || pKey == NULL || pMode == NULL)
        return FALSE;
    // Must come before BuildMAStartMarkers, which takes the offset.
    m_nOffset = CalcFirstBarOffset();
    if (!m_pEngine->BuildMAStartMarkers(m_rcPrice, m_nOffset))
        return FALSE;
    BOOL bChanged = FALSE;
    if (!m_rcPrice.IsRectEmpty())
    {
        double dMax = -1e8, dMin = 1e8;
        m_pEngine->CalcMainRange(pKey, pMode, m_rcPrice.left, m_rcPrice.top, m_rcPrice.right, m_rcPrice.bottom,
                                 m_nLast, dMax, dMin, m_bResetRange, FALSE);
        m_bResetRange = FALSE;
        if (dMax > m_dPriceMax || dMin < m_dPriceMin)
            bChanged = TRUE;
        m_dPriceMax = dMax;
        m_dPriceMin = dMin;
    }
    if (!m_rcVolume.IsRectEmpty())
    {
        double dMax = -1e9, dMin = 1e9;
        int nLabels = 0;
        m_pEngine->CalcSubChartRange(NULL, pKey, pMode, 1, m_rcVolume.left, m_rcVolume.top, m_rcVolume.right,
                                     m_rcVolume.bottom, pKey->GetDecimalPt(), dMax, dMin, nLabels);
        if (dMax > m_dVolumeMax || dMin < m_dVolumeMin || nLabels != m_nVolumeLabelWidth)
            bChanged = TRUE;
        m_dVolumeMax = dMax;
        m_dVolumeMin = dMin;
        m_nVolumeLabelWidth = nLabels;
    }
    DrawLegends(pKey);
    if (pChanged != NULL)
        *pChanged = bChanged;
    return TRUE;
}

void CTickKWnd::DrawLegends(CStockKey* pKey)
{
    CTickModeData* pMode = GetTickModeData();
    if (m_pEngine == NULL || pKey == NULL || pMode == NULL || m_hWnd == NULL)
        return;
    CClientDC dc(this);
    CRect rcPrice(m_rcPrice);
    // Leaves the button's 16 pixels plus 2 free at the left. The limit keeps the left edge from
    // passing the right one in a very narrow panel.
    rcPrice.left = std::min(rcPrice.right, m_rcPrice.left + kButtonSize + 2);
    CRect rcLegend(0, 0, 0, 0);
    m_pEngine->LayoutOverlayLegends(&dc, pKey, pMode, rcPrice, pKey->GetDecimalPt(), pKey->GetSymbolType(), rcLegend);
    m_pEngine->LayoutSubChartLegend(&dc, pKey, pMode, m_rcVolume, 1, pKey->GetDecimalPt(), pKey->GetSymbolType());
}

// ---------------------------------------------------------------------------------------------
// Creation and the pane's notifications

CTAObj* CTickKWnd::CreateEngine()
{
    // Ownership passes to the caller, and OnCreate puts the object into m_pEngine.
    return new CTAObj;
}

int CTickKWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CTickChildWnd::OnCreate(lpcs) == -1)
        return -1;
    const CRect rcEmpty(0, 0, 0, 0);
    // Returning -1 from WM_CREATE makes Windows destroy the window, so a failed label or button
    // fails the whole creation.
    if (!m_priceLabel.Create(WS_CHILD | WS_CLIPSIBLINGS, rcEmpty, this, TICKK_LABEL_ID) ||
        !m_timeLabel.Create(WS_CHILD | WS_CLIPSIBLINGS, rcEmpty, this, TICKK_LABEL_ID))
        return -1;
    if (!m_button.Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CENTER, rcEmpty, this, TICKK_BUTTON_ID))
        return -1;
    if (!m_button.SetBitmap(TICKK_BITMAP, kButtonSize, kButtonSize, 0, RGB(0x7F, 0x7F, 0x7F)))
        return -1;
    m_button.SetStyle(COVIconButton::StyleHover);
    try
    {
        m_pEngine.reset(CreateEngine());
    }
    catch (...)
    {
        // An engine that cannot be built does not stop the window from being created. m_pEngine
        // stays empty, which is why the other methods test it before use.
        m_pEngine.reset();
    }
    return 0;
}

void CTickKWnd::OnSymbolChanged()
{
    CStockKey* pKey = GetStockKey();
    CTickModeData* pMode = GetTickModeData();
    if (pKey == NULL || pMode == NULL || m_pEngine == NULL)
        return;
    const BOOL bTool = IsToolHere();
    // The tool is taken off before the bars are replaced and put back after the load, so it starts
    // again on the new symbol's data.
    if (bTool)
        EndTool();
    Reload(pKey, GetEffectiveFreq(pKey, pMode));
    if (m_hWnd != NULL)
        Invalidate(FALSE);
    if (bTool)
        AttachTool();
    // Does nothing unless a tool is at this window. With one, the tools get the new symbol's
    // newest bar, and following is switched on for later updates.
    PassNewestBar(TRUE, 0);
    m_bFollowNewest = TRUE;
}

void CTickKWnd::OnShow(BOOL bShown)
{
    CStockKey* pKey = GetStockKey();
    // Reload returns FALSE for a null key, so that case ends here without a repaint.
    if (bShown && m_pEngine != NULL && Reload(pKey, GetEffectiveFreq(pKey, GetTickModeData())))
        RepaintOrMark();
}

void CTickKWnd::RefreshNow()
{
    CStockKey* pKey = GetStockKey();
    CTickModeData* pMode = GetTickModeData();
    if (pKey == NULL || pMode == NULL || m_pEngine == NULL)
        return;
    if (IsToolHere())
    {
        // Ending and attaching again restarts the tool, and it then follows the newest bar.
        EndTool();
        AttachTool();
        m_bFollowNewest = TRUE;
    }
    if (Reload(pKey, GetEffectiveFreq(pKey, pMode)))
        PassNewestBar(TRUE, 0);
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickKWnd::OnLayoutChange()
{
    CStockKey* pKey = GetStockKey();
    CTickModeData* pMode = GetTickModeData();
    if (m_hWnd == NULL || pMode == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    CalcLayout(rc);
    SplitPanels();
    // The button is a real child window, so it must be moved whenever CalcLayout gives it a new
    // rectangle.
    if (m_button.m_hWnd != NULL)
        m_button.MoveWindow(&m_rcButton);
    if (pKey != NULL && m_pEngine != NULL)
        Reload(pKey, GetEffectiveFreq(pKey, pMode));
    Invalidate(FALSE);
}

void CTickKWnd::OnToolState(BOOL bOn)
{
    if (!bOn || m_pEngine == NULL)
        return;
    EndTool();
    INT32 nClose = 0, nDate = 0, nSeq = 0;
    // If there is no bar to report, the tool stays ended and following is left as it was.
    if (!m_pEngine->GetBarInfo(nClose, nDate, nSeq, TRUE))
        return;
    AttachTool();
    ToolValueChanged(1, 1, nClose, nDate, nSeq);
    ToolNotify(1, 1);
    m_bFollowNewest = TRUE;
}

// Compares screen positions only, so it does not depend on mouse messages reaching this window.
BOOL CTickKWnd::IsCursorInside()
{
    if (m_hWnd == NULL)
        return FALSE;
    CPoint pt;
    ::GetCursorPos(&pt);
    CRect rc;
    GetWindowRect(&rc);
    return rc.PtInRect(pt);
}

// Counterpart of RepaintOrMark: once redraws are no longer suspended, a pending one is painted at
// once and then the pane's flag is cleared. Without a pending flag nothing is painted.
void CTickKWnd::ReleaseHeldRedraw(BOOL bSuspended)
{
    CPaneWnd* pPane = m_pOwner != NULL ? m_pOwner->GetPaneWnd() : NULL;
    if (bSuspended || pPane == NULL || !pPane->IsRedrawPending() || m_hWnd == NULL)
        return;
    Invalidate(FALSE);
    UpdateWindow();
    pPane->SetRedrawPending(0);
}

// Sends the newest bar to the tools. With bAlways FALSE this happens only while the position
// follows the newest bar, so a user who has moved to an older bar is not pulled away by live data.
void CTickKWnd::PassNewestBar(BOOL bAlways, int nFlag)
{
    if (m_pEngine == NULL || !IsToolHere() || (!bAlways && !m_bFollowNewest))
        return;
    INT32 nClose = 0, nDate = 0, nSeq = 0;
    if (!m_pEngine->GetBarInfo(nClose, nDate, nSeq, TRUE))
        return;
    ToolValueChanged(1, nFlag, nClose, nDate, nSeq);
    ToolNotify(1, nFlag);
}

void CTickKWnd::ReloadAndRepaint(CStockKey* pKey)
{
    Reload(pKey, GetEffectiveFreq(pKey, GetTickModeData()));
    RepaintOrMark();
}

void CTickKWnd::OnDataNotify(const CQuoteNotice& notice, BOOL bChanged)
{
    CStockKey* pKey = GetStockKey();
    CTickModeData* pMode = GetTickModeData();
    if (!bChanged || pKey == NULL || pMode == NULL || m_pEngine == NULL || m_hWnd == NULL)
        return;
    const int nFreq = GetEffectiveFreq(pKey, pMode);
    switch (notice.Kind())
    {
    case KNN_EXCHANGECHANGE:
    case KNN_EXCHANGESYMBOLCHANGE:
        pKey->UpdateTick(1, 0, 0);
        ReloadAndRepaint(pKey);
        break;
    case KNN_SUNRISE:
    case KNN_DBDATACHANGE:
        ReloadAndRepaint(pKey);
        break;
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
        // Nothing is done unless the key itself reports a changed quote or tick. LiveUpdate then
        // merges the new data instead of loading everything again.
        if (pKey->IsQuoteUpdated() || pKey->IsTickUpdated(1))
            LiveUpdate(pKey, notice.Kind());
        break;
    case KNN_SYMBOLTICKLISTCHANGE:
        if (notice.TickListId() == 1)
            ReloadAndRepaint(pKey);
        break;
    // A notice without its record names no frequency.
    case KNN_TADATACHANGE:
        if (notice.HasPayload() && notice.Frequency() == nFreq)
            ReloadAndRepaint(pKey);
        break;
    case KNN_HISTDATACHANGE:
        // History for another frequency does not concern the bars on view.
        if (!notice.HasPayload() || notice.Frequency() != nFreq)
            break;
        Reload(pKey, nFreq);
        if (GetPaneState())
            SetPaneRedrawPending(TRUE);
        else
        {
            Invalidate(FALSE);
            // Painted at once, so the new bars are on screen before the tools hear about the
            // newest one.
            UpdateWindow();
            PassNewestBar(FALSE, 0);
        }
        break;
    default:
        break;
    }
}

// Merges new data into the loaded bars and moves the view to match. The engine is used without a
// test, so the caller must have checked it, as OnDataNotify does.
void CTickKWnd::LiveUpdate(CStockKey* pKey, int)
{
    const int nFreq = GetEffectiveFreq(pKey, GetTickModeData());
    // A view that never loaded has no slots to move: the load is tried again instead.
    if (m_nVisible <= 0)
    {
        ReloadAndRepaint(pKey);
        return;
    }
    const int nNew = m_pEngine->UpdateRealtimeBars(pKey);
    const int nTotal = m_pEngine->GetTotalCount();
    const int c = m_nVisible;
    // While the bars do not outnumber the slots, the view stays where it is and new bars fill the
    // free slots.
    if (c < nTotal)
    {
        // From frequency 8 up, the view moves along by the number of new bars, which keeps the
        // empty margin the same.
        if (nFreq >= 8 || nNew <= 0)
        {
            m_nFirst += nNew;
            m_nLast += nNew;
        }
        else
        {
            // Lower frequencies use up the margin first and then jump. With 25 slots, a margin of
            // 2 and 100 bars, the view is 77..101. Bars 101 and 102 fill the two empty slots and
            // the view stays. Bar 103 takes the margin to -1, so it is set to 2 again and the view
            // becomes 80..104.
            m_nMargin -= nNew;
            if (m_nMargin < 0)
                m_nMargin = nFreq == 1 ? c / 5 : (c > 2 ? 2 : c - 1);
            if (m_nLast <= nTotal)
            {
                m_nLast = nTotal + m_nMargin - 1;
                m_nFirst = m_nLast - c + 1;
            }
        }
        // Keeps the start at bar 0 or later and the range at least c slots wide after either kind
        // of move.
        m_nFirst = std::max(0, m_nFirst);
        m_nLast = std::max(m_nLast, m_nFirst + c - 1);
    }
    int nCount = 0, nBack = 0;
    CalcLoadWindow(c, m_nFirst, m_nLast, m_pEngine->GetMaxParamPeriod(), nTotal, nCount, nBack);
    // A failed merge or calculation ends the update without a repaint, leaving the last picture on
    // screen.
    if (!m_pEngine->MergeRealtimeBars(pKey, nNew, c, nCount, nBack) || !m_pEngine->AreSeriesCurrent(pKey))
        return;
    BOOL bScale = FALSE;
    if (!CalcRanges(pKey) || !Rescale(pKey, &bScale))
        return;
    if (GetPaneState())
        SetPaneRedrawPending(TRUE);
    else if (bScale || nNew > 0)
        Invalidate(FALSE);
    else
    {
        CRect rcBar;
        m_pEngine->GetNewBarRect(m_rcChart.left, m_rcChart.top, m_rcChart.right, m_rcChart.bottom, m_nFirst, m_nLast,
                                 m_nOffset, rcBar);
        // Stretched over the full chart height, because the same bar also appears in the volume
        // panel.
        rcBar.top = m_rcChart.top;
        rcBar.bottom = m_rcChart.bottom;
        if (!rcBar.IsRectEmpty())
            InvalidateRect(&rcBar, FALSE);
        // The value labels of both panels beside them.
        CRect rcLabels(m_rcAxis.left, m_rcChart.top - SmallDigitHeight(), m_rcAxis.right, m_rcChart.bottom);
        InvalidateRect(&rcLabels, FALSE);
        // Draw still renders the whole content into the buffer, but the update region limits what
        // reaches the screen.
        UpdateWindow();
    }
    if (!GetPaneState())
        PassNewestBar(FALSE, 0);
}

// ---------------------------------------------------------------------------------------------
// Painting

void CTickKWnd::Draw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    if (rc.IsRectEmpty())
        return;
    if (m_button.m_hWnd != NULL)
    {
        // Visibility is settled at each paint, since it depends on the panel sizes and on whether
        // settings exist. SW_SHOWNA shows the button without activating it.
        const BOOL bShow = IsPanelBigEnough() && GetTickModeData() != NULL;
        if (bShow != (m_button.IsWindowVisible() != FALSE))
            m_button.ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    }
    CDC* pMem = GetMemDC(rc.Width(), rc.Height(), FALSE);
    if (pMem == NULL)
    {
        DrawContent(pDC, rc);
        return;
    }
    // Drawn completely in memory and copied in one step, which avoids flicker. Without a buffer
    // the content goes straight to the screen.
    DrawContent(pMem, rc);
    pDC->BitBlt(0, 0, rc.Width(), rc.Height(), pMem, 0, 0, SRCCOPY);
}

void CTickKWnd::DrawContent(CDC* pDC, const CRect& rcClient)
{
    CTickModeData* pMode = GetTickModeData();
    if (pDC == NULL || pMode == NULL)
        return;
    pDC->FillSolidRect(&rcClient, GetColor(kClrBG));
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL || m_pEngine == NULL)
        return;
    pDC->FillSolidRect(&m_rcChart, GetColor(kClrChartBG));
    // Set again before drawing, as the panels below use it and so do the tools' point conversions
    // between paints.
    m_nOffset = CalcFirstBarOffset();
    m_pEngine->SetColorSet(GetFrameColorSet(this));
    CFontEntry* pFont = SmallDigitFont();
    const int h = SmallDigitHeight();
    const COLORREF crBorder = GetColor(kClrBorder);
    const BOOL bBig = IsPanelBigEnough();
    if (bBig)
    {
        // The label strip lies half a digit height above its panel, so its top uses the space
        // CalcLayout left over the chart. With h = 10, a panel of 7..138 gets a strip of 2..133.
        const CRect rcStrip(m_rcAxis.left, m_rcPrice.top - h / 2, m_rcAxis.right, m_rcPrice.bottom - h / 2);
        m_pEngine->DrawMainPanel(pDC, pKey, pMode, m_rcPrice, rcStrip, rcClient, FALSE, FALSE, 1, m_nOffset, m_nFirst,
                                 m_nLast, crBorder, pFont, pMode->GetLineWidth());
        const CRect rcVolStrip(m_rcAxis.left, m_rcVolume.top - h / 2, m_rcAxis.right, m_rcVolume.bottom - h / 2);
        m_pEngine->DrawSubPanel(pDC, pKey, pMode, m_rcVolume, rcVolStrip, rcClient, FALSE, FALSE, 0, TICKK_VOLUME_ID,
                                m_nOffset, m_nFirst, m_nLast, crBorder, pFont, pMode->GetLineWidth());
        m_pEngine->DrawTimeGridLabels(pDC, m_rcDate, m_nOffset, m_nFirst, m_nLast, GetColor(kClrTimeLabel), pFont);
    }
    else
    {
        if (!m_rcPrice.IsRectEmpty())
            pDC->Draw3dRect(&m_rcPrice, crBorder, crBorder);
        if (!m_rcVolume.IsRectEmpty())
            pDC->Draw3dRect(&m_rcVolume, crBorder, crBorder);
    }
    // The tool's tracking marks come last so that they lie on top. They are left out while
    // m_nCapture is set and on printer DCs.
    if (!m_nCapture && !pDC->IsPrinting())
        if (CToolMgr* pTools = GetToolMgr())
            if (pTools->IsToolWnd(this))
                pTools->DrawTracking(this, pDC, FALSE);
}

void CTickKWnd::PrintDraw(CDC* pDC, int nScale)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    DrawContent(pDC, rc);
    // The button is a child window that DrawContent does not paint, so its picture is added
    // separately, under the same size condition that shows it on screen.
    if (m_pEngine == NULL || m_rcButton.IsRectEmpty() || !IsPanelBigEnough())
        return;
    // The button's picture, its grey left out, each pixel a square of the scale.
    CBitmap bmp;
    if (!bmp.LoadBitmap(TICKK_BITMAP))
        return;
    CDC mem;
    if (!mem.CreateCompatibleDC(NULL))
        return;
    CBitmap* pOld = mem.SelectObject(&bmp);
    const int s = std::max(1, nScale);
    for (int y = 0; y < kButtonSize; ++y)
        for (int x = 0; x < kButtonSize; ++x)
        {
            const COLORREF cr = mem.GetPixel(x, y);
            // With s = 3 and the button at x = 4, the first pixel becomes a 3 x 3 square starting
            // at x = 12.
            if (cr != RGB(0x7F, 0x7F, 0x7F))
                pDC->FillSolidRect((m_rcButton.left + x) * s, (m_rcButton.top + y) * s, s, s, cr);
        }
    mem.SelectObject(pOld);
}

// ---------------------------------------------------------------------------------------------
// Size, mouse and keys

void CTickKWnd::OnSize(UINT nType, int cx, int cy)
{
    CTickChildWnd::OnSize(nType, cx, cy);
    CStockKey* pKey = GetStockKey();
    CTickModeData* pMode = GetTickModeData();
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0 || pKey == NULL || pMode == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    CalcLayout(rc);
    SplitPanels();
    // The number of slots depends on the width, so a new width needs a full reload. A new height
    // changes just the scales, and Rescale is enough.
    if (cx != m_nLastCx)
    {
        if (m_pEngine != NULL)
            Reload(pKey, GetEffectiveFreq(pKey, pMode));
        RepaintOrMark();
    }
    else if (cy != m_nLastCy && (m_pEngine == NULL || !Rescale(pKey, NULL)))
        return;
    if (m_button.m_hWnd != NULL)
        m_button.MoveWindow(&m_rcButton);
    m_nLastCx = cx;
    m_nLastCy = cy;
    Invalidate(FALSE);
}

void CTickKWnd::OnKeyDown(UINT, UINT, UINT)
{
}

void CTickKWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The owner learns which chart is active before the base class handles the click. OnMouseMove
    // relies on this kind of choice.
    if (m_pOwner != NULL)
        m_pOwner->SetActiveChartWnd(this);
    CToolPaneBase::OnLButtonDown(nFlags, point);
}

void CTickKWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    CPaneWnd* pPane = m_pOwner != NULL ? m_pOwner->GetPaneWnd() : NULL;
    // Moves are handled only when the pane names this window as its chart, so other charts do not
    // react to the mouse passing over them.
    if (pPane != NULL && pPane->m_hWnd != NULL && pPane->GetChartWnd() == this)
        CToolPaneBase::OnMouseMove(nFlags, point);
}

BOOL CTickKWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (IsCursorInside())
    {
        ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
        // TRUE ends the cursor handling, so the base class's version does not run while the cursor
        // is inside.
        return TRUE;
    }
    return CTickChildWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CTickKWnd::OnShowWindow(BOOL bShow, UINT nStatus)
{
    if (m_pOwner != NULL)
        m_pOwner->OnChartWndShow(this, bShow);
    CTickChildWnd::OnShowWindow(bShow, nStatus);
}

// ---------------------------------------------------------------------------------------------
// Frequency button and menu

BOOL CTickKWnd::BuildFreqMenu(CStockKey* pKey, CMenu& menu, CMenu** ppList)
{
    if (ppList != NULL)
        *ppList = NULL;
    if (!menu.LoadMenu(TICKK_FREQ_MENU))
        return FALSE;
    CMenu* pTop = menu.GetSubMenu(0);
    CMenu* pList = pTop != NULL ? pTop->GetSubMenu(0) : NULL;
    if (pList == NULL)
        return FALSE;
    // Command IDs are the frequency plus 8601, so 8612 to 8614 are frequencies 11 to 13, the ones
    // GetEffectiveFreq replaces when there is no adjusted data.
    if (pKey == NULL || !pKey->IsAdjustDataAvailable())
        for (UINT nID = 8612; nID <= 8614; ++nID)
            pList->DeleteMenu(nID, MF_BYCOMMAND);
    pList->CheckMenuItem(GetEffectiveFreq(pKey, GetTickModeData()) + 8601, MF_BYCOMMAND | MF_CHECKED);
    if (ppList != NULL)
        *ppList = pList;
    return TRUE;
}

void CTickKWnd::OnFreqButton()
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL || GetTickModeData() == NULL || m_pEngine == NULL)
        return;
    CMenu menu;
    CMenu* pList = NULL;
    if (!BuildFreqMenu(pKey, menu, &pList))
        return;
    CPoint pt = m_rcButton.TopLeft();
    ClientToScreen(&pt);
    // The choice comes back to this window as a command and is handled in OnFreqCommand.
    CXTPCommandBars::TrackPopupMenu(pList, TPM_RIGHTBUTTON, pt.x, pt.y, this);
    CPaneWnd* pPane = m_pOwner != NULL ? m_pOwner->GetPaneWnd() : NULL;
    // Gives the keyboard back to the pane after the menu has closed.
    if (pPane != NULL && pPane->m_hWnd != NULL)
        pPane->SetFocus();
    menu.DestroyMenu();
}

void CTickKWnd::OnFreqCommand(UINT nID)
{
    CStockKey* pKey = GetStockKey();
    CTickModeData* pMode = GetTickModeData();
    if (pKey == NULL || pMode == NULL || m_pEngine == NULL)
        return;
    // Undoes the offset used for the menu: command 8609 is frequency 8.
    const int nFreq = (int)nID - 8601;
    const BOOL bTool = IsToolHere();
    if (bTool)
        EndTool();
    if (nFreq == GetEffectiveFreq(pKey, pMode))
        return;
    // Stored before the reload, because painting and later updates read the frequency from the
    // settings again.
    pMode->SetFreqType(nFreq);
    Reload(pKey, nFreq);
    if (bTool)
        AttachTool();
    if (IsToolHere())
    {
        PassNewestBar(TRUE, 0);
        m_bFollowNewest = TRUE;
    }
    Invalidate(FALSE);
}

void CTickKWnd::OnUpdateFreqCommand(CCmdUI* pCmdUI)
{
    CPaneWnd* pPane = m_pOwner != NULL ? m_pOwner->GetPaneWnd() : NULL;
    if (pPane == NULL || pPane->GetPageRecord() == NULL)
        return;
    CStockKey* pKey = GetStockKey();
    const BOOL bAdjusted = pKey != NULL && pKey->IsAdjustDataAvailable();
    // 8611 is frequency 10, the last one that works without adjusted data.
    pCmdUI->Enable(pCmdUI->m_nID <= 8611 || bAdjusted);
    pCmdUI->SetCheck((int)pCmdUI->m_nID == GetEffectiveFreq(pKey, GetTickModeData()) + 8601);
}

// ---------------------------------------------------------------------------------------------
// The tools' services

BOOL CTickKWnd::GetPlotRect(CRect& rc, int nPanel)
{
    // Computed afresh from the current client size, so the tools do not get rectangles from before
    // a resize. Panel numbers other than 0 and 1 give the whole chart.
    if (m_hWnd != NULL)
    {
        CRect rcClient;
        GetClientRect(&rcClient);
        CalcLayout(rcClient);
        SplitPanels();
    }
    if (nPanel == 0 || nPanel == 1)
        rc = PanelRect(nPanel);
    else
        rc = m_rcChart;
    return TRUE;
}

// Returns 1 with a key, 0 without settings and -1 for a negative panel. The price panel's key is
// "2"; the volume key ends in a comma and the panel number, which NormalizeKey relies on.
int CTickKWnd::GetPanelKey(int nPanel, CString& strKey)
{
    if (GetTickModeData() == NULL)
        return 0;
    if (nPanel == 0)
        strKey = "2";
    else if (nPanel >= 1)
        strKey.Format("%d,%d,%d,%d,%d", TICKK_VOLUME_ID, 5, 10, 2, nPanel);
    else
        return -1;
    return 1;
}

int CTickKWnd::FindPanel(LPCTSTR pszKey)
{
    if (pszKey == NULL)
        return -1;
    // A key other than "2" is taken as the volume panel, and just a null pointer gives -1.
    return lstrcmpi(pszKey, "2") == 0 ? 0 : 1;
}

void CTickKWnd::NormalizeKey(CString& strKey)
{
    if (strKey != "2" && strKey.GetLength() >= 2)
        strKey = strKey.Left(strKey.GetLength() - 2);
}

int CTickKWnd::HitTestPanel(CPoint pt, PanelInfo* pInfo, BOOL)
{
    int nPanel = -1;
    for (int i = 0; i < 2 && nPanel < 0; ++i)
    {
        const CRect& r = PanelRect(i);
        // The edges count as inside. The line shared by both panels goes to the price panel, since
        // it is tested first and the loop stops at a hit.
        if (!r.IsRectEmpty() && pt.x >= r.left && pt.x <= r.right && pt.y >= r.top && pt.y <= r.bottom)
            nPanel = i;
    }
    if (nPanel == 1 && m_rcPrice.IsRectEmpty())
        nPanel = 0;
    // When the caller wants details and they cannot be had, the hit is reported as a miss, so a
    // valid panel number comes with filled details.
    if (nPanel >= 0 && pInfo != NULL && !GetPanelInfo(nPanel, *pInfo))
        return -1;
    return nPanel;
}

BOOL CTickKWnd::GetPanelInfo(int nPanel, PanelInfo& info)
{
    if (m_pEngine == NULL || nPanel < 0 || nPanel > 1)
        return FALSE;
    const CRect& rc = PanelRect(nPanel);
    // A collapsed panel has no positions to convert, so it fails before the engine is asked.
    if (rc.Width() <= 0 || rc.Height() <= 0)
        return FALSE;
    RECT rcSpan = {};
    if (!m_pEngine->GetPanelXRange(rc, m_nOffset, rcSpan))
        return FALSE;
    info.rect = rc;
    info.barSpan = rcSpan;
    info.freq = GetEffectiveFreq(GetStockKey(), GetTickModeData());
    return TRUE;
}

BOOL CTickKWnd::PointToChart(int nPanel, CPoint pt, ChartPos& pos)
{
    PanelInfo info = {};
    if (!GetPanelInfo(nPanel, info))
        return FALSE;
    int nBeyond = 0;
    // The engine needs no test here, because GetPanelInfo has already failed without one.
    return m_pEngine->PointFromScreen(nPanel, info.rect, m_nOffset, pt, pos, nBeyond);
}

BOOL CTickKWnd::FormatValue(int nPanel, double dValue, CString& strText)
{
    CStockKey* pKey = GetStockKey();
    return pKey != NULL && m_pEngine != NULL && m_pEngine->FormatPanelValue(pKey, nPanel, dValue, strText);
}

BOOL CTickKWnd::ChartToPointEx(int nPanel, CPoint& pt, const ChartPos& pos, BOOL bClamp, BOOL bVisible)
{
    if (m_pEngine == NULL || nPanel < 0 || nPanel > 1)
        return FALSE;
    // The engine works on a plain POINT. It starts with the caller's values, and the result is
    // copied back even when the return is FALSE.
    POINT p = pt;
    const BOOL bIn = m_pEngine->PointToScreen(nPanel, PanelRect(nPanel), m_nOffset, p, pos, bClamp, bVisible);
    pt = p;
    return bIn;
}

BOOL CTickKWnd::ChartToPoint(int nPanel, const ChartPos& pos, CPoint& pt)
{
    if (m_pEngine == NULL || nPanel < 0 || nPanel > 1)
        return FALSE;
    POINT p = pt;
    const BOOL bOk = m_pEngine->PointToScreenClamped(nPanel, PanelRect(nPanel), m_nOffset, p, pos);
    pt = p;
    return bOk;
}

BOOL CTickKWnd::LocateByDateTime(int nPanel, int, int nDate, int nTime, double dValue, ChartPos& pos, BOOL& bVisible)
{
    if (m_pEngine == NULL)
        return FALSE;
    int nVisible = 0;
    const BOOL bOk = m_pEngine->LocatePoint(nPanel != 0, nDate, nTime, dValue, pos, nVisible);
    bVisible = nVisible;
    return bOk;
}

// Moves a position by bars or pixels and reports where it ended. The result is TRUE when the
// engine reports a change or leaves nState at its starting 2.
BOOL CTickKWnd::StepPosition(int nPanel, const ChartPos& from, ChartPos& to, int nBarStep, int nPixelStep,
                             int& nNewPanel, BOOL& bEnteredAbove, BOOL& bEnteredBelow)
{
    if (m_pEngine == NULL || nPanel < 0 || nPanel > 1)
        return FALSE;
    int nOnLast = 0, nState = 2, nHitBottom = 0, nHitTop = 0;
    nNewPanel = nPanel;
    const BOOL bChanged = m_pEngine->MovePoint(nPanel, 2, PanelRect(nPanel), from, to, nBarStep, nPixelStep, nOnLast,
                                               nState, nNewPanel, nHitBottom, nHitTop);
    // Leaving a panel through its bottom means entering the next one from above, and leaving
    // through the top means entering from below. Neither is set while the panel stays the same.
    bEnteredAbove = nHitBottom && nNewPanel != nPanel;
    bEnteredBelow = nHitTop && nNewPanel != nPanel;
    // Landing on the last bar switches following on, and a move to an older bar switches it off.
    // PassNewestBar uses this to decide whether live data may move the position.
    m_bFollowNewest = nOnLast ? TRUE : FALSE;
    return bChanged || nState == 2;
}

void CTickKWnd::FormatPositionText(int, const ChartPos& pos, CString& strText)
{
    CStockKey* pKey = GetStockKey();
    if (pKey != NULL && m_pEngine != NULL)
        m_pEngine->GetBarInfoText(pKey, pos, strText);
}

void CTickKWnd::UpdateFollowLatest(int, int nDate, int nTime, int, double)
{
    // Without an engine this stays 0, which switches following off.
    int nLast = 0;
    if (m_pEngine != NULL)
        m_pEngine->IsLastBar(nDate, nTime, nLast);
    m_bFollowNewest = nLast ? TRUE : FALSE;
}

// ---------------------------------------------------------------------------------------------
// Value labels

void CTickKWnd::ShowValueLabel(double dValue, int nPanel, const ChartPos& pos, COLORREF, BOOL bShow)
{
    // The request is stored before placing, because PlaceValueLabels works from the fields alone
    // and needs no arguments.
    m_dTipValue = dValue;
    m_nTipPanel = nPanel;
    m_tipPos = pos;
    m_bTipShown = bShow;
    PlaceValueLabels();
}

void CTickKWnd::PlaceValueLabels()
{
    CStockKey* pKey = GetStockKey();
    // Both labels are hidden when there is nothing to show or a needed object is absent, so no old
    // value stays on screen.
    if (m_nTipPanel < 0 || m_nTipPanel > 1 || !m_bTipShown || m_pEngine == NULL || pKey == NULL || m_hWnd == NULL)
    {
        m_priceLabel.HideLabel();
        m_timeLabel.HideLabel();
        return;
    }
    CString strValue, strTime;
    POINT ptValue = {}, ptTime = {};
    CClientDC dc(this);
    m_pEngine->CalcCursorLabels(pKey, NULL, &dc, PanelRect(m_nTipPanel), m_nOffset, m_tipPos.bar, m_dTipValue,
                                m_nTipPanel, m_rcAxis.left, m_rcDate.top, strValue, ptValue, strTime, ptTime);
    // With no text from the engine, the labels stay as they are.
    if (strValue.IsEmpty() && strTime.IsEmpty())
        return;
    BOOL bMoved = m_priceLabel.PlaceCrosshairLabel(SmallDigitFont(), strValue, ptValue.x, ptValue.y, TRUE,
                                                   m_rcAxis.right);
    // Both labels are placed whatever the first one returned, and the results are combined. If
    // either moved, pending painting is done at once.
    bMoved |= m_timeLabel.PlaceCrosshairLabel(SmallDigitFont(), strTime, ptTime.x, ptTime.y, FALSE, m_rcAxis.right);
    if (bMoved)
        UpdateWindow();
}
