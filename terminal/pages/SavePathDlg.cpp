/*
 * Lets the user choose a folder and a name and makes from them the full path of an .ovp file.
 * SetPath and AddFolder prepare the choices before the dialog opens; OnInitDialog shows them. OnOK
 * checks the input step by step, calls ReadFields and OnPathChosen for a derived dialog's own
 * fields, and stores the result only when every step has agreed.
 */
#include "SavePathDlg.h"

#include "PlainFileName.h"
#include <ovCommon.h>
#include "resource.h"

#include <shlwapi.h>

namespace {

const char kPageExtension[] = ".ovp";
const UINT kBadNameId = 35071;
const UINT kReplaceId = 35072;

// The name without a typed ".ovp" (any case).
CString WithoutPageExtension(CString strName)
{
    strName.Trim();
    // The array size counts the closing zero, so this is 5 - 1 = 4.
    const int nExt = (int)sizeof(kPageExtension) - 1;
    // A name that is nothing but ".ovp" is not shortened, which would leave it empty.
    if (strName.GetLength() > nExt && strName.Right(nExt).CompareNoCase(kPageExtension) == 0)
        strName = strName.Left(strName.GetLength() - nExt);
    return strName;
}

// The folder with one final "\" (a Big5 trail byte 0x5C is no separator).
CString WithBackslash(const CString& strFolder)
{
    bool bSeparator = false;
    for (int i = 0; i < strFolder.GetLength(); ++i)
    {
        // After the loop the flag describes the last whole character: for a name ending in the
        // bytes A4 5C the lead byte sets it to false and 5C is skipped, so a backslash is still
        // added.
        bSeparator = strFolder[i] == '\\';
        if (::IsDBCSLeadByte((BYTE)strFolder[i]) && i + 1 < strFolder.GetLength())
            ++i;
    }
    return bSeparator ? strFolder : strFolder + "\\";
}

} // namespace

IMPLEMENT_DYNAMIC(CSavePathDlg, CDialog)

CSavePathDlg::CSavePathDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent), m_nFolder(0)
{
}

void CSavePathDlg::AddFolder(LPCTSTR pszFolder)
{
    CString strFolder(pszFolder);
    if (strFolder.IsEmpty())
        return;
    for (const CString& str : m_folders)
        if (str.CompareNoCase(strFolder) == 0)
            return;
    m_folders.push_back(strFolder);
}

void CSavePathDlg::SetPath(LPCTSTR pszPath)
{
    if (pszPath == NULL || *pszPath == '\0')
        return;
    // The shell's path calls read Big5 by character.
    LPCSTR pszFile = ::PathFindFileNameA(pszPath);
    CString strName(pszFile);
    LPCSTR pszExt = ::PathFindExtensionA(pszFile);
    // Whatever the extension is, only the last one goes: "a.b.ovp" becomes "a.b".
    if (pszExt != NULL && *pszExt != '\0')
        strName = strName.Left((int)(pszExt - pszFile));
    m_strName = strName;
    if (pszFile == pszPath)
        return;
    // The separator is left out: in "C:\A\x.ovp" the file starts at 5, so 4 characters, "C:\A",
    // remain.
    CString strFolder(pszPath, (int)(pszFile - pszPath) - 1);
    AddFolder(strFolder);
    // AddFolder ignores a folder already listed, so the index is searched for instead of taken
    // from the end.
    for (size_t i = 0; i < m_folders.size(); ++i)
        if (m_folders[i].CompareNoCase(strFolder) == 0)
            m_nFolder = (int)i;
}

BOOL CSavePathDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The defaults serve only when no folder was given, for example through SetPath.
    if (m_folders.empty())
        AddDefaultFolders();
    CComboBox* pFolders = static_cast<CComboBox*>(GetDlgItem(IDC_SAVE_FOLDER));
    if (pFolders != NULL)
    {
        for (const CString& str : m_folders)
            pFolders->AddString(str);
        // The selected position is used as an index into m_folders, so the box must keep the order
        // of insertion.
        pFolders->SetCurSel(m_folders.empty() ? -1 : m_nFolder);
    }
    SetDlgItemText(IDC_SAVE_NAME, m_strName);
    return TRUE;
}

void CSavePathDlg::RefuseField(UINT nID)
{
    ::MessageBeep(MB_ICONEXCLAMATION);
    if (CWnd* pField = GetDlgItem(nID))
        GotoDlgCtrl(pField);
}

void CSavePathDlg::OnOK()
{
    CComboBox* pFolders = static_cast<CComboBox*>(GetDlgItem(IDC_SAVE_FOLDER));
    const int nFolder = pFolders != NULL ? pFolders->GetCurSel() : -1;
    // This also catches -1, which GetCurSel returns when nothing is selected.
    if (nFolder < 0 || nFolder >= (int)m_folders.size())
    {
        RefuseField(IDC_SAVE_FOLDER);
        return;
    }
    CString strName;
    GetDlgItemText(IDC_SAVE_NAME, strName);
    strName = WithoutPageExtension(strName);
    if (!IsPlainFileName(strName))
    {
        ovShowMessage(GetSafeHwnd(), kBadNameId, MB_OK | MB_ICONEXCLAMATION);
        RefuseField(IDC_SAVE_NAME);
        return;
    }
    // The derived fields are read before the question about replacing a file, so bad input there
    // is refused first.
    if (!ReadFields())
        return;
    const CString strPath = WithBackslash(m_folders[nFolder]) + strName + kPageExtension;
    // An existing file is replaced only when the user says so.
    if (::GetFileAttributesA(strPath) != INVALID_FILE_ATTRIBUTES &&
        ovShowMessage(GetSafeHwnd(), kReplaceId, MB_YESNO | MB_ICONEXCLAMATION, (LPCTSTR)strName) != IDYES)
    {
        RefuseField(IDC_SAVE_NAME);
        return;
    }
    // Called last, after the user has agreed to the path, because a derived dialog may assign a
    // number to it here.
    if (!OnPathChosen(strPath))
        return;
    m_nFolder = nFolder;
    m_strName = strName;
    m_strPath = strPath;
    CDialog::OnOK();
}
