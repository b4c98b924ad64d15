/*
 * Reports failures as pointers to heap objects derived from CException, so a handler for that base
 * also takes the derived kinds. The Afx throw functions and the static throwers raise them, and a
 * handler reads the text through the virtual GetErrorMessage or looks at the cause fields. The
 * macros at the end wrap C++ try and catch and record the caught pointer in an AFX_EXCEPTION_LINK,
 * which owns it. An exception must be unlinked before it is thrown on, or leaving the block would
 * destroy an object still in flight.
 */
#pragma once
// Exceptions, thrown as pointers the MFC way: throw new CFileException(...);
// catch (CException* e) { ...; e->Delete(); }.  TRY/CATCH/END_CATCH delete the caught
// exception at the end of the block unless it is thrown on (THROW_LAST or THROW(e)).
#include "afxbase.h"
#include "afxobj.h"
#include "afxstr.h"

class CException : public CObject
{
    DECLARE_DYNAMIC(CException)
public:
    CException();
    explicit CException(BOOL bAutoDelete);
    // Virtual because handlers hold a CException*: deleting through it must also run the derived
    // destructor, which frees members such as m_strFileName.
    virtual ~CException();

    void Delete();
    virtual BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const;
    virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

    BOOL m_bAutoDelete;
};

// Base of the exceptions without data; the message comes from a fixed text.
class CSimpleException : public CException
{
    DECLARE_DYNAMIC(CSimpleException)
public:
    CSimpleException() {}
    explicit CSimpleException(BOOL bAutoDelete) : CException(bAutoDelete) {}
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;

protected:
    // The simple classes below override this and inherit GetErrorMessage, so a new one needs only
    // its own text here.
    virtual LPCTSTR GetDefaultMessage() const;
};

class CMemoryException : public CSimpleException
{
    DECLARE_DYNAMIC(CMemoryException)
public:
    CMemoryException() {}
    explicit CMemoryException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

protected:
    LPCTSTR GetDefaultMessage() const override;
};

class CNotSupportedException : public CSimpleException
{
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CNotSupportedException() {}
    explicit CNotSupportedException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

protected:
    LPCTSTR GetDefaultMessage() const override;
};

class CInvalidArgException : public CSimpleException
{
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    CInvalidArgException() {}
    explicit CInvalidArgException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

protected:
    LPCTSTR GetDefaultMessage() const override;
};

class CResourceException : public CSimpleException
{
    DECLARE_DYNAMIC(CResourceException)
public:
    CResourceException() {}
    explicit CResourceException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

protected:
    LPCTSTR GetDefaultMessage() const override;
};

// Thrown to stop a user operation after the user was told (no further message).
class CUserException : public CSimpleException
{
    DECLARE_DYNAMIC(CUserException)
public:
    CUserException() {}
    explicit CUserException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

protected:
    LPCTSTR GetDefaultMessage() const override;
};

class CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)
public:
    // Values run from 0, so fileNotFound is 2 and endOfFile is 14; inserting one in the middle
    // renumbers those after it.
    enum
    {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile
    };

    explicit CFileException(int cause = CFileException::none, LONG lOsError = -1, LPCTSTR lpszArchiveName = NULL);
    // Not marked noreturn, unlike the static overload that takes an errno, so the compiler assumes
    // control may come back from this one.
    void ThrowErrno() const;

    static int PASCAL OsErrorToException(LONG lOsError);
    static int PASCAL ErrnoToException(int nErrno);
    [[noreturn]] static void PASCAL ThrowOsError(LONG lOsError, LPCTSTR lpszFileName = NULL);
    [[noreturn]] static void PASCAL ThrowErrno(int nErrno, LPCTSTR lpszFileName = NULL);

    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;

    int m_cause;
    LONG m_lOsError;
    CString m_strFileName;
};

class CArchiveException : public CException
{
    DECLARE_DYNAMIC(CArchiveException)
public:
    // Numbered separately from CFileException: endOfFile is 3 here and 14 there, so m_cause means
    // nothing without the class of the exception.
    enum
    {
        none,
        genericException,
        readOnly,
        endOfFile,
        writeOnly,
        badIndex,
        badClass,
        badSchema,
        bufferFull
    };

    explicit CArchiveException(int cause = CArchiveException::none, LPCTSTR lpszArchiveName = NULL);
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;

    int m_cause;
    CString m_strFileName;
};

class COleException : public CException
{
    DECLARE_DYNAMIC(COleException)
public:
    // Starts with a success code; the thrower has to set m_sc for a handler to see a failure.
    COleException() : m_sc(S_OK) {}
    explicit COleException(SCODE sc) : m_sc(sc) {}
    static SCODE PASCAL Process(const CException* pAnyException);
    BOOL GetErrorMessage(LPTSTR lpszError, UINT nMaxError, PUINT pnHelpContext = NULL) const override;

    SCODE m_sc;
};

[[noreturn]] void AFXAPI AfxThrowMemoryException();
[[noreturn]] void AFXAPI AfxThrowNotSupportedException();
[[noreturn]] void AFXAPI AfxThrowInvalidArgException();
[[noreturn]] void AFXAPI AfxThrowUserException();
[[noreturn]] void AFXAPI AfxThrowResourceException();
[[noreturn]] void AFXAPI AfxThrowFileException(int cause, LONG lOsError = -1, LPCTSTR lpszFileName = NULL);
[[noreturn]] void AFXAPI AfxThrowArchiveException(int cause, LPCTSTR lpszArchiveName = NULL);
[[noreturn]] void AFXAPI AfxThrowOleException(SCODE sc);

// TRY/CATCH support: the link of a TRY block owns the exception caught by its CATCH.
struct AFX_EXCEPTION_LINK
{
    AFX_EXCEPTION_LINK();
    ~AFX_EXCEPTION_LINK();
    // A copy would be a second owner of the same exception, so links cannot be copied.
    AFX_EXCEPTION_LINK(const AFX_EXCEPTION_LINK&) = delete;
    AFX_EXCEPTION_LINK& operator=(const AFX_EXCEPTION_LINK&) = delete;

    // Links the nested TRY blocks; as links are locals, the innermost one is destroyed first.
    AFX_EXCEPTION_LINK* m_pLinkPrev;
    CException* m_pException;
};
// Releases an exception from the TRY blocks of this thread (it is being thrown on or deleted)
void AFXAPI AfxUnlinkException(const CException* pException);
// Releases the exception of the innermost TRY block that holds one (THROW_LAST)
void AFXAPI AfxUnlinkLastException();

template <class T> [[noreturn]] inline void AfxThrowPointer(T* pException)
{
    // Must come before the throw: unwinding destroys the link of the enclosing TRY, which would
    // take the exception with it.
    AfxUnlinkException(pException);
    // Throws the static type T*: a CFileException held as CException* no longer matches
    // CATCH(CFileException, e) further out.
    throw pException;
}

// The link stands outside the try, so it outlives the handler body and e stays valid there.
#define TRY { AFX_EXCEPTION_LINK _afxExceptionLink; try {
// The parameter named class is replaced by the macro argument, so CATCH(CFileException, e) gives
// catch (CFileException* e).
#define CATCH(class, e) } catch (class* e) { _afxExceptionLink.m_pException = e;
#define AND_CATCH(class, e) } catch (class* e) { _afxExceptionLink.m_pException = e;
#define END_CATCH } }
#define CATCH_ALL(e) } catch (CException* e) { _afxExceptionLink.m_pException = e;
// Belongs last: handlers are tried in order, and this one takes every pointer to a class derived
// from CException.
#define AND_CATCH_ALL(e) } catch (CException* e) { _afxExceptionLink.m_pException = e;
#define END_CATCH_ALL } }
// Stands in place of a CATCH: swallows CException pointers, while exceptions of other types pass
// through.
#define END_TRY } catch (CException* e) { _afxExceptionLink.m_pException = e; } }
#define THROW(e) ::AfxThrowPointer(e)
// The bare throw keeps the original pointer type, unlike THROW(e), and is valid only while an
// exception is being handled.
#define THROW_LAST() do { ::AfxUnlinkLastException(); throw; } while (0)
