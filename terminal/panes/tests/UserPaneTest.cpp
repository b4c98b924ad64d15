// The user web pane in a page view of a test main frame: the browser control it makes, its
// navigation, the right and left clicks inside the page, refresh, the settings sheet and its
// page, printing. The embedded browser's log shows what the pane asked of it.
#include "AppGlobals.h"
#include "DialogGuard.h"
#include "ModeSheetRun.h"
#include "PageTestHost.h"
#include "PaneRecord.h"
#include "TestPump.h"
#include "TrackedMenus.h"
#include "UserModeHtmlWnd.h"
#include "UserPaneModeData.h"
#include "UserPaneModeSheet.h"
#include "UserPaneWnd.h"
#include "ovCommon.h"
#include "ovkbrowser.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

CUserPaneModeData* g_pSheetData = NULL;
CString g_strSheetAddress;
int g_nSheetScroll = 1;
INT_PTR AnswerSheet(CUserPaneModeSheet& sheet)
{
    g_pSheetData = &sheet.GetData();
    sheet.GetData().SetLinkAddr(g_strSheetAddress);
    sheet.GetData().SetShowScroll(g_nSheetScroll);
    return IDOK;
}
INT_PTR CancelSheet(CUserPaneModeSheet& sheet)
{
    sheet.GetData().SetShowScroll(0);
    return IDCANCEL;
}

// The real sheet run modally with a script (the hook steps aside while it runs).
std::function<void(CUserPaneModeSheet&)> g_userSheetScript;
INT_PTR RunUserSheet(CUserPaneModeSheet& sheet)
{
    CUserPaneModeSheet::SetModalHook(NULL);
    const INT_PTR nResult = RunSheet(sheet, [&] { g_userSheetScript(sheet); });
    CUserPaneModeSheet::SetModalHook(RunUserSheet);
    return nResult;
}

class UserPaneTest : public ::testing::Test
{
protected:
    CTestMainFrame host;
    CTestPageViewWnd view;
    CPageRecord page;
    CPageHostAppContext app;
    std::string m_log;

    void SetUp() override
    {
        SetAppContext(&app);
        char temp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, temp);
        m_log = std::string(temp) + "ovkuserpane" + std::to_string(::GetCurrentProcessId()) + ".log";
        ::DeleteFileA(m_log.c_str());
        ::SetEnvironmentVariableA(OVK_BROWSER_EMBEDDED_LOG_VARIABLE, m_log.c_str());
        ASSERT_TRUE(host.CreateHost(800, 600));
    }
    void TearDown() override
    {
        CUserPaneModeSheet::SetModalHook(NULL);
        if (view.m_hWnd != NULL)
            view.DestroyWindow();
        if (host.m_hWnd != NULL)
            host.DestroyWindow();
        PumpMessages();
        ::SetEnvironmentVariableA(OVK_BROWSER_EMBEDDED_LOG_VARIABLE, NULL);
        ::DeleteFileA(m_log.c_str());
        SetAppContext(NULL);
    }
    // User panes side by side (mode 13); the given address for the first.
    void Lay(int nPanes, LPCTSTR pszAddress = NULL)
    {
        MakeColumnsPage(page, 800, 600, std::vector<int>(nPanes, 13));
        if (pszAddress != NULL)
            Mode(0)->SetLinkAddr(pszAddress);
        ASSERT_TRUE(view.CreateIn(&host, &page));
        PumpMessages();
        view.m_nModified = -1;
    }
    CUserPaneModeData* Mode(int i) { return dynamic_cast<CUserPaneModeData*>(page.m_pPanes[i]->GetModeData(13)); }
    CUserPaneWnd* Pane(int i = 0) { return dynamic_cast<CUserPaneWnd*>(view.GetCellFrame(i)->GetPane()); }
    std::vector<std::string> Log() const
    {
        std::vector<std::string> lines;
        std::ifstream in(m_log, std::ios::binary);
        std::string line;
        while (std::getline(in, line))
            lines.push_back(line);
        return lines;
    }
    // The browser's calls of a name (lines that start with it).
    std::vector<std::string> Calls(const char* pszName) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : Log())
            if (line.rfind(pszName, 0) == 0)
                lines.push_back(line);
        return lines;
    }
};

// A new pane fills itself with its browser control (id 9650, scroll bars) showing "about:blank".
TEST_F(UserPaneTest, ANewPaneShowsAboutBlank)
{
    Lay(1);
    CUserPaneWnd* pPane = Pane();
    ASSERT_NE(pPane, nullptr);
    EXPECT_STREQ((LPCTSTR)Mode(0)->GetLinkAddr(), "about:blank");
    CUserModeHtmlWnd* pHtml = pPane->GetHtmlView();
    ASSERT_NE(pHtml, nullptr);
    EXPECT_EQ(pHtml->GetDlgCtrlID(), CUserPaneWnd::IDC_USERHTML);
    EXPECT_EQ(pHtml->GetViewFlags(), 0u);
    EXPECT_STREQ((LPCTSTR)pHtml->GetLocationURL(), "about:blank");
    CRect rcPane, rcHtml;
    pPane->GetClientRect(&rcPane);
    pHtml->GetWindowRect(&rcHtml);
    EXPECT_EQ(rcHtml.Size(), rcPane.Size());
    // The pane's own initialised flag stays clear.
    EXPECT_EQ(pPane->IsInitialised(), 0);
}

// Turning the scroll bars off recreates the control with flags 4 and loads LinkAddr again; the
// page is marked changed at level 2.
TEST_F(UserPaneTest, TheSettingsSheetRecreatesTheControlWhenScrollingChanges)
{
    Lay(1);
    CUserPaneWnd* pPane = Pane();
    ASSERT_EQ(pPane->GetHtmlView()->GetViewFlags(), 0u);
    g_strSheetAddress = "  about:blank#x";
    g_nSheetScroll = 0;
    CUserPaneModeSheet::SetModalHook(AnswerSheet);
    pPane->SendMessage(WM_COMMAND, 6115, 0);
    ASSERT_NE(g_pSheetData, nullptr);
    EXPECT_STREQ((LPCTSTR)Mode(0)->GetLinkAddr(), "  about:blank#x");
    EXPECT_EQ(Mode(0)->GetShowScroll(), 0);
    CUserModeHtmlWnd* pHtml = pPane->GetHtmlView();
    ASSERT_NE(pHtml, nullptr);
    EXPECT_EQ(pHtml->GetViewFlags(), (DWORD)CUserModeHtmlWnd::kNoScroll);
    CRect rcPane, rcHtml;
    pPane->GetClientRect(&rcPane);
    pHtml->GetWindowRect(&rcHtml);
    EXPECT_EQ(rcHtml.Size(), rcPane.Size());
    EXPECT_EQ(Calls("Navigate2 ").size(), 2u);   // the first control's and the new one's
    EXPECT_EQ(view.m_nModified, 2);

    // Same scrolling: the same control navigates again (its flags are those it was made with).
    g_strSheetAddress = "about:blank";
    pPane->SendMessage(WM_COMMAND, 6115, 0);
    EXPECT_EQ(pPane->GetHtmlView(), pHtml);
    EXPECT_EQ(Calls("Navigate2 ").size(), 3u);

    // Cancel leaves the settings; a locked page opens no sheet.
    CUserPaneModeSheet::SetModalHook(CancelSheet);
    view.m_nModified = -1;
    pPane->SendMessage(WM_COMMAND, 6115, 0);
    EXPECT_EQ(Mode(0)->GetShowScroll(), 0);
    EXPECT_EQ(view.m_nModified, -1);
    page.m_nLocked = 1;
    g_pSheetData = NULL;
    CUserPaneModeSheet::SetModalHook(AnswerSheet);
    pPane->SendMessage(WM_COMMAND, 6115, 0);
    EXPECT_EQ(g_pSheetData, nullptr);
}

// While another guarded dialog is open, "設定..." shows message 35077 and opens no sheet; the
// sheet then starts from the pane's settings, its font settings included.
TEST_F(UserPaneTest, WhileAnotherDialogIsOpenTheSettingsCommandIsRefusedWithItsMessage)
{
    Lay(1);
    CUserPaneWnd* pPane = Pane();
    g_strSheetAddress = "about:blank#guarded";
    g_nSheetScroll = 0;
    g_pSheetData = NULL;
    CUserPaneModeSheet::SetModalHook(AnswerSheet);
    ovSetMessageAnswer(IDOK);
    ovClearMessageLog();
    {
        CDialogGuard open;
        pPane->SendMessage(WM_COMMAND, 6115, 0);
    }
    ASSERT_EQ(1, ovGetMessageCount());
    OVMessageRecord rec;
    ASSERT_TRUE(ovGetMessage(0, &rec));
    EXPECT_EQ(LoadAppString(35077), rec.strText);
    EXPECT_EQ(g_pSheetData, nullptr) << "no sheet";
    EXPECT_EQ(Mode(0)->GetShowScroll(), 1);

    ovClearMessageLog();
    Mode(0)->SetFontSize(15);
    g_nSheetScroll = Mode(0)->GetFontSize(); // the size the copy must start with
    CUserPaneModeSheet::SetModalHook([](CUserPaneModeSheet& sheet) -> INT_PTR {
        EXPECT_EQ(g_nSheetScroll, sheet.GetData().GetFontSize()) << "the copy starts with the pane's fonts";
        sheet.GetData().SetShowScroll(0);
        return IDOK;
    });
    pPane->SendMessage(WM_COMMAND, 6115, 0);
    EXPECT_EQ(0, ovGetMessageCount());
    EXPECT_EQ(Mode(0)->GetShowScroll(), 0) << "OK hands the edited copy to the pane";
    ovSetMessageAnswer(0);
    ovClearMessageLog();
}

// Right-button messages inside the page go to the pane, whose menu 9651 opens (never the
// browser's); a left click first activates the pane's frame.
TEST_F(UserPaneTest, ClicksInsideThePageGoToThePane)
{
    Lay(2);
    CUserModeHtmlWnd* pHtml = Pane(1)->GetHtmlView();
    ASSERT_NE(pHtml, nullptr);
    EXPECT_EQ(view.GetActiveFrame(), view.GetCellFrame(0));
    MSG msg = {};
    msg.hwnd = pHtml->GetSafeHwnd();
    msg.message = WM_LBUTTONDOWN;
    msg.lParam = MAKELPARAM(10, 10);
    EXPECT_FALSE(pHtml->PreTranslateMessage(&msg));
    EXPECT_EQ(view.GetActiveFrame(), view.GetCellFrame(1));

    CRect rc;
    pHtml->GetWindowRect(&rc);
    for (UINT nMsg : {(UINT)WM_CONTEXTMENU, (UINT)WM_RBUTTONUP})
    {
        CTrackedMenus watch(host.GetSafeHwnd());
        msg.message = nMsg;
        msg.wParam = nMsg == WM_CONTEXTMENU ? (WPARAM)pHtml->GetSafeHwnd() : 0;
        msg.lParam = nMsg == WM_CONTEXTMENU ? MAKELPARAM(rc.left + 20, rc.top + 20) : MAKELPARAM(20, 20);
        EXPECT_TRUE(pHtml->PreTranslateMessage(&msg)) << nMsg;
        // Not a system page: no 6121.
        EXPECT_EQ(watch.First(), std::vector<int>({6105, 6106, 6107, 0, 6113, 6114, 0, 6115, 0, 6116})) << nMsg;
    }
    // On a system page the menu has 6121, which asks the frame to restore the system pages.
    page.m_nSystem = 1;
    {
        CTrackedMenus watch(host.GetSafeHwnd());
        Pane(1)->SendMessage(WM_CONTEXTMENU, (WPARAM)Pane(1)->GetSafeHwnd(), MAKELPARAM(rc.left + 20, rc.top + 20));
        EXPECT_TRUE(CTrackedMenus::Has(watch.First(), 6121));
    }
}

// 0x605 reloads the page shown (not LinkAddr); printing goes through the control.
TEST_F(UserPaneTest, RefreshReloadsTheCurrentPage)
{
    Lay(1);
    CUserPaneWnd* pPane = Pane();
    CUserModeHtmlWnd* pHtml = pPane->GetHtmlView();
    pHtml->SetHTML("<body>shown</body>", TRUE);
    ::DeleteFileA(m_log.c_str());
    const int nLoads = pHtml->GetLoadCount();
    EXPECT_EQ(pPane->SendMessage(0x605, 0, 0), 0);
    EXPECT_EQ(Calls("Refresh").size(), 1u);
    EXPECT_TRUE(Calls("Navigate").empty());
    EXPECT_EQ(pHtml->GetLoadCount(), nLoads);
    // InitialUpdate goes back to LinkAddr.
    pPane->InitialUpdate();
    EXPECT_EQ(Calls("Navigate2 about:blank").size(), 1u);
}

// The page of the sheet: the address as typed and the scroll box, written at once.
TEST(UserPaneModeSheet, ThePageShowsAndKeepsTheAddressAsTyped)
{
    CUserPaneModeData data;
    EXPECT_STREQ((LPCTSTR)data.GetLinkAddr(), "about:blank");
    EXPECT_EQ(data.GetShowScroll(), 1);
    CUserPaneAddressPage page(&data);
    CPropertySheet sheet("x");
    sheet.AddPage(&page);
    ASSERT_TRUE(sheet.Create(NULL, WS_POPUP | WS_CAPTION));
    EXPECT_STREQ((LPCTSTR)page.GetAddressText(), "about:blank");
    CString str;
    page.GetDlgItemText(IDC_USERPANE_ADDRESS, str);
    EXPECT_STREQ((LPCTSTR)str, "about:blank");
    EXPECT_EQ(page.IsDlgButtonChecked(IDC_USERPANE_SCROLL), BST_CHECKED);
    page.CheckDlgButton(IDC_USERPANE_SCROLL, BST_UNCHECKED);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_USERPANE_SCROLL, BN_CLICKED),
                     (LPARAM)page.GetDlgItem(IDC_USERPANE_SCROLL)->GetSafeHwnd());
    EXPECT_EQ(data.GetShowScroll(), 0);
    page.SetDlgItemText(IDC_USERPANE_ADDRESS, "  http://127.0.0.1/x ");
    page.StoreToSettings();
    EXPECT_STREQ((LPCTSTR)data.GetLinkAddr(), "  http://127.0.0.1/x ");
    page.SetDlgItemText(IDC_USERPANE_ADDRESS, "");
    page.StoreToSettings();
    EXPECT_STREQ((LPCTSTR)data.GetLinkAddr(), "");
    sheet.DestroyWindow();
}

// The sheet of a fresh pane shows "about:blank" and a ticked "顯示捲動軸(&S)"; unticking it and
// pressing Cancel leaves the pane's ShowScroll as it was.
TEST_F(UserPaneTest, TheRealSheetStartsFromThePaneAndCancelKeepsItsScrolling)
{
    Lay(1);
    CUserPaneWnd* pPane = Pane();
    ASSERT_NE(pPane, nullptr);
    ovSetMessageAnswer(IDOK);
    std::string strAddress, strScroll;
    bool bTicked = false, bUnticked = false;
    g_userSheetScript = [&](CUserPaneModeSheet& sheet) {
        HWND h = Page(sheet);
        strAddress = Text(h, IDC_USERPANE_ADDRESS);
        strScroll = Text(h, IDC_USERPANE_SCROLL);
        bTicked = Ticked(h, IDC_USERPANE_SCROLL);
        ::CheckDlgButton(h, IDC_USERPANE_SCROLL, BST_UNCHECKED);
        Click(h, IDC_USERPANE_SCROLL);
        bUnticked = sheet.GetData().GetShowScroll() == 0;
        sheet.PressButton(PSBTN_CANCEL);
    };
    CUserPaneModeSheet::SetModalHook(RunUserSheet);
    pPane->SendMessage(WM_COMMAND, 6115, 0);
    CUserPaneModeSheet::SetModalHook(NULL);
    ovSetMessageAnswer(0);
    EXPECT_EQ("about:blank", strAddress);
    EXPECT_EQ("顯示捲動軸(&S)", strScroll);
    EXPECT_TRUE(bTicked);
    EXPECT_TRUE(bUnticked) << "the working copy takes the click at once";
    EXPECT_EQ(1, Mode(0)->GetShowScroll());
    EXPECT_EQ(0u, pPane->GetHtmlView()->GetViewFlags());
}

// An address typed with leading blanks is stored with them by OK.
TEST(UserPaneModeSheet, OKStoresTheAddressWithItsBlanks)
{
    CUserPaneModeSheet sheet(NULL);
    const INT_PTR nResult = RunSheet(sheet, [&] {
        ::SetDlgItemTextA(Page(sheet), IDC_USERPANE_ADDRESS, "  http://x");
        sheet.PressButton(PSBTN_OK);
    });
    EXPECT_EQ(IDOK, nResult);
    EXPECT_STREQ("  http://x", (LPCTSTR)sheet.GetData().GetLinkAddr());
    EXPECT_EQ(1, sheet.GetData().GetShowScroll());
}

} // namespace
