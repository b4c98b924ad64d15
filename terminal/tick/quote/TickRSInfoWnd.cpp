/*
 * Keeps a list of price levels for the current symbol, adds one for the current price or the
 * previous close, and paints it as a scrolling table with an auto button and a scroll bar beside
 * it. Symbol, data and size events refresh the list, the scroll position or the column widths and
 * then invalidate; painting reads that shared state. m_nLast is the index of the last level, -1
 * for an empty list, and must change together with m_levels. In auto mode UpdateLevelScroll keeps
 * the current level near the middle row, and a scroll message ends that mode.
 */
#include "TickRSInfoWnd.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "PaneHost.h"
#include "PaneWnd.h"
#include "QuoteNotice.h"
#include "TickModeData.h"
#include "TickQuoteCells.h"
#include "ToolTipTools.h"
#include "ovStock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNCREATE(CTickRSInfoWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickRSInfoWnd, CTickChildWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_KEYDOWN()
    ON_COMMAND(CTickRSInfoWnd::kAutoButtonId, OnAutoCommand)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFFFFFF, OnToolTipNeedText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFFFFFF, OnToolTipNeedText)
END_MESSAGE_MAP()

namespace {

const INT32 kNone = OVSTOCK_NOVALUE;
const int kBlock = 2;     // database block and information table of the levels
const int kFieldPrice = 48;
const int kFieldPreClose = 6;
const int kFieldUpLimit = 10;
const int kFieldDownLimit = 11;
const UINT kHeaderText = 39002;   // "價位"
const UINT kTitleText = 39056;    // "支撐壓力"
const UINT kCurrentText = 39276;  // "現價"
const UINT kPreCloseText = 40008; // "昨收"
const UINT kAutoTip = 43670;      // "自動"
const UINT kButtonBitmap = 57;
const int kButtonImage = 7;
const int kStripWidth = 16;
const int kColorTitle = 115;      // RS_Title
const int kColorCurrent = 117;    // RS_CurrentPrice

} // namespace

CTickRSInfoWnd::CTickRSInfoWnd()
    : m_nLast(-1), m_bAuto(TRUE), m_nPriceWidth(0), m_nDescOffset(0), m_bScroll(FALSE), m_nPos(0), m_nPage(0)
{
}

CTickRSInfoWnd::~CTickRSInfoWnd()
{
}

BOOL CTickRSInfoWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps this window's own painting off the button and scroll bar that lie on it as children.
    cs.style |= WS_CLIPCHILDREN;
    return CTickChildWnd::PreCreateWindow(cs);
}

// ---------------------------------------------------------------------------------------------
// Levels

bool CTickRSInfoWnd::CompareLevels(const CRSInfoItem& a, const CRSInfoItem& b)
{
    // Higher prices come first. Equal prices fall back to the label, also in descending order, so
    // the row order does not depend on the order in which the data came.
    if (a.GetPrice() != b.GetPrice())
        return a.GetPrice() > b.GetPrice();
    return _mbscmp(reinterpret_cast<const unsigned char*>((LPCSTR)a.GetLabel()),
                   reinterpret_cast<const unsigned char*>((LPCSTR)b.GetLabel())) > 0;
}

void CTickRSInfoWnd::SortLevels()
{
    // Fewer than two levels need no sorting, and the test also keeps an empty list, with m_nLast
    // at -1, away from the iterators.
    if (m_nLast >= 1)
        std::stable_sort(m_levels.begin(), m_levels.begin() + m_nLast + 1, CompareLevels);
}

void CTickRSInfoWnd::ClearLevels()
{
    m_nLast = -1;
    m_levels.clear();
}

BOOL CTickRSInfoWnd::GetCurrentLevelPrice(INT32& nPrice, CString& strLabel) const
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return FALSE;
    INT32 n = pKey->GetField(kFieldPrice);
    // A usable price is one that is present and at least 1. Otherwise the previous close stands in
    // under its own label, and if that is unusable too, the outputs stay untouched and the result
    // is FALSE.
    if (n != kNone && n >= 1)
    {
        nPrice = n;
        strLabel = TickString(kCurrentText);
        return TRUE;
    }
    n = pKey->GetField(kFieldPreClose);
    if (n != kNone && n >= 1)
    {
        nPrice = n;
        strLabel = TickString(kPreCloseText);
        return TRUE;
    }
    return FALSE;
}

int CTickRSInfoWnd::FindLevelByLabel(LPCSTR pszLabel) const
{
    for (int i = 0; i <= m_nLast; ++i)
    {
        if (_mbscmp(reinterpret_cast<const unsigned char*>((LPCSTR)m_levels[(size_t)i].GetLabel()),
                    reinterpret_cast<const unsigned char*>(pszLabel)) == 0)
            return i;
    }
    return -1;
}

void CTickRSInfoWnd::BuildLevels()
{
    ClearLevels();
    CStockKey* pKey = GetStockKey();
    if (GetOwnerPane() == NULL || pKey == NULL)
        return;
    // Clamped to 0..9 so that a bad decimal count cannot produce an absurd scale.
    const int nDec = std::max(0, std::min(pKey->GetDecimalPt(), 9));
    const double dScale = std::pow(10.0, nDec);
    const int nCount = pKey->GetDBItemCount(kBlock);
    // A block longer than the list keeps its first levels.
    for (int i = 0; i < nCount && (int)m_levels.size() < kMaxBlockLevels; ++i)
    {
        const CStringArray* pItem = pKey->GetDBItemStringArrayAt(kBlock, i);
        if (pItem == NULL || pItem->GetSize() < 2)
            continue;
        // The price text becomes an integer in units of the last decimal, rounded by adding one
        // half. With two decimals, "25.35" gives about 2535.5, which is cut to 2535.
        const double d = atof(pItem->GetAt(1)) * dScale + 0.5;
        // Written as !(d > 0.0) so that NaN is rejected too. The upper bound keeps the cast below
        // within the range of INT32, since converting a larger double is undefined.
        if (!(d > 0.0) || d >= 2147483647.0)
            continue;
        const INT32 nPrice = (INT32)d;
        if (nPrice <= 0 || nPrice == kNone)
            continue;
        m_levels.emplace_back(nPrice, pItem->GetAt(0));
    }
    INT32 nPrice = 0;
    CString strLabel;
    // Added after the loop and thus outside its limit, so the list can hold kMaxBlockLevels + 1
    // entries and a full block does not crowd out the current level.
    if (GetCurrentLevelPrice(nPrice, strLabel))
        m_levels.emplace_back(nPrice, strLabel);
    // Must be set before SortLevels, which takes the end of its range from m_nLast.
    m_nLast = (int)m_levels.size() - 1;
    SortLevels();
}

BOOL CTickRSInfoWnd::UpdateCurrentLevel()
{
    INT32 nPrice = 0;
    CString strLabel;
    if (!GetCurrentLevelPrice(nPrice, strLabel))
        return FALSE;
    // The label, not the price, identifies the current level, because the price is the very thing
    // that changes between quotes.
    const int n = FindLevelByLabel(strLabel);
    if (n < 0)
    {
        // Trims the vector to the count that m_nLast stands for, so the appended level gets index
        // m_nLast + 1.
        m_levels.resize((size_t)(m_nLast + 1));
        m_levels.emplace_back(nPrice, strLabel);
        m_nLast = (int)m_levels.size() - 1;
    }
    else if (m_levels[(size_t)n].GetPrice() != nPrice)
        m_levels[(size_t)n].SetPrice(nPrice);
    // A new price can move the level to another row, so indexes found before this call are stale
    // afterwards. Column widths follow, as the new price text may be wider.
    SortLevels();
    MeasureColumns();
    return TRUE;
}

CString CTickRSInfoWnd::FormatLevelPrice(INT32 nPrice) const
{
    CString s;
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return s;
    // For this symbol type the price is divided by 100 and shown without decimals: 12345 becomes
    // "123". Different prices can therefore share one text, which matters to DrawLevelRow, where
    // texts are compared.
    if (pKey->GetSymbolType() == 2)
    {
        if (nPrice == kNone)
            s = "--";
        else
            s.Format("%.f", nPrice * 0.01);
    }
    else
        pKey->GetPriceString(nPrice, s, 0);
    return s;
}

CString CTickRSInfoWnd::GetDescription(const CRSInfoItem& item) const
{
    const CString& strLabel = item.GetLabel();
    // These two labels are made by GetCurrentLevelPrice and serve as their own description. Other
    // labels are keys into the information table, whose second column holds the text; a missing or
    // short row gives an empty string.
    if (strLabel == TickString(kCurrentText) || strLabel == TickString(kPreCloseText))
        return strLabel;
    CStringArray* pRow = NULL;
    if (!CStockKey::GetInfoStringArray(kBlock, strLabel, &pRow, NULL, 0) || pRow == NULL || pRow->GetSize() < 2)
        return CString();
    return pRow->GetAt(1);
}

// ---------------------------------------------------------------------------------------------
// Measures

CRect CTickRSInfoWnd::GetTableRect(CDC* pDC, int)
{
    return GetTableRectBelow(pDC, 20, TRUE);
}

CRect CTickRSInfoWnd::GetTableRectBelow(CDC* pDC, int nStrip, BOOL bCaption)
{
    CRect rc(0, 0, 0, 0);
    if (m_hWnd == NULL)
        return rc;
    GetClientRect(&rc);
    rc.DeflateRect(1, 1);
    // Room for the strip is taken off only when the strip is in view; in bare full screen
    // GetStripRect moves it outside the client area and the table gets the full width. With a
    // client width of 200 and nStrip 20, the right edge is 199 - 20 = 179.
    if (GetTickModeData() != NULL && !IsBareFullScreen())
        rc.right -= nStrip;
    if (bCaption)
        rc.top += std::max(0, GetFontHeight(pDC, 0, FALSE, TRUE));
    // A tiny window would otherwise give an inverted rectangle. Collapsing it to zero size lets
    // callers rely on a width and height of at least 0.
    if (rc.right < rc.left)
        rc.right = rc.left;
    if (rc.bottom < rc.top)
        rc.bottom = rc.top;
    return rc;
}

CRect CTickRSInfoWnd::GetStripRect()
{
    CRect rc(0, 0, 0, 0);
    if (m_hWnd == NULL)
        return rc;
    GetClientRect(&rc);
    rc.DeflateRect(1, 1);
    // For a client width of 200 the strip runs from 181 to 197, two pixels clear of the table's
    // right edge at 179.
    CRect rcStrip(rc.right - 18, rc.top, rc.right - 18 + kStripWidth, rc.bottom);
    // Puts the left edge three pixels past the inset right edge, outside the client area. The size
    // is kept, so LayoutStrip still places the children as usual, just out of sight.
    if (GetTickModeData() != NULL && IsBareFullScreen())
        rcStrip.OffsetRect(rc.right + 3 - rcStrip.left, 0);
    return rcStrip;
}

int CTickRSInfoWnd::GetLevelRowHeight(CDC* pDC) const
{
    // A row holds the price in font 1 and the description in font 0, so the taller of the two sets
    // its height.
    return std::max(GetFontHeight(pDC, 0, FALSE, TRUE), GetFontHeight(pDC, 1, FALSE, TRUE));
}

void CTickRSInfoWnd::MeasureColumns()
{
    // Zero also means "not measured yet": if the pane or the symbol is missing here, DrawLevels
    // sees the zero and measures again.
    m_nPriceWidth = 0;
    m_nDescOffset = 0;
    CStockKey* pKey = GetStockKey();
    if (GetOwnerPane() == NULL || pKey == NULL)
        return;
    CTickMeasureDC dc(this);
    int w = MeasureTextWidth(&dc, 0, TickString(kHeaderText), FALSE);
    // Starts at the first row in view, so the width depends on m_nPos as well as on the prices.
    for (int i = std::max(0, m_nPos); i <= m_nLast; ++i)
    {
        const INT32 nPrice = m_levels[(size_t)i].GetPrice();
        if (nPrice <= 0)
            continue;
        // The added "." leaves a little slack beside the widest price.
        w = std::max(w, MeasureTextWidth(&dc, 1, FormatLevelPrice(nPrice) + ".", FALSE));
    }
    m_nPriceWidth = w;
    // The description column starts 14 pixels after the price column: a width of 60 puts it at 74.
    m_nDescOffset = w + 14;
}

// ---------------------------------------------------------------------------------------------
// Scrolling

void CTickRSInfoWnd::ClearScrollState()
{
    // Resets the position as well as the page, so a caller that wants to keep either must save it
    // first.
    m_bScroll = FALSE;
    m_nPos = 0;
    m_nPage = 0;
    if (m_scroll.m_hWnd != NULL)
    {
        SCROLLINFO si = {sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
        m_scroll.SetScrollInfo(&si, TRUE);
        m_scroll.EnableWindow(FALSE);
    }
}

BOOL CTickRSInfoWnd::UpdateLevelScroll(int nReason)
{
    if (m_hWnd == NULL)
        return FALSE;
    CTickMeasureDC dc(this);
    const CRect rcTable = GetTableRect(&dc, 0);
    // With no room for the table there is no page to compute, so the scroll state is dropped until
    // a later call finds some height.
    if (rcTable.Height() <= 0)
    {
        ClearScrollState();
        return FALSE;
    }
    const int nRowHeight = std::max(1, GetLevelRowHeight(&dc));
    // Counts whole rows below the header, in the same way as DrawLevels paints them. A table
    // height of 69 with a header of 16 and rows of 18 gives 53 / 18 = 2 rows.
    const int nRows = std::max(0, (rcTable.Height() - std::max(0, GetFontHeight(&dc, 0, FALSE, TRUE))) / nRowHeight);
    const BOOL bNeeded = m_nLast + 1 > nRows;
    // The list holds the current price or, before there is one, the previous close; the level
    // found here is the one that auto mode follows.
    int g = FindLevelByLabel(TickString(kCurrentText));
    if (g < 0)
        g = FindLevelByLabel(TickString(kPreCloseText));
    BOOL bMoved = FALSE;
    if (m_bAuto && g >= 0)
    {
        // Places the followed level half a page down. With 10 rows, level 12 gives position 7, and
        // level 3 gives 0 because the list cannot start above its first entry.
        const int nWanted = std::max(0, g - nRows / 2);
        if (nWanted != m_nPos)
        {
            // Stops at the last full page: with 30 levels and 10 rows, a wanted position of 22
            // becomes 20.
            m_nPos = std::max(0, std::min(nWanted, m_nLast - nRows + 1));
            bMoved = TRUE;
        }
    }
    else if (nReason >= ReasonReload && nReason <= ReasonResize)
    {
        if (m_nLast <= 0)
            m_nPos = 0;
        else if (m_nPos + nRows - 1 > m_nLast)
        {
            // The page would run past the end, so the position is pulled back to fill it. With
            // m_nLast 29, position 20 and 15 rows, the new position is 15.
            m_nPos = std::max(0, m_nLast - nRows + 1);
            bMoved = TRUE;
        }
    }
    m_nPage = nRows;
    if (bNeeded && m_nLast >= 0)
    {
        m_bScroll = TRUE;
        m_nPos = std::max(0, std::min(m_nPos, m_nLast));
        if (m_scroll.m_hWnd != NULL)
        {
            // With the range 0..m_nLast and a page of nRows, Windows limits the thumb to m_nLast -
            // nRows + 1, the same last position that the code here and in OnVScroll computes.
            SCROLLINFO si = {sizeof(si), SIF_ALL, 0, m_nLast, (UINT)nRows, m_nPos, 0};
            m_scroll.SetScrollInfo(&si, TRUE);
            m_scroll.EnableWindow(TRUE);
        }
    }
    else
    {
        // ClearScrollState zeroes the page, but the row count is still valid when the levels fit,
        // so it is put back.
        const int nPage = m_nPage;
        ClearScrollState();
        m_nPage = nPage;
    }
    // Tells the caller that a new first row was chosen. OnAutoCommand repaints on it; other
    // callers invalidate regardless or leave it unused.
    return bMoved;
}

void CTickRSInfoWnd::SetAuto(BOOL bAuto)
{
    m_bAuto = bAuto;
    if (m_autoButton.m_hWnd != NULL)
        m_autoButton.SendMessage(BM_SETCHECK, m_bAuto ? BST_CHECKED : BST_UNCHECKED);
}

void CTickRSInfoWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (m_bScroll)
    {
        int nNew = m_nPos;
        switch (nSBCode)
        {
        case SB_LINEUP: --nNew; break;
        case SB_LINEDOWN: ++nNew; break;
        // Paging leaves one row of the old page in view, and the minimum of 1 keeps the list
        // moving when the page has a single row. With a page of 10, paging down from 5 leads to
        // 14.
        case SB_PAGEUP: nNew -= std::max(1, m_nPage - 1); break;
        case SB_PAGEDOWN: nNew += std::max(1, m_nPage - 1); break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK: nNew = (int)nPos; break;
        default: break;
        }
        // Covers line, page and thumb moves alike, so the cases above need no bounds of their own.
        nNew = std::max(0, std::min(nNew, m_nLast - m_nPage + 1));
        if (nNew != m_nPos)
        {
            m_nPos = nNew;
            if (m_scroll.m_hWnd != NULL)
                m_scroll.SetScrollPos(m_nPos, TRUE);
            CTickMeasureDC dc(this);
            InvalidateRect(GetTableRect(&dc, 0), FALSE);
            UpdateWindow();
        }
    }
    // Ends auto mode on a scroll message even if the position did not change. If it stayed on, the
    // next quote would bring the list back to the current level.
    if (m_bAuto)
        SetAuto(FALSE);
}

void CTickRSInfoWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    if (m_scroll.m_hWnd != NULL)
        ScrollByKey(nChar, m_scroll);
}

void CTickRSInfoWnd::OnAutoCommand()
{
    // Must be set before UpdateLevelScroll, whose centring branch tests it. The SetAuto call
    // further down then brings the button's check mark into line.
    m_bAuto = TRUE;
    if (UpdateLevelScroll(ReasonAuto))
        RepaintTable();
    SetAuto(m_bAuto);
    // The click gave the focus to the button; it is handed to the pane's window so that keys go
    // there again.
    CPaneWnd* pPane = GetOwnerPane() != NULL ? GetOwnerPane()->GetPaneWnd() : NULL;
    if (pPane != NULL && pPane->m_hWnd != NULL)
        pPane->SetFocus();
}

BOOL CTickRSInfoWnd::OnToolTipNeedText(UINT, NMHDR*, LRESULT*)
{
    // TRUE marks the notification as handled, which ends its routing here. The button's tip text
    // was already given to the tooltip in OnCreate.
    return TRUE;
}

// ---------------------------------------------------------------------------------------------
// Window

int CTickRSInfoWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CTickChildWnd::OnCreate(lpcs) == -1)
        return -1;
    m_tips.Create(this);
    // Returning -1 makes window creation fail. The tooltip, by contrast, may be missing: the tool
    // is then just not added.
    if (!m_autoButton.Create("", WS_CHILD | WS_VISIBLE | BS_CENTER, CRect(0, 0, 0, 0), this, kAutoButtonId))
        return -1;
    m_autoButton.SetStyle(COVIconButton::StyleHover);
    m_autoButton.SetBitmap(kButtonBitmap, 16, 16, kButtonImage, RGB(192, 192, 192));
    if (m_tips.GetSafeHwnd() != NULL)
        AddWindowTool(m_tips.GetSafeHwnd(), m_autoButton.GetSafeHwnd(), TickString(kAutoTip));
    if (!m_scroll.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarId, 0,
                         ScrollBarStyle()))
        return -1;
    return 0;
}

void CTickRSInfoWnd::LayoutStrip()
{
    const CRect rcStrip = GetStripRect();
    CRect rcButton(0, 0, 0, 0), rcBar(0, 0, 0, 0);
    // The button takes the bottom 16 pixels and the bar the rest, if more than 19 pixels remain. A
    // strip of height 35 leaves 19 and shows the button alone; at 36 the bar appears with 20.
    if (rcStrip.Height() >= 16)
    {
        rcButton.SetRect(rcStrip.left, rcStrip.bottom - 16, rcStrip.right, rcStrip.bottom);
        if (rcStrip.Height() - 16 > 19)
            rcBar.SetRect(rcStrip.left, rcStrip.top, rcStrip.right, rcStrip.bottom - 16);
    }
    struct
    {
        CWnd* pWnd;
        const CRect& rc;
    } parts[] = {{&m_autoButton, rcButton}, {&m_scroll, rcBar}};
    for (auto& part : parts)
    {
        // Guards against layout before OnCreate has made the children.
        if (part.pWnd->m_hWnd == NULL)
            continue;
        if (part.rc.IsRectEmpty())
            part.pWnd->ShowWindow(SW_HIDE);
        else
        {
            part.pWnd->MoveWindow(part.rc, TRUE);
            part.pWnd->ShowWindow(SW_SHOWNA);
        }
    }
}

void CTickRSInfoWnd::OnSize(UINT nType, int cx, int cy)
{
    CTickChildWnd::OnSize(nType, cx, cy);
    // A minimized or empty window keeps its scroll position, as there is no useful row count to
    // derive.
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    LayoutStrip();
    UpdateLevelScroll(ReasonResize);
}

// ---------------------------------------------------------------------------------------------
// Events

void CTickRSInfoWnd::OnSymbolChanged()
{
    // Old rows and position go first, so that without a pane the window shows nothing of the
    // previous symbol.
    ClearScrollState();
    ClearLevels();
    if (GetOwnerPane() != NULL)
    {
        if (CStockKey* pKey = GetStockKey())
            pKey->UpdateDBData(kBlock);
        CStockKey::AddInfoData(kBlock);
        // A new symbol starts in auto mode, and it must be on before UpdateLevelScroll for the
        // list to open at the current level.
        SetAuto(TRUE);
        BuildLevels();
        UpdateLevelScroll(ReasonReload);
        MeasureColumns();
    }
    if (m_scroll.m_hWnd != NULL)
        m_scroll.ColorSetChange(ScrollBarStyle());
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickRSInfoWnd::OnShow(BOOL bShown)
{
    if (bShown)
        OnSymbolChanged();
}

void CTickRSInfoWnd::RefreshNow()
{
    // Same reload as OnSymbolChanged, except that the auto setting is kept and the window is
    // painted at once. With auto off the list returns to the top, since the position is cleared
    // here.
    ClearScrollState();
    ClearLevels();
    if (GetOwnerPane() != NULL)
    {
        if (CStockKey* pKey = GetStockKey())
            pKey->UpdateDBData(kBlock);
        CStockKey::AddInfoData(kBlock);
        BuildLevels();
        SetAuto(m_bAuto);
        UpdateLevelScroll(ReasonRefresh);
        MeasureColumns();
    }
    if (m_hWnd != NULL)
    {
        Invalidate(FALSE);
        UpdateWindow();
    }
}

void CTickRSInfoWnd::OnLayoutChange()
{
    // The result can be ignored because the whole window is invalidated below.
    UpdateLevelScroll(ReasonLayout);
    MeasureColumns();
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickRSInfoWnd::OnColorsChanged()
{
    if (m_scroll.m_hWnd != NULL)
        m_scroll.ColorSetChange(ScrollBarStyle());
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickRSInfoWnd::RepaintTable()
{
    if (m_hWnd == NULL)
        return;
    // While the pane reports a state, the repaint is recorded as pending instead of being issued
    // now.
    if (GetPaneState())
    {
        SetPaneRedrawPending(TRUE);
        return;
    }
    CTickMeasureDC dc(this);
    InvalidateRect(GetTableRect(&dc, 0), FALSE);
}

void CTickRSInfoWnd::OnDataNotify(const CQuoteNotice& notice, BOOL bChanged)
{
    if (!bChanged || GetOwnerPane() == NULL)
        return;
    CStockKey* pKey = GetStockKey();
    switch (notice.Kind())
    {
    case KNN_EXCHANGECHANGE:
    case KNN_EXCHANGESYMBOLCHANGE:
        if (pKey != NULL)
        {
            // Requests the data but leaves the list as it is; the rows are rebuilt in the cases
            // that call BuildLevels.
            pKey->UpdateDBData(kBlock);
            CStockKey::AddInfoData(kBlock);
        }
        break;
    case KNN_SUNRISE:
        ClearScrollState();
        ClearLevels();
        if (pKey != NULL)
            pKey->UpdateDBData(kBlock);
        // Must come before UpdateLevelScroll, which needs the new level count and the index of the
        // current level.
        BuildLevels();
        SetAuto(TRUE);
        MeasureColumns();
        UpdateLevelScroll(ReasonReload);
        RepaintOrMark();
        break;
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
        // New quotes are read before the current level is taken from them.
        if (pKey != NULL && pKey->IsQuoteUpdated() && (pKey->UpdateQuote(), UpdateCurrentLevel()))
        {
            UpdateLevelScroll(ReasonData);
            RepaintTable();
        }
        break;
    case KNN_DBDATACHANGE:
        BuildLevels();
        MeasureColumns();
        UpdateLevelScroll(ReasonData);
        RepaintTable();
        break;
    case KNN_INFODATACHANGE:
        // Levels store labels, and the descriptions are looked up while painting, so a change of
        // the information table needs no rebuild.
        RepaintOrMark();
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Painting

void CTickRSInfoWnd::DrawLevelHeader(CDC* pDC, const CRect& rc)
{
    CFontEntry* pText = GetTickModeFont(GetTickModeData(), 0);
    const COLORREF crText = GetColor(kColorTitle), crBack = GetColor(TICKCOLOR_BG);
    CRect rcPrice(rc.left, rc.top, std::min(rc.left + m_nPriceWidth, rc.right), rc.bottom);
    DrawCellText(pDC, pText, rcPrice, TickString(kHeaderText), crText, crBack, DT_RIGHT, "9...");
    CRect rcTitle(rc.left + m_nDescOffset, rc.top, rc.right, rc.bottom);
    if (rcTitle.right > rcTitle.left)
        DrawCellText(pDC, pText, rcTitle, TickString(kTitleText), crText, crBack, DT_LEFT, "9...");
}

void CTickRSInfoWnd::DrawLevelRow(CDC* pDC, INT32 nPrice, const CString& strPrevious, const CString& strDescription,
                                  const CRect& rc)
{
    // Used without a null test: DrawLevels has already checked the symbol and the mode data.
    CStockKey* pKey = GetStockKey();
    CTickModeData* pMode = GetTickModeData();
    CString strPrice = FormatLevelPrice(nPrice);
    const INT32 nPreClose = pKey->GetField(kFieldPreClose);
    const CString strPreClose = FormatLevelPrice(nPreClose);
    CString strCurrent;
    const INT32 nCurrent = pKey->GetField(kFieldPrice);
    if (pKey->GetSymbolType() == 2)
        strCurrent = FormatLevelPrice(nCurrent != kNone && nCurrent > 0 ? nCurrent : nPreClose);
    else
        pKey->GetFieldString(nCurrent != kNone && nCurrent > 0 ? kFieldPrice : kFieldPreClose, strCurrent, 0);
    COLORREF crText = GetColor(TICKCOLOR_NORMAL), crBack = GetColor(TICKCOLOR_BG);
    // The order of these tests decides the look. A price text equal to the row above is left
    // blank, so levels sharing a price read as one group; the current price wins over the limit
    // colours, and those win over up and down. Texts are compared, so prices that differ only in
    // hidden digits count as equal.
    if (strPrice == strPrevious)
        strPrice.Empty();
    else if (strPrice == strCurrent)
        crText = GetColor(kColorCurrent);
    else if (nPrice == pKey->GetField(kFieldUpLimit))
    {
        crText = GetColor(TICKCOLOR_UPLIMIT);
        crBack = GetColor(TICKCOLOR_UPLIMIT_BK);
    }
    else if (nPrice == pKey->GetField(kFieldDownLimit))
    {
        crText = GetColor(TICKCOLOR_DOWNLIMIT);
        crBack = GetColor(TICKCOLOR_DOWNLIMIT_BK);
    }
    else if (nPrice == 0 || nPrice == kNone)
        strPrice = "--";
    else if (nPreClose != kNone && nPreClose >= 1 && strPreClose != strPrice)
        crText = GetColor(nPrice > nPreClose ? TICKCOLOR_UP : TICKCOLOR_DOWN);
    CRect rcPrice(rc.left, rc.top, std::min(rc.left + m_nPriceWidth, rc.right), rc.bottom);
    // The last argument is TRUE just for the two limit cases, where the cell has a background of
    // its own.
    DrawCellText(pDC, GetTickModeFont(pMode, 1), rcPrice, strPrice, crText, crBack, DT_RIGHT, "9...",
                 crBack != GetColor(TICKCOLOR_BG));
    if (!strDescription.IsEmpty())
    {
        CRect rcText(rc.left + m_nDescOffset, rc.top, rc.right, rc.bottom);
        if (rcText.right > rcText.left)
            DrawCellText(pDC, GetTickModeFont(pMode, 0), rcText, strDescription, GetColor(TICKCOLOR_NORMAL),
                         GetColor(TICKCOLOR_BG), DT_LEFT, "9...");
    }
}

void CTickRSInfoWnd::DrawLevels(CDC* pDC, const CRect& rcUpdate)
{
    const CRect rcTable = GetTableRect(pDC, 0);
    CRect rcHit;
    if (!rcHit.IntersectRect(rcTable, rcUpdate) || GetOwnerPane() == NULL || GetStockKey() == NULL ||
        GetTickModeData() == NULL)
        return;
    const int h = std::max(0, GetFontHeight(pDC, 0, FALSE, TRUE));
    // Catches a first paint that comes before the columns could be measured.
    if (m_nPriceWidth == 0)
        MeasureColumns();
    const CRect rcHeader(rcTable.left, rcTable.top, rcTable.right, std::min(rcTable.bottom, rcTable.top + h));
    if (rcHit.IntersectRect(rcHeader, rcUpdate))
        DrawLevelHeader(pDC, rcHeader);
    const int nRowHeight = std::max(1, GetLevelRowHeight(pDC));
    const int nTop = rcHeader.bottom;
    // The first row is compared with the text of no price.
    CString strPrevious = FormatLevelPrice(kNone);
    for (int i = 0;; ++i)
    {
        const int n = std::max(0, m_nPos) + i;
        if (n > m_nLast)
            break;
        const CRect rcRow(rcTable.left, nTop + i * nRowHeight, rcTable.right, nTop + (i + 1) * nRowHeight);
        // A row that does not fit whole is left out. With the header ending at 36, rows of 18 and
        // a table bottom of 89, rows 0 and 1 are drawn and row 2, ending at 90, is not.
        if (rcRow.bottom > rcTable.bottom)
            break;
        const CRSInfoItem& item = m_levels[(size_t)n];
        if (rcHit.IntersectRect(rcRow, rcUpdate))
            DrawLevelRow(pDC, item.GetPrice(), strPrevious, GetDescription(item), rcRow);
        // Updated for rows outside the update area too. Otherwise a partial repaint would show a
        // repeated price that a full one leaves blank.
        strPrevious = FormatLevelPrice(item.GetPrice());
    }
}

void CTickRSInfoWnd::Draw(CDC* pDC)
{
    DrawBuffered(pDC, [this](CDC* pTarget, const CRect&, const CRect& rcClip) {
        if (IsPaneInitialized())
            DrawLevels(pTarget, rcClip);
    });
}

void CTickRSInfoWnd::PrintDraw(CDC* pDC, int nScale)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    pDC->FillSolidRect(rcClient, GetColor(TICKCOLOR_BG));
    DrawLevels(pDC, rcClient);
    // The limits of 16 and 19 match LayoutStrip, so parts that it hides are not printed.
    const CRect rcStrip = GetStripRect();
    if (rcStrip.Height() < 16)
        return;
    CRect rc;
    if (m_autoButton.m_hWnd != NULL)
    {
        m_autoButton.GetWindowRect(&rc);
        ScreenToClient(&rc);
        // The viewport origin is in device units, so the child's client position is multiplied by
        // nScale: a left edge of 181 at scale 4 shifts by 724. The old origin is restored
        // afterwards, or the scroll bar's offset would add to the button's.
        const CPoint ptOld = pDC->OffsetViewportOrg(rc.left * nScale, rc.top * nScale);
        m_autoButton.Printing(pDC, kButtonBitmap, 16, 16, kButtonImage);
        pDC->SetViewportOrg(ptOld);
    }
    if (rcStrip.Height() - 16 > 19 && m_scroll.m_hWnd != NULL)
    {
        m_scroll.GetWindowRect(&rc);
        ScreenToClient(&rc);
        const CPoint ptOld = pDC->OffsetViewportOrg(rc.left * nScale, rc.top * nScale);
        m_scroll.Printing(pDC);
        pDC->SetViewportOrg(ptOld);
    }
}
