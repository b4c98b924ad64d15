#pragma once
// CNewsHeadlineQueue: the headlines of the news marquee: a queue of headlines not yet shown and
// the ten most recent ones, both newest at the head, fed from the pane's news list. When the
// queue runs dry it refills from the list's newest items, or else from the recent ones.
#include <afxwin.h>

#include <deque>

#include "NewsCage.h"

// One headline: its time text (HHMMSS), its headline text and its record.
struct CNewsHeadlineEntry
{
    CString strTime;
    CString strText;
    NewsHeadline record;

    CNewsHeadlineEntry() { memset(&record, 0, sizeof(record)); }
    // The entry of a headline record.
    static CNewsHeadlineEntry FromRecord(const NewsHeadline& record);
};

class CNewsHeadlineQueue
{
public:
    enum { kMaxEntries = 10 };

    CNewsHeadlineQueue();
    virtual ~CNewsHeadlineQueue();

    // Queues the list's items newer than the last headline fed (all when that one left the list).
    void Feed(const CNewsList* pList);
    // The queue's head (newest) or tail (oldest), taken from the queue; FALSE (output unchanged)
    // when nothing is queued even after a refill.
    BOOL TakeNewest(CNewsHeadlineEntry& entry, const CNewsList* pList);
    BOOL TakeOldest(CNewsHeadlineEntry& entry, const CNewsList* pList);
    int GetQueueCount() const { return (int)m_queue.size(); }
    int GetRecentCount() const { return (int)m_recent.size(); }
    // The queued entry at an index counted from the oldest end; an empty entry beyond the queue.
    CNewsHeadlineEntry GetQueuedAt(int nIndex) const;
    // The recent entry at an index from the newest; an empty entry beyond the list.
    CNewsHeadlineEntry GetRecentAt(int nIndex) const;
    const NewsHeadline& GetLastFed() const { return m_lastFed; }
    void Clear();

private:
    typedef std::deque<CNewsHeadlineEntry> EntryList;
    static void PushHead(EntryList& list, const CNewsHeadlineEntry& entry);
    void Refill(const CNewsList* pList);

    EntryList m_queue;
    EntryList m_recent;
    NewsHeadline m_lastFed;
};
