#pragma once
// The request queue: an owned list served first-in first-out, with duplicate suppression,
// priority insertion and cancelling. The queue's auto-reset event is signalled whenever a
// request is added, except by Append, which signals only when the queue was empty: its
// worker takes everything queued at each wake-up.
#include <afx.h>
#include <afxcoll.h>

#include <deque>
#include <functional>

#include "workers/PullRequest.h"

class CRequestQueue
{
public:
    CRequestQueue();
    ~CRequestQueue();       // deletes what is still queued

    // Every operation takes ownership of the request it is given (also when it deletes it).
    void Add(CObject* request);
    // 1 when queued; 0 when an equal request is queued already (the new one is deleted).
    int AddUnique(CObject* request);
    // Removes and deletes the first queued request equal to the new one, then inserts the new
    // one right after the first queued request that concerns the same symbol with a lower
    // kind, or at the front.
    void AddUrgent(CObject* request);
    // Removes and deletes the first queued request equal to the given one (which stays the
    // caller's). 1 when one was removed.
    int Cancel(const CObject* request);
    // Appends and signals only when the queue was empty before (the worker takes all that
    // is queued at each wake-up). Returns the count after the append.
    int Append(CObject* request);
    // Offers an item to the last queued request through addToLast (under the queue's lock);
    // when the queue is empty or that refuses, appends what make returns, as Append does.
    // 1 when the item went in, 0 when make gave nothing.
    int AppendMerged(const std::function<BOOL(CObject* last)>& addToLast,
                     const std::function<CObject*()>& make);
    // First request, now the caller's; null when empty.
    CObject* Take();
    // Moves every queued request, in order, to the end of out (now the caller's). Returns
    // the number taken.
    int TakeAll(std::deque<CObject*>& out);
    // Puts requests back at the front, keeping their order (what a batch left undone).
    void PutBack(std::deque<CObject*>& requests);
    int Count() const;
    void Clear();
    // Takes out, in queue order, up to max pull requests the predicate accepts (appended to
    // out, now the caller's). Runs under the queue's lock: the predicate must not call the
    // queue. Returns the number taken.
    int TakeWhere(const std::function<bool(const CPullRequest&)>& predicate, CPtrArray& out,
                  int max);

    // Auto-reset event signalled by every add.
    HANDLE GetEvent() const { return m_hEvent; }
    // Signals the event (a worker that took one request while more remain).
    void Signal();

private:
    CRequestQueue(const CRequestQueue&) = delete;
    CRequestQueue& operator=(const CRequestQueue&) = delete;
    static BOOL Equal(const CObject* a, const CObject* b);
    // Appends under the held lock; TRUE when the queue was empty (the caller signals).
    BOOL PushBackLocked(CObject* request);

    mutable CRITICAL_SECTION m_cs;
    std::deque<CObject*> m_list;
    HANDLE m_hEvent;
};
