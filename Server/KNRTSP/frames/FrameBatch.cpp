/*
 * Gathers frame blocks in one byte vector, with a parallel vector of spans that locate them. Add
 * takes single blocks under the batch limits, AddRun takes a whole scanned run, and TakeStorage
 * recycles the memory of another batch.
 */
#include "frames/FrameBatch.h"

#include <algorithm>

BOOL CFrameBatch::Add(const BYTE* block, int length)
{
    if (length < 0)
        return FALSE;
    // An empty batch accepts a block of any length, so one larger than MaxBytes still finds a
    // place. With 65000 bytes held, a block of 600 is refused.
    if (!m_frames.empty() && ((int)m_frames.size() >= MaxFrames || m_nBytes + length > MaxBytes))
        return FALSE;
    RTFrameSpan span = { (int)m_data.size(), length };
    if (length > 0)
        m_data.insert(m_data.end(), block, block + length);
    m_frames.push_back(span);
    m_nBytes += length;
    return TRUE;
}

void CFrameBatch::TakeStorage(CFrameBatch& other)
{
    // The swap moves buffers without copying, and clear keeps their capacity for the next frames.
    m_data.swap(other.m_data);
    m_frames.swap(other.m_frames);
    m_data.clear();
    m_frames.clear();
    m_nBytes = 0;
}

void CFrameBatch::AddRun(const BYTE* data, const RTFrameSpan* spans, int count)
{
    if (!data || !spans || count <= 0)
        return;
    const int first = spans[0].offset;
    const int end = spans[count - 1].offset + spans[count - 1].length;
    // Shift from offsets in data to offsets in m_data: with 100 bytes held and a first block at 5,
    // base is 95 and that block lands at 100.
    const int base = (int)m_data.size() - first;
    // A new batch grows in a few large steps: a block brings many runs.
    enum { FirstBytes = 65536, FirstFrames = 2048 };
    if (m_data.capacity() < m_data.size() + (size_t)(end - first))
        m_data.reserve(std::max(m_data.size() + (size_t)(end - first),
                                std::max(2 * m_data.capacity(), (size_t)FirstBytes)));
    if (m_frames.capacity() < m_frames.size() + (size_t)count)
        m_frames.reserve(std::max(m_frames.size() + (size_t)count,
                                  std::max(2 * m_frames.capacity(), (size_t)FirstFrames)));
    if (end > first)
        m_data.insert(m_data.end(), data + first, data + end);
    for (int i = 0; i < count; ++i) {
        RTFrameSpan span = { spans[i].offset + base, spans[i].length };
        m_frames.push_back(span);
        m_nBytes += spans[i].length;
    }
}
