// The report views' tick panes: reduced symbol-detail panes with their own settings, the minute
// chart and the quote grid only, no pane menu, no mouse handling of their own, and sub-windows
// without cursor box or tooltip. CReportTickWnd follows the report's symbol ("1101.TW" at first);
// CReportTickWndR keeps the market index "TSE.TW" (its symbol is locked).
#pragma once

#include "TickChartWnd.h"
#include "TickModeData.h"
#include "TickPaneWnd.h"
#include "TickQuoteWnd.h"

class CReportTickChartWnd : public CTickChartWnd
{
    DECLARE_DYNCREATE(CReportTickChartWnd)
public:
    BOOL TakesDrawingTool() override { return FALSE; }
    INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) const override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CReportTickQuoteWnd : public CTickQuoteWnd
{
    DECLARE_DYNCREATE(CReportTickQuoteWnd)

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CReportTickWnd : public CTickPaneWnd
{
    DECLARE_DYNCREATE(CReportTickWnd)
public:
    CReportTickWnd();

    CModeData* GetModeData(int nMode) override;
    CRuntimeClass* GetSubWindowClass(int nId) override;
    BOOL IsRedrawHeld() override { return FALSE; }
    void MarkPageModified(int) override {}
    BOOL SyncBenchmarks(CTickModeData* pMode, CStockKey* pKey, BOOL bForce) override;
    // The mode data's active symbol.
    BOOL GetSymbol(CString& strSymbol) override;

protected:
    // The settings written on creation.
    virtual void SetUpModeData();
    CTickModeData* GetOwnModeData() { return m_pMode; }
    void PostNcDestroy() override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CTickModeData m_mode;
    // The pane's mode data (the index pane's own replaces it).
    CTickModeData* m_pMode;
};

class CReportTickWndR : public CReportTickWnd
{
    DECLARE_DYNCREATE(CReportTickWndR)
public:
    CReportTickWndR();

protected:
    void SetUpModeData() override;

    CTickModeData m_modeR;
};
