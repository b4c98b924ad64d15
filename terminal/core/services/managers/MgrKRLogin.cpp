// The trading manager's side of the trading-login dialog, the services' connection state and
// the trade menu.
#include "MgrKR.h"

#include <OVSProxyApi.h>

#include "AppGlobals.h"
#include "ConnState.h"
#include "MgrOvs.h"
#include "OVLog.h"
#include "ServiceHost.h"

namespace {
const UINT IDS_LOGIN_FAILED_AT = 37061;
const UINT IDS_TRADE_LOGIN = 37057;    // "下單登入..."
const UINT IDS_TRADE_LOGOUT = 37058;   // "下單登出"
const UINT kTradeLoginCommand = 1950;
const UINT kTradeLogoutCommand = 1975;
const long kAppMsgTradeState = 18;
} // namespace

BOOL CMgrKR::HandleConn(int nService, CWnd*)
{
    m_nLastConnService = nService;
    m_strLastError.Format(LoadAppString(IDS_LOGIN_FAILED_AT), (LPCTSTR)GetServiceID(nService), nService);
    OvLog()(5).Write("MgrKR: trading login of service %d is not available\n", nService);
    return FALSE;
}

void CMgrKR::TradeConnState(int nService, int nState)
{
    CTradeSvcOvc2* pService = FindServiceByIndex(nService);
    if (pService == NULL || pService->GetConnState() == nState)
        return;
    pService->SetConnState(nState);
    if (IsTradeServerMode())
        OVSSetConnState(nState);
    CString strParam;
    strParam.Format("%d %s", nState, (LPCTSTR)pService->GetID());
    OVSCall("", -1, kAppMsgTradeState, strParam);
    if (IServiceHost* pHost = GetServiceHost())
        pHost->SetTrayState(nState);
    CMgrOvs::NotifyLoginDialog(nState);
}

int CMgrKR::GetTradeConnState(int nService) const
{
    const CTradeSvcOvc2* pService = FindServiceByIndex(nService);
    return pService != NULL ? pService->GetConnState() : 0;
}

void CMgrKR::BuildTradeMenu(CMenu* pMenu)
{
    if (pMenu == NULL)
        return;
    const CString strLogin = LoadAppString(IDS_TRADE_LOGIN);
    const CString strLogout = LoadAppString(IDS_TRADE_LOGOUT);
    for (INT_PTR n = 0; n < m_services.GetSize(); n++)
    {
        CTradeSvcOvc2* pService = m_services[n];
        CMenu popup;
        if (!popup.CreatePopupMenu())
            continue;
        const UINT nLogin = kTradeLoginCommand + (UINT)n;
        const UINT nLogout = kTradeLogoutCommand + (UINT)n;
        popup.AppendMenu(MF_STRING, nLogin, strLogin);
        popup.AppendMenu(MF_STRING, nLogout, strLogout);
        pMenu->AppendMenu(MF_POPUP, (UINT_PTR)popup.Detach(), pService->GetName());
        pService->SetMenuCommands(nLogin, nLogout);
    }
}
