#pragma once
// Cycle counts of the push receive path's stages (socket thread only), compiled in only with
// KNRTSP_STAGE_CLOCK, the benchmark's profile build. Without it the macros are empty.
#ifdef KNRTSP_STAGE_CLOCK
#include <intrin.h>

class CStageClock
{
public:
    enum Stage { Wait, Recv, Scan, Clock, Checksum, Counters, Stats, Copy, Alloc, Queue, Move, Count };
    static void Add(int stage, unsigned long long cycles)
    {
        s_cycles[stage] += cycles;
        ++s_calls[stage];
    }
    static const char* Name(int stage);
    static void Reset();
    static unsigned long long s_cycles[Count];
    static unsigned long long s_calls[Count];
};

#define RT_STAGE_START(stage) const unsigned long long stage_##stage = __rdtsc()
#define RT_STAGE_STOP(stage) CStageClock::Add(CStageClock::stage, __rdtsc() - stage_##stage)
#else
#define RT_STAGE_START(stage) ((void)0)
#define RT_STAGE_STOP(stage) ((void)0)
#endif
