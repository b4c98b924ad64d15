#include "NewsHeadlineQueue.h"

void CNewsHeadlineQueue::Add(const CNewsHeadline& headline)
{
    for (std::list<CNewsHeadline>* pList : {&m_history, &m_pending}) {
        if (pList->size() >= kMaxHeadlines)
            pList->pop_back();
        pList->push_front(headline);
    }
}

void CNewsHeadlineQueue::Add(INewsHeadlineSource* pSource)
{
    if (pSource == NULL)
        return;
    const int n = pSource->GetHeadlineCount();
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

void CNewsHeadlineQueue::Reset()
{
    m_pending.clear();
    m_history.clear();
}

BOOL CNewsHeadlineQueue::NextHeadline(CNewsHeadline& headline, INewsHeadlineSource* pCurrent)
{
    if (m_pending.empty()) {
        Add(pCurrent);
        if (m_pending.empty())
            m_pending = m_history;
    }
    if (m_pending.empty())
        return FALSE;
    headline = m_pending.front();
    m_pending.pop_front();
    return TRUE;
}
