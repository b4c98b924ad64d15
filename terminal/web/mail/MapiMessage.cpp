/*
 * Owns the strings behind a MapiMessage record that carries a subject and one file. The record
 * holds raw pointers into this object, so each setter ends in Relink.
 */
#include "MapiMessage.h"

#include <string.h>

CMapiMessage::CMapiMessage()
    : m_pszSubject(NULL)
{
    memset(&m_message, 0, sizeof(m_message));
    memset(&m_file, 0, sizeof(m_file));
    Relink();
}

CMapiMessage::~CMapiMessage()
{
    delete[] m_pszSubject;
}

// No recipients and no note: the content travels in the one attachment.
void CMapiMessage::Relink()
{
    m_message.ulReserved = 0;
    m_message.lpszSubject = m_pszSubject;
    m_message.lpszNoteText = NULL;
    m_message.lpszMessageType = NULL;
    m_message.lpszDateReceived = NULL;
    m_message.lpszConversationID = NULL;
    m_message.flFlags = 0;
    m_message.lpOriginator = NULL;
    m_message.nRecipCount = 0;
    m_message.lpRecips = NULL;
    m_message.nFileCount = 1;
    m_message.lpFiles = &m_file;
}

void CMapiMessage::SetSubject(LPCSTR pszSubject)
{
    const size_t len = pszSubject != NULL ? strlen(pszSubject) : 0;
    char* pszCopy = new char[len + 1];
    memset(pszCopy, 0, len + 1);
    if (len != 0)
        memcpy(pszCopy, pszSubject, len);
    // The copy is finished before the old text is freed, so even the current subject may be passed
    // in; Relink then replaces the pointer just deleted.
    delete[] m_pszSubject;
    m_pszSubject = pszCopy;
    Relink();
}

void CMapiMessage::SetAttachment(LPCSTR pszFolder, LPCSTR pszName)
{
    m_strName = pszName != NULL ? pszName : "";
    m_strPath = pszFolder != NULL ? pszFolder : "";
    m_strPath += m_strName;
    m_file.ulReserved = 0;
    m_file.flFlags = 0;
    // A position of -1 tells MAPI that the attachment has no set place in the note text.
    m_file.nPosition = (ULONG)-1;
    // These point into the CString buffers, so both strings must be complete by now and stay
    // unchanged afterwards.
    m_file.lpszPathName = const_cast<LPSTR>((LPCSTR)m_strPath);
    m_file.lpszFileName = const_cast<LPSTR>((LPCSTR)m_strName);
    m_file.lpFileType = NULL;
    Relink();
}
