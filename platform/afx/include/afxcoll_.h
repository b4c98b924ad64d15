/*
 * Implements growable arrays, linked lists and hash maps as templates, on top of free helper
 * functions that construct, destroy, copy, compare, hash and serialise elements. Arrays keep their
 * elements in one block that moves when it grows, so pointers into it do not last. Lists and maps
 * take nodes from CPlex blocks and recycle them through a free list, so a node stays put until it
 * is removed. Throughout, raw memory and constructed elements are kept apart: a slot is
 * constructed before it is assigned and destroyed before its memory is reused.
 */
#pragma once
// Shared machinery of the collection classes (afxcoll.h, afxtempl.h): POSITION, the element
// helpers (ConstructElements, CompareElements, HashKey, SerializeElements ...) and the
// array, list and map bodies that CArray/CList/CMap and the classic collections derive from.
#include "afxbase.h"
#include "afxstr.h"
#include "afxobj.h"
#include "afxexcept.h"
#include "afxarch.h"
#include "afxplex_.h"
#include <algorithm>
#include <new>
#include <string.h>
#include <stdint.h>
#include <memory>
#include <type_traits>
#include <utility>

// Iteration handle of lists and maps.
struct __POSITION
{
};
// The struct is empty because a position is really a CNode or CAssoc pointer in disguise; the
// collections cast it back. NULL means that there is no further element.
typedef __POSITION* POSITION;
// Marks a map iteration that has not begun yet. It has to differ from NULL, which means finished,
// and is never dereferenced: GetNextAssoc swaps it for the first association.
#define BEFORE_START_POSITION ((POSITION)-1L)

/////////////////////////////////////////////////////////////////////////////
// Element helpers.  The collections construct elements in place and destroy them with
// explicit destructor calls; specialise these for a type that needs other handling.

// New elements start zero-filled, then are constructed (so CArray<int> grows with zeros).
template <class TYPE> inline void AFXAPI ConstructElements(TYPE* pElements, INT_PTR nCount)
{
    // Without this test a negative count would turn into a huge byte count in the cast to size_t
    // below.
    if (nCount <= 0)
        return;
    memset((void*)pElements, 0, (size_t)nCount * sizeof(TYPE));
    for (; nCount--; pElements++)
        ::new ((void*)pElements) TYPE();
}

template <class TYPE> inline void AFXAPI DestructElements(TYPE* pElements, INT_PTR nCount)
{
    // Zero and negative counts do nothing, and the memory itself is not released here.
    for (; nCount > 0; nCount--, pElements++)
        pElements->~TYPE();
}

// Assigns and does not construct, so the destination elements must already exist. It runs upwards,
// so with overlapping ranges the destination must lie below the source.
template <class TYPE> inline void AFXAPI CopyElements(TYPE* pDest, const TYPE* pSrc, INT_PTR nCount)
{
    for (; nCount > 0; nCount--)
        *pDest++ = *pSrc++;
}

// Diagnostic dump of elements: nothing by default.
template <class TYPE> inline void AFXAPI DumpElements(CDumpContext& dc, const TYPE* pElements, INT_PTR nCount)
{
    (void)dc;
    (void)pElements;
    (void)nCount;
}

// CListBase::Find decides equality through this function, so specialising it changes what a list
// search matches.
template <class TYPE, class ARG_TYPE>
inline BOOL AFXAPI CompareElements(const TYPE* pElement1, const ARG_TYPE* pElement2)
{
    return (*pElement1 == *pElement2) ? TRUE : FALSE;
}

// Identity hash: integers and pointers, shifted to skip the alignment bits.
template <class ARG_KEY> inline UINT AFXAPI HashKey(ARG_KEY key)
{
    // An address 0x1230 hashes to 0x123. Small integers crowd together: 0 to 15 all give 0.
    return (UINT)(((DWORD_PTR)key) >> 4);
}

// Strings: nHash = nHash * 33 + ch over the (signed) characters, as MFC.
template <> inline UINT AFXAPI HashKey<LPCSTR>(LPCSTR key)
{
    // For "ab" the hash is 97 after the first character and 97 * 33 + 98 = 3299 after the second.
    // A byte of 0x80 or more is negative as a signed char, so it lowers the hash; overflow just
    // wraps. NULL and an empty string both give 0.
    UINT nHash = 0;
    if (key != NULL)
    {
        while (*key)
            nHash = (nHash << 5) + nHash + (UINT)(int)(signed char)*key++;
    }
    return nHash;
}
// Without this specialisation a writable buffer would take the general template and be hashed by
// its address.
template <> inline UINT AFXAPI HashKey<LPSTR>(LPSTR key)
{
    return HashKey<LPCSTR>(key);
}
template <> inline UINT AFXAPI HashKey<LPCWSTR>(LPCWSTR key)
{
    // Same formula as for narrow strings, with each character added unsigned; plain ASCII text
    // therefore hashes alike in both forms.
    UINT nHash = 0;
    if (key != NULL)
    {
        while (*key)
            nHash = (nHash << 5) + nHash + (UINT)*key++;
    }
    return nHash;
}
// Hashes the text, so a CString and a plain string of the same content get the same value.
template <> inline UINT AFXAPI HashKey<const CString&>(const CString& key)
{
    return HashKey<LPCSTR>((LPCSTR)key);
}
template <> inline UINT AFXAPI HashKey<CString>(CString key)
{
    return HashKey<LPCSTR>((LPCSTR)key);
}
template <> inline UINT AFXAPI HashKey<__int64>(__int64 key)
{
    // The general template would lose the upper bits of the key, so both halves are hashed and
    // combined. For 0x0000003000000020 the low half gives 2, the high half gives 3, and 2 ^ 3 is
    // 1.
    return HashKey<DWORD>((DWORD)(key & 0xffffffffUL)) ^ HashKey<DWORD>((DWORD)((unsigned __int64)key >> 32));
}
template <> inline UINT AFXAPI HashKey<unsigned __int64>(unsigned __int64 key)
{
    return HashKey<DWORD>((DWORD)(key & 0xffffffffUL)) ^ HashKey<DWORD>((DWORD)(key >> 32));
}

namespace afxcoll_detail {

// Raw storage of the arrays; a failed allocation is a CMemoryException.
inline void* Allocate(size_t nBytes)
{
    // The nothrow form returns NULL on failure in place of std::bad_alloc, so callers see only the
    // MFC exception.
    void* p = ::operator new(nBytes, std::nothrow);
    if (p == NULL)
        AfxThrowMemoryException();
    return p;
}
// NULL is accepted, as operator delete ignores it; the array code relies on this for arrays
// without storage.
inline void Free(void* p)
{
    ::operator delete(p);
}

// Archive I/O of raw bytes in pieces that fit CArchive's UINT counts.
inline void WriteBytes(CArchive& ar, const void* pData, size_t nBytes)
{
    const BYTE* p = static_cast<const BYTE*>(pData);
    while (nBytes > 0)
    {
        // A piece is at most 0x40000000 bytes (1 GiB), so 2.5 GiB go out as 1, 1 and 0.5 GiB. The
        // comparison is made in size_t, before the cast could cut the count.
        UINT nChunk = (UINT)std::min<size_t>(nBytes, 0x40000000);
        ar.Write(p, nChunk);
        p += nChunk;
        nBytes -= nChunk;
    }
}
inline void ReadBytes(CArchive& ar, void* pData, size_t nBytes)
{
    BYTE* p = static_cast<BYTE*>(pData);
    while (nBytes > 0)
    {
        UINT nChunk = (UINT)std::min<size_t>(nBytes, 0x40000000);
        // A short read means that the archive has ended. The pieces read before it stay in the
        // caller's buffer.
        if (ar.Read(p, nChunk) != nChunk)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        p += nChunk;
        nBytes -= nChunk;
    }
}

// The default answer, used when the specialisation below does not fit the type.
template <class T, class = void> struct IsArchivable : std::false_type
{
};
// Chosen only if both ar << const T and ar >> T compile; a type that can be stored but not loaded
// does not count as archivable.
template <class T>
struct IsArchivable<T, std::void_t<decltype(std::declval<CArchive&>() << std::declval<const T&>()),
                                   decltype(std::declval<CArchive&>() >> std::declval<T&>())>> : std::true_type
{
};

// Moves nCount constructed elements to uninitialised storage and ends the originals.
// Types that can neither be moved nor copied are moved bitwise, as MFC does for all types.
template <class TYPE> inline void Relocate(TYPE* pDest, TYPE* pSrc, INT_PTR nCount, bool bBackward)
{
    // The same source and destination must leave early, or the loops below would construct an
    // element on top of itself and then destroy it.
    if (nCount <= 0 || pDest == pSrc)
        return;
    // A type that has only a copy constructor also counts as move constructible and takes the
    // loops below, where std::move ends in a copy.
    if constexpr (std::is_trivially_copyable<TYPE>::value || !std::is_move_constructible<TYPE>::value)
    {
        // memmove copes with overlap in both directions, so bBackward does not matter here.
        memmove((void*)pDest, (const void*)pSrc, (size_t)nCount * sizeof(TYPE));
    }
    else if (bBackward)
    {
        // For a destination above the source. Moving elements 2 to 4 up by one goes 4 to 5, 3 to
        // 4, 2 to 3, so each target slot is either raw memory or has just been vacated.
        for (INT_PTR i = nCount - 1; i >= 0; i--)
        {
            ::new ((void*)(pDest + i)) TYPE(std::move(pSrc[i]));
            pSrc[i].~TYPE();
        }
    }
    else
    {
        // For a destination below the source, or in another block; lower slots are vacated before
        // they are needed.
        for (INT_PTR i = 0; i < nCount; i++)
        {
            ::new ((void*)(pDest + i)) TYPE(std::move(pSrc[i]));
            pSrc[i].~TYPE();
        }
    }
}

// Loads nCount elements into an array, growing it step by step so that a damaged count
// ends at the end of the archive instead of in one huge allocation.
template <class ARRAY, class LOAD> void LoadArray(ARRAY& array, DWORD_PTR nCount, LOAD loadElements)
{
    // The count comes in unsigned, and a value above INTPTR_MAX would turn negative in the signed
    // sizes used below.
    if (nCount > (DWORD_PTR)INTPTR_MAX)
        AfxThrowArchiveException(CArchiveException::badIndex);
    INT_PTR nTotal = (INT_PTR)nCount;
    INT_PTR nDone = 0;
    // A count of 0 empties the array here and the loop does not run. Elements already present
    // within the new size are kept and handed to the loader to be overwritten.
    array.SetSize(std::min<INT_PTR>(nTotal, 0x10000));
    while (nDone < nTotal)
    {
        // The step is as large as what is already loaded, so the array at most doubles, and only
        // after the previous part was really read. For 200000 elements the steps are 65536, 65536
        // and 68928.
        INT_PTR nStep = std::min<INT_PTR>(nTotal - nDone, std::max<INT_PTR>(nDone, 0x10000));
        if (array.GetSize() < nDone + nStep)
            array.SetSize(nDone + nStep);
        // GetData is called anew on each pass because SetSize may have moved the block.
        loadElements(array.GetData() + nDone, nStep);
        nDone += nStep;
    }
}

} // namespace afxcoll_detail

// Default serialisation of elements: bytes for plain data, operator<< / >> of CArchive for
// other types that have them (CString ...).  Specialise for other element types.
template <class TYPE> void AFXAPI SerializeElementsInsertExtract(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    // One function serves both directions; when loading, the elements must already be constructed,
    // since >> assigns to them.
    if (ar.IsStoring())
    {
        for (; nCount > 0; nCount--, pElements++)
            ar << *pElements;
    }
    else
    {
        for (; nCount > 0; nCount--, pElements++)
            ar >> *pElements;
    }
}

template <class TYPE> void AFXAPI SerializeElements(CArchive& ar, TYPE* pElements, INT_PTR nCount)
{
    if (nCount <= 0)
        return;
    // The bytes go out just as they lie in memory, padding included, so the stored form depends on
    // the layout of TYPE in the build.
    if constexpr (std::is_trivially_copyable<TYPE>::value)
    {
        if (ar.IsStoring())
            afxcoll_detail::WriteBytes(ar, pElements, (size_t)nCount * sizeof(TYPE));
        else
            afxcoll_detail::ReadBytes(ar, (void*)pElements, (size_t)nCount * sizeof(TYPE));
    }
    else if constexpr (afxcoll_detail::IsArchivable<TYPE>::value)
    {
        SerializeElementsInsertExtract(ar, pElements, nCount);
    }
    else
    {
        (void)ar;
        (void)pElements;
        // Code for such a type still compiles; the exception comes only when there are elements to
        // serialise, as a zero count has returned above.
        AfxThrowNotSupportedException();
    }
}

namespace afxcoll_detail {

/////////////////////////////////////////////////////////////////////////////
// Array body: a growable block of constructed elements.

template <class TYPE, class ARG_TYPE> class CArrayBase : public CObject
{
public:
    typedef TYPE BASE_TYPE;
    typedef ARG_TYPE BASE_ARG_TYPE;

    // No memory is taken until the first element is needed.
    CArrayBase() : m_pData(NULL), m_nSize(0), m_nMaxSize(0), m_nGrowBy(0) {}
    ~CArrayBase() override
    {
        DestructElements<TYPE>(m_pData, m_nSize);
        Free(m_pData);
    }

    // Attributes
    INT_PTR GetSize() const { return m_nSize; }
    INT_PTR GetCount() const { return m_nSize; }
    BOOL IsEmpty() const { return m_nSize == 0; }
    // An empty array gives -1.
    INT_PTR GetUpperBound() const { return m_nSize - 1; }
    void SetSize(INT_PTR nNewSize, INT_PTR nGrowBy = -1);

    // Operations
    void FreeExtra();
    // Passing -1 keeps the grow amount that was set earlier.
    void RemoveAll() { SetSize(0, -1); }

    // Element access (an index out of range throws CInvalidArgException)
    const TYPE& GetAt(INT_PTR nIndex) const { return m_pData[CheckIndex(nIndex)]; }
    TYPE& GetAt(INT_PTR nIndex) { return m_pData[CheckIndex(nIndex)]; }
    void SetAt(INT_PTR nIndex, ARG_TYPE newElement) { m_pData[CheckIndex(nIndex)] = newElement; }
    const TYPE& ElementAt(INT_PTR nIndex) const { return m_pData[CheckIndex(nIndex)]; }
    TYPE& ElementAt(INT_PTR nIndex) { return m_pData[CheckIndex(nIndex)]; }
    // NULL when there is no storage, as before the first growth or after SetSize(0). Any call that
    // grows or shrinks the storage makes the pointer stale.
    const TYPE* GetData() const { return m_pData; }
    TYPE* GetData() { return m_pData; }
    const TYPE& operator[](INT_PTR nIndex) const { return GetAt(nIndex); }
    TYPE& operator[](INT_PTR nIndex) { return ElementAt(nIndex); }

    // Growing
    void SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement);
    // The new element's index is the size before the call; SetAtGrow then raises the size by one.
    INT_PTR Add(ARG_TYPE newElement)
    {
        INT_PTR nIndex = m_nSize;
        SetAtGrow(nIndex, newElement);
        return nIndex;
    }
    INT_PTR Append(const CArrayBase& src);
    void Copy(const CArrayBase& src);

    // Moving elements
    void InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount = 1);
    void RemoveAt(INT_PTR nIndex, INT_PTR nCount = 1);
    void InsertAt(INT_PTR nStartIndex, const CArrayBase* pNewArray);

protected:
    // Slots 0 to m_nSize - 1 are constructed, those from m_nSize to m_nMaxSize - 1 are raw memory.
    // Every method has to restore this, because the destructor destroys exactly m_nSize elements.
    TYPE* m_pData;      // the elements
    INT_PTR m_nSize;    // number of elements (upper bound + 1)
    INT_PTR m_nMaxSize; // allocated elements
    INT_PTR m_nGrowBy;  // grow amount (0: chosen from the size)

    // Returns the index so that it can stand inside the subscript. An index equal to the size is
    // refused too.
    INT_PTR CheckIndex(INT_PTR nIndex) const
    {
        if (nIndex < 0 || nIndex >= m_nSize)
            AfxThrowInvalidArgException();
        return nIndex;
    }
    // True when p points into the elements (an argument that would move with them)
    bool RefersInto(const void* p) const
    {
        // The addresses are compared as integers because ordering pointers to unrelated objects is
        // not defined in C++. The end is exclusive.
        uintptr_t u = reinterpret_cast<uintptr_t>(p);
        uintptr_t uFirst = reinterpret_cast<uintptr_t>(m_pData);
        return m_pData != NULL && u >= uFirst && u < uFirst + (uintptr_t)m_nSize * sizeof(TYPE);
    }
    // Makes room for nNewSize elements without constructing them
    void GrowStorage(INT_PTR nNewSize);
};

// Leaves m_nSize alone: the caller constructs the new slots and then counts them. It never shrinks
// the storage.
template <class TYPE, class ARG_TYPE> void CArrayBase<TYPE, ARG_TYPE>::GrowStorage(INT_PTR nNewSize)
{
    if (nNewSize <= m_nMaxSize)
        return;
    // The largest count whose size in bytes still fits both size_t and ptrdiff_t, so the
    // multiplication below cannot overflow.
    const INT_PTR nMaxElements = (INT_PTR)(std::min<size_t>(PTRDIFF_MAX, SIZE_MAX) / sizeof(TYPE));
    if (nNewSize > nMaxElements)
        AfxThrowMemoryException();

    INT_PTR nNewMax;
    if (m_pData == NULL)
    {
        // The first block is exactly as large as asked, unless the grow amount is larger.
        nNewMax = std::max(nNewSize, m_nGrowBy);
    }
    else
    {
        INT_PTR nGrowBy = m_nGrowBy;
        if (nGrowBy == 0)
        {
            // about an eighth of the size, at least 4 and at most 1024 elements
            nGrowBy = std::min<INT_PTR>(1024, std::max<INT_PTR>(4, m_nSize / 8));
        }
        // With 100 elements in a full block of 100, the amount is 12, so adding one allocates 112;
        // with 20 it is 4, giving 24. A request beyond that step, such as 500, gets exactly its
        // own size.
        nNewMax = (nNewSize < m_nMaxSize + nGrowBy) ? m_nMaxSize + nGrowBy : nNewSize;
    }
    // The extra room may pass the limit, the requested size cannot, so the cut still leaves enough
    // space.
    nNewMax = std::min(nNewMax, nMaxElements);

    // Allocation comes before any change, so if it fails the array still has its old elements.
    TYPE* pNewData = static_cast<TYPE*>(Allocate((size_t)nNewMax * sizeof(TYPE)));
    Relocate(pNewData, m_pData, m_nSize, false);
    Free(m_pData);
    m_pData = pNewData;
    m_nMaxSize = nNewMax;
}

// Growing constructs the new elements, shrinking destroys the surplus but keeps the block, and
// zero gives the block back as well.
template <class TYPE, class ARG_TYPE> void CArrayBase<TYPE, ARG_TYPE>::SetSize(INT_PTR nNewSize, INT_PTR nGrowBy)
{
    if (nNewSize < 0)
        AfxThrowInvalidArgException();
    // A negative value, the default, means that the current grow amount stays.
    if (nGrowBy >= 0)
        m_nGrowBy = nGrowBy;

    if (nNewSize == 0)
    {
        // The members are reset before the elements are destroyed, so an element destructor that
        // looks at this array finds it empty and not half destroyed.
        TYPE* pData = m_pData;
        INT_PTR nSize = m_nSize;
        m_pData = NULL;
        m_nSize = m_nMaxSize = 0;
        DestructElements<TYPE>(pData, nSize);
        Free(pData);
    }
    else if (nNewSize <= m_nSize)
    {
        INT_PTR nOldSize = m_nSize;
        // The size drops first for the same reason: elements being destroyed are no longer
        // counted.
        m_nSize = nNewSize;
        DestructElements<TYPE>(m_pData + nNewSize, nOldSize - nNewSize);
    }
    else
    {
        GrowStorage(nNewSize);
        // The new elements are counted only after they have been constructed.
        ConstructElements<TYPE>(m_pData + m_nSize, nNewSize - m_nSize);
        m_nSize = nNewSize;
    }
}

// Moves the elements to a block of exactly their number, so pointers into the array become stale.
// An array with storage but no elements ends up with none.
template <class TYPE, class ARG_TYPE> void CArrayBase<TYPE, ARG_TYPE>::FreeExtra()
{
    if (m_nSize == m_nMaxSize)
        return;
    TYPE* pNewData = NULL;
    if (m_nSize != 0)
    {
        pNewData = static_cast<TYPE*>(Allocate((size_t)m_nSize * sizeof(TYPE)));
        Relocate(pNewData, m_pData, m_nSize, false);
    }
    Free(m_pData);
    m_pData = pNewData;
    m_nMaxSize = m_nSize;
}

// Sets an element and grows the array when the index lies past the end. With 3 elements, index 5
// makes the size 6: slots 3 and 4 hold default elements and slot 5 the new one.
template <class TYPE, class ARG_TYPE>
void CArrayBase<TYPE, ARG_TYPE>::SetAtGrow(INT_PTR nIndex, ARG_TYPE newElement)
{
    if (nIndex < 0)
        AfxThrowInvalidArgException();
    if (nIndex >= m_nSize)
    {
        // Arguments passed by value are already copies, so only references need the test.
        if constexpr (std::is_reference<ARG_TYPE>::value)
        {
            // the element may be one of ours, which growing would move
            if (RefersInto(std::addressof(newElement)))
            {
                // The copy must be made before SetSize, which may free the block that newElement
                // refers to.
                TYPE copy(newElement);
                SetSize(nIndex + 1, -1);
                m_pData[nIndex] = std::move(copy);
                return;
            }
        }
        SetSize(nIndex + 1, -1);
    }
    m_pData[nIndex] = newElement;
}

template <class TYPE, class ARG_TYPE> INT_PTR CArrayBase<TYPE, ARG_TYPE>::Append(const CArrayBase& src)
{
    // The old size is returned: it is the index of the first appended element.
    INT_PTR nOldSize = m_nSize;
    INT_PTR nSrcSize = src.m_nSize; // src may be this array
    if (nSrcSize > 0)
    {
        SetSize(m_nSize + nSrcSize);
        // src.m_pData is read after SetSize, so appending an array to itself copies from the new
        // block. [1, 2] grows to four slots, and slots 0 and 1 are copied to 2 and 3.
        CopyElements<TYPE>(m_pData + nOldSize, src.m_pData, nSrcSize);
    }
    return nOldSize;
}

template <class TYPE, class ARG_TYPE> void CArrayBase<TYPE, ARG_TYPE>::Copy(const CArrayBase& src)
{
    if (this == &src)
        return;
    // The elements present are reused and assigned to; an empty source frees the storage.
    SetSize(src.m_nSize);
    CopyElements<TYPE>(m_pData, src.m_pData, src.m_nSize);
}

template <class TYPE, class ARG_TYPE>
void CArrayBase<TYPE, ARG_TYPE>::InsertAt(INT_PTR nIndex, ARG_TYPE newElement, INT_PTR nCount)
{
    // A count of 0 is an error here, while RemoveAt accepts it.
    if (nIndex < 0 || nCount <= 0)
        AfxThrowInvalidArgException();
    if constexpr (std::is_reference<ARG_TYPE>::value)
    {
        if (RefersInto(std::addressof(newElement)))
        {
            TYPE copy(newElement);
            // The copy lies outside the array, so the nested call passes the test above and does
            // the work.
            InsertAt(nIndex, copy, nCount);
            return;
        }
    }
    if (nIndex >= m_nSize)
    {
        // past the end: the array grows up to the new elements
        if (nCount > INTPTR_MAX - nIndex)
            AfxThrowMemoryException();
        // With 2 elements, inserting two at index 4 makes the size 6; slots 2 and 3 hold default
        // elements.
        SetSize(nIndex + nCount, -1);
    }
    else
    {
        if (nCount > INTPTR_MAX - m_nSize)
            AfxThrowMemoryException();
        // Only raw room is needed, because the tail is moved into it by construction. Inserting x
        // twice at index 1 of [a, b, c] moves b and c to slots 3 and 4 and gives [a, x, x, b, c].
        GrowStorage(m_nSize + nCount);
        // shift the tail up and construct the gap
        Relocate(m_pData + nIndex + nCount, m_pData + nIndex, m_nSize - nIndex, true);
        // Relocate leaves raw memory in the gap, and the assignments at the end need constructed
        // elements.
        ConstructElements<TYPE>(m_pData + nIndex, nCount);
        m_nSize += nCount;
    }
    for (INT_PTR i = 0; i < nCount; i++)
        m_pData[nIndex + i] = newElement;
}

template <class TYPE, class ARG_TYPE> void CArrayBase<TYPE, ARG_TYPE>::RemoveAt(INT_PTR nIndex, INT_PTR nCount)
{
    // The count is checked by subtraction, as nIndex + nCount could overflow. An index equal to
    // the size is allowed, but only with a count of 0.
    if (nIndex < 0 || nCount < 0 || nIndex > m_nSize || nCount > m_nSize - nIndex)
        AfxThrowInvalidArgException();
    if (nCount == 0)
        return;
    INT_PTR nMoveCount = m_nSize - (nIndex + nCount);
    // Destroying comes first because Relocate constructs into these slots. Removing two at index 1
    // of [a, b, c, d, e] moves d and e to slots 1 and 2 and leaves a size of 3; the block is kept.
    DestructElements<TYPE>(m_pData + nIndex, nCount);
    Relocate(m_pData + nIndex, m_pData + nIndex + nCount, nMoveCount, false);
    m_nSize -= nCount;
}

template <class TYPE, class ARG_TYPE>
void CArrayBase<TYPE, ARG_TYPE>::InsertAt(INT_PTR nStartIndex, const CArrayBase* pNewArray)
{
    if (pNewArray == NULL || nStartIndex < 0)
        AfxThrowInvalidArgException();
    INT_PTR nNew = pNewArray->GetSize();
    // An empty source changes nothing, even when nStartIndex lies past the end.
    if (nNew == 0)
        return;
    if (pNewArray == this)
    {
        // Opening the gap would move the elements being read, so an array inserted into itself is
        // copied first.
        CArrayBase copy;
        copy.Copy(*this);
        InsertAt(nStartIndex, &copy);
        return;
    }
    // Opens the whole gap in one step, filled with the first element; the loop then overwrites the
    // rest from index 1.
    InsertAt(nStartIndex, pNewArray->m_pData[0], nNew);
    for (INT_PTR i = 1; i < nNew; i++)
        m_pData[nStartIndex + i] = pNewArray->m_pData[i];
}

/////////////////////////////////////////////////////////////////////////////
// List body: a doubly linked list whose nodes come from blocks of nBlockSize nodes.

template <class TYPE, class ARG_TYPE> class CListBase : public CObject
{
protected:
    // A node in use has constructed data. A free node has raw data, and its pNext links the free
    // list.
    struct CNode
    {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    typedef TYPE BASE_TYPE;
    typedef ARG_TYPE BASE_ARG_TYPE;

    explicit CListBase(INT_PTR nBlockSize = 10)
        : m_pNodeHead(NULL), m_pNodeTail(NULL), m_nCount(0), m_pNodeFree(NULL), m_pBlocks(NULL),
          m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10)
    {
    }
    ~CListBase() override { RemoveAll(); }

    // Count
    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // Head and tail (of an empty list: CInvalidArgException)
    TYPE& GetHead() { return CheckNode(m_pNodeHead)->data; }
    const TYPE& GetHead() const { return CheckNode(m_pNodeHead)->data; }
    TYPE& GetTail() { return CheckNode(m_pNodeTail)->data; }
    const TYPE& GetTail() const { return CheckNode(m_pNodeTail)->data; }
    TYPE RemoveHead();
    TYPE RemoveTail();
    POSITION AddHead(ARG_TYPE newElement);
    POSITION AddTail(ARG_TYPE newElement);
    // The elements of another list, in their order
    void AddHead(const CListBase* pNewList);
    void AddTail(const CListBase* pNewList);
    void RemoveAll();

    // Iteration: GetNext/GetPrev return the element at rPosition and move rPosition on
    POSITION GetHeadPosition() const { return (POSITION)m_pNodeHead; }
    POSITION GetTailPosition() const { return (POSITION)m_pNodeTail; }
    // The position moves on while the reference still belongs to the element just passed. After
    // the tail the position is NULL, and a further call throws.
    TYPE& GetNext(POSITION& rPosition)
    {
        CNode* pNode = CheckNode((CNode*)rPosition);
        rPosition = (POSITION)pNode->pNext;
        return pNode->data;
    }
    const TYPE& GetNext(POSITION& rPosition) const
    {
        CNode* pNode = CheckNode((CNode*)rPosition);
        rPosition = (POSITION)pNode->pNext;
        return pNode->data;
    }
    TYPE& GetPrev(POSITION& rPosition)
    {
        CNode* pNode = CheckNode((CNode*)rPosition);
        rPosition = (POSITION)pNode->pPrev;
        return pNode->data;
    }
    const TYPE& GetPrev(POSITION& rPosition) const
    {
        CNode* pNode = CheckNode((CNode*)rPosition);
        rPosition = (POSITION)pNode->pPrev;
        return pNode->data;
    }

    // Access and modification at a position
    TYPE& GetAt(POSITION position) { return CheckNode((CNode*)position)->data; }
    const TYPE& GetAt(POSITION position) const { return CheckNode((CNode*)position)->data; }
    // Replaces the value in the existing node, so positions stay valid.
    void SetAt(POSITION pos, ARG_TYPE newElement) { CheckNode((CNode*)pos)->data = newElement; }
    void RemoveAt(POSITION position);
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement);
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement);

    // Searching
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = NULL) const;
    POSITION FindIndex(INT_PTR nIndex) const;

protected:
    // Both ends are NULL when the list is empty; the head has no pPrev and the tail no pNext.
    CNode* m_pNodeHead;
    CNode* m_pNodeTail;
    INT_PTR m_nCount;
    // Unused nodes of the blocks in m_pBlocks, ready for NewNode.
    CNode* m_pNodeFree;
    // Owns the memory of all nodes, used and free; blocks are released together and not one at a
    // time.
    CPlex* m_pBlocks;
    INT_PTR m_nBlockSize;

    // Only NULL is noticed. A position passed in must come from this list, and its node must still
    // be linked.
    static CNode* CheckNode(CNode* pNode)
    {
        if (pNode == NULL)
            AfxThrowInvalidArgException();
        return pNode;
    }
    CNode* NewNode(CNode* pPrev, CNode* pNext);
    void FreeNode(CNode* pNode);
    // Links a new node between pPrev and pNext (either may be NULL at the ends)
    CNode* LinkNode(CNode* pPrev, CNode* pNext)
    {
        // The new node counts as an element at once, with a default value that the callers then
        // overwrite.
        CNode* pNode = NewNode(pPrev, pNext);
        if (pPrev != NULL)
            pPrev->pNext = pNode;
        else
            m_pNodeHead = pNode;
        if (pNext != NULL)
            pNext->pPrev = pNode;
        else
            m_pNodeTail = pNode;
        return pNode;
    }
};

template <class TYPE, class ARG_TYPE>
typename CListBase<TYPE, ARG_TYPE>::CNode* CListBase<TYPE, ARG_TYPE>::NewNode(CNode* pPrev, CNode* pNext)
{
    if (m_pNodeFree == NULL)
    {
        // chain the nodes of a new block so that they are used in address order
        CPlex* pNewBlock = CPlex::Create(m_pBlocks, (UINT_PTR)m_nBlockSize, sizeof(CNode));
        // Starts at the last node and pushes downwards: with three nodes the order is 2, 1, 0, so
        // node 0 is handed out first.
        CNode* pNode = static_cast<CNode*>(pNewBlock->data()) + (m_nBlockSize - 1);
        for (INT_PTR i = m_nBlockSize - 1; i >= 0; i--, pNode--)
        {
            pNode->pNext = m_pNodeFree;
            m_pNodeFree = pNode;
        }
    }
    CNode* pNode = m_pNodeFree;
    m_pNodeFree = pNode->pNext;
    // Only data needs constructing; the two links are plain pointers set below.
    ConstructElements<TYPE>(std::addressof(pNode->data), 1);
    pNode->pPrev = pPrev;
    pNode->pNext = pNext;
    m_nCount++;
    return pNode;
}

template <class TYPE, class ARG_TYPE> void CListBase<TYPE, ARG_TYPE>::FreeNode(CNode* pNode)
{
    // The caller must have unlinked the node, because RemoveAll below walks from m_pNodeHead and
    // would destroy its data a second time.
    DestructElements<TYPE>(std::addressof(pNode->data), 1);
    pNode->pNext = m_pNodeFree;
    m_pNodeFree = pNode;
    m_nCount--;
    // the last element gone: give back all blocks
    if (m_nCount == 0)
        RemoveAll();
}

template <class TYPE, class ARG_TYPE> void CListBase<TYPE, ARG_TYPE>::RemoveAll()
{
    // The list already reads as empty while the element destructors run; the nodes are reached
    // through this local pointer.
    CNode* pNode = m_pNodeHead;
    m_pNodeHead = m_pNodeTail = NULL;
    m_nCount = 0;
    for (; pNode != NULL; pNode = pNode->pNext)
        DestructElements<TYPE>(std::addressof(pNode->data), 1);
    // The free nodes lie in the blocks about to be released, so the free list must be dropped with
    // them.
    m_pNodeFree = NULL;
    if (m_pBlocks != NULL)
        m_pBlocks->FreeDataChain();
    m_pBlocks = NULL;
}

template <class TYPE, class ARG_TYPE> POSITION CListBase<TYPE, ARG_TYPE>::AddHead(ARG_TYPE newElement)
{
    CNode* pNode = LinkNode(NULL, m_pNodeHead);
    // Nodes do not move, so newElement may refer to an element of this same list.
    pNode->data = newElement;
    return (POSITION)pNode;
}

template <class TYPE, class ARG_TYPE> POSITION CListBase<TYPE, ARG_TYPE>::AddTail(ARG_TYPE newElement)
{
    CNode* pNode = LinkNode(m_pNodeTail, NULL);
    pNode->data = newElement;
    return (POSITION)pNode;
}

template <class TYPE, class ARG_TYPE> void CListBase<TYPE, ARG_TYPE>::AddHead(const CListBase* pNewList)
{
    if (pNewList == NULL)
        AfxThrowInvalidArgException();
    // from its tail to its head, so that the order is kept (also when adding a list to itself)
    INT_PTR nCount = pNewList->m_nCount;
    // The loop ends by count and not at a NULL link, since adding a list to itself gives its old
    // head a previous node. [a, b] becomes [b, a, b] and then [a, b, a, b].
    CNode* pNode = pNewList->m_pNodeTail;
    for (; nCount > 0; nCount--)
    {
        CNode* pPrev = pNode->pPrev;
        AddHead(pNode->data);
        pNode = pPrev;
    }
}

template <class TYPE, class ARG_TYPE> void CListBase<TYPE, ARG_TYPE>::AddTail(const CListBase* pNewList)
{
    if (pNewList == NULL)
        AfxThrowInvalidArgException();
    // Taken before anything is added: when a list is added to itself, its end moves away with each
    // new node, and a walk up to NULL would not stop.
    INT_PTR nCount = pNewList->m_nCount;
    CNode* pNode = pNewList->m_pNodeHead;
    for (; nCount > 0; nCount--)
    {
        CNode* pNext = pNode->pNext;
        AddTail(pNode->data);
        pNode = pNext;
    }
}

template <class TYPE, class ARG_TYPE> TYPE CListBase<TYPE, ARG_TYPE>::RemoveHead()
{
    CNode* pOldNode = CheckNode(m_pNodeHead);
    // The value is moved out first, because RemoveAt destroys the data and may release the node's
    // block.
    TYPE returnValue(std::move(pOldNode->data));
    RemoveAt((POSITION)pOldNode);
    return returnValue;
}

template <class TYPE, class ARG_TYPE> TYPE CListBase<TYPE, ARG_TYPE>::RemoveTail()
{
    CNode* pOldNode = CheckNode(m_pNodeTail);
    TYPE returnValue(std::move(pOldNode->data));
    // The node is still linked with a moved-from value, which RemoveAt then destroys.
    RemoveAt((POSITION)pOldNode);
    return returnValue;
}

template <class TYPE, class ARG_TYPE> void CListBase<TYPE, ARG_TYPE>::RemoveAt(POSITION position)
{
    // The position is dead after this call, so a loop that removes elements has to fetch the next
    // position first.
    CNode* pOldNode = CheckNode((CNode*)position);
    // The ends have no neighbour to patch, so the head or tail pointer is changed. For the only
    // node both branches apply and both pointers become NULL.
    if (pOldNode == m_pNodeHead)
        m_pNodeHead = pOldNode->pNext;
    else
        pOldNode->pPrev->pNext = pOldNode->pNext;
    if (pOldNode == m_pNodeTail)
        m_pNodeTail = pOldNode->pPrev;
    else
        pOldNode->pNext->pPrev = pOldNode->pPrev;
    // Has to come last: it reuses pNext for the free list and releases all blocks if this was the
    // last node.
    FreeNode(pOldNode);
}

template <class TYPE, class ARG_TYPE>
POSITION CListBase<TYPE, ARG_TYPE>::InsertBefore(POSITION position, ARG_TYPE newElement)
{
    if (position == NULL)
        return AddHead(newElement);
    CNode* pOldNode = (CNode*)position;
    // When the old node is the head, its pPrev is NULL and LinkNode makes the new node the head.
    CNode* pNode = LinkNode(pOldNode->pPrev, pOldNode);
    pNode->data = newElement;
    return (POSITION)pNode;
}

template <class TYPE, class ARG_TYPE>
POSITION CListBase<TYPE, ARG_TYPE>::InsertAfter(POSITION position, ARG_TYPE newElement)
{
    if (position == NULL)
        return AddTail(newElement);
    CNode* pOldNode = (CNode*)position;
    // When the old node is the tail, its pNext is NULL and LinkNode makes the new node the tail.
    CNode* pNode = LinkNode(pOldNode, pOldNode->pNext);
    pNode->data = newElement;
    return (POSITION)pNode;
}

template <class TYPE, class ARG_TYPE>
POSITION CListBase<TYPE, ARG_TYPE>::Find(ARG_TYPE searchValue, POSITION startAfter) const
{
    // The search starts behind startAfter, so passing in the last result finds the next match and
    // does not return the same node again.
    CNode* pNode = (startAfter == NULL) ? m_pNodeHead : ((CNode*)startAfter)->pNext;
    for (; pNode != NULL; pNode = pNode->pNext)
    {
        if (CompareElements<TYPE>(std::addressof(pNode->data), std::addressof(searchValue)))
            return (POSITION)pNode;
    }
    return NULL;
}

template <class TYPE, class ARG_TYPE> POSITION CListBase<TYPE, ARG_TYPE>::FindIndex(INT_PTR nIndex) const
{
    // An index out of range gives NULL here and no exception, unlike the array access methods.
    if (nIndex < 0 || nIndex >= m_nCount)
        return NULL;
    CNode* pNode = m_pNodeHead;
    // Walks link by link from the head, so the cost grows with the index.
    while (nIndex-- > 0)
        pNode = pNode->pNext;
    return (POSITION)pNode;
}

/////////////////////////////////////////////////////////////////////////////
// Map body: a hash table of chained associations.  New associations go to the head of
// their bucket; iteration is bucket by bucket, each bucket from its head.  TRAITS gives
// Hash(ARG_KEY) and Equal(const KEY&, ARG_KEY).

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE, class TRAITS> class CMapBase : public CObject
{
public:
    typedef KEY BASE_KEY;
    typedef ARG_KEY BASE_ARG_KEY;
    typedef VALUE BASE_VALUE;
    typedef ARG_VALUE BASE_ARG_VALUE;

    class CPair
    {
    public:
        // Const because the bucket and the stored hash depend on it; a key changed in place could
        // no longer be found.
        const KEY key;
        VALUE value;

    protected:
        // Value-initialising makes a new number 0 and a new pointer NULL, which operator[] relies
        // on for missing keys.
        explicit CPair(ARG_KEY keyval) : key(keyval), value() {}
    };

protected:
    class CAssoc : public CPair
    {
        friend class CMapBase;
        CAssoc* pNext;
        // Kept so that lookups can skip most key comparisons, and so that rehashing and iteration
        // need not hash the key again.
        UINT nHashValue; // full hash of the key

    public:
        explicit CAssoc(ARG_KEY key) : CPair(key), pNext(NULL), nHashValue(0) {}
    };

public:
    // Starts with 17 buckets on paper only; the table is allocated when the first association is
    // added.
    explicit CMapBase(INT_PTR nBlockSize = 10)
        : m_pHashTable(NULL), m_nHashTableSize(17), m_nCount(0), m_pFreeList(NULL), m_pBlocks(NULL),
          m_nBlockSize(nBlockSize > 0 ? nBlockSize : 10)
    {
    }
    ~CMapBase() override { RemoveAll(); }

    INT_PTR GetCount() const { return m_nCount; }
    INT_PTR GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // rValue is not touched when the key is missing.
    BOOL Lookup(ARG_KEY key, VALUE& rValue) const
    {
        UINT nHashBucket, nHashValue;
        CAssoc* pAssoc = GetAssocAt(key, nHashBucket, nHashValue);
        if (pAssoc == NULL)
            return FALSE;
        rValue = pAssoc->value;
        return TRUE;
    }
    const CPair* PLookup(ARG_KEY key) const
    {
        UINT nHashBucket, nHashValue;
        return GetAssocAt(key, nHashBucket, nHashValue);
    }
    // Associations do not move, even on rehashing, so the pointer stays valid until the key is
    // removed or the map emptied. Only the value may be changed through it.
    CPair* PLookup(ARG_KEY key)
    {
        UINT nHashBucket, nHashValue;
        return GetAssocAt(key, nHashBucket, nHashValue);
    }

    // The value of a key, added (value-initialised) when missing
    VALUE& operator[](ARG_KEY key);
    // Adds the key when it is missing and overwrites the value when it is there.
    void SetAt(ARG_KEY key, ARG_VALUE newValue) { (*this)[key] = newValue; }
    BOOL RemoveKey(ARG_KEY key);
    void RemoveAll();

    // Iteration; the key just returned by GetNextAssoc may be removed
    POSITION GetStartPosition() const { return (m_nCount == 0) ? NULL : BEFORE_START_POSITION; }
    void GetNextAssoc(POSITION& rNextPosition, KEY& rKey, VALUE& rValue) const;
    const CPair* PGetFirstAssoc() const { return FirstAssoc(); }
    CPair* PGetFirstAssoc() { return FirstAssoc(); }
    // Reads the link and hash of pAssoc, so the next pair must be fetched before this one is
    // removed.
    const CPair* PGetNextAssoc(const CPair* pAssoc) const { return NextAssoc(static_cast<const CAssoc*>(pAssoc)); }
    CPair* PGetNextAssoc(const CPair* pAssoc) { return NextAssoc(static_cast<const CAssoc*>(pAssoc)); }

    UINT GetHashTableSize() const { return m_nHashTableSize; }
    // Sets the number of buckets (best a prime a little above the expected count)
    void InitHashTable(UINT nHashSize, BOOL bAllocNow = TRUE);

protected:
    // May be NULL while the map is empty; m_nHashTableSize then gives the size that it will have.
    CAssoc** m_pHashTable;
    UINT m_nHashTableSize;
    INT_PTR m_nCount;
    // The link of a free slot is stored in its first bytes, as no CAssoc is alive there.
    CAssoc* m_pFreeList;
    CPlex* m_pBlocks;
    INT_PTR m_nBlockSize;

    CAssoc* NewAssoc(ARG_KEY key);
    void FreeAssoc(CAssoc* pAssoc);
    CAssoc* GetAssocAt(ARG_KEY key, UINT& nHashBucket, UINT& nHashValue) const;
    CAssoc* FirstAssoc() const;
    CAssoc* NextAssoc(const CAssoc* pAssoc) const;
};

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE, class TRAITS>
void CMapBase<KEY, ARG_KEY, VALUE, ARG_VALUE, TRAITS>::InitHashTable(UINT nHashSize, BOOL bAllocNow)
{
    if (nHashSize == 0)
        AfxThrowInvalidArgException();
    if (m_nCount != 0)
    {
        // not meant for a filled map, but keep the associations: rehash them
        CAssoc** pNewTable = static_cast<CAssoc**>(Allocate(sizeof(CAssoc*) * nHashSize));
        memset(pNewTable, 0, sizeof(CAssoc*) * nHashSize);
        for (UINT nBucket = 0; nBucket < m_nHashTableSize; nBucket++)
        {
            CAssoc* pAssoc = m_pHashTable[nBucket];
            while (pAssoc != NULL)
            {
                CAssoc* pNext = pAssoc->pNext;
                // The stored hash gives the new bucket: hash 40 moves from bucket 6 of 17 to
                // bucket 9 of 31. Only links change, so pointers to pairs remain valid.
                UINT nNewBucket = pAssoc->nHashValue % nHashSize;
                pAssoc->pNext = pNewTable[nNewBucket];
                pNewTable[nNewBucket] = pAssoc;
                pAssoc = pNext;
            }
        }
        Free(m_pHashTable);
        m_pHashTable = pNewTable;
        m_nHashTableSize = nHashSize;
        return;
    }
    if (m_pHashTable != NULL)
    {
        Free(m_pHashTable);
        m_pHashTable = NULL;
    }
    // Without allocation only the size is recorded, and operator[] creates the table on the first
    // insertion.
    if (bAllocNow)
    {
        if (nHashSize > SIZE_MAX / sizeof(CAssoc*))
            AfxThrowMemoryException();
        m_pHashTable = static_cast<CAssoc**>(Allocate(sizeof(CAssoc*) * nHashSize));
        memset(m_pHashTable, 0, sizeof(CAssoc*) * nHashSize);
    }
    m_nHashTableSize = nHashSize;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE, class TRAITS>
void CMapBase<KEY, ARG_KEY, VALUE, ARG_VALUE, TRAITS>::RemoveAll()
{
    if (m_pHashTable != NULL)
    {
        for (UINT nBucket = 0; nBucket < m_nHashTableSize; nBucket++)
        {
            CAssoc* pAssoc = m_pHashTable[nBucket];
            while (pAssoc != NULL)
            {
                // Read before the destructor runs, after which the association's members may no
                // longer be used.
                CAssoc* pNext = pAssoc->pNext;
                pAssoc->CAssoc::~CAssoc();
                pAssoc = pNext;
            }
        }
        Free(m_pHashTable);
        m_pHashTable = NULL;
    }
    // m_nHashTableSize is kept, so a map that is filled again gets as many buckets as before.
    m_nCount = 0;
    m_pFreeList = NULL;
    if (m_pBlocks != NULL)
        m_pBlocks->FreeDataChain();
    m_pBlocks = NULL;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE, class TRAITS>
typename CMapBase<KEY, ARG_KEY, VALUE, ARG_VALUE, TRAITS>::CAssoc*
CMapBase<KEY, ARG_KEY, VALUE, ARG_VALUE, TRAITS>::NewAssoc(ARG_KEY key)
{
    if (m_pFreeList == NULL)
    {
        CPlex* pNewBlock = CPlex::Create(m_pBlocks, (UINT_PTR)m_nBlockSize, sizeof(CAssoc));
        // Chained from the last slot down, as in the list, so that slots are handed out in address
        // order.
        CAssoc* pAssoc = static_cast<CAssoc*>(pNewBlock->data()) + (m_nBlockSize - 1);
        for (INT_PTR i = m_nBlockSize - 1; i >= 0; i--, pAssoc--)
        {
            *reinterpret_cast<CAssoc**>(pAssoc) = m_pFreeList;
            m_pFreeList = pAssoc;
        }
    }
    CAssoc* pAssoc = m_pFreeList;
    // Constructing the association overwrites the first bytes of the slot, so the link must be
    // read before.
    CAssoc* pNextFree = *reinterpret_cast<CAssoc**>(pAssoc);
    ::new ((void*)pAssoc) CAssoc(key);
    m_pFreeList = pNextFree;
    m_nCount++;
    return pAssoc;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE, class TRAITS>
void CMapBase<KEY, ARG_KEY, VALUE, ARG_VALUE, TRAITS>::FreeAssoc(CAssoc* pAssoc)
{
    // The association must already be out of its bucket, since RemoveAll below walks the table.
    // Destroying it comes before the free link is written over its bytes.
    pAssoc->CAssoc::~CAssoc();
    *reinterpret_cast<CAssoc**>(pAssoc) = m_pFreeList;
    m_pFreeList = pAssoc;
    m_nCount--;
    // the last association gone: give back the table and all blocks
    if (m_nCount == 0)
        RemoveAll();
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE, class TRAITS>
typename CMapBase<KEY, ARG_KEY, VALUE, ARG_VALUE, TRAITS>::CAssoc*
CMapBase<KEY, ARG_KEY, VALUE, ARG_VALUE, TRAITS>::GetAssocAt(ARG_KEY key, UINT& nHashBucket, UINT& nHashValue) const
{
    // Both results are set even when nothing is found or no table exists, so that operator[] can
    // insert without hashing again. WORD key 0x0123 has hash 18, which is bucket 1 of 17.
    nHashValue = TRAITS::Hash(key);
    nHashBucket = nHashValue % m_nHashTableSize;
    if (m_pHashTable == NULL)
        return NULL;
    for (CAssoc* pAssoc = m_pHashTable[nHashBucket]; pAssoc != NULL; pAssoc = pAssoc->pNext)
    {
        // Different hashes mean different keys, so the key comparison runs only when the hashes
        // agree. Equal keys must therefore have equal hashes in TRAITS.
        if (pAssoc->nHashValue == nHashValue && TRAITS::Equal(pAssoc->key, key))
            return pAssoc;
    }
    return NULL;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE, class TRAITS>
VALUE& CMapBase<KEY, ARG_KEY, VALUE, ARG_VALUE, TRAITS>::operator[](ARG_KEY key)
{
    UINT nHashBucket, nHashValue;
    CAssoc* pAssoc = GetAssocAt(key, nHashBucket, nHashValue);
    if (pAssoc == NULL)
    {
        // The table is created with the size that nHashBucket was computed from, so that bucket
        // number still holds. Insertion does not enlarge the table later; more keys make longer
        // chains.
        if (m_pHashTable == NULL)
            InitHashTable(m_nHashTableSize);
        pAssoc = NewAssoc(key);
        pAssoc->nHashValue = nHashValue;
        pAssoc->pNext = m_pHashTable[nHashBucket];
        m_pHashTable[nHashBucket] = pAssoc;
    }
    return pAssoc->value;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE, class TRAITS>
BOOL CMapBase<KEY, ARG_KEY, VALUE, ARG_VALUE, TRAITS>::RemoveKey(ARG_KEY key)
{
    if (m_pHashTable == NULL)
        return FALSE;
    UINT nHashValue = TRAITS::Hash(key);
    // Points at the link that leads to the current association, be it the table slot or the pNext
    // before it, so removing the first one needs no special case.
    CAssoc** ppAssocPrev = &m_pHashTable[nHashValue % m_nHashTableSize];
    for (CAssoc* pAssoc = *ppAssocPrev; pAssoc != NULL; pAssoc = pAssoc->pNext)
    {
        if (pAssoc->nHashValue == nHashValue && TRAITS::Equal(pAssoc->key, key))
        {
            *ppAssocPrev = pAssoc->pNext;
            // This may release the whole table when the last key goes, so nothing reached through
            // it is used afterwards.
            FreeAssoc(pAssoc);
            return TRUE;
        }
        ppAssocPrev = &pAssoc->pNext;
    }
    return FALSE;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE, class TRAITS>
typename CMapBase<KEY, ARG_KEY, VALUE, ARG_VALUE, TRAITS>::CAssoc*
CMapBase<KEY, ARG_KEY, VALUE, ARG_VALUE, TRAITS>::FirstAssoc() const
{
    // An emptied map may still have a table, and the count saves a search through empty buckets.
    if (m_nCount == 0 || m_pHashTable == NULL)
        return NULL;
    for (UINT nBucket = 0; nBucket < m_nHashTableSize; nBucket++)
    {
        if (m_pHashTable[nBucket] != NULL)
            return m_pHashTable[nBucket];
    }
    return NULL;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE, class TRAITS>
typename CMapBase<KEY, ARG_KEY, VALUE, ARG_VALUE, TRAITS>::CAssoc*
CMapBase<KEY, ARG_KEY, VALUE, ARG_VALUE, TRAITS>::NextAssoc(const CAssoc* pAssoc) const
{
    if (pAssoc == NULL || m_pHashTable == NULL)
        return NULL;
    if (pAssoc->pNext != NULL)
        return pAssoc->pNext;
    // The end of a chain is reached, so the search goes on in the next bucket. With 17 buckets and
    // hash 18 the association lies in bucket 1, and the scan starts at 2.
    for (UINT nBucket = pAssoc->nHashValue % m_nHashTableSize + 1; nBucket < m_nHashTableSize; nBucket++)
    {
        if (m_pHashTable[nBucket] != NULL)
            return m_pHashTable[nBucket];
    }
    return NULL;
}

template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE, class TRAITS>
void CMapBase<KEY, ARG_KEY, VALUE, ARG_VALUE, TRAITS>::GetNextAssoc(POSITION& rNextPosition, KEY& rKey,
                                                                    VALUE& rValue) const
{
    CAssoc* pAssocRet = (CAssoc*)rNextPosition;
    if (pAssocRet == (CAssoc*)BEFORE_START_POSITION)
        pAssocRet = FirstAssoc();
    // Calling on after the last association throws; callers loop while the position is not NULL.
    if (pAssocRet == NULL)
        AfxThrowInvalidArgException();
    // the position moves on first, so that the caller may remove the key returned
    rNextPosition = (POSITION)NextAssoc(pAssocRet);
    // Key and value are copied out, so the caller's copies do not depend on the association.
    rKey = pAssocRet->key;
    rValue = pAssocRet->value;
}

} // namespace afxcoll_detail
