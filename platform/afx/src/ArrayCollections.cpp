// The classic arrays: run-time classes and serialisation.
#include "afxcoll.h"

IMPLEMENT_SERIAL(CByteArray, CObject, 0)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_DYNAMIC(CUIntArray, CObject)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)

namespace {
// Count, then the elements as raw little-endian values.
template <class ARRAY> void SerializeRawArray(ARRAY& array, CArchive& ar)
{
    typedef typename ARRAY::BASE_TYPE TYPE;
    if (ar.IsStoring())
    {
        ar.WriteCount((DWORD_PTR)array.GetSize());
        afxcoll_detail::WriteBytes(ar, array.GetData(), (size_t)array.GetSize() * sizeof(TYPE));
    }
    else
    {
        afxcoll_detail::LoadArray(array, ar.ReadCount(), [&ar](TYPE* pElements, INT_PTR nCount) {
            afxcoll_detail::ReadBytes(ar, pElements, (size_t)nCount * sizeof(TYPE));
        });
    }
}

// Count, then each element through the archive's own operators (objects, strings).
template <class ARRAY> void SerializeEachElement(ARRAY& array, CArchive& ar)
{
    typedef typename ARRAY::BASE_TYPE TYPE;
    if (ar.IsStoring())
    {
        ar.WriteCount((DWORD_PTR)array.GetSize());
        for (INT_PTR i = 0; i < array.GetSize(); i++)
            ar << array.GetData()[i];
    }
    else
    {
        afxcoll_detail::LoadArray(array, ar.ReadCount(), [&ar](TYPE* pElements, INT_PTR nCount) {
            for (INT_PTR i = 0; i < nCount; i++)
                ar >> pElements[i];
        });
    }
}
} // namespace

void CByteArray::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeRawArray(*this, ar);
}

void CWordArray::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeRawArray(*this, ar);
}

void CDWordArray::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeRawArray(*this, ar);
}

void CObArray::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeEachElement(*this, ar);
}

void CStringArray::SetAtGrow(INT_PTR nIndex, LPCTSTR newElement)
{
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    if (nIndex >= m_nSize)
    {
        // the text may be one of our strings; growing moves the strings but not their text
        SetSize(nIndex + 1, -1);
    }
    m_pData[nIndex] = newElement;
}

void CStringArray::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    SerializeEachElement(*this, ar);
}
