/*
 * Queues headlines from a source, from the highest index down so that index 0 is added last, and
 * refills from the current source when none is pending.
 */
#include "NewsHeadlineQueue.h"

void CNewsHeadlineQueue::Add(INewsHeadlineSource* pSource)
{
    if (pSource == NULL)
        return;
    const int n = pSource->GetHeadlineCount();
    // Only the first kMaxHeadlines indexes are used.
    for (int i = (n < kMaxHeadlines ? n : kMaxHeadlines) - 1; i >= 0; --i) {
        CNewsHeadline headline;
        if (pSource->GetHeadline(i, headline))
            Add(headline);
    }
}

void CNewsHeadlineQueue::Reload(INewsHeadlineSource* pSource)
{
    Reset();
    Add(pSource);
}

BOOL CNewsHeadlineQueue::NextHeadline(CNewsHeadline& headline, INewsHeadlineSource* pCurrent)
{
    if (GetPendingCount() == 0)
        Add(pCurrent);
    return TakeNext(headline);
}
