#include "StringTokenizer.h"

#include "ListSplitter.h"

CStringTokenizer::CStringTokenizer(const char* pBegin, const char* pEnd, const char* pszDelimiters) : m_nNext(0)
{
    if (pBegin == NULL || pEnd == NULL || pEnd <= pBegin)
        return;
    const CString strDelimiters = pszDelimiters != NULL ? pszDelimiters : "";
    // Cut at the first delimiter, then every piece at the next one; empty pieces are dropped.
    SplitList(pBegin, (int)(pEnd - pBegin), strDelimiters.IsEmpty() ? '\0' : strDelimiters[0], m_arrTokens);
    for (int i = 1; i < strDelimiters.GetLength(); ++i)
    {
        CStringArray arrCut;
        for (INT_PTR j = 0; j < m_arrTokens.GetSize(); ++j)
        {
            CStringArray arrPieces;
            SplitList(m_arrTokens[j], strDelimiters[i], arrPieces);
            arrCut.Append(arrPieces);
        }
        m_arrTokens.Copy(arrCut);
    }
}

CString CStringTokenizer::NextToken()
{
    CString strToken = GetToken();
    if (HasMoreTokens())
        m_nNext++;
    return strToken;
}
