// CDocument: title and path, views, loading and saving through CArchive.
#include "afxwin.h"
#include "afxwndstate_.h"
#include <shlwapi.h>

// Holds a document's title, path, modified flag and list of views, and moves its contents to and
// from files through Serialize. Saving runs from a command handler through DoFileSave or DoSave to
// OnSaveDocument, and SetPathName follows only on success. Views join and leave through AddView
// and RemoveView; when the last one leaves and m_bAutoDelete is set, the document closes and
// deletes itself. Code that destroys or creates frames therefore switches that flag off for a
// while, and nothing may touch the document after OnCloseDocument unless the flag is known to be
// clear.
IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

BEGIN_MESSAGE_MAP(CDocument, CCmdTarget)
    ON_COMMAND(ID_FILE_CLOSE, OnFileClose)
    ON_COMMAND(ID_FILE_SAVE, OnFileSave)
    ON_COMMAND(ID_FILE_SAVE_AS, OnFileSaveAs)
END_MESSAGE_MAP()

CDocument::CDocument()
    : m_pDocTemplate(NULL), m_bModified(FALSE), m_bAutoDelete(TRUE), m_bEmbedded(FALSE)
{
}

// The template still points to this document until RemoveDocument runs; without the call a later
// walk over its documents would reach freed memory.
CDocument::~CDocument()
{
    // views must be gone; the contents are not deleted here (DeleteContents is virtual)
    if (m_pDocTemplate != NULL)
        m_pDocTemplate->RemoveDocument(this);
}

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The document's own handlers come first, and the template sees only commands they left
    // unhandled.
    if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (m_pDocTemplate != NULL && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return FALSE;
}

void CDocument::SetTitle(LPCTSTR lpszTitle)
{
    m_strTitle = lpszTitle;
    // Passes the new title on to the captions, since UpdateFrameCounts makes each visible frame
    // redraw its title.
    UpdateFrameCounts();
}

void CDocument::SetPathName(LPCTSTR lpszPathName, BOOL bAddToMRU)
{
    char szFullPath[_MAX_PATH];
    if (!AfxFullPath(szFullPath, lpszPathName))
        lstrcpynA(szFullPath, lpszPathName, _MAX_PATH);
    // Stored as a full path where possible, because MatchDocType compares this text to recognise a
    // file that is already open.
    m_strPathName = szFullPath;
    m_bEmbedded = FALSE;

    char szTitle[_MAX_FNAME];
    // AfxGetFileTitle returns 0 on success; on any other result the previous title stays.
    if (AfxGetFileTitle(szFullPath, szTitle, _MAX_FNAME) == 0)
        SetTitle(szTitle);

    if (bAddToMRU)
    {
        if (CWinApp* pApp = AfxGetApp())
            pApp->AddToRecentFileList(m_strPathName);
    }
}

/////////////////////////////////////////////////////////////////////////////
// Views

POSITION CDocument::GetFirstViewPosition() const
{
    return m_viewList.GetHeadPosition();
}

CView* CDocument::GetNextView(POSITION& rPosition) const
{
    return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

void CDocument::AddView(CView* pView)
{
    m_viewList.AddTail(pView);
    pView->m_pDocument = this;
    OnChangedViewList();
}

void CDocument::RemoveView(CView* pView)
{
    POSITION pos = m_viewList.Find(pView);
    if (pos != NULL)
        m_viewList.RemoveAt(pos);
    // Cleared before the notice below, so the view no longer points to a document that may be gone
    // when that call returns.
    pView->m_pDocument = NULL;
    OnChangedViewList();   // may delete this document
}

void CDocument::OnChangedViewList()
{
    // OnCloseDocument may end in delete this, hence the return straight after it. With the flag
    // off, an empty view list is allowed and the document lives on.
    if (m_bAutoDelete && m_viewList.IsEmpty())
    {
        OnCloseDocument();
        return;
    }
    UpdateFrameCounts();
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint)
{
    POSITION pos = GetFirstViewPosition();
    while (pos != NULL)
    {
        CView* pView = GetNextView(pos);
        // The sender is skipped because it already shows its own change; a NULL sender updates
        // every view.
        if (pView != pSender)
            pView->OnUpdate(pSender, lHint, pHint);
    }
}

void CDocument::SendInitialUpdate()
{
    POSITION pos = GetFirstViewPosition();
    while (pos != NULL)
    {
        CView* pView = GetNextView(pos);
        pView->OnInitialUpdate();
    }
}

void CDocument::UpdateFrameCounts()
{
    // number the visible frames of this document (":1", ":2" in the titles)
    POSITION pos = GetFirstViewPosition();
    // Marks each visible frame with -1, so that the next pass can tell frames not yet numbered
    // from numbered ones.
    while (pos != NULL)
    {
        CView* pView = GetNextView(pos);
        if (pView->IsWindowVisible())
        {
            if (CFrameWnd* pFrame = pView->GetParentFrame())
                pFrame->m_nWindow = -1;
        }
    }
    int nFrames = 0;
    pos = GetFirstViewPosition();
    while (pos != NULL)
    {
        CView* pView = GetNextView(pos);
        if (pView->IsWindowVisible())
        {
            CFrameWnd* pFrame = pView->GetParentFrame();
            // A frame holding two views of this document is counted once: the first view replaces
            // the -1, and the second no longer finds it.
            if (pFrame != NULL && pFrame->m_nWindow == -1)
                pFrame->m_nWindow = ++nFrames;
        }
    }
    int iFrame = 1;
    pos = GetFirstViewPosition();
    while (pos != NULL)
    {
        CView* pView = GetNextView(pos);
        if (pView->IsWindowVisible())
        {
            CFrameWnd* pFrame = pView->GetParentFrame();
            // Matching against iFrame updates each title once. With views A1 and A2 in frame 1 and
            // B in frame 2, A1 updates frame 1 and raises iFrame to 2, A2 is passed over, and B
            // updates frame 2.
            if (pFrame != NULL && pFrame->m_nWindow == iFrame)
            {
                if (nFrames == 1)
                    pFrame->m_nWindow = 0;   // the only one: no number
                pFrame->OnUpdateFrameTitle(TRUE);
                iFrame++;
            }
        }
    }
}

/////////////////////////////////////////////////////////////////////////////
// Files

void CDocument::DeleteContents()
{
}

// Also runs on a reused document, so the old contents and path have to go first. An override that
// returns FALSE makes the template give up.
BOOL CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.Empty();
    SetModifiedFlag(FALSE);
    return TRUE;
}

CFile* CDocument::GetFile(LPCTSTR lpszFileName, UINT nOpenFlags, CFileException* pError)
{
    CFile* pFile = new CFile;
    // On failure the reason is left in pError and NULL is returned. An open file belongs to the
    // caller, who hands it to ReleaseFile.
    if (!pFile->Open(lpszFileName, nOpenFlags, pError))
    {
        delete pFile;
        pFile = NULL;
    }
    return pFile;
}

// Close can throw, and the delete is then skipped; the callers' catch blocks call this again with
// bAbort TRUE, which closes without throwing and frees the object.
void CDocument::ReleaseFile(CFile* pFile, BOOL bAbort)
{
    if (bAbort)
        pFile->Abort();
    else
        pFile->Close();
    delete pFile;
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFileException fe;
    // Opened before anything is deleted, so a missing or locked file leaves the current contents
    // and the modified flag untouched.
    CFile* pFile = GetFile(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &fe);
    if (pFile == NULL)
    {
        ReportSaveLoadException(lpszPathName, &fe, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        return FALSE;
    }

    DeleteContents();
    // If loading fails later the flag stays set, which tells CSingleDocTemplate that the old
    // contents are lost.
    SetModifiedFlag();   // dirty while loading
    try
    {
        CArchive loadArchive(pFile, CArchive::load | CArchive::bNoFlushOnDelete);
        loadArchive.m_pDocument = this;
        CWaitCursor wait;
        // A file of zero length opens as an empty document; reading from it would raise an
        // end-of-file exception instead.
        if (pFile->GetLength() != 0)
            Serialize(loadArchive);
        loadArchive.Close();
        ReleaseFile(pFile, FALSE);
    }
    catch (CException* e)
    {
        // The archive is already destroyed by stack unwinding here, so the file can be released.
        // What was half loaded is then thrown away.
        ReleaseFile(pFile, TRUE);
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE, AFX_IDP_FAILED_TO_OPEN_DOC);
        e->Delete();
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    // written to a temporary file beside the target, which replaces the target only when
    // the whole document was written
    CString strTemp = lpszPathName;
    // "a.txt" is written as "a.txt.~tmp". Staying in the same directory keeps both names on one
    // volume, which the move below needs, as it is not allowed to copy.
    strTemp += ".~tmp";

    CFileException fe;
    CFile* pFile = GetFile(strTemp, CFile::modeCreate | CFile::modeReadWrite | CFile::shareExclusive, &fe);
    if (pFile == NULL)
    {
        ReportSaveLoadException(lpszPathName, &fe, TRUE, AFX_IDP_INVALID_FILENAME);
        return FALSE;
    }

    try
    {
        CArchive saveArchive(pFile, CArchive::store | CArchive::bNoFlushOnDelete);
        saveArchive.m_pDocument = this;
        CWaitCursor wait;
        Serialize(saveArchive);
        // Writes out the last buffered data. The archive does not flush when destroyed, so this
        // explicit call is needed, and a full disk shows up here while the target is still
        // untouched.
        saveArchive.Close();
        ReleaseFile(pFile, FALSE);
    }
    catch (CException* e)
    {
        ReleaseFile(pFile, TRUE);
        ::DeleteFileA(strTemp);
        ReportSaveLoadException(lpszPathName, e, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        e->Delete();
        return FALSE;
    }

    if (!::MoveFileExA(strTemp, lpszPathName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        CFileException eMove(CFileException::OsErrorToException((LONG)::GetLastError()),
                             (LONG)::GetLastError(), lpszPathName);
        ::DeleteFileA(strTemp);
        ReportSaveLoadException(lpszPathName, &eMove, TRUE, AFX_IDP_FAILED_TO_SAVE_DOC);
        return FALSE;
    }
    // Cleared only when the target has been replaced; after a failure the document still counts as
    // modified and SaveModified asks again.
    SetModifiedFlag(FALSE);
    return TRUE;
}

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, CException* e, BOOL bSaving, UINT nIDPDefault)
{
    // The caller's general message stands unless the exception's cause below selects a more exact
    // one.
    UINT nIDP = nIDPDefault;
    if (e != NULL)
    {
        if (e->IsKindOf(RUNTIME_CLASS(CUserException)))
            return;   // already reported to the user
        if (e->IsKindOf(RUNTIME_CLASS(CArchiveException)))
        {
            switch (static_cast<CArchiveException*>(e)->m_cause)
            {
            case CArchiveException::badSchema:
            case CArchiveException::badClass:
            case CArchiveException::badIndex:
            case CArchiveException::endOfFile:
                nIDP = AFX_IDP_FAILED_INVALID_FORMAT;
                break;
            default:
                break;
            }
        }
        else if (e->IsKindOf(RUNTIME_CLASS(CFileException)))
        {
            switch (static_cast<CFileException*>(e)->m_cause)
            {
            case CFileException::fileNotFound:
            case CFileException::badPath:
                nIDP = AFX_IDP_FAILED_INVALID_PATH;
                break;
            case CFileException::diskFull:
                nIDP = AFX_IDP_FAILED_DISK_FULL;
                break;
            case CFileException::accessDenied:
                nIDP = bSaving ? AFX_IDP_FAILED_ACCESS_WRITE : AFX_IDP_FAILED_ACCESS_READ;
                break;
            // These causes have no text of their own and keep the caller's default; causes not
            // listed become a general read or write error.
            case CFileException::badSeek:
            case CFileException::genericException:
            case CFileException::tooManyOpenFiles:
            case CFileException::directoryFull:
                break;
            default:
                nIDP = bSaving ? AFX_IDP_FAILED_IO_ERROR_WRITE : AFX_IDP_FAILED_IO_ERROR_READ;
                break;
            }
        }
    }

    char szTitle[_MAX_PATH];
    // Falls back to the path itself when no title can be formed, and to an empty name when there
    // is no path.
    if (lpszPathName == NULL || AfxGetFileTitle(lpszPathName, szTitle, _countof(szTitle)) != 0)
        lstrcpynA(szTitle, lpszPathName != NULL ? lpszPathName : "", _countof(szTitle));
    CString strFormat;
    if (!strFormat.LoadString(nIDP))
        strFormat = AfxLoadStandardString(nIDP);
    CString prompt;
    LPCTSTR rglpsz[1] = { szTitle };
    AfxFormatStrings(prompt, strFormat, rglpsz, 1);
    AfxMessageBox(prompt, MB_ICONEXCLAMATION, nIDP);
}

BOOL CDocument::CanCloseFrame(CFrameWnd* pFrameArg)
{
    // another frame still shows the document: nothing to ask
    POSITION pos = GetFirstViewPosition();
    while (pos != NULL)
    {
        CView* pView = GetNextView(pos);
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != NULL && pFrame != pFrameArg)
            return TRUE;
    }
    // Only the last frame gets here, so closing one of several windows on a document raises no
    // question.
    return SaveModified();
}

BOOL CDocument::SaveModified()
{
    // TRUE means the caller may go on and discard the document, not that anything was saved.
    if (!IsModified())
        return TRUE;

    CString name;
    if (m_strPathName.IsEmpty())
    {
        name = m_strTitle;
        if (name.IsEmpty() && !name.LoadString(AFX_IDS_UNTITLED))
            name = AfxLoadStandardString(AFX_IDS_UNTITLED);
    }
    else
    {
        name = m_strPathName;
    }

    CString strFormat;
    if (!strFormat.LoadString(AFX_IDP_ASK_TO_SAVE))
        strFormat = AfxLoadStandardString(AFX_IDP_ASK_TO_SAVE);
    CString prompt;
    LPCTSTR rglpsz[1] = { name };
    AfxFormatStrings(prompt, strFormat, rglpsz, 1);
    switch (AfxMessageBox(prompt, MB_YESNOCANCEL, AFX_IDP_ASK_TO_SAVE))
    {
    case IDCANCEL:
        return FALSE;
    case IDYES:
        if (!DoFileSave())
            return FALSE;
        break;
    // Answering No lands here: the changes stay unsaved, the modified flag stays set, and closing
    // may continue.
    default:
        break;
    }
    return TRUE;
}

void CDocument::PreCloseFrame(CFrameWnd*)
{
}

BOOL CDocument::DoFileSave()
{
    DWORD dwAttrib = ::GetFileAttributesA(m_strPathName);
    // Besides an untitled document, this catches a file that has since been deleted or made
    // read-only; each of these leads to the prompt for a name.
    if (m_strPathName.IsEmpty() || dwAttrib == INVALID_FILE_ATTRIBUTES ||
        (dwAttrib & FILE_ATTRIBUTE_READONLY))
    {
        // no usable name yet: ask for one
        if (!DoSave(NULL))
            return FALSE;
    }
    else if (!DoSave(m_strPathName))
    {
        return FALSE;
    }
    return TRUE;
}

BOOL CDocument::DoSave(LPCTSTR lpszPathName, BOOL bReplace)
{
    // A NULL path gives an empty string, which is how callers ask for the dialog.
    CString newName = lpszPathName;
    if (newName.IsEmpty())
    {
        CDocTemplate* pTemplate = GetDocTemplate();
        newName = m_strPathName;
        if (bReplace && newName.IsEmpty())
        {
            newName = m_strTitle;
            // Characters that would read as a path are cut away: the title "Notes: May" is cut at
            // position 5 to "Notes", and the filter ".txt;.log" makes it "Notes.txt".
            int iBad = newName.FindOneOf(":/\\");
            if (iBad != -1)
                newName = newName.Left(iBad);
            CString strExt;
            if (pTemplate != NULL && pTemplate->GetDocString(strExt, CDocTemplate::filterExt) &&
                !strExt.IsEmpty())
            {
                int nSemi = strExt.Find(';');
                if (nSemi >= 0)
                    strExt = strExt.Left(nSemi);
                newName += strExt;
            }
        }
        CWinApp* pApp = AfxGetApp();
        if (pApp == NULL ||
            !pApp->DoPromptFileName(newName, bReplace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                                    OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, pTemplate))
            return FALSE;
    }

    CWaitCursor wait;
    if (!OnSaveDocument(newName))
        return FALSE;
    // When only a copy is saved, the document keeps its own path and title.
    if (bReplace)
        SetPathName(newName);
    return TRUE;
}

void CDocument::OnCloseDocument()
{
    // destroying the frames destroys the views; the document stays until all are gone
    BOOL bAutoDelete = m_bAutoDelete;
    // Each view removed in the loop calls OnChangedViewList; with the flag set, the last one would
    // enter this method again and delete the document in mid-loop.
    m_bAutoDelete = FALSE;
    while (!m_viewList.IsEmpty())
    {
        // The head is read afresh on each pass, because destroying one frame can remove several
        // views at once and would spoil a stored position.
        CView* pView = static_cast<CView*>(m_viewList.GetHead());
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame != NULL)
        {
            PreCloseFrame(pFrame);
            pFrame->DestroyWindow();
        }
        else
        {
            pView->DestroyWindow();
        }
        // a view that did not go away with its window is detached here
        if (!m_viewList.IsEmpty() && m_viewList.GetHead() == pView)
            RemoveView(pView);
    }
    m_bAutoDelete = bAutoDelete;

    // Called while the object is still whole, so that a derived class's override runs; the
    // destructor could not reach it.
    DeleteContents();
    if (m_bAutoDelete)
        delete this;
}

HMENU CDocument::GetDefaultMenu()
{
    return NULL;
}

HACCEL CDocument::GetDefaultAccelerator()
{
    return NULL;
}

void CDocument::OnFileClose()
{
    if (!SaveModified())
        return;
    // The document may be deleted when this returns, so no member may be used after it.
    OnCloseDocument();
}

void CDocument::OnFileSave()
{
    DoFileSave();
}

void CDocument::OnFileSaveAs()
{
    // The NULL path makes DoSave show the dialog even when the document already has a file.
    DoSave(NULL);
}
