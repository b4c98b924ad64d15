/*
 * Supplies the common part of a page view: access to the document's page record, questions about
 * its state, and the passing of a link's query to the panes. Where the answer needs a concrete
 * layout, this class gives a neutral one: no cell frame, no active pane, not zoomed. The page
 * record is fetched anew from the document on each call, and a missing document or record is
 * tolerated.
 */
#include "PageViewWnd.h"

#include "ModeData.h"
#include "PageRecord.h"
#include "PaneRecord.h"
#include "ovDoc.h"

IMPLEMENT_DYNCREATE(CPageViewWnd, CChildViewWnd)

BEGIN_MESSAGE_MAP(CPageViewWnd, CChildViewWnd)
    ON_MESSAGE(WM_OVK_SYMBOLCHANGE, OnSymbolChange)
    ON_MESSAGE(WM_OVK_SYMBOLREQUEST, OnSymbolRequest)
END_MESSAGE_MAP()

CPageViewWnd::CPageViewWnd() {}
CPageViewWnd::~CPageViewWnd() {}

CPageRecord* CPageViewWnd::GetPageRecord() const
{
    CovDoc* pDoc = GetDocument();
    return pDoc != NULL ? pDoc->GetPageRecord() : NULL;
}

CWnd* CPageViewWnd::GetActiveCellFrame() const
{
    return NULL;
}

CWnd* CPageViewWnd::GetActivePane() const
{
    return NULL;
}

// With the GetActivePane of this class the answer is FALSE; it becomes TRUE once an active pane is
// reported.
BOOL CPageViewWnd::AcceptSymbol(LPCTSTR /*pszSymbol*/, BOOL /*bAskPane*/)
{
    return GetActivePane() != NULL;
}

// Leaves bHandled as the caller set it.
BOOL CPageViewWnd::ResolveTypedCode(LPCTSTR /*pszText*/, BOOL& /*bHandled*/)
{
    return TRUE;
}

BOOL CPageViewWnd::IsActiveCellSynced() const
{
    CPageRecord* pPage = GetPageRecord();
    // The active index may lie outside the pane array, so it is checked before use.
    if (pPage == NULL || pPage->m_nActive < 0 || pPage->m_nActive >= pPage->m_nPaneCount)
        return FALSE;
    CPaneRecord* pPane = pPage->m_pPanes[pPage->m_nActive];
    // A negative sync ID means that the pane belongs to no group.
    return pPane != NULL && pPane->m_nSyncID >= 0;
}

BOOL CPageViewWnd::IsZoomed() const
{
    return FALSE;
}

BOOL CPageViewWnd::IsLocked() const
{
    CPageRecord* pPage = GetPageRecord();
    return pPage != NULL && pPage->m_nLocked != 0;
}

void CPageViewWnd::ApplyPageParam()
{
    CovDoc* pDoc = GetDocument();
    CPageRecord* pPage = GetPageRecord();
    if (pDoc == NULL || pPage == NULL)
        return;
    CString strParam = pDoc->GetLinkQuery();
    // The part from ";PG," on is not meant for the modes: "A;PG,3" is applied as "A".
    int nPage = strParam.Find(";PG,");
    if (nPage >= 0)
        strParam = strParam.Left(nPage);
    if (strParam.IsEmpty() || pPage->m_nActive < 0 || pPage->m_nActive >= pPage->m_nPaneCount)
        return;
    CPaneRecord* pActive = pPage->m_pPanes[pPage->m_nActive];
    if (pActive == NULL)
        return;
    for (int i = 0; i < pPage->m_nPaneCount; i++)
    {
        CPaneRecord* pPane = pPage->m_pPanes[i];
        if (pPane == NULL)
            continue;
        // The active pane always passes; another pane passes only if it shares the active pane's
        // non-negative sync ID. With IDs 2, 2 and -1 and the first active, the first two pass.
        if (pPane != pActive && (pActive->m_nSyncID < 0 || pPane->m_nSyncID != pActive->m_nSyncID))
            continue;
        if (pPane->m_nMode < 1 || pPane->m_nMode > 14)
            continue;
        if (CModeData* pMode = pPane->GetActiveModeData())
            pMode->ApplyParam(strParam);
    }
}

LRESULT CPageViewWnd::OnSymbolChange(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CPageViewWnd::OnSymbolRequest(WPARAM, LPARAM)
{
    return 0;
}
