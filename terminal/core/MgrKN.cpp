/*
 * Brings the KN library up in InitPre and takes it down again in Fini. Each InitPre step needs the
 * one before it: library, command line, data, then class factory.
 */
#include "MgrKN.h"

#include <KNObjApi.h>
#include <OVLog.h>

#include "Utility.h"
#include "ovApp.h"

BEGIN_MESSAGE_MAP(CMgrKN, CMgrBase)
    ON_MGR_NOTIFY(1124)
END_MESSAGE_MAP()

CMgrKN::CMgrKN()
{
    m_strName = "MgrKN";
}

CMgrKN::~CMgrKN()
{
}

BOOL CMgrKN::InitPre(int* pContinue)
{
    CTimeCostLog cost(OvLog(), "MgrKn InitPre");
    CovApp* pApp = GetOvApp();
    if (pApp == NULL)
        return FALSE;
    CString strClassId = LoadAppString(10012);
    CString strProgId = LoadAppString(10013);
    if (strClassId.IsEmpty() || strProgId.IsEmpty())
        return FALSE;
    if (!KNInit(pApp->m_hInstance, GetModuleFolder(), strClassId, strProgId))
        return FALSE;
    // A null command line is passed on as an empty string.
    if (!KNProcessCmdLine(pApp->m_lpCmdLine != NULL ? pApp->m_lpCmdLine : "", pContinue,
                          &m_bStartedByCom))
        return TRUE;    // register or unregister only: the continue flag says stop
    if (!KNInitData(LoadAppString(10018)))
        return FALSE;
    // Registered last, so the data is ready before a client can ask for the object.
    return KNRegisterClassFactory() ? TRUE : FALSE;
}

BOOL CMgrKN::Fini()
{
    if (m_bFinished)
        return TRUE;
    // Reverse order of InitPre: the data goes before the library that holds it.
    KNFiniData();
    KNFini();
    return CMgrBase::Fini();
}
