// The manager window's side of the user details dialog.
#include "FrameMgr.h"

#include "MgrOvs.h"
#include "OvcMgr.h"
#include "UserDetailDlg.h"

void CFrameMgr::SetUpUserDetailDlg()
{
    if (m_pUserDlg == NULL)
        return;
    m_pUserDlg->SetCatalog(&m_appList);
    // The callback holds this window's plain pointer, so the dialog must not use it once the
    // window object is deleted.
    m_pUserDlg->SetInstaller([this](LPCTSTR pszPath, BOOL bConfirm) { return RunInstaller(pszPath, bConfirm); });
    m_pUserDlg->SetVersionCheck([]() {
        if (CMgrOvs* pOvs = GetMgrOvs())
            pOvs->RequestVersionCheck();
    });
}

void CFrameMgr::ShowUserDetail(int nAction)
{
    // The action is stored first, so it is there when the posted command shows the dialog.
    if (m_pUserDlg != NULL)
        m_pUserDlg->RequestAction(nAction);
    PostMessage(WM_COMMAND, 1921, 0);
}
