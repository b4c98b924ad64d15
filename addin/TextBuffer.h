#pragma once
// A growable text buffer for the link items' field lists: capacity 1024 characters at first,
// grown in steps of 1024.
#include <afx.h>

class CTextBuffer
{
public:
    CTextBuffer();
    ~CTextBuffer();
    CTextBuffer(const CTextBuffer&) = delete;
    CTextBuffer& operator=(const CTextBuffer&) = delete;

    void Append(const char* psz);
    void Clear();
    const char* GetText() const { return m_pText; }
    int GetLength() const { return m_nLength; }
    int GetCapacity() const { return m_nCapacity; }

private:
    char* m_pText;
    int m_nLength;
    int m_nCapacity;
};

// The name of a frequency code in link items ("Day" for 8); 0 and the name unchanged for a code
// outside 1 to 16.
int FreqTypeName(int nCode, CString& strName);
