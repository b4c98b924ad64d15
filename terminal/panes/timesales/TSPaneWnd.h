// CTSPaneWnd: the pane of mode 5, time and sales: the trades of every symbol of a symbol list in
// one to five trade tables that fill one after the other like a ring (a blank separator cell after
// the newest trade), and/or a scrolling marquee line. Trades come with the list's data
// notifications; each becomes a trade row in the queue, then in the ring store the tables show
// through the board (one store slot per visible table cell). Created by class name from the mode
// table.
#pragma once

#include <vector>

#include "PaneWnd.h"
#include "TSListWnd.h"
#include "TSPaneHost.h"
#include "TSTableRow.h"
#include "TSTableWnd.h"

class CSymbolListRef;
class CTSModeData;

class CTSPaneWnd : public CPaneWnd, public ITSPaneHost
{
    DECLARE_DYNCREATE(CTSPaneWnd)
public:
    enum
    {
        kPaneMode = 5,
        MarqueeId = 9031,
        FirstTableId = 9032,
        MaxTables = 5,
        QueueLimit = 400,
        RowsPerNotify = 10
    };

    CTSPaneWnd();
    ~CTSPaneWnd() override;

    // The settings of mode 5 of the pane's record; null outside a page cell.
    CTSModeData* GetTSModeData();

    // CPaneWnd.
    void InitialUpdate() override;
    void Draw(CDC* pDC) override;
    int DrawTo(CDC* pDC, int nScale) override;
    void SuspendRedraw(BOOL bSuspend) override;
    void ApplyModeSettings(CModeData* pSettings) override;

    BOOL HasTSModeData() override;
    CFontEntry* GetTSFont(int nKind) override;
    CFontEntry* NewTSFont(int nKind) override;
    BOOL GetShowUpDownSymbol() override;
    void SetTSActiveSymbol(const CString& strSymbol) override;
    // Kind: the item the column shows (0-11); field: the kind's quote field.
    int GetColumnKind(int nColumn) override;
    int GetColumnField(int nColumn) override;
    CStockList* GetSymbolList() override;
    BOOL IsMenuOpen() override { return m_bMenuOpen; }
    void ShowSymbolMenu(int x, int y, int nSymbolIndex) override;
    void ShowGeneralMenu(CWnd* pWnd, int x, int y) override;
    void SendPageSymbol(LPCTSTR pszSymbol, BOOL bViaMainFrame) override;
    void SendSyncSymbol(LPCTSTR pszSymbol) override;

    // The list the pane shows (a reference is held) until the pane loads its own.
    void SetSymbolList(CStockList* pList);

    // The items of the table columns: the symbol columns, then the shown items (item 10 added
    // hidden at the end when not chosen).
    static void BuildColumnItems(CTSModeData* pMode, std::vector<int>& items);

    // What the tests read.
    CTSTableWnd& GetTable(int i) { return m_tables[i]; }
    CTSListWnd& GetMarquee() { return m_marquee; }
    const std::vector<int>& GetBoard() const { return m_board; }
    int GetCursor() const { return m_nCursor; }
    CTSTableRowRing& GetStore() { return m_store; }
    CTSTableRowQueue& GetQueue() { return m_queue; }
    int GetShownTables() const;
    int GetTitleHeight() const { return m_nTitleHeight; }
    // The title text (the list's name); empty without a list.
    CString GetTitleText();
    // 7502 and 9003-9010 as their update handlers leave them: enabled, checked.
    void QueryCommandState(UINT nID, BOOL& bEnabled, BOOL& bChecked);

    // Steps.
    void Reload(BOOL bEmpty);
    void LayOut();
    void RelayBoard(int nKind);
    void TakeRows();
    // A trade of list entry nIndex as the trade record carries it.
    void AddTrade(int nIndex, const CTSTradeValues& values);
    // The text a column of item nItem takes for a row when its width is measured.
    CString GetMeasureText(const CTSTableRow& row, int nItem);
    // Widens (never narrows) the shown tables' columns that the row's texts no longer fit.
    void WidenColumnsFor(const CTSTableRow& row);
    // The settings sheet over a copy of the settings; TRUE after OK (tests answer it).
    virtual BOOL RunSettingsSheet(CTSModeData& copy);
    // The list entry of the last symbol menu; -1 before one.
    int GetMenuSymbolIndex() const { return m_nMenuSymbol; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

    // Tracks menu 9001's first popup at the point with the menu-open flag held.
    void TrackPaneMenu(int x, int y);
    void LoadList();
    void SetUpTables();
    void MarkModified(int nLevel);
    void RepaintAll();
    void EmptyBoard();
    void WriteCell(int p, int nSlot);
    void CellOf(int p, int& nTable, int& nRow) const;
    int RowsPerTable() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTakeList(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnListText(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRepaintAll(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CStockList* m_pSymbolList;
    BOOL m_bMenuOpen;
    CTSTableWnd m_tables[MaxTables];
    CTSListWnd m_marquee;
    CTSTableRowQueue m_queue;
    CTSTableRowRing m_store;
    std::vector<int> m_board;
    std::vector<int> m_columnItems;
    int m_nCursor;
    int m_nHighlightTable;
    BOOL m_bFrozen;
    BOOL m_bLoaded;
    int m_nTitleHeight;
    int m_nMenuSymbol;
};
