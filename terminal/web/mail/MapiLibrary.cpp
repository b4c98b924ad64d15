/*
 * Mails an HTML page as an attachment through the Simple MAPI functions of MAPI32.DLL, which are
 * looked up at run time instead of being linked. Load has to succeed first, because SendHtml gives
 * up unless IsAvailable finds the module and its entry points in place. SendHtml writes the page
 * to a file in AttachmentFolder, lets a CMapiMessage point at it, and then runs Logon, SendMail
 * and Logoff in that order before the file is deleted.
 */
#include "MapiLibrary.h"

#include "MapiMessage.h"

#include <shlobj.h>
#include <stdio.h>

CMapiLibrary::CMapiLibrary()
    : m_pfnMAPILogon(NULL),
      m_pfnMAPILogoff(NULL),
      m_pfnMAPISendMail(NULL),
      m_pfnMAPISendDocuments(NULL),
      m_pfnMAPIFindNext(NULL),
      m_pfnMAPIReadMail(NULL),
      m_pfnMAPISaveMail(NULL),
      m_pfnMAPIDeleteMail(NULL),
      m_pfnMAPIFreeBuffer(NULL),
      m_pfnMAPIAddress(NULL),
      m_pfnMAPIDetails(NULL),
      m_pfnMAPIResolveName(NULL),
      m_hLibrary(NULL)
{
}

CMapiLibrary::~CMapiLibrary()
{
    Unload();
}

namespace {

// The result is stored even when the lookup fails, so pfn is NULL exactly when this returns false.
template <class T>
bool Bind(HMODULE hLib, LPCSTR pszName, T& pfn)
{
    pfn = reinterpret_cast<T>(reinterpret_cast<void*>(GetProcAddress(hLib, pszName)));
    return pfn != NULL;
}

} // namespace

int CMapiLibrary::Load()
{
    // Releasing the earlier module first keeps one FreeLibrary for each successful LoadLibrary
    // when Load is called again.
    if (m_hLibrary != NULL)
        Unload();
    m_hLibrary = LoadLibraryA("MAPI32.DLL");
    // A failed load gives NULL, which also falls below 32; the handle is reset so that Unload does
    // not try to free it.
    if ((ULONG_PTR)m_hLibrary < 32)
    {
        m_hLibrary = NULL;
        return loadNoLibrary;
    }
    // The chain stops at the first name that is missing. The module then stays loaded and the
    // later pointers stay NULL, so IsAvailable is FALSE until another Load succeeds; the
    // destructor or the next Load frees the module.
    if (!Bind(m_hLibrary, "MAPILogon", m_pfnMAPILogon) || !Bind(m_hLibrary, "MAPILogoff", m_pfnMAPILogoff) ||
        !Bind(m_hLibrary, "MAPISendMail", m_pfnMAPISendMail) ||
        !Bind(m_hLibrary, "MAPISendDocuments", m_pfnMAPISendDocuments) ||
        !Bind(m_hLibrary, "MAPIFindNext", m_pfnMAPIFindNext) || !Bind(m_hLibrary, "MAPIReadMail", m_pfnMAPIReadMail) ||
        !Bind(m_hLibrary, "MAPISaveMail", m_pfnMAPISaveMail) ||
        !Bind(m_hLibrary, "MAPIDeleteMail", m_pfnMAPIDeleteMail) ||
        !Bind(m_hLibrary, "MAPIFreeBuffer", m_pfnMAPIFreeBuffer) ||
        !Bind(m_hLibrary, "MAPIAddress", m_pfnMAPIAddress) || !Bind(m_hLibrary, "MAPIDetails", m_pfnMAPIDetails) ||
        !Bind(m_hLibrary, "MAPIResolveName", m_pfnMAPIResolveName))
        return loadNoEntryPoint;
    return loadOk;
}

int CMapiLibrary::Unload()
{
    // The pointers lead into the module's code, so they are cleared before FreeLibrary can unmap
    // it.
    m_pfnMAPILogon = NULL;
    m_pfnMAPILogoff = NULL;
    m_pfnMAPISendMail = NULL;
    m_pfnMAPISendDocuments = NULL;
    m_pfnMAPIFindNext = NULL;
    m_pfnMAPIReadMail = NULL;
    m_pfnMAPISaveMail = NULL;
    m_pfnMAPIDeleteMail = NULL;
    m_pfnMAPIFreeBuffer = NULL;
    m_pfnMAPIAddress = NULL;
    m_pfnMAPIDetails = NULL;
    m_pfnMAPIResolveName = NULL;
    if (m_hLibrary != NULL)
        FreeLibrary(m_hLibrary);
    m_hLibrary = NULL;
    return 0;
}

BOOL CMapiLibrary::IsAvailable() const
{
    return m_hLibrary != NULL && m_pfnMAPILogon != NULL && m_pfnMAPILogoff != NULL && m_pfnMAPISendMail != NULL &&
           m_pfnMAPISendDocuments != NULL && m_pfnMAPIFindNext != NULL && m_pfnMAPIReadMail != NULL &&
           m_pfnMAPISaveMail != NULL && m_pfnMAPIDeleteMail != NULL && m_pfnMAPIFreeBuffer != NULL &&
           m_pfnMAPIAddress != NULL && m_pfnMAPIDetails != NULL && m_pfnMAPIResolveName != NULL;
}

ULONG CMapiLibrary::Logon(HWND hParent, LHANDLE* pSession)
{
    if (m_pfnMAPILogon == NULL)
        return MAPI_E_FAILURE;
    // With no profile name or password given, MAPI_LOGON_UI lets MAPI ask the user, and
    // MAPI_NEW_SESSION keeps it from joining a session that is already open.
    return m_pfnMAPILogon((ULONG_PTR)hParent, NULL, NULL, MAPI_LOGON_UI | MAPI_NEW_SESSION, 0, pSession);
}

ULONG CMapiLibrary::SendMail(LHANDLE hSession, HWND hParent, CMapiMessage& message)
{
    if (m_pfnMAPISendMail == NULL)
        return MAPI_E_FAILURE;
    // MAPI_DIALOG opens the compose window, where the user fills in the recipient that
    // CMapiMessage leaves out.
    return m_pfnMAPISendMail(hSession, (ULONG_PTR)hParent, message.GetRecord(), MAPI_DIALOG, 0);
}

ULONG CMapiLibrary::Logoff(LHANDLE hSession, HWND hParent)
{
    if (m_pfnMAPILogoff == NULL)
        return MAPI_E_FAILURE;
    return m_pfnMAPILogoff(hSession, (ULONG_PTR)hParent, 0, 0);
}

// The temporary folder; else the user's Templates folder; else the program's own folder.
CString CMapiLibrary::AttachmentFolder()
{
    char path[1024] = "";
    if (GetTempPathA(sizeof(path), path) == 0 || path[0] == '\0')
    {
        path[0] = '\0';
        if (SUCCEEDED(SHGetFolderPathA(NULL, CSIDL_TEMPLATES | CSIDL_FLAG_CREATE, NULL, 0, path)) && path[0] != '\0')
        {
            // The folder comes without its closing backslash.
            CString folder = path;
            if (folder.Right(1) != "\\")
                folder += "\\";
            return folder;
        }
        path[0] = '\0';
        GetModuleFileNameA(NULL, path, MAX_PATH);
        // Cutting just after the last backslash keeps it, so "C:\App\x.exe" becomes "C:\App\" and
        // a file name can be appended directly.
        char* pszSlash = strrchr(path, '\\');
        if (pszSlash != NULL)
            pszSlash[1] = '\0';
    }
    return CString(path);
}

int CMapiLibrary::SendHtml(HWND hParent, LPCSTR pszHtml, LPCSTR pszSubject)
{
    if (!IsAvailable())
        return sendUnavailable;

    const CString folder = AttachmentFolder();
    CString name;
    name.Format("%s.htm", "test");
    const CString path = folder + name;
    FILE* f = fopen(path, "w");
    if (f == NULL)
        return sendNoFile;
    // Without any text the file is still created, and goes out empty.
    if (pszHtml != NULL && pszHtml[0] != '\0')
        fputs(pszHtml, f);
    fclose(f);

    {
        // The message must live until SendMail returns, since the record it hands out points into
        // its own strings.
        CMapiMessage message;
        message.SetSubject(pszSubject);
        message.SetAttachment(folder, name);
        LHANDLE hSession = 0;
        Logon(hParent, &hSession);
        SendMail(hSession, hParent, message);
        Logoff(hSession, hParent);
    }
    DeleteFileA(path);
    return sendDone;
}
