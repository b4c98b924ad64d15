#include "workers/QueueWorker.h"

#include "workers/RequestQueue.h"
#include "workers/WorkerStop.h"

CQueueWorker::CQueueWorker(IQueueWorkerOwner* owner) : m_pOwner(owner), m_nGraceMs(-1)
{
}

int CQueueWorker::Start()
{
    return m_pOwner && m_thread.Start(ThreadProc, this) ? 1 : 0;
}

BOOL CQueueWorker::Stop(int waitMs)
{
    return RTStopWorker(m_thread, waitMs < 0 ? m_nGraceMs : waitMs);
}

unsigned __stdcall CQueueWorker::ThreadProc(void* argument)
{
    static_cast<CQueueWorker*>(argument)->Serve();
    return 0;
}

void CQueueWorker::Serve()
{
    CRequestQueue* queue = m_pOwner->GetQueue();
    if (!queue || m_pOwner->OnThreadStart() < 0)
        return;
    HANDLE handles[2] = { m_thread.GetStopEvent(), queue->GetEvent() };
    for (;;) {
        DWORD wait = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
        if (wait != WAIT_OBJECT_0 + 1)
            break;
        CObject* request = queue->Take();
        if (!request)
            continue;
        int result = 0;
        try {
            result = m_pOwner->Process(request);
        } catch (CException* e) {
            e->Delete();
        } catch (...) {
        }
        delete request;
        if (queue->Count() > 0)
            queue->Signal();
        if (result < 0)
            break;
    }
    m_pOwner->OnThreadEnd();
}
