// Symbol objects with the real providers: caller buffers checked before the providers write,
// symbols without a real-time item, history-side and real-time subscriptions of one symbol.
#include "AppTestSupport.h"
#include "KNDBSP.h"
#include "OVLog.h"
#include "SymbolObjects.h"

#include <fstream>
#include <sstream>
#include <string.h>

using namespace AppTest;

namespace
{
// Fills the buffers before a call. A buffer still full of it was not written to, and guard bytes
// after the given length show that the provider stopped in time. The value is not zero, so that
// cleared bytes are noticed too.
const BYTE kGuard = 0x5A;

// Builds the attribute block byte by byte: the field count at 0, the quote length at 4, sixteen
// 2-byte IDs from 6 and sixteen 2-byte lengths from 38. The count is written as given and not
// taken from the vectors, so a test can claim 17 fields where only 16 have room.
std::vector<BYTE> QuoteAttr(INT32 fields, INT16 quoteLen, std::vector<INT16> ids, std::vector<INT16> lens)
{
    std::vector<BYTE> attr(KN_QUOTE_ATTR_SIZE, 0);
    memcpy(attr.data(), &fields, 4);
    memcpy(attr.data() + 4, &quoteLen, 2);
    for (size_t i = 0; i < ids.size() && i < 16; ++i)
        memcpy(attr.data() + 6 + 2 * i, &ids[i], 2);
    for (size_t i = 0; i < lens.size() && i < 16; ++i)
        memcpy(attr.data() + 38 + 2 * i, &lens[i], 2);
    return attr;
}

// Returns the whole log file for the current local date. A file that cannot be opened gives an
// empty string, so a search in it simply finds nothing.
std::string TodaysLog()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    std::ifstream in(KNObjLog().FilePathFor(now), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SymbolObjectTest : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_EQ(S_OK, m_app->GetSymbol(Text("2330"), m_symbol.Receive()));
    }
    void TearDown() override
    {
        // The symbol came from m_app, so it is released before the base fixture takes the
        // application down.
        m_symbol.Release();
        AppFixture::TearDown();
    }
    CComRef<ISymbol> m_symbol;
};
} // namespace

// ---------------------------------------------------------------------------------------
// Caller buffers

struct SymbolQuoteCase
{
    const char* name;
    long attrLen;
    std::vector<BYTE> attr;
    long dataGiven;
    long indexGiven;
};

TEST_F(SymbolObjectTest, GetQuoteChecksAttributesAndBothBuffersFirst)
{
    // 2330 has three tick lists: the index record needs 4 + 3 * 4 bytes.
    const SymbolQuoteCase cases[] = {
        {"attributes cut", 71, QuoteAttr(0, 8, {}, {}), 64, 16},
        {"17 fields", 72, QuoteAttr(17, 8, {}, {}), 64, 16},
        {"negative quote length", 72, QuoteAttr(0, -1, {}, {}), 64, 16},
        {"negative field length", 72, QuoteAttr(1, 8, {1}, {-2}), 64, 16},
        {"data beyond the buffer", 72, QuoteAttr(1, 8, {1}, {8}), 15, 16},
        {"index record beyond its buffer", 72, QuoteAttr(1, 8, {1}, {8}), 16, 15},
    };
    for (const SymbolQuoteCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Both buffers are larger than any length given in the cases, so a wrong write lands in
        // guard bytes instead of foreign memory.
        std::vector<BYTE> data(80, kGuard), index(32, kGuard);
        std::vector<BYTE> attr = c.attr;
        EXPECT_EQ(E_INVALIDARG, m_symbol->GetQuote(Text(kApp), c.attrLen, attr.data(), c.dataGiven, data.data(),
                                                  c.indexGiven, index.data()));
        EXPECT_EQ(std::vector<BYTE>(80, kGuard), data);
        EXPECT_EQ(std::vector<BYTE>(32, kGuard), index);
    }

    std::vector<BYTE> attr = QuoteAttr(1, 8, {1}, {8});
    // Now exactly the 16 bytes needed are given for each buffer. The 8 bytes behind them belong to
    // the test and must keep the guard value.
    std::vector<BYTE> data(16 + 8, kGuard), index(16 + 8, kGuard);
    ASSERT_EQ(S_OK, m_symbol->GetQuote(Text(kApp), 72, attr.data(), 16, data.data(), 16, index.data()));
    // The index record starts with the number of tick lists, copied out because a byte buffer
    // promises no alignment.
    INT32 lists = 0;
    memcpy(&lists, index.data(), 4);
    EXPECT_EQ(3, lists);
    EXPECT_EQ(std::vector<BYTE>(8, kGuard), std::vector<BYTE>(data.begin() + 16, data.end()));
    EXPECT_EQ(std::vector<BYTE>(8, kGuard), std::vector<BYTE>(index.begin() + 16, index.end()));
}

TEST_F(SymbolObjectTest, TickIndexAndAttributeBuffersAreSizeChecked)
{
    std::vector<BYTE> buf(800, kGuard);
    long current = -7;
    // The request needs 4 * 10 = 40 bytes, so 39 is refused here and 40 is accepted below. The
    // zero and the negative arguments are refused even with all 800 bytes on offer.
    EXPECT_EQ(E_INVALIDARG, m_symbol->GetTick(Text(kApp), 1, 1, 4, 10, 39, buf.data(), &current));
    EXPECT_EQ(E_INVALIDARG, m_symbol->GetTick(Text(kApp), 1, 1, 4, 0, 800, buf.data(), &current));
    EXPECT_EQ(E_INVALIDARG, m_symbol->GetTick(Text(kApp), 1, -1, 0, 10, 9, buf.data(), &current));
    EXPECT_EQ(E_INVALIDARG, m_symbol->GetTick(Text(kApp), 1, 1, -1, 10, 800, buf.data(), &current));
    // A refused call leaves the output value alone as well as the buffer.
    EXPECT_EQ(-7, current);
    EXPECT_EQ(std::vector<BYTE>(800, kGuard), buf);
    ASSERT_EQ(S_OK, m_symbol->GetTick(Text(kApp), 1, 1, 4, 10, 40, buf.data(), &current));
    EXPECT_EQ(std::vector<BYTE>(760, kGuard), std::vector<BYTE>(buf.begin() + 40, buf.end()));

    std::vector<BYTE> index(20, kGuard);
    // The size is the same as for GetQuote: 4 + 3 * 4 = 16 bytes for three tick lists, so 15 is
    // one too few.
    EXPECT_EQ(E_INVALIDARG, m_symbol->GetCurrentIndex(Text(kApp), 15, index.data()));
    EXPECT_EQ(std::vector<BYTE>(20, kGuard), index);
    ASSERT_EQ(S_OK, m_symbol->GetCurrentIndex(Text(kApp), 16, index.data()));
    EXPECT_EQ(std::vector<BYTE>(4, kGuard), std::vector<BYTE>(index.begin() + 16, index.end()));

    std::vector<BYTE> attr(sizeof(BaseAttr) + 4, kGuard);
    EXPECT_EQ(E_INVALIDARG, m_symbol->GetBaseAttr((long)sizeof(BaseAttr) - 1, attr.data()));
    EXPECT_EQ(std::vector<BYTE>(sizeof(BaseAttr) + 4, kGuard), attr);
    ASSERT_EQ(S_OK, m_symbol->GetBaseAttr((long)sizeof(BaseAttr), attr.data()));
    const BaseAttr* base = reinterpret_cast<const BaseAttr*>(attr.data());
    EXPECT_EQ(1000, base->nLotSize);
    RTItemLayout layout;
    // The real-time layout lies inside the base attributes at a fixed offset. Its tick count of 3
    // is the number that determines the size of the index records above.
    memcpy(&layout, attr.data() + KN_BASEATTR_RT_OFFSET, sizeof(layout));
    EXPECT_EQ(3, layout.nTickCount);
    EXPECT_EQ(std::vector<BYTE>(4, kGuard), std::vector<BYTE>(attr.end() - 4, attr.end()));
}

TEST_F(SymbolObjectTest, HistoryRecordsFitTheGivenBuffer)
{
    std::vector<BYTE> buf(3 * sizeof(HistRecord) + 8, kGuard);
    long n = -1;
    // Three records of 32 bytes need 96, so 95 is refused. A negative record count is refused even
    // though the buffer would do.
    EXPECT_EQ(E_INVALIDARG, m_symbol->GetHistDataBefore(Text(kApp), 8, 99991231, 0, 3 * 32 - 1, buf.data(), 3, 0, &n));
    EXPECT_EQ(E_INVALIDARG, m_symbol->GetHistDataBefore(Text(kApp), 8, 99991231, 0, 96, buf.data(), -1, 0, &n));
    EXPECT_EQ(-1, n);
    EXPECT_EQ(std::vector<BYTE>(buf.size(), kGuard), buf);
    ASSERT_EQ(S_OK, m_symbol->GetHistDataBefore(Text(kApp), 8, 99991231, 0, 96, buf.data(), 3, 0, &n));
    // The count asked for is an upper limit: fewer records may come back, and n tells how many.
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 3);
    EXPECT_EQ(std::vector<BYTE>(8, kGuard), std::vector<BYTE>(buf.end() - 8, buf.end()));

    std::vector<BYTE> info(sizeof(HistInfo) + 4, kGuard), after(sizeof(HistInfo) + 4, kGuard);
    // The info record takes 12 bytes, so 11 is refused. The before and after variants must fill it
    // identically for the same arguments.
    EXPECT_EQ(E_INVALIDARG, m_symbol->GetHDBeforeInfo(Text(kApp), 8, 99991231, 0, 3, 0, 11, info.data()));
    ASSERT_EQ(S_OK, m_symbol->GetHDBeforeInfo(Text(kApp), 8, 99991231, 0, 3, 0, 12, info.data()));
    ASSERT_EQ(S_OK, m_symbol->GetHDAfterInfo(Text(kApp), 8, 99991231, 0, 3, 0, 12, after.data()));
    EXPECT_EQ(info, after);
    EXPECT_EQ(std::vector<BYTE>(4, kGuard), std::vector<BYTE>(info.end() - 4, info.end()));
}

// ---------------------------------------------------------------------------------------
// Lists

TEST_F(SymbolObjectTest, RelationRecordsAre86BytesAndRelationIds15)
{
    short count = 0;
    CVariant relation, ids;
    ASSERT_EQ(S_OK, m_symbol->GetRelation(1, &count, relation.Receive()));
    ASSERT_EQ(1, count);
    std::vector<BYTE> bytes;
    ASSERT_EQ(S_OK, ComVariantToBytes(relation.Get(), &bytes));
    EXPECT_EQ(sizeof(SymbolInfo), bytes.size());
    ASSERT_EQ(S_OK, m_symbol->GetRelationID(1, &count, ids.Receive()));
    ASSERT_EQ(S_OK, ComVariantToBytes(ids.Get(), &bytes));
    // One related symbol gives one fixed field of 15 bytes. The ID inside ends with a zero byte,
    // which the string comparison below depends on.
    ASSERT_EQ(15u, bytes.size());
    EXPECT_STREQ("6488", reinterpret_cast<const char*>(bytes.data()));

    // The same records through the application.
    CVariant viaApp;
    ASSERT_EQ(S_OK, m_app->GetRelationID(Text("2330"), 1, &count, viaApp.Receive()));
    std::vector<BYTE> appBytes;
    ASSERT_EQ(S_OK, ComVariantToBytes(viaApp.Get(), &appBytes));
    EXPECT_EQ(bytes, appBytes);
}

// ---------------------------------------------------------------------------------------
// Subscriptions of one symbol

TEST_F(SymbolObjectTest, HistorySideAddsCountFirstAndKeepTheCountWhenRefused)
{
    ASSERT_EQ(S_OK, m_symbol->AddDBData(3));
    EXPECT_EQ(1, HistoryInterest(m_app, "2330", 1));
    // A refused addition still raises the interest from 1 to 2. Every AddDBData therefore needs
    // its RemoveDBData, even after E_FAIL, or the count never returns to 0.
    EXPECT_EQ(E_FAIL, m_symbol->AddDBData(99));
    EXPECT_EQ(2, HistoryInterest(m_app, "2330", 1));
    EXPECT_EQ(S_OK, m_symbol->RemoveDBData(99));
    EXPECT_EQ(S_OK, m_symbol->RemoveDBData(3));
    EXPECT_EQ(0, HistoryInterest(m_app, "2330", 1));

    ASSERT_EQ(S_OK, m_symbol->AddHistData(8));
    ASSERT_EQ(S_OK, m_symbol->AddTAData(1, 8, Text("5,10")));
    // History data and TA data each add one to the history interest, while the real-time interest
    // of the same symbol is counted separately and stays at 0.
    EXPECT_EQ(2, HistoryInterest(m_app, "2330", 1));
    EXPECT_EQ(0, RealTimeInterest(m_app, "2330", 1));
    EXPECT_EQ(S_OK, m_symbol->RemoveTAData(1, 8, Text("5,10")));
    EXPECT_EQ(S_OK, m_symbol->RemoveHistData(8));
    EXPECT_EQ(0, HistoryInterest(m_app, "2330", 1));
}

TEST_F(SymbolObjectTest, RealTimeSubscriptionsCountInTheOwnersHub)
{
    ASSERT_EQ(S_OK, m_symbol->AddQuote());
    ASSERT_EQ(S_OK, m_symbol->AddTick(1));
    // The quote and the tick subscription count one each under the same symbol, and each is taken
    // back by its own remove call.
    EXPECT_EQ(2, RealTimeInterest(m_app, "2330", 1));
    EXPECT_EQ(S_OK, m_symbol->RemoveTick(1));
    EXPECT_EQ(S_OK, m_symbol->RemoveQuote());
    EXPECT_EQ(0, RealTimeInterest(m_app, "2330", 1));
}

TEST_F(SymbolObjectTest, ASymbolWithoutRealTimeItemKeepsOnlyItsHistoryPart)
{
    // The real-time provider does not place this exchange's stocks.
    CComRef<ISymbol> symbol;
    ASSERT_EQ(S_OK, m_app->GetSymbol(Text("6488"), symbol.Receive()));
    // Starts as a pointer that is not null, so the check below proves that the failing call itself
    // cleared it. It must never be used as an object.
    ISymbol* none = reinterpret_cast<ISymbol*>(1);
    EXPECT_EQ(E_FAIL, m_app->GetSymbol2(Text("6488"), 2, &none));
    EXPECT_TRUE(none == nullptr);

    // The buffers are ample and the attribute block is valid, so the failures below come from the
    // absent real-time item and not from the size checks, which answer E_INVALIDARG.
    std::vector<BYTE> buf(800, kGuard), index(64, kGuard);
    std::vector<BYTE> attr = QuoteAttr(0, 8, {}, {});
    long current = -7;
    EXPECT_EQ(E_FAIL, symbol->GetQuote(Text(kApp), 72, attr.data(), 800, buf.data(), 64, index.data()));
    EXPECT_EQ(E_FAIL, symbol->GetTick(Text(kApp), 1, 1, 1, 10, 800, buf.data(), &current));
    EXPECT_EQ(E_FAIL, symbol->GetCurrentIndex(Text(kApp), 64, index.data()));
    EXPECT_EQ(E_FAIL, symbol->GetFixPage(Text(kApp), 0, 0, Text(""), 800, buf.data()));
    EXPECT_EQ(std::vector<BYTE>(800, kGuard), buf);

    std::vector<BYTE> base(sizeof(BaseAttr), 0);
    // The base attributes still succeed because they can be filled from the history side; only the
    // real-time layout inside them is all zeros.
    ASSERT_EQ(S_OK, symbol->GetBaseAttr((long)base.size(), base.data()));
    EXPECT_STREQ("6488", reinterpret_cast<const BaseAttr*>(base.data())->szID);
    EXPECT_EQ(std::vector<BYTE>(sizeof(RTItemLayout), 0),
              std::vector<BYTE>(base.begin() + KN_BASEATTR_RT_OFFSET,
                                base.begin() + KN_BASEATTR_RT_OFFSET + sizeof(RTItemLayout)));

    // Subscriptions that need the item ask nobody; the fixed page says so in the log.
    std::string logFolder = ProgramFolder() + "\\Log";
    OVLogInit(logFolder.c_str(), 60, 8);
    // These calls report success although nothing is subscribed, so a caller cannot tell from the
    // result. The interest of 0 is what shows it.
    EXPECT_EQ(S_OK, symbol->AddQuote());
    EXPECT_EQ(S_OK, symbol->AddTick(1));
    EXPECT_EQ(S_OK, symbol->AddFixPage(0));
    EXPECT_EQ(0, RealTimeInterest(m_app, "6488", 2));
    EXPECT_EQ(S_OK, symbol->RemoveQuote());
    // Read without waiting, so the test relies on the line being in the file by the time
    // AddFixPage has returned.
    std::string log = TodaysLog();
    OVLogInit(logFolder.c_str(), 60, 7);
    EXPECT_NE(std::string::npos, log.find("+++++ AddFixPage : !m_pRTItem"));
}
