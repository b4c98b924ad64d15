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
    CWnd* GetChartWnd() override;
    BOOL GetSymbol(CString& strSymbol) override;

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
    DECLARE_MESSAGE_MAP()

private:
    CBidAskSplitWnd m_split;
    CStockKey* m_pKey;
    BOOL m_bOwnKey;
    BOOL m_bMenuOpen;
    CBidAskModeData* m_pOwnMode;
};
