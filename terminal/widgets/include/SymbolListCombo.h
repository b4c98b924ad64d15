#pragma once
// CSymbolListCombo: the symbol-list picker of the toolbars: drives two kit combo boxes, the first
// with the list kinds ("我的商品組合", "我的庫存股" when holdings exist, the groups that hold
// symbols), the second with the lists of the chosen kind.
#include <XTPControls.h>

class CSymbolListCombo
{
public:
    CSymbolListCombo() = default;
    ~CSymbolListCombo() = default;
    // Stores the combos, loads the lists and fills the first combo; 1 when bound.
    int Attach(CXTPControlComboBox* pKinds, CXTPControlComboBox* pLists);
    CXTPControlComboBox* GetKindCombo() const { return m_pKinds; }
    CXTPControlComboBox* GetListCombo() const { return m_pLists; }
    // Reloads the groups of a list kind; with bRefresh refills both combos keeping the selection.
    void LoadGroups(int nKind, BOOL bRefresh);
    void LoadMyLists(BOOL bRefresh);
    void LoadHoldingLists(BOOL bRefresh);
    // Fills the first combo with the kinds.
    void FillKinds(int nType);
    // Holdings exist (the "我的庫存股" kind is offered).
    void SetHasHoldings(BOOL b) { m_bHoldings = b; }

private:
    void Refill();
    CXTPControlComboBox* m_pKinds = nullptr;
    CXTPControlComboBox* m_pLists = nullptr;
    BOOL m_bHoldings = FALSE;
};
