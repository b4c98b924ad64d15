/*
 * Cuts a character range into tokens at runs of delimiters, so "a,,b" gives "a" and "b" with
 * nothing between. The constructor already reads the first token; NextToken returns the current
 * one and moves on.
 */
#include "StringTokenizer.h"

CStringTokenizer::CStringTokenizer(const char* pBegin, const char* pEnd, const char* pszDelimiters)
    : m_pPos(pBegin), m_pEnd(pEnd), m_strDelimiters(pszDelimiters != NULL ? pszDelimiters : "")
{
    // A missing or reversed range is an empty one.
    if (pBegin == NULL || pEnd == NULL || pEnd < pBegin)
        m_pPos = m_pEnd = NULL;
    Advance();
}

void CStringTokenizer::SkipDelimiters()
{
    while (m_pPos != m_pEnd && IsDelimiter(*m_pPos))
        ++m_pPos;
}

CStringTokenizer& CStringTokenizer::Advance()
{
    m_strToken.clear();
    SkipDelimiters();
    while (m_pPos != m_pEnd && !IsDelimiter(*m_pPos))
        m_strToken += *m_pPos++;
    return *this;
}

bool CStringTokenizer::operator==(const CStringTokenizer& other) const
{
    // Finished tokenizers are equal whatever their ranges, which lets any of them serve as the end
    // mark.
    if (IsEnd() || other.IsEnd())
        return IsEnd() && other.IsEnd();
    return m_pPos == other.m_pPos && m_strToken == other.m_strToken;
}

CString CStringTokenizer::NextToken()
{
    CString strToken = GetToken();
    Advance();
    return strToken;
}
