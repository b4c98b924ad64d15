/*
 * Edits the system parameters on a private copy, m_edit, taken from the target when the dialog is
 * constructed. OnInitDialog shows the copy in the controls, and OnOK reads the controls back into
 * it. Only when both page paths pass is the copy assigned to the target, so a refused OK changes
 * nothing outside the dialog. The dialog does not write the file; that is left to its caller.
 */
#include "SysParamDlg.h"

#include <afxdlgs.h>
#include <ovCommon.h>

#include "FontMgr.h"
#include "FontSizeCombo.h"

namespace {

const char kDialogName[] = "4BE131E0-C134-37ba-7524-6D57E7DE252E";
const UINT kTrendPathInvalid = 43505;
const UINT kTAPathInvalid = 43506;
const int kPagePathLimit = 256;

// On cancel strPath stays untouched and FALSE is returned.
BOOL ChoosePageFile(CWnd* pParent, CString& strPath)
{
    CFileDialog dlg(TRUE, "ovp", NULL, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, "Page (*.ovp)|*.ovp|All (*.*)|*.*||",
                    pParent);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strPath = dlg.GetPathName();
    return TRUE;
}

BOOL IsExistingFile(const CString& strPath)
{
    if (strPath.IsEmpty())
        return FALSE;
    const DWORD dwAttr = ::GetFileAttributesA(strPath);
    // The attribute call succeeds for folders too, so they are ruled out by their flag.
    return dwAttr != INVALID_FILE_ATTRIBUTES && (dwAttr & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

} // namespace

// OnBrowse picks files through this pointer, which all instances share, so the standard file
// dialog can be replaced.
CSysParamDlg::PageChooser CSysParamDlg::s_pfnChooser = ChoosePageFile;

// The range entries need the control IDs of each range to be consecutive, with no unrelated
// control between the first and the last. The handlers take any ID that is not a trend one as a TA
// one.
BEGIN_MESSAGE_MAP(CSysParamDlg, CSingletonDlg)
    ON_COMMAND_RANGE(IDC_TREND_BUILTIN, IDC_TA_CUSTOM, OnPageChoice)
    ON_COMMAND_RANGE(IDC_TREND_BROWSE, IDC_TA_BROWSE, OnBrowse)
    ON_BN_CLICKED(IDC_AUTOSAVE, OnAutoSave)
END_MESSAGE_MAP()

CSysParamDlg::CSysParamDlg(CWnd* pParent, CSysParam* pParam)
    : CSingletonDlg(kDialogName, IDD, pParent, 1), m_pTarget(pParam != NULL ? pParam : &GetSysParam()),
      m_edit(*m_pTarget)
{
}

// Passing NULL brings the standard file dialog back.
void CSysParamDlg::SetPageChooser(PageChooser pfn)
{
    s_pfnChooser = pfn != NULL ? pfn : ChoosePageFile;
}

BOOL CSysParamDlg::OnInitDialog()
{
    CSingletonDlg::OnInitDialog();

    CComboBox* pText = (CComboBox*)GetDlgItem(IDC_TEXT_FACE);
    CComboBox* pDigit = (CComboBox*)GetDlgItem(IDC_DIGIT_FACE);
    // The lists must be filled before SelectFace searches them further down.
    FillFaceNameCombos(pText, pDigit);

    const int nAction = m_edit.m_nInvalidIDType;
    // 0 and 1 have buttons of their own and any other value shows as the third, so a stored 7 is
    // saved as 2 after OK.
    CheckRadioButton(IDC_BEEP, IDC_GO_TA, nAction == 0 ? IDC_BEEP : nAction == 1 ? IDC_GO_TREND : IDC_GO_TA);
    InitPage(m_edit.GetTrendPage(), IDC_TREND_BUILTIN, IDC_TREND_CUSTOM, IDC_TREND_PATH);
    InitPage(m_edit.GetTAPage(), IDC_TA_BUILTIN, IDC_TA_CUSTOM, IDC_TA_PATH);

    CComboBox* pSize = (CComboBox*)GetDlgItem(IDC_FONT_SIZE);
    FillFontSizeCombo(pSize);
    SelectComboFontSize(pSize, m_edit.m_nDefaultFont);

    CString strText, strDigit;
    m_edit.GetFonts(strText, strDigit);
    SelectFace(IDC_TEXT_FACE, strText.IsEmpty() ? CFontMgr::GetBuiltInTextFace() : strText);
    SelectFace(IDC_DIGIT_FACE, strDigit.IsEmpty() ? CFontMgr::GetBuiltInDigitFace() : strDigit);

    CheckDlgButton(IDC_AUTOSAVE, m_edit.m_bAutoSavePage ? BST_CHECKED : BST_UNCHECKED);
    return TRUE;
}

// An empty path stands for the built-in page and anything else for a custom one.
void CSysParamDlg::InitPage(const CString& strPath, UINT nBuiltIn, UINT nCustom, UINT nEdit)
{
    CheckDlgButton(nBuiltIn, BST_UNCHECKED);
    CheckDlgButton(nCustom, BST_UNCHECKED);
    // This limits what the user can type; text set by the program is not cut.
    SendDlgItemMessage(nEdit, EM_LIMITTEXT, kPagePathLimit, 0);
    const UINT nChoice = strPath.IsEmpty() ? nBuiltIn : nCustom;
    if (!strPath.IsEmpty())
        SetDlgItemText(nEdit, strPath);
    CheckDlgButton(nChoice, BST_CHECKED);
    // CheckDlgButton sends no click notification, so the command is sent by hand to let
    // OnPageChoice enable or disable the path box and the browse button.
    SendMessage(WM_COMMAND, nChoice, 0);
}

void CSysParamDlg::SelectFace(UINT nCombo, const CString& strFace)
{
    CComboBox* pCombo = (CComboBox*)GetDlgItem(nCombo);
    // A face not in the list gives CB_ERR, which is -1, and SetCurSel(-1) clears the selection;
    // GetSelectedText then returns an empty string.
    pCombo->SetCurSel(pCombo->FindStringExact(-1, strFace));
}

CString CSysParamDlg::GetSelectedText(UINT nCombo)
{
    CComboBox* pCombo = (CComboBox*)GetDlgItem(nCombo);
    CString strText;
    const int nSel = pCombo->GetCurSel();
    if (nSel != CB_ERR)
        pCombo->GetLBText(nSel, strText);
    return strText;
}

// Each pair of buttons controls only its own path box and browse button, which are usable just for
// the custom choice.
void CSysParamDlg::OnPageChoice(UINT nID)
{
    const BOOL bTrend = nID == IDC_TREND_BUILTIN || nID == IDC_TREND_CUSTOM;
    const BOOL bEnable = nID == IDC_TREND_CUSTOM || nID == IDC_TA_CUSTOM;
    GetDlgItem(bTrend ? IDC_TREND_PATH : IDC_TA_PATH)->EnableWindow(bEnable);
    GetDlgItem(bTrend ? IDC_TREND_BROWSE : IDC_TA_BROWSE)->EnableWindow(bEnable);
}

void CSysParamDlg::OnBrowse(UINT nID)
{
    CString strPath;
    if (s_pfnChooser(this, strPath))
        SetDlgItemText(nID == IDC_TREND_BROWSE ? IDC_TREND_PATH : IDC_TA_PATH, strPath);
}

void CSysParamDlg::OnAutoSave()
{
    // Goes into the copy at the click, so OnOK does not read this box again.
    m_edit.m_bAutoSavePage = IsDlgButtonChecked(IDC_AUTOSAVE) == BST_CHECKED;
}

// Stores an empty path for the built-in page, or the typed path once it names an existing file. On
// failure it shows the message, leaves that page of m_edit alone and returns FALSE.
BOOL CSysParamDlg::TakePage(UINT nBuiltIn, UINT nEdit, UINT nMessage, BOOL bTrend)
{
    CString strPath;
    if (IsDlgButtonChecked(nBuiltIn) != BST_CHECKED)
    {
        GetDlgItemText(nEdit, strPath);
        if (!IsExistingFile(strPath))
        {
            ovShowMessage(m_hWnd, nMessage, MB_OK | MB_ICONEXCLAMATION);
            // Puts the user back in the box with the whole text selected, so that typing replaces
            // the bad path.
            GotoDlgCtrl(GetDlgItem(nEdit));
            SendDlgItemMessage(nEdit, EM_SETSEL, 0, -1);
            SendDlgItemMessage(nEdit, EM_SCROLLCARET, 0, 0);
            return FALSE;
        }
    }
    if (bTrend)
        m_edit.SetTrendPage(strPath);
    else
        m_edit.SetTAPage(strPath);
    return TRUE;
}

void CSysParamDlg::OnOK()
{
    m_edit.m_nInvalidIDType = IsDlgButtonChecked(IDC_BEEP) == BST_CHECKED ? 0
                              : IsDlgButtonChecked(IDC_GO_TREND) == BST_CHECKED ? 1 : 2;
    // The second page is not tried when the first fails, so at most one message appears. The first
    // page may already be in m_edit by then, but the target is still unchanged.
    if (!TakePage(IDC_TREND_BUILTIN, IDC_TREND_PATH, kTrendPathInvalid, TRUE) ||
        !TakePage(IDC_TA_BUILTIN, IDC_TA_PATH, kTAPathInvalid, FALSE))
        return;

    CComboBox* pSize = (CComboBox*)GetDlgItem(IDC_FONT_SIZE);
    if (pSize->GetCurSel() != CB_ERR)
        m_edit.SetDefaultFont(GetComboFontSize(pSize));

    const CString strText = GetSelectedText(IDC_TEXT_FACE);
    const CString strDigit = GetSelectedText(IDC_DIGIT_FACE);
    // With no face selected in either list the fonts stay as they are and no font message goes
    // out.
    const BOOL bFaces = !strText.IsEmpty() || !strDigit.IsEmpty();
    if (bFaces)
        m_edit.SetFonts(strText, strDigit);

    // Every check passed: the edited values become the parameters.
    *m_pTarget = m_edit;
    if (bFaces)
    {
        // The font manager gets the new faces before the message is sent, so a receiver that asks
        // it for fonts finds them in place.
        GetFontMgr().SetTextFace(strText);
        GetFontMgr().SetDigitFace(strDigit);
        CSysParam::NotifyFontsChanged();
    }
    EndDialog(IDOK);
}
