// The market-data object in process with the real providers: loading, symbol queries against the
// history provider's fixture data, caller buffers (sizes checked, guard bytes untouched),
// GetQuote request checking and filling, sinks.
#include "AppTestSupport.h"
#include "KNDBSP.h"

#include <string.h>

#include <algorithm>

using namespace AppTest;

namespace
{
// Drives one application object through its COM interface and compares the HRESULTs, counts and
// raw bytes it answers with fixture records. Most tests run in process on a loaded object from
// AppFixture; the last group starts a host process and repeats the buffer checks through
// marshaling. Quote requests are described as QuoteRequest values, packed by BuildQuoteBuffer into
// the wire layout and compared byte for byte after the call. Buffers get extra bytes of this guard
// value behind the size passed, so a write past the end shows up as a changed guard.
const BYTE kAppGuard = 0xA5;

// A request of IApplication::GetQuote: ID, field count, quote length, field IDs and lengths.
struct QuoteRequest
{
    std::string id;
    // Written to the header as given, not taken from ids.size(), so a test can send a count that
    // disagrees with its arrays.
    INT32 fields;
    INT16 quoteLen;
    std::vector<INT16> ids;
    std::vector<INT16> lens;
};

// Size of the data area that follows the header: the quote length plus the lengths of the first
// `fields` fields. Quote length 24 with lengths {8, 4} gives 36.
size_t DataLen(const QuoteRequest& r)
{
    // Negative lengths count as 0; cast to size_t they would become huge sizes and the bad-request
    // cases could not be built.
    size_t n = r.quoteLen > 0 ? (size_t)r.quoteLen : 0;
    for (size_t i = 0; i < r.lens.size() && (INT32)i < r.fields; ++i)
        n += r.lens[i] > 0 ? (size_t)r.lens[i] : 0;
    return n;
}

// Requests back to back; every data area filled with `fill`.
std::vector<BYTE> BuildQuoteBuffer(const std::vector<QuoteRequest>& requests, BYTE fill)
{
    std::vector<BYTE> buf;
    for (const QuoteRequest& r : requests) {
        BYTE header[87];
        // Zeroing first leaves the unused slots and the last two bytes, 85 and 86, at 0.
        memset(header, 0, sizeof(header));
        // At most 15 bytes are copied, since the field count starts at offset 15; an ID of full
        // length has no terminator.
        memcpy(header, r.id.c_str(), std::min<size_t>(r.id.size(), 15));
        // memcpy is needed because offset 15, and the fields after it, are not aligned for their
        // types.
        memcpy(header + 15, &r.fields, 4);
        memcpy(header + 19, &r.quoteLen, 2);
        // Sixteen 2-byte slots fill 21 to 52 and the lengths fill 53 to 84. The limit keeps longer
        // arrays from running past the header.
        for (size_t i = 0; i < r.ids.size() && i < 16; ++i)
            memcpy(header + 21 + 2 * i, &r.ids[i], 2);
        for (size_t i = 0; i < r.lens.size() && i < 16; ++i)
            memcpy(header + 53 + 2 * i, &r.lens[i], 2);
        buf.insert(buf.end(), header, header + sizeof(header));
        buf.insert(buf.end(), DataLen(r), fill);
    }
    return buf;
}

// Reads a fixed-width text field; strnlen stops at the width, so a field without a terminator is
// not read beyond its end.
std::string TextAt(const BYTE* p, size_t width)
{
    return std::string(reinterpret_cast<const char*>(p), strnlen(reinterpret_cast<const char*>(p), width));
}

// Callers compare the size of the result with the expected record count before they cast the bytes
// to records.
std::vector<BYTE> Bytes(VARIANT* v)
{
    std::vector<BYTE> out;
    ComVariantToBytes(v, &out);
    return out;
}
} // namespace

// ---------------------------------------------------------------------------------------
// Life cycle

TEST_F(AppFixture, LoadCreatesOneHubAndASecondLoadKeepsIt)
{
    // The fixture has already loaded the object, so the Load below is the second one. Sinks and
    // interest counts live in the hub, and replacing it would lose them.
    CNotifyHub* hub = HubOf(m_app);
    ASSERT_TRUE(hub != nullptr);
    EXPECT_EQ(S_OK, m_app->Load());
    EXPECT_EQ(hub, HubOf(m_app));
}

TEST_F(AppFixture, AnswersItsInterfacesAndTheFreeThreadedMarshaler)
{
    CComRef<IDispatch> disp;
    EXPECT_EQ(S_OK, m_app->QueryInterface(IID_IDispatch, disp.ReceiveVoid()));
    CComRef<IMarshal> marshal;
    EXPECT_EQ(S_OK, m_app->QueryInterface(IID_IMarshal, marshal.ReceiveVoid()));
    // A symbol is a separate object, so asking the application for ISymbol has to be refused.
    CComRef<ISymbol> notThis;
    EXPECT_EQ(E_NOINTERFACE, m_app->QueryInterface(IID_ISymbol, notThis.ReceiveVoid()));

    // IDispatch from the type library: names and dispids of the interface.
    LPOLESTR names[] = {const_cast<LPOLESTR>(L"Load"), const_cast<LPOLESTR>(L"GetStockNewsSymbol"),
                        const_cast<LPOLESTR>(L"ClearHtmlData")};
    DISPID ids[3] = {0, 0, 0};
    // One call per name: GetIDsOfNames takes the first name as the member and further names in the
    // same call as that member's parameters.
    ASSERT_EQ(S_OK, disp->GetIDsOfNames(IID_NULL, names, 1, 1033, &ids[0]));
    ASSERT_EQ(S_OK, disp->GetIDsOfNames(IID_NULL, names + 1, 1, 1033, &ids[1]));
    ASSERT_EQ(S_OK, disp->GetIDsOfNames(IID_NULL, names + 2, 1, 1033, &ids[2]));
    // Clients bound early have these numbers compiled in, so they must stay the same when the
    // interface is edited.
    EXPECT_EQ(32, ids[0]);
    EXPECT_EQ(30, ids[1]);
    EXPECT_EQ(71, ids[2]);
}

TEST_F(AppFixture, ServerFlagAndExchangeCodeProperties)
{
    long ok = -1;
    ASSERT_EQ(S_OK, m_app->get_IsServerOK(&ok));
    // Compared with the module's own flag, not with a constant, because the flag is shared by the
    // whole process.
    EXPECT_EQ(KNObjApp().m_bServerOK, ok);
    long id = 0;
    EXPECT_EQ(S_OK, m_app->get_ExchID(Text("OTC"), &id));
    EXPECT_EQ(2, id);
}

// ---------------------------------------------------------------------------------------
// Lists

TEST_F(AppFixture, SymbolInfosKeepOneRecordPerIdAndZeroUnknownOnes)
{
    short count = 0;
    CVariant v;
    ASSERT_EQ(S_OK, m_app->GetSymbolInfos(Text("2330,NOSUCH,,6488"), &count, v.Receive()));
    // Four items separated by commas give three records: the empty one is dropped, while the
    // unknown one keeps its place so that later records still match their IDs.
    ASSERT_EQ(3, count);
    std::vector<BYTE> bytes = Bytes(v.Get());
    ASSERT_EQ(3 * sizeof(SymbolInfo), bytes.size());
    const SymbolInfo* infos = reinterpret_cast<const SymbolInfo*>(bytes.data());
    EXPECT_EQ("2330", TextAt((const BYTE*)infos[0].szID, 16));
    EXPECT_EQ(1, infos[0].nExchID);
    // The record for NOSUCH must be zero in every byte, which is how a caller tells it from a
    // found one.
    EXPECT_EQ(std::vector<BYTE>(sizeof(SymbolInfo), 0),
              std::vector<BYTE>((const BYTE*)&infos[1], (const BYTE*)&infos[2]));
    EXPECT_EQ("6488", TextAt((const BYTE*)infos[2].szID, 16));
    EXPECT_EQ(2, infos[2].nExchID);

    CVariant none;
    // A list with nothing but separators has no ID left and fails instead of answering a count of
    // 0.
    EXPECT_EQ(E_FAIL, m_app->GetSymbolInfos(Text(",,"), &count, none.Receive()));
}

TEST_F(AppFixture, ExchangeListAndEmptyFindLeaveTheirShapes)
{
    short count = 0;
    CVariant v;
    ASSERT_EQ(S_OK, m_app->GetExchInfo(&count, v.Receive()));
    ASSERT_EQ(4, count);
    std::vector<BYTE> bytes = Bytes(v.Get());
    ASSERT_EQ(4 * sizeof(ExchInfo), bytes.size());
    // The text starts 2 bytes into the record.
    EXPECT_EQ("TW", TextAt(bytes.data() + 2, 16));

    // No record: S_OK, count 0 and the VARIANT as it was.
    short found = -1;
    VARIANT untouched;
    VariantInit(&untouched);
    ASSERT_EQ(S_OK, m_app->FindSymbols(Text("NO-SUCH-SYMBOL"), &found, 1, &untouched));
    EXPECT_EQ(0, found);
    EXPECT_EQ(VT_EMPTY, untouched.vt);
}

// The unknown ID gets a zeroed record here and is counted, unlike in GetTradeBaseAttrs, which
// leaves it out.
TEST_F(AppFixture, BaseAttrsCarryHistoryAndRealTimeParts)
{
    short count = 0;
    CVariant v;
    ASSERT_EQ(S_OK, m_app->GetBaseAttrs(Text("2330,NOSUCH"), &count, v.Receive()));
    ASSERT_EQ(2, count);
    std::vector<BYTE> bytes = Bytes(v.Get());
    ASSERT_EQ(2 * sizeof(BaseAttr), bytes.size());
    const BaseAttr* attrs = reinterpret_cast<const BaseAttr*>(bytes.data());
    EXPECT_EQ("2330", TextAt((const BYTE*)attrs[0].szID, 16));
    EXPECT_EQ(1000, attrs[0].nLotSize);
    EXPECT_EQ(std::vector<BYTE>(sizeof(BaseAttr), 0),
              std::vector<BYTE>((const BYTE*)&attrs[1], (const BYTE*)&attrs[1] + sizeof(BaseAttr)));
}

TEST_F(AppFixture, TradeIdsComeBackAsNewTextsOrSFalse)
{
    CBstr trade;
    // S_FALSE passes a SUCCEEDED test, so callers have to compare with S_OK or check the text for
    // null before using it.
    EXPECT_EQ(S_FALSE, m_app->GetTradeID(Text("NOSUCH"), trade.Receive()));
    EXPECT_TRUE(trade.Get() == nullptr);
    CBstr zm;
    ASSERT_EQ(S_OK, m_app->GetZMID(1, Text("2330"), zm.Receive()));
    EXPECT_EQ("2330.TW", zm.ToAnsi());
}

// ---------------------------------------------------------------------------------------
// Caller buffers

struct BufferCase
{
    const char* name;
    // Full record size; one byte less has to be refused.
    size_t size;
    // Makes the call under test with the size and pointer given, so one loop can check methods
    // with different record types.
    std::function<HRESULT(IApplication*, long, BYTE*)> call;
};

TEST_F(AppFixture, RecordsIntoCallerBuffersNeedTheWholeRecord)
{
    const BufferCase cases[] = {
        {"GetSymbolInfo", sizeof(SymbolInfo),
         [](IApplication* a, long n, BYTE* p) { return a->GetSymbolInfo(Text("2330"), n, p); }},
        {"GetTradeSymbolInfo", sizeof(SymbolInfo),
         [](IApplication* a, long n, BYTE* p) { return a->GetTradeSymbolInfo(Text("2330"), n, p); }},
        {"GetTradeAttr2", sizeof(TradeAttr),
         [](IApplication* a, long n, BYTE* p) { return a->GetTradeAttr2(Text("2330"), n, p); }},
    };
    for (const BufferCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A negative size, zero and one byte short. The buffer is really large enough each time,
        // so a refusal can only come from the size passed.
        for (long given : {-1L, 0L, (long)c.size - 1}) {
            std::vector<BYTE> buf(c.size + 16, kAppGuard);
            EXPECT_EQ(E_INVALIDARG, c.call(m_app, given, buf.data()));
            // A refused call may not write anything, not even the part of the record that would
            // fit.
            EXPECT_EQ(std::vector<BYTE>(c.size + 16, kAppGuard), buf) << given;
        }
        EXPECT_EQ(E_INVALIDARG, c.call(m_app, (long)c.size, nullptr));
        std::vector<BYTE> buf(c.size + 16, kAppGuard);
        HRESULT hr = c.call(m_app, (long)c.size, buf.data());
        // Either success code will do, since the check that matters here is the next one: the 16
        // bytes behind the record stay untouched.
        EXPECT_TRUE(hr == S_OK || hr == S_FALSE);
        EXPECT_EQ(std::vector<BYTE>(16, kAppGuard), std::vector<BYTE>(buf.begin() + c.size, buf.end()));
    }
    std::vector<BYTE> info(sizeof(SymbolInfo), 0);
    ASSERT_EQ(S_OK, m_app->GetSymbolInfo(Text("2330"), (long)info.size(), info.data()));
    EXPECT_EQ("2330", TextAt(info.data() + 2, 16));
    EXPECT_EQ(E_FAIL, m_app->GetSymbolInfo(Text("NOSUCH"), (long)info.size(), info.data()));
}

struct BadQuoteCase
{
    const char* name;
    std::vector<QuoteRequest> requests;
    // Request count passed to GetQuote; it may differ from requests.size() to claim more requests
    // than were built.
    long count;
    long shrink;    // bytes taken off the size given
};

// In the "second header beyond" case two requests of 95 bytes make 190, and 170 is passed: the
// second header, at 95 to 181, no longer fits. The first request is valid by itself, so an
// unchanged buffer shows that all requests are checked before one is filled.
TEST_F(AppFixture, GetQuoteRefusesBadRequestsWithoutTouchingTheBuffer)
{
    const BadQuoteCase cases[] = {
        {"negative count", {{"2330", 0, 8, {}, {}}}, -1, 0},
        {"more requests than the buffer holds", {{"2330", 0, 8, {}, {}}}, 2, 0},
        {"17 fields", {{"2330", 17, 8, {}, {}}}, 1, 0},
        {"negative field count", {{"2330", -1, 8, {}, {}}}, 1, 0},
        {"negative quote length", {{"2330", 0, -4, {}, {}}}, 1, 0},
        {"negative field length", {{"2330", 2, 8, {101, 102}, {4, -8}}}, 1, 0},
        {"data area one byte beyond", {{"2330", 1, 8, {101}, {4}}}, 1, 1},
        {"second header beyond", {{"2330", 0, 8, {}, {}}, {"2317", 0, 8, {}, {}}}, 2, 20},
        {"header cut", {{"2330", 0, 0, {}, {}}}, 1, 1},
    };
    for (const BadQuoteCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BYTE> buf = BuildQuoteBuffer(c.requests, 0xCC);
        // Taken before the guard bytes are added, so the size passed covers the requests only,
        // less the bytes cut off.
        long given = (long)buf.size() - c.shrink;
        buf.insert(buf.end(), 32, kAppGuard);
        std::vector<BYTE> before = buf;
        EXPECT_EQ(E_INVALIDARG, m_app->GetQuote(Text(kApp), given, buf.data(), c.count));
        EXPECT_EQ(before, buf);
    }
    EXPECT_EQ(E_INVALIDARG, m_app->GetQuote(Text(kApp), 100, nullptr, 1));
    // No requests and no buffer is a valid call that does nothing; a null buffer fails only when
    // requests are claimed.
    EXPECT_EQ(S_OK, m_app->GetQuote(Text(kApp), 0, nullptr, 0));
}

// The blanks around the second ID check that it is trimmed before the lookup. The third request
// has no fields, so only its quote area of 12 bytes can be filled.
TEST_F(AppFixture, GetQuoteFillsKnownSymbolsAndSkipsUnknownOnes)
{
    std::vector<QuoteRequest> requests = {
        {"NOSUCH", 1, 16, {101}, {8}},
        {"  2330  ", 2, 24, {101, 102}, {8, 4}},
        {"2317", 0, 12, {}, {}},
    };
    std::vector<BYTE> buf = BuildQuoteBuffer(requests, 0xCC);
    size_t total = buf.size();
    buf.insert(buf.end(), 32, kAppGuard);
    ASSERT_EQ(S_OK, m_app->GetQuote(Text(kApp), (long)total, buf.data(), (long)requests.size()));

    // The unknown symbol's data area stays as it was; the known ones are written (the provider
    // clears what it has no data for), and nothing beyond the buffer changes.
    size_t at = 87;
    EXPECT_EQ(std::vector<BYTE>(24, 0xCC), std::vector<BYTE>(buf.begin() + at, buf.begin() + at + 24));
    at += 24 + 87;
    std::vector<BYTE> second(buf.begin() + at, buf.begin() + at + 36);
    // Only a change from the fill value is required, because the values themselves depend on what
    // the provider holds.
    EXPECT_NE(std::vector<BYTE>(36, 0xCC), second);
    at += 36 + 87;
    std::vector<BYTE> third(buf.begin() + at, buf.begin() + at + 12);
    EXPECT_NE(std::vector<BYTE>(12, 0xCC), third);
    EXPECT_EQ(total, at + 12);
    EXPECT_EQ(std::vector<BYTE>(32, kAppGuard), std::vector<BYTE>(buf.begin() + total, buf.end()));
    // Headers are not changed.
    std::vector<BYTE> fresh = BuildQuoteBuffer(requests, 0xCC);
    EXPECT_TRUE(std::equal(fresh.begin(), fresh.begin() + 87, buf.begin()));
}

// ---------------------------------------------------------------------------------------
// Symbol and news objects

TEST_F(AppFixture, SymbolLookupsFailForUnknownIdsWithANullPointer)
{
    CComRef<ISymbol> symbol;
    // A non-null start value proves that the failing call itself sets the pointer to null.
    ISymbol* raw = reinterpret_cast<ISymbol*>(1);
    EXPECT_EQ(E_FAIL, m_app->GetSymbol(Text("NOSUCH"), &raw));
    EXPECT_TRUE(raw == nullptr);
    raw = reinterpret_cast<ISymbol*>(1);
    // 2330 belongs to exchange 1, so the ID alone is not enough: the same lookup under exchange 2
    // has to fail.
    EXPECT_EQ(E_FAIL, m_app->GetSymbol2(Text("2330"), 2, &raw));
    EXPECT_TRUE(raw == nullptr);
    ASSERT_EQ(S_OK, m_app->GetSymbol2(Text("2330"), 1, symbol.Receive()));
    ASSERT_TRUE(symbol.Get() != nullptr);

    CComRef<IStockNewsSymbol> stockNews;
    IStockNewsSymbol* none = reinterpret_cast<IStockNewsSymbol*>(1);
    EXPECT_EQ(E_FAIL, m_app->GetStockNewsSymbol(Text("NOSUCH"), Text("20261211"), 3, &none));
    EXPECT_TRUE(none == nullptr);
}

TEST_F(AppFixture, ASymbolKeepsItsApplicationAliveAfterTheClientReleasedIt)
{
    CComRef<ISymbol> symbol;
    ASSERT_EQ(S_OK, m_app->GetSymbol(Text("2330"), symbol.Receive()));
    // Drops the test's only reference to the application; from here on the symbol has to hold its
    // own, or the next calls would use a destroyed object.
    m_app.Release();
    // The symbol still reaches its owner's hub.
    EXPECT_EQ(S_OK, symbol->AddQuote());
    EXPECT_EQ(S_OK, symbol->RemoveQuote());
    symbol.Release();
}

// ---------------------------------------------------------------------------------------
// Sinks

TEST_F(AppFixture, SinksRegisterInBothWaysAndAnUnknownCookieChangesNothing)
{
    // A remote sink is kept in the interface table: its interface's proxy/stub is registered, as
    // an installation leaves it.
    ASSERT_EQ(S_OK, TestSupport::RegisterServerDll("KNObjPS.dll"));
    // Declared before the sink, which keeps a pointer to it: locals are destroyed in reverse
    // order, so the journal outlives the sink.
    CHubJournal journal;
    CAppSink sink(&journal, "A");
    long remote = 0, local = 0;
    ASSERT_EQ(S_OK, m_app->AddNotify(sink.Get(), &remote));
    ASSERT_EQ(S_OK, m_app->AddNotifyInProc(sink.Get(), &local));
    EXPECT_NE(0, remote);
    EXPECT_NE(0, local);
    // The same sink is counted once for each way of registering, as the two tables are separate.
    EXPECT_EQ(1, HubOf(m_app)->GetSinkCount(0));
    EXPECT_EQ(1, HubOf(m_app)->GetSinkCount(1));

    // Removing a cookie that was not handed out, or 0, still answers S_OK; only the unchanged
    // counts show that nothing was removed.
    EXPECT_EQ(S_OK, m_app->RemoveNotifyInProc(local + 1000));
    EXPECT_EQ(S_OK, m_app->RemoveNotify(0));
    EXPECT_EQ(1, HubOf(m_app)->GetSinkCount(0));
    EXPECT_EQ(1, HubOf(m_app)->GetSinkCount(1));

    EXPECT_EQ(S_OK, m_app->RemoveNotify(remote));
    EXPECT_EQ(S_OK, m_app->RemoveNotifyInProc(local));
    EXPECT_EQ(0, HubOf(m_app)->GetSinkCount(0));
    EXPECT_EQ(0, HubOf(m_app)->GetSinkCount(1));

    long cookie = -1;
    // A null sink is not an error, but its cookie is 0, a value real registrations do not get.
    // Callers need the cookie to know whether a sink was added.
    EXPECT_EQ(S_OK, m_app->AddNotifyInProc(nullptr, &cookie));
    EXPECT_EQ(0, cookie);
}

// ---------------------------------------------------------------------------------------
// Background work

TEST_F(AppFixture, BackgroundWorkerHandleIsFourBytesAndAborts)
{
    CVariant handle;
    // With no items there is no work to start, so the call fails and gives no handle.
    EXPECT_EQ(E_FAIL, m_app->BackProcAllItems(Text(""), handle.Receive()));
    ASSERT_EQ(S_OK, m_app->BackProcAllItems(Text("2330,2317"), handle.Receive()));
    std::vector<BYTE> bytes = Bytes(handle.Get());
    ASSERT_EQ(4u, bytes.size());
    UINT32 id = 0;
    // The handle travels as a byte array in the VARIANT; the size is asserted first so that this
    // copy stays inside it.
    memcpy(&id, bytes.data(), 4);
    EXPECT_NE(0u, id);
    EXPECT_EQ(S_OK, m_app->BackProcAbort(*handle.Get()));
    VARIANT empty;
    VariantInit(&empty);
    // An empty VARIANT holds no handle, and aborting it is accepted, so a client can abort without
    // having started anything.
    EXPECT_EQ(S_OK, m_app->BackProcAbort(empty));
}

// ---------------------------------------------------------------------------------------
// Another process: the object served by the test host, reached through the proxy/stub code

namespace
{
const char kHostClsidBraced[] = "{3C9D2E71-5B8A-4F06-9D1C-6E2A7B4F8C10}";

// Answers true when the process started and ended within 30 seconds, whatever its exit code. After
// a timeout it keeps running; closing the handles does not end it.
bool RunAndWait(const std::string& commandLine)
{
    STARTUPINFOA si = {};
    si.cb = sizeof(si);
    PROCESS_INFORMATION pi = {};
    // CreateProcessA takes a non-const command line, so it gets a writable copy with its own
    // terminator.
    std::vector<char> line(commandLine.begin(), commandLine.end());
    line.push_back(0);
    if (!CreateProcessA(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si, &pi))
        return false;
    bool ok = WaitForSingleObject(pi.hProcess, 30000) == WAIT_OBJECT_0;
    CloseHandle(pi.hThread);
    CloseHandle(pi.hProcess);
    return ok;
}

class RemoteAppTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Registration as an installation does it: the host (script and type library), then
        // the proxy/stub DLL for the interfaces that carry raw buffers.
        ASSERT_TRUE(RunAndWait("\"" + ProgramFolder() + "\\knobj_testhost.exe\" -RegServer"));
        ASSERT_EQ(S_OK, TestSupport::RegisterServerDll("KNObjPS.dll"));

        m_quit = CreateEventA(nullptr, TRUE, FALSE, "KNObjTestHost.Quit");
        // CreateEventA opens the event if it already exists and then ignores the initial state, so
        // a signal left by an earlier test has to be cleared before a new host starts.
        ResetEvent(m_quit);
        CLSID clsid;
        std::wstring text = ComAnsiToWide(kHostClsidBraced);
        ASSERT_EQ(S_OK, CLSIDFromString(const_cast<LPOLESTR>(text.c_str()), &clsid));
        // CLSCTX_LOCAL_SERVER rules out an in-process object, so each call really passes through
        // the proxy and stub.
        ASSERT_EQ(S_OK, CoCreateInstance(clsid, nullptr, CLSCTX_LOCAL_SERVER, IID_IApplication,
                                         m_app.ReceiveVoid()));
        ASSERT_EQ(S_OK, m_app->Load());
    }
    void TearDown() override
    {
        // The proxy is released while the host still runs; once the host has been told to quit,
        // the release could reach a dead server.
        m_app.Release();
        if (m_quit) {
            SetEvent(m_quit);
            // Leaves the host time to act on the signal before the next SetUp resets the same
            // named event.
            Sleep(300);
            CloseHandle(m_quit);
        }
    }

    CComRef<IApplication> m_app;
    HANDLE m_quit = nullptr;
};
} // namespace

TEST_F(RemoteAppTest, RawBuffersCrossTheProcessWithTheirSizesChecked)
{
    std::vector<BYTE> info(sizeof(SymbolInfo) + 8, kAppGuard);
    // An [out] buffer comes back as the server left it, within the size given and no further.
    EXPECT_EQ(E_INVALIDARG, m_app->GetSymbolInfo(Text("2330"), (long)sizeof(SymbolInfo) - 1, info.data()));
    // The size passed is one short, so the record's last byte and the 8 guard bytes, 9 in all, lie
    // outside it. Bytes inside it are not compared, since an [out] buffer is copied back.
    EXPECT_EQ(std::vector<BYTE>(9, kAppGuard), std::vector<BYTE>(info.end() - 9, info.end()));
    ASSERT_EQ(S_OK, m_app->GetSymbolInfo(Text("2330"), (long)sizeof(SymbolInfo), info.data()));
    EXPECT_EQ("2330", TextAt(info.data() + 2, 16));
    EXPECT_EQ(std::vector<BYTE>(8, kAppGuard), std::vector<BYTE>(info.end() - 8, info.end()));

    // GetQuote: the requests travel in and come back filled in place.
    std::vector<QuoteRequest> requests = {{"NOSUCH", 0, 16, {}, {}}, {"2330", 1, 16, {1}, {8}}};
    std::vector<BYTE> buf = BuildQuoteBuffer(requests, 0xCC);
    ASSERT_EQ(S_OK, m_app->GetQuote(Text(kApp), (long)buf.size(), buf.data(), 2));
    // The first data area is 87 to 102 and the second header 103 to 189, so the data for 2330 is
    // 190 to 213: 16 quote bytes and one field of 8.
    EXPECT_EQ(std::vector<BYTE>(16, 0xCC), std::vector<BYTE>(buf.begin() + 87, buf.begin() + 103));
    EXPECT_NE(std::vector<BYTE>(24, 0xCC), std::vector<BYTE>(buf.begin() + 103 + 87, buf.end()));
    std::vector<BYTE> bad = BuildQuoteBuffer({{"2330", 17, 16, {}, {}}}, 0xCC);
    std::vector<BYTE> before = bad;
    EXPECT_EQ(E_INVALIDARG, m_app->GetQuote(Text(kApp), (long)bad.size(), bad.data(), 1));
    // An in-place buffer has to come back unchanged when the request is refused, also after the
    // trip through the other process.
    EXPECT_EQ(before, bad);

    // A symbol object and its buffers across the process.
    CComRef<ISymbol> symbol;
    ASSERT_EQ(S_OK, m_app->GetSymbol(Text("2330"), symbol.Receive()));
    std::vector<BYTE> attr(sizeof(BaseAttr), 0);
    ASSERT_EQ(S_OK, symbol->GetBaseAttr((long)attr.size(), attr.data()));
    EXPECT_EQ(1000, reinterpret_cast<const BaseAttr*>(attr.data())->nLotSize);
}

TEST_F(RemoteAppTest, TradeBaseAttrsReachAClientInAnotherProcess)
{
    short count = 0;
    CVariant v;
    ASSERT_EQ(S_OK, m_app->GetTradeBaseAttrs(Text("2330,NOSUCH"), &count, v.Receive()));
    // The unknown ID is left out here, so a client cannot match records to its list by position.
    EXPECT_EQ(1, count);
    EXPECT_EQ(sizeof(BaseAttr), Bytes(v.Get()).size());
}
