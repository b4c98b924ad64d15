/*
 * Runs the thread that passes requests from the owner's queue through Process and frees them. Once
 * OnThreadStart succeeds, Serve either takes one request per wake-up or leaves the loop to
 * ServeBatches, which empties the queue each time. Both loops end on a stop or a negative result,
 * and OnThreadEnd then runs on the same thread; it is not called when OnThreadStart refuses.
 */
#include "workers/QueueWorker.h"

#include <deque>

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

int CQueueWorker::Handle(CObject* request)
{
    // Stays 0 when Process throws, so a failing request is dropped and the thread goes on.
    int result = 0;
    try {
        result = m_pOwner->Process(request);
    } catch (CException* e) {
        e->Delete();
    } catch (...) {
    }
    delete request;
    return result;
}

void CQueueWorker::Serve()
{
    CRequestQueue* queue = m_pOwner->GetQueue();
    if (!queue || m_pOwner->OnThreadStart() < 0)
        return;
    if (m_pOwner->TakesBatches()) {
        ServeBatches(queue);
        m_pOwner->OnThreadEnd();
        return;
    }
    HANDLE handles[2] = { m_thread.GetStopEvent(), queue->GetEvent() };
    for (;;) {
        // With both events set the lower index wins, so a stop goes ahead of waiting requests.
        DWORD wait = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
        if (wait != WAIT_OBJECT_0 + 1)
            break;
        CObject* request = queue->Take();
        // The signal can outlast its request, for example when Cancel removed it first.
        if (!request)
            continue;
        int result = Handle(request);
        // The event holds one signal however many requests were added, so the rest need a new one.
        // It comes before the result check, so it also stays set for a thread started later.
        if (queue->Count() > 0)
            queue->Signal();
        if (result < 0)
            break;
    }
    m_pOwner->OnThreadEnd();
}

void CQueueWorker::ServeBatches(CRequestQueue* queue)
{
    enum { StopCheckEvery = 256 };     // a stop is seen within this many requests
    HANDLE handles[2] = { m_thread.GetStopEvent(), queue->GetEvent() };
    std::deque<CObject*> batch;
    for (;;) {
        DWORD wait = WaitForMultipleObjects(2, handles, FALSE, INFINITE);
        if (wait != WAIT_OBJECT_0 + 1)
            return;
        queue->TakeAll(batch);
        int result = 0;
        BOOL stopped = FALSE;
        for (int done = 1; !batch.empty(); ++done) {
            // Tested before the request is taken: a stop seen at done = 256 leaves 255 handled and
            // the others still in the batch.
            if (done % StopCheckEvery == 0 && m_thread.IsStopRequested()) {
                stopped = TRUE;
                break;
            }
            CObject* request = batch.front();
            batch.pop_front();
            result = Handle(request);
            if (result < 0)
                break;
        }
        // What is left stays queued for the owner's end of thread.
        queue->PutBack(batch);
        if (stopped || result < 0)
            return;
    }
}
