#pragma once
// CMarqueeQueue<TRecord>: the records behind a marquee: a pending list of records not yet shown
// and a history list of the latest ones, both newest at the head. A new record goes to the head of
// both lists; a list that already holds `capacity` records first drops its oldest (a list keeps at
// least the record just added; a negative capacity sets no limit). The marquee takes the pending
// head; with nothing pending, TakeNext takes the history again (the records circulate), and
// TopUpFromHistory lets a marquee refill the pending list itself. Only the user-interface thread
// uses it.
#include <afxwin.h>

#include <deque>
#include <initializer_list>

template <class TRecord>
class CMarqueeQueue
{
public:
    typedef std::deque<TRecord> RecList;

    explicit CMarqueeQueue(int nCapacity = 10) : m_nCapacity(nCapacity) {}

    // The limit of each list; setting it trims neither list.
    int GetCapacity() const { return m_nCapacity; }
    void SetCapacity(int n) { m_nCapacity = n; }

    // The record at the head of both lists, each dropping its oldest records past capacity.
    void Add(const TRecord& rec)
    {
        for (RecList* pList : {&m_pending, &m_history}) {
            while (m_nCapacity >= 0 && (int)pList->size() >= m_nCapacity && !pList->empty())
                pList->pop_back();
            pList->push_front(rec);
        }
    }

    // The pending head, dropped from the pending list; FALSE (rec as it was) with none pending.
    BOOL TakePending(TRecord& rec)
    {
        if (m_pending.empty())
            return FALSE;
        rec = m_pending.front();
        m_pending.pop_front();
        return TRUE;
    }

    // The history, newest first, appended at the tail of the pending list while that holds fewer
    // than `capacity` records.
    void TopUpFromHistory()
    {
        int nRoom = m_nCapacity - (int)m_pending.size();
        for (typename RecList::const_iterator it = m_history.begin(); it != m_history.end() && nRoom > 0;
             ++it, --nRoom)
            m_pending.push_back(*it);
    }

    // The next record: the pending head; with none pending, the pending list is refilled from
    // the history first. FALSE when both lists are empty.
    BOOL TakeNext(TRecord& rec)
    {
        if (m_pending.empty())
            TopUpFromHistory();
        return TakePending(rec);
    }

    // Drops every record the predicate holds for from both lists.
    template <class TPred>
    void RemoveIf(TPred pred)
    {
        for (RecList* pList : {&m_pending, &m_history})
            for (typename RecList::iterator it = pList->begin(); it != pList->end();)
                it = pred(*it) ? pList->erase(it) : it + 1;
    }

    void Clear()
    {
        m_pending.clear();
        m_history.clear();
    }
    void ClearPending() { m_pending.clear(); }
    void ClearHistory() { m_history.clear(); }
    int GetPendingCount() const { return (int)m_pending.size(); }
    int GetHistoryCount() const { return (int)m_history.size(); }

    // The lists, newest at the head.
    RecList& Pending() { return m_pending; }
    RecList& History() { return m_history; }
    const RecList& Pending() const { return m_pending; }
    const RecList& History() const { return m_history; }

private:
    RecList m_pending;
    RecList m_history;
    int m_nCapacity;
};
