// CPaneKindPage: the wizard's first page, the pane kinds (index = mode - 1) in a list.
#pragma once

#include <afxdlgs.h>

#define IDD_PANE_KIND_PAGE 8490
#define IDC_PANE_KIND_LIST 8491

class CPaneKindPage : public CPropertyPage
{
public:
    CPaneKindPage();
    // The chosen kind index (mode - 1), -1 for none.
    int m_nKind;

protected:
    BOOL OnInitDialog() override;
    BOOL OnSetActive() override;
    BOOL OnWizardFinish() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void UpdateButtons();
};
