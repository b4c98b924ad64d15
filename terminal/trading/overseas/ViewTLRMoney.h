#pragma once
// CViewTLRMoney: the overseas account balances (form 498, the overseas account group's 帳戶餘額):
// per currency the amount available for orders, the bank balance, the amounts in transit by
// settlement day (T+1 to T+10, in day order), today's sales and the earmarked amounts.
#include <vector>

#include "ViewBalanceBase.h"

#define IDD_VIEW_TLRMONEY 498

class CViewTLRMoney : public CViewBalanceBase
{
    DECLARE_DYNCREATE(CViewTLRMoney)
public:
    CViewTLRMoney();

    void SetViewData(int nCode) override;
    void OnInitialUpdate() override;
    int FillRows(const ITSResultHKQueryBankBalance& result) override;
    void Relayout() override;
    // The day numbers of the in-transit rows, in row order.
    const std::vector<unsigned>& GetTransitKeys() const { return m_transitKeys; }

protected:
    const BALANCE_COLUMN* GetColumns(int n, int& nCount) const override;
    void AddRecord(const KRP_HKBANKBALANCE_REC& record) override;
    int GetTitleBandBottom() const override;
    int GetPaintRight(const CRect& rcClient) const override;
    // An in-transit row at its day's place.
    void InsertTransitRow(const CString& strText, const CString& strLabel, const CString& strCurrency, double dAmount);
    // The lists of one column placed in [top, bottom) at x, cx wide.
    void PlaceColumn(const int* pBlocks, int nBlocks, int x, int cx, int top, int bottom);
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    DECLARE_MESSAGE_MAP()

    // Whether the record restates one listed before: the same row text, currency and amounts (a
    // currency's balance given once per kind); the record is remembered.
    BOOL IsListed(const KRP_HKBANKBALANCE_REC& record);

    std::vector<unsigned> m_transitKeys;
    std::vector<KRP_HKBANKBALANCE_REC> m_listed;
    CRect m_rcScreen;
};
