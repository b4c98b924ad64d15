// Update and system-message checker against the login peer.
#include <gtest/gtest.h>

#include "LoginPeer.h"
#include "OvsSettings.h"
#include "OvsRecords.h"
#include "CallReturnsWithin.h"
#include "StallingPeer.h"
#include "Updater.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// Host callbacks: the context names the installed applications ("A,B").
int VersionCallback(const char* app, char* out, void* context)
{
    // Commas around both texts make the search match whole names: the name B is looked for as a
    // part between commas in ,A,B, and cannot match inside a longer name.
    std::string installed = std::string(",") + static_cast<const char*>(context) + ",";
    if (installed.find(std::string(",") + app + ",") == std::string::npos)
        return 0;
    // The version number is made from the length of the name, so the application A answers
    // A,1.1,zh. The size limit keeps longer names within the caller's buffer.
    snprintf(out, OVS_UPDATE_CALLBACK_BUFFER, "%s,1.%d,zh", app, int(strlen(app)));
    return 1;
}

// Uses VersionCallback just to learn whether the application is installed; the text that call
// leaves in the buffer is then overwritten.
int ConfigCallback(const char* app, char* out, void* context)
{
    if (VersionCallback(app, out, context) == 0)
        return 0;
    snprintf(out, OVS_UPDATE_CALLBACK_BUFFER, "cfg-%s,20261201", app);
    return 1;
}

// Takes no notice of name or context. The 41 must come back as parameter b of the message check.
int SysMsgCallback(const char*, char* out, void*)
{
    strcpy(out, "41");
    return 1;
}

int OverlongCallback(const char*, char* out, void*)
{
    memset(out, 'L', OVS_UPDATE_CALLBACK_BUFFER);   // fills the buffer, no terminator
    return 1;
}

// Holds an updater with a message window and calls its checks directly in most cases, so requests
// come in a known order.
class UpdaterTest : public CLoginPeerTest
{
protected:
    void SetUp() override
    {
        CLoginPeerTest::SetUp();
        if (HasFatalFailure())
            return;
        // With the default periods the worker's own checks are minutes away, so the requests a
        // test counts are the ones it caused itself.
        COvsSettings::Instance().Reset();
    }
    void TearDown() override
    {
        // m_window is declared later and so destroyed first. Stopping here ends the worker while
        // the window it posts to still exists.
        m_updater.Stop();
        COvsSettings::Instance().Reset();
    }
    void Start(const char* apps = "A,B,C", const char* host = nullptr)
    {
        // A named copy keeps the text alive for c_str; the string returned by Host is a temporary.
        std::string h = host != nullptr ? host : s_peer->Host();
        ASSERT_TRUE(m_updater.Start(apps, "demo", h.c_str(), "OVSSvr", m_window.Window(), "2.5", "10.0.0.9",
                                    "KN-1", "TS9"));
    }
    CUpdater m_updater;
    CMessageSink m_window;
};

// Two of the four versions are complete. The third has an empty Ver and the fourth has none, so
// both must be dropped. The blanks around the server name must be trimmed.
const char kVersionReply[] =
    "<Result><Data Code=\"7\"><UpdateServer> upd.test </UpdateServer>"
    "<A><Version><Lang>zh</Lang><Ver>2.0</Ver><Url>http://u/1</Url></Version>"
    "<Version><Lang>en</Lang><Ver>2.0</Ver><Url>http://u/2</Url></Version>"
    "<Version><Lang>jp</Lang><Ver></Ver><Url>http://u/3</Url></Version>"
    "<Version><Lang>fr</Lang><Url>http://u/4</Url></Version></A></Data></Result>";
}

// Checks a version check from the question to the stored answer: callback texts go into the
// request, and the reply becomes one item per application with one file per version.
TEST_F(UpdaterTest, VersionCheckAsksForInstalledApplicationsAndKeepsTheAnswer)
{
    m_updater.SetVersionInfoCallback(&VersionCallback, const_cast<char*>("A,B"));
    Start();
    ASSERT_TRUE(s_peer->Queue("CheckVersion.aspx", kVersionReply));
    EXPECT_EQ(1, m_updater.VersionCheck());
    auto requests = s_peer->RequestsOf("CheckVersion.aspx");
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("demo", requests[0]["a"]);
    // Start named A, B and C, but the callback knows only A and B, so C is left out of the list.
    EXPECT_EQ("A,1.1,zh;B,1.1,zh", requests[0]["appver"]);
    EXPECT_EQ("OVC-VER,OVC-USER,OVC-IP,KN-COOKIE,OVC-TSID", requests[0]["headers"]);
    EXPECT_EQ("KN-1", requests[0]["h.KN-COOKIE"]);
    LPARAM value = -1;
    ASSERT_TRUE(m_window.WaitFor(OVSN_VERSIONUPDATE, &value, 3000));
    // 1 tells the window that there is something new; a failed check posts 0 under the same kind.
    EXPECT_EQ(1, value);
    CUpItemVector items;
    items.resize(3);   // the caller's old contents are replaced
    ASSERT_EQ(1, m_updater.GetUpdateInfo(&items));
    ASSERT_EQ(1u, items.size());
    EXPECT_STREQ("A", (LPCSTR)items[0].strName);
    ASSERT_EQ(2u, items[0].files.size()) << "versions without Ver are skipped";
    EXPECT_STREQ("zh", (LPCSTR)items[0].files[0].strText1);
    EXPECT_STREQ("2.0", (LPCSTR)items[0].files[0].strText2);
    EXPECT_STREQ("http://u/2", (LPCSTR)items[0].files[1].strText3);
    EXPECT_STREQ("upd.test", (LPCSTR)m_updater.UpdateInfoCopy().strUpdateServer);
    EXPECT_EQ(0, m_updater.GetUpdateInfo(nullptr));
}

// Code 9 announces messages. Even when the reply lists none, the group SysMsgUpdate is created, so
// clients must expect a group without files.
TEST_F(UpdaterTest, MessageCheckWithCodeNineAndNoMessagesLeavesAnEmptyGroup)
{
    m_updater.SetSysMsgInfoCallback(&SysMsgCallback, nullptr);
    Start();
    ASSERT_TRUE(s_peer->Queue("CheckMessage.aspx", "<Result><Data Code=\"9\"/></Result>"));
    EXPECT_EQ(1, m_updater.MessageCheck());
    LPARAM value = -1;
    ASSERT_TRUE(m_window.WaitFor(OVSN_SYSMSG, &value, 3000));
    EXPECT_EQ(1, value);
    CUpItemVector items;
    ASSERT_EQ(1, m_updater.GetUpdateInfo(&items));
    ASSERT_EQ(1u, items.size());
    EXPECT_STREQ("SysMsgUpdate", (LPCSTR)items[0].strName);
    EXPECT_TRUE(items[0].files.empty());
    auto requests = s_peer->RequestsOf("CheckMessage.aspx");
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("41", requests[0]["b"]);
    // Parameter c is 0 for a check; MessageConfirm uses the same page with 1.
    EXPECT_EQ("0", requests[0]["c"]);
}

TEST_F(UpdaterTest, MessageCheckReadsEveryMessage)
{
    m_updater.SetSysMsgInfoCallback(&SysMsgCallback, nullptr);
    Start();
    ASSERT_TRUE(s_peer->Queue("CheckMessage.aspx",
                              "<Result><Data Code=\"9\"><SysMsg Sub=\"s1\" Date=\"20261213\" Seq=\"42\" Url=\"u1\"/>"
                              "<SysMsg Sub=\"s2\" Date=\"20261214\" Seq=\"43\" Url=\"u2\"/></Data></Result>"));
    m_updater.MessageCheck();
    CUpItemVector items;
    ASSERT_EQ(1, m_updater.GetUpdateInfo(&items));
    ASSERT_EQ(1u, items.size());
    ASSERT_EQ(2u, items[0].files.size());
    EXPECT_STREQ("s2", (LPCSTR)items[0].files[1].strText1);
    // Date and sequence number share one field, joined by a comma: 20261214 and 43 become
    // 20261214,43.
    EXPECT_STREQ("20261214,43", (LPCSTR)items[0].files[1].strText2);
}

TEST_F(UpdaterTest, MessageConfirmSendsTheSequenceNumber)
{
    Start();
    // The number lies above 2147483647, the largest signed 32-bit value. Formatted as signed it
    // would become -294967296.
    EXPECT_EQ(1, m_updater.MessageConfirm(4000000000u));
    auto requests = s_peer->RequestsOf("CheckMessage.aspx");
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("4000000000", requests[0]["b"]);
    EXPECT_EQ("1", requests[0]["c"]);
}

// Each call asks about one application and the next call moves on. C is not installed and is
// passed over, so four calls give A, B, A, B.
TEST_F(UpdaterTest, ConfigurationChecksTakeTheInstalledApplicationsInTurn)
{
    m_updater.SetVersionInfoCallback(&VersionCallback, const_cast<char*>("A,B"));
    m_updater.SetConfigInfoCallback(&ConfigCallback, const_cast<char*>("A,B"));
    Start();
    for (int i = 0; i < 4; ++i)
        m_updater.DoConfigCheck();
    auto requests = s_peer->RequestsOf("CheckConfig.aspx");
    ASSERT_EQ(4u, requests.size());
    const char* expected[] = {"cfg-A,20261201", "cfg-B,20261201", "cfg-A,20261201", "cfg-B,20261201"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(expected[i], requests[i]["cfg"]) << i;
    // The version list of such a request holds just the application whose turn it is.
    EXPECT_EQ("B,1.1,zh", requests[1]["appver"]);

    // With one installed application the turn comes back to A each time instead of stopping at B.
    CUpdater single;
    single.SetVersionInfoCallback(&VersionCallback, const_cast<char*>("A"));
    single.SetConfigInfoCallback(&ConfigCallback, const_cast<char*>("A"));
    ASSERT_TRUE(single.Start("A,B", "demo", s_peer->Host().c_str(), "OVSSvr", NULL, "2.5", "", "", ""));
    single.DoConfigCheck();
    single.DoConfigCheck();
    requests = s_peer->RequestsOf("CheckConfig.aspx");
    // The record was not cleared, so the two new requests follow the first four at positions 4 and
    // 5.
    ASSERT_EQ(6u, requests.size());
    EXPECT_EQ("cfg-A,20261201", requests[4]["cfg"]);
    EXPECT_EQ("cfg-A,20261201", requests[5]["cfg"]);
    single.Stop();
}

TEST_F(UpdaterTest, ConfigurationReplyCodes)
{
    m_updater.SetVersionInfoCallback(&VersionCallback, const_cast<char*>("A"));
    m_updater.SetConfigInfoCallback(&ConfigCallback, const_cast<char*>("A"));
    Start("A");
    // Shows how attributes map to an item: app becomes its name, file the first text and refurl
    // the third.
    ASSERT_TRUE(s_peer->Queue("CheckConfig.aspx",
                              "<Result><Data Code=\"8\"><Cfg><Update app=\"A\" file=\"a.xml\" refurl=\"http://c/a\" "
                              "date=\"20261213\"/></Cfg></Data></Result>"));
    EXPECT_EQ(8, m_updater.DoConfigCheck());
    ASSERT_TRUE(m_window.WaitFor(OVSN_CONFIGUPDATE, nullptr, 3000));
    CUpItemVector items;
    ASSERT_EQ(1, m_updater.GetUpdateInfo(&items));
    ASSERT_EQ(1u, items.size());
    EXPECT_STREQ("A", (LPCSTR)items[0].strName);
    EXPECT_STREQ("a.xml", (LPCSTR)items[0].files[0].strText1);
    EXPECT_STREQ("http://c/a", (LPCSTR)items[0].files[0].strText3);

    // Code 5 reports a bad KN key with its own message instead of an update.
    ASSERT_TRUE(s_peer->QueueCode("CheckConfig.aspx", 5));
    EXPECT_EQ(5, m_updater.DoConfigCheck());
    ASSERT_TRUE(m_window.WaitFor(OVSN_KNKEYERROR, nullptr, 3000));

    // Code 8 promises an update. Without the element that describes it, the reply counts as
    // unusable and gives 99.
    ASSERT_TRUE(s_peer->Queue("CheckConfig.aspx", "<Result><Data Code=\"8\"/></Result>"));
    EXPECT_EQ(99, m_updater.DoConfigCheck()) << "no Cfg/Update element";
}

// A reply that declares an entity and uses it thousands of times.
const std::string& EntityFlood()
{
    // Built once and kept static, because the case table below holds a pointer into it. The 2000
    // references take 6000 characters but would expand to 2000 * 5000 = 10 million.
    static std::string body;
    if (body.empty())
    {
        body = "<!DOCTYPE Result [<!ENTITY e \"" + std::string(5000, 'x') +
               "\">]><Result><Data Code=\"7\"><A><Version><Ver>";
        for (int i = 0; i < 2000; ++i)
            body += "&e;";
        body += "</Ver></Version></A></Data></Result>";
    }
    return body;
}

TEST_F(UpdaterTest, HostileRepliesGiveAFailureCodeAndNoItems)
{
    m_updater.SetVersionInfoCallback(&VersionCallback, const_cast<char*>("A"));
    Start("A");
    // A numeric code on the Result element is passed on, as with 12. Bodies that cannot be read or
    // carry a non-numeric code give 99, and an HTTP error gives 100.
    const struct
    {
        const char* body;
        int status;
        int result;
    } cases[] = {
        {"not xml", 200, 99},
        {"<Result><Data Code=\"7\"><A><Version>", 200, 99},
        {"<Other/>", 200, 99},
        {"<Result Code=\"12\">down</Result>", 200, 12},
        {"<Result><Data Code=\"zz\"/></Result>", 200, 99},
        {"busy", 503, 100},
        {EntityFlood().c_str(), 200, 99},
    };
    for (const auto& c : cases)
    {
        // Loads a good answer first, so an empty list afterwards is the work of the bad reply and
        // not of a list that was never filled.
        ASSERT_TRUE(s_peer->Queue("CheckVersion.aspx", kVersionReply));
        m_updater.VersionCheck();
        ASSERT_TRUE(s_peer->Queue("CheckVersion.aspx", c.body, c.status));
        m_updater.VersionCheck();
        EXPECT_EQ(c.result, m_updater.UpdateInfoCopy().nResult) << c.body;
        CUpItemVector items;
        ASSERT_EQ(1, m_updater.GetUpdateInfo(&items));
        // The list is compared for replies with status 200 only; the 503 row checks just the
        // result code and the message.
        if (c.status == 200)
        {
            EXPECT_TRUE(items.empty()) << c.body;
        }
        LPARAM value = -1;
        // Both checks of this pass post a message. Reading until 200 ms pass without one leaves
        // the value of the last, which belongs to the bad reply.
        while (m_window.WaitFor(OVSN_VERSIONUPDATE, &value, 200))
        {
        }
        EXPECT_EQ(0, value) << c.body;
    }
}

TEST_F(UpdaterTest, OverlongCallbackAnswersAreCut)
{
    m_updater.SetSysMsgInfoCallback(&OverlongCallback, nullptr);
    Start();
    m_updater.MessageCheck();
    auto requests = s_peer->RequestsOf("CheckMessage.aspx");
    ASSERT_EQ(1u, requests.size());
    // The text must end at the size of the buffer although the callback wrote no terminator;
    // reading on would add stray characters.
    EXPECT_EQ(std::string(OVS_UPDATE_CALLBACK_BUFFER, 'L'), requests[0]["b"]);
}

// Clients wait for the message, so a check that reached no server must post one too, with 0 for
// nothing new.
TEST_F(UpdaterTest, NetworkFailureStillPostsTheResult)
{
    m_updater.SetVersionInfoCallback(&VersionCallback, const_cast<char*>("A"));
    m_updater.SetSysMsgInfoCallback(&SysMsgCallback, nullptr);
    Start("A", "127.0.0.1:1");
    m_updater.VersionCheck();
    m_updater.MessageCheck();
    LPARAM value = -1;
    ASSERT_TRUE(m_window.WaitFor(OVSN_VERSIONUPDATE, &value, 3000));
    EXPECT_EQ(0, value);
    ASSERT_TRUE(m_window.WaitFor(OVSN_SYSMSG, &value, 3000));
    EXPECT_EQ(0, value);
}

TEST_F(UpdaterTest, StoppingDuringACheckWhoseServerStallsReturnsAtOnce)
{
    COvsSettingsData settings;
    // The check must run on the updater's own worker, so that Stop can be called here while that
    // worker waits. A period of 1 makes it start soon.
    settings.nUpdaterTick = 1;
    settings.nMessageCheckPeriod = 1;
    COvsSettings::Instance().Set(settings);
    m_updater.SetSysMsgInfoCallback(&SysMsgCallback, nullptr);
    // The header promises 300 bytes but only the 8 of the opening tag are sent, so the reader
    // stays waiting for the rest.
    CStallingPeer stalling("HTTP/1.0 200 OK\r\nContent-Length: 300\r\n\r\n<Result>");
    ASSERT_TRUE(stalling.Start());
    Start("A", stalling.Host().c_str());
    ASSERT_TRUE(stalling.WaitForRequest(10000));
    EXPECT_TRUE(CallReturnsWithin(3000, [&] { m_updater.Stop(); })) << "the stop returns at once";
    EXPECT_FALSE(m_updater.IsRunning()) << "the checker's worker has ended";
}

TEST_F(UpdaterTest, PeriodicChecksRunOnTheirPeriodsAndTheVersionSwitchStopsOne)
{
    COvsSettingsData settings;
    settings.nUpdaterTick = 1;
    settings.nConfigCheckPeriod = 1;
    settings.nMessageCheckPeriod = 1;
    settings.nVersionCheckPeriod = 1;
    COvsSettings::Instance().Set(settings);
    m_updater.SetVersionInfoCallback(&VersionCallback, const_cast<char*>("A"));
    m_updater.SetConfigInfoCallback(&ConfigCallback, const_cast<char*>("A"));
    m_updater.SetSysMsgInfoCallback(&SysMsgCallback, nullptr);
    // Switched off before Start, so that no periodic version check can slip in ahead of the
    // comparison below.
    m_updater.SetVersionCheck(0);
    Start("A");
    EXPECT_TRUE(m_updater.IsRunning());
    ASSERT_TRUE(s_peer->WaitForRequests("CheckMessage.aspx", 2, 10000));
    EXPECT_TRUE(s_peer->WaitForRequests("CheckConfig.aspx", 2, 5000));
    // Two message and two configuration checks have gone by with the same period, so a version
    // check would have shown up by now.
    EXPECT_TRUE(s_peer->RequestsOf("CheckVersion.aspx").empty());
    // A direct version check still runs.
    m_updater.VersionCheck();
    EXPECT_EQ(1u, s_peer->RequestsOf("CheckVersion.aspx").size());
    m_updater.SetVersionCheck(1);
    // One direct check is already in the record, so a count of 2 needs one periodic check after
    // the switch is turned back on.
    EXPECT_TRUE(s_peer->WaitForRequests("CheckVersion.aspx", 2, 5000));
    m_updater.Stop();
    EXPECT_FALSE(m_updater.IsRunning());
    size_t count = s_peer->Requests().size();
    // Longer than two periods of one second, so a worker still running would have sent something.
    Sleep(2500);
    EXPECT_EQ(count, s_peer->Requests().size()) << "nothing after Stop";
    // Start after Stop starts afresh.
    Start("A");
    EXPECT_TRUE(m_updater.IsRunning());
}

TEST_F(UpdaterTest, DefaultPeriodsDelayTheFirstChecks)
{
    COvsSettingsData settings;
    // The worker ticks quickly while the check periods keep their defaults, which shows that a
    // tick alone does not cause a request.
    settings.nUpdaterTick = 1;
    COvsSettings::Instance().Set(settings);
    m_updater.SetVersionInfoCallback(&VersionCallback, const_cast<char*>("A"));
    m_updater.SetConfigInfoCallback(&ConfigCallback, const_cast<char*>("A"));
    m_updater.SetSysMsgInfoCallback(&SysMsgCallback, nullptr);
    Start("A");
    Sleep(2500);
    EXPECT_TRUE(s_peer->Requests().empty()) << "first checks come after 271, 307 and 3599 s";
}
