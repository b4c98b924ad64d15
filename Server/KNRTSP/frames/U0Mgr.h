#pragma once
// Frame receiver: checks each received frame, keeps the counters and the per-minute
// statistics, and queues good frames for its single decoder thread, which hands the decoded
// messages to the provider in arrival order.
#include <afx.h>
#include <time.h>

#include <deque>

#include "frames/FrameProtocol.h"
#include "workers/RequestQueue.h"
#include "workers/QueueWorker.h"

class CFeedOwner;
struct RTFrameSummary;

// Per-minute frame statistics: buckets most recent first (at most 10), then the totals.
class FrameStats
{
public:
    enum { MaxBuckets = 10 };
    struct Bucket
    {
        time_t time;        // first frame of the minute
        int good;
        int bytes;
        int bad;
    };

    FrameStats();
    void AddGood(time_t now, int bytes);
    void AddBad(time_t now);
    void Reset();
    // 0 when no bucket exists yet.
    int Fill(RTFrameSummary& out) const;
    int BucketCount() const { return (int)m_buckets.size(); }

    std::deque<Bucket> m_buckets;
    time_t m_firstTime;
    time_t m_lastTime;
    int m_bytes;
    int m_good;
    int m_bad;

private:
    Bucket& Head(time_t now);
};

// A good frame waiting for the decoder: owned copy of checksum byte + payload.
class CFrameCopy : public CObject
{
public:
    CFrameCopy(const BYTE* block, int length);
    ~CFrameCopy() override;
    const BYTE* Data() const { return m_pData; }
    int Length() const { return m_nLength; }

private:
    BYTE* m_pData;
    int m_nLength;
};

class U0Mgr : public CFrameSink, public IQueueWorkerOwner
{
public:
    explicit U0Mgr(CFeedOwner* owner);
    ~U0Mgr() override;      // stops the decoder; queued frames are dropped

    // Starts the decoder worker. 1/0.
    int Start();
    void Stop();

    // A complete frame (checksum byte + payload), from the socket thread or a pull worker.
    int Receive(const BYTE* block, int length) override;
    int ReceiveAt(const BYTE* block, int length, time_t now);

    // The 180-byte summary in a CoTaskMemAlloc block (the caller frees). 0 when no bucket
    // exists yet.
    int GetSummary(BYTE** record) const;
    int GetSummary(RTFrameSummary& out) const;
    void ResetStats();

    int GetBytesReceived() const { return (int)m_nBytesReceived; }
    int GetGoodFrames() const { return (int)m_nGoodFrames; }
    int GetBadFrames() const { return (int)m_nBadFrames; }
    time_t GetLastFrameTime() const { return m_lastFrameTime; }
    // Frames queued or being decoded.
    int PendingFrames() const { return (int)m_nPending; }
    // Waits until every queued frame is decoded. 1, or 0 on time-out.
    int WaitIdle(DWORD timeoutMs) const;

    // Reads the message of one block and calls the owner. Never reads past length.
    static void Decode(CFeedOwner* owner, const BYTE* block, int length);

    // Decoder worker.
    CRequestQueue* GetQueue() override { return &m_queue; }
    int OnThreadStart() override;
    int Process(CObject* request) override;
    void OnThreadEnd() override;

private:
    CFeedOwner* m_pOwner;
    CQueueWorker m_worker;
    CRequestQueue m_queue;
    FrameStats m_stats;
    mutable CRITICAL_SECTION m_csStats;
    volatile LONG m_nBytesReceived;
    volatile LONG m_nGoodFrames;
    volatile LONG m_nBadFrames;
    volatile time_t m_lastFrameTime;
    volatile LONG m_nPending;
};
