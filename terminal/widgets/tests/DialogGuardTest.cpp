#include "DialogGuard.h"
#include "ovCommon.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdlib.h>
#include <thread>

namespace {

// The message log's entry n is the refusal: string 35077 with the exclamation icon.
void ExpectRefusalMessage(int nIndex)
{
    CString strExpected;
    strExpected.LoadString(OVK_MSG_CLOSE_DIALOGS_FIRST);
    OVMessageRecord record;
    ASSERT_TRUE(ovGetMessage(nIndex, &record));
    EXPECT_STREQ((LPCTSTR)record.strText, (LPCTSTR)strExpected);
    EXPECT_EQ(record.nType & MB_ICONMASK, (UINT)MB_ICONEXCLAMATION);
}

class DialogGuardTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();
    }
    void TearDown() override
    {
        ovSetMessageAnswer(0);
        ovClearMessageLog();
    }
};

TEST_F(DialogGuardTest, CountsOpenDialogs)
{
    LONG base = CDialogGuard::GetOpenCount();
    {
        CDialogGuard first;
        EXPECT_EQ(CDialogGuard::GetOpenCount(), base + 1);
        EXPECT_TRUE(first.CheckSingle(NULL));
        EXPECT_EQ(ovGetMessageCount(), 0);
        {
            CDialogGuard second;
            EXPECT_FALSE(second.CheckSingle(NULL));
            EXPECT_FALSE(first.CheckSingle(NULL));
            EXPECT_EQ(CDialogGuard::GetOpenCount(), base + 2);
        }
        EXPECT_TRUE(first.CheckSingle(NULL));
    }
    EXPECT_EQ(CDialogGuard::GetOpenCount(), base);

    // Each refusal showed string 35077 with the exclamation icon.
    ASSERT_EQ(ovGetMessageCount(), 2);
    ExpectRefusalMessage(0);
}

// A box that is up keeps a second refusal quiet: the answer comes only once the first is closed.
TEST_F(DialogGuardTest, NoSecondBoxWhileOneIsUp)
{
    if (getenv("OV_MSGBOX_ANSWER") != NULL)
        GTEST_SKIP() << "boxes are answered by the environment";
    ovSetMessageAnswer(0);
    CDialogGuard a, b;
    // The first refusal shows a real box on another thread; it stays up until closed.
    volatile DWORD showerId = 0;
    std::thread shower([&] {
        showerId = GetCurrentThreadId();
        b.CheckSingle(NULL);
    });
    HWND hBox = NULL;
    for (int i = 0; i < 200 && hBox == NULL; ++i)
    {
        Sleep(25);
        if (showerId == 0)
            continue;
        EnumThreadWindows(showerId, [](HWND h, LPARAM l) -> BOOL {
            char cls[16] = {0};
            GetClassNameA(h, cls, sizeof(cls));
            if (strcmp(cls, "#32770") == 0)
            {
                *(HWND*)l = h;
                return FALSE;
            }
            return TRUE;
        }, (LPARAM)&hBox);
    }
    ASSERT_NE(hBox, (HWND)NULL);
    ovSetMessageAnswer(IDOK);
    EXPECT_FALSE(a.CheckSingle(NULL));
    EXPECT_EQ(ovGetMessageCount(), 0);  // no second box while the first is up
    PostMessageA(hBox, WM_COMMAND, IDOK, 0);
    shower.join();
    EXPECT_FALSE(a.CheckSingle(NULL));
    EXPECT_EQ(ovGetMessageCount(), 1);
}

// A command that opens a dialog the guarded way: it counts what it opened.
const UINT kCmdOpenDialog = 0x7001;

class CGuardedCommandWnd : public CWnd
{
public:
    int m_nOpened = 0;
    LONG m_nCountWhileOpen = 0;

protected:
    afx_msg void OnOpenDialog()
    {
        CDialogGuard guard;
        if (!guard.CheckSingle(this))
            return;
        ++m_nOpened;
        m_nCountWhileOpen = CDialogGuard::GetOpenCount();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CGuardedCommandWnd, CWnd)
    ON_COMMAND(kCmdOpenDialog, OnOpenDialog)
END_MESSAGE_MAP()

// A dialog window that stays open beyond one command: counted from its creation to its end.
class CLongLivedDialogWnd : public CWnd
{
protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs)
    {
        if (CWnd::OnCreate(lpcs) == -1)
            return -1;
        CDialogGuard::AddOpen();
        return 0;
    }
    afx_msg void OnDestroy()
    {
        CDialogGuard::RemoveOpen();
        CWnd::OnDestroy();
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLongLivedDialogWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

TEST_F(DialogGuardTest, AddOpenAndRemoveOpenReturnTheNewCount)
{
    LONG base = CDialogGuard::GetOpenCount();
    EXPECT_EQ(CDialogGuard::AddOpen(), base + 1);
    EXPECT_EQ(CDialogGuard::AddOpen(), base + 2);
    EXPECT_EQ(CDialogGuard::GetOpenCount(), base + 2);
    EXPECT_EQ(CDialogGuard::RemoveOpen(), base + 1);
    EXPECT_EQ(CDialogGuard::RemoveOpen(), base);
}

// While a long-lived dialog is open a guarded command shows 35077 and opens nothing; once it
// has closed the command opens its dialog.
TEST_F(DialogGuardTest, LongLivedDialogRefusesGuardedCommands)
{
    LONG base = CDialogGuard::GetOpenCount();
    CGuardedCommandWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AfxRegisterWndClass(0), "pane", WS_POPUP, CRect(0, 0, 10, 10), NULL, 0));
    CLongLivedDialogWnd dialog;
    ASSERT_TRUE(dialog.CreateEx(0, AfxRegisterWndClass(0), "pages used last", WS_POPUP, CRect(0, 0, 10, 10),
                                NULL, 0));
    EXPECT_EQ(CDialogGuard::GetOpenCount(), base + 1);

    wnd.SendMessage(WM_COMMAND, kCmdOpenDialog, 0);
    EXPECT_EQ(wnd.m_nOpened, 0);
    EXPECT_EQ(CDialogGuard::GetOpenCount(), base + 1);
    ASSERT_EQ(ovGetMessageCount(), 1);
    ExpectRefusalMessage(0);

    dialog.DestroyWindow();
    EXPECT_EQ(CDialogGuard::GetOpenCount(), base);
    wnd.SendMessage(WM_COMMAND, kCmdOpenDialog, 0);
    EXPECT_EQ(wnd.m_nOpened, 1);
    EXPECT_EQ(wnd.m_nCountWhileOpen, base + 1);
    EXPECT_EQ(ovGetMessageCount(), 1);
    EXPECT_EQ(CDialogGuard::GetOpenCount(), base);
    wnd.DestroyWindow();
}

} // namespace
