/*
 * Supplies the OVS layer with the accounts, holdings and trade dates of one trading service while
 * it is logged in. Login registers the accounts, builds one list of holding handlers and one of
 * date requests, and starts a worker thread that refreshes both by event or by time. The lists
 * carry no lock: they are rebuilt and freed only after the worker has been joined. The trade date
 * map is shared and guarded by m_lock. The stop event ends the worker's waits, including one for a
 * pending answer.
 */
#include "TradeSvcOvc2.h"

#include <limits.h>
#include <string.h>

#include <OVSObjApi.h>
#include <RequestTracker.h>

#include "HoldingHanlder.h"
#include "MgrKR.h"
#include "AppGlobals.h"
#include "OVLog.h"
#include "OvcMgr.h"
#include "ServicePeriods.h"
#include "UserProfile.h"

namespace {
// Four bytes of account kind and three text fields of 256 bytes: 4 + 3 * 256 = 772.
const int kAccountRecordSize = 772;

// The record must hold kAccountRecordSize bytes. Copying it into a real structure avoids alignment
// trouble, and the assertion breaks the build if the structure's size ever departs from the
// record.
int AddAccount(const char* pszTSID, const BYTE* pRecord)
{
    OVS_ACCOUNTINFO info;
    static_assert(sizeof(info) == kAccountRecordSize, "account registration record");
    memcpy(&info, pRecord, sizeof(info));
    return OVSAddTSAccount(pszTSID, &info);
}

int SetTDateOf(const char* pszTSID, int nKey, INT32 tDate, INT32 nFlag, INT32 tLast)
{
    OVS_TDATE date = {tDate, nFlag, tLast};
    return OVSSetTDate(pszTSID, nKey, &date);
}

time_t Now()
{
    return time(NULL);
}

const TradeDataCalls kProgramCalls = {OVSClearTSAccount, AddAccount, OVSSetTSStatus, SetTDateOf, OVSSetAccountHolding,
                                      Now};
// Shared by all services of the process, not held per object.
const TradeDataCalls* g_pCalls = &kProgramCalls;

// A YYYYMMDD value as its local midnight in a signed 32-bit count of seconds (a day or month
// beyond its range carries over as mktime does); 0 when it is not a time after 1970.
INT32 LocalMidnight(INT32 nValue)
{
    // For 20240315 the parts are year 2024 - 1900 = 124, month 3 - 1 = 2 (March) and day 15.
    struct tm t = {};
    t.tm_year = nValue / 10000 - 1900;
    t.tm_mon = (nValue % 10000) / 100 - 1;
    t.tm_mday = nValue % 100;
    t.tm_isdst = 0;
    const time_t tValue = mktime(&t);
    // The upper bound keeps the cast below from cutting off a time that needs more than 32 bits.
    if (tValue <= 0 || tValue > INT_MAX)
        return 0;
    return (INT32)tValue;
}

// A text of the account record within its field; empty when it has no end there.
std::string AccountText(const BYTE* pRecord, int nAt)
{
    std::string strText;
    if (!KRGetAccountText(pRecord, nAt, strText))
        strText.clear();
    return strText;
}

// Clearing the field first wipes old bytes and leaves the text ended: at most cbField - 1
// characters are copied, 255 for a field of 256. cbField must be at least 1.
void PutText(BYTE* pField, size_t cbField, const char* pszText)
{
    memset(pField, 0, cbField);
    memcpy(pField, pszText, strnlen(pszText, cbField - 1));
}
} // namespace

// The table is kept by address, so it has to outlive its use. A running worker holds the table it
// fetched at its start; NULL brings back the program's own calls.
void CTradeSvcOvc2::SetCalls(const TradeDataCalls* pCalls)
{
    g_pCalls = pCalls != NULL ? pCalls : &kProgramCalls;
}

const TradeDataCalls& CTradeSvcOvc2::Calls()
{
    return *g_pCalls;
}

CTradeSvcOvc2::CTradeSvcOvc2(CString strID, CString strName) : m_strID(strID), m_strName(strName)
{
}

CTradeSvcOvc2::~CTradeSvcOvc2()
{
    // The worker uses the lists and the trading object, so it is joined before either goes.
    // StopThread returns early when there is no worker, hence the separate FreeTradeData.
    StopThread();
    FreeTradeData();
    SetTSObject(NULL);
}

void CTradeSvcOvc2::SetTSObject(ITSObject* pTS)
{
    // The new reference is taken before the old one is dropped, so setting the same object again
    // cannot destroy it in between.
    if (pTS != NULL)
        pTS->AddRef();
    if (m_pTS != NULL)
        m_pTS->Release();
    m_pTS = pTS;
}

// Obtains the trading object once; later calls return TRUE at once. The proxy either hands the
// object over directly or delivers it through the tracker, and then this call blocks until it
// arrives or the wait period runs out.
BOOL CTradeSvcOvc2::InitTSObject(CMgrKR* pMgr, int)
{
    if (m_pTS != NULL)
        return TRUE;
    if (pMgr == NULL)
        return FALSE;
    CRequestTracker& tracker = pMgr->GetRequestTracker();
    if (!tracker.Begin())
    {
        OvLog()(4).Write("CTradeSvcOvc2::InitTSObject() KRPGetTSObject fails.\n");
        return FALSE;
    }
    // Frees the tracker for other requests on each return below.
    struct CTrackerEnd
    {
        CRequestTracker& tracker;
        ~CTrackerEnd() { tracker.End(); }
    } trackerEnd{tracker};
    ITSObject* pTS = NULL;
    if (!KRPGetTSObject(m_strID, &pTS, tracker.GetNotifyParam()))
    {
        OvLog()(4).Write("CTradeSvcOvc2::InitTSObject() KRPGetTSObject fails.\n");
        return FALSE;
    }
    if (pTS != NULL)
    {
        // The tracker was told of the same object: its reference is not kept.
        if (ITSObject* pTold = static_cast<ITSObject*>(tracker.TakeObject()))
            pTold->Release();
    }
    else
    {
        int nRet = 0;
        // There is no request object to watch here, only the tracker itself, hence NULL.
        if (!tracker.Wait(NULL, ServicePeriods().nTradeRequestWait, nRet))
        {
            OvLog()(4).Write("CTradeSvcOvc2::InitTSObject() RequestTracker.Wait fails.\n");
            return FALSE;
        }
        if (nRet != 0)
        {
            OvLog()(4).Write("CTradeSvcOvc2::InitTSObject() RequestTracker.Wait return %d\n", nRet);
            return FALSE;
        }
        pTS = static_cast<ITSObject*>(tracker.TakeObject());
        if (pTS == NULL)
        {
            OvLog()(4).Write("CTradeSvcOvc2::InitTSObject() RequestTracker.Wait result is empty.\n");
            return FALSE;
        }
    }
    // The reference the proxy gave is the service's.
    m_pTS = pTS;
    return TRUE;
}

void CTradeSvcOvc2::StateChanged(CMgrKR*, int, BOOL bLoggedIn)
{
    if (bLoggedIn)
        StartProcTradeData();
    else
        StopProcTradeData();
}

BOOL CTradeSvcOvc2::StartProcTradeData()
{
    if (m_strID.IsEmpty() || m_pTS == NULL)
        return FALSE;
    const TradeDataCalls& calls = Calls();
    // A failed clear is logged and the accounts are registered all the same.
    if (!calls.pfnClearTSAccount(m_strID))
        OvLog()(4).Write("CTradeSvcOvc2::StartProcTradeData() OVSClearTSAccount fails.\n");
    // A worker still running is stopped before its lists are rebuilt.
    StopThread();
    // Needed when lists exist without a worker, as after a failed thread start: StopThread frees
    // nothing then.
    FreeTradeData();
    const CString strPassword = GetUserProfile()->TradeAccount().strPWD;
    const int nCount = m_pTS->GetAccountCount();
    for (int i = 0; i < nCount; i++)
    {
        BYTE account[KR_ACCOUNT_RECORD] = {0};
        if (!m_pTS->GetAccount(i, account))
        {
            OvLog()(4).Write("CTradeSvcOvc2::StartProcTradeData() GetAccount fails.\n");
            // One unreadable account is skipped; the others are still registered.
            continue;
        }
        INT32 nKind = 0;
        memcpy(&nKind, account + KR_ACCOUNT_KIND_AT, sizeof(nKind));
        BYTE record[kAccountRecordSize] = {0};
        memcpy(record, &nKind, sizeof(nKind));
        // The three texts change places: source offsets 516, 4 and 260 go to record offsets 4, 260
        // and 516. The text at 516 is also the account ID of the holdings block below.
        PutText(record + 4, 256, AccountText(account, 516).c_str());
        PutText(record + 260, 256, AccountText(account, 4).c_str());
        PutText(record + 516, 256, AccountText(account, 260).c_str());
        if (!calls.pfnAddTSAccount(m_strID, record))
        {
            OvLog()(4).Write("CTradeSvcOvc2::StartProcTradeData() OVSAddTSAccount fails.\n");
            continue;
        }
        KRP_ACCOUNT_BLOCK block;
        memset(&block, 0, sizeof(block));
        PutText((BYTE*)block.szTradeID, sizeof(block.szTradeID), m_strTradeID);
        PutText((BYTE*)block.szAccountID, sizeof(block.szAccountID), AccountText(account, 516).c_str());
        PutText((BYTE*)block.szSession, sizeof(block.szSession), AccountText(account, 772).c_str());
        PutText((BYTE*)block.szPassword, sizeof(block.szPassword), strPassword);
        PutText((BYTE*)block.szText1684, sizeof(block.szText1684), AccountText(account, 1684).c_str());
        try
        {
            // No handler for this kind of account is not an error: the date request below is added
            // either way.
            CHoldingHanlder* pHandler = CHoldingHanlder::Create(this, nKind, &block);
            if (pHandler != NULL)
                m_handlers.Add(pHandler);
            // The list owns this integer; FreeTradeData deletes it.
            m_dateRequests.Add(new int(nKind));
        }
        catch (...)
        {
            OvLog()(4).Write("CTradeSvcOvc2::StartProcTradeData() exception when create DateNode.\n");
        }
        // The block holds the trading password, so it is wiped once the handler has been created,
        // also after an exception.
        SecureZeroMemory(&block, sizeof(block));
    }
    if (!calls.pfnSetTSStatus(m_strID, 1))
        OvLog()(4).Write("CTradeSvcOvc2::StartProcTradeData() OVSSetTSStatus fail.\n");
    if (!StartThread())
        OvLog()(4).Write("CTradeSvcOvc2::StartProcTradeData() StartThread fail.\n");
    return TRUE;
}

void CTradeSvcOvc2::StopProcTradeData()
{
    if (m_strID.IsEmpty() || m_pTS == NULL)
        return;
    // The worker is joined first, so none of its updates can follow the status 0 set below.
    StopThread();
    if (!Calls().pfnSetTSStatus(m_strID, 0))
        OvLog()(4).Write("CTradeSvcOvc2::StopProcTradeData() OVSSetTSStatus fail.\n");
}

BOOL CTradeSvcOvc2::StartThread()
{
    if (m_pThread != NULL)
    {
        // Keep the lists that were built for the new worker.
        m_evStop.SetEvent();
        ::WaitForSingleObject(m_pThread->m_hThread, INFINITE);
        delete m_pThread;
        m_pThread = NULL;
    }
    // No worker is running here, so a stop signal left from the last one cannot end the new one. A
    // refresh signal dropped here loses nothing, since the worker begins with a full update of
    // both.
    m_evHoldings.ResetEvent();
    m_evTDate.ResetEvent();
    m_evStop.ResetEvent();
    // Started suspended so that automatic deletion is off and m_pThread is set before the worker
    // runs. Otherwise a worker that ends quickly could delete the thread object whose handle
    // StopThread waits on.
    CWinThread* pThread = AfxBeginThread(WorkerProc, this, THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED);
    if (pThread == NULL)
    {
        OvLog()(4).Write("CTradeSvcOvc2::StartThread() AfxBeginThread fail.\n");
        return FALSE;
    }
    pThread->m_bAutoDelete = FALSE;
    m_pThread = pThread;
    pThread->ResumeThread();
    return TRUE;
}

// Joins the worker without a time limit, then frees its lists. It must not be called on the worker
// itself, which would wait for its own end, nor while holding m_lock, which the worker may need to
// finish.
void CTradeSvcOvc2::StopThread()
{
    if (m_pThread == NULL)
        return;
    // Every wait of the worker includes the stop event, and a pending request is cancelled
    // there, so it ends without being terminated.
    m_evStop.SetEvent();
    ::WaitForSingleObject(m_pThread->m_hThread, INFINITE);
    // Deleting the thread object closes its handle, so this has to follow the wait.
    delete m_pThread;
    m_pThread = NULL;
    FreeTradeData();
}

void CTradeSvcOvc2::FreeTradeData()
{
    for (INT_PTR i = 0; i < m_handlers.GetSize(); i++)
        delete m_handlers[i];
    m_handlers.RemoveAll();
    for (INT_PTR i = 0; i < m_dateRequests.GetSize(); i++)
        delete m_dateRequests[i];
    m_dateRequests.RemoveAll();
    // The map needs the lock that the lists do without, because CopyTDateNode may read it from
    // another thread.
    CSingleLock lock(&m_lock, TRUE);
    POSITION pos = m_tdates.GetStartPosition();
    while (pos != NULL)
    {
        int nKey = 0;
        TDateNode* pNode = NULL;
        m_tdates.GetNextAssoc(pos, nKey, pNode);
        delete pNode;
    }
    m_tdates.RemoveAll();
}

UINT CTradeSvcOvc2::WorkerProc(LPVOID pParam)
{
    static_cast<CTradeSvcOvc2*>(pParam)->Work();
    return 0;
}

// The worker's life: one full update of dates, then of holdings, then a loop that waits for a
// signal or a due time. The updates clear nRunning when the stop event interrupts a request, which
// ends the loop.
void CTradeSvcOvc2::Work()
{
    const TradeDataCalls& calls = Calls();
    const CServicePeriods& periods = ServicePeriods();
    // The next due time counts from the end of an update, not from its start, so slow answers do
    // not make rounds pile up.
    auto next = [&](BOOL bDone) {
        return calls.pfnNow() + (bDone ? periods.nTradeDataRefresh : periods.nTradeDataRetry);
    };
    int nRunning = 1;
    BOOL bDone = UpdateAllTDates(&nRunning);
    if (!nRunning)
        return;
    m_tNextTDate = next(bDone);
    bDone = UpdateAllHoldings(&nRunning);
    if (!nRunning)
        return;
    m_tNextHoldings = next(bDone);
    const HANDLE waits[3] = {m_evStop, m_evHoldings, m_evTDate};
    while (nRunning)
    {
        // The one-second limit is the tick at which due times are checked. If several events are
        // set, the lowest index is reported, so stop goes before the refreshes.
        const DWORD dwWait = ::WaitForMultipleObjects(3, waits, FALSE, 1000);
        if (dwWait == WAIT_OBJECT_0)
            break;
        if (dwWait == WAIT_OBJECT_0 + 1)
        {
            bDone = UpdateAllHoldings(&nRunning);
            m_tNextHoldings = next(bDone);
        }
        else if (dwWait == WAIT_OBJECT_0 + 2)
        {
            bDone = UpdateAllTDates(&nRunning);
            m_tNextTDate = next(bDone);
        }
        else if (dwWait == WAIT_TIMEOUT)
        {
            time_t tNow = calls.pfnNow();
            if (tNow >= m_tNextHoldings)
            {
                bDone = UpdateAllHoldings(&nRunning);
                m_tNextHoldings = next(bDone);
                if (!nRunning)
                    break;
                // The holdings update may have taken long, so the time is read again before the
                // dates are judged.
                tNow = calls.pfnNow();
            }
            // CheckNextTDate stands first so that it runs even when the regular refresh is due as
            // well. After a switch the dates are fetched at once, not at the next regular time.
            if (CheckNextTDate(tNow) || tNow >= m_tNextTDate)
            {
                bDone = UpdateAllTDates(&nRunning);
                m_tNextTDate = next(bDone);
            }
        }
        else
            break;
    }
}

BOOL CTradeSvcOvc2::UpdateAllTDates(int* pRunning)
{
    if (m_pTS == NULL)
        return FALSE;
    for (INT_PTR i = 0; i < m_dateRequests.GetSize() && *pRunning; i++)
        UpdateTDate(m_dateRequests[i], m_evStop, pRunning);
    // TRUE says that the round was run, not that each request succeeded; a failed one gets its
    // next turn in a later round.
    return TRUE;
}

BOOL CTradeSvcOvc2::UpdateAllHoldings(int* pRunning)
{
    if (m_pTS == NULL)
        return FALSE;
    // Handlers run one after another, and the running flag is tested before each, so a stop leaves
    // the rest untouched.
    for (INT_PTR i = 0; i < m_handlers.GetSize() && *pRunning; i++)
        m_handlers[i]->Update(m_evStop, pRunning);
    return TRUE;
}

// Sends a request and waits for its answer or for the stop event, without the manager's tracker.
// The caller keeps its reference to pRequest. Only a return of TRUE hands over a result, which the
// caller must release; hStop and pRunning may be NULL.
BOOL CTradeSvcOvc2::RunRequest(ITSRequest* pRequest, HANDLE hStop, int* pRunning, LPCSTR pszPrefix,
                               ITSResult** ppResult)
{
    *ppResult = NULL;
    HANDLE hAnswer = ::CreateEvent(NULL, FALSE, FALSE, NULL);
    if (hAnswer == NULL)
        return FALSE;
    // The request gets the address of this local, so the function must not return before the
    // answer has come or the request is cancelled.
    RequestNotify notify;
    notify.hEvent = hAnswer;
    if (pRequest->Call((LPARAM)&notify) < 0)
    {
        // Nothing will answer: no wait for it.
        OvLog()(4).Write("%sCall fail.\n", pszPrefix);
        ::CloseHandle(hAnswer);
        return FALSE;
    }
    const HANDLE waits[2] = {hAnswer, hStop};
    // Without a stop handle only the first entry is waited on. The period is in seconds: 30 would
    // become 30000 ms. An answer and a stop that arrive together count as an answer, because the
    // answer has the lower index.
    const DWORD dwWait = ::WaitForMultipleObjects(hStop != NULL ? 2 : 1, waits, FALSE,
                                                  (DWORD)ServicePeriods().nTradeRequestWait * 1000);
    if (dwWait != WAIT_OBJECT_0)
    {
        pRequest->Cancel();
        // Only a stop clears the running flag. After a timeout it stays set, and the caller's loop
        // goes on to the next account.
        if (dwWait == WAIT_OBJECT_0 + 1 && pRunning != NULL)
            *pRunning = 0;
        ::CloseHandle(hAnswer);
        return FALSE;
    }
    ::CloseHandle(hAnswer);
    ITSResult* pResult = NULL;
    if (!pRequest->GetResult(&pResult) || pResult == NULL)
    {
        OvLog()(4).Write("%sGetResult fail.\n", pszPrefix);
        return FALSE;
    }
    const int nCode = pResult->GetResultCode();
    if (nCode != 0)
    {
        OvLog()(4).Write("%sGetResultCode() is %d\n", pszPrefix, nCode);
        // A refused result is not handed out, so its reference is dropped here.
        pResult->Release();
        return FALSE;
    }
    *ppResult = pResult;
    return TRUE;
}

BOOL CTradeSvcOvc2::UpdateTDate(int* pAccountKind, HANDLE hStop, int* pRunning)
{
    const TradeDataCalls& calls = Calls();
    const char kPrefix[] = "CTradeSvcOvc2::UpdateTDate() ";
    ITSRequest* pRequest = NULL;
    if (pAccountKind == NULL || !KRPRequest_TDate(m_pTS, &pRequest, *pAccountKind) || pRequest == NULL)
    {
        OvLog()(4).Write("%sKRPRequest_TDate fail.\n", kPrefix);
        return FALSE;
    }
    ITSResult* pResult = NULL;
    const BOOL bAnswered = RunRequest(pRequest, hStop, pRunning, kPrefix, &pResult);
    // The request is no longer needed whichever way it ended; the result carries a reference of
    // its own.
    pRequest->Release();
    if (!bAnswered)
        return FALSE;
    ITSResultTDate* pTDate = NULL;
    const BOOL bTyped = KRPResult_TDate(pResult, &pTDate) && pTDate != NULL;
    // The typed interface holds its own reference, released at the end, so the general one can go
    // now, whether or not the conversion worked.
    pResult->Release();
    if (!bTyped)
    {
        OvLog()(4).Write("%sKRPResult_TDate fail.\n", kPrefix);
        return FALSE;
    }
    const time_t tLocal = calls.pfnNow();
    // The offset turns server times into local clock times: local 1000 and server 940 give 60, so
    // a switch at server time 2000 is due at 2060 locally. A server time below 1 counts as unknown
    // and gives offset 0.
    const time_t tServer = pTDate->GetServerTime() < 1 ? tLocal : (time_t)pTDate->GetServerTime();
    const int nOffset = (int)(tLocal - tServer);
    const int nCount = pTDate->GetCount();
    for (int i = 0; i < nCount; i++)
    {
        int nKey = 0;
        KRP_TDATE date = {};
        // An item that cannot be read is passed over, and the rest are still stored.
        if (pTDate->GetItem(i, &nKey, &date))
            SetTDate(nKey, &date, nOffset);
    }
    pTDate->Release();
    return TRUE;
}

BOOL CTradeSvcOvc2::SetTDate(int nKey, const KRP_TDATE* pRecord, int nOffset)
{
    if (pRecord == NULL || pRecord->nDate == 0)
        return FALSE;
    // All three dates must convert before anything is stored, so a bad record leaves the node of
    // this key as it was.
    const INT32 tDate = LocalMidnight(pRecord->nDate);
    const INT32 tNext = LocalMidnight(pRecord->nDateNext);
    const INT32 tLast = LocalMidnight(pRecord->nDateLast);
    if (tDate <= 0 || tNext <= 0 || tLast <= 0)
    {
        OvLog()(4).Write(
            "CTradeSvcOvc2::SetTDate() date/dateNext/dateLast is invalid.date=%d dateNext=%d dateLast=%d\n",
            pRecord->nDate, pRecord->nDateNext, pRecord->nDateLast);
        return FALSE;
    }
    // Works on a copy because the caller's record is const and the next switch time may be
    // replaced.
    KRP_TDATE rec = *pRecord;
    if (rec.nTimeNext == 0)
    {
        OvLog()(4).Write("CTradeSvcOvc2::SetTDate() timeNext is invalid.\n");
        rec.nTimeNext = (INT32)Calls().pfnNow();
    }
    {
        // The inner block releases m_lock before the OVS call below.
        CSingleLock lock(&m_lock, TRUE);
        // GetTDateNode takes m_lock a second time on this thread, so the lock has to be
        // re-entrant, as a critical section is.
        TDateNode* pNode = GetTDateNode(nKey);
        if (pNode == NULL)
            return FALSE;
        pNode->rec = rec;
        pNode->nLocalSwitch = rec.nTimeNext + nOffset;
    }
    if (!Calls().pfnSetTDate(m_strID, nKey, tDate, rec.nDateFlag, tLast))
    {
        OvLog()(4).Write("CTradeSvcOvc2::SetTDate() OVSSetTDate fail.\n");
        return FALSE;
    }
    return TRUE;
}

// Finds the node of a key or adds an empty one; NULL means that memory ran out. The pointer leads
// into the shared map, so the caller must hold m_lock for as long as it uses it.
TDateNode* CTradeSvcOvc2::GetTDateNode(int nKey)
{
    CSingleLock lock(&m_lock, TRUE);
    TDateNode* pNode = NULL;
    if (m_tdates.Lookup(nKey, pNode))
        return pNode;
    try
    {
        pNode = new TDateNode();
    }
    catch (...)
    {
        return NULL;
    }
    m_tdates.SetAt(nKey, pNode);
    return pNode;
}

// Hands out a copy, so the reader needs no lock afterwards and is not affected when the worker
// frees or changes the node.
BOOL CTradeSvcOvc2::CopyTDateNode(int nKey, TDateNode& node)
{
    CSingleLock lock(&m_lock, TRUE);
    TDateNode* pNode = NULL;
    if (!m_tdates.Lookup(nKey, pNode) || pNode == NULL)
        return FALSE;
    node = *pNode;
    return TRUE;
}

// Announces the next trade date for each key whose switch time has come and returns TRUE if there
// was one. A switch time of 2060 is not due at 2059 but is at 2060. The stored record is not
// changed here: the fetch that Work runs after TRUE brings the new one.
BOOL CTradeSvcOvc2::CheckNextTDate(time_t tNow)
{
    BOOL bSwitched = FALSE;
    CSingleLock lock(&m_lock, TRUE);
    POSITION pos = m_tdates.GetStartPosition();
    while (pos != NULL)
    {
        int nKey = 0;
        TDateNode* pNode = NULL;
        m_tdates.GetNextAssoc(pos, nKey, pNode);
        // A node without a date has not been filled by SetTDate yet, so it has nothing to switch
        // from.
        if (pNode == NULL || pNode->rec.nDate == 0 || (time_t)pNode->nLocalSwitch > tNow)
            continue;
        bSwitched = TRUE;
        if (!Calls().pfnSetTDate(m_strID, nKey, LocalMidnight(pNode->rec.nDateNext), pNode->rec.nDateNextFlag,
                                 LocalMidnight(pNode->rec.nDateLast)))
            OvLog()(4).Write("CTradeSvcOvc2::CheckNextTDate() OVSSetTDate fail.\n");
    }
    return bSwitched;
}
