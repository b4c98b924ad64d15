#pragma once
// An array of fixed-width text slots (each slot w bytes, the last byte always NUL), and the
// small growable byte buffer of the module's split and join helpers.
#include <afx.h>

class CFixedArray : public CObject
{
    DECLARE_SERIAL(CFixedArray)
public:
    CFixedArray();
    explicit CFixedArray(int width);
    ~CFixedArray() override;

    void SetSize(int newSize, int growBy = -1);
    // Copies width-1 bytes of text into slot i; i beyond the end only when bGrow (appended).
    BOOL SetAt(int i, LPCTSTR text, BOOL bGrow = FALSE);
    int Add(LPCTSTR text);
    void InsertAt(int i, LPCTSTR text);
    void RemoveAt(int i, int count = 1);
    // Copies width-1 bytes of slot i and a NUL into buffer (at least width bytes).
    BOOL GetAt(int i, LPTSTR buffer) const;
    LPCTSTR ElementAt(int i) const;     // null when out of range
    void FreeExtra();
    void RemoveAll();

    int GetSize() const { return m_nSize; }
    int GetWidth() const { return m_nWidth; }
    int GetCapacity() const { return m_nMaxSize; }
    const BYTE* GetData() const { return m_pData; }

    void Serialize(CArchive& ar) override;

private:
    int m_nWidth;
    int m_nSize;
    int m_nMaxSize;
    int m_nGrowBy;
    BYTE* m_pData;
};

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
