/*
 * Passes events from the history and real-time providers on to registered IKNNotify sinks. A
 * handler for a symbol or news provider event typically checks the interest counts first, builds
 * the text id the sinks expect and then calls Deliver, which runs on the caller's thread and
 * returns after the sinks have been called. Remote sinks are held as cookies of the global
 * interface table and in-process sinks as direct entries; m_sinkLock guards both lists. The
 * interest counts have their own lock, which is released before delivery. Init sets up the call
 * log and a timer thread that sends OnAlive.
 */
#include "NotifyHub.h"

#include "ComGit.h"
#include "ComRef.h"
#include "ComText.h"
#include "ComThread.h"
#include "ComVariant.h"
#include "KNObjApp.h"
#include "ModuleFolder.h"

#include <map>
#include <new>
#include <objbase.h>

namespace
{
// Shared by all hubs. Init passes the value of that moment to its timer, so a new interval has to
// be set before Init.
volatile LONG s_aliveInterval = CNotifyHub::DefaultAliveInterval;

const int kTickRecordSize = 44;     // one tick record of the real-time provider
const int kMaxTickKinds = 16;       // tick ids / current indexes per event

inline CBstr Text(const CString& s) { return CBstr::FromAnsi((LPCTSTR)s); }

// The provider's tick-id and index arrays as the sink's types; count clamped to 0..16.
struct CTickArrays
{
    // Zero-filled, so the slots beyond count hold 0. The copy is also needed because the sinks
    // take short and long arrays while the provider supplies INT16 and INT32.
    short ids[kMaxTickKinds] = {};
    long indexes[kMaxTickKinds] = {};
    short count = 0;

    CTickArrays(INT16 n, const INT16* tickIds, const INT32* curIdx)
    {
        // A missing array or a negative count yields an empty set. The upper clamp must precede
        // the loop: a count of 20 copies 16 entries and sets count to 16.
        if (n < 0 || !tickIds || !curIdx) n = 0;
        if (n > kMaxTickKinds) n = kMaxTickKinds;
        for (int i = 0; i < n; ++i) {
            ids[i] = tickIds[i];
            indexes[i] = curIdx[i];
        }
        count = n;
    }
};
} // namespace

// ---------------------------------------------------------------------------------------
// Life cycle

CNotifyHub::CNotifyHub()
    : m_pGIT(nullptr), m_symbols(10), m_news(10), m_pCallLog(nullptr), m_pTimer(nullptr),
      m_pDB(nullptr), m_pRT(nullptr), m_providersSet(false), m_lastInProcId(0)
{
}

CNotifyHub::~CNotifyHub()
{
    // The timer goes first because its tick delivers through the sink lists and the log that are
    // torn down below.
    if (m_pTimer) {
        m_pTimer->Stop();
        delete m_pTimer;
        m_pTimer = nullptr;
    }
    // Wait for deliveries still running on other threads.
    EnterSinkWrite();
    // The cookies are copied so that they can be revoked after the lock is released; revoking can
    // call into COM and should not happen under it.
    CUIntArray cookies;
    cookies.Copy(m_remote);
    m_remote.RemoveAll();
    m_inProc.RemoveAll();
    LeaveSinkWrite();

    // Deliver writes to this log while it holds the sink lock, so it can be deleted only after the
    // wait above.
    delete m_pCallLog;
    m_pCallLog = nullptr;
    ClearRegistry();

    if (cookies.GetSize() > 0) {
        // The destroying thread may not have COM initialised, which revoking needs.
        CComThreadInit com;
        for (INT_PTR i = 0; i < cookies.GetSize(); ++i) ComGitRevoke(cookies[i]);
    }
    if (m_pGIT) {
        m_pGIT->Release();
        m_pGIT = nullptr;
    }
}

// Replaces the application's providers for this hub. If just one is given, the other counts as
// absent and does not fall back to the application's; passing null for both restores the
// application's pair.
void CNotifyHub::SetProviders(IDBProxy* db, IRTProxy* rt)
{
    m_pDB = db;
    m_pRT = rt;
    m_providersSet = db || rt;
}

void CNotifyHub::SetAliveInterval(DWORD ms)
{
    // Zero selects the default interval.
    InterlockedExchange(&s_aliveInterval, ms ? (LONG)ms : (LONG)DefaultAliveInterval);
}

DWORD CNotifyHub::GetAliveInterval()
{
    // Exchanging 0 for 0 never changes the value; it serves as an atomic read.
    return (DWORD)InterlockedCompareExchange(&s_aliveInterval, 0, 0);
}

CString CNotifyHub::GetLogFolder()
{
    // The address of this static lies in whichever module this code is linked into, so the logs go
    // next to that module and not necessarily next to the host program.
    static const int anchor = 0;
    return ModuleFolderOf(&anchor) + "\\Log";
}

IDBProxy* CNotifyHub::DB()
{
    return m_providersSet ? m_pDB : KNObjApp().m_pDBProxy;
}

IRTProxy* CNotifyHub::RT()
{
    return m_providersSet ? m_pRT : KNObjApp().m_pRTProxy;
}

// Returns 0 only when the global interface table can't be created. The log and the timer are
// optional: without them the hub still delivers, but logs no failed calls or sends no OnAlive.
int CNotifyHub::Init()
{
    // The table pointer doubles as the mark of a finished Init, so a repeated call creates no
    // second log or timer.
    if (m_pGIT) return 1;
    CComThreadInit com;
    IGlobalInterfaceTable* git = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IGlobalInterfaceTable, reinterpret_cast<void**>(&git));
    if (FAILED(hr) || !git) return 0;
    m_pGIT = git;

    try {
        // Period 0 makes each line reach the file at once.
        m_pCallLog = new CDailyLog(GetLogFolder(), "Call", 0);
    } catch (CException* e) {
        e->Delete();
        m_pCallLog = nullptr;
    } catch (...) {
        m_pCallLog = nullptr;
    }

    m_pTimer = new (std::nothrow) CPeriodicThread(this, GetAliveInterval());
    if (m_pTimer) {
        if (!m_pTimer->Start()) {
            delete m_pTimer;
            m_pTimer = nullptr;
        }
    }
    return 1;
}

// ---------------------------------------------------------------------------------------
// Sinks

void CNotifyHub::EnterSinkWrite()
{
    // Takes the lock's critical section directly and waits for the busy count here, so that the
    // wait can dispatch messages. Each call must be paired with LeaveSinkWrite.
    EnterCriticalSection(&m_sinkLock.m_cs);
    // A delivery may be waiting for this very thread's apartment (a sink registered from a
    // single-threaded apartment): such a thread keeps dispatching while it waits.
    APTTYPE type = APTTYPE_MTA;
    APTTYPEQUALIFIER qualifier = APTTYPEQUALIFIER_NONE;
    const bool sta = SUCCEEDED(CoGetApartmentType(&type, &qualifier)) &&
                     (type == APTTYPE_STA || type == APTTYPE_MAINSTA);
    while (m_sinkLock.GetBusy() != 0) {
        if (!sta) {
            Sleep(100);
            continue;
        }
        // Wakes on any input or after 100 ms, because the busy count falling to zero raises no
        // message; the loop then tests the count again.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // The quit message was meant for the thread's own message loop, so it is posted
                // again. The break ends only this round of dispatching; the wait for running
                // deliveries goes on.
                PostQuitMessage((int)msg.wParam);
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
}

void CNotifyHub::LeaveSinkWrite()
{
    m_sinkLock.LeaveWrite();
}

long CNotifyHub::NewInProcId()
{
    // The caller must hold the sink lock for writing, since the list is scanned. Ids still in use
    // are passed over: if the last id was 4 and 5 is taken, the result is 6. Zero is never given
    // out, because AddSink returns it for failure and RemoveSink ignores it.
    for (;;) {
        if (++m_lastInProcId <= 0) m_lastInProcId = 1;
        bool used = false;
        for (INT_PTR i = 0; i < m_inProc.GetSize() && !used; ++i)
            used = m_inProc[i].id == m_lastInProcId;
        if (!used) return m_lastInProcId;
    }
}

// Returns the key for RemoveSink, or 0 on failure. In-process sinks are called directly on the
// delivering thread; the others are registered in the global interface table, so each delivering
// thread gets a pointer valid in its own apartment. Ids and cookies are separate number ranges
// that may overlap, so RemoveSink needs the same inProc value.
long CNotifyHub::AddSink(IKNNotify* sink, int inProc)
{
    if (!sink) return 0;
    if (inProc) {
        EnterSinkWrite();
        // Releases the lock on each way out, including an exception from growing the array.
        struct CLeave
        {
            CNotifyHub* hub;
            ~CLeave() { hub->LeaveSinkWrite(); }
        } leave{this};
        CInProcSink entry;
        entry.id = NewInProcId();
        entry.sink = sink;
        m_inProc.Add(entry);
        return entry.id;
    }
    CComThreadInit com;
    DWORD cookie = 0;
    // Registered before the sink lock is taken, so deliveries aren't held up while COM does its
    // work.
    if (FAILED(ComGitRegister(sink, IID_IKNNotify, &cookie)) || cookie == 0) return 0;
    try {
        EnterSinkWrite();
        struct CLeave
        {
            CNotifyHub* hub;
            ~CLeave() { hub->LeaveSinkWrite(); }
        } leave{this};
        m_remote.Add(cookie);
    } catch (...) {
        // Without its cookie in the list, nothing could revoke this registration later. The guard
        // has already released the lock by the time this runs.
        ComGitRevoke(cookie);
        throw;
    }
    return (long)cookie;
}

// An unknown key changes nothing. Taking the write side waits for running deliveries, so the sink
// gets no further calls from this registration once the function returns.
void CNotifyHub::RemoveSink(long cookie, int inProc)
{
    if (cookie == 0) return;
    bool revoke = false;
    EnterSinkWrite();
    {
        if (inProc) {
            for (INT_PTR i = 0; i < m_inProc.GetSize(); ++i) {
                if (m_inProc[i].id == cookie) {
                    m_inProc.RemoveAt(i);
                    break;
                }
            }
        } else {
            for (INT_PTR i = 0; i < m_remote.GetSize(); ++i) {
                // AddSink returned the unsigned cookie as a long, so it is cast back; a cookie
                // above 0x7FFFFFFF arrives here as a negative number.
                if (m_remote[i] == (UINT)cookie) {
                    m_remote.RemoveAt(i);
                    revoke = true;
                    break;
                }
            }
        }
    }
    LeaveSinkWrite();
    // Revoked once no delivery can use the cookie any more.
    if (revoke) {
        CComThreadInit com;
        ComGitRevoke((DWORD)cookie);
    }
}

int CNotifyHub::GetSinkCount(int inProc)
{
    // The read lock keeps the chosen list from changing while its size is read.
    CBusyReadLock hold(m_sinkLock);
    return (int)(inProc ? m_inProc.GetSize() : m_remote.GetSize());
}

// Calls each sink in turn and returns when they are done, which is why the handlers' lambdas can
// capture their locals by reference. The errText format receives the HRESULT and then logId, or an
// empty string when logId is null; a null errText turns logging off.
template <class Call>
void CNotifyHub::Deliver(const char* errText, LPCTSTR logId, Call call)
{
    CComThreadInit com;
    CBusyReadLock hold(m_sinkLock);
    try {
        // Remote sinks are called newest first, in-process sinks afterwards in order of
        // registration. The read lock held above keeps the indexes valid throughout.
        for (INT_PTR i = m_remote.GetSize() - 1; i >= 0; --i) {
            CComRef<IKNNotify> sink;
            // A cookie that yields no interface is skipped, so one unreachable sink doesn't keep
            // the event from the rest.
            if (FAILED(ComGitGet(m_remote[i], IID_IKNNotify, sink.ReceiveVoid())) || !sink)
                continue;
            HRESULT hr = call(sink.Get());
            // The log may be missing, as Init continues without it.
            if (FAILED(hr) && errText && m_pCallLog)
                m_pCallLog->Write(errText, (int)hr, logId ? logId : "");
        }
        // The results of in-process sinks are ignored and not logged.
        for (INT_PTR i = 0; i < m_inProc.GetSize(); ++i) call(m_inProc[i].sink);
    } catch (CException* e) {
        // Ends this event's delivery; the next event is delivered normally.
        e->Delete();
    } catch (...) {
    }
}

// ---------------------------------------------------------------------------------------
// Interest registry

CNotifyHub::CInterest* CNotifyHub::FindInterest(const CString& key, int exchange)
{
    // The caller must hold m_registryLock for as long as it uses the returned record. Exchange
    // numbers are reduced to 16 bits, so -1 becomes key 65535; AddInterest and RemoveInterest must
    // use the same cast to reach the same map.
    void* inner = nullptr;
    if (!m_symbols.Lookup((WORD)(INT16)exchange, inner) || !inner) return nullptr;
    void* rec = nullptr;
    if (!static_cast<CMapStringToPtr*>(inner)->Lookup(key, rec)) return nullptr;
    return static_cast<CInterest*>(rec);
}

CNotifyHub::CInterest* CNotifyHub::FindNews(const CString& newsId)
{
    // The same locking rule applies as for FindInterest.
    void* rec = nullptr;
    if (!m_news.Lookup(newsId, rec)) return nullptr;
    return static_cast<CInterest*>(rec);
}

// Interests are counted, so each call needs a matching RemoveInterest with the same key, exchange
// and flag. A nonzero flag counts real-time interest, zero counts history interest. The registry
// lock is taken before the record's lock, an order the other methods share.
void CNotifyHub::AddInterest(const CString& key, int exchange, int flag)
{
    CBusyWriteLock hold(m_registryLock);
    const WORD exch = (WORD)(INT16)exchange;
    void* inner = nullptr;
    if (!m_symbols.Lookup(exch, inner) || !inner) {
        // Made for the first symbol of an exchange. RemoveInterest leaves the map in place even
        // when it becomes empty; ClearRegistry frees it.
        inner = new CMapStringToPtr(10);
        m_symbols.SetAt(exch, inner);
    }
    CMapStringToPtr* map = static_cast<CMapStringToPtr*>(inner);
    void* value = nullptr;
    CInterest* rec;
    if (map->Lookup(key, value)) {
        rec = static_cast<CInterest*>(value);
    } else {
        rec = new CInterest;
        rec->key = key;
        map->SetAt(key, rec);
    }
    CBusyWriteLock rlock(rec->lock);
    if (flag)
        ++rec->realTime;
    else
        ++rec->history;
}

void CNotifyHub::RemoveInterest(const CString& key, int exchange, int flag)
{
    CBusyWriteLock hold(m_registryLock);
    CInterest* rec = FindInterest(key, exchange);
    if (!rec) return;
    bool empty;
    {
        // The lock is a member of the record, so this block must end and release it before the
        // record is deleted below.
        CBusyWriteLock rlock(rec->lock);
        LONG& count = flag ? rec->realTime : rec->history;
        // A surplus removal stops at 0 and can't cancel a later AddInterest.
        if (count > 0) --count;
        // The record goes only when both counts are zero: with realTime 1 and history 1, removing
        // the real-time interest keeps it for history.
        empty = rec->realTime <= 0 && rec->history <= 0;
    }
    if (empty) {
        void* inner = nullptr;
        // This lookup can't fail, because FindInterest just found the record in that map and the
        // registry lock is still held.
        m_symbols.Lookup((WORD)(INT16)exchange, inner);
        static_cast<CMapStringToPtr*>(inner)->RemoveKey(key);
        delete rec;
    }
}

// Gate for the symbol event handlers. Both locks are released on return, so no registry lock is
// held while sinks are called, and a sink may change its interests from within an event.
int CNotifyHub::HasSymbolInterest(const CString& key, int exchange, int flag)
{
    CBusyReadLock hold(m_registryLock);
    CInterest* rec = FindInterest(key, exchange);
    if (!rec) return 0;
    CBusyReadLock rlock(rec->lock);
    return (flag ? rec->realTime : rec->history) > 0 ? 1 : 0;
}

// On FALSE the two outputs keep the caller's values.
BOOL CNotifyHub::GetInterest(const CString& key, int exchange, int& realTime, int& history)
{
    CBusyReadLock hold(m_registryLock);
    CInterest* rec = FindInterest(key, exchange);
    if (!rec) return FALSE;
    CBusyReadLock rlock(rec->lock);
    realTime = rec->realTime;
    history = rec->history;
    return TRUE;
}

// News ids use the same record type as symbols, but only realTime is counted here. The calls are
// counted too, and need as many RemoveNewsInterest calls.
void CNotifyHub::AddNewsInterest(const CString& newsId)
{
    CBusyWriteLock hold(m_registryLock);
    CInterest* rec = FindNews(newsId);
    if (!rec) {
        rec = new CInterest;
        rec->key = newsId;
        m_news.SetAt(newsId, rec);
    }
    CBusyWriteLock rlock(rec->lock);
    ++rec->realTime;
}

void CNotifyHub::RemoveNewsInterest(const CString& newsId)
{
    CBusyWriteLock hold(m_registryLock);
    CInterest* rec = FindNews(newsId);
    if (!rec) return;
    bool empty;
    {
        // As in RemoveInterest, the record's lock has to be released before the record is deleted.
        CBusyWriteLock rlock(rec->lock);
        if (rec->realTime > 0) --rec->realTime;
        empty = rec->realTime <= 0 && rec->history <= 0;
    }
    if (empty) {
        m_news.RemoveKey(newsId);
        delete rec;
    }
}

int CNotifyHub::HasKeyInterest(const CString& newsId)
{
    CBusyReadLock hold(m_registryLock);
    CInterest* rec = FindNews(newsId);
    if (!rec) return 0;
    CBusyReadLock rlock(rec->lock);
    return rec->realTime > 0 ? 1 : 0;
}

// Leaves the outputs unchanged when nobody has registered this id.
BOOL CNotifyHub::GetNewsInterest(const CString& newsId, int& realTime, int& history)
{
    CBusyReadLock hold(m_registryLock);
    CInterest* rec = FindNews(newsId);
    if (!rec) return FALSE;
    CBusyReadLock rlock(rec->lock);
    realTime = rec->realTime;
    history = rec->history;
    return TRUE;
}

// Frees the records whatever their counts, so outstanding interests are lost.
void CNotifyHub::ClearRegistry()
{
    CBusyWriteLock hold(m_registryLock);
    POSITION pos = m_symbols.GetStartPosition();
    while (pos) {
        WORD exch = 0;
        void* inner = nullptr;
        m_symbols.GetNextAssoc(pos, exch, inner);
        CMapStringToPtr* map = static_cast<CMapStringToPtr*>(inner);
        if (!map) continue;
        POSITION p2 = map->GetStartPosition();
        while (p2) {
            CString key;
            void* rec = nullptr;
            map->GetNextAssoc(p2, key, rec);
            // Only the record is freed here; the map entry keeps a stale pointer until the map
            // itself is deleted, which the exclusive lock hides from others.
            delete static_cast<CInterest*>(rec);
        }
        delete map;
    }
    m_symbols.RemoveAll();
    pos = m_news.GetStartPosition();
    while (pos) {
        CString key;
        void* rec = nullptr;
        m_news.GetNextAssoc(pos, key, rec);
        delete static_cast<CInterest*>(rec);
    }
    m_news.RemoveAll();
}

// ---------------------------------------------------------------------------------------
// Services of the fan-out

CString CNotifyHub::MakeEventID(const CString& id, int exchange)
{
    // Builds the id form the sinks see: id ABC on an exchange with code X becomes "ABC.X". Without
    // a history provider the code is empty and the result is "ABC.".
    IDBProxy* db = DB();
    CString code = db ? db->GetExchangeCode(exchange) : CString();
    CString text;
    text.Format("%s.%s", (LPCTSTR)id, (LPCTSTR)code);
    return text;
}

int CNotifyHub::TranslateTickList(const CString& code, int exchange, int listNo)
{
    // Needs both providers: the history provider finds the symbol, whose exchange, type and key
    // then select the real-time item that translates the list number. A failure at any step gives
    // -1.
    IDBProxy* db = DB();
    IRTProxy* rt = RT();
    if (!db || !rt) return -1;
    IDBSymbol* symbol = db->FindSymbolInExch(code, (INT16)exchange);
    if (!symbol) return -1;
    // The real-time provider may know the symbol under a different id, which takes precedence when
    // there is one.
    CString key = symbol->HasRTID() ? symbol->GetRTID() : CString(symbol->GetID());
    IRTItem* item = rt->GetItem(symbol->GetExchID(), symbol->GetSymbolType(), key, 1);
    if (!item) return -1;
    return item->GetTickId(listNo);
}

// ---------------------------------------------------------------------------------------
// History provider events

void CNotifyHub::OnDBDataChange(const CString& id, INT16 exchange, INT16 type)
{
    // Interests are looked up by the bare id, so they must be registered that way; the dotted id
    // is only for the sinks and the log.
    if (!HasSymbolInterest(id, exchange, 0)) return;
    CString sid = MakeEventID(id, exchange);
    Deliver("OnDBDataChange Error=%d", sid, [&](IKNNotify* s) {
        return s->OnDBDataChange(Text(sid), exchange, type);
    });
}

void CNotifyHub::OnInfoDataChange(INT16 type)
{
    // The event names no symbol, so it goes to the sinks without an interest check.
    Deliver("OnInfoDataChange Error=%d", nullptr, [&](IKNNotify* s) { return s->OnInfoDataChange(type); });
}

void CNotifyHub::OnTradeInfoChange(INT16 type)
{
    Deliver("OnInfoDataChange Error=%d", nullptr, [&](IKNNotify* s) { return s->OnTradeInfoChange(type); });
}

void CNotifyHub::OnExtendDataChange(INT16 type)
{
    Deliver("OnInfoDataChange Error=%d", nullptr, [&](IKNNotify* s) { return s->OnExtendDataChange(type); });
}

void CNotifyHub::OnTADataChange(const CString& id, INT16 exchange, INT16 taId, INT16 freq,
                                long lastDate, long updateAll, const CString& param)
{
    if (!HasSymbolInterest(id, exchange, 0)) return;
    CString sid = MakeEventID(id, exchange);
    Deliver("OnTADataChange Error=%d", sid, [&](IKNNotify* s) {
        // The strings are made anew for each sink and, as temporaries, last until the call has
        // returned. A sink that needs one longer must copy it.
        return s->OnTADataChange(Text(sid), exchange, taId, freq, lastDate, updateAll, Text(param));
    });
}

void CNotifyHub::OnHistDataChange(const CString& id, INT16 exchange, INT16 freq, long lastDate,
                                  long updateAll)
{
    if (!HasSymbolInterest(id, exchange, 0)) return;
    CString sid = MakeEventID(id, exchange);
    Deliver("OnHistDataChange Error=%d", sid, [&](IKNNotify* s) {
        return s->OnHistDataChange(Text(sid), exchange, freq, lastDate, updateAll);
    });
}

void CNotifyHub::OnDirectoryChange()
{
    // No error text is given, so failed calls of this event leave no log line.
    Deliver(nullptr, nullptr, [&](IKNNotify* s) { return s->OnDirectoryChange(); });
}

void CNotifyHub::OnExchangeChange(INT16 exchange)
{
    Deliver("OnExchChange Error=%d", nullptr, [&](IKNNotify* s) { return s->OnExchangeChange(exchange); });
}

void CNotifyHub::OnExchangeSymbolChange(const CString& ids, INT16 exchange, INT16 updateType)
{
    Deliver("OnExchSymbolChange Error=%d", nullptr, [&](IKNNotify* s) {
        // The ids are passed on as the provider sent them, without an exchange code appended.
        return s->OnExchangeSymbolChange(Text(ids), exchange, updateType);
    });
}

void CNotifyHub::OnGroupTypeChange(INT16 groupType)
{
    Deliver("OnGroupTypeChange Error=%d", nullptr, [&](IKNNotify* s) { return s->OnGroupTypeChange(groupType); });
}

void CNotifyHub::OnGroupChange(INT16 groupType, const CString& groupId)
{
    Deliver("OnGroupChange Error=%d", nullptr, [&](IKNNotify* s) {
        return s->OnGroupChange(groupType, Text(groupId));
    });
}

void CNotifyHub::OnSpreadTableChange()
{
    Deliver("OnSpreadTableChange Error=%d", nullptr, [&](IKNNotify* s) { return s->OnSpreadTableChange(); });
}

void CNotifyHub::OnNewsProviderChange(const CString& provider)
{
    Deliver("OnNewsProviderChange Error=%d", nullptr, [&](IKNNotify* s) {
        return s->OnNewsProviderChange(Text(provider));
    });
}

void CNotifyHub::OnNewsTick(const CString& provider, const CString& date, long current)
{
    // News interest is looked up by provider name here, so that is the key AddNewsInterest must
    // have been given.
    if (!HasKeyInterest(provider)) return;
    Deliver("OnDBNewsTick Error=%d", nullptr, [&](IKNNotify* s) {
        return s->OnNewsTick(Text(provider), Text(date), current);
    });
}

void CNotifyHub::OnNewsTickList(const CString& provider, const CString& date, long start, long count)
{
    if (!HasKeyInterest(provider)) return;
    Deliver("OnNewsTickList Error=%d", nullptr, [&](IKNNotify* s) {
        return s->OnNewsTickList(Text(provider), Text(date), start, count);
    });
}

void CNotifyHub::OnNewsDetail(const CString& provider, const CString& date, long seqNo)
{
    if (!HasKeyInterest(provider)) return;
    Deliver("OnNewsDetail Error=%d", nullptr, [&](IKNNotify* s) {
        return s->OnNewsDetail(Text(provider), Text(date), seqNo);
    });
}

void CNotifyHub::OnStockNewsHeadline(const CString& id, const CString& date, long days, long start,
                                     long count)
{
    // Unlike the provider news events above, this one is sent without an interest check.
    Deliver("OnStockNewsHeadline Error=%d", nullptr, [&](IKNNotify* s) {
        return s->OnStockNewsHeadline(Text(id), Text(date), days, start, count);
    });
}

void CNotifyHub::OnStockNewsDetail(const CString& id, const CString& date, long days,
                                   const CString& reqDate, long seqNo)
{
    Deliver("OnStockNewsDetail Error=%d", nullptr, [&](IKNNotify* s) {
        return s->OnStockNewsDetail(Text(id), Text(date), days, Text(reqDate), seqNo);
    });
}

void CNotifyHub::OnNewsCategoryChange()
{
    Deliver("OnNewsCategroyChange Error=%d", nullptr, [&](IKNNotify* s) { return s->OnNewsCategoryChange(); });
}

void CNotifyHub::OnExchangeNotice(int exchange)
{
    // Nothing is sent to the sinks; the notice only makes the real-time provider reset its items
    // of that exchange.
    IRTProxy* rt = RT();
    if (rt) rt->ResetExchangeItems(exchange);
}

void CNotifyHub::OnBackProcTAData(long exchange, long symbolType, long taId, long freq,
                                  const CString& param)
{
    Deliver("OnBackProcTAData Error=%d", nullptr, [&](IKNNotify* s) {
        return s->OnBackProcTAData(exchange, symbolType, taId, freq, Text(param));
    });
}

void CNotifyHub::OnIDChange(long count, const CString& newIds, const CString& oldIds)
{
    Deliver("OnIDChange Error=%d", nullptr, [&](IKNNotify* s) {
        return s->OnIDChange(count, Text(newIds), Text(oldIds));
    });
}

void CNotifyHub::OnRelogin(const CString& date, const CString& time)
{
    Deliver("OnIDChange Error=%d", nullptr, [&](IKNNotify* s) {
        return s->OnRelogin(Text(date), Text(time));
    });
}

void CNotifyHub::OnExchChangeStart(INT16 exchange)
{
    Deliver("OnExchChangeStart Error=%d", nullptr, [&](IKNNotify* s) { return s->OnExchChangeStart(exchange); });
}

void CNotifyHub::OnExchChangeEnd(INT16 exchange)
{
    Deliver("OnExchChangeEnd Error=%d", nullptr, [&](IKNNotify* s) { return s->OnExchChangeEnd(exchange); });
}

void CNotifyHub::OnTradeListChange(INT16 exchange)
{
    Deliver("OnTradeListChange Error=%d", nullptr, [&](IKNNotify* s) { return s->OnTradeListChange(exchange); });
}

void CNotifyHub::OnServerTime(long date, long time)
{
    Deliver("OnServerTime Error=%d", nullptr, [&](IKNNotify* s) { return s->OnServerTime(date, time); });
}

void CNotifyHub::OnHtmlDataChange(const CString& id, const CString& type, const CString& param)
{
    Deliver("OnHtmlDataChange Error=%d", nullptr, [&](IKNNotify* s) {
        return s->OnHtmlDataChange(Text(id), Text(type), Text(param));
    });
}

// ---------------------------------------------------------------------------------------
// Real-time provider events

void CNotifyHub::OnSystemStatus(int status)
{
    Deliver("OnSystemStatus Error=%d", nullptr, [&](IKNNotify* s) { return s->OnSystemStatus(status); });
}

void CNotifyHub::OnSunrise(const CString& id, INT16 exchange, INT16 flag)
{
    if (!HasSymbolInterest(id, exchange, 1)) return;
    IDBProxy* db = DB();
    // The history provider is told before the sinks, so a sink that queries it from its handler
    // does so after this call. The flag goes to the provider only.
    if (db) db->Sunrise(id, exchange, flag);
    CString sid = MakeEventID(id, exchange);
    Deliver("OnSunirse Error=%d", sid, [&](IKNNotify* s) { return s->OnSunrise(Text(sid), exchange); });
}

void CNotifyHub::OnSymbolChange(const CString& id, INT16 exchange, INT16 count, const INT16* tickIds,
                                const INT32* indexes, int pulled)
{
    if (!HasSymbolInterest(id, exchange, 1)) return;
    CString sid = MakeEventID(id, exchange);
    // Built once, before delivery, and shared by the sinks; the provider's own arrays are not
    // passed on.
    CTickArrays a(count, tickIds, indexes);
    Deliver("OnSymbolChange Error=%d", sid, [&](IKNNotify* s) {
        return s->OnSymbolChange2(Text(sid), exchange, a.count, a.ids, a.indexes, pulled);
    });
}

void CNotifyHub::OnTickChange(const CString& id, INT16 exchange, INT16 count, const INT16* tickIds,
                              const INT32* indexes, const BYTE* values)
{
    if (!HasSymbolInterest(id, exchange, 1)) return;
    CString sid = MakeEventID(id, exchange);
    CTickArrays a(count, tickIds, indexes);
    BYTE record[kTickRecordSize] = {};
    // When values is not null it must point to at least 44 readable bytes. With null the sinks
    // receive a record of 44 zero bytes.
    if (values) memcpy(record, values, sizeof(record));
    CVariant val;
    // Without the variant there is nothing to hand over, so the event is dropped. Otherwise the
    // one variant serves all sinks and lives until Deliver returns.
    if (FAILED(ComBytesToVariant(record, sizeof(record), val.Receive()))) return;
    Deliver("OnTickChange Error=%X, ID=%s ", sid, [&](IKNNotify* s) {
        return s->OnTickChange2(Text(sid), exchange, a.count, a.ids, a.indexes, *val.Get());
    });
}

void CNotifyHub::OnSymbolTickListChange(const CString& id, INT16 exchange, int box, int start, int total)
{
    if (!HasSymbolInterest(id, exchange, 1)) return;
    CString sid = MakeEventID(id, exchange);
    // Translated once, before the sink lock is taken. If the lookup fails the event still goes
    // out, with tick id -1.
    const short tickId = (short)TranslateTickList(id, exchange, box);
    Deliver("OnTickListChange Error=%d", sid, [&](IKNNotify* s) {
        return s->OnSymbolTickListChange(Text(sid), exchange, tickId, start, total);
    });
}

void CNotifyHub::OnSymbolFixPageChange(const CString& id, INT16 exchange, int index, const CString& offsets)
{
    if (!HasSymbolInterest(id, exchange, 1)) return;
    CString sid = MakeEventID(id, exchange);
    Deliver("OnFixPageChange Error=%d", sid, [&](IKNNotify* s) {
        return s->OnSymbolFixPageChange(Text(sid), exchange, (short)index, Text(offsets));
    });
}

void CNotifyHub::OnNewsSunrise(const CString& provider, const CString& date)
{
    if (!HasKeyInterest(provider)) return;
    Deliver("OnNewsSunrise Error=%d", nullptr, [&](IKNNotify* s) {
        return s->OnNewsSunrise(Text(provider), Text(date));
    });
}

// Counterpart of the history provider's event of the same name. The int argument instead of long
// selects this overload, so changing its type would redirect the real-time provider's calls.
void CNotifyHub::OnNewsTick(const CString& provider, const CString& date, int current)
{
    if (!HasKeyInterest(provider)) return;
    Deliver("OnNewsTick Error=%d", nullptr, [&](IKNNotify* s) {
        return s->OnNewsTick(Text(provider), Text(date), current);
    });
}

void CNotifyHub::OnNewsTickList(const CString& provider, const CString& date, int start, int count)
{
    if (!HasKeyInterest(provider)) return;
    Deliver("OnNewsTickList Error=%d", nullptr, [&](IKNNotify* s) {
        return s->OnNewsTickList(Text(provider), Text(date), start, count);
    });
}

void CNotifyHub::OnNewsDetail(const CString& provider, const CString& date, int sequence)
{
    if (!HasKeyInterest(provider)) return;
    Deliver("OnNewsDetial Error=%d", nullptr, [&](IKNNotify* s) {
        return s->OnNewsDetail(Text(provider), Text(date), sequence);
    });
}

void CNotifyHub::OnTickArrayChange(const CString& id, INT16 exchange, INT16 count, const INT16* tickIds,
                                   const INT32* indexes)
{
    if (!HasSymbolInterest(id, exchange, 1)) return;
    CString sid = MakeEventID(id, exchange);
    CTickArrays a(count, tickIds, indexes);
    Deliver("OnTickArrayChange Error=%d", sid, [&](IKNNotify* s) {
        return s->OnTickArrayChange2(Text(sid), exchange, a.count, a.ids, a.indexes);
    });
}

void CNotifyHub::OnBackProcStatus(int total, int processed, void* worker, int finished)
{
    // Sinks get a 32-bit id for the worker, wrapped as a 4-byte variant, and never the pointer
    // itself.
    const UINT32 id = CBackProcWorkerIds::IdOf(worker);
    CVariant handle;
    if (FAILED(ComBytesToVariant(&id, sizeof(id), handle.Receive()))) return;
    Deliver("OnBackProcStatus Error=%d", nullptr, [&](IKNNotify* s) {
        return s->OnBackProcStatus(total, processed, *handle.Get(), finished);
    });
}

int CNotifyHub::OnTimerTick()
{
    // Called by the timer that Init starts, so sinks must expect OnAlive on a different thread
    // from the provider events.
    Deliver("OnAlive Error=%d", nullptr, [&](IKNNotify* s) { return s->OnAlive(); });
    return 0;
}
