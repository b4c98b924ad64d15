/*
 * Draws a table with one row per time bar: lots, orders, averages and relation labels, with a
 * cumulative row at the bottom. Reload fills m_entries from the pane's stock key and the mode
 * settings, and Paint lays out the columns and then walks the rows. The view hangs on m_nAnchor,
 * the entry of the last row while the scroll bar is shown; the other rows are found by stepping
 * back from it bar by bar, and m_si.nPos keeps the bar of the top row. After new data Reload has
 * to come before Relayout, which takes the newest bar from m_entries to decide on the scroll bar.
 */
#include "BidAskQuoteTable.h"

#include "BackBuffer.h"
#include "BidAskChart.h"
#include "BidAskModeData.h"
#include "BidAskPaneWnd.h"
#include "ColorSet.h"
#include "FontEntry.h"
#include "PageViewWnd.h"
#include "PaneHost.h"
#include "ovStock.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>
#include "Utility.h"

namespace {

enum
{
    // The kColor values are entries of the colour set, looked up through Color(); the last two
    // values are pixels.
    kColorBG = 20,
    kColorText = 21,
    kColorBuy = 28,
    kColorSell = 29,
    kColorRowEven = 58,
    kColorRowOdd = 59,
    kColorTrade = 78,
    kColorFrameLight = 126,
    kScrollWidth = 15,
    kColumnGap = 5,
};

// Field and colour of the value columns; relation columns have field 0.
struct Column
{
    // Above 0 the cell is a field of the entry, below 0 it is a quotient worked out from two other
    // columns.
    int nField;
    int nColor;
    UINT nCaption;
};
// The order is fixed by index arithmetic elsewhere: buy, sell, trade and then their relation,
// three times over. A relation reads the three columns before it, and quotient column c divides
// column c - 8 by column c - 4, so 9 is 1 over 5. GetShowCol takes c - 1, as the time column has
// no switch.
const Column kColumns[kBidAskColumns] = {
    {BA_FIELD_TIME, kColorText, 40202},       {BA_FIELD_BUYLOTS, kColorBuy, 40203},
    {BA_FIELD_SELLLOTS, kColorSell, 40204},   {BA_FIELD_TRADEDLOTS, kColorTrade, 40205},
    {0, kColorText, 40212},                   {BA_FIELD_BUYORDERS, kColorBuy, 40206},
    {BA_FIELD_SELLORDERS, kColorSell, 40207}, {BA_FIELD_TRADES, kColorTrade, 40208},
    {0, kColorText, 40212},                   {-1, kColorBuy, 40209},
    {-1, kColorSell, 40210},                  {-1, kColorTrade, 40211},
    {0, kColorText, 40212},
};

BOOL IsRelation(int c)
{
    return c == 4 || c == 8 || c == 12;
}

// One buffer serves every table, so its picture may be another table's by the next paint.
CBackBuffer& TableBuffer()
{
    static CBackBuffer s_buffer;
    return s_buffer;
}

} // namespace

IMPLEMENT_DYNCREATE(CBidAskQuoteTable, CChildPaneSplitWnd)

BEGIN_MESSAGE_MAP(CBidAskQuoteTable, CChildPaneSplitWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_KEYDOWN()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

CBidAskQuoteTable::CBidAskQuoteTable()
    : m_pCreateMode(NULL), m_nAnchor(0), m_nPrevEntry(-1), m_nClientHeight(0), m_bScrollShown(FALSE)
{
    // The structure outlives single calls: nPos in it is the scroll state that Scroll and
    // IsScrolledBack read back.
    memset(&m_si, 0, sizeof(m_si));
    m_si.cbSize = sizeof(m_si);
    m_si.fMask = SIF_ALL;
    for (int c = 0; c < kBidAskColumns; ++c)
    {
        m_bColShown[c] = FALSE;
        m_nColWidth[c] = 0;
    }
}

CBidAskQuoteTable::~CBidAskQuoteTable()
{
}

CBidAskPaneWnd* CBidAskQuoteTable::GetPane() const
{
    return CBidAskChildWnd::PaneOf(this);
}

CBidAskModeData* CBidAskQuoteTable::GetModeData() const
{
    return CBidAskChildWnd::ModeDataOf(this, m_pCreateMode);
}

COLORREF CBidAskQuoteTable::Color(int nEntry) const
{
    return CBidAskChildWnd::ColorOf(this, nEntry);
}

BOOL CBidAskQuoteTable::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps the table's own painting off the scroll bar, which is a child window.
    cs.style |= WS_CLIPCHILDREN;
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
    return CChildPaneSplitWnd::PreCreateWindow(cs);
}

int CBidAskQuoteTable::OnCreate(LPCREATESTRUCT lpcs)
{
    // Stored first, because GetModeData passes it on to ModeDataOf and Reload below needs the
    // settings.
    m_pCreateMode = static_cast<CBidAskModeData*>(lpcs->lpCreateParams);
    if (CChildPaneSplitWnd::OnCreate(lpcs) == -1)
        return -1;
    CColorSet* pColors = GetFrameColorSet(this);
    if (!m_scroll.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, IDC_BIDASK_SCROLL, 0,
                         pColors != NULL ? pColors->GetStyle() : 0))
        return -1;
    // Only the entries are loaded here; rows and scroll bar wait for OnSize, which supplies the
    // client height.
    Reload();
    return 0;
}

CFontEntry* CBidAskQuoteTable::Font(int nKind, BOOL bSmaller) const
{
    CBidAskModeData* pMode = GetModeData();
    if (pMode == NULL)
        return NULL;
    return bSmaller ? pMode->GetSmallerFont(nKind) : pMode->GetFont(nKind);
}

int CBidAskQuoteTable::FontHeight(int nKind, BOOL bSmaller) const
{
    CFontEntry* pFont = Font(nKind, bSmaller);
    // 14 pixels stand in when there is no settings object, no font or no height, so layout still
    // works.
    return pFont != NULL && pFont->GetHeight() > 0 ? pFont->GetHeight() : 14;
}

// Height of a Chinese character in the text font plus 2 pixels. The result is at least 3, so
// RowsThatFit can divide by it.
int CBidAskQuoteTable::GetRowHeight() const
{
    CFontEntry* pFont = Font(0, FALSE);
    const int h = pFont != NULL ? pFont->GetTextExtent(NULL, "國").cy : 0;
    return (h > 0 ? h : 14) + 2;
}

// Recomputes the entries for the current type, frequency and symbol. It neither repaints nor
// updates the scroll bar; callers do that.
void CBidAskQuoteTable::Reload()
{
    CBidAskModeData* pMode = GetModeData();
    CBidAskPaneWnd* pPane = GetPane();
    if (pMode == NULL)
        return;
    m_entries.Recompute(pPane != NULL ? pPane->GetStockKey() : NULL, pMode->GetType(), pMode->GetFreq(),
                        pMode->GetID());
    // A shorter list would leave the anchor past the end, so it is pulled back to the newest
    // entry, or to 0 when the list is empty.
    if (m_nAnchor > Newest())
        m_nAnchor = Newest() > 0 ? Newest() : 0;
}

// Bar number of an entry: its minute offset divided by the frequency, rounded up. With frequency 5
// and an open at 9:00, 9:00 is bar 0, 9:01 to 9:05 are bar 1 and 9:07 gives (7 + 4) / 5 = 2.
int CBidAskQuoteTable::BarOf(int e) const
{
    const int f = m_entries.GetFreq();
    int nOffset = e;
    // At frequency 5 the offset comes from the entry's time in seconds; at other frequencies the
    // index itself counts as the minute.
    if (f == 5)
    {
        const int t = m_entries.Time(e);
        nOffset = t > 0 ? (t - m_entries.GetOpenMinute() * 60) / 60 : 0;
    }
    if (nOffset <= 0)
        return 0;
    return (nOffset + f - 1) / f;
}

// Latest entry at or before e whose bar is at least nBars earlier, or entry 0 when there is none.
// With nBars of 0 or less e itself comes back, which Paint relies on for rows past the anchor.
int CBidAskQuoteTable::StepBack(int e, int nBars) const
{
    if (e < 0)
        return -1;
    const int nTarget = BarOf(e) - nBars;
    int j = e;
    while (j > 0 && BarOf(j) > nTarget)
        --j;
    // The first entry of that bar's last minute: keep the latest entry of the bar.
    return j;
}

int CBidAskQuoteTable::RowsThatFit() const
{
    const int h0 = FontHeight(0, FALSE), h1 = FontHeight(1, FALSE), h2 = FontHeight(2, FALSE);
    // Takes off the header, the cumulative row and 4 pixels. With a height of 300, all fonts at 14
    // and rows of 16 this is (300 - 14 - 14 - 4) / 16 = 16 rows.
    const int n = (m_nClientHeight - (h0 > h1 ? h0 : h1) - h2 - 4) / GetRowHeight();
    return n > 0 ? n : 0;
}

// Gives the number a row shows for field f: the stored value, or in data mode 1 its change since
// an earlier bar. FALSE means no value, for an index out of range, an entry without a time or a
// negative field.
BOOL CBidAskQuoteTable::RowValue(int e, int f, double& dValue) const
{
    if (e < 0 || e >= m_entries.GetCount() || m_entries.Time(e) <= 0)
        return FALSE;
    const INT32 v = m_entries.Field(e, f);
    if (v < 0)
        return FALSE;
    CBidAskModeData* pMode = GetModeData();
    // Entry 0 has nothing before it, so it shows the stored value in data mode 1 too.
    if (pMode == NULL || pMode->GetDataMode() != 1 || e == 0)
    {
        dValue = v;
        return TRUE;
    }
    // The entry at the session length is compared with the entry directly before it, not with the
    // previous bar.
    if (e == m_entries.GetSessionLength())
    {
        dValue = (double)v - m_entries.Value(e - 1, f);
        return TRUE;
    }
    // The change since the last earlier bar with a value.
    double dPrev = 0;
    // Bars with zero or missing values are passed over. If 1200 follows a bar with none and before
    // that 1150, the row shows 50; with no earlier value at all it shows the full 1200. Each step
    // goes back at least one entry, so the loop ends at entry 0.
    for (int j = StepBack(e, 1), guard = 0; j >= 0 && guard < 100000; j = StepBack(j, 1), ++guard)
    {
        const INT32 p = m_entries.Field(j, f);
        if (p > 0)
        {
            dPrev = p;
            break;
        }
        if (j == 0)
            break;
    }
    dValue = v - dPrev;
    return TRUE;
}

// Label for the order of buy, sell and trade. The ties are settled first, so the later tests can
// be strict and the last return is left with t > s > b. For 5, 3, 3 the s == t test picks 40228.
UINT CBidAskQuoteTable::RelationLabelId(double b, double s, double t)
{
    if (b == s && s == t)
        return 40224;
    if (b == s)
        return b > t ? 40225 : 40226;
    if (s == t)
        return s > b ? 40227 : 40228;
    if (b == t)
        return b > s ? 40229 : 40230;
    if (b > s && s > t)
        return 40231;
    if (b > t && t > s)
        return 40232;
    if (t > b && b > s)
        return 40233;
    if (s > b && b > t)
        return 40234;
    if (s > t && t > b)
        return 40235;
    return 40236;
}

// Counts are shown in units of ten thousand with two decimals, so 25000 becomes "2.50"; the one
// unscaled symbol shows the plain number.
CString CBidAskQuoteTable::FormatCount(double d) const
{
    CString str;
    if (m_entries.GetID().CompareNoCase(kBidAskUnscaledSymbol) == 0)
        str.Format("%.0f", d);
    else
        str.Format("%.2f", d * 0.0001);
    return str;
}

CString CBidAskQuoteTable::CellText(int c, int e, int* pColor) const
{
    if (pColor != NULL)
        *pColor = kColumns[c].nColor;
    if (c == 0)
    {
        CString str;
        CStockKey* pKey = m_entries.GetKey();
        // The time is asked from the stock key as text, with "00:00" when there is no key or no
        // string.
        if (pKey == NULL || pKey->GetTickFieldString(BA_TICK_LIST, e, BA_FIELD_TIME, str, 1) <= 0)
            str = "00:00";
        return str;
    }
    if (kColumns[c].nField > 0)
    {
        double d = 0;
        // A change can be negative in data mode 1; it is shown as "--", like a missing value.
        return RowValue(e, kColumns[c].nField, d) && d >= 0 ? FormatCount(d) : CString("--");
    }
    if (kColumns[c].nField < 0)
    {
        double a = 0, b = 0;
        // Columns 9, 10 and 11 give k = 0, 1 and 2, which pairs lots columns 1 to 3 with order
        // columns 5 to 7.
        const int k = c - 9;
        if (!RowValue(e, kColumns[1 + k].nField, a) || a < 0)
            return "--";
        double avg = 0;
        // Lots per order, scaled by 10000 and rounded: 1000 / 300 becomes 33333 and prints as
        // "3.33". Without orders the average stays 0 and prints as "0.00". In data mode 1 both
        // numbers are changes, so the average is that of the bar alone.
        if (RowValue(e, kColumns[5 + k].nField, b) && b > 0)
            avg = std::floor(a * 100 / b * 100 + 0.5);
        CString str;
        str.Format("%.2f", avg * 0.0001);
        return str;
    }
    return CString();
}

// Each column gets the width of its widest caption or cell. The cells are measured over the whole
// list, not just the visible rows, so columns keep their width while scrolling.
void CBidAskQuoteTable::MeasureColumns(CDC* pDC)
{
    CFontEntry* pText = Font(0, FALSE);
    CFontEntry* pDigit = Font(1, FALSE);
    CFontEntry* pSmallText = Font(0, TRUE);
    auto width = [&](CFontEntry* pFont, const CString& str) {
        return (int)(pFont != NULL ? pFont->GetTextExtent(pDC, str).cx : pDC->GetTextExtent(str).cx);
    };
    for (int c = 0; c < kBidAskColumns; ++c)
    {
        int w = width(pText, LoadResText(kColumns[c].nCaption));
        if (c == 0)
        {
            w = std::max(w, width(pSmallText, LoadResText(40240)));
            w = std::max(w, width(pDigit, "99:99"));
        }
        else if (IsRelation(c))
        {
            // 40224 holds all three names and both signs, so it stands for the width of any
            // relation label.
            w = std::max(w, width(pText, LoadResText(40224)));
        }
        else
        {
            w = std::max(w, width(pText, LoadResText(40203)));
            for (int e = 0; e < m_entries.GetCount(); e = m_entries.NextBoundary(e))
                w = std::max(w, width(pDigit, CellText(c, e, NULL)));
        }
        m_nColWidth[c] = w;
    }
}

// Chooses the columns that fit and sets their rectangles. Paint has to call it before it draws a
// cell, since both the rows and the cumulative row take their left and right edges from m_rcCols.
void CBidAskQuoteTable::LayoutHeader(CDC* pDC, int cxClient)
{
    CBidAskModeData* pMode = GetModeData();
    MeasureColumns(pDC);
    int nShown = 0, nSum = 0;
    for (int c = 0; c < kBidAskColumns; ++c)
    {
        m_bColShown[c] = c == 0 || (pMode != NULL && pMode->GetShowCol(c - 1));
        m_rcCols[c].SetRectEmpty();
        if (m_bColShown[c])
        {
            ++nShown;
            nSum += m_nColWidth[c] + kColumnGap;
        }
    }
    nSum -= kColumnGap;
    IPaneHost* pHost = GetPaneHostOf(const_cast<CBidAskQuoteTable*>(this));
    const BOOL bBare = pHost != NULL && pHost->IsFullScreenNoBar();
    // In the bare full screen OnSize puts the scroll bar outside the client area, so it takes no
    // width.
    const int cxAvail = cxClient - (m_bScrollShown && !bBare ? kScrollWidth : 0);
    auto valueColumns = [&]() {
        int n = 0;
        for (int c = 0; c < kBidAskColumns; ++c)
            if (m_bColShown[c] && !IsRelation(c))
                ++n;
        return n;
    };
    // Drops the rightmost shown column until the rest fits. The time column counts as a value
    // column but is never dropped, so while the count is above 1 there is a column to remove and
    // the loop ends.
    while (nSum >= cxAvail && valueColumns() > 1)
    {
        for (int c = kBidAskColumns - 1; c >= 1; --c)
            if (m_bColShown[c])
            {
                m_bColShown[c] = FALSE;
                nSum -= m_nColWidth[c] + kColumnGap;
                --nShown;
                break;
            }
    }
    // Spreads the spare width over the gaps. With 500 pixels available and 440 needed for 4
    // columns, each gap is 60 / 3 + 5 = 25.
    const int nGap = nShown > 1 ? (cxAvail - nSum) / (nShown - 1) + kColumnGap : 6;
    const int nHeader = FontHeight(0, FALSE) * 110 / 100;
    int x = 0;
    BOOL bFirst = TRUE;
    for (int c = 0; c < kBidAskColumns; ++c)
    {
        if (!m_bColShown[c])
            continue;
        if (!bFirst)
            x += nGap;
        const CRect rc(x, 0, x + m_nColWidth[c], nHeader);
        // A column past the client ends the header; the first one is kept whatever its width.
        if (rc.right > cxClient && !bFirst)
        {
            for (int k = c; k < kBidAskColumns; ++k)
                m_bColShown[k] = FALSE;
            break;
        }
        m_rcCols[c] = rc;
        x = rc.right;
        bFirst = FALSE;
    }
}

void CBidAskQuoteTable::DrawRelation(CDC* pDC, const CRect& rc, UINT nLabel)
{
    // The label read from the left into its parts (a Big5 name is two bytes, a sign one), then
    // drawn from the right end: names right-aligned in their colours, signs centred.
    const CString str = LoadResText(nLabel);
    const CString strNames = LoadResText(40224); // "買=賣=成": the three names in order
    std::vector<CString> parts;
    for (int i = 0; i < str.GetLength();)
    {
        const int n = (BYTE)str[i] >= 0x81 && i + 1 < str.GetLength() ? 2 : 1;
        parts.push_back(str.Mid(i, n));
        i += n;
    }
    CFontEntry* pSmall = Font(0, TRUE);
    CFont* pOld = pSmall != NULL && pSmall->GetFont() != NULL ? pDC->SelectObject(pSmall->GetFont()) : NULL;
    int x = rc.right;
    for (size_t k = parts.size(); k-- > 0;)
    {
        const CString& part = parts[k];
        const BOOL bName = part.GetLength() == 2;
        const int w = pDC->GetTextExtent(part).cx;
        int nColor = kColorText;
        // In 40224 the names start at bytes 0, 3 and 6, each followed by a one-byte sign, so buy
        // and sell are compared and trade is what remains.
        if (bName)
            nColor = part == strNames.Mid(0, 2) ? kColorBuy : (part == strNames.Mid(3, 2) ? kColorSell : kColorTrade);
        pDC->SetTextColor(Color(nColor));
        CRect rcPart(x - w, rc.top, x, rc.bottom);
        pDC->DrawText(part, &rcPart, (bName ? DT_RIGHT : DT_CENTER) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        x -= w;
    }
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

// Draws background, header, rows and cumulative row. Both OnPaint and DrawTo use it, so it must
// work on any device context.
void CBidAskQuoteTable::Paint(CDC* pDC, const CRect& rcClient)
{
    pDC->FillSolidRect(&rcClient, Color(kColorBG));
    pDC->SetBkMode(TRANSPARENT);
    // Filled again below with one item per row: the entry drawn there, or -1 for a blank row.
    m_rowEntries.clear();
    CFontEntry* pText = Font(0, FALSE);
    CFontEntry* pDigit = Font(1, FALSE);
    const int nTextHeight = FontHeight(0, FALSE);
    if (nTextHeight >= rcClient.Height())
        return;
    CFont* pOld = pText != NULL && pText->GetFont() != NULL ? pDC->SelectObject(pText->GetFont()) : NULL;
    LayoutHeader(pDC, rcClient.Width());
    pDC->SetTextColor(Color(kColorText));
    for (int c = 0; c < kBidAskColumns; ++c)
    {
        if (!m_bColShown[c])
            continue;
        CRect rc = m_rcCols[c];
        pDC->DrawText(LoadResText(kColumns[c].nCaption), &rc,
                      (c == 0 ? DT_LEFT | DT_VCENTER : DT_RIGHT) | DT_SINGLELINE | DT_NOPREFIX);
    }
    const int Hr = GetRowHeight();
    const int nHeader = nTextHeight * 110 / 100;
    const int nNewest = Newest();
    int nRows = RowsThatFit();
    // No more rows than there are bars; bars count from 0, hence the + 1.
    if (nNewest >= 0 && BarOf(nNewest) + 1 < nRows)
        nRows = BarOf(nNewest) + 1;
    if (nNewest < 0)
        nRows = 0;
    const int cxRows = rcClient.Width() - (m_bScrollShown ? kScrollWidth : 0);
    if (pDigit != NULL && pDigit->GetFont() != NULL)
        pDC->SelectObject(pDigit->GetFont());
    int nPrev = -1;
    for (int i = 0; i < nRows; ++i)
    {
        // With the scroll bar the anchor sits in the last row. Without it row i is simply bar i,
        // and rows past the anchor's bar get a negative step.
        const int nBack = m_bScrollShown ? nRows - 1 - i : BarOf(m_nAnchor) - i;
        const int e = StepBack(m_nAnchor, nBack);
        const CRect rcRow(0, nHeader + i * Hr, cxRows, nHeader + (i + 1) * Hr);
        pDC->FillSolidRect(&rcRow, Color(i % 2 == 1 ? kColorRowOdd : kColorRowEven));
        // Leaves the row blank when its bar has no entry and StepBack returned the one already
        // drawn above. If bar 4 is empty, its row finds bar 3's entry again, and 3 < 4.
        if (e < 0 || (e == nPrev && i > 0 && BarOf(e) < BarOf(m_nAnchor) - nBack))
        {
            m_rowEntries.push_back(-1);
            continue;
        }
        m_rowEntries.push_back(e);
        nPrev = e;
        double vals[13] = {};
        BOOL have[13] = {};
        for (int c = 0; c < kBidAskColumns; ++c)
        {
            // Hidden value columns are still worked out, because a shown relation column needs
            // their numbers.
            if (!m_bColShown[c] && !(c >= 1 && c <= 11 && !IsRelation(c)))
                continue;
            const CRect rc(m_rcCols[c].left, rcRow.top, m_rcCols[c].right, rcRow.bottom);
            if (IsRelation(c))
            {
                if (!m_bColShown[c])
                    continue;
                // No relation is drawn for an entry without a time or for one stamped exactly five
                // minutes after the close.
                const BOOL bStamp = m_entries.Time(e) <= 0 ||
                                    m_entries.Time(e) == (m_entries.GetCloseMinute() + 5) * 60;
                if (bStamp || !have[c - 3] || !have[c - 2] || !have[c - 1])
                {
                    pDC->SetTextColor(Color(kColorText));
                    CRect r = rc;
                    pDC->DrawText("--", &r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER);
                }
                else
                    DrawRelation(pDC, rc, RelationLabelId(vals[c - 3], vals[c - 2], vals[c - 1]));
                continue;
            }
            int nColor = kColorText;
            const CString str = CellText(c, e, &nColor);
            if (c > 0 && str != "--")
            {
                have[c] = TRUE;
                // Relations compare the printed numbers, so a sign agrees with what the row shows:
                // 12300 and 12345 both print as "1.23" and count as equal.
                vals[c] = atof(str);
            }
            if (!m_bColShown[c])
                continue;
            pDC->SetTextColor(Color(nColor));
            CRect r = rc;
            pDC->DrawText(str, &r, (c == 0 ? DT_LEFT : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
    }
    // The cumulative row.
    if (rcClient.Height() >= 2 * Hr + 2 && nNewest >= 0)
    {
        CRect rcCum(0, rcClient.bottom - Hr - 2, cxRows, rcClient.bottom);
        pDC->Draw3dRect(&rcCum, Color(kColorFrameLight), RGB(0, 0, 0));
        CRect rcIn = rcCum;
        rcIn.DeflateRect(1, 1);
        pDC->FillSolidRect(&rcIn, Color(kColorRowOdd));
        CFontEntry* pSmallText = Font(0, TRUE);
        CFontEntry* pSmallDigit = Font(1, TRUE);
        if (pSmallText != NULL && pSmallText->GetFont() != NULL)
            pDC->SelectObject(pSmallText->GetFont());
        pDC->SetTextColor(Color(kColorText));
        CRect rc0(m_rcCols[0].left, rcIn.top, m_rcCols[0].right + 20, rcIn.bottom);
        pDC->DrawText(LoadResText(40240), &rc0, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        if (pSmallDigit != NULL && pSmallDigit->GetFont() != NULL)
            pDC->SelectObject(pSmallDigit->GetFont());
        double vals[13] = {};
        BOOL have[13] = {};
        for (int c = 1; c < kBidAskColumns; ++c)
        {
            const CRect rc(m_rcCols[c].left, rcIn.top, m_rcCols[c].right, rcIn.bottom);
            if (IsRelation(c))
            {
                if (m_bColShown[c] && have[c - 3] && have[c - 2] && have[c - 1])
                    DrawRelation(pDC, rc, RelationLabelId(vals[c - 3], vals[c - 2], vals[c - 1]));
                continue;
            }
            const CString str = CumulativeText(c, nNewest);
            if (str != "--")
            {
                have[c] = TRUE;
                vals[c] = atof(str);
            }
            if (!m_bColShown[c])
                continue;
            pDC->SetTextColor(Color(kColumns[c].nColor));
            CRect r = rc;
            pDC->DrawText(str, &r, DT_RIGHT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
    }
    // Puts back the font selected before the header; the fonts selected in between were not kept.
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

// Text of the cumulative row, taken straight from the stored fields. Unlike CellText it does not
// go through RowValue, so data mode 1 does not turn it into a change.
CString CBidAskQuoteTable::CumulativeText(int c, int e) const
{
    if (e < 0 || m_entries.Time(e) <= 0)
        return "--";
    if (kColumns[c].nField > 0)
    {
        const INT32 v = m_entries.Field(e, kColumns[c].nField);
        return v < 0 ? CString("--") : FormatCount(v);
    }
    const int k = c - 9;
    const INT32 a = m_entries.Field(e, kColumns[1 + k].nField), b = m_entries.Field(e, kColumns[5 + k].nField);
    if (a < 0)
        return "--";
    const double avg = b > 0 ? std::floor((double)a * 100 / b * 100 + 0.5) : 0;
    CString str;
    str.Format("%.2f", avg * 0.0001);
    return str;
}

BOOL CBidAskQuoteTable::OnEraseBkgnd(CDC*)
{
    // Paint fills the whole area itself; erasing first would only flicker.
    return TRUE;
}

void CBidAskQuoteTable::OnPaint()
{
    CRect rc;
    GetClientRect(&rc);
    CBidAskChildWnd::PaintBuffered(this, TableBuffer(), rc.Width() - (m_bScrollShown ? kScrollWidth : 0),
                                   [this](CDC* pDC, const CRect& rcClient) { Paint(pDC, rcClient); });
}

int CBidAskQuoteTable::DrawTo(CDC* pDC, int nScale)
{
    CRect rc;
    GetClientRect(&rc);
    Paint(pDC, rc);
    if (m_bScrollShown && m_scroll.GetSafeHwnd() != NULL)
    {
        CRect rcBar;
        m_scroll.GetWindowRect(&rcBar);
        ScreenToClient(&rcBar);
        // Only the bar's rectangle is multiplied here: with scale 2 a bar from 285 to 300 is drawn
        // from 570 to 600. A scale below 1 counts as 1.
        const int s = nScale > 0 ? nScale : 1;
        m_scroll.Draw(pDC->GetSafeHdc(), CRect(rcBar.left * s, rcBar.top * s, rcBar.right * s, rcBar.bottom * s));
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Scrolling

int CBidAskQuoteTable::FirstPageEntry(int nBars) const
{
    const int nMinutes = nBars * m_entries.GetFreq();
    const int nOpen = m_entries.GetOpenMinute() * 60;
    for (int e = 0; e < m_entries.GetCount(); ++e)
    {
        const int t = m_entries.Time(e);
        const int nOffset = m_entries.GetFreq() == 5 ? (t > 0 ? (t - nOpen) / 60 : 0) : e;
        if (nOffset >= nMinutes)
            return e;
    }
    return Newest() > 0 ? Newest() : 0;
}

// Hands m_si to the scroll bar with range and page in bars. The position is sent as it stands, so
// callers set m_si.nPos first.
void CBidAskQuoteTable::SetScroll()
{
    m_si.cbSize = sizeof(m_si);
    m_si.fMask = SIF_ALL;
    m_si.nMin = 0;
    m_si.nMax = Newest() >= 0 ? BarOf(Newest()) : 0;
    m_si.nPage = (UINT)RowsThatFit();
    if (m_scroll.GetSafeHwnd() != NULL)
        m_scroll.SetScrollInfo(&m_si, TRUE);
}

void CBidAskQuoteTable::Relayout()
{
    const int nNewest = Newest();
    const int nRows = RowsThatFit();
    // The bar appears once there are more bars than rows: bars 0 to 16 do not fit in 16 rows.
    m_bScrollShown = nNewest >= 0 && nRows > 0 && BarOf(nNewest) >= nRows;
    if (m_bScrollShown)
    {
        const int nMin = FirstPageEntry(nRows - 1);
        // An anchor too near the start would leave rows above bar 0, so it moves down to the end
        // of the first full page.
        if (m_nAnchor < nMin)
            m_nAnchor = nMin;
        // The position is the bar of the top row: rows - 1 bars before the anchor's.
        m_si.nPos = std::max(BarOf(m_nAnchor) - (nRows - 1), 0);
        SetScroll();
    }
    if (m_scroll.GetSafeHwnd() != NULL)
        m_scroll.ShowWindow(m_bScrollShown ? SW_SHOW : SW_HIDE);
}

// Turns a scroll code into a new anchor and a matching top bar. Anchor and position must change
// together, as Paint uses the one and IsScrolledBack the other.
void CBidAskQuoteTable::Scroll(int nCode, int nThumb)
{
    const int nRows = RowsThatFit();
    const int nNewest = Newest();
    if (nNewest < 0 || nRows <= 0)
        return;
    const int nMax = BarOf(nNewest);
    // The position is the top row's bar: at most the one that shows the newest in the last row.
    const int nLast = std::max(nMax - nRows + 1, 0);
    const int nOld = m_nAnchor;
    int nPos = m_si.nPos;
    switch (nCode)
    {
    case SB_LINEUP:
        nPos -= 1;
        if (nPos <= 0)
        {
            m_nAnchor = FirstPageEntry(nRows - 1);
            nPos = 0;
        }
        else
            m_nAnchor = StepBack(m_nAnchor, 1);
        break;
    case SB_LINEDOWN:
        nPos += 1;
        // nPos + nRows - 1 is the bar of the last row. At the end the anchor becomes the newest
        // entry itself, which lets OnNewEntry go on following.
        if (nPos + nRows - 1 >= nMax)
        {
            m_nAnchor = nNewest;
            nPos = nLast;
        }
        else
            m_nAnchor = FirstPageEntry(nPos + nRows - 1);
        break;
    case SB_PAGEUP:
        nPos -= nRows;
        if (nPos < 0)
        {
            m_nAnchor = FirstPageEntry(nRows - 1);
            nPos = 0;
        }
        else
            m_nAnchor = FirstPageEntry(nPos + nRows - 1);
        break;
    case SB_PAGEDOWN:
        nPos += nRows;
        // The same as nPos + nRows - 1 > nMax. With 10 rows and newest bar 54, going from 30 gives
        // 40 and stays, while 40 gives 50 and is brought back to 45.
        if (nPos + 2 * nRows - 1 > nMax + nRows)
        {
            m_nAnchor = nNewest;
            nPos = nLast;
        }
        else
            m_nAnchor = FirstPageEntry(nPos + nRows - 1);
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        nPos = std::min(std::max(nThumb, 0), nLast);
        // FirstPageEntry could stop short of the newest entry within the last bar, so the end
        // position takes the newest directly.
        m_nAnchor = nPos >= nLast ? nNewest : FirstPageEntry(nRows - 1 + nPos);
        break;
    case SB_TOP:
        m_nAnchor = FirstPageEntry(nRows - 1);
        nPos = 0;
        break;
    case SB_BOTTOM:
        m_nAnchor = nNewest;
        nPos = nLast;
        break;
    default:
        // Other codes, such as the end of scrolling, leave the view alone.
        return;
    }
    if (m_nAnchor > nNewest)
        m_nAnchor = nNewest;
    // Position, bar and picture are updated only if the anchor moved, so repeated notices at
    // either end cost no repaint.
    if (m_nAnchor != nOld)
    {
        m_si.nPos = nPos;
        SetScroll();
        Invalidate(FALSE);
    }
}

LRESULT CBidAskQuoteTable::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The flat scroll bar is not a CScrollBar: take its notices here.
    if (message == WM_VSCROLL)
    {
        // The thumb position arrives in 16 bits and is read as signed; Scroll clamps a negative
        // one to 0.
        Scroll(LOWORD(wParam), (short)HIWORD(wParam));
        return 0;
    }
    return CChildPaneSplitWnd::WindowProc(message, wParam, lParam);
}

void CBidAskQuoteTable::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_bScrollShown)
    {
        // SB_LINEUP is 0, so "no scroll key" has to be -1.
        int nCode = -1;
        switch (nChar)
        {
        case VK_PRIOR: nCode = SB_PAGEUP; break;
        case VK_NEXT: nCode = SB_PAGEDOWN; break;
        case VK_END: nCode = SB_BOTTOM; break;
        case VK_HOME: nCode = SB_TOP; break;
        case VK_UP: nCode = SB_LINEUP; break;
        case VK_DOWN: nCode = SB_LINEDOWN; break;
        default: break;
        }
        if (nCode >= 0)
        {
            // Keys take the same path as the scroll bar. Without a scroll bar they go on to the
            // base class.
            SendMessage(WM_VSCROLL, MAKEWPARAM(nCode, 0), 0);
            return;
        }
    }
    CChildPaneSplitWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

BOOL CBidAskQuoteTable::OnSetCursor(CWnd*, UINT, UINT)
{
    // The page view's mode cursor while it links cells, else the arrow.
    if (!CPageViewWnd::SetModeCursorOver(this))
        ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
    return TRUE;
}

void CBidAskQuoteTable::OnSize(UINT nType, int cx, int cy)
{
    CChildPaneSplitWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0)
        return;
    IPaneHost* pHost = GetPaneHostOf(this);
    const BOOL bBare = pHost != NULL && pHost->IsFullScreenNoBar();
    // In the bare full screen the bar starts at cx, just outside the client area, and so stays out
    // of sight.
    if (m_scroll.GetSafeHwnd() != NULL)
        m_scroll.MoveWindow(bBare ? cx : cx - kScrollWidth, 0, kScrollWidth, cy, TRUE);
    // Must be set before Relayout, because RowsThatFit works from it.
    m_nClientHeight = cy;
    Relayout();
    Invalidate(FALSE);
}

// ---------------------------------------------------------------------------------------------
// Operations

void CBidAskQuoteTable::FollowNewest()
{
    Reload();
    m_nAnchor = Newest() > 0 ? Newest() : 0;
    Relayout();
}

void CBidAskQuoteTable::ResetToNewest()
{
    CBidAskPaneWnd* pPane = GetPane();
    if (pPane != NULL && pPane->GetStockKey() != NULL)
        FollowNewest();
}

// Takes in new data and returns the area to repaint, which stays empty when the user has scrolled
// back and the view should stand still.
void CBidAskQuoteTable::OnNewEntry(CRect& rcRepaint)
{
    rcRepaint.SetRectEmpty();
    const int nOldNewest = Newest();
    // Has to be tested before Reload, which changes what Newest returns. Anchor 0 counts as
    // following, so a table that was empty picks up its first entries.
    const BOOL bFollowing = m_nAnchor == 0 || m_nAnchor >= nOldNewest;
    Reload();
    const int nNewest = Newest();
    if (bFollowing || nNewest == m_nAnchor + 1)
    {
        m_nAnchor = nNewest > 0 ? nNewest : 0;
        GetClientRect(&rcRepaint);
    }
    Relayout();
}

BOOL CBidAskQuoteTable::IsScrolledBack() const
{
    // The scroll position (the top row's bar) puts the last row before the newest entry's bar.
    const int nNewest = Newest();
    // With position 40, 10 rows and newest bar 54 the last row is bar 49, so this is TRUE.
    return m_bScrollShown && nNewest >= 0 && m_si.nPos + RowsThatFit() - 1 < BarOf(nNewest);
}

void CBidAskQuoteTable::OnColorChange()
{
    CColorSet* pColors = GetFrameColorSet(this);
    if (m_scroll.GetSafeHwnd() != NULL)
        m_scroll.ColorSetChange(pColors != NULL ? pColors->GetStyle() : 0);
    Invalidate(FALSE);
}

void CBidAskQuoteTable::OnFontChange()
{
    // Other font heights change the number of rows that fit, so the scroll bar and the anchor are
    // worked out again before the repaint.
    Relayout();
    Invalidate(FALSE);
}
