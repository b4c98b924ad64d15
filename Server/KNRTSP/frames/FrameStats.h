#pragma once
#include <afx.h>
#include <time.h>

#include <deque>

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
    // frames frames of one arrival time, good of them with bytes bytes; the first and last
    // arrival times follow.
    void AddBlock(time_t now, int frames, int good, int bytes);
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
