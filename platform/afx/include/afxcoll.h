/*
 * Gives the typed arrays, lists and maps their names by deriving them from CArrayBase, CListBase
 * and CMapBase, which hold the data and the algorithms. What is added here is run-time class
 * information, Serialize for some of the classes, and overloads that take plain text where the
 * elements are CString. String-keyed maps go through CMapStringBase, where a key travels as
 * LPCTSTR and becomes a CString only when an association is created. The CObject containers keep
 * bare pointers: removing an element or destroying the container does not delete the object.
 */
#pragma once
// Classic collections: arrays, lists and maps of bytes, words, pointers, objects and strings.
// Arrays grow like CArray; lists and maps hand out POSITIONs; maps hash as MFC does and
// iterate bucket by bucket, most recently added first within a bucket.
#include "afxbase.h"
#include "afxstr.h"
#include "afxobj.h"
#include "afxexcept.h"
#include "afxarch.h"
#include "afxcoll_.h"

/////////////////////////////////////////////////////////////////////////////
// Arrays

class CByteArray : public afxcoll_detail::CArrayBase<BYTE, BYTE>
{
    DECLARE_SERIAL(CByteArray)
public:
    CByteArray() {}
    void Serialize(CArchive& ar) override;
};

class CWordArray : public afxcoll_detail::CArrayBase<WORD, WORD>
{
    DECLARE_SERIAL(CWordArray)
public:
    CWordArray() {}
    void Serialize(CArchive& ar) override;
};

class CDWordArray : public afxcoll_detail::CArrayBase<DWORD, DWORD>
{
    DECLARE_SERIAL(CDWordArray)
public:
    CDWordArray() {}
    void Serialize(CArchive& ar) override;
};

// Has run-time class information but, unlike the byte, word and double word arrays, declares no
// Serialize.
class CUIntArray : public afxcoll_detail::CArrayBase<UINT, UINT>
{
    DECLARE_DYNAMIC(CUIntArray)
public:
    CUIntArray() {}
};

class CPtrArray : public afxcoll_detail::CArrayBase<void*, void*>
{
    DECLARE_DYNAMIC(CPtrArray)
public:
    CPtrArray() {}
};

// Serialises its objects with their classes (ar << pObject).
class CObArray : public afxcoll_detail::CArrayBase<CObject*, CObject*>
{
    DECLARE_SERIAL(CObArray)
public:
    CObArray() {}
    void Serialize(CArchive& ar) override;
};

// The base methods take const CString&, those added here take LPCTSTR. The using lines are needed
// because a method declared in a derived class hides the base methods of the same name.
class CStringArray : public afxcoll_detail::CArrayBase<CString, const CString&>
{
    DECLARE_SERIAL(CStringArray)
    typedef afxcoll_detail::CArrayBase<CString, const CString&> CArrayBody;

public:
    typedef CString BASE_TYPE;
    typedef LPCTSTR BASE_ARG_TYPE;

    CStringArray() {}

    using CArrayBody::SetAt;
    void SetAt(INT_PTR nIndex, LPCTSTR newElement) { m_pData[CheckIndex(nIndex)] = newElement; }
    using CArrayBody::SetAtGrow;
    void SetAtGrow(INT_PTR nIndex, LPCTSTR newElement);
    using CArrayBody::Add;
    INT_PTR Add(LPCTSTR newElement)
    {
        // The size before growing is the index that the new element gets.
        INT_PTR nIndex = m_nSize;
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }
    using CArrayBody::InsertAt;
    void InsertAt(INT_PTR nIndex, LPCTSTR newElement, INT_PTR nCount = 1)
    {
        // The text becomes a CString before the array changes, so a pointer into one of the
        // array's own strings still gives the right text once the elements have moved.
        CArrayBody::InsertAt(nIndex, CString(newElement), nCount);
    }

    void Serialize(CArchive& ar) override;
};

/////////////////////////////////////////////////////////////////////////////
// Lists

class CPtrList : public afxcoll_detail::CListBase<void*, void*>
{
    DECLARE_DYNAMIC(CPtrList)
public:
    // CListBase replaces a block size of zero or less by 10.
    explicit CPtrList(INT_PTR nBlockSize = 10) : afxcoll_detail::CListBase<void*, void*>(nBlockSize) {}
};

class CObList : public afxcoll_detail::CListBase<CObject*, CObject*>
{
    DECLARE_SERIAL(CObList)
public:
    explicit CObList(INT_PTR nBlockSize = 10) : afxcoll_detail::CListBase<CObject*, CObject*>(nBlockSize) {}
    void Serialize(CArchive& ar) override;
};

class CStringList : public afxcoll_detail::CListBase<CString, const CString&>
{
    DECLARE_SERIAL(CStringList)
    typedef afxcoll_detail::CListBase<CString, const CString&> CListBody;

public:
    typedef CString BASE_TYPE;
    typedef LPCTSTR BASE_ARG_TYPE;

    explicit CStringList(INT_PTR nBlockSize = 10) : CListBody(nBlockSize) {}

    using CListBody::AddHead;
    POSITION AddHead(LPCTSTR newElement)
    {
        // LinkNode returns a node whose string is already constructed and empty, so the text can
        // be assigned to it without a temporary CString.
        CNode* pNode = LinkNode(NULL, m_pNodeHead);
        pNode->data = newElement;
        return (POSITION)pNode;
    }
    using CListBody::AddTail;
    POSITION AddTail(LPCTSTR newElement)
    {
        CNode* pNode = LinkNode(m_pNodeTail, NULL);
        pNode->data = newElement;
        return (POSITION)pNode;
    }
    using CListBody::SetAt;
    // A NULL position throws through CheckNode.
    void SetAt(POSITION pos, LPCTSTR newElement) { CheckNode((CNode*)pos)->data = newElement; }
    using CListBody::InsertBefore;
    POSITION InsertBefore(POSITION position, LPCTSTR newElement)
    {
        // With a NULL position the base method adds at the head.
        return CListBody::InsertBefore(position, CString(newElement));
    }
    using CListBody::InsertAfter;
    POSITION InsertAfter(POSITION position, LPCTSTR newElement)
    {
        // With a NULL position the base method adds at the tail.
        return CListBody::InsertAfter(position, CString(newElement));
    }
    using CListBody::Find;
    POSITION Find(LPCTSTR searchValue, POSITION startAfter = NULL) const;

    void Serialize(CArchive& ar) override;
};

/////////////////////////////////////////////////////////////////////////////
// Maps

namespace afxcoll_detail {
// Dropping the low four bits gives 16 neighbouring keys the same hash: 0 to 15 give 0, 16 to 31
// give 1. They share a bucket, and Equal tells them apart there.
struct CWordKeyTraits
{
    static UINT Hash(WORD key) { return ((UINT)key) >> 4; }
    static BOOL Equal(const WORD& storedKey, WORD key) { return storedKey == key; }
};
struct CPtrKeyTraits
{
    // The shift is done at pointer width and only then cut to UINT, so on 64-bit builds the four
    // bits above the low 32 still count.
    static UINT Hash(void* key) { return (UINT)(((UINT_PTR)key) >> 4); }
    static BOOL Equal(void* const& storedKey, void* key) { return storedKey == key; }
};
struct CStringKeyTraits
{
    // Hashing the text and not the address keeps Hash in step with Equal: the same text in two
    // different buffers finds the same association. Upper and lower case differ in both.
    static UINT Hash(LPCTSTR key) { return HashKey<LPCSTR>(key); }
    static BOOL Equal(const CString& storedKey, LPCTSTR key) { return storedKey == key; }
};

// String-keyed maps: LookupKey gives the map's own copy of a key.
template <class VALUE, class ARG_VALUE>
class CMapStringBase : public CMapBase<CString, LPCTSTR, VALUE, ARG_VALUE, CStringKeyTraits>
{
public:
    explicit CMapStringBase(INT_PTR nBlockSize)
        : CMapBase<CString, LPCTSTR, VALUE, ARG_VALUE, CStringKeyTraits>(nBlockSize)
    {
    }
    // On success rKey points into the stored CString, so it is valid only while that association
    // stays in the map. When the key is missing, rKey is left as it was.
    BOOL LookupKey(LPCTSTR key, LPCTSTR& rKey) const
    {
        UINT nHashBucket, nHashValue;
        // The base class depends on the template arguments, so its members are found only through
        // this->.
        auto* pAssoc = this->GetAssocAt(key, nHashBucket, nHashValue);
        if (pAssoc == NULL)
            return FALSE;
        rKey = (LPCTSTR)pAssoc->key;
        return TRUE;
    }
    // This is the full hash; GetAssocAt takes it modulo the table size to get the bucket.
    UINT HashKey(LPCTSTR key) const { return CStringKeyTraits::Hash(key); }
};
} // namespace afxcoll_detail

class CMapWordToPtr : public afxcoll_detail::CMapBase<WORD, WORD, void*, void*, afxcoll_detail::CWordKeyTraits>
{
    DECLARE_DYNAMIC(CMapWordToPtr)
public:
    explicit CMapWordToPtr(INT_PTR nBlockSize = 10) : CMapBase(nBlockSize) {}
    UINT HashKey(WORD key) const { return afxcoll_detail::CWordKeyTraits::Hash(key); }
};

class CMapWordToOb
    : public afxcoll_detail::CMapBase<WORD, WORD, CObject*, CObject*, afxcoll_detail::CWordKeyTraits>
{
    DECLARE_SERIAL(CMapWordToOb)
public:
    explicit CMapWordToOb(INT_PTR nBlockSize = 10) : CMapBase(nBlockSize) {}
    UINT HashKey(WORD key) const { return afxcoll_detail::CWordKeyTraits::Hash(key); }
    void Serialize(CArchive& ar) override;
};

// Keys are hashed and compared as addresses; what they point to is not read.
class CMapPtrToWord : public afxcoll_detail::CMapBase<void*, void*, WORD, WORD, afxcoll_detail::CPtrKeyTraits>
{
    DECLARE_DYNAMIC(CMapPtrToWord)
public:
    explicit CMapPtrToWord(INT_PTR nBlockSize = 10) : CMapBase(nBlockSize) {}
    UINT HashKey(void* key) const { return afxcoll_detail::CPtrKeyTraits::Hash(key); }
};

class CMapPtrToPtr : public afxcoll_detail::CMapBase<void*, void*, void*, void*, afxcoll_detail::CPtrKeyTraits>
{
    DECLARE_DYNAMIC(CMapPtrToPtr)
public:
    explicit CMapPtrToPtr(INT_PTR nBlockSize = 10) : CMapBase(nBlockSize) {}
    UINT HashKey(void* key) const { return afxcoll_detail::CPtrKeyTraits::Hash(key); }
    // The value of a key, or NULL
    void* GetValueAt(void* key) const
    {
        UINT nHashBucket, nHashValue;
        CAssoc* pAssoc = GetAssocAt(key, nHashBucket, nHashValue);
        // A key stored with a NULL value gives NULL as well; Lookup and PLookup tell that case
        // from a missing key.
        return pAssoc != NULL ? pAssoc->value : NULL;
    }
};

class CMapStringToPtr : public afxcoll_detail::CMapStringBase<void*, void*>
{
    DECLARE_DYNAMIC(CMapStringToPtr)
public:
    explicit CMapStringToPtr(INT_PTR nBlockSize = 10) : CMapStringBase(nBlockSize) {}
};

class CMapStringToOb : public afxcoll_detail::CMapStringBase<CObject*, CObject*>
{
    DECLARE_SERIAL(CMapStringToOb)
public:
    explicit CMapStringToOb(INT_PTR nBlockSize = 10) : CMapStringBase(nBlockSize) {}
    void Serialize(CArchive& ar) override;
};

// Values come in as LPCTSTR and are kept as CString, so the map does not depend on the caller's
// buffer after SetAt.
class CMapStringToString : public afxcoll_detail::CMapStringBase<CString, LPCTSTR>
{
    DECLARE_SERIAL(CMapStringToString)
public:
    explicit CMapStringToString(INT_PTR nBlockSize = 10) : CMapStringBase(nBlockSize) {}
    void Serialize(CArchive& ar) override;
};
