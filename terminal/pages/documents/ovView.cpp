/*
 * Hosts one child window inside an MFC view and picks that child's class from the link scheme of
 * the view's document. OnInitialUpdate destroys the old child and builds a new one, so loading
 * another link into the same view replaces the window. Size, focus, command and symbol traffic is
 * then passed on through m_pChild. That pointer is null until a child has been created and again
 * after DestroyChild, so the forwarding code checks it first.
 */
#include "ovView.h"

#include "ChildViewWnd.h"
#include "ModuleViews.h"
#include "PageLink.h"
#include "PageViewWnd.h"
#include "PageFrame.h"
#include "ovDoc.h"
#include "ovViewPrint.h"

namespace {
const UINT kChildID = 1;
}

IMPLEMENT_DYNCREATE(CovView, CView)

BEGIN_MESSAGE_MAP(CovView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_OVK_SYMBOLCHANGE, OnSymbolChange)
    ON_MESSAGE(WM_OVK_SYMBOLREQUEST, OnSymbolRequest)
    ON_COMMAND(ID_PRINT_PREVIEW, OnPrintPreview)
    ON_COMMAND(ID_PRINT_PAGE, OnPrintPage)
    ON_COMMAND(ID_FILE_PRINT, OnPrintPage)
    ON_COMMAND(ID_PRINT_TO_IMAGE, OnPrintToImage)
    ON_UPDATE_COMMAND_UI(ID_PRINT_TO_IMAGE, OnUpdatePrintToImage)
END_MESSAGE_MAP()

CovView::CovView() : m_pChild(NULL), m_nPrintPreview(0), m_nPrintRange(1), m_nPrinterColors(2), m_hDisabledFrame(NULL),
      m_nLastPrintScale(0) {}
CovView::~CovView() {}

// Looks up the page frame at or above pWnd and asks its active view. A missing frame, or an active
// view of another class, gives FALSE.
BOOL CovView::IsActiveViewPreviewing(const CWnd* pWnd)
{
    IPageFrame* pFrame = GetPageFrameOf(pWnd);
    CovView* pView = pFrame != NULL ? dynamic_cast<CovView*>(pFrame->GetActivePageView()) : NULL;
    return pView != NULL && pView->IsPrintPreview();
}

BOOL CovView::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps the view from painting over the child, which fills its client area.
    cs.style |= WS_CLIPCHILDREN;
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
    return CView::PreCreateWindow(cs);
}

int CovView::OnCreate(LPCREATESTRUCT lpcs)
{
    return CView::OnCreate(lpcs) == -1 ? -1 : 0;
}

void CovView::OnDraw(CDC* /*pDC*/)
{
}

BOOL CovView::OnEraseBkgnd(CDC* /*pDC*/)
{
    // Claims the background is already erased, so nothing is filled in and no flicker shows before
    // the child paints.
    return TRUE;
}

void CovView::DestroyChild()
{
    CChildViewWnd* pChild = m_pChild;
    // The member is cleared before DestroyWindow, so messages that reach this view during the
    // teardown find no child to forward to.
    m_pChild = NULL;
    if (pChild != NULL && pChild->GetSafeHwnd() != NULL)
        pChild->DestroyWindow();   // the window object deletes itself
}

void CovView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    // Must come before the early returns below: whichever of them is taken, the child of the
    // previous link is gone and m_pChild is null.
    DestroyChild();
    CovDoc* pDoc = dynamic_cast<CovDoc*>(GetDocument());
    if (pDoc == NULL)
        return;
    CRuntimeClass* pClass = NULL;
    switch (pDoc->GetLink().GetScheme())
    {
    case CPageLink::SchemePage: pClass = RUNTIME_CLASS(CPageViewWnd); break;
    case CPageLink::SchemeHttp: pClass = RUNTIME_CLASS(CHtmlViewWnd); break;
    // The module number selects the class; a null result ends in the return below and leaves the
    // view empty.
    case CPageLink::SchemeModule: pClass = CovDoc::GetModuleViewClass(pDoc->GetModuleNumber()); break;
    default: break;
    }
    if (pClass == NULL)
        return;
    CChildViewWnd* pChild = dynamic_cast<CChildViewWnd*>(pClass->CreateObject());
    if (pChild == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    // A window whose creation fails deletes itself.
    if (!pChild->Create(NULL, "", WS_CHILD | WS_VISIBLE, rc, this, kChildID))
        return;
    // Stored only after Create has succeeded, because a failed window has already deleted itself
    // and the pointer would dangle. OnInitView follows, so anything it routes through this view
    // already finds the child.
    m_pChild = pChild;
    m_pChild->OnInitView();
    m_pChild->SetFocus();
}

void CovView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // A minimized or empty view leaves the child at its last size instead of collapsing it to
    // nothing.
    if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0)
        return;
    if (m_pChild != NULL && m_pChild->GetSafeHwnd() != NULL)
        m_pChild->SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CovView::OnSetFocus(CWnd* /*pOldWnd*/)
{
    // Delivers the focus message straight to the child and names this view as the window losing
    // focus; the call itself does not move the keyboard focus.
    if (m_pChild != NULL && m_pChild->GetSafeHwnd() != NULL)
        m_pChild->SendMessage(WM_SETFOCUS, (WPARAM)m_hWnd, 0);
}

void CovView::OnDestroy()
{
    // WM_DESTROY reaches a parent before its children, so the child window still exists here and
    // can be taken down in order.
    DestroyChild();
    CView::OnDestroy();
}

BOOL CovView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The view and its document get the command first; the child sees only what they did not
    // handle.
    if (CView::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pChild != NULL && m_pChild->GetSafeHwnd() != NULL &&
           m_pChild->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CovView::OnActivateChild(BOOL bActivate)
{
    if (m_pChild == NULL || m_pChild->GetSafeHwnd() == NULL)
        return;
    if (bActivate)
    {
        m_pChild->OnActivate(TRUE);
        m_pChild->ShowWindow(SW_SHOW);
    }
    else
    {
        m_pChild->ShowWindow(SW_HIDE);
        m_pChild->OnActivate(FALSE);
    }
}

LRESULT CovView::OnSymbolChange(WPARAM wParam, LPARAM lParam)
{
    if (m_pChild == NULL || m_pChild->GetSafeHwnd() == NULL)
        return 0;
    return m_pChild->SendMessage(WM_OVK_SYMBOLCHANGE, wParam, lParam);
}

LRESULT CovView::OnSymbolRequest(WPARAM wParam, LPARAM lParam)
{
    // The cast also yields null for a null m_pChild, so one test covers both a missing child and a
    // child of another class. OnSymbolChange, by contrast, forwards to whatever child there is.
    if (dynamic_cast<CPageViewWnd*>(m_pChild) == NULL || m_pChild->GetSafeHwnd() == NULL)
        return 0;
    return m_pChild->SendMessage(WM_OVK_SYMBOLREQUEST, wParam, lParam);
}

BOOL CovView::CanAcceptSymbol(LPCTSTR pszSymbol, BOOL bAskPane)
{
    CovDoc* pDoc = dynamic_cast<CovDoc*>(GetDocument());
    if (pDoc == NULL)
        return FALSE;
    switch (pDoc->GetLink().GetScheme())
    {
    case CPageLink::SchemePage:
    {
        CPageViewWnd* pPage = dynamic_cast<CPageViewWnd*>(m_pChild);
        return pPage != NULL && pPage->AcceptSymbol(pszSymbol, bAskPane);
    }
    case CPageLink::SchemeHttp:
    {
        CHtmlViewWnd* pWeb = dynamic_cast<CHtmlViewWnd*>(m_pChild);
        return pWeb != NULL && pWeb->AcceptSymbol(pszSymbol, bAskPane);
    }
    case CPageLink::SchemeModule:
        switch (pDoc->GetModuleNumber())
        {
        // The symbol text plays no part for modules: 11 and 13 accept anything, while 12 is
        // refused.
        case 7: case 8: case 9: case 10: case 11: case 13: case 14: return TRUE;
        default: return FALSE;
        }
    default:
        return FALSE;
    }
}

BOOL CovView::ResolveTypedCode(LPCTSTR pszText, BOOL& bHandled)
{
    CovDoc* pDoc = dynamic_cast<CovDoc*>(GetDocument());
    CPageViewWnd* pPage = dynamic_cast<CPageViewWnd*>(m_pChild);
    if (pDoc != NULL && pDoc->GetLink().GetScheme() == CPageLink::SchemePage && pPage != NULL)
        return pPage->ResolveTypedCode(pszText, bHandled);
    // Without a page child the result is TRUE and bHandled keeps the caller's value, so callers
    // should initialise it.
    return TRUE;
}

BOOL CovView::IsPageZoomed() const
{
    CPageViewWnd* pPage = dynamic_cast<CPageViewWnd*>(m_pChild);
    return pPage != NULL && pPage->GetSafeHwnd() != NULL && pPage->IsZoomed();
}
