/*
 * A report list, drawn by its owner, whose colour columns store each colour as six hex digits in
 * the cell text. A click on such a cell opens a popup with the palette that GetPopupColors
 * supplies. The popup answers with a chosen or cancelled message, and the list then updates the
 * cell if needed and tells its parent through WM_COMMAND. The edit row and column remember the
 * cell from the click until that answer has been handled.
 */
#include "ColorListCtrl.h"

#include <MyXTColorPopup.h>

BEGIN_MESSAGE_MAP(CColorListCtrl, CListCtrl)
    ON_WM_MEASUREITEM_REFLECT()
    ON_WM_LBUTTONDOWN()
    ON_MESSAGE(OVUI_COLOR_CHOSEN, OnColorChosen)
    ON_MESSAGE(OVUI_COLOR_CANCELLED, OnColorCancelled)
END_MESSAGE_MAP()

namespace {

// Accepts upper-case digits, the form FormatColor writes; other characters, lower-case letters
// included, count as 0.
int HexDigit(char ch)
{
    if (ch >= '0' && ch <= '9')
        return ch - '0';
    if (ch >= 'A' && ch <= 'F')
        return ch - 'A' + 10;
    return 0;
}

void FillSolid(CDC* pDC, const CRect& rc, COLORREF clr)
{
    CBrush brush(clr);
    pDC->FillRect(&rc, &brush);
}

} // namespace

CColorListCtrl::CColorListCtrl()
    : m_nEditRow(-1), m_nEditColumn(-1), m_nSelectedRow(-1), m_cxArrow(::GetSystemMetrics(SM_CXHTHUMB)), m_hPopup(NULL)
{
}

CColorListCtrl::~CColorListCtrl()
{
    // A popup still open would otherwise be left behind to answer a list that no longer exists.
    if (::IsWindow(m_hPopup))
        ::DestroyWindow(m_hPopup);
}

BOOL CColorListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The view type is a two-bit field in which report is 1 and small icon is 2. Clearing the 2
    // after adding the 1 forces report view whichever type the caller passed.
    dwStyle = (dwStyle | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDRAWFIXED) & ~(DWORD)LVS_SMALLICON;
    return CListCtrl::Create(dwStyle, rect, pParentWnd, nID);
}

void CColorListCtrl::MeasureItem(LPMEASUREITEMSTRUCT lpMIS)
{
    // Adds to the height already in the structure, so the row still follows the control's own
    // measure.
    lpMIS->itemHeight += 4;
}

void CColorListCtrl::RefreshItemHeight()
{
    CRect rc;
    GetWindowRect(&rc);
    // The list control measures its owner-drawn rows again when it is told of a size change. This
    // message reports its present size, and leaves out SWP_NOSIZE so that it counts as one.
    WINDOWPOS wp = {};
    wp.hwnd = m_hWnd;
    wp.cx = rc.Width();
    wp.cy = rc.Height();
    wp.flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
    SendMessage(WM_WINDOWPOSCHANGED, 0, (LPARAM)&wp);
}

BOOL CColorListCtrl::SetColorColumn(int nColumn)
{
    if (nColumn < 0 || nColumn >= GetColumnCount())
        return FALSE;
    // Columns skipped over are filled with 0 and so stay plain text columns.
    if ((int)m_colorColumns.size() <= nColumn)
        m_colorColumns.resize(nColumn + 1, 0);
    m_colorColumns[nColumn] = 1;
    return TRUE;
}

BOOL CColorListCtrl::IsColorColumn(int nColumn) const
{
    return nColumn >= 0 && nColumn < (int)m_colorColumns.size() && m_colorColumns[nColumn] != 0;
}

int CColorListCtrl::GetColumnCount() const
{
    HWND hHeader = (HWND)SendMessage(LVM_GETHEADER, 0, 0);
    return hHeader != NULL ? (int)::SendMessageA(hHeader, HDM_GETITEMCOUNT, 0, 0) : 0;
}

BOOL CColorListCtrl::GetEditCell(int& nRow, int& nColumn) const
{
    nRow = m_nEditRow;
    nColumn = m_nEditColumn;
    return m_nEditRow >= 0 && m_nEditColumn >= 0;
}

// Forgets the cells without repainting, so a drawn highlight stays until the row is next painted.
void CColorListCtrl::ResetSelection()
{
    m_nEditRow = -1;
    m_nEditColumn = -1;
    m_nSelectedRow = -1;
}

void CColorListCtrl::FormatColor(CString& strText, COLORREF clr)
{
    strText.Format("%02X%02X%02X", GetRValue(clr), GetGValue(clr), GetBValue(clr));
}

// "FF8000" gives (255, 128, 0), and characters after the sixth are ignored. Text that is too short
// gives (COLORREF)-1, which DrawColorCell paints as a split swatch.
COLORREF CColorListCtrl::ParseColor(LPCTSTR pszText)
{
    if (pszText == NULL || strlen(pszText) < 6)
        return (COLORREF)-1;
    int v[3];
    for (int i = 0; i < 3; ++i)
        v[i] = HexDigit(pszText[2 * i]) * 16 + HexDigit(pszText[2 * i + 1]);
    return RGB(v[0], v[1], v[2]);
}

BOOL CColorListCtrl::SetCellColor(int nRow, int nColumn, COLORREF clr)
{
    if (!IsColorColumn(nColumn))
        return FALSE;
    CString strText;
    FormatColor(strText, clr);
    return SetItemText(nRow, nColumn, strText);
}

// On failure clr keeps the caller's value; OpenColorPopup relies on that for its default.
BOOL CColorListCtrl::GetCellColor(int nRow, int nColumn, COLORREF& clr)
{
    if (!IsColorColumn(nColumn))
        return FALSE;
    CString strText = GetItemText(nRow, nColumn);
    if (strText.GetLength() < 6)
        return FALSE;
    clr = ParseColor(strText);
    return TRUE;
}

BOOL CColorListCtrl::GetPopupColors(int, int, int&, const COLORREF*&, LPARAM&)
{
    // With no palette here, OpenColorPopup returns before it changes any state; a derived list has
    // to supply one for popups to appear.
    return FALSE;
}

CRect CColorListCtrl::GetCellRect(int nRow, int nColumn) const
{
    CRect rc(0, 0, 0, 0);
    // For column 0, LVIR_BOUNDS would return the whole row, so the label rectangle is used
    // instead.
    if (!GetSubItemRect(nRow, nColumn, nColumn == 0 ? LVIR_LABEL : LVIR_BOUNDS, rc))
        return CRect(0, 0, 0, 0);
    if (nColumn == 0)
    {
        // The first sub-item's label starts at the row's left edge in a report without icons.
        CRect rcRow;
        if (GetItemRect(nRow, &rcRow, LVIR_BOUNDS))
            rc.left = rcRow.left;
    }
    // Painting, the click test and the popup's position share this inset, so they stay aligned.
    rc.DeflateRect(4, 0);
    return rc;
}

void CColorListCtrl::DrawColorCell(CDC* pDC, CRect rc, COLORREF clr, BOOL bDisabled)
{
    rc.DeflateRect(1, 1);
    pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_BTNHIGHLIGHT), ::GetSysColor(COLOR_BTNSHADOW));

    // The arrow strip at the right end.
    CRect rcArrow(rc.right - 1 - m_cxArrow, rc.top + 1, rc.right - 1, rc.bottom - 1);
    const int xMid = (rcArrow.left + rcArrow.right) / 2;
    const int yMid = (rcArrow.top + rcArrow.bottom) / 2;
    POINT pts[3] = {{xMid - 4, yMid - 2}, {xMid + 4, yMid - 2}, {xMid, yMid + 2}};
    COLORREF clrArrow = ::GetSysColor(bDisabled ? COLOR_BTNSHADOW : COLOR_BTNTEXT);
    CBrush brArrow(clrArrow);
    CPen penArrow(PS_SOLID, 1, clrArrow);
    CBrush* pOldBrush = pDC->SelectObject(&brArrow);
    CPen* pOldPen = pDC->SelectObject(&penArrow);
    pDC->Polygon(pts, 3);
    // The old objects go back before the local pen and brush are destroyed, as GDI must not delete
    // selected ones.
    pDC->SelectObject(pOldPen);
    pDC->SelectObject(pOldBrush);

    CRect rcSwatch(rc.left, rc.top, rcArrow.left, rc.bottom);
    rcSwatch.DeflateRect(2, 2);
    // These two values are markers, not colours: -1 is painted half white and half black, -2 half
    // red and half green.
    if (clr == (COLORREF)-1 || clr == (COLORREF)-2)
    {
        CRect rcLeft = rcSwatch, rcRight = rcSwatch;
        rcLeft.right = rcRight.left = (rcSwatch.left + rcSwatch.right) / 2;
        FillSolid(pDC, rcLeft, clr == (COLORREF)-1 ? RGB(255, 255, 255) : RGB(255, 0, 0));
        FillSolid(pDC, rcRight, clr == (COLORREF)-1 ? RGB(0, 0, 0) : RGB(0, 255, 0));
    }
    else
        FillSolid(pDC, rcSwatch, clr);
    CRect rcFrame = rcSwatch;
    rcFrame.InflateRect(1, 1);
    CBrush brFrame(RGB(0, 0, 0));
    pDC->FrameRect(&rcFrame, &brFrame);
}

void CColorListCtrl::DrawItem(LPDRAWITEMSTRUCT lpDIS)
{
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const int nRow = (int)lpDIS->itemID;
    const BOOL bDisabled = (lpDIS->itemState & ODS_DISABLED) != 0 || !IsWindowEnabled();
    // Restored at the end, so the colours and background mode set here do not leak into the next
    // item.
    int nSaved = pDC->SaveDC();
    pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    pDC->SetBkColor(::GetSysColor(COLOR_WINDOW));
    pDC->SetBkMode(TRANSPARENT);
    // The highlight follows m_nSelectedRow, not the item state, which is why OnLButtonDown
    // invalidates the rows itself.
    if (nRow == m_nSelectedRow)
        FillSolid(pDC, lpDIS->rcItem, ::GetSysColor(COLOR_BTNFACE));
    const int nColumns = GetColumnCount();
    for (int nColumn = 0; nColumn < nColumns; ++nColumn)
    {
        CRect rc = GetCellRect(nRow, nColumn);
        CString strText = GetItemText(nRow, nColumn);
        if (IsColorColumn(nColumn))
        {
            DrawColorCell(pDC, rc, ParseColor(strText), bDisabled);
            continue;
        }
        // Plain cells take their alignment from the column header's format.
        LVCOLUMN col = {};
        col.mask = LVCF_FMT;
        GetColumn(nColumn, &col);
        UINT nFormat = DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX;
        if ((col.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_CENTER)
            nFormat |= DT_CENTER;
        else if ((col.fmt & LVCFMT_JUSTIFYMASK) == LVCFMT_RIGHT)
            nFormat |= DT_RIGHT;
        pDC->DrawText(strText, &rc, nFormat);
    }
    pDC->RestoreDC(nSaved);
}

void CColorListCtrl::OnLButtonDown(UINT nFlags, CPoint point)
{
    CListCtrl::OnLButtonDown(nFlags, point);
    LVHITTESTINFO hit = {};
    hit.pt = point;
    // Unlike a plain hit test, this one also reports the column.
    SendMessage(LVM_SUBITEMHITTEST, 0, (LPARAM)&hit);
    if (hit.iItem < 0)
        return;
    if (hit.iItem != m_nSelectedRow)
    {
        // Both the old and the new row need repainting, the first to lose its highlight and the
        // second to gain it.
        CRect rc;
        if (m_nSelectedRow >= 0 && GetItemRect(m_nSelectedRow, &rc, LVIR_BOUNDS))
            InvalidateRect(&rc);
        if (GetItemRect(hit.iItem, &rc, LVIR_BOUNDS))
            InvalidateRect(&rc);
        m_nSelectedRow = hit.iItem;
    }
    if ((hit.flags & LVHT_ONITEMLABEL) && IsColorColumn(hit.iSubItem))
    {
        CRect rcCell = GetCellRect(hit.iItem, hit.iSubItem);
        // Leaves out the pixel around the drawn button, so a click on the gap just selects the
        // row.
        rcCell.DeflateRect(1, 1);
        if (rcCell.PtInRect(point))
            OpenColorPopup(hit.iItem, hit.iSubItem);
    }
}

void CColorListCtrl::OpenColorPopup(int nRow, int nColumn)
{
    int nCount = 0;
    const COLORREF* pColors = NULL;
    LPARAM lExtra = 0;
    if (!IsColorColumn(nColumn) || !GetPopupColors(nRow, nColumn, nCount, pColors, lExtra) || pColors == NULL ||
        nCount <= 0)
        return;
    CRect rc = GetCellRect(nRow, nColumn);
    rc.DeflateRect(1, 1);
    ClientToScreen(&rc);
    // Passed on unchanged when the cell holds no readable colour.
    COLORREF clrCurrent = (COLORREF)-1;
    GetCellColor(nRow, nColumn, clrCurrent);
    // Recorded before the popup is created, because the chosen message carries a colour but no
    // cell.
    m_nEditRow = nRow;
    m_nEditColumn = nColumn;
    m_nSelectedRow = nRow;
    m_hPopup = CreateColorPopup(rc, nCount, pColors, clrCurrent, lExtra);
    if (m_hPopup != NULL)
        ::SetFocus(m_hPopup);
}

HWND CColorListCtrl::CreateColorPopup(const CRect& rcScreen, int nCount, const COLORREF* pColors, COLORREF clrCurrent,
                                      LPARAM lExtra)
{
    // If Create fails the object is deleted here. On success just the window handle is kept, for
    // focus and for the destructor.
    CMyXTColorPopup* pPopup = new CMyXTColorPopup(TRUE, 0);
    if (!pPopup->Create(rcScreen, m_hWnd, nCount, pColors, clrCurrent, lExtra))
    {
        delete pPopup;
        return NULL;
    }
    return pPopup->GetSafeHwnd();
}

void CColorListCtrl::NotifyParent(UINT nCode)
{
    CWnd* pParent = GetParent();
    // SendMessage waits for the parent, which can therefore call GetEditCell and GetCellColor
    // while handling the code.
    if (pParent != NULL)
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), nCode), (LPARAM)m_hWnd);
}

LRESULT CColorListCtrl::OnColorChosen(WPARAM wParam, LPARAM)
{
    // Dropped first, so the destructor will not try to destroy a popup that has already answered.
    m_hPopup = NULL;
    if (m_nEditRow >= 0 && m_nEditColumn >= 0)
    {
        SetCellColor(m_nEditRow, m_nEditColumn, (COLORREF)wParam);
        CRect rc = GetCellRect(m_nEditRow, m_nEditColumn);
        InvalidateRect(&rc);
        // Paints the new colour before the parent runs its handler, which may take time.
        UpdateWindow();
        NotifyParent(CLN_COLORCHANGED);
    }
    // Cleared after the notification; done earlier, GetEditCell would fail inside the parent's
    // handler.
    m_nEditRow = -1;
    m_nEditColumn = -1;
    return 0;
}

LRESULT CColorListCtrl::OnColorCancelled(WPARAM, LPARAM)
{
    m_hPopup = NULL;
    // The cell text is unchanged, and the parent can still ask which cell was being edited.
    NotifyParent(CLN_COLORCANCELLED);
    m_nEditRow = -1;
    m_nEditColumn = -1;
    return 0;
}
