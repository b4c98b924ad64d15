#pragma once
// The account views' tests: trader "T1" with account "A1" on the scripted trading object of the
// active, connected service "SVC".
#include <KRProxy2.h>
#include <ovTrade.h>

// FALSE when the service could not be made active.
inline BOOL SetUpAccountA1(CKRTradeStandIn* pTS)
{
    KRP_USER_INFO user = {};
    KRSetText(user.szTradeID, "T1");
    pTS->SetLoginInfo(&user);
    KRP_ACCOUNT account = {};
    account.nKind = 1;
    KRSetText(account.szAccountID, "A1");
    pTS->SetAccounts(&account, 1);
    const int nService = DealMgr.AddTradeService("SVC", "service", 1);
    DealMgr.GetTradeService(nService)->AddAccountInfo("A1 account", "A1", "x1");
    if (!DealMgr.SetActService("SVC"))
        return FALSE;
    DealMgr.SetServiceObject("SVC", pTS);
    DealMgr.SetTradeConnState(2);
    CDealMgr::strAccLastTradeID.Empty();
    return TRUE;
}
