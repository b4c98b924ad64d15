#include "frames/FrameBatch.h"

#include <string.h>

BOOL CFrameBatch::Add(const BYTE* block, int length)
{
    if (length < 0)
        return FALSE;
    if (m_nFrames > 0 && (m_nFrames >= MaxFrames || m_nBytes + length > MaxBytes))
        return FALSE;
    // A few steps of growth for a whole batch rather than one per doubling from a frame.
    if (m_data.empty())
        m_data.reserve(FirstReserve);
    const BYTE* size = (const BYTE*)&length;
    m_data.insert(m_data.end(), size, size + sizeof(int));
    if (length > 0)
        m_data.insert(m_data.end(), block, block + length);
    ++m_nFrames;
    m_nBytes += length;
    return TRUE;
}

int CFrameBatch::Next(int offset, const BYTE*& block, int& length) const
{
    if (offset < 0 || (size_t)offset + sizeof(int) > m_data.size())
        return -1;
    memcpy(&length, &m_data[(size_t)offset], sizeof(int));
    block = m_data.data() + offset + sizeof(int);
    return offset + (int)sizeof(int) + length;
}
