// The manager window's settings update command.
#include "FrameMgr.h"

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
