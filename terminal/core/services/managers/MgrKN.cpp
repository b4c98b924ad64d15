/*
 * Runs the connection to the quote service: the library set-up, the database and real-time
 * connections, the exchanges registered with the feed and the notices that come back. InitPre,
 * InitPos, Term and Fini are meant to run in that order. A notice names a ring slot; OnNotify
 * copies the slot out, gives it to the DDE and alert managers, acts on status, relogin and symbol
 * notices, and passes the record to the quote and stock managers. m_arrExchanges remembers which
 * exchanges have been added, and both connecting and disconnecting work from it.
 */
#include "MgrKN.h"

// Both libraries export KNGetServerDate (with different linkage); only the client library's
// is visible here.
#define KNGetServerDate KNObjGetServerDate
#include <KNObjApi.h>
#undef KNGetServerDate
#include <KNProxyApi.h>
#include <OVLog.h>
#include <OVSObjApi.h>
#include <ovTrade.h>

#include <stdlib.h>
#include <string.h>

#include "AppMessages.h"
#include "ConnState.h"
#include "ServiceHost.h"
#include "ListSplitter.h"
#include "OvcMgr.h"
#include "QuoteDataMgr.h"
#include "QuoteNotice.h"
#include "UserProfile.h"
#include "Utility.h"
#include "XmlDoc.h"
#include "AppContext.h"
#include "AppGlobals.h"
#include "ovkXml.h"

namespace {

// Exchange numbers are 16-bit at the feed provider; larger pieces are not exchanges.
const int kMaxExchange = 0x7FFF;

// Built on first use and shared by the managers that have no call object of their own.
CKNServiceCalls& DefaultCalls()
{
    static CKNServiceCalls calls;
    return calls;
}

} // namespace

int CKNServiceCalls::SInit(HWND hWnd, int nInProc, LPCTSTR pszAppName, LPCTSTR pszProgID, int nMode)
{
    return KNSInit(hWnd, nInProc, pszAppName, pszProgID, nMode);
}

void CKNServiceCalls::SFini()
{
    KNSFini();
}

void CKNServiceCalls::SetAuth(LPCTSTR pszKey, LPCTSTR pszExch, LPCTSTR pszNews, LPCTSTR pszApp)
{
    KNSetAuth(pszKey, pszExch, pszNews, pszApp);
}

int CKNServiceCalls::DBConnect(LPCTSTR pszServer)
{
    return KNDBConnect(pszServer);
}

void CKNServiceCalls::DBDisconnect()
{
    KNDBDisconnect();
}

int CKNServiceCalls::RTConnect(LPCTSTR pszServer, LPCTSTR pszPullServer, int nPort, int nMode)
{
    return KNRTConnect(pszServer, pszPullServer, nPort, nMode);
}

void CKNServiceCalls::RTDisconnect()
{
    KNRTDisconnect();
}

int CKNServiceCalls::SetPullFreq(int nExchange, int nFrequency)
{
    return KNSetPullFreq(nExchange, nFrequency);
}

int CKNServiceCalls::AddExchange(int nExchange)
{
    return KNAddExchange(nExchange);
}

int CKNServiceCalls::RemoveExchange(int nExchange)
{
    return KNRemoveExchange(nExchange);
}

void CKNServiceCalls::GetNotify(int nIndex, BYTE* pBuffer, int* pCode)
{
    KNGetNotify(nIndex, pBuffer, pCode);
}

// Gives FALSE and leaves strTime alone when the login service has no server time. The last byte is
// set to zero before the copy, so the text has an end even if the buffer was filled completely.
BOOL CKNServiceCalls::GetLoginTime(CString& strTime)
{
    char szBuffer[1024] = {0};
    if (!OVSGetLoginInfo(LIF_ServerTime, szBuffer, sizeof(szBuffer)))
        return FALSE;
    szBuffer[sizeof(szBuffer) - 1] = 0;
    strTime = szBuffer;
    return TRUE;
}

BEGIN_MESSAGE_MAP(CMgrKN, CMgrBase)
    ON_MGR_NOTIFY(KN_NOTIFY_MESSAGE)
END_MESSAGE_MAP()

CMgrKN::CMgrKN()
    : m_pServerInfo(new OVSKNSInfo()), m_pProfile(NULL), m_pCalls(NULL)
{
    m_strName = "MgrKN";
    // Slot n-1 belongs to exchange n and holds its list text once added; an empty slot means not
    // added. SyncExchanges grows the array for numbers above 12.
    m_arrExchanges.SetSize(12);
}

CMgrKN::~CMgrKN()
{
    delete m_pServerInfo;
    m_pServerInfo = NULL;
}

// An object set on the manager wins over the application's own profile; Calls() chooses its object
// in the same way.
CUserProfile* CMgrKN::Profile()
{
    return m_pProfile != NULL ? m_pProfile : GetUserProfile();
}

CKNServiceCalls* CMgrKN::Calls()
{
    return m_pCalls != NULL ? m_pCalls : &DefaultCalls();
}

// The steps depend on each other: the library is started with both COM texts, then the command
// line is read, and the data and class factory are set up only for a normal run. TRUE therefore
// does not by itself mean that the start goes on; the caller must look at the continue flag as
// well.
BOOL CMgrKN::InitPre(int* pContinue)
{
    CTimeCostLog cost(OvLog(), "MgrKn InitPre");
    IAppContext* pApp = GetAppContext();
    if (pApp == NULL)
        return FALSE;
    CString strClassId = LoadAppString(10012);
    CString strProgId = LoadAppString(10013);
    if (strClassId.IsEmpty() || strProgId.IsEmpty())
        return FALSE;
    if (!KNInit(pApp->GetInstanceHandle(), GetModuleFolder(), strClassId, strProgId))
        return FALSE;
    if (!KNProcessCmdLine(pApp->GetCmdLineText(), pContinue,
                          &m_bStartedByCom))
        return TRUE;    // register or unregister only: the continue flag says stop
    if (!KNInitData(LoadAppString(10018)))
        return FALSE;
    return KNRegisterClassFactory() ? TRUE : FALSE;
}

// The window is made first because the service is given its handle for notices. The profile's keys
// are handed over only after the service has started.
BOOL CMgrKN::InitPos(CWnd* pParent)
{
    CTimeCostLog cost(OvLog(), "MgrKn InitPos");
    CMgrBase::InitPos(pParent);
    CString strProgId = LoadAppString(10013);
    if (strProgId.IsEmpty())
        return FALSE;
    if (!Calls()->SInit(GetSafeHwnd(), 1, GetInternalName(), strProgId, 3))
        return FALSE;
    CUserProfile* pProfile = Profile();
    Calls()->SetAuth(pProfile->Key(), pProfile->ExchID(), pProfile->NewsID(), pProfile->AppID());
    return TRUE;
}

BOOL CMgrKN::Term()
{
    CTimeCostLog cost(OvLog(), "MgrKn Term");
    // Exchanges are removed while the connections still stand. Connect then drops both of them (3
    // is bit 1 plus bit 2) and calls SyncExchanges once more, which finds the slots empty, and the
    // service itself ends last.
    SyncExchanges(FALSE);
    Connect(FALSE, 3);
    Calls()->SFini();
    CMgrBase::Term();
    return TRUE;
}

BOOL CMgrKN::Fini()
{
    // The base Fini sets this mark, so a second call does not end the library twice.
    if (m_bFinished)
        return TRUE;
    KNFiniData();
    KNFini();
    return CMgrBase::Fini();
}

// nWhich is a pair of bits: 1 for the real-time connection, 2 for the database, 3 for both.
// Disconnecting removes the registered exchanges whichever bits are set. When connecting, the
// database comes first, and if it fails the real-time connection is not tried.
BOOL CMgrKN::Connect(BOOL bConnect, int nWhich)
{
    if (!bConnect)
    {
        SyncExchanges(FALSE);
        if (nWhich & 1)
            Calls()->RTDisconnect();
        if (nWhich & 2)
            Calls()->DBDisconnect();
        return TRUE;
    }
    OVSKNSInfo& info = *m_pServerInfo;
    if (nWhich & 2)
    {
        info.szKNDBServer[sizeof(info.szKNDBServer) - 1] = 0;
        if (!Calls()->DBConnect(info.szKNDBServer))
        {
            ShowTopMostMessage(LoadAppString(37055));
            return FALSE;
        }
    }
    if (nWhich & 1)
    {
        info.szKNRTServer[sizeof(info.szKNRTServer) - 1] = 0;
        info.szRTPullServer[sizeof(info.szRTPullServer) - 1] = 0;
        // Without a pull server of its own, the real-time server serves for pulling too.
        if (info.szRTPullServer[0] == 0)
            memcpy(info.szRTPullServer, info.szKNRTServer, sizeof(info.szRTPullServer));
        // Only a profile mode of 1 gives mode 1; other values count as 0. The mode is read at each
        // connect, so a change takes effect with the next one.
        int nMode = Profile()->GetRTMode() == 1 ? 1 : 0;
        // A port number is 0..65535: read unsigned, so ports above 32767 keep their value.
        if (!Calls()->RTConnect(info.szKNRTServer, info.szRTPullServer, (int)info.wRTPort, nMode))
        {
            ShowTopMostMessage(LoadAppString(37056));
            return FALSE;
        }
    }
    return TRUE;
}

LRESULT CMgrKN::OnNotify(WPARAM wParam, LPARAM lParam)
{
    // After Fini the library is gone, so notices still in the queue must not reach it.
    if (m_bFinished)
        return 0;
    // lParam is the slot's index, not a pointer. The slot is copied to the stack, and the 16 spare
    // zero bytes give an end to a text that runs up to the last byte of the payload.
    BYTE payload[KN_NOTIFY_PAYLOAD + 16];
    memset(payload, 0, sizeof(payload));
    int nCode = -1;
    Calls()->GetNotify((int)lParam, payload, &nCode);
    if (nCode != (int)wParam)
        return 0;   // the ring slot was overwritten

    COvcMgr* pHub = GetOvcMgr();
    // These two get the notice before the switch, so they also see a relogin notice that goes no
    // further below.
    pHub->GetMgrDDE()->OnNotify(wParam, (LPARAM)payload);
    pHub->GetMgrAlert()->OnNotify(wParam, (LPARAM)payload);

    const CQuoteNotice notice(wParam, (LPARAM)payload);
    switch (notice.Kind())
    {
    case KNN_SYSTEMSTATUS:
        OnSystemStatus(notice.SystemStatus());
        break;
    case KNN_RELOGIN:
    {
        OvLog()(8).Write("Command $KNS_Relogin %s %s\n", (LPCTSTR)notice.ReloginDate(), (LPCTSTR)notice.ReloginTime());
        IServiceHost* pHost = GetServiceHost();
        // With the login dialog already open the user is logging in anyway, so no relogin is
        // started. That path leaves the switch and forwards the record; the other path returns 1
        // without forwarding it.
        if (pHost != NULL && pHost->IsLoginDialogShowing(FALSE))
            break;
        HandleRelogin(notice);
        return 1;
    }
    case KNN_EXCHANGECHANGE:
    {
        IServiceHost* pHost = GetServiceHost();
        if (pHost != NULL)
            pHost->RefreshSymbolNames();
        break;
    }
    case KNN_EXCHANGESYMBOLCHANGE:
    {
        IServiceHost* pHost = GetServiceHost();
        if (pHost != NULL && notice.ExchSymbolCount() > 0)
            pHost->UpdateSymbolNames(notice.ExchSymbolCount(), reinterpret_cast<const BYTE*>(notice.ExchSymbolCells()),
                                     (short)notice.ExchangeId(), notice.ExchSymbolUpdateType());
        break;
    }
    default:
        break;
    }
    ForwardRecord(wParam, payload);
    return 0;
}

void CMgrKN::HandleRelogin(const CQuoteNotice& notice)
{
    // The global function is meant, hence the two colons: the member that CMgrBase defines under
    // this name answers 0, which would end the method here.
    if (::GetConnState() == 0)
        return;
    CString strLogin;
    BOOL bHave = Calls()->GetLoginTime(strLogin);
    if (!IsReloginNeeded(bHave, strLogin, notice.ReloginDate(), notice.ReloginTime()))
        return;
    // A handler set on the manager takes the place of the login manager's relogin.
    if (m_fnRelogin)
        m_fnRelogin();
    else
        GetMgrOvs()->Relogin();
}

// Compares the time of the last login with the time in the notice. The login text has the date in
// its first 8 characters and the time in 6 characters from position 9, so it needs at least 15; a
// missing or shorter text asks for a relogin. On the same date, a login at 093000 against a notice
// of 090000 gives FALSE, while 090000 against 090000 gives TRUE, as only a later login counts as
// done.
BOOL CMgrKN::IsReloginNeeded(BOOL bHaveLoginTime, LPCTSTR pszLoginTime, LPCTSTR pszDate,
                             LPCTSTR pszTime)
{
    CString strLogin = pszLoginTime != NULL ? pszLoginTime : "";
    if (!bHaveLoginTime || strLogin.GetLength() < 15)
        return TRUE;
    // Digits of fixed width sort as text in the same order as their numbers, so strcmp is enough.
    int nDate = strcmp(strLogin.Left(8), pszDate != NULL ? pszDate : "");
    if (nDate < 0)
        return TRUE;
    if (nDate > 0)
        return FALSE;
    return strcmp(strLogin.Mid(9, 6), pszTime != NULL ? pszTime : "") > 0 ? FALSE : TRUE;
}

// SendMessage returns only after the receiver is done, which matters because the payload lies on
// OnNotify's stack. A posted message would arrive with a dead pointer.
void CMgrKN::ForwardRecord(WPARAM wCode, const BYTE* pPayload)
{
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    if (pQuotes != NULL && ::IsWindow(pQuotes->GetSafeHwnd()))
        pQuotes->SendMessage(KN_NOTIFY_MESSAGE, wCode, (LPARAM)pPayload);
    if (::IsWindow(StockMgr.GetSafeHwnd()))
        StockMgr.SendMessage(KN_NOTIFY_MESSAGE, wCode, (LPARAM)pPayload);
}

void CMgrKN::OnSystemStatus(int nStatus)
{
    switch (nStatus)
    {
    case 100:
        // A mark of 1 is a login request still waiting for the feed: it moves on to 2 and the
        // state becomes 2. With other marks the state becomes 3. The exchanges are registered in
        // both cases, now that the feed is up.
        if (GetLoginRequestMark() == 1)
        {
            SetLoginRequestMark(2);
            ::SetConnState(2);
        }
        else
        {
            ::SetConnState(3);
        }
        SyncExchanges(TRUE);
        GetMgrOvs()->OnMarketDataUp();
        break;
    case 101:
        // A drop is recorded only when there was a connection, so the state is not touched
        // otherwise.
        if (IsConnected())
            ::SetConnState(1);
        break;
    case 102:
    {
        IServiceHost* pHost = GetServiceHost();
        // While the login dialog is open, this status leads to another try in real-time mode 1.
        // The mode must be set before the second Connect, which reads it from the profile. The
        // first Connect empties the exchange slots, so a later status 100 registers them again.
        if (::IsWindow(GetSafeHwnd()) && pHost != NULL && pHost->IsLoginDialogShowing(FALSE))
        {
            Connect(FALSE, 1);
            Profile()->SetRTMode(1);
            Connect(TRUE, 1);
        }
        else
        {
            ::SetConnState(1);
        }
        break;
    }
    case 202:
        OvLog()(8).Write("MgrKn SystemStatus Incorrect client version\n");
        break;
    case 203:
        OvLog()(8).Write("MgrKn SystemStatus Alive frame error\n");
        break;
    case 299:
        OvLog()(8).Write("MgrKn SystemStatus unknown error\n");
        break;
    default:
        break;
    }
}

// Brings the feed's exchanges in line with the profile's push list, or removes them when bAdd is
// FALSE. Removal returns the number of slots, empty ones included, so 12 for a new manager; adding
// returns 0. An empty push list changes nothing.
int CMgrKN::SyncExchanges(BOOL bAdd)
{
    if (!bAdd)
    {
        int nCount = (int)m_arrExchanges.GetSize();
        for (int i = 0; i < nCount; ++i)
        {
            if (m_arrExchanges[i].IsEmpty())
                continue;
            int nExch = atoi(m_arrExchanges[i]);
            if (nExch > 0)
                Calls()->RemoveExchange(nExch);
            m_arrExchanges[i].Empty();
        }
        return nCount;
    }

    CString strPush = Profile()->DefExchPush();
    if (strPush.IsEmpty())
        return 0;
    CStringArray arrPieces;
    SplitList(strPush, ',', arrPieces, SPLIT_KEEP_EMPTY);
    for (INT_PTR i = 0; i < arrPieces.GetSize(); ++i)
    {
        int nExch = atoi(arrPieces[i]);
        // Empty pieces and words come out of atoi as 0 and are skipped here. This check also keeps
        // the index below valid and limits how far one list entry can grow the array: 20 grows it
        // from 12 to 20 slots and uses slot 19.
        if (nExch <= 0 || nExch > kMaxExchange)
            continue;
        if (m_arrExchanges.GetSize() < nExch)
            m_arrExchanges.SetSize(nExch);
        // A filled slot is not added again. A refused exchange leaves its slot empty, so the next
        // call tries it once more.
        if (m_arrExchanges[nExch - 1].IsEmpty() && Calls()->AddExchange(nExch))
            m_arrExchanges[nExch - 1] = arrPieces[i];
    }
    // The second pass drops exchanges that an earlier list added and this one no longer names. The
    // match is by text, against the piece stored when the exchange was added.
    for (INT_PTR i = 0; i < m_arrExchanges.GetSize(); ++i)
    {
        const CString& strEntry = m_arrExchanges[i];
        if (strEntry.IsEmpty())
            continue;
        BOOL bListed = FALSE;
        for (INT_PTR j = 0; j < arrPieces.GetSize() && !bListed; ++j)
            bListed = arrPieces[j] == strEntry;
        if (bListed)
            continue;
        int nExch = atoi(strEntry);
        if (nExch > 0)
            Calls()->RemoveExchange(nExch);
        m_arrExchanges[i].Empty();
    }
    return 0;
}

// Pairs the two lists by position; surplus pieces of the longer list are ignored. A frequency of 0
// is passed on, a negative one is not. TRUE means that both lists had text, not that a pair was
// accepted.
BOOL CMgrKN::SetPullFreq(CString strExchanges, CString strFrequencies)
{
    if (strExchanges.IsEmpty() || strFrequencies.IsEmpty())
        return FALSE;
    // Empty pieces must be kept or the pairs would shift: with exchanges 1,,3 and frequencies
    // 5,6,7, exchange 3 gets 7, but would get 6 if the gap were dropped.
    CStringArray arrExch, arrFreq;
    SplitList(strExchanges, ',', arrExch, SPLIT_KEEP_EMPTY);
    SplitList(strFrequencies, ',', arrFreq, SPLIT_KEEP_EMPTY);
    for (INT_PTR i = 0; i < arrExch.GetSize() && i < arrFreq.GetSize(); ++i)
    {
        int nExch = atoi(arrExch[i]);
        int nFreq = atoi(arrFreq[i]);
        if (nExch > 0 && nFreq >= 0)
        {
            OvLog()(8).Write("MgrKn SetPullFreq %d %d\n", nExch, nFreq);
            Calls()->SetPullFreq(nExch, nFreq);
        }
    }
    return TRUE;
}

CString CMgrKN::ReadDefExchFile()
{
    return ReadDefExchFile(GetModuleFolder());
}

// Reads the exchange IDs from DefExch.xml in the folder and joins them with commas. The built-in
// default is returned when the folder, the file or the matching nodes are missing, or when the
// document cannot be loaded.
CString CMgrKN::ReadDefExchFile(LPCTSTR pszFolder)
{
    CString strDefault = DefaultExchanges();
    CString strFolder = pszFolder != NULL ? pszFolder : "";
    if (strFolder.IsEmpty())
        return strDefault;
    CString strPath = strFolder + "\\DefExch.xml";
    if (::GetFileAttributesA(strPath) == INVALID_FILE_ATTRIBUTES)
        return strDefault;

    IXMLDOMDocument* pDoc = NULL;
    if (FAILED(ovkXmlCreate(&pDoc)) || pDoc == NULL)
        return strDefault;
    // From here on there is one way out, so the node list, the query text and the document are
    // released whatever fails.
    CString strResult = strDefault;
    IXMLDOMNodeList* pList = NULL;
    BSTR bstrQuery = ::SysAllocString(L"//Result/Exchange/Type");
    if (ovkXmlLoadFile(pDoc, strPath) && bstrQuery != NULL &&
        SUCCEEDED(pDoc->selectNodes(bstrQuery, &pList)) && pList != NULL)
    {
        long nLength = 0;
        pList->get_length(&nLength);
        if (nLength > 0)
        {
            CString strJoined;
            BOOL bFailed = FALSE;
            for (long i = 0; i < nLength && !bFailed; ++i)
            {
                IXMLDOMNode* pNode = NULL;
                if (FAILED(pList->get_item(i, &pNode)) || pNode == NULL)
                {
                    // One unreadable node discards what was joined so far; the default is better
                    // than a list cut short.
                    bFailed = TRUE;
                    break;
                }
                CString strId;
                XmlGetAttrString(pNode, "ID", strId);
                pNode->Release();
                // IDs are trimmed and empty ones left out before joining: " 1 ", "" and "3" give
                // "1,3".
                strId.Trim(" ");
                if (strId.IsEmpty())
                    continue;
                if (!strJoined.IsEmpty())
                    strJoined += ",";
                strJoined += strId;
            }
            if (!bFailed)
                strResult = strJoined;
        }
        pList->Release();
    }
    if (bstrQuery != NULL)
        ::SysFreeString(bstrQuery);
    pDoc->Release();
    return strResult;
}

void CMgrKN::UpdateSystemSettings()
{
    // The system-settings update dialog comes with the settings dialogs.
}
