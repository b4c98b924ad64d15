#include "SavePageAsDlg.h"

#include "AppFolders.h"
#include "resource.h"

#include <stdlib.h>

namespace {
const int kPageCodeCount = 500;
}

IMPLEMENT_DYNAMIC(CSavePageAsDlg, CSavePathDlg)

CSavePageAsDlg::CSavePageAsDlg(CWnd* pParent) : CSavePathDlg(IDD, pParent), m_bSystemPage(FALSE), m_nPageCode(-1)
{
}

void CSavePageAsDlg::AddDefaultFolders()
{
    AddFolder(GetAppFolders().GetUserPageDir());
}

BOOL CSavePageAsDlg::OnInitDialog()
{
    CSavePathDlg::OnInitDialog();
    CheckDlgButton(IDC_SAVE_SYSTEM_PAGE, m_bSystemPage ? BST_CHECKED : BST_UNCHECKED);
    if (m_nPageCode >= 0)
        SetDlgItemInt(IDC_SAVE_PAGE_CODE, (UINT)m_nPageCode, FALSE);
    return TRUE;
}

BOOL CSavePageAsDlg::ReadFields()
{
    CString strCode;
    GetDlgItemText(IDC_SAVE_PAGE_CODE, strCode);
    strCode.Trim();
    int nCode = -1;
    if (!strCode.IsEmpty())
    {
        char* pEnd = NULL;
        const long n = strCode.GetLength() <= 3 ? strtol(strCode, &pEnd, 10) : -1;
        if (pEnd == NULL || *pEnd != '\0' || n < 0 || n >= kPageCodeCount)
        {
            RefuseField(IDC_SAVE_PAGE_CODE);
            return FALSE;
        }
        nCode = (int)n;
    }
    m_nPageCode = nCode;
    m_bSystemPage = IsDlgButtonChecked(IDC_SAVE_SYSTEM_PAGE) == BST_CHECKED;
    return TRUE;
}
