/*
 * Copies, compares and searches strategy packs, whose legs and actions belong together by index,
 * and lets the user pick a symbol for a leg. The picker is a modal dialog whose template is
 * assembled in memory, so it needs no resource. StrategyGetSymbol chooses the futures or option
 * table, writes the template and runs the dialog. The dialog keeps the choice in its members, from
 * which the caller's variables are filled after OK.
 */
#include "StrategyPack.h"

#include "FutOptSymbol.h"
#include "ovTrade.h"

#include <vector>

// The leg pointers are copied, not the symbols behind them, so both packs refer to the same
// objects.
CStrategyPack& CStrategyPack::operator=(const CStrategyPack& other)
{
    if (this != &other)
    {
        m_legs.Copy(other.m_legs);
        m_actions.Copy(other.m_actions);
        m_nMarker = other.m_nMarker;
    }
    return *this;
}

bool CStrategyPack::operator==(const CStrategyPack& other) const
{
    // The same (leg, action) pairs, each as often, in any order.
    const INT_PTR n = m_legs.GetSize();
    // Equal sizes also keep every index below within all four arrays.
    if (n != other.m_legs.GetSize() || m_actions.GetSize() != n || other.m_actions.GetSize() != n)
        return false;
    // For each of this pack's pairs its occurrences in both packs are counted. With A buy, A buy,
    // B sell against A buy, B sell, B sell, the first pair counts 2 against 1 and the packs
    // differ. Checking one side is enough, because the sizes are equal and matching counts leave
    // no room for a foreign pair. Legs are compared by pointer, and m_nMarker plays no part.
    for (INT_PTR i = 0; i < n; ++i)
    {
        int nMine = 0, nTheirs = 0;
        for (INT_PTR j = 0; j < n; ++j)
        {
            nMine += m_legs[j] == m_legs[i] && m_actions[j] == m_actions[i];
            nTheirs += other.m_legs[j] == m_legs[i] && other.m_actions[j] == m_actions[i];
        }
        if (nMine != nTheirs)
            return false;
    }
    return true;
}

BOOL CStrategyPack::FindSymbol(LPCSTR pszSymbol) const
{
    if (pszSymbol == NULL)
        return FALSE;
    for (INT_PTR i = 0; i < m_legs.GetSize(); ++i)
    {
        if (m_legs[i] != NULL && m_legs[i]->m_strSymbol.CompareNoCase(pszSymbol) == 0)
            return TRUE;
    }
    return FALSE;
}

// The vector owns its packs. Emptying it after the deletes leaves no dangling pointers behind.
void CStrategyPackVector::DeleteAll()
{
    for (INT_PTR i = 0; i < GetSize(); ++i)
        delete GetAt(i);
    RemoveAll();
}

namespace {

StrategyPickerHook g_pfnPickerHook = NULL;

// The picker's template in memory: list, two sides, OK and Cancel.
class CTemplateWriter
{
public:
    // Windows expects each item of a dialog template to start on a 4-byte boundary, counted here
    // from the start of the data.
    void Align()
    {
        while (m_data.size() % 4 != 0)
            m_data.push_back(0);
    }
    void Word(WORD w) { m_data.insert(m_data.end(), (const BYTE*)&w, (const BYTE*)&w + 2); }
    void DWord(DWORD d) { m_data.insert(m_data.end(), (const BYTE*)&d, (const BYTE*)&d + 4); }
    // The closing zero is written too, so an empty text still takes one word, as the template
    // needs.
    void Text(LPCWSTR psz)
    {
        do
            Word(*psz);
        while (*psz++ != 0);
    }
    void Item(DWORD dwStyle, short x, short y, short cx, short cy, WORD nId, WORD nClass, LPCWSTR pszText)
    {
        Align();
        DWord(dwStyle | WS_CHILD | WS_VISIBLE);
        DWord(0);
        Word((WORD)x);
        Word((WORD)y);
        Word((WORD)cx);
        Word((WORD)cy);
        Word(nId);
        Word(0xFFFF);
        Word(nClass);
        Text(pszText);
        // A zero length says that no creation data follows; without this word the next item would
        // be read wrongly.
        Word(0);
    }
    std::vector<BYTE> m_data;
};

// The table is held by reference and the rows point into it, so it must stay unchanged while the
// dialog is open.
class CStrategySymbolDlg : public CDialog
{
public:
    CStrategySymbolDlg(const CFutOptSymbolArray& table, int bWithSide) : m_table(table), m_bWithSide(bWithSide) {}
    CString m_strSymbol, m_strName;
    char m_cSide = 'B';

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetWindowText(m_bWithSide ? "選擇商品與買賣別" : "選擇商品");
        CListBox* pList = (CListBox*)GetDlgItem(STRATEGY_PICK_LIST);
        for (int m = 0; m < m_table.GetMonthCount(); ++m)
        {
            const COptSymbolList& list = m_table.GetMonth(m)->GetList();
            for (INT_PTR i = 0; i < list.GetSize(); ++i)
            {
                const int n = pList->AddString(list[i]->m_strName + "  " + list[i]->m_strSymbol);
                // Each row carries its symbol, so OnOK need not take the displayed text apart.
                pList->SetItemDataPtr(n, list[i]);
            }
        }
        pList->SetCurSel(0);
        CheckRadioButton(STRATEGY_PICK_BUY, STRATEGY_PICK_SELL, STRATEGY_PICK_BUY);
        GetDlgItem(STRATEGY_PICK_BUY)->EnableWindow(m_bWithSide);
        GetDlgItem(STRATEGY_PICK_SELL)->EnableWindow(m_bWithSide);
        if (g_pfnPickerHook != NULL)
            g_pfnPickerHook(m_hWnd);
        return TRUE;
    }
    void OnOK() override
    {
        CListBox* pList = (CListBox*)GetDlgItem(STRATEGY_PICK_LIST);
        const int n = pList->GetCurSel();
        const CSymbolInfoFutOpt* pInfo = n >= 0 ? (const CSymbolInfoFutOpt*)pList->GetItemDataPtr(n) : NULL;
        // GetItemDataPtr reports an error as -1. Without a usable row the dialog simply stays
        // open.
        if (pInfo == NULL || pInfo == (void*)-1)
            return;
        // The choice is copied out now because the controls no longer exist once DoModal has
        // returned.
        m_strSymbol = pInfo->m_strSymbol;
        m_strName = pInfo->m_strName;
        // Without a side to choose, the radio buttons are disabled with buy checked, so the result
        // is 'B'.
        m_cSide = IsDlgButtonChecked(STRATEGY_PICK_SELL) ? 'S' : 'B';
        CDialog::OnOK();
    }

private:
    const CFutOptSymbolArray& m_table;
    int m_bWithSide;
};

} // namespace

void StrategySetPickerHook(StrategyPickerHook pfnHook)
{
    g_pfnPickerHook = pfnHook;
}

// Returns 1 after OK and 0 when the table is empty, the dialog fails or the user cancels; the
// output arguments change only on 1. Kind 2 picks from the options, any other kind from the
// futures.
int StrategyGetSymbol(int nKind, int bWithSide, CWnd* pParent, CString& strSymbol, CString& strName, char& cSide)
{
    const CFutOptSymbolArray& table = nKind == 2 ? CTradeBar::arrOption : CTradeBar::arrFutures;
    if (table.GetCount() == 0)
        return 0;
    CTemplateWriter t;
    t.DWord(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU);
    t.DWord(0);
    // This count must equal the number of Item calls below.
    t.Word(5);
    t.Word(0);
    t.Word(0);
    t.Word(220);
    t.Word(180);
    t.Word(0);
    t.Word(0);
    t.Text(L"");
    // The font size and face are read here because the style has DS_SETFONT; one must not go
    // without the other.
    t.Word(9);
    t.Text(L"MS Shell Dlg");
    t.Item(LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP, 7, 7, 206, 130, STRATEGY_PICK_LIST, 0x0083, L"");
    t.Item(BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 7, 142, 50, 12, STRATEGY_PICK_BUY, 0x0080, L"\x8cb7\x9032");
    t.Item(BS_AUTORADIOBUTTON, 60, 142, 50, 12, STRATEGY_PICK_SELL, 0x0080, L"\x8ce3\x51fa");
    t.Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 110, 160, 50, 14, IDOK, 0x0080, L"OK");
    t.Item(BS_PUSHBUTTON | WS_TABSTOP, 163, 160, 50, 14, IDCANCEL, 0x0080, L"Cancel");
    t.Align();
    CStrategySymbolDlg dlg(table, bWithSide);
    // InitModalIndirect keeps only the pointer, so t must live until DoModal is done.
    if (!dlg.InitModalIndirect((LPCDLGTEMPLATE)t.m_data.data(), pParent) || dlg.DoModal() != IDOK)
        return 0;
    strSymbol = dlg.m_strSymbol;
    strName = dlg.m_strName;
    cSide = dlg.m_cSide;
    return 1;
}
