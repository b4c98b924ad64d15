// The trading manager's side of the trading-login dialog.
#include "MgrKR.h"

#include "AppGlobals.h"
#include "MgrOvs.h"
#include "OVLog.h"

namespace {
const UINT IDS_LOGIN_FAILED_AT = 37061;
}

BOOL CMgrKR::HandleConn(int nService, CWnd*)
{
    m_nLastConnService = nService;
    m_strLastError.Format(LoadAppString(IDS_LOGIN_FAILED_AT), (LPCTSTR)GetServiceID(nService), nService);
    OvLog()(5).Write("MgrKR: trading login of service %d is not available\n", nService);
    return FALSE;
}

void CMgrKR::TradeConnState(int nService, int nState)
{
    if (GetTradeConnState(nService) == nState)
        return;
    m_tradeStates.SetAt(nService, nState);
    CMgrOvs::NotifyLoginDialog(nState);
}

int CMgrKR::GetTradeConnState(int nService) const
{
    int nState = 0;
    return m_tradeStates.Lookup(nService, nState) ? nState : 0;
}
