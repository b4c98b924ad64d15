// The login-service edition with nothing stored to log in with shows the login dialog at start:
// a user types the account and password, presses OK, and the dialog logs in at the login peer,
// refreshes the settings once, connects the market data to the feed peer and closes.
#include "FeedPeer.h"     // winsock2.h before windows.h

#include <gtest/gtest.h>

#include <windows.h>
#include <shlwapi.h>

#include <string>
#include <vector>

#include "InstalledProgram.h"
#include "PeerProcess.h"
#include "StoredProfileText.h"

namespace {

// Drives the installed program from outside, through registry values, window messages and two peer
// processes that take the place of its services. The feed peer has to start before the login peer,
// whose arguments carry the feed's push port and HTTP host. The test then judges the run by the
// dialog's status box, the program's log, the feed's records and the password left in the
// registry. These keys lie under HKEY_LOCAL_MACHINE, so the values are shared machine-wide and
// TearDown has to reset them.
const char kOvsKey[] = "Software\\諾萬資訊\\VIVEDUR\\OVKTALOR\\Ovs";
const char kSettingsKey[] = "Software\\諾萬資訊\\VIVEDUR\\OVKTALOR\\Settings";
const char kDefaultPrimary[] = "127.0.0.1:9/OVSSvr";
// The feed is started with this key; the test expects it in the login frame and nowhere in the
// program's log.
const char kDemoKey[] = "KN-demo-4711";
const char kLoginCaption[] = "ZM遠見先機控制台登入";

void SetString(HKEY root, const char* key, const char* name, const std::string& value)
{
    HKEY h = NULL;
    // A failed assertion returns from this helper only, before the null handle is used; the caller
    // goes on.
    ASSERT_EQ(RegCreateKeyExA(root, key, 0, NULL, 0, KEY_WRITE, NULL, &h, NULL), ERROR_SUCCESS);
    // The size counts the terminating null that REG_SZ data needs: a 4-character value is written
    // as 5 bytes.
    RegSetValueExA(h, name, 0, REG_SZ, (const BYTE*)value.c_str(), (DWORD)value.size() + 1);
    RegCloseKey(h);
}

std::string GetString(HKEY root, const char* key, const char* name)
{
    char buf[4096] = {};
    DWORD n = sizeof(buf);
    // A missing value, another type and data longer than the buffer all give an empty string, so
    // callers cannot tell them apart.
    if (RegGetValueA(root, key, name, RRF_RT_REG_SZ, NULL, buf, &n) != ERROR_SUCCESS)
        return std::string();
    return buf;
}

// The process's dialog with the caption, or null.
HWND FindProcessDialog(DWORD pid, const char* caption)
{
    struct Find
    {
        DWORD pid;
        const char* caption;
        HWND found;
    } find = {pid, caption, NULL};
    // The lambda captures nothing, so that it converts to the plain callback pointer; its input
    // and result travel through `find`.
    EnumWindows(
        [](HWND h, LPARAM l) -> BOOL {
            Find* f = (Find*)l;
            DWORD owner = 0;
            GetWindowThreadProcessId(h, &owner);
            char cls[64] = {}, title[256] = {};
            GetClassNameA(h, cls, sizeof(cls));
            GetWindowTextA(h, title, sizeof(title));
            // "#32770" is the system's dialog window class, which keeps out another window of the
            // process with the same title.
            if (owner == f->pid && strcmp(cls, "#32770") == 0 && strcmp(title, f->caption) == 0)
            {
                f->found = h;
                return FALSE;
            }
            return TRUE;
        },
        (LPARAM)&find);
    return find.found;
}

HWND WaitForDialog(DWORD pid, const char* caption, DWORD ms)
{
    // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    for (DWORD start = GetTickCount(); GetTickCount() - start < ms; Sleep(50))
    {
        HWND h = FindProcessDialog(pid, caption);
        // A dialog exists before it is shown, so a hidden one is polled again.
        if (h != NULL && IsWindowVisible(h))
            return h;
    }
    return NULL;
}

std::string ControlText(HWND hDlg, int id)
{
    char buf[8192] = {};
    DWORD_PTR n = 0;
    // The system copies WM_GETTEXT text between processes, so a local buffer works. The timeout
    // keeps a hung program from blocking the test, and a control that has gone yields an empty
    // string.
    if (!SendMessageTimeoutA(GetDlgItem(hDlg, id), WM_GETTEXT, sizeof(buf), (LPARAM)buf, SMTO_ABORTIFHUNG, 2000, &n))
        return std::string();
    return std::string(buf, n);
}

void Type(HWND hDlg, int id, const char* text)
{
    // Sent, so the text is in place before the button press that follows.
    SendMessageA(GetDlgItem(hDlg, id), WM_SETTEXT, 0, (LPARAM)text);
}

void Press(HWND hDlg, int id)
{
    // Posted, because a sent command would not return until its handler did, and the test reads
    // the status box meanwhile.
    PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)GetDlgItem(hDlg, id));
}

// Each "hh:mm:ss text" line of a status box, without the stamp; empty when a line has none.
std::vector<std::string> StatusLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size())
    {
        size_t end = text.find("\r\n", pos);
        if (end == std::string::npos)
            end = text.size();
        const std::string line = text.substr(pos, end - pos);
        // "09:15:02 ok" passes and gives "ok" from index 9; a stamp with no text after it counts
        // as unstamped.
        const bool stamped = line.size() > 9 && isdigit((unsigned char)line[0]) && isdigit((unsigned char)line[1]) &&
                             line[2] == ':' && line[5] == ':' && line[8] == ' ';
        lines.push_back(stamped ? line.substr(9) : std::string());
        // For a last line without a line break this passes the end and stops the loop; a final
        // line break adds no empty line.
        pos = end + 2;
    }
    return lines;
}

class LoginDialogTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_feed.Start({"--cookie", kDemoKey}));
        std::vector<std::string> args = {
            "--server", "rt=127.0.0.1", "--server", "port=" + std::to_string(m_feed.PushPort()),
            "--server", "pull=" + m_feed.HttpHost(), "--server", "db=hist.local",
            "--list", "exch=1,2", "--list", "defexch=1", "--list", "defexchpush=1"};
        ASSERT_TRUE(m_login.Start("peers/login/login_peer.py", args));
        // Must come before Name is written, as it removes the whole key, including a Password left
        // by an earlier run.
        SHDeleteKeyA(HKEY_LOCAL_MACHINE, kSettingsKey);
        SetString(HKEY_LOCAL_MACHINE, kOvsKey, "Primary", m_login.HostPort() + "/OVSSvr");
        // A user name only: nothing to log in with silently.
        SetString(HKEY_LOCAL_MACHINE, kSettingsKey, "Name", StoredText("demo", false));
    }
    // GoogleTest calls this even after a fatal failure in SetUp, so a peer may not have been
    // started. Primary gets a fixed default, not the value it held before.
    void TearDown() override
    {
        SHDeleteKeyA(HKEY_LOCAL_MACHINE, kSettingsKey);
        SetString(HKEY_LOCAL_MACHINE, kOvsKey, "Primary", kDefaultPrimary);
        m_login.Stop();
        m_feed.Stop();
    }

    CFeedPeer m_feed;
    CPeerProcess m_login;
};

TEST_F(LoginDialogTest, ATypedLoginRefreshesConnectsAndClosesTheDialog)
{
    CInstalledProgram prog("ovkapp_loginhost.exe");
    HANDLE h = prog.Start();
    ASSERT_NE(h, nullptr);
    HWND hMgr = WaitForFrameMgr(h);
    ASSERT_NE(hMgr, nullptr) << prog.Log();
    const DWORD pid = prog.PidOf(h);
    HWND hDlg = WaitForDialog(pid, kLoginCaption, 30000);
    ASSERT_NE(hDlg, nullptr) << prog.Log();

    // The stored user is filled in; the password is typed.
    EXPECT_EQ("demo", ControlText(hDlg, 6510));
    EXPECT_EQ("登入", ControlText(hDlg, IDOK));
    EXPECT_EQ("離開", ControlText(hDlg, IDCANCEL));
    Type(hDlg, 6511, "demo123");
    Press(hDlg, IDOK);

    // The status box until the dialog closes.
    std::string status;
    for (DWORD start = GetTickCount(); IsWindow(hDlg) && GetTickCount() - start < 60000; Sleep(20))
    {
        const std::string now = ControlText(hDlg, 6516);
        // Keeps the longest text read: once the dialog is going, a read comes back empty and must
        // not replace it.
        if (now.size() > status.size())
            status = now;
    }
    ASSERT_FALSE(IsWindow(hDlg)) << status << "\n" << prog.Log();
    const std::vector<std::string> lines = StatusLines(status);
    // One address line plus the five expected below, hence the `i + 1`. The final connected
    // message is looked for in the log instead, since the dialog may close before the box is read
    // again.
    ASSERT_GE(lines.size(), 6u) << status;
    // Position 0 means the line starts with this text; whatever follows the address is left open.
    EXPECT_EQ(0u, lines[0].find("伺服器位址: 127.0.0.1")) << status;
    const std::vector<std::string> expected = {"檢查登入帳號及密碼......", "檢查登入成功", "更新系統設定中...",
                                               "系統設定更新完成", "連線即時資訊伺服器......"};
    for (size_t i = 0; i < expected.size(); i++)
        EXPECT_EQ(expected[i], lines[i + 1]) << status;
    std::string log = prog.Log();
    EXPECT_TRUE(InOrder(log, {"MgrOvs: start-up login through the dialog", "LoginDlg: shown",
                              "HandleConn: UserAction Mode", "LoginDlg: login result 0",
                              "SettingsRefresh: start, history server [hist.local]",
                              "SettingsRefresh: run completed, items done", "即時伺服器連線成功",
                              "LoginDlg: connected, closing"}))
        << log;
    // Counts every occurrence in the log, so a second refresh fails the test, which InOrder is not
    // asked to check.
    EXPECT_EQ(1, [&] {
        int n = 0;
        for (size_t at = log.find("SettingsRefresh: start"); at != std::string::npos;
             at = log.find("SettingsRefresh: start", at + 1))
            n++;
        return n;
    }());
    EXPECT_TRUE(InOrder(log, {"CovApp: init state 1", "CovApp: init state 2"})) << log;

    // The feed saw the login frame with the reply's key.
    ASSERT_TRUE(m_feed.WaitForState("logged_in", "1", 30000)) << prog.Log();
    FeedPeerRecord loginFrame;
    ASSERT_TRUE(m_feed.WaitForRecord({{"src", "push"}, {"cmd", "login"}}, 5000, &loginFrame));
    EXPECT_NE(loginFrame.Get("arg").find(kDemoKey), std::string::npos) << loginFrame.Get("arg");

    // The password is stored, protected: its Base64 text is not the clear one's.
    const std::string stored = GetString(HKEY_LOCAL_MACHINE, kSettingsKey, "Password");
    EXPECT_FALSE(stored.empty());
    EXPECT_NE(StoredText("demo123", false), stored);
    // Searches the decoded bytes, because Base64 would hide a clear password from a plain text
    // search.
    EXPECT_EQ(std::string::npos, BytesOfBase64(stored).find("demo123"));

    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
    // Read again after the program has ended, so that the checks cover what it logged while
    // closing.
    log = prog.Log();
    EXPECT_EQ(log.find(kDemoKey), std::string::npos);
    EXPECT_EQ(log.find("demo123"), std::string::npos);
}

} // namespace
