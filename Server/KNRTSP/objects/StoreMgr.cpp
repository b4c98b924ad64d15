/*
 * Keeps feed objects in a keyed map until the next timer tick, then stores and releases those that
 * hold data. Defer adds entries, and RunOnce drains the map one entry at a time through TakeNext,
 * so m_lock is not held while an object is being stored. The object in progress is published in
 * m_pCurrent under that lock, and Forget waits for it to change before an owner goes on to delete
 * the object.
 */
#include "objects/StoreMgr.h"

#include "base/FeedOwner.h"
#include "objects/SymbolObject.h"
#include "workers/WorkerStop.h"

static int StorePeriod(CFeedOwner* owner)
{
    return owner ? owner->GetSettings().nStoreMgrMs : CRTSettings().nStoreMgrMs;
}

// Entries are keyed by store path; an object held in memory only has none and keys by itself.
static CString EntryKey(const CFeedObject* object)
{
    if (!object->m_strPath.IsEmpty())
        return object->m_strPath;
    // An asterisk cannot occur in a Windows file name, so this key cannot collide with a store
    // path, and the address keeps live objects apart.
    CString key;
    key.Format("*%p", (const void*)object);
    return key;
}

StoreMgr::StoreMgr(CFeedOwner* owner)
    : m_nGraceMs(owner ? owner->GetSettings().nStopGraceMs : -1),
      m_worker(this, (DWORD)StorePeriod(owner)), m_pos(NULL), m_pCurrent(NULL)
{
    m_map.InitHashTable(1001);
}

StoreMgr::~StoreMgr()
{
    Stop();
    CSingleLock lock(&m_lock, TRUE);
    m_map.RemoveAll();
}

int StoreMgr::Start()
{
    return m_worker.Start();
}

void StoreMgr::Stop()
{
    RTStopWorker(m_worker, m_nGraceMs);
}

int StoreMgr::Defer(CFeedObject* object)
{
    if (!object)
        return 0;
    CSingleLock lock(&m_lock, TRUE);
    m_map.SetAt(EntryKey(object), object);
    return 1;
}

int StoreMgr::Forget(CFeedObject* object)
{
    if (!object)
        return 0;
    CSingleLock lock(&m_lock, TRUE);
    // The lock is given up during the sleep because TakeNext needs it to move m_pCurrent on; the
    // test is then repeated with the lock held.
    while (m_pCurrent == object) {
        lock.Unlock();
        Sleep(10);
        lock.Lock();
    }
    void* found = NULL;
    CString key = EntryKey(object);
    // Another object may have replaced this one under the same path in Defer; comparing the
    // pointer leaves that entry in place.
    if (m_map.Lookup(key, found) && found == object) {
        m_map.RemoveKey(key);
        m_pos = NULL;
        return 1;
    }
    return 0;
}

int StoreMgr::PendingCount() const
{
    CSingleLock lock(&m_lock, TRUE);
    return (int)m_map.GetCount();
}

CFeedObject* StoreMgr::TakeNext()
{
    CSingleLock lock(&m_lock, TRUE);
    // Coming back for more marks the previous object as finished, which ends a waiting Forget. The
    // last call, on an empty map, does so for the last object.
    m_pCurrent = NULL;
    if (m_map.IsEmpty())
        return NULL;
    POSITION pos = m_map.GetStartPosition();
    CString key;
    void* value = NULL;
    m_map.GetNextAssoc(pos, key, value);
    m_map.RemoveKey(key);
    m_pos = NULL;
    m_pCurrent = static_cast<CFeedObject*>(value);
    return m_pCurrent;
}

int StoreMgr::RunOnce()
{
    int stored = 0;
    while (CFeedObject* object = TakeNext()) {
        try {
            CBusyReadLock reader(object->m_lock);
            if (object->m_bHasData) {
                object->Store();
                object->Release();
                ++stored;
            }
        } catch (CException* e) {
            // One failing object must not stop the pass. Its entry has already left the map, so it
            // is not tried again until it is deferred anew.
            e->Delete();
        }
    }
    return stored;
}

int StoreMgr::OnTimerTick()
{
    RunOnce();
    return 0;
}
