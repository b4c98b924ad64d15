// CSectorPaneWnd: the pane of mode 9, the money flow of the sectors: the members of one sector
// group (a sub-group of group type 2) as a table (CSectorListWnd) and a bar chart (CSectorBarWnd)
// of one of three measures chosen by tabs, with the group's title above. The pane loads the group,
// keeps the members' display order (sorting by a header click), rotates the measure on a timer
// and routes data notifications, menus and commands. Created by class name from the mode table.
#pragma once

#include <memory>
#include <vector>

#include "PaneWnd.h"
#include "SectorBarWnd.h"
#include "SectorListWnd.h"
#include "SectorPaneHost.h"
#include "SectorTypeTabCtrl.h"
#include "StockFields.h"

class CQuoteNotice;
class CSectorModeData;
class CStockKey;
class CStockList;

// One entry of the display order: the member's index, its sort value and (sorting by name) name.
struct CSectorItem
{
    int nMember;
    double dValue;
    CString strName;
};

class CSectorPaneWnd : public CPaneWnd, public ISectorPaneHost
{
    DECLARE_DYNCREATE(CSectorPaneWnd)
public:
    enum
    {
        kMode = 9,
        ChartId = 8420,
        ListId = 8421,
        MenuId = 8422,
        RotateTimer = 4,
        TabHeight = 20
    };

    CSectorPaneWnd();
    ~CSectorPaneWnd() override;

    CSectorModeData* GetSectorModeData() const;

    // CPaneWnd.
    void InitialUpdate() override;
    void Draw(CDC* pDC) override;
    int DrawTo(CDC* pDC, int nScale) override;
    BOOL WantsKey(UINT nMsg) override;
    void SuspendRedraw(BOOL bSuspend) override;
    CStockList* GetSymbolList() override { return m_pMembers; }

    // ISectorPaneHost.
    BOOL GetSectorSettings(CSectorSettings& settings) override;
    void SetSectorCycleMode(int nMode) override;
    CFontEntry* GetSectorFont(int nKind, BOOL bSmaller) override;
    int GetMemberCount() override;
    IStockFields* GetRowStock(int nRow) override;
    int GetRowMemberIndex(int nRow) override { return DisplayToMember(nRow); }
    CString GetRowName(int nRow) override;
    CString GetRowSymbol(int nRow) override;
    IStockFields* GetMemberStock(int i) override { return GetRowStock(i); }
    CString GetMemberShortName(int i) override { return GetRowName(i); }
    CString GetMemberSymbol(int i) override { return GetRowSymbol(i); }
    IStockFields* GetMarketIndexStock() override { return m_pIndexFields.get(); }
    void OnListMenu(CWnd* pWnd, CPoint ptScreen, int nRow, int nColumn, const CRect& rcCell) override;
    void OnChartMenu(CWnd* pWnd, CPoint ptScreen, int nMember, const CRect& rcName) override;
    void SetPageSymbol(LPCTSTR pszSymbol, BOOL bOpen) override;
    void FocusPane() override;
    BOOL IsSplitterDragging() override;
    void SetRedrawPending(BOOL bPending) override;
    HCURSOR GetModeCursor() override;
    BOOL IsBareFullScreen() override { return FALSE; }
    BOOL IsPrintPreview() override { return FALSE; }

    // What the children and the tests read.
    CStockKey* GetMemberKey(int nDisplay) const;
    CStockKey* GetIndexKey() const { return m_pIndexKey; }
    CStockList* GetMemberList() const { return m_pMembers; }
    BOOL GetMemberID(int nDisplay, CString& strID) const;
    void GetMemberInfoText(int nDisplay, CString& strText) const;
    int DisplayToMember(int nDisplay) const;
    int MemberToDisplay(int nMember) const;
    const CString& GetGroupTitle() const { return m_strTitle; }
    const CString& GetSubExchange() const { return m_strSubExchange; }
    CString GetIndexID() const;
    int GetSortColumn() const { return m_nSortColumn; }
    int GetSortState() const { return m_nSortState; }
    const CString& GetContextSymbol() const { return m_strContextSymbol; }
    CSectorListWnd& GetList() { return m_list; }
    CSectorBarWnd& GetChart() { return m_chart; }
    CSectorTypeTabCtrl& GetTabs() { return m_tabs; }
    // The title's height of the last layout.
    int GetTitleHeight() const { return m_nTitleHeight; }
    // The shared sort direction of all sector panes (1 descending, 2 ascending, 0 none).
    static int GetSharedSortDirection();

    // Steps (public for the tests and the settings sheet).
    void LoadGroup();
    void LoadInfoTexts();
    // After the members' stock objects came: the first member's sub-exchange and the info texts.
    void TakeMemberQuotes();
    void UpdateIndexKey();
    void StartGroup();
    void ResetOrder();
    void SetUpChildren(BOOL bKeepTop);
    void LayOutChildren(int cx, int cy);
    void SortByColumn(int nColumn);
    void RotateMeasure();
    void StepMeasure(BOOL bForward);
    void ApplySettings(const CSectorModeData& settings);
    // The settings sheet over a copy of the settings; TRUE after OK (tests answer it).
    virtual BOOL RunSettingsSheet(CSectorModeData& copy);
    // 6115: the sheet (not on a locked page, one dialog at a time), then its values taken.
    void OpenSettings();

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void ReleaseMembers();
    void Reload(BOOL bLayout);
    void SortEntries();
    double SortValue(int nColumn, int nDisplay, double dTotal) const;
    void ApplyType(int nType);
    void RecomputeTable();
    void ApplyTabsVisibility();
    void MarkModified(int nLevel);
    void RepaintAll();
    void Reflow();
    void OnMemberChanged(const CQuoteNotice& notice, int nMember);
    void TrackPaneMenu(CPoint ptScreen);
    void TrackMemberMenu(CPoint ptScreen, int nDisplay, BOOL bFromList);
    void ToggleTitle();
    void ChangeFont(UINT nID);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorSetChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CSectorListWnd m_list;
    CSectorBarWnd m_chart;
    CSectorTypeTabCtrl m_tabs;
    CStockList* m_pMembers;
    CStockKey* m_pIndexKey;
    std::unique_ptr<CStockKeyFields> m_pIndexFields;
    std::vector<std::unique_ptr<CStockKeyFields>> m_memberFields;
    std::vector<CStockKey*> m_fieldKeys;
    std::vector<CSectorItem> m_order;
    int m_nSortColumn;
    int m_nSortState;
    int m_nColumnDrag;
    CStringArray m_memberIDs;
    CString m_strSubExchange;
    CString m_strTitle;
    CStringArray m_infoTexts;
    CString m_strContextSymbol;
    BOOL m_bMenuFlag;
    BOOL m_bStarted;
    int m_nTitleHeight;
};
