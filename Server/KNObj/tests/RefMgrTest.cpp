// Pull-time scheduler.
#include "KNDBSP.h"
#include "RefMgr.h"
#include "TestProgram.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
CString ConfigFolder()
{
    return CString((TestSupport::BinDir() + "Config").c_str());
}

// Only the hour and minute vary between cases. The remaining fields keep the zero from the
// initializer, wDayOfWeek included, which is not derived from the date.
SYSTEMTIME At(WORD h, WORD m)
{
    SYSTEMTIME st = {};
    st.wYear = 2026;
    st.wMonth = 12;
    st.wDay = 11;
    st.wHour = h;
    st.wMinute = m;
    return st;
}

// Receives windows through a plain function pointer: the fixture passes its own WindowLog as the
// context and Sink casts it back. The log must therefore outlive the manager that holds the
// pointer.
struct WindowLog
{
    volatile LONG count = 0;
    CPullWindow last;
    static void Sink(void* context, const CPullWindow& w)
    {
        WindowLog* self = static_cast<WindowLog*>(context);
        // The window is stored before the count goes up, so a thread that sees the new count also
        // finds the window that belongs to it.
        self->last = w;
        InterlockedIncrement(&self->count);
    }
};

class RefMgrTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = KNDBProxyFactory();
        ASSERT_TRUE(db);
        ASSERT_EQ(1, db->Init(ConfigFolder(), "KWTL"));
        mgr.reset(new CRefMgr);
        mgr->SetSources(db, &WindowLog::Sink, &windows);
    }
    // The manager goes first because it was given the raw database pointer and the address of
    // windows, and its timer may still be running. A test that has already reset it loses nothing,
    // since resetting an empty unique_ptr does nothing.
    void TearDown() override
    {
        mgr.reset();
        db->Fini();
        delete db;
    }
    // Hands all lines over in a single OnRefList call. The tests check the records right
    // afterwards, so they rely on the list being applied by the time the call returns.
    void Apply(std::initializer_list<const char*> lines)
    {
        CStringArray list;
        for (const char* l : lines) list.Add(l);
        mgr->OnRefList(list);
    }
    // Gives 0 both for an exchange without a record and for a recorded one without symbols. Tests
    // that need to tell these apart call GetExchange themselves.
    size_t Symbols(UINT16 exchange)
    {
        CRefMgr::ExchangeRecord rec;
        return mgr->GetExchange(exchange, rec) ? rec.symbols.size() : 0;
    }
    BOOL Whole(UINT16 exchange)
    {
        CRefMgr::ExchangeRecord rec;
        return mgr->GetExchange(exchange, rec) && rec.bWhole;
    }

    // A raw pointer owned by the fixture: the factory creates it in SetUp, and TearDown deletes it
    // after Fini.
    IDBProxy* db = nullptr;
    WindowLog windows;
    std::unique_ptr<CRefMgr> mgr;
};
} // namespace

TEST(RefMgrSessionTest, SplitSession)
{
    const struct
    {
        // A session is packed as start * 10000 + end, so 9001330 splits into 900 and 1330, and
        // 15000500 into 1500 and 0500, which is 500. An end below the start is kept as it is, and
        // -1 gives -1 for both halves.
        INT32 value, start, end;
    } cases[] = {{9001330, 900, 1330}, {-1, -1, -1}, {8451345, 845, 1345}, {15000500, 1500, 500}};
    for (const auto& c : cases) {
        INT32 s = 0, e = 0;
        CRefMgr::SplitSession(c.value, s, e);
        EXPECT_EQ(c.start, s) << c.value;
        EXPECT_EQ(c.end, e) << c.value;
    }
}

TEST_F(RefMgrTest, PullListLines)
{
    // A line has two parts around "|". A bare number in the first part means the whole exchange,
    // and a leading "-" turns the entry into a removal.
    CString line;
    line.Format("%d| ", 3);
    Apply({line});
    EXPECT_TRUE(Whole(3));

    // Of the four pieces only the first two reach exchange 1. "9999" has no dot, and "x.y" passes
    // that test but leaves no symbol there either.
    Apply({" |2330.1,2317.1,9999,x.y"});
    EXPECT_EQ(2u, Symbols(1)) << "pieces of the second part without '.' are ignored";

    // A symbol may also stand in the first part, told from a bare exchange number by its dot.
    Apply({"TXF.3|"});
    EXPECT_EQ(1u, Symbols(3));
    CRefMgr::ExchangeRecord rec;
    ASSERT_TRUE(mgr->GetExchange(3, rec));
    EXPECT_EQ(845, rec.symbols["TXF"].start1);
    EXPECT_EQ(500, rec.symbols["TXF"].end2);

    line.Format("-%d| ", 3);
    Apply({line});
    EXPECT_FALSE(Whole(3));
    EXPECT_EQ(0u, Symbols(3)) << "removing an exchange drops its symbols";

    // The cases build on each other: every count starts from what the lines before it left. The
    // two symbols added above survive the first five lines, then each of the last two lines takes
    // one away. The last line also shows that blanks around an entry do not matter.
    const struct
    {
        const char* line;
        size_t symbolsOf1;
    } cases[] = {
        {"2330.1 2317.1", 2},   // no "|": nothing
        {"a|b|c", 2},           // three parts: nothing
        {"-6488.1|", 2},        // removal of an absent symbol
        {"NOPE.1|", 2},         // unknown symbol adds nothing
        {"6488.3|", 2},         // 6488 is not on exchange 3
        {"-2330.1|", 1},
        {" | -2317.1 ", 0},
    };
    for (const auto& c : cases) {
        Apply({c.line});
        EXPECT_EQ(c.symbolsOf1, Symbols(1)) << c.line;
    }
    EXPECT_EQ(0u, Symbols(3));
    ASSERT_TRUE(mgr->GetExchange(3, rec)) << "an exchange is recorded on first mention";
    EXPECT_EQ(5, rec.nFrequency);
    Apply({"x|"});
    ASSERT_TRUE(mgr->GetExchange(0, rec)) << "an exchange number that is no number is exchange 0";
}

TEST_F(RefMgrTest, WindowOfRunningSessions)
{
    Apply({"2330.1|"});
    // Both ends of the session 900 to 1330 belong to it: 9:00 and 13:30 give the window, 8:59 and
    // 14:00 do not. With no session running, start and end are -1 and the frequency is 0.
    const struct
    {
        WORD h, m;
        INT32 start, end, freq;
    } cases[] = {
        {10, 0, 900, 1330, 5}, {9, 0, 900, 1330, 5}, {13, 30, 900, 1330, 5}, {14, 0, -1, -1, 0}, {8, 59, -1, -1, 0},
    };
    for (const auto& c : cases) {
        CPullWindow w;
        mgr->ComputeWindowAt(w, At(c.h, c.m));
        EXPECT_EQ(c.start, w.nStart) << c.h << ":" << c.m;
        EXPECT_EQ(c.end, w.nEnd) << c.h << ":" << c.m;
        EXPECT_EQ(c.freq, w.nFrequency) << c.h << ":" << c.m;
    }

    // Two exchanges, frequencies 5 and 3: the smallest wins, the window spans both.
    Apply({"TXF.3|"});
    ASSERT_TRUE(mgr->SetFrequency(3, 3));
    CPullWindow w;
    mgr->ComputeWindowAt(w, At(10, 0));
    EXPECT_EQ(845, w.nStart);
    EXPECT_EQ(1345, w.nEnd);
    EXPECT_EQ(3, w.nFrequency);
    // At 13:40 the session of 2330 is over (1330) and that of TXF still runs until 1345. The
    // result equals the one at 10:00 because TXF alone already supplies the earliest start, the
    // latest end and the lower frequency.
    mgr->ComputeWindowAt(w, At(13, 40));
    EXPECT_EQ(845, w.nStart);
    EXPECT_EQ(1345, w.nEnd);
    EXPECT_EQ(3, w.nFrequency);
}

TEST_F(RefMgrTest, RefreshStoresAndHandsOverTheWindow)
{
    CStringArray list;
    list.Add("2330.1|");
    mgr->Refresh(list);
    EXPECT_EQ(1, windows.count);
    // Refresh works with the current time, so the window's values depend on when the test runs.
    // The test therefore compares the stored window with the delivered one instead of with fixed
    // numbers.
    CPullWindow stored = mgr->GetLastWindow();
    EXPECT_EQ(windows.last.nStart, stored.nStart);
    EXPECT_EQ(windows.last.nFrequency, stored.nFrequency);
    // No line has mentioned exchange 77, so setting its frequency has to create the record.
    EXPECT_TRUE(mgr->SetFrequency(77, 9));
    CRefMgr::ExchangeRecord rec;
    ASSERT_TRUE(mgr->GetExchange(77, rec));
    EXPECT_EQ(9, rec.nFrequency);
}

TEST_F(RefMgrTest, TimerTicksAtOnceThenEveryTenSeconds)
{
    ASSERT_TRUE(mgr->StartTimer());
    // The wait ends at the first tick or after three seconds. The unsigned subtraction stays right
    // even if GetTickCount wraps in between.
    DWORD start = GetTickCount();
    while (windows.count == 0 && GetTickCount() - start < 3000) Sleep(5);
    EXPECT_EQ(1, windows.count);
    EXPECT_EQ(10000u, mgr->GetTimer()->GetPeriod());
    // 100 ms is far below the period of 10000 ms, so a second window here would mean that the
    // first tick was delivered twice.
    Sleep(100);
    EXPECT_EQ(1, windows.count);
    mgr.reset(); // stops and joins the timer
    EXPECT_EQ(1, windows.count);
}

// The real-time provider names pulled symbols by their real-time IDs ("TXF1" for the history
// symbol "TXF", "TXO17000L6" for "TXO17000L6.TF"): they find their history symbols and sessions
// and stay keyed as pulled.
TEST_F(RefMgrTest, RealTimeIDsFindTheirHistorySymbolsAndSessions)
{
    Apply({"TXF1.3|", " |TXO17000L6.3,NOSUCH.3"});
    CRefMgr::ExchangeRecord rec;
    ASSERT_TRUE(mgr->GetExchange(3, rec));
    ASSERT_EQ(2u, rec.symbols.size()) << "an unknown real-time ID adds nothing";
    for (const char* id : {"TXF1", "TXO17000L6"}) {
        // The count is checked first because operator[] would insert an empty entry for a missing
        // ID.
        ASSERT_TRUE(rec.symbols.count(id)) << id;
        EXPECT_EQ(845, rec.symbols[id].start1) << id;
        EXPECT_EQ(1345, rec.symbols[id].end1) << id;
        EXPECT_EQ(1500, rec.symbols[id].start2) << id;
        EXPECT_EQ(500, rec.symbols[id].end2) << id;
    }
    CPullWindow w;
    mgr->ComputeWindowAt(w, At(10, 0));
    EXPECT_EQ(845, w.nStart);
    EXPECT_EQ(1345, w.nEnd);

    // A real-time ID of another exchange finds nothing; removal goes by the pulled ID.
    Apply({"TXO17100L6.3|", "TXF1.1|", "-TXF1.3|"});
    ASSERT_TRUE(mgr->GetExchange(3, rec));
    EXPECT_EQ(2u, rec.symbols.size());
    EXPECT_TRUE(rec.symbols.count("TXO17100L6"));
    EXPECT_FALSE(rec.symbols.count("TXF1"));
    EXPECT_EQ(0u, Symbols(1));
}
