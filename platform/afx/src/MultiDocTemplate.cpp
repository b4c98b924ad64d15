// CMultiDocTemplate: a document type with a frame per document.
#include "afxwin.h"
#include "afxwndstate_.h"

// Manages a document type that can have many documents open, each made with its own frame.
// OpenDocumentFile creates the document and frame, fills the document from a file or as a new one,
// and then lets the frame do its first update. AddDocument and RemoveDocument keep the list that
// GetFirstDocPosition and GetNextDoc walk. The menu and accelerator table from LoadTemplate belong
// to the template and are released with it.
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                                     CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_hMenuShared(NULL),
      m_hAccelTable(NULL), m_nUntitledCount(0)
{
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    if (m_hMenuShared != NULL)
        ::DestroyMenu(m_hMenuShared);
    if (m_hAccelTable != NULL)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

void CMultiDocTemplate::LoadTemplate()
{
    CDocTemplate::LoadTemplate();
    // Once the menu is loaded, a repeated call skips both loads and so does not lose the handles
    // already held.
    if (m_nIDResource != 0 && m_hMenuShared == NULL)
    {
        LPCSTR lpszName = MAKEINTRESOURCEA(m_nIDResource);
        m_hMenuShared = ::LoadMenuA(AfxFindResourceHandle(lpszName, RT_MENU), lpszName);
        m_hAccelTable = ::LoadAcceleratorsA(AfxFindResourceHandle(lpszName, RT_ACCELERATOR), lpszName);
    }
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc)
{
    CDocTemplate::AddDocument(pDoc);
    m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    // A document that is not in the list is ignored.
    POSITION pos = m_docList.Find(pDoc);
    if (pos != NULL)
        m_docList.RemoveAt(pos);
}

POSITION CMultiDocTemplate::GetFirstDocPosition() const
{
    return m_docList.GetHeadPosition();
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const
{
    // GetNext also moves rPos on; it becomes NULL after the last document, which ends the caller's
    // loop.
    return static_cast<CDocument*>(m_docList.GetNext(rPos));
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    if (GetDocString(strDocName, CDocTemplate::docName) && !strDocName.IsEmpty())
    {
        char szNum[16];
        // The count is raised only after a new document succeeds, so the first title adds 1:
        // "Sheet" becomes "Sheet1".
        wsprintfA(szNum, "%u", m_nUntitledCount + 1);
        strDocName += szNum;
    }
    else if (!strDocName.LoadString(AFX_IDS_UNTITLED))
    {
        // The layer's built-in text is used when the program has no such string resource.
        strDocName = AfxLoadStandardString(AFX_IDS_UNTITLED);
    }
    pDocument->SetTitle(strDocName);
}

CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = CreateNewDocument();
    if (pDocument == NULL)
    {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return NULL;
    }

    BOOL bAutoDelete = pDocument->m_bAutoDelete;
    // A failed frame creation can tear down its view, and a document with auto-delete on would
    // then delete itself. Turning it off keeps pDocument valid for the explicit delete below.
    pDocument->m_bAutoDelete = FALSE;
    CFrameWnd* pFrame = CreateNewFrame(pDocument, NULL);
    pDocument->m_bAutoDelete = bAutoDelete;
    if (pFrame == NULL)
    {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        delete pDocument;
        return NULL;
    }

    if (lpszPathName == NULL)
    {
        SetDefaultTitle(pDocument);
        // Set before OnNewDocument, so that an override can already see it.
        if (!bMakeVisible)
            pDocument->m_bEmbedded = TRUE;
        if (!pDocument->OnNewDocument())
        {
            // Auto-delete has its own value again by now, so the clean-up goes through the frame
            // and its views and no delete is made here.
            pFrame->DestroyWindow();
            return NULL;
        }
        // Counted after success, so a failed document uses up no number.
        m_nUntitledCount++;
    }
    else
    {
        // Shows the wait cursor until this block is left, by the failure return too.
        CWaitCursor wait;
        if (!pDocument->OnOpenDocument(lpszPathName))
        {
            pFrame->DestroyWindow();
            return NULL;
        }
        // The path is set only after a successful load.
        pDocument->SetPathName(lpszPathName);
    }

    CWinThread* pThread = AfxGetThread();
    // The first frame opened becomes the thread's main window if there is none yet.
    if (pThread != NULL && pThread->m_pMainWnd == NULL)
        pThread->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}
