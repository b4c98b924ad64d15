// The query busy guard: the query button and the main frame's busy animation while a handler runs.
#include <gtest/gtest.h>
#include <afxwin.h>

#include <stdexcept>
#include <vector>

#include "AppCatalog.h"
#include "PageTestHost.h"
#include "QueryBusyGuard.h"
#include "ServiceHost.h"

namespace {

// Logs the start and stop calls in order as 1 and 0, so one run of the guard must leave exactly
// {1, 0}; a second start or a missing stop shows up as a different vector.
class CBusyFrame : public CTestMainFrame
{
public:
    std::vector<int> busy;
    void PlayBusyAnimation(BOOL bPlay) override { busy.push_back(bPlay ? 1 : 0); }
};

// The program's manager window: it knows the first main frame.
class CGuardServiceHost : public CWnd, public IServiceHost
{
public:
    CWnd* pFirstFrame = nullptr;
    CWnd* GetHostWnd() override { return this; }
    CWnd* GetFirstMainFrame() override { return pFirstFrame; }
    BOOL IsLoginDialogShowing(BOOL) override { return FALSE; }
    int GetBusyMarker() const override { return 0; }
    BOOL IsClosing() const override { return FALSE; }
    void ShowLoginPrompt(LPCTSTR) override {}
    void SetActReportOptions(LPCTSTR) override {}
    void ChangePassword(LPCTSTR) override {}
    CAppCatalog& GetAppList() override { return appList; }
    void RefreshSymbolNames() override {}
    void UpdateSymbolNames(int, const BYTE*, short, int) override {}
    CAppCatalog appList;
};

class QueryBusyGuardTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(frame.CreateHost(300, 200));
        // The button's parent is the view and the view's parent is the frame, so the frame whose
        // calls are logged can be found by climbing from the button's window.
        ASSERT_TRUE(view.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &frame, 1));
        ASSERT_TRUE(button.Create("查詢", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 80, 34), &view, 1104));
    }
    void TearDown() override
    {
        button.DestroyWindow();
        view.DestroyWindow();
        frame.DestroyWindow();
    }
    // A query handler: what it saw of the button and the animation while it ran.
    void RunQuery(CWnd* pButton, bool bThrow, BOOL& bEnabledInside, std::vector<int>& busyInside)
    {
        // The guard is destroyed when this function returns or when the throw unwinds it, so the
        // caller sees the restored state even inside its catch. The two reads below fall between
        // construction and destruction, and they look at the fixture's button even when another
        // pointer was passed.
        CQueryBusyGuard guard(pButton);
        bEnabledInside = button.IsWindowEnabled();
        busyInside = frame.busy;
        if (bThrow)
            throw std::runtime_error("query failed");
    }

    CBusyFrame frame;
    CWnd view;
    CButton button;
};

TEST_F(QueryBusyGuardTest, AnEnabledButtonIsDisabledDuringTheHandlerAndEnabledAfterIt)
{
    for (bool bThrow : {false, true})
    {
        // The frame lives through both passes, so without this the second would compare {1, 0, 1,
        // 0}.
        frame.busy.clear();
        BOOL bInside = TRUE;
        std::vector<int> busyInside;
        try
        {
            RunQuery(&button, bThrow, bInside, busyInside);
        }
        catch (const std::runtime_error&)
        {
            EXPECT_TRUE(bThrow);
        }
        EXPECT_FALSE(bInside) << bThrow;
        EXPECT_EQ(std::vector<int>({1}), busyInside) << bThrow;
        EXPECT_TRUE(button.IsWindowEnabled()) << bThrow;
        EXPECT_EQ(std::vector<int>({1, 0}), frame.busy) << bThrow;
    }
}

TEST_F(QueryBusyGuardTest, ADisabledButtonStaysDisabled)
{
    // A guard that simply enabled the button at its end would fail here: the earlier state has to
    // come back, while the animation still starts and stops.
    button.EnableWindow(FALSE);
    BOOL bInside = TRUE;
    std::vector<int> busyInside;
    RunQuery(&button, false, bInside, busyInside);
    EXPECT_FALSE(bInside);
    EXPECT_FALSE(button.IsWindowEnabled());
    EXPECT_EQ(std::vector<int>({1, 0}), frame.busy);
}

TEST_F(QueryBusyGuardTest, WithoutAButtonWindowOnlyTheFirstFramesAnimationRuns)
{
    CGuardServiceHost host;
    ASSERT_TRUE(host.CreateEx(0, AfxRegisterWndClass(0), "mgr", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0));
    host.pFirstFrame = &frame;
    CWinThread* pThread = AfxGetThread();
    ASSERT_NE(nullptr, pThread);
    CWnd* pOldMain = pThread->m_pMainWnd;
    // With no button window to start from, the frame is reached through the thread's main window.
    // The old one is put back before the host is destroyed, because MFC posts a quit message when
    // a thread's main window goes.
    pThread->m_pMainWnd = &host;
    CButton unmade;
    // Two ways to have no window: a null pointer, and a CButton object whose window was never
    // created.
    for (CWnd* pButton : {(CWnd*)nullptr, (CWnd*)&unmade})
    {
        frame.busy.clear();
        BOOL bInside = FALSE;
        std::vector<int> busyInside;
        RunQuery(pButton, false, bInside, busyInside);
        EXPECT_TRUE(bInside);   // the view's button is not touched
        EXPECT_EQ(std::vector<int>({1}), busyInside);
        EXPECT_EQ(std::vector<int>({1, 0}), frame.busy);
    }
    // No main frame at all: nothing to drive.
    host.pFirstFrame = nullptr;
    frame.busy.clear();
    {
        CQueryBusyGuard guard(nullptr);
    }
    EXPECT_TRUE(frame.busy.empty());
    pThread->m_pMainWnd = pOldMain;
    host.DestroyWindow();
}

TEST_F(QueryBusyGuardTest, AButtonOutsideAMainFrameKeepsItsGuardButNoAnimation)
{
    CWnd floating;
    ASSERT_TRUE(floating.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 100, 60), NULL, 0));
    CButton other;
    ASSERT_TRUE(other.Create("查詢", WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), &floating, 1104));
    {
        // The popup above this button is no main frame, so the button is still disabled and
        // restored but the fixture's frame logs no call.
        CQueryBusyGuard guard(&other);
        EXPECT_FALSE(other.IsWindowEnabled());
    }
    EXPECT_TRUE(other.IsWindowEnabled());
    EXPECT_TRUE(frame.busy.empty());
    other.DestroyWindow();
    floating.DestroyWindow();
}

} // namespace
