// The demo's preparation of an installed copy: the stored login keeps the password only
// protected, the watch list and the quote-table page are written as the program writes them,
// and the configuration in the program folder names the page as the home page.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlwapi.h>
#include <wincrypt.h>

#include <cstring>
#include <string>

#include "InstalledProgram.h"
#include "ProgramKeys.h"
#include "StoredProfileText.h"

namespace {

const char kSymbols[] = "2330.TW,2317.TW,1101.TW,0050.TW,2454.TW";

// A text of the program's machine Settings section as stored (Base64); empty when missing.
std::string ReadStored(const char* name)
{
    HKEY h = NULL;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kSettingsKey, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return std::string();
    DWORD type = 0, size = 0;
    std::string value;
    if (RegQueryValueExA(h, name, NULL, &type, NULL, &size) == ERROR_SUCCESS && type == REG_SZ && size > 0)
    {
        value.resize(size);
        RegQueryValueExA(h, name, NULL, NULL, (BYTE*)&value[0], &size);
        value.resize(strlen(value.c_str()));
    }
    RegCloseKey(h);
    return value;
}

class DemoSetupTest : public testing::Test
{
protected:
    void SetUp() override { SHDeleteKeyA(HKEY_LOCAL_MACHINE, kSettingsKey); }
    void TearDown() override { SHDeleteKeyA(HKEY_LOCAL_MACHINE, kSettingsKey); }
};

TEST_F(DemoSetupTest, StoresTheLoginProtectedTheListThePageAndTheStartPage)
{
    CInstalledProgram prog("ovkapp_loginhost.exe");
    const std::string password = "pw-4f9c1e77";
    ASSERT_EQ(RunDemoSetup(prog.Dir(), password, kSymbols), 0);

    // The password is kept only protected: the stored blob does not hold it, and unprotects
    // to it.
    EXPECT_EQ(ReadStored("Name"), StoredText("demo", false));
    const std::string blob = BytesOfBase64(ReadStored("Password"));
    ASSERT_FALSE(blob.empty());
    EXPECT_EQ(blob.find(password), std::string::npos);
    DATA_BLOB in = {(DWORD)blob.size(), (BYTE*)blob.data()};
    DATA_BLOB out = {0, NULL};
    ASSERT_TRUE(CryptUnprotectData(&in, NULL, NULL, NULL, NULL, CRYPTPROTECT_UI_FORBIDDEN, &out));
    EXPECT_EQ(std::string((const char*)out.pbData, out.cbData), password);
    LocalFree(out.pbData);

    // The user's lists hold the demo market's symbols.
    const std::string lists = ReadFile(prog.Dir() + "\\User\\Data\\SymbolList.ini");
    EXPECT_NE(lists.find(std::string("DEMO;示範市場;") + kSymbols), std::string::npos) << lists;

    // The page's one cell shows that list as a quote table (mode 4).
    const std::string pagePath = prog.Dir() + "\\User\\Page\\示範報價.ovp";
    const std::string page = ReadFile(pagePath);
    EXPECT_NE(page.find("<Page Version=\"104\""), std::string::npos) << page.substr(0, 200);
    EXPECT_NE(page.find("PaneNo=\"1\""), std::string::npos);
    EXPECT_NE(page.find("Mode=\"4\""), std::string::npos);
    EXPECT_NE(page.find(std::string("ListID=\"1,DEMO;示範市場,") + kSymbols + "\""), std::string::npos);

    // The configuration beside the program names the page as the home page; nothing else of
    // the shipped configuration changed.
    const std::string config = ReadFile(prog.Dir() + "\\OVKAPP_LOGINHOST.XML");
    EXPECT_NE(config.find("<HomeDoc HomeDocModule='page://" + pagePath + "' Desc='示範報價'/>"), std::string::npos);
    EXPECT_NE(config.find("</Configuration>"), std::string::npos);

    // Nothing the preparation wrote holds the password in clear.
    for (const std::string* text : {&lists, &page, &config})
        EXPECT_EQ(text->find(password), std::string::npos);
}

TEST_F(DemoSetupTest, NoPasswordNoPreparation)
{
    CInstalledProgram prog("ovkapp_loginhost.exe");
    EXPECT_NE(RunDemoSetup(prog.Dir(), "", kSymbols), 0);
    EXPECT_TRUE(ReadStored("Password").empty());
}

// The module pages the demo starts at: the Hong Kong module page of the stock given, and the
// fills report page; a module address of the stock's text cannot be formed from a text that
// carries its own parameters.
TEST_F(DemoSetupTest, TheHongKongAndReportPagesAreModuleAddressesAsHomePage)
{
    const struct
    {
        const char* home;
        const char* element;
    } cases[] = {
        {"hk 0700.HK", "<HomeDoc HomeDocModule='module://14?0700.HK' Desc='示範港股'/>"},
        {"report", "<HomeDoc HomeDocModule='module://8' Desc='示範回報'/>"},
    };
    for (const auto& c : cases)
    {
        CInstalledProgram prog("ovkapp_loginhost.exe");
        ASSERT_EQ(RunDemoSetup(prog.Dir(), "pw-1", kSymbols, c.home), 0) << c.home;
        const std::string config = ReadFile(prog.Dir() + "\\OVKAPP_LOGINHOST.XML");
        EXPECT_NE(config.find(c.element), std::string::npos) << c.home;
        // The pages of the other starts are written as before.
        EXPECT_FALSE(ReadFile(prog.Dir() + "\\User\\Page\\示範報價.ovp").empty());
    }
    for (const char* bad : {"hk", "hk 0700.HK?1", "hk 0700.HK|1,L1", "report 0700.HK", "module", "hkdetail",
                            "hkdetail 0700.HK|1"})
    {
        CInstalledProgram prog("ovkapp_loginhost.exe");
        EXPECT_EQ(RunDemoSetup(prog.Dir(), "pw-1", kSymbols, bad), 2) << bad;
    }
}

// The Hong Kong stock's symbol-detail page: one tick pane on the stock, layout 1, showing the
// Hong Kong container (sub-window 28) under the tab strip, as the home page.
TEST_F(DemoSetupTest, TheHongKongDetailPageShowsTheStocksHongKongContainer)
{
    CInstalledProgram prog("ovkapp_loginhost.exe");
    ASSERT_EQ(RunDemoSetup(prog.Dir(), "pw-1", kSymbols, "hkdetail 0700.HK"), 0);
    const std::string pagePath = prog.Dir() + "\\User\\Page\\示範港股個股.ovp";
    const std::string page = ReadFile(pagePath);
    ASSERT_FALSE(page.empty());
    EXPECT_NE(page.find("Mode=\"1\""), std::string::npos) << page;
    EXPECT_NE(page.find("0700.HK"), std::string::npos) << page;
    EXPECT_NE(page.find("Layout=\"1\""), std::string::npos) << page;
    EXPECT_NE(page.find("Subchart=\"28\""), std::string::npos) << page;
    const std::string config = ReadFile(prog.Dir() + "\\OVKAPP_LOGINHOST.XML");
    EXPECT_NE(config.find("<HomeDoc HomeDocModule='page://" + pagePath + "' Desc='示範港股個股'/>"), std::string::npos);
}

} // namespace
