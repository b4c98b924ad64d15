/*
 * Lists every user quick number with its page name and lets the user map a page to a number or
 * clear it. Rows stand in number order, so a row plus CQuickPageStore::FirstUser gives its number.
 * Changes go straight into the shared store and set m_bModified, but are not saved by the dialog
 * itself; its caller checks IsModified and calls SaveAndAnnounce to write them and tell the other
 * instances.
 */
#include "QuickPageDlg.h"

#include <OVSProxyApi.h>

#include "OpenPageDlg.h"
#include "QuickNumberBox.h"
#include "QuickPageListDlg.h"
#include "QuickPageStore.h"

namespace {
const UINT kNumberTitleId = 44303;
const UINT kNameTitleId = 44304;
const UINT kBitmapIcons = 55;
const COLORREF kIconMask = RGB(192, 192, 192);
CSize g_size(0, 0);
}

IMPLEMENT_DYNAMIC(CQuickPageDlg, CXTResizeDialog)

BEGIN_MESSAGE_MAP(CQuickPageDlg, CXTResizeDialog)
    ON_BN_CLICKED(IDC_MAP, OnMap)
    ON_BN_CLICKED(IDC_CLEAR, OnClear)
    ON_BN_CLICKED(IDC_OVERVIEW, OnOverview)
    ON_WM_SIZE()
    ON_NOTIFY(NM_CLICK, IDC_LIST, OnListClick)
    ON_NOTIFY(LVN_KEYDOWN, IDC_LIST, OnListKeyDown)
END_MESSAGE_MAP()

CQuickPageDlg::CQuickPageDlg(CWnd* pParent) : CXTResizeDialog(IDD, pParent)
{
    SetSizeMemory(&g_size);
}

void CQuickPageDlg::ResetRemembered()
{
    g_size = CSize(0, 0);
}

// The message goes out only after a successful Save, since its receivers read the numbers again
// from disk.
BOOL CQuickPageDlg::SaveAndAnnounce()
{
    if (!GetQuickPageStore().Save())
        return FALSE;
    OVSCall("", -1, CQuickNumberBox::AppMsgQuickPagesChanged, "");
    return TRUE;
}

BOOL CQuickPageDlg::OnInitDialog()
{
    CXTResizeDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_LIST, this);
    m_wndOverview.SubclassDlgItem(IDC_OVERVIEW, this);
    if (m_wndMap.SubclassDlgItem(IDC_MAP, this))
        m_wndMap.SetBitmap(kBitmapIcons, 16, 16, 11, kIconMask);
    if (m_wndClear.SubclassDlgItem(IDC_CLEAR, this))
        m_wndClear.SetBitmap(kBitmapIcons, 16, 16, 12, kIconMask);

    const XT_RESIZEPOINT kRight = {1.0f, 0.0f}, kTopLeft = {0.0f, 0.0f}, kBottomRight = {1.0f, 1.0f};
    SetResize(IDC_MAP, kRight, kRight);
    SetResize(IDC_CLEAR, kRight, kRight);
    SetResize(IDC_LIST, kTopLeft, kBottomRight);
    SetResize(IDC_OVERVIEW, kBottomRight, kBottomRight);
    SetResize(IDOK, kBottomRight, kBottomRight);
    ApplyRememberedSize();

    CRect rc;
    m_list.GetClientRect(&rc);
    CString strNumber, strName;
    strNumber.LoadString(kNumberTitleId);
    strName.LoadString(kNameTitleId);
    // With a client width of 300 the columns get 100 and 180, which leaves 20 pixels over.
    m_list.InsertColumn(0, strNumber, LVCFMT_LEFT, rc.Width() / 3);
    m_list.InsertColumn(1, strName, LVCFMT_LEFT, rc.Width() - rc.Width() / 3 - 20);
    const CQuickPageStore& store = GetQuickPageStore();
    m_nAssigned = 0;
    for (int n = CQuickPageStore::FirstUser; n <= CQuickPageStore::LastUser; ++n)
    {
        CString strText, strAddress, strPage;
        strText.Format("%d", n);
        const int nRow = m_list.InsertItem(n - CQuickPageStore::FirstUser, strText);
        // A number without a page keeps an empty second column, which FollowRow uses to tell
        // whether there is something to clear.
        if (store.Get(n, strAddress, strPage) && !strPage.IsEmpty())
        {
            m_list.SetItemText(nRow, 1, strPage);
            ++m_nAssigned;
        }
    }
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    FollowRow(0);
    return TRUE;
}

// Enables the clear button only for an existing row with a page name; a row out of range, such as
// -1, disables it.
void CQuickPageDlg::FollowRow(int nRow)
{
    if (CWnd* pClear = GetDlgItem(IDC_CLEAR))
        pClear->EnableWindow(nRow >= 0 && nRow < m_list.GetItemCount() && !m_list.GetItemText(nRow, 1).IsEmpty());
}

// FALSE covers both a cancelled dialog and an empty path, so the caller changes nothing in either
// case.
BOOL CQuickPageDlg::ChoosePage(CString& strPath)
{
    COpenPageDlg dlg(this, FALSE);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strPath = dlg.GetPath();
    return !strPath.IsEmpty();
}

void CQuickPageDlg::OnMap()
{
    if (m_list.GetItemCount() == 0)
        return;
    CString strPath;
    if (!ChoosePage(strPath))
        return;
    int nRow = m_list.GetNextItem(-1, LVNI_SELECTED);
    if (nRow < 0)
        nRow = 0;
    CQuickPageStore& store = GetQuickPageStore();
    const int nNumber = CQuickPageStore::FirstUser + nRow;
    store.SetUserPage(nNumber, strPath);
    // The name is read back from the store, because the list shows the store's page name and not
    // the path.
    CString strAddress, strName;
    store.Get(nNumber, strAddress, strName);
    m_list.SetItemText(nRow, 1, strName);
    ++m_nAssigned;
    FollowRow(nRow);
    m_bModified = TRUE;
}

void CQuickPageDlg::OnClear()
{
    CQuickPageStore& store = GetQuickPageStore();
    int nLast = 0;
    // Walks all selected rows; each search starts after the row just cleared, and -1 ends the
    // loop. The clear button then follows the last row cleared, or row 0 if none was selected.
    for (int nRow = m_list.GetNextItem(-1, LVNI_SELECTED); nRow >= 0; nRow = m_list.GetNextItem(nRow, LVNI_SELECTED))
    {
        store.SetUserPage(CQuickPageStore::FirstUser + nRow, "");
        m_list.SetItemText(nRow, 1, "");
        --m_nAssigned;
        m_bModified = TRUE;
        nLast = nRow;
    }
    FollowRow(nLast);
}

void CQuickPageDlg::OnOverview()
{
    CQuickPageListDlg dlg(this);
    dlg.DoModal();
}

void CQuickPageDlg::OnSize(UINT nType, int cx, int cy)
{
    CXTResizeDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive while the dialog is being created, before OnInitDialog has attached the
    // list.
    if (m_list.GetSafeHwnd() == NULL)
        return;
    m_list.SetColumnWidth(0, LVSCW_AUTOSIZE_USEHEADER);
    // For the last column this setting fills the width that remains.
    m_list.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
    Invalidate();
}

void CQuickPageDlg::OnListClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMITEMACTIVATE* pItem = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
    if (pItem->iItem >= 0 && pItem->iItem < m_list.GetItemCount())
        FollowRow(pItem->iItem);
    *pResult = 0;
}

void CQuickPageDlg::OnListKeyDown(NMHDR* pNMHDR, LRESULT* pResult)
{
    const NMLVKEYDOWN* pKey = reinterpret_cast<const NMLVKEYDOWN*>(pNMHDR);
    // LVN_KEYDOWN comes before the list moves its selection, so the row about to be selected is
    // worked out here; on the first or last row it stays the same.
    const int nRow = m_list.GetNextItem(-1, LVNI_SELECTED);
    *pResult = 0;
    if (nRow < 0)
        return;
    if (pKey->wVKey == VK_UP)
        FollowRow(nRow > 0 ? nRow - 1 : 0);
    else if (pKey->wVKey == VK_DOWN)
        FollowRow(nRow + 1 < m_list.GetItemCount() ? nRow + 1 : nRow);
}
