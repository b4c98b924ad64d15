// Splits a character range into tokens: maximal runs of characters outside a delimiter set;
// delimiters before and between tokens are skipped, so no token is empty.
#pragma once

#include <afx.h>

class CStringTokenizer
{
public:
    CStringTokenizer(const char* pBegin, const char* pEnd, const char* pszDelimiters);

    // A copy of the current token (empty when none is left).
    CString GetToken() const { return m_strToken; }
    // The current token; moves on to the next one.
    CString NextToken();
    // The loop condition: a current token, or characters left in the range.
    BOOL HasMoreTokens() const { return !m_strToken.IsEmpty() || m_pPos < m_pEnd; }

private:
    void ReadToken();
    BOOL IsDelimiter(char ch) const;

    const char* m_pPos;
    const char* m_pEnd;
    CString m_strDelimiters;
    CString m_strToken;
};
