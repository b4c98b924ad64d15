/*
 * Hands out pending records from the front, returning 0 and leaving rec untouched when empty.
 */
#include "TSMarqueeQueue.h"

CTSMarqueeQueue::CTSMarqueeQueue() : m_nCapacity(10), m_pSource(NULL)
{
}

CTSMarqueeQueue::~CTSMarqueeQueue()
{
}

int CTSMarqueeQueue::TakeNewest(CTSMarqueeRec& rec)
{
    if (m_pending.empty())
        return 0;
    rec = m_pending.front();
    m_pending.pop_front();
    return 1;
}
