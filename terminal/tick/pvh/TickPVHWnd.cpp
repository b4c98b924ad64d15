/*
 * Holds what the tables and the chart share: the levels, the zoom and day settings, and the strip
 * of buttons with its scroll bar. Ticks of the day collect in m_today and database items in
 * m_tenDay; BuildDisplayArray joins them into m_display by day mode, then ApplyZoom cuts it to the
 * zoom level's rows. That order matters, and UpdateScroll comes after it since the scroll range
 * depends on the finished levels. Draw and PrintDraw meet in DrawBody, which hands supported
 * symbols to DrawSupported of the derived window.
 */
#include "TickPVHWnd.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "PageCells.h"
#include "PaneWnd.h"
#include "QuoteNotice.h"
#include "TickModeData.h"
#include "TickSubWnds.h"
#include "ToolTipTools.h"
#include "ValueFormat.h"
#include "ovStock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>

IMPLEMENT_DYNAMIC(CTickPVHWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickPVHWnd, CTickChildWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_COMMAND_RANGE(CTickPVHWnd::kZoomIn, CTickPVHWnd::kZoomReset, OnZoomCommand)
    ON_COMMAND_RANGE(CTickPVHWnd::kOneDay, CTickPVHWnd::kTenDays, OnDayCommand)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipNeedText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipNeedText)
END_MESSAGE_MAP()

namespace {

enum
{
    kColorBG = 20,
    kColorTitle = 120, // "BA_Title"
    kBitmapStrip = 57,
    kBlockTenDays = 9,
    kBlockHistory = 1,
};

BOOL HasValue(INT32 n)
{
    return n != 0 && n != OVSTOCK_NOVALUE;
}

// The local calendar date of a time in seconds as yyyymmdd; 0 when it has none.
long LocalDateOf(INT32 nSeconds)
{
    // Going through UINT32 keeps a value with the top bit set from turning into a time before
    // 1970.
    const time_t t = (time_t)(UINT32)nSeconds;
    struct tm* pTm = localtime(&t);
    if (pTm == NULL)
        return 0;
    return (long)(pTm->tm_year + 1900) * 10000 + (pTm->tm_mon + 1) * 100 + pTm->tm_mday;
}

} // namespace

CTickPVHWnd::CTickPVHWnd()
    : m_nLastTick(-1), m_bPositioned(FALSE), m_nDayMode(1), m_nZoom(0), m_bPriceOrder(TRUE)
{
}

CTickPVHWnd::~CTickPVHWnd()
{
}

BOOL CTickPVHWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps painting of this window off the strip's buttons and scroll bar.
    cs.style |= WS_CLIPCHILDREN;
    return CTickChildWnd::PreCreateWindow(cs);
}

INT_PTR CTickPVHWnd::OnToolHitTest(CPoint, TOOLINFO*) const
{
    // -1 means no tool was hit, so the framework shows no tips of its own; the tips come from
    // m_toolTip.
    return -1;
}

BOOL CTickPVHWnd::OnToolTipNeedText(UINT, NMHDR*, LRESULT*)
{
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// What the windows show

BOOL CTickPVHWnd::IsSymbolSupported() const
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return FALSE;
    // The same test decides on loading in ReloadIfSupported and on drawing in DrawBody, so a type
    // refused here shows the notice and no levels.
    const int nType = pKey->GetSymbolType();
    if (nType < 1 || nType > 27)
        return FALSE;
    return nType != 5 && nType != 8 && !(nType >= 21 && nType <= 25);
}

void CTickPVHWnd::ClearSourceArrays()
{
    m_today.fnRemoveAll();
    m_tenDay.fnRemoveAll();
    // Must go back together with m_today: a leftover index would make AddTodayTicks skip the ticks
    // that the emptied array lacks.
    m_nLastTick = -1;
}

void CTickPVHWnd::ClearDisplayArray()
{
    m_display.fnRemoveAll();
}

BOOL CTickPVHWnd::AddTodayTicks(BOOL bReset)
{
    CStockKey* pKey = GetStockKey();
    if (m_pOwner == NULL || pKey == NULL)
        return FALSE;
    if (bReset)
    {
        m_today.fnRemoveAll();
        m_nLastTick = -1;
    }
    BOOL bAdded = FALSE;
    const int nCount = pKey->GetTickCurrentIndex(kTickList);
    // Only ticks behind the last one taken are read. After index 9, with 12 ticks in the list, the
    // loop handles 10 and 11.
    for (int i = std::max(0, m_nLastTick + 1); i < nCount; ++i)
    {
        const INT32 nPrice = pKey->GetTickField(kTickList, i, 48);
        const INT32 nVolume = pKey->GetTickField(kTickList, i, 51);
        // The no-value marker is the most negative value: "not above 0" covers it.
        if (nPrice <= 0 || nVolume <= 0)
            continue;
        // A result of 0 ends the loop with m_nLastTick still before this tick, so the next call
        // tries it again.
        if (m_today.fnAddTick(nPrice, (double)nVolume) == 0)
            break;
        m_nLastTick = i;
        bAdded = TRUE;
    }
    return bAdded;
}

BOOL CTickPVHWnd::CompareDBDate(CStockKey* pKey, BOOL& bDiffers)
{
    if (pKey == NULL)
        return FALSE;
    const INT32 nTime = pKey->GetField(3);
    if (!HasValue(nTime))
        return FALSE;
    const long nTrading = LocalDateOf(nTime);
    pKey->GetDBDataDate(kBlockHistory);
    const long nBlock = pKey->GetDBDataDate(kBlockTenDays);
    // FALSE means that the dates can't be compared, and bDiffers is then left as the caller set
    // it.
    if (nBlock <= 0 || nTrading <= 0)
        return FALSE;
    bDiffers = nBlock != nTrading;
    return TRUE;
}

void CTickPVHWnd::LoadTenDayData()
{
    m_tenDay.fnRemoveAll();
    CStockKey* pKey = GetStockKey();
    if (m_pOwner == NULL || pKey == NULL)
        return;
    BOOL bDiffers = FALSE;
    if (!CompareDBDate(pKey, bDiffers))
        return;
    // With equal dates the kBlockTenDays block covers the trading date already. With different
    // dates kBlockHistory is read, and BuildDisplayArray adds m_today to it.
    const int nBlock = bDiffers ? kBlockHistory : kBlockTenDays;
    double dScale = 1.0;
    for (int i = 0; i < std::max(0, std::min<int>(pKey->GetDecimalPt(), 9)); ++i)
        dScale *= 10.0;
    // A lot size of 0 (or none) counts as 1: volumes are never divided by 0.
    const INT32 nLot = std::max<INT32>(1, pKey->GetDBLotSize(nBlock));
    const int nItems = std::max(0, pKey->GetDBItemCount(nBlock));
    for (int i = 0; i < nItems; ++i)
    {
        CStringArray* pItem = pKey->GetDBItemStringArrayAt(nBlock, i);
        if (pItem == NULL || pItem->GetSize() < 2)
            continue;
        // The 0.5 rounds, because the cast to long below cuts off: 12.34 at scale 100 becomes
        // 1234.5 and then 1234.
        const double dPrice = atof(pItem->GetAt(0)) * dScale + 0.5;
        const double dVolume = atof(pItem->GetAt(1)) / nLot;
        // Written as negated comparisons so that NaN is dropped too; the upper bound keeps the
        // cast to long in range.
        if (!(dPrice > 0.0) || dPrice >= 2147483647.0 || !(dVolume > 0.0))
            continue;
        if (m_tenDay.fnAddTick((long)dPrice, dVolume) == 0)
            break;
    }
}

BOOL CTickPVHWnd::NeedsTodayTicks(CStockKey* pKey)
{
    if (m_nDayMode != 2)
        return TRUE;
    BOOL bDiffers = FALSE;
    // Dates that can't be compared count as a need for ticks, in line with BuildDisplayArray,
    // which then appends m_today as well.
    return !(CompareDBDate(pKey, bDiffers) && !bDiffers);
}

void CTickPVHWnd::BuildDisplayArray(CStockKey* pKey)
{
    // Starts from the sources every time, because ApplyZoom shrinks m_display in place and the
    // finer levels can't be got back from it. ApplyZoom has to follow.
    m_display.fnRemoveAll();
    if (m_pOwner == NULL || pKey == NULL)
        return;
    if (m_nDayMode == 2)
    {
        m_display.fnAppendArray(m_tenDay);
        // A ten-day block of the trading date holds the day's ticks already.
        BOOL bDiffers = FALSE;
        if (CompareDBDate(pKey, bDiffers) && !bDiffers)
            return;
    }
    m_display.fnAppendArray(m_today);
}

int CTickPVHWnd::GetZoomRows(int nLevel)
{
    // The rows double from 10 at level 1 to 160 at level 5; 0, which stands for no chosen level,
    // and the levels above 5 give 320.
    switch (nLevel)
    {
    case 1: return 10;
    case 2: return 20;
    case 3: return 40;
    case 4: return 80;
    case 5: return 160;
    default: return 320;
    }
}

void CTickPVHWnd::ApplyZoom(BOOL bResetLevel)
{
    if (bResetLevel)
    {
        m_nZoom = 0;
        SaveZoomLevel();
    }
    const int n = GetZoomRows(m_nZoom);
    // Only a longer array is cut: at level 3 an array of 100 levels is shrunk with 40 as the
    // limit, one of 30 stays as it is.
    if (m_display.fnGetSize() > n)
        m_display.fnShrink(n);
    // Sorting comes after shrinking, so that the order follows the volumes of the levels that
    // remain.
    if (!m_bPriceOrder)
        m_display.fnSortByVolumeEx();
}

int CTickPVHWnd::GetFittingZoomLevel() const
{
    // Finds the closest level that still shows everything: 35 levels need level 3 with 40 rows, as
    // level 2 has 20.
    const int nSize = m_display.fnGetSize();
    for (int nLevel = 1; nLevel <= kMaxZoom; ++nLevel)
        if (GetZoomRows(nLevel) >= nSize)
            return nLevel;
    return 7;
}

int CTickPVHWnd::GetCurrentPrice() const
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return -1;
    const INT32 nPrice = pKey->GetField(48);
    return HasValue(nPrice) ? nPrice : -1;
}

// ---------------------------------------------------------------------------------------------
// Settings

void CTickPVHWnd::LoadDayMode()
{
    m_nDayMode = 1;
    if (CTickModeData* pMode = GetTickModeData())
        m_nDayMode = pMode->GetPVHFreq();
}

void CTickPVHWnd::SaveDayMode()
{
    if (CTickModeData* pMode = GetTickModeData())
        pMode->SetPVHFreq(m_nDayMode);
}

void CTickPVHWnd::LoadZoomLevel()
{
    m_nZoom = 0;
    if (CTickModeData* pMode = GetTickModeData())
        m_nZoom = pMode->GetPVHZoom();
}

void CTickPVHWnd::SaveZoomLevel()
{
    if (CTickModeData* pMode = GetTickModeData())
        pMode->SetPVHZoom(m_nZoom);
}

void CTickPVHWnd::UpdateDayButtons()
{
    if (m_days[0].m_hWnd != NULL)
        m_days[0].SetCheck(m_nDayMode == 1 ? 1 : 0);
    if (m_days[1].m_hWnd != NULL)
        m_days[1].SetCheck(m_nDayMode == 2 ? 1 : 0);
}

void CTickPVHWnd::MarkPageModified()
{
    CPaneWnd* pPane = m_pOwner != NULL ? m_pOwner->GetPaneWnd() : NULL;
    if (pPane == NULL)
        return;
    if (IPageCells* pCells = pPane->GetPageCells())
        pCells->SetModifiedLevel(1);
}

void CTickPVHWnd::FocusOwner()
{
    // A click leaves the focus on the button; this hands it to the pane.
    CPaneWnd* pPane = m_pOwner != NULL ? m_pOwner->GetPaneWnd() : NULL;
    if (pPane != NULL && pPane->m_hWnd != NULL)
        pPane->SetFocus();
}

// ---------------------------------------------------------------------------------------------
// Events

void CTickPVHWnd::Reload(BOOL bResetZoom)
{
    ClearSourceArrays();
    ClearDisplayArray();
    CStockKey* pKey = GetStockKey();
    if (pKey != NULL)
    {
        // The blocks are updated before LoadTenDayData reads their dates and items. Without a key
        // the arrays stay empty, and the steps below still run so that the scroll range is
        // cleared.
        pKey->UpdateDBData(kBlockHistory);
        pKey->UpdateDBData(kBlockTenDays);
        AddTodayTicks(TRUE);
        LoadTenDayData();
        BuildDisplayArray(pKey);
    }
    ApplyZoom(bResetZoom);
    UpdateScroll(TRUE);
    UpdatePriceRange();
    UpdateDayButtons();
}

void CTickPVHWnd::OnSymbolChanged()
{
    ReloadIfSupported(FALSE);
}

void CTickPVHWnd::OnShow(BOOL bShown)
{
    if (!bShown)
    {
        SaveZoomLevel();
        return;
    }
    ReloadIfSupported(TRUE);
}

void CTickPVHWnd::RefreshNow()
{
    // This also sets m_nLastTick to -1, so the next tick notice that adds ticks reads the list
    // from its first entry.
    ClearSourceArrays();
    ClearDisplayArray();
    m_bPositioned = FALSE;
    if (CStockKey* pKey = GetStockKey())
    {
        pKey->UpdateDBData(kBlockHistory);
        pKey->UpdateDBData(kBlockTenDays);
        BuildDisplayArray(pKey);
    }
    ApplyZoom(FALSE);
    UpdateScroll(FALSE);
    UpdatePriceRange();
    UpdateDayButtons();
    CTickChildWnd::RefreshNow();
}

void CTickPVHWnd::OnDataNotify(const CQuoteNotice& notice, BOOL bChanged)
{
    const int nKind = notice.Kind();
    CStockKey* pKey = GetStockKey();
    if (!bChanged || pKey == NULL)
        return;
    switch (nKind)
    {
    case KNN_EXCHANGECHANGE:
    case KNN_EXCHANGESYMBOLCHANGE:
        pKey->UpdateDBData(kBlockHistory);
        pKey->UpdateDBData(kBlockTenDays);
        RepaintOrMark();
        break;
    case KNN_SUNRISE:
        Reload(TRUE);
        RepaintOrMark();
        break;
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
    case KNN_SYMBOLTICKLISTCHANGE:
    {
        // After a change of the whole list the old m_nLastTick no longer fits, so the ticks are
        // read from the start and the view is centred again.
        const BOOL bFromStart = nKind == KNN_SYMBOLTICKLISTCHANGE;
        // The order counts: AddTodayTicks changes m_today, so it runs only when the list is
        // updated and the day's ticks are needed.
        if (!pKey->IsTickUpdated(kTickList) || !NeedsTodayTicks(pKey) || !AddTodayTicks(bFromStart))
            break;
        BuildDisplayArray(pKey);
        ApplyZoom(FALSE);
        UpdateScroll(bFromStart);
        UpdatePriceRange();
        RepaintOrMark();
        break;
    }
    case KNN_DBDATACHANGE:
        LoadTenDayData();
        BuildDisplayArray(pKey);
        ApplyZoom(FALSE);
        // In one-day mode m_tenDay isn't part of m_display, so the view stays as it is.
        if (m_nDayMode == 2)
        {
            UpdateScroll(TRUE);
            UpdatePriceRange();
            RepaintOrMark();
        }
        break;
    default:
        break;
    }
}

void CTickPVHWnd::UpdateScroll(BOOL)
{
    m_bPositioned = TRUE;
}

void CTickPVHWnd::UpdatePriceRange()
{
}

// ---------------------------------------------------------------------------------------------
// Commands

void CTickPVHWnd::OnZoomCommand(UINT nID)
{
    if (m_pOwner == NULL)
        return;
    const int nSize = m_display.fnGetSize();
    const int nOld = m_nZoom;
    BOOL bRebuild = TRUE;
    if (nID == kZoomIn || nID == kZoomOut)
    {
        // Level 0 has no neighbours, so the step starts from the level that fits. With 35 levels
        // that is 3: zooming in goes to level 2 with 20 rows, while zooming out leaves the 35 rows
        // as they were, so the old level 0 comes back.
        if (m_nZoom == 0)
            m_nZoom = GetFittingZoomLevel();
        const int nNew = nID == kZoomIn ? std::max(1, m_nZoom - 1) : std::min<int>(kMaxZoom, m_nZoom + 1);
        if (nNew == m_nZoom)
        {
            // Nothing to change: the level stays where it was.
            m_nZoom = nOld;
            FocusOwner();
            return;
        }
        m_nZoom = nNew;
    }
    else
    {
        bRebuild = m_nZoom != 0;
        m_nZoom = 0;
    }
    BOOL bChanged = !bRebuild;
    if (bRebuild)
    {
        MarkPageModified();
        CStockKey* pKey = GetStockKey();
        if (pKey == NULL)
        {
            FocusOwner();
            return;
        }
        BuildDisplayArray(pKey);
        ApplyZoom(FALSE);
        if (m_display.fnGetSize() == nSize)
            m_nZoom = nOld;
        else
            bChanged = TRUE;
    }
    UpdateScroll(TRUE);
    UpdatePriceRange();
    if (bChanged && m_hWnd != NULL)
        Invalidate(FALSE);
    SaveZoomLevel();
    FocusOwner();
}

void CTickPVHWnd::OnDayCommand(UINT nID)
{
    const int nMode = nID == kTenDays ? 2 : 1;
    if (nMode != m_nDayMode && m_pOwner != NULL)
    {
        MarkPageModified();
        m_nDayMode = nMode;
        SaveDayMode();
        if (CStockKey* pKey = GetStockKey())
        {
            BuildDisplayArray(pKey);
            // The level chosen for the other range is dropped: the zoom goes to 0 and is saved.
            ApplyZoom(TRUE);
            UpdateScroll(TRUE);
            UpdatePriceRange();
            if (m_hWnd != NULL)
                Invalidate(FALSE);
        }
    }
    // Also needed when the mode stays: a click may have changed a button's check, and this sets
    // both by m_nDayMode again.
    UpdateDayButtons();
    FocusOwner();
}

// ---------------------------------------------------------------------------------------------
// Window and strip

int CTickPVHWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CTickChildWnd::OnCreate(lpcs) == -1)
        return -1;
    const CRect rcEmpty(0, 0, 0, 0);
    for (int i = 0; i < 3; ++i)
    {
        // The ids must follow on from kZoomIn in button order, since the message map takes them as
        // one range. The rectangle is empty until OnSize lays out the strip.
        if (!m_zoom[i].Create(NULL, WS_CHILD | WS_VISIBLE | BS_CENTER, rcEmpty, this, kZoomIn + i))
            return -1;
        m_zoom[i].SetStyle(COVIconButton::StyleHover);
        m_zoom[i].SetBitmap(kBitmapStrip, 16, 16, i);
    }
    for (int i = 0; i < 2; ++i)
    {
        const DWORD dwStyle = WS_CHILD | WS_VISIBLE | BS_CENTER | (i == 0 ? BS_CHECKBOX : 0);
        if (!m_days[i].Create(NULL, dwStyle, rcEmpty, this, kOneDay + i))
            return -1;
        m_days[i].InitBitmap(kBitmapStrip, 16, 16, 3 + i);
    }
    if (!m_scroll.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | SBS_VERT, rcEmpty, this, kScrollBarId, 0,
                         ScrollBarStyle()))
        return -1;
    // The tips are optional: a failure here doesn't stop the creation, unlike one of the controls
    // above.
    if (m_toolTip.Create(this))
    {
        // Paired with buttons by position, so both lists must keep the same order.
        static const UINT texts[] = {43650, 43651, 43652, 43653, 43654};
        HWND buttons[] = {m_zoom[0].m_hWnd, m_zoom[1].m_hWnd, m_zoom[2].m_hWnd, m_days[0].m_hWnd, m_days[1].m_hWnd};
        for (int i = 0; i < 5; ++i)
        {
            CString strTip;
            strTip.LoadString(texts[i]);
            AddWindowTool(m_toolTip.m_hWnd, buttons[i], strTip);
        }
    }
    EnableToolTips(TRUE);
    ClearSourceArrays();
    ClearDisplayArray();
    return 0;
}

void CTickPVHWnd::OnSize(UINT nType, int cx, int cy)
{
    CTickChildWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    LayoutControls();
    UpdatePriceRange();
    // Centres until a position was set once; later size changes keep it.
    UpdateScroll(!m_bPositioned);
}

CRect CTickPVHWnd::GetContentRect(CDC*, BOOL bWithStrip) const
{
    CRect rc;
    if (m_hWnd != NULL)
        GetClientRect(&rc);
    const BOOL bChart = IsChartWnd();
    rc.DeflateRect(bChart ? 1 : 2, 1, 2, 1);
    // The strip lies at the right edge of the rectangle that FALSE gives, so taking off its width
    // plus 2 leaves a gap of 2 pixels, or 3 for the chart.
    if (bWithStrip)
        rc.right -= bChart ? kStripWidth + 3 : kStripWidth + 2;
    return rc;
}

void CTickPVHWnd::GetStripRects(RECT& r7605, RECT& r7604, RECT& r7603, RECT& r7602, RECT& r7601, RECT& rScroll)
{
    const CRect rcContent = GetContentRect(NULL, FALSE);
    const int nLeft = rcContent.right - kStripWidth;
    // Filled from the bottom upwards. Once a button lacks the height nBottom stops moving, so the
    // ones above it come out empty as well, and the scroll bar gets what is left if it is more
    // than 19 pixels.
    RECT* order[] = {&r7605, &r7604, &r7603, &r7602, &r7601};
    int nBottom = rcContent.bottom;
    for (RECT* pRect : order)
    {
        if (nBottom - rcContent.top >= kStripWidth)
        {
            ::SetRect(pRect, nLeft, nBottom - kStripWidth, nLeft + kStripWidth, nBottom);
            nBottom -= kStripWidth;
        }
        else
            ::SetRectEmpty(pRect);
    }
    if (nBottom - rcContent.top > 19)
        ::SetRect(&rScroll, nLeft, rcContent.top, nLeft + kStripWidth, nBottom);
    else
        ::SetRectEmpty(&rScroll);
}

void CTickPVHWnd::PlaceStrip(BOOL bScrollDisabled)
{
    RECT rects[6];
    GetControlRects(rects[0], rects[1], rects[2], rects[3], rects[4], rects[5]);
    // Must match the order in which GetControlRects fills the rectangles; PrintStrip has the same
    // list.
    CWnd* controls[] = {&m_days[1], &m_days[0], &m_zoom[2], &m_zoom[1], &m_zoom[0], &m_scroll};
    for (int i = 0; i < 6; ++i)
    {
        if (controls[i]->m_hWnd == NULL)
            continue;
        if (::IsRectEmpty(&rects[i]))
        {
            controls[i]->ShowWindow(SW_HIDE);
            continue;
        }
        controls[i]->MoveWindow(&rects[i], TRUE);
        controls[i]->ShowWindow(SW_SHOWNA);
    }
    // LayoutControls asks for this for the chart only; in the tables UpdateScroll decides on the
    // state of the bar.
    if (bScrollDisabled && m_scroll.m_hWnd != NULL && !::IsRectEmpty(&rects[5]))
        m_scroll.EnableScrollBar(SB_CTL, ESB_DISABLE_BOTH);
}

void CTickPVHWnd::LayoutControls()
{
    PlaceStrip(IsChartWnd());
}

void CTickPVHWnd::GetControlRects(RECT& r7605, RECT& r7604, RECT& r7603, RECT& r7602, RECT& r7601, RECT& rScroll)
{
    GetStripRects(r7605, r7604, r7603, r7602, r7601, rScroll);
}

void CTickPVHWnd::PrintStrip(CDC* pDC, int nScale)
{
    RECT rects[6];
    GetControlRects(rects[0], rects[1], rects[2], rects[3], rects[4], rects[5]);
    COVFlatCtrl* controls[] = {&m_days[1], &m_days[0], &m_zoom[2], &m_zoom[1], &m_zoom[0], &m_scroll};
    for (int i = 5; i >= 0; --i)
    {
        if (controls[i]->m_hWnd == NULL || ::IsRectEmpty(&rects[i]))
            continue;
        // Moves the origin so that the control can print from 0, 0. The viewport counts in device
        // units, hence the scale: a left edge of 280 at nScale 4 becomes 1120.
        const CPoint ptOld = pDC->OffsetViewportOrg(rects[i].left * nScale, rects[i].top * nScale);
        controls[i]->Printing(pDC);
        pDC->SetViewportOrg(ptOld);
    }
}

void CTickPVHWnd::DrawUnavailable(CDC* pDC, const RECT& rcClient)
{
    CTickModeData* pMode = GetTickModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetLargerFont(1) : NULL;
    if (pFont == NULL)
        return;
    CString strCaption;
    strCaption.LoadString(IsChartWnd() ? 39055 : 39054);
    const CString strText = CString("\xa5\xbb\xb0\xd3\xab\x7e\xb5\x4c") + strCaption; // "本商品無"
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    const COLORREF crText = pDC->SetTextColor(GetColor(kColorTitle));
    const COLORREF crBk = pDC->SetBkColor(GetColor(kColorBG));
    // ETO_OPAQUE fills the whole rectangle with the background colour in the same call, so no
    // erasing is needed before.
    pDC->ExtTextOut(rcClient.left, rcClient.top, ETO_CLIPPED | ETO_OPAQUE, &rcClient, strText, NULL);
    pDC->SetBkColor(crBk);
    pDC->SetTextColor(crText);
    pDC->SelectObject(pOld);
}

void CTickPVHWnd::GetVolumeText(CStockKey* pKey, double dVolume, CString& strText) const
{
    strText = "--";
    if (pKey != NULL)
        FormatStockVolumeField(pKey, strText, dVolume, 51);
}

void CTickPVHWnd::GetLevelTip(CStockKey* pKey, const CSession& level, const CString& strVolume, CString& strTip) const
{
    CString strLow, strHigh, strFormat;
    pKey->GetPriceString(level.m_nLow, strLow, 0);
    if (level.m_nLow == level.m_nHigh)
    {
        // The text resource 43660 is given two strings and 43661 three, in this order. The casts
        // are there because Format takes variable arguments.
        strFormat.LoadString(43660);
        strTip.Format(strFormat, (LPCSTR)strLow, (LPCSTR)strVolume);
        return;
    }
    pKey->GetPriceString(level.m_nHigh, strHigh, 0);
    strFormat.LoadString(43661);
    strTip.Format(strFormat, (LPCSTR)strLow, (LPCSTR)strHigh, (LPCSTR)strVolume);
}

// ---------------------------------------------------------------------------------------------
// What the tables and the chart share

void CTickPVHWnd::DrawSupported(CDC*, const CRect&, const CRect&)
{
}

void CTickPVHWnd::DrawBody(CDC* pDC, const CRect& rcClient, const CRect& rcUpdate)
{
    if (IsSymbolSupported())
    {
        DrawSupported(pDC, rcClient, rcUpdate);
        return;
    }
    // No rows are drawn for this symbol, so tips left from the one before must not stay over the
    // notice.
    m_rowTips.RemoveAll(GetRowTipCtrl().m_hWnd, m_hWnd);
    if (GetTickModeData() != NULL)
        DrawUnavailable(pDC, rcClient);
}

void CTickPVHWnd::Draw(CDC* pDC)
{
    DrawBuffered(pDC, [this](CDC* pTarget, const CRect& rcClient, const CRect& rcClip) {
        if (IsPaneInitialized())
            DrawBody(pTarget, rcClient, rcClip);
    });
}

void CTickPVHWnd::PrintDraw(CDC* pDC, int nScale)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->FillSolidRect(rcClient, GetColor(kColorBG));
    if (m_pOwner == NULL || !IsPaneInitialized())
        return;
    // The client area doubles as the update area, so the whole content is drawn.
    DrawBody(pDC, rcClient, rcClient);
    // Child windows aren't part of this window's own drawing and are printed one by one.
    PrintStrip(pDC, nScale);
}

void CTickPVHWnd::ReloadIfSupported(BOOL bShow)
{
    if (bShow)
    {
        LoadDayMode();
        LoadZoomLevel();
    }
    m_bPositioned = FALSE;
    // The flag is turned round: a show keeps the zoom level just loaded, a new symbol starts again
    // at 0.
    if (IsSymbolSupported())
        Reload(!bShow);
    if (m_scroll.m_hWnd != NULL)
        m_scroll.ColorSetChange(ScrollBarStyle());
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickPVHWnd::OnColorsChanged()
{
    if (m_scroll.m_hWnd != NULL)
        m_scroll.ColorSetChange(ScrollBarStyle());
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}
