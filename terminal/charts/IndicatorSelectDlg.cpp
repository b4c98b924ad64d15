/*
 * Lets the user choose an indicator from a numbered list and edit its values in the same dialog. A
 * list position is translated to a group and a position in it, and that pair selects the base
 * class's editor. When the selection moves, the values of the item left are put into m_scratch, so
 * they are back when the user returns to it. SetEntry comes before the dialog and ApplyEntry after
 * OK; until then only the dialog's own copy changes.
 */
#include "IndicatorSelectDlg.h"

#include "KChartModeData.h"

namespace {
const UINT IDS_NEW_SUBCHART = 47431;
const UINT IDS_CHANGE_SUBCHART = 47432;
} // namespace

BEGIN_MESSAGE_MAP(CIndicatorSelectDlg, CIndicatorEditorDlg)
    ON_LBN_SELCHANGE(IDC_LIST, OnListSelChange)
    ON_MESSAGE(WM_LIST_TYPED, OnListTyped)
END_MESSAGE_MAP()

CIndicatorSelectDlg::CIndicatorSelectDlg(CWnd* pParent)
    : CIndicatorEditorDlg(IDD, pParent), m_pSettings(nullptr), m_nFreq(0), m_nIndex(0), m_nSelected(-1),
      m_nGroupCode(0), m_bNotShown(FALSE)
{
    for (int g = 0; g < INDICATOR_GROUP_COUNT; g++)
    {
        m_nGroupCount[g] = GetIndicatorGroup(g)->nOffered;
        // Each start builds on the group before it. With 20, 6, 28, 9 and 16 offered ids the
        // starts are 0, 20, 26, 54 and 63.
        m_nGroupStart[g] = g == 0 ? 0 : m_nGroupStart[g - 1] + m_nGroupCount[g - 1];
    }
}

CIndicatorSelectDlg::~CIndicatorSelectDlg() {}

void CIndicatorSelectDlg::SetEntry(CKChartModeData& settings, int nIndex)
{
    // The pointer is kept and used by GetFallbackParams, so the settings must outlive the dialog.
    m_pSettings = &settings;
    m_nFreq = settings.GetFreq();
    m_nIndex = nIndex;
    if (const CIndicatorSetting* pEntry = settings.GetIndicator(m_nFreq, nIndex))
        m_entry = *pEntry;
    // An entry that isn't shown yet gets the caption for a new sub-chart.
    m_bNotShown = settings.GetIndicatorSubChart(m_nFreq, nIndex) == 0;
}

void CIndicatorSelectDlg::ApplyEntry(CKChartModeData& settings)
{
    if (CIndicatorSetting* pEntry = settings.GetIndicator(settings.GetFreq(), m_nIndex))
        *pEntry = m_entry;
}

// Goes by m_nSelected and not by the list's current selection. While OnListSelChange runs, the
// list has already moved on and this still names the item being left.
int CIndicatorSelectDlg::GetSelectedID() const
{
    if (m_nSelected < 0 || m_list.GetSafeHwnd() == NULL)
        return -1;
    return (int)m_list.GetItemData(m_nSelected);
}

int CIndicatorSelectDlg::GetSymbolRowID() const
{
    return GetSelectedID();
}

BOOL CIndicatorSelectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!RegisterEditors())
        return FALSE;
    CString strCaption;
    strCaption.LoadString(m_bNotShown ? IDS_NEW_SUBCHART : IDS_CHANGE_SUBCHART);
    SetWindowText(strCaption);
    InitControls();

    if (m_list.GetSafeHwnd() == NULL)
        m_list.SubclassDlgItem(IDC_LIST, this);
    int nNumber = 0;
    for (int g = 0; g < INDICATOR_GROUP_COUNT; g++)
    {
        const IndicatorGroupInfo* pGroup = GetIndicatorGroup(g);
        for (int i = 0; i < m_nGroupCount[g]; i++)
        {
            CString strName, strItem;
            strName.LoadString(GetIndicatorNameID(pGroup->pIDs[i]));
            strItem.Format("%-3d%s%s", ++nNumber, "  ", (LPCTSTR)strName);
            // ShowItem works out the indicator from the position, so the items must stay in the
            // order they are added; a sorting list box would break that.
            const int nItem = m_list.AddString(strItem);
            if (nItem >= 0)
                m_list.SetItemData(nItem, (DWORD_PTR)pGroup->pIDs[i]);
        }
    }

    // Item 0 is used when the entry's indicator isn't in the list. The entry's values are then not
    // loaded, since they belong to another indicator.
    int nItem = 0;
    for (int i = 0; i < m_list.GetCount(); i++)
        if ((int)m_list.GetItemData(i) == m_entry.GetID(1))
        {
            nItem = i;
            for (int k = 0; k < ROW_COUNT; k++)
                m_nValue[k] = m_entry.GetParam(k);
            m_strText = m_entry.GetTextParam();
            m_scratch.SetParams(m_entry.GetID(1), m_nValue[0], m_nValue[1], m_nValue[2], m_strText, m_nFuturesNo);
            break;
        }
    m_nSelected = nItem;
    // SetCurSel sends no selection notice to the parent, so the editor is started by the explicit
    // ShowItem call.
    m_list.SetCurSel(nItem);
    ShowItem(nItem);
    return TRUE;
}

void CIndicatorSelectDlg::ShowItem(int nItem)
{
    if (nItem < 0)
    {
        HideAllRows();
        ShowSymbolRow(FALSE);
        return;
    }
    // The last group starting at or before the item wins. Item 30 lies past 26 but before 54, so
    // it is group 2, position 4, which is id 5.
    int nGroup = 0;
    for (int g = 0; g < INDICATOR_GROUP_COUNT; g++)
        if (m_nGroupStart[g] <= nItem)
            nGroup = g;
    RunEditor(nGroup, nItem - m_nGroupStart[nGroup]);
    m_nGroupCode = GetIndicatorGroup(nGroup)->nCode;
}

void CIndicatorSelectDlg::OnListSelChange()
{
    // The rows still hold the previous item's values here. They must be saved before m_strText is
    // cleared and m_nSelected moves.
    const int nPrevID = GetSelectedID();
    if (nPrevID >= 0)
    {
        int v[ROW_COUNT];
        for (int i = 0; i < ROW_COUNT; i++)
            if (!m_spin[i].GetValue(v[i]))
                v[i] = 2;
        m_scratch.SetParams(nPrevID, v[0], v[1], v[2], m_strText, m_nFuturesNo);
    }
    // Clears what the previous item left, so the next one starts from its own remembered or
    // fallback values.
    for (int i = 0; i < ROW_COUNT; i++)
        m_nValue[i] = 2;
    m_strText.Empty();
    m_nSelected = m_list.GetCurSel();
    if (m_nSelected < 0)
        m_nSelected = -1;
    ShowItem(m_nSelected);
}

LRESULT CIndicatorSelectDlg::OnListTyped(WPARAM, LPARAM)
{
    OnListSelChange();
    return 0;
}

void CIndicatorSelectDlg::GetFallbackParams(int nID, int v[3])
{
    // KD, MACD and volume have their defaults per frequency.
    if (m_pSettings == nullptr || (nID != 1002 && nID != 1004 && nID != 2001))
        return;
    CIndicatorSetting entry;
    // SetDefaultIndicatorParams receives only the frequency and the entry, so the entry has to
    // carry the indicator id.
    entry.SetID(1, nID);
    int n1 = 0, n2 = 0, n3 = 0, nFlag = 0;
    CString strText;
    // The settings' own parameter set comes first; the defaults of the frequency apply only when
    // it has nothing for this indicator.
    if (m_pSettings->GetParamSet().GetParams(nID, n1, n2, n3, strText, nFlag))
    {
        entry.SetParam(0, n1);
        entry.SetParam(1, n2);
        entry.SetParam(2, n3);
    }
    else
        CKChartModeData::SetDefaultIndicatorParams(m_nFreq, &entry);
    for (int i = 0; i < ROW_COUNT; i++)
        v[i] = entry.GetParam(i);
}

void CIndicatorSelectDlg::OnOK()
{
    if (!ExchangeRows())
        return;
    // Without a chosen item the entry keeps its indicator and its values.
    const int nID = GetSelectedID();
    if (nID >= 0)
    {
        // m_nGroupCode was set by ShowItem for the same selection, so the group code and the
        // indicator id belong together.
        m_entry.SetID(0, m_nGroupCode);
        m_entry.SetID(1, nID);
        for (int i = 0; i < ROW_COUNT; i++)
            m_entry.SetParam(i, m_nValue[i]);
        m_entry.SetTextParam(m_strText);
    }
    EndDialog(IDOK);
}
