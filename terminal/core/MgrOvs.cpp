/*
 * Starts the OVS library in InitPre and stops it in Fini. The start runs in fixed order: class and
 * program ID from the string resources, library, command line, data from the hub, class factory.
 */
#include "MgrOvs.h"

#include <OVLog.h>
#include <OVSObjApi.h>

#include "ConnState.h"
#include "OvcMgr.h"
#include "ovApp.h"

BEGIN_MESSAGE_MAP(CMgrOvs, CMgrBase)
    ON_MGR_NOTIFY(1134)
END_MESSAGE_MAP()

CMgrOvs::CMgrOvs()
{
    m_strName = "MgrOvs";
}

CMgrOvs::~CMgrOvs()
{
}

BOOL CMgrOvs::InitPre(int* pContinue)
{
    CTimeCostLog cost(OvLog(), "MgrOvs InitPre");
    CovApp* pApp = GetOvApp();
    if (pApp == NULL)
        return FALSE;
    CString strClassId = LoadAppString(10010);
    CString strProgId = LoadAppString(10011);
    if (strClassId.IsEmpty() || strProgId.IsEmpty())
        return FALSE;
    if (!OVSInit(pApp->m_hInstance, strClassId, strProgId))
        return FALSE;
    // Runs before the data is set up, so a run that only registers never gets that far.
    if (!OVSProcessCmdLine(pApp->m_lpCmdLine != NULL ? pApp->m_lpCmdLine : "", pContinue,
                           &m_bStartedByCom))
        return TRUE;    // register or unregister only: the continue flag says stop
    COvcMgr* pHub = GetOvcMgr();
    if (!OVSInitData(pHub->GetOvsRegPath(), pHub->GetClientVersionKey(), pHub->GetLocalAddresses(),
                     IsTradeServerMode()))
        return FALSE;
    return OVSRegisterClassFactory() ? TRUE : FALSE;
}

BOOL CMgrOvs::Fini()
{
    if (m_bFinished)
        return TRUE;
    // The m_bFinished test above keeps a second call from closing the library twice.
    OVSFiniData();
    OVSFini();
    return CMgrBase::Fini();
}
