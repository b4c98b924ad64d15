// CDocTemplate: the document, frame and view classes of one document type, its strings and
// the documents it made.
#include "afxwin.h"
#include "afxwndstate_.h"
#include <shlwapi.h>

// Builds documents and frame windows for one document type from a resource id and three runtime
// classes. Documents are reached only through GetFirstDocPosition and GetNextDoc, since this class
// itself stores no list of them. LoadTemplate has to run before GetDocString and MatchDocType can
// see the strings. A new document is handed to CreateNewFrame, where a create context carries it
// and the view class into LoadFrame, and InitialUpdateFrame then passes the finished frame its
// document.
IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_nIDResource(nIDResource), m_pDocClass(pDocClass), m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass), m_bAutoDelete(TRUE)
{
}

CDocTemplate::~CDocTemplate()
{
}

void CDocTemplate::LoadTemplate()
{
    if (m_strDocStrings.IsEmpty() && m_nIDResource != 0)
        m_strDocStrings.LoadString(m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    return AfxExtractSubString(rString, m_strDocStrings, (int)index);
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = NULL;
}

static BOOL AfxSamePath(LPCTSTR lpszPath1, LPCTSTR lpszPath2)
{
    // An empty first path matches nothing, so untitled documents, whose path name is empty, are
    // not reported as open.
    return lpszPath1 != NULL && lpszPath2 != NULL && *lpszPath1 != '\0' &&
           ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, lpszPath1, -1, lpszPath2, -1) == CSTR_EQUAL;
}

CDocTemplate::Confidence CDocTemplate::MatchDocType(LPCTSTR lpszPathName, CDocument*& rpDocMatch)
{
    rpDocMatch = NULL;
    POSITION pos = GetFirstDocPosition();
    while (pos != NULL)
    {
        CDocument* pDoc = GetNextDoc(pos);
        if (AfxSamePath(pDoc->GetPathName(), lpszPathName))
        {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }

    CString strFilterExt;
    if (GetDocString(strFilterExt, CDocTemplate::filterExt) && !strFilterExt.IsEmpty())
    {
        // ".ext" or ".ext1;.ext2"
        LPCSTR lpszDot = ::PathFindExtensionA(lpszPathName);
        int nStart = 0;
        while (lpszDot != NULL && *lpszDot != '\0' && nStart < strFilterExt.GetLength())
        {
            // With ".htm;.html" the first pass cuts out characters 0 to 3 and sets nStart to 5;
            // the second finds no ';', takes ".html" and leaves nStart at 11, past the end.
            int nEnd = strFilterExt.Find(';', nStart);
            if (nEnd < 0)
                nEnd = strFilterExt.GetLength();
            CString strExt = strFilterExt.Mid(nStart, nEnd - nStart);
            if (!strExt.IsEmpty() && lstrcmpiA(lpszDot, strExt) == 0)
                return yesAttemptNative;
            nStart = nEnd + 1;
        }
    }
    // Also the answer for a path without an extension or a template without a filter: it may be
    // tried, but a native match wins.
    return yesAttemptForeign;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == NULL)
        return NULL;
    CDocument* pDocument = static_cast<CDocument*>(m_pDocClass->CreateObject());
    if (pDocument == NULL)
        return NULL;
    AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    return CreateFrameWithStyle(pDoc, pOther, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL);
}

CFrameWnd* CDocTemplate::CreateFrameWithStyle(CDocument* pDoc, CFrameWnd* pOther, DWORD dwStyle,
                                              CWnd* pParent)
{
    // The context lives on this stack frame, so windows created during LoadFrame may read it but
    // must not keep its address.
    CCreateContext context;
    context.m_pCurrentFrame = pOther;
    context.m_pCurrentDoc = pDoc;
    context.m_pNewViewClass = m_pViewClass;
    context.m_pNewDocTemplate = this;

    if (m_pFrameClass == NULL)
        return NULL;
    CFrameWnd* pFrame = static_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
    if (pFrame == NULL)
        return NULL;
    // a frame that fails to load deletes itself
    if (!pFrame->LoadFrame(m_nIDResource, dwStyle, pParent, &context))
        return NULL;
    return pFrame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible)
{
    pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

BOOL CDocTemplate::SaveAllModified()
{
    POSITION pos = GetFirstDocPosition();
    while (pos != NULL)
    {
        CDocument* pDoc = GetNextDoc(pos);
        if (!pDoc->SaveModified())
            return FALSE;
    }
    return TRUE;
}

void CDocTemplate::CloseAllDocuments(BOOL)
{
    POSITION pos = GetFirstDocPosition();
    while (pos != NULL)
    {
        CDocument* pDoc = GetNextDoc(pos);
        // Closing can delete the document and drop it from the template, which is why GetNextDoc
        // has already moved pos past it.
        pDoc->OnCloseDocument();
    }
}

BOOL CDocTemplate::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
