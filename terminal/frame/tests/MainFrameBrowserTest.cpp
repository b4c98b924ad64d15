// The frame's browser windows: command 6439 opens the maker's web address from the settings, an
// ohttp address opens outside (the browser stand-in registered in this test's prefix logs what the
// frame asked of it).
#include <gtest/gtest.h>

#include <afxwin.h>

#include "AppRegConfig.h"
#include "BrowserStandInHost.h"
#include "MainFrame.h"
#include "TestFolder.h"
#include "resource.h"

#include <string>
#include <vector>

namespace {

const int kMakerWebSite = 6439;

class MainFrameBrowserTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_browser.IsReady()) << "ovkbrowser.exe -RegServer failed: " << m_browser.RegisterCode();
        ASSERT_TRUE(m_browser.Reset()) << "a browser stand-in of an earlier test did not end";
        m_pFrame = new CMainFrame(1, NULL);   // deleted with its window
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
    }
    void TearDown() override
    {
        if (m_pFrame != NULL && ::IsWindow(m_pFrame->GetSafeHwnd()))
            m_pFrame->DestroyWindow();
        EXPECT_TRUE(m_browser.Reset()) << "the browser stand-in did not end";
    }
    // Writes the address setting at a store level (-1 user, -2 machine); null removes it.
    void SetAddress(int nLevel, LPCTSTR pszAddress)
    {
        CAppRegConfig store;
        ASSERT_TRUE(store.Open(nLevel));
        if (pszAddress != NULL)
        {
            ASSERT_TRUE(store.SaveString("Setting", "MakerWebAddress", pszAddress));
        }
        else
        {
            CString strKey = store.GetKey() + "\\Setting";
            HKEY hKey = NULL;
            if (::RegOpenKeyExA(store.GetRoot(), strKey, 0, KEY_SET_VALUE, &hKey) == ERROR_SUCCESS)
            {
                ::RegDeleteValueA(hKey, "MakerWebAddress");
                ::RegCloseKey(hKey);
            }
        }
    }
    // The calls the browser received, without the server's start line.
    std::vector<std::string> BrowserCalls()
    {
        EXPECT_TRUE(m_browser.WaitForServerEnd()) << "the browser stand-in did not end";
        std::vector<std::string> log = m_browser.ReadLog();
        if (!log.empty())
            log.erase(log.begin());
        return log;
    }

    CTestAppRegistry m_registry;
    const CBrowserStandInHost& m_browser = CBrowserStandInHost::ForProgram();
    CMainFrame* m_pFrame = NULL;
};

TEST_F(MainFrameBrowserTest, ConfiguredAddressOpensInAVisibleBrowser)
{
    struct Case
    {
        const char* user;
        const char* machine;
        const char* opened;
    };
    const Case cases[] = {
        {"http://127.0.0.1:1/maker", NULL, "http://127.0.0.1:1/maker"},
        {NULL, "http://127.0.0.1:1/machine", "http://127.0.0.1:1/machine"},
        // The user's address wins; spaces around it are not part of it.
        {"  http://127.0.0.1:1/user?x=1  ", "http://127.0.0.1:1/machine", "http://127.0.0.1:1/user?x=1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.opened);
        m_browser.ClearLog();
        SetAddress(-1, c.user);
        SetAddress(-2, c.machine);
        m_pFrame->SendMessage(WM_COMMAND, kMakerWebSite, 0);
        const std::vector<std::string> expected = {
            "put_Visible true",
            std::string("Navigate ") + c.opened + " flags=- target=- postdata=- headers=-",
            "Release",
            "End",
        };
        EXPECT_EQ(BrowserCalls(), expected);
    }
}

TEST_F(MainFrameBrowserTest, WithoutAnAddressNoBrowserIsStarted)
{
    const char* const values[] = {NULL, "", "   "};
    for (const char* value : values)
    {
        SCOPED_TRACE(value != NULL ? value : "(none)");
        SetAddress(-1, value);
        SetAddress(-2, value);
        m_pFrame->SendMessage(WM_COMMAND, kMakerWebSite, 0);
        // The browser is created within the command: no log means no server was started.
        EXPECT_TRUE(m_browser.ReadLog().empty());
    }
}

// Addresses of the ohttp scheme open outside: a visible browser navigated to the http address,
// its window titled with the program's name.
TEST_F(MainFrameBrowserTest, OutsideAddressOpensInATitledBrowser)
{
    // opened outside: no page of the terminal, so FALSE
    EXPECT_FALSE(m_pFrame->OpenUrl("ohttp://127.0.0.1:1/news/list.aspx?id=5", 0));
    std::vector<std::string> calls = BrowserCalls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0], "put_Visible true");
    EXPECT_EQ(calls[1], "Navigate http://127.0.0.1:1/news/list.aspx?id=5 flags=- target=- postdata=- headers=-");
    EXPECT_EQ(calls[2], "get_HWND");
    // The Big5 title reaches the browser's window as the same characters (the log is UTF-8).
    WCHAR szTitle[64] = L"";
    ::MultiByteToWideChar(CP_UTF8, 0, calls[3].c_str(), -1, szTitle, 64);
    EXPECT_STREQ(szTitle, L"Title \u6CF0\u6D1B\u74B0\u5B87\u901A");
    EXPECT_EQ(calls[4], "Release");
    EXPECT_EQ(calls[5], "End");
}

} // namespace
