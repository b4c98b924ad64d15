#pragma once

#include <afxwin.h>
#include <mapi.h>

class CMapiMessage;

// The mail program's Simple MAPI library, loaded by name while a mail-capable window lives.
class CMapiLibrary
{
public:
    // Load results.
    enum
    {
        loadOk = 0,
        loadNoLibrary = 2,
        loadNoEntryPoint = 4
    };
    // SendHtml results.
    enum
    {
        sendDone = 0,
        sendUnavailable = 1, // the library or one of its entry points is missing: nothing called
        sendNoFile = 2       // the attachment could not be written: nothing called
    };

    CMapiLibrary();
    virtual ~CMapiLibrary();

    int Load();
    int Unload();
    // True once every entry point is bound.
    BOOL IsAvailable() const;

    ULONG Logon(HWND hParent, LHANDLE* pSession);
    ULONG SendMail(LHANDLE hSession, HWND hParent, CMapiMessage& message);
    ULONG Logoff(LHANDLE hSession, HWND hParent);

    // Writes the text into the attachment "test.htm" of the temporary folder, offers it with the
    // subject in the mail program's compose dialog, then deletes the file. Calls nothing and
    // writes nothing while the library is unavailable.
    int SendHtml(HWND hParent, LPCSTR pszHtml, LPCSTR pszSubject);
    // The folder of the attachment (ends with a backslash).
    static CString AttachmentFolder();

    LPMAPILOGON m_pfnMAPILogon;
    LPMAPILOGOFF m_pfnMAPILogoff;
    LPMAPISENDMAIL m_pfnMAPISendMail;
    LPMAPISENDDOCUMENTS m_pfnMAPISendDocuments;
    LPMAPIFINDNEXT m_pfnMAPIFindNext;
    LPMAPIREADMAIL m_pfnMAPIReadMail;
    LPMAPISAVEMAIL m_pfnMAPISaveMail;
    LPMAPIDELETEMAIL m_pfnMAPIDeleteMail;
    LPMAPIFREEBUFFER m_pfnMAPIFreeBuffer;
    LPMAPIADDRESS m_pfnMAPIAddress;
    LPMAPIDETAILS m_pfnMAPIDetails;
    LPMAPIRESOLVENAME m_pfnMAPIResolveName;
    HMODULE m_hLibrary;

private:
    CMapiLibrary(const CMapiLibrary&);
    CMapiLibrary& operator=(const CMapiLibrary&);
};
