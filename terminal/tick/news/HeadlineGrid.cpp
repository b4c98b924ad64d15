/*
 * Shows a merged news list as rows of mark, time and title, and opens the chosen item in the read
 * bar. The list belongs to the owner window and is asked for again on each use, so the grid holds
 * only item numbers for the top and selected rows, plus copies of those two rows. The copies let
 * KeepPosition find the same news after the list changes. Painting records where the text landed,
 * and hover testing reads those rectangles, so they are cleared whenever the layout changes.
 */
#include "HeadlineGrid.h"

#include <afxtooltip.h>

#include <algorithm>
#include <cstring>

#include "ColorSet.h"
#include "FontEntry.h"
#include "NewsCache.h"
#include "NewsCage.h"
#include "NewsGridColors.h"
#include "NewsPaneHost.h"
#include "TickModeData.h"
#include "TickNewsWnd.h"

BEGIN_MESSAGE_MAP(CHeadlineGrid, CTickHoverGridWnd)
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnHeadlineTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnHeadlineTipText)
END_MESSAGE_MAP()

namespace {

const UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

INT16 RowSource(const BYTE* pRow)
{
    // Copied byte by byte because the row is a plain byte buffer with no promised alignment.
    INT16 n;
    memcpy(&n, pRow + 168, sizeof(n));
    return n;
}

// Bytes of a zero-padded text field, compared up to the first zero.
BOOL SameText(const BYTE* a, const BYTE* b, int n)
{
    return strncmp(reinterpret_cast<const char*>(a), reinterpret_cast<const char*>(b), (size_t)n) == 0;
}

// A row keeps the first 80 bytes of a title: a longer title is compared as far as the row has it.
const int kRowTitleText = 80;

// Whether a general news item is the row: provider, date, time and title.
BOOL ItemIsRow(const BYTE* pItem, const BYTE* pRow)
{
    // The general item keeps its title at 72 and has its other fields 16 bytes earlier than the
    // row does.
    return SameText(pItem + 0, pRow + 16, 5) && SameText(pItem + 5, pRow + 21, 9) && SameText(pItem + 14, pRow + 30, 7) &&
           SameText(pItem + 72, pRow + 37, kRowTitleText);
}

BOOL HeadlineIsRow(const BYTE* h, const BYTE* pRow)
{
    // A stock headline matches the row's offsets up to the time; only the title differs, at 40
    // instead of 37.
    return SameText(h + 16, pRow + 16, 5) && SameText(h + 21, pRow + 21, 9) && SameText(h + 30, pRow + 30, 7) &&
           SameText(h + 40, pRow + 37, kRowTitleText);
}

} // namespace

// A text height of 0 means not measured, so GetTextHeight measures on first use.
CHeadlineGrid::CHeadlineGrid() : m_nFirst(0), m_nSel(0), m_nTextHeight(0)
{
    memset(m_firstRow, 0, sizeof(m_firstRow));
    memset(m_selRow, 0, sizeof(m_selRow));
}

CHeadlineGrid::~CHeadlineGrid()
{
}

BOOL CHeadlineGrid::CreateGrid(CWnd* pParent, RECT rect, UINT nID)
{
    SetHeaderVisible(FALSE);
    EnableDividerDrag(FALSE);
    return CreateHoverGrid(pParent, rect, nID);
}

void CHeadlineGrid::AddColumn(const CString& strCaption, int nWidth)
{
    if (CColumnGridWnd::AddColumn(strCaption, nWidth, TRUE) < 0)
        return;
    // Each added column joins the fixed ones, and the first scrolling column is set past the last,
    // so none is left to scroll sideways.
    SetFixedColumnCount(GetColumnCount());
    SetFirstColumn(GetColumnCount());
}

void CHeadlineGrid::SetColumnWidths(const std::vector<int>& widths)
{
    // Widths beyond the existing columns are ignored. The layout runs once after the loop, and it
    // is the base class layout, so the end rule and the row rectangles are not touched here.
    for (size_t i = 0; i < widths.size() && (int)i < GetColumnCount(); ++i)
        CColumnGridWnd::SetColumnWidth((int)i, widths[i], FALSE);
    if (::IsWindow(m_hWnd))
        CColumnGridWnd::RecalcLayout();
}

// ---------------------------------------------------------------------------------------------
// The list

CTickNewsWnd* CHeadlineGrid::GetOwnerWnd() const
{
    // A parent of another class gives NULL, which the callers treat as having no list, font or
    // news to open.
    return dynamic_cast<CTickNewsWnd*>(GetParent());
}

CNewsItemList* CHeadlineGrid::GetList() const
{
    CTickNewsWnd* pOwner = GetOwnerWnd();
    return pOwner != NULL ? pOwner->GetMergedList() : NULL;
}

int CHeadlineGrid::GetItemCount() const
{
    CNewsItemList* pList = GetList();
    return pList != NULL ? pList->GetCount() : 0;
}

BOOL CHeadlineGrid::GetItem(int nItem, BYTE* pRow) const
{
    CNewsItemList* pList = GetList();
    return pList != NULL && pList->GetAt(nItem, pRow);
}

void CHeadlineGrid::SetFirst(int nItem)
{
    // Changing the top item goes through here so that m_firstRow stays the copy of item m_nFirst;
    // an item that cannot be read leaves a zeroed copy.
    m_nFirst = nItem > 0 ? nItem : 0;
    if (!GetItem(m_nFirst, m_firstRow))
        memset(m_firstRow, 0, sizeof(m_firstRow));
    ForgetPaintedText();
}

void CHeadlineGrid::CopySelected()
{
    // Call this after m_nSel or the list changes, or KeepPosition will search for the wrong news.
    if (!GetItem(m_nSel, m_selRow))
        memset(m_selRow, 0, sizeof(m_selRow));
}

int CHeadlineGrid::GetFilledRowCount() const
{
    const int nVisible = const_cast<CHeadlineGrid*>(this)->GetVisibleRowCount(0);
    const int nLeft = GetItemCount() - m_nFirst;
    // With 10 items, 5 visible rows and item 7 on top, 3 rows are filled.
    return nLeft <= 0 ? 0 : std::min(nLeft, nVisible);
}

// Call after the list has changed. The stored row copies are searched in the new list, so a
// selection on item 4 moves to 6 when two items arrive above it. Returns whether either number
// changed.
BOOL CHeadlineGrid::KeepPosition()
{
    CNewsItemList* pList = GetList();
    if (pList == NULL)
        return FALSE;
    const int nOldSel = m_nSel, nOldFirst = m_nFirst;
    // Item 0 is not searched for: a selection or view at the head stays at the head and so shows
    // newly arrived news. A row that is gone also falls back to 0.
    if (m_nSel != 0)
        m_nSel = std::max(0, pList->Find(m_selRow));
    if (m_nFirst != 0)
        m_nFirst = std::max(0, pList->Find(m_firstRow));
    SetFirst(m_nFirst);
    CopySelected();
    return m_nSel != nOldSel || m_nFirst != nOldFirst;
}

void CHeadlineGrid::ResetPosition()
{
    m_nFirst = 0;
    m_nSel = 0;
    // A row number from the old list must not stay highlighted over the new one.
    m_nHotRow = -1;
    memset(m_firstRow, 0, sizeof(m_firstRow));
    memset(m_selRow, 0, sizeof(m_selRow));
    ForgetPaintedText();
}

// ---------------------------------------------------------------------------------------------
// Layout

CFontEntry* CHeadlineGrid::GetTextFont() const
{
    CTickNewsWnd* pOwner = GetOwnerWnd();
    CTickModeData* pMode = pOwner != NULL ? pOwner->GetTickModeData() : NULL;
    return pMode != NULL ? pMode->GetFont(0) : NULL;
}

COLORREF CHeadlineGrid::Color(int nEntry, COLORREF clrDefault) const
{
    CColorSet* pColors = GetFrameColorSet(const_cast<CHeadlineGrid*>(this));
    return pColors != NULL ? pColors->GetColor(nEntry) : clrDefault;
}

void CHeadlineGrid::RecalcRowHeight()
{
    CFontEntry* pFont = GetTextFont();
    m_nTextHeight = pFont != NULL ? pFont->GetTextExtent(NULL, "\xb0\xea").cy : 12;
}

int CHeadlineGrid::GetTextHeight()
{
    if (m_nTextHeight <= 0)
        RecalcRowHeight();
    return m_nTextHeight;
}

int CHeadlineGrid::GetRowHeight()
{
    // The two extra pixels match the one that DrawCell leaves free above and below the text.
    return CColumnGridWnd::GetRowHeight() + 2;
}

void CHeadlineGrid::ResetRowRects()
{
    const size_t n = (size_t)std::max(0, GetVisibleRowCount(0));
    // An empty rectangle contains no point, so a row cannot be hit by HitTestHotRow until DrawCell
    // has painted it.
    m_timeRects.assign(n, CRect(0, 0, 0, 0));
    m_titleRects.assign(n, CRect(0, 0, 0, 0));
    ForgetPaintedText();
}

// Keeps the last page full: with 20 items and 8 visible rows, a top item of 15 becomes 12. A list
// shorter than the page starts at 0. Returns whether the view moved.
BOOL CHeadlineGrid::ApplyEndRule()
{
    const int v = GetVisibleRowCount(0);
    const int n = GetItemCount();
    if (m_nFirst + v <= n)
        return FALSE;
    const int nFirst = std::max(0, n - v);
    if (nFirst == m_nFirst)
        return FALSE;
    SetFirst(nFirst);
    Invalidate(FALSE);
    return TRUE;
}

void CHeadlineGrid::RecalcLayout()
{
    // The order matters: the end rule and the rectangles both depend on the visible row count, so
    // they follow the base layout.
    RecalcRowHeight();
    CColumnGridWnd::RecalcLayout();
    ApplyEndRule();
    ResetRowRects();
    if (::IsWindow(m_hWnd))
        Invalidate(FALSE);
}

void CHeadlineGrid::HideTip()
{
    CToolTipCtrl* pTip = GetThreadToolTipCtrl();
    if (pTip != NULL && pTip->GetSafeHwnd() != NULL)
        pTip->SendMessage(TTM_POP, 0, 0);
}

void CHeadlineGrid::OnSize(UINT nType, int cx, int cy)
{
    CColumnGridWnd::OnSize(nType, cx, cy);
    // A minimized or empty window has no useful row count; going on would let the end rule move
    // the top item.
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0)
        return;
    ResetRowRects();
    HideTip();
    ApplyEndRule();
}

// ---------------------------------------------------------------------------------------------
// Navigation

void CHeadlineGrid::RedrawItem(int nItem)
{
    // Items outside the view have no row to redraw, so callers may pass any item number.
    const int nRow = nItem - m_nFirst;
    if (nRow >= 0 && nRow < GetVisibleRowCount(0))
        RedrawRow(nRow, TRUE);
}

// Works out a new selection ns and top item nf from the old values s and f, then applies both at
// the end in one place. View and line moves change only nf, so the selection can be out of sight;
// the up and down moves handle that case.
BOOL CHeadlineGrid::Navigate(int nCode, int nPos)
{
    const int n = GetItemCount();
    // At least 1, so that a page move still advances when no row is visible.
    const int v = std::max(1, GetVisibleRowCount(0));
    const int s = m_nSel, f = m_nFirst;
    int ns = s, nf = f;
    const int nEnd = std::max(0, n - v); // the first item of the last full page
    switch (nCode)
    {
    case ActUp:
        if (n == 0)
            break;
        if (s <= 0)
            ns = nf = 0;
        else
        {
            ns = s - 1;
            // If the selection was below the view, it lands on the bottom row: with 5 rows, top 0
            // and selection 9, the new selection is 8 and the top is 4.
            if (s < f || s == f)
                nf = ns; // above the view, or on the top row: the view follows
            else if (s >= f + v)
                nf = std::max(0, ns - v + 1);
            if (ns == 0)
                nf = 0;
        }
        break;
    case ActDown:
        if (n == 0)
            break;
        // The selection stops at the last item. From above the view it becomes the top row, from
        // below it becomes the bottom row, and from the bottom row the view moves by one.
        ns = std::min(s + 1, n - 1);
        if (s < f)
            nf = ns;
        else if (s >= f + v)
            nf = std::max(0, ns - v + 1);
        else if (ns != s && s == f + v - 1)
            nf = f + 1;
        // The selection is already on the last item but out of sight, so the last page is brought
        // into view.
        if (ns == s && (s < f || s >= f + v))
            nf = nEnd;
        break;
    case ActPageUp:
        // The selected item also becomes the top row, wherever it stood in the view before.
        ns = nf = std::max(0, s - v);
        break;
    case ActPageDown:
        if (n == 0)
            break;
        ns = std::min(s + v, n - 1);
        // With 20 items, 8 rows and selection 10, the selection goes to 18. Only 2 items remain
        // from there, so the view takes the last full page, starting at 12, instead of starting at
        // 18.
        nf = n - (s + v) < v ? nEnd : s + v;
        break;
    case ActViewPageUp:
        nf = std::max(0, f - v);
        break;
    case ActViewPageDown:
        nf = n - (f + v) < v ? nEnd : f + v;
        break;
    case ActLineUp:
        if (f >= 1)
            nf = f - 1;
        break;
    case ActLineDown:
        // Moves only while a full page remains: with 20 items and 8 rows, the view stops at 12.
        nf = n - (f + 1) >= v ? f + 1 : nEnd;
        break;
    case ActScrollTo:
        if (nPos < 0)
            break;
        nf = nPos > n ? n - s : nPos;
        // The top item is held between 0 and the start of the last full page.
        nf = std::max(0, std::min(nf, nEnd));
        break;
    case ActFirst:
        nf = 0;
        break;
    case ActLast:
        if (n > 0)
            nf = nEnd;
        break;
    case ActOpen:
        if (n > 0 && s >= 0 && s < n)
            OpenItem(s);
        break;
    default:
        break;
    }
    m_nSel = ns;
    CopySelected();
    // A moved view changes what all rows show, so everything is repainted and the tip, which
    // described the old row, is hidden. Otherwise only the rows that lose and gain the mark are
    // redrawn.
    if (nf != f)
    {
        SetFirst(nf);
        HideTip();
        if (::IsWindow(m_hWnd))
            Invalidate(FALSE);
    }
    else if (ns != s && ::IsWindow(m_hWnd))
    {
        RedrawItem(s);
        RedrawItem(ns);
    }
    return TRUE;
}

// The merged row holds a shortened title, so the full item is fetched from the list it came from.
// The position is tried first and checked against the row's content; if it does not match, that
// list is searched from the start. Returns FALSE when nothing matches.
BOOL CHeadlineGrid::OpenItem(int nItem)
{
    CTickNewsWnd* pOwner = GetOwnerWnd();
    BYTE row[NEWS_ROW_SIZE];
    if (pOwner == NULL || !GetItem(nItem, row))
        return FALSE;
    CNewsList* pCache = pOwner->GetCacheList();
    const int nCacheCount = pCache != NULL ? pCache->GetCount() : 0;
    BYTE item[NEWS_ITEM_SIZE];
    BOOL bFound = FALSE;
    if (RowSource(row) == CNewsItemList::kSourceGeneral)
    {
        // The merged list starts with the cache list's items; a list rebuilt since is searched.
        bFound = pCache != NULL && pCache->GetHeadline(nItem, reinterpret_cast<NewsHeadline*>(item)) && ItemIsRow(item, row);
        for (int i = 0; pCache != NULL && !bFound && i < nCacheCount; ++i)
            bFound = pCache->GetHeadline(i, reinterpret_cast<NewsHeadline*>(item)) && ItemIsRow(item, row);
    }
    else
    {
        CNewsCache* pStock = pOwner->GetStockNewsList();
        BYTE h[STOCK_NEWS_HEADLINE_SIZE];
        // Stock news follows the cache items in the merged list: with 10 cached items, item 12 is
        // stock item 2.
        bFound = pStock != NULL && pStock->GetItem(nItem - nCacheCount, h) && HeadlineIsRow(h, row);
        for (int i = 0; pStock != NULL && !bFound && i < pStock->GetCount(); ++i)
            bFound = pStock->GetItem(i, h) && HeadlineIsRow(h, row);
        // Converted to the general item layout, so the read bar call below takes one form for both
        // sources.
        if (bFound)
            StockNewsToItem(h, item);
    }
    return bFound && ShowNewsInReadBar(this, item);
}

// ---------------------------------------------------------------------------------------------
// Drawing

CString CHeadlineGrid::FormatItemTime(const BYTE* pRow)
{
    // The digits replace the dashes around the fixed separators: "0315" at 25 to 28 and "0930" at
    // 30 to 33 give "03/15 09:30". A zero byte becomes a space, so it cannot end the string early.
    char sz[] = "--/-- --:--";
    static const int kFrom[] = {25, 26, 27, 28, 30, 31, 32, 33};
    static const int kTo[] = {0, 1, 3, 4, 6, 7, 9, 10};
    for (int i = 0; i < 8; ++i)
        sz[kTo[i]] = pRow[kFrom[i]] != 0 ? (char)pRow[kFrom[i]] : ' ';
    return sz;
}

CString CHeadlineGrid::GetItemTitle(const BYTE* pRow)
{
    char sz[82] = "";
    memcpy(sz, pRow + 37, 81);
    // The field may fill all 81 bytes without a zero, so the terminator gets a byte of its own.
    sz[81] = 0;
    CString strTitle = sz;
    strTitle.TrimRight(' ');
    return strTitle;
}

CString CHeadlineGrid::GetRowTip(int nRow)
{
    BYTE row[NEWS_ROW_SIZE];
    if (nRow < 0 || !GetItem(m_nFirst + nRow, row))
        return CString();
    CString strTip = FormatItemTime(row) + " " + GetItemTitle(row);
    strTip.TrimRight(' ');
    return strTip;
}

void CHeadlineGrid::EraseBackground(CDC* pDC, RECT* pClip)
{
    if (pDC != NULL && pClip != NULL)
        pDC->FillSolidRect(pClip, Color(NewsGridColors::BG, RGB(0, 0, 0)));
}

void CHeadlineGrid::DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC)
{
    const int nItem = m_nFirst + nRow;
    // Rows past the last item are skipped and keep the erased background.
    if (pRowRect == NULL || pDC == NULL || nItem >= GetItemCount())
        return;
    // The stripe follows the item number, not the row, so an item keeps its color when the view
    // scrolls by one.
    FillRow(nRow, pRowRect, pDC, nItem % 2 == 0 ? NewsGridColors::GridBG1 : NewsGridColors::GridBG2);
}

void CHeadlineGrid::FillRow(int nRow, RECT* pRowRect, CDC* pDC, int nColorEntry)
{
    // The fill must come before the cells, whose text is drawn with a transparent background.
    pDC->FillSolidRect(pRowRect, Color(nColorEntry, RGB(0, 0, 0)));
    CColumnGridWnd::DrawRowCells(nRow, pRowRect, pDC);
}

int CHeadlineGrid::GetRemainingCount() const
{
    const int n = GetItemCount() - m_nFirst;
    return n > 0 ? n : 0;
}

void CHeadlineGrid::CopyTipText(char* pszBuffer, int nSize, const CString& strText)
{
    if (pszBuffer == NULL || nSize < 1)
        return;
    const int nMax = nSize - 1;
    int n = 0;
    while (n < strText.GetLength() && n < nMax)
    {
        const BYTE c = (BYTE)strText[n];
        // A lead byte at the very end of the text has no partner and counts as a single byte. In
        // an 80-byte buffer, a pair starting after 78 bytes would need 80 of the 79 usable ones
        // and is dropped.
        const int nChar = c >= 0x81 && c <= 0xFE && n + 1 < strText.GetLength() ? 2 : 1;
        if (n + nChar > nMax)
            break; // a double-byte character that does not fit whole stays out
        n += nChar;
    }
    memcpy(pszBuffer, (LPCSTR)strText, (size_t)n);
    pszBuffer[n] = '\0';
}

BOOL CHeadlineGrid::OnHeadlineTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    if (pResult != NULL)
        *pResult = 0;
    // Tool ids start at TipBase, as OnToolHitTest hands them out. For other ids or an empty tip,
    // FALSE lets the notification go on to other handlers.
    if (pNMHDR == NULL || pNMHDR->idFrom < (UINT_PTR)TipBase)
        return FALSE;
    const CString strTip = GetRowTip((int)(pNMHDR->idFrom - TipBase));
    if (strTip.IsEmpty())
        return FALSE;
    if (pNMHDR->code == TTN_NEEDTEXTW)
    {
        // The same cut, widened.
        NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
        // The narrow buffer is as long as szText, and widening does not raise the character count,
        // so the result fits with its terminator.
        char sz[80];
        CopyTipText(sz, (int)sizeof(sz), strTip);
        pInfo->szText[0] = 0;
        ::MultiByteToWideChar(CP_ACP, 0, sz, -1, pInfo->szText, (int)(sizeof(pInfo->szText) / sizeof(WCHAR)));
        pInfo->lpszText = pInfo->szText;
    }
    else
    {
        NMTTDISPINFOA* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
        CopyTipText(pInfo->szText, (int)sizeof(pInfo->szText), strTip);
        pInfo->lpszText = pInfo->szText;
    }
    ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

// Draws the selection mark, the time or the title, depending on the column. It also records the
// text rectangles that HitTestHotRow uses, so hovering depends on the row having been painted.
void CHeadlineGrid::DrawCell(int nRow, int nColumn, RECT* pCell, CDC* pDC)
{
    const int nItem = m_nFirst + nRow;
    BYTE row[NEWS_ROW_SIZE];
    if (pCell == NULL || pDC == NULL || !GetItem(nItem, row))
        return;
    const BOOL bHover = nRow == m_nHotRow;
    const COLORREF clrText = Color(NewsGridColors::Text, RGB(255, 255, 255));
    CFontEntry* pFont = GetTextFont();
    CFont* pOld = pFont != NULL && pFont->GetFont() != NULL ? pDC->SelectObject(pFont->GetFont()) : NULL;
    const int nMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(bHover ? Color(NewsGridColors::MouseOver, clrText) : clrText);
    CRect rcText(pCell->left + 1, pCell->top + 1, pCell->right - 2, pCell->bottom - 1);
    const CString strTitle = GetItemTitle(row);
    CString strText;
    if (nColumn == 0)
    {
        if (nItem == m_nSel)
            strText = ">>";
        pDC->DrawText(strText, &rcText, DT_RIGHT | kTextFormat);
    }
    else if (nColumn == 1)
    {
        strText = FormatItemTime(row);
        pDC->DrawText(strText, &rcText, DT_LEFT | kTextFormat);
        // The hover line runs under the whole time cell, but only when the row has a title.
        if (bHover && !strTitle.IsEmpty())
            pDC->FillSolidRect(pCell->left, pCell->bottom - 1, pCell->right - pCell->left, 1, clrText);
        if ((size_t)nRow < m_timeRects.size())
            m_timeRects[(size_t)nRow] = rcText;
    }
    else if (nColumn == 2)
    {
        strText = strTitle;
        CRect rcCalc(rcText);
        // Measured without the ellipsis flag to get the full text width, then capped by the cell:
        // a 300-pixel title in a 200-pixel space gets a 200-pixel hover line.
        pDC->DrawText(strText, &rcCalc, DT_LEFT | DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        const int nWidth = std::min(rcCalc.Width(), rcText.Width());
        pDC->DrawText(strText, &rcText, DT_LEFT | kTextFormat);
        if (bHover && nWidth > 0)
            pDC->FillSolidRect(rcText.left, pCell->bottom - 1, nWidth, 1, clrText);
        // The rectangle ends where the text ends, so the empty space right of a short title does
        // not make the row hot.
        if ((size_t)nRow < m_titleRects.size())
            m_titleRects[(size_t)nRow] = CRect(pCell->left, pCell->top, rcText.left + nWidth, pCell->bottom);
    }
    CTickChildWnd::NotePaintedText(strText);
    KeepPaintedText(nRow, nColumn, strText);
    // The device context is shared with the other cells, so its color, mode and font are put back.
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nMode);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

// ---------------------------------------------------------------------------------------------
// Mouse

int CHeadlineGrid::HitTestHotRow(CPoint point)
{
    // Rectangles of rows that no longer hold an item may remain from earlier painting; the filled
    // count keeps them out.
    const int nFilled = GetFilledRowCount();
    for (const std::vector<CRect>* pRects : {&m_timeRects, &m_titleRects})
        for (size_t r = 0; r < pRects->size() && (int)r < nFilled; ++r)
            if ((*pRects)[r].PtInRect(point))
                return (int)r;
    return -1;
}

// Unlike HitTestHotRow, this accepts any point from the left of the time column to the right of
// the title column, including blank space. The mark column and points past the visible rows give
// -1.
int CHeadlineGrid::RowAtPoint(CPoint point)
{
    RECT rcTime, rcTitle;
    if (!GetColumnRect(1, &rcTime) || !GetColumnRect(2, &rcTitle) || point.x < rcTime.left || point.x >= rcTitle.right ||
        point.y < 0)
        return -1;
    const int h = GetRowHeight();
    const int nRow = h > 0 ? point.y / h : -1;
    return nRow < GetVisibleRowCount(0) ? nRow : -1;
}

// Each filled row is a tool of its own, with TipBase plus the row as its id, so moving to another
// row asks for a new tip.
INT_PTR CHeadlineGrid::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CHeadlineGrid* pThis = const_cast<CHeadlineGrid*>(this);
    const int nRow = pThis->RowAtPoint(point);
    RECT rcRow, rcTime, rcTitle;
    if (nRow < 0 || nRow >= GetFilledRowCount() || !pThis->GetRowRect(nRow, &rcRow) || !GetColumnRect(1, &rcTime) ||
        !GetColumnRect(2, &rcTitle) || pTI == NULL)
        return -1;
    pTI->hwnd = m_hWnd;
    pTI->uId = (UINT_PTR)(TipBase + nRow);
    ::SetRect(&pTI->rect, rcTime.left, rcRow.top, rcTitle.right, rcRow.bottom);
    // The text is left to a callback: the tooltip then sends the notification that
    // OnHeadlineTipText answers from the id.
    pTI->lpszText = LPSTR_TEXTCALLBACK;
    return TipBase + nRow;
}

void CHeadlineGrid::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int nRow = RowAtPoint(point);
    const int nItem = nRow >= 0 ? m_nFirst + nRow : -1;
    if (nItem >= 0 && nItem < GetItemCount())
    {
        const int nOld = m_nSel;
        // m_nSel changes before the redraws because DrawCell compares it to decide which row gets
        // the mark. The old item may be out of view, which RedrawItem ignores.
        m_nSel = nItem;
        RedrawItem(nOld);
        RedrawItem(nItem);
        CopySelected();
        OpenItem(nItem);
    }
    CTickHoverGridWnd::OnLButtonDown(nFlags, point);
}
