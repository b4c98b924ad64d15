/*
 * Exercises the registry-backed settings object against real registry keys and checks its results
 * through a separate registry read. The fixture's CTestAppRegistry supplies the company name from
 * which the expected key paths are built. Each level is opened on a fresh object, then loaded,
 * saved, loaded again and read back with RegGetValueA, so a cached value alone cannot pass. The
 * string test clears the application's registry key as its last step, because Open depends on it.
 */
#include "AppRegConfig.h"

#include <gtest/gtest.h>

#include "TestFolder.h"
#include <shlwapi.h>

#include <string>

namespace {

class AppRegConfigTest : public testing::Test
{
protected:
    DWORD ReadDword(HKEY root, const std::string& key, const char* value)
    {
        // A failed read leaves 0xFFFFFFFF, which equals none of the values the cases save (0x1E,
        // 0x1F, 0x20 and 0x23).
        DWORD dw = 0xFFFFFFFF, cb = sizeof(dw);
        RegGetValueA(root, key.c_str(), value, RRF_RT_REG_DWORD, NULL, &dw, &cb);
        return dw;
    }
    CTestAppRegistry m_registry;
    // Must stay below m_registry: members initialise in declaration order and this one calls into
    // it.
    const std::string& m_company = m_registry.Company();
};

TEST_F(AppRegConfigTest, LevelsOpenTheirKeys)
{
    struct Case
    {
        int level;
        HKEY root;
        std::string key;
    } cases[] = {
        {-2, HKEY_LOCAL_MACHINE, "Software\\" + m_company + "\\VIVEDUR"},
        {-1, HKEY_CURRENT_USER, "Software\\" + m_company + "\\VIVEDUR\\OVKTALOR"},
        {0, HKEY_CURRENT_USER, "Software\\" + m_company + "\\VIVEDUR\\OVKTALOR\\0"},
        {3, HKEY_CURRENT_USER, "Software\\" + m_company + "\\VIVEDUR\\OVKTALOR\\3"},
    };
    for (const Case& c : cases)
    {
        CAppRegConfig config;
        ASSERT_TRUE(config.Open(c.level)) << c.level;
        EXPECT_STREQ((LPCTSTR)config.GetKey(), c.key.c_str());
        EXPECT_EQ(config.GetRoot(), c.root);
        EXPECT_EQ(config.LoadInt("Setting", "ProcessPriority", -7), -7);
        // The level is part of the value, so a key shared between levels would show: -2 saves 30
        // and 3 saves 35.
        EXPECT_TRUE(config.SaveInt("Setting", "ProcessPriority", 0x20 + c.level));
        EXPECT_EQ(config.LoadInt("Setting", "ProcessPriority", -7), 0x20 + c.level);
        EXPECT_EQ(ReadDword(c.root, c.key + "\\Setting", "ProcessPriority"), (DWORD)(0x20 + c.level));
    }
    CAppRegConfig bad;
    EXPECT_FALSE(bad.Open(-3));
    EXPECT_EQ(bad.LoadInt("Setting", "X", 5), 5);
    EXPECT_FALSE(bad.SaveInt("Setting", "X", 1));
}

TEST_F(AppRegConfigTest, StringsAndMissingNames)
{
    CAppRegConfig& user = GetUserRegConfig();
    ASSERT_TRUE(user.Open(-1));
    EXPECT_STREQ((LPCTSTR)user.LoadString("TradeAppProp", "Property", "無"), "無");
    EXPECT_TRUE(user.SaveString("TradeAppProp", "Property", "委託,1"));
    EXPECT_STREQ((LPCTSTR)user.LoadString("TradeAppProp", "Property", "無"), "委託,1");
    EXPECT_TRUE(user.SaveString("TradeAppProp", "Property", ""));
    EXPECT_STREQ((LPCTSTR)user.LoadString("TradeAppProp", "Property", "無"), "");

    // Without the application's registry names nothing opens.
    AfxGetApp()->SetRegistryKey((LPCTSTR)NULL);
    CAppRegConfig config;
    EXPECT_FALSE(config.Open(-2));
}

} // namespace
