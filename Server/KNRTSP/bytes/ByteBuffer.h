#pragma once
// Growable byte buffer of the feed provider: appends at the write position, reads from the
// read position; the used length is the highest write position reached.
#include <afx.h>

class CByteBuffer
{
public:
    enum { DefaultGrowth = 1024 };
    // Largest buffer the provider builds (256 MiB).
    enum { MaxCapacity = 256 * 1024 * 1024 };

    explicit CByteBuffer(int growth = 0);
    virtual void Reset();           // read and write positions to 0 (the block is kept)
    virtual ~CByteBuffer();

    // Appends length bytes (a negative length: up to the NUL) and keeps a NUL after them.
    void Append(const void* data, int length);
    void AppendByte(BYTE value);
    // Copies up to length bytes from the read position; returns the bytes copied (never
    // more than what was written).
    int Read(void* destination, int length);
    // Capacity of at least size bytes; grows in whole growth steps. Throws the memory
    // exception when the block cannot be had or size is beyond MaxCapacity.
    void Reserve(int size);

    const BYTE* GetData() const { return m_pData; }
    int GetLength() const { return m_nUsed; }
    int GetCapacity() const { return m_nCapacity; }
    int GetWritePos() const { return m_nWritePos; }
    int GetReadPos() const { return m_nReadPos; }

protected:
    virtual BYTE* AllocateBlock(int size);
    virtual BYTE* ReallocateBlock(BYTE* old, int oldUsed, int size);
    virtual void CopyBytes(BYTE* destination, const void* source, int length);
    virtual void ReleaseBlock(BYTE* block);

    BYTE* m_pData;
    int m_nUsed;
    int m_nCapacity;
    int m_nGrowth;
    int m_nWritePos;
    int m_nReadPos;

private:
    CByteBuffer(const CByteBuffer&) = delete;
    CByteBuffer& operator=(const CByteBuffer&) = delete;
};
