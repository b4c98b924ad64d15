// Growable byte buffer.
#include "ByteBuffer.h"

#include <limits.h>

CByteBuffer::CByteBuffer() : m_pData(nullptr), m_nHigh(0), m_nCapacity(0), m_nGrowBy(0), m_nLength(0) {}

CByteBuffer::~CByteBuffer()
{
    if (m_pData) Free(m_pData);
}

void CByteBuffer::Grow(int needed)
{
    if (needed <= m_nCapacity) return;
    int step = m_nGrowBy > 0 ? m_nGrowBy : 1024;
    // Counted in 64 bits so that adding steps cannot overflow before the INT_MAX check. From
    // capacity 0 with the default step, needed = 1500 gives 1024, then 2048.
    long long cap = m_nCapacity;
    while (cap < needed) cap += step;
    if (cap > INT_MAX) AfxThrowMemoryException();
    BYTE* data = static_cast<BYTE*>(Alloc((size_t)cap));
    if (!data) AfxThrowMemoryException();
    if (m_pData) {
        // Only the bytes in use move over; the callers write the closing NUL anew after Grow.
        Copy(data, m_pData, (size_t)m_nLength);
        Free(m_pData);
    }
    m_pData = data;
    m_nCapacity = (int)cap;
}

void CByteBuffer::AppendByte(BYTE b)
{
    // One byte for b and one for the NUL, which m_nLength leaves out.
    Grow(m_nLength + 2);
    m_pData[m_nLength++] = b;
    m_pData[m_nLength] = 0;
    if (m_nLength > m_nHigh) m_nHigh = m_nLength;
}

void CByteBuffer::Append(const char* data, int n)
{
    if (!data) return;
    if (n < 0) n = (int)strlen(data);
    if (n > INT_MAX - m_nLength - 1) AfxThrowMemoryException();
    Grow(m_nLength + n + 1);
    Copy(m_pData + m_nLength, data, (size_t)n);
    m_nLength += n;
    m_pData[m_nLength] = 0;
    if (m_nLength > m_nHigh) m_nHigh = m_nLength;
}
