#include "ToolPaneBase.h"

#include "PaneHost.h"
#include "PaneWnd.h"
#include "ToolMgr.h"

IMPLEMENT_DYNCREATE(CToolPaneBase, CWnd)

CToolPaneBase::CToolPaneBase() : m_nCapture(0), m_nToolOn(0)
{
}

CToolPaneBase::~CToolPaneBase()
{
}

void CToolPaneBase::OnCancelMode()
{
    if (m_nCapture != 0 && m_hWnd != NULL && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
    m_nCapture = 0;
}

void CToolPaneBase::EndTool()
{
    OnCancelMode();
    m_nToolOn = 0;
}

void CToolPaneBase::NotifyTool(int nOn)
{
    m_nToolOn = nOn != 0 ? 1 : 0;
}

BOOL CToolPaneBase::CanUseTool(int nType)
{
    return nType >= 0 && nType <= 13;
}

void CToolPaneBase::RefreshTool()
{
    if (m_hWnd != NULL)
        Invalidate(FALSE);
}

namespace {
BOOL CALLBACK SendToolDataChanged(HWND hWnd, LPARAM lParam)
{
    ::SendMessage(hWnd, WM_OVK_TOOLDATACHANGED, (WPARAM)lParam, 0);
    return TRUE;
}
} // namespace

void CToolPaneBase::BroadcastToolDataChanged(CWnd* pWnd, LPCTSTR pszKey)
{
    CWnd* pHost = GetPaneHostWnd(pWnd);
    if (pHost == NULL || pszKey == NULL)
        return;
    ::EnumChildWindows(pHost->m_hWnd, SendToolDataChanged, (LPARAM)pszKey);
}

void CToolPaneBase::ToolValueChanged(int nPanel, int nFlag, double dValue, int nDate, int nIndex)
{
    m_toolValue.nPanel = nPanel;
    m_toolValue.dValue = dValue;
    m_toolValue.nDate = nDate;
    m_toolValue.nIndex = nIndex;
    m_nToolValueFlag = nFlag;
}

void CToolPaneBase::ToolNotify(int nCode, int nFlag)
{
    m_nToolNotice = nCode * 10 + (nFlag != 0 ? 1 : 0);
    if (nCode == 1)
        NotifyTool(1);
}

CToolMgr* CToolPaneBase::GetToolMgr() const
{
    for (HWND h = m_hWnd != NULL ? ::GetParent(m_hWnd) : NULL; h != NULL; h = ::GetParent(h))
    {
        CPaneWnd* pPane = dynamic_cast<CPaneWnd*>(CWnd::FromHandlePermanent(h));
        if (pPane != NULL)
            return pPane->GetToolMgr();
    }
    return NULL;
}

BOOL CToolPaneBase::IsToolHere() const
{
    CToolMgr* pTools = GetToolMgr();
    return pTools != NULL && pTools->IsToolWnd(const_cast<CToolPaneBase*>(this));
}
