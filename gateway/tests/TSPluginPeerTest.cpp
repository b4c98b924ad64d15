// tsNorvane.dll against the broker test peer: the forms it posts, routing, transport failures,
// the proxy and two host threads.
#include <gtest/gtest.h>

#include <objbase.h>

#include <atomic>
#include <cstring>
#include <thread>

#include "BrokerPeer.h"
#include "TSHost.h"
#include "TSPeerHostTest.h"

namespace
{
// The texts differ from each other so that a swapped field shows in the posted body. The password
// has a text of its own because the log is searched for it later.
const CTSTexts kPeerUser{"U0", "U1", "U2", "U3", "SecretPw4"};
// Signature texts holding the characters the form encoding must escape.
const CTSTexts kPeerSign{"Sig+A/0=", "Sig/B+1==", "Sig=C+2/", "Sig D+3"};

class TSPluginPeerTest : public CTSPeerHostTest
{
protected:
    // Sends one request with the shared user and signature and reads the answer into doc. It
    // checks the load with EXPECT, because a gtest ASSERT returns without a value and does not
    // compile in a function that returns int.
    int Request(int market, int function, const TSRecordList* records, CResultDoc& doc, std::string* text = nullptr)
    {
        std::string document;
        const int result = m_host.Request(market, function, kPeerUser, kPeerSign, records, document);
        EXPECT_TRUE(doc.Load(document)) << document;
        if (text != nullptr)
            *text = document;
        return result;
    }
};
}

TEST_F(TSPluginPeerTest, AnOrderIsOneFormPostInTheFieldOrder)
{
    // The fourth field, 2, is posted as p3=S and the price 61.5 with six decimals. The ninth
    // field, x, must not appear in the body.
    CTSRecordSet records{{"9A95", "0", "2330", "2", "0", "1", "0", "61.5", "x"}};
    CResultDoc doc;
    EXPECT_EQ(1, Request(2, 1, records.Get(), doc));
    EXPECT_EQ(0, doc.Code());

    ASSERT_TRUE(m_peer.WaitForRequests(1, 10000, true));
    const auto requests = m_peer.Requests();
    ASSERT_EQ(1u, requests.size());
    auto r = requests[0];
    EXPECT_EQ("POST", r.Get("method"));
    EXPECT_EQ("HTTP/1.0", r.Get("version"));
    EXPECT_EQ("/stock/eOrder.aspx", r.Get("path"));
    EXPECT_EQ("application/x-www-form-urlencoded", r.Get("h.content-type"));
    // User and signature texts are not posted in their array order: u0 to u3 take user texts 1, 4,
    // 3 and 2, and ca0 to ca3 take signature texts 2, 0, 1 and 3. In the values + becomes %2B, /
    // becomes %2F, = becomes %3D and a blank becomes +.
    const std::string body =
        "u0=U1&u1=SecretPw4&u2=U3&u3=U2&p0=9A95&p1=0&p2=2330&p3=S&p4=0&p5=1&p6=0&p7=61.500000"
        "&ca0=Sig%3DC%2B2%2F&ca1=Sig%2BA%2F0%3D&ca2=Sig%2FB%2B1%3D%3D&ca3=Sig+D%2B3";
    EXPECT_EQ(body, r.Get("body"));
    // The length counts the escaped body, so an escape such as %3D counts as three bytes.
    EXPECT_EQ(std::to_string(body.size()), r.Get("h.content-length"));
    EXPECT_TRUE(r.FormOk()) << r.Get("form_error");
    // The peer decodes each signature back to its own text.
    EXPECT_EQ("Sig=C+2/", r.Get("v.ca0"));
    EXPECT_EQ("Sig+A/0=", r.Get("v.ca1"));
    EXPECT_EQ("Sig/B+1==", r.Get("v.ca2"));
    EXPECT_EQ("Sig D+3", r.Get("v.ca3"));
}

TEST_F(TSPluginPeerTest, CreditAndPositionListArePostedInOrder)
{
    CTSRecordSet records{{"1"}};
    CResultDoc doc;
    // One host call leads to two POSTs here, but the host still gets a single document with a
    // single code.
    EXPECT_EQ(1, Request(2, 8, records.Get(), doc));
    EXPECT_EQ(0, doc.Code());
    ASSERT_TRUE(m_peer.WaitForRequests(2, 10000, true));
    const auto requests = m_peer.Requests();
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("eCredit", requests[0].Get("page"));
    EXPECT_EQ("ePositionlist", requests[1].Get("page"));
    EXPECT_EQ("1", requests[0].Get("form_ok"));
    EXPECT_EQ("1", requests[1].Get("form_ok"));
}

TEST_F(TSPluginPeerTest, PairsWithoutPagesPostNothingAndAnswerAnEmptyDocument)
{
    // Request answers 1 for these pairs, as it does for a successful POST, so just the peer can
    // tell that nothing was sent.
    const std::pair<int, int> pairs[] = {{1, 5}, {0, 1}, {6, 1}, {4, 18}};
    CTSRecordSet records{{"1"}};
    for (const auto& pair : pairs)
    {
        SCOPED_TRACE(testing::Message() << pair.first << "," << pair.second);
        CResultDoc doc;
        EXPECT_EQ(1, Request(pair.first, pair.second, records.Get(), doc));
        EXPECT_EQ(0, doc.Code());
        EXPECT_EQ("0", doc.Attr("/Result/Data/Records", "Count"));
        EXPECT_EQ(0, doc.Count("/Result/Error"));
        EXPECT_EQ("", doc.Text("/Result/Data/ServerTime"));
    }
    // A pair with a page, posted afterwards, is the first request the peer sees.
    CResultDoc doc;
    // This request acts as a fence: had one of the pairs above posted, the peer would hold more
    // than one request or a different first page. It replaces waiting for something that should
    // not happen.
    Request(2, 4, records.Get(), doc);
    ASSERT_TRUE(m_peer.WaitForRequests(1, 10000, true));
    const auto requests = m_peer.Requests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("eQueryOrder", requests[0].Get("page"));
}

namespace
{
// One way for a POST to fail, shared by the two tests that walk the table. With a null page the
// peer is not involved, so status and drop go unused.
struct TransportCase
{
    const char* what;
    const char* page;   // null: a closed port
    int status;
    bool drop;
    int market;
    int function;

    BrokerReply Reply() const
    {
        BrokerReply reply;
        reply.status = status;
        reply.drop = drop;
        return reply;
    }
};
const TransportCase kTransportCases[] = {
    {"status 500", "eQueryOrder", 500, false, 2, 4},
    {"dropped position list after a good credit page", "ePositionlist", 200, true, 2, 8},
    {"closed port", nullptr, 0, false, 2, 4},
};

// A port on 127.0.0.1 that nothing listens on (bound, then closed).
int ClosedLocalPort()
{
    SOCKET s = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in addr = {};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int len = sizeof(addr);
    int port = 0;
    if (bind(s, (sockaddr*)&addr, sizeof(addr)) == 0 && getsockname(s, (sockaddr*)&addr, &len) == 0)
        port = ntohs(addr.sin_port);
    closesocket(s);
    return port;
}
}

TEST(TSPluginTransportTest, TransportFailuresGiveTheTransportDocument)
{
    for (const TransportCase& c : kTransportCases)
    {
        SCOPED_TRACE(c.what);
        // A peer of its own for each case.
        CBrokerPeer peer;
        ASSERT_TRUE(peer.Start());
        // Declared after the peer and so destroyed before it, which keeps the peer alive as long
        // as the plug-in can still talk to it.
        CTSHost host;
        ASSERT_TRUE(host.Load());
        std::string base = peer.StockBaseUrl();
        if (c.page != nullptr)
        {
            // The failing reply is queued for one page. In the function 8 case that is the second
            // page, so the credit page before it still gets a good answer.
            ASSERT_TRUE(peer.Queue(c.page, c.Reply()));
        }
        else
        {
            base = "http://127.0.0.1:" + std::to_string(ClosedLocalPort()) + "/stock/";
        }
        ASSERT_EQ(1, host.InitWith(base, base));
        CTSRecordSet one{{"1"}};
        std::string text;
        // The answer is 0, yet the host still receives a document: code 8100, an Error part with
        // empty texts and a record count of 0.
        EXPECT_EQ(0, host.Request(c.market, c.function, kPeerUser, kPeerSign, one.Get(), text));
        CResultDoc doc;
        ASSERT_TRUE(doc.Load(text)) << text;
        EXPECT_EQ(8100, doc.Code());
        EXPECT_EQ("", doc.Text("/Result/Error/ErrCode"));
        EXPECT_EQ("", doc.Text("/Result/Error/Desc"));
        EXPECT_EQ("0", doc.Attr("/Result/Data/Records", "Count"));
        if (c.page != nullptr)
        {
            // A POST that is answered with status 500 or dropped has still reached the peer, so it
            // counts: two requests for function 8, one for function 4.
            ASSERT_TRUE(peer.WaitForRequests(c.function == 8 ? 2 : 1, 10000, true));
            EXPECT_EQ(c.function == 8 ? 2u : 1u, peer.Requests().size());
        }

        const std::string log = host.ReadLog();
        if (c.function == 8)
        {
            // A URL line belongs to a POST that succeeded, so the credit page has one although the
            // request as a whole failed.
            EXPECT_NE(std::string::npos, log.find("Get URL: " + peer.StockBaseUrl() + "eCredit.aspx")) << log;
        }
        if (c.page == nullptr)
        {
            EXPECT_NE(std::string::npos, log.find("HttpSendRequest Error: code= ")) << log;
        }
        // The failed POST wrote no URL line.
        EXPECT_EQ(std::string::npos, log.find("Get URL: " + base + (c.function == 8 ? "ePositionlist.aspx" : "eQueryOrder.aspx"))) << log;
        // No secret reaches the log.
        for (const char* secret : {"SecretPw4", "Sig", "U3", "U2"})
            EXPECT_EQ(std::string::npos, log.find(secret)) << secret << "\n" << log;
        // Each round has its own plug-in, closed before its host and peer go out of scope.
        host.Plugin()->Close();
    }
}

TEST_F(TSPluginPeerTest, AfterATransportFailureTheNextRequestStartsClean)
{
    CTSRecordSet one{{"1"}};
    // Here one plug-in lives through all the cases, so anything a failure left behind would show
    // in the good request that follows it.
    for (const TransportCase& c : kTransportCases)
    {
        SCOPED_TRACE(c.what);
        if (c.page != nullptr)
            ASSERT_TRUE(m_peer.Queue(c.page, c.Reply()));
        else
        {
            // A second Init points the running plug-in at the closed port.
            const std::string closed = "http://127.0.0.1:" + std::to_string(ClosedLocalPort()) + "/stock/";
            ASSERT_EQ(1, m_host.InitWith(closed, closed));
        }
        CResultDoc doc;
        EXPECT_EQ(0, Request(c.market, c.function, one.Get(), doc));
        EXPECT_EQ(8100, doc.Code());

        // This Init brings the plug-in back from the closed port. After the other cases it sets
        // the peer's addresses again, which changes nothing, and the queued bad reply has been
        // used up by then.
        ASSERT_EQ(1, m_host.InitWith(m_peer.StockBaseUrl(), m_peer.HKBaseUrl()));
        CResultDoc next;
        EXPECT_EQ(1, Request(2, 4, one.Get(), next));
        EXPECT_EQ(0, next.Code());
        EXPECT_EQ(0, next.Count("/Result/Error"));
    }
    const std::string log = m_host.ReadLog();
    // The parameter line carries u0, which is why U1 is missing from the list of secrets that the
    // transport test looks for.
    EXPECT_NE(std::string::npos, log.find("Param: u0=U1&")) << log;
}

TEST_F(TSPluginPeerTest, AMissingHongKongBaseFailsMarketFiveInTransport)
{
    const std::string stockOnly = "<TSInitData><StockServer>" + m_peer.StockBaseUrl() + "</StockServer></TSInitData>";
    CTSRecordSet two{{"0", "0"}};
    // A plug-in never given a Hong Kong base: the pages have no base, their POSTs fail.
    {
        // The fixture's own plug-in has a Hong Kong base from its earlier Init, so the case
        // without one needs a new plug-in.
        CTSHost fresh;
        ASSERT_TRUE(fresh.Load());
        ASSERT_EQ(1, fresh.Plugin()->Init(stockOnly.c_str()));
        std::string document;
        EXPECT_EQ(0, fresh.Request(5, 4, kPeerUser, kPeerSign, two.Get(), document));
        CResultDoc doc;
        ASSERT_TRUE(doc.Load(document)) << document;
        EXPECT_EQ(8100, doc.Code());
        fresh.Plugin()->Close();
    }
    // The stock base was known to that plug-in, and an empty list shows that it was not used in
    // place of the missing one.
    EXPECT_TRUE(m_peer.Requests().empty());
    // A second Init without the node keeps the Hong Kong base of the first.
    ASSERT_EQ(1, m_host.Plugin()->Init(stockOnly.c_str()));
    CResultDoc doc;
    EXPECT_EQ(1, Request(5, 4, two.Get(), doc));
    EXPECT_EQ(0, doc.Code());
    BrokerPeerRecord posted;
    ASSERT_TRUE(m_peer.FindRequest("eHKQueryOrder", posted));
    // The page must arrive under the Hong Kong path, not under the stock base that the second Init
    // supplied.
    EXPECT_EQ("hk", posted.Get("base"));
}

TEST_F(TSPluginPeerTest, AProxyGetsTheAbsoluteRequestLine)
{
    // Names under .invalid are reserved and do not resolve, so the request can reach the peer just
    // by way of the proxy.
    ASSERT_EQ(1, m_host.InitWith("http://broker.test.invalid/stock/", "http://broker.test.invalid/hk/"));
    ASSERT_EQ(1, m_host.Plugin()->SetUserInfo(("127.0.0.1:" + std::to_string(m_peer.Port())).c_str(), "", "", ""));
    CTSRecordSet one{{"4"}};
    CResultDoc doc;
    EXPECT_EQ(1, Request(2, 4, one.Get(), doc));
    EXPECT_EQ(0, doc.Code());
    ASSERT_TRUE(m_peer.WaitForRequests(1, 10000, true));
    auto r = m_peer.Requests().at(0);
    EXPECT_EQ("1", r.Get("proxy"));
    // The absolute URI, with or without the default port.
    const std::string target = r.Get("target");
    EXPECT_EQ(0u, target.find("http://broker.test.invalid")) << target;
    // This checks that the target ends with the path. The path has 23 characters, so a target of
    // 49 must hold it at 26, and one with :80 added, 52 long, at 29. If the path is missing, find
    // gives npos and the check fails.
    EXPECT_EQ(target.size() - strlen("/stock/eQueryOrder.aspx"), target.find("/stock/eQueryOrder.aspx")) << target;
    EXPECT_EQ("eQueryOrder", r.Get("page"));
    // The query's field 4 is posted as p0=x.
    EXPECT_EQ("u0=U1&u1=SecretPw4&u2=U3&p0=x", r.Get("body"));
}

TEST_F(TSPluginPeerTest, TwoThreadsAreServedOneAfterTheOther)
{
    // The first request's page answers after 5 s.
    BrokerReply delayed;
    // The delay is much longer than the 1500 waited below, so that wait ends while the first
    // request is still unanswered.
    delayed.delayMs = 5000;
    ASSERT_TRUE(m_peer.Queue("eOrder", delayed));
    CTSRecordSet order{{"9A95", "0", "2330", "1", "0", "1", "0", "61.5", "x"}};
    CTSRecordSet query{{"1"}};
    std::atomic<int> finished{0};
    int firstDone = 0, secondDone = 0;
    int firstResult = -1, secondResult = -1;
    // A manual-reset event that starts unsignalled; the second thread sets it just before it calls
    // Request.
    HANDLE secondStarting = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    ITSPlugin* plugin = m_host.Plugin();
    auto run = [&](int function, const CTSRecordSet& records, int& result, int& done, HANDLE starting) {
        // COM is initialized per thread, so each one does it for itself and undoes it after
        // freeing its document.
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        if (starting != nullptr)
            SetEvent(starting);
        char* out = nullptr;
        result = plugin->Request(2, function, kPeerUser.Get(), kPeerSign.Get(), records.Get(), &out);
        // The atomic increment gives each thread its place in the finishing order, 1 or 2, without
        // a lock.
        done = ++finished;
        CoTaskMemFree(out);
        CoUninitialize();
    };
    // std::thread copies its arguments, so the results need std::ref to reach the variables the
    // test reads after the joins.
    std::thread first(run, 1, std::cref(order), std::ref(firstResult), std::ref(firstDone), nullptr);
    // The second thread starts once the first POST is at the peer, which fixes who came first
    // without relying on the scheduler.
    ASSERT_TRUE(m_peer.WaitForRequests(1, 10000, false));
    std::thread second(run, 4, std::cref(query), std::ref(secondResult), std::ref(secondDone), secondStarting);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(secondStarting, 10000));
    // While the first is held, the second's POST does not arrive.
    EXPECT_FALSE(m_peer.WaitForRequests(2, 1500, false));
    first.join();
    second.join();
    CloseHandle(secondStarting);
    EXPECT_EQ(1, firstDone);
    EXPECT_EQ(2, secondDone);
    EXPECT_EQ(1, firstResult);
    EXPECT_EQ(1, secondResult);
    const auto requests = m_peer.Requests();
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("eOrder", requests[0].Get("page"));
    EXPECT_EQ("eQueryOrder", requests[1].Get("page"));
}
