/*
 * Exercises the registry key wrapper against real keys under HKEY_CURRENT_USER: opening with and
 * without creation, values, enumeration, and deletion. Outcomes are read in two ways, from a
 * call's return value and from GetLastResult, which holds the system error code. Each test works
 * below a base key named after the process id, and TearDown deletes it even when a test has left
 * subkeys behind.
 */
#include "RegistryKey.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <string>

namespace {

class RegistryKeyTest : public testing::Test
{
protected:
    void SetUp() override { m_base = "Software\\OvkTests\\RegKey" + std::to_string(GetCurrentProcessId()); }
    void TearDown() override
    {
        SHDeleteKeyA(HKEY_CURRENT_USER, m_base.c_str());
        SHDeleteKeyA(HKEY_CURRENT_USER, "Software\\OvkTests");
    }
    std::string m_base;
};

TEST_F(RegistryKeyTest, OpenCreatesOnlyWhenAsked)
{
    DWORD disp = 0;
    // The FALSE forbids creation, so a missing key leaves the object closed with the error kept.
    CRegistryKey missing(HKEY_CURRENT_USER, m_base.c_str(), KEY_READ, FALSE, REG_OPTION_NON_VOLATILE, nullptr, &disp);
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.GetLastResult(), ERROR_FILE_NOT_FOUND);

    CRegistryKey key(HKEY_CURRENT_USER, m_base.c_str(), KEY_ALL_ACCESS, TRUE, REG_OPTION_NON_VOLATILE, nullptr, &disp);
    ASSERT_TRUE(key.IsOpen());
    EXPECT_EQ(disp, (DWORD)REG_CREATED_NEW_KEY);
    CRegistryKey again(HKEY_CURRENT_USER, m_base.c_str(), KEY_ALL_ACCESS, TRUE, REG_OPTION_NON_VOLATILE, nullptr, &disp);
    EXPECT_EQ(disp, (DWORD)REG_OPENED_EXISTING_KEY);

    DWORD twelve = 12;
    EXPECT_TRUE(key.SetValue("MaxConnectionsPerServer", (const BYTE*)&twelve, sizeof(twelve), REG_DWORD));
    // An array rather than a pointer, so sizeof counts the closing null that REG_SZ data should
    // include.
    const char text[] = "伺服器";
    EXPECT_TRUE(key.SetValue("Server", (const BYTE*)text, sizeof(text), REG_SZ));
    DWORD value = 0, size = sizeof(value), type = 0;
    // Read through the second object to show that both handles reach the same key.
    EXPECT_TRUE(again.QueryValue("MaxConnectionsPerServer", (BYTE*)&value, &size, &type));
    EXPECT_EQ(value, 12u);
    EXPECT_EQ(type, (DWORD)REG_DWORD);
    EXPECT_EQ(again.ValueCount(), 2);
    EXPECT_EQ(again.SubKeyCount(), 0u);

    char name[64], data[64];
    DWORD cchName = sizeof(name), cbData = sizeof(data);
    bool sawServer = false;
    // Both sizes are reset before each call because enumeration overwrites them with the lengths
    // found. After the 4-byte DWORD, for instance, cbData would be 4, too small for the server
    // text.
    for (DWORD i = 0; cchName = sizeof(name), cbData = sizeof(data), again.EnumValue(i, name, &cchName, &type, (BYTE*)data, &cbData); ++i)
        if (std::string(name) == "Server")
            sawServer = std::string(data) == text;
    EXPECT_TRUE(sawServer);
    // Proves that the loop ended because the values ran out, not because a buffer was too small.
    EXPECT_EQ(again.GetLastResult(), ERROR_NO_MORE_ITEMS);
    EXPECT_FALSE(again.QueryValue("Missing", (BYTE*)&value, &size, &type));
    EXPECT_EQ(again.GetLastResult(), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryKeyTest, ClosedKeysAnswerWithoutASystemCall)
{
    CRegistryKey key;
    // A closed key gives -1 here, which differs from an open key without values, while SubKeyCount
    // gives plain 0.
    EXPECT_EQ(key.ValueCount(), -1);
    EXPECT_EQ(key.SubKeyCount(), 0u);
    EXPECT_EQ(key.DeleteKey(TRUE), 0);
    EXPECT_EQ(key.Close(), 0);
    DWORD size = 4;
    EXPECT_EQ(key.QueryValue("x", nullptr, &size), 0);
    EXPECT_EQ(key.GetLastResult(), ERROR_SUCCESS);
}

TEST_F(RegistryKeyTest, DeleteKeyRecursiveOrNot)
{
    // Creating "\A\A1\A11" also creates the levels above it, so the base ends up with two direct
    // subkeys, A and B.
    for (const char* sub : {"\\A\\A1\\A11", "\\A\\A2", "\\B"})
    {
        CRegistryKey k(HKEY_CURRENT_USER, (m_base + sub).c_str(), KEY_ALL_ACCESS, TRUE);
        ASSERT_TRUE(k.IsOpen()) << sub;
    }
    CRegistryKey key(HKEY_CURRENT_USER, m_base.c_str(), KEY_ALL_ACCESS);
    ASSERT_TRUE(key.IsOpen());
    EXPECT_EQ(key.SubKeyCount(), 2u);
    char name[MAX_PATH];
    DWORD cch = sizeof(name);
    EXPECT_TRUE(key.EnumKey(0, name, &cch));

    // A plain delete fails while subkeys exist and leaves the object open, so the recursive call
    // below can still use it.
    EXPECT_EQ(key.DeleteKey(FALSE), 0);
    EXPECT_NE(key.GetLastResult(), ERROR_SUCCESS);
    EXPECT_TRUE(key.IsOpen());

    EXPECT_EQ(key.DeleteKey(TRUE), 1);
    EXPECT_FALSE(key.IsOpen());
    CRegistryKey gone(HKEY_CURRENT_USER, m_base.c_str(), KEY_READ);
    EXPECT_FALSE(gone.IsOpen());
}

} // namespace
