// The overseas account balances.
#include "ViewTLRMoney.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

// Lists an overseas account's balances in five lists, one per kind of amount. FillRows empties the
// memory of the previous fill before the base class runs the new one; AddRecord then drops records
// already listed and spreads each remaining one over the lists. In-transit rows go through
// InsertTransitRow, which keeps a sorted vector of day numbers parallel to the rows. Relayout
// places the lists in two columns, or in one when the left captions need too much width.
IMPLEMENT_DYNCREATE(CViewTLRMoney, CViewBalanceBase)

BEGIN_MESSAGE_MAP(CViewTLRMoney, CViewBalanceBase)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

// Shared by the orders, bank and sales lists. In all three tables the column order is the order in
// which the cells are written, so change both together.
const BALANCE_COLUMN kAmountColumns[] = {{"帳戶名稱", 170, LVCFMT_LEFT}, {"幣別", 64, LVCFMT_LEFT}, {"金額", 96, LVCFMT_RIGHT}};
const BALANCE_COLUMN kTransitColumns[] = {
    {"入帳日期", 170, LVCFMT_LEFT}, {"日期", 64, LVCFMT_LEFT}, {"幣別", 64, LVCFMT_LEFT}, {"金額", 96, LVCFMT_RIGHT}};
const BALANCE_COLUMN kEarmarkColumns[] = {{"帳戶名稱", 170, LVCFMT_LEFT},
                                          {"幣別", 64, LVCFMT_LEFT},
                                          {"在途圈存金額", 110, LVCFMT_RIGHT},
                                          {"銀行圈存金額", 110, LVCFMT_RIGHT}};

// Lists by place: orders, bank, in transit, today's sales, earmarked.
enum
{
    // These values index m_lists and m_captions and serve as block numbers in the layout. The
    // first three must stay adjacent, because Relayout measures the captions from eOrders to
    // eTransit.
    eOrders,
    eBank,
    eTransit,
    eSales,
    eEarmark,
};

// The day of an in-transit label: its text without 'T' and '+' as a number.
unsigned TransitDay(const CString& strLabel)
{
    // "T+10" becomes "10" and then 10. A label without digits gives 0 and would sort before every
    // other day.
    CString strDay(strLabel);
    strDay.Remove('T');
    strDay.Remove('+');
    return (unsigned)strtoul(strDay, NULL, 10);
}

} // namespace

// The 5 must match the list places above. The empty rectangle means that the screen size is not
// known yet, which GetPaintRight checks.
CViewTLRMoney::CViewTLRMoney() : CViewBalanceBase(IDD_VIEW_TLRMONEY, 5), m_rcScreen(0, 0, 0, 0)
{
}

void CViewTLRMoney::SetViewData(int)
{
    // The view keeps no data and no title.
}

int CViewTLRMoney::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CViewBalanceBase::OnCreate(lpcs) == -1)
        return -1;
    ::GetWindowRect(::GetDesktopWindow(), &m_rcScreen);
    return 0;
}

void CViewTLRMoney::OnInitialUpdate()
{
    CViewBalanceBase::OnInitialUpdate();
    if (m_btnBank.GetSafeHwnd() != NULL)
        m_btnBank.ShowWindow(SW_HIDE);
}

const BALANCE_COLUMN* CViewTLRMoney::GetColumns(int n, int& nCount) const
{
    // The count must match the chosen table: four columns for the in-transit and earmarked lists,
    // three for the shared one, which any other place gets.
    const BALANCE_COLUMN* pColumns = n == eTransit ? kTransitColumns : n == eEarmark ? kEarmarkColumns : kAmountColumns;
    nCount = n == eTransit || n == eEarmark ? 4 : 3;
    return pColumns;
}

int CViewTLRMoney::FillRows(const ITSResultHKQueryBankBalance& result)
{
    // Keys left from an earlier fill would give wrong insert positions, and records left over
    // would make IsListed drop an unchanged balance on the next query.
    m_transitKeys.clear();
    m_listed.clear();
    return CViewBalanceBase::FillRows(result);
}

BOOL CViewTLRMoney::IsListed(const KRP_HKBANKBALANCE_REC& r)
{
    const CString strText = KRGetText(r.szText).c_str();
    const CString strCurrency = KRGetText(r.szCurrency).c_str();
    for (const KRP_HKBANKBALANCE_REC& l : m_listed)
    {
        if (strText != KRGetText(l.szText).c_str() || strCurrency != KRGetText(l.szCurrency).c_str())
            continue;
        // The amounts are compared exactly: a record that differs in a single one is listed as a
        // row of its own.
        if (l.dT1 != r.dT1 || l.dT2 != r.dT2 || l.dBank != r.dBank || l.dForOrders != r.dForOrders ||
            l.dSales != r.dSales || l.dEarmarkTransit != r.dEarmarkTransit || l.dEarmarkBank != r.dEarmarkBank)
            continue;
        if (std::equal(std::begin(l.dT3To10), std::end(l.dT3To10), std::begin(r.dT3To10)))
            return TRUE;
    }
    // The test also records, so call it once per record; a second call with the same record would
    // report it as listed.
    m_listed.push_back(r);
    return FALSE;
}

void CViewTLRMoney::AddRecord(const KRP_HKBANKBALANCE_REC& r)
{
    // Every record is listed, whatever its kind; a currency's balance given again (once per kind,
    // for the Hong Kong view) is listed once.
    if (IsListed(r))
        return;
    const CString strText = KRGetText(r.szText).c_str();
    const CString strName = CurrencyName(r.szCurrency, sizeof(r.szCurrency));
    const struct
    {
        int nList;
        double dAmount;
    } amounts[] = {{eOrders, r.dForOrders}, {eBank, r.dBank}, {eSales, r.dSales}};
    // These lists and the earmarked one get a row even for a zero amount; only the in-transit list
    // leaves zeros out.
    for (const auto& a : amounts)
    {
        CListCtrl& list = m_lists[a.nList];
        const int nItem = list.InsertItem(list.GetItemCount(), "");
        SetCell(list, nItem, 0, strText, TRUE);
        SetCell(list, nItem, 1, strName, TRUE);
        SetCell(list, nItem, 2, AmountText(a.dAmount), TRUE);
    }
    CListCtrl& earmark = m_lists[eEarmark];
    const int nItem = earmark.InsertItem(earmark.GetItemCount(), "");
    SetCell(earmark, nItem, 0, strText, TRUE);
    SetCell(earmark, nItem, 1, strName, TRUE);
    SetCell(earmark, nItem, 2, AmountText(r.dEarmarkTransit), TRUE);
    SetCell(earmark, nItem, 3, AmountText(r.dEarmarkBank), TRUE);

    if (r.dT1 != 0.0)
        InsertTransitRow(strText, "T+1", strName, r.dT1);
    if (r.dT2 != 0.0)
        InsertTransitRow(strText, "T+2", strName, r.dT2);
    // Index 0 is T+3 and index 7 is T+10. A record with amounts only in dT1 and dT3To10[7] gives
    // two rows, T+1 and T+10.
    for (int i = 0; i < 8; ++i)
        if (r.dT3To10[i] != 0.0)
        {
            CString strLabel;
            strLabel.Format("T+%d", i + 3);
            InsertTransitRow(strText, strLabel, strName, r.dT3To10[i]);
        }
}

void CViewTLRMoney::InsertTransitRow(const CString& strText, const CString& strLabel, const CString& strCurrency,
                                     double dAmount)
{
    // Days are compared as numbers, since as text "T+10" would come before "T+2". With keys 1, 2,
    // 2, 5 a new day 2 goes to index 3.
    const unsigned nDay = TransitDay(strLabel);
    // After the rows of the same day and the days before it.
    const size_t nAt = (size_t)(std::upper_bound(m_transitKeys.begin(), m_transitKeys.end(), nDay) - m_transitKeys.begin());
    CListCtrl& list = m_lists[eTransit];
    const int nItem = list.InsertItem((int)nAt, "");
    // Leaving before the key is stored keeps one key per row; an extra key would shift the place
    // of later rows.
    if (nItem < 0)
        return;
    m_transitKeys.insert(m_transitKeys.begin() + (std::ptrdiff_t)nAt, nDay);
    SetCell(list, nItem, 0, strText, TRUE);
    SetCell(list, nItem, 1, strLabel, TRUE);
    SetCell(list, nItem, 2, strCurrency, TRUE);
    SetCell(list, nItem, 3, AmountText(dAmount), TRUE);
}

int CViewTLRMoney::GetTitleBandBottom() const
{
    // Without a query button the rectangle stays empty and the band ends at 15.
    CRect rc(0, 0, 0, 0);
    if (m_btnQuery.GetSafeHwnd() != NULL)
    {
        m_btnQuery.GetWindowRect(&rc);
        ScreenToClient(&rc);
    }
    return rc.bottom + 15;
}

int CViewTLRMoney::GetPaintRight(const CRect& rcClient) const
{
    return m_rcScreen.right > 0 ? m_rcScreen.right : rcClient.right;
}

void CViewTLRMoney::PlaceColumn(const int* pBlocks, int nBlocks, int x, int cx, int top, int bottom)
{
    // Counts how many leading blocks fit by their needs, then shares the height among those. With
    // a height of 250 and three blocks needing 100 each, two fit and get 125 each; the third
    // starts at the bottom edge and runs past it.
    const int nAvail = bottom - top;
    int nFit = 0;
    for (int i = 0, nUsed = 0; i < nBlocks; ++i)
    {
        nUsed += BlockNeed(pBlocks[i]);
        if (nUsed > nAvail)
            break;
        ++nFit;
    }
    // None fits: each block gets more than the whole height, which hides them.
    const int nBlock = nFit > 0 ? nAvail / nFit : nAvail + 1;
    for (int i = 0; i < nBlocks; ++i)
        PlaceBlock(pBlocks[i], x, top + i * nBlock, top + (i + 1) * nBlock, cx, bottom);
}

void CViewTLRMoney::Relayout()
{
    if (m_lists[0].GetSafeHwnd() == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    ExcludeFooter(rc);
    // Everything is shown first and then hidden where it does not fit, so controls come back when
    // the window grows again.
    for (int i = 0; i < m_nLists; ++i)
        ShowBlock(i, TRUE);
    for (CWnd* pWnd : {(CWnd*)&m_btnQuery, (CWnd*)&m_wndAccounts, (CWnd*)&m_wndTime, (CWnd*)&m_wndUpdate})
        if (pWnd->GetSafeHwnd() != NULL)
            pWnd->ShowWindow(SW_SHOW);
    if (rc.Height() < ChildHeight(&m_btnQuery))
        for (CWnd* pWnd : {(CWnd*)&m_btnQuery, (CWnd*)&m_wndAccounts, (CWnd*)&m_wndTime})
            if (pWnd->GetSafeHwnd() != NULL)
                pWnd->ShowWindow(SW_HIDE);

    const int yUpdate = GetTitleBandBottom() + 2;
    const int cyUpdate = ChildHeight(&m_wndUpdate);
    if (m_wndUpdate.GetSafeHwnd() != NULL)
    {
        m_wndUpdate.SetWindowPos(NULL, rc.left + 2, yUpdate, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (yUpdate + cyUpdate > rc.bottom)
            m_wndUpdate.ShowWindow(SW_HIDE);
    }
    const int top = yUpdate + cyUpdate;

    // The widest caption of the left column decides whether the right one has room.
    int cxCaption = 0;
    {
        CClientDC dc(this);
        for (int i = eOrders; i <= eTransit; ++i)
        {
            if (m_captions[i].GetSafeHwnd() == NULL)
                continue;
            CString strCaption;
            m_captions[i].GetWindowText(strCaption);
            // The text is measured in the caption's own font, as the device context starts with
            // another; the old font is put back before the context goes.
            CFont* pOld = dc.SelectObject(m_captions[i].GetFont());
            cxCaption = std::max(cxCaption, (int)dc.GetTextExtent(strCaption).cx);
            dc.SelectObject(pOld);
        }
    }
    const int cxHalf = rc.Width() / 2;
    // At a width of 800 each half is 400: a widest caption of 380 splits the area, one of 400 does
    // not. Unsplit, the left lists take the full width and the right ones are hidden.
    const BOOL bSplit = cxCaption < cxHalf;
    const int left[] = {eOrders, eBank, eTransit};
    PlaceColumn(left, 3, rc.left, bSplit ? cxHalf : rc.Width(), top, rc.bottom);
    const int right[] = {eSales, eEarmark};
    if (bSplit)
        PlaceColumn(right, 2, rc.left + cxHalf + 5, cxHalf, top, rc.bottom);
    else
        for (int n : right)
            ShowBlock(n, FALSE);
    Invalidate();
}
