// The trading manager's password notice (message 1454), its change-password dialog and the
// password change through the trading layer, and the logout of a trade service.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <KRProxy2.h>
#include <ovCommon.h>

#include "AppGlobals.h"
#include "CATestDoubles.h"
#include "ConnState.h"
#include "MgrKR.h"
#include "OvcMgr.h"
#include "TestFolder.h"
#include "UserProfile.h"

namespace {

// What the change-password dialog was given, and how it answers.
struct DialogCall
{
    int nService;
    std::string strTradeID, strPassword;
    BOOL bForced;
};
std::vector<DialogCall> g_dialogCalls;
INT_PTR g_nDialogResult = IDOK;

INT_PTR RecordDialog(CMgrKR*, int nService, LPCTSTR pszTradeID, LPCTSTR pszPassword, BOOL bForced, CString& strNew)
{
    g_dialogCalls.push_back({nService, pszTradeID, pszPassword, bForced});
    strNew = "new2";
    return g_nDialogResult;
}

// A manager side that records its connect calls.
class CRecordingSide : public IConnSide
{
public:
    BOOL Connect(BOOL bConnect, int nMode) override
    {
        m_calls.push_back({bConnect, nMode});
        return TRUE;
    }
    int GetConnState() override { return 0; }
    void SetConnState(int) override {}
    std::vector<std::pair<BOOL, int>> m_calls;
};

CString StoredTradePassword()
{
    CTradeAccountSettings trade;
    trade.Persist(1);
    return trade.strPWD;
}

class MgrKRPasswordTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_strOldPassword = GetUserProfile()->Password();
        CTradeAccountSettings trade;
        trade.strPWD = "old1";
        trade.Persist(0);
        m_pTS = new CTestCATradeObj();
        m_mgr.AddTradeService("TS01", m_pTS);
        m_mgr.SetTradeID(0, "A123");
        ASSERT_TRUE(m_mgr.CreateEx(0, AfxRegisterWndClass(0), "MgrKR", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
        g_dialogCalls.clear();
        g_nDialogResult = IDOK;
        CMgrKR::SetChangePasswordFn(RecordDialog);
        ovClearMessageLog();
    }
    void TearDown() override
    {
        CMgrKR::SetChangePasswordFn(NULL);
        SetConnLinks(CConnLinks());
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        m_mgr.DestroyWindow();
        m_mgr.RemoveAllTradeServices();
        m_pTS->Release();
        GetUserProfile()->SetText(CUserProfile::TXT_Password, m_strOldPassword);
    }

    CTestAppRegistry m_registry;
    CMgrKR m_mgr;
    CTestCATradeObj* m_pTS = nullptr;
    CString m_strOldPassword;
};

// 1454 with wParam 0: the forced dialog for service 0 with its trade id and the stored trade
// password; OK makes the new password the profile's and the stored one.
TEST_F(MgrKRPasswordTest, TheNoticeRunsTheForcedDialogAndOkStoresTheNewPassword)
{
    g_nDialogResult = IDCANCEL;
    EXPECT_EQ(1, m_mgr.SendMessage(WM_MGRKR_PASSWORDNOTICE, 0, 0));
    ASSERT_EQ(1u, g_dialogCalls.size());
    EXPECT_EQ(0, g_dialogCalls[0].nService);
    EXPECT_EQ("A123", g_dialogCalls[0].strTradeID);
    EXPECT_EQ("old1", g_dialogCalls[0].strPassword);
    EXPECT_TRUE(g_dialogCalls[0].bForced);
    EXPECT_STREQ("old1", StoredTradePassword());

    g_nDialogResult = IDOK;
    EXPECT_EQ(1, m_mgr.SendMessage(WM_MGRKR_PASSWORDNOTICE, 0, 0));
    EXPECT_EQ(2u, g_dialogCalls.size());
    EXPECT_STREQ("new2", StoredTradePassword());
    EXPECT_STREQ("new2", GetUserProfile()->Password());
    // An unknown service has no dialog.
    EXPECT_FALSE(m_mgr.ChangePasswordDialog(3, FALSE));
    EXPECT_EQ(2u, g_dialogCalls.size());
}

// The change goes to the trading layer with the login's trade id and the stored password; each
// refusal leaves its reason.
TEST_F(MgrKRPasswordTest, TheChangeGoesThroughTheTradingLayer)
{
    KRChangePwdAnswer answer;
    m_pTS->SetChangePwdAnswer(&answer);
    EXPECT_TRUE(m_mgr.ChangePwd(0, "new2"));
    const KRP_CHANGEPWD_INFO& info = m_pTS->GetLastChangePwd();
    EXPECT_STREQ("A123", info.szTradeID);
    EXPECT_STREQ("old1", info.szOldPassword);
    EXPECT_STREQ("new2", info.szNewPassword);
    EXPECT_FALSE(m_mgr.GetRequestTracker().IsBusy());

    CString strFailedAt6;
    strFailedAt6.Format(LoadAppString(37195), "OvcMgr", 6);
    CString strFailedAt2;
    strFailedAt2.Format(LoadAppString(37195), "OvcMgr", 2);
    CString strFailedAt1;
    strFailedAt1.Format(LoadAppString(37195), "OvcMgr", 1);
    struct Case
    {
        int nService;
        BOOL bAnswered;
        int nCode;
        BOOL bTyped;
        int nTypedCode;
        CString strError;
    } cases[] = {
        {0, FALSE, 0, TRUE, 0, strFailedAt2},
        {0, TRUE, 9, TRUE, 0, "bad(E9)"},
        {0, TRUE, 0, TRUE, 3, "舊密碼錯誤(P3)"},
        {0, TRUE, 0, FALSE, 0, strFailedAt6},
        {5, TRUE, 0, TRUE, 0, strFailedAt1},
    };
    for (const Case& c : cases)
    {
        KRChangePwdAnswer refusal;
        refusal.nCode = c.nCode;
        refusal.strDescription = "bad";
        refusal.strErrorCode = "E9";
        refusal.bTyped = c.bTyped;
        refusal.nTypedCode = c.nTypedCode;
        refusal.strTypedDescription = "舊密碼錯誤";
        refusal.strTypedErrorCode = "P3";
        m_pTS->SetChangePwdAnswer(c.bAnswered ? &refusal : NULL);
        EXPECT_FALSE(m_mgr.ChangePwd(c.nService, "new2")) << (LPCTSTR)c.strError;
        CString strError;
        m_mgr.GetLastError(strError);
        EXPECT_STREQ((LPCTSTR)c.strError, (LPCTSTR)strError);
        EXPECT_FALSE(m_mgr.GetRequestTracker().IsBusy());
    }
}

TEST_F(MgrKRPasswordTest, ACancelledChangeStoresTheCancelText)
{
    KRChangePwdAnswer answer;
    m_pTS->SetChangePwdAnswer(&answer, TRUE);
    CRequestTracker& tracker = m_mgr.GetRequestTracker();
    // The user cancels once the request waits.
    std::thread user([&tracker] {
        for (int i = 0; i < 2000 && tracker.GetWaitingRequest() == NULL; i++)
            ::Sleep(5);
        tracker.Abort(1);
    });
    EXPECT_FALSE(m_mgr.ChangePwd(0, "new2"));
    user.join();
    CString strError;
    m_mgr.GetLastError(strError);
    EXPECT_STREQ(LoadAppString(37062), strError);
    EXPECT_FALSE(m_mgr.GetRequestTracker().IsBusy());
}

// A logout asks first (mode 0, connected), then the plug-ins forget the certificates and the
// service's state becomes 0; in trade-server mode the login service disconnects too.
TEST_F(MgrKRPasswordTest, ALogoutResetsTheCertificatePluginsAndTheState)
{
    CRegisteredCAPlugin plugin("P1");
    m_pTS->Set(1, MakeCARecord(1, "P1", "K", "T"));
    CRecordingSide login;
    CConnLinks links;
    links.pLoginMgr = &login;
    SetConnLinks(links);
    m_mgr.TradeConnState(0, 2);

    ovSetMessageAnswer(IDNO);
    EXPECT_FALSE(m_mgr.DoTradeDisconnect(0, 0));
    EXPECT_EQ(0, plugin->m_nResets);
    EXPECT_EQ(2, m_mgr.GetTradeConnState(0));
    ASSERT_EQ(1, ovGetMessageCount());
    OVMessageRecord rec;
    ASSERT_TRUE(ovGetMessage(0, &rec));
    EXPECT_STREQ("TS01\n確定登出?", (LPCTSTR)rec.strText);
    EXPECT_EQ((UINT)MB_YESNO, rec.nType & MB_TYPEMASK);

    ovSetMessageAnswer(IDYES);
    EXPECT_TRUE(m_mgr.DoTradeDisconnect(0, 0));
    EXPECT_EQ(1, plugin->m_nResets);
    EXPECT_EQ(0, m_mgr.GetTradeConnState(0));
    EXPECT_TRUE(login.m_calls.empty());   // not in trade-server mode

    // Mode 1 asks nothing; in trade-server mode the login service goes too.
    links.strEdition = "TS";
    SetConnLinks(links);
    ovClearMessageLog();
    m_mgr.TradeConnState(0, 2);
    EXPECT_TRUE(m_mgr.DoTradeDisconnect(0, 1));
    EXPECT_EQ(0, ovGetMessageCount());
    EXPECT_EQ(2, plugin->m_nResets);
    EXPECT_EQ(0, m_mgr.GetTradeConnState(0));
    EXPECT_EQ((std::vector<std::pair<BOOL, int>>{{FALSE, 1}}), login.m_calls);
    EXPECT_FALSE(m_mgr.DoTradeDisconnect(4, 1));
}

// 1454 with wParam 1 toggles the connection: in trade-server mode a connected trade service
// logs out through the manager's own disconnect.
TEST_F(MgrKRPasswordTest, TheNoticeOfOneTogglesTheConnection)
{
    CRegisteredCAPlugin plugin("P1");
    m_pTS->Set(2, MakeCARecord(1, "P1", "K", "T"));
    CRecordingSide login;
    CConnSideOf<CMgrKR> trading(&m_mgr);
    CConnLinks links;
    links.strEdition = "TS";
    links.pLoginMgr = &login;
    links.pTradeMgr = &trading;
    SetConnLinks(links);
    m_mgr.TradeConnState(0, 2);
    EXPECT_TRUE(IsConnected());

    EXPECT_EQ(1, m_mgr.SendMessage(WM_MGRKR_PASSWORDNOTICE, 1, 0));
    EXPECT_FALSE(IsConnected());
    EXPECT_EQ(0, m_mgr.GetTradeConnState(0));
    EXPECT_EQ(1, plugin->m_nResets);
    EXPECT_EQ((std::vector<std::pair<BOOL, int>>{{FALSE, 1}}), login.m_calls);
    EXPECT_TRUE(g_dialogCalls.empty());
}

} // namespace
