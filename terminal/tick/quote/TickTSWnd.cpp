/*
 * Shows a symbol's ticks as a table with a title row and a scroll bar that follows the newest tick
 * until the user scrolls back. Notices, size and font changes go through UpdateTickScroll, which
 * sets the range, and then MeasureTickColumns, which widens the columns; the changed area is
 * invalidated and Draw leads through DrawAll and DrawList to DrawTickCell. After a change to the
 * list the range must be updated before measuring, because GetVisibleTicks reads m_nPos and
 * m_nPage. m_nLastTick remembers the last index seen, so ShowNewTicks can tell how many ticks were
 * added.
 */
#include "TickTSWnd.h"

#include "ColorSet.h"
#include "FontEntry.h"
#include "QuoteNotice.h"
#include "TickModeData.h"
#include "TickQuoteCells.h"
#include "ValueFormat.h"
#include "ovStock.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CTickTSWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickTSWnd, CTickChildWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

enum
{
    kColorBG = 20,
    kColorNormal = 27,
    kColorUp = 28,
    kColorDown = 29,
    kColorUpLimitBk = 31,
    kColorDownLimitBk = 33,
    kColorTitle = 98,
    kColorUpLimit = 347,
    kColorDownLimit = 348,
};

const int kBarWidth = 16;

BOOL IsIndexType(int nType)
{
    return nType == 2 || nType == 3 || nType == 4 || nType == 11 || nType == 15;
}

} // namespace

// -1 means that no tick has been seen, so m_nLastTick + 1 is row 0, the first one to paint.
CTickTSWnd::CTickTSWnd() : m_nLastTick(-1), m_bRangeSet(FALSE), m_nMax(0), m_nPage(0), m_nPos(0)
{
    ResetWidths();
}

CTickTSWnd::~CTickTSWnd()
{
}

// ---------------------------------------------------------------------------------------------
// Columns and measures

int CTickTSWnd::GetColumns(int* pFields) const
{
    // The caller's array must hold six numbers, the longest set here. Each number is both the tick
    // field to read and the key for the title, the font and the colour rules.
    static const int trades[] = {47, 49, 50, 48, 51, 52};
    static const int indices[] = {47, 48, 51, 52};
    static const int spot[] = {47, 48};
    static const int forex[] = {47, 49, 50, 99};
    static const int others[] = {47, 49, 50, 51, 52};
    CStockKey* pKey = GetStockKey();
    // Without a symbol the type is 0, which keeps the default set of five columns.
    const int nType = pKey != NULL ? pKey->GetSymbolType() : 0;
    const int* p = others;
    int n = 5;
    switch (nType)
    {
    case 1: case 6: case 9: case 12: case 13: case 16: case 18: case 27: p = trades; n = 6; break;
    case 2: case 3: case 4: case 11: case 15: case 26: p = indices; n = 4; break;
    case 7: case 10: case 14: case 19: p = spot; n = 2; break;
    case 17: p = forex; n = 4; break;
    default: break;
    }
    std::copy(p, p + n, pFields);
    return n;
}

// Field 48 has one title for index types and another for the rest. An unknown field gives an empty
// title, which adds no width.
CString CTickTSWnd::GetColumnTitle(int nField, int nType)
{
    switch (nField)
    {
    case 47: return "\xae\xc9\xb6\xa1";
    case 48: return IsIndexType(nType) ? "\xab\xfc\xbc\xc6" : "\xa6\xa8\xa5\xe6";
    case 49: return "\xb6\x52\xb6\x69";
    case 50: return "\xbd\xe6\xa5\x58";
    case 51: return "\xb3\xe6\xb6\x71";
    case 52: return "\xc1\x60\xb6\x71";
    case 99: return "\xbb\xc8\xa6\xe6";
    default: return CString();
    }
}

int CTickTSWnd::GetTickCount() const
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return 0;
    // The list gives -1 when the symbol has none; nothing below 0 sizes or indexes anything.
    return std::max(0, pKey->GetTickCurrentIndex(kTickList));
}

// Type 17 has column 99, which is measured and drawn with font 0 while the other cells use font 1,
// so its rows take the taller of the two.
int CTickTSWnd::GetRowHeight(CDC* pDC)
{
    int nHeight = GetFontHeight(pDC, 1, TRUE, TRUE);
    CStockKey* pKey = GetStockKey();
    if (pKey != NULL && pKey->GetSymbolType() == 17)
        nHeight = std::max(nHeight, GetFontHeight(pDC, 0, TRUE, TRUE));
    return nHeight;
}

// Counts whole rows: a list 100 high with rows of 15 gives 6, and the last 10 pixels stay unused.
// The scroll bar takes width and no height, so its space is not reserved here.
int CTickTSWnd::GetVisibleRows(CDC* pDC)
{
    const int nRow = GetRowHeight(pDC);
    if (nRow <= 0 || m_hWnd == NULL)
        return 0;
    CRect rc;
    GetListRect(rc, pDC, FALSE);
    return std::max(0, rc.Height() / nRow);
}

void CTickTSWnd::GetListRect(CRect& rc, CDC* pDC, BOOL bReserveBar)
{
    GetClientRect(&rc);
    rc.DeflateRect(1, 1);
    // Uses the same font height as GetHeaderRect, so the rows start exactly where the titles end.
    // The two must change together.
    rc.top += std::max(0, GetFontHeight(pDC, 0, FALSE, TRUE));
    if (bReserveBar)
        rc.right -= GetTickModeData() != NULL ? kBarWidth + 2 : 2;
}

void CTickTSWnd::GetHeaderRect(CRect& rc, CDC* pDC, BOOL bReserveBar)
{
    GetClientRect(&rc);
    rc.DeflateRect(1, 1, 1, 0);
    rc.bottom = rc.top + std::max(0, GetFontHeight(pDC, 0, FALSE, TRUE));
    if (bReserveBar)
        rc.right -= GetTickModeData() != NULL ? kBarWidth + 2 : 2;
}

// With mode data and a client width of 200 the bar runs from 183 to 199. GetListRect with the bar
// reserved ends at 181, which leaves 2 pixels between the rows and the bar.
CRect CTickTSWnd::GetScrollBarRect() const
{
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(0, 1, 1, 1);
    if (GetTickModeData() == NULL)
        rc.right += 2;
    rc.left = rc.right - kBarWidth;
    return rc;
}

BOOL CTickTSWnd::IsListOverflowing(CDC* pDC, int nListHeight, BOOL bCount)
{
    const int nRow = GetRowHeight(pDC);
    if (nRow <= 0)
        return FALSE;
    const int n = bCount ? GetTickCount() : m_nLastTick;
    return nListHeight / nRow < n;
}

// Gives the first and last tick on screen, both inclusive. With 100 ticks, m_nPos = 80 and m_nPage
// = 20 the result is 80 to 99. The outputs count only when the result is TRUE: a list that
// overflows before a range has been set gives FALSE.
BOOL CTickTSWnd::GetVisibleTicks(CDC* pDC, int& nFirst, int& nLast)
{
    const int nCount = GetTickCount();
    nFirst = 0;
    nLast = nCount - 1;
    if (nCount <= 0)
        return FALSE;
    const int nRows = GetVisibleRows(pDC);
    if (nRows >= nCount)
        return TRUE;
    if (!m_bRangeSet)
        return FALSE;
    // Clamped against the current count, since the list may have become shorter after the range
    // was stored.
    nFirst = std::min(std::max(0, m_nPos), nLast);
    nLast = std::min(nLast, nFirst + m_nPage - 1);
    return nLast >= nFirst;
}

void CTickTSWnd::ResetWidths()
{
    std::fill(m_widths, m_widths + kMaxColumns, 0);
}

// The text of a tick's cell: prices and times as the list gives them, volumes formatted.
static void TickCellText(CStockKey* pKey, int nTick, int nField, CString& strText)
{
    // Volumes are formatted from the number rather than from the list's own string, and a missing
    // value stays "--".
    if (nField == 51 || nField == 52)
    {
        const INT32 nValue = pKey->GetTickField(CTickTSWnd::kTickList, nTick, nField);
        strText = "--";
        if (nValue != OVSTOCK_NOVALUE)
            FormatStockVolumeField(pKey, strText, (double)nValue, nField);
        return;
    }
    pKey->GetTickFieldString(CTickTSWnd::kTickList, nTick, nField, strText, 0);
    // A price of 0 means that there is none, so it shows as "--".
    if ((nField == 48 || nField == 49 || nField == 50) && pKey->GetTickField(CTickTSWnd::kTickList, nTick, nField) == 0)
        strText = "--";
}

// Widths only grow here, so columns do not jitter as ticks scroll by; ResetWidths has to come
// first when they should shrink. TRUE means that a column became wider, which can shift the other
// columns, so callers then repaint the whole pane instead of single rows.
BOOL CTickTSWnd::MeasureTickColumns(BOOL bTitles, BOOL bTicks)
{
    CStockKey* pKey = GetStockKey();
    int fields[kMaxColumns];
    const int n = GetColumns(fields);
    const int nType = pKey != NULL ? pKey->GetSymbolType() : 0;
    CTickMeasureDC dc(this);
    int widths[kMaxColumns] = {};
    if (bTitles)
        for (int i = 0; i < n; ++i)
            widths[i] = MeasureTextWidth(&dc, 0, GetColumnTitle(fields[i], nType), FALSE);
    int nFirst, nLast;
    if (bTicks && pKey != NULL && GetVisibleTicks(&dc, nFirst, nLast))
    {
        CString strText;
        for (int t = nFirst; t <= nLast; ++t)
            for (int i = 0; i < n; ++i)
            {
                TickCellText(pKey, t, fields[i], strText);
                widths[i] = std::max(widths[i], MeasureTextWidth(&dc, fields[i] == 99 ? 0 : 1, strText, TRUE));
            }
    }
    BOOL bGrew = FALSE;
    for (int i = 0; i < n; ++i)
        if (widths[i] > m_widths[i])
        {
            m_widths[i] = widths[i];
            bGrew = TRUE;
        }
    return bGrew;
}

// Handles cells too narrow even for one character and dots; wider ones are left to
// DT_END_ELLIPSIS. The cell's font must already be selected into pDC, because the extents are
// taken with it.
void CTickTSWnd::FitTickText(CDC* pDC, CString& strText, const CRect& rcCell, BOOL bDigits)
{
    const int nText = pDC->GetTextExtent(strText).cx;
    const int nShort = pDC->GetTextExtent(bDigits ? "9..." : "\xb0\xea...").cx;
    if (nText > rcCell.Width() && rcCell.Width() < nShort)
        strText = "...";
}

// ---------------------------------------------------------------------------------------------
// Scroll state

void CTickTSWnd::ClearScroll(BOOL bHide)
{
    // The stored range is cleared even when the bar has no window yet, so painting and scrolling
    // treat the list as not scrollable.
    m_bRangeSet = FALSE;
    m_nMax = m_nPage = m_nPos = 0;
    if (m_scroll.m_hWnd == NULL)
        return;
    SCROLLINFO si = {sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
    m_scroll.SetScrollInfo(&si, FALSE);
    if (bHide)
        m_scroll.ShowWindow(SW_HIDE);
}

void CTickTSWnd::ApplyScroll()
{
    if (m_scroll.m_hWnd == NULL)
        return;
    const CRect rc = GetScrollBarRect();
    // The bar is moved and given its range before it is shown, so it does not appear with an old
    // place or thumb. SW_SHOWNA shows it without activating it.
    m_scroll.MoveWindow(rc, FALSE);
    SCROLLINFO si = {sizeof(si), SIF_ALL, 0, m_nMax, (UINT)m_nPage, m_nPos, 0};
    m_scroll.SetScrollInfo(&si, TRUE);
    m_scroll.ShowWindow(SW_SHOWNA);
}

// Recomputes the range from the current rows and ticks; nMode decides whether the user's position
// is kept. A mode without a case of its own, such as ScrollSymbol, goes to the newest tick.
void CTickTSWnd::UpdateTickScroll(int nMode)
{
    CTickMeasureDC dc(this);
    const int nRows = GetVisibleRows(&dc);
    if (nRows <= 0 || GetStockKey() == NULL)
    {
        ClearScroll(TRUE);
        return;
    }
    const int nCount = GetTickCount();
    const int nLast = nCount - 1;
    // This overwrites the earlier last index, so a caller that needs the old one must save it
    // first, as ShowNewTicks does.
    m_nLastTick = nLast;
    const BOOL bOverflow = nRows < nCount;
    const BOOL bHadRange = m_bRangeSet;
    // The top row that puts the newest tick at the bottom: 100 ticks in 20 rows give 80. The range
    // is then 0 to 99 with a page of 20, and m_nPos + m_nPage == m_nMax + 1 (80 + 20 == 99 + 1)
    // means that the newest tick is in view.
    const int nFollow = std::max(0, nCount - nRows);
    int nPos = nFollow;
    if (!bOverflow)
    {
        ClearScroll(TRUE);
        return;
    }
    switch (nMode)
    {
    case ScrollFont:
    case ScrollSize:
        // The position is kept when the user was looking at older ticks; a view at the newest tick
        // stays there even though the number of rows changes.
        if (bHadRange && m_nPos + m_nPage != m_nMax + 1 && m_nPos + m_nPage < nLast)
            nPos = m_nPos;
        break;
    case ScrollTicks:
        // Kept while the user looks at older ticks and the list did not shrink.
        if (bHadRange && m_nPos + m_nPage < m_nMax + 1 && nLast >= m_nMax)
            nPos = m_nPos;
        break;
    case ScrollRefresh:
        if (bHadRange)
            nPos = nLast < m_nMax ? std::min(m_nPos, nFollow) : m_nPos;
        break;
    default:
        break;
    }
    m_bRangeSet = TRUE;
    m_nMax = nLast;
    m_nPage = nRows;
    // The last clamp holds for every mode, so a page is always filled with ticks.
    m_nPos = std::min(std::max(0, nPos), nFollow);
    ApplyScroll();
}

void CTickTSWnd::InvalidateListFrom(int nFromRow)
{
    if (m_hWnd == NULL)
        return;
    CTickMeasureDC dc(this);
    CRect rc;
    GetListRect(rc, &dc, m_bRangeSet);
    const int nRow = GetRowHeight(&dc);
    if (nRow > 0)
        rc.top += std::max(0, nFromRow) * nRow;
    if (rc.top < rc.bottom)
        InvalidateRect(rc, FALSE);
    // Paints at once instead of waiting for the message queue, including areas that were already
    // invalid.
    UpdateWindow();
}

// Takes the position as given, so the caller must have clamped it, as OnVScroll and SyncToTick do.
// m_nPos is set first because measuring reads the visible ticks from it.
void CTickTSWnd::ApplyPosition(int nPos)
{
    m_nPos = nPos;
    if (m_scroll.m_hWnd != NULL)
        m_scroll.SetScrollPos(nPos, TRUE);
    if (MeasureTickColumns(FALSE, TRUE))
        Invalidate(FALSE);
    else
        InvalidateListFrom(0);
}

// Brings nTick to the top row, or as near as the end of the list allows: with 100 ticks in 20
// rows, tick 95 gives position 80. Does nothing when the list fits without scrolling.
void CTickTSWnd::SyncToTick(int nTick)
{
    if (!m_bRangeSet || nTick < 0)
        return;
    const int nPos = std::min(nTick, m_nMax - m_nPage + 1);
    if (nPos == m_nPos || nPos < 0)
        return;
    ApplyPosition(nPos);
}

// ---------------------------------------------------------------------------------------------
// Notifications

void CTickTSWnd::OnSymbolChanged()
{
    // Another symbol can have other columns, so old widths and the old last index must not carry
    // over. The scroll mode then starts the view at the newest tick.
    m_nLastTick = -1;
    ResetWidths();
    UpdateTickScroll(ScrollSymbol);
    MeasureTickColumns(TRUE, TRUE);
    if (m_scroll.m_hWnd != NULL)
        m_scroll.ColorSetChange(ScrollBarStyle());
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickTSWnd::OnLayoutChange()
{
    // New fonts change the row height and so the ticks in view, which is why the range is settled
    // before the widths are measured again.
    UpdateTickScroll(ScrollFont);
    ResetWidths();
    MeasureTickColumns(TRUE, TRUE);
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickTSWnd::OnColorsChanged()
{
    if (m_scroll.m_hWnd != NULL)
        m_scroll.ColorSetChange(ScrollBarStyle());
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickTSWnd::OnShow(BOOL bShown)
{
    // Showing the pane is handled like a change of symbol, so the view returns to the newest tick.
    if (bShown)
        OnSymbolChanged();
}

void CTickTSWnd::RefreshNow()
{
    ResetWidths();
    UpdateTickScroll(ScrollRefresh);
    MeasureTickColumns(TRUE, TRUE);
    // The base refresh runs last, when the range and the widths are already up to date.
    CTickChildWnd::RefreshNow();
}

void CTickTSWnd::OnDataNotify(const CQuoteNotice& notice, BOOL bChanged)
{
    if (!bChanged || m_hWnd == NULL)
        return;
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
    {
        // Without a symbol there is nothing to measure, and the repaint leaves an empty list.
        RepaintOrMark();
        return;
    }
    switch (notice.Kind())
    {
    case KNN_SUNRISE:
        m_nLastTick = -1;
        ResetWidths();
        UpdateTickScroll(ScrollTicks);
        MeasureTickColumns(TRUE, TRUE);
        RepaintOrMark();
        break;
    case KNN_SYMBOLCHANGE:
        // For type 2 a change in the quote repaints the newest row; the check for new ticks is
        // made when the quote was not updated.
        if (pKey->GetSymbolType() == 2 && pKey->IsQuoteUpdated())
            RepaintNewestRow();
        else if (pKey->IsTickUpdated(kTickList))
            ShowNewTicks();
        break;
    case KNN_TICKCHANGE:
        if (pKey->IsTickUpdated(kTickList))
            ShowNewTicks();
        break;
    case KNN_SYMBOLTICKLISTCHANGE:
        if (pKey->IsTickUpdated(kTickList))
        {
            UpdateTickScroll(ScrollTicks);
            MeasureTickColumns(FALSE, TRUE);
            RepaintOrMark();
        }
        break;
    default:
        break;
    }
}

// Repaints as little as the change allows. If the list did not scroll before, the rows from the
// first new one down are enough; if it did, the rows in view are moved up when the newest tick was
// showing.
void CTickTSWnd::ShowNewTicks()
{
    CTickMeasureDC dc(this);
    const int nRows = GetVisibleRows(&dc);
    // Saved here because UpdateTickScroll below replaces m_nLastTick.
    const int nOldLast = m_nLastTick;
    const int nCount = GetTickCount();
    const BOOL bBefore = m_bRangeSet;
    const BOOL bNow = nRows < nCount;
    if (!bBefore)
    {
        UpdateTickScroll(ScrollTicks);
        const BOOL bGrew = MeasureTickColumns(FALSE, TRUE);
        // While the pane state is set, the repaint is noted for later instead of being done now.
        if (GetPaneState())
            SetPaneRedrawPending(TRUE);
        else if (bNow || bGrew)
            Invalidate(FALSE);
        else
            // From the first new tick's row down (the newest row when none is new).
            InvalidateListFrom(std::max(0, std::min(nOldLast + 1, nCount - 1)));
        return;
    }
    // Must be worked out before UpdateTickScroll, which moves m_nPos along with the list.
    const BOOL bAtNewest = m_nPos + m_nPage == nOldLast + 1;
    const int nPage = m_nPage;
    UpdateTickScroll(ScrollTicks);
    const BOOL bGrew = MeasureTickColumns(FALSE, TRUE);
    if (GetPaneState())
    {
        SetPaneRedrawPending(TRUE);
        return;
    }
    // Wider columns shift the whole table, and a list that no longer overflows loses its bar, so
    // either case needs a full repaint.
    if (bGrew || !m_bRangeSet)
    {
        Invalidate(FALSE);
        return;
    }
    // The user is looking at older ticks: the rows in view have not changed, and UpdateTickScroll
    // has already adjusted the bar.
    if (!bAtNewest)
        return;
    // The number of ticks added: a last index of 99 and a new count of 102 give k = 2.
    const int k = nCount - 1 - nOldLast;
    const int nRow = GetRowHeight(&dc);
    // A list that became shorter, or so many new ticks that at most one old row would stay in
    // view, makes moving pointless, so the whole list is repainted.
    if (k < 0 || k >= nPage - 1 || nRow <= 0)
    {
        InvalidateListFrom(0);
        return;
    }
    // No tick was added, but the newest one may have changed, so its row at the bottom of the page
    // is repainted.
    if (k == 0)
    {
        InvalidateListFrom(m_nPage - 1);
        return;
    }
    // Only the rows that come into view are painted; the rest move up.
    CRect rc;
    GetListRect(rc, &dc, TRUE);
    // The moved area ends with the last whole row, so the leftover strip below it is not pulled up
    // between the rows.
    rc.bottom = rc.top + m_nPage * nRow;
    // With k = 2 and rows of 15 the picture moves up 30 pixels. Windows invalidates the two rows
    // uncovered at the bottom, and UpdateWindow paints them at once.
    ScrollWindow(0, -k * nRow, rc, rc);
    UpdateWindow();
}

void CTickTSWnd::RepaintNewestRow()
{
    const BOOL bGrew = MeasureTickColumns(FALSE, TRUE);
    if (GetPaneState())
    {
        SetPaneRedrawPending(TRUE);
        return;
    }
    if (bGrew)
    {
        Invalidate(FALSE);
        return;
    }
    const int nCount = GetTickCount();
    if (nCount <= 0)
        return;
    if (m_bRangeSet)
    {
        // When the user has scrolled back, the newest row is out of view and nothing needs
        // painting.
        if (m_nPos + m_nPage == m_nMax + 1)
            InvalidateListFrom(m_nPage - 1);
        return;
    }
    // Without overflow the newest tick's row is the one repainted.
    InvalidateListFrom(nCount - 1);
}

// ---------------------------------------------------------------------------------------------
// Messages

int CTickTSWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CTickChildWnd::OnCreate(lpcs) == -1)
        return -1;
    // The bar stays hidden until ApplyScroll finds that the list overflows. Returning -1 makes the
    // creation of the window fail.
    if (!CreateHiddenScrollBar(m_scroll, kScrollBarId))
        return -1;
    return 0;
}

void CTickTSWnd::OnSize(UINT nType, int cx, int cy)
{
    CTickChildWnd::OnSize(nType, cx, cy);
    // Returns before UpdateTickScroll, which would find no rows and clear the range; this way the
    // user's position survives minimising.
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
    {
        if (m_scroll.m_hWnd != NULL)
            m_scroll.ShowWindow(SW_HIDE);
        return;
    }
    UpdateTickScroll(ScrollSize);
    MeasureTickColumns(FALSE, TRUE);
}

void CTickTSWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    ScrollByKey(nChar, m_scroll);
}

void CTickTSWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    if (!m_bRangeSet)
        return;
    int nNew = m_nPos;
    switch (nSBCode)
    {
    case SB_LINEUP: --nNew; break;
    case SB_LINEDOWN: ++nNew; break;
    // A page step is one row less than the page, so with 20 rows it moves 19 and one row stays in
    // view for orientation. max keeps the step at 1 or more in a very small pane.
    case SB_PAGEUP: nNew -= std::max(1, m_nPage - 1); break;
    case SB_PAGEDOWN: nNew += std::max(1, m_nPage - 1); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: nNew = (int)nPos; break;
    default: return;
    }
    // Keeps the position between 0 and the last full page, which ApplyPosition relies on. At
    // either end nothing changes and nothing is repainted.
    nNew = std::max(0, std::min(nNew, m_nMax - m_nPage + 1));
    if (nNew != m_nPos)
        ApplyPosition(nNew);
}

// ---------------------------------------------------------------------------------------------
// Painting

void CTickTSWnd::Draw(CDC* pDC)
{
    DrawBuffered(pDC, [this](CDC* pTarget, const CRect& rcClient, const CRect& rcClip) {
        // Until the pane is initialised, none of the list is drawn.
        if (IsPaneInitialized())
            DrawAll(pTarget, rcClient, rcClip);
    });
}

void CTickTSWnd::PrintDraw(CDC* pDC, int nScale)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    // Printing does not go through DrawBuffered, so the background is filled here, and the whole
    // client area serves as the clip.
    pDC->FillSolidRect(rcClient, GetColor(kColorBG));
    if (!IsPaneInitialized())
        return;
    DrawAll(pDC, rcClient, rcClient);
    PrintScrollBar(pDC, nScale);
}

void CTickTSWnd::DrawAll(CDC* pDC, const CRect& rcClient, const CRect& rcClip)
{
    DrawList(pDC, rcClient, rcClip);
}

void CTickTSWnd::PrintScrollBar(CDC* pDC, int nScale)
{
    if (m_bRangeSet && m_scroll.m_hWnd != NULL)
    {
        const CRect rcBar = GetScrollBarRect();
        // The viewport origin is in device units while the bar's rectangle is in client pixels: a
        // left edge of 183 at nScale = 4 becomes 732. The bar then draws itself from 0, 0, and the
        // old origin is restored.
        const CPoint ptOld = pDC->OffsetViewportOrg(rcBar.left * nScale, rcBar.top * nScale);
        m_scroll.Draw(pDC->GetSafeHdc(), CRect(0, 0, rcBar.Width(), rcBar.Height()));
        pDC->SetViewportOrg(ptOld);
    }
}

void CTickTSWnd::DrawList(CDC* pDC, const CRect& rcClient, const CRect& rcClip)
{
    CStockKey* pKey = GetStockKey();
    CTickModeData* pMode = GetTickModeData();
    if (pKey == NULL || pMode == NULL)
        return;
    CRect rcInner(rcClient);
    rcInner.DeflateRect(1, 1);
    // Skips the column work when the clip touches no more than the border.
    if (!CRect().IntersectRect(rcInner, rcClip))
        return;
    int fields[kMaxColumns];
    const int n = GetColumns(fields);
    const int nType = pKey->GetSymbolType();
    CRect rcHeader, rcList;
    // The bar's width is taken off only while a scroll range is set; header and list use the same
    // flag so that titles and cells share one width.
    GetHeaderRect(rcHeader, pDC, m_bRangeSet);
    GetListRect(rcList, pDC, m_bRangeSet);

    // Column spacing, and the table centred when it is narrower than the header.
    int nSum = 0;
    for (int i = 0; i < n; ++i)
        nSum += m_widths[i];
    int nGap = n > 1 ? (rcHeader.Width() - nSum) / (n - 1) : 0;
    // The free width is shared between the columns but kept from 10 to 70 pixels. Two columns with
    // a sum of 100 in a header of 400 would get 300, which becomes 70; the table is then 170 wide
    // and starts (400 - 170) / 2 = 115 from the left. A table that is too wide starts at the left
    // edge instead.
    nGap = std::max(10, std::min(70, nGap));
    const int nTotal = nSum + nGap * (n - 1);
    const int nLeft = rcHeader.left + (nTotal < rcHeader.Width() ? (rcHeader.Width() - nTotal) / 2 : 0);
    int lefts[kMaxColumns];
    for (int i = 0, x = nLeft; i < n; ++i)
    {
        lefts[i] = x;
        x += m_widths[i] + nGap;
    }

    CFontEntry* pText = pMode->GetFont(0);
    if (CRect().IntersectRect(rcHeader, rcClip) && pText != NULL)
    {
        CFont* pOld = pDC->SelectObject(pText->GetFont());
        const COLORREF crText = pDC->SetTextColor(GetColor(kColorTitle));
        const COLORREF crBk = pDC->SetBkColor(GetColor(kColorBG));
        for (int i = 0; i < n; ++i)
        {
            // The title is cut at the header's right edge, and a column lying wholly beyond it is
            // skipped.
            CRect rcCell(lefts[i], rcHeader.top, std::min(lefts[i] + m_widths[i], (int)rcHeader.right), rcHeader.bottom);
            if (rcCell.left >= rcCell.right)
                continue;
            pDC->DrawText(GetColumnTitle(fields[i], nType), rcCell,
                          DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
        pDC->SetBkColor(crBk);
        pDC->SetTextColor(crText);
        pDC->SelectObject(pOld);
    }

    int nFirst, nLast;
    const int nRow = GetRowHeight(pDC);
    if (nRow <= 0 || !CRect().IntersectRect(rcList, rcClip) || !GetVisibleTicks(pDC, nFirst, nLast))
        return;
    for (int t = nFirst; t <= nLast; ++t)
    {
        const int nTop = rcList.top + (t - nFirst) * nRow;
        if (nTop >= rcList.bottom)
            break;
        for (int i = 0; i < n; ++i)
        {
            const CRect rcCell(lefts[i], nTop, lefts[i] + m_widths[i], nTop + nRow);
            // Cells outside the clip are skipped, which keeps the repaint of a single row cheap.
            if (CRect().IntersectRect(rcCell, rcClip))
                DrawTickCell(pDC, rcCell, t, fields[i], rcList.right, nType);
        }
    }
}

void CTickTSWnd::DrawTickCell(CDC* pDC, const CRect& rcCell, int nTick, int nField, int nRight, int nType)
{
    CStockKey* pKey = GetStockKey();
    CTickModeData* pMode = GetTickModeData();
    if (pKey == NULL || pMode == NULL || nTick < 0 || nTick >= GetTickCount())
        return;
    CFontEntry* pFont = pMode->GetSmallerFont(nField == 99 ? 0 : 1);
    if (pFont == NULL)
        return;
    CString strText;
    TickCellText(pKey, nTick, nField, strText);
    int nFore = kColorNormal, nBack = kColorBG;
    if (nField == 48 || nField == 49 || nField == 50)
    {
        const INT32 nPrice = pKey->GetTickField(kTickList, nTick, nField);
        const INT32 nUp = pKey->GetField(10), nDown = pKey->GetField(11), nRef = pKey->GetField(6);
        // Limit prices are tested before the reference, as a price at its limit usually differs
        // from the reference as well. A limit or reference of 0 counts as not set.
        if (nPrice == 0 || nPrice == OVSTOCK_NOVALUE)
            strText = "--";
        else if (nUp != OVSTOCK_NOVALUE && nUp != 0 && nPrice == nUp)
            nFore = kColorUpLimit, nBack = kColorUpLimitBk;
        else if (nDown != OVSTOCK_NOVALUE && nDown != 0 && nPrice == nDown)
            nFore = kColorDownLimit, nBack = kColorDownLimitBk;
        else if (nRef != OVSTOCK_NOVALUE && nRef > 0 && nPrice != nRef)
            nFore = nPrice > nRef ? kColorUp : kColorDown;
    }
    else if (nField == 51)
    {
        if (IsIndexType(nType) || nType == 17)
        {
            const INT32 nPrice = pKey->GetTickField(kTickList, nTick, 48);
            // For index types and type 17 the volume is coloured by the price move since the tick
            // before. Tick 0 has none before it and is compared with itself, so it keeps the
            // normal colour.
            const INT32 nPrev = pKey->GetTickField(kTickList, nTick > 0 ? nTick - 1 : nTick, 48);
            if (nPrice != OVSTOCK_NOVALUE && nPrev != OVSTOCK_NOVALUE && nPrice != nPrev)
                nFore = nPrice > nPrev ? kColorUp : kColorDown;
        }
        else
        {
            // Other types use the tick's field 53: the character '1' gives the down colour, '2'
            // the up colour.
            const INT32 nSide = pKey->GetTickField(kTickList, nTick, 53);
            nFore = nSide == '1' ? kColorDown : nSide == '2' ? kColorUp : kColorNormal;
        }
    }
    CRect rcDraw(rcCell);
    // Cut at the list's right edge so that a cell does not paint into the space kept for the
    // scroll bar.
    rcDraw.right = std::min(rcDraw.right, (LONG)nRight);
    if (rcDraw.left >= rcDraw.right)
        return;
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    const COLORREF crText = pDC->SetTextColor(GetColor(nFore));
    const COLORREF crBk = pDC->SetBkColor(GetColor(nBack));
    pDC->FillSolidRect(rcDraw, GetColor(nBack));
    // Has to follow SelectObject, since it measures with the selected font.
    FitTickText(pDC, strText, rcDraw, nField != 99);
    pDC->DrawText(strText, rcDraw, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    NotePaintedText(strText);
    pDC->SetBkColor(crBk);
    pDC->SetTextColor(crText);
    pDC->SelectObject(pOld);
}
