/*
 * Keeps a snapshot of the desktop's monitors and of the application's top-level frame windows, and
 * from it decides which monitor a frame goes to and how its rectangle is made to fit there.
 * Enumerate or AddMonitor fills the monitor table; EnumFrames or AddFrame then fills the frame
 * table. Frame records hold indexes into the monitor table, so the monitors have to be filled
 * first. The choosing and fitting methods only read these tables, so a caller has to enumerate
 * again after displays or frames change.
 */
#include "MonitorLayout.h"

#include <algorithm>

namespace {
const char kFrameClass[] = "OVKMainWnd";

long long OverlapArea(const RECT& a, const RECT& b)
{
    RECT r;
    if (!::IntersectRect(&r, &a, &b))
        return 0;
    // The cast comes before the multiplication, so the product is formed in 64 bits; 50000 by
    // 50000 would already overflow a 32-bit int.
    return (long long)(r.right - r.left) * (r.bottom - r.top);
}
}

CMonitorLayout::CMonitorLayout()
{
    memset(m_monitors, 0, sizeof(m_monitors));
    memset(m_frames, 0, sizeof(m_frames));
}

BOOL CALLBACK CMonitorLayout::EnumMonitorProc(HMONITOR hMonitor, HDC, LPRECT, LPARAM lParam)
{
    CMonitorLayout* pThis = reinterpret_cast<CMonitorLayout*>(lParam);
    // Surplus monitors are skipped while the enumeration goes on. Returning FALSE could make
    // EnumDisplayMonitors report failure, and Enumerate would then discard the whole table.
    if (pThis->m_nMonitors >= MaxMonitors)
        return TRUE;
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    // A monitor whose data cannot be read takes no slot, so the valid indexes always run from 0 to
    // m_nMonitors - 1.
    if (::GetMonitorInfoA(hMonitor, &info))
        pThis->m_monitors[pThis->m_nMonitors++] = info;
    return TRUE;
}

BOOL CMonitorLayout::Enumerate()
{
    m_nMonitors = 0;
    if (!::EnumDisplayMonitors(NULL, NULL, EnumMonitorProc, reinterpret_cast<LPARAM>(this)))
    {
        m_nMonitors = 0;
        return FALSE;
    }
    return m_nMonitors > 0;
}

BOOL CMonitorLayout::AddMonitor(const RECT& rcMonitor, const RECT& rcWork)
{
    if (m_nMonitors >= MaxMonitors)
        return FALSE;
    MONITORINFO& info = m_monitors[m_nMonitors++];
    info.cbSize = sizeof(info);
    info.rcMonitor = rcMonitor;
    info.rcWork = rcWork;
    info.dwFlags = 0;
    return TRUE;
}

BOOL CMonitorLayout::AddFrame(int nNumber, HWND hWnd, int nMonitor)
{
    // Frame numbers run from 1 to MaxFrames - 1, which leaves 0 free to mean "no frame". A monitor
    // of -1 records a frame that is on no monitor, such as a minimised one.
    if (m_nFrames >= MaxFrames || nNumber < 1 || nNumber >= MaxFrames || nMonitor < -1 || nMonitor >= m_nMonitors)
        return FALSE;
    m_frames[m_nFrames++] = FrameRecord{nNumber, hWnd, nMonitor};
    return TRUE;
}

BOOL CMonitorLayout::GetMonitorRect(int nIndex, RECT& rc) const
{
    if (nIndex < 0 || nIndex >= m_nMonitors)
        return FALSE;
    rc = m_monitors[nIndex].rcMonitor;
    return TRUE;
}

BOOL CMonitorLayout::GetWorkArea(int nIndex, RECT& rc) const
{
    if (nIndex < 0 || nIndex >= m_nMonitors)
        return FALSE;
    rc = m_monitors[nIndex].rcWork;
    return TRUE;
}

// An index out of range gives an empty rectangle instead of an error.
CRect CMonitorLayout::GetRect(int nIndex) const
{
    CRect rc(0, 0, 0, 0);
    GetMonitorRect(nIndex, rc);
    return rc;
}

CRect CMonitorLayout::GetWorkRect(int nIndex) const
{
    CRect rc(0, 0, 0, 0);
    GetWorkArea(nIndex, rc);
    return rc;
}

// With no monitors recorded the loop does not run and the answer is TRUE.
BOOL CMonitorLayout::AllAtLeast(int cx, int cy) const
{
    for (int i = 0; i < m_nMonitors; ++i)
    {
        const RECT& rc = m_monitors[i].rcMonitor;
        if (rc.right - rc.left < cx || rc.bottom - rc.top < cy)
            return FALSE;
    }
    return TRUE;
}

int CMonitorLayout::MonitorOfRect(const RECT& rc) const
{
    int nBest = -1;
    long long nBestArea = 0;
    for (int i = 0; i < m_nMonitors; ++i)
    {
        long long nArea = OverlapArea(m_monitors[i].rcWork, rc);
        // On a tie the later monitor wins: a 100 by 100 window split evenly over monitors 0 and 1
        // covers 5000 pixels on each and gives 1. A rectangle that touches no work area leaves -1.
        if (nArea > 0 && nArea >= nBestArea)
        {
            nBest = i;
            nBestArea = nArea;
        }
    }
    return nBest;
}

int CMonitorLayout::MonitorOfWindow(HWND hWnd) const
{
    // A minimised window is parked away from its normal place, so its rectangle says nothing about
    // its monitor.
    if (hWnd == NULL || !::IsWindow(hWnd) || ::IsIconic(hWnd))
        return -1;
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    return MonitorOfRect(rc);
}

int CMonitorLayout::GetFrameNumber(HWND hWnd)
{
    if (hWnd == NULL || !::IsWindow(hWnd))
        return 0;
    char szClass[257] = {};
    ::GetClassNameA(hWnd, szClass, sizeof(szClass));
    // The class is checked before the extra window bytes are read, because at offset 0 another
    // class may keep something else or nothing.
    if (lstrcmpiA(szClass, kFrameClass) != 0)
        return 0;
    return (int)::GetWindowLongA(hWnd, 0);
}

BOOL CALLBACK CMonitorLayout::EnumWindowProc(HWND hWnd, LPARAM lParam)
{
    CMonitorLayout* pThis = reinterpret_cast<CMonitorLayout*>(lParam);
    int nNumber = GetFrameNumber(hWnd);
    if (nNumber >= 1 && nNumber < MaxFrames)
        pThis->AddFrame(nNumber, hWnd, pThis->MonitorOfWindow(hWnd));
    // Stops the enumeration once the table is full. EnumFrames ignores the result of EnumWindows,
    // so stopping early does not count as a failure.
    return pThis->m_nFrames < MaxFrames;
}

int CMonitorLayout::EnumFrames()
{
    m_nFrames = 0;
    ::EnumWindows(EnumWindowProc, reinterpret_cast<LPARAM>(this));
    return m_nFrames;
}

const CMonitorLayout::FrameRecord* CMonitorLayout::GetFrameRecord(int nIndex) const
{
    return nIndex >= 0 && nIndex < m_nFrames ? &m_frames[nIndex] : nullptr;
}

// An nExceptNumber of 0 excludes no frame, since recorded numbers start at 1.
BOOL CMonitorLayout::IsTaken(int nMonitor, int nExceptNumber) const
{
    for (int i = 0; i < m_nFrames; ++i)
        if (m_frames[i].nMonitor == nMonitor && m_frames[i].nNumber != nExceptNumber)
            return TRUE;
    return FALSE;
}

int CMonitorLayout::FindFreeMonitor(int nPreferred) const
{
    if (nPreferred >= 0 && nPreferred < m_nMonitors && !IsTaken(nPreferred, 0))
        return nPreferred;
    for (int i = 0; i < m_nMonitors; ++i)
        if (!IsTaken(i, 0))
            return i;
    return -1;
}

// Picks, among the monitors not taken by other frames, the one whose work area rc overlaps most.
// If rc overlaps none of those, the first free monitor is used, even when rc lies wholly on a
// taken one; -1 means that all are taken.
int CMonitorLayout::ChooseMonitor(int nNumber, const RECT& rc) const
{
    int nFirst = -1, nBest = -1;
    long long nBestArea = 0;
    for (int i = 0; i < m_nMonitors; ++i)
    {
        if (IsTaken(i, nNumber))
            continue;
        if (nFirst < 0)
            nFirst = i;
        long long nArea = OverlapArea(m_monitors[i].rcWork, rc);
        if (nArea > 0 && nArea >= nBestArea)
        {
            nBest = i;
            nBestArea = nArea;
        }
    }
    return nBest >= 0 ? nBest : nFirst;
}

// A plain move slides the rectangle back inside, while a resize cuts it off. With a work area 1920
// wide from 0, a rectangle from 1500 to 2300 slides to 1120 if its size is unchanged, but is cut
// to 1500 to 1920 if it is being resized.
void CMonitorLayout::FitRect(int nIndex, const RECT& rcOld, RECT& rcProposed) const
{
    if (nIndex < 0 || nIndex >= m_nMonitors)
        return;
    const RECT& w = m_monitors[nIndex].rcWork;
    CRect r(rcProposed);
    if (r.Width() > w.right - w.left)
        r.right = r.left + (w.right - w.left);
    if (r.Height() > w.bottom - w.top)
        r.bottom = r.top + (w.bottom - w.top);
    CRect inside;
    inside.IntersectRect(&r, &w);
    if (inside != r)
    {
        CRect old(rcOld);
        // The size is compared after the trimming above, so no side is longer than the work area
        // and the shifts below cannot push one edge out while bringing in the other.
        if (r.Size() == old.Size())
        {
            if (r.left < w.left)
                r.OffsetRect(w.left - r.left, 0);
            if (r.top < w.top)
                r.OffsetRect(0, w.top - r.top);
            if (r.right > w.right)
                r.OffsetRect(-(r.right - w.right), 0);
            if (r.bottom > w.bottom)
                r.OffsetRect(0, -(r.bottom - w.bottom));
        }
        else if (r.Width() == w.right - w.left && r.Height() == w.bottom - w.top)
        {
            r = w;
        }
        else
        {
            r = inside;
        }
    }
    // A resize that ends wholly outside the work area leaves an empty intersection; the frame then
    // fills the work area.
    if (r.IsRectEmpty())
        r = w;
    rcProposed = r;
}

int CMonitorLayout::InitialMonitor(int nLastMonitor) const
{
    if (nLastMonitor < 0 || nLastMonitor >= m_nMonitors)
        nLastMonitor = -1;
    return FindFreeMonitor(nLastMonitor);
}

// TRUE means that pPos was rewritten, FALSE that it was left alone. The monitor count, minimised
// state and unchanged rectangle are tested first, so these cases pass through untouched.
BOOL CMonitorLayout::AdjustWindowPos(int nNumber, const RECT& rcCurrent, BOOL bIconic, WINDOWPOS* pPos) const
{
    if (pPos == NULL || m_nMonitors <= 1 || bIconic)
        return FALSE;
    if ((pPos->flags & SWP_NOMOVE) && (pPos->flags & SWP_NOSIZE))
        return FALSE;
    CRect current(rcCurrent);
    CRect proposed = current;
    if (!(pPos->flags & SWP_NOMOVE))
        proposed.OffsetRect(pPos->x - current.left, pPos->y - current.top);
    if (!(pPos->flags & SWP_NOSIZE))
    {
        // The move is applied before the size, because right and bottom are measured from the new
        // left and top.
        proposed.right = proposed.left + pPos->cx;
        proposed.bottom = proposed.top + pPos->cy;
    }
    if (proposed == current)
        return FALSE;
    int nMonitor = ChooseMonitor(nNumber, proposed);
    if (nMonitor < 0)
        return FALSE;
    RECT fitted = proposed;
    FitRect(nMonitor, current, fitted);
    pPos->x = fitted.left;
    pPos->y = fitted.top;
    pPos->cx = fitted.right - fitted.left;
    pPos->cy = fitted.bottom - fitted.top;
    // All four values are now filled in. With either flag left set, Windows would ignore the
    // fitted position or the fitted size.
    pPos->flags &= ~(SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

BOOL CMonitorLayout::AdjustMaxTrackSize(int nMonitor, POINT& ptMaxTrack) const
{
    RECT rc;
    if (m_nMonitors <= 1 || !GetMonitorRect(nMonitor, rc))
        return FALSE;
    // Measured on the whole monitor, not its work area: 1920 by 1080 gives 1932 by 1092.
    ptMaxTrack.x = rc.right - rc.left + 12;
    ptMaxTrack.y = rc.bottom - rc.top + 12;
    return TRUE;
}

// The one instance is built on the first call and shared by all callers, so an enumeration made in
// one place changes the answers given in another.
CMonitorLayout& GetMonitorLayout()
{
    static CMonitorLayout layout;
    return layout;
}
