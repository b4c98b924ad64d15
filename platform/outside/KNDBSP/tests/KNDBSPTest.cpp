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
CString ConfigFolder()
{
    return CString((TestSupport::BinDir() + "Config").c_str());
}

struct ProxyDeleter
{
    void operator()(IDBProxy* p) const
    {
        p->Fini();
        delete p;
    }
};
typedef std::unique_ptr<IDBProxy, ProxyDeleter> ProxyPtr;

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

struct EventLog : IDBNotify
{
    std::vector<std::string> events;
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
    void OnTADataChange(const CString&, INT16, INT16, INT16, long, long, const CString&) override {}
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
    void OnNewsTick(const CString&, const CString&, long) override {}
    void OnNewsTickList(const CString&, const CString&, long, long) override {}
    void OnNewsDetail(const CString&, const CString&, long) override {}
    void OnStockNewsHeadline(const CString&, const CString&, long, long, long) override {}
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

TEST_F(KNDBSPTest, ConnectKeepsValuesAndMarksConnected)
{
    EXPECT_EQ(0, db->IsConnected());
    EXPECT_EQ(1, db->Connect("hist.example", "cookie"));
    EXPECT_EQ(1, db->IsConnected());
    db->Disconnect();
    EXPECT_EQ(0, db->IsConnected());
}

TEST_F(KNDBSPTest, InitWithoutDataFolderFallsBackToDataBesideTheLibrary)
{
    ProxyPtr other(KNDBProxyFactory());
    EXPECT_EQ(1, other->Init("C:\\no\\such\\folder", "KWTL"));
    EXPECT_TRUE(other->FindSymbol("2330") != nullptr);
}

TEST_F(KNDBSPTest, ExchangesByIdAndCode)
{
    struct Case { int id; const char* code; } cases[] = {{1, "TW"}, {2, "OTC"}, {5, "TAIFEX"}};
    for (const auto& c : cases) {
        EXPECT_STREQ(c.code, (LPCTSTR)db->GetExchangeCode(c.id));
        EXPECT_EQ(c.id, db->GetExchangeID(c.code));
    }
    EXPECT_STREQ("", (LPCTSTR)db->GetExchangeCode(99));
    EXPECT_EQ(-1, db->GetExchangeID("NONE"));

    BYTE* buf = nullptr;
    INT16 n = 0;
    ASSERT_TRUE(db->GetExchangeList(&buf, &n));
    ASSERT_EQ(3, n);
    const ExchInfo* e = reinterpret_cast<const ExchInfo*>(buf);
    EXPECT_EQ(1, e[0].nExchID);
    EXPECT_STREQ("TW", e[0].szCode);
    EXPECT_EQ(3, e[0].nSymbolCount);
    CoTaskMemFree(buf);
}

TEST_F(KNDBSPTest, SymbolLookups)
{
    struct Case { const char* id; int exch; bool byExch, byExch2; } cases[] = {
        {"2330", 1, true, true},  {"2330", 2, false, false}, {"TXF", 5, true, true},
        {"TXFL6", 5, false, true}, {"9999", 1, false, false},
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
    EXPECT_EQ(5, exch);
    EXPECT_STREQ("TXF", reinterpret_cast<const char*>(rec + 2));
    EXPECT_FALSE(db->GetTradeBaseAttr("none", rec));
    EXPECT_FALSE(db->GetTradeBaseAttr("TXF", nullptr));
}

TEST_F(KNDBSPTest, SymbolListsOfAnExchange)
{
    struct Case { int exch, type; BOOL ok; int count; } cases[] = {
        {1, -1, TRUE, 3}, {1, 1, TRUE, 2}, {1, 3, TRUE, 0}, {5, -1, TRUE, 1}, {42, -1, FALSE, 0},
    };
    for (const auto& c : cases) {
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
    ASSERT_TRUE(db->GetSymbolInfos2(5, -1, &buf, &n, 1));
    const SymbolInfo* r = reinterpret_cast<const SymbolInfo*>(buf);
    EXPECT_STREQ("TXF", r->szID);
    EXPECT_STREQ("TXFL6", r->szCode2);
    EXPECT_EQ(3, r->nSymbolType);
    CoTaskMemFree(buf);
    EXPECT_FALSE(db->GetSymbolInfos2(1, -1, nullptr, &n, 1));
}

TEST_F(KNDBSPTest, GroupsAndRelations)
{
    BYTE* buf = nullptr;
    INT16 n = 0;
    ASSERT_TRUE(db->GetGroupSymbols(1, "SEMI", &buf, &n));
    ASSERT_EQ(2, n);
    EXPECT_STREQ("6488", reinterpret_cast<const SymbolInfo*>(buf)[1].szID);
    CoTaskMemFree(buf);
    EXPECT_FALSE(db->GetGroupSymbols(1, "NONE", &buf, &n));
    EXPECT_EQ(1, db->GetGroupTypeCount());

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
    s->GetHistInfo("app", 8, 20261207, 0, 0, 0, (BYTE*)&info);
    EXPECT_EQ(4, info.nCount);
    EXPECT_EQ(20261201, info.nFirstDate);
    EXPECT_EQ(20261204, info.nLastDate);
}

TEST_F(KNDBSPTest, IntradayBarsKeepTheirTime)
{
    IDBSymbol* s = db->FindSymbolInExch("TXF", 5);
    HistRecord recs[4];
    ASSERT_EQ(2, s->GetHistDataAfter("app", 1, (BYTE*)recs, 20261210, 84600, 4, 0, 0));
    EXPECT_EQ(84700, recs[0].nTime);
    EXPECT_EQ(2251500, recs[0].nClose);
}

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
    db->RemoveNotify(&log);
    s->UpdateDBData(-1);
    EXPECT_EQ(2u, log.events.size());
    s->RemoveDBData(3);
}

TEST_F(KNDBSPTest, RefreshSessionAnswersWhatWasAsked)
{
    unsigned long done = 0;
    EXPECT_EQ(0, db->RefreshSetting(0xB0000000, &done, 1)); // no session open
    EXPECT_EQ(0UL, done);
    EXPECT_EQ(1, db->RefreshBegin("a", "b"));
    EXPECT_EQ(1, db->RefreshSetting(0xB0000000, &done, 1));
    EXPECT_EQ(0xB0000000UL, done);
    CUIntArray in, out;
    in.Add(5);
    EXPECT_EQ(1, db->RefreshSymbol(in, out, 1));
    ASSERT_EQ(1, out.GetSize());
    EXPECT_EQ(5u, out[0]);
    in.RemoveAll();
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
    EXPECT_EQ(3, count);
    EXPECT_NE(nullptr, h);
    EXPECT_LE((uintptr_t)h, 0xFFFFFFFFu);
    EXPECT_EQ(2, db->BackHistExec(h, 2));
    EXPECT_EQ(1, db->BackHistExec(h, 5));
    EXPECT_EQ(0, db->BackHistExec(h, 5));
    EXPECT_EQ(3u, log.events.size());
    EXPECT_EQ("back 1 -1 3 8 p", log.events[0]);
    EXPECT_EQ(1, db->BackHistAbort(h));
    EXPECT_EQ(1, db->ReleaseBackHistObj(1, -1, 3, 8, "p", h));
    EXPECT_EQ(0, db->ReleaseBackHistObj(1, -1, 3, 8, "p", h));
    EXPECT_EQ(0, db->BackHistExec(h, 1));
    EXPECT_EQ(0, db->BackHistAbort((void*)(uintptr_t)12345));
    EXPECT_EQ(0, db->NewBackHistObj(42, -1, 3, 8, "p", &h, &count, ""));
    db->RemoveNotify(&log);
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
    EXPECT_STREQ("20261211", reinterpret_cast<const char*>(buf + 5));
    EXPECT_TRUE(db->HasNewsSymbolInfo(buf));
    CoTaskMemFree(buf);
    NewsSymbolInfo other = {};
    strcpy(other.szCode, "CNA");
    strcpy(other.szDate, "20261212");
    EXPECT_FALSE(db->HasNewsSymbolInfo((const BYTE*)&other));
    EXPECT_TRUE(db->AddNews("CNA"));
    EXPECT_FALSE(db->AddNews("XYZ"));
    EXPECT_EQ(20261211, db->GetServerDate());
}
