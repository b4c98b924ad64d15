// Connection-state helpers over recording managers.
#include "ConnState.h"

#include <gtest/gtest.h>

#include <string>
#include <string.h>
#include <vector>

namespace {

// Checks which manager the connection helpers act on, in what order they call it, and what they
// return when a manager is missing or refuses. The fakes write their calls to one log shared with
// the profile callbacks, so a single comparison covers the order across all of them. The helpers
// read process-wide links, which the fixture sets before each test and clears afterwards. A fake's
// Connect never changes its state; only SetConnState does, so a changed state shows that the
// helper set it.
class FakeMgr
{
public:
    FakeMgr(const char* name, std::vector<std::string>* log) : m_name(name), m_log(log) {}
    BOOL Connect(BOOL c, int mode)
    {
        m_log->push_back(m_name + (c ? ".Connect(1," : ".Connect(0,") + std::to_string(mode) + ")");
        return accept;
    }
    int GetConnState() { return state; }
    void SetConnState(int s)
    {
        m_log->push_back(m_name + ".SetConnState(" + std::to_string(s) + ")");
        state = s;
    }
    int state = 0;
    BOOL accept = TRUE;

private:
    std::string m_name;
    std::vector<std::string>* m_log;
};

class ConnStateTest : public testing::Test
{
protected:
    // The fakes and the fixture's callbacks share this one log; the side adapters wrap the fakes
    // and are what the links point to.
    ConnStateTest() : login("login", &log), trade("trade", &log), market("market", &log),
        sideLogin(&login), sideTrade(&trade), sideMarket(&market) {}
    void SetUp() override { Link(""); SetLoginRequestMark(0); }
    // The links point at members of this fixture, so they must not outlive it.
    void TearDown() override { SetConnLinks(CConnLinks()); }
    // Replaces all links but leaves the fakes' states and the log alone, so a test can change the
    // edition midway. The password callbacks return 7 and 5 to tell which one ran.
    void Link(const char* edition)
    {
        CConnLinks l;
        l.strEdition = edition;
        l.pLoginMgr = &sideLogin;
        l.pTradeMgr = &sideTrade;
        l.pMarketMgr = &sideMarket;
        l.fnClearForcedLogout = [this] { log.push_back("profile.ClearForcedLogout"); };
        l.fnResetLoginKind = [this] { log.push_back("profile.ResetLoginKind"); };
        l.fnTradeChangePassword = [] { return (BOOL)7; };
        l.fnLoginChangePassword = [] { return (BOOL)5; };
        l.fnTradeServiceState = [](int i) { return i == 1 ? 2 : 0; };
        SetConnLinks(l);
    }
    std::vector<std::string> log;
    FakeMgr login, trade, market;
    CConnSideOf<FakeMgr> sideLogin, sideTrade, sideMarket;
};

TEST_F(ConnStateTest, EditionChoosesTheActiveManager)
{
    login.state = 2;
    trade.state = 0;
    EXPECT_FALSE(IsTradeServerMode());
    EXPECT_TRUE(IsConnected());
    EXPECT_EQ(2, GetConnState());
    EXPECT_EQ(5, ChangeLoginPassword());
    Link("TALOR");
    EXPECT_TRUE(IsTradeServerMode());
    EXPECT_FALSE(IsConnected());
    EXPECT_EQ(7, ChangeLoginPassword());
    // Only the active manager takes the new state; the login side keeps its 2.
    EXPECT_TRUE(SetConnState(3));
    EXPECT_EQ(3, trade.state);
    EXPECT_EQ(2, login.state);
}

TEST_F(ConnStateTest, MissingManagerMakesEveryHelperZero)
{
    CConnLinks l;
    l.strEdition = "TALOR";
    l.pLoginMgr = &sideLogin;   // not the active one in trade-server mode
    l.pMarketMgr = &sideMarket;
    SetConnLinks(l);
    // The login side is connected, so the zeros below show that it is not used in place of the
    // missing trade manager.
    login.state = 2;
    EXPECT_EQ(0, GetConnState());
    EXPECT_FALSE(SetConnState(1));
    EXPECT_FALSE(Disconnect(1));
    EXPECT_FALSE(ToggleConnection(0));
    EXPECT_FALSE(ChangeLoginPassword());
    CString a, b;
    EXPECT_FALSE(GetServerNameAndAddress(a, b));
    EXPECT_FALSE(IsTradeServiceConnected(1));
    // The market manager is linked, yet no helper may disconnect it when the active manager is
    // missing.
    EXPECT_TRUE(log.empty());
}

TEST_F(ConnStateTest, ToggleWhileConnectingDisconnects)
{
    SetLoginRequestMark(1);
    // State 1 is an attempt under way: the toggle ends it instead of starting another, and clears
    // the request mark.
    login.state = 1;
    EXPECT_TRUE(ToggleConnection(0));
    EXPECT_EQ(0, GetLoginRequestMark());
    EXPECT_EQ((std::vector<std::string>{"login.Connect(0,0)", "market.Connect(0,3)", "profile.ClearForcedLogout",
                                        "login.SetConnState(0)", "profile.ResetLoginKind"}), log);
    EXPECT_EQ(0, login.state);
}

TEST_F(ConnStateTest, ToggleConnectsWhenNotConnected)
{
    Link("TALOR");
    trade.accept = FALSE;
    EXPECT_FALSE(ToggleConnection(1));
    // The market side is disconnected before the active manager connects with the mode given.
    // After the refusal no state is set.
    EXPECT_EQ((std::vector<std::string>{"market.Connect(0,3)", "trade.Connect(1,1)"}), log);
}

TEST_F(ConnStateTest, RefusedDisconnectChangesNothing)
{
    Link("TALOR");
    trade.state = 2;
    trade.accept = FALSE;
    EXPECT_FALSE(ToggleConnection(0));
    // The refusal comes from the first call, so the market side and the profile are never reached.
    EXPECT_EQ((std::vector<std::string>{"trade.Connect(0,0)"}), log);
    EXPECT_EQ(2, trade.state);
    // In trade-server mode the login kind is kept.
    trade.accept = TRUE;
    log.clear();
    EXPECT_TRUE(ToggleConnection(0));
    EXPECT_EQ((std::vector<std::string>{"trade.Connect(0,0)", "market.Connect(0,3)", "profile.ClearForcedLogout",
                                        "trade.SetConnState(0)"}), log);
}

TEST_F(ConnStateTest, TradeServiceStateByIndex)
{
    // The callback gives 2 for index 1, which counts as connected, and 0 for other indexes.
    EXPECT_TRUE(IsTradeServiceConnected(1));
    EXPECT_FALSE(IsTradeServiceConnected(0));
    EXPECT_FALSE(IsTradeServiceConnected(-1));
}

TEST_F(ConnStateTest, OrderReportModeMapsToApplicationMode)
{
    // Modes 0, 1 and 3 map to 0, 4 and 2, and the other modes tried give 1. An empty text at the
    // start of the record gives 0 whatever the mode.
    struct Case { const char* bid; INT32 mode; int expected; } cases[] = {
        {"9A00", 0, 0}, {"9A00", 1, 4}, {"9A00", 3, 2}, {"9A00", 2, 1}, {"9A00", -5, 1},
        {"", 1, 0}, {"", 3, 0},
    };
    for (const Case& c : cases)
    {
        int released = 0;
        GetConnLinks().fnGetPLXInfo = [&c](void* rec) {
            memcpy(rec, c.bid, strlen(c.bid) + 1);
            // The helper reads the mode as a 32-bit number at byte 136 of the record, so the
            // offset here must match its layout.
            memcpy((char*)rec + 136, &c.mode, 4);
            return 1;
        };
        GetConnLinks().fnReleasePLXInfo = [&released](void*) { ++released; };
        EXPECT_EQ(c.expected, GetPLXServiceState()) << c.bid << " " << c.mode;
        EXPECT_EQ(c.expected != 0, !!HasPLXServiceState());
        // Two helpers ran, and each must release the record it fetched exactly once.
        EXPECT_EQ(2, released);
    }
    // A record that cannot be read gives 0.
    GetConnLinks().fnGetPLXInfo = [](void*) { return 0; };
    EXPECT_EQ(0, GetPLXServiceState());
}

} // namespace
