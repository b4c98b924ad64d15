// CFileFind: directory search with FindFirstFile/FindNextFile.
#include "afxfile.h"
#include <algorithm>

// Runs a directory search one entry ahead of its caller. FindFile fetches the first match into
// m_pNextInfo, and FindNextFile swaps that into m_pFoundInfo, the entry the getters read, before
// asking the system for another. So FindNextFile must be called once before the first match can be
// read. Its result tells whether a further entry follows: on FALSE from an open search the entry
// just swapped in is still good, but the loop must stop after it.
IMPLEMENT_DYNAMIC(CFileFind, CObject)

CFileFind::CFileFind() : m_pFoundInfo(NULL), m_pNextInfo(NULL), m_hContext(NULL), m_chDirSeparator('\\') {}

CFileFind::~CFileFind()
{
    Close();
}

// Resets each pointer and the handle, so it can run repeatedly; FindFile calls it to reuse the
// object. m_strRoot is kept.
void CFileFind::Close()
{
    delete m_pFoundInfo;
    m_pFoundInfo = NULL;
    delete m_pNextInfo;
    m_pNextInfo = NULL;
    if (m_hContext != NULL && m_hContext != INVALID_HANDLE_VALUE)
        FindClose(m_hContext);
    m_hContext = NULL;
}

BOOL CFileFind::FindFile(LPCTSTR pstrName, DWORD /*dwUnused*/)
{
    Close();
    if (pstrName == NULL)
        pstrName = "*.*";
    else if (strlen(pstrName) >= MAX_PATH)
    {
        SetLastError(ERROR_BAD_ARGUMENTS);
        return FALSE;
    }

    m_pNextInfo = new WIN32_FIND_DATAA;
    m_hContext = FindFirstFileA(pstrName, m_pNextInfo);
    if (m_hContext == INVALID_HANDLE_VALUE)
    {
        // Saved first, since the cleanup in Close may change the last error.
        DWORD dwTemp = GetLastError();
        Close();
        SetLastError(dwTemp);
        return FALSE;
    }

    // the root is the full path up to the last separator
    char szRoot[_MAX_PATH];
    if (!AfxFullPath(szRoot, pstrName))
        lstrcpynA(szRoot, pstrName, _MAX_PATH);
    CString strRoot(szRoot);
    int nBack = strRoot.ReverseFind('\\');
    int nFront = strRoot.ReverseFind('/');
    // The later separator of either kind wins: "C:\a/b*.txt" is cut to "C:\a".
    int nCut = std::max(nBack, nFront);
    if (nCut >= 0)
        strRoot = strRoot.Left(nCut);
    m_strRoot = strRoot;
    return TRUE;
}

BOOL CFileFind::FindNextFile()
{
    if (m_hContext == NULL || m_hContext == INVALID_HANDLE_VALUE)
        return FALSE;
    if (m_pFoundInfo == NULL)
        m_pFoundInfo = new WIN32_FIND_DATAA;
    std::swap(m_pFoundInfo, m_pNextInfo);
    return ::FindNextFileA(m_hContext, m_pNextInfo);
}

ULONGLONG CFileFind::GetLength() const
{
    if (m_pFoundInfo == NULL)
        return 0;
    // The cast must come before the shift, as a 32-bit value cannot be shifted by 32. High 1 and
    // low 5 give 4294967301.
    return ((ULONGLONG)m_pFoundInfo->nFileSizeHigh << 32) | m_pFoundInfo->nFileSizeLow;
}

CString CFileFind::GetFileName() const
{
    return m_pFoundInfo != NULL ? CString(m_pFoundInfo->cFileName) : CString();
}

CString CFileFind::GetFilePath() const
{
    CString strResult = m_strRoot;
    int nLen = strResult.GetLength();
    // An empty root needs its own test: ReverseFind gives -1, which equals nLen - 1 and would pass
    // for a trailing separator.
    if (nLen == 0 || (strResult.ReverseFind('\\') != nLen - 1 && strResult.ReverseFind('/') != nLen - 1))
        strResult += m_chDirSeparator;
    strResult += GetFileName();
    return strResult;
}

CString CFileFind::GetFileTitle() const
{
    CString strName = GetFileName();
    int nDot = strName.ReverseFind('.');
    // A dot at index 0 does not start an extension: ".profile" stays whole, "a.tar.gz" becomes
    // "a.tar".
    return nDot > 0 ? strName.Left(nDot) : strName;
}

CString CFileFind::GetFileURL() const
{
    CString strResult("file://");
    strResult += GetFilePath();
    return strResult;
}

CString CFileFind::GetRoot() const
{
    return m_strRoot;
}

BOOL CFileFind::GetLastWriteTime(FILETIME* pTimeStamp) const
{
    if (m_pFoundInfo == NULL || pTimeStamp == NULL)
        return FALSE;
    *pTimeStamp = m_pFoundInfo->ftLastWriteTime;
    return TRUE;
}

BOOL CFileFind::GetLastAccessTime(FILETIME* pTimeStamp) const
{
    if (m_pFoundInfo == NULL || pTimeStamp == NULL)
        return FALSE;
    *pTimeStamp = m_pFoundInfo->ftLastAccessTime;
    return TRUE;
}

BOOL CFileFind::GetCreationTime(FILETIME* pTimeStamp) const
{
    if (m_pFoundInfo == NULL || pTimeStamp == NULL)
        return FALSE;
    *pTimeStamp = m_pFoundInfo->ftCreationTime;
    return TRUE;
}

BOOL CFileFind::GetLastWriteTime(CTime& refTime) const
{
    if (m_pFoundInfo == NULL)
        return FALSE;
    refTime = CTime(m_pFoundInfo->ftLastWriteTime);
    return TRUE;
}

BOOL CFileFind::GetLastAccessTime(CTime& refTime) const
{
    if (m_pFoundInfo == NULL)
        return FALSE;
    refTime = CTime(m_pFoundInfo->ftLastAccessTime);
    return TRUE;
}

BOOL CFileFind::GetCreationTime(CTime& refTime) const
{
    if (m_pFoundInfo == NULL)
        return FALSE;
    refTime = CTime(m_pFoundInfo->ftCreationTime);
    return TRUE;
}

BOOL CFileFind::MatchesMask(DWORD dwMask) const
{
    // One matching bit is enough; a mask of 0 gives FALSE.
    return m_pFoundInfo != NULL && (m_pFoundInfo->dwFileAttributes & dwMask) != 0;
}

BOOL CFileFind::IsDots() const
{
    if (m_pFoundInfo == NULL || !IsDirectory())
        return FALSE;
    const char* p = m_pFoundInfo->cFileName;
    return p[0] == '.' && (p[1] == '\0' || (p[1] == '.' && p[2] == '\0'));
}
