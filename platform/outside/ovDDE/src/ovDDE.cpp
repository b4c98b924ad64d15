/*
 * Registers a DDE service name, accepts client conversations on it and keeps count of the records
 * the program feeds in. A nonzero g_dwInst marks the server as running: InitDDEServer sets it
 * last, after every step has worked, and OnDDEDSNotify drops records without it. Of a record only
 * its code is kept; the payload is not read or passed on to clients.
 */
#include "ovDDE.h"

#include <ddeml.h>

namespace {

DWORD g_dwInst = 0;
HSZ g_hszService = NULL;
CString g_strService;
int g_nRecords = 0;
int g_nLastCode = -1;

HDDEDATA CALLBACK DdeCallback(UINT uType, UINT /*uFmt*/, HCONV /*hConv*/, HSZ /*hsz1*/, HSZ hsz2,
                              HDDEDATA /*hData*/, ULONG_PTR /*dwData1*/, ULONG_PTR /*dwData2*/)
{
    switch (uType)
    {
    // hsz2 is the service name asked for and hsz1 the topic. The topic is not looked at, so a
    // conversation opens on any topic.
    case XTYP_CONNECT:
        // Conversations on our service only.
        return (HDDEDATA)(ULONG_PTR)(g_hszService != NULL && DdeCmpStringHandles(hsz2, g_hszService) == 0);
    default:
        return NULL;
    }
}

} // namespace

BOOL InitDDEServer(LPCSTR pszServiceName)
{
    if (g_dwInst != 0)
        return TRUE;
    if (pszServiceName == NULL || *pszServiceName == 0)
        return FALSE;
    DWORD dwInst = 0;
    if (DdeInitializeA(&dwInst, DdeCallback,
                       APPCLASS_STANDARD | CBF_FAIL_POKES | CBF_FAIL_EXECUTES | CBF_SKIP_ALLNOTIFICATIONS,
                       0) != DMLERR_NO_ERROR)
        return FALSE;
    HSZ hsz = DdeCreateStringHandleA(dwInst, pszServiceName, CP_WINANSI);
    // Works on locals until the name is registered, so a failure leaves the globals in the stopped
    // state.
    if (hsz == NULL || DdeNameService(dwInst, hsz, NULL, DNS_REGISTER) == NULL)
    {
        if (hsz != NULL)
            DdeFreeStringHandle(dwInst, hsz);
        DdeUninitialize(dwInst);
        return FALSE;
    }
    g_dwInst = dwInst;
    g_hszService = hsz;
    g_strService = pszServiceName;
    // The counters are reset here and not in FiniDDEServer, so the last figures can still be read
    // after a stop.
    g_nRecords = 0;
    g_nLastCode = -1;
    return TRUE;
}

void FiniDDEServer()
{
    if (g_dwInst == 0)
        return;
    // The name and its handle belong to the instance, so both go before DdeUninitialize.
    DdeNameService(g_dwInst, g_hszService, NULL, DNS_UNREGISTER);
    DdeFreeStringHandle(g_dwInst, g_hszService);
    DdeUninitialize(g_dwInst);
    g_dwInst = 0;
    g_hszService = NULL;
    g_strService.Empty();
}

void OnDDEDSNotify(WPARAM wCode, LPARAM lParam)
{
    if (g_dwInst == 0 || lParam == 0)
        return;
    ++g_nRecords;
    g_nLastCode = (int)wCode;
}

BOOL IsDDEServerRunning()
{
    return g_dwInst != 0;
}

CString GetDDEServiceName()
{
    return g_strService;
}

int GetDDERecordCount()
{
    return g_nRecords;
}

int GetDDELastCode()
{
    return g_nLastCode;
}
