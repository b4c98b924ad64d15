#include "ToolMgr.h"

CToolMgr::CToolMgr() : m_nCurrent(TOOL_POINTER), m_pTracking(NULL)
{
}

CToolMgr::~CToolMgr()
{
}

void CToolMgr::SetCurrentTool(int nType)
{
    if (nType >= 0 && nType < TOOL_COUNT)
        m_nCurrent = nType;
}

BOOL CToolMgr::IsToolWnd(CWnd* pWnd) const
{
    return pWnd != NULL && pWnd == m_pTracking;
}

void CToolMgr::SetTrackingWnd(CWnd* pWnd, BOOL bOn)
{
    if (bOn && pWnd != NULL)
        m_pTracking = pWnd;
    else if (pWnd == NULL || pWnd == m_pTracking)
        m_pTracking = NULL;
}

void CToolMgr::ReleaseWnd(CWnd* pWnd)
{
    if (pWnd == NULL)
        return;
    if (pWnd->m_hWnd != NULL && ::GetCapture() == pWnd->m_hWnd)
        ::ReleaseCapture();
    if (pWnd == m_pTracking)
        m_pTracking = NULL;
}

int CToolMgr::OnKey(CWnd*, UINT, UINT, UINT, UINT)
{
    // The tools that take keys come with the chart windows.
    return 0;
}
