// CRTProxy: the real-time provider object behind IRTProxy.
#include "provider/RTProxy.h"

#include <objbase.h>

#include "base/FeedHelpers.h"
#include "connection/PullConnection.h"
#include "connection/PushConnection.h"
#include "frames/U0Mgr.h"
#include "ListSplitter.h"
#include "objects/FeedEvent.h"
#include "objects/FixPageBox.h"
#include "objects/HeaderBox.h"
#include "objects/NewsObject.h"
#include "objects/StoreMgr.h"
#include "objects/SymbolCache.h"
#include "objects/SymbolObject.h"
#include "objects/TickBox.h"
#include "provider/BackupPuller.h"
#include "pull/BackProcWorker.h"
#include "pull/Parser.h"

namespace {

// Most symbols in one ref text or one snapshot request.
const int kGroup = 35;

// The module (DLL or test program) that holds this code and its resources.
const char g_moduleAnchor = 0;

// Finds the module by the address of a variable inside it, so a DLL gets its own handle and not
// that of the program that loaded it. The flag leaves the module's reference count alone, so the
// handle must not be freed.
HMODULE ThisModule()
{
    HMODULE module = NULL;
    GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                           GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       &g_moduleAnchor, &module);
    return module;
}

// Joins the half-open range from..to: parts A, B, C with from 1 and to 3 give "B,C". The caller
// keeps "to" within the array; an empty range gives an empty text.
CString Join(const CStringArray& parts, int from, int to, LPCTSTR sep)
{
    CString text;
    for (int i = from; i < to; ++i) {
        if (i > from)
            text += sep;
        text += parts[i];
    }
    return text;
}

// Runs fn and takes an exception it throws for a failed run: false then.
template <class Fn>
bool RunGuarded(Fn fn)
{
    // MFC throws its exceptions as pointers, which the handler has to delete; the second handler
    // takes C++ exceptions of other types.
    try {
        fn();
        return true;
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    return false;
}

CString ParentFolder(const CString& folder)
{
    CString f(folder);
    // Trailing separators go first, or "C:\A\B\" would yield "C:\A\B" instead of "C:\A". A path
    // with no separator after its first character comes back as it is.
    while (!f.IsEmpty() && (f.Right(1) == "\\" || f.Right(1) == "/"))
        f = f.Left(f.GetLength() - 1);
    int at = std::max(f.ReverseFind('\\'), f.ReverseFind('/'));
    return at > 0 ? f.Left(at) : f;
}

void ReleaseInterface(IUnknown* p)
{
    if (p)
        p->Release();
}

}  // namespace

// ---------------------------------------------------------------------------------------

CRTProxy::CConnUse::CConnUse(CRTProxy* proxy) : m_pProxy(proxy), m_pConn(NULL)
{
    // The pointer is read and the use counted under one lock. StopConnection clears the pointer
    // under the same lock, so a caller is either counted before that, and waited for, or gets
    // NULL.
    CSingleLock lock(&proxy->m_connLock, TRUE);
    m_pConn = proxy->m_pConnection;
    if (m_pConn)
        InterlockedIncrement(&proxy->m_nConnUses);
}

CRTProxy::CConnUse::~CConnUse()
{
    // Mirrors the constructor: a use that found no connection was never counted.
    if (m_pConn)
        InterlockedDecrement(&m_pProxy->m_nConnUses);
}

CRTProxy::CRTProxy()
    : m_nPort(0), m_pStoreMgr(NULL), m_pU0Mgr(NULL), m_pBackupPuller(NULL), m_pConnection(NULL),
      m_pParser(NULL), m_pParserPull(NULL), m_nBatchKey(0), m_newsStore(this),
      m_pSymbolCache(NULL), m_nConnUses(0), m_bInit(FALSE), m_bAuthSet(FALSE)
{
}

CRTProxy::~CRTProxy()
{
    // Fini stops the threads and frees what Init and Connect made. It does not touch the quote
    // batches, so those never subscribed or unsubscribed are freed here afterwards.
    Fini();
    POSITION pos = m_batches.GetStartPosition();
    while (pos) {
        WORD key;
        CArray<RTBatchEntry>* batch = NULL;
        m_batches.GetNextAssoc(pos, key, batch);
        delete batch;
    }
    m_batches.RemoveAll();
    // After a full Fini the pointer is already NULL and the delete does nothing.
    delete m_pSymbolCache;
    m_pSymbolCache = NULL;
}

void CRTProxy::LoadSettings(LPCTSTR configFolder)
{
    CString ini(configFolder);
    ini += "\\KNRTSP.ini";
    RTLoadSettings(ini, m_settings);
}

int CRTProxy::Init(LPCTSTR configFolder)
{
    // Held to the end, so Init, Connect, Disconnect and Fini exclude one another. A second Init
    // returns 1 without reading the configuration again.
    CSingleLock lock(&m_mainLock, TRUE);
    if (m_bInit)
        return 1;
    HMODULE module = ThisModule();
    char region[32] = {0};
    LoadStringA(module, 201, region, sizeof(region));
    m_strRegion = region;
    CString folder(configFolder ? configFolder : "");
    RTCreateFolder(folder);
    m_strDataFolder = folder + "\\RT";
    RTCreateFolder(m_strDataFolder);
    // With the folder "C:\App\Data" the data goes to "C:\App\Data\RT" and the log to "C:\App\Log",
    // beside the configuration folder and not inside it.
    CString logFolder = ParentFolder(folder) + "\\Log";
    RTLog().storage(logFolder, "OV", "KNRTSP", true);
    RTLog()(8).Write("KNRTSP Init ");
    LoadSettings(folder);

    if (!m_fieldTable.Load(module))
        return 0;
    IXMLDOMDocument* doc = NULL;
    if (!LoadXmlResource(module, RT_CONFIG_RESOURCE, &doc))
        return 0;
    int ok = RTLoadExchanges(this, doc, m_exchanges);
    if (ok) {
        IXMLDOMNode* news = NULL;
        BSTR query = SysAllocString(L"/Config/News");
        // The pointer is tested as well as the result, because selectSingleNode reports S_FALSE,
        // which counts as success, when nothing matches. A configuration without a News node is
        // accepted and keeps the result of the exchanges.
        if (SUCCEEDED(doc->selectSingleNode(query, &news)) && news) {
            IXMLDOMElement* element = NULL;
            if (SUCCEEDED(news->QueryInterface(IID_IXMLDOMElement, (void**)&element)) && element) {
                ok = m_newsStore.Load(element);
                element->Release();
            }
        }
        // The query, the node and the document are released before the result is tested, so the
        // failing way out frees them too.
        SysFreeString(query);
        ReleaseInterface(news);
    }
    doc->Release();
    if (!ok)
        return 0;

    m_pParser = new Parser(this);
    m_pParserPull = new ParserPull(this);
    m_pU0Mgr = new U0Mgr(this);
    // When a manager fails to start, m_bInit stays FALSE. Fini also looks at the manager and
    // parser pointers, so it still releases what exists by then.
    if (!m_pU0Mgr->Start())
        return 0;
    m_pStoreMgr = new StoreMgr(this);
    if (!m_pStoreMgr->Start())
        return 0;
    m_pSymbolCache = new CSymbolCache(200);
    // Set last, since Connect refuses to work until it is TRUE.
    m_bInit = TRUE;
    return 1;
}

int CRTProxy::Connect(LPCTSTR cookie, LPCTSTR host, LPCTSTR host2, int port, int pullMode)
{
    // Needs a successful Init. A result of 1 means that the parts were started, not that the login
    // went through; IsConnected tells that.
    CSingleLock lock(&m_mainLock, TRUE);
    if (!m_bInit)
        return 0;
    // A session that is logged in stays as it is: the new cookie, hosts and port are not even
    // stored until the caller disconnects first.
    if (IsConnected())
        return 1;
    RTLog()(8).Write("Connect RT: %s& %s", host ? host : "", host2 ? host2 : "");
    // A connection that never logged in is torn down first, so no second session remains.
    StopConnection();
    {
        // Stored before anything starts, so the new threads find the new values when they ask the
        // getters. The lock keeps a getter from reading a string while it is replaced.
        CSingleLock session(&m_sessionLock, TRUE);
        m_strCookie = cookie ? cookie : "";
        m_strHost2 = host2 ? host2 : "";
        m_strHost = host ? host : "";
        m_nPort = port;
    }
    // The backup puller is made in both modes; pullMode chooses only the class of the connection.
    CBackupPuller* puller = new CBackupPuller();
    CFeedConnection* connection = NULL;
    if (pullMode)
        connection = new CPullConnection();
    else
        connection = new CPushConnection();
    {
        // Both are published before they start, so a call that comes back into the proxy during
        // Start already finds the connection.
        CSingleLock conn(&m_connLock, TRUE);
        m_pBackupPuller = puller;
        m_pConnection = connection;
    }
    // A failed start leaves both objects in place. The next Connect or Disconnect, or Fini, clears
    // them away through StopConnection.
    if (!puller->Start(this))
        return 0;
    if (!connection->Start(this))
        return 0;
    if (!m_newsStore.Start())
        return 0;
    m_newsStore.RefreshCookie();
    return 1;
}

// Takes the connection and the backup puller away, waits until no caller uses them, then
// stops and deletes them.
void CRTProxy::StopConnection()
{
    CFeedConnection* connection = NULL;
    CBackupPuller* puller = NULL;
    {
        CSingleLock conn(&m_connLock, TRUE);
        connection = m_pConnection;
        puller = m_pBackupPuller;
        // Once the pointers are NULL no new use can be counted, so the number waited for below can
        // only fall.
        m_pConnection = NULL;
        m_pBackupPuller = NULL;
    }
    // The exchange of 0 for 0 only reads the counter atomically. The calling thread must not hold
    // a CConnUse of its own, or this loop would wait for itself for ever.
    while (InterlockedCompareExchange(&m_nConnUses, 0, 0) != 0)
        Sleep(5);
    // Stopped before the puller and deleted after it, when its users are gone.
    if (connection)
        connection->Stop();
    if (puller) {
        puller->Stop();
        delete puller;
    }
    delete connection;
}

void CRTProxy::Disconnect()
{
    CSingleLock lock(&m_mainLock, TRUE);
    // The exchange map, the parsers and the managers stay, so Connect can follow without another
    // Init.
    StopConnection();
    if (m_pU0Mgr)
        m_pU0Mgr->ResetStats();
    RTLog()(8).Write("Disconnect RT: ");
}

void CRTProxy::Fini()
{
    CSingleLock lock(&m_mainLock, TRUE);
    // A run that finished leaves all four empty, so a repeated call, such as the destructor's
    // after the client's own, ends here.
    if (!m_bInit && !m_pU0Mgr && !m_pStoreMgr && !m_pParser)
        return;
    // Nothing may reach the symbol objects while they are deleted: the connection, the
    // background workers, the news store's threads and the decoder stop first.
    StopConnection();
    {
        // Each worker is stopped before its delete. The item lists are keyed by worker pointer and
        // mean nothing without the workers, so they go under the same lock.
        CSingleLock workers(&m_workerLock, TRUE);
        for (int i = 0; i < m_workers.GetSize(); ++i) {
            CBackProcWorker* worker = (CBackProcWorker*)m_workers[i];
            worker->Stop();
            delete worker;
        }
        m_workers.RemoveAll();
        POSITION pos = m_workerItems.GetStartPosition();
        while (pos) {
            void* key;
            CArray<RTBatchEntry>* items = NULL;
            m_workerItems.GetNextAssoc(pos, key, items);
            delete items;
        }
        m_workerItems.RemoveAll();
    }
    m_newsStore.Stop();
    U0Mgr* u0 = m_pU0Mgr;
    // The member is cleared before the stop, so the statistics getters answer 0 from now on. The
    // local pointer keeps the object until the parsers are gone.
    m_pU0Mgr = NULL;
    if (u0)
        u0->Stop();

    // Goes before the exchange map, because feed objects were handed to it through DeferStore.
    delete m_pStoreMgr;
    m_pStoreMgr = NULL;
    RTLog()(8).Write("RTSP Fini: del StoreMgr ");
    // The cache hands out symbol pointers to AddTick and RemoveTick, so it must be gone before the
    // symbols themselves are freed, or a lookup could return a dead one.
    delete m_pSymbolCache;
    m_pSymbolCache = NULL;
    RTFreeExchanges(m_exchanges);
    RTLog()(8).Write("RTSP Fini: del Exch Map ");
    delete m_pParser;
    m_pParser = NULL;
    RTLog()(8).Write("RTSP Fini: del Parser");
    delete m_pParserPull;
    m_pParserPull = NULL;
    RTLog()(8).Write("RTSP Fini: del ParserPull");
    delete u0;
    RTLog()(8).Write("RTSP Fini: del U0Mgr");
    RTLog()(8).Write("Fini: ");
    // Allows a later Init to build everything anew.
    m_bInit = FALSE;
}

int CRTProxy::IsConnected()
{
    // A connection that was started but not yet logged in counts as not connected. The use keeps
    // the object alive while it is asked.
    CConnUse conn(this);
    return conn && conn->IsLoggedIn() ? 1 : 0;
}

// ---------------------------------------------------------------------------------------
// Rights and session

CString CRTProxy::GetCookie() const
{
    // The string is copied under the lock, so the caller's copy is not affected when Connect
    // stores a new cookie.
    CSingleLock lock(&m_sessionLock, TRUE);
    return m_strCookie;
}

CString CRTProxy::GetHost() const
{
    CSingleLock lock(&m_sessionLock, TRUE);
    return m_strHost;
}

CString CRTProxy::GetHost2() const
{
    CSingleLock lock(&m_sessionLock, TRUE);
    return m_strHost2;
}

int CRTProxy::GetPort() const
{
    CSingleLock lock(&m_sessionLock, TRUE);
    return m_nPort;
}

void CRTProxy::SetAuth(LPCTSTR providers, LPCTSTR apps, LPCTSTR exchanges)
{
    CStringArray list;
    // All three lists change under one lock, so the checks below never see new applications beside
    // old exchanges.
    CSingleLock lock(&m_sessionLock, TRUE);
    SplitList(providers, ',', m_allowedProviders, SPLIT_KEEP_EMPTY);
    SplitList(apps, ',', m_allowedApps, SPLIT_KEEP_EMPTY);
    SplitList(exchanges, ',', list, SPLIT_KEEP_EMPTY);
    // The codes are stored as DWORD; IsExchangeAllowed casts its argument in the same way, so both
    // sides compare alike.
    m_allowedExchanges.RemoveAll();
    for (int i = 0; i < list.GetSize(); ++i)
        m_allowedExchanges.Add((DWORD)atoi(list[i]));
    // the program hands over its profile's empty lists before its user has logged in
    m_bAuthSet = m_allowedExchanges.GetSize() > 0;
}

BOOL CRTProxy::IsAppAllowed(LPCTSTR app) const
{
    CSingleLock lock(&m_sessionLock, TRUE);
    // Application names are matched whatever their letters' case (the login's "ovkTALOR" is
    // the terminal's "OVKTALOR").
    for (int i = 0; i < m_allowedApps.GetSize(); ++i) {
        if (m_allowedApps[i].CompareNoCase(app ? app : "") == 0)
            return TRUE;
    }
    return FALSE;
}

BOOL CRTProxy::IsExchangeAllowed(int exchange) const
{
    // Until SetAuth names exchanges the list is empty and the answer is FALSE for each of them.
    // Callers that must accept entries before the login use MayKeepQuote instead.
    CSingleLock lock(&m_sessionLock, TRUE);
    for (int i = 0; i < m_allowedExchanges.GetSize(); ++i) {
        if (m_allowedExchanges[i] == (DWORD)exchange)
            return TRUE;
    }
    return FALSE;
}

BOOL CRTProxy::MayKeepQuote(int exchange) const
{
    {
        // The inner block gives the lock back before IsExchangeAllowed takes it for itself.
        CSingleLock lock(&m_sessionLock, TRUE);
        // The flag tells "not named yet" from "not on the list". With the list "1,5", exchange 7
        // may be kept before SetAuth and is refused after it; an empty list makes it acceptable
        // again.
        if (!m_bAuthSet)
            return TRUE;
    }
    return IsExchangeAllowed(exchange);
}

BOOL CRTProxy::IsProviderAllowed(LPCTSTR code) const
{
    // Both sides are trimmed and compared without case, so a list "ab, CD" allows the code " cd ".
    CString c(code ? code : "");
    c.Trim();
    CSingleLock lock(&m_sessionLock, TRUE);
    for (int i = 0; i < m_allowedProviders.GetSize(); ++i) {
        CString p(m_allowedProviders[i]);
        p.Trim();
        if (p.CompareNoCase(c) == 0)
            return TRUE;
    }
    return FALSE;
}

// ---------------------------------------------------------------------------------------
// Lookups

CExch* CRTProxy::FindExch(int exchange) const
{
    // The map's keys are WORDs. Without this range test 65537 would wrap to 1 and find a different
    // exchange, and -1 would become 65535.
    if (exchange < 0 || exchange > 0xFFFF)
        return NULL;
    CExch* exch = NULL;
    return m_exchanges.Lookup((WORD)exchange, exch) ? exch : NULL;
}

CSymbolObject* CRTProxy::FindSymbol(int exchange, int symbolType, LPCTSTR id, BOOL load)
{
    // Makes no check of rights; callers that serve a client check the exchange first where it
    // matters. A symbolType of -1 is what callers pass when they do not know the type.
    CExch* exch = FindExch(exchange);
    if (!exch || !id)
        return NULL;
    return exch->FindSymbol(id, symbolType, load);
}

CNewsObject* CRTProxy::FindNews(LPCTSTR code)
{
    // the caller keeps the pointer: the object stays
    CNewsStore::CHold news(m_newsStore, code);
    if (news)
        news->SetHandedOut();
    return news.Get();
}

template <class Fn>
void CRTProxy::ForEachSymbol(CExch* exch, Fn fn)
{
    // Visits the symbols map by map and runs fn under the map's lock. So fn must not add or remove
    // symbols of that map, which would upset the position being followed. Where fn also locks the
    // symbol, the order is map first, then symbol.
    for (int m = 0; m < exch->GetMapCount(); ++m) {
        CMapStore* map = exch->GetMap(m);
        CSingleLock lock(&map->m_lock, TRUE);
        POSITION pos = map->m_symbols.GetStartPosition();
        while (pos) {
            CString key;
            void* value = NULL;
            map->m_symbols.GetNextAssoc(pos, key, value);
            if (value)
                fn((CSymbolObject*)value);
        }
    }
}

IRTItem* CRTProxy::GetItem(INT16 exchange, INT16 symbolType, LPCTSTR id, int load)
{
    // The load flag is turned into a plain BOOL and decides how the symbol is looked up; an
    // unknown symbol gives NULL.
    CSymbolObject* symbol = FindSymbol(exchange, symbolType, id, load != 0);
    return symbol ? symbol->GetItem() : NULL;
}

// ---------------------------------------------------------------------------------------
// Exchanges

int CRTProxy::AddExchange(INT16 exchange, CStringArray& refs)
{
    // An exchange the login does not allow is passed over quietly: the result is 1, but nothing is
    // counted or sent.
    if (!IsExchangeAllowed(exchange))
        return 1;
    CExch* exch = FindExch(exchange);
    if (!exch)
        return 0;
    // The count rises even while disconnected, and OnLoginAccepted sends such an exchange later.
    // While connected only the first subscriber sends a ref: exchange 5 gives "5| ", the second
    // subscriber sends nothing.
    if (exch->m_nSubscriptions++ == 0 && IsConnected()) {
        CString text;
        text.Format("%d| ", (int)exchange);
        SendRef(text);
        refs.Add(text);
    }
    return 1;
}

void CRTProxy::RemoveExchange(INT16 exchange)
{
    if (!IsExchangeAllowed(exchange))
        return;
    CExch* exch = FindExch(exchange);
    if (!exch)
        return;
    // The removal, "-5| " for exchange 5, goes out when the last subscriber leaves. A surplus call
    // must not leave the count negative, or the next AddExchange would not see 0 and would send no
    // ref.
    if (--exch->m_nSubscriptions <= 0) {
        exch->m_nSubscriptions = 0;
        CString text;
        text.Format("-%d| ", (int)exchange);
        SendRef(text);
    }
}

void CRTProxy::ResetExchangeSnapshots(INT16 exchange)
{
    if (!IsExchangeAllowed(exchange))
        return;
    CExch* exch = FindExch(exchange);
    if (!exch)
        return;
    ForEachSymbol(exch, [](CSymbolObject* symbol) { symbol->ResetSnapshotFlags(); });
}

void CRTProxy::ResetExchangeItems(int exchange)
{
    POSITION pos = m_exchanges.GetStartPosition();
    while (pos) {
        WORD key;
        CExch* exch = NULL;
        m_exchanges.GetNextAssoc(pos, key, exch);
        // Compares the object's own id and not the map key, so all entries that carry this id are
        // cleared, not just the one FindExch would return.
        if (exch && exch->m_nExchID == exchange)
            ForEachSymbol(exch, [](CSymbolObject* symbol) { symbol->ClearIfUnsubscribed(); });
    }
}

void CRTProxy::PutExchangeData(int exchange, LPCTSTR /*data*/, void* /*pointer*/)
{
    // The stores keep their symbol-type configuration from the feed configuration; blocks
    // from the history provider are not taken over.
    if (!FindExch(exchange))
        return;
    RTLog()(8).Write("Exchange data: %d", exchange);
}

// ---------------------------------------------------------------------------------------
// Quote batches

INT16 CRTProxy::NewQuoteBatch()
{
    WORD key;
    {
        CSingleLock lock(&m_keyLock, TRUE);
        // Counting in WORD makes the key wrap without signed overflow: after 32767 comes -32768,
        // and after 65536 calls a key comes round again.
        m_nBatchKey = (INT16)(WORD)((WORD)m_nBatchKey + 1);
        key = (WORD)m_nBatchKey;
    }
    CSingleLock lock(&m_batchLock, TRUE);
    CArray<RTBatchEntry>* old = NULL;
    // A list still stored under a reused key was never taken by a subscribe or unsubscribe call,
    // so it is freed before the new one replaces it.
    if (m_batches.Lookup(key, old))
        delete old;
    m_batches.SetAt(key, new CArray<RTBatchEntry>);
    return (INT16)key;
}

INT16 CRTProxy::NewUnquoteBatch()
{
    // Both sorts of batch share one counter and one map. What a batch does is decided by the call
    // that takes it, SubscribeQuoteBatch or UnsubscribeQuoteBatch.
    return NewQuoteBatch();
}

// Entries made before the login names the allowed exchanges are kept (their symbols count the
// subscription, sent when the feed's login is accepted); an exchange the login does not allow
// is refused.
int CRTProxy::AddQuoteBatchItem(INT16 key, INT16 exchange, INT16 symbolType, LPCTSTR id)
{
    if (!MayKeepQuote(exchange))
        return 0;
    return AppendToBatch(key, exchange, symbolType, id);
}

int CRTProxy::AddUnquoteBatchItem(INT16 key, INT16 exchange, INT16 symbolType, LPCTSTR id)
{
    if (!MayKeepQuote(exchange)) {
        // a subscription kept before the login refused its exchange can still be released
        CSymbolObject* symbol = FindSymbol(exchange, symbolType, id, FALSE);
        if (!symbol || !symbol->HasSubscription(-1))
            return 0;
    }
    return AppendToBatch(key, exchange, symbolType, id);
}

int CRTProxy::AppendToBatch(INT16 key, INT16 exchange, INT16 symbolType, LPCTSTR id)
{
    CSingleLock lock(&m_batchLock, TRUE);
    CArray<RTBatchEntry>* batch = NULL;
    // An unknown key, or one whose batch has already been taken, gives 0. Whether the symbol
    // exists is not tested here but when the batch is run.
    if (!m_batches.Lookup((WORD)key, batch))
        return 0;
    RTBatchEntry entry;
    entry.nExch = exchange;
    entry.nType = symbolType;
    // The entry keeps its own copy of the id, since the batch outlives this call.
    entry.strID = id ? id : "";
    batch->Add(entry);
    return 1;
}

CArray<RTBatchEntry>* CRTProxy::TakeBatch(INT16 key)
{
    CSingleLock lock(&m_batchLock, TRUE);
    CArray<RTBatchEntry>* batch = NULL;
    if (!m_batches.Lookup((WORD)key, batch))
        return NULL;
    // Taken out of the map under the lock, so a batch runs once: a second call with the same key
    // gets NULL. The caller owns the list and deletes it.
    m_batches.RemoveKey((WORD)key);
    return batch;
}

void CRTProxy::SendSymbolRefs(const CStringArray& symbols, CStringArray* refs)
{
    // Sends at most kGroup symbols in a text: 80 symbols make three texts of 35, 35 and 10. The
    // part before the bar names exchanges and is blank here, as in " |ABC.5,XYZ.5". No symbols
    // means no text.
    for (int from = 0; from < symbols.GetSize(); from += kGroup) {
        int to = std::min<int>((int)symbols.GetSize(), from + kGroup);
        CString text = " |" + Join(symbols, from, to, ",");
        SendRef(text);
        if (refs)
            refs->Add(text);
    }
}

void CRTProxy::QueueSnapshotList(CString& list, BOOL urgent)
{
    // Callers end each entry with ";", so the last one is cut off. An empty list queues nothing,
    // which lets callers flush without testing first.
    list.TrimRight(';');
    if (list.IsEmpty())
        return;
    CStringArray params;
    params.Add(list);
    QueueRequest("v1", 1, params, FALSE, urgent);
    // The list belongs to the caller, who goes on filling it with the next group.
    list.Empty();
}

void CRTProxy::SubscribeQuoteBatch(INT16 key, int push, int pull, CStringArray& refs)
{
    // Raises the quote count of each known symbol in the batch and gathers refs and snapshot
    // entries by groups. The caller finds the texts meant for the feed in refs.
    CArray<RTBatchEntry>* batch = TakeBatch(key);
    if (!batch)
        return;
    BOOL connected = IsConnected();
    BOOL urgent = FALSE;
    CStringArray symbols;
    CString snapshots;
    int counted = 0;
    // A group is sent as push and pull allow, but both collections are emptied either way, so what
    // was not wanted does not slip into the next group.
    auto flush = [&]() {
        if (symbols.GetSize() > 0 && push)
            SendSymbolRefs(symbols, &refs);
        symbols.RemoveAll();
        if (!snapshots.IsEmpty() && pull)
            QueueSnapshotList(snapshots, urgent);
        snapshots.Empty();
    };
    for (int i = 0; i < batch->GetSize(); ++i) {
        const RTBatchEntry& entry = batch->GetAt(i);
        CSymbolObject* symbol = FindSymbol(entry.nExch, entry.nType, entry.strID, FALSE);
        if (!symbol)
            continue;
        // Counts the symbols found, not the entries gathered. If 35 are found and 10 of them are
        // new, the group's ref text holds those 10.
        ++counted;
        BOOL wasSubscribed, hadSnapshot;
        {
            CBusyWriteLock lock(symbol->m_lock);
            // The state is read before RaiseCount, in the same hold of the lock; afterwards a
            // first subscriber could no longer be told from a later one.
            wasSubscribed = symbol->HasSubscription(-1);
            hadSnapshot = symbol->HasSnapshot();
            if (push)
                symbol->RaiseCount(0);
            // A symbol that is already subscribed but still has no snapshot makes this group's
            // request urgent, and those of the groups after it.
            if (push && wasSubscribed && !hadSnapshot)
                urgent = TRUE;
        }
        // While disconnected only the counts are raised; OnLoginAccepted sends the refs and
        // snapshot requests from them.
        if (connected) {
            if (!wasSubscribed) {
                // A new symbol needs both a ref and a snapshot. One already subscribed has its
                // ref, so it needs at most the snapshot it still lacks.
                snapshots += symbol->BuildSnapshotEntry() + ";";
                CString ref;
                ref.Format("%s.%d", (LPCTSTR)symbol->GetTrimmedID(), symbol->GetExchange());
                symbols.Add(ref);
            } else if (!hadSnapshot && push) {
                snapshots += symbol->BuildSnapshotEntry() + ";";
            }
        }
        if (counted % kGroup == 0)
            flush();
    }
    // Sends the last group, which is usually smaller than kGroup; after a full group it finds both
    // collections empty.
    flush();
    delete batch;
}

void CRTProxy::UnsubscribeQuoteBatch(INT16 key, int cancelPulls, CStringArray& refs)
{
    // The counterpart of SubscribeQuoteBatch: lowers the quote counts, then cancels waiting
    // snapshot requests and withdraws refs, again in groups.
    CArray<RTBatchEntry>* batch = TakeBatch(key);
    if (!batch)
        return;
    CStringArray symbols;
    CString cancels;
    int found = 0;
    auto flush = [&]() {
        cancels.TrimRight(';');
        if (!cancels.IsEmpty()) {
            CStringArray params;
            params.Add(cancels);
            CConnUse conn(this);
            // The cancel uses the same name, kind and entry form with which QueueSnapshotList
            // queued the request.
            if (conn)
                conn->CancelRequests("v1", 1, params);
        }
        cancels.Empty();
        if (symbols.GetSize() > 0)
            SendSymbolRefs(symbols, &refs);
        symbols.RemoveAll();
    };
    for (int i = 0; i < batch->GetSize(); ++i) {
        const RTBatchEntry& entry = batch->GetAt(i);
        CSymbolObject* symbol = FindSymbol(entry.nExch, entry.nType, entry.strID, FALSE);
        if (!symbol)
            continue;
        ++found;
        {
            CBusyWriteLock lock(symbol->m_lock);
            // Lowered before the test that follows, so the ref is withdrawn only when no
            // subscription is left. A symbol still held by another client or a tick list keeps it.
            symbol->LowerCount(0);
            // the feed never had a ref of an exchange the login does not allow
            if (!symbol->HasSubscription(-1) && IsExchangeAllowed(entry.nExch)) {
                CString ref;
                ref.Format("-%s.%d", (LPCTSTR)symbol->GetTrimmedID(), symbol->GetExchange());
                symbols.Add(ref);
            }
        }
        if (cancelPulls)
            cancels += symbol->BuildSnapshotEntry() + ";";
        if (found % kGroup == 0)
            flush();
    }
    flush();
    delete batch;
}

// ---------------------------------------------------------------------------------------
// Tick lists and fixed pages

static CString SymbolParam(CSymbolObject* symbol)
{
    // Requests write a symbol as "ABC,5", while refs write it as "ABC.5"; the two forms are not
    // interchangeable.
    CString text;
    text.Format("%s,%d", (LPCTSTR)symbol->GetTrimmedID(), symbol->GetExchange());
    return text;
}

static CString SingleRef(CSymbolObject* symbol, BOOL remove)
{
    CString text;
    // Symbol ABC on exchange 5 gives " |ABC.5" to subscribe and " |-ABC.5" to withdraw.
    text.Format(remove ? " |-%s.%d" : " |%s.%d", (LPCTSTR)symbol->GetTrimmedID(),
                symbol->GetExchange());
    return text;
}

// "id,exchange" and the trading date ("0" without a header): the first parameters of a
// tick-list or fixed-page request.
static void SymbolDateParams(CSymbolObject* symbol, CStringArray& params)
{
    // Clears the array first, so a caller may pass one that was used before. The parameters go by
    // position: what a caller adds comes after the symbol and the date.
    params.RemoveAll();
    params.Add(SymbolParam(symbol));
    params.Add(symbol->GetHeader() ? symbol->GetHeader()->TradingDateText() : CString("0"));
}

static void TickParams(CSymbolObject* symbol, int box, int resume, CStringArray& params)
{
    CString text;
    // Fills five positions. For ABC on exchange 5, box 2 and resume 120 they are "ABC,5", the
    // trading date, "2", "120" and "0".
    SymbolDateParams(symbol, params);
    text.Format("%d", box);
    params.Add(text);
    text.Format("%d", resume);
    params.Add(text);
    params.Add("0");
}

static int ResumeIndex(CTickBox* box)
{
    // A time list asks from its first gap, so ticks it already holds are not fetched again; other
    // boxes start from 1.
    return box->IsTimeList() ? box->FirstMissingIndex() : 1;
}

int CRTProxy::AddTick(INT16 box, INT16 exchange, INT16 symbolType, LPCTSTR id)
{
    if (!IsExchangeAllowed(exchange))
        return 1;
    // The cache spares the search through the exchange's maps. Symbols enter it below only after
    // EnsureLoaded, so a hit skips that step too.
    CSymbolObject* symbol = m_pSymbolCache ? m_pSymbolCache->Get(exchange, symbolType, id) : NULL;
    if (!symbol) {
        symbol = FindSymbol(exchange, symbolType, id, TRUE);
        if (!symbol)
            return 0;
        symbol->EnsureLoaded();
        if (m_pSymbolCache)
            m_pSymbolCache->Put(exchange, symbolType, id, symbol);
    }
    // An unknown box ends the call before a count is raised, so there is nothing to undo.
    CTickBox* tickBox = symbol->GetTickBox(box);
    if (!tickBox)
        return 0;
    BOOL wasSubscribed, hadTickList;
    CStringArray params;
    {
        // The old state, the new count and the resume index come from one hold of the lock, so
        // data arriving from the feed cannot change the list between them.
        CBusyWriteLock lock(symbol->m_lock);
        wasSubscribed = symbol->HasSubscription(-1);
        hadTickList = symbol->HasTickList();
        symbol->RaiseCount(box);
        TickParams(symbol, box, ResumeIndex(tickBox), params);
    }
    // The count stays raised when there is no connection; after the login OnLoginAccepted asks
    // each symbol for its tick requests.
    if (IsConnected()) {
        if (!wasSubscribed)
            SendRef(SingleRef(symbol, FALSE));
        // Urgent when the symbol was already subscribed but had no tick list.
        QueueRequest("v1", 2, params, FALSE, wasSubscribed && !hadTickList);
    }
    return 1;
}

int CRTProxy::RemoveTick(INT16 box, INT16 exchange, INT16 symbolType, LPCTSTR id)
{
    if (!IsExchangeAllowed(exchange))
        return 1;
    // Unlike AddTick, a symbol that is not in the cache is looked up but not put there.
    CSymbolObject* symbol = m_pSymbolCache ? m_pSymbolCache->Get(exchange, symbolType, id) : NULL;
    if (!symbol)
        symbol = FindSymbol(exchange, symbolType, id, TRUE);
    CTickBox* tickBox = symbol ? symbol->GetTickBox(box) : NULL;
    if (!tickBox)
        return 0;
    CStringArray params;
    {
        CBusyWriteLock lock(symbol->m_lock);
        // The test and the withdrawal happen under the symbol's lock, so no other client can raise
        // the count between them and lose its ref.
        symbol->LowerCount(box);
        if (!symbol->HasSubscription(-1))
            SendRef(SingleRef(symbol, TRUE));
        TickParams(symbol, box, ResumeIndex(tickBox), params);
    }
    CConnUse conn(this);
    // Without a connection the count is lowered all the same; there is just no queue to cancel in.
    if (conn)
        conn->CancelRequests("v1", 2, params);
    return 1;
}

static void FixPageParams(CSymbolObject* symbol, int index, CStringArray& params)
{
    CString text;
    // The page index takes the third position, after the symbol and the date.
    SymbolDateParams(symbol, params);
    text.Format("%d", index);
    params.Add(text);
}

int CRTProxy::AddFixPage(INT16 index, INT16 exchange, INT16 symbolType, LPCTSTR id)
{
    if (!IsExchangeAllowed(exchange))
        return 1;
    CSymbolObject* symbol = FindSymbol(exchange, symbolType, id, TRUE);
    // Covers both an unknown symbol and a page the symbol does not have; in either case no count
    // changes.
    CFixPageBox* page = symbol ? symbol->GetFixPage(index) : NULL;
    if (!page)
        return 0;
    BOOL wasSubscribed;
    CStringArray params;
    {
        CBusyWriteLock lock(symbol->m_lock);
        // Read before RaiseFixCount, as the first subscription of the symbol has to send its ref
        // below.
        wasSubscribed = symbol->HasSubscription(-1);
        symbol->EnsureLoaded();
        symbol->RaiseFixCount(index);
        FixPageParams(symbol, index, params);
    }
    if (IsConnected()) {
        // Attribute type 0 is asked for as kind 5 and the others as kind 6. OnPullReply gives both
        // kinds of answer to ApplyPullFixPage.
        QueueRequest("v1", page->GetAttrType() == 0 ? 5 : 6, params, FALSE, FALSE);
        if (!wasSubscribed)
            SendRef(SingleRef(symbol, FALSE));
    }
    return 1;
}

int CRTProxy::RemoveFixPage(INT16 index, INT16 exchange, INT16 symbolType, LPCTSTR id)
{
    if (!IsExchangeAllowed(exchange))
        return 1;
    CSymbolObject* symbol = FindSymbol(exchange, symbolType, id, TRUE);
    CFixPageBox* page = symbol ? symbol->GetFixPage(index) : NULL;
    if (!page)
        return 0;
    CStringArray params;
    {
        CBusyWriteLock lock(symbol->m_lock);
        symbol->LowerFixCount(index);
        // Tested after the count is lowered: a symbol that quotes, tick lists or other pages still
        // hold keeps its ref.
        if (!symbol->HasSubscription(-1))
            SendRef(SingleRef(symbol, TRUE));
        FixPageParams(symbol, index, params);
    }
    int attr = page->GetAttrType();
    if (attr == 0 || attr == 1) {
        CConnUse conn(this);
        if (conn)
            conn->CancelRequests("v1", attr == 0 ? 5 : 6, params);
    }
    return 1;
}

// ---------------------------------------------------------------------------------------
// News

int CRTProxy::AddNews(LPCTSTR newsId)
{
    return m_newsStore.AddNews(newsId);
}

void CRTProxy::RemoveNews(LPCTSTR newsId)
{
    m_newsStore.RemoveNews(newsId);
}

IRTNewsItem* CRTProxy::GetNewsItem(LPCTSTR provider, LPCTSTR date)
{
    CNewsStore::CHold news(m_newsStore, provider);
    if (!news)
        return NULL;
    // The store is asked by code alone, so the date decides here: if the object holds a different
    // date than the one asked for, the caller gets NULL and not another day's item.
    if (news->GetDateText().CompareNoCase(date ? date : "") != 0)
        return NULL;
    // the client keeps the pointer: the object stays
    news->SetHandedOut();
    return news->GetItem();
}

int CRTProxy::GetNewsInfo(LPCTSTR code, RTNewsInfo* info)
{
    if (!info)
        return 0;
    return m_newsStore.ItemCall(code, info);
}

int CRTProxy::UpdateNews(LPCTSTR provider)
{
    m_newsStore.UpdateNews(provider);
    return 1;
}

// ---------------------------------------------------------------------------------------
// Sinks

int CRTProxy::AddNotify(IRTNotify* notify)
{
    if (!notify)
        return 0;
    // The list keeps the bare pointer and takes no reference here, so the sink has to live until
    // RemoveNotify has returned. A sink added twice is called twice.
    m_sinkLock.EnterWrite();
    m_sinks.Add(notify);
    m_sinkLock.LeaveWrite();
    RTLog()(8).Write("Add Notify: %d", (int)(INT_PTR)notify);
    return 1;
}

void CRTProxy::RemoveNotify(IRTNotify* notify)
{
    // Asks for the write lock, while ForEachSink holds the read lock during its calls. Once this
    // has returned, the sink is not in the middle of a callback, unless it was registered more
    // than once.
    m_sinkLock.EnterWrite();
    for (int i = 0; i < m_sinks.GetSize(); ++i) {
        if (m_sinks[i] == notify) {
            m_sinks.RemoveAt(i);
            // One entry goes per call, which pairs each RemoveNotify with one AddNotify.
            break;
        }
    }
    m_sinkLock.LeaveWrite();
    RTLog()(8).Write("Remove Notify: %d", (int)(INT_PTR)notify);
}

// Calls fn on every sink, in registration order, as a reader of the sink list.
template <class Fn>
void CRTProxy::ForEachSink(Fn fn)
{
    m_sinkLock.EnterRead();
    for (int i = 0; i < m_sinks.GetSize(); ++i)
        fn((IRTNotify*)m_sinks[i]);
    m_sinkLock.LeaveRead();
}

void CRTProxy::RaiseSystemStatus(int status)
{
    if (status == 101)
        RTLog()(7).Write("RT Stock Close");
    ForEachSink([&](IRTNotify* sink) { sink->OnSystemStatus(status); });
}

void CRTProxy::RaiseBackProcStatus(int total, int processed, void* worker, int finished)
{
    ForEachSink([&](IRTNotify* sink) { sink->OnBackProcStatus(total, processed, worker, finished); });
}

void CRTProxy::RaiseEvents(CRTEventList& events)
{
    // The outer loop runs over events and the inner over sinks, so all sinks have seen one event
    // before the next is raised. Callers release the symbol's lock first, so a sink may ask the
    // proxy about the symbol.
    for (int e = 0; e < events.GetCount(); ++e) {
        const RTEvent* ev = events.GetAt(e);
        ForEachSink([ev](IRTNotify* sink) {
            // One record serves all kinds: nValue, for instance, goes out with sunrise, tick-list
            // and fixed-page events but not with ticks. An unknown kind is dropped.
            switch (ev->nKind) {
            case RTEV_SUNRISE:
                sink->OnSunrise(ev->strID, ev->nExch, ev->nValue);
                break;
            case RTEV_TICK:
                sink->OnTickChange(ev->strID, ev->nExch, ev->nCount, ev->nTickID, ev->nIndex,
                                   ev->summary);
                break;
            case RTEV_SYMBOL:
                sink->OnSymbolChange(ev->strID, ev->nExch, ev->nCount, ev->nTickID, ev->nIndex,
                                     ev->bPulled);
                break;
            case RTEV_TICKLIST:
                sink->OnSymbolTickListChange(ev->strID, ev->nExch, ev->nValue, ev->nStart,
                                             ev->nTotal);
                break;
            case RTEV_FIXPAGE:
                sink->OnSymbolFixPageChange(ev->strID, ev->nExch, ev->nValue, ev->strText);
                break;
            case RTEV_TICKARRAY:
                sink->OnTickArrayChange(ev->strID, ev->nExch, ev->nCount, ev->nTickID, ev->nIndex);
                break;
            default:
                break;
            }
        });
    }
    // Emptied so that the same list cannot raise its events twice.
    events.RemoveAll();
}

void CRTProxy::RaiseNewsEvents(CRTNewsEventList& events)
{
    for (int e = 0; e < events.GetCount(); ++e) {
        const RTNewsEvent* ev = events.GetAt(e);
        ForEachSink([ev](IRTNotify* sink) {
            switch (ev->nKind) {
            case RTNEV_SUNRISE:
                sink->OnNewsSunrise(ev->strCode, ev->strDate);
                break;
            case RTNEV_HEADLINE:
                sink->OnNewsTick(ev->strCode, ev->strDate, ev->nValue1);
                break;
            case RTNEV_HEADLINES:
                sink->OnNewsTickList(ev->strCode, ev->strDate, ev->nValue1, ev->nValue2);
                break;
            case RTNEV_CONTENT:
                sink->OnNewsDetail(ev->strCode, ev->strDate, ev->nValue1);
                break;
            default:
                break;
            }
        });
    }
    // As in RaiseEvents, a raised list ends up empty.
    events.RemoveAll();
}

// ---------------------------------------------------------------------------------------
// Field table and frame statistics

int CRTProxy::GetFieldInfo(BYTE** records, INT16* count)
{
    CSingleLock lock(&m_mainLock, TRUE);
    if (!records || !count)
        return 0;
    FieldInfo* fields = NULL;
    // On success the copied array passes to the caller, who frees it with CoTaskMemFree.
    int n = m_fieldTable.CopyOut(&fields);
    // The count goes out as INT16, so more than 32767 fields cannot be reported. The copy is then
    // freed here, and the caller's two outputs stay unchanged.
    if (n <= 0 || n > 0x7FFF) {
        if (fields)
            CoTaskMemFree(fields);
        return 0;
    }
    *records = reinterpret_cast<BYTE*>(fields);
    *count = (INT16)n;
    return 1;
}

int CRTProxy::GetFrameSummary(BYTE** record)
{
    CSingleLock lock(&m_mainLock, TRUE);
    if (!record || !m_pU0Mgr)
        return 0;
    return m_pU0Mgr->GetSummary(record);
}

int CRTProxy::GetBytesReceived()
{
    // The four counters answer 0 when there is no manager, which is the case before Init and from
    // the moment Fini takes it away.
    return m_pU0Mgr ? m_pU0Mgr->GetBytesReceived() : 0;
}

int CRTProxy::GetGoodFrames()
{
    return m_pU0Mgr ? m_pU0Mgr->GetGoodFrames() : 0;
}

int CRTProxy::GetBadFrames()
{
    return m_pU0Mgr ? m_pU0Mgr->GetBadFrames() : 0;
}

time_t CRTProxy::GetLastFrameTime()
{
    return m_pU0Mgr ? m_pU0Mgr->GetLastFrameTime() : 0;
}

// ---------------------------------------------------------------------------------------
// Pulls and refreshes

void CRTProxy::PullItems(LPCTSTR list, int tickId, int fixPageIndex)
{
    CStringArray entries, fields;
    SplitList(list, ';', entries, SPLIT_KEEP_EMPTY);
    CString text;
    int n = 0;
    for (int i = 0; i < entries.GetSize(); ++i) {
        // An entry is exchange, type and id: "5,1,ABC;5,1,XYZ" asks for two symbols. One without
        // exactly three fields is skipped and the rest still go out.
        SplitList(entries[i], ',', fields, SPLIT_KEEP_EMPTY);
        if (fields.GetSize() != 3)
            continue;
        CSymbolObject* symbol = FindSymbol(atoi(fields[0]), atoi(fields[1]), fields[2], TRUE);
        if (!symbol)
            continue;
        {
            CBusyWriteLock lock(symbol->m_lock);
            // Written under the symbol's lock, because the entry is built from the symbol's
            // present state. No subscription count is raised: this is a single request.
            symbol->AppendSnapshotEntry(text, tickId, fixPageIndex);
        }
        // Counts the symbols found, so skipped entries do not shorten a group. The queued text
        // comes back empty, ready for the next 35.
        if (++n % kGroup == 0)
            QueueSnapshotList(text, FALSE);
    }
    QueueSnapshotList(text, FALSE);
}

void CRTProxy::RefreshSymbol(LPCTSTR id, int exchange, int symbolType, int tickId,
                             int fixPageIndex)
{
    CString key(id ? id : "");
    key.Trim();
    // A blank id means the whole exchange, or those symbols of symbolType when that is above 0.
    if (!key.IsEmpty()) {
        CSymbolObject* symbol = FindSymbol(exchange, symbolType, key, TRUE);
        if (symbol) {
            CBusyWriteLock lock(symbol->m_lock);
            symbol->Refresh(tickId, fixPageIndex);
        }
        // Returns even when the symbol was not found, so a wrong id never turns into a refresh of
        // the whole exchange.
        return;
    }
    CExch* exch = FindExch(exchange);
    if (!exch)
        return;
    ForEachSymbol(exch, [&](CSymbolObject* symbol) {
        if (symbolType <= 0 || symbol->GetItemConfig()->m_nSymbolType == symbolType) {
            // Taken while ForEachSymbol holds the map's lock; OnStatus locks in the same order,
            // map and then symbol.
            CBusyWriteLock lock(symbol->m_lock);
            symbol->Refresh(tickId, fixPageIndex);
        }
    });
}

int CRTProxy::GetServerTime()
{
    CConnUse conn(this);
    // -1 means that there is no connection to ask.
    return conn ? conn->GetServerTime() : -1;
}

int CRTProxy::GetServerDate()
{
    CConnUse conn(this);
    return conn ? conn->GetServerDate() : -1;
}

void CRTProxy::SetPullFreq(int start, int end, int period)
{
    CConnUse conn(this);
    if (conn)
        conn->SetPullFreq(start, end, period);
}

int CRTProxy::QueueBackupPull(LPCTSTR /*name*/, int kind, const CStringArray& params)
{
    // The puller has no use count. Instead the lock is held through the whole Queue call, so
    // StopConnection, which clears the pointer under it, cannot delete the puller in the meantime.
    CSingleLock lock(&m_connLock, TRUE);
    return m_pBackupPuller ? m_pBackupPuller->Queue(kind, params) : 0;
}

int CRTProxy::QueueRequest(LPCTSTR name, int kind, const CStringArray& params, BOOL unique,
                           BOOL urgent)
{
    CConnUse conn(this);
    // Without a connection the request is dropped with 0, not kept for later.
    return conn ? conn->QueueRequest(name, kind, params, unique, urgent) : 0;
}

int CRTProxy::QueueNewsRequest(int kind, const CStringArray& params)
{
    return m_newsStore.Queue(kind, params);
}

int CRTProxy::DeferStore(CFeedObject* object)
{
    // 0 tells the caller that no store manager took the object.
    return m_pStoreMgr ? m_pStoreMgr->Defer(object) : 0;
}

void CRTProxy::ForgetStore(CFeedObject* object)
{
    if (m_pStoreMgr)
        m_pStoreMgr->Forget(object);
}

void CRTProxy::SendRef(LPCTSTR text)
{
    // Logged even when there is no connection and the text goes nowhere. A lost subscription text
    // is made up for by the counts, which OnLoginAccepted turns into new refs.
    RTLog()(8).Write("Ref: %s", text ? text : "");
    CConnUse conn(this);
    if (conn)
        conn->SendRef(text);
}

void CRTProxy::SendRefNews(LPCTSTR text)
{
    CConnUse conn(this);
    if (conn)
        conn->SendRefNews(text);
}

// ---------------------------------------------------------------------------------------
// Background workers

CBackProcWorker* CRTProxy::FindWorker(void* worker) const
{
    // The client's handle is only compared until it is found in the list, so a stale one is not
    // followed. Callers hold m_workerLock.
    for (int i = 0; i < m_workers.GetSize(); ++i) {
        if (m_workers[i] == worker)
            return (CBackProcWorker*)worker;
    }
    return NULL;
}

void* CRTProxy::NewBackProcWorker()
{
    CBackProcWorker* worker = new CBackProcWorker();
    // Only a worker that started is registered, so the others find no handle that cannot run.
    if (!worker->Start(this)) {
        delete worker;
        return NULL;
    }
    CSingleLock lock(&m_workerLock, TRUE);
    m_workers.Add(worker);
    // The worker and its empty item list are entered in one hold of the lock; AddBackProcItem and
    // StartBackProc need both.
    m_workerItems.SetAt(worker, new CArray<RTBatchEntry>);
    return worker;
}

int CRTProxy::AddBackProcItem(void* worker, INT16 exchange, INT16 symbolType, LPCTSTR id)
{
    // Reported as 1 although nothing is added; 0 is kept for a handle that is not known.
    if (!IsConnected() || !IsExchangeAllowed(exchange))
        return 1;
    CSingleLock lock(&m_workerLock, TRUE);
    CArray<RTBatchEntry>* items = NULL;
    if (!FindWorker(worker) || !m_workerItems.Lookup(worker, items))
        return 0;
    CSymbolObject* symbol = FindSymbol(exchange, -1, id, FALSE);
    // Only a known symbol without a client's subscription is listed. The others are left out,
    // again with 1 as the result.
    if (symbol && !symbol->HasSubscription(-1)) {
        RTBatchEntry entry;
        entry.nExch = exchange;
        entry.nType = symbolType;
        entry.strID = id;
        entry.strID.Trim();
        items->Add(entry);
    }
    return 1;
}

void CRTProxy::StartBackProc(void* worker)
{
    CSingleLock lock(&m_workerLock, TRUE);
    CBackProcWorker* w = FindWorker(worker);
    CArray<RTBatchEntry>* items = NULL;
    if (!w || !m_workerItems.Lookup(worker, items))
        return;
    CStringArray texts;
    CString text;
    int n = 0;
    for (int i = 0; i < items->GetSize(); ++i) {
        const RTBatchEntry& entry = items->GetAt(i);
        // Looked up again, as time has passed since AddBackProcItem; a symbol no longer found is
        // left out of the texts.
        CSymbolObject* symbol = FindSymbol(entry.nExch, -1, entry.strID, FALSE);
        if (!symbol)
            continue;
        text += symbol->BuildSnapshotEntry() + ";";
        // Texts are cut at kGroup entries: 71 symbols give texts of 35, 35 and 1.
        if (++n % kGroup == 0) {
            text.TrimRight(';');
            texts.Add(text);
            text.Empty();
        }
    }
    text.TrimRight(';');
    if (!text.IsEmpty())
        texts.Add(text);
    if (texts.GetSize() == 0) {
        // Nothing to fetch (also when every symbol went away): finished at once.
        lock.Unlock();
        // The lock is released first, so a sink may call the worker methods from its callback.
        RaiseBackProcStatus(0, 0, worker, 1);
        return;
    }
    // The worker is already running since NewBackProcWorker, so it must know the total before the
    // first request reaches it.
    w->Begin((int)items->GetSize());
    for (int i = 0; i < texts.GetSize(); ++i) {
        CStringArray params;
        params.Add(texts[i]);
        // The flag is TRUE for the last text alone, which marks the end of the run.
        w->Queue(1, params, i == texts.GetSize() - 1);
    }
}

void CRTProxy::AbortBackProc(void* worker)
{
    CSingleLock lock(&m_workerLock, TRUE);
    CBackProcWorker* w = FindWorker(worker);
    // Only stopped: the worker stays in the list, and its handle stays known, until Fini deletes
    // it.
    if (w)
        w->Stop();
}

// ---------------------------------------------------------------------------------------
// Decoded data

int CRTProxy::ParseLocked(CSymbolObject* symbol, int type, LPCTSTR text, CRTEventList& events)
{
    // The caller holds the symbol's write lock. Changes are noted in events and not raised here. A
    // type without a case gives 0.
    switch (type) {
    case 1:
        return symbol->ApplySunrise(text, &events);
    case 2:
        return symbol->ApplyTicks(text, &events);
    case 3:
        return symbol->ApplyQuote(text, FALSE, &events);
    case 5:
    case 6:
        return symbol->ApplyFixPage(text, &events);
    case 7:
    case 8: {
        // Tick lists and arrays are dropped when no client has a tick list of the symbol open.
        if (!symbol->HasTickSubscription())
            return 0;
        return type == 7 ? symbol->ApplyTickList(text, &events)
                         : symbol->ApplyTickArray(text, &events);
    }
    default:
        return 0;
    }
}

int CRTProxy::OnSymbolData(int type, int exchange, int symbolType, LPCTSTR id, LPCTSTR text)
{
    CSymbolObject* symbol = FindSymbol(exchange, symbolType, id, TRUE);
    // An unknown symbol gives 1, so the sender does not take it for a failure.
    if (!symbol)
        return 1;
    CRTEventList events;
    int result = 0;
    {
        CBusyWriteLock lock(symbol->m_lock);
        // The guard keeps a bad frame from throwing into the caller and makes it a 0. Events noted
        // before the exception are still raised below.
        if (!RunGuarded([&] { result = ParseLocked(symbol, type, text, events); }))
            result = 0;
    }
    // Raised after the lock is gone, so a sink can read the symbol or subscribe to it from the
    // callback.
    RaiseEvents(events);
    return result;
}

int CRTProxy::OnNewsData(int type, LPCTSTR code, LPCTSTR text)
{
    CString key(code ? code : "");
    // News objects are found by a two-letter code here, so "ABCD" is looked up as "AB"; codes of
    // other lengths are used whole.
    if (key.GetLength() == 4)
        key = key.Left(2);
    CNewsStore::CHold news(m_newsStore, key);
    if (!news)
        return 1;
    CRTNewsEventList events;
    int result = 0;
    {
        // The lock ends with this block, before the sinks are told, as in OnSymbolData.
        CBusyWriteLock lock(news->m_lock);
        if (!RunGuarded([&] { result = news->ApplyNews(type, text, &events); }))
            result = 0;
    }
    RaiseNewsEvents(events);
    return result;
}

void CRTProxy::OnStatus(int exchange, int symbolType)
{
    CExch* exch = FindExch(exchange);
    if (!exch)
        return;
    CRTEventList events;
    for (int m = 0; m < exch->GetMapCount(); ++m) {
        CMapStore* map = exch->GetMap(m);
        // With a type given, maps that do not hold it are passed over, and the loop ends after the
        // first one that does; -1 goes through all maps.
        if (symbolType != -1 && !map->FindItem(symbolType))
            continue;
        CSingleLock lock(&map->m_lock, TRUE);
        POSITION pos = map->m_symbols.GetStartPosition();
        while (pos) {
            CString key;
            void* value = NULL;
            map->m_symbols.GetNextAssoc(pos, key, value);
            CSymbolObject* symbol = (CSymbolObject*)value;
            if (!symbol)
                continue;
            if (symbolType != -1 && symbol->GetItemConfig()->m_nSymbolType != symbolType)
                continue;
            // A client's subscription, not the Load-list rule: symbols that only arrived
            // from the feed take no status, so one frame cannot pull or notify for them.
            if (!symbol->HasSubscription(-1))
                continue;
            CBusyWriteLock symbolLock(symbol->m_lock);
            symbol->TakeStatus(&events);
        }
        if (symbolType != -1)
            break;
    }
    // The events of all maps are gathered first and raised when no map or symbol lock is held.
    RaiseEvents(events);
}

void CRTProxy::OnLoginReply(LPCTSTR text, int code, int date, int time)
{
    // The use lasts as long as the connection handles the reply, so StopConnection waits for it. A
    // reply that arrives after the connection was taken away is dropped.
    CConnUse conn(this);
    if (conn)
        conn->OnLoginReply(text, code, date, time);
}

void CRTProxy::OnAliveReply(int date, int time)
{
    CConnUse conn(this);
    if (conn)
        conn->OnAliveReply(date, time);
}

void CRTProxy::AddActivity()
{
    CConnUse conn(this);
    if (conn)
        conn->AddActivity();
}

int CRTProxy::OnPullControl(int kind, const BYTE* data, int length)
{
    CConnUse conn(this);
    // 0 without a connection, as if the data had not been handled.
    return conn ? conn->HandlePullControl(kind, data, length) : 0;
}

// A pulled record: its head, up to the first character 4, names the exchange and symbol
// (separated by character 6) or, for news, the code.
static CString RecordHead(const CString& record)
{
    int end = record.Find('\x04');
    return end >= 0 ? record.Left(end) : record;
}

CSymbolObject* CRTProxy::RecordSymbol(const CString& head, CString* id)
{
    int sep = head.Find('\x06');
    // Refuses a head without a separator and one with nothing before it. A head of "5", the
    // separator and "ABC" gives exchange 5 and id "ABC"; the type is not in the record, so -1 is
    // passed.
    if (sep <= 0)
        return NULL;
    *id = head.Mid(sep + 1);
    return FindSymbol(atoi(head.Left(sep)), -1, *id, TRUE);
}

// Records separated by character 7, each a quote snapshot of an existing symbol.
void CRTProxy::ParseRecords(LPCTSTR text, BOOL raise, int* parsed, BOOL* failed)
{
    CStringArray records;
    SplitList(text, '\x07', records, SPLIT_KEEP_EMPTY);
    for (int i = 0; i < records.GetSize(); ++i) {
        const CString& record = records[i];
        CString id;
        CSymbolObject* symbol = RecordSymbol(RecordHead(record), &id);
        // A record without a known symbol is passed over: it counts neither as parsed nor as
        // failed.
        if (!symbol)
            continue;
        CRTEventList events;
        // Each record has its own guard, so a bad one is logged and those after it are still
        // applied. The lock sits inside the guard, so an exception releases it before the events
        // are raised.
        BOOL ok = RunGuarded([&] {
            CBusyWriteLock lock(symbol->m_lock);
            symbol->ApplyPullQuote(record, &events);
            // Reached only when the record was applied without an exception.
            ++*parsed;
        });
        if (!ok) {
            *failed = TRUE;
            RTLog()(4).Write("Error! Proc pull Quote:%s", (LPCTSTR)id);
        }
        // With raise FALSE the events are thrown away with the list: a background pull updates the
        // symbols without telling the sinks about each one.
        if (raise)
            RaiseEvents(events);
    }
}

int CRTProxy::OnPullReply(int kind, LPCTSTR text)
{
    if (kind == 1) {
        int parsed = 0;
        BOOL failed = FALSE;
        ParseRecords(text, TRUE, &parsed, &failed);
        return failed ? 0 : 1;
    }
    // Indexed by kind. The first two places stay NULL, because kind 1 has returned above and the
    // range test below lets only 2 to 7 through.
    static const char* const errors[] = {
        NULL,
        NULL,
        "Error! Proc pull Tick:%s",
        "Error! Proc pull NewsHeadline:%s",
        "Error! Proc News content:%s",
        "Error! Proc Pull FixPage:%s",
        "Error! Proc pull FullContent:%s",
        "Error! Proc pull MultiTick:%s",
    };
    if (kind < 2 || kind > 7)
        return 0;
    CStringArray records;
    SplitList(text, '\x07', records, SPLIT_KEEP_EMPTY);
    int result = 1;
    for (int i = 0; i < records.GetSize(); ++i) {
        const CString& record = records[i];
        CString head = RecordHead(record);
        BOOL ok = RunGuarded([&] {
            // These two kinds carry news, whose head is a code, perhaps followed by a separator
            // and more. The others name a symbol.
            if (kind == 3 || kind == 4) {
                CString code = head;
                int sep = code.Find('\x06');
                if (sep >= 0)
                    code = code.Left(sep);
                // Outside the region "TW" a four-letter code is cut to its first two letters,
                // "ABCD" to "AB"; in that region the full code is looked up.
                if (code.GetLength() == 4 && m_strRegion != "TW")
                    code = code.Left(2);
                CNewsStore::CHold news(m_newsStore, code);
                // Leaves only this record's function, so an unknown code is skipped and is not an
                // error.
                if (!news)
                    return;
                CRTNewsEventList events;
                {
                    // The inner block ends the lock before the events are raised, so sinks may
                    // call back.
                    CBusyWriteLock lock(news->m_lock);
                    news->ApplyPulled(record, &events);
                }
                RaiseNewsEvents(events);
                return;
            }
            CString id;
            CSymbolObject* symbol = RecordSymbol(head, &id);
            if (!symbol)
                return;
            CRTEventList events;
            {
                CBusyWriteLock lock(symbol->m_lock);
                switch (kind) {
                case 2:
                    symbol->ApplyPullTicks(record, &events);
                    break;
                case 7:
                    symbol->ApplyPullMultiTicks(record, &events);
                    break;
                case 5:
                case 6:
                    symbol->ApplyPullFixPage(record, &events);
                    break;
                }
            }
            RaiseEvents(events);
        });
        if (!ok) {
            // One failed record makes the whole answer 0, but the loop goes on and the remaining
            // records are still applied.
            result = 0;
            RTLog()(4).Write(errors[kind], (LPCTSTR)head);
        }
    }
    return result;
}

int CRTProxy::OnBackProcReply(int kind, LPCTSTR text)
{
    if (kind != 1)
        return 0;
    int parsed = 0;
    BOOL failed = FALSE;
    ParseRecords(text, FALSE, &parsed, &failed);
    // -1 if a record failed, even when others were applied; otherwise the number of records
    // applied, which can be 0.
    return failed ? -1 : parsed;
}

void CRTProxy::OnLoginAccepted()
{
    RTLog()(7).Write("Login Response OK");
    // The session starts without subscriptions, so all of them are rebuilt here from the counts
    // that the exchanges and symbols kept.
    CStringArray exchangeIds;
    CPtrArray symbols;
    POSITION pos = m_exchanges.GetStartPosition();
    while (pos) {
        WORD key;
        CExch* exch = NULL;
        m_exchanges.GetNextAssoc(pos, key, exch);
        if (!exch)
            continue;
        // An exchange subscribed as a whole goes out by its id alone; its symbols are not listed
        // one by one.
        if (exch->m_nSubscriptions > 0) {
            CString id;
            id.Format("%d", exch->m_nExchID);
            exchangeIds.Add(id);
        } else {
            // symbols subscribed before the login named the exchanges go out now, those
            // of exchanges it does not allow never
            if (!IsExchangeAllowed(exch->m_nExchID))
                continue;
            // The symbols are only gathered here; the texts are sent below, when the map's lock is
            // free again.
            ForEachSymbol(exch, [&](CSymbolObject* symbol) {
                if (symbol->HasSubscription(-1))
                    symbols.Add(symbol);
            });
        }
    }
    // Exchanges 5 and 7 together give "5,7| ", the same form that AddExchange sends for one.
    if (exchangeIds.GetSize() > 0)
        SendRef(Join(exchangeIds, 0, (int)exchangeIds.GetSize(), ",") + "| ");
    CStringArray refs;
    CString snapshots;
    for (int i = 0; i < symbols.GetSize(); ++i) {
        CSymbolObject* symbol = (CSymbolObject*)symbols[i];
        CString ref;
        ref.Format("%s.%d", (LPCTSTR)symbol->GetTrimmedID(), symbol->GetExchange());
        refs.Add(ref);
    }
    // The refs go out before the snapshot requests, so updates are already asked for when the
    // snapshots are fetched.
    SendSymbolRefs(refs, NULL);
    for (int i = 0; i < symbols.GetSize(); ++i) {
        snapshots += ((CSymbolObject*)symbols[i])->BuildSnapshotEntry() + ";";
        if ((i + 1) % kGroup == 0)
            QueueSnapshotList(snapshots, FALSE);
    }
    // Queues the rest after the last full group; with nothing left it does nothing.
    QueueSnapshotList(snapshots, FALSE);
    for (int i = 0; i < symbols.GetSize(); ++i) {
        CSymbolObject* symbol = (CSymbolObject*)symbols[i];
        // Starts at 1 because count 0 belongs to the quotes. A box for which BuildTickRequest
        // returns false sends nothing.
        for (int box = 1; box <= 16; ++box) {
            CStringArray params;
            if (symbol->BuildTickRequest(box, params))
                QueueRequest("v1", 2, params, FALSE, FALSE);
        }
    }
    m_newsStore.Resubscribe();
    // The sinks hear of the login last, when the earlier subscriptions have already been asked for
    // again.
    RaiseSystemStatus(100);
}
