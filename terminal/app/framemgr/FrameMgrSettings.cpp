// The manager window's settings update and change-password commands.
#include "FrameMgr.h"

#include "AppGlobals.h"
#include "ConnState.h"
#include "DialogGuard.h"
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
    // The trading manager's in trade-server mode, else the login-service manager's.
    ::ChangeLoginPassword();
}
