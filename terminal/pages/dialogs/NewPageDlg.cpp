/*
 * Lets the user start a new page from a style of their own, from a system style or blank. The kind
 * of list, the last style and the dialog size are file-level variables and so carry over to the
 * next dialog. Changing the kind refills the list and resets the buttons, while OK, activating a
 * file and the blank button all end in OnOK, which sets m_strName and m_bSystem for the caller.
 */
#include "NewPageDlg.h"

#include "AppFolders.h"

namespace {
const char kBlank[] = "Blank";
int g_nKind = CStyleListCtrl::KindSystemStyles;
CString g_strStyle;
CSize g_size(0, 0);
}

IMPLEMENT_DYNAMIC(CNewPageDlg, CPageFolderDlg)

BEGIN_MESSAGE_MAP(CNewPageDlg, CPageFolderDlg)
    ON_COMMAND_RANGE(IDC_MY_STYLES, IDC_SYSTEM_STYLES, OnKind)
    ON_BN_CLICKED(IDC_BLANK, OnBlank)
END_MESSAGE_MAP()

CNewPageDlg::CNewPageDlg(CWnd* pParent) : CPageFolderDlg(IDD, pParent)
{
    SetFolderList(&m_styles);
    SetSizeMemory(&g_size);
    AddFolderButton(IDC_MY_STYLES, PictureMyStyles);
    AddFolderButton(IDC_SYSTEM_STYLES, PictureSystemStyles);
}

CString CNewPageDlg::GetRememberedStyle()
{
    return g_strStyle;
}

void CNewPageDlg::ResetRemembered()
{
    g_nKind = CStyleListCtrl::KindSystemStyles;
    g_strStyle.Empty();
    g_size = CSize(0, 0);
}

// The root is passed as the start folder too, so the list opens at its top. The offset from
// IDC_MY_STYLES picks the radio button, so kinds and ids must stay in step.
void CNewPageDlg::FillKind()
{
    const CAppFolders& folders = GetAppFolders();
    m_styles.SetFolderKind(g_nKind);
    if (g_nKind == CStyleListCtrl::KindMyStyles)
    {
        const CString strRoot = folders.GetUserLayoutDir();
        ShowFolder(strRoot, strRoot, "ovs", FALSE, 51);
    }
    else
    {
        const CString strRoot = folders.GetSystemLayoutDir();
        ShowFolder(strRoot, strRoot, "ovs", FALSE, 0);
    }
    CheckRadioButton(IDC_MY_STYLES, IDC_SYSTEM_STYLES, IDC_MY_STYLES + g_nKind);
}

BOOL CNewPageDlg::OnInitDialog()
{
    // Any other value would select a radio button outside the pair.
    if (g_nKind != CStyleListCtrl::KindMyStyles && g_nKind != CStyleListCtrl::KindSystemStyles)
        g_nKind = CStyleListCtrl::KindSystemStyles;
    m_styles.SetFolderKind(g_nKind);
    FillKind();
    CPageFolderDlg::OnInitDialog();
    // the style chosen last, when the list still has it
    const int nIndex = m_styles.GetSpecifiedIndex(g_strStyle);
    // A style that the list no longer has is forgotten, so GetRememberedStyle does not return it.
    if (nIndex < 0)
        g_strStyle.Empty();
    else
    {
        m_styles.SetItemState(nIndex, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
        m_styles.EnsureVisible(nIndex, FALSE);
    }
    CheckRadioButton(IDC_MY_STYLES, IDC_SYSTEM_STYLES, IDC_MY_STYLES + g_nKind);
    UpdateButtons();
    GotoDlgCtrl(&m_styles);
    // The focus was just put on the list; TRUE would let the dialog manager move it to the first
    // control.
    return FALSE;
}

void CNewPageDlg::SetAnchors()
{
    CPageFolderDlg::SetAnchors();
    const XT_RESIZEPOINT kTopLeft = {0.0f, 0.0f}, kBottomRight = {1.0f, 1.0f};
    SetResize(IDC_BLANK, kBottomRight, kBottomRight);
    SetResize(IDC_MY_STYLES, kTopLeft, kTopLeft);
    SetResize(IDC_SYSTEM_STYLES, kTopLeft, kTopLeft);
}

// System styles are read-only here: UpdateButtons bases Delete and Rename on this.
BOOL CNewPageDlg::CanEditItems() const
{
    return g_nKind == CStyleListCtrl::KindMyStyles;
}

void CNewPageDlg::UpdateButtons()
{
    CItem item;
    const BOOL bSelected = GetCurSelInfo(item);
    // A selected folder can be renamed or deleted under the user's own styles, but it cannot start
    // a page.
    const BOOL bStyle = bSelected && !item.bFolder;
    const BOOL bEdit = CanEditItems() && GetItemCount() > 0 && bSelected;
    const struct
    {
        UINT nID;
        BOOL bEnable;
    } rules[] = {{IDC_UP, FALSE}, {IDC_NEW_FOLDER, FALSE}, {IDC_DELETE, bEdit}, {IDC_RENAME, bEdit}, {IDOK, bStyle}};
    for (const auto& rule : rules)
        if (CWnd* pButton = GetDlgItem(rule.nID))
            pButton->EnableWindow(rule.bEnable);
    // Enter follows the selection: it takes the style when a file is selected and makes a blank
    // page otherwise, when OK is disabled.
    SendMessage(DM_SETDEFID, bStyle ? IDOK : IDC_BLANK);
}

int CNewPageDlg::OnListNotify(int nCode, LPARAM lParam)
{
    // Answered here and not passed on to the base class.
    if (nCode == COVFolderListCtrl::NotifyFilled)
        return 1;
    return CPageFolderDlg::OnListNotify(nCode, lParam);
}

void CNewPageDlg::OnActivateFile(const CItem& /*item*/)
{
    OnOK();
}

void CNewPageDlg::OnKind(UINT nID)
{
    const int nKind = (int)nID - IDC_MY_STYLES;
    if (nKind == g_nKind)
    {
        // The list already shows this kind, so only the radio buttons are set again and the
        // selection is kept.
        CheckRadioButton(IDC_MY_STYLES, IDC_SYSTEM_STYLES, IDC_MY_STYLES + g_nKind);
        return;
    }
    g_nKind = nKind;
    FillKind();
    UpdateButtons();
}

void CNewPageDlg::OnBlank()
{
    // OnOK reads this flag and clears it, so it must be set before the call.
    m_bBlank = TRUE;
    OnOK();
}

BOOL CNewPageDlg::PreTranslateMessage(MSG* pMsg)
{
    // Alt+I: the other kind's button
    if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == 'I')
    {
        // The message sent below looks like a click on that button, so the switch runs through
        // OnKind as with the mouse.
        const UINT nOther = g_nKind == CStyleListCtrl::KindMyStyles ? IDC_SYSTEM_STYLES : IDC_MY_STYLES;
        SendMessage(WM_COMMAND, MAKEWPARAM(nOther, BN_CLICKED), (LPARAM)::GetDlgItem(m_hWnd, nOther));
        return TRUE;
    }
    return CPageFolderDlg::PreTranslateMessage(pMsg);
}

void CNewPageDlg::OnOK()
{
    m_bSystem = g_nKind == CStyleListCtrl::KindSystemStyles;
    if (m_bBlank)
    {
        // Used up at once, so that it cannot turn a later OK into a blank page.
        m_bBlank = FALSE;
        m_strName = kBlank;
        g_strStyle = kBlank;
        // A blank page counts as not from the system, whichever list was on show.
        m_bSystem = FALSE;
        CDialog::OnOK();
        return;
    }
    CItem item;
    // With nothing or a folder selected the dialog stays open and the remembered style is
    // unchanged.
    if (!GetCurSelInfo(item) || item.bFolder)
        return;
    m_strName = item.strPath;
    g_strStyle = item.strPath;
    CDialog::OnOK();
}
