// The classic lists: run-time classes and serialisation.
#include "afxcoll.h"

// Registers the run-time classes of three lists and stores or loads two of them as a count
// followed by the elements from head to tail. Loading adds at the tail, so the order survives, and
// whatever the list already holds stays in front.
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_SERIAL(CStringList, CObject, 0)

void CObList::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
    {
        ar.WriteCount((DWORD_PTR)m_nCount);
        for (CNode* pNode = m_pNodeHead; pNode != NULL; pNode = pNode->pNext)
            ar << pNode->data;
    }
    else
    {
        DWORD_PTR nNewCount = ar.ReadCount();
        while (nNewCount--)
        {
            CObject* pNewData = NULL;
            ar >> pNewData;
            AddTail(pNewData);
        }
    }
}

POSITION CStringList::Find(LPCTSTR searchValue, POSITION startAfter) const
{
    // The search resumes after startAfter, not on it, so passing back the last result finds the
    // next duplicate; NULL starts at the head.
    CNode* pNode = (startAfter == NULL) ? m_pNodeHead : ((CNode*)startAfter)->pNext;
    for (; pNode != NULL; pNode = pNode->pNext)
    {
        if (pNode->data == searchValue)
            return (POSITION)pNode;
    }
    return NULL;
}

void CStringList::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
    {
        ar.WriteCount((DWORD_PTR)m_nCount);
        for (CNode* pNode = m_pNodeHead; pNode != NULL; pNode = pNode->pNext)
            ar << pNode->data;
    }
    else
    {
        DWORD_PTR nNewCount = ar.ReadCount();
        while (nNewCount--)
        {
            CNode* pNode = LinkNode(m_pNodeTail, NULL);
            ar >> pNode->data;
        }
    }
}
