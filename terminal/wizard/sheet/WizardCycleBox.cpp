/*
 * Keeps a check box and a seconds box in step with m_nOn and m_nSeconds.
 */
#include "WizardCycleBox.h"

#include "SheetPageControls.h"

void CWizardCycleBox::Fill(CWnd* pPage)
{
    // Attached once only, since Fill may run again on the same window.
    if (m_box.GetSafeHwnd() == NULL)
        m_box.Attach(pPage, m_nEdit);
    SetBoxCheck(pPage, m_nCheck, m_nOn);
    m_box.SetRange(m_nMin, m_nMax);
    m_box.SetDP(0);
    m_box.SetUseInnerMinMax(1);
    m_box.SetValue(m_nSeconds);
    m_box.EnableWindow(m_nOn != 0);
}

BOOL CWizardCycleBox::OnCommand(CWnd* pPage, WPARAM wParam)
{
    if (LOWORD(wParam) != (UINT)m_nCheck || HIWORD(wParam) != BN_CLICKED)
        return FALSE;
    m_nOn = GetBoxCheck(pPage, m_nCheck);
    m_box.EnableWindow(m_nOn != 0);
    return TRUE;
}

void CWizardCycleBox::Exchange(CDataExchange* pDX)
{
    if (!pDX->m_bSaveAndValidate)
        DDX_SpinBox(pDX, m_nEdit, m_box, m_nMin, m_nMax, 0, m_nSeconds);
    else if (m_nOn && m_box.GetSafeHwnd() != NULL)
        m_box.GetValue(m_nSeconds);
    // Skipped while the switch is off, so a number in the disabled box cannot block leaving the
    // page.
    if (m_nOn)
        DDV_MinMaxSpinBox(pDX, m_nEdit, m_box, m_nMin, m_nMax, 0, m_nSeconds);
}

BOOL CWizardCycleBox::ReadSeconds(CWnd* pPage, int& nSeconds)
{
    int nValue = m_nSeconds;
    if (m_box.GetSafeHwnd() != NULL && m_box.GetValue(nValue))
        m_nSeconds = nValue;
    // UpdateData runs the page's whole exchange, so another control's failure also gives FALSE;
    // m_nSeconds has by then already taken the box's value.
    const BOOL bExchanged = m_box.GetSafeHwnd() == NULL || pPage->UpdateData(TRUE);
    if (!m_nOn || !bExchanged)
        return FALSE;
    nSeconds = m_nSeconds;
    return TRUE;
}
