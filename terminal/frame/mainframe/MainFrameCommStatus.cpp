// The main frame's command 6415: the frame manager's communication status dialog.
#include "FrameOwner.h"
#include "MainFrame.h"
#include "MainFrameRouting.h"

void CMainFrame::OnCommStatus()
{
    CWnd* pMgr = dynamic_cast<CWnd*>(m_pFrameMgr);
    if (pMgr != NULL && pMgr->GetSafeHwnd() != NULL)
        pMgr->SendMessage(WM_COMMAND, ID_FRAMEMGR_COMM_STATUS, 0);
}

void CMainFrame::OnUpdateCommStatus(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
}
