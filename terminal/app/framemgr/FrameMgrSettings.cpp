// The manager window's settings update and change-password commands.
#include "FrameMgr.h"

#include <OVLog.h>

#include "AppGlobals.h"
#include "ConnState.h"
#include "DialogGuard.h"
#include "MgrOvs.h"
#include "OvcMgr.h"
#include "SettingsUpdateDlg.h"

void CFrameMgr::OnSettingsUpdate()
{
    CDialogGuard guard;
    if (!guard.CheckSingle(this))
        return;
    CSettingsUpdateDlg dlg;
    TrackModal(&dlg);
}

void CFrameMgr::OnChangePassword()
{
    if (::IsTradeServerMode())
    {
        // The trading password changes through the trading manager, which has no change yet.
        OvLog()(5).Write("FrameMgr: password change of the trading service not available\n");
        return;
    }
    GetMgrOvs()->ChangePassword(FALSE);
}
