/*
 * Edits a list of named items that each carry three colours, one per scheme. m_items is the master
 * copy and the list control is its view, with m_shown mapping each row to an item index. Items and
 * palettes are set before the dialog opens, because OnInitDialog builds the rows from them. A
 * colour picked in the list comes back as a notification and is copied into m_items, where
 * GetItems reads it.
 */
#include "ColorItemsDlg.h"

#include <algorithm>

namespace {
const UINT kSchemeTitleIds[3] = {37012, 37013, 37014};
}

IMPLEMENT_DYNAMIC(CColorItemsDlg, CDialog)

BEGIN_MESSAGE_MAP(CColorItemsDlg, CDialog)
    ON_BN_CLICKED(IDC_RESTORE, OnRestore)
    ON_CONTROL(CLN_COLORCHANGED, IDC_LIST, OnColorChosen)
END_MESSAGE_MAP()

CColorItemsDlg::CColorItemsDlg(UINT nIDTemplate, UINT nNameColumnId, CColorListCtrl& list, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_list(list), m_nNameColumnId(nNameColumnId)
{
}

BOOL CColorItemsDlg::SetItems(int n, const ColorItem* pItems)
{
    // An empty or null input is refused and the present items stay.
    if (n <= 0 || pItems == NULL)
        return FALSE;
    m_items.assign(pItems, pItems + n);
    return TRUE;
}

int CColorItemsDlg::GetItems(int n, ColorItem* pOut) const
{
    if (pOut == NULL)
        return 0;
    // A negative n makes the count negative: the loop copies nothing and the result is 0.
    const int nCount = std::min(n, (int)m_items.size());
    for (int i = 0; i < nCount; i++)
        pOut[i] = m_items[i];
    return nCount > 0 ? nCount : 0;
}

BOOL CColorItemsDlg::SetPalette(int nScheme, int nCount, const COLORREF* pColors, int nValue)
{
    if (nScheme < 0 || nScheme > 2 || nCount < 1 || pColors == NULL)
        return FALSE;
    // The colours are copied, so the caller's array need not outlive the call.
    m_palettes[nScheme].colors.assign(pColors, pColors + nCount);
    m_palettes[nScheme].nValue = nValue;
    return TRUE;
}

int CColorItemsDlg::GetShownItem(int nRow) const
{
    return nRow >= 0 && nRow < (int)m_shown.size() ? m_shown[nRow] : -1;
}

BOOL CColorItemsDlg::GetColumnPalette(int, int nColumn, int& nCount, const COLORREF*& pColors, LPARAM& lDefault) const
{
    // Column 0 is the name, so columns 1 to 3 stand for schemes 0 to 2. The pointer handed out
    // leads into m_palettes and holds until that scheme's palette is set again.
    if (nColumn < 1 || nColumn > 3 || m_palettes[nColumn - 1].colors.empty())
        return FALSE;
    nCount = (int)m_palettes[nColumn - 1].colors.size();
    pColors = m_palettes[nColumn - 1].colors.data();
    lDefault = (LPARAM)GetDefaultColor(nColumn - 1);
    return TRUE;
}

void CColorItemsDlg::ShowItems(const std::vector<int>& items)
{
    m_shown.clear();
    m_list.DeleteAllItems();
    for (int nItem : items)
    {
        if (nItem < 0 || nItem >= (int)m_items.size())
            continue;
        // The row number comes from m_shown, not from the loop, because bad indexes are skipped.
        // With three items, {2, 99, 0} gives row 0 for item 2 and row 1 for item 0.
        const int nRow = (int)m_shown.size();
        m_list.InsertItem(nRow, m_items[nItem].name);
        for (int c = 0; c < 3; c++)
            m_list.SetCellColor(nRow, c + 1, m_items[nItem].colors[c]);
        m_shown.push_back(nItem);
    }
}

void CColorItemsDlg::FillRows()
{
    std::vector<int> all(m_items.size());
    for (int i = 0; i < (int)all.size(); i++)
        all[i] = i;
    ShowItems(all);
}

BOOL CColorItemsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The list fills the placeholder's place.
    CRect rc(7, 9, 310, 142);
    // A placeholder yields a rectangle in pixels; without one, the default above is in dialog
    // units and has to be mapped.
    if (CWnd* pHolder = GetDlgItem(IDC_LIST))
    {
        pHolder->GetWindowRect(&rc);
        ScreenToClient(&rc);
        // Frees the control ID for the list, whose notifications are mapped under the same ID.
        pHolder->DestroyWindow();
    }
    else
        MapDialogRect(&rc);
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_NOSORTHEADER, rc, this, IDC_LIST);
    m_list.SetFont(GetFont());
    InitControls();
    CString strTitle;
    strTitle.LoadString(m_nNameColumnId);
    m_list.InsertColumn(0, strTitle, LVCFMT_LEFT, 100);
    for (int c = 0; c < 3; c++)
    {
        strTitle.LoadString(kSchemeTitleIds[c]);
        m_list.InsertColumn(c + 1, strTitle, LVCFMT_CENTER, 100);
        // The column must exist before it can be marked, and must be marked before FillRows, since
        // SetCellColor refuses unmarked columns.
        m_list.SetColorColumn(c + 1);
    }
    FillRows();
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES);
    // Comes after the font is set and before SizeColumns, which reads the row height.
    m_list.RefreshItemHeight();
    SizeColumns();
    if (m_header.GetSafeHwnd() == NULL && m_header.SubclassListHeader(&m_list))
        for (int c = 0; c <= 3; c++)
            m_header.FreezeColumn(c);
    m_list.Invalidate();
    return TRUE;
}

void CColorItemsDlg::SizeColumns()
{
    CRect rcClient;
    m_list.GetClientRect(&rcClient);
    int nWidth = rcClient.Width();
    // Room for the vertical scroll bar when the rows do not fit and it is not there yet.
    const int nCount = m_list.GetItemCount();
    if (nCount > 0 && (m_list.GetStyle() & WS_VSCROLL) == 0)
    {
        CRect rcItem;
        m_list.GetItemRect(0, &rcItem, LVIR_BOUNDS);
        // rcItem.top accounts for the header above the first row. Ten rows of 18 starting at 20
        // end at 200, so a client height of 200 already reserves the bar's width.
        if (nCount * rcItem.Height() + rcItem.top >= rcClient.Height())
            nWidth -= ::GetSystemMetrics(SM_CXVSCROLL);
    }
    const int nName = std::max(GetNameColumnWidth(), 0);
    // The name column takes whatever the colour columns leave, including the division's remainder.
    // For a width of 400 and a name width of 99, each colour gets 100 unless MaxColorColumn is
    // smaller, and the name gets 100.
    const int nColor = std::max(std::min((nWidth - nName) / 3, (int)MaxColorColumn), 0);
    m_list.SetColumnWidth(0, nWidth - 3 * nColor);
    for (int c = 1; c <= 3; c++)
        m_list.SetColumnWidth(c, nColor);
}

void CColorItemsDlg::OnRestore()
{
    // Resets items that are not shown as well; the second loop then brings the visible cells into
    // line.
    for (ColorItem& item : m_items)
        for (int c = 0; c < 3; c++)
            item.colors[c] = GetDefaultColor(c);
    for (int nRow = 0; nRow < (int)m_shown.size(); nRow++)
        for (int c = 0; c < 3; c++)
            m_list.SetCellColor(nRow, c + 1, GetDefaultColor(c));
    m_list.Invalidate();
}

void CColorItemsDlg::OnColorChosen()
{
    int nRow = -1, nColumn = -1;
    COLORREF clr = 0;
    // The list still holds the edited cell here, because it clears it after this notification
    // returns.
    if (!m_list.GetEditCell(nRow, nColumn) || nColumn < 1 || nColumn > 3)
        return;
    const int nItem = GetShownItem(nRow);
    if (nItem < 0 || !m_list.GetCellColor(nRow, nColumn, clr))
        return;
    m_items[nItem].colors[nColumn - 1] = clr;
}
