/*
 * Edits the values of one chart entry whose indicator is already fixed. SetEntry must come before
 * the dialog runs: it copies the entry, OnInitDialog spreads that copy over the rows, and OnOK
 * collects them again. The chart settings change only when the caller then calls ApplyEntry.
 */
#include "IndicatorParamDlg.h"

#include "KChartModeData.h"

namespace {
const UINT IDS_PARAM_TITLE = 47412;
}

CIndicatorParamDlg::CIndicatorParamDlg(CWnd* pParent) : CIndicatorEditorDlg(IDD, pParent), m_nIndex(0) {}

CIndicatorParamDlg::~CIndicatorParamDlg() {}

void CIndicatorParamDlg::SetEntry(CKChartModeData& settings, int nIndex)
{
    if (const CIndicatorSetting* pEntry = settings.GetIndicator(settings.GetFreq(), nIndex))
        m_entry = *pEntry;
    m_nIndex = nIndex;
}

void CIndicatorParamDlg::ApplyEntry(CKChartModeData& settings)
{
    if (CIndicatorSetting* pEntry = settings.GetIndicator(settings.GetFreq(), m_nIndex))
        *pEntry = m_entry;
}

BOOL CIndicatorParamDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The focus is set by hand, so the function ends with FALSE, which tells Windows not to move
    // it.
    GotoDlgCtrl(GetDlgItem(IDC_PARAM_EDIT));
    if (!RegisterEditors())
        return FALSE;
    InitControls();

    for (int i = 0; i < ROW_COUNT; i++)
        m_nValue[i] = m_entry.GetParam(i);
    m_strText = m_entry.GetTextParam();
    // Has to precede RunEditor, because the editors read their start values from m_scratch under
    // this id.
    m_scratch.SetParams(m_entry.GetID(1), m_nValue[0], m_nValue[1], m_nValue[2], m_strText, m_nFuturesNo);

    const int nGroup = IndicatorGroupOfCode(m_entry.GetID(0));
    // Never null, as IndicatorGroupOfCode returns 0 to 4 for any code.
    const IndicatorGroupInfo* pGroup = GetIndicatorGroup(nGroup);
    m_strGroupName.LoadString(pGroup->nCaptionID);
    int nPos = FindIndicatorInGroup(nGroup, m_entry.GetID(1));
    m_strIndicatorName.Empty();
    if (nPos >= 0)
        m_strIndicatorName.LoadString(GetIndicatorNameID(m_entry.GetID(1)));
    else
        nPos = 0;
    RunEditor(nGroup, nPos);

    SetWindowText(m_strGroupName);
    CString strTitle;
    strTitle.LoadString(IDS_PARAM_TITLE);
    SetDlgItemText(IDC_TITLE, m_strIndicatorName + strTitle);
    return FALSE;
}

void CIndicatorParamDlg::OnOK()
{
    if (!ExchangeRows())
        return;
    for (int i = 0; i < ROW_COUNT; i++)
        m_entry.SetParam(i, m_nValue[i]);
    m_entry.SetTextParam(m_strText);
    EndDialog(IDOK);
}
