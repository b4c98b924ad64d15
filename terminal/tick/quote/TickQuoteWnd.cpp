/*
 * Draws the quote pane of one symbol: captioned field values in a two-half grid, an in/out
 * percentage bar, price levels and broker quotes, arranged by symbol type. Notifications request
 * data for the current symbol, reload m_brokers where the type uses it, and ask for a repaint.
 * Painting goes through DrawContent, which picks a layout and stacks sections downwards, adding
 * the height that each section reports. Grid and price levels share m_widths, m_lefts and m_nGap,
 * so the order is ResetWidths, the Measure methods, FitColumns, then the Draw methods. GetItemText
 * supplies the same text for measuring and drawing, which keeps the two in step.
 */
#include "TickQuoteWnd.h"

#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FieldColor.h"
#include "FontEntry.h"
#include "FontMgr.h"
#include "Lookups.h"
#include "QuoteNotice.h"
#include "StockFields.h"
#include "TickModeData.h"
#include "TickQuoteCells.h"
#include "ValueFormat.h"
#include "ovStock.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNCREATE(CTickQuoteWnd, CTickChildWnd)

namespace {

// Marks a field that has no value. It has to be tested before arithmetic or sign checks, since it
// is an ordinary INT32 to the compiler.
const INT32 kNone = OVSTOCK_NOVALUE;

// Item lists: left and right halves of a grid.
const int kList1L[] = {48, 78, 79, 8, 9, 77};
// Entries at the same index share a row, so 48 stands beside 47 and 78 beside 51. Moving an item
// in one list alone changes the pairing of the rows.
const int kList1R[] = {47, 51, 52, 13, 6, 7};
const int kIdx2L[] = {56, 57, 58, 40, 42, 97};
const int kIdx2R[] = {96, 14, 15, 117, 118, 119};
const int kIdx4L[] = {54, 55, 58, 56, 57, 59};
const int kIdx4R[] = {14, 15, 65, 61, 62, 60};
const int kIdx11L[] = {54, 55, 58, 56, 57, 40};
const int kIdx11R[] = {14, 15, 65, 61, 62, 42};
// The futures lists have ten rows. DrawContent tests for that number to choose the space above the
// in/out bar, so adding or removing a row here also changes that spacing.
const int kFut6L[] = {48, 78, 79, 66, 8, 9, 77, 40, 41, 117};
const int kFut9L[] = {48, 78, 79, 114, 8, 9, 77, 40, 41, 117};
const int kFut6R[] = {47, 51, 52, 13, 37, 6, 7, 42, 43, 118};
const int kSpotL[] = {48, 78, 79, 8};
const int kSpotR[] = {47, 6, 7, 9};
const int kT8L[] = {48, 78, 79, 66, 8, 9, 77};
const int kT8R[] = {47, 51, 52, 13, 37, 6, 7};
const int kT13L[] = {48, 49, 78, 79, 66, 8, 9, 77};
const int kT13R[] = {47, 50, 51, 52, 13, 37, 6, 7};
const int kT16L[] = {48, 78, 79, 8, 9, 77, 22};
const int kT16R[] = {47, 51, 52, 13, 6, 7, 32};
const int kT17L[] = {48, 49, 78, 79, 104, 8, 9, 77};
const int kT17R[] = {47, 50, 99, 51, 52, 13, 6, 7};
const int kT19L[] = {48, 78, 79, 8};
const int kT19R[] = {9, 47, 6, 7};

// Points into the constant arrays above and owns nothing, so it can be copied freely. nRows counts
// rows, not items: six rows hold twelve items.
struct ItemList
{
    const int* pLeft;
    const int* pRight;
    int nRows;
};

// Both arrays must have the same N, so lists of unequal length fail to compile instead of being
// read past their end.
template <int N> ItemList List(const int (&l)[N], const int (&r)[N])
{
    return ItemList{l, r, N};
}

BOOL IsIn(int n, std::initializer_list<int> set)
{
    return std::find(set.begin(), set.end(), n) != set.end();
}

// Items treated as prices: GetItemText shows a zero as "--" and DrawItemValue colours them with
// GetPriceColors. Item 48 is a price too, but both methods name it separately because it also
// carries a mark.
BOOL IsPriceItem(int n)
{
    return (n >= 6 && n <= 9) || (n >= 17 && n <= 21) || (n >= 27 && n <= 31) || n == 49 || n == 50 || n == 77;
}

// These items go through FormatStockVolumeField, where a zero is a real amount and only a missing
// value becomes "--".
BOOL IsVolumeItem(int n)
{
    return (n >= 13 && n <= 16) || (n >= 22 && n <= 26) || (n >= 32 && n <= 36) || n == 51 || n == 52 ||
           (n >= 61 && n <= 65) || n == 73 || n == 75;
}

// Sell-side items are painted in the down colour, buy-side ones in the up colour. Some are volume
// items as well, such as 14 and 62: that set decides the format, this one the colour.
BOOL IsSellCount(int n)
{
    return IsIn(n, {14, 42, 43, 54, 57, 60, 62, 74, 118});
}

BOOL IsBuyCount(int n)
{
    return IsIn(n, {15, 40, 41, 55, 56, 59, 61, 72, 117});
}

BOOL HasValue(INT32 v)
{
    return v != kNone;
}

// The first list of a symbol type (the index types share type 2's).
ItemList FirstList(int nType, int nSubType)
{
    switch (nType)
    {
    case 6: return List(kFut6L, kFut6R);
    case 9: return List(kFut9L, kFut6R);
    case 7: case 10: case 14: return List(kSpotL, kSpotR);
    case 8: return List(kT8L, kT8R);
    case 13: case 18: return List(kT13L, kT13R);
    case 16: return List(kT16L, kT16R);
    case 17: return List(kT17L, kT17R);
    case 19: return List(kT19L, kT19R);
    case 15: return nSubType == 1 || nSubType == 2 ? List(kList1L, kList1R) : List(kList1L, kList1R);
    default: return List(kList1L, kList1R);
    }
}

// Used by the index layout for the grid below the in/out bar. Types 2 and 11 have their own lists;
// the remaining types share one.
ItemList SecondList(int nType)
{
    switch (nType)
    {
    case 2: return List(kIdx2L, kIdx2R);
    case 11: return List(kIdx11L, kIdx11R);
    default: return List(kIdx4L, kIdx4R);
    }
}

// Captions by item; 0 for none. Items 56 and 57 of the market index join two strings.
UINT CaptionID(int nItem, int nType)
{
    switch (nItem)
    {
    case 6: return 40008;
    case 7: return 39004;
    case 8: return 39005;
    case 9: return 39010;
    case 13: return 39013;
    case 14: return 39017;
    case 15: return 39019;
    case 17: case 49: return 39007;
    case 22: return 39011;
    case 27: case 50: return 39008;
    case 32: return 39012;
    case 37: return 39020;
    case 40: case 72:
        // The type changes the caption, not the field: item 40 is captioned 39021 for type 4,
        // 39022 for types 6 and 9, 39011 for type 11 and 39023 otherwise.
        return nType == 4 ? 39021 : (nType == 6 || nType == 9) ? 39022 : nType == 11 ? 39011 : 39023;
    case 41: return 39024;
    case 42: case 74:
        return nType == 4 ? 39025 : (nType == 6 || nType == 9) ? 39026 : nType == 11 ? 39012 : 39027;
    case 43: return 39028;
    case 47: return 39029;
    case 48: return IsIn(nType, {2, 3, 4, 8, 11}) ? 39030 : 39001;
    case 51: return 39031;
    case 52: return 39006;
    case 54: return 39032;
    case 55: return 39033;
    case 56: return 39034;
    case 57: return 39037;
    case 58: return 39040;
    case 59: return 39036;
    case 60: return 39039;
    case 61: return 39041;
    case 62: return 39042;
    case 65: return 39043;
    case 66: return 39044;
    case 77: return 40006;
    case 78: return 39045;
    case 79: return 39046;
    case 96: return 39047;
    case 97: return 39048;
    case 99: return 39049;
    case 104: return 39078;
    case 114: return 39079;
    case 117: return 39080;
    case 118: return 39082;
    case 119: return 39084;
    case 130: return 43344;
    case 186: return 39085;
    default: return 0;
    }
}

// "%.0f" from 10, "%.2f" from 0.1, else "%.4f": an order total in ten-thousand lots.
CString TenThousandLots(INT32 nValue)
{
    // Fewer decimals as the amount grows: 250000 gives 25 and prints "25", 12345 gives 1.2345 and
    // prints "1.23", 500 gives 0.05 and prints "0.0500". A negative value falls through to four
    // decimals.
    const double d = nValue * 0.0001;
    CString s;
    s.Format(d >= 10 ? "%.0f" : d >= 0.1 ? "%.2f" : "%.4f", d);
    return s;
}

} // namespace

CTickQuoteWnd::CTickQuoteWnd() : m_nGap(5)
{
    ResetWidths();
}

CTickQuoteWnd::~CTickQuoteWnd()
{
}

// Must run before a new set of columns is measured: the Measure methods only widen m_widths, so
// widths of an earlier section or symbol would otherwise persist.
void CTickQuoteWnd::ResetWidths()
{
    std::fill(m_widths, m_widths + 4, 0);
    std::fill(m_lefts, m_lefts + 4, 0);
    std::fill(m_bondWidths, m_bondWidths + 6, 0);
    m_nGap = 5;
}

// Kind 0 is the font for captions and names, kind 1 the one for digits. Measuring and drawing a
// cell must ask for the same kind.
CFontEntry* CTickQuoteWnd::Font(int nKind) const
{
    return GetTickModeFont(GetTickModeData(), nKind);
}

// ---------------------------------------------------------------------------------------------
// Symbol type

int CTickQuoteWnd::GetQuoteTickSeries() const
{
    // Returns the tick series this pane needs besides series 1, or -1 for none. Series 5 goes with
    // the index types and type 15, series 9 with the two types that show broker quotes.
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return -1;
    const int nType = pKey->GetSymbolType();
    if (IsIn(nType, {2, 3, 4, 11, 15}))
        return 5;
    if (nType == 12 || nType == 27)
        return 9;
    return -1;
}

BOOL CTickQuoteWnd::IsQuoteSupported() const
{
    // DrawContent asks this first and leaves the content blank on FALSE, which is also the answer
    // when no symbol is set.
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return FALSE;
    const int nType = pKey->GetSymbolType();
    return !(nType == 5 || (nType >= 20 && nType <= 25) || nType == 28);
}

int CTickQuoteWnd::GetLayoutKind() const
{
    // Maps the symbol type to the sequence of sections in DrawContent. Type 15 depends on its sub
    // type: 1 and 2 are laid out as an index, others as a plain grid. LayoutNone draws no section.
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return LayoutNone;
    const int nType = pKey->GetSymbolType();
    const int nSub = pKey->GetSubType();
    switch (nType)
    {
    case 7: case 8: case 10: case 14: case 17: case 18: case 19: case 26: return LayoutPlain;
    case 15: return nSub == 1 || nSub == 2 ? LayoutIndex : LayoutPlain;
    case 13: return LayoutPlainBar;
    case 2: case 3: case 4: case 11: return LayoutIndex;
    case 1: case 6: case 9: return LayoutDepth;
    case 12: return LayoutEmerging;
    case 16: return LayoutGeneral;
    case 27: return LayoutBond;
    default: return LayoutNone;
    }
}

// Asks for the participant rows that types 12 and 27 display. The kind requested here has to match
// the one OnDataNotify accepts and LoadBrokerQuotes loads, or arriving rows would not be shown.
void CTickQuoteWnd::SubscribeInfo(CStockKey* pKey)
{
    if (pKey == NULL)
        return;
    const int nType = pKey->GetSymbolType();
    if (nType == 12)
        pKey->AddInfoData(CParticipantRow::KIND_BROKER);
    else if (nType == 27)
        pKey->AddInfoData(CParticipantRow::KIND_BOND_DEALER);
}

// Other types leave m_brokers as it is. Rows of an earlier symbol may remain there, but only the
// emerging and bond layouts draw them, and those belong to types 12 and 27.
void CTickQuoteWnd::RefreshBrokerQuotes(CStockKey* pKey)
{
    if (pKey == NULL)
        return;
    const int nType = pKey->GetSymbolType();
    if (nType == 12 || nType == 27)
        LoadBrokerQuotes();
}

void CTickQuoteWnd::LoadBrokerQuotes()
{
    // Emptied before the key is looked up, so that without a symbol no rows of the former one
    // remain.
    m_brokers.Reset();
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return;
    // At most 20 quotes a side are kept; further ones are dropped.
    const int nKind = pKey->GetSymbolType() == 27 ? CParticipantRow::KIND_BOND_DEALER : CParticipantRow::KIND_BROKER;
    m_brokers.Load(pKey, nKind, FALSE);
}

// ---------------------------------------------------------------------------------------------
// Notifications

void CTickQuoteWnd::Repaint()
{
    // Redraws caused by a notification go through here, except the one at sunrise, which
    // invalidates the window directly.
    RepaintOrMark();
}

// Requests the participant data and the extra tick series, then reads what the key already holds,
// so existing rows appear at once and later ones arrive through OnDataNotify.
void CTickQuoteWnd::OnSymbolChanged()
{
    CStockKey* pKey = GetStockKey();
    SubscribeInfo(pKey);
    const int nSeries = GetQuoteTickSeries();
    if (pKey != NULL && nSeries != -1)
        pKey->UpdateTick(nSeries, 0, 0);
    // RefreshBrokerQuotes returns on a null key without touching the rows, hence the separate
    // reset. The repaint below still runs and clears the pane.
    if (pKey != NULL)
        RefreshBrokerQuotes(pKey);
    else
        m_brokers.Reset();
    // The symbol can be set before the window exists; Invalidate needs a valid handle.
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickQuoteWnd::OnShow(BOOL bShown)
{
    // Being shown again is handled like a new symbol: data is requested and the broker rows are
    // reloaded. Hiding does nothing.
    if (bShown)
        OnSymbolChanged();
}

void CTickQuoteWnd::RefreshNow()
{
    // Both helpers accept a null key, so no test is needed here. The rows are reloaded before the
    // base class does its own refresh.
    CStockKey* pKey = GetStockKey();
    SubscribeInfo(pKey);
    RefreshBrokerQuotes(pKey);
    CTickChildWnd::RefreshNow();
}

void CTickQuoteWnd::OnDataNotify(const CQuoteNotice& notice, BOOL bChanged)
{
    // Notices without a change are dropped before any other work.
    if (!bChanged)
        return;
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
    {
        // With no symbol DrawContent draws nothing, so this repaint clears the old content.
        Repaint();
        return;
    }
    const int nSeries = GetQuoteTickSeries();
    const int nKind = notice.Kind();
    switch (nKind)
    {
    case KNN_EXCHANGECHANGE:
    case KNN_EXCHANGESYMBOLCHANGE:
        // The requests are repeated for the current symbol. This branch asks for no repaint
        // itself.
        SubscribeInfo(pKey);
        if (nSeries != -1)
            pKey->UpdateTick(nSeries, 0, 0);
        break;
    case KNN_SUNRISE:
        SubscribeInfo(pKey);
        RefreshBrokerQuotes(pKey);
        // At once, also while a splitter is dragged.
        if (m_hWnd != NULL)
            Invalidate(FALSE);
        break;
    case KNN_SYMBOLCHANGE:
    case KNN_TICKCHANGE:
    case KNN_SYMBOLTICKLISTCHANGE:
    {
        // True when series 1 or the quote has changed, the data behind the grid. Together with the
        // extra series below it decides whether a notice is worth a repaint.
        const BOOL bHead = pKey->IsTickUpdated(1) || pKey->IsQuoteUpdated();
        if (nSeries == -1)
        {
            // Types without an extra series repaint on every symbol or tick change; a tick list
            // change counts only if series 1 or the quote was updated.
            if (nKind != KNN_SYMBOLTICKLISTCHANGE || bHead)
                Repaint();
            break;
        }
        const BOOL bSeries = pKey->IsTickUpdated(nSeries);
        // Series 9 belongs to types 12 and 27. The rows must be reloaded before the repaint,
        // because painting reads m_brokers and not the key.
        if (bSeries && nSeries == 9)
            LoadBrokerQuotes();
        if (bHead || bSeries)
            Repaint();
        break;
    }
    case KNN_INFODATACHANGE:
    {
        const int nInfo = notice.DataType();
        const int nType = pKey->GetSymbolType();
        // The kind must fit the symbol type: broker rows for type 12, bond dealer rows for type
        // 27. Other info data does not concern this pane.
        if ((nInfo == CParticipantRow::KIND_BROKER && nType == 12) ||
            (nInfo == CParticipantRow::KIND_BOND_DEALER && nType == 27))
        {
            LoadBrokerQuotes();
            Repaint();
        }
        break;
    }
    default:
        break;
    }
}

// ---------------------------------------------------------------------------------------------
// Painting

void CTickQuoteWnd::Draw(CDC* pDC)
{
    if (!IsPaneInitialized() || m_hWnd == NULL)
        return;
    DrawBuffered(pDC, [this](CDC* pTarget, const CRect& rcClient, const CRect& rcClip) {
        CRect rcContent(rcClient);
        // One pixel is left free on each side of the client area. If the clip touches nothing but
        // that border, no content is drawn.
        rcContent.DeflateRect(1, 1);
        if (CRect().IntersectRect(rcClip, rcContent))
            DrawContent(pTarget, rcContent, rcClip);
    });
}

void CTickQuoteWnd::PrintDraw(CDC* pDC, int)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    // The background is filled before the pane state is checked, so an uninitialized pane prints
    // as an empty area. Drawing is direct, without the buffer that Draw uses, and the whole client
    // area serves as the clip.
    pDC->FillSolidRect(rcClient, GetColor(TICKCOLOR_BG));
    if (!IsPaneInitialized())
        return;
    CRect rcContent(rcClient);
    rcContent.DeflateRect(1, 1);
    DrawContent(pDC, rcContent, rcClient);
}

int CTickQuoteWnd::GetRowHeight(CDC* pDC) const
{
    // Captions and digits share a row, so the taller font sets its height. Callers treat a result
    // of zero or less as a reason to draw nothing, since rows could not advance.
    return std::max(GetFontHeight(pDC, 0, FALSE, TRUE), GetFontHeight(pDC, 1, FALSE, TRUE));
}

// Turns the measured widths in m_widths into final widths, a gap and left edges for four columns
// between nLeft and nRight. It overwrites the measured widths, so a second call with another gap
// needs a new measurement.
void CTickQuoteWnd::FitColumns(int nLeft, int nRight, int nGap)
{
    const int nWidth = nRight - nLeft;
    int nSum = 0, nMax = 0;
    for (int w : m_widths)
    {
        nSum += w;
        nMax = std::max(nMax, w);
    }
    m_nGap = nGap;
    // Too narrow even for the measured widths: they stay as they are. Four columns of 60 with gaps
    // of 5 need 255; in a width of 240 the last one starts at 195 and the drawing methods cut it
    // at 240.
    if (nSum + 3 * nGap >= nWidth)
    {
        // The right-hand columns are clipped.
    }
    else if (nWidth < 3 * nGap + 4 * nMax)
    {
        // Columns wider than the share keep their width; the others share the rest.
        int nAvail = nWidth - 3 * nGap;
        // Example: widths 30, 70, 30, 40 in 200 with gaps of 5 leave 185, a share of 46. 70
        // exceeds it and is fixed, leaving 115 for three, a share of 38. 40 is fixed next, leaving
        // 75 for two, a share of 37. The result is 37, 70, 37, 40, with left edges 0, 42, 117 and
        // 159.
        BOOL fixed[4] = {};
        int nFree = 4;
        // Fixing a wide column lowers the share of the others, which may put another one above it,
        // so the test is repeated. Each further pass needs a newly fixed column, which limits the
        // loop to five passes.
        for (;;)
        {
            const int nShare = nFree > 0 ? nAvail / nFree : 0;
            BOOL bChanged = FALSE;
            for (int i = 0; i < 4; ++i)
                if (!fixed[i] && m_widths[i] > nShare)
                {
                    fixed[i] = TRUE;
                    nAvail -= m_widths[i];
                    --nFree;
                    bChanged = TRUE;
                }
            if (!bChanged)
            {
                for (int i = 0; i < 4; ++i)
                    if (!fixed[i])
                        m_widths[i] = nShare;
                break;
            }
        }
    }
    else
    {
        // Enough room for four equal columns: all take the widest measure and the surplus goes
        // into the gaps. With a maximum of 70 in a width of 400 the gap is (400 - 280) / 3 = 40,
        // and the columns start at 0, 110, 220 and 330.
        std::fill(m_widths, m_widths + 4, nMax);
        m_nGap = (nWidth - 4 * nMax) / 3;
    }
    for (int i = 0, x = nLeft; i < 4; ++i)
    {
        m_lefts[i] = x;
        x += m_widths[i] + m_nGap;
    }
}

// Widens m_widths to hold these rows: columns 0 and 1 are caption and value of the left half, 2
// and 3 those of the right half. Because it never narrows a column, several calls in a row give
// widths that suit all the measured rows.
void CTickQuoteWnd::MeasureGrid(CDC* pDC, const int* pLeft, const int* pRight, int nRows)
{
    CFontEntry* pText = Font(0);
    CString s;
    for (int i = 0; i < nRows; ++i)
        for (int half = 0; half < 2; ++half)
        {
            const int nItem = (half == 0 ? pLeft : pRight)[i];
            // Item 0 stands for an empty place; DrawGrid passes over it in the same way.
            if (nItem == 0)
                continue;
            m_widths[2 * half] = std::max(m_widths[2 * half], CellTextWidth(pDC, pText, GetItemCaption(nItem)));
            const INT32 v = GetItemText(nItem, s);
            // Item 99 is text and uses the caption font, as in DrawItemValue. The mark width keeps
            // room for arrows and similar signs drawn in the value cell.
            const int w = CellTextWidth(pDC, Font(nItem == 99 ? 0 : 1), s) + GetItemMarkWidth(pDC, nItem, v);
            m_widths[2 * half + 1] = std::max(m_widths[2 * half + 1], w);
        }
}

// Draws the rows into the columns set by FitColumns and returns the height used, which the caller
// adds to its position. Items in pSkip are left blank.
int CTickQuoteWnd::DrawGrid(CDC* pDC, const CRect& rc, const int* pLeft, const int* pRight, int nRows,
                            const int* pSkip, int nSkip)
{
    const int r = GetRowHeight(pDC);
    if (r <= 0)
        return 0;
    int y = rc.top;
    for (int i = 0; i < nRows; ++i)
    {
        // A row may reach one pixel past the bottom; a row needing more is not started, so no row
        // is cut in half.
        if (y + r > rc.bottom + 1)
            break;
        BOOL bAny = FALSE;
        for (int half = 0; half < 2; ++half)
        {
            const int nItem = (half == 0 ? pLeft : pRight)[i];
            if (nItem == 0 || (pSkip != NULL && std::find(pSkip, pSkip + nSkip, nItem) != pSkip + nSkip))
                continue;
            bAny = TRUE;
            const int c = 2 * half;
            // A column that starts beyond the right edge is dropped, and one that crosses it is
            // cut there. This is where columns that FitColumns could not fit get clipped.
            if (m_lefts[c] <= rc.right)
                DrawItemCaption(pDC, CRect(m_lefts[c], y, std::min<int>(m_lefts[c] + m_widths[c], rc.right), y + r),
                                nItem, DT_LEFT, FALSE);
            if (m_lefts[c + 1] <= rc.right)
                DrawItemValue(pDC,
                              CRect(m_lefts[c + 1], y, std::min<int>(m_lefts[c + 1] + m_widths[c + 1], rc.right), y + r),
                              nItem);
        }
        // A row with nothing to draw on either side takes no height. When items 22 and 32, the
        // last row of type 16, are skipped, the grid is six rows high instead of seven.
        if (bAny)
            y += r;
    }
    return y - rc.top;
}

// Stacks the sections of the layout from the top and returns the height they used. y is the top of
// the free area; the lambdas hold it by reference, so rest() gives the space left at the time of
// the call.
int CTickQuoteWnd::DrawContent(CDC* pDC, const CRect& rc, const CRect&)
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL || GetTickModeData() == NULL || !IsQuoteSupported())
        return 0;
    const int nType = pKey->GetSymbolType();
    const int nSub = pKey->GetSubType();
    const int nKind = GetLayoutKind();
    const int r = GetRowHeight(pDC);
    if (r <= 0)
        return 0;
    ItemList first = FirstList(nType, nSub);
    int y = rc.top;
    auto rest = [&]() { return CRect(rc.left, y, rc.right, rc.bottom); };
    // With bMeasure FALSE the columns already in m_widths and m_lefts are used. The depth layout
    // relies on this to align its grid with the price levels beneath.
    auto grid = [&](const ItemList& l, BOOL bMeasure, const int* pSkip = NULL, int nSkip = 0) {
        if (bMeasure)
        {
            ResetWidths();
            MeasureGrid(pDC, l.pLeft, l.pRight, l.nRows);
            FitColumns(rc.left, rc.right, 5);
        }
        y += DrawGrid(pDC, rest(), l.pLeft, l.pRight, l.nRows, pSkip, nSkip);
    };
    // Returns FALSE if a full row does not fit below the spacing; layouts with further sections
    // then stop. The spacing is added to y in either case.
    auto bar = [&](int nSpace) {
        y += nSpace;
        if (y + r > rc.bottom)
            return FALSE;
        y += DrawInOutRow(pDC, CRect(rc.left, y, rc.right, y + r));
        return TRUE;
    };
    switch (nKind)
    {
    case LayoutPlain:
        grid(first, TRUE);
        break;
    case LayoutPlainBar:
        grid(first, TRUE);
        bar(4);
        break;
    case LayoutIndex:
    {
        // The two grids are measured separately, so long values in the second do not move the
        // columns of the first.
        grid(first, TRUE);
        if (!bar(1))
            break;
        // Type 15 takes the second list of type 4.
        grid(SecondList(nType == 15 ? 4 : nType), TRUE);
        break;
    }
    case LayoutDepth:
    {
        // Except for type 1, grid and price levels are measured together before anything is drawn,
        // so their four columns line up. The order matters: measuring the levels later would move
        // the columns under a grid already painted.
        ResetWidths();
        MeasureGrid(pDC, first.pLeft, first.pRight, first.nRows);
        if (nType != 1)
            MeasureDepth(pDC, 5);
        FitColumns(rc.left, rc.right, 5);
        grid(first, FALSE);
        // The ten-row futures grids get a space of 4, the six-row grid of type 1 a space of 1.
        if (!bar(first.nRows == 10 ? 4 : 1))
            break;
        int nSum = 0;
        for (int w : m_widths)
            nSum += w;
        // FitColumns leaves a sum above the available width only when the measured columns did not
        // fit. The levels then get columns of their own, giving up the alignment to avoid being
        // clipped by wide grid values. Type 1 was measured without the levels and always comes
        // through here.
        if (nType == 1 || rc.Width() < nSum + 3 * m_nGap)
        {
            ResetWidths();
            MeasureDepth(pDC, 5);
            FitColumns(rc.left, rc.right, 5);
        }
        y += DrawDepthTable(pDC, rest(), 5);
        break;
    }
    case LayoutEmerging:
        grid(first, TRUE);
        if (!bar(1))
            break;
        // This block measures its own columns and replaces those of the grid, so nothing after it
        // may count on the grid's widths.
        y += DrawBestQuoteBlock(pDC, rest());
        y += DrawBrokerQuotes(pDC, rest());
        break;
    case LayoutGeneral:
    {
        // -1 means that the symbol states no number of levels. It is set again after a failed
        // read, so the result does not depend on what the call left in the variable.
        int nLevels = -1;
        const BOOL bHasAttr = pKey->GetExtAttrIntField(8, "V1", nLevels);
        if (!bHasAttr)
            nLevels = -1;
        ResetWidths();
        // With no level or one, no table is drawn. Items 22 and 32 are kept out of the main grid,
        // and for one level a small grid below shows 17 and 27, then 22 and 32, with columns of
        // its own.
        if (nLevels == 0 || nLevels == 1)
        {
            static const int skip[] = {22, 32, 49, 50};
            MeasureGrid(pDC, first.pLeft, first.pRight, first.nRows);
            FitColumns(rc.left, rc.right, 5);
            y += DrawGrid(pDC, rest(), first.pLeft, first.pRight, first.nRows, skip, 4);
            if (nLevels == 1)
            {
                static const int l1[] = {17, 22}, r1[] = {27, 32};
                // This one symbol gets the price row alone, without the row for 22 and 32.
                const int nRows = pKey->IsMyID("TPFI.TW") ? 1 : 2;
                ResetWidths();
                MeasureGrid(pDC, l1, r1, nRows);
                FitColumns(rc.left, rc.right, 5);
                y += DrawGrid(pDC, rest(), l1, r1, nRows);
            }
        }
        else
        {
            // With several levels or an unknown number, the six-row list replaces that of type 16,
            // since the table shows items 22 and 32 itself.
            first = List(kList1L, kList1R);
            static const int l2[] = {130}, r2[] = {186};
            const BOOL bExtra = nSub == 2 || (nSub >= 201 && nSub <= 204);
            MeasureGrid(pDC, first.pLeft, first.pRight, first.nRows);
            // The additional row and the levels are measured before FitColumns, so that all three
            // sections share one set of columns.
            if (bExtra)
                MeasureGrid(pDC, l2, r2, 1);
            MeasureDepth(pDC, 5);
            FitColumns(rc.left, rc.right, 5);
            y += DrawGrid(pDC, rest(), first.pLeft, first.pRight, first.nRows);
            if (bExtra)
                y += DrawGrid(pDC, rest(), l2, r2, 1);
        }
        int nInOut = 0;
        // When the bar is switched off by this attribute the table still follows. When it is
        // wanted but finds no room, the layout ends here.
        const BOOL bNoBar = pKey->GetExtAttrIntField(7, "V1", nInOut) && nInOut == 1;
        if (!bNoBar && !bar(1))
            break;
        if (nLevels != 1)
        {
            // Only the five best levels have fields: a larger count shows five.
            const int nDepth = !bHasAttr ? 5 : std::min(nLevels, 5);
            // A count of 0 gives no table, 3 gives three levels, 10 is cut to five, and an
            // unstated count also gives five.
            if (nDepth >= 1)
            {
                int nSum = 0;
                for (int w : m_widths)
                    nSum += w;
                // As in the depth layout, shared columns that are too wide are measured again for
                // the table alone.
                if (rc.Width() < nSum + 3 * m_nGap)
                {
                    ResetWidths();
                    MeasureDepth(pDC, nDepth);
                    FitColumns(rc.left, rc.right, 5);
                }
                y += DrawDepthTable(pDC, rest(), nDepth);
            }
        }
        break;
    }
    case LayoutBond:
        grid(first, TRUE);
        y += 1;
        y += DrawBondBrokerQuotes(pDC, rest());
        break;
    default:
        break;
    }
    return y - rc.top;
}

// ---------------------------------------------------------------------------------------------
// Cells

CString CTickQuoteWnd::GetItemCaption(int nItem) const
{
    CStockKey* pKey = GetStockKey();
    const int nType = pKey != NULL ? pKey->GetSymbolType() : 0;
    // These two items show a pair of values, which GetItemText joins with the same "/", so caption
    // and value must be changed together.
    if (nType == 2 && (nItem == 56 || nItem == 57))
        return TickString(nItem == 56 ? 39035 : 39038) + "/" + TickString(nItem == 56 ? 39036 : 39039);
    const UINT nID = CaptionID(nItem, nType);
    return nID != 0 ? TickString(nID) : CString();
}

// Puts the display text into s and returns the raw field value, from which callers choose colours
// and marks. The text is emptied first, so an item no branch handles ends up blank. Without a
// symbol the result is kNone and an empty text.
INT32 CTickQuoteWnd::GetItemText(int nItem, CString& s)
{
    s.Empty();
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return kNone;
    const int nType = pKey->GetSymbolType();
    // The item itself is replaced, so text and returned value both come from field 49.
    if (nItem == 48 && nType == 17)
        nItem = 49; // foreign exchange shows its bid as the trade
    const INT32 v = pKey->GetField(nItem);
    if (IsPriceItem(nItem) || nItem == 48 || nItem == 104)
    {
        pKey->GetFieldString(nItem, s, 0);
        // A price of zero counts as missing, unlike the volumes below, where zero is formatted as
        // an amount.
        if (v == 0 || v == kNone)
            s = "--";
    }
    else if (IsVolumeItem(nItem))
    {
        s = "--";
        if (v != kNone)
            FormatStockVolumeField(pKey, s, (double)v, nItem);
    }
    else if (nItem == 37 || nItem == 41 || nItem == 43 || (nItem >= 54 && nItem <= 60) || nItem == 72 ||
             nItem == 74 || (nItem >= 117 && nItem <= 119))
    {
        pKey->GetFieldString(nItem, s, 0);
        if (v == kNone)
            s = "--";
        // For the market index the second figure is appended: with field 56 as "120" and field 59
        // as "8" the cell reads "120/8". A missing first figure gives "--/8".
        if (nType == 2 && (nItem == 56 || nItem == 57))
        {
            CString strLimit;
            pKey->GetFieldString(nItem == 56 ? 59 : 60, strLimit, 0);
            s += "/" + strLimit;
        }
    }
    else if (nItem == 40 || nItem == 42 || nItem == 96 || nItem == 97)
    {
        // Item 96 is also withheld while field 5 is '1', the state in which item 48 carries an
        // "s".
        if (v == kNone || (nItem == 96 && pKey->GetField(5) == '1'))
            s = "--";
        else if (nType == 2)
            s = TenThousandLots(v);
        else
            pKey->GetFieldString(nItem, s, 0);
    }
    else if (nItem == 47)
    {
        // Shown as "--" until the index of series 1 has reached 1, whatever the field itself
        // contains.
        if (pKey->GetTickCurrentIndex(1) < 1)
            s = "--";
        else
            pKey->GetFieldString(47, s, 0);
    }
    else if (nItem == 66 || nItem == 99 || nItem == 130)
        pKey->GetFieldString(nItem, s, 0);
    else if (nItem == 78 || nItem == 79 || nItem == 114)
    {
        pKey->GetFieldString(nItem, s, nItem == 78 ? 1 : 0);
        if (v == kNone)
            s = "--";
    }
    else if (nItem == 106 || nItem == 107)
    {
        // A missing total reads "0" rather than "--", because it is drawn in parentheses and
        // should appear as "(0)".
        s = "0";
        if (v != kNone && v != 0)
            FormatStockVolumeField(pKey, s, (double)v, nItem);
    }
    else if (nItem == 186)
    {
        pKey->GetFieldString(186, s, 0);
        // Field 128 stands in when 186 is empty, "--" or zero as a number. The returned value is
        // still that of field 186.
        if (s.IsEmpty() || s == "--" || atof(s) == 0)
            pKey->GetFieldString(128, s, 0);
    }
    return v;
}

// Space to add to the text width for a mark in the same cell. It has to agree with what
// DrawItemValue takes away, or the digits would be shortened although the column was measured for
// them.
int CTickQuoteWnd::GetItemMarkWidth(CDC* pDC, int nItem, INT32 nValue)
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL)
        return 0;
    switch (nItem)
    {
    case 37:
        return HasValue(nValue) && nValue > 0 ? CellTextWidth(pDC, Font(0), "+") : 0;
    case 48:
    {
        // The same order of tests as in DrawItemValue: the "s" of field 5 comes first, and
        // otherwise a mark needs a usable reference in field 82.
        if (pKey->GetField(5) == '1')
            return CellTextWidth(pDC, Font(1), "s") + 2;
        const INT32 nPrev = pKey->GetField(82);
        if (nPrev == 0 || nPrev == kNone)
            return 0;
        return nPrev == nValue ? CellTextWidth(pDC, Font(0), "=") + 2 : CellTextWidth(pDC, Font(1), "s") + 2;
    }
    case 78:
    case 79:
        // Room for the triangle beside item 78. Item 79 is widened equally, and both do without
        // when the value is zero.
        return HasValue(nValue) && nValue != 0 ? CellTextWidth(pDC, Font(1), "ss") : 0;
    default:
        return 0;
    }
}

void CTickQuoteWnd::DrawItemCaption(CDC* pDC, const CRect& rcCell, int nItem, UINT nAlign, BOOL bTrendMark)
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL || GetTickModeData() == NULL || rcCell.IsRectEmpty())
        return;
    CRect rcText(rcCell);
    // The arrow is meant for the headings of the price levels, as DrawDepthTable alone passes
    // TRUE. Field 12 gives its direction: '2' points up and '1' down, while other states draw no
    // arrow.
    if (bTrendMark && (nItem == 17 || nItem == 27) && pKey->GetSymbolType() != 12)
    {
        const INT32 nState = pKey->GetField(12);
        const int w = CellTextWidth(pDC, Font(1), "s");
        if ((nState == '1' || nState == '2') && rcCell.Width() > w)
        {
            const BOOL bUp = nState == '2';
            DrawArrowMark(pDC, bUp, GetColor(bUp ? TICKCOLOR_UP : TICKCOLOR_DOWN), rcCell.right - w, rcCell.top, w,
                          rcCell.Height(), rcCell.Height());
            // The caption is right-aligned there, so its cell must end where the arrow begins.
            rcText.right -= w;
        }
    }
    DrawCellText(pDC, Font(0), rcText, GetItemCaption(nItem), GetColor(TICKCOLOR_TITLE), GetColor(TICKCOLOR_BG),
                 nAlign, "\xb0\xea...");
}

// Picks text, colours and an optional mark by item. A mark sits at the right edge and shortens
// rcText, so the text drawn last never runs beneath it. crBack changes only through the price
// colours.
void CTickQuoteWnd::DrawItemValue(CDC* pDC, const CRect& rcCell, int nItem)
{
    CStockKey* pKey = GetStockKey();
    if (pKey == NULL || GetTickModeData() == NULL || rcCell.IsRectEmpty())
        return;
    CColorSet* pColors = GetFrameColorSet(this);
    CFontEntry* pFont = Font(nItem == 99 ? 0 : 1);
    CString s;
    const INT32 v = GetItemText(nItem, s);
    const int nType = pKey->GetSymbolType();
    COLORREF crText = GetColor(TICKCOLOR_TITLE), crBack = GetColor(TICKCOLOR_BG);
    CRect rcText(rcCell);
    auto priceColors = [&](INT32 nPrice) {
        GetPriceColors(pColors, pKey, nPrice, crText, crBack);
        if (pColors == NULL)
            crText = crBack = 0;
    };
    if (IsSellCount(nItem) || IsBuyCount(nItem))
    {
        // A missing count keeps the title colour for its "--".
        if (HasValue(v))
            crText = GetColor(IsSellCount(nItem) ? TICKCOLOR_DOWN : TICKCOLOR_UP);
    }
    else if (IsPriceItem(nItem))
        priceColors(v);
    else if (nItem == 48)
    {
        // For type 17 the price is field 49, matching the replacement made in GetItemText.
        const INT32 nPrice = nType == 17 ? pKey->GetField(49) : v;
        if (nPrice == 0 || nPrice == kNone)
            crText = GetColor(TICKCOLOR_NORMAL);
        else
        {
            const int w = CellTextWidth(pDC, Font(1), "s");
            const int h = rcCell.Height();
            if (pKey->GetField(5) == '1')
            {
                // An "s" that does not fit is left out.
                if (rcCell.Width() >= w)
                {
                    DrawCellText(pDC, Font(1), CRect(rcCell.right - w, rcCell.top, rcCell.right, rcCell.bottom), "s",
                                 GetColor(TICKCOLOR_NORMAL), crBack, DT_RIGHT, NULL);
                    rcText.right -= w;
                }
            }
            else
            {
                const INT32 nPrev = pKey->GetField(82);
                if (nPrev != 0 && nPrev != kNone)
                {
                    // A cell too narrow for the mark stays empty.
                    if (rcCell.Width() < w)
                        return;
                    // The price is compared with field 82: 105 against 104 draws an up arrow, 103
                    // a down arrow and 104 the flat mark. A missing or zero reference draws none,
                    // and the text keeps the full cell.
                    if (nPrev == nPrice)
                        DrawFlatMark(pDC, GetColor(TICKCOLOR_NORMAL), rcCell.right - w, rcCell.top + h / 2 - 2, w, 4);
                    else
                        DrawArrowMark(pDC, nPrice > nPrev, GetColor(nPrice > nPrev ? TICKCOLOR_UP : TICKCOLOR_DOWN),
                                      rcCell.right - w, rcCell.top, w, h, h);
                    rcText.right -= w;
                }
            }
            priceColors(nPrice);
        }
    }
    else if (nItem == 51)
    {
        crText = GetColor(TICKCOLOR_NORMAL);
        if (IsIn(nType, {2, 3, 4, 11}))
        {
            const int n = pKey->GetTickCurrentIndex(1);
            // Two ticks are needed, as n - 1 and n - 2 are both read: with n = 5 the price of tick
            // 4 is compared with that of tick 3. Equal or missing prices leave the normal colour.
            if (n >= 2)
            {
                const INT32 a = pKey->GetTickField(1, n - 1, 48), b = pKey->GetTickField(1, n - 2, 48);
                if (a != kNone && b != kNone && a != b)
                    crText = GetColor(a > b ? TICKCOLOR_UP : TICKCOLOR_DOWN);
            }
        }
        else
        {
            // Other types have the side in field 53: '1' takes the down colour, '2' the up colour.
            const INT32 nSide = pKey->GetField(53);
            crText = GetColor(nSide == '1' ? TICKCOLOR_DOWN : nSide == '2' ? TICKCOLOR_UP : TICKCOLOR_NORMAL);
        }
    }
    else if (nItem == 78)
    {
        crText = GetColor(!HasValue(v) || v == 0 ? TICKCOLOR_NORMAL : v < 0 ? TICKCOLOR_DOWN : TICKCOLOR_UP);
        CFontEntry* pDigits = Font(1);
        // The text is shortened before the triangle is placed, because its position depends on the
        // width of the final text. The literal is in two parts because a hex escape would
        // otherwise take in the digits that follow.
        if (rcCell.Width() < CellTextWidth(pDC, pDigits, "\xb0\xea" "99.99"))
            GetEllipsis(s, pDC, pDigits, rcCell.left, rcCell.top, rcCell.right, rcCell.bottom);
        CTickModeData* pMode = GetTickModeData();
        if (HasValue(v) && v != 0 && rcCell.Width() >= CellTextWidth(pDC, Font(0), "\xb0\xea"))
        {
            // The mode's font size (0: the default size), within the row.
            const int nFontSize = pMode->GetFontSize() > 0 ? pMode->GetFontSize() : CFontMgr::GetDefaultSize();
            const int nSize = std::min(nFontSize, (int)rcCell.Height());
            // The triangle stands left of the right-aligned text, one digit and one pixel away.
            // With a right edge of 100, text of 40 and a digit of 7 it ends at 52, and at size 12
            // begins at 40. It is left out when that would cross the left edge of the cell.
            const int nRight = rcCell.right - CellTextWidth(pDC, pDigits, s) - CellTextWidth(pDC, pDigits, "0") - 1;
            const int nTop = rcCell.top + (rcCell.Height() - nSize) / 2;
            if (nSize > 2 && nRight - nSize >= rcCell.left)
                DrawTriangleMark(pDC, CRect(nRight - nSize, nTop, nRight, nTop + nSize), crText, v > 0);
        }
    }
    else if (nItem == 79)
    {
        // The colour comes from the key's fields through an adapter, not from the value of item
        // 79.
        const CStockKeyFields fields(pKey);
        crText = GetChangeColor(&fields, pColors);
    }
    else if (nItem == 104)
    {
        // Colour and the "--" follow field 82 here, although the text was read from field 104.
        const INT32 nPrev = pKey->GetField(82);
        if (nPrev == 0 || nPrev == kNone)
        {
            s = "--";
            crText = GetColor(TICKCOLOR_NORMAL);
        }
        else
            priceColors(nPrev);
    }
    else if (nItem == 106 || nItem == 107)
    {
        crText = GetColor(TICKCOLOR_NORMAL);
        // MeasureDepth adds the same parentheses when it measures these totals.
        s = "(" + s + ")";
    }
    else
        crText = GetColor(TICKCOLOR_NORMAL);
    // The mark may have used up the whole cell.
    if (rcText.left >= rcText.right)
        return;
    // A separate fill is requested only where the price colours changed the background.
    const BOOL bFill = crBack != GetColor(TICKCOLOR_BG);
    DrawCellText(pDC, pFont, rcText, s, crText, crBack, DT_RIGHT, nItem == 99 ? "\xb0\xea..." : "8...", bFill);
}

// ---------------------------------------------------------------------------------------------
// Sections

void CTickQuoteWnd::MeasureDepth(CDC* pDC, int nLevels)
{
    CFontEntry* pDigits = Font(1);
    const int nParen = CellTextWidth(pDC, pDigits, ")");
    CString s;
    GetItemText(106, s);
    m_widths[0] = std::max(m_widths[0], CellTextWidth(pDC, pDigits, "(" + s + ")"));
    GetItemText(107, s);
    m_widths[3] = std::max(m_widths[3], CellTextWidth(pDC, pDigits, "(" + s + ")"));
    // The price headings may carry a trend arrow, so its width is reserved even when none is shown
    // and the columns do not move when one appears.
    const int nMark = CellTextWidth(pDC, pDigits, "s");
    m_widths[1] = std::max(m_widths[1], CellTextWidth(pDC, Font(0), GetItemCaption(17)) + nMark);
    m_widths[2] = std::max(m_widths[2], CellTextWidth(pDC, Font(0), GetItemCaption(27)) + nMark);
    for (int k = 1; k <= std::min(nLevels, 5); ++k)
    {
        // Consecutive item numbers per level: k = 1 gives 22, 17, 27, 32 and k = 5 gives 26, 21,
        // 31, 36. Beyond five the numbers would run into other items, hence the limit.
        const int items[4] = {21 + k, 16 + k, 26 + k, 31 + k};
        for (int c = 0; c < 4; ++c)
        {
            GetItemText(items[c], s);
            const int w = CellTextWidth(pDC, pDigits, s) + ((c == 0 || c == 3) ? nParen : 0);
            m_widths[c] = std::max(m_widths[c], w);
        }
    }
}

// Expects FitColumns to have run for columns measured with MeasureDepth. The first row holds
// totals and headings; if it does not fit, nothing is drawn and the height is 0.
int CTickQuoteWnd::DrawDepthTable(CDC* pDC, const CRect& rc, int nLevels)
{
    const int r = GetRowHeight(pDC);
    if (r <= 0)
        return 0;
    nLevels = std::min(nLevels, 5);
    const int nParen = CellTextWidth(pDC, Font(1), ")");
    auto cell = [&](int c, int y) {
        return CRect(m_lefts[c], y, std::min<int>(m_lefts[c] + m_widths[c], rc.right), y + r);
    };
    int y = rc.top;
    if (y + r > rc.bottom + 1)
        return 0;
    DrawItemValue(pDC, cell(0, y), 106);
    DrawItemCaption(pDC, cell(1, y), 17, DT_RIGHT, TRUE);
    DrawItemCaption(pDC, cell(2, y), 27, DT_RIGHT, TRUE);
    DrawItemValue(pDC, cell(3, y), 107);
    y += r;
    // Five rows for five levels.
    for (int k = 1; k <= nLevels; ++k)
    {
        if (y + r > rc.bottom + 1)
            break;
        const int items[4] = {21 + k, 16 + k, 26 + k, 31 + k};
        for (int c = 0; c < 4; ++c)
        {
            CRect rcCell = cell(c, y);
            if (c == 0 || c == 3)
                rcCell.right -= nParen;
            if (m_lefts[c] <= rc.right && rcCell.left < rcCell.right)
                DrawItemValue(pDC, rcCell, items[c]);
        }
        y += r;
    }
    return y - rc.top;
}

int CTickQuoteWnd::DrawBestQuoteBlock(CDC* pDC, const CRect& rc)
{
    static const int items[4] = {17, 22, 27, 32};
    // Caption and value stand one above the other, so each line takes the height of its own font
    // rather than the common row height.
    const int rText = GetFontHeight(pDC, 0, FALSE, TRUE), rDigit = GetFontHeight(pDC, 1, FALSE, TRUE);
    // Both lines must fit, otherwise the block is omitted as a whole.
    if (rText <= 0 || rDigit <= 0 || rc.top + rText + rDigit > rc.bottom + 1)
        return 0;
    ResetWidths();
    CString s;
    for (int c = 0; c < 4; ++c)
    {
        GetItemText(items[c], s);
        m_widths[c] = std::max(CellTextWidth(pDC, Font(0), GetItemCaption(items[c])), CellTextWidth(pDC, Font(1), s));
    }
    FitColumns(rc.left, rc.right, 5);
    for (int c = 0; c < 4; ++c)
    {
        // The last column is stretched to the right edge, taking in pixels lost in the integer
        // division of the gaps.
        const int nRight = c == 3 ? rc.right : std::min<int>(m_lefts[c] + m_widths[c], rc.right);
        DrawItemCaption(pDC, CRect(m_lefts[c], rc.top, nRight, rc.top + rText), items[c], DT_RIGHT, FALSE);
        DrawItemValue(pDC, CRect(m_lefts[c], rc.top + rText, nRight, rc.top + rText + rDigit), items[c]);
    }
    return rText + rDigit;
}

int CTickQuoteWnd::DrawInOutRow(CDC* pDC, const CRect& rcRow)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    // The row must leave at least one pixel of the client area below it. A return of 0 tells the
    // caller that no height was used.
    if (rcRow.bottom + 1 > rcClient.bottom)
        return 0;
    CStockKey* pKey = GetStockKey();
    CFontEntry* pText = Font(0);
    CFontEntry* pDigits = Font(1);
    if (pKey == NULL || pText == NULL || pDigits == NULL)
        return 0;
    // The inside share of the traded volume and its complement.
    const INT32 nIn = pKey->GetField(14), nOut = pKey->GetField(15);
    double dIn = 0, dOut = 0;
    CString strIn = "0.00%", strOut = "0.00%";
    // Both fields must be present and not negative, and their sum positive, which also prevents a
    // division by zero. The sum is formed in double because two large INT32 values could overflow.
    // Otherwise both shares stay at "0.00%".
    if (HasValue(nIn) && HasValue(nOut) && nIn >= 0 && nOut >= 0 && (double)nIn + nOut > 0)
    {
        dIn = 100.0 * nIn / ((double)nIn + nOut);
        // Taken as the complement so that both parts of the bar fill it exactly: 300 and 700 give
        // 30 and 70.
        dOut = 100.0 - dIn;
        strIn.Format("%.2f%%", dIn);
        strOut.Format("%.2f%%", dOut);
    }
    const int d = CellTextWidth(pDC, pDigits, "0");
    const int nSep = d / 3;
    // Both percentages get the width of the longer text plus one and a half digits, so the two
    // fields are equally wide.
    const int nPct = std::max(CellTextWidth(pDC, pDigits, strIn), CellTextWidth(pDC, pDigits, strOut)) + 3 * d / 2;
    const CString strInLabel = TickString(39090), strOutLabel = TickString(39091);
    const int nInLabel = CellTextWidth(pDC, pText, strInLabel), nOutLabel = CellTextWidth(pDC, pText, strOutLabel);
    const COLORREF crBack = GetColor(TICKCOLOR_BG);
    pDC->FillSolidRect(rcRow, crBack);
    int x = rcRow.left;
    DrawCellText(pDC, pText, CRect(x, rcRow.top, x + nInLabel, rcRow.bottom), strInLabel, GetColor(TICKCOLOR_DOWN),
                 crBack, DT_LEFT, "\xb0\xea..");
    x += nInLabel + nSep;
    DrawCellText(pDC, pDigits, CRect(x, rcRow.top, x + nPct, rcRow.bottom), strIn, GetColor(TICKCOLOR_DOWN), crBack,
                 DT_CENTER, "9..");
    x += nPct + nSep;
    const int nRightBlock = nOutLabel + nSep + nPct;
    // The bar takes what the texts leave over, but at least 30. In a row of 200 with labels of 20,
    // percentages of 45 and separators of 2, x is 69 and the right block 67, so the bar is 62 wide
    // and the last text ends exactly at 200.
    const int nBar = std::max(30, (int)rcRow.right - nRightBlock - nSep - x);
    const CRect rcBar(x, rcRow.top + 2, x + nBar, rcRow.bottom - 2);
    // If the minimum width does not fit, the bar is omitted but its space still counts. The texts
    // after it are then cut at the right edge.
    if (rcBar.right <= rcRow.right && rcBar.Height() > 0)
        DrawPercentBar(pDC, rcBar, GetColor(TICKCOLOR_DOWN), dIn, GetColor(TICKCOLOR_UP), dOut,
                       GetColor(TICKCOLOR_TITLE), FALSE);
    x += nBar + nSep;
    DrawCellText(pDC, pText, CRect(x, rcRow.top, std::min<int>(x + nOutLabel, rcRow.right), rcRow.bottom), strOutLabel,
                 GetColor(TICKCOLOR_UP), crBack, DT_LEFT, "\xb0\xea..");
    x += nOutLabel + nSep;
    DrawCellText(pDC, pDigits, CRect(x, rcRow.top, std::min<int>(x + nPct, rcRow.right), rcRow.bottom), strOut,
                 GetColor(TICKCOLOR_UP), crBack, DT_RIGHT, "9..");
    return rcRow.Height();
}

// Lists the two sides next to each other, identifier then quantity, and returns the height of the
// longer side. It computes its own columns and ignores m_widths.
int CTickQuoteWnd::DrawBrokerQuotes(CDC* pDC, const CRect& rc)
{
    const int r = GetRowHeight(pDC);
    if (r <= 0)
        return 0;
    CFontEntry* pText = Font(0);
    CFontEntry* pDigits = Font(1);
    const COLORREF crText = GetColor(TICKCOLOR_TITLE), crBack = GetColor(TICKCOLOR_BG);
    const int nHalf = rc.Width() / 2;
    int nRows = 0;
    for (int side = 0; side < 2; ++side)
    {
        const int nLeft = rc.left + side * nHalf;
        // The right side runs to rc.right and so takes the odd pixel: a width of 201 gives 100 and
        // 101.
        const int nRight = side == 0 ? rc.left + nHalf : rc.right;
        int nCode = 0;
        for (int i = 0; i < m_brokers.GetCount(side); ++i)
            nCode = std::max(nCode, CellTextWidth(pDC, pText, m_brokers.GetRow(side, i)->GetIdentifier()));
        // The identifiers get at least half of their side: in a side of 100 a widest text of 30
        // puts the border at 50, one of 70 puts it at 70. It never passes the right edge.
        const int nMid = std::min(nRight, nLeft + std::max(nCode, (nRight - nLeft) / 2));
        int y = rc.top, n = 0;
        for (int i = 0; i < m_brokers.GetCount(side); ++i)
        {
            const CParticipantRow* pRow = m_brokers.GetRow(side, i);
            // Rows without an identifier take no line, so n counts drawn rows and may be smaller
            // than the index.
            if (pRow->GetIdentifier().IsEmpty())
                continue;
            if (y + r > rc.bottom)
                break;
            CString strSize;
            strSize.Format("%d", pRow->GetQuantity());
            DrawCellText(pDC, pText, CRect(nLeft, y, nMid, y + r), pRow->GetIdentifier(), crText, crBack, DT_RIGHT,
                         "\xb0\xea..");
            DrawCellText(pDC, pDigits, CRect(nMid, y, nRight, y + r), strSize, crText, crBack, DT_RIGHT, "9..");
            y += r;
            ++n;
        }
        nRows = std::max(nRows, n);
    }
    return nRows * r;
}

// Draws six columns, three a side, with a line of totals on top. All rows are measured first,
// because gaps and left edges depend on both sides together.
int CTickQuoteWnd::DrawBondBrokerQuotes(CDC* pDC, const CRect& rc)
{
    const int r = GetRowHeight(pDC);
    CStockKey* pKey = GetStockKey();
    if (r <= 0 || pKey == NULL)
        return 0;
    CColorSet* pColors = GetFrameColorSet(this);
    CFontEntry* pText = Font(0);
    CFontEntry* pDigits = Font(1);
    const COLORREF crTitle = GetColor(TICKCOLOR_TITLE), crBack = GetColor(TICKCOLOR_BG);
    // Measured widths: dealer, price, size a side.
    std::fill(m_bondWidths, m_bondWidths + 6, 0);
    int totals[2] = {0, 0};
    CString s;
    for (int side = 0; side < 2; ++side)
    {
        int* w = m_bondWidths + 3 * side;
        w[0] = CellTextWidth(pDC, pText, TickString(39109));
        w[2] = CellTextWidth(pDC, pText, TickString(side == 0 ? 39007 : 39008));
        for (int i = 0; i < m_brokers.GetCount(side); ++i)
        {
            const CParticipantRow* pRow = m_brokers.GetRow(side, i);
            // A negative quantity counts as zero in the total, though its own row still shows the
            // number.
            totals[side] += std::max(0, (int)pRow->GetQuantity());
            w[0] = std::max(w[0], CellTextWidth(pDC, pText, pRow->GetShortName()));
            if (pRow->GetPrice() != kNone && pRow->GetPrice() != 0)
            {
                pKey->GetPriceString(pRow->GetPrice(), s, 0);
                w[1] = std::max(w[1], CellTextWidth(pDC, pDigits, s));
            }
            s.Format("%d", pRow->GetQuantity());
            w[2] = std::max(w[2], CellTextWidth(pDC, pDigits, s));
        }
        s.Format("%d", totals[side]);
        // The total is drawn in the price column, so that column has to hold it as well.
        w[1] = std::max(w[1], CellTextWidth(pDC, pDigits, s));
    }
    int nSum = 0;
    for (int w : m_bondWidths)
        nSum += w;
    const int nFree = rc.Width() - nSum;
    // Six columns have five gaps. Free space of 50 makes gaps of 10; at 10 or less, including a
    // shortage, the gap is 2 and cells beyond the right edge are cut.
    const int nGap = nFree <= 10 ? 2 : nFree / 5;
    int lefts[6];
    for (int i = 0, x = rc.left; i < 6; ++i)
    {
        lefts[i] = x;
        x += m_bondWidths[i] + nGap;
    }
    auto cell = [&](int c, int y) {
        const int nRight = c == 5 ? (int)rc.right : std::min<int>(lefts[c] + m_bondWidths[c], rc.right);
        return CRect(lefts[c], y, nRight, y + r);
    };
    int nRows = 0;
    for (int side = 0; side < 2; ++side)
    {
        const int c = 3 * side;
        int y = rc.top;
        if (y + r > rc.bottom + 1)
            break;
        s.Format("%d", totals[side]);
        DrawCellText(pDC, pText, cell(c, y), TickString(39109), crTitle, crBack, DT_RIGHT, "\xb0\xea..");
        DrawCellText(pDC, pDigits, cell(c + 1, y), s, crTitle, crBack, DT_RIGHT, "9..");
        DrawCellText(pDC, pText, cell(c + 2, y), TickString(side == 0 ? 39007 : 39008), crTitle, crBack, DT_RIGHT,
                     "\xb0\xea..");
        y += r;
        // Starts at 1 for the line of totals, which is drawn even if the side has no rows.
        int n = 1;
        for (int i = 0; i < m_brokers.GetCount(side); ++i)
        {
            const CParticipantRow* pRow = m_brokers.GetRow(side, i);
            if (pRow->GetShortName().IsEmpty() && pRow->GetIdentifier().IsEmpty())
                continue;
            if (y + r > rc.bottom + 1)
                break;
            // The identifier stands in for a missing short name; rows lacking both were passed
            // over above.
            const CString strName = pRow->GetShortName().IsEmpty() ? pRow->GetIdentifier() : pRow->GetShortName();
            DrawCellText(pDC, pText, cell(c, y), strName, crTitle, crBack, DT_RIGHT, "\xb0\xea..");
            const INT32 nPrice = pRow->GetPrice();
            s.Empty();
            // A missing or zero price leaves the cell blank instead of showing "--" as the grid
            // does.
            if (nPrice != kNone && nPrice != 0)
                pKey->GetPriceString(nPrice, s, 0);
            COLORREF crPrice = crTitle, crPriceBk = crBack;
            GetPriceColors(pColors, pKey, nPrice, crPrice, crPriceBk);
            DrawCellText(pDC, pDigits, cell(c + 1, y), s, crPrice, crPriceBk, DT_RIGHT, "9..", crPriceBk != crBack);
            s.Format("%d", pRow->GetQuantity());
            DrawCellText(pDC, pDigits, cell(c + 2, y), s, crTitle, crBack, DT_RIGHT, "9..");
            y += r;
            ++n;
        }
        nRows = std::max(nRows, n);
    }
    return nRows * r;
}
