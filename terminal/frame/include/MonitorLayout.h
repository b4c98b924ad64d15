#pragma once
// CMonitorLayout: the program's table of display monitors (at most 16, in enumeration order)
// and of the main frames found on them (at most 16 records), with the placement rules that
// keep one frame per monitor: a free monitor for a new frame, the monitor a moved frame lands
// on, and fitting a rectangle into a monitor's work area. Tests fill the tables themselves.
#include <afxwin.h>

class CMonitorLayout
{
public:
    enum
    {
        MaxMonitors = 16,
        MaxFrames = 16
    };
    struct FrameRecord
    {
        int nNumber;
        HWND hWnd;
        int nMonitor;
    };

    CMonitorLayout();

    // Enumerates the display monitors again (a 17th is ignored); FALSE when none is found.
    BOOL Enumerate();
    BOOL Build() { return Enumerate(); }
    int GetCount() const { return m_nMonitors; }
    BOOL GetMonitorRect(int nIndex, RECT& rc) const;
    BOOL GetWorkArea(int nIndex, RECT& rc) const;
    // The same as rectangles; empty outside 0..count-1.
    CRect GetRect(int nIndex) const;
    CRect GetWorkRect(int nIndex) const;
    // TRUE when every monitor is at least cx by cy.
    BOOL AllAtLeast(int cx, int cy) const;

    // The monitor whose work area overlaps the rectangle most (the later one on equal areas);
    // −1 when none does.
    int MonitorOfRect(const RECT& rc) const;
    // −1 for a minimised window.
    int MonitorOfWindow(HWND hWnd) const;

    // Records every top-level main frame (class "OVKMainWnd", frame number 1–15) with its
    // monitor; returns the count.
    int EnumFrames();
    int GetFrameCount() const { return m_nFrames; }
    const FrameRecord* GetFrameRecord(int nIndex) const;

    // The preferred monitor when no frame stands on it, else the lowest free one; −1 when
    // every monitor holds a frame.
    int FindFreeMonitor(int nPreferred) const;
    // The monitor for frame nNumber at rc: among the monitors no other frame stands on, the
    // one overlapping rc most (the later on equal areas), else the first of them; −1 when none.
    int ChooseMonitor(int nNumber, const RECT& rc) const;
    // Makes rcProposed fit monitor nIndex's work area (nothing for an invalid index): cut to
    // its size, then a move is shifted inside and a resize clipped; an empty result becomes
    // the work area.
    void FitRect(int nIndex, const RECT& rcOld, RECT& rcProposed) const;

    // The monitor a new frame goes to: the saved one when valid and free, else the first free.
    int InitialMonitor(int nLastMonitor) const;
    // The frame's WM_WINDOWPOSCHANGING rule with several monitors: fits the proposed
    // rectangle onto the chosen monitor and clears SWP_NOMOVE/SWP_NOSIZE. TRUE when pPos
    // was changed. The caller runs EnumFrames first.
    BOOL AdjustWindowPos(int nNumber, const RECT& rcCurrent, BOOL bIconic, WINDOWPOS* pPos) const;
    // The frame's WM_GETMINMAXINFO rule with several monitors: the monitor's size plus 12 in
    // each direction; FALSE (nothing changed) on one monitor or none.
    BOOL AdjustMaxTrackSize(int nMonitor, POINT& ptMaxTrack) const;

    // The frame number of a window of class "OVKMainWnd" (its first extra bytes), 0 for any
    // other window.
    static int GetFrameNumber(HWND hWnd);

    // Table access for tests and callers that know their monitors: FALSE when full or bad.
    void ClearMonitors() { m_nMonitors = 0; }
    BOOL AddMonitor(const RECT& rcMonitor, const RECT& rcWork);
    void ClearFrames() { m_nFrames = 0; }
    // Frame numbers outside 1–15 and monitor indexes outside −1..count−1 are refused.
    BOOL AddFrame(int nNumber, HWND hWnd, int nMonitor);

private:
    static BOOL CALLBACK EnumMonitorProc(HMONITOR hMonitor, HDC hdc, LPRECT pRect, LPARAM lParam);
    static BOOL CALLBACK EnumWindowProc(HWND hWnd, LPARAM lParam);
    BOOL IsTaken(int nMonitor, int nExceptNumber) const;

    MONITORINFO m_monitors[MaxMonitors];
    int m_nMonitors = 0;
    FrameRecord m_frames[MaxFrames];
    int m_nFrames = 0;
};

CMonitorLayout& GetMonitorLayout();
