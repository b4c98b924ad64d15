// CBidAskPaneWnd: the pane of mode 7, the bid/ask analysis: the chart of order statistics above
// and their table below in its split window, over the stock data object of its symbol (ID).
// Created by class name from the mode table.
#pragma once

#include "BidAskSplitWnd.h"
#include "PaneWnd.h"

class CBidAskModeData;
class CStockKey;

class CBidAskPaneWnd : public CPaneWnd
{
    DECLARE_DYNCREATE(CBidAskPaneWnd)
public:
    CBidAskPaneWnd();
    ~CBidAskPaneWnd() override;

    void InitialUpdate() override;
    void Draw(CDC* pDC) override;
    int DrawTo(CDC* pDC, int nScale) override;
    void ApplyModeSettings(CModeData* pSettings) override;
    BOOL WantsKey(UINT nMsg) override;
    CWnd* GetChartWnd() override;
    void SuspendRedraw(BOOL bSuspend) override;
    BOOL GetSymbol(CString& strSymbol) override;

    // The title by ID and Freq with the caption of Type ("上市五分鐘買賣累計張數分析圖").
    CString GetTitleText() const;
    // The title strip's height (h + h / 2 of the larger text font); 0 without ShowTitle.
    int GetTitleHeight() const;
    // The statistics the menu offers and Type may take (ids 0-9): SelectChartID, all when empty.
    static void GetOfferedCharts(CBidAskModeData* pMode, CUIntArray& ids);
    // The pane menu (8501) as it will be tracked: statistics not offered and 6121 (outside a
    // system page) removed. The caller destroys *phLoaded.
    HMENU BuildPaneMenu(HMENU* phLoaded);
    // The settings sheet over a copy of the settings; TRUE after OK (tests answer it).
    virtual BOOL RunSettingsSheet(CBidAskModeData& copy);
    // Takes new settings as the settings sheet hands them back.
    void ApplySettings(const CBidAskModeData& settings);

    // The settings of the cell (mode 7); the ones set with UseModeData for a pane without a cell
    // record.
    CBidAskModeData* GetBidAskModeData() const;
    void UseModeData(CBidAskModeData* pMode) { m_pOwnMode = pMode; }
    // The stock data object (owned when bOwn) the chart and the table read.
    CStockKey* GetStockKey() const { return m_pKey; }
    void SetStockKey(CStockKey* pKey, BOOL bOwn);
    // Makes the object of the settings' symbol through the quote-data manager.
    BOOL BindStockKey();
    // The class of a new cell: 0 the chart, 1 the table.
    static CRuntimeClass* GetCellClass(int nIndex);
    // Set while the pane's context menu or settings dialog is open (the chart does not rotate).
    BOOL IsMenuOpen() const { return m_bMenuOpen; }
    void SetMenuOpen(BOOL bOpen) { m_bMenuOpen = bOpen; }
    CBidAskSplitWnd& GetSplitWnd() { return m_split; }
    void MarkPageModified(int nLevel);
    // "*71" sends 6243 (price inspector) and "*79" 6231 (indicators) to the main frame; FALSE for
    // another code.
    BOOL RunQuickCode(LPCTSTR pszCode) override;
    // A symbol of the sync group (0x601): taken when it differs from ID and is a symbol of a
    // sub-group of the index groups (type 4); 1 when taken.
    LRESULT AcceptGroupSymbol(LPCTSTR pszSymbol);
    static BOOL IsIndexGroupSymbol(const CString& strSymbol);

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnShowTitle();
    afx_msg void OnUpdateShowTitle(CCmdUI* pCmdUI);
    afx_msg void OnFont(UINT nID);
    afx_msg void OnFreq(UINT nID);
    afx_msg void OnUpdateFreq(CCmdUI* pCmdUI);
    afx_msg void OnStatistic(UINT nID);
    afx_msg void OnUpdateStatistic(CCmdUI* pCmdUI);
    afx_msg void OnSettings();
    afx_msg void OnRestoreDefaults();
    DECLARE_MESSAGE_MAP()

private:
    void PlaceSplit();
    void RebindSymbol();
    CBidAskSplitWnd m_split;
    CStockKey* m_pKey;
    BOOL m_bOwnKey;
    BOOL m_bMenuOpen;
    CBidAskModeData* m_pOwnMode;
};
