// The user profile: accessors, its settings in section "Settings" of the program's machine key as
// Base64 texts with the secrets protected, the trading-login input, the proxy settings, the
// automatic user and the trading service's quote-account block.
#include "UserProfile.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <shlwapi.h>

#include <string>
#include <vector>

#include "Utility.h"

namespace {

// Drives the user profile and its trade and proxy settings through real registry values under
// HKEY_LOCAL_MACHINE, so the tests need write access there. SetUp points the running CWinApp at a
// test key and TearDown deletes that key and restores the names. Most tests save through one
// object and load through a new one, so the compared values have passed through the registry and
// not just memory. Raw reads stored values directly, while SetSz and SetDword plant them. The
// subclass here replaces the source of the default exchanges with a fixed text.
class CDefExchProfile : public CUserProfile
{
protected:
    CString ReadDefaultExchanges() override { return "1,2,3"; }
};

// Leaves nMethod and nRemAcc alone; a test that needs them sets them itself.
void FillTrade(CTradeAccountSettings& t, const char* pid, const char* ivacno, const char* foid, const char* genid,
               const char* pwd, const char* bid)
{
    t.strPID = pid;
    t.strIVACNO = ivacno;
    t.strFOID = foid;
    t.strGenID = genid;
    t.strPWD = pwd;
    t.strBID = bid;
}

class UserProfileTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_company = "OvkTests\\Profile" + std::to_string(GetCurrentProcessId());
        CWinApp* app = AfxGetApp();
        ASSERT_NE(app, nullptr);
        // Both names are copied before SetRegistryKey, which frees the old key text and also
        // replaces the profile name with the application's name.
        m_oldKey = app->m_pszRegistryKey != NULL ? app->m_pszRegistryKey : "";
        m_oldProfile = app->m_pszProfileName != NULL ? app->m_pszProfileName : "";
        app->SetRegistryKey(m_company.c_str());
        // CWinApp releases these texts with free, so the replacement has to come from _strdup and
        // must be set after SetRegistryKey.
        free(const_cast<LPTSTR>(app->m_pszProfileName));
        app->m_pszProfileName = _strdup("ovkTALOR");
        m_settings = "Software\\" + m_company + "\\ovkTALOR\\Settings";
        m_ovs = "Software\\" + m_company + "\\ovkTALOR\\Ovs";
    }
    void TearDown() override
    {
        SHDeleteKeyA(HKEY_LOCAL_MACHINE, ("Software\\" + m_company).c_str());
        SHDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\OvkTests");
        CWinApp* app = AfxGetApp();
        free(const_cast<LPTSTR>(app->m_pszRegistryKey));
        // An empty copy stands for a pointer that was NULL, and is restored as NULL rather than as
        // an empty text.
        app->m_pszRegistryKey = m_oldKey.empty() ? NULL : _strdup(m_oldKey.c_str());
        free(const_cast<LPTSTR>(app->m_pszProfileName));
        app->m_pszProfileName = m_oldProfile.empty() ? NULL : _strdup(m_oldProfile.c_str());
    }
    std::string Raw(const char* name, DWORD* type = NULL, const std::string* key = NULL)
    {
        char buf[8192];
        DWORD size = sizeof(buf), t = REG_NONE;
        if (RegGetValueA(HKEY_LOCAL_MACHINE, (key != NULL ? *key : m_settings).c_str(), name, RRF_RT_ANY, &t, buf,
                         &size) != ERROR_SUCCESS)
            return "<none>";
        if (type != NULL)
            *type = t;
        if (t == REG_DWORD)
            return std::to_string(*(DWORD*)buf);
        // The size of a REG_SZ includes its terminating zero, which is dropped here; an empty text
        // has size 1 and gives "".
        return std::string(buf, size > 0 && t == REG_SZ ? size - 1 : size);
    }
    void SetSz(const std::string& key, const char* name, const char* value)
    {
        // The length includes the terminating zero, as REG_SZ data should.
        SHSetValueA(HKEY_LOCAL_MACHINE, key.c_str(), name, REG_SZ, value, (DWORD)strlen(value) + 1);
    }
    void SetDword(const char* name, DWORD value)
    {
        SHSetValueA(HKEY_LOCAL_MACHINE, m_settings.c_str(), name, REG_DWORD, &value, sizeof(value));
    }
    static std::string B64(const char* text) { return (LPCTSTR)Base64Encode(text); }

    std::string m_company, m_settings, m_ovs, m_oldKey, m_oldProfile;
};

TEST_F(UserProfileTest, AccessorStoresOnlyANonEmptyValue)
{
    CUserProfile profile;
    EXPECT_STREQ("", profile.UserID());
    // The same call stores and returns the value. With an empty text or NULL it only reads, so it
    // cannot clear a field.
    EXPECT_STREQ("alice", profile.UserID("alice"));
    EXPECT_STREQ("alice", profile.UserID(""));
    EXPECT_STREQ("alice", profile.UserID(NULL));
    // The result is a copy: changing it leaves the profile as it was.
    CString copy = profile.ExchID("1,2");
    copy = "changed";
    EXPECT_STREQ("1,2", profile.ExchID());
    // SetText is the way to empty a field, since the accessor ignores an empty text.
    profile.SetText(CUserProfile::TXT_ExchID, "");
    EXPECT_STREQ("", profile.ExchID());
}

// Every value under its name as Base64 text; the four secrets only protected, so neither their
// clear text nor its Base64 is in the registry; a second profile reads all back.
TEST_F(UserProfileTest, RoundTripUnderTheValueNamesWithSecretsProtected)
{
    CUserProfile profile;
    profile.UserID("alice");
    profile.Password("pa55word");
    profile.Key("KN-KEY-9");
    profile.AppID("ovkTALOR");
    profile.ExchID("1,2");
    profile.NewsID("CNA");
    profile.LastAuthTime("20260101");
    profile.DefExch("1");
    profile.DefExchPush("2");
    profile.UserIDFull("示範用戶");
    profile.SetConfirmedMsgSeq(77);
    profile.SetAutoPro(1);
    profile.SetShowPopup(0);
    CTradeAccountSettings& trade = profile.TradeAccount();
    FillTrade(trade, "A123456789", "9801234", "F77", "G88", "tr4de", "9800");
    trade.nMethod = 2;
    CProxySettings proxy;
    proxy.nAutoProxy = 0;
    proxy.strProxyIP = "10.0.0.8";
    proxy.nProxyPort = 3128;
    proxy.nAuthProxy = 1;
    proxy.strAuthID = "px";
    proxy.strAuthPwd = "pxs3cret";
    proxy.nAutoRT = 0;
    profile.SetProxySettings(proxy);
    ASSERT_TRUE(profile.Save());

    // The proxy numbers are stored as Base64 of their decimal text, so port 3128 is the encoded
    // "3128". The message sequence, the auto login, the popup flag and the trade method, checked
    // further down, are not encoded.
    struct Plain { const char* name; const char* text; } plain[] = {
        {"Name", "alice"}, {"AppID", "ovkTALOR"}, {"ExchID", "1,2"}, {"NewsID", "CNA"},
        {"LastAuthTime", "20260101"}, {"DefExch", "1"}, {"DefExchPush", "2"}, {"UserIDFull", "示範用戶"},
        {"TradePID", "A123456789"}, {"TradeIVACNO", "9801234"}, {"TradeFOID", "F77"}, {"TradeGenID", "G88"},
        {"TradeBID", "9800"}, {"AutoProxy", "0"}, {"ProxyIP", "10.0.0.8"}, {"ProxyPort", "3128"},
        {"AuthProxy", "1"}, {"AuthID", "px"}, {"AutoRT", "0"}};
    for (const Plain& p : plain)
    {
        DWORD type = 0;
        EXPECT_EQ(Raw(p.name, &type), B64(p.text)) << p.name;
        EXPECT_EQ(type, (DWORD)REG_SZ) << p.name;
    }
    struct Secret { const char* name; const char* text; } secrets[] = {
        {"Password", "pa55word"}, {"Key", "KN-KEY-9"}, {"TradePWD", "tr4de"}, {"AuthPwd", "pxs3cret"}};
    for (const Secret& s : secrets)
    {
        DWORD type = 0;
        std::string raw = Raw(s.name, &type);
        EXPECT_EQ(type, (DWORD)REG_SZ) << s.name;
        // The longest secret has 8 characters, whose plain Base64 takes 12. More than 16 therefore
        // rules out a secret that was merely encoded.
        EXPECT_GT(raw.size(), 16u) << s.name;
        EXPECT_EQ(raw.find(s.text), std::string::npos) << s.name;
        EXPECT_EQ(raw.find(B64(s.text)), std::string::npos) << s.name;
        EXPECT_NE(Base64DecodeBytes(raw.c_str()).size(), 0u) << s.name;   // Base64 text form
    }
    EXPECT_EQ(Raw("SysMsgSeq"), "77");
    EXPECT_EQ(Raw("AutoPro"), "1");
    EXPECT_EQ(Raw("ShowPopup"), "0");
    EXPECT_EQ(Raw("TradeMethod"), "2");
    // Never set in this test: remembering the accounts is on by default.
    EXPECT_EQ(Raw("TradeRemAcc"), "1");
    EXPECT_EQ(Raw("UserAuto"), "<none>");

    CUserProfile loaded;
    ASSERT_TRUE(loaded.Load());
    EXPECT_STREQ("alice", loaded.UserID());
    EXPECT_STREQ("pa55word", loaded.Password());
    EXPECT_STREQ("KN-KEY-9", loaded.Key());
    EXPECT_STREQ("ovkTALOR", loaded.AppID());
    EXPECT_STREQ("示範用戶", loaded.UserIDFull());
    EXPECT_EQ(77, loaded.GetConfirmedMsgSeq());
    // Only the confirmed sequence was set and saved; loading starts the current one from the same
    // number.
    EXPECT_EQ(77, loaded.GetCurrentMsgSeq());
    EXPECT_EQ(1, loaded.GetAutoPro());
    EXPECT_EQ(0, loaded.GetShowPopup());
    EXPECT_STREQ("A123456789", loaded.TradeAccount().strPID);
    EXPECT_STREQ("tr4de", loaded.TradeAccount().strPWD);
    EXPECT_STREQ("9800", loaded.TradeAccount().strBID);
    EXPECT_EQ(2, loaded.GetTradeMethod());
    CProxySettings back;
    loaded.GetProxySettings(back);
    EXPECT_EQ(0, back.nAutoProxy);
    EXPECT_STREQ("10.0.0.8", back.strProxyIP);
    EXPECT_EQ(3128, back.nProxyPort);
    EXPECT_EQ(1, back.nAuthProxy);
    EXPECT_STREQ("px", back.strAuthID);
    EXPECT_STREQ("pxs3cret", back.strAuthPwd);
    EXPECT_EQ(0, back.nAutoRT);
    EXPECT_EQ(1, loaded.GetRTMode());      // pull mode from AutoRT 0
}

TEST_F(UserProfileTest, AnEmptyFieldDoesNotEraseTheStoredValue)
{
    CUserProfile profile;
    profile.UserID("bob");
    profile.Password("s3cret");
    ASSERT_TRUE(profile.Save());
    // A new object that was never loaded, so its password is empty. Saving it must skip the
    // password and leave the stored one in place.
    CUserProfile second;
    second.UserID("bob");
    ASSERT_TRUE(second.Save());             // no password in memory
    CUserProfile loaded;
    ASSERT_TRUE(loaded.Load());
    EXPECT_STREQ("s3cret", loaded.Password());
}

// A clear (unprotected) Base64 secret is not taken: only protected secrets are read.
TEST_F(UserProfileTest, AClearSecretIsNotRead)
{
    // Name is planted just as Save would write it and loads normally. Password has the same form
    // but lacks the protection, so it is ignored while Load still succeeds.
    SetSz(m_settings, "Name", B64("carol").c_str());
    SetSz(m_settings, "Password", B64("clear123").c_str());
    CUserProfile loaded;
    ASSERT_TRUE(loaded.Load());
    EXPECT_STREQ("carol", loaded.UserID());
    EXPECT_STREQ("", loaded.Password());
}

TEST_F(UserProfileTest, RememberAccountsOffClearsTheAccountNumbersOnly)
{
    CTradeAccountSettings trade;
    FillTrade(trade, "P1", "I2", "F3", "G4", "pw", "B5");
    trade.nMethod = 4;
    // Persist(0) writes and Persist(1) reads. This first write puts real account numbers in the
    // registry for the second one to clear.
    ASSERT_TRUE(trade.Persist(0));
    // The object still holds all four account numbers. The flag alone makes the next write store
    // them as empty texts, where an empty field would otherwise leave the stored value untouched.
    trade.nRemAcc = 0;
    ASSERT_TRUE(trade.Persist(0));
    for (const char* name : {"TradePID", "TradeIVACNO", "TradeFOID", "TradeGenID"})
        EXPECT_EQ(Raw(name), "") << name;
    EXPECT_EQ(Raw("TradeBID"), B64("B5"));
    EXPECT_EQ(Raw("TradeRemAcc"), "0");
    CTradeAccountSettings loaded;
    ASSERT_TRUE(loaded.Persist(1));
    EXPECT_STREQ("", loaded.strPID);
    EXPECT_STREQ("", loaded.strIVACNO);
    EXPECT_STREQ("pw", loaded.strPWD);
    EXPECT_STREQ("B5", loaded.strBID);
    EXPECT_EQ(4, loaded.nMethod);
    EXPECT_EQ(0, loaded.nRemAcc);
}

TEST_F(UserProfileTest, DefaultsWhenNothingIsStored)
{
    CTradeAccountSettings trade;
    // Both start away from their defaults, so the 0 and 1 below must have been set by the read and
    // not left over from the constructor.
    trade.nMethod = 8;
    trade.nRemAcc = 0;
    ASSERT_TRUE(trade.Persist(1));
    EXPECT_EQ(0, trade.nMethod);
    EXPECT_EQ(1, trade.nRemAcc);
    CUserProfile profile;
    ASSERT_TRUE(profile.Load());
    EXPECT_EQ(0, profile.GetAutoPro());
    EXPECT_EQ(1, profile.GetShowPopup());
    EXPECT_EQ(0, profile.GetRTMode());
    CProxySettings proxy;
    profile.GetProxySettings(proxy);
    EXPECT_EQ(1, proxy.nAutoProxy);
    EXPECT_EQ(1, proxy.nAutoRT);
}

// The automatic user forces the name and auto login 2; its password is the machine setting
// beside it, taken only when no password is stored; saving writes AutoPro 0 and no UserAuto.
TEST_F(UserProfileTest, AutomaticUser)
{
    // The rows are: machine password used when none is stored, no password from either place, and
    // a stored password winning over the machine's.
    struct Case { const char* storedPwd; const char* machinePwd; const char* expected; } cases[] = {
        {NULL, "000", "000"}, {NULL, NULL, ""}, {"mine", "000", "mine"}};
    for (const Case& c : cases)
    {
        // Wiped for each row, because saving an empty password would not remove the one stored by
        // an earlier row.
        SHDeleteKeyA(HKEY_LOCAL_MACHINE, ("Software\\" + m_company).c_str());
        CUserProfile stored;
        stored.UserID("someone");
        stored.SetAutoPro(1);
        if (c.storedPwd != NULL)
            stored.Password(c.storedPwd);
        ASSERT_TRUE(stored.Save());
        // The blanks around the name are trimmed on loading, while the machine setting itself
        // stays as it is, which the last check confirms.
        SetSz(m_ovs, "UserAuto", "  kiosk1 ");
        if (c.machinePwd != NULL)
            SetSz(m_ovs, "UserAutoPwd", c.machinePwd);
        CUserProfile profile;
        ASSERT_TRUE(profile.Load());
        EXPECT_STREQ("kiosk1", profile.UserID());
        EXPECT_STREQ(c.expected, profile.Password()) << c.expected;
        EXPECT_EQ(2, profile.GetAutoPro());
        ASSERT_TRUE(profile.Save());
        // The auto login of 2 exists in memory only. Written as 0, it does not outlast the removal
        // of the automatic user.
        EXPECT_EQ(Raw("AutoPro"), "0");
        EXPECT_EQ(Raw("Name"), B64("kiosk1"));
        EXPECT_EQ(Raw("UserAuto", NULL, &m_ovs), "  kiosk1 ");
    }
}

TEST_F(UserProfileTest, StoredSequenceAndAutoLogin)
{
    // 0xFFFFFFFF is -1 as an int and is not taken, so the 42 set beforehand stays; a sequence of 0
    // is taken. Of the stored auto logins only 1 survives, while 2 and 3 load as 0.
    struct Case { DWORD seq; DWORD autoPro; int expectSeq; int expectAuto; } cases[] = {
        {5, 1, 5, 1}, {0xFFFFFFFF, 2, 42, 0}, {0, 3, 0, 0}};
    for (const Case& c : cases)
    {
        SetDword("SysMsgSeq", c.seq);
        SetDword("AutoPro", c.autoPro);
        CUserProfile profile;
        // Preset so that a skipped sequence (42) differs from one that was read (5 or 0).
        profile.SetConfirmedMsgSeq(42);
        profile.SetCurrentMsgSeq(42);
        ASSERT_TRUE(profile.Load());
        EXPECT_EQ(c.expectSeq, profile.GetConfirmedMsgSeq()) << c.seq;
        EXPECT_EQ(c.expectSeq, profile.GetCurrentMsgSeq()) << c.seq;
        EXPECT_EQ(c.expectAuto, profile.GetAutoPro()) << c.autoPro;
    }
}

TEST_F(UserProfileTest, ProxyReplacementSetsPullModeAtOnce)
{
    CUserProfile profile;
    CProxySettings proxy;
    // Automatic real time off means pull mode, so the two flags run opposite: nAutoRT 0 gives mode
    // 1. No save or load is needed for it.
    proxy.nAutoRT = 0;
    profile.SetProxySettings(proxy);
    EXPECT_EQ(1, profile.GetRTMode());
    proxy.nAutoRT = 1;
    profile.SetProxySettings(proxy);
    EXPECT_EQ(0, profile.GetRTMode());
}

TEST_F(UserProfileTest, QuoteAccountBlockAtItsOffsets)
{
    // Zero-filled, so each text is terminated and the unused stretches between the fields read as
    // empty.
    std::vector<char> block(CUserProfile::kQuoteAccInfoSize, 0);
    auto Put = [&](int offset, const char* text) { strcpy(&block[offset], text); };
    Put(0, "EX");
    Put(512, "NW");
    Put(1024, "AP");
    Put(1536, "LAT");
    Put(1568, "KEY");
    Put(4900, "DE");
    Put(5412, "DP");
    // The sequence travels as decimal text in the 8 bytes before the field at 5932, and sets both
    // the confirmed and the current number.
    Put(5924, "123");
    Put(5932, "FULL");
    Put(6060, "X1");
    Put(6092, "X2");
    CUserProfile profile;
    profile.LoadFromQuoteAccInfo(block.data());
    EXPECT_STREQ("EX", profile.ExchID());
    EXPECT_STREQ("NW", profile.NewsID());
    EXPECT_STREQ("AP", profile.AppID());
    EXPECT_STREQ("LAT", profile.LastAuthTime());
    EXPECT_STREQ("KEY", profile.Key());
    EXPECT_STREQ("DE", profile.DefExch());
    EXPECT_STREQ("DP", profile.DefExchPush());
    EXPECT_STREQ("FULL", profile.UserIDFull());
    EXPECT_STREQ("X1", profile.Extra1());
    EXPECT_STREQ("X2", profile.Extra2());
    EXPECT_EQ(123, profile.GetConfirmedMsgSeq());
    EXPECT_EQ(123, profile.GetCurrentMsgSeq());

    // Empty texts keep the values; a sequence of -1 is not taken.
    std::vector<char> empty(CUserProfile::kQuoteAccInfoSize, 0);
    // The text "-1" is not empty, so it is the number that gets refused here.
    strcpy(&empty[5924], "-1");
    profile.LoadFromQuoteAccInfo(empty.data());
    EXPECT_STREQ("EX", profile.ExchID());
    EXPECT_STREQ("KEY", profile.Key());
    EXPECT_EQ(123, profile.GetConfirmedMsgSeq());
}

TEST_F(UserProfileTest, EmptyDefaultExchangesAreFilledByTheReader)
{
    // Saved without default exchanges, so the next Load finds none and turns to
    // ReadDefaultExchanges.
    CUserProfile profile;
    ASSERT_TRUE(profile.Save());
    CDefExchProfile filled;
    ASSERT_TRUE(filled.Load());
    EXPECT_STREQ("1,2,3", filled.DefExch());

    // Once a value is stored it wins, and the reader's "1,2,3" is not used.
    profile.DefExch("5");
    ASSERT_TRUE(profile.Save());
    CDefExchProfile kept;
    ASSERT_TRUE(kept.Load());
    EXPECT_STREQ("5", kept.DefExch());
}

TEST_F(UserProfileTest, LoginServiceSettingsAreZeroBeforeTheServiceRuns)
{
    CUserProfile profile;
    EXPECT_EQ(0, profile.GetAutoTrade());
    EXPECT_EQ(0, profile.GetActReportAuto());
    EXPECT_EQ(0, profile.GetActReportSound());
    // Items the service cannot tell are not written over the stored values.
    SetDword("ActReportAuto", 2);
    // The getter gives 0 without the service, but Save does not write that 0, so the planted 2 is
    // still there afterwards.
    ASSERT_TRUE(profile.Save());
    EXPECT_EQ(Raw("ActReportAuto"), "2");
}

} // namespace
