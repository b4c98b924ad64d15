#pragma once
// The order-entry views' tests: the active, connected service "TS01" with accounts 98010001234 and
// 98010005678 on a trading stand-in that accepts every order as A0001, and a trading date; and
// the reverse for the tear-down.
#include <KRProxy2.h>
#include <ovTrade.h>

inline void SetUpServiceTS01(CKRTradeStandIn* pTS)
{
    DealMgr.RemoveTradeServices();
    DealMgr.AddTradeService("TS01", "Broker", 31);
    DealMgr.GetTradeService(0)->m_accounts.Add("98010001234");
    DealMgr.GetTradeService(0)->m_accounts.Add("98010005678");
    DealMgr.SetActService("TS01");
    KRP_USER_INFO user = {};
    KRSetText(user.szTradeID, "A123456789");
    KRSetText(user.szPassword, "pw1");
    pTS->SetLoginInfo(&user);
    KRP_ACCOUNT accounts[2] = {};
    const char* const ids[2] = {"98010001234", "98010005678"};
    for (int i = 0; i < 2; ++i)
    {
        accounts[i].nKind = 1;
        KRSetText(accounts[i].szAccountID, ids[i]);
        KRSetText(accounts[i].szSession, "S1");
    }
    pTS->SetAccounts(accounts, 2);
    KROrderAnswer answer;
    answer.bTyped = TRUE;
    answer.result.nAccepted = 1;
    KRSetText(answer.result.szOrderNo, "A0001");
    pTS->SetOrderAnswer(&answer);
    DealMgr.SetServiceObject("TS01", pTS);
    DealMgr.SetTradeConnState(2);
    DealMgr.SetTradeDate(20261216);
}

// Releases the stand-in and leaves the deal manager without services.
inline void TearDownServiceTS01(CKRTradeStandIn* pTS)
{
    DealMgr.SetServiceObject("TS01", NULL);
    pTS->Release();
    DealMgr.RemoveTradeServices();
    DealMgr.SetActServiceTSID("");
    DealMgr.SetTradeConnState(0);
    DealMgr.SetTradeDate(0);
    DealMgr.SetTradingPaused(FALSE);
    DealMgr.Term();
}
