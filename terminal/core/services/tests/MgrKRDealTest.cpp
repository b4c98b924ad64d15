// The trading manager's login hands the service's trading object to the deal manager, with the
// service's trade kinds, accounts and trading date, and its logout takes the object back.
#include <gtest/gtest.h>

#include <BrokerPeer.h>
#include <KRProxy2.h>
#include <ovTrade.h>

#include <fstream>
#include <string>

#include "AppGlobals.h"
#include "MgrKR.h"
#include "KRConfigScope.h"
#include "TestAppContext.h"
#include "UserProfile.h"

namespace {

// Notices 0x537 the deal manager posts to its owner, by wParam.
class CMgrKRDealOwner : public CWnd
{
public:
    int m_nConnectionNotices = 0;

protected:
    // Counts only notices with wParam -5 and an lParam that is not zero, then passes every message
    // on. The cast turns the unsigned wParam back into a signed number for the comparison.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == 0x537 && (int)wParam == -5 && lParam != 0)
            ++m_nConnectionNotices;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Dispatches what is waiting for this thread's windows and returns once the queue is empty. The
// notices are posted, so a count is only valid after this has run.
void MgrKRDealPump()
{
    MSG msg;
    while (::PeekMessage(&msg, NULL, 0, 0, PM_REMOVE))
        ::DispatchMessage(&msg);
}

TEST(MgrKRDealTest, ATradeLoginHandsTheServiceToTheDealManagerAndALogoutTakesItBack)
{
    // Plays the broker's trading server. It has to run before the configuration is written,
    // because its address goes into that file.
    CBrokerPeer peer;
    ASSERT_TRUE(peer.Start());
    BrokerTradeUser user;
    user.id = "A123456789";
    user.password = "pw1";
    ASSERT_TRUE(peer.AddTradeUser(user));
    // The order matters: the checks after the login expect the accounts in the order they were
    // added here.
    for (const char* pszAID : {"98010001234", "98010005678"})
    {
        BrokerTradeAccount account;
        account.user = "A123456789";
        account.aid = pszAID;
        account.name = "9801";
        ASSERT_TRUE(peer.AddTradeAccount(account));
    }
    BrokerTradeDate date;
    date.market = 0;
    date.date = 20261216;
    // Differs from the trading date, so an order dated with the wrong one of the two would be
    // noticed.
    date.last = 20261215;
    ASSERT_TRUE(peer.SetTradeDate(date));
    CKRConfigScope krConfig;
    const std::string strConfig = krConfig.Path();
    {
        // The inner block closes the file, so all of it is on disk before InitPre runs. Binary
        // mode keeps the written line ends as they are.
        std::ofstream file(strConfig, std::ios::binary);
        file << "[Services]\r\nCount=1\r\n[Service0]\r\nID=TS01\r\nName=Broker One\r\nBroker=" << peer.TradingBaseUrl()
             << "\r\n";
    }
    CTestAppContext context;
    CContextScope scope(&context);
    // A copy of the shared profile's settings, put back at the end of the test.
    CTradeAccountSettings saved = GetUserProfile()->TradeAccount();
    GetUserProfile()->TradeAccount().strPID = "A123456789";
    GetUserProfile()->TradeAccount().strPWD = "pw1";
    GetUserProfile()->TradeAccount().nMethod = 1;

    CMgrKRDealOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    ASSERT_TRUE(DealMgr.Init(&owner, 0, "", 1));
    // The deal manager is shared by the whole process, so services and an active id left by other
    // tests are cleared before anything is checked.
    DealMgr.RemoveTradeServices();
    DealMgr.SetActServiceTSID("");
    {
        // The block ends the trading manager's life before the deal manager is cleaned up below.
        CMgrKR kr;
        int nContinue = 1;
        ASSERT_TRUE(kr.InitPre(&nContinue));
        ASSERT_TRUE(kr.InitPos(&owner));
        ASSERT_EQ(1, kr.GetServiceCount());
        // Reading the configuration makes the service known to the trading manager only; the deal
        // manager gets it at the login.
        EXPECT_EQ(nullptr, DealMgr.GetServiceObject("TS01"));

        // Nothing is pumped before the checks that follow, so the handover must be complete when
        // ConnectService returns.
        ASSERT_TRUE(kr.ConnectService(0, TRUE, 1));
        // The deal manager trades through the logged-in service now.
        EXPECT_EQ(2, DealMgr.TradeConnState());
        EXPECT_STREQ("TS01", DealMgr.GetActServiceTSID());
        EXPECT_NE(nullptr, DealMgr.GetServiceObject("TS01"));
        CTradeServiceOvt* pService = DealMgr.GetTradeService(DealMgr.FindTradeService("TS01"));
        ASSERT_NE(nullptr, pService);
        EXPECT_STREQ("Broker One", pService->m_strName);
        EXPECT_EQ(1, pService->m_nSupportTrade);
        ASSERT_EQ(2, pService->m_accounts.GetSize());
        EXPECT_STREQ("98010001234", pService->m_accounts[0]);
        EXPECT_STREQ("98010005678", pService->m_accounts[1]);
        // The account-bound views choose from the same accounts.
        ASSERT_EQ(2, pService->m_accountInfos.GetSize());
        EXPECT_STREQ("98010001234", pService->m_accountInfos[0]->m_strID);
        // The text shown for an account is its number, not the name 9801 given to the broker.
        EXPECT_STREQ("98010005678", pService->m_accountInfos[1]->m_strText);
        KRP_ACCOUNT_BLOCK block = {};
        // The account number alone is enough to find the service and fill in the user id it was
        // logged in with.
        EXPECT_TRUE(DealMgr.BuildRequestAccInfo("98010005678", &block));
        EXPECT_EQ("A123456789", KRGetText(block.szTradeID));
        COrder order;
        EXPECT_EQ(20261216, DealMgr.GetOrderTDate(&order));
        MgrKRDealPump();
        EXPECT_EQ(1, owner.m_nConnectionNotices);

        // Setting the state it has tells nobody.
        kr.TradeConnState(0, 2);
        // Pumping first gives a wrongly posted notice the chance to arrive, so the unchanged count
        // means something.
        MgrKRDealPump();
        EXPECT_EQ(1, owner.m_nConnectionNotices);

        ASSERT_TRUE(kr.ConnectService(0, FALSE, 1));
        EXPECT_EQ(0, DealMgr.TradeConnState());
        EXPECT_EQ(nullptr, DealMgr.GetServiceObject("TS01"));
        // With the object gone, a known account number no longer gives a request and the trading
        // date falls back to 0.
        EXPECT_FALSE(DealMgr.BuildRequestAccInfo("98010005678", &block));
        EXPECT_EQ(0, DealMgr.GetOrderTDate(&order));
        MgrKRDealPump();
        EXPECT_EQ(2, owner.m_nConnectionNotices);

        // A second login finds the service the deal manager has and refreshes it.
        ASSERT_TRUE(kr.ConnectService(0, TRUE, 1));
        EXPECT_EQ(1, DealMgr.GetTradeServiceCount());
        EXPECT_EQ(2, DealMgr.TradeConnState());
        // Two and not four: the refresh replaces the accounts of the first login instead of adding
        // to them.
        EXPECT_EQ(2, DealMgr.GetTradeService(0)->m_accounts.GetSize());
        EXPECT_EQ(2, DealMgr.GetTradeService(0)->m_accountInfos.GetSize());
        ASSERT_TRUE(kr.ConnectService(0, FALSE, 1));
        kr.Term();
        kr.Fini();
        kr.DestroyWindow();
    }
    // Leaves the shared deal manager without services, active id or connection for the tests that
    // follow. The owner window is destroyed only after Term, since the deal manager posts its
    // notices to it.
    DealMgr.RemoveTradeServices();
    DealMgr.SetActServiceTSID("");
    DealMgr.SetTradeConnState(0);
    DealMgr.Term();
    owner.DestroyWindow();
    GetUserProfile()->TradeAccount() = saved;
    ::DeleteFileA(strConfig.c_str());
}

} // namespace
