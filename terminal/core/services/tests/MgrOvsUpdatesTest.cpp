// Login-service manager updates: configuration files fetched from the download peer, names that
// leave the program folder, the version list and the system-message notice.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <OVSObjApi.h>
#include <PeerProcess.h>
#include <shlwapi.h>
#include <wininet.h>

#include <string>
#include <vector>

#include "AppGlobals.h"
#include "MgrOvs.h"
#include "OvcMgr.h"
#include "NoticeHost.h"
#include "RegistryMgr.h"
#include "DownloadPeerControl.h"
#include "TestFolder.h"
#include "TestServiceHost.h"
#include "TestPump.h"
#include "OvsNotifySink.h"
#include "Utility.h"

namespace {

// The fields stand in the order that ShowNotice fills them by brace initialization, which puts the
// link address before the command although the call takes them the other way round. The strings
// are copies, so a test can read them after the caller's buffers are gone.
struct Notice
{
    int nKind;
    std::string message, linkText, linkAddress;
    int nLinkCmd;
};

// The manager window with the notice calls recorded.
class CNoticeTestHost : public CTestServiceHost, public INoticeHost
{
public:
    BOOL ShowNotice(int nKind, LPCTSTR pszMessage, LPCTSTR pszLinkText, int nLinkCmd,
                    LPCTSTR pszLinkAddress) override
    {
        // A notice refused while busy leaves no trace, so an empty m_notices means either that no
        // notice was tried or that it was turned away.
        if (m_bBusy)
            return FALSE;
        m_notices.push_back({nKind, pszMessage ? pszMessage : "", pszLinkText ? pszLinkText : "",
                             pszLinkAddress ? pszLinkAddress : "", nLinkCmd});
        return TRUE;
    }
    BOOL IsPopupIdle() const override { return !m_bBusy; }
    void CloseNotice() override
    {
        // Closing also frees the pop-up, so a ShowNotice that follows is accepted. The
        // system-message test starts busy and depends on this to get its notice recorded.
        m_bBusy = FALSE;
        m_nCloses++;
    }
    void CheckUpdates() override { m_nChecks++; }
    void ShowAnnouncement(LPCTSTR pszAddress) override { m_announcements.push_back(pszAddress); }

    std::vector<Notice> m_notices;
    std::vector<std::string> m_announcements;
    BOOL m_bBusy = FALSE;
    int m_nCloses = 0;
    int m_nChecks = 0;
};

// The broadcast hook is a plain function with no context argument, so its records have to live
// outside the fixture. SetUp empties them before each test.
std::vector<std::string> g_broadcasts;

// Joins the four arguments with bars, so one string comparison checks them together. An empty
// application, id -1, type 19 and the parameter "ovkTALOR,cfg.txt" give "|-1|19|ovkTALOR,cfg.txt".
// Both strings must be non-null because they are turned into std::string text.
void RecordBroadcast(LPCTSTR pszApp, long nId, long nType, LPCTSTR pszParam)
{
    g_broadcasts.push_back(std::string(pszApp) + "|" + std::to_string(nId) + "|" + std::to_string(nType) + "|" +
                           pszParam);
}

CUpItem Item(const char* name, std::vector<CUpFile> files)
{
    CUpItem item;
    item.strName = name;
    item.files = files;
    return item;
}

class MgrOvsUpdatesTest : public testing::Test
{
protected:
    // The peer process is started once for the whole suite, so its files, faults and request log
    // carry over from one test to the next. Whether it started is kept in s_started, and the tests
    // that download check that first.
    static void SetUpTestSuite()
    {
        s_peer = new CPeerProcess;
        s_started = s_peer->Start("peers/download/download_peer.py", {});
    }
    static void TearDownTestSuite()
    {
        delete s_peer;
        s_peer = nullptr;
    }
    void SetUp() override
    {
        g_broadcasts.clear();
        CMgrOvs::SetBroadcastFn(RecordBroadcast);
        m_pHost = new CNoticeTestHost;   // deleted with its window
        ASSERT_TRUE(m_pHost->CreateHostWindow());
        m_pOldMain = AfxGetApp()->m_pMainWnd;
        // The manager calls in these tests are given no window. With the recording host installed
        // as the application's main window, their notices, closes and update checks arrive in
        // m_pHost.
        AfxGetApp()->m_pMainWnd = m_pHost;
    }
    void TearDown() override
    {
        // The old main window goes back before the host is destroyed. MFC clears the main window
        // pointer and can post a quit message when the thread's main window goes away, and the
        // host object is deleted along with its window.
        AfxGetApp()->m_pMainWnd = m_pOldMain;
        m_pHost->DestroyWindow();
        CMgrOvs::SetBroadcastFn(NULL);
        // The downloaded files are read-only.
        for (const char* name : {"cfg.txt", "sub\\list.xml"})
            SetFileAttributesA(m_folder.File(name).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    // Returns the peer's answer as it came, line end included, which is why the tests compare with
    // "ok\n".
    std::string Control(const std::string& command) { return DownloadPeerControl(*s_peer, command); }

    static CPeerProcess* s_peer;
    static bool s_started;
    CTestFolder m_folder{"ovkupd"};
    CNoticeTestHost* m_pHost = NULL;
    CWnd* m_pOldMain = NULL;
    // gtest builds a new fixture object for each test, so each one starts with a newly constructed
    // manager, without the version entries or pending requests of the test before.
    CMgrOvs m_mgr;
};

CPeerProcess* MgrOvsUpdatesTest::s_peer = nullptr;
bool MgrOvsUpdatesTest::s_started = false;

TEST_F(MgrOvsUpdatesTest, ConfigurationFileIsFetchedIntoTheProgramFolder)
{
    ASSERT_TRUE(s_started);
    ASSERT_EQ("ok\n", Control("file?path=/cfg/cfg.txt&size=3000"));
    // The second file's name has a folder part. The test makes that folder itself, so it says
    // nothing about whether the manager would create a missing one.
    CreateDirectoryA(m_folder.File("sub").c_str(), NULL);
    ASSERT_EQ("ok\n", Control("file?path=/cfg/list.xml&size=500&seed=3"));
    std::string absolute = "http://" + s_peer->HostPort() + "/cfg/list.xml";
    // Each file is given as local name, server time and address. The first address is relative and
    // is completed with the host passed to ApplyConfigUpdates, while the second is a full address,
    // so both ways of naming a source are covered.
    CUpItemVector items = {Item("ovkTALOR", {{"cfg.txt", "20240301120000", "cfg/cfg.txt"},
                                             {"sub\\list.xml", "20240301120000", absolute.c_str()}})};
    m_mgr.ApplyConfigUpdates(items, m_folder.Path().c_str(), s_peer->HostPort().c_str(), "");

    std::string local = m_folder.File("cfg.txt");
    EXPECT_EQ(3000u, m_folder.Read("cfg.txt").size());
    EXPECT_EQ(500u, m_folder.Read("sub\\list.xml").size());
    // The list time 20240301120000 is a UTC+8 clock reading. Read as UTC it would be 1709294400;
    // taking off 8 * 3600 = 28800 seconds gives 1709265600. The file's write time therefore comes
    // from the list and not from the moment of the download.
    EXPECT_EQ(1709294400 - 8 * 3600, FileWriteTime(local));   // 2024-03-01 04:00 UTC
    DWORD attributes = GetFileAttributesA(local.c_str());
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
    ASSERT_EQ(2u, g_broadcasts.size());
    EXPECT_EQ("|-1|19|ovkTALOR,cfg.txt", g_broadcasts[0]);
    EXPECT_EQ("|-1|19|ovkTALOR,sub\\list.xml", g_broadcasts[1]);
    // There is one notice for each file, as with the broadcasts. Its message is the full local
    // path, a line break and a string resource that differs between success (37037) and failure
    // (37031).
    ASSERT_EQ(2u, m_pHost->m_notices.size());
    EXPECT_EQ(0, m_pHost->m_notices[0].nKind);
    EXPECT_EQ(local + "\n" + (LPCTSTR)LoadAppString(37037), m_pHost->m_notices[0].message);

    // A second round replaces the read-only file; a failure keeps it and tells no one.
    g_broadcasts.clear();
    m_pHost->m_notices.clear();
    ASSERT_EQ("ok\n", Control("file?path=/cfg/cfg.txt&size=3500&mtime=1709300000"));
    items = {Item("ovkTALOR", {{"cfg.txt", "20240302120000", "cfg/cfg.txt"}})};
    m_mgr.ApplyConfigUpdates(items, m_folder.Path().c_str(), s_peer->HostPort().c_str(), "");
    EXPECT_EQ(3500u, m_folder.Read("cfg.txt").size());
    EXPECT_EQ(1u, g_broadcasts.size());
    g_broadcasts.clear();
    m_pHost->m_notices.clear();
    ASSERT_EQ("ok\n", Control("fault?path=/cfg/cfg.txt&kind=500"));
    m_mgr.ApplyConfigUpdates(items, m_folder.Path().c_str(), s_peer->HostPort().c_str(), "");
    EXPECT_EQ(3500u, m_folder.Read("cfg.txt").size());
    EXPECT_TRUE(g_broadcasts.empty());
    // A failed download still produces a notice for the user. Only the broadcast to the other
    // listeners is left out, so they are not told to reload a file that has not changed.
    ASSERT_EQ(1u, m_pHost->m_notices.size());
    EXPECT_EQ(local + "\n" + (LPCTSTR)LoadAppString(37031), m_pHost->m_notices[0].message);

    // A busy pop-up: no notice.
    m_pHost->m_notices.clear();
    m_pHost->m_bBusy = TRUE;
    m_mgr.ApplyConfigUpdates(items, m_folder.Path().c_str(), s_peer->HostPort().c_str(), "");
    EXPECT_TRUE(m_pHost->m_notices.empty());
}

TEST_F(MgrOvsUpdatesTest, NamesLeavingTheProgramFolderAndRelativeAddressesWithoutHostAreSkipped)
{
    ASSERT_TRUE(s_started);
    // The peer outlives the single tests, and the check of its request log further down needs a
    // log without the downloads of earlier tests.
    ASSERT_EQ("ok\n", Control("clear"));
    ASSERT_EQ("ok\n", Control("file?path=/x.txt&size=10"));
    std::string absolute = "http://" + s_peer->HostPort() + "/x.txt";
    // The first five names are bad but have an address that would work, so only the name can be
    // the reason for skipping them. For example, a\..\..\x.txt goes down one folder and up two,
    // ending above the program folder. The sixth has a good name, but its relative address cannot
    // be completed because the host is passed empty.
    CUpItemVector items = {Item("ovkTALOR", {{"..\\x.txt", "20240301120000", absolute.c_str()},
                                             {"C:\\x.txt", "20240301120000", absolute.c_str()},
                                             {"\\\\server\\share\\x.txt", "20240301120000", absolute.c_str()},
                                             {"x.txt:stream", "20240301120000", absolute.c_str()},
                                             {"a\\..\\..\\x.txt", "20240301120000", absolute.c_str()},
                                             {"cfg.txt", "20240301120000", "x.txt"}})};
    m_mgr.ApplyConfigUpdates(items, m_folder.Path().c_str(), "", "");
    EXPECT_TRUE(g_broadcasts.empty());
    EXPECT_TRUE(m_pHost->m_notices.empty());
    EXPECT_FALSE(IsFile(m_folder.File("cfg.txt").c_str()));
    // An empty request log shows that the entries are dropped before anything is fetched, not
    // downloaded first and then discarded.
    EXPECT_TRUE(Control("requests").empty());

    // A name is judged part by part between the separators. Two dots inside a longer part, as in
    // a..b.txt, are allowed, while a part that is "." or ".." is refused, also with a trailing
    // blank, which Windows strips from names. A colon, a leading slash or backslash, an empty part
    // and an empty name are refused too.
    struct
    {
        const char* name;
        BOOL safe;
    } cases[] = {{"cfg.txt", TRUE}, {"sub\\a.xml", TRUE}, {"a..b.txt", TRUE}, {"..\\x.txt", FALSE},
                 {"..", FALSE}, {"a\\.\\b", FALSE}, {"a\\.. \\b", FALSE}, {"C:\\x.txt", FALSE},
                 {"C:x.txt", FALSE}, {"\\x.txt", FALSE}, {"/x.txt", FALSE}, {"\\\\srv\\x", FALSE},
                 {"x.txt::$DATA", FALSE}, {"a\\\\b", FALSE}, {"", FALSE}};
    for (const auto& c : cases)
        EXPECT_EQ(c.safe, CMgrOvs::IsSafeConfigName(c.name)) << c.name;
}

TEST(MgrOvsMakerAddress, ASettingEmptyByDefault)
{
    // The process id keeps the key apart from that of another test process running at the same
    // time.
    std::string company = "OvkTests\\Maker" + std::to_string(GetCurrentProcessId());
    CWinApp* app = AfxGetApp();
    app->SetRegistryKey(company.c_str());
    // MFC keeps the profile name as a heap string that it frees itself. The old one is therefore
    // freed here, and the new one is made with _strdup so that MFC can free it later.
    free(const_cast<LPTSTR>(app->m_pszProfileName));
    app->m_pszProfileName = _strdup("ovkTALOR");
    EXPECT_STREQ("", CMgrOvs::GetMakerAddress());
    CRegistryMgr writer(HKEY_LOCAL_MACHINE, KEY_WRITE);
    ASSERT_TRUE(writer.WriteProfileString("Settings", "MakerAddress", "http://maker.test.invalid/"));
    // The value was written after the first call had returned an empty string, so this also shows
    // that the address is read again and not remembered from the first call.
    EXPECT_STREQ("http://maker.test.invalid/", CMgrOvs::GetMakerAddress());
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, ("Software\\" + company).c_str());
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\OvkTests");
    // SetRegistryKey has overloads for a string and for a resource id; the cast selects the string
    // one.
    app->SetRegistryKey((LPCTSTR)NULL);
}

TEST(MgrOvsServerTime, FourteenDigitsOfUtcPlusEight)
{
    // The refused values fail for different reasons and all give 0: thirteen digits, fourteen
    // characters ending in a letter, and fourteen digits with month 13. A caller can take 0 as "no
    // valid time".
    EXPECT_EQ(1709294400 - 8 * 3600, CMgrOvs::ServerTimeToLocal("20240301120000"));
    EXPECT_EQ(0, CMgrOvs::ServerTimeToLocal("2024030112000"));
    EXPECT_EQ(0, CMgrOvs::ServerTimeToLocal("2024130112000x"));
    EXPECT_EQ(0, CMgrOvs::ServerTimeToLocal("20241301120000"));
    EXPECT_FALSE(CMgrOvs::SetFileTimeFromServer("Z:\\no\\such\\file", "20240301120000"));
}

TEST_F(MgrOvsUpdatesTest, VersionListKeepsTheNumericallyNewestEntry)
{
    // Versions are compared number by number: 1.10 beats 1.9 because 10 is greater than 9, whereas
    // a text comparison would choose 1.9. Version 2.0 is the highest but has no address to
    // download from, so it is passed over.
    CUpItemVector items = {Item("ovkTALOR", {{"setup19.exe", "1.9", "http://h/setup19.exe"},
                                             {"setup110.exe", "1.10", "http://h/setup110.exe"},
                                             {"setup2.exe", "2.0", ""}}),
                           Item("Other", {{"o.exe", "3.0", "http://h/o.exe"}})};
    m_mgr.ApplyVersionUpdates(items);
    // Two applications in the list lead to a single check by the window, not one for each item.
    EXPECT_EQ(1, m_pHost->m_nChecks);
    CString version, first, address;
    ASSERT_TRUE(m_mgr.FindUpdate("ovkTALOR", version, first, address));
    EXPECT_STREQ("1.10", version);
    EXPECT_STREQ("setup110.exe", first);
    EXPECT_STREQ("http://h/setup110.exe", address);
    EXPECT_FALSE(m_mgr.FindUpdate("None", version, first, address));

    // An empty list asks the window only after a version check was requested.
    m_mgr.ApplyVersionUpdates({});
    EXPECT_EQ(1, m_pHost->m_nChecks);
}

TEST_F(MgrOvsUpdatesTest, SystemMessagesBecomeOneNotice)
{
    std::string thirty(30, 'a');
    // 23 single bytes, then a Big5 character whose lead byte is the 24th byte.
    std::string big5 = std::string(23, 'b') + "\xA4\xA4\xA4\xE5";
    // The second field of a message holds its time, a comma and its number. The last message has
    // only an eight-digit date, which is too short for the time prefix.
    CUpItemVector items = {Item("SysMsgUpdate", {{thirty.c_str(), "20240301120000,57", "msg/57"},
                                                 {big5.c_str(), "20240302083000,58", "msg/58"},
                                                 {"short", "20240303", "msg/59"}})};
    // The host starts busy on purpose. System messages close the pop-up on display and take its
    // place, whereas a configuration notice is dropped when the pop-up is busy.
    m_pHost->m_bBusy = TRUE;
    m_mgr.ApplySysMsgUpdates(items);
    EXPECT_EQ(1, m_pHost->m_nCloses);
    ASSERT_EQ(1u, m_pHost->m_notices.size());
    const Notice& n = m_pHost->m_notices[0];
    EXPECT_EQ(2, n.nKind);
    EXPECT_EQ(6541, n.nLinkCmd);
    // One notice has room for one link, and it gets the text and address of the first message in
    // the list.
    EXPECT_EQ("20240301120000,57", n.linkText);
    EXPECT_EQ("msg/57", n.linkAddress);
    // Month, day, hour and minute are cut out of the time without a zone shift, and a text is
    // limited to 24 bytes plus "...". In the second message byte 24 is a lead byte, so its trail
    // byte is kept as well and 25 bytes remain. The third has no time, so just the separating
    // blank stands before its text.
    EXPECT_EQ("03/01 12:00 " + std::string(24, 'a') + "...\n" + "03/02 08:30 " + std::string(23, 'b') +
                  "\xA4\xA4...\n" + " short\n",
              n.message);
}

TEST_F(MgrOvsUpdatesTest, AnnouncementOnlyAfterTheUserAskedForMessages)
{
    // The third part of the second field, -1, marks the entry as an announcement. It is never
    // shown as a notice: its address goes to ShowAnnouncement if the user asked for messages, and
    // otherwise it is dropped.
    CUpItemVector items = {Item("SysMsgUpdate", {{"text", "20240301120000,57,-1", "page/57"}})};
    m_mgr.ApplySysMsgUpdates(items);
    EXPECT_TRUE(m_pHost->m_notices.empty());
    EXPECT_TRUE(m_pHost->m_announcements.empty());

    m_mgr.SetMessageCheckRequested(1);
    m_mgr.ApplySysMsgUpdates(items);
    EXPECT_TRUE(m_pHost->m_notices.empty());
    ASSERT_EQ(1u, m_pHost->m_announcements.size());
    EXPECT_EQ("page/57", m_pHost->m_announcements[0]);
    // The request is used once.
    m_mgr.ApplySysMsgUpdates(items);
    EXPECT_EQ(1u, m_pHost->m_announcements.size());
}

/////////////////////////////////////////////////////////////////////////////
// The login service's checks end to end: replies queued on the login peer reach the manager's
// handlers of notifications 5 and 6 through the service object's updater.

class MgrOvsUpdatesPeerTest : public MgrOvsUpdatesTest
{
protected:
    // A static function of the same name hides the one in the base class, so the base version is
    // called by hand to start the download peer. TearDownTestSuite stops the two in the opposite
    // order.
    static void SetUpTestSuite()
    {
        MgrOvsUpdatesTest::SetUpTestSuite();
        s_login = new CPeerProcess;
        s_loginStarted = s_login->Start("peers/login/login_peer.py", {});
    }
    static void TearDownTestSuite()
    {
        delete s_login;
        s_login = nullptr;
        MgrOvsUpdatesTest::TearDownTestSuite();
    }
    void SetUp() override
    {
        MgrOvsUpdatesTest::SetUp();
        ASSERT_TRUE(s_loginStarted) << "login peer did not start";
        // The login peer is shared by the suite as well. Replies left in its queue or requests
        // left in its log would be counted in the next test.
        ASSERT_EQ(Login("clear"), "ok");
        ASSERT_EQ(Login("lists?app=H3TEST"), "ok");
        m_strKey = "Software\\OvkTests\\OvsUpd" + std::to_string(GetCurrentProcessId());
        HKEY hKey = NULL;
        ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, m_strKey.c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL),
                  ERROR_SUCCESS);
        std::string primary = s_login->HostPort() + "/OVSSvr";
        // The size of a REG_SZ value includes the terminating NUL, hence the added 1.
        RegSetValueExA(hKey, "Primary", 0, REG_SZ, (const BYTE*)primary.c_str(), (DWORD)primary.size() + 1);
        RegCloseKey(hKey);
        // the application list: one entry at version 1.9, whose executable opens
        FILE* f = fopen(GetModuleFolder() + "\\h3test.exe", "wb");
        ASSERT_NE(f, nullptr);
        fputs("MZ", f);
        fclose(f);
        std::string apps = m_strKey + "\\AppList\\H3TEST";
        ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, apps.c_str(), 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL),
                  ERROR_SUCCESS);
        for (auto v : {std::make_pair("Executable", "h3test.exe"), std::make_pair("Version", "1.9"),
                       std::make_pair("Lang", "CHT")})
            RegSetValueExA(hKey, v.first, 0, REG_SZ, (const BYTE*)v.second, (DWORD)strlen(v.second) + 1);
        RegCloseKey(hKey);
        // The list is read from the registry at this moment, so the entry's values must have been
        // written before.
        ASSERT_TRUE(m_pHost->GetAppList().Load(HKEY_CURRENT_USER, (m_strKey + "\\AppList").c_str()));

        // Ends whatever service data an earlier test in this process left behind, so that the
        // initialization starts anew with this test's key.
        OVSFiniData();
        ASSERT_EQ(OVSInitData(m_strKey.c_str(), "1.0.0.1", "127.0.0.1", 0), 1);
        OVSSetNotify(m_sink.Window());
        // Both callbacks are handed the application list inside the host window. The list must
        // therefore outlive the service, which is why TearDown calls OVSFiniData before the base
        // class destroys the host.
        OVSSetVersionInfoCallback(CMgrOvs::VersionInfoCallback, &m_pHost->GetAppList());
        OVSSetSysMsgInfoCallback(CMgrOvs::SysMsgInfoCallback, &m_pHost->GetAppList());
        OVSLogin(m_sink.Window(), "demo", "demo123", s_login->HostPort().c_str(), "OVSSvr", "");
        LPARAM nResult = -1;
        // The login runs on its own and answers with notification 0, whose value 0 means success.
        // The checks that follow need a logged-in session, so the setup waits up to 20 seconds for
        // it.
        ASSERT_TRUE(m_sink.WaitFor(0, &nResult, 20000)) << "no login answer";
        ASSERT_EQ(nResult, 0);
    }
    void TearDown() override
    {
        OVSFiniData();
        SHDeleteKeyA(HKEY_LOCAL_MACHINE, m_strKey.c_str());
        SHDeleteKeyA(HKEY_CURRENT_USER, m_strKey.c_str());
        ::DeleteFileA(GetModuleFolder() + "\\h3test.exe");
        MgrOvsUpdatesTest::TearDown();
    }
    std::string Login(const std::string& command) { return DownloadPeerControl(*s_login, command); }
    bool Queue(const char* pszPage, const std::string& body)
    {
        // The body is XML carried inside a query string, so it is escaped; an unescaped & or quote
        // would break the command apart.
        return Login(std::string("queue?page=") + pszPage + "&body=" + PeerQueryEscape(body)) == "ok";
    }
    // The recorded requests of a page, each line "key=value" fields joined by tabs.
    std::vector<std::string> RequestsOf(const char* pszPage) { return PeerRequestsOf(*s_login, pszPage); }
    // Hands a notification the service object posted to the manager, as its window does.
    bool Deliver(WPARAM nKind)
    {
        LPARAM lValue = 0;
        if (!m_sink.WaitFor(nKind, &lValue, 10000))
            return false;
        // The handler runs here, on the test's own thread, so its effects on the host can be
        // checked as soon as Deliver returns.
        m_mgr.OnNotify(nKind, lValue);
        return true;
    }

    static CPeerProcess* s_login;
    static bool s_loginStarted;
    std::string m_strKey;
    COvsNotifySink m_sink;
};

CPeerProcess* MgrOvsUpdatesPeerTest::s_login = nullptr;
bool MgrOvsUpdatesPeerTest::s_loginStarted = false;

TEST_F(MgrOvsUpdatesPeerTest, VersionReplyReachesTheUpdateNotice)
{
    ASSERT_TRUE(Queue("CheckVersion.aspx",
                      "<Result><Data Code=\"7\"><UpdateServer>upd.test</UpdateServer><H3TEST>"
                      "<Version><Lang>CHT</Lang><Ver>1.10</Ver><Url>http://upd.test/setup110.exe</Url></Version>"
                      "<Version><Lang>CHT</Lang><Ver>1.8</Ver><Url>http://upd.test/setup18.exe</Url></Version>"
                      "</H3TEST></Data></Result>"));
    EXPECT_EQ(m_mgr.RequestVersionCheck(), 1);
    ASSERT_TRUE(Deliver(5));
    EXPECT_EQ(m_pHost->m_nChecks, 1);   // the manager window checks its applications
    CString version, first, address;
    ASSERT_TRUE(m_mgr.FindUpdate("H3TEST", version, first, address));
    EXPECT_STREQ(version, "1.10");
    EXPECT_STREQ(address, "http://upd.test/setup110.exe");
    std::vector<std::string> requests = RequestsOf("CheckVersion.aspx");
    ASSERT_EQ(requests.size(), 1u);
    // The application's version, language and name from the registry entry go out as one field
    // with escaped commas, 1.9%2CCHT%2CH3TEST. The tabs on both sides make sure that the whole
    // field is matched and not part of a longer one.
    EXPECT_NE(requests[0].find("\tappver=1.9%2CCHT%2CH3TEST\t"), std::string::npos) << requests[0];
}

TEST_F(MgrOvsUpdatesPeerTest, MessageReplyBecomesTheSystemNoticeAndItsConfirmationReachesTheService)
{
    std::string thirty(30, 'a');
    ASSERT_TRUE(Queue("CheckMessage.aspx",
                      "<Result><Data Code=\"9\"><SysMsg Sub=\"" + thirty +
                          "\" Date=\"20240301120000\" Seq=\"61\" Url=\"http://svc.test/n61\"/>"
                          "<SysMsg Sub=\"short\" Date=\"20240302083000\" Seq=\"62\" Url=\"http://svc.test/n62\"/>"
                          "</Data></Result>"));
    EXPECT_EQ(OVSMessageCheck(), 1);
    ASSERT_TRUE(Deliver(6));
    ASSERT_EQ(m_pHost->m_notices.size(), 1u);
    const Notice& n = m_pHost->m_notices[0];
    EXPECT_EQ(n.nKind, 2);
    EXPECT_EQ(n.nLinkCmd, 6541);
    // The link text is put together from the Date and Seq attributes, 20240301120000 and 61, in
    // the same form that the list entries of the tests above use.
    EXPECT_EQ(n.linkText, "20240301120000,61");
    EXPECT_EQ(n.linkAddress, "http://svc.test/n61");
    EXPECT_EQ(n.message, "03/01 12:00 " + std::string(24, 'a') + "...\n03/02 08:30 short\n");

    // the user opened notice 61: the service hears of it
    GetUserProfile()->SetConfirmedNotice(61);
    EXPECT_EQ(m_mgr.ConfirmMessage(), 1);
    std::vector<std::string> requests = RequestsOf("CheckMessage.aspx");
    ASSERT_EQ(requests.size(), 2u);
    // The two requests to the same page differ in the field c: 0 for the ordinary check and 1 for
    // the confirmation, which also carries the confirmed number in b.
    EXPECT_NE(requests[0].find("\tc=0\t"), std::string::npos) << requests[0];
    EXPECT_NE(requests[1].find("\tb=61\t"), std::string::npos) << requests[1];
    EXPECT_NE(requests[1].find("\tc=1\t"), std::string::npos) << requests[1];
}

TEST_F(MgrOvsUpdatesPeerTest, AnnouncementReplyOpensTheDialogOnlyAfterTheUserAsked)
{
    const std::string reply = "<Result><Data Code=\"9\"><SysMsg Sub=\"board\" Date=\"20240301120000\" Seq=\"-1\" "
                              "Url=\"http://svc.test/board\"/></Data></Result>";
    ASSERT_TRUE(Queue("CheckMessage.aspx", reply));
    EXPECT_EQ(OVSMessageCheck(), 1);   // the service's own check
    ASSERT_TRUE(Deliver(6));
    EXPECT_TRUE(m_pHost->m_notices.empty());
    EXPECT_TRUE(m_pHost->m_announcements.empty());

    ASSERT_TRUE(Queue("CheckMessage.aspx", reply));
    // The reply is the same as before. What differs is that the manager sends this check and
    // remembers that the user asked, while OVSMessageCheck goes straight to the service and leaves
    // no such mark.
    EXPECT_EQ(m_mgr.RequestMessageCheck(), 1);   // the user's command
    ASSERT_TRUE(Deliver(6));
    EXPECT_TRUE(m_pHost->m_notices.empty());
    ASSERT_EQ(m_pHost->m_announcements.size(), 1u);
    EXPECT_EQ(m_pHost->m_announcements[0], "http://svc.test/board");
}

}  // namespace
