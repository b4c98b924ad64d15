// CSignalPaneWnd: the pane of mode 8, the live stock screening. The chosen conditions (symbols of
// the feed) make one symbol list; the pane shows their hits as a quote view (title, the quote
// list 9180 and the condition tabs 9182 below it) or as the scrolling list of signals 9181, by
// the settings' Type; it routes the conditions' notifications to both, rotates the tabs on timer
// 4 and handles its menu 9165. Created by class name from the mode table.
#pragma once

#include "PaneWnd.h"
#include "ConditionTabCtrl.h"
#include "SignalListWnd.h"
#include "SignalQuoteWnd.h"

class CQuoteNotice;
class CSignalModeData;
class CStockList;

class CSignalPaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CSignalPaneWnd)
public:
    enum
    {
        kPaneMode = 8,
        IDC_SIGNAL_QUOTES = 9180,
        IDC_SIGNAL_MARQUEE = 9181,
        IDC_CONDITION_TABS = 9182,
        IDR_SIGNAL_MENU = 9165,
        ID_SPEED_FAST = 9166,
        ID_SPEED_MEDIUM = 9167,
        ID_SPEED_SLOW = 9168,
        kTabHeight = 20,
        kRotateTimer = 4
    };

    CSignalPaneWnd();
    ~CSignalPaneWnd() override;

    CSignalModeData* GetSignalModeData() const;
    // The screening conditions (symbols of the feed); the pane holds a reference. The tabs and
    // both lists take it.
    void SetConditionList(CStockList* pList);
    CStockList* GetConditionList() const { return m_pConditions; }
    // Tab 0 "全部條件", tab i (1 to the number of conditions) the name of condition i - 1;
    // FALSE for another index.
    BOOL GetTabText(int nTab, CString& strText) const;
    // The message colour of a condition by the colour flag of its entry in the condition table:
    // 0 scheme entry 28, 1 entry 29, another flag or a condition not in the table 27.
    COLORREF GetConditionColor(LPCSTR pszCondition) const;
    void SetConditionColorFlag(LPCSTR pszCondition, int nFlag);
    // The colour flags of the alert conditions from the base attributes (kind 21) of the
    // condition groups' markets 1, 7 and 8.
    void LoadConditionAttributes();
    // The pane's menu for a symbol (the main frame's symbol menu with "加入自選商品組合..." as
    // 6120; the pane's own menu when the frame gives none) and its own menu 9165, tracked at a
    // screen point. CreateSymbolMenu makes the symbol menu for the menu symbol (null: none).
    void ShowSymbolMenu(CWnd* pWnd, int x, int y, LPCSTR pszSymbol);
    void ShowGeneralMenu(CWnd* pWnd, int x, int y);
    CMenu* CreateSymbolMenu();
    // The symbol the last symbol menu was opened for.
    const CString& GetMenuSymbol() const { return m_strMenuSymbol; }
    // The selected tab as the lists' filter (0 all conditions, i condition i - 1).
    int GetFilter() const { return m_nFilter; }
    CConditionTabCtrl& GetConditionTabs() { return m_tabs; }
    CSignalListWnd& GetMarquee() { return m_marquee; }
    CSignalQuoteWnd& GetQuoteList() { return m_quotes; }
    // A new tick t of kind k of condition c: to the quote list and, when it takes it, the marquee.
    void OnConditionTick(int nCondition, int nTick, int nKind);

    // The symbol list of the settings' conditions (a list of kind 5 of the AlertID entries).
    void BuildSignalList();
    // A new list and everything built on it again; bRefresh also reloads the children.
    void Rebuild(BOOL bRefresh);
    void Layout(int cx, int cy);
    void ShowChildren();
    // The title of the quote view: the current tab's condition with its code; empty on the
    // first tab over several conditions (no title then).
    CString GetTitleText() const;
    int GetTitleHeight() const;
    // The tab after the current one for the rotation (tab 0 is skipped).
    void RotateTab();
    void SelectTab(int nTab);
    // Whether a menu or the settings sheet of the pane is open (the rotation waits).
    BOOL IsMenuOpen() const { return m_bMenuOpen; }
    // Copies the edited settings into the pane's and rebuilds what changed.
    void ApplySettings(CSignalModeData* pCurrent, CSignalModeData* pEdited);
    // The settings sheet over a copy of the settings; TRUE after OK (tests answer it).
    virtual BOOL RunSettingsSheet(CSignalModeData& copy);

    void InitialUpdate() override;
    void Draw(CDC* pDC) override;
    int DrawTo(CDC* pDC, int nScale) override;
    void ApplyModeSettings(CModeData* pSettings) override;
    // The frame's "即時選股設定" (7108): the sheet without default buttons; OK hands the copy back.
    BOOL RunFrameSettingsSheet(CWnd* pParent, CModeData& copy, int nKind) override;
    BOOL WantsKey(UINT nMsg) override;
    void SuspendRedraw(BOOL bSuspend) override;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorsChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTakeSymbolList(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    afx_msg void OnSettings();
    afx_msg void OnSpeed(UINT nID);
    afx_msg void OnUpdateSpeed(CCmdUI* pCmdUI);
    afx_msg void OnFontCommand(UINT nID);
    afx_msg void OnRestoreDefaults();
    afx_msg void OnAddToWatchList();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

    // Lays the children out in the client area; RelayoutAll also shows them and repaints all.
    void Relayout();
    void RelayoutAll();
    void StartRotation();
    void RenewFonts();
    // A tick or tick-array change of a condition: each changed kind with its tick number (the
    // current index) as a hit.
    void OnConditionRecord(const CQuoteNotice& notice);
    // Asks the current quote of one condition again.
    void ResubscribeItem(int nItem);

private:
    CConditionTabCtrl m_tabs;
    CSignalListWnd m_marquee;
    CSignalQuoteWnd m_quotes;
    CStockList* m_pConditions;
    int m_nFilter;
    CMapStringToPtr m_colorFlags; // condition ID -> colour flag
    CString m_strMenuSymbol;
    BOOL m_bMenuOpen;
};
