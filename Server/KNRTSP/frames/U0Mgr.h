#pragma once
// Frame receiver: checks each received frame, keeps the counters and the per-minute
// statistics, and queues good frames for its single decoder thread, which hands the decoded
// messages to the provider in arrival order. Frames are handed over in batches: the frames of
// a scanned block in one batch, counted and queued once at the block's end; a frame received
// on its own is copied into the last queued batch while the decoder is busy. The decoder
// takes everything queued at each wake-up. The backlog is bounded by the settings' marks
// through WaitForRoom, which the push socket calls before each read.
#include <afx.h>
#include <time.h>

#include "frames/FrameProtocol.h"
#include "frames/FrameStats.h"
#include "workers/QueueWorker.h"
#include "workers/RequestQueue.h"

class CFeedOwner;

class CFrameBatch;

class U0Mgr : public CFrameSink, public IQueueWorkerOwner
{
public:
    explicit U0Mgr(CFeedOwner* owner);
    ~U0Mgr() override;      // stops the decoder; queued frames are dropped

    // Starts the decoder worker; the backlog is bounded from here on, also before the
    // worker's thread has run. 1/0.
    int Start();
    void Stop();

    // A complete frame (checksum byte + payload), from the socket thread or a pull worker.
    int Receive(const BYTE* block, int length) override;
    // The frames of one block share the arrival time taken at its start.
    void BeginBlock() override;
    void EndBlock() override;
    // The frames of a block: checked one by one, counted and queued for the decoder once, at
    // the block's end, good frames that follow one another copied together.
    void ReceiveFrames(const BYTE* data, const RTFrameSpan* spans, int count) override;
    // A frame received at now: counted and queued at once (inside a block of the same time,
    // with the block).
    int ReceiveAt(const BYTE* block, int length, time_t now);
    // While the decoder runs and the backlog has reached a high mark: waits until it is at or
    // below both low marks (1) or stopEvent is signalled (0).
    int WaitForRoom(HANDLE stopEvent) override;
    // The socket thread has stopped reading at a high mark and waits in WaitForRoom.
    BOOL IsWaitingForRoom() const { return m_bRoomWaited != 0; }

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
    int PendingBytes() const { return (int)m_nPendingBytes; }
    // Largest backlog in frames since the start.
    int PeakPendingFrames() const { return (int)m_nPeakPending; }
    // Largest backlog in frame bytes since the start.
    int PeakPendingBytes() const { return (int)m_nPeakPendingBytes; }
    // Waits until every queued frame is decoded. 1, or 0 on time-out.
    int WaitIdle(DWORD timeoutMs) const;

    // Reads the message of one block and calls the owner. Never reads past length.
    static void Decode(CFeedOwner* owner, const BYTE* block, int length);

    // Decoder worker.
    CRequestQueue* GetQueue() override { return &m_queue; }
    int OnThreadStart() override;
    int Process(CObject* request) override;
    void OnThreadEnd() override;
    BOOL TakesBatches() override { return TRUE; }

private:
    BOOL OverHighMark() const;
    BOOL UnderLowMarks() const;
    void AddPending(int frames, int bytes);

    CFeedOwner* m_pOwner;
    int m_nHighFrames, m_nLowFrames, m_nHighBytes, m_nLowBytes;
    HANDLE m_hRoom;                 // auto-reset: the backlog fell to the low marks
    volatile LONG m_bRoomWaited;    // the socket waits for m_hRoom
    volatile LONG m_bDecoding;      // from Start to the end of the decoder thread
    volatile LONG m_nPendingBytes;
    volatile LONG m_nPeakPending;
    volatile LONG m_nPeakPendingBytes;
    CQueueWorker m_worker;
    CRequestQueue m_queue;
    FrameStats m_stats;
    mutable CRITICAL_SECTION m_csStats;
    volatile LONG m_nBytesReceived;
    volatile LONG m_nGoodFrames;
    volatile LONG m_nBadFrames;
    volatile time_t m_lastFrameTime;
    time_t m_blockTime;    // arrival time of the block being scanned (receiving thread only)
    int m_nBlockDepth;
    int m_nBlockFrames;    // tallies of the block, added once at its end
    int m_nBlockGood;
    int m_nBlockBytes;     // of good frames
    int m_nBlockReceived;  // of all frames, with their start and end bytes
    CFrameBatch* m_pBlockBatch;   // good frames of the block, queued at once at its end
    // Storage of decoded batches for the next blocks (taken by the receiving thread, given
    // back by the decoder).
    enum { SpareBatches = 4 };
    CFrameBatch* volatile m_spares[SpareBatches];
    CFrameBatch* TakeSpareBatch();
    void KeepSpareStorage(CFrameBatch& decoded);
    void AddRunToBlock(const BYTE* data, const RTFrameSpan* spans, int count);
    // Queues the block's batch and adds its tallies to the backlog, counters and statistics.
    void FlushBlock();
    volatile LONG m_nPending;
};
