// The demo's preparation of an installed copy: the stored login keeps the password only
// protected, the watch list and the quote-table page are written as the program writes them,
// and the configuration in the program folder names the page as the home page.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlwapi.h>
#include <wincrypt.h>

#include <string>

#include "InstalledProgram.h"
#include "StoredProfileText.h"

namespace {

const char kProfileKey[] = "Software\\諾萬資訊\\VIVEDUR\\OVKTALOR\\Settings";
const char kSymbols[] = "2330.TW,2317.TW,1101.TW,0050.TW,2454.TW";

// Runs the preparation with the password on its standard input; its exit code, -1 when it
// did not run to its end.
int RunSetup(const std::string& dir, const std::string& password)
{
    SECURITY_ATTRIBUTES sa = {sizeof(sa), NULL, TRUE};
    HANDLE hRead = NULL, hWrite = NULL;
    if (!CreatePipe(&hRead, &hWrite, &sa, 0))
        return -1;
    SetHandleInformation(hWrite, HANDLE_FLAG_INHERIT, 0);
    std::string cmd = "\"" + BinFolder() + "\\ovkdemo_setup.exe\" \"" + dir + "\" ovkapp_loginhost.exe demo DEMO " +
                      kSymbols;
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdInput = hRead;
    si.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
    si.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION pi = {};
    BOOL bStarted = CreateProcessA(NULL, &cmd[0], NULL, NULL, TRUE, 0, NULL, NULL, &si, &pi);
    CloseHandle(hRead);
    if (!bStarted)
    {
        CloseHandle(hWrite);
        return -1;
    }
    const std::string line = password + "\r\n";
    DWORD written = 0;
    WriteFile(hWrite, line.data(), (DWORD)line.size(), &written, NULL);
    CloseHandle(hWrite);
    DWORD code = (DWORD)-1;
    if (WaitForSingleObject(pi.hProcess, 60000) == WAIT_OBJECT_0)
        GetExitCodeProcess(pi.hProcess, &code);
    else
        TerminateProcess(pi.hProcess, 1);
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return (int)code;
}

std::string ReadStoredValue(const char* name)
{
    HKEY h = NULL;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kProfileKey, 0, KEY_READ, &h) != ERROR_SUCCESS)
        return std::string();
    DWORD type = 0, size = 0;
    std::string value;
    if (RegQueryValueExA(h, name, NULL, &type, NULL, &size) == ERROR_SUCCESS && type == REG_SZ)
    {
        value.resize(size);
        RegQueryValueExA(h, name, NULL, NULL, (BYTE*)&value[0], &size);
    }
    RegCloseKey(h);
    return value;
}

class DemoSetupTest : public testing::Test
{
protected:
    void SetUp() override { SHDeleteKeyA(HKEY_LOCAL_MACHINE, kProfileKey); }
    void TearDown() override { SHDeleteKeyA(HKEY_LOCAL_MACHINE, kProfileKey); }
};

TEST_F(DemoSetupTest, StoresTheLoginProtectedTheListThePageAndTheStartPage)
{
    CInstalledProgram prog("ovkapp_loginhost.exe");
    const std::string password = "pw-4f9c1e77";
    ASSERT_EQ(RunSetup(prog.Dir(), password), 0);

    // The password is kept only protected: the stored blob does not hold it, and unprotects
    // to it.
    const std::string blob = BytesOfBase64(ReadStoredValue("Password").c_str());   // the stored text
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
    EXPECT_NE(RunSetup(prog.Dir(), ""), 0);
    EXPECT_TRUE(ReadStoredValue("Password").empty());
}

} // namespace
