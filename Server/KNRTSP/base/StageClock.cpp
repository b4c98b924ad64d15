/*
 * Holds the cycle and call totals that Add builds up per stage, and their labels for printing;
 * Reset clears both totals before a new measurement.
 */
#include "base/StageClock.h"

#ifdef KNRTSP_STAGE_CLOCK
#include <string.h>

unsigned long long CStageClock::s_cycles[CStageClock::Count];
unsigned long long CStageClock::s_calls[CStageClock::Count];

const char* CStageClock::Name(int stage)
{
    // Order must match the Stage enum; a stage added there without text here leaves the last entry
    // null.
    static const char* const names[Count] = { "wait for room", "receive call", "frame scan",
                                              "clock read", "checksum", "counters",
                                              "statistics", "copy into batch", "allocation",
                                              "queue lock and signal", "buffer move" };
    return stage >= 0 && stage < Count ? names[stage] : "";
}

void CStageClock::Reset()
{
    memset(s_cycles, 0, sizeof(s_cycles));
    memset(s_calls, 0, sizeof(s_calls));
}
#endif
