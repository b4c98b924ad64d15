#pragma once
// CMonitorList: the display monitors, in the order EnumDisplayMonitors gives them.
#include <afxwin.h>

#include <vector>

class CMonitorList
{
public:
    CMonitorList();

    // Enumerates the monitors again; FALSE when none is found.
    BOOL Build();
    int GetCount() const { return (int)m_rects.size(); }
    // Monitor rectangle of monitor i; an empty rectangle outside 0..count-1.
    CRect GetRect(int nIndex) const;
    // Work area (without task bars) of monitor i.
    CRect GetWorkRect(int nIndex) const;
    // TRUE when every monitor is at least cx by cy.
    BOOL AllAtLeast(int cx, int cy) const;

private:
    static BOOL CALLBACK EnumProc(HMONITOR hMonitor, HDC hdc, LPRECT pRect, LPARAM lParam);
    std::vector<CRect> m_rects;
    std::vector<CRect> m_workRects;
};

CMonitorList& GetMonitorList();
