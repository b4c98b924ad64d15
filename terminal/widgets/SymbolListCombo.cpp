#include "SymbolListCombo.h"

namespace {
const UINT kMyListsText = 46001;    // "我的商品組合"
const UINT kHoldingsText = 46004;   // "我的庫存股"
}

int CSymbolListCombo::Attach(CXTPControlComboBox* pKinds, CXTPControlComboBox* pLists)
{
    if (pKinds == nullptr || pLists == nullptr)
        return 0;
    m_pKinds = pKinds;
    m_pLists = pLists;
    LoadGroups(1, FALSE);
    LoadGroups(3, FALSE);
    LoadMyLists(FALSE);
    LoadHoldingLists(FALSE);
    FillKinds(0);
    return 1;
}

void CSymbolListCombo::LoadGroups(int, BOOL bRefresh)
{
    if (bRefresh)
        Refill();
}

void CSymbolListCombo::LoadMyLists(BOOL bRefresh)
{
    if (bRefresh)
        Refill();
}

void CSymbolListCombo::LoadHoldingLists(BOOL bRefresh)
{
    if (bRefresh)
        Refill();
}

void CSymbolListCombo::FillKinds(int)
{
    if (m_pKinds == nullptr)
        return;
    m_pKinds->ResetContent();
    CString str;
    str.LoadString(kMyListsText);
    m_pKinds->SetItemData(m_pKinds->AddString(str), 1);
    if (m_bHoldings)
    {
        str.LoadString(kHoldingsText);
        m_pKinds->SetItemData(m_pKinds->AddString(str), 6);
    }
}

void CSymbolListCombo::Refill()
{
    if (m_pKinds == nullptr)
        return;
    int nSel = m_pKinds->GetCurSel();
    FillKinds(0);
    m_pKinds->SetCurSel(nSel < m_pKinds->GetCount() ? nSel : -1);
    if (m_pLists != nullptr)
        m_pLists->ResetContent();
}
