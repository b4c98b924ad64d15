#pragma once
// Feed connections. While connected the provider owns exactly one: a push connection (TCP
// session to the first server, framed commands, HTTP pulls from the second server) or a pull
// connection (no socket: login, subscriptions and polls are HTTP session requests to the
// second server, whose replies carry the same frames). Both run a periodic timer and serve
// data pulls with a pool of four threads.
#include <afx.h>
#include <afxcoll.h>
#include <afxmt.h>

#include "ByteRing.h"
#include "FeedOwner.h"
#include "Workers.h"

class CFeedOwner;
class CHttpPull;
class CPullReply;
class CPullRequest;
class CRequestQueue;
class Parser;
class PushSocket;
class CFeedConnection;

// Poll decision of the pull connection: inside the window [start, end] (hhmm of the exchange
// clock) every `inside` seconds, otherwise every `outside` seconds.
class CPullScheduler
{
public:
    explicit CPullScheduler(CFeedConnection* owner = NULL, int outside = 30);

    void SetFreq(int start, int end, int period);
    // Seconds between polls at exchange time hhmm.
    int PeriodAt(int hhmm) const;
    // Whether a poll is due at exchange time hhmm and monotonic second nowSec; records the
    // poll time when it is. No poll while session requests wait.
    BOOL Decide(int hhmm, LONGLONG nowSec, int waiting);

    int m_nStart;           // hhmm, -1 without a window
    int m_nEnd;
    int m_nPeriod;          // inside the window
    LONGLONG m_nLastPoll;   // monotonic seconds; -1 before the first poll
    int m_nOutside;
    CFeedConnection* m_pOwner;
};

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
    // Parser of the mode, the owner's or one of our own.
    virtual Parser* OwnerParser() = 0;
    virtual BOOL CreateMode() = 0;
    // Fetch with one of the clients into the reply.
    int Fetch(CHttpPull* client, const CString& url, CPullReply* reply, int timeoutMs);
    const CRTSettings& Settings() const;

    CFeedOwner* m_pOwner;
    Parser* m_pParser;
    Parser* m_pOwnParser;
    volatile LONG m_nCountdown;
    volatile LONG m_nActivity;
    volatile LONG m_nConnectFailures;
    CWorkerPool* m_pPool;
    CRequestQueue* m_pDataQueue;
    CPeriodicWorker* m_pTimer;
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

class CPushConnection : public CFeedConnection
{
public:
    CPushConnection();
    ~CPushConnection() override;

    int Start(CFeedOwner* owner) override;
    int Stop() override;
    int OnTimerTick() override;
    void SendRef(LPCTSTR text) override;
    void SendRefNews(LPCTSTR text) override;
    BOOL IsLoggedIn() override;
    void OnLoginReply(LPCTSTR text, int code, int date, int time) override;
    int PullData(CPullRequest* request, int index) override;

    PushSocket* GetSocket() const { return m_pSocket; }
    LONG GetConnectFailures() const { return m_nConnectFailures; }
    LONG GetCountdown() const { return m_nCountdown; }

    // The tick counter shared by every push connection of the process (0..9).
    static LONG AdvanceTickCounter();

protected:
    void Shutdown() override;
    Parser* OwnerParser() override;
    BOOL CreateMode() override;

    PushSocket* m_pSocket;
};

class CPullConnection : public CFeedConnection
{
public:
    enum { PollRingSize = 1310720, ScanWindow = 65536, SessionTimeoutMs = 15000 };

    CPullConnection();
    ~CPullConnection() override;

    int Start(CFeedOwner* owner) override;
    int Stop() override;
    int OnTimerTick() override;
    void SendRef(LPCTSTR text) override;
    void SendRefNews(LPCTSTR text) override;
    BOOL IsLoggedIn() override { return m_bPullLoggedIn != 0; }
    void OnLoginReply(LPCTSTR text, int code, int date, int time) override;
    int OnPullControl(int character, const BYTE* data, int length) override;
    void SetPullFreq(int start, int end, int period) override;
    int PullData(CPullRequest* request, int index) override;

    // Login with the cookie's third ':' field (kind 60, sent at once). 1 when the reply
    // handler accepted it.
    int Login();
    // Sends a session request at once; the parser's result, or -1 when the fetch failed.
    int SendSession(CPullRequest* request);
    // Queues a session request (kinds 61..64) with the session parameters and extra text.
    int QueueSession(int kind, LPCTSTR text);
    // A failed fetch: the fourth in a row while logged in ends the session (status 101).
    void PullFailed();

    BOOL IsLoginDone() const { return m_bLoginDone != 0; }
    BOOL IsPollAllowed() const { return m_bPollAllowed != 0; }
    LONG GetPullFailures() const { return m_nPullFailures; }
    CString GetSessionA();
    CString GetSessionB();
    CPullScheduler& GetScheduler() { return m_scheduler; }
    CRequestQueue* GetSessionQueue() const { return m_pSessionQueue; }

protected:
    void Shutdown() override;
    Parser* OwnerParser() override;
    BOOL CreateMode() override;
    // Appends poll data to the ring and hands every complete frame to the receiver.
    void TakePollData(const BYTE* data, int length);
    // "yyyymmddhhmmss": 1 when it was a valid server time.
    int TakeServerStamp(const char* stamp, int length);
    CString LogUrl(const CPullRequest& request);

    class CSessionOwner : public IQueueWorkerOwner
    {
    public:
        explicit CSessionOwner(CPullConnection* c) : m_pConn(c), m_bCom(FALSE) {}
        CRequestQueue* GetQueue() override;
        int OnThreadStart() override;
        int Process(CObject* request) override;
        void OnThreadEnd() override;
        CPullConnection* m_pConn;
        BOOL m_bCom;
    };

    CSessionOwner m_sessionOwner;
    volatile LONG m_bLoginDone;
    volatile LONG m_bPollAllowed;
    CPullScheduler m_scheduler;
    CString m_strSessionB;
    CString m_strSessionA;
    CByteRing m_pollRing;
    CCriticalSection m_ringLock;
    CCriticalSection m_schedulerLock;
    CCriticalSection m_sessionLock;     // one session fetch at a time; guards the session texts
    volatile LONG m_nPullFailures;
    volatile LONG m_bPullLoggedIn;
    CHttpPull* m_pSessionClient;
    CQueueWorker* m_pSessionWorker;
    CRequestQueue* m_pSessionQueue;
    BYTE* m_pScan;                      // scan window of the poll ring
};
