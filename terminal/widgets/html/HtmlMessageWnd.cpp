#include "HtmlMessageWnd.h"

namespace {
const UINT kHtmlCtrlId = 100;
}

BEGIN_MESSAGE_MAP(CHtmlMessageWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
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
    CRect rc;
    GetClientRect(&rc);
    return m_html.Create("", WS_CHILD | WS_VISIBLE, rc, this, kHtmlCtrlId) ? 0 : -1;
}

void CHtmlMessageWnd::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    if (m_html.GetSafeHwnd() != NULL)
        m_html.MoveWindow(0, 0, cx, cy);
}

BOOL CHtmlMessageWnd::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CHtmlMessageWnd::SetHtml(LPCTSTR pszHtml)
{
    if (m_html.GetSafeHwnd() != NULL)
        m_html.SetHTML(pszHtml != NULL ? pszHtml : "");
}
