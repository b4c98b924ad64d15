// Screen modes of the frame (F11, 6251, the full-screen toolbar), the bars of the report
// window, colour presets reaching every window, and the symbol- and field-name colour lists.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <string>
#include <vector>

#include <ovCommon.h>
#include <XTPCommandBars.h>

#include "AppContext.h"
#include "AppFolders.h"
#include "AppRegConfig.h"
#include "ChildFrame.h"
#include "ColorSet.h"
#include "MainFrame.h"
#include "SysParam.h"
#include "TestAppContext.h"
#include "TestFolder.h"
#include "resource.h"

namespace {

// The fixture deletes this key under Software before and after each test, so no stored setting
// carries over from one test to the next.
const char kScreenRegistryKey[] = "ovkTests\\FrameScreen";

// Records the message type of each login-service call instead of running the base implementation.
// Tests compare the whole vector, so an extra call fails as surely as a missing one.
class CScreenFrame : public CMainFrame
{
public:
    CScreenFrame() : CMainFrame(6, NULL) {}
    std::vector<long> m_calls;

protected:
    void CallLoginService(long nMsgType) override { m_calls.push_back(nMsgType); }
};

// Takes the answer of an update handler without a menu or control behind it: the overrides keep
// the values in members that a test can read afterwards.
class CScreenCmdUI : public CCmdUI
{
public:
    explicit CScreenCmdUI(UINT nID)
    {
        m_nID = nID;
        m_nIndex = 0;
        m_nIndexMax = 1;
    }
    void Enable(BOOL bOn = TRUE) override { m_bEnabled = bOn; }
    void SetCheck(int nCheck = 1) override { m_nCheck = nCheck; }
    BOOL m_bEnabled = TRUE;
    // Starts at -1 so that a handler that never calls SetCheck can be told from one that clears
    // the check with 0.
    int m_nCheck = -1;
};

// Counter and saved procedure are globals because a window procedure is a plain function with no
// fixture pointer. The preset test resets the counter before each command.
int g_nColorMessages = 0;
WNDPROC g_pOldProc = NULL;
LRESULT CALLBACK CountingProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_OVK_COLORCHANGED)
        g_nColorMessages++;
    // Every message, counted or not, still goes to the original procedure, so the control keeps
    // behaving normally.
    return ::CallWindowProcA(g_pOldProc, hWnd, nMsg, wParam, lParam);
}

class MainFrameScreenTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pOldContext = GetAppContext();
        SetAppContext(&m_context);
        CWinApp* pApp = AfxGetApp();
        // Copied into a std::string because SetRegistryKey frees the string that m_pszRegistryKey
        // points to.
        m_strOldKey = pApp->m_pszRegistryKey != NULL ? pApp->m_pszRegistryKey : "";
        pApp->SetRegistryKey(kScreenRegistryKey);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\") + kScreenRegistryKey).c_str());
        ovSetMessageAnswer(IDOK);
        m_strOldRoot = GetAppFolders().GetRoot();
        GetAppFolders().SetRootPath(m_folder.File("root").c_str());
        // Parents come before children, since CreateDirectoryA creates only the last component of
        // a path.
        for (const char* sub : {"root", "root\\User", "root\\User\\Recent"})
            ::CreateDirectoryA(m_folder.File(sub).c_str(), NULL);
        m_pFrame = new CScreenFrame;   // deleted with its window
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
        // The handle is kept apart from the object because the frame object is deleted with its
        // window. TearDown can then ask IsWindow about the handle without touching a dead object.
        m_hFrame = m_pFrame->GetSafeHwnd();
        m_pFrame->GetStatusBar()->SetTradingEnabled(TRUE);
        m_pFrame->GetStatusBar()->AddReportTab();
        for (int nID = 0; nID <= WORKWND_TRADE; nID++)
            ASSERT_TRUE(m_pFrame->OpenDefaultInWorkWindow(nID)) << nID;
        // The tests start on a page tab because the full-screen commands have no effect on the
        // trading and report tabs.
        ASSERT_TRUE(m_pFrame->ActivateChildFrame(0, FALSE, FALSE));
        m_pFrame->ShowWindow(SW_SHOWNORMAL);
        // Gives the frame a known, unmaximised placement that the F11 test can compare with after
        // the round trip.
        m_pFrame->MoveWindow(20, 30, 700, 500);
        m_pFrame->GetCommandBars()->ShowCommandBar(m_pFrame->GetToolBar(0), TRUE);
    }
    void TearDown() override
    {
        // The frame goes first, while the test context, registry key and root folder are still in
        // place, so whatever it does on closing still meets the test's settings and not the
        // restored ones.
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        ovSetMessageAnswer(0);
        ovClearMessageLog();
        SetAppContext(m_pOldContext);
        ::RegDeleteTreeA(HKEY_CURRENT_USER, (std::string("Software\\") + kScreenRegistryKey).c_str());
        CWinApp* pApp = AfxGetApp();
        pApp->SetRegistryKey(m_strOldKey.empty() ? NULL : m_strOldKey.c_str());
        GetAppFolders().SetRootPath(m_strOldRoot);
    }
    // SendMessage returns only after the handler has run, so a test can check the result on the
    // very next line.
    void Command(UINT nID) { m_pFrame->SendMessage(WM_COMMAND, nID, 0); }
    DWORD Style() const { return (DWORD)::GetWindowLongA(m_hFrame, GWL_STYLE); }
    DWORD ExStyle() const { return (DWORD)::GetWindowLongA(m_hFrame, GWL_EXSTYLE); }
    BOOL MenuBarVisible() const { return m_pFrame->GetCommandBars()->GetMenuBar()->IsVisible(); }
    // A slot without a toolbar counts as not visible, so a FALSE result alone doesn't prove that
    // the bar exists. The tests also expect TRUE for slots 0, 7 and 8 in the states where those
    // bars show.
    BOOL BarVisible(int nSlot) const
    {
        CXTPToolBar* pBar = m_pFrame->GetToolBar(nSlot);
        return pBar != NULL && pBar->IsVisible();
    }
    // The child frame is used without a null check, so nID must be one of the windows that SetUp
    // opened.
    BOOL ViewHasEdge(int nID)
    {
        CView* pView = m_pFrame->FindChildFrame(nID)->GetActiveView();
        return (pView->GetExStyle() & WS_EX_CLIENTEDGE) != 0;
    }
    CRect WindowRect() const
    {
        CRect rc;
        ::GetWindowRect(m_hFrame, &rc);
        return rc;
    }

    CTestAppContext m_context;
    IAppContext* m_pOldContext = NULL;
    std::string m_strOldKey;
    CString m_strOldRoot;
    CTestFolder m_folder{"ovkscreen"};
    CScreenFrame* m_pFrame = NULL;
    HWND m_hFrame = NULL;
};

// F11 removes the caption and the sizing border, hides the menu bar, the toolbars and the
// status bar, shows the full-screen toolbar and maximises; F11 again puts everything back,
// the former placement too.
TEST_F(MainFrameScreenTest, F11RoundTrip)
{
    const CRect rcBefore = WindowRect();
    ASSERT_TRUE(MenuBarVisible());
    ASSERT_TRUE(BarVisible(0));
    ASSERT_TRUE(ViewHasEdge(0));
    // 6207 is the command behind F11. It is sent directly, so the key itself and its accelerator
    // are not exercised here.
    Command(6207);
    // Mode 0 is the normal window, 1 is full screen with the toolbar in slot 7, and 2 is full
    // screen without it.
    EXPECT_EQ(m_pFrame->GetScreenMode(), 1);
    EXPECT_TRUE(m_pFrame->IsFullScreen());
    EXPECT_EQ(Style() & (WS_CAPTION | WS_THICKFRAME), 0u);
    EXPECT_EQ(ExStyle() & 0x40, 0x40u);
    EXPECT_TRUE(m_pFrame->IsZoomed());
    // The whole monitor.
    MONITORINFO mi = {sizeof(mi)};
    ASSERT_TRUE(::GetMonitorInfoA(::MonitorFromWindow(m_hFrame, MONITOR_DEFAULTTONEAREST), &mi));
    EXPECT_EQ(WindowRect(), CRect(mi.rcWork));
    EXPECT_FALSE(MenuBarVisible());
    EXPECT_FALSE(BarVisible(0));
    EXPECT_TRUE(BarVisible(7));
    EXPECT_FALSE(m_pFrame->GetStatusBar()->IsWindowVisible());
    EXPECT_FALSE(ViewHasEdge(0));
    // Page 3 is not the active one, so this shows that the edge is removed from background pages
    // too.
    EXPECT_FALSE(ViewHasEdge(3));

    Command(6207);
    EXPECT_EQ(m_pFrame->GetScreenMode(), 0);
    // Comparing with the full mask demands that every caption and border bit is back; a test for
    // nonzero would pass with just one of them.
    EXPECT_EQ(Style() & (WS_CAPTION | WS_THICKFRAME), (DWORD)(WS_CAPTION | WS_THICKFRAME));
    EXPECT_EQ(ExStyle() & 0x40, 0u);
    EXPECT_FALSE(m_pFrame->IsZoomed());
    EXPECT_EQ(WindowRect(), rcBefore);
    EXPECT_TRUE(MenuBarVisible());
    EXPECT_TRUE(BarVisible(0));
    EXPECT_FALSE(BarVisible(7));
    EXPECT_TRUE(m_pFrame->GetStatusBar()->IsWindowVisible());
    EXPECT_TRUE(ViewHasEdge(0));

    // A maximised frame is maximised again afterwards.
    m_pFrame->ShowWindow(SW_SHOWMAXIMIZED);
    Command(6207);
    EXPECT_EQ(m_pFrame->GetScreenMode(), 1);
    Command(6207);
    EXPECT_EQ(m_pFrame->GetScreenMode(), 0);
    EXPECT_TRUE(m_pFrame->IsZoomed());
    EXPECT_NE(Style() & WS_CAPTION, 0u);
}

// 6251 and F11 switch between the two full-screen modes; returning to normal afterwards leaves
// the frame maximised (the placement was stored again in full screen). The full-screen
// toolbar's buttons: 6441 leaves full screen, 6440 minimises.
TEST_F(MainFrameScreenTest, BetweenTheTwoFullScreenModes)
{
    Command(6207);
    ASSERT_EQ(m_pFrame->GetScreenMode(), 1);
    Command(6251);
    EXPECT_EQ(m_pFrame->GetScreenMode(), 2);
    EXPECT_TRUE(m_pFrame->IsFullScreenNoBar());
    EXPECT_FALSE(BarVisible(7));
    EXPECT_EQ(Style() & (WS_CAPTION | WS_THICKFRAME), 0u);
    Command(6207);   // F11 in mode 2 goes to mode 1
    EXPECT_EQ(m_pFrame->GetScreenMode(), 1);
    EXPECT_TRUE(BarVisible(7));
    Command(6441);
    EXPECT_EQ(m_pFrame->GetScreenMode(), 0);
    EXPECT_TRUE(m_pFrame->IsZoomed());
    EXPECT_NE(Style() & WS_CAPTION, 0u);
    // The bar's buttons act in mode 1 only.
    Command(6440);
    EXPECT_FALSE(m_pFrame->IsIconic());
    Command(6251);
    EXPECT_EQ(m_pFrame->GetScreenMode(), 2);
    Command(6441);
    EXPECT_EQ(m_pFrame->GetScreenMode(), 2);
    // 6441 was ignored in mode 2, so 6251 itself has to lead out, straight from 2 to 0.
    Command(6251);
    EXPECT_EQ(m_pFrame->GetScreenMode(), 0);
    Command(6207);
    // The same command that did nothing in mode 0 above now minimises, because 6207 has just
    // entered mode 1.
    Command(6440);
    EXPECT_TRUE(m_pFrame->IsIconic());
}

// Full screen only on a page tab; the report tab shows its own bar instead of the menu bar and
// toolbars, and the page tab gets them back.
TEST_F(MainFrameScreenTest, ReportAndTradingTabs)
{
    ASSERT_TRUE(m_pFrame->ActivateChildFrame(WORKWND_TRADE, FALSE, FALSE));
    Command(6207);
    Command(6251);
    // One check covers both commands: had either taken effect, the mode would now be 1 or 2.
    EXPECT_EQ(m_pFrame->GetScreenMode(), 0);
    EXPECT_TRUE(MenuBarVisible());   // trading and page tabs share the layout

    ASSERT_TRUE(m_pFrame->ActivateChildFrame(WORKWND_REPORT, FALSE, FALSE));
    EXPECT_FALSE(MenuBarVisible());
    EXPECT_FALSE(BarVisible(0));
    EXPECT_TRUE(BarVisible(8));
    EXPECT_TRUE(m_pFrame->GetColorSet()->GetReportFlag());
    Command(6207);
    EXPECT_EQ(m_pFrame->GetScreenMode(), 0);

    ASSERT_TRUE(m_pFrame->ActivateChildFrame(1, FALSE, FALSE));
    EXPECT_TRUE(MenuBarVisible());
    EXPECT_TRUE(BarVisible(0));
    EXPECT_FALSE(BarVisible(8));
    EXPECT_FALSE(m_pFrame->GetColorSet()->GetReportFlag());

    // A switch to the report window from full screen leaves full screen first.
    Command(6207);
    ASSERT_EQ(m_pFrame->GetScreenMode(), 1);
    // Activates the report window directly from mode 1, with no command to leave full screen, so
    // the activation itself must restore mode 0 and the caption before the report bar shows.
    ASSERT_TRUE(m_pFrame->ActivateChildFrame(WORKWND_REPORT, FALSE, FALSE));
    EXPECT_EQ(m_pFrame->GetScreenMode(), 0);
    EXPECT_NE(Style() & WS_CAPTION, 0u);
    EXPECT_TRUE(BarVisible(8));
}

// 6401-6403 select the presets, check their item and reach every descendant as 0x604.
TEST_F(MainFrameScreenTest, ColourPresetsReachEveryWindow)
{
    // Window 2 is not the active page, so the colour message has to reach windows in the
    // background as well.
    CChildFrame* pChild = m_pFrame->FindChildFrame(2);
    ASSERT_NE(pChild, nullptr);
    CView* pView = pChild->GetActiveView();
    // A plain control inside the view sits below the child frame and the view, so it is reached
    // only if the broadcast goes down through all levels. It has no WS_VISIBLE and never shows.
    HWND hDeep = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, pView->GetSafeHwnd(), NULL, NULL, NULL);
    ASSERT_NE(hDeep, (HWND)NULL);
    g_pOldProc = (WNDPROC)::SetWindowLongPtrA(hDeep, GWLP_WNDPROC, (LONG_PTR)CountingProc);
    for (int nPreset = 0; nPreset < 3; nPreset++)
    {
        g_nColorMessages = 0;
        Command(6401 + nPreset);
        // Exactly one message per command: a missed broadcast gives 0, and a window visited twice
        // gives 2.
        EXPECT_EQ(g_nColorMessages, 1) << nPreset;
        EXPECT_EQ(m_pFrame->GetColorSet()->GetPresetIndex(), nPreset);
        for (int nEntry : {0, 1, 50, 200})
            EXPECT_EQ(m_pFrame->GetColorSet()->GetColor(nEntry), CColorSet::GetPresetColor(nPreset, nEntry));
        // A separate store reads the setting back, so this checks what was saved and not what the
        // frame holds in memory. The default of -1 matches no preset, so a missing value fails.
        CAppRegConfig store;
        ASSERT_TRUE(store.Open(6));
        EXPECT_EQ(store.LoadInt("Setting", "ColorSet", -1), nPreset);
        for (UINT nID = 6401; nID <= 6403; nID++)
        {
            CScreenCmdUI ui(nID);
            m_pFrame->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &ui, NULL);
            // With preset 1, for example, 6402 must report 1 while 6401 and 6403 must report 0. An
            // item left at -1 fails too.
            EXPECT_EQ(ui.m_nCheck, (int)(nID - 6401) == nPreset ? 1 : 0) << nID;
        }
    }
    ::SetWindowLongPtrA(hDeep, GWLP_WNDPROC, (LONG_PTR)g_pOldProc);
    ::DestroyWindow(hDeep);
    Command(6401);
}

// A stored colour list of three integers a row gives each row its colours; any other length
// gives the defaults. OK stores the list, saves SysParam.xml and sends call 24.
TEST_F(MainFrameScreenTest, ColourListsOfSymbolAndFieldNames)
{
    CStringArray texts;
    texts.Add("上市");
    texts.Add("上櫃");
    CArray<CMainFrame::CColorRow, const CMainFrame::CColorRow&> rows;
    // The first number of a stored list is the count of values that follow. Two texts need 2 * 3 =
    // 6 values: "6,1,2,3,4,5,6" gives row 0 the colours 1, 2, 3 and row 1 the colours 4, 5, 6. Row
    // 1 is the one compared, since it also proves the offset. The defaults differ between symbols
    // and fields.
    const struct
    {
        BOOL bSymbols;
        const char* stored;
        COLORREF row1[3];
    } cases[] = {
        {TRUE, "6,1,2,3,4,5,6", {4, 5, 6}},
        {TRUE, "5,1,2,3,4,5", {0xFFFFFF, 0, 0}},
        {TRUE, "7,1,2,3,4,5,6,7", {0xFFFFFF, 0, 0}},
        {TRUE, "", {0xFFFFFF, 0, 0}},
        {TRUE, "x", {0xFFFFFF, 0, 0}},
        {FALSE, "6,1,2,3,4,5,6", {4, 5, 6}},
        {FALSE, "3,1,2,3", {(COLORREF)-1, (COLORREF)-1, (COLORREF)-1}},
    };
    for (const auto& c : cases)
    {
        CMainFrame::BuildColorRows(c.bSymbols, texts, c.stored, rows);
        // The same array serves all cases, so a size of 2 also shows that each call replaces the
        // old rows and does not append to them.
        ASSERT_EQ(rows.GetSize(), 2) << c.stored;
        EXPECT_STREQ(rows[1].strText, "上櫃");
        for (int i = 0; i < 3; i++)
            EXPECT_EQ(rows[1].clr[i], c.row1[i]) << c.stored << " " << i;
    }

    GetSysParam().Load(m_folder.File("root").c_str());
    CMainFrame::BuildColorRows(TRUE, texts, "", rows);
    rows[0].clr[0] = RGB(1, 2, 3);
    EXPECT_TRUE(m_pFrame->StoreColorRows(TRUE, rows));
    // RGB(1, 2, 3) is 1 + 2 * 256 + 3 * 65536 = 197121, so the expected text is
    // "6,197121,0,0,16777215,0,0". 16777215 is the default 0xFFFFFF of the untouched row 1.
    const CString strExpected = ("6," + std::to_string(RGB(1, 2, 3)) + ",0,0,16777215,0,0").c_str();
    EXPECT_STREQ(GetSysParam().GetSymbolColor(), strExpected);
    const std::string saved = m_folder.Read("root\\SysParam.xml");
    EXPECT_NE(saved.find((LPCTSTR)strExpected), std::string::npos);
    EXPECT_EQ(m_pFrame->m_calls, (std::vector<long>{24}));
    // The colour set holds the six colours alone, without the leading count of the stored text.
    EXPECT_EQ(m_pFrame->GetColorSet()->GetSymbolColors().GetSize(), 6);
    // TearDown does not reset the system parameters, so the test undoes its own change to them
    // here.
    GetSysParam().SetSymbolColor("");
    GetSysParam().Load("");
}

} // namespace
