// Splits a character range into tokens: maximal runs of characters outside a delimiter set;
// delimiters before and between tokens are skipped, so no token is empty.
#pragma once

#include <afx.h>
#include <afxcoll.h>

class CStringTokenizer
{
public:
    CStringTokenizer(const char* pBegin, const char* pEnd, const char* pszDelimiters);

    // A copy of the current token (empty when none is left).
    CString GetToken() const { return HasMoreTokens() ? m_arrTokens[m_nNext] : CString(); }
    // The current token; moves on to the next one.
    CString NextToken();
    // The loop condition: a current token.
    BOOL HasMoreTokens() const { return m_nNext < m_arrTokens.GetSize(); }

private:
    CStringArray m_arrTokens;
    INT_PTR m_nNext;
};
