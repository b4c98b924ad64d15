/*
 * Shows the news bar's headlines as rows and tracks the selected item, the first visible item and
 * the hovered row. An item is an index into the list, a row is an offset from m_nTop, and the list
 * and font are fetched from the bar window at each use. Navigate changes the position and keeps
 * copies of the selected and top records, by which RestorePosition finds them again once the list
 * has changed. DrawCell records where text was painted, and hover and tooltips depend on those
 * rectangles.
 */
#include "NewsBarGridWnd.h"

#include <afxtooltip.h>

#include <algorithm>
#include <cstring>

#include "ColorSet.h"
#include "FontEntry.h"
#include "NewsBarTitleWnd.h"
#include "NewsBarWnd.h"
#include "NewsGridColors.h"
#include "NewsPaneHost.h"

// Both forms of TTN_NEEDTEXT are mapped because a tooltip control may ask for its text in ANSI or
// in Unicode.
BEGIN_MESSAGE_MAP(CNewsBarGridWnd, CColumnGridWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_SHOWWINDOW()
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_LBUTTONDOWN()
    ON_WM_TIMER()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

namespace {

// DT_NOPREFIX makes an ampersand in a headline print as itself instead of underlining the next
// letter.
const UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

} // namespace

CNewsBarGridWnd::CNewsBarGridWnd() : m_nSel(0), m_nTop(0), m_nHover(-1), m_nTextHeight(0)
{
    memset(&m_current, 0, sizeof(m_current));
    memset(&m_top, 0, sizeof(m_top));
}

CNewsBarGridWnd::~CNewsBarGridWnd()
{
}

BOOL CNewsBarGridWnd::CreateGrid(CWnd* pParent, RECT rect, UINT nID)
{
    SetHeaderVisible(FALSE);
    EnableDividerDrag(FALSE);
    return CColumnGridWnd::Create(pParent, rect, nID);
}

int CNewsBarGridWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    SetTimer(HoverTimer, HoverPeriod, NULL);
    if (CColumnGridWnd::OnCreate(lpcs) == -1)
        return -1;
    EnableToolTips(TRUE);
    return 0;
}

void CNewsBarGridWnd::OnDestroy()
{
    KillTimer(HoverTimer);
    m_nHover = -1;
    CColumnGridWnd::OnDestroy();
}

// ---------------------------------------------------------------------------------------------
// The bar's list, font and colours

CNewsBarWnd* CNewsBarGridWnd::GetBar() const
{
    if (m_hWnd == NULL)
        return NULL;
    // The grid sits in the title window, which sits in the bar, hence two steps up.
    // FromHandlePermanent finds only windows that already have a lasting CWnd object, so callers
    // must be ready for NULL.
    HWND hTitle = ::GetParent(m_hWnd);
    HWND hBar = hTitle != NULL ? ::GetParent(hTitle) : NULL;
    return hBar != NULL ? dynamic_cast<CNewsBarWnd*>(CWnd::FromHandlePermanent(hBar)) : NULL;
}

CNewsList* CNewsBarGridWnd::GetList() const
{
    CNewsBarWnd* pBar = GetBar();
    return pBar != NULL ? pBar->GetList() : NULL;
}

int CNewsBarGridWnd::GetItemCount() const
{
    CNewsList* pList = GetList();
    return pList != NULL ? pList->GetCount() : 0;
}

CFontEntry* CNewsBarGridWnd::GetTextFont() const
{
    CNewsBarWnd* pBar = GetBar();
    return pBar != NULL ? pBar->GetTextFont() : NULL;
}

COLORREF CNewsBarGridWnd::Color(int nEntry) const
{
    CColorSet* pColors = GetFrameColorSet(const_cast<CNewsBarGridWnd*>(this));
    return pColors != NULL ? pColors->GetColor(nEntry) : 0;
}

void CNewsBarGridWnd::MeasureTextHeight()
{
    CFontEntry* pFont = GetTextFont();
    // 12 stands in while no font can be reached. The result is kept until the next call, so a font
    // change needs a new measurement.
    m_nTextHeight = pFont != NULL ? pFont->GetTextExtent(NULL, "\xb0\xea").cy : 12;
}

int CNewsBarGridWnd::GetTextHeight()
{
    // Zero means not measured yet.
    if (m_nTextHeight <= 0)
        MeasureTextHeight();
    return m_nTextHeight;
}

int CNewsBarGridWnd::GetRowHeight()
{
    return CColumnGridWnd::GetRowHeight() + 2;
}

// ---------------------------------------------------------------------------------------------
// Records and position

void CNewsBarGridWnd::ReadCurrent()
{
    // If the selected index has no headline, the copy is zeroed so that it cannot hold on to an
    // earlier record.
    CNewsList* pList = GetList();
    if (pList == NULL || !pList->GetHeadline(m_nSel, &m_current))
        memset(&m_current, 0, sizeof(m_current));
}

// Negative indices are ignored. An index at or past the end still becomes m_nTop, but m_top then
// keeps the record it had.
void CNewsBarGridWnd::SetTop(int nIndex)
{
    if (nIndex < 0)
        return;
    m_nTop = nIndex;
    CNewsList* pList = GetList();
    if (pList == NULL)
        memset(&m_top, 0, sizeof(m_top));
    else if (nIndex < pList->GetCount())
        pList->GetHeadline(nIndex, &m_top);
}

void CNewsBarGridWnd::SetSelection(int nIndex)
{
    if (nIndex >= 0)
        m_nSel = nIndex;
}

// Finds the remembered records again after the list has changed and returns TRUE if an index
// moved. If the selection was item 3 and its record is now found at 5, m_nSel becomes 5; a
// negative search result becomes 0. An index of 0 is not searched for, so a view at the latest
// headline stays at the latest instead of following the old one down.
BOOL CNewsBarGridWnd::RestorePosition()
{
    CNewsList* pList = GetList();
    if (pList == NULL)
        return FALSE;
    const int nOldSel = m_nSel, nOldTop = m_nTop;
    if (m_nSel != 0)
        m_nSel = std::max(0, pList->FindHeadline(&m_current));
    if (m_nTop != 0)
        m_nTop = std::max(0, pList->FindHeadline(&m_top));
    return m_nSel != nOldSel || m_nTop != nOldTop;
}

void CNewsBarGridWnd::ResetState()
{
    m_nHover = -1;
    m_nSel = 0;
    m_nTop = 0;
    memset(&m_current, 0, sizeof(m_current));
    memset(&m_top, 0, sizeof(m_top));
    ClearRecordedRects();
    if (::IsWindow(m_hWnd))
        Invalidate(FALSE);
}

// Unlike ResetState, this keeps the selected and top indices and drops only the record copies.
void CNewsBarGridWnd::ForgetRecords()
{
    memset(&m_current, 0, sizeof(m_current));
    memset(&m_top, 0, sizeof(m_top));
    if (::IsWindow(m_hWnd))
        Invalidate(FALSE);
}

void CNewsBarGridWnd::ClearRecordedRects()
{
    // Empty rectangles contain no point, so HitTestItem finds nothing until DrawCell has painted
    // the rows again.
    const size_t n = (size_t)std::max(0, GetVisibleRowCount(0));
    for (std::vector<CRect>& rects : m_rects)
        rects.assign(n, CRect(0, 0, 0, 0));
    ForgetPaintedText();
}

// Moves the top so that no blank rows follow the last item, or else so that the selection is not
// below the view. With 20 items, 10 rows and top 15, only 5 items would show, so the top becomes
// 10. With top 3 and selection 14, the top becomes 5 and the selection lands on the last row. A
// selection above the top is left where it is.
void CNewsBarGridWnd::KeepInView(int nHeight)
{
    const int v = GetVisibleRowCount(nHeight);
    const int n = GetItemCount();
    if (n - m_nTop < v)
        SetTop(std::max(n - v, 0));
    else if (v != 0 && m_nSel - m_nTop >= v)
        SetTop(m_nSel - v + 1);
    if (::IsWindow(m_hWnd))
        Invalidate(FALSE);
}

// ---------------------------------------------------------------------------------------------
// Navigation

void CNewsBarGridWnd::RepaintRow(int nRow)
{
    // Rows outside the view are ignored, so callers can pass -1 for "no hover" without checking.
    if (nRow >= 0 && nRow < GetVisibleRowCount(0))
        RedrawRow(nRow, TRUE);
}

void CNewsBarGridWnd::HideTip()
{
    CToolTipCtrl* pTip = GetThreadToolTipCtrl();
    if (pTip != NULL && pTip->GetSafeHwnd() != NULL)
        pTip->SendMessage(TTM_POP, 0, 0);
}

// Works out a new top nf and selection ns from the old values f and s, with n items and v visible
// rows, and stores them only after the switch. Scrolling codes move the top alone; the select
// codes move the selection too. Without a list nothing changes.
BOOL CNewsBarGridWnd::Navigate(int nCode, int nPos)
{
    CNewsList* pList = GetList();
    if (pList == NULL)
        return TRUE;
    const int n = pList->GetCount();
    const int v = GetVisibleRowCount(0);
    const int f = m_nTop, s = m_nSel;
    int nf = f, ns = s;
    BOOL bRowsOnly = FALSE;
    switch (nCode)
    {
    case NavPrevious:
        if (s <= 0)
        {
            if (f > 0)
                nf = 0;
        }
        else
        {
            // A selection outside the view is brought back in as it moves. With v = 10, f = 3 and
            // s = 25, the new selection is 24 and the top 15, which puts it on the last row.
            // Moving up from the first row scrolls by one; inside the view only two rows need
            // painting.
            ns = s - 1;
            if (s < f)
                nf = s - 1;
            else if (s >= f + v)
                nf = s - v;
            else if (s == f)
                nf = f > 0 ? f - 1 : f;
            else
                bRowsOnly = TRUE;
        }
        break;
    case NavNext:
        if (n <= 0)
            break;
        if (s >= n - 1)
        {
            if (s > f + v)
                nf = n - v;
        }
        else
        {
            // The mirror of the step up: with v = 10, f = 3 and s = 25, the selection becomes 26
            // and the top 17, so rows 17 to 26 show and the selection is last.
            ns = s + 1;
            if (s < f)
                nf = s + 1;
            else if (s >= f + v)
                nf = s - v + 2;
            else if (s == f + v - 1)
                nf = f + 1;
            else
                bRowsOnly = TRUE;
        }
        break;
    case NavPageUp:
        nf = std::max(f - v, 0);
        break;
    case NavPageDown:
        // Pages by a full view only if another full view is left. With 25 items and 10 rows the
        // top goes from 0 to 10, then to 15 rather than 20, so the last page stays full.
        nf = n - (f + v) >= v ? f + v : std::max(n - v, 0);
        break;
    case NavSelectPageUp:
        nf = ns = std::max(s - v, 0);
        break;
    case NavSelectPageDown:
        if (n - (s + v) >= v)
            nf = ns = s + v;
        else
        {
            // Near the end the top stops at the last full page while the selection still moves by
            // a page. With n = 25, v = 10 and s = 12, the top becomes 15 and the selection 22.
            nf = std::max(n - v, 0);
            ns = std::max(0, std::min(s + v, n - 1));
        }
        break;
    case NavLineUp:
        nf = std::max(f - 1, 0);
        break;
    case NavLineDown:
        nf = n - (f + 1) >= v ? f + 1 : std::max(n - v, 0);
        break;
    case NavThumb:
        if (nPos < 0)
            break;
        nf = n > v ? std::min(nPos, n - v) : nPos;
        break;
    case NavLatest:
        nf = ns = 0;
        break;
    default:
        break;
    }
    nf = std::max(nf, 0);
    m_nSel = ns;
    // NavLatest calls SetTop even if the top was already 0, because item 0 may be a different
    // headline by now and m_top has to be read again.
    if (nf != f || (nf == 0 && f == 0 && nCode == NavLatest))
        SetTop(nf);
    if (::IsWindow(m_hWnd))
    {
        // bRowsOnly is set only where the top stays put, so the old and new selection can both be
        // turned into rows with the same m_nTop.
        if (bRowsOnly)
        {
            RepaintRow(s - m_nTop);
            RepaintRow(ns - m_nTop);
        }
        else if (nf != f || ns != s)
            Invalidate(FALSE);
        if (nCode == NavPrevious || nCode == NavNext || nCode == NavLineUp || nCode == NavLineDown ||
            nCode == NavThumb || nCode == NavLatest)
            HideTip();
    }
    // Has to follow the assignment of m_nSel, since it reads the record at that index.
    ReadCurrent();
    return TRUE;
}

BOOL CNewsBarGridWnd::OpenItem(int nIndex)
{
    CNewsList* pList = GetList();
    NewsHeadline record;
    // Reading into a local record first leaves m_current untouched if the item does not exist.
    if (pList == NULL || !pList->GetHeadline(nIndex, &record))
        return FALSE;
    m_current = record;
    return ShowNewsInReadBar(this, reinterpret_cast<const BYTE*>(&m_current));
}

// ---------------------------------------------------------------------------------------------
// Texts

CString CNewsBarGridWnd::FormatTime(const NewsHeadline& record)
{
    // Copies bytes 9 to 12 and 14 to 17 of the record over the dashes, passing over byte 13. With
    // "0521" in the first group and "0930" in the second, the result is "05/21 09:30".
    char sz[] = "--/-- --:--";
    static const int kFrom[] = {9, 10, 11, 12, 14, 15, 16, 17};
    static const int kTo[] = {0, 1, 3, 4, 6, 7, 9, 10};
    for (int i = 0; i < 8; ++i)
        sz[kTo[i]] = (char)record.data[kFrom[i]];
    return CString(sz);
}

CString CNewsBarGridWnd::HeadlineText(const NewsHeadline& record)
{
    CString strText = NewsFieldText(record.rest, (int)sizeof(record.rest));
    strText.Trim(' ');
    return strText;
}

// Cuts to at most nMax bytes without splitting a double-byte character of code page 950. Three
// such characters take 6 bytes; with nMax = 5 the loop stops at 4, because the third would reach
// 6.
CString CNewsBarGridWnd::CutText(const CString& strText, int nMax)
{
    const int nLength = strText.GetLength();
    if (nLength <= nMax)
        return strText;
    LPCSTR p = strText;
    int i = 0;
    while (i < nMax)
    {
        const int nChar = ::IsDBCSLeadByteEx(950, (BYTE)p[i]) && i + 1 < nLength ? 2 : 1;
        if (i + nChar > nMax)
            break;
        i += nChar;
    }
    return strText.Left(i);
}

CString CNewsBarGridWnd::GetItemTip(int nItem) const
{
    CNewsList* pList = GetList();
    NewsHeadline record;
    if (pList == NULL || nItem < 0 || !pList->GetHeadline(nItem, &record))
        return CString();
    CString strTip = FormatTime(record) + " " + NewsFieldText(record.rest, (int)sizeof(record.rest));
    strTip.TrimRight(' ');
    return CutText(strTip, MaxTipText);
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CNewsBarGridWnd::EraseBackground(CDC* pDC, RECT* pClip)
{
    if (pDC != NULL && pClip != NULL)
        pDC->FillSolidRect(pClip, Color(NewsGridColors::BG));
}

void CNewsBarGridWnd::DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC)
{
    if (pRowRect == NULL || pDC == NULL || nRow >= GetVisibleRowCount(0))
        return;
    // The stripe colour follows the item and not the row, so a headline keeps its background while
    // the view scrolls.
    const int nItem = m_nTop + nRow;
    pDC->FillSolidRect(pRowRect, Color(nItem % 2 == 0 ? NewsGridColors::GridBG1 : NewsGridColors::GridBG2));
    CColumnGridWnd::DrawRowCells(nRow, pRowRect, pDC);
}

void CNewsBarGridWnd::DrawCell(int nRow, int nColumn, RECT* pCell, CDC* pDC)
{
    if (pCell == NULL || pDC == NULL || nColumn < 0 || nColumn > 2)
        return;
    std::vector<CRect>& rects = m_rects[nColumn];
    // More rows may be painted than were counted at the last ClearRecordedRects, so the list grows
    // on demand.
    if ((size_t)nRow >= rects.size())
        rects.resize((size_t)nRow + 1, CRect(0, 0, 0, 0));
    // Emptied before the early return below, so the mark column and rows without a headline leave
    // no area that reacts to the mouse.
    rects[(size_t)nRow].SetRectEmpty();
    CNewsList* pList = GetList();
    NewsHeadline record;
    if (nColumn == 0 || pList == NULL || !pList->GetHeadline(m_nTop + nRow, &record))
        return;
    const BOOL bHover = nRow == m_nHover;
    const COLORREF clrText = Color(NewsGridColors::Text);
    CFontEntry* pFont = GetTextFont();
    CFont* pOld = pFont != NULL && pFont->GetFont() != NULL ? pDC->SelectObject(pFont->GetFont()) : NULL;
    const int nMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(bHover ? Color(NewsGridColors::MouseOver) : clrText);
    CRect rcCell(pCell);
    const CString strHeadline = HeadlineText(record);
    CString strText;
    if (nColumn == 1)
    {
        strText = FormatTime(record);
        pDC->DrawText(strText, &rcCell, DT_LEFT | kTextFormat);
        if (bHover && !strHeadline.IsEmpty())
            pDC->FillSolidRect(rcCell.left, rcCell.bottom - 1, rcCell.Width(), 1, clrText);
        rects[(size_t)nRow] = rcCell;
    }
    else
    {
        strText = strHeadline;
        // DT_CALCRECT changes the rectangle it is given, so the measuring is done on a copy and
        // rcCell still limits the drawing. A text 300 wide in a cell 200 wide gets an underline of
        // 200.
        CRect rcCalc(rcCell);
        pDC->DrawText(strText, &rcCalc, DT_LEFT | DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        pDC->DrawText(strText, &rcCell, DT_LEFT | kTextFormat);
        const int nDrawn = std::min(rcCalc.Width(), rcCell.Width());
        if (bHover && nDrawn > 0)
            pDC->FillSolidRect(rcCell.left, rcCell.bottom - 1, nDrawn, 1, clrText);
        int nWidth = nDrawn;
        if (pFont != NULL)
            nWidth = pFont->MeasureText(pDC, strText).cx;
        rects[(size_t)nRow] = CRect(rcCell.left, rcCell.top, rcCell.left + std::min(nWidth, rcCell.Width()), rcCell.bottom);
    }
    KeepPaintedText(nRow, nColumn, strText);
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nMode);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

// ---------------------------------------------------------------------------------------------
// Size and mouse

void CNewsBarGridWnd::OnSize(UINT nType, int cx, int cy)
{
    CColumnGridWnd::OnSize(nType, cx, cy);
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0)
        return;
    Invalidate(FALSE);
    // KeepInView may change m_nTop, after which the recorded rectangles would stand for other
    // items; they are therefore cleared last.
    KeepInView(0);
    ClearRecordedRects();
}

void CNewsBarGridWnd::OnShowWindow(BOOL bShow, UINT nStatus)
{
    CColumnGridWnd::OnShowWindow(bShow, nStatus);
    if (bShow)
        ClearRecordedRects();
}

// Reacts to the time cell and to the width of the headline's text, not to the blank space after
// it. RowAtPoint, used for clicks, accepts the whole row.
int CNewsBarGridWnd::HitTestItem(CPoint point) const
{
    for (const std::vector<CRect>& rects : m_rects)
        for (size_t r = 0; r < rects.size(); ++r)
            if (rects[r].PtInRect(point))
                return m_nTop + (int)r;
    return -1;
}

void CNewsBarGridWnd::UpdateHover(CPoint point)
{
    const int nItem = HitTestItem(point);
    const int nRow = nItem >= 0 ? nItem - m_nTop : -1;
    if (nRow == m_nHover)
        return;
    const int nOld = m_nHover;
    // DrawCell compares each row with m_nHover, so the new value must be in place before either
    // row is repainted.
    m_nHover = nRow;
    RepaintRow(nOld);
    RepaintRow(nRow);
}

void CNewsBarGridWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    UpdateHover(point);
    CColumnGridWnd::OnMouseMove(nFlags, point);
}

BOOL CNewsBarGridWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // This message carries no mouse position, so it is read from the screen and converted.
    CPoint pt;
    ::GetCursorPos(&pt);
    ::ScreenToClient(m_hWnd, &pt);
    UpdateHover(pt);
    return CColumnGridWnd::OnSetCursor(pWnd, nHitTest, message);
}

int CNewsBarGridWnd::RowAtPoint(CPoint point)
{
    const int h = GetRowHeight();
    if (point.y < GetHeaderHeight() || h <= 0 || point.x < 0 || point.x >= GetClientWidth())
        return -1;
    // With no header and rows 18 high, y = 40 falls in row 2. The result can still lie past the
    // last item, which the caller has to check.
    const int nRow = (point.y - GetHeaderHeight()) / h;
    return nRow < GetVisibleRowCount(0) ? nRow : -1;
}

void CNewsBarGridWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int nRow = RowAtPoint(point);
    const int nItem = nRow >= 0 ? m_nTop + nRow : -1;
    if (nItem >= 0 && nItem < GetItemCount())
    {
        m_nSel = nItem;
        Invalidate(FALSE);
        OpenItem(nItem);
    }
    CColumnGridWnd::OnLButtonDown(nFlags, point);
}

void CNewsBarGridWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != HoverTimer)
    {
        CColumnGridWnd::OnTimer(nIDEvent);
        return;
    }
    if (m_nHover < 0)
        return;
    CPoint pt;
    ::GetCursorPos(&pt);
    // Mouse moves stop arriving once the pointer has left the window, so the timer is what takes
    // the highlight away. While the pointer is still over the grid, UpdateHover is in charge.
    if (::WindowFromPoint(pt) == m_hWnd)
        return;
    const int nRow = m_nHover;
    m_nHover = -1;
    RepaintRow(nRow);
}

// ---------------------------------------------------------------------------------------------
// Tooltips

INT_PTR CNewsBarGridWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CNewsBarGridWnd* pThis = const_cast<CNewsBarGridWnd*>(this);
    const int nItem = HitTestItem(point);
    RECT rcRow;
    // A rectangle may outlast the item it was drawn for, so the index is checked against the
    // current count.
    if (nItem < 0 || nItem >= GetItemCount() || !pThis->GetRowRect(nItem - m_nTop, &rcRow))
        return -1;
    if (pTI != NULL)
    {
        pTI->hwnd = m_hWnd;
        pTI->uId = (UINT_PTR)(TipBase + nItem);
        pTI->rect = rcRow;
        // The text is asked for only when the tip is about to show; OnToolTipText then subtracts
        // TipBase from the id to get the item back.
        pTI->lpszText = LPSTR_TEXTCALLBACK;
    }
    return TipBase + nItem;
}

BOOL CNewsBarGridWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    // Ids below TipBase belong to other tools, and FALSE leaves the request to another handler.
    if (pNMHDR == NULL || pNMHDR->idFrom < (UINT_PTR)TipBase)
        return FALSE;
    const CString strTip = GetItemTip((int)(pNMHDR->idFrom - TipBase));
    if (strTip.IsEmpty())
        return FALSE;
    SetTipText(pNMHDR, strTip);
    return TRUE;
}

BOOL CNewsBarGridWnd::PreTranslateMessage(MSG* pMsg)
{
    // Keys and button presses cancel a shown tip.
    if (pMsg != NULL && ((pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) ||
                         pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_RBUTTONDOWN))
        HideTip();
    return CColumnGridWnd::PreTranslateMessage(pMsg);
}
