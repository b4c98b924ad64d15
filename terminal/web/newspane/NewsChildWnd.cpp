/*
 * Base for the panes of a news window: it finds the host, mode data and list through the parent
 * chain and keeps the active state. The empty methods are hooks for derived panes to override.
 * Clicks are caught before dispatch, which makes the pane active and then calls OnActivated.
 */
#include "NewsChildWnd.h"

#include "ColorSet.h"
#include "NewsChildHost.h"
#include "NewsSplitWnd.h"

IMPLEMENT_DYNCREATE(CNewsChildWnd, CChildPaneSplitWnd)

CNewsChildWnd::CNewsChildWnd() : m_bActive(FALSE)
{
}

CNewsChildWnd::~CNewsChildWnd()
{
}

BOOL CNewsChildWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_CLIPCHILDREN;
    if (cs.lpszClass == NULL)
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), NULL, NULL);
    return CChildPaneSplitWnd::PreCreateWindow(cs);
}

INewsChildHost* CNewsChildWnd::GetHost()
{
    return FindNewsChildHost(this);
}

CNewsModeData* CNewsChildWnd::GetModeData()
{
    return FindNewsModeData(this);
}

CNewsList* CNewsChildWnd::GetList()
{
    return FindNewsList(this);
}

BOOL CNewsChildWnd::SetActive(BOOL bActive)
{
    // Reduced to TRUE or FALSE first, so that another nonzero value does not look like a change.
    // The result tells whether the state really changed.
    bActive = bActive ? TRUE : FALSE;
    if (m_bActive == bActive)
        return FALSE;
    m_bActive = bActive;
    return TRUE;
}

void CNewsChildWnd::RecalcLayout()
{
}

void CNewsChildWnd::Refresh()
{
}

int CNewsChildWnd::GetMinHeight()
{
    return 0;
}

void CNewsChildWnd::OnNewsUpdated(BOOL)
{
}

void CNewsChildWnd::ClearNews()
{
}

void CNewsChildWnd::OnColorChange()
{
}

COLORREF CNewsChildWnd::SchemeColor(int nEntry)
{
    CColorSet* pColors = GetFrameColorSet(this);
    // Black stands in when the frame has no colour set, so callers can always draw.
    return pColors != NULL ? pColors->GetColor(nEntry) : RGB(0, 0, 0);
}

void CNewsChildWnd::DrawBackground(CDC* pDC, const CRect& rect)
{
    if (pDC != NULL)
        pDC->FillSolidRect(&rect, SchemeColor(20));
}

void CNewsChildWnd::OnActivated()
{
}

BOOL CNewsChildWnd::PreTranslateMessage(MSG* pMsg)
{
    // MFC offers a message to the target window and then to its parents, so a click on a control
    // inside the pane arrives here too. The message is still passed on and does its normal work.
    if (pMsg != NULL && (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_LBUTTONDBLCLK))
    {
        if (CNewsSplitWnd* pSplit = dynamic_cast<CNewsSplitWnd*>(GetParent()))
            pSplit->SetActiveChild(this);
        // Further clicks in a pane that is already active neither notify nor repaint.
        if (SetActive(TRUE))
        {
            OnActivated();
            Invalidate();
        }
    }
    return CChildPaneSplitWnd::PreTranslateMessage(pMsg);
}
