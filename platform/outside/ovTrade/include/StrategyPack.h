#pragma once
// Leg sets of the option strategies and the contract picker of the multi-leg order view.
#include <afxwin.h>
#include <afxtempl.h>

class CSymbolInfoFutOpt;

// One leg set: the contracts in leg order (not owned; they belong to the contract tables), the
// action of each ('B' or 'S') and the marker of the candidate equal to a rule's default set. A
// leg of ratio 2 stands twice.
class CStrategyPack
{
public:
    CStrategyPack() = default;
    CStrategyPack(const CStrategyPack& other) { *this = other; }
    CStrategyPack& operator=(const CStrategyPack& other);
    // The same legs with the same actions, in any order; the marker is not compared.
    bool operator==(const CStrategyPack& other) const;
    bool operator!=(const CStrategyPack& other) const { return !(*this == other); }

    void AddLeg(CSymbolInfoFutOpt* pInfo, int nAction)
    {
        m_legs.Add(pInfo);
        m_actions.Add(nAction);
    }
    void RemoveAll()
    {
        m_legs.RemoveAll();
        m_actions.RemoveAll();
    }
    int GetLegCount() const { return (int)m_legs.GetSize(); }
    CSymbolInfoFutOpt* GetLeg(int nIndex) const
    {
        return nIndex >= 0 && nIndex < m_legs.GetSize() ? m_legs[nIndex] : NULL;
    }
    // 'B' or 'S'; 'N' for no such leg.
    int GetAction(int nIndex) const
    {
        return nIndex >= 0 && nIndex < m_actions.GetSize() ? m_actions[nIndex] : 'N';
    }
    // Whether a leg is that symbol.
    BOOL FindSymbol(LPCSTR pszSymbol) const;

    CTypedPtrArray<CPtrArray, CSymbolInfoFutOpt*> m_legs;
    CArray<int, int> m_actions;
    int m_nMarker = 0;
};

// Leg sets handed from view to view; deletes the packs it holds.
class CStrategyPackVector : public CTypedPtrArray<CPtrArray, CStrategyPack*>
{
public:
    CStrategyPackVector() = default;
    CStrategyPackVector(const CStrategyPackVector&) = delete;
    CStrategyPackVector& operator=(const CStrategyPackVector&) = delete;
    ~CStrategyPackVector() { DeleteAll(); }
    void DeleteAll();
};

// The contract picker: a modal list of the contracts of a kind (2 options from
// CTradeBar::arrOption, 1 futures from CTradeBar::arrFutures) with the side choice when
// bWithSide is set. 1 with the symbol, its name and the side ('B' or 'S'); 0 when cancelled or
// when there is no contract.
int StrategyGetSymbol(int nKind, int bWithSide, CWnd* pParent, CString& strSymbol, CString& strName, char& cSide);

// The picker's controls: the contract list, the two sides.
#define STRATEGY_PICK_LIST 100
#define STRATEGY_PICK_BUY 101
#define STRATEGY_PICK_SELL 102

// Called with the picker's window once its list is filled (null: none), for automation.
typedef void (*StrategyPickerHook)(HWND hDlg);
void StrategySetPickerHook(StrategyPickerHook pfnHook);
