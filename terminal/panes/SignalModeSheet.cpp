/*
 * Edits the signal pane's display settings in a one-page property sheet. The page works directly
 * on the sheet's m_data: LoadFromSettings copies it into the controls and OnOK writes the controls
 * back. A file-wide hook, shared by all sheets of this type, can stand in for the modal loop.
 */
#include "SignalModeSheet.h"

#include "PaneFontLists.h"

namespace
{
CSignalModeSheet::ModalHook g_pfnHook = NULL;

// Controls of page 313.
enum
{
    kMarquee = 1161,
    kTable = 1162,
    kShowTab = 1181,
    kRotate = 1182,
    kCycleTime = 1122,
    kFontSize = 1242,
    kTextFace = 1243,
    kSpeed = 1244,
    kDigitFace = 1245
};
const char* const kSpeeds[] = {"快", "中", "慢"};
}

CSignalGeneralPage::CSignalGeneralPage(CSignalModeData* pData) : CModePropertyPage(IDD), m_pData(pData)
{
}

BOOL CSignalGeneralPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kSpeed))
        for (const char* psz : kSpeeds)
            pCombo->AddString(psz);
    // The speed captions must be in the list by now, since selecting in an empty combo has no
    // effect.
    LoadFromSettings();
    return TRUE;
}

void CSignalGeneralPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    CheckRadioButton(kMarquee, kTable, m_pData->GetType() == 2 ? kMarquee : kTable);
    CheckDlgButton(kShowTab, m_pData->GetShowTab() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kRotate, m_pData->GetRotate() ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemInt(kCycleTime, (UINT)m_pData->GetCycleTime(), FALSE);
    // Speeds 1 to 3 map to list positions 0 to 2; a value outside that range shows the middle
    // entry.
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kSpeed))
        pCombo->SetCurSel(m_pData->GetSpeed() >= 1 && m_pData->GetSpeed() <= 3 ? m_pData->GetSpeed() - 1 : 1);
    LoadPaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
}

void CSignalGeneralPage::StoreToSettings()
{
    if (!GetSafeHwnd())
        return;
    m_pData->SetType(IsDlgButtonChecked(kMarquee) == BST_CHECKED ? 2 : 1);
    m_pData->SetShowTab(IsDlgButtonChecked(kShowTab) == BST_CHECKED);
    m_pData->SetRotate(IsDlgButtonChecked(kRotate) == BST_CHECKED);
    BOOL bNumber = FALSE;
    const UINT nCycle = GetDlgItemInt(kCycleTime, &bNumber, FALSE);
    // Empty, non-numeric or out-of-range input leaves the stored time alone: 180 is taken, 181 is
    // ignored.
    if (bNumber && nCycle >= 3 && nCycle <= 180)
        m_pData->SetCycleTime((int)nCycle);
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kSpeed))
        if (pCombo->GetCurSel() >= 0)
            m_pData->SetSpeed(pCombo->GetCurSel() + 1);
    SavePaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
}

void CSignalGeneralPage::OnOK()
{
    StoreToSettings();
    CModePropertyPage::OnOK();
}

CSignalModeSheet::CSignalModeSheet(CWnd* pParent)
    : CModePropertySheet("A02525CC-0C58-487b-B3C6-62344183FE66", pParent, 8), m_general(&m_data)
{
    AddPage(&m_general);
}

CSignalModeSheet::ModalHook CSignalModeSheet::SetModalHook(ModalHook pfn)
{
    // The previous hook goes back to the caller, who can reinstall it later; NULL restores the
    // normal dialog.
    ModalHook pOld = g_pfnHook;
    g_pfnHook = pfn;
    return pOld;
}

INT_PTR CSignalModeSheet::DoModal()
{
    if (g_pfnHook)
        return g_pfnHook(*this);
    return CModePropertySheet::DoModal();
}
