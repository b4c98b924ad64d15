// Splits a character range into tokens: maximal runs of characters outside a delimiter set;
// delimiters before and between tokens are skipped, so no token is empty. The range stays the
// caller's while tokenizing.
#pragma once

#include <afx.h>

#include <string>

class CStringTokenizer
{
public:
    // Reads the first token of the range.
    CStringTokenizer(const char* pBegin, const char* pEnd, const char* pszDelimiters);
    // The empty tokenizer: no token, empty range; the end marker.
    CStringTokenizer() : m_pPos(NULL), m_pEnd(NULL) {}

    // Reads the next token (empty when none is left).
    CStringTokenizer& Advance();
    // A copy of the current token (empty when none is left).
    CString GetToken() const { return CString(m_strToken.c_str()); }
    // No current token and nothing left of the range.
    bool IsEnd() const { return m_strToken.empty() && m_pPos == m_pEnd; }
    // Two tokenizers at their end compare equal; otherwise the same position and token.
    bool operator==(const CStringTokenizer& other) const;
    bool operator!=(const CStringTokenizer& other) const { return !(*this == other); }

    // The current token; moves on to the next one.
    CString NextToken();
    // The loop condition: a current token.
    BOOL HasMoreTokens() const { return !m_strToken.empty(); }

private:
    void SkipDelimiters();
    bool IsDelimiter(char c) const { return m_strDelimiters.find(c) != std::string::npos; }

    const char* m_pPos;
    const char* m_pEnd;
    std::string m_strToken;
    std::string m_strDelimiters;
};
