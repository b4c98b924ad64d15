#include "OVHtmlCtrl.h"

COVHtmlCtrl::COVHtmlCtrl() : m_nLoads(0) {}

COVHtmlCtrl::~COVHtmlCtrl()
{
    if (m_hWnd != NULL)
        DestroyWindow();
}

BOOL COVHtmlCtrl::Create(LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParent, UINT nID)
{
    LPCTSTR lpszClass = AfxRegisterWndClass(0, ::LoadCursor(NULL, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
    m_strURL.Empty();
    m_strHtml.Empty();
    m_nLoads = 0;
    return CWnd::Create(lpszClass, lpszWindowName, dwStyle | WS_CHILD, rect, pParent, nID);
}

BOOL COVHtmlCtrl::Navigate(LPCTSTR lpszURL)
{
    if (m_hWnd == NULL || lpszURL == NULL || *lpszURL == 0)
        return FALSE;
    m_strURL = lpszURL;
    m_strHtml.Empty();
    m_nLoads++;
    Invalidate();
    return TRUE;
}

BOOL COVHtmlCtrl::SetHtml(LPCTSTR lpszHtml)
{
    if (m_hWnd == NULL)
        return FALSE;
    m_strURL = "about:blank";
    m_strHtml = lpszHtml != NULL ? lpszHtml : "";
    m_nLoads++;
    Invalidate();
    return TRUE;
}

BOOL COVHtmlCtrl::PrintPage(BOOL bPreview)
{
    if (m_hWnd == NULL)
        return FALSE;
    if (bPreview)
        m_nPreviews++;
    else
        m_nPrints++;
    return TRUE;
}

LRESULT COVHtmlCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_GETDLGCODE)
        return DLGC_WANTALLKEYS;
    return CWnd::WindowProc(message, wParam, lParam);
}
