/*
 * Shows headlines as rows of marker, time and title, and turns scrolling, clicks and hovering into
 * a selected item. A row is a position on screen and an item an index in the list; the two differ
 * by m_nFirst. Copies of the selected and first headlines are kept beside their indexes so that
 * FindAgain can locate them once the list has changed. Drawing records where each row's text lies,
 * and the hover test reads those rectangles. Clicks are reported to the parent title window, while
 * Navigate can ask the host to show the new selection.
 */
#include "NewsTitleWnd.h"

#include <afxtooltip.h>

#include <algorithm>
#include <cstring>

#include "ColorSet.h"
#include "FontEntry.h"
#include "NewsCage.h"
#include "NewsChildHost.h"
#include "NewsGridColors.h"
#include "NewsModeData.h"
#include "ToolTipTools.h"

BEGIN_MESSAGE_MAP(CNewsTitleGridWnd, CColumnGridWnd)
    ON_WM_MOUSEMOVE()
    ON_WM_SETCURSOR()
    ON_WM_TIMER()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONDBLCLK()
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
    ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
END_MESSAGE_MAP()

namespace {

enum
{
    kColorFocus = 204,
};

// DT_NOPREFIX keeps an ampersand in a headline from being drawn as an underline, and text too long
// for its cell ends in an ellipsis.
const UINT kTextFormat = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;

// Copied with memcpy because the two bytes at offset 56 need not be aligned for an INT16.
INT16 Sequence(const NewsHeadline& record)
{
    INT16 n;
    memcpy(&n, reinterpret_cast<const BYTE*>(&record) + 56, sizeof(n));
    return n;
}

} // namespace

// A hover row of -1 means none, and a text height of 0 means not yet measured.
CNewsTitleGridWnd::CNewsTitleGridWnd() : m_nSel(0), m_nFirst(0), m_nHover(-1), m_bFocused(TRUE), m_nTextHeight(0)
{
    m_szTip[0] = 0;
    m_wszTip[0] = 0;
    ZeroRecords();
}

CNewsTitleGridWnd::~CNewsTitleGridWnd()
{
}

INewsChildHost* CNewsTitleGridWnd::GetHost()
{
    return FindNewsChildHost(this);
}

CNewsModeData* CNewsTitleGridWnd::GetModeData()
{
    return FindNewsModeData(this);
}

CNewsList* CNewsTitleGridWnd::GetList()
{
    return FindNewsList(this);
}

int CNewsTitleGridWnd::GetItemCount()
{
    CNewsList* pList = GetList();
    return pList != NULL ? pList->GetCount() : 0;
}

CFontEntry* CNewsTitleGridWnd::GetRowFont()
{
    CNewsModeData* pMode = GetModeData();
    return pMode != NULL ? pMode->GetFont(0) : NULL;
}

COLORREF CNewsTitleGridWnd::Color(int nEntry, COLORREF clrDefault)
{
    CColorSet* pColors = GetFrameColorSet(this);
    return pColors != NULL ? pColors->GetColor(nEntry) : clrDefault;
}

void CNewsTitleGridWnd::ZeroRecords()
{
    memset(&m_selRecord, 0, sizeof(m_selRecord));
    memset(&m_firstRecord, 0, sizeof(m_firstRecord));
}

// Refreshes the copy from m_nSel. An index the list cannot supply leaves a zeroed record, not the
// previous headline.
void CNewsTitleGridWnd::ReadSelected()
{
    CNewsList* pList = GetList();
    if (pList == NULL || !pList->GetHeadline(m_nSel, &m_selRecord))
        memset(&m_selRecord, 0, sizeof(m_selRecord));
}

void CNewsTitleGridWnd::SetFirst(int nItem)
{
    // Only the lower bound is enforced here; callers limit the upper end.
    m_nFirst = std::max(0, nItem);
    CNewsList* pList = GetList();
    if (pList == NULL || !pList->GetHeadline(m_nFirst, &m_firstRecord))
        memset(&m_firstRecord, 0, sizeof(m_firstRecord));
}

void CNewsTitleGridWnd::SetSelected(int nItem)
{
    m_nSel = std::max(0, nItem);
    ReadSelected();
}

void CNewsTitleGridWnd::FindAgain()
{
    CNewsList* pList = GetList();
    if (pList == NULL)
        return;
    // Both searches use the saved copies as keys, so each must run before its copy is overwritten.
    // SetFirst gets its argument from the old m_firstRecord, and ReadSelected comes last. A
    // negative search result falls back to item 0.
    m_nSel = std::max(0, pList->FindHeadline(&m_selRecord));
    SetFirst(std::max(0, pList->FindHeadline(&m_firstRecord)));
    ReadSelected();
}

void CNewsTitleGridWnd::ClearState()
{
    m_nSel = m_nFirst = 0;
    m_nHover = -1;
    ZeroRecords();
    m_markRects.clear();
    m_timeRects.clear();
    m_titleRects.clear();
}

void CNewsTitleGridWnd::SetFocused(BOOL bFocused)
{
    m_bFocused = bFocused ? TRUE : FALSE;
    // Focus affects only the highlight of the selected row, so no other row needs painting.
    RedrawItem(m_nSel);
}

void CNewsTitleGridWnd::MeasureText()
{
    CFontEntry* pFont = GetRowFont();
    m_nTextHeight = pFont != NULL ? pFont->GetTextExtent(NULL, "\xb0\xea").cy : 12;
}

int CNewsTitleGridWnd::GetTextHeight()
{
    // Measured on first use and then kept; after a font change MeasureText has to run again.
    if (m_nTextHeight <= 0)
        MeasureText();
    return m_nTextHeight;
}

int CNewsTitleGridWnd::GetRowHeight()
{
    return GetTextHeight() + 2;
}

int CNewsTitleGridWnd::GetWholeRows()
{
    return GetVisibleRowCount(0);
}

void CNewsTitleGridWnd::RedrawItem(int nItem)
{
    const int nRow = nItem - m_nFirst;
    // A row index equal to the visible count is let through, so the row just past the counted ones
    // is repainted too.
    if (::IsWindow(m_hWnd) && nRow >= 0 && nRow <= GetVisibleRowCount(0))
        RedrawRow(nRow, TRUE);
}

void CNewsTitleGridWnd::HideTip()
{
    CToolTipCtrl* pTip = GetThreadToolTipCtrl();
    if (pTip != NULL && pTip->GetSafeHwnd() != NULL)
        pTip->SendMessage(TTM_POP, 0, 0);
}

BOOL CNewsTitleGridWnd::Navigate(int nCode, int nPos)
{
    const int n = GetItemCount();
    // At least one row is assumed, so paging still advances in a very low window. nEnd is the
    // first item of the last page: 50 items and 10 rows give 40.
    const int v = std::max(1, GetWholeRows());
    const int s = m_nSel, f = m_nFirst;
    const int nEnd = std::max(0, n - v);
    int ns = s, nf = f;
    BOOL bResult = TRUE, bRepaintAll = FALSE;
    switch (nCode)
    {
    case 1:
        if (s <= 0)
            nf = 0;
        else
        {
            ns = s - 1;
            // A selection scrolled out of view is brought back by the move. Above the window it
            // becomes the top row; below it, s 20 with 10 rows gives first item 10 and selection
            // 19, the bottom row.
            if (s < f)
                nf = ns;
            else if (s >= f + v)
                nf = std::max(0, s - v);
            else if (s == f)
                nf = f - 1;
        }
        break;
    case 2:
        if (n == 0)
            break;
        ns = std::min(s + 1, n - 1);
        if (ns == s && s >= f + v)
            nf = nEnd;
        else if (s < f)
            nf = ns;
        else if (s >= f + v)
            nf = s - v + 2;
        else if (ns != s && s == f + v - 1)
            nf = f + 1;
        break;
    case 3:
        nf = std::max(f - v, 0);
        break;
    case 4:
        nf = std::min(f + v, nEnd);
        break;
    case 5:
        ns = nf = std::max(s - v, 0);
        break;
    case 6:
        if (n == 0)
            break;
        // With 50 items and 10 rows, s 5 moves both selection and top to 15. From s 35 less than a
        // full page would follow, so the top stops at 40 and the selection goes to 45.
        if (n - (s + v) >= v)
            ns = nf = s + v;
        else
        {
            nf = nEnd;
            ns = std::min(s + v, n - 1);
        }
        break;
    case 7:
        nf = std::max(f - 1, 0);
        break;
    case 8:
        // Scrolling stops once the last item is in the bottom row, and the selection stays where
        // it is.
        if (f + 1 + v <= n)
            nf = f + 1;
        break;
    case 9:
        nf = std::max(0, std::min(nPos, nEnd));
        break;
    case 10:
        // Apart from unknown codes, this is the one case that can return FALSE, which it does when
        // it moves the first item. With everything in view and s 3, it just moves the selection to
        // 4.
        if (f > 0)
        {
            nf = f + 1;
            bResult = FALSE;
        }
        else if (s == 0)
            bRepaintAll = TRUE;
        else if (n > v || s >= v - 1)
        {
            nf = 1;
            bResult = FALSE;
        }
        else
            ns = s + 1;
        break;
    case 11:
        ns = nf = 0;
        break;
    case 12:
        nf = nEnd;
        ns = std::max(0, n - 1);
        break;
    default:
        return FALSE;
    }
    m_nSel = std::max(0, ns);
    ReadSelected();
    HideTip();
    // Code 10 reads the first record again even if its index is unchanged.
    if (nf != f || nCode == 10)
        SetFirst(nf);
    if (::IsWindow(m_hWnd))
    {
        // A moved window shifts every row and needs a full repaint; otherwise the old and new
        // selected rows are enough.
        if (nf != f || bRepaintAll)
            Invalidate(FALSE);
        else if (m_nSel != s)
        {
            RedrawItem(s);
            RedrawItem(m_nSel);
        }
    }
    // Code 10 is left out, so the selection shift it makes does not call ShowNewsItem.
    static const int kShowCodes[] = {1, 2, 5, 6, 9, 11, 12};
    const BOOL bShowCode = std::find(std::begin(kShowCodes), std::end(kShowCodes), nCode) != std::end(kShowCodes);
    CNewsModeData* pMode = GetModeData();
    INewsChildHost* pHost = GetHost();
    if (bShowCode && m_nSel != s && pMode != NULL && pHost != NULL && pMode->GetType() == 2 &&
        pMode->GetShowDetailWnd())
        pHost->ShowNewsItem(m_nSel, FALSE);
    return bResult;
}

// ---------------------------------------------------------------------------------------------
// Texts

CString CNewsTitleGridWnd::FormatTime(const NewsHeadline& record)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&record);
    char sz[] = "--/-- --:--";
    // Date YYYYMMDD at 5, time HHMMSS at 14.
    static const int kFrom[] = {9, 10, 11, 12, 14, 15, 16, 17};
    static const int kTo[] = {0, 1, 3, 4, 6, 7, 9, 10};
    // Only digits replace the dashes, so a damaged field stays visible: "0930" at offset 14 gives
    // "09:30", while "x930" gives "-9:30".
    for (int i = 0; i < 8; ++i)
        if (p[kFrom[i]] >= '0' && p[kFrom[i]] <= '9')
            sz[kTo[i]] = (char)p[kFrom[i]];
    return sz;
}

CString CNewsTitleGridWnd::HeadlineText(const NewsHeadline& record)
{
    return NewsFieldText(record.rest, 84);
}

CString CNewsTitleGridWnd::GetTipText(int nItem)
{
    NewsHeadline record;
    CNewsList* pList = GetList();
    if (pList == NULL || !pList->GetHeadline(nItem, &record))
        return CString();
    CString strText = FormatTime(record) + " " + HeadlineText(record);
    strText.TrimRight();
    // The text is cut to the tip buffer here, so the tooltip handler receives one that fits its
    // own buffers.
    char sz[kTipMax + 1];
    CopyToolTipText(strText, sz, sizeof(sz));
    return sz;
}

// ---------------------------------------------------------------------------------------------
// Drawing

void CNewsTitleGridWnd::EraseBackground(CDC* pDC, RECT* pClip)
{
    if (pDC != NULL && pClip != NULL)
        pDC->FillSolidRect(pClip, Color(NewsGridColors::BG, RGB(0, 0, 0)));
}

void CNewsTitleGridWnd::DrawRowCells(int nRow, RECT* pRowRect, CDC* pDC)
{
    const int nItem = m_nFirst + nRow;
    if (pRowRect == NULL || pDC == NULL || nItem >= GetItemCount())
        return;
    // The stripe follows the item, not the row, so a headline keeps its shade while scrolling:
    // with m_nFirst at 3, row 0 uses GridBG2.
    const int nGround = nItem % 2 != 0 ? NewsGridColors::GridBG2 : NewsGridColors::GridBG1;
    pDC->FillSolidRect(pRowRect, Color(nGround, RGB(0, 0, 0)));
    if (m_bFocused && nItem == m_nSel)
        pDC->FillSolidRect(pRowRect, Color(kColorFocus, RGB(0, 0, 128)));
    const size_t nNeed = (size_t)nRow + 1;
    // The three lists grow together, so checking one is enough. This must precede the base call,
    // because DrawCell indexes them by row without a size check.
    if (m_markRects.size() < nNeed)
    {
        m_markRects.resize(nNeed);
        m_timeRects.resize(nNeed);
        m_titleRects.resize(nNeed);
    }
    CColumnGridWnd::DrawRowCells(nRow, pRowRect, pDC);
}

void CNewsTitleGridWnd::DrawCell(int nRow, int nColumn, RECT* pCell, CDC* pDC)
{
    const int nItem = m_nFirst + nRow;
    NewsHeadline record;
    CNewsList* pList = GetList();
    if (pCell == NULL || pDC == NULL || pList == NULL || !pList->GetHeadline(nItem, &record))
        return;
    const BOOL bHover = nRow == m_nHover;
    const COLORREF clrText = Color(NewsGridColors::Text, RGB(255, 255, 255));
    CFontEntry* pFont = GetRowFont();
    // The font, background mode and text colour are put back at the end, since the DC belongs to
    // the caller.
    CFont* pOld = pFont != NULL && pFont->GetFont() != NULL ? pDC->SelectObject(pFont->GetFont()) : NULL;
    const int nMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF clrOld = pDC->SetTextColor(bHover ? Color(NewsGridColors::MouseOver, clrText) : clrText);
    CRect rcText(pCell);
    CString strTitle = HeadlineText(record);
    strTitle.Trim();
    if (nColumn == 0)
    {
        if (nItem == m_nSel)
            pDC->DrawText(">>", &rcText, DT_RIGHT | kTextFormat);
        m_markRects[(size_t)nRow].SetRectEmpty();
    }
    else if (nColumn == 1)
    {
        pDC->DrawText(FormatTime(record), &rcText, DT_LEFT | kTextFormat);
        if (bHover && !strTitle.IsEmpty())
            pDC->FillSolidRect(pCell->left, pCell->bottom - 1, pCell->right - pCell->left, 1, clrText);
        m_timeRects[(size_t)nRow] = rcText;
    }
    else if (nColumn == 2)
    {
        // DT_CALCRECT changes the rectangle it is given, so the measuring is done on a copy.
        CRect rcCalc(rcText);
        pDC->DrawText(strTitle, &rcCalc, DT_LEFT | DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
        // The underline and hover area cover the visible text only: a 300 pixel title in a 200
        // pixel cell counts as 200, and a short one keeps its own width.
        const int nWidth = std::min(rcCalc.Width(), rcText.Width());
        pDC->DrawText(strTitle, &rcText, DT_LEFT | kTextFormat);
        if (bHover && nWidth > 0)
            pDC->FillSolidRect(rcText.left, pCell->bottom - 1, nWidth, 1, clrText);
        m_titleRects[(size_t)nRow] = CRect(rcText.left, pCell->top, rcText.left + nWidth, pCell->bottom);
    }
    pDC->SetTextColor(clrOld);
    pDC->SetBkMode(nMode);
    if (pOld != NULL)
        pDC->SelectObject(pOld);
}

// ---------------------------------------------------------------------------------------------
// Mouse

int CNewsTitleGridWnd::HitTestRow(CPoint point) const
{
    // Hovering needs the pointer on the time cell or the title text, unlike RowAtPoint, which
    // accepts the full width of a row.
    for (const std::vector<CRect>* pRects : {&m_timeRects, &m_titleRects})
        for (size_t r = 0; r < pRects->size(); ++r)
            if ((*pRects)[r].PtInRect(point))
                return (int)r;
    return -1;
}

int CNewsTitleGridWnd::RowAtPoint(CPoint point)
{
    const int h = GetRowHeight();
    if (point.y < 0 || h <= 0)
        return -1;
    const int nRow = point.y / h;
    // Rows are counted from y 0, so with a height of 14, y 30 is row 2. Space below the last item
    // gives -1.
    return m_nFirst + nRow < GetItemCount() && nRow <= GetVisibleRowCount(0) ? nRow : -1;
}

void CNewsTitleGridWnd::SetHoverRow(int nRow)
{
    if (nRow == m_nHover)
        return;
    const int nOld = m_nHover;
    // Set before the two redraws, because DrawCell reads m_nHover to choose the colour and
    // underline.
    m_nHover = nRow;
    if (!::IsWindow(m_hWnd))
        return;
    if (nOld >= 0)
        RedrawRow(nOld, TRUE);
    if (nRow >= 0)
        RedrawRow(nRow, TRUE);
}

void CNewsTitleGridWnd::OnMouseMove(UINT nFlags, CPoint point)
{
    SetHoverRow(HitTestRow(point));
    CColumnGridWnd::OnMouseMove(nFlags, point);
}

BOOL CNewsTitleGridWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // This message carries no coordinates, so the pointer position is fetched from the system.
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    SetHoverRow(HitTestRow(pt));
    return CColumnGridWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CNewsTitleGridWnd::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kTimerID)
    {
        CColumnGridWnd::OnTimer(nIDEvent);
        return;
    }
    if (m_nHover < 0)
        return;
    CPoint pt;
    ::GetCursorPos(&pt);
    // Mouse moves stop arriving once the pointer is over another window, so the timer is what
    // clears the hover row then.
    if (::WindowFromPoint(pt) != m_hWnd)
        SetHoverRow(-1);
}

void CNewsTitleGridWnd::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int nRow = RowAtPoint(point);
    if (nRow >= 0)
    {
        const int nOld = m_nSel;
        // The selection changes before either row is redrawn, so the old row loses its highlight
        // and the new one gains it.
        SetSelected(m_nFirst + nRow);
        RedrawItem(nOld);
        RedrawItem(m_nSel);
        if (CNewsTitleWnd* pTitle = dynamic_cast<CNewsTitleWnd*>(GetParent()))
            pTitle->OnGridClick(m_nSel);
    }
    CColumnGridWnd::OnLButtonDown(nFlags, point);
}

void CNewsTitleGridWnd::OnLButtonDblClk(UINT nFlags, CPoint point)
{
    const int nRow = RowAtPoint(point);
    NewsHeadline record;
    CNewsList* pList = GetList();
    // The index alone is not enough: if the list shifted after the first click, another headline
    // may now sit there. The sequence is compared with the copy saved at selection, and a mismatch
    // goes to the base handler.
    if (nRow >= 0 && pList != NULL && m_nFirst + nRow == m_nSel && pList->GetHeadline(m_nSel, &record) &&
        Sequence(record) == Sequence(m_selRecord))
    {
        if (CNewsTitleWnd* pTitle = dynamic_cast<CNewsTitleWnd*>(GetParent()))
            pTitle->OnGridDblClk(m_nSel);
        return;
    }
    CColumnGridWnd::OnLButtonDblClk(nFlags, point);
}

INT_PTR CNewsTitleGridWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const
{
    CNewsTitleGridWnd* pThis = const_cast<CNewsTitleGridWnd*>(this);
    const int nRow = pThis->RowAtPoint(point);
    RECT rcRow;
    if (nRow < 0 || pTI == NULL || !pThis->GetRowRect(nRow, &rcRow))
        return -1;
    const int nItem = m_nFirst + nRow;
    pTI->hwnd = m_hWnd;
    // The id is the item index, which OnToolTipText receives as idFrom and uses to look up the
    // text.
    pTI->uId = (UINT_PTR)nItem;
    pTI->rect = rcRow;
    pTI->lpszText = LPSTR_TEXTCALLBACK;
    return nItem;
}

BOOL CNewsTitleGridWnd::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (pNMHDR == NULL)
        return FALSE;
    const CString strTip = GetTipText((int)pNMHDR->idFrom);
    if (pNMHDR->code == TTN_NEEDTEXTW)
    {
        NMTTDISPINFOW* pInfo = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
        // The text goes into a member buffer because the tooltip reads the pointer after this
        // handler has returned.
        CopyToolTipTextW(strTip, m_wszTip, kTipMax + 1);
        pInfo->lpszText = m_wszTip;
    }
    else
    {
        NMTTDISPINFOA* pInfo = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
        CopyToolTipText(strTip, m_szTip, sizeof(m_szTip));
        pInfo->lpszText = m_szTip;
    }
    // Raises the tip above other windows without moving, resizing or activating it.
    if (pNMHDR->hwndFrom != NULL)
        ::SetWindowPos(pNMHDR->hwndFrom, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    return TRUE;
}

BOOL CNewsTitleGridWnd::PreTranslateMessage(MSG* pMsg)
{
    return CColumnGridWnd::PreTranslateMessage(pMsg);
}
