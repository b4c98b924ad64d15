/*
 * Adds archiving and typed access to collections whose storage code lives in afxcoll_detail and in
 * the classic collections. CArray, CList and CMap store a count followed by their elements through
 * SerializeElements, and load in the same order, so the two branches of a Serialize must change
 * together. The CTypedPtr wrappers hold no data of their own: their methods cast pointers and
 * forward to BASE_CLASS, so a typed collection and its base see the same elements.
 */
#pragma once
// Collection templates: CArray, CList, CMap and the typed pointer collections over the
// classic collections (CTypedPtrArray, CTypedPtrList, CTypedPtrMap).
#include "afx.h"
#include "afxcoll_.h"
#include "afxcoll.h"

/////////////////////////////////////////////////////////////////////////////
// CArray<TYPE, ARG_TYPE>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public afxcoll_detail::CArrayBase<TYPE, ARG_TYPE>
{
public:
    CArray() {}
    void Serialize(CArchive& ar) override;
};

// Elements are contiguous, so storing passes the whole buffer to SerializeElements in one call.
// Loading gives LoadArray the count and a callback that fills a block; the callback uses the
// pointer and count it is handed, not the array's own members.
template <class TYPE, class ARG_TYPE> void CArray<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
    {
        // The base class depends on the template arguments, so its members are found only through
        // this->.
        ar.WriteCount((DWORD_PTR)this->m_nSize);
        SerializeElements<TYPE>(ar, this->m_pData, this->m_nSize);
    }
    else
    {
        afxcoll_detail::LoadArray(*this, ar.ReadCount(),
                                  [&ar](TYPE* pElements, INT_PTR nCount) { SerializeElements<TYPE>(ar, pElements, nCount); });
    }
}

/////////////////////////////////////////////////////////////////////////////
// CList<TYPE, ARG_TYPE>

template <class TYPE, class ARG_TYPE = const TYPE&>
class CList : public afxcoll_detail::CListBase<TYPE, ARG_TYPE>
{
public:
    explicit CList(INT_PTR nBlockSize = 10) : afxcoll_detail::CListBase<TYPE, ARG_TYPE>(nBlockSize) {}
    void Serialize(CArchive& ar) override;
};

// Nodes are not contiguous, so elements go through SerializeElements one at a time, head to tail.
// Loading appends after whatever the list already holds, since nothing empties it first.
template <class TYPE, class ARG_TYPE> void CList<TYPE, ARG_TYPE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
    {
        ar.WriteCount((DWORD_PTR)this->m_nCount);
        for (auto* pNode = this->m_pNodeHead; pNode != NULL; pNode = pNode->pNext)
            SerializeElements<TYPE>(ar, std::addressof(pNode->data), 1);
    }
    else
    {
        DWORD_PTR nNewCount = ar.ReadCount();
        // The test uses the value before the decrement: a count of 3 gives three passes and 0
        // gives none. The unsigned wrap after the final test is not used.
        while (nNewCount--)
        {
            // Linking behind the current tail keeps the archive order. The node is linked before
            // its element is read, so a read that throws leaves that node in the list.
            auto* pNode = this->LinkNode(this->m_pNodeTail, NULL);
            SerializeElements<TYPE>(ar, std::addressof(pNode->data), 1);
        }
    }
}

/////////////////////////////////////////////////////////////////////////////
// CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>: hashed with HashKey<ARG_KEY>, keys compared with
// CompareElements.

namespace afxcoll_detail {
// Supplies CMapBase with its hash and comparison. Keys that CompareElements treats as equal must
// get the same HashKey value, or a lookup searches the wrong chain.
template <class KEY, class ARG_KEY> struct CMapTemplateTraits
{
    static UINT Hash(ARG_KEY key) { return HashKey<ARG_KEY>(key); }
    // The two pointers may have different types: with KEY = CString and ARG_KEY = LPCTSTR,
    // CompareElements receives a const CString* and an LPCTSTR*. std::addressof gives the real
    // address even if a key type overloads operator&.
    static BOOL Equal(const KEY& storedKey, ARG_KEY key)
    {
        return CompareElements(std::addressof(storedKey), std::addressof(key));
    }
};
} // namespace afxcoll_detail

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap
    : public afxcoll_detail::CMapBase<KEY, ARG_KEY, VALUE, ARG_VALUE, afxcoll_detail::CMapTemplateTraits<KEY, ARG_KEY>>
{
public:
    explicit CMap(INT_PTR nBlockSize = 10)
        : afxcoll_detail::CMapBase<KEY, ARG_KEY, VALUE, ARG_VALUE, afxcoll_detail::CMapTemplateTraits<KEY, ARG_KEY>>(
              nBlockSize)
    {
    }
    void Serialize(CArchive& ar) override;
};

// Pairs are written as key, then value, in the order the map walks them. Loading inserts each pair
// by key, so bucket positions are not part of the format, and entries already in the map stay.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
void CMap<KEY, ARG_KEY, VALUE, ARG_VALUE>::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring())
    {
        ar.WriteCount((DWORD_PTR)this->m_nCount);
        for (auto* pPair = this->PGetFirstAssoc(); pPair != NULL; pPair = this->PGetNextAssoc(pPair))
        {
            // SerializeElements takes a non-const pointer because the same function also loads.
            // This branch is storing, so the element function must leave the key unchanged; a
            // changed key would no longer match its hash chain.
            SerializeElements<KEY>(ar, const_cast<KEY*>(std::addressof(pPair->key)), 1);
            SerializeElements<VALUE>(ar, std::addressof(pPair->value), 1);
        }
    }
    else
    {
        DWORD_PTR nNewCount = ar.ReadCount();
        while (nNewCount--)
        {
            // KEY() and VALUE() start numbers and pointers at zero, and require both types to be
            // default constructible.
            KEY newKey = KEY();
            VALUE newValue = VALUE();
            SerializeElements<KEY>(ar, std::addressof(newKey), 1);
            SerializeElements<VALUE>(ar, std::addressof(newValue), 1);
            this->SetAt(newKey, newValue);
        }
    }
}

/////////////////////////////////////////////////////////////////////////////
// Typed pointer collections: a classic pointer collection (CPtrArray, CObArray, CPtrList,
// CObList, CMapXxxToPtr/Ob) whose elements are handed out as TYPE.

template <class BASE_CLASS, class TYPE> class CTypedPtrArray : public BASE_CLASS
{
public:
    TYPE GetAt(INT_PTR nIndex) const { return (TYPE)BASE_CLASS::GetAt(nIndex); }
    // The cast reinterprets the stored pointer slot itself, so assigning through the result
    // changes the array. TYPE must be a pointer of the same size as the base element, and no
    // address adjustment is made for a base class at a non-zero offset.
    TYPE& ElementAt(INT_PTR nIndex) { return (TYPE&)BASE_CLASS::ElementAt(nIndex); }
    void SetAt(INT_PTR nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }

    void SetAtGrow(INT_PTR nIndex, TYPE newElement) { BASE_CLASS::SetAtGrow(nIndex, newElement); }
    INT_PTR Add(TYPE newElement) { return BASE_CLASS::Add(newElement); }
    // The parameter is the same instantiation, so appending an array of another TYPE does not
    // compile although both share BASE_CLASS.
    INT_PTR Append(const CTypedPtrArray<BASE_CLASS, TYPE>& src) { return BASE_CLASS::Append(src); }
    void Copy(const CTypedPtrArray<BASE_CLASS, TYPE>& src) { BASE_CLASS::Copy(src); }

    void InsertAt(INT_PTR nIndex, TYPE newElement, INT_PTR nCount = 1)
    {
        BASE_CLASS::InsertAt(nIndex, newElement, nCount);
    }
    void InsertAt(INT_PTR nStartIndex, CTypedPtrArray<BASE_CLASS, TYPE>* pNewArray)
    {
        BASE_CLASS::InsertAt(nStartIndex, pNewArray);
    }

    // The const form returns a copy of the pointer, so a const array cannot have its slots
    // replaced; the form below returns the slot itself.
    TYPE operator[](INT_PTR nIndex) const { return (TYPE)BASE_CLASS::operator[](nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return (TYPE&)BASE_CLASS::operator[](nIndex); }
};

template <class BASE_CLASS, class TYPE> class CTypedPtrList : public BASE_CLASS
{
public:
    explicit CTypedPtrList(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    TYPE& GetHead() { return (TYPE&)BASE_CLASS::GetHead(); }
    TYPE GetHead() const { return (TYPE)BASE_CLASS::GetHead(); }
    TYPE& GetTail() { return (TYPE&)BASE_CLASS::GetTail(); }
    TYPE GetTail() const { return (TYPE)BASE_CLASS::GetTail(); }
    TYPE RemoveHead() { return (TYPE)BASE_CLASS::RemoveHead(); }
    TYPE RemoveTail() { return (TYPE)BASE_CLASS::RemoveTail(); }

    // A member named AddHead hides the overloads of that name in the base, so the element form and
    // the list form are both wrapped.
    POSITION AddHead(TYPE newElement) { return BASE_CLASS::AddHead(newElement); }
    POSITION AddTail(TYPE newElement) { return BASE_CLASS::AddTail(newElement); }
    void AddHead(CTypedPtrList<BASE_CLASS, TYPE>* pNewList) { BASE_CLASS::AddHead(pNewList); }
    void AddTail(CTypedPtrList<BASE_CLASS, TYPE>* pNewList) { BASE_CLASS::AddTail(pNewList); }

    TYPE& GetNext(POSITION& rPosition) { return (TYPE&)BASE_CLASS::GetNext(rPosition); }
    TYPE GetNext(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetNext(rPosition); }
    TYPE& GetPrev(POSITION& rPosition) { return (TYPE&)BASE_CLASS::GetPrev(rPosition); }
    TYPE GetPrev(POSITION& rPosition) const { return (TYPE)BASE_CLASS::GetPrev(rPosition); }
    TYPE& GetAt(POSITION position) { return (TYPE&)BASE_CLASS::GetAt(position); }
    TYPE GetAt(POSITION position) const { return (TYPE)BASE_CLASS::GetAt(position); }
    void SetAt(POSITION pos, TYPE newElement) { BASE_CLASS::SetAt(pos, newElement); }
};

template <class BASE_CLASS, class KEY, class VALUE> class CTypedPtrMap : public BASE_CLASS
{
public:
    explicit CTypedPtrMap(INT_PTR nBlockSize = 10) : BASE_CLASS(nBlockSize) {}

    // The caller's variable is passed on as a BASE_VALUE&, so the base writes straight into it.
    // VALUE must therefore have the size and representation of BASE_VALUE.
    BOOL Lookup(typename BASE_CLASS::BASE_ARG_KEY key, VALUE& rValue) const
    {
        return BASE_CLASS::Lookup(key, (typename BASE_CLASS::BASE_VALUE&)rValue);
    }
    VALUE& operator[](typename BASE_CLASS::BASE_ARG_KEY key) { return (VALUE&)BASE_CLASS::operator[](key); }
    void SetAt(KEY key, VALUE newValue) { BASE_CLASS::SetAt(key, newValue); }
    BOOL RemoveKey(KEY key) { return BASE_CLASS::RemoveKey(key); }
    // Both outputs are reinterpreted as the base types, so KEY needs the same layout as BASE_KEY
    // and VALUE the same layout as BASE_VALUE.
    void GetNextAssoc(POSITION& rPosition, KEY& rKey, VALUE& rValue) const
    {
        BASE_CLASS::GetNextAssoc(rPosition, (typename BASE_CLASS::BASE_KEY&)rKey,
                                 (typename BASE_CLASS::BASE_VALUE&)rValue);
    }
};
