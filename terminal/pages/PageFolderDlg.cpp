/*
 * Lists the subfolders of a folder and its files of one extension, and lets the user move about
 * below a fixed root. Fill reads the disk into m_items and copies the names to the list box in the
 * same order, so a row number is also an index into m_items. Moves up and down go through
 * FolderUnderRoot, which falls back to the root. Fill empties the selection, so UpdateButtons has
 * to follow it. Derived dialogs set the root and extension with ShowFolder and decide what opening
 * a file does.
 */
#include "PageFolderDlg.h"

#include <shlwapi.h>

#include <algorithm>

#include <XTPCommandBars.h>

#include "MachineDword.h"

namespace {
const char kDisplayStyleValue[] = "DisplayStyle";
const int kBitmapTools = 51;
const COLORREF kToolMask = RGB(192, 192, 192);
}

IMPLEMENT_DYNAMIC(CPageFolderDlg, CDialog)

BEGIN_MESSAGE_MAP(CPageFolderDlg, CDialog)
    ON_BN_CLICKED(IDC_UP, OnUp)
    ON_LBN_SELCHANGE(IDC_LIST, OnListSelChange)
    ON_LBN_DBLCLK(IDC_LIST, OnListDblClk)
    ON_COMMAND_RANGE(ID_DISPLAY_DEFAULT, ID_DISPLAY_SINGLE, OnDisplayChoice)
END_MESSAGE_MAP()

CPageFolderDlg::CPageFolderDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent)
{
}

CString CPageFolderDlg::FolderUnderRoot(LPCTSTR pszRoot, LPCTSTR pszFolder)
{
    // The root is expected without a closing backslash: after "C:\Root" the next character of
    // "C:\Root\A" is the separator tested below.
    const CString strRoot(pszRoot != NULL ? pszRoot : "");
    const CString strFolder(pszFolder != NULL ? pszFolder : "");
    if (strFolder.IsEmpty() || strFolder.GetLength() < strRoot.GetLength() ||
        strFolder.Left(strRoot.GetLength()).CompareNoCase(strRoot) != 0)
        return strRoot;
    // "C:\Root2" does not lie under "C:\Root"; ".." never climbs out of it.
    if (strFolder.GetLength() > strRoot.GetLength() && strFolder[strRoot.GetLength()] != '\\')
        return strRoot;
    // Two dots anywhere lead back to the root, even inside a plain name such as "a..b".
    if (strFolder.Find("..") >= 0)
        return strRoot;
    return strFolder;
}

void CPageFolderDlg::ShowFolder(LPCTSTR pszRoot, LPCTSTR pszFolder, LPCTSTR pszExt, BOOL bSubFolders)
{
    m_strRoot = pszRoot != NULL ? pszRoot : "";
    m_strFolder = FolderUnderRoot(m_strRoot, pszFolder);
    m_strExt = pszExt != NULL ? pszExt : "";
    m_bSubFolders = bSubFolders;
    // Before the window exists the values are only stored; OnInitDialog fills the list from them.
    if (GetSafeHwnd() != NULL)
    {
        Fill();
        UpdateButtons();
    }
}

BOOL CPageFolderDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_nDisplayChoice = ReadDisplayChoice();
    // The button is optional: with no ID set, or no such control in the template, the dialog works
    // without it.
    if (m_nDisplayID != 0 && GetDlgItem(m_nDisplayID) != NULL && m_wndDisplay.SubclassDlgItem(m_nDisplayID, this))
    {
        m_wndDisplay.SetStyle(COVIconButton::StyleHover);
        // without the tools' bitmap the button shows its caption
        m_wndDisplay.SetBitmap(kBitmapTools, 16, 16, 4, kToolMask);
    }
    Fill();
    UpdateButtons();
    return TRUE;
}

void CPageFolderDlg::Fill()
{
    m_items.clear();
    std::vector<CItem> files;
    WIN32_FIND_DATAA fd;
    // An empty folder is not searched, since "\*" alone would list the root of the current drive.
    HANDLE h = m_strFolder.IsEmpty() ? INVALID_HANDLE_VALUE : ::FindFirstFileA(m_strFolder + "\\*", &fd);
    if (h != INVALID_HANDLE_VALUE)
    {
        do
        {
            const CString strName = fd.cFileName;
            if (strName == "." || strName == "..")
                continue;
            const CString strPath = m_strFolder + "\\" + strName;
            if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            {
                if (m_bSubFolders)
                    m_items.push_back({strPath, strName, TRUE});
                // Folders leave here even when they are not listed, so one named like a page file
                // never gets among the files.
                continue;
            }
            LPCSTR pszExt = ::PathFindExtensionA(strName);
            // Without an extension PathFindExtension points at the closing null, which the dot
            // test catches. The comparison is case-sensitive.
            if (pszExt == NULL || *pszExt != '.' || strcmp(pszExt + 1, m_strExt) != 0)
                continue;
            // For "Page1.ovp" the extension starts at offset 5, so the shown name is "Page1";
            // strPath keeps the full file name.
            files.push_back({strPath, strName.Left((int)(pszExt - (LPCSTR)strName)), FALSE});
        } while (::FindNextFileA(h, &fd));
        ::FindClose(h);
    }
    auto byName = [](const CItem& a, const CItem& b) { return a.strName.CompareNoCase(b.strName) < 0; };
    // Folders and files are sorted apart and then joined, which puts all folders first.
    std::sort(m_items.begin(), m_items.end(), byName);
    std::sort(files.begin(), files.end(), byName);
    m_items.insert(m_items.end(), files.begin(), files.end());

    CListBox* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    if (pList == NULL)
        return;
    // The list box must keep the order of insertion. If it sorted the rows itself, they would no
    // longer match m_items.
    pList->ResetContent();
    for (const CItem& item : m_items)
        pList->AddString(item.bFolder ? "[" + item.strName + "]" : item.strName);
}

int CPageFolderDlg::GetSelectedItems(std::vector<CItem>& items) const
{
    items.clear();
    CListBox* pList = static_cast<CListBox*>(GetDlgItem(IDC_LIST));
    if (pList == NULL)
        return 0;
    // GetSel returns a negative value on error, so only a result above 0 counts as selected.
    for (int i = 0; i < (int)m_items.size(); i++)
        if (pList->GetSel(i) > 0)
            items.push_back(m_items[i]);
    return (int)items.size();
}

BOOL CPageFolderDlg::GetCurSelInfo(CItem& item) const
{
    std::vector<CItem> items;
    if (GetSelectedItems(items) == 0)
        return FALSE;
    // With several rows selected the topmost one stands for the selection.
    item = items.front();
    return TRUE;
}

BOOL CPageFolderDlg::CanMoveUp() const
{
    // An empty folder has no parent to go to, and the root is the upper limit.
    return !m_strFolder.IsEmpty() && m_strFolder.CompareNoCase(m_strRoot) != 0;
}

void CPageFolderDlg::OnUp()
{
    if (!CanMoveUp())
        return;
    LPCSTR psz = m_strFolder;
    LPCSTR pszName = ::PathFindFileNameA(psz);
    // For "C:\Root\A\B" the last name starts at offset 10, so 9 characters are kept: "C:\Root\A".
    // The text is copied into a new string before m_strFolder, which psz points into, is replaced.
    m_strFolder = FolderUnderRoot(m_strRoot, CString(psz, (int)(pszName - psz) - 1));
    Fill();
    UpdateButtons();
}

BOOL CPageFolderDlg::EnterSelectedFolder()
{
    CItem item;
    // FALSE tells an OnOK that no folder was entered and that it should go on with its own work.
    if (!GetCurSelInfo(item) || !item.bFolder)
        return FALSE;
    m_strFolder = FolderUnderRoot(m_strRoot, item.strPath);
    Fill();
    UpdateButtons();
    // The refilled list has no selection, so UpdateButtons may just have disabled the OK button
    // that held the focus.
    if (CWnd* pList = GetDlgItem(IDC_LIST))
        GotoDlgCtrl(pList);
    return TRUE;
}

void CPageFolderDlg::OnListSelChange()
{
    UpdateButtons();
}

void CPageFolderDlg::OnListDblClk()
{
    CItem item;
    if (!GetCurSelInfo(item))
        return;
    if (item.bFolder)
        EnterSelectedFolder();
    else
        OnActivateFile(item);
}

void CPageFolderDlg::UpdateButtons()
{
    if (CWnd* pUp = GetDlgItem(IDC_UP))
        pUp->EnableWindow(CanMoveUp());
    CItem item;
    if (CWnd* pOK = GetDlgItem(IDOK))
        pOK->EnableWindow(GetCurSelInfo(item));
}

// ---------------------------------------------------------------------------------------------
// The display choice

int CPageFolderDlg::ReadDisplayChoice()
{
    DWORD dw = 0;
    // A value that cannot be read counts as choice 0, the default entry of the menu.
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
    // The stored choice is not the style itself: choice 0 gives style 1, choice 1 gives style 4,
    // and another stored number, say 7, gives style 0.
    switch (m_nDisplayChoice)
    {
    case 0: return 1;
    case 1: return 4;
    default: return 0;
    }
}

void CPageFolderDlg::SetDisplayButton(UINT nID, BOOL bStoreChoice)
{
    m_nDisplayID = nID;
    m_bStoreChoice = bStoreChoice;
}

BOOL CPageFolderDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The button's ID is known only at run time, so its click is matched here and not in the
    // message map.
    if (m_nDisplayID != 0 && LOWORD(wParam) == m_nDisplayID && HIWORD(wParam) == BN_CLICKED)
    {
        ShowDisplayMenu();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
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
    // A stored choice other than 1 shows the default entry as checked.
    const UINT nChecked = m_nDisplayChoice == 1 ? ID_DISPLAY_SINGLE : ID_DISPLAY_DEFAULT;
    pPopup->CheckMenuItem(nChecked, MF_BYCOMMAND | MF_CHECKED);
    CRect rc;
    pButton->GetWindowRect(&rc);
    // The menu opens at the button's lower left corner, and its command comes back to this dialog
    // as OnDisplayChoice.
    CXTPCommandBars::TrackPopupMenu(pPopup, TPM_RIGHTBUTTON, rc.left, rc.bottom, this);
}

void CPageFolderDlg::OnDisplayChoice(UINT nID)
{
    m_nDisplayChoice = nID == ID_DISPLAY_SINGLE ? 1 : 0;
    // Without m_bStoreChoice the choice lasts only as long as this dialog object.
    if (m_bStoreChoice)
        WriteDisplayChoice(m_nDisplayChoice);
    Fill();
    UpdateButtons();
}
