/*
 * Implements the MDI child window that holds a view and tells the page frame above it which child
 * is active. It receives its id from the document template during creation, registers with the
 * page frame, reports activation under that id and unregisters when destroyed. A frame created
 * without that template keeps id -1 and reports no activation.
 */
#include "ChildFrame.h"

#include "FrameDocTemplate.h"
#include "PageFrame.h"
#include "PageRecord.h"
#include "PaneRecord.h"
#include "ovDoc.h"
#include "ovView.h"

namespace {
// The mode names are strings 36001 + the mode index.
const UINT kModeNameBase = 36001;
}

IMPLEMENT_DYNCREATE(CChildFrame, CMDIChildWnd)

BEGIN_MESSAGE_MAP(CChildFrame, CMDIChildWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SYSCOMMAND()
    ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

CChildFrame::CChildFrame() : m_nFrameID(-1), m_pMainFrame(NULL) {}
CChildFrame::~CChildFrame() {}

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    if (!CMDIChildWnd::PreCreateWindow(cs))
        return FALSE;
    // Assigned after the base call and not merged with its result, so the caption, border and
    // system menu styles of a normal MDI child are dropped.
    cs.style = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
    cs.dwExStyle &= ~(WS_EX_CLIENTEDGE | WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME);
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
    return TRUE;
}

int CChildFrame::OnCreate(LPCREATESTRUCT lpcs)
{
    // The template that makes the frame gives it its tab's id; the creation context travels
    // in the MDI creation block.
    const MDICREATESTRUCTA* pMcs = static_cast<const MDICREATESTRUCTA*>(lpcs->lpCreateParams);
    CCreateContext* pContext = pMcs != NULL ? reinterpret_cast<CCreateContext*>(pMcs->lParam) : NULL;
    CFrameDocTemplate* pTemplate =
        pContext != NULL ? dynamic_cast<CFrameDocTemplate*>(pContext->m_pNewDocTemplate) : NULL;
    // Has to be read during creation, as the template holds the pending id only while
    // CreateNewFrame runs. Taking it before the base call means the id is known when the base
    // class creates the view.
    if (pTemplate != NULL)
        m_nFrameID = pTemplate->GetPendingChildID();
    if (CMDIChildWnd::OnCreate(lpcs) == -1)
        return -1;
    m_pMainFrame = GetPageFrameOf(this);
    if (m_pMainFrame != NULL)
        m_pMainFrame->AddChildFrame(this);
    return 0;
}

void CChildFrame::OnDestroy()
{
    if (m_pMainFrame != NULL)
    {
        // Clears the active id only while it is still this frame's, so a sibling that has already
        // become active is not undone.
        if (m_nFrameID >= 0 && m_pMainFrame->GetActiveChildID() == m_nFrameID)
            m_pMainFrame->SetActiveChildID(-1);
        m_pMainFrame->RemoveChildFrame(this);
        m_pMainFrame = NULL;
    }
    CMDIChildWnd::OnDestroy();
}

void CChildFrame::ActivateFrame(int /*nCmdShow*/)
{
    CMDIChildWnd::ActivateFrame(SW_SHOWMAXIMIZED);
}

void CChildFrame::OnSysCommand(UINT nID, LPARAM lParam)
{
    // Windows uses the low four bits of the command internally, so they are masked off: 0xF063
    // becomes 0xF060, which is SC_CLOSE. The three commands listed are swallowed, so the system
    // menu and its shortcuts can neither close nor switch children.
    switch (nID & 0xFFF0)
    {
    case SC_NEXTWINDOW:
    case SC_PREVWINDOW:
    case SC_CLOSE:
        return;
    default:
        CMDIChildWnd::OnSysCommand(nID, lParam);
    }
}

void CChildFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd)
{
    if (m_nFrameID >= 0 && m_pMainFrame != NULL)
    {
        if (bActivate)
            m_pMainFrame->SetActiveChildID(m_nFrameID);
        else if (m_pMainFrame->GetActiveChildID() == m_nFrameID)
            m_pMainFrame->SetActiveChildID(-1);
        // On deactivation GetActiveView still gives this frame's own view, which hides its child
        // window; on activation it shows it again.
        if (CovView* pView = dynamic_cast<CovView*>(GetActiveView()))
            pView->OnActivateChild(bActivate);
    }
    CMDIChildWnd::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
}

void CChildFrame::OnUpdateFrameTitle(BOOL /*bAddToTitle*/)
{
    UpdateTitle(FALSE);
}

void CChildFrame::UpdateTitle(BOOL bWithModeName)
{
    // The active document is null until a view has been made active, so the view in the first pane
    // serves as the fallback.
    CovDoc* pDoc = dynamic_cast<CovDoc*>(GetActiveDocument());
    if (pDoc == NULL)
    {
        CView* pView = dynamic_cast<CView*>(GetDlgItem(AFX_IDW_PANE_FIRST));
        pDoc = pView != NULL ? dynamic_cast<CovDoc*>(pView->GetDocument()) : NULL;
    }
    if (pDoc == NULL)
        return;
    CString strTitle = pDoc->CDocument::GetTitle();
    if (pDoc->GetModifiedLevel() == 1)
        strTitle += "*";
    else if (pDoc->GetModifiedLevel() == 2)
        strTitle += "**";
    CPageRecord* pPage = pDoc->GetPageRecord();
    // The active index must lie within the pane count before it is used. Mode 14 loads string
    // 36015, and a title "A" at modified level 1 with mode name "M" becomes "A*-M".
    if (bWithModeName && pPage != NULL && pPage->m_nActive >= 0 &&
        pPage->m_nActive < pPage->m_nPaneCount && pPage->m_pPanes[pPage->m_nActive] != NULL)
    {
        CString strMode;
        strMode.LoadString(kModeNameBase + pPage->m_pPanes[pPage->m_nActive]->m_nMode);
        strTitle += "-" + strMode;
    }
    SetWindowText(strTitle);
}
