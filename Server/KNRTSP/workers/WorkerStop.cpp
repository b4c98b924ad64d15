/*
 * Takes the default grace from one settings object, built on first use, and logs workers that
 * overrun.
 */
#include "workers/WorkerStop.h"

#include "base/FeedLog.h"
#include "base/RTSettings.h"

int RTDefaultStopGraceMs()
{
    static const CRTSettings defaults;
    return defaults.nStopGraceMs;
}

void RTLogWorkerLeftRunning(int graceMs)
{
    RTLog()(4).Write("Worker did not stop within %d ms: left running, joined later\n", graceMs);
}
