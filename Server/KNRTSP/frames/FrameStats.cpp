/*
 * Counts good and bad frames and their bytes, in total and per minute. AddBlock updates the totals
 * and the newest bucket, which Head supplies, and Fill copies both into the caller's summary.
 */
#include "frames/FrameStats.h"

#include <string.h>

#include "base/FeedHelpers.h"
#include "RTProxy.h"

FrameStats::FrameStats()
{
    Reset();
}

void FrameStats::Reset()
{
    m_buckets.clear();
    m_firstTime = m_lastTime = 0;
    m_bytes = m_good = m_bad = 0;
}

static BOOL SameMinute(time_t a, time_t b)
{
    struct tm ta, tb;
    // When local time cannot be had, whole minutes since the epoch are compared instead.
    if (!RTLocalTime(a, ta) || !RTLocalTime(b, tb))
        return a / 60 == b / 60;
    return ta.tm_year == tb.tm_year && ta.tm_mon == tb.tm_mon && ta.tm_mday == tb.tm_mday &&
           ta.tm_hour == tb.tm_hour && ta.tm_min == tb.tm_min;
}

FrameStats::Bucket& FrameStats::Head(time_t now)
{
    // Only the newest bucket is compared, so a clock set back opens another bucket; the oldest
    // ones drop off beyond MaxBuckets.
    if (m_buckets.empty() || !SameMinute(m_buckets.front().time, now)) {
        m_buckets.push_front(Bucket{ now, 0, 0, 0 });
        while (m_buckets.size() > MaxBuckets)
            m_buckets.pop_back();
    }
    return m_buckets.front();
}

void FrameStats::AddBlock(time_t now, int frames, int good, int bytes)
{
    if (frames <= 0)
        return;
    // A first time of 0 means no frame yet. A single first frame leaves m_lastTime at 0 until
    // another arrives.
    if (m_firstTime == 0) {
        m_firstTime = now;
        if (frames > 1)
            m_lastTime = now;
    } else {
        m_lastTime = now;
    }
    Bucket& b = Head(now);
    b.good += good;
    b.bytes += bytes;
    // Of 10 frames with 8 good, 2 count as bad.
    b.bad += frames - good;
    m_good += good;
    m_bytes += bytes;
    m_bad += frames - good;
}

int FrameStats::Fill(RTFrameSummary& out) const
{
    // Cleared first, so unused bucket slots read as zero.
    memset(&out, 0, sizeof(out));
    if (m_buckets.empty())
        return 0;
    out.nFirstTime = (INT32)m_firstTime;
    out.nLastTime = (INT32)m_lastTime;
    out.nBytes = m_bytes;
    out.nGood = m_good;
    out.nBad = m_bad;
    int i = 0;
    for (const Bucket& b : m_buckets) {
        if (i >= MaxBuckets)
            break;
        out.buckets[i].nTime = (INT32)b.time;
        out.buckets[i].nGood = b.good;
        out.buckets[i].nBytes = b.bytes;
        out.buckets[i].nBad = b.bad;
        ++i;
    }
    return 1;
}
