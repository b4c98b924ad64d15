#include "WorkerStop.h"

#include "OvsLog.h"
#include "OvsSettings.h"

void StopWorker(CPeriodicThread& worker, const char* owner)
{
    if (worker.Stop(DWORD(COvsSettings::Instance().Get().nWorkerStopWait)))
        return;
    OvsLog()(4).Write("%s: worker still busy, waiting for it\n", owner);
    worker.Stop(INFINITE);
}
