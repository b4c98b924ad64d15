/*
 * Compares pull requests so that a queue can spot duplicates and place related requests next to
 * each other. Equality covers name, kind, parameters and the reserved flag, while the symbol match
 * rests on a key cut from the first parameter alone.
 */
#include "workers/PullRequest.h"

#include "ListSplitter.h"

IMPLEMENT_DYNAMIC(CPullRequest, CObject)

CPullRequest::CPullRequest() : m_nKind(0), m_bReserved(0), m_bViaHost2(0), m_bLast(0)
{
}

CPullRequest::CPullRequest(LPCTSTR name, int kind, const CStringArray& params)
    : m_strName(name), m_nKind(kind), m_bReserved(0), m_bViaHost2(0), m_bLast(0)
{
    m_params.Copy(params);
}

CPullRequest::~CPullRequest()
{
}

BOOL CPullRequest::IsEqual(const CPullRequest& other) const
{
    // m_bViaHost2 and m_bLast are left out, so requests that differ only there count as equal.
    if (m_strName.CompareNoCase(other.m_strName) != 0 || m_nKind != other.m_nKind ||
        m_params.GetSize() != other.m_params.GetSize() || m_bReserved != other.m_bReserved)
        return FALSE;
    for (INT_PTR i = 0; i < m_params.GetSize(); ++i) {
        if (m_params[i].CompareNoCase(other.m_params[i]) != 0)
            return FALSE;
    }
    return TRUE;
}

int CPullRequest::GetSymbolKey(CString& first, CString& second) const
{
    if (m_params.GetSize() < 1)
        return 0;
    CString entry;
    if (m_nKind == 1) {
        CStringArray entries;
        SplitList(m_params[0], ';', entries, SPLIT_KEEP_EMPTY);
        // Several entries name no single symbol: "A,1;B,1" gives 0, while "A,1" goes on to yield A
        // and 1.
        if (entries.GetSize() != 1)
            return 0;
        entry = entries[0];
    } else if (m_nKind == 2) {
        entry = m_params[0];
    } else {
        return 0;
    }
    CStringArray values;
    SplitList(entry, ',', values, SPLIT_KEEP_EMPTY);
    if (values.GetSize() < 2)
        return 0;
    first = values[0];
    second = values[1];
    return 1;
}

BOOL CPullRequest::ConcernsSameSymbol(const CPullRequest& other) const
{
    CString a1, a2, b1, b2;
    if (!GetSymbolKey(a1, a2) || !other.GetSymbolKey(b1, b2))
        return FALSE;
    // Case matters here, unlike in IsEqual, and a request without a key matches nothing, not even
    // itself.
    return a1 == b1 && a2 == b2;
}
