#include "WorkerStop.h"

#include "OvsLog.h"
#include "OvsSettings.h"

void StopWorker(CPeriodicThread& worker, const char* owner)
{
    // On the worker's own thread Stop only signals: the thread ends after the current step.
    if (worker.Stop(DWORD(COvsSettings::Instance().Get().nWorkerStopWait)) ||
        worker.GetThreadId() == GetCurrentThreadId())
        return;
    OvsLog()(4).Write("%s: worker still busy, waiting for it\n", owner);
    worker.Stop(INFINITE);
}
