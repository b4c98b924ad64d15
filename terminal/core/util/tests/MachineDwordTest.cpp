/*
 * Checks that DWORD settings are written below the application's own key in HKEY_LOCAL_MACHINE and
 * read back from there. Values are compared both through the read function and by a direct
 * registry query, which pins the key path.
 */
#include "MachineDword.h"

#include <gtest/gtest.h>

#include "TestFolder.h"
#include <shlwapi.h>

#include <string>

namespace {

class MachineDwordTest : public testing::Test
{
protected:
    CTestAppRegistry m_registry;
    // Bound to m_registry, so it must stay declared after it: members are initialised in
    // declaration order.
    const std::string& m_company = m_registry.Company();
};

TEST_F(MachineDwordTest, WrittenUnderTheMachineKeyOfTheApplication)
{
    // A failed read must leave the caller's default alone, so 77 has to survive.
    DWORD dw = 77;
    EXPECT_FALSE(ReadMachineDword("LastMonitorOpened", dw));
    EXPECT_EQ(dw, 77u);

    EXPECT_TRUE(WriteMachineDword("LastMonitorOpened", 3));
    EXPECT_TRUE(ReadMachineDword("LastMonitorOpened", dw));
    EXPECT_EQ(dw, 3u);
    DWORD raw = 0, cb = sizeof(raw);
    std::string key = "Software\\" + m_company + "\\VIVEDUR\\OVKTALOR\\Settings";
    ASSERT_EQ(RegGetValueA(HKEY_LOCAL_MACHINE, key.c_str(), "LastMonitorOpened", RRF_RT_REG_DWORD, NULL, &raw, &cb),
              ERROR_SUCCESS);
    EXPECT_EQ(raw, 3u);

    // Another section is another key.
    EXPECT_TRUE(WriteMachineDword("LastMonitorOpened", 9, "Other"));
    EXPECT_TRUE(ReadMachineDword("LastMonitorOpened", dw));
    EXPECT_EQ(dw, 3u);
    EXPECT_TRUE(ReadMachineDword("LastMonitorOpened", dw, "Other"));
    EXPECT_EQ(dw, 9u);

    // A text value is not a DWORD.
    ASSERT_EQ(RegSetKeyValueA(HKEY_LOCAL_MACHINE, key.c_str(), "Text", REG_SZ, "12", 3), ERROR_SUCCESS);
    // The type mismatch must fail without touching this 5, even though "12" looks numeric.
    dw = 5;
    EXPECT_FALSE(ReadMachineDword("Text", dw));
    EXPECT_EQ(dw, 5u);
}

} // namespace
