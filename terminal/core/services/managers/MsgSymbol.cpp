/*
 * Keeps a local copy of one message stream, named by two keys, as an array of text lines, and
 * notes what the latest change touched. Subscribe obtains the handle through which UpdateData
 * fetches records. After a fetch or an append, m_nFirstNew and m_nNewCount give the range
 * concerned, and m_arrUpdated lists the existing lines whose text changed. Stream positions count
 * from 1, line indexes from 0.
 */
#include "MsgSymbol.h"

#include <OVLog.h>
#include <objbase.h>
#include <string.h>

#include "AppGlobals.h"

CMsgSymbol::CMsgSymbol() : CMsgSymbol(0, NULL, NULL)
{
}

CMsgSymbol::CMsgSymbol(LPCTSTR pszKey1, LPCTSTR pszKey2) : CMsgSymbol(0, pszKey1, pszKey2)
{
}

CMsgSymbol::CMsgSymbol(int nServiceIndex, LPCTSTR pszKey1, LPCTSTR pszKey2)
    : m_nServiceIndex(nServiceIndex), m_hSymbol(NULL), m_nStatus(0), m_nRefCount(0), m_nFirstNew(0), m_nNewCount(0),
      m_nTradeDate(0)
{
    memset(&m_header, 0, sizeof(m_header));
    SetKeys(pszKey1, pszKey2);
}

CMsgSymbol::~CMsgSymbol()
{
}

void CMsgSymbol::SetKeys(LPCTSTR pszKey1, LPCTSTR pszKey2)
{
    m_strKey1 = pszKey1 != NULL ? pszKey1 : "";
    m_strKey2 = pszKey2 != NULL ? pszKey2 : "";
}

BOOL CMsgSymbol::Subscribe()
{
    // The tests run left to right, so KNAddMsg is not called with an empty key.
    if (m_strKey1.IsEmpty() || m_strKey2.IsEmpty() || !KNAddMsg(m_strKey1, m_strKey2))
        return FALSE;
    m_hSymbol = KNGetMsgSymbol(m_strKey1, m_strKey2);
    return TRUE;
}

// Gives back the handle before removing the registration made by Subscribe. Lines already fetched
// stay until Clear.
void CMsgSymbol::Unsubscribe()
{
    KNReleaseMsgSymbol(m_hSymbol);
    m_hSymbol = NULL;
    if (!m_strKey1.IsEmpty() && !m_strKey2.IsEmpty())
        KNRemoveMsg(m_strKey1, m_strKey2);
}

void CMsgSymbol::RefreshHeader()
{
    // A failed read clears the header, so values of an earlier read do not linger.
    if (m_hSymbol == NULL || !KNGetMsgSymbolHeader(m_hSymbol, &m_header))
        memset(&m_header, 0, sizeof(m_header));
}

// Fetches nCount records from the 1-based nIndex and returns TRUE if at least one line was stored.
// With 10 records in the stream, index 8 and count 3 reach 10 and pass; count 4 would reach 11 and
// is refused.
BOOL CMsgSymbol::UpdateData(int nIndex, int nCount)
{
    if (m_hSymbol == NULL || nIndex < 1 || nCount < 1)
        return FALSE;
    // Asked beyond the stream (computed without overflow).
    if ((INT64)KNGetMsgSymbolCount(m_hSymbol) < (INT64)nIndex - 1 + nCount)
        return FALSE;
    RefreshHeader();
    BYTE* pData = NULL;
    int nLength = 0;
    int n = KNGetMsgSymbolData(m_hSymbol, &pData, &nLength, nIndex, nCount);
    // The client gives no more than asked for, of a bounded length; anything else is refused.
    if (n < 0 || n > nCount || nLength < 0 || nLength > KNM_MAX_RECORD)
        n = 0;
    BOOL bStored = FALSE;
    if (nLength > 0 && n > 0 && pData != NULL)
    {
        const int nFirst = nIndex - 1;
        if (m_arrLines.GetSize() < nFirst + n)
            m_arrLines.SetSize(nFirst + n);
        m_arrUpdated.RemoveAll();
        for (int k = 0; k < n; ++k)
        {
            const char* pRecord = (const char*)pData + (size_t)nLength * (size_t)k;
            // The text of a record ends at its field's end or at a zero byte.
            CString strNew(pRecord, (int)strnlen(pRecord, (size_t)nLength));
            CString& strOld = m_arrLines[nFirst + k];
            if (!strOld.IsEmpty() && strOld == strNew)
                continue;
            // Only a line that already had text counts as updated; one filled for the first time
            // is covered by the new range.
            if (!strOld.IsEmpty())
                m_arrUpdated.Add((DWORD)(nFirst + k));
            strOld = strNew;
            bStored = TRUE;
        }
    }
    // The buffer is the caller's to free, also when its contents were refused above.
    if (pData != NULL)
        ::CoTaskMemFree(pData);
    m_nFirstNew = nIndex - 1;
    m_nNewCount = n;
    OvLog()(8).Write("CMsgSymbol::UpdateData(Index, Count)%d %d\n", m_nFirstNew, m_nNewCount);
    return bStored;
}

void CMsgSymbol::Clear()
{
    m_arrLines.RemoveAll();
    m_arrUpdated.RemoveAll();
    m_nFirstNew = 0;
    m_nNewCount = 0;
}

void CMsgSymbol::MarkAllUpdated()
{
    // Reports the whole array both as updated and as the new range, so a reader of either one
    // takes in every line.
    m_arrUpdated.RemoveAll();
    for (int i = 0; i < GetLineCount(); ++i)
        m_arrUpdated.Add((DWORD)i);
    m_nFirstNew = 0;
    m_nNewCount = GetLineCount();
}

CString CMsgSymbol::GetLine(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetLineCount() ? m_arrLines[nIndex] : CString();
}

BOOL CMsgSymbol::IsIndexUpdated(int nIndex) const
{
    for (INT_PTR i = 0; i < m_arrUpdated.GetSize(); ++i)
    {
        if ((int)m_arrUpdated[i] == nIndex)
            return TRUE;
    }
    return FALSE;
}

void CMsgSymbol::AppendLines(const CStringArray& arrLines)
{
    // Taken before the append, so it is the index of the first added line: 5 lines held and 2
    // added give first 5, count 2.
    m_nFirstNew = GetLineCount();
    m_nNewCount = (int)arrLines.GetSize();
    m_arrLines.Append(arrLines);
    m_arrUpdated.RemoveAll();
}

void CMsgSymbol::AppendLine(LPCTSTR pszLine)
{
    CStringArray arr;
    arr.Add(pszLine != NULL ? pszLine : "");
    AppendLines(arr);
}

BOOL CMsgSymbol::UpdateLine(int nIndex, LPCTSTR pszLine)
{
    if (nIndex < 0 || nIndex >= GetLineCount())
        return FALSE;
    m_arrLines[nIndex] = pszLine != NULL ? pszLine : "";
    // An empty range at the end says that nothing was added; the change shows in the updated list
    // alone.
    m_nFirstNew = GetLineCount();
    m_nNewCount = 0;
    m_arrUpdated.RemoveAll();
    m_arrUpdated.Add((DWORD)nIndex);
    return TRUE;
}

void CMsgSymbol::MarkUpdated(int nIndex)
{
    // Adds to the list without clearing it, keeps each index once and leaves the new range alone.
    if (nIndex >= 0 && nIndex < GetLineCount() && !IsIndexUpdated(nIndex))
        m_arrUpdated.Add((DWORD)nIndex);
}
