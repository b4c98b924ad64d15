/*
 * Offers the save dialog for layouts, with the user's layout folder as its default folder.
 */
#include "SaveStyleDlg.h"

#include "AppFolders.h"

IMPLEMENT_DYNAMIC(CSaveStyleDlg, CSavePathDlg)

CSaveStyleDlg::CSaveStyleDlg(CWnd* pParent) : CSavePathDlg(IDD, pParent)
{
}

void CSaveStyleDlg::AddDefaultFolders()
{
    AddFolder(GetAppFolders().GetUserLayoutDir());
}
