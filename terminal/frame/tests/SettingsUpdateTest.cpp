// The settings refresh after a login and the settings update dialog: the calls they make into
// the market-data object (masks, lists, last argument), what they report and how they stop.
#include <gtest/gtest.h>

#include <ovCommon.h>

#include "SettingsRefreshThread.h"
#include "SettingsUpdateDlg.h"
#include "TestPump.h"

#include <string>
#include <vector>

namespace {

// A provider double that records every call; refresh calls can be held until an abort.
struct Provider
{
    // The log is filled from the worker thread as well as the test thread. The tests compare it
    // directly once a run has ended, when nothing is appending to it.
    std::vector<std::string> calls;
    std::vector<ExchInfo> exchanges;
    // All ones means everything requested comes back as done. A narrower mask leaves items out:
    // request B0000000 with A0000000 here reports A0000000, so 10000000 stays undone.
    unsigned long nSettingDoneMask = 0xFFFFFFFFul;   // AND-ed with the request
    unsigned long nGroupDoneMask = 0xFFFFFFFFul;
    // The default matches neither exchange of the fixture (1 and FFFFFFFE), so nothing is missing
    // unless a test sets a code.
    UINT nMissingExchange = 0xFFFF;                   // refreshed empty
    HANDLE hHold = NULL;                              // a symbol refresh waits for it
    HANDLE hHeld = NULL;                              // set when one waits
    CRITICAL_SECTION cs;
    Provider() { ::InitializeCriticalSection(&cs); }
    ~Provider() { ::DeleteCriticalSection(&cs); }
    void Add(const std::string& s)
    {
        ::EnterCriticalSection(&cs);
        calls.push_back(s);
        ::LeaveCriticalSection(&cs);
    }
    // Counts the recorded calls that start with the prefix, so "Symbol" covers every exchange and
    // flag.
    int Count(const std::string& prefix)
    {
        int n = 0;
        ::EnterCriticalSection(&cs);
        for (const auto& c : calls)
            n += c.compare(0, prefix.size(), prefix) == 0 ? 1 : 0;
        ::LeaveCriticalSection(&cs);
        return n;
    }
};
// The call table holds plain function pointers with no context argument, so the functions below
// reach the current double through this pointer. It must be set before any of them runs.
Provider* g_p = NULL;

// Eight upper-case digits, so a code of -2 held as 32 bits is logged as FFFFFFFE.
std::string Hex(unsigned long n)
{
    char sz[32];
    sprintf(sz, "%08lX", n);
    return sz;
}

// Two empty strings are logged as "Begin |". Neither pointer may be null, because both are
// appended to a std::string.
int Begin(const char* a, const char* b)
{
    g_p->Add(std::string("Begin ") + a + "|" + b);
    return 1;
}
// Returns 1 even when items are left out; the shortfall shows only in the done mask, which the
// caller has to compare with its request.
int Setting(unsigned long mask, unsigned long* done, int flag)
{
    *done = mask & g_p->nSettingDoneMask;
    g_p->Add("Setting " + Hex(mask) + " " + std::to_string(flag));
    return 1;
}
int Group(unsigned long mask, unsigned long* done, int flag)
{
    *done = mask & g_p->nGroupDoneMask;
    g_p->Add("Group " + Hex(mask) + " " + std::to_string(flag));
    return 1;
}
// Refreshes one list of exchange codes, which must not be empty because in[0] is read
// unconditionally. A missing exchange is reported by an empty out list, not by the return value.
int Symbol(CUIntArray& in, CUIntArray& out, int flag)
{
    // Signals that the worker is inside the call, then blocks until Abort, which therefore has to
    // come from another thread. The ten-second limit keeps a run without an abort from hanging
    // forever.
    if (g_p->hHold != NULL)
    {
        ::SetEvent(g_p->hHeld);
        ::WaitForSingleObject(g_p->hHold, 10000);
    }
    // Logged after the wait, so in a held run "Abort" comes before "Symbol". The n part is the
    // list size; n1 shows that exchanges are passed one at a time.
    g_p->Add("Symbol " + Hex(in[0]) + " n" + std::to_string(in.GetSize()) + " " + std::to_string(flag));
    out.RemoveAll();
    if (in[0] != g_p->nMissingExchange)
        out.Add(in[0]);
    return 1;
}
int End()
{
    g_p->Add("End");
    return 1;
}
int Abort()
{
    // Recorded before the hold is released, so the worker cannot log its next step ahead of the
    // abort.
    g_p->Add("Abort");
    if (g_p->hHold != NULL)
        ::SetEvent(g_p->hHold);
    return 1;
}
// Hands out a CoTaskMemAlloc block, whose matching release is CoTaskMemFree. The one extra element
// keeps the request above zero bytes when there are no exchanges.
int GetExch(ExchInfo** out, int* count, int flag)
{
    g_p->Add("GetExch " + std::to_string(flag));
    *count = (int)g_p->exchanges.size();
    *out = (ExchInfo*)::CoTaskMemAlloc(sizeof(ExchInfo) * (g_p->exchanges.size() + 1));
    memcpy(*out, g_p->exchanges.data(), sizeof(ExchInfo) * g_p->exchanges.size());
    return 1;
}
// The order must follow the members of the struct. Setting and Group share a signature, as do End
// and Abort, so swapping either pair would still compile.
const SettingsRefreshCalls kCalls = {Begin, Setting, Group, Symbol, End, Abort, GetExch};

// Builds a zeroed record with the code in its first two bytes and the name from byte 5. The name
// and its terminator must fit in the rest of data.
ExchInfo MakeExch(INT16 nCode, const char* pszName)
{
    ExchInfo e = {};
    memcpy(e.data, &nCode, sizeof(nCode));
    strcpy((char*)e.data + 5, pszName);
    return e;
}

// Receives 0x5A7 and keeps each wParam.
class CEndSink : public CWnd
{
public:
    std::vector<WPARAM> ends;
    // The window belongs to the test thread, so end notices are handled there and the vector needs
    // no lock.
    BOOL Make() { return CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP, CRect(0, 0, 1, 1), NULL, 0); }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_WORKER_ENDED)
        {
            ends.push_back(wParam);
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class SettingsRefreshTest : public testing::Test
{
protected:
    void SetUp() override
    {
        g_p = &m_provider;
        m_provider.exchanges = {MakeExch(1, "TWSE"), MakeExch(-2, "OTC")};
        SetSettingsRefreshCalls(&kCalls);
        ASSERT_TRUE(m_sink.Make());
        ovClearMessageLog();
        ovSetMessageAnswer(IDOK);
    }
    void TearDown() override
    {
        // The call table is withdrawn before g_p is cleared, since each of its functions
        // dereferences g_p. Tests create both events together, so one check covers closing both.
        m_sink.DestroyWindow();
        SetSettingsRefreshCalls(NULL);
        ovSetMessageAnswer(0);
        g_p = NULL;
        if (m_provider.hHold != NULL)
            ::CloseHandle(m_provider.hHold), ::CloseHandle(m_provider.hHeld);
    }
    // Waits for the end notice and for the thread itself to finish, as either may come first. The
    // final pump lets a second notice arrive, so comparing with a one-element vector proves a
    // single end.
    void RunToEnd(CSettingsRefreshThread& thread)
    {
        ASSERT_TRUE(thread.Start(&m_sink));
        ASSERT_TRUE(PumpUntil([&] { return !m_sink.ends.empty() && !thread.IsRunning(); }, 10000));
        PumpMessages();
    }
    Provider m_provider;
    CEndSink m_sink;
};

TEST_F(SettingsRefreshTest, AutomaticRefreshCarriesTheMasksAndEndsOnce)
{
    CSettingsRefreshThread thread;
    RunToEnd(thread);
    // B0000000 is the three setting items combined: 80000000, 20000000 and 10000000. The trailing
    // 1 is the flag of the automatic refresh; the dialog's runs pass 0.
    const std::vector<std::string> expected = {
        "GetExch 1",          "Begin |",           "Setting B0000000 1", "Symbol 00000001 n1 1",
        "Symbol FFFFFFFE n1 1", "Group 08000000 1", "End"};
    EXPECT_EQ(expected, m_provider.calls);
    EXPECT_EQ(std::vector<WPARAM>{1}, m_sink.ends);
}

// Each case holds back one thing: setting item 10000000, the group item, then exchange 1. Any of
// them turns the end value to 0, yet the session is still closed with one End.
TEST_F(SettingsRefreshTest, ItemsNotReportedDoneAreNoSuccess)
{
    struct
    {
        unsigned long nSetting, nGroup;
        UINT nMissing;
    } cases[] = {{0xA0000000ul, 0xFFFFFFFFul, 0xFFFF}, {0xFFFFFFFFul, 0, 0xFFFF}, {0xFFFFFFFFul, 0xFFFFFFFFul, 1}};
    for (const auto& c : cases)
    {
        m_provider.calls.clear();
        m_sink.ends.clear();
        m_provider.nSettingDoneMask = c.nSetting;
        m_provider.nGroupDoneMask = c.nGroup;
        m_provider.nMissingExchange = c.nMissing;
        CSettingsRefreshThread thread;
        RunToEnd(thread);
        EXPECT_EQ(std::vector<WPARAM>{0}, m_sink.ends);
        EXPECT_EQ(1, m_provider.Count("End"));
    }
}

TEST_F(SettingsRefreshTest, StopAbortsJoinsAndEndsTheRunOnce)
{
    // Both events are manual-reset. Once the abort has set the hold, a further symbol call would
    // pass straight through and be counted, so a count of one proves that the list stopped.
    m_provider.hHold = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    m_provider.hHeld = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    CSettingsRefreshThread thread;
    ASSERT_TRUE(thread.Start(&m_sink));
    // Stop is called only when the worker is known to be inside the first symbol call, so the test
    // covers an interrupted step and not a run that has yet to begin.
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(m_provider.hHeld, 10000));
    EXPECT_TRUE(thread.Stop());
    EXPECT_FALSE(thread.IsRunning());   // joined: ended by itself, not terminated
    EXPECT_EQ(0u, thread.GetLastExitCode());
    PumpMessages();
    EXPECT_EQ(1, m_provider.Count("Abort"));
    EXPECT_EQ(1, m_provider.Count("End"));
    EXPECT_EQ(0, m_provider.Count("Group"));   // no step after the stop
    EXPECT_EQ(1, m_provider.Count("Symbol"));
    EXPECT_EQ(std::vector<WPARAM>{0}, m_sink.ends);
}

// The settings dialog, shown without a modal loop of its own.
class SettingsUpdateDlgTest : public SettingsRefreshTest
{
protected:
    void SetUp() override
    {
        // The provider has to be in place before the dialog is created, because its symbol page
        // lists the provider's exchanges.
        SettingsRefreshTest::SetUp();
        ASSERT_TRUE(m_dlg.Create(CSettingsUpdateDlg::IDD, NULL));
        PumpMessages();
    }
    void TearDown() override
    {
        if (m_dlg.GetSafeHwnd() != NULL)
            m_dlg.DestroyWindow();
        SettingsRefreshTest::TearDown();
    }
    // SendMessage returns only when the handler does, so with a progress dialog open this call
    // blocks until that dialog closes.
    void ClickUpdate() { m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(CSettingsUpdateDlg::IDC_UPDATE, BN_CLICKED), 0); }
    CSettingsUpdateDlg m_dlg;
};

TEST_F(SettingsUpdateDlgTest, PagesListTheirItems)
{
    CSettingsUpdatePage* pSettings = m_dlg.GetPage(0);
    ASSERT_NE(nullptr, pSettings);
    ASSERT_EQ(3, pSettings->GetItems().GetCount());
    const unsigned long masks[3] = {0x10000000ul, 0x80000000ul, 0x20000000ul};
    for (int i = 0; i < 3; i++)
    {
        EXPECT_EQ(masks[i], (unsigned long)pSettings->GetItems().GetItemData(i));
        EXPECT_EQ(1, pSettings->GetItems().GetCheck(i));
    }
    CString strText;
    pSettings->GetItems().GetText(0, strText);
    EXPECT_STREQ("新聞分類", strText);
    CSettingsUpdatePage* pSymbols = m_dlg.GetPage(1);
    ASSERT_EQ(2, pSymbols->GetItems().GetCount());
    pSymbols->GetItems().GetText(1, strText);
    EXPECT_STREQ("OTC", strText);
    // The code -2 is sign-extended to 32 bits. The cast compares just those bits, whatever the
    // width of the item data.
    EXPECT_EQ(0xFFFFFFFEu, (UINT)pSymbols->GetItems().GetItemData(1));
    ASSERT_EQ(1, m_dlg.GetPage(2)->GetItems().GetCount());
    EXPECT_EQ(0x08000000ul, (unsigned long)m_dlg.GetPage(2)->GetItems().GetItemData(0));

    pSettings->GetItems().SetCheckAll(0);
    pSettings->SendMessage(WM_COMMAND, MAKEWPARAM(CSettingsUpdatePage::IDC_SELECT_ALL, BN_CLICKED), 0);
    EXPECT_EQ(1, pSettings->GetItems().GetCheck(2));
}

TEST_F(SettingsUpdateDlgTest, NothingTickedAsksForItemsAndStartsNothing)
{
    m_dlg.GetPage(0)->GetItems().SetCheckAll(0);
    // Drops what was recorded while the dialog was set up, so an empty log speaks for the click
    // alone.
    m_provider.calls.clear();
    ClickUpdate();
    ASSERT_EQ(1, ovGetMessageCount());
    OVMessageRecord record;
    ovGetMessage(0, &record);
    EXPECT_STREQ("請選擇更新項目", record.strText);
    EXPECT_TRUE(m_provider.calls.empty());
    EXPECT_EQ(nullptr, m_dlg.GetProgressDlg());
}

// Scripts the progress dialog from inside its modal loop.
struct ProgressScript
{
    int nStep = 0;
    CString strState;
    CString strResult;
    // Both flags start as the opposite of what the refresh test expects, so a script that never
    // ran cannot pass.
    BOOL bCloseEnabled = FALSE;
    BOOL bAbandonEnabled = TRUE;
    bool bAbandon = false;
    bool bDone = false;
};
// A timer callback gets no user pointer, so the script and the dialog are handed over through
// these two globals.
ProgressScript* g_script = NULL;
CSettingsUpdateDlg* g_dlg = NULL;

// Runs on the test thread, dispatched by the progress dialog's message loop while ClickUpdate is
// blocked. Each tick is a poll: it returns until the dialog is ready, then acts once.
void CALLBACK ScriptTimer(HWND, UINT, UINT_PTR, DWORD)
{
    CSettingsUpdateProgressDlg* pProgress = g_dlg->GetProgressDlg();
    if (pProgress == NULL || pProgress->GetSafeHwnd() == NULL || g_script->bDone)
        return;
    if (g_script->bAbandon)
    {
        // A zero timeout only looks at the event; waiting here would stall the dialog's message
        // loop. Abandon is held back until the worker is inside a symbol call.
        if (g_p->hHeld != NULL && ::WaitForSingleObject(g_p->hHeld, 0) != WAIT_OBJECT_0)
            return;
        // Set before the click, because handling it may dispatch another tick, which would click
        // again.
        g_script->bDone = true;
        pProgress->SendMessage(WM_COMMAND, MAKEWPARAM(CSettingsUpdateProgressDlg::IDC_ABANDON, BN_CLICKED), 0);
        return;
    }
    if (!pProgress->GetDlgItem(IDOK)->IsWindowEnabled())
        return;   // still refreshing
    g_script->bDone = true;
    // The texts are read before the OK click below closes the dialog.
    pProgress->GetDlgItemText(CSettingsUpdateProgressDlg::IDC_STATE, g_script->strState);
    pProgress->GetDlgItemText(CSettingsUpdateProgressDlg::IDC_RESULT, g_script->strResult);
    g_script->bCloseEnabled = pProgress->GetDlgItem(IDOK)->IsWindowEnabled();
    g_script->bAbandonEnabled = pProgress->GetDlgItem(CSettingsUpdateProgressDlg::IDC_ABANDON)->IsWindowEnabled();
    pProgress->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

class ProgressRun
{
public:
    ProgressRun(CSettingsUpdateDlg& dlg, ProgressScript& script)
    {
        g_dlg = &dlg;
        g_script = &script;
        // With no window the id passed in is ignored, so the returned one has to be kept for
        // KillTimer.
        m_nTimer = ::SetTimer(NULL, 0, 30, ScriptTimer);
    }
    ~ProgressRun()
    {
        ::KillTimer(NULL, m_nTimer);
        g_dlg = NULL;
        g_script = NULL;
    }

private:
    UINT_PTR m_nTimer;
};

TEST_F(SettingsUpdateDlgTest, RefreshShowsUpdatedAndTheSummary)
{
    // The result lists the items reported done, in page order. In the second case B0000000 &
    // 20000000 leaves 20000000, so only the third setting is named; with mask 0 the text says that
    // nothing was updated.
    struct
    {
        int nTab;
        unsigned long nDoneMask;
        UINT nMissing;
        std::vector<std::string> calls;
        const char* pszResult;
    } cases[] = {
        {0, 0xFFFFFFFFul, 0xFFFF, {"Begin |", "Setting B0000000 0", "End"}, "新聞分類\r\n交易所\r\n系統組態\r\n"},
        {0, 0x20000000ul, 0xFFFF, {"Begin |", "Setting B0000000 0", "End"}, "系統組態\r\n"},
        {0, 0, 0xFFFF, {"Begin |", "Setting B0000000 0", "End"}, "無更新項目"},
        {1, 0xFFFFFFFFul, 1, {"Begin |", "Symbol 00000001 n1 0", "Symbol FFFFFFFE n1 0", "End"}, "OTC\r\n"},
        {2, 0xFFFFFFFFul, 0xFFFF, {"Begin |", "Group 08000000 0", "End"}, "商品分類\r\n"},
    };
    for (const auto& c : cases)
    {
        // Cleared before the tab is chosen, so the exact comparison also shows that switching tabs
        // makes no provider call.
        m_provider.calls.clear();
        m_provider.nSettingDoneMask = c.nDoneMask;
        m_provider.nMissingExchange = c.nMissing;
        m_dlg.SelectTab(c.nTab);
        ProgressScript script;
        {
            // Scoped to the click, so the timer is stopped before the results are checked.
            ProgressRun run(m_dlg, script);
            ClickUpdate();
        }
        EXPECT_TRUE(script.bDone) << c.nTab;
        EXPECT_EQ(c.calls, m_provider.calls) << c.nTab;
        EXPECT_STREQ("已更新資料", script.strState);
        EXPECT_STREQ(c.pszResult, script.strResult);
        EXPECT_TRUE(script.bCloseEnabled);
        EXPECT_FALSE(script.bAbandonEnabled);
        EXPECT_FALSE(m_dlg.IsWorkerRunning());
        EXPECT_EQ(nullptr, m_dlg.GetProgressDlg());
    }
}

// The first exchange is held, a tick clicks abandon, and the abort releases the hold. The worker
// then skips FFFFFFFE but still closes the session with End.
TEST_F(SettingsUpdateDlgTest, AbandonAbortsOnceAndTheRunEndsOnce)
{
    m_provider.hHold = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    m_provider.hHeld = ::CreateEventA(NULL, TRUE, FALSE, NULL);
    m_dlg.SelectTab(1);
    m_provider.calls.clear();
    ProgressScript script;
    script.bAbandon = true;
    {
        ProgressRun run(m_dlg, script);
        ClickUpdate();
    }
    EXPECT_TRUE(script.bDone);
    EXPECT_FALSE(m_dlg.IsWorkerRunning());
    EXPECT_EQ(1, m_provider.Count("Abort"));
    EXPECT_EQ(1, m_provider.Count("End"));
    EXPECT_EQ(1, m_provider.Count("Symbol"));   // the cancel flag stops the list
}

} // namespace
