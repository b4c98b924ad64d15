/*
 * Checks received frames, counts them and passes the good ones in batches to one decoder thread,
 * which turns them into calls on the owner. Between BeginBlock and EndBlock, ReceiveFrames gathers
 * good frames and tallies, and FlushBlock publishes them: pending counts, counters, statistics,
 * then the batch. Process decodes a batch on the worker, lowers the pending counts and may signal
 * m_hRoom, on which WaitForRoom sleeps. The block fields have no lock, so calls that use them must
 * not overlap; the pending counts change through interlocked calls and m_stats is guarded by
 * m_csStats.
 */
#include "frames/U0Mgr.h"

#include <objbase.h>
#include <string.h>

#include <deque>

#include "base/FeedHelpers.h"
#include "base/FeedOwner.h"
#include "base/StageClock.h"
#include "bytes/ByteBuffer.h"
#include "bytes/PackedText.h"
#include "frames/FrameBatch.h"
#include "RTProxy.h"

// ---------------------------------------------------------------------------------------
// U0Mgr

U0Mgr::U0Mgr(CFeedOwner* owner)
    : m_pOwner(owner), m_nHighFrames(0), m_nLowFrames(0), m_nHighBytes(0), m_nLowBytes(0),
      m_hRoom(CreateEvent(NULL, FALSE, FALSE, NULL)), m_bRoomWaited(0), m_bDecoding(0),
      m_nPendingBytes(0), m_nPeakPending(0), m_nPeakPendingBytes(0), m_worker(this),
      m_nBytesReceived(0), m_nGoodFrames(0), m_nBadFrames(0), m_lastFrameTime(0),
      m_blockTime(0), m_nBlockDepth(0), m_nBlockFrames(0), m_nBlockGood(0), m_nBlockBytes(0),
      m_nBlockReceived(0), m_pBlockBatch(NULL), m_nPending(0)
{
    InitializeCriticalSection(&m_csStats);
    for (int i = 0; i < SpareBatches; ++i)
        m_spares[i] = NULL;
    // Without an owner the default settings supply the marks and the stop grace.
    const CRTSettings defaults;
    const CRTSettings& settings = owner ? owner->GetSettings() : defaults;
    m_worker.SetStopGrace(settings.nStopGraceMs);
    // A mark of 0 or less turns the bound off; a low mark never exceeds its high mark.
    m_nHighFrames = settings.nBacklogHighFrames;
    m_nHighBytes = settings.nBacklogHighBytes;
    // With high 1000 and low 1500 the low mark becomes 1000. Otherwise a backlog of 1200 would be
    // over the high mark and under the low one at once, and WaitForRoom would never hold the
    // socket back.
    m_nLowFrames = settings.nBacklogLowFrames < m_nHighFrames ? settings.nBacklogLowFrames : m_nHighFrames;
    m_nLowBytes = settings.nBacklogLowBytes < m_nHighBytes ? settings.nBacklogLowBytes : m_nHighBytes;
}

U0Mgr::~U0Mgr()
{
    // The worker goes first, because Process uses the queue, the spares and the event that are
    // released below.
    m_worker.Stop();
    m_queue.Clear();
    // Not null only when a block was begun and its frames were never flushed.
    delete m_pBlockBatch;
    for (int i = 0; i < SpareBatches; ++i)
        delete m_spares[i];
    if (m_hRoom)
        CloseHandle(m_hRoom);
    DeleteCriticalSection(&m_csStats);
}

int U0Mgr::Start()
{
    // Set before the thread runs: a socket reading at once still stops at the high mark.
    InterlockedExchange(&m_bDecoding, 1);
    if (m_worker.Start())
        return 1;
    // With no decoder to lower the backlog, a flag left at 1 could keep WaitForRoom waiting for
    // room that never comes.
    InterlockedExchange(&m_bDecoding, 0);
    return 0;
}

void U0Mgr::Stop()
{
    m_worker.Stop();
}

int U0Mgr::Receive(const BYTE* block, int length)
{
    // Inside a block the frame joins the block's tallies and batch. An unusable block or length
    // becomes an empty frame, which ReceiveFrames counts as bad.
    if (m_nBlockDepth > 0) {
        if (length < 0 || (!block && length > 0))
            length = 0;
        RTFrameSpan span = { 0, length };
        ReceiveFrames(block, &span, 1);
        return 1;
    }
    return ReceiveAt(block, length, time(NULL));
}

void U0Mgr::BeginBlock()
{
    // Calls nest: only the outermost one takes the time, and only its matching EndBlock flushes.
    if (m_nBlockDepth++ == 0) {
        RT_STAGE_START(Clock);
        m_blockTime = time(NULL);
        RT_STAGE_STOP(Clock);
    }
}

void U0Mgr::EndBlock()
{
    if (m_nBlockDepth > 0 && --m_nBlockDepth == 0)
        FlushBlock();
}

void U0Mgr::ReceiveFrames(const BYTE* data, const RTFrameSpan* spans, int count)
{
    if (count <= 0)
        return;
    // Outside a block the call opens one of its own. The nested call then finds depth 1, so this
    // recurses just once.
    if (m_nBlockDepth == 0) {
        BeginBlock();
        ReceiveFrames(data, spans, count);
        EndBlock();
        return;
    }
    // Tallies of these frames; a run of good frames that follow one another is copied at once.
    int good = 0, goodBytes = 0, bytes = 0;
    int run = -1;       // first span of the open run
    for (int i = 0; i < count; ++i) {
        const RTFrameSpan& span = spans[i];
        // The 2 are the start and end bytes around each frame, which span.length leaves out.
        bytes += span.length + 2;
        RT_STAGE_START(Checksum);
        const BYTE* block = data + span.offset;
        // The first byte holds the checksum of the bytes after it. The length test comes first, so
        // an empty frame is bad without a byte being read.
        BOOL ok = span.length > 0 && RTFrameChecksum(block + 1, span.length - 1) == block[0];
        RT_STAGE_STOP(Checksum);
        // The next frame of a run must start right behind the end byte and start byte that
        // separate it from the last one: after offset 1 and length 10 that is offset 13. With any
        // other offset the open run is stored and this frame starts a new one.
        if (ok && run >= 0 && span.offset != spans[i - 1].offset + spans[i - 1].length + 2) {
            AddRunToBlock(data, spans + run, i - run);
            run = -1;
        }
        if (!ok) {
            if (run >= 0)
                AddRunToBlock(data, spans + run, i - run);
            run = -1;
            continue;
        }
        ++good;
        goodBytes += span.length;
        if (run < 0)
            run = i;
    }
    // A run that reaches the last span has met nothing to close it in the loop.
    if (run >= 0)
        AddRunToBlock(data, spans + run, count - run);
    m_nBlockFrames += count;
    m_nBlockGood += good;
    m_nBlockBytes += goodBytes;
    m_nBlockReceived += bytes;
}

void U0Mgr::AddRunToBlock(const BYTE* data, const RTFrameSpan* spans, int count)
{
    // The batch is made for the first good run only, so a block of nothing but bad frames reaches
    // FlushBlock with a null batch.
    if (!m_pBlockBatch) {
        RT_STAGE_START(Alloc);
        m_pBlockBatch = TakeSpareBatch();
        if (!m_pBlockBatch)
            m_pBlockBatch = new CFrameBatch;
        RT_STAGE_STOP(Alloc);
    }
    RT_STAGE_START(Copy);
    m_pBlockBatch->AddRun(data, spans, count);
    RT_STAGE_STOP(Copy);
}

CFrameBatch* U0Mgr::TakeSpareBatch()
{
    for (int i = 0; i < SpareBatches; ++i) {
        if (m_spares[i]) {
            // The plain read above only skips empty slots; the exchange decides who owns the
            // batch, since the decoder fills these slots from its own thread.
            PVOID taken = InterlockedExchangePointer((PVOID volatile*)&m_spares[i], NULL);
            if (taken)
                return (CFrameBatch*)taken;
        }
    }
    return NULL;
}

// Moves the storage of a decoded batch into a new object in a free slot, while the batch object
// stays with the caller. Process calls this after its last use of the batch. With all four slots
// taken nothing is kept.
void U0Mgr::KeepSpareStorage(CFrameBatch& decoded)
{
    if (decoded.Capacity() == 0)
        return;
    for (int i = 0; i < SpareBatches; ++i) {
        if (m_spares[i])
            continue;
        CFrameBatch* spare = new CFrameBatch;
        spare->TakeStorage(decoded);
        // Stores the spare only if the slot is still empty. If it was filled in the meantime the
        // spare is deleted, not tried on another slot.
        if (!InterlockedCompareExchangePointer((PVOID volatile*)&m_spares[i], spare, NULL))
            return;
        delete spare;
        return;
    }
}

void U0Mgr::FlushBlock()
{
    // ReceiveAt can flush in the middle of a block. The tallies are then 0, and the flush at the
    // block's end returns here unless more frames came in.
    if (m_nBlockFrames == 0)
        return;
    CFrameBatch* batch = m_pBlockBatch;
    m_pBlockBatch = NULL;
    int frames = batch ? batch->Frames() : 0;
    int bytes = batch ? batch->Bytes() : 0;
    {
        // The backlog grows before the counters: a reader that sees the frames counted finds
        // them pending until they are decoded.
        RT_STAGE_START(Counters);
        if (batch)
            AddPending(frames, bytes);
        InterlockedExchangeAdd(&m_nBytesReceived, (LONG)m_nBlockReceived);
        if (m_nBlockGood)
            InterlockedExchangeAdd(&m_nGoodFrames, (LONG)m_nBlockGood);
        if (m_nBlockFrames > m_nBlockGood)
            InterlockedExchangeAdd(&m_nBadFrames, (LONG)(m_nBlockFrames - m_nBlockGood));
        m_lastFrameTime = m_blockTime;
        RT_STAGE_STOP(Counters);
    }
    {
        RT_STAGE_START(Stats);
        EnterCriticalSection(&m_csStats);
        m_stats.AddBlock(m_blockTime, m_nBlockFrames, m_nBlockGood, m_nBlockBytes);
        LeaveCriticalSection(&m_csStats);
        m_nBlockFrames = m_nBlockGood = m_nBlockBytes = m_nBlockReceived = 0;
        RT_STAGE_STOP(Stats);
    }
    if (batch) {
        RT_STAGE_START(Queue);
        // Queued last, and not touched afterwards, because the worker may decode it at once. The
        // pending counts already include it, so the subtraction in Process cannot come before the
        // addition.
        m_queue.Append(batch);
        RT_STAGE_STOP(Queue);
    }
}

void U0Mgr::AddPending(int frames, int bytes)
{
    // InterlockedExchangeAdd returns the old value, so the addend is added again to get the new
    // total: with 40 pending and 8 more it returns 40 and pending is 48.
    LONG pending = InterlockedExchangeAdd(&m_nPending, (LONG)frames) + frames;
    LONG pendingBytes = InterlockedExchangeAdd(&m_nPendingBytes, (LONG)bytes) + bytes;
    // The peaks are raised by the receiving thread only.
    if (pending > m_nPeakPending)
        m_nPeakPending = pending;
    if (pendingBytes > m_nPeakPendingBytes)
        m_nPeakPendingBytes = pendingBytes;
}

int U0Mgr::ReceiveAt(const BYTE* block, int length, time_t now)
{
    if (length < 0 || (!block && length > 0))
        length = 0;
    if (m_nBlockDepth > 0) {
        // A frame with the block's own time can share its tallies. One with another time may
        // belong to a different minute bucket, so it is counted on its own below.
        if (now == m_blockTime) {
            RTFrameSpan span = { 0, length };
            ReceiveFrames(block, &span, 1);
            return 1;
        }
        FlushBlock();   // the block's frames stay ahead of this one
    }
    InterlockedExchangeAdd(&m_nBytesReceived, (LONG)length + 2);
    m_lastFrameTime = now;
    BOOL good = length > 0 && RTFrameChecksum(block + 1, length - 1) == block[0];
    EnterCriticalSection(&m_csStats);
    m_stats.AddBlock(now, 1, good ? 1 : 0, good ? length : 0);
    LeaveCriticalSection(&m_csStats);

    if (!good) {
        InterlockedIncrement(&m_nBadFrames);
        return 1;
    }
    InterlockedIncrement(&m_nGoodFrames);
    // Raised before the frame is queued, as in FlushBlock, so the decoder cannot subtract a frame
    // that was not yet added.
    AddPending(1, length);
    // Into the last batch still queued, or a new one.
    int stored = m_queue.AppendMerged(
        [&](CObject* last) -> BOOL {
            CFrameBatch* batch = dynamic_cast<CFrameBatch*>(last);
            return batch && batch->Add(block, length);
        },
        [&]() -> CObject* {
            CFrameBatch* batch = new CFrameBatch;
            batch->Add(block, length);
            return batch;
        });
    // A frame that was not queued never reaches Process, so its share is taken back here;
    // otherwise WaitIdle would never see 0.
    if (!stored) {
        InterlockedDecrement(&m_nPending);
        InterlockedExchangeAdd(&m_nPendingBytes, -(LONG)length);
    }
    return 1;
}

BOOL U0Mgr::OverHighMark() const
{
    // Reaching either mark is enough, and a mark of 0 or less is ignored.
    return (m_nHighFrames > 0 && m_nPending >= m_nHighFrames) ||
           (m_nHighBytes > 0 && m_nPendingBytes >= m_nHighBytes);
}

BOOL U0Mgr::UnderLowMarks() const
{
    // Both counts must be down, and a bound that is off counts as met. With a high mark of 1000
    // and a low mark of 400 frames, reading stops at 1000 and goes on at 400, not at 999, which
    // keeps the socket from stopping and starting at every batch.
    return (m_nHighFrames <= 0 || m_nPending <= m_nLowFrames) &&
           (m_nHighBytes <= 0 || m_nPendingBytes <= m_nLowBytes);
}

int U0Mgr::WaitForRoom(HANDLE stopEvent)
{
    if (!m_bDecoding || !OverHighMark() || !m_hRoom)
        return 1;
    HANDLE handles[2] = { m_hRoom, stopEvent };
    int result = 1;
    for (;;) {
        // The flag is set before the marks are tested, while Process lowers the counts before it
        // reads the flag. So either this test sees the low backlog or Process sees the flag and
        // signals; in the opposite order a wake-up could be lost. It is set again in each round
        // because Process clears it when it signals, and a signal left from an earlier wait costs
        // just one more round.
        InterlockedExchange(&m_bRoomWaited, 1);
        if (!m_bDecoding || UnderLowMarks())
            break;
        DWORD wait = WaitForMultipleObjects(stopEvent ? 2 : 1, handles, FALSE, INFINITE);
        // Either stopEvent or a failed wait ends up here. A signal on m_hRoom goes round again to
        // test the marks.
        if (wait != WAIT_OBJECT_0) {
            result = 0;
            break;
        }
    }
    InterlockedExchange(&m_bRoomWaited, 0);
    return result;
}

int U0Mgr::GetSummary(RTFrameSummary& out) const
{
    EnterCriticalSection(&m_csStats);
    int result = m_stats.Fill(out);
    LeaveCriticalSection(&m_csStats);
    return result;
}

int U0Mgr::GetSummary(BYTE** record) const
{
    if (!record)
        return 0;
    *record = NULL;
    // The local copy keeps the lock out of the allocation below, and nothing is allocated when
    // there is no bucket. On every failure *record stays null.
    RTFrameSummary summary;
    if (!GetSummary(summary))
        return 0;
    BYTE* block = (BYTE*)CoTaskMemAlloc(sizeof(RTFrameSummary));
    if (!block)
        return 0;
    memcpy(block, &summary, sizeof(summary));
    *record = block;
    return 1;
}

void U0Mgr::ResetStats()
{
    EnterCriticalSection(&m_csStats);
    m_stats.Reset();
    LeaveCriticalSection(&m_csStats);
}

int U0Mgr::WaitIdle(DWORD timeoutMs) const
{
    DWORD begin = GetTickCount();
    // Exchanging 0 for 0 changes nothing and serves as an atomic read. Process lowers the count
    // after its calls to the owner, so at 0 those calls have returned.
    while (InterlockedCompareExchange(const_cast<LONG*>(&m_nPending), 0, 0) > 0) {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it gives 32 ms.
        if (GetTickCount() - begin >= timeoutMs)
            return 0;
        Sleep(5);
    }
    return 1;
}

int U0Mgr::OnThreadStart()
{
    InterlockedExchange(&m_bDecoding, 1);
    return 0;
}

void U0Mgr::OnThreadEnd()
{
    // Frames left behind are not decoded any more; a socket waiting for room goes on.
    InterlockedExchange(&m_bDecoding, 0);
    std::deque<CObject*> left;
    m_queue.TakeAll(left);
    for (CObject* request : left) {
        CFrameBatch* batch = dynamic_cast<CFrameBatch*>(request);
        if (batch) {
            // Dropped batches leave the backlog too, so that WaitIdle can still reach 0.
            InterlockedExchangeAdd(&m_nPendingBytes, -(LONG)batch->Bytes());
            InterlockedExchangeAdd(&m_nPending, -(LONG)batch->Frames());
        }
        delete request;
    }
    // Signalled after m_bDecoding is cleared, so a woken WaitForRoom finds no decoder running and
    // returns 1 whatever the marks say.
    if (m_hRoom)
        SetEvent(m_hRoom);
}

int U0Mgr::Process(CObject* request)
{
    CFrameBatch* batch = dynamic_cast<CFrameBatch*>(request);
    if (!batch)
        return 0;
    const int frames = batch->Frames();
    for (int i = 0; i < frames; ++i) {
        int length = 0;
        const BYTE* block = batch->Frame(i, length);
        // Caught frame by frame, so an exception costs one message and not the rest of the batch.
        // MFC exceptions are thrown as pointers and are released with Delete.
        try {
            Decode(m_pOwner, block, length);
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
    }
    // The backlog counts drop once a batch, not once a frame: the socket thread reads them.
    InterlockedExchangeAdd(&m_nPendingBytes, -(LONG)batch->Bytes());
    // Frames go down after bytes: WaitIdle watches the frames, and once they are 0 the bytes of
    // this batch are gone as well.
    InterlockedExchangeAdd(&m_nPending, -(LONG)batch->Frames());
    KeepSpareStorage(*batch);
    // One signal for a socket waiting for room, once both counts are down to the low marks.
    if (m_bRoomWaited && UnderLowMarks() && InterlockedExchange(&m_bRoomWaited, 0) == 1 &&
        m_hRoom)
        SetEvent(m_hRoom);
    return 0;
}

// Value of n digits at p; -1 when any of them is not a digit.
static int DigitField(const BYTE* p, int n)
{
    // "0042" gives 42 and "00 2" gives -1. The caller makes sure that n bytes exist; the longest
    // field read here has 8 digits, which fits an int.
    int value = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9')
            return -1;
        value = value * 10 + (p[i] - '0');
    }
    return value;
}

// Index of the first NUL in block[from..to] that lies inside the block; -1 when none.
static int FindNul(const BYTE* block, int length, int from, int to)
{
    // Both limits matter: to is the last index allowed, and a short block ends the search earlier.
    for (int i = from; i <= to && i < length; ++i) {
        if (block[i] == 0)
            return i;
    }
    return -1;
}

void U0Mgr::Decode(CFeedOwner* owner, const BYTE* block, int length)
{
    if (!owner || !block || length <= 0)
        return;
    // Comes before the length test, so a block too short to hold a type still counts as activity.
    owner->AddActivity();
    if (length < 3)
        return;
    // The type is the two digits after the checksum byte. Anything but digits gives -1, which
    // falls to the default case and is ignored.
    int type = DigitField(block + 1, 2);
    switch (type) {
    case 1: case 2: case 3: case 5: case 6: case 7: case 8: {
        // The symbol starts at 5 and its NUL may lie no further than 17, so it has at most 12
        // characters. That NUL also lets block + 5 be passed on as a string without a copy.
        int nul = FindNul(block, length, 5, 17);
        if (nul < 0)
            return;
        int exchange = block[3] - '0';
        int symbolType = block[4] - '0';
        const BYTE* body = block + nul + 1;
        // In a block of 40 bytes with the NUL at 9, the body starts at 10 and has 30 bytes. It is
        // empty when the NUL is the last byte.
        int bodyLength = length - nul - 1;
        // A frame's text fits on the stack; only a longer block takes the heap.
        char local[2 * RT_FRAME_MAX + 1];
        if (DecodePackedText(body, bodyLength, local, (int)sizeof(local)) >= 0) {
            owner->OnSymbolData(type, exchange, symbolType, (LPCTSTR)(block + 5), local);
            break;
        }
        CByteBuffer text(256);
        text.Reserve(bodyLength + 1);
        DecodePackedText(body, bodyLength, text);
        // Ends the text, since the owner gets the buffer as a plain C string.
        text.AppendByte(0);
        owner->OnSymbolData(type, exchange, symbolType, (LPCTSTR)(block + 5),
                            (LPCTSTR)text.GetData());
        break;
    }
    case 11: case 12: case 13: case 15: {
        // Here the text before the NUL starts at 3 and has at most 4 characters.
        int nul = FindNul(block, length, 3, 7);
        if (nul < 0)
            return;
        CString text = DecodePackedText(block + nul + 1, length - nul - 1);
        owner->OnNewsData(type, (LPCTSTR)(block + 3), text);
        break;
    }
    case 91: {
        // The fixed part is checksum 1, type 2, code 2, date 8 and time 6, together 19 bytes. A
        // field that is not all digits reaches the owner as -1.
        if (length < 19)
            return;
        int code = DigitField(block + 3, 2);
        int date = DigitField(block + 5, 8);
        int hms = DigitField(block + 13, 6);
        int end = 19;
        // The text ends at a NUL or at the end of the block, and its length is passed on, so no
        // terminator is needed.
        while (end < length && block[end] != 0)
            ++end;
        CString text((LPCSTR)(block + 19), end - 19);
        owner->OnLoginReply(text, code, date, hms);
        break;
    }
    case 93: {
        // Checksum 1, type 2, date 8 and time 6 make 17.
        if (length < 17)
            return;
        owner->OnAliveReply(DigitField(block + 3, 8), DigitField(block + 11, 6));
        break;
    }
    case 94: {
        if (length < 5)
            return;
        int exchange = block[3] - '0';
        // A zero byte here is passed on as -1, apart from the character '0', which gives 0.
        int symbolType = block[4] == 0 ? -1 : block[4] - '0';
        owner->OnStatus(exchange, symbolType);
        break;
    }
    default:
        break;
    }
}
