/*
 * Rebuilds the tab strip from sub-window ids and keeps the current id apart from the tabs. Rebuild
 * leaves that id as it was, so the selection must be set again through SelectId, which also works
 * while there are no tabs.
 */
#include "TickTabCtrl.h"

#include "TickSubWnds.h"

CTickTabCtrl::CTickTabCtrl() : m_nCurrentId(3)
{
}

void CTickTabCtrl::Rebuild(const std::vector<int>& ids)
{
    DeleteAllTabs();
    if (ids.size() < 2)
        return;
    for (int nId : ids)
    {
        CString strCaption = GetTickSubWndCaption(nId);
        if (strCaption.IsEmpty())
            strCaption.Format("%d", nId);
        AddTab(strCaption, (DWORD_PTR)nId);
    }
}

int CTickTabCtrl::SelectId(int nId)
{
    if (GetTabCount() == 0)
    {
        m_nCurrentId = nId;
        return nId;
    }
    int nTab = FindTab((DWORD_PTR)nId);
    if (nTab < 0)
        nTab = 0;
    SetCurSel(nTab);
    m_nCurrentId = (int)GetTabData(nTab);
    return m_nCurrentId;
}

int CTickTabCtrl::GetSelectedId() const
{
    const int nSel = GetCurSel();
    return nSel >= 0 && nSel < GetTabCount() ? (int)GetTabData(nSel) : m_nCurrentId;
}
