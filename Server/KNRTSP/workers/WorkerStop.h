#pragma once
// The feed provider's stop policy for its worker threads: a stop signals the thread and waits
// the stop grace (CRTSettings::nStopGraceMs) for it. A thread that has not left by then is
// logged and left running; a later stop, start or the worker's destructor joins it. No thread
// is ever terminated.
#include <afx.h>

// Grace used when a worker is given none (CRTSettings::nStopGraceMs default).
int RTDefaultStopGraceMs();
// Logs a worker that did not leave within graceMs.
void RTLogWorkerLeftRunning(int graceMs);

// Stops worker (a CStoppableThread, CPeriodicThread or CQueueWorker) waiting graceMs
// (negative: the default). TRUE when it has ended. Called on the worker's own thread it only
// signals (FALSE, nothing logged).
template <class TWorker>
BOOL RTStopWorker(TWorker& worker, int graceMs)
{
    if (graceMs < 0)
        graceMs = RTDefaultStopGraceMs();
    BOOL own = worker.GetThreadId() != 0 && worker.GetThreadId() == GetCurrentThreadId();
    if (worker.Stop((DWORD)graceMs))
        return TRUE;
    if (!own)
        RTLogWorkerLeftRunning(graceMs);
    return FALSE;
}
