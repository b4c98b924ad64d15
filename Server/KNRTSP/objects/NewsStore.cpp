/*
 * Owns the news objects, registered under their code padded to four characters, and the two
 * threads that pull news for them. AddNews and RemoveNews keep the subscriptions and report
 * changes through the owner. The worker thread serves single requests in Process, while the timer
 * thread runs Poll, which works back through the headlines of subscribed codes; the replies of
 * both go to the owner's parser. m_lock guards the registry, and a hold count keeps an object from
 * being dropped while it is used outside that lock. Load has to come first, as Find makes no
 * object without a configuration.
 */
#include "objects/NewsStore.h"

#include "base/FeedHelpers.h"
#include "base/FeedOwner.h"
#include "base/SafeName.h"
#include "net/HttpPull.h"
#include "net/PullReply.h"
#include "objects/FeedConfig.h"
#include "objects/NewsBoxes.h"
#include "objects/NewsConfig.h"
#include "objects/NewsObject.h"
#include "pull/Parser.h"
#include "workers/RequestQueue.h"
#include "workers/WorkerStop.h"

#include <objbase.h>

// Closes and deletes a pull client.
static void CloseClient(CHttpPull*& client)
{
    if (!client)
        return;
    client->Close();
    delete client;
    client = nullptr;
}

CNewsStore::CNewsStore(CFeedOwner* owner)
    : m_pOwner(owner), m_pConfig(nullptr), m_nUseClock(0), m_bDropLogged(0), m_nPollTicks(30),
      m_nPageSize(100), m_nTicks(0), m_nBurst(0), m_bPollNow(0), m_pQueue(nullptr), m_pWorker(nullptr), m_pClient(nullptr),
      m_pTimer(nullptr), m_pTimerClient(nullptr)
{
    if (owner)
        m_nPollTicks = owner->GetSettings().nNewsPollTicks;
    // A setting of 0 or less thus means a poll on every timer tick.
    if (m_nPollTicks < 1)
        m_nPollTicks = 1;
}

// The callback must not add or remove entries while the walk runs; DropIdle therefore only chooses
// inside it and drops afterwards. Callers hold m_lock, except the destructor, which runs after the
// threads have stopped.
template <class Fn>
void CNewsStore::ForEachItem(Fn fn)
{
    POSITION pos = m_items.GetStartPosition();
    while (pos) {
        CString key;
        void* value = nullptr;
        m_items.GetNextAssoc(pos, key, value);
        fn((CNewsObject*)value);
    }
}

CNewsStore::~CNewsStore()
{
    // The threads go first because they use the objects, and the configuration goes last because
    // the objects point to it.
    Stop();
    ForEachItem([](CNewsObject* news) { delete news; });
    m_items.RemoveAll();
    delete m_pConfig;
}

// Takes ownership and deletes the previous configuration. Objects keep a plain pointer to theirs,
// so this belongs before the first one is made.
void CNewsStore::SetConfig(CNewsItemConfig* config)
{
    delete m_pConfig;
    m_pConfig = config;
}

int CNewsStore::Load(IXMLDOMElement* news)
{
    if (!news)
        return 0;
    CString path;
    RTGetAttrText(news, L"Path", path);
    // FilePath and TrimFolder append file names directly, so the Path attribute has to end with
    // its own backslash.
    m_strFolder = (m_pOwner ? m_pOwner->GetDataFolder() : CString()) + "\\" + path;
    RTCreateFolder(m_strFolder);

    IXMLDOMNodeList* list = RTChildren(news, L"Item");
    if (!list)
        return 1;
    int result = 1;
    if (RTChildCount(list) > 0) {
        IXMLDOMElement* element = RTChildAt(list, 0);
        CNewsItemConfig* config = new CNewsItemConfig(m_pOwner, this);
        if (element && config->Load(element)) {
            SetConfig(config);
        } else {
            delete config;
            result = 0;
        }
        if (element)
            element->Release();
    }
    list->Release();
    return result;
}

// ---------------------------------------------------------------------------------------
// Threads.

int CNewsStore::Start()
{
    CString cookie = m_pOwner ? m_pOwner->GetCookie() : CString();
    int grace = m_pOwner ? m_pOwner->GetSettings().nStopGraceMs : -1;
    int maxBody = m_pOwner ? m_pOwner->GetSettings().nPullMaxBody : 0;
    int maxMs = m_pOwner ? m_pOwner->GetSettings().nPullMaxMs : 0;
    // Each thread is started only when it is absent. If the timer fails, the worker keeps running
    // and a later Start adds just the timer. The client is made before its thread, which pulls
    // with it.
    if (!m_pWorker) {
        m_pClient = NewPullClient(cookie, maxBody, maxMs);
        if (!m_pClient)
            return 0;
        m_pQueue = new CRequestQueue;
        m_pWorker = new CQueueWorker(this);
        m_pWorker->SetStopGrace(grace);
        if (!m_pWorker->Start()) {
            delete m_pWorker;
            m_pWorker = nullptr;
            delete m_pQueue;
            m_pQueue = nullptr;
            CloseClient(m_pClient);
            return 0;
        }
    }
    if (!m_pTimer) {
        m_pTimerClient = NewPullClient(cookie, maxBody, maxMs);
        if (!m_pTimerClient)
            return 0;
        int period = m_pOwner ? m_pOwner->GetSettings().nNewsTickMs : 1000;
        m_pTimer = new CPeriodicThread(this, (DWORD)(period > 0 ? period : 1000));
        if (!m_pTimer->Start()) {
            delete m_pTimer;
            m_pTimer = nullptr;
            CloseClient(m_pTimerClient);
            return 0;
        }
    }
    return 1;
}

void CNewsStore::Stop()
{
    {
        // Pulls running end at once: their connections are shut down.
        CSingleLock lock(&m_clientLock, TRUE);
        if (m_pClient)
            m_pClient->Abort();
        if (m_pTimerClient)
            m_pTimerClient->Abort();
    }
    // The client lock is free while the threads are waited for, so RefreshCookie is not blocked
    // meanwhile. Clients and queue are deleted only after both threads have ended, since the
    // threads use them.
    if (m_pWorker) {
        m_pWorker->Stop();
        delete m_pWorker;
        m_pWorker = nullptr;
    }
    if (m_pTimer) {
        RTStopWorker(*m_pTimer, m_pOwner ? m_pOwner->GetSettings().nStopGraceMs : -1);
        delete m_pTimer;
        m_pTimer = nullptr;
    }
    CSingleLock lock(&m_clientLock, TRUE);
    CloseClient(m_pClient);
    CloseClient(m_pTimerClient);
    delete m_pQueue;
    m_pQueue = nullptr;
}

void CNewsStore::RefreshCookie()
{
    CString cookie = m_pOwner ? m_pOwner->GetCookie() : CString();
    CSingleLock lock(&m_clientLock, TRUE);
    CHttpPull* clients[2] = {m_pClient, m_pTimerClient};
    for (CHttpPull* client : clients) {
        if (!client)
            continue;
        client->RemoveHeader("KN-COOKIE");
        client->AddHeader("KN-COOKIE", cookie);
    }
}

int CNewsStore::OnThreadStart()
{
    // COM is set up per thread, so OnThreadEnd has to undo this on the same thread.
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    return 0;
}

void CNewsStore::OnThreadEnd()
{
    CoUninitialize();
}

// A result of -2 means nothing usable came back, and -1 can come from a missing parser or from the
// parser itself. PollStep relies on the difference: it tries again later after -2 and gives the
// object up after -1.
int CNewsStore::PullAndDispatch(CHttpPull* client, int kind, const CStringArray& params)
{
    if (!client || !m_pOwner)
        return -2;
    CString url = BuildPullUrl(m_pOwner->GetHost2(), "v1", kind, params);
    CPullReply reply;
    if (!PullGet(client, url, &reply, 60000) || reply.GetLength() <= 0)
        return -2;
    Parser* parser = m_pOwner->GetParser();
    return parser ? parser->Dispatch(&reply, FALSE) : -1;
}

int CNewsStore::Process(CObject* object)
{
    CPullRequest* request = DYNAMIC_DOWNCAST(CPullRequest, object);
    if (!request || (request->m_nKind != 3 && request->m_nKind != 4) ||
        request->m_params.GetSize() < 1)
        return 0;
    CString code = request->m_params[0];
    // Requests carry the name made by GetCodeName, so outside "TW" a name such as "ABCN" is cut
    // back to "AB", the form the registry is searched with.
    if (code.GetLength() == 4 && m_pOwner && m_pOwner->GetRegionCode() != "TW")
        code = code.Left(2);
    CHold news(*this, code);
    if (!news || !news->CheckNewsRequest(request))
        return 0;
    PullAndDispatch(m_pClient, request->m_nKind, request->m_params);
    return 0;
}

int CNewsStore::OnTimerTick()
{
    // The exchange with equal values is just an atomic read. The flag wins and stays set until
    // PollStep finds nothing left; after it a burst is used up one poll per tick, and only then
    // does the regular count advance. With 30 ticks of 1000 ms a quiet store polls every 30
    // seconds.
    if (InterlockedCompareExchange(&m_bPollNow, 0, 0)) {
        Poll();
    } else if (InterlockedCompareExchange(&m_nBurst, 0, 0) > 0) {
        InterlockedDecrement(&m_nBurst);
        Poll();
    } else if (++m_nTicks >= m_nPollTicks) {
        m_nTicks = 0;
        Poll();
    }
    return 0;
}

void CNewsStore::Poll()
{
    // every step that is not done leaves one object at 0 pending, so this ends
    for (int guard = GetCount() + 1; guard >= 0; --guard) {
        if (PollStep())
            return;
    }
}

// Returns 1 when this tick's polling is over and 0 when Poll should go on with another object.
int CNewsStore::PollStep()
{
    if (!m_pOwner || !m_pOwner->IsConnected())
        return 1;
    CNewsObject* best = nullptr;
    {
        CSingleLock lock(&m_lock, TRUE);
        ForEachItem([&](CNewsObject* news) {
            if (news->IsSubscribed(-1) && news->GetPending() != 0)
                best = news->PickBest(best);
        });
        // held through the pull: a subscription may end meanwhile
        if (best)
            InterlockedIncrement(&best->m_nHolds);
    }
    if (!best) {
        InterlockedExchange(&m_bPollNow, 0);
        return 1;
    }
    int p = best->GetPending();
    int from, count;
    if (p == -1) {
        from = -1;
        count = m_nPageSize;
    } else {
        // Pages run backwards from the last missing headline. With 250 pending and pages of 100
        // this asks for 151 to 250, and SetPending(151) then leaves 150; next come 51 to 150, and
        // at last 1 to 50 with a count of 50, which leaves 0.
        count = p < m_nPageSize ? p : m_nPageSize;
        from = p - count + 1;
    }
    CStringArray params;
    params.Add(best->GetCodeName());
    params.Add(best->GetDateText());
    CString text;
    text.Format("%d", from);
    params.Add(text);
    text.Format("%d", count);
    params.Add(text);
    int result = PullAndDispatch(m_pTimerClient, 3, params);
    int done = 1;
    // Index 0 takes the object out of polling until something sets it back to -1. After -2 the
    // index is untouched, so a later poll asks for the same page again.
    if (result == -1) {
        best->SetPending(0);
        done = 0;
    } else if (result >= 0 && from != -1) {
        best->SetPending(from);
    }
    Unhold(best);
    return done;
}

// ---------------------------------------------------------------------------------------
// Registry.

CString CNewsStore::MakeKey(LPCTSTR code)
{
    return FixedWidth(code ? code : "", 4);
}

int CNewsStore::GetCount()
{
    CSingleLock lock(&m_lock, TRUE);
    return (int)m_items.GetCount();
}

// The pointer comes back without a hold, so it can outlive the object once DropIdle runs; Hold is
// the call for longer use.
CNewsObject* CNewsStore::Lookup(LPCTSTR code)
{
    CString key = MakeKey(code);
    CSingleLock lock(&m_lock, TRUE);
    void* value = nullptr;
    return m_items.Lookup(key, value) ? (CNewsObject*)value : nullptr;
}

CString CNewsStore::FilePath(const CString& name) const
{
    if (!RTIsSafeName(name)) {
        RTLog()(4).Write("News code %s kept in memory: not a file name\n", (LPCTSTR)name);
        return CString();
    }
    return m_strFolder + name;
}

CNewsObject* CNewsStore::FindItem(LPCTSTR code, BOOL onDisk)
{
    return Find(code, onDisk, FALSE);
}

CNewsObject* CNewsStore::Hold(LPCTSTR code, BOOL onDisk)
{
    return Find(code, onDisk, TRUE);
}

void CNewsStore::Unhold(CNewsObject* news)
{
    if (news)
        InterlockedDecrement(&news->m_nHolds);
}

CNewsObject* CNewsStore::Find(LPCTSTR code, BOOL onDisk, BOOL hold)
{
    CString key = MakeKey(code);
    // Held through loading and registering, so no other thread sees a half-made object or makes a
    // second one for the code. The object lock is taken inside this one, here and in UpdateNews;
    // taking them the other way round could deadlock.
    CSingleLock lock(&m_lock, TRUE);
    CString name(code ? code : "");
    name.Trim();
    if (name.GetLength() > 4)
        name = name.Left(4);
    // The key and the file name differ: outside "TW" the code "AB" has the key "AB" plus two
    // blanks and the file name "ABCN".
    if (!name.IsEmpty() && m_pOwner && m_pOwner->GetRegionCode() != "TW")
        name += "CN";
    void* value = nullptr;
    if (m_items.Lookup(key, value)) {
        CNewsObject* news = (CNewsObject*)value;
        news->m_nLastUse = ++m_nUseClock;
        if (hold)
            InterlockedIncrement(&news->m_nHolds);
        news->EnsureLoaded();
        if (onDisk && !news->IsFileKept() && !news->m_strPath.IsEmpty()) {
            // a code held in memory is stored from its first subscription on
            CBusyWriteLock objectLock(news->m_lock);
            news->SetFileKept(TRUE);
            news->Store();
        }
        return news;
    }
    if (name.IsEmpty() || !m_pConfig)
        return nullptr;
    // room for the new one among the idle objects
    int limit = m_pOwner ? m_pOwner->GetSettings().nNewsIdleObjects
                         : CRTSettings().nNewsIdleObjects;
    // One place is freed ahead of the new object: a limit of 50 keeps 49 idle ones. A limit of 0
    // or less is no limit.
    if (limit > 0)
        DropIdle(limit - 1);
    CNewsObject* news = nullptr;
    try {
        news = new CNewsObject(m_pOwner, key, FilePath(name), m_pConfig);
    } catch (CException* e) {
        e->Delete();
        return nullptr;
    }
    news->m_nLastUse = ++m_nUseClock;
    if (hold)
        InterlockedIncrement(&news->m_nHolds);
    // a file of an earlier run is read; only a subscribed code writes one
    news->SetFileKept(onDisk);
    // Comes after SetFileKept, because a missing file leads to Allocate and Store, which writes
    // one only when the flag is set.
    news->EnsureLoaded();
    m_items.SetAt(key, news);
    return news;
}

int CNewsStore::GetIdleCount()
{
    CSingleLock lock(&m_lock, TRUE);
    int n = 0;
    ForEachItem([&](CNewsObject* news) { n += news->IsIdle() ? 1 : 0; });
    return n;
}

int CNewsStore::DropIdle(int keep)
{
    CSingleLock lock(&m_lock, TRUE);
    int idle = GetIdleCount();
    int dropped = 0;
    // Each round drops the object with the lowest use stamp that is not held. Held ones still
    // count as idle, so more than the wanted number may remain.
    while (idle > keep) {
        CNewsObject* oldest = nullptr;
        ForEachItem([&](CNewsObject* news) {
            if (news->IsIdle() && !news->IsHeld() &&
                (!oldest || news->m_nLastUse < oldest->m_nLastUse))
                oldest = news;
        });
        if (!oldest)
            break;      // the rest are held for now
        Drop(oldest);
        --idle;
        ++dropped;
    }
    if (dropped && !InterlockedExchange(&m_bDropLogged, 1))
        RTLog()(4).Write("News objects past %d idle: the least recently used dropped\n", keep);
    return dropped;
}

void CNewsStore::Drop(CNewsObject* news)
{
    m_items.RemoveKey(news->GetKey());
    // MarkData may have left this pointer with the owner for a deferred store, so it is withdrawn
    // before the delete. Unsaved data is then written below, as no deferred store will do it.
    if (m_pOwner)
        m_pOwner->ForgetStore(news);
    if (news->m_bHasData && news->IsFileKept()) {
        // The lock is a member of the object, so this block has to close before the delete.
        CBusyReadLock reader(news->m_lock);
        news->Store();
    }
    delete news;
}

int CNewsStore::TrimFolder()
{
    if (m_strFolder.IsEmpty())
        return 0;
    CSingleLock lock(&m_trimLock, TRUE);
    CRTSettings defaults;
    const CRTSettings& s = m_pOwner ? m_pOwner->GetSettings() : defaults;
    // a bound of 0 or less is no bound
    long long maxBytes = s.nNewsFolderMB > 0 ? (long long)s.nNewsFolderMB * 1024 * 1024 : -1;
    int maxFiles = s.nNewsFileLimit > 0 ? s.nNewsFileLimit : -1;
    struct Entry { CString name; FILETIME written; long long size; };
    CArray<Entry, const Entry&> files;
    long long total = 0;
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA(m_strFolder + "*", &data);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    do {
        // In a do loop continue jumps to the condition, so the next entry is still fetched.
        // Folders count for neither bound.
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        Entry e{data.cFileName, data.ftLastWriteTime,
                ((long long)data.nFileSizeHigh << 32) | data.nFileSizeLow};
        total += e.size;
        files.Add(e);
    } while (FindNextFileA(find, &data));
    FindClose(find);
    int dropped = 0;
    INT_PTR count = files.GetSize();
    // The file with the oldest write time goes first, until both bounds hold: three files under a
    // limit of two lose one. With both bounds at -1 the loop does not run.
    while (count > 0 && ((maxFiles >= 0 && count > maxFiles) || (maxBytes >= 0 && total > maxBytes))) {
        INT_PTR oldest = 0;
        for (INT_PTR i = 1; i < files.GetSize(); ++i) {
            if (CompareFileTime(&files[i].written, &files[oldest].written) < 0)
                oldest = i;
        }
        if (DeleteFileA(m_strFolder + files[oldest].name)) {
            ++dropped;
            RTLog()(8).Write("News file %s dropped: folder bound\n", (LPCTSTR)files[oldest].name);
        }
        // a file that cannot go (open elsewhere) still counts no more
        total -= files[oldest].size;
        --count;
        files.RemoveAt(oldest);
    }
    return dropped;
}

CString CNewsStore::CodeName(LPCTSTR code) const
{
    CString name(code ? code : "");
    name.Trim();
    if (m_pOwner && m_pOwner->GetRegionCode() == "CN")
        name += "CN";
    return name;
}

int CNewsStore::AddNews(LPCTSTR code)
{
    // a code the user may not receive is not subscribed
    if (!m_pOwner || !m_pOwner->IsProviderAllowed(code ? code : ""))
        return 0;
    CHold news(*this, code, TRUE);
    if (!news)
        return 0;
    BOOL was;
    {
        CBusyWriteLock lock(news->m_lock);
        // State and count are handled under one lock, so of two callers at once only the first
        // sees no subscription and reports the code.
        was = news->IsSubscribed(-1);
        news->RaiseCount(0);
    }
    if (!was)
        m_pOwner->SendRefNews(CodeName(code));
    // Starts the headlines again from the latest page, and the burst raised next brings an extra
    // poll without waiting for the regular count.
    news->SetPending(-1);
    InterlockedIncrement(&m_nBurst);
    return 1;
}

void CNewsStore::RemoveNews(LPCTSTR code)
{
    if (!m_pOwner || !m_pOwner->IsProviderAllowed(code ? code : ""))
        return;
    CHold news(*this, code);
    if (!news)
        return;
    // Declared after the hold and so released before it; the hold keeps alive the object that
    // contains this lock.
    CBusyWriteLock lock(news->m_lock);
    news->LowerCount(0);
    if (!news->IsSubscribed(-1)) {
        CString text;
        text.Format("-%s", (LPCTSTR)CodeName(code));
        m_pOwner->SendRefNews(text);
    }
}

int CNewsStore::Queue(int kind, const CStringArray& params)
{
    // Before Start and after Stop there is no queue and the request is refused. A result of 1 only
    // means queued, as Process may still drop it.
    if (!m_pQueue)
        return 0;
    CPullRequest* request = nullptr;
    try {
        request = new CPullRequest("v1", kind, params);
    } catch (CException* e) {
        e->Delete();
        return 0;
    }
    m_pQueue->Add(request);
    return 1;
}

int CNewsStore::UpdateNews(LPCTSTR code)
{
    CString wanted(code ? code : "");
    wanted.Trim();
    {
        CSingleLock lock(&m_lock, TRUE);
        ForEachItem([&](CNewsObject* news) {
            // A blank code matches all objects; otherwise the comparison ignores case and uses the
            // code without its suffix.
            if (!wanted.IsEmpty() && news->GetCode().CompareNoCase(wanted) != 0)
                return;
            CBusyWriteLock objectLock(news->m_lock);
            // The date is kept because the next poll sends GetDateText along with its request.
            if (news->GetHeader())
                news->GetHeader()->ClearKeepDate();
            for (int n = 1; n <= 16 && news->GetBox(n); ++n)
                news->GetBox(n)->Clear();
            news->Reset();
        });
    }
    InterlockedExchange(&m_bPollNow, 1);
    return 1;
}

// Code names of the news objects (only the subscribed ones when asked) joined by ','.
CString CNewsStore::JoinCodes(BOOL subscribedOnly)
{
    CString text;
    CSingleLock lock(&m_lock, TRUE);
    ForEachItem([&](CNewsObject* news) {
        if (subscribedOnly && !news->IsSubscribed(-1))
            return;
        if (!text.IsEmpty())
            text += ',';
        text += CodeName(news->GetCode());
    });
    return text;
}

void CNewsStore::Resubscribe()
{
    // All subscribed codes go out in one message, such as "AB,CD"; counts and pending indexes stay
    // as they are.
    CString text = JoinCodes(TRUE);
    if (!text.IsEmpty() && m_pOwner)
        m_pOwner->SendRefNews(text);
}

CString CNewsStore::ListCodes()
{
    return JoinCodes(FALSE);
}

int CNewsStore::ItemCall(LPCTSTR code, RTNewsInfo* info)
{
    // The hold can create the object for a code not registered yet, so 1 does not mean that news
    // has arrived. A blank code or a null info gives 0.
    CHold news(*this, code);
    if (!news || !info)
        return 0;
    news->GetItem()->GetInfo(info);
    return 1;
}
