/*
 * Edits the main chart's type, the unit, box size and reversal of the point-and-figure chart, and
 * the compare symbol. Type, unit and compare symbol are written for all frequencies at once when
 * they change, while box size and reversal wait for SaveSettings. LoadSettings fills the controls
 * from the working copy, and LoadOX repeats the point-and-figure part whenever the unit changes.
 * The compare field is resolved when the user searches or leaves the page.
 */
#include "KChartMainChartPage.h"

#include "Utility.h"

namespace {

// The type radios in type order 0-5.
const UINT kTypeRadios[] = {CKChartMainChartPage::IDC_LINE, CKChartMainChartPage::IDC_CANDLE,
                            CKChartMainChartPage::IDC_BAR,  CKChartMainChartPage::IDC_OX,
                            CKChartMainChartPage::IDC_DUEL, CKChartMainChartPage::IDC_NO_MAIN};
// Row order matters: row 0 is the absolute unit and row 1 the ratio, and the row number itself is
// stored as parameter 0.
const UINT kUnitNames[] = {44060, 44061};
const UINT kCoordRow[] = {1142, 1144, CKChartMainChartPage::IDC_ABSOLUTE, CKChartMainChartPage::IDC_LOG};

} // namespace

BEGIN_MESSAGE_MAP(CKChartMainChartPage, CKChartSheetPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_LINE, IDC_NO_MAIN, OnType)
    ON_CBN_SELCHANGE(IDC_UNIT, OnUnitChanged)
    ON_BN_CLICKED(IDC_SEARCH, OnSearch)
    ON_EN_KILLFOCUS(IDC_COMPARE, OnCompareKillFocus)
END_MESSAGE_MAP()

CKChartMainChartPage::CKChartMainChartPage(CKChartModeData* pData)
    : CKChartSheetPage(IDD, pData, 1), m_nBoxSize(0), m_nReversal(3)
{
}

BOOL CKChartMainChartPage::OnInitDialog()
{
    CKChartSheetPage::OnInitDialog();
    m_boxSize.Attach(this, IDC_BOX_SIZE);
    m_reversal.Attach(this, IDC_REVERSAL);
    for (UINT nID : kCoordRow)
        if (CWnd* p = GetDlgItem(nID))
            p->ShowWindow(SW_HIDE);
    SetUpSearchButton(m_btnSearch, IDC_SEARCH);
    LoadSettings();
    return TRUE;
}

void ShowKChartOXBoxes(CWnd* pPage, UINT nTypeList, UINT nPercent, COVSpinBox& box, COVSpinBox& reversal,
                       CKChartModeData& data, int nType)
{
    // Another unit value leaves the size box, unit list and percent sign alone, and just the
    // reversal below is set.
    if (nType == 0 || nType == 1)
    {
        if (CWnd* p = pPage->GetDlgItem(nPercent))
            p->ShowWindow(nType == 1 ? SW_SHOW : SW_HIDE);
        if (CComboBox* pList = (CComboBox*)pPage->GetDlgItem(nTypeList))
            pList->SetCurSel(nType);
        // absolute: 0.0001-32767.0000; ratio: 0.01-100.00
        box.SetDP(nType == 0 ? 4 : 2);
        // The box works in whole numbers scaled by its decimal places: 327670000 at 4 places is
        // 32767.0000, and 10000 at 2 places is 100.00. Places and range therefore go in before the
        // value.
        box.SetRange(1, nType == 0 ? 327670000 : 10000);
        box.SetUseInnerMinMax(TRUE);
        int nSize = 0;
        data.GetOXParam(1, nSize);
        box.SetValue(nSize);
    }
    int nReversal = 0;
    data.GetOXParam(2, nReversal);
    reversal.SetDP(0);
    reversal.SetRange(1, 10);
    reversal.SetValue(nReversal);
}

void CKChartMainChartPage::LoadOX()
{
    int nUnit = -1;
    m_pData->GetOXParam(0, nUnit);
    ShowKChartOXBoxes(this, IDC_UNIT, IDC_PERCENT, m_boxSize, m_reversal, *m_pData, nUnit);
    // The members are read back from the boxes, so they start out equal to what is on the screen.
    m_boxSize.GetValue(m_nBoxSize);
    m_reversal.GetValue(m_nReversal);
}

void CKChartMainChartPage::LoadSettings()
{
    // GetChartType reports candles for a hidden main chart with no sub-chart shown, so the radio
    // follows what is drawn. A value outside 0-5 falls back to 0 and cannot overrun kTypeRadios.
    int nType = m_pData->GetChartType(m_pData->GetFreq());
    if (nType < 0 || nType > 5)
        nType = 0;
    for (UINT nID : kTypeRadios)
        CheckDlgButton(nID, BST_UNCHECKED);
    CheckDlgButton(kTypeRadios[nType], BST_CHECKED);
    if (CComboBox* pUnit = (CComboBox*)GetDlgItem(IDC_UNIT))
    {
        // Clearing first keeps a reload from doubling the rows. The list must be filled before
        // LoadOX, which selects one of them.
        pUnit->ResetContent();
        for (UINT nName : kUnitNames)
            pUnit->AddString(LoadResText(nName));
    }
    LoadOX();
    CheckDlgButton(IDC_ABSOLUTE, BST_CHECKED);
    CheckDlgButton(IDC_LOG, BST_UNCHECKED);
    CString strSymbol;
    m_pData->GetCompareSymbol(strSymbol);
    const CString strText = ShowSymbol(IDC_COMPARE, strSymbol);
    if (!strText.IsEmpty())
        m_strCompareText = strText;
    LoadPageShown();
}

void CKChartMainChartPage::OnType(UINT nID)
{
    (void)nID;
    // The position of the checked radio in kTypeRadios is the stored type, so that array's order
    // must not change.
    for (int i = 0; i < 6; ++i)
        if (IsDlgButtonChecked(kTypeRadios[i]) == BST_CHECKED)
        {
            m_pData->SetChartTypeAll(i);
            return;
        }
}

void CKChartMainChartPage::OnUnitChanged()
{
    CComboBox* pUnit = (CComboBox*)GetDlgItem(IDC_UNIT);
    if (pUnit == NULL || pUnit->GetCurSel() < 0)
        return;
    // The unit is stored before LoadOX, which picks decimals and range by it. The stored size
    // number is not converted: 10000 reads as 1.0000 in the absolute unit and 100.00 as a ratio.
    m_pData->SetOXParamAll(0, pUnit->GetCurSel());
    LoadOX();
}

BOOL CKChartMainChartPage::ExchangeOX(BOOL bSave)
{
    // Box size and reversal count only for the point-and-figure chart.
    const BOOL bCheck = IsDlgButtonChecked(IDC_OX) == BST_CHECKED;
    return Exchange(bSave, [&](CDataExchange& dx) {
        DDX_SpinBox(&dx, IDC_BOX_SIZE, m_boxSize, -32767, 32767, m_boxSize.GetDP(), m_nBoxSize);
        if (bCheck)
            DDV_MinMaxSpinBox(&dx, IDC_BOX_SIZE, m_boxSize, -32767, 32767, m_boxSize.GetDP(), m_nBoxSize);
        DDX_SpinBox(&dx, IDC_REVERSAL, m_reversal, 1, 10, 0, m_nReversal);
        if (bCheck)
            DDV_MinMaxSpinBox(&dx, IDC_REVERSAL, m_reversal, 1, 10, 0, m_nReversal);
    });
}

BOOL CKChartMainChartPage::SaveSettings()
{
    // For other chart types the boxes are not checked, and the stored size and reversal stay as
    // they are.
    if (IsDlgButtonChecked(IDC_OX) != BST_CHECKED)
        return TRUE;
    if (!ExchangeOX(TRUE))
        return FALSE;
    m_pData->SetOXParamAll(1, m_nBoxSize);
    m_pData->SetOXParamAll(2, m_nReversal);
    return TRUE;
}

BOOL CKChartMainChartPage::ResolveTyped(const CString& strText)
{
    CString strID, strShown;
    if (!ResolveSymbolText(strText, strID, strShown))
        return FALSE;
    m_strCompareText = strShown;
    SetDlgItemText(IDC_COMPARE, strShown);
    m_pData->SetCompareSymbolAll(strID);
    return TRUE;
}

void CKChartMainChartPage::OnSearch()
{
    ResolveTyped(CString());
}

void CKChartMainChartPage::OnCompareKillFocus()
{
    CheckFieldOnKillFocus(IDC_COMPARE);
}

BOOL CKChartMainChartPage::OnKillActive()
{
    CString strText;
    GetDlgItemText(IDC_COMPARE, strText);
    // An empty field is taken unless the two-axis chart needs its symbol.
    BOOL bOK = TRUE;
    // The guard covers the whole resolving step and is cleared before the result is examined, so
    // the focus change below happens with it off.
    m_bGuard = TRUE;
    if (!strText.IsEmpty() || IsDlgButtonChecked(IDC_DUEL) == BST_CHECKED)
        bOK = ResolveTyped(strText);
    m_bGuard = FALSE;
    if (!bOK)
    {
        if (CWnd* p = GetDlgItem(IDC_COMPARE))
            p->SetFocus();
        return FALSE;
    }
    return CKChartSheetPage::OnKillActive();
}

BOOL CKChartMainChartPage::PreTranslateMessage(MSG* pMsg)
{
    return TranslateSymbolKeys(pMsg, IDC_COMPARE, IDC_SEARCH) || CKChartSheetPage::PreTranslateMessage(pMsg);
}
