// Document templates (single and multiple documents) and the document manager.
#include "afxwin.h"
#include "afxwndstate_.h"
#include <commdlg.h>
#include <shlwapi.h>

/////////////////////////////////////////////////////////////////////////////
// CDocTemplate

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
    // Strings already loaded are kept, so repeated calls are harmless; after a failed load the
    // string is still empty and the next call tries again.
    if (m_strDocStrings.IsEmpty() && m_nIDResource != 0)
        m_strDocStrings.LoadString(m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, enum DocStringIndex index) const
{
    // The document string is one resource text whose fields are separated by newlines, and index
    // picks the field. The result is FALSE when the text has too few fields, so callers test both
    // the result and for an empty field.
    return AfxExtractSubString(rString, m_strDocStrings, (int)index);
}

void CDocTemplate::AddDocument(CDocument* pDoc)
{
    // This back pointer is what lets ~CDocument find its template and call RemoveDocument.
    pDoc->m_pDocTemplate = this;
}

void CDocTemplate::RemoveDocument(CDocument* pDoc)
{
    pDoc->m_pDocTemplate = NULL;
}

static BOOL AfxSamePath(LPCTSTR lpszPath1, LPCTSTR lpszPath2)
{
    // The lengths of -1 mean NUL-terminated strings. CompareStringA returns 0 on failure, which
    // differs from CSTR_EQUAL, so a failed comparison counts as different paths.
    return lpszPath1 != NULL && lpszPath2 != NULL && *lpszPath1 != '\0' &&
           ::CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, lpszPath1, -1, lpszPath2, -1) == CSTR_EQUAL;
}

// Looks for an open document first, because that must win over any match by extension. rpDocMatch
// is set only together with yesAlreadyOpen and is NULL for the other results.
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
            // For "report.RTF" and the filter ".doc;.rtf", nEnd is 4 and ".doc" fails; from nStart
            // 5 no ';' is left, so nEnd becomes 9 and ".rtf" matches, as the comparison ignores
            // case.
            int nEnd = strFilterExt.Find(';', nStart);
            if (nEnd < 0)
                nEnd = strFilterExt.GetLength();
            CString strExt = strFilterExt.Mid(nStart, nEnd - nStart);
            if (!strExt.IsEmpty() && lstrcmpiA(lpszDot, strExt) == 0)
                return yesAttemptNative;
            nStart = nEnd + 1;
        }
    }
    return yesAttemptForeign;
}

CDocument* CDocTemplate::CreateNewDocument()
{
    if (m_pDocClass == NULL)
        return NULL;
    // The cast is unchecked, so the runtime class given to the constructor must derive from
    // CDocument.
    CDocument* pDocument = static_cast<CDocument*>(m_pDocClass->CreateObject());
    if (pDocument == NULL)
        return NULL;
    // Registers the document before it has a frame or contents; deleting it later undoes this
    // through its destructor.
    AddDocument(pDocument);
    return pDocument;
}

CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    // The frame gets the document and view class through this context while it loads. On failure
    // the document is left alone, and the caller decides whether to delete it.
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
    if (!pFrame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL, &context))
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
        // The first refusal stops the walk. Documents asked earlier may already be saved by then,
        // and that is not undone.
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
        pDoc->OnCloseDocument();
    }
}

BOOL CDocTemplate::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

/////////////////////////////////////////////////////////////////////////////
// CSingleDocTemplate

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
    // Overwrites the earlier pointer without closing that document, so a second document must not
    // be created while one is still open.
    m_pOnlyDoc = pDoc;
}

void CSingleDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    // A document that is not the current one leaves m_pOnlyDoc alone, so removing a stale document
    // cannot make the template forget the live one.
    if (m_pOnlyDoc == pDoc)
        m_pOnlyDoc = NULL;
}

POSITION CSingleDocTemplate::GetFirstDocPosition() const
{
    // The marker stands for "one document still to come", which lets the base class loops treat
    // the single pointer like a list.
    return m_pOnlyDoc == NULL ? NULL : BEFORE_START_POSITION;
}

CDocument* CSingleDocTemplate::GetNextDoc(POSITION& rPos) const
{
    CDocument* pDoc = NULL;
    if (rPos == BEFORE_START_POSITION)
        pDoc = m_pOnlyDoc;
    // Cleared whatever came in, so each walk ends after one step.
    rPos = NULL;
    return pDoc;
}

void CSingleDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    if (!GetDocString(strDocName, CDocTemplate::docName) || strDocName.IsEmpty())
    {
        if (!strDocName.LoadString(AFX_IDS_UNTITLED))
            strDocName = AfxLoadStandardString(AFX_IDS_UNTITLED);
    }
    pDocument->SetTitle(strDocName);
}

// Reuses the open document and its frame when there is one, otherwise creates both. bCreated
// records which case applies, because cleanup after a failure may destroy only what this call
// made.
CDocument* CSingleDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = NULL;
    CFrameWnd* pFrame = NULL;
    BOOL bCreated = FALSE;

    if (m_pOnlyDoc != NULL)
    {
        // the one document is reused
        pDocument = m_pOnlyDoc;
        // Returning NULL here leaves the open document as it was: the user cancelled, or the save
        // failed.
        if (!pDocument->SaveModified())
            return NULL;
        POSITION pos = pDocument->GetFirstViewPosition();
        if (pos != NULL)
            pFrame = pDocument->GetNextView(pos)->GetParentFrame();
        // A document without a view gives no frame, so the main window is tried. If that is no
        // frame either, pFrame stays NULL and a new one is created below for the existing
        // document.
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
        // While a frame is being built, a view may attach and go away again. With the flag set,
        // losing the last view would run OnCloseDocument and delete the document, and the delete
        // below would then hit freed memory.
        BOOL bAutoDelete = pDocument->m_bAutoDelete;
        pDocument->m_bAutoDelete = FALSE;   // survive a failed frame
        pFrame = CreateNewFrame(pDocument, NULL);
        // Has to be restored before loading starts, because the DestroyWindow calls further down
        // rely on the last view's departure to delete the new document.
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
        // The title and the embedded flag are already set, so an override of OnNewDocument can
        // read them.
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
        // The modified flag doubles as a signal from OnOpenDocument. It is cleared here, and
        // OnOpenDocument sets it only once the old contents are deleted, so after a failure a
        // clear flag means the file could not even be opened.
        BOOL bWasModified = pDocument->IsModified();
        pDocument->SetModifiedFlag(FALSE);
        if (!pDocument->OnOpenDocument(lpszPathName))
        {
            if (bCreated)
            {
                pFrame->DestroyWindow();
            }
            else if (!pDocument->IsModified())
            {
                // The old document is still intact, so an unsaved change (bWasModified TRUE) must
                // show as unsaved again.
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
        // Done only after a successful load, so a failed open does not change the stored path or
        // the recent file list.
        pDocument->SetPathName(lpszPathName);
    }

    CWinThread* pThread = AfxGetThread();
    // Only a thread without a main window takes this frame; a main window that is already set is
    // kept.
    if (bCreated && pThread != NULL && pThread->m_pMainWnd == NULL)
        pThread->m_pMainWnd = pFrame;   // the first frame is the main window
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

/////////////////////////////////////////////////////////////////////////////
// CMultiDocTemplate

IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                                     CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_hMenuShared(NULL),
      m_hAccelTable(NULL), m_nUntitledCount(0)
{
}

CMultiDocTemplate::~CMultiDocTemplate()
{
    // Both handles were loaded by LoadTemplate and belong to the template, so frames that use them
    // must be gone before it is destroyed.
    if (m_hMenuShared != NULL)
        ::DestroyMenu(m_hMenuShared);
    if (m_hAccelTable != NULL)
        ::DestroyAcceleratorTable(m_hAccelTable);
}

void CMultiDocTemplate::LoadTemplate()
{
    CDocTemplate::LoadTemplate();
    // The menu handle guards the accelerators as well: once the menu is loaded, a repeated call
    // loads neither again, so no handle is overwritten and lost.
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
    // The list holds plain pointers; documents are not deleted through it, and each one leaves it
    // by way of RemoveDocument.
    m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc)
{
    CDocTemplate::RemoveDocument(pDoc);
    // A document not in the list gives NULL and is passed over, so removing twice does no harm.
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
    // GetNext moves rPos on before returning, so the caller may close or delete the document it
    // receives. rPos must not be NULL.
    return static_cast<CDocument*>(m_docList.GetNext(rPos));
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CString strDocName;
    if (GetDocString(strDocName, CDocTemplate::docName) && !strDocName.IsEmpty())
    {
        // With the name "Sheet" and a count of 0 the title is "Sheet1". Ten digits are the most an
        // unsigned 32-bit number needs, so 16 characters are enough. The fallback title below gets
        // no number.
        char szNum[16];
        wsprintfA(szNum, "%u", m_nUntitledCount + 1);
        strDocName += szNum;
    }
    else if (!strDocName.LoadString(AFX_IDS_UNTITLED))
    {
        strDocName = AfxLoadStandardString(AFX_IDS_UNTITLED);
    }
    pDocument->SetTitle(strDocName);
}

// Creates a new document and frame on each call and does not look for an open copy of the file;
// CDocManager::OpenDocumentFile does that before it gets here.
CDocument* CMultiDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    CDocument* pDocument = CreateNewDocument();
    if (pDocument == NULL)
    {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return NULL;
    }

    BOOL bAutoDelete = pDocument->m_bAutoDelete;
    // Off while the frame is built, so that a view lost during a failed creation cannot delete the
    // document before the delete below does.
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
        if (!bMakeVisible)
            pDocument->m_bEmbedded = TRUE;
        if (!pDocument->OnNewDocument())
        {
            pFrame->DestroyWindow();
            return NULL;
        }
        // Counts successes only, so a failed new document leaves its number for the next one.
        // Closing documents does not lower it, and numbers are not reused.
        m_nUntitledCount++;
    }
    else
    {
        CWaitCursor wait;
        if (!pDocument->OnOpenDocument(lpszPathName))
        {
            pFrame->DestroyWindow();
            return NULL;
        }
        pDocument->SetPathName(lpszPathName);
    }

    CWinThread* pThread = AfxGetThread();
    if (pThread != NULL && pThread->m_pMainWnd == NULL)
        pThread->m_pMainWnd = pFrame;
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

/////////////////////////////////////////////////////////////////////////////
// CDocManager

IMPLEMENT_DYNAMIC(CDocManager, CObject)

CDocManager::CDocManager()
{
}

CDocManager::~CDocManager()
{
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos != NULL)
    {
        CDocTemplate* pTemplate = static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
        // Templates that were not allocated with new must have m_bAutoDelete cleared before this
        // runs. GetNext has already moved pos on, so deleting the template does not disturb the
        // walk.
        if (pTemplate->m_bAutoDelete)
            delete pTemplate;
    }
    m_templateList.RemoveAll();
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
    // Loaded before the template joins the list, so its strings are there when MatchDocType or the
    // file dialog asks for them.
    pTemplate->LoadTemplate();
    m_templateList.AddTail(pTemplate);
}

POSITION CDocManager::GetFirstDocTemplatePosition() const
{
    return m_templateList.GetHeadPosition();
}

CDocTemplate* CDocManager::GetNextDocTemplate(POSITION& pos) const
{
    return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

void CDocManager::RegisterShellFileTypes(BOOL)
{
    // file associations are written by the installer
}

CDocument* CDocManager::OpenDocumentFile(LPCTSTR lpszFileName)
{
    char szPath[_MAX_PATH];
    // If the full path cannot be formed, the name is used as given, cut to fit the buffer. The
    // full form matters because documents store full paths, and MatchDocType compares text.
    if (!AfxFullPath(szPath, lpszFileName))
        lstrcpynA(szPath, lpszFileName, _MAX_PATH);

    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    CDocTemplate* pBestTemplate = NULL;
    CDocument* pOpenDocument = NULL;
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos != NULL)
    {
        CDocTemplate* pTemplate = static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
        CDocument* pDoc = NULL;
        CDocTemplate::Confidence match = pTemplate->MatchDocType(szPath, pDoc);
        // Relies on the enum values rising with confidence. The strict comparison keeps the
        // earlier template on a tie, so for a file of unknown type the first template added is
        // used.
        if (match > bestMatch)
        {
            bestMatch = match;
            pBestTemplate = pTemplate;
        }
        if (match == CDocTemplate::yesAlreadyOpen)
        {
            pOpenDocument = pDoc;
            break;
        }
    }

    if (pOpenDocument != NULL)
    {
        // An open document is brought to the front through its first view's frame and is not read
        // again from disk. Without a view it is returned without any activation.
        POSITION posView = pOpenDocument->GetFirstViewPosition();
        if (posView != NULL)
        {
            CView* pView = pOpenDocument->GetNextView(posView);
            if (CFrameWnd* pFrame = pView->GetParentFrame())
                pFrame->ActivateFrame();
        }
        return pOpenDocument;
    }

    // CDocTemplate::MatchDocType answers at least yesAttemptForeign, so with such templates this
    // is reached when the list is empty.
    if (pBestTemplate == NULL)
    {
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return NULL;
    }
    return pBestTemplate->OpenDocumentFile(szPath);
}

BOOL CDocManager::SaveAllModified()
{
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos != NULL)
    {
        CDocTemplate* pTemplate = static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
        // A cancel in one template ends the whole walk, and FALSE tells the caller not to go on
        // closing.
        if (!pTemplate->SaveAllModified())
            return FALSE;
    }
    return TRUE;
}

void CDocManager::CloseAllDocuments(BOOL bEndSession)
{
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos != NULL)
    {
        CDocTemplate* pTemplate = static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
        pTemplate->CloseAllDocuments(bEndSession);
    }
}

int CDocManager::GetOpenDocumentCount()
{
    int nOpen = 0;
    POSITION pos = m_templateList.GetHeadPosition();
    while (pos != NULL)
    {
        CDocTemplate* pTemplate = static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
        POSITION pos2 = pTemplate->GetFirstDocPosition();
        while (pos2 != NULL)
        {
            // Called only to move pos2 forward; the document it returns is not needed for the
            // count.
            pTemplate->GetNextDoc(pos2);
            ++nOpen;
        }
    }
    return nOpen;
}

// "Name (*.ext)\0*.ext\0" for a template with a filter
static void AfxAppendFilterSuffix(CString& filter, CDocTemplate* pTemplate, CString* pstrDefaultExt)
{
    CString strFilterExt, strFilterName;
    // A template lacking either the extension or the display name adds nothing, so it gets no
    // entry in the dialog.
    if (pTemplate->GetDocString(strFilterExt, CDocTemplate::filterExt) && !strFilterExt.IsEmpty() &&
        pTemplate->GetDocString(strFilterName, CDocTemplate::filterName) && !strFilterName.IsEmpty())
    {
        if (pstrDefaultExt != NULL && pstrDefaultExt->IsEmpty())
        {
            // From ".htm;.html" the cut at position 4 leaves ".htm", and "htm" becomes the default
            // extension. A default that is already set is kept.
            CString strExt = strFilterExt;
            int nSemi = strExt.Find(';');
            if (nSemi >= 0)
                strExt = strExt.Left(nSemi);
            *pstrDefaultExt = strExt.Mid(1);   // without the dot
        }
        filter += strFilterName;
        filter += '|';
        CString strPattern;
        int nStart = 0;
        while (nStart < strFilterExt.GetLength())
        {
            int nEnd = strFilterExt.Find(';', nStart);
            if (nEnd < 0)
                nEnd = strFilterExt.GetLength();
            if (!strPattern.IsEmpty())
                strPattern += ';';
            // Each extension gets its own star: ".htm;.html" becomes "*.htm;*.html", still one
            // entry in the dialog's list.
            strPattern += '*';
            strPattern += strFilterExt.Mid(nStart, nEnd - nStart);
            nStart = nEnd + 1;
        }
        filter += strPattern;
        filter += '|';
    }
}

BOOL CDocManager::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                   CDocTemplate* pTemplate)
{
    CString strFilter;
    CString strDefault;
    if (pTemplate != NULL)
    {
        AfxAppendFilterSuffix(strFilter, pTemplate, &strDefault);
    }
    else
    {
        // All templates share one list of filters. The default extension comes from the first
        // template with a usable filter, since later calls get NULL once it is set.
        POSITION pos = m_templateList.GetHeadPosition();
        while (pos != NULL)
            AfxAppendFilterSuffix(strFilter, static_cast<CDocTemplate*>(m_templateList.GetNext(pos)),
                                  strDefault.IsEmpty() ? &strDefault : NULL);
    }
    CString allFilter;
    if (!allFilter.LoadString(AFX_IDS_ALLFILTER))
        allFilter = AfxLoadStandardString(AFX_IDS_ALLFILTER);
    strFilter += allFilter;
    // The final two bars become two NULs, the double terminator that marks the end of the dialog's
    // filter list.
    strFilter += "|*.*||";

    // the '|' separators become the NULs the dialog wants (never a Big5 trail byte)
    int nLen = strFilter.GetLength();
    LPSTR pszFilter = strFilter.GetBuffer(nLen + 1);
    for (int i = 0; i < nLen; i++)
    {
        // Skipping the byte after a lead byte keeps a double-byte character whole when its second
        // byte has the value of '|'.
        if (::IsDBCSLeadByteEx(CP_ACP, (BYTE)pszFilter[i]) && i + 1 < nLen)
            i++;
        else if (pszFilter[i] == '|')
            pszFilter[i] = '\0';
    }

    CString title;
    if (!title.LoadString(nIDSTitle))
        title = AfxLoadStandardString(nIDSTitle);

    char szFile[_MAX_PATH];
    // The incoming name fills the dialog's edit field as a suggestion, cut to the buffer size if
    // it is too long.
    lstrcpynA(szFile, fileName, _MAX_PATH);
    OPENFILENAMEA ofn;
    memset(&ofn, 0, sizeof(ofn));
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = CWnd::GetSafeOwner(NULL, NULL)->GetSafeHwnd();
    ofn.lpstrFilter = pszFilter;
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = _MAX_PATH;
    ofn.lpstrTitle = title.IsEmpty() ? NULL : (LPCSTR)title;
    ofn.lpstrDefExt = strDefault.IsEmpty() ? NULL : (LPCSTR)strDefault;
    ofn.Flags = lFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    if (!bOpenFileDialog)
        ofn.Flags |= OFN_OVERWRITEPROMPT;
    BOOL bResult = bOpenFileDialog ? ::GetOpenFileNameA(&ofn) : ::GetSaveFileNameA(&ofn);
    // The length is passed because the text now contains NULs; without it the string would be
    // measured only up to the first one.
    strFilter.ReleaseBuffer(nLen);
    // On cancel or a dialog error fileName keeps its old value, so callers must test the result
    // before using it.
    if (bResult)
        fileName = szFile;
    return bResult;
}

void CDocManager::OnFileNew()
{
    if (m_templateList.IsEmpty())
    {
        AfxMessageBox(AFX_IDP_FAILED_TO_CREATE_DOC);
        return;
    }
    // The first template added decides what kind of document File New creates.
    CDocTemplate* pTemplate = static_cast<CDocTemplate*>(m_templateList.GetHead());
    pTemplate->OpenDocumentFile(NULL);
}

void CDocManager::OnFileOpen()
{
    CString newName;
    if (!DoPromptFileName(newName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, NULL))
        return;
    // Goes through the application object, so an override of OpenDocumentFile there also applies
    // to files picked in the dialog.
    if (CWinApp* pApp = AfxGetApp())
        pApp->OpenDocumentFile(newName);
}
