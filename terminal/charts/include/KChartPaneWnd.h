// CKChartPaneWnd: the pane of mode 10, the K-line chart. It owns the symbol's stock data object,
// the watch list, the chart child (made by main chart type), two flat scroll bars and four small
// buttons, and keeps the three latest bars of its symbol for the child. Created by class name
// from the mode table.
#pragma once

#include "FlatScrollbar.h"
#include "OVHistData.h"
#include "OVIconButton.h"
#include "SymbolPaneWnd.h"

#include <afxcmn.h>

class CKChartAction;
class CKChartModeData;
class CStarCodeMap;
class CStockKey;
class CStockList;
class CTABaseWnd;

// Messages the pane takes besides the market-data notice and the quote-data manager's 1134.
#define WM_KCHART_TOOLSTATE 0x603
#define WM_KCHART_COLORCHANGED 0x604
#define WM_KCHART_RELOAD 0x605
#define WM_KCHART_FORCESYMBOL WM_OVK_FORCESYMBOL

// Controls of the pane: both scroll bars have id 8551; the buttons zoom in, zoom out, reset the
// zoom and open the indicator settings.
#define IDC_KCHART_SCROLL 8551
#define IDC_KCHART_ZOOMIN 8552
#define IDC_KCHART_ZOOMOUT 8553
#define IDC_KCHART_ZOOMRESET 8554
#define IDC_KCHART_SETTINGS 8555
// The chart child's control id is its main chart type + 100.
#define IDC_KCHART_CHART_BASE 100

// The three latest bars of the symbol at the chart's data frequency, oldest first (bar 2 the
// newest, possibly still forming).
struct KChartLatestBars
{
    OVHistData bar[3];
};
static_assert(sizeof(KChartLatestBars) == 144, "the latest bars are 144 bytes");

// Where the pane places its parts in a client rectangle.
struct KChartPaneLayout
{
    CRect rcChart;
    CRect rcHScroll;
    CRect rcVScroll;
    CRect rcButton[4];
};

class CKChartPaneWnd : public CSymbolPaneWnd
{
    DECLARE_DYNCREATE(CKChartPaneWnd)
public:
    enum
    {
        kTimerSymbols = 1,
        kScrollSize = 16,
    };

    CKChartPaneWnd();
    ~CKChartPaneWnd() override;

    // The pane contract.
    void InitialUpdate() override;
    int CancelTool(int nCode) override;
    void Draw(CDC* pDC) override;
    int DrawTo(CDC* pDC, int nScale) override;
    void ApplyModeSettings(CModeData* pSettings) override;
    // The frame's "主圖設定" and "指標設定" (7105, 7106: nKind 0 and 1): the sheet without default
    // buttons on the pages of the copy's panels; OK hands the copy back.
    BOOL RunFrameSettingsSheet(CWnd* pParent, CModeData& copy, int nKind) override;
    void ActivateTool(BOOL bActive) override;
    BOOL WantsKey(UINT nMsg) override;
    CWnd* GetChartWnd() override;
    void SuspendRedraw(BOOL bSuspend) override;
    BOOL RunQuickCode(LPCTSTR pszCode) override;

    // What the pane holds.
    CKChartModeData* GetKChartModeData() const;
    CStockKey* GetStockKey() const { return m_pKey; }
    // The three latest bars (null without a key).
    KChartLatestBars* GetLatestRecord() const { return m_pLatestBars; }
    OVHistData* GetLatestBars() const { return m_pLatestBars != NULL ? m_pLatestBars->bar : NULL; }
    CTABaseWnd* GetChart() const { return m_pChart; }
    CFlatScrollbar& GetHScroll() { return m_hScroll; }
    CFlatScrollbar& GetVScroll() { return m_vScroll; }
    COVIconButton& GetButton(int i) { return m_buttons[i < 0 ? 0 : i > 3 ? 3 : i]; }
    CToolTipCtrl& GetToolTip() { return m_toolTip; }
    int GetChartType() const { return m_nChartType; }
    int GetPanelCount() const { return m_nPanelCount; }
    int IsRotatingSymbols() const { return m_nRotateSymbols; }
    CStarCodeMap* GetQuickCodes() const { return m_pQuickCodes; }

    // Services to the chart child.
    // TRUE when the bar exists.
    BOOL SetScrollInfo(const SCROLLINFO* pInfo);
    int SetHScrollPos(int nPos);
    void GetHScrollRange(int* pMin, int* pMax) const;
    BOOL GetScrollInfo(SCROLLINFO* pInfo) const;
    int SetVScrollInfo(const SCROLLINFO* pInfo);
    int SetVScrollPos(int nPos);
    BOOL GetVScrollInfo(SCROLLINFO* pInfo) const;
    int GetDataFreq() const;
    BOOL IsRedrawHeld() const;
    // Fills a caller's record for the key at the pane's data frequency (nDate below 1: the
    // latest bars); 1 when filled.
    BOOL BuildLatestBars(CStockKey* pKey, KChartLatestBars* pRecord, int nDate) const;

    // The latest bars of a key at the data frequency of the settings: history bars, then today's
    // ticks, minute bars or quote bar. 0, the record untouched, without key, valid quote,
    // record or settings.
    static BOOL BuildLatestBars(CStockKey* pKey, CKChartModeData* pMode, KChartLatestBars* pRecord, int nDate);
    // Whether today's quote (today b) starts a new bar of the frequency after the bar of the
    // acknowledged date a.
    static int DifferentPeriod(INT32 a, INT32 b, int nFreq);
    // The parts' places in a client rectangle (bBare: full screen without the toolbar).
    static KChartPaneLayout CalcLayout(const CRect& rcClient, BOOL bBare, int nChartType, BOOL bVScroll);
    // The child class of a main chart type; null outside 0-5.
    static CRuntimeClass* GetChartClass(int nType);

    // Symbol, list and child.
    BOOL BindStockKey();
    BOOL LoadSymbolList() override;
    // Makes the child for a main chart type; a child of the same class is kept. 0 (no child)
    // without settings or when the child cannot be made.
    BOOL CreateChartWnd(int nType);
    // The child for the main type of the current frequency, placed and initialised.
    BOOL ReplaceChart(int nType);
    // Places the child, the bars and the buttons in the client area.
    void LayoutControls();
    void StartSymbolRotation();
    int CountPanels();
    int SubChartEntry(int n);

    // Quick actions (KChartPaneActions.cpp).
    // Makes the action of the number (0-22), keeps it in place of the previous one and executes
    // it; 0, nothing done, for a number outside the table.
    int RunAction(int nAction);
    CKChartAction* GetQuickAction() const { return m_pQuickAction; }
    // The main chart (unless its type is 5) and each shown entry of the current frequency.
    int CountVisibleCharts();
    // Takes the edited settings into the current ones and updates the chart; non-zero when the
    // pane must be repainted (something changed).
    BOOL ApplyModeData(CKChartModeData* pCurrent, CKChartModeData* pEdited);

    // Commands, menus, keys and quick codes (KChartPaneWndCommands.cpp, KChartPaneWndMenu.cpp,
    // KChartPaneWndKeys.cpp).
    // The (group, indicator id) of an indicator command 8651-8856; (-1, -1) for any other.
    static void IndicatorOfCommand(UINT nID, int& nGroup, int& nIndicator);
    // The menu item of an indicator id; 0 for an id outside the menu's ranges.
    static UINT CommandOfIndicator(int nIndicator);
    // A key as the close-line chart takes it (0x5B for its navigation keys), else unchanged.
    static UINT RemapKey(UINT nChar, int nChartType, BOOL bCaptured, BOOL bCtrl);
    // Takes an edited copy of the settings into the live ones; 1 when the pane must repaint.
    int ApplySettings(CKChartModeData* pLive, CKChartModeData* pCopy);
    int GetMenuEntry() const { return m_nMenuEntry; }
    int GetQuickActionIndex() const { return m_nQuickActionIndex; }
    int IsSheetFromSettings() const { return m_nSheetFromSettings; }
    // Shows the context menu at a client point (as WM_CONTEXTMENU does at a screen point).
    void TrackContextMenu(CPoint ptClient);
    // The settings sheet (6115: from the settings command, 8555: from the button); the hook
    // answers it in place of the sheet's dialog (IDOK applies the copy).
    typedef INT_PTR (*SheetHook)(CKChartPaneWnd* pPane, CKChartModeData* pCopy, int nArgument);
    static void SetSheetHook(SheetHook pfnHook);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The symbol rules' questions, answered from the K-line settings.
    CModeData* GetSymbolSettings() const override;
    BOOL IsSymbolLocked() const override;
    // 0 for the bound symbol again unless forced; else the settings take the symbol, the record
    // its tool-data command, and a taken symbol binds the key anew and reaches the child; 1.
    BOOL ApplySymbol(const CString& strSymbol, const CString& strActive, BOOL bForce) override;
    void StoreWatchList(const CSymbolListRef* pRef) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnFreqCommand(UINT nID);
    afx_msg void OnUpdateFreq(CCmdUI* pCmdUI);
    afx_msg void OnChartTypeCommand(UINT nID);
    afx_msg void OnUpdateChartType(CCmdUI* pCmdUI);
    afx_msg void OnOverlayCommand(UINT nID);
    afx_msg void OnUpdateOverlay(CCmdUI* pCmdUI);
    afx_msg void OnIndicatorCommand(UINT nID);
    afx_msg void OnDialogCommand(UINT nID);
    afx_msg void OnUpdateDialogCommand(CCmdUI* pCmdUI);
    afx_msg void OnChooseSymbol();
    afx_msg void OnUpdateChooseSymbol(CCmdUI* pCmdUI);
    afx_msg void OnStepSymbol(UINT nID);
    afx_msg void OnToggleTitle();
    afx_msg void OnFontCommand(UINT nID);
    afx_msg void OnZoomButton(UINT nID);
    afx_msg void OnAddToWatchList();
    afx_msg void OnRestoreSystemDefault();
    afx_msg void OnSettingsSheet(UINT nID);
    DECLARE_MESSAGE_MAP()

    LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnLoginNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnTakeList(WPARAM wParam) override;
    LRESULT OnColorsChanged();
    LRESULT OnReload();

private:
    BOOL IsChartLive() const;
    int ScrollColorStyle();
    void RebuildLatestBars();
    // The working drawing tool leaves the child and comes back with its value cleared.
    void RestartTool();
    BOOL IsCtrlDown();
    void ShowSymbolMenu(CStockKey* pKey, const CRect& rcCaption, BOOL bCompare);

    // In this order: the vertical bar, the buttons, their tool tips, the horizontal bar.
    CFlatScrollbar m_vScroll;
    COVIconButton m_buttons[4];
    CToolTipCtrl m_toolTip;
    CFlatScrollbar m_hScroll;
    KChartLatestBars* m_pLatestBars;
    CTABaseWnd* m_pChart;
    int m_nMenuEntry;
    int m_nPanelCount;
    int m_nSheetFromSettings;
    int m_nRotateSymbols;
    CStarCodeMap* m_pQuickCodes;
    CKChartAction* m_pQuickAction;
    int m_nQuickActionIndex;
    int m_nChartType;
    // The last context menu was opened on the compare symbol's caption.
    BOOL m_bMenuOnCompare;
};
