/*
 * Keeps a list of recently used symbols, newest first and without duplicates, and stores it in a
 * text file with one symbol per line. Add holds all the rules on entries, and Load goes through it
 * too.
 */
#include "RecentSymbols.h"

#include "Utility.h"

#include <stdio.h>

CRecentSymbols::CRecentSymbols()
{
}

void CRecentSymbols::Add(LPCTSTR pszSymbol)
{
    CString str = pszSymbol != NULL ? pszSymbol : "";
    str.Trim();
    // A line break inside a symbol would split it into two lines in the file.
    if (str.IsEmpty() || str.FindOneOf("\r\n") >= 0)
        return;
    // Runs backwards, so a removal does not shift entries still to be checked.
    for (INT_PTR i = m_arr.GetSize() - 1; i >= 0; i--)
    {
        if (m_arr[i] == str)
            m_arr.RemoveAt(i);
    }
    m_arr.InsertAt(0, str);
    // Cuts the tail, which holds the oldest entries.
    if (m_arr.GetSize() > MaxCount)
        m_arr.SetSize(MaxCount);
}

CString CRecentSymbols::GetAt(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arr.GetSize())
        return CString();
    return m_arr[nIndex];
}

BOOL CRecentSymbols::Load(LPCTSTR pszPath)
{
    m_arr.RemoveAll();
    FILE* fp = fopen(pszPath, "rb");
    // A file that does not exist counts as success with an empty list; one that exists but cannot
    // be opened is a failure.
    if (fp == NULL)
        return ::GetFileAttributesA(pszPath) == INVALID_FILE_ATTRIBUTES;
    char szLine[256];
    CStringArray arr;
    while (fgets(szLine, sizeof(szLine), fp) != NULL)
    {
        CString str = szLine;
        str.TrimRight("\r\n");
        arr.Add(str);
    }
    fclose(fp);
    // Added oldest first, so the file's order (newest first) comes back.
    for (INT_PTR i = arr.GetSize() - 1; i >= 0; i--)
        Add(arr[i]);
    return TRUE;
}

BOOL CRecentSymbols::Save(LPCTSTR pszPath) const
{
    // Written beside the real file and moved over it at the end, so a failed write leaves the old
    // list intact.
    CString strTemp = CString(pszPath) + ".tmp";
    FILE* fp = fopen(strTemp, "wb");
    if (fp == NULL)
        return FALSE;
    BOOL bOk = TRUE;
    for (INT_PTR i = 0; i < m_arr.GetSize() && bOk; i++)
        bOk = fprintf(fp, "%s\r\n", (LPCTSTR)m_arr[i]) > 0;
    if (fflush(fp) != 0)
        bOk = FALSE;
    // Closed even after an error, and before the move. Buffered data may fail to reach the disk
    // only here or in the flush, so both results count.
    if (fclose(fp) != 0)
        bOk = FALSE;
    if (bOk)
        bOk = ::MoveFileExA(strTemp, pszPath, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!bOk)
        ::DeleteFileA(strTemp);
    return bOk;
}

CString CRecentSymbols::GetDefaultPath()
{
    return GetUserDataFolder() + "RecentSymbols.txt";
}

CRecentSymbols& GetRecentSymbols()
{
    static CRecentSymbols list;
    return list;
}

BOOL LoadRecentSymbols()
{
    return GetRecentSymbols().Load(CRecentSymbols::GetDefaultPath());
}

BOOL SaveRecentSymbols()
{
    return GetRecentSymbols().Save(CRecentSymbols::GetDefaultPath());
}
