#pragma once

#include <afxwin.h>
#include <mapi.h>

// One mail: a subject and a single attachment, no recipients and no note text.
class CMapiMessage
{
public:
    CMapiMessage();
    virtual ~CMapiMessage();

    void SetSubject(LPCSTR pszSubject);
    void SetAttachment(LPCSTR pszFolder, LPCSTR pszName);
    MapiMessage* GetRecord() { return &m_message; }

    MapiMessage m_message;
    MapiFileDesc m_file;
    char* m_pszSubject;
    CString m_strPath;
    CString m_strName;

protected:
    void Relink();

private:
    CMapiMessage(const CMapiMessage&);
    CMapiMessage& operator=(const CMapiMessage&);
};
