/*
 * Lets the user pick one page file from three folder trees: recent, custom and favourite pages.
 * The shown kind, the last folder of each kind and the dialog size live in file-level variables,
 * so a new dialog opens where the previous one was left. SetKindFolder turns a kind into settings
 * for the base class's ShowFolder. The three button ids must run in the order of the kinds, since
 * ids and kinds are converted by plain offset.
 */
#include "OpenPageDlg.h"

#include "AppFolders.h"

namespace {
// The "顯示選擇" button.
const UINT kDisplayButtonId = 1108;
int g_nKind = COpenPageDlg::KindCustom;
CString g_strFolders[3];
CSize g_size(0, 0);

CString KindRoot(int nKind)
{
    const CAppFolders& folders = GetAppFolders();
    return nKind == COpenPageDlg::KindRecent ? folders.GetUserRecentDir()
           : nKind == COpenPageDlg::KindFavourites ? folders.GetUserFavoriteDir()
                                                    : folders.GetUserPageDir();
}
}

IMPLEMENT_DYNAMIC(COpenPageDlg, CPageFolderDlg)

BEGIN_MESSAGE_MAP(COpenPageDlg, CPageFolderDlg)
    ON_COMMAND_RANGE(IDC_RECENT, IDC_FAVOURITES, OnKind)
END_MESSAGE_MAP()

COpenPageDlg::COpenPageDlg(CWnd* pParent, BOOL bCustomOnly) : CPageFolderDlg(IDD, pParent), m_bCustomOnly(bCustomOnly)
{
    SetDisplayButton(kDisplayButtonId);
    SetSizeMemory(&g_size);
    AddFolderButton(IDC_RECENT, PictureRecent);
    AddFolderButton(IDC_CUSTOM, PictureCustom);
    AddFolderButton(IDC_FAVOURITES, PictureFavourites);
}

int COpenPageDlg::GetRememberedKind()
{
    return g_nKind;
}

void COpenPageDlg::ResetRemembered()
{
    g_nKind = KindCustom;
    for (CString& str : g_strFolders)
        str.Empty();
    g_size = CSize(0, 0);
}

BOOL COpenPageDlg::OnInitDialog()
{
    // The kind indexes g_strFolders and picks a button, so a value outside the range falls back to
    // the custom kind before any use.
    if (g_nKind < KindRecent || g_nKind > KindFavourites)
    {
        g_nKind = KindCustom;
        g_strFolders[g_nKind].Empty();
    }
    // The list has no window yet, so this only stores the settings; the base class then fills the
    // list from them.
    SetKindFolder(g_nKind);
    CPageFolderDlg::OnInitDialog();
    g_strFolders[g_nKind] = GetCurrentFolder();
    CheckRadioButton(IDC_RECENT, IDC_FAVOURITES, IDC_RECENT + g_nKind);
    if (m_bCustomOnly)
    {
        GetDlgItem(IDC_RECENT)->EnableWindow(FALSE);
        GetDlgItem(IDC_FAVOURITES)->EnableWindow(FALSE);
    }
    if (CWnd* pList = GetDlgItem(IDC_LIST))
    {
        GotoDlgCtrl(pList);
        // FALSE tells the dialog manager that the focus is already set; TRUE would move it to the
        // first control.
        return FALSE;
    }
    return TRUE;
}

void COpenPageDlg::SetAnchors()
{
    CPageFolderDlg::SetAnchors();
    const XT_RESIZEPOINT kTopLeft = {0.0f, 0.0f};
    for (UINT nID = IDC_RECENT; nID <= IDC_FAVOURITES; ++nID)
        SetResize(nID, kTopLeft, kTopLeft);
}

void COpenPageDlg::SetKindFolder(int nKind)
{
    // Recent pages are a flat list sorted by date where deleting is the only operation; the other
    // kinds allow subfolders and pass 255, which sets all eight low operation bits.
    if (nKind == KindRecent)
        ShowFolder(KindRoot(nKind), g_strFolders[nKind], "ovl", FALSE, COVFolderListCtrl::OpDelete,
                   COVFolderListCtrl::SortDate);
    else
        ShowFolder(KindRoot(nKind), g_strFolders[nKind], nKind == KindCustom ? "ovp" : "ovl", TRUE, 255,
                   COVFolderListCtrl::SortName);
}

void COpenPageDlg::ShowKind(int nKind)
{
    g_nKind = nKind;
    SetKindFolder(nKind);
    g_strFolders[nKind] = GetCurrentFolder();
    CheckRadioButton(IDC_RECENT, IDC_FAVOURITES, IDC_RECENT + nKind);
}

void COpenPageDlg::OnKind(UINT nID)
{
    const int nKind = (int)nID - IDC_RECENT;
    if (nKind == g_nKind)
        return;
    // Must come before ShowKind, which changes g_nKind; afterwards the old folder would be stored
    // under the new kind.
    g_strFolders[g_nKind] = GetCurrentFolder();
    ShowKind(nKind);
}

BOOL COpenPageDlg::CanEditItems() const
{
    return g_nKind != KindRecent;
}

void COpenPageDlg::UpdateButtons()
{
    CPageFolderDlg::UpdateButtons();
    if (g_nKind == KindRecent)
        if (CWnd* pUp = GetDlgItem(IDC_UP))
            pUp->EnableWindow(FALSE);
}

BOOL COpenPageDlg::PreTranslateMessage(MSG* pMsg)
{
    // Alt+I: the next kind's button, cycling recent, custom, favourites
    if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == 'I')
    {
        const UINT nNext = IDC_RECENT + (g_nKind + 1) % 3;
        SendMessage(WM_COMMAND, MAKEWPARAM(nNext, BN_CLICKED), (LPARAM)::GetDlgItem(m_hWnd, nNext));
        return TRUE;
    }
    return CPageFolderDlg::PreTranslateMessage(pMsg);
}

void COpenPageDlg::OnActivateFile(const CItem& /*item*/)
{
    OnOK();
}

void COpenPageDlg::OnOK()
{
    // A selected folder is opened instead of closing the dialog; without any selection OK does
    // nothing.
    if (EnterSelectedFolder())
        return;
    CItem item;
    if (!GetCurSelInfo(item))
        return;
    g_strFolders[g_nKind] = GetCurrentFolder();
    m_strPath = item.strPath;
    CDialog::OnOK();
}
