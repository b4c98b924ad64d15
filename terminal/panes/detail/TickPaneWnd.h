// CTickPaneWnd: the pane of mode 1, the symbol-detail pane. It shows one symbol through up to three
// of its 27 sub-windows in one of five layouts, with a tab strip under the selectable one, a title
// line across the top, tab rotation (timer 1) and symbol rotation through its watch list
// (timer 2). Created by class name from the mode table.
#pragma once

#include "SymbolPaneWnd.h"
#include "TickChildWnd.h"
#include "TickLayout.h"
#include "TickPaneTabCtrl.h"

#include <vector>

class CStockKey;
class CStockList;
class CTickModeData;
class CStarCodeMap;
class CColorSet;
class CTickChartWnd;

// Messages the pane takes (besides the market-data notice KN_NOTIFY_MESSAGE, the login notice
// 1134 and the symbol messages of its base, WM_OVK_FORCESYMBOL among them).
#define WM_OVK_TOOLSTATE 0x603
#define WM_OVK_RELOADDATA 0x605

class CTickPaneWnd : public CSymbolPaneWnd, public ITickPane, public ITickPageSource
{
    DECLARE_DYNCREATE(CTickPaneWnd)
public:
    enum
    {
        kSubWndSlots = 28, // entries 0-26 hold the sub-windows, 27 the Hong Kong container
        kTimerTabs = 1,
        kTimerSymbols = 2,
    };

    CTickPaneWnd();
    ~CTickPaneWnd() override;

    // The pane contract.
    void InitialUpdate() override;
    void Draw(CDC* pDC) override;
    int DrawTo(CDC* pDC, int nScale) override;
    void OnViewActivate(BOOL bActive) override;
    BOOL WantsKey(UINT nMsg) override;
    CWnd* GetChartWnd() override;
    void SuspendRedraw(BOOL bSuspend) override;
    // Set 4's star codes: "*41"-"*66" the sub-windows 1-26, "*99" the symbol's basic-analysis
    // page, "*79" and "*71" the pointer and price-inspect tools of the main frame. TRUE for every
    // code of the set.
    BOOL RunQuickCode(LPCTSTR pszCode) override;

    // The pane's own operations, in this order.
    virtual void RenderTo(CDC* pDC, int nScale);
    virtual BOOL IsRedrawHeld();
    virtual CModeData* GetModeData(int nMode);
    // The off-screen DC shared by every symbol-detail pane (at least cx x cy; exactly with bForce).
    virtual CDC* GetMemDC(int cx, int cy, BOOL bForce);
    virtual void BroadcastToSubWindows(int nValue);
    virtual void LayoutSubWindows(CDC* pDC, int nLayout);
    virtual CRuntimeClass* GetSubWindowClass(int nId);
    virtual BOOL CreateSubWindows();
    virtual BOOL SyncBenchmarks(CTickModeData* pMode, CStockKey* pKey, BOOL bForce);
    virtual void ApplyLayout(int nLayout);

    // ITickPane.
    CStockKey* GetStockKey() const override { return m_pKey; }
    CTickModeData* GetTickModeData() const override;
    CPaneWnd* GetPaneWnd() override { return this; }
    // A left press in a chart sub-window makes it the current chart window; the tool stops in the
    // window that was current. Nothing when it is current and the tool works in it already.
    void SetActiveChartWnd(CTickChildWnd* pWnd) override;
    // The chart window shown: bound at the tool manager with the inspector (when current and
    // allowed there) or the plain cursor, told to the main frame; hidden: released.
    void OnChartWndShow(CTickChildWnd* pWnd, BOOL bShown) override;

    // Symbol and list.
    BOOL BindStockKey(BOOL bReattach);
    CString StepSymbol(const CString& strCurrent, BOOL bForward) const;
    BOOL LoadSymbolList() override;
    void ChooseRealtimeIndicator();
    // Command 7512: the real-time indicator dialog; on OK its choice is applied.
    BOOL OffersRealtimeIndicator() const;
    void OpenRealtimeIndicatorDlg();
    // A changed draw flag goes to the mode, a changed code to the mode and to the symbol type's
    // store; the minute chart in slot 0 then reloads its indicator. TRUE when anything changed.
    BOOL ApplyRealtimeIndicatorChoice(int nDrawFlag, int nCode);

    // Tabs and layouts.
    void RebuildTabList();
    int ValidSubchart(int nId, int nLayout) const;
    BOOL SelectSubWindow(int nId);
    BOOL ShowInSelectableSlot(int nId);
    void StartTabRotation();

    // Title line.
    int GetTitleHeight(CDC* pDC);
    CRect GetTitleRect(int nLayout, BOOL bTextOnly);

    // Commands (TickPaneWndCommands.cpp).
    // The context menu 7510's popup with only the offered sub-windows under "切換資訊內容" (the
    // caller destroys it); null without settings.
    HMENU BuildPaneMenu();
    // 6204 / 6205: the watch list's symbol before / after the current one; FALSE when it did not
    // change.
    BOOL StepPaneSymbol(BOOL bForward);
    // 7502: the title line on or off.
    BOOL ToggleTitle();
    // Backspace / Space: the tab before / after the current one, wrapping round.
    BOOL StepTab(BOOL bForward);
    // Ctrl+Up: the temporary single-window view on or off.
    BOOL ToggleSingleView();
    // 6115: the settings sheet over a working copy; OK applies it.
    void OpenSettingsSheet();
    // 7542: the symbol-input dialog; the symbol goes to the sync group and to the pane.
    void OpenSymbolInput();
    // 6118: adds the menu symbol (or the pane's) to a watch list.
    void AddToWatchList();
    // Takes an edited copy of the settings, in the order the parts depend on each other; the
    // copy's Subchart may be corrected. TRUE when applied.
    BOOL ApplySettingsCopy(CTickModeData& copy);

    void SetMenuSymbol(const CString& strSymbol) { m_strMenuSymbol = strSymbol; }
    CString GetMenuSymbol() const { return m_strMenuSymbol; }
    void SetMenuOpen(int nOpen) { m_nMenuOpen = nOpen; }
    int IsMenuOpen() const { return m_nMenuOpen; }
    int IsRotatingTabs() const { return m_nRotateTabs; }
    int IsRotatingSymbols() const { return m_nRotateSymbols; }
    int IsTitleHot() const { return m_nTitleHot; }

    // What the pane holds.
    CTickChildWnd* GetSubWnd(int nIndex) const;
    int GetSubWndCount() const;
    const std::vector<int>& GetTabIds() const { return m_tabIds; }
    int GetVisibleSlot(int nSlot) const;
    CTickPaneTabCtrl& GetTabCtrl() { return m_tabCtrl; }
    // The page list of the tab strip: the offered sub-window ids.
    int GetPageCount() const override { return (int)m_tabIds.size(); }
    int GetPageAt(int nIndex) const override;
    int FindPage(int nPage) const override;
    int GetDefaultPage(int nLayout) const override;
    CTickModeData* GetPageModeData() const override { return GetTickModeData(); }
    void ShowPage(int nPage) override;

    // Changed settings and the font commands 6105 (larger), 6106 (smaller) and 6107 (default):
    // the sub-windows are laid out again and each visible one hears OnLayoutChange.
    void ApplyModeSettings(CModeData* pSettings) override;
    BOOL ChangeFontSize(UINT nCmd);
    void NotifyLayoutChange();

protected:
    // The symbol rules' questions, answered from the tick settings.
    CModeData* GetSymbolSettings() const override;
    BOOL IsSymbolLocked() const override;
    // 1 at once for the active symbol again unless forced; else the settings take the symbol,
    // the key is bound anew, and the tabs, benchmarks, indicator, layout and sub-windows follow.
    BOOL ApplySymbol(const CString& strSymbol, const CString& strActive, BOOL bForce) override;
    void StoreWatchList(const CSymbolListRef* pRef) override;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSysColorChange();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnRealtimeIndicator();
    afx_msg void OnUpdateRealtimeIndicator(CCmdUI* pCmdUI);
    // 7511: the benchmark dialog on the mode's list; an accepted change is stored with the
    // symbol and reloads the trend chart.
    afx_msg void OnBenchmark();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnStepSymbol(UINT nID);
    afx_msg void OnToggleTitle();
    afx_msg void OnUpdateToggleTitle(CCmdUI* pCmdUI);
    afx_msg void OnSubWindow(UINT nID);
    afx_msg void OnUpdateSubWindow(CCmdUI* pCmdUI);
    afx_msg void OnSymbolInput();
    afx_msg void OnUpdateSymbolInput(CCmdUI* pCmdUI);
    afx_msg void OnAddToList();
    afx_msg void OnUpdateAddToList(CCmdUI* pCmdUI);
    afx_msg void OnSettings();
    afx_msg void OnRestoreSystem();
    DECLARE_MESSAGE_MAP()

    LRESULT OnDataNotify(const CQuoteNotice& notice);
    LRESULT OnLoginNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnTakeList(WPARAM wParam) override;
    LRESULT OnToolState(LPARAM lParam);
    LRESULT OnColorsChanged();
    LRESULT OnReload();
    void OnTabCommand(int nCode);
    // WM_MOUSEWHEEL: 1 when a whole number of notches paged the sub-windows.
    LRESULT OnWheel(int nDelta);

    // For a pane that keeps a fixed sub-window set of its own (the Hong Kong page).
    CTickChildWnd*& SubWndSlot(int nIndex) { return m_subWnd[nIndex]; }
    CStockKey*& StockKeySlot() { return m_pKey; }
    CStockList*& SymbolListSlot() { return m_pList; }

private:
    // Shows an id in the selectable slot of the active layout (checked against 1-27).
    BOOL SwitchSelectable(int nId);
    void FullReload();
    // Repaints the whole pane, or marks the repaint pending while the page holds repaints.
    void Repaint();
    void UpdateTitleHot(CPoint point);
    // A click on the title's symbol text hands the symbol to the page view; FALSE elsewhere.
    BOOL HandTitleSymbol(CPoint point, BOOL bViaMainFrame);
    void DrawTitle(CDC* pDC, const CRect& rcTitle);
    void DrawSubWindowsTo(CDC* pDC, int nScale, BOOL bStrip);
    CString GetTitleSymbolText() const;
    COLORREF GetTitleSymbolColor(CColorSet* pColors) const;
    void ApplyTabColors();
    // The symbol-detail sub-window in visible slot 0 when it is a trend chart with a window.
    CTickChartWnd* GetSlot0Chart() const;
    void RestartSymbolRotation();
    template <class TVisit>
    void ForEachVisible(TVisit visit);

    CTickPaneTabCtrl m_tabCtrl;
    std::vector<int> m_tabIds;
    std::vector<int> m_prevTabIds;
    int m_visible[8];
    CTickChildWnd* m_subWnd[kSubWndSlots];
    CTickChildWnd* m_pToolWnd;
    int m_nTitleHot;
    CString m_strMenuSymbol;
    int m_nRotateTabs;
    int m_nRotateSymbols;
    int m_nMenuOpen;
    CStarCodeMap* m_pQuickCodes;
    // The title height and the keys of the two fonts it was measured in.
    int m_nTitleHeight;
    CString m_strTitleFonts[2];
    // The title's symbol text and colour of the bound symbol.
    struct TitleName
    {
        const CStockKey* pKey = NULL;
        int nWithID = -1;
        CString strName;
        BOOL bColor = FALSE;
        const CColorSet* pColors = NULL;
        COLORREF crName = 0;
    };
    mutable TitleName m_titleName;
};

template <class TVisit>
void CTickPaneWnd::ForEachVisible(TVisit visit)
{
    for (int nSlot = 0; nSlot < kTickVisibleSlots; ++nSlot)
    {
        const int n = m_visible[nSlot];
        if (n >= 0 && n < kTickSubWndCount && m_subWnd[n] != NULL && m_subWnd[n]->m_hWnd != NULL)
            visit(nSlot, m_subWnd[n]);
    }
}
