// CProcessMsg: the owner of a registered message among the marked top-level windows of every
// process.
#include "ProcessMsg.h"

#include <stdio.h>

namespace
{
// A marked window that does not answer within this time is passed over.
const UINT kProbeTimeout = 500;

// The window property that marks an owner of message nMsg. Registered message numbers are the
// same in every process of the session, so the name is too.
void OwnerMark(UINT nMsg, char (&szName)[40])
{
    ::snprintf(szName, sizeof(szName), "ovUtil.ProcessMsg.%04X", nMsg);
}
} // namespace

CProcessMsg::CProcessMsg(UINT nMsg) : m_nMsg(nMsg), m_hTarget(NULL)
{
    if (m_nMsg != 0)
        ::EnumWindows(&CProcessMsg::FindTarget, (LPARAM)this);
}

BOOL CALLBACK CProcessMsg::FindTarget(HWND hWnd, LPARAM lParam)
{
    CProcessMsg* pThis = reinterpret_cast<CProcessMsg*>(lParam);
    if (!IsOwner(hWnd, pThis->m_nMsg))
        return TRUE;
    DWORD_PTR dwAnswer = 0;
    if (::SendMessageTimeoutA(hWnd, pThis->m_nMsg, 0, 0, SMTO_ABORTIFHUNG | SMTO_BLOCK, kProbeTimeout, &dwAnswer) != 0 &&
        dwAnswer == pThis->m_nMsg) {
        pThis->m_hTarget = hWnd;
        return FALSE;
    }
    return TRUE;
}

BOOL CProcessMsg::Send(WPARAM nCommand, LPARAM lValue, LRESULT* pResult, UINT nTimeout)
{
    if (pResult != NULL)
        *pResult = 0;
    if (m_hTarget == NULL || !::IsWindow(m_hTarget))
        return FALSE;
    DWORD_PTR dwAnswer = 0;
    if (::SendMessageTimeoutA(m_hTarget, m_nMsg, nCommand, lValue, SMTO_ABORTIFHUNG, nTimeout, &dwAnswer) == 0)
        return FALSE;
    if (pResult != NULL)
        *pResult = (LRESULT)dwAnswer;
    return TRUE;
}

BOOL CProcessMsg::SetOwner(HWND hWnd, UINT nMsg)
{
    if (hWnd == NULL || nMsg == 0)
        return FALSE;
    char szName[40];
    OwnerMark(nMsg, szName);
    return ::SetPropA(hWnd, szName, (HANDLE)(UINT_PTR)1);
}

void CProcessMsg::RemoveOwner(HWND hWnd, UINT nMsg)
{
    if (hWnd == NULL || nMsg == 0)
        return;
    char szName[40];
    OwnerMark(nMsg, szName);
    ::RemovePropA(hWnd, szName);
}

BOOL CProcessMsg::IsOwner(HWND hWnd, UINT nMsg)
{
    if (hWnd == NULL || nMsg == 0)
        return FALSE;
    char szName[40];
    OwnerMark(nMsg, szName);
    return ::GetPropA(hWnd, szName) != NULL;
}
