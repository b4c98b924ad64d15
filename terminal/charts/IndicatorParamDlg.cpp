#include "IndicatorParamDlg.h"

#include "KChartModeData.h"

CIndicatorParamDlg::CIndicatorParamDlg(CWnd* pParent) : CIndicatorEditorDlg(IDD, pParent), m_nIndex(0) {}
CIndicatorParamDlg::~CIndicatorParamDlg() {}

void CIndicatorParamDlg::SetEntry(CKChartModeData& settings, int nIndex)
{
    CIndicatorSetting* pEntry = settings.GetIndicator(settings.GetFreq(), nIndex);
    if (pEntry)
        m_entry = *pEntry;
    m_nIndex = nIndex;
}

void CIndicatorParamDlg::ApplyEntry(CKChartModeData& settings)
{
    CIndicatorSetting* pEntry = settings.GetIndicator(settings.GetFreq(), m_nIndex);
    if (pEntry)
        *pEntry = m_entry;
}

BOOL CIndicatorParamDlg::OnInitDialog() { return CDialog::OnInitDialog(); }
void CIndicatorParamDlg::OnOK() { CDialog::OnOK(); }
