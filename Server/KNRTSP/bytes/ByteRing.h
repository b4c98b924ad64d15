#pragma once
// Byte ring: a fixed buffer read and written with wrap-around. It has no lock of its own;
// its owner guards it.
#include <windows.h>

class CByteRing
{
public:
    CByteRing();
    ~CByteRing();

    // Allocates and zeroes capacity bytes (any earlier buffer is freed). The ring holds at
    // most capacity - 1 bytes. 1/0.
    int Init(int capacity, BOOL overwrite);
    // Stores up to n bytes; returns the bytes stored. Without the overwrite flag n is cut to
    // the free space. With it the oldest bytes are dropped to make room, and of a block
    // larger than the ring only its last capacity - 1 bytes are kept.
    int Write(const void* data, int n);
    // Copies up to n bytes from the read position; with remove set they are taken out.
    int Peek(void* dest, int n, BOOL remove);
    // Drops up to n bytes from the read position; an emptied ring starts again at 0.
    void Skip(int n);
    void Reset();

    int Count() const;
    int Free() const;
    int Capacity() const { return m_nCapacity; }
    BOOL IsOverwrite() const { return m_bOverwrite; }

private:
    CByteRing(const CByteRing&) = delete;
    CByteRing& operator=(const CByteRing&) = delete;

    BYTE* m_pBuffer;
    int m_nCapacity;
    int m_nRead;
    int m_nWrite;
    BOOL m_bOverwrite;
};
