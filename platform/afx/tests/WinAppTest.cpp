// The application object: settings in the registry and in an .INI file, the command line,
// idle-time command UI of frames.
#include "afxwin.h"
#include "afxpriv.h"
#include "TestApp.h"
#include "WindowTestResources.h"
#include <gtest/gtest.h>
#include <string>

namespace {

// Puts the application's settings somewhere else for one test and back afterwards
class ProfileScope
{
public:
    // With a registry key the settings go to the registry and lpszProfileName is ignored; with
    // NULL they go to the .INI file it names. The old strings are copied first because switching
    // frees them. Whether a key existed is kept apart, since a CString made from NULL is only
    // empty.
    ProfileScope(LPCSTR lpszRegistryKey, LPCSTR lpszProfileName)
        : m_strOldKey(TestApp().m_pszRegistryKey), m_strOldProfile(TestApp().m_pszProfileName),
          m_bHadKey(TestApp().m_pszRegistryKey != NULL)
    {
        if (lpszRegistryKey != NULL)
        {
            TestApp().SetRegistryKey(lpszRegistryKey);
        }
        else
        {
            Replace(TestApp().m_pszRegistryKey, NULL);
            Replace(TestApp().m_pszProfileName, lpszProfileName);
        }
    }
    // Runs also when a failed ASSERT leaves the test early. An application that had no registry
    // key gets NULL back and not an empty string, because NULL is what selects the .INI file.
    ~ProfileScope()
    {
        Replace(TestApp().m_pszRegistryKey, m_bHadKey ? (LPCSTR)m_strOldKey : NULL);
        Replace(TestApp().m_pszProfileName, m_strOldProfile);
    }

private:
    // The application owns these strings on the malloc heap, so the old one is freed and the new
    // one duplicated. lpszNew must not point into the string being replaced, as that is freed
    // first.
    static void Replace(LPCTSTR& rpsz, LPCSTR lpszNew)
    {
        free(const_cast<LPTSTR>(rpsz));
        rpsz = lpszNew != NULL ? _strdup(lpszNew) : NULL;
    }
    CString m_strOldKey;
    CString m_strOldProfile;
    BOOL m_bHadKey;
};

// Runs the same checks on whichever store the caller's ProfileScope has selected; pszWhere tells
// the two apart in failure messages. A failed ASSERT here ends only this function, and the calling
// test goes on.
void WriteAndReadBack(const char* pszWhere)
{
    CWinApp& app = TestApp();
    EXPECT_EQ(5u, app.GetProfileInt("Missing", "Value", 5)) << pszWhere;
    EXPECT_STREQ("預設", app.GetProfileString("Missing", "Text", "預設")) << pszWhere;

    ASSERT_TRUE(app.WriteProfileInt("Settings", "Count", -12)) << pszWhere;
    // In Big5 the second byte of each of the last three characters is 0x5C, the code of a
    // backslash. Together with the real backslash before them they show that the text is stored
    // without being taken for escapes or path separators.
    ASSERT_TRUE(app.WriteProfileString("Settings", "Name", "元大台灣50\\許功蓋")) << pszWhere;
    // The data contains a zero byte, so it survives only if it is stored by length and not as a
    // string.
    BYTE data[] = { 0x00, 0x5C, 0xFF, 0xA4, 0x40, 0x7F };
    ASSERT_TRUE(app.WriteProfileBinary("Settings", "Blob", data, sizeof(data))) << pszWhere;

    // GetProfileInt returns a UINT, so -12 comes back as its unsigned equivalent and the expected
    // value needs the cast.
    EXPECT_EQ((UINT)-12, app.GetProfileInt("Settings", "Count", 0)) << pszWhere;
    EXPECT_STREQ("元大台灣50\\許功蓋", app.GetProfileString("Settings", "Name")) << pszWhere;
    LPBYTE pData = NULL;
    UINT nBytes = 0;
    ASSERT_TRUE(app.GetProfileBinary("Settings", "Blob", &pData, &nBytes)) << pszWhere;
    ASSERT_EQ(sizeof(data), nBytes) << pszWhere;
    EXPECT_EQ(0, memcmp(data, pData, nBytes)) << pszWhere;
    // GetProfileBinary allocates the buffer with new[], and the caller has to free it.
    delete[] pData;

    // an entry is removed with a NULL value, a section with a NULL entry
    ASSERT_TRUE(app.WriteProfileString("Settings", "Name", NULL)) << pszWhere;
    EXPECT_STREQ("無", app.GetProfileString("Settings", "Name", "無")) << pszWhere;
    // Removing one entry leaves the others in the section alone; removing the section below makes
    // Count fall back to its default 3.
    EXPECT_EQ((UINT)-12, app.GetProfileInt("Settings", "Count", 0)) << pszWhere;
    ASSERT_TRUE(app.WriteProfileString("Settings", NULL, NULL)) << pszWhere;
    EXPECT_EQ(3u, app.GetProfileInt("Settings", "Count", 3)) << pszWhere;
}

TEST(WndAppProfileTest, RegistrySettingsRoundTrip)
{
    ProfileScope scope("OvkAfxTests", NULL);
    EXPECT_STREQ("afx_tests", TestApp().m_pszProfileName);   // the application key is its name
    WriteAndReadBack("registry");

    // the values live under HKCU\Software\<company>\<application>\<section>
    ASSERT_TRUE(TestApp().WriteProfileInt("Layout", "Width", 640));
    HKEY hKey = NULL;
    // Reads the value with the plain registry functions, so the path and the REG_DWORD type are
    // checked independently of the CWinApp code that wrote them.
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\OvkAfxTests\\afx_tests\\Layout", 0,
                                             KEY_READ, &hKey));
    DWORD dwValue = 0, dwType = 0, dwSize = sizeof(dwValue);
    EXPECT_EQ(ERROR_SUCCESS, ::RegQueryValueExA(hKey, "Width", NULL, &dwType, reinterpret_cast<LPBYTE>(&dwValue), &dwSize));
    EXPECT_EQ((DWORD)REG_DWORD, dwType);
    EXPECT_EQ(640u, dwValue);
    ::RegCloseKey(hKey);

    HKEY hSoftware = NULL;
    ASSERT_EQ(ERROR_SUCCESS, ::RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_ALL_ACCESS, &hSoftware));
    // Removes the whole company key with its subkeys, so the test leaves no settings behind in the
    // user's registry.
    EXPECT_EQ(ERROR_SUCCESS, TestApp().DelRegTree(hSoftware, "OvkAfxTests"));
    ::RegCloseKey(hSoftware);
}

TEST(WndAppProfileTest, IniFileSettingsRoundTrip)
{
    char szDir[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szDir);
    // GetTempPath returns a path that ends in a backslash, so the name can be appended directly. A
    // full path is needed because the profile functions look for a bare file name in the Windows
    // directory.
    std::string strIni = std::string(szDir) + "ovk_wnd_profile.ini";
    ::DeleteFileA(strIni.c_str());
    {
        ProfileScope scope(NULL, strIni.c_str());
        WriteAndReadBack("ini");
        ASSERT_TRUE(TestApp().WriteProfileInt("Layout", "Width", 640));
    }
    // The scope has ended and the application uses its old settings again, but the file stays.
    // Windows reads it here directly to show that the values really went there.
    EXPECT_EQ(640u, ::GetPrivateProfileIntA("Layout", "Width", 0, strIni.c_str()));
    ::DeleteFileA(strIni.c_str());
}

TEST(WndAppTest, CommandLineParameters)
{
    struct Case
    {
        std::vector<const char*> params;
        int nShellCommand;
        const char* pszFileName;
        BOOL bShowSplash;
    };
    const Case cases[] = {
        { {}, CCommandLineInfo::FileNew, "", TRUE },
        { { "報表.wtd" }, CCommandLineInfo::FileOpen, "報表.wtd", TRUE },
        { { "/p", "a.wtd" }, CCommandLineInfo::FilePrint, "a.wtd", TRUE },
        { { "-Embedding" }, CCommandLineInfo::FileNew, "", FALSE },
        { { "/Unregserver" }, CCommandLineInfo::AppUnregister, "", TRUE },
    };
    for (const Case& c : cases)
    {
        CCommandLineInfo info;
        for (size_t i = 0; i < c.params.size(); i++)
        {
            const char* psz = c.params[i];
            // Does the splitting that normally precedes ParseParam: a leading slash or dash marks
            // a flag and is stripped. The last argument tells ParseParam that the line is
            // complete, which is when a lone file name turns FileNew into FileOpen.
            BOOL bFlag = psz[0] == '/' || psz[0] == '-';
            info.ParseParam(bFlag ? psz + 1 : psz, bFlag, i + 1 == c.params.size());
        }
        EXPECT_EQ(c.nShellCommand, (int)info.m_nShellCommand) << c.params.size();
        EXPECT_STREQ(c.pszFileName, info.m_strFileName);
        // With no parameters ParseParam is not called at all, so the splash setting is checked
        // only for rows that went through it.
        if (!c.params.empty())
        {
            EXPECT_EQ(c.bShowSplash, info.m_bShowSplash);
        }
    }
}

TEST(WndAppTest, StartUpNamesComeFromTheModule)
{
    EXPECT_STREQ("afx_tests", TestApp().m_pszExeName);
    EXPECT_EQ(::GetModuleHandleA(NULL), TestApp().m_hInstance);
    EXPECT_EQ(::GetModuleHandleA(NULL), AfxGetInstanceHandle());
    EXPECT_NE(nullptr, TestApp().LoadStandardCursor(IDC_ARROW));
    EXPECT_NE(nullptr, TestApp().LoadStandardIcon(IDI_APPLICATION));
}

// A frame counting the idle-time command UI updates it gets
class CWndTestIdleFrame : public CFrameWnd
{
public:
    int m_nIdleUpdates = 0;
    int m_nButtonUpdates = 0;

protected:
    // Counts the message and passes it on to the base class, so the frame still does its normal
    // idle work, the title update included.
    afx_msg LRESULT OnIdleUpdate(WPARAM wParam, LPARAM lParam)
    {
        ++m_nIdleUpdates;
        return CFrameWnd::OnIdleUpdateCmdUI(wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWndTestIdleFrame, CFrameWnd)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

TEST(WndAppTest, IdleProcessingUpdatesVisibleFramesAndTheirTitles)
{
    // Must be on the heap, because a frame window deletes its object when the window is destroyed.
    CWndTestIdleFrame* pFrame = new CWndTestIdleFrame;
    ASSERT_TRUE(pFrame->Create(NULL, "閒置", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE));
    TestApp().OnIdle(0);
    EXPECT_EQ(0, pFrame->m_nIdleUpdates);   // hidden frames are left alone

    pFrame->ShowWindow(SW_SHOW);
    pFrame->SetTitle("新標題");
    // Only marks the title as out of date in m_nIdleFlags. The next OnIdle writes it to the window
    // and clears the flag, which is what the checks below look at.
    pFrame->DelayUpdateFrameTitle();
    TestApp().OnIdle(0);
    EXPECT_EQ(1, pFrame->m_nIdleUpdates);
    CString strTitle;
    pFrame->GetWindowText(strTitle);
    EXPECT_STREQ("新標題", strTitle);
    EXPECT_EQ(0, pFrame->m_nIdleFlags);

    // Saves the handle, since pFrame may no longer be used after DestroyWindow.
    HWND hFrame = pFrame->m_hWnd;
    pFrame->DestroyWindow();   // frames delete themselves
    EXPECT_FALSE(::IsWindow(hFrame));
    DrainQuit();
}

TEST(WndAppTest, FrameLoadsMenuAcceleratorsAndTitleFromResources)
{
    CFrameWnd* pFrame = new CFrameWnd;
    // One resource id serves for the menu, the accelerator table and the title string.
    ASSERT_TRUE(pFrame->LoadFrame(IDR_WNDTEST_FRAME));
    EXPECT_STREQ("測試框架", pFrame->GetTitle());
    EXPECT_NE(nullptr, pFrame->m_hAccelTable);
    EXPECT_NE(nullptr, pFrame->m_hMenuDefault);

    // the accelerator turns Ctrl+H into the command
    MSG msg = {};
    msg.hwnd = pFrame->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = 'H';
    BYTE keys[256] = {};
    ::GetKeyboardState(keys);
    BYTE keysDown[256];
    memcpy(keysDown, keys, sizeof(keys));
    // Accelerator translation takes the state of Ctrl from the thread's keyboard state and not
    // from the message, so it has to be set here; 0x80 is the bit for a key that is down. The
    // saved state is put back before the result is checked, so a failure can't leave Ctrl pressed
    // for later tests.
    keysDown[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keysDown);
    BOOL bTranslated = pFrame->PreTranslateMessage(&msg);
    ::SetKeyboardState(keys);
    EXPECT_TRUE(bTranslated);

    // no menu resource: the frame is not created (and deletes itself)
    CFrameWnd* pNoMenu = new CFrameWnd;
    EXPECT_FALSE(pNoMenu->LoadFrame(IDR_WNDTEST_NOMENU));

    pFrame->DestroyWindow();
    PumpPending();
    DrainQuit();
}

} // namespace
