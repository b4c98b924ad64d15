/*
 * Manages a collection of auto-play lists through a list control whose row numbers double as
 * indexes into the collection, so rows must stay in collection order. New and Change run a
 * one-page property sheet, build a fresh list from its results, hand it to the collection, save
 * and refill the control. Delete saves and refills as well, while a rename is edited in place and
 * only saves. OK stores the selected row as the play index under the owner key. The view mode is a
 * file-level variable, so it outlives a single dialog.
 */
#include "AutoPlayDlg.h"

#include <CheckFileName.h>

#include <afxdlgs.h>

#include "AppFolders.h"
#include "AppGlobals.h"
#include "AppMessages.h"
#include "AutoPlayList.h"
#include "AutoPlayPage.h"
#include "PlainFileName.h"
#include "XTPCommandBars.h"

namespace {
const UINT kNewTitle = 47380;
const UINT kChangeTitle = 47381;
const UINT kAskDelete = 47440;
const UINT kBadName = 35071;
const UINT kNameTaken = 35079;
const UINT kListBitmap = 1001;
const UINT kUpDownBitmap = 55;
const UINT kToolBitmap = 51;
const COLORREF kMask = RGB(192, 192, 192);
// The auto-play command's picture in the toolbar strip 1001 (6017 is its ninth button here).
const int kListImage = 8;
const int kMaxNameLength = 259;

// 0 shows the names as a plain list and 1 as a report with one column; SetViewMode turns any other
// value into 0.
int g_nViewMode = 0;
}

IMPLEMENT_DYNAMIC(CAutoPlayDlg, CDialog)

BEGIN_MESSAGE_MAP(CAutoPlayDlg, CDialog)
    ON_BN_CLICKED(IDC_NEW, OnNew)
    ON_BN_CLICKED(IDC_CHANGE, OnChange)
    ON_BN_CLICKED(IDC_DELETE, OnDelete)
    ON_BN_CLICKED(IDC_RENAME, OnRename)
    ON_NOTIFY(LVN_ITEMCHANGED, IDC_LISTS, OnItemChanged)
    ON_NOTIFY(NM_DBLCLK, IDC_LISTS, OnDblClk)
    ON_NOTIFY(LVN_ENDLABELEDITA, IDC_LISTS, OnEndLabelEdit)
    ON_NOTIFY(LVN_ENDLABELEDITW, IDC_LISTS, OnEndLabelEditW)
END_MESSAGE_MAP()

CAutoPlayDlg::CAutoPlayDlg(CAutoPlayCollection* pLists, int nOwnerKey, CWnd* pOwner)
    : CDialog(IDD, pOwner), m_pLists(pLists), m_nOwnerKey(nOwnerKey)
{
}

CAutoPlayDlg::~CAutoPlayDlg()
{
}

int CAutoPlayDlg::GetViewMode()
{
    return g_nViewMode;
}

void CAutoPlayDlg::SetViewMode(int nMode)
{
    g_nViewMode = nMode == 1 ? 1 : 0;
}

CString CAutoPlayDlg::GetSaveFolder()
{
    return GetAppFolders().GetUserDataDir();
}

BOOL CAutoPlayDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_list.SubclassDlgItem(IDC_LISTS, this);
    CBitmap bitmap;
    // If the strip can't be loaded or the image list can't be created, the names are still listed,
    // without pictures.
    if (bitmap.LoadBitmap(kListBitmap) && m_images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 4))
    {
        m_images.Add(&bitmap, kMask);
        m_list.SetImageList(&m_images, LVSIL_SMALL);
    }
    struct
    {
        UINT nID;
        UINT nBitmap;
        int nImage;
    } icons[] = {{IDC_NEW, kListBitmap, 0}, {IDC_CHANGE, kUpDownBitmap, 6}, {IDC_DELETE, kToolBitmap, 1},
                 {IDC_RENAME, kToolBitmap, 3}};
    for (int i = 0; i < 4; i++)
    {
        if (!m_buttons[i].SubclassDlgItem(icons[i].nID, this))
            continue;
        m_buttons[i].SetStyle(COVIconButton::StyleHover);
        m_buttons[i].SetBitmap(icons[i].nBitmap, 16, 16, icons[i].nImage, kMask);
        m_buttons[i].SetImageLayout(TRUE, TRUE);
    }
    if (m_btnView.SubclassDlgItem(IDC_VIEW, this))
    {
        m_btnView.SetStyle(COVIconButton::StyleHover);
        m_btnView.SetBitmap(kToolBitmap, 16, 16, 4, kMask);
    }
    FillNames();
    return TRUE;
}

void CAutoPlayDlg::FillNames()
{
    m_list.DeleteAllItems();
    // A column exists only after a report-mode fill. Removing it first keeps repeated fills from
    // stacking up columns.
    m_list.DeleteColumn(0);
    // The old view type is masked out before the new one is set, because the type bits form one
    // value and can't simply be added together.
    DWORD dwStyle = m_list.GetStyle() & ~LVS_TYPEMASK;
    dwStyle |= g_nViewMode == 1 ? (LVS_REPORT | LVS_NOCOLUMNHEADER) : LVS_LIST;
    ::SetWindowLongPtrA(m_list.m_hWnd, GWL_STYLE, dwStyle);
    if (g_nViewMode == 1)
        m_list.InsertColumn(0, "Name");
    for (int i = 0; m_pLists != NULL && i < m_pLists->GetCount(); i++)
    {
        CAutoPlayList* pList = NULL;
        if (m_pLists->GetAt(i, pList))
            m_list.InsertItem(i, pList->GetName(), kListImage);
    }
    // The width is measured from the rows, so it has to be set after they are inserted.
    if (g_nViewMode == 1)
        m_list.SetColumnWidth(0, LVSCW_AUTOSIZE);
    if (m_list.GetItemCount() > 0)
        m_list.SetItemState(0, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // An empty collection gets no selection and so no selection notice; this call is what greys
    // the buttons then.
    UpdateButtons();
}

int CAutoPlayDlg::GetSelectedIndex() const
{
    return m_list.GetSafeHwnd() != NULL ? m_list.GetNextItem(-1, LVNI_SELECTED) : -1;
}

void CAutoPlayDlg::UpdateButtons()
{
    const BOOL bSelected = GetSelectedIndex() >= 0;
    for (UINT nID : {(UINT)IDC_CHANGE, (UINT)IDC_DELETE, (UINT)IDC_RENAME, (UINT)IDOK})
        GetDlgItem(nID)->EnableWindow(bSelected);
}

void CAutoPlayDlg::OnItemChanged(NMHDR*, LRESULT* pResult)
{
    UpdateButtons();
    *pResult = 0;
}

void CAutoPlayDlg::OnDblClk(NMHDR*, LRESULT* pResult)
{
    // A double-click on the empty area has no selected row and must not close the dialog.
    if (GetSelectedIndex() >= 0)
        OnOK();
    *pResult = 0;
}

BOOL CAutoPlayDlg::PreTranslateMessage(MSG* pMsg)
{
    // Alt+A, M, D and R press the four buttons while they are enabled.
    if (pMsg->message == WM_SYSKEYDOWN && (pMsg->lParam & (1 << 29)))
    {
        UINT nID = 0;
        // For letter keys the virtual key code equals the capital letter, so these cases match
        // whatever the Shift state.
        switch (pMsg->wParam)
        {
        case 'A': nID = IDC_NEW; break;
        case 'M': nID = IDC_CHANGE; break;
        case 'D': nID = IDC_DELETE; break;
        case 'R': nID = IDC_RENAME; break;
        }
        CWnd* pButton = nID != 0 ? GetDlgItem(nID) : NULL;
        if (pButton != NULL)
        {
            if (pButton->IsWindowEnabled())
                SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)pButton->m_hWnd);
            // The key counts as handled even when the button is disabled, so it doesn't go on to
            // the base class.
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

CAutoPlayPage* CAutoPlayDlg::CreatePage(int nMode, const CAutoPlayList* pList)
{
    return new CAutoPlayPage(this, nMode, pList, m_pLists);
}

// Shows the sheet modally and returns TRUE only for IDOK. The output arguments are written only in
// that case, so callers must not use them after FALSE.
BOOL CAutoPlayDlg::RunSheet(UINT nTitle, int nMode, const CAutoPlayList* pList, CStringArray& arrNames,
                            CStringArray& arrUrls, CString& strName, int& nTime)
{
    CAutoPlayPage* pPage = CreatePage(nMode, pList);
    if (pPage == NULL)
        return FALSE;
    CPropertySheet sheet(LoadAppString(nTitle), this);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.AddPage(pPage);
    const BOOL bOk = sheet.DoModal() == IDOK;
    // The results live inside the page object, so they are copied out before it is deleted below.
    if (bOk)
    {
        arrNames.Copy(pPage->GetPageNames());
        arrUrls.Copy(pPage->GetPageUrls());
        strName = pPage->GetListName();
        nTime = pPage->GetTime();
    }
    delete pPage;
    return bOk;
}

void CAutoPlayDlg::Save()
{
    // A failed save leaves the lists as edited.
    if (m_pLists != NULL)
        m_pLists->Save(GetSaveFolder());
}

void CAutoPlayDlg::OnNew()
{
    if (m_pLists == NULL)
        return;
    CStringArray arrNames, arrUrls;
    CString strName;
    int nTime = 0;
    if (!RunSheet(kNewTitle, 0, NULL, arrNames, arrUrls, strName, nTime))
        return;
    CAutoPlayList* pList = new CAutoPlayList(strName, CAutoPlayList::NewID());
    // The sheet has a single time, which is written into each item of the list. The double bound
    // stops at the shorter array should names and addresses differ in number.
    for (int i = 0; i < arrNames.GetSize() && i < arrUrls.GetSize(); i++)
        pList->AddItem(CAutoPlayItem(arrNames[i], arrUrls[i], nTime));
    // A list that Add refuses still belongs to this method and has to be deleted here.
    if (!m_pLists->Add(pList))
    {
        delete pList;
        return;
    }
    Save();
    FillNames();
}

void CAutoPlayDlg::OnChange()
{
    CAutoPlayList* pOld = NULL;
    // With nothing selected the index is -1, and the handler relies on GetAt refusing it.
    if (m_pLists == NULL || !m_pLists->GetAt(GetSelectedIndex(), pOld))
        return;
    CStringArray arrNames, arrUrls;
    CString strName;
    int nTime = 0;
    if (!RunSheet(kChangeTitle, 1, pOld, arrNames, arrUrls, strName, nTime))
        return;
    const CString strID = pOld->GetID();
    // The replacement keeps the old ID and the old name. The name from the sheet is ignored
    // because the page disables that field in change mode; renaming goes through the label edit
    // instead.
    CAutoPlayList* pList = new CAutoPlayList(pOld->GetName(), strID);
    for (int i = 0; i < arrNames.GetSize() && i < arrUrls.GetSize(); i++)
        pList->AddItem(CAutoPlayItem(arrNames[i], arrUrls[i], nTime));
    if (!m_pLists->ReplaceById(strID, pList))
    {
        delete pList;
        return;
    }
    Save();
    FillNames();
}

void CAutoPlayDlg::OnDelete()
{
    CAutoPlayList* pList = NULL;
    if (m_pLists == NULL || !m_pLists->GetAt(GetSelectedIndex(), pList))
        return;
    if (ShowMessageId(this, kAskDelete, MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
        return;
    // The ID is passed as a separate CString, so the key doesn't hang on the list object that is
    // being removed.
    m_pLists->RemoveById(CString(pList->GetID()));
    Save();
    FillNames();
}

void CAutoPlayDlg::OnRename()
{
    const int nSel = GetSelectedIndex();
    if (nSel < 0)
        return;
    // The list control accepts a label edit only while it has the focus. The outcome arrives later
    // in the LVN_ENDLABELEDIT handlers.
    m_list.SetFocus();
    m_list.EditLabel(nSel);
}

BOOL CAutoPlayDlg::CheckRename(int nIndex, const CString& strName)
{
    const int nOther = m_pLists->IndexOfName(strName);
    // Finding the list itself is no clash: renaming row 2 to a name found at row 2 passes, while a
    // hit at row 0 is refused.
    if (nOther >= 0 && nOther != nIndex)
    {
        ShowMessageId(this, kNameTaken, MB_OK);
        return FALSE;
    }
    if (strName.GetLength() > kMaxNameLength || !IsPlainFileName(strName) || strName.Find(' ') >= 0 ||
        CCheckFileName::Check(strName, 0) != CCheckFileName::NameValid)
    {
        ShowMessageId(this, kBadName, MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    return TRUE;
}

void CAutoPlayDlg::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The text is NULL when the user cancels the edit. A TRUE result makes the control keep the
    // new label, FALSE restores the old one.
    NMLVDISPINFOA* pInfo = (NMLVDISPINFOA*)pNMHDR;
    *pResult = pInfo->item.pszText != NULL && RenameList(pInfo->item.iItem, pInfo->item.pszText);
}

void CAutoPlayDlg::OnEndLabelEditW(NMHDR* pNMHDR, LRESULT* pResult)
{
    NMLVDISPINFOW* pInfo = (NMLVDISPINFOW*)pNMHDR;
    *pResult = FALSE;
    if (pInfo->item.pszText == NULL)
        return;
    // The zero-filled buffer and the byte held back keep the text terminated even if the
    // conversion stops early.
    char buf[1024] = "";
    ::WideCharToMultiByte(CP_ACP, 0, pInfo->item.pszText, -1, buf, sizeof(buf) - 1, NULL, NULL);
    *pResult = RenameList(pInfo->item.iItem, buf);
}

BOOL CAutoPlayDlg::RenameList(int nIndex, LPCTSTR pszName)
{
    CAutoPlayList* pList = NULL;
    if (m_pLists == NULL || pszName == NULL || *pszName == 0 || !m_pLists->GetAt(nIndex, pList))
        return FALSE;
    const CString strName = pszName;
    if (!CheckRename(nIndex, strName))
        return FALSE;
    // An unchanged name skips the collection's rename but still saves and reports success.
    if (strName != pList->GetName() && !m_pLists->RenameById(CString(pList->GetID()), strName))
        return FALSE;
    Save();
    return TRUE;
}

BOOL CAutoPlayDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if (nID == IDC_VIEW && HIWORD(wParam) == BN_CLICKED)
    {
        ShowViewMenu();
        return TRUE;
    }
    // A zero lParam marks a menu command, as a control would send its window handle. FillNames
    // then rebuilds the rows in the new style, which moves the selection back to the first one.
    if ((nID == ID_SHOW_LIST || nID == ID_SHOW_COLUMN) && lParam == 0)
    {
        SetViewMode(nID == ID_SHOW_COLUMN ? 1 : 0);
        FillNames();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void CAutoPlayDlg::ShowViewMenu()
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_VIEW_MENU))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    CWnd* pButton = GetDlgItem(IDC_VIEW);
    if (pPopup == NULL || pButton == NULL)
        return;
    pPopup->CheckMenuItem(g_nViewMode == 1 ? ID_SHOW_COLUMN : ID_SHOW_LIST, MF_BYCOMMAND | MF_CHECKED);
    CRect rc;
    pButton->GetWindowRect(&rc);
    // The popup opens at the button's lower left corner in screen coordinates. Its commands come
    // back to this window and are handled in OnCommand.
    CXTPCommandBars::TrackPopupMenu(pPopup, TPM_RIGHTBUTTON, rc.left, rc.bottom, this);
}

void CAutoPlayDlg::OnOK()
{
    const int nSel = GetSelectedIndex();
    // Without a selection the dialog stays open and no play index is stored.
    if (nSel < 0 || m_pLists == NULL)
        return;
    m_pLists->SetPlayIndex(m_nOwnerKey, nSel);
    CDialog::OnOK();
}
