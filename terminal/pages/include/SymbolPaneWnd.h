// CSymbolPaneWnd: the base of the panes that show one symbol through a stock data object of their
// own and step through a watch list of their settings (the symbol-detail and K-line chart panes).
// It keeps the key and the list, answers the pane contract's symbol questions from them, takes
// the sync group's symbol (0x601), a forced symbol (0x608) and the group's list (0x602), and
// loads the list again when the user's lists changed. The pane kind says where its settings are,
// whether they lock the symbol, and what showing a symbol or taking a list does.
#pragma once

#include "PaneWnd.h"

class CStockKey;
class CSymbolListRef;

// A symbol shown also while the settings lock the symbol (wParam the text).
#define WM_OVK_FORCESYMBOL 0x608

class CSymbolPaneWnd : public CPaneWnd
{
    DECLARE_DYNAMIC(CSymbolPaneWnd)
public:
    CSymbolPaneWnd();
    // Deletes the key and releases the list.
    ~CSymbolPaneWnd() override;

    // The key's symbol ID; 0 without a key or when it is empty.
    BOOL GetSymbol(CString& strSymbol) override;
    // The watch list.
    CStockList* GetSymbolList() override;
    // 1 unless the settings lock the symbol and the text is not their active symbol (compared
    // without case).
    LRESULT AcceptSymbol(LPCTSTR pszSymbol) override;

    // Shows a symbol: 0 for an empty text, without settings, or while they lock the symbol
    // and bForce is 0; else what ApplySymbol answers.
    BOOL SetSymbol(LPCTSTR pszSymbol, BOOL bForce);
    // Loads the watch list of the settings; TRUE when the pane holds a list.
    virtual BOOL LoadSymbolList() = 0;
    // Sets the modified level of the page document that holds the pane.
    virtual void MarkPageModified(int nLevel);

protected:
    // The settings of the pane's mode, which hold its symbol and watch list; null without them.
    virtual CModeData* GetSymbolSettings() const = 0;
    // The settings lock the symbol (0 without settings).
    virtual BOOL IsSymbolLocked() const = 0;
    // Shows a symbol that SetSymbol let through; strActive is the settings' symbol until now.
    virtual BOOL ApplySymbol(const CString& strSymbol, const CString& strActive, BOOL bForce) = 0;
    // The settings take a list reference (null: they keep theirs) and resolve its name against
    // the user's lists.
    virtual void StoreWatchList(const CSymbolListRef* pRef) = 0;
    // 0x602: a list of the sync group (wParam the CSymbolListRef); non-zero when taken.
    virtual LRESULT OnTakeList(WPARAM wParam) = 0;

    // An outdated watch list is loaded again; when it then resolves to another list, the settings
    // take that one and the page is marked modified.
    void ReloadOutdatedList();

    // Adds WS_CLIPCHILDREN: the pane's children paint themselves.
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // 0x601, 0x608 (then the list name is resolved again) and 0x602.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // 6204 / 6205: enabled while the symbol is not locked and the list has symbols; untouched
    // without settings.
    afx_msg void OnUpdateStepSymbol(CCmdUI* pCmdUI);
    DECLARE_MESSAGE_MAP()

    // The stock data object of the pane's symbol (owned; null without a symbol) and the watch
    // list (the pane's reference).
    CStockKey* m_pKey;
    CStockList* m_pList;
};
