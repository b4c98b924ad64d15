/*
 * Opens documents inside child frames that are addressed by id within an MDI page frame. The
 * public open calls for a path or link lead to OpenDocumentInChild, which creates a document and
 * frame when the id has no child yet and otherwise reloads the document already there.
 * SetOwnerFrame must come first, because without an owner frame GetPageFrame returns null and
 * opening fails. Each successful open ends in InitialUpdateFrame, which makes the view rebuild its
 * content.
 */
#include "FrameDocTemplate.h"

#include "ChildFrame.h"
#include "PageFrame.h"
#include "PageRecord.h"
#include "ovDoc.h"

namespace {
const DWORD kFrameStyle = 0x00CF8000;   // overlapped window, title from the document
}

IMPLEMENT_DYNAMIC(CFrameDocTemplate, CMultiDocTemplate)

CFrameDocTemplate::CFrameDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                                     CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass),
      m_nPendingChildId(-1), m_pOwnerFrame(NULL)
{
}

CFrameDocTemplate::~CFrameDocTemplate() {}

void CFrameDocTemplate::SetOwnerFrame(CMDIFrameWnd* pFrame)
{
    m_pOwnerFrame = pFrame;
}

IPageFrame* CFrameDocTemplate::GetPageFrame() const
{
    // Cross-casts from the MFC frame to the interface; the result is null if no owner is set or
    // the owner does not implement it.
    return dynamic_cast<IPageFrame*>(m_pOwnerFrame);
}

CFrameWnd* CFrameDocTemplate::GetDocumentFrame(CDocument* pDoc)
{
    if (pDoc == NULL)
        return NULL;
    POSITION pos = pDoc->GetFirstViewPosition();
    CView* pView = pos != NULL ? pDoc->GetNextView(pos) : NULL;
    return pView != NULL ? pView->GetParentFrame() : NULL;
}

CDocument* CFrameDocTemplate::OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible)
{
    return OpenDocumentFileEx(lpszPathName, bMakeVisible, 0);
}

CDocument* CFrameDocTemplate::OpenDocumentFileEx(LPCTSTR lpszPathName, BOOL /*bMakeVisible*/, int nFlags)
{
    return OpenDocumentInChild(lpszPathName, -1, nFlags);
}

CDocument* CFrameDocTemplate::OpenDocumentInChild(LPCTSTR lpszPathName, int nChildID, int nFlags)
{
    IPageFrame* pFrame = GetPageFrame();
    if (pFrame == NULL)
        return NULL;
    // A negative id stands for the active child, and if no child is active either, nothing is
    // opened.
    if (nChildID < 0)
        nChildID = pFrame->GetActiveChildID();
    if (nChildID < 0)
        return NULL;
    CChildFrame* pChild = pFrame->FindChildFrame(nChildID);
    if (pChild == NULL)
        return CreateDocumentInChild(lpszPathName, nChildID);
    if (!pFrame->ActivateChildFrame(nChildID, TRUE, TRUE))
        return NULL;
    CovDoc* pDoc = dynamic_cast<CovDoc*>(pChild->GetActiveDocument());
    if (pDoc == NULL)
    {
        CView* pView = dynamic_cast<CView*>(pChild->GetDlgItem(AFX_IDW_PANE_FIRST));
        pDoc = pView != NULL ? dynamic_cast<CovDoc*>(pView->GetDocument()) : NULL;
    }
    if (pDoc == NULL)
        return NULL;
    return ReopenDocument(lpszPathName, pDoc, nFlags);
}

CDocument* CFrameDocTemplate::CreateDocumentInChild(LPCTSTR lpszPathName, int nChildID)
{
    CDocument* pDoc = CreateNewDocument();
    if (pDoc == NULL)
        return NULL;
    // With auto-delete on, a view torn down during failed frame creation would delete the
    // document, and the explicit delete below would free it a second time.
    const BOOL bAutoDelete = pDoc->m_bAutoDelete;
    pDoc->m_bAutoDelete = FALSE;
    // CChildFrame::OnCreate picks this id up while CreateNewFrame runs. It is reset right after,
    // so a frame created by another route does not inherit it.
    m_nPendingChildId = nChildID;
    CFrameWnd* pFrame = CreateNewFrame(pDoc, NULL);
    m_nPendingChildId = -1;
    pDoc->m_bAutoDelete = bAutoDelete;
    if (pFrame == NULL)
    {
        delete pDoc;
        return NULL;
    }
    if (lpszPathName == NULL)
    {
        // The new page takes the next untitled name itself: consecutive pages get consecutive
        // numbers.
        if (!pDoc->OnNewDocument())
        {
            // Auto-delete is restored by now, so destroying the frame takes the view and the
            // document with it; deleting pDoc here as well would be a double free.
            pFrame->DestroyWindow();
            return NULL;
        }
        // Counted only after success, so a failed attempt uses up no number.
        m_nUntitledCount++;
    }
    else
    {
        CWaitCursor wait;
        if (!pDoc->OnOpenDocument(lpszPathName))
        {
            pFrame->DestroyWindow();
            return NULL;
        }
        pDoc->SetPathName(lpszPathName, TRUE);
    }
    // Must follow loading: the view chooses its child window from the document's link during the
    // initial update.
    InitialUpdateFrame(pFrame, pDoc, TRUE);
    return pDoc;
}

CDocument* CFrameDocTemplate::ReopenDocument(LPCTSTR lpszPathName, CovDoc* pDoc, int nFlags)
{
    // Has to run before the load below replaces the document's current content.
    pDoc->StoreInHistory();
    if (lpszPathName == NULL)
    {
        if (!pDoc->OnNewDocument())
            return NULL;
    }
    else
    {
        CWaitCursor wait;
        pDoc->IsModified();
        pDoc->SetModifiedFlag(FALSE);
        if (!pDoc->OnOpenDocument(lpszPathName))
            return NULL;
        // The path enters the recent file list unless the caller set OPEN_FLAG_NO_RECENT.
        pDoc->SetPathName(lpszPathName, (nFlags & OPEN_FLAG_NO_RECENT) == 0);
    }
    InitialUpdateFrame(GetDocumentFrame(pDoc), pDoc, TRUE);
    return pDoc;
}

// Replaces the content of the active child's document with the given record and gives it an
// untitled name. No frame is created, so it returns NULL when no child is active. The caller's
// record must not belong to that same document, which is why CopyAsNew passes a local copy.
CDocument* CFrameDocTemplate::OpenCopyInActiveChild(const CPageRecord& page)
{
    IPageFrame* pFrame = GetPageFrame();
    if (pFrame == NULL)
        return NULL;
    const int nChildID = pFrame->GetActiveChildID();
    if (nChildID < 0 || !pFrame->ActivateChildFrame(nChildID, TRUE, TRUE))
        return NULL;
    CChildFrame* pChild = pFrame->FindChildFrame(nChildID);
    CovDoc* pDoc = pChild != NULL ? dynamic_cast<CovDoc*>(pChild->GetActiveDocument()) : NULL;
    if (pDoc == NULL)
        return NULL;
    pDoc->StoreInHistory();
    SetDefaultTitle(pDoc);
    if (!pDoc->OpenPageRecord(page))
        return NULL;
    InitialUpdateFrame(GetDocumentFrame(pDoc), pDoc, TRUE);
    return pDoc;
}

CovDoc* CFrameDocTemplate::OpenPage(LPCTSTR lpszLink, int nChildID, int nFlags)
{
    return dynamic_cast<CovDoc*>(OpenDocumentInChild(lpszLink, nChildID, nFlags));
}

CovDoc* CFrameDocTemplate::CopyAsNew(int /*nFlags*/)
{
    IPageFrame* pFrame = GetPageFrame();
    CChildFrame* pChild = pFrame != NULL ? pFrame->FindChildFrame(pFrame->GetActiveChildID()) : NULL;
    CovDoc* pSource = pChild != NULL ? dynamic_cast<CovDoc*>(pChild->GetActiveDocument()) : NULL;
    if (pSource == NULL || pSource->GetPageRecord() == NULL)
        return NULL;
    // The document takes the copy in place of its own page: copy it first.
    const CPageRecord page(*pSource->GetPageRecord());
    return dynamic_cast<CovDoc*>(OpenCopyInActiveChild(page));
}

CFrameWnd* CFrameDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther)
{
    return CreateFrameWithStyle(pDoc, pOther, kFrameStyle, m_pOwnerFrame);
}

void CFrameDocTemplate::SetDefaultTitle(CDocument* pDocument)
{
    CovDoc* pDoc = dynamic_cast<CovDoc*>(pDocument);
    if (pDoc == NULL)
        return;
    pDoc->SetUntitledTitle();
    // Level 0 drops the asterisks that CChildFrame::UpdateTitle appends at levels 1 and 2.
    pDoc->SetModifiedLevel(0, TRUE, FALSE);
}
