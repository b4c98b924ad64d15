// CApplication: data reads, symbol and news objects, sinks and the object's life cycle. The
// subscribing methods are in QuoteSets.cpp.
#include "Application.h"

#include "ComText.h"
#include "ComVariant.h"
#include "KNDBSP.h"
#include "ListSplitter.h"
#include "KNObjApp.h"
#include "NotifyHub.h"
#include "OVLog.h"
#include "QuoteSets.h"
#include "RTProxy.h"
#include "SymbolObjects.h"

#include <limits.h>
#include <string.h>

#include <vector>

namespace
{
// Request header of IApplication::GetQuote: ID, then the 72-byte quote attributes.
const size_t kQuoteIDLen = 15;
// Layout as GetQuote reads it: ID at 0 to 14, a 4-byte field count at 15, a 2-byte quote length at
// 19, sixteen 2-byte field IDs from 21 and sixteen 2-byte field lengths from 53. Those end at 85;
// the last two bytes of the header are not read here.
const size_t kQuoteHeaderLen = 87;
// The header has room for exactly this many ID and length slots, whatever its field count says.
const int kMaxQuoteFields = 16;

// Header numbers sit at odd offsets such as 15, so the value is copied out bytewise; dereferencing
// a cast pointer would be an unaligned access.
INT32 ReadInt32(const BYTE* p)
{
    INT32 v;
    memcpy(&v, p, sizeof(v));
    return v;
}

// Same copy for the 2-byte values, whose offsets (19, 21 + 2f, 53 + 2f) are odd as well.
INT16 ReadInt16(const BYTE* p)
{
    INT16 v;
    memcpy(&v, p, sizeof(v));
    return v;
}

// Frees a "caller frees" block of a provider.
void FreeBlock(void* p)
{
    // NULL is accepted because GetNewsSymbolInfos also calls this on its failure path, where no
    // block may have been returned.
    if (p)
        CoTaskMemFree(p);
}

// Raw bytes of a provider that keeps its buffer.
HRESULT RawResult(BOOL ok, const BYTE* data, int length, VARIANT* pVal)
{
    // The provider's failure is tested before the pointer, so a failed read gives E_FAIL even when
    // pVal is NULL.
    if (!ok)
        return E_FAIL;
    if (!pVal)
        return E_POINTER;
    // A negative length or a missing buffer becomes an empty result rather than an error. Without
    // this the cast below would turn -1 into a huge size.
    if (length < 0 || !data)
        length = 0;
    return KNApp::MakeByteArrayVariant(pVal, data, (size_t)length);
}

// A record list of the history provider; the block is the caller's.
template <class Count, class Fetch>
HRESULT DBList(Fetch fetch, size_t recordSize, short* pCount, VARIANT* pVal, bool countOptional = false)
{
    // Count must be the exact type the provider method writes, INT16 or int, because fetch
    // receives &count through an auto parameter. A mismatch shows up as a compile error, not as a
    // wrong count.
    IDBProxy* db = CApplication::DB();
    BYTE* records = NULL;
    Count count = 0;
    // Without a provider fetch is not run, and ListResult gets a false ok with NULL and 0.
    BOOL ok = db && fetch(db, &records, &count);
    // The true before countOptional goes with blocks that come from a provider. Methods that pass
    // the memory of a local vector pass false in that place, because the vector frees it.
    return KNApp::ListResult(ok, records, count, recordSize, pCount, pVal, true, countOptional);
}

// Raw bytes of the history provider, which keeps its buffer.
template <class Fetch>
HRESULT DBRaw(Fetch fetch, VARIANT* pVal)
{
    // Nothing is freed here, in contrast to DBList: the buffer stays with the provider.
    IDBProxy* db = CApplication::DB();
    BYTE* data = NULL;
    int length = 0;
    BOOL ok = db && fetch(db, &data, &length);
    return RawResult(ok, data, length, pVal);
}

// One record a listed ID (zeros where fill leaves it), at most SHRT_MAX of them.
template <class Fill>
HRESULT RecordsByID(BSTR sIDs, size_t recordSize, Fill fill, short* pCount, VARIANT* pVal)
{
    IDBProxy* db = CApplication::DB();
    CStringArray ids;
    SplitList(KNApp::FromBstr(sIDs), ',', ids);
    // An empty ID list fails in the same way as a missing provider.
    if (!db || ids.GetSize() == 0)
        return E_FAIL;
    // The count goes back through a short, so IDs beyond 32767 are dropped.
    INT_PTR n = ids.GetSize() > SHRT_MAX ? SHRT_MAX : ids.GetSize();
    // Zeroed up front so that an ID for which fill writes nothing still has a defined record.
    std::vector<BYTE> records((size_t)n * recordSize, 0);
    // Record i belongs to ids[i]. For "A,B,C" with B left alone by fill, three records come back
    // and the second is all zeros, so a client can match records to IDs by position.
    for (INT_PTR i = 0; i < n; ++i)
        fill(db, ids[i], records.data() + (size_t)i * recordSize);
    return KNApp::ListResult(TRUE, records.data(), n, recordSize, pCount, pVal, false);
}

// A record of the history provider into the caller's buffer; failed when it has none.
template <class Fetch>
HRESULT DBRecord(long cElems, BYTE* pBuf, size_t recordSize, HRESULT failed, Fetch fetch)
{
    // The size is cast to long to keep the comparison signed. Compared with a size_t, a negative
    // cElems would convert to a huge value and pass.
    if (!pBuf || cElems < (long)recordSize)
        return E_INVALIDARG;
    IDBProxy* db = CApplication::DB();
    // A missing provider and a missing record give the same code, which the caller picks: E_FAIL
    // for GetSymbolInfo, S_FALSE for the two trade reads.
    if (!db || !fetch(db, pBuf))
        return failed;
    return S_OK;
}

// A text of the history provider as a new BSTR; S_FALSE when it has none.
template <class Fetch>
HRESULT DBText(Fetch fetch, BSTR* pOut)
{
    if (!pOut)
        return E_POINTER;
    IDBProxy* db = CApplication::DB();
    CString out;
    if (!db || !fetch(db, out))
        return S_FALSE;
    // The length is passed along with the text. The new string belongs to the COM caller once it
    // is stored in *pOut.
    BSTR text = ComAnsiToBstr(out, out.GetLength());
    if (!text)
        return E_OUTOFMEMORY;
    *pOut = text;
    return S_OK;
}

// The real-time item of a history symbol (created when load is 1).
IRTItem* ItemOf(IRTProxy* rt, IDBSymbol* symbol, int load)
{
    // Neither pointer may be NULL: symbol is dereferenced here before SymbolRTKey gets to make its
    // own check. Reads that only look pass load 0, those that need live data pass 1.
    return rt->GetItem(symbol->GetExchID(), symbol->GetSymbolType(), CApplication::SymbolRTKey(symbol), load);
}

// Registers a sink with the hub (inProc 0: another process, 1: this one) and logs its cookie.
HRESULT AddSink(CNotifyHub* hub, IKNNotify* pNotify, int inProc, LPCTSTR logFormat, long* pCookie)
{
    if (!pCookie)
        return E_POINTER;
    // With no hub, as before Load, or with no sink, the cookie is 0 and the call still returns
    // S_OK. The HRESULT alone therefore doesn't tell whether a sink was registered.
    long cookie = (hub && pNotify) ? hub->AddSink(pNotify, inProc) : 0;
    *pCookie = cookie;
    KNObjLog()(8).Write(logFormat, cookie);
    return S_OK;
}

// Counterpart of AddSink; inProc has to be the value the sink was added with. Without a hub there
// is nothing to remove, and the call still logs and succeeds.
HRESULT RemoveSink(CNotifyHub* hub, long dwCookie, int inProc, LPCTSTR logFormat)
{
    if (hub)
        hub->RemoveSink(dwCookie, inProc);
    KNObjLog()(8).Write(logFormat, dwCookie);
    return S_OK;
}

// Reads the fixed-width ID at the start of a GetQuote header.
CString TrimmedID(const BYTE* p)
{
    // An ID that fills all 15 bytes has no terminator, so the search stops at the field's end
    // instead of running into the field count.
    size_t n = strnlen(reinterpret_cast<const char*>(p), kQuoteIDLen);
    CString id(reinterpret_cast<const char*>(p), (int)n);
    // Padding blanks would make the lookup miss: "ABC" followed by twelve spaces has to find
    // "ABC".
    id.Trim();
    return id;
}
} // namespace

// ---------------------------------------------------------------------------------------
// Life cycle

CApplication::CApplication() : m_pHub(NULL), m_bLoaded(false), m_nQuoteKey(0)
{
    // Both locks are made before any other method can run and last until the destructor, so they
    // outlive FinalRelease and the FreeQuoteSets call in it.
    InitializeCriticalSection(&m_keyLock);
    InitializeCriticalSection(&m_subLock);
}

CApplication::~CApplication()
{
    DeleteCriticalSection(&m_subLock);
    DeleteCriticalSection(&m_keyLock);
}

HRESULT CApplication::FinalConstruct()
{
    KNObjLog()(8).Write("Application Construct ");
    // With the free-threaded marshaler, other apartments of this process call the object directly
    // instead of through a proxy. Calls can thus arrive on several threads at once, and shared
    // members need their own locking.
    return AggregateFreeThreadedMarshaler();
}

void CApplication::FinalRelease()
{
    // The hub exists only if Load got far enough to create it.
    if (m_pHub) {
        // A hub whose Init failed in Load was never handed to the providers, so there is nothing
        // to take back.
        if (m_bLoaded) {
            // Both providers must drop the hub before it is deleted below, or they would keep a
            // pointer to freed memory. Each is tested separately, as either may be gone.
            if (IDBProxy* db = DB())
                db->RemoveNotify(m_pHub);
            if (IRTProxy* rt = RT())
                rt->RemoveNotify(m_pHub);
        }
        delete m_pHub;
        m_pHub = NULL;
    }
    // The quote sets go last, when m_pHub is already NULL, so code that runs from here must not
    // count on a hub.
    FreeQuoteSets();
    KNObjLog()(8).Write("Application Release ");
}

// The provider belongs to the module and is shared by its CApplication objects. It can be NULL, so
// callers fetch it once into a local and test that.
IRTProxy* CApplication::RT()
{
    return KNObjApp().m_pRTProxy;
}

// Same rule as RT: shared by the module, possibly NULL, not owned by this object.
IDBProxy* CApplication::DB()
{
    return KNObjApp().m_pDBProxy;
}

CString CApplication::SymbolRTKey(IDBSymbol* symbol)
{
    if (!symbol)
        return CString();
    // The two providers may know a symbol under different IDs; the history ID serves as the key
    // only when no separate real-time one is set.
    if (symbol->HasRTID())
        return symbol->GetRTID();
    return CString(symbol->GetID());
}

void CApplication::HandPullList(const CStringArray& pullList)
{
    KNObjApp().OnRefList(pullList);
}

STDMETHODIMP CApplication::Load()
{
    CKNObjApp& app = KNObjApp();
    // Init is called on every Load, before the m_bLoaded test, so a repeated Load can return
    // E_FAIL while the hub from the first one stays registered.
    if (!app.Init(app.m_strAppCode) || !app.m_pDBProxy || !app.m_pRTProxy)
        return E_FAIL;
    // A second Load keeps the hub that is registered with the providers.
    if (m_bLoaded)
        return S_OK;
    // A hub left over from a Load whose hub Init failed is reused here and initialized again.
    if (!m_pHub)
        m_pHub = new CNotifyHub();
    // On failure the hub is kept with m_bLoaded still false. A later Load can retry, and
    // FinalRelease deletes it without unregistering.
    if (!m_pHub->Init())
        return E_FAIL;
    // Registration comes only after Init has succeeded, since from here on the providers hold the
    // hub and may call it.
    app.m_pDBProxy->AddNotify(m_pHub);
    app.m_pRTProxy->AddNotify(m_pHub);
    // Set after both registrations, because FinalRelease reads it as "the providers hold the hub".
    m_bLoaded = true;
    KNObjLog()(8).Write("Application Init ");
    return S_OK;
}

// ---------------------------------------------------------------------------------------
// Sinks

STDMETHODIMP CApplication::AddNotify(IKNNotify* pNotify, long* pCookie)
{
    return AddSink(m_pHub, pNotify, 0, "AddNotify : %ld", pCookie);
}

// Cookies from AddNotify come back here and those from AddNotifyInProc go to RemoveNotifyInProc;
// each pair passes the hub its own inProc value.
STDMETHODIMP CApplication::RemoveNotify(long dwCookie)
{
    return RemoveSink(m_pHub, dwCookie, 0, "Remove Notify: %ld");
}

STDMETHODIMP CApplication::AddNotifyInProc(IKNNotify* pNotify, long* pCookie)
{
    return AddSink(m_pHub, pNotify, 1, "AddNotify InProc: %ld", pCookie);
}

STDMETHODIMP CApplication::RemoveNotifyInProc(long dwCookie)
{
    return RemoveSink(m_pHub, dwCookie, 1, "RemoveNotify: %ld");
}

// ---------------------------------------------------------------------------------------
// Symbols and news objects

STDMETHODIMP CApplication::GetSymbol(BSTR sID, ISymbol** pSymbol)
{
    if (!pSymbol)
        return E_POINTER;
    *pSymbol = NULL;
    // Only the history provider is required. GetSymbol2 is stricter and needs both.
    IDBProxy* db = DB();
    IRTProxy* rt = RT();
    if (!db)
        return E_FAIL;
    try {
        IDBSymbol* symbol = db->FindSymbol(KNApp::FromBstr(sID));
        if (!symbol)
            return E_FAIL;
        // Load 1 has the real-time item created if needed. Without a real-time provider the symbol
        // object is built with a NULL item and has history data only.
        IRTItem* item = rt ? ItemOf(rt, symbol, 1) : NULL;
        return CSymbol::Create(this, symbol, item, pSymbol);
    } catch (CException* e) {
        KNApp::LogException("AppGetSymol", e);
    }
    return S_OK;
}

STDMETHODIMP CApplication::GetSymbol2(BSTR sID, short nExchID, ISymbol** pSymbol)
{
    if (!pSymbol)
        return E_POINTER;
    *pSymbol = NULL;
    IDBProxy* db = DB();
    IRTProxy* rt = RT();
    // Both providers are needed here, since a symbol without a real-time item is refused further
    // down.
    if (!db || !rt)
        return E_FAIL;
    try {
        // The lookup is limited to one exchange, for IDs that may occur on several.
        IDBSymbol* symbol = db->FindSymbolInExch(KNApp::FromBstr(sID), nExchID);
        if (!symbol)
            return E_FAIL;
        IRTItem* item = ItemOf(rt, symbol, 1);
        // Unlike GetSymbol, which passes a NULL item on to CSymbol::Create.
        if (!item)
            return E_FAIL;
        return CSymbol::Create(this, symbol, item, pSymbol);
    } catch (CException* e) {
        KNApp::LogException("AppGetSymol", e);
    }
    return S_OK;
}

STDMETHODIMP CApplication::GetNewsSymbol(BSTR sProvider, BSTR sDate, INewsSymbol** ppSymbol)
{
    if (!ppSymbol)
        return E_POINTER;
    *ppSymbol = NULL;
    IDBProxy* db = DB();
    IRTProxy* rt = RT();
    CString provider = KNApp::FromBstr(sProvider);
    CString date = KNApp::FromBstr(sDate);
    // History is asked first and the real-time provider only when history has nothing, so exactly
    // one of the two pointers is set when CNewsSymbol::Create is reached.
    IDBNewsSymbol* history = db ? db->GetNewsSymbol(provider, date) : NULL;
    IRTNewsItem* realTime = NULL;
    if (!history && rt)
        realTime = rt->GetNewsItem(provider, date);
    // Covers missing providers too, since their pointers then stay NULL.
    if (!history && !realTime)
        return E_FAIL;
    return CNewsSymbol::Create(this, history, realTime, ppSymbol);
}

STDMETHODIMP CApplication::GetStockNewsSymbol(BSTR sID, BSTR sDate, long nDays, IStockNewsSymbol** ppSymbol)
{
    if (!ppSymbol)
        return E_POINTER;
    *ppSymbol = NULL;
    IDBProxy* db = DB();
    if (!db)
        return E_FAIL;
    CString id = KNApp::FromBstr(sID);
    // The news query needs the symbol type, which only the symbol itself can tell, so an ID
    // unknown to history fails before any news is looked up.
    IDBSymbol* symbol = db->FindSymbol(id);
    if (!symbol)
        return E_FAIL;
    IDBStockNewsSymbol* news = db->GetStockNewsSymbol(id, KNApp::FromBstr(sDate), nDays, symbol->GetSymbolType());
    if (!news)
        return E_FAIL;
    return CStockNewsSymbol::Create(this, news, ppSymbol);
}

// ---------------------------------------------------------------------------------------
// Quotes into the caller's buffer

STDMETHODIMP CApplication::GetQuote(BSTR bstrAppID, long cElems, BYTE* pBuf, long nCount)
{
    // The buffer holds nCount requests back to back, each a header followed by its data area, and
    // the answers are written into those areas. A NULL buffer is accepted only when nCount is 0.
    if (nCount < 0 || cElems < 0 || (nCount > 0 && !pBuf))
        return E_INVALIDARG;

    // Every header and data area must lie within the buffer before anything is read or written.
    struct Request
    {
        size_t offset;
        int fields;
        INT16 quoteLen;
        INT16 ids[kMaxQuoteFields];
        INT16 lens[kMaxQuoteFields];
    };
    std::vector<Request> requests;
    // nCount comes from the caller and hasn't been checked against the buffer yet, so the advance
    // allocation is capped; the vector grows by itself beyond 1024.
    requests.reserve((size_t)(nCount < 1024 ? nCount : 1024));
    // Kept in 64 bits so that adding lengths can't wrap before they are compared with cElems.
    unsigned long long offset = 0;
    for (long i = 0; i < nCount; ++i) {
        // The whole header must fit before any of its bytes are read.
        if (offset + kQuoteHeaderLen > (unsigned long long)cElems)
            return E_INVALIDARG;
        const BYTE* header = pBuf + offset;
        Request r;
        r.offset = (size_t)offset;
        r.fields = ReadInt32(header + 15);
        r.quoteLen = ReadInt16(header + 19);
        // The limit of 16 keeps the loops over ids and lens, here and in the second pass, inside
        // their arrays.
        if (r.fields < 0 || r.fields > kMaxQuoteFields || r.quoteLen < 0)
            return E_INVALIDARG;
        unsigned long long dataLen = (unsigned long long)r.quoteLen;
        // All 16 slots are copied, but only the first r.fields of them are checked and counted
        // below.
        for (int f = 0; f < kMaxQuoteFields; ++f) {
            r.ids[f] = ReadInt16(header + 21 + 2 * f);
            r.lens[f] = ReadInt16(header + 53 + 2 * f);
        }
        for (int f = 0; f < r.fields; ++f) {
            if (r.lens[f] < 0)
                return E_INVALIDARG;
            dataLen += (unsigned long long)r.lens[f];
        }
        // Worked through: a quote length of 10 and one field of length 3 give 87 + 10 + 3 = 100,
        // which fits cElems = 100 exactly. A field length of 4 gives 101 and the whole call is
        // refused.
        offset += kQuoteHeaderLen + dataLen;
        if (offset > (unsigned long long)cElems)
            return E_INVALIDARG;
        // The second pass works from these checked copies and takes only the ID from the buffer
        // again.
        requests.push_back(r);
    }

    IDBProxy* db = DB();
    IRTProxy* rt = RT();
    // No requests means nothing to read, which succeeds even without providers.
    if (!db || !rt)
        return requests.empty() ? S_OK : E_FAIL;
    CString app = KNApp::FromBstr(bstrAppID);
    try {
        for (const Request& r : requests) {
            BYTE* header = pBuf + r.offset;
            IDBSymbol* symbol = db->FindSymbol(TrimmedID(header));
            // An unknown ID leaves its data area as the caller sent it. The other requests are
            // unaffected, since their offsets were fixed in the first pass.
            if (!symbol)
                continue;
            IRTItem* item = ItemOf(rt, symbol, 1);
            if (!item)
                continue;
            BYTE* data = header + kQuoteHeaderLen;
            // The quote fills the start of the data area and the fields follow in header order.
            item->GetQuote(app, data, r.quoteLen);
            data += r.quoteLen;
            for (int f = 0; f < r.fields; ++f) {
                // Zero-length fields take no space and are not asked for. The header's field ID is
                // first turned into the item's box number.
                if (r.lens[f] > 0)
                    item->GetTicks(app, item->GetBoxNumber(r.ids[f]), -1, 1, r.lens[f], data);
                // Moves on by the requested length, whatever GetTicks wrote, so each field stays
                // where the caller's header places it.
                data += r.lens[f];
            }
        }
    } catch (CException* e) {
        KNApp::LogException("App Get Quote", e);
    }
    return S_OK;
}

// ---------------------------------------------------------------------------------------
// Records into the caller's buffer

STDMETHODIMP CApplication::GetSymbolInfo(BSTR sID, long cElems, BYTE* pBuf)
{
    return DBRecord(cElems, pBuf, sizeof(SymbolInfo), E_FAIL,
                    [&](IDBProxy* db, BYTE* record) { return db->GetSymbolInfo(KNApp::FromBstr(sID), record); });
}

STDMETHODIMP CApplication::GetTradeSymbolInfo(BSTR sID, long cElems, BYTE* pBuf)
{
    // Having no record is S_FALSE here, not E_FAIL as in GetSymbolInfo. SUCCEEDED() accepts both
    // S_OK and S_FALSE, so a caller must compare with S_OK before using the buffer.
    return DBRecord(cElems, pBuf, sizeof(SymbolInfo), S_FALSE,
                    [&](IDBProxy* db, BYTE* record) { return db->GetTradeSymbolInfo(KNApp::FromBstr(sID), record); });
}

STDMETHODIMP CApplication::GetTradeAttr2(BSTR sID, long cElems, BYTE* pBuf)
{
    // The buffer must hold a TradeAttr, not the SymbolInfo of the two methods above.
    return DBRecord(cElems, pBuf, sizeof(TradeAttr), S_FALSE,
                    [&](IDBProxy* db, BYTE* record) { return db->GetTradeAttr2(KNApp::FromBstr(sID), record); });
}

// ---------------------------------------------------------------------------------------
// Lists from the history provider

STDMETHODIMP CApplication::get_ExchID(BSTR sCode, long* pVal)
{
    if (!pVal)
        return E_POINTER;
    // Without a provider the ID is -1 and the call still succeeds.
    IDBProxy* db = DB();
    *pVal = db ? db->GetExchangeID(KNApp::FromBstr(sCode)) : -1;
    return S_OK;
}

STDMETHODIMP CApplication::GetExchInfo(short* pCount, VARIANT* pVal)
{
    return DBList<INT16>([&](IDBProxy* db, auto r, auto n) { return db->GetExchangeList(r, n); }, sizeof(ExchInfo),
                         pCount, pVal);
}

STDMETHODIMP CApplication::GetInfoData(short nType, VARIANT* pVal)
{
    return DBRaw([&](IDBProxy* db, auto data, auto length) { return db->GetInfoData(nType, data, length); }, pVal);
}

STDMETHODIMP CApplication::GetTradeInfo(short nType, VARIANT* pVal)
{
    return DBRaw([&](IDBProxy* db, auto data, auto length) { return db->GetTradeInfo(nType, data, length); }, pVal);
}

STDMETHODIMP CApplication::GetExtendData(short nType, VARIANT* pVal)
{
    return DBRaw([&](IDBProxy* db, auto data, auto length) { return db->GetExtendData(nType, data, length); }, pVal);
}

STDMETHODIMP CApplication::GetHtmlData(BSTR bstrAppID, BSTR bsID, BSTR bsType, BSTR bsParam, VARIANT* pVal)
{
    return DBRaw(
        [&](IDBProxy* db, auto data, auto length) {
            // The strings are converted inside the lambda, so this work is skipped when there is
            // no provider.
            return db->GetHtmlData(KNApp::FromBstr(bstrAppID), KNApp::FromBstr(bsID), KNApp::FromBstr(bsType),
                                   KNApp::FromBstr(bsParam), data, length);
        },
        pVal);
}

STDMETHODIMP CApplication::FindSymbols(BSTR sFindTxt, short* pCount, long bSeeUnvisible, VARIANT* pVal)
{
    return DBList<INT16>(
        [&](IDBProxy* db, auto r, auto n) { return db->FindSymbols(KNApp::FromBstr(sFindTxt), r, n, bSeeUnvisible); },
        sizeof(SymbolInfo), pCount, pVal);
}

STDMETHODIMP CApplication::GetSymbolTypeInfo(short* pCount, VARIANT* pVal)
{
    return DBList<INT16>([&](IDBProxy* db, auto r, auto n) { return db->GetSymbolTypes(r, n); }, sizeof(SymbolTypeInfo),
                         pCount, pVal);
}

STDMETHODIMP CApplication::GetFieldInfo(short* pCount, VARIANT* pVal)
{
    // This list comes from the real-time provider, so it repeats the steps of DBList by hand,
    // including the NULL and 0 defaults for a missing provider.
    IRTProxy* rt = RT();
    BYTE* records = NULL;
    INT16 count = 0;
    BOOL ok = rt && rt->GetFieldInfo(&records, &count);
    // The record size is a literal here, not a sizeof, and must be kept equal to the size of the
    // records that the provider returns.
    return KNApp::ListResult(ok, records, count, 36, pCount, pVal, true);
}

STDMETHODIMP CApplication::GetSubGroup(short nGroupType, BSTR szGroupID, short* pnCount, VARIANT* pVal)
{
    return DBList<INT16>(
        [&](IDBProxy* db, auto r, auto n) { return db->GetSubGroups(nGroupType, KNApp::FromBstr(szGroupID), r, n); },
        sizeof(GroupInfo), pnCount, pVal);
}

STDMETHODIMP CApplication::GetGroupSymbol(short nGroupType, BSTR szGroupID, short* pnCount, VARIANT* pVal)
{
    return DBList<INT16>(
        [&](IDBProxy* db, auto r, auto n) { return db->GetGroupSymbols(nGroupType, KNApp::FromBstr(szGroupID), r, n); },
        sizeof(SymbolInfo), pnCount, pVal);
}

STDMETHODIMP CApplication::GetSpreadRule(short* pCount, VARIANT* pVal)
{
    return DBList<INT16>([&](IDBProxy* db, auto r, auto n) { return db->GetSpreadRules(r, n); }, sizeof(SpreadInfo),
                         pCount, pVal);
}

STDMETHODIMP CApplication::GetTAData(short* pCount, VARIANT* pVal)
{
    return DBList<INT16>([&](IDBProxy* db, auto r, auto n) { return db->GetTADataList(r, n); }, sizeof(TADataInfo),
                         pCount, pVal);
}

STDMETHODIMP CApplication::GetNewsProviderInfos(short* pCount, VARIANT* pVal)
{
    // The final true sets countOptional; among the DBList callers only the two news lists do this,
    // and GetNewsSymbolInfos passes the same to ListResult.
    return DBList<INT16>([&](IDBProxy* db, auto r, auto n) { return db->GetNewsProviders(r, n); },
                         sizeof(NewsProviderInfo), pCount, pVal, true);
}

STDMETHODIMP CApplication::GetNewsCategoryInfos(short* pCount, VARIANT* pVal)
{
    return DBList<INT16>([&](IDBProxy* db, auto r, auto n) { return db->GetNewsCategories(r, n); },
                         sizeof(NewsCategoryInfo), pCount, pVal, true);
}

STDMETHODIMP CApplication::GetNewsSymbolInfos(BSTR sProvider, short* pCount, VARIANT* pVal)
{
    IDBProxy* db = DB();
    IRTProxy* rt = RT();
    // The result merges both sources, so either one missing is a failure rather than a partial
    // list.
    if (!db || !rt)
        return E_FAIL;
    CString provider = KNApp::FromBstr(sProvider);
    BYTE* records = NULL;
    INT16 count = 0;
    RTNewsInfo current;
    memset(&current, 0, sizeof(current));
    BOOL ok = db->GetNewsSymbolInfos(provider, &records, &count);
    // The real-time provider is asked only after history has succeeded. If it then fails, the
    // history block is already allocated and must be released.
    if (!ok || !rt->GetNewsInfo(provider, &current)) {
        FreeBlock(records);
        return E_FAIL;
    }
    // An empty history is fine: the current real-time record may still be added as the only entry.
    if (count < 0 || !records)
        count = 0;
    // One slot more than history returned: with 3 records there is room for 4, and n ends up as 3
    // or 4. The sum is computed as int, so a count of 32767 doesn't wrap.
    std::vector<BYTE> all((size_t)(count + 1) * sizeof(NewsSymbolInfo));
    if (count > 0)
        memcpy(all.data(), records, (size_t)count * sizeof(NewsSymbolInfo));
    // The copy in all is complete, so the block can go before the code below builds strings and
    // calls the provider again.
    FreeBlock(records);
    // The date may fill its field without a terminator, so the length is bounded by the field.
    CString date(current.szDate, (int)strnlen(current.szDate, sizeof(current.szDate)));
    long long n = count;
    // The current record is added only if its date isn't "0" and history doesn't hold it already,
    // which keeps it from being listed twice.
    if (date.CompareNoCase("0") != 0 && !db->HasNewsSymbolInfo(reinterpret_cast<const BYTE*>(&current))) {
        // Appended after the history records. This relies on RTNewsInfo being at least as large as
        // NewsSymbolInfo and starting with the same layout.
        memcpy(all.data() + (size_t)count * sizeof(NewsSymbolInfo), &current, sizeof(NewsSymbolInfo));
        ++n;
    }
    return KNApp::ListResult(TRUE, all.data(), n, sizeof(NewsSymbolInfo), pCount, pVal, false, true);
}

STDMETHODIMP CApplication::GetSymbolInfos2(short nExchID, short nSymbolType, long bSeeUnVisibleItems,
                                           short* pCount, VARIANT* pVal)
{
    // The provider counts these records in an int, hence the other Count type, although the caller
    // still receives a short.
    return DBList<int>(
        [&](IDBProxy* db, auto r, auto n) {
            return db->GetSymbolInfos2(nExchID, nSymbolType, r, n, bSeeUnVisibleItems);
        },
        sizeof(SymbolInfo), pCount, pVal);
}

STDMETHODIMP CApplication::FindTradeSymbols(short nExchID, short nSymbolType, BSTR sFindTxt, short* pCount,
                                            long bSeeUnvisible, VARIANT* pVal)
{
    return DBList<INT16>(
        [&](IDBProxy* db, auto r, auto n) {
            return db->FindTradeSymbols(nExchID, nSymbolType, KNApp::FromBstr(sFindTxt), r, n, bSeeUnvisible);
        },
        sizeof(SymbolInfo), pCount, pVal);
}

STDMETHODIMP CApplication::GetTradeAttr(short nExchID, short* pCount, VARIANT* pVal)
{
    // Gives the same TradeAttr record as GetTradeAttr2, but for an exchange instead of a single
    // symbol ID.
    return DBList<int>([&](IDBProxy* db, auto r, auto n) { return db->GetTradeAttrs(nExchID, r, n); },
                       sizeof(TradeAttr), pCount, pVal);
}

STDMETHODIMP CApplication::GetTradeSymbolInfos(short nExchID, short nSymbolType, BSTR sIDs, short* pCount,
                                               VARIANT* pVal)
{
    return DBList<int>(
        [&](IDBProxy* db, auto r, auto n) {
            // The ID text goes to the provider whole; it isn't split here as in GetSymbolInfos.
            return db->GetTradeSymbolInfos(nExchID, nSymbolType, KNApp::FromBstr(sIDs), r, n);
        },
        sizeof(SymbolInfo), pCount, pVal);
}

STDMETHODIMP CApplication::FindExIDSymbol(short nExchID, BSTR sFindTxt, short* pCount, VARIANT* pVal)
{
    return DBList<int>(
        [&](IDBProxy* db, auto r, auto n) { return db->FindExIDSymbol(nExchID, KNApp::FromBstr(sFindTxt), r, n); },
        sizeof(SymbolInfo), pCount, pVal);
}

STDMETHODIMP CApplication::GetTradeSymbolInfos2(short nExchID, short nSymbolType, short* pCount, VARIANT* pVal)
{
    return DBList<int>(
        [&](IDBProxy* db, auto r, auto n) { return db->GetTradeSymbolInfos2(nExchID, nSymbolType, r, n); },
        sizeof(SymbolInfo), pCount, pVal);
}

STDMETHODIMP CApplication::GetGroupTypeCount(short* pCount)
{
    if (!pCount)
        return E_POINTER;
    // Without a provider the count is 0 and the call succeeds.
    IDBProxy* db = DB();
    *pCount = db ? db->GetGroupTypeCount() : 0;
    return S_OK;
}

// ---------------------------------------------------------------------------------------
// Lists by ID

STDMETHODIMP CApplication::GetSymbolInfos(BSTR sIDs, short* pCount, VARIANT* pVal)
{
    // GetSymbolInfo's result is ignored on purpose of position: a missing symbol doesn't fail the
    // call or shift the records after it.
    return RecordsByID(sIDs, sizeof(SymbolInfo),
                       [](IDBProxy* db, const CString& id, BYTE* record) { db->GetSymbolInfo(id, record); },
                       pCount, pVal);
}

STDMETHODIMP CApplication::GetTypeExtendAttr(BSTR sIDs, short nType, short* pCount, VARIANT* pVal)
{
    return RecordsByID(sIDs, sizeof(ExtendedAttr),
                       [&](IDBProxy* db, const CString& id, BYTE* record) { db->GetTypeExtendAttr(id, nType, record); },
                       pCount, pVal);
}

STDMETHODIMP CApplication::GetBaseAttrs(BSTR bsIDs, short* pCount, VARIANT* pVal)
{
    // Real-time data is optional here; without that provider the records carry history values
    // only.
    IRTProxy* rt = RT();
    return RecordsByID(bsIDs, sizeof(BaseAttr),
                       [&](IDBProxy* db, const CString& id, BYTE* record) {
                           IDBSymbol* symbol = db->FindSymbol(id);
                           // Leaves the zeros that RecordsByID put there, so the record keeps its
                           // place in the list.
                           if (!symbol)
                               return;
                           // History fills the record first and the real-time values are then put
                           // into the same record; swapping the two steps could let history
                           // overwrite fresher values.
                           symbol->FillBaseAttr(record);
                           if (rt)
                               CSymbol::FillRealTimeAttr(ItemOf(rt, symbol, 0), record);
                       },
                       pCount, pVal);
}

STDMETHODIMP CApplication::GetBaseAttrs2(short nExchID, short nSymbolType, long bSeeUnVisibleItems,
                                         short* pCount, VARIANT* pVal)
{
    IDBProxy* db = DB();
    IRTProxy* rt = RT();
    BYTE* records = NULL;
    int count = 0;
    BOOL ok = db && db->GetBaseAttrs2(nExchID, nSymbolType, &records, &count, bSeeUnVisibleItems);
    // The real-time values are written straight into the provider's block, before ListResult turns
    // it into the caller's result.
    if (ok && records && rt) {
        for (int i = 0; i < count; ++i) {
            BaseAttr* attr = reinterpret_cast<BaseAttr*>(records + (size_t)i * sizeof(BaseAttr));
            // szID may use its full width without a terminator, so its length is bounded by the
            // field.
            CString id(attr->szID, (int)strnlen(attr->szID, sizeof(attr->szID)));
            // The ID is looked up together with the exchange stored in the record. If nothing is
            // found, the record keeps its history values.
            IDBSymbol* symbol = db->FindSymbolInExch2(id, attr->nExchID);
            if (symbol)
                CSymbol::FillRealTimeAttr(ItemOf(rt, symbol, 0), reinterpret_cast<BYTE*>(attr));
        }
    }
    return KNApp::ListResult(ok, records, count, sizeof(BaseAttr), pCount, pVal, true);
}

STDMETHODIMP CApplication::GetTradeBaseAttrs(BSTR sID, short* pCount, VARIANT* pVal)
{
    IDBProxy* db = DB();
    CStringArray ids;
    SplitList(KNApp::FromBstr(sID), ',', ids);
    if (!db || ids.GetSize() == 0)
        return E_FAIL;
    std::vector<BYTE> records;
    BaseAttr attr;
    long long n = 0;
    // The limit counts records found, not IDs read, so unknown IDs don't use up any of the 32767
    // places.
    for (INT_PTR i = 0; i < ids.GetSize() && n < SHRT_MAX; ++i) {
        // attr is reused in each turn; clearing it keeps values of the previous symbol out of
        // fields the provider leaves unset.
        memset(&attr, 0, sizeof(attr));
        // IDs without a record are left out, unlike in RecordsByID. "A,B,C" with B unknown gives
        // two records, so a client must match them by their content and not by position.
        if (!db->GetTradeBaseAttr(ids[i], reinterpret_cast<BYTE*>(&attr)))
            continue;
        const BYTE* p = reinterpret_cast<const BYTE*>(&attr);
        records.insert(records.end(), p, p + sizeof(attr));
        ++n;
    }
    return KNApp::ListResult(TRUE, records.data(), n, sizeof(BaseAttr), pCount, pVal, false);
}

// ---------------------------------------------------------------------------------------
// Through the symbol object

STDMETHODIMP CApplication::GetExtendAttr(BSTR sID, short* pCount, VARIANT* pVal)
{
    IDBProxy* db = DB();
    // A missing provider or unknown symbol is passed on as NULL and the helper decides the result.
    // GetRelation and GetRelationID do the same.
    IDBSymbol* symbol = db ? db->FindSymbol(KNApp::FromBstr(sID)) : NULL;
    return KNApp::SymbolExtendAttrs(symbol, pCount, pVal);
}

STDMETHODIMP CApplication::GetRelation(BSTR sID, short nType, short* pCount, VARIANT* pVal)
{
    IDBProxy* db = DB();
    IDBSymbol* symbol = db ? db->FindSymbol(KNApp::FromBstr(sID)) : NULL;
    return KNApp::SymbolRelation(symbol, nType, pCount, pVal);
}

STDMETHODIMP CApplication::GetRelationID(BSTR sID, short nType, short* pCount, VARIANT* pVal)
{
    IDBProxy* db = DB();
    IDBSymbol* symbol = db ? db->FindSymbol(KNApp::FromBstr(sID)) : NULL;
    return KNApp::SymbolRelationIDs(symbol, nType, pCount, pVal);
}

// ---------------------------------------------------------------------------------------
// Buffers, refreshes and background work

STDMETHODIMP CApplication::ClearBuffer(BSTR bsIDs, long lFlags, BSTR bsTAParam)
{
    IDBProxy* db = DB();
    IRTProxy* rt = RT();
    // With no history provider no symbol can be looked up, so the call succeeds without doing
    // anything.
    if (!db)
        return S_OK;
    CStringArray ids;
    SplitList(KNApp::FromBstr(bsIDs), ',', ids);
    CString param = KNApp::FromBstr(bsTAParam);
    for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
        IDBSymbol* symbol = db->FindSymbol(ids[i]);
        if (!symbol)
            continue;
        // Bit 1 of lFlags decides whether the real-time item is looked up: flags 5 pass it, flags
        // 4 pass NULL. Load 0 avoids creating an item merely to clear it. The complete flags go
        // along for the other buffers.
        CSymbol::ClearSymbolBuffers(symbol, (lFlags & 1) && rt ? ItemOf(rt, symbol, 0) : NULL, lFlags, param);
    }
    return S_OK;
}

STDMETHODIMP CApplication::UpdateData(BSTR bsIDs, long lFlags, BSTR bsTAParam)
{
    IDBProxy* db = DB();
    IRTProxy* rt = RT();
    if (!db)
        return S_OK;
    CStringArray ids;
    SplitList(KNApp::FromBstr(bsIDs), ',', ids);
    CString param = KNApp::FromBstr(bsTAParam);
    // Collects one entry for each symbol found, for a single pull request at the end.
    CStringArray items;
    for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
        IDBSymbol* symbol = db->FindSymbol(ids[i]);
        if (!symbol)
            continue;
        // The bits are independent: flags 6 refresh the DB data and the history data, but not the
        // TA data.
        if (lFlags & 2)
            symbol->UpdateDBData(-1);
        if (lFlags & 4)
            symbol->UpdateHistData(-1);
        if (lFlags & 8)
            symbol->UpdateTAData(-1, -1, param);
        CString item;
        // Entries look like "1,2,ABC" and are joined with ";" below. The casts matter, since
        // Format takes its arguments unchecked and needs plain int and string pointer values.
        item.Format("%d,%d,%s", (int)symbol->GetExchID(), (int)symbol->GetSymbolType(),
                    (LPCTSTR)SymbolRTKey(symbol));
        items.Add(item);
    }
    // Real-time data is pulled for every symbol found, whatever lFlags says, and in one call after
    // the history refreshes.
    if (rt)
        rt->PullItems(KNApp::JoinList(items, ";"), -1, -1);
    return S_OK;
}

STDMETHODIMP CApplication::UpdateNews(BSTR sProvider)
{
    CString provider = KNApp::FromBstr(sProvider);
    // The two providers are refreshed independently, so one that is missing doesn't stop the
    // other.
    if (IDBProxy* db = DB())
        db->UpdateNews(provider);
    if (IRTProxy* rt = RT())
        rt->UpdateNews(provider);
    return S_OK;
}

STDMETHODIMP CApplication::GetFrameSTATInfo(VARIANT* pVal)
{
    IRTProxy* rt = RT();
    BYTE* record = NULL;
    if (!rt || !rt->GetFrameSummary(&record) || !record)
        return E_FAIL;
    // pVal is tested only now so that the record, which this method must free, is released on that
    // path too.
    HRESULT hr = pVal ? KNApp::MakeByteArrayVariant(pVal, record, sizeof(RTFrameSummary)) : E_POINTER;
    FreeBlock(record);
    return hr;
}

STDMETHODIMP CApplication::BackProcAllItems(BSTR bsIDs, VARIANT* pVal)
{
    IDBProxy* db = DB();
    IRTProxy* rt = RT();
    CStringArray ids;
    SplitList(KNApp::FromBstr(bsIDs), ',', ids);
    if (!pVal)
        return E_POINTER;
    // An empty ID list fails before a worker is created, so no worker is left without a start.
    if (ids.GetSize() == 0 || !db || !rt)
        return E_FAIL;
    void* worker = rt->NewBackProcWorker();
    // Having no worker available is S_FALSE, apart from the E_FAIL for bad input or missing
    // providers.
    if (!worker)
        return S_FALSE;
    for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
        IDBSymbol* symbol = db->FindSymbol(ids[i]);
        // Unknown IDs are skipped; the worker is started even if no item was added.
        if (symbol)
            rt->AddBackProcItem(worker, symbol->GetExchID(), symbol->GetSymbolType(), SymbolRTKey(symbol));
    }
    // All items are added before the start, so the worker begins with its complete list.
    rt->StartBackProc(worker);
    // The handle travels as a 4-byte id that stands for the provider's worker.
    UINT32 handle = CBackProcWorkerIds::IdOf(worker);
    // The client keeps these four bytes and gives them back to BackProcAbort.
    return KNApp::MakeByteArrayVariant(pVal, &handle, sizeof(handle));
}

STDMETHODIMP CApplication::BackProcAbort(VARIANT Val)
{
    std::vector<BYTE> bytes;
    // A value that can't be read as bytes, or has fewer than four, is ignored and the call still
    // succeeds. Bytes after the first four are not looked at.
    if (FAILED(ComVariantToBytes(&Val, &bytes)) || bytes.size() < sizeof(UINT32))
        return S_OK;
    UINT32 handle;
    memcpy(&handle, bytes.data(), sizeof(handle));
    // The id is looked up instead of being used as a pointer, so one that is no longer known
    // aborts nothing.
    if (IRTProxy* rt = RT())
        if (void* worker = CBackProcWorkerIds::Find(handle))
            rt->AbortBackProc(worker);
    return S_OK;
}

// ---------------------------------------------------------------------------------------
// Properties and history requests

STDMETHODIMP CApplication::get_ServerTime(long* pVal)
{
    if (!pVal)
        return E_POINTER;
    // Without the real-time provider the time is 0; get_ServerDate follows the same rule.
    IRTProxy* rt = RT();
    *pVal = rt ? rt->GetServerTime() : 0;
    return S_OK;
}

STDMETHODIMP CApplication::get_ServerDate(long* pVal)
{
    if (!pVal)
        return E_POINTER;
    IRTProxy* rt = RT();
    *pVal = rt ? rt->GetServerDate() : 0;
    return S_OK;
}

STDMETHODIMP CApplication::get_IsServerOK(long* pVal)
{
    if (!pVal)
        return E_POINTER;
    *pVal = KNObjApp().m_bServerOK;
    return S_OK;
}

STDMETHODIMP CApplication::BeginHistRequest(short nExch, short nSymbolType, short nTAID, short nFreqType,
                                            BSTR bstrTAParam)
{
    IDBProxy* db = DB();
    if (!db)
        return E_FAIL;
    CString param = KNApp::FromBstr(bstrTAParam);
    // S_FALSE means the provider declined the request, while E_FAIL means there is no provider.
    return db->BeginHistRequest(nExch, nSymbolType, nTAID, nFreqType, param) ? S_OK : S_FALSE;
}

// Takes the same five values as BeginHistRequest and reports results in the same way.
STDMETHODIMP CApplication::EndHistRequest(short nExch, short nSymbolType, short nTAID, short nFreqType,
                                          BSTR bstrTAParam)
{
    IDBProxy* db = DB();
    if (!db)
        return E_FAIL;
    CString param = KNApp::FromBstr(bstrTAParam);
    return db->EndHistRequest(nExch, nSymbolType, nTAID, nFreqType, param) ? S_OK : S_FALSE;
}

STDMETHODIMP CApplication::SetBackHistSpeed(long lSpeed)
{
    IDBProxy* db = DB();
    if (!db)
        return E_FAIL;
    db->SetBackHistSpeed(lSpeed);
    return S_OK;
}

STDMETHODIMP CApplication::GetTradeID(BSTR sID, BSTR* sTradeID)
{
    return DBText([&](IDBProxy* db, CString& out) { return db->GetTradeID(KNApp::FromBstr(sID), out); }, sTradeID);
}

STDMETHODIMP CApplication::GetZMID(short nExchID, BSTR sID, BSTR* sZMID)
{
    return DBText([&](IDBProxy* db, CString& out) { return db->GetZMID(nExchID, KNApp::FromBstr(sID), out); }, sZMID);
}

STDMETHODIMP CApplication::ClearHtmlData(BSTR bsID, BSTR bsType, BSTR bsParam)
{
    // The entry is named by ID, type and parameter only; GetHtmlData takes an application ID as
    // well.
    if (IDBProxy* db = DB())
        db->ClearHtmlData(KNApp::FromBstr(bsID), KNApp::FromBstr(bsType), KNApp::FromBstr(bsParam));
    return S_OK;
}
