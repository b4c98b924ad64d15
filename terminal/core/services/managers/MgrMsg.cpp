/*
 * Keeps a reference-counted map of message symbols and the connections to the message servers
 * behind them, and passes their events on to registered windows. Connecting reads server entries
 * either from the accounts of a trade service or from the login service's record and registers
 * them with the message library; accounts also subscribe a symbol. The library's notices come in
 * at OnNotify, which finds the symbol by its two keys, updates it and sends message 1144 to the
 * listeners with the symbol pointer in lParam. Message 1164 takes a separate way to a single
 * window, or to the parent when none is set.
 */
#include "MgrMsg.h"

#include <KRProxy2.h>
#include <NotiObjApi.h>
#include <NotiProxyApi.h>
#include <OVLog.h>
#include <OVSObjApi.h>

#include <string.h>

#include <set>
#include <string>
#include <vector>

#include "AppContext.h"
#include "AppGlobals.h"
#include "ConnState.h"
#include "MgrKR.h"
#include "MsgSymbol.h"
#include "OvcMgr.h"
#include "QuoteDataMgr.h"
#include "ServiceHost.h"
#include "UserProfile.h"
#include "Utility.h"

namespace {

const UINT kMsg1144 = KNM_NOTIFY_MESSAGE;
const UINT kMsg1164 = 1164;

// A message-server entry of the order-report service record.
const int kServerEntry = 262;
// The name starts at 0, the address at 130 and the port, a 2-byte WORD, at 260, which ends the
// entry at 262. The entry with index 2 therefore begins at byte 524.
const int kServerNameAt = 0;
const int kServerAddressAt = 130;
const int kServerPortAt = 260;
// More entries than this are not read.
const int kMaxServerEntries = 256;

// A text within its field: up to the first zero byte or the field's end.
CString FieldText(const BYTE* pField, size_t nSize)
{
    // strnlen stops at nSize, so a field filled to its last byte without a terminator does not run
    // into its neighbour.
    return CString((const char*)pField, (int)strnlen((const char*)pField, nSize));
}

INT32 FieldInt(const BYTE* pField)
{
    INT32 n = 0;
    // Copied rather than cast, since a field inside a byte record need not be aligned for an
    // INT32.
    memcpy(&n, pField, sizeof(n));
    return n;
}

// The trading object of a trade service.
ITSObject* TradeObjectOf(CMgrKR* pKR, int nIndex)
{
    // A null manager stands for the global one. A missing manager or service then gives null,
    // which ReadAccounts turns into false.
    if (pKR == NULL)
        pKR = GetMgrKR();
    CTradeSvcOvc2* pService = pKR != NULL ? pKR->GetService(nIndex) : NULL;
    return pService != NULL ? pService->GetTSObject() : NULL;
}

// Its accounts (records of KR_ACCOUNT_RECORD bytes).
bool ReadAccounts(ITSObject* pTS, std::vector<std::vector<BYTE>>& accounts)
{
    // False means there is no trading object. An object without accounts gives true and an empty
    // list, so ConnectService still goes on to the report setting.
    if (pTS == NULL)
        return false;
    const int nCount = pTS->GetAccountCount();
    for (int i = 0; i < nCount; ++i)
    {
        std::vector<BYTE> record(KR_ACCOUNT_RECORD, 0);
        // A record the object does not deliver is dropped, so the list can be shorter than nCount
        // and a position in it is not an account index.
        if (pTS->GetAccount(i, record.data()))
            accounts.push_back(record);
    }
    return true;
}

CString AccountText(const BYTE* pAccount, int nAt)
{
    std::string strText;
    KRGetAccountText(pAccount, nAt, strText);
    return CString(strText.c_str());
}

} // namespace

BEGIN_MESSAGE_MAP(CMgrMsg, CMgrBase)
    ON_MGR_NOTIFY(1144)
    ON_MESSAGE(1164, OnForward1164)
END_MESSAGE_MAP()

CMgrMsg::CMgrMsg() : m_hWnd1164(NULL)
{
    m_strName = "MgrMsg";
}

CMgrMsg::~CMgrMsg()
{
    RemoveAllMsgSymbols();
}

BOOL CMgrMsg::InitPre(int* pContinue)
{
    CTimeCostLog cost(OvLog(), "MgrMsg InitPre");
    IAppContext* pApp = GetAppContext();
    if (pApp == NULL)
        return FALSE;
    CString strClassId = LoadAppString(10016);
    CString strProgId = LoadAppString(10017);
    if (strClassId.IsEmpty() || strProgId.IsEmpty())
        return FALSE;
    if (!KNMsgInit(pApp->GetInstanceHandle(), GetModuleFolder(), strClassId, strProgId))
        return FALSE;
    // A false result ends the start here but still counts as success; pContinue tells the caller
    // whether to go on. The data and the class factory are not set up on this path.
    if (!KNMsgProcessCmdLine(pApp->GetCmdLineText(), pContinue, &m_bStartedByCom))
        return TRUE;
    return KNMsgInitData() && KNMsgRegisterClassFactory() ? TRUE : FALSE;
}

BOOL CMgrMsg::InitPos(CWnd* pParent)
{
    CTimeCostLog cost(OvLog(), "MgrMsg InitPos");
    CMgrBase::InitPos(pParent);
    CString strProgId = LoadAppString(10017);
    if (strProgId.IsEmpty())
        return FALSE;
    // The library is given this manager's window handle, so the base InitPos has to run before it.
    if (!KNMInit(GetSafeHwnd(), 1, GetInternalName(), strProgId))
        return FALSE;
    CUserProfile* pProfile = GetUserProfile();
    // The key goes to the message object only, never to a log.
    KNMsgSetAuth(pProfile != NULL ? (LPCTSTR)pProfile->Key() : "");
    return TRUE;
}

BOOL CMgrMsg::Term()
{
    CTimeCostLog cost(OvLog(), "MgrMsg Term");
    // The symbols go while the message library is still up, because removing them calls
    // Unsubscribe; KNMFini comes after.
    RemoveAllMsgSymbols();
    KNMFini();
    CMgrBase::Term();
    return TRUE;
}

BOOL CMgrMsg::Fini()
{
    if (m_bFinished)
        return TRUE;
    KNMsgFiniData();
    KNMsgFini();
    return CMgrBase::Fini();
}

BOOL CMgrMsg::Connect(BOOL bConnect, int nIndex)
{
    // -1 means the servers of the login service, 0 and above the index of a trade service; lower
    // values are refused.
    if (nIndex == -1)
        return ConnectAll(bConnect);
    if (nIndex < -1)
        return FALSE;
    return ConnectService(nIndex, bConnect);
}

// A null key counts as empty, so both forms reach the same entry. Use this for lookups, inserts
// and removals alike; a key joined in another way would miss the symbol.
CString CMgrMsg::MapKey(LPCTSTR pszKey1, LPCTSTR pszKey2)
{
    return CString(pszKey1 != NULL ? pszKey1 : "") + (pszKey2 != NULL ? pszKey2 : "");
}

// The two directions mirror each other. Disconnecting drops the symbols before their servers go;
// connecting registers the servers first and subscribes last, so a subscription finds its server
// known.
BOOL CMgrMsg::ConnectService(int nIndex, BOOL bConnect, CMgrKR* pKR)
{
    ITSObject* pTS = TradeObjectOf(pKR, nIndex);
    std::vector<std::vector<BYTE>> accounts;
    if (!ReadAccounts(pTS, accounts))
        return FALSE;

    if (!bConnect)
    {
        for (const auto& account : accounts)
            UnsubscribeAccount(account.data());
    }

    std::set<CString> servers;
    for (const auto& account : accounts)
    {
        CString strName = AccountText(account.data(), KR_ACCOUNT_MSGNAME_AT);
        // Accounts may share a message server. The set lets the first one through, so for the
        // names A, A, B the loop acts on A and B once.
        if (strName.IsEmpty() || !servers.insert(strName).second)
            continue;
        if (bConnect)
        {
            CString strAddress = AccountText(account.data(), KR_ACCOUNT_MSGADDR_AT);
            // The account record holds the port as a 4-byte integer, unlike the 2-byte port that
            // ConnectAll reads from its entries.
            KNMsgAddConnectInfo(strName, strAddress, strAddress, FieldInt(account.data() + KR_ACCOUNT_MSGPORT_AT));
            KNMsgConnect(strName, 2);
        }
        else
        {
            KNMsgDisconnect(strName);
            KNMsgRemoveConnectInfo(strName);
        }
    }
    ApplyReportSetting(pTS);

    if (bConnect)
    {
        for (const auto& account : accounts)
            SubscribeAccount(nIndex, account.data());
    }
    return TRUE;
}

void CMgrMsg::ConnectTradeService(int nIndex, BOOL bConnect, CMgrKR* pKR)
{
    IServiceHost* pHost = GetServiceHost();
    HWND hReport = pHost != NULL ? pHost->GetActiveReportWnd() : NULL;
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    HWND hQuotes = pQuotes != NULL ? pQuotes->GetSafeHwnd() : NULL;
    if (bConnect)
    {
        if (hReport != NULL)
            AddListener(kMsg1144, hReport);
        if (hQuotes != NULL)
            AddListener(kMsg1144, hQuotes);
        ConnectService(nIndex, TRUE, pKR);
        return;
    }
    // The listeners are removed after this call, just as they are added before connecting:
    // ConnectService sends notices 3 and 4 on its way, and these windows have to be registered to
    // get them.
    ConnectService(nIndex, FALSE, pKR);
    if (hQuotes != NULL)
        RemoveListener(kMsg1144, hQuotes);
    if (hReport != NULL)
        RemoveListener(kMsg1144, hReport);
    if (pHost != NULL)
        pHost->AddTradeServicesToReportDialog();
}

void CMgrMsg::ConnectLoginService(BOOL bConnect)
{
    CQuoteDataMgr* pQuotes = GetQuoteDataMgr();
    HWND hQuotes = pQuotes != NULL ? pQuotes->GetSafeHwnd() : NULL;
    if (bConnect)
    {
        if (hQuotes != NULL)
        {
            AddListener(kMsg1144, hQuotes);
            AddListener(kMsg1164, hQuotes);
        }
        ConnectAll(TRUE);
        return;
    }
    // Sends notice 4 for the held symbols, so the quote window must still be in the list at this
    // point.
    ConnectAll(FALSE);
    if (hQuotes != NULL)
        RemoveListener(kMsg1144, hQuotes);
    // The 1164 slot is cleared without comparing windows, so a null handle will do.
    RemoveListener(kMsg1164, hQuotes);
}

void CMgrMsg::ApplyReportSetting(ITSObject* pTS)
{
    IServiceHost* pHost = GetServiceHost();
    if (pHost == NULL || pHost->GetActiveReportWnd() == NULL)
        return;
    ITSConfig* pConfig = NULL;
    if (pTS == NULL || !pTS->GetConfig(&pConfig) || pConfig == NULL)
        return;
    KRP_REPORT report = {0, 0};
    if (pConfig->GetReport(&report))
        pHost->SetActiveReportSetting(report.nReport);
    pConfig->Release();
}

// Accounts with the same two keys share one symbol. A successful call adds one reference, which
// UnsubscribeAccount gives back.
void CMgrMsg::SubscribeAccount(int nIndex, const BYTE* pAccount)
{
    CString strKey1 = AccountText(pAccount, KR_ACCOUNT_MSGNAME_AT);
    CString strKey2 = AccountText(pAccount, 516);
    const CString strMapKey = MapKey(strKey1, strKey2);
    CMsgSymbol* pSymbol = NULL;
    if (!m_symbols.Lookup(strMapKey, pSymbol))
    {
        pSymbol = new CMsgSymbol(nIndex, strKey1, strKey2);
        // The symbol enters the map after Subscribe has succeeded; a failed one is deleted before
        // anybody else can hold its pointer.
        if (!pSymbol->Subscribe())
        {
            pSymbol->Unsubscribe();
            delete pSymbol;
            return;
        }
        pSymbol->SetAccountLabel(AccountText(pAccount, 4));
        m_symbols.SetAt(strMapKey, pSymbol);
    }
    pSymbol->AddRef();
    HMSGSYMBOL hStream = KNGetMsgSymbol(strKey1, strKey2);
    const int nCount = KNGetMsgSymbolCount(hStream);
    if (nCount > 0)
    {
        pSymbol->UpdateData(1, nCount);
        Notify(kMsg1144, 3, (LPARAM)pSymbol);
    }
}

void CMgrMsg::UnsubscribeAccount(const BYTE* pAccount)
{
    const CString strMapKey = MapKey(AccountText(pAccount, KR_ACCOUNT_MSGNAME_AT), AccountText(pAccount, 516));
    CMsgSymbol* pSymbol = NULL;
    if (!m_symbols.Lookup(strMapKey, pSymbol))
        return;
    // Sent before the reference is released, since the symbol may be deleted just below and the
    // listeners need a valid pointer. It goes out even when other references remain.
    Notify(kMsg1144, 4, (LPARAM)pSymbol);
    if (pSymbol->ReleaseRef() < 1)
    {
        pSymbol->Unsubscribe();
        m_symbols.RemoveKey(strMapKey);
        delete pSymbol;
    }
}

BOOL CMgrMsg::ConnectAll(BOOL bConnect)
{
    CConnLinks& links = GetConnLinks();
    OVSPLXInfo info;
    memset(&info, 0, sizeof(info));
    std::vector<BYTE> entries;
    int nEntries = 0;
    if (links.fnGetPLXInfo && links.fnGetPLXInfo(&info))
    {
        // The entries are read only within the block the record names.
        nEntries = info.nNDServerCount;
        if (nEntries < 0)
            nEntries = 0;
        if (nEntries > kMaxServerEntries)
            nEntries = kMaxServerEntries;
        if (nEntries > 0)
        {
            entries.assign((size_t)nEntries * kServerEntry, 0);
            int nBlock = OVSGetPLXBlock(info.dwNDServers, entries.data(), (int)entries.size());
            // A short block is cut to its whole entries. Three entries need 786 bytes; if 600
            // arrive, 600 / 262 leaves 2.
            if (nBlock < nEntries * kServerEntry)
                nEntries = nBlock / kServerEntry;
        }
    }
    // The entries are in the local vector by now, so nothing below reads the record.
    if (links.fnReleasePLXInfo)
        links.fnReleasePLXInfo(&info);

    if (bConnect)
    {
        for (int i = 0; i < nEntries; ++i)
        {
            const BYTE* pEntry = entries.data() + (size_t)i * kServerEntry;
            CString strName = FieldText(pEntry + kServerNameAt, 128);
            CString strAddress = FieldText(pEntry + kServerAddressAt, 130);
            WORD wPort = 0;
            memcpy(&wPort, pEntry + kServerPortAt, sizeof(wPort));
            KNMsgAddConnectInfo(strName, strAddress, strAddress, wPort);
            KNMsgConnect(strName, 2);
            KNNotiObjConnect(strName, strAddress);
        }
        return TRUE;
    }

    // The symbols stay in the map with their references; the listeners are merely told of the
    // disconnect.
    POSITION pos = m_symbols.GetStartPosition();
    while (pos != NULL)
    {
        CString strKey;
        CMsgSymbol* pSymbol = NULL;
        m_symbols.GetNextAssoc(pos, strKey, pSymbol);
        Notify(kMsg1144, 4, (LPARAM)pSymbol);
    }
    if (nEntries > 0)
    {
        KNNotiObjDisConnect();
        for (int i = 0; i < nEntries; ++i)
        {
            CString strName = FieldText(entries.data() + (size_t)i * kServerEntry + kServerNameAt, 128);
            KNMsgDisconnect(strName);
            KNMsgRemoveConnectInfo(strName);
        }
    }
    return TRUE;
}

BOOL CMgrMsg::AddMsgSymbol(LPCTSTR pszKey1, LPCTSTR pszKey2, int nService)
{
    const CString strMapKey = MapKey(pszKey1, pszKey2);
    CMsgSymbol* pSymbol = NULL;
    if (!m_symbols.Lookup(strMapKey, pSymbol))
    {
        pSymbol = new CMsgSymbol(nService, pszKey1, pszKey2);
        if (!pSymbol->Subscribe())
        {
            pSymbol->Unsubscribe();
            delete pSymbol;
            return FALSE;
        }
        m_symbols.SetAt(strMapKey, pSymbol);
        pSymbol->AddRef();
        const int nCount = KNGetMsgSymbolCount(KNGetMsgSymbol(pszKey1, pszKey2));
        if (nCount > 0)
        {
            pSymbol->UpdateData(1, nCount);
            Notify(kMsg1144, 3, (LPARAM)pSymbol);
        }
        return TRUE;
    }
    pSymbol->AddRef();
    // A known symbol already holds its lines, so they are marked as updated instead of fetched
    // again. Notice 3 reaches the whole list, not just the window that asked.
    if (pSymbol->GetLineCount() > 0)
    {
        pSymbol->MarkAllUpdated();
        Notify(kMsg1144, 3, (LPARAM)pSymbol);
    }
    return TRUE;
}

void CMgrMsg::RemoveMsgSymbol(LPCTSTR pszKey1, LPCTSTR pszKey2)
{
    const CString strMapKey = MapKey(pszKey1, pszKey2);
    CMsgSymbol* pSymbol = NULL;
    if (!m_symbols.Lookup(strMapKey, pSymbol))
        return;
    // No notice 4 goes out here, unlike in UnsubscribeAccount. Code that keeps a symbol pointer
    // can test it with HoldsMsgSymbol.
    if (pSymbol->ReleaseRef() < 1)
    {
        pSymbol->Unsubscribe();
        m_symbols.RemoveKey(strMapKey);
        delete pSymbol;
    }
}

void CMgrMsg::ClearMsgSymbol(LPCTSTR pszKey1, LPCTSTR pszKey2)
{
    CMsgSymbol* pSymbol = FindMsgSymbol(pszKey1, pszKey2);
    if (pSymbol != NULL)
        pSymbol->Clear();
}

CMsgSymbol* CMgrMsg::FindMsgSymbol(LPCTSTR pszKey1, LPCTSTR pszKey2) const
{
    CMsgSymbol* pSymbol = NULL;
    return m_symbols.Lookup(MapKey(pszKey1, pszKey2), pSymbol) ? pSymbol : NULL;
}

// Compares addresses and does not touch what pSymbol points to, so a pointer kept from an earlier
// notice can be tested after its symbol was deleted. The price is a walk through the map.
BOOL CMgrMsg::HoldsMsgSymbol(const CMsgSymbol* pSymbol) const
{
    if (pSymbol == NULL)
        return FALSE;
    POSITION pos = m_symbols.GetStartPosition();
    while (pos != NULL)
    {
        CString strKey;
        CMsgSymbol* pHeld = NULL;
        m_symbols.GetNextAssoc(pos, strKey, pHeld);
        if (pHeld == pSymbol)
            return TRUE;
    }
    return FALSE;
}

// Deletes the symbols whatever their reference counts, so pointers held elsewhere are dead
// afterwards.
void CMgrMsg::RemoveAllMsgSymbols()
{
    POSITION pos = m_symbols.GetStartPosition();
    while (pos != NULL)
    {
        CString strKey;
        CMsgSymbol* pSymbol = NULL;
        m_symbols.GetNextAssoc(pos, strKey, pSymbol);
        pSymbol->Unsubscribe();
        delete pSymbol;
    }
    m_symbols.RemoveAll();
}

void CMgrMsg::AddListener(UINT nMessage, HWND hWnd)
{
    // 1164 has one slot and the last window set wins. 1144 has a list without duplicates, so a
    // window added by both the login and a trade connection gets a notice once, and a single
    // RemoveListener takes it out for both.
    if (nMessage == kMsg1164)
    {
        m_hWnd1164 = hWnd;
        return;
    }
    if (nMessage != kMsg1144 || hWnd == NULL)
        return;
    for (INT_PTR i = 0; i < m_listeners.GetSize(); ++i)
    {
        if (m_listeners[i] == hWnd)
            return;
    }
    m_listeners.Add(hWnd);
}

void CMgrMsg::RemoveListener(UINT nMessage, HWND hWnd)
{
    if (nMessage == kMsg1164)
    {
        m_hWnd1164 = NULL;
        return;
    }
    if (nMessage != kMsg1144)
        return;
    // Runs backwards, so RemoveAt does not shift an entry that is still to be visited.
    for (INT_PTR i = m_listeners.GetSize() - 1; i >= 0; --i)
    {
        if (m_listeners[i] == hWnd)
            m_listeners.RemoveAt(i);
    }
}

LRESULT CMgrMsg::Notify(UINT nMessage, WPARAM wParam, LPARAM lParam)
{
    if (nMessage == kMsg1164)
    {
        HWND hTarget = m_hWnd1164;
        if (hTarget == NULL && m_pParent != NULL)
            hTarget = m_pParent->GetSafeHwnd();
        // The window's answer goes back to the sender of 1164; without a live window it is 0.
        return hTarget != NULL && ::IsWindow(hTarget) ? ::SendMessage(hTarget, nMessage, wParam, lParam) : 0;
    }
    if (nMessage != kMsg1144)
        return 0;
    // A copy: a listener may register or withdraw while it handles the notice.
    CArray<HWND, HWND> listeners;
    listeners.Copy(m_listeners);
    for (INT_PTR i = 0; i < listeners.GetSize(); ++i)
    {
        // Tested on every turn, since a listener called earlier may have destroyed this window.
        if (::IsWindow(listeners[i]))
            ::SendMessage(listeners[i], nMessage, wParam, lParam);
    }
    return 0;
}

LRESULT CMgrMsg::OnForward1164(WPARAM wParam, LPARAM lParam)
{
    return Notify(kMsg1164, wParam, lParam);
}

LRESULT CMgrMsg::OnNotify(WPARAM wParam, LPARAM lParam)
{
    if (m_bFinished)
        return 0;
    BYTE payload[KNM_PAYLOAD_SIZE];
    memset(payload, 0, sizeof(payload));
    int nCode = -1;
    // lParam finds the record and wParam repeats its code. If the two disagree, the record is not
    // the one announced and is dropped.
    if (!KNMGetNotify((int)lParam, payload, &nCode) || nCode != (int)wParam)
        return 0;
    const INT32 nValue1 = FieldInt(payload + KNM_VALUE1_AT);
    const INT32 nValue2 = FieldInt(payload + KNM_VALUE2_AT);
    // A state notice concerns the whole map, so it is handled before the lookup by key.
    if (nCode == KNM_EVENT_STATE)
    {
        POSITION pos = m_symbols.GetStartPosition();
        while (pos != NULL)
        {
            CString strKey;
            CMsgSymbol* pSymbol = NULL;
            m_symbols.GetNextAssoc(pos, strKey, pSymbol);
            pSymbol->SetStatus(nValue1);
            Notify(kMsg1144, 0, (LPARAM)pSymbol);
        }
        return 1;
    }
    // The keys are read within their fields.
    CString strKey1 = FieldText(payload + KNM_KEY1_AT, KNM_KEY1_SIZE);
    CString strKey2 = FieldText(payload + KNM_KEY2_AT, KNM_KEY2_SIZE);
    CMsgSymbol* pSymbol = FindMsgSymbol(strKey1, strKey2);
    if (pSymbol == NULL)
        return 0;
    switch (nCode)
    {
    case KNM_EVENT_RESET:
    case KNM_EVENT_END:
        pSymbol->RefreshHeader();
        pSymbol->Clear();
        Notify(kMsg1144, (WPARAM)nCode, (LPARAM)pSymbol);
        return 1;
    case KNM_EVENT_NEW:
    case KNM_EVENT_UPDATE:
    {
        // The second argument is a line count. A new line at 57 loads that line alone, whatever
        // nValue2 holds; an update with 40 and 5 loads five lines from 40.
        BOOL bStored = pSymbol->UpdateData(nValue1, nCode == KNM_EVENT_NEW ? 1 : nValue2);
        // Another result goes back to the sender and the listeners hear nothing.
        if (bStored != 1)
            return bStored;
        Notify(kMsg1144, (WPARAM)nCode, (LPARAM)pSymbol);
        return 1;
    }
    default:
        return 0;
    }
}
