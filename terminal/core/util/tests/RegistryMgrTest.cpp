/*
 * Checks the profile-style registry manager, which builds its path from the application's company
 * key and profile name and opens it with the access mask given at construction. SetUp installs
 * those names in the application object before a manager is built, and TearDown deletes the keys
 * and clears the company key again. Values therefore land under Software, company, profile name,
 * then section.
 */
#include "RegistryMgr.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <string>

namespace {

// The application's company key and internal name, as the start-up sets them.
class RegistryMgrTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The backslash makes this two key levels, so TearDown removes the process's own level
        // first and the common parent after it.
        m_company = "OvkTests\\Mgr" + std::to_string(GetCurrentProcessId());
        CWinApp* app = AfxGetApp();
        app->SetRegistryKey(m_company.c_str());
        // The application object holds this name as a C heap string, so the old one is freed and
        // the new one comes from _strdup.
        free(const_cast<LPTSTR>(app->m_pszProfileName));
        app->m_pszProfileName = _strdup("ovkTALOR");
    }
    void TearDown() override
    {
        SHDeleteKeyA(HKEY_LOCAL_MACHINE, ("Software\\" + m_company).c_str());
        SHDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\OvkTests");
        // The cast selects the string overload; a bare NULL could pick the one taking a resource
        // number.
        AfxGetApp()->SetRegistryKey((LPCTSTR)NULL);
    }
    std::string m_company;
};

TEST_F(RegistryMgrTest, WritesWithWriteMaskAndReadsWithReadMask)
{
    CRegistryMgr writer(HKEY_LOCAL_MACHINE, KEY_WRITE);
    EXPECT_TRUE(writer.WriteProfileDword("Settings", "ShowPopup", 1));
    EXPECT_TRUE(writer.WriteProfileString("Settings", "LastServer", "行情.example"));
    EXPECT_TRUE(writer.WriteProfileString("HelpPath", "TL", "http://help/a"));
    EXPECT_TRUE(writer.WriteProfileString("HelpPath", "KN", "http://help/b"));
    EXPECT_TRUE(writer.WriteProfileDword("HelpPath", "Count", 2));

    CRegistryMgr reader(HKEY_LOCAL_MACHINE, KEY_READ);
    DWORD dw = 0;
    EXPECT_TRUE(reader.GetProfileDword("Settings", "ShowPopup", &dw));
    EXPECT_EQ(dw, 1u);
    EXPECT_STREQ((LPCTSTR)reader.GetProfileString("Settings", "LastServer"), "行情.example");
    // A key opened for reading refuses writes.
    EXPECT_FALSE(reader.WriteProfileString("Settings", "LastServer", "other"));
    EXPECT_STREQ((LPCTSTR)reader.GetProfileString("Settings", "LastServer"), "行情.example");

    CMapStringToString map;
    // Counts all three values: TL, KN and Count. The DWORD 2 arrives in the map as the text "2".
    EXPECT_EQ(reader.EnumSectionValues("HelpPath", map), 3);
    CString value;
    EXPECT_TRUE(map.Lookup("KN", value));
    EXPECT_STREQ((LPCTSTR)value, "http://help/b");
    EXPECT_TRUE(map.Lookup("Count", value));
    EXPECT_STREQ((LPCTSTR)value, "2");
    CMapStringToString empty;
    EXPECT_EQ(reader.EnumSectionValues("NoSuchSection", empty), 0);

    char buf[64];
    DWORD size = sizeof(buf);
    // Reads past the manager to pin the real key path, which a matching write and read alone could
    // not show.
    EXPECT_EQ(RegGetValueA(HKEY_LOCAL_MACHINE, ("Software\\" + m_company + "\\ovkTALOR\\HelpPath").c_str(), "TL",
                           RRF_RT_REG_SZ, nullptr, buf, &size),
              ERROR_SUCCESS);
    EXPECT_STREQ(buf, "http://help/a");
}

TEST_F(RegistryMgrTest, NamesAreTakenOnceFromTheApplication)
{
    CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_WRITE | KEY_READ);
    EXPECT_TRUE(reg.WriteProfileString("Settings", "A", "1"));
    // Later changes of the application's names do not move this manager.
    AfxGetApp()->SetRegistryKey("OvkTests\\Elsewhere");
    // Still found, since the path was fixed before the company key changed.
    EXPECT_STREQ((LPCTSTR)reg.GetProfileString("Settings", "A"), "1");
    SHDeleteKeyA(HKEY_LOCAL_MACHINE, "Software\\OvkTests\\Elsewhere");

    AfxGetApp()->SetRegistryKey((LPCTSTR)NULL);
    // Built while no company key is set, so it has no place to write and must refuse.
    CRegistryMgr none(HKEY_LOCAL_MACHINE, KEY_WRITE);
    EXPECT_FALSE(none.WriteProfileString("Settings", "A", "2"));
}

} // namespace
