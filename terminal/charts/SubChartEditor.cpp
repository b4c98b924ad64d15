/*
 * Edits the sub-chart indicators of every chart frequency through one set of controls. Load copies
 * the mode data into m_rows, one row per frequency, and ShowRow puts one row on the controls.
 * Before another frequency is shown, StoreShownInto takes the controls back into the row being
 * left; Save finally writes all rows to the mode data. CSubChartParamEditor lays out the three
 * number boxes or the text field to suit the chosen indicator. Attach has to come first, because
 * the other methods use the window and data it sets.
 */
#include "SubChartEditor.h"

#include "KChartSheetPage.h"

#include <stdlib.h>

#include "AppMessages.h"
#include "IndicatorEditorDlg.h"
#include "Lookups.h"
#include "SymbolInputResolver.h"
#include "Utility.h"

namespace {

// The indicators offered per group.
const int kOffered[INDICATOR_GROUP_COUNT] = {20, 6, 28, 9, 16};
const UINT kNoMainChartNoSubChart = 43518;
const int kCompareID = 37;

// The info table of a text indicator (38-40).
int InfoTableOf(int nID)
{
    // Any ID but 38 and 39 ends at table 11, so a caller has to rule out other indicators first,
    // as OnSearch does with its 38 to 40 test.
    return nID == 38 ? 8 : nID == 39 ? 10 : 11;
}

CString InfoDisplayText(int nID, const CString& strCode)
{
    CString strText;
    if (nID == 38)
        GetInfoDisplayNameEx(strText, strCode);
    else
        GetInfoDisplayName(strText, strCode, InfoTableOf(nID));
    return strText;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CSubChartParamEditor

CSubChartParamEditor::CSubChartParamEditor(CSubChartEditor* pPage)
    : m_pPage(pPage), m_nEntry(0), m_nFirstBox(0), m_editors(10)
{
}

// Maps each catalogue position to the handler that lays out its controls. Whole groups are
// entered, not just the part offered in the lists, so a stored position beyond the offered ones
// still finds its handler. Running out of memory gives FALSE, which keeps the editor from becoming
// ready.
BOOL CSubChartParamEditor::Build()
{
    // A page whose window is made again keeps the editors it has.
    if (!m_editors.IsEmpty())
        return TRUE;
    // The order is fixed: GetIndicatorEditorKind returns an index into this array, so its results
    // have to stay within 0 to 2.
    const EditorProc procs[] = {&CSubChartParamEditor::EditNothing, &CSubChartParamEditor::EditNumbers,
                                &CSubChartParamEditor::EditText};
    try
    {
        m_editors.InitHashTable(101);
        for (int g = 0; g < INDICATOR_GROUP_COUNT; ++g)
        {
            const IndicatorGroupInfo* pGroup = GetIndicatorGroup(g);
            for (int i = 0; i < pGroup->nSize; ++i)
                m_editors.SetAt(MakeIndicatorEditorKey(g, i), procs[GetIndicatorEditorKind(pGroup->pIDs[i])]);
        }
    }
    catch (CMemoryException* e)
    {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

BOOL CSubChartParamEditor::HasKey(int nKey) const
{
    EditorProc proc = nullptr;
    return m_editors.Lookup(nKey, proc);
}

// Group and index count from 1 here and from 0 in the keys: group 2, index 3 looks up the key of
// (1, 2). A position without a handler leaves the controls as they were.
void CSubChartParamEditor::Show(int nEntry, int nGroup1, int nIndex1)
{
    EditorProc proc = nullptr;
    if (nEntry < 0 || nEntry >= SUBCHART_ENTRY_COUNT ||
        !m_editors.Lookup(MakeIndicatorEditorKey(nGroup1 - 1, nIndex1 - 1), proc) || proc == nullptr)
        return;
    // The handlers take no entry argument and read these two members instead, so both are set
    // before the call. Entry 1 starts at box 3 and uses boxes 3 to 5.
    m_nEntry = nEntry;
    m_nFirstBox = nEntry * 3;
    (this->*proc)(GetSubChartIndicatorID(nGroup1 - 1, nIndex1 - 1));
}

// Fills v from the parameter set if it has a record for the indicator. Otherwise a scratch entry
// receives the defaults of the chosen frequency and is thrown away, so the mode data stays
// untouched.
void CSubChartParamEditor::GetSetValues(int nID, int v[3])
{
    int nFlag = 0;
    CString strText;
    if (m_pPage->m_params.GetParams(nID, v[0], v[1], v[2], strText, nFlag))
        return;
    // KD, MACD and volume without a record: the frequency's own defaults.
    CIndicatorSetting entry;
    // The scratch entry needs its group base as well as its ID; 2001 belongs to group 1 and the
    // rest are treated as group 0.
    entry.SetID(0, GetSubChartGroupBase(nID == 2001 ? 1 : 0));
    entry.SetID(1, nID);
    CKChartModeData::SetDefaultIndicatorParams(m_pPage->GetChosenRow() + 1, &entry);
    for (int k = 0; k < 3; ++k)
        v[k] = entry.GetParam(k);
}

// Prefers the value stored in the row, but only while the lists still show the row's own group and
// indicator and the value fits the box's range. If the row holds 12 for the indicator on show and
// the range is 1 to 90, 12 appears; once another indicator is chosen, nSetValue appears instead.
// The range has to be set before this call, since it is read back from the box.
void CSubChartParamEditor::ShowValue(int nBox, int nSetValue)
{
    const CSubChartRow& row = m_pPage->m_rows[m_pPage->GetChosenRow()];
    COVSpinBox& box = m_pPage->m_boxes[nBox];
    int nMin = 0, nMax = 0, nDP = 0;
    box.GetRange(nMin, nMax, nDP);
    const int v = row.nParam[nBox];
    const BOOL bSame = row.nGroup[m_nEntry] == m_pPage->GetChosen(CSubChartEditor::IDC_FIRST_GROUP + m_nEntry) &&
                       row.nIndex[m_nEntry] == m_pPage->GetChosen(CSubChartEditor::IDC_FIRST_INDICATOR + m_nEntry);
    box.SetValue(v >= nMin && v <= nMax && bSame ? v : nSetValue);
    box.SetUseInnerMinMax(TRUE);
}

// A box is used only when the indicator has both a label for it and a default row with its range.
void CSubChartParamEditor::EditNumbers(int nID)
{
    const UINT* pLabels = GetIndicatorRowLabels(nID);
    const IndicatorDefaultRow* pRange = FindIndicatorDefaultRow(nID);
    int v[3] = {2, 2, 2};
    GetSetValues(nID, v);
    for (int k = 0; k < 3; ++k)
    {
        const int b = m_nFirstBox + k;
        COVSpinBox& box = m_pPage->m_boxes[b];
        if (pLabels != nullptr && pLabels[k] != 0 && pRange != nullptr)
        {
            m_pPage->SetParamRow(b, LoadResText(pLabels[k]), TRUE);
            box.SetDP(0);
            box.SetRange(pRange->range[k].nMin, pRange->range[k].nMax);
            ShowValue(b, v[k]);
        }
        else
        {
            m_pPage->SetParamRow(b, "", FALSE);
            // An unused box is parked on 2, which lies inside the 1 to 90 that ExchangeBoxes
            // passes for every box, used or not.
            box.SetUseInnerMinMax(FALSE);
            box.SetValue(2);
        }
    }
    m_pPage->ShowTextControls(m_nEntry, FALSE);
}

void CSubChartParamEditor::EditNothing(int nID)
{
    (void)nID;
    for (int k = 0; k < 3; ++k)
    {
        m_pPage->SetParamRow(m_nFirstBox + k, "", FALSE);
        m_pPage->m_boxes[m_nFirstBox + k].SetUseInnerMinMax(FALSE);
        m_pPage->m_boxes[m_nFirstBox + k].SetValue(2);
    }
    m_pPage->ShowTextControls(m_nEntry, FALSE);
}

// Keeps two texts apart: m_strText holds the code that gets stored, while the field shows the
// readable name. Only the comparison symbol can be typed; for the other text indicators the field
// is read-only and OnSearch changes the code.
void CSubChartParamEditor::EditText(int nID)
{
    // Clears the number boxes, but also hides the text controls, so those are shown again
    // afterwards.
    EditNothing(nID);
    m_pPage->ShowTextControls(m_nEntry, TRUE);
    const UINT nField = CSubChartEditor::IDC_FIRST_TEXT + m_nEntry;
    m_pPage->m_pWnd->SendDlgItemMessage(nField, EM_SETREADONLY, nID != kCompareID, 0);
    const CSubChartRow& row = m_pPage->m_rows[m_pPage->GetChosenRow()];
    const CString& strStored = row.strText[m_nEntry];
    CString& strEdited = m_pPage->m_strText[m_nEntry];
    CString strShown;
    if (nID == kCompareID)
    {
        int n1 = 0, n2 = 0, n3 = 0, nFlag = 0;
        CString strSet;
        m_pPage->m_params.GetParams(nID, n1, n2, n3, strSet, nFlag);
        // The row's symbol comes first, then the one from the parameter set. If that has no
        // display text either, its raw text is shown.
        if (GetKChartSymbolText(strStored, strShown))
            strEdited = strStored;
        else
        {
            strEdited = strSet;
            if (!GetKChartSymbolText(strSet, strShown))
                strShown = strSet;
        }
    }
    else
    {
        strEdited = strStored.IsEmpty() ? GetInfoName(InfoTableOf(nID)) : strStored;
        strShown = InfoDisplayText(nID, strEdited);
        // A stored code that yields no name is replaced by the table's own default, in the edited
        // code as well as on screen.
        if (strShown.IsEmpty())
        {
            strEdited = GetInfoName(InfoTableOf(nID));
            strShown = InfoDisplayText(nID, strEdited);
        }
    }
    m_pPage->m_pWnd->SetDlgItemText(nField, strShown);
}

// ---------------------------------------------------------------------------------------------
// CSubChartEditor

CSubChartEditor::CSubChartEditor()
    : m_pWnd(NULL), m_pData(NULL), m_bGuard(FALSE), m_editor(this), m_nExchangeRow(0), m_nShownRow(0),
      m_bEditorsReady(FALSE)
{
    for (int g = 0; g < INDICATOR_GROUP_COUNT; ++g)
        m_nCount[g] = kOffered[g];
    for (int e = 0; e < ENTRY_COUNT; ++e)
        m_nLabelShowType[e] = 0;
    for (int& n : m_nBoxValue)
        n = 2;
}

// Binds the editor to its page and leaves the entries blank. A FALSE result means the handler map
// could not be built; m_bEditorsReady then stays FALSE, Load does nothing and Save succeeds
// without writing.
BOOL CSubChartEditor::Attach(CWnd* pWnd, CKChartModeData* pData, CToolTipCtrl& toolTip)
{
    m_pWnd = pWnd;
    m_pData = pData;
    // Until an indicator lays them out the entries show nothing.
    for (int b = 0; b < ENTRY_COUNT * 3; ++b)
    {
        m_boxes[b].Attach(pWnd, IDC_FIRST_BOX + b);
        m_boxes[b].SetValue(2);
        SetParamRow(b, "", FALSE);
    }
    for (int e = 0; e < ENTRY_COUNT; ++e)
        ShowTextControls(e, FALSE);
    m_bEditorsReady = m_editor.Build();
    if (!m_bEditorsReady)
        return FALSE;
    for (int e = 0; e < ENTRY_COUNT; ++e)
        SetUpKChartSearchButton(pWnd, toolTip, m_btnSearch[e], IDC_FIRST_SEARCH + e);
    return TRUE;
}

// Gives a row index from the frequency list, or failing that from the mode data, where frequency 3
// means row 2. If neither is in range the day row is used, so callers can index m_rows without a
// test of their own.
int CSubChartEditor::GetChosenRow()
{
    const int n = GetChosen(IDC_FREQ);
    if (n >= 0 && n < KCHART_FREQ_COUNT)
        return n;
    const int nFreq = m_pData->GetFreq();
    return nFreq >= 1 && nFreq <= KCHART_FREQ_COUNT ? nFreq - 1 : KCHART_FREQ_DAY - 1;
}

int CSubChartEditor::ChooseCurrentFreq()
{
    if (CComboBox* pList = (CComboBox*)m_pWnd->GetDlgItem(IDC_FREQ))
        pList->SetCurSel(m_pData->GetFreq() - 1);
    return GetChosenRow();
}

BOOL CSubChartEditor::OnCommand(WPARAM wParam, BOOL bFocusGone)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    // The upper bound is inclusive here, unlike in the tests below, because one more check box
    // follows those of the entries. It has a shown flag but no indicator.
    if (nCode == BN_CLICKED && nID >= IDC_FIRST_CHECK && nID <= IDC_FIRST_CHECK + ENTRY_COUNT)
        OnCheck(nID);
    else if (nCode == CBN_SELCHANGE && nID >= IDC_FIRST_GROUP && nID < IDC_FIRST_GROUP + ENTRY_COUNT)
        OnGroupChanged(nID);
    else if (nCode == CBN_SELCHANGE && nID >= IDC_FIRST_INDICATOR && nID < IDC_FIRST_INDICATOR + ENTRY_COUNT)
        OnIndicatorChanged(nID);
    else if (nCode == BN_CLICKED && nID >= IDC_FIRST_SEARCH && nID < IDC_FIRST_SEARCH + ENTRY_COUNT)
        OnSearch(nID);
    else if (nCode == EN_KILLFOCUS && nID >= IDC_FIRST_TEXT && nID < IDC_FIRST_TEXT + ENTRY_COUNT)
        OnTextKillFocus(nID, bFocusGone);
    else if (nCode == CBN_DROPDOWN && nID == IDC_FREQ)
        OnFreqDropDown();
    else if (nCode == CBN_SELCHANGE && nID == IDC_FREQ)
        OnFreqChanged();
    else if (nCode == BN_CLICKED && nID == IDC_APPLY_ALL)
        OnApplyAll();
    else
        return FALSE;
    return TRUE;
}

int CSubChartEditor::GetChosen(UINT nID)
{
    CComboBox* pList = (CComboBox*)m_pWnd->GetDlgItem(nID);
    return pList != NULL ? pList->GetCurSel() : CB_ERR;
}

int CSubChartEditor::GetChosenIndicator(int nEntry)
{
    const int g = GetChosen(IDC_FIRST_GROUP + nEntry), i = GetChosen(IDC_FIRST_INDICATOR + nEntry);
    // A result of 0 means that the group or the indicator has no selection.
    return g < 0 || i < 0 ? 0 : GetSubChartIndicatorID(g, i);
}

void CSubChartEditor::SetParamRow(int nBox, LPCTSTR pszLabel, BOOL bShow)
{
    m_pWnd->SetDlgItemText(IDC_FIRST_LABEL + nBox, pszLabel);
    for (UINT nID : {(UINT)(IDC_FIRST_LABEL + nBox), (UINT)(IDC_FIRST_BOX + nBox), (UINT)(IDC_FIRST_SPIN + nBox)})
        if (CWnd* p = m_pWnd->GetDlgItem(nID))
            p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CSubChartEditor::ShowTextControls(int nEntry, BOOL bShow)
{
    for (UINT nID : {(UINT)(IDC_FIRST_TEXT_LABEL + nEntry), (UINT)(IDC_FIRST_TEXT + nEntry),
                     (UINT)(IDC_FIRST_SEARCH + nEntry)})
        if (CWnd* p = m_pWnd->GetDlgItem(nID))
            p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CSubChartEditor::FillIndicators(int nEntry, int nGroup)
{
    CComboBox* pList = (CComboBox*)m_pWnd->GetDlgItem(IDC_FIRST_INDICATOR + nEntry);
    const IndicatorGroupInfo* pGroup = GetIndicatorGroup(nGroup);
    if (pList == NULL)
        return;
    pList->ResetContent();
    if (pGroup == nullptr)
        return;
    // Strings go in by catalogue order because the position in the list is later used as the index
    // within the group.
    for (int i = 0; i < m_nCount[nGroup] && i < pGroup->nSize; ++i)
        pList->AddString(LoadResText(GetIndicatorNameID(pGroup->pIDs[i])));
}

void CSubChartEditor::RunEditor(int nEntry)
{
    const int g = GetChosen(IDC_FIRST_GROUP + nEntry), i = GetChosen(IDC_FIRST_INDICATOR + nEntry);
    if (g >= 0 && i >= 0)
        m_editor.Show(nEntry, g + 1, i + 1);
}

// Refreshes m_params for a frequency counted from 1. The parameter handlers read their values from
// it, so this comes before any Show or ShowRow for a newly chosen frequency.
void CSubChartEditor::TakeOverlayParams(int nFreq)
{
    m_pData->StoreOverlayParams(nFreq);
    m_params = m_pData->GetParamSet();
}

// Fills the rows by running each frequency through the real controls: the frequency is selected,
// its indicators are laid out and the resulting box values are read back. The number parameters
// therefore come from the parameter set or the defaults, not from the entry itself.
void CSubChartEditor::Load()
{
    if (!m_bEditorsReady)
        return;
    for (CSubChartRow& row : m_rows)
        row.Reset();
    FillKChartFreqList(m_pWnd, IDC_FREQ, m_pData->GetFreq());
    for (int g = 0; g < INDICATOR_GROUP_COUNT; ++g)
        m_nCount[g] = kOffered[g];
    CComboBox* pFreq = (CComboBox*)m_pWnd->GetDlgItem(IDC_FREQ);
    for (int r = 0; r < KCHART_FREQ_COUNT; ++r)
    {
        TakeOverlayParams(r + 1);
        // The handlers find their row through the frequency list, so the list has to point at row
        // r before Show is called.
        if (pFreq != NULL)
            pFreq->SetCurSel(r);
        CSubChartRow& row = m_rows[r];
        for (int e = 0; e <= ENTRY_COUNT; ++e)
        {
            const CIndicatorSetting* pEntry = m_pData->GetIndicator(r + 1, e);
            if (pEntry == NULL)
                continue;
            // The flag is taken for the extra check box too; everything after it belongs to real
            // entries only.
            row.nShown[e] = pEntry->GetSubChart();
            if (e == ENTRY_COUNT)
                continue;
            LocateSubChartIndicator(pEntry->GetID(1), row.nGroup[e], row.nIndex[e]);
            row.nLabelShowType[e] = pEntry->GetLabelShowType();
            // Show has to run before GetValue, or the boxes would still hold the values of the
            // entry loaded before.
            m_editor.Show(e, row.nGroup[e] + 1, row.nIndex[e] + 1);
            for (int k = 0; k < 3; ++k)
                m_boxes[3 * e + k].GetValue(row.nParam[3 * e + k]);
            row.strText[e] = pEntry->GetTextParam();
        }
    }
    if (pFreq != NULL)
        pFreq->SetCurSel(m_pData->GetFreq() - 1);
    // The loop leaves the parameter set at the last frequency, so it is taken again for the one
    // about to be shown.
    m_nShownRow = m_nExchangeRow = GetChosenRow();
    TakeOverlayParams(m_nShownRow + 1);
    ShowRow(m_nShownRow);
}

// Expects the frequency list to stand on nRow already. Within an entry the group, the indicator
// list and its selection are set before RunEditor, because ShowValue compares the lists with the
// row to decide whether the stored parameters apply.
void CSubChartEditor::ShowRow(int nRow)
{
    const CSubChartRow& row = m_rows[nRow];
    for (int e = 0; e <= ENTRY_COUNT; ++e)
        m_pWnd->CheckDlgButton(IDC_FIRST_CHECK + e, row.nShown[e] ? BST_CHECKED : BST_UNCHECKED);
    for (int e = 0; e < ENTRY_COUNT; ++e)
    {
        if (CComboBox* pGroups = (CComboBox*)m_pWnd->GetDlgItem(IDC_FIRST_GROUP + e))
        {
            pGroups->ResetContent();
            for (int g = 0; g < INDICATOR_GROUP_COUNT; ++g)
                pGroups->AddString(LoadResText(GetIndicatorGroup(g)->nCaptionID));
            pGroups->SetCurSel(row.nGroup[e]);
        }
        FillIndicators(e, row.nGroup[e]);
        if (CComboBox* pList = (CComboBox*)m_pWnd->GetDlgItem(IDC_FIRST_INDICATOR + e))
            pList->SetCurSel(row.nIndex[e]);
        m_nLabelShowType[e] = row.nLabelShowType[e];
        RunEditor(e);
    }
}

// Reads the boxes through MFC's data exchange outside DoDataExchange. A failed exchange throws
// CUserException, which becomes a FALSE result here.
BOOL CSubChartEditor::ExchangeBoxes()
{
    try
    {
        CDataExchange dx(m_pWnd, TRUE);
        for (int e = 0; e < ENTRY_COUNT; ++e)
        {
            for (int k = 0; k < 3; ++k)
                DDX_SpinBox(&dx, IDC_FIRST_BOX + 3 * e + k, m_boxes[3 * e + k], 1, 90, 0, m_nBoxValue[3 * e + k]);
            // An unchecked entry is still read, but its values skip the range validation.
            if (m_pWnd->IsDlgButtonChecked(IDC_FIRST_CHECK + e) != BST_CHECKED)
                continue;
            // The second period of MACD, 3-6 bias and MA-Osc is not shorter than the first.
            const int nID = GetChosenIndicator(e);
            if (nID == 1004 || nID == 1008 || nID == 1009)
            {
                int nMin = 0, nMax = 0, nDP = 0;
                m_boxes[3 * e + 1].GetRange(nMin, nMax, nDP);
                // With 12 in the first box, the second box gets 12 as its minimum before the
                // validation below.
                m_boxes[3 * e + 1].SetRange(m_nBoxValue[3 * e], nMax);
            }
            for (int k = 0; k < 3; ++k)
                DDV_MinMaxSpinBox(&dx, IDC_FIRST_BOX + 3 * e + k, m_boxes[3 * e + k], 1, 90, 0, m_nBoxValue[3 * e + k]);
        }
    }
    catch (CUserException* e)
    {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

// Field and code change together and only on success, so an unresolved symbol leaves m_strText at
// its last accepted value.
BOOL CSubChartEditor::ResolveCompare(int nEntry, const CString& strText)
{
    if (nEntry < 0 || nEntry >= ENTRY_COUNT)
        return FALSE;
    CString strID, strShown;
    if (!ResolveKChartSymbol(m_pWnd, strText, strID, strShown))
        return FALSE;
    m_pWnd->SetDlgItemText(IDC_FIRST_TEXT + nEntry, strShown);
    m_strText[nEntry] = strID;
    return TRUE;
}

// Passes an unchecked entry without looking at its text. Empty text is accepted only when
// bEmptyAllowed is set, as on leaving the field; storing demands a symbol. On failure the focus
// returns to the field.
BOOL CSubChartEditor::CheckSymbol(int nEntry, BOOL bEmptyAllowed)
{
    if (nEntry < 0 || nEntry >= ENTRY_COUNT)
        return FALSE;
    if (m_pWnd->IsDlgButtonChecked(IDC_FIRST_CHECK + nEntry) != BST_CHECKED)
        return TRUE;
    CString strText;
    m_pWnd->GetDlgItemText(IDC_FIRST_TEXT + nEntry, strText);
    if (strText.IsEmpty() && bEmptyAllowed)
        return TRUE;
    if (ResolveCompare(nEntry, strText))
        return TRUE;
    if (CWnd* p = m_pWnd->GetDlgItem(IDC_FIRST_TEXT + nEntry))
        p->SetFocus();
    return FALSE;
}

BOOL CSubChartEditor::CheckSymbols()
{
    for (int e = 0; e < ENTRY_COUNT; ++e)
        if (GetChosenIndicator(e) == kCompareID && !CheckSymbol(e, FALSE))
            return FALSE;
    return TRUE;
}

// The target row is passed in because, during a frequency change, the list already points at the
// new row while the controls still show the old one.
BOOL CSubChartEditor::StoreShownInto(int nRow)
{
    m_nExchangeRow = GetChosenRow();
    CSubChartRow& row = m_rows[nRow];
    for (int e = 0; e < ENTRY_COUNT; ++e)
    {
        row.nGroup[e] = GetChosen(IDC_FIRST_GROUP + e);
        row.nIndex[e] = GetChosen(IDC_FIRST_INDICATOR + e);
        row.nLabelShowType[e] = m_nLabelShowType[e];
        for (int k = 0; k < 3; ++k)
            m_boxes[3 * e + k].GetValue(row.nParam[3 * e + k]);
        // A hidden entry keeps the text it had, and its symbol is not checked.
        if (!row.nShown[e])
            continue;
        if (GetChosenIndicator(e) == kCompareID && !CheckSymbol(e, FALSE))
            return FALSE;
        row.strText[e] = m_strText[e];
    }
    return TRUE;
}

void CSubChartEditor::OnCheck(UINT nID)
{
    // Ticks go into the row at once; StoreShownInto reads these flags rather than setting them.
    m_rows[GetChosenRow()].nShown[nID - IDC_FIRST_CHECK] = m_pWnd->IsDlgButtonChecked(nID) == BST_CHECKED ? 1 : 0;
}

void CSubChartEditor::OnGroupChanged(UINT nID)
{
    const int e = (int)(nID - IDC_FIRST_GROUP);
    FillIndicators(e, GetChosen(nID));
    // Selecting from code sends no CBN_SELCHANGE, so the editor for the first indicator is run by
    // hand.
    if (CComboBox* pList = (CComboBox*)m_pWnd->GetDlgItem(IDC_FIRST_INDICATOR + e))
        pList->SetCurSel(0);
    RunEditor(e);
}

void CSubChartEditor::OnIndicatorChanged(UINT nID)
{
    RunEditor((int)(nID - IDC_FIRST_INDICATOR));
}

void CSubChartEditor::OnSearch(UINT nID)
{
    const int e = (int)(nID - IDC_FIRST_SEARCH);
    const int nIndicator = GetChosenIndicator(e);
    if (nIndicator == kCompareID)
    {
        ResolveCompare(e, CString());
        return;
    }
    ISymbolInputResolver* pInput = GetSymbolInputResolver();
    if (nIndicator < 38 || nIndicator > 40 || pInput == NULL)
        return;
    CString strCode, strOut2, strOut3;
    // Indicators 38 to 40 become search kinds 0 to 2. A search that fails or returns no code
    // leaves the entry alone.
    if (!pInput->SearchIndicator(nIndicator - 38, m_pWnd, m_strText[e], strCode, strOut2, strOut3) || strCode.IsEmpty())
        return;
    CString strText;
    GetInfoDisplayName(strText, strCode, InfoTableOf(nIndicator));
    m_pWnd->SetDlgItemText(IDC_FIRST_TEXT + e, strText);
    m_strText[e] = strCode;
    if (nIndicator == 40)
        m_nLabelShowType[e] = atoi(strOut3);
}

void CSubChartEditor::OnTextKillFocus(UINT nID, BOOL bFocusGone)
{
    const int e = (int)(nID - IDC_FIRST_TEXT);
    // The guard covers cancelling, saving and the Enter key, where a check on losing focus would
    // come at the wrong moment or twice.
    if (GetChosenIndicator(e) != kCompareID || m_bGuard || bFocusGone)
        return;
    CheckSymbol(e, TRUE);
}

// Resolves the comparison symbol when Enter is pressed in its field and swallows the key, even if
// the symbol is refused, so the dialog does not act on it as well.
BOOL CSubChartEditor::TranslateEnter(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
        for (int e = 0; e < ENTRY_COUNT; ++e)
        {
            CWnd* pField = m_pWnd->GetDlgItem(IDC_FIRST_TEXT + e);
            if (pField == NULL || pMsg->hwnd != pField->GetSafeHwnd() || GetChosenIndicator(e) != kCompareID)
                continue;
            CString strText;
            pField->GetWindowText(strText);
            m_bGuard = TRUE;
            ResolveCompare(e, strText);
            m_bGuard = FALSE;
            return TRUE;
        }
    return FALSE;
}

void CSubChartEditor::OnFreqDropDown()
{
    // Noted as the list opens, because by the time a selection change arrives the old position is
    // gone.
    m_nShownRow = GetChosenRow();
}

void CSubChartEditor::OnFreqChanged()
{
    const int nRow = GetChosenRow();
    if (nRow == m_nShownRow)
        return;
    // Symbols are checked before the old row is written. If any step refuses, the list goes back
    // to the row still on the controls. Moving from row 2 to row 5 stores into row 2, takes the
    // parameters of frequency 6 and then shows row 5.
    if (!ExchangeBoxes() || !CheckSymbols() || !StoreShownInto(m_nShownRow))
    {
        if (CComboBox* pList = (CComboBox*)m_pWnd->GetDlgItem(IDC_FREQ))
            pList->SetCurSel(m_nShownRow);
        return;
    }
    TakeOverlayParams(nRow + 1);
    ShowRow(nRow);
    m_nShownRow = nRow;
}

void CSubChartEditor::OnApplyAll()
{
    const int nRow = GetChosenRow();
    if (!ExchangeBoxes() || !StoreShownInto(nRow))
        return;
    // Copies the whole row, ticks included, in memory only; the mode data changes when Save runs.
    for (int r = 0; r < KCHART_FREQ_COUNT; ++r)
        if (r != nRow)
            m_rows[r] = m_rows[nRow];
}

void CSubChartEditor::ShowCurrentFreq()
{
    m_nShownRow = m_nExchangeRow = ChooseCurrentFreq();
    ShowRow(m_nShownRow);
}

BOOL CSubChartEditor::StoreAndSave()
{
    if (!ExchangeBoxes() || !StoreShownInto(GetChosenRow()))
        return FALSE;
    // Keeps focus changes during the save from starting another symbol check.
    m_bGuard = TRUE;
    const BOOL bSaved = Save();
    m_bGuard = FALSE;
    return bSaved;
}

BOOL CSubChartEditor::Save()
{
    if (!m_bEditorsReady)
        return TRUE;
    const int nChosen = GetChosenRow();
    if (!ExchangeBoxes() || !StoreShownInto(nChosen))
        return FALSE;
    for (int r = 0; r < KCHART_FREQ_COUNT; ++r)
    {
        CSubChartRow& row = m_rows[r];
        for (int e = 0; e <= ENTRY_COUNT; ++e)
        {
            CIndicatorSetting* pEntry = m_pData->GetIndicator(r + 1, e);
            if (pEntry == NULL)
                continue;
            pEntry->SetSubChart(row.nShown[e]);
            // A hidden entry has only its flag written, so its earlier indicator and parameters
            // survive in the mode data.
            if (!row.nShown[e] || e == ENTRY_COUNT)
                continue;
            // A position outside the catalogue keeps the entry's indicator.
            const int nID = GetSubChartIndicatorID(row.nGroup[e], row.nIndex[e]);
            // An unknown group yields 1001 instead of 0, hence the separate test for a negative
            // group.
            if (nID == 0 || row.nGroup[e] < 0)
                continue;
            pEntry->SetID(0, GetSubChartGroupBase(row.nGroup[e]));
            pEntry->SetID(1, nID);
            for (int k = 0; k < 3; ++k)
                pEntry->SetParam(k, row.nParam[3 * e + k]);
            switch (nID)
            {
            case kCompareID:
                if (r == nChosen && row.strText[e] != m_strText[e])
                    row.strText[e] = m_strText[e];
                pEntry->SetTextParam(row.strText[e]);
                break;
            case 38:
            case 39:
                pEntry->SetTextParam(row.strText[e]);
                break;
            case 40:
                pEntry->SetTextParam(row.strText[e]);
                pEntry->SetLabelShowType(row.nLabelShowType[e]);
                break;
            default:
                // Cleared so that no text from an earlier text indicator stays with a numeric one.
                pEntry->SetTextParam(CString());
                break;
            }
        }
    }
    const CChartPanelSetting* pPanel = m_pData->GetPanel(m_pData->GetFreq());
    if (pPanel != NULL && pPanel->GetType() == 5)
    {
        BOOL bAny = FALSE;
        // The extra check box at ENTRY_COUNT does not count: with this panel type at least one
        // real entry has to be ticked.
        for (int e = 0; e < ENTRY_COUNT; ++e)
            bAny = bAny || m_pWnd->IsDlgButtonChecked(IDC_FIRST_CHECK + e) == BST_CHECKED;
        if (!bAny)
        {
            ShowMessageId(m_pWnd, kNoMainChartNoSubChart, 0);
            return FALSE;
        }
    }
    return TRUE;
}
