/*
 * Lists the leg combinations that the pane's rule offers, one per row, with statistics from the
 * option engine, and hands the selected ones back to the caller. FillList fetches the packs, pools
 * the quotes they need and posts a recalculation, which RecalcRow does row by row. The rows own
 * their packs through the item data: ClearList deletes them, and OnOrder passes on those that were
 * picked. Spacing changes and certain trade messages rebuild the list, while quote messages only
 * recalculate rows, and only with automatic calculation on.
 */
#include "StrategyCompareDlg.h"

#include "RuleBase.h"
#include "StrategyPane.h"

#include <AppMessages.h>
#include <FutOptSymbol.h>
#include <KNProxyApi.h>
#include <OptionCalcEng.h>
#include <StockMgr2.h>
#include <StrategyPack.h>
#include <TradeTables.h>
#include <ovStock.h>
#include <ovTrade.h>

#include <float.h>

#include <memory>
#include <vector>

using OptionCalcEng::COptionCalcEng;
using OptionCalcEng::CStrategyStat;

namespace {
// One hook for all instances, called at the end of a successful OnInitDialog.
CStrategyCompareDlg::InitHook g_pfnInitHook = NULL;
// The legs' text in column 0 and the six statistics that RecalcRow writes to columns 1 to 6.
const int kColumns = 7;
} // namespace

BEGIN_MESSAGE_MAP(CStrategyCompareDlg, CXTResizeDialog)
    ON_COMMAND_RANGE(IDC_SC_SPACING_100, IDC_SC_SPACING_500, OnSpacing)
    ON_COMMAND(IDC_SC_RECALC, OnRecalcAll)
    ON_COMMAND(IDC_SC_AUTOCALC, OnAutoCalc)
    ON_COMMAND(IDC_SC_ORDER, OnOrder)
    ON_MESSAGE(KN_NOTIFY_MESSAGE, OnQuoteNotify)
    ON_MESSAGE(WM_SC_TRADENOTIFY, OnTradeNotify)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CStrategyCompareDlg::CStrategyCompareDlg(CStrategyPane* pPane, CWnd* pParent)
    : CXTResizeDialog(IDD_STRATEGY_COMPARE, pParent), m_nSortCol(0), m_bSortAsc(TRUE), m_bAutoCalc(FALSE),
      m_bHasFutures(FALSE), m_pPane(pPane), m_ppResult(NULL), m_nEndResult(0)
{
}

CStrategyCompareDlg::~CStrategyCompareDlg() = default;

void CStrategyCompareDlg::SetInitHook(InitHook pfn)
{
    g_pfnInitHook = pfn;
}

// EndDialog only marks the dialog for closing and returns, so the result is also kept here;
// OnInitDialog reads it to stop after a fill that failed.
void CStrategyCompareDlg::End(int nResult)
{
    m_nEndResult = nResult;
    EndDialog(nResult);
}

BOOL CStrategyCompareDlg::OnInitDialog()
{
    CXTResizeDialog::OnInitDialog();
    SetResize(IDC_SC_LIST, XT_ANCHOR_TOPLEFT, XT_ANCHOR_BOTTOMRIGHT);
    SetResize(IDC_SC_RECALC, XT_ANCHOR_TOPRIGHT, XT_ANCHOR_TOPRIGHT);
    SetResize(IDC_SC_ORDER, XT_ANCHOR_TOPRIGHT, XT_ANCHOR_TOPRIGHT);
    SetResize(IDC_SC_AUTOCALC, XT_ANCHOR_TOPRIGHT, XT_ANCHOR_TOPRIGHT);
    if (m_pPane == NULL || m_pPane->GetRule() == NULL)
    {
        End(IDCANCEL);
        return TRUE;
    }
    CString strTitle;
    GetWindowText(strTitle);
    SetWindowText(strTitle + " " + m_pPane->m_strName);

    m_list.SubclassDlgItem(IDC_SC_LIST, this);
    m_btnRecalc.SubclassDlgItem(IDC_SC_RECALC, this);
    m_btnOrder.SubclassDlgItem(IDC_SC_ORDER, this);
    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT |
                            LVS_EX_FLATSB | LVS_EX_INFOTIP);
    if (CHeaderCtrl* pHeader = m_list.GetHeaderCtrl())
    {
        m_header.SubclassWindow(pHeader->GetSafeHwnd());
        m_header.SetTheme(new CQuoteHeaderTheme(4));
    }
    m_list.SetMinimumColSize(10);
    // The columns start with width 0 and get their real width from AutoFitColumns once the rows
    // are in.
    for (int i = 0; i < kColumns; ++i)
    {
        CString strCaption;
        strCaption.LoadString(IDS_SC_COLUMN_FIRST + i);
        m_list.InsertColumn(i, strCaption, i == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT, 0);
    }
    // The choice must stand before FillList runs, because GetSpacing reads it from the buttons. A
    // rule without strike spacing gets the whole group disabled.
    if (m_pPane->GetRule()->UsesStrikeSpacing())
        CheckRadioButton(IDC_SC_SPACING_100, IDC_SC_SPACING_500, IDC_SC_SPACING_100);
    else
    {
        for (UINT nId : {(UINT)IDC_SC_SPACING_LABEL, 1161u, 1162u, 1163u, 1164u, 1165u})
        {
            if (CWnd* pWnd = GetDlgItem(nId))
                pWnd->EnableWindow(FALSE);
        }
    }
    FillList();
    // A non-zero result means that FillList has ended the dialog, so there is nothing to sort or
    // to register for.
    if (m_nEndResult != 0)
        return TRUE;
    CViewTitleListView::AutoFitColumns(&m_list);
    SortList(m_nSortCol, m_bSortAsc);
    m_list.SetFocus();
    CheckDlgButton(IDC_SC_AUTOCALC, m_bAutoCalc ? BST_CHECKED : BST_UNCHECKED);
    StockMgr().AddNotifyWnd(this);
    if (g_pfnInitHook != NULL)
        g_pfnInitHook(this);
    // FALSE, because the focus was set to the list by hand; TRUE would let the dialog move it to
    // its first control.
    return FALSE;
}

// Button 1163, for example, gives (1163 - 1160) * 100 = 300. 0 stands for a rule without spacing
// or for no checked button.
int CStrategyCompareDlg::GetSpacing() const
{
    if (m_pPane == NULL || m_pPane->GetRule() == NULL || !m_pPane->GetRule()->UsesStrikeSpacing())
        return 0;
    const int nId = const_cast<CStrategyCompareDlg*>(this)->GetCheckedRadioButton(IDC_SC_SPACING_100, IDC_SC_SPACING_500);
    return nId >= IDC_SC_SPACING_100 && nId <= IDC_SC_SPACING_500 ? (nId - 1160) * 100 : 0;
}

// NULL for a row outside the list and also for a row whose pack was handed to the caller, so users
// must test the result.
CStrategyPack* CStrategyCompareDlg::GetRowPack(int nRow) const
{
    if (m_list.GetSafeHwnd() == NULL || nRow < 0 || nRow >= m_list.GetItemCount())
        return NULL;
    return (CStrategyPack*)m_list.GetItemData(nRow);
}

// Returns the list to its empty state, and does nothing once the control is gone. It serves both a
// refill and the destruction of the dialog.
void CStrategyCompareDlg::ClearList()
{
    if (m_list.GetSafeHwnd() == NULL)
        return;
    // The quotes pooled by the fill are released by their symbols: the contract records of the
    // legs may already be gone when the trading layer rebuilt its tables.
    CStockMgr2& pool = StockMgr();
    for (const CString& strSymbol : m_pooled)
        pool.DelPoolStockKey(strSymbol);
    m_pooled.clear();
    for (int i = 0; i < m_list.GetItemCount(); ++i)
    {
        if (CStrategyPack* pPack = GetRowPack(i))
        {
            pPack->RemoveAll();
            delete pPack;
            // No row may keep the pointer of a deleted pack, as GetRowPack would still return it
            // until the rows are removed.
            m_list.SetItemData(i, 0);
        }
    }
    m_strUnderlying.Empty();
    m_list.DeleteAllItems();
}

// Starts from an empty list, so the old packs and pooled quotes are released first. If there is no
// rule or the rule yields no packs, the dialog ends with IDCANCEL.
void CStrategyCompareDlg::FillList()
{
    ClearList();
    CRuleBase* pRule = m_pPane != NULL ? m_pPane->GetRule() : NULL;
    CStrategyPackVector packs;
    if (pRule == NULL || !pRule->ListPacks(GetSpacing(), &packs))
    {
        End(IDCANCEL);
        return;
    }
    CStockMgr2& pool = StockMgr();
    int nDefault = -1;
    for (INT_PTR i = 0; i < packs.GetSize(); ++i)
    {
        CStrategyPack* pPack = packs[i];
        CString strText;
        for (int j = 0; j < pPack->GetLegCount(); ++j)
        {
            CSymbolInfoFutOpt* pLeg = pPack->GetLeg(j);
            if (pLeg == NULL)
                continue;
            CString strLeg;
            // A bought call with strike 18000 for May reads "B 18000 5月C"; the legs of a pack are
            // joined by a slash.
            if (pLeg->IsOption())
                strLeg.Format("%c %s %d月%c", (char)pPack->GetAction(j), (LPCSTR)pLeg->m_strStrike, pLeg->m_nMonth,
                              pLeg->IsCall() ? 'C' : 'P');
            else
            {
                strLeg.Format("%c %s", (char)pPack->GetAction(j), (LPCSTR)pLeg->m_strName);
                m_bHasFutures = TRUE;
            }
            strText += (strText.IsEmpty() ? "" : "/") + strLeg;
            // Only successful adds are noted, so that ClearList makes exactly one release for
            // each.
            if (pool.AddPoolStockKey(pLeg->m_strSymbol))
                m_pooled.push_back(pLeg->m_strSymbol);
            if (CStockKey* pKey = pool.GetPoolStockKey(pLeg->m_strSymbol))
            {
                pKey->UpdateDBData(2);
                pKey->UpdateQuote();
            }
            // The underlying is taken from the first option leg whose series names one that can be
            // pooled. RecalcRow needs its quote, although it is not a leg itself.
            if (pLeg->IsOption() && m_strUnderlying.IsEmpty())
            {
                CStrikeMonth* pSeries = CTradeBar::arrOption.GetStrikeMonth(pLeg->m_strSymbol);
                if (pSeries != NULL && !pSeries->m_strTargetID.IsEmpty() && pool.AddPoolStockKey(pSeries->m_strTargetID))
                {
                    m_strUnderlying = pSeries->m_strTargetID;
                    m_pooled.push_back(m_strUnderlying);
                }
            }
        }
        const int nRow = m_list.InsertItem((int)i, strText);
        m_list.SetItemData(nRow, (DWORD_PTR)pPack);
        // The first pack with a marker becomes the selected row; without one it is row 0.
        if (pPack->m_nMarker != 0 && nDefault < 0)
            nDefault = nRow;
    }
    // The rows own the packs now.
    packs.RemoveAll();
    if (nDefault < 0 && m_list.GetItemCount() > 0)
        nDefault = 0;
    if (nDefault >= 0)
    {
        m_list.EnsureVisible(nDefault, FALSE);
        m_list.SetItemState(nDefault, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    }
    m_list.SetFocus();
    // Posted rather than called, so the fill, and at the start the dialog's setup, finishes before
    // the calculation begins.
    PostMessage(WM_COMMAND, IDC_SC_RECALC);
}

// Turns the legs of one pack into engine items and writes the resulting statistics to the row. If
// a leg, quote, series or price is missing it returns early, and the cells keep what they showed
// before.
void CStrategyCompareDlg::RecalcRow(int nRow)
{
    CStrategyPack* pPack = GetRowPack(nRow);
    if (pPack == NULL || pPack->GetLegCount() == 0)
        return;
    CStockMgr2& pool = StockMgr();
    std::vector<COptionCalcEng::Item> items((size_t)pPack->GetLegCount());
    // Start values for a running minimum and maximum. DBL_MIN is the smallest normal positive
    // double, not a negative number, which suffices for positive strikes. Ranges of 17000 to 19000
    // and 16500 to 18500 combine to 16500 to 19000.
    double dLow = DBL_MAX, dHigh = DBL_MIN;
    // Ends as the shortest remaining life among the option legs, capped at 365; futures do not
    // count.
    int nDays = 365;
    CStrikeMonth* pFirstSeries = NULL;
    for (int j = 0; j < pPack->GetLegCount(); ++j)
    {
        CSymbolInfoFutOpt* pLeg = pPack->GetLeg(j);
        if (pLeg == NULL)
            return;
        CStockKey* pKey = pool.GetPoolStockKey(pLeg->m_strSymbol);
        if (pKey == NULL)
            return;
        const BOOL bOption = pLeg->IsOption();
        CStrikeMonth* pSeries = (bOption ? CTradeBar::arrOption : CTradeBar::arrFutures).GetStrikeMonth(pLeg->m_strSymbol);
        if (pSeries == NULL)
            return;
        COptionCalcEng::Item& item = items[(size_t)j];
        memset(&item, 0, sizeof(item));
        item.nKind = bOption ? 2 : 1;
        item.bBuy = pPack->GetAction(j) == 'B' ? 1 : 0;
        item.dPrice = pool.GetPriceNow(pKey);
        item.nVolume = 1;
        item.nRemainDays = pool.RemainDay(pLeg->m_nExpiryDate);
        item.nStrikeMonth = pSeries->m_nMonth;
        if (bOption)
        {
            double lo = 0, hi = 0;
            if (pSeries->GetStrikeDimension(pLeg->m_nYear, pLeg->m_nMonth, lo, hi))
            {
                if (lo < dLow)
                    dLow = lo;
                if (hi > dHigh)
                    dHigh = hi;
            }
            if (pFirstSeries == NULL)
                pFirstSeries = pSeries;
            item.nCallPut = pLeg->m_nCallPut;
            item.nStrike = (int)CStockMgr2::Str2Dbl(pLeg->m_strStrike);
            if (item.nRemainDays < nDays)
                nDays = item.nRemainDays;
        }
        // With a price of 0 on any leg the statistics would be meaningless, so the row is left
        // alone.
        if (item.dPrice == 0)
            return;
    }
    // A pack without an option has no underlying.
    if (pFirstSeries == NULL)
        return;
    CStockKey* pUnderlying = pool.GetPoolStockKey(pFirstSeries->m_strTargetID);
    if (pUnderlying == NULL)
        return;
    const double S = pool.GetPriceNow(pUnderlying);
    // Both fields are taken as percentages and turned into fractions, 20 into 0.2; the second
    // falls back to the first when it is 0.
    const double q141 = CStockMgr2::StkFieldDouble(pUnderlying, 141) * 0.01;
    double q185 = CStockMgr2::StkFieldDouble(pUnderlying, 185) * 0.01;
    if (q185 == 0)
        q185 = q141;
    if (S == 0)
        return;
    // The price range reaches 2% beyond the strikes on both sides: 16500 to 19000 becomes 16170 to
    // 19380. The result is owned here and freed by the unique_ptr.
    std::unique_ptr<CStrategyStat> pStat(COptionCalcEng::CalcStrategyStat(
        (int)items.size(), items.data(), S, q141, q185, (int)(dLow - 0.02 * dLow), (int)(1.02 * dHigh), 1, 1, nDays,
        NULL, NULL));
    if (pStat == nullptr)
        return;
    CString str;
    str.Format("%.2f", pStat->dPremium);
    m_list.SetItemText(nRow, 1, str);
    str.Format("%.2f", pStat->dExpectReturn);
    m_list.SetItemText(nRow, 2, str);
    str.Format("%.4f", pStat->dProbProfit);
    m_list.SetItemText(nRow, 3, str);
    str.Format("%.2f", pStat->dMaxProfit);
    m_list.SetItemText(nRow, 4, str);
    str.Format("%.2f", pStat->dMaxLoss);
    m_list.SetItemText(nRow, 5, str);
    // A maximum loss of 0 cannot be a divisor and is shown as a text instead. Otherwise a profit
    // of 150 against a loss of 50 prints 3.0000.
    if (pStat->dMaxLoss == 0)
        str.LoadString(IDS_SC_UNLIMITED);
    else
        str.Format("%.4f", pStat->dMaxProfit / pStat->dMaxLoss);
    m_list.SetItemText(nRow, 6, str);
}

void CStrategyCompareDlg::OnRecalcAll()
{
    for (int i = 0; m_list.GetSafeHwnd() != NULL && i < m_list.GetItemCount(); ++i)
        RecalcRow(i);
}

void CStrategyCompareDlg::OnSpacing(UINT)
{
    FillList();
}

// The flag flips along with the check box, which OnInitDialog set from it. Switching it on
// calculates nothing by itself; the next matching quote does.
void CStrategyCompareDlg::OnAutoCalc()
{
    m_bAutoCalc = !m_bAutoCalc;
}

// Only the kinds 4, 5 and 6 with a symbol count, and only rows whose pack contains that symbol are
// calculated again.
LRESULT CStrategyCompareDlg::OnQuoteNotify(WPARAM wParam, LPARAM lParam)
{
    LPCSTR pszSymbol = (LPCSTR)lParam;
    if (m_list.GetSafeHwnd() == NULL || m_list.GetItemCount() == 0 || (wParam != 4 && wParam != 5 && wParam != 6) ||
        pszSymbol == NULL || *pszSymbol == 0 || !m_bAutoCalc)
        return 1;
    for (int i = 0; i < m_list.GetItemCount(); ++i)
    {
        CStrategyPack* pPack = GetRowPack(i);
        if (pPack != NULL && pPack->FindSymbol(pszSymbol))
            RecalcRow(i);
    }
    return 1;
}

LRESULT CStrategyCompareDlg::OnTradeNotify(WPARAM wParam, LPARAM lParam)
{
    // WPARAM is unsigned, so the cast is needed to compare with -6. The value 10 matters only when
    // a futures leg has been listed.
    if ((int)wParam == -6 && (lParam == 5 || (lParam == 10 && m_bHasFutures)))
        FillList();
    return 1;
}

void CStrategyCompareDlg::SortList(int nCol, BOOL bAscending)
{
    m_nSortCol = nCol;
    m_bSortAsc = bAscending;
    m_list.SetSortImage(nCol, bAscending);
    CXTSortClass(&m_list, nCol).Sort(bAscending, 2);
}

BOOL CStrategyCompareDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    NMHEADER* pHeader = (NMHEADER*)lParam;
    if (pHeader != NULL && m_header.GetSafeHwnd() != NULL && pHeader->hdr.hwndFrom == m_header.GetSafeHwnd() &&
        (pHeader->hdr.code == HDN_ITEMCLICKA || pHeader->hdr.code == HDN_ITEMCLICKW))
    {
        const int nCol = pHeader->iItem;
        // A click on the current sort column reverses the order; another column takes over the
        // direction the list holds.
        const BOOL bAsc = nCol == m_nSortCol ? !m_bSortAsc : m_list.GetSortAscending();
        SortList(nCol, bAsc);
    }
    return CXTResizeDialog::OnNotify(wParam, lParam, pResult);
}

// Without a selection the user gets a message and the dialog stays open. Without a result pointer
// it simply ends with IDOK.
void CStrategyCompareDlg::OnOrder()
{
    if (m_list.GetSelectedCount() == 0)
    {
        CString strText;
        strText.LoadString(IDS_SC_NOSELECTION);
        ShowMessage(this, strText, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (m_ppResult != NULL)
    {
        // The new vector and the packs in it pass to the caller, who must free them.
        CStrategyPackVector* pPicked = new CStrategyPackVector;
        *m_ppResult = pPicked;
        for (int i = 0; i < m_list.GetItemCount(); ++i)
        {
            if (!(m_list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED))
                continue;
            if (CStrategyPack* pPack = GetRowPack(i))
            {
                pPicked->Add(pPack);
                // Clearing the row's pointer gives up its ownership; otherwise ClearList would
                // delete the pack in OnDestroy while the caller still holds it.
                m_list.SetItemData(i, 0);
            }
        }
    }
    End(IDOK);
}

// Enter does the same as the order button instead of closing the dialog directly.
void CStrategyCompareDlg::OnOK()
{
    OnOrder();
}

void CStrategyCompareDlg::OnCancel()
{
    End(IDCANCEL);
}

void CStrategyCompareDlg::OnDestroy()
{
    // Unregistering comes first, so that no quote is announced to a list being emptied. ClearList
    // has to run while the list control still exists, because the packs are reachable only through
    // its rows.
    StockMgr().RemoveNotifyWnd(this);
    ClearList();
    CXTResizeDialog::OnDestroy();
}
