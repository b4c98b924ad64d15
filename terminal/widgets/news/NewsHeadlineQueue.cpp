/*
 * Holds two bounded lists of headlines with the newest in front: m_queue is used up by the Take
 * methods, while m_recent keeps what was fed. Feed adds only what came after the last headline it
 * saw, and both Take methods call Refill first so that an empty queue starts over.
 */
#include "NewsHeadlineQueue.h"

CNewsHeadlineEntry CNewsHeadlineEntry::FromRecord(const NewsHeadline& record)
{
    CNewsHeadlineEntry entry;
    entry.strTime = NewsFieldText(record.data + 14, 7);
    entry.strText = NewsFieldText(record.rest, 84);
    entry.record = record;
    return entry;
}

CNewsHeadlineQueue::CNewsHeadlineQueue()
{
    memset(&m_lastFed, 0, sizeof(m_lastFed));
}

CNewsHeadlineQueue::~CNewsHeadlineQueue() {}

void CNewsHeadlineQueue::Clear()
{
    memset(&m_lastFed, 0, sizeof(m_lastFed));
    m_queue.clear();
    m_recent.clear();
}

void CNewsHeadlineQueue::PushHead(EntryList& list, const CNewsHeadlineEntry& entry)
{
    // Drops the oldest entry first, so the list never grows past kMaxEntries.
    if (list.size() > kMaxEntries - 1)
        list.pop_back();
    list.push_front(entry);
}

void CNewsHeadlineQueue::Feed(const CNewsList* pList)
{
    if (pList == NULL)
        return;
    const int k = pList->FindHeadline(&m_lastFed);
    // Lower indexes are newer. If the last fed headline is now at 3, then 2, 1 and 0 are fed; at 0
    // nothing is; if it is not found, the whole list is.
    const int nFirst = k >= 0 ? k - 1 : pList->GetCount() - 1;
    for (int i = nFirst; i >= 0; --i) {
        NewsHeadline record;
        if (!pList->GetHeadline(i, &record))
            continue;
        m_lastFed = record;
        const CNewsHeadlineEntry entry = CNewsHeadlineEntry::FromRecord(record);
        PushHead(m_queue, entry);
        PushHead(m_recent, entry);
    }
}

void CNewsHeadlineQueue::Refill(const CNewsList* pList)
{
    if (!m_queue.empty())
        return;
    if (pList == NULL || pList->GetCount() == 0) {
        // Without a list to read from, the recent headlines are shown again.
        m_queue = m_recent;
        return;
    }
    const int nCount = pList->GetCount();
    for (int i = (nCount < kMaxEntries ? nCount : kMaxEntries) - 1; i >= 0; --i) {
        NewsHeadline record;
        // Bypasses m_recent and m_lastFed, so a refill does not affect what Feed treats as new.
        if (pList->GetHeadline(i, &record))
            m_queue.push_front(CNewsHeadlineEntry::FromRecord(record));
    }
}

BOOL CNewsHeadlineQueue::TakeNewest(CNewsHeadlineEntry& entry, const CNewsList* pList)
{
    Refill(pList);
    if (m_queue.empty())
        return FALSE;
    entry = m_queue.front();
    m_queue.pop_front();
    return TRUE;
}

BOOL CNewsHeadlineQueue::TakeOldest(CNewsHeadlineEntry& entry, const CNewsList* pList)
{
    Refill(pList);
    if (m_queue.empty())
        return FALSE;
    entry = m_queue.back();
    m_queue.pop_back();
    return TRUE;
}

CNewsHeadlineEntry CNewsHeadlineQueue::GetQueuedAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= (int)m_queue.size())
        return CNewsHeadlineEntry();
    // Index 0 is the oldest waiting entry, at the back, whereas GetRecentAt counts from the
    // newest.
    return m_queue[m_queue.size() - 1 - (size_t)nIndex];
}

CNewsHeadlineEntry CNewsHeadlineQueue::GetRecentAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= (int)m_recent.size())
        return CNewsHeadlineEntry();
    return m_recent[(size_t)nIndex];
}
