// CEditSymbolDlg: dialog 350 "編輯商品", which edits the quote table's user list around its
// cursor through the pane's operations: cursor up and down, delete, add before or after and
// replace with the symbol typed or searched. Each operation answers the symbol at the cursor,
// the cursor row and the count.
#pragma once

#include <afxwin.h>
#include <afxcmn.h>

#include <OVIconButton.h>

#include "ModalHookOf.h"

class CQuotePaneWnd;
struct SymbolInfo;

// Tests answer the dialog without a person through its modal hook.
class CEditSymbolDlg : public CDialog, public CModalHookOf<CEditSymbolDlg>
{
public:
    enum
    {
        IDD = 350,
        IDC_UP = 1101,
        IDC_DOWN = 1102,
        IDC_DELETE = 1103,
        IDC_SEARCH = 1104,
        IDC_BEFORE = 1105,
        IDC_AFTER = 1106,
        IDC_REPLACE = 1107,
        IDC_CURSOR = 1121,
        IDC_INPUT = 1122
    };
    CEditSymbolDlg(CQuotePaneWnd* pPane, const CString& strSymbol, int nRow, int nCount);

    // Runs one of the buttons' list operations with the given symbol; TRUE when the pane did it.
    BOOL RunOperation(UINT nID, LPCTSTR pszSymbol);
    const CString& GetSymbol() const { return m_strSymbol; }
    int GetRow() const { return m_nRow; }
    int GetCount() const { return m_nCount; }
    CQuotePaneWnd* GetPane() const { return m_pPane; }
    const CString& GetResolved() const { return m_strResolved; }

    // Whether the cursor buttons and delete are enabled at cursor nIndex of nCount symbols.
    static void GetButtonStates(int nIndex, int nCount, BOOL& bUp, BOOL& bDown, BOOL& bDelete);
    // "code name", the code without its market part on a default market.
    static CString GetDisplayText(const SymbolInfo& info);
    // Resolves the input edit's text; TRUE when a symbol was obtained, *pbDirect TRUE when the
    // symbol table knew it (no search dialog).
    BOOL ResolveInput(BOOL bSearchNow, BOOL* pbDirect);

    INT_PTR DoModal() override;

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;

private:
    void OnInputEnter();
    void OnInputKillFocus();
    void UpdateButtons();
    void ShowCursorSymbol();

    CQuotePaneWnd* m_pPane;
    CString m_strSymbol;
    int m_nRow;
    int m_nCount;
    CString m_strResolved;        // the resolved input's code
    CString m_strResolvedText;    // its display text
    CString m_strCursorText;
    COVIconButton m_buttons[7];
    CToolTipCtrl m_tip;
};
