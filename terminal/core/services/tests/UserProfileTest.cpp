// The user profile: accessors, and its settings through the registry with the secrets protected.
#include "UserProfile.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace {

const char* kKey = "Software\\OVKTest\\UserProfileTest";

class CDefExchProfile : public CUserProfile
{
protected:
    CString ReadDefaultExchanges() override { return "1,2,3"; }
};

std::vector<BYTE> RawValue(const char* pszName, DWORD* pdwType)
{
    std::vector<BYTE> data;
    HKEY hKey;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, kKey, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
        return data;
    DWORD cb = 0;
    if (::RegQueryValueExA(hKey, pszName, NULL, pdwType, NULL, &cb) == ERROR_SUCCESS)
    {
        data.resize(cb);
        if (cb > 0)
            ::RegQueryValueExA(hKey, pszName, NULL, pdwType, data.data(), &cb);
    }
    ::RegCloseKey(hKey);
    return data;
}

bool Contains(const std::vector<BYTE>& data, const char* pszText)
{
    std::string bytes(data.begin(), data.end());
    return bytes.find(pszText) != std::string::npos;
}

class UserProfileTest : public testing::Test
{
protected:
    void SetUp() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey); }
    void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, kKey); }
};

TEST_F(UserProfileTest, AccessorStoresOnlyANonEmptyValue)
{
    CUserProfile profile;
    EXPECT_STREQ("", profile.UserID());
    EXPECT_STREQ("alice", profile.UserID("alice"));
    EXPECT_STREQ("alice", profile.UserID(""));
    EXPECT_STREQ("alice", profile.UserID(NULL));
    CString copy = profile.ExchID("1,2");
    copy = "changed";
    EXPECT_STREQ("1,2", profile.ExchID());
    profile.SetText(CUserProfile::TXT_ExchID, "");
    EXPECT_STREQ("", profile.ExchID());
}

TEST_F(UserProfileTest, SettingsRoundTripWithSecretsProtected)
{
    CUserProfile profile;
    profile.SetRegistryPath(kKey);
    std::vector<CString> values;
    for (int i = 0; i < CUserProfile::TXT_Count; i++)
    {
        CString value;
        value.Format("value%02d-\xB4\xFA\xB8\xD5", i);   // Big5 text after the number
        values.push_back(value);
        profile.Text(static_cast<CUserProfile::EText>(i), value);
    }
    profile.SetConfirmedMsgSeq(41);
    profile.SetCurrentMsgSeq(45);
    profile.SetAutoPro(2);
    profile.SetTradeMethod(8);
    profile.SetHttpConnect(1);
    profile.SetLastNotice(12);
    profile.SetConfirmedNotice(11);
    profile.SetShowPopup(1);
    profile.SetActReportOptions(4);
    profile.SetActReportAutoOption(3);
    profile.SetActReportSoundOption(1);
    CProxySettings proxy;
    proxy.nProxy = 1;
    proxy.strHost = "proxy.local";
    proxy.nPort = 3128;
    proxy.nAuth = 1;
    proxy.strUser = "puser";
    proxy.strPassword = "proxy-secret";
    proxy.nAutoDetect = 0;
    profile.SetProxySettings(proxy);
    ASSERT_TRUE(profile.Save());

    CUserProfile loaded;
    loaded.SetRegistryPath(kKey);
    ASSERT_TRUE(loaded.Load());
    for (int i = 0; i < CUserProfile::TXT_Count; i++)
    {
        CUserProfile::EText e = static_cast<CUserProfile::EText>(i);
        SCOPED_TRACE(CUserProfile::GetTextName(e));
        if (e == CUserProfile::TXT_ForcedLogoutTime)
            EXPECT_STREQ("", loaded.Text(e));    // one session's value, not kept
        else
            EXPECT_STREQ(values[i], loaded.Text(e));
    }
    EXPECT_EQ(41, loaded.GetConfirmedMsgSeq());
    EXPECT_EQ(41, loaded.GetCurrentMsgSeq());       // both from the stored sequence
    EXPECT_EQ(2, loaded.GetAutoPro());
    EXPECT_EQ(8, loaded.GetTradeMethod());
    EXPECT_EQ(1, loaded.GetHttpConnect());
    EXPECT_EQ(12, loaded.GetLastNotice());
    EXPECT_EQ(11, loaded.GetConfirmedNotice());
    EXPECT_EQ(1, loaded.GetShowPopup());
    EXPECT_EQ(4, loaded.GetActReportOptions());
    EXPECT_EQ(3, loaded.GetActReportAutoOption());
    EXPECT_EQ(1, loaded.GetActReportSoundOption());
    CProxySettings back;
    loaded.GetProxySettings(back);
    EXPECT_EQ(1, back.nProxy);
    EXPECT_STREQ("proxy.local", back.strHost);
    EXPECT_EQ(3128, back.nPort);
    EXPECT_EQ(1, back.nAuth);
    EXPECT_STREQ("puser", back.strUser);
    EXPECT_STREQ("proxy-secret", back.strPassword);
    EXPECT_EQ(0, back.nAutoDetect);
    EXPECT_EQ(1, loaded.GetRTMode());               // "AutoRT" 0

    // Secrets are stored only protected; other texts as they are.
    struct Stored
    {
        const char* pszName;
        const char* pszClear;
        bool bSecret;
    } stored[] = {
        {"Password", "value01", true},
        {"Key", "value02", true},
        {"TradePWD", "value17", true},
        {"ProxyPassword", "proxy-secret", true},
        {"UserID", "value00", false},
        {"TradeBID", "value18", false},
    };
    for (const Stored& s : stored)
    {
        SCOPED_TRACE(s.pszName);
        DWORD dwType = 0;
        std::vector<BYTE> raw = RawValue(s.pszName, &dwType);
        ASSERT_FALSE(raw.empty());
        EXPECT_EQ(s.bSecret ? (DWORD)REG_BINARY : (DWORD)REG_SZ, dwType);
        EXPECT_NE(s.bSecret, Contains(raw, s.pszClear));
    }
}

TEST_F(UserProfileTest, EmptySecretsAndMissingKey)
{
    CUserProfile profile;
    profile.SetRegistryPath(kKey);
    profile.UserID("bob");
    EXPECT_FALSE(profile.Load());                   // nothing stored yet: values stay
    EXPECT_FALSE(profile.IsLoaded());
    EXPECT_STREQ("bob", profile.UserID());
    ASSERT_TRUE(profile.Save());

    CUserProfile loaded;
    loaded.SetRegistryPath(kKey);
    loaded.Password("stale");
    EXPECT_FALSE(loaded.IsLoaded());
    ASSERT_TRUE(loaded.Load());
    EXPECT_TRUE(loaded.IsLoaded());
    EXPECT_STREQ("", loaded.Password());            // stored empty
    EXPECT_STREQ("bob", loaded.UserID());
    EXPECT_EQ(0, loaded.GetRTMode());               // automatic detection by default
}

TEST_F(UserProfileTest, EmptyDefaultExchangesAreFilledByTheReader)
{
    CUserProfile profile;
    profile.SetRegistryPath(kKey);
    ASSERT_TRUE(profile.Save());
    CDefExchProfile filled;
    filled.SetRegistryPath(kKey);
    ASSERT_TRUE(filled.Load());
    EXPECT_STREQ("1,2,3", filled.DefExch());

    profile.DefExch("5");
    ASSERT_TRUE(profile.Save());
    CDefExchProfile kept;
    kept.SetRegistryPath(kKey);
    ASSERT_TRUE(kept.Load());
    EXPECT_STREQ("5", kept.DefExch());
}

TEST_F(UserProfileTest, LoginServiceSettingsAreZeroBeforeTheServiceRuns)
{
    CUserProfile profile;
    EXPECT_EQ(0, profile.GetAutoTrade());
    EXPECT_EQ(0, profile.GetActReportAuto());
    EXPECT_EQ(0, profile.GetActReportSound());
}

} // namespace
