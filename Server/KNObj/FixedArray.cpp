// Fixed-width text slots.
#include "FixedArray.h"

#include <limits.h>
#include <string.h>

IMPLEMENT_SERIAL(CFixedArray, CObject, 0)

CFixedArray::CFixedArray() : CFixedArray(1) {}

CFixedArray::CFixedArray(int width)
    : m_nWidth(width < 1 ? 1 : width), m_nSize(0), m_nMaxSize(0), m_nGrowBy(0), m_pData(nullptr)
{
}

CFixedArray::~CFixedArray()
{
    delete[] m_pData;
}

void CFixedArray::SetSize(int newSize, int growBy)
{
    if (growBy >= 0) m_nGrowBy = growBy;
    if (newSize < 0) AfxThrowInvalidArgException();
    if (newSize == 0) {
        RemoveAll();
        return;
    }
    if (newSize > INT_MAX / m_nWidth) AfxThrowMemoryException();
    if (newSize <= m_nMaxSize) {
        // Slots behind m_nSize can hold old text after a shrink, so slots that come back into use
        // are zeroed: from size 2 to 4, slots 2 and 3.
        if (newSize > m_nSize)
            memset(m_pData + (size_t)m_nSize * m_nWidth, 0, (size_t)(newSize - m_nSize) * m_nWidth);
        m_nSize = newSize;
        return;
    }
    int grow = m_nGrowBy;
    if (grow == 0) {
        // An eighth of the size, held between 4 and 1024: size 10 gives 4, size 100 gives 12.
        grow = m_nSize / 8;
        if (grow < 4) grow = 4;
        if (grow > 1024) grow = 1024;
    }
    long long wanted = (long long)m_nMaxSize + grow;
    // With capacity 100 and grow 12, newSize 101 gives 112 and newSize 200 gives 200. If the extra
    // room would pass INT_MAX bytes, just newSize is taken.
    int newMax = newSize > wanted ? newSize : (int)(wanted > INT_MAX / m_nWidth ? newSize : wanted);
    BYTE* data = new BYTE[(size_t)newMax * m_nWidth];
    if (m_nSize) memcpy(data, m_pData, (size_t)m_nSize * m_nWidth);
    memset(data + (size_t)m_nSize * m_nWidth, 0, (size_t)(newMax - m_nSize) * m_nWidth);
    delete[] m_pData;
    m_pData = data;
    m_nMaxSize = newMax;
    m_nSize = newSize;
}

static void CopySlot(BYTE* slot, LPCTSTR text, int width)
{
    // Width 4 turns "abcdef" into "abc" and a NUL; strncpy fills the rest of a shorter text with
    // zeros.
    strncpy(reinterpret_cast<char*>(slot), text ? text : "", (size_t)width - 1);
    slot[width - 1] = 0;
}

BOOL CFixedArray::SetAt(int i, LPCTSTR text, BOOL bGrow)
{
    if (i < 0) return FALSE;
    if (i >= m_nSize) {
        if (!bGrow) return FALSE;
        // Any gap becomes empty slots: size 2 and i = 5 give size 6 with slots 2 to 4 zeroed.
        SetSize(i + 1);
    }
    CopySlot(m_pData + (size_t)i * m_nWidth, text, m_nWidth);
    return TRUE;
}

int CFixedArray::Add(LPCTSTR text)
{
    int i = m_nSize;
    SetAt(i, text, TRUE);
    return i;
}

void CFixedArray::InsertAt(int i, LPCTSTR text)
{
    if (i < 0) AfxThrowInvalidArgException();
    if (i >= m_nSize) {
        SetAt(i, text, TRUE);
        return;
    }
    int old = m_nSize;
    SetSize(old + 1);
    // The ranges overlap, hence memmove: inserting at 2 of 5 shifts slots 2 to 4 up to 3 to 5.
    memmove(m_pData + (size_t)(i + 1) * m_nWidth, m_pData + (size_t)i * m_nWidth,
            (size_t)(old - i) * m_nWidth);
    CopySlot(m_pData + (size_t)i * m_nWidth, text, m_nWidth);
}

void CFixedArray::RemoveAt(int i, int count)
{
    if (i < 0 || count < 0 || i >= m_nSize) return;
    // Comparing with the slots left avoids overflow in i + count; size 5, i = 3, count 10 removes
    // 2.
    if (count > m_nSize - i) count = m_nSize - i;
    int moved = m_nSize - (i + count);
    if (moved > 0)
        memmove(m_pData + (size_t)i * m_nWidth, m_pData + (size_t)(i + count) * m_nWidth,
                (size_t)moved * m_nWidth);
    m_nSize -= count;
}

BOOL CFixedArray::GetAt(int i, LPTSTR buffer) const
{
    if (!buffer || i < 0 || i >= m_nSize) return FALSE;
    memcpy(buffer, m_pData + (size_t)i * m_nWidth, (size_t)m_nWidth - 1);
    buffer[m_nWidth - 1] = 0;
    return TRUE;
}

LPCTSTR CFixedArray::ElementAt(int i) const
{
    if (i < 0 || i >= m_nSize) return nullptr;
    // Points into the block, so it is valid only until the next call that reallocates or frees it.
    return reinterpret_cast<LPCTSTR>(m_pData + (size_t)i * m_nWidth);
}

void CFixedArray::FreeExtra()
{
    if (m_nSize == m_nMaxSize) return;
    BYTE* data = nullptr;
    if (m_nSize) {
        data = new BYTE[(size_t)m_nSize * m_nWidth];
        memcpy(data, m_pData, (size_t)m_nSize * m_nWidth);
    }
    delete[] m_pData;
    m_pData = data;
    m_nMaxSize = m_nSize;
}

void CFixedArray::RemoveAll()
{
    delete[] m_pData;
    m_pData = nullptr;
    m_nSize = m_nMaxSize = 0;
}

void CFixedArray::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        // The width is not stored, so an array must be loaded with the width it was saved with.
        ar.WriteCount((DWORD_PTR)m_nSize);
        if (m_nSize) ar.Write(m_pData, (UINT)((size_t)m_nSize * m_nWidth));
    } else {
        DWORD_PTR count = ar.ReadCount();
        // Checked before the cast to int, so the byte count below fits as well.
        if (count > (DWORD_PTR)(INT_MAX / m_nWidth)) AfxThrowArchiveException(CArchiveException::badIndex);
        SetSize((int)count);
        UINT bytes = (UINT)((size_t)count * m_nWidth);
        if (bytes && ar.Read(m_pData, bytes) != bytes) {
            RemoveAll();
            AfxThrowArchiveException(CArchiveException::endOfFile);
        }
    }
}
