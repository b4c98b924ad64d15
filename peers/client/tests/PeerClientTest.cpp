// The peer clients' shared piece (escaping, the request record, one control request) and the broker
// client's reading of the play account, against the broker peer.
#include <winsock2.h>

#include "BrokerPeer.h"
#include "PeerControl.h"
#include "PeerProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The last test looks for these values again: u0 as the account, p2 as the stock, p5 as the
// quantity and p7 as the price text.
const char kOrderForm[] = "u0=acct-7&u1=9A&u2=pw&u3=branch&p0=9A95&p1=0&p2=2330&p3=B&p4=0&p5=2&p6=0&p7=61.500000"
                          "&ca0=a&ca1=b&ca2=c&ca3=d";

// Starts Winsock for tests that open sockets themselves; each WSAStartup is paired with a
// WSACleanup.
struct PeerControlRequestTest : testing::Test
{
    PeerControlRequestTest() { WSAStartup(MAKEWORD(2, 2), &m_data); }
    ~PeerControlRequestTest() override { WSACleanup(); }
    WSADATA m_data;
};
}

TEST(PeerControlTest, EscapeKeepsOnlyUnreservedBytesAndDecodesBack)
{
    // Each row is checked in both directions. The last one gives its length, 4, because it holds a
    // zero byte that would otherwise end the string; its 0x78 is the letter "x" and so stays
    // unescaped.
    const struct
    {
        std::string bytes;
        std::string escaped;
    } cases[] = {
        {"", ""},
        {"aZ09-._~", "aZ09-._~"},
        {"a b&c=d+e%", "a%20b%26c%3Dd%2Be%25"},
        {std::string("\xA5\x78\x00\xFF", 4), "%A5x%00%FF"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.escaped);
        EXPECT_EQ(c.escaped, CPeerControl::Escape(c.bytes));
        EXPECT_EQ(c.bytes, CPeerControl::PercentDecode(c.escaped));
    }
    // A "%" without two hex digits stays as it is; lower-case digits decode.
    EXPECT_EQ("%G1%4", CPeerControl::PercentDecode("%G1%4"));
    EXPECT_EQ("\xab", CPeerControl::PercentDecode("%ab"));
    EXPECT_EQ("%", CPeerControl::PercentDecode("%"));
}

TEST(PeerControlTest, RecordLinesBecomeFieldMaps)
{
    // Four lines, one of them empty, give three records. Values are decoded after the split, so
    // the escaped "=" and "&" in body stay part of the value, and "x=1=2" splits at its first "=".
    const std::vector<PeerRecord> records =
        CPeerControl::ParseRecords("n=1\tpage=eOrder\tbody=a%3Db%26c\n\nn=2\tnoequals\tempty=\tx=1=2\nn=3");
    ASSERT_EQ(3u, records.size());
    EXPECT_EQ("eOrder", records[0].Get("page"));
    EXPECT_EQ("a=b&c", records[0].Get("body"));
    EXPECT_EQ(1, records[0].GetInt("n"));
    EXPECT_FALSE(records[1].Has("noequals"));
    EXPECT_TRUE(records[1].Has("empty"));
    // A field that is present but empty has no number, so GetInt returns its fallback, -1 by
    // default.
    EXPECT_EQ(-1, records[1].GetInt("empty"));
    EXPECT_EQ(7, records[1].GetInt("missing", 7));
    EXPECT_EQ("1=2", records[1].Get("x"));
    EXPECT_EQ(3, records[2].GetInt("n"));
    EXPECT_TRUE(CPeerControl::ParseRecords("").empty());
    EXPECT_TRUE(CPeerControl::ParseRecords("\n\n").empty());
}

TEST_F(PeerControlRequestTest, ARequestToAClosedPortFails)
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    // The port stays 0 in the zeroed address, so bind picks a free one and getsockname tells
    // which.
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(0, bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)));
    int size = sizeof(addr);
    ASSERT_EQ(0, getsockname(s, reinterpret_cast<sockaddr*>(&addr), &size));
    closesocket(s);   // bound, never listened: the port is closed
    // Both start with values a failed request must not leave behind, so the checks below show that
    // Request resets them.
    int status = -1;
    std::string body = "old";
    EXPECT_FALSE(CPeerControl::Request(ntohs(addr.sin_port), "GET", "/", "", 5000, status, body));
    EXPECT_EQ(0, status);
    EXPECT_EQ("", body);
}

// A peer that ends before it listens fails the start at once, not at the end of the wait (a wait
// this long would outlast the test program's time limit).
TEST(PeerProcessTest, APeerThatEndsBeforeListeningFailsTheStart)
{
    CPeerProcess peer;
    EXPECT_FALSE(peer.Start("peers/client/tests/ended_peer.py", {}, 3600000));
    EXPECT_EQ(0, peer.Port());
}

// Posts the order as a plain HTTP request, then reads it back in two ways: as an order of the play
// account and as an entry in the request record.
TEST(BrokerPeerClientTest, AnOrderIsReadBackFromThePlayAccount)
{
    CBrokerPeer peer;
    // The server time is fixed because the order's OID begins with its date: 2026/12/16 gives
    // 20261216, followed by 000001 for this order.
    ASSERT_TRUE(peer.Start({"--server-time", "2026/12/16 09:05:00"}));
    int status = 0;
    std::string reply;
    ASSERT_TRUE(CPeerControl::Request(peer.Port(), "POST", "/stock/eOrder.aspx", kOrderForm, 10000, status, reply));
    EXPECT_EQ(200, status);
    EXPECT_NE(std::string::npos, reply.find("OrderNo='A0001'")) << reply;

    const std::vector<PeerRecord> orders = peer.AccountOrders();
    ASSERT_EQ(1u, orders.size());
    EXPECT_EQ("acct-7", orders[0].Get("account"));
    EXPECT_EQ("acct-7", orders[0].Get("AID"));
    EXPECT_EQ("A0001", orders[0].Get("OrderNo"));
    EXPECT_EQ("20261216000001", orders[0].Get("OID"));
    EXPECT_EQ("2330", orders[0].Get("StockID"));
    EXPECT_EQ(2, orders[0].GetInt("Qoriginal"));
    // Compared as raw bytes, since the client hands on the peer's Big5 text without converting it.
    EXPECT_EQ("\xA9\x65\xB0\x55\xA6\xA8\xA5\x5C", orders[0].Get("StateMsg"));   // Big5 of the working state

    const std::vector<BrokerPeerRecord> requests = peer.Requests();
    // Still one request: reading the orders through AccountOrders adds nothing to the record.
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("eOrder", requests[0].Page());
    EXPECT_TRUE(requests[0].FormOk());
    // "account" shows that the play account answered, not a queued reply.
    EXPECT_EQ("account", requests[0].Get("answer"));
    EXPECT_EQ("61.500000", requests[0].Value("p7"));

    // Clear empties the play account too, not just the request record and the queues.
    ASSERT_TRUE(peer.Clear());
    EXPECT_TRUE(peer.AccountOrders().empty());
}
