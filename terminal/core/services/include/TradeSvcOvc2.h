#pragma once
// CTradeSvcOvc2: one trade service of the trading manager: its id, name and trade id, its
// trading-service object and, while the user is logged in, a worker that keeps the service's
// accounts, trading dates and holdings in the login service.
#include <afxmt.h>
#include <afxtempl.h>
#include <afxwin.h>
#include <time.h>

#include <string>
#include <utility>
#include <vector>

#include <KRProxy2.h>

class CMgrKR;
class CHoldingHanlder;

// A market's trading dates as kept by the service: the trading layer's record and the switch
// time by the local clock.
struct TDateNode
{
    KRP_TDATE rec;
    INT32 nLocalSwitch;
};
static_assert(sizeof(TDateNode) == 28, "a trading-date node is 28 bytes");

// The calls the worker makes of the login service and the clock: the login service's in the
// program; tests give recording ones.
struct TradeDataCalls
{
    int (*pfnClearTSAccount)(const char* pszTSID);
    // nKind, then the texts at 516, 4 and 260 of the account record (772 bytes).
    int (*pfnAddTSAccount)(const char* pszTSID, const BYTE* pRecord);
    int (*pfnSetTSStatus)(const char* pszTSID, int nStatus);
    // The date and last date as local midnights (seconds since 1970).
    int (*pfnSetTDate)(const char* pszTSID, int nKey, INT32 tDate, INT32 nFlag, INT32 tLast);
    int (*pfnSetAccountHolding)(const char* pszTSID, const char* pszAccID, int nKind, const char* pszHolding);
    // The local clock (seconds since 1970).
    time_t (*pfnNow)();
};

class CTradeSvcOvc2
{
public:
    CTradeSvcOvc2(CString strID, CString strName);
    virtual ~CTradeSvcOvc2();

    const CString& GetID() const { return m_strID; }
    const CString& GetName() const { return m_strName; }
    const CString& GetTradeID() const { return m_strTradeID; }
    void SetTradeID(LPCTSTR pszTradeID) { m_strTradeID = pszTradeID != NULL ? pszTradeID : ""; }
    // The trade menu's commands of the service.
    void SetMenuCommands(UINT nLogin, UINT nLogout)
    {
        m_nLoginCommand = nLogin;
        m_nLogoutCommand = nLogout;
    }
    UINT GetLoginCommand() const { return m_nLoginCommand; }
    UINT GetLogoutCommand() const { return m_nLogoutCommand; }

    // Not add-referenced; the caller takes its own reference for work that may outlive the service.
    ITSObject* GetTSObject() const { return m_pTS; }
    // Holds the object (a reference of its own); null lets it go.
    void SetTSObject(ITSObject* pTS);
    // The trading object of the service; TRUE when it is held.
    BOOL InitTSObject(CMgrKR* pMgr, int nMode);

    // Logged in: the accounts, trading dates and holdings are kept; logged out: no longer.
    void StateChanged(CMgrKR* pMgr, int nIndex, BOOL bLoggedIn);
    BOOL StartProcTradeData();
    void StopProcTradeData();
    BOOL StartThread();
    // Stops the worker: signals it, cancels its pending request and waits for it to end; then
    // frees the handlers, the trading dates and the date requests.
    void StopThread();
    BOOL IsWorking() const { return m_pThread != NULL; }

    BOOL UpdateTDate(int* pAccountKind, HANDLE hStop, int* pRunning);
    BOOL SetTDate(int nKey, const KRP_TDATE* pRecord, int nOffset);
    BOOL CheckNextTDate(time_t tNow);
    // The node of a market key, created zeroed when missing; null when it cannot be.
    TDateNode* GetTDateNode(int nKey);
    // A copy of a market's node; FALSE when there is none.
    BOOL CopyTDateNode(int nKey, TDateNode& node);

    // Ask the worker for its holdings or trading dates now.
    void WakeHoldings() { m_evHoldings.SetEvent(); }
    void WakeTradeDate() { m_evTDate.SetEvent(); }

    // The calls the worker makes; null restores the program's.
    static void SetCalls(const TradeDataCalls* pCalls);
    static const TradeDataCalls& Calls();

    // Runs a request of the worker: calls it, waits for its answer or the stop event up to the
    // request wait; a stop or no answer cancels it (a stop also clears *pRunning). The result
    // (a counted reference) when answered; the texts (with pszPrefix) are the caller's.
    static BOOL RunRequest(ITSRequest* pRequest, HANDLE hStop, int* pRunning, LPCSTR pszPrefix, ITSResult** ppResult);

private:
    CTradeSvcOvc2(const CTradeSvcOvc2&) = delete;
    CTradeSvcOvc2& operator=(const CTradeSvcOvc2&) = delete;

    static UINT WorkerProc(LPVOID pParam);
    void Work();
    BOOL UpdateAllTDates(int* pRunning);
    BOOL UpdateAllHoldings(int* pRunning);
    void FreeTradeData();

    CString m_strID;
    CString m_strName;
    CString m_strTradeID;
    UINT m_nLoginCommand = 0;
    UINT m_nLogoutCommand = 0;
    ITSObject* m_pTS = NULL;
    CCriticalSection m_lock;
    CMap<int, int, TDateNode*, TDateNode*> m_tdates;
    CArray<int*, int*> m_dateRequests;
    CArray<CHoldingHanlder*, CHoldingHanlder*> m_handlers;
    CEvent m_evHoldings;
    CEvent m_evTDate;
    CEvent m_evStop;
    CWinThread* m_pThread = NULL;
    time_t m_tNextHoldings = 0;
    time_t m_tNextTDate = 0;
};
