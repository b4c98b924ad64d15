// The user's menu as the login service hands it out (item 11, from the login reply), through the
// client library and a test host of the service object in a second process.
#include "AppConfig.h"
#include "AppFolders.h"
#include "FakePaneStore.h"
#include "SysParam.h"
#include "SysParamDlg.h"
#include "FontMgr.h"
#include "LoginServiceHost.h"
#include "TestFolder.h"
#include "TestPump.h"
#include "TestProgram.h"

#include <OVSProxyApi.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const char kProgId[] = "OVSObjTest.HostC";
const char kApp[] = "AppConfigTest";

std::vector<OVSAppNotifyPayload>& g_messages = CLoginServiceHost::Messages();

bool Wait(const std::function<bool()>& done, DWORD timeoutMs)
{
    return CLoginServiceHost::Wait(done, timeoutMs);
}

const OVSAppNotifyPayload* Find(int nType)
{
    return CLoginServiceHost::Find(nType);
}

class AppConfigUserMenuTest : public testing::Test
{
protected:
    AppConfigUserMenuTest() : m_folder("ovkusermenu") {}
    static void SetUpTestSuite()
    {
        s_service.Start("ovkdata_ovshost.exe", kProgId, kApp);
        s_registered = s_service.IsRegistered();
        s_started = s_service.IsStarted();
        s_joined = s_service.IsJoined();
        s_id = s_service.GetID();
    }
    static void TearDownTestSuite() { s_service.Stop(); }
    void SetUp() override
    {
        ASSERT_TRUE(s_registered) << "ovkdata_ovshost.exe /RegServer failed";
        ASSERT_TRUE(s_started) << "OVSPInit failed";
        m_saved = GetAppFolders().GetRoot();
        GetAppFolders().SetRootPath(m_folder.Path().c_str());
        GetAppFolders().SetMainConfigName("OVKTEST.XML");
        CAppConfig::SetUserMenuReader(NULL);  // the login service
    }
    void TearDown() override
    {
        GetAppFolders().SetRootPath(m_saved);
        GetAppFolders().SetMainConfigName("");
        GetAppConfig().Clear();
    }

    CTestFolder m_folder;
    CString m_saved;
    static CLoginServiceHost s_service;
    static bool s_registered, s_started, s_joined;
    static long s_id;
};

bool AppConfigUserMenuTest::s_registered = false;
bool AppConfigUserMenuTest::s_started = false;
bool AppConfigUserMenuTest::s_joined = false;
CLoginServiceHost AppConfigUserMenuTest::s_service;
long AppConfigUserMenuTest::s_id = 0;

TEST_F(AppConfigUserMenuTest, MenusOfTheUserJoinWithIdSeven)
{
    ASSERT_TRUE(m_folder.Write("OVKTEST.XML", "<?xml version='1.0' encoding='big5' ?>\n<Configuration>"
                                              "<TopMenu><Menu ID='0' name='大盤'/></TopMenu>"
                                              "<ReplaceMenu><Item Text='[USER.WEB]' Url='http://[OVK.HTMLSERVER]/OVKWeb'/>"
                                              "</ReplaceMenu></Configuration>"));
    // Without a user menu: the configuration's own.
    ASSERT_TRUE(GetAppConfig().Load());
    EXPECT_EQ(GetAppConfig().GetTopMenuCount(), 1);

    // The service takes a login reply whose user menu has two top menus.
    g_messages.clear();
    ASSERT_EQ(OVSCall(kApp, s_id, 106, ""), 1);
    ASSERT_TRUE(Wait([] { return Find(107) != NULL; }, 10000));
    ASSERT_STREQ(Find(107)->szParam, "1");
    char szMenu[OVSP_MAX_USERINFO] = "";
    ASSERT_EQ(OVSGetUserInfo(LIF_UserMenu, szMenu, ""), 1);
    EXPECT_NE(strstr(szMenu, "<TopMenu>"), nullptr);

    ASSERT_TRUE(GetAppConfig().Load());
    ASSERT_EQ(GetAppConfig().GetTopMenuCount(), 3);
    CTopMenu* pUser = GetAppConfig().GetTopMenu(1);
    EXPECT_EQ(pUser->GetID(), 7);
    EXPECT_STREQ((LPCTSTR)pUser->GetName(), "Mine");
    CString strUrl;
    ASSERT_TRUE(pUser->GetChild(0)->GetUrl(strUrl));
    EXPECT_STREQ((LPCTSTR)strUrl, "http://[OVK.HTMLSERVER]/OVKWeb/a.aspx?x=1");
    EXPECT_EQ(GetAppConfig().GetTopMenu(2)->GetID(), 7);
    EXPECT_STREQ((LPCTSTR)GetAppConfig().GetTopMenu(2)->GetName(), "Second");
    CString strTitle;
    EXPECT_TRUE(GetAppConfig().LookupPageTitle("page://p", strTitle));
    EXPECT_STREQ((LPCTSTR)strTitle, "Page");
}

// Saving the system parameters tells every running instance to read them again (message 12).
TEST_F(AppConfigUserMenuTest, SavedSystemParametersReachEveryInstance)
{
    CSysParam param;
    param.Load(m_folder.Path().c_str());
    param.SetFieldColor("3,1,2,3");
    g_messages.clear();
    ASSERT_TRUE(param.Save());
    EXPECT_TRUE(Wait([] { return Find(12) != NULL; }, 10000));
    CSysParam other;
    ASSERT_TRUE(other.Load(m_folder.Path().c_str()));
    EXPECT_STREQ((LPCTSTR)other.GetFieldColor(), "3,1,2,3");
}

// A save that cannot write sends no message 12; the font notice is message 23. The notices come
// in order, so 23 arriving without 12 shows that none was sent.
TEST_F(AppConfigUserMenuTest, FailedSaveSendsNothingAndFontsChangedIsMessage23)
{
    CSysParam param;
    param.Load((m_folder.Path() + "\\missing\\folder").c_str());
    g_messages.clear();
    EXPECT_FALSE(param.Save());
    CSysParam::NotifyFontsChanged();
    ASSERT_TRUE(Wait([] { return Find(23) != NULL; }, 10000));
    EXPECT_EQ(Find(12), nullptr);
}

// Faces chosen in the system parameters dialog reach every instance (message 23); Cancel sends
// nothing.
void CALLBACK AnswerSysParamDlg(HWND, UINT, UINT_PTR nTimer, DWORD)
{
    HWND hDlg = FindThreadWindow("#32770", "系統參數");
    if (hDlg == NULL || !::IsWindowVisible(hDlg))
        return;
    ::KillTimer(NULL, nTimer);
    ::SendDlgItemMessageA(hDlg, CSysParamDlg::IDC_TEXT_FACE, CB_SETCURSEL, 0, 0);
    ::PostMessageA(hDlg, WM_COMMAND, g_messages.empty() ? IDCANCEL : IDOK, 0);
}

TEST_F(AppConfigUserMenuTest, FacesChosenInTheDialogReachEveryInstance)
{
    GetFontMgr().Init();
    if (GetFontMgr().GetFaceNames().GetCount() == 0)
        GTEST_SKIP() << "no installed faces";
    const CString strFace = GetFontMgr().GetTextFace();
    CSysParam param;
    param.Load(m_folder.Path().c_str());
    // Cancel first (no message yet), then a marker message and OK.
    g_messages.clear();
    UINT_PTR nTimer = ::SetTimer(NULL, 0, 30, AnswerSysParamDlg);
    CSysParamDlg cancelled(NULL, &param);
    EXPECT_EQ(cancelled.DoModal(), IDCANCEL);
    ::KillTimer(NULL, nTimer);
    ASSERT_TRUE(param.Save());
    ASSERT_TRUE(Wait([] { return Find(12) != NULL; }, 10000));
    EXPECT_EQ(Find(23), nullptr);   // notices come in order: none was sent by the cancelled dialog

    nTimer = ::SetTimer(NULL, 0, 30, AnswerSysParamDlg);
    CSysParamDlg dlg(NULL, &param);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    ::KillTimer(NULL, nTimer);
    EXPECT_TRUE(Wait([] { return Find(23) != NULL; }, 10000));
    GetFontMgr().SetTextFace(strFace);
}

// A saved default pane file reaches every registered application as message 14; a save that
// fails sends nothing (the notices come in order: the marker 23 arriving without 14 shows it).
TEST_F(AppConfigUserMenuTest, SavedDefaultPaneFileReachesEveryInstance)
{
    CFakePaneStore store;
    IDefaultPaneStore* pSaved = GetAppFolders().GetDefaultPaneStore();
    GetAppFolders().SetDefaultPaneStore(&store);
    ::CreateDirectoryA(m_folder.File("User").c_str(), NULL);
    ::CreateDirectoryA(m_folder.File("User\\Data").c_str(), NULL);

    g_messages.clear();
    ASSERT_TRUE(GetAppFolders().SaveDefaultPaneRecord());
    ASSERT_TRUE(Wait([] { return Find(14) != NULL; }, 10000));
    EXPECT_STREQ(Find(14)->szParam, "");

    g_messages.clear();
    ASSERT_TRUE(m_folder.Write("User\\Data\\def.xml", "<Page Old='1'/>"));
    HANDLE hHeld = ::CreateFileA(m_folder.File("User\\Data\\def.xml").c_str(), GENERIC_READ, 0, NULL, OPEN_EXISTING, 0,
                                 NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, hHeld);
    EXPECT_FALSE(GetAppFolders().SaveDefaultPaneRecord());
    ::CloseHandle(hHeld);
    CSysParam::NotifyFontsChanged();
    ASSERT_TRUE(Wait([] { return Find(23) != NULL; }, 10000));
    EXPECT_EQ(Find(14), nullptr);
    EXPECT_EQ("<Page Old='1'/>", m_folder.Read("User\\Data\\def.xml"));
    GetAppFolders().SetDefaultPaneStore(pSaved);
}

} // namespace
