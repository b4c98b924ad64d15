/*
 * Provides the shared tables of indicator groups, ids and row labels, and the base dialog that
 * edits one indicator's values. A group number and a position in that group form a key, and the
 * key finds the editor method that lays out the controls: up to three number rows, a symbol row,
 * or neither. RegisterEditors and InitControls have to run before RunEditor, which otherwise finds
 * no editor or works on unattached spin controls. Editors take their start values from m_scratch;
 * the number rows come back through the dialog data exchange, while the symbol code is kept in
 * m_strText beside the edit control, which shows only its display text.
 */
#include "IndicatorEditorDlg.h"

#include "KChartModeData.h"
#include "Lookups.h"
#include "SymbolInputResolver.h"

#include <stdlib.h>

namespace {

const int kTechIDs[] = {1001, 1002, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010,
                        1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020};
const int kVolumeIDs[] = {2001, 2002, 2003, 2004, 2005, 2006};
const int kSymbolIDs[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 27, 28, 29, 30,
                          36, 37, 38, 39, 40};
// The pairs after the offered ones are in the lists but not offered.
const int kMarketIDs[] = {10, 11, 22, 23, 24, 25, 26, 34, 35, 101, 102, 103, 104, 105, 106, 107};
const int kOptionIDs[] = {31, 32, 33, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212, 213, 214};

// The size comes from the array, but the offered count is typed by hand and must follow any change
// to the ids. It may not exceed the size: kOptionIDs has 17 ids with 16 offered, so 214 is known
// but not offered.
#define GROUP(code, caption, offered, ids) {code, caption, offered, (int)(sizeof(ids) / sizeof(ids[0])), ids}
// The position in this table is the group number. IndicatorGroupOfCode returns these positions as
// literals and the editor keys are built from them, so reordering the rows means changing that
// function too.
const IndicatorGroupInfo kGroups[INDICATOR_GROUP_COUNT] = {
    GROUP(1000, 44100, 20, kTechIDs),  GROUP(2000, 44121, 6, kVolumeIDs), GROUP(0, 44128, 28, kSymbolIDs),
    GROUP(100, 44190, 9, kMarketIDs), GROUP(200, 44191, 16, kOptionIDs),
};
#undef GROUP

// Row labels.
enum
{
    IDS_DAYS = 44070,
    IDS_DAYS1 = 44071,
    IDS_DAYS2 = 44072,
    IDS_DAYS3 = 44073,
    IDS_DIF_SHORT = 44074,
    IDS_DIF_LONG = 44075,
    IDS_MACD_DAYS = 44076,
    IDS_MA1 = 44077,
    IDS_MA2 = 44078,
    IDS_NO_PARAMS = 47413,
    IDS_SYMBOL_SEARCH = 43610,
};

// The label strings of the numeric editors' rows (0 ends).
struct NumericRows
{
    int nID;
    UINT nLabel[3];
};
// Being listed here is what gives an indicator the numeric editor, see GetIndicatorEditorKind.
// 1017, 1018 and 1019 have no row and so get the generic one.
const NumericRows kNumericRows[] = {
    {1001, {IDS_DAYS1, IDS_DAYS2, 0}},
    {1002, {IDS_DAYS, 0, 0}},
    {1003, {IDS_DAYS, 0, 0}},
    {1004, {IDS_DIF_SHORT, IDS_DIF_LONG, IDS_MACD_DAYS}},
    {1005, {IDS_DAYS, 0, 0}},
    {1006, {IDS_DAYS, 0, 0}},
    {1007, {IDS_DAYS1, IDS_DAYS2, IDS_DAYS3}},
    {1008, {IDS_DAYS1, IDS_DAYS2, 0}},
    {1009, {IDS_DAYS1, IDS_DAYS2, 0}},
    {1010, {IDS_DAYS, 0, 0}},
    {1011, {IDS_DAYS, 0, 0}},
    {1012, {IDS_DAYS1, IDS_DAYS2, IDS_DAYS3}},
    {1013, {IDS_DAYS, 0, 0}},
    {1014, {IDS_DAYS, 0, 0}},
    {1015, {IDS_DAYS1, IDS_DAYS2, 0}},
    {1016, {IDS_DAYS, 0, 0}},
    {1020, {IDS_DAYS, 0, 0}},
    {24, {IDS_DAYS, 0, 0}},
    {25, {IDS_DAYS, 0, 0}},
    {2001, {IDS_MA1, IDS_MA2, 0}},
    {2005, {IDS_DAYS, 0, 0}},
};

const NumericRows* FindNumericRows(int nID)
{
    for (const NumericRows& r : kNumericRows)
        if (r.nID == nID)
            return &r;
    return nullptr;
}

CString LoadText(UINT nID)
{
    CString str;
    if (nID != 0)
        str.LoadString(nID);
    return str;
}

} // namespace

const IndicatorGroupInfo* GetIndicatorGroup(int nGroup)
{
    return nGroup >= 0 && nGroup < INDICATOR_GROUP_COUNT ? &kGroups[nGroup] : nullptr;
}

// Every code without a case lands in group 4, not just its own code 200, so the result is a valid
// group number for any input.
int IndicatorGroupOfCode(int nCode)
{
    switch (nCode)
    {
    case 1000: return 0;
    case 2000: return 1;
    case 0: return 2;
    case 100: return 3;
    default: return 4;
    }
}

// Searches only the offered ids, which stand first in the array. An id from the tail, such as 101
// in group 3, gives -1 just like an unknown one.
int FindIndicatorInGroup(int nGroup, int nID)
{
    const IndicatorGroupInfo* pGroup = GetIndicatorGroup(nGroup);
    if (pGroup == nullptr)
        return -1;
    for (int i = 0; i < pGroup->nOffered; i++)
        if (pGroup->pIDs[i] == nID)
            return i;
    return -1;
}

// The result points into the static table, so the caller must not free it. It is null for
// indicators without number rows.
const UINT* GetIndicatorRowLabels(int nID)
{
    const NumericRows* pRows = FindNumericRows(nID);
    return pRows != nullptr ? pRows->nLabel : nullptr;
}

// Joins the two one-based numbers as decimal digits: group 0, position 9 gives "110" and so 110.
// Keys stay unique only while the group number plus one is a single digit; a group 10 at position
// 0 would give 111, the same as group 0 at position 10.
int MakeIndicatorEditorKey(int nGroup, int nIndex)
{
    CString strKey;
    strKey.Format("%d%d", nGroup + 1, nIndex + 1);
    return atoi(strKey);
}

// The result indexes the procs array in RegisterEditors: 0 generic, 1 numeric, 2 text. The two
// must keep the same order.
int GetIndicatorEditorKind(int nID)
{
    if (FindNumericRows(nID) != nullptr)
        return 1;
    return nID >= 37 && nID <= 40 ? 2 : 0;
}

// Each id range maps onto a run of consecutive string ids, with the group captions lying between
// the runs. Id 1 gives 44129 because 44128 is the caption of group 2, and id 40 gives 44168, right
// before 44169 for id 201. 0 means the id has no name.
UINT GetIndicatorNameID(int nID)
{
    if (nID >= 1001 && nID <= 1020)
        return 44101 + (nID - 1001);
    if (nID >= 2001 && nID <= 2006)
        return 44122 + (nID - 2001);
    if (nID >= 1 && nID <= 40)
        return 44128 + nID;
    if (nID >= 101 && nID <= 107)
        return 44183 + (nID - 101);
    if (nID >= 201 && nID <= 214)
        return 44169 + (nID - 201);
    return 0;
}

BEGIN_MESSAGE_MAP(CIndicatorEditorDlg, CDialog)
    ON_WM_PAINT()
    ON_BN_CLICKED(IDC_SYMBOL_BUTTON, OnSymbolButton)
    ON_EN_KILLFOCUS(IDC_SYMBOL_EDIT, OnSymbolKillFocus)
END_MESSAGE_MAP()

CIndicatorEditorDlg::CIndicatorEditorDlg(UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_nFuturesNo(0), m_editors(10), m_bCheckFocus(TRUE), m_bEditorsReady(FALSE)
{
    // The map's hash table has to be sized while the map is still empty, so this precedes
    // RegisterEditors.
    m_editors.InitHashTable(17);
    for (int i = 0; i < ROW_COUNT; i++)
        m_nValue[i] = 2;
}

CIndicatorEditorDlg::~CIndicatorEditorDlg() {}

// Decides how the symbol row reacts to the button, the Enter key and a loss of focus. Here it is
// the entry's own indicator; CIndicatorSelectDlg has its own version that answers with the list's
// selection.
int CIndicatorEditorDlg::GetSymbolRowID() const
{
    return m_entry.GetID(1);
}

// Fills the map for all ids of each group, the ones not offered included. Adding to the map can
// throw when memory runs out; the MFC exception is deleted here and the caller gets FALSE.
BOOL CIndicatorEditorDlg::RegisterEditors()
{
    try
    {
        for (int g = 0; g < INDICATOR_GROUP_COUNT; g++)
        {
            const IndicatorGroupInfo& group = kGroups[g];
            for (int i = 0; i < group.nSize; i++)
            {
                const EditorProc procs[] = {&CIndicatorEditorDlg::EditGeneric, &CIndicatorEditorDlg::EditNumeric,
                                            &CIndicatorEditorDlg::EditText};
                m_editors.SetAt(MakeIndicatorEditorKey(g, i), procs[GetIndicatorEditorKind(group.pIDs[i])]);
            }
        }
    }
    catch (CMemoryException* e)
    {
        e->Delete();
        return FALSE;
    }
    m_bEditorsReady = TRUE;
    return TRUE;
}

// Does nothing for an unknown group, a position outside the group or a key without an editor. The
// position counts within the group, not within the whole list.
void CIndicatorEditorDlg::RunEditor(int nGroup, int nPos)
{
    const IndicatorGroupInfo* pGroup = GetIndicatorGroup(nGroup);
    if (pGroup == nullptr || nPos < 0 || nPos >= pGroup->nSize)
        return;
    EditorProc proc = nullptr;
    if (!m_editors.Lookup(MakeIndicatorEditorKey(nGroup, nPos), proc) || proc == nullptr)
        return;
    (this->*proc)(pGroup->pIDs[nPos], 0);
}

void CIndicatorEditorDlg::InitControls()
{
    // Row i uses the control ids IDC_PARAM_LABEL, IDC_PARAM_EDIT and IDC_PARAM_SPIN plus i, so
    // each of these has to be a consecutive run in the dialog resource.
    for (int i = 0; i < ROW_COUNT; i++)
        m_spin[i].Attach(this, IDC_PARAM_EDIT + i);
    if (m_toolTip.GetSafeHwnd() == NULL)
        m_toolTip.Create(this);
    // A window can be subclassed by only one CWnd object, so the handle checks let a repeated call
    // pass without a second attempt.
    CWnd* pButton = GetDlgItem(IDC_SYMBOL_BUTTON);
    if (pButton != NULL && m_button.GetSafeHwnd() == NULL && m_button.SubclassDlgItem(IDC_SYMBOL_BUTTON, this))
    {
        if (m_toolTip.GetSafeHwnd() != NULL)
            m_toolTip.AddTool(&m_button, LoadText(IDS_SYMBOL_SEARCH));
        m_button.SetBitmap(55, 16, 16, 2, RGB(192, 192, 192));
    }
}

// ---- Row operations

void CIndicatorEditorDlg::ShowRow(int i, LPCTSTR pszLabel, BOOL bShow)
{
    if (i < 0 || i >= ROW_COUNT)
        return;
    SetDlgItemText(IDC_PARAM_LABEL + i, pszLabel != NULL ? pszLabel : "");
    const int nCmd = bShow ? SW_SHOW : SW_HIDE;
    const UINT ids[] = {(UINT)(IDC_PARAM_LABEL + i), (UINT)(IDC_PARAM_EDIT + i), (UINT)(IDC_PARAM_SPIN + i)};
    for (UINT nID : ids)
        if (CWnd* p = GetDlgItem(nID))
            p->ShowWindow(nCmd);
}

void CIndicatorEditorDlg::SetRowRange(int i, int nMin, int nMax)
{
    if (i >= 0 && i < ROW_COUNT)
        m_spin[i].SetRange(nMin, nMax);
}

void CIndicatorEditorDlg::ActivateRow(int i, int nValue)
{
    if (i < 0 || i >= ROW_COUNT)
        return;
    m_spin[i].SetValue(nValue);
    m_spin[i].SetUseInnerMinMax(TRUE);
}

// The 2 is a stand-by value for a row out of use. DoDataExchange validates hidden rows as well,
// and 2 lies inside its range of 1 to 90, so a hidden row can't block OK.
void CIndicatorEditorDlg::DeactivateRow(int i)
{
    if (i < 0 || i >= ROW_COUNT)
        return;
    m_spin[i].SetUseInnerMinMax(FALSE);
    m_spin[i].SetValue(2);
}

void CIndicatorEditorDlg::HideAllRows()
{
    for (int i = 0; i < ROW_COUNT; i++)
    {
        ShowRow(i, "", FALSE);
        DeactivateRow(i);
    }
}

void CIndicatorEditorDlg::ShowSymbolRow(BOOL bShow)
{
    const UINT ids[] = {IDC_SYMBOL_LABEL, IDC_SYMBOL_EDIT, IDC_SYMBOL_BUTTON, IDC_SYMBOL_KEY};
    for (UINT nID : ids)
        if (CWnd* p = GetDlgItem(nID))
            p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

void CIndicatorEditorDlg::SetSymbolReadOnly(BOOL bReadOnly)
{
    if (CWnd* p = GetDlgItem(IDC_SYMBOL_EDIT))
        p->SendMessage(EM_SETREADONLY, bReadOnly, 0);
}

// ---- Editors

void CIndicatorEditorDlg::EditNumeric(int nID, int nFirstRow)
{
    const NumericRows* pRows = FindNumericRows(nID);
    const IndicatorDefaultRow* pRange = FindIndicatorDefaultRow(nID);
    if (pRows == nullptr)
        return;
    int v[3] = {m_nValue[0], m_nValue[1], m_nValue[2]};
    int nFlag = 0;
    CString strText;
    // Values remembered in m_scratch win. Only when it has none for this indicator is the fallback
    // asked, and the base version of that leaves v as it is.
    if (!m_scratch.GetParams(nID, v[0], v[1], v[2], strText, nFlag))
        GetFallbackParams(nID, v);
    for (int i = 0; i + nFirstRow < ROW_COUNT; i++)
    {
        const int nRow = i + nFirstRow;
        // The test i < 3 comes first because it keeps the index inside nLabel and v.
        if (i < 3 && pRows->nLabel[i] != 0)
        {
            ShowRow(nRow, LoadText(pRows->nLabel[i]), TRUE);
            if (pRange != nullptr)
                SetRowRange(nRow, pRange->range[i].nMin, pRange->range[i].nMax);
            ActivateRow(nRow, v[i]);
        }
        else
        {
            ShowRow(nRow, "", FALSE);
            DeactivateRow(nRow);
        }
    }
    ShowSymbolRow(FALSE);
}

void CIndicatorEditorDlg::GetFallbackParams(int nID, int v[3])
{
    (void)nID;
    (void)v;
}

// Only 37 accepts typing. For 38 to 40 the edit is read-only and the code changes through the
// search button.
void CIndicatorEditorDlg::EditText(int nID, int nFirstRow)
{
    (void)nFirstRow;
    HideAllRows();
    ShowSymbolRow(TRUE);
    SetSymbolReadOnly(nID != 37);
    int n1 = 0, n2 = 0, n3 = 0, nFlag = 0;
    CString strText;
    m_scratch.GetParams(nID, n1, n2, n3, strText, nFlag);
    // The result of GetParams isn't checked, as an empty text covers that case: 38, 39 and 40 then
    // start with the name for 8, 10 or 11, while 37 stays empty.
    if (strText.IsEmpty() && nID != 37)
        strText = GetInfoName(nID == 38 ? 8 : nID == 39 ? 10 : 11);
    m_strText = strText;
    SetDlgItemText(IDC_SYMBOL_EDIT, GetDisplayText(nID, strText));
}

void CIndicatorEditorDlg::EditGeneric(int nID, int nFirstRow)
{
    (void)nID;
    (void)nFirstRow;
    HideAllRows();
    ShowSymbolRow(FALSE);
    // HideAllRows has just blanked and hidden the first label, so the message has to be set and
    // shown after it.
    if (IsParamDialog())
    {
        SetDlgItemText(IDC_PARAM_LABEL, LoadText(IDS_NO_PARAMS));
        if (CWnd* p = GetDlgItem(IDC_PARAM_LABEL))
            p->ShowWindow(SW_SHOW);
    }
}

// ---- Symbol row

CString CIndicatorEditorDlg::GetDisplayText(int nID, const CString& strCode) const
{
    CString strShown;
    switch (nID)
    {
    case 37:
    {
        ISymbolInputResolver* pResolver = GetSymbolInputResolver();
        if (pResolver == nullptr || !pResolver->GetDisplayText(strCode, strShown))
            strShown = strCode;
        break;
    }
    case 38: GetInfoDisplayNameEx(strShown, strCode); break;
    case 39: GetInfoDisplayName(strShown, strCode, 10); break;
    case 40: GetInfoDisplayName(strShown, strCode, 11); break;
    default: strShown = strCode; break;
    }
    return strShown;
}

// Both lookups must succeed before anything is changed, so after a failure the edit control and
// m_strText are as they were.
BOOL CIndicatorEditorDlg::ResolveSymbolText(const CString& strText)
{
    ISymbolInputResolver* pResolver = GetSymbolInputResolver();
    CString strSymbol, strShown;
    if (pResolver == nullptr || !pResolver->Resolve(this, strText, strSymbol) ||
        !pResolver->GetDisplayText(strSymbol, strShown))
        return FALSE;
    SetDlgItemText(IDC_SYMBOL_EDIT, strShown);
    m_strText = strSymbol;
    return TRUE;
}

void CIndicatorEditorDlg::OnSymbolButton()
{
    const int nID = GetSymbolRowID();
    if (nID == 37)
    {
        // The button starts the resolver with an empty text rather than with what the edit holds.
        ResolveSymbolText(CString());
        return;
    }
    if (nID < 38 || nID > 40)
        return;
    ISymbolInputResolver* pResolver = GetSymbolInputResolver();
    CString strCode, strOut2, strOut3;
    // The search kinds count from 0, so 38, 39 and 40 become 0, 1 and 2. A search that succeeds
    // but returns no code counts as cancelled.
    if (pResolver == nullptr || !pResolver->SearchIndicator(nID - 38, this, m_strText, strCode, strOut2, strOut3) ||
        strCode.IsEmpty())
        return;
    SetDlgItemText(IDC_SYMBOL_EDIT, GetDisplayText(nID, strCode));
    m_strText = strCode;
    if (nID == 40)
        m_nFuturesNo = atoi(strOut3);
}

void CIndicatorEditorDlg::OnSymbolKillFocus()
{
    if (!m_bCheckFocus || GetSymbolRowID() != 37)
        return;
    // Moving to Cancel must stay possible with an unresolved text; otherwise the focus would be
    // pulled back to the edit each time.
    CWnd* pFocus = GetFocus();
    CWnd* pCancel = GetDlgItem(IDCANCEL);
    if (pFocus != NULL && pCancel != NULL && pFocus->m_hWnd == pCancel->m_hWnd)
        return;
    CString strText;
    GetDlgItemText(IDC_SYMBOL_EDIT, strText);
    if (strText.IsEmpty())
        return;
    if (!ResolveSymbolText(strText))
        if (CWnd* pEdit = GetDlgItem(IDC_SYMBOL_EDIT))
            pEdit->SetFocus();
}

BOOL CIndicatorEditorDlg::PreTranslateMessage(MSG* pMsg)
{
    // Alt+X works like the search button. For system keys wParam is the virtual key code, which is
    // the capital letter whatever the Shift state.
    if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == 'X')
    {
        CWnd* pButton = GetDlgItem(IDC_SYMBOL_BUTTON);
        if (pButton != NULL && pButton->IsWindowEnabled())
        {
            OnSymbolButton();
            return TRUE;
        }
    }
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && GetSymbolRowID() == 37)
    {
        CWnd* pEdit = GetDlgItem(IDC_SYMBOL_EDIT);
        if (pEdit != NULL && pMsg->hwnd == pEdit->m_hWnd)
        {
            CString strText;
            pEdit->GetWindowText(strText);
            // A focus change while the resolver runs would reach OnSymbolKillFocus and resolve the
            // same text again, so that check is off for the call and then gets its former value
            // back.
            const BOOL bCheck = m_bCheckFocus;
            m_bCheckFocus = FALSE;
            ResolveSymbolText(strText);
            m_bCheckFocus = bCheck;
            // Enter is consumed here; passed on, the dialog would treat it as a press of its
            // default button.
            return TRUE;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

// ---- Exchange

void CIndicatorEditorDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int i = 0; i < ROW_COUNT; i++)
    {
        DDX_SpinBox(pDX, IDC_PARAM_EDIT + i, m_spin[i], 1, 90, 0, m_nValue[i]);
        DDV_MinMaxSpinBox(pDX, IDC_PARAM_EDIT + i, m_spin[i], 1, 90, 0, m_nValue[i]);
    }
}

// FALSE means a row failed validation. The OnOK handlers then return without ending the dialog.
BOOL CIndicatorEditorDlg::ExchangeRows()
{
    return UpdateData(TRUE);
}

void CIndicatorEditorDlg::OnPaint()
{
    // Constructing the paint DC validates the window. Without it the update region would remain
    // and WM_PAINT would keep coming.
    CPaintDC dc(this);
}
