// CProcessMsg: the marked window that answers a registered message with its own number is found
// and receives the command; windows not marked as owners are never asked.
#include "ProcessMsg.h"

#include <gtest/gtest.h>

namespace
{
// The last command OwnerProc got and how many there were; probes are not counted.
struct Received
{
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    int nCount = 0;
};

// A top-level window that answers message "answered" as the owner of it would, and message
// "other" with a different number.
UINT g_nAnswered = 0;
UINT g_nOther = 0;
Received g_received;

LRESULT CALLBACK OwnerProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The numbers are 0 until SetUp registers them, and message 0 must not match them then.
    if (message != 0 && message == g_nAnswered) {
        // wParam 0 is the probe of CProcessMsg::FindTarget, answered with the message number
        // itself. Any other wParam is a command.
        if (wParam == 0)
            return (LRESULT)g_nAnswered;
        g_received.wParam = wParam;
        g_received.lParam = lParam;
        ++g_received.nCount;
        return 1;
    }
    // One more than the expected number, so the probe gets an answer but the window is not
    // accepted.
    if (message != 0 && message == g_nOther)
        return wParam == 0 ? (LRESULT)(g_nOther + 1) : 0;
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

// A window of another program's class that answers any registered message as its owner would,
// and counts every one it receives.
int g_nIntruderAsked = 0;

LRESULT CALLBACK IntruderProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // RegisterWindowMessage hands out numbers from 0xC000 to 0xFFFF, so this covers all registered
    // messages.
    if (message >= 0xC000 && message <= 0xFFFF) {
        ++g_nIntruderAsked;
        return wParam == 0 ? (LRESULT)message : 1;
    }
    return ::DefWindowProcA(hWnd, message, wParam, lParam);
}

class ProcessMsgTest : public ::testing::Test
{
protected:
    // Registering the class again for a later test fails because the name exists, but the class
    // from the first test still serves. The window is marked for both messages, so that g_nOther
    // is refused by its answer and not by a missing mark.
    void SetUp() override
    {
        g_nAnswered = ::RegisterWindowMessageA("ovutil-test-owned-message");
        g_nOther = ::RegisterWindowMessageA("ovutil-test-other-message");
        g_received = Received();
        WNDCLASSA wc = {};
        wc.lpfnWndProc = OwnerProc;
        wc.hInstance = ::GetModuleHandleA(NULL);
        wc.lpszClassName = "OvUtilProcessMsgOwner";
        ::RegisterClassA(&wc);
        m_hWnd = ::CreateWindowExA(0, wc.lpszClassName, "owner", WS_POPUP, 0, 0, 10, 10, NULL, NULL, wc.hInstance, NULL);
        ASSERT_TRUE(m_hWnd != NULL);
        ASSERT_TRUE(CProcessMsg::SetOwner(m_hWnd, g_nAnswered));
        ASSERT_TRUE(CProcessMsg::SetOwner(m_hWnd, g_nOther));
    }
    void TearDown() override
    {
        // Null when creation failed or the test destroyed the window itself. The marks come off
        // before the window goes, while the handle is still valid.
        if (m_hWnd != NULL) {
            CProcessMsg::RemoveOwner(m_hWnd, g_nAnswered);
            CProcessMsg::RemoveOwner(m_hWnd, g_nOther);
            ::DestroyWindow(m_hWnd);
        }
    }
    HWND m_hWnd = NULL;
};
} // namespace

TEST_F(ProcessMsgTest, TheOwnerOfTheMessageIsFoundAndReceivesTheCommand)
{
    CProcessMsg msg(g_nAnswered);
    ASSERT_TRUE(msg.HasTarget());
    EXPECT_EQ(m_hWnd, msg.GetTarget());
    // 7 is overwritten by the answer 1 that OwnerProc gives to a command.
    LRESULT lResult = 7;
    ASSERT_TRUE(msg.Send(WM_COMMAND, IDCANCEL, &lResult));
    EXPECT_EQ(1, lResult);
    EXPECT_EQ(1, g_received.nCount);
    EXPECT_EQ((WPARAM)WM_COMMAND, g_received.wParam);
    EXPECT_EQ((LPARAM)IDCANCEL, g_received.lParam);
}

TEST_F(ProcessMsgTest, NoTargetWithoutAWindowThatAnswersWithTheMessagesOwnNumber)
{
    // Three ways to end without a target: message 0 skips the window search, g_nOther gets a wrong
    // answer, and the last message has no marked window.
    struct
    {
        UINT nMsg;
        const char* pszWhy;
    } cases[] = {
        {0, "message 0"},
        {g_nOther, "answered with another number"},
        {::RegisterWindowMessageA("ovutil-test-unanswered"), "nobody answers"},
    };
    for (const auto& c : cases) {
        CProcessMsg msg(c.nMsg);
        EXPECT_FALSE(msg.HasTarget()) << c.pszWhy;
        LRESULT lResult = 7;
        EXPECT_FALSE(msg.Send(WM_COMMAND, IDCANCEL, &lResult)) << c.pszWhy;
        // Send sets the result to 0 before it checks the target, so the 7 is gone even on failure.
        EXPECT_EQ(0, lResult) << c.pszWhy;
    }
    EXPECT_EQ(0, g_received.nCount);
}

TEST_F(ProcessMsgTest, ATargetDestroyedBeforeTheSendIsNotSentTo)
{
    CProcessMsg msg(g_nAnswered);
    ASSERT_TRUE(msg.HasTarget());
    ::DestroyWindow(m_hWnd);
    // Keeps TearDown from using the destroyed handle.
    m_hWnd = NULL;
    // The target was found while it lived; Send's IsWindow check refuses it now.
    EXPECT_FALSE(msg.Send(WM_COMMAND, IDCANCEL, NULL));
    EXPECT_EQ(0, g_received.nCount);
}

TEST_F(ProcessMsgTest, AWindowNotMarkedAsAnOwnerIsNeverAsked)
{
    WNDCLASSA wc = {};
    wc.lpfnWndProc = IntruderProc;
    wc.hInstance = ::GetModuleHandleA(NULL);
    wc.lpszClassName = "OvUtilProcessMsgIntruder";
    ::RegisterClassA(&wc);
    HWND hIntruder = ::CreateWindowExA(0, wc.lpszClassName, "other program", WS_POPUP, 0, 0, 10, 10, NULL, NULL,
                                       wc.hInstance, NULL);
    ASSERT_TRUE(hIntruder != NULL);
    g_nIntruderAsked = 0;
    struct
    {
        UINT nMsg;
        HWND hExpected;
        const char* pszWhy;
    } cases[] = {
        {g_nAnswered, m_hWnd, "the marked owner is found"},
        {::RegisterWindowMessageA("ovutil-test-intruder-only"), NULL, "only the unmarked window would answer"},
    };
    for (const auto& c : cases) {
        CProcessMsg msg(c.nMsg);
        // The intruder would answer both messages correctly, so only the missing mark keeps it
        // out.
        EXPECT_EQ(c.hExpected, msg.GetTarget()) << c.pszWhy;
        if (msg.HasTarget()) {
            EXPECT_TRUE(msg.Send(WM_COMMAND, IDCANCEL, NULL)) << c.pszWhy;
        }
    }
    // Proves that the unmarked window saw neither a probe nor a command.
    EXPECT_EQ(0, g_nIntruderAsked);
    // Marked, the same window is an owner like any other; unmarked again, it is passed over.
    const UINT nOwn = ::RegisterWindowMessageA("ovutil-test-intruder-only");
    ASSERT_TRUE(CProcessMsg::SetOwner(hIntruder, nOwn));
    EXPECT_TRUE(CProcessMsg::IsOwner(hIntruder, nOwn));
    // A mark holds for one message number only.
    EXPECT_FALSE(CProcessMsg::IsOwner(hIntruder, g_nAnswered));
    EXPECT_EQ(hIntruder, CProcessMsg(nOwn).GetTarget());
    CProcessMsg::RemoveOwner(hIntruder, nOwn);
    EXPECT_FALSE(CProcessMsg(nOwn).HasTarget());
    ::DestroyWindow(hIntruder);
}
