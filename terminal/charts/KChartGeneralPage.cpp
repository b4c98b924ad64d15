/*
 * Shows the general chart settings of a CKChartModeData in dialog controls and takes the user's
 * changes back. OnInitDialog attaches the special controls and then calls LoadSettings, which
 * fills the lists before it selects in them. Frequency, font size, line width, check boxes, symbol
 * and watch list go into m_pData as soon as they change, while the font faces and the rotation
 * seconds wait for SaveSettings. The free functions at the end show a watch list's name, pick a
 * watch list and fill a line width list; they take their window or control as an argument and
 * touch no page members.
 */
#include "KChartGeneralPage.h"

#include <algorithm>

#include "FontSizeCombo.h"
#include "QuoteDataMgr.h"
#include "Utility.h"
#include "ovSymbol.h"

namespace {

const UINT kTextFaceDefault = 36021;
const UINT kDigitFaceDefault = 36022;
const UINT kSeparators[] = {1141, 1142, 1143};

COVSymbolListMgr* ListMgr()
{
    CQuoteDataMgr* pData = GetQuoteDataMgr();
    return pData != NULL ? pData->GetSymbolListMgr() : NULL;
}

// Selects the entry of exactly that face, else the default face's entry.
void SelectFace(CComboBox* pList, const CString& strFace, const CString& strDefault)
{
    int n = pList->FindStringExact(-1, strFace.IsEmpty() ? strDefault : strFace);
    if (n == CB_ERR)
        n = pList->FindStringExact(-1, strDefault);
    // With neither face in the list n is CB_ERR, which is -1, and SetCurSel(-1) clears the
    // selection. ChosenText then returns FALSE and SaveSettings leaves the stored face alone.
    pList->SetCurSel(n);
}

// The face chosen in the list; FALSE with none.
BOOL ChosenText(CComboBox* pList, CString& strText)
{
    // A missing control counts as no selection, so SaveSettings can pass the result of GetDlgItem
    // straight in. strText keeps its old content whenever FALSE is returned.
    const int n = pList != NULL ? pList->GetCurSel() : CB_ERR;
    if (n == CB_ERR)
        return FALSE;
    pList->GetLBText(n, strText);
    return TRUE;
}

} // namespace

BEGIN_MESSAGE_MAP(CKChartGeneralPage, CKChartSheetPage)
    ON_BN_CLICKED(IDC_SEARCH, OnSearch)
    ON_BN_CLICKED(IDC_CHOOSE_LIST, OnChooseList)
    ON_EN_KILLFOCUS(IDC_SYMBOL, OnSymbolKillFocus)
    ON_CBN_SELCHANGE(IDC_FREQ, OnFreqChanged)
    ON_CBN_SELCHANGE(IDC_FONT_SIZE, OnFontSizeChanged)
    ON_CBN_SELCHANGE(IDC_LINE_WIDTH, OnLineWidthChanged)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_LOCK, IDC_UNLOCK, OnCheck)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_GRID, IDC_HIGH_LOW, OnCheck)
END_MESSAGE_MAP()

CKChartGeneralPage::CKChartGeneralPage(CKChartModeData* pData)
    : CKChartSheetPage(IDD, pData, 0), m_nCycleTime(5)
{
    SetSeparators({kSeparators[0], kSeparators[1], kSeparators[2]});
}

BOOL CKChartGeneralPage::OnInitDialog()
{
    CKChartSheetPage::OnInitDialog();
    // Both controls have to be attached before LoadSettings, which sets ranges, values and
    // selections through m_cycle and m_lineWidth.
    m_cycle.Attach(this, IDC_CYCLE_TIME);
    m_lineWidth.SubclassDlgItem(IDC_LINE_WIDTH, this);
    SetUpSearchButton(m_btnSearch, IDC_SEARCH);
    LoadSettings();
    return TRUE;
}

void CKChartGeneralPage::LoadSymbol()
{
    CString strSymbol;
    m_pData->GetActiveSymbol(strSymbol);
    // An empty result leaves m_strSymbolText at the last text it held.
    const CString strText = ShowSymbol(IDC_SYMBOL, strSymbol);
    if (!strText.IsEmpty())
        m_strSymbolText = strText;
}

void CKChartGeneralPage::ShowListName(const CSymbolListRef& ref)
{
    ShowKChartListName(this, IDC_LIST_NAME, ref);
}

void CKChartGeneralPage::LoadSettings()
{
    CComboBox* pText = (CComboBox*)GetDlgItem(IDC_TEXT_FACE);
    CComboBox* pDigit = (CComboBox*)GetDlgItem(IDC_DIGIT_FACE);
    CComboBox* pSize = (CComboBox*)GetDlgItem(IDC_FONT_SIZE);
    if (pText == NULL || pDigit == NULL || pSize == NULL)
        return;
    FillFaceNameCombos(pText, pDigit);
    LoadSymbol();
    CheckDlgButton(IDC_SHOW_ID, m_pData->GetShowSymbolID() ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_ROTATE, m_pData->GetSymbolRotate() ? BST_CHECKED : BST_UNCHECKED);
    // Decimal places and range are set before the value, so the value meets the limits of 3 to 180
    // whole seconds. ExchangeCycleTime checks the same limits, and both places must change
    // together.
    m_cycle.SetDP(0);
    m_cycle.SetRange(3, 180);
    m_cycle.SetValue(m_pData->GetSymbolCycleTime());
    m_cycle.EnableWindow(m_pData->GetSymbolRotate() != 0);
    if (CWnd* pList = GetDlgItem(IDC_LIST_NAME))
        pList->EnableWindow(FALSE);
    // The name is shown from a copy parsed out of the formatted text. With no watch list ref stays
    // as constructed and is still passed on.
    CSymbolListRef ref;
    if (CSymbolListRef* pRef = m_pData->GetWatchList())
        ref.Parse(pRef->Format());
    ShowListName(ref);
    CheckRadioButton(IDC_LOCK, IDC_UNLOCK, m_pData->GetLockSymbol() ? IDC_LOCK : IDC_UNLOCK);
    FillFreqList(IDC_FREQ);
    FillFontSizeCombo(pSize);
    SelectComboFontSize(pSize, m_pData->GetFontSize());
    SelectFace(pText, m_pData->GetTextFontFace(), LoadResText(kTextFaceDefault));
    SelectFace(pDigit, m_pData->GetDigitFontFace(), LoadResText(kDigitFaceDefault));
    CheckDlgButton(IDC_GRID, m_pData->GetShowGrid() ? BST_CHECKED : BST_UNCHECKED);
    FillLineWidthList(m_lineWidth, m_pData->GetLineWidth());
    CheckDlgButton(IDC_HIGH_LOW, m_pData->GetShowHighLowPrice() ? BST_CHECKED : BST_UNCHECKED);
    LoadPageShown();
}

// The typed text (empty: the search) resolved into the working copy's symbol.
BOOL CKChartGeneralPage::ResolveTyped(const CString& strText)
{
    // The guard is TRUE just while the text is being resolved. Both outcomes run down to the line
    // that clears it, so a new early return in between would leave it set. On failure the field,
    // m_strSymbolText and the working copy stay unchanged.
    m_bGuard = TRUE;
    CString strID, strShown;
    const BOOL bOK = ResolveSymbolText(strText, strID, strShown);
    if (bOK)
    {
        m_strSymbolText = strShown;
        SetDlgItemText(IDC_SYMBOL, strShown);
        m_pData->SetActiveSymbol(strID, 0, 1);
    }
    m_bGuard = FALSE;
    return bOK;
}

void CKChartGeneralPage::OnSearch()
{
    ResolveTyped(CString());
}

void CKChartGeneralPage::OnChooseList()
{
    CSymbolListRef* pRef = m_pData->GetWatchList();
    CSymbolListRef ref;
    if (pRef == NULL || !PickKChartWatchList(this, *pRef, ref))
        return;
    ShowListName(ref);
    m_pData->SetWatchList(ref);
}

void CKChartGeneralPage::OnSymbolKillFocus()
{
    CheckFieldOnKillFocus(IDC_SYMBOL);
}

BOOL CKChartGeneralPage::OnKillActive()
{
    CString strText;
    GetDlgItemText(IDC_SYMBOL, strText);
    // An empty field is no error: the stored symbol is put back and the page may be left. Other
    // text has to resolve, and the FALSE returned otherwise keeps this page active.
    if (strText.IsEmpty())
        LoadSymbol();
    else if (!ResolveField(IDC_SYMBOL))
        return FALSE;
    return CKChartSheetPage::OnKillActive();
}

BOOL CKChartGeneralPage::PreTranslateMessage(MSG* pMsg)
{
    return TranslateSymbolKeys(pMsg, IDC_SYMBOL, IDC_SEARCH) || CKChartSheetPage::PreTranslateMessage(pMsg);
}

void CKChartGeneralPage::OnFreqChanged()
{
    CComboBox* pList = (CComboBox*)GetDlgItem(IDC_FREQ);
    // Rows count from 0 and frequencies from 1, so row 0 stores frequency 1 and row 7 stores 8.
    // The test leaves out CB_ERR, which would store 0.
    if (pList != NULL && pList->GetCurSel() >= 0)
        m_pData->SetFreq(pList->GetCurSel() + 1);
}

void CKChartGeneralPage::OnFontSizeChanged()
{
    if (CComboBox* pSize = (CComboBox*)GetDlgItem(IDC_FONT_SIZE))
        m_pData->SetFontSize(GetComboFontSize(pSize));
}

void CKChartGeneralPage::OnLineWidthChanged()
{
    if (m_lineWidth.GetCurSel() >= 0)
        m_pData->SetLineWidth(m_lineWidth.GetCurSel() + 1);
}

void CKChartGeneralPage::OnCheck(UINT nID)
{
    const int n = IsDlgButtonChecked(nID) == BST_CHECKED ? 1 : 0;
    switch (nID)
    {
    case IDC_LOCK:
    case IDC_UNLOCK:
        // The pair is read through IDC_LOCK and not through n: after a click on IDC_UNLOCK n is 1,
        // yet the lock has to become 0.
        m_pData->SetLockSymbol(IsDlgButtonChecked(IDC_LOCK) == BST_CHECKED ? 1 : 0);
        break;
    case IDC_GRID:
        m_pData->SetShowGrid(n);
        break;
    case IDC_ROTATE:
        m_pData->SetSymbolRotate(n);
        m_cycle.EnableWindow(n != 0);
        break;
    case IDC_SHOW_ID:
        m_pData->SetShowSymbolID(n);
        break;
    case IDC_HIGH_LOW:
        m_pData->SetShowHighLowPrice(n);
        break;
    default:
        break;
    }
}

BOOL CKChartGeneralPage::ExchangeCycleTime(BOOL bSave, int& nSeconds)
{
    return Exchange(bSave, [&](CDataExchange& dx) {
        DDX_SpinBox(&dx, IDC_CYCLE_TIME, m_cycle, 3, 180, 0, nSeconds);
        // MFC expects a DDV check right after the DDX call of the same control. On saving, the DDX
        // call fills nSeconds and this one tests it.
        DDV_MinMaxSpinBox(&dx, IDC_CYCLE_TIME, m_cycle, 3, 180, 0, nSeconds);
    });
}

BOOL CKChartGeneralPage::SaveSettings()
{
    // The seconds count only while the rotation is on.
    if (m_pData->GetSymbolRotate())
    {
        // A failed check returns before the faces are stored and leaves the stored seconds as they
        // were.
        if (!ExchangeCycleTime(TRUE, m_nCycleTime))
            return FALSE;
        m_pData->SetSymbolCycleTime(m_nCycleTime);
    }
    CString strFace;
    if (ChosenText((CComboBox*)GetDlgItem(IDC_TEXT_FACE), strFace))
        m_pData->SetTextFontFace(strFace);
    if (ChosenText((CComboBox*)GetDlgItem(IDC_DIGIT_FACE), strFace))
        m_pData->SetDigitFontFace(strFace);
    return TRUE;
}

void ShowKChartListName(CWnd* pPage, UINT nField, const CSymbolListRef& ref)
{
    COVSymbolListMgr* pMgr = ListMgr();
    if (pMgr == NULL)
        return;
    CString strName;
    switch (ref.m_nType)
    {
    case 1:
    case 6:
        if (pMgr->GetOVSymbolListName(ref.m_strID, strName, ref.m_nType))
            pPage->SetDlgItemText(nField, strName);
        return;
    case 2:
    case 3:
        // Type 2 asks for group kind 1 and type 3 for kind 3. When no name is found the field
        // keeps its text, as it does for types 1 and 6.
        if (pMgr->GetGroupName(ref.m_nType == 2 ? 1 : 3, ref.m_strID, strName, 1))
            pPage->SetDlgItemText(nField, strName);
        return;
    default:
    {
        // Other types show the name of the default list. The field is written even without one, so
        // a negative index blanks it.
        const int nIndex = pMgr->GetDefaultListIdx();
        COVSymbolListInfo info;
        if (nIndex >= 0 && pMgr->GetOVSymbolListInfo(nIndex, &info, 1))
            pMgr->GetOVSymbolListName(info.strID, strName, 1);
        pPage->SetDlgItemText(nField, strName);
        return;
    }
    }
}

BOOL PickKChartWatchList(CWnd* pPage, const CSymbolListRef& current, CSymbolListRef& chosen)
{
    COVSymbolListMgr* pMgr = ListMgr();
    if (pMgr == NULL)
        return FALSE;
    // The dialog starts from the current type and id and works on these local copies, so chosen is
    // untouched when the user cancels.
    int nType = current.m_nType;
    CString strID;
    current.GetListID(strID);
    if (!COVSymbolListMgr::DoSelectUI(pMgr, pMgr->m_pSymbolTable, pPage->GetSafeHwnd(), nType, strID, 1))
        return FALSE;
    CString strText;
    // The choice takes the "type,id" text form that Parse reads: type 2 with id 7 becomes "2,7".
    strText.Format("%d,%s", nType, (LPCTSTR)strID);
    chosen.Parse(strText);
    return TRUE;
}

void FillLineWidthList(CComboBox& list, int nWidth)
{
    // Filled once, so a second call on the same list changes the selection without adding the rows
    // again. Width 1 is row 0.
    if (list.GetCount() == 0)
        for (LPCTSTR psz : {"1", "2", "3", "4", "5"})
            list.AddString(psz);
    list.SetCurSel(nWidth - 1);
    // The selection field as high as the text "1".
    CClientDC dc(&list);
    // The text is measured in the list's own font. The old font goes back into the device context
    // before dc is destroyed.
    CFont* pOld = dc.SelectObject(list.GetFont());
    list.SetItemHeight(-1, dc.GetTextExtent("1").cy);
    dc.SelectObject(pOld);
}
