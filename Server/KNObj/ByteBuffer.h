#pragma once
// The small growable byte buffer of the module's split and join helpers.
#include <afx.h>

#include <stdlib.h>
#include <string.h>

// Growable byte buffer with replaceable memory operations.
class CByteBuffer
{
public:
    CByteBuffer();
    virtual ~CByteBuffer();
    CByteBuffer(const CByteBuffer&) = delete;
    CByteBuffer& operator=(const CByteBuffer&) = delete;

    void AppendByte(BYTE b);
    void Append(const char* data, int n = -1);   // n < 0: strlen(data)
    void Reset() { m_nLength = 0; m_nHigh = 0; }

    const BYTE* GetData() const { return m_pData; }
    int GetLength() const { return m_nLength; }
    int GetCapacity() const { return m_nCapacity; }
    void SetGrowBy(int n) { m_nGrowBy = n; }

protected:
    virtual void* Alloc(size_t n) { return malloc(n); }
    virtual void* Realloc(void* p, size_t n) { return realloc(p, n); }
    virtual void Copy(void* to, const void* from, size_t n) { memcpy(to, from, n); }
    virtual void Free(void* p) { free(p); }

private:
    void Grow(int needed);

    BYTE* m_pData;
    int m_nHigh;
    int m_nCapacity;
    int m_nGrowBy;
    int m_nLength;
};
