// The login-service edition of the program (no edition text) logs the stored user in through the
// login web-service peer at start: the reply's key, lists and servers reach the market-data
// object, which logs in to the feed peer with the key and subscribes the reply's push exchanges.
// Another program subscribes a symbol through the served market-data object and gets its quotes.
// With no stored password the same edition shows the login dialog at start, which logs in.
#include "FeedPeer.h"     // winsock2.h before windows.h

#include <gtest/gtest.h>

#include <windows.h>
#include <prsht.h>
#include <shlwapi.h>
#include <wincrypt.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "DownloadPeerControl.h"
#include "InstalledProgram.h"
#include "KNNoteWindow.h"
#include "KNProxyApi.h"
#include "PeerProcess.h"
#include "TestProgram.h"
#include "ProgramKeys.h"
#include "StoredProfileText.h"

namespace {

// The key the login peer hands its user "demo".
const char kDemoKey[] = "KN-demo-4711";

// The build's program registered as the local server of its objects, and the proxy/stub code of
// the market-data object's interfaces, as the installer does.
bool RegisterServers()
{
    return TestSupport::RunProgram(BinFolder() + "\\ovkTALOR.exe", "-RegServer", 30000) != -1 &&
           SUCCEEDED(TestSupport::RegisterServerDll(BinFolder() + "\\KNObjPS.dll"));
}

void StorePassword(const std::string& password)
{
    SetString(HKEY_LOCAL_MACHINE, kSettingsKey, "Password", StoredText(password, true));
}

// Pumps this thread's messages (the object's calls into this apartment need them) until a
// symbol change of `id` has arrived.
bool WaitForSymbolChange(const std::string& id, DWORD ms)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < ms;)
    {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
        for (const auto& note : KNNotes())
        {
            BYTE payload[KN_NOTIFY_PAYLOAD] = {};
            int code = -1;
            KNGetNotify((int)note.second, payload, &code);
            if (code == (int)note.first && code == KNN_SYMBOLCHANGE && id == (const char*)payload)
                return true;
        }
        KNNotes().clear();
        Sleep(50);
    }
    return false;
}

// The quote grids (controls 8050-8054) of a process's first main frame, in control order.
std::vector<HWND> QuoteGrids(DWORD pid)
{
    struct Found
    {
        std::vector<HWND> grids;
    } found;
    HWND hFrame = FindMainFrame(pid);
    if (hFrame == NULL)
        return {};
    EnumChildWindows(
        hFrame,
        [](HWND h, LPARAM l) -> BOOL {
            const int id = GetDlgCtrlID(h);
            if (id >= 8050 && id <= 8054 && IsWindowVisible(h))
                reinterpret_cast<Found*>(l)->grids.push_back(h);
            return TRUE;
        },
        (LPARAM)&found);
    return found.grids;
}

// The texts a grid painted, read through WM_GETTEXT from this process.
std::string GridText(HWND hGrid)
{
    char buf[8192] = {};
    DWORD_PTR n = 0;
    if (!SendMessageTimeoutA(hGrid, WM_GETTEXT, sizeof(buf), (LPARAM)buf, SMTO_ABORTIFHUNG, 2000, &n))
        return std::string();
    return std::string(buf, n);
}

// The lines of a text, split at `sep`.
std::vector<std::string> Lines(const std::string& text, const std::string& sep = "\n")
{
    std::vector<std::string> lines;
    size_t pos = 0;
    while (pos < text.size())
    {
        size_t end = text.find(sep, pos);
        if (end == std::string::npos)
            end = text.size();
        lines.push_back(text.substr(pos, end - pos));
        pos = end + sep.size();
    }
    return lines;
}

// The painted line of the row showing `id` in any grid; empty when none shows it.
std::string RowOf(const std::vector<HWND>& grids, const std::string& id)
{
    for (HWND h : grids)
        for (const std::string& line : Lines(GridText(h)))
            if (line.find("\t" + id) != std::string::npos)
                return line;
    return std::string();
}

// A price cell of the line in the range [lo, hi] (prices as the peer keeps them, in hundredths).
bool HasPriceIn(const std::string& line, double lo, double hi)
{
    size_t pos = 0;
    while ((pos = line.find('\t', pos)) != std::string::npos)
    {
        ++pos;
        const size_t end = line.find('\t', pos);
        const std::string cell = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        char* stop = nullptr;
        const double value = strtod(cell.c_str(), &stop);
        if (!cell.empty() && stop != nullptr && *stop == '\0' && cell.find('.') != std::string::npos &&
            value >= lo && value <= hi)
            return true;
    }
    return false;
}

// Polls the grids until the row of `id` satisfies `ok` or the time is up; the
// milliseconds it took, or -1.
template <class Pred>
long WaitForRow(DWORD pid, const std::string& id, DWORD ms, Pred ok, std::string* pLine = nullptr)
{
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms)
    {
        const std::string line = RowOf(QuoteGrids(pid), id);
        if (!line.empty() && ok(line))
        {
            if (pLine != nullptr)
                *pLine = line;
            return (long)(GetTickCount() - start);
        }
        Sleep(20);
    }
    return -1;
}

// The subscription texts the feed took, one a line.
std::string FeedRefs(CFeedPeer& feed)
{
    std::string refs;
    for (const FeedPeerRecord& r : feed.ReadRequests())
        if (r.Get("cmd") == "ref")
            refs += "[" + r.Get("arg") + "]\n";
    return refs;
}

class LoginServiceStartTest : public testing::Test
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
        SHDeleteKeyA(HKEY_LOCAL_MACHINE, kSettingsKey);
        SetString(HKEY_LOCAL_MACHINE, kOvsKey, "Primary", m_login.HostPort() + "/OVSSvr");
        SetString(HKEY_LOCAL_MACHINE, kSettingsKey, "Name", StoredText("demo", false));
        StorePassword("demo123");
    }
    void TearDown() override
    {
        SHDeleteKeyA(HKEY_LOCAL_MACHINE, kSettingsKey);
        SetString(HKEY_LOCAL_MACHINE, kOvsKey, "Primary", kDefaultPrimary);
        m_login.Stop();
        m_feed.Stop();
    }

    // The demo's installed copy (the list DEMO of three stocks, `home` the home page as the
    // demo's preparation names it) started and ready for commands: its process and manager
    // window; a fatal failure when it did not get there.
    void StartDemo(CInstalledProgram& prog, const std::string& home, HANDLE* ph, HWND* phMgr)
    {
        ASSERT_EQ(RunDemoSetup(prog.Dir(), "demo123", "2330.TW,2317.TW,1101.TW", home), 0);
        *ph = prog.Start();
        ASSERT_NE(*ph, nullptr);
        *phMgr = WaitForFrameMgr(*ph);
        ASSERT_NE(*phMgr, nullptr) << prog.Log();
        ASSERT_TRUE(WaitForText(prog, "CovApp: init state 2, commands ready", false, 60000)) << prog.Log();
    }

    CFeedPeer m_feed;
    CPeerProcess m_login;
};

TEST_F(LoginServiceStartTest, TheReplysKeyAndServersLogTheMarketDataInAndServeQuotes)
{
    CInstalledProgram prog("ovkapp_loginhost.exe");
    HANDLE h = prog.Start();
    ASSERT_NE(h, nullptr);
    HWND hMgr = WaitForFrameMgr(h);
    ASSERT_NE(hMgr, nullptr) << prog.Log();

    // The feed sees a login frame carrying the reply's key, then the push exchange of the reply.
    ASSERT_TRUE(m_feed.WaitForState("logged_in", "1", 30000)) << prog.Log();
    FeedPeerRecord loginFrame;
    ASSERT_TRUE(m_feed.WaitForRecord({{"src", "push"}, {"cmd", "login"}}, 60000, &loginFrame));
    EXPECT_NE(loginFrame.Get("arg").find(kDemoKey), std::string::npos) << loginFrame.Get("arg");
    EXPECT_TRUE(m_feed.WaitForRecord({{"src", "push"}, {"cmd", "ref"}, {"arg", "1| "}}, 60000)) << prog.Log();

    std::string log = prog.Log();
    EXPECT_TRUE(InOrder(log, {"MgrOvs: start-up login of demo", "HandleConn: Silence Mode",
                              "MgrOvs: KNSetAuth Exch:1,2 News:CNA App:ovkTALOR,DIRUVO",
                              "MgrKn SetPullFreq 1 30", "MgrOvs: logged in, market data Connect(TRUE, 3)"}));
    // The silent login holds the frame's commands until the market data is up, then frees them.
    // (The program reads its state again on the login service's notice of state 1; that notice
    // comes when it comes, possibly after the market data is up, so the read may find state 2.)
    ASSERT_TRUE(WaitForText(prog, "CovApp: init state 2, commands ready")) << prog.Log();
    log = prog.Log();
    EXPECT_TRUE(InOrder(log, {"CovApp: init state 0, commands held", "HandleConn: Silence Mode",
                              "MgrOvs: market data up, start-up ready", "CovApp: init state 2, commands ready"}))
        << log;
    EXPECT_GT(log.find("commands ready"), log.find("MgrOvs: market data up, start-up ready")) << log;

    // Another program reaches the market-data object by its ProgID in the running program and
    // subscribes 2330; the feed's trade of it arrives there.
    ASSERT_TRUE(RegisterServers());
    HWND hWnd = KNNoteWindow();
    KNSetServerWait(30000);
    ASSERT_EQ(KNSInit(hWnd, 0, "DIRUVO", "KNObj.ApplicationTLR", 3), 1);
    const unsigned long key = KNAddQuote("2330", 0);
    EXPECT_NE(key, 0u);
    EXPECT_TRUE(m_feed.WaitForRecord({{"src", "push"}, {"cmd", "ref"}, {"arg", " |2330.1"}}, 60000));
    std::string body = "0|6^108500|7^109000";
    ASSERT_GT(m_feed.PushMessage("symbol", "msg=03&exch=1&stype=1&symbol=2330&readable=1&body=" +
                                               CFeedPeer::Escape(body)),
              0);
    EXPECT_TRUE(WaitForSymbolChange("2330.TW", 20000));
    KNRemoveQuote(key, 0);
    KNSFini();
    DestroyWindow(hWnd);

    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
    EXPECT_TRUE(m_feed.WaitForRecord({{"src", "close"}, {"by", "client"}}, 60000));
    // The key and password never reach the log.
    log = prog.Log();
    EXPECT_EQ(log.find(kDemoKey), std::string::npos);
    EXPECT_EQ(log.find("demo123"), std::string::npos);
}

// The demo's start page: the stored login, the list DEMO of the demo market and a quote-table
// page as the start page. The table shows the peer's prices and a trade the peer plays reaches
// its row within a second. The cell subscribes its rows before the market data is connected:
// the feed provider keeps them and sends them once the feed has taken the login. The volumes
// show once the login has named the allowed exchanges (the demo login allows 1 and 2).
TEST_F(LoginServiceStartTest, TheDemoPageShowsThePeersPricesAndEachTradeWithinASecond)
{
    CInstalledProgram prog("ovkapp_loginhost.exe");
    HANDLE h = NULL;
    HWND hMgr = NULL;
    ASSERT_NO_FATAL_FAILURE(StartDemo(prog, std::string(), &h, &hMgr));
    const DWORD pid = prog.PidOf(h);
    // The demo's wait sees the page ready: logged in, every row painted with its quote.
    std::string ready;
    EXPECT_EQ(RunDemoReady("quote", 60, &ready), 0) << ready;

    // 2330's row shows a price near the peer's previous close of 1085.00.
    std::string line;
    ASSERT_GE(WaitForRow(pid, "2330", 30000, [](const std::string& l) { return HasPriceIn(l, 900.0, 1300.0); },
                         &line),
              0)
        << "row: " << RowOf(QuoteGrids(pid), "2330") << "\nfeed refs:\n" << FeedRefs(m_feed) << prog.Log();
    ASSERT_GE(WaitForRow(pid, "2317", 10000, [](const std::string& l) { return HasPriceIn(l, 150.0, 260.0); }), 0)
        << RowOf(QuoteGrids(pid), "2317");
    // The volume columns show their values whole: no "--" of a refused exchange, nothing cut.
    ASSERT_GE(WaitForRow(pid, "2330", 20000,
                         [](const std::string& l) {
                             return l.find("\t--") == std::string::npos && l.find("...") == std::string::npos;
                         }),
              0)
        << RowOf(QuoteGrids(pid), "2330") << prog.Log();

    // Each trade (a new total volume at least) changes the row within a second.
    for (int i = 0; i < 3; ++i)
    {
        const std::string before = RowOf(QuoteGrids(pid), "2330");
        ASSERT_GT(m_feed.PushMessage("ticks", "symbol=2330&exch=1"), 0);
        const long ms = WaitForRow(pid, "2330", 5000, [&](const std::string& l) { return l != before; }, &line);
        EXPECT_GE(ms, 0) << before;
        EXPECT_LE(ms, 1000) << before << " -> " << line;
    }

    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
}

// The pane-setup wizard's sheet a process shows (a visible window with the wizard's Finish
// button); null when none.
HWND WizardSheet(DWORD pid)
{
    struct Found
    {
        DWORD pid;
        HWND hSheet;
    } found = {pid, NULL};
    EnumWindows(
        [](HWND h, LPARAM l) -> BOOL {
            Found* f = reinterpret_cast<Found*>(l);
            DWORD owner = 0;
            GetWindowThreadProcessId(h, &owner);
            if (owner != f->pid || !IsWindowVisible(h) || GetDlgItem(h, ID_WIZFINISH) == NULL)
                return TRUE;
            f->hSheet = h;
            return FALSE;
        },
        (LPARAM)&found);
    return found.hSheet;
}

// The demo's wizard run: once the quote table is ready, the wait opens the setup wizard of the
// table's pane through the frame's command and goes on with Next to the quote table kind's
// columns page, which shows the pane's column set and number of grids; the table goes on showing
// its quotes behind it. Cancelled, the wizard leaves the pane as it was.
TEST_F(LoginServiceStartTest, TheDemoWizardWaitOpensThePanesWizardOnTheQuoteTableColumnsPage)
{
    CInstalledProgram prog("ovkapp_loginhost.exe");
    HANDLE h = NULL;
    HWND hMgr = NULL;
    ASSERT_NO_FATAL_FAILURE(StartDemo(prog, std::string(), &h, &hMgr));
    const DWORD pid = prog.PidOf(h);
    EXPECT_EQ(WizardSheet(pid), nullptr);
    std::string ready;
    ASSERT_EQ(RunDemoReady("wizard", 60, &ready), 0) << ready << prog.Log();

    const HWND hSheet = WizardSheet(pid);
    ASSERT_NE(hSheet, nullptr);
    DWORD_PTR page = 0;
    ASSERT_TRUE(SendMessageTimeoutA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0, SMTO_ABORTIFHUNG, 5000, &page));
    const HWND hPage = (HWND)page;
    ASSERT_NE(hPage, nullptr);
    EXPECT_EQ(GridText(GetDlgItem(hPage, 1241)), "報價");
    EXPECT_EQ(GridText(GetDlgItem(hPage, 1243)), "1");
    // The table behind fills in as the feed's quotes come.
    EXPECT_GE(WaitForRow(pid, "2330", 30000, [](const std::string&) { return true; }), 0);

    ASSERT_TRUE(PostMessageA(hSheet, PSM_PRESSBUTTON, PSBTN_CANCEL, 0));
    const DWORD start = GetTickCount();
    while (IsWindow(hSheet) && GetTickCount() - start < 60000)
        Sleep(50);
    EXPECT_FALSE(IsWindow(hSheet));
    EXPECT_EQ(QuoteGrids(pid).size(), 1u);
    // The pane repaints as the sheet goes: its row is read once painted again.
    EXPECT_GE(WaitForRow(pid, "2330", 30000, [](const std::string&) { return true; }), 0);

    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
}

// The visible windows of a process's first main frame with control id `id` whose painted text
// is not empty, in window order.
std::vector<HWND> PaintedWindows(DWORD pid, int id)
{
    struct Found
    {
        int id;
        std::vector<HWND> wnds;
    } found = {id, {}};
    HWND hFrame = FindMainFrame(pid);
    if (hFrame == NULL)
        return {};
    EnumChildWindows(
        hFrame,
        [](HWND h, LPARAM l) -> BOOL {
            Found* f = reinterpret_cast<Found*>(l);
            if (GetDlgCtrlID(h) == f->id && IsWindowVisible(h))
                f->wnds.push_back(h);
            return TRUE;
        },
        (LPARAM)&found);
    std::vector<HWND> painted;
    for (HWND h : found.wnds)
        if (!GridText(h).empty())
            painted.push_back(h);
    return painted;
}

// The value painted after a caption in the quote detail's texts; empty when none.
std::string ValueAfter(const std::string& text, const std::string& caption)
{
    const std::vector<std::string> lines = Lines(text);
    for (size_t i = 0; i + 1 < lines.size(); ++i)
        if (lines[i] == caption)
            return lines[i + 1];
    return std::string();
}

bool IsPrice(const std::string& s, double lo, double hi)
{
    char* stop = nullptr;
    const double v = strtod(s.c_str(), &stop);
    return !s.empty() && stop != nullptr && *stop == '\0' && s.find('.') != std::string::npos && v >= lo && v <= hi;
}

// The demo's second page, the symbol-detail pane of 2330 (quote detail, sub-window 2, control
// id 2; trade list, sub-window 3, control id 3), as the home page: the quote detail shows the
// peer's last price, and each trade the peer plays changes the quote detail's texts and the trade
// list's. (The trade rows' texts are not compared: the peer, not playing here, numbers a pushed
// trade past the trades it holds, so the list's earlier rows come back empty.)
TEST_F(LoginServiceStartTest, TheDemoDetailPageFollowsThePeersTradesInQuoteDetailAndTradeList)
{
    CInstalledProgram prog("ovkapp_loginhost.exe");
    HANDLE h = NULL;
    HWND hMgr = NULL;
    ASSERT_NO_FATAL_FAILURE(StartDemo(prog, "detail", &h, &hMgr));
    const DWORD pid = prog.PidOf(h);
    const std::string kLast = "成交";
    // The demo's wait sees the page ready: logged in, the last price and a trade painted.
    std::string ready;
    EXPECT_EQ(RunDemoReady("detail", 60, &ready), 0) << ready;

    // The quote detail paints the last price near the peer's previous close of 1085.00.
    HWND hQuote = NULL, hTrades = NULL;
    std::string quote;
    for (DWORD start = GetTickCount(); GetTickCount() - start < 30000 && hQuote == NULL; Sleep(50))
        for (HWND w : PaintedWindows(pid, 2))
            if (IsPrice(ValueAfter(GridText(w), kLast), 900.0, 1300.0))
            {
                hQuote = w;
                quote = GridText(w);
            }
    if (hQuote == NULL)
        for (HWND w : PaintedWindows(pid, 2))
            ADD_FAILURE() << "painted:\n" << GridText(w);
    ASSERT_NE(hQuote, nullptr) << prog.Log();
    const std::vector<HWND> lists = PaintedWindows(pid, 3);
    for (HWND w : lists)
        if (GetParent(w) == GetParent(hQuote))
            hTrades = w;
    ASSERT_NE(hTrades, nullptr) << "trade lists: " << lists.size();

    // Each trade changes the last price's cell or the trade list, and the trade list then holds
    // the quote detail's last price.
    for (int i = 0; i < 3; ++i)
    {
        const std::string quoteBefore = GridText(hQuote);
        const std::string tradesBefore = GridText(hTrades);
        ASSERT_GT(m_feed.PushMessage("ticks", "symbol=2330&exch=1"), 0);
        std::string trades;
        const DWORD start = GetTickCount();
        bool bChanged = false;
        while (!bChanged && GetTickCount() - start < 5000)
        {
            Sleep(20);
            trades = GridText(hTrades);
            quote = GridText(hQuote);
            bChanged = trades != tradesBefore && quote != quoteBefore;
        }
        ASSERT_TRUE(bChanged) << "quote:\n" << quote << "\ntrades:\n" << trades;
        const std::string last = ValueAfter(quote, kLast);
        EXPECT_TRUE(IsPrice(last, 900.0, 1300.0)) << quote;
    }

    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
}

// The login dialog at start.
const char kLoginCaption[] = "ZM遠見先機控制台登入";

std::string ReadString(HKEY root, const char* key, const char* name)
{
    char buf[4096] = {};
    DWORD n = sizeof(buf);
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
    EnumWindows(
        [](HWND h, LPARAM l) -> BOOL {
            Find* f = (Find*)l;
            DWORD owner = 0;
            GetWindowThreadProcessId(h, &owner);
            char cls[64] = {}, title[256] = {};
            GetClassNameA(h, cls, sizeof(cls));
            GetWindowTextA(h, title, sizeof(title));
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
    for (DWORD start = GetTickCount(); GetTickCount() - start < ms; Sleep(50))
    {
        HWND h = FindProcessDialog(pid, caption);
        if (h != NULL && IsWindowVisible(h))
            return h;
    }
    return NULL;
}

// Each "hh:mm:ss text" line of a status box, without the stamp; empty when a line has none.
std::vector<std::string> StatusLines(const std::string& text)
{
    std::vector<std::string> lines;
    for (const std::string& line : Lines(text, "\r\n"))
    {
        const bool stamped = line.size() > 9 && isdigit((unsigned char)line[0]) && isdigit((unsigned char)line[1]) &&
                             line[2] == ':' && line[5] == ':' && line[8] == ' ';
        lines.push_back(stamped ? line.substr(9) : std::string());
    }
    return lines;
}

// With a user name stored and no password, the login-service edition shows the login dialog at
// start: a user types the password and presses OK; the dialog logs in at the login peer,
// refreshes the settings once, connects the market data to the feed peer and closes.
class LoginDialogTest : public LoginServiceStartTest
{
protected:
    void SetUp() override
    {
        LoginServiceStartTest::SetUp();
        HKEY h = NULL;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_WRITE, &h) == ERROR_SUCCESS)
        {
            RegDeleteValueA(h, "Password");
            RegCloseKey(h);
        }
    }
};

TEST_F(LoginDialogTest, ATypedLoginRefreshesConnectsAndClosesTheDialog)
{
    CInstalledProgram prog("ovkapp_loginhost.exe");
    HANDLE h = prog.Start();
    ASSERT_NE(h, nullptr);
    HWND hMgr = WaitForFrameMgr(h);
    ASSERT_NE(hMgr, nullptr) << prog.Log();
    const DWORD pid = prog.PidOf(h);
    HWND hDlg = WaitForDialog(pid, kLoginCaption, 120000);
    ASSERT_NE(hDlg, nullptr) << prog.Log();

    // The stored user is filled in; the password is typed.
    EXPECT_EQ("demo", DialogItemText(hDlg, 6510));
    EXPECT_EQ("登入", DialogItemText(hDlg, IDOK));
    EXPECT_EQ("離開", DialogItemText(hDlg, IDCANCEL));
    TypeIntoDialog(hDlg, 6511, "demo123");
    PressDialogButton(hDlg, IDOK);

    // The status box until the dialog closes.
    std::string status;
    for (DWORD start = GetTickCount(); IsWindow(hDlg) && GetTickCount() - start < 60000; Sleep(20))
    {
        const std::string now = DialogItemText(hDlg, 6516);
        if (now.size() > status.size())
            status = now;
    }
    ASSERT_FALSE(IsWindow(hDlg)) << status << "\n" << prog.Log();
    // Every status line is logged as it is shown: the log holds them all, the box showed them
    // in the same order up to the moment it was last read.
    std::string log = prog.Log();
    const std::vector<std::string> expected = {"伺服器位址: 127.0.0.1", "檢查登入帳號及密碼......", "檢查登入成功",
                                               "更新系統設定中...", "系統設定更新完成", "連線即時資訊伺服器......",
                                               "即時伺服器連線成功"};
    std::vector<std::string> logged;
    for (const std::string& line : Lines(log, "\n"))
    {
        const size_t at = line.find("LoginDlg: ");
        if (at == std::string::npos)
            continue;
        std::string text = line.substr(at + 10);
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (text == "shown" || text.compare(0, 12, "login result") == 0 || text == "connected, closing")
            continue;
        logged.push_back(text);
    }
    ASSERT_EQ(logged.size(), expected.size()) << log;
    for (size_t i = 0; i < expected.size(); i++)
        EXPECT_EQ(0u, logged[i].find(expected[i])) << log;
    const std::vector<std::string> lines = StatusLines(status);
    ASSERT_GE(lines.size(), 1u) << status;
    ASSERT_LE(lines.size(), logged.size()) << status;
    for (size_t i = 0; i < lines.size(); i++)
        EXPECT_EQ(logged[i], lines[i]) << status;
    EXPECT_TRUE(InOrder(log, {"MgrOvs: start-up login through the dialog", "LoginDlg: shown",
                              "HandleConn: UserAction Mode", "LoginDlg: login result 0",
                              "SettingsRefresh: start, history server [hist.local]",
                              "SettingsRefresh: run completed, items done", "即時伺服器連線成功",
                              "LoginDlg: connected, closing"}))
        << log;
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
    ASSERT_TRUE(m_feed.WaitForRecord({{"src", "push"}, {"cmd", "login"}}, 60000, &loginFrame));
    EXPECT_NE(loginFrame.Get("arg").find(kDemoKey), std::string::npos) << loginFrame.Get("arg");

    // The password is stored, protected: its Base64 text is not the clear one's.
    const std::string stored = ReadString(HKEY_LOCAL_MACHINE, kSettingsKey, "Password");
    EXPECT_FALSE(stored.empty());
    EXPECT_NE(StoredText("demo123", false), stored);
    EXPECT_EQ(std::string::npos, BytesOfBase64(stored).find("demo123"));

    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
    log = prog.Log();
    EXPECT_EQ(log.find(kDemoKey), std::string::npos);
    EXPECT_EQ(log.find("demo123"), std::string::npos);
}

// The clear text of a secret the profile stored (Base64 of CryptProtectData); empty when it
// cannot be read.
std::string UnprotectStored(const std::string& stored)
{
    std::string bytes = BytesOfBase64(stored);
    DATA_BLOB in = {(DWORD)bytes.size(), (BYTE*)bytes.data()};
    DATA_BLOB out = {0, NULL};
    if (!CryptUnprotectData(&in, NULL, NULL, NULL, NULL, CRYPTPROTECT_UI_FORBIDDEN, &out))
        return std::string();
    std::string text((const char*)out.pbData, out.cbData);
    LocalFree(out.pbData);
    return text;
}

// A field of a recorded peer request line ("\tkey=value\t..."); empty when missing.
// The stored password as it stands once it unprotects to `expected`, or after `ms` as it is
// (the program saves it after its dialog has gone).
std::string WaitForStoredPassword(const char* key, const std::string& expected, DWORD ms)
{
    const DWORD start = GetTickCount();
    std::string stored = ReadString(HKEY_LOCAL_MACHINE, key, "Password");
    while (UnprotectStored(stored) != expected && GetTickCount() - start < ms)
    {
        Sleep(20);
        stored = ReadString(HKEY_LOCAL_MACHINE, key, "Password");
    }
    return stored;
}

std::string FieldOf(const std::string& line, const std::string& key)
{
    const size_t at = line.find("\t" + key + "=");
    if (at == std::string::npos)
        return std::string();
    const size_t from = at + key.size() + 2;
    return line.substr(from, line.find('\t', from) - from);
}

bool WaitGone(HWND hWnd, DWORD ms)
{
    for (DWORD start = GetTickCount(); IsWindow(hWnd) && GetTickCount() - start < ms; Sleep(20))
    {
    }
    return !IsWindow(hWnd);
}

// After the stored login the manager window's command 1930 ("更改密碼...") opens the
// change-password dialog; the password typed there reaches the login peer protected in the
// request, and the new one is stored protected. A change the service refuses shows the
// service's own text, keeps the dialog open and leaves the stored password as it was.
TEST_F(LoginServiceStartTest, ThePasswordChangesThroughTheLoginServiceAndIsStoredProtected)
{
    const char kChangeCaption[] = "更改密碼";
    CInstalledProgram prog("ovkapp_loginhost.exe");
    HANDLE h = prog.Start();
    ASSERT_NE(h, nullptr);
    HWND hMgr = WaitForFrameMgr(h);
    ASSERT_NE(hMgr, nullptr) << prog.Log();
    const DWORD pid = prog.PidOf(h);
    ASSERT_TRUE(WaitForText(prog, "CovApp: init state 2, commands ready", false, 60000)) << prog.Log();

    PostMessageA(hMgr, WM_COMMAND, 1930, 0);
    HWND hDlg = WaitForDialog(pid, kChangeCaption, 120000);
    ASSERT_NE(hDlg, nullptr) << prog.Log();
    EXPECT_EQ("demo", DialogItemText(hDlg, 6510));
    TypeIntoDialog(hDlg, 6511, " demo123 ");
    TypeIntoDialog(hDlg, 6512, "n3w-pass");
    TypeIntoDialog(hDlg, 6513, "n3w-pass");
    PressDialogButton(hDlg, IDOK);
    ASSERT_TRUE(WaitGone(hDlg, 30000)) << prog.Boxes() << prog.Log();
    EXPECT_NE(prog.Boxes().find("密碼變更成功"), std::string::npos) << prog.Boxes();

    // The peer decrypted both passwords from the request, where neither stands in clear.
    std::vector<std::string> changes = PeerRequestsOf(m_login, "ChangePassword.aspx");
    ASSERT_EQ(1u, changes.size());
    EXPECT_EQ("demo", FieldOf(changes[0], "a"));
    EXPECT_EQ("demo123", FieldOf(changes[0], "old"));
    EXPECT_EQ("n3w-pass", FieldOf(changes[0], "new"));
    for (const char* key : {"b", "c"})
    {
        const std::string sent = FieldOf(changes[0], key);
        EXPECT_FALSE(sent.empty()) << key;
        EXPECT_EQ(std::string::npos, sent.find("demo123")) << key;
        EXPECT_EQ(std::string::npos, sent.find("n3w-pass")) << key;
    }
    // Stored protected: its Base64 bytes do not hold it; unprotected it is the new one.
    const std::string stored = WaitForStoredPassword(kSettingsKey, "n3w-pass", 10000);
    EXPECT_EQ("n3w-pass", UnprotectStored(stored));
    EXPECT_EQ(std::string::npos, BytesOfBase64(stored).find("n3w-pass"));

    // The service's password changed behind the program's back: the next change is refused.
    ASSERT_EQ("ok", DownloadPeerControl(m_login, "user?name=demo&password=elsewhere"));
    PostMessageA(hMgr, WM_COMMAND, 1930, 0);
    hDlg = WaitForDialog(pid, kChangeCaption, 120000);
    ASSERT_NE(hDlg, nullptr) << prog.Log();
    TypeIntoDialog(hDlg, 6511, "n3w-pass");
    TypeIntoDialog(hDlg, 6512, "an0ther");
    TypeIntoDialog(hDlg, 6513, "an0ther");
    PressDialogButton(hDlg, IDOK);
    ASSERT_TRUE(WaitForText(prog, "wrong password", true, 60000)) << prog.Boxes() << prog.Log();
    EXPECT_TRUE(IsWindow(hDlg));
    EXPECT_EQ(std::string::npos, prog.Boxes().find("密碼變更失敗")) << prog.Boxes();
    changes = PeerRequestsOf(m_login, "ChangePassword.aspx");
    ASSERT_EQ(2u, changes.size());
    EXPECT_EQ("an0ther", FieldOf(changes[1], "new"));
    EXPECT_EQ(stored, ReadString(HKEY_LOCAL_MACHINE, kSettingsKey, "Password"));
    PressDialogButton(hDlg, IDCANCEL);
    EXPECT_TRUE(WaitGone(hDlg, 20000));
    EXPECT_EQ(stored, ReadString(HKEY_LOCAL_MACHINE, kSettingsKey, "Password"));

    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
    const std::string log = prog.Log();
    for (const char* secret : {"demo123", "n3w-pass", "an0ther"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

} // namespace
