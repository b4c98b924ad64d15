#pragma once
// A token over a text buffer owned by the caller, split in place: splitting writes a NUL
// over each separator, so a token is split once and its child list kept.
#include <afx.h>
#include <afxcoll.h>
#include <time.h>

class CTextTokenList;

class CTextToken
{
public:
    CTextToken(char* text, int length);
    ~CTextToken();

    // Child list, made by the first call and returned by every later one whatever its
    // arguments; null when the token has no text. Mode 0 splits at every separator and
    // keeps the non-empty parts; mode 1 splits at the first one only (at most 2 parts).
    CTextTokenList* Split(TCHAR sep, int mode);
    CTextTokenList* GetChildren() const { return m_pChildren; }

    const char* GetPtr() const { return m_pText; }
    int GetLength() const { return m_nLength; }

    CString GetText() const;
    int GetInt() const;
    int GetRelInt(int base) const;
    TCHAR GetChar() const;
    int GetTime() const;    // another length than 6 throws the user exception
    time_t GetDate() const; // another length than 8 throws the user exception

private:
    char* m_pText;
    int m_nLength;
    CTextTokenList* m_pChildren;

    CTextToken(const CTextToken&) = delete;
    CTextToken& operator=(const CTextToken&) = delete;
};

class CTextTokenList
{
public:
    int GetCount() const { return (int)m_items.GetSize(); }
    CTextToken* GetAt(int index) const;
    CTextToken* First();
    CTextToken* Next();
    void Reset() { m_nPos = -1; }
    TCHAR GetSeparator() const { return m_sep; }

private:
    friend class CTextToken;
    explicit CTextTokenList(TCHAR sep) : m_sep(sep), m_nPos(-1) {}
    ~CTextTokenList();

    TCHAR m_sep;
    int m_nPos;
    CPtrArray m_items;
};
