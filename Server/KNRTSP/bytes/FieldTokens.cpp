/*
 * Turns one line of separated text into string tokens and converts them on request to numbers,
 * characters, times and dates. Split fills the token array and has to come first. The getters then
 * fetch through Token, which checks the index, and hand the text to the RTToken functions.
 */
#include "bytes/FieldTokens.h"

#include "base/FeedHelpers.h"
#include "ListSplitter.h"

int RTTokenInt(const char* p, int len)
{
    return RTParseInt(p, len);
}

int RTTokenRelInt(const char* p, int len, int base)
{
    int value = RTParseInt(p, len);
    // A leading sign makes the value relative to base. The sum is done unsigned because it then
    // wraps on overflow, where signed overflow would be undefined.
    if (len > 0 && (p[0] == '+' || p[0] == '-'))
        return (int)((unsigned int)base + (unsigned int)value);
    return value;
}

char RTTokenChar(const char* p, int len)
{
    return len > 0 ? p[0] : ' ';
}

int RTTokenTime(const char* p, int len)
{
    if (len != 6)
        return 0;
    // "093015" gives 9 * 3600 + 30 * 60 + 15 = 34215.
    return RTParseInt(p, 2) * 3600 + RTParseInt(p + 2, 2) * 60 + RTParseInt(p + 4, 2);
}

time_t RTTokenDate(const char* p, int len)
{
    if (len != 8)
        AfxThrowUserException();
    return RTDayEnd(RTParseInt(p, 4), RTParseInt(p + 4, 2), RTParseInt(p + 6, 2));
}

CFieldTokens::CFieldTokens(TCHAR sep) : m_sep(sep)
{
}

void CFieldTokens::Split(LPCTSTR text)
{
    SplitList(text, m_sep, m_tokens);
}

const CString& CFieldTokens::Token(int index) const
{
    if (index < 0 || index >= GetCount())
        AfxThrowUserException();
    return m_tokens[index];
}

CString CFieldTokens::GetText(int index) const
{
    return Token(index);
}

int CFieldTokens::GetInt(int index) const
{
    const CString& t = Token(index);
    return RTTokenInt(t, t.GetLength());
}

int CFieldTokens::GetRelInt(int index, int base) const
{
    const CString& t = Token(index);
    return RTTokenRelInt(t, t.GetLength(), base);
}

TCHAR CFieldTokens::GetChar(int index) const
{
    const CString& t = Token(index);
    return RTTokenChar(t, t.GetLength());
}

int CFieldTokens::GetTime(int index) const
{
    const CString& t = Token(index);
    return RTTokenTime(t, t.GetLength());
}

time_t CFieldTokens::GetDate(int index) const
{
    const CString& t = Token(index);
    return RTTokenDate(t, t.GetLength());
}

// Split has dropped the empty parts, so "a,,b" comes back as "a,b"; a token blanked by ClearAt
// keeps its place and does leave two separators together.
CString CFieldTokens::Join() const
{
    CString text;
    for (int i = 0; i < GetCount(); ++i) {
        if (i > 0)
            text += m_sep;
        text += m_tokens[i];
    }
    return text;
}

BOOL CFieldTokens::SetAt(int index, LPCTSTR text)
{
    if (index < 0 || index >= GetCount())
        return FALSE;
    m_tokens[index] = text ? text : "";
    return TRUE;
}

BOOL CFieldTokens::ClearAt(int index)
{
    return SetAt(index, "");
}
