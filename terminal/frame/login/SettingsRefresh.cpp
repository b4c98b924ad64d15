/*
 * Gives both users of the settings refresh, the login worker and the update dialog, one
 * replaceable table of library calls plus helpers for server name, key and exchange records.
 * Callers fetch the table through GetSettingsRefreshCalls each time, so a replacement set
 * beforehand applies to them all.
 */
#include "SettingsRefresh.h"

// Both libraries export KNGetServerDate (with different linkage); only the client library's
// is visible here.
#define KNGetServerDate KNObjGetServerDate
#include <KNObjApi.h>
#undef KNGetServerDate
#include <KNProxyApi.h>
#include <OvsRecords.h>

#include "MgrKN.h"
#include "OvcMgr.h"
#include "UserProfile.h"

namespace {

const SettingsRefreshCalls kLibraryCalls = {KNRefreshBegin, KNRefreshSetting, KNRefreshGroup, KNRefreshSymbol,
                                            KNRefreshEnd,   KNRefreshAbort,   KNGetExch};
const SettingsRefreshCalls* g_pRefreshCalls = &kLibraryCalls;

} // namespace

const SettingsRefreshCalls& GetSettingsRefreshCalls()
{
    return *g_pRefreshCalls;
}

// Keeps the pointer and does not copy the table, so the table must stay alive while it is set.
// NULL brings back the library's functions.
void SetSettingsRefreshCalls(const SettingsRefreshCalls* pCalls)
{
    g_pRefreshCalls = pCalls != NULL ? pCalls : &kLibraryCalls;
}

void GetRefreshBeginTexts(CString& strDBServer, CString& strAuth)
{
    strDBServer.Empty();
    CMgrKN* pKN = GetMgrKN();
    const OVSKNSInfo* pInfo = pKN != NULL ? pKN->GetServerInfo() : NULL;
    if (pInfo != NULL)
    {
        // One byte longer than the field and zeroed, so a host name that fills the whole field
        // still ends in a terminator.
        char szHost[sizeof(pInfo->szKNDBServer) + 1] = {0};
        memcpy(szHost, pInfo->szKNDBServer, sizeof(pInfo->szKNDBServer));
        strDBServer = szHost;
    }
    CUserProfile* pProfile = GetUserProfile();
    strAuth = pProfile != NULL ? pProfile->Key() : CString();
}

// The first two bytes are a signed number and the cast through int extends the sign: -1 becomes
// 0xFFFFFFFF, not 0xFFFF.
UINT ExchCodeOf(const ExchInfo& info)
{
    INT16 nCode = 0;
    memcpy(&nCode, info.data, sizeof(nCode));
    return (UINT)(int)nCode;
}

CString ExchNameOf(const ExchInfo& info)
{
    char szName[sizeof(info.data) - 5 + 1] = {0};
    memcpy(szName, info.data + 5, sizeof(info.data) - 5);
    return CString(szName);
}

// Codes and names are added in pairs, so one index serves both arrays. The record array is freed
// here on failure as well as on success.
BOOL CExchList::Read()
{
    RemoveAll();
    ExchInfo* pRecords = NULL;
    int nCount = 0;
    if (!GetSettingsRefreshCalls().GetExch(&pRecords, &nCount, 1))
    {
        if (pRecords != NULL)
            ::CoTaskMemFree(pRecords);
        return FALSE;
    }
    for (int i = 0; pRecords != NULL && i < nCount; i++)
    {
        m_codes.Add(ExchCodeOf(pRecords[i]));
        m_names.Add(ExchNameOf(pRecords[i]));
    }
    if (pRecords != NULL)
        ::CoTaskMemFree(pRecords);
    return TRUE;
}

CString CExchList::NameOf(UINT nCode) const
{
    for (INT_PTR i = 0; i < m_codes.GetSize(); i++)
    {
        if (m_codes[i] == nCode)
            return m_names[i];
    }
    return CString();
}

void CExchList::RemoveAll()
{
    m_codes.RemoveAll();
    m_names.RemoveAll();
}

BOOL RefreshOneExchange(UINT nCode, int nFlag)
{
    CUIntArray in, out;
    in.Add(nCode);
    GetSettingsRefreshCalls().Symbol(in, out, nFlag);
    return out.GetSize() > 0 && out[0] == nCode;
}
