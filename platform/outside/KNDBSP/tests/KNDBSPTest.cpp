// History provider against its fixture data (Config\KNDB beside the test program).
#include "KNDBSP.h"
#include "TestProgram.h"

#include <gtest/gtest.h>
#include <objbase.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Symbols of exchange 1 in the shipped history data (KNDB.txt), and its listed stocks (type 1):
// 2330, 2317, 1101.TW, 0050.TW and 2330.TW, 2317.TW, 2454.TW.
const int kExchange1Symbols = 12;
const int kExchange1Stocks = 7;

CString ConfigFolder()
{
    return CString((TestSupport::BinDir() + "Config").c_str());
}

// Runs Fini before the delete, so the proxy shuts down while it is still whole. Because unique_ptr
// calls this, it also happens when a failed ASSERT leaves a test early.
struct ProxyDeleter
{
    void operator()(IDBProxy* p) const
    {
        p->Fini();
        delete p;
    }
};
typedef std::unique_ptr<IDBProxy, ProxyDeleter> ProxyPtr;

// GoogleTest builds a new fixture object for each test, so each one starts with a freshly
// initialised proxy, and subscriptions, refresh sessions or cached series from one test cannot
// affect the next. SetUp checks the pointer first because the factory allocates with nothrow and
// can return null.
class KNDBSPTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.reset(KNDBProxyFactory());
        ASSERT_TRUE(db);
        ASSERT_EQ(1, db->Init(ConfigFolder(), "KWTL"));
    }
    ProxyPtr db;
};

// Turns the callbacks under test into one line of text each, so a single string comparison checks
// the event, its arguments and, through the vector, its order. Callbacks with empty bodies leave
// no trace, so an empty log only speaks for the events that call Add.
struct EventLog : IDBNotify
{
    std::vector<std::string> events;
    // Formats into a fixed buffer; vsnprintf cuts longer text at 255 characters and still
    // terminates it. Callers cast each CString to LPCTSTR because a class object must not be
    // passed where the variable argument list expects a char pointer.
    void Add(const char* format, ...)
    {
        char buf[256];
        va_list a;
        va_start(a, format);
        vsnprintf(buf, sizeof(buf), format, a);
        va_end(a);
        events.push_back(buf);
    }
    void OnDBDataChange(const CString& id, INT16 e, INT16 t) override { Add("db %s %d %d", (LPCTSTR)id, e, t); }
    void OnInfoDataChange(INT16) override {}
    void OnTradeInfoChange(INT16) override {}
    void OnExtendDataChange(INT16) override {}
    // The parameter comes last in the line, so kind 101 at frequency 8 with parameter "5" ends in
    // " 5", while an empty parameter would leave a trailing space that an expected string has to
    // include.
    void OnTADataChange(const CString& id, INT16 e, INT16 ta, INT16 f, long d, long all, const CString& p) override
    {
        Add("ta %s %d %d %d %ld %ld %s", (LPCTSTR)id, e, ta, f, d, all, (LPCTSTR)p);
    }
    void OnHistDataChange(const CString& id, INT16 e, INT16 f, long d, long all) override
    {
        Add("hist %s %d %d %ld %ld", (LPCTSTR)id, e, f, d, all);
    }
    void OnDirectoryChange() override {}
    void OnExchangeChange(INT16 e) override { Add("exch %d", e); }
    void OnExchangeSymbolChange(const CString&, INT16, INT16) override {}
    void OnGroupTypeChange(INT16) override {}
    void OnGroupChange(INT16, const CString&) override {}
    void OnSpreadTableChange() override {}
    void OnNewsProviderChange(const CString&) override {}
    void OnNewsTick(const CString& p, const CString& d, long cur) override
    {
        Add("newstick %s %s %ld", (LPCTSTR)p, (LPCTSTR)d, cur);
    }
    void OnNewsTickList(const CString& p, const CString& d, long start, long n) override
    {
        Add("newslist %s %s %ld %ld", (LPCTSTR)p, (LPCTSTR)d, start, n);
    }
    void OnNewsDetail(const CString&, const CString&, long) override {}
    void OnStockNewsHeadline(const CString& id, const CString& d, long days, long start, long n) override
    {
        Add("stocknews %s %s %ld %ld %ld", (LPCTSTR)id, (LPCTSTR)d, days, start, n);
    }
    void OnStockNewsDetail(const CString&, const CString&, long, const CString&, long) override {}
    void OnNewsCategoryChange() override {}
    void OnExchangeNotice(int) override {}
    void OnBackProcTAData(long e, long t, long ta, long f, const CString& p) override
    {
        Add("back %ld %ld %ld %ld %s", e, t, ta, f, (LPCTSTR)p);
    }
    void OnIDChange(long, const CString&, const CString&) override {}
    void OnRelogin(const CString&, const CString&) override {}
    void OnExchChangeStart(INT16) override {}
    void OnExchChangeEnd(INT16) override {}
    void OnTradeListChange(INT16) override {}
    void OnServerTime(long, long) override {}
    void OnHtmlDataChange(const CString&, const CString&, const CString&) override {}
};
} // namespace

// SetUp has already called Init, so the first check also shows that initialising alone does not
// connect. Connect takes any host and cookie text here, and Disconnect brings the flag back to 0.
TEST_F(KNDBSPTest, ConnectKeepsValuesAndMarksConnected)
{
    EXPECT_EQ(0, db->IsConnected());
    EXPECT_EQ(1, db->Connect("hist.example", "cookie"));
    EXPECT_EQ(1, db->IsConnected());
    db->Disconnect();
    EXPECT_EQ(0, db->IsConnected());
}

// The path given does not exist, yet Init still reports 1 and symbol 2330 is found. A wrong folder
// therefore shows up as the default data being served, not as a failed Init.
TEST_F(KNDBSPTest, InitWithoutDataFolderFallsBackToDataBesideTheLibrary)
{
    ProxyPtr other(KNDBProxyFactory());
    EXPECT_EQ(1, other->Init("C:\\no\\such\\folder", "KWTL"));
    EXPECT_TRUE(other->FindSymbol("2330") != nullptr);
}

TEST_F(KNDBSPTest, ExchangesByIdAndCode)
{
    struct Case { int id; const char* code; } cases[] = {{1, "TW"}, {2, "OTC"}, {3, "TF"}, {7, "HK"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(c.code, (LPCTSTR)db->GetExchangeCode(c.id));
        EXPECT_EQ(c.id, db->GetExchangeID(c.code));
    }
    // Failed lookups answer with a value instead of an error: an unknown id gives an empty code
    // and an unknown code gives -1, which is no exchange's id in this data.
    EXPECT_STREQ("", (LPCTSTR)db->GetExchangeCode(99));
    EXPECT_EQ(-1, db->GetExchangeID("NONE"));

    // The list is allocated for the caller, who releases it with CoTaskMemFree. Its first entry is
    // exchange 1, and the symbol count there includes symbols of every type, hence 12 and not the
    // 7 listed stocks.
    BYTE* buf = nullptr;
    INT16 n = 0;
    ASSERT_TRUE(db->GetExchangeList(&buf, &n));
    ASSERT_EQ(4, n);
    const ExchInfo* e = reinterpret_cast<const ExchInfo*>(buf);
    EXPECT_EQ(1, e[0].nExchID);
    EXPECT_STREQ("TW", e[0].szCode);
    EXPECT_EQ(kExchange1Symbols, e[0].nSymbolCount);
    CoTaskMemFree(buf);
}

TEST_F(KNDBSPTest, SymbolLookups)
{
    // The two flags separate the lookups. TXFL6 is the second code of TXF, so FindSymbolInExch,
    // which goes by the ID, misses it while FindSymbolInExch2 finds it. The exchange has to match
    // in both: 2330 is found in exchange 1 but not in 2.
    struct Case { const char* id; int exch; bool byExch, byExch2; } cases[] = {
        {"2330", 1, true, true},  {"2330", 2, false, false}, {"TXF", 3, true, true},
        {"TXFL6", 3, false, true}, {"9999", 1, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.byExch, db->FindSymbolInExch(c.id, (INT16)c.exch) != nullptr) << c.id;
        EXPECT_EQ(c.byExch2, db->FindSymbolInExch2(c.id, (INT16)c.exch) != nullptr) << c.id;
    }
    IDBSymbol* s = db->FindSymbol("TSE");
    ASSERT_TRUE(s);
    EXPECT_EQ(1, s->GetExchID());
    EXPECT_EQ(2, s->GetSymbolType());
    EXPECT_TRUE(s->HasRTID());
    EXPECT_STREQ("#001", (LPCTSTR)s->GetRTID());
    EXPECT_FALSE(db->FindSymbol("2330")->HasRTID());
    EXPECT_EQ(nullptr, db->FindSymbol(""));
}

// An extended-attribute record is the attribute number and, from offset 2, its text.
TEST_F(KNDBSPTest, ExtendedAttributeTextFollowsTheAttributeNumber)
{
    // A symbol that exists but lacks the attribute still gets TRUE with an empty text, as for
    // 1101.TW and 11. Only an unknown symbol gives FALSE. Texts come back as written, so "0.1850"
    // keeps its last zero.
    struct Case { const char* id; int type; const char* text; } cases[] = {
        {"1101.TW", 12, "0050.TW"}, {"1101.TW", 9, "Cement|Building materials"},
        {"1101.TW", 11, ""}, {"2330", 12, ""}, {"1101.TW", 109, "T"}, {"2330.TW", 177, "0.1850"},
    };
    for (const auto& c : cases) {
        BYTE rec[130];
        // The filler is not zero, so the later check of byte 129 proves that the call itself wrote
        // the end of the 130-byte record and that no old bytes follow the text.
        memset(rec, 0x5A, sizeof(rec));
        ASSERT_TRUE(db->GetTypeExtendAttr(c.id, c.type, rec)) << c.id;
        INT16 type;
        memcpy(&type, rec, 2);
        EXPECT_EQ(c.type, type) << c.id;
        EXPECT_EQ(std::string(c.text), std::string(reinterpret_cast<const char*>(rec + 2))) << c.id;
        EXPECT_EQ(0, rec[129]) << c.id;
    }
    BYTE rec[130];
    EXPECT_FALSE(db->GetTypeExtendAttr("none", 12, rec));

    // All of a symbol's attributes, in number order.
    BYTE* buf = nullptr;
    INT16 n = 0;
    // The four come out as 9, 12, 109, 177 because the symbol keeps its attributes in a map
    // ordered by number. A symbol with none, tested further down, still succeeds with a count of
    // 0.
    ASSERT_TRUE(db->FindSymbol("1101.TW")->GetExtendAttrs(&buf, &n));
    ASSERT_EQ(4, n);
    const ExtendedAttr* attrs = reinterpret_cast<const ExtendedAttr*>(buf);
    EXPECT_EQ(9, attrs[0].nType);
    EXPECT_STREQ("Cement|Building materials", attrs[0].szText);
    EXPECT_EQ(12, attrs[1].nType);
    EXPECT_STREQ("0050.TW", attrs[1].szText);
    EXPECT_EQ(109, attrs[2].nType);
    EXPECT_STREQ("T", attrs[2].szText);
    EXPECT_EQ(177, attrs[3].nType);
    EXPECT_STREQ("0.0085", attrs[3].szText);
    CoTaskMemFree(buf);
    ASSERT_TRUE(db->FindSymbol("2330")->GetExtendAttrs(&buf, &n));
    EXPECT_EQ(0, n);
    CoTaskMemFree(buf);
}

// Reads the fields by byte offset instead of through a struct, since the offsets are what a user
// of the raw 756-byte record depends on. Moving a field breaks this test even if the code still
// compiles. An unknown symbol and a null buffer are both refused.
TEST_F(KNDBSPTest, BaseAttrCarriesSessionsAtTheirOffsets)
{
    BYTE rec[756];
    memset(rec, 0, sizeof(rec));
    ASSERT_TRUE(db->GetTradeBaseAttr("TXF", rec));
    INT32 s1, s2;
    memcpy(&s1, rec + 92, 4);
    memcpy(&s2, rec + 96, 4);
    EXPECT_EQ(8451345, s1);
    EXPECT_EQ(15000500, s2);
    INT16 exch;
    memcpy(&exch, rec, 2);
    EXPECT_EQ(3, exch);
    EXPECT_STREQ("TXF", reinterpret_cast<const char*>(rec + 2));
    EXPECT_FALSE(db->GetTradeBaseAttr("none", rec));
    EXPECT_FALSE(db->GetTradeBaseAttr("TXF", nullptr));
}

TEST_F(KNDBSPTest, BaseAttrCarriesTheOptionalSubTypeAtOffset86)
{
    BYTE rec[756];
    const struct
    {
        const char* id;
        INT16 subType;
    } cases[] = {{"0700.HK", 2}, {"0005.HK", 0}, {"TXF", 0}};
    for (const auto& c : cases)
    {
        // With 0xCC in every byte, a sub type of 0 can only be read back if the call wrote it. A
        // zeroed buffer would let a skipped field pass for the two symbols that have none.
        memset(rec, 0xCC, sizeof(rec));
        ASSERT_TRUE(db->GetTradeBaseAttr(c.id, rec)) << c.id;
        INT16 n;
        memcpy(&n, rec + 86, 2);
        EXPECT_EQ(c.subType, n) << c.id;
    }
}

TEST_F(KNDBSPTest, SymbolListsOfAnExchange)
{
    // Type -1 asks for every type. A known exchange with no symbol of the type succeeds with a
    // count of 0, while an unknown exchange fails. In exchange 3 the 15 symbols are 14 of type 9
    // plus TXF, which has type 3.
    struct Case { int exch, type; BOOL ok; int count; } cases[] = {
        {1, -1, TRUE, kExchange1Symbols}, {1, 1, TRUE, kExchange1Stocks}, {1, 3, TRUE, 0}, {3, -1, TRUE, 15}, {3, 9, TRUE, 14}, {42, -1, FALSE, 0},
    };
    for (const auto& c : cases) {
        // Starts as null so that the CoTaskMemFree below can run for the failing case too, where
        // freeing null does nothing.
        BYTE* buf = nullptr;
        int n = -1;
        EXPECT_EQ(c.ok, db->GetSymbolInfos2(c.exch, c.type, &buf, &n, 1)) << c.exch << "/" << c.type;
        if (c.ok) {
            EXPECT_EQ(c.count, n);
        }
        CoTaskMemFree(buf);
    }
    BYTE* buf = nullptr;
    int n = 0;
    ASSERT_TRUE(db->GetSymbolInfos2(3, -1, &buf, &n, 1));
    const SymbolInfo* r = reinterpret_cast<const SymbolInfo*>(buf);
    EXPECT_STREQ("TXF", r->szID);
    EXPECT_STREQ("TXFL6", r->szCode2);
    EXPECT_EQ(3, r->nSymbolType);
    CoTaskMemFree(buf);
    EXPECT_FALSE(db->GetSymbolInfos2(1, -1, nullptr, &n, 1));
}

// A group is found by its type and its code together, and an unknown code is a failure, not an
// empty list. Group members come back as full SymbolInfo records, whereas GetRelationIDs returns
// bare ID texts, so the first ID starts at the buffer's first byte.
TEST_F(KNDBSPTest, GroupsAndRelations)
{
    BYTE* buf = nullptr;
    INT16 n = 0;
    ASSERT_TRUE(db->GetGroupSymbols(1, "SEMI", &buf, &n));
    ASSERT_EQ(2, n);
    EXPECT_STREQ("6488", reinterpret_cast<const SymbolInfo*>(buf)[1].szID);
    CoTaskMemFree(buf);
    EXPECT_FALSE(db->GetGroupSymbols(1, "NONE", &buf, &n));
    // Types 1 and 7 (the tele pages).
    EXPECT_EQ(2, db->GetGroupTypeCount());
    ASSERT_TRUE(db->GetGroupSymbols(7, "HKP", &buf, &n));
    ASSERT_EQ(1, n);
    EXPECT_STREQ("0388.HK", reinterpret_cast<const SymbolInfo*>(buf)[0].szID);
    CoTaskMemFree(buf);

    IDBSymbol* s = db->FindSymbol("2330");
    ASSERT_TRUE(s->GetRelationIDs(1, &buf, &n));
    ASSERT_EQ(1, n);
    EXPECT_STREQ("6488", reinterpret_cast<const char*>(buf));
    CoTaskMemFree(buf);
}

TEST_F(KNDBSPTest, HistoryBeforeAndAfter)
{
    IDBSymbol* s = db->FindSymbol("2330");
    ASSERT_TRUE(s);
    EXPECT_EQ(8, s->GetHistDataCount("app", 8));
    EXPECT_EQ(20261210, s->GetHistAckDate(8));
    EXPECT_EQ(0, s->GetHistDataCount("app", 9));

    // Both directions return bars oldest first, and date 0 means from the newest bar back. There
    // are eight bars, so asking for three before date 0 gives the sixth to eighth, starting at the
    // sixth. With the fourth bar's date, ten asked for and the date excluded, the first three come
    // back; including it makes four. When the count is the limit, the bars nearest the date are
    // the ones kept.
    struct Case { bool before; long date; long count; BOOL incl; long got; INT32 first; } cases[] = {
        {true, 0, 3, 0, 3, 20261208},          // newest three
        {true, 20261204, 10, 0, 3, 20261201},  // strictly before
        {true, 20261204, 10, 1, 4, 20261201},  // up to and including
        {true, 20261201, 5, 0, 0, 0},
        {false, 20261207, 2, 0, 2, 20261208},
        {false, 20261207, 2, 1, 2, 20261207},
        {false, 20261210, 5, 0, 0, 0},
        {true, 0, 0, 0, 0, 0},                 // no room asked for
    };
    for (const auto& c : cases) {
        HistRecord recs[10];
        // The zeroed array has more room than any case returns, so the record at index got is a
        // sentinel: a non-zero date there would mean that the copy ran past the number it
        // reported.
        memset(recs, 0, sizeof(recs));
        long got = c.before
                       ? s->GetHistDataBefore("app", 8, (BYTE*)recs, c.date, 0, c.count, 0, c.incl)
                       : s->GetHistDataAfter("app", 8, (BYTE*)recs, c.date, 0, c.count, 0, c.incl);
        EXPECT_EQ(c.got, got) << c.before << " " << c.date;
        if (got) {
            EXPECT_EQ(c.first, recs[0].nDate);
        }
        EXPECT_EQ(0, recs[got].nDate) << "nothing written past the records copied";
    }
    EXPECT_EQ(0, s->GetHistDataBefore("app", 8, nullptr, 0, 0, 5, 0, 0));

    HistInfo info;
    // A count of 0 sets no limit here, unlike in GetHistDataBefore, where it copies nothing. The
    // date itself is left out, so asking at the fifth bar reports four bars, the first to the
    // fourth.
    s->GetHistInfo("app", 8, 20261207, 0, 0, 0, (BYTE*)&info);
    EXPECT_EQ(4, info.nCount);
    EXPECT_EQ(20261201, info.nFirstDate);
    EXPECT_EQ(20261204, info.nLastDate);
}

// Date and time work together for intraday bars: asking for what follows 84600 on the same day
// skips that bar and returns the two later ones. Four were asked for, so the count is an upper
// limit and the return value tells how many records are filled.
TEST_F(KNDBSPTest, IntradayBarsKeepTheirTime)
{
    IDBSymbol* s = db->FindSymbolInExch("TXF", 3);
    HistRecord recs[4];
    ASSERT_EQ(2, s->GetHistDataAfter("app", 1, (BYTE*)recs, 20261210, 84600, 4, 0, 0));
    EXPECT_EQ(84700, recs[0].nTime);
    EXPECT_EQ(2251500, recs[0].nClose);
}

// An update reaches listeners only for what has been added. Frequency -1 stands for all subscribed
// ones, so with only 8 added it raises one event, and asking for 5 raises none. The event carries
// the date of the newest bar. Data block types follow the same pattern, and type 0 is refused by
// AddDBData.
TEST_F(KNDBSPTest, UpdateRaisesEventsForSubscribedFrequenciesOnly)
{
    EventLog log;
    db->AddNotify(&log);
    db->AddNotify(&log); // once only
    IDBSymbol* s = db->FindSymbol("2330");
    EXPECT_TRUE(s->AddHistData(8));
    s->UpdateHistData(-1);
    s->UpdateHistData(5);
    ASSERT_EQ(1u, log.events.size());
    EXPECT_EQ("hist 2330 1 8 20261210 1", log.events[0]);
    s->RemoveHistData(8);
    s->UpdateHistData(-1);
    EXPECT_EQ(1u, log.events.size());
    EXPECT_TRUE(s->AddDBData(3));
    EXPECT_FALSE(s->AddDBData(0));
    s->UpdateDBData(-1);
    ASSERT_EQ(2u, log.events.size());
    EXPECT_EQ("db 2330 1 3", log.events[1]);
    // One removal is enough although the listener was added twice, because it was registered once.
    // It must happen before the test ends: the log is a local that dies before the fixture's
    // proxy, and the proxy would otherwise keep a pointer to it.
    db->RemoveNotify(&log);
    s->UpdateDBData(-1);
    EXPECT_EQ(2u, log.events.size());
    s->RemoveDBData(3);
}

// The refresh calls work only between RefreshBegin and RefreshEnd. Before that, RefreshSetting
// returns 0 and reports no flags done; inside, it reports back the flags it was asked for. A
// second RefreshEnd finds no open session and returns 0.
TEST_F(KNDBSPTest, RefreshSessionAnswersWhatWasAsked)
{
    unsigned long done = 0;
    EXPECT_EQ(0, db->RefreshSetting(0xB0000000, &done, 1)); // no session open
    EXPECT_EQ(0UL, done);
    EXPECT_EQ(1, db->RefreshBegin("a", "b"));
    EXPECT_EQ(1, db->RefreshSetting(0xB0000000, &done, 1));
    EXPECT_EQ(0xB0000000UL, done);
    CUIntArray in, out;
    in.Add(3);
    EXPECT_EQ(1, db->RefreshSymbol(in, out, 1));
    ASSERT_EQ(1, out.GetSize());
    EXPECT_EQ(3u, out[0]);
    in.RemoveAll();
    // The output array still holds 3 from the call before. An unknown number must both return 0
    // and empty the array, so that a caller cannot take the old answer for a new one.
    in.Add(77);
    EXPECT_EQ(0, db->RefreshSymbol(in, out, 1));
    EXPECT_EQ(0, out.GetSize());
    EXPECT_EQ(1, db->RefreshEnd());
    EXPECT_EQ(0, db->RefreshEnd());
}

TEST_F(KNDBSPTest, BackgroundHistoryHandlesAreSmallIds)
{
    EventLog log;
    db->AddNotify(&log);
    void* h = nullptr;
    int count = 0;
    ASSERT_EQ(1, db->NewBackHistObj(1, -1, 3, 8, "p", &h, &count, ""));
    EXPECT_EQ(kExchange1Symbols, count) << "every symbol of the exchange";
    EXPECT_NE(nullptr, h);
    // The handle travels as a pointer but is a number that fits 32 bits, which matters where
    // pointers are 64 bits wide. It must never be dereferenced.
    EXPECT_LE((uintptr_t)h, 0xFFFFFFFFu);
    // One item per call, by its index; an index outside the job does nothing.
    EXPECT_EQ(1, db->BackHistExec(h, 0));
    EXPECT_EQ(1, db->BackHistExec(h, 5));
    EXPECT_EQ(1, db->BackHistExec(h, kExchange1Symbols - 1));
    EXPECT_EQ(0, db->BackHistExec(h, kExchange1Symbols));
    EXPECT_EQ(0, db->BackHistExec(h, -1));
    // Indexes 0, 5 and 11 are inside the job of 12 and raise one event each; 12 and -1 raise none.
    // The event names the job's exchange, type, kind, frequency and parameter but not the item.
    EXPECT_EQ(3u, log.events.size());
    EXPECT_EQ("back 1 -1 3 8 p", log.events[0]);
    // Aborting does not release: the handle is still accepted by ReleaseBackHistObj afterwards.
    // Once released it is unknown, so releasing again or running an item returns 0, just as a
    // made-up handle does.
    EXPECT_EQ(1, db->BackHistAbort(h));
    EXPECT_EQ(1, db->ReleaseBackHistObj(1, -1, 3, 8, "p", h));
    EXPECT_EQ(0, db->ReleaseBackHistObj(1, -1, 3, 8, "p", h));
    EXPECT_EQ(0, db->BackHistExec(h, 1));
    EXPECT_EQ(0, db->BackHistAbort((void*)(uintptr_t)12345));
    EXPECT_EQ(0, db->NewBackHistObj(42, -1, 3, 8, "p", &h, &count, ""));
    db->RemoveNotify(&log);
}

TEST_F(KNDBSPTest, ExchangeCodesBecomeTheProgramsSymbolIds)
{
    struct Case
    {
        int exchange;
        const char* code;
        const char* id;   // null: none
    } cases[] = {
        {1, "2330", "2330.TW"},          // the code's own record names it
        {-1, "2330", "2330.TW"},         // any exchange
        {-1, "2454", "2454.TW"},         // no record of the code: the code with the exchange's code
        {1, "2454", "2454.TW"},
        {-1, "TXO17000L6", "TXO17000L6.TF"},
        {2, "2454", nullptr},            // not listed there
        {-1, "9999", nullptr},
        {-1, "", nullptr},
        {-1, "2454.TW", nullptr},
        {-1, "TSE", nullptr},            // a symbol of its own (beside "TSE.TW")
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.exchange) + " " + c.code);
        // Preset so that the failing cases can prove that the output is left alone. A caller may
        // therefore keep a default in it and needs the return value to tell whether it was
        // replaced.
        CString out = "unchanged";
        // Both sides are reduced to a plain true or false, so any non-zero BOOL counts as success
        // and not just 1.
        EXPECT_EQ(c.id != nullptr, db->GetZMID(c.exchange, c.code, out) != FALSE);
        EXPECT_STREQ(c.id != nullptr ? c.id : "unchanged", (LPCTSTR)out);
    }
}

TEST_F(KNDBSPTest, TradeIdsAndNews)
{
    CString out = "unchanged";
    EXPECT_TRUE(db->GetTradeID("TXF", out));
    EXPECT_STREQ("FITX", (LPCTSTR)out);
    out = "unchanged";
    EXPECT_FALSE(db->GetTradeID("2330", out));
    EXPECT_STREQ("unchanged", (LPCTSTR)out);
    EXPECT_TRUE(db->GetZMID(1, "2330", out));
    EXPECT_STREQ("2330.TW", (LPCTSTR)out);
    EXPECT_FALSE(db->GetZMID(2, "2330", out));

    BYTE* buf = nullptr;
    INT16 n = 0;
    ASSERT_TRUE(db->GetNewsSymbolInfos("CNA", &buf, &n));
    ASSERT_EQ(1, n);
    // The provider code takes the first 5 bytes of the record, terminator included, so the date
    // text begins at offset 5. The record is then passed back unchanged to HasNewsSymbolInfo,
    // which accepts it.
    EXPECT_STREQ("20261211", reinterpret_cast<const char*>(buf + 5));
    EXPECT_TRUE(db->HasNewsSymbolInfo(buf));
    CoTaskMemFree(buf);
    // Zeroed first so that the fields not set below hold no stray bytes. The code matches a known
    // provider and only the date differs, which shows that the provider alone is not enough for a
    // match.
    NewsSymbolInfo other = {};
    strcpy(other.szCode, "CNA");
    strcpy(other.szDate, "20261212");
    EXPECT_FALSE(db->HasNewsSymbolInfo((const BYTE*)&other));
    EXPECT_TRUE(db->AddNews("CNA"));
    EXPECT_FALSE(db->AddNews("XYZ"));
    EXPECT_EQ(20261211, db->GetServerDate());
}

// The line count tells how many values of each record are in use: "5,10" names two averages, so MA
// has 2. A parameter in this list is the default that applies when a request leaves its own empty.
TEST_F(KNDBSPTest, TADataKindsAreListed)
{
    BYTE* buf = nullptr;
    INT16 n = 0;
    ASSERT_TRUE(db->GetTADataList(&buf, &n));
    ASSERT_EQ(5, n);
    const TADataInfo* r = reinterpret_cast<const TADataInfo*>(buf);
    // The series of the symbols' own files first, by the charts' data types, then the computed.
    EXPECT_EQ(1, r[0].nTAID);
    EXPECT_STREQ("Margin", r[0].szName);
    EXPECT_EQ(4, r[0].nLineCount);
    EXPECT_EQ(2, r[1].nTAID);
    EXPECT_EQ(2, r[1].nLineCount);
    EXPECT_EQ(101, r[2].nTAID);
    EXPECT_STREQ("MA", r[2].szName);
    EXPECT_STREQ("5,10", r[2].szParam);
    EXPECT_EQ(2, r[2].nLineCount);
    EXPECT_EQ(103, r[4].nTAID);
    EXPECT_EQ(2, r[4].nLineCount);
    CoTaskMemFree(buf);
    EXPECT_FALSE(db->GetTADataList(nullptr, &n));
}

TEST_F(KNDBSPTest, TADataComputedFromDailyBars)
{
    // Closes 10050 10150 9950 10000 10200 10250 10100 10050 (20261201..20261210).
    struct Case
    {
        const char* what;
        bool before;
        int dt, ft;
        const char* param;
        long date, count;
        BOOL incl;
        long got;
        INT32 firstDate, line1, line2;
    } cases[] = {
        {"MA5 all", true, 101, 8, "5", 0, 10, 0, 4, 20261207, 10070, 0},
        {"MA5 newest two", true, 101, 8, "5", 0, 2, 0, 2, 20261209, 10100, 0},
        {"MA5 before", true, 101, 8, "5", 20261209, 10, 0, 2, 20261207, 10070, 0},
        {"MA5 up to", true, 101, 8, "5", 20261209, 10, 1, 3, 20261207, 10070, 0},
        {"MA5 after", false, 101, 8, "5", 20261207, 10, 0, 3, 20261208, 10110, 0},
        {"MA5 from", false, 101, 8, " 5 ", 20261207, 10, 1, 4, 20261207, 10070, 0},
        {"MA3,5 two lines", true, 101, 8, "3,5", 0, 10, 0, 4, 20261207, 10050, 10070},
        {"MA default 5,10 needs ten bars", true, 101, 8, "", 0, 10, 0, 0, 0, 0, 0},
        {"volume average", true, 102, 8, nullptr, 0, 10, 0, 4, 20261207, 22200, 0},
        {"highest and lowest", true, 103, 8, "", 0, 10, 0, 6, 20261203, 10200, 9900},
        {"unknown kind", true, 9, 8, "5", 0, 10, 0, 0, 0, 0, 0},
        {"frequency out of range", true, 101, 0, "5", 0, 10, 0, 0, 0, 0, 0},
        {"no bars of that frequency", true, 101, 9, "5", 0, 10, 0, 0, 0, 0, 0},
        {"text parameter", true, 101, 8, "abc", 0, 10, 0, 0, 0, 0, 0},
        {"zero period", true, 101, 8, "0", 0, 10, 0, 0, 0, 0, 0},
        {"five periods", true, 101, 8, "1,2,3,4,5", 0, 10, 0, 0, 0, 0, 0},
        {"huge period", true, 101, 8, "99999", 0, 10, 0, 0, 0, 0, 0},
        {"no room", true, 101, 8, "5", 0, 0, 0, 0, 0, 0, 0},
        {"negative count", false, 101, 8, "5", 0, -3, 0, 0, 0, 0, 0},
    };
    IDBSymbol* s = db->FindSymbol("2330");
    for (const auto& c : cases) {
        HistRecord recs[12];
        memset(recs, 0, sizeof(recs));
        // Line values arrive in the price fields, the first in nOpen and the second in nHigh, with
        // unused ones left at 0 and no volume. Spaces around a period are ignored. Five periods
        // would have enough bars for four records, so the 0 in that case shows that the parameter
        // itself is refused.
        long got = c.before ? s->GetTADataBefore("app", c.dt, c.ft, (BYTE*)recs, c.date, c.count, c.param, c.incl)
                            : s->GetTADataAfter("app", c.dt, c.ft, (BYTE*)recs, c.date, c.count, c.param, c.incl);
        EXPECT_EQ(c.got, got) << c.what;
        if (got > 0) {
            EXPECT_EQ(c.firstDate, recs[0].nDate) << c.what;
            EXPECT_EQ(c.line1, recs[0].nOpen) << c.what;
            EXPECT_EQ(c.line2, recs[0].nHigh) << c.what;
            EXPECT_EQ(0, recs[0].nVolume) << c.what;
        }
        EXPECT_EQ(0, recs[got > 0 ? got : 0].nDate) << c.what << ": nothing past the records copied";
    }
    HistRecord r;
    EXPECT_EQ(0, s->GetTADataBefore("app", 101, 8, nullptr, 0, 5, "5", 0));
    // A cleared series is computed again with the same values.
    s->ClearTAData(101, 8, "5");
    // Asking for one record gives the newest: (10000 + 10200 + 10250 + 10100 + 10050) / 5 = 10120.
    // Its sequence number is 8, matching the eighth day bar it ends on and not its place as fourth
    // record of the series.
    ASSERT_EQ(1, s->GetTADataBefore("app", 101, 8, (BYTE*)&r, 0, 1, "5", 0));
    EXPECT_EQ(20261210, r.nDate);
    EXPECT_EQ(10120, r.nOpen);
    EXPECT_EQ(8, r.nSeqNo);
}

// Three minute bars with period 2 give two averages, and each carries the time of the bar it ends
// on. These calls take no time argument, unlike the bar calls, so a whole day is either included
// or left out.
TEST_F(KNDBSPTest, TADataOfIntradayBarsKeepsTheTime)
{
    IDBSymbol* s = db->FindSymbolInExch("TXF", 3);
    HistRecord recs[4];
    ASSERT_EQ(2, s->GetTADataBefore("app", 101, 1, (BYTE*)recs, 0, 4, "2", 0));
    EXPECT_EQ(84700, recs[0].nTime);
    EXPECT_EQ(2251000, recs[0].nOpen);
    EXPECT_EQ(84800, recs[1].nTime);
    // Dates are compared whole: every bar of 20261210 is "on" that date.
    EXPECT_EQ(0, s->GetTADataBefore("app", 101, 1, (BYTE*)recs, 20261210, 4, "2", 0));
    EXPECT_EQ(2, s->GetTADataBefore("app", 101, 1, (BYTE*)recs, 20261210, 4, "2", 1));
}

TEST_F(KNDBSPTest, TADataSubscriptionsAndUpdates)
{
    EventLog log;
    db->AddNotify(&log);
    IDBSymbol* s = db->FindSymbol("2330");
    EXPECT_TRUE(s->AddTAData(101, 8, "5"));
    EXPECT_FALSE(s->AddTAData(42, 8, "5"));
    EXPECT_FALSE(s->AddTAData(101, 17, "5"));
    // In an update -1 matches any kind or frequency. An empty parameter matches any only together
    // with kind -1; with a named kind it means that kind's default. So {101, 8, ""} asks for
    // "5,10", which nobody subscribed to, and raises nothing, while {-1, -1, ""} finds the
    // subscription to "5".
    struct Case { int dt, ft; const char* param; bool raised; } cases[] = {
        {-1, -1, "", true},     {101, 8, "5", true},     {101, -1, "5", true}, {102, -1, "", false},
        {101, 8, "", false},    {101, 8, "5,10", false}, {-1, 9, "", false},   {-1, -1, "5", true},
    };
    for (const auto& c : cases) {
        log.events.clear();
        s->UpdateTAData(c.dt, c.ft, c.param);
        if (c.raised) {
            ASSERT_EQ(1u, log.events.size()) << c.dt << "/" << c.ft << "/" << c.param;
            EXPECT_EQ("ta 2330 1 101 8 20261210 1 5", log.events[0]);
        } else {
            EXPECT_TRUE(log.events.empty()) << c.dt << "/" << c.ft << "/" << c.param;
        }
    }
    s->RemoveTAData(101, 8, "5");
    log.events.clear();
    s->UpdateTAData(-1, -1, "");
    EXPECT_TRUE(log.events.empty());
    // Clearing every kind and frequency, as a host's buffer reset does, is harmless.
    for (int ft = 8; ft <= 16; ++ft)
        for (int dt = 1; dt <= 110; ++dt) s->ClearTAData(dt, ft, "");
    // Clearing drops computed values, not the ability to compute them: the volume average is built
    // again from the day bars on the next request.
    HistRecord r;
    EXPECT_EQ(1, s->GetTADataBefore("app", 102, 8, (BYTE*)&r, 0, 1, "", 0));
    db->RemoveNotify(&log);
}

namespace
{
// Copies the bytes out because a field at an arbitrary offset of a byte buffer may not be aligned
// for T, and reading it through a cast pointer would also break the aliasing rules. The caller
// makes sure that offset plus sizeof(T) stays inside the buffer.
template <class T>
T At(const BYTE* p, size_t offset)
{
    T v;
    memcpy(&v, p + offset, sizeof(T));
    return v;
}
} // namespace

TEST_F(KNDBSPTest, NewsObjectOfProviderAndDate)
{
    IDBNewsSymbol* news = db->GetNewsSymbol("CNA", "20261211");
    ASSERT_TRUE(news);
    EXPECT_EQ(news, db->GetNewsSymbol("cna", "20261211")) << "one object per provider and date";
    // Each entry must give null: a day without news for that provider, an unknown and an empty
    // provider, a date one digit short, a path in place of a date, and a thirteenth month. The
    // date becomes part of a file name under the news folder, so its form has to be checked before
    // any file is opened.
    struct Case { const char* provider; const char* date; } missing[] = {
        {"CNA", "20261210"}, {"XYZ", "20261211"}, {"", "20261211"}, {"CNA", "2026121"},
        {"CNA", "..\\..\\x"}, {"CNA", "20261311"},
    };
    for (const auto& c : missing) EXPECT_EQ(nullptr, db->GetNewsSymbol(c.provider, c.date)) << c.provider << " " << c.date;
    EXPECT_EQ(3, news->GetNewsCount());

    // Has room for four entries and eight spare bytes, while the request below asks for five and
    // the day has three. The 0xCC filler shows where writing stopped.
    std::vector<BYTE> buf(sizeof(NewsEntry) * 4 + 8, 0xCC);
    ASSERT_EQ(3, news->GetNewsHeadline("app", buf.data(), 1, 5));
    const BYTE* e = buf.data();
    EXPECT_STREQ("CNA", (const char*)e);
    EXPECT_STREQ("20261211", (const char*)e + 5);
    EXPECT_STREQ("090500", (const char*)e + 14);
    EXPECT_EQ(1, e[21]);
    EXPECT_STREQ("Lin", (const char*)e + 22);
    EXPECT_EQ(1, At<INT16>(e, 56));
    EXPECT_EQ(2, At<INT16>(e, 58));
    EXPECT_EQ(2, At<INT16>(e, 64));
    EXPECT_STREQ("TSMC lifts capital spending plan", (const char*)e + 72);
    EXPECT_EQ(3, At<INT16>(e + 2 * sizeof(NewsEntry), 56));
    EXPECT_EQ(0xCC, buf[3 * sizeof(NewsEntry)]) << "nothing past three entries";

    // Item infos are the 72-byte heads, from a 1-based start.
    std::fill(buf.begin(), buf.end(), 0xCC);
    // The arguments are the first item and how many to return. Starting at 2 and asking for 10
    // gives items 2 and 3, starting at 4 is past the end and gives 0, and so do a count of 0 and a
    // null buffer.
    ASSERT_EQ(1, news->GetNewsItemInfo("app", buf.data(), 2, 1));
    EXPECT_STREQ("101200", (const char*)buf.data() + 14);
    EXPECT_EQ(2, At<INT16>(buf.data(), 56));
    EXPECT_EQ(0, At<INT16>(buf.data(), 58));
    EXPECT_EQ(0xCC, buf[DB_NEWS_INFO_SIZE]);
    EXPECT_EQ(2, news->GetNewsItemInfo("app", buf.data(), 2, 10));
    EXPECT_EQ(0, news->GetNewsItemInfo("app", buf.data(), 4, 1));
    EXPECT_EQ(0, news->GetNewsItemInfo("app", buf.data(), 1, 0));
    EXPECT_EQ(0, news->GetNewsItemInfo("app", nullptr, 1, 1));

    BYTE* list = nullptr;
    int n = -1;
    ASSERT_TRUE(news->GetRelatedStocks("app", 1, &list, &n));
    ASSERT_EQ(2, n);
    EXPECT_STREQ("2330", (const char*)list);
    EXPECT_STREQ("6488", (const char*)list + DB_RELATED_ID_SIZE);
    CoTaskMemFree(list);
    ASSERT_TRUE(news->GetCategories("app", 1, &list, &n));
    ASSERT_EQ(2, n);
    EXPECT_STREQ("02", (const char*)list + sizeof(NewsItemCategory));
    CoTaskMemFree(list);
    // Item 2 exists but names no stock, so the call succeeds with a null list and a count of 0. A
    // sequence number outside 1 to 3 fails instead, which lets a caller tell "nothing related"
    // from "no such item".
    ASSERT_TRUE(news->GetRelatedStocks("app", 2, &list, &n));
    EXPECT_EQ(0, n);
    EXPECT_EQ(nullptr, list);
    for (long bad : {0L, 4L, -1L}) {
        EXPECT_FALSE(news->GetRelatedStocks("app", bad, &list, &n)) << bad;
        EXPECT_FALSE(news->GetCategories("app", bad, &list, &n)) << bad;
        EXPECT_FALSE(news->GetNewsDetail("app", bad, &list, &n)) << bad;
    }

    int length = 0;
    ASSERT_TRUE(news->GetNewsDetail("app", 1, &list, &length));
    // The length leaves out the terminating zero that follows the text, so the string is built
    // from pointer and length and the zero is checked separately. The lines of the item are joined
    // by carriage return and line feed.
    std::string text((const char*)list, (size_t)length);
    EXPECT_EQ("TSMC raised its capital spending plan for next year.\r\nSuppliers expect more orders.", text);
    EXPECT_EQ(0, list[length]);
    CoTaskMemFree(list);

    BYTE* infos = nullptr;
    INT16 count = 0;
    ASSERT_TRUE(db->GetNewsSymbolInfos("CNA", &infos, &count));
    EXPECT_EQ(3, reinterpret_cast<const NewsSymbolInfo*>(infos)->nHeadlines);
    CoTaskMemFree(infos);
    ASSERT_TRUE(db->GetNewsCategories(&infos, &count));
    ASSERT_EQ(5, count);
    EXPECT_STREQ("UDN", reinterpret_cast<const NewsCategoryInfo*>(infos)[2].szParent);
    EXPECT_STREQ("Industry", reinterpret_cast<const NewsCategoryInfo*>(infos)[2].szName);
    // Where the terminal's news filter reads them: parent id at 0, own id at 13, name at 26.
    const char* pRecord = reinterpret_cast<const char*>(infos) + 2 * 80;
    EXPECT_STREQ("UDN", pRecord);
    EXPECT_STREQ("01", pRecord + 13);
    EXPECT_STREQ("Industry", pRecord + 26);
    CoTaskMemFree(infos);
}

TEST_F(KNDBSPTest, StockNewsOverSomeDays)
{
    // Two days are counted back from the date given, that day included, and the newer day's
    // headlines come first. The same four arguments return the same object, which the test never
    // releases.
    IDBStockNewsSymbol* news = db->GetStockNewsSymbol("2330", "20261211", 2, 1);
    ASSERT_TRUE(news);
    EXPECT_EQ(news, db->GetStockNewsSymbol("2330", "20261211", 2, 1));
    BYTE* recs = nullptr;
    INT16 n = 0;
    // The records stay with the news object: they are not freed here, unlike the detail text
    // further down. Take what is needed from them before calling the object again.
    ASSERT_TRUE(news->GetHeadlines("app", &recs, &n));
    ASSERT_EQ(4, n);
    const StockNewsHeadline* h = reinterpret_cast<const StockNewsHeadline*>(recs);
    EXPECT_STREQ("2330", h[0].szID);
    EXPECT_STREQ("CNA", h[0].szProvider);
    EXPECT_STREQ("20261211", h[0].szDate);
    EXPECT_STREQ("090500", h[0].szTime);
    EXPECT_EQ(1, h[0].nSeqNo);
    EXPECT_STREQ("TSMC lifts capital spending plan", h[0].szTitle);
    // The day's providers in the list's order (CNA, UDN, MNY), each in its news order.
    EXPECT_STREQ("MNY", h[1].szProvider);
    EXPECT_EQ(1, h[1].nSeqNo);
    EXPECT_STREQ("MNY", h[2].szProvider);
    EXPECT_EQ(3, h[2].nSeqNo);
    EXPECT_STREQ("UDN", h[3].szProvider);
    EXPECT_STREQ("20261210", h[3].szDate);

    // One day leaves out the older UDN item, so 2330 drops from 4 headlines to 3. A valid symbol
    // without news gives an object whose list is empty, even for a span of 400 days; null is kept
    // for an unknown or empty symbol, a day count of 0 and text that is no date.
    struct Case { const char* id; const char* date; long days; int count; INT16 seq; } cases[] = {
        {"2330", "20261211", 1, 3, 1}, {"2317", "20261211", 5, 2, 3}, {"6488", "20261212", 1, 0, 0},
        {"TXF", "20261211", 400, 0, 0},
    };
    for (const auto& c : cases) {
        IDBStockNewsSymbol* other = db->GetStockNewsSymbol(c.id, c.date, c.days, 1);
        ASSERT_TRUE(other) << c.id;
        ASSERT_TRUE(other->GetHeadlines("app", &recs, &n));
        ASSERT_EQ(c.count, n) << c.id;
        if (n) {
            EXPECT_EQ(c.seq, reinterpret_cast<const StockNewsHeadline*>(recs)->nSeqNo) << c.id;
        }
    }
    EXPECT_EQ(nullptr, db->GetStockNewsSymbol("9999", "20261211", 2, 1));
    EXPECT_EQ(nullptr, db->GetStockNewsSymbol("2330", "20261211", 0, 1));
    EXPECT_EQ(nullptr, db->GetStockNewsSymbol("2330", "yesterday", 2, 1));
    EXPECT_EQ(nullptr, db->GetStockNewsSymbol("", "20261211", 2, 1));

    BYTE* text = nullptr;
    int length = 0;
    ASSERT_TRUE(news->GetDetail("app", "UDN", "20261210", 1, &text, &length));
    EXPECT_EQ("Foundry prices held steady this quarter.", std::string((const char*)text, (size_t)length));
    CoTaskMemFree(text);
    // The first entry is a real item, the second of that provider's three, but it names no related
    // stock, so it is refused as not belonging to 2330. The others fail on the sequence number,
    // the provider, a null date or a day with no matching item. In each case the text pointer is
    // set to null.
    struct Bad { const char* provider; const char* date; long seq; } bad[] = {
        {"CNA", "20261211", 2}, {"CNA", "20261211", 99}, {"CNA", "20261211", 0}, {"XYZ", "20261211", 1},
        {"CNA", nullptr, 1}, {"UDN", "20261211", 1},
    };
    for (const auto& b : bad) {
        EXPECT_FALSE(news->GetDetail("app", b.provider, b.date, b.seq, &text, &length)) << b.provider << b.seq;
        EXPECT_EQ(nullptr, text);
    }
    EXPECT_FALSE(news->GetHeadlines("app", nullptr, &n));
    // Clearing discards the collected headlines, and the next request gathers the same four again.
    EXPECT_TRUE(news->ClearHeadlines("app"));
    ASSERT_TRUE(news->GetHeadlines("app", &recs, &n));
    EXPECT_EQ(4, n);
}

namespace
{
// A data folder of its own that a test may change: <temp>\kndbsp_<pid>\KNDB.
struct TempData
{
    std::string root, data;
    // The process id in the name keeps test programs running at the same time out of each other's
    // folder. Parents are created before children, since CreateDirectoryA makes one level only,
    // and a folder that already exists is simply used.
    TempData()
    {
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        root = std::string(temp) + "kndbsp_" + std::to_string(GetCurrentProcessId());
        data = root + "\\KNDB";
        CreateDirectoryA(root.c_str(), nullptr);
        CreateDirectoryA(data.c_str(), nullptr);
        CreateDirectoryA((data + "\\news").c_str(), nullptr);
    }
    // Files go first and the innermost folder next, because RemoveDirectoryA removes only empty
    // folders. A file written twice is listed twice; the second delete finds nothing and does no
    // harm.
    ~TempData()
    {
        for (const std::string& f : files) DeleteFileA(f.c_str());
        RemoveDirectoryA((data + "\\news").c_str());
        RemoveDirectoryA(data.c_str());
        RemoveDirectoryA(root.c_str());
    }
    // Mode "ab" appends to a file already written, and binary mode keeps line ends exactly as
    // given. A failing ASSERT_TRUE leaves only this function, not the calling test.
    void Write(const std::string& name, const std::string& text, const char* mode = "wb")
    {
        std::string path = data + "\\" + name;
        FILE* f = fopen(path.c_str(), mode);
        ASSERT_TRUE(f) << path;
        fputs(text.c_str(), f);
        fclose(f);
        files.push_back(path);
    }
    std::vector<std::string> files;
};
} // namespace

TEST(KNDBSPNewsUpdate, NewItemsAreAnnounced)
{
    // Declared before the proxy so that it is destroyed after it: the proxy shuts down while its
    // data folder still exists, and only then are the files deleted.
    TempData temp;
    temp.Write("KNDB.txt", "E|1|TW|Taiwan|480\nS|1|2330||TSMC|1|9001330|-1|2|1000|10050|||\nN|ABC|Test|20261211\n");
    temp.Write("news\\ABC_20261211.txt", "090000|0|A|2330|01|First|one\n");
    ProxyPtr db(KNDBProxyFactory());
    ASSERT_EQ(1, db->Init(temp.root.c_str(), "KWTL"));
    EventLog log;
    db->AddNotify(&log);
    IDBNewsSymbol* news = db->GetNewsSymbol("ABC", "20261211");
    IDBStockNewsSymbol* stock = db->GetStockNewsSymbol("2330", "20261211", 1, 1);
    ASSERT_TRUE(news && stock);
    BYTE* recs = nullptr;
    INT16 n = 0;
    ASSERT_TRUE(stock->GetHeadlines("app", &recs, &n));
    EXPECT_EQ(1, n);

    db->UpdateNews("ABC");
    EXPECT_TRUE(log.events.empty()) << "nothing new";
    temp.Write("news\\ABC_20261211.txt", "100000|0|B|2330,2317|01|Second|two\n", "ab");
    // The provider is matched without regard to case, and the events carry its listed spelling.
    // One appended item gives three events in this order: the list event with start 2 and count 1,
    // the tick with the new total of 2, and the stock event with all 2 headlines counted from 1.
    db->UpdateNews("abc");
    ASSERT_EQ(3u, log.events.size());
    EXPECT_EQ("newslist ABC 20261211 2 1", log.events[0]);
    EXPECT_EQ("newstick ABC 20261211 2", log.events[1]);
    EXPECT_EQ("stocknews 2330 20261211 1 1 2", log.events[2]);
    // Both objects were fetched before the file grew and show the new item without being requested
    // again, so a caller can hold on to them across updates.
    EXPECT_EQ(2, news->GetNewsCount());
    ASSERT_TRUE(stock->GetHeadlines("app", &recs, &n));
    EXPECT_EQ(2, n);
    db->UpdateNews("XYZ");
    EXPECT_EQ(3u, log.events.size());
    db->RemoveNotify(&log);
}

// A block is served only after AddDBData for its type; before that GetDBData returns FALSE. The
// pointers are never freed here because the symbol keeps the blocks.
TEST_F(KNDBSPTest, DatabaseBlocksComeFromTheDataFolderOnceAskedFor)
{
    IDBSymbol* s = db->FindSymbol("2330");
    ASSERT_NE(nullptr, s);
    BYTE* data = nullptr;
    int length = -1;
    EXPECT_FALSE(s->GetDBData("KWTL", 9, &data, &length)) << "a block not asked for";
    ASSERT_TRUE(s->AddDBData(9));
    ASSERT_TRUE(s->AddDBData(1));
    ASSERT_TRUE(s->AddDBData(4));

    // A date of 0 in the file stands for today.
    ASSERT_TRUE(s->GetDBData("KWTL", 9, &data, &length));
    ASSERT_NE(nullptr, data);
    const std::string nine(reinterpret_cast<const char*>(data), (size_t)length);
    SYSTEMTIME st;
    GetLocalTime(&st);
    char today[16];
    snprintf(today, sizeof(today), "%04d%02d%02d\n", st.wYear, st.wMonth, st.wDay);
    // Position 0 means that the block opens with today's date followed by a line feed, so the 0
    // was replaced while the other lines came through as they stand in the file.
    EXPECT_EQ(0u, nine.find(today)) << nine;
    EXPECT_NE(std::string::npos, nine.find("\n100.50,5500000\n"));

    ASSERT_TRUE(s->GetDBData("KWTL", 1, &data, &length));
    EXPECT_EQ(0, strncmp(reinterpret_cast<const char*>(data), "20261211\n", 9));

    // A block without a file is answered empty.
    ASSERT_TRUE(s->GetDBData("KWTL", 4, &data, &length));
    EXPECT_EQ(nullptr, data);
    EXPECT_EQ(0, length);
    s->RemoveDBData(9);
    s->RemoveDBData(1);
    s->RemoveDBData(4);
}
