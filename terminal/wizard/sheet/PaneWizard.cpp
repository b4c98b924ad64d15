#include "PaneWizard.h"

#include "PaneKindPage.h"
#include "WizardPropertySheet.h"

int RunPaneWizard(CWnd* pParent, CWnd* pPane, int nKind, BOOL bOnKind, const std::function<BOOL(int)>& accept)
{
    CWizardPropertySheet sheet("", pParent, 0);
    CPaneKindPage chooser;
    sheet.AddPage(&chooser);
    sheet.SetWizardMode();
    if (!bOnKind && nKind >= 0)
        sheet.m_nKind = nKind;
    sheet.AttachPane(pPane);
    if (bOnKind)
        sheet.m_nKind = nKind;
    if (sheet.DoModal() != ID_WIZFINISH)
        return 0;
    const int nMode = sheet.m_nKind + 1;
    if (nMode < 1 || nMode > WIZARD_KIND_COUNT || (accept && !accept(nMode)))
        return 0;
    sheet.StoreWorkingCopy(nMode);
    return nMode;
}
