/*
 * Draws the selected indicator bars as rows of two-part or five-part ratio bars, each with a
 * thinner second bar, and handles their tooltips, menu commands and data notices. Rebuild creates
 * one stock key per index in use and sizes the row tables to the selection. Painting goes from
 * Draw through DrawRow, which gets its numbers from CalcBarValues, to DrawRatioBar and BuildTip;
 * the rectangles, bar ids and texts stored on the way serve hit testing, tooltips and partial
 * repaints. A change of the selection must therefore be followed by Rebuild and then Invalidate.
 * Data notices repaint the rows of the affected series, or wait while a splitter is dragged.
 */
#include "BarPaneWnd.h"

#include "BackBuffer.h"
#include "BarModeData.h"
#include "BarModeSheet.h"
#include "ColorSet.h"
#include "DrawPrimitives.h"
#include "FontEntry.h"
#include "Lookups.h"
#include "ModePropertySheet.h"
#include "PageCells.h"
#include "PageRecord.h"
#include "PageViewWnd.h"
#include "PaneFrame.h"
#include "PaneHost.h"
#include "PaneRecord.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "ovStock.h"
#include "XTPCommandBars.h"

#include <afxtooltip.h>
#include <commctrl.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include "Utility.h"

IMPLEMENT_DYNCREATE(CBarPaneWnd, CPaneWnd)

BEGIN_MESSAGE_MAP(CBarPaneWnd, CPaneWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_CONTEXTMENU()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
    ON_COMMAND(ID_BAR_SHOWTITLE, OnShowTitle)
    ON_UPDATE_COMMAND_UI(ID_BAR_SHOWTITLE, OnUpdateShowTitle)
    ON_COMMAND_RANGE(ID_FONT_LARGER, ID_FONT_DEFAULT, OnFontSize)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FONT_LARGER, ID_FONT_DEFAULT, OnUpdateFontSize)
    ON_COMMAND(ID_FRAME_SETTINGS, OnSettings)
    ON_COMMAND(ID_BAR_RESTORE, OnRestoreDefaults)
    ON_COMMAND_RANGE(ID_BAR_TOGGLE_FIRST, ID_BAR_TOGGLE_LAST, OnToggleBar)
    ON_UPDATE_COMMAND_UI_RANGE(ID_BAR_TOGGLE_FIRST, ID_BAR_TOGGLE_LAST, OnUpdateToggleBar)
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnDataNotify)
    ON_MESSAGE(WM_OVK_REPAINTALL, OnRepaintAll)
    ON_MESSAGE(0x605, OnReload)
END_MESSAGE_MAP()

namespace {

// The kColor values are entries of the frame's colour scheme, looked up with GetSchemeColor.
// kTipWidth is in pixels and kTipDelay in milliseconds.
enum
{
    kPaneMode = 2,
    kColorBG = 20,
    kColorText = 21,
    kColorNoRights = 25,
    kColorLabel = 27,
    kColorUp = 28,
    kColorDown = 33,
    kColorBorder = 301,
    kColorEmpty = 302,
    kColorEqual = 303,
    kColorDownLimit = 304,
    kColorUpLimit = 305,
    kTipWidth = 500,
    kTipDelay = 1000,
};

// Its measured width is the room kept for the label at each end of a bar.
const char kWideChar[] = "\xb0\xea"; // one wide character

// The one back buffer of every indicator-bar pane, freed at exit.
CBackBuffer& SharedBackBuffer()
{
    // The panes draw over each other's picture here, so the contents count only within the paint
    // that filled them.
    static CBackBuffer s_buffer;
    return s_buffer;
}

BOOL Contains(const CUIntArray& arr, int nID)
{
    for (INT_PTR i = 0; i < arr.GetSize(); ++i)
        if ((int)arr[i] == nID)
            return TRUE;
    return FALSE;
}

// A stock data object's tick series as the value arithmetic reads it; fields without a value
// read as 0.
BarTickReader KeyReader(CStockKey* pKey, int nSeries)
{
    // The lambdas hold the bare key pointer, so the reader must not be used after FreeKeys or
    // Rebuild. DrawRow makes a new one for each row it draws.
    BarTickReader r;
    r.currentIndex = [pKey, nSeries]() { return pKey->GetTickCurrentIndex(nSeries); };
    r.field = [pKey, nSeries](int nTick, int nField) -> LONGLONG {
        // The 32-bit field is widened here, so the sums and the products with 10000 or 100000
        // later run in 64 bits.
        const INT32 v = pKey->GetTickField(nSeries, nTick, nField);
        return v == OVSTOCK_NOVALUE ? 0 : v;
    };
    r.hasText = [pKey, nSeries](int nTick, int nField) -> BOOL {
        CString str;
        return pKey->GetTickFieldString(nSeries, nTick, nField, str, 0) > 0;
    };
    return r;
}

// The labels of a kind, left and right: string ids from 40151 內 外 買 賣 漲 跌.
void KindLabels(int nKind, CString& strLeft, CString& strRight)
{
    int nLeft = 3, nRight = 2; // 賣, 買
    // The left label belongs to value 0 and the right one to the last value, so kinds 11 to 13
    // name the falling side first, as CalcBarValues orders their values.
    if (nKind == 1 || nKind == 2)
        nLeft = 0, nRight = 1;
    else if (nKind >= 11)
        nLeft = 5, nRight = 4;
    strLeft = LoadResText(IDS_BAR_LABEL_FIRST + nLeft);
    strRight = LoadResText(IDS_BAR_LABEL_FIRST + nRight);
}

// The format with its integer conversions widened to 64 bits ("%10d" -> "%10lld").
CString WidenFormat(const CString& strFormat)
{
    // BuildTip passes 64-bit integers, and a plain "%d" would read the wrong size and could throw
    // off the arguments after it. Other conversions such as "%s" or "%.2f" are copied unchanged.
    CString strOut;
    const int n = strFormat.GetLength();
    for (int i = 0; i < n; ++i)
    {
        const char c = strFormat[i];
        strOut += c;
        if (c != '%')
            continue;
        int j = i + 1;
        while (j < n && strchr("-+ #0123456789.", strFormat[j]) != NULL)
            strOut += strFormat[j++];
        if (j < n && strFormat[j] == 'd')
            strOut += "lld";
        else if (j < n)
            strOut += strFormat[j];
        // Continues after the conversion character, so the second sign of "%%" is not taken for
        // the start of another conversion.
        i = j;
    }
    return strOut;
}

CString Percent(int nShare)
{
    // Shares are hundredths of a per cent: 3334 becomes "33.34".
    CString str;
    str.Format("%.2f", nShare * 0.01);
    return str;
}

} // namespace

// The tip pointers must start as NULL because OnToolTipText deletes the previous text before it
// allocates a new one.
CBarPaneWnd::CBarPaneWnd()
    : m_nRowCounter(0), m_nHitRows(0), m_bWide(TRUE), m_bHeld(FALSE), m_pszTipA(NULL), m_pszTipW(NULL)
{
    for (CStockKey*& p : m_pKeys)
        p = NULL;
}

CBarPaneWnd::~CBarPaneWnd()
{
    // Does nothing more if OnDestroy has already run, since FreeKeys sets the pointers to NULL.
    FreeKeys();
    delete[] m_pszTipA;
    delete[] m_pszTipW;
}

// NULL when the pane has no record or the record's mode data is of another type; callers have to
// test for it.
CBarModeData* CBarPaneWnd::GetBarModeData() const
{
    CPaneRecord* pRecord = GetPaneInfo(this);
    return pRecord != NULL ? dynamic_cast<CBarModeData*>(pRecord->GetModeData(kPaneMode)) : NULL;
}

const CBarPaneWnd::Row* CBarPaneWnd::GetRow(int nRow) const
{
    // The pointer leads into m_rows and becomes invalid when Rebuild or OnDestroy clears the rows.
    return nRow >= 0 && nRow < (int)m_rows.size() ? &m_rows[nRow] : NULL;
}

CStockKey* CBarPaneWnd::GetIndexKey(int nIndex) const
{
    return nIndex >= 0 && nIndex < BAR_INDEX_COUNT ? m_pKeys[nIndex] : NULL;
}

// Rows follow the order of the bar table, not the order of selection: table 1, 2, 3 with selection
// 3, 1 gives 1, 3. The length never exceeds the selection, which is also the size Rebuild gives
// m_rows.
std::vector<int> CBarPaneWnd::GetDrawOrder() const
{
    std::vector<int> order;
    CBarModeData* pMode = GetBarModeData();
    if (pMode == NULL)
        return order;
    CUIntArray& ids = pMode->GetBarIDs();
    CUIntArray& sel = pMode->GetSelect();
    for (INT_PTR i = 0; i < ids.GetSize() && (INT_PTR)order.size() < sel.GetSize(); ++i)
        if (Contains(sel, (int)ids[i]))
            order.push_back((int)ids[i]);
    return order;
}

// ---------------------------------------------------------------------------------------------
// Objects and rows

void CBarPaneWnd::FreeKeys()
{
    for (CStockKey*& p : m_pKeys)
    {
        delete p;
        p = NULL;
    }
}

// Starts from nothing: old keys are deleted, so no CStockKey pointer obtained earlier may be used
// afterwards. It does not repaint; its callers invalidate the pane themselves where needed.
void CBarPaneWnd::Rebuild()
{
    FreeKeys();
    m_rows.clear();
    m_rowBars.clear();
    m_nHitRows = 0;
    CBarModeData* pMode = GetBarModeData();
    if (pMode == NULL)
        return;
    CUIntArray& sel = pMode->GetSelect();
    CQuoteDataMgr* pMgr = GetQuoteDataMgr();
    for (INT_PTR i = 0; i < sel.GetSize(); ++i)
    {
        const int nIndex = GetBarIndex((int)sel[i]);
        // Bars of the same index share one key, so an index that already has its key is skipped.
        // Ids 1 and 5, for example, both use m_pKeys[0].
        if (nIndex < 0 || nIndex >= BAR_INDEX_COUNT || m_pKeys[nIndex] != NULL || pMgr == NULL)
            continue;
        pMgr->CreateStockKey(GetBarIndexSymbol(nIndex), &m_pKeys[nIndex], 1);
    }
    // An empty rectangle cannot be hit and bar id 0 is skipped by RepaintRowsOfSeries, so a row
    // stays inactive until DrawRow has filled it.
    Row empty;
    empty.rect.SetRectEmpty();
    empty.szTip[0] = '\0';
    m_rows.assign((size_t)sel.GetSize(), empty);
    m_rowBars.assign((size_t)sel.GetSize(), 0);
    // A second pass, because a key may serve several bars and each bar's kind names the tick
    // series it needs.
    for (INT_PTR i = 0; i < sel.GetSize(); ++i)
    {
        const int nIndex = GetBarIndex((int)sel[i]);
        CStockKey* pKey = nIndex >= 0 && nIndex < BAR_INDEX_COUNT ? m_pKeys[nIndex] : NULL;
        if (pKey == NULL)
            continue;
        const BarKindInfo* pInfo = GetBarKindInfo(GetBarKind((int)sel[i]));
        pKey->UpdateTick(pInfo != NULL ? pInfo->nSeries : -1, 0, 0);
    }
    m_nHitRows = (int)sel.GetSize();
}

void CBarPaneWnd::InitialUpdate()
{
    // The keys and rows are built only while the pane is not yet initialised, and before the base
    // class does its part.
    if (!m_nInitialised)
        Rebuild();
    CPaneWnd::InitialUpdate();
}

// Called after a change to the title, font size, settings or selection. Without page cells there
// is nothing to mark.
void CBarPaneWnd::MarkModified()
{
    if (IPageCells* pCells = GetPageCells())
        pCells->SetModifiedLevel(2);
}

// While this is true OnDataNotify just notes that a repaint is due, and SuspendRedraw(FALSE) makes
// up for it later.
BOOL CBarPaneWnd::IsRedrawHeld() const
{
    IPageCells* pCells = GetPageCells();
    return pCells != NULL && pCells->IsSplitterDragging();
}

// ---------------------------------------------------------------------------------------------
// Drawing

BOOL CBarPaneWnd::DrawRatioBar(CDC* pDC, const BarInput& in, BarShares* pShares)
{
    // Returns FALSE without drawing when there is no font or the bar is no wider than two wide
    // characters. DrawRow then records neither rectangle nor tooltip for the row.
    CBarModeData* pMode = GetBarModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetFont(0) : NULL;
    if (pFont == NULL)
        return FALSE;
    const int w = pFont->GetDoubleByteWidth();
    const CSize unit = pFont->GetTextExtent(pDC, kWideChar);
    CRect r = in.rect;
    if (r.Width() <= 2 * w)
        return FALSE;
    const CColorSet* pColors = GetFrameColorSet(this);
    // The whole rectangle gets the border colour and the inner part is painted over it. This
    // leaves a one-pixel frame, and the gaps between segments show the same colour.
    pDC->FillSolidRect(&r, GetSchemeColor(pColors, kColorBorder));
    const int nParts = in.bFive ? 5 : 2;
    BOOL bEmpty = TRUE;
    // Only the first set decides whether the bar counts as empty; the second set may still be
    // drawn over the empty colour.
    for (int k = 0; k < nParts; ++k)
        bEmpty = bEmpty && in.a[k] == 0;
    CRect inner = r;
    inner.DeflateRect(1, 1);
    if (bEmpty)
        pDC->FillSolidRect(&inner, GetSchemeColor(pColors, kColorEmpty));

    BarShares shares = {};
    if (in.bFive)
    {
        CalcFiveShares(in.a, shares.a);
        CalcFiveShares(in.b, shares.b);
    }
    else
    {
        CalcPairShares(in.a, shares.a);
        CalcPairShares(in.b, shares.b);
    }
    if (pShares != NULL)
        *pShares = shares;

    // Right edges of the segments along the inner rectangle.
    const int W = inner.Width();
    // Turns shares into pixel ranges. pLeft and pRight receive one pair per segment, and a segment
    // whose edges are equal or reversed is not painted.
    auto edges = [&](const int* s, const LONGLONG* v, int* pLeft, int* pRight) {
        int e[5];
        if (in.bFive)
        {
            // Shares 1 and 3 already include the limit shares, so 0 and 4 must not be added again.
            // Shares 500, 3000, 2000, 5000, 1000 give the ends 500, 3000, 5000, 9000, 10000; at a
            // width of 200 these are 10, 60, 100, 180 and 200 pixels.
            e[0] = s[0];
            e[1] = s[1];
            e[2] = e[1] + s[2];
            e[3] = e[2] + s[3] - s[4];
            e[4] = e[3] + s[4];
        }
        else
        {
            e[0] = s[0];
            e[1] = s[0] + s[1];
        }
        for (int k = 0; k < nParts; ++k)
        {
            pLeft[k] = inner.left;
            pRight[k] = inner.left + (int)((LONGLONG)W * e[k] / 10000);
            if (k == 0)
                continue;
            // Finds the nearest earlier segment with a visible width, falling back to segment 0,
            // so that invisible segments between two visible ones add no extra gaps.
            int j = 0;
            for (int m = k - 1; m >= 1; --m)
                if (s[m] > 0 && pRight[m] > pLeft[m])
                {
                    j = m;
                    break;
                }
            // One pixel is left free as a separator. If nothing lies before the segment, it starts
            // at the inner edge without a gap.
            if (pRight[j] > inner.left)
                pLeft[k] = std::min(pRight[j] + 1, (int)inner.right);
        }
        // A zero value or share paints nothing.
        for (int k = 0; k < nParts; ++k)
            if (s[k] <= 0 || v[k] == 0)
                pRight[k] = pLeft[k];
    };
    int aLeft[5], aRight[5], bLeft[5], bRight[5];
    edges(shares.a, in.a, aLeft, aRight);
    edges(shares.b, in.b, bLeft, bRight);

    // The second bar gets about a third of the height, with one pixel row between the two. For a
    // height of 18 and an inner range of 1 to 17, t is 6: on top, the second bar fills rows 1 to 5
    // and the first rows 7 to 16.
    const int t = r.Height() / 3;
    int aTop, aBottom, bTop, bBottom;
    if (in.bSecondOnTop)
    {
        bTop = inner.top, bBottom = inner.top + t - 1;
        aTop = inner.top + t, aBottom = inner.bottom;
    }
    else
    {
        aTop = inner.top, aBottom = inner.bottom - t;
        bTop = inner.bottom - t + 1, bBottom = inner.bottom;
    }
    // Both tables follow the value order of CalcBarValues, falling side first; a change of order
    // there has to be made here too.
    static const int kPairColors[] = {kColorDown, kColorUp};
    static const int kFiveColors[] = {kColorDownLimit, kColorDown, kColorEqual, kColorUp, kColorUpLimit};
    for (int k = 0; k < nParts; ++k)
    {
        const COLORREF clr = GetSchemeColor(pColors, in.bFive ? kFiveColors[k] : kPairColors[k]);
        // The height test matters for very low bars, where t leaves no room for the second one.
        if (bRight[k] > bLeft[k] && bBottom > bTop)
            pDC->FillSolidRect(bLeft[k], bTop, bRight[k] - bLeft[k], bBottom - bTop, clr);
        if (aRight[k] > aLeft[k] && aBottom > aTop)
            pDC->FillSolidRect(aLeft[k], aTop, aRight[k] - aLeft[k], aBottom - aTop, clr);
    }

    // End labels.
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(GetSchemeColor(pColors, kColorLabel));
    // The labels lie outside the bar, in the space DrawRow kept free when it set the rectangle.
    CRect rcLeft(inner.left - 4 - unit.cx, r.top, inner.left - 2, r.bottom + 2);
    CRect rcRight(inner.right + 2, r.top, inner.right + 4 + unit.cx, r.bottom + 2);
    pDC->DrawText(in.strLeft, &rcLeft, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    pDC->DrawText(in.strRight, &rcRight, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nOldMode);
    return TRUE;
}

// Stores the text in the row so that OnToolTipText can return it later without reading the ticks
// again.
void CBarPaneWnd::BuildTip(int nRow, int nBarID, int nKind, const BarInput& in, const BarShares& s, LPCSTR pszTime)
{
    const BarKindInfo* pInfo = GetBarKindInfo(nKind);
    if (pInfo == NULL || nRow < 0 || nRow >= (int)m_rows.size())
        return;
    const CString strCaption = LoadResText(GetBarCaptionID(nBarID));
    const CString strFormat = WidenFormat(LoadResText(pInfo->nTipFormat));
    char* pszTip = m_rows[nRow].szTip;
    CString pa[5], pb[5];
    for (int k = 0; k < 5; ++k)
        pa[k] = Percent(s.a[k]), pb[k] = Percent(s.b[k]);
    // "Now" first for the earlier-point kinds; the last 15 minutes first for the others.
    const BOOL bNowFirst = pInfo->mode == BAR_SECOND_EARLIER;
    // The order of the two sets must match the wording of the format string, which is chosen by
    // kind.
    const LONGLONG* v1 = bNowFirst ? in.a : in.b;
    const LONGLONG* v2 = bNowFirst ? in.b : in.a;
    const CString* p1 = bNowFirst ? pa : pb;
    const CString* p2 = bNowFirst ? pb : pa;
    if (pInfo->bFive)
    {
        auto g = [](const LONGLONG* v, int k) -> long long {
            // The same overlapping groups as in CalcFiveShares, so each count in the tip belongs
            // to the percentage shown for it.
            const LONGLONG groups[5] = {v[0], v[0] + v[1], v[2], v[3] + v[4], v[4]};
            return groups[k];
        };
        // The arguments must match the string resource in number, order and type, as the compiler
        // cannot check a format loaded at run time. Percentages are passed as finished texts.
        FormatBarTip(pszTip, strFormat, (LPCSTR)strCaption, pszTime, g(v1, 0), g(v1, 1), g(v1, 2), g(v1, 3),
                     g(v1, 4), (LPCSTR)p1[0], (LPCSTR)p1[1], (LPCSTR)p1[2], (LPCSTR)p1[3], (LPCSTR)p1[4], g(v2, 0),
                     g(v2, 1), g(v2, 2), g(v2, 3), g(v2, 4), (LPCSTR)p2[0], (LPCSTR)p2[1], (LPCSTR)p2[2],
                     (LPCSTR)p2[3], (LPCSTR)p2[4]);
    }
    else if (pInfo->mode == BAR_SECOND_AVERAGE)
    {
        // Averages are held in hundredths, so 625 is passed as 6.25; these are doubles and need no
        // widened conversion.
        FormatBarTip(pszTip, strFormat, (LPCSTR)strCaption, pszTime, (LPCSTR)in.strLeft, v1[0] * 0.01,
                     (LPCSTR)in.strRight, v1[1] * 0.01, (LPCSTR)p1[0], (LPCSTR)p1[1], (LPCSTR)in.strLeft, v2[0] * 0.01,
                     (LPCSTR)in.strRight, v2[1] * 0.01, (LPCSTR)p2[0], (LPCSTR)p2[1]);
    }
    else
    {
        FormatBarTip(pszTip, strFormat, (LPCSTR)strCaption, pszTime, (LPCSTR)in.strLeft, (long long)v1[0],
                     (LPCSTR)in.strRight, (long long)v1[1], (LPCSTR)p1[0], (LPCSTR)p1[1], (LPCSTR)in.strLeft,
                     (long long)v2[0], (LPCSTR)in.strRight, (long long)v2[1], (LPCSTR)p2[0], (LPCSTR)p2[1]);
    }
}

void CBarPaneWnd::DrawRow(CDC* pDC, CFontEntry* pFont, int nBarID, int nCaptionWidth, const CColorSet* pColors)
{
    // The counter advances even when the kind is unknown, which leaves that row's place blank.
    // Draw sets it back to 0 after the last row.
    const int nRow = m_nRowCounter++;
    const int nKind = GetBarKind(nBarID);
    const BarKindInfo* pInfo = GetBarKindInfo(nKind);
    if (pInfo == NULL || nRow >= (int)m_rows.size())
        return;
    CBarModeData* pMode = GetBarModeData();
    CRect client;
    GetClientRect(&client);
    const int h = pFont->GetHeight();
    const int w = pFont->GetDoubleByteWidth();
    const CSize unit = pFont->GetTextExtent(pDC, kWideChar);
    // There is room for caption and bar side by side when the pane holds the caption column and 22
    // wide characters. With a width of 10 and a caption column of 60, this takes 280 pixels.
    m_bWide = client.Width() >= nCaptionWidth + 22 * w;

    BarInput in;
    CRect rcCaption;
    rcCaption.SetRectEmpty();
    UINT nAlign = DT_LEFT;
    if (pMode == NULL || !pMode->GetShowTitle())
    {
        // Without a title the bar uses the full width except for the label space. Rows are h + 4
        // apart, so with h = 16 row 1 starts at 22.
        const int y = nRow * (h + 4) + 2;
        in.rect.SetRect(unit.cx + 2, y, client.right - unit.cx - 2, y + h);
    }
    else if (m_bWide)
    {
        const int y = nRow * (h + 4) + 2;
        rcCaption.SetRect(0, y, nCaptionWidth, y + h);
        in.rect.SetRect(nCaptionWidth + 3 * unit.cx / 2 + 2, y, client.Width() - unit.cx, y + h);
    }
    else
    {
        // In a narrow pane the caption stands above its bar and each row takes two lines: with h =
        // 16 row 1 has its caption at 38 to 54 and its bar from 56.
        const int y = 2 * nRow * (h + 2) + 2;
        rcCaption.SetRect(0, y, client.right, y + h);
        nAlign = DT_CENTER;
        in.rect.SetRect(unit.cx + 2, rcCaption.bottom + 2, client.Width() - unit.cx, rcCaption.bottom + unit.cy);
    }
    const int nIndex = GetBarIndex(nBarID);
    LPCSTR pszSymbol = GetBarIndexSymbol(nIndex);
    if (!rcCaption.IsRectEmpty())
    {
        // Without a data manager the index counts as not authorised, and the caption takes the
        // colour for missing rights.
        BOOL bAuthorised = FALSE;
        if (CQuoteDataMgr* pMgr = GetQuoteDataMgr())
            pMgr->GetSymbolExchAuth(pszSymbol, &bAuthorised);
        const COLORREF clrOld = pDC->SetTextColor(GetSchemeColor(pColors, bAuthorised ? kColorText : kColorNoRights));
        const int nOldMode = pDC->SetBkMode(TRANSPARENT);
        const CString strCaption = LoadResText(GetBarCaptionID(nBarID));
        pDC->DrawText(strCaption, &rcCaption, nAlign | DT_SINGLELINE | DT_NOPREFIX);
        pDC->SetBkMode(nOldMode);
        pDC->SetTextColor(clrOld);
    }

    // Values.
    for (int k = 0; k < 5; ++k)
        in.a[k] = in.b[k] = 0;
    CString strTime;
    CStockKey* pKey = GetIndexKey(nIndex);
    if (pKey != NULL)
    {
        const BarTickReader reader = KeyReader(pKey, pInfo->nSeries);
        // The returned tick also supplies the time in the tooltip, so text and values belong to
        // the same point.
        const int nLatest = CalcBarValues(nKind, reader, in.a, in.b);
        pKey->GetTickFieldString(pInfo->nSeries, nLatest, BAR_FIELD_TIME, strTime, 1);
    }
    else
    {
        // Without a key the values stay 0: the bar is drawn in the empty colour and the tip shows
        // this in place of a time.
        strTime = "--";
    }
    KindLabels(nKind, in.strLeft, in.strRight);
    in.bFive = pInfo->bFive;
    in.bSecondOnTop = pInfo->mode != BAR_SECOND_EARLIER;
    BarShares shares;
    if (!DrawRatioBar(pDC, in, &shares))
        return;
    // Stored after the bar has been drawn: the rectangle serves OnToolHitTest and partial
    // repaints, and the bar id lets RepaintRowsOfSeries find the row.
    m_rows[nRow].rect = in.rect;
    m_rowBars[nRow] = nBarID;
    BuildTip(nRow, nBarID, nKind, in, shares, strTime);
}

void CBarPaneWnd::Draw(CDC* pDC)
{
    CRect client;
    GetClientRect(&client);
    const CColorSet* pColors = GetFrameColorSet(this);
    pDC->FillSolidRect(&client, GetSchemeColor(pColors, kColorBG));
    CBarModeData* pMode = GetBarModeData();
    CFontEntry* pFont = pMode != NULL ? pMode->GetFont(0) : NULL;
    if (pFont == NULL || pFont->GetFont() == NULL)
        return;
    CFont* pOldFont = pDC->SelectObject(pFont->GetFont());
    const std::vector<int> order = GetDrawOrder();
    // The longest caption sets one column width for all rows, so the bars start at the same x
    // position.
    int nCaptionWidth = 0;
    CUIntArray& sel = pMode->GetSelect();
    for (INT_PTR i = 0; i < sel.GetSize(); ++i)
        nCaptionWidth = std::max(nCaptionWidth, LoadResText(GetBarCaptionID((int)sel[i])).GetLength() *
                                                    pFont->GetDoubleByteWidth());
    for (int nBarID : order)
        DrawRow(pDC, pFont, nBarID, nCaptionWidth, pColors);
    // The next paint must begin at row 0 again; otherwise its rows would move down and run past
    // the end of m_rows.
    m_nRowCounter = 0;
    pDC->SelectObject(pOldFont);
}

int CBarPaneWnd::DrawTo(CDC* pDC, int)
{
    CRect client;
    GetClientRect(&client);
    CDC* pMem = SharedBackBuffer().GetDC(client.Width(), client.Height(), TRUE);
    // Without a buffer the pane is drawn straight to the target, which gives the same picture.
    if (pMem == NULL)
    {
        Draw(pDC);
        return 1;
    }
    Draw(pMem);
    BlitRect(pDC, pMem, 0, 0, client.right, client.bottom, FALSE);
    return 1;
}

void CBarPaneWnd::SuspendRedraw(BOOL bSuspend)
{
    // Only the release does something: if a data notice was held back during the drag, the whole
    // pane is repainted at once.
    if (!bSuspend && m_bHeld)
    {
        m_bHeld = FALSE;
        Invalidate(FALSE);
        UpdateWindow();
    }
}

// ---------------------------------------------------------------------------------------------
// Messages

int CBarPaneWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CPaneWnd::OnCreate(lpcs) == -1)
        return -1;
    // Makes MFC ask OnToolHitTest for the row under the mouse and send the text requests that
    // OnToolTipText answers.
    EnableToolTips(TRUE);
    return 0;
}

void CBarPaneWnd::OnDestroy()
{
    CPaneWnd::OnDestroy();
    FreeKeys();
    m_rows.clear();
    m_rowBars.clear();
    // With no hit rows left, a late hit test finds nothing.
    m_nHitRows = 0;
}

BOOL CBarPaneWnd::OnEraseBkgnd(CDC*)
{
    // Draw fills the whole background itself, so erasing first would only cause flicker.
    return TRUE;
}

void CBarPaneWnd::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    CRect clip;
    dc.GetClipBox(&clip);
    if (clip.IsRectEmpty())
        clip = client;
    CDC* pMem = SharedBackBuffer().GetDC(client.Width(), client.Height(), FALSE);
    if (pMem == NULL)
    {
        Draw(&dc);
        return;
    }
    // The whole pane is drawn even for a small clip, because another pane may have used the buffer
    // since and the row counter has to run from the first row. Only the clipped part is copied to
    // the screen.
    Draw(pMem);
    dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), pMem, clip.left, clip.top, SRCCOPY);
}

void CBarPaneWnd::OnContextMenu(CWnd*, CPoint point)
{
    CBarModeData* pMode = GetBarModeData();
    if (pMode == NULL)
        return;
    IPageCells* pCells = GetPageCells();
    CPaneFrame* pOldActive = pCells != NULL ? pCells->GetActiveFrame() : NULL;
    if (pCells != NULL)
        pCells->ActivatePaneOf(this);
    CMenu menu;
    if (!menu.LoadMenu(IDR_BAR_PANE_MENU))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    if (pPopup == NULL)
        return;
    CMenu bars;
    bars.CreatePopupMenu();
    CUIntArray& ids = pMode->GetBarIDs();
    CUIntArray& sel = pMode->GetSelect();
    // The command id carries the position in the bar table, which ToggleBar turns back into a bar
    // id. Entries beyond the reserved command range are left out.
    for (INT_PTR i = 0; i < ids.GetSize() && ID_BAR_TOGGLE_FIRST + i <= ID_BAR_TOGGLE_LAST; ++i)
        bars.AppendMenu(MF_STRING | (Contains(sel, (int)ids[i]) ? MF_CHECKED : MF_UNCHECKED),
                        ID_BAR_TOGGLE_FIRST + (UINT)i, LoadResText(GetBarCaptionID((int)ids[i])));
    // Detach hands the submenu over to the popup; otherwise the destructor of bars would destroy a
    // menu that the popup still contains.
    pPopup->InsertMenu(1, MF_BYPOSITION | MF_POPUP | MF_STRING, (UINT_PTR)bars.Detach(), LoadResText(IDS_BAR_MENU));
    CPageRecord* pPage = GetPageRecord();
    // Restoring defaults is offered only on pages whose m_nSystem is not 0.
    if (pPage == NULL || pPage->m_nSystem == 0)
        pPopup->DeleteMenu(ID_BAR_RESTORE, MF_BYCOMMAND);
    CXTPCommandBars::TrackPopupMenu(pPopup, 0, point.x, point.y, GetPaneHostWnd(this));
    // The pane was made active for the menu; afterwards the frame that was active before gets its
    // place back.
    if (pCells != NULL && pOldActive != NULL)
        pCells->ActivatePaneFrame((CWnd*)pOldActive);
}

INT_PTR CBarPaneWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    for (int i = 0; i < m_nHitRows && i < (int)m_rows.size(); ++i)
    {
        if (!m_rows[i].rect.PtInRect(point))
            continue;
        if (pTI != NULL)
        {
            pTI->hwnd = m_hWnd;
            // The row number serves as tool id and comes back as idFrom in OnToolTipText.
            pTI->uId = (UINT_PTR)i;
            pTI->rect = m_rows[i].rect;
            // Has the text requested when the tip is about to show, so it is the one from the
            // latest paint.
            pTI->lpszText = LPSTR_TEXTCALLBACK;
        }
        return i;
    }
    return -1;
}

BOOL CBarPaneWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    if (CToolTipCtrl* pTip = GetThreadToolTipCtrl())
    {
        pTip->SetMaxTipWidth(kTipWidth);
        pTip->SetDelayTime(TTDT_AUTOMATIC, kTipDelay);
    }
    const UINT_PTR nID = pNMHDR->idFrom;
    CBarModeData* pMode = GetBarModeData();
    const INT_PTR nShown = pMode != NULL ? pMode->GetSelect().GetSize() : 0;
    // The request is checked against both the selection and the rows, since either may have shrunk
    // since the hit test.
    if ((INT_PTR)nID >= nShown || nID >= m_rows.size())
        return FALSE;
    ::SendMessage(pNMHDR->hwndFrom, TTM_SETMAXTIPWIDTH, 0, 32767);
    const char* pszText = m_rows[nID].szTip;
    if (pNMHDR->code == TTN_NEEDTEXTA)
    {
        // The tooltip control reads the text after this handler has returned, so the pane owns the
        // copy and keeps it until the next request or its destruction.
        delete[] m_pszTipA;
        const size_t n = strlen(pszText) + 1;
        m_pszTipA = new char[n];
        memcpy(m_pszTipA, pszText, n);
        reinterpret_cast<NMTTDISPINFOA*>(pNMHDR)->lpszText = m_pszTipA;
    }
    else
    {
        delete[] m_pszTipW;
        // The length includes the terminator because the input length is -1. If the conversion
        // fails, n is 0 and one character is allocated for an empty text.
        const int n = ::MultiByteToWideChar(CP_ACP, 0, pszText, -1, NULL, 0);
        m_pszTipW = new WCHAR[n > 0 ? n : 1];
        m_pszTipW[0] = 0;
        ::MultiByteToWideChar(CP_ACP, 0, pszText, -1, m_pszTipW, n);
        reinterpret_cast<NMTTDISPINFOW*>(pNMHDR)->lpszText = m_pszTipW;
    }
    *pResult = 0;
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

void CBarPaneWnd::OnShowTitle()
{
    CBarModeData* pMode = GetBarModeData();
    if (pMode == NULL)
        return;
    pMode->SetShowTitle(pMode->GetShowTitle() ? 0 : 1);
    Invalidate(FALSE);
    MarkModified();
}

void CBarPaneWnd::OnUpdateShowTitle(CCmdUI* pCmdUI)
{
    CBarModeData* pMode = GetBarModeData();
    pCmdUI->Enable(pMode != NULL);
    pCmdUI->SetCheck(pMode != NULL && pMode->GetShowTitle() ? 1 : 0);
}

void CBarPaneWnd::OnFontSize(UINT nID)
{
    CBarModeData* pMode = GetBarModeData();
    if (pMode == NULL)
        return;
    BOOL bChanged = FALSE;
    if (nID == ID_FONT_LARGER)
        bChanged = pMode->IncreaseFontSize();
    else if (nID == ID_FONT_SMALLER)
        bChanged = pMode->DecreaseFontSize();
    else
        bChanged = pMode->ResetFontSize();
    // No repaint and no modified mark when the size stayed the same.
    if (!bChanged)
        return;
    Invalidate(FALSE);
    MarkModified();
}

void CBarPaneWnd::OnUpdateFontSize(CCmdUI* pCmdUI)
{
    CBarModeData* pMode = GetBarModeData();
    if (pMode == NULL)
        pCmdUI->Enable(FALSE);
    else
        pMode->OnUpdateFontSize(pCmdUI);
}

void CBarPaneWnd::OnSettings()
{
    CBarModeData* pMode = GetBarModeData();
    CBarModeData copy;
    // The dialog works on a copy, so the pane's own settings stay as they were unless the edit
    // succeeds.
    if (!EditPaneSettingsOnCopy(this, GetPageRecord(), pMode, copy,
                                [this](CBarModeData& c) { return RunModeSheetOnCopy<CBarModeSheet>(this, c); }))
        return;
    pMode->CopyFrom(copy);
    m_nRowCounter = 0;
    // The selection may have changed, and with it the keys and the number of rows.
    Rebuild();
    Invalidate(FALSE);
    MarkModified();
}

void CBarPaneWnd::OnRestoreDefaults()
{
    // Posted rather than sent, so the command runs after this handler has returned.
    if (CWnd* pHost = GetPaneHostWnd(this))
        pHost->PostMessage(WM_COMMAND, ID_PAGE_RESTORE, 0);
}

BOOL CBarPaneWnd::ToggleBar(int nEntry)
{
    CBarModeData* pMode = GetBarModeData();
    if (pMode == NULL)
        return FALSE;
    CUIntArray& ids = pMode->GetBarIDs();
    CUIntArray& sel = pMode->GetSelect();
    if (nEntry < 0 || nEntry >= ids.GetSize())
        return FALSE;
    const UINT nID = ids[nEntry];
    BOOL bFound = FALSE;
    // Runs backwards because RemoveAt moves the later entries down; duplicates of the id are
    // removed as well.
    for (INT_PTR i = sel.GetSize() - 1; i >= 0; --i)
        if (sel[i] == nID)
        {
            sel.RemoveAt(i);
            bFound = TRUE;
        }
    // At least one bar stays selected: switching off 5 in a selection of just 5 removes it and
    // adds it again. A newly added id goes to the end, but GetDrawOrder decides its row.
    if (!bFound || sel.GetSize() == 0)
        sel.Add(nID);
    m_nRowCounter = 0;
    Rebuild();
    Invalidate(FALSE);
    MarkModified();
    return TRUE;
}

void CBarPaneWnd::OnToggleBar(UINT nID)
{
    ToggleBar((int)(nID - ID_BAR_TOGGLE_FIRST));
}

void CBarPaneWnd::OnUpdateToggleBar(CCmdUI* pCmdUI)
{
    CBarModeData* pMode = GetBarModeData();
    const int nEntry = (int)(pCmdUI->m_nID - ID_BAR_TOGGLE_FIRST);
    // An entry beyond the bar table is disabled rather than looked up.
    if (pMode == NULL || nEntry >= pMode->GetBarIDs().GetSize())
    {
        pCmdUI->Enable(FALSE);
        return;
    }
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(Contains(pMode->GetSelect(), (int)pMode->GetBarIDs()[nEntry]) ? 1 : 0);
}

void CBarPaneWnd::RepaintRowsOfSeries(int nIndex, int nSeries)
{
    for (size_t r = 0; r < m_rowBars.size() && r < m_rows.size(); ++r)
    {
        const int nBarID = m_rowBars[r];
        const BarKindInfo* pInfo = GetBarKindInfo(GetBarKind(nBarID));
        // Id 0 marks a row that has not been drawn since the last Rebuild, so it has no rectangle
        // to repaint.
        if (nBarID == 0 || GetBarIndex(nBarID) != nIndex || pInfo == NULL || pInfo->nSeries != nSeries)
            continue;
        InvalidateRect(&m_rows[r].rect, FALSE);
    }
    // Paints at once instead of waiting for the message queue to run empty.
    UpdateWindow();
}

LRESULT CBarPaneWnd::OnDataNotify(WPARAM wParam, LPARAM lParam)
{
    const CQuoteNotice notice(wParam, lParam);
    const int nCode = notice.Kind();
    if (nCode == KNN_EXCHANGECHANGE)
    {
        // The loop below then works with the new keys, as it reads m_pKeys afresh for each index.
        Rebuild();
        Invalidate(FALSE);
    }
    LRESULT lResult = 0;
    for (int nIndex = 0; nIndex < BAR_INDEX_COUNT; ++nIndex)
    {
        CStockKey* pKey = m_pKeys[nIndex];
        if (pKey == NULL)
            continue;
        lResult = pKey->OnKNSDataNotify((WPARAM)nCode, (LPARAM)notice.Payload());
        // A key that answers 0 is passed over and the next one gets the notice.
        if (!lResult)
            continue;
        if (nCode == KNN_EXCHANGESYMBOLCHANGE && notice.HasPayload())
        {
            // The first symbol the change names.
            char szID[17] = {0};
            pKey->GetID(szID);
            if (notice.ExchSymbolID(0) == szID)
            {
                Rebuild();
                Invalidate(FALSE);
                // Has to leave here, since Rebuild has deleted the key this loop is working with.
                return lResult;
            }
        }
        else if (nCode == KNN_SUNRISE)
        {
            pKey->UpdateQuote();
            Invalidate(FALSE);
        }
        else if (nCode >= KNN_SYMBOLCHANGE && nCode <= KNN_SYMBOLTICKLISTCHANGE)
        {
            // One notice may cover several series, so they are checked one by one and just the
            // rows that show an updated series are repainted.
            for (int nSeries = 1; nSeries <= 27; ++nSeries)
            {
                if (!pKey->IsTickUpdated(nSeries))
                    continue;
                // During a splitter drag the repaint is only noted; SuspendRedraw carries it out.
                if (IsRedrawHeld())
                    m_bHeld = TRUE;
                else
                    RepaintRowsOfSeries(nIndex, nSeries);
            }
            // The first key that accepts a symbol notice ends the search.
            return lResult;
        }
    }
    return lResult;
}

LRESULT CBarPaneWnd::OnRepaintAll(WPARAM, LPARAM)
{
    Invalidate(FALSE);
    return 0;
}

LRESULT CBarPaneWnd::OnReload(WPARAM, LPARAM)
{
    // Refreshes the existing keys in place; unlike Rebuild, this keeps the rows, their rectangles
    // and their tips.
    for (CStockKey* pKey : m_pKeys)
        if (pKey != NULL)
        {
            pKey->ClearBuffer(1);
            pKey->UpdateData(1);
        }
    return 0;
}
