// Login-service manager updates: configuration files fetched from the download peer, names that
// leave the program folder, the version list and the system-message notice.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <PeerProcess.h>
#include <wininet.h>

#include <string>
#include <vector>

#include "AppGlobals.h"
#include "MgrOvs.h"
#include "NoticeHost.h"
#include "RegistryMgr.h"
#include "DownloadPeerControl.h"
#include "TestFolder.h"
#include "TestServiceHost.h"
#include "Utility.h"

namespace {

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
        if (m_bBusy)
            return FALSE;
        m_notices.push_back({nKind, pszMessage ? pszMessage : "", pszLinkText ? pszLinkText : "",
                             pszLinkAddress ? pszLinkAddress : "", nLinkCmd});
        return TRUE;
    }
    BOOL IsPopupIdle() const override { return !m_bBusy; }
    void CloseNotice() override
    {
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

std::vector<std::string> g_broadcasts;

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
        AfxGetApp()->m_pMainWnd = m_pHost;
    }
    void TearDown() override
    {
        AfxGetApp()->m_pMainWnd = m_pOldMain;
        m_pHost->DestroyWindow();
        CMgrOvs::SetBroadcastFn(NULL);
        // The downloaded files are read-only.
        for (const char* name : {"cfg.txt", "sub\\list.xml"})
            SetFileAttributesA(m_folder.File(name).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    std::string Control(const std::string& command) { return DownloadPeerControl(*s_peer, command); }

    static CPeerProcess* s_peer;
    static bool s_started;
    CTestFolder m_folder{"ovkupd"};
    CNoticeTestHost* m_pHost = NULL;
    CWnd* m_pOldMain = NULL;
    CMgrOvs m_mgr;
};

CPeerProcess* MgrOvsUpdatesTest::s_peer = nullptr;
bool MgrOvsUpdatesTest::s_started = false;

TEST_F(MgrOvsUpdatesTest, ConfigurationFileIsFetchedIntoTheProgramFolder)
{
    ASSERT_TRUE(s_started);
    ASSERT_EQ("ok\n", Control("file?path=/cfg/cfg.txt&size=3000"));
    CreateDirectoryA(m_folder.File("sub").c_str(), NULL);
    ASSERT_EQ("ok\n", Control("file?path=/cfg/list.xml&size=500&seed=3"));
    std::string absolute = "http://" + s_peer->HostPort() + "/cfg/list.xml";
    CUpItemVector items = {Item("ovkTALOR", {{"cfg.txt", "20240301120000", "cfg/cfg.txt"},
                                             {"sub\\list.xml", "20240301120000", absolute.c_str()}})};
    m_mgr.ApplyConfigUpdates(items, m_folder.Path().c_str(), s_peer->HostPort().c_str(), "");

    std::string local = m_folder.File("cfg.txt");
    EXPECT_EQ(3000u, m_folder.Read("cfg.txt").size());
    EXPECT_EQ(500u, m_folder.Read("sub\\list.xml").size());
    EXPECT_EQ(1709294400 - 8 * 3600, FileWriteTime(local));   // 2024-03-01 04:00 UTC
    DWORD attributes = GetFileAttributesA(local.c_str());
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_READONLY);
    EXPECT_TRUE(attributes & FILE_ATTRIBUTE_HIDDEN);
    ASSERT_EQ(2u, g_broadcasts.size());
    EXPECT_EQ("|-1|19|ovkTALOR,cfg.txt", g_broadcasts[0]);
    EXPECT_EQ("|-1|19|ovkTALOR,sub\\list.xml", g_broadcasts[1]);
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
    ASSERT_EQ("ok\n", Control("clear"));
    ASSERT_EQ("ok\n", Control("file?path=/x.txt&size=10"));
    std::string absolute = "http://" + s_peer->HostPort() + "/x.txt";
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
    EXPECT_TRUE(Control("requests").empty());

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
    std::string company = "OvkTests\\Maker" + std::to_string(GetCurrentProcessId());
    CWinApp* app = AfxGetApp();
    app->SetRegistryKey(company.c_str());
    free(const_cast<LPTSTR>(app->m_pszProfileName));
    app->m_pszProfileName = _strdup("ovkTALOR");
    EXPECT_STREQ("", CMgrOvs::GetMakerAddress());
    CRegistryMgr writer(HKEY_LOCAL_MACHINE, KEY_WRITE);
    ASSERT_TRUE(writer.WriteProfileString("Settings", "MakerAddress", "http://maker.test.invalid/"));
    EXPECT_STREQ("http://maker.test.invalid/", CMgrOvs::GetMakerAddress());
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, ("Software\\" + company).c_str());
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\OvkTests");
    app->SetRegistryKey((LPCTSTR)NULL);
}

TEST(MgrOvsServerTime, FourteenDigitsOfUtcPlusEight)
{
    EXPECT_EQ(1709294400 - 8 * 3600, CMgrOvs::ServerTimeToLocal("20240301120000"));
    EXPECT_EQ(0, CMgrOvs::ServerTimeToLocal("2024030112000"));
    EXPECT_EQ(0, CMgrOvs::ServerTimeToLocal("2024130112000x"));
    EXPECT_EQ(0, CMgrOvs::ServerTimeToLocal("20241301120000"));
    EXPECT_FALSE(CMgrOvs::SetFileTimeFromServer("Z:\\no\\such\\file", "20240301120000"));
}

TEST_F(MgrOvsUpdatesTest, VersionListKeepsTheNumericallyNewestEntry)
{
    CUpItemVector items = {Item("ovkTALOR", {{"setup19.exe", "1.9", "http://h/setup19.exe"},
                                             {"setup110.exe", "1.10", "http://h/setup110.exe"},
                                             {"setup2.exe", "2.0", ""}}),
                           Item("Other", {{"o.exe", "3.0", "http://h/o.exe"}})};
    m_mgr.ApplyVersionUpdates(items);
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
    CUpItemVector items = {Item("SysMsgUpdate", {{thirty.c_str(), "20240301120000,57", "msg/57"},
                                                 {big5.c_str(), "20240302083000,58", "msg/58"},
                                                 {"short", "20240303", "msg/59"}})};
    m_pHost->m_bBusy = TRUE;
    m_mgr.ApplySysMsgUpdates(items);
    EXPECT_EQ(1, m_pHost->m_nCloses);
    ASSERT_EQ(1u, m_pHost->m_notices.size());
    const Notice& n = m_pHost->m_notices[0];
    EXPECT_EQ(2, n.nKind);
    EXPECT_EQ(6541, n.nLinkCmd);
    EXPECT_EQ("20240301120000,57", n.linkText);
    EXPECT_EQ("msg/57", n.linkAddress);
    EXPECT_EQ("03/01 12:00 " + std::string(24, 'a') + "...\n" + "03/02 08:30 " + std::string(23, 'b') +
                  "\xA4\xA4...\n" + " short\n",
              n.message);
}

TEST_F(MgrOvsUpdatesTest, AnnouncementOnlyAfterTheUserAskedForMessages)
{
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

}  // namespace
