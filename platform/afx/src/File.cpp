// CFile over a Win32 file handle; path helpers.
#include "afxfile.h"

// Gives file access through a Win32 handle, along with helpers that take paths apart and calls
// that act on files by name. Open fills in the handle, the full path and the flag that says
// whether the destructor closes the handle; Close and Abort reset all three. Open reports failure
// by its return value and an optional exception object, while reading, writing and seeking throw a
// CFileException built from the last system error. GetStatus returns FALSE on failure, and
// SetStatus throws.
IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

namespace {

// Seconds since 1970 (UTC) of a FILETIME; 0 for an empty one.
CTime TimeFromFileTime(const FILETIME& ft)
{
    // Some file systems do not record every time and leave it zero. GetStatus looks for the
    // resulting 0 and puts the write time in its place.
    if (ft.dwLowDateTime == 0 && ft.dwHighDateTime == 0)
        return CTime();
    return CTime(ft);
}

FILETIME FileTimeFromTime(const CTime& time)
{
    // FILETIME counts units of 100 nanoseconds from 1601, so seconds are scaled by ten million and
    // moved by the distance from 1601 to 1970. A time of 1 gives 116444736010000000.
    ULONGLONG n = (ULONGLONG)(time.GetTime() * 10000000LL + 116444736000000000LL);
    FILETIME ft;
    ft.dwLowDateTime = (DWORD)n;
    ft.dwHighDateTime = (DWORD)(n >> 32);
    return ft;
}

} // namespace

// ---------------------------------------------------------------------------
// Path helpers

BOOL AFXAPI AfxFullPath(LPTSTR lpszPathOut, LPCTSTR lpszFileIn)
{
    LPSTR lpszFilePart = NULL;
    DWORD dwRet = GetFullPathNameA(lpszFileIn, _MAX_PATH, lpszPathOut, &lpszFilePart);
    // Zero means failure, and a value of _MAX_PATH or more is the size that would have been
    // needed. lpszPathOut must have room for _MAX_PATH characters.
    if (dwRet == 0 || dwRet >= _MAX_PATH)
    {
        // The output is filled even on failure, with the name as given, so callers may ignore the
        // result.
        lstrcpynA(lpszPathOut, lpszFileIn, _MAX_PATH);
        return FALSE;
    }
    return TRUE;
}

// Offset of the name part (after the last '\\', '/' or ':'), walking whole characters.
static int FileNameOffset(LPCTSTR lpszPathName)
{
    int nOffset = 0;
    for (int i = 0; lpszPathName[i] != '\0';)
    {
        char ch = lpszPathName[i];
        int n = CString::CharLength(lpszPathName + i);
        // The second byte of a double-byte character can equal a backslash, so only single-byte
        // characters count as separators. For C:\dir\a.txt the last match is at index 6 and the
        // offset becomes 7.
        if (n == 1 && (ch == '\\' || ch == '/' || ch == ':'))
            nOffset = i + 1;
        i += n;
    }
    return nOffset;
}

UINT AFXAPI AfxGetFileName(LPCTSTR lpszPathName, LPTSTR lpszTitle, UINT nMax)
{
    if (lpszPathName == NULL)
        return 0;
    LPCTSTR lpszName = lpszPathName + FileNameOffset(lpszPathName);
    // Without a buffer the result is the size needed, terminator included: 6 for a.txt. With a
    // buffer the result is 0, even if the name was cut.
    if (lpszTitle == NULL)
        return (UINT)strlen(lpszName) + 1;
    if (nMax > 0)
        lstrcpynA(lpszTitle, lpszName, (int)nMax);
    return 0;
}

UINT AFXAPI AfxGetFileTitle(LPCTSTR lpszPathName, LPTSTR lpszTitle, UINT nMax)
{
    if (lpszPathName == NULL)
        return 0;
    CString strName(lpszPathName + FileNameOffset(lpszPathName));
    int nDot = strName.ReverseFind('.');
    // Only the last extension goes, so a.tar.gz becomes a.tar. A dot at position 0 is kept, so
    // .profile stays whole.
    if (nDot > 0)
        strName = strName.Left(nDot);
    if (lpszTitle == NULL)
        return (UINT)strName.GetLength() + 1;
    if (nMax > 0)
        lstrcpynA(lpszTitle, strName, (int)nMax);
    return 0;
}

// ---------------------------------------------------------------------------
// CFile

CFile::CFile() : m_hFile(hFileNull), m_bCloseOnDelete(FALSE) {}

// The caller keeps ownership of the handle: the destructor leaves it open, though an explicit
// Close or Abort does close it.
CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCTSTR lpszFileName, UINT nOpenFlags) : m_hFile(hFileNull), m_bCloseOnDelete(FALSE)
{
    CFileException e;
    // The local exception dies with this frame, so its fields are copied into a new one on the
    // heap.
    if (!Open(lpszFileName, nOpenFlags, &e))
        AfxThrowFileException(e.m_cause, e.m_lOsError, e.m_strFileName);
}

CFile::~CFile()
{
    // Abort is used because Close can throw, which a destructor must not do while another
    // exception is unwinding.
    if (m_hFile != hFileNull && m_bCloseOnDelete)
        Abort();
}

BOOL CFile::Open(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pException)
{
    // Open expects a closed object: the old handle value is simply overwritten here.
    m_bCloseOnDelete = FALSE;
    m_hFile = hFileNull;
    m_strFileName.Empty();
    if (lpszFileName == NULL || *lpszFileName == '\0')
    {
        if (pException != NULL)
        {
            pException->m_cause = CFileException::badPath;
            pException->m_lOsError = ERROR_INVALID_NAME;
            pException->m_strFileName = lpszFileName;
        }
        return FALSE;
    }

    char szFullPath[_MAX_PATH];
    // The result can be ignored, because the buffer is filled in either case.
    AfxFullPath(szFullPath, lpszFileName);
    m_strFileName = szFullPath;

    DWORD dwAccess = 0;
    // The access mode is a number in the lowest two bits, not a set of flags, so it is masked and
    // compared as a whole.
    switch (nOpenFlags & 3)
    {
    case modeRead:
        dwAccess = GENERIC_READ;
        break;
    case modeWrite:
        dwAccess = GENERIC_WRITE;
        break;
    default:
        dwAccess = GENERIC_READ | GENERIC_WRITE;
        break;
    }

    DWORD dwShareMode = 0;
    // The share mode is likewise a single value, held in bits 4 to 6.
    switch (nOpenFlags & 0x70)
    {
    case shareDenyWrite:
        dwShareMode = FILE_SHARE_READ;
        break;
    case shareDenyRead:
        dwShareMode = FILE_SHARE_WRITE;
        break;
    case shareDenyNone:
        dwShareMode = FILE_SHARE_READ | FILE_SHARE_WRITE;
        break;
    default: // shareCompat, shareExclusive
        dwShareMode = 0;
        break;
    }

    SECURITY_ATTRIBUTES sa;
    sa.nLength = sizeof(sa);
    sa.lpSecurityDescriptor = NULL;
    sa.bInheritHandle = (nOpenFlags & modeNoInherit) == 0;

    DWORD dwCreateFlag = OPEN_EXISTING;
    // modeNoTruncate matters only together with modeCreate: it keeps the contents of an existing
    // file, where modeCreate alone empties it. Without modeCreate the file must already exist.
    if (nOpenFlags & modeCreate)
        dwCreateFlag = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;

    DWORD dwFlags = FILE_ATTRIBUTE_NORMAL;
    if (nOpenFlags & osNoBuffer)
        dwFlags |= FILE_FLAG_NO_BUFFERING;
    if (nOpenFlags & osWriteThrough)
        dwFlags |= FILE_FLAG_WRITE_THROUGH;
    if (nOpenFlags & osRandomAccess)
        dwFlags |= FILE_FLAG_RANDOM_ACCESS;
    if (nOpenFlags & osSequentialScan)
        dwFlags |= FILE_FLAG_SEQUENTIAL_SCAN;

    // Opens the name as given, not szFullPath, which may have been cut to fit.
    HANDLE hFile = CreateFileA(lpszFileName, dwAccess, dwShareMode, &sa, dwCreateFlag, dwFlags, NULL);
    if (hFile == INVALID_HANDLE_VALUE)
    {
        // Read at once, before any other call can replace the error code.
        LONG lError = (LONG)GetLastError();
        if (pException != NULL)
        {
            pException->m_lOsError = lError;
            pException->m_cause = CFileException::OsErrorToException(lError);
            pException->m_strFileName = lpszFileName;
        }
        m_strFileName.Empty();
        return FALSE;
    }
    // The handle and the closing flag are set only after success, so a failed Open leaves nothing
    // for the destructor to close.
    m_hFile = hFile;
    m_bCloseOnDelete = TRUE;
    return TRUE;
}

UINT CFile::Read(void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return 0;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    DWORD dwRead = 0;
    if (!ReadFile(m_hFile, lpBuf, nCount, &dwRead, NULL))
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
    // Fewer bytes than requested is not an error; at the end of a file the result is 0.
    return (UINT)dwRead;
}

void CFile::Write(const void* lpBuf, UINT nCount)
{
    if (nCount == 0)
        return;
    if (lpBuf == NULL)
        AfxThrowInvalidArgException();
    DWORD dwWritten = 0;
    if (!WriteFile(m_hFile, lpBuf, nCount, &dwWritten, NULL))
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
    // A short write can succeed as far as the system is concerned. It is treated as a full disk,
    // with -1 because there is no system error code.
    if (dwWritten != nCount)
        AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // Any value other than begin and current counts from the end.
    DWORD dwMethod = nFrom == begin ? FILE_BEGIN : nFrom == current ? FILE_CURRENT : FILE_END;
    LARGE_INTEGER liOff, liNew;
    liOff.QuadPart = lOff;
    if (!SetFilePointerEx(m_hFile, liOff, &liNew, dwMethod))
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
    return (ULONGLONG)liNew.QuadPart;
}

ULONGLONG CFile::GetPosition() const
{
    LARGE_INTEGER liZero, liPos;
    liZero.QuadPart = 0;
    // Moving by zero from the current place reports the position without changing it.
    if (!SetFilePointerEx(m_hFile, liZero, &liPos, FILE_CURRENT))
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
    return (ULONGLONG)liPos.QuadPart;
}

ULONGLONG CFile::SeekToEnd()
{
    return Seek(0, CFile::end);
}

void CFile::SeekToBegin()
{
    Seek(0, CFile::begin);
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER liSize;
    if (!GetFileSizeEx(m_hFile, &liSize))
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
    return (ULONGLONG)liSize.QuadPart;
}

void CFile::SetLength(ULONGLONG dwNewLen)
{
    // SetEndOfFile cuts or extends at the file pointer, so the pointer must move first. It stays
    // at the new end afterwards.
    Seek((LONGLONG)dwNewLen, CFile::begin);
    if (!SetEndOfFile(m_hFile))
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
}

void CFile::LockRange(ULONGLONG dwPos, ULONGLONG dwCount)
{
    // The API takes each 64-bit value as two halves: 0x100000010 is passed as low 0x10 and high 1.
    if (!LockFile(m_hFile, (DWORD)dwPos, (DWORD)(dwPos >> 32), (DWORD)dwCount, (DWORD)(dwCount >> 32)))
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
}

void CFile::UnlockRange(ULONGLONG dwPos, ULONGLONG dwCount)
{
    if (!UnlockFile(m_hFile, (DWORD)dwPos, (DWORD)(dwPos >> 32), (DWORD)dwCount, (DWORD)(dwCount >> 32)))
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
}

void CFile::Flush()
{
    // Flushing a closed file does nothing, unlike reading or writing, which would throw.
    if (m_hFile == hFileNull)
        return;
    if (!FlushFileBuffers(m_hFile))
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
}

void CFile::Close()
{
    BOOL bError = FALSE;
    DWORD dwError = 0;
    if (m_hFile != hFileNull)
    {
        bError = !CloseHandle(m_hFile);
        if (bError)
            dwError = GetLastError();
    }
    // The object is reset before the error is thrown, so it counts as closed even then and the
    // destructor will not close the handle twice.
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    // A copy is kept for the error report, since the member is emptied next.
    CString strName = m_strFileName;
    m_strFileName.Empty();
    if (bError)
        CFileException::ThrowOsError((LONG)dwError, strName);
}

// Closes like Close but ignores errors and never throws, which makes it usable from the
// destructor.
void CFile::Abort()
{
    if (m_hFile != hFileNull)
        CloseHandle(m_hFile);
    m_hFile = hFileNull;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
}

CFile* CFile::Duplicate() const
{
    if (m_hFile == hFileNull)
        return NULL;
    HANDLE hFile = NULL;
    // Both handles refer to the same open file and share one file pointer, so a Seek on either
    // object moves the other.
    if (!DuplicateHandle(GetCurrentProcess(), m_hFile, GetCurrentProcess(), &hFile, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
        CFileException::ThrowOsError((LONG)GetLastError(), m_strFileName);
    CFile* pFile = new CFile(hFile);
    // The handle constructor leaves this flag off, but the new object owns its handle. The caller
    // must delete the object.
    pFile->m_bCloseOnDelete = TRUE;
    pFile->m_strFileName = m_strFileName;
    return pFile;
}

CString CFile::GetFileName() const
{
    return m_strFileName.Mid(FileNameOffset(m_strFileName));
}

CString CFile::GetFileTitle() const
{
    CString strName = GetFileName();
    int nDot = strName.ReverseFind('.');
    return nDot > 0 ? strName.Left(nDot) : strName;
}

CString CFile::GetFilePath() const
{
    return m_strFileName;
}

void CFile::SetFilePath(LPCTSTR lpszNewName)
{
    // Changes only the stored name; the file on disk is neither renamed nor reopened.
    m_strFileName = lpszNewName;
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const
{
    rStatus = CFileStatus();
    // The name is filled in before the checks, so it is available even when the result is FALSE.
    lstrcpynA(rStatus.m_szFullName, m_strFileName, _countof(rStatus.m_szFullName));
    if (m_hFile == hFileNull)
        return FALSE;
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(m_hFile, &info))
        return FALSE;
    rStatus.m_ctime = TimeFromFileTime(info.ftCreationTime);
    rStatus.m_atime = TimeFromFileTime(info.ftLastAccessTime);
    rStatus.m_mtime = TimeFromFileTime(info.ftLastWriteTime);
    // A zero time means it was not recorded, so the last write time stands in, here and for the
    // access time.
    if (rStatus.m_ctime.GetTime() == 0)
        rStatus.m_ctime = rStatus.m_mtime;
    if (rStatus.m_atime.GetTime() == 0)
        rStatus.m_atime = rStatus.m_mtime;
    // The cast must come before the shift, or the high half would be lost in 32-bit arithmetic.
    rStatus.m_size = ((ULONGLONG)info.nFileSizeHigh << 32) | info.nFileSizeLow;
    rStatus.m_attribute = (BYTE)(info.dwFileAttributes & 0xFF);
    return TRUE;
}

BOOL PASCAL CFile::GetStatus(LPCTSTR lpszFileName, CFileStatus& rStatus)
{
    rStatus = CFileStatus();
    if (lpszFileName == NULL || !AfxFullPath(rStatus.m_szFullName, lpszFileName))
    {
        // AfxFullPath leaves the original name behind on failure, so it is cleared here.
        rStatus.m_szFullName[0] = '\0';
        return FALSE;
    }
    WIN32_FIND_DATAA findData;
    // A directory search supplies the data without opening the file, so this also works while
    // another process holds it exclusively.
    HANDLE hFind = FindFirstFileA(lpszFileName, &findData);
    if (hFind == INVALID_HANDLE_VALUE)
        return FALSE;
    FindClose(hFind);
    rStatus.m_attribute = (BYTE)(findData.dwFileAttributes & 0xFF);
    rStatus.m_size = ((ULONGLONG)findData.nFileSizeHigh << 32) | findData.nFileSizeLow;
    rStatus.m_ctime = TimeFromFileTime(findData.ftCreationTime);
    rStatus.m_atime = TimeFromFileTime(findData.ftLastAccessTime);
    rStatus.m_mtime = TimeFromFileTime(findData.ftLastWriteTime);
    if (rStatus.m_ctime.GetTime() == 0)
        rStatus.m_ctime = rStatus.m_mtime;
    if (rStatus.m_atime.GetTime() == 0)
        rStatus.m_atime = rStatus.m_mtime;
    return TRUE;
}

void PASCAL CFile::SetStatus(LPCTSTR lpszFileName, const CFileStatus& status)
{
    DWORD dwAttr = GetFileAttributesA(lpszFileName);
    if (dwAttr == INVALID_FILE_ATTRIBUTES)
        CFileException::ThrowOsError((LONG)GetLastError(), lpszFileName);
    // This and the test at the end are opposites, so changed attributes are written once: first if
    // the file is read-only now, last if it is not. Setting the read-only bit early would make the
    // open for writing below fail.
    if ((DWORD)status.m_attribute != (dwAttr & 0xFF) && (dwAttr & readOnly))
    {
        // a read-only file must lose that bit before its times can change
        if (!SetFileAttributesA(lpszFileName, (DWORD)status.m_attribute))
            CFileException::ThrowOsError((LONG)GetLastError(), lpszFileName);
    }
    // A zero write time means the times are left alone, even if the other two are set.
    if (status.m_mtime.GetTime() != 0)
    {
        HANDLE hFile = CreateFileA(lpszFileName, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, NULL,
                                   OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, NULL);
        if (hFile == INVALID_HANDLE_VALUE)
            CFileException::ThrowOsError((LONG)GetLastError(), lpszFileName);
        FILETIME ftLastWrite = FileTimeFromTime(status.m_mtime);
        // An access or creation time of 0 takes the write time, the same substitution that
        // GetStatus makes.
        FILETIME ftLastAccess = FileTimeFromTime(status.m_atime.GetTime() != 0 ? status.m_atime : status.m_mtime);
        FILETIME ftCreation = FileTimeFromTime(status.m_ctime.GetTime() != 0 ? status.m_ctime : status.m_mtime);
        BOOL bOk = SetFileTime(hFile, &ftCreation, &ftLastAccess, &ftLastWrite);
        // Saved before CloseHandle, which could overwrite the error code.
        DWORD dwError = GetLastError();
        CloseHandle(hFile);
        if (!bOk)
            CFileException::ThrowOsError((LONG)dwError, lpszFileName);
    }
    if ((DWORD)status.m_attribute != (dwAttr & 0xFF) && !(dwAttr & readOnly))
    {
        if (!SetFileAttributesA(lpszFileName, (DWORD)status.m_attribute))
            CFileException::ThrowOsError((LONG)GetLastError(), lpszFileName);
    }
}

void PASCAL CFile::Rename(LPCTSTR lpszOldName, LPCTSTR lpszNewName)
{
    // MoveFile fails if the new name already exists. The exception carries the old name in every
    // case.
    if (!MoveFileA(lpszOldName, lpszNewName))
        CFileException::ThrowOsError((LONG)GetLastError(), lpszOldName);
}

void PASCAL CFile::Remove(LPCTSTR lpszFileName)
{
    if (!DeleteFileA(lpszFileName))
        CFileException::ThrowOsError((LONG)GetLastError(), lpszFileName);
}
