#include "DialogGuard.h"
#include "ovCommon.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdlib.h>
#include <thread>

namespace {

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
    CString strExpected;
    strExpected.LoadString(OVK_MSG_CLOSE_DIALOGS_FIRST);
    OVMessageRecord record;
    ASSERT_TRUE(ovGetMessage(0, &record));
    EXPECT_STREQ((LPCTSTR)record.strText, (LPCTSTR)strExpected);
    EXPECT_EQ(record.nType & MB_ICONMASK, (UINT)MB_ICONEXCLAMATION);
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

} // namespace
