/*
 * Moves the font row and the title switch between a kind's mode data and the dialog. LoadFrom
 * fills members without touching controls, LoadFromSettings shows them, and clicks update the
 * title switch at once.
 */
#include "WizardDisplayPage.h"

#include "ModeData.h"
#include "WizardPropertySheet.h"

IMPLEMENT_DYNAMIC(CWizardDisplayPage, CWizardStepPage)

CWizardDisplayPage::CWizardDisplayPage(UINT nIDTemplate, int nMode, int nPosition, BOOL bLast, UINT nSize, UINT nText,
                                       UINT nDigit)
    : CWizardStepPage(nIDTemplate, nMode, nPosition, bLast, FALSE), m_nShowTitle(1)
{
    SetFontRow(nSize, nText, nDigit);
}

void CWizardDisplayPage::LoadFrom(CModeData* pData)
{
    // The class check has to come first, because CWizardDisplayPageOf reads the title through a
    // static_cast.
    if (pData == NULL || !IsKindData(pData))
        return;
    LoadFontSet(*pData);
    m_nShowTitle = GetTitleOf(*pData);
}

void CWizardDisplayPage::SaveTo(CModeData* pData)
{
    if (pData == NULL || !IsKindData(pData))
        return;
    SaveFontSet(*pData);
    SetTitleOf(*pData, m_nShowTitle);
}

void CWizardDisplayPage::StoreToSettings()
{
    // SaveTo is virtual, so a derived page's own fields are written by this call too.
    SaveTo(GetOwnModeData());
}

void CWizardDisplayPage::LoadFromSettings()
{
    CheckDlgButton(IDC_WIZARD_SHOWTITLE, m_nShowTitle != 0 ? BST_CHECKED : BST_UNCHECKED);
    FillFontRow();
    BuildStepTab();
}

BOOL CWizardDisplayPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_WIZARD_SHOWTITLE && HIWORD(wParam) == BN_CLICKED)
    {
        m_nShowTitle = IsDlgButtonChecked(IDC_WIZARD_SHOWTITLE) ? 1 : 0;
        return TRUE;
    }
    return CWizardStepPage::OnCommand(wParam, lParam);
}
