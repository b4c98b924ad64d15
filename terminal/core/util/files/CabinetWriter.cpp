/*
 * Builds a set of numbered cabinet files through the Windows FCI compression library. Create works
 * out the names and opens the FCI context, AddFile feeds in source files, Flush completes the
 * cabinet, and Destroy releases the context. Flush has to come before Destroy or destruction,
 * which do not write out pending data. FCI does its work by calling back the static functions here
 * for memory, file access, temporary names and progress, and those that need the writer recover it
 * from the context pointer.
 */
#include "CabinetWriter.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// Copies the text into a name field of the cabinet header; FALSE (field untouched) when it
// would be cut.
BOOL CopyField(char* pField, size_t cbField, const std::string& text)
{
    // The terminator needs a place too, so a 256-byte field takes at most 255 characters.
    if (text.size() >= cbField)
        return FALSE;
    memcpy(pField, text.c_str(), text.size() + 1);
    return TRUE;
}

CCabinetWriter* WriterOf(void* pContext)
{
    return static_cast<CCabinetWriter*>(pContext);
}

} // namespace

CCabinetWriter::CCabinetWriter(int nSetID, int nFirstCabinetSize, int nNextCabinetSize, int nFolderThreshold)
    : m_bCreated(0), m_hfci(NULL), m_nFirstCabinet(1), m_nFirstCabinetSize(nFirstCabinetSize),
      m_nNextCabinetSize(nNextCabinetSize), m_nFolderThreshold(nFolderThreshold), m_nSetID(nSetID),
      m_nReserveHeader(0), m_nReserveFolder(0), m_nReserveData(0)
{
    memset(&m_erf, 0, sizeof(m_erf));
    memset(&m_ccab, 0, sizeof(m_ccab));
}

CCabinetWriter::~CCabinetWriter()
{
    Destroy();
}

void CCabinetWriter::Destroy()
{
    // FCI may still call the file and memory callbacks here to remove its temporary files.
    // Clearing the handle afterwards makes a second call harmless and AddFile and the flushes
    // return FALSE.
    if (m_hfci != NULL)
        ::FCIDestroy(m_hfci);
    m_hfci = NULL;
    m_bCreated = 0;
}

BOOL CCabinetWriter::Create(LPCSTR pszFolder, LPCSTR pszNamePrefix, LPCSTR pszDiskPrefix, BOOL bCreateFolder)
{
    // Ends any earlier set, so one writer can create several in turn.
    Destroy();
    m_strNamePrefix = pszNamePrefix != NULL ? pszNamePrefix : "";
    char szFirst[64];
    m_nFirstCabinet = 1;
    snprintf(szFirst, sizeof(szFirst), "%d.cab", m_nFirstCabinet);
    // With the prefix "set" the first cabinet is "set1.cab", the same name MakeCabinetName
    // produces for number 1.
    m_strFirstCabinet = m_strNamePrefix + szFirst;

    std::string folder = pszFolder != NULL ? pszFolder : "";
    // FCI joins the path and the cabinet name as they stand, so the path has to end in a
    // separator.
    AppendBackslash(folder);
    m_folder.Assign(folder.c_str());
    // The space separates the label from the number MakeDiskName adds: "Disk" gives "Disk 1".
    m_strDiskPrefix = std::string(pszDiskPrefix != NULL ? pszDiskPrefix : "") + " ";

    memset(&m_ccab, 0, sizeof(m_ccab));
    m_ccab.cb = (ULONG)m_nFirstCabinetSize;
    m_ccab.cbFolderThresh = (ULONG)m_nFolderThreshold;
    m_ccab.cbReserveCFHeader = (UINT)m_nReserveHeader;
    m_ccab.cbReserveCFFolder = (UINT)m_nReserveFolder;
    m_ccab.cbReserveCFData = (UINT)m_nReserveData;
    m_ccab.setID = (USHORT)m_nSetID;
    m_ccab.iCab = m_nFirstCabinet;
    m_ccab.iDisk = 1;
    if (!CopyField(m_ccab.szCabPath, sizeof(m_ccab.szCabPath), folder))
        return FALSE;
    if (!MakeDiskName(&m_ccab) || !MakeCabinetName(&m_ccab))
        return FALSE;
    // Only a set whose names fit gets its folder.
    if (!m_folder.FolderExists())
    {
        if (!bCreateFolder || !m_folder.CreateFolder(TRUE))
            return FALSE;
    }

    memset(&m_erf, 0, sizeof(m_erf));
    // FCI keeps using m_erf for as long as the context exists, so the writer must not move in
    // memory meanwhile. The last argument comes back to the callbacks as pContext.
    m_hfci = ::FCICreate(&m_erf, &CCabinetWriter::FilePlaced, &CCabinetWriter::MemAlloc, &CCabinetWriter::MemFree,
                         &CCabinetWriter::FileOpen, &CCabinetWriter::FileRead, &CCabinetWriter::FileWrite,
                         &CCabinetWriter::FileClose, &CCabinetWriter::FileSeek, &CCabinetWriter::FileDelete,
                         &CCabinetWriter::GetTempFile, &m_ccab, this);
    m_bCreated = m_hfci != NULL;
    return m_bCreated;
}

BOOL CCabinetWriter::AddFile(LPCSTR pszSource, LPCSTR pszNameInCabinet, BOOL bExecute, TCOMP compression)
{
    if (m_hfci == NULL || pszSource == NULL)
        return FALSE;
    CFilePath source(pszSource);
    if (!source.Exists())
        return FALSE;
    // Without a given name, the file is stored under its own name and extension, without its
    // folder.
    std::string name = pszNameInCabinet != NULL ? pszNameInCabinet : source.GetNameExt();
    std::string path = pszSource;
    // FCI takes non-const strings, hence the local copies. A context that reported an error cannot
    // be continued, so it is destroyed and later calls fail until Create is called again.
    if (!::FCIAddFile(m_hfci, &path[0], &name[0], bExecute ? 1 : 0, &CCabinetWriter::GetNextCabinet,
                      &CCabinetWriter::Status, &CCabinetWriter::GetOpenInfo, compression))
    {
        Destroy();
        return FALSE;
    }
    return TRUE;
}

BOOL CCabinetWriter::Flush()
{
    if (m_hfci == NULL)
        return FALSE;
    // FALSE means no further cabinet is requested after this one, though GetNextCabinet is still
    // called if the pending data does not fit.
    return ::FCIFlushCabinet(m_hfci, FALSE, &CCabinetWriter::GetNextCabinet, &CCabinetWriter::Status);
}

BOOL CCabinetWriter::FlushFolder()
{
    if (m_hfci == NULL)
        return FALSE;
    // Ends the current compression folder, so files added afterwards start a new one in the same
    // set.
    return ::FCIFlushFolder(m_hfci, &CCabinetWriter::GetNextCabinet, &CCabinetWriter::Status);
}

BOOL CCabinetWriter::MakeDiskName(PCCAB pccab)
{
    char szNumber[16];
    snprintf(szNumber, sizeof(szNumber), "%d", pccab->iDisk);
    return CopyField(pccab->szDisk, sizeof(pccab->szDisk), m_strDiskPrefix + szNumber);
}

BOOL CCabinetWriter::MakeCabinetName(PCCAB pccab)
{
    char szNumber[24];
    snprintf(szNumber, sizeof(szNumber), "%d.cab", pccab->iCab);
    return CopyField(pccab->szCab, sizeof(pccab->szCab), m_strNamePrefix + szNumber);
}

// This hook and the two progress hooks return nonzero to continue; the static callbacks turn 0
// into -1, which makes FCI abort.
int CCabinetWriter::OnFilePlaced(LPCSTR, long, BOOL, int, LPCSTR)
{
    return 1;
}

int CCabinetWriter::OnFileProgress(ULONG, ULONG)
{
    return 1;
}

int CCabinetWriter::OnFolderProgress(ULONG, ULONG)
{
    return 1;
}

// Status passes this result to FCI unchanged, so it is a size and not a yes or no. Returning
// cbActual accepts the cabinet as written.
long CCabinetWriter::OnCabinetSize(ULONG, ULONG cbActual)
{
    return (long)cbActual;
}

// FCI expects C runtime error numbers, such as 2 for ENOENT or 13 for EACCES. An error outside the
// list is passed on as its Windows code.
int CCabinetWriter::ErrnoOf(DWORD dwError)
{
    switch (dwError)
    {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return 2;
    case ERROR_TOO_MANY_OPEN_FILES:
        return 24;
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return 13;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return 17;
    case ERROR_INVALID_PARAMETER:
        return 22;
    default:
        return (int)dwError;
    }
}

void* DIAMONDAPI CCabinetWriter::MemAlloc(ULONG cb)
{
    return malloc(cb);
}

void DIAMONDAPI CCabinetWriter::MemFree(void* pv)
{
    free(pv);
}

// Maps the flags of the C runtime's _open to CreateFileA. The result is a Windows handle, so
// reading, writing, seeking and closing must go through the matching callbacks below and not the C
// runtime.
INT_PTR DIAMONDAPI CCabinetWriter::FileOpen(char* pszFile, int oflag, int pmode, int* err, void*)
{
    // ReadFile and WriteFile do no newline translation, so text mode cannot be honoured and is
    // refused.
    if (oflag & _O_TEXT)
    {
        *err = 22;
        return -1;
    }
    DWORD dwAccess = 0;
    DWORD dwShare = 0;
    // _O_RDONLY is 0 and cannot be tested as a bit, so read access is the default case.
    switch (oflag & (_O_WRONLY | _O_RDWR))
    {
    case _O_WRONLY:
        dwAccess = GENERIC_WRITE;
        break;
    case _O_RDWR:
        dwAccess = GENERIC_READ | GENERIC_WRITE;
        break;
    default:
        dwAccess = GENERIC_READ;
        dwShare = FILE_SHARE_READ;
        break;
    }
    DWORD dwCreation;
    // _O_EXCL is tested before _O_TRUNC: with both set, CREATE_NEW makes the call fail on an
    // existing file instead of emptying it.
    if (oflag & _O_CREAT)
        dwCreation = (oflag & _O_EXCL) ? CREATE_NEW : (oflag & _O_TRUNC) ? CREATE_ALWAYS : OPEN_ALWAYS;
    else
        dwCreation = (oflag & _O_TRUNC) ? TRUNCATE_EXISTING : OPEN_EXISTING;
    DWORD dwFlags = FILE_ATTRIBUTE_NORMAL;
    if (oflag & _O_RANDOM)
        dwFlags |= FILE_FLAG_RANDOM_ACCESS;
    if (oflag & _O_SEQUENTIAL)
        dwFlags |= FILE_FLAG_SEQUENTIAL_SCAN;
    // The temporary-file flags count only together with _O_CREAT, as in the C runtime.
    if (oflag & _O_CREAT)
    {
        if (oflag & _O_SHORT_LIVED)
            dwFlags |= FILE_ATTRIBUTE_TEMPORARY;
        if (oflag & _O_TEMPORARY)
            dwFlags |= FILE_FLAG_DELETE_ON_CLOSE;
    }
    // These bits only add sharing to what the access mode chose: 0x180 allows others both to read
    // and to write.
    if (pmode & 0x100)
        dwShare |= FILE_SHARE_READ;
    if (pmode & 0x80)
        dwShare |= FILE_SHARE_WRITE;
    HANDLE h = ::CreateFileA(pszFile, dwAccess, dwShare, NULL, dwCreation, dwFlags, NULL);
    if (h == INVALID_HANDLE_VALUE)
    {
        *err = ErrnoOf(::GetLastError());
        return -1;
    }
    if (oflag & _O_APPEND)
        ::SetFilePointer(h, 0, NULL, FILE_END);
    return (INT_PTR)h;
}

UINT DIAMONDAPI CCabinetWriter::FileRead(INT_PTR hf, void* pv, UINT cb, int* err, void*)
{
    DWORD dwRead = 0;
    if (!::ReadFile((HANDLE)hf, pv, cb, &dwRead, NULL))
    {
        *err = 9;
        // Only a failed call gives this value; at the end of the file the read succeeds and
        // returns 0.
        return (UINT)-1;
    }
    return dwRead;
}

UINT DIAMONDAPI CCabinetWriter::FileWrite(INT_PTR hf, void* pv, UINT cb, int* err, void*)
{
    DWORD dwWritten = 0;
    if (!::WriteFile((HANDLE)hf, pv, cb, &dwWritten, NULL))
    {
        // The error is saved first, so that a full disk can be told apart from other write
        // failures.
        DWORD dwError = ::GetLastError();
        *err = (dwError == ERROR_DISK_FULL || dwError == ERROR_HANDLE_DISK_FULL) ? 28 : 9;
        return (UINT)-1;
    }
    return dwWritten;
}

int DIAMONDAPI CCabinetWriter::FileClose(INT_PTR hf, int* err, void*)
{
    if (!::CloseHandle((HANDLE)hf))
    {
        *err = 9;
        return -1;
    }
    return 0;
}

LONG DIAMONDAPI CCabinetWriter::FileSeek(INT_PTR hf, LONG dist, int origin, int* err, void*)
{
    // Indexed by the C runtime's origin values: 0 for the start, 1 for the current position, 2 for
    // the end.
    static const DWORD kMethods[] = {FILE_BEGIN, FILE_CURRENT, FILE_END};
    if (origin < 0 || origin > 2)
    {
        *err = 22;
        return -1;
    }
    DWORD dwPos = ::SetFilePointer((HANDLE)hf, dist, NULL, kMethods[origin]);
    // This value can also be a position, so the seek counts as failed only when GetLastError
    // reports an error too.
    if (dwPos == INVALID_SET_FILE_POINTER)
    {
        DWORD dwError = ::GetLastError();
        if (dwError != NO_ERROR)
        {
            *err = dwError == ERROR_INVALID_PARAMETER ? 22 : 9;
            return -1;
        }
    }
    return (LONG)dwPos;
}

int DIAMONDAPI CCabinetWriter::FileDelete(char* pszFile, int* err, void*)
{
    // The compressor's convention: 0 on success, -1 with the error number on failure.
    if (::DeleteFileA(pszFile))
        return 0;
    *err = ErrnoOf(::GetLastError());
    return -1;
}

BOOL DIAMONDAPI CCabinetWriter::GetTempFile(char* pszName, int cbName, void*)
{
    CFilePath temp;
    temp.SetTempDir();
    if (!temp.MakeTempFile("int"))
        return FALSE;
    size_t n = strlen(temp.c_str());
    // The name is copied with its terminator, so it must be shorter than the buffer. cbName is
    // checked for zero or less first because a negative value would become huge in the cast.
    if (cbName <= 0 || n >= (size_t)cbName)
        return FALSE;
    memcpy(pszName, temp.c_str(), n + 1);
    return TRUE;
}

INT_PTR DIAMONDAPI CCabinetWriter::GetOpenInfo(char* pszName, USHORT* pDate, USHORT* pTime, USHORT* pAttribs,
                                                int* err, void* pContext)
{
    // This handle serves only to read the time. The file is opened again through FileOpen at the
    // end, so FCI gets a handle that FileRead and FileClose understand.
    HANDLE h = ::CreateFileA(pszName, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                             FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, NULL);
    if (h == INVALID_HANDLE_VALUE)
    {
        *err = ErrnoOf(::GetLastError());
        return -1;
    }
    FILETIME ftWrite, ftLocal;
    // DOS date and time fields hold local time, while the file system reports UTC.
    BOOL bTime = ::GetFileTime(h, NULL, NULL, &ftWrite) && ::FileTimeToLocalFileTime(&ftWrite, &ftLocal) &&
                 ::FileTimeToDosDateTime(&ftLocal, pDate, pTime);
    ::CloseHandle(h);
    if (!bTime)
    {
        *err = ErrnoOf(::GetLastError());
        return -1;
    }
    // Only four attribute bits are kept, so 0x2021 is stored as 0x21. If the attributes cannot be
    // read, 0 is stored and the file is still added.
    DWORD dwAttr = ::GetFileAttributesA(pszName);
    *pAttribs = dwAttr == INVALID_FILE_ATTRIBUTES
                    ? 0
                    : (USHORT)(dwAttr & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                         FILE_ATTRIBUTE_ARCHIVE));
    return FileOpen(pszName, _O_RDONLY | _O_BINARY, 0, err, pContext);
}

BOOL DIAMONDAPI CCabinetWriter::GetNextCabinet(PCCAB pccab, ULONG, void* pContext)
{
    CCabinetWriter* pWriter = WriterOf(pContext);
    // FCI has already raised iCab before this call, but the disk number is left to the callback.
    // After "set1.cab" on disk 1 the names become "set2.cab" and disk 2. A name that does not fit
    // its field returns FALSE and stops the set.
    pccab->iDisk++;
    if (!pWriter->MakeDiskName(pccab) || !pWriter->MakeCabinetName(pccab))
        return FALSE;
    // Later cabinets may have a different size limit from the first one, which Create set.
    pccab->cb = (ULONG)pWriter->m_nNextCabinetSize;
    return TRUE;
}

LONG DIAMONDAPI CCabinetWriter::Status(UINT typeStatus, ULONG cb1, ULONG cb2, void* pContext)
{
    CCabinetWriter* pWriter = WriterOf(pContext);
    // The progress hooks get the two values in reverse order, cb2 first, and their 0 becomes -1 to
    // abort. For statusCabinet the order is kept and the returned size goes straight to FCI.
    switch (typeStatus)
    {
    case statusFile:
        return pWriter->OnFileProgress(cb2, cb1) ? 0 : -1;
    case statusFolder:
        return pWriter->OnFolderProgress(cb2, cb1) ? 0 : -1;
    case statusCabinet:
        return pWriter->OnCabinetSize(cb1, cb2);
    default:
        return 0;
    }
}

int DIAMONDAPI CCabinetWriter::FilePlaced(PCCAB pccab, char* pszFile, LONG cbFile, BOOL fContinuation, void* pContext)
{
    // The disk number and cabinet name tell the hook where the file, or its continuation from an
    // earlier cabinet, has been put.
    return WriterOf(pContext)->OnFilePlaced(pszFile, cbFile, fContinuation, pccab->iDisk, pccab->szCab) ? 0 : -1;
}
