// CStdioFile: a C runtime stream on the file handle; text mode translates "\n" <-> "\r\n".
#include "afxfile.h"
#include <errno.h>
#include <fcntl.h>
#include <io.h>
#include <limits.h>
#include <algorithm>

// Runs file input and output through a buffered C stream laid over the handle that CFile opens.
// Open stacks three layers, handle, C runtime descriptor and stream, and closing the top one
// closes those beneath it. Because the stream owns the handle, Close and Abort call fclose and
// then reset m_hFile themselves. Failures are read from errno and thrown as CFileException, while
// Open reports them through its return value and pException.
IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile() : m_pStream(NULL) {}

CStdioFile::CStdioFile(FILE* pOpenStream) : m_pStream(pOpenStream)
{
    if (pOpenStream != NULL)
        m_hFile = (HANDLE)_get_osfhandle(_fileno(pOpenStream));
}

CStdioFile::CStdioFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_pStream(NULL)
{
    CFileException e;
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CStdioFile::~CStdioFile()
{
    if (m_pStream != NULL && m_bCloseOnDelete)
        Abort();
}

BOOL CStdioFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pException)
{
    m_pStream = NULL;
    // The text and binary flags concern the stream layer, so the base class does not get them.
    if (!CFile::Open(lpszFileName, nOpenFlags & ~(UINT)(typeText | typeBinary), pException))
        return FALSE;

    // stream mode from the open flags
    char szMode[4];
    // Examples: modeCreate with modeWrite gives "wt", modeCreate with modeReadWrite "w+t",
    // modeReadWrite alone "r+t", and modeWrite alone "at". Letter, plus sign, type and terminator
    // fill the four bytes exactly.
    int nMode = 0;
    if (nOpenFlags & modeCreate)
        szMode[nMode++] = (nOpenFlags & modeNoTruncate) ? 'a' : 'w';
    else if (nOpenFlags & modeWrite)
        szMode[nMode++] = 'a';
    else
        szMode[nMode++] = 'r';
    if ((szMode[0] == 'r' && (nOpenFlags & modeReadWrite)) || (szMode[0] != 'r' && !(nOpenFlags & modeWrite)))
        szMode[nMode++] = '+';

    int nFlags = _O_RDONLY | _O_TEXT;
    if (nOpenFlags & (modeWrite | modeReadWrite))
        nFlags ^= _O_RDONLY;
    if (szMode[0] == 'a')
        nFlags |= _O_APPEND;
    if (nOpenFlags & typeBinary)
    {
        szMode[nMode++] = 'b';
        nFlags ^= _O_TEXT;
        nFlags |= _O_BINARY;
    }
    else
    {
        szMode[nMode++] = 't';
    }
    szMode[nMode] = '\0';

    // On success the descriptor owns m_hFile, so from here on it must be closed through the C
    // runtime and not by CFile.
    int nHandle = _open_osfhandle((intptr_t)m_hFile, nFlags);
    if (nHandle != -1)
        m_pStream = _fdopen(nHandle, szMode);
    if (m_pStream == NULL)
    {
        // Saved at once, since the cleanup calls below may change errno.
        int nErrno = errno;
        if (pException != NULL)
        {
            pException->m_lOsError = nErrno;
            pException->m_cause = CFileException::ErrnoToException(nErrno);
            pException->m_strFileName = lpszFileName;
        }
        if (nHandle != -1)
        {
            _close(nHandle); // closes m_hFile too
            m_hFile = hFileNull;
            m_bCloseOnDelete = FALSE;
            m_strFileName.Empty();
        }
        else
        {
            // No descriptor took the handle over, so CFile still has to close it.
            CFile::Abort();
        }
        return FALSE;
    }
    return TRUE;
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    size_t nRead = fread(lpBuf, 1, nCount, m_pStream);
    // Zero bytes at end of file is a normal result; zero bytes otherwise is an error.
    if (nRead == 0 && !feof(m_pStream))
    {
        int nErrno = errno;
        clearerr(m_pStream);
        CFileException::ThrowErrno(nErrno, m_strFileName);
    }
    // An error after some bytes were read also throws, and the count of those bytes is lost to the
    // caller. The error state is cleared first so that the stream can be used again.
    if (ferror(m_pStream))
    {
        int nErrno = errno;
        clearerr(m_pStream);
        CFileException::ThrowErrno(nErrno, m_strFileName);
    }
    return (UINT)nRead;
}

void CStdioFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    if (fwrite(lpBuf, 1, nCount, m_pStream) != nCount)
    {
        int nErrno = errno;
        clearerr(m_pStream);
        CFileException::ThrowErrno(nErrno, m_strFileName);
    }
}

void CStdioFile::WriteString(LPCTSTR lpsz)
{
    if (lpsz == NULL)
        AfxThrowInvalidArgException();
    if (fputs(lpsz, m_pStream) == EOF)
    {
        clearerr(m_pStream);
        AfxThrowFileException(CFileException::diskFull, errno, m_strFileName);
    }
}

LPTSTR CStdioFile::ReadString(LPTSTR lpsz, UINT nMax)
{
    if (lpsz == NULL || nMax == 0)
        AfxThrowInvalidArgException();
    // nMax counts the terminator, so at most nMax - 1 characters are read. A newline that fits is
    // kept, unlike in the CString version.
    LPTSTR lpszResult = fgets(lpsz, (int)std::min<UINT>(nMax, INT_MAX), m_pStream);
    if (lpszResult == NULL && !feof(m_pStream))
    {
        int nErrno = errno;
        clearerr(m_pStream);
        CFileException::ThrowErrno(nErrno, m_strFileName);
    }
    return lpszResult;
}

BOOL CStdioFile::ReadString(CString& rString)
{
    rString.Empty();
    const int nChunk = 128;
    char szBuf[nChunk + 1];
    // Tells a blank line (TRUE, empty string) from end of file (FALSE, empty string).
    BOOL bRead = FALSE;
    for (;;)
    {
        // Long lines arrive in pieces: 300 characters and a newline take reads of 128, 128 and 45.
        // A piece that does not end in a newline means that the line goes on or the file has
        // ended.
        LPTSTR lpszResult = fgets(szBuf, nChunk + 1, m_pStream);
        if (lpszResult == NULL)
        {
            if (!feof(m_pStream))
            {
                int nErrno = errno;
                clearerr(m_pStream);
                CFileException::ThrowErrno(nErrno, m_strFileName);
            }
            break;
        }
        bRead = TRUE;
        int nLen = (int)strlen(szBuf);
        rString.Append(szBuf, nLen);
        if (nLen == 0 || szBuf[nLen - 1] == '\n')
            break;
    }
    int nLen = rString.GetLength();
    if (nLen > 0 && rString[nLen - 1] == '\n')
        rString.Delete(nLen - 1);
    return bRead;
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    int nOrigin = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : SEEK_END;
    if (_fseeki64(m_pStream, lOff, nOrigin) != 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    return (ULONGLONG)_ftelli64(m_pStream);
}

ULONGLONG CStdioFile::GetPosition() const
{
    __int64 nPos = _ftelli64(m_pStream);
    if (nPos == -1)
        AfxThrowFileException(CFileException::invalidFile, errno, m_strFileName);
    return (ULONGLONG)nPos;
}

ULONGLONG CStdioFile::GetLength() const
{
    // The length is measured by seeking to the end, so the current position is noted first and
    // restored afterwards.
    __int64 nCurrent = _ftelli64(m_pStream);
    if (nCurrent == -1)
        AfxThrowFileException(CFileException::invalidFile, errno, m_strFileName);
    if (_fseeki64(m_pStream, 0, SEEK_END) != 0)
        AfxThrowFileException(CFileException::badSeek, errno, m_strFileName);
    __int64 nLength = _ftelli64(m_pStream);
    _fseeki64(m_pStream, nCurrent, SEEK_SET);
    return (ULONGLONG)nLength;
}

void CStdioFile::Flush()
{
    // The NULL test matters: fflush(NULL) would flush all open output streams of the process.
    if (m_pStream != NULL && fflush(m_pStream) != 0)
        AfxThrowFileException(CFileException::diskFull, errno, m_strFileName);
}

void CStdioFile::Close()
{
    int nErr = 0;
    if (m_pStream != NULL)
        nErr = fclose(m_pStream); // closes the file handle as well
    // errno and the file name are saved before the members are reset. The object therefore counts
    // as closed even when the exception is thrown, and the exception still carries the name.
    int nErrno = errno;
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_pStream = NULL;
    CString strName = m_strFileName;
    m_strFileName.Empty();
    if (nErr != 0)
        AfxThrowFileException(CFileException::diskFull, nErrno, strName);
}

void CStdioFile::Abort()
{
    // The result of fclose is ignored, because Abort must not throw; the destructor relies on it.
    if (m_pStream != NULL && m_bCloseOnDelete)
        fclose(m_pStream);
    m_hFile = hFileNull;
    m_pStream = NULL;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

CFile* CStdioFile::Duplicate() const
{
    AfxThrowNotSupportedException();
}

void CStdioFile::LockRange(ULONGLONG, ULONGLONG)
{
    AfxThrowNotSupportedException();
}

void CStdioFile::UnlockRange(ULONGLONG, ULONGLONG)
{
    AfxThrowNotSupportedException();
}
