// Exports of the market-data client library: each turns plain arguments into one call of the
// object (through the caller-thread interface) and the result into plain results.
#include "KNProxyApi.h"

#include "ProxyConnection.h"
#include "ModuleFolder.h"
#include "KNProxyLog.h"

#include <climits>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
// Owned here: KNSInit creates it and KNSFini deletes it. The pointer has no lock, so neither of
// the two may run while another thread is inside an export.
CProxyConnection* g_conn = nullptr;

// Null before KNSInit and after KNSFini, and also when the connection has no interface to offer.
// The exports test this first and return their failure value, so a call without a connection does
// no harm to the caller's buffers.
IApplication* App()
{
    return g_conn ? g_conn->App() : nullptr;
}

// A null text is sent as an empty one, so exports can pass optional arguments straight on.
CBstr B(const char* text)
{
    return CBstr::FromAnsi(text ? text : "");
}

// The caller's application ID, or the one given to KNSInit when none.
CBstr AppB(const char* appID)
{
    // Null and "" mean the same here: both fall through to the ID of the connection.
    if (appID && *appID) return B(appID);
    return B(g_conn ? g_conn->AppID().c_str() : "");
}
// For exports that have no application ID parameter of their own.
CBstr OwnB()
{
    return AppB(nullptr);
}

// ASCII letters upper-cased; double-byte characters left as they are.
std::string Upper(const char* text)
{
    std::string s = text ? text : "";
    for (size_t i = 0; i < s.size(); ++i) {
        unsigned char c = (unsigned char)s[i];
        // The second byte of a double-byte character can lie in the range of 'a' to 'z'. In Big5,
        // for example, the pair A4 61 would turn into A4 41, another character, so both bytes are
        // skipped. Which bytes are lead bytes depends on the system's ANSI code page.
        if (IsDBCSLeadByte(c) && i + 1 < s.size()) {
            ++i;
            continue;
        }
        if (c >= 'a' && c <= 'z') s[i] = (char)(c - 'a' + 'A');
    }
    return s;
}

// Keeps a long ID list from filling the 1024-byte message buffer of Fail; only log texts are cut,
// not what is sent to the object.
std::string Cut(const char* text)
{
    std::string s = text ? text : "";
    return s.size() > 256 ? s.substr(0, 256) : s;
}

// Formats first and then passes the result on as a %s argument, so a percent sign inside an ID is
// not read as a format again. Text beyond 1023 characters is lost.
void Fail(const char* format, ...)
{
    char text[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    text[sizeof(text) - 1] = 0;
    KNProxyLog()(8).Write("%s\n", text);
}

// A new block of n + 1 bytes (the last one 0) holding the variant's bytes. Null when the variant
// is empty or holds no byte array.
void* NewBlock(const VARIANT& v, int* size)
{
    std::vector<BYTE> bytes;
    // A conversion failure and an empty variant look the same to the caller: null, with *size left
    // as it was.
    if (v.vt == VT_EMPTY || FAILED(ComVariantToBytes(&v, &bytes))) return nullptr;
    // The size is reported as an int, so a larger array is refused before the cast could overflow.
    if (bytes.size() >= (size_t)INT_MAX) return nullptr;
    // The block comes from the COM task allocator, so whoever receives it has to free it with
    // CoTaskMemFree. For 10 bytes of data 11 are allocated and *size is 10; an array without bytes
    // gives a block of one zero byte.
    BYTE* p = static_cast<BYTE*>(CoTaskMemAlloc(bytes.size() + 1));
    if (!p) return nullptr;
    if (!bytes.empty()) memcpy(p, bytes.data(), bytes.size());
    p[bytes.size()] = 0;
    if (size) *size = (int)bytes.size();
    return p;
}

// Family of lists: on success the block goes to *out (left as it was for an empty result), the
// record count to *count. Returns 1/0.
template <class T>
int ListResult(HRESULT hr, short n, CVariant& v, T** out, int* count)
{
    // After a failure neither *out nor *count is written here.
    if (FAILED(hr)) return 0;
    if (out && v.Type() != VT_EMPTY) {
        void* block = NewBlock(*v.Get(), nullptr);
        if (block) *out = static_cast<T*>(block);
    }
    // The number comes from the object and counts records, not bytes. It is set even when the
    // caller passed no out pointer.
    if (count) *count = n;
    return 1;
}

// Family of byte blocks: the length is the block's size.
template <class T>
int BlockResult(HRESULT hr, CVariant& v, T** out, int* length)
{
    // After a failure *out and *length stay as they were; an empty variant is a success with
    // length 0 and *out untouched.
    if (FAILED(hr)) return 0;
    int size = 0;
    void* block = v.Type() != VT_EMPTY ? NewBlock(*v.Get(), &size) : nullptr;
    if (block && out) {
        *out = static_cast<T*>(block);
    } else if (block) {
        // With a null out pointer the block has no taker and is freed here, so a caller may ask
        // for the length alone.
        CoTaskMemFree(block);
    }
    // The length leaves out the extra zero byte that NewBlock appends.
    if (length) *length = size;
    return 1;
}

// A caller's record of exactly cb bytes from a byte array.
bool CopyRecord(const VARIANT& v, void* out, size_t cb)
{
    std::vector<BYTE> bytes;
    // An array longer than the record is refused with the caller's record untouched. A shorter one
    // is accepted, and the clearing below sets the missing tail to zero.
    if (FAILED(ComVariantToBytes(&v, &bytes)) || bytes.size() > cb) return false;
    memset(out, 0, cb);
    if (!bytes.empty()) memcpy(out, bytes.data(), bytes.size());
    return true;
}

// A symbol handle is the bare interface pointer from KNGetSymbol. The cast cannot detect a handle
// of another kind, so handles must not be mixed. Without a connection the result is null, which
// makes the exports using it fail early.
ISymbol* Sym(void* h)
{
    return App() ? static_cast<ISymbol*>(h) : nullptr;
}
// For handles from KNGetNewsSymbol only.
INewsSymbol* News(void* h)
{
    return App() ? static_cast<INewsSymbol*>(h) : nullptr;
}
// For handles from KNGetStockNewsSymbol only; the plain news handle is a different interface.
IStockNewsSymbol* SNews(void* h)
{
    return App() ? static_cast<IStockNewsSymbol*>(h) : nullptr;
}

// Buffer bytes for count records of size bytes, or -1 when the values are negative or too large.
long Product(long count, long size)
{
    if (count < 0 || size < 0) return -1;
    // Multiplied in 64 bits, since a long has only 32 on Windows: 70000 records of 40000 bytes
    // make 2800000000, which is above INT_MAX and gives -1 instead of a wrapped size.
    long long cb = (long long)count * (long long)size;
    return cb > INT_MAX ? -1 : (long)cb;
}

// Text of a BSTR into a buffer of KN_MAX_TRADEID bytes; 0 when it does not fit.
int CopyId(HRESULT hr, CBstr& text, char* out)
{
    // Only S_OK counts; another success code such as S_FALSE also returns 0, and the buffer is
    // left alone.
    if (hr != S_OK || !out) return 0;
    std::string a = text.ToAnsi();
    // The terminator needs a byte too, so a text of exactly KN_MAX_TRADEID bytes is already too
    // long. The buffer then becomes an empty string, not a cut ID that could name something else.
    if (a.size() >= KN_MAX_TRADEID) {
        out[0] = 0;
        return 0;
    }
    memcpy(out, a.c_str(), a.size() + 1);
    return 1;
}

HINSTANCE g_hDll = nullptr;
} // namespace

CString KNProxyFolder()
{
    // The address of a variable inside this library identifies the library, so the folder is that
    // of the DLL and not that of the program that loaded it.
    static const char marker = 0;
    return ModuleFolderOf(&marker);
}

COVLog& KNProxyLog()
{
    // Built on first use, so exports can log no matter whether KNSInit has run.
    static COVLog log;
    return log;
}

extern "C" BOOL WINAPI DllMain(HINSTANCE hInst, DWORD reason, LPVOID)
{
    if (reason == DLL_PROCESS_ATTACH) {
        g_hDll = hInst;
        // The library does nothing when threads start or end, so the loader need not call it for
        // them.
        DisableThreadLibraryCalls(hInst);
    }
    return TRUE;
}

// ---- connection

int KNSInit(HWND hWnd, int inProc, const char* appID, const char* progID, int)
{
    // A second call does not replace a working connection, it returns 0; KNSFini has to come
    // first.
    if (g_conn && g_conn->App()) return 0; // one connection per process
    // Removes what an earlier failed attempt left behind; deleting null does nothing.
    delete g_conn;
    g_conn = new (std::nothrow) CProxyConnection;
    if (!g_conn) return 0;
    // After a failed Init the object stays in g_conn. The next KNSInit deletes it if it has no
    // interface, and KNSFini cleans it up in any case.
    if (!g_conn->Init(hWnd, inProc, appID, progID)) return 0;
    // The log goes to a Log folder beside the library and is set up only once the connection
    // stands.
    KNProxyLog().storage((const char*)(KNProxyFolder() + "\\Log"), "OV", "KNProxy", true);
    KNProxyLog()(8).Write("KNProxy Init:  %d %s\n", (int)(INT_PTR)hWnd, appID ? appID : "");
    return 1;
}

// Fini runs while the object is still complete, and the pointer is cleared so that later exports
// see no connection. Release symbol handles before this: KNReleaseSymbol does nothing once the
// connection is gone.
void KNSFini()
{
    if (g_conn) {
        g_conn->Fini();
        delete g_conn;
        g_conn = nullptr;
    }
    KNProxyLog()(8).Write("KNProxy Fini\n");
}

void KNSGetApplication(IApplication** ppApp)
{
    // Without a connection *ppApp is left unchanged, so the caller should set it to null
    // beforehand. Otherwise the caller gets a reference of its own and has to release it.
    if (!ppApp || !App()) return;
    *ppApp = App();
    (*ppApp)->AddRef();
}

void KNCheckConnect()
{
    if (g_conn) g_conn->CheckConnect();
}

// The index is the slot that the notification message carries as LPARAM. Without a connection or a
// sink, buffer and code are left unchanged.
void KNGetNotify(int index, BYTE* buffer, int* code)
{
    if (!g_conn || !g_conn->Sink() || !buffer || !code) return;
    g_conn->Sink()->Ring().ReadPayload(index, buffer, code);
}

// ---- lists into new arrays

#define KN_LIST(call, ...)                                                                                  \
    CVariant v;                                                                                             \
    short n = 0;                                                                                            \
    HRESULT hr = call;                                                                                      \
    if (FAILED(hr)) {                                                                                       \
        __VA_ARGS__;                                                                                        \
    }

int KNGetSubGroup(int type, const char* ID, GroupInfo** out, int* count)
{
    IApplication* app = App();
    if (!app) return 0;
    // KN_LIST declares v, n and hr in the function itself, so it can be used once per function and
    // its call argument may name them. It only logs a failure and does not return; ListResult then
    // turns the failed hr into 0.
    KN_LIST(app->GetSubGroup((short)type, B(ID), &n, v.Get()),
            Fail("KNGetSubGroup Error:%x Type=%d ID=%s", (unsigned)hr, type, ID ? ID : ""));
    // *out was not cleared before, so a caller that wants to recognise an empty result has to set
    // it to null itself.
    return ListResult(hr, n, v, out, count);
}

int KNGetGroupSymbol(int type, const char* ID, SymbolInfo** out, int* count)
{
    IApplication* app = App();
    if (!app) return 0;
    // The type is narrowed to a short, as are the other type and exchange arguments passed to the
    // object.
    KN_LIST(app->GetGroupSymbol((short)type, B(ID), &n, v.Get()),
            Fail("KNGetGroupSymbol Error:%x Type=%d ID=%s", (unsigned)hr, type, ID ? ID : ""));
    return ListResult(hr, n, v, out, count);
}

int KNGetExch(ExchInfo** out, int* count, int)
{
    IApplication* app = App();
    if (!app) return 0;
    // Cleared before the call, so that both a failure and an empty result leave null. Without a
    // connection the function has already returned and *out keeps its old value.
    if (out) *out = nullptr;
    // The second argument is a no-op: a failure here shows only in the return value, not in the
    // log.
    KN_LIST(app->GetExchInfo(&n, v.Get()), (void)0);
    return ListResult(hr, n, v, out, count);
}

int KNGetSymbolType(SymbolTypeInfo** out, int* count)
{
    IApplication* app = App();
    if (!app) return 0;
    // Null after a failure or an empty result, as in KNGetExch.
    if (out) *out = nullptr;
    KN_LIST(app->GetSymbolTypeInfo(&n, v.Get()), (void)0);
    return ListResult(hr, n, v, out, count);
}

int KNGetSpreadRule(SpreadInfo** out, int* count)
{
    IApplication* app = App();
    if (!app) return 0;
    // The caller's old pointer is overwritten without being freed, so a block from an earlier call
    // has to be released first.
    if (out) *out = nullptr;
    KN_LIST(app->GetSpreadRule(&n, v.Get()), (void)0);
    return ListResult(hr, n, v, out, count);
}

int KNGetTAData(TADataInfo** out, int* count)
{
    IApplication* app = App();
    if (!app) return 0;
    // Cleared up front, which lets the caller free *out after the call whatever the result was,
    // provided there was a connection.
    if (out) *out = nullptr;
    KN_LIST(app->GetTAData(&n, v.Get()), (void)0);
    return ListResult(hr, n, v, out, count);
}

int KNGetFieldInfo(FieldInfo** out, int* count)
{
    IApplication* app = App();
    if (!app) return 0;
    // Same treatment as in the other table queries: null unless a block is delivered.
    if (out) *out = nullptr;
    KN_LIST(app->GetFieldInfo(&n, v.Get()), (void)0);
    return ListResult(hr, n, v, out, count);
}

int KNFindSymbol(const char* text, SymbolInfo** out, int* count, int seeInvisible)
{
    IApplication* app = App();
    if (!app) return 0;
    // The search text is sent in upper case, so "abc" and "ABC" ask the object the same question.
    KN_LIST(app->FindSymbols(B(Upper(text).c_str()), &n, seeInvisible, v.Get()),
            Fail("KNFindSymbol Error:%x", (unsigned)hr));
    return ListResult(hr, n, v, out, count);
}

int KNFindTradeSymbol(int exch, int symbolType, const char* text, SymbolInfo** out, int* count, int seeInvisible)
{
    IApplication* app = App();
    if (!app) return 0;
    // Narrows the search by exchange and symbol type; the text is upper-cased as in KNFindSymbol.
    KN_LIST(app->FindTradeSymbols((short)exch, (short)symbolType, B(Upper(text).c_str()), &n, seeInvisible, v.Get()),
            Fail("KNFindSymbol Error:%x", (unsigned)hr));
    return ListResult(hr, n, v, out, count);
}

int KNGetExtendedAttr(const char* ID, ExtendedAttr** out, int* count)
{
    IApplication* app = App();
    if (!app) return 0;
    // The ID goes out as typed, without upper-casing.
    KN_LIST(app->GetExtendAttr(B(ID), &n, v.Get()),
            Fail("KNGetExtendedAttr Error:%x ID=%s", (unsigned)hr, ID ? ID : ""));
    return ListResult(hr, n, v, out, count);
}

int KNGetExtendAttr(const char* IDs, int type, ExtendedAttr** out, int* count)
{
    IApplication* app = App();
    if (!app) return 0;
    // Takes a whole list of IDs, which may be long, so the log line shows at most its first 256
    // bytes.
    KN_LIST(app->GetTypeExtendAttr(B(IDs), (short)type, &n, v.Get()),
            Fail("KNGetExtendAttr Error:%x ID=%s", (unsigned)hr, Cut(IDs).c_str()));
    return ListResult(hr, n, v, out, count);
}

int KNGetSymbolInfos(const char* IDs, SymbolInfo** out, int* count)
{
    IApplication* app = App();
    if (!app) return 0;
    // The list is upper-cased as a whole; commas and double-byte characters pass through
    // unchanged. A failure is not logged.
    KN_LIST(app->GetSymbolInfos(B(Upper(IDs).c_str()), &n, v.Get()), (void)0);
    return ListResult(hr, n, v, out, count);
}

int KNGetSymbolInfos2(int exch, int symbolType, SymbolInfo** out, int* count, int seeInvisible)
{
    IApplication* app = App();
    if (!app) return 0;
    // Selects by exchange and symbol type instead of by ID.
    KN_LIST(app->GetSymbolInfos2((short)exch, (short)symbolType, seeInvisible, &n, v.Get()),
            KNProxyLog()(8).Write("Interface Error %d\n", (int)hr));
    return ListResult(hr, n, v, out, count);
}

int KNGetTradeSymbolInfos(int exch, int symbolType, const char* IDs, SymbolInfo** out, int* count, int)
{
    IApplication* app = App();
    if (!app) return 0;
    // The IDs are passed as typed, unlike in KNGetSymbolInfos. The last parameter is accepted but
    // has no effect.
    KN_LIST(app->GetTradeSymbolInfos((short)exch, (short)symbolType, B(IDs), &n, v.Get()),
            KNProxyLog()(8).Write("Interface Error %d\n", (int)hr));
    return ListResult(hr, n, v, out, count);
}

int KNGetTradeSymbolInfo(int exch, int symbolType, SymbolInfo** out, int* count)
{
    IApplication* app = App();
    if (!app) return 0;
    // The form without IDs, chosen by exchange and symbol type alone.
    KN_LIST(app->GetTradeSymbolInfos2((short)exch, (short)symbolType, &n, v.Get()),
            KNProxyLog()(8).Write("Interface Error %d\n", (int)hr));
    return ListResult(hr, n, v, out, count);
}

int KNGetBaseAttrs(const char* IDs, BaseAttr** out, int* count, int)
{
    IApplication* app = App();
    if (!app) return 0;
    // The IDs are not upper-cased, and the last parameter has no effect.
    KN_LIST(app->GetBaseAttrs(B(IDs), &n, v.Get()), Fail("KNGetBaseAttrs Error:%x", (unsigned)hr));
    return ListResult(hr, n, v, out, count);
}

int KNGetBaseAttrs2(int exch, int symbolType, BaseAttr** out, int* count, int seeInvisible, int)
{
    IApplication* app = App();
    if (!app) return 0;
    KN_LIST(app->GetBaseAttrs2((short)exch, (short)symbolType, seeInvisible, &n, v.Get()),
            Fail("KNGetBaseAttrs2 Error:%x", (unsigned)hr));
    return ListResult(hr, n, v, out, count);
}

int KNGetTradeBaseAttrs(const char* ID, BaseAttr** out, int* count)
{
    IApplication* app = App();
    if (!app) return 0;
    // Unlike KNGetBaseAttrs this upper-cases the ID before asking.
    KN_LIST(app->GetTradeBaseAttrs(B(Upper(ID).c_str()), &n, v.Get()),
            KNProxyLog()(8).Write("Interface Error %d\n", (int)hr));
    return ListResult(hr, n, v, out, count);
}

int KNGetTradeAttr(int exch, TradeAttr** out, int* count)
{
    IApplication* app = App();
    if (!app) return 0;
    // Returns the records of a whole exchange; KNGetTradeAttrByID fetches a single one into the
    // caller's record.
    KN_LIST(app->GetTradeAttr((short)exch, &n, v.Get()), KNProxyLog()(8).Write("Interface Error %d\n", (int)hr));
    return ListResult(hr, n, v, out, count);
}

int KNGetRelation(const char* ID, RelationType type, SymbolInfo** out, int* count)
{
    IApplication* app = App();
    if (!app) return 0;
    // The ID is sent as typed; the enum value travels as a short.
    KN_LIST(app->GetRelation(B(ID), (short)type, &n, v.Get()),
            Fail("KNGetRelation Error:%x ID=%s", (unsigned)hr, Cut(ID).c_str()));
    return ListResult(hr, n, v, out, count);
}

int KNGetRelationID(const char* ID, RelationType type, unsigned char** out, int* count)
{
    IApplication* app = App();
    if (!app) return 0;
    // The block is handed over as bytes, but *count is the number reported by the object, not the
    // block's length.
    KN_LIST(app->GetRelationID(B(ID), (short)type, &n, v.Get()),
            Fail("KNGetRelationID Error:%x ID=%s", (unsigned)hr, Cut(ID).c_str()));
    return ListResult(hr, n, v, out, count);
}

int KNGetNewsProviderInfos(NewsProviderInfo** out, int* count)
{
    IApplication* app = App();
    if (!app) return 0;
    // The records are copied into a new block, so they stay valid after later calls and belong to
    // the caller.
    KN_LIST(app->GetNewsProviderInfos(&n, v.Get()), Fail("KNGetNewsProviderInfos Error:%x", (unsigned)hr));
    return ListResult(hr, n, v, out, count);
}

int KNGetNewsSymbolInfos(const char* provider, NewsSymbolInfo** out, int* count)
{
    IApplication* app = App();
    if (!app) return 0;
    // A null provider is sent as an empty text.
    KN_LIST(app->GetNewsSymbolInfos(B(provider), &n, v.Get()), Fail("KNGetNewsSymbolInfos Error:%x", (unsigned)hr));
    return ListResult(hr, n, v, out, count);
}

int KNGetNewsCategoryInfos(NewsCategoryInfo** out, int* count)
{
    IApplication* app = App();
    if (!app) return 0;
    KN_LIST(app->GetNewsCategoryInfos(&n, v.Get()), Fail("KNGetNewsCategoryInfos Error:%x", (unsigned)hr));
    return ListResult(hr, n, v, out, count);
}

int KNEX2ZMID2(int exch, const char* text, unsigned char** out, int* count)
{
    IApplication* app = App();
    if (!app) return 0;
    // Set to 0 before the call, so a caller that looks only at the count sees no entries after a
    // failure.
    if (count) *count = 0;
    KN_LIST(app->FindExIDSymbol((short)exch, B(text), &n, v.Get()),
            KNProxyLog()(8).Write("Interface Error %d\n", (int)hr));
    return ListResult(hr, n, v, out, count);
}

int KNGetSymbolExtendedAttr(void* hSymbol, ExtendedAttr** out, int* count)
{
    // A null handle and a missing connection both end here with 0, before anything is written to
    // the caller's variables.
    ISymbol* s = Sym(hSymbol);
    if (!s) return 0;
    KN_LIST(s->GetExtendAttr(&n, v.Get()), Fail("KNGetSymbolExtendedAttr Error:%x", (unsigned)hr));
    return ListResult(hr, n, v, out, count);
}

int KNGetSymbolBenchmark(void* hSymbol, BenchmarkInfo** out, int* count)
{
    ISymbol* s = Sym(hSymbol);
    if (!s) return 0;
    KN_LIST(s->GetBenchmark(&n, v.Get()), Fail("KNGetSymbolBenchmark Error:%x", (unsigned)hr));
    return ListResult(hr, n, v, out, count);
}

int KNGetSymbolRelation(void* hSymbol, RelationType type, SymbolInfo** out, int* count)
{
    ISymbol* s = Sym(hSymbol);
    if (!s) return 0;
    // Asks the symbol object directly, so no ID has to be looked up as in KNGetRelation.
    KN_LIST(s->GetRelation((short)type, &n, v.Get()),
            Fail("KNGetSymbolRelation Error:%x Type=%d", (unsigned)hr, (int)type));
    return ListResult(hr, n, v, out, count);
}

int KNGetSymbolRelationID(void* hSymbol, RelationType type, unsigned char** out, int* count)
{
    ISymbol* s = Sym(hSymbol);
    if (!s) return 0;
    // As with KNGetRelationID, the count is the object's own and does not give the size of the
    // block.
    KN_LIST(s->GetRelationID((short)type, &n, v.Get()),
            Fail("KNGetSymbolRelationID Error:%x Type=%d", (unsigned)hr, (int)type));
    return ListResult(hr, n, v, out, count);
}

int KNGetStockNewsHeadline(void* hStockNews, unsigned char** out, int* count, const char* appID)
{
    IStockNewsSymbol* s = SNews(hStockNews);
    if (!s) return 0;
    // The request is made under the caller's application ID, or the connection's when none is
    // given.
    KN_LIST(s->GetNewsHeadline(AppB(appID), &n, v.Get()), Fail("KNGetStockNewsHeadline Error:%x", (unsigned)hr));
    return ListResult(hr, n, v, out, count);
}

// ---- byte blocks

#define KN_BLOCK(call, ...)                                                                                 \
    CVariant v;                                                                                             \
    HRESULT hr = call;                                                                                      \
    if (FAILED(hr)) {                                                                                       \
        __VA_ARGS__;                                                                                        \
    }

int KNGetInfoData(int type, char** out, int* length)
{
    IApplication* app = App();
    if (!app) return 0;
    // KN_BLOCK declares v and hr like KN_LIST, but no count; BlockResult takes the length from the
    // bytes received. The zero appended to the block lets a text be used as a C string directly.
    KN_BLOCK(app->GetInfoData((short)type, v.Get()), Fail("KNGetInfoData Error:%x Type=%d", (unsigned)hr, type));
    return BlockResult(hr, v, out, length);
}

int KNGetTradeInfo(int type, char** out, int* length)
{
    IApplication* app = App();
    if (!app) return 0;
    KN_BLOCK(app->GetTradeInfo((short)type, v.Get()), Fail("KNGetTradeInfo Error:%x Type=%d", (unsigned)hr, type));
    return BlockResult(hr, v, out, length);
}

int KNGetExtendData(int type, char** out, int* length)
{
    IApplication* app = App();
    if (!app) return 0;
    // On failure the caller's pointer and length are left alone, so the return value has to be
    // checked before either is used.
    KN_BLOCK(app->GetExtendData((short)type, v.Get()), Fail("KNExtendData Error:%x Type=%d", (unsigned)hr, type));
    return BlockResult(hr, v, out, length);
}

int KNGetSymbolDBData(void* hSymbol, int type, char** out, int* length, const char* appID)
{
    ISymbol* s = Sym(hSymbol);
    if (!s) return 0;
    // The data belongs to the pair of symbol handle and type; the application ID falls back to the
    // connection's.
    KN_BLOCK(s->GetDBData(AppB(appID), (short)type, v.Get()),
             Fail("KNGetSymbolDBData Error:%x, Type=%d", (unsigned)hr, type));
    return BlockResult(hr, v, out, length);
}

int KNGetNewsDetail(void* hNews, int index, unsigned char** out, int* length, const char* appID)
{
    INewsSymbol* s = News(hNews);
    if (!s) return 0;
    // The index is passed on unchecked; judging its range is left to the object.
    KN_BLOCK(s->GetNewsDetail(AppB(appID), index, v.Get()), Fail("KNGetNewsDetail Error:%x", (unsigned)hr));
    return BlockResult(hr, v, out, length);
}

int KNGetStockNewsDetail(void* hStockNews, const char* provider, const char* date, int seqNo, unsigned char** out,
                         int* length, const char* appID)
{
    IStockNewsSymbol* s = SNews(hStockNews);
    if (!s) return 0;
    // A stock news item is named by provider, date and sequence number together, not by an index
    // as in KNGetNewsDetail.
    KN_BLOCK(s->GetNewsDetail(AppB(appID), B(provider), B(date), seqNo, v.Get()),
             Fail("KNGetStockNewsDetail Error:%x", (unsigned)hr));
    return BlockResult(hr, v, out, length);
}

int KNGetHtmlData(const char* ID, const char* type, const char* param, unsigned char** out, int* length,
                  const char* appID)
{
    IApplication* app = App();
    if (!app) return 0;
    // ID, type and parameter may each be null and are then sent as empty texts. A failure is not
    // logged.
    KN_BLOCK(app->GetHtmlData(AppB(appID), B(ID), B(type), B(param), v.Get()), (void)0);
    return BlockResult(hr, v, out, length);
}

int KNGetFrameSTAT(FrameSTAT* out)
{
    IApplication* app = App();
    if (!app || !out) return 0;
    CVariant v;
    if (FAILED(app->GetFrameSTATInfo(v.Get()))) return 0;
    // The object's bytes are copied only if they fit the structure; a shorter set is accepted and
    // the rest of *out becomes zero.
    return CopyRecord(*v.Get(), out, sizeof(FrameSTAT)) ? 1 : 0;
}

// ---- subscriptions and buffer control

int KNAddInfoData(int type)
{
    IApplication* app = App();
    if (!app) return 0;
    HRESULT hr = app->AddInfoData((short)type);
    if (FAILED(hr)) Fail("KNAddInfoData Error:%x Type=%d", (unsigned)hr, type);
    return 1;
}

void KNRemoveInfoData(int type)
{
    IApplication* app = App();
    if (!app) return;
    HRESULT hr = app->RemoveInfoData((short)type);
    if (FAILED(hr)) Fail("KNRemoveInfoData Error:%x Type=%d", (unsigned)hr, type);
}

// The key returned here is what KNUpdateQuote and KNRemoveQuote need later. 0 stands for failure,
// so keep the result only when it is not 0.
unsigned long KNAddQuote(const char* IDs, int pull)
{
    IApplication* app = App();
    if (!app) return 0;
    LONG key = 0;
    HRESULT hr = app->AddQuote(B(IDs), pull, &key);
    if (FAILED(hr)) {
        Fail("KNAddQuote Error:%x ID=%s", (unsigned)hr, Cut(IDs).c_str());
        return 0;
    }
    return (unsigned long)key;
}

int KNUpdateQuote(unsigned long key, const char* IDs, int pull)
{
    IApplication* app = App();
    if (!app) return 0;
    // The key is converted back to LONG, which undoes the conversion in KNAddQuote without losing
    // bits.
    HRESULT hr = app->UpdateQuote((LONG)key, B(IDs), pull);
    if (FAILED(hr)) {
        Fail("KNUpdateQuote Error:%x ID=%s", (unsigned)hr, Cut(IDs).c_str());
        return 0;
    }
    return 1;
}

void KNRemoveQuote(unsigned long key, int pull)
{
    IApplication* app = App();
    if (!app) return;
    HRESULT hr = app->RemoveQuote((LONG)key, pull);
    if (FAILED(hr)) Fail("KNRemoveQuote Error:%x", (unsigned)hr);
}

void KNClearBuffer(const char* IDs, long flags, const char* TAParam)
{
    IApplication* app = App();
    if (!app) return;
    HRESULT hr = app->ClearBuffer(B(IDs), flags, B(TAParam));
    if (FAILED(hr)) Fail("KNClearBuffer Error:%x ID=%s", (unsigned)hr, Cut(IDs).c_str());
}

void KNUpdateData(const char* IDs, long flags, const char* TAParam)
{
    IApplication* app = App();
    if (!app) return;
    HRESULT hr = app->UpdateData(B(IDs), flags, B(TAParam));
    if (FAILED(hr)) Fail("KNUpdateData Error:%x ID=%s", (unsigned)hr, Cut(IDs).c_str());
}

void KNUpdateNews(const char* provider)
{
    IApplication* app = App();
    if (!app) return;
    HRESULT hr = app->UpdateNews(B(provider));
    if (FAILED(hr)) Fail("KNUpdateNews Error:%x Provider=%s", (unsigned)hr, provider ? provider : "");
}

int KNAddNews(const char* newsIDs)
{
    IApplication* app = App();
    if (!app) return 0;
    HRESULT hr = app->AddNews(B(newsIDs));
    if (FAILED(hr)) Fail("KNAddNews Error:%x", (unsigned)hr);
    // Any success code counts as 1, S_FALSE included.
    return SUCCEEDED(hr) ? 1 : 0;
}

void KNRemoveNews(const char* newsIDs)
{
    IApplication* app = App();
    if (!app) return;
    HRESULT hr = app->RemoveNews(B(newsIDs));
    if (FAILED(hr)) Fail("KNRemoveNews Error:%x", (unsigned)hr);
}

int KNAddExchange(int exch)
{
    IApplication* app = App();
    if (!app) return 0;
    HRESULT hr = app->AddExchange((short)exch);
    if (FAILED(hr)) Fail("KNAddExchange Error:%x", (unsigned)hr);
    return SUCCEEDED(hr) ? 1 : 0;
}

int KNRemoveExchange(int exch)
{
    IApplication* app = App();
    if (!app) return 0;
    HRESULT hr = app->RemoveExchange((short)exch);
    if (FAILED(hr)) Fail("KNRemoveExchange Error:%x", (unsigned)hr);
    return SUCCEEDED(hr) ? 1 : 0;
}

int KNAddHtmlData(const char* ID, const char* type, const char* param)
{
    IApplication* app = App();
    if (!app) return 0;
    // Here only S_OK counts, so S_FALSE gives 0, unlike in KNAddNews or KNAddExchange.
    return app->AddHtmlData(B(ID), B(type), B(param)) == S_OK ? 1 : 0;
}

void KNRemoveHtmlData(const char* ID, const char* type, const char* param)
{
    if (IApplication* app = App()) app->RemoveHtmlData(B(ID), B(type), B(param));
}

void KNClearHtmlData(const char* ID, const char* type, const char* param)
{
    if (IApplication* app = App()) app->ClearHtmlData(B(ID), B(type), B(param));
}

int KNSymbolAddQuote(void* hSymbol)
{
    ISymbol* s = Sym(hSymbol);
    if (!s) return 0;
    HRESULT hr = s->AddQuote();
    if (FAILED(hr)) Fail("KNSymbolAddQuote Error:%x", (unsigned)hr);
    return SUCCEEDED(hr) ? 1 : 0;
}

void KNSymbolRemoveQuote(void* hSymbol)
{
    if (hSymbol) static_cast<ISymbol*>(hSymbol)->RemoveQuote();
}

int KNSymbolAddTick(void* hSymbol, int tickID)
{
    // A null handle is logged on its own, so the log tells a caller's mistake from a missing
    // connection, which returns 0 silently.
    if (!hSymbol) {
        KNProxyLog()(8).Write("%s\n", "KNSymbolAddTick Error: hSymbol = NULL");
        return 0;
    }
    ISymbol* s = Sym(hSymbol);
    if (!s) return 0;
    HRESULT hr = s->AddTick((short)tickID);
    if (FAILED(hr)) Fail("KNSymbolAddTick Error:%x", (unsigned)hr);
    return SUCCEEDED(hr) ? 1 : 0;
}

void KNSymbolRemoveTick(void* hSymbol, int tickID)
{
    // Without a connection or a handle this does nothing, and the object's result is ignored.
    if (ISymbol* s = Sym(hSymbol)) s->RemoveTick((short)tickID);
}

int KNSymbolAddDBData(void* hSymbol, int type)
{
    ISymbol* s = Sym(hSymbol);
    if (!s) return 0;
    HRESULT hr = s->AddDBData((short)type);
    if (FAILED(hr)) Fail("KNSymbolAddDBData Error:%x Type=%d", (unsigned)hr, type);
    return SUCCEEDED(hr) ? 1 : 0;
}

void KNSymbolRemoveDBData(void* hSymbol, int type)
{
    if (ISymbol* s = Sym(hSymbol)) s->RemoveDBData((short)type);
}

int KNSymbolAddTAData(void* hSymbol, TADataType type, FreqType freq, const char* param)
{
    ISymbol* s = Sym(hSymbol);
    if (!s) return 0;
    // Type, frequency and parameter text together describe the data wanted; KNSymbolRemoveTAData
    // takes the same three.
    HRESULT hr = s->AddTAData((short)type, (short)freq, B(param));
    if (FAILED(hr)) Fail("KNSymbolAddTAData Error:%x TAType=%d Freq=%d", (unsigned)hr, (int)type, (int)freq);
    return SUCCEEDED(hr) ? 1 : 0;
}

void KNSymbolRemoveTAData(void* hSymbol, TADataType type, FreqType freq, const char* param)
{
    ISymbol* s = Sym(hSymbol);
    if (!s) return;
    HRESULT hr = s->RemoveTAData((short)type, (short)freq, B(param));
    if (FAILED(hr)) Fail("KNSymbolRemoveTAData Error:%x TAType=%d Freq=%d", (unsigned)hr, (int)type, (int)freq);
}

int KNSymbolAddHistData(void* hSymbol, FreqType freq)
{
    ISymbol* s = Sym(hSymbol);
    if (!s) return 0;
    HRESULT hr = s->AddHistData((short)freq);
    if (FAILED(hr)) Fail("KNSymbolAddHistData Error:%x Freq=%d", (unsigned)hr, (int)freq);
    return SUCCEEDED(hr) ? 1 : 0;
}

void KNSymbolRemoveHistData(void* hSymbol, FreqType freq)
{
    ISymbol* s = Sym(hSymbol);
    if (!s) return;
    HRESULT hr = s->RemoveHistData((short)freq);
    if (FAILED(hr)) Fail("KNSymbolRemoveHistData Error:%x Freq=%d", (unsigned)hr, (int)freq);
}

int KNSymbolAddFixPage(void* hSymbol, int page)
{
    ISymbol* s = Sym(hSymbol);
    if (!s) return 0;
    HRESULT hr = s->AddFixPage((short)page);
    if (FAILED(hr)) Fail("KNSymbolAddFixPage Error:%x", (unsigned)hr);
    return SUCCEEDED(hr) ? 1 : 0;
}

void KNSymbolRemoveFixPage(void* hSymbol, int page)
{
    if (hSymbol) static_cast<ISymbol*>(hSymbol)->RemoveFixPage((short)page);
}

void KNSymbolClearBuffer(void* hSymbol, long flags, const char* TAParam)
{
    ISymbol* s = Sym(hSymbol);
    if (!s) return;
    HRESULT hr = s->ClearBuffer(flags, B(TAParam));
    if (FAILED(hr)) Fail("KNSymbolClearBuffer Error:%x", (unsigned)hr);
}

void KNSymbolUpdateData(void* hSymbol, long flags, const char* TAParam)
{
    ISymbol* s = Sym(hSymbol);
    if (!s) return;
    HRESULT hr = s->UpdateData(flags, B(TAParam));
    if (FAILED(hr)) Fail("KNSymbolUpdateData Error:%x", (unsigned)hr);
}

int KNClearStockNewsHeadline(void* hStockNews, const char* appID)
{
    IStockNewsSymbol* s = SNews(hStockNews);
    if (!s) return 0;
    // Clears for one application ID: the caller's, or the connection's when none is given.
    HRESULT hr = s->ClearNewsHeadline(AppB(appID));
    if (FAILED(hr)) Fail("KNClearStockNewsHeadline Error:%x", (unsigned)hr);
    return SUCCEEDED(hr) ? 1 : 0;
}

// ---- caller buffers

int KNGetQuote(unsigned char* buffer, long size, long count, const char* appID)
{
    IApplication* app = App();
    // A null buffer is allowed only together with size 0. The sizes are checked here because the
    // object is handed the raw pointer and the size side by side.
    if (!app || size < 0 || count < 0 || (size > 0 && !buffer)) return 0;
    HRESULT hr = app->GetQuote(AppB(appID), size, buffer, count);
    if (FAILED(hr)) {
        Fail("KNGetQuote Error:%x", (unsigned)hr);
        return 0;
    }
    return 1;
}

int KNGetSymbolInfo(const char* ID, SymbolInfo* record)
{
    IApplication* app = App();
    if (!app || !record) return 0;
    // The structure's size goes along as the buffer length, and any success code counts.
    return SUCCEEDED(app->GetSymbolInfo(B(Upper(ID).c_str()), sizeof(SymbolInfo), reinterpret_cast<BYTE*>(record)))
               ? 1
               : 0;
}

int KNGetTradeSymbolInfoByID(const char* ID, SymbolInfo* record)
{
    IApplication* app = App();
    if (!app || !record) return 0;
    // Stricter than KNGetSymbolInfo: S_FALSE, though a success code, returns 0 here.
    return app->GetTradeSymbolInfo(B(Upper(ID).c_str()), sizeof(SymbolInfo), reinterpret_cast<BYTE*>(record)) == S_OK
               ? 1
               : 0;
}

int KNGetTradeAttrByID(const char* ID, TradeAttr* record)
{
    IApplication* app = App();
    if (!app || !record) return 0;
    // Only S_OK returns 1, and the ID is upper-cased first.
    return app->GetTradeAttr2(B(Upper(ID).c_str()), sizeof(TradeAttr), reinterpret_cast<BYTE*>(record)) == S_OK ? 1
                                                                                                                 : 0;
}

int KNGetSymbolBaseAttr(void* hSymbol, BaseAttr* record)
{
    ISymbol* s = Sym(hSymbol);
    if (!s || !record) return 0;
    HRESULT hr = s->GetBaseAttr(sizeof(BaseAttr), reinterpret_cast<BYTE*>(record));
    if (FAILED(hr)) {
        Fail("KNGetSymbolBaseAttr Error:%x", (unsigned)hr);
        return 0;
    }
    return 1;
}

int KNGetSymbolQuote(void* hSymbol, unsigned char* buffer, QuoteAttr* request, CurrentIdxAttr* indexes,
                     const char* appID)
{
    ISymbol* s = Sym(hSymbol);
    if (!s || !request || !indexes) return 0;
    // The request sizes the buffer: check it before anything is read or written.
    if (request->nFieldCount < 0 || request->nFieldCount > 16 || request->nQuoteLen < 0) return 0;
    // The buffer has to hold the quote part and all fields: with nQuoteLen 100 and two fields of 8
    // and 4 bytes, size becomes 112. The caller must provide at least that much, since its real
    // size is not known here.
    long size = request->nQuoteLen;
    for (int i = 0; i < request->nFieldCount; ++i) {
        // A negative length would make the sum smaller than the space the other fields need.
        if (request->nFieldLen[i] < 0) return 0;
        size += request->nFieldLen[i];
    }
    if (size > 0 && !buffer) return 0;
    // Each of the three caller areas travels with its own size: the request, the data buffer and
    // the index record.
    HRESULT hr = s->GetQuote(AppB(appID), sizeof(QuoteAttr), reinterpret_cast<BYTE*>(request), size, buffer,
                             sizeof(CurrentIdxAttr), reinterpret_cast<BYTE*>(indexes));
    if (FAILED(hr)) {
        Fail("KNGetSymbolQuote Error:%x", (unsigned)hr);
        return 0;
    }
    return 1;
}

int KNGetSymbolTick(void* hSymbol, unsigned char* buffer, TickAttr* request, const char* appID)
{
    ISymbol* s = Sym(hSymbol);
    if (!s || !request) return 0;
    // The buffer must have room for nCount records of nRecSize bytes; negative or oversized values
    // come back as -1 and are refused in the next line.
    const long size = Product(request->nCount, request->nRecSize);
    if (size < 0 || (size > 0 && !buffer)) return 0;
    LONG current = 0;
    HRESULT hr = s->GetTick(AppB(appID), request->nTickID, request->nStartIdx, request->nCount, request->nRecSize,
                            size, buffer, &current);
    if (FAILED(hr)) {
        Fail("KNGetSymbolTick Error:%x", (unsigned)hr);
        return 0;
    }
    // Returns the index value filled in by the object, not the number of ticks copied. As a
    // failure also returns 0, only the log tells the two apart.
    return (int)current;
}

int KNGetSymbolCurrentIndex(void* hSymbol, CurrentIdxAttr* record)
{
    ISymbol* s = Sym(hSymbol);
    if (!s || !record) return 0;
    // Has no application ID parameter, so the request runs under the connection's own.
    HRESULT hr = s->GetCurrentIndex(OwnB(), sizeof(CurrentIdxAttr), reinterpret_cast<BYTE*>(record));
    if (FAILED(hr)) {
        Fail("KNGetSymbolCurrentIndex Error:%x", (unsigned)hr);
        return 0;
    }
    return 1;
}

namespace
{
// Used by both TAData and HistData, and also as the index into their name tables. The order must
// therefore stay the same as in kTANames and kHistNames.
enum TAKind { kTABefore, kTAAfter, kTABefore2, kTAAfter2 };
// Used only for error messages, so that a failure in the shared function is logged under the
// export that was called.
const char* const kTANames[] = {"KNGetSymbolTADataBefore", "KNGetSymbolTADataAfter", "KNGetSymbolTADataBefore2",
                                "KNGetSymbolTADataAfter2"};

int TAData(TAKind kind, void* hSymbol, TADataType type, FreqType freq, unsigned char* buffer, long size, long date,
           int count, const char* appID, const char* param, int includeDate)
{
    ISymbol* s = Sym(hSymbol);
    // Shared by the four exports, so none of them checks its arguments itself. A null buffer
    // passes only with size 0.
    if (!s || size < 0 || count < 0 || (size > 0 && !buffer)) return 0;
    LONG n = 0;
    HRESULT hr;
    CBstr app = AppB(appID), p = B(param);
    switch (kind) {
    // The first two kinds have no includeDate argument; their exports pass 0, which is not used.
    case kTABefore: hr = s->GetTADataBefore(app, (short)type, (short)freq, date, size, buffer, count, &n, p); break;
    case kTAAfter: hr = s->GetTADataAfter(app, (short)type, (short)freq, date, size, buffer, count, &n, p); break;
    case kTABefore2:
        hr = s->GetTADataBefore2(app, (short)type, (short)freq, date, size, buffer, count, &n, p, includeDate);
        break;
    // Stands for kTAAfter2. It has to be the default so that hr is set on every path; a new kind
    // needs a case of its own above.
    default:
        hr = s->GetTADataAfter2(app, (short)type, (short)freq, date, size, buffer, count, &n, p, includeDate);
        break;
    }
    if (FAILED(hr)) {
        Fail("%s Error:%x TAType=%d Freq=%d", kTANames[kind], (unsigned)hr, (int)type, (int)freq);
        return 0;
    }
    // The number reported by the object. 0 can mean that there was nothing as well as a failure,
    // and only a failure of the call is logged.
    return (int)n;
}

// Same order as TAKind, although the names here belong to the history exports.
const char* const kHistNames[] = {"KNGetSymbolHistDataBefore", "KNGetSymbolHistDataAfter",
                                  "KNGetSymbolHistDataBefore2", "KNGetSymbolHistDataAfter2"};

// The history counterpart of TAData: it adds a time and a sequence number to the position and has
// no type or parameter text.
int HistData(TAKind kind, void* hSymbol, FreqType freq, unsigned char* buffer, long size, long date, long time,
             int count, const char* appID, long seqNo, int includeDate)
{
    ISymbol* s = Sym(hSymbol);
    if (!s || size < 0 || count < 0 || (size > 0 && !buffer)) return 0;
    LONG n = 0;
    HRESULT hr;
    CBstr app = AppB(appID);
    switch (kind) {
    case kTABefore: hr = s->GetHistDataBefore(app, (short)freq, date, time, size, buffer, count, seqNo, &n); break;
    case kTAAfter: hr = s->GetHistDataAfter(app, (short)freq, date, time, size, buffer, count, seqNo, &n); break;
    case kTABefore2:
        hr = s->GetHistDataBefore2(app, (short)freq, date, time, size, buffer, count, seqNo, &n, includeDate);
        break;
    // Covers kTAAfter2, the one kind without a case label, as in TAData.
    default:
        hr = s->GetHistDataAfter2(app, (short)freq, date, time, size, buffer, count, seqNo, &n, includeDate);
        break;
    }
    if (FAILED(hr)) {
        Fail("%s Error:%x Freq=%d", kHistNames[kind], (unsigned)hr, (int)freq);
        return 0;
    }
    return (int)n;
}
} // namespace

// This and the seven exports after it only choose the kind and hand everything on; checks, logging
// and the return value are those of TAData and HistData.
int KNGetSymbolTADataBefore(void* h, TADataType t, FreqType f, unsigned char* b, long size, long date, int count,
                            const char* appID, const char* param)
{
    return TAData(kTABefore, h, t, f, b, size, date, count, appID, param, 0);
}
int KNGetSymbolTADataAfter(void* h, TADataType t, FreqType f, unsigned char* b, long size, long date, int count,
                           const char* appID, const char* param)
{
    return TAData(kTAAfter, h, t, f, b, size, date, count, appID, param, 0);
}
// The forms ending in 2 are the ones whose includeDate reaches the object.
int KNGetSymbolTADataBefore2(void* h, TADataType t, FreqType f, unsigned char* b, long size, long date, int count,
                             const char* appID, const char* param, int includeDate)
{
    return TAData(kTABefore2, h, t, f, b, size, date, count, appID, param, includeDate);
}
int KNGetSymbolTADataAfter2(void* h, TADataType t, FreqType f, unsigned char* b, long size, long date, int count,
                            const char* appID, const char* param, int includeDate)
{
    return TAData(kTAAfter2, h, t, f, b, size, date, count, appID, param, includeDate);
}
// Note the different argument order of the two families: here a time follows the date, and the
// sequence number comes after the application ID.
int KNGetSymbolHistDataBefore(void* h, FreqType f, unsigned char* b, long size, long date, long time, int count,
                              const char* appID, long seqNo)
{
    return HistData(kTABefore, h, f, b, size, date, time, count, appID, seqNo, 0);
}
int KNGetSymbolHistDataAfter(void* h, FreqType f, unsigned char* b, long size, long date, long time, int count,
                             const char* appID, long seqNo)
{
    return HistData(kTAAfter, h, f, b, size, date, time, count, appID, seqNo, 0);
}
int KNGetSymbolHistDataBefore2(void* h, FreqType f, unsigned char* b, long size, long date, long time, int count,
                               const char* appID, long seqNo, int includeDate)
{
    return HistData(kTABefore2, h, f, b, size, date, time, count, appID, seqNo, includeDate);
}
int KNGetSymbolHistDataAfter2(void* h, FreqType f, unsigned char* b, long size, long date, long time, int count,
                              const char* appID, long seqNo, int includeDate)
{
    return HistData(kTAAfter2, h, f, b, size, date, time, count, appID, seqNo, includeDate);
}

int KNGetSymbolHDBeforeData(void* hSymbol, FreqType freq, long date, long time, int count, long seqNo,
                            HistInfo* record, const char* appID)
{
    ISymbol* s = Sym(hSymbol);
    if (!s || !record) return 0;
    // Fills one HistInfo record instead of a data buffer, so the only size passed is that of the
    // structure, while count is part of the question.
    HRESULT hr = s->GetHDBeforeInfo(AppB(appID), (short)freq, date, time, count, seqNo, sizeof(HistInfo),
                                    reinterpret_cast<BYTE*>(record));
    if (FAILED(hr)) {
        Fail("KNGetSymbolHDBeforeData Error:%x", (unsigned)hr);
        return 0;
    }
    return 1;
}

int KNGetSymbolHDAfterData(void* hSymbol, FreqType freq, long date, long time, int count, long seqNo,
                           HistInfo* record, const char* appID)
{
    ISymbol* s = Sym(hSymbol);
    if (!s || !record) return 0;
    // The counterpart for the other direction, with the same arguments and the same checks.
    HRESULT hr = s->GetHDAfterInfo(AppB(appID), (short)freq, date, time, count, seqNo, sizeof(HistInfo),
                                   reinterpret_cast<BYTE*>(record));
    if (FAILED(hr)) {
        Fail("KNGetSymbolHDAfterData Error:%x", (unsigned)hr);
        return 0;
    }
    return 1;
}

int KNGetSymbolFixPage(void* hSymbol, int page, int type, const char* offset, unsigned char* buffer, long size)
{
    ISymbol* s = Sym(hSymbol);
    if (!s || size < 0 || (size > 0 && !buffer)) return 0;
    // Runs under the connection's own application ID, and a failure is not logged.
    return SUCCEEDED(s->GetFixPage(OwnB(), (short)page, (short)type, B(offset), size, buffer)) ? 1 : 0;
}

int KNGetNewsItemInfo(void* hNews, NewsItemInfo* records, int start, int count)
{
    INewsSymbol* s = News(hNews);
    // Computed from the caller's count, so records must really have room for that many entries.
    // With count 0 the size is 0 and records may be null.
    const long size = Product(count, sizeof(NewsItemInfo));
    if (!s || size < 0 || (size > 0 && !records)) return 0;
    LONG n = 0;
    CBstr own = OwnB();
    // First step: all records are filled in one call. The loop below then fetches the
    // variable-length lists that do not fit into a record.
    HRESULT hr = s->GetNewsItemInfo(own, size, reinterpret_cast<BYTE*>(records), start, count, &n);
    if (FAILED(hr)) {
        Fail("KNGetNewsItemInfo Error:%x", (unsigned)hr);
        return 0;
    }
    // The reported number is forced into 0 to count, because the loop writes to records[i] in the
    // caller's array.
    if (n < 0) n = 0;
    if (n > count) n = count;
    for (LONG i = 0; i < n; ++i) {
        NewsItemInfo& r = records[i];
        LONG m = 0;
        CVariant v;
        // Items are numbered from the beginning of the list, not of this page: with start 20,
        // record 3 asks for item 23. On failure the loop goes on to the next record, so the
        // categories of this one are not requested either.
        if (FAILED(s->GetNewsRelatedStkList(own, start + i, &m, v.Get()))) continue;
        int cb = 0;
        void* block = NewBlock(*v.Get(), &cb);
        if (!block) continue;
        // The record carries only an id; the block itself is given to the connection, and the
        // client fetches it with KNTakeNewsBlock.
        r.dwRelatedBlock = g_conn->AddBlock(block, cb);
        r.nRelatedCount = (INT16)m;
        CVariant c;
        // m is reused for the category count, which works only because the related count has
        // already been stored.
        if (FAILED(s->GetNewsCategory(own, start + i, &m, c.Get()))) continue;
        block = NewBlock(*c.Get(), &cb);
        if (!block) continue;
        r.dwCategoryBlock = g_conn->AddBlock(block, cb);
        r.nCategoryCount = (INT16)m;
    }
    return (int)n;
}

int KNGetNewsHeadline(void* hNews, NewsHeadline* records, int start, int count, const char* appID)
{
    INewsSymbol* s = News(hNews);
    // As in KNGetNewsItemInfo, a negative or oversized product is -1 and stops the call before the
    // object sees the buffer.
    const long size = Product(count, sizeof(NewsHeadline));
    if (!s || size < 0 || (size > 0 && !records)) return 0;
    LONG n = 0;
    CBstr app = AppB(appID);
    HRESULT hr = s->GetNewsHeadline(app, size, reinterpret_cast<BYTE*>(records), start, count, &n);
    if (FAILED(hr)) {
        Fail("KNGetNewsHeadline Error:%x", (unsigned)hr);
        return 0;
    }
    // Keeps the loop inside the caller's array whatever number the object reports.
    if (n < 0) n = 0;
    if (n > count) n = count;
    for (LONG i = 0; i < n; ++i) {
        NewsHeadline& r = records[i];
        LONG m = 0;
        CVariant v;
        // The same two-step scheme as in KNGetNewsItemInfo, but with the caller's application ID
        // and the related list only.
        if (FAILED(s->GetNewsRelatedStkList(app, start + i, &m, v.Get()))) continue;
        int cb = 0;
        void* block = NewBlock(*v.Get(), &cb);
        if (!block) continue;
        r.dwRelatedBlock = g_conn->AddBlock(block, cb);
        r.nRelatedCount = (INT16)m;
        r.nZero = 0;
        r.nZero2 = 0;
    }
    return (int)n;
}

void* KNTakeNewsBlock(DWORD id, int* size)
{
    // The id is the dwRelatedBlock or dwCategoryBlock of a news record. The blocks are kept by the
    // connection, so they have to be taken before KNSFini.
    return g_conn ? g_conn->TakeBlock(id, size) : nullptr;
}

// ---- single values

int KNGetGroupTypeCount()
{
    IApplication* app = App();
    if (!app) return 0;
    short n = 0;
    HRESULT hr = app->GetGroupTypeCount(&n);
    if (FAILED(hr)) {
        Fail("KNGetGroupTypeCount Error:%x", (unsigned)hr);
        // A failed call gives -1 and a missing connection 0, so 0 alone does not prove that there
        // are no group types.
        return -1;
    }
    return n;
}

long KNGetServerTime()
{
    IApplication* app = App();
    // Here a missing connection and a failed call both give -1, which keeps 0 free as a real time
    // value.
    if (!app) return -1;
    LONG v = 0;
    HRESULT hr = app->get_ServerTime(&v);
    if (FAILED(hr)) {
        Fail("KNGetServerTime Error:%x", (unsigned)hr);
        return -1;
    }
    return v;
}

long KNGetServerDate()
{
    IApplication* app = App();
    // -1 for both kinds of failure, as in KNGetServerTime.
    if (!app) return -1;
    LONG v = 0;
    HRESULT hr = app->get_ServerDate(&v);
    if (FAILED(hr)) {
        Fail("KNGetServerDate Error:%x", (unsigned)hr);
        return -1;
    }
    return v;
}

long KNGetSymbolHistAckDate(void* hSymbol, FreqType freq)
{
    ISymbol* s = Sym(hSymbol);
    if (!s) return 0;
    LONG v = 0;
    HRESULT hr = s->GetHistAckDate((short)freq, &v);
    if (FAILED(hr)) {
        Fail("KNGetSymbolHistAckDate Error:%x Freq=%d", (unsigned)hr, (int)freq);
        // 0 stands for a failure as well as for a date of 0 from the object; only the failed call
        // leaves a log line.
        return 0;
    }
    return v;
}

long KNGetSymbolLotSize(void* hSymbol, FreqType freq)
{
    ISymbol* s = Sym(hSymbol);
    if (!s) return 0;
    LONG v = 0;
    // The lot size is asked for per frequency, so one symbol may give several values.
    HRESULT hr = s->GetHistLotSize((short)freq, &v);
    if (FAILED(hr)) {
        Fail("KNGetSymbolLotSize Error:%x Freq=%d", (unsigned)hr, (int)freq);
        return 0;
    }
    return v;
}

long KNGetSymbolHistDataCount(void* hSymbol, FreqType freq, const char* appID)
{
    ISymbol* s = Sym(hSymbol);
    if (!s) return 0;
    LONG v = 0;
    // Counted for one application ID, so pass the same one that is used to read the data.
    HRESULT hr = s->GetHistDataCount(AppB(appID), (short)freq, &v);
    if (FAILED(hr)) {
        Fail("KNGetSymbolHistDataCount Error:%x Freq=%d", (unsigned)hr, (int)freq);
        return 0;
    }
    return v;
}

long KNGetNewsSymbolCount(void* hNews)
{
    INewsSymbol* s = News(hNews);
    if (!s) return 0;
    LONG v = 0;
    // Asked under the connection's own application ID, as KNGetNewsItemInfo does.
    HRESULT hr = s->GetNewsCount(OwnB(), &v);
    if (FAILED(hr)) {
        Fail("KNGetNewsSymbolCount Error:%x", (unsigned)hr);
        return 0;
    }
    return v;
}

// ---- handles

void* KNGetSymbol(const char* ID)
{
    IApplication* app = App();
    if (!app) return nullptr;
    const std::string id = Upper(ID);
    ISymbol* s = nullptr;
    HRESULT hr = app->GetSymbol(B(id.c_str()), &s);
    // Success without an object is treated as not found and returns null without a log line; only
    // a failed call is logged.
    if (FAILED(hr) || !s) {
        if (FAILED(hr)) Fail("KNGetSymbol Error:%x ID=%s", (unsigned)hr, id.c_str());
        return nullptr;
    }
    // The reference received from GetSymbol passes to the caller as the handle, to be given back
    // once with KNReleaseSymbol.
    return s;
}

void KNReleaseSymbol(void* hSymbol)
{
    // Does nothing once KNSFini has run, so release symbol handles while the connection exists.
    if (g_conn && hSymbol) static_cast<ISymbol*>(hSymbol)->Release();
}

void* KNGetNewsSymbol(const char* provider, const char* date)
{
    IApplication* app = App();
    if (!app) return nullptr;
    INewsSymbol* s = nullptr;
    // The handle holds a reference that the caller gives back with KNReleaseNewsSymbol. A failure
    // returns null and is not logged.
    if (FAILED(app->GetNewsSymbol(B(provider), B(date), &s))) return nullptr;
    return s;
}

void KNReleaseNewsSymbol(void* hNews)
{
    if (hNews) static_cast<INewsSymbol*>(hNews)->Release();
}

void* KNGetStockNewsSymbol(const char* ID, const char* date, int days)
{
    IApplication* app = App();
    if (!app) return nullptr;
    IStockNewsSymbol* s = nullptr;
    // The handle is an IStockNewsSymbol and must go back through KNReleaseStockNewsSymbol, not
    // through the release of plain news.
    if (FAILED(app->GetStockNewsSymbol(B(ID), B(date), days, &s))) return nullptr;
    return s;
}

void KNReleaseStockNewsSymbol(void* hStockNews)
{
    if (hStockNews) static_cast<IStockNewsSymbol*>(hStockNews)->Release();
}

// ---- identifier conversion

int KNGetTradeID(const char* ID, char* out)
{
    IApplication* app = App();
    if (!app || !out) return 0;
    CBstr text;
    HRESULT hr = app->GetTradeID(B(Upper(ID).c_str()), text.Receive());
    // The buffer must have KN_MAX_TRADEID bytes, because CopyId knows only that limit and not the
    // real size.
    return CopyId(hr, text, out);
}

int KNGetZMID(int exch, const char* ID, char* out)
{
    IApplication* app = App();
    if (!app || !out) return 0;
    CBstr text;
    // The ID is sent as typed, while KNGetTradeID upper-cases it.
    HRESULT hr = app->GetZMID((short)exch, B(ID), text.Receive());
    return CopyId(hr, text, out);
}

int KNZM2EXID(const char*, int*, char*)
{
    return 0;
}

int KNEX2ZMID(int, const char*, char*)
{
    return 0;
}

// ---- background work and history requests

int KNBackProcAllItems(const char* IDs, void** worker)
{
    IApplication* app = App();
    if (!app || !worker) return 0;
    CVariant v;
    HRESULT hr = app->BackProcAllItems(B(IDs), v.Get());
    if (FAILED(hr)) {
        Fail("KNBackProcAllItems Error:%x", (unsigned)hr);
        return 0;
    }
    std::vector<BYTE> bytes;
    // The worker id must be exactly four bytes; anything else returns 0 with *worker unchanged,
    // although the object accepted the request.
    if (FAILED(ComVariantToBytes(v.Get(), &bytes)) || bytes.size() != 4) return 0;
    // The id is widened to pointer size, so 0x1234 is returned as the pointer value 0x1234. It is
    // a number in disguise and must not be dereferenced.
    DWORD id = 0;
    memcpy(&id, bytes.data(), 4);
    *worker = reinterpret_cast<void*>((ULONG_PTR)id);
    return 1;
}

int KNBackProcAbort(void* worker)
{
    IApplication* app = App();
    if (!app) return 0;
    // Undoes the widening of KNBackProcAllItems. No bits are lost, since the value started out as
    // a 32-bit id.
    const DWORD id = (DWORD)(ULONG_PTR)worker;
    CVariant v;
    // The object expects the id in the same form in which it handed it out, as a four-byte array
    // in a variant.
    if (FAILED(ComBytesToVariant(&id, sizeof(id), v.Get()))) return 0;
    HRESULT hr = app->BackProcAbort(*v.Get());
    if (FAILED(hr)) {
        Fail("KNBackProcAbort Error:%x", (unsigned)hr);
        return 0;
    }
    return 1;
}

int KNBeginHistRequest(short exch, short symbolType, short TAID, short freq, const char* TAParam)
{
    IApplication* app = App();
    if (!app) return 0;
    HRESULT hr = app->BeginHistRequest(exch, symbolType, TAID, freq, B(TAParam));
    if (FAILED(hr)) {
        Fail("KNBeginHistRequest Error:%x", (unsigned)hr);
        return 0;
    }
    // Successful requests are logged too, so the log shows where a history request began and,
    // through KNEndHistRequest, where it ended.
    KNProxyLog()(8).Write("%s\n", "KNBeginHistRequest");
    return 1;
}

int KNEndHistRequest(short exch, short symbolType, short TAID, short freq, const char* TAParam)
{
    IApplication* app = App();
    if (!app) return 0;
    // Takes the same five arguments as KNBeginHistRequest.
    HRESULT hr = app->EndHistRequest(exch, symbolType, TAID, freq, B(TAParam));
    if (FAILED(hr)) {
        Fail("KNEndHistRequest Error:%x", (unsigned)hr);
        return 0;
    }
    KNProxyLog()(8).Write("%s\n", "KNEndHistRequest");
    return 1;
}

int KNSetBackHistSpeed(int speed)
{
    IApplication* app = App();
    if (!app) return 0;
    // The speed is passed on as it is; its valid range is for the object to judge.
    HRESULT hr = app->SetBackHistSpeed(speed);
    if (FAILED(hr)) {
        Fail("KNSetBackHistSpeed Error:%x", (unsigned)hr);
        return 0;
    }
    KNProxyLog()(8).Write("%s\n", "SetBackHistSpeed");
    return 1;
}

// Test and settings hook: the longest wait of an out-of-process KNSInit for the server (ms).
void KNSetServerWait(DWORD ms)
{
    // The value is static and needs no connection, so it can be set before KNSInit, which is when
    // it has to be in place to affect that call.
    CProxyConnection::s_serverWaitMs = ms;
}
