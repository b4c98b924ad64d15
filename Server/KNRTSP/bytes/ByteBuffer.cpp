/*
 * Collects bytes in one heap block that grows on demand and hands them out again in order. Both
 * append methods reserve room first, counting one byte for a closing NUL that the used length
 * leaves out. Reading moves its own position and frees no space; Reset starts both positions over.
 */
#include "bytes/ByteBuffer.h"

#include <stdlib.h>
#include <string.h>

CByteBuffer::CByteBuffer(int growth)
    : m_pData(nullptr), m_nUsed(0), m_nCapacity(0), m_nGrowth(growth > 0 ? growth : DefaultGrowth),
      m_nWritePos(0), m_nReadPos(0)
{
}

CByteBuffer::~CByteBuffer()
{
    ReleaseBlock(m_pData);
}

void CByteBuffer::Reset()
{
    m_nWritePos = 0;
    m_nReadPos = 0;
    m_nUsed = 0;
    // Without this the old content would still show as a string after the reset.
    if (m_pData && m_nCapacity > 0)
        m_pData[0] = 0;
}

BYTE* CByteBuffer::AllocateBlock(int size)
{
    return (BYTE*)malloc((size_t)size);
}

// Leaves the old block alone, so that Reserve can throw on failure with the buffer unchanged and
// release the old block only after the copy.
BYTE* CByteBuffer::ReallocateBlock(BYTE* old, int oldUsed, int size)
{
    BYTE* block = AllocateBlock(size);
    if (block && old && oldUsed > 0)
        CopyBytes(block, old, oldUsed);
    return block;
}

void CByteBuffer::CopyBytes(BYTE* destination, const void* source, int length)
{
    memmove(destination, source, (size_t)length);
}

void CByteBuffer::ReleaseBlock(BYTE* block)
{
    free(block);
}

void CByteBuffer::Reserve(int size)
{
    if (size <= m_nCapacity)
        return;
    if (size < 0 || size > MaxCapacity)
        AfxThrowMemoryException();
    // Rounds up to whole steps: with growth 1024, size 1025 gives 2 steps, 2048 bytes. The long
    // long keeps the sum from overflowing.
    long long steps = ((long long)size + m_nGrowth - 1) / m_nGrowth;
    long long capacity = steps * m_nGrowth;
    if (capacity > MaxCapacity)
        capacity = MaxCapacity;
    BYTE* block = ReallocateBlock(m_pData, m_nUsed, (int)capacity);
    if (!block)
        AfxThrowMemoryException();
    ReleaseBlock(m_pData);
    m_pData = block;
    m_nCapacity = (int)capacity;
}

void CByteBuffer::Append(const void* data, int length)
{
    if (!data)
        return;
    if (length < 0)
        length = (int)strnlen((const char*)data, (size_t)MaxCapacity);
    if ((long long)m_nWritePos + length + 1 > MaxCapacity)
        AfxThrowMemoryException();
    Reserve(m_nWritePos + length + 1);
    if (length > 0)
        CopyBytes(m_pData + m_nWritePos, data, length);
    m_nWritePos += length;
    if (m_nWritePos > m_nUsed)
        m_nUsed = m_nWritePos;
    m_pData[m_nWritePos] = 0;
}

void CByteBuffer::AppendByte(BYTE value)
{
    // One byte for the value and one for the NUL.
    Reserve(m_nWritePos + 2);
    m_pData[m_nWritePos++] = value;
    if (m_nWritePos > m_nUsed)
        m_nUsed = m_nWritePos;
    m_pData[m_nWritePos] = 0;
}

int CByteBuffer::Read(void* destination, int length)
{
    if (!destination || length <= 0 || m_nReadPos >= m_nUsed)
        return 0;
    int n = m_nUsed - m_nReadPos;
    if (n > length)
        n = length;
    memcpy(destination, m_pData + m_nReadPos, (size_t)n);
    m_nReadPos += n;
    return n;
}
