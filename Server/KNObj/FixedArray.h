#pragma once
// An array of fixed-width text slots (each slot w bytes, the last byte always NUL).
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
