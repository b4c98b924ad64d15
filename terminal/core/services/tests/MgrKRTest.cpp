// The trading manager's services: ids, trade ids, the connection state and the trade menu.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include <ovCommon.h>

#include "AppGlobals.h"
#include "MgrKR.h"
#include "TestServiceHost.h"

namespace {
class CTrayHost : public CTestServiceHost
{
public:
    void SetTrayState(int nState) override { states.push_back(nState); }
    std::vector<int> states;
};

class MgrKRTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pHost = new CTrayHost;   // deleted with its window
        ASSERT_TRUE(m_pHost->CreateHostWindow());
        m_pOldMain = AfxGetApp()->m_pMainWnd;
        AfxGetApp()->m_pMainWnd = m_pHost;
        for (const char* pszID : {"TS01", "TS02"})
        {
            CKRTradeStandIn* pTS = new CKRTradeStandIn;
            m_mgr.AddTradeService(pszID, pTS, CString("Broker ") + pszID);
            // Drops the reference from new, as the manager holds its own; the tests reach the
            // object through GetTSObject.
            pTS->Release();
        }
    }
    void TearDown() override
    {
        m_mgr.RemoveAllTradeServices();
        // Restored before the host is destroyed, because MFC posts a quit message when the window
        // that is m_pMainWnd goes away.
        AfxGetApp()->m_pMainWnd = m_pOldMain;
        m_pHost->DestroyWindow();
    }

    CMgrKR m_mgr;
    CTrayHost* m_pHost = nullptr;
    CWnd* m_pOldMain = nullptr;
};
} // namespace

TEST_F(MgrKRTest, ServicesAreFoundByIndexAndIdAndKeepTheirTradeIds)
{
    EXPECT_STREQ("TS02", m_mgr.GetServiceID(1));
    EXPECT_STREQ("Broker TS02", m_mgr.FindServiceByID("TS02")->GetName());
    EXPECT_EQ(m_mgr.GetService(0), m_mgr.FindServiceByID("TS01"));
    m_mgr.SetTradeID(1, "A123456789");
    EXPECT_STREQ("A123456789", m_mgr.GetTradeID(1));
    EXPECT_STREQ("", m_mgr.GetTradeID(0));
    // An index outside the list: nothing.
    for (int n : {-1, 2})
    {
        // -1 and 2 lie just outside the valid indexes 0 and 1. The calls must do nothing, and the
        // empty states list at the end shows that no change was reported either.
        m_mgr.SetTradeID(n, "X");
        EXPECT_STREQ("", m_mgr.GetServiceID(n));
        EXPECT_STREQ("", m_mgr.GetTradeID(n));
        m_mgr.TradeConnState(n, 2);
        EXPECT_EQ(0, m_mgr.GetTradeConnState(n));
    }
    EXPECT_EQ(nullptr, m_mgr.FindServiceByID("TS03"));
    EXPECT_TRUE(m_pHost->states.empty());
}

TEST_F(MgrKRTest, AStateChangeIsReportedOnceAndOnlyForItsService)
{
    m_mgr.TradeConnState(1, 1);
    m_mgr.TradeConnState(1, 1);   // the state it has: nothing
    m_mgr.TradeConnState(1, 2);
    // Three calls give two reports, since the repeated 1 is dropped.
    EXPECT_EQ((std::vector<int>{1, 2}), m_pHost->states);
    EXPECT_EQ(2, m_mgr.GetTradeConnState(1));
    EXPECT_EQ(0, m_mgr.GetTradeConnState(0));
    EXPECT_EQ(0, m_mgr.GetConnState()) << "the manager's slot is service 0's";
    // Sets service 0 and is reported as well: it is the second 2 in the list checked below.
    m_mgr.SetConnState(2);
    EXPECT_EQ(2, m_mgr.GetConnState());
    // The state lives in the trading object: one that refuses it keeps the old one.
    CKRTradeStandIn* pTS = static_cast<CKRTradeStandIn*>(m_mgr.GetService(1)->GetTSObject());
    pTS->SetStateFails(TRUE);
    m_mgr.TradeConnState(1, 0);
    // The refused change to 0 adds no entry, so the tray keeps showing the state the object still
    // has.
    EXPECT_EQ((std::vector<int>{1, 2, 2}), m_pHost->states);
    pTS->SetStateFails(FALSE);
    EXPECT_EQ(2, m_mgr.GetTradeConnState(1));
}

TEST_F(MgrKRTest, TheTradeMenuHasALoginAndALogoutItemPerService)
{
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    m_mgr.BuildTradeMenu(&menu);
    ASSERT_EQ(2, menu.GetMenuItemCount());
    for (UINT n = 0; n < 2; n++)
    {
        CString strTitle;
        menu.GetMenuString(n, strTitle, MF_BYPOSITION);
        EXPECT_STREQ(m_mgr.GetService((int)n)->GetName(), strTitle);
        CMenu* pPopup = menu.GetSubMenu((int)n);
        ASSERT_NE(nullptr, pPopup);
        ASSERT_EQ(2, pPopup->GetMenuItemCount());
        // Command ids are a base plus the service index: service 1 has 1951 for login and 1976 for
        // logout. The bases are 25 apart, so the ids stay distinct only for indexes below 25.
        EXPECT_EQ(1950 + n, pPopup->GetMenuItemID(0));
        EXPECT_EQ(1975 + n, pPopup->GetMenuItemID(1));
        CString strLogin, strLogout;
        pPopup->GetMenuString(0, strLogin, MF_BYPOSITION);
        pPopup->GetMenuString(1, strLogout, MF_BYPOSITION);
        // The comparison with the resource ties the item to its string id, and the literal below
        // pins the wording.
        EXPECT_STREQ(LoadAppString(37057), strLogin);
        EXPECT_STREQ(LoadAppString(37058), strLogout);
        EXPECT_STREQ("下單登入...", strLogin);
        EXPECT_STREQ("下單登出", strLogout);
        // The service must remember the same ids as the menu items carry, so that a chosen command
        // can be matched to its service.
        EXPECT_EQ(1950 + n, m_mgr.GetService((int)n)->GetLoginCommand());
        EXPECT_EQ(1975 + n, m_mgr.GetService((int)n)->GetLogoutCommand());
    }
}

namespace {
// One recorded dialog call. The server name is a copy because the structure it is read from is
// local to RecordTradeLogin; pTS is kept only for comparison and holds no reference.
struct CTradeLoginCall
{
    int nService;
    ITSObject* pTS;
    std::string strServer;
};
std::vector<CTradeLoginCall> g_tradeLogins;
INT_PTR g_nTradeLoginAnswer = IDOK;

// Takes the dialog's place: it records the arguments and returns the answer the test chose. The
// server starts zeroed, so a NULL configuration is recorded as an empty name.
INT_PTR RecordTradeLogin(CMgrKR*, int nService, ITSObject* pTS, ITSConfig* pConfig)
{
    KRP_SERVER server = {};
    if (pConfig != NULL)
        pConfig->GetServer(&server);
    g_tradeLogins.push_back({nService, pTS, server.szServer});
    return g_nTradeLoginAnswer;
}

class MgrKRConnectTest : public MgrKRTest
{
protected:
    void SetUp() override
    {
        MgrKRTest::SetUp();
        g_tradeLogins.clear();
        g_nTradeLoginAnswer = IDOK;
        // Set on the class and not on m_mgr, so it would stay in force for later tests if TearDown
        // did not clear it.
        CMgrKR::SetTradeLoginDialogFn(RecordTradeLogin);
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
    }
    void TearDown() override
    {
        CMgrKR::SetTradeLoginDialogFn(NULL);
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        MgrKRTest::TearDown();
    }
    CKRTradeStandIn* StandIn(int n) { return static_cast<CKRTradeStandIn*>(m_mgr.GetService(n)->GetTSObject()); }
};
} // namespace

TEST_F(MgrKRConnectTest, TheInteractiveConnectRunsTheTradeLoginDialogWithTheServicesObjectAndConfiguration)
{
    StandIn(0)->SetServer("trade.test", "/login");
    // Connect names no service; the recorded index shows that it goes to service 0.
    EXPECT_TRUE(m_mgr.Connect(TRUE, 0));
    ASSERT_EQ(1u, g_tradeLogins.size());
    EXPECT_EQ(0, g_tradeLogins[0].nService);
    EXPECT_EQ(m_mgr.GetService(0)->GetTSObject(), g_tradeLogins[0].pTS);
    EXPECT_EQ("trade.test", g_tradeLogins[0].strServer);
    // Cancelled, or not shown: no login.
    for (INT_PTR nAnswer : {(INT_PTR)IDCANCEL, (INT_PTR)-1})
    {
        g_nTradeLoginAnswer = nAnswer;
        EXPECT_FALSE(m_mgr.ConnectService(1, TRUE, 0)) << nAnswer;
    }
    // One call from the successful login and one for each of the two failed answers, none of which
    // brings up a message box.
    EXPECT_EQ(3u, g_tradeLogins.size());
    EXPECT_EQ(0, ovGetMessageCount());
}

TEST_F(MgrKRConnectTest, AConnectedServiceOrOneWithoutConfigurationOrObjectShowsNoDialog)
{
    // Connected already: nothing.
    m_mgr.TradeConnState(1, 2);
    // Refused silently, unlike the two cases below, which each show a box.
    EXPECT_FALSE(m_mgr.ConnectService(1, TRUE, 0));
    EXPECT_EQ(0, ovGetMessageCount());
    // No configuration; no trading object from the proxy: the service and the reason in a box.
    StandIn(0)->SetHasConfig(FALSE);
    EXPECT_FALSE(m_mgr.ConnectService(0, TRUE, 0));
    // Added without an object, so connecting has to ask the proxy for one and fails before the
    // dialog.
    const int nService = m_mgr.AddTradeService("TS09", NULL, "Broker Nine");
    EXPECT_FALSE(m_mgr.ConnectService(nService, TRUE, 0));
    EXPECT_TRUE(g_tradeLogins.empty());
    ASSERT_EQ(2, ovGetMessageCount());
    const char* names[] = {"Broker TS01(TS01)\n", "Broker Nine(TS09)\n"};
    for (int i = 0; i < 2; i++)
    {
        OVMessageRecord box;
        ASSERT_TRUE(ovGetMessage(i, &box));
        EXPECT_STREQ(CString(names[i]) + LoadAppString(37060), box.strText);
        // Compares only the first 20 bytes, so the rest of the resource text may change.
        EXPECT_EQ(0, strncmp(LoadAppString(37060), "無法取得有效的券商組態", 20));
    }
}
