/*
 * Displays the profit, loss and Greeks of a set of option orders as a chart or a table of numbers,
 * for an adjustable count of holding days. The leg list m_legs is the shared state: handlers write
 * the selected curve, measure and days into it, and the views read from it. A change of legs
 * refills the curve combo, resets the days and then recalculates, in that order. Recalculate runs
 * the leg list's calculation, then refreshes the Greek fields, the summary and whichever tab is
 * showing. The summary dialog is optional, so its pointer is tested before use.
 */
#include "StrategyAnalysisDlg.h"

#include <Order.h>
#include <StockMgr2.h>
#include <ovTrade.h>

#include <cfloat>
#include <climits>

#include "AppGlobals.h"
#include "StrategySummaryDlg.h"

IMPLEMENT_DYNAMIC(CStrategyAnalysisDlg, CXTResizeDialog)

BEGIN_MESSAGE_MAP(CStrategyAnalysisDlg, CXTResizeDialog)
    ON_WM_DESTROY()
    ON_WM_HSCROLL()
    ON_CBN_SELCHANGE(IDC_SA_MEASURE, OnMeasureChange)
    ON_CBN_SELCHANGE(IDC_SA_CURVE, OnCurveChange)
    ON_EN_CHANGE(IDC_SA_DAYS, OnDaysChange)
    ON_NOTIFY(TCN_SELCHANGE, IDC_SA_TABS, OnTabSelChange)
    ON_MESSAGE(WM_STRATEGY_PANEL, OnPanelMessage)
END_MESSAGE_MAP()

namespace {
// Base of six consecutive string ids; the offset is also the measure index kept in m_nMeasure,
// with 0 for profit and loss.
const UINT kMeasureTexts = 38140;   // "損益", "Delta" ... "Rho"
const UINT kWhole = 38149;
const UINT kLegFormat = 38150;
const UINT kInfinite = 38134;

// Adding DBL_MIN turns a negative zero into a tiny positive number, so "%.4f" prints "0.0000" and
// not "-0.0000". Ordinary values are far too large to be changed by it.
CString Fmt(LPCSTR pszFormat, double d)
{
    CString str;
    str.Format(pszFormat, d + DBL_MIN);
    return str;
}
} // namespace

CStrategyAnalysisDlg::CStrategyAnalysisDlg() : CXTResizeDialog(IDD_STRATEGY_ANALYSIS), m_pSummary(NULL), m_bSettingDays(FALSE) {}

BOOL CStrategyAnalysisDlg::OnInitDialog()
{
    CXTResizeDialog::OnInitDialog();
    for (UINT nId : {IDC_SA_DAYS, IDC_SA_SLIDER, IDC_SA_DAYSLABEL, IDC_SA_MEASURE, IDC_SA_CURVE})
        SetResize(nId, XT_ANCHOR_TOPRIGHT, XT_ANCHOR_TOPRIGHT);
    CComboBox* pMeasure = (CComboBox*)GetDlgItem(IDC_SA_MEASURE);
    CComboBox* pCurve = (CComboBox*)GetDlgItem(IDC_SA_CURVE);
    // Entries stay in the order they are added.
    pMeasure->ModifyStyle(CBS_SORT, 0);
    pCurve->ModifyStyle(CBS_SORT, 0);
    for (int i = 0; i < 6; ++i)
        pMeasure->AddString(LoadAppString(kMeasureTexts + i));
    pMeasure->SetCurSel(0);
    CSliderCtrl* pSlider = (CSliderCtrl*)GetDlgItem(IDC_SA_SLIDER);
    pSlider->SetRange(0, 0);
    SetDlgItemInt(IDC_SA_DAYS, 0, FALSE);
    // The tab control takes the placeholder's place.
    CWnd* pPlace = GetDlgItem(IDC_SA_TABS);
    // The rectangle must be read before the placeholder is destroyed. The tab control then reuses
    // its id, which the TCN_SELCHANGE entry in the message map depends on.
    CRect rc;
    pPlace->GetWindowRect(&rc);
    ScreenToClient(&rc);
    pPlace->DestroyWindow();
    m_tabs.Create(0x56000100, rc, this, IDC_SA_TABS);
    m_tabs.SetFont(GetFont());
    m_tabs.GetPaintManager()->SetColor(32);
    m_tabs.GetPaintManager()->SetLayout(0);
    SetResize(IDC_SA_TABS, XT_ANCHOR_TOPLEFT, XT_ANCHOR_BOTTOMRIGHT);
    m_chart.Create(&m_tabs);
    // The chart gets the address of m_legs, so later changes to the list need just a repaint here,
    // not another hand-over.
    m_chart.SetLegList(&m_legs);
    m_tabs.InsertItem(0, LoadAppString(38151), m_chart.GetSafeHwnd());
    m_numbers.Create(WS_CHILD | LVS_REPORT, CRect(0, 0, 0, 0), &m_tabs, IDC_SA_NUMBERS);
    m_numbers.SetFont(GetFont());
    m_numbers.SetExtendedStyle(0x421);
    m_numbers.InsertColumn(0, LoadAppString(38147), LVCFMT_RIGHT, 100);
    // Column 0 is the price, column 1 profit and loss, columns 2 to 6 the five Greeks; FillNumbers
    // writes by these positions.
    for (int i = 0; i < 6; ++i)
        m_numbers.InsertColumn(i + 1, LoadAppString(kMeasureTexts + i), LVCFMT_RIGHT, 100);
    if (m_header.SubclassListHeader(&m_numbers))
        m_header.SetWindowText(LoadAppString(38148));
    m_numbers.SetMinimumColSize(10);
    m_tabs.InsertItem(1, LoadAppString(38152), m_numbers.GetSafeHwnd());
    m_tabs.SetCurSel(0);
    // Called directly to bring the measure combo and the day controls in line with the first tab.
    OnTabChanged();
    return TRUE;
}

void CStrategyAnalysisDlg::OnDestroy()
{
    m_chart.Release();
    if (m_numbers.GetSafeHwnd() != NULL)
        m_numbers.DestroyWindow();
    CXTResizeDialog::OnDestroy();
}

int CStrategyAnalysisDlg::GetSliderMax() const
{
    const CSliderCtrl* pSlider = (const CSliderCtrl*)GetDlgItem(IDC_SA_SLIDER);
    return pSlider != NULL ? pSlider->GetRangeMax() : 0;
}

int CStrategyAnalysisDlg::GetSliderMin() const
{
    const CSliderCtrl* pSlider = (const CSliderCtrl*)GetDlgItem(IDC_SA_SLIDER);
    return pSlider != NULL ? pSlider->GetRangeMin() : 0;
}

// Finds the leg index of an order from the combo, where entry 0 is the whole strategy and leg k
// sits at entry k + 1. An order found at entry 3 gives 2. The result is -1 when the window does
// not exist or the order is not listed.
int CStrategyAnalysisDlg::CurveHint(COrder* pOrder) const
{
    const CComboBox* pCurve = GetSafeHwnd() != NULL ? (const CComboBox*)GetDlgItem(IDC_SA_CURVE) : NULL;
    if (pCurve == NULL)
        return -1;
    for (int i = 0; i < pCurve->GetCount(); ++i)
        if (pCurve->GetItemDataPtr(i) == pOrder)
            return i - 1;
    return -1;
}

// Sets the holding days to the legs' smallest remaining days, which also becomes the slider's
// maximum; with no legs the days become 0. Does nothing before the window exists.
void CStrategyAnalysisDlg::ResetHoldingDays()
{
    if (GetSafeHwnd() == NULL)
        return;
    CSliderCtrl* pSlider = (CSliderCtrl*)GetDlgItem(IDC_SA_SLIDER);
    // SetDlgItemInt raises EN_CHANGE at once; the flag makes OnDaysChange ignore it, so the
    // program's own write is not taken for typing.
    m_bSettingDays = TRUE;
    if (m_legs.GetCount() == 0)
    {
        m_legs.m_nHoldingDays = 0;
        pSlider->SetRange(1, 0, TRUE);
        SetDlgItemInt(IDC_SA_DAYS, 0, FALSE);
    }
    else
    {
        const int nDays = m_legs.MinRemainDays();
        m_legs.m_nHoldingDays = nDays;
        pSlider->SetRange(1, nDays, TRUE);
        pSlider->SetPos(nDays);
        SetDlgItemInt(IDC_SA_DAYS, nDays, FALSE);
    }
    m_bSettingDays = FALSE;
}

void CStrategyAnalysisDlg::AddLeg(COrder* pOrder)
{
    m_legs.AddLeg(pOrder);
    RefillCurveCombo();
    ResetHoldingDays();
    Recalculate(TRUE, TRUE);
}

void CStrategyAnalysisDlg::UpdateLeg(COrder* pOrder)
{
    // The hint has to be taken before RefillCurveCombo, while the combo still matches the leg
    // list.
    m_legs.UpdateLeg(pOrder, CurveHint(pOrder));
    RefillCurveCombo();
    ResetHoldingDays();
    Recalculate(TRUE, TRUE);
}

void CStrategyAnalysisDlg::RemoveLeg(COrder* pOrder)
{
    // The combo still lists the order at this point, which is how its index is found; refilling
    // first would lose it.
    m_legs.RemoveLeg(pOrder, CurveHint(pOrder));
    RefillCurveCombo();
    ResetHoldingDays();
    Recalculate(TRUE, TRUE);
}

// Passes the price on to the legs without recalculating or repainting; the views follow at the
// next Recalculate.
void CStrategyAnalysisDlg::UpdatePrice(LPCSTR pszSymbol)
{
    m_legs.UpdatePrice(pszSymbol);
}

// Rebuilds the combo and the summary's colour rows in step, so that one index means the same curve
// in both. With no legs both stay empty and m_nSelection is left as it was.
void CStrategyAnalysisDlg::RefillCurveCombo()
{
    CComboBox* pCurve = GetSafeHwnd() != NULL ? (CComboBox*)GetDlgItem(IDC_SA_CURVE) : NULL;
    if (pCurve != NULL)
        pCurve->ResetContent();
    if (m_pSummary != NULL)
        m_pSummary->ClearColors();
    if (m_legs.GetCount() == 0 || pCurve == NULL)
        return;
    const CString strWhole = LoadAppString(kWhole);
    // The NULL item data marks the whole strategy, as no order belongs to it; the legs must follow
    // in list order because the entry index is used as the series index.
    pCurve->SetItemDataPtr(pCurve->AddString(strWhole), NULL);
    if (m_pSummary != NULL)
        m_pSummary->AddColorRow(strWhole, m_legs.m_whole.m_crColor);
    for (int k = 0; k < m_legs.GetCount(); ++k)
    {
        CStrategyLeg* pLeg = m_legs.GetLeg(k);
        CString str;
        str.Format(LoadAppString(kLegFormat), (LPCSTR)LoadAppString(pLeg->m_pOrder->cSide == 'B' ? 37143 : 37144),
                   (LPCSTR)pLeg->m_pOrder->strSymbolName);
        pCurve->SetItemDataPtr(pCurve->AddString(str), pLeg->m_pOrder);
        if (m_pSummary != NULL)
            m_pSummary->AddColorRow(str, pLeg->m_series.m_crColor);
    }
    // ResetContent dropped the former selection, so a refill returns to the whole strategy.
    if (pCurve->GetCurSel() < 0)
        pCurve->SetCurSel(0);
    m_legs.m_nSelection = pCurve->GetCurSel();
}

// Calculates even without a window, since Calculate comes first in the condition. bShow FALSE
// stops after the Greek fields; bRebuild matters just for the numbers tab, where it recreates the
// rows.
void CStrategyAnalysisDlg::Recalculate(BOOL bShow, BOOL bRebuild)
{
    double dGreeks[5] = {};
    // If the calculation fails or there is no current point, the Greek fields keep their former
    // texts.
    if (m_legs.Calculate(dGreeks) && GetSafeHwnd() != NULL && m_legs.m_nCurrentPoint >= 0)
    {
        for (int g = 0; g < 5; ++g)
            SetDlgItemText(IDC_SA_DELTA + g, Fmt("%.4f", dGreeks[g]));
    }
    if (!bShow || GetSafeHwnd() == NULL)
        return;
    FillSummary();
    // The hidden tab is not refreshed here; OnTabChanged recalculates with a rebuild when the user
    // switches.
    if (!IsChartTab())
        FillNumbers(bRebuild);
    else if (m_chart.GetSafeHwnd() != NULL)
        m_chart.Invalidate(FALSE);
}

// Text of one summary row; FillSummary asks for rows 0 to 9, so the cases must match the row order
// of the summary's list.
CString CStrategyAnalysisDlg::StatText(const CStrategyLegList& legs, int nRow)
{
    switch (nRow)
    {
    case 0: return Fmt("%.4f", legs.m_dPremium);
    case 1:
    {
        CString str;
        StockMgr().GetPriceNow(StockMgr().GetPoolStockKey(legs.m_strUnderlying), &str, legs.m_strUnderlying);
        return str;
    }
    case 2: return Fmt("%.4f", legs.m_dExpectReturn);
    case 3:
    {
        CString str;
        // Joins the break-even prices with commas: 9800 and 10200 give "9800,10200", and no
        // break-even gives an empty text.
        for (INT_PTR i = 0; i < legs.m_breakEven.GetSize(); ++i)
            str += (i > 0 ? "," : "") + Fmt("%.0f", legs.m_breakEven[i]);
        return str;
    }
    case 4: return Fmt("%.4f", legs.m_dProbProfit);
    case 5: return Fmt("%.0f", legs.m_dMaxProfit);
    case 6: return Fmt("%.0f", legs.m_dMaxProfitAt);
    case 7: return Fmt("%.0f", legs.m_dMaxLoss);
    case 8: return Fmt("%.0f", legs.m_dMaxLossAt);
    // A maximum loss of 0 shows the text for infinity and avoids dividing by zero; a profit of
    // 6000 against a loss of 1500 shows "4.0000".
    case 9: return legs.m_dMaxLoss == 0 ? LoadAppString(kInfinite) : Fmt("%.4f", legs.m_dMaxProfit / legs.m_dMaxLoss);
    default: return CString();
    }
}

void CStrategyAnalysisDlg::FillSummary()
{
    CListCtrl* pStats = m_pSummary != NULL ? m_pSummary->GetStatsList() : NULL;
    if (pStats == NULL)
        return;
    for (int i = 0; i < 10; ++i)
        pStats->SetItemText(i, 1, StatText(m_legs, i));
}

// Column 0 is written just on a rebuild, so bRebuild FALSE suits calls that leave the price points
// unchanged. It then overwrites the cells in place and keeps the rows.
void CStrategyAnalysisDlg::FillNumbers(BOOL bRebuild)
{
    if (m_numbers.GetSafeHwnd() == NULL)
        return;
    CStrategySeries* pSeries = m_legs.GetSeries(m_legs.m_nSelection);
    if (bRebuild)
    {
        m_numbers.DeleteAllItems();
        if (pSeries != NULL)
        {
            for (size_t i = 0; i < pSeries->m_points.size(); ++i)
            {
                CString str;
                str.Format("%d", pSeries->m_points[i].nPrice);
                m_numbers.InsertItem((int)i, str);
            }
        }
    }
    if (pSeries == NULL)
        return;
    // Bounded by both counts, because without a rebuild the list may hold fewer rows than the
    // series has points.
    for (size_t i = 0; i < pSeries->m_points.size() && (int)i < m_numbers.GetItemCount(); ++i)
    {
        const CStrategyPoint& pt = pSeries->m_points[i];
        m_numbers.SetItemText((int)i, 1, Fmt("%.0f", pt.dPL));
        for (int g = 0; g < 5; ++g)
            m_numbers.SetItemText((int)i, 2 + g, Fmt("%.4f", pt.dGreek[g]));
    }
}

void CStrategyAnalysisDlg::EnableDays(BOOL bEnable)
{
    for (UINT nId : {IDC_SA_SLIDER, IDC_SA_DAYS, IDC_SA_DAYSLABEL})
        if (CWnd* p = GetDlgItem(nId))
            p->EnableWindow(bEnable);
}

void CStrategyAnalysisDlg::OnTabChanged()
{
    CComboBox* pMeasure = (CComboBox*)GetDlgItem(IDC_SA_MEASURE);
    if (IsChartTab())
    {
        // Restores the measure chosen earlier for the chart; SetCurSel sends no CBN_SELCHANGE, so
        // OnMeasureChange does not run.
        pMeasure->SetCurSel(m_legs.m_nMeasure);
        pMeasure->EnableWindow(TRUE);
        EnableDays(m_legs.m_nMeasure == 0);
    }
    else
    {
        // The table shows all six measures, so the combo is locked at entry 0 while m_nMeasure
        // keeps the chart's choice.
        pMeasure->EnableWindow(FALSE);
        pMeasure->SetCurSel(0);
        EnableDays(TRUE);
    }
    Recalculate(TRUE, TRUE);
}

void CStrategyAnalysisDlg::OnTabSelChange(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
    OnTabChanged();
}

// Repainting is enough, as the points already carry profit and loss together with the Greeks. The
// day controls are enabled on the chart for measure 0 alone.
void CStrategyAnalysisDlg::OnMeasureChange()
{
    const int n = ((CComboBox*)GetDlgItem(IDC_SA_MEASURE))->GetCurSel();
    m_legs.m_nMeasure = n < 0 ? 0 : n;
    EnableDays(m_legs.m_nMeasure == 0);
    m_chart.Invalidate(FALSE);
}

void CStrategyAnalysisDlg::OnCurveChange()
{
    const int n = ((CComboBox*)GetDlgItem(IDC_SA_CURVE))->GetCurSel();
    m_legs.m_nSelection = n < 0 ? 0 : n;
    if (IsChartTab())
        m_chart.Invalidate(FALSE);
    else
        FillNumbers(FALSE);
}

void CStrategyAnalysisDlg::OnHScroll(UINT nSBCode, UINT /*nPos*/, CScrollBar* pScrollBar)
{
    // TB_ENDTRACK merely ends a movement whose positions were already handled, so skipping it
    // saves a repeated calculation.
    if (pScrollBar == NULL || pScrollBar->GetDlgCtrlID() != IDC_SA_SLIDER || nSBCode == TB_ENDTRACK || m_legs.GetCount() == 0)
        return;
    const int nPos = ((CSliderCtrl*)pScrollBar)->GetPos();
    // Without the flag, writing the edit field would make OnDaysChange run a second calculation.
    m_bSettingDays = TRUE;
    SetDlgItemInt(IDC_SA_DAYS, nPos, FALSE);
    m_bSettingDays = FALSE;
    m_legs.m_nHoldingDays = nPos;
    Recalculate(TRUE, FALSE);
}

void CStrategyAnalysisDlg::OnDaysChange()
{
    if (m_bSettingDays || m_legs.GetCount() == 0)
        return;
    BOOL bOk = FALSE;
    const int n = (int)GetDlgItemInt(IDC_SA_DAYS, &bOk, FALSE);
    // An empty or unreadable field is left alone, so the user can clear it and type a new number;
    // the last valid days stay in force.
    if (!bOk)
        return;
    // Too large a number is replaced by the days in use: with a maximum of 12, typing 15 brings
    // back the earlier value.
    if (n > GetSliderMax())
    {
        m_bSettingDays = TRUE;
        SetDlgItemInt(IDC_SA_DAYS, m_legs.HoldingDays(), FALSE);
        m_bSettingDays = FALSE;
        return;
    }
    ((CSliderCtrl*)GetDlgItem(IDC_SA_SLIDER))->SetPos(n);
    m_legs.m_nHoldingDays = n;
    Recalculate(TRUE, FALSE);
}

// wParam is either the recalculation code, tested first, or a curve row in its low word with the
// new colour in lParam. Row 0 is the whole strategy, as in the combo.
LRESULT CStrategyAnalysisDlg::OnPanelMessage(WPARAM wParam, LPARAM lParam)
{
    if (wParam == STRATEGY_PANEL_RECALC)
    {
        Recalculate(TRUE, FALSE);
        return 1;
    }
    const int nRow = (int)LOWORD(wParam);
    CStrategySeries* pSeries = m_legs.GetSeries(nRow);
    if (pSeries == NULL)
        return 1;
    pSeries->m_crColor = (COLORREF)lParam;
    if (m_pSummary != NULL && nRow < m_pSummary->GetColorList().GetItemCount())
    {
        // The colour list keeps its own copy of the colour as item data, so it must be updated
        // along with the series.
        m_pSummary->GetColorList().SetItemData(nRow, (DWORD_PTR)lParam);
        m_pSummary->GetColorList().Invalidate();
    }
    if (IsChartTab())
        m_chart.Invalidate(FALSE);
    return 1;
}
