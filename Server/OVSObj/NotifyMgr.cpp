/*
 * Keeps client sinks in two tables keyed by cookie, one for in-process pointers and one for sinks
 * reached through the Global Interface Table, and sends messages and events to them. AddNotify
 * makes an entry and its cookie, Register then gives that entry an application id and number, and
 * OVSCall uses both to choose receivers. OVSCall and the event methods go through FanOut, which
 * walks the tables under the read lock. The removing methods unlink entries under the write lock
 * and release the sinks after it is dropped.
 */
#include "NotifyMgr.h"

#include "ComGit.h"
#include "ComText.h"
#include "ComThread.h"
#include "OvsLog.h"

#include <cstdio>

namespace
{
// A null b counts as empty text, so it equals the application id of an entry that has not been
// registered yet.
bool SameText(const std::string& a, const char* b)
{
    return a == (b ? b : "");
}
} // namespace

CNotifyMgr::CNotifyMgr() = default;

CNotifyMgr::~CNotifyMgr()
{
    // No lock is taken here, so every other call on the manager must have ended before it is
    // destroyed.
    for (auto& kv : m_inProc) FreeEntry(kv.second);
    for (auto& kv : m_outProc) {
        ComGitRevoke(kv.second->git);
        FreeEntry(kv.second);
    }
}

bool CNotifyMgr::Init()
{
    // The layer's table: probe that the system's table can be reached from here.
    CComThreadInit com;
    IGlobalInterfaceTable* git = nullptr;
    HRESULT hr = CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IGlobalInterfaceTable, reinterpret_cast<void**>(&git));
    if (FAILED(hr) || !git) {
        OvsLog()(4).Write("CNotifyMgr::Init Fail\n");
        return false;
    }
    git->Release();
    m_started = true;
    return true;
}

// The counter may wrap into negative values, so the two reserved numbers are stepped over: after
// -2 come -1 and 0, both rejected, and the caller gets 1.
LONG CNotifyMgr::NewCookie()
{
    for (;;) {
        LONG c = InterlockedIncrement(&m_nextCookie);
        if (c != 0 && c != InvalidCookie) return c;
    }
}

// The application id is cut at 64 characters, which keeps the longest text at 96 and well inside
// the buffer. A null entry, as when FanOut fails before reaching a sink, gives cookie 0 and id -1.
std::string CNotifyMgr::Describe(const CEntry* e)
{
    char text[160];
    if (e)
        snprintf(text, sizeof(text), "NTF: %08lx APP: %.64s, %ld", (unsigned long)e->cookie,
                 e->appId.c_str(), (long)e->id);
    else
        snprintf(text, sizeof(text), "NTF: %08lx APP: , -1", 0UL);
    return text;
}

// Releases only the direct reference. An out-of-process entry must have its Global Interface Table
// cookie revoked by the caller first, because the cookie is lost with the entry.
void CNotifyMgr::FreeEntry(CEntry* e)
{
    if (!e) return;
    if (e->direct) e->direct->Release();
    delete e;
}

LONG CNotifyMgr::AddNotify(IOVSNotify* sink, bool inProc, LONG owner)
{
    if (!sink) return InvalidCookie;
    CComThreadInit com;
    CEntry* e = new (std::nothrow) CEntry;
    if (!e) return InvalidCookie;
    e->owner = owner;
    if (inProc) {
        e->direct = sink;
        sink->AddRef();
    } else {
        HRESULT hr = ComGitRegister(sink, IID_IOVSNotify, &e->git);
        if (FAILED(hr)) {
            OvsLog()(4).Write("CNotifyMgr::AddNotify Fail 0x%08lx\n", (unsigned long)hr);
            delete e;
            return InvalidCookie;
        }
    }
    e->cookie = NewCookie();
    // The entry is complete before it enters the table, so a traversal cannot meet one without its
    // sink. The returned cookie is read while hold still has the lock, before a removal could
    // delete e.
    CBusyWriteLock hold(m_lock);
    TableOf(inProc)[e->cookie] = e;
    return e->cookie;
}

bool CNotifyMgr::RemoveNotify(LONG cookie, bool inProc, LONG owner)
{
    CEntry* e = nullptr;
    {
        CBusyWriteLock hold(m_lock);
        CTable& t = TableOf(inProc);
        auto it = t.find(cookie);
        // A cookie of another owner is refused exactly like an unknown one, and so is a cookie
        // looked up in the wrong table.
        if (it == t.end() || it->second->owner != owner) return false;
        e = it->second;
        t.erase(it);
    }
    if (!inProc) {
        CComThreadInit com;
        ComGitRevoke(e->git);
    }
    // Done outside the lock, since Release can run the client's own code. The entry is already out
    // of the table, so no second removal can find it.
    FreeEntry(e);
    return true;
}

void CNotifyMgr::RemoveOwner(LONG owner)
{
    std::vector<CEntry*> gone;
    {
        CBusyWriteLock hold(m_lock);
        for (CTable* t : {&m_inProc, &m_outProc}) {
            for (auto it = t->begin(); it != t->end();) {
                if (it->second->owner == owner) {
                    gone.push_back(it->second);
                    // The erase result is the next valid position; advancing the erased iterator
                    // instead would be undefined.
                    it = t->erase(it);
                } else {
                    ++it;
                }
            }
        }
    }
    if (gone.empty()) return;
    CComThreadInit com;
    for (CEntry* e : gone) {
        // Entries from both tables are mixed in this list; a nonzero git marks those that came
        // from the out-of-process table.
        if (e->git) ComGitRevoke(e->git);
        FreeEntry(e);
    }
}

// Takes no lock itself: the caller must hold m_lock for the lookup.
bool CNotifyMgr::OwnedBy(LONG cookie, bool inProc, LONG owner)
{
    CTable& t = TableOf(inProc);
    auto it = t.find(cookie);
    return it != t.end() && it->second->owner == owner;
}

bool CNotifyMgr::Register(LONG cookie, const char* appId, LONG id, bool inProc, LONG owner)
{
    // The record changes: taken exclusively so two registrations cannot both pass the check.
    CBusyWriteLock hold(m_lock);
    CTable& t = TableOf(inProc);
    auto it = t.find(cookie);
    if (it == t.end() || it->second->owner != owner) return false;
    // An application id and number may occur once per table. If cookie 5 holds ("A", 2), cookie 6
    // of the same table is refused that pair, while cookie 5 may register it again because its own
    // entry is passed over.
    for (auto& kv : t) {
        if (kv.first != cookie && kv.second->id == id && SameText(kv.second->appId, appId))
            return false;
    }
    it->second->appId = appId ? appId : "";
    it->second->id = id;
    return true;
}

LONG CNotifyMgr::GetAppCount(const char* appId)
{
    CBusyReadLock hold(m_lock);
    // Without an application id every sink is counted, registered or not.
    if (!appId || !*appId) return (LONG)(m_inProc.size() + m_outProc.size());
    LONG n = 0;
    for (CTable* t : {&m_inProc, &m_outProc})
        for (auto& kv : *t)
            if (SameText(kv.second->appId, appId)) ++n;
    return n;
}

// Gives one more than the highest number in use in either table: 3 and 7 give 8, not the free 4,
// and an application with no entries gets 1. Nothing is reserved; the number is taken only when
// Register succeeds.
LONG CNotifyMgr::GetNewID(const char* appId)
{
    CBusyReadLock hold(m_lock);
    LONG high = 0;
    for (CTable* t : {&m_inProc, &m_outProc})
        for (auto& kv : *t)
            if (SameText(kv.second->appId, appId) && kv.second->id > high) high = kv.second->id;
    return high + 1;
}

// fn runs with the read lock held. failText must contain exactly one %s, which receives the
// description of the entry being served when the exception came.
template <class Fn>
bool CNotifyMgr::FanOut(bool outProc, bool inProc, const char* failText, Fn fn)
{
    CComThreadInit com;
    CBusyReadLock hold(m_lock);
    const CEntry* current = nullptr;
    try {
        if (outProc) {
            for (auto& kv : m_outProc) {
                current = kv.second;
                IOVSNotify* sink = nullptr;
                if (FAILED(ComGitGet(kv.second->git, IID_IOVSNotify, reinterpret_cast<void**>(&sink))) || !sink) {
                    // A sink that cannot be fetched is still reported to fn as null, so each
                    // out-of-process fn has to test the pointer before calling through it.
                    if (!fn(nullptr, kv.second)) break;
                    continue;
                }
                bool go = fn(sink, kv.second);
                // Balances the reference ComGitGet handed out; the table keeps its own
                // registration.
                sink->Release();
                if (!go) break;
            }
        }
        if (inProc) {
            for (auto& kv : m_inProc) {
                current = kv.second;
                if (!fn(kv.second->direct, kv.second)) break;
            }
        }
    } catch (...) {
        OvsLog()(4).Write(failText, Describe(current).c_str());
        return false;
    }
    return true;
}

bool CNotifyMgr::OVSCall(LONG cookie, const char* appId, LONG id, LONG msgType, const char* param,
                         bool inProc, LONG owner)
{
    {
        CBusyReadLock hold(m_lock);
        if (!OwnedBy(cookie, inProc, owner)) return false;
    }
    const char* a = appId ? appId : "";
    OvsLog()(8).Write("CNotifyMgr::OVSCall (%s, %ld) %s\n", a, (long)id, param ? param : "");
    CBstr bApp = CBstr::FromAnsi(a);
    CBstr bParam = CBstr::FromAnsi(param ? param : "");
    // In-process entries first, then out-of-process ones.
    auto skip = [&](const CEntry* e) { return *a && SameText(e->appId, a) && (id == -1 || id == e->id); };
    bool ok = FanOut(false, true, "CNotifyMgr::OVSCall Fail %s\n", [&](IOVSNotify* sink, const CEntry* e) {
        // The sink's result is ignored, so a client that returns an error does not keep the
        // message from the others.
        if (!skip(e)) sink->OnAppNotify(cookie, bApp, msgType, bParam);
        return true;
    });
    // An exception in the in-process pass ends the call before any out-of-process sink is tried.
    if (!ok) return false;
    return FanOut(true, false, "CNotifyMgr::OVSCall Fail %s\n", [&](IOVSNotify* sink, const CEntry* e) {
        if (skip(e)) return true;
        if (!sink) {
            OvsLog()(4).Write("InterfaceFromGlobal Fail %s\n", Describe(e).c_str());
            return true;
        }
        sink->OnAppNotify(cookie, bApp, msgType, bParam);
        return true;
    });
}

// Probes each sink with an empty message of cookie 0 and type -1, counts those that answer with
// success and drops the rest from the tables.
LONG CNotifyMgr::NotifyCallCheck()
{
    CComThreadInit com;
    std::vector<std::pair<LONG, bool>> dead;
    LONG live = 0;
    {
        CBusyReadLock hold(m_lock);
        CBstr empty = CBstr::FromAnsi("");
        for (auto& kv : m_inProc) {
            if (SUCCEEDED(kv.second->direct->OnAppNotify(0, empty, -1, empty))) {
                ++live;
            } else {
                OvsLog()(5).Write("OVSCallCheck failed interface: %s\n", Describe(kv.second).c_str());
                dead.emplace_back(kv.first, true);
            }
        }
        for (auto& kv : m_outProc) {
            IOVSNotify* sink = nullptr;
            HRESULT hr = ComGitGet(kv.second->git, IID_IOVSNotify, reinterpret_cast<void**>(&sink));
            if (SUCCEEDED(hr) && sink) {
                hr = sink->OnAppNotify(0, empty, -1, empty);
                sink->Release();
            }
            if (SUCCEEDED(hr)) {
                ++live;
            } else {
                OvsLog()(5).Write("OVSCallCheck failed interface: %s\n", Describe(kv.second).c_str());
                dead.emplace_back(kv.first, false);
            }
        }
    }
    // Removed after the traversal, so concurrent traversals never see a table change.
    if (!dead.empty()) {
        std::vector<CEntry*> gone;
        {
            CBusyWriteLock hold(m_lock);
            for (auto& d : dead) {
                CTable& t = TableOf(d.second);
                auto it = t.find(d.first);
                // The lock was free between the probe and this point, so the owner may have
                // removed the entry already; looking it up again by cookie avoids freeing it
                // twice.
                if (it == t.end()) continue;
                gone.push_back(it->second);
                t.erase(it);
            }
        }
        for (CEntry* e : gone) {
            if (e->git) ComGitRevoke(e->git);
            FreeEntry(e);
        }
    }
    return live;
}

// Only out-of-process sinks are told of this status; the other events go to both tables.
bool CNotifyMgr::OnOVSStatus(LONG status)
{
    return FanOut(true, false, "CNotifyMgr::OnOVSStatus Fail %s\n", [&](IOVSNotify* sink, const CEntry*) {
        if (sink) sink->OnOVSStatus(status);
        return true;
    });
}

bool CNotifyMgr::OnTSLoginStatus(const char* tsId, int status)
{
    if (!tsId || !*tsId) return false;
    CBstr id = CBstr::FromAnsi(tsId);
    // Sinks see only 0 or 1: a status of 2 or -1 is sent as 1.
    const int value = status != 0 ? 1 : 0;
    return FanOut(true, true, "CNotifyMgr::OnTSLoginStatus Fail %s\n", [&](IOVSNotify* sink, const CEntry*) {
        if (sink) sink->OnTSLoginStatus(id, value);
        return true;
    });
}

bool CNotifyMgr::OnTSAccHoldingChange(const char* tsId, const char* accId, OvsAccType type)
{
    if (!tsId || !*tsId || !accId || !*accId) return false;
    CBstr id = CBstr::FromAnsi(tsId);
    CBstr acc = CBstr::FromAnsi(accId);
    return FanOut(true, true, "CNotifyMgr::OnTSAccHoldingChange Fail %s\n", [&](IOVSNotify* sink, const CEntry*) {
        if (sink) sink->OnTSAccHoldingChange(id, acc, (short)type);
        return true;
    });
}

bool CNotifyMgr::OnTSTDateChange(const char* tsId, TDateType type, const OVS_TDATE* date)
{
    if (!tsId || !*tsId || !date) return false;
    CBstr id = CBstr::FromAnsi(tsId);
    // Copied once before the traversal, so every sink is given the same values.
    const OVS_TDATE d = *date;
    return FanOut(true, true, "CNotifyMgr::OnTSTDateChange Fail %s\n", [&](IOVSNotify* sink, const CEntry*) {
        if (sink) sink->OnTSTDateChange(id, type, d.tdate, d.state, d.tdateLast);
        return true;
    });
}
