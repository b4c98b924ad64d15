/*
 * Walks the user through the K-chart settings: symbol and general options, main chart type with
 * comparison symbol, overlays, sub-charts and fonts. Plain options are held in page members
 * between LoadFrom and SaveTo, but symbols, the watch list and the sub-charts are written straight
 * into the sheet's working copy. The general page stores its frequency there on leaving, and the
 * overlay and sub-chart pages pick it up when they become active. The two symbol pages share a
 * resolving flag that keeps a loss of focus from starting a second lookup while one is running or
 * the wizard is being cancelled.
 */
#include "KChartPages.h"

#include "ChartPanelSetting.h"
#include "KChartMainChartPage.h"
#include "KChartSheetPage.h"
#include "QuoteDataMgr.h"
#include "SheetListName.h"
#include "SheetPageControls.h"
#include "SymbolListRef.h"
#include "Utility.h"
#include "ovSymbol.h"

namespace {

const int kMode = 10;
const int kMinSeconds = 3, kMaxSeconds = 180;
// The type radios in type order 0-5.
const UINT kTypeRadios[] = {1164, 1166, 1168, 1169, 1170, 1171};
const UINT kCoordAbsolute = 1165, kCoordLog = 1167;
// SetUpPage hides these controls. The two radios among them are still set, and the coordinate is
// still loaded and saved, so a stored value survives the page.
const UINT kHiddenCoordRow[] = {1142, 1144, kCoordAbsolute, kCoordLog};
const UINT kBoxTypeNames[] = {44060, 44061};

CKChartModeData* KChartOf(CModeData* pData)
{
    return dynamic_cast<CKChartModeData*>(pData);
}

void ShowControl(CWnd* pPage, UINT nID, BOOL bShow)
{
    if (CWnd* p = pPage->GetDlgItem(nID))
        p->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

} // namespace

// ---- What the symbol pages share.

void CKChartSymbolStep::SetUpSearch()
{
    SetUpKChartSearchButton(this, m_toolTip, m_search, IDC_WIZ_KCHART_SEARCH);
}

// Tells the EN_KILLFOCUS handlers whether to resolve the text. They must not while a lookup is
// already running, or when the focus goes to Cancel, where a search or a forced return of the
// focus would hold up closing.
BOOL CKChartSymbolStep::IsFocusLeftForControl()
{
    return !m_bResolving && !IsFocusGoneToCancel(GetParentSheet());
}

void CKChartSymbolStep::OnCancel()
{
    // Set before the base class closes the sheet, since controls can lose the focus on the way and
    // would otherwise start a lookup.
    m_bResolving = TRUE;
    CWizardStepPage::OnCancel();
}

CKChartModeData* CKChartSymbolStep::GetKChartData()
{
    return KChartOf(GetOwnModeData());
}

// Handles Enter in the symbol box nBox and Alt+X for the search; TRUE means the key is used up.
// With nBox 0 the Enter part is off.
BOOL CKChartSymbolStep::TranslateSymbolKeys(MSG* pMsg, UINT nBox)
{
    CWnd* pBox = nBox != 0 ? GetDlgItem(nBox) : NULL;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pBox != NULL && pMsg->hwnd == pBox->GetSafeHwnd())
    {
        CString strText;
        pBox->GetWindowText(strText);
        // A lookup may take the focus from the box; the flag keeps the resulting EN_KILLFOCUS from
        // resolving the same text again.
        m_bResolving = TRUE;
        const BOOL bOK = ResolveText(strText);
        m_bResolving = FALSE;
        if (!bOK)
            pBox->SetFocus();
        // Enter is consumed even after a failure, so it does not also press the sheet's default
        // button.
        return TRUE;
    }
    CWnd* pSearch = GetDlgItem(IDC_WIZ_KCHART_SEARCH);
    // Alt+X arrives as WM_SYSKEYDOWN. It passes an empty text, just as a click on the search
    // button does, and works only while that button is enabled.
    if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == 'X' && pSearch != NULL && pSearch->IsWindowEnabled())
    {
        ResolveText(CString());
        return TRUE;
    }
    return FALSE;
}

// ---- 278: the symbol, rotation, lock, watch list, frequency, marks and line width.

CWizKChartGeneralPage::CWizKChartGeneralPage()
    : CKChartSymbolStep(IDD_WIZ_KCHART_GENERAL, kMode, 1, FALSE, TRUE), m_nLock(0), m_nGrid(0), m_nRotate(0),
      m_nShowID(0), m_nHighLow(0), m_nLineWidth(1), m_nFreq(KCHART_FREQ_DAY), m_nCycleTime(kMinSeconds)
{
}

// The symbol and the watch list are not copied here: the page reads and changes them in its own
// mode data directly, and SaveTo does not write them either.
void CWizKChartGeneralPage::LoadFrom(CModeData* pData)
{
    CKChartModeData* p = KChartOf(pData);
    if (p == NULL)
        return;
    m_nLock = p->GetLockSymbol();
    m_nGrid = p->GetShowGrid();
    m_nRotate = p->GetSymbolRotate();
    m_nShowID = p->GetShowSymbolID();
    m_nLineWidth = p->GetLineWidth();
    m_nFreq = p->GetFreq();
    m_nCycleTime = p->GetSymbolCycleTime();
    m_nHighLow = p->GetShowHighLowPrice();
}

void CWizKChartGeneralPage::SetUpPage()
{
    SetUpSearch();
    m_seconds.Attach(this, IDC_WIZ_KCHART_SECONDS);
    m_lineWidth.SubclassDlgItem(IDC_WIZ_KCHART_LINEWIDTH, this);
}

void CWizKChartGeneralPage::ShowSymbol()
{
    m_bResolving = FALSE;
    CKChartModeData* pData = GetKChartData();
    if (pData == NULL)
        return;
    CString strSymbol;
    pData->GetActiveSymbol(strSymbol);
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    // Without an active symbol the watch list is asked for one. It is only shown here, not stored
    // as the active symbol.
    if (strSymbol.IsEmpty() && pQuotes != NULL)
        pQuotes->ResolveSymbolList(strSymbol, pData->GetWatchList());
    CString strText;
    if (GetKChartSymbolText(strSymbol, strText))
    {
        // The remembered text is what EN_KILLFOCUS and OnKillActive compare with to see whether
        // the user has typed something new.
        m_strSymbolText = strText;
        SetDlgItemText(IDC_WIZ_KCHART_SYMBOL, strText);
    }
}

void CWizKChartGeneralPage::ShowListName()
{
    CKChartModeData* pData = GetKChartData();
    CSymbolListRef ref;
    // The list is copied through its text form; without a watch list the reference stays empty.
    if (pData != NULL && pData->GetWatchList() != NULL)
        ref.Parse(pData->GetWatchList()->Format());
    ShowKChartListName(this, IDC_WIZ_KCHART_LISTNAME, ref);
}

void CWizKChartGeneralPage::LoadFromSettings()
{
    ShowSymbol();
    SetBoxCheck(this, IDC_WIZ_KCHART_SHOWID, m_nShowID);
    SetBoxCheck(this, IDC_WIZ_KCHART_ROTATE, m_nRotate);
    m_seconds.SetDP(0);
    m_seconds.SetRange(kMinSeconds, kMaxSeconds);
    m_seconds.SetValue(m_nCycleTime);
    // The box can be edited only while rotation is on; the rotate click below keeps this in step.
    m_seconds.EnableWindow(m_nRotate != 0);
    if (CWnd* pName = GetDlgItem(IDC_WIZ_KCHART_LISTNAME))
        pName->EnableWindow(FALSE);
    ShowListName();
    FillKChartFreqList(this, IDC_WIZ_KCHART_FREQ, m_nFreq);
    SetBoxCheck(this, IDC_WIZ_KCHART_GRID, m_nGrid);
    FillLineWidthList(m_lineWidth, m_nLineWidth);
    CheckRadioButton(IDC_WIZ_KCHART_LOCK, IDC_WIZ_KCHART_UNLOCK, m_nLock ? IDC_WIZ_KCHART_LOCK : IDC_WIZ_KCHART_UNLOCK);
    SetBoxCheck(this, IDC_WIZ_KCHART_HIGHLOW, m_nHighLow);
    BuildStepTab();
}

void CWizKChartGeneralPage::DoDataExchange(CDataExchange* pDX)
{
    CKChartSymbolStep::DoDataExchange(pDX);
    // MFC runs a first exchange while the dialog is being initialised, possibly before SetUpPage
    // has attached the spin box.
    if (m_seconds.GetSafeHwnd() == NULL)
        return;
    // The value is exchanged in any case, but the DDV range check below runs only with rotation
    // on, so it does not reject seconds in the disabled box.
    DDX_SpinBox(pDX, IDC_WIZ_KCHART_SECONDS, m_seconds, kMinSeconds, kMaxSeconds, 0, m_nCycleTime);
    // The rotation box of the page decides, not the flag the working copy still holds.
    if (pDX->m_bSaveAndValidate && m_nRotate)
        DDV_MinMaxSpinBox(pDX, IDC_WIZ_KCHART_SECONDS, m_seconds, kMinSeconds, kMaxSeconds, 0, m_nCycleTime);
}

BOOL CWizKChartGeneralPage::ValidatePage()
{
    return UpdateData(TRUE);
}

// Looks the text up, shows the result and stores the symbol in the working copy at once, without
// waiting for SaveTo. On failure the box and the stored symbol stay as they are.
BOOL CWizKChartGeneralPage::ResolveText(const CString& strText)
{
    CKChartModeData* pData = GetKChartData();
    if (pData == NULL)
        return FALSE;
    // A display text "code name" is resolved by its code.
    CString strCode = strText;
    const int nBlank = strCode.Find(' ');
    // "AB12 Some Name" has its first blank at 4 and gives "AB12". An empty text has none and goes
    // on unchanged, as the search button needs.
    if (nBlank >= 0)
        strCode = strCode.Left(nBlank);
    // The flag is restored, not cleared: OnKillActive and the Enter handling set it before
    // calling, and it has to hold until they are done.
    const BOOL bWas = m_bResolving;
    m_bResolving = TRUE;
    CString strID, strShown;
    const BOOL bOK = ResolveKChartSymbol(this, strCode, strID, strShown);
    m_bResolving = bWas;
    if (!bOK)
        return FALSE;
    m_strSymbolText = strShown;
    SetDlgItemText(IDC_WIZ_KCHART_SYMBOL, strShown);
    pData->SetActiveSymbol(strID, 0, 1);
    return TRUE;
}

// Replaces an emptied symbol box by the first symbol, index 0, of the default list.
void CWizKChartGeneralPage::TakeDefaultSymbol()
{
    CKChartModeData* pData = GetKChartData();
    COVSymbolListMgr* pLists = GetSheetListMgr();
    COVSymbolListInfo info;
    SymbolInfo symbol;
    const int nIndex = pLists != NULL ? pLists->GetDefaultListIdx() : -1;
    CString strText;
    // The order of the tests matters: nIndex is -1 without a list manager, so pLists is used only
    // when it exists, and each later call needs what the one before it filled in.
    if (pData == NULL || nIndex < 0 || !pLists->GetOVSymbolListInfo(nIndex, &info, 1) ||
        !pLists->GetOVSymbolInfo(info.strID, 0, &symbol, 1) || !pData->SetActiveSymbol(symbol.szID, 0, 1))
    {
        // Without a default list the symbol stays; its text comes back.
        ShowSymbol();
        return;
    }
    if (GetKChartSymbolText(symbol.szID, strText))
    {
        m_strSymbolText = strText;
        SetDlgItemText(IDC_WIZ_KCHART_SYMBOL, strText);
    }
}

BOOL CWizKChartGeneralPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nCode == EN_KILLFOCUS && nID == IDC_WIZ_KCHART_SYMBOL)
    {
        CString strText;
        GetDlgItemText(IDC_WIZ_KCHART_SYMBOL, strText);
        // Text that differs from the shown one only in case, or an empty box, starts no lookup
        // here. A failed lookup brings the focus back to the box.
        if (IsFocusLeftForControl() && !strText.IsEmpty() && strText.CompareNoCase(m_strSymbolText) != 0 &&
            !ResolveText(strText))
            GetDlgItem(IDC_WIZ_KCHART_SYMBOL)->SetFocus();
        return TRUE;
    }
    if (nCode == CBN_SELCHANGE && nID == IDC_WIZ_KCHART_FREQ)
    {
        const int n = ((CComboBox*)GetDlgItem(nID))->GetCurSel();
        // Frequencies count from 1 and list rows from 0, so row 0 gives frequency 1.
        if (n >= 0)
            m_nFreq = n + 1;
        return TRUE;
    }
    if (nCode == CBN_SELCHANGE && nID == IDC_WIZ_KCHART_LINEWIDTH)
    {
        if (m_lineWidth.GetCurSel() >= 0)
            m_nLineWidth = m_lineWidth.GetCurSel() + 1;
        return TRUE;
    }
    if (nCode != BN_CLICKED)
        return CKChartSymbolStep::OnCommand(wParam, lParam);
    switch (nID)
    {
    case IDC_WIZ_KCHART_SEARCH:
        ResolveText(CString());
        return TRUE;
    case IDC_WIZ_KCHART_CHOOSELIST:
    {
        CKChartModeData* pData = GetKChartData();
        CSymbolListRef chosen;
        // If the choice returns FALSE, the stored list and the shown name both stay unchanged.
        if (pData != NULL && pData->GetWatchList() != NULL && PickKChartWatchList(this, *pData->GetWatchList(), chosen))
        {
            pData->SetWatchList(chosen);
            ShowKChartListName(this, IDC_WIZ_KCHART_LISTNAME, chosen);
        }
        return TRUE;
    }
    case IDC_WIZ_KCHART_SHOWID:
        m_nShowID = GetBoxCheck(this, nID);
        return TRUE;
    case IDC_WIZ_KCHART_ROTATE:
        m_nRotate = GetBoxCheck(this, nID);
        m_seconds.EnableWindow(m_nRotate != 0);
        return TRUE;
    case IDC_WIZ_KCHART_LOCK:
    case IDC_WIZ_KCHART_UNLOCK:
        // Either radio leads here, and only the lock radio is read, so both clicks set the flag
        // correctly.
        m_nLock = GetBoxCheck(this, IDC_WIZ_KCHART_LOCK);
        return TRUE;
    case IDC_WIZ_KCHART_GRID:
        m_nGrid = GetBoxCheck(this, nID);
        return TRUE;
    case IDC_WIZ_KCHART_HIGHLOW:
        m_nHighLow = GetBoxCheck(this, nID);
        return TRUE;
    default:
        return CKChartSymbolStep::OnCommand(wParam, lParam);
    }
}

BOOL CWizKChartGeneralPage::OnKillActive()
{
    // The later pages start on the frequency chosen here.
    if (CKChartModeData* pData = GetKChartData())
        pData->SetFreq(m_nFreq);
    CString strText;
    GetDlgItemText(IDC_WIZ_KCHART_SYMBOL, strText);
    // This comparison is exact, unlike the one at EN_KILLFOCUS, so a change of case alone is
    // looked up here. Emptied text takes the default symbol instead of opening the search.
    if (strText != m_strSymbolText)
    {
        m_bResolving = TRUE;
        if (strText.IsEmpty())
            TakeDefaultSymbol();
        else
            ResolveText(strText);
    }
    // Cleared on every path before leaving. The outcome of the lookup does not hold the user on
    // the page; after a failure the earlier symbol stays stored.
    m_bResolving = FALSE;
    return CKChartSymbolStep::OnKillActive();
}

BOOL CWizKChartGeneralPage::PreTranslateMessage(MSG* pMsg)
{
    // The 0 leaves Enter in the symbol box to the base class; only Alt+X is handled here.
    return TranslateSymbolKeys(pMsg, 0) || CKChartSymbolStep::PreTranslateMessage(pMsg);
}

void CWizKChartGeneralPage::SaveTo(CModeData* pData)
{
    CKChartModeData* p = KChartOf(pData);
    if (p == NULL)
        return;
    p->SetShowSymbolID(m_nShowID);
    p->SetSymbolRotate(m_nRotate);
    // With rotation off, the cycle time in the mode data is left as it was, whatever the disabled
    // box shows.
    if (m_nRotate)
    {
        int nSeconds = m_nCycleTime;
        // Takes the number now in the box. If the page was never opened or the box cannot be read,
        // the member keeps the loaded or last exchanged value.
        if (m_seconds.GetSafeHwnd() != NULL && m_seconds.GetValue(nSeconds))
            m_nCycleTime = nSeconds;
        p->SetSymbolCycleTime(m_nCycleTime);
    }
    p->SetFreq(m_nFreq);
    p->SetShowGrid(m_nGrid);
    p->SetLineWidth(m_nLineWidth);
    p->SetLockSymbol(m_nLock);
    p->SetShowHighLowPrice(m_nHighLow);
}

void CWizKChartGeneralPage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}

// ---- 279: the main chart type, the point-and-figure values and the comparison symbol.

CKChartMainTypePage::CKChartMainTypePage()
    : CKChartSymbolStep(IDD_WIZ_KCHART_MAINTYPE, kMode, 2, FALSE, FALSE), m_nType(1), m_nCoord(1), m_nBoxType(0),
      m_nBoxValue(0), m_nReversal(3)
{
}

void CKChartMainTypePage::LoadFrom(CModeData* pData)
{
    CKChartModeData* p = KChartOf(pData);
    if (p == NULL)
        return;
    // The type and the coordinate are those of the current frequency; without a panel the
    // coordinate is 1. The box value and reversal are not read here but taken from the controls by
    // ShowBoxControls.
    m_nType = p->GetChartType(p->GetFreq());
    const CChartPanelSetting* pPanel = p->GetPanel(p->GetFreq());
    m_nCoord = pPanel != NULL ? pPanel->GetCoord() : 1;
    // Reset first, so 0 stands if GetOXParam supplies nothing.
    m_nBoxType = 0;
    p->GetOXParam(0, m_nBoxType);
}

void CKChartMainTypePage::SetUpPage()
{
    m_boxValue.Attach(this, IDC_WIZ_KCHART_BOXVALUE);
    m_reversal.Attach(this, IDC_WIZ_KCHART_REVERSAL);
    for (UINT nID : kHiddenCoordRow)
        ShowControl(this, nID, FALSE);
    SetUpSearch();
}

void CKChartMainTypePage::ShowBoxControls()
{
    CKChartModeData* pData = GetKChartData();
    if (pData == NULL)
        return;
    ShowKChartOXBoxes(this, IDC_WIZ_KCHART_BOXTYPE, IDC_WIZ_KCHART_PERCENT, m_boxValue, m_reversal, *pData, m_nBoxType);
    // The members are read back after the controls are filled, so that they match the box type now
    // shown.
    m_boxValue.GetValue(m_nBoxValue);
    m_reversal.GetValue(m_nReversal);
}

void CKChartMainTypePage::ShowCompareSymbol()
{
    m_bResolving = FALSE;
    CKChartModeData* pData = GetKChartData();
    if (pData == NULL)
        return;
    CString strSymbol;
    pData->GetCompareSymbol(strSymbol);
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    // As on the general page, an empty symbol is replaced for display by one from the watch list;
    // nothing is stored.
    if (strSymbol.IsEmpty() && pQuotes != NULL)
        pQuotes->ResolveSymbolList(strSymbol, pData->GetWatchList());
    CString strText;
    if (GetKChartSymbolText(strSymbol, strText))
    {
        m_strCompareText = strText;
        SetDlgItemText(IDC_WIZ_KCHART_COMPARE, strText);
    }
}

void CKChartMainTypePage::LoadFromSettings()
{
    for (UINT nID : kTypeRadios)
        CheckDlgButton(nID, BST_UNCHECKED);
    // The radio's index is the type: type 3 checks 1169. A type outside 0 to 5 shows as type 0,
    // while m_nType keeps its value until a radio is clicked.
    CheckDlgButton(kTypeRadios[m_nType >= 0 && m_nType <= 5 ? m_nType : 0], BST_CHECKED);
    // Only 2 counts as logarithmic; any other coordinate shows as absolute.
    CheckDlgButton(kCoordAbsolute, m_nCoord == 2 ? BST_UNCHECKED : BST_CHECKED);
    CheckDlgButton(kCoordLog, m_nCoord == 2 ? BST_CHECKED : BST_UNCHECKED);
    if (CComboBox* pList = (CComboBox*)GetDlgItem(IDC_WIZ_KCHART_BOXTYPE))
    {
        pList->ResetContent();
        for (UINT nName : kBoxTypeNames)
            pList->AddString(LoadResText(nName));
    }
    // Runs after the box type list has its two names, because ShowKChartOXBoxes is given that list
    // together with the type to show.
    ShowBoxControls();
    ShowCompareSymbol();
    BuildStepTab();
}

void CKChartMainTypePage::DoDataExchange(CDataExchange* pDX)
{
    CKChartSymbolStep::DoDataExchange(pDX);
    // As on the general page, an exchange that comes before SetUpPage finds no spin box yet and
    // has nothing to do.
    if (m_boxValue.GetSafeHwnd() == NULL)
        return;
    // The box value and reversal are checked only for the point-and-figure chart.
    const BOOL bCheck = IsDlgButtonChecked(IDC_WIZ_KCHART_OX) == BST_CHECKED;
    // The number of decimals comes from the box itself, which is set up anew when the box type
    // changes, so it is asked for at each exchange.
    DDX_SpinBox(pDX, IDC_WIZ_KCHART_BOXVALUE, m_boxValue, -32767, 32767, m_boxValue.GetDP(), m_nBoxValue);
    if (bCheck)
        DDV_MinMaxSpinBox(pDX, IDC_WIZ_KCHART_BOXVALUE, m_boxValue, -32767, 32767, m_boxValue.GetDP(), m_nBoxValue);
    DDX_SpinBox(pDX, IDC_WIZ_KCHART_REVERSAL, m_reversal, 1, 10, 0, m_nReversal);
    if (bCheck)
        DDV_MinMaxSpinBox(pDX, IDC_WIZ_KCHART_REVERSAL, m_reversal, 1, 10, 0, m_nReversal);
}

BOOL CKChartMainTypePage::ValidatePage()
{
    return UpdateData(TRUE);
}

// Looks up the comparison symbol and stores it in the working copy at once. On failure the text
// and the stored symbol stay, and the caller decides about the focus.
BOOL CKChartMainTypePage::ResolveText(const CString& strText)
{
    CKChartModeData* pData = GetKChartData();
    CString strID, strShown;
    if (pData == NULL || !ResolveKChartSymbol(this, strText, strID, strShown))
        return FALSE;
    m_strCompareText = strShown;
    SetDlgItemText(IDC_WIZ_KCHART_COMPARE, strShown);
    pData->SetCompareSymbolAll(strID);
    return TRUE;
}

BOOL CKChartMainTypePage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    // The type radios span 1164 to 1171, but 1165 and 1167 inside that span are the coordinate
    // radios and have to be left out.
    if (nCode == BN_CLICKED && nID >= kTypeRadios[0] && nID <= kTypeRadios[5] && nID != kCoordAbsolute && nID != kCoordLog)
    {
        // The checked radio is looked up instead of the clicked ID, because the IDs have gaps and
        // only the array index gives the type.
        for (int i = 0; i < 6; ++i)
            if (IsDlgButtonChecked(kTypeRadios[i]) == BST_CHECKED)
            {
                m_nType = i;
                break;
            }
        return TRUE;
    }
    if (nCode == BN_CLICKED && (nID == kCoordAbsolute || nID == kCoordLog))
    {
        m_nCoord = nID == kCoordLog ? 2 : 1;
        return TRUE;
    }
    if (nCode == CBN_SELCHANGE && nID == IDC_WIZ_KCHART_BOXTYPE)
    {
        const int n = ((CComboBox*)GetDlgItem(nID))->GetCurSel();
        if (n >= 0)
        {
            // The new type brings its own box value and reversal: ShowBoxControls refills both
            // boxes and overwrites the two members.
            m_nBoxType = n;
            ShowBoxControls();
        }
        return TRUE;
    }
    if (nCode == BN_CLICKED && nID == IDC_WIZ_KCHART_SEARCH)
    {
        ResolveText(CString());
        return TRUE;
    }
    if (nCode == EN_KILLFOCUS && nID == IDC_WIZ_KCHART_COMPARE)
    {
        CString strText;
        GetDlgItemText(nID, strText);
        // An empty box opens the search only for the two-axis chart.
        if (IsFocusLeftForControl() && (!strText.IsEmpty() || IsDlgButtonChecked(IDC_WIZ_KCHART_DUEL) == BST_CHECKED) &&
            !ResolveText(strText))
            GetDlgItem(nID)->SetFocus();
        return TRUE;
    }
    return CKChartSymbolStep::OnCommand(wParam, lParam);
}

BOOL CKChartMainTypePage::OnKillActive()
{
    CString strText;
    GetDlgItemText(IDC_WIZ_KCHART_COMPARE, strText);
    BOOL bOK = TRUE;
    m_bResolving = TRUE;
    // An empty box is acceptable unless the two-axis chart is chosen, which needs a second symbol;
    // then the empty text opens the search.
    if (!strText.IsEmpty() || IsDlgButtonChecked(IDC_WIZ_KCHART_DUEL) == BST_CHECKED)
        bOK = ResolveText(strText);
    m_bResolving = FALSE;
    // Unlike the general page, a failed lookup keeps the user here. The flag is already cleared,
    // so the box works normally again once it has the focus.
    if (!bOK)
    {
        GetDlgItem(IDC_WIZ_KCHART_COMPARE)->SetFocus();
        return FALSE;
    }
    return CKChartSymbolStep::OnKillActive();
}

BOOL CKChartMainTypePage::PreTranslateMessage(MSG* pMsg)
{
    return TranslateSymbolKeys(pMsg, IDC_WIZ_KCHART_COMPARE) || CKChartSymbolStep::PreTranslateMessage(pMsg);
}

void CKChartMainTypePage::SaveTo(CModeData* pData)
{
    CKChartModeData* p = KChartOf(pData);
    if (p == NULL)
        return;
    p->SetChartTypeAll(m_nType);
    // The coordinate goes only to the panel of the current frequency, the one LoadFrom read it
    // from, while the type and the box settings use the setters that take no frequency.
    if (CChartPanelSetting* pPanel = p->GetPanel(p->GetFreq()))
        pPanel->SetCoord(m_nCoord);
    p->SetOXParamAll(0, m_nBoxType);
    // The window test comes first, because a page that was never opened has no radio to ask. For
    // other chart types the stored box value and reversal stay as they were.
    if (m_boxValue.GetSafeHwnd() != NULL && IsDlgButtonChecked(IDC_WIZ_KCHART_OX) == BST_CHECKED)
    {
        m_boxValue.GetValue(m_nBoxValue);
        m_reversal.GetValue(m_nReversal);
        p->SetOXParamAll(1, m_nBoxValue);
        p->SetOXParamAll(2, m_nReversal);
    }
}

void CKChartMainTypePage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}

// ---- 280: the overlays per frequency.

CKChartOverlayPage::CKChartOverlayPage()
    : CWizardStepPage(IDD_WIZ_KCHART_OVERLAY, kMode, 3, FALSE, FALSE), m_nShownRow(KCHART_FREQ_DAY - 1)
{
}

void CKChartOverlayPage::LoadFrom(CModeData* pData)
{
    if (CKChartModeData* p = KChartOf(pData))
        m_editor.Load(*p);
}

// Rows count from 0 where frequencies count from 1. Without a valid selection the row last shown
// is used, so the result can be passed to the editor as it is.
int CKChartOverlayPage::GetChosenRow()
{
    CComboBox* pList = (CComboBox*)GetDlgItem(IDC_WIZ_KCHART_FREQ);
    const int n = pList != NULL ? pList->GetCurSel() : CB_ERR;
    return n >= 0 && n < KCHART_FREQ_COUNT ? n : m_nShownRow;
}

void CKChartOverlayPage::ChooseWorkingFreq()
{
    CKChartModeData* pData = KChartOf(GetOwnModeData());
    if (CComboBox* pList = (CComboBox*)GetDlgItem(IDC_WIZ_KCHART_FREQ))
        pList->SetCurSel(pData != NULL ? pData->GetFreq() - 1 : m_nShownRow);
    // Read back through GetChosenRow, so a frequency the list does not have keeps the previous
    // row.
    m_nShownRow = GetChosenRow();
}

void CKChartOverlayPage::SetUpPage()
{
    // The editor has to be attached to the page before LoadFromSettings lets it show a row.
    m_editor.Attach(this);
    CKChartModeData* pData = KChartOf(GetOwnModeData());
    FillKChartFreqList(this, IDC_WIZ_KCHART_FREQ, pData != NULL ? pData->GetFreq() : KCHART_FREQ_DAY);
    m_nShownRow = GetChosenRow();
}

void CKChartOverlayPage::LoadFromSettings()
{
    m_editor.Show(GetChosenRow());
    BuildStepTab();
}

BOOL CKChartOverlayPage::OnSetActive()
{
    // The general page may have changed the frequency since the last visit, so the row is chosen
    // again before its overlays are shown.
    ChooseWorkingFreq();
    LoadFromSettings();
    return CWizardStepPage::OnSetActive();
}

BOOL CKChartOverlayPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT nID = LOWORD(wParam);
    const UINT nCode = HIWORD(wParam);
    if (nCode == BN_CLICKED && nID >= CKChartOverlayEditor::IDC_FIRST_CHECK && nID <= CKChartOverlayEditor::IDC_SAR_CHECK)
    {
        // Ticks reach the editor with the click; the other inputs wait until Store is called for
        // the row.
        m_editor.TakeCheck(nID, GetChosenRow());
        return TRUE;
    }
    if (nID == IDC_WIZ_KCHART_FREQ && nCode == CBN_DROPDOWN)
    {
        // Notes the row before the user can change it. CBN_SELCHANGE comes when the list already
        // has the new selection, and the old row is still needed for storing.
        m_nShownRow = GetChosenRow();
        return TRUE;
    }
    if (nID == IDC_WIZ_KCHART_FREQ && nCode == CBN_SELCHANGE)
    {
        const int nRow = GetChosenRow();
        if (nRow == m_nShownRow)
            return TRUE;
        // The old row is stored before Show fills the same controls for the new one. If its input
        // is refused, the list goes back to the old row and the input stays on screen.
        if (!m_editor.Store(m_nShownRow))
        {
            ((CComboBox*)GetDlgItem(nID))->SetCurSel(m_nShownRow);
            return TRUE;
        }
        m_editor.Show(nRow);
        m_nShownRow = nRow;
        return TRUE;
    }
    if (nID == IDC_WIZ_KCHART_APPLYALL && nCode == BN_CLICKED)
    {
        const int nRow = GetChosenRow();
        // The shown row is stored first, so the copy includes edits just made; if it is refused,
        // no frequency is changed.
        if (m_editor.Store(nRow))
            m_editor.CopyToAll(nRow);
        return TRUE;
    }
    return CWizardStepPage::OnCommand(wParam, lParam);
}

BOOL CKChartOverlayPage::ValidatePage()
{
    // CheckSar runs only after the shown row is stored, so it works on the latest input.
    return m_editor.Store(GetChosenRow()) && m_editor.CheckSar();
}

BOOL CKChartOverlayPage::OnKillActive()
{
    // Leaving the page only needs the shown row to be stored; the SAR check is left to
    // ValidatePage.
    if (!m_editor.Store(GetChosenRow()))
        return FALSE;
    return CWizardStepPage::OnKillActive();
}

void CKChartOverlayPage::SaveTo(CModeData* pData)
{
    // Writes what the editor holds. Input still in the controls is included only after a Store,
    // which OnKillActive and ValidatePage perform.
    if (CKChartModeData* p = KChartOf(pData))
        m_editor.Save(*p);
}

void CKChartOverlayPage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}

// ---- 281: the sub-charts per frequency.

CWizKChartSubChartPage::CWizKChartSubChartPage()
    : CWizardStepPage(IDD_WIZ_KCHART_SUBCHART, kMode, 4, FALSE, FALSE)
{
}

void CWizKChartSubChartPage::SetUpPage()
{
    CKChartModeData* pData = KChartOf(GetOwnModeData());
    // Without K-chart data, or if Attach fails, nothing is loaded. The other methods therefore ask
    // IsReady before they use the editor.
    if (pData != NULL && m_sub.Attach(this, pData, m_toolTip))
        m_sub.Load();
}

void CWizKChartSubChartPage::LoadFromSettings()
{
    // Loads nothing: SetUpPage has filled the editor, and OnSetActive shows the current frequency.
    BuildStepTab();
}

BOOL CWizKChartSubChartPage::OnSetActive()
{
    // Brings the editor to the frequency in the working copy, which the general page may have
    // changed in the meantime.
    if (m_sub.IsReady())
        m_sub.ShowCurrentFreq();
    BuildStepTab();
    return CWizardStepPage::OnSetActive();
}

BOOL CWizKChartSubChartPage::OnKillActive()
{
    // Leaving the page writes every frequency into the working copy.
    if (m_sub.IsReady() && !m_sub.StoreAndSave())
        return FALSE;
    return CWizardStepPage::OnKillActive();
}

BOOL CWizKChartSubChartPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The second argument tells the editor that the focus is being lost to a running action or to
    // Cancel, the same two cases the symbol pages exclude in IsFocusLeftForControl.
    if (m_sub.IsReady() && m_sub.OnCommand(wParam, m_sub.m_bGuard || IsFocusGoneToCancel(GetParentSheet())))
        return TRUE;
    return CWizardStepPage::OnCommand(wParam, lParam);
}

BOOL CWizKChartSubChartPage::PreTranslateMessage(MSG* pMsg)
{
    // The editor sees the key first; only what it does not use goes on to the base class.
    return (m_sub.IsReady() && m_sub.TranslateEnter(pMsg)) || CWizardStepPage::PreTranslateMessage(pMsg);
}

void CWizKChartSubChartPage::OnCancel()
{
    // Set before closing, so that focus changes on the way out reach the editor with the guard on.
    m_sub.m_bGuard = TRUE;
    CWizardStepPage::OnCancel();
}

BOOL CWizKChartSubChartPage::ValidatePage()
{
    // A page whose editor was never attached has nothing to check and must not block finishing.
    return !m_sub.IsReady() || m_sub.Save();
}

void CWizKChartSubChartPage::SaveTo(CModeData* pData)
{
    // The editor writes into the working copy, the object the sheet passes.
    if (m_sub.IsReady() && KChartOf(pData) != NULL)
        m_sub.Save();
}

void CWizKChartSubChartPage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}

// ---- 282: the fonts.

CKChartFontPage::CKChartFontPage() : CWizardStepPage(IDD_WIZ_KCHART_FONT, kMode, 5, TRUE, FALSE)
{
    SetFontRow(1242, 1241, 1243);
}

void CKChartFontPage::LoadFrom(CModeData* pData)
{
    // The font values stay in the base class between this call and SaveTo; mode data of another
    // kind changes nothing.
    if (CKChartModeData* p = KChartOf(pData))
        LoadFontSet(*p);
}

void CKChartFontPage::SaveTo(CModeData* pData)
{
    if (CKChartModeData* p = KChartOf(pData))
        SaveFontSet(*p);
}

void CKChartFontPage::LoadFromSettings()
{
    // Shows the values that LoadFontSet took over, so LoadFrom has to come first.
    FillFontRow();
    BuildStepTab();
}

void CKChartFontPage::StoreToSettings()
{
    SaveTo(GetOwnModeData());
}
