/*
 * Passes the frame's pane wizard request on to the global function.
 */
#include "MainFrame.h"

#include "PaneWizard.h"

int CMainFrame::RunPaneWizard(CWnd* pPane, int nKind, BOOL bOnKind, const std::function<BOOL(int)>& accept)
{
    // Without the :: the name would mean this member.
    return ::RunPaneWizard(this, pPane, nKind, bOnKind, accept);
}
