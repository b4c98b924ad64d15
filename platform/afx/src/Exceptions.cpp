// Exceptions, their messages and the TRY/CATCH links that own caught exceptions.
#include "afxexcept.h"
#include <errno.h>
#include <stdio.h>

// Builds, throws, describes and disposes of exceptions that travel as pointers. The AfxThrow
// helpers create the objects, nearly all on the heap, and whoever catches one releases it through
// Delete. A thread-local chain of AFX_EXCEPTION_LINK objects records caught exceptions and deletes
// what it still holds when a link goes out of scope. Delete first clears the exception from that
// chain, so the two ways of releasing it do not collide. GetErrorMessage supplies the text that
// ReportError shows.
IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CSimpleException, CException)
IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)
IMPLEMENT_DYNAMIC(CNotSupportedException, CSimpleException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)
IMPLEMENT_DYNAMIC(CResourceException, CSimpleException)
IMPLEMENT_DYNAMIC(CUserException, CSimpleException)
IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CArchiveException, CException)
IMPLEMENT_DYNAMIC(COleException, CException)

namespace {

// Innermost link of the current thread. Being per thread, the chain can be walked and changed
// without a lock.
thread_local AFX_EXCEPTION_LINK* t_pLinkTop = NULL;

// Cuts the text to nMaxError - 1 characters and terminates it. With no buffer it does nothing, and
// the callers still report TRUE.
void CopyMessage(LPTSTR lpszError, UINT nMaxError, LPCTSTR lpszText)
{
    if (lpszError == NULL || nMaxError == 0)
        return;
    lstrcpynA(lpszError, lpszText, (int)nMaxError);
}

} // namespace

// ---------------------------------------------------------------------------
// CException

CException::CException() : m_bAutoDelete(TRUE) {}

// Pass FALSE for an object that was not made with new, so that Delete leaves its storage alone.
CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

CException::~CException() {}

void CException::Delete()
{
    // a CATCH block still holding this exception must not delete it again
    AfxUnlinkException(this);
    // The pointer must not be used after Delete returns, since the object may be gone. The static
    // memory exception has the flag at FALSE and survives.
    if (m_bAutoDelete > 0)
        delete this;
}

BOOL CException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    if (lpszError != NULL && nMaxError > 0)
        lpszError[0] = '\0';
    // FALSE tells ReportError that there is no text, which sends it on to its fallbacks.
    return FALSE;
}

int CException::ReportError(UINT nType, UINT nMessageID)
{
    char szMessage[512];
    UINT nHelpContext = 0;
    // Three sources are tried in order: the exception's own text, then a fixed sentence if
    // nMessageID is 0, then the string resource nMessageID.
    if (GetErrorMessage(szMessage, sizeof(szMessage), &nHelpContext))
        return AfxMessageBox(szMessage, nType, nHelpContext);
    if (nMessageID == 0)
        return AfxMessageBox("An unsupported operation was attempted.", nType, 0);
    return AfxMessageBox(nMessageID, nType, (UINT)-1);
}

BOOL CSimpleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    // The derived classes supply only their sentence through GetDefaultMessage; the copying and
    // the help context are handled once here.
    CopyMessage(lpszError, nMaxError, GetDefaultMessage());
    return TRUE;
}

LPCTSTR CSimpleException::GetDefaultMessage() const
{
    return "An unknown error has occurred.";
}

LPCTSTR CMemoryException::GetDefaultMessage() const
{
    return "Out of memory.";
}

LPCTSTR CNotSupportedException::GetDefaultMessage() const
{
    return "An unsupported operation was attempted.";
}

LPCTSTR CInvalidArgException::GetDefaultMessage() const
{
    return "Encountered an improper argument.";
}

LPCTSTR CResourceException::GetDefaultMessage() const
{
    return "A required resource was unavailable.";
}

LPCTSTR CUserException::GetDefaultMessage() const
{
    return "The operation was stopped.";
}

// ---------------------------------------------------------------------------
// CFileException

CFileException::CFileException(int cause, LONG lOsError, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName)
{
}

// Folds many Win32 codes into a few causes. The mapping loses detail, so ThrowOsError and Open
// keep the original code in m_lOsError beside the cause.
int PASCAL CFileException::OsErrorToException(LONG lOsError)
{
    switch ((DWORD)lOsError)
    {
    case NO_ERROR:
        return none;
    case ERROR_FILE_NOT_FOUND:
        return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_NAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case ERROR_BAD_NET_NAME:
        return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
    // Creating something that already exists is reported as denied access, so a caller that must
    // tell the two apart has to look at m_lOsError.
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_CANNOT_MAKE:
    case ERROR_INVALID_ACCESS:
    case ERROR_DRIVE_LOCKED:
        return accessDenied;
    case ERROR_INVALID_HANDLE:
    case ERROR_INVALID_TARGET_HANDLE:
        return invalidFile;
    case ERROR_CURRENT_DIRECTORY:
        return removeCurrentDir;
    case ERROR_NO_MORE_FILES:
        return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK:
    case ERROR_SEEK_ON_DEVICE:
        return badSeek;
    case ERROR_BAD_UNIT:
    case ERROR_NOT_READY:
    case ERROR_BAD_COMMAND:
    case ERROR_CRC:
    case ERROR_BAD_LENGTH:
    case ERROR_NOT_DOS_DISK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_NETNAME_DELETED:
        return hardIO;
    case ERROR_SHARING_VIOLATION:
    case ERROR_SHARING_BUFFER_EXCEEDED:
        return sharingViolation;
    case ERROR_LOCK_VIOLATION:
    case ERROR_LOCK_FAILED:
        return lockViolation;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
        return diskFull;
    case ERROR_HANDLE_EOF:
        return endOfFile;
    // Unlisted codes land here, including the -1 that CFile::Write passes when there is no system
    // error, should it ever be mapped.
    default:
        return genericException;
    }
}

// The C runtime counterpart of OsErrorToException. The two number ranges overlap with different
// meanings, so a code must go to the table it came from.
int PASCAL CFileException::ErrnoToException(int nErrno)
{
    switch (nErrno)
    {
    case EPERM:
    case EACCES:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EDEADLOCK:
        return sharingViolation;
    case EMFILE:
        return tooManyOpenFiles;
    case ENOENT:
    case ENFILE:
        return fileNotFound;
    case ENOSPC:
        return diskFull;
    case EINVAL:
    case EIO:
        return hardIO;
    default:
        return genericException;
    }
}

void PASCAL CFileException::ThrowOsError(LONG lOsError, LPCTSTR lpszFileName)
{
    // This throws whatever the code is, even NO_ERROR, so callers need no return after it.
    AfxThrowFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void PASCAL CFileException::ThrowErrno(int nErrno, LPCTSTR lpszFileName)
{
    // Here m_lOsError receives an errno value, not a Win32 code.
    AfxThrowFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
}

void CFileException::ThrowErrno() const
{
    // Treats m_lOsError as an errno value, which holds for exceptions raised by the static
    // ThrowErrno. The result is a new exception object, not a rethrow of this one.
    ThrowErrno((int)m_lOsError, m_strFileName);
}

BOOL CFileException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    // Indexed directly by m_cause, so the order must follow the numbering of the causes; a new
    // cause needs its sentence at the matching place.
    static const char* const s_rgszCause[] = {
        "No error occurred.",
        "An unspecified error occurred while accessing %1.",
        "%1 was not found.",
        "%1 contains an incorrect path.",
        "%1 could not be opened because there are too many open files.",
        "Access to %1 was denied.",
        "An incorrect file handle was associated with %1.",
        "%1 could not be removed because it is the current directory.",
        "%1 could not be created because the directory is full.",
        "Seek failed on %1.",
        "A hardware I/O error was reported while accessing %1.",
        "A sharing violation occurred while accessing %1.",
        "A locking violation occurred while accessing %1.",
        "Disk full while accessing %1.",
        "An attempt was made to access %1 past its end.",
    };
    // The 15 entries accept causes 0 to 14. A value such as -1 or 15 falls back to the generic
    // sentence instead of reading outside the table.
    int nCause = (m_cause >= 0 && m_cause < (int)_countof(s_rgszCause)) ? m_cause : genericException;
    CString strName = m_strFileName.IsEmpty() ? CString("an unnamed file") : m_strFileName;
    CString strMessage;
    LPCTSTR rglpsz[1] = {strName};
    // The name replaces %1: entry 2 with C:\a.txt gives "C:\a.txt was not found."
    AfxFormatStrings(strMessage, s_rgszCause[nCause], rglpsz, 1);
    CopyMessage(lpszError, nMaxError, strMessage);
    return TRUE;
}

// ---------------------------------------------------------------------------
// CArchiveException

CArchiveException::CArchiveException(int cause, LPCTSTR lpszArchiveName)
    : m_cause(cause), m_strFileName(lpszArchiveName)
{
}

BOOL CArchiveException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    // Indexed by m_cause like the file table, but with 9 entries, so 0 to 8 are valid and anything
    // else uses the generic sentence.
    static const char* const s_rgszCause[] = {
        "No error occurred.",
        "An unexpected error occurred while reading %1.",
        "An attempt was made to write to the reading %1.",
        "An unexpected end of file was encountered while reading %1.",
        "An attempt was made to read from the writing %1.",
        "%1 has an invalid format.",
        "%1 contained an unexpected object.",
        "%1 contains an incorrect schema.",
        "The buffer of %1 is full.",
    };
    int nCause = (m_cause >= 0 && m_cause < (int)_countof(s_rgszCause)) ? m_cause : genericException;
    CString strName = m_strFileName.IsEmpty() ? CString("an unnamed file") : m_strFileName;
    CString strMessage;
    LPCTSTR rglpsz[1] = {strName};
    AfxFormatStrings(strMessage, s_rgszCause[nCause], rglpsz, 1);
    CopyMessage(lpszError, nMaxError, strMessage);
    return TRUE;
}

// ---------------------------------------------------------------------------
// COleException

SCODE PASCAL COleException::Process(const CException* pAnyException)
{
    // Translates an exception to a status code for callers that cannot receive C++ exceptions.
    if (pAnyException == NULL)
        return E_UNEXPECTED;
    // This one already carries a status code, which passes through unchanged. IsKindOf also
    // accepts derived classes, here and in the tests below.
    if (pAnyException->IsKindOf(RUNTIME_CLASS(COleException)))
        return static_cast<const COleException*>(pAnyException)->m_sc;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CMemoryException)))
        return E_OUTOFMEMORY;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CNotSupportedException)))
        return E_NOTIMPL;
    if (pAnyException->IsKindOf(RUNTIME_CLASS(CInvalidArgException)))
        return E_INVALIDARG;
    // Everything else ends here, file and archive exceptions included, and their cause is lost.
    return E_UNEXPECTED;
}

BOOL COleException::GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const
{
    if (pnHelpContext != NULL)
        *pnHelpContext = 0;
    LPSTR lpBuffer = NULL;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the function allocates the text and stores its address
    // in lpBuffer, hence the cast of a pointer to a pointer. FORMAT_MESSAGE_IGNORE_INSERTS is
    // needed because no insert arguments are passed.
    DWORD dwLen = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                     FORMAT_MESSAGE_IGNORE_INSERTS,
                                 NULL, (DWORD)m_sc, 0, reinterpret_cast<LPSTR>(&lpBuffer), 0, NULL);
    // The system has no text for many component-specific codes; those show the number, such as
    // "OLE error 0x80040201".
    if (dwLen == 0 || lpBuffer == NULL)
    {
        char sz[64];
        _snprintf(sz, sizeof(sz), "OLE error 0x%08lX", (unsigned long)m_sc);
        sz[sizeof(sz) - 1] = '\0';
        CopyMessage(lpszError, nMaxError, sz);
    }
    else
    {
        CString str(lpBuffer);
        // System messages end in a line break, which would show up in a message box.
        str.TrimRight();
        CopyMessage(lpszError, nMaxError, str);
    }
    // The system allocated this buffer with LocalAlloc, so it needs LocalFree and not delete. The
    // text has been copied by now.
    if (lpBuffer != NULL)
        LocalFree(lpBuffer);
    return TRUE;
}

// ---------------------------------------------------------------------------
// Throw helpers

void AFXAPI AfxThrowMemoryException()
{
    // preallocated: there may be no memory left to make a new one
    static CMemoryException s_memoryException(FALSE);
    // Handlers may call Delete on this pointer as on any other. The object is shared by all
    // throws, so nothing specific to one failure may be stored in it.
    throw &s_memoryException;
}

void AFXAPI AfxThrowNotSupportedException()
{
    // Made with new, as in the helpers below, because the object must outlive this stack frame;
    // the catcher becomes its owner.
    throw new CNotSupportedException;
}

void AFXAPI AfxThrowInvalidArgException()
{
    throw new CInvalidArgException;
}

void AFXAPI AfxThrowUserException()
{
    throw new CUserException;
}

void AFXAPI AfxThrowResourceException()
{
    throw new CResourceException;
}

void AFXAPI AfxThrowFileException(int cause, LONG lOsError, LPCTSTR lpszFileName)
{
    throw new CFileException(cause, lOsError, lpszFileName);
}

void AFXAPI AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName)
{
    throw new CArchiveException(cause, lpszArchiveName);
}

void AFXAPI AfxThrowOleException(SCODE sc)
{
    throw new COleException(sc);
}

// ---------------------------------------------------------------------------
// TRY/CATCH links

AFX_EXCEPTION_LINK::AFX_EXCEPTION_LINK() : m_pLinkPrev(t_pLinkTop), m_pException(NULL)
{
    // The initializer has already saved the old top in m_pLinkPrev, so this completes the push.
    t_pLinkTop = this;
}

// Links must be destroyed in the reverse order of their creation, as locals in nested scopes are,
// or the chain would point at dead links.
AFX_EXCEPTION_LINK::~AFX_EXCEPTION_LINK()
{
    // The link leaves the chain and gives up its pointer before Delete runs, so the walk that
    // Delete makes through the chain never meets this half-destroyed link.
    t_pLinkTop = m_pLinkPrev;
    CException* pException = m_pException;
    m_pException = NULL;
    if (pException != NULL)
        pException->Delete();
}

void AFXAPI AfxUnlinkException(const CException* pException)
{
    if (pException == NULL)
        return;
    // The walk does not stop at the first match, because nested links can hold the same exception
    // and each would delete it.
    for (AFX_EXCEPTION_LINK* pLink = t_pLinkTop; pLink != NULL; pLink = pLink->m_pLinkPrev)
    {
        if (pLink->m_pException == pException)
            pLink->m_pException = NULL;
    }
}

void AFXAPI AfxUnlinkLastException()
{
    // Only the innermost link that holds an exception is cleared; empty links above it are
    // skipped. Nothing is deleted, so the exception must be released by someone else from here on.
    for (AFX_EXCEPTION_LINK* pLink = t_pLinkTop; pLink != NULL; pLink = pLink->m_pLinkPrev)
    {
        if (pLink->m_pException != NULL)
        {
            pLink->m_pException = NULL;
            return;
        }
    }
}
