#include "frames/FrameBatch.h"

#include <string.h>

BOOL CFrameBatch::Add(const BYTE* block, int length)
{
    if (length < 0)
        return FALSE;
    if (m_nFrames > 0 && (m_nFrames >= MaxFrames || m_nBytes + length > MaxBytes))
        return FALSE;
    size_t at = m_data.size();
    m_data.resize(at + sizeof(int) + (size_t)length);
    memcpy(&m_data[at], &length, sizeof(int));
    if (length > 0)
        memcpy(&m_data[at + sizeof(int)], block, (size_t)length);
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
