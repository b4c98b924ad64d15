// KNProxy.dll against an in-process stand-in of the market-data object: connection, the sink's
// records and messages, the ring, and the data functions' handling of results and buffers.
#include "FakeApplication.h"
#include "KNProxyApi.h"
#include "ObjectInProcess.h"
#include "TestProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
const char* const kProgId = "KNProxyTest.FakeApp";
// Passed to KNSInit and expected back, as wide text, wherever a data call is given an empty or
// null application id.
const char* const kAppId = "TestApp";

// One posted notification: the event code came in wParam and the ring slot in lParam. The payload
// is not part of the message and has to be fetched with Read.
struct CMsg
{
    WPARAM code;
    LPARAM slot;
};
// Filled by WndProc while messages are dispatched, so an event shows here only after Pump has run.
std::vector<CMsg> g_msgs;

LRESULT CALLBACK WndProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == KN_NOTIFY_MESSAGE) {
        g_msgs.push_back({wParam, lParam});
        return 0;
    }
    // The other messages need the default handling; window creation itself sends some through
    // here.
    return DefWindowProcA(hWnd, msg, wParam, lParam);
}

// Empties this thread's message queue and returns without waiting. It has to run on the thread
// that created the window, since posted messages are queued there.
void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// The window is made once and shared by the tests, so the class is registered a single time.
// HWND_MESSAGE makes it a message-only window: it is not shown but still receives posted messages.
HWND MakeWindow()
{
    static HWND wnd = nullptr;
    if (wnd) return wnd;
    WNDCLASSA wc = {};
    wc.lpfnWndProc = WndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KNProxyTestWnd";
    RegisterClassA(&wc);
    wnd = CreateWindowA("KNProxyTestWnd", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
    return wnd;
}

// The result is a temporary that lives to the end of the full expression, which covers the sink
// call it is passed to. Do not keep its pointer longer.
CBstr W(const char* text)
{
    return CBstr::FromAnsi(text);
}

// A slot's payload and code as KNGetNotify gives them; untouched bytes stay 0xCD, code -1.
struct CSlot
{
    int code = -1;
    BYTE payload[KN_NOTIFY_PAYLOAD];
    CSlot() { memset(payload, 0xCD, sizeof(payload)); }
    INT32 Int(int off) const
    {
        INT32 v;
        // Copied with memcpy because a payload offset need not be aligned for the type read.
        memcpy(&v, payload + off, 4);
        return v;
    }
    INT16 Short(int off) const
    {
        INT16 v;
        memcpy(&v, payload + off, 2);
        return v;
    }
    // Reads up to the first zero byte, so it suits terminated fields only; Raw takes a fixed
    // number of bytes and serves fields that are padded or cut.
    std::string Text(int off) const { return std::string(reinterpret_cast<const char*>(payload + off)); }
    std::string Raw(int off, int n) const { return std::string(reinterpret_cast<const char*>(payload + off), n); }
};

CSlot Read(int slot)
{
    CSlot s;
    KNGetNotify(slot, s.payload, &s.code);
    return s;
}

// The sink's record for one event: the message that announced it and its slot's content.
CSlot Deliver(const std::function<void(IKNNotify*)>& raise, CMsg* msg = nullptr)
{
    // Leftover messages are removed first so that the count below belongs to this event alone. The
    // sink must be registered, since raise gets it straight from the state.
    g_msgs.clear();
    raise(Fake().sink);
    Pump();
    if (g_msgs.size() != 1) {
        ADD_FAILURE() << "messages: " << g_msgs.size();
        // The empty slot has code -1, so the caller's own checks fail as well instead of reading a
        // message that is not there.
        return CSlot();
    }
    if (msg) *msg = g_msgs[0];
    CSlot s = Read((int)g_msgs[0].slot);
    // Equal codes show that the slot still holds the announced event and has not been taken by a
    // later one.
    EXPECT_EQ((int)g_msgs[0].code, s.code);
    return s;
}

std::string ReadFile(const std::string& path)
{
    // Binary mode keeps the line ends as they are in the file, which the log test relies on when
    // it searches for \r\n. A file that cannot be opened gives an empty string.
    std::ifstream f(path, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

using TestSupport::BinDir;
} // namespace

TEST(KNProxyWithoutConnection, EveryFunctionGivesItsFailureValue)
{
    // Closes any connection that another test may have left, and at the same time checks that
    // closing without one is accepted.
    KNSFini();
    EXPECT_EQ(-1, KNGetServerDate());
    EXPECT_EQ(-1, KNGetServerTime());
    EXPECT_EQ(0, KNGetGroupTypeCount());
    EXPECT_EQ(0u, KNAddQuote("2330.TW", 0));
    EXPECT_EQ(0, KNAddInfoData(1));
    EXPECT_EQ(nullptr, KNGetSymbol("2330.TW"));
    // The pointer is a made-up marker that is compared and not followed: finding it unchanged
    // proves that a failed call leaves the caller's output alone.
    GroupInfo* groups = reinterpret_cast<GroupInfo*>(0x1234);
    int count = 99;
    EXPECT_EQ(0, KNGetSubGroup(1, "G", &groups, &count));
    EXPECT_EQ(reinterpret_cast<GroupInfo*>(0x1234), groups);
    EXPECT_EQ(99, count);
    IApplication* app = reinterpret_cast<IApplication*>(0x5678);
    KNSGetApplication(&app);
    EXPECT_EQ(reinterpret_cast<IApplication*>(0x5678), app);
    CSlot s = Read(0);
    EXPECT_EQ(-1, s.code);
    EXPECT_EQ(0xCD, s.payload[0]);
    char id[KN_MAX_TRADEID] = "x";
    EXPECT_EQ(0, KNGetTradeID("2330.TW", id));
    EXPECT_EQ(0, KNZM2EXID("A", nullptr, id));
    EXPECT_EQ(0, KNEX2ZMID(1, "A", id));
    // There is no value to check here; the call has only to return when no connection exists.
    KNCheckConnect();
}

TEST(KNProxyConnect, UnknownOrEmptyProgIdGivesZeroAndLeavesNoConnection)
{
    for (const char* progId : {"KNProxyTest.NoSuchClass", "", (const char*)nullptr}) {
        EXPECT_EQ(0, KNSInit(MakeWindow(), 1, kAppId, progId, 3)) << (progId ? progId : "(null)");
        EXPECT_EQ(-1, KNGetServerDate());
        // Closing is tried after the failed start too, and must leave the functions giving their
        // failure values.
        KNSFini();
        EXPECT_EQ(-1, KNGetServerDate());
    }
}

// Registers the class once for the suite but connects anew for each test, so each starts with
// fresh counters, a new sink and an empty ring. TearDown closes the connection before it pumps,
// which keeps late messages out of the next test.
class KNProxyInProc : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_registered = RegisterFakeApplication(kProgId); }
    static void TearDownTestSuite() { RevokeFakeApplication(); }
    void SetUp() override
    {
        ASSERT_TRUE(s_registered);
        // The reset has to come before KNSInit. Once connected, the state holds a reference to the
        // sink, and the assignment would overwrite that pointer without releasing it.
        Fake() = CFakeState();
        ASSERT_EQ(1, KNSInit(MakeWindow(), 1, kAppId, kProgId, 3));
        ASSERT_NE(nullptr, Fake().sink);
        Pump();
        g_msgs.clear();
    }
    void TearDown() override
    {
        KNSFini();
        Pump();
        g_msgs.clear();
    }
    static bool s_registered;
};
bool KNProxyInProc::s_registered = false;

TEST_F(KNProxyInProc, SinkIsRegisteredInProcessAndWithdrawnAtFini)
{
    EXPECT_EQ(1, Fake().added);
    const LONG cookie = Fake().cookie;
    IApplication* app = nullptr;
    KNSGetApplication(&app);
    ASSERT_NE(nullptr, app);
    // The pointer was handed out with a reference of its own, which is given back here so that
    // KNSFini is not left with an extra one.
    app->Release();
    // A working connection is not replaced by a second start.
    EXPECT_EQ(0, KNSInit(MakeWindow(), 1, kAppId, kProgId, 3));
    // The date still arrives after the refused second start, so the first connection has stayed in
    // use.
    EXPECT_EQ(20261213, KNGetServerDate());
    KNSFini();
    EXPECT_EQ(1, Fake().removed);
    EXPECT_EQ(cookie, Fake().removedCookie);
    EXPECT_EQ(nullptr, Fake().sink);
    EXPECT_EQ(-1, KNGetServerDate());
}

TEST_F(KNProxyInProc, EventsFillSlotsInOrderAndPostTheirCode)
{
    CMsg m;
    CSlot s = Deliver([](IKNNotify* k) { k->OnSystemStatus(7); }, &m);
    EXPECT_EQ(KNN_SYSTEMSTATUS, (int)m.code);
    EXPECT_EQ(0, (int)m.slot);
    EXPECT_EQ(7, s.Int(0));
    s = Deliver([](IKNNotify* k) { k->OnExchangeChange(5); }, &m);
    EXPECT_EQ(KNN_EXCHANGECHANGE, (int)m.code);
    EXPECT_EQ(1, (int)m.slot);
    EXPECT_EQ(5, s.Short(0));
    EXPECT_EQ(0xCD, s.payload[2]); // only the payload length is copied
}

TEST_F(KNProxyInProc, AliveChangesNoSlotAndPostsNothing)
{
    Fake().sink->OnAlive();
    Pump();
    EXPECT_TRUE(g_msgs.empty());
    // Code 0 marks a valid slot that has not been filled, as opposed to the -1 that stays when the
    // slot number is out of range.
    EXPECT_EQ(0, Read(0).code);
}

TEST_F(KNProxyInProc, EventsWithoutPayloadStillGiveTheirCode)
{
    struct
    {
        int code;
        std::function<void(IKNNotify*)> raise;
    } cases[] = {
        {KNN_DIRECTORYCHANGE, [](IKNNotify* k) { k->OnDirectoryChange(); }},
        {KNN_SPREADTABLECHANGE, [](IKNNotify* k) { k->OnSpreadTableChange(); }},
        {KNN_NEWSCATEGORYCHANGE, [](IKNNotify* k) { k->OnNewsCategoryChange(); }},
    };
    for (auto& c : cases) {
        CSlot s = Deliver(c.raise);
        EXPECT_EQ(c.code, s.code);
        // Without a payload nothing is copied, so the buffer keeps its fill although the code is
        // delivered.
        EXPECT_EQ(0xCD, s.payload[0]);
    }
}

TEST_F(KNProxyInProc, PayloadLayouts)
{
    // Each case raises one event and checks the bytes at fixed offsets. The symbol records share a
    // layout: the id takes 16 bytes, the count is at 16, sixteen 2-byte tick ids run from 20 to 51
    // and sixteen 4-byte indexes from 52 to 115. What follows begins at 116.
    struct
    {
        const char* name;
        int code;
        std::function<void(IKNNotify*)> raise;
        std::function<void(const CSlot&)> check;
    } cases[] = {
        {"symbol change, arrays", KNN_SYMBOLCHANGE,
         [](IKNNotify* k) {
             short ticks[2] = {3, 9};
             LONG idx[2] = {100, 200};
             k->OnSymbolChange2(W("2330.TW"), 1, 2, ticks, idx, 1);
         },
         [](const CSlot& s) {
             EXPECT_EQ("2330.TW", s.Text(0));
             EXPECT_EQ(2, s.Int(16));
             EXPECT_EQ(3, s.Short(20));
             EXPECT_EQ(9, s.Short(22));
             EXPECT_EQ(100, s.Int(52));
             EXPECT_EQ(200, s.Int(56));
             EXPECT_EQ(1, s.Int(116));
             // The record ends after the 4-byte value at 116, so byte 120 is the first one not
             // copied.
             EXPECT_EQ(0xCD, s.payload[120]);
         }},
        {"symbol change, lists of different lengths", KNN_SYMBOLCHANGE,
         [](IKNNotify* k) { k->OnSymbolChange(W("2330.TW"), 1, 3, W("1,2,3"), W("5,6"), 0); },
         [](const CSlot& s) {
             // Three tick ids against two indexes cannot be paired, so the record carries none at
             // all rather than a partial list.
             EXPECT_EQ(0, s.Int(16));
             EXPECT_EQ(0, s.Short(20));
             EXPECT_EQ(0, s.Int(52));
         }},
        {"symbol change, empty pieces dropped", KNN_SYMBOLCHANGE,
         [](IKNNotify* k) { k->OnSymbolChange(W("A.TW"), 1, 3, W("1,,2,3"), W("5,6,7,"), 0); },
         [](const CSlot& s) {
             // Dropping the empty pieces leaves three entries in both lists, so they pair up. The
             // third tick id is at 20 + 2 * 2 = 24 and the third index at 52 + 2 * 4 = 60.
             EXPECT_EQ(3, s.Int(16));
             EXPECT_EQ(3, s.Short(24));
             EXPECT_EQ(7, s.Int(60));
         }},
        {"symbol change, more ticks than fit", KNN_SYMBOLCHANGE,
         [](IKNNotify* k) {
             // One more than the sixteen places. The expected count is 0, so a list that is too
             // long is dropped and not cut to sixteen.
             short ticks[17] = {};
             LONG idx[17] = {};
             k->OnSymbolChange2(W("A.TW"), 1, 17, ticks, idx, 0);
         },
         [](const CSlot& s) { EXPECT_EQ(0, s.Int(16)); }},
        {"tick change carries the tick record", KNN_TICKCHANGE,
         [](IKNNotify* k) {
             BYTE tick[44];
             // The bytes run from 1 to 44, so both ends can be checked: 116 holds 1 and 116 + 43 =
             // 159 holds 44.
             for (int i = 0; i < 44; ++i) tick[i] = (BYTE)(i + 1);
             CVariant v;
             ComBytesToVariant(tick, sizeof(tick), v.Get());
             short t = 1;
             LONG c = 5;
             k->OnTickChange2(W("A.TW"), 1, 1, &t, &c, *v.Get());
         },
         [](const CSlot& s) {
             EXPECT_EQ(1, s.Int(16));
             EXPECT_EQ(1, s.payload[116]);
             EXPECT_EQ(44, s.payload[159]);
         }},
        {"oversized tick record is cut", KNN_TICKCHANGE,
         [](IKNNotify* k) {
             std::vector<BYTE> tick(300, 0xAB);
             CVariant v;
             ComBytesToVariant(tick.data(), tick.size(), v.Get());
             k->OnTickChange(W("A.TW"), 1, 0, W(""), W(""), *v.Get());
         },
         [](const CSlot& s) {
             EXPECT_EQ(0xAB, s.payload[159]);
             // Only 44 of the 300 bytes fit; byte 160 lies behind the record and keeps its fill.
             EXPECT_EQ(0xCD, s.payload[160]);
         }},
        {"tick array change", KNN_TICKARRAYCHANGE,
         [](IKNNotify* k) { k->OnTickArrayChange(W("A.TW"), 1, 1, W("4"), W("8")); },
         [](const CSlot& s) {
             EXPECT_EQ(1, s.Int(16));
             // This event brings no tick record, so the 44 bytes reserved for it are zero.
             EXPECT_EQ(0, s.payload[116]);
             EXPECT_EQ(0, s.payload[159]);
         }},
        {"fix page offset of 127 characters", KNN_SYMBOLFIXPAGECHANGE,
         [](IKNNotify* k) { k->OnSymbolFixPageChange(W("A.TW"), 1, 2, W(std::string(127, 'o').c_str())); },
         [](const CSlot& s) {
             EXPECT_EQ(2, s.Short(16));
             // With its terminating zero this text fills 128 bytes exactly. The next case is one
             // character longer and arrives as empty text, not as a cut one.
             EXPECT_EQ(std::string(127, 'o'), s.Text(18));
         }},
        {"fix page offset of 128 characters", KNN_SYMBOLFIXPAGECHANGE,
         [](IKNNotify* k) { k->OnSymbolFixPageChange(W("A.TW"), 1, 2, W(std::string(128, 'o').c_str())); },
         [](const CSlot& s) { EXPECT_EQ("", s.Text(18)); }},
        {"exchange symbols: twelve ids", KNN_EXCHANGESYMBOLCHANGE,
         [](IKNNotify* k) {
             k->OnExchangeSymbolChange(W("I0,I1,I2,I3,I4,I5,,I6,I7,I8,I9,I10,I11"), 4, 1);
         },
         [](const CSlot& s) {
             // The text has thirteen pieces, one of them empty, hence twelve ids. They lie 15
             // bytes apart and are padded with blanks: I9 starts at 4 + 9 * 15 = 139. Ten ids fill
             // the area up to 153 and byte 154 is zero, so a reader must not take the count as the
             // number of ids present.
             EXPECT_EQ(12, s.Int(0));
             EXPECT_EQ(std::string("I0") + std::string(13, ' '), s.Raw(4, 15));
             EXPECT_EQ(std::string("I9") + std::string(13, ' '), s.Raw(4 + 135, 15));
             EXPECT_EQ(0, s.payload[154]);
             EXPECT_EQ(4, s.Short(156));
             EXPECT_EQ(1, s.Int(160));
         }},
        {"id change keeps five pairs", KNN_IDCHANGE,
         [](IKNNotify* k) { k->OnIDChange(7, W("N1,N2,N3,N4,N5,N6,N7"), W("O1,O2,O3,O4,O5,O6,O7")); },
         [](const CSlot& s) {
             // Seven pairs come in and five are kept. Fields are 16 bytes wide: the new ids start
             // at 4, the old ones at 4 + 5 * 16 = 84, and the fifth of either list lies 64 bytes
             // further on.
             EXPECT_EQ(5, s.Int(0));
             EXPECT_EQ("N1", s.Text(4));
             EXPECT_EQ("N5", s.Text(4 + 64));
             EXPECT_EQ("O5", s.Text(84 + 64));
         }},
        {"long symbol id is cut inside its field", KNN_SUNRISE,
         [](IKNNotify* k) { k->OnSunrise(W("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), 1); },
         [](const CSlot& s) {
             // Fifteen characters and the terminating zero fill the 16-byte field. The record ends
             // there, so the next byte is untouched.
             EXPECT_EQ("ABCDEFGHIJKLMNO", s.Text(0));
             EXPECT_EQ(0xCD, s.payload[16]);
         }},
        {"null text arrives empty", KNN_GROUPCHANGE,
         [](IKNNotify* k) { k->OnGroupChange(3, nullptr); },
         [](const CSlot& s) {
             EXPECT_EQ(3, s.Short(0));
             EXPECT_EQ("", s.Text(2));
         }},
        {"TA data parameter: first 20 bytes", KNN_TADATACHANGE,
         [](IKNNotify* k) { k->OnTADataChange(W("A.TW"), 1, 2, 3, 20261213, 1, W("0123456789ABCDEFGHIJKLMN")); },
         [](const CSlot& s) {
             EXPECT_EQ(2, s.Short(16));
             EXPECT_EQ(3, s.Short(18));
             EXPECT_EQ(20261213, s.Int(20));
             EXPECT_EQ("0123456789ABCDEFGHIJ", s.Raw(28, 20));
             // The parameter starts at 28 and is cut to 20 bytes; the zero at 48 ends it.
             EXPECT_EQ(0, s.payload[48]);
         }},
        {"relogin date and time", KNN_RELOGIN,
         [](IKNNotify* k) { k->OnRelogin(W("2026121399"), W("0930001")); },
         [](const CSlot& s) {
             // The date is cut to eight characters and the time to six. Each is followed by a
             // zero, at 8 and 15, so the time starts at 9.
             EXPECT_EQ("20261213", s.Raw(0, 8));
             EXPECT_EQ(0, s.payload[8]);
             EXPECT_EQ("093000", s.Raw(9, 6));
             EXPECT_EQ(0, s.payload[15]);
         }},
        {"news tick", KNN_NEWSTICK, [](IKNNotify* k) { k->OnNewsTick(W("CNA"), W("20261213"), 42); },
         [](const CSlot& s) {
             EXPECT_EQ("CNA", s.Text(0));
             EXPECT_EQ("20261213", s.Text(5));
             EXPECT_EQ(42, s.Int(16));
         }},
        {"html data texts", KNN_HTMLDATACHANGE,
         [](IKNNotify* k) { k->OnHtmlDataChange(W("A.TW"), W("T"), W(std::string(300, 'p').c_str())); },
         [](const CSlot& s) {
             EXPECT_EQ("T", s.Text(16));
             // The last text starts at 33 and is cut from 300 characters to 256.
             EXPECT_EQ(std::string(256, 'p'), s.Text(33));
         }},
        {"background status carries the worker id", KNN_BACKPROCSTATUS,
         [](IKNNotify* k) {
             BYTE worker[4] = {1, 2, 3, 4};
             CVariant v;
             ComBytesToVariant(worker, 4, v.Get());
             k->OnBackProcStatus(10, 3, *v.Get(), 0);
         },
         [](const CSlot& s) {
             EXPECT_EQ(10, s.Int(0));
             EXPECT_EQ(3, s.Int(4));
             // The bytes 1, 2, 3, 4 read as a little-endian integer give 0x04030201.
             EXPECT_EQ(0x04030201, s.Int(8));
         }},
        {"server time", KNN_SERVERTIME, [](IKNNotify* k) { k->OnServerTime(20261213, 93000); },
         [](const CSlot& s) {
             EXPECT_EQ(20261213, s.Int(0));
             EXPECT_EQ(93000, s.Int(4));
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The ring moves on with each case, so Deliver takes the slot from the message and does
        // not assume a number.
        CSlot s = Deliver(c.raise);
        EXPECT_EQ(c.code, s.code);
        c.check(s);
    }
}

TEST_F(KNProxyInProc, The1025thEventReusesSlotZeroAndStaleReadsAreDropped)
{
    Fake().sink->OnSystemStatus(1);
    // The first event took slot 0. Events 1 to 1023 of the loop take the slots with the same
    // numbers, and the one with i = 1024 wraps round to slot 0.
    for (int i = 1; i <= 1024; ++i) Fake().sink->OnServerTime(i, 0);
    Pump();
    ASSERT_EQ(1025u, g_msgs.size());
    EXPECT_EQ(0, (int)g_msgs[0].slot);
    EXPECT_EQ(1023, (int)g_msgs[1023].slot);
    EXPECT_EQ(0, (int)g_msgs[1024].slot);
    // The first message's slot now holds a later event of another code: the reader drops it.
    CSlot first = Read((int)g_msgs[0].slot);
    // The first message is still in the queue, but its code no longer matches the slot's.
    // Comparing the two is how a reader finds out that the content has been replaced.
    EXPECT_NE((int)g_msgs[0].code, first.code);
    EXPECT_EQ(KNN_SERVERTIME, first.code);
    EXPECT_EQ(1024, first.Int(0));
    // The ring's slots are 0 to 1023. For a number outside it neither the code nor the payload is
    // written.
    for (int bad : {-1, 1024, 5000}) {
        CSlot s = Read(bad);
        EXPECT_EQ(-1, s.code) << bad;
        EXPECT_EQ(0xCD, s.payload[0]) << bad;
    }
}

TEST_F(KNProxyInProc, CheckConnectReRegistersOnlyAfterASilentPeriod)
{
    // Each check clears the flag, and an event sets it again. The first three checks find it set,
    // the fourth follows with no event in between, finds it clear and so registers a new sink.
    KNCheckConnect(); // the flag starts set
    EXPECT_EQ(1, Fake().added);
    Fake().sink->OnSystemStatus(1);
    KNCheckConnect(); // an event came: clears the flag
    EXPECT_EQ(1, Fake().added);
    Fake().sink->OnAlive();
    KNCheckConnect(); // OnAlive counts as an event
    EXPECT_EQ(1, Fake().added);
    // Kept before the re-registration, which overwrites the state's cookie with the next one; the
    // removal has to name the old registration.
    const LONG oldCookie = Fake().cookie;
    KNCheckConnect(); // nothing since the last check
    EXPECT_EQ(2, Fake().added);
    EXPECT_EQ(1, Fake().removed);
    EXPECT_EQ(oldCookie, Fake().removedCookie);
    ASSERT_NE(nullptr, Fake().sink);
    // The new sink has a new, empty ring.
    CSlot s = Read(0);
    EXPECT_EQ(0, s.code);
    EXPECT_EQ(0xCD, s.payload[0]);
    Pump();
    g_msgs.clear();
    CSlot t = Deliver([](IKNNotify* k) { k->OnInfoDataChange(9); });
    EXPECT_EQ(9, t.Short(0));
}

TEST_F(KNProxyInProc, ListsComeInCallerOwnedBlocks)
{
    // Two records of 68 bytes make 136 bytes, with the last at index 135.
    Fake().bytes.assign(2 * sizeof(GroupInfo), 0x5A);
    Fake().count = 2;
    GroupInfo* groups = nullptr;
    int count = 0;
    ASSERT_EQ(1, KNGetSubGroup(3, "G1", &groups, &count));
    ASSERT_NE(nullptr, groups);
    EXPECT_EQ(2, count);
    const BYTE* b = reinterpret_cast<const BYTE*>(groups);
    EXPECT_EQ(0x5A, b[0]);
    EXPECT_EQ(0x5A, b[2 * sizeof(GroupInfo) - 1]);
    // The block is larger than the list: a zero byte follows the last record.
    EXPECT_EQ(0, b[2 * sizeof(GroupInfo)]);
    CoTaskMemFree(groups);

    // An empty result leaves the caller's pointer as it was, except where the list is cleared first.
    Fake().bytes.clear();
    Fake().count = 0;
    groups = reinterpret_cast<GroupInfo*>(0x1234);
    count = 5;
    EXPECT_EQ(1, KNGetSubGroup(3, "G1", &groups, &count));
    EXPECT_EQ(reinterpret_cast<GroupInfo*>(0x1234), groups);
    EXPECT_EQ(0, count);
    // This function clears the caller's pointer first, so the marker must be gone and null left,
    // unlike in the group list above.
    ExchInfo* exch = reinterpret_cast<ExchInfo*>(0x1234);
    EXPECT_EQ(1, KNGetExch(&exch, &count, 0));
    EXPECT_EQ(nullptr, exch);

    Fake().result = E_FAIL;
    EXPECT_EQ(0, KNGetSubGroup(3, "G1", &groups, &count));

    // Byte blocks give their size.
    Fake().result = S_OK;
    Fake().bytes.assign(33, 7);
    char* data = nullptr;
    int length = 0;
    ASSERT_EQ(1, KNGetInfoData(2, &data, &length));
    EXPECT_EQ(33, length);
    // The length counts the 33 data bytes only; the added zero lets a caller read the block as a
    // string.
    EXPECT_EQ(0, data[33]);
    CoTaskMemFree(data);
}

TEST_F(KNProxyInProc, IdsAreUpperCasedWhereTheFunctionSaysSo)
{
    EXPECT_EQ(nullptr, KNGetSymbol("2330.tw"));
    EXPECT_EQ(L"2330.TW", Fake().lastText);
    SymbolInfo* found = nullptr;
    int count = 0;
    KNFindSymbol("abc", &found, &count, 0);
    EXPECT_EQ(L"ABC", Fake().lastText);
    KNAddQuote("abc.tw", 0);
    EXPECT_EQ(L"abc.tw", Fake().lastText);
}

TEST_F(KNProxyInProc, EmptyOrNullAppIdPassesTheConnectionsId)
{
    BYTE buf[16] = {};
    EXPECT_EQ(1, KNGetQuote(buf, sizeof(buf), 0, ""));
    EXPECT_EQ(L"TestApp", Fake().lastAppID);
    EXPECT_EQ(1, KNGetQuote(buf, sizeof(buf), 0, nullptr));
    EXPECT_EQ(L"TestApp", Fake().lastAppID);
    EXPECT_EQ(1, KNGetQuote(buf, sizeof(buf), 0, "Other"));
    EXPECT_EQ(L"Other", Fake().lastAppID);
}

TEST_F(KNProxyInProc, TradeIdsAreCopiedWithABound)
{
    // Twice the permitted size, so that the bytes around the bound can be inspected inside the
    // array.
    char out[2 * KN_MAX_TRADEID];
    Fake().text = L"2330";
    memset(out, 'x', sizeof(out));
    EXPECT_EQ(1, KNGetTradeID("2330.tw", out));
    EXPECT_STREQ("2330", out);
    EXPECT_EQ(L"2330.TW", Fake().lastText);

    // A text of KN_MAX_TRADEID characters leaves no room for the terminating zero. It is refused,
    // with an empty string in out[0] and the rest untouched; one character fewer fits.
    Fake().text = std::wstring(KN_MAX_TRADEID, L'Z');
    memset(out, 'x', sizeof(out));
    EXPECT_EQ(0, KNGetZMID(1, "2330.tw", out));
    EXPECT_EQ(0, out[0]);
    EXPECT_EQ('x', out[1]);
    EXPECT_EQ(L"2330.tw", Fake().lastText); // not upper-cased

    Fake().text = std::wstring(KN_MAX_TRADEID - 1, L'Z');
    EXPECT_EQ(1, KNGetZMID(1, "A", out));
    EXPECT_EQ(KN_MAX_TRADEID - 1, (int)strlen(out));

    Fake().result = S_FALSE;
    EXPECT_EQ(0, KNGetTradeID("A", out));
}

TEST_F(KNProxyInProc, CallerRecordsAndBuffersAreCheckedBeforeUse)
{
    // The frame record is filled only when the object's record fits it.
    FrameSTAT frame;
    memset(&frame, 0xEE, sizeof(frame));
    // 200 bytes for a 180-byte record: the copy is refused as a whole and not cut, so the caller's
    // fill stays.
    Fake().bytes.assign(sizeof(FrameSTAT) + 20, 1);
    EXPECT_EQ(0, KNGetFrameSTAT(&frame));
    EXPECT_EQ(0xEE, frame.data[0]);
    Fake().bytes.assign(sizeof(FrameSTAT), 2);
    EXPECT_EQ(1, KNGetFrameSTAT(&frame));
    EXPECT_EQ(2, frame.data[179]);
    EXPECT_EQ(0, KNGetFrameSTAT(nullptr));

    // Bad sizes and counts never reach the object.
    BYTE buf[8];
    EXPECT_EQ(0, KNGetQuote(buf, -1, 1, nullptr));
    EXPECT_EQ(0, KNGetQuote(buf, 8, -1, nullptr));
    EXPECT_EQ(0, KNGetQuote(nullptr, 8, 1, nullptr));
    EXPECT_EQ(0, Fake().calls);

    // Requests that would size the buffer wrongly are refused before the handle is used.
    void* bogus = reinterpret_cast<void*>(0x10);
    // A handle that points to no object. Each call below has to return 0 on its arguments alone,
    // because following this pointer would crash the test.
    QuoteAttr q = {};
    CurrentIdxAttr idx = {};
    // The id and length arrays have 16 entries, so a count of 17 would read past them.
    q.nFieldCount = 17;
    EXPECT_EQ(0, KNGetSymbolQuote(bogus, buf, &q, &idx, nullptr));
    q.nFieldCount = 1;
    // A negative length would make the sum of quote and field lengths smaller than the data asked
    // for.
    q.nFieldLen[0] = -4;
    EXPECT_EQ(0, KNGetSymbolQuote(bogus, buf, &q, &idx, nullptr));
    q.nFieldCount = 0;
    q.nQuoteLen = -1;
    EXPECT_EQ(0, KNGetSymbolQuote(bogus, buf, &q, &idx, nullptr));
    TickAttr t = {};
    // 0x7FFFFFFF records of 100 bytes do not fit a 32-bit size, so the product must be checked
    // before it is used.
    t.nCount = 0x7FFFFFFF;
    t.nRecSize = 100;
    EXPECT_EQ(0, KNGetSymbolTick(bogus, buf, &t, nullptr));
    t.nCount = -1;
    t.nRecSize = 4;
    EXPECT_EQ(0, KNGetSymbolTick(bogus, buf, &t, nullptr));
    EXPECT_EQ(0, KNGetSymbolTADataBefore(bogus, 1, 1, buf, -8, 0, 1, nullptr, ""));
    EXPECT_EQ(0, KNGetSymbolHistDataAfter(bogus, 1, nullptr, 8, 0, 0, 1, nullptr, 0));
    EXPECT_EQ(0, KNGetSymbolFixPage(bogus, 1, 1, "", buf, -1));
    NewsItemInfo items[1];
    EXPECT_EQ(0, KNGetNewsItemInfo(bogus, items, 0, -1));
    // The same overflow with 72-byte news records.
    EXPECT_EQ(0, KNGetNewsItemInfo(bogus, items, 0, 0x7FFFFFFF));
    EXPECT_EQ(0, KNGetNewsHeadline(bogus, nullptr, 0, 2, nullptr));
    // An id that was not handed out gives null, and the size pointer may be null as well.
    EXPECT_EQ(nullptr, KNTakeNewsBlock(12345, nullptr));

    // A null buffer or code makes KNGetNotify write nothing.
    int code = 77;
    KNGetNotify(0, nullptr, &code);
    EXPECT_EQ(77, code);
}

TEST_F(KNProxyInProc, AddInfoDataGivesOneEvenWhenTheObjectFails)
{
    Fake().result = E_FAIL;
    EXPECT_EQ(1, KNAddInfoData(3));
    EXPECT_EQ(0u, KNAddQuote("A.TW", 0));
    Fake().result = S_OK;
    EXPECT_EQ(7u, KNAddQuote("A.TW", 0));
}

TEST_F(KNProxyInProc, BackgroundWorkerIdRoundTrip)
{
    Fake().bytes = {1, 2, 3, 4};
    void* worker = nullptr;
    ASSERT_EQ(1, KNBackProcAllItems("A.TW", &worker));
    EXPECT_EQ((ULONG_PTR)0x04030201, (ULONG_PTR)worker);
    // Emptied so that the bytes found after the next call can only have come back through
    // BackProcAbort.
    Fake().bytes.clear();
    EXPECT_EQ(1, KNBackProcAbort(worker));
    EXPECT_EQ((std::vector<BYTE>{1, 2, 3, 4}), Fake().bytes);
    // A result that is not a 4-byte handle is refused.
    Fake().bytes = {1, 2, 3, 4, 5, 6, 7, 8};
    worker = nullptr;
    EXPECT_EQ(0, KNBackProcAllItems("A.TW", &worker));
    EXPECT_EQ(nullptr, worker);
}

TEST_F(KNProxyInProc, EventLinesReachTheNotifyLog)
{
    Fake().sink->OnSystemStatus(31);
    Fake().sink->OnExchangeSymbolChange(W("A,B"), 2, 1);
    // Closing comes before the file is read, because the lines may still be pending until then.
    KNSFini(); // the log writes its pending lines when it closes
    SYSTEMTIME st;
    GetLocalTime(&st);
    char name[64];
    snprintf(name, sizeof(name), "Log\\Notify%02d%02d.log", st.wMonth, st.wDay);
    const std::string text = ReadFile(BinDir() + name);
    EXPECT_NE(std::string::npos, text.find("] - OnSystemStatus(Status=31)\r\n"));
    EXPECT_NE(std::string::npos, text.find("OnExchSymbolChage(新增sID=A,B, ExchID=2)"));
}

TEST_F(KNProxyInProc, RefusedSinkOrFailedLoadGivesZero)
{
    // The fixture has already connected, and a second start gives 0 on a working connection.
    // Without closing first, the checks below would pass for the wrong reason.
    KNSFini();
    Fake().refuseSink = true;
    EXPECT_EQ(0, KNSInit(MakeWindow(), 1, kAppId, kProgId, 3));
    EXPECT_EQ(-1, KNGetServerDate());
    KNSFini();
    Fake().refuseSink = false;
    Fake().loadResult = E_FAIL;
    EXPECT_EQ(0, KNSInit(MakeWindow(), 1, kAppId, kProgId, 3));
    KNSFini();
}

TEST_F(KNProxyInProc, OutOfProcessFlagWaitsForTheServerWithinABound)
{
    KNSFini();
    // Resetting is possible here because KNSFini has made the state release its sink.
    Fake() = CFakeState();
    // Ready after a few polls: the start waits for it, registering across apartments.
    Fake().serverOK = 0;
    Fake().serverOKAfterPolls = 5;
    ASSERT_EQ(1, KNSInit(MakeWindow(), 0, kAppId, kProgId, 3));
    EXPECT_GE(Fake().serverPolls, 5);
    EXPECT_EQ(1, Fake().addedRemote);
    KNSFini();
    EXPECT_EQ(1, Fake().removedRemote);

    // Never ready: the start gives up after the wait and leaves nothing registered.
    Fake() = CFakeState();
    Fake().serverOK = 0;
    KNSetServerWait(300);
    const DWORD start = GetTickCount();
    EXPECT_EQ(0, KNSInit(MakeWindow(), 0, kAppId, kProgId, 3));
    const DWORD took = GetTickCount() - start;
    // The wait outlasts the connection, so the long value is put back for the tests that follow.
    KNSetServerWait(60000);
    // The lower bound lies under the 300 ms asked for because GetTickCount moves in coarse steps;
    // the upper one shows that the start does not hang.
    EXPECT_GE(took, 250u);
    EXPECT_LT(took, 5000u);
    // The sink had been registered by the time the start gave up, so it has to be withdrawn again.
    EXPECT_EQ(1, Fake().removedRemote);
    EXPECT_EQ(nullptr, Fake().sink);
    EXPECT_EQ(-1, KNGetServerDate());
    KNSFini();
}

TEST_F(KNProxyInProc, NewsRecordsCarryBlockIdsThatTheCallerTakes)
{
    void* news = KNGetNewsSymbol("CNA", "20261213");
    ASSERT_NE(nullptr, news);
    EXPECT_EQ(3, KNGetNewsSymbolCount(news));
    NewsItemInfo items[2];
    ASSERT_EQ(2, KNGetNewsItemInfo(news, items, 5, 2));
    EXPECT_EQ(L"TestApp", Fake().lastAppID);
    // The items start at index 5, so the second one is 6; the same number returns in its related
    // ids and its category.
    EXPECT_EQ(6, items[1].data[0]);
    EXPECT_EQ(2, items[1].nRelatedCount);
    EXPECT_EQ(1, items[1].nCategoryCount);
    ASSERT_NE(0u, items[1].dwRelatedBlock);
    int size = 0;
    char* related = static_cast<char*>(KNTakeNewsBlock(items[1].dwRelatedBlock, &size));
    ASSERT_NE(nullptr, related);
    // Two ids of 15 bytes each. The size leaves out the zero byte that follows them in the block.
    EXPECT_EQ(30, size);
    EXPECT_STREQ("A6.TW", related);
    EXPECT_STREQ("B6.TW", related + 15);
    EXPECT_EQ(0, related[30]);
    CoTaskMemFree(related);
    // A block is handed out once.
    EXPECT_EQ(nullptr, KNTakeNewsBlock(items[1].dwRelatedBlock, &size));
    BYTE* category = static_cast<BYTE*>(KNTakeNewsBlock(items[1].dwCategoryBlock, &size));
    ASSERT_NE(nullptr, category);
    EXPECT_EQ(12, size);
    EXPECT_EQ(6, category[0]);
    CoTaskMemFree(category);

    NewsHeadline heads[1];
    ASSERT_EQ(1, KNGetNewsHeadline(news, heads, 9, 1, "Other"));
    EXPECT_EQ(L"Other", Fake().lastAppID);
    EXPECT_EQ(2, heads[0].nRelatedCount);
    EXPECT_EQ(0, heads[0].nZero);
    EXPECT_EQ(0, heads[0].nZero2);
    EXPECT_EQ(0xFF, heads[0].rest[0]);
    ASSERT_NE(0u, heads[0].dwRelatedBlock);
    // Blocks not taken are freed with the connection.
    KNReleaseNewsSymbol(news);
    EXPECT_EQ(1, Fake().newsReleased);
}

// The real object served in this process (as the main program serves it), its real-time
// provider connected to the feed test peer; the client uses the in-process flag.
class KNProxyRealObjectInProcess : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_started = StartObjectInProcess("5E0B7C2D-41A8-4C3B-9F0E-8D6A2B1C9E47", "KNProxyTest.RealApp");
        // The feed is tried only once the object runs. Its outcome is kept apart from s_started,
        // so the test that needs no feed can still run when the peer cannot be reached.
        s_feed = s_started && ConnectFeed();
    }
    static void TearDownTestSuite()
    {
        StopFeed();
        if (s_started) StopObjectInProcess();
    }
    void SetUp() override
    {
        ASSERT_TRUE(s_started);
        ASSERT_EQ(1, KNSInit(MakeWindow(), 1, kAppId, "KNProxyTest.RealApp", 3));
        Pump();
        g_msgs.clear();
    }
    void TearDown() override { KNSFini(); }
    static bool s_started, s_feed;
};
bool KNProxyRealObjectInProcess::s_started = false;
bool KNProxyRealObjectInProcess::s_feed = false;

TEST_F(KNProxyRealObjectInProcess, CallsGoThroughAndHostileInputFailsWithoutHarm)
{
    ExchInfo* exch = nullptr;
    int count = -1;
    EXPECT_EQ(1, KNGetExch(&exch, &count, 0));
    EXPECT_GT(count, 0);
    if (exch) CoTaskMemFree(exch);
    EXPECT_EQ(nullptr, KNGetSymbol("NOSUCH.XX"));
    BYTE request[100] = {};
    memcpy(request, "NOSUCH.XX", 9);
    // The request names an unknown symbol and claims 16 fields at byte 15. It is sent with two
    // different last arguments and the results are ignored: what counts is that the list call
    // below still works.
    INT32 fields = 16;
    memcpy(request + 15, &fields, 4);
    KNGetQuote(request, sizeof(request), 17, nullptr);
    KNGetQuote(request, sizeof(request), 3, nullptr);
    exch = nullptr;
    EXPECT_EQ(1, KNGetExch(&exch, &count, 0));
    if (exch) CoTaskMemFree(exch);
}

// A quote pushed by the feed test peer for a subscribed symbol reaches the client's window as
// exactly one record for that symbol, none for another.
TEST_F(KNProxyRealObjectInProcess, AQuoteFromTheFeedBecomesOneRecord)
{
    ASSERT_TRUE(s_feed) << "feed test peer not reachable";
    const unsigned long key = KNAddQuote("2330", 0);
    EXPECT_NE(0u, key);
    // The quote may be pushed only after the peer has seen the subscription. The pause and the
    // clearing that follow remove messages caused by subscribing, so that only the pushed quotes
    // are counted.
    EXPECT_TRUE(WaitForSubscription(8000));
    Sleep(300);
    Pump();
    g_msgs.clear();
    ASSERT_TRUE(PushQuote("2330"));
    ASSERT_TRUE(PushQuote("2317"));
    std::vector<std::string> ids;
    const DWORD start = GetTickCount();
    // Runs for the full three seconds and does not stop at the first record, because a duplicate
    // or a record for the other symbol could still arrive.
    while (GetTickCount() - start < 3000) {
        Pump();
        Sleep(20);
    }
    for (const CMsg& m : g_msgs) {
        CSlot s = Read((int)m.slot);
        // A slot whose code differs from its message has been reused and is left out. The id
        // arrives as 2330.TW although the quote was added as 2330.
        if (s.code == (int)m.code && s.code == KNN_SYMBOLCHANGE) ids.push_back(s.Text(0));
    }
    EXPECT_EQ(1, (int)std::count(ids.begin(), ids.end(), std::string("2330.TW")));
    EXPECT_EQ(0, (int)std::count(ids.begin(), ids.end(), std::string("2317.TW")));
    KNRemoveQuote(key, 0);
}
