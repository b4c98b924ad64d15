/*
 * Gives derived managers a zero-sized child window to build on and neutral answers for the calls
 * they do not override. Notices reach OnNotifyMessage and go on to the virtual OnNotify, so a
 * derived manager handles them by overriding that one method.
 */
#include "MgrBase.h"

#include <atomic>

#include "ServiceHost.h"

namespace {
std::atomic<UINT> g_nLastChildId(0);
}

BEGIN_MESSAGE_MAP(CMgrBase, CWnd)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CMgrBase::CMgrBase()
    : m_pParent(NULL), m_pData(NULL), m_bFinished(0), m_bStartedByCom(0)
{
}

CMgrBase::~CMgrBase()
{
    ::operator delete(m_pData);
    m_pData = NULL;
}

UINT CMgrBase::GetLastChildId()
{
    return g_nLastChildId.load();
}

BOOL CMgrBase::InitPre(int* pContinue)
{
    if (pContinue != NULL)
        *pContinue = 1;
    return TRUE;
}

// A window that already exists is kept and counts as success. A given parent must be a live
// window; without one the first main frame is asked for.
BOOL CMgrBase::InitPos(CWnd* pParent)
{
    if (::IsWindow(GetSafeHwnd()))
        return TRUE;
    if (pParent != NULL)
    {
        if (!::IsWindow(pParent->GetSafeHwnd()))
            return FALSE;
    }
    else
    {
        IServiceHost* pHost = GetServiceHost();
        pParent = pHost != NULL ? pHost->GetFirstMainFrame() : NULL;
    }
    m_pParent = pParent;
    // Raised before use: the first window gets ID 1, the next one 2.
    UINT nID = ++g_nLastChildId;
    return Create(NULL, NULL, WS_CHILD, CRect(0, 0, 0, 0), m_pParent, nID, NULL);
}

BOOL CMgrBase::Term()
{
    return TRUE;
}

BOOL CMgrBase::Fini()
{
    m_bFinished = 1;
    return TRUE;
}

BOOL CMgrBase::Connect(BOOL /*bConnect*/, int /*nMode*/)
{
    return TRUE;
}

int CMgrBase::GetConnState()
{
    return 0;
}

void CMgrBase::SetConnState(int /*nState*/)
{
}

LRESULT CMgrBase::OnNotify(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return 0;
}

BOOL CMgrBase::FilterMessage(MSG* /*pMsg*/)
{
    return FALSE;
}

void CMgrBase::OnIdle()
{
}

LRESULT CMgrBase::OnNotifyMessage(WPARAM wParam, LPARAM lParam)
{
    return OnNotify(wParam, lParam);
}
