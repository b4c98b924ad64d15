/*
 * Splits a character range at any of a set of delimiters, staying one token ahead: the constructor
 * loads the first token, and NextToken returns the stored one and loads the next.
 */
#include "StringTokenizer.h"

#include <string.h>

CStringTokenizer::CStringTokenizer(const char* pBegin, const char* pEnd, const char* pszDelimiters)
    : m_pPos(pBegin), m_pEnd(pBegin != NULL && pEnd != NULL && pEnd > pBegin ? pEnd : pBegin),
      m_strDelimiters(pszDelimiters != NULL ? pszDelimiters : "")
{
    ReadToken();
}

BOOL CStringTokenizer::IsDelimiter(char ch) const
{
    // strchr also finds the terminating zero of the set, so a zero byte is excluded first.
    return ch != '\0' && strchr(m_strDelimiters, ch) != NULL;
}

void CStringTokenizer::ReadToken()
{
    m_strToken.Empty();
    if (m_pPos == NULL)
        return;
    // Runs of delimiters are skipped whole: "a,,b" gives "a", "b", then an empty string, which
    // marks the end.
    while (m_pPos < m_pEnd && IsDelimiter(*m_pPos))
        m_pPos++;
    const char* pStart = m_pPos;
    while (m_pPos < m_pEnd && !IsDelimiter(*m_pPos))
        m_pPos++;
    m_strToken = CString(pStart, (int)(m_pPos - pStart));
}

CString CStringTokenizer::NextToken()
{
    CString strToken = m_strToken;
    ReadToken();
    return strToken;
}
