// The program logs the stored user in at start: the rights reach the market-data object, the
// stored entitlements are handed to the login service, the login service's status codes show
// their notices. The login server is the login web-service peer.
#include <gtest/gtest.h>

#include <windows.h>
#include <objbase.h>
#include <shlwapi.h>
#include <wincrypt.h>

#include <string>

#include <OVSProxyApi.h>

#include "InstalledProgram.h"
#include "PeerProcess.h"
#include "ProgramKeys.h"
#include "StoredProfileText.h"

namespace {


std::string GetString(HKEY root, const char* key, const char* name)
{
    char buf[1024] = "";
    DWORD size = sizeof(buf);
    if (RegGetValueA(root, key, name, RRF_RT_REG_SZ, NULL, buf, &size) != ERROR_SUCCESS)
        return "<missing>";
    return buf;
}

std::string GetRaw(HKEY root, const char* key, const char* name, DWORD* type)
{
    BYTE buf[4096];
    DWORD size = sizeof(buf);
    *type = REG_NONE;
    if (RegGetValueA(root, key, name, RRF_RT_ANY, type, buf, &size) != ERROR_SUCCESS)
        return "";
    return std::string((const char*)buf, size);
}

void StoreSecret(const char* name, const std::string& secret)
{
    SetString(HKEY_LOCAL_MACHINE, kSettingsKey, name, StoredText(secret, true));
}

class LoginStartTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_peer = new CPeerProcess;
        s_started = s_peer->Start("peers/login/login_peer.py", {});
    }
    static void TearDownTestSuite()
    {
        s_peer->Stop();
        delete s_peer;
        s_peer = NULL;
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_started) << "login peer did not start";
        SHDeleteKeyA(HKEY_LOCAL_MACHINE, kSettingsKey);
        SetString(HKEY_LOCAL_MACHINE, kOvsKey, "Primary", s_peer->HostPort() + "/OVSSvr");
    }
    void TearDown() override
    {
        SHDeleteKeyA(HKEY_LOCAL_MACHINE, kSettingsKey);
        SetString(HKEY_LOCAL_MACHINE, kOvsKey, "Primary", kDefaultPrimary);
    }
    void StoreUser(const char* user, const char* password)
    {
        SetString(HKEY_LOCAL_MACHINE, kSettingsKey, "Name", StoredText(user, false));
        StoreSecret("Password", password);
    }

    static CPeerProcess* s_peer;
    static bool s_started;
};
CPeerProcess* LoginStartTest::s_peer = NULL;
bool LoginStartTest::s_started = false;

// The rights the service holds, as another program sharing the login service object reads them.
std::string RightsSeenByAnotherProgram(LoginInfoFlag kind)
{
    std::string rights;
    if (FAILED(CoInitializeEx(NULL, COINIT_APARTMENTTHREADED)))
        return "<no COM>";
    if (OVSPInit(NULL, 0, "OVSObj.OVSAppTLR") != 1)
        rights = "<no service>";
    else
    {
        AuthInfo* records = NULL;
        int count = 0;
        if (OVSGetAuthInfo(kind, &records, &count) != 1)
            rights = "<failed>";
        for (int i = 0; i < count && records != NULL; i++)
            rights += std::string(records[i].szID) + "&" + records[i].szStartDate + "&" + records[i].szEndDate +
                      "&" + (records[i].nValid == 1 ? "Y" : "N") + ";";
        if (records != NULL)
            CoTaskMemFree(records);
    }
    OVSPFini();
    CoUninitialize();
    return rights;
}

// The manager's child window that receives message 1134 (the first manager window made).
HWND FindLoginManagerWindow(HWND hFrameMgr)
{
    return GetDlgItem(hFrameMgr, 1);
}

// The login-service edition logs the stored user in at start through the login manager (the
// shipped edition logs in through the trading manager: TradeServerStartTest). The stored
// entitlements are the login peer's, so what the login brings and what was stored agree.
TEST_F(LoginStartTest, CachedReplyDrivesTheStartLoginAndReachesTheMarketData)
{
    StoreUser("demo", "demo123");
    StoreSecret("Key", "KN-demo-4711");
    SetString(HKEY_LOCAL_MACHINE, kSettingsKey, "ExchID", StoredText("TSE,OTC", false));
    SetString(HKEY_LOCAL_MACHINE, kSettingsKey, "NewsID", StoredText("CNA", false));
    SetString(HKEY_LOCAL_MACHINE, kSettingsKey, "AppID", StoredText("ovkTALOR,DIRUVO", false));
    const char exchAuth[] = "TSE&20260101&20271231&Y#OTC&20260101&20271231&Y#HKEX&20260101&20261231&N";
    SetString(HKEY_LOCAL_MACHINE, kSettingsKey, "ExchAuth", exchAuth);
    SetString(HKEY_LOCAL_MACHINE, kSettingsKey, "NewsAuth", "CNA&20260101&20271231");   // no valid field: Y

    CInstalledProgram prog("ovkapp_loginhost.exe");
    HANDLE h = prog.Start();
    ASSERT_NE(h, nullptr);
    HWND hMgr = WaitForFrameMgr(h);
    ASSERT_NE(hMgr, nullptr) << prog.Log();
    // The login notification hands the key and lists to the market-data object, then connects it.
    EXPECT_TRUE(WaitForText(prog, "MgrOvs: logged in, market data Connect(TRUE, 3)")) << prog.Log();
    std::string log = prog.Log();
    EXPECT_TRUE(InOrder(log, {"MgrOvs: start-up login of demo", "HandleConn: Silence Mode",
                              "MgrOvs: KNSetAuth Exch:TSE,OTC News:CNA App:ovkTALOR,DIRUVO",
                              "MgrOvs: logged in, market data Connect(TRUE, 3)"}));
    EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kSettingsKey, "LastServer"), s_peer->HostPort());
    EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kSettingsKey, "LastPath"), "OVSSvr");

    // The stored entitlements were replayed to the login service.
    EXPECT_EQ(RightsSeenByAnotherProgram(LIF_Exch),
              "TSE&20260101&20271231&Y;OTC&20260101&20271231&Y;HKEX&20260101&20261231&N;");
    EXPECT_EQ(RightsSeenByAnotherProgram(LIF_News), "CNA&20260101&20271231&Y;");
    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);

    // Stored again at exit; no secret in the log, the profile keeps them protected.
    EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kSettingsKey, "ExchAuth"), exchAuth);
    EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kSettingsKey, "NewsAuth"), "CNA&20260101&20271231&Y");
    log = prog.Log();
    EXPECT_EQ(log.find("demo123"), std::string::npos);
    EXPECT_EQ(log.find("KN-demo-4711"), std::string::npos);
    for (const char* name : {"Password", "Key"})
    {
        DWORD type = 0;
        std::string raw = GetRaw(HKEY_LOCAL_MACHINE, kSettingsKey, name, &type);
        EXPECT_EQ(type, (DWORD)REG_SZ) << name;
        EXPECT_FALSE(raw.empty()) << name;
        EXPECT_EQ(raw.find("demo123"), std::string::npos) << name;
        EXPECT_EQ(raw.find("KN-demo"), std::string::npos) << name;
    }
    EXPECT_EQ(GetString(HKEY_LOCAL_MACHINE, kSettingsKey, "ExchID"), StoredText("TSE,OTC", false));
}

TEST_F(LoginStartTest, WithoutAPasswordNothingLogsIn)
{
    SetString(HKEY_LOCAL_MACHINE, kSettingsKey, "Name", StoredText("demo", false));
    CInstalledProgram prog("ovkapp_loginhost.exe");
    HANDLE h = prog.Start();
    ASSERT_NE(h, nullptr);
    HWND hMgr = WaitForFrameMgr(h);
    ASSERT_NE(hMgr, nullptr) << prog.Log();
    // The start-up login is decided after the start: without a password the dialog asks.
    ASSERT_TRUE(WaitForText(prog, "MgrOvs: start-up login through the dialog")) << prog.Log();
    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
    std::string log = prog.Log();
    EXPECT_EQ(log.find("HandleConn:"), std::string::npos) << log;
    EXPECT_EQ(log.find("KNSetAuth"), std::string::npos) << log;
}

// The login service's status codes reach the running program as message 1134: each refused or
// ended session gives its logout notice (one shows at a time; the daily log names each).
TEST_F(LoginStartTest, StatusCodesShowTheirLogoutNotices)
{
    CInstalledProgram prog;
    HANDLE h = prog.Start();
    ASSERT_NE(h, nullptr);
    HWND hMgr = WaitForFrameMgr(h);
    ASSERT_NE(hMgr, nullptr) << prog.Log();
    ASSERT_TRUE(WaitForText(prog, "OvcInitPos")) << prog.Log();
    HWND hOvs = FindLoginManagerWindow(hMgr);
    ASSERT_NE(hOvs, nullptr);
    struct { int kind; int code; const char* text; } cases[] = {
        {0, 1, "帳號ID或是密碼錯誤"}, {0, 2, "權限已經過期"}, {0, 3, "帳號重複登入"}, {0, 5, "KNKey不正確"},
        {0, 10, "系統維護時間"}, {0, 50, "系統自動登出"}, {0, 99, "伺服器錯誤"}, {0, 100, "網路錯誤"},
        {0, 77, "登入失敗"}, {1, 0, "帳號重複登入"},
    };
    size_t seen = 0;
    for (const auto& c : cases)
    {
        ASSERT_TRUE(PostMessageA(hOvs, 1134, c.kind, c.code));
        const std::string strNotice = std::string(": ") + c.text;
        const size_t at = WaitForLogTextAfter(prog, strNotice, seen);
        EXPECT_NE(at, std::string::npos) << c.kind << "/" << c.code << "\n" << prog.Log();
        if (at != std::string::npos)
            seen = at + strNotice.size();
    }
    // 999 (no change) gives no notice: a code posted after it is the next notice in the log.
    ASSERT_TRUE(PostMessageA(hOvs, 1134, 0, 999));
    ASSERT_TRUE(PostMessageA(hOvs, 1134, 0, 2));
    const std::string strMarker = std::string(": ") + "權限已經過期";
    const size_t marker = WaitForLogTextAfter(prog, strMarker, seen);
    const std::string log = prog.Log();
    ASSERT_NE(marker, std::string::npos) << log;
    // The lines before the marker's own line.
    const size_t markerLine = log.rfind('\n', marker);
    const std::string between = markerLine != std::string::npos && markerLine > seen ? log.substr(seen, markerLine - seen) : "";
    EXPECT_EQ(between.find("Notice "), std::string::npos) << log.substr(seen);
    EXPECT_EQ(CloseAndWait(hMgr, h), 0u);
}

} // namespace
