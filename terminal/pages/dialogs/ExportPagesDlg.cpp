/*
 * Lets the user select page files or favourites to export and a destination folder, and leaves the
 * file list in m_arrFiles and the target path in m_strPackage. The kind shown and the last folder
 * of each kind are file-level variables, so they outlive the dialog until ResetRemembered. The
 * kind serves both as index into g_strFolders and as offset from IDC_CUSTOM, so the kinds and
 * button ids must stay in step.
 */
#include "ExportPagesDlg.h"

#include <shlobj.h>

#include <ovCommon.h>

#include "AppFolders.h"
#include "DialogSeparator.h"

namespace {
// The "顯示選擇" button.
const UINT kDisplayButtonId = 1105;
const UINT kCreateFolderId = 35078;
const UINT kBrowseTitleId = 47433;
int g_nKind = CExportPagesDlg::KindCustom;
CString g_strFolders[2];

// Creates the folder and every missing parent ("//" read as "\"); failures are not reported.
void CreateFolderPath(CString strFolder)
{
    strFolder.Replace("//", "\\");
    for (int i = 0; i < strFolder.GetLength(); i++)
    {
        // The second byte of a double-byte character can equal a backslash, so both bytes are
        // stepped over.
        if (::IsDBCSLeadByte((BYTE)strFolder[i]))
        {
            i++;
            continue;
        }
        // For "C:\a\b" the backslash after the colon is skipped, the next one creates "C:\a", and
        // the call after the loop creates the full path.
        if (strFolder[i] == '\\' && i > 0 && strFolder[i - 1] != ':')
            ::CreateDirectoryA(strFolder.Left(i), NULL);
    }
    ::CreateDirectoryA(strFolder, NULL);
}

BOOL IsFolder(CString strFolder)
{
    strFolder.Replace("//", "\\");
    const DWORD attrs = ::GetFileAttributesA(strFolder);
    // INVALID_FILE_ATTRIBUTES has all bits set, so without the first test a missing path would
    // pass as a folder.
    return attrs != INVALID_FILE_ATTRIBUTES && (attrs & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
}

IMPLEMENT_DYNAMIC(CExportFolderListCtrl, COVFolderListCtrl)

LRESULT CExportFolderListCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Swallowed here, so the base list never gets the message and cannot act on it.
    if (message == WM_CONTEXTMENU)
        return 0;
    return COVFolderListCtrl::WindowProc(message, wParam, lParam);
}

IMPLEMENT_DYNAMIC(CExportPagesDlg, CPageFolderDlg)

BEGIN_MESSAGE_MAP(CExportPagesDlg, CPageFolderDlg)
    ON_COMMAND_RANGE(IDC_CUSTOM, IDC_FAVOURITES, OnKind)
    ON_BN_CLICKED(IDC_BROWSE, OnBrowse)
END_MESSAGE_MAP()

CExportPagesDlg::CExportPagesDlg(CWnd* pParent)
    : CPageFolderDlg(IDD, pParent), m_strLocation(GetAppFolders().GetUserPageDir())
{
    // the choice holds for this dialog only
    SetDisplayButton(kDisplayButtonId, FALSE);
    SetFolderList(&m_exportList);
    AddFolderButton(IDC_CUSTOM, PictureCustom);
    AddFolderButton(IDC_FAVOURITES, PictureFavourites);
}

void CExportPagesDlg::ResetRemembered()
{
    g_nKind = KindCustom;
    for (CString& str : g_strFolders)
        str.Empty();
}

BOOL CExportPagesDlg::OnInitDialog()
{
    // Must come before the kind is used as an index into the two remembered folders.
    if (g_nKind != KindCustom && g_nKind != KindFavourites)
    {
        g_nKind = KindCustom;
        g_strFolders[g_nKind].Empty();
    }
    for (UINT nID : {(UINT)IDC_LINE_LOCATION, (UINT)IDC_LINE_BUTTONS})
        if (CWnd* pPlace = GetDlgItem(nID))
            pPlace->ShowWindow(SW_HIDE);
    CPageFolderDlg::OnInitDialog();
    GetFolderList().SetMultiStyle();
    SetDlgItemText(IDC_LOCATION, m_strLocation);
    ShowKind(g_nKind);
    return TRUE;
}

void CExportPagesDlg::PaintSeparators(CDC* pDC)
{
    DrawDialogSeparator(pDC, this, IDC_LINE_LOCATION);
    DrawDialogSeparator(pDC, this, IDC_LINE_BUTTONS);
}

// The list is only for choosing here, so deleting, renaming and adding folders stay disabled; OK
// needs a selected item.
void CExportPagesDlg::UpdateButtons()
{
    CItem item;
    const struct
    {
        UINT nID;
        BOOL bEnable;
    } rules[] = {{IDC_UP, CanMoveUp()}, {IDC_DELETE, FALSE}, {IDC_NEW_FOLDER, FALSE}, {IDC_RENAME, FALSE}, {IDOK, GetCurSelInfo(item)}};
    for (const auto& rule : rules)
        if (CWnd* pButton = GetDlgItem(rule.nID))
            pButton->EnableWindow(rule.bEnable);
}

int CExportPagesDlg::OnListNotify(int nCode, LPARAM lParam)
{
    // an activated item is not taken
    if (nCode == COVFolderListCtrl::NotifyActivate)
        return 0;
    return CPageFolderDlg::OnListNotify(nCode, lParam);
}

void CExportPagesDlg::ShowKind(int nKind)
{
    g_nKind = nKind;
    const CAppFolders& folders = GetAppFolders();
    const CString strRoot = nKind == KindFavourites ? folders.GetUserFavoriteDir() : folders.GetUserPageDir();
    ShowFolder(strRoot, g_strFolders[nKind], nKind == KindFavourites ? "ovl" : "ovp", TRUE, 255);
    // Read back from the list, because the remembered path passed in starts out empty.
    g_strFolders[nKind] = GetCurrentFolder();
    CheckRadioButton(IDC_CUSTOM, IDC_FAVOURITES, IDC_CUSTOM + nKind);
}

void CExportPagesDlg::OnKind(UINT nID)
{
    const int nKind = (int)nID - IDC_CUSTOM;
    if (nKind == g_nKind)
        return;
    // Saved before ShowKind changes g_nKind; afterwards the folder would be filed under the wrong
    // kind.
    g_strFolders[g_nKind] = GetCurrentFolder();
    ShowKind(nKind);
}

void CExportPagesDlg::OnBrowse()
{
    CString strTitle;
    strTitle.LoadString(kBrowseTitleId);
    char szName[MAX_PATH] = "";
    BROWSEINFOA bi = {};
    bi.hwndOwner = GetSafeHwnd();
    bi.pszDisplayName = szName;
    bi.lpszTitle = strTitle;
    bi.ulFlags = BIF_RETURNONLYFSDIRS | BIF_STATUSTEXT;
    LPITEMIDLIST pidl = ::SHBrowseForFolderA(&bi);
    if (pidl == NULL)
        return;
    char szPath[MAX_PATH] = "";
    // Fails for an item that has no file system path; the location then stays as it was.
    if (::SHGetPathFromIDListA(pidl, szPath))
    {
        m_strLocation = szPath;
        SetDlgItemText(IDC_LOCATION, m_strLocation);
    }
    ::CoTaskMemFree(pidl);
}

void CExportPagesDlg::OnOK()
{
    std::vector<CItem> items;
    if (GetSelectedItems(items) == 0)
        return;
    m_arrFiles.RemoveAll();
    for (const CItem& item : items)
    {
        // An item without a path stops the export and leaves the dialog open.
        if (item.strPath.IsEmpty())
            return;
        m_arrFiles.Add(item.strPath);
    }
    // Taken from the control, so the text it shows now counts and not only a folder picked with
    // OnBrowse.
    GetDlgItemText(IDC_LOCATION, m_strLocation);
    if (!IsFolder(m_strLocation))
    {
        // Any answer but Yes returns to the dialog, where another location can be given.
        if (ovShowMessage(GetSafeHwnd(), kCreateFolderId, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        CreateFolderPath(m_strLocation);
    }
    // The last selected item names the package: with "a" and "b" selected and "C:\out" as location
    // it is "C:\out\b.ovo". The count check at the top makes sure that there is a last item.
    m_strPackage = m_strLocation + "\\" + items.back().strName + ".ovo";
    g_strFolders[g_nKind] = GetCurrentFolder();
    CDialog::OnOK();
}
