/*
 * Drives a registry-backed profile store through writes, typed reads and deletions, and checks
 * some results with direct Win32 calls that bypass it. SetUp must run first: it gives the MFC
 * application object a company key and profile name, and these fix the path
 * Software\<company>\Terminal under the root passed as test parameter. Each test then builds its
 * own manager on that same root, and TearDown deletes the tree and clears the company key again.
 * An application object must already exist, or SetUp stops the test.
 */
#include "XTRegistryManager.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <string>

namespace {

// Points the application at a company key of its own and removes it afterwards.
class XTRegistryManagerTest : public testing::TestWithParam<HKEY>
{
protected:
    void SetUp() override
    {
        // The process id becomes part of the key name: process 1234 gets OvkTests\Xtp1234.
        m_company = "OvkTests\\Xtp" + std::to_string(GetCurrentProcessId());
        CWinApp* app = AfxGetApp();
        ASSERT_NE(app, nullptr);
        app->SetRegistryKey(m_company.c_str());
        // SetRegistryKey fills the profile name with a heap copy of its own, so the replacement
        // comes after that call. It must come from _strdup because MFC releases the string with
        // free.
        free(const_cast<LPTSTR>(app->m_pszProfileName));
        app->m_pszProfileName = _strdup("Terminal");
    }
    void TearDown() override
    {
        SHDeleteKeyA(GetParam(), ("Software\\" + m_company).c_str());
        SHDeleteKeyA(GetParam(), "Software\\OvkTests");
        AfxGetApp()->SetRegistryKey((LPCTSTR)NULL);
    }
    std::string AppPath() const { return "Software\\" + m_company + "\\Terminal"; }

    std::string m_company;
};

TEST_P(XTRegistryManagerTest, ValuesRoundTripUnderTheApplicationKey)
{
    CXTRegistryManager reg(GetParam());
    EXPECT_TRUE(reg.WriteProfileInt("Settings", "Count", -5));
    EXPECT_TRUE(reg.WriteProfileDword("Settings", "ShowPopup", 0x80000001u));
    EXPECT_TRUE(reg.WriteProfileString("Settings", "LastServer", "伺服器一"));
    // The leading zero byte would cut the data short if it were handled as a string; only the
    // stored length brings back all five bytes.
    BYTE blob[5] = {0, 1, 2, 0xFE, 0xFF};
    EXPECT_TRUE(reg.WriteProfileBinary("Settings", "Blob", blob, sizeof(blob)));

    // Compared as int because -5 held in an unsigned value is 0xFFFFFFFB.
    EXPECT_EQ((int)reg.GetProfileInt("Settings", "Count", 9), -5);
    DWORD dw = 0;
    EXPECT_TRUE(reg.GetProfileDword("Settings", "ShowPopup", &dw));
    EXPECT_EQ(dw, 0x80000001u);
    EXPECT_STREQ((LPCTSTR)reg.GetProfileString("Settings", "LastServer"), "伺服器一");
    BYTE* data = nullptr;
    UINT bytes = 0;
    ASSERT_TRUE(reg.GetProfileBinary("Settings", "Blob", &data, &bytes));
    ASSERT_EQ(bytes, sizeof(blob));
    EXPECT_EQ(memcmp(data, blob, bytes), 0);
    // The manager allocates the buffer for a successful binary read, and the caller has to release
    // it with delete[].
    delete[] data;

    // Where the values landed, read without the manager.
    DWORD raw = 0, size = sizeof(raw);
    // RRF_RT_REG_DWORD makes the read fail on another value type, so this checks the stored type
    // as well as the number.
    EXPECT_EQ(RegGetValueA(GetParam(), (AppPath() + "\\Settings").c_str(), "ShowPopup", RRF_RT_REG_DWORD,
                           nullptr, &raw, &size),
              ERROR_SUCCESS);
    EXPECT_EQ(raw, 0x80000001u);
}

TEST_P(XTRegistryManagerTest, EmptySectionMeansTheApplicationKeyItself)
{
    CXTRegistryManager reg(GetParam());
    EXPECT_TRUE(reg.WriteProfileString("", "Version", "1.10.0.0"));
    EXPECT_TRUE(reg.WriteProfileString(NULL, "Name", "Ovk"));
    char buf[64];
    DWORD size = sizeof(buf);
    ASSERT_EQ(RegGetValueA(GetParam(), AppPath().c_str(), "Version", RRF_RT_REG_SZ, nullptr, buf, &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(buf, "1.10.0.0");
    EXPECT_STREQ((LPCTSTR)reg.GetProfileString(NULL, "Name"), "Ovk");
}

TEST_P(XTRegistryManagerTest, MissingOrMistypedValuesGiveTheDefaults)
{
    CXTRegistryManager reg(GetParam());
    EXPECT_TRUE(reg.WriteProfileString("Settings", "Text", "12"));
    EXPECT_TRUE(reg.WriteProfileDword("Settings", "Number", 12));

    EXPECT_EQ(reg.GetProfileInt("Settings", "Missing", 7), 7u);
    // The string "12" is not converted to a number; a value of the wrong type counts as missing.
    EXPECT_EQ(reg.GetProfileInt("Settings", "Text", 7), 7u);
    // A failed DWORD read leaves the output alone, so 99 survives.
    DWORD dw = 99;
    EXPECT_FALSE(reg.GetProfileDword("Settings", "Text", &dw));
    EXPECT_EQ(dw, 99u);
    EXPECT_STREQ((LPCTSTR)reg.GetProfileString("Settings", "Missing", "def"), "def");
    EXPECT_STREQ((LPCTSTR)reg.GetProfileString("Settings", "Number", "def"), "def");
    EXPECT_STREQ((LPCTSTR)reg.GetProfileString("Settings", "Missing"), "");
    // Both outputs start with junk to show that a failed binary read resets them to null and 0,
    // unlike the DWORD read above.
    BYTE* data = reinterpret_cast<BYTE*>(1);
    UINT bytes = 5;
    EXPECT_FALSE(reg.GetProfileBinary("Settings", "Text", &data, &bytes));
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(bytes, 0u);
}

TEST_P(XTRegistryManagerTest, ValuesAndSectionsCanBeDeleted)
{
    CXTRegistryManager reg(GetParam());
    EXPECT_TRUE(reg.WriteProfileString("History", "Hist0", "a"));
    EXPECT_TRUE(reg.WriteProfileString("History", "Hist1", "b"));
    EXPECT_TRUE(reg.DeleteProfileValue("History", "Hist0"));
    EXPECT_STREQ((LPCTSTR)reg.GetProfileString("History", "Hist0", "gone"), "gone");
    EXPECT_STREQ((LPCTSTR)reg.GetProfileString("History", "Hist1"), "b");
    // A null value name deletes the whole section key, including Hist1, which is still there.
    EXPECT_TRUE(reg.DeleteProfileValue("History", NULL));
    HKEY key = NULL;
    EXPECT_NE(RegOpenKeyExA(GetParam(), (AppPath() + "\\History").c_str(), 0, KEY_READ, &key), ERROR_SUCCESS);
}

TEST_P(XTRegistryManagerTest, NothingIsWrittenWithoutAnApplicationKey)
{
    AfxGetApp()->SetRegistryKey((LPCTSTR)NULL);
    CXTRegistryManager reg(GetParam());
    EXPECT_FALSE(reg.WriteProfileString("Settings", "X", "1"));
    EXPECT_STREQ((LPCTSTR)reg.GetProfileString("Settings", "X", "d"), "d");
}

// Each test runs once per root. Writing below HKEY_LOCAL_MACHINE needs a process with the rights
// for it.
INSTANTIATE_TEST_SUITE_P(Roots, XTRegistryManagerTest, testing::Values(HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE));

} // namespace
