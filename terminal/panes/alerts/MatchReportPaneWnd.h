// CMatchReportPaneWnd: the pane of mode 14, the alert reports of the user's accounts, as a grid
// (9191) or a marquee (9194). It subscribes one report stream per display type and allowed
// account, follows login and logout (0x46E), passes the report events (0x478) to the grid and
// the marquee, reloads every stream (0x605) and takes the menu's commands.
#pragma once

#include "MatchReportGridWnd.h"
#include "MatchReportListWnd.h"
#include "MatchReportPaneHost.h"
#include "PaneWnd.h"

class CMatchReportModeData;
class CMsgSymbol;

class CMatchReportPaneWnd : public CPaneWnd, public IMatchReportPaneHost
{
    DECLARE_DYNCREATE(CMatchReportPaneWnd)
public:
    enum { kPaneMode = 14, kMenuID = 9201, kGridID = 9191, kListID = 9194 };

    CMatchReportPaneWnd();
    ~CMatchReportPaneWnd() override;

    // The settings of mode 14 of the pane's record; null outside a page cell.
    CMatchReportModeData* GetMatchReportModeData();

    BOOL HasMatchReportModeData() override;
    CFontEntry* GetMatchReportFont(int nKind) override;
    int GetMatchReportSpeed() override;
    void ShowGeneralMenu(CWnd* pWnd, int x, int y) override;

    void InitialUpdate() override;
    void Draw(CDC* pDC) override;
    int DrawTo(CDC* pDC, int nScale) override;

    // Subscribes the allowed accounts per display type (bOn), or releases all Accounts.
    void Subscribe(BOOL bOn);
    // Whether a report record is one of this pane's streams.
    BOOL IsOwnRecord(const CMsgSymbol* pRecord);
    int GetTitleHeight();
    void Layout();
    void ShowByType();
    // The grid's rows again from the stored reports of every (service key, allowed account).
    void ReloadGridRows();
    // The pane and its grid repainted (new or changed rows).
    void RepaintGrid();
    // The settings take the sheet's values; layout, speed, title and streams follow them.
    void ApplySettings(CMatchReportModeData& n);

    CMatchReportGridWnd& GetGrid() { return m_grid; }
    CMatchReportListWnd& GetList() { return m_list; }
    const CStringArray& GetServiceKeys() const { return m_arrServiceKeys; }

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    // The allowed accounts of Accounts and the display types (empty: 1 and 2).
    void ReadStreams(CStringArray& arrAllowed, CStringArray& arrAll, CUIntArray& arrTypes);
    void MarkPageModified(int nLevel);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnLoginNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReportEvent(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnColorChange(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnReload(WPARAM wParam, LPARAM lParam);
    afx_msg void OnFontCommand(UINT nID);
    afx_msg void OnSpeed(UINT nID);
    afx_msg void OnUpdateSpeed(CCmdUI* pCmdUI);
    afx_msg void OnShowTitle();
    afx_msg void OnUpdateShowTitle(CCmdUI* pCmdUI);
    afx_msg void OnShowType(UINT nID);
    afx_msg void OnUpdateShowType(CCmdUI* pCmdUI);
    afx_msg void OnSettings();
    DECLARE_MESSAGE_MAP()

    CMatchReportGridWnd m_grid;
    CMatchReportListWnd m_list;
    CString m_strServiceText;
    CString m_strServiceRecord;
    CStringArray m_arrServiceKeys;
};
