#include "IndicatorSelectDlg.h"

#include "KChartModeData.h"

CIndicatorSelectDlg::CIndicatorSelectDlg(CWnd* pParent)
    : CIndicatorEditorDlg(IDD, pParent), m_pSettings(nullptr), m_nFreq(0), m_nIndex(0), m_nSelected(-1),
      m_nGroupCode(0), m_bNotShown(FALSE)
{
}
CIndicatorSelectDlg::~CIndicatorSelectDlg() {}

void CIndicatorSelectDlg::SetEntry(CKChartModeData& settings, int nIndex)
{
    m_pSettings = &settings;
    m_nFreq = settings.GetFreq();
    m_nIndex = nIndex;
    CIndicatorSetting* pEntry = settings.GetIndicator(m_nFreq, nIndex);
    if (pEntry)
        m_entry = *pEntry;
    m_bNotShown = settings.GetIndicatorSubChart(m_nFreq, nIndex) == 0;
}

void CIndicatorSelectDlg::ApplyEntry(CKChartModeData& settings)
{
    CIndicatorSetting* pEntry = settings.GetIndicator(settings.GetFreq(), m_nIndex);
    if (pEntry)
        *pEntry = m_entry;
}

BOOL CIndicatorSelectDlg::OnInitDialog() { return CDialog::OnInitDialog(); }
void CIndicatorSelectDlg::OnOK() { CDialog::OnOK(); }
