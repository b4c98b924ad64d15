/*
 * Shows named items with three colours each, one per scheme, in a list control created at run
 * time. SetItems supplies the rows that OnInitDialog copies into the list, and SetPalette supplies
 * the colours that the list fetches through GetPopupColors. A colour picked in the list comes back
 * through OnColorChosen into m_items, where GetItems reads it. Scheme s (0 to 2) is list column s
 * + 1, because column 0 holds the name.
 */
#include "ColorItemsDlg.h"

#include <algorithm>

namespace {
const UINT kSchemeTitleIds[3] = {37012, 37013, 37014};
const int kMaxColorColumn = 150;
}

IMPLEMENT_DYNAMIC(CColorItemsDlg, CDialog)

BEGIN_MESSAGE_MAP(CColorItemsDlg, CDialog)
    ON_BN_CLICKED(IDC_RESTORE, OnRestore)
    ON_CONTROL(CLN_COLORCHANGED, IDC_LIST, OnColorChosen)
END_MESSAGE_MAP()

CColorItemsDlg::CColorItemsDlg(UINT nIDTemplate, UINT nNameColumnId, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_nNameColumnId(nNameColumnId)
{
    m_list.m_pDlg = this;
}

// Replaces the whole set of rows; a rejected call keeps the earlier ones. The list is filled from
// them only in OnInitDialog, so rows must be set before the dialog opens.
BOOL CColorItemsDlg::SetItems(int n, const ColorItem* pItems)
{
    if (n <= 0 || pItems == NULL)
        return FALSE;
    m_items.assign(pItems, pItems + n);
    return TRUE;
}

int CColorItemsDlg::GetItems(int n, ColorItem* pOut) const
{
    if (pOut == NULL)
        return 0;
    // A negative n gives a negative count: the loop is skipped and the return turns it into 0.
    const int nCount = std::min(n, (int)m_items.size());
    for (int i = 0; i < nCount; i++)
        pOut[i] = m_items[i];
    return nCount > 0 ? nCount : 0;
}

BOOL CColorItemsDlg::SetPalette(int nScheme, int nCount, const COLORREF* pColors, int nValue)
{
    if (nScheme < 0 || nScheme > 2 || nCount < 1 || pColors == NULL)
        return FALSE;
    m_palettes[nScheme].colors.assign(pColors, pColors + nCount);
    m_palettes[nScheme].nValue = nValue;
    return TRUE;
}

// pColors points into the stored palette, so it holds only until the next SetPalette for that
// scheme. On FALSE the outputs are left unset.
BOOL CColorItemsDlg::GetColumnPalette(int nColumn, int& nCount, const COLORREF*& pColors, LPARAM& lDefault) const
{
    if (nColumn < 1 || nColumn > 3 || m_palettes[nColumn - 1].colors.empty())
        return FALSE;
    nCount = (int)m_palettes[nColumn - 1].colors.size();
    pColors = m_palettes[nColumn - 1].colors.data();
    lDefault = (LPARAM)GetDefaultColor(nColumn - 1);
    return TRUE;
}

BOOL CColorItemsDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The list fills the placeholder's place.
    CRect rc(7, 9, 310, 142);
    if (CWnd* pHolder = GetDlgItem(IDC_LIST))
    {
        // The rectangle must be read before the placeholder is destroyed. The list then takes over
        // IDC_LIST, the ID that the CLN_COLORCHANGED map entry listens to.
        pHolder->GetWindowRect(&rc);
        ScreenToClient(&rc);
        pHolder->DestroyWindow();
    }
    else
        MapDialogRect(&rc);
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_NOSORTHEADER, rc, this, IDC_LIST);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES);
    m_list.SetFont(GetFont());
    CString strTitle;
    strTitle.LoadString(m_nNameColumnId);
    m_list.InsertColumn(0, strTitle, LVCFMT_LEFT, 100);
    for (int c = 0; c < 3; c++)
    {
        strTitle.LoadString(kSchemeTitleIds[c]);
        m_list.InsertColumn(c + 1, strTitle, LVCFMT_CENTER, 100);
        m_list.SetColorColumn(c + 1);
    }
    for (int i = 0; i < (int)m_items.size(); i++)
    {
        m_list.InsertItem(i, m_items[i].name);
        for (int c = 0; c < 3; c++)
            m_list.SetCellColor(i, c + 1, m_items[i].colors[c]);
    }
    m_list.RefreshItemHeight();
    // Colour columns share what column 0 leaves, at most 150 pixels each.
    CRect rcClient;
    m_list.GetClientRect(&rcClient);
    const int nWidth = rcClient.Width();
    const int nName = std::max(m_list.GetStringWidth("國國國國國國%"), 0);
    const int nColor = std::min((nWidth - nName) / 3, kMaxColorColumn);
    // Column 0 also takes what the division or the cap leaves over: with a client width of 600 and
    // a name width of 120, 480 / 3 = 160 is capped to 150, and column 0 gets 600 - 450 = 150.
    m_list.SetColumnWidth(0, nWidth - 3 * nColor);
    for (int c = 1; c <= 3; c++)
        m_list.SetColumnWidth(c, nColor);
    return TRUE;
}

void CColorItemsDlg::OnRestore()
{
    // Both m_items and the list cells are written, so that GetItems returns what is shown.
    for (int i = 0; i < (int)m_items.size(); i++)
        for (int c = 0; c < 3; c++)
        {
            m_items[i].colors[c] = GetDefaultColor(c);
            m_list.SetCellColor(i, c + 1, m_items[i].colors[c]);
        }
    m_list.Invalidate();
}

void CColorItemsDlg::OnColorChosen()
{
    int nRow = -1, nColumn = -1;
    COLORREF clr = 0;
    if (!m_list.GetEditCell(nRow, nColumn) || nRow < 0 || nRow >= (int)m_items.size() || nColumn < 1 ||
        nColumn > 3 || !m_list.GetCellColor(nRow, nColumn, clr))
        return;
    // The list already holds the new colour; only the stored row has to follow, column 1 being
    // scheme 0.
    m_items[nRow].colors[nColumn - 1] = clr;
}

BOOL CColorItemsDlg::CItemsList::GetPopupColors(int, int nColumn, int& nCount, const COLORREF*& pColors, LPARAM& lExtra)
{
    return m_pDlg != nullptr && m_pDlg->GetColumnPalette(nColumn, nCount, pColors, lExtra);
}

void CColorItemsDlg::CItemsList::FormatColor(CString& strText, COLORREF clr)
{
    // As a COLORREF, -1 is 0xFFFFFFFF, so the cast back to int is what prints "-1". GetCellColor
    // below recognises exactly these two texts.
    if (m_bSpecialValues && (clr == (COLORREF)-1 || clr == (COLORREF)-2))
        strText.Format("%d", (int)clr);
    else
        CColorListCtrl::FormatColor(strText, clr);
}

BOOL CColorItemsDlg::CItemsList::GetCellColor(int nRow, int nColumn, COLORREF& clr)
{
    if (m_bSpecialValues && IsColorColumn(nColumn))
    {
        const CString strText = GetItemText(nRow, nColumn);
        if (strText == "-1" || strText == "-2")
        {
            clr = (COLORREF)atoi(strText);
            return TRUE;
        }
    }
    return CColorListCtrl::GetCellColor(nRow, nColumn, clr);
}
