/*
 * Puts a background settings refresh between a successful login and the market-data connection.
 * m_pRefresh carries the state of a run: Start creates the worker, Stop asks it to end, and
 * OnEnded or Release deletes it and clears the pointer. A pointer that is still set therefore
 * means the end has not been handled yet, even after Stop. OnEnded is driven by the message posted
 * to the dialog, so the dialog has to forward it here.
 */
#include "LoginSettingsRefresh.h"

#include "AppContext.h"
#include "AppGlobals.h"
#include "ConnState.h"
#include "MgrKN.h"
#include "MgrMsg.h"
#include "MgrOvs.h"
#include "MgrPLX.h"
#include "OvcMgr.h"
#include "ServiceHost.h"
#include "SettingsRefreshThread.h"
#include "UserProfile.h"

namespace {

const UINT IDS_ABANDON = 37075;
const UINT IDS_CONNECTING = 37082;
const UINT IDS_REFRESHING = 37084;
const UINT IDS_REFRESH_DONE = 37085;
const UINT IDS_REFRESH_FAILED = 37086;
const UINT IDS_REFRESH_CANCELLED = 37087;
const UINT IDS_SETTINGS = 37088;
const UINT IDS_SKIP_REFRESH = 37089;

void ReadInitState()
{
    if (GetAppContext() != NULL)
        GetAppContext()->ReadAppInitState();
}

} // namespace

// Only stores the pointers, so the OK control may still be without a window here, as in
// CLoginTrade2Dlg's constructor. It needs one before Start changes its text.
CLoginSettingsRefresh::CLoginSettingsRefresh(CWnd* pDialog, CWnd* pOK, std::function<void(LPCTSTR)> appendStatus)
    : m_pDialog(pDialog), m_pOK(pOK), m_appendStatus(std::move(appendStatus))
{
}

CLoginSettingsRefresh::~CLoginSettingsRefresh()
{
    delete m_pRefresh;
}

BOOL CLoginSettingsRefresh::Start()
{
    CUserProfile* pProfile = GetUserProfile();
    if (m_pRefresh != NULL || pProfile->GetSettingsRefreshed() != 0)
        return FALSE;
    m_appendStatus(LoadAppString(IDS_REFRESHING));
    m_pRefresh = new CSettingsRefreshThread();
    if (m_pRefresh->Start(m_pDialog))
    {
        if (pProfile->GetAppInitState() == 0)
            GetMgrOvs()->SetAppInitState(1);
        ReadInitState();
        m_pOK->SetWindowText(LoadAppString(IDS_SKIP_REFRESH));
        return TRUE;
    }
    delete m_pRefresh;
    m_pRefresh = NULL;
    m_appendStatus(LoadAppString(IDS_SETTINGS) + LoadAppString(IDS_REFRESH_FAILED));
    return FALSE;
}

BOOL CLoginSettingsRefresh::Stop()
{
    if (m_pRefresh == NULL)
        return FALSE;
    m_pRefresh->Stop();
    m_pOK->SetWindowText(LoadAppString(IDS_ABANDON));
    return TRUE;
}

BOOL CLoginSettingsRefresh::OnEnded(WPARAM wParam)
{
    if (m_pRefresh == NULL)
        return FALSE;   // a run already reported
    CMgrOvs* pMgr = GetMgrOvs();
    if (wParam == 1)
    {
        GetUserProfile()->SetSettingsRefreshed(1);
        m_appendStatus(LoadAppString(IDS_SETTINGS) + LoadAppString(IDS_REFRESH_DONE));
        pMgr->SetAppInitState(2);
        m_appendStatus(LoadAppString(IDS_CONNECTING));
    }
    else
    {
        pMgr->SetAppInitState(3);
        m_appendStatus(LoadAppString(IDS_SETTINGS) + LoadAppString(IDS_REFRESH_CANCELLED));
    }
    ReadInitState();
    delete m_pRefresh;
    m_pRefresh = NULL;
    m_pOK->SetWindowText(LoadAppString(IDS_ABANDON));
    // Both outcomes come here, so a cancelled or incomplete refresh still goes on to the
    // connection.
    ConnectMarketData();
    return TRUE;
}

// Unlike Stop, this leaves the OK text alone and clears the pointer at once. An end message that
// arrives later finds NULL in OnEnded and is ignored.
void CLoginSettingsRefresh::Release()
{
    if (m_pRefresh == NULL)
        return;
    m_pRefresh->Stop();
    delete m_pRefresh;
    m_pRefresh = NULL;
}

// The result is that of the first connection alone. When it fails, the other services are not
// tried.
BOOL CLoginSettingsRefresh::ConnectMarketData()
{
    if (!GetMgrKN()->Connect(TRUE, 3))
        return FALSE;
    if (HasPLXServiceState())
    {
        GetMgrPLX()->Connect(TRUE, 0);
        GetMgrMsg()->ConnectLoginService(TRUE);
    }
    return TRUE;
}
