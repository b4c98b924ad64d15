// The trading manager's trade services and their certificate set-up and sign checks.
#include "MgrKR.h"

#include <string>

#include "AppGlobals.h"

namespace {
const UINT IDS_SIGN_NO_REQUEST = 37211;
const UINT IDS_SIGN_NO_PLUGIN = 37212;
const UINT IDS_SIGN_CANCELLED = 37216;
const UINT IDS_SIGN_FAILED_AT = 37222;
// Set in the message's WPARAM next to the service index: service 2 travels as 0x10002. Indexes
// must therefore stay below 0x10000.
const WPARAM kSetupCAFlag = 0x10000;
}

// The returned index is the service's array position. It stays valid because services are only
// removed all together.
int CMgrKR::AddTradeService(LPCTSTR pszLabel, ITSObject* pTS)
{
    const int nIndex = (int)m_services.GetSize();
    m_services.Add(new CTradeSvcOvc2(nIndex, pszLabel, pTS));
    return nIndex;
}

void CMgrKR::RemoveAllTradeServices()
{
    for (INT_PTR i = 0; i < m_services.GetSize(); i++)
        delete m_services[i];
    m_services.RemoveAll();
}

CTradeSvcOvc2* CMgrKR::FindServiceByLabel(LPCTSTR pszLabel) const
{
    if (pszLabel == NULL)
        return NULL;
    for (INT_PTR i = 0; i < m_services.GetSize(); i++)
        if (m_services[i]->GetLabel() == pszLabel)
            return m_services[i];
    return NULL;
}

CTradeSvcOvc2* CMgrKR::FindServiceByIndex(int nService) const
{
    return nService >= 0 && nService < (int)m_services.GetSize() ? m_services[nService] : NULL;
}

// An empty m_strSignCheckMessage means success, so each failure path must set a text. The record
// must name a plug-in before the tracker is started.
BOOL CMgrKR::SignCheck(ITSObject* pTS, const BYTE* pRecord)
{
    m_strSignCheckMessage.Empty();
    std::string strPlugin;
    if (pTS == NULL || pRecord == NULL || !KRGetCAText(pRecord, KR_CA_PLUGIN_AT, strPlugin) || strPlugin.empty())
    {
        m_strSignCheckMessage = LoadAppString(IDS_SIGN_NO_PLUGIN);
        return FALSE;
    }
    if (!m_tracker.Begin())
    {
        m_strSignCheckMessage = LoadAppString(IDS_SIGN_NO_REQUEST);
        return FALSE;
    }
    // The reference keeps the object alive for the length of the call, whatever happens to other
    // holders.
    pTS->AddRef();
    const int nCode = pTS->CASignCheck(pRecord, m_tracker.GetAbortFlag());
    pTS->Release();
    // The abort state is read while the request is still open, before End.
    const BOOL bAborted = m_tracker.IsAborted();
    m_tracker.End();
    // A cancellation takes precedence over the return code, so the user is not shown a failure
    // number for it.
    if (bAborted)
        m_strSignCheckMessage = LoadAppString(IDS_SIGN_CANCELLED);
    else if (nCode != 0)
        m_strSignCheckMessage.Format(LoadAppString(IDS_SIGN_FAILED_AT), strPlugin.c_str(), nCode);
    return m_strSignCheckMessage.IsEmpty();
}

// With a window the work is posted and runs after this call returns; then TRUE says only that the
// message was queued. Without one the handler runs at once.
BOOL CMgrKR::SetupCA(int nService)
{
    if (FindServiceByIndex(nService) == NULL)
        return FALSE;
    if (GetSafeHwnd() != NULL)
        return PostMessage(WM_MGRKR_SETUPCA, kSetupCAFlag + nService, 0);
    OnSetupCA(kSetupCAFlag + nService, 0);
    return TRUE;
}

LRESULT CMgrKR::OnSetupCA(WPARAM wParam, LPARAM)
{
    if ((wParam & kSetupCAFlag) == 0)
        return 0;
    // The service is looked up again because the list may have changed while the message was
    // queued.
    const CTradeSvcOvc2* pService = FindServiceByIndex((int)(wParam - kSetupCAFlag));
    if (pService != NULL && m_pCertDialogs != nullptr)
        m_pCertDialogs->RunSignCheck(pService->GetLabel());
    return 0;
}

// Types outside 1 to 3 are ignored, as is a call without a dialog object.
void CMgrKR::ShowCertMessage(int nType, LPCTSTR pszHtml)
{
    if (nType >= 1 && nType <= 3 && m_pCertDialogs != nullptr)
        m_pCertDialogs->ShowCertMessage(nType, pszHtml);
}
