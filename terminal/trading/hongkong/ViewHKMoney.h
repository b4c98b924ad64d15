#pragma once
// CViewHKMoney: the Hong Kong account balances (form 449): the amount available for orders, the
// bank balance and the amounts in transit (T-2 above T-1) by market, the settlement and own bank
// accounts, and the bank's balance page.
#include "ViewBalanceBase.h"

#define IDD_VIEW_HKMONEY 449
#define IDC_HKMONEY_SETTLE_CAPTION 1151
#define IDC_HKMONEY_SETTLE 1152
#define IDC_HKMONEY_OWN_CAPTION 1153
#define IDC_HKMONEY_OWN 1154

class CViewHKMoney : public CViewBalanceBase
{
    DECLARE_DYNCREATE(CViewHKMoney)
public:
    CViewHKMoney();

    void SetViewData(int nCode) override;
    void Relayout() override;
    CBankAccountLabel& GetSettleAccount() { return m_wndSettle; }
    CBankAccountLabel& GetOwnAccount() { return m_wndOwn; }

protected:
    void CreateTitleControls() override;
    const BALANCE_COLUMN* GetColumns(int n, int& nCount) const override;
    void TakeHeader(const KRP_HKBANKBALANCE_HEADER* pHeader) override;
    void AddRecord(const KRP_HKBANKBALANCE_REC& record) override;
    int GetTitleBandBottom() const override;
    CStyledStatic* FindLabel(HWND hWnd) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()

    CBankAccountLabel m_wndSettleCaption;
    CBankAccountLabel m_wndSettle;
    CBankAccountLabel m_wndOwnCaption;
    CBankAccountLabel m_wndOwn;
};
