// The folder watcher on a temporary folder: names created, renamed and removed anywhere in the
// tree reach the callback, content changes do not; Stop signals and joins its thread.
#include <gtest/gtest.h>

#include <afxwin.h>

#include <atomic>
#include <functional>
#include <string>
#include <stdexcept>

#include "FolderWatcher.h"
#include "TestFolder.h"

namespace {

class CCountingSink : public IFolderChangeSink
{
public:
    CCountingSink() : m_hEvent(::CreateEventA(NULL, FALSE, FALSE, NULL)) {}
    ~CCountingSink() { ::CloseHandle(m_hEvent); }
    void OnFolderChanged() override
    {
        m_nThread = ::GetCurrentThreadId();
        ++m_nCalls;
        ::SetEvent(m_hEvent);
        if (m_bThrowOnce.exchange(false))
            throw std::runtime_error("sink failed");
        if (m_hHold != NULL)
            ::WaitForSingleObject(m_hHold, INFINITE);
    }
    // Waits for the next call.
    bool WaitCall(DWORD dwMs = 10000) { return ::WaitForSingleObject(m_hEvent, dwMs) == WAIT_OBJECT_0; }

    HANDLE m_hEvent;
    HANDLE m_hHold = NULL;   // a call waits for this event when set
    std::atomic<int> m_nCalls{0};
    std::atomic<DWORD> m_nThread{0};
    std::atomic<bool> m_bThrowOnce{false};
};

// A handle to the watcher's current thread, to see it end after the watcher forgot it.
HANDLE OpenWatcherThread(const CFolderWatcher& watcher)
{
    return ::OpenThread(SYNCHRONIZE | THREAD_QUERY_LIMITED_INFORMATION, FALSE, watcher.GetThreadId());
}

// The thread ended by itself (result 0), not forced.
void ExpectEndedByItself(HANDLE hThread)
{
    ASSERT_NE(hThread, (HANDLE)NULL);
    EXPECT_EQ(::WaitForSingleObject(hThread, 0), WAIT_OBJECT_0);
    DWORD dwCode = STILL_ACTIVE;
    EXPECT_TRUE(::GetExitCodeThread(hThread, &dwCode));
    EXPECT_EQ(dwCode, 0u);
}

class FolderWatcherTest : public testing::Test
{
protected:
    // Makes step i (0, 1, ...) until the callback reports one: the watcher re-arms after each
    // report, and a step made before that may go unseen. False when none was reported.
    bool RepeatUntilReported(const std::function<BOOL(int)>& step)
    {
        for (int i = 0; i < 20; i++)
        {
            if (!step(i))
                return false;
            if (m_sink.WaitCall(500))
                return true;
        }
        return false;
    }
    FolderWatcherTest() : m_folder("ovkwatch")
    {
        ::CreateDirectoryA(m_folder.File("sub").c_str(), NULL);
        m_folder.Write("sub\\old.xml", "<Page/>");
        m_folder.Write("page.xml", "<Page/>");
        m_watcher.SetPath(m_folder.Path().c_str());
        m_watcher.SetCallback(&m_sink);
    }
    CTestFolder m_folder;
    CCountingSink m_sink;
    CFolderWatcher m_watcher;
};

TEST_F(FolderWatcherTest, NameChangesInTheTreeReachTheCallbackOnTheWatcherThread)
{
    ASSERT_TRUE(m_watcher.Start());
    ASSERT_TRUE(m_watcher.IsRunning());
    const DWORD dwWatcher = m_watcher.GetThreadId();

    ASSERT_TRUE(m_folder.Write("new.xml", "<Page/>"));
    ASSERT_TRUE(m_sink.WaitCall()) << "a new file was not reported";
    EXPECT_EQ(m_sink.m_nThread.load(), dwWatcher);
    EXPECT_NE(dwWatcher, ::GetCurrentThreadId());

    // Each kind of step, in the folder and below it, is reported. (Wine watches the sub-folders
    // made after the watch began, so the steps below take place in a new one.)
    EXPECT_TRUE(RepeatUntilReported([&](int i) {
        return ::CreateDirectoryA(m_folder.File(("later" + std::to_string(i)).c_str()).c_str(), NULL);
    })) << "a new sub-folder was not reported";
    EXPECT_TRUE(RepeatUntilReported([&](int i) {
        return (BOOL)m_folder.Write(("later0\\file" + std::to_string(i) + ".xml").c_str(), "");
    })) << "a new file in a sub-folder was not reported";
    const std::string strOld = m_folder.File("later0\\file0.xml"), strRenamed = m_folder.File("later0\\renamed.xml");
    EXPECT_TRUE(RepeatUntilReported([&](int i) {
        return i % 2 == 0 ? ::MoveFileA(strOld.c_str(), strRenamed.c_str())
                          : ::MoveFileA(strRenamed.c_str(), strOld.c_str());
    })) << "a rename in a sub-folder was not reported";
    EXPECT_TRUE(RepeatUntilReported([&](int i) {
        return i == 0 ? ::DeleteFileA(m_folder.File("new.xml").c_str())
                      : m_folder.Write(("gone" + std::to_string(i) + ".xml").c_str(), "") &&
                            ::DeleteFileA(m_folder.File(("gone" + std::to_string(i) + ".xml").c_str()).c_str());
    })) << "a removed file was not reported";
    EXPECT_TRUE(m_watcher.Stop());
}

TEST_F(FolderWatcherTest, ContentChangesAreNotReported)
{
    ASSERT_TRUE(m_watcher.Start());
    HANDLE hFile = ::CreateFileA(m_folder.File("page.xml").c_str(), GENERIC_WRITE, 0, NULL, OPEN_EXISTING,
                                 FILE_ATTRIBUTE_NORMAL, NULL);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    DWORD dwWritten = 0;
    ::SetFilePointer(hFile, 0, NULL, FILE_END);
    ASSERT_TRUE(::WriteFile(hFile, "<More/>", 7, &dwWritten, NULL));
    ::CloseHandle(hFile);
    EXPECT_FALSE(m_sink.WaitCall(1000)) << "a content change was reported";
    EXPECT_EQ(m_sink.m_nCalls.load(), 0);
    // The watcher was listening all along: a name change still comes through.
    ASSERT_TRUE(m_folder.Write("after.xml", ""));
    EXPECT_TRUE(m_sink.WaitCall());
}

TEST_F(FolderWatcherTest, StopJoinsTheThreadAndIsSafeTwice)
{
    // Nothing runs yet: Stop does nothing.
    EXPECT_TRUE(m_watcher.Stop());
    ASSERT_TRUE(m_watcher.Start());
    HANDLE hThread = OpenWatcherThread(m_watcher);
    ASSERT_NE(hThread, (HANDLE)NULL);

    EXPECT_TRUE(m_watcher.Stop());
    EXPECT_FALSE(m_watcher.IsRunning());
    EXPECT_EQ(m_watcher.GetThreadId(), 0u);
    ExpectEndedByItself(hThread);
    ::CloseHandle(hThread);
    EXPECT_TRUE(m_watcher.Stop());

    // Stopped: changes are no longer reported.
    ASSERT_TRUE(m_folder.Write("late.xml", ""));
    EXPECT_FALSE(m_sink.WaitCall(500));
}

TEST_F(FolderWatcherTest, StartAgainAndNewPathStopTheRunningThread)
{
    ASSERT_TRUE(m_watcher.Start());
    HANDLE hFirst = OpenWatcherThread(m_watcher);
    ASSERT_TRUE(m_watcher.Start());
    ExpectEndedByItself(hFirst);
    ::CloseHandle(hFirst);
    ASSERT_TRUE(m_watcher.IsRunning());

    HANDLE hSecond = OpenWatcherThread(m_watcher);
    m_watcher.SetPath(m_folder.File("sub").c_str());
    EXPECT_FALSE(m_watcher.IsRunning());
    ExpectEndedByItself(hSecond);
    ::CloseHandle(hSecond);
    EXPECT_EQ(m_watcher.GetPath(), CString(m_folder.File("sub").c_str()));

    // The new folder is watched from the next start.
    ASSERT_TRUE(m_watcher.Start());
    ASSERT_TRUE(m_folder.Write("sub\\inside.xml", ""));
    EXPECT_TRUE(m_sink.WaitCall());
}

TEST_F(FolderWatcherTest, EmptyPathStartsNothingAndAMissingFolderEndsTheThread)
{
    CFolderWatcher watcher;
    EXPECT_FALSE(watcher.Start());
    EXPECT_FALSE(watcher.IsRunning());
    watcher.SetPath("");
    EXPECT_FALSE(watcher.Start());

    watcher.SetPath(m_folder.File("missing").c_str());
    ASSERT_TRUE(watcher.Start());
    HANDLE hThread = OpenWatcherThread(watcher);
    if (hThread != NULL)
    {
        EXPECT_EQ(::WaitForSingleObject(hThread, 10000), WAIT_OBJECT_0);
        ::CloseHandle(hThread);
    }
    EXPECT_TRUE(watcher.Stop());
}

TEST_F(FolderWatcherTest, AFailingCallbackDoesNotEndTheWatcher)
{
    m_sink.m_bThrowOnce = true;
    ASSERT_TRUE(m_watcher.Start());
    ASSERT_TRUE(m_folder.Write("one.xml", ""));
    ASSERT_TRUE(m_sink.WaitCall());
    EXPECT_TRUE(RepeatUntilReported([&](int i) {
        return (BOOL)m_folder.Write(("two" + std::to_string(i) + ".xml").c_str(), "");
    })) << "the watcher ended with its callback's failure";
    EXPECT_TRUE(m_watcher.IsRunning());
}

// Start answers once the watch is set up, however short the stop time-out: a file written right
// after Start is reported.
TEST_F(FolderWatcherTest, AChangeRightAfterStartIsReportedWhateverTheStopTimeout)
{
    m_watcher.SetStopTimeout(0);
    ASSERT_TRUE(m_watcher.Start());
    ASSERT_TRUE(m_folder.Write("first.xml", ""));
    EXPECT_TRUE(m_sink.WaitCall()) << "the change came before the watch";
    m_watcher.SetStopTimeout(10000);
}

// A callback that does not return in time: Stop gives up waiting but never kills the thread,
// which ends by itself once the callback returns; a later Stop joins it.
TEST_F(FolderWatcherTest, StopNeverTerminatesAThreadInItsCallback)
{
    HANDLE hHold = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    m_sink.m_hHold = hHold;
    m_watcher.SetStopTimeout(200);
    ASSERT_TRUE(m_watcher.Start());
    HANDLE hThread = OpenWatcherThread(m_watcher);
    ASSERT_TRUE(m_folder.Write("held.xml", ""));
    ASSERT_TRUE(m_sink.WaitCall());

    EXPECT_FALSE(m_watcher.Stop());
    EXPECT_EQ(::WaitForSingleObject(hThread, 0), (DWORD)WAIT_TIMEOUT) << "the thread was ended by force";
    // A start while the old thread has not ended is refused.
    EXPECT_FALSE(m_watcher.Start());

    ::SetEvent(hHold);
    EXPECT_EQ(::WaitForSingleObject(hThread, 10000), WAIT_OBJECT_0);
    EXPECT_TRUE(m_watcher.Stop());
    ExpectEndedByItself(hThread);
    ::CloseHandle(hThread);
    m_sink.m_hHold = NULL;
    ::CloseHandle(hHold);
}

TEST(FolderWatcherLife, DestructorStopsTheThread)
{
    CTestFolder folder("ovkwatchlife");
    HANDLE hThread = NULL;
    {
        CFolderWatcher watcher;
        watcher.SetPath(folder.Path().c_str());
        ASSERT_TRUE(watcher.Start());
        hThread = OpenWatcherThread(watcher);
    }
    ExpectEndedByItself(hThread);
    ::CloseHandle(hThread);
}

} // namespace

namespace {

// The window form: changes of the folder itself are posted as 1445 with 1 (file names), 2
// (folder names) or 24 (a file written).
TEST(FolderWatcherWindow, ChangesArePostedToTheWindowByKind)
{
    CTestFolder folder("fwwin");
    HWND hWnd = ::CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
    ASSERT_TRUE(hWnd != NULL);
    CFolderWatcher watcher;
    watcher.SetPath(folder.Path().c_str());
    watcher.SetNotifyWindow(hWnd, 1445);
    ASSERT_TRUE(watcher.Start());
    auto waitFor = [&](WPARAM code) {
        const DWORD start = ::GetTickCount();
        while (::GetTickCount() - start < 5000) {
            MSG msg;
            while (::PeekMessageA(&msg, hWnd, 1445, 1445, PM_REMOVE))
                if (msg.wParam == code)
                    return true;
            ::Sleep(20);
        }
        return false;
    };
    ASSERT_TRUE(folder.Write("a.log", "one\r\n"));
    EXPECT_TRUE(waitFor(1));
    FILE* f = fopen(folder.File("a.log").c_str(), "ab");
    ASSERT_TRUE(f != nullptr);
    fputs("two\r\n", f);
    fclose(f);
    EXPECT_TRUE(waitFor(24));
    ASSERT_TRUE(::CreateDirectoryA(folder.File("sub").c_str(), NULL));
    EXPECT_TRUE(waitFor(2));
    // Stop joins the thread before its handles close.
    EXPECT_TRUE(watcher.Stop());
    EXPECT_FALSE(watcher.IsRunning());
    ::DestroyWindow(hWnd);
}

} // namespace
