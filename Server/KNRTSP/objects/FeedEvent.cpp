/*
 * Keeps event records on the heap in two lists of the same shape, one for symbol events and one
 * for news. Add creates a record the list owns and returns it for the caller to complete; it stays
 * valid until RemoveAll or the list's destructor deletes it.
 */
#include "objects/FeedEvent.h"

#include <string.h>

RTEvent::RTEvent()
    : nKind(0), nExch(0), nValue(0), nCount(0), bPulled(0), nStart(0), nTotal(0)
{
    // Cleared one by one, because a memset over the whole struct would overwrite the CString
    // members.
    memset(nTickID, 0, sizeof(nTickID));
    memset(nIndex, 0, sizeof(nIndex));
    memset(summary, 0, sizeof(summary));
}

RTEvent* CRTEventList::Add(int kind)
{
    RTEvent* ev = new RTEvent;
    ev->nKind = kind;
    m_events.Add(ev);
    return ev;
}

RTEvent* CRTEventList::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return (RTEvent*)m_events[index];
}

void CRTEventList::RemoveAll()
{
    for (INT_PTR i = 0; i < m_events.GetSize(); ++i)
        delete (RTEvent*)m_events[i];
    // The array drops only its pointers, so the records had to be deleted first.
    m_events.RemoveAll();
}

RTNewsEvent* CRTNewsEventList::Add(int kind, LPCTSTR code, LPCTSTR date, int value1, int value2)
{
    RTNewsEvent* ev = new RTNewsEvent;
    ev->nKind = kind;
    ev->strCode = code;
    ev->strDate = date;
    ev->nValue1 = value1;
    ev->nValue2 = value2;
    m_events.Add(ev);
    return ev;
}

RTNewsEvent* CRTNewsEventList::GetAt(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return (RTNewsEvent*)m_events[index];
}

void CRTNewsEventList::RemoveAll()
{
    for (INT_PTR i = 0; i < m_events.GetSize(); ++i)
        delete (RTNewsEvent*)m_events[i];
    m_events.RemoveAll();
}
