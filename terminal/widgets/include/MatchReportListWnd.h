#pragma once
// CMatchReportListWnd: the alert-report marquee. Every order, change, cancel and fill report of
// the user's accounts scrolls past as one CMatchReportItem taken from the window's report queue;
// the latest ten keep circulating, and a placeholder stands in while there is none. Its context
// menu is the pane's.
#include "MatchReportItem.h"
#include "MatchReportQueue.h"
#include "PaneMarqueeWnd.h"

class CMsgSymbol;
class IMatchReportPaneHost;

class CMatchReportListWnd : public CPaneMarqueeWnd
{
public:
    CMatchReportListWnd();
    ~CMatchReportListWnd() override;

    // Empties both report lists and the row.
    void Reset();
    // The pane's speed setting 1/2/3 as level 0/3/6; other values leave the level.
    void ApplySpeed();
    void AddReports(const CMsgSymbol* pMessage) { m_reports.AddReports(pMessage); }
    void Refresh() {}
    CMatchReportQueue& GetReports() { return m_reports; }

    BOOL CreateFirstItems(CMarqueeItemArray& arr) override;
    void OnContextMenuNoItem(CWnd* pParent, int x, int y) override;
    CFontEntry* GetFontEntry(int nKind) override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    CMarqueeItem* NewItem() override;
    IMatchReportPaneHost* GetPane();
    // One item with the next report (`CMatchReportRecord::Placeholder()` when there is none).
    BOOL MakeFilledItems(CMarqueeItemArray& arr) override;

    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    DECLARE_MESSAGE_MAP()

    CMatchReportQueue m_reports;
};
