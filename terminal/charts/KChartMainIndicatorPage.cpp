/*
 * Edits the main chart indicators one frequency at a time through m_editor, which holds the values
 * of all rows between Load and Save. m_nShownRow is the row now on the screen, so a frequency
 * change can store the old row before showing the new one. The working copy is written in
 * SaveSettings alone.
 */
#include "KChartMainIndicatorPage.h"

BEGIN_MESSAGE_MAP(CKChartMainIndicatorPage, CKChartSheetPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FIRST_CHECK, IDC_SAR_CHECK, OnCheck)
    ON_CBN_DROPDOWN(IDC_FREQ, OnFreqDropDown)
    ON_CBN_SELCHANGE(IDC_FREQ, OnFreqChanged)
    ON_BN_CLICKED(IDC_APPLY_ALL, OnApplyAll)
END_MESSAGE_MAP()

CKChartMainIndicatorPage::CKChartMainIndicatorPage(CKChartModeData* pData)
    : CKChartSheetPage(IDD, pData, 2), m_nShownRow(0)
{
}

BOOL CKChartMainIndicatorPage::OnInitDialog()
{
    CKChartSheetPage::OnInitDialog();
    m_editor.Attach(this);
    LoadSettings();
    return TRUE;
}

void CKChartMainIndicatorPage::ShowRow(int nRow)
{
    m_editor.Show(nRow);
    LoadPageShown();
}

void CKChartMainIndicatorPage::LoadSettings()
{
    FillFreqList(IDC_FREQ);
    m_editor.Load(*m_pData);
    m_nShownRow = GetChosenRow(IDC_FREQ);
    ShowRow(m_nShownRow);
}

void CKChartMainIndicatorPage::OnCheck(UINT nID)
{
    m_editor.TakeCheck(nID, GetChosenRow(IDC_FREQ));
}

void CKChartMainIndicatorPage::OnFreqDropDown()
{
    m_nShownRow = GetChosenRow(IDC_FREQ);
}

void CKChartMainIndicatorPage::OnFreqChanged()
{
    CComboBox* pList = (CComboBox*)GetDlgItem(IDC_FREQ);
    const int nRow = GetChosenRow(IDC_FREQ);
    if (pList == NULL || nRow == m_nShownRow)
        return;
    // The list already shows the new row, so the input is stored under m_nShownRow. If it is
    // refused, the selection goes back and the user can correct it.
    if (!m_editor.Store(m_nShownRow))
    {
        pList->SetCurSel(m_nShownRow);
        return;
    }
    ShowRow(nRow);
    m_nShownRow = nRow;
}

void CKChartMainIndicatorPage::OnApplyAll()
{
    const int nRow = GetChosenRow(IDC_FREQ);
    if (m_editor.Store(nRow))
        m_editor.CopyToAll(nRow);
}

BOOL CKChartMainIndicatorPage::OnSetActive()
{
    const BOOL bResult = CKChartSheetPage::OnSetActive();
    // Each activation moves the list to the current frequency, which may have changed on another
    // page.
    m_nShownRow = ChooseCurrentFreq(IDC_FREQ);
    ShowRow(m_nShownRow);
    return bResult;
}

BOOL CKChartMainIndicatorPage::OnKillActive()
{
    if (!m_editor.Store(GetChosenRow(IDC_FREQ)))
        return FALSE;
    return CKChartSheetPage::OnKillActive();
}

BOOL CKChartMainIndicatorPage::SaveSettings()
{
    // Both checks come before Save, so refused input leaves the working copy unchanged.
    if (!m_editor.Store(GetChosenRow(IDC_FREQ)) || !m_editor.CheckSar())
        return FALSE;
    m_editor.Save(*m_pData);
    return TRUE;
}
