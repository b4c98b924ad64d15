// The main frame: loaded from resource 2, symbol entry and command 6479, clock pane, the
// recent-symbol list it feeds.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <afxpriv.h>

#include "DialogGuard.h"
#include "FontSetting.h"
#include "AppRegConfig.h"
#include "ColorSet.h"
#include "MainFrame.h"
#include "RecentSymbols.h"
#include "TestFolder.h"
#include "Utility.h"
#include "resource.h"
#include "TestPump.h"

namespace {

class MainFrameTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_pFrame = new CMainFrame(3, NULL);   // deleted with its window
        ASSERT_TRUE(m_pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
        m_hFrame = m_pFrame->GetSafeHwnd();
    }
    void TearDown() override
    {
        if (::IsWindow(m_hFrame))
            m_pFrame->DestroyWindow();
        GetRecentSymbols().RemoveAll();
    }
    CMainFrame* m_pFrame = NULL;
    HWND m_hFrame = NULL;
};

TEST_F(MainFrameTest, LoadedWithMenuTitleAndBars)
{
    EXPECT_EQ(m_pFrame->GetFrameIndex(), 3);
    DWORD dwStyle = (DWORD)::GetWindowLongA(m_hFrame, GWL_STYLE);
    EXPECT_EQ(dwStyle & WS_OVERLAPPEDWINDOW, (DWORD)WS_OVERLAPPEDWINDOW);
    EXPECT_NE(::GetMenu(m_hFrame), (HMENU)NULL);
    EXPECT_NE(m_pFrame->GetDlgItem(ID_MAINFRAME_SYMBOLBAR), nullptr);
    EXPECT_NE(m_pFrame->GetDlgItem(ID_MAINFRAME_STATUSBAR), nullptr);
    ASSERT_NE(m_pFrame->GetColorSet(), nullptr);
    EXPECT_EQ(m_pFrame->GetSettingsNode(), nullptr);

    m_pFrame->PlaceAndShow();
    EXPECT_TRUE(m_pFrame->IsWindowVisible());
    m_pFrame->OnIdleUpdate();
}

TEST_F(MainFrameTest, SymbolCommandTakesTheEnteredTextAndRemembersIt)
{
    m_pFrame->SetSymbolEntryText("  2330  ");
    EXPECT_STREQ(m_pFrame->GetSymbolEntryText(), "  2330  ");
    m_pFrame->PostMessage(WM_COMMAND, ID_SYMBOL_ENTRY, 0);
    PumpMessages();
    EXPECT_STREQ(m_pFrame->GetLastEnteredSymbol(), "2330");
    ASSERT_GE(GetRecentSymbols().GetCount(), 1);
    EXPECT_STREQ(GetRecentSymbols().GetAt(0), "2330");
}

// A child window that counts the colour-scheme notices it receives.
class CColorNoticeChild : public CWnd
{
public:
    int m_nNotices = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_OVK_COLORCHANGED)
            ++m_nNotices;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(MainFrameColors, SchemeCommandsSelectStoreAndNotify)
{
    CTestAppRegistry registry;
    CMainFrame* pFrame = new CMainFrame(2, NULL);
    ASSERT_TRUE(pFrame->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
    CColorSet* pColors = pFrame->GetColorSet();
    ASSERT_NE(pColors, nullptr);
    // Nothing stored: preset 0.
    EXPECT_EQ(pColors->GetStyle(), 0);
    EXPECT_EQ(pColors->m_colors[29], RGB(0, 224, 0));

    CColorNoticeChild child;
    ASSERT_TRUE(child.Create(NULL, "", WS_CHILD, CRect(0, 0, 10, 10), pFrame, 1234));
    HWND hGrandChild = ::CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 5, 5, child.m_hWnd, NULL, NULL, NULL);
    ASSERT_NE(hGrandChild, (HWND)NULL);

    pFrame->SendMessage(WM_COMMAND, 6403, 0);
    EXPECT_EQ(pColors->GetStyle(), 2);
    EXPECT_EQ(pColors->m_colors[20], RGB(241, 242, 242));
    EXPECT_EQ(child.m_nNotices, 1);

    // The projector version of the black scheme: preset 0 shown, index 3 kept and stored.
    pFrame->SendMessage(WM_COMMAND, 6404, 0);
    EXPECT_EQ(pColors->GetStyle(), 3);
    EXPECT_EQ(pColors->m_colors[20], RGB(0, 0, 0));
    EXPECT_EQ(pColors->m_colors[21], RGB(255, 255, 255));
    EXPECT_EQ(pColors->GetCellCursorId(), 998);
    EXPECT_EQ(child.m_nNotices, 2);
    CAppRegConfig store;
    ASSERT_TRUE(store.Open(2));
    EXPECT_EQ(store.LoadInt("Setting", "ColorSet", -1), 3);
    pFrame->DestroyWindow();

    // A frame of that number starts with the stored scheme; another number with its own.
    ASSERT_TRUE(store.SaveInt("Setting", "ColorSet", 1));
    CMainFrame* pAgain = new CMainFrame(2, NULL);
    ASSERT_TRUE(pAgain->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
    EXPECT_EQ(pAgain->GetColorSet()->GetStyle(), 1);
    EXPECT_EQ(pAgain->GetColorSet()->m_colors[20], RGB(225, 244, 253));
    pAgain->DestroyWindow();
    CMainFrame* pOther = new CMainFrame(4, NULL);
    ASSERT_TRUE(pOther->LoadFrame(IDR_MAINFRAME, MAINFRAME_STYLE, NULL));
    EXPECT_EQ(pOther->GetColorSet()->GetStyle(), 0);
    pOther->DestroyWindow();
}

TEST_F(MainFrameTest, ClockPaneShowsTheClockText)
{
    m_pFrame->SetClockText("2026/12/13 09:30:00");
    EXPECT_STREQ(m_pFrame->GetClockText(), "2026/12/13 09:30:00");
}

TEST_F(MainFrameTest, PageServicesOpenNothingYetButQueueRequests)
{
    EXPECT_FALSE(m_pFrame->OpenChildPage(4, "page://x", TRUE));
    EXPECT_FALSE(m_pFrame->SetMatchReportState(TRUE));
    m_pFrame->PostOpenRequest(11, "2330");
    m_pFrame->PostOpenRequest(12, "1101");
    EXPECT_EQ(m_pFrame->GetOpenRequestCount(), 2);
    m_pFrame->OpenModuleEntry("page://report");
    EXPECT_STREQ(m_pFrame->GetModuleEntry(), "page://report");
}

// Counts the idle command-state updates that reach it.
class CIdleCountWnd : public CWnd
{
public:
    int m_nIdleUpdates = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_IDLEUPDATECMDUI)
            ++m_nIdleUpdates;
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST_F(MainFrameTest, CreationSetsTheBarFontSize)
{
    EXPECT_EQ(GetBarFontSetting().GetSize(), 15);
}

// While a dialog is open the frame's timer runs the idle update of the frame's windows; with
// no dialog open, or with the frame disabled, it does nothing.
TEST_F(MainFrameTest, TimerRunsTheIdleUpdateWhileADialogIsOpen)
{
    CIdleCountWnd child;
    ASSERT_TRUE(child.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 10, 10), m_pFrame, 0x7002));
    ASSERT_EQ(CDialogGuard::GetOpenCount(), 0);

    m_pFrame->SendMessage(WM_TIMER, CMainFrame::TimerDialogIdle, 0);
    EXPECT_EQ(child.m_nIdleUpdates, 0);

    CDialogGuard::AddOpen();
    m_pFrame->SendMessage(WM_TIMER, CMainFrame::TimerDialogIdle, 0);
    EXPECT_EQ(child.m_nIdleUpdates, 1);
    m_pFrame->EnableWindow(FALSE);
    m_pFrame->SendMessage(WM_TIMER, CMainFrame::TimerDialogIdle, 0);
    EXPECT_EQ(child.m_nIdleUpdates, 1);
    m_pFrame->EnableWindow(TRUE);

    // The frame's own timer does it without help.
    EXPECT_TRUE(PumpUntil([&] { return child.m_nIdleUpdates >= 2; }, 3000));
    CDialogGuard::RemoveOpen();
    child.DestroyWindow();
}

class RecentSymbolsTest : public testing::Test
{
protected:
    void SetUp() override
    {
        char szTemp[MAX_PATH];
        ::GetTempPathA(MAX_PATH, szTemp);
        m_strPath.Format("%sh3recent_%lu.txt", szTemp, ::GetCurrentProcessId());
        ::DeleteFileA(m_strPath);
    }
    void TearDown() override
    {
        ::DeleteFileA(m_strPath);
        ::DeleteFileA(m_strPath + ".tmp");
    }
    CString m_strPath;
};

TEST_F(RecentSymbolsTest, NewestFirstWithoutDuplicatesAndBounded)
{
    CRecentSymbols list;
    list.Add("2330");
    list.Add("1101");
    list.Add("2330");
    list.Add("");
    list.Add("a\r\nb");
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_STREQ(list.GetAt(0), "2330");
    EXPECT_STREQ(list.GetAt(1), "1101");
    for (int i = 0; i < CRecentSymbols::MaxCount + 5; i++)
    {
        CString str;
        str.Format("S%02d", i);
        list.Add(str);
    }
    EXPECT_EQ(list.GetCount(), (int)CRecentSymbols::MaxCount);
    EXPECT_STREQ(list.GetAt(0), "S24");
}

TEST_F(RecentSymbolsTest, SavedListReadsBackInOrder)
{
    CRecentSymbols missing;
    EXPECT_TRUE(missing.Load(m_strPath));
    EXPECT_EQ(missing.GetCount(), 0);

    CRecentSymbols list;
    list.Add("1101");
    list.Add("台積電");
    list.Add("2330");
    ASSERT_TRUE(list.Save(m_strPath));
    EXPECT_EQ(::GetFileAttributesA(m_strPath + ".tmp"), INVALID_FILE_ATTRIBUTES);

    CRecentSymbols read;
    read.Add("old");
    ASSERT_TRUE(read.Load(m_strPath));
    ASSERT_EQ(read.GetCount(), 3);
    EXPECT_STREQ(read.GetAt(0), "2330");
    EXPECT_STREQ(read.GetAt(1), "台積電");
    EXPECT_STREQ(read.GetAt(2), "1101");

    // Saving over an existing file replaces it.
    read.Add("9999");
    ASSERT_TRUE(read.Save(m_strPath));
    CRecentSymbols again;
    ASSERT_TRUE(again.Load(m_strPath));
    EXPECT_EQ(again.GetCount(), 4);
    EXPECT_STREQ(again.GetAt(0), "9999");
}

} // namespace
