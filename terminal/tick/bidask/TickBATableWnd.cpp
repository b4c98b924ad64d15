/*
 * Paints one of several quote tables, chosen by GetView from the type of the current symbol.
 * RegisterData requests the data, RebuildData loads the list the view needs, UpdateScroll derives
 * the scroll range from that list, and DrawView paints from the list and from live fields; a
 * changed symbol runs through them in this order. The column views share m_widths and m_lefts as
 * scratch space: widths are zeroed and measured, LayOut turns them into positions, and then cells
 * are drawn. Row heights in GetBodyRect and UpdateScroll must match those of the drawing methods,
 * or scrolling and painting disagree.
 */
#include "TickBATableWnd.h"

#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "QuoteNotice.h"
#include "TickModeData.h"
#include "TickQuoteCells.h"
#include "ValueFormat.h"
#include "ovStock.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CTickBATableWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CTickBATableWnd, CTickChildWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

// Marks a field without a value. It is an ordinary INT32, so it has to be tested before a value is
// summed, formatted or compared by sign.
const INT32 kNone = OVSTOCK_NOVALUE;
// Pixels. Views with a bar give up kBarWidth + 2 = 18 pixels on the right, which leaves a gap of
// two beside the bar.
const int kBarWidth = 16;
// Each of the four depth columns has five consecutive fields: 17 to 21, 22 to 26, 27 to 31 and 32
// to 36.
const int kMaxLevels = 5;

// Used by both GetView and GetTickSet, so a subtype added here changes the view of type 16 and the
// requested tick set of types 5, 8, 15 and 16 together.
BOOL IsHKSubType(int nSub)
{
    return nSub == 2 || nSub == 201 || nSub == 203 || nSub == 204;
}

} // namespace

CTickBATableWnd::CTickBATableWnd()
    : m_nBidTotal(0), m_nAskTotal(0), m_bScroll(FALSE), m_nPos(0), m_nPage(0), m_nTotal(0)
{
    std::fill(m_widths, m_widths + 4, 0);
    std::fill(m_lefts, m_lefts + 4, 0);
    std::fill(m_bondWidths, m_bondWidths + 6, 0);
}

CTickBATableWnd::~CTickBATableWnd()
{
}

// Kind 0 is used for captions and names, kind 1 for digits and prices. Text has to be measured
// with the kind it is drawn with.
CFontEntry* CTickBATableWnd::Font(int nKind) const
{
    return GetTickModeFont(GetTickModeData(), nKind);
}

// ---------------------------------------------------------------------------------------------
// Symbol type

int CTickBATableWnd::GetView() const
{
    // The view is worked out anew on each call and not stored, so it follows the symbol at once.
    // Without a symbol it is ViewNone, for which nothing is loaded or drawn.
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return ViewNone;
    const int nSub = pKey->GetSubType();
    switch (pKey->GetSymbolType())
    {
    case 1: return ViewDepthDetails;
    case 2: case 11: case 26: return ViewStatsLots;
    case 6: case 8: case 9: return ViewStatsContracts;
    case 12: return ViewEmerging;
    // Type 16 is split by subtype: 203 gives the broker queue, while a subtype outside the
    // IsHKSubType list gives the best levels.
    case 16: return IsHKSubType(nSub) ? ViewHKQueue : ViewBestLevels;
    case 27: return ViewBond;
    default: return ViewMessage;
    }
}

// Gives the tick set RegisterData requests, or -1 for none. The numbers have to agree with the
// readers: LoadDetails reads set 3, LoadQueue set 9 and GetStatsCell set 2. The first matching
// test wins, so types 6 and 9 get set 2 whatever their subtype.
int CTickBATableWnd::GetTickSet() const
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return -1;
    const int nType = pKey->GetSymbolType();
    const int nSub = pKey->GetSubType();
    if (nType == 2 || nType == 6 || nType == 9 || nType == 11)
        return 2;
    if (nType == 12 || nType == 27)
        return 9;
    if ((nType == 5 || nType == 8 || nType == 15 || nType == 16) && IsHKSubType(nSub))
        return 9;
    // The order details of a listed stock: nothing else asks for them.
    if (nType == 1)
        return 3;
    return -1;
}

// Names the views whose list can be longer than the window. UpdateScroll hides the bar for the
// others and OnVScroll ignores them, so a new scrolling view needs an entry here as well as a line
// count in UpdateScroll.
BOOL CTickBATableWnd::HasScrollBody() const
{
    const int nView = GetView();
    return nView == ViewDepthDetails || nView == ViewEmerging || nView == ViewBond || nView == ViewHKQueue;
}

BOOL CTickBATableWnd::IsAvailable()
{
    CStockKey* pKey = GetStockKey();
    int n = 0;
    // Without a symbol or without the field the answer is TRUE; only a V1 of 0 or 1 gives FALSE.
    if (pKey == NULL || !pKey->GetExtAttrIntField(8, "V1", n))
        return TRUE;
    return n != 0 && n != 1;
}

// Takes V1 as the number of levels. A missing symbol or field counts as five, and a negative value
// becomes 0, which leaves just the heading row in DrawBestLevels.
int CTickBATableWnd::BestLevelCount() const
{
    CStockKey* pKey = GetStockKey();
    int n = 0;
    if (pKey == NULL || !pKey->GetExtAttrIntField(8, "V1", n))
        return kMaxLevels;
    // Only the five best levels have fields: a larger count shows five.
    return std::max(0, std::min(n, kMaxLevels));
}

// ---------------------------------------------------------------------------------------------
// Data

void CTickBATableWnd::LoadDetails()
{
    // Cleared before any early return, so a missing symbol or an empty record set cannot leave
    // orders of the previous load on screen.
    m_bids.RemoveAll();
    m_asks.RemoveAll();
    m_nBidTotal = m_nAskTotal = 0;
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return;
    const int n = pKey->GetTickCurrentIndex(3);
    if (n <= 0)
        return;
    // All n records may fall on one side, so both lists get room for all of them. If either
    // request fails, both are emptied, so that one side is not shown without the other.
    if (!m_bids.SetSize(n + 1) || !m_asks.SetSize(n + 1))
    {
        m_bids.RemoveAll();
        m_asks.RemoveAll();
        return;
    }
    long long nBid = 0, nAsk = 0;
    for (int i = 0; i < n; ++i)
    {
        const INT32 nPrice = pKey->GetTickField(3, i, 48);
        const INT32 nVolume = pKey->GetTickField(3, i, 51);
        // A record lacking price or volume is left out of the list and of the total, since the
        // marker would otherwise be added as a number.
        if (nPrice == kNone || nVolume == kNone)
            continue;
        const INT32 nSide = pKey->GetTickField(3, i, 71);
        // The side is held as a character code: '0' is a bid and '1' an ask. Records with another
        // code are dropped.
        if (nSide == '0')
        {
            m_bids.Append(nPrice, nVolume);
            nBid += nVolume;
        }
        else if (nSide == '1')
        {
            m_asks.Append(nPrice, nVolume);
            nAsk += nVolume;
        }
    }
    // DrawDetails and MeasureDetails depend on ascending order: the best bid is the last item, the
    // best ask the first, and the last item of either list has the highest price.
    m_bids.SortByPrice();
    m_asks.SortByPrice();
    // Summing in 64 bits and clamping afterwards avoids a wrapped total: two volumes of 2000000000
    // add up to 4000000000 and are stored as 2147483647.
    m_nBidTotal = (INT32)std::max(0LL, std::min(nBid, (long long)INT32_MAX));
    m_nAskTotal = (INT32)std::max(0LL, std::min(nAsk, (long long)INT32_MAX));
}

void CTickBATableWnd::LoadQueue()
{
    m_bidBrokers.clear();
    m_askBrokers.clear();
    m_maxBrokers.clear();
    m_queue.Clear();
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return;
    pKey->UpdateTick(9, 0, 0);
    if (!m_queue.Load(pKey, 9))
        return;
    // The level count is that of the longer side, and the three vectors keep one entry per level.
    // Both sides of a level get the height of the taller one: 3 bid and 5 ask brokers give a
    // maximum of 5, which UpdateScroll and DrawQueue turn into 5 + 2 = 7 lines.
    const int nLevels = std::max(m_queue.GetLevelCount(0), m_queue.GetLevelCount(1));
    for (int i = 0; i < nLevels; ++i)
    {
        m_bidBrokers.push_back(m_queue.GetBrokerCount(i, 0));
        m_askBrokers.push_back(m_queue.GetBrokerCount(i, 1));
        m_maxBrokers.push_back(std::max(m_bidBrokers.back(), m_askBrokers.back()));
    }
}

void CTickBATableWnd::RebuildData()
{
    // May be NULL here, but GetView then returns ViewNone, so the cases that use the symbol are
    // not reached. The statistics and best-level views need no loading because they read their
    // fields while painting.
    CStockKey* pKey = GetStockKey();
    switch (GetView())
    {
    case ViewDepthDetails:
        LoadDetails();
        break;
    case ViewEmerging:
    case ViewBond:
        // At most 20 quotes a side are kept; further ones are dropped.
        m_brokers.Load(pKey,
                       GetView() == ViewBond ? CParticipantRow::KIND_BOND_DEALER : CParticipantRow::KIND_BROKER, TRUE);
        break;
    case ViewHKQueue:
        LoadQueue();
        break;
    default:
        break;
    }
}

void CTickBATableWnd::RegisterData()
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return;
    const int nType = pKey->GetSymbolType();
    // Types 12 and 27 need two requests: the participant rows as info data here, and tick set 9
    // through GetTickSet below.
    if (nType == 12)
        pKey->AddInfoData(CParticipantRow::KIND_BROKER);
    else if (nType == 27)
        pKey->AddInfoData(CParticipantRow::KIND_BOND_DEALER);
    const int nSet = GetTickSet();
    if (nSet != -1)
        pKey->UpdateTick(nSet, 0, 0);
}

// ---------------------------------------------------------------------------------------------
// Scroll bar

int CTickBATableWnd::GetDigitLine(CDC* pDC) const
{
    return GetFontHeight(pDC, 1, FALSE, TRUE);
}

int CTickBATableWnd::GetTextLine(CDC* pDC) const
{
    return GetFontHeight(pDC, 0, FALSE, TRUE);
}

// Returns the area below the fixed heading rows, where the scrolling lines go. Each case repeats
// the row arithmetic of its drawing method, so a heading row added there must be added here too.
CRect CTickBATableWnd::GetBodyRect(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(1, 1);
    const int nHeader = std::max(GetTextLine(pDC), GetDigitLine(pDC));
    CTickModeData* pMode = GetTickModeData();
    const int nLayout = pMode != NULL ? pMode->GetActiveLayout() : 0;
    switch (GetView())
    {
    case ViewDepthDetails:
        // In layouts 1 to 3 the best levels stand above the details: a heading and five level
        // rows, then a gap of 5. With rows of 16 pixels that is 6 * 16 + 5 = 101, and the heading
        // of the details makes it 117.
        if (nLayout >= 1 && nLayout <= 3)
            rc.top += nHeader * (1 + kMaxLevels) + 5;
        rc.top += nHeader;
        break;
    case ViewEmerging:
        // Layouts 1 to 3 have the percentage line on top; the caption and value lines of the best
        // quote follow in each drawn layout.
        if (nLayout >= 1 && nLayout <= 3)
            rc.top += nHeader;
        rc.top += GetTextLine(pDC) + GetDigitLine(pDC);
        break;
    case ViewHKQueue:
    case ViewBond:
        rc.top += nHeader;
        break;
    default:
        break;
    }
    // In a very low window the headings reach past the bottom. The clamp then gives a body of
    // height 0 instead of a negative one.
    rc.top = std::min(rc.top, rc.bottom);
    return rc;
}

void CTickBATableWnd::UpdateScroll(int nMode)
{
    if (m_scroll.m_hWnd == NULL || m_hWnd == NULL)
        return;
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL || !HasScrollBody())
    {
        m_bScroll = FALSE;
        m_nPos = m_nTotal = m_nPage = 0;
        m_scroll.ShowWindow(SW_HIDE);
        return;
    }
    CTickMeasureDC dc(this);
    const CRect rcBody = GetBodyRect(&dc);
    const int nView = GetView();
    int nLine = 1, nTotal = 0;
    switch (nView)
    {
    case ViewDepthDetails:
        nLine = GetDigitLine(&dc);
        // GetLast is an index, so one is added to get the number of lines; the longer side
        // decides.
        nTotal = std::max(m_bids.GetLast(), m_asks.GetLast()) + 1;
        break;
    case ViewEmerging:
        // Height of one broker card: a text line, a digit line and one line as high as the taller
        // of both. It must equal nCard in DrawEmerging.
        nLine = GetTextLine(&dc) + GetDigitLine(&dc) + std::max(GetTextLine(&dc), GetDigitLine(&dc));
        nTotal = std::max(m_brokers.GetCount(0), m_brokers.GetCount(1));
        break;
    case ViewBond:
        // The two extra pixels leave room for the frame above and below the text. The sum must
        // equal nCell in DrawBond.
        nLine = GetTextLine(&dc) + GetDigitLine(&dc) + 2;
        nTotal = std::max(m_brokers.GetCount(0), m_brokers.GetCount(1));
        break;
    case ViewHKQueue:
        nLine = std::max(GetTextLine(&dc), GetDigitLine(&dc));
        // A level takes its brokers plus a price line and a caption line: levels of 3 and 1
        // brokers make 5 + 3 = 8 lines.
        for (int n : m_maxBrokers)
            nTotal += n + 2;
        break;
    default:
        break;
    }
    // At least one line counts as visible, even if the body is lower than a line, so the page size
    // never becomes 0.
    const int nVisible = nLine > 0 ? std::max(1, rcBody.Height() / nLine) : 1;
    const BOOL bHadRange = m_bScroll;
    m_bScroll = nVisible < nTotal;
    m_nTotal = nTotal;
    // The position survives only if there was a range before and there still is one. It is cut to
    // the last full page: 50 lines with 12 visible allow positions 0 to 38.
    if (nMode == ScrollKeep && bHadRange && m_bScroll)
        m_nPos = std::max(0, std::min(m_nPos, nTotal - nVisible));
    else
        m_nPos = 0;
    m_nPage = nVisible;
    CRect rcBar(rcBody.right - kBarWidth, rcBody.top, rcBody.right, rcBody.bottom);
    // Here the bar runs the full height of the pane, because DrawEmerging narrows its heading
    // lines as well as its cards.
    if (nView == ViewEmerging)
    {
        CRect rcClient;
        GetClientRect(&rcClient);
        rcBar.top = rcClient.top + 1;
    }
    if (m_bScroll)
    {
        m_scroll.MoveWindow(rcBar, FALSE);
        // Windows limits the thumb to nMax - nPage + 1, which is nTotal - nVisible with these
        // values and so agrees with the clamp of m_nPos.
        SCROLLINFO si = {sizeof(si), SIF_ALL, 0, nTotal - 1, (UINT)nVisible, m_nPos, 0};
        m_scroll.SetScrollInfo(&si, TRUE);
        m_scroll.EnableWindow(TRUE);
        m_scroll.ShowWindow(SW_SHOWNA);
    }
    else if (nView == ViewDepthDetails)
        m_scroll.ShowWindow(SW_HIDE);
    else
    {
        // Shown but disabled, with an empty range.
        m_scroll.MoveWindow(rcBar, FALSE);
        SCROLLINFO si = {sizeof(si), SIF_ALL, 0, 0, 0, 0, 0};
        m_scroll.SetScrollInfo(&si, TRUE);
        m_scroll.EnableWindow(FALSE);
        m_scroll.ShowWindow(SW_SHOWNA);
    }
}

// Expects a position that is already within range, as OnVScroll passes it. UpdateWindow paints at
// once, so the lines keep up with a dragged thumb.
void CTickBATableWnd::ApplyPos(int nPos)
{
    m_nPos = nPos;
    m_scroll.SetScrollPos(nPos, TRUE);
    Invalidate(FALSE);
    UpdateWindow();
}

// ---------------------------------------------------------------------------------------------
// Notifications

void CTickBATableWnd::Repaint()
{
    RepaintOrMark();
}

void CTickBATableWnd::OnSymbolChanged()
{
    // Everything belonging to the former symbol goes first, the bar included, so that nothing of
    // it remains when there is no new symbol.
    m_bids.RemoveAll();
    m_asks.RemoveAll();
    m_nBidTotal = m_nAskTotal = 0;
    m_brokers.Reset();
    m_queue.Clear();
    m_bidBrokers.clear();
    m_askBrokers.clear();
    m_maxBrokers.clear();
    m_bScroll = FALSE;
    m_nPos = 0;
    if (m_scroll.m_hWnd != NULL)
        m_scroll.ShowWindow(SW_HIDE);
    if (GetStockKey() != NULL)
    {
        // The order matters: the data are requested, then loaded, and the scroll range is taken
        // from what was loaded.
        RegisterData();
        RebuildData();
        UpdateScroll(ScrollReset);
    }
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickBATableWnd::OnColorsChanged()
{
    if (m_scroll.m_hWnd != NULL)
        m_scroll.ColorSetChange(ScrollBarStyle());
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickBATableWnd::OnShow(BOOL bShown)
{
    if (!bShown)
        return;
    // Showing the pane reloads colours and data in full; hiding it does nothing.
    OnColorsChanged();
    OnSymbolChanged();
}

void CTickBATableWnd::RefreshNow()
{
    // Loads again without a new request, since RegisterData is not called, and puts the list back
    // to its top.
    RebuildData();
    UpdateScroll(ScrollReset);
    CTickChildWnd::RefreshNow();
}

void CTickBATableWnd::OnLayoutChange()
{
    // The layout decides how many heading rows stand above the body, so the number of visible
    // lines changes with it. The data are the same, hence the position is kept where it still
    // fits.
    if (HasScrollBody())
        UpdateScroll(ScrollKeep);
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

// Decides by notice kind, and for ticks and quotes also by view, whether to reload, repaint or do
// nothing. Reloading goes with UpdateScroll, because the number of lines may have changed.
void CTickBATableWnd::OnDataNotify(const CQuoteNotice& notice, BOOL bChanged)
{
    CStockKey* pKey = GetStockKey();
    if (!bChanged || pKey == NULL)
        return;
    const int nView = GetView();
    const int nKind = notice.Kind();
    switch (nKind)
    {
    // Only the request is renewed here; the loaded lists stay as they are until a later notice
    // rebuilds them.
    case KNN_EXCHANGECHANGE:
    case KNN_EXCHANGESYMBOLCHANGE:
        RegisterData();
        Repaint();
        return;
    case KNN_SUNRISE:
        RebuildData();
        UpdateScroll(ScrollReset);
        Repaint();
        return;
    case KNN_INFODATACHANGE:
    {
        // Info data 1 (brokers) of a type-12 symbol, 5 (bond dealers) of a type-27 one.
        const int nInfo = notice.DataType();
        const int nType = pKey->GetSymbolType();
        if ((nInfo == 1 && nType == 12) || (nInfo == 5 && nType == 27))
        {
            RebuildData();
            UpdateScroll(ScrollReset);
            Repaint();
        }
        return;
    }
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
    case KNN_SYMBOLTICKLISTCHANGE:
        break;
    default:
        return;
    }
    CTickModeData* pMode = GetTickModeData();
    const int nLayout = pMode != NULL ? pMode->GetActiveLayout() : 0;
    // An update of set 1 matters only in layouts 1 to 3, where the depth and emerging views have a
    // block above their lists.
    const BOOL bHead = nLayout >= 1 && nLayout <= 3 && pKey->IsTickUpdated(1);
    const BOOL bQuote = pKey->IsQuoteUpdated();
    BOOL bRebuilt = FALSE;
    BOOL bRepaint = FALSE;
    switch (nView)
    {
    case ViewDepthDetails:
        // The order records are read and sorted again only when their list changed. Other updates
        // just repaint, which refreshes the best levels above them.
        if (nKind == KNN_SYMBOLTICKLISTCHANGE && pKey->IsTickUpdated(3))
            bRebuilt = TRUE;
        bRepaint = bRebuilt || bHead || bQuote;
        break;
    case ViewEmerging:
    case ViewBond:
    case ViewHKQueue:
        bRebuilt = pKey->IsTickUpdated(9);
        // The bond view has no block above its list, so bHead does not count for it.
        bRepaint = bRebuilt || bQuote || (nView != ViewBond && bHead);
        break;
    case ViewBestLevels:
        bRepaint = bQuote;
        break;
    case ViewStatsLots:
    case ViewStatsContracts:
    {
        const int nType = pKey->GetSymbolType();
        // Types 2 and 11 repaint only when set 2 changed, while 6, 8 and 9 repaint on a quote
        // update as well.
        bRepaint = pKey->IsTickUpdated(2) || (nType != 2 && nType != 11 && nType != 26 && bQuote);
        if (nType == 26)
            bRepaint = FALSE;
        break;
    }
    default:
        break;
    }
    if (bRebuilt)
    {
        // UpdateScroll must come second, since it counts the lines of the reloaded lists. The list
        // returns to its top.
        RebuildData();
        UpdateScroll(ScrollReset);
    }
    if (bRepaint)
        Repaint();
}

// ---------------------------------------------------------------------------------------------
// Messages

int CTickBATableWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    // Returning -1 makes Windows give up creating the window. The bar starts hidden, and
    // UpdateScroll shows it once there is something to show.
    if (CTickChildWnd::OnCreate(lpcs) == -1)
        return -1;
    if (!CreateHiddenScrollBar(m_scroll, kScrollBarId))
        return -1;
    return 0;
}

void CTickBATableWnd::OnSize(UINT nType, int cx, int cy)
{
    CTickChildWnd::OnSize(nType, cx, cy);
    // A minimized or empty window has no body to measure, so the bar is hidden and the range is
    // left untouched until the next real size.
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
    {
        if (m_scroll.m_hWnd != NULL)
            m_scroll.ShowWindow(SW_HIDE);
        return;
    }
    if (HasScrollBody())
        UpdateScroll(ScrollResize);
}

void CTickBATableWnd::OnKeyDown(UINT nChar, UINT, UINT)
{
    ScrollByKey(nChar, m_scroll);
}

void CTickBATableWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    // m_bScroll is also FALSE while the bar is shown but disabled, so there is nothing to move
    // then.
    if (!HasScrollBody() || !m_bScroll)
        return;
    int nNew = m_nPos;
    switch (nSBCode)
    {
    case SB_LINEUP: --nNew; break;
    case SB_LINEDOWN: ++nNew; break;
    case SB_PAGEUP: nNew -= m_nPage; break;
    case SB_PAGEDOWN: nNew += m_nPage; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: nNew = (int)nPos; break;
    default: return;
    }
    // The upper limit comes to m_nTotal - m_nPage. With 50 lines and a page of 12, a line down at
    // 38 gives 39, is cut back to 38 and causes no repaint.
    nNew = std::max(0, std::min(nNew, m_nTotal - 1 - m_nPage + 1));
    if (nNew != m_nPos)
        ApplyPos(nNew);
}

// ---------------------------------------------------------------------------------------------
// Painting

int CTickBATableWnd::ColumnGap(int* w, int nWidth)
{
    // Returns the gap between columns and may change the widths in place. Widths 40, 50, 50, 30 in
    // 260 pixels: 4 * 50 fits, so all become 50 and the gap is 60 / 3 - 1 = 19. In 185 pixels only
    // their sum of 170 fits, so they stay and the gap is 15 / 3 - 1 = 4. If the sum does not fit
    // either, the gap is 1 or 0 and the columns run past the right edge, where the cells are
    // clipped.
    const int nMax = *std::max_element(w, w + 4);
    const int nSum = w[0] + w[1] + w[2] + w[3];
    if (4 * nMax <= nWidth)
    {
        std::fill(w, w + 4, nMax);
        return std::max(0, (nWidth - 4 * nMax) / 3 - 1);
    }
    if (nSum <= nWidth)
        return std::max(0, (nWidth - nSum) / 3 - 1);
    if (w[0] <= nWidth)
        return 1;
    return 0;
}

void CTickBATableWnd::LayOut(int nLeft, int nWidth)
{
    // ColumnGap has to run before the loop because it may widen m_widths. Four columns of 50 with
    // a gap of 19 starting at 1 get the left edges 1, 70, 139 and 208.
    const int nGap = ColumnGap(m_widths, nWidth);
    for (int i = 0, x = nLeft; i < 4; ++i)
    {
        m_lefts[i] = x;
        x += m_widths[i] + nGap;
    }
}

// The raw price selects the colours and the text is what is shown, so a caller can pass "--"
// together with a missing or zero price. The last argument to DrawCellText is TRUE when the price
// has a background of its own.
void CTickBATableWnd::PriceCell(CDC* pDC, const CRect& rc, INT32 nPrice, const CString& strText)
{
    COLORREF crText = GetColor(TICKCOLOR_NORMAL), crBack = GetColor(TICKCOLOR_BG);
    CStockKey* pKey = GetStockKey();
    GetPriceColors(GetFrameColorSet(this), pKey, nPrice, crText, crBack);
    DrawCellText(pDC, Font(1), rc, strText, crText, crBack, DT_RIGHT, "9...", crBack != GetColor(TICKCOLOR_BG));
}

void CTickBATableWnd::Draw(CDC* pDC)
{
    const BOOL bPainted = DrawBuffered(pDC, [this](CDC* pTarget, const CRect& rcClient, const CRect&) {
        if (IsPaneInitialized() && GetStockKey() != NULL)
            DrawView(pTarget, rcClient);
    });
    if (!bPainted)
        return;
    // The bar is a window of its own lying inside the painted area, so it is redrawn after the
    // pane has been painted.
    if (m_scroll.m_hWnd != NULL && m_scroll.IsWindowVisible())
        m_scroll.Invalidate(FALSE);
}

void CTickBATableWnd::PrintDraw(CDC* pDC, int nScale)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    // The background is filled even if there is no symbol, so the page shows an empty pane in that
    // case.
    pDC->FillSolidRect(rcClient, GetColor(TICKCOLOR_BG));
    if (!IsPaneInitialized() || GetStockKey() == NULL)
        return;
    DrawView(pDC, rcClient);
    if (m_bScroll && m_scroll.m_hWnd != NULL)
    {
        CRect rcBar;
        m_scroll.GetWindowRect(&rcBar);
        ScreenToClient(&rcBar);
        // The bar draws itself from (0, 0), so the viewport origin is moved to its place first.
        // Viewport offsets are in device units, hence the factor: a left edge of 200 at scale 4
        // moves by 800. The old origin is put back afterwards.
        const CPoint ptOld = pDC->OffsetViewportOrg(rcBar.left * nScale, rcBar.top * nScale);
        m_scroll.Draw(pDC->GetSafeHdc(), CRect(0, 0, rcBar.Width(), rcBar.Height()));
        pDC->SetViewportOrg(ptOld);
    }
}

void CTickBATableWnd::DrawView(CDC* pDC, const CRect& rcClient)
{
    // DrawEmerging and DrawMessage use the mode data without a test of their own and rely on this
    // one. Likewise the callers check for a symbol, which the measuring and drawing methods
    // dereference.
    if (GetTickModeData() == NULL)
        return;
    CRect rc(rcClient);
    rc.DeflateRect(1, 1);
    CTickModeData* pMode = GetTickModeData();
    const int nLayout = pMode->GetActiveLayout();
    switch (GetView())
    {
    case ViewDepthDetails:
        if (nLayout >= 1 && nLayout <= 3)
        {
            CTickMeasureDC dc(this);
            // Both tables share one set of columns. The widths start at zero, each measuring
            // method only raises them, and LayOut follows when both are done, so prices and
            // volumes line up from one table to the other.
            ZeroMemory(m_widths, sizeof(m_widths));
            MeasureBestLevels(pDC, kMaxLevels);
            MeasureDetails(pDC);
            CRect rcTable(rc);
            if (m_bScroll)
                rcTable.right -= kBarWidth + 2;
            LayOut(rcTable.left, rcTable.Width());
            // DrawBestLevels returns the height it used, and the details start 5 pixels below.
            // With all six rows drawn this is the offset GetBodyRect allows for.
            rc.top += DrawBestLevels(pDC, rcTable, kMaxLevels) + 5;
            DrawDetails(pDC, rc);
        }
        else if (nLayout == 4 || nLayout == 5)
        {
            ZeroMemory(m_widths, sizeof(m_widths));
            MeasureDetails(pDC);
            LayOut(rc.left, rc.Width() - (m_bScroll ? kBarWidth + 2 : 0));
            DrawDetails(pDC, rc);
        }
        break;
    case ViewStatsLots:
        DrawStats(pDC, rc, FALSE);
        break;
    case ViewStatsContracts:
        DrawStats(pDC, rc, TRUE);
        break;
    case ViewEmerging:
        if (nLayout >= 1 && nLayout <= 5)
            DrawEmerging(pDC, rc);
        break;
    case ViewHKQueue:
        if (nLayout >= 1 && nLayout <= 6)
            DrawQueue(pDC, rc);
        break;
    case ViewBestLevels:
    {
        const int nLevels = BestLevelCount();
        // Without zeroing, the widths of the last symbol or view would remain as a minimum, since
        // measuring never lowers them.
        ZeroMemory(m_widths, sizeof(m_widths));
        MeasureBestLevels(pDC, nLevels);
        LayOut(rc.left, rc.Width());
        DrawBestLevels(pDC, rc, nLevels);
        break;
    }
    case ViewBond:
        DrawBond(pDC, rc);
        break;
    case ViewMessage:
        DrawMessage(pDC, rcClient);
        break;
    default:
        break;
    }
}

// --- best levels

void CTickBATableWnd::MeasureBestLevels(CDC* pDC, int nLevels)
{
    CStockKey* pKey = GetStockKey();
    CFontEntry* pDigits = Font(1);
    CFontEntry* pText = Font(0);
    const int nParens = CellTextWidth(pDC, pDigits, "()");
    CString s;
    for (int c = 0; c < 2; ++c)
    {
        const INT32 v = pKey->GetField(c == 0 ? 106 : 107);
        s = "0";
        if (v != kNone)
            FormatStockVolumeField(pKey, s, (double)v, 51);
        // c * 3 leads to the outer columns 0 and 3, which hold volumes. Their totals are drawn in
        // parentheses, so the width of both signs is added.
        m_widths[c * 3] = std::max(m_widths[c * 3], CellTextWidth(pDC, pDigits, s) + nParens);
    }
    m_widths[1] = std::max(m_widths[1], CellTextWidth(pDC, pText, TickString(39007)));
    m_widths[2] = std::max(m_widths[2], CellTextWidth(pDC, pText, TickString(39008)));
    for (int k = 1; k <= std::min(nLevels, kMaxLevels); ++k)
    {
        // Fields of level k in column order volume, price, price, volume: 22, 17, 27, 32 for k = 1
        // and 26, 21, 31, 36 for k = 5. DrawBestLevels uses the same mapping.
        const int fields[4] = {21 + k, 16 + k, 26 + k, 31 + k};
        for (int c = 0; c < 4; ++c)
        {
            const INT32 v = pKey->GetField(fields[c]);
            s = "--";
            if (c == 1 || c == 2)
            {
                // A price of 0 counts as no price and stays "--", whereas a volume of 0 is
                // formatted as a number.
                if (v != 0 && v != kNone)
                    pKey->GetFieldString(fields[c], s, 0);
            }
            else if (v != kNone)
                FormatStockVolumeField(pKey, s, (double)v, 51);
            // Half of the parentheses' width is reserved for the volumes, because drawing moves
            // them left by one closing parenthesis.
            m_widths[c] = std::max(m_widths[c], CellTextWidth(pDC, pDigits, s) + ((c == 0 || c == 3) ? nParens / 2 : 0));
        }
    }
}

int CTickBATableWnd::DrawBestLevels(CDC* pDC, const CRect& rc, int nLevels)
{
    CStockKey* pKey = GetStockKey();
    CFontEntry* pDigits = Font(1);
    const int r = std::max(GetTextLine(pDC), GetDigitLine(pDC));
    // A row may overlap the bottom by one pixel, but no more. If not even the heading fits, the
    // returned height is 0.
    if (r <= 0 || rc.top + r > rc.bottom + 1)
        return 0;
    const COLORREF crNormal = GetColor(TICKCOLOR_NORMAL), crBack = GetColor(TICKCOLOR_BG);
    const int nParen = CellTextWidth(pDC, pDigits, ")");
    // Cells end at the right edge of the table at the latest, which matters when ColumnGap could
    // not fit the columns.
    auto cell = [&](int c, int y) {
        return CRect(m_lefts[c], y, std::min<int>(m_lefts[c] + m_widths[c], rc.right), y + r);
    };
    int y = rc.top;
    CString s;
    for (int c = 0; c < 2; ++c)
    {
        const INT32 v = pKey->GetField(c == 0 ? 106 : 107);
        s = "0";
        if (v != kNone)
            FormatStockVolumeField(pKey, s, (double)v, 51);
        DrawCellText(pDC, pDigits, cell(c * 3, y), "(" + s + ")", crNormal, crBack, DT_RIGHT, "(9...");
    }
    DrawCellText(pDC, Font(0), cell(1, y), TickString(39007), GetColor(TICKCOLOR_TEXT), crBack, DT_RIGHT,
                 "\xb0\xea...");
    DrawCellText(pDC, Font(0), cell(2, y), TickString(39008), GetColor(TICKCOLOR_TEXT), crBack, DT_RIGHT,
                 "\xb0\xea...");
    y += r;
    // Level rows k = 1 to the level count (five at most: the only depth fields).
    for (int k = 1; k <= std::min(nLevels, kMaxLevels); ++k)
    {
        if (y + r > rc.bottom + 1)
            break;
        const int fields[4] = {21 + k, 16 + k, 26 + k, 31 + k};
        for (int c = 0; c < 4; ++c)
        {
            CRect rcCell = cell(c, y);
            const INT32 v = pKey->GetField(fields[c]);
            if (c == 1 || c == 2)
            {
                s = "--";
                if (v != 0 && v != kNone)
                    pKey->GetFieldString(fields[c], s, 0);
                PriceCell(pDC, rcCell, v, s);
            }
            else
            {
                s = "--";
                if (v != kNone)
                    FormatStockVolumeField(pKey, s, (double)v, 51);
                // Ends the digits where those of the total in the heading end, in front of its
                // closing parenthesis.
                rcCell.right -= nParen;
                DrawCellText(pDC, pDigits, rcCell, s, crNormal, crBack, DT_RIGHT, "9...");
            }
        }
        y += r;
    }
    return y - rc.top;
}

// --- order details

void CTickBATableWnd::MeasureDetails(CDC* pDC)
{
    CStockKey* pKey = GetStockKey();
    CFontEntry* pDigits = Font(1);
    const int nParens = CellTextWidth(pDC, pDigits, "()");
    CString s;
    s.Format("%d", m_nBidTotal);
    // Single volumes need no measuring: as long as none is negative, the total is at least as
    // large as each of them and so at least as wide. The maximum with the old value keeps what
    // MeasureBestLevels may have found.
    m_widths[0] = std::max(m_widths[0], CellTextWidth(pDC, pDigits, s) + nParens);
    s.Format("%d", m_nAskTotal);
    m_widths[3] = std::max(m_widths[3], CellTextWidth(pDC, pDigits, s) + nParens);
    m_widths[1] = std::max(m_widths[1], CellTextWidth(pDC, Font(0), TickString(39282)));
    m_widths[2] = std::max(m_widths[2], CellTextWidth(pDC, Font(0), TickString(39283)));
    // The last item has the highest price of its side, which stands for the widest price text. The
    // null tests below cover a side without orders.
    const CPriceVolumeItem* pBid = m_bids.GetAt(m_bids.GetLast());
    const CPriceVolumeItem* pAsk = m_asks.GetAt(m_asks.GetLast());
    if (pBid != NULL)
    {
        pKey->GetPriceString(pBid->GetPrice(), s, 0);
        m_widths[1] = std::max(m_widths[1], CellTextWidth(pDC, pDigits, s));
    }
    if (pAsk != NULL)
    {
        pKey->GetPriceString(pAsk->GetPrice(), s, 0);
        m_widths[2] = std::max(m_widths[2], CellTextWidth(pDC, pDigits, s));
    }
}

void CTickBATableWnd::DrawDetails(CDC* pDC, const CRect& rc)
{
    CStockKey* pKey = GetStockKey();
    CFontEntry* pDigits = Font(1);
    const int r = std::max(GetTextLine(pDC), GetDigitLine(pDC));
    // The heading has the height of the taller font and the order lines that of the digits alone,
    // just as GetBodyRect and UpdateScroll reckon.
    const int nLine = GetDigitLine(pDC);
    if (r <= 0 || nLine <= 0 || rc.top + r > rc.bottom + 1)
        return;
    const COLORREF crText = GetColor(TICKCOLOR_TEXT), crBack = GetColor(TICKCOLOR_BG);
    auto cell = [&](int c, int y, int h) {
        return CRect(m_lefts[c], y, std::min<int>(m_lefts[c] + m_widths[c], rc.right), y + h);
    };
    CString s;
    int y = rc.top;
    s.Format("(%d)", m_nBidTotal);
    DrawCellText(pDC, pDigits, cell(0, y, r), s, GetColor(TICKCOLOR_NORMAL), crBack, DT_RIGHT, "(9...");
    DrawCellText(pDC, Font(0), cell(1, y, r), TickString(39282), crText, crBack, DT_RIGHT, "\xb0\xea...");
    DrawCellText(pDC, Font(0), cell(2, y, r), TickString(39283), crText, crBack, DT_RIGHT, "\xb0\xea...");
    s.Format("(%d)", m_nAskTotal);
    DrawCellText(pDC, pDigits, cell(3, y, r), s, GetColor(TICKCOLOR_NORMAL), crBack, DT_RIGHT, "(9...");
    y += r;
    const int nParen = CellTextWidth(pDC, pDigits, ")");
    const int nBids = m_bids.GetLast() + 1, nAsks = m_asks.GetLast() + 1;
    // Line r: the r-th highest bid and the r-th lowest ask.
    for (int i = m_nPos; i < std::max(nBids, nAsks); ++i)
    {
        if (y + nLine > rc.bottom + 1)
            break;
        // The sides may differ in length; the shorter one leaves its half of the line empty.
        if (i < nBids)
        {
            const CPriceVolumeItem* p = m_bids.GetAt(nBids - 1 - i);
            CRect rcVol = cell(0, y, nLine);
            rcVol.right -= nParen;
            s.Format("%d", p->GetVolume());
            DrawCellText(pDC, pDigits, rcVol, s, crText, crBack, DT_RIGHT, "9...");
            pKey->GetPriceString(p->GetPrice(), s, 0);
            PriceCell(pDC, cell(1, y, nLine), p->GetPrice(), s);
        }
        if (i < nAsks)
        {
            const CPriceVolumeItem* p = m_asks.GetAt(i);
            pKey->GetPriceString(p->GetPrice(), s, 0);
            PriceCell(pDC, cell(2, y, nLine), p->GetPrice(), s);
            CRect rcVol = cell(3, y, nLine);
            rcVol.right -= nParen;
            s.Format("%d", p->GetVolume());
            DrawCellText(pDC, pDigits, rcVol, s, crText, crBack, DT_RIGHT, "9...");
        }
        y += nLine;
    }
}

// --- order statistics

BOOL CTickBATableWnd::IsContractView() const
{
    return GetView() == ViewStatsContracts;
}

void CTickBATableWnd::GetStatsCell(int nRow, int c, CString& s, COLORREF& cr)
{
    // Field numbers by base row and column; row 0 just fills the place of the caption row. Row 7,
    // column 1 has base row 7 - 5 = 2 and so field 43, read from record 0 of set 2.
    static const int fields[5][3] = {{0, 0, 0}, {40, 41, 117}, {42, 43, 118}, {97, 98, 119}, {115, 116, 120}};
    s.Empty();
    cr = GetColor(TICKCOLOR_TEXT);
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL || nRow < 0 || nRow > 9 || c < 0 || c > 2)
        return;
    const BOOL bContracts = IsContractView();
    if (nRow == 0 || nRow == 5)
    {
        const UINT captions[3] = {bContracts ? 39014u : 40025u, 39009u, bContracts ? 39015u : 40026u};
        s = TickString(captions[c]);
        return;
    }
    // Rows 1-4 the current values, 6-9 those of the opening record.
    const BOOL bOpen = nRow >= 6;
    const int nBase = bOpen ? nRow - 5 : nRow;
    int nField = fields[nBase][c];
    int nSet = 2;
    cr = GetColor(TICKCOLOR_NORMAL);
    // For contracts the third row has a value in the first column only, and its opening value
    // comes from set 1 instead of set 2. The other two cells stay empty.
    if (bContracts && nBase == 3)
    {
        if (c != 0)
            return;
        nField = 52;
        nSet = 1;
    }
    INT32 v;
    if (!bOpen)
    {
        v = pKey->GetField(nField);
        if (v == kNone)
            s = "--";
        else
            pKey->GetFieldString(nField, s, 0);
    }
    else if (pKey->GetTickCurrentIndex(nSet) < 1)
        v = 0;
    else
    {
        v = pKey->GetTickField(nSet, 0, nField);
        if (v == kNone)
            s = "--";
        else
            pKey->GetTickFieldString(nSet, 0, nField, s, 0);
    }
    // Zero is written as "0" whatever the formatter gave. This also covers an opening row without
    // any record, where v was set to 0 and no text was made.
    if (v == 0)
        s = "0";
    if (nBase == 4)
    {
        // Only a plus sign has to be added. A missing value must be excluded first, as the marker
        // itself could pass for a signed number.
        if (v != kNone && v > 0)
            s = "+" + s;
        cr = GetColor(v == kNone || v == 0 ? TICKCOLOR_TEXT : v > 0 ? TICKCOLOR_UP : TICKCOLOR_DOWN);
    }
    else if (nBase == 1)
        cr = GetColor(TICKCOLOR_UP);
    else if (nBase == 2)
        cr = GetColor(TICKCOLOR_DOWN);
}

CString CTickBATableWnd::GetMessageText() const
{
    return TickString(39092) + TickString(39057);
}


void CTickBATableWnd::DrawStats(CDC* pDC, const CRect& rc, BOOL bContracts)
{
    const int r = std::max(GetTextLine(pDC), GetDigitLine(pDC));
    if (r <= 0)
        return;
    const UINT captions[3] = {bContracts ? 39014u : 40025u, 39009u, bContracts ? 39015u : 40026u};
    static const UINT labels[10] = {0, 39011, 39012, 39001, 40443, 0, 40441, 40442, 39281, 40443};
    // Widths: the label column as wide as its longest label, the others their widest text.
    ZeroMemory(m_widths, sizeof(m_widths));
    m_widths[0] = CellTextWidth(pDC, Font(0), TickString(40441));
    CString s;
    COLORREF cr;
    for (int c = 0; c < 3; ++c)
    {
        // Column 0 belongs to the labels, so value column c is stored at c + 1, here and in the
        // drawing loop.
        m_widths[c + 1] = CellTextWidth(pDC, Font(0), TickString(captions[c]));
        for (int nRow : {1, 2, 4, 6, 7, 9})
        {
            GetStatsCell(nRow, c, s, cr);
            m_widths[c + 1] = std::max(m_widths[c + 1], CellTextWidth(pDC, Font(1), s));
        }
    }
    LayOut(rc.left, rc.Width());
    const COLORREF crBack = GetColor(TICKCOLOR_BG);
    for (int nRow = 0, y = rc.top; nRow < 10; ++nRow, y += r)
    {
        if (y + r > rc.bottom + 1)
            break;
        auto cell = [&](int c) {
            // The last column reaches to the right edge, so its right-aligned text takes in the
            // pixels left over by the whole-number gap.
            return CRect(m_lefts[c], y, std::min<int>(c == 3 ? rc.right : m_lefts[c] + m_widths[c], rc.right), y + r);
        };
        // A label number of 0 marks the two caption rows, which have nothing in the label column.
        if (labels[nRow] != 0)
            DrawCellText(pDC, Font(0), cell(0), TickString(labels[nRow]), GetColor(TICKCOLOR_TEXT), crBack, DT_LEFT,
                         "\xb0\xea...");
        for (int c = 0; c < 3; ++c)
        {
            if (nRow == 0 || nRow == 5)
                DrawCellText(pDC, Font(0), cell(c + 1), TickString(captions[c]), GetColor(TICKCOLOR_TEXT), crBack,
                             DT_RIGHT, "\xb0\xea...");
            else
            {
                GetStatsCell(nRow, c, s, cr);
                DrawCellText(pDC, Font(1), cell(c + 1), s, cr, crBack, DT_RIGHT, "9...");
            }
        }
    }
}

// --- emerging board

void CTickBATableWnd::DrawEmerging(CDC* pDC, const CRect& rcAll)
{
    CStockKey* pKey = GetStockKey();
    CTickModeData* pMode = GetTickModeData();
    CRect rc(rcAll);
    // The bar stays visible but disabled when all cards fit, so its visibility is tested as well
    // as m_bScroll.
    if (m_bScroll || (m_scroll.m_hWnd != NULL && m_scroll.IsWindowVisible()))
        rc.right -= kBarWidth + 2;
    const int nText = GetTextLine(pDC), nDigit = GetDigitLine(pDC);
    const int r = std::max(nText, nDigit);
    if (r <= 0)
        return;
    const COLORREF crBack = GetColor(TICKCOLOR_BG);
    CString s;
    if (pMode->GetActiveLayout() <= 3)
    {
        // Inner and outer shares of the traded volume.
        const INT32 nIn = pKey->GetField(14), nOut = pKey->GetField(15);
        double dIn = 0, dOut = 0;
        CString strIn = "0.00%", strOut = "0.00%";
        // Both volumes must be present, not negative and not both zero; otherwise the division is
        // skipped and 0.00% is shown on either side.
        if (nIn != kNone && nOut != kNone && nIn >= 0 && nOut >= 0 && (double)nIn + nOut > 0)
        {
            // 300 and 100 give 75.00% and 25.00%. The sum is formed as double because two INT32
            // values can exceed the range, and taking the second share as the remainder makes both
            // add up to 100.
            dIn = 100.0 * nIn / ((double)nIn + nOut);
            dOut = 100.0 - dIn;
            strIn.Format("%.2f%%", dIn);
            strOut.Format("%.2f%%", dOut);
        }
        const int wIn = CellTextWidth(pDC, Font(0), TickString(39090)) + CellTextWidth(pDC, Font(1), strIn) + 2;
        const int wOut = CellTextWidth(pDC, Font(0), TickString(39091)) + CellTextWidth(pDC, Font(1), strOut) + 2;
        // The bar takes what the two texts leave but at least 30 pixels, so in a narrow pane the
        // right-hand percentage is cut at the edge.
        const int nBar = std::max(30, rc.Width() - wIn - wOut - 4);
        const int y = rc.top;
        const COLORREF crDown = GetColor(TICKCOLOR_DOWN), crUp = GetColor(TICKCOLOR_UP);
        int x = rc.left;
        DrawCellText(pDC, Font(0), CRect(x, y, x + wIn, y + r), TickString(39090), crDown, crBack, DT_LEFT, NULL);
        DrawCellText(pDC, Font(1), CRect(x, y, x + wIn, y + r), strIn, crDown, crBack, DT_RIGHT, "9..");
        x += wIn + 2;
        DrawPercentBar(pDC, CRect(x, y + 2, x + nBar, y + r - 2), crDown, dIn, crUp, dOut, GetColor(TICKCOLOR_TEXT),
                       FALSE);
        x += nBar + 2;
        DrawCellText(pDC, Font(0), CRect(x, y, x + wOut, y + r), TickString(39091), crUp, crBack, DT_LEFT, NULL);
        DrawCellText(pDC, Font(1), CRect(x, y, std::min<int>(x + wOut, rc.right), y + r), strOut, crUp, crBack,
                     DT_RIGHT, "9..");
        rc.top += r;
    }
    // The best quote: captions over values.
    static const int items[4] = {17, 22, 27, 32};
    static const UINT captions[4] = {39007, 39011, 39008, 39012};
    const int nQuarter = rc.Width() / 4;
    for (int c = 0; c < 4; ++c)
    {
        const int x = rc.left + c * nQuarter;
        // The last quarter runs to the edge and takes the remainder of the division: 203 pixels
        // give 50, 50, 50 and 53.
        const int xr = c == 3 ? rc.right : x + nQuarter;
        DrawCellText(pDC, Font(0), CRect(x, rc.top, xr, rc.top + nText), TickString(captions[c]),
                     GetColor(TICKCOLOR_TEXT), crBack, DT_RIGHT, "\xb0\xea...");
        const INT32 v = pKey->GetField(items[c]);
        const CRect rcValue(x, rc.top + nText, xr, rc.top + nText + nDigit);
        s = "--";
        // Columns 0 and 2 are prices, where 0 means none; columns 1 and 3 are volumes, where 0 is
        // a real value.
        if (c % 2 == 0)
        {
            if (v != 0 && v != kNone)
                pKey->GetFieldString(items[c], s, 0);
            PriceCell(pDC, rcValue, v, s);
        }
        else
        {
            if (v != kNone)
                FormatStockVolumeField(pKey, s, (double)v, 51);
            DrawCellText(pDC, Font(1), rcValue, s, GetColor(TICKCOLOR_NORMAL), crBack, DT_RIGHT, "9...");
        }
    }
    rc.top += nText + nDigit;
    // The broker cards from the scroll position on.
    const int nCard = nText + nDigit + r;
    const int nHalf = rc.Width() / 2;
    for (int side = 0; side < 2; ++side)
    {
        const int x = rc.left + side * nHalf;
        const int xr = side == 0 ? x + nHalf - 1 : rc.right;
        int y = rc.top;
        for (int i = m_nPos; i < m_brokers.GetCount(side); ++i, y += nCard)
        {
            // Only whole cards are drawn, in line with the count of visible lines in UpdateScroll.
            if (y + nCard > rc.bottom + 1)
                break;
            const CParticipantRow* pRow = m_brokers.GetRow(side, i);
            // Adding the side shifts the alternation by one, so cards next to each other differ in
            // colour as well as those above each other.
            const BOOL bOdd = (i + side) % 2 != 0;
            const CRect rcCard(x, y, xr, y + nCard);
            const COLORREF crFill = GetColor(bOdd ? TICKCOLOR_BROKER_BG2 : TICKCOLOR_BROKER_BG1);
            pDC->FillSolidRect(rcCard, crFill);
            CBrush frame(GetColor(bOdd ? TICKCOLOR_BROKER_FRAME2 : TICKCOLOR_BROKER_FRAME1));
            pDC->FrameRect(rcCard, &frame);
            const CRect rc1(x + 2, y, xr - 2, y + nText);
            s.Format("%d", pRow->GetQuantity());
            const int wCode = CellTextWidth(pDC, Font(0), pRow->GetIdentifier()), wSize = CellTextWidth(pDC, Font(1), s);
            DrawCellText(pDC, Font(0), rc1, pRow->GetIdentifier(), GetColor(TICKCOLOR_TEXT), crFill, DT_LEFT, "\xb0\xea...");
            // Both texts share one line from opposite ends, so the quantity is left out unless 2
            // pixels remain between them. On a width of 100, a text of 60 leaves room for a
            // quantity of up to 38.
            if (wCode + wSize + 2 <= rc1.Width())
                DrawCellText(pDC, Font(1), rc1, s, GetColor(TICKCOLOR_TEXT), crFill, DT_RIGHT, "9...");
            DrawCellText(pDC, Font(0), CRect(x + 2, y + nText, xr - 2, y + nText + nDigit), pRow->GetInfo1(),
                         GetColor(TICKCOLOR_TEXT), crFill, DT_LEFT, "\xb0\xea...");
            DrawCellText(pDC, Font(1), CRect(x + 2, y + nText + nDigit, xr - 2, y + nCard), pRow->GetInfo2(),
                         GetColor(TICKCOLOR_TEXT), crFill, DT_LEFT, "9...");
        }
    }
}

// --- Hong Kong queue

void CTickBATableWnd::DrawQueue(CDC* pDC, const CRect& rcAll)
{
    CStockKey* pKey = GetStockKey();
    CRect rc(rcAll);
    // Tested by visibility and not by m_bScroll, because the bar also takes up its space while it
    // is disabled.
    if (m_scroll.m_hWnd != NULL && m_scroll.IsWindowVisible())
        rc.right -= kBarWidth + 2;
    const int r = std::max(GetTextLine(pDC), GetDigitLine(pDC));
    if (r <= 0)
        return;
    const COLORREF crBack = GetColor(TICKCOLOR_BG), crText = GetColor(TICKCOLOR_TEXT);
    static const UINT captions[4] = {39007, 39011, 39008, 39012};
    const int nQuarter = rc.Width() / 4;
    for (int c = 0; c < 4; ++c)
        DrawCellText(pDC, Font(0), CRect(rc.left + c * nQuarter + 2, rc.top, rc.left + (c + 1) * nQuarter - 2, rc.top + r),
                     TickString(captions[c]), crText, crBack, DT_RIGHT, "\xb0\xea...");
    const int nTop = rc.top + r;
    const int nHalf = rc.Width() / 2;
    CPtrArray* pNames = CStockKey::GetInfoArray(7);
    CString s;
    // Lines of the levels, both sides aligned on the taller level; from the scroll position on.
    int nLine = 0;
    for (size_t nLevel = 0; nLevel < m_maxBrokers.size(); ++nLevel)
    {
        // Same count as in UpdateScroll; nLine holds the lines of the levels before this one.
        const int nLines = m_maxBrokers[nLevel] + 2;
        for (int side = 0; side < 2; ++side)
        {
            const int x = rc.left + side * nHalf, xr = side == 0 ? x + nHalf - 2 : rc.right;
            const int nHalfSide = (xr - x) / 2;
            const BOOL bOdd = (nLevel + side) % 2 != 0;
            const COLORREF crFill = GetColor(bOdd ? TICKCOLOR_BROKER_BG2 : TICKCOLOR_BROKER_BG1);
            const int nBrokers = m_queue.GetBrokerCount((int)nLevel, side);
            // Level line, caption line and one line a broker (the block spans the taller side).
            for (int l = 0; l < nLines; ++l)
            {
                const int nRow = nLine + l - m_nPos;
                if (nRow < 0)
                    continue;
                const int y = nTop + nRow * r;
                if (y + r > rc.bottom + 1)
                    break;
                const CRect rcLine(x, y, xr, y + r);
                if (l == 0)
                {
                    // The call fills the text and also returns the raw price, which PriceCell
                    // needs for the colour.
                    const INT32 nPrice = m_queue.GetPriceString(pKey, (int)nLevel, side, s);
                    PriceCell(pDC, CRect(x, y, x + nHalfSide, y + r), nPrice, s);
                    const INT32 nQty = m_queue.GetQuantityString((int)nLevel, side, s);
                    if (nQty != kNone)
                        FormatStockVolumeField(pKey, s, (double)nQty, 72);
                    DrawCellText(pDC, Font(1), CRect(x + nHalfSide, y, xr, y + r), s, GetColor(TICKCOLOR_NORMAL),
                                 crBack, DT_RIGHT, "9...");
                    continue;
                }
                pDC->FillSolidRect(rcLine, crFill);
                if (l == 1)
                {
                    DrawCellText(pDC, Font(0), CRect(x + 2, y, x + nHalfSide, y + r), TickString(47353), crText, crFill,
                                 DT_LEFT, "\xb0\xea...");
                    DrawCellText(pDC, Font(0), CRect(x + nHalfSide, y, xr - 2, y + r), TickString(47354), crText, crFill,
                                 DT_LEFT, "\xb0\xea...");
                    continue;
                }
                const int b = l - 2;
                // The shorter side has its lines filled with the block colour but no text, so both
                // blocks end at the same height.
                if (b >= nBrokers)
                    continue;
                const INT32 nNumber = m_queue.GetBroker((int)nLevel, side, b);
                if (nNumber == kNone)
                    continue;
                s.Format("%04d", nNumber);
                DrawCellText(pDC, Font(1), CRect(x + 2, y, x + nHalfSide, y + r), s, crText, crFill, DT_LEFT, "9...");
                for (int n = 0; pNames != NULL && n < pNames->GetSize(); ++n)
                {
                    const CStringArray* pRow = static_cast<const CStringArray*>(pNames->GetAt(n));
                    if (pRow == NULL || pRow->GetSize() < 3)
                        continue;
                    // The ends of a range are compared as numbers and both belong to it. The first
                    // matching entry is taken; a broker without one is shown with its number
                    // alone.
                    const int nFirst = atoi(pRow->GetAt(0)), nLast = atoi(pRow->GetAt(1));
                    if (nNumber >= nFirst && nNumber <= nLast)
                    {
                        DrawCellText(pDC, Font(0), CRect(x + nHalfSide, y, xr - 2, y + r), pRow->GetAt(2), crText,
                                     crFill, DT_LEFT, "\xb0\xea...");
                        break;
                    }
                }
            }
            // The block's border.
            const int nFirstRow = std::max(0, nLine + 1 - m_nPos), nEndRow = nLine + nLines - m_nPos;
            if (nEndRow > nFirstRow)
            {
                CRect rcBlock(x, nTop + nFirstRow * r, xr, std::min<int>(nTop + nEndRow * r, rc.bottom));
                CBrush frame(GetColor(bOdd ? TICKCOLOR_BROKER_FRAME2 : TICKCOLOR_BROKER_FRAME1));
                if (rcBlock.top < rcBlock.bottom)
                    pDC->FrameRect(rcBlock, &frame);
            }
        }
        nLine += nLines;
    }
}

// --- bonds

void CTickBATableWnd::DrawBond(CDC* pDC, const CRect& rcAll)
{
    CStockKey* pKey = GetStockKey();
    CRect rc(rcAll);
    if (m_scroll.m_hWnd != NULL && m_scroll.IsWindowVisible())
        rc.right -= kBarWidth + 2;
    const int nText = GetTextLine(pDC), nDigit = GetDigitLine(pDC);
    const int r = std::max(nText, nDigit);
    if (r <= 0)
        return;
    const COLORREF crBack = GetColor(TICKCOLOR_BG), crText = GetColor(TICKCOLOR_TEXT);
    const int nHalf = rc.Width() / 2;
    const int nCell = nText + nDigit + 2;
    CString s;
    for (int side = 0; side < 2; ++side)
    {
        const int x = rc.left + side * nHalf, xr = (side == 0 ? x + nHalf : (int)rc.right) - 4;
        int nTotal = 0;
        // The total covers all rows of the side, not just the visible ones, and counts a negative
        // quantity as 0.
        for (int i = 0; i < m_brokers.GetCount(side); ++i)
            nTotal += std::max(0, (int)m_brokers.GetRow(side, i)->GetQuantity());
        const CString strHead = TickString(39109) + "/" + TickString(side == 0 ? 39007 : 39008);
        const int wHead = CellTextWidth(pDC, Font(0), strHead);
        DrawCellText(pDC, Font(0), CRect(x, rc.top, std::min(x + wHead, xr), rc.top + r), strHead, crText, crBack,
                     DT_LEFT, "\xb0\xea...");
        s.Format("%d", nTotal);
        DrawCellText(pDC, Font(1), CRect(std::min(x + wHead + 2, xr), rc.top, xr, rc.top + r), s, crText, crBack,
                     DT_RIGHT, "9...");
        int y = rc.top + r;
        for (int i = m_nPos; i < m_brokers.GetCount(side); ++i, y += nCell)
        {
            if (y + nCell > rc.bottom + 1)
                break;
            const CParticipantRow* pRow = m_brokers.GetRow(side, i);
            const BOOL bOdd = (i + side) % 2 != 0;
            const COLORREF crFill = GetColor(bOdd ? TICKCOLOR_BROKER_BG2 : TICKCOLOR_BROKER_BG1);
            const CRect rcCard(x, y, xr, y + nCell);
            pDC->FillSolidRect(rcCard, crFill);
            CBrush frame(GetColor(bOdd ? TICKCOLOR_BROKER_FRAME2 : TICKCOLOR_BROKER_FRAME1));
            pDC->FrameRect(rcCard, &frame);
            // The identifier stands in for a row without a name.
            const CString strName = pRow->GetName().IsEmpty() ? pRow->GetIdentifier() : pRow->GetName();
            DrawCellText(pDC, Font(0), CRect(x + 2, y + 1, xr - 2, y + 1 + nText), strName, crText, crFill, DT_LEFT,
                         "\xb0\xea...");
            s.Empty();
            // A missing or zero price leaves the text empty, so its width is 0 and the quantity
            // has the line to itself.
            if (pRow->GetPrice() != kNone && pRow->GetPrice() != 0)
                pKey->GetPriceString(pRow->GetPrice(), s, 0);
            CString strSize;
            strSize.Format("%d", pRow->GetQuantity());
            const CRect rc2(x + 2, y + 1 + nText, xr - 2, y + 1 + nText + nDigit);
            const int wPrice = CellTextWidth(pDC, Font(1), s), wSize = CellTextWidth(pDC, Font(1), strSize);
            COLORREF crPrice = crText, crPriceBk = crFill;
            GetPriceColors(GetFrameColorSet(this), pKey, pRow->GetPrice(), crPrice, crPriceBk);
            // A price background equal to that of the pane is replaced by the card colour, so the
            // price does not punch a hole into the card; any other background is painted.
            const BOOL bLimit = crPriceBk != crBack;
            DrawCellText(pDC, Font(1), CRect(rc2.left, rc2.top, std::min<int>(rc2.left + wPrice, rc2.right), rc2.bottom),
                         s, crPrice, bLimit ? crPriceBk : crFill, DT_LEFT, "9...", bLimit);
            // The quantity is dropped when it would come closer than 2 pixels to the price on the
            // same line.
            if (wPrice + wSize + 2 <= rc2.Width())
                DrawCellText(pDC, Font(1), rc2, strSize, crText, crFill, DT_RIGHT, "9...");
        }
    }
}

// --- message

void CTickBATableWnd::DrawMessage(CDC* pDC, const CRect& rcClient)
{
    CTickModeData* pMode = GetTickModeData();
    CFontEntry* pFont = pMode->GetLargerFont(1);
    if (pFont == NULL)
        return;
    CRect rc(rcClient);
    rc.DeflateRect(1, 1);
    // The device context belongs to the caller, so the font and both colours are remembered and
    // put back in reverse order after the text is drawn.
    CFont* pOld = pDC->SelectObject(pFont->GetFont());
    const COLORREF crOld = pDC->SetTextColor(GetColor(TICKCOLOR_BA_TITLE));
    const COLORREF crBk = pDC->SetBkColor(GetColor(TICKCOLOR_BG));
    pDC->DrawText(GetMessageText(), rc, DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SetBkColor(crBk);
    pDC->SetTextColor(crOld);
    pDC->SelectObject(pOld);
}
