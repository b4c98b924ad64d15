// The request engine and dispatcher inside the test program: parsers made through the
// registry, the order in which they fill the result, transport failures, the time-out, the
// log of the bodies, and an exception inside a request.
#include <gtest/gtest.h>

#include <stdexcept>

#include "BrokerPeer.h"
#include "HKStamp.h"
#include "HttpSession.h"
#include "TSDispatcher.h"
#include "TSEngine.h"
#include "TSHost.h"
#include "TSLog.h"
#include "TSParserRegistry.h"
#include "TSPlugin.h"
#include "TSReplyParser.h"
#include "TSSettings.h"

namespace
{
// What the scripted parsers saw, in order.
std::vector<std::string> g_events;

// Reads "ERR:<code>:<message>" from anywhere in the reply as the page's error; fills one record
// with its request id and pass-through text.
class CScriptParser : public CTSReplyParser
{
public:
    explicit CScriptParser(int id) : m_id(id) {}
    // Records the moment a parser is deleted, which lets a test see how long the dispatcher holds
    // on to it.
    ~CScriptParser() override { g_events.push_back("destroy " + std::to_string(m_id)); }
    void Prepare() override { g_events.push_back("prepare " + std::to_string(m_id)); }
    int Parse(const char* reply) override
    {
        // The pass-through text follows the id after a space, so with none set the event ends in
        // that space, as in "parse 20 ".
        g_events.push_back("parse " + std::to_string(m_id) + " " + GetPassThrough());
        // Searches the raw text instead of reading XML, so the marker may sit in any attribute of
        // the reply.
        const char* err = strstr(reply, "ERR:");
        if (err != nullptr)
        {
            // The text ends at the first quote or '<', or at the end of the reply if there is
            // none. From "<Result Note='ERR:C1:credit'/>" this leaves "C1:credit", split below
            // into code "C1" and message "credit".
            const std::string rest = std::string(err + 4).substr(0, std::string(err + 4).find_first_of("'\"<"));
            const size_t colon = rest.find(':');
            // Without a colon the position is npos, so the whole rest becomes the code and the
            // message is empty.
            m_strErrorCode = rest.substr(0, colon);
            m_strErrorMessage = colon == std::string::npos ? "" : rest.substr(colon + 1);
        }
        // An error of the page is no failure of parsing. It is only stored here and handed to the
        // result in Fill.
        return 1;
    }
    int Fill(CTSResult* result) override
    {
        g_events.push_back("fill " + std::to_string(m_id));
        // The error is reported first, and the record is added whether there was one or not, so
        // the tests can see which parsers filled the result even when the code is 8200.
        ReportError(result);
        result->AddRecord({std::to_string(m_id), GetPassThrough()});
        return 1;
    }

private:
    int m_id;
};

// Throws while a reply is being parsed, that is, in the middle of a running request.
class CThrowingParser : public CTSReplyParser
{
public:
    int Parse(const char*) override { throw std::runtime_error("parser failed"); }
};

// Makes a parser on the heap for the given id; whoever keeps it has to delete it.
CTSReplyParser* MakeScript(int id)
{
    return new CScriptParser(id);
}
CTSReplyParser* MakeThrowing(int)
{
    return new CThrowingParser;
}

// Registers makers for the test's length and removes them again.
class CRegistered
{
public:
    // Keeps a copy of the ids so that the destructor removes exactly the ones registered here.
    CRegistered(std::initializer_list<int> ids, TSParserMaker maker) : m_ids(ids)
    {
        for (int id : m_ids)
            CTSParserRegistry::Instance().Register(id, maker);
    }
    // The registry is shared by the whole program, so a maker left behind would change later
    // tests. Doing this in a destructor covers a failed ASSERT too, which returns from the test
    // early.
    ~CRegistered()
    {
        for (int id : m_ids)
            CTSParserRegistry::Instance().Unregister(id);
    }

private:
    std::vector<int> m_ids;
};

class TSEngineTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_events.clear();
        // The peer must be running before Run asks it for its base address.
        ASSERT_TRUE(m_peer.Start());
        ASSERT_TRUE(m_engine.Setup());
        // A folder of its own for each test, so Log() returns only lines written during this test.
        m_logFolder = CTSHost::MakeTempFolder("ovkgwlog");
        OVLogInit(m_logFolder.c_str(), 60, 8);
        TSLog().storage(m_logFolder.c_str(), "OV", "ts", true);
    }
    void TearDown() override
    {
        // The settings are one shared object; without the reset, the short time-out set by one
        // test would also hold for the following ones.
        CTSSettings::Instance().Reset();
        // The log is closed before its folder is removed, since Windows normally refuses to delete
        // a file that is still open.
        TSLog().Close();
        CTSHost::RemoveTree(m_logFolder);
    }

    // Sends one request through Build and Run of the fixture's engine. The user and sign texts all
    // differ, so a test can tell which of them turns up in a body or in the log. EXPECT is used
    // because ASSERT cannot stand in a function that returns a value.
    std::string Run(int market, int function, const CTSRecordSet& records, CResultDoc& doc)
    {
        CTSTexts user{"U0", "U1", "U2", "U3", "U4"};
        CTSTexts sign{"S0", "S1", "S2", "S3"};
        m_engine.Build(m_peer.StockBaseUrl().c_str(), market, function, user.Get(), sign.Get(), records.Get());
        std::string out;
        m_engine.Run(out);
        EXPECT_TRUE(doc.Load(out)) << out;
        return out;
    }

    // Joins the text of all log files in the folder; with no file there yet, the result is empty.
    std::string Log() const
    {
        std::string text;
        WIN32_FIND_DATAA data;
        HANDLE find = FindFirstFileA((m_logFolder + "\\*.log").c_str(), &data);
        if (find == INVALID_HANDLE_VALUE)
            return text;
        // FindFirstFileA has already delivered the first file, so it is read before the next one
        // is asked for.
        do
            text += CTSHost::ReadFile(m_logFolder + "\\" + data.cFileName);
        while (FindNextFileA(find, &data));
        FindClose(find);
        return text;
    }

    // Declared before the engine and so destroyed after it.
    CBrokerPeer m_peer;
    CTSEngine m_engine;
    std::string m_logFolder;
};

// The events without the destruction of an earlier request's parsers.
std::vector<std::string> WorkEvents()
{
    // The engine holds a request's parsers beyond its end, so their destroy events can fall into
    // the next request, after g_events was cleared. Without this filter the expected order would
    // depend on what ran before.
    std::vector<std::string> out;
    for (const std::string& e : g_events)
        if (e.compare(0, 7, "destroy") != 0)
            out.push_back(e);
    return out;
}

int CountOf(const std::string& text, const std::string& what)
{
    int n = 0;
    // Moves on by one character after a match, so overlapping matches count too: "aa" is found
    // twice in "aaa".
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        ++n;
    return n;
}
}

TEST(TSDispatcherTest, ParsersComeOnlyFromTheRegistry)
{
    g_events.clear();
    CTSDispatcher dispatcher;
    // With no maker for the id there is no parser, and Dispatch answers 0. Neither call leaves an
    // event.
    EXPECT_EQ(nullptr, dispatcher.CreateParser(15, true));
    EXPECT_EQ(0, dispatcher.Dispatch(15, "<Result/>"));
    {
        CRegistered registered({15}, MakeScript);
        // With false the dispatcher does not hold the parser: its count stays 0 and the caller has
        // to delete it. With true the dispatcher would be the one to hold it.
        CTSReplyParser* kept = dispatcher.CreateParser(15, false);
        ASSERT_NE(nullptr, kept);
        EXPECT_EQ(0, dispatcher.GetParserCount());
        delete kept;
        // Has to be set before Dispatch, since the parser reads it while parsing.
        dispatcher.SetPassThrough("1");
        EXPECT_EQ(1, dispatcher.Dispatch(15, "<Result/>"));
        EXPECT_EQ(1, dispatcher.GetParserCount());
    }
    EXPECT_EQ(nullptr, dispatcher.CreateParser(15, true));
    // The first pair comes from the parser the test deleted itself, which shows that CreateParser
    // already calls Prepare. The last two come from Dispatch; no fill follows, because nothing has
    // been rendered yet.
    const std::vector<std::string> expected = {"prepare 15", "destroy 15", "prepare 15", "parse 15 1"};
    EXPECT_EQ(expected, g_events);
    // Deletes the parser still held, although its id is no longer registered.
    dispatcher.Reset();
    EXPECT_EQ(0, dispatcher.GetParserCount());
    EXPECT_EQ("destroy 15", g_events.back());
}

TEST(TSDispatcherTest, TheTransportDocumentReplacesWhatTheResultHeld)
{
    CTSDispatcher dispatcher;
    // Code, error code and a record are put straight into the result, so there is something to be
    // replaced without any parser taking part.
    dispatcher.GetResult()->SetCode(8200);
    dispatcher.GetResult()->SetErrCode("E1");
    dispatcher.GetResult()->AddRecord({"a"});
    CResultDoc doc;
    ASSERT_TRUE(doc.Load(dispatcher.RenderTransportError()));
    EXPECT_EQ(8100, doc.Code());
    EXPECT_EQ("", doc.Text("/Result/Error/ErrCode"));
    EXPECT_EQ("0", doc.Attr("/Result/Data/Records", "Count"));
    // Reset brings back the starting state: code 0 and result flag 1.
    dispatcher.Reset();
    CResultDoc empty;
    ASSERT_TRUE(empty.Load(dispatcher.RenderResult()));
    EXPECT_EQ(0, empty.Code());
    EXPECT_EQ(1, dispatcher.GetResult()->GetResultFlag());
}

TEST_F(TSEngineTest, TheLaterPageDecidesTheCodeOfTheTwoPageRequest)
{
    CRegistered registered({20, 21}, MakeScript);
    CTSRecordSet one{{"1"}};
    struct
    {
        const char* credit;     // queued replies, or null for the default one
        const char* position;
        int code;
        int flag;
        const char* errCode;
    } cases[] = {
        {nullptr, nullptr, 0, 1, "<none>"},
        {"ERR:C1:credit", nullptr, 0, 1, "<none>"},
        {nullptr, "ERR:P1:position", 8200, 0, "P1"},
        {"ERR:C1:credit", "ERR:P1:position", 8200, 0, "P1"},
    };
    // An error on the credit page alone leaves code 0 and flag 1, while one on the position page
    // gives 8200 and flag 0, whatever the credit page said.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << (c.credit ? c.credit : "-") << " " << (c.position ? c.position : "-"));
        ASSERT_TRUE(m_peer.Clear());
        if (c.credit != nullptr)
        {
            ASSERT_TRUE(m_peer.QueueBody("eCredit", std::string("<Result Note='") + c.credit + "'/>"));
        }
        if (c.position != nullptr)
        {
            ASSERT_TRUE(m_peer.QueueBody("ePositionlist", std::string("<Result Note='") + c.position + "'/>"));
        }
        g_events.clear();
        CResultDoc doc;
        Run(2, 8, one, doc);
        EXPECT_EQ(c.code, doc.Code());
        EXPECT_EQ(c.flag, m_engine.GetResultFlag());
        EXPECT_EQ(c.errCode, doc.Text("/Result/Error/ErrCode"));
        // Both parsed, both filled, the credit page first.
        EXPECT_EQ("20", doc.Text("/Result/Data/Records/Record[1]/F0"));
        EXPECT_EQ("21", doc.Text("/Result/Data/Records/Record[2]/F0"));
        // Each page is parsed as it arrives, but filling waits until both are parsed. If the
        // credit parser filled after the position parser, its error would decide the code.
        const std::vector<std::string> order = {"prepare 20", "parse 20 ", "prepare 21", "parse 21 ", "fill 20", "fill 21"};
        EXPECT_EQ(order, WorkEvents());
    }
}

TEST_F(TSEngineTest, AFailedFirstPageStillPostsTheSecondButAnswersTheTransportDocument)
{
    CRegistered registered({20, 21}, MakeScript);
    CTSRecordSet one{{"1"}};
    BrokerReply failing;
    // A status of 500 counts as a failed transport, unlike a page error, which arrives in a good
    // reply and gives 8200.
    failing.status = 500;
    ASSERT_TRUE(m_peer.Queue("eCredit", failing));
    CResultDoc doc;
    Run(2, 8, one, doc);
    EXPECT_EQ(8100, doc.Code());
    EXPECT_EQ(0, m_engine.GetResultFlag());
    EXPECT_EQ("0", doc.Attr("/Result/Data/Records", "Count"));
    // The second page was posted and parsed, but its parser filled nothing.
    const std::vector<std::string> order = {"prepare 21", "parse 21 "};
    EXPECT_EQ(order, WorkEvents());
    ASSERT_TRUE(m_peer.WaitForRequests(2, 10000, true));
    // The failed POST wrote no URL line; the good one did.
    const std::string log = Log();
    EXPECT_EQ(std::string::npos, log.find("eCredit.aspx")) << log;
    EXPECT_NE(std::string::npos, log.find("Get URL: " + m_peer.StockBaseUrl() + "ePositionlist.aspx")) << log;

    // The next request starts from a cleared result.
    CResultDoc next;
    // No replies are queued now, so both pages answer with the peer's default and both parsers add
    // their record again.
    Run(2, 8, one, next);
    EXPECT_EQ(0, next.Code());
    EXPECT_EQ(1, m_engine.GetResultFlag());
    EXPECT_EQ("2", next.Attr("/Result/Data/Records", "Count"));
}

TEST_F(TSEngineTest, SilencePastTheTimeOutIsATransportFailure)
{
    // Through the plug-in's request, with the transport's time-out shortened.
    CTSPlugin plugin;
    const std::string init = "<TSInitData><StockServer>" + m_peer.StockBaseUrl() + "</StockServer></TSInitData>";
    ASSERT_EQ(1, plugin.Init(init.c_str()));
    // Taken, changed in one field and set back, so the other settings stay as Init left them.
    CTSSettingsData settings = CTSSettings::Instance().Get();
    settings.dwTimeoutMs = 1500;
    CTSSettings::Instance().Set(settings);
    BrokerReply silent;
    silent.silence = true;
    ASSERT_TRUE(m_peer.Queue("eQueryOrder", silent));
    CTSTexts user{"U0", "U1", "U2", "U3", "U4"};
    CTSRecordSet one{{"1"}};
    char* out = nullptr;
    EXPECT_EQ(0, plugin.Request(2, 4, user.Get(), user.Get(), one.Get(), &out));
    ASSERT_NE(nullptr, out);
    CResultDoc doc;
    ASSERT_TRUE(doc.Load(out)) << out;
    EXPECT_EQ(8100, doc.Code());
    // Request allocates the document with the COM task allocator, so it has to be released with
    // the matching call.
    CoTaskMemFree(out);
    // The peer did get the POST: the time-out, not the connection, ended it.
    ASSERT_TRUE(m_peer.WaitForRequests(1, 10000, false));
    ASSERT_TRUE(m_peer.Release());
    plugin.Close();
}

TEST_F(TSEngineTest, BodiesUpTo1024BytesAreLoggedMasked)
{
    // "u0=U1&u1=U4&u2=U3&p0=<value>&p1=d" is 26 bytes around the value.
    for (size_t length : {998u, 999u})
    {
        SCOPED_TRACE(length);
        const std::string value(length, 'v');
        CTSRecordSet records{{value, "d"}};
        CResultDoc doc;
        // Both rounds write to the same log, so only the text added since this point is examined.
        const std::string before = Log();
        Run(2, 6, records, doc);
        const std::string added = Log().substr(before.size());
        EXPECT_EQ(1, CountOf(added, "Get URL: ")) << added;
        // Over the limit only the Param line is dropped; the URL line above is expected for both
        // lengths.
        EXPECT_EQ(length + 26 <= 1024 ? 1 : 0, CountOf(added, "Param: ")) << added;
        // U4 is sent as u1 and must not be readable in the log, whether the body is logged or not.
        EXPECT_EQ(std::string::npos, added.find("U4")) << added;
    }
}

TEST_F(TSEngineTest, TheSignatureCheckLogsNoSignatureText)
{
    CTSRecordSet one{{"1"}};
    CResultDoc doc;
    Run(1, 8, one, doc);
    const std::string log = Log();
    // The body has to be in the log at all, or the checks for the missing signature texts would
    // prove nothing.
    EXPECT_NE(std::string::npos, log.find("Param: ")) << log;
    for (const char* secret : {"S0", "S1", "S2", "S3"})
        EXPECT_EQ(std::string::npos, log.find(secret)) << log;
}

TEST_F(TSEngineTest, TheProxySettingsChooseTheSession)
{
    // No proxy has been set yet, so this is the direct session. The caller closes and deletes each
    // session it opens.
    CHttpSession* direct = m_engine.OpenSession();
    ASSERT_NE(nullptr, direct);
    direct->Close();
    delete direct;
    // The first text becomes the proxy and the second the bypass list; the test does not look at
    // what happens to the other two.
    m_engine.SetUserInfo("127.0.0.1:1", "<local>", "three", "four");
    EXPECT_EQ("127.0.0.1:1", m_engine.GetProxy());
    EXPECT_EQ("<local>", m_engine.GetProxyBypass());
    // The session is only opened and nothing is sent through it, so no proxy has to listen at that
    // address.
    CHttpSession* proxied = m_engine.OpenSession();
    ASSERT_NE(nullptr, proxied);
    proxied->Close();
    delete proxied;
    std::string hash;
    EXPECT_EQ(1, m_engine.HashStamp("abc", hash));
    EXPECT_EQ("qZk+NkcGgWq6PiVxeFDCbJzQ2J0=", hash);
    // Checks only that the request list can hash as well; its text is not compared.
    EXPECT_EQ(1, m_engine.GetRequestList().HashStamp("abc", hash));
    // The Hong Kong stamp reaches the same hasher through the request list.
    std::string stamp;
    // The third value is the weekday and the fourth the day, so this is 2 January 2020, 09:05:00,
    // which gives t0=202001020905. The stamp starts with the time down to the minute; the text
    // after "t1=" is not checked.
    SYSTEMTIME at = {2020, 1, 4, 2, 9, 5, 0, 0};
    ASSERT_TRUE(AddHKStamp("U1", at, m_engine.GetRequestList().GetStampHasher(), stamp));
    EXPECT_EQ(0u, stamp.find("t0=202001020905&t1=")) << stamp;
}

TEST_F(TSEngineTest, AnExceptionInsideARequestGivesZeroAndTheTransportDocument)
{
    CTSPlugin plugin;
    const std::string init = "<TSInitData><StockServer>" + m_peer.StockBaseUrl() + "</StockServer></TSInitData>";
    ASSERT_EQ(1, plugin.Init(init.c_str()));
    TSLog().storage(m_logFolder.c_str(), "OV", "ts", true);
    CTSTexts user{"U0", "U1", "U2", "U3", "U4"};
    CTSRecordSet one{{"1"}};
    char* out = nullptr;
    {
        // Function 4 of market 2 uses parser 15. The maker is registered for this block only, so
        // the next request does not meet the throwing parser.
        CRegistered registered({15}, MakeThrowing);
        // The exception must not leave Request: the caller gets 0 and still receives a document,
        // with code 8100 as after a failed transport.
        EXPECT_EQ(0, plugin.Request(2, 4, user.Get(), user.Get(), one.Get(), &out));
        ASSERT_NE(nullptr, out);
        CResultDoc doc;
        ASSERT_TRUE(doc.Load(out)) << out;
        EXPECT_EQ(8100, doc.Code());
    }
    // The lock was left: the next request runs, and its document replaces the earlier one.
    EXPECT_EQ(1, plugin.Request(2, 4, user.Get(), user.Get(), one.Get(), &out));
    ASSERT_NE(nullptr, out);
    CResultDoc doc;
    ASSERT_TRUE(doc.Load(out)) << out;
    EXPECT_EQ(0, doc.Code());
    CoTaskMemFree(out);
    plugin.Close();
}
