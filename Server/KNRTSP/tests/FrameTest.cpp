// Frames: building, reassembly from a byte stream, the frame receiver's counters and
// statistics, and the decoder's dispatch of each message type.
#include "bytes/ByteRing.h"
#include "frames/FrameProtocol.h"
#include "bytes/PackedText.h"
#include "frames/U0Mgr.h"
#include "NetSupport.h"
#include "RTProxy.h"

#include <objbase.h>
#include <string.h>

#include <algorithm>

namespace {

std::string Bytes(const BYTE* p, int n)
{
    // The explicit length keeps zero bytes, which a checksum can be; building from the pointer
    // alone would stop at the first one.
    return std::string((const char*)p, (size_t)n);
}

// A byte stream fed in reads, scanned after every read as the socket does with its buffer.
struct Stream
{
    std::string buffer;
    CFrameRecorder frames;
    size_t largestLeft = 0;

    // Appends one read, scans everything held so far and drops only what the scanner reports as
    // consumed. The rest stays at the front of the buffer, so a frame cut by a read boundary is
    // seen whole on a later call.
    void Feed(const std::string& chunk)
    {
        buffer += chunk;
        // Starting at -1 makes the next check fail if the scanner leaves the count unset.
        int used = -1;
        RTScanFrames((const BYTE*)buffer.data(), (int)buffer.size(), &frames, &used);
        ASSERT_GE(used, 0);
        ASSERT_LE((size_t)used, buffer.size());
        buffer.erase(0, (size_t)used);
        largestLeft = std::max(largestLeft, buffer.size());
    }
};

std::vector<std::string> OneByteAtATime(const std::string& s)
{
    std::vector<std::string> out;
    for (char c : s)
        out.push_back(std::string(1, c));
    return out;
}

// Payloads whose 8-bit sum is the given value (no start or end byte inside).
std::string PayloadWithSum(unsigned char sum)
{
    // The second byte makes up the difference modulo 256. For sum 0x02 it is 0x02 - 0x41 = 0xC1,
    // and 0x41 + 0xC1 = 0x102, which keeps 0x02.
    return std::string("A") + (char)(unsigned char)(sum - 'A');
}

} // namespace

TEST(FrameBuild, WritesStartSumPayloadEnd)
{
    BYTE frame[RT_FRAME_MAX];
    // The three extra bytes are the start byte 0x02, the checksum and the end byte 0x03.
    ASSERT_EQ(3 + 5, BuildFrame(frame, "alive"));
    EXPECT_EQ(TestFrame("alive"), Bytes(frame, 8));

    // The checksum wraps at 8 bits.
    std::string heavy(300, '\xF0');
    // 300 bytes of 0xF0 add up to 72000, and 72000 modulo 256 is 64, so the checksum byte is 0x40.
    // The length is passed explicitly here instead of being taken from the terminator.
    ASSERT_EQ(303, BuildFrame(frame, heavy.data(), (int)heavy.size()));
    EXPECT_EQ(TestFrame(heavy), Bytes(frame, 303));

    EXPECT_EQ(3, BuildFrame(frame, ""));
    EXPECT_EQ(std::string("\x02\x00\x03", 3), Bytes(frame, 3));
}

TEST(FrameBuild, PayloadLimitIsTheBuffer)
{
    BYTE frame[RT_FRAME_MAX];
    // The largest payload plus the three framing bytes fills the buffer exactly. One byte more
    // must give 0 from both overloads, since writing it would overrun the caller's array.
    std::string fits(RT_FRAME_MAX_PAYLOAD, '7');
    EXPECT_EQ(RT_FRAME_MAX, BuildFrame(frame, fits.c_str()));
    std::string over(RT_FRAME_MAX_PAYLOAD + 1, '7');
    EXPECT_EQ(0, BuildFrame(frame, over.c_str()));
    EXPECT_EQ(0, BuildFrame(frame, over.data(), (int)over.size()));
}

// One row of the reassembly table: the reads are fed in order to a fresh Stream, then all recorded
// blocks are compared at once.
struct ScanCase
{
    const char* name;
    std::vector<std::string> reads;
    std::vector<std::string> frames;    // expected blocks (checksum + payload), in order
};

TEST(FrameScan, ReassemblyTable)
{
    // The literal is split after \x04 because a hex escape takes every hex digit that follows, and
    // "ab" would become part of it.
    const std::string f1 = TestFrame("0311100\x04" "ab");
    const std::string f2 = TestFrame("93202612131010");
    const std::string f3 = TestFrame("11CNA");
    const std::string sum2 = TestFrame(PayloadWithSum(0x02));
    const std::string sum3 = TestFrame(PayloadWithSum(0x03));
    // With the three framing bytes, max is 4096 bytes long and over is 4097, one on each side of
    // the limit.
    const std::string max = TestFrame(std::string(RT_FRAME_MAX - 3, 'x'));
    const std::string over = TestFrame(std::string(RT_FRAME_MAX - 2, 'y'));
    const std::string garbage4096(4096, 'g');
    // Strips the start and end bytes, leaving what the scanner hands to its sink: checksum first,
    // then payload.
    auto block = [](const std::string& frame) { return frame.substr(1, frame.size() - 2); };

    std::string sum3Split = sum3;       // start byte ends one read, checksum 0x03 begins the next
    std::vector<std::string> allOneByOne = OneByteAtATime(f1 + "zz" + f2 + f3);

    // The byte after a start byte is the checksum whatever its value, so 0x02 there opens no new
    // frame and 0x03 closes none, even when a read ends between the two. Too long or unclosed
    // frames are skipped without losing the good frame behind them. In the split oversize row,
    // 2000 + 2000 + 97 bytes arrive before f1. Bad checksums are not the scanner's concern; it
    // only finds the boundaries.
    const std::vector<ScanCase> cases = {
        { "checksum byte 0x02", { sum2 }, { block(sum2) } },
        { "checksum byte 0x03", { sum3 }, { block(sum3) } },
        { "checksum 0x03 after a split", { sum3Split.substr(0, 1), sum3Split.substr(1) },
          { block(sum3) } },
        { "frame of exactly 4096 bytes", { max }, { block(max) } },
        { "frame of 4097 bytes dropped", { over + f1 }, { block(f1) } },
        { "4097 bytes over several reads", { over.substr(0, 2000), over.substr(2000, 2000),
                                             over.substr(4000) + f1 }, { block(f1) } },
        { "two frames in one read", { f1 + f2 }, { block(f1), block(f2) } },
        { "split across reads", { f1.substr(0, 4), f1.substr(4) + f2.substr(0, 1), f2.substr(1) },
          { block(f1), block(f2) } },
        { "stray bytes before a frame", { "xx\x03yy" + f1 }, { block(f1) } },
        { "stray bytes then frames in later reads", { "xx" + f1, "q" + f2, f3 },
          { block(f1), block(f2), block(f3) } },
        { "garbage between frames", { f1 + "garbage\x03\x03" + f2 }, { block(f1), block(f2) } },
        { "one byte at a time", allOneByOne, { block(f1), block(f2), block(f3) } },
        { "4096 bytes of garbage, then a frame", { garbage4096, f1 }, { block(f1) } },
        { "garbage and a frame in one read", { garbage4096 + f1 }, { block(f1) } },
        { "open frame never closed", { "\x02\x11" + std::string(5000, 'o'), f2 }, { block(f2) } },
        { "end byte without start", { "\x03\x03", f3 }, { block(f3) } },
        { "empty payload", { TestFrame("") }, { std::string(1, '\0') } },
    };
    for (const ScanCase& c : cases) {
        SCOPED_TRACE(c.name);
        Stream stream;
        for (const std::string& read : c.reads)
            stream.Feed(read);
        EXPECT_EQ(c.frames, stream.frames.Blocks());
        // What stays buffered must be shorter than the largest frame. At 4096 bytes without an end
        // byte the open frame can no longer become valid, and keeping it would let the buffer grow
        // without limit.
        EXPECT_LT(stream.largestLeft, (size_t)RT_FRAME_MAX);
    }
}

TEST(FrameScan, EverySplitPointGivesTheSameFrames)
{
    // The stream is 26 bytes: noise, a frame, a stray end byte with more noise, and two more
    // frames, the last with a checksum that equals the start byte.
    const std::string stream = "ab" + TestFrame("0311100") + "\x03zz" + TestFrame("93x") +
                               TestFrame(PayloadWithSum(0x02));
    std::vector<std::string> expected;
    {
        Stream whole;
        whole.Feed(stream);
        expected = whole.frames.Blocks();
        ASSERT_EQ(3u, expected.size());
    }
    for (size_t i = 0; i <= stream.size(); ++i) {
        // Starting j at i includes empty reads. The 27 positions give 378 pairs, so each frame
        // gets cut at each of its bytes, some of them twice.
        for (size_t j = i; j <= stream.size(); ++j) {
            Stream s;
            s.Feed(stream.substr(0, i));
            s.Feed(stream.substr(i, j - i));
            s.Feed(stream.substr(j));
            ASSERT_EQ(expected, s.frames.Blocks()) << "splits at " << i << " and " << j;
        }
    }
}

TEST(FrameScan, ConsumedStopsAtAnOpenFrame)
{
    const std::string f = TestFrame("payload");
    // 4 junk bytes, a 10-byte frame, 4 more junk bytes and the first 5 bytes of a second frame
    // make 23, so 18 are consumed.
    std::string data = "junk" + f + "more" + f.substr(0, 5);
    CFrameRecorder frames;
    int used = 0;
    EXPECT_EQ(1, RTScanFrames((const BYTE*)data.data(), (int)data.size(), &frames, &used));
    EXPECT_EQ((int)(data.size() - 5), used);   // the open frame is kept from its start byte

    // Nothing but garbage: all of it goes.
    std::string junk = "no frame here\x03";
    // The trailing end byte has no start before it, so it counts as garbage and all 14 bytes are
    // consumed.
    EXPECT_EQ(0, RTScanFrames((const BYTE*)junk.data(), (int)junk.size(), &frames, &used));
    EXPECT_EQ((int)junk.size(), used);
    // A null pointer with length 0 is accepted, and the count is reset from its previous 14 to 0.
    EXPECT_EQ(0, RTScanFrames(NULL, 0, &frames, &used));
    EXPECT_EQ(0, used);
}

TEST(FrameScan, RingOfPollData)
{
    // Poll replies appended to a large ring, scanned in 65,536-byte windows.
    CByteRing ring;
    ASSERT_EQ(1, ring.Init(1310720, TRUE));
    CFrameRecorder frames;
    std::vector<std::string> expected;
    std::string data;
    for (int i = 0; i < 3000; ++i) {
        // The padding cycles through 0 to 39 bytes, so frame lengths vary and their boundaries
        // drift relative to the chunk and window edges.
        std::string payload = "03" "11" + std::to_string(i) + std::string(i % 40, 'p');
        data += TestFrame(payload);
        expected.push_back(payload);
        if (i % 500 == 0)
            data += std::string(9000, 'g');     // garbage wider than a frame
    }
    // Appended in reply-sized chunks; each one ends anywhere, even inside a frame.
    size_t at = 0;
    // Chunk sizes run 777, 2332, 6997, 20992 and so on. The modulo and the + 1 keep them between 1
    // and 70001, so the loop always advances.
    for (size_t chunk = 777; at < data.size(); chunk = chunk * 3 % 70001 + 1) {
        size_t n = std::min(chunk, data.size() - at);
        ASSERT_EQ((int)n, ring.Write(data.data() + at, (int)n));
        at += n;
        RTScanRing(ring, &frames);
        // After each scan only an unfinished frame may stay in the ring; the 9000-byte garbage
        // runs must be gone, although they are longer than any frame.
        ASSERT_LT(ring.Count(), RT_FRAME_MAX);
    }
    EXPECT_EQ(expected, frames.Payloads());
    EXPECT_EQ(0, ring.Count());

    // An open frame is kept until its end arrives.
    std::string f = TestFrame("93x");
    // Two bytes are just the start byte and the checksum. The scan finds no frame and must leave
    // both in the ring for the next write to complete.
    ring.Write(f.data(), 2);
    EXPECT_EQ(0, RTScanRing(ring, &frames));
    EXPECT_EQ(2, ring.Count());
    ring.Write(f.data() + 2, (int)f.size() - 2);
    EXPECT_EQ(1, RTScanRing(ring, &frames));
    EXPECT_EQ(0, ring.Count());
}

// ---------------------------------------------------------------------------------------
// Frame receiver

namespace {
// Hands over one block, checksum plus payload without start and end bytes. A time of 0 means that
// Receive takes its own arrival time, so 0 itself cannot be tested as a time through this helper.
int Feed(U0Mgr& mgr, const std::string& block, time_t at = 0)
{
    if (at)
        return mgr.ReceiveAt((const BYTE*)block.data(), (int)block.size(), at);
    return mgr.Receive((const BYTE*)block.data(), (int)block.size());
}

time_t MinuteStart(int y, int mo, int d, int h, int mi)
{
    struct tm t = {};
    t.tm_year = y - 1900;
    t.tm_mon = mo - 1;
    t.tm_mday = d;
    t.tm_hour = h;
    t.tm_min = mi;
    // -1 lets mktime decide whether daylight saving applies; a fixed 0 would shift the result by
    // an hour on summer dates where it does.
    t.tm_isdst = -1;
    return mktime(&t);
}
} // namespace

TEST(FrameReceiver, CountsGoodAndBadFramesAndDecodesOnlyGoodOnes)
{
    CNetOwner owner;
    U0Mgr mgr(&owner);
    ASSERT_EQ(1, mgr.Start());

    std::string good = TestBlock(std::string("941\0", 4));
    std::string bad = good;
    // Only the checksum byte changes, so the payload would still decode if the receiver skipped
    // the check.
    bad[0] = (char)(bad[0] + 1);
    EXPECT_EQ(1, Feed(mgr, good));
    EXPECT_EQ(1, Feed(mgr, bad));
    EXPECT_EQ(1, mgr.Receive((const BYTE*)"", 0));     // empty: bad
    EXPECT_EQ(1, Feed(mgr, good));
    // Decoding goes on apart from Receive, so the recorded calls may be read only after the
    // receiver has gone idle.
    ASSERT_EQ(1, mgr.WaitIdle(5000));

    EXPECT_EQ(2, mgr.GetGoodFrames());
    EXPECT_EQ(2, mgr.GetBadFrames());
    // Each block counts with its start and end bytes, and bad ones count too. The good block is 5
    // bytes, so the total is 3 * 7 + 2 = 23, where the last 2 belong to the empty block.
    EXPECT_EQ((int)(3 * (good.size() + 2) + 2), mgr.GetBytesReceived());
    EXPECT_NE(0, mgr.GetLastFrameTime());
    EXPECT_EQ((std::vector<std::string>{ "status 1 -1", "status 1 -1" }), owner.Calls());
    // Only the two good frames reach the owner as activity; bad ones are counted and dropped
    // before decoding.
    EXPECT_EQ(2, owner.Activity());
}

TEST(FrameReceiver, FramesWaitUntilTheDecoderRunsAndKeepTheirOrder)
{
    CNetOwner owner;
    U0Mgr mgr(&owner);
    for (int i = 0; i < 50; ++i) {
        std::string payload = "93" + std::to_string(20260000 + i) + "000000";
        Feed(mgr, TestBlock(payload));
    }
    // Receive works before Start: frames are checked and queued at once, and the owner hears
    // nothing until the decoder runs.
    EXPECT_EQ(50, mgr.PendingFrames());
    EXPECT_TRUE(owner.Calls().empty());
    ASSERT_EQ(1, mgr.Start());
    ASSERT_EQ(1, mgr.WaitIdle(5000));
    std::vector<std::string> calls = owner.Calls();
    ASSERT_EQ(50u, calls.size());
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ("alive " + std::to_string(20260000 + i) + " 0", calls[i]);
    mgr.Stop();
}

TEST(FrameReceiver, SummaryRecordHasTotalsAndMinuteBuckets)
{
    CNetOwner owner;
    U0Mgr mgr(&owner);
    // The invalid start value shows that a failed GetSummary sets the pointer to null rather than
    // leaving it alone.
    BYTE* record = (BYTE*)1;
    EXPECT_EQ(0, mgr.GetSummary(&record));      // no bucket yet
    EXPECT_EQ(NULL, record);

    const time_t t0 = MinuteStart(2026, 12, 14, 9, 0);
    const std::string good = TestBlock("00abc");      // 6 bytes
    // The bytes of "00abc" add up to 390, which is 0x86 modulo 256, so 0x01 is a wrong checksum.
    // Joining the two strings at run time also keeps "00abc" out of the hex escape.
    const std::string bad = std::string("\x01") + "00abc";
    Feed(mgr, good, t0 + 1);
    Feed(mgr, good, t0 + 59);
    // This frame is older than the one fed just before it, but lies in the same minute and so
    // joins the same bucket.
    Feed(mgr, bad, t0 + 30);
    Feed(mgr, good, t0 + 60);                     // next minute

    ASSERT_EQ(1, mgr.GetSummary(&record));
    ASSERT_NE(nullptr, record);
    // Five 4-byte totals take 20 bytes, and ten buckets of 16 bytes bring the record to 180. The
    // raw offsets below pin this layout for readers that take the record as plain bytes.
    EXPECT_EQ(180u, sizeof(RTFrameSummary));
    EXPECT_EQ((INT32)(t0 + 1), *(INT32*)(record + 0));
    EXPECT_EQ((INT32)(t0 + 60), *(INT32*)(record + 4));
    // Unlike GetBytesReceived, this leaves out the start and end bytes as well as bad frames: 3
    // blocks of 6 bytes.
    EXPECT_EQ(18, *(INT32*)(record + 8));         // bytes of good frames
    EXPECT_EQ(3, *(INT32*)(record + 12));
    EXPECT_EQ(1, *(INT32*)(record + 16));
    // Most recent bucket first.
    EXPECT_EQ((INT32)(t0 + 60), *(INT32*)(record + 20));
    EXPECT_EQ(1, *(INT32*)(record + 24));
    EXPECT_EQ(6, *(INT32*)(record + 28));
    EXPECT_EQ(0, *(INT32*)(record + 32));
    // A bucket carries the time of its first frame, t0 + 1, not the start of the minute. Its
    // fields run time, good, bytes, bad, while the totals above put bytes before good.
    EXPECT_EQ((INT32)(t0 + 1), *(INT32*)(record + 36));
    EXPECT_EQ(2, *(INT32*)(record + 40));
    EXPECT_EQ(12, *(INT32*)(record + 44));
    EXPECT_EQ(1, *(INT32*)(record + 48));
    // Two buckets are in use and end at offset 52; the other eight must be all zero, which is how
    // a reader tells an unused one.
    for (int offset = 52; offset < 180; ++offset)
        ASSERT_EQ(0, record[offset]) << offset;
    // The pointer form allocates the record and passes ownership to the caller; the reference form
    // used in later tests needs no freeing.
    CoTaskMemFree(record);
}

TEST(FrameReceiver, FramesOfOneScannedBlockShareItsTimeAndCountAsSingleFrames)
{
    CNetOwner owner;
    U0Mgr mgr(&owner);
    std::string stream;
    BYTE frame[RT_FRAME_MAX];
    for (int i = 0; i < 5; ++i) {
        int n = BuildFrame(frame, "00abc");
        ASSERT_GT(n, 0);
        if (i == 2)
            frame[1] = (BYTE)(frame[1] + 1);      // bad checksum
        stream.append((const char*)frame, (size_t)n);
    }
    const time_t before = time(NULL);
    int used = 0;
    // The receiver itself is the scanner's sink here. The result is 5 because the scanner counts
    // every complete frame, including the one whose checksum the receiver then rejects.
    EXPECT_EQ(5, RTScanFrames((const BYTE*)stream.data(), (int)stream.size(), &mgr, &used));
    const time_t after = time(NULL);
    EXPECT_EQ((int)stream.size(), used);
    EXPECT_EQ(4, mgr.GetGoodFrames());
    EXPECT_EQ(1, mgr.GetBadFrames());

    RTFrameSummary summary;
    ASSERT_EQ(1, mgr.GetSummary(summary));
    // The clock is read on both sides of the scan, since the arrival time is chosen inside it and
    // can only be bounded.
    EXPECT_GE(summary.nFirstTime, (INT32)before);
    EXPECT_LE(summary.nFirstTime, (INT32)after);
    EXPECT_EQ(summary.nFirstTime, summary.nLastTime);  // one arrival time for the block
    EXPECT_EQ(4, summary.nGood);
    EXPECT_EQ(1, summary.nBad);
    EXPECT_EQ(4 * 6, summary.nBytes);
    EXPECT_EQ(4, summary.buckets[0].nGood);
    EXPECT_EQ(1, summary.buckets[0].nBad);
    // A zero time marks the second bucket as unused, so the whole scan went into one minute.
    EXPECT_EQ(0, summary.buckets[1].nTime);

    // A frame received on its own afterwards still counts at once.
    std::string good = TestBlock("00abc");
    Feed(mgr, good);
    ASSERT_EQ(1, mgr.GetSummary(summary));
    EXPECT_EQ(5, summary.nGood);
}

TEST(FrameReceiver, KeepsTheLastTenMinutesWithTraffic)
{
    CNetOwner owner;
    U0Mgr mgr(&owner);
    const time_t t0 = MinuteStart(2026, 12, 14, 23, 55);   // crosses midnight
    const std::string good = TestBlock("00x");
    for (int minute = 0; minute < 13; ++minute) {
        // Minutes get 1, 2, 3, 1, 2, 3 and so on frames, so a bucket that is off by one minute
        // shows a wrong count as well as a wrong time.
        for (int k = 0; k <= minute % 3; ++k)
            Feed(mgr, good, t0 + minute * 60 + k);
    }
    RTFrameSummary s;
    ASSERT_EQ(1, mgr.GetSummary(s));
    for (int i = 0; i < 10; ++i) {
        // Bucket 0 is minute 12 with 1 frame and bucket 9 is minute 3, also with 1. Minutes 0 to 2
        // have been pushed out.
        int minute = 12 - i;
        EXPECT_EQ((INT32)(t0 + minute * 60), s.buckets[i].nTime) << i;
        EXPECT_EQ(minute % 3 + 1, s.buckets[i].nGood) << i;
    }
    // The totals still include the minutes whose buckets are gone: all 25 frames count, not just
    // those in the ten that remain.
    EXPECT_EQ(mgr.GetGoodFrames(), s.nGood);
}

TEST(FrameReceiver, ResetEmptiesStatisticsButNotCounters)
{
    CNetOwner owner;
    U0Mgr mgr(&owner);
    const std::string good = TestBlock("00x");
    Feed(mgr, good, 1000000);
    Feed(mgr, good, 1000001);
    mgr.ResetStats();
    RTFrameSummary s;
    EXPECT_EQ(0, mgr.GetSummary(s));
    EXPECT_EQ(2, mgr.GetGoodFrames());
    // Each block is 4 bytes and counts as 6 on the wire, so the running counter still says 12
    // after the statistics are emptied.
    EXPECT_EQ(2 * (int)(good.size() + 2), mgr.GetBytesReceived());

    // After a reset the next frame is the first one again.
    Feed(mgr, good, 2000000);
    ASSERT_EQ(1, mgr.GetSummary(s));
    EXPECT_EQ(2000000, s.nFirstTime);
    // The first frame sets only the first time. The last time stays 0 until another frame comes,
    // so a reader must not take 0 here as an arrival time.
    EXPECT_EQ(0, s.nLastTime);
    EXPECT_EQ(1, s.nGood);
}

TEST(FrameReceiver, BurstsSplitAtAnyByteAreDecodedOnceAndInOrderInBatches)
{
    // Every message kind, a bad checksum, noise, a stray end byte and a checksum byte that
    // looks like a start byte.
    const std::string stream = "zz" + TestFrame(std::string("0111" "2330\0\x12\x34", 11)) +
                               TestFrame(std::string("11CNA\0\x23", 7)) + "\x03" +
                               TestFrameWithSum("93202601011010", 0x00) +
                               TestFrame("9320260102000000") + TestFrame(std::string("941\0", 4)) +
                               TestFrame(std::string("91002026010212000" "0ok", 21)) +
                               TestFrame(PayloadWithSum(0x02)) + TestFrame("9320260103111111");
    // Seven frames have a good checksum but only six calls follow: the one from PayloadWithSum
    // starts with no known message type. In packed text each half byte holds a digit plus one, so
    // 0x12 0x34 reads as 0123.
    const std::vector<std::string> expected = {
        "symbol 1 1 1 [2330] [0123]", "news 11 [CNA] [12]", "alive 20260102 0",
        "status 1 -1", "login [ok] 0 20260102 120000", "alive 20260103 111111",
    };
    auto scan = [](std::string& buffer, const std::string& read, U0Mgr& mgr) {
        buffer += read;
        int used = 0;
        RTScanFrames((const BYTE*)buffer.data(), (int)buffer.size(), &mgr, &used);
        buffer.erase(0, (size_t)used);
    };
    for (size_t i = 0; i <= stream.size(); ++i) {
        CNetOwner owner;
        U0Mgr mgr(&owner);
        std::string buffer;
        // What arrives before the decoder runs is one batch; the rest comes in short reads.
        scan(buffer, stream.substr(0, i), mgr);
        ASSERT_EQ(1, mgr.Start());
        // Three-byte reads are shorter than the smallest frame in the stream, so from here on no
        // frame arrives in a single read.
        for (size_t at = i; at < stream.size(); at += 3)
            scan(buffer, stream.substr(at, 3), mgr);
        ASSERT_EQ(1, mgr.WaitIdle(5000));
        ASSERT_EQ(expected, owner.Calls()) << "split at " << i;
        EXPECT_EQ(7, mgr.GetGoodFrames());
        EXPECT_EQ(1, mgr.GetBadFrames());
        EXPECT_EQ(0, mgr.PendingFrames());
        EXPECT_EQ(0, mgr.PendingBytes());
        mgr.Stop();
    }
}

TEST(FrameReceiver, LongBlocksCountAndDecodeAsFramesReceivedOneByOneWithOneBatchARead)
{
    // More frames than a batch or a scan hands over at once; bad checksums, noise between
    // frames and stray end bytes break the runs of good frames that are copied together.
    std::string stream;
    std::vector<std::string> blocks, expected;
    for (int i = 0; i < 1500; ++i) {
        std::string date = std::to_string(20260000 + i);
        if (i % 97 == 5)
            stream += "zz";
        if (i % 211 == 7)
            stream += "\x03";
        // The sixteen digits add up to 768 plus their digit sum. 768 is a multiple of 256 and the
        // digit sum lies between 43 and 70, so a checksum of 0x00 is always wrong.
        std::string frame = i % 89 == 3 ? TestFrameWithSum("93" + date + "123456", 0x00)
                                        : TestFrame("93" + date + "123456");
        stream += frame;
        // Noise is left out of the blocks fed one by one. The byte counters can therefore match
        // below only if the scanner's garbage is never counted as received.
        blocks.push_back(frame.substr(1, frame.size() - 2));
        if (i % 89 != 3)
            expected.push_back("alive " + date + " 123456");
    }
    // The same frames one at a time.
    CNetOwner single;
    U0Mgr one(&single);
    for (const std::string& block : blocks)
        Feed(one, block);
    ASSERT_EQ(1, one.Start());
    ASSERT_EQ(1, one.WaitIdle(10000));
    ASSERT_EQ(expected, single.Calls());

    // The sizes go from the whole stream in one read down to 37 bytes, which is less than two of
    // the 19-byte frames, so a read may complete one frame, two or none.
    for (size_t readSize : { stream.size(), (size_t)4096, (size_t)1000, (size_t)37 }) {
        CNetOwner owner;
        U0Mgr mgr(&owner);
        std::string buffer;
        int readsWithGoodFrames = 0;
        for (size_t at = 0; at < stream.size(); at += readSize) {
            buffer += stream.substr(at, readSize);
            int before = mgr.GetGoodFrames();
            int used = 0;
            RTScanFrames((const BYTE*)buffer.data(), (int)buffer.size(), &mgr, &used);
            buffer.erase(0, (size_t)used);
            // A read that brings only noise, a bad frame or part of a frame must queue nothing, so
            // only reads that raise the good count are tallied.
            readsWithGoodFrames += mgr.GetGoodFrames() > before ? 1 : 0;
            // Counted at the end of each read, and pending from then on.
            ASSERT_EQ(mgr.GetGoodFrames(), mgr.PendingFrames()) << readSize;
        }
        // The decoder has not run: every read that brought good frames queued one batch.
        EXPECT_EQ(readsWithGoodFrames, mgr.GetQueue()->Count()) << readSize;
        EXPECT_EQ(one.GetGoodFrames(), mgr.GetGoodFrames()) << readSize;
        EXPECT_EQ(one.GetBadFrames(), mgr.GetBadFrames()) << readSize;
        EXPECT_EQ(one.GetBytesReceived(), mgr.GetBytesReceived()) << readSize;
        // Only totals are compared. The two receivers took their frames at different clock times,
        // so their minute buckets need not agree.
        RTFrameSummary a, b;
        ASSERT_EQ(1, one.GetSummary(a));
        ASSERT_EQ(1, mgr.GetSummary(b));
        EXPECT_EQ(a.nGood, b.nGood) << readSize;
        EXPECT_EQ(a.nBad, b.nBad) << readSize;
        EXPECT_EQ(a.nBytes, b.nBytes) << readSize;
        // Pending bytes cover good blocks without start and end bytes: 1483 blocks of 17 bytes,
        // 25211 in all.
        EXPECT_EQ(mgr.PendingBytes(), b.nBytes) << readSize;

        ASSERT_EQ(1, mgr.Start());
        ASSERT_EQ(1, mgr.WaitIdle(10000));
        EXPECT_EQ(expected, owner.Calls()) << readSize;
        EXPECT_EQ(0, mgr.PendingFrames());
        EXPECT_EQ(0, mgr.PendingBytes());
        mgr.Stop();
    }
    one.Stop();
}

// ---------------------------------------------------------------------------------------
// Decoder

struct DecodeCase
{
    const char* name;
    std::string block;              // checksum byte + payload
    std::vector<std::string> calls;
};

TEST(FrameDecoder, DispatchTable)
{
    const std::string c = "\x55";   // the decoder does not look at the checksum
    // Each half byte is a digit plus one, so 0x23 0x45 reads as 1234.
    const std::string packed1234("\x23\x45", 2);
    // A leading 0x0F marks text that follows as plain characters, and the mark itself is not
    // passed on.
    const std::string plainHi("\x0Fhi", 3);
    // Symbol blocks hold a two-digit type, two single digits and an ID of up to 12 characters
    // whose NUL must come by the 13th; a news code has up to 4 and its NUL by the 5th. Otherwise
    // the block is dropped. Login text may instead end at the block's end. A number with a
    // non-digit becomes -1 but the call is still made, while a block shorter than its fixed part
    // makes none. For status, a NUL in the second place gives -1.
    std::vector<DecodeCase> cases = {
        { "quote", c + "03" "12" + std::string("2330\0", 5) + packed1234,
          { "symbol 3 1 2 [2330] [1234]" } },
        { "sunrise", c + "01" "10" + std::string("0050\0", 5), { "symbol 1 1 0 [0050] []" } },
        { "ticks", c + "02" "21" + std::string("AB\0", 3) + plainHi, { "symbol 2 2 1 [AB] [hi]" } },
        { "fixed page 5", c + "05" "11" + std::string("X\0", 2) + packed1234,
          { "symbol 5 1 1 [X] [1234]" } },
        { "fixed page 6", c + "06" "11" + std::string("X\0", 2), { "symbol 6 1 1 [X] []" } },
        { "tick list", c + "07" "11" + std::string("X\0", 2), { "symbol 7 1 1 [X] []" } },
        { "tick array", c + "08" "11" + std::string("X\0", 2), { "symbol 8 1 1 [X] []" } },
        { "ID of 12 characters", c + "03" "11" + std::string("ABCDEFGHIJKL\0", 13) + packed1234,
          { "symbol 3 1 1 [ABCDEFGHIJKL] [1234]" } },
        { "ID without NUL in its window", c + "03" "11" + "ABCDEFGHIJKLM" + std::string("\0", 1), {} },
        { "symbol block cut before the NUL", c + "03" "11" "2330", {} },
        { "symbol block of the type only", c + "03", {} },
        { "news headline", c + "11" + std::string("CNA\0", 4) + plainHi, { "news 11 [CNA] [hi]" } },
        { "news 12", c + "12" + std::string("CNA\0", 4), { "news 12 [CNA] []" } },
        { "news 13", c + "13" + std::string("\0", 1) + packed1234, { "news 13 [] [1234]" } },
        { "news 15", c + "15" + std::string("ABCD\0", 5), { "news 15 [ABCD] []" } },
        { "news code too long", c + "11" + std::string("ABCDE\0", 6), {} },
        { "news block cut", c + "11" "CN", {} },
        { "login accepted", c + "91" "00" "20261214" "093001" + std::string("a:b:c:d\0zz", 10),
          { "login [a:b:c:d] 0 20261214 93001" } },
        { "login refused", c + "91" "03" "20261214" "093001" "x", { "login [x] 3 20261214 93001" } },
        { "login text cut at the block end", c + "91" "99" "20261214" "093001" "cookie",
          { "login [cookie] 99 20261214 93001" } },
        { "login without text", c + "91" "00" "20261214" "093001", { "login [] 0 20261214 93001" } },
        { "login block too short", c + "91" "00" "20261214" "09300", {} },
        { "login with letters in the code", c + "91" "0x" "20261214" "093001",
          { "login [] -1 20261214 93001" } },
        { "alive", c + "93" "20261214" "101010", { "alive 20261214 101010" } },
        { "alive with a bad date", c + "93" "2026-214" "101010", { "alive -1 101010" } },
        { "alive too short", c + "93" "20261214" "10101", {} },
        { "status of one symbol type", c + "94" "23" "2330", { "status 2 3" } },
        { "status of all symbol types", c + "94" "1" + std::string("\0", 1), { "status 1 -1" } },
        { "status too short", c + "94" "1", {} },
        { "type 0", c + "00" "11" + std::string("X\0", 2), {} },
        { "type 4", c + "04" "11" + std::string("X\0", 2), {} },
        { "type 9", c + "09" "11" + std::string("X\0", 2), {} },
        { "type 14", c + "14" + std::string("CNA\0", 4), {} },
        { "type 92", c + "92" "00" "20261214" "093001", {} },
        { "type 99", c + "99" "0000000000000000", {} },
        { "type not digits", c + "9\x01" "0000000000000000", {} },
        { "one byte", c, {} },
    };
    for (const DecodeCase& dc : cases) {
        SCOPED_TRACE(dc.name);
        CNetOwner owner;
        // Decode is static and runs on the calling thread, so the calls can be checked at once
        // without Start or WaitIdle.
        U0Mgr::Decode(&owner, (const BYTE*)dc.block.data(), (int)dc.block.size());
        EXPECT_EQ(dc.calls, owner.Calls());
        // Activity is reported once per block, even for unknown types and for a block of a single
        // byte.
        EXPECT_EQ(1, owner.Activity());
    }
}

// A quote's text is the same whether it fits the decoder's own buffer (any frame) or not (a
// longer block handed to Decode directly).
TEST(FrameDecoder, LongTextsAreDecodedWhole)
{
    const std::string head = std::string("\x55" "03" "11" "2330\0", 10);
    // The third size makes the block 4094 bytes, the most a frame can carry between its start and
    // end bytes. The last two are longer than any frame.
    for (int body : {0, 1, RT_FRAME_MAX - 2 - (int)head.size(), RT_FRAME_MAX, 3 * RT_FRAME_MAX}) {
        SCOPED_TRACE(body);
        std::string block = head;
        // The first byte is 0x12, not 0x0F, so the text is taken as packed, and no byte yields a
        // NUL that would cut the strings compared below.
        for (int i = 0; i < body; ++i)
            block.push_back((char)(0x12 + (i % 8) * 0x11));     // digit pairs and separators
        CString text = DecodePackedText((const BYTE*)block.data() + head.size(), body);
        struct CTextOwner : CNetOwner
        {
            std::vector<std::string> texts;
            // Replaces the recording in CNetOwner and copies the text during the call, so nothing
            // depends on how long the decoder's buffer stays valid.
            int OnSymbolData(int, int, int, LPCTSTR id, LPCTSTR text) override
            {
                texts.push_back(std::string(id) + " " + text);
                return 0;
            }
        } owner;
        U0Mgr::Decode(&owner, (const BYTE*)block.data(), (int)block.size());
        EXPECT_EQ(std::vector<std::string>{"2330 " + std::string((LPCTSTR)text)}, owner.texts);
        // Each packed byte gives two characters, which also catches a cut that both decoding paths
        // might share.
        EXPECT_EQ(2 * body, text.GetLength());
    }
}

TEST(FrameDecoder, NeverReadsPastTheBlock)
{
    // Each block sits at the very end of a committed page, followed by a guard page.
    SYSTEM_INFO si;
    GetSystemInfo(&si);
    const DWORD page = si.dwPageSize;
    BYTE* region = (BYTE*)VirtualAlloc(NULL, 2 * page, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    ASSERT_NE(nullptr, region);
    // VirtualProtect fails if it has no place to store the old protection, so the variable is
    // needed although its value is never used.
    DWORD old = 0;
    ASSERT_TRUE(VirtualProtect(region + page, page, PAGE_NOACCESS, &old));
    // None of these blocks contains a NUL, so a search for the end of an ID, a code or the login
    // text must stop at the given length. The type digits are separate literals, or the \x01
    // escape would take them in.
    const std::vector<std::string> blocks = {
        "\x01" "03" "11" "ABCDEFGHIJKLMNOP", "\x01" "91" "00" "20261214" "093001" "cookie",
        "\x01" "11" "ABCDEFG", "\x01" "93" "2026", "\x01" "94" "1", "\x01" "91", "\x01" "0",
        "\x01" "01" "1",
    };
    for (const std::string& b : blocks) {
        // The block's last byte is the last readable one, so reading a single byte further causes
        // an access violation.
        BYTE* at = region + page - b.size();
        memcpy(at, b.data(), b.size());
        CNetOwner owner;
        // Nothing is compared afterwards: the test passes when Decode returns without touching the
        // guard page.
        U0Mgr::Decode(&owner, at, (int)b.size());
    }
    // With MEM_RELEASE the size must be 0, and both pages go together.
    VirtualFree(region, 0, MEM_RELEASE);
}
