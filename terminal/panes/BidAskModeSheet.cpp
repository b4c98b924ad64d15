/*
 * Edits bid/ask display settings on a single property page. The page works on the m_data member of
 * the sheet through a pointer: OnInitDialog loads the controls from it and OnOK stores them back.
 * DoModal can be diverted to a hook shared by all sheets.
 */
#include "BidAskModeSheet.h"

#include "PaneFontLists.h"
#include "Utility.h"

namespace
{
CBidAskModeSheet::ModalHook g_pfnHook = NULL;

// Controls of page 311.
enum
{
    kShowTab = 1181,
    kShowChart = 1182,
    kShowTable = 1183,
    kShowTitle = 1184,
    kRotate = 1185,
    kFreq5 = 1162,
    kFreq1 = 1163,
    kType = 1242,
    kFontSize = 1243,
    kTextFace = 1245,
    kDigitFace = 1246
};
const UINT kStatisticNames = 44030;
}

CBidAskGeneralPage::CBidAskGeneralPage(CBidAskModeData* pData) : CModePropertyPage(IDD), m_pData(pData)
{
}

BOOL CBidAskGeneralPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    // The ten names come from consecutive string ids, 44030 to 44039, and their list position is
    // the type minus one.
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kType))
        for (UINT i = 0; i < 10; ++i)
            pCombo->AddString(LoadResText(kStatisticNames + i));
    LoadFromSettings();
    return TRUE;
}

// Does nothing before the page has a window, as its controls don't exist yet.
void CBidAskGeneralPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    CheckDlgButton(kShowChart, m_pData->GetShowChart() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kShowTable, m_pData->GetShowTable() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kShowTab, m_pData->GetShowTab() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kRotate, m_pData->GetRotate() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kShowTitle, m_pData->GetShowTitle() ? BST_CHECKED : BST_UNCHECKED);
    // A frequency other than 1 shows as 5.
    CheckRadioButton(kFreq5, kFreq1, m_pData->GetFreq() == 1 ? kFreq1 : kFreq5);
    // Types 1 to 10 select positions 0 to 9; a value outside that range falls back to position 4,
    // which is type 5.
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kType))
        pCombo->SetCurSel(m_pData->GetType() >= 1 && m_pData->GetType() <= 10 ? m_pData->GetType() - 1 : 4);
    LoadPaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
}

void CBidAskGeneralPage::StoreToSettings()
{
    if (!GetSafeHwnd())
        return;
    m_pData->SetShowChart(IsDlgButtonChecked(kShowChart) == BST_CHECKED);
    m_pData->SetShowTable(IsDlgButtonChecked(kShowTable) == BST_CHECKED);
    m_pData->SetShowTab(IsDlgButtonChecked(kShowTab) == BST_CHECKED);
    m_pData->SetRotate(IsDlgButtonChecked(kRotate) == BST_CHECKED);
    m_pData->SetShowTitle(IsDlgButtonChecked(kShowTitle) == BST_CHECKED);
    m_pData->SetFreq(IsDlgButtonChecked(kFreq1) == BST_CHECKED ? 1 : 5);
    // Without a selection the stored type is kept.
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kType))
        if (pCombo->GetCurSel() >= 0)
            m_pData->SetType(pCombo->GetCurSel() + 1);
    SavePaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
}

void CBidAskGeneralPage::OnOK()
{
    // The values are stored before the base class handles OK.
    StoreToSettings();
    CModePropertyPage::OnOK();
}

CBidAskModeSheet::CBidAskModeSheet(CWnd* pParent)
    : CModePropertySheet("C7ACBC65-0FE9-4031-889D-62EA06D65AC0", pParent, 7), m_general(&m_data)
{
    AddPage(&m_general);
}

// Returns the previous hook so that a caller can put it back.
CBidAskModeSheet::ModalHook CBidAskModeSheet::SetModalHook(ModalHook pfn)
{
    ModalHook pOld = g_pfnHook;
    g_pfnHook = pfn;
    return pOld;
}

INT_PTR CBidAskModeSheet::DoModal()
{
    if (g_pfnHook)
        return g_pfnHook(*this);
    return CModePropertySheet::DoModal();
}
