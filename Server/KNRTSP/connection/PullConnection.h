#pragma once
// Pull-mode feed connection: no socket; login, subscriptions and polls are HTTP session
// requests to the second server, whose replies carry the same frames.
#include <afxmt.h>

#include "bytes/ByteRing.h"
#include "connection/FeedConnection.h"
#include "connection/PullScheduler.h"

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
    BOOL PullsViaHost2() const override { return TRUE; }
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
