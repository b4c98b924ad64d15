#include "ModuleViews.h"

#include "PageFrame.h"
#include "ovViewPrint.h"

IMPLEMENT_DYNCREATE(CHtmlHostViewWnd, CChildViewWnd)
IMPLEMENT_DYNCREATE(CFixViewWnd, CHtmlHostViewWnd)
IMPLEMENT_DYNCREATE(CTeleViewWnd, CChildViewWnd)
IMPLEMENT_DYNCREATE(CLinkViewWnd, CChildViewWnd)
IMPLEMENT_DYNCREATE(CFXTableViewWnd, CChildViewWnd)
IMPLEMENT_DYNCREATE(CBaseAttrViewWnd, CChildViewWnd)
IMPLEMENT_DYNCREATE(CLoginChDataView, CChildViewWnd)
IMPLEMENT_DYNCREATE(CReportView, CChildViewWnd)
IMPLEMENT_DYNCREATE(CReportStoreQueryView, CReportView)
IMPLEMENT_DYNCREATE(CReportFinanceQueryView, CReportView)
IMPLEMENT_DYNCREATE(CReportMatchViewFX, CReportView)

namespace {
UINT s_nSelfPrint = GetSelfPrintMessage();
}

BEGIN_MESSAGE_MAP(CHtmlHostViewWnd, CChildViewWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_REGISTERED_MESSAGE(s_nSelfPrint, OnSelfPrint)
END_MESSAGE_MAP()

int CHtmlHostViewWnd::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CChildViewWnd::OnCreate(lpcs) == -1)
        return -1;
    CRect rc;
    GetClientRect(&rc);
    return m_wndHtml.Create(NULL, WS_CHILD | WS_VISIBLE, rc, this, IDC_HTML) ? 0 : -1;
}

void CHtmlHostViewWnd::OnSize(UINT nType, int cx, int cy)
{
    CChildViewWnd::OnSize(nType, cx, cy);
    if (m_wndHtml.GetSafeHwnd() != NULL)
        m_wndHtml.MoveWindow(0, 0, cx, cy);
}

LRESULT CHtmlHostViewWnd::OnSelfPrint(WPARAM wParam, LPARAM)
{
    return m_wndHtml.PrintPage(wParam != 0);
}

BOOL CReportView::AcceptsTypedSymbol()
{
    IPageFrame* pFrame = GetPageFrame();
    return pFrame != NULL && pFrame->GetReportTyping() != 0;
}
