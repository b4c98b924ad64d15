// CTSPaneWnd: the pane of mode 5, time and sales. So far the pane base's behaviour and what its
// marquee and trade tables ask of it (fonts and columns of its settings, symbol list, menus);
// created by class name from the mode table.
#pragma once

#include "PaneWnd.h"
#include "TSPaneHost.h"

class CTSModeData;

class CTSPaneWnd : public CPaneWnd, public ITSPaneHost
{
    DECLARE_DYNCREATE(CTSPaneWnd)
public:
    enum { kPaneMode = 5 };

    CTSPaneWnd();
    ~CTSPaneWnd() override;

    // The settings of mode 5 of the pane's record; null outside a page cell.
    CTSModeData* GetTSModeData();

    BOOL HasTSModeData() override;
    CFontEntry* GetTSFont(int nKind) override;
    CFontEntry* NewTSFont(int nKind) override;
    BOOL GetShowUpDownSymbol() override;
    void SetTSActiveSymbol(const CString& strSymbol) override;
    // Kind: the settings' selected field of the column (0-11); field: the kind's quote field.
    int GetColumnKind(int nColumn) override;
    int GetColumnField(int nColumn) override;
    CStockList* GetSymbolList() override;
    BOOL IsMenuOpen() override { return m_bMenuOpen; }
    void ShowSymbolMenu(int x, int y, int nSymbolIndex) override;
    void ShowGeneralMenu(CWnd* pWnd, int x, int y) override;
    void SendPageSymbol(LPCTSTR pszSymbol, BOOL bViaMainFrame) override;
    void SendSyncSymbol(LPCTSTR pszSymbol) override;

    // The list the pane shows (not owned) until the pane loads its own.
    void SetSymbolList(CStockList* pList) { m_pSymbolList = pList; }

protected:
    // Tracks menu 9001's first popup at the point with the menu-open flag held.
    void TrackPaneMenu(int x, int y);

    CStockList* m_pSymbolList;
    BOOL m_bMenuOpen;
};
