// The classic maps: run-time classes and serialisation (bucket order, key then value).
#include "afxcoll.h"

// Registers the run-time classes of the maps and stores or loads three of them through one shared
// template, which gets its key and value types from each Serialize. Both directions must keep the
// same order: count, then key before value.
IMPLEMENT_DYNAMIC(CMapWordToPtr, CObject)
IMPLEMENT_SERIAL(CMapWordToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapPtrToWord, CObject)
IMPLEMENT_DYNAMIC(CMapPtrToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_SERIAL(CMapStringToString, CObject, 0)

namespace {
// Count, then key and value of every association in bucket order; loading adds them back.
template <class TMap, class TKey, class TValue>
void SerializeAssocs(TMap& map, CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteCount((DWORD_PTR)map.GetCount());
        for (auto pPair = map.PGetFirstAssoc(); pPair != NULL; pPair = map.PGetNextAssoc(pPair))
        {
            ar << pPair->key;
            ar << pPair->value;
        }
    }
    else
    {
        DWORD_PTR nNewCount = ar.ReadCount();
        while (nNewCount--)
        {
            TKey key = TKey();
            TValue value = TValue();
            ar >> key;
            ar >> value;
            // SetAt replaces the value of a key that exists, so loading into a filled map merges
            // with it, and a repeated key keeps its last value.
            map.SetAt(key, value);
        }
    }
}
}

void CMapWordToOb::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeAssocs<CMapWordToOb, WORD, CObject*>(*this, ar);
}

void CMapStringToOb::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeAssocs<CMapStringToOb, CString, CObject*>(*this, ar);
}

void CMapStringToString::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeAssocs<CMapStringToString, CString, CString>(*this, ar);
}
