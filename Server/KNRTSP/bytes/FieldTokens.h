#pragma once
// Field tokenizer of pulled texts: copies the parts between separators (empty parts are
// dropped) and converts them by the value types of the field table.
#include <afx.h>
#include <time.h>

// Conversions shared with CTextToken (p need not be NUL-terminated).
int RTTokenInt(const char* p, int len);
int RTTokenRelInt(const char* p, int len, int base);
char RTTokenChar(const char* p, int len);
// HHMMSS to seconds since midnight; another length gives 0.
int RTTokenTime(const char* p, int len);
// YYYYMMDD to the local time of the day at 23:59:59; another length throws the user
// exception; a date out of range gives 1970-01-01.
time_t RTTokenDate(const char* p, int len);

class CFieldTokens
{
public:
    explicit CFieldTokens(TCHAR sep);

    void Split(LPCTSTR text);
    int GetCount() const { return (int)m_tokens.GetSize(); }

    // An index outside the tokens throws the user exception.
    CString GetText(int index) const;
    int GetInt(int index) const;
    int GetRelInt(int index, int base) const;
    TCHAR GetChar(int index) const;
    int GetTime(int index) const;
    time_t GetDate(int index) const;

    CString Join() const;
    BOOL SetAt(int index, LPCTSTR text);
    BOOL ClearAt(int index);

private:
    const CString& Token(int index) const;

    CStringArray m_tokens;
    TCHAR m_sep;
};
