// CSignalPaneWnd: the pane of mode 8, the live stock screening. So far: the condition list and its
// tab strip along the top, the tab texts and the message colours its lists ask for. Created by
// class name from the mode table.
#pragma once

#include "PaneWnd.h"
#include "ConditionTabCtrl.h"
#include "SignalListWnd.h"
#include "SignalQuoteWnd.h"

class CSignalModeData;
class CStockList;

class CSignalPaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CSignalPaneWnd)
public:
    enum { kPaneMode = 8, IDC_SIGNAL_QUOTES = 9180, IDC_CONDITION_TABS = 9182, IDC_SIGNAL_MARQUEE = 9181, kTabHeight = 20, kMarqueeHeight = 22 };

    CSignalPaneWnd();
    ~CSignalPaneWnd() override;

    CSignalModeData* GetSignalModeData() const;
    // The screening conditions (symbols of the feed); the pane holds a reference. The tabs are
    // filled again.
    void SetConditionList(CStockList* pList);
    CStockList* GetConditionList() const { return m_pConditions; }
    // Tab 0 "全部條件", tab i (1 to the number of conditions) the name of condition i - 1;
    // FALSE for another index.
    BOOL GetTabText(int nTab, CString& strText) const;
    // The message colour of a condition by the colour flag of its entry in the condition table:
    // 0 scheme entry 28, 1 entry 29, another flag or a condition not in the table 27.
    COLORREF GetMessageColor(LPCSTR pszCondition) const;
    void SetConditionColorFlag(LPCSTR pszCondition, int nFlag);
    // The pane's menu for a symbol (with "加入自選商品組合..." as 6120) and its own menu, tracked at
    // a screen point. BuildSymbolMenu fills the symbol menu.
    void ShowSymbolMenu(CWnd* pWnd, int x, int y, LPCSTR pszSymbol);
    void ShowGeneralMenu(CWnd* pWnd, int x, int y);
    BOOL BuildSymbolMenu(CMenu& menu);
    // The symbol the last symbol menu was opened for.
    const CString& GetMenuSymbol() const { return m_strMenuSymbol; }
    // The selected tab as the lists' filter (0 all conditions, i condition i - 1).
    int GetFilter() const { return m_nFilter; }
    CConditionTabCtrl& GetConditionTabs() { return m_tabs; }
    CSignalListWnd& GetMarquee() { return m_marquee; }
    CSignalQuoteWnd& GetQuoteList() { return m_quotes; }
    // A new tick t of kind k of condition c: to the marquee (and the quote list).
    void OnConditionTick(int nCondition, int nTick, int nKind);

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

private:
    CConditionTabCtrl m_tabs;
    CSignalListWnd m_marquee;
    CSignalQuoteWnd m_quotes;
    CStockList* m_pConditions;
    int m_nFilter;
    CMapStringToPtr m_colorFlags; // condition ID -> colour flag
    CString m_strMenuSymbol;
};
