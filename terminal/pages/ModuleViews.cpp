/*
 * Makes the module views creatable from their runtime class and settles how two of them treat
 * symbols. CHtmlViewWnd refuses each symbol it is offered, while a report view takes typed ones
 * only when its page frame has report typing switched on.
 */
#include "ModuleViews.h"

#include "PageFrame.h"

IMPLEMENT_DYNCREATE(CHtmlViewWnd, CChildViewWnd)
IMPLEMENT_DYNCREATE(CFixViewWnd, CChildViewWnd)
IMPLEMENT_DYNCREATE(CTeleViewWnd, CChildViewWnd)
IMPLEMENT_DYNCREATE(CLinkViewWnd, CChildViewWnd)
IMPLEMENT_DYNCREATE(CNavigationViewWnd, CChildViewWnd)
IMPLEMENT_DYNCREATE(CFXTableViewWnd, CChildViewWnd)
IMPLEMENT_DYNCREATE(CBaseAttrViewWnd, CChildViewWnd)
IMPLEMENT_DYNCREATE(CLoginChDataView, CChildViewWnd)
IMPLEMENT_DYNCREATE(CNavigationWnd, CChildViewWnd)
IMPLEMENT_DYNCREATE(CHKModuleViewWnd, CChildViewWnd)
IMPLEMENT_DYNCREATE(CReportView, CChildViewWnd)
IMPLEMENT_DYNCREATE(CReportStoreQueryView, CReportView)
IMPLEMENT_DYNCREATE(CReportFinanceQueryView, CReportView)
IMPLEMENT_DYNCREATE(CReportMatchViewFX, CReportView)

BOOL CHtmlViewWnd::AcceptSymbol(LPCTSTR /*pszSymbol*/, BOOL /*bAskPane*/)
{
    return FALSE;
}

BOOL CReportView::AcceptsTypedSymbol()
{
    IPageFrame* pFrame = GetPageFrame();
    // Without a page frame there is no setting to ask, so typing is refused.
    return pFrame != NULL && pFrame->GetReportTyping() != 0;
}
