/*
 * Holds the element array of one indicator series, zero-filled or copied from a source, and hands
 * out bounds-checked copies of its elements. The layout number picks both the element size and the
 * slot in m_pHolders where the constructor puts the holder that owns the memory, and GetBuffer
 * goes back through that same slot. The sort functions stand apart from this storage: they order a
 * caller's pointer array by a 32-bit integer inside each pointed-to record.
 */
#include "TADataSeries.h"

#include "OVHistData.h"
#include "ovStock.h"

#include <cstdlib>
#include <cstring>
#include <new>

// Owns the buffer of one layout and remembers what the series was built with.
class CTALayoutHolder
{
public:
    CTALayoutHolder(void* pBuffer, int nType, LPCSTR pszParam, int nSlots, int nCount, int nFirst)
        : m_pBuffer(pBuffer), m_nType(nType), m_strParam(pszParam), m_nSlots(nSlots), m_nCount(nCount),
          m_nFirst(nFirst)
    {
    }
    ~CTALayoutHolder() { free(m_pBuffer); }
    void* GetBuffer() const { return m_pBuffer; }

private:
    void* m_pBuffer;
    int m_nType;
    CString m_strParam;
    int m_nSlots, m_nCount, m_nFirst;
};

namespace {

const int kTASeriesSizes[CTADataSeries::LAYOUT_COUNT] = {48, 32, 16, 24, 32, 40, 4};

// Insertion sort on signed keys. It stops at an equal key, so records with the same key keep their
// order: 5, 3, 3 becomes 3, 3, 5 with the two 3s as they were. Each pointer must be non-null and
// have four readable bytes at nOffset.
void SortPointersByField(CPtrArray& arr, size_t nOffset)
{
    const INT_PTR n = arr.GetSize();
    for (INT_PTR i = 1; i < n; ++i) {
        void* p = arr[i];
        INT32 nKey = 0;
        // Copying the key out puts no alignment demand on the record.
        memcpy(&nKey, static_cast<const BYTE*>(p) + nOffset, sizeof(nKey));
        INT_PTR j = i - 1;
        for (; j >= 0; --j) {
            INT32 nOther = 0;
            memcpy(&nOther, static_cast<const BYTE*>(arr[j]) + nOffset, sizeof(nOther));
            if (nOther <= nKey)
                break;
            arr[j + 1] = arr[j];
        }
        arr[j + 1] = p;
    }
}

} // namespace

int CTADataSeries::ElementSize(int nLayout)
{
    return nLayout >= 0 && nLayout < LAYOUT_COUNT ? kTASeriesSizes[nLayout] : 4;
}

CTADataSeries::CTADataSeries(int nType, LPCSTR pszParam, int nCapacity, int nLayout, int nSlots, int nCount,
                             int nFirst, const void* pSource)
    : m_nType(nType), m_strParam(pszParam != NULL ? pszParam : ""), m_nCapacity(nCapacity < 0 ? 0 : nCapacity),
      m_nLayout(nLayout), m_nSlots(nSlots), m_nCount(nCount), m_nFirst(nFirst), m_pBuffer(NULL), m_pHolders{}
{
    const size_t nBytes = (size_t)m_nCapacity * (size_t)ElementSize(nLayout);
    void* p = malloc(nBytes > 0 ? nBytes : 1);
    if (p == NULL)
        throw std::bad_alloc();
    memset(p, 0, nBytes > 0 ? nBytes : 1);
    // pSource must hold all nBytes: 10 elements of layout 1 need 10 * 32 = 320.
    if (pSource != NULL && nBytes > 0)
        memcpy(p, pSource, nBytes);
    // An unknown layout has no holder slot, so the series stays without a buffer and GetElement
    // returns -1.
    if (nLayout < 0 || nLayout >= LAYOUT_COUNT) {
        free(p);
        return;
    }
    try {
        m_pHolders[nLayout] = new CTALayoutHolder(p, nType, m_strParam, nSlots, nCount, nFirst);
    } catch (...) {
        // No holder took ownership, and the destructor doesn't run when a constructor throws.
        free(p);
        throw;
    }
    m_pBuffer = p;
}

CTADataSeries::~CTADataSeries()
{
    for (CTALayoutHolder*& p : m_pHolders) {
        delete p;
        p = NULL;
    }
}

void CTADataSeries::SetWindow(int nSlots, int nCount, int nFirst)
{
    m_nSlots = nSlots;
    m_nCount = nCount;
    m_nFirst = nFirst;
    m_nCapacity = nFirst + nSlots;
}

void* CTADataSeries::GetBuffer() const
{
    if (m_nLayout < 0 || m_nLayout >= LAYOUT_COUNT || m_pHolders[m_nLayout] == NULL)
        return NULL;
    return m_pHolders[m_nLayout]->GetBuffer();
}

int CTADataSeries::GetElement(int nIndex, void* pDest, int nDestSize) const
{
    const int nSize = GetElementSize();
    const BYTE* pBuffer = static_cast<const BYTE*>(GetBuffer());
    if (pBuffer == NULL || nIndex < 0 || nIndex >= m_nCapacity || pDest == NULL || nDestSize < nSize)
        return -1;
    memcpy(pDest, pBuffer + (size_t)nIndex * nSize, nSize);
    return nSize;
}

void CTADataSeries::SortByKey(CPtrArray& arr)
{
    SortPointersByField(arr, 0);
}

void CTADataSeries::SortByKeyB(CPtrArray& arr)
{
    SortPointersByField(arr, 4);
}

void CTADataSeries::SortByKeyC(CPtrArray& arr)
{
    SortPointersByField(arr, 8);
}
