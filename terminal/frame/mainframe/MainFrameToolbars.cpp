// The main frame's toolbars: the bars made from their resources, the full-screen and
// match-report bars, the two custom bars and the customisation command.
#include "MainFrame.h"

#include "DialogGuard.h"
#include "OVBarsMgr.h"
#include "OVToolBar.h"
#include "QuoteDataMgr.h"
#include "ToolbarCustomizeSheet.h"
#include "Utility.h"

namespace {
// CreateToolbars builds one bar from each row; pClass has to be COVToolBar or derive from it,
// because the new bar is cast to that type without a runtime check.
struct BarSlot
{
    // Index into m_pToolBars; slots 4 and 5 are missing from the table because the custom bars
    // take them.
    int nSlot;
    UINT nId;   // resource, caption string and bar id
    CRuntimeClass* pClass;
};

const UINT kImageBars[] = {1001, 1002, 1003, 1004, 1005, 1006, 1008, 1009, 1010, 1011, 1012};
const UINT kFirstCustomBar = 6997;
// Custom bar i sits in slot 4 + i with bar id 6997 + i, so the two bars are slot 4 with 6997 and
// slot 5 with 6998.
const int kFirstCustomSlot = 4;

}

BOOL CMainFrame::LoadToolbarImages()
{
    CXTPCommandBars* pBars = GetCommandBars();
    if (pBars == NULL)
        return FALSE;
    pBars->GetImageManager()->SetMaskColor(RGB(192, 192, 192));
    // The first strip that fails ends the load, and CreateToolbars then gives up before it makes a
    // bar.
    for (UINT nId : kImageBars)
        if (!pBars->GetImageManager()->SetIcons(nId))
            return FALSE;
    return TRUE;
}

// Makes the fixed bars from the slot table, then the custom bars from their definitions. It can
// run again: an occupied slot is emptied before its bar is rebuilt. A FALSE part way leaves the
// bars made so far in place.
BOOL CMainFrame::CreateToolbars()
{
    CXTPCommandBars* pBars = GetCommandBars();
    if (pBars == NULL || !COVToolBar::BuildButtonCatalogue() || !LoadToolbarImages())
        return FALSE;
    // Ids do not follow slot order: slot 6 is bar 7000 and slot 7 is bar 6999.
    const BarSlot slots[] = {{0, 6993, RUNTIME_CLASS(COVToolBar)},         {1, 6994, RUNTIME_CLASS(COVToolBar)},
                             {2, 6995, RUNTIME_CLASS(COVToolBar)},         {3, 6996, RUNTIME_CLASS(COVToolBar)},
                             {6, 7000, RUNTIME_CLASS(COVToolBar)},         {7, 6999, RUNTIME_CLASS(CFullScreenToolBar)},
                             {8, 7001, RUNTIME_CLASS(CMatchReportToolBar)}};
    for (const BarSlot& slot : slots)
    {
        if (m_pToolBars[slot.nSlot] != NULL)
        {
            // The slot is cleared along with the removal, so a failed Add below leaves NULL and
            // not a pointer to a removed bar.
            pBars->Remove(m_pToolBars[slot.nSlot]);
            m_pToolBars[slot.nSlot] = NULL;
        }
        COVToolBar* pBar = static_cast<COVToolBar*>(pBars->Add(LoadResText(slot.nId), xtpBarTop, slot.pClass));
        if (pBar == NULL)
            return FALSE;
        pBar->SetBarID(slot.nId);
        if (!pBar->LoadToolBar(slot.nId, FALSE))
            return FALSE;
        pBar->RemoveGroupPlaceholders();
        // the command window floats hidden; the full-screen and report bars show when asked
        if (slot.nSlot >= 6)
        {
            if (slot.nSlot == 6)
                pBar->SetPosition(xtpBarFloating);
            pBars->ShowCommandBar(pBar, FALSE);
        }
        // Listeners are registered by window handle, so this can only follow the bar's creation.
        if (GetQuoteDataMgr() != NULL)
            GetQuoteDataMgr()->AddListener(pBar->m_hWnd);
        m_pToolBars[slot.nSlot] = pBar;
    }
    // The definitions come first, because RebuildCustomToolbar takes its button ids from
    // GetCustomBar.
    LoadCustomBars();
    for (int i = 0; i < 2; ++i)
        if (!RebuildCustomToolbar(i, FALSE))
            return FALSE;
    return TRUE;
}

// Brings custom bar 0 or 1 into line with its definition. An empty definition removes the bar and
// still counts as success; a missing bar is created; an existing one gets new buttons only with
// bApply, though its text option is set on every call.
BOOL CMainFrame::RebuildCustomToolbar(int nIndex, BOOL bApply)
{
    if (nIndex < 0 || nIndex > 1)
        return FALSE;
    CXTPCommandBars* pBars = GetCommandBars();
    if (pBars == NULL)
        return FALSE;
    const int nSlot = kFirstCustomSlot + nIndex;
    const CUIntArray& ids = GetCustomBar(nIndex).ids;
    if (ids.GetSize() == 0)
    {
        if (m_pToolBars[nSlot] != NULL)
            pBars->Remove(m_pToolBars[nSlot]);
        m_pToolBars[nSlot] = NULL;
        return TRUE;
    }
    COVToolBar* pBar = dynamic_cast<COVToolBar*>(m_pToolBars[nSlot]);
    BOOL bVisible = TRUE;
    // A new bar is filled even when bApply is FALSE, which is how CreateToolbars calls this.
    BOOL bNew = pBar == NULL;
    if (bNew)
    {
        const UINT nBarId = kFirstCustomBar + (UINT)nIndex;
        pBar = static_cast<COVToolBar*>(pBars->Add(LoadResText(nBarId), xtpBarTop, RUNTIME_CLASS(COVToolBar)));
        if (pBar == NULL)
            return FALSE;
        pBar->SetBarID(nBarId);
        m_pToolBars[nSlot] = pBar;
    }
    else
    {
        // A rebuild must not bring back a bar that was hidden; only a newly made bar starts
        // visible.
        bVisible = pBar->IsVisible();
    }
    pBar->SetTextOption(GetCustomBar(nIndex).nTextOpt);
    pBar->SetShowTextBelowIcons(GetCustomBar(nIndex).nTextOpt == 2);
    if (bApply || bNew)
    {
        // The old groups go first so that the new ids replace the buttons and are not added to
        // them.
        pBar->RemoveGroups();
        if (!pBar->SetButtons(ids.GetData(), (int)ids.GetSize()))
            return FALSE;
        pBar->RemoveGroupPlaceholders();
    }
    pBars->ShowCommandBar(pBar, bVisible);
    return TRUE;
}

// Returns TRUE only when a definition changed; a cancelled sheet and an OK without edits both give
// FALSE.
BOOL CMainFrame::CustomizeToolbars()
{
    CXTPCommandBars* pBars = GetCommandBars();
    const CUIntArray* pCatalogue = COVToolBar::GetButtonCatalogue();
    if (pBars == NULL || pCatalogue == NULL)
        return FALSE;
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return FALSE;
    CToolbarCustomizeSheet sheet(this, pCatalogue->GetData(), (int)pCatalogue->GetSize(), pBars);
    for (int i = 0; i < 2; ++i)
    {
        // The pages edit copies, so cancelling leaves the definitions as they were.
        sheet.GetPage(i)->m_barIds.Copy(GetCustomBar(i).ids);
        sheet.GetPage(i)->m_nTextOption = GetCustomBar(i).nTextOpt;
    }
    if (sheet.DoModal() != IDOK)
        return FALSE;
    BOOL bChanged = FALSE;
    for (int i = 0; i < 2; ++i)
    {
        const CToolbarCustomizePage* pPage = sheet.GetPage(i);
        // Order counts: ids {10, 20} against {20, 10} are a change. Sizes are compared first, so
        // the loop below never indexes past the end of either array.
        BOOL bSame = pPage->m_nTextOption == GetCustomBar(i).nTextOpt &&
                     pPage->m_barIds.GetSize() == GetCustomBar(i).ids.GetSize();
        for (INT_PTR k = 0; bSame && k < pPage->m_barIds.GetSize(); ++k)
            bSame = pPage->m_barIds[k] == GetCustomBar(i).ids[k];
        if (bSame)
            continue;
        GetCustomBar(i).ids.Copy(pPage->m_barIds);
        GetCustomBar(i).nTextOpt = pPage->m_nTextOption;
        // The definition has to be stored before this call, which reads it back through
        // GetCustomBar; TRUE forces an existing bar to be refilled.
        RebuildCustomToolbar(i, TRUE);
        bChanged = TRUE;
    }
    if (bChanged)
        SaveCustomBars();
    RecalcLayout();
    return bChanged;
}

void CMainFrame::OnCustomizeToolbars()
{
    CustomizeToolbars();
}
