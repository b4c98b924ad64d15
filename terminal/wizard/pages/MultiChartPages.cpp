/*
 * Edits the multi-chart settings on two wizard pages, one for the symbol list and one for the
 * display. On both, LoadFrom fills members from the mode data, LoadFromSettings shows them, and
 * SaveTo writes them back. Check boxes and the chosen list go into members as soon as they change.
 * The spin boxes and the comparison symbol stay in their controls and are collected in SaveTo, so
 * validation works on the controls and not on the members.
 */
#include "MultiChartPages.h"

#include "AppMessages.h"
#include "KChartSheetPage.h"
#include "SheetListName.h"
#include "SheetPageControls.h"
#include "SymbolListRef.h"

namespace {

const int kMode = 12;
const UINT kSeparator = 1146;
const UINT kAskMarkSymbol = 43519;

// Gives NULL for a null pointer or for data of another kind; callers then leave both sides
// untouched.
CMultiChartModeData* MultiOf(CModeData* pData)
{
    return dynamic_cast<CMultiChartModeData*>(pData);
}

} // namespace

// ---- 285: the symbol list.

CMultiChartListPage::CMultiChartListPage()
    : CWizardStepPage(IDD_WIZ_MULTI_LIST, kMode, 1, FALSE, TRUE), m_nListType(-1), m_nLock(0), m_nShowID(1)
{
}

// The list is kept as two parts, its type and its ID string, which are joined again in SaveTo.
void CMultiChartListPage::LoadFrom(CModeData* pData)
{
    CMultiChartModeData* pMulti = MultiOf(pData);
    if (pMulti == NULL)
        return;
    m_nListType = pMulti->GetListID().m_nType;
    pMulti->GetListID().GetListID(m_strListID);
    m_nLock = pMulti->GetLockSymbol();
    m_nShowID = pMulti->GetShowSymbolID();
}

void CMultiChartListPage::ShowListName()
{
    CString strName;
    // When no name is found for the list, the text already in the box stays.
    if (GetPageListName(GetSheetListMgr(), m_nListType, m_strListID, strName))
        SetDlgItemText(IDC_WIZ_MULTI_LISTNAME, strName);
}

void CMultiChartListPage::LoadFromSettings()
{
    // The name box is for display only; the list is changed through the choose button.
    EnableControl(this, IDC_WIZ_MULTI_LISTNAME, FALSE);
    ShowListName();
    SetBoxCheck(this, IDC_WIZ_MULTI_LOCK, m_nLock);
    SetBoxCheck(this, IDC_WIZ_MULTI_SHOWID, m_nShowID);
    BuildStepTab();
}

BOOL CMultiChartListPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    if (HIWORD(wParam) == BN_CLICKED && nID == IDC_WIZ_MULTI_CHOOSELIST)
    {
        // The picker works on a copy that starts at the current list. The members change only when
        // it reports success, so a cancelled choice keeps the old list and name.
        CSymbolListRef ref;
        ref.Set(m_nListType, m_strListID);
        if (PickSheetList(this, GetSheetListMgr(), 1, ref))
        {
            m_nListType = ref.m_nType;
            m_strListID = ref.m_strID;
            ShowListName();
        }
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && nID == IDC_WIZ_MULTI_LOCK)
    {
        m_nLock = GetBoxCheck(this, nID);
        return TRUE;
    }
    if (HIWORD(wParam) == BN_CLICKED && nID == IDC_WIZ_MULTI_SHOWID)
    {
        m_nShowID = GetBoxCheck(this, nID);
        return TRUE;
    }
    return CWizardStepPage::OnCommand(wParam, lParam);
}

void CMultiChartListPage::SaveTo(CModeData* pData)
{
    CMultiChartModeData* pMulti = MultiOf(pData);
    if (pMulti == NULL)
        return;
    CString strText;
    // The reference is built from text in the form type, comma, ID: type 2 with ID "ABC" gives
    // "2,ABC" for Parse.
    strText.Format("%d,%s", m_nListType, (LPCTSTR)m_strListID);
    CSymbolListRef ref;
    ref.Parse(strText);
    pMulti->SetWatchList(ref);
    pMulti->SetLockSymbol(m_nLock);
    pMulti->SetShowSymbolID(m_nShowID);
}

void CMultiChartListPage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}

// ---- 286: the grid, comparison symbol, volume, line width, fonts and rotation.

CMultiChartDisplayPage::CMultiChartDisplayPage()
    : CWizardStepPage(IDD_WIZ_MULTI_DISPLAY, kMode, 2, TRUE, FALSE), m_nCols(3), m_nRows(3), m_nMark(0),
      m_nVolume(0), m_nLineWidth(0), m_nRotate(0), m_nSeconds(3), m_mark(IDC_WIZ_MULTI_MARKID, IDC_WIZ_MULTI_SEARCH)
{
    SetFontRow(1244, 1242, 1243);
    SetSeparators({kSeparator});
}

void CMultiChartDisplayPage::LoadFrom(CModeData* pData)
{
    CMultiChartModeData* pMulti = MultiOf(pData);
    if (pMulti == NULL)
        return;
    m_strMarkID = pMulti->GetMarkID();
    m_nRotate = pMulti->GetCycleMode();
    m_nSeconds = pMulti->GetCycleTime();
    m_nRows = pMulti->GetRows();
    m_nCols = pMulti->GetCols();
    m_nLineWidth = pMulti->GetLineWidth();
    LoadFontSet(*pMulti);
    m_nMark = pMulti->GetMark();
    m_nVolume = pMulti->GetVolChart();
}

// Ties the member controls to the dialog's windows. DoDataExchange and SaveTo test the rows box's
// handle to tell whether this has happened.
void CMultiChartDisplayPage::SetUpPage()
{
    m_mark.Attach(this);
    m_cols.Attach(this, IDC_WIZ_MULTI_COLS);
    m_rows.Attach(this, IDC_WIZ_MULTI_ROWS);
    m_seconds.Attach(this, IDC_WIZ_MULTI_SECONDS);
    if (m_search.SubclassDlgItem(IDC_WIZ_MULTI_SEARCH, this))
        m_search.SetBitmap(55, 16, 16, 2, RGB(192, 192, 192));
    m_lineWidth.SubclassDlgItem(IDC_WIZ_MULTI_LINEWIDTH, this);
}

void CMultiChartDisplayPage::LoadFromSettings()
{
    FillFontRow();
    SetBoxCheck(this, IDC_WIZ_MULTI_ROTATE, m_nRotate);
    // The limits used here, 3 to 180 seconds and 1 to 5 rows or columns, are repeated in
    // DoDataExchange and must be changed in both places.
    m_seconds.SetRange(3, 180);
    m_seconds.SetDP(0);
    m_seconds.SetUseInnerMinMax(1);
    m_seconds.SetValue(m_nSeconds);
    // The seconds can be edited only while rotation is on; OnCommand keeps this in step when the
    // box is clicked.
    m_seconds.EnableWindow(m_nRotate != 0);
    for (COVSpinBox* pBox : {&m_rows, &m_cols})
    {
        pBox->SetRange(1, 5);
        pBox->SetDP(0);
        pBox->SetUseInnerMinMax(1);
    }
    m_rows.SetValue(m_nRows);
    m_cols.SetValue(m_nCols);
    SetBoxCheck(this, IDC_WIZ_MULTI_MARK, m_nMark != 0);
    // A symbol the manager no longer knows is dropped.
    m_mark.Show(m_strMarkID);
    // Reads the ID back after Show, so the member agrees with what the field really holds.
    m_strMarkID = m_mark.GetID();
    SetBoxCheck(this, IDC_WIZ_MULTI_VOLUME, m_nVolume != 0);
    BuildStepTab();
    FillLineWidthList(m_lineWidth, m_nLineWidth);
}

void CMultiChartDisplayPage::DoDataExchange(CDataExchange* pDX)
{
    CWizardStepPage::DoDataExchange(pDX);
    // An exchange that comes before the boxes are attached has no windows to work with, so it
    // stops after the base class.
    if (m_rows.GetSafeHwnd() == NULL)
        return;
    if (!pDX->m_bSaveAndValidate)
    {
        DDX_SpinBox(pDX, IDC_WIZ_MULTI_ROWS, m_rows, 1, 5, 0, m_nRows);
        DDX_SpinBox(pDX, IDC_WIZ_MULTI_COLS, m_cols, 1, 5, 0, m_nCols);
        DDX_SpinBox(pDX, IDC_WIZ_MULTI_SECONDS, m_seconds, 3, 180, 0, m_nSeconds);
    }
    // The values are read into locals that start from the members. A failed range check therefore
    // leaves the members as they were; SaveTo is what stores the new numbers.
    int nRows = m_nRows, nCols = m_nCols, nSeconds = m_nSeconds;
    m_rows.GetValue(nRows);
    m_cols.GetValue(nCols);
    m_seconds.GetValue(nSeconds);
    DDV_MinMaxSpinBox(pDX, IDC_WIZ_MULTI_ROWS, m_rows, 1, 5, 0, nRows);
    DDV_MinMaxSpinBox(pDX, IDC_WIZ_MULTI_COLS, m_cols, 1, 5, 0, nCols);
    // Checked only with rotation on, since otherwise the box is disabled and the user couldn't
    // correct a rejected number.
    if (m_nRotate)
        DDV_MinMaxSpinBox(pDX, IDC_WIZ_MULTI_SECONDS, m_seconds, 3, 180, 0, nSeconds);
}

// The range checks run first, through UpdateData and DoDataExchange. A symbol is required only
// when the mark is ticked: an empty field gets its own message and the focus, and a filled one
// passes only if ResolveField accepts it.
BOOL CMultiChartDisplayPage::ValidatePage()
{
    if (!UpdateData(TRUE))
        return FALSE;
    if (!m_nMark)
        return TRUE;
    if (m_mark.IsEmpty())
    {
        ShowMessageId(this, kAskMarkSymbol);
        GetDlgItem(IDC_WIZ_MULTI_MARKID)->SetFocus();
        return FALSE;
    }
    return m_mark.ResolveField();
}

BOOL CMultiChartDisplayPage::OnKillActive()
{
    // Returning FALSE keeps this page active, so the base class is asked only once the symbol
    // field agrees to be left.
    if (!m_mark.Leave(m_strMarkID))
        return FALSE;
    return CWizardStepPage::OnKillActive();
}

BOOL CMultiChartDisplayPage::PreTranslateMessage(MSG* pMsg)
{
    // The symbol field gets each message first; those it doesn't take go on to the base class.
    return m_mark.Translate(pMsg) || CWizardStepPage::PreTranslateMessage(pMsg);
}

BOOL CMultiChartDisplayPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nCode == EN_KILLFOCUS && nID == IDC_WIZ_MULTI_MARKID)
    {
        m_mark.OnKillFocus();
        return TRUE;
    }
    if (nCode == CBN_SELCHANGE && nID == IDC_WIZ_MULTI_LINEWIDTH)
    {
        // Widths count from 1 and list entries from 0, so index 2 is stored as 3. With no
        // selection the index is -1, and the test keeps the old width instead of storing 0.
        if (m_lineWidth.GetCurSel() >= 0)
            m_nLineWidth = m_lineWidth.GetCurSel() + 1;
        return TRUE;
    }
    if (nCode != BN_CLICKED)
        return CWizardStepPage::OnCommand(wParam, lParam);
    switch (nID)
    {
    case IDC_WIZ_MULTI_SEARCH:
        m_mark.Search();
        return TRUE;
    case IDC_WIZ_MULTI_MARK:
        m_nMark = GetBoxCheck(this, nID);
        return TRUE;
    case IDC_WIZ_MULTI_VOLUME:
        m_nVolume = GetBoxCheck(this, nID);
        return TRUE;
    case IDC_WIZ_MULTI_ROTATE:
        m_nRotate = GetBoxCheck(this, nID);
        m_seconds.EnableWindow(m_nRotate != 0);
        return TRUE;
    default:
        return CWizardStepPage::OnCommand(wParam, lParam);
    }
}

void CMultiChartDisplayPage::SaveTo(CModeData* pData)
{
    CMultiChartModeData* pMulti = MultiOf(pData);
    if (pMulti == NULL)
        return;
    // With the controls present their current contents replace the members. If the page was never
    // opened, the values from LoadFrom are written back.
    if (m_rows.GetSafeHwnd() != NULL)
    {
        m_rows.GetValue(m_nRows);
        m_cols.GetValue(m_nCols);
        m_seconds.GetValue(m_nSeconds);
        m_strMarkID = m_mark.GetID();
    }
    pMulti->SetRows(m_nRows);
    pMulti->SetCols(m_nCols);
    pMulti->SetCycleMode(m_nRotate);
    // With rotation off the stored cycle time is left alone, so an edit to the seconds made before
    // unticking the box isn't written. The comparison symbol below follows the same rule with its
    // mark.
    if (m_nRotate)
        pMulti->SetCycleTime(m_nSeconds);
    pMulti->SetMark(m_nMark);
    if (m_nMark)
        pMulti->SetMarkID(m_strMarkID);
    SaveFontSet(*pMulti);
    pMulti->SetVolChart(m_nVolume);
    pMulti->SetLineWidth(m_nLineWidth);
}

void CMultiChartDisplayPage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}
