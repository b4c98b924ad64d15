// CSectorPaneWnd: the pane of mode 9, the money flow of the sectors. So far the pane base's behaviour and what its
// sector list and chart ask of it (settings, fonts, page symbol); the group's members come later. Created by class
// name from the mode table.
#pragma once

#include "PaneWnd.h"
#include "SectorPaneHost.h"

class CSectorModeData;

class CSectorPaneWnd : public CPaneWnd, public ISectorPaneHost
{
    DECLARE_DYNCREATE(CSectorPaneWnd)
public:
    enum { kMode = 9 };

    CSectorPaneWnd();
    ~CSectorPaneWnd() override;

    CSectorModeData* GetSectorModeData() const;

    // ISectorPaneHost.
    BOOL GetSectorSettings(CSectorSettings& settings) override;
    void SetSectorCycleMode(int nMode) override;
    CFontEntry* GetSectorFont(int nKind, BOOL bSmaller) override;
    int GetMemberCount() override { return 0; }
    IStockFields* GetRowStock(int) override { return NULL; }
    int GetRowMemberIndex(int) override { return -1; }
    CString GetRowName(int) override { return CString(); }
    CString GetRowSymbol(int) override { return CString(); }
    IStockFields* GetMemberStock(int) override { return NULL; }
    CString GetMemberShortName(int) override { return CString(); }
    CString GetMemberSymbol(int) override { return CString(); }
    IStockFields* GetMarketIndexStock() override { return NULL; }
    void OnListMenu(CWnd*, CPoint, int, int, const CRect&) override {}
    void OnChartMenu(CWnd*, CPoint, int, const CRect&) override {}
    void SetPageSymbol(LPCTSTR pszSymbol, BOOL bOpen) override;
    void FocusPane() override;
    BOOL IsSplitterDragging() override { return FALSE; }
    void SetRedrawPending(BOOL bPending) override;
    HCURSOR GetModeCursor() override { return NULL; }
    BOOL IsBareFullScreen() override { return FALSE; }
    BOOL IsPrintPreview() override { return FALSE; }
};
