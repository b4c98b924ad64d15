// The notice bar in a frame of the test: created floating and hidden with a blank page, the
// declined notice kept in the registry, where each notice shows, its layout, and a registry that
// refuses the write.
#include <gtest/gtest.h>

#include <afxwin.h>
#include <afxext.h>
#include <shlwapi.h>

#include <string>

#include "LogCapture.h"
#include "NoticeBar.h"
#include "OvDockFrame.h"
#include "RegistryMgr.h"
#include "TestFolder.h"

namespace {

// The program's registry key for the test (HKLM\Software\OvkTests\Notice<pid>\ovkTALOR).
class CNoticeRegistry
{
public:
    // The process id in the key keeps test processes that run side by side out of each other's
    // settings.
    CNoticeRegistry() : m_company("OvkTests\\Notice" + std::to_string(GetCurrentProcessId()))
    {
        CWinApp* app = AfxGetApp();
        // MFC keeps both names in the application object, and later tests share that object. They
        // are copied here and put back by the destructor.
        m_oldProfile = app->m_pszProfileName != NULL ? app->m_pszProfileName : "";
        m_oldKey = app->m_pszRegistryKey != NULL ? app->m_pszRegistryKey : "";
        Clear();
        app->SetRegistryKey(m_company.c_str());
        // SetRegistryKey also sets the profile name back to the application's name, so the name
        // for the test goes in afterwards. MFC releases these strings with free, hence _strdup.
        free(const_cast<LPTSTR>(app->m_pszProfileName));
        app->m_pszProfileName = _strdup("ovkTALOR");
    }
    ~CNoticeRegistry()
    {
        Clear();
        CWinApp* app = AfxGetApp();
        free(const_cast<LPTSTR>(app->m_pszRegistryKey));
        // An empty copy stands for a NULL pointer, so NULL is what gets restored.
        app->m_pszRegistryKey = m_oldKey.IsEmpty() ? NULL : _strdup(m_oldKey);
        free(const_cast<LPTSTR>(app->m_pszProfileName));
        app->m_pszProfileName = m_oldProfile.IsEmpty() ? NULL : _strdup(m_oldProfile);
    }
    void Clear() { SHDeleteKeyA(HKEY_LOCAL_MACHINE, ("Software\\" + m_company).c_str()); }
    // The company key made volatile: the program's key cannot be made below it.
    bool Refuse()
    {
        // An existing key would just be opened and stay non-volatile, so it has to be deleted
        // before it is made again.
        Clear();
        HKEY hKey = NULL;
        const std::string path = "Software\\" + m_company;
        if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, path.c_str(), 0, NULL, REG_OPTION_VOLATILE, KEY_WRITE, NULL, &hKey,
                            NULL) != ERROR_SUCCESS)
            return false;
        RegCloseKey(hKey);
        CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_WRITE);
        // Tries a write to prove the point: the result is true when the registry refuses it.
        return !reg.WriteProfileInt("Settings", "Probe", 1);
    }
    void Write(DWORD dwNot, LPCTSTR pszUrl, LPCTSTR pszCookie)
    {
        CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_WRITE);
        reg.WriteProfileInt("Settings", "NotNotice", (int)dwNot);
        reg.WriteProfileString("Settings", "NoticeUrl", pszUrl);
        reg.WriteProfileString("Settings", "NoticeCookie", pszCookie);
    }
    DWORD NotNotice()
    {
        CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_READ);
        // The default of 7 is neither 0 nor 1, so a value that was never written cannot pass for a
        // saved one.
        return reg.GetProfileInt("Settings", "NotNotice", 7);
    }
    CString Text(LPCTSTR pszName)
    {
        CRegistryMgr reg(HKEY_LOCAL_MACHINE, KEY_READ);
        return reg.GetProfileString("Settings", pszName, "(none)");
    }

private:
    std::string m_company;
    CString m_oldProfile;
    CString m_oldKey;
};

// Hosts the bar in a plain MFC frame, so no main frame is needed. The bar belongs to the fixture,
// while the frame object deletes itself when its window is destroyed.
class NoticeBarTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(MakeFrame()); }
    void TearDown() override
    {
        // The bar goes while its parent window still exists.
        m_bar.reset();
        if (m_pFrame != NULL)
            m_pFrame->DestroyWindow();
        m_pFrame = NULL;
    }
    void MakeFrame()
    {
        m_pFrame = new CFrameWnd;
        ASSERT_TRUE(m_pFrame->Create(NULL, "notice host", WS_OVERLAPPEDWINDOW, CRect(100, 50, 1000, 650)));
        m_bar.reset(new CNoticeBar);
        CFontSetting font;
        font.SetSize(15);
        ASSERT_TRUE(m_bar->Create(m_pFrame, 44302, 59430, &font));
    }
    // Works like a restart of the program: the new bar has to get its state from the registry.
    void Remake()
    {
        TearDown();
        ASSERT_NO_FATAL_FAILURE(MakeFrame());
    }
    CRect FrameRect()
    {
        CRect rc;
        m_pFrame->GetWindowRect(&rc);
        return rc;
    }
    CRect FloatRect()
    {
        CRect rc;
        m_bar->GetFloatingFrame()->GetWindowRect(&rc);
        return rc;
    }
    // A width or height of 0 means that the notice gives none.
    void Show(LPCTSTR pszUrl, LPCTSTR pszCookie, int nHeight = 0, int nWidth = 0)
    {
        CNoticeRecord notice;
        notice.strUrl = pszUrl;
        notice.strCookie = pszCookie;
        notice.nHeight = nHeight;
        notice.nWidth = nWidth;
        m_bar->ShowNotice(&notice);
    }
    // The last FALSE asks for no delay, so the bar is hidden when the call returns.
    void HideBar() { m_pFrame->ShowControlBar(m_bar.get(), FALSE, FALSE); }
    bool Checked() { return m_bar->GetNotAgainBox().GetCheck() == BST_CHECKED; }
    void Check(bool bOn) { m_bar->GetNotAgainBox().SetCheck(bOn ? BST_CHECKED : BST_UNCHECKED); }

    // Declared first, so the test's registry key is in place before SetUp creates the bar and
    // outlasts the bar and frame.
    CNoticeRegistry m_registry;
    CFrameWnd* m_pFrame = NULL;
    std::unique_ptr<CNoticeBar> m_bar;
};

} // namespace

TEST_F(NoticeBarTest, CreatedFloatingHiddenBesideTheFrameWithABlankPageAndTheBox)
{
    EXPECT_EQ(59430, m_bar->GetDlgCtrlID());
    EXPECT_FALSE(m_bar->IsVisible());
    CFrameWnd* pMini = m_bar->GetFloatingFrame();
    ASSERT_NE(nullptr, pMini);
    EXPECT_FALSE(pMini->IsWindowVisible());
    const CRect rcFrame = FrameRect();
    // For the frame from 100,50 to 1000,650 this is 100 + 90 and 50 + 150, so 190,200.
    EXPECT_EQ(CPoint(rcFrame.left + rcFrame.Width() / 10, rcFrame.top + rcFrame.Height() / 4), FloatRect().TopLeft());
    EXPECT_EQ(0u, m_bar->GetDockStyle());
    EXPECT_EQ((DWORD)WS_EX_TRANSPARENT, (DWORD)::GetWindowLong(m_bar->GetSafeHwnd(), GWL_EXSTYLE));

    EXPECT_EQ(m_bar->GetDlgItem(CNoticeBar::IDC_HTML), &m_bar->GetHtmlCtrl());
    EXPECT_STREQ("about:blank", m_bar->GetHtmlCtrl().GetLocationURL());
    CString strBox;
    m_bar->GetNotAgainBox().GetWindowText(strBox);
    EXPECT_STREQ("下次不再通知我", strBox);
    EXPECT_EQ(CNoticeBar::IDC_NOT_AGAIN, m_bar->GetNotAgainBox().GetDlgCtrlID());
    EXPECT_FALSE(Checked());
    EXPECT_STREQ("", m_bar->GetStoredUrl());

    MONITORINFO mi = {};
    mi.cbSize = sizeof(mi);
    ASSERT_TRUE(::GetMonitorInfo(::MonitorFromWindow(m_pFrame->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST), &mi));
    EXPECT_EQ(CSize((mi.rcWork.right - mi.rcWork.left) / 3, (mi.rcWork.bottom - mi.rcWork.top) / 3),
              m_bar->GetFloatSize());
    EXPECT_EQ(2, m_bar->GetColorSet().GetPresetIndex());
    EXPECT_EQ(15, m_bar->GetBarFontSetting().GetSize());
}

TEST_F(NoticeBarTest, ANoticeShowsTwoThirdsAcrossTwentyBelowTheTopAndLoadsItsPage)
{
    Show("about:notice-1", "C1");
    EXPECT_TRUE(m_bar->IsVisible());
    EXPECT_TRUE(m_bar->GetFloatingFrame()->IsWindowVisible());
    const CRect rcFrame = FrameRect();
    // Two thirds of the width of 900 is 600, so the bar comes up at 700,70.
    EXPECT_EQ(CPoint(rcFrame.left + rcFrame.Width() * 2 / 3, rcFrame.top + 20), FloatRect().TopLeft());
    EXPECT_STREQ("about:notice-1", m_bar->GetHtmlCtrl().GetLocationURL());
    EXPECT_STREQ("about:notice-1", m_bar->GetStoredUrl());
    EXPECT_STREQ("C1", m_bar->GetStoredCookie());
}

TEST_F(NoticeBarTest, AGivenWidthPlacesTheBarTwentyPixelsInsideTheRightEdgeAndAHeightIsKept)
{
    Show("about:notice-1", "C1", 240, 300);
    const CRect rcFrame = FrameRect();
    // The 320 is the notice's width of 300 plus the gap of 20, which puts the left edge at 680.
    EXPECT_EQ(CPoint(rcFrame.right - 320, rcFrame.top + 20), FloatRect().TopLeft());
    EXPECT_EQ(CSize(300, 240), m_bar->GetFloatSize());

    // A width wider than the frame's right edge stops at the screen's left.
    HideBar();
    // A width of 1500 would put the left edge at 1000 - 1500 - 20 = -520, so it is held at 0.
    Show("about:notice-2", "C2", 0, rcFrame.right + 500);
    EXPECT_EQ(0, FloatRect().left);
}

TEST_F(NoticeBarTest, TheCheckedBoxAndTheLastNoticeAreSavedAndReadBack)
{
    Show("about:notice-1", "C1");
    Check(true);
    COvDockFrame* pDock = m_bar->GetFloatingFrame();
    // Closing saves the state and hides the bar, but the frame's window stays for the next notice.
    pDock->SendMessage(WM_CLOSE);   // the frame's close box
    EXPECT_FALSE(m_bar->IsVisible());
    EXPECT_TRUE(::IsWindow(pDock->GetSafeHwnd()));
    EXPECT_EQ(1u, m_registry.NotNotice());
    EXPECT_STREQ("about:notice-1", m_registry.Text("NoticeUrl"));
    EXPECT_STREQ("C1", m_registry.Text("NoticeCookie"));

    ASSERT_NO_FATAL_FAILURE(Remake());
    EXPECT_TRUE(Checked());
    EXPECT_STREQ("about:notice-1", m_bar->GetStoredUrl());
    EXPECT_STREQ("C1", m_bar->GetStoredCookie());

    Check(false);
    // Saves directly, without closing, and must overwrite the 1 stored before with 0.
    EXPECT_TRUE(m_bar->SaveState());
    EXPECT_EQ(0u, m_registry.NotNotice());
}

TEST_F(NoticeBarTest, ADeclinedNoticeStaysHiddenANewCookieShowsAndClearsTheBox)
{
    // Written before the bar is made again, because the settings are read at creation.
    m_registry.Write(1, "about:u", "C");
    ASSERT_NO_FATAL_FAILURE(Remake());
    const struct
    {
        const char* url;
        const char* cookie;
        bool checkedBefore;
        bool shown;
    } cases[] = {
        {"about:u", "C", true, false},        // declined exactly this one
        {"about:u", "C2", true, true},        // a new cookie
        {"about:u", "C2", false, true},       // the box was cleared: shown again
        {"about:u", "", false, false},        // no cookie: never
        {"", "C3", false, false},             // no address: never
        {"about:other", "C2", true, true},    // another address
    };
    // Each row follows the one before (the stored notice is the last one shown).
    for (const auto& c : cases)
    {
        // The bar is hidden before each row, so being visible afterwards can come from that row's
        // notice alone.
        HideBar();
        Check(c.checkedBefore);
        const CString strBefore = m_bar->GetStoredCookie();
        Show(c.url, c.cookie);
        EXPECT_EQ(c.shown, m_bar->IsVisible() != FALSE) << c.url << " " << c.cookie;
        if (c.shown)
        {
            EXPECT_FALSE(Checked());
            EXPECT_STREQ(c.cookie, m_bar->GetStoredCookie());
        }
        else
        {
            // A notice that is not shown must change nothing: the box and the stored cookie stay
            // as they were. Otherwise the next row would be compared with a notice the user never
            // saw.
            EXPECT_EQ(c.checkedBefore, Checked());
            EXPECT_STREQ(strBefore, m_bar->GetStoredCookie());
        }
    }
    HideBar();
    m_bar->ShowNotice(nullptr);   // no record: nothing
    EXPECT_FALSE(m_bar->IsVisible());
}

TEST_F(NoticeBarTest, ClosingHidesTheBarAndTheNextNoticeBringsTheSameFrameBack)
{
    Show("about:notice-1", "C1");
    COvDockFrame* pDock = m_bar->GetFloatingFrame();
    ASSERT_NE(nullptr, pDock);
    EXPECT_EQ(m_bar.get(), (CNoticeBar*)pDock->GetBar());
    pDock->SendMessage(WM_CLOSE);
    EXPECT_FALSE(pDock->IsWindowVisible());
    Show("about:notice-2", "C2");
    EXPECT_EQ(pDock, m_bar->GetFloatingFrame());
    EXPECT_TRUE(pDock->IsWindowVisible());
    EXPECT_STREQ("about:notice-2", m_bar->GetHtmlCtrl().GetLocationURL());
}

TEST_F(NoticeBarTest, ARefusedRegistryWriteIsLoggedWithoutTheCookieAndTheBarStillHides)
{
    CTestFolder folder("noticelog");
    CLogCapture log(folder);
    Show("about:notice-1", "SECRETCOOKIE");
    ASSERT_TRUE(m_bar->IsVisible());
    // The registry is made to refuse after the notice is up, so the save on closing is the write
    // that fails.
    ASSERT_TRUE(m_registry.Refuse());
    m_bar->GetFloatingFrame()->SendMessage(WM_CLOSE);
    EXPECT_FALSE(m_bar->IsVisible());   // hidden all the same
    const std::string text = log.Text();
    EXPECT_NE(std::string::npos, text.find("Notice bar: the notice settings could not be saved")) << text;
    EXPECT_EQ(std::string::npos, text.find("SECRETCOOKIE"));
}

TEST_F(NoticeBarTest, ThePageFillsTheBarAboveTheBoxAlongTheBottom)
{
    Show("about:notice-1", "C1", 200, 400);
    CRect rcClient;
    m_bar->GetClientRect(&rcClient);
    const int W = rcClient.Width(), H = rcClient.Height();
    ASSERT_GT(H, 40);
    CRect rcHtml, rcBox;
    m_bar->GetHtmlCtrl().GetWindowRect(&rcHtml);
    m_bar->ScreenToClient(&rcHtml);
    m_bar->GetNotAgainBox().GetWindowRect(&rcBox);
    m_bar->ScreenToClient(&rcBox);
    // The page leaves 2 pixels on each side and 24 at the bottom. For a client height of 200 it
    // ends at 176, and the box runs from 178 to 198.
    EXPECT_EQ(CRect(2, 0, W - 2, H - 24), rcHtml);
    EXPECT_EQ(CPoint(7, H - 22), rcBox.TopLeft());
    EXPECT_EQ(20, rcBox.Height());
    EXPECT_GT(rcBox.Width(), 20);
}

// The calls build on each other, because a length given for a floating bar is stored and returned
// by later calls. Reordering them changes the expected sizes.
TEST_F(NoticeBarTest, DynamicLayoutFollowsTheFloatingSize)
{
    m_bar->SetFloatSize(300, 200);
    EXPECT_EQ(CSize(300, 200), m_bar->CalcDynamicLayout(-1, LM_MRUWIDTH));
    // With LM_LENGTHY the length is a height, so 150 replaces the 200. Without it, as in the next
    // call, the length is a width and the height of 150 stays.
    EXPECT_EQ(CSize(300, 150), m_bar->CalcDynamicLayout(150, LM_LENGTHY));
    EXPECT_EQ(CSize(420, 150), m_bar->CalcDynamicLayout(420, 0));
    EXPECT_EQ(CSize(420, 150), m_bar->GetFloatSize());
    // A docked bar that may stretch gets 32767 along the dock side and keeps its floating size
    // across it. Without LM_STRETCH the floating size is returned as it is.
    EXPECT_EQ(CSize(32767, 150), m_bar->CalcDynamicLayout(0, LM_HORZDOCK | LM_HORZ | LM_STRETCH));
    EXPECT_EQ(CSize(420, 32767), m_bar->CalcDynamicLayout(0, LM_VERTDOCK | LM_STRETCH));
    EXPECT_EQ(CSize(420, 150), m_bar->CalcDynamicLayout(0, LM_HORZDOCK | LM_HORZ));
}
