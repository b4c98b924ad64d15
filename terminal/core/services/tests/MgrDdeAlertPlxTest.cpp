// DDE, alert and account-verification managers: their start and stop steps, the records they are
// fed, and the verification-server connect.
#include <gtest/gtest.h>

#include <OVSObjApi.h>
#include <PLXProxyApi.h>
#include <ovDDE.h>
#include <ovTrade.h>

#include <vector>

#include "MgrAlert.h"
#include "MgrDDE.h"
#include "MgrPLX.h"
#include "QuoteDataMgr.h"
#include "QuoteDataMgrSwap.h"
#include "Utility.h"
#include "AppGlobals.h"
#include "TestPump.h"

namespace {

// Sets the program's internal name for a test and puts the old one back.
class CInternalNameScope
{
public:
    // The initialiser list copies the old name before the body overwrites it. The CString member
    // owns its copy, so the destructor can restore the name even when an ASSERT leaves the test
    // early.
    explicit CInternalNameScope(LPCTSTR pszName) : m_strOld(GetInternalName()) { SetInternalName(pszName); }
    ~CInternalNameScope() { SetInternalName(m_strOld); }

private:
    CString m_strOld;
};

TEST(MgrDDETest, RunsTheDdeServerUnderTheInternalNameAndFeedsIt)
{
    // Set before InitPos, because the DDE service name checked below is the internal name in force
    // when the server starts.
    CInternalNameScope name("OVKDDETEST");
    CMgrDDE mgr;
    EXPECT_STREQ(mgr.GetName(), "MgrDDE");
    ASSERT_TRUE(mgr.InitPos(NULL));
    EXPECT_FALSE(::IsWindow(mgr.GetSafeHwnd()));    // no window of its own
    EXPECT_TRUE(IsDDEServerRunning());
    EXPECT_STREQ(GetDDEServiceName(), "OVKDDETEST");
    int payload[2] = {100, 0};
    EXPECT_EQ(mgr.OnNotify(0, (LPARAM)payload), 0);
    // The second notice differs in its code, so the checks below can tell the number of records
    // (2) from the code of the last one (5).
    EXPECT_EQ(mgr.OnNotify(5, (LPARAM)payload), 0);
    EXPECT_EQ(GetDDERecordCount(), 2);
    EXPECT_EQ(GetDDELastCode(), 5);
    EXPECT_TRUE(mgr.Term());
    EXPECT_FALSE(IsDDEServerRunning());
}

TEST(MgrAlertTest, StartsTheAlertManagerWithTheUserDataFolderAndFeedsIt)
{
    CInternalNameScope name("OVKALERTTEST");
    CMgrAlert mgr;
    EXPECT_STREQ(mgr.GetName(), "MgrAlert");
    ASSERT_TRUE(mgr.InitPos(NULL));
    EXPECT_FALSE(::IsWindow(mgr.GetSafeHwnd()));
    EXPECT_TRUE(mgr.IsAlertInit());
    EXPECT_STREQ(mgr.GetAlertFolder(), GetUserDataFolder());
    EXPECT_STREQ(mgr.GetAlertAppName(), "OVKALERTTEST");

    int payload[2] = {7, 0};
    CMgrBase* pBase = &mgr;     // the hub holds the manager as its base
    pBase->OnNotify(4, (LPARAM)payload);
    EXPECT_EQ(mgr.GetAlertRecordCount(), 1);
    EXPECT_EQ(mgr.GetAlertLastCode(), 4);
    MSG msg = {};
    EXPECT_FALSE(pBase->FilterMessage(&msg));
    pBase->OnIdle();

    // Without a quote-data manager there is no symbol list or table.
    CQuoteDataMgr* pSaved = GetQuoteDataMgr();
    // The checks up to the second swap are EXPECTs, which do not return, so the saved quote-data
    // manager is put back even if one fails.
    SwapQuoteDataMgr(NULL);
    COvAlertMgr* pAlert = &mgr;
    EXPECT_EQ(pAlert->GetAlertSymbolListMgr(), (COVSymbolListMgr*)NULL);
    EXPECT_EQ(pAlert->GetAlertSymbolTableMgr(), (CSymbolTableMgr*)NULL);
    SwapQuoteDataMgr(pSaved);

    EXPECT_TRUE(pBase->Term());
    EXPECT_FALSE(mgr.IsAlertInit());
    // A notice after Term is dropped: the count stays at the 1 reached before it.
    pBase->OnNotify(4, (LPARAM)payload);
    EXPECT_EQ(mgr.GetAlertRecordCount(), 1);
}

TEST(MgrPLXTest, VerificationServerTextSplitsIntoHostAndPath)
{
    struct Case
    {
        const char* server;
        const char* host;
        const char* path;
    };
    // The first backslash splits the text, so further ones stay in the path. A slash is tried when
    // there is no backslash. A separator at position 0 does not split, since the host would be
    // empty: "/PLX" stays whole as the host. Without a split the path is "TDS".
    const Case cases[] = {
        {"verify.host\\PLX\\Check", "verify.host", "PLX\\Check"},
        {"verify.host/PLX", "verify.host", "PLX"},
        {"verify.host/a\\b", "verify.host/a", "b"},     // a backslash wins over a slash
        {"\\PLX", "\\PLX", "TDS"},
        {"/PLX", "/PLX", "TDS"},
        {"verify.host", "verify.host", "TDS"},
        {"", "", "TDS"},
    };
    for (const Case& c : cases)
    {
        CString strHost, strPath;
        CMgrPLX::SplitServer(c.server, strHost, strPath);
        EXPECT_STREQ(strHost, c.host) << c.server;
        EXPECT_STREQ(strPath, c.path) << c.server;
    }
}

// The login service's answers, given by the test.
class CTestMgrPLX : public CMgrPLX
{
public:
    CString strServer;
    // Counts releases, so that the test can check that each record read in Connect is given back.
    int nReleased = 0;
    std::vector<CString> types;

protected:
    BOOL ReadPLXInfo(OVSPLXInfo* pInfo) override
    {
        // strncpy fills the rest of the copied range with zeros, so a shorter server name leaves
        // nothing of an earlier one behind.
        strncpy(pInfo->szTDServer, strServer, sizeof(pInfo->szTDServer) - 1);
        return TRUE;
    }
    void ReleasePLXInfo(OVSPLXInfo*) override { ++nReleased; }
    CString ReadUserInfo(LPCTSTR pszType) override
    {
        types.push_back(pszType);
        // The answer carries the type asked for, which lets the test trace each value in
        // COrderHelper back to its own request.
        return CString(pszType) + "-spec";
    }
};

class CPlxProbeQuotes : public CQuoteDataMgr
{
public:
    std::vector<std::pair<WPARAM, LPARAM>> received;

protected:
    afx_msg LRESULT OnPlx(WPARAM w, LPARAM l)
    {
        // The notice is recorded and ends here; the base class's handling does not run.
        received.emplace_back(w, l);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

// MFC searches this map before the one of CQuoteDataMgr, so message 1154 reaches the probe first.
BEGIN_MESSAGE_MAP(CPlxProbeQuotes, CQuoteDataMgr)
    ON_MESSAGE(1154, OnPlx)
END_MESSAGE_MAP()

TEST(MgrPLXTest, ConnectsTheClientAndPassesItsNoticesToTheQuoteDataManager)
{
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, AfxRegisterWndClass(0), "owner", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    CPlxProbeQuotes quotes;
    ASSERT_TRUE(quotes.Create(&owner, 101));
    CQuoteDataMgr* pSaved = GetQuoteDataMgr();
    // Swapped in before the manager connects, so that the first connection notice already finds
    // the probe.
    SwapQuoteDataMgr(&quotes);

    CTestMgrPLX mgr;
    EXPECT_STREQ(mgr.GetName(), "");
    ASSERT_TRUE(mgr.InitPos(&owner));
    ASSERT_TRUE(::IsWindow(mgr.GetSafeHwnd()));

    mgr.strServer = "verify.host\\TDSCheck";
    EXPECT_TRUE(mgr.Connect(TRUE, 0));
    EXPECT_EQ(PLXIsConnected(), 1);
    EXPECT_STREQ(PLXGetServerHost(), "verify.host");
    EXPECT_STREQ(PLXGetServerPath(), "TDSCheck");
    // One connect reads the server record once and releases it once.
    EXPECT_EQ(mgr.nReleased, 1);
    ASSERT_EQ(mgr.types.size(), 2u);
    EXPECT_STREQ(mgr.types[0], "FeeRate");
    EXPECT_STREQ(mgr.types[1], "TaxRate");
    EXPECT_STREQ(COrderHelper::GetFeeSpec(), "FeeRate-spec");
    EXPECT_STREQ(COrderHelper::GetTaxSpec(), "TaxRate-spec");

    // A failed client connect is not a failure of the manager.
    mgr.strServer = "";
    // An empty server gives an empty host, which the client cannot connect to, yet Connect still
    // returns TRUE.
    EXPECT_TRUE(mgr.Connect(TRUE, 0));

    EXPECT_TRUE(mgr.Term());
    EXPECT_EQ(PLXIsConnected(), 0);
    // Notices still in the queue are delivered here, while the manager's and the probe's windows
    // both exist; counting before this could miss them.
    PumpMessages();
    // Connected, then disconnected, each passed on as it came.
    ASSERT_EQ(quotes.received.size(), 2u);
    // Two connects and one Term produce just these two notices, so the count also shows that the
    // empty-server attempt announces no connection.
    EXPECT_EQ(quotes.received[0], std::make_pair((WPARAM)PLXN_CONNSTATE, (LPARAM)1));
    EXPECT_EQ(quotes.received[1], std::make_pair((WPARAM)PLXN_CONNSTATE, (LPARAM)0));

    mgr.DestroyWindow();
    // The global pointer leaves the probe before the probe's window is destroyed, so nothing can
    // be passed to a dead window.
    SwapQuoteDataMgr(pSaved);
    quotes.DestroyWindow();
    owner.DestroyWindow();
}

} // namespace
