/*
 * Keeps the tab strip in step with the page list that its ITickPageSource answers for. Tabs carry
 * their page id as item data, so a selected tab can be read back as a page, and m_nPage remembers
 * the page when no tab can be selected. Sync rebuilds the tabs before it selects, because
 * SelectPage can only pick a tab that exists.
 */
#include "TickPaneTabCtrl.h"

#include "TickModeData.h"
#include "TickSubWnds.h"

CTickPaneTabCtrl::CTickPaneTabCtrl() : m_pSource(NULL), m_nPage(3)
{
}

int CTickPaneTabCtrl::GetPageCount() const
{
    return m_pSource != NULL ? m_pSource->GetPageCount() : 19;
}

int CTickPaneTabCtrl::PageAt(int nIndex) const
{
    return m_pSource != NULL ? m_pSource->GetPageAt(nIndex) : nIndex;
}

int CTickPaneTabCtrl::IndexOfPage(int nPage) const
{
    return m_pSource != NULL ? m_pSource->FindPage(nPage) : nPage;
}

int CTickPaneTabCtrl::DefaultPage() const
{
    CTickModeData* pMode = m_pSource != NULL ? m_pSource->GetPageModeData() : NULL;
    return pMode != NULL ? m_pSource->GetDefaultPage(pMode->GetActiveLayout()) : 3;
}

void CTickPaneTabCtrl::RebuildTabs()
{
    RemoveAllTabs();
    const int n = GetPageCount();
    // A single page gets no tab, so GetTabCount stays 0 although GetPageCount is 1.
    if (n <= 1)
        return;
    for (int i = 0; i < n; ++i)
    {
        const int nPage = PageAt(i);
        CString strTitle = GetTickSubWndCaption(nPage);
        if (strTitle.IsEmpty())
            strTitle.Format("%d", nPage);
        InsertTab(GetTabCount(), strTitle, (DWORD_PTR)nPage);
    }
    RecalcLayout();
}

int CTickPaneTabCtrl::SelectPage(int nPage)
{
    int nIndex = IndexOfPage(nPage);
    if (nIndex < 0)
    {
        nIndex = 0;
        nPage = PageAt(0);
    }
    // With one page the index is 0 and the tab count 0, so this returns 0 and m_nPage stays as it
    // was; Sync and ShowPageTab then note the page themselves.
    if (nIndex >= GetTabCount())
        return 0;
    SetCurSel(nIndex);
    m_nPage = nPage;
    return 1;
}

int CTickPaneTabCtrl::Sync()
{
    CTickModeData* pMode = m_pSource != NULL ? m_pSource->GetPageModeData() : NULL;
    if (pMode == NULL)
        return 0;
    int nPage = pMode->GetSubchart();
    if (IndexOfPage(nPage) < 0)
        nPage = DefaultPage();
    else if (nPage != m_nPage)
        m_pSource->ShowPage(nPage);
    RebuildTabs();
    if (!SelectPage(nPage))
        m_nPage = nPage;
    if (GetSafeHwnd() != NULL)
    {
        ::InvalidateRect(GetSafeHwnd(), NULL, FALSE);
        ::UpdateWindow(GetSafeHwnd());
    }
    return 1;
}

int CTickPaneTabCtrl::Reselect()
{
    CTickModeData* pMode = m_pSource != NULL ? m_pSource->GetPageModeData() : NULL;
    return pMode != NULL ? SelectPage(pMode->GetSubchart()) : 0;
}

int CTickPaneTabCtrl::GetSelectedPage() const
{
    const int nSel = GetCurSel();
    return nSel >= 0 && nSel < GetTabCount() ? (int)GetTabData(nSel) : m_nPage;
}

int CTickPaneTabCtrl::ShowPageTab(int nPage)
{
    if (!SelectPage(nPage))
        m_nPage = nPage;
    return m_nPage;
}
