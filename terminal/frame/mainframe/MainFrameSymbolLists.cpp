// CMainFrame: the toolbars' list selectors (5003 list kinds, 5004 lists, 5005 apply): a kind
// chosen on one bar is chosen on every bar, a list chosen likewise, and the applied list goes
// to the active view; changed lists and groups reach every bar's selector.
#include "MainFrame.h"

#include <XTPControlComboBox.h>

#include "OVToolBar.h"
#include "PageCells.h"
#include "SymbolListRef.h"
#include "SymbolListCombo.h"

void CMainFrame::ForEachSymbolListPicker(const std::function<void(COVToolBar*, CSymbolListCombo*)>& fnVisit)
{
    CXTPCommandBars* pBars = GetCommandBars();
    for (int i = 0; pBars != NULL && i < pBars->GetCount(); ++i)
    {
        COVToolBar* pBar = dynamic_cast<COVToolBar*>(pBars->GetAt(i));
        if (pBar != NULL && pBar->GetSymbolListPicker() != NULL)
            fnVisit(pBar, pBar->GetSymbolListPicker());
    }
}

void CMainFrame::RefreshSymbolLists()
{
    ForEachSymbolListPicker([](COVToolBar* pBar, CSymbolListCombo*) { pBar->RefreshSymbolLists(); });
}

void CMainFrame::ReloadSymbolListPickers()
{
    ForEachSymbolListPicker([](COVToolBar*, CSymbolListCombo* pPicker) {
        pPicker->LoadMyLists(TRUE);
        pPicker->LoadHoldingLists(TRUE);
    });
}

void CMainFrame::OnSymbolListSelect(UINT nID, NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    CXTPControlComboBox* pCombo =
        pNMHDR != NULL ? dynamic_cast<CXTPControlComboBox*>(reinterpret_cast<NMXTPCONTROL*>(pNMHDR)->pControl) : NULL;
    COVToolBar* pOwner = pCombo != NULL ? dynamic_cast<COVToolBar*>(pCombo->GetParent()) : NULL;
    if (pOwner == NULL || pOwner->GetSymbolListPicker() == NULL)
        return;
    const int nIndex = pCombo->GetCurSel();
    if (nID == ID_SYMBOLLIST_KIND)
    {
        // The owner takes the kind from its box; the other bars show the same kind.
        pOwner->GetSymbolListPicker()->OnKindChanged(pCombo, FALSE);
        ForEachSymbolListPicker([&](COVToolBar* pBar, CSymbolListCombo* pPicker) {
            if (pBar != pOwner)
                pPicker->SelectKind(nIndex);
        });
    }
    else
        ForEachSymbolListPicker([&](COVToolBar*, CSymbolListCombo* pPicker) { pPicker->SelectList(nIndex); });
    *pResult = 1;
}

LRESULT CMainFrame::OnApplySymbolList(WPARAM wParam, LPARAM /*lParam*/)
{
    COVToolBar* pOwner = NULL;
    ForEachSymbolListPicker([&](COVToolBar* pBar, CSymbolListCombo*) {
        if ((WPARAM)pBar == wParam)
            pOwner = pBar;
    });
    CView* pView = GetActivePageView();
    if (pOwner == NULL || pView == NULL)
        return 0;
    CSymbolListRef ref;
    pOwner->GetSymbolListPicker()->GetCurrentRef(ref);
    pView->SendMessage(WM_OVK_TAKESYMBOLLIST, (WPARAM)&ref, 0);
    return 1;
}
