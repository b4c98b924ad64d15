/*
 * Lists the pane kinds and mirrors the selected one into the wizard sheet. OnInitDialog takes the
 * starting kind from the sheet; from then on a selection change or an activation runs
 * UpdateButtons, which copies m_nKind to the sheet and enables Finish only when a kind is chosen.
 */
#include "PaneKindPage.h"

#include "ModeData.h"
#include "PaneWnd.h"
#include "WizardPropertySheet.h"

namespace {

const UINT kKindMenu = 8475;
// The command of mode 1; mode 5 is looked up as 8476 + 5 - 1 = 8480.
const UINT kFirstKindCommand = 8476;

} // namespace

CPaneKindPage::CPaneKindPage() : CPropertyPage(IDD_PANE_KIND_PAGE), m_nKind(-1)
{
}

BOOL CPaneKindPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (CWizardPropertySheet* pSheet = dynamic_cast<CWizardPropertySheet*>(GetParent()))
        m_nKind = pSheet->m_nKind;
    // The kinds are the pane context menu's: one per mode, hidden modes left out.
    CListBox* pList = static_cast<CListBox*>(GetDlgItem(IDC_PANE_KIND_LIST));
    HMENU hMenu = ::LoadMenu(AfxGetResourceHandle(), MAKEINTRESOURCE(kKindMenu));
    HMENU hPopup = hMenu != NULL ? ::GetSubMenu(hMenu, 0) : NULL;
    for (int nMode = 1; pList != NULL && nMode < PANE_MODE_COUNT; ++nMode)
    {
        if (IsPaneModeHidden(nMode))
            continue;
        // Without the menu, or without a text for the command, the mode number becomes the
        // caption, so the kind can still be chosen.
        char text[64] = "";
        if (hPopup == NULL || ::GetMenuStringA(hPopup, kFirstKindCommand + nMode - 1, text, sizeof(text),
                                               MF_BYCOMMAND) <= 0)
            wsprintfA(text, "%d", nMode);
        const int nItem = pList->AddString(text);
        // The kind travels as item data because skipped modes make row and kind differ: in an
        // unsorted list with mode 2 hidden, mode 3 sits on row 1 but stores 2.
        pList->SetItemData(nItem, (DWORD_PTR)(nMode - 1));
        if (nMode - 1 == m_nKind)
            pList->SetCurSel(nItem);
    }
    // Destroying the menu takes its popup along, so hPopup needs no call of its own.
    if (hMenu != NULL)
        ::DestroyMenu(hMenu);
    return TRUE;
}

BOOL CPaneKindPage::OnSetActive()
{
    const BOOL bOk = CPropertyPage::OnSetActive();
    UpdateButtons();
    return bOk;
}

void CPaneKindPage::UpdateButtons()
{
    CWizardPropertySheet* pSheet = dynamic_cast<CWizardPropertySheet*>(GetParent());
    if (pSheet != NULL)
        pSheet->m_nKind = m_nKind;
    if (pSheet != NULL)
        pSheet->SetWizardButtons(m_nKind >= 0 ? PSWIZB_FINISH : PSWIZB_DISABLEDFINISH);
}

BOOL CPaneKindPage::OnWizardFinish()
{
    return m_nKind >= 0 && CPropertyPage::OnWizardFinish();
}

LRESULT CPaneKindPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND && LOWORD(wParam) == IDC_PANE_KIND_LIST && HIWORD(wParam) == LBN_SELCHANGE)
    {
        CListBox* pList = static_cast<CListBox*>(GetDlgItem(IDC_PANE_KIND_LIST));
        const int nItem = pList->GetCurSel();
        m_nKind = nItem >= 0 ? (int)pList->GetItemData(nItem) : -1;
        UpdateButtons();
        return 0;
    }
    return CPropertyPage::WindowProc(message, wParam, lParam);
}

