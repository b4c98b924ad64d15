/*
 * Checks which key ReadSharedCipherKey returns while one scratch registry key goes through its
 * states in order, from absent to holding a filled value, each step building on the one before.
 */
#include <gtest/gtest.h>

#include "SharedCipherKey.h"

#include <string.h>

// "CipherKey" beside the login service's server list overrides the default; an empty value,
// a missing value or a missing key gives the default.
TEST(SharedCipherKeyTest, TheSettingOverridesTheDefault)
{
    const char* kKey = "Software\\OvkTest\\SharedCipherKey";
    EXPECT_EQ(36u, strlen(DefaultSharedCipherKey()));
    // Removes what an earlier, interrupted run may have left, so the first check really sees no
    // key.
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey);
    EXPECT_EQ(DefaultSharedCipherKey(), ReadSharedCipherKey(kKey));
    EXPECT_EQ(DefaultSharedCipherKey(), ReadSharedCipherKey(NULL));
    HKEY hKey = NULL;
    ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_LOCAL_MACHINE, kKey, 0, NULL, 0, KEY_ALL_ACCESS, NULL, &hKey, NULL));
    EXPECT_EQ(DefaultSharedCipherKey(), ReadSharedCipherKey(kKey));
    const char kEmpty[] = "";
    RegSetValueExA(hKey, OVS_CIPHER_KEY_VALUE, 0, REG_SZ, (const BYTE*)kEmpty, sizeof(kEmpty));
    EXPECT_EQ(DefaultSharedCipherKey(), ReadSharedCipherKey(kKey));
    const char kValue[] = "11111111-2222-3333-4444-555555555555";
    // The size counts the terminating zero, as REG_SZ data should.
    RegSetValueExA(hKey, OVS_CIPHER_KEY_VALUE, 0, REG_SZ, (const BYTE*)kValue, sizeof(kValue));
    EXPECT_EQ(std::string(kValue), ReadSharedCipherKey(kKey));
    std::string value;
    EXPECT_TRUE(ReadCipherKeyValue(hKey, value));
    EXPECT_EQ(kValue, value);
    RegCloseKey(hKey);
    RegDeleteKeyA(HKEY_LOCAL_MACHINE, kKey);
}
