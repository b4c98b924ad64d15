// The classic maps: run-time classes and serialisation (bucket order, key then value).
#include "afxcoll.h"

// Gives the map classes their run-time type information and lets three of them be stored in an
// archive. Storing writes the pair count and then each key followed by its value; loading reads in
// the same order and inserts through SetAt, so both branches must change together.
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)

void CMapWordToOb::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
    {
        // The count comes first because nothing marks the end of the pairs.
        ar.WriteCount((DWORD_PTR)m_nCount);
        for (const CPair* pPair = PGetFirstAssoc(); pPair != NULL; pPair = PGetNextAssoc(pPair))
        {
            ar << pPair->key;
            ar << pPair->value;
        }
    }
    else
    {
        DWORD_PTR nNewCount = ar.ReadCount();
        // A count of 2 is tested as 2, 1 and 0, giving two passes; an empty map gives none. The
        // map is not emptied first, so loaded pairs join the present ones and an equal key takes
        // the loaded value.
        while (nNewCount--)
        {
            WORD wKey = 0;
            CObject* pValue = NULL;
            ar >> wKey;
            ar >> pValue;
            SetAt(wKey, pValue);
        }
    }
}

void CMapStringToOb::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
    {
        ar.WriteCount((DWORD_PTR)m_nCount);
        for (const CPair* pPair = PGetFirstAssoc(); pPair != NULL; pPair = PGetNextAssoc(pPair))
        {
            ar << pPair->key;
            ar << pPair->value;
        }
    }
    else
    {
        DWORD_PTR nNewCount = ar.ReadCount();
        // One string serves for all keys; each read replaces its previous text.
        CString strKey;
        while (nNewCount--)
        {
            CObject* pValue = NULL;
            ar >> strKey;
            ar >> pValue;
            SetAt(strKey, pValue);
        }
    }
}

void CMapStringToString::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
    {
        ar.WriteCount((DWORD_PTR)m_nCount);
        for (const CPair* pPair = PGetFirstAssoc(); pPair != NULL; pPair = PGetNextAssoc(pPair))
        {
            ar << pPair->key;
            ar << pPair->value;
        }
    }
    else
    {
        DWORD_PTR nNewCount = ar.ReadCount();
        CString strKey, strValue;
        while (nNewCount--)
        {
            ar >> strKey;
            ar >> strValue;
            SetAt(strKey, strValue);
        }
    }
}
