#include "QuoteModeSheet.h"

namespace
{
// Controls of page 306.
enum
{
    kShowTitle = 1001,
    kShowHeader = 1002,
    kShowUpDown = 1003,
    kShowSuttle = 1004,
    kColumns = 1005
};
}

CQuoteGeneralPage::CQuoteGeneralPage(CQuoteModeData* pData) : CModePropertyPage(IDD), m_pData(pData)
{
}

BOOL CQuoteGeneralPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kColumns))
        for (int i = 1; i <= 5; ++i)
        {
            CString s;
            s.Format("%d", i);
            pCombo->AddString(s);
        }
    LoadFromSettings();
    return TRUE;
}

void CQuoteGeneralPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    CheckDlgButton(kShowTitle, m_pData->GetShowTitle() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kShowHeader, m_pData->GetShowHeader() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kShowUpDown, m_pData->GetShowUpDownSymbol() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(kShowSuttle, m_pData->GetShowSuttle() ? BST_CHECKED : BST_UNCHECKED);
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kColumns))
        pCombo->SetCurSel(m_pData->GetColumn() - 1);
}

void CQuoteGeneralPage::StoreToSettings()
{
    if (!GetSafeHwnd())
        return;
    m_pData->SetShowTitle(IsDlgButtonChecked(kShowTitle) == BST_CHECKED);
    m_pData->SetShowHeader(IsDlgButtonChecked(kShowHeader) == BST_CHECKED);
    m_pData->SetShowUpDownSymbol(IsDlgButtonChecked(kShowUpDown) == BST_CHECKED);
    m_pData->SetShowSuttle(IsDlgButtonChecked(kShowSuttle) == BST_CHECKED);
    if (CComboBox* pCombo = (CComboBox*)GetDlgItem(kColumns))
        if (pCombo->GetCurSel() >= 0)
            m_pData->SetColumn(pCombo->GetCurSel() + 1);
}

void CQuoteModeSheet::OnDefaultsTaken(CModeData& copy)
{
    static_cast<CQuoteModeData&>(copy).SetColumnWidthCount(0);
}

void CQuoteModeSheet::OnDefaultsStoring(CModeData& defaults)
{
    CQuoteModeData& quote = static_cast<CQuoteModeData&>(defaults);
    quote.SetColumnWidthCount(0);
    quote.SetFirstCol(0);
}

CQuoteModeSheet::CQuoteModeSheet(CWnd* pParent)
    : CModeSheetOf("29F9FFB3-CEEA-47b3-8B4F-E1BC7A5F57EE", pParent, 4), m_general(&m_data)
{
    AddPage(&m_general);
}
