#pragma once
// Base of the feed connections. While connected the provider owns exactly one: a push
// connection (PushConnection.h) or a pull connection (PullConnection.h). Both run a periodic
// timer and serve data pulls with a pool of four threads.
#include <afx.h>
#include <afxcoll.h>
#include <afxmt.h>
#include <time.h>

#include "base/FeedHelpers.h"
#include "base/FeedOwner.h"
#include "PeriodicThread.h"
#include "workers/WorkerPool.h"

class CHttpPull;
class CPullReply;
class CPullRequest;
class CRequestQueue;
class Parser;

// Clock of a connection: seconds since 1970 (UTC).
typedef time_t (*RTClockProc)();

class CFeedConnection : public IPeriodicOwner, public IWorkerPoolOwner
{
public:
    enum { PoolSize = 4 };

    CFeedConnection();
    ~CFeedConnection() override;

    // Timer (connection timer thread).
    int OnTimerStart() override { return 0; }
    int OnTimerTick() override = 0;
    void OnTimerEnd() override {}

    virtual int Start(CFeedOwner* owner);
    virtual int Stop() = 0;
    // A data pull on the pool's queue (unique: not when an equal one waits; urgent: ahead of
    // ordinary requests). 1/0.
    virtual int QueueRequest(LPCTSTR name, int kind, const CStringArray& params, BOOL unique,
                             BOOL urgent);
    virtual void SendRef(LPCTSTR text) = 0;
    virtual void SendRefNews(LPCTSTR text) = 0;
    virtual BOOL IsLoggedIn() = 0;
    virtual void OnLoginReply(LPCTSTR text, int code, int date, int time) = 0;
    virtual void OnAliveReply(int date, int time);
    virtual int OnPullControl(int character, const BYTE* data, int length);
    virtual void SetPullFreq(int start, int end, int period);
    virtual CString BuildUrl(const CPullRequest& request);
    virtual int PullData(CPullRequest* request, int index) = 0;

    // Removes the equal queued data pull. 1 when one was removed.
    int CancelRequests(LPCTSTR name, int kind, const CStringArray& params);
    // A pull-mode session reply of type 60..64: its first byte is the control character,
    // the rest its data. -1 for an empty reply.
    int HandlePullControl(int type, const BYTE* data, int length);

    // hhmmss of the local clock corrected by the server's offset; yyyymmdd last reported
    // (-1 before).
    int GetServerTime();
    int GetServerDate();
    // The clock the server time and the poll window read: the system clock unless one is
    // set (null restores it).
    void SetClock(RTClockProc clock) { m_pfnClock = clock ? clock : RTSystemClock; }
    time_t Now() const { return m_pfnClock(); }
    void AddActivity() { InterlockedIncrement(&m_nActivity); }
    LONG GetActivity() const { return m_nActivity; }

    // Worker pool of the data pulls.
    CRequestQueue* GetQueue(int index) override;
    int OnThreadStart(int index) override;
    int Process(CObject* request, int index) override;
    void OnThreadEnd(int index) override;

    CRequestQueue* GetDataQueue() const { return m_pDataQueue; }
    CHttpPull* GetClient(int index) const;

protected:
    // Stops the threads and frees what Start made; derived destructors call it first, so no
    // thread reaches a half-destroyed object.
    virtual void Shutdown();
    // Stores the server date and the offset of the local clock; ignored for -1 values.
    void SetServerTime(int date, int time);
    // Whether the mode's data pulls are marked for the second server's route (pull mode).
    virtual BOOL PullsViaHost2() const { return FALSE; }
    // Parser of the mode, the owner's or one of our own.
    virtual Parser* OwnerParser() = 0;
    virtual BOOL CreateMode() = 0;
    // Fetch with one of the clients into the reply.
    int Fetch(CHttpPull* client, const CString& url, CPullReply* reply, int timeoutMs);
    const CRTSettings& Settings() const;
    // Aborts the pool clients' pulls (any thread): a running one fails at once, and so does
    // every later one; Shutdown starts with it.
    void AbortPulls();
    // Stop the timer thread and the pool within the stop grace and delete them.
    void StopTimer();
    void StopPool();

    CFeedOwner* m_pOwner;
    Parser* m_pParser;
    Parser* m_pOwnParser;
    volatile LONG m_nCountdown;
    volatile LONG m_nActivity;
    volatile LONG m_nConnectFailures;
    CWorkerPool* m_pPool;
    CRequestQueue* m_pDataQueue;
    CPeriodicThread* m_pTimer;
    RTClockProc m_pfnClock;
    CHttpPull* m_clients[PoolSize];
    int m_nPoolSize;
    CString m_strCookie;
    CCriticalSection m_timeLock;
    LONGLONG m_nTimeOffset;
    int m_nServerDate;
    BOOL m_bWsa;
    BOOL m_poolCom[PoolSize];

private:
    CFeedConnection(const CFeedConnection&) = delete;
    CFeedConnection& operator=(const CFeedConnection&) = delete;
};
