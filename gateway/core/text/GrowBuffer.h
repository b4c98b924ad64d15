#pragma once
// A growable byte buffer that always keeps one free byte behind its data, so that the text can
// be terminated in place. Grows by whole steps, from GeometricFrom bytes on by at least half its
// capacity; a failed allocation throws std::bad_alloc.
#include <stddef.h>

class CGrowBuffer
{
public:
    enum { DefaultSize = 1024, DefaultStep = 1024, GeometricFrom = 64 * 1024 };

    explicit CGrowBuffer(size_t initialSize = DefaultSize, size_t step = DefaultStep);
    virtual ~CGrowBuffer();
    CGrowBuffer(const CGrowBuffer&) = delete;
    CGrowBuffer& operator=(const CGrowBuffer&) = delete;

    // Length and high-water length to 0; the block stays.
    virtual void Reset();
    void AppendByte(char byte);
    // count bytes; a negative count takes the text up to its terminating zero.
    void Append(const char* bytes, ptrdiff_t count = -1);
    // Makes the capacity at least size.
    void Reserve(size_t size);

    // Terminates the data in place and returns it as a text.
    const char* GetText();
    const char* GetData() const { return m_pData; }
    size_t GetLength() const { return m_nLength; }
    size_t GetCapacity() const { return m_nCapacity; }

private:
    char* m_pData;
    size_t m_nHighWater;     // greatest length since the last reset
    size_t m_nCapacity;
    size_t m_nStep;
    size_t m_nLength;
};
