/*
 * Queues bytes in a fixed block, with the read and write positions wrapping at its end. One slot
 * stays unused, because equal positions mean empty: a capacity of 8 holds 7 bytes. When room runs
 * out, Write either shortens its input or drops the oldest bytes, as chosen in Init. Nothing here
 * locks, so callers on several threads must take turns.
 */
#include "bytes/ByteRing.h"

#include <stdlib.h>
#include <string.h>

CByteRing::CByteRing() : m_pBuffer(NULL), m_nCapacity(0), m_nRead(0), m_nWrite(0), m_bOverwrite(FALSE)
{
}

CByteRing::~CByteRing()
{
    free(m_pBuffer);
}

int CByteRing::Init(int capacity, BOOL overwrite)
{
    free(m_pBuffer);
    m_pBuffer = NULL;
    m_nCapacity = m_nRead = m_nWrite = 0;
    m_bOverwrite = overwrite;
    if (capacity < 2)
        return 0;
    m_pBuffer = (BYTE*)calloc((size_t)capacity, 1);
    if (!m_pBuffer)
        return 0;
    m_nCapacity = capacity;
    return 1;
}

int CByteRing::Count() const
{
    if (!m_pBuffer)
        return 0;
    // With capacity 8, read 6 and write 2 the data wraps: 8 + 2 - 6 = 4 bytes.
    return m_nWrite >= m_nRead ? m_nWrite - m_nRead : m_nCapacity + m_nWrite - m_nRead;
}

int CByteRing::Free() const
{
    return m_pBuffer ? m_nCapacity - Count() - 1 : 0;
}

int CByteRing::Write(const void* data, int n)
{
    if (!m_pBuffer || !data || n <= 0)
        return 0;
    const BYTE* src = (const BYTE*)data;
    int room = Free();
    if (n > room) {
        if (!m_bOverwrite) {
            n = room;
        } else {
            // Keep the newest bytes: the tail of a block larger than the ring, then drop
            // the oldest queued bytes to make room.
            int most = m_nCapacity - 1;
            if (n > most) {
                src += n - most;
                n = most;
            }
            // With capacity 8, 5 bytes queued and 4 to write, room is 2, so the 2 oldest go. Skip
            // may set both positions to 0, so the split below must come after it.
            Skip(n - room);
        }
    }
    if (n <= 0)
        return 0;
    int first = m_nCapacity - m_nWrite;
    if (first > n)
        first = n;
    memcpy(m_pBuffer + m_nWrite, src, (size_t)first);
    if (n > first)
        memcpy(m_pBuffer, src + first, (size_t)(n - first));
    m_nWrite = (m_nWrite + n) % m_nCapacity;
    return n;
}

int CByteRing::Peek(void* dest, int n, BOOL remove)
{
    int count = Count();
    if (n > count)
        n = count;
    if (n <= 0 || !dest)
        return 0;
    BYTE* out = (BYTE*)dest;
    int first = m_nCapacity - m_nRead;
    if (first > n)
        first = n;
    memcpy(out, m_pBuffer + m_nRead, (size_t)first);
    if (n > first)
        memcpy(out + first, m_pBuffer, (size_t)(n - first));
    if (remove)
        Skip(n);
    return n;
}

void CByteRing::Skip(int n)
{
    int count = Count();
    if (n > count)
        n = count;
    if (n > 0)
        m_nRead = (m_nRead + n) % m_nCapacity;
    // An emptied ring starts again at 0, so the next write goes in as one piece.
    if (m_nRead == m_nWrite)
        m_nRead = m_nWrite = 0;
}

void CByteRing::Reset()
{
    m_nRead = m_nWrite = 0;
}
