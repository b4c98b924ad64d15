/*
 * Forms the base of dialogs that browse files in a list control, kept under a root folder.
 * ShowFolder stores what to show, Fill hands it to the list once that has a window, and the list
 * reports back through NotifyProc to OnListNotify, which refreshes the buttons or passes an
 * activated item to OnActivateFile. Derived dialogs name their display and folder buttons before
 * OnInitDialog runs, since it attaches the images. They extend SetAnchors and UpdateButtons by
 * calling the base version first.
 */
#include "PageFolderDlg.h"

#include <CheckFileName.h>
#include <XTPCommandBars.h>
#include <ovCommon.h>

#include "DialogSeparator.h"
#include "MachineDword.h"
#include "PlainFileName.h"

namespace {
const char kDisplayStyleValue[] = "DisplayStyle";
const int kBitmapTools = CPageFolderDlg::IDB_TOOLS;
const COLORREF kToolMask = RGB(192, 192, 192);
const XT_RESIZEPOINT kRight = {1.0f, 0.0f};
const XT_RESIZEPOINT kBottomLeft = {0.0f, 1.0f};
const XT_RESIZEPOINT kBottomRight = {1.0f, 1.0f};
const XT_RESIZEPOINT kTopLeft = {0.0f, 0.0f};
}

IMPLEMENT_DYNAMIC(CPageFolderDlg, CXTResizeDialog)

BEGIN_MESSAGE_MAP(CPageFolderDlg, CXTResizeDialog)
    ON_BN_CLICKED(IDC_UP, OnUp)
    ON_BN_CLICKED(IDC_DELETE, OnDeleteItem)
    ON_BN_CLICKED(IDC_NEW_FOLDER, OnNewFolder)
    ON_BN_CLICKED(IDC_RENAME, OnRenameItem)
    ON_WM_PAINT()
    ON_COMMAND_RANGE(ID_DISPLAY_DEFAULT, ID_DISPLAY_SINGLE, OnDisplayChoice)
END_MESSAGE_MAP()

CPageFolderDlg::CPageFolderDlg(UINT nIDTemplate, CWnd* pParent) : CXTResizeDialog(nIDTemplate, pParent), m_pList(&m_list)
{
}

CString CPageFolderDlg::FolderUnderRoot(LPCTSTR pszRoot, LPCTSTR pszFolder)
{
    return COVFolderListCtrl::FolderUnderRoot(pszRoot, pszFolder);
}

// Works before and after the window exists: without a list window it only stores the values, and
// OnInitDialog fills the list from them later; with one it refills at once.
void CPageFolderDlg::ShowFolder(LPCTSTR pszRoot, LPCTSTR pszFolder, LPCTSTR pszExt, BOOL bSubFolders, UINT nOp,
                                int nSortStyle)
{
    m_strRoot = pszRoot != NULL ? pszRoot : "";
    m_strFolder = FolderUnderRoot(m_strRoot, pszFolder);
    m_strExt = pszExt != NULL ? pszExt : "";
    m_bSubFolders = bSubFolders;
    m_nOp = nOp;
    m_nSortStyle = nSortStyle;
    if (GetSafeHwnd() != NULL && m_pList->GetSafeHwnd() != NULL)
    {
        Fill();
        UpdateButtons();
    }
}

CString CPageFolderDlg::GetCurrentFolder() const
{
    // Once shown, the list knows the folder, because the user may have moved since m_strFolder was
    // stored.
    if (m_pList->GetSafeHwnd() != NULL && m_pList->IsShown())
        return m_pList->GetCurrentFolderName();
    return m_strFolder;
}

BOOL CPageFolderDlg::OnInitDialog()
{
    CXTResizeDialog::OnInitDialog();
    GetWindowText(m_strCaption);
    if (GetDlgItem(IDC_LIST) != NULL)
        m_pList->SubclassDlgItem(IDC_LIST, this);
    m_pList->ClearCB();
    // The callback and the display choice have to be in place before Fill, which uses the style
    // and may trigger notifications.
    m_pList->SetNotifyProc(&CPageFolderDlg::NotifyProc, this);
    m_nDisplayChoice = ReadDisplayChoice();
    SetButtonImages();
    // The anchors are registered before the remembered size is applied, so that the controls
    // follow that change of size.
    SetAnchors();
    ApplyRememberedSize();
    Fill();
    UpdateButtons();
    return TRUE;
}

// Must be called before OnInitDialog, which attaches the registered buttons. A call beyond the
// size of the array is ignored.
void CPageFolderDlg::AddFolderButton(UINT nID, int nPicture)
{
    if (m_nFolderButtons >= (int)(sizeof(m_folderButtons) / sizeof(m_folderButtons[0])))
        return;
    m_folderButtons[m_nFolderButtons].nID = nID;
    m_folderButtons[m_nFolderButtons].nPicture = nPicture;
    ++m_nFolderButtons;
}

void CPageFolderDlg::SetButtonImages()
{
    // without a bitmap a button shows its caption
    if (m_nDisplayID != 0 && GetDlgItem(m_nDisplayID) != NULL && m_wndDisplay.SubclassDlgItem(m_nDisplayID, this))
    {
        m_wndDisplay.SetStyle(COVIconButton::StyleHover);
        m_wndDisplay.SetBitmap(kBitmapTools, 16, 16, 4, kToolMask);
    }
    // The four tool button ids must follow each other from IDC_UP in the order of pictures 0 to 3;
    // picture 4 went to the display button above.
    for (int i = 0; i < 4; ++i)
    {
        COVIconButton& button = m_wndTools[i];
        if (GetDlgItem(IDC_UP + i) == NULL || !button.SubclassDlgItem(IDC_UP + i, this))
            continue;
        button.SetStyle(m_bFlatTools ? COVIconButton::StyleHover : COVIconButton::StyleRaised);
        if (button.SetBitmap(kBitmapTools, 16, 16, i, kToolMask))
            button.SetImageLayout(TRUE, TRUE);
    }
    for (int i = 0; i < m_nFolderButtons; ++i)
    {
        CFolderButton& folder = m_folderButtons[i];
        if (GetDlgItem(folder.nID) == NULL || !folder.wnd.SubclassDlgItem(folder.nID, this))
            continue;
        folder.wnd.SetStyle(COVIconButton::StyleHover);
        if (folder.wnd.SetBitmap(IDB_FOLDERS, 32, 32, folder.nPicture, kToolMask))
            folder.wnd.SetImageAbove();
    }
}

// Finds only buttons already attached to a window, so the result is NULL before OnInitDialog or
// for a control missing from the template. The pointer refers to a member and must not be deleted.
COVIconButton* CPageFolderDlg::GetIconButton(UINT nID)
{
    for (COVIconButton& button : m_wndTools)
        if (button.GetSafeHwnd() != NULL && (UINT)button.GetDlgCtrlID() == nID)
            return &button;
    for (int i = 0; i < m_nFolderButtons; ++i)
        if (m_folderButtons[i].wnd.GetSafeHwnd() != NULL && m_folderButtons[i].nID == nID)
            return &m_folderButtons[i].wnd;
    if (m_wndDisplay.GetSafeHwnd() != NULL && nID == m_nDisplayID)
        return &m_wndDisplay;
    return NULL;
}

void CPageFolderDlg::SetAnchors()
{
    for (UINT nID : {(UINT)IDOK, (UINT)IDCANCEL})
        SetResize(nID, kBottomRight, kBottomRight);
    for (UINT nID : {(UINT)IDC_UP, (UINT)IDC_DELETE, (UINT)IDC_NEW_FOLDER, (UINT)IDC_RENAME, m_nDisplayID})
        if (nID != 0)
            SetResize(nID, kRight, kRight);
    SetResize(IDC_LIST, kTopLeft, kBottomRight);
    for (UINT nID : {1141u, 1181u, 1122u, 1221u, 1182u})
        SetResize(nID, kBottomLeft, kBottomLeft);
    SetResize(1121, kBottomLeft, kBottomRight);
}

// The dialog registered in OnInitDialog comes back as pOwner. It was passed as a CPageFolderDlg
// pointer, so the cast must name that same class.
int CPageFolderDlg::NotifyProc(int nCode, LPARAM lParam, LPVOID pOwner)
{
    return static_cast<CPageFolderDlg*>(pOwner)->OnListNotify(nCode, lParam);
}

// Returns 1 for the codes handled here and 0 for others. On activation lParam is the item's index.
int CPageFolderDlg::OnListNotify(int nCode, LPARAM lParam)
{
    switch (nCode)
    {
    case COVFolderListCtrl::NotifyFilled:
    case COVFolderListCtrl::NotifySelChange:
    case COVFolderListCtrl::NotifyFolder:
    case COVFolderListCtrl::NotifyCount:
        UpdateButtons();
        return 1;
    case COVFolderListCtrl::NotifyActivate:
    {
        CItem item;
        if (m_pList->GetItemInfo((int)lParam, item.strPath, item.strName, item.bFolder))
            OnActivateFile(item);
        return 1;
    }
    default:
        return 0;
    }
}

void CPageFolderDlg::Fill()
{
    if (m_pList->GetSafeHwnd() == NULL)
        return;
    m_pList->SetOp(m_nOp);
    m_pList->SetSortStyle(m_nSortStyle);
    m_pList->SetDispStyle(GetListDisplayStyle());
    m_pList->Show(m_strRoot, m_strFolder, m_strExt, m_bSubFolders, m_strCaption);
}

int CPageFolderDlg::GetItemCount() const
{
    return m_pList->GetSafeHwnd() != NULL ? m_pList->GetItemCount() : 0;
}

// Clears the vector first and leaves out items whose data cannot be read, so the returned count
// can be lower than the number of selected rows.
int CPageFolderDlg::GetSelectedItems(std::vector<CItem>& items) const
{
    items.clear();
    for (int nIndex : m_pList->GetSelectedIndexes())
    {
        CItem item;
        if (m_pList->GetItemInfo(nIndex, item.strPath, item.strName, item.bFolder))
            items.push_back(item);
    }
    return (int)items.size();
}

BOOL CPageFolderDlg::GetCurSelInfo(CItem& item) const
{
    if (m_pList->GetSafeHwnd() == NULL)
        return FALSE;
    return m_pList->GetCurSelInfo(item.strPath, item.strName, item.bFolder) != 0;
}

BOOL CPageFolderDlg::CanMoveUp() const
{
    return m_pList->GetSafeHwnd() != NULL && m_pList->CanMoveUp();
}

void CPageFolderDlg::OnUp()
{
    if (CanMoveUp())
        m_pList->MoveUp();
    UpdateButtons();
}

void CPageFolderDlg::OnDeleteItem()
{
    const int nSel = m_pList->GetSelectedIndex();
    if (CanDeleteItems() && nSel >= 0)
        m_pList->DoDeleteItem(nSel);
    UpdateButtons();
}

void CPageFolderDlg::OnNewFolder()
{
    if (CanEditItems())
        m_pList->DoUINewFolder();
    UpdateButtons();
}

void CPageFolderDlg::OnRenameItem()
{
    const int nSel = m_pList->GetSelectedIndex();
    if (CanEditItems() && nSel >= 0)
        m_pList->DoUIRenameItem(nSel);
}

// TRUE means that a folder was selected and opened, so an OK handler should keep the dialog open.
BOOL CPageFolderDlg::EnterSelectedFolder()
{
    CItem item;
    if (!GetCurSelInfo(item) || !item.bFolder)
        return FALSE;
    // The focus moves to the list first, because UpdateButtons may disable the OK button that was
    // just pressed.
    GotoDlgCtrl(m_pList);
    m_pList->MoveTo(item.strPath);
    UpdateButtons();
    return TRUE;
}

void CPageFolderDlg::UpdateButtons()
{
    CItem item;
    const BOOL bSelected = GetCurSelInfo(item);
    const BOOL bItems = GetItemCount() > 0;
    const BOOL bEdit = CanEditItems();
    const UINT nOp = m_pList->GetOp();
    // An operation needs its bit in the list's set as well as a fitting selection: with OpDelete
    // as the only bit, new folder and rename stay off whatever is selected.
    const struct
    {
        UINT nID;
        BOOL bEnable;
    } rules[] = {
        {IDC_UP, CanMoveUp()},
        {IDC_DELETE, bItems && bSelected && (nOp & COVFolderListCtrl::OpDelete) != 0},
        {IDC_NEW_FOLDER, bEdit && (nOp & COVFolderListCtrl::OpNewFolder) != 0},
        {IDC_RENAME, bEdit && bItems && bSelected && (nOp & COVFolderListCtrl::OpRename) != 0},
        {IDOK, bSelected},
    };
    for (const auto& rule : rules)
        if (CWnd* pButton = GetDlgItem(rule.nID))
            pButton->EnableWindow(rule.bEnable);
}

void CPageFolderDlg::OnPaint()
{
    // Created even when nothing is drawn, because CPaintDC validates the window; without it
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    const UINT nFirst = GetFirstFolderButton();
    CWnd* pFirst = nFirst != 0 ? GetDlgItem(nFirst) : NULL;
    if (pFirst == NULL || m_pList->GetSafeHwnd() == NULL)
        return;
    CRect rcButton, rcList;
    pFirst->GetWindowRect(&rcButton);
    m_pList->GetWindowRect(&rcList);
    ScreenToClient(&rcButton);
    ScreenToClient(&rcList);
    // The frame spans the button column from the top of the first button to the bottom of the
    // list, one pixel outside: a button from 10 to 60 gives 9 to 61.
    CRect rc(rcButton.left, rcButton.top, rcButton.right, rcList.bottom);
    rc.InflateRect(1, 1);
    dc.Draw3dRect(&rc, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    PaintSeparators(&dc);
}

// ---------------------------------------------------------------------------------------------
// The display choice

int CPageFolderDlg::ReadDisplayChoice()
{
    DWORD dw = 0;
    if (!ReadMachineDword(kDisplayStyleValue, dw))
        return 0;
    return (int)dw;
}

BOOL CPageFolderDlg::WriteDisplayChoice(int nChoice)
{
    return WriteMachineDword(kDisplayStyleValue, (DWORD)nChoice);
}

int CPageFolderDlg::GetDisplayStyle() const
{
    switch (m_nDisplayChoice)
    {
    case 0: return COVFolderListCtrl::DispList;
    case 1: return COVFolderListCtrl::DispColumn;
    default: return 0;
    }
}

// Call it before OnInitDialog. With bStoreChoice off, a new choice holds for this dialog object
// only.
void CPageFolderDlg::SetDisplayButton(UINT nID, BOOL bStoreChoice)
{
    m_nDisplayID = nID;
    m_bStoreChoice = bStoreChoice;
}

BOOL CPageFolderDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The button's id is known only at run time, so its click is caught here and not in the
    // message map.
    if (m_nDisplayID != 0 && LOWORD(wParam) == m_nDisplayID && HIWORD(wParam) == BN_CLICKED)
    {
        ShowDisplayMenu();
        return TRUE;
    }
    return CXTResizeDialog::OnCommand(wParam, lParam);
}

void CPageFolderDlg::ShowDisplayMenu()
{
    CMenu menu;
    if (!menu.LoadMenu(IDR_DISPLAY_MENU))
        return;
    CMenu* pPopup = menu.GetSubMenu(0);
    CWnd* pButton = GetDlgItem(m_nDisplayID);
    if (pPopup == NULL || pButton == NULL)
        return;
    const UINT nChecked = m_nDisplayChoice == 1 ? ID_DISPLAY_SINGLE : ID_DISPLAY_DEFAULT;
    pPopup->CheckMenuItem(nChecked, MF_BYCOMMAND | MF_CHECKED);
    CRect rc;
    pButton->GetWindowRect(&rc);
    // Opens below the button's left edge; the chosen command comes to this dialog and reaches
    // OnDisplayChoice through the message map.
    CXTPCommandBars::TrackPopupMenu(pPopup, TPM_RIGHTBUTTON, rc.left, rc.bottom, this);
}

void CPageFolderDlg::OnDisplayChoice(UINT nID)
{
    m_nDisplayChoice = nID == ID_DISPLAY_SINGLE ? 1 : 0;
    if (m_bStoreChoice)
        WriteDisplayChoice(m_nDisplayChoice);
    // the list keeps its folder
    m_strFolder = GetCurrentFolder();
    if (m_pList->GetSafeHwnd() != NULL)
        m_pList->SetDispStyle(GetListDisplayStyle());
    UpdateButtons();
}

// Returns TRUE only for an accepted name whose file is absent or which the user agrees to replace.
// strName and strPath can be changed even when the result is FALSE.
BOOL CPageFolderDlg::ReadSaveName(UINT nNameID, LPCTSTR pszExtension, CString& strName, CString& strPath)
{
    GetDlgItemText(nNameID, strName);
    strName.Trim();
    if (!CCheckFileName::IsValidName(this, strName, 0))
    {
        GotoDlgCtrl(GetDlgItem(nNameID));
        return FALSE;
    }
    if (!IsPlainFileName(strName))
    {
        ovShowMessage(GetSafeHwnd(), 35071, MB_OK | MB_ICONEXCLAMATION);
        GotoDlgCtrl(GetDlgItem(nNameID));
        return FALSE;
    }
    // The extension must bring its own dot: folder C:\Pages, name a and extension .ovp give
    // C:\Pages\a.ovp.
    strPath = GetCurrentFolder() + "\\" + strName + pszExtension;
    return ::GetFileAttributesA(strPath) == INVALID_FILE_ATTRIBUTES ||
           ovShowMessage(GetSafeHwnd(), 35072, MB_YESNO | MB_ICONEXCLAMATION, (LPCTSTR)strName) == IDYES;
}
