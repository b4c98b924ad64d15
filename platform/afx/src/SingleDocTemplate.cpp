// CSingleDocTemplate: a document type whose one document reuses its frame.
#include "afxwin.h"
#include "afxwndstate_.h"

// Manages a document type that has at most one open document, remembered in m_pOnlyDoc.
// AddDocument and RemoveDocument keep that pointer current, and the position methods present it as
// a list of zero or one entries. OpenDocumentFile either reuses the document with its frame or
// creates both, then loads a file or starts an untitled document. Its bCreated flag decides how
// much is torn down when a step fails.
IMPLEMENT_DYNAMIC(CSingleDocTemplate, CDocTemplate)

CSingleDocTemplate::CSingleDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                                       CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_pOnlyDoc(NULL)
{
}

CSingleDocTemplate::~CSingleDocTemplate()
{
}

void CSingleDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    // Removing some other document must not clear the pointer.
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = NULL;
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    // The position is just a marker for "not yet fetched"; GetNextDoc turns it into the document
    // and sets it to NULL, which ends the caller's loop after one pass.
    return m_pOnlyDoc == NULL ? NULL : BEFORE_START_POSITION;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const
{
    CDocument* pDoc = NULL;
    if (rPos == BEFORE_START_POSITION)
        pDoc = m_pOnlyDoc;
    rPos = NULL;
    return pDoc;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    // The template's own document name comes first, then the application's untitled string, then
    // the library's standard one.
    if (!GetDocString(strDocName, CDocTemplate::docName) || strDocName.IsEmpty())
    {
        if (!strDocName.LoadString(AFX_IDS_UNTITLED))
            strDocName = AfxLoadStandardString(AFX_IDS_UNTITLED);
    }
    pDocument->SetTitle(strDocName);
}

CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = NULL;
    CFrameWnd* pFrame = NULL;
    BOOL bCreated = FALSE;

    if (m_pOnlyDoc != NULL)
    {
        // the one document is reused
        pDocument = m_pOnlyDoc;
        // A FALSE result stops the open before the current document has been touched.
        if (!pDocument->SaveModified())
            return NULL;
        POSITION pos = pDocument->GetFirstViewPosition();
        if (pos != NULL)
            pFrame = pDocument->GetNextView(pos)->GetParentFrame();
        // A document without views has no frame to ask for, so the main window serves if it is a
        // frame.
        if (pFrame == NULL)
        {
            CWnd* pMainWnd = AfxGetMainWnd();
            if (pMainWnd != NULL && pMainWnd->IsFrameWnd())
                pFrame = static_cast<CFrameWnd*>(pMainWnd);
        }
    }
    else
    {
        pDocument = CreateNewDocument();
        bCreated = TRUE;
    }

    if (pDocument == NULL)
    {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return NULL;
    }

    if (pFrame == NULL)
    {
        // If frame creation fails, closing the half-built views could delete an auto-delete
        // document. With the flag off, the pointer stays valid for the cleanup below.
        BOOL bAutoDelete = pDocument->m_bAutoDelete;
        pDocument->m_bAutoDelete = FALSE;   // survive a failed frame
        pFrame = CreateNewFrame(pDocument, NULL);
        pDocument->m_bAutoDelete = bAutoDelete;
        if (pFrame == NULL)
        {
            AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
            if (bCreated)
                delete pDocument;
            return NULL;
        }
    }

    if (lpszPathName == NULL)
    {
        SetDefaultTitle(pDocument);
        if (!bMakeVisible)
            pDocument->m_bEmbedded = TRUE;
        if (!pDocument->OnNewDocument())
        {
            if (bCreated)
                pFrame->DestroyWindow();   // takes the document with it
            return NULL;
        }
    }
    else
    {
        CWaitCursor wait;
        // Clearing the flag makes it a probe: if it is set again after a failed open, loading had
        // already changed the document. The saved value is put back when it was not.
        BOOL bWasModified = pDocument->IsModified();
        pDocument->SetModifiedFlag(FALSE);
        if (!pDocument->OnOpenDocument(lpszPathName))
        {
            if (bCreated)
            {
                // The new frame and its document go together; a reused frame stays open.
                pFrame->DestroyWindow();
            }
            else if (!pDocument->IsModified())
            {
                pDocument->SetModifiedFlag(bWasModified);   // untouched
            }
            else
            {
                // the old contents are lost: start a new document
                SetDefaultTitle(pDocument);
                pDocument->OnNewDocument();
            }
            return NULL;
        }
        pDocument->SetPathName(lpszPathName);
    }

    CWinThread* pThread = AfxGetThread();
    if (bCreated && pThread != NULL && pThread->m_pMainWnd == NULL)
        pThread->m_pMainWnd = pFrame;   // the first frame is the main window
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}
