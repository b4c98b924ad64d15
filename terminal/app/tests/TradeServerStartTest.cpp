// The shipped edition (edition text "TALOR") logs in through the broker's trading server: the
// broker peer answers the trading layer's login, logout and password pages, its login answer
// names the feed peer and the market-data key, and the login peer answers the session checks of
// the login service, which takes the trade login's reply. The trade services, their accounts,
// status and the application message of the trade state are read from the running program's
// login service by this process, as another program of the family reads them.
#include "FeedPeer.h"     // winsock2.h before windows.h

#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>
#include <shlwapi.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <OVSProxyApi.h>

#include "BrokerPeer.h"
#include "DownloadPeerControl.h"
#include "InstalledProgram.h"
#include "KNNoteWindow.h"
#include "KNProxyApi.h"
#include "PeerProcess.h"
#include "StoredProfileText.h"
#include "TestProgram.h"

namespace {

const char kTradeStartOvsKey[] = "Software\\諾萬資訊\\VIVEDUR\\OVKTALOR\\Ovs";
const char kTradeStartSettingsKey[] = "Software\\諾萬資訊\\VIVEDUR\\OVKTALOR\\Settings";
const char kTradeStartDefaultPrimary[] = "127.0.0.1:9/OVSSvr";
// What the broker's login hands out, and the user's trading password.
const char kTradeStartKey[] = "QK-trade-5150";
const char kTradeStartSession[] = "SK-trade-7781";
const char kTradeStartPassword[] = "pw-7319";
const char kTradeStartAccount[] = "98010001234";
// The message server the account's reports come from.
const char kTradeStartReportServer[] = "RPT1";
const char kTradeStartTradeID[] = "A123456789";
const char kTradeStartNotesApp[] = "TradeStartTest";
// The user's second account.
const char kTradeStartSecondAccount[] = "98010005678";
// The user's futures account.
const char kTradeStartFuturesAccount[] = "F980100077";
// Where the main window keeps the pending-order store's document.
const char kTradeStartPropKey[] = "Software\\諾萬資訊\\VIVEDUR\\OVKTALOR\\1\\TradeAppProp";

bool TradeStartRegisterServers()
{
    return TestSupport::RunProgram(BinFolder() + "\\ovkTALOR.exe", "-RegServer", 30000) != -1 &&
           SUCCEEDED(TestSupport::RegisterServerDll(BinFolder() + "\\KNObjPS.dll"));
}

void TradeStartSetString(const char* key, const char* name, const std::string& value)
{
    HKEY h = NULL;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, NULL, 0, KEY_WRITE, NULL, &h, NULL), ERROR_SUCCESS);
    RegSetValueExA(h, name, 0, REG_SZ, (const BYTE*)value.c_str(), (DWORD)value.size() + 1);
    RegCloseKey(h);
}

void TradeStartSetInt(const char* key, const char* name, DWORD value)
{
    HKEY h = NULL;
    ASSERT_EQ(RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, NULL, 0, KEY_WRITE, NULL, &h, NULL), ERROR_SUCCESS);
    RegSetValueExA(h, name, 0, REG_DWORD, (const BYTE*)&value, sizeof(value));
    RegCloseKey(h);
}

// The application messages of the login service (kind 3: type at 72, text at 76) that reach
// this process, as "type text".
std::vector<std::string>& TradeStartAppMessages()
{
    static std::vector<std::string> messages;
    return messages;
}

LRESULT CALLBACK TradeStartNoteProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == 1134)
    {
        BYTE payload[512] = {};
        int kind = -1;
        OVSGetNotify((int)lParam, payload, &kind);
        if (kind == 3 && (int)wParam == 3)
        {
            INT32 type = 0;
            memcpy(&type, payload + 72, sizeof(type));
            char text[512 - 76 + 1] = {};
            memcpy(text, payload + 76, sizeof(text) - 1);
            TradeStartAppMessages().push_back(std::to_string(type) + " " + text);
        }
        return 0;
    }
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

HWND TradeStartNoteWindow()
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = TradeStartNoteProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "TradeStartTestNotes";
    RegisterClassA(&wc);
    return CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

void TradeStartPump()
{
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
}

// Pumps until the application message has arrived or the time is up.
bool TradeStartWaitForAppMessage(const std::string& message, DWORD ms)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < ms; Sleep(20))
    {
        TradeStartPump();
        for (const std::string& m : TradeStartAppMessages())
            if (m == message)
                return true;
    }
    return false;
}

std::string TradeStartAppMessageList()
{
    std::string all;
    for (const std::string& m : TradeStartAppMessages())
        all += "[" + m + "]";
    return all;
}

// Pumps until the login service reports the status of the trade service, or the time is up.
bool TradeStartWaitForStatus(const char* id, int status, DWORD ms)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < ms; Sleep(20))
    {
        TradeStartPump();
        if (OVSGetTSStatus(id) == status)
            return true;
    }
    return false;
}

// A dialog of the process that holds a control of this id, or null.
HWND TradeStartFindDialog(DWORD pid, int controlId)
{
    struct Find
    {
        DWORD pid;
        int id;
        HWND found;
    } find = {pid, controlId, NULL};
    EnumWindows(
        [](HWND h, LPARAM l) -> BOOL {
            Find* f = (Find*)l;
            DWORD owner = 0;
            GetWindowThreadProcessId(h, &owner);
            char cls[64] = {};
            GetClassNameA(h, cls, sizeof(cls));
            if (owner == f->pid && strcmp(cls, "#32770") == 0 && IsWindowVisible(h) && GetDlgItem(h, f->id) != NULL)
            {
                f->found = h;
                return FALSE;
            }
            return TRUE;
        },
        (LPARAM)&find);
    return find.found;
}

HWND TradeStartWaitForDialog(DWORD pid, int controlId, DWORD ms)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < ms; Sleep(50))
    {
        HWND h = TradeStartFindDialog(pid, controlId);
        if (h != NULL)
            return h;
    }
    return NULL;
}

// Waits until the dialog's control shows the text somewhere.
bool TradeStartWaitForControlText(HWND hDlg, int id, const std::string& text, DWORD ms)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < ms; Sleep(20))
        if (DialogItemText(hDlg, id).find(text) != std::string::npos)
            return true;
    return false;
}

bool TradeStartWaitGone(HWND hWnd, DWORD ms)
{
    for (DWORD start = GetTickCount(); IsWindow(hWnd) && GetTickCount() - start < ms; Sleep(20))
    {
    }
    return !IsWindow(hWnd);
}

// The broker peer's records of a trading-layer page, in arrival order.
std::vector<BrokerPeerRecord> TradeStartPages(CBrokerPeer& broker, const std::string& page)
{
    std::vector<BrokerPeerRecord> found;
    for (const BrokerPeerRecord& r : broker.Requests())
        if (r.Page() == page)
            found.push_back(r);
    return found;
}

bool TradeStartWaitForPage(CBrokerPeer& broker, const std::string& page, size_t count, DWORD ms)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < ms; Sleep(50))
        if (TradeStartPages(broker, page).size() >= count)
            return true;
    return false;
}

// Pumps until a symbol change of `id` from the market-data object has arrived.
bool TradeStartWaitForSymbolChange(const std::string& id, DWORD ms)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < ms;)
    {
        TradeStartPump();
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

// Pumps this thread's messages until the condition holds or the time is up.
template <class Pred>
bool TradeStartPumpUntil(Pred done, DWORD ms)
{
    for (DWORD start = GetTickCount();;)
    {
        if (done())
            return true;
        if (GetTickCount() - start >= ms)
            return false;
        TradeStartPump();
        Sleep(50);
    }
}

// Calls an automation member by name with text arguments; its result.
bool TradeStartInvoke(IDispatch* pDisp, const wchar_t* pszName, const std::vector<std::string>& args, VARIANT* pResult)
{
    LPOLESTR name = const_cast<LPOLESTR>(pszName);
    DISPID id = 0;
    if (FAILED(pDisp->GetIDsOfNames(IID_NULL, &name, 1, LOCALE_USER_DEFAULT, &id)))
        return false;
    std::vector<VARIANT> vars(args.size());
    for (size_t i = 0; i < args.size(); ++i)
    {
        const std::string& text = args[args.size() - 1 - i];     // last first
        std::wstring wide(text.size() + 1, L'\0');
        const int n = MultiByteToWideChar(CP_ACP, 0, text.c_str(), (int)text.size(), &wide[0], (int)wide.size());
        VariantInit(&vars[i]);
        vars[i].vt = VT_BSTR;
        vars[i].bstrVal = SysAllocStringLen(wide.c_str(), (UINT)n);
    }
    DISPPARAMS params = {vars.empty() ? NULL : vars.data(), NULL, (UINT)vars.size(), 0};
    VariantInit(pResult);
    HRESULT hr = pDisp->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, pResult, NULL, NULL);
    for (VARIANT& v : vars)
        VariantClear(&v);
    return SUCCEEDED(hr);
}

// The long a member gives, -1 on failure.
long TradeStartCallLong(IDispatch* pDisp, const wchar_t* pszName, const std::vector<std::string>& args)
{
    VARIANT result;
    long value = TradeStartInvoke(pDisp, pszName, args, &result) && result.vt == VT_I4 ? result.lVal : -1;
    VariantClear(&result);
    return value;
}

// The text a member gives, "<failed>" on failure.
std::string TradeStartCallText(IDispatch* pDisp, const wchar_t* pszName, const std::vector<std::string>& args)
{
    VARIANT result;
    std::string text = "<failed>";
    if (TradeStartInvoke(pDisp, pszName, args, &result) && result.vt == VT_BSTR)
    {
        const UINT n = SysStringLen(result.bstrVal);
        text.assign(n * 2 + 1, '\0');
        const int m = WideCharToMultiByte(CP_ACP, 0, result.bstrVal, (int)n, &text[0], (int)text.size(), NULL, NULL);
        text.resize(m > 0 ? (size_t)m : 0);
    }
    VariantClear(&result);
    return text;
}

// The pending-order store's document as the main window keeps it; empty when there is none.
std::string TradeStartStoredOrders()
{
    HKEY h = NULL;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kTradeStartPropKey, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return std::string();
    DWORD type = 0, size = 0;
    std::string text;
    if (RegQueryValueExA(h, "Property", NULL, &type, NULL, &size) == ERROR_SUCCESS && type == REG_SZ && size > 0)
    {
        text.assign(size, '\0');
        RegQueryValueExA(h, "Property", NULL, &type, (BYTE*)&text[0], &size);
        text.resize(strlen(text.c_str()));
    }
    RegCloseKey(h);
    return text;
}

// The attribute's value inside one element's text ("" when it has none).
std::string TradeStartAttribute(const std::string& element, const std::string& name)
{
    for (const char quote : {'"', '\''})
    {
        const std::string start = " " + name + "=" + quote;
        const size_t at = element.find(start);
        if (at != std::string::npos)
        {
            const size_t from = at + start.size();
            return element.substr(from, element.find(quote, from) - from);
        }
    }
    return std::string();
}

// The stored orders of the securities batch view (group 500's view 1), in row order:
// "account symbol side volume" each.
std::vector<std::string> TradeStartBatchOrders(const std::string& document)
{
    std::vector<std::string> orders;
    const size_t view = document.find("<View-1-500");
    const size_t end = view != std::string::npos ? document.find("</View-1-500>", view) : std::string::npos;
    for (size_t at = document.find("<Order ", view); view != std::string::npos && at < end;
         at = document.find("<Order ", at + 1))
    {
        const std::string element = document.substr(at, document.find('>', at) - at);
        orders.push_back(TradeStartAttribute(element, "DealAcc") + " " + TradeStartAttribute(element, "ID") + " " +
                         TradeStartAttribute(element, "BS") + " " + TradeStartAttribute(element, "Vol"));
    }
    return orders;
}

// Waits until the main window's store holds the batch view's orders (at least `count`).
bool TradeStartWaitForStoredOrders(size_t count, DWORD ms)
{
    for (DWORD start = GetTickCount(); GetTickCount() - start < ms; Sleep(50))
        if (TradeStartBatchOrders(TradeStartStoredOrders()).size() >= count)
            return true;
    return false;
}

// The texts of every window of the process with that control id (the trade bars' outcome lines),
// hidden ones too; the non-empty ones.
std::vector<std::string> TradeStartControlTexts(DWORD pid, int controlId)
{
    struct Find
    {
        DWORD pid;
        int id;
        std::vector<std::string> texts;
    } find = {pid, controlId, {}};
    EnumWindows(
        [](HWND hTop, LPARAM l) -> BOOL {
            DWORD owner = 0;
            GetWindowThreadProcessId(hTop, &owner);
            if (owner != ((Find*)l)->pid)
                return TRUE;
            EnumChildWindows(
                hTop,
                [](HWND h, LPARAM l2) -> BOOL {
                    Find* f = (Find*)l2;
                    char text[512] = "";
                    DWORD_PTR n = 0;
                    if (GetDlgCtrlID(h) == f->id &&
                        SendMessageTimeoutA(h, WM_GETTEXT, sizeof(text), (LPARAM)text, SMTO_ABORTIFHUNG, 5000, &n) &&
                        text[0] != 0)
                        f->texts.push_back(text);
                    return TRUE;
                },
                l);
            return TRUE;
        },
        (LPARAM)&find);
    return find.texts;
}

class TradeServerStartTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(TradeStartRegisterServers());
        ASSERT_TRUE(m_feed.Start({"--cookie", kTradeStartKey}));
        ASSERT_TRUE(m_broker.Start({}));
        BrokerTradeUser user;
        user.id = kTradeStartAccount;
        user.password = kTradeStartPassword;
        user.branch = "9801";
        user.tradeId = kTradeStartTradeID;
        ASSERT_TRUE(m_broker.AddTradeUser(user));
        BrokerTradeAccount account;
        account.user = kTradeStartAccount;
        account.type = 1;
        account.aid = kTradeStartAccount;
        account.name = "\xA4\xFD\xA4\x70\xA9\xFA";   // 王小明
        account.id = kTradeStartTradeID;
        account.sfid = "S0001";
        account.needNewPwd = NeedNewPassword();
        // The account reports through the peer's report streams.
        account.msgServer = kTradeStartReportServer;
        account.msgAddress = "127.0.0.1";
        account.msgPort = m_broker.ReportPort();
        ASSERT_TRUE(m_broker.AddTradeAccount(account));
        ASSERT_TRUE(m_broker.SetTradeLogin(
            {{"Key", kTradeStartKey}, {"SessionKey", kTradeStartSession}, {"ExchID", "1,2"}, {"NewsID", "CNA"},
             {"AppID", "ovkTALOR,DIRUVO"}, {"DefExch", "1"}, {"DefExchPush", "1"}, {"HTMLServer", "127.0.0.1"},
             {"DBServer", "hist.local"}, {"RTServer", "127.0.0.1"}, {"RTPort", std::to_string(m_feed.PushPort())},
             {"RTServerPull", m_feed.HttpHost()}, {"PullFreq", "1:30"},
             {"auth0", "1:20260101:20271231:Y,2:20260101:20271231:Y"},
             {"xml", "<Login><Notice>TradeNotice</Notice></Login>"}}));
        // The login peer knows the trade id as a user the broker's login gave the session key.
        ASSERT_TRUE(m_login.Start("peers/login/login_peer.py", {}));
        ASSERT_EQ("ok", DownloadPeerControl(m_login, std::string("user?name=") + kTradeStartTradeID +
                                                         "&session_key=" + kTradeStartSession));
        SHDeleteKeyA(HKEY_LOCAL_MACHINE, kTradeStartSettingsKey);
        TradeStartSetString(kTradeStartOvsKey, "Primary", m_login.HostPort() + "/OVSSvr");
        m_hNotes = TradeStartNoteWindow();
        TradeStartAppMessages().clear();
    }
    void TearDown() override
    {
        if (m_bListening)
            OVSPFini();
        if (m_bCom)
            CoUninitialize();
        if (m_hNotes != NULL)
            DestroyWindow(m_hNotes);
        SHDeleteKeyA(HKEY_LOCAL_MACHINE, kTradeStartSettingsKey);
        TradeStartSetString(kTradeStartOvsKey, "Primary", kTradeStartDefaultPrimary);
        m_login.Stop();
        m_broker.Stop();
        m_feed.Stop();
    }
    virtual bool NeedNewPassword() const { return false; }

    // The trading layer's configuration beside the installed program: one service on the broker
    // peer's trading pages with one branch.
    void WriteServices(const CInstalledProgram& prog)
    {
        std::ofstream file(prog.Dir() + "\\KRObj.ini", std::ios::binary);
        file << "[Services]\r\nCount=1\r\n[Service0]\r\nID=TS01\r\nName=Broker One\r\n"
             << "Broker=" << m_broker.TradingBaseUrl() << "\r\nServer=trade.test\r\nServerPath=/login\r\nReport=0,1\r\n"
             << "[Service0.Values]\r\nBranches=9801|\xA5\x78\xA5\x5F\r\n";   // 台北
    }

    // A second account of the user, today's trading date and the trade login stored, so that the
    // program logs in at start and can place orders.
    void PrepareOrderLogin()
    {
        BrokerTradeAccount account;
        account.user = kTradeStartAccount;
        account.type = 1;
        account.aid = kTradeStartSecondAccount;
        account.name = "9801";
        account.msgServer = "RPT1";
        account.msgAddress = "127.0.0.1";
        account.msgPort = m_broker.ReportPort();
        ASSERT_TRUE(m_broker.AddTradeAccount(account));
        SYSTEMTIME now;
        GetLocalTime(&now);
        BrokerTradeDate date;
        date.date = now.wYear * 10000 + now.wMonth * 100 + now.wDay;
        date.last = date.date;
        ASSERT_TRUE(m_broker.SetTradeDate(date));
        TradeStartSetString(kTradeStartSettingsKey, "TradeGenID", StoredText(kTradeStartAccount, false));
        TradeStartSetString(kTradeStartSettingsKey, "TradePWD", StoredText(kTradeStartPassword, true));
        TradeStartSetString(kTradeStartSettingsKey, "TradeBID", StoredText("9801", false));
        TradeStartSetInt(kTradeStartSettingsKey, "TradeMethod", 8);
    }

    // Today's trading date with the next one, which the real-time holdings are asked of.
    void SetTradeDateWithNext()
    {
        SYSTEMTIME now;
        GetLocalTime(&now);
        FILETIME ft;
        SystemTimeToFileTime(&now, &ft);
        ULARGE_INTEGER t;
        t.LowPart = ft.dwLowDateTime;
        t.HighPart = ft.dwHighDateTime;
        t.QuadPart += 86400ULL * 10000000ULL;
        ft.dwLowDateTime = t.LowPart;
        ft.dwHighDateTime = t.HighPart;
        SYSTEMTIME tomorrow;
        FileTimeToSystemTime(&ft, &tomorrow);
        BrokerTradeDate date;
        date.date = now.wYear * 10000 + now.wMonth * 100 + now.wDay;
        date.last = date.date;
        date.dateNext = tomorrow.wYear * 10000 + tomorrow.wMonth * 100 + tomorrow.wDay;
        ASSERT_TRUE(m_broker.SetTradeDate(date));
    }

    // The service with its gateway plug-in on the peer's order pages.
    void WriteOrderServices(const CInstalledProgram& prog)
    {
        std::ofstream file(prog.Dir() + "\\KRObj.ini", std::ios::binary);
        file << "[Services]\r\nCount=1\r\n[Service0]\r\nID=TS01\r\nName=Broker One\r\n"
             << "Broker=" << m_broker.TradingBaseUrl() << "\r\nPlugin=tsNorvane.dll\r\nInitData="
             << m_broker.InitDocument() << "\r\nServer=trade.test\r\nServerPath=/login\r\nReport=0,1\r\n"
             << "[Service0.Values]\r\nBranches=9801|\xA5\x78\xA5\x5F\r\n";
    }

    // The shipped program started with the order services, up to its frame manager.
    void StartWithOrderServices(CInstalledProgram& prog, HANDLE& h, HWND& hMgr)
    {
        WriteOrderServices(prog);
        h = prog.Start();
        ASSERT_NE(h, nullptr);
        hMgr = WaitForFrameMgr(h);
        ASSERT_NE(hMgr, nullptr) << prog.Log();
    }

    // Listens to the running program's login service as application kTradeStartNotesApp.
    bool Listen()
    {
        m_bCom = SUCCEEDED(CoInitializeEx(NULL, COINIT_APARTMENTTHREADED));
        if (OVSPInit(m_hNotes, 0, "OVSObj.OVSAppTLR") != 1)
            return false;
        m_bListening = true;
        return OVSRegister(kTradeStartNotesApp, OVSGetNewID(kTradeStartNotesApp)) != 0;
    }

    // Another program subscribes 2330 through the running program's market-data object; a trade
    // the feed pushes reaches it.
    void ExpectQuotesReachAListener()
    {
        HWND hWnd = KNNoteWindow();
        KNSetServerWait(30000);
        ASSERT_EQ(KNSInit(hWnd, 0, "DIRUVO", "KNObj.ApplicationTLR", 3), 1);
        const unsigned long key = KNAddQuote("2330", 0);
        EXPECT_NE(key, 0u);
        EXPECT_TRUE(m_feed.WaitForRecord({{"src", "push"}, {"cmd", "ref"}, {"arg", " |2330.1"}}, 10000));
        ASSERT_GT(m_feed.PushMessage("symbol", "msg=03&exch=1&stype=1&symbol=2330&readable=1&body=" +
                                                   CFeedPeer::Escape("0|6^108500|7^109000")),
                  0);
        EXPECT_TRUE(TradeStartWaitForSymbolChange("2330.TW", 20000));
        KNRemoveQuote(key, 0);
        KNSFini();
        DestroyWindow(hWnd);
    }

    // The feed took a login frame with the key of the broker's login answer.
    void ExpectTheFeedLoginCarriesTheKey(const CInstalledProgram& prog)
    {
        ASSERT_TRUE(m_feed.WaitForState("logged_in", "1", 30000)) << prog.Log();
        FeedPeerRecord loginFrame;
        ASSERT_TRUE(m_feed.WaitForRecord({{"src", "push"}, {"cmd", "login"}}, 5000, &loginFrame));
        EXPECT_NE(loginFrame.Get("arg").find(kTradeStartKey), std::string::npos) << loginFrame.Get("arg");
    }

    // Another program reads the account's report records from the running program's message
    // object while the program holds the account's stream: the held record, then one appended.
    void ExpectTheReportRecordsReadFromAnotherProgram()
    {
        CLSID clsid;
        ASSERT_EQ(S_OK, CLSIDFromProgID(L"NotiObj.ApplicationTLR", &clsid));
        IDispatch* pDisp = NULL;
        ASSERT_EQ(S_OK, CoCreateInstance(clsid, NULL, CLSCTX_LOCAL_SERVER, IID_IDispatch, (void**)&pDisp));
        const std::vector<std::string> stream = {kTradeStartReportServer, kTradeStartAccount};
        auto count = [&] { return TradeStartCallLong(pDisp, L"GetRecordCount", stream); };
        EXPECT_TRUE(TradeStartPumpUntil([&] { return count() == 1; }, 20000)) << m_broker.ReportState();
        EXPECT_EQ("order 1 new ", TradeStartCallText(pDisp, L"GetRecord", {stream[0], stream[1], "1"}));
        ASSERT_EQ(2, m_broker.AppendReport(kTradeStartAccount, "order 1 fill"));
        EXPECT_TRUE(TradeStartPumpUntil([&] { return count() == 2; }, 10000)) << m_broker.ReportState();
        EXPECT_EQ("order 1 fill", TradeStartCallText(pDisp, L"GetRecord", {stream[0], stream[1], "2"}));
        EXPECT_EQ("", TradeStartCallText(pDisp, L"GetRecord", {stream[0], stream[1], "3"}));
        EXPECT_EQ("", TradeStartCallText(pDisp, L"GetRecord", {stream[0], "98019999999", "1"}));
        pDisp->Release();
    }

    // The login service holds the service and its account as the login registered them.
    void ExpectTheServiceAndItsAccount()
    {
        ASSERT_GE(OVSGetTSCount(), 1);
        OVS_TSINFO info = {};
        ASSERT_NE(0, OVSGetTSInfo(0, &info));
        EXPECT_STREQ("TS01", info.szID);
        EXPECT_STREQ("Broker One", info.szLabel);
        ASSERT_TRUE(TradeStartWaitForStatus("TS01", 1, 30000));
        ASSERT_EQ(1, OVSGetTSAccountCount("TS01"));
        OVS_ACCOUNTINFO account = {};
        ASSERT_NE(0, OVSGetTSAccount("TS01", 0, &account));
        EXPECT_EQ(1, account.nType);
        EXPECT_STREQ(kTradeStartAccount, account.szID);            // the account record's text at 516
        EXPECT_STREQ("\xA4\xFD\xA4\x70\xA9\xFA", account.szText2);  // at 4
        EXPECT_STREQ(kTradeStartTradeID, account.szText3);         // at 260
    }

    void ExpectNoSecretInTheLog(const CInstalledProgram& prog)
    {
        const std::string log = prog.Log();
        EXPECT_FALSE(log.empty());
        for (const char* secret : {kTradeStartPassword, kTradeStartKey, kTradeStartSession})
            EXPECT_EQ(std::string::npos, log.find(secret)) << secret;
    }

    CFeedPeer m_feed;
    CBrokerPeer m_broker;
    CPeerProcess m_login;
    HWND m_hNotes = NULL;
    bool m_bListening = false;
    bool m_bCom = false;
};

// No trade login stored: the program shows the trading-login dialog at start. A refused password
// shows the broker's text and code; the typed login then goes to the broker's trading pages with
// the id kind and id of the chosen kind, the login service takes the trade login, the market data
// logs in to the feed with the login's key and quotes flow. The service, its account, its status
// and the state message follow; a logout sends the broker's logout page.
TEST_F(TradeServerStartTest, TheDialogsLoginGoesThroughTheBrokerAndTheQuotesFlow)
{
    CInstalledProgram prog("ovkTALOR.exe");
    WriteServices(prog);
    // Message boxes are answered Yes (the logout's question below) and recorded.
    HANDLE h = prog.Start("", IDYES);
    ASSERT_NE(h, nullptr);
    HWND hMgr = WaitForFrameMgr(h);
    ASSERT_NE(hMgr, nullptr) << prog.Log();
    const DWORD pid = prog.PidOf(h);
    HWND hDlg = TradeStartWaitForDialog(pid, 6534, 120000);
    ASSERT_NE(hDlg, nullptr) << prog.Log();
    ASSERT_TRUE(Listen());

    // The securities account with its branch, a wrong password first.
    SendMessageA(GetDlgItem(hDlg, 6520), BM_CLICK, 0, 0);
    ASSERT_EQ(0, (int)SendMessageA(GetDlgItem(hDlg, 6532), CB_SETCURSEL, 0, 0));
    TypeIntoDialog(hDlg, 6524, kTradeStartAccount);
    TypeIntoDialog(hDlg, 6534, "wrong-1");
    PressDialogButton(hDlg, IDOK);
    ASSERT_TRUE(TradeStartWaitForControlText(hDlg, 6535, "密碼錯誤(L02)", 30000))
        << DialogItemText(hDlg, 6535) << prog.Log();
    EXPECT_TRUE(TradeStartWaitForAppMessage("18 0 TS01", 10000)) << TradeStartAppMessageList();

    TypeIntoDialog(hDlg, 6534, kTradeStartPassword);
    PressDialogButton(hDlg, IDOK);
    ASSERT_TRUE(TradeStartWaitGone(hDlg, 60000)) << DialogItemText(hDlg, 6535) << prog.Log();

    // The broker's login page got the securities account's id kind, the account and the branch.
    const std::vector<BrokerPeerRecord> logins = TradeStartPages(m_broker, "KRLogin");
    ASSERT_EQ(2u, logins.size());
    EXPECT_EQ("1", logins[1].Value("kind"));
    EXPECT_EQ(kTradeStartAccount, logins[1].Value("id"));
    EXPECT_EQ("9801", logins[1].Value("bid"));
    EXPECT_EQ("0", logins[1].Value("flag"));

    ExpectTheFeedLoginCarriesTheKey(prog);
    ExpectTheServiceAndItsAccount();
    EXPECT_TRUE(TradeStartWaitForAppMessage("18 2 TS01", 10000)) << TradeStartAppMessageList();
    std::string log = prog.Log();
    EXPECT_TRUE(InOrder(log, {"MgrOvs: start-up trade login through the dialog", "CMgrKR: KNSetAuth Exch:1,2",
                              "HandleConn: UserAction Mode", "LoginTrade2Dlg: login result 0"}))
        << log;
    ExpectQuotesReachAListener();

    // The tray's logout asks first (the service's name, then "確定登出?"); Yes sends the broker's
    // logout page with the trade id and ends the service's status.
    PostMessageA(hMgr, WM_COMMAND, 1941, 0);
    EXPECT_TRUE(WaitForText(prog, "確定登出?", true, 60000)) << prog.Boxes();
    ASSERT_TRUE(TradeStartWaitForPage(m_broker, "KRLogout", 1, 30000)) << prog.Log();
    EXPECT_EQ(kTradeStartTradeID, TradeStartPages(m_broker, "KRLogout")[0].Value("tradeid"));
    EXPECT_TRUE(TradeStartWaitForStatus("TS01", 0, 30000));
    EXPECT_TRUE(TradeStartWaitForAppMessage("18 0 TS01", 10000)) << TradeStartAppMessageList();

    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
    ExpectNoSecretInTheLog(prog);
}

// The trading-login dialog, as the login dialog does, refreshes the settings after the login
// service took the login (once in the run), then connects the market data.
TEST_F(TradeServerStartTest, TheTradeLoginDialogRefreshesTheSettingsBeforeTheMarketDataConnects)
{
    CInstalledProgram prog("ovkTALOR.exe");
    WriteServices(prog);
    HANDLE h = prog.Start("", IDYES);
    ASSERT_NE(h, nullptr);
    HWND hMgr = WaitForFrameMgr(h);
    ASSERT_NE(hMgr, nullptr) << prog.Log();
    HWND hDlg = TradeStartWaitForDialog(prog.PidOf(h), 6534, 30000);
    ASSERT_NE(hDlg, nullptr) << prog.Boxes() << prog.Log();
    SendMessageA(GetDlgItem(hDlg, 6520), BM_CLICK, 0, 0);
    ASSERT_EQ(0, (int)SendMessageA(GetDlgItem(hDlg, 6532), CB_SETCURSEL, 0, 0));
    TypeIntoDialog(hDlg, 6524, kTradeStartAccount);
    TypeIntoDialog(hDlg, 6534, kTradeStartPassword);
    PressDialogButton(hDlg, IDOK);
    ASSERT_TRUE(TradeStartWaitGone(hDlg, 60000)) << DialogItemText(hDlg, 6535) << prog.Log();
    ExpectTheFeedLoginCarriesTheKey(prog);
    const std::string log = prog.Log();
    EXPECT_TRUE(InOrder(log, {"LoginTrade2Dlg: login result 0", "LoginTrade2Dlg: 檢查登入成功",
                              "LoginTrade2Dlg: 更新系統設定中...",
                              "SettingsRefresh: start, history server [hist.local]", "CovApp: init state 1",
                              "SettingsRefresh: run completed, items done", "LoginTrade2Dlg: 系統設定更新完成",
                              "LoginTrade2Dlg: 連線即時資訊伺服器......", "CovApp: init state 2",
                              "LoginTrade2Dlg: 即時伺服器連線成功"}))
        << log;
    size_t nRefreshes = 0;
    for (size_t at = log.find("SettingsRefresh: start"); at != std::string::npos;
         at = log.find("SettingsRefresh: start", at + 1))
        nRefreshes++;
    EXPECT_EQ(1u, nRefreshes) << log;
    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
    ExpectNoSecretInTheLog(prog);
}

// A trade login stored (method 8, the general id, and the trading password, protected): the
// program logs it in at start without a dialog, with id kind 9; quotes flow, and another program
// reads the account's report records from the running program.
TEST_F(TradeServerStartTest, TheStoredTradeLoginLogsInAtStartWithoutADialog)
{
    TradeStartSetString(kTradeStartSettingsKey, "TradeGenID", StoredText(kTradeStartAccount, false));
    TradeStartSetString(kTradeStartSettingsKey, "TradePWD", StoredText(kTradeStartPassword, true));
    TradeStartSetString(kTradeStartSettingsKey, "TradeBID", StoredText("9801", false));
    TradeStartSetInt(kTradeStartSettingsKey, "TradeMethod", 8);
    ASSERT_EQ(1, m_broker.AppendReport(kTradeStartAccount, "order 1 new "));
    CInstalledProgram prog("ovkTALOR.exe");
    WriteServices(prog);
    HANDLE h = prog.Start();
    ASSERT_NE(h, nullptr);
    HWND hMgr = WaitForFrameMgr(h);
    ASSERT_NE(hMgr, nullptr) << prog.Log();
    ASSERT_TRUE(Listen());

    ASSERT_TRUE(TradeStartWaitForPage(m_broker, "KRLogin", 1, 30000)) << prog.Log();
    const std::vector<BrokerPeerRecord> logins = TradeStartPages(m_broker, "KRLogin");
    ASSERT_EQ(1u, logins.size());
    EXPECT_EQ("9", logins[0].Value("kind"));
    EXPECT_EQ(kTradeStartAccount, logins[0].Value("id"));
    ExpectTheFeedLoginCarriesTheKey(prog);
    ExpectTheServiceAndItsAccount();
    ExpectTheReportRecordsReadFromAnotherProgram();
    EXPECT_EQ(NULL, TradeStartFindDialog(prog.PidOf(h), 6534));
    const std::string log = prog.Log();
    EXPECT_TRUE(InOrder(log, {"MgrOvs: start-up trade login of service TS01", "CMgrKR: KNSetAuth Exch:1,2",
                              "HandleConn: Silence Mode", "MgrOvs: logged in, market data Connect(TRUE, 3)"}))
        << log;
    ExpectQuotesReachAListener();

    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
    ExpectNoSecretInTheLog(prog);
}

// The stored trade login logs in at start and hands the service to the order road: the trading
// window's quick order view (group 500) sends one order, filled in as a user does, through the
// gateway plug-in to the broker peer, whose order report comes back through the account's stream
// to the active report window.
TEST_F(TradeServerStartTest, AnOrderFromTheTradingWindowComesBackInTheActiveReportWindow)
{
    PrepareOrderLogin();
    CInstalledProgram prog("ovkTALOR.exe");
    HANDLE h = NULL;
    HWND hMgr = NULL;
    ASSERT_NO_FATAL_FAILURE(StartWithOrderServices(prog, h, hMgr));

    // The demo's driver fills and sends the form (the login's second account) and waits for the
    // report window's line.
    const int nDriver = TestSupport::RunProgram(BinFolder() + "\\ovkdemo_order.exe", "90 1", 120000);
    EXPECT_EQ(0, nDriver) << prog.Log();
    BrokerPeerRecord order;
    ASSERT_TRUE(m_broker.FindRequest("eOrder", order)) << prog.Log();
    EXPECT_TRUE(order.FormOk()) << order.Get("form_error");
    EXPECT_EQ(kTradeStartSecondAccount, order.Value("u0"));
    EXPECT_EQ("2330", order.Value("p2"));
    EXPECT_EQ("B", order.Value("p3"));
    EXPECT_EQ("1000", order.Value("p5"));
    EXPECT_EQ("1080.000000", order.Value("p7"));

    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
}

// The broker takes the order sent from the trading window's quick order form and then loses its
// reply: the connection drops with no byte, or the reply stops half way. The form's outcome line
// and a message box tell the customer that the order may have reached the broker and to check the
// order query; the order query is asked again and lists the order once; the order is not sent again.
class TradeServerLostReplyTest : public TradeServerStartTest
{
protected:
    void SendAndLoseTheReply(const char* pszFault)
    {
        PrepareOrderLogin();
        ASSERT_TRUE(m_broker.Fault("eOrder", pszFault));
        CInstalledProgram prog("ovkTALOR.exe");
        WriteOrderServices(prog);
        HANDLE h = prog.Start();
        ASSERT_NE(h, nullptr);
        HWND hMgr = WaitForFrameMgr(h);
        ASSERT_NE(hMgr, nullptr) << prog.Log();

        // The demo's driver fills and sends the form (the login's second account); the broker took
        // the order, so its report still reaches the report window.
        const int nDriver = TestSupport::RunProgram(BinFolder() + "\\ovkdemo_order.exe", "90 1", 120000);
        EXPECT_EQ(0, nDriver) << prog.Boxes() << prog.Log();
        const std::string line =
            "與交易主機的連線中斷或回應不完整，委託結果未明，可能已送達券商，請查詢委託確認，勿重複送出";
        EXPECT_EQ(std::vector<std::string>{line}, TradeStartControlTexts(prog.PidOf(h), 7406));
        EXPECT_TRUE(WaitForText(prog, "2330 " + line, true, 30000)) << prog.Boxes();

        // The order query of the order's account comes after the order.
        ASSERT_TRUE(TradeStartWaitForPage(m_broker, "eQueryOrder", 1, 30000)) << prog.Log();
        const std::vector<BrokerPeerRecord> orders = TradeStartPages(m_broker, "eOrder");
        ASSERT_EQ(1u, orders.size()) << "sent once";
        EXPECT_EQ("1080.000000", orders[0].Value("p7"));
        EXPECT_EQ(pszFault, orders[0].Get("fault"));
        const std::vector<BrokerPeerRecord> queries = TradeStartPages(m_broker, "eQueryOrder");
        EXPECT_GT(queries.back().GetInt("n"), orders[0].GetInt("n"));
        EXPECT_EQ(kTradeStartSecondAccount, queries.back().Value("u0"));
        const std::vector<PeerRecord> held = m_broker.AccountOrders();
        ASSERT_EQ(1u, held.size());
        EXPECT_EQ(kTradeStartSecondAccount, held[0].Get("account"));

        EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
        EXPECT_EQ(1u, TradeStartPages(m_broker, "eOrder").size()) << "nothing resent";
    }
};

TEST_F(TradeServerLostReplyTest, TheConnectionDropsAfterTheBrokerTookTheOrder)
{
    SendAndLoseTheReply("drop");
}

TEST_F(TradeServerLostReplyTest, TheReplyIsCutAfterTheBrokerTookTheOrder)
{
    SendAndLoseTheReply("cut");
}

// The rows of the trading window's batch view hold their symbols in the quote pool, which
// subscribes their quotes at the market-data service: the feed is asked for both symbols, so
// their trades reach the pool's windows.
TEST_F(TradeServerStartTest, TheBatchViewsRowsSubscribeTheirSymbolsQuotesAtTheFeed)
{
    PrepareOrderLogin();
    SHDeleteKeyA(HKEY_CURRENT_USER, kTradeStartPropKey);
    CInstalledProgram prog("ovkTALOR.exe");
    WriteOrderServices(prog);
    HANDLE h = prog.Start("", IDYES);
    ASSERT_NE(h, nullptr);
    HWND hMgr = WaitForFrameMgr(h);
    ASSERT_NE(hMgr, nullptr) << prog.Log();
    ExpectTheFeedLoginCarriesTheKey(prog);
    // What the feed was asked before the rows came is forgotten.
    ASSERT_TRUE(m_feed.Clear());
    ASSERT_EQ(0, TestSupport::RunProgram(BinFolder() + "\\ovkdemo_order.exe", "90 batch prepare", 120000))
        << prog.Boxes() << prog.Log();
    EXPECT_TRUE(m_feed.WaitForRecord({{"src", "push"}, {"cmd", "ref"}, {"arg", " |2330.1"}}, 30000)) << prog.Log();
    EXPECT_TRUE(m_feed.WaitForRecord({{"src", "push"}, {"cmd", "ref"}, {"arg", " |2317.1"}}, 30000)) << prog.Log();
    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
    SHDeleteKeyA(HKEY_CURRENT_USER, kTradeStartPropKey);
}

// Two orders prepared in the trading window's securities batch view (group 500's second tab), as
// a user adds them with the view's form, are kept by the logout in the main window's store; after
// a restart and the next login the view shows them again: the next logout keeps them again, with
// their symbols and accounts (side and quantity cleared, as a restore leaves them), which it does
// only for the orders the view holds.
TEST_F(TradeServerStartTest, BatchOrdersPreparedBeforeALogoutAreBackAfterARestart)
{
    PrepareOrderLogin();
    SHDeleteKeyA(HKEY_CURRENT_USER, kTradeStartPropKey);
    CInstalledProgram prog("ovkTALOR.exe");
    WriteOrderServices(prog);
    // Message boxes are answered Yes (the logout's question) and recorded.
    HANDLE h = prog.Start("", IDYES);
    ASSERT_NE(h, nullptr);
    HWND hMgr = WaitForFrameMgr(h);
    ASSERT_NE(hMgr, nullptr) << prog.Log();
    ASSERT_EQ(0, TestSupport::RunProgram(BinFolder() + "\\ovkdemo_order.exe", "90 batch prepare", 120000))
        << prog.Boxes() << prog.Log();
    // Added to the list, not sent.
    BrokerPeerRecord sent;
    EXPECT_FALSE(m_broker.FindRequest("eOrder", sent));

    // The tray's logout: the store keeps the view's two rows, in order.
    PostMessageA(hMgr, WM_COMMAND, 1941, 0);
    ASSERT_TRUE(TradeStartWaitForPage(m_broker, "KRLogout", 1, 30000)) << prog.Log();
    ASSERT_TRUE(TradeStartWaitForStoredOrders(2, 30000)) << TradeStartStoredOrders() << prog.Boxes() << prog.Log();
    const std::string first = TradeStartStoredOrders();
    EXPECT_EQ(0u, first.find("<?xml version=\"1.0\" encoding=\"big5\"?>")) << first;
    EXPECT_EQ((std::vector<std::string>{std::string(kTradeStartAccount) + " 2330 B 1000",
                                        std::string(kTradeStartSecondAccount) + " 2317 S 2000"}),
              TradeStartBatchOrders(first))
        << first;
    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);

    // The restart logs in again; the batch view opens with the stored rows.
    h = prog.Start("", IDYES);
    ASSERT_NE(h, nullptr);
    hMgr = WaitForFrameMgr(h);
    ASSERT_NE(hMgr, nullptr) << prog.Log();
    ASSERT_EQ(0, TestSupport::RunProgram(BinFolder() + "\\ovkdemo_order.exe", "90 batch", 120000))
        << prog.Boxes() << prog.Log();
    ASSERT_EQ(2u, TradeStartPages(m_broker, "KRLogin").size());
    // What the store held is taken away: the next logout writes what the view holds.
    SHDeleteKeyA(HKEY_CURRENT_USER, kTradeStartPropKey);
    PostMessageA(hMgr, WM_COMMAND, 1941, 0);
    ASSERT_TRUE(TradeStartWaitForPage(m_broker, "KRLogout", 2, 30000)) << prog.Log();
    ASSERT_TRUE(TradeStartWaitForStoredOrders(2, 30000)) << TradeStartStoredOrders() << prog.Boxes();
    const std::string second = TradeStartStoredOrders();
    EXPECT_EQ((std::vector<std::string>{std::string(kTradeStartAccount) + " 2330 N 0",
                                        std::string(kTradeStartSecondAccount) + " 2317 N 0"}),
              TradeStartBatchOrders(second))
        << second;
    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
    SHDeleteKeyA(HKEY_CURRENT_USER, kTradeStartPropKey);
}

// The account views of the trading window ask the broker through the gateway plug-in: the
// futures fills (期權成交回報, group 501) of the user's futures account,
// the securities statement (證券對帳單) and the account's credit (整戶維持率) of group 506 of the
// securities account list the broker peer's rows, each asked on its page; the real-time holdings
// (證券即時庫存) ask the broker's position page.
TEST_F(TradeServerStartTest, TheFuturesFillsStatementCreditAndHoldingsViewsAskTheBrokersPages)
{
    PrepareOrderLogin();
    // The user's futures account, which brings the futures groups; their views list the futures
    // account alone, the securities views list the securities account first.
    BrokerTradeAccount futures;
    futures.user = kTradeStartAccount;
    futures.type = 2;
    futures.aid = kTradeStartFuturesAccount;
    futures.name = "9801";
    ASSERT_TRUE(m_broker.AddTradeAccount(futures));
    SetTradeDateWithNext();
    const std::string account = std::string("u0=") + kTradeStartAccount;
    const std::string futuresAccount = std::string("u0=") + kTradeStartFuturesAccount;
    ASSERT_EQ("F0001",
              m_broker.Control("tfxorder", futuresAccount + "&product=0&commodity=TXFL6&side=S&qty=3&price=23000"));
    ASSERT_EQ("ok", m_broker.Control("tfxfill", futuresAccount + "&order=F0001&qty=2&price=23010"));
    ASSERT_EQ("ok", m_broker.Control("holding", account + "&stock=2303&qty=1000&price=50&tt=1"));
    CInstalledProgram prog("ovkTALOR.exe");
    HANDLE h = NULL;
    HWND hMgr = NULL;
    ASSERT_NO_FATAL_FAILURE(StartWithOrderServices(prog, h, hMgr));
    // An order of the first account sent from the quick order view, filled at the broker.
    ASSERT_EQ(0, TestSupport::RunProgram(BinFolder() + "\\ovkdemo_order.exe", "90 0", 120000)) << prog.Log();
    ASSERT_TRUE(m_broker.Fill(kTradeStartAccount, "A0001", 1000, "1079.5"));

    const struct
    {
        const char* pszArgs;
        const char* pszPage;
        const char* pszAccount;
    } views[] = {{"120 view 501 3 1", "efMatch", kTradeStartFuturesAccount},
                 {"120 view 506 3 1", "eTrans", kTradeStartAccount},
                 {"120 view 506 4 1", "eCredit", kTradeStartAccount},
                 {"120 view 506 2 0", "eRtPosition", kTradeStartAccount}};
    for (const auto& view : views)
    {
        EXPECT_EQ(0, TestSupport::RunProgram(BinFolder() + "\\ovkdemo_order.exe", view.pszArgs, 150000))
            << view.pszArgs << prog.Boxes() << prog.Log();
        BrokerPeerRecord query;
        ASSERT_TRUE(m_broker.FindRequest(view.pszPage, query)) << view.pszPage << prog.Log();
        EXPECT_TRUE(query.FormOk()) << view.pszPage << " " << query.Get("form_error");
        EXPECT_EQ(view.pszAccount, query.Value("u0")) << view.pszPage;
    }
    BrokerPeerRecord list;
    EXPECT_TRUE(m_broker.FindRequest("ePositionlist", list));

    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
}

// The real-time holdings of the trading window (證券即時庫存 of group 506) list the broker peer's
// position of the account; a trade of the symbol the feed peer then plays moves the row's price
// cell to the trade's price: the market-data object's record reaches the quote pool, which tells
// the view. The broker is not asked again meanwhile. Read from the view's grid as another program
// reads it, through its accessible object. The account's margin ratio view (整戶維持率) then shows
// the margin position at that price; a second trade while it is shown moves its price cell, the
// broker not asked again either.
TEST_F(TradeServerStartTest, TheHoldingsRowsPriceFollowsTheFeedsTrades)
{
    PrepareOrderLogin();
    SetTradeDateWithNext();
    const std::string account = std::string("u0=") + kTradeStartAccount;
    ASSERT_EQ("ok", m_broker.Control("holding", account + "&stock=2330&qty=2000&price=1000&tt=0"));
    ASSERT_EQ("ok", m_broker.Control("holding", account + "&stock=2330&qty=1000&price=1000&tt=1"));
    CInstalledProgram prog("ovkTALOR.exe");
    HANDLE h = NULL;
    HWND hMgr = NULL;
    ASSERT_NO_FATAL_FAILURE(StartWithOrderServices(prog, h, hMgr));

    // The row of the position, with its 2,000 shares held (no trade of the day yet: no price).
    std::string rows;
    ASSERT_EQ(0, RunDemoProgram("ovkdemo_order.exe", "150 view 506 2 6947 2000|2,000", 150, &rows))
        << rows << prog.Boxes() << prog.Log();
    const size_t asked = TradeStartPages(m_broker, "eRtPosition").size();
    ASSERT_GE(asked, 1u);
    EXPECT_EQ(std::string::npos, rows.find("\t1090")) << rows;
    // The quote pool subscribed the symbol at the feed.
    ASSERT_TRUE(TradeStartPumpUntil(
        [&] {
            for (const FeedPeerRecord& r : m_feed.ReadRequests())
                if (r.Get("src") == "push" && r.Get("cmd") == "ref" && r.Get("arg").find("2330") != std::string::npos)
                    return true;
            return false;
        },
        30000))
        << prog.Log();

    ASSERT_GT(m_feed.PushMessage("trade", "symbol=2330&time=093000&price=109000&volume=5"), 0);
    ASSERT_EQ(0, RunDemoProgram("ovkdemo_order.exe", "60 view 506 2 6947 1090|1090.00|1,090|1,090.00", 60, &rows))
        << rows << prog.Boxes() << prog.Log();
    EXPECT_EQ(asked, TradeStartPages(m_broker, "eRtPosition").size()) << "the holdings were asked again";

    ASSERT_EQ(0, RunDemoProgram("ovkdemo_order.exe", "120 view 506 4 1201 1090|1090.00|1,090|1,090.00", 120, &rows))
        << rows << prog.Boxes() << prog.Log();
    const size_t credit = TradeStartPages(m_broker, "eCredit").size();
    ASSERT_GT(m_feed.PushMessage("trade", "symbol=2330&time=093100&price=109500&volume=3"), 0);
    EXPECT_EQ(0, RunDemoProgram("ovkdemo_order.exe", "60 view 506 4 1201 1095|1095.00|1,095|1,095.00", 60, &rows))
        << rows << prog.Boxes() << prog.Log();
    EXPECT_EQ(credit, TradeStartPages(m_broker, "eCredit").size()) << "the margin ratio was asked again";

    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
}

// A login asks the broker's trading dates once for each account (the service's worker) and once
// for the trading layer's own date; the dates, whose switch is still to come, are not asked again
// while the trading window's holdings view is used.
TEST_F(TradeServerStartTest, ALoginAsksTheTradingDatesOncePerAccount)
{
    PrepareOrderLogin();
    SetTradeDateWithNext();
    CInstalledProgram prog("ovkTALOR.exe");
    HANDLE h = NULL;
    HWND hMgr = NULL;
    ASSERT_NO_FATAL_FAILURE(StartWithOrderServices(prog, h, hMgr));
    // The worker's first pass has asked the holdings of both accounts.
    ASSERT_TRUE(TradeStartWaitForPage(m_broker, "ePositionlist", 2, 60000)) << prog.Log();
    EXPECT_EQ(0, TestSupport::RunProgram(BinFolder() + "\\ovkdemo_order.exe", "120 view 506 2 0", 150000))
        << prog.Boxes() << prog.Log();

    std::string asked;
    for (const BrokerPeerRecord& r : m_broker.Requests())
        asked += r.Page() + " " + r.Value("u0") + "\n";
    ASSERT_EQ(1u, TradeStartPages(m_broker, "KRLogin").size()) << asked;
    EXPECT_EQ(3u, TradeStartPages(m_broker, "KRTDate").size()) << asked;

    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
}

// The broker's trading date without a next one (the login service then keeps no trading date):
// the real-time holdings (證券即時庫存, group 506) are still asked at the broker's position page,
// of the trading layer's own date, and list the account's position.
TEST_F(TradeServerStartTest, TheRealTimeHoldingsAreAskedWithoutANextTradingDate)
{
    PrepareOrderLogin();
    const std::string account = std::string("u0=") + kTradeStartAccount;
    ASSERT_EQ("ok", m_broker.Control("holding", account + "&stock=2303&qty=1000&price=50&tt=1"));
    CInstalledProgram prog("ovkTALOR.exe");
    HANDLE h = NULL;
    HWND hMgr = NULL;
    ASSERT_NO_FATAL_FAILURE(StartWithOrderServices(prog, h, hMgr));
    EXPECT_EQ(0, TestSupport::RunProgram(BinFolder() + "\\ovkdemo_order.exe", "120 view 506 2 0", 150000))
        << prog.Boxes() << prog.Log();
    ASSERT_TRUE(TradeStartWaitForPage(m_broker, "eRtPosition", 1, 60000)) << prog.Log();
    const std::vector<BrokerPeerRecord> asked = TradeStartPages(m_broker, "eRtPosition");
    EXPECT_TRUE(asked[0].FormOk()) << asked[0].Get("form_error");
    EXPECT_EQ(kTradeStartAccount, asked[0].Value("u0"));

    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
}

// The stored trade login logs in at start; the trading window's overseas account group (510)
// asks the broker's Hong Kong pages through the gateway plug-in: its balance view (帳戶餘額)
// lists the peer's balance and its real-time holdings (即時庫存) the peer's position in their
// currency's total line.
TEST_F(TradeServerStartTest, TheOverseasAccountViewsOfTheTradingWindowListTheBrokersHongKongRows)
{
    PrepareOrderLogin();
    // A Hong Kong account of the user gives the service the overseas trade kind (its groups).
    BrokerTradeAccount hk;
    hk.user = kTradeStartAccount;
    hk.type = 3;
    hk.aid = "98010009001";
    hk.name = "9801";
    ASSERT_TRUE(m_broker.AddTradeAccount(hk));
    ASSERT_EQ("ok", m_broker.Control("hkholding", std::string("u0=") + kTradeStartAccount + "&stock=00700.HK&qty=1000"));
    CInstalledProgram prog("ovkTALOR.exe");
    HANDLE h = NULL;
    HWND hMgr = NULL;
    ASSERT_NO_FATAL_FAILURE(StartWithOrderServices(prog, h, hMgr));

    // The balance view's list of amounts for orders (1201) shows the peer's 100,000.00.
    EXPECT_EQ(0, TestSupport::RunProgram(BinFolder() + "\\ovkdemo_order.exe", "90 view 510 4 1201 100,000.00", 120000))
        << prog.Boxes() << prog.Log();
    // The holdings view's total line (1202) names the position's currency.
    EXPECT_EQ(0, TestSupport::RunProgram(BinFolder() + "\\ovkdemo_order.exe", "90 view 510 0 1202 HKD|港幣", 120000))
        << prog.Boxes() << prog.Log();
    for (const char* pszPage : {"eHKBankID", "eHKBankBalance", "eHKRtPosition"})
    {
        SCOPED_TRACE(pszPage);
        const std::vector<BrokerPeerRecord> asked = TradeStartPages(m_broker, pszPage);
        ASSERT_FALSE(asked.empty());
        EXPECT_EQ("hk", asked[0].Get("base"));
        EXPECT_TRUE(asked[0].FormOk()) << asked[0].Get("form_error");
        EXPECT_TRUE(asked[0].StampOk());
        EXPECT_EQ("account", asked[0].Get("answer"));
        EXPECT_EQ(kTradeStartAccount, asked[0].Value("u0"));
    }

    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
}

// The same order queued twice on purpose in the batch view stays two: the logout (told by the
// trade bar and by the login service) keeps the three rows once each; after a restart and the
// next login the view shows them, and the program's exit while logged in keeps them again.
TEST_F(TradeServerStartTest, BatchOrdersQueuedTwiceStayTwoThroughALogoutAndAnExit)
{
    PrepareOrderLogin();
    SHDeleteKeyA(HKEY_CURRENT_USER, kTradeStartPropKey);
    CInstalledProgram prog("ovkTALOR.exe");
    WriteOrderServices(prog);
    HANDLE h = prog.Start("", IDYES);
    ASSERT_NE(h, nullptr);
    HWND hMgr = WaitForFrameMgr(h);
    ASSERT_NE(hMgr, nullptr) << prog.Log();
    ASSERT_EQ(0, TestSupport::RunProgram(BinFolder() + "\\ovkdemo_order.exe", "90 batch twice", 120000))
        << prog.Boxes() << prog.Log();
    const std::string first = std::string(kTradeStartAccount) + " 2330 ";
    const std::string second = std::string(kTradeStartSecondAccount) + " 2317 ";

    PostMessageA(hMgr, WM_COMMAND, 1941, 0);
    ASSERT_TRUE(TradeStartWaitForPage(m_broker, "KRLogout", 1, 30000)) << prog.Log();
    ASSERT_TRUE(TradeStartWaitForStoredOrders(3, 30000)) << TradeStartStoredOrders() << prog.Boxes() << prog.Log();
    EXPECT_EQ((std::vector<std::string>{first + "B 1000", first + "B 1000", second + "S 2000"}),
              TradeStartBatchOrders(TradeStartStoredOrders()))
        << TradeStartStoredOrders();
    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
    EXPECT_EQ(3u, TradeStartBatchOrders(TradeStartStoredOrders()).size()) << "the exit while logged out keeps them";

    // The restart logs in again and the view shows the rows; the exit while logged in writes
    // what the view holds.
    h = prog.Start("", IDYES);
    ASSERT_NE(h, nullptr);
    hMgr = WaitForFrameMgr(h);
    ASSERT_NE(hMgr, nullptr) << prog.Log();
    ASSERT_EQ(0, TestSupport::RunProgram(BinFolder() + "\\ovkdemo_order.exe", "90 batch", 120000))
        << prog.Boxes() << prog.Log();
    SHDeleteKeyA(HKEY_CURRENT_USER, kTradeStartPropKey);
    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
    EXPECT_EQ((std::vector<std::string>{first + "N 0", first + "N 0", second + "N 0"}),
              TradeStartBatchOrders(TradeStartStoredOrders()))
        << TradeStartStoredOrders() << prog.Log();
    SHDeleteKeyA(HKEY_CURRENT_USER, kTradeStartPropKey);
}

// The trade login's answer names the order-report service of a VIP customer: the login service
// takes it with the login, so the report pages open. The fills report page (module 8), the home
// page, shows the verification panel; the fixture order account proved in it (the demo's wait
// types it) shows the report.
TEST_F(TradeServerStartTest, TheOrderReportServiceOfTheTradeLoginOpensTheReportPages)
{
    ASSERT_TRUE(m_broker.SetTradeLogin(
        {{"xml", "<Login><QVPLX><BID>DEMO</BID><SID>RPTSVC</SID><ACCFlag>3</ACCFlag><TDServer>127.0.0.1/TDS"
                 "</TDServer><AIDs><AID>0004567</AID></AIDs></QVPLX></Login>"}}));
    CInstalledProgram prog("ovkTALOR.exe");
    WriteServices(prog);
    // The report page as the home page; then the fixture's stored trade login.
    ASSERT_EQ(0, RunDemoSetup(prog.Dir(), kTradeStartPassword, "2330.TW", "report", "ovkTALOR.exe"));
    TradeStartSetString(kTradeStartSettingsKey, "TradeGenID", StoredText(kTradeStartAccount, false));
    TradeStartSetString(kTradeStartSettingsKey, "TradePWD", StoredText(kTradeStartPassword, true));
    TradeStartSetString(kTradeStartSettingsKey, "TradeBID", StoredText("9801", false));
    TradeStartSetInt(kTradeStartSettingsKey, "TradeMethod", 8);
    HANDLE h = prog.Start();
    ASSERT_NE(h, nullptr);
    HWND hMgr = WaitForFrameMgr(h);
    ASSERT_NE(hMgr, nullptr) << prog.Log();

    std::string output;
    EXPECT_EQ(0, RunDemoReady("report", 120, &output)) << output << prog.Log();
    EXPECT_TRUE(InOrder(prog.Log(), {"CMgrKR: KNSetAuth Exch:1,2", "OVK Mode : Match Report VIP", "BID : DEMO"}))
        << prog.Log();
    EXPECT_FALSE(WaitForText(prog, "此帳號無權限查看回報頁面", true, 0)) << prog.Boxes();

    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
    ExpectNoSecretInTheLog(prog);
}

// An account whose password must be changed now: after the dialog's login the forced
// change-password dialog opens; the new password goes to the broker's page with the old one.
class TradeServerNewPasswordTest : public TradeServerStartTest
{
protected:
    bool NeedNewPassword() const override { return true; }
};

TEST_F(TradeServerNewPasswordTest, TheLoginOpensTheForcedPasswordChange)
{
    CInstalledProgram prog("ovkTALOR.exe");
    WriteServices(prog);
    // Message boxes are answered Yes (the logout's question below) and recorded.
    HANDLE h = prog.Start("", IDYES);
    ASSERT_NE(h, nullptr);
    HWND hMgr = WaitForFrameMgr(h);
    ASSERT_NE(hMgr, nullptr) << prog.Log();
    const DWORD pid = prog.PidOf(h);
    HWND hDlg = TradeStartWaitForDialog(pid, 6534, 120000);
    ASSERT_NE(hDlg, nullptr) << prog.Log();
    SendMessageA(GetDlgItem(hDlg, 6520), BM_CLICK, 0, 0);
    SendMessageA(GetDlgItem(hDlg, 6532), CB_SETCURSEL, 0, 0);
    TypeIntoDialog(hDlg, 6524, kTradeStartAccount);
    TypeIntoDialog(hDlg, 6534, kTradeStartPassword);
    PressDialogButton(hDlg, IDOK);
    ASSERT_TRUE(TradeStartWaitGone(hDlg, 60000)) << DialogItemText(hDlg, 6535) << prog.Log();

    // The change-password dialog (its new-password box 6512) opens by itself.
    HWND hChange = TradeStartWaitForDialog(pid, 6512, 120000);
    ASSERT_NE(hChange, nullptr) << prog.Log();
    TypeIntoDialog(hChange, 6511, kTradeStartPassword);
    TypeIntoDialog(hChange, 6512, "n3w-trade");
    TypeIntoDialog(hChange, 6513, "n3w-trade");
    PressDialogButton(hChange, IDOK);
    ASSERT_TRUE(TradeStartWaitForPage(m_broker, "KRChangePwd", 1, 30000)) << prog.Log();
    const BrokerPeerRecord change = TradeStartPages(m_broker, "KRChangePwd")[0];
    EXPECT_EQ(kTradeStartTradeID, change.Value("tradeid"));
    EXPECT_EQ(kTradeStartPassword, change.Value("old"));
    EXPECT_EQ("n3w-trade", change.Value("new"));
    EXPECT_TRUE(TradeStartWaitGone(hChange, 30000));

    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
    const std::string log = prog.Log();
    EXPECT_EQ(std::string::npos, log.find("n3w-trade"));
    ExpectNoSecretInTheLog(prog);
}

} // namespace
