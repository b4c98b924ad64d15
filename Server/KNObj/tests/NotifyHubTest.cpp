// The notify hub: sink tables, interest registry, filtering and order of the fan-out, the
// "Call" log, registration while events flow, and the keep-alive timer.
#include "NotifyHub.h"
#include "HubSupport.h"
#include "TestProgram.h"

#include "ComRef.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <process.h>
#include <sstream>
#include <thread>

namespace
{
// History provider: exchange codes, symbols of one exchange, the sunrise calls.
class CHubTestDB : public CStubDBProxy
{
public:
    // Exchange 1 maps to "TW" and 7 to "X"; for other numbers the string stays empty, which is why
    // an event ID for exchange 5 comes out as "2330." with nothing after the dot.
    CString GetExchangeCode(int exchange) override
    {
        CString s;
        if (exchange == 1) s = "TW";
        else if (exchange == 7) s = "X";
        return s;
    }
    // Knows one symbol, "2330" on exchange 1, and answers null for the rest. The pointer refers to
    // a member of this provider, so it stays valid as long as the provider does and must not be
    // deleted.
    IDBSymbol* FindSymbolInExch(const CString& id, INT16 exchange) override
    {
        return (exchange == 1 && id == "2330") ? &m_symbol : nullptr;
    }
    // Joins the arguments into one string, so a test can compare a whole call at once, as in
    // "2330,1,4".
    void Sunrise(const CString& code, int exchange, INT16 value) override
    {
        std::ostringstream s;
        s << (LPCTSTR)code << "," << exchange << "," << value;
        m_sunrise.push_back(s.str());
    }

    class CSymbol : public CStubDBSymbol
    {
    public:
        const CString& GetID() override { return m_id; }
        INT16 GetExchID() override { return 1; }
        // The type 3 here and the real-time ID below reappear in the real-time provider's recorded
        // lookup "1,3,2330R,1", which shows that both were taken from this symbol.
        INT16 GetSymbolType() override { return 3; }
        BOOL HasRTID() override { return TRUE; }
        CString GetRTID() override { return CString("2330R"); }
        CString m_id = "2330";
    } m_symbol;
    std::vector<std::string> m_sunrise;
};

// Real-time provider: one item whose tick lists 1 and 2 have tick ids 11 and 12.
class CHubTestRT : public CStubRTProxy
{
public:
    // Records the arguments before deciding, so a test can also inspect a lookup that failed. It
    // accepts the real-time ID "2330R" and not the plain "2330", so a caller that passed the
    // symbol's ordinary ID would get null.
    IRTItem* GetItem(INT16 exchange, INT16 symbolType, LPCTSTR id, int load) override
    {
        m_lastItem.Format("%d,%d,%s,%d", exchange, symbolType, id, load);
        return CString(id) == "2330R" ? &m_item : nullptr;
    }
    void ResetExchangeItems(int exchange) override { m_reset.push_back(exchange); }

    class CItem : public CStubRTItem
    {
    public:
        // Tick list 2 gives tick id 12, and a list such as 9 gives -1, the value for an unknown
        // list.
        int GetTickId(int box) override { return (box == 1 || box == 2) ? 10 + box : -1; }
    } m_item;
    CString m_lastItem;
    std::vector<int> m_reset;
};

CComRef<CComObject<CHubTestSink>> NewSink(CHubJournal* journal, const char* name)
{
    CComObject<CHubTestSink>* p = nullptr;
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and do not
    // compile in a function that returns something.
    EXPECT_EQ(S_OK, CComObject<CHubTestSink>::CreateInstance(&p));
    CComRef<CComObject<CHubTestSink>> ref(p);
    p->Setup(journal, name);
    return ref;
}

// A sink living in its own single-threaded apartment, registered with the hub from there
// (inProc 0): its calls arrive marshalled through the Global Interface Table.
class CApartmentSink
{
public:
    // Returns once the new thread has registered its sink, or after the 60 second limit. Tests
    // therefore check that Cookie() is not zero before relying on the sink.
    CApartmentSink(CNotifyHub* hub, CHubJournal* journal, const char* name)
        : m_hub(hub), m_journal(journal), m_name(name)
    {
        // Must exist before the thread starts, since Proc sets it. It is a manual-reset event, so
        // it stays set if the thread signals before the wait begins.
        m_ready = CreateEventA(nullptr, TRUE, FALSE, nullptr);
        m_thread = (HANDLE)_beginthreadex(nullptr, 0, &CApartmentSink::Proc, this, 0, &m_threadId);
        // Registration waits for running deliveries; a loaded machine can take a while.
        WaitForSingleObject(m_ready, 60000);
    }
    // WM_QUIT ends the message loop, after which Proc removes the sink through the hub on its own
    // thread. The hub must therefore outlive this object. The join comes before the handles are
    // closed because the thread uses m_ready.
    ~CApartmentSink()
    {
        PostThreadMessageA(m_threadId, WM_QUIT, 0, 0);
        WaitForSingleObject(m_thread, 10000);
        CloseHandle(m_thread);
        CloseHandle(m_ready);
    }
    // The apartment's thread stops dispatching until release is set; it sets callWaiting once a
    // call into the apartment waits in its queue (a message other than the test's own).
    void Block(HANDLE release, HANDLE callWaiting)
    {
        // The two handles travel as message parameters, so the caller keeps both events open until
        // the apartment's thread is done with them.
        PostThreadMessageA(m_threadId, WM_APP + 1, (WPARAM)callWaiting, (LPARAM)release);
    }
    // The apartment's thread removes its own sink, then sets done.
    void RemoveFromApartment(HANDLE done) { PostThreadMessageA(m_threadId, WM_APP + 2, 0, (LPARAM)done); }
    long Cookie() const { return m_cookie; }
    CHubTestSink* Sink() const { return m_sink; }
    DWORD ThreadId() const { return m_threadId; }

private:
    // Body of the apartment's thread: enter the apartment, create and register the sink there,
    // signal readiness, then pump messages until WM_QUIT. Marshalled calls to the sink run inside
    // DispatchMessageA, so nothing is delivered while the loop is held up.
    static unsigned __stdcall Proc(void* param)
    {
        CApartmentSink* self = static_cast<CApartmentSink*>(param);
        CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        MSG msg;
        // Makes Windows create this thread's message queue. PostThreadMessageA fails for a thread
        // that has none, and other threads may post as soon as the constructor returns.
        PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE);
        {
            // The inner block ends the life of this reference before CoUninitialize; a COM object
            // should not be released after its apartment is gone.
            CComRef<CComObject<CHubTestSink>> sink = NewSink(self->m_journal, self->m_name);
            self->m_sink = sink.Get();
            self->m_cookie = self->m_hub->AddSink(sink.Get(), 0);
            SetEvent(self->m_ready);
            // GetMessageA returns 0 for WM_QUIT and -1 on an error, so comparing with > 0 leaves
            // the loop in both cases.
            while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
                // Messages from PostThreadMessageA have no window. COM's own messages are
                // addressed to its hidden window, so the hwnd test keeps them out of these
                // branches and sends them to DispatchMessageA.
                if (!msg.hwnd && msg.message == WM_APP + 1) {
                    const HANDLE release = (HANDLE)msg.lParam;
                    MSG waiting;
                    // Polls every 10 ms without dispatching. WaitForSingleObject does not pump
                    // messages, so a call posted to this apartment stays queued until release is
                    // set.
                    while (WaitForSingleObject(release, 10) == WAIT_TIMEOUT) {
                        // The two ranges together leave out WM_APP + 1 and WM_APP + 2. A removal
                        // request queued right behind the block request would otherwise be taken
                        // for an incoming call. PM_NOREMOVE leaves the found message in place, so
                        // it is dispatched later.
                        if (PeekMessageA(&waiting, nullptr, 0, WM_APP, PM_NOREMOVE) ||
                            PeekMessageA(&waiting, nullptr, WM_APP + 3, 0xFFFFFFFF, PM_NOREMOVE)) {
                            SetEvent((HANDLE)msg.wParam);
                            // The call has been reported, so there is nothing left to poll for;
                            // the thread just stays blocked until release, for at most 60 seconds.
                            WaitForSingleObject(release, 60000);
                            break;
                        }
                    }
                } else if (!msg.hwnd && msg.message == WM_APP + 2) {
                    self->m_hub->RemoveSink(self->m_cookie, 0);
                    // Zero marks the sink as removed, so the exit path below does not release the
                    // same cookie a second time.
                    self->m_cookie = 0;
                    SetEvent((HANDLE)msg.lParam);
                } else {
                    DispatchMessageA(&msg);
                }
            }
            if (self->m_cookie) self->m_hub->RemoveSink(self->m_cookie, 0);
        }
        CoUninitialize();
        return 0;
    }

    CNotifyHub* m_hub;
    CHubJournal* m_journal;
    const char* m_name;
    HANDLE m_ready = nullptr;
    HANDLE m_thread = nullptr;
    unsigned m_threadId = 0;
    // Written by the apartment's thread before it sets m_ready, and read by the test after the
    // constructor's wait. Zero means not registered, either because registration failed or because
    // the sink was already removed.
    long m_cookie = 0;
    // Plain pointer without a reference of its own, valid until the message loop ends and Proc
    // drops its reference. Tests use it to set fields on the sink directly, without going through
    // the marshalled interface.
    CHubTestSink* m_sink = nullptr;
};

// Returns the bytes appended after position from: with 100 bytes noted earlier and 160 now, the
// last 60. A missing file or one that has not grown gives an empty string. Binary mode keeps the
// "\r" of each line ending, which the log test compares.
std::string ReadFileFrom(const CString& path, std::streamoff from)
{
    std::ifstream f((LPCTSTR)path, std::ios::binary);
    if (!f) return std::string();
    f.seekg(0, std::ios::end);
    std::streamoff size = f.tellg();
    if (size <= from) return std::string();
    f.seekg(from);
    std::string s((size_t)(size - from), '\0');
    f.read(&s[0], (std::streamsize)s.size());
    return s;
}

// Opening with ios::ate puts the position at the end, so tellg is the size. A missing file counts
// as 0, so a later ReadFileFrom starts at its beginning.
std::streamoff FileSize(const CString& path)
{
    std::ifstream f((LPCTSTR)path, std::ios::binary | std::ios::ate);
    return f ? (std::streamoff)f.tellg() : 0;
}

class NotifyHubTest : public ::testing::Test
{
public:
    // Calls into another apartment go through the interfaces' proxy/stub library (the sink's
    // arrays are sized), registered as an installation registers it.
    static void SetUpTestSuite()
    {
        ASSERT_EQ(S_OK, TestSupport::RegisterServerDll("KNObjPS.dll"));
    }

    void SetUp() override
    {
        // The test thread joins the multithreaded apartment, so in-process sinks are called
        // directly while sinks in a single-threaded apartment need marshalling. The result is kept
        // because CoUninitialize must balance a successful call only.
        m_com = CoInitializeEx(nullptr, COINIT_MULTITHREADED);

        m_hub.reset(new CNotifyHub);
        m_hub->SetProviders(&m_db, &m_rt);
        ASSERT_EQ(1, m_hub->Init());
    }
    void TearDown() override
    {
        // The hub goes first: it was given the addresses of m_db and m_rt and deals with COM
        // sinks, so it has to end while the providers exist and COM is still initialized.
        m_hub.reset();
        // The interval is static and outlives a single hub. Zero restores the default, so a test
        // that shortened it does not affect the next one.
        CNotifyHub::SetAliveInterval(0);
        if (SUCCEEDED(m_com)) CoUninitialize();
    }

    // The name is derived from the current local time, so a test asks for it once and reads that
    // same file before and after its events.
    CString CallLogFile()
    {
        SYSTEMTIME st;
        GetLocalTime(&st);
        return m_hub->GetCallLog()->FileNameFor(st);
    }

    // Both accessors return the same hub through different interfaces. The choice matters for
    // events that exist on both, such as OnNewsTick, where the history side is called with long
    // arguments and the real-time side with int.
    IDBNotify* DB() { return m_hub.get(); }
    IRTNotify* RT() { return m_hub.get(); }

    HRESULT m_com = E_FAIL;
    CHubTestDB m_db;
    CHubTestRT m_rt;
    std::unique_ptr<CNotifyHub> m_hub;
    CHubJournal m_journal;
};
} // namespace

TEST_F(NotifyHubTest, InterestCountsFollowAddAndRemove)
{
    CNotifyHub& hub = *m_hub;
    int rt = -1, hist = -1;
    hub.AddInterest("2330", 1, 1);
    hub.AddInterest("2330", 1, 1);
    hub.RemoveInterest("2330", 1, 1);
    // Two adds and one release leave a real-time count of 1. The next release brings it to 0 and
    // the record disappears, so GetInterest then returns false instead of reporting zeros.
    ASSERT_TRUE(hub.GetInterest("2330", 1, rt, hist));
    EXPECT_EQ(1, rt);
    EXPECT_EQ(0, hist);
    EXPECT_EQ(1, hub.HasSymbolInterest("2330", 1, 1));
    EXPECT_EQ(0, hub.HasSymbolInterest("2330", 1, 0));
    hub.RemoveInterest("2330", 1, 1);
    EXPECT_FALSE(hub.GetInterest("2330", 1, rt, hist));
    hub.RemoveInterest("2330", 1, 1);     // a third release changes nothing
    EXPECT_FALSE(hub.GetInterest("2330", 1, rt, hist));
    EXPECT_EQ(0, hub.HasSymbolInterest("2330", 1, 1));

    // A history release on a record with only real-time counts keeps it as it is.
    hub.AddInterest("2317", 1, 1);
    hub.AddInterest("2317", 1, 1);
    hub.RemoveInterest("2317", 1, 0);
    ASSERT_TRUE(hub.GetInterest("2317", 1, rt, hist));
    EXPECT_EQ(2, rt);
    EXPECT_EQ(0, hist);

    // Exchanges are separate and taken as 16-bit values.
    EXPECT_EQ(0, hub.HasSymbolInterest("2317", 99, 1));
    // 0x10001 cut to 16 bits is 1, so this finds the interest that was added for exchange 1.
    EXPECT_EQ(1, hub.HasSymbolInterest("2317", 0x10001, 1));
    EXPECT_EQ(0, hub.HasSymbolInterest("2317", 2, 1));

    // News counts are real-time counts per news ID.
    hub.AddNewsInterest("CNA");
    hub.AddNewsInterest("CNA");
    EXPECT_EQ(1, hub.HasKeyInterest("CNA"));
    EXPECT_EQ(0, hub.HasKeyInterest("RTR"));
    hub.RemoveNewsInterest("CNA");
    EXPECT_EQ(1, hub.HasKeyInterest("CNA"));
    hub.RemoveNewsInterest("CNA");
    EXPECT_EQ(0, hub.HasKeyInterest("CNA"));
    EXPECT_FALSE(hub.GetNewsInterest("CNA", rt, hist));
    hub.RemoveNewsInterest("CNA");
    EXPECT_EQ(0, hub.HasKeyInterest("CNA"));
}

TEST_F(NotifyHubTest, InProcessCookiesAreTableIdsOfTheirOwnList)
{
    auto a = NewSink(&m_journal, "A");
    auto b = NewSink(&m_journal, "B");
    long ca = m_hub->AddSink(a.Get(), 1);
    long cb = m_hub->AddSink(b.Get(), 1);
    EXPECT_NE(0, ca);
    EXPECT_NE(0, cb);
    EXPECT_NE(ca, cb);
    // The cookie is a table id and not the sink's interface pointer cast to a number.
    EXPECT_NE((long)(INT_PTR)static_cast<IKNNotify*>(a.Get()), ca);
    // A null sink is refused with cookie 0 in both lists, which makes 0 usable as the "not
    // registered" value.
    EXPECT_EQ(0, m_hub->AddSink(nullptr, 1));
    EXPECT_EQ(0, m_hub->AddSink(nullptr, 0));
    EXPECT_EQ(2, m_hub->GetSinkCount(1));

    // A cookie has meaning only together with its list, given by the second argument. The same
    // number passed for the other list leaves the in-process sinks untouched.
    m_hub->RemoveSink(ca, 0);               // the other list: nothing happens
    m_hub->RemoveSink(12345, 1);            // unknown cookie: nothing happens
    EXPECT_EQ(2, m_hub->GetSinkCount(1));
    m_hub->RemoveSink(ca, 1);
    EXPECT_EQ(1, m_hub->GetSinkCount(1));

    m_hub->OnSystemStatus(3);
    auto calls = m_journal.Calls("OnSystemStatus");
    ASSERT_EQ(1u, calls.size());
    EXPECT_EQ("B", calls[0].sink);
    EXPECT_EQ(3, calls[0].a);
}

TEST_F(NotifyHubTest, EventIdsAndTickListTranslation)
{
    EXPECT_EQ(CString("2330.X"), m_hub->MakeEventID("2330", 7));
    EXPECT_EQ(CString("2330."), m_hub->MakeEventID("2330", 5));
    // The history provider turns "2330" into type 3 and real-time ID "2330R", the real-time
    // provider finds the item for these, and the item maps list 2 to 10 + 2 = 12. An unknown list
    // or an unknown symbol yields -1.
    EXPECT_EQ(12, m_hub->TranslateTickList("2330", 1, 2));
    EXPECT_EQ(CString("1,3,2330R,1"), m_rt.m_lastItem);
    EXPECT_EQ(-1, m_hub->TranslateTickList("2330", 1, 9));
    EXPECT_EQ(-1, m_hub->TranslateTickList("9999", 1, 1));
}

// Which events pass the interest filter, by kind of interest held.
TEST_F(NotifyHubTest, EventsReachOnlyInterestedSinks)
{
    auto sink = NewSink(&m_journal, "S");
    m_hub->AddSink(sink.Get(), 1);
    const INT16 ticks[2] = {11, 12};
    const INT32 idx[2] = {5, 6};
    const BYTE rec[44] = {1, 2, 3};

    struct Source
    {
        const char* name;
        // Name of the sink method expected in the journal. It can differ from the event fired:
        // OnSymbolChange, for instance, arrives as OnSymbolChange2.
        const char* raised;
        int flag;                  // interest kind that lets it through; -1: news
        std::function<void(NotifyHubTest*)> fire;
    };
    // Some lambdas capture the arrays above by reference, so the table must not outlive this test
    // body.
    std::vector<Source> sources = {
        {"rt OnSunrise", "OnSunrise", 1, [](NotifyHubTest* t) { t->RT()->OnSunrise("2330", 1, 4); }},
        {"rt OnSymbolChange", "OnSymbolChange2", 1, [&](NotifyHubTest* t) { t->RT()->OnSymbolChange("2330", 1, 2, ticks, idx, 1); }},
        {"rt OnTickChange", "OnTickChange2", 1, [&](NotifyHubTest* t) { t->RT()->OnTickChange("2330", 1, 2, ticks, idx, rec); }},
        {"rt OnTickListChange", "OnSymbolTickListChange", 1, [](NotifyHubTest* t) { t->RT()->OnSymbolTickListChange("2330", 1, 1, 0, 9); }},
        {"rt OnFixPageChange", "OnSymbolFixPageChange", 1, [](NotifyHubTest* t) { t->RT()->OnSymbolFixPageChange("2330", 1, 0, "4,8"); }},
        {"rt OnTickArrayChange", "OnTickArrayChange2", 1, [&](NotifyHubTest* t) { t->RT()->OnTickArrayChange("2330", 1, 2, ticks, idx); }},
        {"db OnDBDataChange", "OnDBDataChange", 0, [](NotifyHubTest* t) { t->DB()->OnDBDataChange("2330", 1, 2); }},
        {"db OnTADataChange", "OnTADataChange", 0, [](NotifyHubTest* t) { t->DB()->OnTADataChange("2330", 1, 3, 4, 20261213, 1, "p"); }},
        {"db OnHistDataChange", "OnHistDataChange", 0, [](NotifyHubTest* t) { t->DB()->OnHistDataChange("2330", 1, 4, 20261213, 0); }},
        {"rt OnNewsSunrise", "OnNewsSunrise", -1, [](NotifyHubTest* t) { t->RT()->OnNewsSunrise("CNA", "20261213"); }},
        {"rt OnNewsTick", "OnNewsTick", -1, [](NotifyHubTest* t) { t->RT()->OnNewsTick("CNA", "20261213", 3); }},
        {"rt OnNewsTickList", "OnNewsTickList", -1, [](NotifyHubTest* t) { t->RT()->OnNewsTickList("CNA", "20261213", 0, 3); }},
        {"rt OnNewsDetail", "OnNewsDetail", -1, [](NotifyHubTest* t) { t->RT()->OnNewsDetail("CNA", "20261213", 2); }},
        {"db OnNewsTick", "OnNewsTick", -1, [](NotifyHubTest* t) { t->DB()->OnNewsTick("CNA", "20261213", 3L); }},
        {"db OnNewsTickList", "OnNewsTickList", -1, [](NotifyHubTest* t) { t->DB()->OnNewsTickList("CNA", "20261213", 0L, 3L); }},
        {"db OnNewsDetail", "OnNewsDetail", -1, [](NotifyHubTest* t) { t->DB()->OnNewsDetail("CNA", "20261213", 2L); }},
    };
    enum Held { None, History, RealTime, News };
    // One kind of interest is held per round and released at its end, so rounds do not mix. Of the
    // 16 events, none pass without interest, 3 pass with history interest, 6 with real-time
    // interest and 7 with news interest.
    for (Held held : {None, History, RealTime, News}) {
        if (held == History) m_hub->AddInterest("2330", 1, 0);
        if (held == RealTime) m_hub->AddInterest("2330", 1, 1);
        if (held == News) m_hub->AddNewsInterest("CNA");
        for (const Source& s : sources) {
            m_journal.Clear();
            s.fire(this);
            const bool expected = (s.flag == 0 && held == History) || (s.flag == 1 && held == RealTime) ||
                                  (s.flag == -1 && held == News);
            auto calls = m_journal.Calls();
            // ASSERT rather than EXPECT, since calls[0] is read next and must exist.
            ASSERT_EQ(expected ? 1u : 0u, calls.size()) << s.name << " with interest " << held;
            if (expected) {
                EXPECT_EQ(s.raised, calls[0].method) << s.name;
                if (s.flag >= 0) EXPECT_EQ("2330.TW", calls[0].id) << s.name;
                else EXPECT_EQ("CNA", calls[0].id) << s.name;
            }
        }
        if (held == History) m_hub->RemoveInterest("2330", 1, 0);
        if (held == RealTime) m_hub->RemoveInterest("2330", 1, 1);
        if (held == News) m_hub->RemoveNewsInterest("CNA");
    }
    // Sunrise reached the history provider only while there was real-time interest.
    ASSERT_EQ(1u, m_db.m_sunrise.size());
    EXPECT_EQ("2330,1,4", m_db.m_sunrise[0]);
}

TEST_F(NotifyHubTest, ArgumentsOfTheArrayAndRecordEvents)
{
    auto sink = NewSink(&m_journal, "S");
    m_hub->AddSink(sink.Get(), 1);
    m_hub->AddInterest("2330", 1, 1);

    INT16 ticks[20];
    INT32 idx[20];
    for (int i = 0; i < 20; ++i) {
        ticks[i] = (INT16)(100 + i);
        idx[i] = 1000 + i;
    }
    BYTE rec[44];
    for (int i = 0; i < 44; ++i) rec[i] = (BYTE)(i + 1);

    RT()->OnSymbolChange("2330", 1, 3, ticks, idx, 1);
    RT()->OnTickArrayChange("2330", 1, 20, ticks, idx);   // more than the provider's 16
    RT()->OnTickChange("2330", 1, 1, ticks, idx, rec);
    // A null record still reaches the sink as 44 bytes, all zero, so the sink receives an array of
    // the same size either way.
    RT()->OnTickChange("2330", 1, 1, ticks, idx, nullptr);
    RT()->OnSymbolTickListChange("2330", 1, 2, 5, 40);
    // Without this interest the next event would be filtered out and the -1 for an unknown symbol
    // could not be observed.
    m_hub->AddInterest("1101", 1, 1);
    RT()->OnSymbolTickListChange("1101", 1, 1, 0, 1);    // symbol unknown to the history provider
    // Only the address of this variable matters. The sink receives a 4-byte id in place of the
    // pointer, and IdOf and Find translate between the two.
    int workerObject = 0;
    RT()->OnBackProcStatus(10, 4, &workerObject, 0);

    auto sym = m_journal.Calls("OnSymbolChange2");
    ASSERT_EQ(1u, sym.size());
    EXPECT_EQ(3, sym[0].b);
    EXPECT_EQ((std::vector<short>{100, 101, 102}), sym[0].ticks);
    EXPECT_EQ((std::vector<long>{1000, 1001, 1002}), sym[0].indexes);
    EXPECT_EQ(1, sym[0].c);

    auto arr = m_journal.Calls("OnTickArrayChange2");
    ASSERT_EQ(1u, arr.size());
    EXPECT_EQ(16, arr[0].b);
    EXPECT_EQ(16u, arr[0].ticks.size());

    auto tick = m_journal.Calls("OnTickChange2");
    ASSERT_EQ(2u, tick.size());
    EXPECT_EQ(std::vector<BYTE>(rec, rec + 44), tick[0].bytes);
    EXPECT_EQ(std::vector<BYTE>(44, 0), tick[1].bytes);

    auto list = m_journal.Calls("OnSymbolTickListChange");
    ASSERT_EQ(2u, list.size());
    EXPECT_EQ(12, list[0].b);
    EXPECT_EQ(5, list[0].c);
    EXPECT_EQ(40, list[0].d);
    EXPECT_EQ("1101.TW", list[1].id);
    // The tick list could not be translated because the symbol is unknown, but the event is
    // delivered all the same. Its ID is complete because the "TW" suffix depends on the exchange
    // alone.
    EXPECT_EQ(-1, list[1].b);

    auto back = m_journal.Calls("OnBackProcStatus");
    ASSERT_EQ(1u, back.size());
    ASSERT_EQ(4u, back[0].bytes.size());
    UINT32 id = 0;
    memcpy(&id, back[0].bytes.data(), 4);
    EXPECT_NE(0u, id);
    EXPECT_EQ(id, CBackProcWorkerIds::IdOf(&workerObject));
    EXPECT_EQ(&workerObject, CBackProcWorkerIds::Find(id));

    // The exchange notice goes to the real-time provider, not to the sinks.
    m_journal.Clear();
    DB()->OnExchangeNotice(6);
    EXPECT_EQ(std::vector<int>{6}, m_rt.m_reset);
    EXPECT_TRUE(m_journal.Calls().empty());
}

TEST_F(NotifyHubTest, RemoteSinksLastRegisteredFirstThenInProcessSinks)
{
    auto c = NewSink(&m_journal, "C");
    {
        // The inner block ends both apartments before the final count. Each destructor waits for
        // its thread, which removes the sink on its way out, so the remote list is expected to be
        // empty afterwards.
        CApartmentSink a(m_hub.get(), &m_journal, "A");
        CApartmentSink b(m_hub.get(), &m_journal, "B");
        ASSERT_NE(0, a.Cookie());
        ASSERT_NE(0, b.Cookie());
        // C is registered after both remote sinks and is still called last, so the remote list is
        // served before the in-process list whatever the order of registration.
        long cc = m_hub->AddSink(c.Get(), 1);
        ASSERT_NE(0, cc);
        EXPECT_EQ(2, m_hub->GetSinkCount(0));

        m_hub->AddInterest("2330", 1, 1);
        const INT16 ticks[2] = {7, 8};
        const INT32 idx[2] = {9, 10};
        RT()->OnSymbolChange("2330", 1, 2, ticks, idx, 0);
        DB()->OnGroupChange(2, "G1");

        auto calls = m_journal.Calls();
        ASSERT_EQ(6u, calls.size());
        const char* order[] = {"B", "A", "C"};
        // Calls 0 to 2 belong to OnSymbolChange and 3 to 5 to OnGroupChange; i % 3 checks the same
        // B, A, C order for both.
        for (int i = 0; i < 6; ++i) EXPECT_EQ(order[i % 3], calls[i].sink) << i;
        EXPECT_EQ("2330.TW", calls[0].id);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ((std::vector<short>{7, 8}), calls[i].ticks) << calls[i].sink;
            EXPECT_EQ((std::vector<long>{9, 10}), calls[i].indexes) << calls[i].sink;
        }
        EXPECT_EQ("G1", calls[3].id);
        // Remote sinks run in their own apartment, the in-process one on the caller's thread.
        EXPECT_EQ(b.ThreadId(), calls[0].thread);
        EXPECT_EQ(a.ThreadId(), calls[1].thread);
        EXPECT_EQ(GetCurrentThreadId(), calls[2].thread);
    }
    EXPECT_EQ(0, m_hub->GetSinkCount(0));
}

TEST_F(NotifyHubTest, FailingRemoteSinkIsLoggedAndKeepsReceiving)
{
    ASSERT_NE(nullptr, m_hub->GetCallLog());
    CString file = CallLogFile();
    // Find returns 0 when the text is at the very start, so this checks that the path begins with
    // the log folder followed by "\Call".
    EXPECT_EQ(0, file.Find(CNotifyHub::GetLogFolder() + "\\Call"));
    // The log may already hold lines from earlier runs or tests; remembering its size limits the
    // comparison to what this test adds.
    std::streamoff start = FileSize(file);

    CApartmentSink bad(m_hub.get(), &m_journal, "Bad");
    ASSERT_NE(0, bad.Cookie());
    auto inBad = NewSink(&m_journal, "InBad");
    m_hub->AddSink(inBad.Get(), 1);
    bad.Sink()->m_result = E_FAIL;
    // The in-process sink fails as well but produces no log line. That is why the events below
    // leave three lines, all from the remote sink.
    inBad->m_result = E_UNEXPECTED;

    m_hub->AddInterest("2330", 1, 1);
    const INT16 ticks[1] = {1};
    const INT32 idx[1] = {1};
    RT()->OnSymbolChange("2330", 1, 1, ticks, idx, 0);
    RT()->OnTickChange("2330", 1, 1, ticks, idx, nullptr);
    DB()->OnDirectoryChange();                  // failures of this event are not logged
    DB()->OnRelogin("20261213", "090000");
    // Without interest nothing is called and nothing is logged.
    RT()->OnSymbolChange("1101", 1, 1, ticks, idx, 0);

    // Two events reach two sinks each, which makes four calls: a sink that failed the first event
    // is still called for the second.
    EXPECT_EQ(4u, m_journal.Calls("OnSymbolChange2").size() + m_journal.Calls("OnTickChange2").size());
    EXPECT_EQ(2u, m_journal.Calls("OnDirectoryChange").size());

    std::string text = ReadFileFrom(file, start);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(3u, lines.size()) << text;
    // E_FAIL is 0x80004005, or -2147467259 as a signed number. The tick event logs it in
    // hexadecimal with the event ID, the others in decimal, and a failed OnRelogin appears under
    // the name OnIDChange.
    const char* expected[] = {"] - OnSymbolChange Error=-2147467259\r",
                              "] - OnTickChange Error=80004005, ID=2330.TW \r",
                              "] - OnIDChange Error=-2147467259\r"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_GE(lines[i].size(), 11u);
        EXPECT_EQ('[', lines[i][0]);
        EXPECT_EQ(':', lines[i][3]);
        EXPECT_EQ(':', lines[i][6]);
        // Nine characters, "[" and a time such as "09:00:00", are skipped because they vary; the
        // rest is compared exactly. The size check above keeps substr within the line.
        EXPECT_EQ(expected[i], lines[i].substr(9)) << lines[i];
    }
}

TEST_F(NotifyHubTest, SinkThatThrowsEndsOnlyThatEvent)
{
    auto first = NewSink(&m_journal, "First");
    auto thrower = NewSink(&m_journal, "Thrower");
    auto last = NewSink(&m_journal, "Last");
    m_hub->AddSink(first.Get(), 1);
    long ct = m_hub->AddSink(thrower.Get(), 1);
    m_hub->AddSink(last.Get(), 1);
    // The sink throws after it has been journaled, so its own call is counted. The exception ends
    // the round before Last is reached and does not propagate to the code that raised the event.
    thrower->m_throw = true;
    m_hub->OnServerTime(20261213, 93000);
    auto calls = m_journal.Calls();
    ASSERT_EQ(2u, calls.size());
    EXPECT_EQ("First", calls[0].sink);
    EXPECT_EQ("Thrower", calls[1].sink);

    thrower->m_throw = false;
    m_journal.Clear();
    m_hub->OnServerTime(20261213, 93001);
    EXPECT_EQ(3u, m_journal.Calls().size());
    // The reader hold was given back: a writer gets in at once.
    DWORD t0 = GetTickCount();
    m_hub->RemoveSink(ct, 1);
    EXPECT_LT(GetTickCount() - t0, 1000u);
    EXPECT_EQ(2, m_hub->GetSinkCount(1));
}

TEST_F(NotifyHubTest, RemovalWaitsForTheRunningRound)
{
    auto slow = NewSink(&m_journal, "Slow");
    long cookie = m_hub->AddSink(slow.Get(), 1);
    slow->m_entered = CreateEventA(nullptr, FALSE, FALSE, nullptr);
    slow->m_release = CreateEventA(nullptr, FALSE, FALSE, nullptr);

    std::thread provider([&] { m_hub->OnSpreadTableChange(); });
    // The sink signals from inside its call, so from here on the delivery is known to be in
    // progress and the removal started below must wait for it.
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(slow->m_entered, 5000));
    std::atomic<bool> removed(false);
    std::thread client([&] {
        m_hub->RemoveSink(cookie, 1);
        removed = true;
    });
    // Gives the client thread time to get into RemoveSink; a removal that did not wait would have
    // set the flag by now.
    Sleep(400);
    EXPECT_FALSE(removed.load());        // still inside the delivery
    SetEvent(slow->m_release);
    provider.join();
    client.join();
    EXPECT_TRUE(removed.load());
    EXPECT_EQ(0, m_hub->GetSinkCount(1));
    CloseHandle(slow->m_entered);
    CloseHandle(slow->m_release);
    slow->m_entered = slow->m_release = nullptr;

    m_journal.Clear();
    m_hub->OnSpreadTableChange();
    EXPECT_TRUE(m_journal.Calls().empty());
}

// A sink's own apartment removes it while a delivery waits to enter that apartment.
TEST_F(NotifyHubTest, ApartmentRemovesItsSinkDuringADeliveryToIt)
{
    CApartmentSink remote(m_hub.get(), &m_journal, "Remote");
    ASSERT_NE(0, remote.Cookie());
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE removed = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE callWaiting = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    // The order of the two posts matters: the apartment blocks first, with the removal request
    // queued behind it. The delivery started below then queues up after both.
    remote.Block(release, callWaiting);
    remote.RemoveFromApartment(removed);
    std::atomic<bool> delivered(false);
    std::thread provider([&] {
        m_hub->OnExchangeChange(3);
        delivered = true;
    });
    // The delivery now waits for the blocked apartment.
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(callWaiting, 60000));
    EXPECT_FALSE(delivered.load());
    SetEvent(release);
    // After release the apartment handles the removal first, while the provider is still waiting
    // for its call to enter that apartment. Removal has to let that call in while it waits for the
    // round; otherwise each side would wait for the other.
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(removed, 5000));   // else the delivery never ends
    provider.join();
    EXPECT_TRUE(delivered.load());
    EXPECT_EQ(0, m_hub->GetSinkCount(0));
    // The removal did not cancel the pending delivery: the sink received the event exactly once.
    ASSERT_EQ(1u, m_journal.Calls("OnExchangeChange").size());
    CloseHandle(release);
    CloseHandle(removed);
    CloseHandle(callWaiting);
}

TEST_F(NotifyHubTest, RegistrationWhileEventsFlow)
{
    auto steady = NewSink(&m_journal, "Steady");
    m_hub->AddSink(steady.Get(), 1);
    std::atomic<bool> stop(false);
    std::atomic<int> fired(0);
    std::vector<std::thread> providers;
    for (int t = 0; t < 3; ++t) {
        providers.emplace_back([&] {
            while (!stop) {
                m_hub->OnExchangeChange(5);
                // Counted after the delivery returns, so once the providers are joined the number
                // equals the completed events and can be compared with the steady sink's calls.
                ++fired;
            }
        });
    }
    // Events flow before the sinks come and go, and again after (a loaded machine may start the
    // providers late: wait for their events, not for time).
    auto waitForEvents = [&](int nAfter) {
        // Returns as soon as the count exceeds nAfter. The 30000 sleeps of at least 1 ms are only
        // an upper limit for providers that make no progress.
        for (int i = 0; i < 30000 && fired.load() <= nAfter; ++i)
            Sleep(1);
        return fired.load() > nAfter;
    };
    // Kept in a variable and checked after the providers have been stopped and joined.
    const bool bFlowing = waitForEvents(0);
    CApartmentSink remote(m_hub.get(), &m_journal, "Remote");
    ASSERT_NE(0, remote.Cookie());
    for (int i = 0; i < 10; ++i) {
        auto s = NewSink(&m_journal, "Churn");
        long c = m_hub->AddSink(s.Get(), 1);
        ASSERT_NE(0, c);
        m_hub->RemoveSink(c, 1);
    }
    // The current count is the baseline, so this needs at least one event completed after the
    // sinks came and went.
    const bool bStillFlowing = waitForEvents(fired.load());
    stop = true;
    for (auto& t : providers) t.join();
    EXPECT_TRUE(bFlowing);
    EXPECT_TRUE(bStillFlowing);
    // Steady is the one left in the in-process list; the remote sink is still registered but
    // counts in the other list.
    EXPECT_EQ(1, m_hub->GetSinkCount(1));
    size_t steadyCalls = 0;
    for (const CHubCall& c : m_journal.Calls()) steadyCalls += c.sink == "Steady";
    EXPECT_EQ((size_t)fired.load(), steadyCalls);    // no event lost for a sink that stayed
}

TEST_F(NotifyHubTest, KeepAliveTicksWithoutData)
{
    // The fixture's hub was initialized with the default interval, so it is replaced by one
    // created after the shorter interval is set.
    m_hub.reset();
    CNotifyHub::SetAliveInterval(150);
    m_hub.reset(new CNotifyHub);
    m_hub->SetProviders(&m_db, &m_rt);
    // Taken before Init starts the timer, so the elapsed time below covers the timer's whole life
    // and the upper bound on ticks holds.
    const DWORD start = GetTickCount();
    ASSERT_EQ(1, m_hub->Init());
    ASSERT_NE(nullptr, m_hub->GetTimer());
    EXPECT_EQ(150u, m_hub->GetTimer()->GetPeriod());
    CPeriodicThread* timer = m_hub->GetTimer();
    EXPECT_EQ(1, m_hub->Init());          // once per hub: no second timer
    EXPECT_EQ(timer, m_hub->GetTimer());
    auto sink = NewSink(&m_journal, "S");
    m_hub->AddSink(sink.Get(), 1);
    // Ticks come without data (a bound only a timer that stopped reaches) ...
    EXPECT_TRUE(m_journal.WaitCalls("OnAlive", 3, 60000));
    // ... and no faster than the period: each waits a whole period (less the clock's
    // granularity) after the one before, from the timer's start.
    size_t n = m_journal.Calls("OnAlive").size();
    const DWORD elapsed = GetTickCount() - start;
    // Allows 16 ms of clock granularity per tick: with 3 ticks, at least 3 * 134 = 402 ms must
    // have passed. The ticks are counted before the time is read, so a tick arriving in between
    // cannot break the bound.
    EXPECT_LE(n * (150 - 16), (size_t)elapsed);
    m_hub.reset();                        // stops and joins the timer
    size_t after = m_journal.Calls("OnAlive").size();
    // Longer than two periods of 150 ms, so a timer that was still running would add a tick here.
    Sleep(400);
    EXPECT_EQ(after, m_journal.Calls("OnAlive").size());

    CNotifyHub::SetAliveInterval(0);
    EXPECT_EQ((DWORD)CNotifyHub::DefaultAliveInterval, CNotifyHub::GetAliveInterval());
}
