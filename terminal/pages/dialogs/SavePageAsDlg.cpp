/*
 * Asks for a folder and file name for saving a page as an .ovp file, with an optional quick number
 * and system-page mark. OnInitDialog opens the folder used last time and fills the name box from
 * m_strCurrent. Selecting a file and typing a name both lead to UpdateButtons, which switches the
 * OK button between opening a folder and saving. OnOK stores the path, number and mark in the
 * members only after its checks pass; until then the dialog stays open.
 */
#include "SavePageAsDlg.h"

#include <shlwapi.h>

#include <CheckFileName.h>
#include <ovCommon.h>

#include "AppContext.h"
#include "AppFolders.h"
#include "PlainFileName.h"

namespace {
// The "顯示選擇" button.
const UINT kDisplayButtonId = 1106;
const UINT kOpenTitleId = 43700;
const UINT kSaveTitleId = 43701;
// Folder and size outlive the dialog object, so the next one opens as the last was left;
// ResetRemembered clears both.
CString g_strFolder;
CSize g_size(0, 0);
}

IMPLEMENT_DYNAMIC(CSavePageAsDlg, CPageFolderDlg)

BEGIN_MESSAGE_MAP(CSavePageAsDlg, CPageFolderDlg)
    ON_EN_CHANGE(IDC_NAME, OnNameChange)
    ON_BN_CLICKED(CQuickNumberBox::IDC_ASSIGN, OnAssignNumber)
    ON_BN_CLICKED(IDC_CUSTOM, OnCustomPages)
END_MESSAGE_MAP()

CSavePageAsDlg::CSavePageAsDlg(CWnd* pParent) : CPageFolderDlg(IDD, pParent)
{
    SetDisplayButton(kDisplayButtonId);
    SetSizeMemory(&g_size);
    AddFolderButton(IDC_CUSTOM, PictureCustom);
}

void CSavePageAsDlg::ResetRemembered()
{
    g_strFolder.Empty();
    g_size = CSize(0, 0);
}

BOOL CSavePageAsDlg::OnInitDialog()
{
    const CString strRoot = GetAppFolders().GetUserPageDir();
    g_strFolder = FolderUnderRoot(strRoot, g_strFolder);
    ShowFolder(strRoot, g_strFolder, "ovp");
    CPageFolderDlg::OnInitDialog();
    CheckDlgButton(IDC_CUSTOM, BST_CHECKED);
    CString strSave;
    strSave.LoadString(kSaveTitleId);
    SetDlgItemText(IDOK, strSave);
    m_number.Init(this);
    IAppContext* pApp = GetAppContext();
    m_bEditSystemPage = pApp != NULL && pApp->IsEditSystemPage();
    if (!m_bEditSystemPage)
    {
        // When system pages may not be edited, the mark is forced off and its check box removed,
        // so a value set beforehand cannot survive.
        m_bSystemPage = FALSE;
        if (CWnd* pSystem = GetDlgItem(IDC_SYSTEM_PAGE))
        {
            pSystem->ShowWindow(SW_HIDE);
            pSystem->DestroyWindow();
        }
    }
    else
        CheckDlgButton(IDC_SYSTEM_PAGE, m_bSystemPage ? BST_CHECKED : BST_UNCHECKED);
    CEdit* pName = static_cast<CEdit*>(GetDlgItem(IDC_NAME));
    if (pName == NULL)
        return TRUE;
    if (!m_strCurrent.IsEmpty() && ::GetFileAttributesA(m_strCurrent) != INVALID_FILE_ATTRIBUTES)
    {
        // the page's title, all of it selected
        LPCSTR pszFile = ::PathFindFileNameA(m_strCurrent);
        CString strTitle(pszFile);
        LPCSTR pszExt = ::PathFindExtensionA(pszFile);
        // The extension's offset is the number of characters to keep: "abc.ovp" gives 3 and "abc".
        // Without an extension the pointer is at the terminating null and the name stays whole.
        if (pszExt != NULL && *pszExt != '\0')
            strTitle = strTitle.Left((int)(pszExt - pszFile));
        pName->SetWindowText(strTitle);
        pName->SetSel(0, -1);
    }
    pName->SetLimitText(MAX_PATH);
    GotoDlgCtrl(pName);
    UpdateButtons();
    // FALSE because the focus was set here; TRUE would let the dialog manager move it to the first
    // control.
    return FALSE;
}

void CSavePageAsDlg::SetAnchors()
{
    m_number.Bind(this);
    CPageFolderDlg::SetAnchors();
    const XT_RESIZEPOINT kTopLeft = {0.0f, 0.0f};
    SetResize(IDC_CUSTOM, kTopLeft, kTopLeft);
}

void CSavePageAsDlg::OnCustomPages()
{
    // the one folder kind stays pressed
    CheckDlgButton(IDC_CUSTOM, BST_CHECKED);
}

int CSavePageAsDlg::OnListNotify(int nCode, LPARAM lParam)
{
    if (nCode == COVFolderListCtrl::NotifyActivate)
        return 1;   // an activated file is not taken
    const int nResult = CPageFolderDlg::OnListNotify(nCode, lParam);
    CItem item;
    // A selected file offers its name for overwriting, while a selected folder leaves the typed
    // name alone.
    if (nCode == COVFolderListCtrl::NotifySelChange && GetCurSelInfo(item) && !item.bFolder)
        SetDlgItemText(IDC_NAME, item.strName);
    return nResult;
}

void CSavePageAsDlg::UpdateButtons()
{
    CPageFolderDlg::UpdateButtons();
    CWnd* pOK = GetDlgItem(IDOK);
    if (pOK == NULL)
        return;
    CItem item;
    CString strTitle;
    // A selected folder outranks the name: OK is enabled even with an empty name, because OnOK
    // then enters the folder.
    if (GetCurSelInfo(item) && item.bFolder)
    {
        strTitle.LoadString(kOpenTitleId);
        pOK->SetWindowText(strTitle);
        pOK->EnableWindow(TRUE);
        return;
    }
    strTitle.LoadString(kSaveTitleId);
    pOK->SetWindowText(strTitle);
    CString strName;
    GetDlgItemText(IDC_NAME, strName);
    pOK->EnableWindow(!strName.IsEmpty());
}

void CSavePageAsDlg::OnNameChange()
{
    UpdateButtons();
}

void CSavePageAsDlg::OnAssignNumber()
{
    m_number.OnToggle();
}

void CSavePageAsDlg::OnOK()
{
    int nNumber = -1;
    if (!m_number.Read(nNumber))
        return;
    const BOOL bSystemPage = m_bEditSystemPage && IsDlgButtonChecked(IDC_SYSTEM_PAGE) == BST_CHECKED;
    // With a folder selected, OK only steps into it and the dialog stays open.
    if (EnterSelectedFolder())
        return;
    CString strName, strPath;
    if (!ReadSaveName(IDC_NAME, ".ovp", strName, strPath))
        return;
    g_strFolder = GetCurrentFolder();
    // The number needs the final path, so it is assigned last. A refusal returns before any result
    // member changes, though the folder is already remembered.
    const CQuickNumberBox::Result result = m_number.Assign(nNumber, strPath);
    if (result == CQuickNumberBox::Refused)
        return;
    // -1 tells the caller that no quick number was assigned.
    m_nPageCode = result == CQuickNumberBox::Assigned ? nNumber : -1;
    m_bSystemPage = bSystemPage;
    m_strPath = strPath;
    CDialog::OnOK();
}
