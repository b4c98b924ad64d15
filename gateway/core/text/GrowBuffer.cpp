/*
 * Keeps bytes in one malloc block that is replaced by a larger one when it runs out. Both append
 * methods reserve room for their bytes plus one more before they write, so the length stays below
 * the capacity and GetText can set its zero without allocating. A pointer from GetText or GetData
 * is dead once the buffer grows.
 */
#include "GrowBuffer.h"

#include <stdlib.h>
#include <string.h>

#include <new>

CGrowBuffer::CGrowBuffer(size_t initialSize, size_t step)
    : m_pData(nullptr), m_nHighWater(0), m_nCapacity(0), m_nStep(step), m_nLength(0)
{
    if (initialSize == 0)
        initialSize = 1;
    m_pData = static_cast<char*>(malloc(initialSize));
    if (m_pData == nullptr)
        throw std::bad_alloc();
    m_nCapacity = initialSize;
    m_pData[0] = 0;
}

CGrowBuffer::~CGrowBuffer()
{
    free(m_pData);
}

void CGrowBuffer::Reset()
{
    m_nLength = 0;
    m_nHighWater = 0;
}

void CGrowBuffer::Reserve(size_t size)
{
    if (size <= m_nCapacity)
        return;
    const size_t step = m_nStep != 0 ? m_nStep : size_t(DefaultStep);
    // A large buffer grows by at least half of what it holds: a document of many megabytes is
    // then copied a few dozen times, not once per step.
    if (m_nCapacity >= GeometricFrom && m_nCapacity / 2 <= size_t(-1) - m_nCapacity &&
        size < m_nCapacity + m_nCapacity / 2)
        size = m_nCapacity + m_nCapacity / 2;
    // Rounds up to whole steps: from 1024 bytes, a need of 1500 with step 1024 gives one step and
    // 2048 bytes.
    const size_t steps = (size - m_nCapacity + step - 1) / step;
    if (steps > (size_t(-1) - m_nCapacity) / step)
        throw std::bad_alloc();
    const size_t capacity = m_nCapacity + steps * step;
    char* block = static_cast<char*>(malloc(capacity));
    // The old block is still untouched here, so a failed allocation leaves the contents intact.
    if (block == nullptr)
        throw std::bad_alloc();
    memcpy(block, m_pData, m_nHighWater);
    free(m_pData);
    m_pData = block;
    m_nCapacity = capacity;
}

void CGrowBuffer::AppendByte(char byte)
{
    Reserve(m_nLength + 2);
    m_pData[m_nLength++] = byte;
    if (m_nLength > m_nHighWater)
        m_nHighWater = m_nLength;
}

void CGrowBuffer::Append(const char* bytes, ptrdiff_t count)
{
    if (bytes == nullptr || count == 0)
        return;
    const size_t n = count < 0 ? strlen(bytes) : size_t(count);
    if (n == 0)
        return;
    if (n > size_t(-1) - m_nLength - 1)
        throw std::bad_alloc();
    // The source must not lie in this buffer, because growing frees the old block before the copy.
    Reserve(m_nLength + n + 1);
    memcpy(m_pData + m_nLength, bytes, n);
    m_nLength += n;
    if (m_nLength > m_nHighWater)
        m_nHighWater = m_nLength;
}

const char* CGrowBuffer::GetText()
{
    m_pData[m_nLength] = 0;
    return m_pData;
}
