// CDocManager: the application's document templates, file dialogs and opening of documents.
#include "afxwin.h"
#include "afxwndstate_.h"
#include <commdlg.h>

// Holds the application's document templates in one list and carries out file commands by walking
// it. OnFileOpen asks for a name and hands it to the application object, while OpenDocumentFile
// asks the templates how well a path suits them and lets the best one open it. The order in which
// templates are added matters: the first serves OnFileNew, and the earlier one wins a tie. Saving,
// closing and counting visit the templates in the same order.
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
        // Templates without this flag are not owned by the list and must be freed elsewhere.
        if (pTemplate->m_bAutoDelete)
            delete pTemplate;
    }
    m_templateList.RemoveAll();
}

void CDocManager::AddDocTemplate(CDocTemplate* pTemplate)
{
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
    // If no full path can be formed the name is used as given, cut to fit the buffer.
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
        // The comparison is strict, so of two templates that both answer yesAttemptNative the one
        // added first is kept. A template that answers noAttempt is not chosen.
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
        // An open document is not loaded again; the frame of its first view is brought forward. A
        // document without views is still returned.
        POSITION posView = pOpenDocument->GetFirstViewPosition();
        if (posView != NULL)
        {
            CView* pView = pOpenDocument->GetNextView(posView);
            if (CFrameWnd* pFrame = pView->GetParentFrame())
                pFrame->ActivateFrame();
        }
        return pOpenDocument;
    }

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
        // The first template that refuses ends the walk, so later ones are not asked and the
        // caller should not go on closing.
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
            // Called only to advance pos2; the document itself is not needed.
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
    // A template lacking either string adds nothing to the filter and leaves the default extension
    // alone.
    if (pTemplate->GetDocString(strFilterExt, CDocTemplate::filterExt) && !strFilterExt.IsEmpty() &&
        pTemplate->GetDocString(strFilterName, CDocTemplate::filterName) && !strFilterName.IsEmpty())
    {
        // Only an empty default is filled, from the first extension in the list: ".txt;.log" is
        // cut to ".txt" and stored as "txt".
        if (pstrDefaultExt != NULL && pstrDefaultExt->IsEmpty())
        {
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
        // Puts a star before each extension. For ".txt;.log" the first pass takes 0 to 4 and gives
        // "*.txt"; the second starts at 5, finds no semicolon, runs to the length 9 and gives
        // "*.txt;*.log".
        while (nStart < strFilterExt.GetLength())
        {
            int nEnd = strFilterExt.Find(';', nStart);
            if (nEnd < 0)
                nEnd = strFilterExt.GetLength();
            if (!strPattern.IsEmpty())
                strPattern += ';';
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
        // With no template given, all of them add their filters, and the first one with an
        // extension sets the default.
        POSITION pos = m_templateList.GetHeadPosition();
        while (pos != NULL)
            AfxAppendFilterSuffix(strFilter, static_cast<CDocTemplate*>(m_templateList.GetNext(pos)),
                                  strDefault.IsEmpty() ? &strDefault : NULL);
    }
    CString allFilter;
    if (!allFilter.LoadString(AFX_IDS_ALLFILTER))
        allFilter = AfxLoadStandardString(AFX_IDS_ALLFILTER);
    strFilter += allFilter;
    // The two closing separators become the double NUL that ends the dialog's filter list.
    strFilter += "|*.*||";

    // the '|' separators become the NULs the dialog wants (never a Big5 trail byte)
    int nLen = strFilter.GetLength();
    LPSTR pszFilter = strFilter.GetBuffer(nLen + 1);
    for (int i = 0; i < nLen; i++)
    {
        // The trail byte of a double-byte character can have the same value as '|', so it is
        // skipped along with its lead byte.
        if (::IsDBCSLeadByteEx(CP_ACP, (BYTE)pszFilter[i]) && i + 1 < nLen)
            i++;
        else if (pszFilter[i] == '|')
            pszFilter[i] = '\0';
    }

    CString title;
    if (!title.LoadString(nIDSTitle))
        title = AfxLoadStandardString(nIDSTitle);

    char szFile[_MAX_PATH];
    // The caller's name is copied in as the dialog's first suggestion, and the same buffer
    // receives the choice.
    lstrcpynA(szFile, fileName, _MAX_PATH);
    OPENFILENAMEA ofn;
    memset(&ofn, 0, sizeof(ofn));
    ofn.lStructSize = sizeof(ofn);
    ofn.hwndOwner = CWnd::GetSafeOwner(NULL, NULL)->GetSafeHwnd();
    ofn.lpstrFilter = pszFilter;
    ofn.lpstrFile = szFile;
    ofn.nMaxFile = _MAX_PATH;
    // The structure holds bare pointers into title, strDefault, strFilter and szFile, so none of
    // them may change before the dialog returns.
    ofn.lpstrTitle = title.IsEmpty() ? NULL : (LPCSTR)title;
    ofn.lpstrDefExt = strDefault.IsEmpty() ? NULL : (LPCSTR)strDefault;
    ofn.Flags = lFlags | OFN_EXPLORER | OFN_ENABLESIZING;
    if (!bOpenFileDialog)
        ofn.Flags |= OFN_OVERWRITEPROMPT;
    BOOL bResult = bOpenFileDialog ? ::GetOpenFileNameA(&ofn) : ::GetSaveFileNameA(&ofn);
    // The length is passed explicitly because the text now contains NULs; measuring it would stop
    // at the first one.
    strFilter.ReleaseBuffer(nLen);
    // After a cancel or an error fileName keeps what the caller put in.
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
    // The template added first decides the type of a new document; the NULL path asks it for an
    // empty one.
    CDocTemplate* pTemplate = static_cast<CDocTemplate*>(m_templateList.GetHead());
    pTemplate->OpenDocumentFile(NULL);
}

void CDocManager::OnFileOpen()
{
    CString newName;
    if (!DoPromptFileName(newName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, NULL))
        return;
    // Goes through the application object rather than straight to OpenDocumentFile here, so that
    // an application's own override sees the name.
    if (CWinApp* pApp = AfxGetApp())
        pApp->OpenDocumentFile(newName);
}
