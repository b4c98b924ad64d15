// CView: the view of a document inside a frame.
#include "afxwin.h"
#include "afxpriv.h"

// Links a child window to a document and draws it inside a frame. OnCreate attaches the view to
// the document named in the creation context, and the destructor detaches it. Painting and
// printing both end in OnDraw, and commands the view does not handle go on to its document. The
// view deletes itself in PostNcDestroy, so it must be allocated with new and not used after its
// window is gone.
IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_PAINT()
    ON_WM_MOUSEACTIVATE()
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_MESSAGE_VOID(WM_INITIALUPDATE, OnInitialUpdate)
END_MESSAGE_MAP()

CView::CView() : m_pDocument(NULL)
{
}

CView::~CView()
{
    // Without this the document would keep a pointer to a deleted view.
    if (m_pDocument != NULL)
        m_pDocument->RemoveView(this);
}

BOOL CView::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL)
    {
        VERIFY(AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG));
        cs.lpszClass = _afxWndFrameOrView;
    }
    // Swaps the thin border for a sunken client edge.
    if (cs.style & WS_BORDER)
    {
        cs.dwExStyle |= WS_EX_CLIENTEDGE;
        cs.style &= ~WS_BORDER;
    }
    return TRUE;
}

int CView::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1)
        return -1;
    // The creation parameter must be NULL or a CCreateContext, because the cast is unchecked.
    // Without a context no document is attached here.
    CCreateContext* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    if (pContext != NULL && pContext->m_pCurrentDoc != NULL)
        pContext->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnDestroy()
{
    CFrameWnd* pFrame = GetParentFrame();
    // The frame must drop its active view while this window still exists, or it would keep
    // pointing at a view about to be deleted.
    if (pFrame != NULL && pFrame->GetActiveView() == this)
        pFrame->SetActiveView(NULL);
    CWnd::OnDestroy();
}

void CView::PostNcDestroy()
{
    delete this;   // views live on the heap and go with their window
}

void CView::CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType)
{
    if (nAdjustType != adjustBorder)
    {
        ::AdjustWindowRectEx(lpClientRect, 0, FALSE, GetExStyle());
        DWORD dwStyle = GetStyle();
        // Adds room for the scroll bar so that the client area keeps its size. With WS_BORDER the
        // bar shares one pixel with the border, so a 17-pixel bar adds 16.
        if (dwStyle & WS_VSCROLL)
            lpClientRect->right += ::GetSystemMetrics(SM_CXVSCROLL) - ((dwStyle & WS_BORDER) ? 1 : 0);
        if (dwStyle & WS_HSCROLL)
            lpClientRect->bottom += ::GetSystemMetrics(SM_CYHSCROLL) - ((dwStyle & WS_BORDER) ? 1 : 0);
        return;
    }
    CWnd::CalcWindowRect(lpClientRect, nAdjustType);
}

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // the view itself, then its document
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (m_pDocument != NULL)
        return m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    return FALSE;
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    // Runs before OnDraw so that mapping modes and origins set by an override apply to the
    // drawing.
    OnPrepareDC(&dc);
    OnDraw(&dc);
}

int CView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message)
{
    int nResult = CWnd::OnMouseActivate(pDesktopWnd, nHitTest, message);
    if (nResult == MA_NOACTIVATE || nResult == MA_NOACTIVATEANDEAT)
        return nResult;
    CFrameWnd* pParentFrame = GetParentFrame();
    if (pParentFrame != NULL)
    {
        CView* pView = pParentFrame->GetActiveView();
        HWND hWndFocus = ::GetFocus();
        // Focus already in the view or in one of its child windows is left where it is.
        if (pView == this && m_hWnd != hWndFocus && !::IsChild(m_hWnd, hWndFocus))
            OnActivateView(TRUE, this, this);   // re-activate: takes the focus back
        else
            pParentFrame->SetActiveView(this);
    }
    return nResult;
}

BOOL CView::IsSelected(const CObject*) const
{
    return FALSE;
}

void CView::OnInitialUpdate()
{
    // The NULL sender makes the default OnUpdate repaint this view as well.
    OnUpdate(NULL, 0, NULL);
}

void CView::OnUpdate(CView* pSender, LPARAM, CObject*)
{
    // The view that made the change is skipped, as it is expected to have updated itself.
    if (pSender != this)
        Invalidate(TRUE);
}

// pInfo is NULL when painting the screen, and nothing happens then. With a last page of 0xFFFF,
// page 1 continues and page 2 stops; with a last page of 5 the flag stays set.
void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    // Without a known last page only the first one is printed.
    if (pInfo != NULL)
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

BOOL CView::OnScroll(UINT, UINT, BOOL)
{
    // FALSE reports that nothing was scrolled; scrolling views override this and OnScrollBy.
    return FALSE;
}

BOOL CView::OnScrollBy(CSize, BOOL)
{
    return FALSE;
}

void CView::OnActivateView(BOOL bActivate, CView*, CView*)
{
    if (bActivate)
    {
        // take the focus when the frame is the active one
        CWnd* pTop = GetTopLevelParent();
        // Compares with the last active popup so that a view does not pull the focus while another
        // application is in front.
        if (pTop != NULL && ::GetForegroundWindow() == ::GetLastActivePopup(pTop->m_hWnd))
            SetFocus();
    }
}

void CView::OnActivateFrame(UINT, CFrameWnd*)
{
}

BOOL CView::OnPreparePrinting(CPrintInfo*)
{
    // TRUE lets printing go ahead; an override can return FALSE to cancel it.
    return TRUE;
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*)
{
}

void CView::OnPrint(CDC* pDC, CPrintInfo*)
{
    OnDraw(pDC);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*)
{
}
