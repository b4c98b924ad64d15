/*
 * Runs the wizard modally and returns the chosen mode, or 0 when it was not finished, the kind is
 * out of range or accept refuses. The working copy is stored only after these checks.
 */
#include "PaneWizard.h"

#include "WizardPage.h"
#include "WizardPropertySheet.h"

int RunPaneWizard(CWnd* pParent, CWnd* pPane, int nKind, BOOL bOnKind, const std::function<BOOL(int)>& accept)
{
    CWizardPropertySheet sheet("", pParent, 0);
    CWizardPage chooser;
    chooser.StartSheet(sheet);
    if (bOnKind)
    {
        // The kind's pages over the defaults, the first of them shown.
        sheet.AttachPane(pPane);
        sheet.m_nKind = nKind;
        chooser.AddKindPages(nKind);
        // Page 0 is the chooser, so the kind's first page is 1.
        if (sheet.GetPageCount() > 1)
            sheet.SetActivePage(1);
    }
    else
    {
        if (nKind >= 0)
            sheet.m_nKind = nKind;
        sheet.AttachPane(pPane);
    }
    if (sheet.DoModal() != ID_WIZFINISH)
        return 0;
    const int nMode = sheet.m_nKind + 1;
    if (nMode < 1 || nMode > WIZARD_KIND_COUNT || (accept && !accept(nMode)))
        return 0;
    sheet.StoreWorkingCopy(nMode);
    return nMode;
}
