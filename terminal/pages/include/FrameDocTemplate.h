// CFrameDocTemplate: the document template of a main frame's page tabs. It makes its child
// frames inside its own main frame, gives each the id of its tab and, when a tab already has a
// frame, opens the address into that frame's document instead of opening another child.
#pragma once

#include <afxwin.h>

class CovDoc;
class CPageRecord;
class IPageFrame;

class CFrameDocTemplate : public CMultiDocTemplate
{
    DECLARE_DYNAMIC(CFrameDocTemplate)
public:
    CFrameDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                      CRuntimeClass* pViewClass);
    ~CFrameDocTemplate() override;

    void SetOwnerFrame(CMDIFrameWnd* pFrame);
    CMDIFrameWnd* GetOwnerFrame() const { return m_pOwnerFrame; }
    // The id a child frame being made takes; -1 at other times.
    int GetPendingChildID() const { return m_nPendingChildId; }

    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
    CDocument* OpenDocumentFileEx(LPCTSTR lpszPathName, BOOL bMakeVisible, int nFlags);
    // Opens the address (null: a new page) in the child of that id (-1: the active one); the
    // document, or null with the error recorded.
    CDocument* OpenDocumentInChild(LPCTSTR lpszPathName, int nChildID, int nFlags);
    // A copy of the page as a new unsaved page in the active child.
    CDocument* OpenCopyInActiveChild(const CPageRecord& page);
    // The main frame's calls: the link into the work window of that id (-1: the active one),
    // made when it does not exist yet; the same in the active window; a copy of the active
    // window's page as a new page there. Each gives the document, or null.
    CovDoc* OpenPage(LPCTSTR lpszLink, int nChildID, int nFlags);
    CovDoc* OpenInActive(LPCTSTR lpszLink, int nFlags) { return OpenPage(lpszLink, -1, nFlags); }
    CovDoc* CopyAsNew(int nFlags);
    CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) override;
    void SetDefaultTitle(CDocument* pDocument) override;
    static CFrameWnd* GetDocumentFrame(CDocument* pDoc);

private:
    IPageFrame* GetPageFrame() const;
    CDocument* CreateDocumentInChild(LPCTSTR lpszPathName, int nChildID);
    CDocument* ReopenDocument(LPCTSTR lpszPathName, CovDoc* pDoc, int nFlags);

    int m_nPendingChildId;
    CMDIFrameWnd* m_pOwnerFrame;
};
