// CEditSymbolDlg: dialog 350 "編輯商品", which edits the quote table's user list through the
// pane's operations: cursor up and down, delete, insert before or after and replace with the
// typed symbol. Each operation answers the symbol at the cursor, the cursor row and the count.
#pragma once

#include <afxwin.h>

class CQuotePaneWnd;

class CEditSymbolDlg : public CDialog
{
public:
    enum
    {
        IDD = 350,
        IDC_UP = 1101,
        IDC_DOWN = 1102,
        IDC_DELETE = 1103,
        IDC_BEFORE = 1105,
        IDC_AFTER = 1106,
        IDC_REPLACE = 1107,
        IDC_TYPED = 1201,
        IDC_STATE = 1202
    };
    CEditSymbolDlg(CQuotePaneWnd* pPane, const CString& strSymbol, int nRow, int nCount);

    // Runs one of the buttons' operations with the typed symbol; TRUE when the pane did it.
    BOOL RunOperation(UINT nID, LPCTSTR pszTyped);
    const CString& GetSymbol() const { return m_strSymbol; }
    int GetRow() const { return m_nRow; }
    int GetCount() const { return m_nCount; }
    CQuotePaneWnd* GetPane() const { return m_pPane; }

    INT_PTR DoModal() override;
    // Tests answer the dialog without a person: the hook gets the dialog and returns its result.
    typedef INT_PTR (*ModalHook)(CEditSymbolDlg& dlg);
    static ModalHook SetModalHook(ModalHook pfn);

protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;

private:
    void ShowState();

    CQuotePaneWnd* m_pPane;
    CString m_strSymbol;
    int m_nRow;
    int m_nCount;
};
