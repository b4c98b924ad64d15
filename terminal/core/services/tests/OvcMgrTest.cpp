// The service-manager hub with recording managers: start order and threads, failures, the stop
// steps, the manager windows and their notify messages, the splash values, old-file removal.
#include "OvcMgr.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <KNProxyApi.h>
#include <OVLog.h>
#include <ovCommon.h>

#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string.h>
#include <string>
#include <vector>

#include "ConnState.h"
#include "AppContext.h"
#include "AppGlobals.h"
#include "RegistryMgr.h"
#include "TestFolder.h"

#include <KRProxy2.h>

namespace {

// One recorded step together with the thread that ran it, so a test can check order and thread
// against the same list.
struct Call
{
    std::string op;     // "<name>.<step>"
    DWORD tid;
    bool mta;           // InitPre only: the thread was in the multi-threaded apartment
};

// Shared by all managers of a test. The hub's worker thread and the test thread both write to it,
// so each access to the list takes the lock.
class CallLog
{
public:
    void Add(const std::string& op, bool mta = false)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_calls.push_back({op, ::GetCurrentThreadId(), mta});
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_calls.clear();
    }
    // Returns a copy made under the lock. Ops and Threads can then walk it without holding the
    // mutex, which is not recursive, while another thread keeps adding.
    std::vector<Call> Get()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        return m_calls;
    }
    // The operations of one step, in call order.
    std::vector<std::string> Ops(const std::string& step)
    {
        std::vector<std::string> ops;
        // Get() supplies a snapshot and the step is matched as a suffix. The size check comes
        // first because it keeps the start position passed to compare from wrapping below zero.
        // For "MgrOne.InitPre" the sizes are 14 and 7, so substr keeps 14 - 7 - 1 = 6 characters,
        // "MgrOne". The nameless manager logs ".InitPre", 8 characters, and yields an empty
        // string.
        for (const Call& c : Get())
            if (c.op.size() > step.size() && c.op.compare(c.op.size() - step.size(), step.size(), step) == 0)
                ops.push_back(c.op.substr(0, c.op.size() - step.size() - 1));
        return ops;
    }
    // Uses the same filter and order as Ops, so on an unchanged log entry i here is the thread of
    // entry i there.
    std::vector<DWORD> Threads(const std::string& step)
    {
        std::vector<DWORD> ids;
        for (const Call& c : Get())
            if (c.op.size() > step.size() && c.op.compare(c.op.size() - step.size(), step.size(), step) == 0)
                ids.push_back(c.tid);
        return ids;
    }

private:
    std::mutex m_lock;
    std::vector<Call> m_calls;
};

// A manager that logs each step and then hands over to CMgrBase, unless one of its flags makes the
// step fail. The log entry is written before the failure, so a failing or throwing manager still
// appears in the recorded order.
class CTestMgr : public CMgrBase
{
public:
    CTestMgr(const char* pszName, CallLog* pLog) : m_pLog(pLog) { m_strName = pszName; }

    BOOL InitPre(int* pContinue) override
    {
        // An STA request fails with RPC_E_CHANGED_MODE on a thread of the MTA.
        HRESULT hr = ::CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
        // S_FALSE, meaning COM was already initialised on this thread, also counts as success and
        // needs its own CoUninitialize. Only the failed request takes no reference, so the probe
        // leaves the apartment as it found it.
        if (SUCCEEDED(hr))
            ::CoUninitialize();
        m_pLog->Add(Name() + ".InitPre", hr == RPC_E_CHANGED_MODE);
        BOOL bResult = CMgrBase::InitPre(pContinue);
        // Cleared after the base call, so nothing the base does with the flag can undo it. The
        // return value stays that of the base, which keeps "do not continue" apart from "failed",
        // the case failInitPre produces.
        if (clearContinue)
            *pContinue = 0;
        return failInitPre ? FALSE : bResult;
    }
    BOOL InitPos(CWnd* pParent) override
    {
        m_pLog->Add(Name() + ".InitPos");
        return failInitPos ? FALSE : CMgrBase::InitPos(pParent);
    }
    BOOL Term() override
    {
        m_pLog->Add(Name() + ".Term");
        return CMgrBase::Term();
    }
    // With throwInFini set, the base Fini is not reached, so a test can tell from IsFinished
    // whether the base step ran.
    BOOL Fini() override
    {
        m_pLog->Add(Name() + ".Fini");
        if (throwInFini)
            throw std::runtime_error("fini");
        return CMgrBase::Fini();
    }

    std::string Name() const { return std::string((LPCTSTR)m_strName); }

    // Tests set these switches before they start the hub step concerned. The first-step and
    // finishing switches are read on the worker thread, without a lock.
    bool failInitPre = false;
    bool clearContinue = false;
    bool failInitPos = false;
    bool throwInFini = false;

private:
    // Not owned. It points to the fixture's log, which must outlive the manager.
    CallLog* m_pLog;
};

std::string TempFolder(const char* pszName)
{
    char szTemp[MAX_PATH];
    ::GetTempPathA(MAX_PATH, szTemp);
    // GetTempPathA returns the path with a trailing backslash, so the name can be appended
    // directly. A folder left from an earlier run is reused, since the result of CreateDirectoryA
    // is not checked.
    std::string folder = std::string(szTemp) + pszName;
    ::CreateDirectoryA(folder.c_str(), NULL);
    return folder;
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps the '\r' characters, which the line-end check on the log relies on. A file
    // that cannot be opened gives an empty string.
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

size_t CountOf(const std::string& text, const std::string& what)
{
    size_t n = 0;
    // The search resumes one character after the last hit, so overlapping matches count too: "aa"
    // is found twice in "aaa".
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1))
        n++;
    return n;
}

class OvcMgrTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_logFolder = TempFolder("ovk_ovcmgr_log");
        // The log is closed before its file is deleted and opened again. Each test then starts
        // with an empty file, and counting lines in it is meaningful.
        OvLog().Close();
        ::DeleteFileA(LogPath().c_str());
        OvLog().storage(m_logFolder.c_str(), "OV", "Ov", false);
        // Message boxes get a prepared answer, and the record of earlier boxes is dropped so that
        // ovGetMessageCount counts from zero in each test.
        ovSetMessageAnswer(IDOK);
        ovClearMessageLog();

        // If this assertion fails, SetUp returns before the hub exists. Google Test still calls
        // TearDown then, which is why TearDown checks m_hub.
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), "hub test", WS_OVERLAPPEDWINDOW, 0,
                                      0, 10, 10, NULL, NULL)) << ::GetLastError();
        m_hub.reset(new COvcMgr);
        // Must stay in step with kOrder and kReverse. The tests pick managers by their index here,
        // for example 2 for MgrThree and 4 for the nameless one.
        const char* names[] = {"MgrOne", "MgrTwo", "MgrThree", "MgrFour", ""};
        std::deque<CMgrBase*> list;
        for (const char* name : names)
        {
            // m_mgrs owns the managers and the hub's list gets plain pointers, so the managers
            // have to live until the hub is gone.
            m_mgrs.emplace_back(new CTestMgr(name, &m_log));
            list.push_back(m_mgrs.back().get());
        }
        m_hub->SetStartListForTest(list);
    }
    void TearDown() override
    {
        // The order matters: Term still calls the managers, and the hub holds pointers to them, so
        // the hub is stopped and destroyed before m_mgrs is cleared. The parent window goes last.
        // Tests that already called Term pass through here as well, so Term has to bear a second
        // call.
        if (m_hub)
            m_hub->Term();
        m_hub.reset();
        m_mgrs.clear();
        m_parent.DestroyWindow();
        ovSetMessageAnswer(0);
        OvLog().Close();
    }
    std::string LogPath() const { return m_logFolder + "\\OV_Ov.log"; }
    // Closes the log before reading the file, so call it after the steps whose lines are to be
    // checked.
    std::string LogText()
    {
        OvLog().Close();
        return ReadFile(LogPath());
    }
    // Waits until the worker has ended by itself.
    bool WaitWorkerGone()
    {
        // Polls up to 500 times with 10 ms pauses, about five seconds, so a worker that hangs
        // fails the test instead of blocking it. The state is read once more for the result.
        for (int i = 0; i < 500 && m_hub->IsWorkerRunning(); i++)
            ::Sleep(10);
        return !m_hub->IsWorkerRunning();
    }

    std::string m_logFolder;
    CWnd m_parent;
    CallLog m_log;
    std::vector<std::unique_ptr<CTestMgr>> m_mgrs;
    // Declared last, so it is destroyed first, before the managers it points to. The managers in
    // turn go before the log they write to.
    std::unique_ptr<COvcMgr> m_hub;
};

const std::vector<std::string> kOrder = {"MgrOne", "MgrTwo", "MgrThree", "MgrFour", ""};
const std::vector<std::string> kReverse = {"", "MgrFour", "MgrThree", "MgrTwo", "MgrOne"};

TEST_F(OvcMgrTest, StartsOnOneMtaWorkerThenOnTheCallerAndStopsInReverse)
{
    const DWORD ui = ::GetCurrentThreadId();
    ASSERT_TRUE(m_hub->InitPre());
    EXPECT_EQ(kOrder, m_log.Ops("InitPre"));
    // The first step has to run for all managers on one thread that is not the caller's. The id is
    // kept because the finishing step must come back to the same thread.
    std::vector<DWORD> preThreads = m_log.Threads("InitPre");
    for (DWORD tid : preThreads)
    {
        EXPECT_EQ(preThreads[0], tid);
        EXPECT_NE(ui, tid);
    }
    for (const Call& c : m_log.Get())
        EXPECT_TRUE(c.mta) << c.op;
    // The worker stays alive with its apartment until Term.
    ::Sleep(50);
    EXPECT_TRUE(m_hub->IsWorkerRunning());
    EXPECT_TRUE(m_log.Ops("Fini").empty());

    // Window ids come from a counter shared through CMgrBase, so the start value depends on what
    // ran earlier. It is read just before InitPos, and manager i is then expected to get nFirstId
    // + i.
    UINT nFirstId = CMgrBase::GetLastChildId() + 1;
    ASSERT_TRUE(m_hub->InitPos(&m_parent));
    EXPECT_EQ(kOrder, m_log.Ops("InitPos"));
    for (DWORD tid : m_log.Threads("InitPos"))
        EXPECT_EQ(ui, tid);
    for (size_t i = 0; i < m_mgrs.size(); i++)
    {
        CTestMgr* pMgr = m_mgrs[i].get();
        ASSERT_TRUE(::IsWindow(pMgr->GetSafeHwnd()));
        EXPECT_EQ(m_parent.GetSafeHwnd(), ::GetParent(pMgr->GetSafeHwnd()));
        EXPECT_EQ(nFirstId + i, (UINT)::GetDlgCtrlID(pMgr->GetSafeHwnd()));
        // Masking with both bits and comparing with WS_CHILD alone checks two things at once: the
        // window is a child and it is not visible.
        EXPECT_EQ((LONG)WS_CHILD, ::GetWindowLongA(pMgr->GetSafeHwnd(), GWL_STYLE) & (WS_CHILD | WS_VISIBLE));
    }
    EXPECT_EQ(0, ovGetMessageCount());

    m_hub->Term();
    EXPECT_EQ(kReverse, m_log.Ops("Term"));
    for (DWORD tid : m_log.Threads("Term"))
        EXPECT_EQ(ui, tid);
    EXPECT_EQ(kReverse, m_log.Ops("Fini"));
    // Fini runs on the worker that ran InitPre, hence in the same COM apartment, while Term ran on
    // the caller.
    for (DWORD tid : m_log.Threads("Fini"))
        EXPECT_EQ(preThreads[0], tid);
    EXPECT_FALSE(m_hub->IsWorkerRunning());
    for (auto& pMgr : m_mgrs)
        EXPECT_TRUE(pMgr->IsFinished());

    // The list is empty now: a second Term calls nobody.
    size_t nCalls = m_log.Get().size();
    m_hub->Term();
    EXPECT_EQ(nCalls, m_log.Get().size());
}

TEST_F(OvcMgrTest, FailingSecondStepStopsAtThatManagerWithOneLogLineAndABox)
{
    struct Case
    {
        int nFailing;
        const char* pszLine;
    } cases[] = {
        {2, "COvcMgr::InitPos Failed: MgrThree"},
        {4, "COvcMgr::InitPos Failed: "},     // the account-verification manager has no name
    };
    // Google Test has already called SetUp once and will call TearDown after the body, so each
    // pass tears down first and then builds a fresh fixture. The call log is cleared between the
    // two because TearDown's Term writes into it and SetUp does not empty it.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.nFailing);
        TearDown();
        m_log.Clear();
        SetUp();
        m_mgrs[c.nFailing]->failInitPos = true;
        ASSERT_TRUE(m_hub->InitPre());
        EXPECT_FALSE(m_hub->InitPos(&m_parent));

        // The failing manager is part of the expected list, as it logs before it fails. With
        // nFailing = 2 the list is MgrOne, MgrTwo, MgrThree. The managers behind it are not called
        // and have no window.
        std::vector<std::string> expected(kOrder.begin(), kOrder.begin() + c.nFailing + 1);
        EXPECT_EQ(expected, m_log.Ops("InitPos"));
        for (size_t i = c.nFailing + 1; i < m_mgrs.size(); i++)
            EXPECT_EQ((HWND)NULL, m_mgrs[i]->GetSafeHwnd());
        std::string log = LogText();
        EXPECT_EQ(1u, CountOf(log, "COvcMgr::InitPos Failed"));
        size_t pos = log.find(c.pszLine);
        ASSERT_NE(std::string::npos, pos) << log;
        // The text expected for the nameless manager is a prefix of any other failure line. Only
        // the check that a line end follows directly shows that no name was written.
        pos += strlen(c.pszLine);
        ASSERT_LT(pos, log.size());
        EXPECT_TRUE(log[pos] == '\r' || log[pos] == '\n') << log;   // the name ends the line

        ASSERT_EQ(1, ovGetMessageCount());
        OVMessageRecord box;
        ASSERT_TRUE(ovGetMessage(0, &box));
        // The masks cut out the icon and modality bits, so the button bits do not matter here.
        // MB_TOPMOST lies outside both masks and is checked separately.
        EXPECT_EQ((UINT)(MB_ICONHAND | MB_SYSTEMMODAL), box.nType & (MB_ICONMASK | MB_MODEMASK));
        EXPECT_TRUE(box.nType & MB_TOPMOST);
    }
}

TEST_F(OvcMgrTest, ClearedContinueFlagEndsQuietlyAndFinishesAtOnce)
{
    // Unlike a failing first step, a cleared flag does not stop the remaining managers and shows
    // no box. InitPre still returns FALSE, and the worker runs the finishing step and ends without
    // waiting for Term.
    m_mgrs[0]->clearContinue = true;
    EXPECT_FALSE(m_hub->InitPre());
    EXPECT_EQ(kOrder, m_log.Ops("InitPre"));   // the others still ran their first step
    ASSERT_TRUE(WaitWorkerGone());
    EXPECT_EQ(kReverse, m_log.Ops("Fini"));
    EXPECT_EQ(0, ovGetMessageCount());

    // Term without a running worker does not wait.
    DWORD dwStart = ::GetTickCount();
    m_hub->Term();
    // The unsigned difference stays right even if the tick counter wraps between the two readings.
    EXPECT_LT(::GetTickCount() - dwStart, 2000u);
    EXPECT_EQ(kReverse, m_log.Ops("Term"));
    EXPECT_EQ(kReverse, m_log.Ops("Fini"));    // no second pass
}

TEST_F(OvcMgrTest, FailingFirstStepShowsTheBoxAndFinishesEveryManager)
{
    // The start breaks off at the second manager, so the last three never see InitPre. Fini and
    // Term must therefore cope with a manager that was not started.
    m_mgrs[1]->failInitPre = true;
    EXPECT_FALSE(m_hub->InitPre());
    EXPECT_EQ(std::vector<std::string>({"MgrOne", "MgrTwo"}), m_log.Ops("InitPre"));
    ASSERT_TRUE(WaitWorkerGone());
    EXPECT_EQ(kReverse, m_log.Ops("Fini"));     // also those that never started
    ASSERT_EQ(1, ovGetMessageCount());
    OVMessageRecord box;
    ASSERT_TRUE(ovGetMessage(0, &box));
    EXPECT_EQ((UINT)(MB_ICONHAND | MB_SYSTEMMODAL), box.nType & (MB_ICONMASK | MB_MODEMASK));
    m_hub->Term();
    EXPECT_EQ(kReverse, m_log.Ops("Term"));
}

TEST_F(OvcMgrTest, ThrowingFinishingStepSkipsTheRestAndTermStillReturns)
{
    // Finishing runs in reverse, so index 3, MgrFour, is second in line. Its exception ends the
    // pass before MgrThree, MgrTwo and MgrOne, yet the worker still has to end so that Term can
    // return.
    m_mgrs[3]->throwInFini = true;
    ASSERT_TRUE(m_hub->InitPre());
    m_hub->Term();
    EXPECT_EQ(std::vector<std::string>({"", "MgrFour"}), m_log.Ops("Fini"));
    EXPECT_FALSE(m_hub->IsWorkerRunning());
    EXPECT_FALSE(m_mgrs[0]->IsFinished());
}

TEST_F(OvcMgrTest, ManagerWindowIsCreatedOnceAndNeedsAValidParent)
{
    CTestMgr& mgr = *m_mgrs[0];
    // A CWnd object without a window behind it: the pointer is valid, but there is no handle to
    // create a child under.
    CWnd noWindow;
    EXPECT_FALSE(mgr.InitPos(&noWindow));
    EXPECT_EQ((HWND)NULL, mgr.GetSafeHwnd());

    ASSERT_TRUE(mgr.InitPos(&m_parent));
    HWND hWnd = mgr.GetSafeHwnd();
    UINT nId = CMgrBase::GetLastChildId();
    EXPECT_EQ(&m_parent, mgr.GetParentMgr());
    // A repeated call reports success but keeps the existing window. The unchanged id counter
    // shows that no second window was created in between.
    EXPECT_TRUE(mgr.InitPos(&m_parent));
    EXPECT_EQ(hWnd, mgr.GetSafeHwnd());
    EXPECT_EQ(nId, CMgrBase::GetLastChildId());
}

// Notify messages reach OnNotify through the manager's map, so an override receives them.
template <class TMgr> class CNotifyProbe : public TMgr
{
public:
    // Returns 42 because an unhandled message gives 0, so the result of SendMessage alone shows
    // whether the override was reached.
    LRESULT OnNotify(WPARAM wParam, LPARAM lParam) override
    {
        last = {wParam, lParam};
        return 42;
    }
    std::pair<WPARAM, LPARAM> last{0, 0};
};

template <class TMgr> void ExpectNotify(CWnd* pParent, UINT nMsg, bool bBound)
{
    CNotifyProbe<TMgr> mgr;
    // The qualified name bypasses virtual dispatch, so an InitPos of the manager's own class does
    // not run. SendMessage then delivers to this thread's window directly, and the probe can be
    // examined right after the call.
    ASSERT_TRUE(mgr.CMgrBase::InitPos(pParent));   // the hidden window only
    LRESULT lr = ::SendMessageA(mgr.GetSafeHwnd(), nMsg, 7, 9);
    if (bBound)
    {
        EXPECT_EQ(42, lr);
        EXPECT_EQ((WPARAM)7, mgr.last.first);
        EXPECT_EQ((LPARAM)9, mgr.last.second);
    }
    else
    {
        EXPECT_EQ(0, lr);
        EXPECT_EQ((WPARAM)0, mgr.last.first);
    }
    mgr.DestroyWindow();
}

TEST_F(OvcMgrTest, NotifyMessagesGoToTheVirtualOnNotify)
{
    ExpectNotify<CMgrOvs>(&m_parent, 1134, true);
    ExpectNotify<CMgrKN>(&m_parent, KN_NOTIFY_MESSAGE, true);
    ExpectNotify<CMgrMsg>(&m_parent, 1144, true);
    ExpectNotify<CMgrPLX>(&m_parent, 1154, true);
    // The false cases send a message that another manager class answers, to show that each class
    // is bound to its own message only: 1134 reaches CMgrOvs but not CMgrKR.
    ExpectNotify<CMgrKR>(&m_parent, 1134, false);
    ExpectNotify<CMgrDDE>(&m_parent, KN_NOTIFY_MESSAGE, false);
    ExpectNotify<CMgrAlert>(&m_parent, KN_NOTIFY_MESSAGE, false);
    ExpectNotify<CMgrOvs>(&m_parent, KN_NOTIFY_MESSAGE, false);
}

TEST(OvcMgrSplashTest, PositionTextAndLooks)
{
    struct Case
    {
        BOOL bClosing;
        const char* pszPos;
        CRect rcText;
        UINT nBitmap;
        COLORREF crText;
        // The position text has the form "x,y", and without a comma the default place is used. The
        // size stays fixed, 236 by 39 when opening and 220 by 20 when closing. On the opening
        // splash the text rectangle starts 14 above the given y, so "10,20" gives top 20 - 14 = 6,
        // right 10 + 236 = 246 and bottom 6 + 39 = 45. On the closing splash y is taken as it is.
        BOOL bLater;    // progress, watchdog and minimising: the closing splash only
    } cases[] = {
        {FALSE, "abc", CRect(24, 271, 260, 310), 98, 0xFF0000, FALSE},
        {TRUE, "abc", CRect(40, 188, 260, 208), 99, 0x0E0A9D, TRUE},
        {FALSE, "7", CRect(24, 271, 260, 310), 98, 0xFF0000, FALSE},
        {FALSE, "10,20", CRect(10, 6, 246, 45), 98, 0xFF0000, FALSE},
        {TRUE, "40,158", CRect(40, 158, 260, 178), 99, 0x0E0A9D, TRUE},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.pszPos);
        COvcMgr hub;
        hub.SetSplashPosText(c.pszPos);
        hub.ShowSplash(c.bClosing);
        const CSplashSetup& s = hub.GetSplashSetup();
        EXPECT_EQ(c.bClosing, s.bClosing);
        EXPECT_EQ(c.rcText, s.rcText);
        EXPECT_EQ(c.nBitmap, s.nBitmap);
        EXPECT_EQ((COLORREF)0xFF00FF, s.crKey);
        EXPECT_EQ(c.crText, s.crText);
        EXPECT_EQ(c.bLater, s.bProgress);
        EXPECT_EQ(c.bLater, s.bWatchdog);
        EXPECT_EQ(c.bLater ? 5 : 0, s.nMinimizeAfter);
        if (!c.bClosing)    // version label, then the title and version on the second line
        {
            EXPECT_NE(-1, s.strText.Find('\n'));
        }
        // The first call reports that a splash was closed and the second that none was left, so
        // the result tells whether there was anything to close.
        EXPECT_TRUE(hub.CloseSplash());     // the splash window closes
        EXPECT_FALSE(hub.CloseSplash());    // no splash runs any more
    }
}

TEST(OvcMgrFilesTest, DeleteFilesRemovesOnlyOldMatchingFiles)
{
    std::string folder = TempFolder("ovk_ovcmgr_files");
    // Creates an empty file and moves its last-write time back by the given number of days. Fatal
    // assertions cannot be used in a lambda that returns a value, hence EXPECT_NE for the handle.
    auto make = [&](const char* pszName, int nDaysOld) {
        std::string path = folder + "\\" + pszName;
        HANDLE h = ::CreateFileA(path.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        EXPECT_NE(INVALID_HANDLE_VALUE, h);
        FILETIME ft;
        ::GetSystemTimeAsFileTime(&ft);
        ULARGE_INTEGER t;
        t.LowPart = ft.dwLowDateTime;
        t.HighPart = ft.dwHighDateTime;
        // FILETIME counts units of 100 ns, ten million per second, so a day is 86400 * 10000000
        // units. The two 32-bit halves go through ULARGE_INTEGER so that the subtraction borrows
        // across them correctly.
        t.QuadPart -= (ULONGLONG)nDaysOld * 86400ULL * 10000000ULL;
        ft.dwLowDateTime = t.LowPart;
        ft.dwHighDateTime = t.HighPart;
        ::SetFileTime(h, NULL, NULL, &ft);
        ::CloseHandle(h);
        return path;
    };
    // With a limit of 7 days the ages 8 and 6 lie on either side of it. Other.dat is old enough,
    // but its name does not fit the pattern, so it must survive the first call and go in the
    // second.
    std::string oldAlert = make("AlertHist1.dat", 8);
    std::string newAlert = make("AlertHist2.dat", 6);
    std::string oldOther = make("Other.dat", 30);

    COvcMgr::DeleteFiles(folder.c_str(), "AlertHist*.*", 7);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(oldAlert.c_str()));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(newAlert.c_str()));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(oldOther.c_str()));

    // No pattern: every old file of the folder (the folder given with its backslash).
    COvcMgr::DeleteFiles((folder + "\\").c_str(), "", 7);
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(oldOther.c_str()));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, ::GetFileAttributesA(newAlert.c_str()));
    ::DeleteFileA(newAlert.c_str());
    ::RemoveDirectoryA(folder.c_str());
}

TEST(OvcMgrFilesTest, PendingInstallerRunsOnlyWhenItsSignatureIsTrusted)
{
    std::string folder = TempFolder("ovk_ovcmgr_setup");
    std::string path = folder + "\\setup.exe";
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    // The file exists and has content, so its refusal below cannot come from a missing file.
    fputs("MZ not signed", f);
    fclose(f);
    COvcMgr hub;
    // Nothing pending, an unsigned file and a text naming no file (never handed to msiexec).
    for (const char* pszPending : {"", path.c_str(), "/i update.msi", "no_such_setup.exe"})
        EXPECT_FALSE(hub.RunPendingInstaller(pszPending)) << pszPending;
    ::DeleteFileA(path.c_str());
    ::RemoveDirectoryA(folder.c_str());
}

TEST(OvcMgrAccessTest, ManagersNamesAndConnectionLinks)
{
    COvcMgr* pHub = GetOvcMgr();
    ASSERT_NE(nullptr, pHub);
    EXPECT_EQ(pHub->GetMgrOvs(), GetMgrOvs());
    EXPECT_STREQ("MgrOvs", GetMgrOvs()->GetName());
    EXPECT_STREQ("MgrKN", GetMgrKN()->GetName());
    EXPECT_STREQ("MgrKR2", GetMgrKR()->GetName());
    EXPECT_STREQ("MgrMsg", GetMgrMsg()->GetName());
    EXPECT_STREQ("MgrDDE", GetMgrDDE()->GetName());
    EXPECT_STREQ("MgrAlert", pHub->GetMgrAlert()->GetName());
    EXPECT_STREQ("", GetMgrPLX()->GetName());
    EXPECT_EQ(static_cast<COvAlertMgr*>(pHub->GetMgrAlert()), GetMgrAlert());
    EXPECT_EQ(pHub->GetUserProfile(), GetUserProfile());

    // The links are shared by the whole process and GetConnLinks returns a reference, so a copy is
    // kept and put back at the end for the tests that follow.
    CConnLinks saved = GetConnLinks();
    pHub->LinkConnHelpers();
    CConnLinks& links = GetConnLinks();
    ASSERT_NE(nullptr, links.pLoginMgr);
    ASSERT_NE(nullptr, links.pTradeMgr);
    ASSERT_NE(nullptr, links.pMarketMgr);
    EXPECT_TRUE(links.pMarketMgr->Connect(FALSE, 3));    // the market-data manager's own
    EXPECT_EQ(0, links.pLoginMgr->GetConnState());
    EXPECT_EQ(GetAppContext() != NULL ? GetAppContext()->GetEdition() : CString(), links.strEdition);
    SetConnLinks(saved);
}

// The start-up's links reach the hub's own trading manager, login manager and profile: trade
// service states, the server, both password changes, the forced-logout clear and the login-kind
// reset.
TEST(OvcMgrAccessTest, ConnectionLinksReachTheRealManagersAndProfile)
{
    // Declared first, so it is destroyed after the other locals, including the registry writer
    // further down.
    CTestAppRegistry registry;
    COvcMgr* pHub = GetOvcMgr();
    CMgrKR* pTrading = pHub->GetMgrKR();
    CUserProfile* pProfile = pHub->GetUserProfile();
    CConnLinks saved = GetConnLinks();
    pHub->LinkConnHelpers();
    // Set after LinkConnHelpers, which fills in the edition itself and would overwrite the value.
    // The edition decides which password dialog ChangeLoginPassword opens.
    GetConnLinks().strEdition = "TALOR";

    CKRTradeStandIn* pTS = new CKRTradeStandIn();
    pTS->SetServer("ts.example", "TSvr");
    // The returned 0 is the index of the new service, which the calls below use. An index without
    // a service behind it, such as 1 or -1, simply reads as not connected, and so does state 0.
    ASSERT_EQ(0, pTrading->AddTradeService("TS01", pTS, "Broker"));
    ASSERT_TRUE(pTS->SetState(2));
    EXPECT_TRUE(IsTradeServiceConnected(0));
    EXPECT_FALSE(IsTradeServiceConnected(1));
    EXPECT_FALSE(IsTradeServiceConnected(-1));
    ASSERT_TRUE(pTS->SetState(0));
    EXPECT_FALSE(IsTradeServiceConnected(0));

    CString strName, strAddress;
    EXPECT_TRUE(GetServerNameAndAddress(strName, strAddress));
    EXPECT_STREQ("ts.example", strName);
    EXPECT_STREQ("TSvr", strAddress);
    // Without a server in the configuration: the login service's last server.
    pTS->SetServer("", "");
    // With no server on the trade service and no last server stored yet, the lookup reports FALSE.
    // Once both registry values are written, the same call succeeds with them.
    EXPECT_FALSE(GetServerNameAndAddress(strName, strAddress));
    CRegistryMgr writer(HKEY_LOCAL_MACHINE, KEY_WRITE);
    ASSERT_TRUE(writer.WriteProfileString("Settings", "LastServer", "last.example"));
    ASSERT_TRUE(writer.WriteProfileString("Settings", "LastPath", "OVSSvr"));
    EXPECT_TRUE(GetServerNameAndAddress(strName, strAddress));
    EXPECT_STREQ("last.example", strName);
    EXPECT_STREQ("OVSSvr", strAddress);

    // The password change: the trading manager's dialog for service 0, not forced; the login
    // service's outside trade-server mode.
    static std::vector<std::string> s_dialogs;
    // The list is static because the lambdas below capture nothing. It outlives the test body, so
    // it is emptied in case the test is repeated in one process.
    s_dialogs.clear();
    CMgrKR::SetChangePasswordFn([](CMgrKR*, int nService, LPCTSTR, LPCTSTR, BOOL bForced, CString&) -> INT_PTR {
        s_dialogs.push_back("trade " + std::to_string(nService) + (bForced ? " forced" : ""));
        return IDCANCEL;
    });
    CMgrOvs::SetChangePasswordFn([](CMgrOvs*, LPCTSTR, LPCTSTR, CString&) -> INT_PTR {
        s_dialogs.push_back("login");
        return IDCANCEL;
    });
    ChangeLoginPassword();
    GetConnLinks().strEdition.Empty();
    ChangeLoginPassword();
    EXPECT_EQ((std::vector<std::string>{"trade 0", "login"}), s_dialogs);
    // The dialog functions are set per class, not per object, so they are reset here to keep the
    // recording lambdas out of later tests.
    CMgrKR::SetChangePasswordFn(NULL);
    CMgrOvs::SetChangePasswordFn(NULL);

    // The profile belongs to the shared hub, so its old values are kept before the test writes its
    // own and are restored after the checks.
    const CString strOldLogout = pProfile->ForcedLogoutTime();
    const int nOldKind = pProfile->GetLoginKind();
    pProfile->ForcedLogoutTime("20260101-120000");
    pProfile->SetLoginKind(2);
    ASSERT_TRUE(GetConnLinks().fnClearForcedLogout);
    ASSERT_TRUE(GetConnLinks().fnResetLoginKind);
    GetConnLinks().fnClearForcedLogout();
    GetConnLinks().fnResetLoginKind();
    EXPECT_STREQ("", pProfile->ForcedLogoutTime());
    EXPECT_EQ(0, pProfile->GetLoginKind());
    pProfile->SetText(CUserProfile::TXT_ForcedLogoutTime, strOldLogout);
    pProfile->SetLoginKind(nOldKind);

    pTrading->RemoveAllTradeServices();
    // Released only after the manager was told to drop its services, as the object is used through
    // the manager until then.
    pTS->Release();
    SetConnLinks(saved);
}

} // namespace

namespace {

// The seven managers themselves: without an application object of the program the login
// manager's first step fails, so the start stops with the box and every manager is finished.
TEST(OvcMgrRealTest, WithoutTheApplicationObjectTheLoginManagerStopsTheStart)
{
    if (GetAppContext() != NULL)
        GTEST_SKIP() << "runs with a program application object";
    ovSetMessageAnswer(IDOK);
    ovClearMessageLog();
    {
        // The inner block destroys the hub while message boxes still have their IDOK answer, which
        // is withdrawn only after it.
        COvcMgr hub;
        EXPECT_FALSE(hub.InitPre());
        EXPECT_EQ(1, ovGetMessageCount());
        CString strKey;
        // The expected key has two empty fields before the internal name: for a name X it reads
        // ",,X".
        strKey.Format(",,%s", (LPCTSTR)GetInternalName());
        EXPECT_STREQ(strKey, hub.GetClientVersionKey());
        CString strPath;
        strPath.Format("Software\\\\\\%s\\Ovs", (LPCTSTR)GetInternalName());
        EXPECT_STREQ(strPath, hub.GetOvsRegPath());
        // Term is called although InitPre failed. Afterwards the worker must be gone and all
        // managers finished, including those behind the login manager whose first step was not
        // reached.
        hub.Term();
        EXPECT_FALSE(hub.IsWorkerRunning());
        EXPECT_TRUE(hub.GetMgrOvs()->IsFinished());
        EXPECT_TRUE(hub.GetMgrKN()->IsFinished());
        EXPECT_TRUE(hub.GetMgrKR()->IsFinished());
        EXPECT_TRUE(hub.GetMgrMsg()->IsFinished());
        EXPECT_TRUE(hub.GetMgrDDE()->IsFinished());
        EXPECT_TRUE(hub.GetMgrAlert()->IsFinished());
        EXPECT_TRUE(hub.GetMgrPLX()->IsFinished());
    }
    ovSetMessageAnswer(0);
}

} // namespace
