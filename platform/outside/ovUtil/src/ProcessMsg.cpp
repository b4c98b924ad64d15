// CProcessMsg: the owner of a registered message among the top-level windows of every process.
#include "ProcessMsg.h"

namespace
{
// A window that does not answer within this time is passed over.
const UINT kProbeTimeout = 500;
} // namespace

CProcessMsg::CProcessMsg(UINT nMsg) : m_nMsg(nMsg), m_hTarget(NULL)
{
    if (m_nMsg != 0)
        ::EnumWindows(&CProcessMsg::FindTarget, (LPARAM)this);
}

BOOL CALLBACK CProcessMsg::FindTarget(HWND hWnd, LPARAM lParam)
{
    CProcessMsg* pThis = reinterpret_cast<CProcessMsg*>(lParam);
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
