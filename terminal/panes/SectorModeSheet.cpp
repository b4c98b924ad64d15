/*
 * Shows and edits the general settings of the sector pane on a sheet with a single page. The sheet
 * owns the settings object and the page works on it through a pointer: opening the page copies the
 * settings into the controls, and OK copies them back. DoModal can be diverted to a hook, which
 * then supplies the result instead of the dialog.
 */
#include "SectorModeSheet.h"

#include "PaneFontLists.h"

namespace
{
CSectorModeSheet::ModalHook g_pfnHook = NULL;

// Controls of page 316.
enum
{
    kShowTab = 1181,
    kShowTable = 1182,
    kShowChart = 1183,
    kShowTitle = 1184,
    kChartRotate = 1186,
    kShowHeader = 1188,
    kShowUpDown = 1189,
    kMeasure1 = 1161,
    kMeasure3 = 1163,
    kVertical = 1166,
    kHorizontal = 1167,
    kFontSize = 1242,
    kTextFace = 1244,
    kDigitFace = 1245
};

void Check(CWnd* pPage, int nID, int nValue)
{
    ((CButton*)pPage->GetDlgItem(nID))->SetCheck(nValue ? BST_CHECKED : BST_UNCHECKED);
}

// A control that does not exist counts as unchecked.
int Checked(CWnd* pPage, int nID)
{
    CButton* pButton = (CButton*)pPage->GetDlgItem(nID);
    return pButton != NULL && pButton->GetCheck() == BST_CHECKED ? 1 : 0;
}
}

CSectorGeneralPage::CSectorGeneralPage(CSectorModeData* pData) : CModePropertyPage(IDD), m_pData(pData)
{
}

BOOL CSectorGeneralPage::OnInitDialog()
{
    CModePropertyPage::OnInitDialog();
    LoadFromSettings();
    return TRUE;
}

void CSectorGeneralPage::LoadFromSettings()
{
    if (!GetSafeHwnd())
        return;
    Check(this, kShowTable, m_pData->GetShowTable());
    Check(this, kShowChart, m_pData->GetShowChart());
    Check(this, kShowTab, m_pData->GetShowTab());
    Check(this, kChartRotate, m_pData->GetChartRotate());
    Check(this, kShowHeader, m_pData->GetShowHeader());
    Check(this, kShowUpDown, m_pData->GetShowUpDownSymbol());
    Check(this, kShowTitle, m_pData->GetShowTitle());
    // A stored type outside 1 to 3 is shown as 1, so one button of the group is always selected.
    // The button ids follow each other: type 2 selects 1162.
    const int nType = m_pData->GetType() >= 1 && m_pData->GetType() <= 3 ? m_pData->GetType() : 1;
    CheckRadioButton(kMeasure1, kMeasure3, kMeasure1 + nType - 1);
    CheckRadioButton(kVertical, kHorizontal, m_pData->GetLayout() == 1 ? kVertical : kHorizontal);
    LoadPaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
}

void CSectorGeneralPage::StoreToSettings()
{
    // A page whose window was never created has no controls to read, so the settings stay as they
    // are.
    if (!GetSafeHwnd())
        return;
    m_pData->SetShowTable(Checked(this, kShowTable));
    m_pData->SetShowChart(Checked(this, kShowChart));
    m_pData->SetShowTab(Checked(this, kShowTab));
    m_pData->SetChartRotate(Checked(this, kChartRotate));
    m_pData->SetShowHeader(Checked(this, kShowHeader));
    m_pData->SetShowUpDownSymbol(Checked(this, kShowUpDown));
    m_pData->SetShowTitle(Checked(this, kShowTitle));
    for (int i = 0; i < 3; ++i)
        if (Checked(this, kMeasure1 + i))
            m_pData->SetType(i + 1);
    // Two values come out of the radio pair: 1 for vertical, and 2 for anything else.
    m_pData->SetLayout(Checked(this, kVertical) ? 1 : 2);
    SavePaneFontLists(this, kFontSize, kTextFace, kDigitFace, *m_pData);
}

void CSectorGeneralPage::OnOK()
{
    StoreToSettings();
    CModePropertyPage::OnOK();
}

CSectorModeSheet::CSectorModeSheet(CWnd* pParent)
    : CModePropertySheet("FA7BF1CA-48C2-4475-9638-0D18DA89F87A", pParent, 9), m_general(&m_data)
{
    AddPage(&m_general);
}

// Returns the previous hook so that the caller can put it back; NULL restores the normal dialog.
CSectorModeSheet::ModalHook CSectorModeSheet::SetModalHook(ModalHook pfn)
{
    ModalHook pOld = g_pfnHook;
    g_pfnHook = pfn;
    return pOld;
}

INT_PTR CSectorModeSheet::DoModal()
{
    if (g_pfnHook)
        return g_pfnHook(*this);
    return CModePropertySheet::DoModal();
}
