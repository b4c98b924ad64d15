/*
 * Draws a list of texts as a grid of equal columns, keeps one item hot under the mouse or
 * keyboard, and notifies the parent window of clicks. Each resize runs FitFontToWidth, which looks
 * for a font size whose widest text fits the columns and then renews cell width, row height and
 * margin. Drawing and hit testing combine those measures with the top index and column offset,
 * which the panel moves when it scrolls. Texts and keys lie in two separate arrays matched by
 * index, so callers must change both in step. ComputeRowCount has to run after the items change
 * and before hit tests or scroll checks.
 */
#include "LinkGridWnd.h"

#include "LinkPanelWnd.h"

#include <algorithm>
#include <cstring>

namespace {
// Every measure of a text is one line's extent.
CSize MeasureLine(CDC& dc, const CString& strText)
{
    // DT_CALCRECT grows the empty rectangle to the text and draws nothing. DT_NOPREFIX counts an
    // ampersand as an ordinary character, as DrawTitle and the title measures also do.
    CRect rc(0, 0, 0, 0);
    dc.DrawText(strText, rc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return rc.Size();
}
}

BEGIN_MESSAGE_MAP(CLinkGridWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

CLinkGridWnd::CLinkGridWnd()
    : m_nTopIndex(0), m_nColumnOffset(0), m_nHotItem(-1), m_rcHot(0, 0, 0, 0), m_clrBack(0xFFFFFF),
      m_clrText(0x000000), m_clrSpare(0x0000FF), m_clrCellBack(0xFFFFFF), m_clrCellBorder(0xC0C0C0),
      m_clrHotText(0x000000), m_clrHotBack(0xFFFFFF), m_clrHotBorder(0xC0C0C0), m_nColorStyle(0), m_nColumns(4),
      m_nVisibleColumns(4), m_nRowCount(0), m_nCellWidth(0), m_nRowHeight(0), m_nMargin(2), m_nLastMouseX(-1),
      m_nLastMouseY(-1), m_pPanel(NULL)
{
    // Size 0 stands for "no size chosen yet": GetTextFont then returns NULL and FitFontToWidth
    // does nothing until SetFontSize has been called.
    m_fontSetting.SetSize(0);
}

CLinkGridWnd::~CLinkGridWnd()
{
    m_items.RemoveAll();
    m_keys.RemoveAll();
}

BOOL CLinkGridWnd::Create(CLinkPanelWnd* pPanel, UINT nID)
{
    m_pPanel = pPanel;
    // With CS_DBLCLKS the second press of a double click arrives as a double-click message, not as
    // WM_LBUTTONDOWN, so a double click gives one click notification.
    LPCTSTR pszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_HAND));
    return CWnd::Create(pszClass, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pPanel, nID);
}

// Refuses NULL and empty texts. The key is added separately through AddKey, and a refused text
// whose key was accepted would shift later pairs against each other.
BOOL CLinkGridWnd::AddItem(LPCTSTR pszText)
{
    if (pszText == NULL || *pszText == '\0')
        return FALSE;
    m_items.Add(pszText);
    return TRUE;
}

BOOL CLinkGridWnd::AddKey(LPCTSTR pszKey)
{
    if (pszKey == NULL || *pszKey == '\0')
        return FALSE;
    m_keys.Add(pszKey);
    return TRUE;
}

void CLinkGridWnd::ClearItems()
{
    m_items.RemoveAll();
}

void CLinkGridWnd::ClearKeys()
{
    m_keys.RemoveAll();
}

namespace {
// Compares with strcmp, so case matters, and removes one entry per call: of two equal texts the
// later one stays.
BOOL RemoveFirst(CStringArray& arr, LPCTSTR psz)
{
    if (psz == NULL)
        return FALSE;
    for (int i = 0; i < (int)arr.GetSize(); i++)
    {
        if (strcmp(arr[i], psz) == 0)
        {
            arr.RemoveAt(i);
            return TRUE;
        }
    }
    return FALSE;
}

// Adds entries as they are, without the test for empty text that AddItem and AddKey make.
BOOL AppendAll(CStringArray& arr, const CStringArray* pOther)
{
    if (pOther == NULL)
        return FALSE;
    for (int i = 0; i < (int)pOther->GetSize(); i++)
        arr.Add(pOther->GetAt(i));
    return TRUE;
}
}

BOOL CLinkGridWnd::RemoveItem(LPCTSTR pszText)
{
    return RemoveFirst(m_items, pszText);
}

BOOL CLinkGridWnd::RemoveKey(LPCTSTR pszKey)
{
    return RemoveFirst(m_keys, pszKey);
}

BOOL CLinkGridWnd::AppendItems(const CStringArray* pItems)
{
    return AppendAll(m_items, pItems);
}

BOOL CLinkGridWnd::AppendKeys(const CStringArray* pKeys)
{
    return AppendAll(m_keys, pKeys);
}

// An index out of range leaves strText as the caller passed it.
void CLinkGridWnd::GetItemText(int nIndex, CString& strText) const
{
    if (nIndex >= 0 && nIndex < GetItemCount())
        strText = m_items[nIndex];
}

void CLinkGridWnd::GetKeyText(int nIndex, CString& strKey) const
{
    if (nIndex >= 0 && nIndex < GetKeyCount())
        strKey = m_keys[nIndex];
}

// Rounds up so that a part-filled last row counts: 10 items in 4 columns give 10 / 4 = 2, plus 1
// for the remainder, so 3 rows. Adding or removing items does not refresh the stored count.
void CLinkGridWnd::ComputeRowCount()
{
    const int n = GetItemCount();
    if (m_nColumns == 0 || n == 0)
        m_nRowCount = 0;
    else
        m_nRowCount = n / m_nColumns + (n % m_nColumns != 0 ? 1 : 0);
}

int CLinkGridWnd::GetTopRow() const
{
    return m_nColumns != 0 ? m_nTopIndex / m_nColumns : 0;
}

// Keeps the top index at the first item of a row, which the row arithmetic in GetItemRect and
// HitTest relies on: row 2 of 4 columns gives index 8.
void CLinkGridWnd::SetTopRow(int nRow)
{
    m_nTopIndex = nRow * m_nColumns;
}

BOOL CLinkGridWnd::SetHotItem(int nIndex)
{
    if (nIndex < 0 || nIndex >= GetItemCount())
        return FALSE;
    m_nHotItem = nIndex;
    return TRUE;
}

CFontEntry* CLinkGridWnd::GetTextFont()
{
    if (m_fontSetting.GetSize() == 0)
        return NULL;
    return m_fontSetting.GetFont(CFontMgr::KindText);
}

// A NULL font means the grid's current one; FitFontToWidth passes its trial fonts here instead.
// Without a window or items the result is just the padding of 12.
int CLinkGridWnd::MeasureCellWidth(CFontEntry* pFont)
{
    if (pFont == NULL)
        pFont = GetTextFont();
    int nWidest = 0;
    if (GetSafeHwnd() != NULL && GetItemCount() > 0)
    {
        CClientDC dc(this);
        CFont* pOld = pFont != NULL && pFont->GetFont() != NULL ? dc.SelectObject(pFont->GetFont()) : NULL;
        for (int i = 0; i < GetItemCount(); i++)
            nWidest = std::max(nWidest, (int)MeasureLine(dc, m_items[i]).cx);
        if (pOld != NULL)
            dc.SelectObject(pOld);
    }
    return nWidest + 12;
}

// One full-height sample character sets the height, so rows stay equal whatever the items contain.
// Before the window exists the height stays 0, which GetItemRect and CellAt treat as "no layout
// yet".
void CLinkGridWnd::MeasureRowHeight()
{
    if (GetSafeHwnd() == NULL)
        return;
    CClientDC dc(this);
    CFontEntry* pFont = GetTextFont();
    CFont* pOld = pFont != NULL && pFont->GetFont() != NULL ? dc.SelectObject(pFont->GetFont()) : NULL;
    m_nRowHeight = MeasureLine(dc, "國").cy + 20;
    if (pOld != NULL)
        dc.SelectObject(pOld);
}

// Spreads spare width into the side margins. With 4 columns of 100, a client width of 900 gives
// 900 / 6 = 150, as wide as each column then becomes. A width of 500 gives 83, less than a cell,
// so the spare 100 is halved to 50. With no spare width the margin is 2.
void CLinkGridWnd::ComputeMargin()
{
    CRect rc(0, 0, 0, 0);
    if (GetSafeHwnd() != NULL)
        GetClientRect(&rc);
    const int w = m_nCellWidth, W = rc.Width(), T = m_nColumns * w;
    m_nMargin = 2;
    if (w > 0 && W > 0 && T != 0 && W > T)
    {
        int m = W / (m_nColumns + 2);
        if (m < w)
            m = (W - T) / 2;
        m_nMargin = std::max(m, 2);
    }
}

void CLinkGridWnd::SetFontSize(int nSize)
{
    m_fontSetting.SetSize(nSize);
    // The cell width must be renewed before ComputeMargin, which reads it.
    m_nCellWidth = MeasureCellWidth();
    MeasureRowHeight();
    ComputeMargin();
    m_nVisibleColumns = m_nColumns;
    if (GetSafeHwnd() != NULL)
        Invalidate(TRUE);
}

// Shrinks a trial size until the widest cell fits, then enlarges it while the next font still
// fits. The trial is a separate setting, so the grid's own size changes just once, in SetFontSize
// at the end. With 4 columns and a width of 400, a cell of 99 needs 400 and fails, while 98 needs
// 396 and passes.
void CLinkGridWnd::FitFontToWidth()
{
    const int nSize = m_fontSetting.GetSize();
    if (nSize == 0 || GetSafeHwnd() == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    const int W = rc.Width();
    CFontSetting trial;
    trial.SetSize(nSize);
    BOOL bStop = FALSE;
    while (trial.CanShrink())
    {
        CFontEntry* pFont = trial.GetFont(CFontMgr::KindText);
        if (pFont == NULL)
        {
            bStop = TRUE;
            break;
        }
        if (m_nColumns * MeasureCellWidth(pFont) + 4 < W)
            break;
        trial.Shrink();
    }
    // A font that could not be had while shrinking skips this loop too, and the size reached so
    // far is used. Here the candidate font is measured before Enlarge takes the step.
    while (!bStop && trial.CanEnlarge())
    {
        CFontEntry* pFont = trial.GetFontAt(1, CFontMgr::KindText);
        if (pFont == NULL || m_nColumns * MeasureCellWidth(pFont) + 4 >= W)
            break;
        trial.Enlarge();
    }
    SetFontSize(trial.GetSize());
}

void CLinkGridWnd::SetColors(int nStyle, COLORREF clrBack, COLORREF clrText, COLORREF clrSpare,
                             COLORREF clrCellBack, COLORREF clrCellBorder, COLORREF clrHotBack,
                             COLORREF clrHotBorder, COLORREF clrHotText)
{
    m_nColorStyle = nStyle;
    m_clrBack = clrBack;
    m_clrText = clrText;
    m_clrSpare = clrSpare;
    m_clrCellBack = clrCellBack;
    m_clrCellBorder = clrCellBorder;
    m_clrHotBack = clrHotBack;
    m_clrHotBorder = clrHotBorder;
    m_clrHotText = clrHotText;
    if (GetSafeHwnd() != NULL)
        Invalidate(TRUE);
}

int CLinkGridWnd::GetColumnWidth() const
{
    // A width of 1 spares callers a division by zero.
    if (m_nVisibleColumns == 0)
        return 1;
    CRect rc(0, 0, 0, 0);
    if (GetSafeHwnd() != NULL)
        GetClientRect(&rc);
    // Columns share the client width between the margins, not the measured cell width; the
    // remainder of the division stays unused at the right.
    return (rc.Width() - 2 * m_nMargin) / m_nVisibleColumns;
}

// Gives the place an item has at the present scroll position, without testing that it lies inside
// the window. With 4 columns, top index 8 and no column offset, item 13 falls in column 1 of the
// second row shown. On failure rc is empty.
BOOL CLinkGridWnd::GetItemRect(int nIndex, CRect& rc) const
{
    rc.SetRectEmpty();
    const int C = m_nColumns, cw = GetColumnWidth();
    if (C == 0 || cw == 0 || m_nRowHeight == 0 || nIndex < 0 || nIndex >= GetItemCount())
        return FALSE;
    rc.left = m_nMargin + cw * ((nIndex % C) - m_nColumnOffset);
    rc.right = rc.left + cw;
    rc.top = TopGap + m_nRowHeight * ((nIndex - m_nTopIndex) / C);
    rc.bottom = rc.top + m_nRowHeight;
    return TRUE;
}

// Counts whole rows from the present top down, stopping at the client bottom less the gap or at
// the end of the items. Near the end of the list the count therefore drops, and NeedsVScroll
// answers for the present scroll position.
int CLinkGridWnd::GetVisibleRowCount(int /*nHeight*/) const
{
    if (m_nColumns == 0 || m_nRowHeight == 0 || GetSafeHwnd() == NULL)
        return 0;
    CRect rc;
    GetClientRect(&rc);
    int nRows = 0;
    for (int i = m_nTopIndex + m_nColumnOffset; i < GetItemCount(); i += m_nColumns)
    {
        if (TopGap + m_nRowHeight * (nRows + 1) > rc.bottom - TopGap)
            break;
        nRows++;
    }
    return nRows;
}

BOOL CLinkGridWnd::NeedsVScroll(int /*nHeight*/) const
{
    return m_nRowCount != 0 && m_nRowCount > GetVisibleRowCount();
}

BOOL CLinkGridWnd::CellAt(int x, int y, int& c, int& r) const
{
    const int cw = GetColumnWidth();
    if (m_nColumns == 0 || cw == 0 || m_nRowHeight == 0 || GetSafeHwnd() == NULL)
        return FALSE;
    CRect rc;
    GetClientRect(&rc);
    rc.DeflateRect(m_nMargin, TopGap);
    if (!rc.PtInRect(CPoint(x, y)))
        return FALSE;
    c = (x - m_nMargin) / cw;
    r = (y - TopGap) / m_nRowHeight;
    // The column test matters for the division's leftover pixels: at width 503 with margin 50 and
    // 4 columns of 100, x = 452 lies inside the rectangle but gives column 4.
    return c >= 0 && c < m_nColumns && r >= 0 && r < m_nRowCount;
}

// Rejects the blank cells after the last item: with 10 items in 4 columns, row 2, column 2 gives
// index 10 and so -1.
int CLinkGridWnd::ItemHit(int nIndex, CRect* pRect) const
{
    if (nIndex >= GetItemCount())
        return -1;
    if (pRect != NULL)
        GetItemRect(nIndex, *pRect);
    return nIndex;
}

int CLinkGridWnd::HitTest(int x, int y, CRect* pRect) const
{
    if (pRect != NULL)
        pRect->SetRectEmpty();
    int c = 0, r = 0;
    if (!CellAt(x, y, c, r))
        return -1;
    return ItemHit(r * m_nColumns + c + m_nColumnOffset + m_nTopIndex, pRect);
}

// Returns FALSE when the row would not fit whole, which ends the drawing. It also sets rc to the
// cell, from whose bottom DrawItems takes the top of the next row, and records where the hot item
// was drawn, so that its rectangle follows scrolling.
BOOL CLinkGridWnd::DrawCell(CDC* pDC, CRect& rc, int nIndex)
{
    CRect rcCell(rc.left, rc.top, rc.right, rc.top + m_nRowHeight);
    rc = rcCell;
    CRect rcClient;
    GetClientRect(&rcClient);
    if (rcCell.bottom > rcClient.bottom - TopGap)
        return FALSE;
    CRect rcText = rcCell;
    rcText.DeflateRect(CellInset, CellInset);
    if (nIndex == m_nHotItem)
        m_rcHot = rcCell;
    pDC->SetTextColor(nIndex == m_nHotItem ? m_clrHotText : m_clrText);
    pDC->DrawText(m_items[nIndex], rcText, GetTextFormat());
    return TRUE;
}

void CLinkGridWnd::DrawItems(CDC* pDC, const CRect& rcClient)
{
    const int n = GetItemCount(), C = m_nColumns, cw = GetColumnWidth();
    if (C == 0)
        return;
    CRect rc = rcClient;
    rc.top += TopGap;
    int nItem = m_nTopIndex;
    while (nItem < n)
    {
        for (int c = 0; c < m_nVisibleColumns; c++)
        {
            rc.left = m_nMargin + c * cw;
            rc.right = rc.left + cw;
            const int nColumn = m_nColumnOffset + c;
            // Passes over items in columns scrolled out of view: with 4 columns, offset 1 and 3
            // columns shown, items 0 and 4 are skipped.
            while (nItem < n && nItem % C != nColumn)
                nItem++;
            if (nItem >= n)
                break;
            if (!DrawCell(pDC, rc, nItem))
                return;
            nItem++;
        }
        rc.top = rc.bottom;
    }
}

// Serves both painting and printing. The device context belongs to the caller, so its font and
// colours are put back at the end.
void CLinkGridWnd::Draw(CDC* pDC)
{
    if (pDC == NULL || GetSafeHwnd() == NULL)
        return;
    CRect rcClient;
    GetClientRect(&rcClient);
    CFontEntry* pFont = GetTextFont();
    CFont* pOldFont = pFont != NULL && pFont->GetFont() != NULL ? pDC->SelectObject(pFont->GetFont()) : NULL;
    CBrush brush(m_clrBack);
    pDC->FillRect(rcClient, &brush);
    const COLORREF clrOldBack = pDC->SetBkColor(m_clrBack);
    const COLORREF clrOldText = pDC->SetTextColor(m_clrText);
    if (m_nVisibleColumns != 0)
        DrawItems(pDC, rcClient);
    pDC->SetBkColor(clrOldBack);
    pDC->SetTextColor(clrOldText);
    if (pOldFont != NULL)
        pDC->SelectObject(pOldFont);
}

void CLinkGridWnd::Print(CDC* pDC, int /*nScale*/)
{
    Draw(pDC);
}

// SendMessage returns after the parent has handled the click, so the structure may live on the
// stack; a receiver must not keep the pointer.
LRESULT CLinkGridWnd::NotifyClick(int nIndex)
{
    CWnd* pParent = GetParent();
    if (pParent == NULL)
        return 0;
    NMLINKGRID nm = {};
    nm.hdr.hwndFrom = m_hWnd;
    nm.hdr.idFrom = (UINT_PTR)GetDlgCtrlID();
    nm.hdr.code = CodeClick;
    nm.nItem = nIndex;
    return pParent->SendMessage(WM_NOTIFY, (WPARAM)nm.hdr.idFrom, (LPARAM)&nm);
}

// Searches back from the last item: with 10 items in 4 columns, column 3 ends at item 7.
// m_nColumns must not be 0, which OnKeyDown checks beforehand.
int CLinkGridWnd::LastInColumn(int nColumn) const
{
    int i = GetItemCount() - 1;
    while (i > 0 && i % m_nColumns != nColumn)
        i--;
    return i;
}

// Works out where a key moves the hot item; FALSE means no move. With 10 items in 4 columns, Right
// wraps from 9 to 0, Down from 7 to 3 and Up from 3 to 7. Page keys move by the visible rows and
// stay in the column: with 2 rows shown, Page Down goes from 1 to 9, but from 2 to 6, the last
// item there.
BOOL CLinkGridWnd::GetKeyTarget(UINT nChar, int& nTarget)
{
    const int n = GetItemCount(), C = m_nColumns, h = m_nHotItem;
    const int V = GetVisibleRowCount();
    switch (nChar)
    {
    case VK_SPACE:
    case VK_RIGHT:
        if (h >= n)
            return FALSE;
        nTarget = h == n - 1 ? 0 : std::max(h + 1, 0);
        return TRUE;
    case VK_LEFT:
        if (h < 0)
            return FALSE;
        nTarget = h == 0 ? n - 1 : h - 1;
        return TRUE;
    case VK_UP:
        if (h < 0)
            return FALSE;
        nTarget = h - C >= 0 ? h - C : LastInColumn(h % C);
        return TRUE;
    case VK_DOWN:
        if (h >= n)
            return FALSE;
        nTarget = h + C > n - 1 ? h % C : h + C;
        return TRUE;
    case VK_PRIOR:
        if (h < 0)
            return FALSE;
        nTarget = h - C * V >= 0 ? h - C * V : h % C;
        return nTarget != h;
    case VK_NEXT:
        if (h >= n)
            return FALSE;
        nTarget = h + C * V < n ? h + C * V : LastInColumn(h % C);
        return nTarget != h;
    }
    return FALSE;
}

// Called by the panel's OnKeyDown, since the message map here takes no key messages. Return
// reports the hot item just as a click does.
void CLinkGridWnd::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/)
{
    if (m_nVisibleColumns == 0 || m_nColumns == 0 || !AcceptsInput())
        return;
    if (nChar == VK_RETURN)
    {
        if (m_nHotItem >= 0)
            NotifyClick(m_nHotItem);
        return;
    }
    int nTarget = -1;
    if (!GetKeyTarget(nChar, nTarget))
        return;
    const int n = GetItemCount();
    if (nTarget > n - 1)
        nTarget = n - 1;
    if (nTarget < 0)
        nTarget = 0;
    m_nHotItem = nTarget;
    if (GetSafeHwnd() == NULL)
        return;
    // The new index is already set, so this paints the old cell in its normal colour before
    // anything scrolls.
    InvalidateRect(m_rcHot, TRUE);
    UpdateWindow();
    if (m_pPanel != NULL)
        m_pPanel->EnsureVisible(nTarget);
    // The rectangle is taken after EnsureVisible, which may have changed the top index or column
    // offset.
    GetItemRect(nTarget, m_rcHot);
    InvalidateRect(m_rcHot, TRUE);
    UpdateWindow();
}

int CLinkGridWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    return CWnd::OnCreate(lpcs) == -1 ? -1 : 0;
}

void CLinkGridWnd::OnPaint()
{
    CPaintDC dc(this);
    Draw(&dc);
}

void CLinkGridWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    FitFontToWidth();
}

int CLinkGridWnd::HitTestPoint(CPoint pt, CRect* pRect)
{
    CClientDC dc(this);
    dc.DPtoLP(&pt);
    return HitTest(pt.x, pt.y, pRect);
}

void CLinkGridWnd::OnMouseMove(UINT nFlags, CPoint pt)
{
    // Windows also sends mouse moves when the pointer has not moved. Ignoring them keeps a resting
    // mouse from taking the hot item back from the keyboard.
    if (pt.x != m_nLastMouseX || pt.y != m_nLastMouseY)
    {
        m_nLastMouseX = pt.x;
        m_nLastMouseY = pt.y;
        CRect rcCell;
        const int nIndex = HitTestPoint(pt, &rcCell);
        if (nIndex != -1 && nIndex != m_nHotItem)
        {
            InvalidateRect(m_rcHot, TRUE);
            UpdateWindow();
            m_nHotItem = nIndex;
            m_rcHot = rcCell;
            InvalidateRect(m_rcHot, TRUE);
            UpdateWindow();
        }
    }
    CWnd::OnMouseMove(nFlags, pt);
}

void CLinkGridWnd::OnLButtonDown(UINT nFlags, CPoint pt)
{
    CRect rcCell;
    const int nIndex = HitTestPoint(pt, &rcCell);
    if (nIndex != -1)
    {
        m_rcHot = rcCell;
        m_nHotItem = nIndex;
        // The hot item is set first, so a parent asking during the notification sees the clicked
        // one. The grid must outlive the handler, because the base class is called afterwards.
        NotifyClick(nIndex);
    }
    CWnd::OnLButtonDown(nFlags, pt);
}
