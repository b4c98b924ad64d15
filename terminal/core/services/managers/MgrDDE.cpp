/*
 * Runs the DDE server from InitPos to Term and passes record notices on to it. No window is
 * created here, as the base InitPos is not called.
 */
#include "MgrDDE.h"

#include <OVLog.h>
#include <ovDDE.h>

#include "AppGlobals.h"

BEGIN_MESSAGE_MAP(CMgrDDE, CMgrBase)
END_MESSAGE_MAP()

CMgrDDE::CMgrDDE()
{
    m_strName = "MgrDDE";
}

CMgrDDE::~CMgrDDE()
{
}

BOOL CMgrDDE::InitPos(CWnd* /*pParent*/)
{
    CTimeCostLog cost(OvLog(), "MgrDde InitPos");
    return InitDDEServer(GetInternalName());
}

BOOL CMgrDDE::Term()
{
    CTimeCostLog cost(OvLog(), "MgrDde Term");
    FiniDDEServer();
    return TRUE;
}

LRESULT CMgrDDE::OnNotify(WPARAM wParam, LPARAM lParam)
{
    OnDDEDSNotify(wParam, lParam);
    return 0;
}
