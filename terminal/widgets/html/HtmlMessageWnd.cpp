#include "HtmlMessageWnd.h"

#include <commctrl.h>

#include <algorithm>

namespace {

// The control hands the focus back to the window of its own top-level window that had it (or to
// the message window's parent).
LRESULT CALLBACK RefuseFocusProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR dwRef)
{
    if (uMsg == WM_SETFOCUS)
    {
        HWND hBack = (HWND)wParam;
        // Never to another top-level window: that would activate it over this one.
        if (hBack == NULL || !::IsWindow(hBack) || hBack == hWnd ||
            ::GetAncestor(hBack, GA_ROOT) != ::GetAncestor(hWnd, GA_ROOT))
            hBack = ::GetParent((HWND)dwRef);
        ::SetFocus(hBack != NULL && ::IsWindow(hBack) ? hBack : NULL);
        return 0;
    }
    if (uMsg == WM_NCDESTROY)
        ::RemoveWindowSubclass(hWnd, RefuseFocusProc, 1);
    return ::DefSubclassProc(hWnd, uMsg, wParam, lParam);
}

} // namespace

IMPLEMENT_DYNCREATE(CHtmlMessageWnd, CWnd)

BEGIN_MESSAGE_MAP(CHtmlMessageWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

CHtmlMessageWnd::CHtmlMessageWnd()
{
}

CHtmlMessageWnd::~CHtmlMessageWnd()
{
}

int CHtmlMessageWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_html.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, HtmlCtrlId))
        return -1;
    // Topmost is asked for as the control always was; the system keeps it for top-level windows only.
    m_html.ModifyStyleEx(WS_EX_CLIENTEDGE, WS_EX_TOPMOST);
    m_html.ModifyStyle(WS_BORDER | WS_TABSTOP, 0);
    // No selection and no context menu: presses and the menu end at the filter.
    m_html.SetMessageFilter([](UINT message, WPARAM, LPARAM) -> BOOL {
        switch (message)
        {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_CONTEXTMENU:
            return TRUE;
        default:
            return FALSE;
        }
    });
    ::SetWindowSubclass(m_html.m_hWnd, RefuseFocusProc, 1, (DWORD_PTR)m_hWnd);
    m_html.Navigate("about:blank");
    CRect rc;
    GetClientRect(&rc);
    OnSize(SIZE_RESTORED, rc.Width(), rc.Height());
    return 0;
}

void CHtmlMessageWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_html.GetSafeHwnd() != NULL)
        m_html.MoveWindow(FrameWidth, FrameWidth, std::max(0, cx - 2 * FrameWidth), std::max(0, cy - 2 * FrameWidth));
    Invalidate();
}

BOOL CHtmlMessageWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CHtmlMessageWnd::DrawFrame(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_3DHIGHLIGHT), ::GetSysColor(COLOR_3DSHADOW));
    rc.DeflateRect(1, 1);
    pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_3DFACE), ::GetSysColor(COLOR_3DFACE));
    rc.DeflateRect(1, 1);
    pDC->Draw3dRect(&rc, ::GetSysColor(COLOR_3DSHADOW), ::GetSysColor(COLOR_3DHIGHLIGHT));
}

void CHtmlMessageWnd::OnPaint()
{
    CPaintDC dc(this);
    DrawFrame(&dc);
}

LRESULT CHtmlMessageWnd::OnPrintClient(WPARAM wParam, LPARAM)
{
    CDC* pDC = CDC::FromHandle((HDC)wParam);
    if (pDC != NULL)
        DrawFrame(pDC);
    return 0;
}

void CHtmlMessageWnd::SetHtml(LPCTSTR pszHtml)
{
    if (m_html.GetSafeHwnd() != NULL)
        m_html.SetHTML(pszHtml != NULL ? pszHtml : "");
}
