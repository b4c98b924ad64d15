// The login dialog against the login peer through the real login service object: scripted
// refusals, maintenance replies and network failures over a table of dead ports and the peer.
#include <gtest/gtest.h>

#include <OVSObjApi.h>
#include <OvsRecords.h>
#include <PeerProcess.h>
#include <ovCommon.h>
#include <shlwapi.h>

#include "AppGlobals.h"
#include "AppCatalog.h"
#include "DownloadPeerControl.h"
#include "LoginDlg.h"
#include "MgrOvs.h"
#include "OvcMgr.h"
#include "RecordedBoxes.h"
#include "ServiceHost.h"
#include "DialogClicks.h"
#include "TestPump.h"

#include <string>
#include <vector>

namespace {

// The expected texts are loaded from the string resources by these numbers, so a change of wording
// needs no change here, but a renumbered resource does.
const UINT IDS_NETWORK = 37046;
const UINT IDS_WRONG_PASSWORD = 37048;
const UINT IDS_SERVER_AT = 37079;
const UINT IDS_ASK_BACKUP = 37090;
const UINT IDS_MAINTENANCE = 37220;

std::string Text(UINT nID)
{
    return (LPCTSTR)LoadAppString(nID);
}

// Builds the line the dialog writes when it turns to a server. ServerLine("") serves as the prefix
// that picks such lines out of the status box, which works as long as the format has the host at
// its end.
std::string ServerLine(const std::string& host)
{
    CString str;
    str.Format(LoadAppString(IDS_SERVER_AT), host.c_str());
    return (LPCTSTR)str;
}

OVSServerInfo Server(const std::string& host, const char* pszPath, WORD wBackup)
{
    OVSServerInfo rec = {};
    // lstrcpynA cuts the text to the field's size and ends it with a zero, so a long host or path
    // cannot run over.
    lstrcpynA(rec.szHost, host.c_str(), sizeof(rec.szHost));
    lstrcpynA(rec.szPath, pszPath, sizeof(rec.szPath));
    rec.wBackup = wBackup;
    return rec;
}

// Ports nothing listens on (below 1024: no test peer can take them).
std::string DeadHost(int nPort)
{
    return "127.0.0.1:" + std::to_string(nPort);
}

// The status box's texts without their time stamps, one per line.
std::vector<std::string> StatusTexts(CWnd& dlg)
{
    CString strStatus;
    dlg.GetDlgItemText(CLoginDlg::IDC_STATUS, strStatus);
    std::vector<std::string> texts;
    const std::string all = (LPCTSTR)strStatus;
    size_t pos = 0;
    while (pos < all.size())
    {
        // For "09:05:07 abc\r\n" the line ends at the CR, the stored text is "abc", and the search
        // goes on two characters later. A last line without CR LF runs to the end of the text, and
        // pos then lies beyond the size, which stops the loop.
        size_t end = all.find("\r\n", pos);
        if (end == std::string::npos)
            end = all.size();
        const std::string line = all.substr(pos, end - pos);
        // The stamp and its space take nine characters. A line no longer than that is kept whole.
        texts.push_back(line.size() > 9 ? line.substr(9) : line);   // "HH:MM:SS "
        pos = end + 2;
    }
    return texts;
}

// Counts lines that equal the text exactly; a line that merely contains it does not count.
size_t CountOf(const std::vector<std::string>& texts, const std::string& text)
{
    size_t n = 0;
    for (const auto& t : texts)
        n += t == text ? 1 : 0;
    return n;
}

// The service host the login dialog reads the service's texts through.
class CPeerTestHost : public CFrameWnd, public IServiceHost
{
public:
    BOOL CreateHostWindow() { return CFrameWnd::Create(NULL, NULL, 0, rectDefault, NULL); }
    CWnd* GetHostWnd() override { return this; }
    CWnd* GetFirstMainFrame() override { return NULL; }
    // This host does not follow the login dialog: it reports none showing and leaves the handle
    // methods as the interface defines them.
    BOOL IsLoginDialogShowing(BOOL) override { return FALSE; }
    int GetBusyMarker() const override { return 0; }
    BOOL IsClosing() const override { return FALSE; }
    void ShowLoginPrompt(LPCTSTR) override {}
    void SetActReportOptions(LPCTSTR) override {}
    void ChangePassword(LPCTSTR) override {}
    CAppCatalog& GetAppList() override { return m_appList; }
    void RefreshSymbolNames() override {}
    void UpdateSymbolNames(int, const BYTE*, short, int) override {}

private:
    CAppCatalog m_appList;
};

// One login peer for the suite; the login service object set up on its settings key per test.
class LoginPeerTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_peer = new CPeerProcess;
        // The peer is started once for the suite. The result is kept so that SetUp() can fail each
        // test with a clear message instead of letting it run into connection errors.
        s_started = s_peer->Start("peers/login/login_peer.py", {});
    }
    static void TearDownTestSuite()
    {
        delete s_peer;
        s_peer = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_started) << "login peer did not start";
        // The peer outlives the single test, so its recorded requests and queued replies are
        // cleared before each one.
        ASSERT_EQ("ok", Control("clear"));
        // The process id gives each test process its own key, so that parallel runs do not share
        // settings.
        m_strCompany = "OvkTests\\LoginPeer" + std::to_string(GetCurrentProcessId());
        CWinApp* pApp = AfxGetApp();
        // The old names are copied because SetRegistryKey() frees the strings these members point
        // to.
        m_strOldKey = pApp->m_pszRegistryKey != NULL ? pApp->m_pszRegistryKey : "";
        m_strOldProfile = pApp->m_pszProfileName != NULL ? pApp->m_pszProfileName : "";
        pApp->SetRegistryKey(m_strCompany.c_str());
        // SetRegistryKey() also resets the profile name to the application's name, so the test's
        // own name has to be set after it. MFC releases these strings with free(), hence _strdup.
        free(const_cast<LPTSTR>(pApp->m_pszProfileName));
        pApp->m_pszProfileName = _strdup("ovkTALOR");
        const std::string ovsKey = "Software\\" + m_strCompany + "\\ovkTALOR\\Ovs";
        const std::string primary = s_peer->HostPort() + "/OVSSvr";
        // The primary server has to be in the registry before OVSInitData() is given the key. The
        // size includes the terminating zero, as REG_SZ data requires.
        SHSetValueA(HKEY_LOCAL_MACHINE, ovsKey.c_str(), "Primary", REG_SZ, primary.c_str(),
                    (DWORD)primary.size() + 1);
        // Closes what an earlier user of the service object may have left open, so that the init
        // that follows works with this test's key.
        OVSFiniData();
        ASSERT_EQ(1, OVSInitData(ovsKey.c_str(), "1.0.0.1", "127.0.0.1", 0));

        m_pHost = new CPeerTestHost;   // deleted with its window
        ASSERT_TRUE(m_pHost->CreateHostWindow());
        m_pOldMain = AfxGetApp()->m_pMainWnd;
        AfxGetApp()->m_pMainWnd = m_pHost;
        ovClearMessageLog();
        ovSetMessageAnswer(IDYES);
    }
    void TearDown() override
    {
        if (m_dlg.GetSafeHwnd() != NULL)
            m_dlg.DestroyWindow();
        GetMgrOvs()->SetServerTable(NULL, 0);
        OVSFiniData();
        // The old main window goes back before the host is destroyed, as MFC posts a quit message
        // when the main window is destroyed.
        AfxGetApp()->m_pMainWnd = m_pOldMain;
        m_pHost->DestroyWindow();
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        // Deletes the key with its subkeys. The path ends in this process's own name, so keys of
        // other test processes under the same parent stay.
        SHDeleteKeyA(HKEY_LOCAL_MACHINE, ("Software\\" + m_strCompany).c_str());
        CWinApp* pApp = AfxGetApp();
        free(const_cast<LPTSTR>(pApp->m_pszRegistryKey));
        // An empty saved name stands for a NULL pointer and is restored as one; otherwise MFC gets
        // a heap copy it can free.
        pApp->m_pszRegistryKey = m_strOldKey.empty() ? NULL : _strdup(m_strOldKey.c_str());
        free(const_cast<LPTSTR>(pApp->m_pszProfileName));
        pApp->m_pszProfileName = m_strOldProfile.empty() ? NULL : _strdup(m_strOldProfile.c_str());
    }

    static std::string Control(const std::string& command)
    {
        // Trailing line ends are cut so that a reply can be compared directly with "ok".
        std::string body = DownloadPeerControl(*s_peer, command);
        while (!body.empty() && (body.back() == '\n' || body.back() == '\r'))
            body.pop_back();
        return body;
    }
    // The peer's recorded requests of a page, each line "\tkey=value\t...".
    static std::vector<std::string> RequestsOf(const char* pszPage) { return PeerRequestsOf(*s_peer, pszPage); }
    static bool Has(const std::string& line, const std::string& field)
    {
        // The tabs on both sides make the whole field match: "path=OVS" is not found in a line
        // that holds "path=OVSSvr".
        return line.find("\t" + field + "\t") != std::string::npos;
    }

    void Show(const std::vector<OVSServerInfo>& table, const char* pszUser, const char* pszPassword)
    {
        // The table and the index are set before the dialog is created, so that it opens on the
        // first entry with its list filled.
        GetMgrOvs()->SetServerTable(table.data(), (int)table.size());
        GetMgrOvs()->SetCurrentServerIndex(0);
        ASSERT_TRUE(m_dlg.Create(CLoginDlg::IDD, NULL));
        PumpMessages();
        m_dlg.SetDlgItemText(CLoginDlg::IDC_USER, pszUser);
        m_dlg.SetDlgItemText(CLoginDlg::IDC_PASSWORD, pszPassword);
    }
    // Pumps until the status box holds the number of lines of the text and the dialog is idle.
    bool WaitForResults(const std::string& text, size_t nCount, DWORD ms = 60000)
    {
        // Both conditions are needed. The text can appear while the dialog is still moving on to
        // another server, and the OK label alone is also there before the login starts. The lines
        // of the whole status box are counted, including those of earlier presses.
        return PumpUntil(
            [&] {
                CString strOK;
                m_dlg.GetDlgItemText(IDOK, strOK);
                return CountOf(StatusTexts(m_dlg), text) >= nCount && strOK == "登入";
            },
            ms);
    }

    static CPeerProcess* s_peer;
    static bool s_started;
    std::string m_strCompany, m_strOldKey, m_strOldProfile;
    // A plain pointer, because the frame deletes itself with its window; TearDown() destroys the
    // window and must not delete the object as well.
    CPeerTestHost* m_pHost = NULL;
    CWnd* m_pOldMain = NULL;
    CLoginDlg m_dlg;
};

CPeerProcess* LoginPeerTest::s_peer = nullptr;
bool LoginPeerTest::s_started = false;

TEST_F(LoginPeerTest, WrongPasswordTriesNoOtherServer)
{
    const std::string peer = s_peer->HostPort();
    // A second list entry and a backup are offered on purpose: moving on by mistake would leave a
    // line for the dead port or a question box, and both are checked.
    Show({Server(peer, "OVSSvr", 0), Server(DeadHost(9), "OVSSvr", 0), Server(peer, "Backup", 1)}, "demo",
         "wrong");
    Press(m_dlg, IDOK);
    ASSERT_TRUE(WaitForResults(Text(IDS_WRONG_PASSWORD), 1)) << RequestsOf("Login2.aspx").size();
    // One more pump gives a further attempt, if one was posted by mistake, the chance to show up
    // before the checks.
    PumpMessages();

    const std::vector<std::string> texts = StatusTexts(m_dlg);
    EXPECT_EQ(1u, CountOf(texts, ServerLine(peer)));
    EXPECT_EQ(0u, CountOf(texts, ServerLine(DeadHost(9))));
    EXPECT_EQ(0, GetMgrOvs()->GetCurrentServerIndex());
    EXPECT_TRUE(RecordedBoxes().empty());
    const std::vector<std::string> logins = RequestsOf("Login2.aspx");
    ASSERT_EQ(1u, logins.size());
    EXPECT_TRUE(Has(logins[0], "path=OVSSvr"));
    EXPECT_TRUE(Has(logins[0], "result=denied"));
    // An attempt asks for the time page before the login page, so a single attempt leaves one
    // request of each.
    EXPECT_EQ(1u, RequestsOf("GetTime.aspx").size());
}

TEST_F(LoginPeerTest, MaintenanceShowsTheServicesTextOrItsOwnAndTriesNoOtherServer)
{
    const std::string peer = s_peer->HostPort();
    Show({Server(peer, "OVSSvr", 0), Server(DeadHost(9), "OVSSvr", 0)}, "demo", "demo123");
    struct
    {
        const char* pszReplyText;
        // The text expected in the status box: the peer's own if it sent one, otherwise the
        // dialog's maintenance text.
        std::string shown;
    } cases[] = {{"系統維護中，預計 18:00 恢復", "系統維護中，預計 18:00 恢復"}, {"", Text(IDS_MAINTENANCE)}};
    size_t nAttempts = 0;
    for (const auto& c : cases)
    {
        // Scripts the peer's next login reply, so it has to be queued before OK is pressed. Code
        // 10 is not a retry code, which is why the dialog stays with this server.
        ASSERT_EQ("ok",
                  Control(std::string("queue?page=Login2.aspx&code=10&text=") + PeerQueryEscape(c.pszReplyText)));
        Press(m_dlg, IDOK);
        nAttempts++;
        // A count of 1 is enough on the second pass too, because the two cases show different
        // texts and the first result cannot satisfy the second wait.
        ASSERT_TRUE(WaitForResults(c.shown, 1)) << c.shown;
        PumpMessages();
        const std::vector<std::string> texts = StatusTexts(m_dlg);
        EXPECT_EQ(c.shown, texts.back());
        // The status box keeps the lines of earlier presses, so the peer's line appears once after
        // the first press and twice after the second.
        EXPECT_EQ(nAttempts, CountOf(texts, ServerLine(peer)));
        EXPECT_EQ(0u, CountOf(texts, ServerLine(DeadHost(9))));
        EXPECT_EQ(0, GetMgrOvs()->GetCurrentServerIndex());
    }
    EXPECT_EQ(2u, RequestsOf("Login2.aspx").size());
    EXPECT_TRUE(RecordedBoxes().empty());
}

// The list (dead, peer, dead) and the backups (peer, dead): each network failure moves on through
// the list, then the backups from the last with a question each, then everything starts over.
TEST_F(LoginPeerTest, NetworkFailuresRotateThroughTheListAndTheBackupsThenReset)
{
    const std::string peer = s_peer->HostPort();
    // The peer's time page fails twice, as a broken network would.
    for (int i = 0; i < 2; i++)
        ASSERT_EQ("ok", Control("queue?page=GetTime.aspx&status=503&body=down"));
    // The peer stands at index 1 and again at index 3, the first backup, under different paths, so
    // its log can tell the two visits apart. The order of visits is 0, 1, 2, 4, 3.
    Show({Server(DeadHost(9), "OVSSvr", 0), Server(peer, "List2", 0), Server(DeadHost(19), "OVSSvr", 0),
          Server(peer, "Backup1", 1), Server(DeadHost(29), "OVSSvr", 1)},
         "demo", "demo123");
    CComboBox* pServers = (CComboBox*)m_dlg.GetDlgItem(CLoginDlg::IDC_SERVERS);
    ASSERT_EQ(3, pServers->GetCount());
    ASSERT_EQ(2, m_dlg.GetBackupCount());

    Press(m_dlg, IDOK);
    // Five servers give five network failures. The fifth leaves nothing to try and the dialog goes
    // idle, which ends the wait.
    ASSERT_TRUE(WaitForResults(Text(IDS_NETWORK), 5)) << RecordedBoxes().size();
    PumpMessages();

    std::vector<std::string> servers;
    for (const auto& t : StatusTexts(m_dlg))
        if (t.find(ServerLine("")) == 0)
            servers.push_back(t.substr(ServerLine("").size()));
    EXPECT_EQ((std::vector<std::string>{DeadHost(9), peer, DeadHost(19), DeadHost(29), peer}), servers);
    EXPECT_EQ(5u, CountOf(StatusTexts(m_dlg), Text(IDS_NETWORK)));
    // One question before each backup; the moves within the list ask nothing.
    EXPECT_EQ((std::vector<std::string>{Text(IDS_ASK_BACKUP), Text(IDS_ASK_BACKUP)}), RecordedBoxes());

    // The peer saw the list entry, then the first backup's path.
    const std::vector<std::string> times = RequestsOf("GetTime.aspx");
    ASSERT_EQ(2u, times.size());
    // Both visits failed at the time page, so the peer has no login request on record.
    EXPECT_TRUE(Has(times[0], "path=List2")) << times[0];
    EXPECT_TRUE(Has(times[1], "path=Backup1")) << times[1];
    EXPECT_TRUE(RequestsOf("Login2.aspx").empty());

    // Reset: the whole list and both backups again, the first entry chosen.
    EXPECT_EQ(3, m_dlg.GetListCount());
    EXPECT_EQ(2, m_dlg.GetBackupCount());
    // After the reset the retry count reads 1, not 0.
    EXPECT_EQ(1, m_dlg.GetRetryCount());
    EXPECT_EQ(0, pServers->GetCurSel());
}

TEST_F(LoginPeerTest, NoToTheBackupQuestionStopsAndResets)
{
    const std::string peer = s_peer->HostPort();
    // Replaces the IDYES of SetUp(). The box is answered while the dialog works through the
    // failure, so the answer has to be in place before OK is pressed.
    ovSetMessageAnswer(IDNO);
    Show({Server(DeadHost(9), "OVSSvr", 0), Server(peer, "Backup1", 1)}, "demo", "demo123");
    Press(m_dlg, IDOK);
    ASSERT_TRUE(WaitForResults(Text(IDS_NETWORK), 1));
    PumpMessages();
    EXPECT_EQ(1u, CountOf(StatusTexts(m_dlg), Text(IDS_NETWORK)));
    EXPECT_EQ(std::vector<std::string>{Text(IDS_ASK_BACKUP)}, RecordedBoxes());
    // The backup is the peer itself, so an empty request log proves that no attempt was made after
    // the refusal.
    EXPECT_TRUE(RequestsOf("GetTime.aspx").empty());
    // The entry that failed is back in the list and the refused backup is kept, so the next press
    // can start over.
    EXPECT_EQ(1, m_dlg.GetListCount());
    EXPECT_EQ(1, m_dlg.GetBackupCount());
}

} // namespace
