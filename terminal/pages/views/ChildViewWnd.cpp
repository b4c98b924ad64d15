/*
 * Serves as the base window for content placed inside a CView: it gives derived views neutral
 * defaults to override, finds the document and page frame, and turns typed characters into symbol
 * text for the frame. The document is looked up through the parent on each call instead of being
 * stored, so there is none before the window exists or when the parent is not a CView.
 */
#include "ChildViewWnd.h"

#include <ctype.h>

#include "PageFrame.h"
#include "ovDoc.h"

namespace {
// At most this many bytes follow a lead byte in one typed text.
const int kMaxTrailBytes = 31;
}

IMPLEMENT_DYNCREATE(CChildViewWnd, CWnd)

BEGIN_MESSAGE_MAP(CChildViewWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

CChildViewWnd::CChildViewWnd() {}
CChildViewWnd::~CChildViewWnd() {}

void CChildViewWnd::OnInitView() {}
void CChildViewWnd::OnPrint(CDC*, int, int, CPrintInfo*) {}
void CChildViewWnd::OnBeginPrinting(CDC*, CPrintInfo*) {}
void CChildViewWnd::OnEndPrinting() {}
int CChildViewWnd::CancelTool(int) { return 0; }
int CChildViewWnd::NotifyPanes(int) { return 0; }
void CChildViewWnd::OnActivate(BOOL) {}
BOOL CChildViewWnd::RunQuickCode(LPCTSTR) { return FALSE; }

BOOL CChildViewWnd::GetActiveSymbol(CString& strSymbol)
{
    strSymbol.Empty();
    return FALSE;
}

BOOL CChildViewWnd::GetActiveWatchList(CString& strList)
{
    strList.Empty();
    return FALSE;
}

BOOL CChildViewWnd::AcceptsTypedSymbol()
{
    return TRUE;
}

CWnd* CChildViewWnd::GetParentWnd() const
{
    if (m_hWnd == NULL)
        return NULL;
    return CWnd::FromHandle(::GetParent(m_hWnd));
}

CovDoc* CChildViewWnd::GetDocument() const
{
    CView* pView = dynamic_cast<CView*>(GetParentWnd());
    if (pView == NULL)
        return NULL;
    return dynamic_cast<CovDoc*>(pView->GetDocument());
}

IPageFrame* CChildViewWnd::GetPageFrame() const
{
    return GetPageFrameOf(this);
}

BOOL CChildViewWnd::IsInActiveFrame() const
{
    CovDoc* pDoc = GetDocument();
    IPageFrame* pFrame = GetPageFrame();
    if (pDoc == NULL || pFrame == NULL)
        return FALSE;
    int nID = pDoc->GetFrameID();
    // Negative ids are refused first, so two unset ids that happen to be equal do not count as the
    // active frame.
    return nID >= 0 && nID == pFrame->GetActiveChildID();
}

void CChildViewWnd::ShowWindowAtSize(CWnd* pWnd, int cx, int cy)
{
    if (pWnd == NULL || pWnd->GetSafeHwnd() == NULL)
        return;
    pWnd->ShowWindow(SW_SHOW);
    pWnd->SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CChildViewWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW));
    return CWnd::PreCreateWindow(cs);
}

void CChildViewWnd::PostNcDestroy()
{
    // The object frees itself once its window is gone, so it must be created with new and not used
    // after the window is destroyed.
    delete this;
}

int CChildViewWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    return CWnd::OnCreate(lpcs) == -1 ? -1 : 0;
}

void CChildViewWnd::OnSetFocus(CWnd* pOldWnd)
{
    CWnd::OnSetFocus(pOldWnd);
    if (::GetFocus() != m_hWnd)
        SetFocus();
}

BOOL CChildViewWnd::PreTranslateMessage(MSG* pMsg)
{
    IPageFrame* pFrame = GetPageFrame();
    if (pFrame != NULL && (pMsg->message == WM_RBUTTONDOWN || pMsg->message == WM_KEYDOWN))
        pFrame->StopPendingTimer();
    if (pFrame == NULL || pMsg->message != WM_CHAR)
        return CWnd::PreTranslateMessage(pMsg);
    if (pFrame->GetActiveChildID() >= FIRST_TRADE_CHILD_ID && !AcceptsTypedSymbol())
        return CWnd::PreTranslateMessage(pMsg);
    const int ch = (int)(pMsg->wParam & 0xFF);
    // The 0x80 limit restricts isprint to ASCII whatever the locale; 'A' (0x41) goes to the frame
    // as a one-character text and the message is consumed.
    if (ch < 0x80 && isprint(ch))
    {
        char sz[2] = {(char)ch, 0};
        pFrame->PutSymbolText(sz, TRUE);
        return TRUE;
    }
    if (::IsDBCSLeadByte((BYTE)ch))
    {
        // The trail bytes are the character messages already queued for this window.
        CString str((char)ch, 1);
        MSG next;
        int nTaken = 0;
        // Messages are taken off the queue as long as there are more, so several double-byte
        // characters committed together reach the frame as one text of at most 32 bytes. If
        // nothing is queued, the lead byte alone falls through to the default handling.
        while (nTaken < kMaxTrailBytes &&
               ::PeekMessageA(&next, pMsg->hwnd, WM_CHAR, WM_CHAR, PM_REMOVE))
        {
            str += (char)(next.wParam & 0xFF);
            nTaken++;
        }
        if (nTaken > 0)
        {
            pFrame->PutSymbolText(str, TRUE);
            return TRUE;
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}
