/*
 * Keeps the full and work rectangles of the display monitors in two parallel arrays. Build fills
 * them and must run before the getters give anything but an empty rectangle; one shared instance
 * serves the program.
 */
#include "MonitorList.h"

CMonitorList::CMonitorList()
{
}

BOOL CALLBACK CMonitorList::EnumProc(HMONITOR hMonitor, HDC, LPRECT pRect, LPARAM lParam)
{
    CMonitorList* pThis = reinterpret_cast<CMonitorList*>(lParam);
    MONITORINFO info = {};
    info.cbSize = sizeof(info);
    if (::GetMonitorInfoA(hMonitor, &info))
    {
        // Both arrays grow together in either branch, so one index fits both. Without monitor
        // details the callback's rectangle serves for both.
        pThis->m_rects.push_back(CRect(info.rcMonitor));
        pThis->m_workRects.push_back(CRect(info.rcWork));
    }
    else if (pRect != NULL)
    {
        pThis->m_rects.push_back(CRect(*pRect));
        pThis->m_workRects.push_back(CRect(*pRect));
    }
    return TRUE;
}

BOOL CMonitorList::Build()
{
    // Cleared first, so a repeated Build does not append to the old list.
    m_rects.clear();
    m_workRects.clear();
    if (!::EnumDisplayMonitors(NULL, NULL, EnumProc, reinterpret_cast<LPARAM>(this)))
    {
        m_rects.clear();
        m_workRects.clear();
        return FALSE;
    }
    return !m_rects.empty();
}

CRect CMonitorList::GetRect(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CRect(0, 0, 0, 0);
    return m_rects[(size_t)nIndex];
}

CRect CMonitorList::GetWorkRect(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetCount())
        return CRect(0, 0, 0, 0);
    return m_workRects[(size_t)nIndex];
}

BOOL CMonitorList::AllAtLeast(int cx, int cy) const
{
    for (const CRect& rc : m_rects)
    {
        if (rc.Width() < cx || rc.Height() < cy)
            return FALSE;
    }
    // An empty list also gives TRUE.
    return TRUE;
}

CMonitorList& GetMonitorList()
{
    static CMonitorList list;
    return list;
}
