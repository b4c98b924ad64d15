/*
 * Gives the pages of the K-line settings sheet their common behaviour: frequency lists, the page's
 * shown switch and a symbol field with its search button. A page works on the settings object
 * handed to its constructor, and the shown switch is written there as soon as it is clicked. Typed
 * symbol text is checked when the field loses the focus or on Enter, and a refused text brings the
 * focus back to the field. m_bGuard holds back the focus check while Enter is being handled or the
 * page is cancelled, and ShowSymbol lifts it again. The free functions hold the parts that need
 * only a window, and the page methods pass themselves to them.
 */
#include "KChartSheetPage.h"

#include "QuoteDataMgr.h"
#include "SymbolInputResolver.h"
#include "Utility.h"

namespace {
const UINT kSymbolSearchTip = 43610;
}

BOOL GetKChartSymbolText(const CString& strID, CString& strText)
{
    return GetResolvedDisplayText(strID, strText);
}

CKChartSheetPage::CKChartSheetPage(UINT nIDTemplate, CKChartModeData* pData, int nPan)
    : CModePropertyPage(nIDTemplate), m_pData(pData), m_nPan(nPan), m_bGuard(FALSE)
{
}

void CKChartSheetPage::LoadFromSettings()
{
    // Before the page has a window there are no controls to fill.
    if (GetSafeHwnd() != NULL)
        LoadSettings();
}

BOOL CKChartSheetPage::ValidatePage()
{
    // A property page gets its window only when it is first opened. One that was not opened has
    // nothing to save and counts as valid.
    return GetSafeHwnd() == NULL || SaveSettings();
}

BOOL CKChartSheetPage::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The click is handled fully here and does not reach the base class.
    if (LOWORD(wParam) == IDC_KCHART_PAGE_SHOWN && HIWORD(wParam) == BN_CLICKED)
    {
        m_pData->SetShowPan(m_nPan, IsDlgButtonChecked(IDC_KCHART_PAGE_SHOWN) == BST_CHECKED);
        return TRUE;
    }
    return CModePropertyPage::OnCommand(wParam, lParam);
}

void CKChartSheetPage::LoadPageShown()
{
    CheckDlgButton(IDC_KCHART_PAGE_SHOWN, m_pData->GetShowPan(m_nPan) ? BST_CHECKED : BST_UNCHECKED);
}

void FillKChartFreqList(CWnd* pPage, UINT nID, int nFreq)
{
    CComboBox* pList = (CComboBox*)pPage->GetDlgItem(nID);
    if (pList == NULL)
        return;
    pList->ResetContent();
    for (int i = 0; i < KCHART_FREQ_COUNT; ++i)
        pList->AddString(LoadResText(IDS_KCHART_FREQ_FIRST + i));
    // Frequencies count from 1 and rows from 0, so frequency 4 selects row 3. A frequency of 0
    // gives -1, which clears the selection.
    pList->SetCurSel(nFreq - 1);
}

void CKChartSheetPage::FillFreqList(UINT nID)
{
    FillKChartFreqList(this, nID, m_pData->GetFreq());
}

int CKChartSheetPage::GetChosenRow(UINT nID)
{
    CComboBox* pList = (CComboBox*)GetDlgItem(nID);
    const int n = pList != NULL ? pList->GetCurSel() : CB_ERR;
    // Without a list or a selection the row comes from the stored frequency, and from the day
    // frequency if that is out of range. The result is therefore a usable row in each case.
    if (n >= 0 && n < KCHART_FREQ_COUNT)
        return n;
    const int nFreq = m_pData->GetFreq();
    return nFreq >= 1 && nFreq <= KCHART_FREQ_COUNT ? nFreq - 1 : KCHART_FREQ_DAY - 1;
}

int CKChartSheetPage::ChooseCurrentFreq(UINT nID)
{
    if (CComboBox* pList = (CComboBox*)GetDlgItem(nID))
        pList->SetCurSel(m_pData->GetFreq() - 1);
    return GetChosenRow(nID);
}

void SetUpKChartSearchButton(CWnd* pPage, CToolTipCtrl& toolTip, COVIconButton& button, UINT nID)
{
    if (toolTip.GetSafeHwnd() == NULL)
        toolTip.Create(pPage);
    // A button that is already subclassed is left alone, so calling this again adds no second
    // tooltip.
    if (button.GetSafeHwnd() != NULL || !button.SubclassDlgItem(nID, pPage))
        return;
    button.SetBitmap(55, 16, 16, 2, RGB(192, 192, 192));
    button.SetStyle(COVIconButton::StyleHover);
    if (toolTip.GetSafeHwnd() != NULL)
        toolTip.AddTool(&button, LoadResText(kSymbolSearchTip));
}

BOOL IsFocusGoneToCancel(CWnd* pSheet)
{
    const HWND hFocus = ::GetFocus();
    // GetFocus gives NULL when the focus has gone to another thread's window. That counts as
    // leaving too, so switching to another program does not start a check.
    if (hFocus == NULL)
        return TRUE;
    const HWND hCancel = pSheet != NULL ? ::GetDlgItem(pSheet->GetSafeHwnd(), IDCANCEL) : NULL;
    return hCancel != NULL && hFocus == hCancel;
}

BOOL ResolveKChartSymbol(CWnd* pOwner, const CString& strText, CString& strID, CString& strShown)
{
    ISymbolInputResolver* pInput = GetSymbolInputResolver();
    CString strSymbol;
    if (pInput == NULL || !pInput->Resolve(pOwner, strText, strSymbol) || !GetKChartSymbolText(strSymbol, strShown))
        return FALSE;
    // Set only when the text was resolved and also has a display text; on failure the caller's ID
    // stays unchanged.
    strID = strSymbol;
    return TRUE;
}

void CKChartSheetPage::SetUpSearchButton(COVIconButton& button, UINT nID)
{
    SetUpKChartSearchButton(this, m_toolTip, button, nID);
}

BOOL CKChartSheetPage::FocusLeftForCancel()
{
    return IsFocusGoneToCancel(GetParentSheet());
}

BOOL CKChartSheetPage::ResolveSymbolText(const CString& strText, CString& strID, CString& strShown)
{
    return ResolveKChartSymbol(this, strText, strID, strShown);
}

BOOL CKChartSheetPage::ResolveField(UINT nField)
{
    CString strText;
    GetDlgItemText(nField, strText);
    if (ResolveTyped(strText))
        return TRUE;
    if (CWnd* p = GetDlgItem(nField))
        p->SetFocus();
    return FALSE;
}

void CKChartSheetPage::CheckFieldOnKillFocus(UINT nField)
{
    if (m_bGuard || FocusLeftForCancel())
        return;
    CString strText;
    GetDlgItemText(nField, strText);
    // An empty field may be left without a check.
    if (!strText.IsEmpty())
        ResolveField(nField);
}

BOOL CKChartSheetPage::TranslateSymbolKeys(MSG* pMsg, UINT nField, UINT nSearch)
{
    CWnd* pField = GetDlgItem(nField);
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && pField != NULL && pMsg->hwnd == pField->GetSafeHwnd())
    {
        // Resolving may move the focus away from the field. The guard keeps that from starting a
        // second check of the same text.
        m_bGuard = TRUE;
        ResolveField(nField);
        m_bGuard = FALSE;
        // The key is used up here, so Enter in the field does not press the sheet's default
        // button.
        return TRUE;
    }
    CWnd* pSearch = GetDlgItem(nSearch);
    // WM_SYSKEYDOWN with X is Alt+X. It starts the search with empty text, and only while the
    // search button is enabled.
    if (pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == 'X' && pSearch != NULL && pSearch->IsWindowEnabled())
    {
        ResolveTyped(CString());
        return TRUE;
    }
    return FALSE;
}

void CKChartSheetPage::OnCancel()
{
    // Set before the base class runs, so that a focus change during closing does not check the
    // field.
    m_bGuard = TRUE;
    CModePropertyPage::OnCancel();
}

CString CKChartSheetPage::ShowSymbol(UINT nField, CString strSymbol)
{
    m_bGuard = FALSE;
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    // An empty symbol is first filled from the watch list. The parameter is passed by value, so
    // the caller's string does not change.
    if (strSymbol.IsEmpty() && pQuotes != NULL)
        pQuotes->ResolveSymbolList(strSymbol, m_pData->GetWatchList());
    CString strText;
    // Without a display text the field keeps what it shows, and the empty result tells the caller
    // so.
    if (!GetKChartSymbolText(strSymbol, strText))
        return CString();
    SetDlgItemText(nField, strText);
    return strText;
}
