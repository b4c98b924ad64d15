/*
 * Shows a scrollable list of labelled quote values for the current Hong Kong symbol. Data notices,
 * symbol changes and showing the pane lead to RebuildRows, which formats the values into m_rows;
 * painting takes its texts from that map and reads the key again for some colours. RebuildRows
 * also caches the key in m_pKey, which the average, colour and drawing code rely on, so it has to
 * run before them. UpdateRowScroll and OnVScroll keep m_nFirst and m_nVisible, which choose the
 * rows that DrawRows paints.
 */
#include "TickQuoteHKModule_1Wnd.h"

#include "ParticipantRow.h"
#include "ColorSet.h"
#include "FontEntry.h"
#include "HKPageFlags.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "TickQuoteCells.h"
#include "ValueFormat.h"
#include "ovStock.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace {
enum
{
    kColorBG = 20,
    kColorText = 21,
    kColorUp = 28,
    kColorDown = 29,
};
const int kBarWidth = 16;
const int kHistoryBlock = 16;
// A notice code the feed does not send today (no KNN_* kind); the list still rebuilds on it.
const int kUnnamedNotice34 = 34;
// Indexed by row number. A 0 marks a row that its own case in RebuildRows computes; RowColor uses
// the same table to pick the colour rule, so the order here, the case numbers and the label
// strings from 42101 on must move together.
const int kRowFields[CTickQuoteHKModule_1Wnd::kRows] = {48, 78, 79, 7, 8, 9, 6, 52, 158, 0, 77, 0, 0,
                                                         132, 188, 189, 130, 0, 191, 186, 81, 0};

// Parses the field's display text, so the number has the decimals the text shows. On an empty or
// "--" text it returns FALSE and leaves v alone, which lets callers keep their default.
BOOL FieldNumber(CStockKey* pKey, int nField, double& v)
{
    CString s;
    if (pKey->GetFieldString(nField, s, 0) <= 0 || s == "--")
        return FALSE;
    v = atof(s);
    return TRUE;
}

CString LookUp(CStockKey* pKey, int nField)
{
    CString strValue;
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    char szID[32] = {0};
    pKey->GetID(szID);
    if (pMgr == NULL || !pMgr->LookUpSymbolString(nField, szID, "HK", strValue))
        strValue.Empty();
    return strValue;
}
} // namespace

IMPLEMENT_DYNCREATE(CTickQuoteHKModule_1Wnd, CTickNoToolChildWnd)

BEGIN_MESSAGE_MAP(CTickQuoteHKModule_1Wnd, CTickNoToolChildWnd)
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

CTickQuoteHKModule_1Wnd::CTickQuoteHKModule_1Wnd() : m_nFirst(0), m_nVisible(0), m_pKey(NULL)
{
}

CTickQuoteHKModule_1Wnd::~CTickQuoteHKModule_1Wnd()
{
}

int CTickQuoteHKModule_1Wnd::GetRowField(int nRow)
{
    return nRow >= 0 && nRow < kRows ? kRowFields[nRow] : 0;
}

// Values from 1 up keep the field's own text and get unit string 39081; smaller ones are scaled to
// the lower unit. For example 0.85 becomes 8500.0 followed by string 39083.
CString CTickQuoteHKModule_1Wnd::FormatMarketValue(BOOL bHas, double v, const CString& strFieldText)
{
    if (!bHas)
        return "--";
    CString s;
    if (v >= 1)
        s.Format("%s%s", (LPCSTR)strFieldText, (LPCSTR)TickString(39081));
    else
        s.Format("%.1f%s", v * 10000, (LPCSTR)TickString(39083));
    return s;
}

// Uses the last price, or the close when the last is missing or 0. Last 0, close 50 and earnings
// 2.5 give 20.000. Missing or zero earnings return "--", which also avoids a division by zero.
CString CTickQuoteHKModule_1Wnd::FormatPriceEarnings(BOOL bLast, double dLast, BOOL bClose, double dClose, BOOL bEps,
                                                     double dEps)
{
    double p = dLast;
    if (!bLast || dLast == 0) {
        if (!bClose)
            return "--";
        p = dClose;
    }
    if (!bEps || dEps == 0)
        return "--";
    CString s;
    s.Format("%.3f", p / dEps);
    return s;
}

// Averages n values, using the last price as one of them when the history lacks today. With n = 3,
// closes 10 and 11, and last 12, nNeeded is 2 and the result is 33 / 3 = 11.000. If the last price
// is 0, all n values must come from the history; too few give "--".
CString CTickQuoteHKModule_1Wnd::FormatMovingAverage(const double* pCloses, int nCloses, int n, BOOL bLacksToday,
                                                     double dLast)
{
    float fSum = 0;
    const BOOL bWithToday = bLacksToday && dLast != 0;
    const int nNeeded = bWithToday ? n - 1 : n;
    if (nCloses < nNeeded || pCloses == NULL)
        return "--";
    if (bWithToday)
        fSum += (float)dLast;
    for (int i = 0; i < nNeeded; ++i)
        fSum += (float)pCloses[i];
    CString s;
    s.Format("%.3f", fSum / n);
    return s;
}

CString CTickQuoteHKModule_1Wnd::MovingAverageRow(int n)
{
    CStockKey* pKey = m_pKey;
    // The block is refreshed before its date and items are read below.
    pKey->UpdateDBData(kHistoryBlock);
    double dLast = 0;
    if (!FieldNumber(pKey, 48, dLast))
        dLast = 0;
    const long nBlockDate = pKey->GetDBDataDate(kHistoryBlock);
    BOOL bLacksToday = FALSE;
    const INT32 nQuoteTime = pKey->GetField(3);
    if (nBlockDate > 0 && nQuoteTime != OVSTOCK_NOVALUE) {
        const time_t t = (time_t)nQuoteTime;
        const struct tm* pTm = localtime(&t);
        // The quote time is turned into a local date as year * 10000 + month * 100 + day, the form
        // it is compared in with the block date. If localtime fails, the 0 differs from the
        // positive block date, so today counts as lacking.
        const long nQuoteDate = pTm != NULL ? (pTm->tm_year + 1900) * 10000L + (pTm->tm_mon + 1) * 100 + pTm->tm_mday : 0;
        bLacksToday = nQuoteDate != nBlockDate;
    }
    std::vector<double> closes;
    // The inner max turns a negative item count into 0, and no more than n closes are collected.
    const int nItems = std::min(n, std::max(0, pKey->GetDBItemCount(kHistoryBlock)));
    for (int i = 0; i < nItems; ++i) {
        CStringArray* pItem = pKey->GetDBItemStringArrayAt(kHistoryBlock, i);
        // Stops at the first gap instead of skipping it, so that an older or later item does not
        // slip into its place in the average.
        if (pItem == NULL || pItem->GetSize() == 0 || pItem->GetAt(0).IsEmpty())
            break;
        closes.push_back(atof(pItem->GetAt(0)));
    }
    return FormatMovingAverage(closes.data(), (int)closes.size(), n, bLacksToday, dLast);
}

// Refills every row from the current key. Without a key it returns FALSE and leaves the old map in
// place, but m_pKey is then null and DrawRows draws nothing from it.
BOOL CTickQuoteHKModule_1Wnd::RebuildRows()
{
    m_pKey = GetStockKey();
    if (m_pKey == NULL)
        return FALSE;
    CStockKey* pKey = m_pKey;
    m_rows.clear();
    for (int r = 0; r < kRows; ++r) {
        CString s = "--";
        INT32 nRaw = OVSTOCK_NOVALUE;
        const int f = kRowFields[r];
        switch (r) {
        case 7: {
            CString strField;
            pKey->GetFieldString(52, strField, 0);
            const INT32 v = pKey->GetField(52);
            s = strField;
            // The volume formatter runs only on a real value; otherwise the field's own text
            // stays.
            if (v != OVSTOCK_NOVALUE)
                FormatStockVolumeField(pKey, s, (double)v, 52);
            nRaw = v;
            break;
        }
        case 8: {
            const INT32 v = pKey->GetStockValue();
            if (v != OVSTOCK_NOVALUE)
                FormatShortNumber((double)v, s);
            nRaw = v;
            break;
        }
        case 9: {
            // The index is reduced by one before display: 1 shows as 0, while 0 gives -1 and keeps
            // "--".
            const int n = pKey->GetTickCurrentIndex(1) - 1;
            if (n >= 0)
                s.Format("%d", n);
            break;
        }
        case 11: s = MovingAverageRow(10); break;
        case 12: s = MovingAverageRow(20); break;
        case 13: {
            double v = 0;
            CString strText;
            pKey->GetFieldString(132, strText, 0);
            const BOOL bHas = FieldNumber(pKey, 132, v);
            s = FormatMarketValue(bHas, v, strText);
            break;
        }
        case 14:
        case 15:
            s = LookUp(pKey, f);
            if (s.IsEmpty())
                s = "--";
            break;
        case 17: {
            double dLast = 0, dClose = 0, dEps = 0;
            const BOOL bLast = FieldNumber(pKey, 48, dLast), bClose = FieldNumber(pKey, 6, dClose);
            const BOOL bEps = FieldNumber(pKey, 130, dEps);
            s = FormatPriceEarnings(bLast, dLast, bClose, dClose, bEps, dEps);
            break;
        }
        case 18: {
            const CString a = LookUp(pKey, 191), b = LookUp(pKey, 190);
            // Both looked-up parts must be present, or the row keeps "--" rather than showing half
            // a value.
            if (!a.IsEmpty() && !b.IsEmpty())
                s.Format("%s%s%s", (LPCSTR)a, " ", (LPCSTR)b);
            break;
        }
        case 19:
            nRaw = pKey->GetFieldString(186, s, 0);
            // Here nRaw is the return value of GetFieldString, not the field's number; the unit
            // text is appended only when there is a real text.
            if (nRaw > 0 && s != "--")
                s += TickString(42151);
            else
                s = "--";
            break;
        case 20:
            s = pKey->GetCurrency();
            if (s.IsEmpty())
                s = "--";
            break;
        case 21: {
            // Shows the price step for the prices in fields 49 and 50, joined by a slash. The raw
            // step is divided by ten to the power of the decimals: a step of 10 with 3 decimals is
            // 10 / 1000 = 0.010. A side with a zero or missing price shows "--".
            CString steps[2];
            for (int k = 0; k < 2; ++k) {
                const INT32 v = pKey->GetField(k == 0 ? 49 : 50);
                steps[k] = "--";
                if (v != 0 && v != OVSTOCK_NOVALUE) {
                    const int nDec = pKey->GetDecimalPt();
                    double dDiv = 1;
                    for (int d = 0; d < nDec; ++d)
                        dDiv *= 10;
                    steps[k].Format("%.3f", pKey->FindSpread(v, NULL) / dDiv);
                }
            }
            s.Format("%s/%s", (LPCSTR)steps[0], (LPCSTR)steps[1]);
            break;
        }
        default:
            nRaw = pKey->GetFieldString(f, s, 0);
            if (s.IsEmpty())
                s = "--";
            break;
        }
        HKQuoteRow row;
        memset(&row, 0, sizeof(row));
        // One byte is left out of the copy, so the zero written by memset always ends the text,
        // even for a value too long for the buffer.
        const int nCopy = std::min<int>(s.GetLength(), sizeof(row.szText) - 1);
        memcpy(row.szText, (LPCSTR)s, (size_t)nCopy);
        row.nRaw = nRaw;
        m_rows[r] = row;
    }
    return TRUE;
}

// A row not built yet reads as "--" with no raw value, so painting needs no check of its own.
INT32 CTickQuoteHKModule_1Wnd::GetRowText(int nRow, CString& strText) const
{
    auto it = m_rows.find(nRow);
    if (it == m_rows.end()) {
        strText = "--";
        return OVSTOCK_NOVALUE;
    }
    strText = it->second.szText;
    return it->second.nRaw;
}

int CTickQuoteHKModule_1Wnd::GetRowHeight(CDC* pDC) const
{
    return std::max(GetFontHeight(pDC, 0, FALSE, FALSE), GetFontHeight(pDC, 1, FALSE, FALSE)) + 1;
}

// The 6 is the 3 pixel inset that DrawList takes off at top and bottom. The bar is also ruled out
// in bare full screen, even when rows do not fit.
BOOL CTickQuoteHKModule_1Wnd::IsScrollNeeded() const
{
    if (m_hWnd == NULL)
        return FALSE;
    CRect rc;
    GetClientRect(&rc);
    CTickMeasureDC dc(const_cast<CTickQuoteHKModule_1Wnd*>(this));
    const int h = GetRowHeight(&dc);
    return h > 0 && rc.Height() - 6 < kRows * h && !IsBareFullScreen();
}

// Recomputes the visible count from the client height and creates the bar the first time it is
// needed; later calls only move, show or hide it.
void CTickQuoteHKModule_1Wnd::UpdateRowScroll()
{
    if (m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    CTickMeasureDC dc(this);
    const int h = GetRowHeight(&dc);
    m_nVisible = h > 0 ? std::min<int>(kRows, rc.Height() / h) : 0;
    if (IsScrollNeeded()) {
        if (m_scroll.m_hWnd == NULL &&
            !m_scroll.Create(NULL, NULL, WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarId, 0,
                             ScrollBarStyle()))
            return;
        m_scroll.MoveWindow(rc.right - kBarWidth, rc.top + 1, kBarWidth, std::max(0, rc.Height() - 2));
        // With range 0 to kRows - 1 and a page of m_nVisible, the standard last thumb position is
        // kRows - m_nVisible, the same end that OnVScroll uses.
        SCROLLINFO si = {sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, kRows - 1, (UINT)m_nVisible, m_nFirst, 0};
        m_scroll.SetScrollInfo(&si, TRUE);
        m_scroll.ShowWindow(SW_SHOW);
    } else {
        if (m_scroll.m_hWnd != NULL)
            m_scroll.ShowWindow(SW_HIDE);
        // Without a bar the user could not scroll back, so the list returns to its first row.
        m_nFirst = 0;
    }
}

void CTickQuoteHKModule_1Wnd::OnSize(UINT nType, int cx, int cy)
{
    CTickNoToolChildWnd::OnSize(nType, cx, cy);
    UpdateRowScroll();
}

void CTickQuoteHKModule_1Wnd::OnMouseMove(UINT, CPoint)
{
    ::SetCursor(::LoadCursor(NULL, IDC_ARROW));
}

// Line and page moves down stop at the last full page. With 22 rows and 10 visible, line down from
// 11 finds 10 + 11 >= 21 and goes to 22 - 10 = 12; page down from 1 finds 20 < 21 and goes to 11.
void CTickQuoteHKModule_1Wnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    const int V = m_nVisible, P = m_nFirst;
    int n = P;
    switch (nSBCode) {
    case SB_LINEUP: n = P - 1; break;
    case SB_LINEDOWN: n = V + P >= kRows - 1 ? kRows - V : P + 1; break;
    case SB_PAGEUP: n = std::max(0, P - V); break;
    case SB_PAGEDOWN: n = V + P + V - 1 >= kRows - 1 ? kRows - V : P + V; break;
    case SB_THUMBPOSITION: n = (int)nPos; break;
    default: break;
    }
    // Line up from the first row gives -1, which is held at 0; a position past the last row is
    // ignored.
    if (n < 0) {
        m_nFirst = 0;
    } else if (n < kRows) {
        m_nFirst = n;
        if (m_scroll.m_hWnd != NULL)
            m_scroll.SetScrollPos(n, TRUE);
    }
    Invalidate(FALSE);
}

// Picks one of three rules: averages are compared with field 6, price fields use the shared limit
// and up/down colours, and fields 78 and 79 go by their sign. Other rows get the plain text
// colour.
COLORREF CTickQuoteHKModule_1Wnd::RowColor(int nRow, INT32 nRaw, const CString& strText)
{
    CStockKey* pKey = m_pKey;
    if (pKey == NULL)
        return GetColor(kColorText);
    if (nRow == 11 || nRow == 12) {
        double dClose = 0;
        if (strText != "--" && FieldNumber(pKey, 6, dClose)) {
            const double v = atof(strText);
            // The small tolerance keeps rounding in the parsed numbers from colouring an average
            // that equals the close.
            if (v > dClose + 1e-9)
                return GetColor(kColorUp);
            if (v < dClose - 1e-9)
                return GetColor(kColorDown);
        }
        return GetColor(kColorText);
    }
    const int f = kRowFields[nRow];
    if (f == 48 || f == 7 || f == 8 || f == 9 || f == 77) {
        COLORREF crText = 0, crBack = 0;
        // Only the text colour is used; the limit background is dropped because the row is drawn
        // on the pane's own background.
        GetPriceColors(GetFrameColorSet(this), pKey, pKey->GetField(f), crText, crBack);
        return crText;
    }
    if ((f == 78 || f == 79) && strText != "--") {
        const double v = atof(strText);
        return GetColor(v > 0 ? kColorUp : v < 0 ? kColorDown : kColorText);
    }
    (void)nRaw;
    return GetColor(kColorText);
}

void CTickQuoteHKModule_1Wnd::DrawRows(CDC* pDC, const CRect& rcContent)
{
    CFontEntry* pText = GetTickModeFont(GetTickModeData(), 0);
    CFontEntry* pDigits = GetTickModeFont(GetTickModeData(), 1);
    if (m_pKey == NULL || pText == NULL || pDigits == NULL)
        return;
    const int h = GetRowHeight(pDC);
    int nLabel = 0, nValue = 0;
    // Widths are measured over all rows, not just the visible ones, so the columns do not shift
    // while scrolling.
    for (int r = 0; r < kRows; ++r) {
        nLabel = std::max(nLabel, CellTextWidth(pDC, pText, TickString(42101 + r)));
        CString s;
        GetRowText(r, s);
        nValue = std::max(nValue, std::max(CellTextWidth(pDC, pDigits, s), CellTextWidth(pDC, pText, s)));
    }
    const COLORREF crBG = GetColor(kColorBG);
    for (int i = 0; i < m_nVisible; ++i) {
        const int r = m_nFirst + i;
        if (r >= kRows)
            break;
        const int top = rcContent.top + i * h;
        const CRect rcLabel(rcContent.left, top, std::min<int>(rcContent.right, rcContent.left + nLabel), top + h);
        DrawCellText(pDC, pText, rcLabel, TickString(42101 + r), GetColor(kColorText), crBG, DT_LEFT, "\xb0\xea...");
        CString s = "--";
        INT32 nRaw = OVSTOCK_NOVALUE;
        // While values are blanked the cached texts are passed over and "--" is drawn.
        if (!IsBlankValues())
            nRaw = GetRowText(r, s);
        const CRect rcValue(std::max<int>(rcContent.right - nValue, rcLabel.right), top, rcContent.right, top + h);
        // A value with Big5 words (units, currency) in the text font: the digit font may lack them.
        BOOL bWords = FALSE;
        // The cast matters where plain char is signed: the byte 0xB0 would read as -80 and never
        // reach 0x81.
        for (int k = 0; k < s.GetLength() && !bWords; ++k)
            bWords = (unsigned char)s[k] >= 0x81;
        DrawCellText(pDC, bWords ? pText : pDigits, rcValue, s, RowColor(r, nRaw, s), crBG, DT_RIGHT, "9...");
    }
}

void CTickQuoteHKModule_1Wnd::DrawList(CDC* pDC, const CRect& rcClient)
{
    pDC->FillSolidRect(rcClient, GetColor(kColorBG));
    CRect rcContent(rcClient);
    rcContent.DeflateRect(3, 3);
    // Keeps the right-aligned values from running under the scroll bar.
    if (IsScrollNeeded())
        rcContent.right -= kBarWidth;
    DrawRows(pDC, rcContent);
    DrawBorder(pDC, rcClient);
}

void CTickQuoteHKModule_1Wnd::Draw(CDC* pDC)
{
    DrawBuffered(pDC, [this](CDC* p, const CRect& rcClient, const CRect&) {
        if (!IsPaneInitialized() || GetFrameColorSet(this) == NULL)
            return;
        DrawList(p, rcClient);
        // The blank state lasts for one buffered paint, so the next one shows the values again.
        // Printing does not clear it.
        SetBlankValues(FALSE);
    });
}

// Prints the list directly, then the scroll bar at its own place by moving the viewport origin.
void CTickQuoteHKModule_1Wnd::PrintDraw(CDC* pDC, int nScale)
{
    if (pDC == NULL || m_hWnd == NULL || !IsPaneInitialized() || GetFrameColorSet(this) == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    DrawList(pDC, rc);
    if (IsScrollNeeded() && m_scroll.m_hWnd != NULL) {
        // The viewport origin is in device units, hence the scaling: a width of 300 with nScale 4
        // moves it by (300 - 16) * 4 = 1136. The old origin is put back afterwards so that later
        // output is not shifted.
        const CPoint ptOld = pDC->OffsetViewportOrg((rc.Width() - kBarWidth) * nScale, rc.top * nScale);
        m_scroll.Printing(pDC);
        pDC->SetViewportOrg(ptOld);
    }
}

void CTickQuoteHKModule_1Wnd::OnSymbolChanged()
{
    if (CStockKey* pKey = GetStockKey())
        pKey->UpdateDBData(kHistoryBlock);
    RebuildRows();
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

// Exchange changes and KNN_SUNRISE take the full symbol path and return; the other accepted
// notices fall through to the rebuild at the end. Quote and tick notices count only when the
// page's matching flag is set, so a pane without IHKPageFlags, where the cast gives null, ignores
// them.
void CTickQuoteHKModule_1Wnd::OnDataNotify(const CQuoteNotice& notice, BOOL bChanged)
{
    if (!bChanged)
        return;
    CStockKey* pKey = GetStockKey();
    const IHKPageFlags* pFlags = dynamic_cast<IHKPageFlags*>(FindTickPane());
    switch (notice.Kind()) {
    case KNN_EXCHANGECHANGE:
    case KNN_EXCHANGESYMBOLCHANGE:
    case KNN_SUNRISE:
        OnSymbolChanged();
        return;
    case KNN_DBDATACHANGE:
        if (pKey != NULL)
            pKey->UpdateDBData(kHistoryBlock);
        break;
    case KNN_SYMBOLCHANGE:
        if (pKey == NULL || pFlags == NULL || !pFlags->IsQuoteUpdatedFlag())
            return;
        break;
    case KNN_TICKCHANGE:
    case KNN_SYMBOLTICKLISTCHANGE:
        if (pKey == NULL || pFlags == NULL || !pFlags->IsTickUpdatedFlag())
            return;
        break;
    case kUnnamedNotice34:
        if (pKey == NULL || GetQuoteDataMgr() == NULL)
            return;
        break;
    default:
        return;
    }
    RebuildRows();
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickQuoteHKModule_1Wnd::OnLayoutChange()
{
}

void CTickQuoteHKModule_1Wnd::OnColorsChanged()
{
    // The scroll bar exists only once it was needed, and it must be handed the new style itself
    // because repainting the pane does not change it.
    if (m_scroll.m_hWnd != NULL)
        m_scroll.ColorSetChange(ScrollBarStyle());
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

void CTickQuoteHKModule_1Wnd::OnShow(BOOL bShown)
{
    if (bShown)
        OnSymbolChanged();
}

// The order matters: the blank flag is set first, OnSymbolChanged rebuilds and invalidates, and
// UpdateWindow then paints the "--" texts at once. Draw clears the flag after that paint.
void CTickQuoteHKModule_1Wnd::RefreshNow()
{
    SetBlankValues(TRUE);
    OnSymbolChanged();
    if (m_hWnd != NULL)
        UpdateWindow();
}
