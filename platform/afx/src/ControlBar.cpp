/*
 * Lays control bars out along a frame's edges, or puts them in small floating popup frames, and
 * moves them between the two. In a layout pass each visible docked bar receives WM_SIZEPARENT with
 * the free rectangle, cuts its strip from it and positions itself there. Floating reparents the
 * bar into a mini frame that wraps itself round the size the bar reports; docking reparents it
 * back. In both moves the bar must leave its old mini frame before that frame is destroyed,
 * because destroying a window also destroys its children. m_pDockSite remembers the frame the bar
 * belongs to, even while it floats.
 */
#include "afxext.h"
#include "afxpriv.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

CControlBar::CControlBar() : m_sizeDefault(0, 0), m_pDockSite(NULL), m_dwDockStyle(0), m_dwStyle(0)
{
}

CControlBar::~CControlBar()
{
    DestroyWindow();
}

// Splits dwStyle in two: the CBRS bits replace m_dwStyle, and the rest is returned for use as a
// window style.
DWORD CControlBar::TakeBarStyle(DWORD dwStyle)
{
    m_dwStyle = dwStyle & CBRS_ALL;
    return dwStyle & ~CBRS_ALL;
}

CSize CControlBar::CalcFixedLayout(BOOL, BOOL bHorz)
{
    // 32767 acts as an unbounded length; only the thickness is real. With m_sizeDefault (200, 30)
    // a horizontal bar reports (32767, 30) and a vertical one (200, 32767).
    return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
}

CSize CControlBar::CalcDynamicLayout(int, DWORD dwMode)
{
    return CalcFixedLayout((dwMode & LM_STRETCH) != 0, (dwMode & LM_HORZ) != 0);
}

void CControlBar::DoPaint(CDC* pDC)
{
    if (pDC == NULL || m_hWnd == NULL)
        return;
    CRect rc;
    GetClientRect(&rc);
    const COLORREF clr = ::GetSysColor(COLOR_BTNSHADOW);
    if (m_dwStyle & CBRS_BORDER_LEFT)
        pDC->FillSolidRect(rc.left, rc.top, 1, rc.Height(), clr);
    if (m_dwStyle & CBRS_BORDER_TOP)
        pDC->FillSolidRect(rc.left, rc.top, rc.Width(), 1, clr);
    // The client rectangle's right and bottom are exclusive, so in a client area 100 wide the last
    // column is 99.
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        pDC->FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), clr);
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, clr);
}

CFrameWnd* CControlBar::GetDockingFrame() const
{
    // A floating bar's parent is its mini frame, so the remembered site is asked before the
    // parent.
    if (m_pDockSite != NULL)
        return m_pDockSite;
    CWnd* pParent = CWnd::FromHandle(::GetParent(m_hWnd));
    return DYNAMIC_DOWNCAST(CFrameWnd, pParent);
}

BOOL CControlBar::IsFloating() const
{
    // FromHandlePermanent finds only wrappers attached to their window; a temporary wrapper would
    // not carry the mini frame's runtime class.
    return m_hWnd != NULL && DYNAMIC_DOWNCAST(CMiniDockFrameWnd, CWnd::FromHandlePermanent(::GetParent(m_hWnd))) != NULL;
}

LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam)
{
    AFX_SIZEPARENTPARAMS* pLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (pLayout == NULL || !IsVisible())
        return 0;
    CRect rc(pLayout->rect);
    DWORD dwAlign = m_dwStyle & CBRS_ALIGN_ANY;
    // With no alignment bit the bar is laid out as a top bar.
    BOOL bHorz = (dwAlign & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0 || dwAlign == 0;
    CSize size = CalcFixedLayout(pLayout->bStretch, bHorz);
    if (bHorz)
    {
        // Clamping keeps the strip inside the free area, so the remaining rectangle cannot turn
        // inside out. With rows 0 to 300 free and a thickness of 30, a top bar takes 0 to 30 and
        // leaves 30 to 300.
        size.cy = std::min<LONG>(size.cy, rc.Height());
        if (dwAlign & CBRS_ALIGN_BOTTOM)
        {
            rc.top = rc.bottom - size.cy;
            pLayout->rect.bottom -= size.cy;
        }
        else
        {
            rc.bottom = rc.top + size.cy;
            pLayout->rect.top += size.cy;
        }
        pLayout->sizeTotal.cy += size.cy;
    }
    else
    {
        size.cx = std::min<LONG>(size.cx, rc.Width());
        if (dwAlign & CBRS_ALIGN_RIGHT)
        {
            rc.left = rc.right - size.cx;
            pLayout->rect.right -= size.cx;
        }
        else
        {
            rc.right = rc.left + size.cx;
            pLayout->rect.left += size.cx;
        }
        pLayout->sizeTotal.cx += size.cx;
    }
    AfxRepositionWindow(pLayout, m_hWnd, &rc);
    return 0;
}

void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL)
        return;
    pBar->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
    // a floating bar's frame comes and goes with it
    if (CMiniDockFrameWnd* pMini = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, CWnd::FromHandlePermanent(::GetParent(pBar->m_hWnd))))
    {
        if (bShow)
        {
            // Sized before it is shown, so the frame appears already wrapped round the bar.
            pMini->RecalcLayout();
            pMini->ShowWindow(SW_SHOWNA);
        }
        else
            pMini->ShowWindow(SW_HIDE);
    }
    if (bDelay)
        DelayRecalcLayout();
    else
        RecalcLayout();
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
    if (m_pFloatingFrameClass == NULL)
        m_pFloatingFrameClass = RUNTIME_CLASS(CMiniDockFrameWnd);
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || m_hWnd == NULL)
        return;
    CRuntimeClass* pClass = m_pFloatingFrameClass != NULL ? m_pFloatingFrameClass : RUNTIME_CLASS(CMiniDockFrameWnd);
    CObject* pObject = pClass->CreateObject();
    // The class is chosen at run time and may not be a mini frame; the cast then gives NULL and
    // the object is deleted through its base pointer.
    CMiniDockFrameWnd* pMini = dynamic_cast<CMiniDockFrameWnd*>(pObject);
    if (pMini == NULL)
    {
        delete pObject;
        return;
    }
    if (!pMini->Create(this, dwStyle))
    {
        delete pMini;
        return;
    }
    // Must be read before AddControlBar, which changes the bar's parent.
    CMiniDockFrameWnd* pOld = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, CWnd::FromHandlePermanent(::GetParent(pBar->m_hWnd)));
    pBar->SetBarStyle(dwStyle);
    pBar->m_pDockSite = this;
    pMini->AddControlBar(pBar);
    pMini->RecalcLayout();
    pMini->SetWindowPos(NULL, point.x, point.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // A hidden bar gets a hidden frame; ShowControlBar shows both later.
    if (pBar->IsVisible())
        pMini->ShowWindow(SW_SHOWNA);
    if (pOld != NULL)
        pOld->DestroyWindow();
    RecalcLayout();
}

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT)
{
    if (pBar == NULL || pBar->GetSafeHwnd() == NULL || m_hWnd == NULL)
        return;
    DWORD dwAlign = 0;
    switch (nDockBarID)
    {
    case AFX_IDW_DOCKBAR_TOP:
        dwAlign = CBRS_ALIGN_TOP;
        break;
    case AFX_IDW_DOCKBAR_BOTTOM:
        dwAlign = CBRS_ALIGN_BOTTOM;
        break;
    case AFX_IDW_DOCKBAR_LEFT:
        dwAlign = CBRS_ALIGN_LEFT;
        break;
    case AFX_IDW_DOCKBAR_RIGHT:
        dwAlign = CBRS_ALIGN_RIGHT;
        break;
    // No edge is named, so the first one the bar allows is taken, in the order top, bottom, left,
    // right. A bar allowing only bottom and right goes to the bottom.
    case 0:
        for (DWORD dw : {(DWORD)CBRS_ALIGN_TOP, (DWORD)CBRS_ALIGN_BOTTOM, (DWORD)CBRS_ALIGN_LEFT, (DWORD)CBRS_ALIGN_RIGHT})
            if (pBar->GetDockStyle() & dw)
            {
                dwAlign = dw;
                break;
            }
        break;
    default:
        break;
    }
    // An unknown ID, or an edge the bar does not allow, leaves the bar where it is.
    if (dwAlign == 0 || (pBar->GetDockStyle() & dwAlign) == 0)
        return;
    CMiniDockFrameWnd* pMini = DYNAMIC_DOWNCAST(CMiniDockFrameWnd, CWnd::FromHandlePermanent(::GetParent(pBar->m_hWnd)));
    if (pMini != NULL)
        ::SetParent(pBar->m_hWnd, m_hWnd);
    pBar->SetBarStyle((pBar->GetBarStyle() & ~CBRS_ALIGN_ANY) | dwAlign);
    pBar->m_pDockSite = this;
    if (pMini != NULL)
        pMini->DestroyWindow();
    RecalcLayout();
}

/////////////////////////////////////////////////////////////////////////////
// CMiniDockFrameWnd

IMPLEMENT_DYNCREATE(CMiniDockFrameWnd, CFrameWnd)

BEGIN_MESSAGE_MAP(CMiniDockFrameWnd, CFrameWnd)
    ON_WM_SIZING()
    ON_WM_SIZE()
    ON_WM_CLOSE()
    ON_WM_MOUSEACTIVATE()
    ON_WM_GETMINMAXINFO()
END_MESSAGE_MAP()

CMiniDockFrameWnd::CMiniDockFrameWnd() : m_pBar(NULL), m_dwBarStyle(0)
{
}

CMiniDockFrameWnd::~CMiniDockFrameWnd() = default;

// The popup starts hidden and without a size; RecalcLayout gives it its dimensions once a bar has
// been added.
BOOL CMiniDockFrameWnd::Create(CWnd* pParent, DWORD dwBarStyle)
{
    m_dwBarStyle = dwBarStyle;
    LPCTSTR pszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    if (!CWnd::CreateEx(WS_EX_TOOLWINDOW, pszClass, "",
                        WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                        pParent, 0))
        return FALSE;
    if (!m_wndDockBar.Create(this, AFX_IDW_DOCKBAR_FLOAT))
    {
        DestroyWindow();
        return FALSE;
    }
    return TRUE;
}

void CMiniDockFrameWnd::PostNcDestroy()
{
    // A bar without a window went down together with this frame, so it forgets its site. A bar
    // that has moved elsewhere still has its window and keeps the site it was given there.
    if (m_pBar != NULL && m_pBar->m_hWnd == NULL)
        m_pBar->m_pDockSite = NULL;
    CFrameWnd::PostNcDestroy();
}

void CMiniDockFrameWnd::AddControlBar(CControlBar* pBar)
{
    m_pBar = pBar;
    if (pBar == NULL || pBar->m_hWnd == NULL)
        return;
    ::SetParent(pBar->m_hWnd, m_hWnd);
    // The title goes through the dock bar, whose WindowProc copies it to this frame's caption.
    CString strTitle;
    pBar->GetWindowText(strTitle);
    if (m_wndDockBar.m_hWnd != NULL)
        m_wndDockBar.SetWindowText(strTitle);
    else
        SetWindowText(strTitle);
    // The old position was relative to the former parent, so the bar is moved to this client
    // area's origin.
    pBar->SetWindowPos(NULL, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMiniDockFrameWnd::RecalcLayout(BOOL)
{
    if (m_hWnd == NULL || m_pBar == NULL || m_pBar->m_hWnd == NULL || m_bInRecalcLayout)
        return;
    // Resizing the frame sends WM_SIZE at once; the flag stops OnSize from resizing the bar in the
    // middle of this pass, and stops re-entry.
    m_bInRecalcLayout = TRUE;
    const CSize size = m_pBar->CalcDynamicLayout(0, LM_HORZ | LM_MRUWIDTH);
    CRect rc(0, 0, size.cx, size.cy);
    ::AdjustWindowRectEx(&rc, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(NULL, 0, 0, rc.Width(), rc.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_pBar->SetWindowPos(NULL, 0, 0, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    m_bInRecalcLayout = FALSE;
}

// Rewrites the drag rectangle so that the frame snaps to sizes the bar can take.
void CMiniDockFrameWnd::OnSizing(UINT nSide, LPRECT lpRect)
{
    if (m_pBar == NULL || m_pBar->m_hWnd == NULL || lpRect == NULL)
        return;
    // the frame's borders around the bar
    CRect rcNc(0, 0, 0, 0);
    ::AdjustWindowRectEx(&rcNc, GetStyle(), FALSE, GetExStyle());
    const int cxNc = rcNc.Width(), cyNc = rcNc.Height();
    CSize size;
    // Left and right drags ask for a layout by width; all others, corners included, ask by height,
    // which LM_LENGTHY signals.
    if (nSide == WMSZ_LEFT || nSide == WMSZ_RIGHT)
        size = m_pBar->CalcDynamicLayout(std::max<int>(0, lpRect->right - lpRect->left - cxNc), LM_HORZ);
    else
        size = m_pBar->CalcDynamicLayout(std::max<int>(0, lpRect->bottom - lpRect->top - cyNc), LM_HORZ | LM_LENGTHY);
    // The edge opposite the drag stays put. With left 100, right 300 and a new outer width of 160,
    // a left drag gives left 140 and a right drag gives right 260.
    const bool bLeft = nSide == WMSZ_LEFT || nSide == WMSZ_TOPLEFT || nSide == WMSZ_BOTTOMLEFT;
    const bool bTop = nSide == WMSZ_TOP || nSide == WMSZ_TOPLEFT || nSide == WMSZ_TOPRIGHT;
    if (bLeft)
        lpRect->left = lpRect->right - (size.cx + cxNc);
    else
        lpRect->right = lpRect->left + size.cx + cxNc;
    if (bTop)
        lpRect->top = lpRect->bottom - (size.cy + cyNc);
    else
        lpRect->bottom = lpRect->top + size.cy + cyNc;
}

void CMiniDockFrameWnd::OnSize(UINT nType, int cx, int cy)
{
    // Calls CWnd's handler rather than CFrameWnd's, so the general frame layout is bypassed and
    // the bar simply fills the client area.
    CWnd::OnSize(nType, cx, cy);
    if (m_pBar != NULL && m_pBar->m_hWnd != NULL && !m_bInRecalcLayout)
        m_pBar->SetWindowPos(NULL, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CMiniDockFrameWnd::OnClose()
{
    CFrameWnd* pSite = m_pBar != NULL ? m_pBar->GetDockingFrame() : NULL;
    // Without a dock site GetDockingFrame falls back to the bar's parent, which can be this very
    // frame; then only this window is hidden.
    if (pSite != NULL && pSite != this)
        pSite->ShowControlBar(m_pBar, FALSE, FALSE);
    else
        ShowWindow(SW_HIDE);
}

void CMiniDockFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI)
{
    // as small as the bar wants it: no more than the borders
    CRect rcNc(0, 0, 0, 0);
    ::AdjustWindowRectEx(&rcNc, GetStyle(), FALSE, GetExStyle());
    lpMMI->ptMinTrackSize.x = rcNc.Width();
    lpMMI->ptMinTrackSize.y = rcNc.Height();
}

int CMiniDockFrameWnd::OnMouseActivate(CWnd*, UINT, UINT)
{
    // A click still reaches the bar, but the main frame keeps the activation.
    return MA_NOACTIVATE;
}

/////////////////////////////////////////////////////////////////////////////
// CDockBar

BOOL CDockBar::Create(CWnd* pParent, UINT nID)
{
    // Never made visible here: the window serves to carry the caption text.
    return CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 0, 0), pParent, nID);
}

LRESULT CDockBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    const LRESULT lResult = CWnd::WindowProc(message, wParam, lParam);
    // the floating frame shows the dock bar's text as its caption
    if (message == WM_SETTEXT && m_hWnd != NULL)
        if (HWND hFrame = ::GetParent(m_hWnd))
            ::SetWindowText(hFrame, reinterpret_cast<LPCTSTR>(lParam));
    return lResult;
}

/////////////////////////////////////////////////////////////////////////////
// CDialogBar

CDialogBar::CDialogBar() = default;

CDialogBar::~CDialogBar() = default;

INT_PTR CALLBACK CDialogBar::DialogProc(HWND, UINT message, WPARAM, LPARAM)
{
    return message == WM_INITDIALOG ? TRUE : FALSE;
}

BOOL CDialogBar::Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID)
{
    return Create(pParentWnd, MAKEINTRESOURCE(nIDTemplate), nStyle, nID);
}

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCTSTR lpszTemplateName, UINT nStyle, UINT nID)
{
    if (pParentWnd == NULL || pParentWnd->GetSafeHwnd() == NULL)
        return FALSE;
    // The leftover window style is dropped, because the template supplies the window's own.
    TakeBarStyle(nStyle);
    HINSTANCE hInst = AfxFindResourceHandle(lpszTemplateName, RT_DIALOG);
    HWND hWnd = ::CreateDialogParam(hInst, lpszTemplateName, pParentWnd->m_hWnd, DialogProc, 0);
    if (hWnd == NULL)
        return FALSE;
    CRect rc;
    ::GetWindowRect(hWnd, &rc);
    m_sizeDefault = rc.Size();
    LONG style = ::GetWindowLong(hWnd, GWL_STYLE);
    // A child must not keep the popup bit, and SetParent does not change these bits itself, so
    // they are changed first.
    style = (style & ~(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU)) | WS_CHILD | WS_CLIPSIBLINGS;
    ::SetWindowLong(hWnd, GWL_STYLE, style);
    ::SetWindowLongPtr(hWnd, GWLP_ID, (LONG_PTR)nID);
    ::SetParent(hWnd, pParentWnd->m_hWnd);
    // Subclassing routes the dialog's messages through this object; until then DialogProc answers
    // them.
    if (!SubclassWindow(hWnd))
    {
        ::DestroyWindow(hWnd);
        return FALSE;
    }
    if (nStyle & WS_VISIBLE)
        ShowWindow(SW_SHOWNA);
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz)
{
    // Unlike the base class, an unstretched bar reports its natural size, which is what a floating
    // frame wraps itself round.
    if (bStretch)
        return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
    return m_sizeDefault;
}

BOOL CDialogBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // the bar's controls command the frame, as the frame's own commands
    HWND hWndOwner = ::GetParent(m_hWnd);
    if (hWndOwner == NULL)
        return CControlBar::OnCommand(wParam, lParam);
    ::SendMessage(hWndOwner, WM_COMMAND, wParam, lParam);
    // Reports the command as handled, so that the bar does not process it as well.
    return TRUE;
}
