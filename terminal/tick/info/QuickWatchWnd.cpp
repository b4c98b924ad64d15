/*
 * Hosts a single page window over the whole client area and passes the pane's events on to it.
 * Symbol changes, showing and certain data notices apply the page's settings again, while layout,
 * colour, refresh and print calls each go to their own page operation.
 */
#include "QuickWatchWnd.h"

#include "QuoteNotice.h"

IMPLEMENT_DYNCREATE(CQuickWatchWnd, CTickChildWnd)

BEGIN_MESSAGE_MAP(CQuickWatchWnd, CTickChildWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CQuickWatchWnd::CQuickWatchWnd()
{
}

CQuickWatchWnd::~CQuickWatchWnd()
{
}

int CQuickWatchWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CTickChildWnd::OnCreate(lpcs) == -1)
        return -1;
    // The page starts with no size and gets it from OnSize. Failure returns -1, which makes the
    // creation of this window fail as well.
    if (!m_page.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), this,
                       kPageId))
        return -1;
    return 0;
}

void CQuickWatchWnd::OnSize(UINT nType, int cx, int cy)
{
    CTickChildWnd::OnSize(nType, cx, cy);
    if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0 && m_page.m_hWnd != NULL)
        m_page.MoveWindow(0, 0, cx, cy);
}

void CQuickWatchWnd::OnSymbolChanged()
{
    m_page.ApplySettings();
}

void CQuickWatchWnd::OnShow(BOOL bShown)
{
    if (bShown && GetTickModeData() != NULL)
        m_page.ApplySettings();
}

void CQuickWatchWnd::OnDataNotify(const CQuoteNotice& notice, BOOL bChanged)
{
    const int nKind = notice.Kind();
    // Only a real change of one of these three kinds applies the settings again; other notices
    // leave the page alone.
    if (bChanged && (nKind == KNN_EXCHANGECHANGE || nKind == KNN_EXCHANGESYMBOLCHANGE || nKind == KNN_DBDATACHANGE))
        m_page.ApplySettings();
}

void CQuickWatchWnd::OnLayoutChange()
{
    m_page.RebuildPage();
    if (m_page.m_hWnd != NULL)
        m_page.Invalidate(FALSE);
}

void CQuickWatchWnd::OnColorsChanged()
{
    m_page.OnColorChange();
}

void CQuickWatchWnd::RefreshNow()
{
    m_page.Reload();
}

void CQuickWatchWnd::PrintDraw(CDC* pDC, int nScale)
{
    m_page.Print(pDC, nScale);
}
