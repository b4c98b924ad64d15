/*
 * Keeps an ordered list of owned requests behind a critical section, with an event that wakes the
 * consumer. Stored requests belong to the queue until Take, TakeAll or TakeWhere hands them over;
 * Clear and the removal of duplicates delete them. Add, AddUnique, AddUrgent and PutBack signal
 * after storing, while Append and AppendMerged signal only when the list was empty, which suits a
 * consumer that drains it in one go.
 */
#include "workers/RequestQueue.h"

#include "base/FeedHelpers.h"

CRequestQueue::CRequestQueue()
{
    InitializeCriticalSection(&m_cs);
    // Auto-reset and initially unset: one wait uses up the signal, and repeated signals before
    // that wait merge into one.
    m_hEvent = CreateEvent(NULL, FALSE, FALSE, NULL);
}

CRequestQueue::~CRequestQueue()
{
    // Has to come before the critical section is deleted, because Clear enters it.
    Clear();
    if (m_hEvent)
        CloseHandle(m_hEvent);
    DeleteCriticalSection(&m_cs);
}

BOOL CRequestQueue::Equal(const CObject* a, const CObject* b)
{
    const CPullRequest* ra = dynamic_cast<const CPullRequest*>(a);
    const CPullRequest* rb = dynamic_cast<const CPullRequest*>(b);
    // Objects that are not both pull requests never compare equal, so they are never dropped as
    // duplicates.
    return ra && rb && ra->IsEqual(*rb);
}

void CRequestQueue::Add(CObject* request)
{
    if (!request)
        return;
    EnterCriticalSection(&m_cs);
    m_list.push_back(request);
    LeaveCriticalSection(&m_cs);
    Signal();
}

int CRequestQueue::Append(CObject* request)
{
    if (!request)
        return Count();
    EnterCriticalSection(&m_cs);
    BOOL wasEmpty = PushBackLocked(request);
    int n = (int)m_list.size();
    LeaveCriticalSection(&m_cs);
    // With requests already waiting, the earlier signal covers this one too. A consumer that uses
    // Take must therefore signal again while anything is left.
    if (wasEmpty)
        Signal();
    return n;
}

BOOL CRequestQueue::PushBackLocked(CObject* request)
{
    BOOL wasEmpty = m_list.empty();
    m_list.push_back(request);
    return wasEmpty;
}

int CRequestQueue::AppendMerged(const std::function<BOOL(CObject*)>& addToLast,
                                const std::function<CObject*()>& make)
{
    int stored = 1;
    BOOL wasEmpty = FALSE;
    EnterCriticalSection(&m_cs);
    try {
        // Both callbacks run inside the lock, so the last request cannot be taken and deleted
        // while addToLast extends it. A merge returns 1 without a signal; a null from make or an
        // exception returns 0.
        if (m_list.empty() || !addToLast(m_list.back())) {
            CObject* request = make();
            if (request)
                wasEmpty = PushBackLocked(request);
            else
                stored = 0;
        }
    } catch (...) {
        stored = 0;
    }
    LeaveCriticalSection(&m_cs);
    if (wasEmpty)
        Signal();
    return stored;
}

int CRequestQueue::AddUnique(CObject* request)
{
    if (!request)
        return 0;
    EnterCriticalSection(&m_cs);
    for (CObject* queued : m_list) {
        if (Equal(queued, request)) {
            LeaveCriticalSection(&m_cs);
            // The queue takes ownership even when it refuses, so the caller must not use the
            // request after a 0.
            delete request;
            return 0;
        }
    }
    m_list.push_back(request);
    LeaveCriticalSection(&m_cs);
    Signal();
    return 1;
}

void CRequestQueue::AddUrgent(CObject* request)
{
    if (!request)
        return;
    CObject* removed = NULL;
    EnterCriticalSection(&m_cs);
    for (auto it = m_list.begin(); it != m_list.end(); ++it) {
        if (Equal(*it, request)) {
            removed = *it;
            m_list.erase(it);
            break;
        }
    }
    // Set only after the erase above, which invalidates deque iterators. The front is the default;
    // a pull request instead goes right behind the first lower-kind request for its symbol. With
    // kind 1 for A, then kind 1 for B queued, an urgent kind 2 for B lands behind the second.
    auto at = m_list.begin();
    const CPullRequest* pull = dynamic_cast<const CPullRequest*>(request);
    if (pull) {
        for (auto it = m_list.begin(); it != m_list.end(); ++it) {
            const CPullRequest* queued = dynamic_cast<const CPullRequest*>(*it);
            if (queued && queued->m_nKind < pull->m_nKind && queued->ConcernsSameSymbol(*pull)) {
                at = it + 1;
                break;
            }
        }
    }
    m_list.insert(at, request);
    LeaveCriticalSection(&m_cs);
    delete removed;
    Signal();
}

int CRequestQueue::Cancel(const CObject* request)
{
    if (!request)
        return 0;
    CObject* removed = NULL;
    EnterCriticalSection(&m_cs);
    for (auto it = m_list.begin(); it != m_list.end(); ++it) {
        // The argument serves as a pattern: the object itself is skipped, one equal request at
        // most is removed, and the caller keeps the argument.
        if (*it != request && Equal(*it, request)) {
            removed = *it;
            m_list.erase(it);
            break;
        }
    }
    LeaveCriticalSection(&m_cs);
    delete removed;
    return removed ? 1 : 0;
}

CObject* CRequestQueue::Take()
{
    CObject* request = NULL;
    EnterCriticalSection(&m_cs);
    if (!m_list.empty()) {
        request = m_list.front();
        m_list.pop_front();
    }
    LeaveCriticalSection(&m_cs);
    return request;
}

int CRequestQueue::TakeAll(std::deque<CObject*>& out)
{
    EnterCriticalSection(&m_cs);
    int n = (int)m_list.size();
    // Swapping avoids copying under the lock; otherwise the requests go behind those already in
    // out. The result counts only the newly taken ones.
    if (out.empty())
        out.swap(m_list);
    else
        out.insert(out.end(), m_list.begin(), m_list.end());
    m_list.clear();
    LeaveCriticalSection(&m_cs);
    return n;
}

void CRequestQueue::PutBack(std::deque<CObject*>& requests)
{
    if (requests.empty())
        return;
    EnterCriticalSection(&m_cs);
    // Older requests go back in front of newer ones: 3, 4 returned to a queue holding 5 gives 3,
    // 4, 5. The signal below is needed because Append stays silent on a filled queue.
    m_list.insert(m_list.begin(), requests.begin(), requests.end());
    LeaveCriticalSection(&m_cs);
    requests.clear();
    Signal();
}

int CRequestQueue::Count() const
{
    EnterCriticalSection(&m_cs);
    int n = (int)m_list.size();
    LeaveCriticalSection(&m_cs);
    return n;
}

void CRequestQueue::Clear()
{
    std::deque<CObject*> old;
    EnterCriticalSection(&m_cs);
    // The list is emptied under the lock, but the destructors run outside it, so other threads are
    // not held up.
    old.swap(m_list);
    LeaveCriticalSection(&m_cs);
    for (CObject* request : old)
        delete request;
}

int CRequestQueue::TakeWhere(const std::function<bool(const CPullRequest&)>& predicate,
                             CPtrArray& out, int max)
{
    int taken = 0;
    EnterCriticalSection(&m_cs);
    // Matches go to out in queue order and then belong to the caller. A max of 0 or less takes
    // none, and a predicate that throws leaves its request queued.
    for (auto it = m_list.begin(); it != m_list.end() && taken < max;) {
        const CPullRequest* pull = dynamic_cast<const CPullRequest*>(*it);
        bool take = false;
        if (pull) {
            try {
                take = predicate(*pull);
            } catch (...) {
                take = false;
            }
        }
        if (take) {
            out.Add(*it);
            it = m_list.erase(it);
            ++taken;
        } else {
            ++it;
        }
    }
    LeaveCriticalSection(&m_cs);
    return taken;
}

void CRequestQueue::Signal()
{
    if (m_hEvent)
        SetEvent(m_hEvent);
}
