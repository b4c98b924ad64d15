// The Hong Kong account balances.
#include "ViewHKMoney.h"

#include <ovTrade.h>

#include <algorithm>

IMPLEMENT_DYNCREATE(CViewHKMoney, CViewBalanceBase)

BEGIN_MESSAGE_MAP(CViewHKMoney, CViewBalanceBase)
    ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {

// Shared by the orders and bank lists; only the transit list has a layout of its own, with a date
// and a market column.
const BALANCE_COLUMN kAmountColumns[] = {{"帳戶名稱", 170, LVCFMT_LEFT}, {"幣別", 64, LVCFMT_LEFT}, {"金額", 96, LVCFMT_RIGHT}};
const BALANCE_COLUMN kTransitColumns[] = {
    {"買賣日期", 76, LVCFMT_LEFT}, {"市場別", 96, LVCFMT_LEFT}, {"幣別", 64, LVCFMT_LEFT}, {"金額", 96, LVCFMT_RIGHT}};

// Indexes into m_lists. They also give the order on screen, since Relayout places block 0 at the
// top.
enum
{
    eOrders,
    eBank,
    eTransit,
};

} // namespace

// The 3 is the number of lists and has to agree with the enum above and with the division by 3 in
// Relayout.
CViewHKMoney::CViewHKMoney() : CViewBalanceBase(IDD_VIEW_HKMONEY, 3)
{
}

void CViewHKMoney::SetViewData(int nCode)
{
    m_nViewData = nCode;
    SetTitle("帳戶餘額");
}

void CViewHKMoney::CreateTitleControls()
{
    CViewBalanceBase::CreateTitleControls();
    // A label is attached only when it has no window yet and the form contains its control, so a
    // second call does not subclass a control twice. The font is applied only after a successful
    // attach.
    const struct
    {
        CBankAccountLabel* pLabel;
        UINT nId;
    } labels[] = {{&m_wndSettleCaption, IDC_HKMONEY_SETTLE_CAPTION},
                  {&m_wndSettle, IDC_HKMONEY_SETTLE},
                  {&m_wndOwnCaption, IDC_HKMONEY_OWN_CAPTION},
                  {&m_wndOwn, IDC_HKMONEY_OWN}};
    for (const auto& l : labels)
        if (l.pLabel->GetSafeHwnd() == NULL && GetDlgItem(l.nId) != NULL && l.pLabel->SubclassDlgItem(l.nId, this))
            l.pLabel->ApplyFont(FALSE);
}

int CViewHKMoney::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CViewBalanceBase::OnCreate(lpcs) == -1)
        return -1;
    for (CBankAccountLabel* pCaption : {&m_wndSettleCaption, &m_wndOwnCaption})
    {
        pCaption->SetTextColor(GetColor(7));
        pCaption->SetBkColor(0);
    }
    for (CBankAccountLabel* pValue : {&m_wndSettle, &m_wndOwn})
    {
        pValue->SetTextColor(GetColor(17));
        pValue->SetBkColor(0);
    }
    return 0;
}

// Gives list n its columns. nCount must match the returned table: four entries for the transit
// list, three for the other two.
const BALANCE_COLUMN* CViewHKMoney::GetColumns(int n, int& nCount) const
{
    nCount = n == eTransit ? 4 : 3;
    return n == eTransit ? kTransitColumns : kAmountColumns;
}

// Both strings start empty, so a null header clears the account labels instead of leaving those of
// an earlier answer.
void CViewHKMoney::TakeHeader(const KRP_HKBANKBALANCE_HEADER* pHeader)
{
    CViewBalanceBase::TakeHeader(pHeader);
    CString strSettle, strOwn;
    if (pHeader != NULL)
    {
        // Bank and account texts are joined with nothing between them.
        strSettle = (KRGetText(pHeader->szSettleBank) + KRGetText(pHeader->szSettleAccount)).c_str();
        strOwn = (KRGetText(pHeader->szOwnBank) + KRGetText(pHeader->szOwnAccount)).c_str();
    }
    SetLabelText(&m_wndSettle, strSettle);
    SetLabelText(&m_wndOwn, strOwn);
}

// Sends a record to a list by its kind: 1 to the bank balance, 3 to the amount for orders, 2 to
// the amounts in transit. Any other kind adds no row. A transit record can give two rows, one for
// each day with an amount.
void CViewHKMoney::AddRecord(const KRP_HKBANKBALANCE_REC& r)
{
    const CString strText = KRGetText(r.szText).c_str();
    const CString strName = CurrencyName(r.szCurrency, sizeof(r.szCurrency));
    if (r.nKind == 1)
        AppendRow(m_lists[eBank], {strText, strName, AmountText(r.dBank)});
    else if (r.nKind == 3)
        AppendRow(m_lists[eOrders], {strText, strName, AmountText(r.dForOrders)});
    else if (r.nKind == 2)
    {
        const CString strCode = KRGetText(r.szMarket).c_str();
        CString strMarket;
        // A market that is not found, or has an empty name, is shown by its code.
        if (!LookupMarketName(strMarket, strCode, FALSE) || strMarket.IsEmpty())
            strMarket = strCode;
        CListCtrl& list = m_lists[eTransit];
        const struct
        {
            LPCTSTR pszLabel;
            double dAmount;
        } days[] = {{"T-2", r.dT2}, {"T-1", r.dT1}};
        for (const auto& d : days)
        {
            // A day without an amount gets no row, so a record with dT2 = 0 and dT1 = 500 adds a
            // single T-1 row.
            if (d.dAmount == 0.0)
                continue;
            // Before the first row of a smaller label: T-2 rows above T-1 rows, a new row after
            // the rows of its own label.
            int nAt = list.GetItemCount();
            // With rows T-2, T-1, T-1 present, a new T-2 stops at index 1, the first label that
            // compares lower, and goes in there. A new T-1 finds no lower label and goes to the
            // end.
            for (int i = 0; i < list.GetItemCount(); ++i)
                if (list.GetItemText(i, 0).CompareNoCase(d.pszLabel) < 0)
                {
                    nAt = i;
                    break;
                }
            const int nItem = list.InsertItem(nAt, "");
            if (nItem < 0)
                continue;
            SetCell(list, nItem, 0, d.pszLabel, FALSE);
            SetCell(list, nItem, 1, strMarket, FALSE);
            SetCell(list, nItem, 2, strName, FALSE);
            SetCell(list, nItem, 3, AmountText(d.dAmount), FALSE);
        }
    }
}

// Without a query button the rectangle stays zero and the band is just as high as the title. The
// button's screen rectangle has to be converted to client coordinates before its bottom can be
// used.
int CViewHKMoney::GetTitleBandBottom() const
{
    CRect rc(0, 0, 0, 0);
    if (m_btnQuery.GetSafeHwnd() != NULL)
    {
        m_btnQuery.GetWindowRect(&rc);
        ScreenToClient(&rc);
    }
    return rc.bottom + ChildHeight(const_cast<CStyledStatic*>(&m_wndTitle));
}

// Looks through this view's own four labels first and leaves any other window to the base class.
CStyledStatic* CViewHKMoney::FindLabel(HWND hWnd)
{
    for (CBankAccountLabel* pLabel : {&m_wndSettleCaption, &m_wndSettle, &m_wndOwnCaption, &m_wndOwn})
        if (hWnd == pLabel->GetSafeHwnd())
            return pLabel;
    return CViewBalanceBase::FindLabel(hWnd);
}

void CViewHKMoney::Relayout()
{
    // Nothing can be placed until the first list has a window.
    if (m_lists[0].GetSafeHwnd() == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    ExcludeFooter(rc);
    const int yUpdate = GetTitleBandBottom() + 2;
    if (m_wndUpdate.GetSafeHwnd() != NULL)
        m_wndUpdate.SetWindowPos(NULL, rc.left + 2, yUpdate, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    const int top = yUpdate + ChildHeight(&m_wndUpdate);
    // The height below the update label is shared equally. With top at 80 and the bottom at 620
    // each block gets 180: 80 to 260, 260 to 440, 440 to 620. Integer division may leave one or
    // two pixels unused at the bottom, and a step of zero or less leaves the blocks where they
    // are.
    const int nStep = (rc.bottom - top) / 3;
    if (nStep > 0)
        for (int i = 0; i < m_nLists; ++i)
            PlaceBlock(i, rc.left, top + i * nStep, top + (i + 1) * nStep, rc.Width(), INT_MAX);
    Invalidate();
}
